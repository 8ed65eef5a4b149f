#pragma once
// A part of a test that must run in a process of its own (as another user, say): the test starts its own
// binary again with VELMORA_TEST_CHILD naming the part, and the test main then runs only that part and ends
// with its result (0 when it went through) instead of running the tests.

#include <QString>
#include <functional>

namespace test {

using ChildStep = std::function<int()>;

// Registers a part under its name; meant for a static initialiser of the test file. Returns true.
bool registerChildStep(const char *name, ChildStep step);

// The part VELMORA_TEST_CHILD names, or an empty function when it names none (or is not set).
ChildStep childStepToRun();

} // namespace test
