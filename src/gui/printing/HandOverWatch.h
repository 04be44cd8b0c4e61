#pragma once

#include <functional>

class QObject;

namespace quorelle {

class HandOverSignal;

// Calls wake on context's thread, the window's, after each post of signal, for as long as context
// lives; false where the signal cannot be watched.
bool watchHandOverSignal(const HandOverSignal& signal, QObject* context, std::function<void()> wake);

} // namespace quorelle
