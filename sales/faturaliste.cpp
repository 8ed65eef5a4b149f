/*
 * Builds the SQL of the header list from one template and two switches, and gives each of the four
 * resulting texts its own query name. faturaListesiSql and faturaListesiSorgusu take the same pair
 * of flags, so the parameters a caller has to bind follow from the flags it passes.
 * listeSorgulariniKaydet has to run before a query is read by its name; calling it again changes
 * nothing.
 */
#include "sales/faturaliste.h"

#include "core/uDmDac.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kinds.h"
#include "stock/stokfisi.h"

#include <QStringList>

namespace sales {

QString faturaListesiSql(bool turlu, bool tekBelge)
{
    // A header whose ISLEMTIPI is null fails the <> test too, because a comparison with null is
    // not true in SQL.
    QStringList kosul = {QStringLiteral("(Fatura.TIPI in ('CF','PF','SF'))"), QStringLiteral("(Fatura.ISLEMTIPI<>'SAF')")};
    if (turlu)
        kosul << QStringLiteral("(Fatura.ISLEMTIPI=:ISLTIP)");
    if (tekBelge)
        kosul << QStringLiteral("(Fatura.ID=:FID)");
    // The left joins keep headers that have no account, cash or bank row. VADEGECENGUN is the due
    // date less today: 5 days before it gives 5, 3 days after it gives -3. BRUTTUTAR counts a null
    // as 0, so 118 with 18 of VAT gives 100. The WHERE tests the stored ISLEMTIPI code, not the
    // text selected under the same name.
    return QStringLiteral(
               "select Fatura.ID, Fatura.CARIID, Fatura.KASAID, Fatura.HSPID, Fatura.FATKOD, Fatura.TARIH, Fatura.SAAT, "
               "CAST(%1 AS VARCHAR(15)) as ISLEMTIPI, Fatura.ISLEMADI, Fatura.FIRMAADI, Fatura.FIRMAADRES, "
               "Fatura.TELEFON, Fatura.IL, Fatura.ILCE, Fatura.VERGIDAIRE, Fatura.VERGINO, Fatura.VADESI, "
               "CAST(Fatura.VADESI - CURRENT_DATE AS INTEGER) as VADEGECENGUN, "
               "CAST(CASE TRIM(Fatura.VADEDRM) WHEN 'T' THEN 'Tamam' WHEN 'D' THEN 'Devam' END AS VARCHAR(10)) as VADEDRM, "
               "Fatura.FATURANO, Fatura.FATURATARIH, Fatura.FATURASAAT, Fatura.IRSALIYENO, Fatura.IRSTARIH, "
               "Fatura.IRSSAAT, Fatura.FIILITESLIMTARIHI, Fatura.FATURATURU, "
               "(COALESCE(Fatura.FATTUTAR, 0) - COALESCE(Fatura.KDVTUTAR, 0)) as BRUTTUTAR, "
               "Fatura.FATTUTAR, Fatura.FATINDIRIM, Fatura.FATNETTUTAR, Fatura.TEVDURUM, Fatura.TEVKIFATPAY, "
               "Fatura.TEVKIFATPAYDA, Fatura.KDVTUTAR, Fatura.TEVKIFATTUT, Fatura.TAHEDILENKDV, Fatura.DOVIZ, "
               "Fatura.DOVIZBRFIYAT, "
               "CAST(CASE TRIM(Fatura.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(10)) as GCKOD, "
               "Fatura.ILGILINOT, Fatura.TIPI, Fatura.SAVEUSER, Fatura.SAVEDATE, Fatura.EDITUSER, Fatura.EDITDATE, "
               "Fatura.ACIKLAMA1, Fatura.ACIKLAMA2, Fatura.ACIKLAMA3, Cari.CARIKOD, Cari.UNVANSIRKET, Kasa.KASAKOD, "
               "Kasa.KASAADI, Hesap.BANKAADI, Hesap.HESAPADI, Hesap.HESAPNO, Hesap.IBANNO, Hesap.KESORAN "
               "from TBLFATURABAS Fatura left outer join TBLCARIKAYIT Cari on (Cari.ID=Fatura.CARIID) "
               "left outer join TBLKASAKAYIT Kasa on (Kasa.ID=Fatura.KASAID) "
               "left outer join TBLBNKHESAPKAYIT Hesap on (Hesap.ID=Fatura.HSPID) "
               "WHERE %2 order by Fatura.TARIH DESC,Fatura.SAAT DESC")
        .arg(ledgers::caseSql(QStringLiteral("Fatura.ISLEMTIPI"), ledgers::listeMetinleri()),
             kosul.join(QStringLiteral(" and ")));
}

// Returns a reference to one of the namespace's constants, so the result stays valid after the
// call.
const QString &faturaListesiSorgusu(bool turlu, bool tekBelge)
{
    if (turlu)
        return tekBelge ? ListeSorgu::QryFaturaListTurBir : ListeSorgu::QryFaturaListTur;
    return tekBelge ? ListeSorgu::QryFaturaListBir : ListeSorgu::QryFaturaList;
}

// The clause relies on the alias fh, so the select in stock has to keep that name for the line
// table.
QString faturaHarSql() { return stock::faturaHarSecimi(QStringLiteral("where (fh.FATID=:FATID) Order By fh.ID")); }

void listeSorgulariniKaydet()
{
    static const bool kayitli = [] {
        // Name and text are made from the same two flags here, which keeps each name on the query
        // with its parameters.
        for (const bool turlu : {false, true})
            for (const bool tek : {false, true})
                core::registerNamedQuery(faturaListesiSorgusu(turlu, tek), faturaListesiSql(turlu, tek));
        core::registerNamedQuery(ListeSorgu::QryFaturaHar, faturaHarSql());
        return true;
    }();
    (void)kayitli;
}

} // namespace sales
