#pragma once

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

// A fresh template copy, the global data module connected to it on the embedded engine, a logged-in
// session with every right and the period 2026, and a message recorder answering in place of the user.
class DataModuleTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement in its own transaction and commits (rows put in or taken out "by hand").
    void exec(const QString &sql, const core::Params &params = {});
    // The first column of the first row, read in a transaction of its own.
    db::Value scalar(const QString &sql, const core::Params &params = {});
    qint64 count(const QString &sql, const core::Params &params = {}) { return scalar(sql, params).toInt64(); }

    std::unique_ptr<TempDatabase> tdb;
    core::TfrmDmDac *dm = nullptr;
    std::unique_ptr<ui::MessageRecorder> messages;
};

} // namespace test
