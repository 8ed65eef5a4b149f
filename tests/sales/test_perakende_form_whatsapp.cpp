// "Gönder" of the retail screen against a stand-in of WhatsApp Web on loopback: the saved slip's copy goes to the
// number typed on the account page; an unsaved slip and a short number send nothing and write no PDF.

#include "core/session.h"
#include "platform/ui/textedits.h"
#include "platform/whatsapp/inject.h"
#include "sales/perakendebaski.h"
#include "sales/uPerakende.h"
#include "tests/sales/perakende_form_fixture.h"
#include "tests/support/whatsapp/sahte_whatsapp.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace sales;

namespace {

// Drives the retail slip form's send button against a local fake chat page and checks what arrives
// there. The fixture points a fresh sender at the fake's address, and the single test walks one
// form through two refusals, then a pairing and a real send. The initializer below uses the comma
// operator to run the browser preparation during static initialisation, before main.
const bool tarayici = (wa::tarayiciHazirla(), true);

class PerakendeGonderTest : public test::PerakendeFormTest
{
protected:
    void SetUp() override
    {
        // The base set-up must come first, because the profile folder below is built from the
        // session's program folder.
        PerakendeFormTest::SetUp();
        ASSERT_TRUE(sahte.dinliyor());
        inject = std::make_unique<wa::Inject>();
        inject->setAdres(sahte.adres());
        inject->setProfilKlasoru(core::session().ProgramKlasoru + "TV_WhatsApp");
        inject->setBeklemeSuresi(8000);
    }
    void TearDown() override
    {
        // The sender goes while the fake page it talks to still exists.
        inject.reset();
        // The condition is never true, so this waits out its full limit.
        test::olanaKadar([] { return false; }, 300);
        // The session outlives the test, so a busy flag left set would carry into the next one.
        core::session().WhatsAppMesgul = false;
        PerakendeFormTest::TearDown();
    }
    QStringList pdfler() const
    {
        return QDir(core::session().PdfKlasoru).entryList({"Perakende Fiş *.pdf"}, QDir::Files);
    }
    test::SahteWhatsApp sahte;
    std::unique_ptr<wa::Inject> inject;
};

TEST_F(PerakendeGonderTest, TheSavedSlipGoesToTheTypedNumberAndAnUnsavedOneOrAShortNumberSendNothing)
{
    exec("UPDATE TBLCARIKAYIT SET CEPTEL1='0532123456' WHERE ID=:I", {{"I", alici}});
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    f->pcOdemeSecenek->setCurrentIndex(2);
    secilecekCari(alici);
    f->btnCariSec->click();
    EXPECT_EQ(f->txtTelefonNo->text(), "0532123456");
    // Unsaved: refused before any file.
    f->txtTelefonNo->setText("05321234567");
    EXPECT_FALSE(f->btnGonderClick(*inject));
    EXPECT_EQ(messages->lastText(), KaydedilmemisFisMesaji);
    EXPECT_TRUE(pdfler().isEmpty());
    ASSERT_TRUE(f->barKaydetClick());
    // The account's number is one digit short.
    f->txtTelefonNo->setText("0532123456");
    messages->clear();
    EXPECT_FALSE(f->btnGonderClick(*inject));
    EXPECT_EQ(messages->lastText(), EksikTelefonMesaji);
    EXPECT_TRUE(pdfler().isEmpty());
    EXPECT_FALSE(inject->tarayiciAcik());

    f->txtTelefonNo->setText("05321234567");
    inject->FormQrCodeStart();
    sahte.eslestir();
    ASSERT_TRUE(test::olanaKadar([&] { return inject->Auth(false); }));
    messages->clear();
    ASSERT_TRUE(f->btnGonderClick(*inject)) << messages->lastText().toStdString();
    // A true return does not mean delivery, so wait until the sender is idle and the fake holds a
    // message; at(0) below needs one.
    ASSERT_TRUE(test::olanaKadar([&] { return !inject->gonderiyor() && !sahte.gonderilenler.isEmpty(); }, 15000));
    const auto &g = sahte.gonderilenler.at(0);
    // The leading 0 gives way to country code 90: 05321234567 becomes 905321234567.
    EXPECT_EQ(g.sohbet, "905321234567");
    EXPECT_EQ(g.dosya, "Perakende Fiş ALICI TİCARET.pdf");
    EXPECT_EQ(g.aciklama, "Kesilen Fatura");
    EXPECT_TRUE(g.icerik.startsWith("%PDF"));
}

} // namespace
