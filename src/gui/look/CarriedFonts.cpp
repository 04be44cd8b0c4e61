#include "gui/look/CarriedFonts.h"

#include "gui/look/DesignFont.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorelle {

void loadCarriedFonts()
{
#ifdef Q_OS_WIN
    // Windows may lack a scalable face of the design's measures and the sans-serif its own dialog
    // font names; the package brings both.
    static const bool loaded = [] {
        loadFontsFrom(QCoreApplication::applicationDirPath() + u"/fonts"_s);
        return true;
    }();
    Q_UNUSED(loaded)
#endif
}

void useCarriedFonts()
{
#ifdef Q_OS_WIN
    static const bool used = [] {
        loadCarriedFonts();
        replaceUnusableFaces();
        return true;
    }();
    Q_UNUSED(used)
#endif
}

void loadFontsFrom(const QString& folder)
{
    const QDir fonts(folder);
    const QStringList files = fonts.entryList({u"*.ttf"_s, u"*.otf"_s}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(fonts.filePath(file));
}

bool drawnAsAsked(const QFont& font)
{
    const QFontInfo drawn(font);
    if (!QFontDatabase::isSmoothlyScalable(drawn.family(), drawn.styleName()))
        return false;
    const QStringList asked = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    return asked.contains(drawn.family(), Qt::CaseInsensitive);
}

void replaceUnusableFaces()
{
    // The widget classes Qt gives a font of the platform's own; each is mended on its own, so that
    // one that is fine keeps its face.
    static constexpr const char* classes[] = {
        "QMenu",          "QMenuBar",         "QMenuItem",
        "QMessageBox",    "QLabel",           "QTipLabel",
        "QStatusBar",     "QPushButton",      "QCheckBox",
        "QRadioButton",   "QToolButton",      "QAbstractItemView",
        "QListView",      "QHeaderView",      "QComboMenuItem",
        "QComboLineEdit", "QDockWidgetTitle", "QMdiSubWindowTitleBar",
        "QSmallFont",     "QMiniFont",
    };
    const auto usable = [](const QFont& face) {
        if (drawnAsAsked(face))
            return face;
        QFont mended = face;
        mended.setFamilies(designFont(face.pointSizeF()).families());
        mended.setStyleHint(QFont::SansSerif);
        return mended;
    };
    // Read before anything is set: setting the default font drops the classes' own.
    const QFont defaultFace = QApplication::font();
    std::vector<std::pair<const char*, QFont>> own;
    for (const char* widgetClass : classes) {
        const QFont face = QApplication::font(widgetClass);
        if (face != defaultFace)
            own.emplace_back(widgetClass, face);
    }
    if (!drawnAsAsked(defaultFace))
        QApplication::setFont(usable(defaultFace));
    for (const auto& [widgetClass, face] : own)
        QApplication::setFont(usable(face), widgetClass);
}

} // namespace quorelle
