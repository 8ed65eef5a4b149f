/*
 * Tests the short notes and the warning that follow a save, a delete or an export. With a message
 * recorder in place the show functions hand over text and kind and build no form; without one they
 * open real modal forms that hold the test until they close. The tests therefore start a timer
 * before the call, read the open form from inside its event loop through the global pointer, and
 * compare the values afterwards. Those globals must be null again once a form has closed.
 */
#include "core/saveprotocol.h"
#include "core/uMesajlar.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace core;

namespace {

// A modal form that does not close itself within the time is closed here, so a fault fails the test
// instead of hanging it.
struct Watchdog
{
    // Stays false when no modal widget is open at the deadline, so a form that closed in time
    // leaves no trace here.
    bool fired = false;
    explicit Watchdog(int ms)
    {
        QTimer::singleShot(ms, qApp, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                fired = true;
                w->close();
            }
        });
    }
};

// Reads the colour from the palette's Window role, the one a label fills its background with.
QColor background(QLabel *l)
{
    return l->palette().color(QPalette::Window);
}

TEST(MessageForms, ResponderReceivesEachFormsTextAndKind)
{
    struct Case
    {
        std::function<int()> show;
        ui::MessageKind kind;
        QString text;
        QString title;
    };
    const Case cases[] = {
        {[] { return MsjKaydedildiGoster(); }, ui::MessageKind::SelfClosingNote,
         QStringLiteral("KAYIT işlemi Tamamlandı."), QString()},
        {[] { return MsjSilindiGoster(); }, ui::MessageKind::SelfClosingNote,
         QStringLiteral("SİLME İşlemi Tamalandı."), QString()},
        {[] { return ExcelGonderGoster(); }, ui::MessageKind::SelfClosingNote,
         QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."), QString()},
        {[] { return MsjKaydedilmediGoster(); }, ui::MessageKind::WaitingWarning, QStringLiteral("KAYDEDİLMEDİ"),
         QStringLiteral("!!! DİKKAT !!!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // While the recorder lives it answers in place of the form, which is why the four globals
        // checked below stay null.
        ui::MessageRecorder rec;
        c.show();
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.messages().first().kind, c.kind);
        EXPECT_EQ(rec.lastText(), c.text);
        EXPECT_EQ(rec.lastTitle(), c.title);
        EXPECT_EQ(frmMsjKaydedildi, nullptr);
        EXPECT_EQ(frmMsjSilindi, nullptr);
        EXPECT_EQ(frmExcelGonder, nullptr);
        EXPECT_EQ(frmMsjKaydedilmedi, nullptr);
    }
}

TEST(MessageForms, NotesCloseThemselvesAtTheirSizesAndColours)
{
    // Filled while the note is open and compared after it has gone, because the note is freed on
    // closing and can no longer be asked.
    struct Seen
    {
        QSize size;
        QColor colour;
        int interval = 0;
        bool global = false;
        QImage picture; // null for none
    };
    struct Case
    {
        std::function<int()> show;
        std::function<ui::SelfClosingNote *()> global;
        QSize size;
        QColor colour;
        int interval;
        bool picture;
    };
    // The saved note twice: its icon is there each time, the deleted note's its own.
    std::vector<QImage> pictures;
    // The same saved note appears at two sizes, 300 by 70 and 250 by 70, depending on the function
    // called. The export note is the one that stays for 1000 ms and has no picture.
    const Case cases[] = {
        {[] { return Kaydedildi(); }, [] { return frmMsjKaydedildi; }, QSize(300, 70), QColor(128, 255, 128), 100,
         true},
        {[] { return MsjKaydedildiGoster(); }, [] { return frmMsjKaydedildi; }, QSize(250, 70), QColor(128, 255, 128),
         100, true},
        {[] { return Silindi(); }, [] { return frmMsjSilindi; }, QSize(300, 70), QColor(255, 125, 125), 100, true},
        {[] { return ExcelGonderGoster(); }, [] { return frmExcelGonder; }, QSize(320, 60), QColor(128, 255, 128),
         1000, false},
    };
    for (const Case &c : cases) {
        Seen seen;
        // A zero timer cannot fire before an event loop runs, and the loop that runs it is the
        // note's own, so the note is open when it is measured. The timer must be set before the
        // call that blocks.
        QTimer::singleShot(0, qApp, [&] {
            if (ui::SelfClosingNote *n = c.global()) {
                seen.global = true;
                seen.size = n->size();
                seen.colour = background(n->label());
                seen.interval = n->timer()->interval();
                seen.picture = n->picture()->pixmap().toImage();
            }
        });
        Watchdog dog(5000);
        QElapsedTimer t;
        t.start();
        c.show();
        EXPECT_FALSE(dog.fired) << "the note did not close itself";
        EXPECT_TRUE(seen.global);
        EXPECT_EQ(seen.size, c.size);
        EXPECT_EQ(seen.colour, c.colour);
        EXPECT_EQ(seen.interval, c.interval);
        EXPECT_EQ(!seen.picture.isNull(), c.picture);
        pictures.push_back(seen.picture);
        EXPECT_EQ(c.global(), nullptr); // freed on close, global cleared
        // Lets events left over from this note run before the next one opens.
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(pictures.size(), 4u);
    // Pictures 0 and 1 both belong to the saved note and must match, while number 2 belongs to the
    // deleted note and must differ.
    EXPECT_TRUE(pictures[0] == pictures[1]);
    EXPECT_FALSE(pictures[0] == pictures[2]);
}

TEST(MessageForms, NotSavedWaitsForTamamWhileItBlinks)
{
    bool openLater = false;
    bool blinked = false;
    QSize size;
    // By 800 ms a note that closes itself after 100 ms would be gone, so finding the form still
    // open shows that it waits. If the form is missing, nothing is recorded and the checks after
    // the call fail.
    QTimer::singleShot(800, qApp, [&] {
        TfrmMsjKaydedilmedi *f = frmMsjKaydedilmedi;
        if (!f)
            return;
        openLater = f->isVisible();
        // Either sign is accepted, exchanged labels or an upper label that is not red at that
        // moment, because the sample may fall in different phases of the blinking.
        blinked = f->isSwapped() || background(f->upperLabel()) != QColor(Qt::red);
        size = f->size();
        EXPECT_EQ(f->upperLabel()->text(), QStringLiteral("!!! DİKKAT !!!"));
        EXPECT_EQ(f->lowerLabel()->text(), QStringLiteral("KAYDEDİLMEDİ"));
        EXPECT_EQ(background(f->lowerLabel()), QColor(194, 241, 188));
        f->okButton()->click();
    });
    Watchdog dog(5000);
    Kaydedilmedi();
    EXPECT_FALSE(dog.fired) << "Tamam did not close the warning";
    EXPECT_TRUE(openLater);
    EXPECT_TRUE(blinked);
    EXPECT_EQ(size, QSize(500, 160));
    EXPECT_EQ(frmMsjKaydedilmedi, nullptr);
}

} // namespace

TEST(MessageForms, NotSavedShowsItsReasonUnderTheCaption)
{
    const QString sebep = KayitDegistiMesaji;
    QString caption, shown;
    bool visible = false;
    // The reason has to be read while the form is open, since visibility is lost on closing. The
    // click at the end is what lets the blocking call below return.
    QTimer::singleShot(300, qApp, [&] {
        TfrmMsjKaydedilmedi *f = frmMsjKaydedilmedi;
        if (!f)
            return;
        caption = f->lowerLabel()->text();
        shown = f->detailLabel()->text();
        visible = f->detailLabel()->isVisible();
        f->okButton()->click();
    });
    Watchdog dog(5000);
    MsjKaydedilmediGoster(nullptr, 160, 500, sebep);
    EXPECT_FALSE(dog.fired);
    EXPECT_EQ(caption, QStringLiteral("KAYDEDİLMEDİ"));
    EXPECT_EQ(shown, sebep);
    EXPECT_TRUE(visible);
}
