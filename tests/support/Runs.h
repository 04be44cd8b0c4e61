#pragma once

#include "support/TestWindow.h"

#include <QAbstractItemModel>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <memory>

namespace quorelle::test {

// Runs action between selection n (counted from now, over every line added) and the next one:
// in the window's next round of event handling, where a user's click would land.
inline QMetaObject::Connection betweenSelections(const TestWindow& w, int n, std::function<void()> action)
{
    auto added = std::make_shared<int>(0);
    QListWidget* list = w.ui().lstlottolist;
    return QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [=] {
        if (++*added == n)
            QTimer::singleShot(0, list, action);
    });
}

inline QStringList lines(const QListWidget* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

struct ListedSelection
{
    int number = 0;
    Selection numbers{};
};

// "042.  07-03-49-18-26-01" back into its number and six numbers.
inline ListedSelection parseLine(const QString& line)
{
    ListedSelection parsed;
    const qsizetype point = line.indexOf(u".  ");
    parsed.number = line.left(point).toInt();
    const QStringList numbers = line.mid(point + 3).split(u'-');
    for (std::size_t p = 0; p < PositionCount && qsizetype(p) < numbers.size(); ++p)
        parsed.numbers[p] = static_cast<qint16>(numbers[qsizetype(p)].toInt());
    return parsed;
}

inline QList<ListedSelection> listed(const TestWindow& w)
{
    QList<ListedSelection> result;
    for (int i = 0; i < w.ui().lstlottolist->count(); ++i)
        result.append(parseLine(w.ui().lstlottolist->item(i)->text()));
    return result;
}

inline QStringList messageTexts(const TestWindow& w)
{
    QStringList texts;
    for (const ShownMessage& message : w.messages->shown)
        texts << message.text;
    return texts;
}

} // namespace quorelle::test
