// The slip list over 50,000 slips opened as the user opens it ("Teklif Listesi": the quotation tab's query, the
// grid filled and painted, the first slip's lines below it), against isql-fb running the same query and fetching
// every row on the same file. The ratio is printed in the same run; the target is 1.5.
//   VELMORA_BENCH_SLIPS   slips (default 50000), each with two lines; two thirds quotations, a third orders
//   VELMORA_BENCH_ROUNDS  openings timed after the first (default 5)
//   VELMORA_BENCH_BASE    a file to keep the filled database in (filled when missing, used when there)

#include "bench/common/listebench.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "services/komutlar.h"
#include "services/teksip.h"
#include "services/uTekSipListesi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::median;
using bench::params;
using bench::runIsql;

// Times the slip list from its opening to the painted grid and sets that beside isql-fb's time for
// the same query on the same file. main gets a database that doldur can fill, measures isql first
// and ends with exit code 1 if that yields a negative time, then connects the data module,
// prepares the session and times listeyiAc over the rounds. doldur writes the stock cards before
// the slips, because the slip lines carry card ids, and commits everything at the end. listeyiAc
// hands its time back through ms and returns the row count.
void doldur(const QString &dosya, int fisler)
{
    db::Connection c(params(dosya));
    db::Transaction tr(c);
    tr.start();
    db::Query kart(tr, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, STOKCINSI, BIRIM, BARKOD, FIRMAKOD, KDVID) "
                                      "VALUES (:K, :A, 'ADET', :B, :K, 1) RETURNING ID"));
    // Ids are kept in insert order, so card number n lies at index n - 1. The slip lines rely on
    // this to pair an id with its barcode.
    std::vector<qint64> kartlar;
    for (int i = 1; i <= 200; ++i) {
        kart.setParam(QStringLiteral("K"), QStringLiteral("STK%1").arg(i, 5, 10, QLatin1Char('0')));
        kart.setParam(QStringLiteral("A"), QStringLiteral("ÜRÜN ÇEŞİT %1").arg(i));
        kart.setParam(QStringLiteral("B"), QString::number(8690000000000LL + i));
        // RETURNING makes the insert yield a row, so it is opened and read like a select, then
        // closed before the next card reuses the statement.
        kart.open();
        kart.next();
        kartlar.push_back(kart.value(0).toInt64());
        kart.close();
    }
    db::Query bas(tr, QStringLiteral(
                          "INSERT INTO TBLSPRSTEKLIF (KOD, TARIH, SAAT, TALEPTURU, MUSTERIADI, FIRMAYETKILI, TELEFON, "
                          "FAKS, EVRAKNO, TEKLIFTARIHI, ODEMESEKLI, TESLIMTARIHI, SEVKADRES, ACIKLAMALAR, TALEPTIPI, "
                          "TUTAR, DOVIZ, SAVEUSER, SAVEDATE) VALUES (:KOD, :T, '10:30', :TUR, :FIRMA, 'AHMET YILMAZ', "
                          "'5321234567', '3121234567', :NO, :T, 'Peşin', :T, 'Cumhuriyet Mah. 5. Sokak', :NOT, :TIP, "
                          ":TUTAR, 'TL', 'Admin', CURRENT_TIMESTAMP) RETURNING ID"));
    db::Query har(tr, QStringLiteral("INSERT INTO TBLSPRSTEKLIFHAR (SPTKID, BARKOD, FIRMAKOD, STOKCINSI, BIRIM, "
                                     "MIKTAR, FIYAT, ISKONTO, KDV, DOVIZ, GCKOD) VALUES (:F, :B, :FK, :S, 'ADET', :M, "
                                     ":FY, 0, 20, 'TL', :GC)"));
    const QDate ilkGun(2026, 1, 1);
    for (int i = 1; i <= fisler; ++i) {
        // Slips 3, 6, 9 and so on become orders: of 50,000 slips 16,666 are orders and 33,334 are
        // quotations.
        const bool siparis = i % 3 == 0;
        const double tutar = 100 + i % 900;
        bas.setParam(QStringLiteral("KOD"), QStringLiteral("ST%1").arg(i, 13, 10, QLatin1Char('0')));
        bas.setParam(QStringLiteral("T"), ilkGun.addDays(i % 360));
        bas.setParam(QStringLiteral("TUR"), siparis ? QStringLiteral("SF") : QStringLiteral("TF"));
        bas.setParam(QStringLiteral("TIP"), siparis ? QStringLiteral("S") : QStringLiteral("T"));
        bas.setParam(QStringLiteral("FIRMA"), QStringLiteral("MÜŞTERİ FİRMA %1 LTD. ŞTİ.").arg(i % 2000));
        bas.setParam(QStringLiteral("NO"), QStringLiteral("E-%1").arg(i));
        bas.setParam(QStringLiteral("NOT"), i % 7 == 0 ? QStringLiteral("Aylık teklif") : QString());
        // The two lines are 1 x tutar and 2 x tutar/2, so together they make 2 x tutar before the
        // 20 % VAT. Slip 1 has tutar 101 and a total of 242.40.
        bas.setParam(QStringLiteral("TUTAR"), tutar * 2 * 1.2);
        bas.open();
        bas.next();
        const qint64 fid = bas.value(0).toInt64();
        bas.close();
        for (int s = 0; s < 2; ++s) {
            const qint64 k = kartlar[size_t((i + s) % kartlar.size())];
            har.setParam(QStringLiteral("F"), fid);
            har.setParam(QStringLiteral("B"), QString::number(8690000000000LL + (i + s) % 200 + 1));
            har.setParam(QStringLiteral("FK"), QStringLiteral("STK"));
            har.setParam(QStringLiteral("S"), QString::number(k));
            har.setParam(QStringLiteral("M"), 1.0 + s);
            har.setParam(QStringLiteral("FY"), tutar / (1.0 + s));
            har.setParam(QStringLiteral("GC"), siparis ? QStringLiteral("G") : QStringLiteral("C"));
            har.execute();
        }
    }
    // Cards, slips and lines share this one transaction; isql reads over its own connection and
    // would see none of them before the commit.
    tr.commit();
}

// The list opened as "Teklif Listesi" opens it, shown and painted; the rows it shows.
int listeyiAc(double &ms)
{
    QElapsedTimer t;
    t.start();
    services::TfrmTekSipListesi *l = services::tekSipListesiAc(0);
    l->resize(1400, 800);
    l->show();
    QApplication::processEvents();
    // The clock is read before the rows are counted and the form is deleted, so neither is part of
    // the opening time.
    ms = double(t.nsecsElapsed()) / 1e6;
    const int satir = l->grTeklifDBTableView1->view()->rowCount();
    delete l;
    // Events left over from the deleted form are handled here, outside the timing, so that they
    // don't slow the next round.
    QApplication::processEvents();
    return satir;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform when QApplication is constructed, so the variable has to be set before
    // that; a value from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int fisler = envInt("VELMORA_BENCH_SLIPS", 50000);
    const int turlar = envInt("VELMORA_BENCH_ROUNDS", 5);
    QTemporaryDir dir;
    const QString dosya = bench::listeDosyasi(dir, "slips", fisler, doldur);

    // isql runs before the program connects to the file, so the two measurements don't overlap.
    const double q = bench::isqlMedyani(services::Sql::QryTeklifListe, dosya, turlar);
    if (q < 0)
        return 1;

    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(params(dosya));
    core::Session &s = core::session();
    // The session folders point into the temporary directory, which lives until main returns and
    // so outlasts the forms and the data module.
    s.setFolders(dir.path() + QLatin1Char('/'), dir.path());
    s.YetkiOkuma = 1;
    s.KullaniciAdi = QStringLiteral("Admin");
    services::komutlariKaydet();
    int satir = 0;
    const double l = bench::acilisMedyani(turlar, satir, listeyiAc);
    std::printf("slips %d, quotations shown %d\n", fisler, satir);
    bench::listeOraniYaz(l, q, turlar);
    delete dm;
    return 0;
}
