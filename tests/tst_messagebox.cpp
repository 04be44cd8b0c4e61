// The program's message box against Qt's own box for the same message: it must show the same,
// while what it shows is made once and handed to every box after the first. The suite runs on
// the platform's style, through a proxy that counts the pictures asked of it.
#include "gui/mainwindow/QtMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace quorelle;

namespace {

const QString title = u"Quorelle"_s;
const QString text = u"Lotto only accepts whole numbers from 1 to 49."_s;

// What an open box showed, taken while it was the active window.
struct ShownBox
{
    bool seen = false;
    QSize size;
    QImage look;
    QImage secondLook; // a moment later: the same where nothing in the box is animated
    QString shownText;
    QImage picture;
    qint64 pictureKey = 0;
    qreal pictureRatio = 0;
    bool hasOk = false;
    QString okText;
    bool okHasPicture = false;
    QImage okPicture;
    qint64 okPictureKey = 0;
};

// Shows a box through show(), which opens it modal, and takes what it shows.
ShownBox whileShown(const std::function<void()>& show)
{
    ShownBox shown;
    QTimer::singleShot(0, qApp, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.seen = QTest::qWaitForWindowActive(box);
        shown.size = box->size();
        shown.look = box->grab().toImage();
        QApplication::processEvents();
        shown.secondLook = box->grab().toImage();
        shown.shownText = box->text();
        const QPixmap picture = box->iconPixmap();
        shown.picture = picture.toImage();
        shown.pictureKey = picture.cacheKey();
        shown.pictureRatio = picture.devicePixelRatio();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            shown.hasOk = true;
            shown.okText = ok->text();
            shown.okHasPicture = !ok->icon().isNull();
            shown.okPicture = ok->icon().pixmap(ok->iconSize(), ok->devicePixelRatio()).toImage();
            shown.okPictureKey = ok->icon().cacheKey();
        }
        box->accept();
    });
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
    show();
    return shown;
}

ShownBox programBox(QtMessageBox& messages, MessageIcon icon)
{
    return whileShown(
        [&messages, icon] { messages.showMessage(icon, title.toStdString(), text.toStdString()); });
}

// Qt's own box for the message, as wide as the program's box is for its title.
ShownBox qtBox(QWidget* parent, MessageIcon icon)
{
    return whileShown([parent, icon] {
        QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information, title,
                        text, QMessageBox::Ok, parent);
        const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
        box.findChild<QDialogButtonBox*>()->setMinimumWidth(QtMessageBox::widthForTitle(title) -
                                                            margins.left() - margins.right());
        box.exec();
    });
}

void compareShown(const ShownBox& program, const ShownBox& qt)
{
    QVERIFY(program.seen && qt.seen);
    QCOMPARE(program.shownText, qt.shownText);
    QCOMPARE(program.size, qt.size);
    QVERIFY(!program.picture.isNull());
    QCOMPARE(program.pictureRatio, qt.pictureRatio);
    QCOMPARE(program.picture, qt.picture);
    QVERIFY(program.hasOk && qt.hasOk);
    QCOMPARE(program.okText, qt.okText);
    QCOMPARE(program.okHasPicture, qt.okHasPicture);
    QCOMPARE(program.okPicture, qt.okPicture);
    // The whole box, where it stands still (the Windows style pulses the default button).
    if (qt.look == qt.secondLook)
        QCOMPARE(program.look, qt.look);
    else
        QCOMPARE(program.look.size(), qt.look.size());
}

// The platform's style, counting the standard pictures it is asked for.
class CountingStyle final : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standard, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        ++standardIcons;
        return QProxyStyle::standardIcon(standard, option, widget);
    }

    mutable int standardIcons = 0;
};

} // namespace

class MessageBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsWhatQtsOwnBoxShows_data();
    void showsWhatQtsOwnBoxShows();
    void picturesAreMadeOnce();
    void picturesFollowTheIconTheme();

private:
    CountingStyle* style_ = nullptr;
    QWidget* window_ = nullptr;
};

void MessageBoxTest::initTestCase()
{
    style_ = new CountingStyle;
    QApplication::setStyle(style_);
}

void MessageBoxTest::init()
{
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    window_ = new QWidget;
    window_->resize(600, 400);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
}

void MessageBoxTest::cleanup()
{
    delete window_;
    window_ = nullptr;
}

void MessageBoxTest::showsWhatQtsOwnBoxShows_data()
{
    QTest::addColumn<MessageIcon>("icon");
    QTest::newRow("information") << MessageIcon::Information;
    QTest::newRow("error") << MessageIcon::Error;
}

void MessageBoxTest::showsWhatQtsOwnBoxShows()
{
    QFETCH(MessageIcon, icon);
    QtMessageBox messages(window_);
    const ShownBox qt = qtBox(window_, icon);
    // The first box, which makes the pictures, and one after it, which is handed them.
    const ShownBox first = programBox(messages, icon);
    compareShown(first, qt);
    const ShownBox second = programBox(messages, icon);
    compareShown(second, qt);
}

void MessageBoxTest::picturesAreMadeOnce()
{
    QtMessageBox messages(window_);
    programBox(messages, MessageIcon::Information);
    programBox(messages, MessageIcon::Error);
    const int made = style_->standardIcons;
    QVERIFY(made > 0);

    const ShownBox information = programBox(messages, MessageIcon::Information);
    const ShownBox error = programBox(messages, MessageIcon::Error);
    QVERIFY(information.seen && error.seen);
    QCOMPARE(style_->standardIcons, made);
    QVERIFY(information.picture != error.picture);

    // Qt's own box asks the style at every box, where its theme is searched again.
    qtBox(window_, MessageIcon::Information);
    QVERIFY(style_->standardIcons > made);
}

void MessageBoxTest::picturesFollowTheIconTheme()
{
    // A theme of its own whose information picture is a plain square.
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    const QString themeName = u"quorelle-test"_s;
    const QDir theme(themes.filePath(themeName));
    QVERIFY(QDir().mkpath(theme.filePath(u"32x32/status"_s)));
    QFile index(theme.filePath(u"index.theme"_s));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=quorelle-test\nDirectories=32x32/status\n\n"
                "[32x32/status]\nSize=32\nContext=Status\nType=Fixed\n");
    index.close();
    QImage square(32, 32, QImage::Format_ARGB32);
    square.fill(QColor(200, 30, 160));
    QVERIFY(square.save(theme.filePath(u"32x32/status/dialog-information.png"_s)));

    QtMessageBox messages(window_);
    const ShownBox before = programBox(messages, MessageIcon::Information);
    const QString oldTheme = QIcon::themeName();
    const QStringList oldPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(QStringList{themes.path()} + oldPaths);
    QIcon::setThemeName(themeName);
    const ShownBox programInTheme = programBox(messages, MessageIcon::Information);
    const ShownBox qtInTheme = qtBox(window_, MessageIcon::Information);
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
    const ShownBox after = programBox(messages, MessageIcon::Information);

#ifndef Q_OS_WIN
    // The platform's style takes the picture from the theme (Windows' takes the system's own).
    QVERIFY(qtInTheme.picture != before.picture);
#endif
    compareShown(programInTheme, qtInTheme);
    QCOMPARE(after.picture, before.picture);
}

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
