// The retail day-end totals over a year of retail slips (200,000 lines by default) as the user reads them: the
// "GÜN SONU" window given the year as its range (the sales rows, the discount, the grid filled with its footer and
// painted), against isql-fb running the day-end sales query as first written (the lines joined with their cards
// and price rows in force, then grouped) for the same year and fetching every row on the same file. The ratio is
// printed in the same run; the target is 1.5.
//   VELMORA_BENCH_RETAIL_LINES  retail lines (default 200000), five to a slip, a tenth of the slips returns
//   VELMORA_BENCH_ROUNDS        readings timed after the first (default 5)
//   VELMORA_BENCH_BASE          a file to keep the filled database in (filled when missing, used when there)

#include "bench/common/listebench.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/indexbuild.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "sales/gunsonu.h"
#include "sales/komutlar.h"
#include "sales/uGunSonu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::params;

constexpr int kKart = 2000;
const QDate kYilBasi(2026, 1, 1);

// Cards with a price row in force (every fifth one also in DOLAR), and the slips of the year: five lines each,
// from two warehouses, a slip discount on every third one.
void doldur(const QString &dosya, int satirlar)
{
    db::Connection c(params(dosya));
    db::Transaction tr(c);
    tr.start();
    db::Query kart(tr, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, GRUP, BARKOD, KDVID, "
                                      "KAYITDURUM) VALUES (:K, :K, :AD, 'ADET', 'GIDA', :BK, 1, 'Aktif') RETURNING ID"));
    db::Query fiyat(tr, QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, ALISFIYAT, SATISFIYAT, DOVIZ, DURUM) "
                                       "VALUES (:S, 'Perakende', :A, :F, :D, 'V')"));
    std::vector<qint64> kartlar;
    for (int i = 1; i <= kKart; ++i) {
        kart.setParam(QStringLiteral("K"), QStringLiteral("SK%1").arg(i, 8, 10, QLatin1Char('0')));
        kart.setParam(QStringLiteral("AD"), QStringLiteral("ÇİKOLATA ÜRÜN %1").arg(i));
        kart.setParam(QStringLiteral("BK"), QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')));
        kart.open();
        kart.next();
        const qint64 id = kart.value(0).toInt64();
        kart.close();
        kartlar.push_back(id);
        for (const char *dv : {"TL", "DOLAR"}) {
            if (qstrcmp(dv, "DOLAR") == 0 && i % 5 != 0)
                continue;
            fiyat.setParam(QStringLiteral("S"), id);
            fiyat.setParam(QStringLiteral("A"), 4.0 + i % 37);
            fiyat.setParam(QStringLiteral("F"), 6.5 + i % 37);
            fiyat.setParam(QStringLiteral("D"), QString::fromLatin1(dv));
            fiyat.execute();
        }
    }
    db::Query(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ "
                                 "KASA', 'Varsayılan')"))
        .execute();
    db::Query bas(tr, QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, SAAT, FATURATARIH, FATURASAAT, "
                                     "ISLEMTIPI, TIPI, FIRMAADI, GCKOD, DOVIZ, FATTUTAR, KDVTUTAR, FATINDIRIM, SAVEUSER, "
                                     "SAVEDATE) VALUES (1, :KOD, :T, :S, :T, :S, :TUR, 'PF', 'PERAKENDE', :GC, 'TL', "
                                     ":TUTAR, :KDV, :IND, 'Admin', CURRENT_TIMESTAMP) RETURNING ID"));
    db::Query har(tr, QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, BIRIM, FIYAT, KDV, DOVIZ, "
                                     "DEPOADI) VALUES (:F, :ST, :G, :M, 'ADET', :FY, 10, 'TL', :DP)"));
    const int fisler = (satirlar + 4) / 5;
    int yazilan = 0;
    for (int i = 0; i < fisler && yazilan < satirlar; ++i) {
        const bool iade = i % 10 == 9;
        const double tutar = 100; // the header's totals are not read
        bas.setParam(QStringLiteral("KOD"), QStringLiteral("PF%1").arg(i + 1, 13, 10, QLatin1Char('0')));
        bas.setParam(QStringLiteral("T"), kYilBasi.addDays((i * 7) % 365));
        bas.setParam(QStringLiteral("S"), QTime(8, 0).addSecs((i * 53) % 36000));
        bas.setParam(QStringLiteral("TUR"), iade ? QStringLiteral("PI") : QStringLiteral("PS"));
        bas.setParam(QStringLiteral("GC"), iade ? QStringLiteral("G") : QStringLiteral("C"));
        bas.setParam(QStringLiteral("TUTAR"), tutar * 1.1);
        bas.setParam(QStringLiteral("KDV"), tutar * 0.1);
        bas.setParam(QStringLiteral("IND"), i % 3 == 0 ? 1.25 : 0.0);
        bas.open();
        bas.next();
        const qint64 id = bas.value(0).toInt64();
        bas.close();
        for (int s = 0; s < 5 && yazilan < satirlar; ++s, ++yazilan) {
            har.setParam(QStringLiteral("F"), id);
            // Most lines sell the 300 items a shop sells every day, at the item's own price.
            const std::size_t k = std::size_t(i * 13 + s * 101) % (s < 3 ? 300 : kartlar.size());
            har.setParam(QStringLiteral("ST"), kartlar[k]);
            har.setParam(QStringLiteral("G"), iade ? QStringLiteral("SI") : QStringLiteral("C"));
            har.setParam(QStringLiteral("M"), double(1 + s % 3));
            har.setParam(QStringLiteral("FY"), 6.5 + double((k + 1) % 37));
            har.setParam(QStringLiteral("DP"), s % 4 == 3 ? QStringLiteral("DEPO 2") : QStringLiteral("MERKEZ"));
            har.execute();
        }
    }
    tr.commit();
    database::createIndexes(c);
}

// The day-end sales query as first written: the lines joined with their cards and every price row in force, the
// direction's computed columns summed per group.
QString ilkSorgu(const QDate &bas, const QDate &bit)
{
    return QStringLiteral(
               "SELECT f.TARIH, fh.DEPOADI, fh.STOKID, fh.DOVIZ, s.GRUP, s.FIRMAKOD, s.BARKOD, s.STOKCINSI, s.BIRIM, "
               "fh.FIYAT, sf.ALISFIYATNET, COALESCE(SUM(fh.CIKISMIKTAR),0) AS TOPLAMSATIS, "
               "COALESCE(SUM(fh.SATISIADEMIKTAR),0) AS TOPSATISIADE, "
               "COALESCE(SUM(fh.CIKISMIKTAR)-SUM(fh.SATISIADEMIKTAR),0) AS NETSATIS, "
               "COALESCE(SUM(fh.NETTUTARCIKIS),0) AS SATISTUTAR, COALESCE(SUM(fh.NETTUTARSATISIADE),0) AS SATISIADETUTAR, "
               "COALESCE((SUM(fh.CIKISMIKTAR)-SUM(fh.SATISIADEMIKTAR))*sf.ALISFIYATNET,0) AS ALISTUTAR, "
               "CASE WHEN COALESCE((SUM(fh.CIKISMIKTAR)-SUM(fh.SATISIADEMIKTAR))*sf.ALISFIYATNET,0)<>0 THEN "
               "COALESCE(SUM(fh.NETTUTARCIKIS),0)-COALESCE((SUM(fh.CIKISMIKTAR)-SUM(fh.SATISIADEMIKTAR))*sf.ALISFIYATNET,0) "
               "END AS TOPLAMKAR "
               "FROM TBLFATURABAS f Left outer join TBLFATURAHAR fh on (f.ID=fh.FATID) "
               "Left outer join TBLSTOKKAYIT s on (fh.STOKID=s.ID) "
               "Left outer join TBLSTOKFIYAT sf on (s.ID=sf.STOKID) and (sf.DURUM='V') "
               "Where (f.TIPI in ('PF')) and (f.ISLEMTIPI in ('PS','PI')) and (f.TARIH between '%1' and '%2') "
               "GROUP BY f.TARIH, fh.DEPOADI, fh.STOKID, fh.DOVIZ, s.GRUP, s.FIRMAKOD, s.BARKOD, s.STOKCINSI, s.BIRIM, "
               "fh.FIYAT, sf.ALISFIYATNET ORDER BY s.STOKCINSI")
        .arg(bas.toString(Qt::ISODate), bit.toString(Qt::ISODate));
}

sales::TfrmGunSonu *pencere = nullptr;

// The year given as the window's range, the rows read, shown and painted; the rows shown.
int yiliOku(double &ms)
{
    QElapsedTimer t;
    t.start();
    pencere->txtBasTarih->setDate(kYilBasi);
    pencere->txtBitTarih->setDate(QDate(2026, 12, 31));
    pencere->tarihFiltresiUygula();
    QApplication::processEvents();
    ms = double(t.nsecsElapsed()) / 1e6;
    return pencere->cxGrid1DBTableView1->view()->rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int satirlar = envInt("VELMORA_BENCH_RETAIL_LINES", 200000);
    const int turlar = envInt("VELMORA_BENCH_ROUNDS", 5);
    QTemporaryDir dir;
    const QString dosya = bench::listeDosyasi(dir, "retail lines", satirlar, doldur);

    const double q = bench::isqlMedyani(ilkSorgu(kYilBasi, QDate(2026, 12, 31)), dosya, turlar);
    if (q < 0)
        return 1;
    // The window's own query in isql-fb, for where the time goes (the read against the grid's work).
    const double kendi = bench::isqlMedyani(sales::GunSonuSql::perSatis(true)
                                                .replace(QStringLiteral(":Tarih1"), QStringLiteral("'2026-01-01'"))
                                                .replace(QStringLiteral(":Tarih2"), QStringLiteral("'2026-12-31'")),
                                            dosya, turlar);
    std::printf("isql-fb running the window's query: median %.1f ms\n", kendi);

    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(params(dosya));
    core::Session &s = core::session();
    s.setFolders(dir.path() + QLatin1Char('/'), dir.path());
    s.YetkiOkuma = 1;
    s.KullaniciAdi = QStringLiteral("Admin");
    sales::komutlariKaydet();
    pencere = sales::gunSonuAc();
    pencere->resize(1400, 800);
    pencere->show();
    QApplication::processEvents();
    int satir = 0;
    const double l = bench::acilisMedyani(turlar, satir, yiliOku);
    std::printf("retail lines %d, rows shown %d, net left %s\n", satirlar, satir,
                qPrintable(pencere->barNetKalan->text()));
    bench::listeOraniYaz(l, q, turlar);
    delete pencere;
    delete dm;
    return 0;
}
