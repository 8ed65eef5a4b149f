#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, kill) end a program at once and cleanly: its own end work
// runs (open transactions rolled back, databases detached, names let go) and the process exits with 128 + the
// signal; no window closes and no dialog waits for a person. The signals are blocked in every thread and read
// from a signal descriptor in the event loop, whichever (modal) loop runs: none interrupts a thread inside the
// database engine, and the handlers the engine sets on its first attach (which shut the engine down under the
// running program and leave the process running) never run.

#include <functional>

namespace os {

// Blocks the three signals in the calling thread, and so in every thread it starts afterwards. A program calls
// it first thing in main, before any other thread exists.
void blockEndSignals();

// Reads the signals in the event loop of the application object, which must exist; on one, `endWork` runs and
// the process exits. A second call only replaces `endWork`.
void endOnSignals(std::function<void()> endWork);

// After a database connect: keeps the signals blocked in the calling thread whatever the engine did. Does
// nothing before endOnSignals.
void keepEndSignalsBlocked();

} // namespace os
