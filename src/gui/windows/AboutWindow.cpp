#include "gui/windows/AboutWindow.h"

#include "BuildInfo.h"
#include "gui/accessibility/AccessibleRoles.h"
#include "gui/look/Artwork.h"
#include "gui/look/DesignFont.h"
#include "gui/look/Twips.h"
#include "gui/text/QtText.h"
#include "gui/windows/ScreenPlacement.h"
#include "numbers/WindowTexts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

QLabel* label(QWidget* frame, const char* name, const QString& text, QRect geometry, const QFont& font)
{
    auto* widget = new QLabel(text, frame);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    widget->setFont(font);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return widget;
}

// Sizes a label to its text, keeping its left edge, or its right edge for a right-aligned one.
void sizeToText(QLabel* label)
{
    const QRect designed = label->geometry();
    label->adjustSize();
    if (label->alignment() & Qt::AlignRight)
        label->move(designed.right() + 1 - label->width(), designed.top());
}

// A tool window has no task-bar button; without the title hint it has no title bar. Qt's Wayland
// decorations ignore the title hint and draw a title bar with buttons anyway, and Windows gives a
// window without a title bar a sizing border, so there the window asks for no frame at all. X11
// window managers honour the title hint, and the frameless hint would add a window type there.
Qt::WindowFlags aboutFlags()
{
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint;
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(u"wayland"_s) || platform == u"windows"_s)
        flags |= Qt::FramelessWindowHint;
    return flags;
}

} // namespace

AboutWindow::AboutWindow()
    : QWidget(nullptr, aboutFlags())
{
    setObjectName(u"frmabout"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(u"About Quorelle"_s); // its title for assistive tools; it shows no caption
    // A dialog's labels are read out when it opens; a plain window is only named.
    setAccessibleRole(this, QAccessible::Dialog);
    const QRect designed = twipsRect(2385, 2370, 7380, 4245);
    move(designed.topLeft());
    setFixedSize(designed.size()); // before the window exists, so no platform is asked to resize
    ScreenPlacement::keepOnScreen(this);

    auto* frame = new QFrame(this);
    frame->setObjectName(u"frame"_s);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(twipsRect(150, 60, 7080, 4050));
    setAccessibleRole(frame, QAccessible::Pane); // only draws a box: a panel without a name of its own

    label(frame, "lblCompanyProduct", u"Quorelle Works"_s, twipsRect(2355, 600, 1845, 435),
          arialFont(18, true));

    QLabel* title =
        label(frame, "lblProductName", QString(), twipsRect(2340, 1080, 120, 480), arialFont(20.25, true));

    auto* logo = new QLabel(frame);
    logo->setObjectName(u"imgLogo"_s);
    logo->setGeometry(twipsRect(360, 510, 1815, 2385));
    logo->setScaledContents(true);
    logo->setAccessibleName(u"Quorelle logo"_s);

    QLabel* version =
        label(frame, "lblVersion", u"Version:"_s, twipsRect(5865, 2070, 975, 285), arialFont(12, true));
    version->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* ok = new QPushButton(u"OK"_s, frame);
    ok->setObjectName(u"cmdok"_s);
    ok->setGeometry(twipsRect(2760, 2280, 915, 525));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    label(frame, "lblCopyright", u"Copyright \u00A9 2026 Quorelle Works"_s, twipsRect(4080, 2640, 2775, 255),
          arialFont(8.25, false));
    label(frame, "lblCompany", u"Quorelle Works, lotto tools"_s, twipsRect(4080, 2850, 2415, 255),
          arialFont(8.25, false));
    QLabel* warning =
        label(frame, "lblWarning",
              u"Warning: this program is protected by copyright. It may be copied and distributed, in "
              "whole or in part, only on the terms of the GNU General Public License, version 3 or "
              "later; copying or distributing it otherwise is against the law."_s,
              twipsRect(150, 3210, 6855, 705), arialFont(8.25, false));
    warning->setWordWrap(true);

    // The load handler's work: the version and the title.
    version->setText(qtext(versionCaption(build::versionMajor, build::versionMinor, build::versionRevision)));
    title->setText(QString::fromUtf16(build::applicationTitle));

    // Screen readers read a dialog's description when it opens, but of its labels only those of
    // three words or more: the window's text in reading order is its description, and the labels
    // are paragraphs, so that it is read once and whole.
    QStringList text;
    for (const char* name :
         {"lblCompanyProduct", "lblProductName", "lblVersion", "lblCopyright", "lblCompany", "lblWarning"}) {
        auto* part = findChild<QLabel*>(QString::fromLatin1(name));
        part->setAccessibleName(part->text());
        setAccessibleRole(part, QAccessible::Paragraph);
        text << part->text();
    }
    setAccessibleDescription(text.join(u'\n'));

    // Key preview: the window sees every key before the control that has the focus.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
    ok->setFocus(Qt::OtherFocusReason);
}

bool AboutWindow::producesCharacter(const QKeyEvent* event)
{
    // Tab only moves the focus, and Delete types nothing though its text is the DEL control code.
    // Alt and Meta combinations are commands (menu mnemonics), not typing, even where the
    // platform gives them the letter as text. Every other key with text (Enter, Esc and Space
    // among them) is a character.
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return false;
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text != QStringView(u"\x7f");
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // Labels take their text's size, and the logo is drawn, once there is something to see: every
    // activation loads this window hidden, and measuring text loads its fonts.
    if (!sized_) {
        for (const char* name : {"lblCompanyProduct", "lblProductName", "lblVersion"})
            sizeToText(findChild<QLabel*>(QString::fromLatin1(name)));
        showProgramPicture(findChild<QLabel*>(u"imgLogo"_s), 32);
        sized_ = true;
    }
    QWidget::showEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT unloaded();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && producesCharacter(static_cast<const QKeyEvent*>(event))) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    if (producesCharacter(event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorelle
