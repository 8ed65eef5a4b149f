// Two computers on one database through the test server, each with its own data module: one instrument moved
// from both is moved once; operations on two instruments into one cash box at the same moment both go through
// (the second waits for the first one's lock on the box); a target deleted meanwhile refuses the save.

#include "accounts/formyardim.h"
#include "cheques/uCekIslem.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "tests/cheques/iki_istasyon.h"
#include "tests/cheques/test_islem_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <memory>
#include <thread>

using cheques::Belge;
using cheques::CekSenetIslemFormu;
using cheques::Islem;
using cheques::Tip;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

class CekSunucuTest : public test::IkiIstasyonTest<test::CekTest>
{
protected:
    void sunucudaKur() override
    {
        cashbank::hesapKartiYazildi();
        cashbank::kasaVarsayilanYenile();
    }
    CekSenetIslemFormu *ac(core::TfrmDmDac *istasyon, Belge b, qint64 id, Islem islem)
    {
        CekSenetIslemFormu *f = nullptr;
        istasyonda(istasyon, [&] { f = cheques::islemFormuHazirla(nullptr, b, id, islem); });
        f->show();
        return f;
    }
    void kaydet(core::TfrmDmDac *istasyon, CekSenetIslemFormu *f)
    {
        messages->clear();
        istasyonda(istasyon, [f] { f->barKaydet->trigger(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Both computers opened the cheque in the portfolio: the first collects it into a box, the second's collection
// into a bank account is refused and the cheque has its one cash row and no bank row. A second computer that
// saves while the first one's move is still open waits for it and is refused the same way.
TEST_F(CekSunucuTest, OneChequeMovedFromTwoComputersIsMovedOnce)
{
    const qint64 id = belge(Belge::Cek, Tip::Musteri);
    QPointer<CekSenetIslemFormu> burada = ac(bu, Belge::Cek, id, Islem::KasayaTahsil);
    QPointer<CekSenetIslemFormu> orada = ac(oteki.get(), Belge::Cek, id, Islem::HesabaTahsil);
    kaydet(bu, burada);
    EXPECT_TRUE(messages->texts().contains("KAYIT işlemi Tamamlandı."));
    kaydet(oteki.get(), orada);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_EQ(cift(Belge::Cek, id), (Cift{"K", "T"}));
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M", {{"M", id}}), 1);
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR where MODULID=:M", {{"M", id}}), 0);

    // The other computer's endorsement, opened on the collected cheque without a stamp, meets the pair.
    messages->clear();
    SaveOutcome o{};
    istasyonda(oteki.get(), [&] { o = test::CekTest::kaydet(istek(Belge::Cek, Islem::CariyeCik, id, tedarikci), false); });
    EXPECT_EQ(o, SaveOutcome::Failed);
    EXPECT_TRUE(kaydedilmemeSebebi().startsWith("Çek şu an Kasa / Tahsil durumunda"));

    // A move in the middle of its transaction on another computer: this one's save waits, then finds the row
    // changed.
    const qint64 ikinci = belge(Belge::Cek, Tip::Musteri, 900, QDate::currentDate(), QDate(), "7601");
    QPointer<CekSenetIslemFormu> bekleyen = ac(bu, Belge::Cek, ikinci, Islem::BankayaVer);
    db::Connection baglanti(tdb->serverParams());
    db::Transaction tr(baglanti);
    tr.start();
    db::Query q(tr, "update TBLCEKKAYIT set CEKINYERI='K', CEKINDURUMU='T', EDITDATE=:D where ID=:I");
    q.setParam("D", QDateTime::currentDateTime().addSecs(2));
    q.setParam("I", ikinci);
    q.execute();
    std::thread biter([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    kaydet(bu, bekleyen);
    biter.join();
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_TRUE(deger("TBLCEKKAYIT", "VERBANKAID", ikinci).isNull());
}

// Two instruments collected into one cash box at the same moment: the other computer's save holds the box in
// its open transaction, this one waits for it, and both are written with a cash row each.
TEST_F(CekSunucuTest, TwoOperationsIntoOneCashBoxAtOnceBothSave)
{
    const qint64 birinci = belge(Belge::Cek, Tip::Musteri, 1000, QDate::currentDate(), QDate(), "7701");
    const qint64 ikinci = belge(Belge::Senet, Tip::Sirket, 2000, QDate::currentDate(), QDate(), "7702");
    QPointer<CekSenetIslemFormu> f = ac(bu, Belge::Cek, birinci, Islem::KasayaTahsil);
    f->txtIslemBilgisi->setValue(digerKasa);

    oteki->FDTransSORGU.start();
    {
        db::Query kilit(oteki->FDTransSORGU, "select ID from TBLKASAKAYIT where ID=:I with lock");
        kilit.setParam("I", digerKasa);
        kilit.open();
        ASSERT_TRUE(kilit.next());
        kilit.close();
    }
    istasyonda(oteki.get(), [&] {
        core::SaveWriter w(*oteki, true);
        cheques::islemYaz(w, istek(Belge::Senet, Islem::KasadanOde, ikinci, digerKasa));
    });
    std::thread biter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        oteki->FDTransSORGU.commit();
    });
    kaydet(bu, f);
    biter.join();
    EXPECT_TRUE(messages->texts().contains("KAYIT işlemi Tamamlandı.")) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(cift(Belge::Cek, birinci), (Cift{"K", "T"}));
    EXPECT_EQ(cift(Belge::Senet, ikinci), (Cift{"C", "KO"}));
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where KASAID=:K", {{"K", digerKasa}}), 2);
}

// The box, bank account or account chosen is deleted on another computer while the dialog is open: the save is
// refused with its reason and the instrument stays where it was.
TEST_F(CekSunucuTest, ATargetDeletedMeanwhileRefusesTheSave)
{
    struct Durum
    {
        const char *ad;
        Belge belge;
        Islem islem;
        const char *tablo;
    } const durumlar[] = {
        {"cash box", Belge::Cek, Islem::KasayaTahsil, "TBLKASAKAYIT"},
        {"bank account", Belge::Senet, Islem::HesabaTahsil, "TBLBNKHESAPKAYIT"},
        {"account", Belge::Cek, Islem::CariyeCik, "TBLCARIKAYIT"},
    };
    int no = 7800;
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const qint64 id = belge(d.belge, Tip::Musteri, 500, QDate::currentDate(), QDate(), QString::number(++no));
        const QString tablo = QString::fromUtf8(d.tablo);
        const qint64 hedef = tablo == "TBLKASAKAYIT"       ? kasa("SİLİNECEK KASA")
                             : tablo == "TBLBNKHESAPKAYIT" ? hesap("SİLİNECEK HESAP", "Diğer")
                                                           : kart("SİLİNECEK CARİ");
        cashbank::hesapLookupYenile();
        accounts::cariLookupYenile();
        QPointer<CekSenetIslemFormu> f = ac(bu, d.belge, id, d.islem);
        f->txtIslemBilgisi->setValue(hedef);
        ASSERT_EQ(f->istek().hedefId, hedef);
        exec(QStringLiteral("delete from %1 where ID=:I").arg(tablo), {{"I", hedef}});
        kaydet(bu, f);
        EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji);
        EXPECT_EQ(cift(d.belge, id), (Cift{"P", "B"}));
        EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M", {{"M", id}}) +
                      count("select count(*) from TBLBNKHESAPHAR where MODULID=:M", {{"M", id}}),
                  0);
    }
}

} // namespace
