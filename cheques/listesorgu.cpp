/*
 * Builds the select statements behind the cheque and note lists and registers them by name. One
 * builder serves both tables: it picks the table's column names first, then adds columns, joins
 * and conditions according to which rows the list shows. Stored codes are turned into display
 * texts inside the SQL, so a list shows what the query returns without decoding it. The name
 * lookup and the builder take the same pair of arguments, and registration walks through the
 * combinations so that each name gets its matching text.
 */
#include "cheques/listesorgu.h"

#include "core/uDmDac.h"
#include "database/ledgers/cek.h"
#include "database/ledgers/kinds.h"

#include <QStringList>

namespace cheques {

namespace {

namespace cek = ledgers::cek;

// Chooses which set of display texts the codes are decoded with. Slips would fall to Tumu, but
// listeSql returns before asking for them.
cek::Kapsam kapsam(ListeTuru t)
{
    return t == ListeTuru::Musteri ? cek::Kapsam::Musteri : t == ListeTuru::Sirket ? cek::Kapsam::Sirket : cek::Kapsam::Tumu;
}

// Turns a date column into its Turkish month name: a due date in March gives "WHEN 3 THEN 'Mart'".
// A null date matches no branch and gives NULL. The cast gives the column one fixed text type.
QString ayCase(const QString &kolon)
{
    static const char *aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                  "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    QString s = QStringLiteral("CAST(CASE EXTRACT(MONTH FROM %1)").arg(kolon);
    for (int i = 0; i < 12; ++i)
        s += QStringLiteral(" WHEN %1 THEN '%2'").arg(i + 1).arg(QString::fromUtf8(aylar[i]));
    return s + QStringLiteral(" END AS VARCHAR(10))");
}

// The left join keeps a slip whose account is not found, with empty account columns. Both
// arguments go into one arg() call, so a percent sign in the inserted CASE text could not be taken
// for a placeholder.
QString bordroSql(bool senet)
{
    const QString tablo = senet ? QStringLiteral("TBLSENETBORDRO") : QStringLiteral("TBLCEKBORDRO");
    return QStringLiteral("select b.ID, b.CARIID, b.BRDKOD, b.TARIH, b.SAAT, %1 as BORDROTIPI, b.ACIKLAMA, b.BRDTUTAR, "
                          "b.DOVIZ, b.DOVIZBRFIYAT, b.ILGILINOT, b.SAVEUSER, b.SAVEDATE, b.EDITUSER, b.EDITDATE, "
                          "ca.CARIKOD, ca.UNVANSIRKET from %2 b left join TBLCARIKAYIT ca on ca.ID = b.CARIID "
                          "order by b.ID")
        .arg(cek::bordroTuruCaseSql(QStringLiteral("b.BORDROTIPI")), tablo);
}

} // namespace

QString listeSql(bool senet, ListeTuru tur, bool tekKayit)
{
    // Slips have their own table and columns, so they leave here and tekKayit has no effect on
    // them.
    if (tur == ListeTuru::Bordro)
        return bordroSql(senet);
    const QString tablo = senet ? QStringLiteral("TBLSENETKAYIT") : QStringLiteral("TBLCEKKAYIT");
    const QString bordro = senet ? QStringLiteral("TBLSENETBORDRO") : QStringLiteral("TBLCEKBORDRO");
    const QString kod = senet ? QStringLiteral("SENETKOD") : QStringLiteral("CEKKOD");
    const QString no = senet ? QStringLiteral("SENETNO") : QStringLiteral("CEKNO");
    const QString yer = senet ? QStringLiteral("SENETYERI") : QStringLiteral("CEKINYERI");
    const QString durum = senet ? QStringLiteral("SENEDINDRM") : QStringLiteral("CEKINDURUMU");
    // These are the result names of the decoded texts. For cheques they equal the stored column
    // names, so CEKINYERI in the result holds the display text and not the code; for notes they
    // differ.
    const QString yerAdi = senet ? QStringLiteral("SNTYERI") : QStringLiteral("CEKINYERI");
    const QString durumAdi = senet ? QStringLiteral("SNTDURUMU") : QStringLiteral("CEKINDURUMU");
    const QString acAdi = senet ? QStringLiteral("SNTASILCIRO") : QStringLiteral("CEKASILCIRO");
    const bool sirket = tur == ListeTuru::Sirket;

    QStringList k{QStringLiteral("c.ID"), QStringLiteral("c.BORDROID"), QStringLiteral("c.") + kod,
                  QStringLiteral("c.") + no, QStringLiteral("c.TIPI")};
    if (!sirket)
        k << QStringLiteral("c.ALCARIID") << QStringLiteral("c.ALCARITARIH") << QStringLiteral("c.ALCARISAAT");
    k << QStringLiteral("c.VERCARIID") << QStringLiteral("c.VERCARITARIH") << QStringLiteral("c.VERCARISAAT")
      << QStringLiteral("c.VERBANKAID");
    if (!sirket)
        k << QStringLiteral("c.VERBANKATARIH") << QStringLiteral("c.VERBANKASAAT");
    k << QStringLiteral("c.TAHKASAID") << QStringLiteral("c.ASILBORCLU") << QStringLiteral("c.VADETARIHI")
      << QStringLiteral("c.TUTAR") << QStringLiteral("c.DOVIZ") << QStringLiteral("c.ACIKLAMA")
      << QStringLiteral("c.DEVIR");
    // The instrument's own bank columns get the suffix _1, because the plain BANKAADI and IBANNO
    // are taken below by the joined bank account.
    if (senet)
        k << QStringLiteral("c.ODENEN") << QStringLiteral("c.KALAN") << QStringLiteral("c.KEFIL1")
          << QStringLiteral("c.KEFIL2");
    else
        k << QStringLiteral("c.BANKAADI as BANKAADI_1") << QStringLiteral("c.SUBEADI") << QStringLiteral("c.SUBEKODU")
          << QStringLiteral("c.HESAPNO") << QStringLiteral("c.IBANNO as IBANNO_1");
    if (sirket && !senet)
        k << QStringLiteral("c.DOVIZBRFIYAT");
    // Splits the amount into two columns that can be summed separately: a customer's cheque of 500
    // gives 500 in MUSTERICEKTUTAR and 0 in SIRKETCEKTUTAR.
    if (tur == ListeTuru::Tum) {
        const QString ek = senet ? QStringLiteral("SNT") : QStringLiteral("CEK");
        k << QStringLiteral("CAST(CASE WHEN c.TIPI = 'M' THEN c.TUTAR ELSE 0 END AS DOUBLE PRECISION) as MUSTERI%1TUTAR")
                 .arg(ek)
          << QStringLiteral("CAST(CASE WHEN c.TIPI = 'K' THEN c.TUTAR ELSE 0 END AS DOUBLE PRECISION) as SIRKET%1TUTAR")
                 .arg(ek);
    }
    // The accounts: received from (customer's) or given to.
    if (sirket) {
        // In the own list the plain account names mean the account given to. In the others they
        // mean the account received from, and the account given to carries _1.
        k << QStringLiteral("cv.CARIKOD") << QStringLiteral("cv.UNVANSIRKET");
    } else {
        k << QStringLiteral("ca.CARIKOD") << QStringLiteral("ca.UNVANSIRKET") << QStringLiteral("cv.CARIKOD as CARIKOD_1")
          << QStringLiteral("cv.UNVANSIRKET as UNVANSIRKET_1");
    }
    k << QStringLiteral("h.HSPKOD") << QStringLiteral("h.BANKAADI") << QStringLiteral("h.IBANNO")
      << QStringLiteral("ks.KASAKOD") << QStringLiteral("ks.KASAADI") << QStringLiteral("b.BRDKOD")
      << cek::bordroTuruCaseSql(QStringLiteral("b.BORDROTIPI")) + QStringLiteral(" as BORDROTIPI")
      << QStringLiteral("b.ACIKLAMA as ACIKLAMA_1") << QStringLiteral("b.BRDTUTAR")
      << ledgers::caseSql(QStringLiteral("c.ASILCIRO"), cek::asilCiroMetinleri(kapsam(tur))) + QStringLiteral(" as ") + acAdi
      << ledgers::caseSql(QStringLiteral("c.") + yer, cek::yerMetinleri(kapsam(tur))) + QStringLiteral(" as ") + yerAdi
      << ledgers::caseSql(QStringLiteral("c.") + durum, cek::durumMetinleri(senet ? cek::Belge::Senet : cek::Belge::Cek, kapsam(tur))) + QStringLiteral(" as ") + durumAdi
      << ayCase(QStringLiteral("c.VADETARIHI")) + QStringLiteral(" as VADEAYI")
      << QStringLiteral("EXTRACT(YEAR FROM c.VADETARIHI) as VADEYIL") << QStringLiteral("c.SAVEDATE")
      << QStringLiteral("c.EDITDATE");

    QString sql = QStringLiteral("select ") + k.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tablo +
                  QStringLiteral(" c");
    // This join is left out together with the ca columns; the two conditions must stay the same,
    // or the select would name a missing alias.
    if (!sirket)
        sql += QStringLiteral(" left join TBLCARIKAYIT ca on ca.ID = c.ALCARIID");
    // The joins are left joins because an instrument may have no bank account, cash box or slip
    // yet. NULLIF turns a blank BORDROID into NULL before the cast, which would fail on an empty
    // text; "17" becomes 17.
    sql += QStringLiteral(" left join TBLCARIKAYIT cv on cv.ID = c.VERCARIID"
                          " left join TBLBNKHESAPKAYIT h on h.ID = c.VERBANKAID"
                          " left join TBLKASAKAYIT ks on ks.ID = c.TAHKASAID"
                          // BORDROID holds the header's ID as text; a single entry's is empty.
                          " left join ") +
           bordro + QStringLiteral(" b on b.ID = CAST(NULLIF(TRIM(c.BORDROID), '') AS BIGINT)");
    // With no condition, as for the full list of all instruments, the where clause is left out
    // entirely.
    QStringList kosul;
    if (tur == ListeTuru::Musteri)
        kosul << QStringLiteral("c.TIPI = 'M'");
    else if (sirket)
        kosul << QStringLiteral("c.TIPI = 'K'");
    if (tekKayit)
        kosul << QStringLiteral("c.ID = :IDC");
    if (!kosul.isEmpty())
        sql += QStringLiteral(" where ") + kosul.join(QStringLiteral(" and "));
    if (tekKayit)
        return sql; // one row: nothing to sort
    sql += tur == ListeTuru::Tum ? QStringLiteral(" order by c.VADETARIHI")
                                 : QStringLiteral(" order by c.DOVIZ, c.VADETARIHI");
    return sql;
}

const QString &listeSorgusu(bool senet, ListeTuru tur)
{
    // Tum leaves the switch and takes the final return, which also gives the function a result for
    // a value outside the enum.
    switch (tur) {
    case ListeTuru::Musteri: return senet ? Sorgu::QrySenetMusList : Sorgu::QryCekMusteriList;
    case ListeTuru::Sirket: return senet ? Sorgu::QrySntSirketList : Sorgu::QryCekSirketList;
    case ListeTuru::Bordro: return senet ? Sorgu::QrySntBordroList : Sorgu::QryCekBordroList;
    case ListeTuru::Tum: break;
    }
    return senet ? Sorgu::QrySenetListeTum : Sorgu::QryCekListeTum;
}

void listeSorgulariniKaydet()
{
    // Two tables by four kinds give eight lists. Six of them also get a one-row form with the
    // suffix "Bir", such as QryCekMusteriListBir, which a caller must run with IDC bound.
    for (bool senet : {false, true})
        for (ListeTuru t : {ListeTuru::Musteri, ListeTuru::Sirket, ListeTuru::Bordro, ListeTuru::Tum}) {
            core::registerNamedQuery(listeSorgusu(senet, t), listeSql(senet, t));
            if (t != ListeTuru::Bordro)
                core::registerNamedQuery(listeSorgusu(senet, t) + QStringLiteral("Bir"), listeSql(senet, t, true));
        }
}

} // namespace cheques
