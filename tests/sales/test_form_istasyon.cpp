// Two stations on one server database run the goods invoice form: a document changed or deleted by the other
// station since it was opened is neither saved nor deleted, a card deleted meanwhile refuses the save, and two
// documents on one item both go through, the second waiting for the first.

#include "accounts/ekstreacici.h"
#include "cashbank/kasa.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/stok.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/uFatura.h"
#include "tests/support/app/istasyon_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <thread>

using namespace sales;

namespace {

class FaturaIstasyonTest : public test::IstasyonTest
{
protected:
    void SetUp() override
    {
        IstasyonTest::SetUp();
        if (IsSkipped())
            return;
        stok = depoVeKasik();
        exec(QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) VALUES "
                            "(:S, 'Toptan', 'V', 10, 15, 'TL')"),
             {{QStringLiteral("S"), stok}});
        exec(QStringLiteral("UPDATE TBLSTOKKDV SET KDVORAN=0 WHERE ID=1"));
        cari = insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES "
                                       "('CR1', 'ALICI TİCARET', 'Aktif') RETURNING ID"));
    }
    // A new sales slip of the account on station `s`, with `adet` scans of the spoon.
    TfrmFatura *yeni(core::TfrmDmDac *s, int adet)
    {
        TfrmFatura *f = nullptr;
        istasyonda(s, [&] {
            f = yeniFatura(nullptr, accounts::yeniFaturaAlanlari(*accounts::faturaTuru("SF"), cari));
            for (int i = 0; i < adet; ++i) {
                f->txtBarkodOkut->setText(QStringLiteral("123"));
                QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
            }
        });
        formlar << f;
        return f;
    }
    TfrmFatura *ac(core::TfrmDmDac *s, qint64 id, bool silme)
    {
        return formAc<TfrmFatura>(s, [&] { return faturaAc(nullptr, id, silme); });
    }
    static qint64 id(TfrmFatura *f) { return f->EditFaturaID->text().toLongLong(); }
    double miktar(qint64 fatId)
    {
        return scalar(QStringLiteral("select sum(MIKTAR) from TBLFATURAHAR where FATID=:F"), {{QStringLiteral("F"), fatId}})
            .toDouble();
    }
    double borc(qint64 fatId)
    {
        return scalar(QStringLiteral("select BORC from TBLCARIHAR where MODULID=:F and MODULADI='Fatura'"),
                      {{QStringLiteral("F"), fatId}})
            .toDouble();
    }
    static bool tut(db::Transaction &tr, const QString &tablo, qint64 kartId)
    {
        tr.start();
        db::Query q(tr, QStringLiteral("select ID from %1 where ID=:I with lock").arg(tablo));
        q.setParam(QStringLiteral("I"), kartId);
        q.open();
        const bool var = q.next();
        q.close();
        return var;
    }

    qint64 stok = 0, cari = 0;
};

TEST_F(FaturaIstasyonTest, ADocumentChangedOrDeletedMeanwhileIsNeitherSavedNorDeleted)
{
    TfrmFatura *ilk = yeni(a, 2);
    ASSERT_EQ(kaydet(a, ilk), core::SaveOutcome::Done) << messages->texts().join(u'\n').toStdString();
    const qint64 fatId = id(ilk);
    ASSERT_NE(fatId, 0);

    // Both stations open the document; B changes the quantity and saves first.
    TfrmFatura *fa = ac(a, fatId, false);
    TfrmFatura *silA = ac(a, fatId, true);
    TfrmFatura *fb = ac(b, fatId, false);
    ASSERT_TRUE(fa && fb && silA);
    fb->stokSatirlari().setValue(0, "MIKTAR", 5.0);
    ASSERT_EQ(kaydet(b, fb), core::SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(miktar(fatId), 5);
    EXPECT_DOUBLE_EQ(borc(fatId), 75);
    const db::Value duzenleme = scalar(QStringLiteral("select EDITDATE from TBLFATURABAS where ID=:F"), {{"F", fatId}});

    // A's stale edit is refused with the protocol's sentence: B's lines and posting stay.
    fa->stokSatirlari().setValue(0, "MIKTAR", 9.0);
    EXPECT_EQ(kaydet(a, fa), core::SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_DOUBLE_EQ(miktar(fatId), 5);
    EXPECT_DOUBLE_EQ(borc(fatId), 75);
    EXPECT_EQ(scalar(QStringLiteral("select EDITDATE from TBLFATURABAS where ID=:F"), {{"F", fatId}}).toDateTime(),
              duzenleme.toDateTime());
    // A's delete of what it opened before B's change is refused too.
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(a, [&] { silA->barSilClick(); });
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where ID=%1").arg(fatId)), 1);

    // B deletes it; A's save of its stale copy neither resurrects nor inserts it.
    TfrmFatura *silB = ac(b, fatId, true);
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(b, [&] { silB->barSilClick(); });
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where ID=%1").arg(fatId)), 0);
    EXPECT_EQ(kaydet(a, fa), core::SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURAHAR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR")), 0);
}

TEST_F(FaturaIstasyonTest, ACardDeletedMeanwhileRefusesTheSave)
{
    // The item goes while A's document holds a line of it.
    TfrmFatura *f = yeni(a, 1);
    exec(QStringLiteral("DELETE FROM TBLSTOKFIYAT WHERE STOKID=:S"), {{QStringLiteral("S"), stok}});
    exec(QStringLiteral("DELETE FROM TBLSTOKKAYIT WHERE ID=:S"), {{QStringLiteral("S"), stok}});
    EXPECT_EQ(kaydet(a, f), core::SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji);
    EXPECT_TRUE(f->EditFaturaID->text().isEmpty());
    EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);

    // The account goes while another document is open for it.
    const qint64 yeniStok = insertId(QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, "
                                                    "BARKOD, KDVID, KAYITDURUM) VALUES ('', 'KSK-2', 'KAŞIK', 'ADET', "
                                                    "'123', 1, 'Aktif') RETURNING ID"));
    ASSERT_NE(yeniStok, 0);
    TfrmFatura *g = yeni(a, 1);
    ASSERT_EQ(g->stokSatirlari().rowCount(), 1);
    exec(QStringLiteral("DELETE FROM TBLCARIKAYIT WHERE ID=:C"), {{QStringLiteral("C"), cari}});
    EXPECT_EQ(kaydet(a, g), core::SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR")), 0);
}

TEST_F(FaturaIstasyonTest, TwoSavesOnOneItemWaitForEachOtherAndBothGoThrough)
{
    TfrmFatura *fa = yeni(a, 2);
    TfrmFatura *fb = yeni(b, 3);
    // Another station's save is in the middle of its transaction, holding the item; it ends 300 ms later.
    db::Connection diger(tdb->serverParams());
    db::Transaction tr(diger);
    ASSERT_TRUE(tut(tr, QStringLiteral("TBLSTOKKAYIT"), stok));
    std::thread biter([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    const core::SaveOutcome ilk = kaydet(a, fa);
    biter.join();
    EXPECT_EQ(ilk, core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(kaydet(b, fb), core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_NE(id(fa), id(fb));
    EXPECT_DOUBLE_EQ(miktar(id(fa)), 2);
    EXPECT_DOUBLE_EQ(miktar(id(fb)), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select %1 from TBLFATURAHAR Har where Har.STOKID=:S")
                                .arg(ledgers::kalanSql(QStringLiteral("Har"))),
                            {{QStringLiteral("S"), stok}})
                         .toDouble(),
                     -5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where CARIID=%1").arg(cari)), 2);
}

} // namespace
