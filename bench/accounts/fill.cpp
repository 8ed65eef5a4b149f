/*
 * Builds repeatable ledger databases for the benchmarks and supplies the SQL to measure or check
 * against them. The fill functions write cards and movements from a seeded generator; the
 * statement fill runs the general fill first and then loads one card heavily. The comparison reads
 * the account list through three queries and counts the rows that disagree. The script functions
 * turn the program's own statement blocks into text for isql-fb. No state is kept between calls:
 * functions that touch the file open their own connection, so a fill must have committed before
 * the others can see its rows.
 */
#include "bench/accounts/fill.h"

#include "accounts/ekstre.h"
#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/uDmDac.h"
#include "database/src/schema.h"
#include "platform/db/db.h"

#include <QDate>
#include <QMap>
#include <QRandomGenerator>

namespace bench {

// The same seed and counts give the same random values, because the draws come from one generator
// in a fixed order; an added or moved draw changes everything after it. Cards, boxes and movements
// go into one transaction, so a failure before the commit leaves none of them behind.
void doldur(const QString &dosya, int kartlar, int hareketler, quint32 tohum, bool indeksler)
{
    QRandomGenerator rng(tohum);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query kart(tr, QStringLiteral(
                           "INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, ADISOYADI, CARITIPI, GRUBU, CALISMADRM, "
                           "ISTELEFON, CEPTEL1, EMAIL, KAYITDURUMU, FATURAADRESI, IL, ILCE, VERGIDAIRE, VERGINO, "
                           "ILGILINOT, SAVEUSER, SAVEDATE) VALUES (:KOD, :UNVAN, :AD, :TIP, :GRUP, 'İYİ', :TEL, :CEP, "
                           ":MAIL, :DURUM, :ADRES, :IL, 'MERKEZ', :VD, :VN, :NOT, 'Admin', CURRENT_TIMESTAMP)"));
    const QStringList iller = {"İSTANBUL", "ANKARA", "İZMİR", "BURSA", "ÇORUM", "MUĞLA", "ŞANLIURFA", "DÜZCE"};
    const QStringList tipler = {"MÜŞTERİ", "TEDARİKÇİ", "PERSONEL"};
    for (int i = 1; i <= kartlar; ++i) {
        // Padded to five digits so that names sort in number order as text: card 42 becomes 00042,
        // while its code becomes CR0000000000042.
        const QString n = QString::number(i).rightJustified(5, u'0');
        kart.setParam("KOD", QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')));
        kart.setParam("UNVAN", QStringLiteral("ÖRNEK TİCARET %1 LTD. ŞTİ.").arg(n));
        kart.setParam("AD", QStringLiteral("Yetkili Kişi %1").arg(n));
        kart.setParam("TIP", tipler.at(int(rng.bounded(tipler.size()))));
        kart.setParam("GRUP", QStringLiteral("GRUP %1").arg(rng.bounded(20)));
        kart.setParam("TEL", QStringLiteral("0212%1").arg(rng.bounded(1000000, 9999999)));
        kart.setParam("CEP", QStringLiteral("0532%1").arg(rng.bounded(1000000, 9999999)));
        kart.setParam("MAIL", QStringLiteral("cari%1@ornek.com.tr").arg(n));
        kart.setParam("DURUM", i % 10 == 0 ? QStringLiteral("Pasif") : QStringLiteral("Aktif"));
        kart.setParam("ADRES", QStringLiteral("Cumhuriyet Mah. %1. Sokak No: %2").arg(rng.bounded(300)).arg(rng.bounded(90)));
        kart.setParam("IL", iller.at(int(rng.bounded(iller.size()))));
        kart.setParam("VD", QStringLiteral("MERKEZ VD"));
        // Both bounds fit a 32-bit int and the upper one is excluded, so the result is a ten-digit
        // number starting with 1.
        kart.setParam("VN", QString::number(rng.bounded(1000000000, 2000000000)));
        kart.setParam("NOT", i % 7 == 0 ? QStringLiteral("Ödemeleri ay sonunda yapar.") : QString());
        kart.execute();
    }
    // The shop's cash box, as a new database is seeded with it (the save benchmark posts to it).
    db::Query(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, ACIKLAMA, KAYITDURUM, SAVEUSER, SAVEDATE) "
                                 "VALUES ('KS00001', 'MERKEZ KASA', 'Ana kasa', 'Varsayılan', 'Admin', CURRENT_TIMESTAMP)"))
        .execute();
    db::Query(tr, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPNO, KAYITDURUM, SAVEUSER, SAVEDATE) "
                                 "VALUES ('HK00001', 'ZİRAAT BANKASI', '1234567', 'Varsayılan', 'Admin', CURRENT_TIMESTAMP)"))
        .execute();
    // The ids are read back rather than assumed to be 1. The largest id stands for the row just
    // inserted, and RDB$DATABASE serves as Firebird's one-row table.
    db::Query kutular(tr, QStringLiteral("select (select max(ID) from TBLKASAKAYIT), (select max(ID) from TBLBNKHESAPKAYIT) "
                                         "from RDB$DATABASE"));
    kutular.open();
    kutular.next();
    const qint64 kasaId = kutular.value(0).toInt64(), hesapId = kutular.value(1).toInt64();
    kutular.close();
    db::Query id(tr, QStringLiteral("select min(ID), max(ID) from TBLCARIKAYIT"));
    id.open();
    id.next();
    // The movements pick cards by offset from the first id, so the ids from first to last must run
    // without gaps; an offset into a gap would name a card that does not exist.
    const qint64 ilk = id.value(0).toInt64();
    const qint64 son = id.value(1).toInt64();
    id.close();

    db::Query har(tr, QStringLiteral(
                          "INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, BORC, ALACAK, DOVIZ, GCKOD, "
                          "ISLEMTIPI, ISLEMADI, ACIKLAMA, MODULID, MODULADI, SAVEUSER, SAVEDATE) VALUES (:C, 1, :KOD, "
                          ":T, '10:30', :B, :A, :D, :GC, :TUR, :AD, :ACK, :MID, :MAD, 'Admin', CURRENT_TIMESTAMP)"));
    // The cash and bank movements behind the "Kasa" and "Banka Hesap" postings, with the ids the postings link to
    // (money in for a credit to the account, out for a debit: the same column as the posting's).
    db::Query kasaHar(tr, QStringLiteral(
                              "INSERT INTO TBLKASAHAR (ID, KASAID, CARIID, DNMID, HRKKOD, TARIH, SAAT, BORC, ALACAK, DOVIZ, "
                              "GCKOD, ISLEMTIPI, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (:ID, :K, :C, 1, :KOD, :T, '10:30', "
                              ":B, :A, :D, :GC, :TUR, :ACK, 'Admin', CURRENT_TIMESTAMP)"));
    db::Query bankaHar(tr, QStringLiteral(
                               "INSERT INTO TBLBNKHESAPHAR (ID, HESAPID, CARIID, DNMID, HRKKOD, TARIH, SAAT, BORC, ALACAK, "
                               "DOVIZ, GCKOD, ISLEMTIPI, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (:ID, :K, :C, 1, :KOD, :T, "
                               "'10:30', :B, :A, :D, :GC, :TUR, :ACK, 'Admin', CURRENT_TIMESTAMP)"));
    const QDate bas(2026, 1, 1);
    // Per module the next MODULID; a transfer's two rows share theirs.
    qint64 kasa = 0, banka = 0, fatura = 0, virman = 0;
    // True between the first and the second row of a transfer; it forces the next row to complete
    // the pair.
    bool virmanIkinci = false;
    for (int i = 1; i <= hareketler; ++i) {
        // One draw decides three things: currency from the remainder, kind from the bits above the
        // eighth, side from bit 16. For 65536 that gives 36, 56 and debit, hence a TL sales
        // invoice.
        const quint32 r = rng.generate();
        const int dv = int(r % 100);
        const int tur = int((r >> 8) % 100);
        const bool borc = (r >> 16) & 1;
        // Drawn in whole cents, from 1.00 to 49,999.99, so that no amount has more than two
        // decimals.
        const double tutar = double(rng.bounded(100, 5000000)) / 100.0;
        // Skewed as a shop's ledger is: one card in a hundred holds half of the rows, one in ten another
        // 30 %, the rest share the last fifth; every twentieth card has no movement.
        const quint32 n = quint32(son - ilk + 1);
        const quint32 pay = rng.bounded(100);
        // With 5,000 cards the first branch picks among 50 offsets (37, 137 up to 4937) and the
        // second among 500 (3, 13 up to 4993). The qMax keeps one candidate when there are too few
        // cards for the division.
        quint32 sira = pay < 50 ? 37 + 100 * rng.bounded(qMax(1u, n / 100))
                       : pay < 80 ? 3 + 10 * rng.bounded(qMax(1u, n / 10))
                                  : rng.bounded(n);
        // Reached with small card counts, where the fixed 37 or 3 lies past the last card: with 20
        // cards, offset 37 is drawn again from 0 to 19.
        if (sira >= n)
            sira = rng.bounded(n);
        qint64 cari = ilk + sira;
        // Positions count from 1, so card 40 passes its row to card 41, and a last card such as
        // 5,000 passes it to the first. The busy cards sit at positions ending in 38 or 4 and are
        // not moved by this.
        if ((cari - ilk + 1) % 20 == 0)
            cari = cari == son ? ilk : cari + 1;
        // Rows whose kind is 75 or more keep this plain debit or credit code and a null module
        // link.
        QString kod = borc ? QStringLiteral("BD") : QStringLiteral("AD");
        db::Value mid, mad;
        // The second row is taken whatever its own kind says, so transfers make up about 10 in 105
        // rows, not 5 in 100. Card, side and amount are still drawn separately for both rows. A
        // pair begun on the last row stays single.
        if (virmanIkinci || tur < 5) {
            if (!virmanIkinci)
                ++virman;
            virmanIkinci = !virmanIkinci;
            kod = borc ? QStringLiteral("CVC") : QStringLiteral("CVG");
            mid = virman;
            mad = QStringLiteral("VİRMAN");
        } else if (tur < 35) {
            kod = borc ? QStringLiteral("KO") : QStringLiteral("KT");
            // The counter is both the posting's link and the explicit id of the cash movement
            // inserted below. It starts at 1, which presumes that the cash movement table is
            // empty; the bank counter works the same way.
            mid = ++kasa;
            mad = QStringLiteral("Kasa");
        } else if (tur < 50) {
            kod = borc ? QStringLiteral("GIH") : QStringLiteral("GEH");
            mid = ++banka;
            mad = QStringLiteral("Banka Hesap");
        } else if (tur < 75) {
            kod = borc ? QStringLiteral("SF") : QStringLiteral("AF");
            // Only the link number is produced here; no invoice header is inserted for it.
            mid = ++fatura;
            mad = QStringLiteral("Fatura");
        }
        const QDate tarih = bas.addDays(rng.bounded(360));
        const QString doviz =
            dv < 80 ? QStringLiteral("TL") : dv < 95 ? QStringLiteral("DOLAR") : QStringLiteral("EURO");
        // Cash and bank postings get their counterpart row first, with the same card, date,
        // amount, currency and kind code, so both ledgers agree on the movement.
        if (mad == db::Value(QStringLiteral("Kasa")) || mad == db::Value(QStringLiteral("Banka Hesap"))) {
            const bool kasaMi = mad == db::Value(QStringLiteral("Kasa"));
            db::Query &q = kasaMi ? kasaHar : bankaHar;
            q.setParam("ID", mid);
            q.setParam("K", kasaMi ? kasaId : hesapId);
            q.setParam("C", cari);
            q.setParam("KOD", QStringLiteral("%1%2").arg(kasaMi ? "KH" : "HH").arg(mid.toInt64(), 13, 10, QLatin1Char('0')));
            q.setParam("T", tarih);
            // One side carries the amount and the other is null, not zero. Both are set for every
            // row because the prepared query is reused and would otherwise keep the previous row's
            // value.
            q.setParam("B", borc ? db::Value(tutar) : db::Value());
            q.setParam("A", borc ? db::Value() : db::Value(tutar));
            q.setParam("D", doviz);
            q.setParam("GC", borc ? QStringLiteral("C") : QStringLiteral("G"));
            q.setParam("TUR", kod);
            q.setParam("ACK", QStringLiteral("Hareket açıklaması %1").arg(i));
            q.execute();
        }
        har.setParam("C", cari);
        har.setParam("KOD", QStringLiteral("CH%1").arg(i, 13, 10, QLatin1Char('0')));
        har.setParam("T", tarih);
        har.setParam("B", borc ? db::Value(tutar) : db::Value());
        har.setParam("A", borc ? db::Value() : db::Value(tutar));
        har.setParam("D", doviz);
        har.setParam("GC", borc ? QStringLiteral("C") : QStringLiteral("G"));
        har.setParam("TUR", kod);
        har.setParam("AD", borc ? QStringLiteral("Satış Geliri") : QStringLiteral("Nakliye Gideri"));
        har.setParam("ACK", QStringLiteral("Hareket açıklaması %1").arg(i));
        har.setParam("MID", mid);
        har.setParam("MAD", mad);
        har.execute();
    }
    // The movements were inserted with ids of their own, which leaves the generators behind. Set
    // to the last id used, a generator hands out the next free one: after 150 cash rows, the next
    // is 151.
    db::Query(tr, QStringLiteral("SET GENERATOR GEN_TBLKASAHAR_ID TO %1").arg(kasa)).execute();
    db::Query(tr, QStringLiteral("SET GENERATOR GEN_TBLBNKHESAPHAR_ID TO %1").arg(banka)).execute();
    tr.commit();
    if (!indeksler)
        return;
    // Indexes are created after the load, so they are built once instead of being maintained on
    // each insert. Each has its own transaction, so those already committed stay if a later one
    // fails.
    for (const QString &sql : database::indexStatements()) {
        db::Transaction ddl(c);
        ddl.start();
        db::Query(ddl, sql).execute();
        ddl.commit();
    }
}

// The default form of the joined query, the one karsilastir reads as its third result.
QString listeSorgusu() { return accounts::Sql::cariListeBirlesik(); }
QString listeninSorgusu() { return accounts::Sql::cariListe(); }

namespace {

// Reads the whole result into memory, so the rows can be used after the query object is gone. The
// transaction must already be started.
db::RowSet oku(db::Transaction &tr, const QString &sql)
{
    db::Query q(tr, sql);
    return q.openAll();
}

// ID, currency and the four figures of a row, amounts as four-decimal values.
QStringList anahtar(const db::RowSet &rs, int r)
{
    QStringList out;
    // The order is relied on elsewhere: sirali sorts by positions 0 (ID) and 1 (currency), and
    // karsilastir takes the balance from position 4.
    for (const char *k : {"ID", "DOVIZ", "BORC", "ALACAK", "BAKIYE", "DURUM", "UNVANSIRKET", "KAYITDURUMU"}) {
        const db::Value &v = rs.value(r, QString::fromLatin1(k));
        const bool tutar = qstrcmp(k, "BORC") == 0 || qstrcmp(k, "ALACAK") == 0 || qstrcmp(k, "BAKIYE") == 0;
        // A null becomes an empty string, so null and blank text count as equal, and padding
        // around text does not make a difference.
        out << (v.isNull() ? QString() : tutar ? QString::number(core::paraOku(v).raw()) : v.toString().trimmed());
    }
    return out;
}

QList<QStringList> sirali(const db::RowSet &rs)
{
    QList<QStringList> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << anahtar(rs, r);
    // Puts results of differently ordered queries into one order so they can be compared by index.
    // The ID is compared as a number, since as text 10 would come before 9; currency separates
    // several rows of one card.
    std::stable_sort(out.begin(), out.end(), [](const QStringList &a, const QStringList &b) {
        return a.at(0).toLongLong() != b.at(0).toLongLong() ? a.at(0).toLongLong() < b.at(0).toLongLong()
                                                            : a.at(1) < b.at(1);
    });
    return out;
}

} // namespace

// Takes the list's own query as the reference, the joined query with its second argument true as
// the exact counterpart, and the default joined query as the one whose balances may drift.
Karsilastirma karsilastir(const QString &dosya)
{
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start(true);
    const QList<QStringList> liste = sirali(oku(tr, accounts::Sql::cariListe()));
    const QList<QStringList> kesin = sirali(oku(tr, accounts::Sql::cariListeBirlesik(QStringLiteral("ORDER BY Cari.ID"), true)));
    const QList<QStringList> kayan = sirali(oku(tr, accounts::Sql::cariListeBirlesik()));
    tr.commit();
    Karsilastirma k;
    k.satir = int(liste.size());
    if (liste.size() != kesin.size() || liste.size() != kayan.size()) {
        // With unequal row counts, pairing by index would mean nothing, so the larger of the first
        // two counts is reported as different: 5,000 against 4,998 gives 5,000.
        k.farkli = int(qMax(liste.size(), kesin.size()));
        return k;
    }
    for (int i = 0; i < liste.size(); ++i) {
        // A row adds one however many of its fields differ. The line below looks at the balance
        // alone and compares the two joined forms with each other, not with the list.
        k.farkli += liste.at(i) != kesin.at(i);
        k.kayanKurus += kayan.at(i).at(4) != kesin.at(i).at(4); // the balance, cut to cents
    }
    return k;
}

qint64 ekstreDoldur(const QString &dosya, int hareketler, int hesapHareket, quint32 tohum)
{
    // The general fill gets the total less the rows reserved for the one account: 500,000 with
    // 100,000 reserved means 400,000 here and 100,000 below. The reserved part must not exceed the
    // total.
    doldur(dosya, kKartSayisi, hareketler - hesapHareket, tohum);
    // A different seed, so that these rows do not replay the draws of the general fill.
    QRandomGenerator rng(tohum + 1);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query id(tr, QStringLiteral("select min(ID) from TBLCARIKAYIT"));
    id.open();
    id.next();
    // The first card is chosen and its id returned for the caller to open. It may already hold
    // movements from the general fill, so its statement can be longer than the reserved count.
    const qint64 cari = id.value(0).toInt64();
    id.close();
    db::Query har(tr, QStringLiteral(
                          "INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, BORC, ALACAK, DOVIZ, GCKOD, "
                          "ISLEMTIPI, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (:C, 1, :KOD, :T, '09:00', :B, :A, 'TL', "
                          ":GC, :TUR, :ACK, 'Admin', CURRENT_TIMESTAMP)"));
    const QDate bas(2026, 1, 1);
    for (int i = 1; i <= hesapHareket; ++i) {
        const bool borc = rng.bounded(2) == 0;
        const double tutar = double(rng.bounded(100, 5000000)) / 100.0;
        har.setParam("C", cari);
        // The CE prefix keeps these codes apart from the CH codes of the general fill, which also
        // count from 1.
        har.setParam("KOD", QStringLiteral("CE%1").arg(i, 13, 10, QLatin1Char('0')));
        // Dates out of insertion order, so the statement's order is not the key's.
        har.setParam("T", bas.addDays(rng.bounded(360)));
        har.setParam("B", borc ? db::Value(tutar) : db::Value());
        har.setParam("A", borc ? db::Value() : db::Value(tutar));
        har.setParam("GC", borc ? QStringLiteral("C") : QStringLiteral("G"));
        har.setParam("TUR", borc ? QStringLiteral("BD") : QStringLiteral("AD"));
        har.setParam("ACK", QStringLiteral("Ekstre hareketi %1").arg(i));
        har.execute();
    }
    tr.commit();
    return cari;
}

// Returns the cash box id first and the bank account id second, each the smallest in its table;
// after one fill of empty tables these are the rows doldur posted to.
std::pair<qint64, qint64> kutular(const QString &dosya)
{
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, QStringLiteral("select (select min(ID) from TBLKASAKAYIT), (select min(ID) from TBLBNKHESAPKAYIT) "
                                   "from RDB$DATABASE"));
    q.open();
    q.next();
    const std::pair<qint64, qint64> out(q.value(0).toInt64(), q.value(1).toInt64());
    q.close();
    tr.commit();
    return out;
}

namespace {
// An isql-fb script of one statement block with its inputs written in.
QString blokBetigi(const database::RunningStatement &s, const QMap<QString, QString> &degerler)
{
    // The block contains semicolons of its own, so isql-fb must use another terminator while
    // reading it and get the semicolon back afterwards. The values are written in as SQL text,
    // which is why callers pass a string with its quotes, as 'TL', and an id without.
    return QStringLiteral("SET TERM ^ ;\n") + database::runningStatementSql(s, degerler) +
           QStringLiteral("^\nSET TERM ; ^\n");
}
} // namespace

QString ekstreSorgusu(qint64 cariId)
{
    return blokBetigi(accounts::Sql::cariEkstre(), {{QStringLiteral("CID"), QString::number(cariId)},
                                                    {QStringLiteral("DV"), QStringLiteral("'TL'")}});
}

QString kasaEkstreSorgusu(qint64 kasaId)
{
    return blokBetigi(cashbank::Sql::kasaEkstre(), {{QStringLiteral("KID"), QString::number(kasaId)},
                                                    {QStringLiteral("DV"), QStringLiteral("'TL'")}});
}

QString hesapEkstreSorgusu(qint64 hesapId)
{
    return blokBetigi(cashbank::Sql::hesapEkstre(), {{QStringLiteral("HID"), QString::number(hesapId)},
                                                     {QStringLiteral("DV"), QStringLiteral("'TL'")}});
}

// Any name other than cari or kasa selects the bank ledger.
QString ekstreTabani(const QString &defter, qint64 id)
{
    // Holds the table together with the column to filter on, so the text ends just before the
    // equals sign: kasa with id 3 gives TBLKASAHAR where KASAID=3.
    const QString tablo = defter == QLatin1String("cari")    ? QStringLiteral("TBLCARIHAR where CARIID")
                          : defter == QLatin1String("kasa") ? QStringLiteral("TBLKASAHAR where KASAID")
                                                            : QStringLiteral("TBLBNKHESAPHAR where HESAPID");
    return QStringLiteral("select count(*) from %1=%2 and DOVIZ='TL';\n").arg(tablo).arg(id);
}

} // namespace bench
