#pragma once
// A fresh template copy seeded as the first login seeds it, the data module connected to it, the main window
// with the tool screens' commands, the session of the logged-in "Admin", and the message recorder.

#include "core/uAnaForm.h"
#include "tests/support/app/app_fixture.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;


namespace tools {

class ToolsTest : public test::AppTest
{
public:
    void SetUp() override;
    void TearDown() override;

    QString prog() const; // ends with "/"
    // loginAs logs in another user: the session's name, type, id and rights.
    using test::AppTest::count;
    using test::AppTest::exec;
    using test::AppTest::loginAs;
    using test::AppTest::scalar;
    qint32 adminId();

    using test::AppTest::dm;
    using test::AppTest::messages;
    using test::AppTest::tdb;
    std::unique_ptr<core::TfrmAnaForm> anaForm;
};

// Types text into a widget key by key, Turkish letters included.
void typeText(QWidget *w, const QString &text);
// Runs `act` on the first modal widget of that class once it is up (polling for up to a minute).
void whenModal(const char *className, std::function<void(QWidget *)> act);
using test::pdfText;
// How many pictures a PDF file holds (pdfimages -list).
int pdfImageCount(const QString &path);

} // namespace tools
