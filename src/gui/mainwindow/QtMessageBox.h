#pragma once

#include "numbers/MessageBox.h"

#include <QPointer>

class QWidget;

namespace quorelle {

// The real message boxes: modal, over the window given, which may be none.
class QtMessageBox final : public MessageBox
{
public:
    explicit QtMessageBox(QWidget* parent);

    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace quorelle
