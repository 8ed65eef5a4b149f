// The session holds no transaction between events: after a save or a read through the movement forms of the
// cash, bank and account ledgers (and the transfers between boxes and accounts), neither of the data module's
// transactions stays open to keep the engine from collecting old record versions.

#include "accounts/uCariIslem.h"
#include "accounts/uCariListe.h"
#include "cashbank/uHesapIslem.h"
#include "cashbank/uKasadanHesaba.h"
#include "cashbank/uKasaIslem.h"
#include "cashbank/uKasaListe.h"
#include "cashbank/uKasaVirman.h"
#include "tests/cashbank/virman_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/amountedit.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>

#include <functional>

using namespace cashbank;

namespace {

class BosIslemTest : public test::VirmanTest
{
protected:
    // The transactions of the data module's attachment open on the engine, besides the one asking.
    qint64 acikIslemler()
    {
        db::Transaction tr(dm->FDConnection1);
        tr.start(true);
        db::Query q(tr, QStringLiteral("select count(*) from MON$TRANSACTIONS where MON$ATTACHMENT_ID="
                                       "CURRENT_CONNECTION and MON$TRANSACTION_ID<>CURRENT_TRANSACTION"));
        q.open();
        q.next();
        const qint64 n = q.value(0).toInt64();
        q.close();
        tr.commit();
        return n;
    }
    // What the engine reports once control is back in the event loop.
    void bekle() { QCoreApplication::processEvents(); }
    void bakilmadanOnce() { ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.") << messages->texts().join("|").toStdString(); }
};

TEST_F(BosIslemTest, NoTransactionStaysOpenAfterASaveOrAReadThroughTheMovementForms)
{
    const qint64 cari = kart("OKUNAN");
    const qint64 hesapId = hesap("ZİRAAT");
    const qint64 ikinci = kasa("İKİNCİ");
    struct Durum
    {
        const char *ad;
        std::function<qint64()> kaydet; // a new movement saved through the form; the id to read it back by
        std::function<bool(qint64)> oku; // the stored movement opened in a new form
    };
    auto tutarYaz = [](ui::AmountEdit *e, qint64 tl) { e->setRawValue(tl * 10000); };
    const Durum durumlar[] = {
        {"kasa tahsilatı",
         [&] {
             auto *f = new TfrmKasaIslem;
             f->yeniHareket(QStringLiteral("KT"), merkez(), cari);
             f->show();
             tutarYaz(f->txtTopTutar, 120);
             f->barKaydet->trigger();
             return f->EditKasaHarID->text().toLongLong();
         },
         [](qint64 id) { return (new TfrmKasaIslem)->mevcutHareket(id, false); }},
        {"banka gelen havale",
         [&] {
             auto *f = new TfrmHesapIslem;
             f->yeniHareket(QStringLiteral("GEH"), hesapId, cari);
             f->show();
             tutarYaz(f->txtTopTutar, 80);
             f->barKaydet->trigger();
             return f->EditBnkHspHarID->text().toLongLong();
         },
         [](qint64 id) { return (new TfrmHesapIslem)->mevcutHareket(id, false); }},
        {"cari borç dekontu",
         [&] {
             auto *f = new accounts::TfrmCariIslem;
             f->yeniHareket(QStringLiteral("BD"), cari);
             f->show();
             tutarYaz(f->txtTopTutar, 45);
             f->barKaydet->trigger();
             return f->EditCariHarID->text().toLongLong();
         },
         [](qint64 id) { return (new accounts::TfrmCariIslem)->mevcutHareket(QStringLiteral("BD"), id, false); }},
        {"kasalar arası virman",
         [&] {
             TfrmKasaVirman *f = yeni<TfrmKasaVirman>(merkez(), ikinci, 30);
             f->barKaydet->trigger();
             return f->EditVirModulID->text().toLongLong();
         },
         [](qint64 no) { return yeniVirmanAc<TfrmKasaVirman>()->mevcutVirman(no, false); }},
        {"kasadan hesaba virman",
         [&] {
             TfrmKasadanHesaba *f = yeni<TfrmKasadanHesaba>(merkez(), hesapId, 15);
             f->barKaydet->trigger();
             return f->kasaSatiri()->text().toLongLong();
         },
         [](qint64 kasaSatiri) { return yeniVirmanAc<TfrmKasadanHesaba>()->mevcutVirman(true, kasaSatiri, false); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The lists a save refreshes read again after the save's own end of its transaction.
        ASSERT_TRUE(kasaListeAc() && bnkHesapListAc() && accounts::cariListeAc());
        bekle();
        EXPECT_EQ(acikIslemler(), 0) << "after the lists were read";
        messages->clear();
        const qint64 id = d.kaydet();
        bakilmadanOnce();
        ASSERT_GT(id, 0);
        bekle();
        EXPECT_EQ(acikIslemler(), 0) << "after the save";
        EXPECT_FALSE(dm->FDTransSORGU.isActive());
        ASSERT_TRUE(d.oku(id));
        bekle();
        EXPECT_EQ(acikIslemler(), 0) << "after the stored movement was read";
        EXPECT_FALSE(dm->FDTransSORGU.isActive());
        closeWindows();
    }
}

// Ending the idle transaction never ends work in progress: a write not committed yet and an open cursor keep it
// going across events, and it ends once they are done.
TEST_F(BosIslemTest, PendingWorkAndOpenCursorsKeepTheTransactionAcrossEvents)
{
    db::Transaction &tr = dm->FDTransSORGU;
    dm->update(QStringLiteral("update TBLKASAKAYIT set ACIKLAMA='yazılıyor' where ID=:ID"), {{QStringLiteral("ID"), merkez()}});
    bekle();
    ASSERT_TRUE(tr.isActive()) << "a write not committed yet is not decided for its owner";
    tr.rollbackRetaining();
    bekle();
    EXPECT_FALSE(tr.isActive()) << "rolled back, nothing is pending any more";
    EXPECT_EQ(count("select count(*) from TBLKASAKAYIT where ACIKLAMA='yazılıyor'"), 0);

    db::Query q(tr, QStringLiteral("select ID from TBLKASAKAYIT"));
    q.open();
    bekle();
    ASSERT_TRUE(tr.isActive()) << "an open cursor keeps its transaction";
    EXPECT_TRUE(q.next());
    q.close();
    bekle();
    EXPECT_FALSE(tr.isActive());
    EXPECT_EQ(acikIslemler(), 0);
}

} // namespace
