/*
 * Builds the SQL of the movement, stock and balance reports as text and registers it under the
 * query names. Small helpers write the repeated pieces (exact sums, truncation, balance state,
 * date range), and column builders keep the joined and unjoined forms of a ledger page in the same
 * column order. The public functions assemble these into whole statements, whose values come in
 * through parameters such as :TARIH1, :TARIH2 and :CID. The lower part holds the table that ties
 * each list to its period report's queries, template and heading, and the registration that runs
 * once per process.
 */
#include "accounts/raporsorgu.h"

#include "accounts/ledger.h"
#include "core/uDmDac.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/kasa.h"

namespace accounts {

namespace Sql {

namespace {

// "G"/"C" as the movement queries show them.
QString gcKodSql(const QString &kolon)
{
    // TRIM lets a code padded with blanks still match. A code other than G or C has no ELSE branch
    // and so gives NULL. Both words are five characters long, which is what the cast leaves room
    // for.
    return QStringLiteral("CAST(CASE TRIM(%1) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(5))").arg(kolon);
}

// SUM over no rows, or over NULLs only, is NULL; the COALESCE turns that into 0 so that
// differences and comparisons built on it keep a value.
QString sifirli(const QString &kolon) { return QStringLiteral("COALESCE(") + toplamSql(kolon) + QStringLiteral(",0)"); }

// Sums of the range truncated as the lists show them: in and out to 3 decimals, the balance to 2.
QString kes3(const QString &kolon) { return QStringLiteral("Trunc(") + sifirli(kolon) + QStringLiteral(",3)"); }
// Subtracts the exact sums and truncates once at the end, so the balance can differ from the two
// columns shown beside it. With 1.0100 in and 0.0009 out, kes3 shows 1.010 and 0.000, while the
// balance is 1.0091 cut to 1.00. Truncation goes towards zero, so -10.129 becomes -10.12.
QString fark2(const QString &arti, const QString &eksi)
{
    return QStringLiteral("Trunc(") + sifirli(arti) + QStringLiteral(" - ") + sifirli(eksi) + QStringLiteral(",2)");
}
// The state of a balance: `arti` above 0, `eksi` below, NULL at 0.
QString durumSql(const QString &bakiye, const char *arti, const char *eksi)
{
    // The balance expression is written into the CASE twice, so it must be the same text as the
    // balance column for the two to agree: a truncated 0.009 is 0.00 and gets no state. An
    // unbracketed difference is fine here because minus binds tighter than the comparison. The
    // words are read as UTF-8 since they hold Turkish letters, and VARCHAR(6) just fits "Alacak".
    return QStringLiteral("CAST(CASE WHEN %1 > 0 THEN '%2' WHEN %1 < 0 THEN '%3' END AS VARCHAR(6))")
        .arg(bakiye, QString::fromUtf8(arti), QString::fromUtf8(eksi));
}

// Both end days count, and a row without a date never passes. The detail and total queries of a
// report use the same two parameter names, so one pair of dates serves both.
const QString Aralik = QStringLiteral(" BETWEEN :TARIH1 and :TARIH2");

// The ledger pages' order, after the alias of their ledger.
const QString HareketSirasi = QStringLiteral(" order by %1.TARIH, %1.ID");

} // namespace

QString stokIslemTipiCaseSql(const QString &kolon)
{
    // Built on the first call and kept. A new document kind needs its pair here to get a display
    // text of its own.
    static const QVector<ledgers::KodMetin> metinler = {
        {QStringLiteral("SF"), QStringLiteral("Satış Fatura")},  {QStringLiteral("SIF"), QStringLiteral("Satış İade")},
        {QStringLiteral("AF"), QStringLiteral("Alış Fatura")},   {QStringLiteral("PS"), QStringLiteral("Per. Satış")},
        {QStringLiteral("PI"), QStringLiteral("Per. İade")},     {QStringLiteral("AIF"), QStringLiteral("Alış İade")},
        {QStringLiteral("SAF"), QStringLiteral("Stok Açılış")},  {QStringLiteral("SGF"), QStringLiteral("Giriş Fişi")},
        {QStringLiteral("SCF"), QStringLiteral("Çıkış Fişi")},
    };
    return ledgers::caseSql(kolon, metinler);
}

namespace {
// The account page's columns, the account's code and title as `kart` gives them.
QString cariHareketKolonlari(const QString &kart)
{
    // `kart` lands between ILGILINOT and VADEDRM and must yield CARIKOD and UNVANSIRKET, in that
    // order, whichever form calls it. Unlike the cash and bank pages, which pass VADEDRM through
    // as stored, this page turns T and D into words and gives NULL for another code.
    return QStringLiteral(
               "select CariHar.ID, CariHar.CARIID, CariHar.HRKKOD, CariHar.MODULID, CariHar.MODULADI, CariHar.ISLEMADI, "
               "CariHar.EVRAKNO, CariHar.TARIH, CariHar.SAAT, CariHar.BORC, CariHar.ALACAK, CariHar.DOVIZ, "
               "CariHar.VADESI, CariHar.ACIKLAMA, CariHar.ILGILINOT, ") +
           kart +
           QStringLiteral(", CAST(CASE TRIM(CariHar.VADEDRM) WHEN 'T' THEN 'Tamam' WHEN 'D' THEN 'Devam' END AS "
                          "VARCHAR(5)) AS VADEDRM, ") +
           gcKodSql(QStringLiteral("CariHar.GCKOD")) + QStringLiteral(" AS GCKOD, ") +
           islemTipiCaseSql(QStringLiteral("CariHar.ISLEMTIPI"), TurCevirisi::Hareket) + QStringLiteral(" AS ISLEMTIPI");
}
} // namespace

QString cariHareketSirasiz(const QString &kosul)
{
    // The join is an inner one, so a movement whose CARIID matches no card is left out. The
    // brackets around `kosul` keep an OR inside it from escaping the join condition: without them
    // "a OR b" would pair every card with each movement that meets b.
    return cariHareketKolonlari(QStringLiteral("CariKayit.CARIKOD, CariKayit.UNVANSIRKET")) +
           QStringLiteral(" from TBLCARIHAR CariHar, TBLCARIKAYIT CariKayit where (CariHar.CARIID=CariKayit.ID)") +
           (kosul.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(kosul));
}

QString cariHareketKartsiz()
{
    // The typed NULLs keep the names, positions and text types of the card columns, so a reader of
    // the joined form can read these rows too. With no join, movements of no account are included
    // here.
    return cariHareketKolonlari(QStringLiteral("CAST(NULL AS VARCHAR(20)) AS CARIKOD, CAST(NULL AS VARCHAR(100)) AS "
                                               "UNVANSIRKET")) +
           QStringLiteral(" from TBLCARIHAR CariHar");
}

// The ID after the date gives movements of the same day a fixed order.
QString cariHareket() { return cariHareketSirasiz() + HareketSirasi.arg(QStringLiteral("CariHar")); }

namespace {
// The cash page's columns, the box's and the account's as `kartlar` gives them.
QString kasaHareketKolonlari(const QString &kartlar)
{
    // `kartlar` must yield the box's two columns and then the account's two, under the same names
    // in both forms. The kinds are translated by the cash ledger's own table, not the account
    // ledger's.
    return QStringLiteral(
               "select KasaHar.ID, KasaHar.KASAID, KasaHar.CARIID, KasaHar.HESAPID, KasaHar.HRKKOD, KasaHar.MODULID, "
               "KasaHar.MODULADI, KasaHar.ISLEMADI, KasaHar.EVRAKNO, KasaHar.TARIH, KasaHar.SAAT, KasaHar.BORC, "
               "KasaHar.ALACAK, KasaHar.DOVIZ, KasaHar.VADESI, KasaHar.VADEDRM, KasaHar.ACIKLAMA, KasaHar.ILGILINOT, ") +
           kartlar + QStringLiteral(", ") + gcKodSql(QStringLiteral("KasaHar.GCKOD")) + QStringLiteral(" AS GCKOD, ") +
           ledgers::kasa::islemTipiCaseSql(QStringLiteral("KasaHar.ISLEMTIPI"), ledgers::kasa::TurCevirisi::Hareket) +
           QStringLiteral(" AS ISLEMTIPI");
}
// The bank page's columns, the bank account's and the account's as `kartlar` gives them.
QString hesapHareketKolonlari(const QString &kartlar)
{
    // Built like the cash columns, with the deduction fields KESORAN and KESTUTAR added. The kinds
    // go through the bank ledger's HarBul translation, where the account and cash pages use their
    // ledgers' Hareket one.
    return QStringLiteral(
               "select HesapHar.ID, HesapHar.HESAPID, HesapHar.CARIID, HesapHar.HRKKOD, HesapHar.MODULID, "
               "HesapHar.MODULADI, HesapHar.ISLEMADI, HesapHar.EVRAKNO, HesapHar.TARIH, HesapHar.SAAT, HesapHar.BORC, "
               "HesapHar.ALACAK, HesapHar.DOVIZ, HesapHar.VADESI, HesapHar.VADEDRM, HesapHar.ACIKLAMA, "
               "HesapHar.KESORAN, HesapHar.KESTUTAR, HesapHar.ILGILINOT, ") +
           kartlar + QStringLiteral(", ") + gcKodSql(QStringLiteral("HesapHar.GCKOD")) + QStringLiteral(" AS GCKOD, ") +
           ledgers::banka::islemTipiCaseSql(QStringLiteral("HesapHar.ISLEMTIPI"), ledgers::banka::TurCevirisi::HarBul) +
           QStringLiteral(" AS ISLEMTIPI");
}
} // namespace

QString kasaHareketSirasiz(const QString &kosul)
{
    // Left joins keep a cash movement that has no account or whose box card is missing; its card
    // columns are then NULL. There is no WHERE clause yet, so the condition opens one instead of
    // continuing with "and" as on the account page.
    return kasaHareketKolonlari(
               QStringLiteral("KasaKayit.KASAKOD, KasaKayit.KASAADI, CariKayit.CARIKOD, CariKayit.UNVANSIRKET")) +
           QStringLiteral(" from TBLKASAHAR KasaHar "
                          "Left outer join TBLKASAKAYIT KasaKayit on (KasaHar.KASAID=KasaKayit.ID) "
                          "Left outer join TBLCARIKAYIT CariKayit on (KasaHar.CARIID=CariKayit.ID)") +
           (kosul.isEmpty() ? QString() : QStringLiteral(" where (%1)").arg(kosul));
}

QString kasaHareketKartsiz()
{
    // Aliases and order repeat the column list of kasaHareketSirasiz; a change to one must be made
    // in the other.
    return kasaHareketKolonlari(QStringLiteral("CAST(NULL AS VARCHAR(20)) AS KASAKOD, CAST(NULL AS VARCHAR(20)) AS "
                                               "KASAADI, CAST(NULL AS VARCHAR(20)) AS CARIKOD, CAST(NULL AS "
                                               "VARCHAR(100)) AS UNVANSIRKET")) +
           QStringLiteral(" from TBLKASAHAR KasaHar");
}

QString kasaHareket() { return kasaHareketSirasiz() + HareketSirasi.arg(QStringLiteral("KasaHar")); }

QString hesapHareketSirasiz(const QString &kosul)
{
    // As on the cash page, the movement is kept when either card is missing, so the row count is
    // that of the ledger and not of its cards.
    return hesapHareketKolonlari(
               QStringLiteral("HesapKayit.BANKAADI, HesapKayit.IBANNO, CariKayit.CARIKOD, CariKayit.UNVANSIRKET")) +
           QStringLiteral(" from TBLBNKHESAPHAR HesapHar "
                          "Left outer join TBLBNKHESAPKAYIT HesapKayit on (HesapHar.HESAPID=HesapKayit.ID) "
                          "Left outer join TBLCARIKAYIT CariKayit on (HesapHar.CARIID=CariKayit.ID)") +
           (kosul.isEmpty() ? QString() : QStringLiteral(" where (%1)").arg(kosul));
}

QString hesapHareketKartsiz()
{
    // The order here must stay that of hesapHareketSirasiz: bank name, IBAN, account code, title.
    return hesapHareketKolonlari(QStringLiteral("CAST(NULL AS VARCHAR(30)) AS BANKAADI, CAST(NULL AS VARCHAR(30)) AS "
                                                "IBANNO, CAST(NULL AS VARCHAR(20)) AS CARIKOD, CAST(NULL AS "
                                                "VARCHAR(100)) AS UNVANSIRKET")) +
           QStringLiteral(" from TBLBNKHESAPHAR HesapHar");
}

QString hesapHareket() { return hesapHareketSirasiz() + HareketSirasi.arg(QStringLiteral("HesapHar")); }

QString stokHareket(const QString &kosul)
{
    // The WHERE clause repeats the join condition so that there is always one for `kosul` to
    // continue. `kosul` is inserted as it stands and so has to begin with "and"; a bare comparison
    // would break the statement. The inner join to the lines leaves out documents without lines,
    // while the left joins keep a line whose stock, account, cash or bank card is missing. The
    // order is by date, then document, then line, which holds the lines of one document together.
    return QStringLiteral(
               "select Fatura.ID, Fatura.FATKOD, Fatura.TARIH, Fatura.SAAT, CAST(Fatura.FIRMAADI AS VARCHAR(200)) AS "
               "FIRMAADI, ") +
           stokIslemTipiCaseSql(QStringLiteral("Fatura.ISLEMTIPI")) +
           QStringLiteral(
               " AS ISLEMTIPI, FaturaHar.DEPOADI, FaturaHar.MIKTAR, FaturaHar.FIYAT, FaturaHar.BRUTTUTAR, "
               "FaturaHar.ISK1, FaturaHar.ISK1TUTAR, FaturaHar.KDV, FaturaHar.KDVTUTAR, FaturaHar.NETTUTAR, "
               "FaturaHar.DOVIZ, CAST(Stok.FIRMAKOD AS VARCHAR(30)) AS FIRMAKOD, Stok.STOKCINSI, "
               "CAST(Stok.GRUP AS VARCHAR(30)) AS GRUP, CAST(Stok.BARKOD AS VARCHAR(50)) AS BARKOD, Stok.BIRIM, "
               "Cari.UNVANSIRKET, Kasa.KASAADI, Hesap.HESAPADI "
               "from TBLFATURABAS Fatura "
               "Left outer join TBLCARIKAYIT Cari on (Cari.ID=Fatura.CARIID) "
               "Left outer join TBLKASAKAYIT Kasa on (Kasa.ID=Fatura.KASAID) "
               "Left outer join TBLBNKHESAPKAYIT Hesap on (Hesap.ID=Fatura.HSPID) "
               "join TBLFATURAHAR FaturaHar on (Fatura.ID=FaturaHar.FATID) "
               "Left outer join TBLSTOKKAYIT Stok on (FaturaHar.STOKID=Stok.ID) "
               "Where (Fatura.ID=FaturaHar.FATID) ") +
           kosul + QStringLiteral(" Order By Fatura.TARIH, Fatura.ID, FaturaHar.ID");
}

// The caller must bind :CID; the same text without the condition serves the stock page for all
// accounts.
QString cariStokHar() { return stokHareket(QStringLiteral("and (Fatura.CARIID=:CID)")); }

QString cariStokToplam()
{
    const auto fark = [](const char *a, const char *b) {
        return QStringLiteral("COALESCE(%1-%2,0)")
            .arg(toplamSql(QStringLiteral("FaturaHar.") + QLatin1String(a)), toplamSql(QStringLiteral("FaturaHar.") + QLatin1String(b)));
    };
    const auto top = [](const char *a) { return sifirli(QStringLiteral("FaturaHar.") + QLatin1String(a)); };
    // The average price of one direction takes that direction's lines only: the other lines give NULL,
    // which AVG skips (a 0 there would pull the average down).
    const auto ort = [](const char *gc) {
        // This is the plain mean of the line prices, not weighted by quantity: one piece at 10 and
        // nine pieces at 20 give 15. With no line in the direction the result is 0.
        return QStringLiteral("COALESCE(avg(CASE WHEN TRIM(FaturaHar.GCKOD)='%1' THEN FaturaHar.FIYAT END),0)")
            .arg(QLatin1String(gc));
    };
    // Warehouse and currency are part of the grouping, so one stock item gives a row for each pair
    // of them and amounts in different currencies are never added together. The explicit join
    // binds tighter than the comma, so its ON clause can name FaturaHar and Stok but not Fatura,
    // which is tied in by the WHERE clause.
    return QStringLiteral("select Fatura.CARIID, FaturaHar.STOKID, Stok.FIRMAKOD, Stok.STOKCINSI, Stok.GRUP, Stok.BARKOD, "
                          "Stok.BIRIM, FaturaHar.DEPOADI, FaturaHar.DOVIZ, ") +
           top("GIRISMIKTAR") + QStringLiteral(" as TOPLAMALIS, ") + top("ALISIADEMIKTAR") +
           QStringLiteral(" as TOPALISIADE, ") + fark("GIRISMIKTAR", "ALISIADEMIKTAR") + QStringLiteral(" as NETALIS, ") +
           ort("G") + QStringLiteral(" as ORTGIRISFIYAT, ") + top("CIKISMIKTAR") + QStringLiteral(" as TOPLAMSATIS, ") +
           top("SATISIADEMIKTAR") + QStringLiteral(" as TOPSATISIADE, ") + fark("CIKISMIKTAR", "SATISIADEMIKTAR") +
           QStringLiteral(" as NETSATIS, ") + ort("C") + QStringLiteral(" as ORTCIKISFIYAT, ") + top("NETTUTARGIRIS") +
           QStringLiteral(" as TUTALIS, ") + top("NETTUTARALISIADE") + QStringLiteral(" as TUTALISIADE, ") +
           fark("NETTUTARGIRIS", "NETTUTARALISIADE") + QStringLiteral(" as TUTNETALIS, ") + top("NETTUTARCIKIS") +
           QStringLiteral(" as TUTSATIS, ") + top("NETTUTARSATISIADE") + QStringLiteral(" as TUTSATISIADE, ") +
           fark("NETTUTARCIKIS", "NETTUTARSATISIADE") +
           QStringLiteral(" as TUTNETSATIS from TBLFATURABAS Fatura, TBLFATURAHAR FaturaHar "
                          "Left outer join TBLSTOKKAYIT Stok on (FaturaHar.STOKID=Stok.ID) "
                          "WHERE (FaturaHar.FATID=Fatura.ID) and (Fatura.CARIID=:CID) "
                          "GROUP BY Fatura.CARIID, FaturaHar.STOKID, Stok.FIRMAKOD, Stok.STOKCINSI, Stok.GRUP, "
                          "Stok.BARKOD, Stok.BIRIM, FaturaHar.DEPOADI, FaturaHar.DOVIZ");
}

QString cariMusTipTop()
{
    // These sums keep their four decimals; the period reports below truncate theirs.
    const QString borc = sifirli(QStringLiteral("ch.BORC")), alacak = sifirli(QStringLiteral("ch.ALACAK"));
    const QString bakiye = borc + QStringLiteral(" - ") + alacak;
    // The balance is spelled out again for DURUM because a select list cannot refer to its own
    // aliases. Record status is in the grouping, so one account type in one currency can fill
    // several rows. A card without movements adds nothing, because the join is an inner one.
    return QStringLiteral("select c.CARITIPI, ch.DOVIZ, c.KAYITDURUMU, ") + borc + QStringLiteral(" as TOPLAMBORC, ") +
           alacak + QStringLiteral(" as TOPLAMALACAK, ") + bakiye + QStringLiteral(" as BAKIYE, ") +
           durumSql(bakiye, "Borç", "Alacak") +
           QStringLiteral(" as DURUM from TBLCARIHAR ch, TBLCARIKAYIT c where (c.ID=ch.CARIID) "
                          "group by c.CARITIPI, ch.DOVIZ, c.KAYITDURUMU");
}

QString cariAylikToplam()
{
    // The account ledger counts debit minus credit, so `b` goes first in fark2: 1500 BORC and 400
    // ALACAK give 1100 and "Borç". The cash and bank totals below subtract the other way round.
    const QString b = QStringLiteral("TBLCARIHAR.BORC"), a = QStringLiteral("TBLCARIHAR.ALACAK");
    return QStringLiteral("select DOVIZ, ") + kes3(b) + QStringLiteral(" as TOPBORC, ") + kes3(a) +
           QStringLiteral(" as TOPALACAK, ") + fark2(b, a) + QStringLiteral(" as BAKIYE, ") +
           durumSql(fark2(b, a), "Borç", "Alacak") +
           QStringLiteral(" as DURUM from TBLCARIHAR WHERE (TBLCARIHAR.TARIH") + Aralik +
           QStringLiteral(") GROUP BY DOVIZ");
}

namespace {
// One row per card and currency of the range: the card's columns (`kartKolonlari`, listed again in `grup`), in
// (ALACAK) and out (BORC) of the movements `h` joined to the cards `k`, the rest and its state.
QString kartAylikBakiye(const QString &kartKolonlari, const QString &kaynak, const QString &grup, const QString &sira)
{
    // In a cash or bank ledger ALACAK is money in and BORC money out, so the rest is ALACAK minus
    // BORC: 500 in and 620.50 out leave -120.50, shown as "Eksi".
    const QString g = QStringLiteral("h.ALACAK"), c = QStringLiteral("h.BORC");
    // `grup` has to name each plain column that `kartKolonlari` uses, or the database refuses the
    // statement. The date test is in the WHERE clause, so a card with no movement in the range
    // gives no row, even where `kaynak` joins with a left join: its h.TARIH is NULL.
    return QStringLiteral("select ") + kartKolonlari + QStringLiteral(", h.DOVIZ, ") + kes3(g) +
           QStringLiteral(" as TOPLAMGIRIS, ") + kes3(c) + QStringLiteral(" as TOPLAMCIKIS, ") + fark2(g, c) +
           QStringLiteral(" as KALAN, ") + durumSql(fark2(g, c), "Artı", "Eksi") + QStringLiteral(" as DURUM from ") +
           kaynak + QStringLiteral(" WHERE h.TARIH") + Aralik + QStringLiteral(" GROUP BY ") + grup +
           QStringLiteral(", h.DOVIZ ORDER BY ") + sira + QStringLiteral(", h.DOVIZ");
}
} // namespace

QString kasaAylikBakiye()
{
    // The casts stand only in the select list; the grouping uses the uncast columns, which is
    // allowed because each cast depends on a grouped column alone.
    return kartAylikBakiye(QStringLiteral("k.ID, k.KASAKOD, k.KASAADI, CAST(k.ACIKLAMA AS VARCHAR(50)) as ACIKLAMA, "
                                          "CAST(k.KAYITDURUM AS VARCHAR(10)) as KAYITDURUM"),
                           QStringLiteral("TBLKASAKAYIT k left outer join TBLKASAHAR h on (k.ID=h.KASAID)"),
                           QStringLiteral("k.ID, k.KASAKOD, k.KASAADI, k.ACIKLAMA, k.KAYITDURUM"), QStringLiteral("k.ID"));
}

QString kasaAylikToplam()
{
    // The totals read the ledger without its cards, so a movement whose box card is missing counts
    // here though it has no row in kasaAylikBakiye.
    const QString g = QStringLiteral("ALACAK"), c = QStringLiteral("BORC");
    return QStringLiteral("select DOVIZ, ") + kes3(c) + QStringLiteral(" as TOPLAMCIKIS, ") + kes3(g) +
           QStringLiteral(" as TOPLAMGIRIS, ") + fark2(g, c) + QStringLiteral(" as KALAN, ") +
           durumSql(fark2(g, c), "Artı", "Eksi") + QStringLiteral(" as DURUM from TBLKASAHAR WHERE (TARIH") + Aralik +
           QStringLiteral(") GROUP BY DOVIZ");
}

QString hspAylikBakiye()
{
    // Differs from the cash report only in its card columns and tables; the sums, the range and
    // the state come from the shared builder.
    return kartAylikBakiye(QStringLiteral("k.ID, k.HSPKOD, CAST(k.BANKAADI AS VARCHAR(30)) as BANKAADI, k.HESAPNO, "
                                          "CAST(k.IBANNO AS VARCHAR(30)) as IBANNO, CAST(k.KAYITDURUM AS VARCHAR(10)) as "
                                          "KAYITDURUM"),
                           QStringLiteral("TBLBNKHESAPKAYIT k left outer join TBLBNKHESAPHAR h on (k.ID=h.HESAPID)"),
                           QStringLiteral("k.ID, k.HSPKOD, k.BANKAADI, k.HESAPNO, k.IBANNO, k.KAYITDURUM"),
                           QStringLiteral("k.ID"));
}

QString hspAylikToplam()
{
    const QString g = QStringLiteral("ALACAK"), c = QStringLiteral("BORC");
    // The deductions are summed in a column of their own and do not enter KALAN, which is still
    // ALACAK minus BORC.
    return QStringLiteral("select DOVIZ, ") + kes3(c) + QStringLiteral(" as TOPCIKIS, ") + kes3(g) +
           QStringLiteral(" as TOPGIRIS, ") + kes3(QStringLiteral("KESTUTAR")) + QStringLiteral(" as TOPKESTUT, ") +
           fark2(g, c) + QStringLiteral(" as KALAN, ") + durumSql(fark2(g, c), "Artı", "Eksi") +
           QStringLiteral(" as DURUM from TBLBNKHESAPHAR WHERE (TARIH") + Aralik + QStringLiteral(") GROUP BY DOVIZ");
}

} // namespace Sql

const QVector<AylikBakiyeDefteri> &aylikBakiyeDefterleri()
{
    // The values fill the struct by position and all are strings, so two swapped entries would
    // compile unnoticed; keep to the field order of AylikBakiyeDefteri. The leading blank of each
    // heading is needed, since aylikBakiyeBasligi adds it directly after the end date.
    static const QVector<AylikBakiyeDefteri> d = {
        {QStringLiteral("CariListe"), QStringLiteral("Cari Aylık Bakiye Raporu"), Sorgu::QryCariAylikBakiye,
         QStringLiteral("dbCariAylikBakiye"), Sorgu::QryCariAylikToplam, QStringLiteral("dbCariAylikToplam"),
         QStringLiteral("rpCariAylikBakiye"), QStringLiteral("rpCariAylikBakiye.fr3"),
         QStringLiteral(" TARİHLİ CARİ BAKİYE LİSTESİ")},
        {QStringLiteral("KasaListe"), QStringLiteral("Kasa Aylık Bakiye Raporu"), Sorgu::QryKasaAylikBakiye,
         QStringLiteral("dbKasaAylikBakiye"), Sorgu::QryKasaAylikToplam, QStringLiteral("dbKasaAylikToplam"),
         QStringLiteral("rpKasaAylikBakiye"), QStringLiteral("rpKasaAylikBakiye.fr3"),
         QStringLiteral(" TARİHLİ KASA DURUM LİSTESİ")},
        {QStringLiteral("HesapListe"), QStringLiteral("Hesap Aylık Bakiye Raporu"), Sorgu::QryHspAylikBakiye,
         QStringLiteral("dbHspAylikBakiye"), Sorgu::QryHspAylikToplam, QStringLiteral("dbHspAylikToplam"),
         QStringLiteral("rpHspAylikBakiye"), QStringLiteral("rpHspAylikBakiye.fr3"),
         QStringLiteral(" TARİHLİ BANKA HESAP DURUM LİSTESİ")},
    };
    return d;
}

const AylikBakiyeDefteri *aylikBakiyeDefteri(const QString &blm)
{
    // Blanks around the name are dropped but case counts: " KasaListe " is found, "kasaliste" is
    // not. The loop goes by reference, so the pointer returned leads into the static table and
    // stays valid after the call; a copy would not.
    const QString b = blm.trimmed();
    for (const AylikBakiyeDefteri &d : aylikBakiyeDefterleri())
        if (d.blm == b)
            return &d;
    return nullptr;
}

QString aylikBakiyeBasligi(const AylikBakiyeDefteri &d, const QDate &bas, const QDate &bit)
{
    // Day and month are padded to two digits, so 1 March 2024 prints as 01.03.2024. An invalid
    // date prints as nothing and leaves the dash and the heading.
    const QString f = QStringLiteral("dd.MM.yyyy");
    return bas.toString(f) + QStringLiteral(" - ") + bit.toString(f) + d.baslikEki;
}

void hareketRaporSorgulariniKaydet()
{
    // The initialiser of a local static runs once, even when threads meet here, so a repeated call
    // registers nothing again.
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        // Only complete statements get a name. The unordered and cardless forms are not registered
        // here.
        registerNamedQuery(Sorgu::QryCariHareket, Sql::cariHareket());
        registerNamedQuery(Sorgu::QryKasaHareket, Sql::kasaHareket());
        registerNamedQuery(Sorgu::QryHesapHareket, Sql::hesapHareket());
        registerNamedQuery(Sorgu::QryStokHareket, Sql::stokHareket());
        registerNamedQuery(Sorgu::QryCariStokHar, Sql::cariStokHar());
        registerNamedQuery(Sorgu::QryCariStokToplam, Sql::cariStokToplam());
        registerNamedQuery(Sorgu::QryCariMusTipTop, Sql::cariMusTipTop());
        // The account report takes its rows from the account list's own range query and not from
        // kartAylikBakiye, which serves the cash and bank reports.
        registerNamedQuery(Sorgu::QryCariAylikBakiye, Sql::cariListeAralikta());
        registerNamedQuery(Sorgu::QryCariAylikToplam, Sql::cariAylikToplam());
        registerNamedQuery(Sorgu::QryKasaAylikBakiye, Sql::kasaAylikBakiye());
        registerNamedQuery(Sorgu::QryKasaAylikToplam, Sql::kasaAylikToplam());
        registerNamedQuery(Sorgu::QryHspAylikBakiye, Sql::hspAylikBakiye());
        registerNamedQuery(Sorgu::QryHspAylikToplam, Sql::hspAylikToplam());
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
