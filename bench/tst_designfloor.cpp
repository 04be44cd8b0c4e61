// The design floor of the start-up benchmark shows what the main window shows when it opens: the
// same controls, places, texts, fonts, colours, style, pictures and menus. A floor that drifted
// from the design would make the benchmark's ratio mean nothing.
#include "DesignFloorWindow.h"
#include "gui/look/WindowStyle.h"
#include "gui/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One line per thing a control shows, so that a difference names the control and what differs.
QStringList looks(const QWidget* widget)
{
    QStringList lines;
    const QString name = widget->objectName();
    auto add = [&](const char* what, const QString& value) {
        lines << u"%1 %2: %3"_s.arg(name, QString::fromLatin1(what), value);
    };
    const auto* window = static_cast<const QMainWindow*>(widget->window());
    const QRect place(widget->parentWidget()->mapTo(window->centralWidget(), widget->pos()), widget->size());
    add("class", QString::fromLatin1(widget->metaObject()->className()));
    add("place", u"%1,%2 %3x%4"_s.arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height()));
    add("shown", u"%1 enabled %2"_s.arg(widget->isVisible()).arg(widget->isEnabled()));
    add("font", widget->font().toString());
    const QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text})
        add("colour", u"%1 %2"_s.arg(int(role)).arg(palette.color(role).name()));
    add("filled", QString::number(widget->autoFillBackground()));
    add("styled", QString::number(qobject_cast<const quorelle::WindowStyle*>(widget->style()) != nullptr));
    add("tip", widget->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        add("text", label->text());
        add("alignment", QString::number(int(label->alignment())));
        add("picture", QString::number(label->pixmap().width()));
    } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
        add("text", box->text());
        add("alignment", QString::number(int(box->alignment())));
        add("length", QString::number(box->maxLength()));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        add("text", button->text());
        add("checked", QString::number(button->isChecked()));
        add("icon", QString::number(button->iconSize().width() * !button->icon().isNull()));
        if (const auto* push = qobject_cast<const QPushButton*>(widget))
            add("default", u"%1 %2"_s.arg(push->isDefault()).arg(push->autoDefault()));
    }
    return lines;
}

QStringList menuLines(const QList<QAction*>& actions, const QString& indent)
{
    QStringList lines;
    for (const QAction* action : actions) {
        lines << indent + (action->isSeparator() ? u"--"_s : action->text());
        if (action->menu())
            lines << menuLines(action->menu()->actions(), indent + u"  "_s);
    }
    return lines;
}

// Everything the window shows, as lines in a fixed order.
QStringList looksOf(QMainWindow* window)
{
    QStringList lines{
        u"title %1"_s.arg(window->windowTitle()), u"size %1x%2"_s.arg(window->width()).arg(window->height()),
        u"font %1"_s.arg(window->font().toString()), u"icon %1"_s.arg(!window->windowIcon().isNull())};
    // The named controls wherever they sit: a group that only gathers them for assistive tools
    // draws nothing, and Qt's own parts of a control are that control's.
    const QWidget* client = window->centralWidget();
    QList<QWidget*> controls;
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        const bool gathersOnly =
            widget->metaObject() == &QWidget::staticMetaObject && !widget->autoFillBackground();
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"_s) && !gathersOnly)
            controls << widget;
    }
    std::sort(controls.begin(), controls.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    for (const QWidget* control : controls)
        lines << looks(control);
    lines << menuLines(window->menuBar()->actions(), QString());
    return lines;
}

// Shown and active, as each probe's window is when it is ready.
bool open(QMainWindow* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class DesignFloorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsWhatTheMainWindowShows_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("under the platform's palette") << false;
        // The colours the design fixes differ from the palette's only under a dark one.
        QTest::newRow("under a dark palette") << true;
    }

    void showsWhatTheMainWindowShows()
    {
        QFETCH(bool, dark);
        const QPalette platform = QApplication::palette();
        const auto restore = qScopeGuard([&platform] { QApplication::setPalette(platform); });
        if (dark) {
            QPalette palette(QColor(49, 54, 59), QColor(49, 54, 59));
            palette.setColor(QPalette::WindowText, QColor(239, 240, 241));
            palette.setColor(QPalette::Base, QColor(35, 38, 41));
            palette.setColor(QPalette::Text, QColor(239, 240, 241));
            QApplication::setPalette(palette);
        }
        quorelle::MainWindow program;
        QSignalSpy activations(&program, &quorelle::MainWindow::activationSequenceDone);
        QVERIFY(open(&program));
        QTRY_VERIFY(!activations.isEmpty());
        const QStringList expected = looksOf(&program);
        program.close();

        DesignFloorWindow floor;
        QVERIFY(open(&floor));
        const QStringList actual = looksOf(&floor);

        // The controls the design names, and no more; then each line.
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(actual[i], expected[i]);
    }
};

QTEST_MAIN(DesignFloorTest)
#include "tst_designfloor.moc"
