// The year carry-over of accounts, stock cards with their price rows and open cheques, against the same copies
// as isql-fb scripts (compare.sh).
//   bench_transfer gen OLD.FDB CARDS ACCOUNTS CHEQUES
//       fills a template copy (seeded): every card with a price row in force and one out of force, the cheques
//       open and a fifth as many collected ones
//   bench_transfer script OLD.FDB OUT.sql
//       the same work for isql-fb on the new database: each table an INSERT .. SELECT from the old file (one
//       statement the engine runs over the external source), the generators, the period row, the indexes
//   bench_transfer run OLD.FDB NEW.FDB
//       the carry-over of those tables through transfer::devret; prints "<ms> <rows copied>"

#include "database/src/indexbuild.h"
#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "transfer/devir.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// All connections of the benchmark are built here: the embedded engine opens the database file by
// its path, and only a user name goes with it.
db::ConnectionParams params(const QString &path)
{
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

// One list for setting the generators, writing the script and counting rows, so the three cover
// the same tables. Cards stand before price rows because STOKID in TBLSTOKFIYAT refers to a card,
// and the script inserts in this order.
const QStringList kTablolar{QStringLiteral("TBLCARIKAYIT"), QStringLiteral("TBLSTOKKAYIT"),
                            QStringLiteral("TBLSTOKFIYAT"), QStringLiteral("TBLCEKKAYIT")};

// The rows go in under one transaction, so nothing is kept unless the commit is reached. Values
// are derived from the row number and no random source is used, so equal counts give equal data
// apart from the timestamps. 1000 cards, 100 accounts and 50 cheques make 1000 + 2000 + 100 + 60
// rows.
int doldur(const QString &path, int kartlar, int cariler, int cekler)
{
    db::Connection c(params(path));
    db::Transaction tr(c);
    tr.start();
    db::Query cari(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, ADISOYADI, IL, ILCE, CEPTEL1, "
                                      "VERGINO, BAKIYELIMITTL, SAVEUSER, SAVEDATE) VALUES (:K, :U, :A, 'İSTANBUL', "
                                      "'ŞİŞLİ', :T, :V, :L, 'Admin', CURRENT_TIMESTAMP)"));
    // No ID is given for an account, yet the cheques below refer to accounts as 1 to `cariler`;
    // this relies on the database numbering these rows from 1.
    for (int i = 1; i <= cariler; ++i) {
        cari.setParam(QStringLiteral("K"), QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')));
        cari.setParam(QStringLiteral("U"), QStringLiteral("ÇAĞDAŞ TİCARET %1 LTD. ŞTİ.").arg(i));
        cari.setParam(QStringLiteral("A"), QStringLiteral("AYŞE ÖZTÜRK %1").arg(i % 733));
        cari.setParam(QStringLiteral("T"), QStringLiteral("0532%1").arg(i, 7, 10, QLatin1Char('0')));
        cari.setParam(QStringLiteral("V"), QStringLiteral("%1").arg(1000000000 + i));
        // Limits run from 0 to 49000 in steps of 1000; each 50th account gets 0.
        cari.setParam(QStringLiteral("L"), decimal::Decimal{(i % 50) * 1000, 0});
        cari.execute();
    }
    db::Query stok(tr, QStringLiteral("INSERT INTO TBLSTOKKAYIT (ID, STOKKODU, STOKCINSI, BARKOD, BIRIM, GRUP, KDVID, "
                                      "SAVEUSER, SAVEDATE) VALUES (:I, :K, :C, :B, :BR, :G, 1, 'Admin', "
                                      "CURRENT_TIMESTAMP)"));
    db::Query fiyat(tr, QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, ALISFIYAT, SATISFIYAT, DOVIZ, "
                                       "DURUM, SAVEDATE) VALUES (:S, :A, :AF, :SF, 'TL', :D, CURRENT_TIMESTAMP)"));
    static const char *birimler[] = {"ADET", "KG", "LT", "PAKET"};
    for (int i = 1; i <= kartlar; ++i) {
        // The card's ID is written explicitly because its two price rows need the same number as
        // STOKID.
        stok.setParam(QStringLiteral("I"), i);
        stok.setParam(QStringLiteral("K"), QStringLiteral("SK%1").arg(i, 13, 10, QLatin1Char('0')));
        stok.setParam(QStringLiteral("C"), QStringLiteral("ÜRÜN %1 ŞEKERLİ ÇİĞ").arg(i));
        stok.setParam(QStringLiteral("B"), QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')));
        stok.setParam(QStringLiteral("BR"), QString::fromLatin1(birimler[i % 4]));
        stok.setParam(QStringLiteral("G"), QStringLiteral("GRUP %1").arg(i % 17));
        stok.execute();
        for (int f = 0; f < 2; ++f) {
            fiyat.setParam(QStringLiteral("S"), i);
            fiyat.setParam(QStringLiteral("A"), f == 0 ? QStringLiteral("Perakende") : QStringLiteral("Toptan"));
            // Example for card 300: 300 * 37 = 11100, remainder 1100, so the purchase price is
            // 11.00 + 1 = 12.00; 300 * 53 = 15900, remainder 5900, so the sale price is 59.00 + 2
            // = 61.00. The added 1 and 2 keep a price from being zero.
            fiyat.setParam(QStringLiteral("AF"), double((i * 37) % 10000) / 100.0 + 1);
            fiyat.setParam(QStringLiteral("SF"), double((i * 53) % 10000) / 100.0 + 2);
            fiyat.setParam(QStringLiteral("D"), f == 0 ? QStringLiteral("V") : QStringLiteral("D"));
            fiyat.execute();
        }
    }
    db::Query cek(tr, QStringLiteral("INSERT INTO TBLCEKKAYIT (DNMID, CEKKOD, CEKNO, TIPI, ALCARIID, VADETARIHI, "
                                     "BANKAADI, TUTAR, DOVIZ, CEKINYERI, CEKINDURUMU, SAVEDATE) VALUES (1, :K, :N, "
                                     "'M', :C, DATEADD(:G DAY TO DATE '2026-01-01'), 'ZİRAAT', :T, 'TL', 'P', :D, "
                                     "CURRENT_TIMESTAMP)"));
    // Integer division: 50 open cheques bring 10 collected ones, fewer than 5 bring none.
    for (int i = 1; i <= cekler + cekler / 5; ++i) {
        cek.setParam(QStringLiteral("K"), QStringLiteral("CEK%1").arg(i, 10, 10, QLatin1Char('0')));
        cek.setParam(QStringLiteral("N"), QStringLiteral("A-%1").arg(i));
        // Stays within 1 to `cariler`: with 100 accounts cheque 99 goes to account 100 and cheque
        // 100 to account 1. The max() prevents a division by zero when no accounts were asked for.
        cek.setParam(QStringLiteral("C"), 1 + i % std::max(cariler, 1));
        // 0 to 364 days after 1 January 2026, so the last due date is 31 December and the cheques
        // fall due within that year.
        cek.setParam(QStringLiteral("G"), i % 365);
        cek.setParam(QStringLiteral("T"), double(i % 900) * 10 + 0.5);
        cek.setParam(QStringLiteral("D"), i <= cekler ? QStringLiteral("B") : QStringLiteral("T"));
        cek.execute();
    }
    tr.commit();
    for (const QString &t : kTablolar) {
        db::Transaction g(c);
        db::Query q(g, database::setGeneratorStatement(t, (t == QStringLiteral("TBLSTOKKAYIT") ? kartlar : 0) + 7));
        q.execute();
        g.commit();
    }
    return 0;
}

// Fetches the column list and condition that the carry-over itself uses, so the script copies the
// same columns under the same condition. A name missing there throws, and main() ends with exit
// code 1.
const transfer::KopyaTablosu &tablo(const QString &ad)
{
    for (const transfer::KopyaTablosu &k : transfer::kopyaTablolari())
        if (k.tablo == ad)
            return k;
    throw std::logic_error("table");
}

// Makes an SQL string literal. Quotes inside are doubled, so X='V' within a condition becomes
// X=''V'' and survives being embedded in EXECUTE STATEMENT. The copy is needed because replace()
// edits in place.
QString metin(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Only writes the script; the old database is read for its generator values and the new one is not
// touched. Returns 1 when the output file cannot be opened.
int betik(const QString &eski, const QString &out)
{
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream t(&f);
    db::Connection c(params(eski));
    db::Transaction tr(c);
    tr.start(true);
    // The blocks below contain semicolons of their own, so the terminator becomes ^ first;
    // otherwise isql would cut a block at its first DECLARE.
    t << "INSERT INTO TBLCKZPVSFDNM (BASLAMA,BITIS,ACIKLAMA,DURUM) VALUES ('2026-01-01','2026-12-31','1.Dönem',"
         "'Aktif');\nCOMMIT;\nSET TERM ^ ;\n";
    for (const QString &ad : kTablolar) {
        const transfer::KopyaTablosu &k = tablo(ad);
        QStringList degiskenler, bildirim, degerler;
        // One variable per column, typed after the target table's column. For a first column ID of
        // TBLSTOKKAYIT this gives "DECLARE V0 TYPE OF COLUMN TBLSTOKKAYIT.ID" and the value ":V0".
        for (int i = 0; i < k.kolonlar.size(); ++i) {
            degiskenler << QStringLiteral(":V%1").arg(i);
            bildirim << QStringLiteral("  DECLARE V%1 TYPE OF COLUMN %2.%3;\n").arg(i).arg(ad, k.kolonlar[i]);
            // DEVIR is written as the constant 'Devir', but its variable stays declared and
            // fetched, since the INTO list must match the selected columns one to one.
            degerler << (k.kolonlar[i] == QStringLiteral("DEVIR") ? QStringLiteral("'Devir'")
                                                                   : QStringLiteral(":V%1").arg(i));
        }
        QString secim = QStringLiteral("SELECT %1 FROM %2").arg(k.kolonlar.join(QLatin1Char(',')), ad);
        if (!k.kosul.isEmpty())
            secim += QStringLiteral(" WHERE ") + k.kosul;
        secim += QStringLiteral(" ORDER BY ID");
        t << "EXECUTE BLOCK AS\n" << bildirim.join(QString()) << "BEGIN\n  FOR EXECUTE STATEMENT " << metin(secim)
          << " ON EXTERNAL " << metin(eski) << " INTO " << degiskenler.join(QLatin1Char(',')) << " DO\n    INSERT INTO "
          << ad << " (" << k.kolonlar.join(QLatin1Char(',')) << ") VALUES (" << degerler.join(QLatin1Char(','))
          << ");\nEND^\nCOMMIT^\n";
    }
    t << "SET TERM ; ^\n";
    // The values are read now, while the script is generated, and stand in it as plain numbers;
    // rows added to the old database later are not reflected.
    for (const QString &ad : kTablolar) {
        db::Query q(tr, database::generatorValueQuery(ad));
        t << database::setGeneratorStatement(ad, q.openAll().value(0, 0).toInt64()) << ";\n";
    }
    t << "COMMIT;\n";
    // Indexes follow the rows: building one over a filled table costs less than maintaining it
    // during each insert.
    for (const QString &s : database::indexStatements())
        t << s << ";\nCOMMIT;\n";
    return 0;
}

// Only transfer::devret is timed; opening the connections and counting the rows lie outside the
// measurement.
int calistir(const QString &eski, const QString &yeni)
{
    db::Connection e(params(eski)), y(params(yeni));
    transfer::DevirGirdisi g;
    // The same year as the period row in the script of betik(); the two must change together for
    // the runs to stay comparable.
    g.baslama = QDate(2026, 1, 1);
    g.bitis = QDate(2026, 12, 31);
    g.secenekler = transfer::seceneklerdenMaske(0b0001, 0b000011, 0b0000000000001);
    QElapsedTimer timer;
    timer.start();
    const transfer::DevirSonucu s = transfer::devret(e, y, g);
    const qint64 ms = timer.elapsed();
    if (!s.basarili()) {
        std::fprintf(stderr, "%s\n", s.kapanisMetni().toUtf8().constData());
        return 1;
    }
    // Counts what stands in the new tables, not what was inserted, so the figure equals the rows
    // copied only if those tables were empty before the run.
    db::Transaction tr(y);
    tr.start(true);
    qint64 satir = 0;
    for (const QString &ad : kTablolar) {
        db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM ") + ad);
        satir += q.openAll().value(0, 0).toInt64();
    }
    std::printf("%lld %lld\n", static_cast<long long>(ms), static_cast<long long>(satir));
    return 0;
}

} // namespace

// The sizes include the program name, so "gen" with four arguments is 6. A count that is not a
// number becomes 0 through toInt() and produces no rows of that kind. Exit codes: 0 done, 1
// failed, 2 wrong usage.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 6 && a[1] == QLatin1String("gen"))
            return doldur(a[2], a[3].toInt(), a[4].toInt(), a[5].toInt());
        if (a.size() == 4 && a[1] == QLatin1String("script"))
            return betik(a[2], a[3]);
        if (a.size() == 4 && a[1] == QLatin1String("run"))
            return calistir(a[2], a[3]);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_transfer gen OLD CARDS ACCOUNTS CHEQUES | script OLD OUT.sql | run OLD NEW\n");
    return 2;
}
