/*
 * Maps names to child steps in a function-local static, so a registration from another file's
 * static initialiser finds the table already built, whatever the initialisation order.
 */
#include "tests/support/child_step.h"

#include <QHash>

namespace test {

namespace {

QHash<QString, ChildStep> &steps()
{
    static QHash<QString, ChildStep> all;
    return all;
}

} // namespace

bool registerChildStep(const char *name, ChildStep step)
{
    steps().insert(QString::fromUtf8(name), std::move(step));
    return true;
}

ChildStep childStepToRun()
{
    const QString name = qEnvironmentVariable("VELMORA_TEST_CHILD");
    return name.isEmpty() ? ChildStep() : steps().value(name);
}

} // namespace test
