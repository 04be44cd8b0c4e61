#include "gui/mainwindow/QtMessageBox.h"

#include "gui/text/QtText.h"

#include <QMessageBox>

namespace quorelle {

QtMessageBox::QtMessageBox(QWidget* parent)
    : parent_(parent)
{}

void QtMessageBox::showMessage(MessageIcon icon, const std::string& title, const std::string& text)
{
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                    qtext(title), qtext(text), QMessageBox::Ok, parent_);
    box.exec();
}

} // namespace quorelle
