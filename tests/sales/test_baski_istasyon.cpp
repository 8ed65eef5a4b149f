// Two stations on one server database: the prints read the stored document, so what the other station saved is
// what prints here once this form holds it, and a document the other station deleted prints, exports and labels
// nothing here and says it is gone.

#include "accounts/ekstreacici.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/report/engine.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/faturabaski.h"
#include "sales/uFatura.h"
#include "tests/support/app/istasyon_fixture.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTest>

using namespace sales;

namespace {

class BaskiIstasyonTest : public test::IstasyonTest
{
protected:
    void SetUp() override
    {
        IstasyonTest::SetUp();
        if (IsSkipped())
            return;
        checkOrphansAtEnd = false;
        copyReports();
        exec("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('MERKEZ', 'MERKEZ', 'Varsayılan')");
        core::session().VarsayilanDepoAdi = QStringLiteral("MERKEZ");
        exec("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, KDVID, KAYITDURUM) VALUES "
             "('KSK-1', 'KSK-1', 'KAŞIK', 'ADET', '123', 1, 'Aktif')");
        exec("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) SELECT ID, 'Toptan', "
             "'V', 10, 15, 'TL' FROM TBLSTOKKAYIT");
        exec("UPDATE TBLSTOKKDV SET KDVORAN=0 WHERE ID=1");
        cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('CR1', 'ALICI TİCARET', "
                        "'Aktif') RETURNING ID");
        faturaRaporGoster = [this](report::Report &r, FaturaBaski, QWidget *) {
            ++gosterim;
            const QString pdf = tdb->programDir() + "/istasyon.pdf";
            ASSERT_TRUE(r.exportPdf(pdf));
            metin = test::pdfText(pdf);
        };
    }
    void TearDown() override
    {
        faturaRaporGoster = [](report::Report &r, FaturaBaski, QWidget *p) { r.showPreview(p); };
        IstasyonTest::TearDown();
    }
    TfrmFatura *ac(core::TfrmDmDac *s, qint64 id, bool silme)
    {
        return formAc<TfrmFatura>(s, [&] { return faturaAc(nullptr, id, silme); });
    }

    qint64 cari = 0;
    int gosterim = 0;
    QString metin;
};

TEST_F(BaskiIstasyonTest, ADocumentDeletedOnTheOtherStationPrintsNothingHereAndSaysItIsGone)
{
    // Station A saves a slip of two spoons.
    TfrmFatura *yeni = nullptr;
    istasyonda(a, [&] {
        yeni = yeniFatura(nullptr, accounts::yeniFaturaAlanlari(*accounts::faturaTuru("SF"), cari));
        for (int i = 0; i < 2; ++i) {
            yeni->txtBarkodOkut->setText("123");
            QTest::keyClick(yeni->txtBarkodOkut, Qt::Key_Return);
        }
        yeni->barKaydetClick();
    });
    formlar << yeni;
    const qint64 id = yeni->EditFaturaID->text().toLongLong();
    ASSERT_NE(id, 0) << messages->texts().join(u'\n').toStdString();

    // Both hold it; A prints what is stored.
    TfrmFatura *fa = ac(a, id, false);
    ASSERT_NE(fa, nullptr);
    istasyonda(a, [&] { fa->barFaturaYazdir->trigger(); });
    ASSERT_EQ(gosterim, 1);
    EXPECT_TRUE(metin.contains("30,00")) << metin.toStdString();

    // B deletes it.
    TfrmFatura *silB = ac(b, id, true);
    ASSERT_NE(silB, nullptr);
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(b, [&] { silB->barSilClick(); });
    ASSERT_EQ(count("select count(*) from TBLFATURABAS where ID=:F", {{"F", id}}), 0);

    // A's prints, labels and export find nothing and say so; nothing is shown or written.
    gosterim = 0;
    for (QAction *komut : {fa->barFaturaYazdir, fa->barFaturaYazResmi1, fa->barIrsYazResNokta, fa->barEtiketBastirTumu}) {
        messages->clear();
        istasyonda(a, [&] { komut->trigger(); });
        EXPECT_EQ(messages->texts(), QStringList{KayitYokMesaji}) << komut->text().toStdString();
    }
    EXPECT_EQ(gosterim, 0);
    messages->clear();
    istasyonda(a, [&] { fa->barEFaturaExport->trigger(); });
    EXPECT_EQ(messages->texts(), QStringList{ExportBosMesaji});
    QString hata;
    istasyonda(a, [&] { EXPECT_TRUE(faturaPdfYaz(fa->baskiKaynagi(), &hata).isEmpty()); });
    EXPECT_EQ(hata, KayitYokMesaji);
    // The document's own opener on A says nothing opens either.
    EXPECT_EQ(ac(a, id, false), nullptr);
}

} // namespace
