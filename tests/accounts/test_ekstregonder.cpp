// The statement's WhatsApp commands against a stand-in of WhatsApp Web on loopback: the chat id of the
// account's mobile number, the order of a send (one at a time, the busy flag tested before the PDF and held
// until the send ends), the refusals, "Bağlan", "WhatsApp Resetle" and the reports drop-down's items.

#include "accounts/ekstregonder.h"
#include "accounts/uCariHarList.h"
#include "core/belgegonder.h"
#include "core/formutils.h"
#include "platform/ui/combos.h"
#include "platform/whatsapp/inject.h"
#include "tests/accounts/accounts_fixture.h"
#include "tests/support/whatsapp/sahte_whatsapp.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

#include <memory>

using namespace accounts;
using core::whatsappBaglan;
using core::whatsappResetle;
using core::whatsappSohbetKimligi;

namespace {

// The comma expression calls tarayiciHazirla() while the namespace's objects are initialized,
// ahead of the tests below; the bool exists only to carry that call.
const bool tarayici = (wa::tarayiciHazirla(), true);

// Gives each test its own loopback page and an Inject pointed at it, and swaps the global PDF
// writer for one that records its calls. A send can then be followed from ekstreGonder through the
// PDF to what the page received. Sends end asynchronously, so the tests pair first, start the
// send, wait with bitene or on the busy flag, and only then look at the results.
class EkstreGonderTest : public test::AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        ekstreKomutlariniKaydet();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // page that is not listening.
        ASSERT_TRUE(sahte.dinliyor());
        inject = std::make_unique<wa::Inject>();
        inject->setAdres(sahte.adres());
        inject->setProfilKlasoru(core::session().ProgramKlasoru + "TV_WhatsApp");
        inject->setBeklemeSuresi(8000);
        // Kept for two uses: TearDown puts it back, and the test of the statement's own PDF
        // switches to it to print for real.
        eskiYazici = ekstrePdfYazici;
        // The statement prints stand in here as a file written into the PDF folder, counted.
        ekstrePdfYazici = [this](TfrmCariHarList &e, EkstreBaski tur, QString *) {
            (void)e;
            yazilanlar.append(tur);
            QDir().mkpath(core::session().PdfKlasoru);
            // The folder and the name are joined without a separator, so the session's PdfKlasoru
            // has to end in one.
            const QString yol = core::session().PdfKlasoru + "Cari Ekstre " + e.barKayitSec->text() + ".pdf";
            QFile f(yol);
            f.open(QIODevice::WriteOnly);
            // The call was recorded above, so the first PDF holds "%PDF-1.4 1": nine characters
            // and one digit, the 10 bytes the first send test expects. The file is closed when f
            // is destroyed on return, before the caller uses the path.
            f.write("%PDF-1.4 " + QByteArray::number(yazilanlar.size()));
            return yol;
        };
    }
    void TearDown() override
    {
        // The replacement captured this, so it must not stay in the global once the fixture is
        // gone.
        ekstrePdfYazici = eskiYazici;
        inject.reset();
        // The browser writes a closed profile's last files a moment later, into the program folder.
        test::olanaKadar([] { return false; }, 300);
        // The flag lives in the shared session; left set by a test that stopped in mid-send, it
        // would make the next test's send look like a second click.
        core::session().WhatsAppMesgul = false;
        AccountsTest::TearDown();
    }
    // Makes an account card with the given mobile number and returns its id. A null QVariant is
    // stored as SQL NULL, other values as their text, so a test can tell a missing number from one
    // such as "  -  ".
    qint64 cepli(const QString &unvan, const QVariant &cep)
    {
        const qint64 id = kart(unvan);
        exec("update TBLCARIKAYIT set CEPTEL1=:C where ID=:ID",
             {{"C", cep.isNull() ? db::Value() : db::Value(cep.toString())}, {"ID", id}});
        return id;
    }
    // Opens the pairing first, lets the page accept it, then polls Auth(false) until the component
    // has noticed; a send started earlier would be refused as not paired.
    void eslestir()
    {
        inject->FormQrCodeStart();
        sahte.eslestir();
        ASSERT_TRUE(test::olanaKadar([&] { return inject->Auth(false); }));
    }
    // Waits until the component is idle and the page holds at least beklenen documents. Idle alone
    // would also be true after a failed send. The number is the total since the test began, so a
    // second send waits for 2.
    bool bitene(int beklenen)
    {
        return test::olanaKadar([&] { return !inject->gonderiyor() && sahte.gonderilenler.size() >= beklenen; }, 15000);
    }

    test::SahteWhatsApp sahte;
    std::unique_ptr<wa::Inject> inject;
    EkstrePdfYazici eskiYazici;
    QList<EkstreBaski> yazilanlar;
};

TEST(WhatsAppSohbetKimligi, TheMobileNumberInWhatsAppsFormOrNothing)
{
    // Three spellings of one number, with a leading 0, +90 and 0090, must give the same id; empty
    // text, text without digits and a lone 0 give an empty one.
    const struct { const char *cep, *kimlik; } durumlar[] = {
        {"0 532 123 45 67", "905321234567@c.us"}, {"+90 (532) 123-45-67", "905321234567@c.us"},
        {"00905321234567", "905321234567@c.us"},  {"", ""}, {"yok", ""}, {"0", ""},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(whatsappSohbetKimligi(QString::fromUtf8(d.cep)), QString::fromUtf8(d.kimlik)) << d.cep;
}

TEST_F(EkstreGonderTest, ASendGoesToTheAccountsMobileAndASecondClickMeanwhileDoesNothing)
{
    TfrmCariHarList *l = cariHarListAc(cepli("GÖNDER ŞİRKET", "0 532 123 45 67"));
    eslestir();

    // True means the send has started, not that it has arrived, which is why the flag can still be
    // seen set on the next line.
    ASSERT_TRUE(ekstreGonder(*l, EkstreBaski::Ekstre, *inject));
    EXPECT_TRUE(core::session().WhatsAppMesgul) << "set until the component reports the end";
    // The second click while the first runs: no PDF is written, nothing is sent, no message.
    EXPECT_FALSE(ekstreGonder(*l, EkstreBaski::Ekstre, *inject));
    EXPECT_EQ(yazilanlar.size(), 1);

    ASSERT_TRUE(bitene(1));
    EXPECT_FALSE(core::session().WhatsAppMesgul);
    ASSERT_EQ(sahte.gonderilenler.size(), 1);
    // The content ends in 1, so the chat got the PDF of the first click.
    EXPECT_EQ(sahte.gonderilenler.at(0), (test::SahteWhatsApp::Gonderilen{"905321234567", "Cari Ekstre GÖNDER ŞİRKET.pdf",
                                                                         "Kesilen Fiş", "%PDF-1.4 1", 10}));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();

    // Once it has ended the next send goes.
    ASSERT_TRUE(ekstreGonder(*l, EkstreBaski::Ayrintili, *inject));
    ASSERT_TRUE(bitene(2));
    // Exactly two entries: the refused click left none between them.
    EXPECT_EQ(yazilanlar, (QList<EkstreBaski>{EkstreBaski::Ekstre, EkstreBaski::Ayrintili}));
}

TEST_F(EkstreGonderTest, TheStatementsOwnPdfIsWhatTheChatGets)
{
    ekstrePdfYazici = eskiYazici;
    // The title carries slashes and a parent step, so the file name must be built without them for
    // the PDF to stay inside the PDF folder.
    const qint64 c = cepli("PDF/../ŞİRKET", "0532 123 45 67");
    hareket(c, "BD", 150, 0);
    TfrmCariHarList *l = cariHarListAc(c);
    eslestir();
    ASSERT_TRUE(ekstreGonder(*l, EkstreBaski::Ayrintili, *inject)) << messages->lastText().toStdString();
    ASSERT_TRUE(bitene(1));
    const auto &g = sahte.gonderilenler.at(0);
    EXPECT_EQ(g.sohbet, "905321234567");
    EXPECT_TRUE(g.dosya.startsWith("Ayrıntılı Ekstre ")) << g.dosya.toStdString();
    EXPECT_FALSE(g.dosya.contains('/'));
    EXPECT_TRUE(g.icerik.startsWith("%PDF"));
    const QFileInfo pdf(core::session().PdfKlasoru + g.dosya);
    ASSERT_TRUE(pdf.isFile()) << "the PDF stays in the folder";
    EXPECT_EQ(pdf.size(), g.boyut);
    EXPECT_EQ(l->EditAfterScroll->text(), "");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();
}

TEST_F(EkstreGonderTest, AFailedSendClearsTheFlagWhenItEndsAndSaysWhy)
{
    // Twelve digits the page has no chat for.
    TfrmCariHarList *l = cariHarListAc(cepli("SOHBETSİZ", "999 123 456 789"));
    eslestir();
    ASSERT_TRUE(ekstreGonder(*l, EkstreBaski::Ayrintili2, *inject));
    EXPECT_TRUE(core::session().WhatsAppMesgul);
    // Waits on the flag, not with bitene(1), which would run to its time limit because nothing
    // reaches the page.
    ASSERT_TRUE(test::olanaKadar([&] { return !core::session().WhatsAppMesgul; }));
    EXPECT_TRUE(sahte.gonderilenler.isEmpty());
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->lastText().contains("999123456789")) << messages->lastText().toStdString();
}

TEST_F(EkstreGonderTest, RefusalsLeaveTheFlagClearAndSendNothing)
{
    // The cards are there before the statement's account box is filled.
    const qint64 bos = cepli("NUMARASIZ", QVariant()), tire = cepli("NUMARASIZ -", "  -  "),
                 essiz = cepli("EŞSİZ", "05321234567");
    // No mobile number: refused before anything is written.
    for (const qint64 c : {bos, tire}) {
        messages->clear();
        TfrmCariHarList *l = cariHarListAc(c);
        // Makes sure the refusal below comes from the missing number and not from an empty account
        // box, which is refused without a message.
        ASSERT_EQ(l->seciliCariId(), c);
        EXPECT_FALSE(ekstreGonder(*l, EkstreBaski::Ekstre, *inject));
        EXPECT_EQ(messages->lastText(), "Carinin cep telefonu numarası kayıtlı değil.");
        EXPECT_TRUE(yazilanlar.isEmpty());
        EXPECT_FALSE(inject->tarayiciAcik());
    }

    // No account chosen: nothing at all.
    messages->clear();
    TfrmCariHarList *l = cariHarListAc();
    l->barKayitSec->setValue(QVariant());
    ASSERT_EQ(l->seciliCariId(), 0);
    EXPECT_FALSE(ekstreGonder(*l, EkstreBaski::Ekstre, *inject));
    EXPECT_EQ(messages->count(), 0);

    // Not paired: the component says so; the PDF stays in the folder.
    l = cariHarListAc(essiz);
    // The PDF is written before the pairing is found missing, so this refusal leaves one recorded
    // print where the earlier ones left none.
    EXPECT_FALSE(ekstreGonder(*l, EkstreBaski::Ekstre, *inject));
    EXPECT_FALSE(core::session().WhatsAppMesgul);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->lastText().contains("Bağlan"));
    EXPECT_EQ(yazilanlar.size(), 1);
    EXPECT_TRUE(sahte.gonderilenler.isEmpty());
}

TEST_F(EkstreGonderTest, WithoutTheBrowserASendSaysWhyAndTheProgramGoesOn)
{
    // Qt WebEngine looks here for its helper process, and a path that does not exist keeps the
    // browser from starting. The old value is restored at the end because the environment is
    // shared by the tests that follow in this process.
    const QByteArray eski = qgetenv("QTWEBENGINEPROCESS_PATH");
    qputenv("QTWEBENGINEPROCESS_PATH", "/yok/QtWebEngineProcess");
    TfrmCariHarList *l = cariHarListAc(cepli("TARAYICISIZ", "0532 123 45 67"));
    EXPECT_FALSE(ekstreGonder(*l, EkstreBaski::Ekstre, *inject));
    EXPECT_FALSE(core::session().WhatsAppMesgul);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->lastText().contains("tarayıcı bileşeni")) << messages->lastText().toStdString();
    // The statement itself still works.
    l->barYenileClick();
    EXPECT_EQ(l->seciliCariId() != 0, true);
    if (eski.isEmpty())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", eski);
}

TEST_F(EkstreGonderTest, ConnectShowsThePairingAndResetLogsOutThenClosesTheBrowser)
{
    whatsappBaglan(*inject);
    // The outcome depends on the machine: without internet the command must refuse with its
    // message and leave the browser closed, and the rest of the test has nothing to work on.
    if (!core::InternetVarMi()) {
        EXPECT_EQ(messages->lastText(), "İnternet Açık Olmaldır.");
        EXPECT_EQ(messages->lastTitle(), "Durum");
        EXPECT_FALSE(inject->tarayiciAcik());
        return;
    }
    EXPECT_TRUE(inject->FormQrCodeShowing());
    sahte.eslestir();
    ASSERT_TRUE(test::olanaKadar([&] { return inject->Auth(false); }));

    whatsappResetle(*inject, 300);
    // The log-out comes before the closing, so the closed browser is polled for, and the pairing
    // is checked only after it.
    ASSERT_TRUE(test::olanaKadar([&] { return !inject->tarayiciAcik(); }, 5000));
    EXPECT_FALSE(inject->Auth(false)) << "the stored pairing went with the log-out";
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(EkstreGonderTest, ConnectSitsOnTheToolbarAndTheSendsInTheReportsMenu)
{
    TfrmCariHarList *l = cariHarListAc();
    auto *bar = l->findChild<QToolBar *>("barMngCariEkstre");
    ASSERT_NE(bar, nullptr);
    auto *baglan = l->findChild<QAction *>("barWhastappBaglan");
    ASSERT_NE(baglan, nullptr);
    EXPECT_EQ(baglan->text(), "Bağlan");
    EXPECT_TRUE(bar->actions().contains(baglan));
    // Actions are looked up by object name; one that is missing gives a null pointer, which the
    // menu does not contain, so it fails here under its name.
    for (const char *ad : {"barWaCariEkstre", "barWaAyrCariEkstre", "barWaAyrCariEkstre2", "barWhastappResetle"})
        EXPECT_TRUE(l->PopupRapor->actions().contains(l->findChild<QAction *>(ad))) << ad;
    EXPECT_EQ(l->findChild<QAction *>("barWaAyrCariEkstre2")->text(), "Ayrıntılı Ekstre2 Gönder");
    // Without an account chosen (and without a main window) the commands do nothing.
    l->barKayitSec->setValue(QVariant());
    for (const char *ad : {"barWhastappBaglan", "barWaCariEkstre", "barWhastappResetle"})
        l->findChild<QAction *>(ad)->trigger();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_FALSE(core::session().WhatsAppMesgul);
}

} // namespace
