#include "gui/mainwindow/QtMessageBox.h"

#include "gui/text/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>

#include <algorithm>

namespace quorelle {

namespace {

// The title bar's font: the platform's own where it names one, and never smaller than the
// application's, which window managers that name none come close to.
QFont titleBarFont()
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    const QFont application = QApplication::font();
    if (QFontMetrics(application).height() > QFontMetrics(font).height())
        font = application;
    font.setBold(true);
    return font;
}

} // namespace

QtMessageBox::QtMessageBox(QWidget* parent)
    : parent_(parent)
{}

int QtMessageBox::widthForTitle(const QString& title)
{
    const QFontMetrics metrics(titleBarFont());
    const int square =
        std::max(metrics.height() + 8, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return metrics.horizontalAdvance(title) + 6 * square;
}

void QtMessageBox::showMessage(MessageIcon icon, const std::string& title, const std::string& text)
{
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    qtext(title), qtext(text), QMessageBox::Ok, parent_);
    // The box takes the width its contents need when it is shown; the row of buttons across its
    // whole width is where the title's width can be asked for.
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
        buttons->setMinimumWidth(widthForTitle(box.windowTitle()) - margins.left() - margins.right());
    }
    box.exec();
}

} // namespace quorelle
