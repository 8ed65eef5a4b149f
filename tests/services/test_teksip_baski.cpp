// The prints of a stored slip read back from their PDF: the kind's title, the lines with the stock names, one VAT
// row per rate, the stored total and, for quotations and orders, that total in words of the slip's currency; a
// slip never saved or gone prints nothing; the PDF is named after the firm inside the PDF folder whatever the firm's
// title holds.

#include "core/amountwords.h"
#include "core/session.h"
#include "platform/report/engine.h"
#include "services/teksip.h"
#include "services/teksipbaski.h"
#include "tests/services/teksip_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace services;

namespace {

// Each test stores a slip through the inherited helpers and then prints it by its id, so the print
// shows what the database holds and not the struct in memory.
class TekSipBaski : public test::TekSipTest
{
protected:
    // Writes to one fixed file that the next call overwrites, so the text has to be taken before
    // another slip is printed. A missing report is recorded as a failure and gives an empty text,
    // which lets the caller go on to its own checks instead of using a null pointer.
    QString pdf(qint64 id)
    {
        report::Report *rep = tekSipBaskisi(*dm, id);
        if (!rep) {
            ADD_FAILURE() << "no report";
            return {};
        }
        const QString yol = tdb->programDir() + QStringLiteral("/baski.pdf");
        EXPECT_TRUE(rep->exportPdf(yol));
        return test::pdfText(yol);
    }
};

TEST_F(TekSipBaski, EachKindPrintsItsTitleLinesVatRowsAndTheStoredTotal)
{
    struct Durum
    {
        const char *tur, *baslik;
        int doviz;
        bool yaziyla;
    };
    for (const Durum d : {Durum{"TF", "TEKLİF FİŞİ", 0, true}, Durum{"SF", "SİPARİŞ FİŞİ", 1, true},
                          Durum{"UF", "ÜRETİM FİŞİ", 2, false}}) {
        SCOPED_TRACE(d.tur);
        TekSip f = yeni(d.tur);
        f.doviz = d.doviz;
        // 37.5 - 3.75 + 6.75 = 40.5 and 10 + 0.8 = 10.8: 51.30.
        ASSERT_EQ(kaydet(f, *satirlar({{kalem, 3, 12.5, 20, 10}, {vida, 20, 0.5, 8}})), core::SaveOutcome::Done);
        // The VAT looked for is per rate: 20 % of 33.75 is 6.75. The 51,30 is the sum of both
        // lines with their VAT.
        const QString metin = pdf(f.id);
        for (const QString &parca : {QString::fromUtf8(d.baslik), f.kod, QStringLiteral("ÖRNEK MÜŞTERİ"),
                                     QStringLiteral("KURŞUN KALEM"), QStringLiteral("VİDA 4X40"),
                                     QStringLiteral("KDV %8"), QStringLiteral("KDV %20"), QStringLiteral("6,75"),
                                     QStringLiteral("51,30")})
            EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
        // The searches above would pass with a surplus row; counting the common prefix shows that
        // two rates give exactly two rows.
        EXPECT_EQ(metin.count(QStringLiteral("KDV %")), 2) << metin.toStdString();
        // Currency index 1 is worded in dollars, so the dollar order must not carry the lira
        // wording of the same 51.30.
        const QString yazi = d.doviz == 1 ? core::TutarYaziDolar(51.3) : core::TutarYaziTL(51.3);
        EXPECT_EQ(metin.contains(yazi), d.yaziyla) << yazi.toStdString() << "\n" << metin.toStdString();
        if (d.yaziyla) {
            EXPECT_TRUE(metin.contains(tekSipDoviz(d.doviz))) << metin.toStdString();
        }
    }
}

TEST_F(TekSipBaski, ASlipNeverSavedOrGonePrintsNothing)
{
    QString hata;
    // Id 0 stands for a slip not yet saved: no report and no reason. An id that is not in the
    // table gives no report either, but fills the reason.
    EXPECT_EQ(tekSipBaskisi(*dm, 0, &hata), nullptr);
    EXPECT_TRUE(hata.isEmpty());
    EXPECT_EQ(tekSipBaskisi(*dm, 4711, &hata), nullptr);
    EXPECT_EQ(hata, TekSipKayitYokMesaji);
    EXPECT_FALSE(tekSipYazdir(*dm, 4711));
    EXPECT_EQ(messages->lastText(), TekSipKayitYokMesaji);
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
    // The text still holds the reason of the failed call for 4711, so finding it empty afterwards
    // shows that this call clears it.
    EXPECT_TRUE(tekSipPdfYaz(*dm, 0, &hata).isEmpty());
    EXPECT_TRUE(hata.isEmpty());
}

TEST_F(TekSipBaski, ThePdfIsNamedAfterTheFirmInsideThePdfFolder)
{
    const QString klasor = core::session().PdfKlasoru;
    // An empty path would make QDir stand for the working directory, and the folder comparison
    // below would then prove nothing.
    ASSERT_FALSE(klasor.isEmpty());
    struct Durum
    {
        const char *firma, *dosya;
    };
    // Slashes come out as underscores and the name does not begin with a dot, so a title cannot
    // lead out of the folder. The title ".." leaves nothing usable and falls back to "Cari".
    for (const Durum d : {Durum{"ÖRNEK MÜŞTERİ", "ÖRNEK MÜŞTERİ.pdf"}, Durum{"../../etc/A/B", "_._etc_A_B.pdf"},
                          Durum{"..", "Cari.pdf"}}) {
        SCOPED_TRACE(d.firma);
        TekSip f = yeni(TurTeklif, QString::fromUtf8(d.firma));
        ASSERT_EQ(kaydet(f, *satirlar({{kalem, 1, 2, 0}})), core::SaveOutcome::Done);
        QString hata;
        const QString yol = tekSipPdfYaz(*dm, f.id, &hata);
        ASSERT_FALSE(yol.isEmpty()) << hata.toStdString();
        EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(klasor).absolutePath());
        EXPECT_EQ(QFileInfo(yol).fileName(), QString::fromUtf8(d.dosya));
        EXPECT_TRUE(test::pdfText(yol).contains("TEKLİF FİŞİ"));
    }
}

} // namespace
