#include "gui/mainwindow/MainWindowUi.h"

#include "BuildInfo.h"
#include "gui/accessibility/AccessibleRoles.h"
#include "gui/accessibility/ButtonAccessible.h"
#include "gui/look/Artwork.h"
#include "gui/look/DesignColours.h"
#include "gui/look/DesignFont.h"
#include "gui/look/Twips.h"
#include "gui/look/WindowStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace quorelle {

namespace {

constexpr QSize clientSize{twipsToPixels(6525), twipsToPixels(5940)};

const QColor black(0, 0, 0);
const QColor green(0, 255, 0);
const QColor lightGrey(192, 192, 192);
const QColor white(255, 255, 255);

template <typename Widget>
Widget* place(QWidget* parent, const char* name, QRect twipsGeometry)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twipsGeometry);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* widget = place<QLabel>(parent, name, geometry);
    widget->setText(caption);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return widget;
}

QLabel* autoSizedLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                       const QFont& font)
{
    auto* widget = label(parent, name, caption, geometry);
    widget->setFont(font);
    widget->adjustSize();
    return widget;
}

QLineEdit* textBox(QWidget* parent, const char* name, const QString& text, QRect geometry, int maxLength = -1)
{
    auto* box = place<QLineEdit>(parent, name, geometry);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setText(text);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* widget = place<QPushButton>(parent, name, geometry);
    widget->setText(caption);
    // A focused button takes its own Enter; everywhere else Enter means Start.
    widget->setAutoDefault(true);
    return widget;
}

QAction* separator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* menu(QWidget* parentMenu, const char* name, const QString& caption)
{
    auto* result = new QMenu(caption, parentMenu);
    result->setObjectName(QString::fromLatin1(name));
    result->setAccessibleName(QString(caption).remove(u'&'));
    return result;
}

} // namespace

void setAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

QString literalMenuCaption(const QString& text)
{
    QString caption = text;
    caption.replace(u"&"_s, u"&&"_s);
    return caption;
}

void MainWindowUi::setupUi(QMainWindow* window)
{
    window->setObjectName(u"quorelle"_s);
    window->setWindowTitle(u"Quorelle"_s);
    window->setWindowIcon(programIcon());

    // The window's default font, which every control without a font of its own uses, the menu
    // bar's included.
    window->setFont(designFont(8.25));
    auto* client = new QWidget(window);
    client->setObjectName(u"client"_s);
    window->setCentralWidget(client);

    // Heading and number row.
    Label1 = autoSizedLabel(client, "Label1", u"QUORELLE"_s, twipsRect(360, 120, 5805, 555),
                            designFont(24, true, true));

    static constexpr const char* captionNames[] = {"Label7",  "Label8",  "Label9",
                                                   "Label10", "Label11", "Label12"};
    static constexpr const char* boxNames[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
    static constexpr int captionLefts[] = {225, 855, 1485, 2115, 2745, 3375};
    static constexpr int boxLefts[] = {135, 765, 1410, 2040, 2670, 3315};
    for (std::size_t i = 0; i < 6; ++i) {
        numberCaptions[i] = autoSizedLabel(client, captionNames[i], u"L%1"_s.arg(i + 1),
                                           twipsRect(captionLefts[i], 810, 315, 300), designFont(12, true));
        QLineEdit* box = textBox(client, boxNames[i], u"00"_s, twipsRect(boxLefts[i], 1140, 435, 480), 2);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(designFont(13.5, true));
        setDesignColours(box, QPalette::Base, black, QPalette::Text, green);
        numberBoxes[i] = box;
    }

    static constexpr const char* dashNames[] = {"Label4", "Label2", "Label3", "Label5", "Label6"};
    static constexpr int dashLefts[] = {585, 1215, 1845, 2475, 3135};
    for (std::size_t i = 0; i < 5; ++i) {
        QLabel* dash = label(client, dashNames[i], u"-"_s, twipsRect(dashLefts[i], 1050, 180, 555));
        setDesignColours(dash, QPalette::Window, lightGrey, QPalette::WindowText, black);
        dash->setFont(designFont(24, true));
        dash->adjustSize();
        dashes[i] = dash;
    }

    lblrands = label(client, "lblrands", u"R0.00"_s, twipsRect(4635, 1110, 1035, 435));
    lblrands->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblrands->setFont(designFont(18, true, true));
    lblrands->adjustSize();

    Image1 = place<QLabel>(client, "Image1", twipsRect(4620, 1830, 480, 480));
    showProgramPicture(Image1, 32);
    Image1->setAccessibleName(u"Quorelle"_s);

    // Budget calculator line.
    Label17 =
        autoSizedLabel(client, "Label17", u"For R"_s, twipsRect(150, 2070, 480, 195), designFont(8.25, true));
    txtrandtosets = textBox(client, "txtrandtosets", u"25"_s, twipsRect(630, 2025, 765, 285));
    Label18 = label(client, "Label18", u"I can get"_s, twipsRect(1440, 2070, 780, 195));
    // The design leaves its text to the system's window text, which is black on the classic
    // desktop: black, so that a dark desktop's light text does not land on the grey.
    setDesignColours(Label18, QPalette::Window, lightGrey, QPalette::WindowText, black);
    Label18->setFont(designFont(8.25, true));
    Label18->adjustSize();
    lblrandtosets = label(client, "lblrandtosets", QString(), twipsRect(2250, 2070, 225, 195));
    setDesignColours(lblrandtosets, QPalette::Window, white, QPalette::WindowText, black);
    lblrandtosets->setFont(designFont(8.25, true));
    lblrandtosets->adjustSize();
    lblsnglsets = autoSizedLabel(client, "lblsnglsets", u"selection/s."_s, twipsRect(2550, 2070, 1020, 195),
                                 designFont(8.25, true));

    // Mode options: one group, since they share a parent.
    optpickmyownnum = place<QRadioButton>(client, "optpickmyownnum", twipsRect(150, 2700, 2715, 345));
    optpickmyownnum->setText(u"I want to pick my own numbers."_s);
    optpickmyownnum->setChecked(true);
    optrnd = place<QRadioButton>(client, "optrnd", twipsRect(150, 3240, 2655, 315));
    optrnd->setText(u"Randomly select one selection."_s);
    optrnd->setToolTip(u"Select all the numbers at random."_s);
    Optmultirnd = place<QRadioButton>(client, "Optmultirnd", twipsRect(150, 3735, 1485, 375));
    Optmultirnd->setText(u"Randomly select"_s);
    txtamount = textBox(client, "txtamount", u"10"_s, twipsRect(1650, 3780, 705, 285));
    Label14 = label(client, "Label14", u"selection/s."_s, twipsRect(2400, 3810, 885, 285));
    Optspotonrndlevone = place<QRadioButton>(client, "Optspotonrndlevone", twipsRect(150, 4305, 2790, 315));
    Optspotonrndlevone->setText(u"Select 49 sets with L1 SPOT-ON"_s);

    // Include row.
    chkinclude = place<QCheckBox>(client, "chkinclude", twipsRect(150, 5295, 855, 255));
    chkinclude->setText(u"Include"_s);
    for (QAbstractButton* indicator : std::initializer_list<QAbstractButton*>{
             optpickmyownnum, optrnd, Optmultirnd, Optspotonrndlevone, chkinclude})
        setClassicIndicator(indicator);
    static constexpr const char* includeNames[] = {"txtincll1", "txtincll2", "txtincll3",
                                                   "txtincll4", "txtincll5", "txtincll6"};
    static constexpr int includeLefts[] = {1050, 1440, 1815, 2205, 2580, 2970};
    for (std::size_t i = 0; i < 6; ++i)
        includeBoxes[i] =
            textBox(client, includeNames[i], u"00"_s, twipsRect(includeLefts[i], 5280, 315, 285), 2);
    static constexpr const char* commaNames[] = {"Label13", "Label15", "Label16", "Label19", "Label20"};
    static constexpr int commaLefts[] = {1380, 1770, 2160, 2520, 2910};
    for (std::size_t i = 0; i < 5; ++i)
        commas[i] = autoSizedLabel(client, commaNames[i], u","_s, twipsRect(commaLefts[i], 5310, 75, 240),
                                   designFont(9.75, true));

    // Selection list and buttons.
    lstlottolist = place<QListWidget>(client, "lstlottolist", twipsRect(3330, 2430, 3015, 2400));
    lstlottolist->setFont(designFont(8.25, true));
    setDesignColours(lstlottolist, QPalette::Base, black, QPalette::Text, green);
    lstlottolist->setSortingEnabled(false);
    // Every line has the same height; without this the view lays out all lines again on each append.
    lstlottolist->setUniformItemSizes(true);
    lstlottolist->setAccessibleName(u"Selections"_s);

    cmdstart = button(client, "cmdstart", u"Start"_s, twipsRect(3540, 5190, 675, 495));
    cmdstart->setDefault(true);
    cmdreset = button(client, "cmdreset", u"Reset"_s, twipsRect(4545, 5190, 675, 495));
    cmdprint = button(client, "cmdprint", QString(), twipsRect(5550, 5160, 585, 555));
    cmdprint->setIcon(printerIcon());
    cmdprint->setIconSize(QSize(32, 32));
    cmdprint->setAccessibleName(u"Print"_s);

    // Focus marks that show on the black list and differ from the default button's frame.
    auto* style = new WindowStyle(window);
    for (QWidget* widget : {static_cast<QWidget*>(lstlottolist), static_cast<QWidget*>(cmdstart),
                            static_cast<QWidget*>(cmdreset), static_cast<QWidget*>(cmdprint)})
        widget->setStyle(style);
    // "Randomly select" is wider than its designed box in the fonts at hand: the box takes the free
    // space up to the amount box, and the gap before its caption gives what is still missing.
    // The other options' captions stay in line with it.
    Optmultirnd->resize(txtamount->x() - Optmultirnd->x(), Optmultirnd->height());
    style->fitCaption(Optmultirnd, {optpickmyownnum, optrnd, Optspotonrndlevone});

    // The options sit in a group of their own that draws nothing, so that a screen reader names
    // the group as the focus enters it. It lies under the amount box and its caption, which share
    // its rectangle, so that they still take their own clicks; the options keep their places.
    auto* optionGroup = new QWidget(client);
    optionGroup->setObjectName(u"optiongroup"_s);
    QRect groupPlace;
    for (QRadioButton* option : {optpickmyownnum, optrnd, Optmultirnd, Optspotonrndlevone})
        groupPlace |= option->geometry();
    optionGroup->setGeometry(groupPlace);
    optionGroup->lower();
    for (QRadioButton* option : {optpickmyownnum, optrnd, Optmultirnd, Optspotonrndlevone}) {
        const QPoint at = option->pos() - groupPlace.topLeft();
        option->setParent(optionGroup);
        option->move(at);
    }
    optionGroup->setAccessibleName(u"Selection mode"_s);
    setAccessibleRole(optionGroup, QAccessible::Grouping);

    // Names for assistive technology: a label that names a text box is its buddy; boxes whose
    // label does not say what they hold get a name of their own.
    for (std::size_t i = 0; i < 6; ++i) {
        numberCaptions[i]->setBuddy(numberBoxes[i]);
        includeBoxes[i]->setAccessibleName(u"Include number L%1"_s.arg(i + 1));
    }
    // The budget's and the amount's captions are no buddies: a screen reader speaks a buddy before
    // the name and in its place, and "For R" and "selection/s." do not say what the boxes hold.
    txtrandtosets->setAccessibleName(u"Budget in R"_s);
    txtamount->setAccessibleName(u"Number of random selections"_s);
    // The option reads on into the amount box; as it takes the focus it says how many, as the line
    // shows. That is its description, not its name: a review of the screen reads the name and
    // then the amount box and its caption, which would give the count twice.
    const auto describeMultiOption = [option = Optmultirnd, amountBox = txtamount, caption = Label14] {
        const QString amount = amountBox->text().trimmed();
        option->setAccessibleDescription(amount.isEmpty() ? QString()
                                                          : u"%1 %2"_s.arg(amount, caption->text()));
    };
    describeMultiOption();
    QObject::connect(txtamount, &QLineEdit::textChanged, Optmultirnd, describeMultiOption);
    // The cost and the count keep their shown value as their name, so a screen reader reads the
    // value and hears of each change; what the value is comes with it.
    lblrands->setAccessibleDescription(u"Cost of the selections in the list"_s);
    lblrandtosets->setAccessibleDescription(u"Number of selections the budget buys"_s);
    // The dashes and commas between boxes are punctuation, not text of their own.
    for (QLabel* separator : dashes)
        setAccessibleRole(separator, QAccessible::Separator);
    for (QLabel* separator : commas)
        setAccessibleRole(separator, QAccessible::Separator);
    client->setAccessibleName(u"Quorelle"_s);
    // Enter anywhere but on another button presses Start: it is the window's default button.
    ButtonAccessible::use(cmdstart, true);
    ButtonAccessible::use(cmdreset, false);
    ButtonAccessible::use(cmdprint, false);

    // The designed keyboard order.
    const std::vector<std::pair<int, QWidget*>> tabPlaces{
        {0, numberBoxes[0]},      {1, numberBoxes[1]},   {2, numberBoxes[2]},   {3, numberBoxes[3]},
        {4, numberBoxes[4]},      {5, numberBoxes[5]},   {18, cmdstart},        {19, optrnd},
        {20, Optspotonrndlevone}, {21, lstlottolist},    {22, Optmultirnd},     {23, txtamount},
        {25, cmdreset},           {27, optpickmyownnum}, {28, txtrandtosets},   {33, cmdprint},
        {34, chkinclude},         {36, includeBoxes[0]}, {37, includeBoxes[1]}, {38, includeBoxes[2]},
        {39, includeBoxes[3]},    {40, includeBoxes[4]}, {41, includeBoxes[5]},
    };
    Q_ASSERT(std::is_sorted(tabPlaces.begin(), tabPlaces.end()));
    for (std::size_t i = 1; i < tabPlaces.size(); ++i)
        QWidget::setTabOrder(tabPlaces[i - 1].second, tabPlaces[i].second);

    // Menu bar. No item has a shortcut key.
    QMenuBar* bar = window->menuBar();
    bar->setAccessibleName(u"Menu bar"_s);
    file = menu(bar, "file", u"&File"_s);
    newItem = item(file, "new", u"&New"_s);
    line1 = separator(file, "line1");
    print = item(file, "print", u"&Print"_s);
    line = separator(file, "line");
    exit = item(file, "exit", u"&Exit"_s);
    bar->addMenu(file);

    help = menu(bar, "help", u"&Help"_s);
    hfile = item(help, "hfile", u"Help &file"_s);
    suggestions = menu(help, "suggestions", u"&Mail me with suggestions"_s);
    email = item(suggestions, "email", literalMenuCaption(QString::fromUtf16(build::contactMail)));
    help->addMenu(suggestions);
    site = menu(help, "site", u"My Website"_s);
    website = item(site, "website", literalMenuCaption(QString::fromUtf16(build::contactWeb)));
    help->addMenu(site);
    about = item(help, "about", u"&About"_s);
    bar->addMenu(help);

    // The frame is sizable and nothing reacts to its size, so the layout imposes no minimum.
    window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window->resize(clientSize.width(), clientSize.height() + bar->sizeHint().height());
}

} // namespace quorelle
