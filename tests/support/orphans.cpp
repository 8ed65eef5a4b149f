/*
 * Looks through three ledger tables and three document line tables for rows that point at nothing,
 * and returns one line of text for each. Every ledger has a map from module name to the table its
 * MODULID points into; oku() turns each entry into a query, and ekle() runs it and words the
 * findings. The names the ledgers' own kinds declare are compared with these maps, so a name
 * missing from a map is reported too. The overloads of orphanRows() lead to the one taking a
 * transaction, which starts and ends it only if it was not active.
 */
#include "tests/support/orphans.h"

#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "tests/support/db_fixture.h"

#include <QHash>
#include <QSet>

namespace test {
namespace {

// A posting's MODULID names the other row of its transfer, in its own ledger, under the same module name.
const QString Cift = QStringLiteral("*");

// Where the MODULID of each module name points, per ledger.
QHash<QString, QString> cariKaynaklari()
{
    using namespace ledgers::cari::ModulAdi;
    // Names that share a table are checked alike: Fatura, FaturaTh and Perakende all need a row of
    // TBLFATURABAS with the posting's MODULID as its ID. The identifiers come from this ledger's
    // ModulAdi, so an entry copied to another ledger's map can mean another constant there.
    return {{Virman, Cift},
            {Kasa, QStringLiteral("TBLKASAHAR")},
            {BankaHesap, QStringLiteral("TBLBNKHESAPHAR")},
            {Fatura, QStringLiteral("TBLFATURABAS")},
            {FaturaTh, QStringLiteral("TBLFATURABAS")},
            {Perakende, QStringLiteral("TBLFATURABAS")},
            {HizFatura, QStringLiteral("TBLHIZFATURA")},
            {HizFaturaTh, QStringLiteral("TBLHIZFATURA")},
            {CekGiris, QStringLiteral("TBLCEKKAYIT")},
            {SirketCeki, QStringLiteral("TBLCEKKAYIT")},
            {CekCikis, QStringLiteral("TBLCEKKAYIT")},
            {SenetGiris, QStringLiteral("TBLSENETKAYIT")},
            {SirketSenedi, QStringLiteral("TBLSENETKAYIT")},
            {SenetCikis, QStringLiteral("TBLSENETKAYIT")},
            {SenetGirisPar, QStringLiteral("TBLSENETKAYIT")},
            {SirketSenediPar, QStringLiteral("TBLSENETKAYIT")},
            {MusCekBordro, QStringLiteral("TBLCEKBORDRO")},
            {SirCekBordro, QStringLiteral("TBLCEKBORDRO")},
            {MusSntBordro, QStringLiteral("TBLSENETBORDRO")},
            {SirSntBordro, QStringLiteral("TBLSENETBORDRO")}};
}

QHash<QString, QString> kasaKaynaklari()
{
    using namespace ledgers::kasa::ModulAdi;
    // KasadanHesaba and HesaptanKasaya point at the bank table here and back at the cash table in
    // bankaKaynaklari(), so such a movement is checked from both sides: whichever row is lost, the
    // one left behind is reported.
    return {{Virman, Cift},
            {KasadanHesaba, QStringLiteral("TBLBNKHESAPHAR")},
            {HesaptanKasaya, QStringLiteral("TBLBNKHESAPHAR")},
            {FaturaTh, QStringLiteral("TBLFATURABAS")},
            {PerakendeTh, QStringLiteral("TBLFATURABAS")},
            {HizFaturaTh, QStringLiteral("TBLHIZFATURA")},
            {CekGiris, QStringLiteral("TBLCEKKAYIT")},
            {SirketCeki, QStringLiteral("TBLCEKKAYIT")},
            {SenetGiris, QStringLiteral("TBLSENETKAYIT")},
            {SirketSenedi, QStringLiteral("TBLSENETKAYIT")},
            {SenetGirisPar, QStringLiteral("TBLSENETKAYIT")},
            {SirketSenediPar, QStringLiteral("TBLSENETKAYIT")}};
}

QHash<QString, QString> bankaKaynaklari()
{
    using namespace ledgers::banka::ModulAdi;
    return {{Virman, Cift},
            {KasadanHesaba, QStringLiteral("TBLKASAHAR")},
            {HesaptanKasaya, QStringLiteral("TBLKASAHAR")},
            {FaturaTh, QStringLiteral("TBLFATURABAS")},
            {PerakendeTh, QStringLiteral("TBLFATURABAS")},
            {HizFaturaTh, QStringLiteral("TBLHIZFATURA")},
            {CekGiris, QStringLiteral("TBLCEKKAYIT")},
            {SirketCeki, QStringLiteral("TBLCEKKAYIT")},
            {SenetGiris, QStringLiteral("TBLSENETKAYIT")},
            {SirketSenedi, QStringLiteral("TBLSENETKAYIT")}};
}

// One ledger as the check sees it: adlar is gathered from the ledger's code, kaynaklar is written
// by hand above, and oku() reports where the second lags behind the first.
struct Defter
{
    QString tablo;
    QSet<QString> adlar; // every module name the ledger's kinds write
    // Module name to the table whose ID the MODULID must match, or Cift when the partner is in the
    // same ledger.
    QHash<QString, QString> kaynaklar;
};

QVector<Defter> defterler()
{
    Defter cari{QStringLiteral("TBLCARIHAR"), {}, cariKaynaklari()};
    // A kind of this ledger can carry several module names, while the cash and bank kinds below
    // have one each, which may be empty and is then left out.
    for (const auto &t : ledgers::cari::hareketTurleri())
        for (const QString &ad : t.modulAdlari)
            cari.adlar.insert(ad);
    // The account postings the cash and bank entries write.
    for (const auto &t : ledgers::kasa::hareketTurleri())
        if (!t.cariModulAdi.isEmpty())
            cari.adlar.insert(t.cariModulAdi);
    cari.adlar.insert(ledgers::banka::ModulAdi::BankaHesap);
    Defter kasa{QStringLiteral("TBLKASAHAR"), {}, kasaKaynaklari()};
    for (const auto &t : ledgers::kasa::hareketTurleri())
        if (!t.modulAdi.isEmpty())
            kasa.adlar.insert(t.modulAdi);
    Defter banka{QStringLiteral("TBLBNKHESAPHAR"), {}, bankaKaynaklari()};
    for (const auto &t : ledgers::banka::hareketTurleri())
        if (!t.modulAdi.isEmpty())
            banka.adlar.insert(t.modulAdi);
    return {cari, kasa, banka};
}

// A line table, its column that holds the header's ID, and the header table. All three are put
// into the SQL as identifiers, which cannot be bound as parameters.
struct Satirlar
{
    const char *tablo, *baslikKolonu, *baslik;
};
const Satirlar belgeSatirlari[] = {
    {"TBLFATURAHAR", "FATID", "TBLFATURABAS"},
    {"TBLHIZFATURAHAR", "FATID", "TBLHIZFATURA"},
    {"TBLSPRSTEKLIFHAR", "SPTKID", "TBLSPRSTEKLIF"},
};

// "<table> <id>: " and the pattern with what the row names for every row the query gives (its ID first).
void ekle(QStringList &out, db::Transaction &tr, const QString &tablo, const QString &sql, const QString &kalip,
          const QString &modulAdi = {})
{
    // The query must contain :M exactly when modulAdi is given, as the parameter is set only then.
    db::Query q(tr, sql);
    if (!modulAdi.isEmpty())
        q.setParam(QStringLiteral("M"), modulAdi);
    q.open();
    while (q.next()) {
        const db::Value &kaynak = q.value(1);
        // The pattern's %1 takes the second column, or "(boş)" when it is null. Row 12 of
        // TBLFATURAHAR with FATID 7 gives "TBLFATURAHAR 12: TBLFATURABAS başlığı 7 yok".
        out << QStringLiteral("%1 %2: ").arg(tablo, q.value(0).toString())
                   + kalip.arg(kaynak.isNull() ? QStringLiteral("(boş)") : kaynak.toString().trimmed());
    }
    q.close();
}

// The order of the lines within a ledger is not fixed, since sets and hashes are walked; compare
// them as a set or test for emptiness.
QStringList oku(db::Transaction &tr)
{
    QStringList out;
    for (const Defter &d : defterler()) {
        // Needs no row in the database: a module name added to a ledger's kinds shows up here
        // until its source is entered in the map.
        for (const QString &ad : d.adlar)
            if (!d.kaynaklar.contains(ad))
                out << QStringLiteral("%1: %2 adının kaynağı bu denetimde tanımlı değil").arg(d.tablo, ad);
        for (auto it = d.kaynaklar.cbegin(); it != d.kaynaklar.cend(); ++it) {
            // The halves of a transfer find each other by an equal MODULID and MODULADI in
            // different rows. Rows 5 and 6 both with MODULID 9 satisfy each other; once 6 is
            // deleted, 5 is reported.
            const bool cift = it.value() == Cift;
            // The module name is joined to the message with +, so that the %1 after it is still
            // open when ekle() fills in the MODULID.
            ekle(out, tr, d.tablo,
                 cift ? QStringLiteral("select p.ID, p.MODULID from %1 p where p.MODULADI=:M and (p.MODULID is null or "
                                       "not exists (select 1 from %1 s where s.MODULID=p.MODULID and "
                                       "s.MODULADI=p.MODULADI and s.ID<>p.ID))")
                            .arg(d.tablo)
                      : QStringLiteral("select p.ID, p.MODULID from %1 p where p.MODULADI=:M and (p.MODULID is null or "
                                       "not exists (select 1 from %2 s where s.ID=p.MODULID))")
                            .arg(d.tablo, it.value()),
                 cift ? it.key() + QStringLiteral(" %1: eşi yok")
                      : it.key() + QStringLiteral(" %1: ") + it.value() + QStringLiteral(" satırı yok"),
                 it.key());
        }
        // A module name no writer of the ledger uses: its source cannot be known.
        QStringList bilinen;
        for (const QString &ad : d.kaynaklar.keys())
            bilinen << QStringLiteral("'") + ad + QStringLiteral("'");
        // Rows with a null or blank module name are passed over, as they claim no source.
        ekle(out, tr, d.tablo,
             QStringLiteral("select p.ID, p.MODULADI from %1 p where p.MODULADI is not null and trim(p.MODULADI)<>'' "
                            "and p.MODULADI not in (%2)")
                 .arg(d.tablo, bilinen.join(u',')),
             QStringLiteral("bilinmeyen modül adı %1"));
    }
    // The message is put together in two parts for the same reason: only the header table is
    // filled in here, and the second %1 is left for ekle().
    for (const Satirlar &s : belgeSatirlari)
        ekle(out, tr, QString::fromLatin1(s.tablo),
             QStringLiteral("select l.ID, l.%1 from %2 l where l.%1 is null or not exists (select 1 from %3 b where b.ID=l.%1)")
                 .arg(QString::fromLatin1(s.baslikKolonu), QString::fromLatin1(s.tablo), QString::fromLatin1(s.baslik)),
             QStringLiteral("%1 başlığı ").arg(QString::fromLatin1(s.baslik)) + QStringLiteral("%1 yok"));
    return out;
}

} // namespace

QStringList orphanRows(db::Transaction &tr)
{
    // A transaction already running is used as it is and left open, so the caller's uncommitted
    // changes are checked too.
    if (tr.isActive())
        return oku(tr);
    // Started here, so ended here on both ways out; the caller gets the transaction back inactive
    // even when a query throws.
    tr.start(true);
    try {
        const QStringList out = oku(tr);
        tr.commit();
        return out;
    } catch (...) {
        tr.rollback();
        throw;
    }
}

QStringList orphanRows(const db::ConnectionParams &params)
{
    // A connection of its own sees only what others have committed. The transaction is declared
    // after it and so is destroyed before it.
    db::Connection c(params);
    db::Transaction tr(c);
    return orphanRows(tr);
}

QStringList orphanRows(const TempDatabase &database)
{
    return orphanRows(database.onServer() ? database.serverParams() : database.params());
}

} // namespace test
