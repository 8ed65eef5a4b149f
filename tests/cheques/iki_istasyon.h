#pragma once

#include "core/uDmDac.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace test {

// Two computers on the fixture's database through the test server: `bu`, the fixture's data module, and
// `oteki`, a second one of its own (skipped where the server cannot run). `Base` is a fixture over AccountsTest.
template <class Base>
class IkiIstasyonTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped())
            return;
        QString neden;
        if (!this->sunucuya(&neden))
            GTEST_SKIP() << "server mode not available: " << neden.toStdString();
        sunucudaKur();
        bu = this->dm;
        oteki = std::make_unique<core::TfrmDmDac>();
        oteki->connect(this->tdb->serverParams());
    }
    void TearDown() override
    {
        this->closeWindows();
        core::frmDmDac = bu;
        oteki.reset();
        Base::TearDown();
    }
    // What the fixture reads again once its data module is on the server.
    virtual void sunucudaKur() {}

    core::TfrmDmDac *bu = nullptr;
    std::unique_ptr<core::TfrmDmDac> oteki;
};

} // namespace test
