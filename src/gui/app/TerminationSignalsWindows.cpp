#include "gui/app/TerminationSignals.h"

namespace quorelle {

// Windows has none of these signals: it ends a session through window messages, which Qt handles.
struct TerminationSignals::Watch
{};

TerminationSignals::TerminationSignals() = default;

TerminationSignals::~TerminationSignals() = default;

} // namespace quorelle
