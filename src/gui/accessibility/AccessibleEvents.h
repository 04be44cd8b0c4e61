#pragma once

class QAbstractItemView;

namespace quorelle {

// Tells assistive tools that a row was added to a list. Qt reports an insertion only as a change of
// the list's model, which its bridge to Linux screen readers drops; a created child reaches them
// as a new child of the list. Sends nothing while no assistive tool listens.
void announceNewRow(QAbstractItemView* view, int row);

} // namespace quorelle
