#pragma once

#include <QString>

namespace quorelle {

// A control's caption as read aloud: "&&" shows as "&", a single "&" marks the mnemonic and is
// not shown.
QString withoutMnemonicMarks(const QString& caption);

} // namespace quorelle
