// Two stations on one server database rewrite their items' lines of one opening slip at the same time: the
// slip's total always follows all its lines, never one station's stale view of them.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "stock/komutlar.h"
#include "stock/stokkart.h"
#include "stock/uFiyatEkle.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "tests/support/app/app_fixture.h"

#include <QAction>

#include <chrono>
#include <thread>

using namespace stock;

namespace {

class StokIstasyonTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // Attached, so that the attachment can move to the server.
        tdb = std::make_unique<test::TempDatabase>(QStringLiteral("TEST.FDB"), true);
        QString neden;
        if (!tdb->useServer(&neden))
            GTEST_SKIP() << neden.toStdString();
        checkOrphansAtEnd = true;
        stock::komutlariKaydet();
        dm = core::TfrmDmDac::olustur();
        dm->connect(tdb->serverParams());
        ikinci = std::make_unique<core::TfrmDmDac>();
        ikinci->connect(tdb->serverParams());
        core::session() = core::Session{};
        loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"));
        core::session().DonemID = 1;
        core::session().VarsayilanDepoAdi = QStringLiteral("MERKEZ");
    }
    void TearDown() override
    {
        ikinci.reset();
        AppTest::TearDown();
    }
    qint64 ekle(core::TfrmDmDac &d, const QString &sql, const core::Params &p)
    {
        const qint64 id = d.insertLarge(sql, p);
        d.FDTransSORGU.commit();
        return id;
    }
    StokKarti kartVerisi(qint64 id, const QString &ad, double miktar)
    {
        StokKarti k;
        k.id = id;
        k.stokKodu = QStringLiteral("SK");
        k.firmaKod = ad;
        k.stokCinsi = ad;
        k.birim = QStringLiteral("ADET");
        k.kdvId = 1;
        k.kdvGrup = QStringLiteral("1.GRUP");
        k.kdvOran = 20;
        k.alisFiyat = core::Currency::fromInteger(2);
        k.acilisFisi = true;
        k.acilisMiktar = core::Currency::fromDouble(miktar);
        return k;
    }
    std::unique_ptr<core::TfrmDmDac> ikinci;
};

TEST_F(StokIstasyonTest, TwoStationsRewritingOneOpeningSlipKeepItsTotal)
{
    core::TfrmDmDac &bir = *dm;
    const QString kartSql = QStringLiteral(
        "INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, KDVID) VALUES ('SK', :A, :A, 1) RETURNING ID");
    const qint64 a = ekle(bir, kartSql, {{QStringLiteral("A"), QStringLiteral("A MALI")}});
    const qint64 b = ekle(bir, kartSql, {{QStringLiteral("A"), QStringLiteral("B MALI")}});
    const qint64 fis = ekle(bir,
                            QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, ISLEMTIPI, TIPI, FATTUTAR) "
                                           "VALUES (1, 'FK0000000000001', CURRENT_DATE, 'SAF', 'SF', 20) RETURNING ID"),
                            {});
    for (const auto &[stok, miktar] : {std::pair{a, 5.0}, std::pair{b, 10.0}})
        ekle(bir,
             QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT) VALUES (:F, :S, 'G', :M, 2) "
                            "RETURNING ID"),
             {{QStringLiteral("F"), fis}, {QStringLiteral("S"), stok}, {QStringLiteral("M"), miktar}});

    // Station one writes and has not committed; station two's rewrite of the same slip is refused, not merged
    // into a total it cannot see.
    StokKarti ka = kartVerisi(a, QStringLiteral("A MALI"), 7);
    core::SaveWriter w1(bir, true);
    stokKartiYaz(w1, ka);
    StokKarti kb = kartVerisi(b, QStringLiteral("B MALI"), 20);
    core::SaveWriter w2(*ikinci, true);
    try {
        stokKartiYaz(w2, kb);
        ADD_FAILURE() << "the second station wrote over an uncommitted slip";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.kind(), db::ErrorKind::Deadlock);
    }
    ikinci->FDTransSORGU.rollback();
    bir.FDTransSORGU.commit();

    // Tried again after the first commit, the second station's total counts both new lines.
    core::SaveWriter w3(*ikinci, true);
    stokKartiYaz(w3, kb);
    ikinci->FDTransSORGU.commit();
    db::Query q(bir.FDTransSORGU, QStringLiteral("select FATTUTAR from TBLFATURABAS where ID=:F"));
    q.setParam(QStringLiteral("F"), fis);
    const db::RowSet rs = q.openAll();
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_DOUBLE_EQ(rs.value(0, 0).toDouble(), 7 * 2 + 20 * 2);
    bir.FDTransSORGU.commit();
}

// An item has two rows in force. Station one sets one aside and holds the card while its save is open; station
// two, setting the other aside through the price dialog meanwhile, waits for the card and then finds the last
// row in force: it is refused, and the item keeps one row in force.
TEST_F(StokIstasyonTest, TwoStationsCannotSetAsideAnItemsLastTwoRowsInForce)
{
    messages = std::make_unique<ui::MessageRecorder>();
    core::TfrmDmDac &bir = *dm;
    const qint64 kart = ekle(bir, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, KDVID) "
                                                 "VALUES ('SK', 'K1', 'KALEM', 1) RETURNING ID"),
                             {});
    const QString fiyatSql = QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) "
                                            "VALUES (:S, 'V', 1, 2, :D) RETURNING ID");
    const qint64 tl = ekle(bir, fiyatSql, {{QStringLiteral("S"), kart}, {QStringLiteral("D"), QStringLiteral("TL")}});
    const qint64 euro = ekle(bir, fiyatSql, {{QStringLiteral("S"), kart}, {QStringLiteral("D"), QStringLiteral("EURO")}});

    // Station one, as its save does: the card locked, its row set aside, not committed yet.
    ikinci->FDTransSORGU.start();
    db::Query kilit(ikinci->FDTransSORGU, QStringLiteral("select ID from TBLSTOKKAYIT where ID=:I with lock"));
    kilit.setParam(QStringLiteral("I"), kart);
    kilit.openAll();
    db::Query ayir(ikinci->FDTransSORGU, QStringLiteral("update TBLSTOKFIYAT set DURUM='D' where ID=:I"));
    ayir.setParam(QStringLiteral("I"), tl);
    ayir.execute();
    std::thread birinciKaydeder([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ikinci->FDTransSORGU.commit();
    });

    auto *f = new TfrmFiyatEkle;
    f->kartiAc(kart, QStringLiteral("KALEM"), QString());
    ui::GridView *v = f->cxGrid1->view();
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->data()->value(v->dataRow(r), QStringLiteral("ID")).toLongLong() == euro)
            f->cxGrid1->setFocusedRow(r);
    f->satiriYukle();
    ASSERT_EQ(f->EditFiyatID->text().toLongLong(), euro);
    f->txtKayitDurum->setCurrentIndex(1);
    f->barKaydet->trigger();
    birinciKaydeder.join();
    EXPECT_EQ(messages->lastText(), QStringLiteral("Son Varsayılan Kaydın Durumu Değiştirilemez..."));
    db::Query q(bir.FDTransSORGU, QStringLiteral("select count(*) from TBLSTOKFIYAT where (STOKID=:S) and (DURUM='V')"));
    q.setParam(QStringLiteral("S"), kart);
    EXPECT_EQ(q.openAll().value(0, 0).toInt64(), 1);
    bir.FDTransSORGU.commit();
    delete f;
}

} // namespace
