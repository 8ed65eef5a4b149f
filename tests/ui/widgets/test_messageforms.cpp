/*
 * Tests two modal forms: a note that closes itself after a set time and a warning that stays until
 * its button is pressed. The first two tests run the real forms, where exec() blocks and timers
 * started beforehand look at the form or press its keys from inside its event loop. HangGuard ends
 * such a run if the form stays open. The last test puts a MessageRecorder in place and checks that
 * both forms are recorded and return at once.
 */
#include "platform/ui/message.h"
#include "platform/ui/messageforms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// A guard for tests that run a real modal form: if the form does not close by itself, close every modal
// window after a while and report it, so that a fault fails the test instead of hanging it.
struct HangGuard {
    // Lets the test tell a form that closed by itself from one the guard had to close.
    bool fired = false;
    QTimer timer;
    explicit HangGuard(int ms)
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            fired = true;
            // Closing one modal window can bring another below it to the front, so this goes on
            // until none is left.
            while (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        timer.start(ms);
    }
};
} // namespace

TEST(MessageForms, SelfClosingNotesCloseThemselvesOneAfterAnother)
{
    ASSERT_FALSE(ui::hasMessageResponder());
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    // A save followed at once by another: two notes, each closing by itself.
    for (int i = 0; i < 2; ++i) {
        // A new guard per round gives each note its own 5 seconds; its timer ends with it.
        HangGuard guard(5000);
        // The note deletes itself on closing, so a QPointer is used: it turns null then, where a
        // plain pointer would dangle.
        QPointer<ui::SelfClosingNote> note =
            new ui::SelfClosingNote(QStringLiteral("KAYIT işlemi Tamamlandı."), QColor(128, 255, 128), 100, &owner);
        note->resize(250, 70);
        bool timerClosed = false;
        QObject::connect(note, &ui::SelfClosingNote::closedByTimer, [&] { timerClosed = true; });
        bool sawItShown = false;
        // The look at 20 ms falls well before the note's 100 ms run out. The pointer is tested
        // first in case the note is already gone.
        QTimer::singleShot(20, [&] { sawItShown = note && note->isVisible(); });
        const int result = note->exec();
        EXPECT_FALSE(guard.fired) << "the note did not close by itself";
        EXPECT_TRUE(timerClosed);
        EXPECT_TRUE(sawItShown);
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_TRUE(note.isNull()) << "the note frees itself when it closes";
    }
}

TEST(MessageForms, WaitingWarningBlinksAndOnlyTamamClosesIt)
{
    ASSERT_FALSE(ui::hasMessageResponder());
    HangGuard guard(5000);
    QPointer<ui::WaitingWarning> warning =
        new ui::WaitingWarning(QStringLiteral("!!! DİKKAT !!!"), QStringLiteral("KAYDEDİLMEDİ"));
    QList<bool> swaps;
    bool openAfterEsc = false;
    // Watch it blink for a while, try Esc, then press "Tamam".
    QTimer probe;
    probe.setInterval(260);
    // Five ticks of 260 ms take about 1.3 seconds, which leaves the 5 second guard ample room.
    int ticks = 0;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!warning)
            return;
        swaps << warning->isSwapped();
        if (++ticks == 5) {
            QTest::keyClick(warning, Qt::Key_Escape);
            // This must be read before the click below, since the warning is gone after that and
            // could no longer show whether Esc had closed it.
            openAfterEsc = warning && warning->isVisible();
            QTest::mouseClick(warning->okButton(), Qt::LeftButton);
            probe.stop();
        }
    });
    probe.start();
    const int result = warning->exec();
    EXPECT_FALSE(guard.fired) << "Tamam did not close the warning";
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(openAfterEsc) << "Esc must not close the not-saved warning";
    // Both states must turn up among the five samples; a label that stood still would give one
    // value throughout.
    EXPECT_TRUE(swaps.contains(true) && swaps.contains(false)) << "the upper label never blinked";
    EXPECT_TRUE(warning.isNull());
}

TEST(MessageForms, ResponderTakesBothFormsWithoutShowingThem)
{
    // While this recorder lives, exec() hands the form's content to it and returns Accepted
    // without showing a window.
    ui::MessageRecorder rec;
    QElapsedTimer clock;
    clock.start();
    // The note asks for 1000 ms. Finishing both forms within 900 ms therefore proves that its
    // timer was not waited for.
    QPointer<ui::SelfClosingNote> note =
        new ui::SelfClosingNote(QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."), QColor(128, 255, 128), 1000);
    EXPECT_EQ(note->exec(), QDialog::Accepted);
    EXPECT_TRUE(note.isNull());
    QPointer<ui::WaitingWarning> warning =
        new ui::WaitingWarning(QStringLiteral("!!! DİKKAT !!!"), QStringLiteral("KAYDEDİLMEDİ"));
    EXPECT_EQ(warning->exec(), QDialog::Accepted);
    // The forms must free themselves on this path too, or each recorded message would leak one.
    EXPECT_TRUE(warning.isNull());
    EXPECT_LT(clock.elapsed(), 900) << "nothing waited for its timer";

    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.messages()[0].kind, ui::MessageKind::SelfClosingNote);
    EXPECT_EQ(rec.messages()[0].text, QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."));
    // For the warning, the second constructor argument is recorded as the text and the first as
    // the title.
    EXPECT_EQ(rec.messages()[1].kind, ui::MessageKind::WaitingWarning);
    EXPECT_EQ(rec.messages()[1].text, QStringLiteral("KAYDEDİLMEDİ"));
    EXPECT_EQ(rec.messages()[1].title, QStringLiteral("!!! DİKKAT !!!"));
}
