/*
 * Has Qt's event loop call wake while the signal's descriptor is readable, so wake comes again
 * until the counter is read.
 */
#include "gui/printing/HandOverSignal.h"
#include "gui/printing/HandOverWatch.h"

#include <QSocketNotifier>

namespace quorelle {

bool watchHandOverSignal(const HandOverSignal& signal, QObject* context, std::function<void()> wake)
{
    if (!signal.valid())
        return false;
    auto* notifier = new QSocketNotifier(qintptr(signal.native()), QSocketNotifier::Read, context);
    // As receiver, context also ends the connection when destroyed.
    QObject::connect(notifier, &QSocketNotifier::activated, context, std::move(wake));
    return true;
}

} // namespace quorelle
