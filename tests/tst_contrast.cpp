// Every text of the three windows stays readable whatever palette the desktop gives: measured on
// the drawn pixels, as the user sees them, under a light desktop palette and under dark ones.
#include "gui/windows/AboutWindow.h"
#include "gui/windows/CompanionWindows.h"
#include "gui/windows/HelpWindow.h"
#include "support/TestWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <optional>
#include <set>

using namespace Qt::StringLiterals;
using namespace quorelle;
using namespace quorelle::test;

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString colourName(QRgb colour)
{
    return u"(%1,%2,%3)"_s.arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// What a region shows: its commonest colour is the background, and the pixel that stands out
// from it the most is the ink (the core of a glyph stroke, where anti-aliasing has not thinned it).
struct Ink
{
    QRgb background = 0;
    QRgb ink = 0;
    double ratio = 1;

    QString describe() const
    {
        return u"%1 on %2: %3:1"_s.arg(colourName(ink), colourName(background)).arg(ratio, 0, 'f', 2);
    }
};

Ink inkIn(const QImage& image, QRect region)
{
    QHash<QRgb, int> counts;
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Ink result;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            result.background = it.key();
        }
    }
    result.ink = result.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(it.key(), result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.ink = it.key();
        }
    }
    return result;
}

// Desktop palettes: the platform's own light one, and dark ones as desktops make them from their
// colour schemes (window, view, button and selection colours, the rest derived as Qt derives it).
struct Scheme
{
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText;
};

QPalette paletteOf(const Scheme& scheme)
{
    QPalette palette(scheme.button, scheme.window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, scheme.windowText);
        palette.setColor(group, QPalette::Base, scheme.base);
        palette.setColor(group, QPalette::AlternateBase, scheme.window);
        palette.setColor(group, QPalette::Text, scheme.text);
        palette.setColor(group, QPalette::ButtonText, scheme.buttonText);
        palette.setColor(group, QPalette::Highlight, scheme.highlight);
        palette.setColor(group, QPalette::HighlightedText, scheme.highlightedText);
        palette.setColor(group, QPalette::ToolTipBase, scheme.window);
        palette.setColor(group, QPalette::ToolTipText, scheme.windowText);
        QColor placeholder = scheme.text;
        placeholder.setAlpha(128);
        palette.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    QColor dimmed = scheme.windowText;
    dimmed.setAlpha(110);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    palette.setColor(QPalette::Disabled, QPalette::Base, scheme.window);
    return palette;
}

QPalette desktopPalette(const QString& name)
{
    if (name == u"Breeze Dark"_s)
        return paletteOf({{49, 54, 59},
                          {239, 240, 241},
                          {35, 38, 41},
                          {239, 240, 241},
                          {49, 54, 59},
                          {239, 240, 241},
                          {61, 174, 233},
                          {252, 252, 252}});
    if (name == u"Adwaita dark"_s)
        return paletteOf({{36, 36, 36},
                          {255, 255, 255},
                          {30, 30, 30},
                          {255, 255, 255},
                          {48, 48, 48},
                          {255, 255, 255},
                          {53, 132, 228},
                          {255, 255, 255}});
    if (name == u"Windows dark"_s)
        return paletteOf({{32, 32, 32},
                          {255, 255, 255},
                          {25, 25, 25},
                          {255, 255, 255},
                          {51, 51, 51},
                          {255, 255, 255},
                          {0, 120, 215},
                          {255, 255, 255}});
    Q_ASSERT(false);
    return {};
}

// The last one is switched to while the windows are open, as a desktop switches to its dark mode.
const QString switchedSuffix = u", switched to while open"_s;
const QStringList palettes{u"light"_s, u"Breeze Dark"_s, u"Adwaita dark"_s, u"Windows dark"_s,
                           u"Breeze Dark"_s + switchedSuffix};

// What is measured of a control.
enum class Measure
{
    Text,       // its text against its background: at least 4.5:1
    Circle,     // an unselected option's circle or an unticked box against the window around it
    MarkOnFill, // a selected option's dot or a ticked box's mark against the circle's or box's fill
};

struct Target
{
    const char* window; // "main", "help" or "about"
    const char* name;
    Measure measure;
};

// Every control that shows a text, and the option circles and the box of the include row.
constexpr Target targets[] = {
    {"main", "Label1", Measure::Text},
    {"main", "Label7", Measure::Text},
    {"main", "Label8", Measure::Text},
    {"main", "Label9", Measure::Text},
    {"main", "Label10", Measure::Text},
    {"main", "Label11", Measure::Text},
    {"main", "Label12", Measure::Text},
    {"main", "Text1", Measure::Text},
    {"main", "Text2", Measure::Text},
    {"main", "Text3", Measure::Text},
    {"main", "Text4", Measure::Text},
    {"main", "Text5", Measure::Text},
    {"main", "Text6", Measure::Text},
    {"main", "Label4", Measure::Text},
    {"main", "Label2", Measure::Text},
    {"main", "Label3", Measure::Text},
    {"main", "Label5", Measure::Text},
    {"main", "Label6", Measure::Text},
    {"main", "lblrands", Measure::Text},
    {"main", "Label17", Measure::Text},
    {"main", "txtrandtosets", Measure::Text},
    {"main", "Label18", Measure::Text},
    {"main", "lblrandtosets", Measure::Text},
    {"main", "lblsnglsets", Measure::Text},
    {"main", "optpickmyownnum", Measure::Text},
    {"main", "optrnd", Measure::Text},
    {"main", "Optmultirnd", Measure::Text},
    {"main", "txtamount", Measure::Text},
    {"main", "Label14", Measure::Text},
    {"main", "Optspotonrndlevone", Measure::Text},
    {"main", "chkinclude", Measure::Text},
    {"main", "txtincll1", Measure::Text},
    {"main", "txtincll2", Measure::Text},
    {"main", "txtincll3", Measure::Text},
    {"main", "txtincll4", Measure::Text},
    {"main", "txtincll5", Measure::Text},
    {"main", "txtincll6", Measure::Text},
    {"main", "Label13", Measure::Text},
    {"main", "Label15", Measure::Text},
    {"main", "Label16", Measure::Text},
    {"main", "Label19", Measure::Text},
    {"main", "Label20", Measure::Text},
    {"main", "lstlottolist", Measure::Text},
    {"main", "cmdstart", Measure::Text},
    {"main", "cmdreset", Measure::Text},
    {"main", "menu bar", Measure::Text},
    {"main", "optpickmyownnum", Measure::Circle},
    {"main", "optrnd", Measure::Circle},
    {"main", "Optmultirnd", Measure::Circle},
    {"main", "Optspotonrndlevone", Measure::Circle},
    {"main", "optpickmyownnum", Measure::MarkOnFill},
    {"main", "optrnd", Measure::MarkOnFill},
    {"main", "Optmultirnd", Measure::MarkOnFill},
    {"main", "Optspotonrndlevone", Measure::MarkOnFill},
    {"main", "chkinclude", Measure::Circle},
    {"main", "chkinclude", Measure::MarkOnFill},
    {"help", "lblhelp", Measure::Text},
    {"about", "lblCompanyProduct", Measure::Text},
    {"about", "lblProductName", Measure::Text},
    {"about", "lblVersion", Measure::Text},
    {"about", "cmdok", Measure::Text},
    {"about", "lblCopyright", Measure::Text},
    {"about", "lblCompany", Measure::Text},
    {"about", "lblWarning", Measure::Text},
};

// Showing a tool window offscreen makes the platform say it cannot raise it.
void expectRaiseWarning()
{
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
}

// The three windows as the user sees them: the main window in the one-random-selection mode with
// a line in its list and the include row enabled, Help and About opened from the menu.
struct Windows
{
    TestWindow main;
    HelpWindow* help = nullptr;
    AboutWindow* about = nullptr;

    [[nodiscard]] bool open()
    {
        if (!main.open())
            return false;
        QTest::mouseClick(main.ui().optrnd, Qt::LeftButton);
        QTest::mouseClick(main.ui().cmdstart, Qt::LeftButton);
        if (main.ui().lstlottolist->count() != 1 || !main.ui().chkinclude->isEnabled())
            return false;
        expectRaiseWarning();
        main.ui().hfile->trigger();
        expectRaiseWarning();
        main.ui().about->trigger();
        help = main->companions().help();
        about = main->companions().about();
        return help && about && QTest::qWaitForWindowExposed(help) && QTest::qWaitForWindowExposed(about);
    }

    QWidget* window(const QString& name) const
    {
        if (name == u"help"_s)
            return help;
        if (name == u"about"_s)
            return about;
        return main.window.get();
    }
};

// A control's place in its window's picture, in the picture's pixels.
QRect placeIn(const QWidget* control, const QImage& picture, QRect local)
{
    const QWidget* window = control->window();
    const qreal ratio = picture.devicePixelRatio();
    const QRect place(control->mapTo(window, local.topLeft()), local.size());
    return QRect(QPoint(qRound(place.left() * ratio), qRound(place.top() * ratio)),
                 QPoint(qRound((place.right() + 1) * ratio) - 1, qRound((place.bottom() + 1) * ratio) - 1));
}

QRect indicatorOf(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(button);
    return button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
}

// Where a control draws its text: inside a box's or a button's frame, beside an option's circle.
QRect textArea(const QWidget* control)
{
    const QRect all = control->rect();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (qobject_cast<const QPushButton*>(button))
            return all.adjusted(4, 4, -4, -4);
        return all.adjusted(indicatorOf(button).right() + 1, 0, 0, 0);
    }
    if (const auto* list = qobject_cast<const QListWidget*>(control))
        return list->viewport()->geometry();
    if (qobject_cast<const QLineEdit*>(control))
        return all.adjusted(3, 3, -3, -3);
    if (qobject_cast<const QMenuBar*>(control))
        return all.adjusted(1, 1, -1, -1);
    return all;
}

// The pixel of a region that stands out the most from the given colour.
Ink standingOut(const QImage& image, QRect region, QRgb from)
{
    Ink result{from, from, 1};
    region &= image.rect();
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            if (const double ratio = contrast(pixel, from); ratio > result.ratio)
                result = {from, pixel, ratio};
        }
    }
    return result;
}

// What the user sees of one control under the application's palette: its text against its
// background, a circle or box against the window around it, or a mark against its fill. Given a
// palette to switch to, the desktop switches to it once the windows are open.
std::optional<Ink> seenOf(const QString& window, const QString& control, Measure measure,
                          const std::optional<QPalette>& switchTo = std::nullopt)
{
    Windows w;
    if (!w.open())
        return std::nullopt;
    QWidget* top = w.window(window);
    QWidget* widget = control == u"menu bar"_s ? static_cast<QWidget*>(w.main->menuBar())
                                               : top->findChild<QWidget*>(control);
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // An option is emptied by selecting another one.
    const auto empty = [&ui = w.main.ui()](QAbstractButton* emptied) {
        if (!qobject_cast<QRadioButton*>(emptied))
            emptied->setChecked(false);
        else
            (emptied == ui.optrnd ? ui.optpickmyownnum : ui.optrnd)->setChecked(true);
    };
    if (switchTo) {
        QApplication::setPalette(*switchTo);
        QCoreApplication::sendPostedEvents(); // the new palette reaches the widgets by posted events
    }
    const auto picture = [top] {
        // A selection is drawn in the desktop's own pair of selection colours: left out here.
        for (QLineEdit* box : top->findChildren<QLineEdit*>())
            box->deselect();
        return top->grab().toImage();
    };
    std::optional<Ink> seen;
    if (measure == Measure::Text && widget) {
        const QImage shown = picture();
        seen = inkIn(shown, placeIn(widget, shown, textArea(widget)));
    } else if (measure == Measure::Circle && button) {
        empty(button);
        const QImage shown = picture();
        const QRgb around = inkIn(shown, placeIn(button, shown, textArea(button))).background;
        seen = standingOut(shown, placeIn(button, shown, indicatorOf(button)), around);
    } else if (measure == Measure::MarkOnFill && button) {
        // Where the mark goes, away from the edge: its fill shows there while it is empty.
        const QRect inside = indicatorOf(button).adjusted(3, 3, -3, -3);
        empty(button);
        const QImage unmarked = picture();
        const QRgb fill = inkIn(unmarked, placeIn(button, unmarked, inside)).background;
        button->setChecked(true);
        const QImage marked = picture();
        seen = standingOut(marked, placeIn(button, marked, inside), fill);
    }
    w.help->close();
    w.about->close();
    return seen;
}

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void everyTextIsMeasured();
    void readableUnderEveryPalette_data();
    void readableUnderEveryPalette();

private:
    QPalette light_;
};

void ContrastTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    light_ = QApplication::palette();
}

void ContrastTest::cleanup()
{
    QApplication::setPalette(light_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// A text that is not in the table would go unmeasured.
void ContrastTest::everyTextIsMeasured()
{
    Windows w;
    QVERIFY(w.open());
    std::set<QString> measured;
    for (const Target& target : targets)
        measured.insert(QString::fromLatin1(target.window) + u' ' + QString::fromLatin1(target.name));
    for (const QString& window : {u"main"_s, u"help"_s, u"about"_s}) {
        for (const QWidget* control : w.window(window)->findChildren<QWidget*>()) {
            bool showsText = false;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                showsText = !label->text().isEmpty();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                showsText = !button->text().isEmpty();
            else
                showsText =
                    qobject_cast<const QLineEdit*>(control) || qobject_cast<const QListWidget*>(control);
            if (showsText && control->isVisible())
                QVERIFY2(measured.count(window + u' ' + control->objectName()) == 1,
                         qPrintable(window + u' ' + control->objectName()));
        }
    }
}

void ContrastTest::readableUnderEveryPalette_data()
{
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("measure");

    for (const QString& palette : palettes) {
        for (const Target& target : targets) {
            if (target.measure == Measure::Circle && palette == u"light"_s)
                continue; // measured against the light palette itself
            const char* what = target.measure == Measure::Text     ? "text"
                               : target.measure == Measure::Circle ? "circle"
                                                                   : "mark";
            QTest::addRow("%s: %s %s %s", qPrintable(palette), target.window, target.name, what)
                << palette << QString::fromLatin1(target.window) << QString::fromLatin1(target.name)
                << int(target.measure);
        }
    }
}

void ContrastTest::readableUnderEveryPalette()
{
    QFETCH(QString, palette);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, measure);

    double least = Measure(measure) == Measure::Text ? 4.5 : 3.0; // WCAG's AA, for text and for marks
    if (Measure(measure) == Measure::Circle) {
        // At least as plain to see as on the light desktop: Qt's own light look draws the edge
        // of an empty circle or box at about 2:1 against the window, and that stays as it is.
        const std::optional<Ink> light = seenOf(window, control, Measure::Circle);
        QVERIFY(light);
        least = light->ratio;
    }
    std::optional<Ink> seen;
    if (palette.endsWith(switchedSuffix)) {
        seen =
            seenOf(window, control, Measure(measure), desktopPalette(palette.chopped(switchedSuffix.size())));
    } else {
        QApplication::setPalette(palette == u"light"_s ? light_ : desktopPalette(palette));
        seen = seenOf(window, control, Measure(measure));
    }
    QVERIFY2(seen, qPrintable(control));
    QVERIFY2(seen->ratio >= least,
             qPrintable(u"%1, less than %2:1"_s.arg(seen->describe()).arg(least, 0, 'f', 2)));
}

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
