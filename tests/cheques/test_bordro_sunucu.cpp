// A slip open on this computer while another one moves one of its cheques, through the test server: the re-save
// that would rewrite or remove the moved cheque is refused, one that leaves it alone goes through with its marks
// and postings intact, and a move still in its transaction is waited for and then seen. A slip changed or deleted
// on the other computer is not saved over.

#include "platform/db/query.h"
#include "tests/cheques/iki_istasyon.h"
#include "tests/cheques/test_bordro_fixture.h"

#include <chrono>
#include <thread>

using cheques::Belge;
using cheques::Bordro;
using cheques::BordroTuru;
using cheques::Islem;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

class BordroSunucuTest : public test::IkiIstasyonTest<test::BordroTest>
{
protected:
    void sunucudaKur() override
    {
        cashbank::hesapKartiYazildi();
        cashbank::kasaVarsayilanYenile();
    }
    SaveOutcome otekindeIslem(Islem islem, qint64 id, qint64 hedef)
    {
        SaveOutcome o{};
        istasyonda(oteki.get(), [&] { o = test::CekTest::kaydet(istek(Belge::Cek, islem, id, hedef), false); });
        return o;
    }
};

TEST_F(BordroSunucuTest, ASlipReSavedWhileAnotherComputerMovesOneOfItsCheques)
{
    const cheques::BordroFarki &f = fark(BordroTuru::MusteriCek);
    Bordro b = bordro(f, {{"K1", "1000"}, {"K2", "2000"}});
    ASSERT_EQ(kaydet(f, b), SaveOutcome::Done);
    const qint64 k1 = b.satirlar[0].id, k2 = b.satirlar[1].id;

    // The other computer endorses the first cheque while the slip is open here.
    ASSERT_EQ(otekindeIslem(Islem::CariyeCik, k1, tedarikci), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    const QStringList cirolu = satirMetinleri(f, k1);

    Bordro tutar = b;
    tutar.satirlar[0].tutar = decimal::Decimal::parse(u"1100");
    EXPECT_EQ(kaydet(f, tutar), SaveOutcome::Failed);
    EXPECT_TRUE(kaydedilmemeSebebi().contains("işlem gördü")) << kaydedilmemeSebebi().toStdString();
    Bordro cikar = b;
    cikar.satirlar.removeFirst();
    EXPECT_EQ(kaydet(f, cikar), SaveOutcome::Failed);
    EXPECT_EQ(satirMetinleri(f, k1), cirolu);
    EXPECT_DOUBLE_EQ(hareketler(f, b.id).value(0, "ALACAK").toDouble(), 3000);

    b.satirlar[1].no = "K2-B";
    ASSERT_EQ(kaydet(f, b), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(satirMetinleri(f, k1), cirolu);
    EXPECT_EQ(cift(Belge::Cek, k1), (Cift{"C", "B"}));
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:M and MODULADI='Cek Cikis'", {{"M", k1}}), 1);
    EXPECT_EQ(scalar("select CEKNO from TBLCEKKAYIT where ID=:I", {{"I", k2}}).toString(), "K2-B");

    // The other computer's collection of the second cheque is still in its transaction: this save waits for its
    // lock on the cheque, then finds it moved and writes nothing.
    oteki->FDTransSORGU.start();
    {
        db::Query kilit(oteki->FDTransSORGU, "select ID from TBLCEKKAYIT where ID=:I with lock");
        kilit.setParam("I", k2);
        kilit.open();
        ASSERT_TRUE(kilit.next());
        kilit.close();
    }
    istasyonda(oteki.get(), [&] {
        core::SaveWriter w(*oteki, true);
        cheques::islemYaz(w, istek(Belge::Cek, Islem::KasayaTahsil, k2, merkez()));
    });
    std::thread biter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        oteki->FDTransSORGU.commit();
    });
    b.satirlar[1].no = "K2-C";
    b.satirlar[1].tutar = decimal::Decimal::parse(u"2500");
    const SaveOutcome o = kaydet(f, b);
    biter.join();
    EXPECT_EQ(o, SaveOutcome::Failed);
    EXPECT_TRUE(kaydedilmemeSebebi().contains("K2-B")) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(cift(Belge::Cek, k2), (Cift{"K", "T"}));
    EXPECT_EQ(scalar("select CEKNO from TBLCEKKAYIT where ID=:I", {{"I", k2}}).toString(), "K2-B");
    EXPECT_DOUBLE_EQ(hareketler(f, b.id).value(0, "ALACAK").toDouble(), 3000);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M", {{"M", k2}}), 1);
}

// The header's stamp: a slip saved or deleted on the other computer after it was loaded here is not saved over.
TEST_F(BordroSunucuTest, ASlipChangedOrDeletedOnAnotherComputerIsNotSavedOver)
{
    const cheques::BordroFarki &f = fark(BordroTuru::SirketSenet);
    Bordro b = bordro(f, {{"S1", "100"}});
    ASSERT_EQ(kaydet(f, b), SaveOutcome::Done);
    const Bordro burada = b;

    istasyonda(oteki.get(), [&] {
        Bordro orada = cheques::bordroOku(*oteki, f, b.id).value();
        orada.satirlar.append(satir("S2", "50"));
        EXPECT_EQ(kaydet(f, orada), SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    });
    Bordro degisik = burada;
    degisik.aciklama = "BURADA";
    EXPECT_EQ(kaydet(f, degisik), SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_EQ(satirSayisi(f, b.id), 2);

    istasyonda(oteki.get(), [&] {
        const Bordro orada = cheques::bordroOku(*oteki, f, b.id).value();
        messages->queueAnswer(QMessageBox::Yes);
        EXPECT_EQ(sil(f, orada), SaveOutcome::Done);
    });
    Bordro yeniden = burada;
    EXPECT_EQ(kaydet(f, yeniden), SaveOutcome::Failed);
    EXPECT_EQ(count("select count(*) from TBLSENETBORDRO"), 0);
    EXPECT_EQ(count("select count(*) from TBLSENETKAYIT"), 0);
}

} // namespace
