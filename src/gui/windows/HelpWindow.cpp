#include "gui/windows/HelpWindow.h"

#include "BuildInfo.h"
#include "gui/accessibility/AccessibleRoles.h"
#include "gui/look/DesignColours.h"
#include "gui/look/DesignFont.h"
#include "gui/look/Twips.h"
#include "gui/text/QtText.h"
#include "gui/windows/ScreenPlacement.h"
#include "numbers/WindowTexts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace quorelle {

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) // a tool window has no task-bar button
    , lblhelp_(new QLabel(this))
{
    setObjectName(u"frmhelp"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(u"Help"_s);                 // its title for assistive tools; it shows no caption
    setAccessibleRole(this, QAccessible::Window); // announced as a window, not as a filler
    const QRect designed = twipsRect(2505, 1335, 7095, 6045);
    move(designed.topLeft());
    resize(designed.size());
    ScreenPlacement::keepOnScreen(this);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(blue);
    setAutoFillBackground(true);

    lblhelp_->setObjectName(u"lblhelp"_s);
    lblhelp_->setGeometry(twipsRect(90, 120, 6885, 5775));
    // The design leaves the text colour to the system; black, as on the classic desktop, stays
    // readable on the pale yellow whatever the desktop's palette.
    setDesignColours(lblhelp_, QPalette::Window, QColor(255, 255, 192), QPalette::WindowText,
                     QColor(0, 0, 0));
    lblhelp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblhelp_->setWordWrap(true);
    lblhelp_->setFont(designFont(8.25)); // the windows' default font
    lblhelp_->setTextFormat(Qt::PlainText);
    lblhelp_->setText(qtext(helpText(utf8(QString::fromUtf16(build::contactMail)),
                                     utf8(QString::fromUtf16(build::helpWebsite)))));
    lblhelp_->installEventFilter(this);
    // The text holds the focus, so that keyboard and screen-reader users are taken to it when the
    // window opens; it draws no focus mark.
    lblhelp_->setFocusPolicy(Qt::StrongFocus);
    lblhelp_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    Q_EMIT unloaded();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblhelp_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && lblhelp_->rect().contains(mouse->position().toPoint())) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes as a click on the text does: keyboard users have no other way out.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quorelle
