#pragma once

#include "numbers/MessageBox.h"

#include <QPointer>

class QString;
class QWidget;

namespace quorelle {

// The real message boxes: modal, over the window given, which may be none.
class QtMessageBox final : public MessageBox
{
public:
    explicit QtMessageBox(QWidget* parent);

    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;

    // The narrowest box whose title a window manager shows whole: the title in the title bar's
    // font, made bold as most window managers draw it, with room for the title bar's buttons.
    // The window manager's own font and buttons are out of sight; the room is three squares as
    // tall as the title bar on either side of the title: the window's icon and up to three
    // buttons (minimise, maximise, close) beside a title on the left, or a centred title.
    static int widthForTitle(const QString& title);

private:
    QPointer<QWidget> parent_;
};

} // namespace quorelle
