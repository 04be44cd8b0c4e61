/*
 * Makes a set of radio buttons act as one control for the keyboard. An event filter on each button
 * turns an arrow press into a click on the next usable option; the toggled signals that follow
 * recompute the focus policies, so the tab stop moves with the selection.
 */
#include "gui/mainwindow/OptionGroup.h"

#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace quorelle {

OptionGroup::OptionGroup(QObject* parent, std::vector<QRadioButton*> options)
    : QObject(parent)
    , options_(std::move(options))
{
    for (QRadioButton* option : options_) {
        option->installEventFilter(this);
        // However an option becomes selected, from code as well.
        connect(option, &QRadioButton::toggled, this, &OptionGroup::updateTabStop);
    }
    updateTabStop();
}

void OptionGroup::updateTabStop()
{
    // The others still take the focus from a click, which selects them anyway.
    for (QRadioButton* option : options_)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void OptionGroup::moveSelection(QRadioButton* from, bool forward)
{
    const auto count = std::ptrdiff_t(options_.size());
    const auto start = std::find(options_.begin(), options_.end(), from) - options_.begin();
    // Stops short of a full round, so where no other option is usable the selection stays as it
    // is.
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        // Adding count keeps the index from going negative: with 4 options, back from 0 gives -1 %
        // 4 = -1, then 3.
        const std::ptrdiff_t index = ((forward ? start + step : start - step) % count + count) % count;
        QRadioButton* next = options_[std::size_t(index)];
        if (next->isEnabled() && next->isVisibleTo(next->window())) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            next->click();
            return;
        }
    }
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Alt with an arrow is a command, not a move within the group.
    if (key->modifiers() & Qt::AltModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveSelection(static_cast<QRadioButton*>(watched), false);
        // Consumed even when nothing moved, so that the button's own arrow handling does not run
        // as well.
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveSelection(static_cast<QRadioButton*>(watched), true);
        return true;
    default:
        return false;
    }
}

} // namespace quorelle
