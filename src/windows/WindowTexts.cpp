/*
 * Composes the version caption and the help text as QString values. The caption fills a numbered
 * pattern; the help text joins a local table of pieces in order, so moving a row moves its
 * paragraph.
 */
#include "windows/WindowTexts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quorelle {

QString versionCaption(int major, int minor, int revision)
{
    // Each arg call fills the lowest marker left, so the call order matters. Markers without L
    // keep the locale's group separators out of the numbers.
    return u"Version %1.%2.%3"_s.arg(major).arg(minor).arg(revision);
}

QString helpText(const QString& contactMail, const QString& helpWebsite)
{
    struct Piece
    {
        int blanks;
        QString text;
    };
    // An unprefixed literal following a u literal joins it as UTF-16, and the closing _s covers
    // the joined whole.
    const Piece pieces[] = {
        {39, u"HOW TO USE QUORELLE."_s},
        {4, u"QUORELLE is very simple to use with various settings to customize your selections."_s},
        {1, u"1. You can calculate how many selections you can get for X amount money."_s},
        {1, u"2. You can make your own selections by changing the values of L1 to L6 and then press START, "
            "with option (I want to pick my own numbers..)."_s},
        {1,
         u"3. You can let QUORELLE make one random selection at a time for you with option (Randomly select "
         "one selection.)"_s},
        {1, u"4. You can let QUORELLE choose randomly X amount of selections for you with option (Randomly "
            "select X selection/s)."_s},
        {1, u"5. QUORELLE can also garantee a correct bet on L1 and pick random numbers for L2, L3, L4, L5 & "
            "L6, wich all together is 49 selections with option (Select 49 sets with L1 SPOT-ON)."_s},
        {1, u"6. QUORELLE can also include popular used numbers in your selection."_s},
        {1, u"7. QUORELLE can also print your selections for you."_s},
        {2, u"Good luck with your numbers! Ideas and suggestions are always welcome at "_s + contactMail},
        {20, u"QUORELLE has a home on the web as well: "_s + helpWebsite},
    };
    QString text;
    // The last piece gets its breaks too, so the text ends with an empty line.
    for (const Piece& piece : pieces)
        text += QString(piece.blanks, u' ') + piece.text + u"\r\n\r\n"_s;
    return text;
}

} // namespace quorelle
