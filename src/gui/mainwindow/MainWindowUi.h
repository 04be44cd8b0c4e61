#pragma once

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QString;

namespace quorelle {

// The main window's controls as designed. Every control's objectName is its designed name; the
// families of six are also reachable by position.
struct MainWindowUi
{
    // Heading and number row.
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 6> numberCaptions{}; // Label7 to Label12: "L1" to "L6"
    std::array<QLineEdit*, 6> numberBoxes{}; // Text1 to Text6
    std::array<QLabel*, 5> dashes{};         // Label4, Label2, Label3, Label5, Label6
    QLabel* lblrands = nullptr;
    QLabel* Image1 = nullptr;

    // Budget calculator line.
    QLabel* Label17 = nullptr;
    QLineEdit* txtrandtosets = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* lblrandtosets = nullptr;
    QLabel* lblsnglsets = nullptr;

    // Mode options.
    QRadioButton* optpickmyownnum = nullptr;
    QRadioButton* optrnd = nullptr;
    QRadioButton* Optmultirnd = nullptr;
    QLineEdit* txtamount = nullptr;
    QLabel* Label14 = nullptr;
    QRadioButton* Optspotonrndlevone = nullptr;

    // Include row.
    QCheckBox* chkinclude = nullptr;
    std::array<QLineEdit*, 6> includeBoxes{}; // txtincll1 to txtincll6
    std::array<QLabel*, 5> commas{};          // Label13, Label15, Label16, Label19, Label20

    // Selection list and buttons.
    QListWidget* lstlottolist = nullptr;
    QPushButton* cmdstart = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdprint = nullptr;

    // Menu bar ("new" is a keyword, so that item's member has a longer name).
    QMenu* file = nullptr;
    QAction* newItem = nullptr;
    QAction* line1 = nullptr;
    QAction* print = nullptr;
    QAction* line = nullptr;
    QAction* exit = nullptr;
    QMenu* help = nullptr;
    QAction* hfile = nullptr;
    QMenu* suggestions = nullptr;
    QAction* email = nullptr;
    QMenu* site = nullptr;
    QAction* website = nullptr;
    QAction* about = nullptr;

    void setupUi(QMainWindow* window);
};

// A label that sizes to its text: it keeps its left and top edges and takes its text's size.
void setAutoSizedText(QLabel* label, const QString& text);

// A menu caption that shows every character of text literally.
QString literalMenuCaption(const QString& text);

} // namespace quorelle
