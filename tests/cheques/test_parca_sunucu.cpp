// Two computers collecting parts of one note through the test server: the parts are added up on the stored sum read
// under the note's lock, so a second part that would take the total past the amount is refused, also when the first
// is still being written on the other computer; parts that fit are both taken.

#include "cashbank/kasa.h"
#include "cheques/uSenetIslem.h"
#include "platform/db/query.h"
#include "platform/ui/amountedit.h"
#include "tests/cheques/iki_istasyon.h"
#include "tests/cheques/test_parca_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <thread>

using cheques::Belge;
using cheques::Parca;
using cheques::TfrmSenetIslem;
using cheques::Tip;
using core::SaveOutcome;

namespace {

class ParcaSunucuTest : public test::IkiIstasyonTest<test::ParcaTest>
{
protected:
    void sunucudaKur() override
    {
        cashbank::hesapKartiYazildi();
        cashbank::kasaVarsayilanYenile();
    }
    TfrmSenetIslem *ac(core::TfrmDmDac *istasyon, qint64 id)
    {
        TfrmSenetIslem *f = nullptr;
        istasyonda(istasyon, [&] { f = cheques::parcaliFormHazirla(nullptr, id, Parca::Tahsilat); });
        f->show();
        return f;
    }
    void kaydet(core::TfrmDmDac *istasyon, TfrmSenetIslem *f, double tutar)
    {
        f->txtTahOdmTut->setValue(tutar);
        messages->clear();
        istasyonda(istasyon, [f] { f->barKaydet->trigger(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qint64 parcaSayisi(qint64 id) { return bagli("TBLKASAHAR", id, QStringLiteral("Senet Giris Par")); }
};

// Both computers show 600 collected of 1000. This one takes 300; the other's 300 would make 1200 and is refused
// with the total's message, its dialog open. Two parts of 100 from both fit and are both taken.
TEST_F(ParcaSunucuTest, TheSecondPartPastTheAmountFromAnotherComputerIsRefused)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000);
    ASSERT_EQ(parca(Parca::Tahsilat, id, 600), SaveOutcome::Done);
    QPointer<TfrmSenetIslem> burada = ac(bu, id);
    QPointer<TfrmSenetIslem> orada = ac(oteki.get(), id);
    EXPECT_EQ(orada->txtTahOdmEdilenTut->rawValue(), 600 * ui::AmountEdit::Scale);

    kaydet(bu, burada, 300);
    EXPECT_FALSE(burada);
    kaydet(oteki.get(), orada, 300);
    ASSERT_TRUE(orada) << "refused, the dialog stays open";
    EXPECT_EQ(messages->texts().value(0), "Senet İçin Tahsilat Toplamı, Senet Tutarından Fazla Olamaz.");
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 900);
    EXPECT_EQ(parcaSayisi(id), 2);
    EXPECT_DOUBLE_EQ(cariToplam(musteri, "ALACAK"), 900);

    kaydet(oteki.get(), orada, 50);
    EXPECT_FALSE(orada) << "a part that fits the stored sum is taken although the dialog showed 600";
    burada = ac(bu, id);
    kaydet(bu, burada, 50);
    EXPECT_FALSE(burada);
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 1000);
    EXPECT_EQ(parcaSayisi(id), 4);
}

// The other computer's part is still in its open transaction when this one saves: this save waits for the note,
// then counts the other part and refuses its own.
TEST_F(ParcaSunucuTest, APartSavedWhileAnotherIsBeingWrittenCountsIt)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000);
    QPointer<TfrmSenetIslem> burada = ac(bu, id);

    oteki->FDTransSORGU.start();
    {
        db::Query kilit(oteki->FDTransSORGU, "select ID from TBLSENETKAYIT where ID=:I with lock");
        kilit.setParam("I", id);
        kilit.open();
        ASSERT_TRUE(kilit.next());
        kilit.close();
    }
    istasyonda(oteki.get(), [&] {
        core::SaveWriter w(*oteki, true);
        cheques::ParcaIstegi i;
        i.parca = Parca::Tahsilat;
        i.senetId = id;
        i.kasaId = merkez();
        i.tarih = QDate::currentDate();
        i.tutar = decimal::Decimal::fromInteger(700);
        cheques::parcaYaz(w, i);
    });
    std::thread biter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        oteki->FDTransSORGU.commit();
    });
    kaydet(bu, burada, 400);
    biter.join();
    EXPECT_TRUE(burada);
    EXPECT_EQ(messages->texts().value(0), "Senet İçin Tahsilat Toplamı, Senet Tutarından Fazla Olamaz.")
        << kaydedilmemeSebebi().toStdString();
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 700);
    EXPECT_EQ(parcaSayisi(id), 1);
}

} // namespace
