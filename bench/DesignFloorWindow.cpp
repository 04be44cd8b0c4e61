/*
 * Builds a complete, inert copy of a main window: a client area filled with labels, boxes,
 * options, a list and buttons at fixed places, and a menu bar above it. The labels and text boxes
 * come from tables of Control rows, which one helper turns into widgets; a second helper makes the
 * buttons from a name, a caption and a place. The constructor runs it all once. The window's font
 * must be set before the children are made, and the tables must be worked through before the
 * constructor looks up two labels by name to close the gap between them.
 */
#include "DesignFloorWindow.h"

#include "BuildInfo.h"
#include "gui/look/Artwork.h"
#include "gui/look/DesignColours.h"
#include "gui/look/DesignFont.h"
#include "gui/look/WindowStyle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

using namespace Qt::StringLiterals;
using quorelle::designFont;

namespace {

// The design's places are in twips, fifteen to a pixel.
QRect twips(int left, int top, int width, int height)
{
    // Integer division drops any remainder. The title's 360, 120, 5805, 555 becomes 24, 8, 387, 37
    // pixels.
    return {left / 15, top / 15, width / 15, height / 15};
}

// Decides the widget class and whether the given size survives: Label keeps its place as written,
// SizedLabel is resized to its text, and Box is a line edit.
enum class Kind
{
    Label,
    SizedLabel,
    Box
};

enum class Colours
{
    // Leaves the palette and the background filling untouched, so the widget looks as its style
    // and parent make it.
    Plain,
    GreenOnBlack,
    BlackOnGrey,
    BlackOnWhite
};

struct Control
{
    Kind kind;
    // Becomes the object name. The constructor finds two labels by it, and make() picks one
    // label's alignment by it, so a rename here must be followed there.
    const char* name;
    // A box that starts with exactly "00" also gets a limit of two characters.
    const char16_t* text;
    // In pixels, relative to the parent. For a SizedLabel only the top left corner lasts.
    QRect place;
    qreal points; // 0: the window's font
    // Bold and underline count only when points is above 0; otherwise no font is set and both are
    // ignored.
    bool bold;
    bool underline;
    Colours colours;
};

// The labels and text boxes, in the order they are made.
const Control controls[] = {
    {Kind::SizedLabel, "Label1", u"QUORELLE", twips(360, 120, 5805, 555), 24, true, true, Colours::Plain},
    {Kind::SizedLabel, "Label7", u"L1", twips(225, 810, 315, 300), 12, true, false, Colours::Plain},
    {Kind::Box, "Text1", u"00", twips(135, 1140, 435, 480), 13.5, true, false, Colours::GreenOnBlack},
    {Kind::SizedLabel, "Label8", u"L2", twips(855, 810, 315, 300), 12, true, false, Colours::Plain},
    {Kind::Box, "Text2", u"00", twips(765, 1140, 435, 480), 13.5, true, false, Colours::GreenOnBlack},
    {Kind::SizedLabel, "Label9", u"L3", twips(1485, 810, 315, 300), 12, true, false, Colours::Plain},
    {Kind::Box, "Text3", u"00", twips(1410, 1140, 435, 480), 13.5, true, false, Colours::GreenOnBlack},
    {Kind::SizedLabel, "Label10", u"L4", twips(2115, 810, 315, 300), 12, true, false, Colours::Plain},
    {Kind::Box, "Text4", u"00", twips(2040, 1140, 435, 480), 13.5, true, false, Colours::GreenOnBlack},
    {Kind::SizedLabel, "Label11", u"L5", twips(2745, 810, 315, 300), 12, true, false, Colours::Plain},
    {Kind::Box, "Text5", u"00", twips(2670, 1140, 435, 480), 13.5, true, false, Colours::GreenOnBlack},
    {Kind::SizedLabel, "Label12", u"L6", twips(3375, 810, 315, 300), 12, true, false, Colours::Plain},
    {Kind::Box, "Text6", u"00", twips(3315, 1140, 435, 480), 13.5, true, false, Colours::GreenOnBlack},
    {Kind::SizedLabel, "Label4", u"-", twips(585, 1050, 180, 555), 24, true, false, Colours::BlackOnGrey},
    {Kind::SizedLabel, "Label2", u"-", twips(1215, 1050, 180, 555), 24, true, false, Colours::BlackOnGrey},
    {Kind::SizedLabel, "Label3", u"-", twips(1845, 1050, 180, 555), 24, true, false, Colours::BlackOnGrey},
    {Kind::SizedLabel, "Label5", u"-", twips(2475, 1050, 180, 555), 24, true, false, Colours::BlackOnGrey},
    {Kind::SizedLabel, "Label6", u"-", twips(3135, 1050, 180, 555), 24, true, false, Colours::BlackOnGrey},
    {Kind::SizedLabel, "lblrands", u"R0.00", twips(4635, 1110, 1035, 435), 18, true, true, Colours::Plain},
    {Kind::SizedLabel, "Label17", u"For R", twips(150, 2070, 480, 195), 8.25, true, false, Colours::Plain},
    {Kind::Box, "txtrandtosets", u"25", twips(630, 2025, 765, 285), 0, false, false, Colours::Plain},
    {Kind::SizedLabel, "Label18", u"I can get", twips(1440, 2070, 780, 195), 8.25, true, false,
     Colours::BlackOnGrey},
    // The count of selections that R25 buys, as the window opens with it.
    {Kind::SizedLabel, "lblrandtosets", u"10", twips(2250, 2070, 225, 195), 8.25, true, false,
     Colours::BlackOnWhite},
    {Kind::SizedLabel, "lblsnglsets", u"selection/s.", twips(2550, 2070, 1020, 195), 8.25, true, false,
     Colours::Plain},
};

// Kept apart from the first table because these are made later, right after the radio button they
// belong to: Qt's tab order follows the order of creation.
const Control amountControls[] = {
    {Kind::Box, "txtamount", u"10", twips(1650, 3780, 705, 285), 0, false, false, Colours::Plain},
    {Kind::Label, "Label14", u"selection/s.", twips(2400, 3810, 885, 285), 0, false, false, Colours::Plain},
};

void colour(QWidget* widget, Colours colours)
{
    // A copy: nothing changes on the widget until setPalette() below.
    QPalette palette = widget->palette();
    switch (colours) {
    case Colours::Plain:
        return;
    case Colours::GreenOnBlack:
        // Line edits and lists draw with Base and Text, while labels draw with Window and
        // WindowText, so a colour set on the wrong pair would not show.
        palette.setColor(QPalette::Base, Qt::black);
        palette.setColor(QPalette::Text, QColor(0, 255, 0));
        break;
    case Colours::BlackOnGrey:
        palette.setColor(QPalette::Window, QColor(192, 192, 192));
        palette.setColor(QPalette::WindowText, Qt::black);
        break;
    case Colours::BlackOnWhite:
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        break;
    }
    widget->setPalette(palette);
    // A label does not fill its own background by default, so its Window colour would stay unseen.
    // Boxes and lists paint Base themselves.
    if (colours != Colours::GreenOnBlack)
        widget->setAutoFillBackground(true);
}

QWidget* make(QWidget* parent, const Control& control)
{
    // Each text is laid out once, in its own font: the font comes before the text.
    QWidget* widget = nullptr;
    QLineEdit* box = nullptr;
    QLabel* label = nullptr;
    if (control.kind == Kind::Box)
        widget = box = new QLineEdit(parent);
    else
        widget = label = new QLabel(parent);
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(control.place);
    colour(widget, control.colours);
    if (control.points > 0)
        widget->setFont(designFont(control.points, control.bold, control.underline));
    const QString text = QString::fromUtf16(control.text);
    // Exactly one of box and label is set, so this also tells which kind was made.
    if (box) {
        if (text == u"00"_s)
            box->setMaxLength(2);
        if (control.colours == Colours::GreenOnBlack)
            box->setAlignment(Qt::AlignCenter);
        box->setText(text);
    } else {
        // Compares the characters, since equal literals need not share an address.
        const bool centred = std::strcmp(control.name, "lblrands") == 0;
        label->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        label->setText(text);
        // Needs the font and the text already set, as the new size is worked out from both.
        if (control.kind == Kind::SizedLabel)
            label->adjustSize();
    }
    return widget;
}

// For widgets built from a text and a parent. Widget cannot be deduced and must be named in the
// call; no font or colours are set, so the window's font is inherited.
template <typename Widget>
Widget* make(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* widget = new Widget(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

} // namespace

DesignFloorWindow::DesignFloorWindow()
{
    setWindowTitle(u"Quorelle"_s);
    setWindowIcon(quorelle::programIcon());
    // Set before any child exists, so those without a font of their own start with it.
    setFont(designFont(8.25));
    auto* client = new QWidget(this);
    client->setObjectName(u"client"_s);
    setCentralWidget(client);

    for (const Control& control : controls)
        make(client, control);
    // Both names must be in the controls table, as the results are used without a null check.
    QWidget* count = client->findChild<QWidget*>(u"lblrandtosets"_s);
    QWidget* countUnit = client->findChild<QWidget*>(u"lblsnglsets"_s);
    // QRect::right() is left + width - 1, so adding 4 leaves three clear pixels. A count at 150
    // that is 14 wide has its right at 163, and the unit starts at 167.
    countUnit->move(count->geometry().right() + 4, countUnit->y());

    auto* picture = new QLabel(client);
    picture->setObjectName(u"Image1"_s);
    picture->setGeometry(twips(4620, 1830, 480, 480));
    picture->setPixmap(quorelle::programIcon().pixmap(32));

    auto* own = make<QRadioButton>(client, "optpickmyownnum", u"I want to pick my own numbers."_s,
                                   twips(150, 2700, 2715, 345));
    // Radio buttons with the same parent exclude one another, so the four made here form one group
    // with this one chosen at first.
    own->setChecked(true);
    auto* one = make<QRadioButton>(client, "optrnd", u"Randomly select one selection."_s,
                                   twips(150, 3240, 2655, 315));
    one->setToolTip(u"Select all the numbers at random."_s);
    // Widened up to the amount box, as the design's fonts need.
    auto* many = make<QRadioButton>(client, "Optmultirnd", u"Randomly select"_s, twips(150, 3735, 1500, 375));
    for (const Control& control : amountControls)
        make(client, control);
    auto* spotOn = make<QRadioButton>(client, "Optspotonrndlevone", u"Select 49 sets with L1 SPOT-ON"_s,
                                      twips(150, 4305, 2790, 315));

    auto* include = make<QCheckBox>(client, "chkinclude", u"Include"_s, twips(150, 5295, 855, 255));
    include->setEnabled(false);
    // The list's type is spelled out because radio buttons and a check box have no common type to
    // deduce.
    for (QAbstractButton* indicator :
         std::initializer_list<QAbstractButton*>{own, one, many, spotOn, include})
        quorelle::setClassicIndicator(indicator);
    static constexpr int includeLefts[] = {1050, 1440, 1815, 2205, 2580, 2970};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(client);
        box->setObjectName(u"txtincll%1"_s.arg(i + 1));
        box->setGeometry(twips(includeLefts[i], 5280, 315, 285));
        box->setMaxLength(2);
        box->setText(u"00"_s);
        box->setEnabled(false);
    }
    static constexpr const char* commaNames[] = {"Label13", "Label15", "Label16", "Label19", "Label20"};
    static constexpr int commaLefts[] = {1380, 1770, 2160, 2520, 2910};
    // Five commas go between the six boxes: the first box spans 1050 to 1365, its comma starts at
    // 1380 and the next box at 1440. The temporary Control may go at once, since make() keeps no
    // reference to it.
    for (int i = 0; i < 5; ++i)
        make(client, {Kind::SizedLabel, commaNames[i], u",", twips(commaLefts[i], 5310, 75, 240), 9.75, true,
                      false, Colours::Plain});

    auto* list = new QListWidget(client);
    list->setObjectName(u"lstlottolist"_s);
    list->setGeometry(twips(3330, 2430, 3015, 2400));
    list->setFont(designFont(8.25, true));
    colour(list, Colours::GreenOnBlack);

    auto* start = make<QPushButton>(client, "cmdstart", u"Start"_s, twips(3540, 5190, 675, 495));
    auto* reset = make<QPushButton>(client, "cmdreset", u"Reset"_s, twips(4545, 5190, 675, 495));
    auto* print = make<QPushButton>(client, "cmdprint", QString(), twips(5550, 5160, 585, 555));
    print->setIcon(quorelle::printerIcon());
    print->setIconSize(QSize(32, 32));
    // Outside a dialog autoDefault starts off; with it on, Enter presses the button that has the
    // focus.
    for (QPushButton* button : {start, reset, print})
        button->setAutoDefault(true);
    start->setDefault(true);

    // One style object serves all four widgets. QWidget::setStyle() does not take ownership of it.
    auto* style = new quorelle::WindowStyle(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{list, start, reset, print})
        widget->setStyle(style);
    style->fitCaption(many, {own, one, spotOn});

    QMenu* file = menuBar()->addMenu(u"&File"_s);
    file->addAction(u"&New"_s);
    file->addSeparator();
    file->addAction(u"&Print"_s);
    file->addSeparator();
    file->addAction(u"&Exit"_s);
    QMenu* help = menuBar()->addMenu(u"&Help"_s);
    help->addAction(u"Help &file"_s);
    // In a menu text a single & marks the shortcut letter, so each one in the contact text is
    // doubled to show as itself: "a&b" is passed as "a&&b".
    help->addMenu(u"&Mail me with suggestions"_s)
        ->addAction(QString::fromUtf16(quorelle::build::contactMail).replace(u"&"_s, u"&&"_s));
    help->addMenu(u"My Website"_s)
        ->addAction(QString::fromUtf16(quorelle::build::contactWeb).replace(u"&"_s, u"&&"_s));
    help->addAction(u"&About"_s);

    // Keeps the layout from imposing a minimum size, so that the size below holds.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // The client area is to be 435 by 396, so the menu bar's height is added: a bar of 24 gives a
    // window 420 high.
    resize(435, 396 + menuBar()->sizeHint().height());
}
