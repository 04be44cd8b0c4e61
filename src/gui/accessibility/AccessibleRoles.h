#pragma once

#include <QAccessible>

class QWidget;

namespace quorelle {

// Gives a widget the role assistive tools announce, where Qt's choice for its class misleads: a
// plain top-level widget is announced as a "filler", a drawn box as a "frame" of its own, and a
// punctuation label is read out by its character (a separator is punctuation, which assistive
// tools skip as not shown). Call it while building the widget, before
// assistive tools know of it: an interface Qt made for it before is replaced.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace quorelle
