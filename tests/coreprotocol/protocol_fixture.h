#pragma once

#include "core/saveprotocol.h"
#include "tests/support/app/app_fixture.h"

namespace test {

// The common fixture with the program folder as the desktop too and the period 2026.
class DataModuleTest : public AppTest
{
protected:
    void SetUp() override;
};

} // namespace test
