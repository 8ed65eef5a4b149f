// Two tills on one server database split-pay retail slips: into one cash box at the same moment both go through
// (the second waits for the one holding the box), and a bank account deleted on the other till meanwhile refuses
// the save with the protocol's sentence, the slip left as it was.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "sales/coklutahsilat.h"
#include "sales/perakendeislem.h"
#include "tests/support/app/istasyon_fixture.h"
#include "tests/support/file_util.h"

#include <chrono>
#include <thread>

using namespace sales;
using decimal::Decimal;

namespace {

class CokluTahsilatIstasyonTest : public test::IstasyonTest
{
protected:
    void SetUp() override
    {
        IstasyonTest::SetUp();
        if (IsSkipped())
            return;
        stok = depoVeKasik();
        kasa = merkezKasa();
        hesap = insertId(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, KESORAN, KAYITDURUM) "
                                        "VALUES ('HK000001', 'ZİRAAT', 'POS', 2, 'Varsayılan') RETURNING ID"));
        cari = insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR0000000000001', "
                                       "'ÖRNEK TİCARET') RETURNING ID"));
    }
    // `adet` spoons at 15.00 without VAT.
    std::unique_ptr<ui::MemTable> satirlar(double adet) const
    {
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        const int r = t->appendRow();
        t->setValue(r, "STOKID", stok);
        t->setValue(r, "MIKTAR", adet);
        t->setValue(r, "FIYAT", 15.0);
        t->setValue(r, "KDV", 0.0);
        t->setValue(r, "BIRIM", "ADET");
        return t;
    }
    static PerakendeFis fis()
    {
        PerakendeFis f;
        f.tarih = QDate::currentDate();
        return f;
    }
    core::SaveOutcome kaydet(core::TfrmDmDac *s, PerakendeFis &f, const CokluTahsilat &t, const ui::MemTable &m)
    {
        messages->clear();
        core::SaveOutcome o = core::SaveOutcome::Refused;
        istasyonda(s, [&] { o = cokluKaydet(f, t, m); });
        return o;
    }
    static bool tut(db::Transaction &tr, const QString &tablo, qint64 kartId)
    {
        db::Query q(tr, QStringLiteral("select ID from %1 where ID=:I with lock").arg(tablo));
        q.setParam(QStringLiteral("I"), kartId);
        q.open();
        const bool var = q.next();
        q.close();
        return var;
    }
    static Decimal tl(int n) { return Decimal::fromInteger(n); }

    qint64 stok = 0, kasa = 0, hesap = 0, cari = 0;
};

TEST_F(CokluTahsilatIstasyonTest, TwoTillsSplitPayingIntoOneBoxBothSave)
{
    // A: 30 = 20 in the box + 10 by card; B: 45 = 25 in the box + 20 on the account.
    CokluTahsilat ta, tb;
    ta.fisTutari = tl(30);
    ta.kasa = {{kasa, tl(20)}};
    ta.hesap = {{hesap, tl(10)}};
    tb.fisTutari = tl(45);
    tb.kasa = {{kasa, tl(25)}};
    tb.cari = {{cari, tl(20)}};
    PerakendeFis fa = fis(), fb = fis();
    auto sa = satirlar(2), sb = satirlar(3);
    // A third till's save is in the middle of its transaction, holding the box; it ends 300 ms later.
    db::Connection diger(tdb->serverParams());
    db::Transaction tr(diger);
    tr.start();
    ASSERT_TRUE(tut(tr, QStringLiteral("TBLKASAKAYIT"), kasa));
    std::thread biter([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    const core::SaveOutcome ilk = kaydet(a, fa, ta, *sa);
    biter.join();
    EXPECT_EQ(ilk, core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(kaydet(b, fb, tb, *sb), core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    ASSERT_NE(fa.id, 0);
    ASSERT_NE(fb.id, 0);
    EXPECT_NE(fa.id, fb.id);
    EXPECT_NE(fa.fatKod, fb.fatKod);
    auto kasaToplami = [this](qint64 id) {
        return scalar(QStringLiteral("select sum(ALACAK) from TBLKASAHAR where MODULID=:F and MODULADI='PerakendeTh'"),
                      {{QStringLiteral("F"), id}})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(kasaToplami(fa.id), 20);
    EXPECT_DOUBLE_EQ(kasaToplami(fb.id), 25);
    EXPECT_EQ(count(QStringLiteral("select count(distinct HRKKOD) from TBLKASAHAR where KASAID=%1").arg(kasa)), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLBNKHESAPHAR where MODULID=:F"), {{"F", fa.id}})
                         .toDouble(),
                     9.8);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select BORC from TBLCARIHAR where MODULID=:F"), {{"F", fb.id}}).toDouble(),
                     20);
}

TEST_F(CokluTahsilatIstasyonTest, ABankAccountDeletedOnTheOtherTillRefusesTheSave)
{
    CokluTahsilat t;
    t.fisTutari = tl(30);
    t.kasa = {{kasa, tl(20)}};
    t.hesap = {{hesap, tl(10)}};
    PerakendeFis f = fis();
    auto s = satirlar(2);
    // Till B deletes the bank account after A's dialog offered it.
    db::Transaction &tb = b->FDTransSORGU;
    if (!tb.isActive())
        tb.start();
    db::Query q(tb, QStringLiteral("delete from TBLBNKHESAPKAYIT where ID=:I"));
    q.setParam(QStringLiteral("I"), hesap);
    q.execute();
    tb.commitRetaining();
    ASSERT_EQ(count(QStringLiteral("select count(*) from TBLBNKHESAPKAYIT")), 0);
    EXPECT_EQ(kaydet(a, f, t, *s), core::SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji);
    EXPECT_EQ(f.id, 0);
    EXPECT_TRUE(f.fatKod.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR")), 0);
}

} // namespace
