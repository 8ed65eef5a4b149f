// Goods invoices saved through the save protocol on a shop-sized database: 5,000 accounts with 500,000 ledger
// rows, 50,000 stock cards with their document lines, the index list of a new database. Each invoice is a closed
// sale of 50 lines paid cash, with an account: the header, the lines, two account rows and a cash row. The same
// inserts run as one isql-fb script with one commit per invoice on a copy of the same file; then the protocol
// saves them with the account list and the stock list open, each save refreshing them and the windows' events
// run before the next save, as a user waits for them. The two take turns for a few rounds, each on a fresh
// copy, and their medians are compared in wall and in processor time.
//   VELMORA_BENCH_INVOICES     invoices (default 1000)
//   VELMORA_BENCH_LINES        lines per invoice (default 50)
//   VELMORA_BENCH_MOVEMENTS    ledger rows of the file (default 500000)
//   VELMORA_BENCH_STOCK_CARDS  stock cards (default 50000; twice as many document lines)
//   VELMORA_BENCH_BASE         a file to keep the filled database in (filled when missing, used when there)
//   VELMORA_BENCH_LISTS        the lists open: "cari,stok" (default), "cari", "stok" or "yok"
//   VELMORA_BENCH_ROUNDS       rounds of isql-fb and the protocol taking turns (default 3)

#include "accounts/uCariListe.h"
#include "bench/accounts/fill.h"
#include "bench/common/belgebench.h"
#include "bench/common/kayitbench.h"
#include "bench/stock/fill.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/numberseries.h"
#include "database/src/schema.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "sales/faturaislem.h"
#include "stock/komutlar.h"
#include "stock/uStokListe.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::freshCopy;
using bench::median;
using bench::params;
using bench::runIsql;
using bench::sqlText;

const QDate kTarih(2026, 5, 10);
const QTime kSaat(10, 30);

QString g_base, g_database;
qint64 g_firstCari = 0, g_lastCari = 0, g_firstStok = 0, g_lastStok = 0, g_kasa = 0;
qint64 g_firstDocId = 0; // above every header and every invoice link of the filled ledger

qint64 cariOf(int i) { return g_firstCari + (qint64(i) * 7919) % (g_lastCari - g_firstCari + 1); }
qint64 stokOf(int i, int s) { return g_firstStok + (qint64(i) * 104729 + s * 131) % (g_lastStok - g_firstStok + 1); }
double miktarOf(int s) { return 1 + s % 5; }
double fiyatOf(int i, int s) { return 10 + (i + s) % 90 + 0.25; }

// The lists open during the saves: "cari,stok" (default), "cari", "stok" or "yok" (to see what each costs).
QString listeler()
{
    const QString l = qEnvironmentVariable("VELMORA_BENCH_LISTS");
    return l.isEmpty() ? QStringLiteral("cari,stok") : l;
}

// The invoice as the form hands it over, and its lines.
sales::Fatura faturaOf(int i)
{
    sales::Fatura f;
    f.islemTipi = QStringLiteral("SF");
    f.gcKod = QStringLiteral("C");
    f.cariId = cariOf(i);
    f.tarih = kTarih;
    f.saat = kSaat;
    f.firmaAdi = QStringLiteral("FİRMA %1").arg(i);
    f.faturaNo = QStringLiteral("B-%1").arg(i);
    f.kapali = true;
    f.odeme = sales::OdemeSekli::Nakit;
    f.kasaId = g_kasa;
    f.ilgiliNot = sales::NotYeri;
    return f;
}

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
    }
}

QString num(double d) { return QString::number(d, 'f', 4); }

// The same inserts, one commit per invoice: the header with the id the postings need, the lines, the account
// rows "Fatura" and "FaturaTh" and the cash row, the codes following their series.
QString isqlScript(int n, int satir)
{
    auto [fatKod, cariKod, kasaKod] = bench::lastCodes(g_base);
    QString out;
    QTextStream ts(&out);
    const QString tarih = QStringLiteral("'2026-05-10'"), saat = QStringLiteral("'10:30:00'");
    ui::MemTable t(sales::faturaSatirAlanlari());
    for (int i = 0; i < n; ++i) {
        fatKod = database::FaturaKodUret(fatKod);
        const qint64 id = g_firstDocId + i;
        const sales::Fatura f = faturaOf(i);
        satirlariDoldur(t, i, satir);
        const auto top = sales::faturaToplami(t, f.tevkifat, f.indirim);
        const QString net = num(top->net.toDouble());
        const QString now = sqlText(core::auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ts << "INSERT INTO TBLFATURABAS (ID,CARIID,KASAID,DNMID,FATKOD,TARIH,FATURATARIH,SAAT,FATURASAAT,ISLEMTIPI,"
              "ISLEMADI,FIRMAADI,FATURANO,FATTUTAR,FATINDIRIM,KDVTUTAR,FATURATURU,VADEDRM,DOVIZ,GCKOD,ILGILINOT,TIPI,"
              "SAVEUSER,SAVEDATE) VALUES ("
           << id << "," << f.cariId << "," << g_kasa << ",1," << sqlText(fatKod) << "," << tarih << "," << tarih
           << "," << saat << "," << saat << ",'SF','SF'," << sqlText(f.firmaAdi) << "," << sqlText(f.faturaNo) << ","
           << num(top->fatTutar.toDouble()) << ",0," << num(top->kdvTutar.toDouble())
           << ",'Kapalı','T','TL','C','','CF','Admin'," << now << ");\n";
        for (int s = 0; s < satir; ++s)
            ts << "INSERT INTO TBLFATURAHAR (FATID,STOKID,DIGERADI,DEPOADI,MIKTAR,BIRIM,FIYAT,KDV,KDVGRUP,GCKOD,DOVIZ,"
                  "AMBALAJDURUM) VALUES ("
               << id << "," << stokOf(i, s) << ",'','MERKEZ'," << miktarOf(s) << ",'ADET'," << num(fiyatOf(i, s))
               << ",20,'1.GRUP','C','TL','');\n";
        const bench::ScriptBelgesi b{id, f.cariId, f.faturaNo, tarih, saat, net, now};
        const QString aciklama = fatKod + QStringLiteral(", ") + f.faturaNo + QLatin1Char(' ');
        cariKod = database::CariHarKodUret(cariKod);
        bench::cariHarSatiri(ts, b, "Fatura", true, "SF", aciklama, cariKod);
        cariKod = database::CariHarKodUret(cariKod);
        bench::cariHarSatiri(ts, b, "FaturaTh", false, "FT", aciklama, cariKod);
        kasaKod = database::KasaHarKodUret(kasaKod);
        bench::kasaHarSatiri(ts, b, g_kasa, "FaturaTh", "FT", aciklama + f.firmaAdi, kasaKod);
        ts << "COMMIT;\n";
    }
    return out;
}

struct Sonuc
{
    double toplam = 0;
    double islemci = 0;        // the process's CPU time over the saves, seconds (the engine's work included)
    std::vector<double> kayit; // per save, seconds
};

// CPU time of the whole process: apart from the disk's waits, which other work on the machine lengthens.
double islemciSaniye() { return bench::processCpuSeconds(); }

Sonuc runProtocol(int n, int satir, QString *error)
{
    bench::belgeOturumu(QStringLiteral("MERKEZ"));
    core::TfrmDmDac dm;
    dm.connect(params(g_database));
    db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLFATURABAS_ID TO %1").arg(g_firstDocId - 1)).execute();
    dm.FDTransSORGU.commitRetaining();
    static const bool kayitli = [] {
        stock::komutlariKaydet();
        sales::faturaSorgulariniKaydet();
        return true;
    }();
    (void)kayitli;

    Sonuc sonuc;
    const QString acik = listeler();
    accounts::TfrmCariListe *cariler = acik.contains(QLatin1String("cari")) ? accounts::cariListeAc() : nullptr;
    stock::TfrmStokListe *stoklar = acik.contains(QLatin1String("stok")) ? new stock::TfrmStokListe : nullptr;
    if (cariler)
        cariler->resize(1200, 800);
    if (stoklar) {
        stoklar->resize(1200, 800);
        stoklar->show();
    }
    QApplication::processEvents();
    if ((cariler && cariler->grCariListe->view()->rowCount() == 0) ||
        (stoklar && stoklar->cxGrid1->view()->rowCount() == 0))
        *error = QStringLiteral("a list shows no rows");
    ui::MemTable t(sales::faturaSatirAlanlari());
    int kaydedilen = 0;
    const double islemciBas = islemciSaniye();
    for (int i = 0; i < n && error->isEmpty(); ++i) {
        sales::Fatura f = faturaOf(i);
        satirlariDoldur(t, i, satir);
        const auto top = sales::faturaToplami(t, f.tevkifat, f.indirim);
        f.brutTutar = top->brut;
        f.netTutar = top->net;
        core::SaveRequest r;
        r.form = nullptr;
        r.date = f.tarih;
        r.table = QStringLiteral("TBLFATURABAS");
        r.cards = sales::faturaKartlari(f, t);
        r.write = [&f, &t](core::SaveWriter &w) { sales::faturaYaz(w, f, t); };
        QElapsedTimer e;
        e.start();
        kaydedilen += core::saveRecord(r) == core::SaveOutcome::Done;
        QApplication::processEvents();
        sonuc.kayit.push_back(e.nsecsElapsed() / 1e9);
    }
    sonuc.islemci = islemciSaniye() - islemciBas;
    for (double d : sonuc.kayit)
        sonuc.toplam += d;
    if (error->isEmpty() && kaydedilen != n)
        *error = QStringLiteral("%1 of %2 saves failed").arg(n - kaydedilen).arg(n);
    delete stoklar;
    delete cariler;
    QApplication::processEvents();
    dm.disconnect();
    return sonuc;
}

// What a run left: invoices, lines, their amounts and postings.
QString summary()
{
    return bench::summaryOf(g_database,
                            QStringLiteral(
                                "select (select count(*) from TBLFATURABAS where ID >= :F), "
                                "(select sum(CAST(FATTUTAR AS NUMERIC(18,4))) from TBLFATURABAS where ID >= :F), "
                                "(select count(*) from TBLFATURAHAR where FATID >= :F), "
                                "(select sum(CAST(NETTUTAR AS NUMERIC(18,4))) from TBLFATURAHAR where FATID >= :F), "
                                "(select count(*) from TBLCARIHAR where MODULADI in ('Fatura','FaturaTh') and MODULID >= :F), "
                                "(select sum(CAST(BORC AS NUMERIC(18,4))) from TBLCARIHAR where MODULADI='Fatura' and MODULID >= :F), "
                                "(select sum(CAST(ALACAK AS NUMERIC(18,4))) from TBLKASAHAR where MODULADI='FaturaTh' and MODULID >= :F) "
                                "from RDB$DATABASE"),
                            g_firstDocId, 7);
}

// The accounts and their ledger without indexes, the stock cards and their lines (which make the line index),
// then the rest of the index list a new database gets.
void fill()
{
    bench::doldur(g_base, bench::kKartSayisi, envInt("VELMORA_BENCH_MOVEMENTS", bench::kHareketSayisi), bench::kTohum,
                  false);
    const int kartlar = envInt("VELMORA_BENCH_STOCK_CARDS", bench::kStokSayisi);
    bench::stokDoldur(g_base, kartlar, kartlar * 2, bench::kStokTohum);
    bench::indeksleriKur(g_base, QStringLiteral("IND_FHARSTOKID "));
}

bool makeBase(const QString &dir, QString *error)
{
    if (!bench::filledBase(QStringLiteral(VELMORA_TEMPLATE_FDB), dir, &g_base, fill, error))
        return false;
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, QStringLiteral(
                        "select (select min(ID) from TBLCARIKAYIT), (select max(ID) from TBLCARIKAYIT), "
                        "(select min(ID) from TBLSTOKKAYIT), (select max(ID) from TBLSTOKKAYIT), "
                        "(select min(ID) from TBLKASAKAYIT), (select coalesce(max(ID),0) from TBLFATURABAS), "
                        "(select coalesce(max(MODULID),0) from TBLCARIHAR where MODULADI in ('Fatura','FaturaTh')), "
                        "(select coalesce(max(MODULID),0) from TBLKASAHAR where MODULADI='FaturaTh') from RDB$DATABASE"));
    q.open();
    q.next();
    g_firstCari = q.value(0).toInt64();
    g_lastCari = q.value(1).toInt64();
    g_firstStok = q.value(2).toInt64();
    g_lastStok = q.value(3).toInt64();
    g_kasa = q.value(4).toInt64();
    g_firstDocId = std::max({q.value(5).toInt64(), q.value(6).toInt64(), q.value(7).toInt64()}) + 1;
    tr.commit();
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
    doldurma.start();
    if (!makeBase(benchi.klasor(), &error))
        return bench::hataIleBit(error);
    const int n = envInt("VELMORA_BENCH_INVOICES", 1000);
    const int satir = envInt("VELMORA_BENCH_LINES", 50);
    std::printf("filled in %.1f s: %d invoices of %d lines to save\n", doldurma.nsecsElapsed() / 1e9, n, satir);

    const int rounds = envInt("VELMORA_BENCH_ROUNDS", 3);
    std::vector<double> kayitlar; // every save of every round
    const bench::Sirayla k = bench::siraylaKarsilastir(
        g_base, g_database, rounds, [&] { return isqlScript(n, satir); },
        [&] {
            const Sonuc p = runProtocol(n, satir, &error);
            kayitlar.insert(kayitlar.end(), p.kayit.begin(), p.kayit.end());
            return std::pair{p.toplam, p.islemci};
        },
        summary, &error);
    if (!error.isEmpty())
        return bench::hataIleBit(error);
    for (size_t r = 0; r < k.isqlWall.size(); ++r)
        std::printf("round %zu: isql-fb %.2f ms an invoice (CPU %.2f), protocol %.2f ms an invoice (CPU %.2f)\n",
                    r + 1, 1000 * k.isqlWall[r] / n, 1000 * k.isqlCpu[r] / n, 1000 * k.programWall[r] / n,
                    1000 * k.programCpu[r] / n);
    std::printf("medians of %zu rounds: isql-fb %.2f ms an invoice (CPU %.2f); protocol with the lists %s open "
                "%.2f ms an invoice (CPU %.2f, median save %.2f ms); results %s\n",
                k.isqlWall.size(), 1000 * median(k.isqlWall) / n, 1000 * median(k.isqlCpu) / n,
                qPrintable(listeler()), 1000 * median(k.programWall) / n, 1000 * median(k.programCpu) / n,
                1000 * median(kayitlar), k.results());
    std::printf("ratio protocol / isql-fb: wall %.2f, CPU %.2f (target <= 2.00)\n", k.wallRatio(), k.cpuRatio());
    return bench::sonuclarAyni(k) ? 0 : 1;
}
