// Split-paid retail slips saved through the save protocol on a shop-sized database: 50,000 stock cards with their
// document lines, accounts and their ledger, the index list of a new database, two cash boxes and two bank accounts
// with different card commissions. Each slip is a sale of 20 lines paid with five rows: two cash boxes, two bank
// accounts (each at its own rate) and one current account. The same inserts run first as one isql-fb script with
// one commit per slip on a copy of the same file; then sales::cokluKaydet saves them, the events run before the
// next save as at the till.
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
#include "database/ledgers/banka.h"
#include "database/src/numberseries.h"
#include "database/src/schema.h"
#include "platform/ui/message.h"
#include "sales/coklutahsilat.h"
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
using bench::median;
using bench::params;
using bench::sqlText;
using decimal::Decimal;

// Saves the same generated slips in two ways, as a plain SQL script and through the save protocol,
// and compares both the time and the rows left behind. makeBase fills or reuses a database file
// and stores its ids in the globals, so it has to succeed before the other functions run. Both
// ways take their lines from satirlariDoldur and their payments from tahsilatOf, which depend only
// on the slip number, the line count and those ids. summary then reads the results back, and the
// exit code tells whether they agree.
const QDate kTarih(2026, 5, 10);

// g_base is the filled file, from which the ids and the last codes are read; g_database is the
// file the protocol saves into and summary reads.
QString g_base, g_database;
qint64 g_firstStok = 0, g_lastStok = 0, g_kasa1 = 0, g_kasa2 = 0, g_hesap1 = 0, g_hesap2 = 0, g_cari = 0;
qint64 g_firstDocId = 0; // above every header and every link of the filled ledgers
// fill writes these rates to the two bank accounts and isqlScript uses them for its own bank rows,
// so both sides must see the same values. A kept base file still holds the rates it was filled
// with.
const int kOran1 = 2, kOran2 = 3;

// Spreads the lines over the cards, wrapping inside the range of ids. With ids 1 to 50000, slip 1
// starts at card 4730 (104729 % 50000 = 4729, plus 1) and its next line takes 4861. The qint64
// cast matters: in int the product would overflow from slip 20506 on. The ids between the first
// and the last are taken to be without gaps.
qint64 stokOf(int i, int s) { return g_firstStok + (qint64(i) * 104729 + s * 131) % (g_lastStok - g_firstStok + 1); }
double miktarOf(int s) { return 1 + s % 3; }
double fiyatOf(int i, int s) { return 5 + (i + s) % 40 + 0.5; }

void satirlariDoldur(ui::MemTable &t, int i, int satir)
{
    // Callers reuse one table for all slips, so the lines of the previous slip have to go first.
    t.clear();
    for (int s = 0; s < satir; ++s) {
        const int r = t.appendRow();
        t.setValue(r, QStringLiteral("STOKID"), stokOf(i, s));
        t.setValue(r, QStringLiteral("MIKTAR"), miktarOf(s));
        t.setValue(r, QStringLiteral("FIYAT"), fiyatOf(i, s));
        // The script writes this rate, the group, the unit, the depot and the delivery state as
        // literals, so a change here has to be made there too.
        t.setValue(r, QStringLiteral("KDV"), 20.0);
        t.setValue(r, QStringLiteral("KDVGRUP"), QStringLiteral("1.GRUP"));
        t.setValue(r, QStringLiteral("BIRIM"), QStringLiteral("ADET"));
        t.setValue(r, QStringLiteral("DEPOADI"), QStringLiteral("MERKEZ"));
        t.setValue(r, QStringLiteral("EMANETDRM"), QStringLiteral("Teslim"));
    }
}

// The five rows of a slip of net `net`: 10 on the account, 20 and 15 by card, 5 in the second box, the rest in the
// first.
sales::CokluTahsilat tahsilatOf(Decimal net)
{
    sales::CokluTahsilat t;
    t.fisTutari = net;
    const Decimal on = Decimal::fromInteger(10);
    // The fixed rows add up to 5 + 20 + 15 + 10 = 50 and the first box takes the remainder, so the
    // five rows always equal the net: a net of 300 puts 250 there. The net has to exceed 50 for
    // that row to stay positive. The order counts as well, because the script's header stores the
    // second box and the second account.
    t.kasa = {{g_kasa1, net - Decimal::fromInteger(50)}, {g_kasa2, Decimal::fromInteger(5)}};
    t.hesap = {{g_hesap1, Decimal::fromInteger(20)}, {g_hesap2, Decimal::fromInteger(15)}};
    t.cari = {{g_cari, on}};
    // The script's header carries these three names joined with " - " as one literal, so they have
    // to be changed together.
    t.kasaAdi = QStringLiteral("ŞUBE KASA");
    t.bankaHesap = QStringLiteral("HALKBANK");
    t.unvan = QStringLiteral("BENCH CARİ");
    return t;
}

sales::PerakendeFis fisOf()
{
    sales::PerakendeFis f;
    f.tarih = kTarih;
    return f;
}

QString num(Decimal d) { return QString::number(d.toDouble(), 'f', 4); }
// Goes through Decimal first, so that doubles are rounded like the amounts of the other overload.
// QString::number writes a decimal point whatever the locale, as SQL needs.
QString num(double d) { return QString::number(Decimal::fromDouble(d).toDouble(), 'f', 4); }

QString lastBankCode()
{
    // The connection is declared before the transaction, so the transaction is destroyed first.
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start(true);
    return bench::lastCode(tr, "HRKKOD", "TBLBNKHESAPHAR");
}

// The same inserts, one commit per slip: the header with the targets of the last row of each table, the lines, then
// the cash, bank and account rows with their codes following their series.
QString isqlScript(int n, int satir)
{
    // The series continue from the last codes of the filled file. Each generator call takes the
    // previous code and returns the next, so these variables have to live across all slips.
    auto [fatKod, cariKod, kasaKod] = bench::lastCodes(g_base);
    QString hesapKod = lastBankCode();
    QString out;
    QTextStream ts(&out);
    const QString tarih = QStringLiteral("'2026-05-10'");
    // Dereferenced at once, so the type "PS" has to be known to the ledger.
    const ledgers::banka::HareketTuru &ps = *ledgers::banka::hareketTuru(QStringLiteral("PS"));
    ui::MemTable t(sales::perakendeSatirAlanlari());
    for (int i = 0; i < n; ++i) {
        fatKod = database::FaturaKodUret(fatKod);
        // The id is set explicitly, so the lines and payment rows below can refer to it without
        // reading it back. runProtocol sets the generator so that its saves start from the same
        // id.
        const qint64 id = g_firstDocId + i;
        satirlariDoldur(t, i, satir);
        // The totals come from the same function runProtocol uses, so both sides split the same
        // net.
        const sales::PerakendeToplami top = sales::perakendeToplami(t, {});
        const sales::CokluTahsilat c = tahsilatOf(top.net);
        const QString now = sqlText(core::auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        const QString saat = sqlText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        ts << "INSERT INTO TBLFATURABAS (ID,DNMID,KASAID,HSPID,CARIID,FATKOD,TARIH,SAAT,ISLEMTIPI,FIRMAADI,FATTUTAR,"
              "KDVTUTAR,FATINDIRIM,TIPI,GCKOD,DOVIZ,FATURATARIH,FATURASAAT,FATURATURU,ILGILINOT,SAVEUSER,SAVEDATE) "
              "VALUES ("
           << id << ",1," << g_kasa2 << "," << g_hesap2 << "," << g_cari << "," << sqlText(fatKod) << "," << tarih
           << "," << saat << ",'PS','ŞUBE KASA - HALKBANK - BENCH CARİ'," << num(top.fatTutar) << ","
           << num(top.kdvTutar) << ",0,'PF','C','TL'," << tarih << "," << saat << ",'Kapalı','','Admin'," << now
           << ");\n";
        for (int s = 0; s < satir; ++s)
            ts << "INSERT INTO TBLFATURAHAR (FATID,STOKID,DEPOADI,BIRIM,MIKTAR,FIYAT,ISK1,ISK2,KDV,KDVGRUP,GCKOD,"
                  "SONKULTARIH,DOVIZ,EMANETDRM) VALUES ("
               << id << "," << stokOf(i, s) << ",'MERKEZ','ADET'," << num(miktarOf(s)) << "," << num(fiyatOf(i, s))
               << ",NULL,NULL,20,'1.GRUP','C',NULL,'TL','Teslim');\n";
        const QString nakit = sqlText(fatKod + QStringLiteral(", Parçalı Nakit Satış - "));
        // Cash and bank rows are credits linked to the slip by MODULID under the name
        // 'PerakendeTh'; summary finds them by that pair. Each row, not each slip, takes a new
        // code.
        for (const sales::TahsilatSatiri &r : c.kasa) {
            kasaKod = database::KasaHarKodUret(kasaKod);
            ts << "INSERT INTO TBLKASAHAR (KASAID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,BORC,ALACAK,DOVIZ,ACIKLAMA,"
                  "ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES ("
               << r.id << ",1," << sqlText(kasaKod) << "," << id << ",'PerakendeTh'," << tarih << "," << saat
               << ",NULL," << num(r.tutar) << ",'TL'," << nakit << ",'PS','G','Admin'," << now << ");\n";
        }
        for (const sales::TahsilatSatiri &r : c.hesap) {
            hesapKod = database::HesapHarKodUret(hesapKod);
            // The rate follows the account, as on the cards: 20 is posted at rate 2 and 15 at rate
            // 3.
            const ledgers::banka::BankaTutari b =
                ledgers::banka::bankaTutari(ps, r.tutar.toDouble(), r.id == g_hesap1 ? kOran1 : kOran2);
            ts << "INSERT INTO TBLBNKHESAPHAR (HESAPID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,BORC,ALACAK,KESORAN,"
                  "KESTUTAR,DOVIZ,ACIKLAMA,ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES ("
               << r.id << ",1," << sqlText(hesapKod) << "," << id << ",'PerakendeTh'," << tarih << "," << saat
               << ",NULL," << num(b.tutar) << "," << num(b.kesOran) << "," << num(b.kesTutar) << ",'TL'," << nakit
               << ",'PS','G','Admin'," << now << ");\n";
        }
        // The account row differs from the others: it is a debit, with GCKOD 'C' and the module
        // name 'Perakende', which summary filters on separately.
        for (const sales::TahsilatSatiri &r : c.cari) {
            // Trimmed so that blanks around the code read from the file do not get into the
            // series.
            cariKod = database::CariHarKodUret(cariKod.trimmed());
            ts << "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,BORC,ALACAK,DOVIZ,ISLEMTIPI,"
                  "GCKOD,ACIKLAMA,SAVEUSER,SAVEDATE) VALUES ("
               << r.id << ",1," << sqlText(cariKod) << "," << id << ",'Perakende'," << tarih << "," << saat << ","
               << num(r.tutar) << ",NULL,'TL','PS','C',"
               << sqlText(fatKod + QStringLiteral(" Parçalı Perakende Fiş - ")) << ",'Admin'," << now << ");\n";
        }
        ts << "COMMIT;\n";
    }
    return out;
}

struct Sonuc
{
    // Sum of kayit in seconds, so connecting and preparing the lines are left out.
    double toplam = 0;
    std::vector<double> kayit; // per save, seconds
};

Sonuc runProtocol(int n, int satir, QString *error)
{
    bench::belgeOturumu(QStringLiteral("MERKEZ"));
    core::TfrmDmDac dm;
    dm.connect(params(g_database));
    // Firebird hands out the value after the one set here: if the first free id is 100001, the
    // generator is set to 100000 and the first slip gets 100001, as in the script.
    db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLFATURABAS_ID TO %1").arg(g_firstDocId - 1)).execute();
    // Commits the new generator value while keeping the transaction open for further use.
    dm.FDTransSORGU.commitRetaining();
    stock::komutlariKaydet();

    Sonuc sonuc;
    ui::MemTable t(sales::perakendeSatirAlanlari());
    int kaydedilen = 0;
    // An error already present on entry means no slip is saved at all.
    for (int i = 0; i < n && error->isEmpty(); ++i) {
        sales::PerakendeFis f = fisOf();
        satirlariDoldur(t, i, satir);
        QElapsedTimer e;
        // Started after the lines are filled: the time covers the totals, the payment split, the
        // save and the events that follow, but not the making of test data.
        e.start();
        const sales::CokluTahsilat c = tahsilatOf(sales::perakendeToplami(t, {}).net);
        // The comparison adds 1 for a finished save and 0 for any other outcome; the count is
        // checked after the loop.
        kaydedilen += sales::cokluKaydet(f, c, t) == core::SaveOutcome::Done;
        QApplication::processEvents();
        sonuc.kayit.push_back(e.nsecsElapsed() / 1e9);
    }
    for (double d : sonuc.kayit)
        sonuc.toplam += d;
    // An earlier error is kept. With 998 of 1000 saved the text reads "2 of 1000 saves failed".
    if (error->isEmpty() && kaydedilen != n)
        *error = QStringLiteral("%1 of %2 saves failed").arg(n - kaydedilen).arg(n);
    dm.disconnect();
    return sonuc;
}

// What a run left: slips with their targets and totals, lines, and the rows of the three ledgers with their sums.
QString summary()
{
    // :F limits the reading to the slips of this run. A header lacking one of its three targets
    // drops out of the id sum, because adding NULL gives NULL, and count(distinct HRKKOD) falls
    // below the row count when a code is used twice. The final 8 is the number of columns selected
    // and has to follow the query.
    return bench::summaryOf(
        g_database,
        QStringLiteral(
            "select (select count(*) from TBLFATURABAS where ID >= :F and TIPI='PF'), "
            "(select sum(CAST(FATTUTAR AS NUMERIC(18,4))) from TBLFATURABAS where ID >= :F), "
            "(select sum(KASAID + HSPID + CARIID) from TBLFATURABAS where ID >= :F), "
            "(select count(*) from TBLFATURAHAR where FATID >= :F and GCKOD='C'), "
            "(select sum(CAST(NETTUTAR AS NUMERIC(18,4))) from TBLFATURAHAR where FATID >= :F), "
            "(select count(*) || ' ' || sum(CAST(ALACAK AS NUMERIC(18,4))) || ' ' || count(distinct HRKKOD) from "
            "TBLKASAHAR where MODULADI='PerakendeTh' and MODULID >= :F), "
            "(select count(*) || ' ' || sum(CAST(ALACAK AS NUMERIC(18,4))) || ' ' || sum(CAST(KESTUTAR AS "
            "NUMERIC(18,4))) || ' ' || count(distinct HRKKOD) from TBLBNKHESAPHAR where MODULADI='PerakendeTh' and "
            "MODULID >= :F), "
            "(select count(*) || ' ' || sum(CAST(BORC AS NUMERIC(18,4))) || ' ' || count(distinct HRKKOD) from "
            "TBLCARIHAR where MODULADI='Perakende' and MODULID >= :F) from RDB$DATABASE"),
        g_firstDocId, 8);
}

// Handed to filledBase as a function without arguments, so it takes the path from g_base. The rows
// go in before the indexes are built, which spares the bulk inserts their upkeep.
void fill()
{
    bench::doldur(g_base, bench::kKartSayisi, envInt("VELMORA_BENCH_MOVEMENTS", 100000), bench::kTohum, false);
    const int kartlar = envInt("VELMORA_BENCH_STOCK_CARDS", bench::kStokSayisi);
    bench::stokDoldur(g_base, kartlar, kartlar * 2, bench::kStokTohum);
    db::Connection c(params(g_base));
    for (const QString &sql : database::indexStatements()) {
        // The stock filling has already made this index, and creating it again would fail. The
        // trailing blank keeps a longer name with the same beginning from matching.
        if (sql.contains(QLatin1String("IND_FHARSTOKID ")))
            continue;
        // Each index gets a transaction of its own and is committed before the next one starts.
        db::Transaction ddl(c);
        ddl.start();
        db::Query(ddl, sql).execute();
        ddl.commit();
    }
    // The second box and bank account the slips pay into; the two accounts at different commissions.
    db::Transaction tr(c);
    tr.start();
    db::Query(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM, SAVEUSER, SAVEDATE) VALUES "
                                 "('KS00002', 'ŞUBE KASA', 'Aktif', 'Admin', CURRENT_TIMESTAMP)"))
        .execute();
    db::Query(tr, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPNO, KESORAN, KAYITDURUM, "
                                 "SAVEUSER, SAVEDATE) VALUES ('HK00002', 'HALKBANK', '7654321', %1, 'Aktif', 'Admin', "
                                 "CURRENT_TIMESTAMP)")
                      .arg(kOran2))
        .execute();
    // The first account comes from the general filling, so its rate is updated here instead of
    // inserted.
    db::Query(tr, QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET KESORAN=%1 WHERE HSPKOD='HK00001'").arg(kOran1)).execute();
    tr.commit();
}

bool makeBase(const QString &dir, QString *error)
{
    // g_base is set here, whether the file is filled now or reused. The ids below are read in both
    // cases.
    if (!bench::filledBase(QStringLiteral(VELMORA_TEMPLATE_FDB), dir, &g_base, fill, error))
        return false;
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start(true);
    // RDB$DATABASE holds a single row, so the independent subselects come back together as one
    // record.
    db::Query q(tr, QStringLiteral(
                        "select (select min(ID) from TBLSTOKKAYIT), (select max(ID) from TBLSTOKKAYIT), "
                        "(select min(ID) from TBLKASAKAYIT), (select max(ID) from TBLKASAKAYIT), "
                        "(select min(ID) from TBLBNKHESAPKAYIT), (select max(ID) from TBLBNKHESAPKAYIT), "
                        "(select min(ID) from TBLCARIKAYIT), "
                        "(select coalesce(max(ID),0) from TBLFATURABAS), "
                        "(select coalesce(max(MODULID),0) from TBLKASAHAR where MODULADI='PerakendeTh') "
                        "from RDB$DATABASE"));
    q.open();
    q.next();
    // min and max over an empty table give NULL, which becomes 0 here; the check below relies on 0
    // meaning "none".
    auto id = [&q](int i) { return q.value(i).isNull() ? qint64(0) : q.value(i).toInt64(); };
    g_firstStok = id(0);
    g_lastStok = id(1);
    g_kasa1 = id(2);
    g_kasa2 = id(3);
    g_hesap1 = id(4);
    g_hesap2 = id(5);
    g_cari = id(6);
    // Takes the higher of the last header id and the last slip link in the cash ledger: 100000 and
    // 100250 give 100251. Otherwise summary could count old cash rows as new ones.
    g_firstDocId = std::max(id(7), id(8)) + 1;
    tr.commit();
    // With a single box or account min and max are the same id, and with none both are 0, so
    // equality covers both cases.
    if (g_lastStok == 0 || g_kasa1 == g_kasa2 || g_hesap1 == g_hesap2 || g_cari == 0) {
        *error = QStringLiteral("the filled file lacks the two boxes, the two bank accounts, an account or stock cards");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept. The variable has to be set before QApplication is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Answers each message with its default button, so that no save waits for a user.
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    g_database = bench::kayitDosyasi(dir);
    QString error;
    QElapsedTimer doldurma;
    doldurma.start();
    if (!makeBase(dir.path(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const int n = envInt("VELMORA_BENCH_SLIPS", 1000);
    const int satir = envInt("VELMORA_BENCH_LINES", 20);
    std::printf("filled in %.1f s: %d split-paid retail slips of %d lines and 5 payment rows to save\n",
                doldurma.nsecsElapsed() / 1e9, n, satir);

    // Declared outside the call because the lambda fills it by reference and the per-save times
    // are needed for the report below.
    Sonuc p;
    const bench::KayitKarsilastirma k = bench::kayitlariKarsilastir(
        g_base, g_database, [&] { return isqlScript(n, satir); }, [&] { p = runProtocol(n, satir, &error); }, summary,
        &error);
    const double isql = k.isql;
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("isql-fb script %.3f s (%.2f ms a slip); protocol %.3f s (%.2f ms a slip, median %.2f ms); "
                "results %s\n",
                isql, 1000 * isql / n, p.toplam, 1000 * p.toplam / n, 1000 * median(p.kayit), k.results());
    // p.toplam holds only the timed saves: 6 s against 4 s for the script prints 1.50. The target
    // is only printed and does not affect the exit code.
    std::printf("ratio protocol / isql-fb %.2f (target <= 2.00)\n", p.toplam / isql);
    // Fails when the two runs left different rows, since their times are comparable only for the
    // same work.
    return bench::sonuclarAyni(k) ? 0 : 1;
}
