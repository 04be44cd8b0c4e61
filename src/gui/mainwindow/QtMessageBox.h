#pragma once

#include "numbers/MessageBox.h"

#include <QPixmap>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QMessageBox;
class QString;
class QStyle;
class QWidget;

namespace quorelle {

// The real message boxes: modal, over the window given, which may be none. Each box is Qt's own
// with its standard OK button, but what it shows is made once: the pictures that Qt would look up
// in the icon theme again for every box (a search of the theme's folders each time, whose misses
// Qt does not keep) are made once per kind and pixel ratio and handed to every box.
class QtMessageBox final : public MessageBox
{
public:
    explicit QtMessageBox(QWidget* parent);
    ~QtMessageBox() override;
    QtMessageBox(const QtMessageBox&) = delete;
    QtMessageBox& operator=(const QtMessageBox&) = delete;

    void showMessage(MessageIcon icon, const std::string& title, const std::string& text) override;
    MessageId nextMessageId() const override { return lastId_ + 1; }
    void closeMessage(MessageId id) override;

    // The narrowest box whose title a window manager shows whole: the title in the title bar's
    // font, made bold as most window managers draw it, with room for the title bar's buttons.
    // The window manager's own font and buttons are out of sight; the room is three squares as
    // tall as the title bar on either side of the title: the window's icon and up to three
    // buttons (minimise, maximise, close) beside a title on the left, or a centred title.
    static int widthForTitle(const QString& title);

private:
    struct Picture
    {
        MessageIcon icon;
        qreal pixelRatio;
        QPixmap pixmap;
    };

    // The box's picture, as Qt's box would show it, made the first time it is asked for.
    const QPixmap& picture(MessageIcon icon, const QWidget& box);
    // Whether what was made was made with the application's style and icon theme of now.
    bool madeWithTheLookOfNow() const;

    QPointer<QWidget> parent_;
    MessageId lastId_ = 0;
    // The boxes open now, innermost last; a box goes when its exec returns.
    std::vector<std::pair<MessageId, QPointer<QMessageBox>>> open_;
    std::vector<Picture> pictures_;
    // The application's style with the pictures of the buttons made once; a box's button row
    // has it while its standard buttons are made.
    std::unique_ptr<QStyle> buttonPictures_;
    QPointer<QStyle> madeWith_;
    QString madeWithTheme_;
};

} // namespace quorelle
