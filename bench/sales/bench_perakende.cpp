// Retail slips saved through the save protocol on a shop-sized database: 50,000 stock cards with their document
// lines, accounts and their ledger, the index list of a new database. Each slip is a cash sale of 20 lines into
// the default cash box: the header, the lines and the one cash row. The same inserts run first as one isql-fb
// script with one commit per slip on a copy of the same file; then perakendeKaydet saves them, the events run
// before the next save as at the till.
//   VELMORA_BENCH_SLIPS        slips (default 1000)
//   VELMORA_BENCH_LINES        lines per slip (default 20)
//   VELMORA_BENCH_MOVEMENTS    account ledger rows of the file (default 100000)
//   VELMORA_BENCH_STOCK_CARDS  stock cards (default 50000; twice as many document lines)
//   VELMORA_BENCH_BASE         a file to keep the filled database in (filled when missing, used when there)

#include "bench/accounts/fill.h"
#include "bench/common/belgebench.h"
#include "bench/common/kayitbench.h"
#include "bench/stock/fill.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/numberseries.h"
#include "database/src/schema.h"
#include "platform/ui/message.h"
#include "sales/perakendeislem.h"
#include "stock/komutlar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::freshCopy;
using bench::median;
using bench::params;
using bench::runIsql;
using bench::sqlText;

// isqlScript repeats this day as SQL text, so the two must be changed together.
const QDate kTarih(2026, 5, 10);

// g_base is the filled file and g_database the one the saves run on; makeBase and main set them
// before anything reads them.
QString g_base, g_database;
qint64 g_firstStok = 0, g_lastStok = 0, g_kasa = 0;
qint64 g_firstDocId = 0; // above every header and every link of the filled ledgers

qint64 stokOf(int i, int s) { return g_firstStok + (qint64(i) * 104729 + s * 131) % (g_lastStok - g_firstStok + 1); }
double miktarOf(int s) { return 1 + s % 3; }
double fiyatOf(int i, int s) { return 5 + (i + s) % 40 + 0.5; }

// The header shared by both runs. isqlScript writes the cash box name and a zero FATINDIRIM as
// literals, so a changed name or a discount set here has to be repeated there.
sales::PerakendeFis fisOf()
{
    sales::PerakendeFis f;
    f.tarih = kTarih;
    f.kasaId = g_kasa;
    f.kasaAdi = QStringLiteral("MERKEZ KASA");
    return f;
}

// Empties the table before filling it, so one table serves all slips of a run. The constant values
// (tax, group, unit, depot, delivery state) stand again as literals in isqlScript, and both places
// must agree for the results to match.
void satirlariDoldur(ui::MemTable &t, int i, int satir)
{
    t.clear();
    for (int s = 0; s < satir; ++s) {
        const int r = t.appendRow();
        t.setValue(r, QStringLiteral("STOKID"), stokOf(i, s));
        t.setValue(r, QStringLiteral("MIKTAR"), miktarOf(s));
        t.setValue(r, QStringLiteral("FIYAT"), fiyatOf(i, s));
        t.setValue(r, QStringLiteral("KDV"), 20.0);
        t.setValue(r, QStringLiteral("KDVGRUP"), QStringLiteral("1.GRUP"));
        t.setValue(r, QStringLiteral("BIRIM"), QStringLiteral("ADET"));
        t.setValue(r, QStringLiteral("DEPOADI"), QStringLiteral("MERKEZ"));
        t.setValue(r, QStringLiteral("EMANETDRM"), QStringLiteral("Teslim"));
    }
}

// QString::number ignores the locale and writes a point, so 8.5 becomes 8.5000 and is valid SQL
// everywhere; a decimal comma would split the value in two.
QString num(decimal::Decimal d) { return QString::number(d.toDouble(), 'f', 4); }
QString num(double d) { return QString::number(d, 'f', 4); }

// The same inserts, one commit per slip: the header with the id the cash row needs, the lines and the cash row,
// the codes following their series.
QString isqlScript(int n, int satir)
{
    // The series continue from the last codes in the filled file. fatKod and kasaKod are advanced
    // once per slip and carried into the next round; the account code is not needed for cash
    // sales.
    auto [fatKod, cariKod, kasaKod] = bench::lastCodes(g_base);
    (void)cariKod;
    QString out;
    QTextStream ts(&out);
    const QString tarih = QStringLiteral("'2026-05-10'");
    ui::MemTable t(sales::perakendeSatirAlanlari());
    for (int i = 0; i < n; ++i) {
        fatKod = database::FaturaKodUret(fatKod);
        // The id is written out because the line and cash inserts that follow must name it.
        // runProtocol sets the generator so that its saves start from the same number.
        const qint64 id = g_firstDocId + i;
        const sales::PerakendeFis f = fisOf();
        satirlariDoldur(t, i, satir);
        // Computed by the sales module from the same lines, so tax and rounding are not worked out
        // a second time here.
        const sales::PerakendeToplami top = sales::perakendeToplami(t, f.indirim);
        const QString now = sqlText(core::auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        const QString saat = sqlText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        ts << "INSERT INTO TBLFATURABAS (ID,DNMID,KASAID,HSPID,CARIID,FATKOD,TARIH,SAAT,ISLEMTIPI,FIRMAADI,FATTUTAR,"
              "KDVTUTAR,FATINDIRIM,TIPI,GCKOD,DOVIZ,FATURATARIH,FATURASAAT,FATURATURU,ILGILINOT,SAVEUSER,SAVEDATE) "
              "VALUES ("
           << id << ",1," << g_kasa << ",NULL,NULL," << sqlText(fatKod) << "," << tarih << "," << saat
           << ",'PS','MERKEZ KASA - '," << num(top.fatTutar) << "," << num(top.kdvTutar)
           << ",0,'PF','C','TL'," << tarih << "," << saat << ",'Kapalı','','Admin'," << now << ");\n";
        for (int s = 0; s < satir; ++s)
            ts << "INSERT INTO TBLFATURAHAR (FATID,STOKID,DEPOADI,BIRIM,MIKTAR,FIYAT,ISK1,ISK2,KDV,KDVGRUP,GCKOD,"
                  "SONKULTARIH,DOVIZ,EMANETDRM) VALUES ("
               << id << "," << stokOf(i, s) << ",'MERKEZ','ADET'," << num(miktarOf(s)) << "," << num(fiyatOf(i, s))
               << ",NULL,NULL,20,'1.GRUP','C',NULL,'TL','Teslim');\n";
        kasaKod = database::KasaHarKodUret(kasaKod);
        // MODULID and MODULADI tie the cash row to its slip, and summary finds the row by them.
        // The net amount goes into ALACAK, the column summary adds up.
        ts << "INSERT INTO TBLKASAHAR (KASAID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,BORC,ALACAK,DOVIZ,ACIKLAMA,"
              "ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES ("
           << g_kasa << ",1," << sqlText(kasaKod) << "," << id << ",'PerakendeTh'," << tarih << "," << saat
           << ",NULL," << num(top.net) << ",'TL'," << sqlText(fatKod + QStringLiteral(", Nakit Satış - "))
           << ",'PS','G','Admin'," << now << ");\n";
        ts << "COMMIT;\n";
    }
    return out;
}

struct Sonuc
{
    // Sum of kayit in seconds, so connecting and filling the line tables are left out.
    double toplam = 0;
    std::vector<double> kayit; // per save, seconds
};

// Saves the slips one by one and times each. error must be empty on entry, otherwise the loop does
// not start and the result stays empty.
Sonuc runProtocol(int n, int satir, QString *error)
{
    bench::belgeOturumu(QStringLiteral("MERKEZ"));
    core::TfrmDmDac dm;
    dm.connect(params(g_database));
    // The next value drawn is then g_firstDocId, the first id of the script: for 1001 the
    // generator is set to 1000.
    db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLFATURABAS_ID TO %1").arg(g_firstDocId - 1)).execute();
    dm.FDTransSORGU.commitRetaining();
    stock::komutlariKaydet();

    Sonuc sonuc;
    ui::MemTable t(sales::perakendeSatirAlanlari());
    int kaydedilen = 0;
    for (int i = 0; i < n && error->isEmpty(); ++i) {
        // A new header for each slip, so nothing from the previous save can carry over.
        sales::PerakendeFis f = fisOf();
        satirlariDoldur(t, i, satir);
        QElapsedTimer e;
        // Started after the lines are filled, so only the save and the events it leaves are
        // measured.
        e.start();
        // The comparison counts as 1 or 0. A save that is not Done does not stop the loop and its
        // time is kept; the shortfall is reported after the loop.
        kaydedilen += sales::perakendeKaydet(f, t) == core::SaveOutcome::Done;
        QApplication::processEvents();
        sonuc.kayit.push_back(e.nsecsElapsed() / 1e9);
    }
    for (double d : sonuc.kayit)
        sonuc.toplam += d;
    // With 997 of 1000 done it reports 3 failed. An error already set is not overwritten.
    if (error->isEmpty() && kaydedilen != n)
        *error = QStringLiteral("%1 of %2 saves failed").arg(n - kaydedilen).arg(n);
    dm.disconnect();
    return sonuc;
}

// What a run left: slips, their totals, lines, their amounts and cash rows.
QString summary()
{
    // The lower bound :F keeps the filled ledgers out, so only the slips of the run count. The
    // casts make the sums exact to four decimals, so the texts of two runs can be compared. The
    // closing 7 equals the number of selected columns and must follow them.
    return bench::summaryOf(g_database,
                            QStringLiteral(
                                "select (select count(*) from TBLFATURABAS where ID >= :F and TIPI='PF'), "
                                "(select sum(CAST(FATTUTAR AS NUMERIC(18,4))) from TBLFATURABAS where ID >= :F), "
                                "(select sum(CAST(KDVTUTAR AS NUMERIC(18,4))) from TBLFATURABAS where ID >= :F), "
                                "(select count(*) from TBLFATURAHAR where FATID >= :F and GCKOD='C'), "
                                "(select sum(CAST(NETTUTAR AS NUMERIC(18,4))) from TBLFATURAHAR where FATID >= :F), "
                                "(select count(*) from TBLKASAHAR where MODULADI='PerakendeTh' and MODULID >= :F), "
                                "(select sum(CAST(ALACAK AS NUMERIC(18,4))) from TBLKASAHAR where MODULADI='PerakendeTh' "
                                "and MODULID >= :F) from RDB$DATABASE"),
                            g_firstDocId, 7);
}

// Handed to filledBase as a callback without arguments, so it takes the file from g_base. The
// indexes come last because building them over finished rows costs less than maintaining them
// through each insert.
void fill()
{
    bench::doldur(g_base, bench::kKartSayisi, envInt("VELMORA_BENCH_MOVEMENTS", 100000), bench::kTohum, false);
    const int kartlar = envInt("VELMORA_BENCH_STOCK_CARDS", bench::kStokSayisi);
    bench::stokDoldur(g_base, kartlar, kartlar * 2, bench::kStokTohum);
    bench::indeksleriKur(g_base, QStringLiteral("IND_FHARSTOKID "));
}

// Gets the filled file, then reads from it the card range, the cash box and the first free
// document id that the rest of the run depends on.
bool makeBase(const QString &dir, QString *error)
{
    if (!bench::filledBase(QStringLiteral(VELMORA_TEMPLATE_FDB), dir, &g_base, fill, error))
        return false;
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, QStringLiteral(
                        "select (select min(ID) from TBLSTOKKAYIT), (select max(ID) from TBLSTOKKAYIT), "
                        "(select min(ID) from TBLKASAKAYIT), (select coalesce(max(ID),0) from TBLFATURABAS), "
                        "(select coalesce(max(MODULID),0) from TBLKASAHAR where MODULADI='PerakendeTh') "
                        "from RDB$DATABASE"));
    q.open();
    q.next();
    g_firstStok = q.value(0).toInt64();
    g_lastStok = q.value(1).toInt64();
    g_kasa = q.value(2).toInt64();
    // Cash rows may point past the last header. With headers up to 1000 and links up to 1200 the
    // slips start at 1201, so summary cannot pick up an old cash row. Empty tables give 1.
    g_firstDocId = std::max(q.value(3).toInt64(), q.value(4).toInt64()) + 1;
    tr.commit();
    // An id of 0 is taken as a missing row; without a card or a cash box the slips would refer to
    // nothing.
    if (g_kasa == 0 || g_lastStok == 0) {
        *error = QStringLiteral("the filled file has no cash box or no stock card");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::BelgeBenchi benchi(argc, argv);
    g_database = benchi.veritabani();
    QString error;
    QElapsedTimer doldurma;
    // Covers all of makeBase, so a kept base file shows a much shorter time than a fresh fill.
    doldurma.start();
    if (!makeBase(benchi.klasor(), &error))
        return bench::hataIleBit(error);
    const int n = envInt("VELMORA_BENCH_SLIPS", 1000);
    const int satir = envInt("VELMORA_BENCH_LINES", 20);
    std::printf("filled in %.1f s: %d retail slips of %d lines to save\n", doldurma.nsecsElapsed() / 1e9, n, satir);

    Sonuc p;
    // The lambdas work on the locals by reference: p and error are filled while this call runs and
    // are read only after it.
    const bench::KayitKarsilastirma k = bench::kayitlariKarsilastir(
        g_base, g_database, [&] { return isqlScript(n, satir); }, [&] { p = runProtocol(n, satir, &error); }, summary,
        &error);
    const double isql = k.isql;
    // Checked before the figures are printed, since p may then hold only part of the slips.
    if (!error.isEmpty())
        return bench::hataIleBit(error);
    // Seconds become milliseconds a slip: 4 s for 1000 slips is 4.00 ms. The median stands beside
    // the mean because a few slow saves raise the mean but hardly move the median.
    std::printf("isql-fb script %.3f s (%.2f ms a slip); protocol %.3f s (%.2f ms a slip, median %.2f ms); "
                "results %s\n",
                isql, 1000 * isql / n, p.toplam, 1000 * p.toplam / n, 1000 * median(p.kayit),
                k.results());
    std::printf("ratio protocol / isql-fb %.2f (target <= 2.00)\n", p.toplam / isql);
    // The exit code tells whether both runs left the same rows and sums; the speed ratio does not
    // affect it.
    return bench::sonuclarAyni(k) ? 0 : 1;
}
