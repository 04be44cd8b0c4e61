#pragma once

#include "numbers/NumberLocale.h"

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

namespace quorelle {

// The plain logic speaks UTF-8; the widgets speak QString.
inline std::string utf8(const QString& text)
{
    return text.toStdString();
}

inline QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// How a Qt locale writes numbers, by default the locale the user's settings choose.
NumberLocale numberLocale(const QLocale& locale = QLocale());

} // namespace quorelle
