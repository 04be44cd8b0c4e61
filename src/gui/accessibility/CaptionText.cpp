/*
 * Copies a caption in one pass; an ampersand that ends it has nothing to mark and stays.
 */
#include "gui/accessibility/CaptionText.h"

namespace quorelle {

QString withoutMnemonicMarks(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

} // namespace quorelle
