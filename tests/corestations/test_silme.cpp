// Deletes that other rows may stop, with two stations on one database through the Firebird server: a name of a
// list or a stock card is deleted on A only while no row carries it, counted again once A holds the row, so a
// row that B saves while A's question is open is never left without what it names.

#include "accounts/uCariTipi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAdTanim.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/komutlar.h"
#include "stock/uStokBirim.h"
#include "stock/uStokDepo.h"
#include "stock/uStokFisi.h"
#include "stock/uStokGrup.h"
#include "stock/uStokKayit.h"
#include "tests/support/app/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace core;

namespace {

// Two data modules in one process play two computers on the same server database. A test opens a
// window on station A, presses its delete, and uses the moment of the question to let another
// connection or station B commit a row that needs the record. After the answer Yes, the last
// message and the row counts show whether the record was kept. istasyonda() names the station a
// piece of code runs for, so opening a window and clicking in it are both wrapped in it.
const QString kSoru = QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?");
// The answer expected from the name lists once the name turns out to be in use; the stock card has
// a text of its own.
const QString kKullanimda = QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");

// Adds a second station to the application fixture. The database, the recorder and dm come from
// the base; a and b are set up here.
class SilmeIstasyonlari : public test::AppTest
{
protected:
    void SetUp() override
    {
        tdb = std::make_unique<test::TempDatabase>();
        QString reason;
        // Where no server can be used the test is skipped, not failed. The skip leaves SetUp at
        // once with a and b still null, and TearDown has to cope with that.
        if (!tdb->useServer(&reason))
            GTEST_SKIP() << "server mode not available: " << reason.toStdString();
        session() = Session{};
        session().setFolders(tdb->programDir(), tdb->programDir());
        // The period follows the current year because the slip inserted below is dated
        // CURRENT_DATE and has to fall inside it.
        const int yil = QDate::currentDate().year();
        fillSession(QDate(yil, 1, 1), QDate(yil, 12, 31));
        loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"));
        stock::komutlariKaydet();
        a = TfrmDmDac::olustur();
        // The base fixture's dm and A are the same object; B stays outside the base.
        dm = a;
        a->connect(tdb->serverParams());
        b = new TfrmDmDac;
        // A connection of its own gives B its own transactions, so A sees B's work only once it is
        // committed.
        b->connect(tdb->serverParams());
        messages = std::make_unique<ui::MessageRecorder>();
        yaz(QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('MERKEZ', '', 'Varsayılan')"));
        // Names the warehouse just inserted, so the session's default and the stored row agree.
        session().VarsayilanDepoAdi = QStringLiteral("MERKEZ");
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        // Closed windows may be waiting for deletion; they go while both stations still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The global may name the station used last, so it is set back to A before B is deleted.
        frmDmDac = a;
        delete b;
        AppTest::TearDown();
    }

    // A statement committed on another computer's connection.
    qint64 yaz(const QString &sql, const Params &p = {})
    {
        // The change is committed when yaz returns, so the next count on any station includes it.
        // The result is the new ID when the statement has RETURNING in any letter case, and 0
        // otherwise.
        db::Connection conn(tdb->serverParams());
        db::Transaction tr(conn);
        tr.start();
        db::Query q(tr, sql);
        for (const auto &[ad, deger] : p)
            q.setParam(ad, deger);
        qint64 id = 0;
        if (sql.contains(QStringLiteral("RETURNING"), Qt::CaseInsensitive)) {
            q.execute();
            id = q.value(0).toInt64();
        } else {
            q.execute();
        }
        tr.commit();
        return id;
    }
    // Presses "Sil" on A; when the delete question `soru` comes, B's step runs first, then the answer is Yes.
    // Returns whether the question came.
    bool silerkenB(const QString &soru, const std::function<void()> &sil, const std::function<void()> &bAdimi)
    {
        // Callers expect true, since a delete that was refused before its question would never
        // have given B its turn.
        return soruSirasinda(a, b, soru, sil, bAdimi);
    }

    // Not deleted by this class, unlike b, because it is also the base fixture's dm.
    TfrmDmDac *a = nullptr;
    TfrmDmDac *b = nullptr;
};

// The unused name is picked on A; while A asks, B saves the row that carries it.
TEST_F(SilmeIstasyonlari, ANameThatAnotherStationStartsUsingDuringTheQuestionIsKept)
{
    // None of these rows carries the name 'YENİ' yet, so each list entry is unused when A picks
    // it.
    const qint64 stok = yaz(QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, KDVID) VALUES "
                                           "('SK1', 'K1', 'KALEM', 1) RETURNING ID"));
    const qint64 cari = yaz(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES "
                                           "('C1', 'ALICI', 'Aktif') RETURNING ID"));
    // The slip header exists beforehand because the warehouse case adds a line to it, and the line
    // is what names the warehouse.
    const qint64 fis = yaz(QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, ISLEMTIPI, TIPI) VALUES "
                                          "(1, 'FK0000000000001', CURRENT_DATE, 'SGF', 'SF') RETURNING ID"));
    struct Durum
    {
        // kolon serves twice: as the column in SQL and as the column looked up in the grid.
        const char *tablo, *kolon;
        std::function<QDialog *()> ac;
        QString kullanan; // what B commits meanwhile
    } durumlar[] = {
        {"TBLSTOKBIRIM", "BIRIMADI", [] { return new stock::TfrmStokBirim; },
         QStringLiteral("update TBLSTOKKAYIT set BIRIM='YENİ' where ID=%1").arg(stok)},
        {"TBLSTOKGRUP", "GRUPADI", [] { return new stock::TfrmStokGrup; },
         QStringLiteral("update TBLSTOKKAYIT set GRUP='YENİ' where ID=%1").arg(stok)},
        {"TBLSTOKDEPO", "DEPOADI", [] { return new stock::TfrmStokDepo; },
         QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DEPOADI) VALUES (%1, %2, 'G', "
                        "1, 1, 'YENİ')")
             .arg(fis)
             .arg(stok)},
        {"TBLCARITIPI", "CARITPI", [] { return new accounts::TfrmCariTipi; },
         QStringLiteral("update TBLCARIKAYIT set CARITIPI='YENİ' where ID=%1").arg(cari)},
        {"TBLCARIGRUPADI", "GRUPADI", [] { return new accounts::TfrmCariGrup; },
         QStringLiteral("update TBLCARIKAYIT set GRUBU='YENİ' where ID=%1").arg(cari)},
        {"TBLCARICALDRM", "CALISMADRM", [] { return new accounts::TfrmCariCalDrm; },
         QStringLiteral("update TBLCARIKAYIT set CALISMADRM='YENİ' where ID=%1").arg(cari)},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.tablo);
        // Inserted before the dialog opens, so that its grid loads the name.
        yaz(QStringLiteral("INSERT INTO %1 (%2) VALUES ('YENİ')").arg(QLatin1String(d.tablo), QLatin1String(d.kolon)));
        QPointer<QDialog> f;
        istasyonda(a, [&] {
            f = d.ac();
            f->show();
        });
        auto *grid = f->findChild<ui::DataGrid *>(QStringLiteral("cxGrid1"));
        ASSERT_TRUE(grid);
        // Found by its text, since the list may hold other names; -1 stays if the name did not
        // reach the grid.
        int row = -1;
        for (int r = 0; r < grid->view()->rowCount(); ++r)
            if (grid->view()->value(r, grid->view()->columnIndex(QString::fromLatin1(d.kolon))).toString() ==
                QStringLiteral("YENİ"))
                row = r;
        ASSERT_GE(row, 0);
        grid->setFocusedRow(row);
        // Moving the focus is not a click, so the signal a click would give is sent as well, on
        // station A.
        istasyonda(a, [&] { emit grid->cellClicked(row, 0); });
        const QString adet = QStringLiteral("select count(*) from %1 where %2='YENİ'")
                                 .arg(QLatin1String(d.tablo), QLatin1String(d.kolon));
        // Exactly one row before the delete, so a count of 1 afterwards means that this very row
        // was kept.
        ASSERT_EQ(count(adet), 1);

        QAction *sil = f->findChild<QAction *>(QStringLiteral("barSil"));
        // Take the units: nothing uses 'YENİ' when A asks, the item gets BIRIM='YENİ' while the
        // question is open, and after Yes the new use has to be noticed and the name kept.
        EXPECT_TRUE(silerkenB(kSoru, [sil] { sil->trigger(); }, [&] { yaz(d.kullanan); }));
        EXPECT_EQ(messages->lastText(), kKullanimda);
        EXPECT_EQ(count(adet), 1) << "the row the other station now uses stays";
        delete f.data();
    }
}

// B saves a slip line of the item while A's card asks whether to delete it; a failed delete keeps the card open.
TEST_F(SilmeIstasyonlari, AStockCardGetsNoDeleteWhileAnotherStationSavesALineOfIt)
{
    // The barcode matters here: B's slip finds the item by reading it.
    const qint64 stok = yaz(QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BARKOD, KDVID, "
                                           "KAYITDURUM) VALUES ('SK1', 'K1', 'KALEM', '8690001', 1, 'Aktif') "
                                           "RETURNING ID"));
    yaz(QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) VALUES "
                       "(:S, 'Toptan', 'V', 1, 2, 'TL')"),
        {{QStringLiteral("S"), stok}});
    stock::TfrmStokKayit *kart = nullptr;
    istasyonda(a, [&] {
        kart = stock::stokKartiDuzenle(nullptr, stok, true, true);
        kart->show();
    });
    ASSERT_TRUE(kart);
    // Tells whether the card has deleted itself; the plain pointer is used again only after this
    // one has been checked.
    QPointer<stock::TfrmStokKayit> acik(kart);
    stock::TfrmStokFisi *fisB = nullptr;
    // B's line exists only on screen for now, so A finds no movement when the delete starts.
    istasyonda(b, [&] {
        fisB = stock::yeniStokFisi(nullptr, QStringLiteral("SGF"));
        fisB->txtFirmaAdi->setText(QStringLiteral("ÖRNEK"));
        fisB->txtBarkodOkut->setText(QStringLiteral("8690001"));
        QTest::keyClick(fisB->txtBarkodOkut, Qt::Key_Return);
    });
    ASSERT_EQ(fisB->stokSatirlari().rowCount(), 1);

    // The save falls between A's question and A's answer, when the item goes from unused to used.
    EXPECT_TRUE(silerkenB(QStringLiteral("STOK KAYIT ve Bu Kayda Bağlı FİYAT Kayıtları Silinecektir.?, Silinsinmi."),
                          [kart] { kart->barSilClick(); }, [fisB] { fisB->barKaydetClick(); }));
    EXPECT_FALSE(fisB->EditStokFisID->text().isEmpty()) << "B's slip was saved";
    EXPECT_EQ(messages->lastText(), QStringLiteral("Hareketi olan STOK KAYDI silinemez."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLSTOKKAYIT where ID=%1").arg(stok)), 1);
    // Looks for lines whose item is gone, the state a delete based on the earlier count would
    // leave behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURAHAR h where not exists "
                                   "(select 1 from TBLSTOKKAYIT k where k.ID=h.STOKID)")),
              0);
    ASSERT_FALSE(acik.isNull());

    // The line goes on B; the card, changed on B since A opened it, is not deleted by A, and A's card stays open.
    yaz(QStringLiteral("delete from TBLFATURAHAR"));
    // The edit time has to differ from the one A read: 10:00:00 becomes 10:00:05. Without an edit
    // time the save time is taken, and without that the present.
    yaz(QStringLiteral("update TBLSTOKKAYIT set STOKCINSI='KALEM 2', EDITDATE=dateadd(5 second to "
                       "coalesce(EDITDATE, SAVEDATE, current_timestamp)) where ID=%1")
            .arg(stok));
    messages->clear();
    // No step of B is needed this time, so the question is simply answered from the queue.
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(a, [kart] { kart->barSilClick(); });
    // Had the card scheduled its own deletion it would vanish here, which gives the null check
    // below its meaning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the lines gone the item is unused again, so the reason must be the changed record and
    // not a movement.
    EXPECT_EQ(kaydedilmemeSebebi(), KayitDegistiMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLSTOKKAYIT where ID=%1").arg(stok)), 1);
    ASSERT_FALSE(acik.isNull()) << "the card stays on screen";
    EXPECT_TRUE(kart->isVisible());
    EXPECT_EQ(kart->EditStokKayitID->text().toLongLong(), stok);
}

} // namespace
