/*
 * Builds the SQL of the retail day-end figures, registers it under names and reads it back as row
 * sets and decimals. Small helpers give the summed columns one common cast and null handling, and
 * the builders put those pieces into numbered slots. Each reading function registers the queries
 * first, so its caller needs no set-up call. For the toolbar, the rows of perSatisOku and the
 * total of toplamIndirimOku can be handed to gunSonuRakamlari.
 */
#include "sales/gunsonu.h"

#include "accounts/ledger.h"
#include "platform/report/numberformat.h"

namespace sales {

namespace {

// Casts each value before it is summed or multiplied: 2.34567 enters a total as 2.3457.
QString dort(const QString &ifade)
{
    return QStringLiteral("CAST(%1 AS NUMERIC(18,4))").arg(ifade);
}

// Σ of a line column over the lines of one direction, four-decimal values; 0 when there are none. The column
// is read only on the lines of that direction, so the line's net amount is computed once.
QString yonToplami(const char *gcKod, const char *kolon)
{
    // The CASE has no ELSE, so lines of other directions give null, which SUM skips; the outer
    // COALESCE turns a sum without lines into 0. With "C" quantities 3 and 2 and an "SI" quantity
    // of 1, the two totals are 5 and 1. Both arguments go into the SQL as text, so they must be
    // constants of the code.
    return QStringLiteral("COALESCE(SUM(CASE WHEN fh.GCKOD='%1' THEN %2 END), 0)")
        .arg(QLatin1String(gcKod), dort(QStringLiteral("COALESCE(fh.%1, 0)").arg(QLatin1String(kolon))));
}

QString toplam(const QString &kolon)
{
    return QStringLiteral("COALESCE(SUM(%1), 0)").arg(dort(kolon));
}

const QString RetailKosulu = QStringLiteral("(f.TIPI='PF') and (f.ISLEMTIPI in ('PS','PI'))");
// Starts with " and", so it can only follow another condition, in a query that calls the header
// table f. The two parameter names must match those in aralikParametreleri.
const QString AralikKosulu = QStringLiteral(" and (f.TARIH between :Tarih1 and :Tarih2)");

} // namespace

namespace GunSonuSql {

// The cost expression names columns of Y, so it works only in the outer select, where the grouped
// rows carry that alias. An item without a purchase price makes the product null, which becomes a
// cost of 0.
QString perSatis(bool aralik)
{
    // The cost of the net quantity at the net purchase price, rounded to four decimals as every product of money.
    const QString alis = QStringLiteral("COALESCE(CAST((Y.TOPLAMSATIS - Y.TOPSATISIADE) * %1 AS NUMERIC(18,4)), 0)")
                             .arg(dort(QStringLiteral("sf.ALISFIYATNET")));
    // An item sold at two prices on one day gives two rows, since the price is part of the
    // grouping. The left joins keep a row whose item has no card or no price in force. A row whose
    // cost comes to 0 gets a null TOPLAMKAR. All seven slots are filled in one arg call, and %1 is
    // repeated wherever the cost is needed.
    return QStringLiteral(
               "select Y.TARIH, Y.DEPOADI, Y.STOKID, Y.DOVIZ, s.GRUP, s.FIRMAKOD, s.BARKOD, s.STOKCINSI, s.BIRIM, "
               "Y.FIYAT, sf.ALISFIYATNET, Y.TOPLAMSATIS, Y.TOPSATISIADE, Y.TOPLAMSATIS - Y.TOPSATISIADE as NETSATIS, "
               "Y.SATISTUTAR, Y.SATISIADETUTAR, %1 as ALISTUTAR, "
               "CASE WHEN %1 <> 0 THEN Y.SATISTUTAR - %1 END as TOPLAMKAR "
               "from (select f.TARIH, fh.DEPOADI, fh.STOKID, fh.DOVIZ, fh.FIYAT, %2 as TOPLAMSATIS, "
               "%3 as TOPSATISIADE, %4 as SATISTUTAR, %5 as SATISIADETUTAR "
               "from TBLFATURABAS f inner join TBLFATURAHAR fh on (f.ID=fh.FATID) where %6%7 "
               "group by f.TARIH, fh.DEPOADI, fh.STOKID, fh.DOVIZ, fh.FIYAT) Y "
               "left outer join TBLSTOKKAYIT s on (s.ID=Y.STOKID) "
               // The oldest row in force by "no older one": a MIN(ID) sub-select per row walks the whole key.
               "left outer join TBLSTOKFIYAT sf on (sf.STOKID=Y.STOKID) and (sf.DURUM='V') and (sf.DOVIZ=Y.DOVIZ) and "
               "not exists (select 1 from TBLSTOKFIYAT p where (p.STOKID=sf.STOKID) and (p.DURUM='V') and "
               "(p.DOVIZ=sf.DOVIZ) and (p.ID<sf.ID)) "
               "order by s.STOKCINSI, Y.TARIH, Y.DEPOADI, Y.DOVIZ, Y.FIYAT")
        .arg(alis, yonToplami("C", "MIKTAR"), yonToplami("SI", "MIKTAR"), yonToplami("C", "NETTUTAR"),
             yonToplami("SI", "NETTUTAR"), RetailKosulu, aralik ? AralikKosulu : QString());
}

// Sums the headers without joining their lines; with the join, a discount of 5 on a slip of three
// lines would count as 15. Having no GROUP BY, it returns one row even when no slip matches.
QString indirim(bool aralik)
{
    return QStringLiteral("select %1 as TOPLAMINDIRIM from TBLFATURABAS f where (f.TIPI='PF')%2")
        .arg(toplam(QStringLiteral("f.FATINDIRIM")), aralik ? AralikKosulu : QString());
}

// Takes sold and returned quantities from two separate columns instead of testing the line's
// direction. Because the price is grouped, it can stand outside the sums: 5 sold and 1 returned at
// 12.50 give 4 and 50.00. The inner join to the card leaves out lines without one.
QString perFisGunSonu()
{
    const QString satis = toplam(QStringLiteral("fh.CIKISMIKTAR"));
    const QString iade = toplam(QStringLiteral("fh.SATISIADEMIKTAR"));
    return QStringLiteral(
               "select f.TARIH, fh.DOVIZ, s.STOKCINSI, s.BIRIM, fh.FIYAT, %1 as TOPLAMSATIS, %2 as TOPSATISIADE, "
               "%1 - %2 as NETSATISMIKTAR, CAST((%1 - %2) * %3 AS NUMERIC(18,4)) as NETSATISTUTAR "
               "from TBLFATURABAS f inner join TBLFATURAHAR fh on (f.ID=fh.FATID) "
               "inner join TBLSTOKKAYIT s on (fh.STOKID=s.ID) where (f.TIPI='PF') and (f.TARIH=:TRH) "
               "group by f.TARIH, fh.DOVIZ, s.STOKCINSI, s.BIRIM, fh.FIYAT order by f.TARIH, s.STOKCINSI, fh.DOVIZ")
        .arg(satis, iade, dort(QStringLiteral("fh.FIYAT")));
}

// Grouped by date, so a day without retail slips gives no row at all, unlike indirim, which gives
// a row with 0.
QString gunSonuIndirim()
{
    return QStringLiteral("select f.TARIH, %1 as TOPLAMINDIRIM from TBLFATURABAS f where (f.TIPI='PF') and "
                          "(f.TARIH=:TRH) group by f.TARIH")
        .arg(toplam(QStringLiteral("f.FATINDIRIM")));
}

// Adds up the movements of the one day only, with nothing carried over from earlier days: ALACAK
// 300 and BORC 120 give 180. Each register and currency has its own row.
QString gunSonKasa()
{
    return QStringLiteral("select kh.KASAID, kh.TARIH, kh.DOVIZ, %1 - %2 as KASAKALAN from TBLKASAHAR kh "
                          "inner join TBLKASAKAYIT k on (k.ID=kh.KASAID) where (k.KAYITDURUM='Varsayılan') and "
                          "(kh.TARIH=:TRH) group by kh.KASAID, kh.TARIH, kh.DOVIZ order by kh.TARIH, kh.DOVIZ")
        .arg(toplam(QStringLiteral("kh.ALACAK")), toplam(QStringLiteral("kh.BORC")));
}

// The same calculation as gunSonKasa, made over the bank account movements.
QString gunSonPos()
{
    return QStringLiteral("select hh.HESAPID, hh.TARIH, hh.DOVIZ, %1 - %2 as HESAPKALAN from TBLBNKHESAPHAR hh "
                          "inner join TBLBNKHESAPKAYIT h on (h.ID=hh.HESAPID) where (h.KAYITDURUM='Varsayılan') and "
                          "(hh.TARIH=:TRH) group by hh.HESAPID, hh.TARIH, hh.DOVIZ order by hh.TARIH, hh.DOVIZ")
        .arg(toplam(QStringLiteral("hh.ALACAK")), toplam(QStringLiteral("hh.BORC")));
}

} // namespace GunSonuSql

void gunSonuSorgulariniKaydet()
{
    static const bool kayitli = [] {
        // The print also reads QrySirAdresBil, which belongs to accounts, so that module's queries
        // are registered along with these.
        accounts::sorgulariKaydet();
        core::registerNamedQuery(GunSonuSorgu::QryPerSatis, GunSonuSql::perSatis(true));
        core::registerNamedQuery(GunSonuSorgu::QryPerSatisTum, GunSonuSql::perSatis(false));
        core::registerNamedQuery(GunSonuSorgu::QryGunSonuIndirimAralik, GunSonuSql::indirim(true));
        core::registerNamedQuery(GunSonuSorgu::QryGunSonuIndirimTum, GunSonuSql::indirim(false));
        core::registerNamedQuery(GunSonuSorgu::QryPerFisGunSonu, GunSonuSql::perFisGunSonu());
        core::registerNamedQuery(GunSonuSorgu::QryGunSonuIndirim, GunSonuSql::gunSonuIndirim());
        core::registerNamedQuery(GunSonuSorgu::QryGunSonKasa, GunSonuSql::gunSonKasa());
        core::registerNamedQuery(GunSonuSorgu::QryGunSonPos, GunSonuSql::gunSonPos());
        return true;
    }();
    (void)kayitli;
}

namespace {

core::Params aralikParametreleri(const GunSonuAraligi &a)
{
    return {{QStringLiteral("Tarih1"), a.bas}, {QStringLiteral("Tarih2"), a.bit}};
}

} // namespace

// Expects eksik() to be false: one date alone is not tumu(), so it would go to the range query
// with an invalid bound.
db::RowSet perSatisOku(core::TfrmDmDac &dm, const GunSonuAraligi &aralik)
{
    gunSonuSorgulariniKaydet();
    if (aralik.tumu())
        return dm.okuHepsi(GunSonuSorgu::QryPerSatisTum);
    return dm.okuHepsi(GunSonuSorgu::QryPerSatis, aralikParametreleri(aralik));
}

decimal::Decimal toplamIndirimOku(core::TfrmDmDac &dm, const GunSonuAraligi &aralik)
{
    gunSonuSorgulariniKaydet();
    const db::RowSet r = aralik.tumu() ? dm.okuHepsi(GunSonuSorgu::QryGunSonuIndirimTum)
                                       : dm.okuHepsi(GunSonuSorgu::QryGunSonuIndirimAralik, aralikParametreleri(aralik));
    // Read by position, as TOPLAMINDIRIM is the only column selected.
    return r.isEmpty() ? decimal::Decimal() : core::paraOku(r.value(0, 0));
}

// Sales of 500, returns of 80 and a discount of 20 give satisTutari 420 and netKalan 400.
GunSonuRakamlari gunSonuRakamlari(const decimal::Decimal &satis, const decimal::Decimal &iade,
                                  const decimal::Decimal &indirim)
{
    GunSonuRakamlari r;
    r.satisTutari = satis - iade;
    r.indirim = indirim;
    r.netKalan = r.satisTutari - indirim;
    return r;
}

GunSonuRakamlari gunSonuRakamlari(const db::RowSet &satirlar, const decimal::Decimal &indirim)
{
    decimal::Decimal satis, iade;
    // The columns are looked up once, before the loop. A missing one has a negative index and
    // leaves its total at 0.
    const int s = satirlar.indexOf(QStringLiteral("SATISTUTAR")), i = satirlar.indexOf(QStringLiteral("SATISIADETUTAR"));
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        if (s >= 0)
            satis += core::paraOku(satirlar.value(r, s));
        if (i >= 0)
            iade += core::paraOku(satirlar.value(r, i));
    }
    return gunSonuRakamlari(satis, iade, indirim);
}

QString gunSonuTutarMetni(const decimal::Decimal &tutar)
{
    return report::formatNumber(tutar, QStringLiteral(",0.00;-,0.00"));
}

GunSonuRaporu gunSonuRaporuOku(core::TfrmDmDac &dm, const QDate &gun)
{
    gunSonuSorgulariniKaydet();
    // The four day queries share the single parameter TRH; the company row is read without any.
    const core::Params p = {{QStringLiteral("TRH"), gun}};
    GunSonuRaporu r;
    r.sirket = dm.okuHepsi(accounts::Sorgu::QrySirAdresBil);
    r.satislar = dm.okuHepsi(GunSonuSorgu::QryPerFisGunSonu, p);
    r.indirim = dm.okuHepsi(GunSonuSorgu::QryGunSonuIndirim, p);
    r.kasa = dm.okuHepsi(GunSonuSorgu::QryGunSonKasa, p);
    r.pos = dm.okuHepsi(GunSonuSorgu::QryGunSonPos, p);
    return r;
}

} // namespace sales
