// Adding a scanned line to a goods invoice as the barcode box does it (the card read by its barcode, the line
// appended, the totals recalculated, the window's events run), from line 1 to line 200 of one document: each
// scan timed, the median over the rounds per line, and the ratio of the 200th line to the 10th (each the median
// of the five lines ending there) printed, with the same medians at lines between (where the time steps up).
// A flat form stays near 1.
//   VELMORA_BENCH_LINES  lines per document (default 200)
//   VELMORA_BENCH_RUNS   documents scanned (default 7)

#include "bench/common/satisoturum.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/uFatura.h"
#include "stock/komutlar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int envInt(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString barkod(int i) { return QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')); }

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });
    const int satirlar = envInt("VELMORA_BENCH_LINES", 200);
    const int turlar = envInt("VELMORA_BENCH_RUNS", 7);

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    const QString dosya = bench::satisDosyasi(dir);
    if (dosya.isEmpty())
        return 1;
    try {
        core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
        db::ConnectionParams p;
        p.database = dosya;
        dm->connect(p);
        stock::komutlariKaydet();
        db::Query depo(dm->FDTransSORGU, QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) "
                                                        "VALUES ('MERKEZ', 'MERKEZ', 'Varsayılan')"));
        depo.execute();
        // One card a line, each with its price row in force.
        db::Query kart(dm->FDTransSORGU,
                       QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, KDVID, "
                                      "KAYITDURUM) VALUES ('', :FK, :AD, 'ADET', :BK, 1, 'Aktif') RETURNING ID"));
        db::Query fiyat(dm->FDTransSORGU, QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, "
                                                         "SATISFIYAT, DOVIZ) VALUES (:S, 'Toptan', 'V', 10, 15, 'TL')"));
        for (int i = 1; i <= satirlar; ++i) {
            kart.setParam(QStringLiteral("FK"), QStringLiteral("FK%1").arg(i));
            kart.setParam(QStringLiteral("AD"), QStringLiteral("ÜRÜN %1").arg(i));
            kart.setParam(QStringLiteral("BK"), barkod(i));
            kart.open();
            kart.next();
            const qint64 id = kart.value(0).toInt64();
            kart.close();
            fiyat.setParam(QStringLiteral("S"), id);
            fiyat.execute();
        }
        dm->FDTransSORGU.commit();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::vector<std::vector<double>> sureler(static_cast<size_t>(satirlar));
    for (int tur = 0; tur < turlar; ++tur) {
        sales::TfrmFatura *f = sales::yeniCarisizFatura(nullptr, QStringLiteral("SF"));
        QApplication::processEvents();
        QElapsedTimer saat;
        for (int i = 1; i <= satirlar; ++i) {
            f->txtBarkodOkut->setText(barkod(i));
            saat.start();
            f->barkodOkut();
            QApplication::processEvents();
            sureler[size_t(i - 1)].push_back(double(saat.nsecsElapsed()) / 1e6);
        }
        if (f->stokSatirlari().rowCount() != satirlar) {
            std::fprintf(stderr, "the document holds %d lines, not %d\n", f->stokSatirlari().rowCount(), satirlar);
            return 1;
        }
        delete f;
    }
    std::vector<double> satirBasi;
    for (const auto &v : sureler)
        satirBasi.push_back(median(v));
    auto pencere = [&](int son) {
        const int bas = std::max(0, son - 5);
        return median(std::vector<double>(satirBasi.begin() + bas, satirBasi.begin() + son));
    };
    for (int k : {5, 10, 15, 20, 30, 50, 100, 150, 200})
        if (k <= satirlar)
            std::printf("line %d: %.3f ms\n", k, pencere(k));
    const int ilk = std::min(10, satirlar);
    const double onuncu = pencere(ilk), sonuncu = pencere(satirlar);
    std::printf("scanned line %d: %.3f ms, line %d: %.3f ms (medians of %d documents, five lines each)\n", ilk, onuncu,
                satirlar, sonuncu, turlar);
    std::printf("ratio line %d / line %d: %.2f (target: within 1.2)\n", satirlar, ilk, onuncu > 0 ? sonuncu / onuncu : 0);
    return 0;
}
