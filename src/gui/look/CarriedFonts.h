#pragma once

#include <QFont>
#include <QString>

namespace quorelle {

// The fonts a Windows package carries in a "fonts" folder beside the program: loaded before the
// design's fonts are first looked up, and the application's faces kept scalable and sans-serif.
// Elsewhere the system's own fonts are used as they are, and nothing is done. Each runs once; the
// main window, the program's start-up object, asks for both before it builds its controls.
void loadCarriedFonts();
void useCarriedFonts();

// Loads every font file of the folder into the application; a missing folder loads nothing.
void loadFontsFrom(const QString& folder);

// True where a font is drawn in the face it asks for, and that face scales: neither a bitmap face
// of a few fixed sizes nor another family put in for a missing one.
bool drawnAsAsked(const QFont& font);

// The application's faces (its default, and those the platform gives menus, message boxes and
// the like) that are not drawn as asked are given the design's sans-serif at their own size.
void replaceUnusableFaces();

} // namespace quorelle
