#include "gui/accessibility/AccessibleEvents.h"

#include <QAbstractItemView>
#include <QAccessible>

namespace quorelle {

void announceNewRow(QAbstractItemView* view, int row)
{
    // Without a listener Qt keeps the list's row interfaces up to date no more: an interface made
    // now would outlive the next clearing of the list.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(view, QAccessible::ObjectCreated);
    event.setChild(row); // a list has no header: its children are its rows
    QAccessible::updateAccessibility(&event);
}

} // namespace quorelle
