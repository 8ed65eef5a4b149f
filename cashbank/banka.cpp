/*
 * Builds the SQL for bank accounts and their movements, registers it under the names used for
 * reading, and holds the table of bank entry kinds. The SQL texts are namespace-level constants
 * put together from common fragments, so lists and totals calculate a balance alike; being
 * initialised at start-up, they must not be read by another source file's namespace-level
 * initialisers. bankaSorgulariniKaydet() has to run before a query is read by name, which
 * hesapLookupYenile() sees to itself before filling the one shared lookup model. The kind table
 * supplies captions and sizes, while the side and direction of a movement come from ledgers::banka
 * through the kind's code.
 */
#include "cashbank/banka.h"

#include "cashbank/bankayardim.h"

#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>

namespace cashbank {

using ledgers::banka::Taraf;
using ledgers::banka::TurCevirisi;

namespace Sql {

namespace {
// NULL counts as 0, and the cast to four decimals makes later sums exact decimal arithmetic
// whatever type the column has.
QString tam(const QString &kolon) { return QStringLiteral("CAST(COALESCE(%1,0) AS NUMERIC(18,4))").arg(kolon); }
// Two guards for two cases: the inner COALESCE covers a NULL amount, such as the left join yields
// for an account without movements, and the outer one covers SUM over no rows, which is NULL.
QString topla(const QString &kolon) { return QStringLiteral("COALESCE(SUM(") + tam(kolon) + QStringLiteral("),0)"); }
// First column minus second, so ALACAK is passed first for a bank balance. The sums are subtracted
// in full and cut only afterwards: 100.1290 - 0.0040 = 100.1250 gives 100.12.
QString kalan(const QString &a, const QString &b)
{
    return QStringLiteral("TRUNC(") + topla(a) + QStringLiteral(" - ") + topla(b) + QStringLiteral(",2)");
}
// The SQL counterpart of bakiyeDurumu(); the two words must match there. Without an ELSE a balance
// of zero yields NULL. The balance expression is repeated in full because an alias cannot be used
// within its own select list.
QString durum(const QString &bakiye)
{
    return QStringLiteral("CAST(CASE WHEN ") + bakiye + QStringLiteral(" > 0 THEN 'Artı' WHEN ") + bakiye +
           QStringLiteral(" < 0 THEN 'Eksi' END AS VARCHAR(4))");
}
} // namespace

const QString QryHesapLookup = QStringLiteral("select * from TBLBNKHESAPKAYIT Order By BANKAADI");

namespace {
// `kosul` is placed directly before "group by", so a condition must end with a space. Grouping by
// currency keeps amounts of different currencies apart: 500 in and 200 out in TL plus 50 in USD
// give two rows, 300 TL and 50 USD.
QString hesapListesi(const QString &kosul)
{
    const QString k = kalan(QStringLiteral("HesapHar.ALACAK"), QStringLiteral("HesapHar.BORC"));
    return QStringLiteral("select Hesap.ID, Hesap.HSPKOD, Hesap.BANKAADI, Hesap.HESAPNO, Hesap.IBANNO, Hesap.KAYITDURUM, "
                          "HesapHar.DOVIZ, TRUNC(") +
           topla(QStringLiteral("HesapHar.ALACAK")) + QStringLiteral(",3) AS TOPLAMGIRIS, TRUNC(") +
           topla(QStringLiteral("HesapHar.BORC")) + QStringLiteral(",3) AS TOPLAMCIKIS, ") + k +
           QStringLiteral(" AS KALAN, ") + durum(k) +
           QStringLiteral(" AS DURUM from TBLBNKHESAPKAYIT Hesap left outer join TBLBNKHESAPHAR HesapHar on "
                          "(Hesap.ID=HesapHar.HESAPID) ") + kosul +
           QStringLiteral("group by Hesap.ID, Hesap.HSPKOD, Hesap.BANKAADI, Hesap.HESAPNO, "
                          "Hesap.IBANNO, Hesap.KAYITDURUM, HesapHar.DOVIZ order by Hesap.ID, HesapHar.DOVIZ");
}
} // namespace
const QString QryHesapListe = hesapListesi({});
const QString QryHesapListeKart = hesapListesi(QStringLiteral("where Hesap.ID=:HID "));

const QString QryHesapListeBul = QStringLiteral("select * from TBLBNKHESAPKAYIT where ID=:HID");

// The order in which columns are added is the output order. KALAN, KALANDRM and TAM_BAKIYE carry
// no expression, since `before`, `after` and `exact` name them as the running balance. Movements
// of +100 and then -30 show KALAN 0 and 100, KALANDRM 100 and 70.
database::RunningStatement hesapEkstre()
{
    using database::tableColumn;
    const QString t = QStringLiteral("TBLBNKHESAPHAR"), b = QStringLiteral("BHH");
    database::RunningStatement s;
    s.inputs = {{QStringLiteral("HID"), QStringLiteral("TYPE OF COLUMN TBLBNKHESAPHAR.HESAPID"), {}},
                {QStringLiteral("DV"), QStringLiteral("TYPE OF COLUMN TBLBNKHESAPHAR.DOVIZ"), {}}};
    for (const char *c : {"ID", "HESAPID", "CARIID", "HRKKOD", "TARIH", "SAAT"})
        s.columns << tableColumn(b, t, QLatin1String(c));
    // Keeps the column's name but returns the translated text instead of the stored code.
    s.columns << database::StatementColumn{QStringLiteral("ISLEMTIPI"), QStringLiteral("VARCHAR(30)"),
                                           ledgers::banka::islemTipiCaseSql(QStringLiteral("BHH.ISLEMTIPI"),
                                                                            TurCevirisi::Ekstre)};
    for (const char *c : {"ACIKLAMA", "BORC", "ALACAK"})
        s.columns << tableColumn(b, t, QLatin1String(c));
    s.columns << database::StatementColumn{QStringLiteral("KALAN"), QStringLiteral("NUMERIC(18,2)"), {}}
              << database::StatementColumn{QStringLiteral("KALANDRM"), QStringLiteral("NUMERIC(18,2)"), {}};
    for (const char *c : {"DOVIZ", "KESORAN", "KESTUTAR", "VADESI", "VADEDRM", "GCKOD", "ISLEMADI", "EVRAKNO",
                          "ILGILINOT", "MODULID", "MODULADI"})
        s.columns << tableColumn(b, t, QLatin1String(c));
    s.columns << tableColumn(QStringLiteral("Cari"), QStringLiteral("TBLCARIKAYIT"), QStringLiteral("UNVANSIRKET"));
    // A left join, because entries without a current account store CARIID as NULL and would
    // otherwise drop out of the statement and its balance.
    s.from = QStringLiteral("TBLBNKHESAPHAR BHH left outer join TBLCARIKAYIT Cari on (Cari.ID=BHH.CARIID)");
    s.where = QStringLiteral("(BHH.HESAPID=:HID) and (BHH.DOVIZ=:DV)");
    // ID settles the order within one day. TARIH and ID must remain the last two keys, as
    // QryHesapEkstreSonra continues from a position given by just these two.
    s.orderBy = QStringLiteral("BHH.HESAPID, BHH.DOVIZ, BHH.TARIH, BHH.ID");
    s.amount = tam(QStringLiteral("BHH.ALACAK")) + QStringLiteral(" - ") + tam(QStringLiteral("BHH.BORC"));
    // Four decimals, where the shown balances have two: a continued statement starts from this
    // value, so the cut digits are not lost between parts.
    s.columns << database::StatementColumn{QStringLiteral("TAM_BAKIYE"), QStringLiteral("NUMERIC(18,4)"), {}};
    s.before = QStringLiteral("KALAN");
    s.after = QStringLiteral("KALANDRM");
    s.exact = QStringLiteral("TAM_BAKIYE");
    return s;
}

// Oldest first (date, then ID), the balance before each row and after it, in one walk of IND_HHAREKSTRE.
const QString QryHesapEkstre = database::runningStatementSql(hesapEkstre());
const QString QryHesapEkstreSonra =
    database::runningStatementAfterSql(hesapEkstre(), QStringLiteral("BHH.TARIH"), QStringLiteral("BHH.ID"));

const QString QryHesapEkstreSatir = database::runningStatementRowSql(hesapEkstre(), QStringLiteral("BHH.ID"));
// Grouped without a join, so an account with no movements returns no row here, unlike in
// QryHesapListe. A total of 10.1239 in and nothing out appears as TOPGIRIS 10.123, KALAN 10.12 and
// TAM_GIRIS 10.1239.
const QString QryHesapBAB = [] {
    const QString k = kalan(QStringLiteral("ALACAK"), QStringLiteral("BORC"));
    return QStringLiteral("select CAST(DOVIZ AS VARCHAR(20)) AS DOVIZ, TRUNC(") + topla(QStringLiteral("BORC")) +
           QStringLiteral(",3) AS TOPCIKIS, TRUNC(") + topla(QStringLiteral("ALACAK")) + QStringLiteral(",3) AS TOPGIRIS, TRUNC(") +
           topla(QStringLiteral("KESTUTAR")) + QStringLiteral(",3) AS TOPKESTUT, ") + k + QStringLiteral(" AS KALAN, ") +
           durum(k) + QStringLiteral(" AS DURUM, ") + topla(QStringLiteral("ALACAK")) + QStringLiteral(" AS TAM_GIRIS, ") +
           topla(QStringLiteral("BORC")) +
           QStringLiteral(" AS TAM_CIKIS, COUNT(*) AS ADET from TBLBNKHESAPHAR where HESAPID=:HID group by DOVIZ");
}();

// ISLEMTIPI is the translated text; the stored code comes along as TURKODU, the column
// hareketOku() uses to find the kind again.
const QString QryHesapHarBul =
    QStringLiteral("select BHH.ID, BHH.HESAPID, BHH.CARIID, BHH.HRKKOD, BHH.MODULID, BHH.MODULADI, BHH.ISLEMADI, "
                   "BHH.EVRAKNO, BHH.TARIH, BHH.SAAT, BHH.BORC, BHH.ALACAK, BHH.DOVIZ, BHH.DOVIZBRFIYAT, BHH.VADESI, "
                   "BHH.VADEDRM, BHH.ACIKLAMA, ") +
    ledgers::banka::islemTipiCaseSql(QStringLiteral("BHH.ISLEMTIPI"), TurCevirisi::HarBul) +
    QStringLiteral(" AS ISLEMTIPI, BHH.ISLEMTIPI AS TURKODU, BHH.GCKOD, BHH.KESORAN, BHH.KESTUTAR, BHH.ILGILINOT, "
                   "BHH.SAVEUSER, BHH.SAVEDATE, BHH.EDITUSER, BHH.EDITDATE, Hesap.BANKAADI, Hesap.IBANNO, Cari.CARIKOD, "
                   "Cari.UNVANSIRKET from TBLBNKHESAPHAR BHH left outer join TBLBNKHESAPKAYIT Hesap on "
                   "(Hesap.ID=BHH.HESAPID) left outer join TBLCARIKAYIT Cari on (Cari.ID=BHH.CARIID) where BHH.ID=:HHID");

const QString QryHesapHarModBul =
    QStringLiteral("select * from TBLBNKHESAPHAR where (MODULID=:MID) AND (MODULADI=:MAD)");
const QString QryBankalar = QStringLiteral("Select * From TBLBANKAKAYIT Order By ID");

} // namespace Sql

// The static makes repeated calls cheap, so any reader may call this first. If a registration
// throws, the static stays uninitialised and the next call tries again. A new query needs its name
// in Sorgu, its text in Sql and a line here.
void bankaSorgulariniKaydet()
{
    static const bool kayitli = [] {
        using core::registerNamedQuery;
        registerNamedQuery(Sorgu::QryHesapLookup, Sql::QryHesapLookup);
        registerNamedQuery(Sorgu::QryHesapListe, Sql::QryHesapListe);
        registerNamedQuery(Sorgu::QryHesapListeKart, Sql::QryHesapListeKart);
        registerNamedQuery(Sorgu::QryHesapListeBul, Sql::QryHesapListeBul);
        registerNamedQuery(Sorgu::QryHesapEkstre, Sql::QryHesapEkstre);
        registerNamedQuery(Sorgu::QryHesapEkstreSonra, Sql::QryHesapEkstreSonra);
        registerNamedQuery(Sorgu::QryHesapEkstreSatir, Sql::QryHesapEkstreSatir);
        registerNamedQuery(Sorgu::QryHesapBAB, Sql::QryHesapBAB);
        registerNamedQuery(Sorgu::QryHesapHarBul, Sql::QryHesapHarBul);
        registerNamedQuery(Sorgu::QryHesapHarModBul, Sql::QryHesapHarModBul);
        registerNamedQuery(Sorgu::QryBankalar, Sql::QryBankalar);
        return true;
    }();
    (void)kayitli;
}

// The application object owns the model, so it must exist before the first call. QPointer turns
// null when the model is deleted, which keeps a stale pointer from being returned.
ui::LookupModel *hesapLookupModel()
{
    static QPointer<ui::LookupModel> model;
    if (!model)
        model = new ui::LookupModel(qApp);
    return model;
}

// Without a connection the model keeps its earlier rows; the check must precede sorguOku(), which
// uses the data module directly.
void hesapLookupYenile()
{
    bankaSorgulariniKaydet();
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    hesapLookupModel()->setRowSet(sorguOku(Sorgu::QryHesapLookup));
}

// By now the card is already written, so a failed re-read is swallowed and does not make the save
// look failed. If the lookup rows fail, the defaults are not read either.
void hesapKartiYazildi()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    try {
        hesapLookupYenile();
        core::frmDmDac->varsayilanlariOku();
    } catch (const std::exception &) {
        // The next save or login reads them again.
    }
}

// Exactly zero gives an empty string. The value is tested as passed, without the cut to two
// decimals that the SQL state applies.
QString bakiyeDurumu(decimal::Decimal bakiye)
{
    if (bakiye > decimal::Decimal())
        return QStringLiteral("Artı");
    if (bakiye < decimal::Decimal())
        return QStringLiteral("Eksi");
    return {};
}

// Dereferences the lookup result, so `kod` must be a code known to ledgers::banka; a
// default-constructed HesapIslemTuru must not call this, acilis() or cari().
const ledgers::banka::HareketTuru &HesapIslemTuru::tur() const { return *ledgers::banka::hareketTuru(kod); }
bool HesapIslemTuru::acilis() const { return tur().taraf == Taraf::Secimli; }
bool HesapIslemTuru::cari() const { return !tur().cariModulAdi.isEmpty(); }

// The rows are filled by position in the struct's field order, height before width, and the array
// size must follow when a kind is added. The table is static, so returned pointers stay valid
// while the program runs. The code is trimmed, so a blank-padded one is found too, but case
// matters.
const HesapIslemTuru *hesapIslemTuru(const QString &kod)
{
    static const std::array<HesapIslemTuru, 7> turler = {{
        {QStringLiteral("HA"), QStringLiteral("HESAP AÇILIŞ KARTI"), QStringLiteral("Hesap Açılış Tutarı"),
         QStringLiteral("Hesap Açılış"), 350, 560, false},
        {QStringLiteral("HG"), QStringLiteral("HESAP GİRİŞ FİŞİ"), QStringLiteral("Hesap Giriş Tutarı"),
         QStringLiteral("Giriş"), 410, 560, true},
        {QStringLiteral("HC"), QStringLiteral("HESAP ÇIKIŞ FİŞİ"), QStringLiteral("Hesap Çıkış Tutarı"),
         QStringLiteral("Çıkış"), 410, 560, false},
        {QStringLiteral("GEH"), QStringLiteral("GELEN HAVALE"), QStringLiteral("Gelen Havale Tutarı"),
         QStringLiteral("Gelen"), 410, 560, true},
        {QStringLiteral("GIH"), QStringLiteral("GİDEN HAVALE"), QStringLiteral("Giden Havale Tutarı"),
         QStringLiteral("Giden"), 410, 560, false},
        {QStringLiteral("KKT"), QStringLiteral("KREDİ KART TAHSİLAT"), QStringLiteral("KK Tutarı"),
         QStringLiteral("KK Tahsilat"), 410, 560, true},
        {QStringLiteral("KKO"), QStringLiteral("KREDİ KART ÖDEME"), QStringLiteral("KK Tutarı"),
         QStringLiteral("KK Ödeme"), 410, 560, false},
    }};
    const QString k = kod.trimmed();
    for (const HesapIslemTuru &t : turler)
        if (t.kod == k)
            return &t;
    return nullptr;
}

// The kind's fixed side wins and `toplamGiris` is then ignored. Only for a kind with a chosen
// side, such as "HA", or an unknown code does the option decide: true gives Alacak, false Borc.
// The direction code follows from the side, so the two cannot disagree.
HesapSatiri hesapSatiri(const QString &kod, bool toplamGiris)
{
    HesapSatiri s;
    const ledgers::banka::HareketTuru *t = ledgers::banka::hareketTuru(kod);
    s.taraf = !t || t->taraf == Taraf::Secimli ? (toplamGiris ? Taraf::Alacak : Taraf::Borc) : t->taraf;
    s.gcKod = ledgers::banka::gcKodu(s.taraf);
    return s;
}

} // namespace cashbank
