/*
 * Shows each message in a fresh modal Qt box and returns once the user has closed it.
 */
#include "gui/mainwindow/MessageBoxes.h"

#include <QMessageBox>

namespace quorelle {

void QtMessageBoxes::show(QWidget* parent, Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace quorelle
