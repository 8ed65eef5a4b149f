// Two stations on one server database rewrite their items' lines of one opening slip at the same time: the
// slip's total always follows all its lines, never one station's stale view of them.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "stock/komutlar.h"
#include "stock/stokkart.h"
#include "tests/support/app/app_fixture.h"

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

} // namespace
