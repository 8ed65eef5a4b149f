// The A4 print of a stored goods invoice written as PDF, as the WhatsApp send writes it (sales::faturaPdfYaz: the
// header, the lines and the account read back, the template loaded, the pages laid out, the file written), for a
// document of one page and one of twenty: the median time per page of each and their ratio. A print whose cost
// grows only with its pages stays near 1.
//   VELMORA_BENCH_PAGES  pages of the long document (default 20)
//   VELMORA_BENCH_RUNS   prints of each document (default 7)

#include "bench/common/kayitbench.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/report/engine.h"
#include "core/reportcatalog.h"
#include "platform/ui/message.h"
#include "sales/faturabaski.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::median;

// Copies the plain files of one folder and does not go into subfolders. QFile::copy refuses to
// overwrite, so a name already present in hedef ends the copy with false and leaves the earlier
// files in place. A folder without files gives true.
bool kopyala(const QString &kaynak, const QString &hedef)
{
    QDir().mkpath(hedef);
    for (const QString &ad : QDir(kaynak).entryList(QDir::Files))
        if (!QFile::copy(kaynak + u'/' + ad, hedef + u'/' + ad))
            return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before it. A value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Answers each message from its own buttons and default button, so no box waits for a person
    // in an unattended run.
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });
    const int sayfa = envInt("VELMORA_BENCH_PAGES", 20);
    const int turlar = envInt("VELMORA_BENCH_RUNS", 7);

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    const QString dosya = dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");
    if (!QFile::copy(QStringLiteral(VELMORA_TEMPLATE_FDB), dosya)) {
        std::fprintf(stderr, "no template at %s\n", VELMORA_TEMPLATE_FDB);
        return 1;
    }
    // QFile::copy carries the permissions over, so a read-only template would give a database that
    // refuses the inserts below.
    QFile(dosya).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!kopyala(QStringLiteral(VELMORA_SOURCE_DIR "/resources/RAPORLAR"), dir.path() + QStringLiteral("/RAPORLAR"))) {
        std::fprintf(stderr, "the report templates could not be copied\n");
        return 1;
    }
    core::Session &s = core::session();
    s.setFolders(dir.path(), dir.path());
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    // Matches the DNMID 1 that belge writes into its headers.
    s.DonemID = 1;

    // One card a line; a document of `satir` lines of the account.
    qint64 cari = 0;
    // Inserts one invoice and returns its header id; the commit is left to the caller. It reads
    // cari by reference, so the account must be inserted first. Codes are built from satir (FT10,
    // S10-1), so a second call with the same count repeats them.
    auto belge = [&](core::TfrmDmDac &dm, int satir) {
        db::Query bas(dm.FDTransSORGU,
                      QStringLiteral("INSERT INTO TBLFATURABAS (CARIID, DNMID, FATKOD, TARIH, FATURATARIH, ISLEMTIPI, "
                                     "ISLEMADI, TIPI, GCKOD, FIRMAADI, FIRMAADRES, FATURATURU, VADEDRM, DOVIZ, FATTUTAR, "
                                     "KDVTUTAR, FATINDIRIM) VALUES (:C, 1, :K, CURRENT_DATE, CURRENT_DATE, 'SF', 'SF', "
                                     "'CF', 'C', 'ÖLÇÜM TİCARET', 'MERKEZ MAH.', 'Açık', 'Devam', 'TL', :T, :V, 0) "
                                     "RETURNING ID"));
        bas.setParam(QStringLiteral("C"), cari);
        bas.setParam(QStringLiteral("K"), QStringLiteral("FT%1").arg(satir));
        // Each line is 1 x 15 with 20 percent tax, so 18 with tax and 3 of tax: 10 lines give 180
        // and 30.
        bas.setParam(QStringLiteral("T"), satir * 18.0);
        bas.setParam(QStringLiteral("V"), satir * 3.0);
        bas.open();
        bas.next();
        const qint64 id = bas.value(0).toInt64();
        bas.close();
        // Both statements are built once and run again with new parameters for each line; kart is
        // closed after its id is read so that the next round can open it.
        db::Query kart(dm.FDTransSORGU,
                       QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, KDVID, "
                                      "KAYITDURUM) VALUES (:SK, :SK, :AD, 'ADET', :SK, 1, 'Aktif') RETURNING ID"));
        db::Query har(dm.FDTransSORGU,
                      QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, DEPOADI, MIKTAR, BIRIM, FIYAT, KDV, "
                                     "KDVGRUP, GCKOD, DOVIZ) VALUES (:F, :S, 'MERKEZ', 1, 'ADET', 15, 20, '1.GRUP', "
                                     "'C', 'TL')"));
        for (int i = 1; i <= satir; ++i) {
            kart.setParam(QStringLiteral("SK"), QStringLiteral("S%1-%2").arg(satir).arg(i));
            kart.setParam(QStringLiteral("AD"), QStringLiteral("ÜRÜN %1").arg(i));
            kart.open();
            kart.next();
            const qint64 sid = kart.value(0).toInt64();
            kart.close();
            har.setParam(QStringLiteral("F"), id);
            har.setParam(QStringLiteral("S"), sid);
            har.execute();
        }
        return id;
    };

    // Lines per page taken from a first print, so that the long document fills `sayfa` pages.
    struct Olcum
    {
        qint64 id = 0;
        // Pages of the latest print, the divisor for the time per page.
        int sayfa = 0;
        std::vector<double> ms;
    };
    Olcum kisa, uzun;
    try {
        core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
        db::ConnectionParams p;
        p.database = dosya;
        dm->connect(p);
        db::Query sirket(dm->FDTransSORGU, QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES) VALUES "
                                                          "('ÖRNEK TİCARET LTD', 'ATATÜRK CAD. NO 1')"));
        sirket.execute();
        db::Query c(dm->FDTransSORGU, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) "
                                                     "VALUES ('CR1', 'ÖLÇÜM TİCARET', 'Aktif') RETURNING ID"));
        c.open();
        c.next();
        cari = c.value(0).toInt64();
        c.close();
        // Ten lines are meant to fit one page; the check after the prints stops the run if they do
        // not.
        kisa.id = belge(*dm, 10);
        const qint64 deneme = belge(*dm, 1000);
        dm->FDTransSORGU.commit();

        sales::FaturaBaskiKaynagi k;
        k.cariId = cari;
        k.faturaId = deneme;
        // An untimed layout of the 1000-line trial, made only to count its pages. The count is
        // read from the report component afterwards.
        sales::faturaBaskiHazirla(k, sales::FaturaBaski::FiyatliA4)->prepare();
        const int denemeSayfa = core::reportComponent(QStringLiteral("rpCariFatura"))->pageCount();
        // A trial of 40 pages gives 25 lines a page, and 25 x 19.5 = 487 lines for a target of 20.
        // Aiming at the middle of the last page leaves room for error both ways. The max avoids a
        // division by zero.
        const double sayfaBasi = 1000.0 / std::max(1, denemeSayfa);
        uzun.id = belge(*dm, int(sayfaBasi * (sayfa - 0.5)));
        dm->FDTransSORGU.commit();

        // Short and long prints alternate within a round, so a machine that slows down or speeds
        // up during the run affects both medians alike.
        for (int tur = 0; tur < turlar; ++tur)
            for (Olcum *o : {&kisa, &uzun}) {
                k.faturaId = o->id;
                QElapsedTimer saat;
                saat.start();
                QString hata;
                const QString yol = sales::faturaPdfYaz(k, &hata);
                const double ms = double(saat.nsecsElapsed()) / 1e6;
                // An empty path means the print failed, with the reason in hata; its time is not
                // recorded.
                if (yol.isEmpty()) {
                    std::fprintf(stderr, "no PDF: %s\n", qPrintable(hata));
                    return 1;
                }
                o->sayfa = core::reportComponent(QStringLiteral("rpCariFatura"))->pageCount();
                o->ms.push_back(ms);
            }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The short document must have exactly one page, as the printed labels say. The long one may
    // miss the requested count, but needs two pages for a comparison, so asking for one page
    // normally ends here.
    if (kisa.sayfa != 1 || uzun.sayfa < 2) {
        std::fprintf(stderr, "pages %d and %d, not 1 and many\n", kisa.sayfa, uzun.sayfa);
        return 1;
    }
    const double kisaSayfa = median(kisa.ms) / kisa.sayfa, uzunSayfa = median(uzun.ms) / uzun.sayfa;
    std::printf("1 page: %.1f ms; %d pages: %.1f ms (medians of %d prints)\n", median(kisa.ms), uzun.sayfa,
                median(uzun.ms), turlar);
    // The difference removes the fixed cost of a print: 40 ms for 1 page and 600 ms for 20 give
    // 560 / 19 = 29.47 ms.
    std::printf("each page past the first: %.2f ms\n",
                uzun.sayfa > 1 ? (median(uzun.ms) - median(kisa.ms)) / (uzun.sayfa - 1) : 0);
    std::printf("per page: %.2f ms against %.2f ms, ratio %d pages / 1 page: %.2f (target: flat, within 1.2)\n",
                uzunSayfa, kisaSayfa, uzun.sayfa, kisaSayfa > 0 ? uzunSayfa / kisaSayfa : 0);
    // The ratio is only printed; a missed target does not change the exit code.
    return 0;
}
