#pragma once
// Two stations on one server database for the service engines: the template copy moved to the test server, the
// "Admin" session around this year, `a` the program's data module and `b` the other station's, the message
// recorder and `form` as the parent of what the saves ask. A suite's SetUp calls this one first and returns when
// the test was skipped (no test server).

#include "core/uDmDac.h"
#include "tests/support/app/app_fixture.h"

#include <QWidget>

namespace test {

class HizmetIstasyonTest : public AppTest
{
protected:
    void SetUp() override;
    // Closes what is left open, deletes `form`, puts `a` back as the program's data module and frees `b`.
    void TearDown() override;

    core::TfrmDmDac *a = nullptr;
    core::TfrmDmDac *b = nullptr;
    QWidget *form = new QWidget;
};

} // namespace test
