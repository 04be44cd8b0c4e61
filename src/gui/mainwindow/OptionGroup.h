#pragma once

#include <QObject>

#include <vector>

class QRadioButton;

namespace quorelle {

// Options that share a parent, kept as one stop of the keyboard: only the selected option takes
// Tab and Backtab, at its own place in the tab order, and the arrow keys move the selection
// through the group in its order, wrapping at the ends. An arrow key selects by a click, so
// that it sets the mode up as the mouse does.
class OptionGroup : public QObject
{
    Q_OBJECT

public:
    // options in the group's order, top to bottom.
    OptionGroup(QObject* parent, std::vector<QRadioButton*> options);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTabStop();
    void moveSelection(QRadioButton* from, bool forward);

    std::vector<QRadioButton*> options_;
};

} // namespace quorelle
