/*
 * Registers the event's handle with Qt's event loop, which calls wake once the event is set.
 */
#include "gui/printing/HandOverSignal.h"
#include "gui/printing/HandOverWatch.h"

#include <QWinEventNotifier>

namespace quorelle {

bool watchHandOverSignal(const HandOverSignal& signal, QObject* context, std::function<void()> wake)
{
    if (!signal.valid())
        return false;
    // Context owns the notifier and deletes it; the handle stays the signal's to close.
    auto* notifier = new QWinEventNotifier(reinterpret_cast<Qt::HANDLE>(signal.native()), context);
    QObject::connect(notifier, &QWinEventNotifier::activated, context, std::move(wake));
    return true;
}

} // namespace quorelle
