// Two tills on one server database save retail slips: into one cash box with one item at the same moment both go
// through (the second waits for the first), a slip changed or deleted on the other till since it was opened is
// neither saved over nor deleted, and a stock card deleted meanwhile refuses the save with the protocol's sentence.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/message.h"
#include "sales/perakendeislem.h"
#include "tests/support/app/istasyon_fixture.h"

#include <chrono>
#include <thread>

using namespace sales;

namespace {

const QString kKaydedilmedi = QStringLiteral("KAYDEDİLMEDİ");

class PerakendeIstasyonTest : public test::IstasyonTest
{
protected:
    void SetUp() override
    {
        IstasyonTest::SetUp();
        if (IsSkipped())
            return;
        stok = depoVeKasik();
        kasa = merkezKasa();
    }
    // A cash sale of `adet` spoons at 15.00 without VAT.
    PerakendeFis fis() const
    {
        PerakendeFis f;
        f.tarih = QDate::currentDate();
        f.kasaId = kasa;
        f.kasaAdi = QStringLiteral("MERKEZ KASA");
        return f;
    }
    std::unique_ptr<ui::MemTable> satirlar(qint64 stokId, double adet) const
    {
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        const int r = t->appendRow();
        t->setValue(r, "STOKID", stokId);
        t->setValue(r, "MIKTAR", adet);
        t->setValue(r, "FIYAT", 15.0);
        t->setValue(r, "KDV", 0.0);
        t->setValue(r, "BIRIM", "ADET");
        return t;
    }
    core::SaveOutcome kaydet(core::TfrmDmDac *s, PerakendeFis &f, const ui::MemTable &t,
                             const core::RecordStamp &damga = {})
    {
        messages->clear();
        core::SaveOutcome o = core::SaveOutcome::Refused;
        istasyonda(s, [&] { o = perakendeKaydet(f, t, {}, damga); });
        return o;
    }
    core::SaveOutcome sil(core::TfrmDmDac *s, const PerakendeFis &f, const core::RecordStamp &damga)
    {
        messages->clear();
        messages->queueAnswer(QMessageBox::Yes);
        core::SaveOutcome o = core::SaveOutcome::Refused;
        istasyonda(s, [&] { o = perakendeSilKayit(f, {}, damga); });
        return o;
    }
    // The slip as till `s` opens it, with its stamp.
    std::pair<PerakendeFis, core::RecordStamp> ac(core::TfrmDmDac *s, qint64 id)
    {
        std::pair<PerakendeFis, core::RecordStamp> p;
        istasyonda(s, [&] {
            std::optional<PerakendeFis> f = perakendeYukle(*s, id, &p.second);
            if (f)
                p.first = *f;
        });
        return p;
    }
    QString sebep() const
    {
        for (auto it = messages->messages().crbegin(); it != messages->messages().crend(); ++it)
            if (it->text == kKaydedilmedi)
                return it->detail;
        return {};
    }
    double kasaToplami(qint64 fatId)
    {
        return scalar(QStringLiteral("select sum(ALACAK) from TBLKASAHAR where MODULID=:F and MODULADI='PerakendeTh'"),
                      {{QStringLiteral("F"), fatId}})
            .toDouble();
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

    qint64 stok = 0, kasa = 0;
};

TEST_F(PerakendeIstasyonTest, TwoTillsOnOneBoxAndOneItemBothSave)
{
    PerakendeFis fa = fis(), fb = fis();
    auto ta = satirlar(stok, 2), tb = satirlar(stok, 3);
    // A third till's save is in the middle of its transaction, holding the box and the item; it ends 300 ms later.
    db::Connection diger(tdb->serverParams());
    db::Transaction tr(diger);
    tr.start();
    ASSERT_TRUE(tut(tr, QStringLiteral("TBLKASAKAYIT"), kasa));
    ASSERT_TRUE(tut(tr, QStringLiteral("TBLSTOKKAYIT"), stok));
    std::thread biter([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    const core::SaveOutcome ilk = kaydet(a, fa, *ta);
    biter.join();
    EXPECT_EQ(ilk, core::SaveOutcome::Done) << sebep().toStdString();
    EXPECT_EQ(kaydet(b, fb, *tb), core::SaveOutcome::Done) << sebep().toStdString();
    ASSERT_NE(fa.id, 0);
    EXPECT_NE(fa.id, fb.id);
    EXPECT_DOUBLE_EQ(kasaToplami(fa.id), 30);
    EXPECT_DOUBLE_EQ(kasaToplami(fb.id), 45);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR where KASAID=%1").arg(kasa)), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(MIKTAR) from TBLFATURAHAR where STOKID=:S"),
                            {{QStringLiteral("S"), stok}})
                         .toDouble(),
                     5);
}

TEST_F(PerakendeIstasyonTest, ASlipChangedOrDeletedOnAnotherTillIsNotSavedOver)
{
    PerakendeFis ilk = fis();
    ASSERT_EQ(kaydet(a, ilk, *satirlar(stok, 1)), core::SaveOutcome::Done) << sebep().toStdString();
    const qint64 id = ilk.id;

    // Both tills open the slip; B changes the quantity and saves first.
    auto [fa, damgaA] = ac(a, id);
    auto [fb, damgaB] = ac(b, id);
    ASSERT_EQ(fa.id, id);
    ASSERT_TRUE(damgaA.known);
    ASSERT_EQ(kaydet(b, fb, *satirlar(stok, 4), damgaB), core::SaveOutcome::Done) << sebep().toStdString();
    EXPECT_DOUBLE_EQ(kasaToplami(id), 60);
    const QString kod = scalar(QStringLiteral("select HRKKOD from TBLKASAHAR where MODULID=:F"), {{"F", id}}).toString();

    // A's stale edit is refused with the protocol's sentence: B's lines and posting stay.
    EXPECT_EQ(kaydet(a, fa, *satirlar(stok, 9), damgaA), core::SaveOutcome::Failed);
    EXPECT_EQ(sebep(), core::KayitDegistiMesaji);
    EXPECT_DOUBLE_EQ(kasaToplami(id), 60);
    EXPECT_EQ(scalar(QStringLiteral("select HRKKOD from TBLKASAHAR where MODULID=:F"), {{"F", id}}).toString(), kod);
    EXPECT_EQ(fa.id, id) << "the slip stays on the screen as it was";
    // A's delete of what it opened before B's change is refused too.
    EXPECT_EQ(sil(a, fa, damgaA), core::SaveOutcome::Failed);
    EXPECT_EQ(sebep(), core::KayitDegistiMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where ID=%1").arg(id)), 1);

    // B deletes it; A's save of its stale copy neither resurrects it nor leaves a posting.
    auto [fb2, damgaB2] = ac(b, id);
    ASSERT_EQ(sil(b, fb2, damgaB2), core::SaveOutcome::Done) << sebep().toStdString();
    EXPECT_EQ(kaydet(a, fa, *satirlar(stok, 9), damgaA), core::SaveOutcome::Failed);
    EXPECT_EQ(sebep(), core::KayitSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURAHAR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR")), 0);
}

TEST_F(PerakendeIstasyonTest, AStockCardDeletedMeanwhileRefusesTheSave)
{
    PerakendeFis f = fis();
    auto t = satirlar(stok, 1);
    exec(QStringLiteral("DELETE FROM TBLSTOKKAYIT WHERE ID=:S"), {{QStringLiteral("S"), stok}});
    EXPECT_EQ(kaydet(b, f, *t), core::SaveOutcome::Failed);
    EXPECT_EQ(sebep(), core::KartSilinmisMesaji);
    EXPECT_EQ(f.id, 0);
    EXPECT_TRUE(f.fatKod.isEmpty());
    EXPECT_EQ(t->rowCount(), 1) << "the slip stays on the screen";
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR")), 0);
}

} // namespace
