// Two stations on one server database rewrite their items' lines of one opening slip at the same time: the
// slip's total always follows all its lines, never one station's stale view of them.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "stock/komutlar.h"
#include "stock/stokkart.h"
#include "stock/uFiyatEkle.h"
#include "stock/uStokKayit.h"
#include "stock/uStokTopluFiyat.h"
#include "stock/fiyatislem.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/textedits.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "tests/support/app/app_fixture.h"

#include <QAction>
#include <QPointer>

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
        k.alisFiyat = decimal::Decimal::fromInteger(2);
        k.acilisFisi = true;
        k.acilisMiktar = decimal::Decimal::fromDouble(miktar);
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
    EXPECT_DOUBLE_EQ(rs.value(0, 0).toDouble(), (7 * 2 + 20 * 2) * 1.2);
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

class StokKartIstasyonTest : public StokIstasyonTest
{
protected:
    void SetUp() override
    {
        StokIstasyonTest::SetUp();
        if (IsSkipped())
            return;
        messages = std::make_unique<ui::MessageRecorder>();
        kart = ekle(*dm, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, KDVID, "
                                        "KAYITDURUM) VALUES ('SK', 'K1', 'KALEM', 'ADET', 1, 'Aktif') RETURNING ID"),
                    {});
        const QString fiyatSql = QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, "
                                                "SATISFIYAT, DOVIZ, SAVEDATE) VALUES (:S, :A, :D, 10, :F, 'TL', "
                                                "CURRENT_TIMESTAMP) RETURNING ID");
        toptan = ekle(*dm, fiyatSql,
                      {{QStringLiteral("S"), kart}, {QStringLiteral("A"), FiyatToptan}, {QStringLiteral("D"), "V"},
                       {QStringLiteral("F"), 15}});
        perakende = ekle(*dm, fiyatSql,
                         {{QStringLiteral("S"), kart}, {QStringLiteral("A"), FiyatPerakendeAdi},
                          {QStringLiteral("D"), "D"}, {QStringLiteral("F"), 20}});
    }
    TfrmStokKayit *kartFormu()
    {
        auto *f = new TfrmStokKayit;
        EXPECT_TRUE(f->kartiYukle(kart));
        formlar << f;
        return f;
    }
    // Station two's price rows form sets the sale price of one row.
    void ikinciSatisFiyati(qint64 fiyatId, double satis, qint64 stokId = 0)
    {
        istasyonda(ikinci.get(), [&] {
            auto *f = new TfrmFiyatEkle;
            f->kartiAc(stokId ? stokId : kart, QString(), QString());
            ui::GridView *v = f->cxGrid1->view();
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->data()->value(v->dataRow(r), QStringLiteral("ID")).toLongLong() == fiyatId)
                    f->cxGrid1->setFocusedRow(r);
            f->satiriYukle();
            ASSERT_EQ(f->EditFiyatID->text().toLongLong(), fiyatId);
            f->txtSatisFiyat->setValue(satis);
            f->barKaydet->trigger();
            delete f;
        });
        ASSERT_DOUBLE_EQ(satis_(fiyatId), satis);
    }
    double satis_(qint64 fiyatId)
    {
        return scalar(QStringLiteral("select SATISFIYAT from TBLSTOKFIYAT where ID=:I"), {{QStringLiteral("I"), fiyatId}})
            .toDouble();
    }
    double alis_(qint64 fiyatId)
    {
        return scalar(QStringLiteral("select ALISFIYAT from TBLSTOKFIYAT where ID=:I"), {{QStringLiteral("I"), fiyatId}})
            .toDouble();
    }
    QString ad() { return scalar(QStringLiteral("select STOKCINSI from TBLSTOKKAYIT where ID=:I"), {{QStringLiteral("I"), kart}}).toString(); }
    void TearDown() override
    {
        for (const QPointer<QWidget> &w : formlar)
            delete w.data();
        StokIstasyonTest::TearDown();
    }
    qint64 kart = 0, toptan = 0, perakende = 0;
    QList<QPointer<QWidget>> formlar;
};

// Station one has the card open while station two changes a price in the price rows form. A save of station
// one that leaves that price alone keeps station two's price; a change of a price whose row station two wrote
// is refused with the protocol's sentence and nothing of the card is written; opened again, it goes through.
TEST_F(StokKartIstasyonTest, TheCardWritesOnlyItsChangedPricesAndNeverOverAnotherStationsPrice)
{
    TfrmStokKayit *f = kartFormu();
    ikinciSatisFiyati(toptan, 17);

    f->txtPerakendeFiyat->setValue(22);
    messages->clear();
    f->barKaydetClick();
    EXPECT_TRUE(kaydedilmemeSebebi().isEmpty()) << kaydedilmemeSebebi().toStdString();
    EXPECT_DOUBLE_EQ(satis_(toptan), 17);
    EXPECT_DOUBLE_EQ(satis_(perakende), 22);
    EXPECT_DOUBLE_EQ(alis_(toptan), 10);

    // A purchase price goes into both rows: the retail row changed by station two refuses the whole save.
    ikinciSatisFiyati(perakende, 25);
    f->txtStokCinsi->setText(QStringLiteral("KALEM MAVİ"));
    f->txtAlisFiyat->setValue(11);
    messages->clear();
    f->barKaydetClick();
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_DOUBLE_EQ(alis_(toptan), 10);
    EXPECT_DOUBLE_EQ(alis_(perakende), 10);
    EXPECT_DOUBLE_EQ(satis_(perakende), 25);
    EXPECT_EQ(ad(), QStringLiteral("KALEM"));

    // The wholesale price on a card opened before station two's change is refused too.
    TfrmStokKayit *g = kartFormu();
    ikinciSatisFiyati(toptan, 18);
    g->txtSatisFiyat->setValue(16);
    messages->clear();
    g->barKaydetClick();
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_DOUBLE_EQ(satis_(toptan), 18);

    // Opened again the card writes, and goes on writing its own changes within the same second.
    TfrmStokKayit *h = kartFormu();
    h->txtSatisFiyat->setValue(16);
    h->txtAlisFiyat->setValue(11);
    messages->clear();
    h->barKaydetClick();
    h->txtSatisFiyat->setValue(19);
    h->barKaydetClick();
    EXPECT_TRUE(kaydedilmemeSebebi().isEmpty()) << kaydedilmemeSebebi().toStdString();
    EXPECT_DOUBLE_EQ(satis_(toptan), 19);
    EXPECT_DOUBLE_EQ(satis_(perakende), 25);
    EXPECT_DOUBLE_EQ(alis_(perakende), 11);
}

// The bulk price list of station one against station two's price rows form, deletes and an open save.
class TopluFiyatIstasyonTest : public StokKartIstasyonTest
{
protected:
    void SetUp() override
    {
        StokKartIstasyonTest::SetUp();
        if (IsSkipped())
            return;
        const QString kartSql = QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, KDVID) "
                                               "VALUES ('SK', :A, :A, 'ADET', 1) RETURNING ID");
        const QString fiyatSql = QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, "
                                                "SATISFIYAT, DOVIZ, SAVEDATE) VALUES (:S, 'Toptan', 'V', 10, 20, 'TL', "
                                                "CURRENT_TIMESTAMP) RETURNING ID");
        silgi = ekle(*dm, kartSql, {{QStringLiteral("A"), QStringLiteral("SİLGİ")}});
        silgiFiyat = ekle(*dm, fiyatSql, {{QStringLiteral("S"), silgi}});
        defter = ekle(*dm, kartSql, {{QStringLiteral("A"), QStringLiteral("DEFTER")}});
        defterFiyat = ekle(*dm, fiyatSql, {{QStringLiteral("S"), defter}});
    }
    TfrmStokTopluFiyat *liste()
    {
        auto *f = new TfrmStokTopluFiyat;
        formlar << f;
        f->btnKayitBulClick();
        return f;
    }
    // The table row of a price row.
    static int satir(TfrmStokTopluFiyat *f, qint64 fiyatId)
    {
        for (int r = 0; r < f->IBDSMemData().rowCount(); ++r)
            if (f->IBDSMemData().value(r, QStringLiteral("FID")).toLongLong() == fiyatId)
                return r;
        ADD_FAILURE() << "row not listed: " << fiyatId;
        return 0;
    }
    qint64 silgi = 0, silgiFiyat = 0, defter = 0, defterFiyat = 0;
};

TEST_F(TopluFiyatIstasyonTest, TheBulkSaveWritesOnlyWhatChangedAndRefusesRowsChangedOrDeletedSinceTheLoad)
{
    TfrmStokTopluFiyat *f = liste();
    ui::MemTable &t = f->IBDSMemData();
    ASSERT_EQ(t.rowCount(), 3);

    // One cell edited on station one, another item's price changed on station two: each keeps its own.
    t.setValue(satir(f, toptan), QStringLiteral("ALISFIYAT"), 12.0);
    ikinciSatisFiyati(silgiFiyat, 23, silgi);
    messages->clear();
    f->btnTumuKaydetClick();
    EXPECT_TRUE(kaydedilmemeSebebi().isEmpty()) << kaydedilmemeSebebi().toStdString();
    EXPECT_DOUBLE_EQ(alis_(toptan), 12);
    EXPECT_DOUBLE_EQ(satis_(toptan), 15);
    EXPECT_DOUBLE_EQ(satis_(silgiFiyat), 23);
    // Its own saved row goes on saving.
    t.setValue(satir(f, toptan), QStringLiteral("ALISFIYAT"), 13.0);
    f->btnTumuKaydetClick();
    EXPECT_TRUE(kaydedilmemeSebebi().isEmpty()) << kaydedilmemeSebebi().toStdString();
    EXPECT_DOUBLE_EQ(alis_(toptan), 13);

    // A raise of every row meets the row station two changed and the item it deleted: nothing is written,
    // and both items are named.
    ikinci->remove(QStringLiteral("delete from TBLSTOKFIYAT where STOKID=:S"), {{QStringLiteral("S"), defter}});
    ikinci->remove(QStringLiteral("delete from TBLSTOKKAYIT where ID=:S"), {{QStringLiteral("S"), defter}});
    ikinci->FDTransSORGU.commit();
    f->txtSatisFiyatZamOrani->setValue(10);
    f->btnSatisFiyatZammiClick();
    messages->clear();
    f->btnTumuKaydetClick();
    EXPECT_EQ(kaydedilmemeSebebi(), topluFiyatDegistiMesaji({QStringLiteral("SİLGİ"), QStringLiteral("DEFTER")}));
    EXPECT_DOUBLE_EQ(satis_(toptan), 15);
    EXPECT_DOUBLE_EQ(satis_(silgiFiyat), 23);
}

// Station two's save holds a card and has changed its price row, not committed yet. Station one's bulk save
// waits for the card, then finds the row changed and refuses it by name; loaded again, it goes through.
TEST_F(TopluFiyatIstasyonTest, TheBulkSaveWaitsForTheCardsOfItsRowsAndThenSeesTheirChanges)
{
    TfrmStokTopluFiyat *f = liste();
    f->txtAlisFiyatZamOrani->setValue(50);
    f->btnAlisFiyatZamOraniClick();

    ikinci->FDTransSORGU.start();
    db::Query kilit(ikinci->FDTransSORGU, QStringLiteral("select ID from TBLSTOKKAYIT where ID=:I with lock"));
    kilit.setParam(QStringLiteral("I"), kart);
    kilit.openAll();
    db::Query yaz(ikinci->FDTransSORGU,
                  QStringLiteral("update TBLSTOKFIYAT set ALISFIYAT=9, EDITDATE=dateadd(1 second to "
                                 "coalesce(EDITDATE, SAVEDATE)) where ID=:I"));
    yaz.setParam(QStringLiteral("I"), toptan);
    yaz.execute();
    std::thread ikinciKaydeder([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ikinci->FDTransSORGU.commit();
    });
    messages->clear();
    f->btnTumuKaydetClick();
    ikinciKaydeder.join();
    EXPECT_EQ(kaydedilmemeSebebi(), topluFiyatDegistiMesaji({QStringLiteral("KALEM")}));
    EXPECT_DOUBLE_EQ(alis_(toptan), 9);
    EXPECT_DOUBLE_EQ(alis_(silgiFiyat), 10);

    f->btnKayitBulClick();
    f->btnAlisFiyatZamOraniClick();
    messages->clear();
    f->btnTumuKaydetClick();
    EXPECT_TRUE(kaydedilmemeSebebi().isEmpty()) << kaydedilmemeSebebi().toStdString();
    EXPECT_DOUBLE_EQ(alis_(toptan), 13.5);
    EXPECT_DOUBLE_EQ(alis_(silgiFiyat), 15);
    EXPECT_DOUBLE_EQ(alis_(defterFiyat), 15);
}

} // namespace
