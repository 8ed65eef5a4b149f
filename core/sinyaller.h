#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, kill) end the program at once and cleanly: the data
// module's open transactions are rolled back and the database detached, the single-instance name is let go,
// and no dialog waits for a person; only unsaved input is lost. The signals are blocked in every thread (none
// is interrupted inside the database engine, and the engine's own handlers, which would shut it down under the
// running program, never run) and read from a signal descriptor in the event loop, whichever (modal) loop runs.

#include <functional>

namespace core {

// Blocks the three signals in the calling thread, and so in every thread it starts afterwards. The program
// calls it first thing in main, before any other thread exists.
void sinyalleriEngelle();

// Reads the signals in the event loop; `adiBirak` frees the single-instance name before the end.
void sinyalleriYakala(std::function<void()> adiBirak);

// After a connect: keeps the signals blocked whatever the database library did. Nothing before sinyalleriYakala.
void sinyalleriYenile();

} // namespace core
