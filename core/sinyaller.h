#pragma once

// Velmora's end on SIGTERM, SIGINT and SIGHUP (os::endOnSignals, platform/os/endsignals.h): the data module's
// open transactions are rolled back and the database detached, the single-instance name is let go; only unsaved
// input is lost. main blocks the signals first thing (os::blockEndSignals).

#include <functional>

namespace core {

// Reads the signals in the event loop; `adiBirak` frees the single-instance name before the end.
void sinyalleriYakala(std::function<void()> adiBirak);

} // namespace core
