#pragma once

namespace quorelle {

// What main returns once the application's event loop is over and its windows are gone. On
// Wayland the process ends here instead, with that code and its output flushed, without tearing
// down Qt's connection to the compositor: Qt 6.4 can deadlock there (its event thread may stop
// with a read still prepared for it, and the frame queue's reader then waits for that read
// forever). The compositor releases a client's surfaces when its connection closes.
int finishApplication(int exitCode);

} // namespace quorelle
