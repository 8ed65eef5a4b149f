// Scanning into a retail slip as the barcode box does it (the card read by its barcode with its retail price row,
// the line appended or raised, the totals recalculated, the window's events run), from line 1 to line 200 of one
// slip, over a shop of 50,000 cards: each scan timed, the median over the rounds per line; printed beside the
// indexed barcode lookup alone (the same read without the screen). A flat screen keeps line 200 near line 10, and
// a scan stays within 2x of the lookup. The database has the secondary indexes a company database is made with.
//   VELMORA_BENCH_STOCK_CARDS  cards in the shop (default 50,000)
//   VELMORA_BENCH_LINES        lines per slip (default 200)
//   VELMORA_BENCH_RUNS         slips scanned (default 7)

#include "bench/common/satisoturum.h"
#include "bench/stock/fill.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/indexbuild.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"
#include "stock/belgeformu.h"
#include "stock/komutlar.h"
#include "stock/stoksorgu.h"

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

// The cards of bench::stokDoldur, spread over the shop.
QString barkod(int i, int kartlar, int satirlar)
{
    const int n = 1 + int((qint64(i) * (kartlar - 1)) / std::max(1, satirlar));
    return QStringLiteral("869%1").arg(n, 10, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });
    const int kartlar = envInt("VELMORA_BENCH_STOCK_CARDS", bench::kStokSayisi);
    const int satirlar = envInt("VELMORA_BENCH_LINES", 200);
    const int turlar = envInt("VELMORA_BENCH_RUNS", 7);

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    const QString dosya = bench::satisDosyasi(dir);
    if (dosya.isEmpty())
        return 1;
    core::session().KullaniciTuru = QStringLiteral("Yönetici");
    try {
        bench::stokDoldur(dosya, kartlar, 1000, bench::kStokTohum);
        {
            // A company database made by the program has its secondary indexes (the barcode's among them).
            db::ConnectionParams p;
            p.database = dosya;
            db::Connection c(p);
            const database::IndexRun r = database::createIndexes(c);
            if (!r.ok) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(r.failedStatement), qPrintable(r.error));
                return 1;
            }
        }
        core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
        db::ConnectionParams p;
        p.database = dosya;
        dm->connect(p);
        stock::komutlariKaydet();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    // The lookup alone: the screen's own read of a card by its barcode.
    std::vector<double> okumalar;
    {
        const QString sql = stock::Sql::kartFiyat(stock::FiyatPerakende, QStringLiteral("(Stok.BARKOD=:BKOD)"));
        QElapsedTimer saat;
        for (int tur = 0; tur < turlar; ++tur)
            for (int i = 1; i <= satirlar; ++i) {
                saat.start();
                const db::RowSet rs = stock::sqlOku(sql, {{QStringLiteral("BKOD"), barkod(i, kartlar, satirlar)}});
                okumalar.push_back(double(saat.nsecsElapsed()) / 1e6);
                if (rs.rowCount() != 1) {
                    std::fprintf(stderr, "barcode %s found %d rows\n", qPrintable(barkod(i, kartlar, satirlar)),
                                 rs.rowCount());
                    return 1;
                }
            }
    }

    std::vector<std::vector<double>> sureler(static_cast<size_t>(satirlar));
    for (int tur = 0; tur < turlar; ++tur) {
        sales::TfrmPerakende *f = sales::hizliSatisAc();
        QApplication::processEvents();
        QElapsedTimer saat;
        for (int i = 1; i <= satirlar; ++i) {
            f->txtBarkodOkut->setText(barkod(i, kartlar, satirlar));
            saat.start();
            f->barkodOkut();
            QApplication::processEvents();
            sureler[size_t(i - 1)].push_back(double(saat.nsecsElapsed()) / 1e6);
        }
        if (f->stokSatirlari().rowCount() != satirlar) {
            std::fprintf(stderr, "the slip holds %d lines, not %d\n", f->stokSatirlari().rowCount(), satirlar);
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
    for (int k : {5, 10, 20, 50, 100, 150, 200})
        if (k <= satirlar)
            std::printf("line %d: %.3f ms\n", k, pencere(k));
    const int ilk = std::min(10, satirlar);
    const double onuncu = pencere(ilk), sonuncu = pencere(satirlar), okuma = median(okumalar);
    std::printf("%d cards; scanned line %d: %.3f ms, line %d: %.3f ms (medians of %d slips, five lines each)\n",
                kartlar, ilk, onuncu, satirlar, sonuncu, turlar);
    std::printf("barcode lookup alone: %.3f ms (median of %zu)\n", okuma, okumalar.size());
    std::printf("ratio line %d / line %d: %.2f (target: within 1.2)\n", satirlar, ilk, onuncu > 0 ? sonuncu / onuncu : 0);
    std::printf("ratio line %d / lookup: %.2f (target: within 2)\n", satirlar, okuma > 0 ? sonuncu / okuma : 0);
    return 0;
}
