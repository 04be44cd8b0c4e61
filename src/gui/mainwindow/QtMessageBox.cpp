#include "gui/mainwindow/QtMessageBox.h"

#include "gui/text/QtText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <map>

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

// The application's style, but that each standard picture it is asked for is made once, by the
// application's style, and handed out again after that.
class PicturesMadeOnce final : public QProxyStyle
{
public:
    PicturesMadeOnce()
        : QProxyStyle(QApplication::style()->name())
    {}

    QIcon standardIcon(StandardPixmap standard, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        auto made = icons_.find(standard);
        if (made == icons_.end())
            made =
                icons_.emplace(standard, QApplication::style()->standardIcon(standard, option, widget)).first;
        return made->second;
    }

    // Whether buttons show pictures at all is the application style's to say.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return QApplication::style()->styleHint(hint, option, widget, returnData);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    mutable std::map<StandardPixmap, QIcon> icons_;
};

QStyle::StandardPixmap standardPictureOf(MessageIcon icon)
{
    return icon == MessageIcon::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
}

} // namespace

QtMessageBox::QtMessageBox(QWidget* parent)
    : parent_(parent)
{}

QtMessageBox::~QtMessageBox() = default;

int QtMessageBox::widthForTitle(const QString& title)
{
    const QFontMetrics metrics(titleBarFont());
    const int square =
        std::max(metrics.height() + 8, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return metrics.horizontalAdvance(title) + 6 * square;
}

bool QtMessageBox::madeWithTheLookOfNow() const
{
    return madeWith_ == QApplication::style() && madeWithTheme_ == QIcon::themeName();
}

const QPixmap& QtMessageBox::picture(MessageIcon icon, const QWidget& box)
{
    // As Qt's box makes it: the style's standard icon at the style's size and the box's ratio.
    const qreal ratio = box.devicePixelRatio();
    const auto made = std::find_if(pictures_.begin(), pictures_.end(), [icon, ratio](const Picture& picture) {
        return picture.icon == icon && picture.pixelRatio == ratio;
    });
    if (made != pictures_.end())
        return made->pixmap;
    QStyle* style = box.style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const QIcon standard = buttonPictures_->standardIcon(standardPictureOf(icon), nullptr, &box);
    pictures_.push_back({icon, ratio, standard.pixmap(QSize(size, size), ratio)});
    return pictures_.back().pixmap;
}

void QtMessageBox::showMessage(MessageIcon icon, const std::string& title, const std::string& text)
{
    if (!buttonPictures_ || !madeWithTheLookOfNow()) {
        pictures_.clear();
        buttonPictures_ = std::make_unique<PicturesMadeOnce>();
        madeWith_ = QApplication::style();
        madeWithTheme_ = QIcon::themeName();
    }

    QMessageBox box(parent_);
    box.setWindowTitle(qtext(title));
    box.setText(qtext(text));
    box.setIconPixmap(picture(icon, box));
    // Qt's standard OK button, which takes its picture from the style of the row it is made in;
    // the row and the button have the application's style again before they are ever drawn.
    auto* buttons = box.findChild<QDialogButtonBox*>();
    buttons->setStyle(buttonPictures_.get());
    box.setStandardButtons(QMessageBox::Ok);
    buttons->setStyle(nullptr);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setStyle(nullptr);

    // The box takes the width its contents need when it is shown; the row of buttons across its
    // whole width is where the title's width can be asked for.
    const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
    buttons->setMinimumWidth(widthForTitle(box.windowTitle()) - margins.left() - margins.right());
    const MessageId id = ++lastId_;
    open_.emplace_back(id, &box);
    box.exec();
    std::erase_if(open_, [id](const auto& open) { return open.first == id; });
}

void QtMessageBox::closeMessage(MessageId id)
{
    const auto open = std::find_if(open_.begin(), open_.end(), [id](const auto& o) { return o.first == id; });
    // done() hides the box and ends its exec once the loops opened over it have ended.
    if (open != open_.end() && open->second)
        open->second->done(QMessageBox::Ok);
}

} // namespace quorelle
