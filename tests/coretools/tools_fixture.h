#pragma once
// A fresh template copy seeded as the first login seeds it, the data module connected to it, the main window
// with the tool screens' commands, the session of the logged-in "Admin", and the message recorder.

#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"
#include "tests/support/db_fixture.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class QWidget;


namespace tools {

class ToolsTest : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    QString prog() const; // ends with "/"
    // Runs a statement on a connection of its own and commits.
    void exec(const QString &sql, const core::Params &params = {});
    db::Value scalar(const QString &sql, const core::Params &params = {});
    qint64 count(const QString &sql, const core::Params &params = {}) { return scalar(sql, params).toInt64(); }
    // Logs in another user: the session's name, type, id and rights.
    void loginAs(const QString &name, const QString &type, int rights = 1, int id = 0);
    qint32 adminId();

    std::unique_ptr<test::TempDatabase> tdb;
    core::TfrmDmDac *dm = nullptr;
    std::unique_ptr<core::TfrmAnaForm> anaForm;
    std::unique_ptr<ui::MessageRecorder> messages;
};

// Types text into a widget key by key, Turkish letters included.
void typeText(QWidget *w, const QString &text);
// Runs `act` on the first modal widget of that class once it is up (polling for up to a minute).
void whenModal(const char *className, std::function<void(QWidget *)> act);
// The text pdftotext reads out of a PDF file (layout kept).
QString pdfText(const QString &path);
// How many pictures a PDF file holds (pdfimages -list).
int pdfImageCount(const QString &path);

} // namespace tools
