#include "stock/analizsorgu.h"

#include "database/ledgers/fatura.h"
#include "stock/hesapalanlari.h"
#include "stock/stoksorgu.h"

namespace stock {

namespace {

QString dort(const QString &ifade)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(18,4))").arg(ifade);
}

// Σ(a) − Σ(b) over the lines as `h`, 0 when there are none.
QString fark(const QString &h, const char *a, const char *b)
{
    return QStringLiteral("COALESCE(SUM(%1) - SUM(%2), 0)")
        .arg(dort(h + QLatin1Char('.') + QLatin1String(a)), dort(h + QLatin1Char('.') + QLatin1String(b)));
}

// Σ(net) / Σ(quantity) truncated towards zero to cents; NULL when the net quantity is 0.
QString ortalama(const QString &h, const char *tutar, const char *tutarIade, const char *miktar, const char *miktarIade)
{
    auto k = [&h](const char *c) { return dort(h + QLatin1Char('.') + QLatin1String(c)); };
    return QStringLiteral("CAST(TRUNC(SUM(%1 - %2) / NULLIF(SUM(%3 - %4), 0), 2) AS NUMERIC(18,2))")
        .arg(k(tutar), k(tutarIade), k(miktar), k(miktarIade));
}

QString ortAlis(const QString &h)
{
    return ortalama(h, "NETTUTARGIRIS", "NETTUTARALISIADE", "GIRISMIKTAR", "ALISIADEMIKTAR");
}

QString ortSatis(const QString &h)
{
    return ortalama(h, "NETTUTARCIKIS", "NETTUTARSATISIADE", "CIKISMIKTAR", "SATISIADEMIKTAR");
}

// A sub-select over the item's lines of the same currency whose document date lies in the range. The range
// never mixes currencies: a DOLAR price averaged into the TL row would be a wrong figure.
QString aralikta(const QString &ifade)
{
    return QStringLiteral("(select %1 from TBLFATURABAS f inner join TBLFATURAHAR fh on (f.ID=fh.FATID) "
                          "where (fh.STOKID=FatHar.STOKID) and (fh.DOVIZ IS NOT DISTINCT FROM FatHar.DOVIZ) "
                          "and (f.FATURATARIH between :Tarih1 and :Tarih2))")
        .arg(ifade);
}

const QString Gruplama = QStringLiteral(
    "Group By FatHar.STOKID, Stok.STOKCINSI, Stok.BARKOD, Stok.GRUP, FatHar.DOVIZ");

} // namespace

namespace {

// The sums of the lines per item and currency that the analyses read, as columns of the derived table S: the
// card is joined to one narrow row per item and currency instead of being sorted with every line. The lines are
// summed first per item, currency, direction (GCKOD) and, with a range, whether the document lies in it: each line
// gives its quantity and its net amount once (the direction's columns are computed from those two, and the net
// amount from five more), and the direction's columns are then picked from those few rows. `aralik` is the
// condition of the range columns (empty: none).
QString satirToplamlari(const QString &kaynak, const QString &aralik)
{
    const bool araligi = !aralik.isEmpty();
    // Σ of the quantity (M) or the net amount (N) of the rows of the directions, the second subtracted; with
    // `aralikta` only the rows of the range, NULL when the range has none.
    auto topla = [](const char *kolon, const char *arti, const char *eksi, bool aralikta) {
        QString s = QStringLiteral("SUM(CASE");
        const QString r = aralikta ? QStringLiteral("R=1 AND ") : QString();
        s += QStringLiteral(" WHEN %1GCKOD='%2' THEN %3").arg(r, QLatin1String(arti), QLatin1String(kolon));
        if (eksi)
            s += QStringLiteral(" WHEN %1GCKOD='%2' THEN -%3").arg(r, QLatin1String(eksi), QLatin1String(kolon));
        s += aralikta ? QStringLiteral(" WHEN R=1 THEN 0 END)") : QStringLiteral(" ELSE 0 END)");
        return s;
    };
    QStringList sutunlar = {
        topla("M", "G", nullptr, false) + QStringLiteral(" as GM"),
        topla("M", "AI", nullptr, false) + QStringLiteral(" as AIM"),
        topla("M", "C", nullptr, false) + QStringLiteral(" as CM"),
        topla("M", "SI", nullptr, false) + QStringLiteral(" as SIM"),
        topla("N", "G", nullptr, false) + QStringLiteral(" as TG"),
        topla("N", "AI", nullptr, false) + QStringLiteral(" as TAI"),
        topla("N", "C", nullptr, false) + QStringLiteral(" as TC"),
        topla("N", "SI", nullptr, false) + QStringLiteral(" as TSI"),
        topla("N", "G", "AI", false) + QStringLiteral(" as ATUT"),
        topla("M", "G", "AI", false) + QStringLiteral(" as AMIK"),
        topla("N", "C", "SI", false) + QStringLiteral(" as STUT"),
        topla("M", "C", "SI", false) + QStringLiteral(" as SMIK"),
    };
    if (araligi)
        sutunlar << topla("N", "G", "AI", true) + QStringLiteral(" as RATUT")
                 << topla("M", "G", "AI", true) + QStringLiteral(" as RAMIK")
                 << topla("N", "C", "SI", true) + QStringLiteral(" as RSTUT")
                 << topla("M", "C", "SI", true) + QStringLiteral(" as RSMIK")
                 << topla("M", "C", nullptr, true) + QStringLiteral(" as RCM")
                 << topla("M", "SI", nullptr, true) + QStringLiteral(" as RSIM");
    const QString r = araligi ? QStringLiteral(", CASE WHEN %1 THEN 1 ELSE 0 END").arg(aralik) : QString();
    const QString satirlar =
        QStringLiteral("(select FatHar.STOKID, FatHar.DOVIZ, FatHar.GCKOD%1 as R, SUM(%2) as M, SUM(%3) as N from %4 "
                       "group by 1, 2, 3%5) Y")
            .arg(araligi ? r : QStringLiteral(", 0"), dort(QStringLiteral("COALESCE(FatHar.MIKTAR, 0)")),
                 dort(QStringLiteral("COALESCE(FatHar.NETTUTAR, 0)")), kaynak,
                 araligi ? QStringLiteral(", 4") : QString()); // by position: the range's test has parameters
    return QStringLiteral("(select Y.STOKID, Y.DOVIZ, %1 from %2 group by Y.STOKID, Y.DOVIZ) S "
                          "inner join TBLSTOKKAYIT Stok on (S.STOKID=Stok.ID)")
        .arg(sutunlar.join(QStringLiteral(", ")), satirlar);
}

// A ÷ B of two columns of S truncated towards zero to cents; NULL when B is 0.
QString bolum(const char *a, const char *b)
{
    return QStringLiteral("CAST(TRUNC(S.%1 / NULLIF(S.%2, 0), 2) AS NUMERIC(18,2))").arg(QLatin1String(a), QLatin1String(b));
}

QString kalanFark(const char *a, const char *b)
{
    return QStringLiteral("COALESCE(S.%1 - S.%2, 0)").arg(QLatin1String(a), QLatin1String(b));
}

} // namespace

namespace Sql {

QString stokKarZararGnl()
{
    return QStringLiteral("select S.STOKID, Stok.STOKCINSI, Stok.BARKOD, Stok.GRUP, %1 as NETALIS, %2 as ORTALISFIYAT, "
                          "%3 as NETSATIS, %4 as ORTSATISFIYAT, %1 - %3 as KALAN, %5 as TUTNETALIS, %6 as TUTNETSATIS, "
                          "S.DOVIZ from %7 order by S.STOKID, S.DOVIZ")
        .arg(kalanFark("GM", "AIM"), bolum("ATUT", "AMIK"), kalanFark("CM", "SIM"), bolum("STUT", "SMIK"),
             kalanFark("TG", "TAI"), kalanFark("TC", "TSI"),
             satirToplamlari(QStringLiteral("TBLFATURABAS Fatura inner join TBLFATURAHAR FatHar on (Fatura.ID=FatHar.FATID)"),
                             QString()));
}

QString stokKarZararAy()
{
    // Every line counts for the general averages; the range columns take the lines whose document is dated in
    // the range, all in the same pass.
    return QStringLiteral("select S.STOKID, Stok.STOKCINSI, Stok.BARKOD, Stok.GRUP, S.DOVIZ, %1 as ORTALISFIYATGNL, "
                          "%2 as ORTSATISFIYATGNL, %3 as ORTALISFIYATAY, %4 as ORTSATISFIYATAY, %5 as NETSATIS from %6 "
                          "order by S.STOKID, S.DOVIZ")
        .arg(bolum("ATUT", "AMIK"), bolum("STUT", "SMIK"), bolum("RATUT", "RAMIK"), bolum("RSTUT", "RSMIK"),
             kalanFark("RCM", "RSIM"),
             satirToplamlari(QStringLiteral("TBLFATURAHAR FatHar left outer join TBLFATURABAS f on (f.ID=FatHar.FATID)"),
                             QStringLiteral("f.FATURATARIH between :Tarih1 and :Tarih2")));
}

QString stokKarZararGnlBirlesik()
{
    const QString h = QStringLiteral("FatHar");
    const QString netAlis = fark(h, "GIRISMIKTAR", "ALISIADEMIKTAR");
    const QString netSatis = fark(h, "CIKISMIKTAR", "SATISIADEMIKTAR");
    return QStringLiteral(
               "select FatHar.STOKID, Stok.STOKCINSI, Stok.BARKOD, Stok.GRUP, %1 as NETALIS, %2 as ORTALISFIYAT, "
               "%3 as NETSATIS, %4 as ORTSATISFIYAT, %1 - %3 as KALAN, %5 as TUTNETALIS, %6 as TUTNETSATIS, "
               "FatHar.DOVIZ from TBLFATURABAS Fatura inner join TBLFATURAHAR FatHar on (Fatura.ID=FatHar.FATID) "
               "inner join TBLSTOKKAYIT Stok on (FatHar.STOKID=Stok.ID) %7")
        .arg(netAlis, ortAlis(h), netSatis, ortSatis(h), fark(h, "NETTUTARGIRIS", "NETTUTARALISIADE"),
             fark(h, "NETTUTARCIKIS", "NETTUTARSATISIADE"), Gruplama);
}

QString stokKarZararAyBirlesik()
{
    const QString fh = QStringLiteral("fh");
    return QStringLiteral(
               "select FatHar.STOKID, Stok.STOKCINSI, Stok.BARKOD, Stok.GRUP, FatHar.DOVIZ, %1 as ORTALISFIYATGNL, "
               "%2 as ORTSATISFIYATGNL, %3 as ORTALISFIYATAY, %4 as ORTSATISFIYATAY, %5 as NETSATIS "
               "from TBLFATURAHAR FatHar inner join TBLSTOKKAYIT Stok on (FatHar.STOKID=Stok.ID) %6")
        .arg(ortAlis(QStringLiteral("FatHar")), ortSatis(QStringLiteral("FatHar")), aralikta(ortAlis(fh)),
             aralikta(ortSatis(fh)), aralikta(fark(fh, "CIKISMIKTAR", "SATISIADEMIKTAR")), Gruplama);
}

QString fatAylikTop()
{
    const QVector<ledgers::KodMetin> turler = ledgers::aylikToplamMetinleri();
    QStringList kodlar;
    QString sira = QStringLiteral("CASE TRIM(ISLEMTIPI)");
    for (int i = 0; i < turler.size(); ++i) {
        kodlar << QStringLiteral("'%1'").arg(turler.at(i).kod);
        sira += QStringLiteral(" WHEN '%1' THEN %2").arg(turler.at(i).kod).arg(i);
    }
    sira += QStringLiteral(" END");
    QString aylar;
    for (int ay = 1; ay <= 12; ++ay)
        aylar += QStringLiteral("SUM(CASE WHEN EXTRACT(MONTH FROM FATURATARIH)=%1 THEN %2 ELSE 0 END) as %3, ")
                     .arg(ay)
                     .arg(dort(QStringLiteral("FATTUTAR")), ayKolonlari().at(ay - 1));
    return QStringLiteral("select %1 as ISLEMTIPI, DOVIZ, %2COALESCE(SUM(%3), 0) as TOPLAMFATURA, "
                          "COUNT(*) as ISLEMSAYISI from TBLFATURABAS where ISLEMTIPI in (%4) "
                          "Group By ISLEMTIPI, DOVIZ Order By MIN(%5), DOVIZ")
        .arg(ledgers::caseSql(QStringLiteral("ISLEMTIPI"), turler), aylar, dort(QStringLiteral("FATTUTAR")),
             kodlar.join(QLatin1Char(',')), sira);
}

} // namespace Sql

const QStringList &ayKolonlari()
{
    static const QStringList a = {QStringLiteral("OCAK"),    QStringLiteral("SUBAT"),   QStringLiteral("MART"),
                                  QStringLiteral("NISAN"),   QStringLiteral("MAYIS"),   QStringLiteral("HAZIRAN"),
                                  QStringLiteral("TEMMUZ"),  QStringLiteral("AGUSTOS"), QStringLiteral("EYLUL"),
                                  QStringLiteral("EKIM"),    QStringLiteral("KASIM"),   QStringLiteral("ARALIK")};
    return a;
}

void analizSorgulariniKaydet()
{
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryStokKarZararGnl, Sql::stokKarZararGnl());
        core::registerNamedQuery(Sorgu::QryStokKarZararAy, Sql::stokKarZararAy());
        core::registerNamedQuery(Sorgu::QryFatAylikTop, Sql::fatAylikTop());
        return true;
    }();
    (void)kayitli;
}

db::RowSet stokKarZararGenelOku(core::TfrmDmDac &dm)
{
    analizSorgulariniKaydet();
    db::RowSet rows = sorguOku(dm, Sorgu::QryStokKarZararGnl);
    QryStokKarZararGnlCalcFields(rows);
    return rows;
}

db::RowSet stokKarZararAyOku(core::TfrmDmDac &dm, const QDate &bas, const QDate &bit)
{
    analizSorgulariniKaydet();
    db::RowSet rows = sorguOku(dm, Sorgu::QryStokKarZararAy,
                               {{QStringLiteral("Tarih1"), bas}, {QStringLiteral("Tarih2"), bit}},
                               Sql::stokKarZararAy());
    QryStokKarZararAyCalcFields(rows);
    return rows;
}

db::RowSet fatAylikTopOku(core::TfrmDmDac &dm)
{
    analizSorgulariniKaydet();
    return sorguOku(dm, Sorgu::QryFatAylikTop);
}

} // namespace stock
