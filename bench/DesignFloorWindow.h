#pragma once

#include <QMainWindow>

// The main window's design and nothing else: the same controls with the same classes, places,
// texts, fonts, colours, style and pictures, and the menu bar with its menus, as they stand when
// the program's window opens, built by plain Qt code. Nothing is connected, watched or computed:
// no picker, no calculator, no trackers, no filters, no activation work. What start-up costs
// beyond this window is the program's own.
class DesignFloorWindow : public QMainWindow
{
public:
    DesignFloorWindow();
};
