/*
 * Works out, checks, stores, loads and deletes service invoices, sales and purchases alike. The
 * line amounts come from one calculation that feeds the grid's computed columns, the invoice
 * totals and so the header and the postings. A caller runs the checks first, then hizFaturaYaz,
 * which writes the header, the lines and the postings through one SaveWriter, in that order,
 * because lines and postings carry the header's ID. hizFaturaSil removes the same rows from the
 * postings back to the header, and hizFaturaYukle turns a stored header back into the HizFatura
 * the checks and the save take.
 */
#include "services/hizfatura.h"

#include "accounts/cariislem.h"
#include "core/numberseries.h"
#include "core/session.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/doviz.h"
#include "database/ledgers/kasa.h"
#include "sales/belgehareket.h"

#include <stdexcept>

namespace services {

using decimal::Decimal;
using sales::baslikYaz;
using sales::hareketKaydi;
using sales::kimlik;
using sales::notMetni;
using sales::para;
using sales::paraDegeri;
using sales::tutarDegeri;
using sales::yazilanSayi;
using stock::hucreMetni;
using stock::hucreSayisi;

namespace Sql {

// The outer joins keep the invoice when it has no account, cash box or bank account; the joined
// columns are then null. The CASE lists have no ELSE, so a code outside them also comes back as
// null.
const QString QryHizFaturaList2 = QStringLiteral(
    "select f.ID, f.CARIID, f.KASAID, f.HSPID, f.FATKOD, f.TARIH, f.SAAT, "
    "CAST(CASE TRIM(f.ISLEMTIPI) WHEN 'HSF' THEN 'Hizmet Satış' WHEN 'HAF' THEN 'Hizmet Alış' END AS VARCHAR(20)) "
    "as ISLEMTIPI, f.FIRMAADI, f.FIRMAADRES, f.TELEFON, f.IL, f.ILCE, f.VERGIDAIRE, f.VERGINO, f.FATURANO, "
    "f.FATURATARIH, f.FATURASAAT, f.IRSALIYENO, f.IRSALIYETARIH, f.IRSALIYESAAT, f.FIILITESLIMTARIHI, f.FATURATURU, "
    "f.FATTUTAR, f.FATINDIRIM, f.FATNETTUTAR, f.TEVDURUM, f.TEVKIFATPAY, f.TEVKIFATPAYDA, f.KDVTUTAR, f.TEVKIFATTUT, "
    "f.TAHEDILENKDV, f.DOVIZ, f.DOVIZBRFIYAT, f.ISLEMADI, f.VADESI, "
    "CAST(CASE TRIM(f.VADEDRM) WHEN 'D' THEN 'Devam' WHEN 'T' THEN 'Tamam' END AS VARCHAR(10)) as VADEDRM, "
    "CAST(CASE TRIM(f.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(10)) as GCKOD, "
    "f.TIPI, f.ILGILINOT, f.ACIKLAMA1, f.SAVEUSER, f.SAVEDATE, f.EDITUSER, f.EDITDATE, "
    "c.CARIKOD, c.UNVANSIRKET, k.KASAKOD, k.KASAADI, h.BANKAADI, h.HESAPADI, h.HESAPNO, h.IBANNO, h.KESORAN "
    "from TBLHIZFATURA f left outer join TBLCARIKAYIT c on (c.ID=f.CARIID) "
    "left outer join TBLKASAKAYIT k on (k.ID=f.KASAID) left outer join TBLBNKHESAPKAYIT h on (h.ID=f.HSPID) "
    "where (f.ID=:HFID)");

// satirlariYaz does not write DOVIZFIYAT or the four amount columns at the end; they are read here
// just as the table holds them.
const QString QryHizFaturaHar2 = QStringLiteral(
    "select ID, FATID, TNMID, KOD, CINS, BIRIM, MIKTAR, FIYAT, ISKONTO, KDV, GCKOD, DOVIZ, AMBALAJDURUM, DOVIZFIYAT, "
    "BRUTTUTAR, ISKTUTAR, KDVTUTAR, NETTUTAR from TBLHIZFATURAHAR where (FATID=:HFID) order by ID");

// One row per VAT rate. The base is gross less discount: two lines at the same rate, 100 with a
// discount of 10 and 50 with none, give a KDVMATRAH of 140. Withholding plays no part here.
const QString QryHizFatKdv = QStringLiteral(
    "select KDV, SUM(CAST(BRUTTUTAR - ISKTUTAR AS NUMERIC(18,4))) as KDVMATRAH, "
    "SUM(CAST(KDVTUTAR AS NUMERIC(18,4))) as KDVTUTAR from TBLHIZFATURAHAR where (FATID=:HFID) "
    "group by KDV order by KDV");

// Looks at the number alone, without the kind of invoice or the period, so a sale and a purchase
// with the same number find each other.
const QString QryHizFaturaNoBul = QStringLiteral(
    "select ID, FATKOD, FATURANO, ISLEMTIPI, TARIH from TBLHIZFATURA where (FATURANO=:FTRNO)");

const QString QryHizFaturaTnm = QStringLiteral(
    "select ID, KOD, STOKCINSI, BIRIM, GRUP, BARKOD, SAVEUSER, SAVEDATE, EDITUSER, EDITDATE from TBLHIZFATTNM "
    "order by ID");

// A count without GROUP BY gives one row in every case, with 0 when no invoice line uses the
// definition.
const QString QryHizFatTnmKullanim = QStringLiteral(
    "Select Count(TBLHIZFATURAHAR.TNMID) As KAYSAY From TBLHIZFATURAHAR Where TBLHIZFATURAHAR.TNMID=:TNID");

} // namespace Sql

// Has to run before a query is read by its Sorgu name, as hizFaturaNoKontrol does; calling it
// again costs nothing.
void hizFaturaSorgulariniKaydet()
{
    // A function-local static is initialised once, even with several threads, so the registrations
    // run on the first call only.
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryHizFaturaList2, Sql::QryHizFaturaList2);
        core::registerNamedQuery(Sorgu::QryHizFaturaHar2, Sql::QryHizFaturaHar2);
        core::registerNamedQuery(Sorgu::QryHizFatKdv, Sql::QryHizFatKdv);
        core::registerNamedQuery(Sorgu::QryHizFaturaNoBul, Sql::QryHizFaturaNoBul);
        core::registerNamedQuery(Sorgu::QryHizFaturaTnm, Sql::QryHizFaturaTnm);
        core::registerNamedQuery(Sorgu::QryHizFatTnmKullanim, Sql::QryHizFatTnmKullanim);
        return true;
    }();
    (void)kayitli;
}

namespace {

// Reads just the four typed cells and none of the computed ones. The computed columns call this
// function, so reading one of them here would go round in a circle.
HizSatirTutari satirOku(const ui::MemTable::Row &r)
{
    auto d = [&r](const char *alan) { return yazilanSayi(r.value(QString::fromLatin1(alan))); };
    return hizSatirTutari(d("MIKTAR"), d("FIYAT"), d("ISKONTO"), d("KDV"));
}

// The date as the date box shows it, the document number and the record code: the start of every posting text.
QString aciklamaBasi(const HizFatura &f)
{
    // The number and the code must be set by now: for a new invoice the code comes from the series
    // during the save, so a text built earlier would lack it.
    return f.tarih.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + f.faturaNo.trimmed() +
           QLatin1Char(' ') + f.fatKod.trimmed() + QStringLiteral(", ");
}

// ACIKLAMA of the account postings: the beginning and the note cut to 50 characters.
QString cariAciklama(const HizFatura &f)
{
    // The cut applies to the note alone, not to the joined text, so the whole can be longer than
    // 50 characters.
    return aciklamaBasi(f) + notMetni(f.ilgiliNot).left(50);
}

// ACIKLAMA of the cash and bank postings: the beginning and the firm title.
QString kutuAciklama(const HizFatura &f)
{
    return aciklamaBasi(f) + f.firmaAdi.trimmed();
}

bool satis(const HizFatura &f)
{
    return f.islemTipi.trimmed() == IslemSatis;
}

} // namespace

// Halves go away from zero on both sides: 1.2345 becomes 1.235 and -1.2345 becomes -1.235.
Decimal r3(Decimal d)
{
    return decimal::roundHalfAwayFromZero(d, 3);
}

Decimal r2(Decimal d)
{
    return decimal::roundHalfAwayFromZero(d, 2);
}

namespace {

// The line's amounts worked at `olcek` decimals.
HizSatirTutari satirHesabi(Decimal miktar, Decimal fiyat, Decimal iskonto, Decimal kdv, int olcek)
{
    // The inputs and the 100 are all brought to the same scale before the arithmetic, so the scale
    // a value was typed or stored with does not decide how the line is worked.
    auto o = [olcek](Decimal d) { return d.rescaled(olcek); };
    const Decimal yuz = o(Decimal::fromInteger(100));
    HizSatirTutari t;
    // Discount comes off before VAT is worked. For 2 at 50 with 10 percent discount and 20 percent
    // VAT: gross 100, discount 10, VAT 18 on the remaining 90, net 108. Nothing is rounded to
    // money here; that is left to the totals.
    t.brut = o(miktar) * o(fiyat);
    t.iskonto = t.brut * o(iskonto) / yuz;
    t.kdv = (t.brut - t.iskonto) * o(kdv) / yuz;
    t.net = t.brut - t.iskonto + t.kdv;
    return t;
}

} // namespace

HizSatirTutari hizSatirTutari(Decimal miktar, Decimal fiyat, Decimal iskonto, Decimal kdv)
{
    // Eight decimals keep a six-decimal price's VAT whole; only a line above some 90 billion falls back to the
    // four of money.
    try {
        return satirHesabi(miktar, fiyat, iskonto, kdv, 8);
    } catch (const decimal::Overflow &) {
        // An overflow in this second attempt is not caught and goes on to the caller.
        return satirHesabi(miktar, fiyat, iskonto, kdv, Decimal::MoneyScale);
    }
}

HizSatirTutari hizSatirTutari(const ui::MemTable &satirlar, int satir)
{
    return satirOku(ui::MemTable::Row(satirlar, satir));
}

// The field names follow the columns of QryHizFaturaHar2, except DOVIZFIYAT, which has no field
// here. BIRIM has the same width limit that birimKontrol tests.
std::vector<ui::MemTable::Field> hizFaturaSatirAlanlari()
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    // The member pointer picks which of the four amounts a column shows, so one lambda serves them
    // all. Each column works the whole line again from its inputs, and the result becomes a double
    // only for the cell; hizFaturaToplami does not read these columns.
    auto hesap = [](Decimal HizSatirTutari::*uye) {
        return [uye](const ui::MemTable::Row &r) -> QVariant { return (satirOku(r).*uye).toDouble(); };
    };
    return {
        Fld{QStringLiteral("ID"), F::Int64},
        Fld{QStringLiteral("FATID"), F::Int64},
        Fld{QStringLiteral("TNMID"), F::Int64},
        Fld{QStringLiteral("KOD"), F::Text, 30},
        Fld{QStringLiteral("CINS"), F::Text, 100},
        Fld{QStringLiteral("BIRIM"), F::Text, BirimUzunlugu},
        Fld{QStringLiteral("MIKTAR"), F::Float, 0, std::nullopt, 99999.0},
        Fld{QStringLiteral("FIYAT"), F::Float, 0, std::nullopt, 999999999.0},
        Fld{QStringLiteral("ISKONTO"), F::Float},
        Fld{QStringLiteral("KDV"), F::Float},
        Fld{QStringLiteral("GCKOD"), F::Text, 5},
        Fld{QStringLiteral("DOVIZ"), F::Text, 20},
        Fld{QStringLiteral("AMBALAJDURUM"), F::Text, 20},
        Fld{QStringLiteral("BRUTTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&HizSatirTutari::brut)},
        Fld{QStringLiteral("ISKTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&HizSatirTutari::iskonto)},
        Fld{QStringLiteral("KDVTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&HizSatirTutari::kdv)},
        Fld{QStringLiteral("NETTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&HizSatirTutari::net)},
    };
}

HizFaturaToplami hizFaturaToplami(const ui::MemTable &satirlar, const Tevkifat &tevkifat)
{
    HizFaturaToplami t;
    // With no lines the result keeps satirVar false, which makes the header store null amounts
    // instead of zeros.
    if (satirlar.rowCount() == 0)
        return t;
    t.satirVar = true;
    // The sums are kept unrounded through the loop and rounded once at the end, so small
    // remainders of many lines do not add up to a visible difference.
    Decimal s0, s1, s2, s3;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const HizSatirTutari s = hizSatirTutari(satirlar, r);
        // Exact while it fits, else at the most decimals that do.
        s0 = Decimal::sumNearest(s0, s.brut);
        s1 = Decimal::sumNearest(s1, s.iskonto);
        s2 = Decimal::sumNearest(s2, s.kdv);
        s3 = Decimal::sumNearest(s3, s.net);
    }
    t.brut = r3(s0);
    t.iskonto = r3(s1);
    // This is the full VAT at two decimals, before any withholding, and it is what the header's
    // KDVTUTAR gets. The kdv member below is the one that withholding reduces.
    t.kdvTutar = r2(s2);
    // The test on the denominator also guards the division below: a denominator of zero or less is
    // worked as if there were no withholding.
    const bool tev = tevkifat.var && tevkifat.payda > Decimal();
    if (!tev) {
        t.kdv = r3(s2);
        t.net = r3(s3);
        // Without withholding the header keeps the lines' own net; the boxes only show it.
        t.fatTutar = r2(s3);
        return t;
    }
    const Decimal kdv = r3(s2);
    // Divided first and multiplied second, as the withholding ratio is read.
    t.kdv = r3(kdv - kdv / tevkifat.payda * tevkifat.pay);
    // The net has to be built again from the parts, since the lines' own nets hold the full VAT.
    // Gross 1000, discount 100 and VAT 180 with 5/10 withheld: 180 / 10 * 5 = 90 is taken off, VAT
    // 90 is left and the net is 990.
    t.net = t.brut - t.iskonto + t.kdv;
    t.fatTutar = r2(t.net);
    return t;
}

// Takes the VAT out of a price that includes it: 120 at 20 percent is 120 / 1.2 = 100. The result
// has at most six decimals, so 100 at 18 percent gives 84.745763.
Decimal kdvAyir(Decimal fiyat, Decimal kdv)
{
    // The scale is only ever raised here, never lowered, so that the rounding to six decimals is
    // the one that drops digits.
    const Decimal p = decimal::roundHalfAwayFromZero(fiyat.rescaled(std::max(fiyat.scale, 6)), 6);
    const Decimal bolen = (kdv + Decimal::fromInteger(100)) / 100;
    // Only a rate of -100 gives a zero divisor; the price then comes back merely rounded.
    if (bolen.isZero())
        return p;
    return decimal::roundHalfAwayFromZero(Decimal::div(p.rescaled(8), bolen, decimal::Rounding::HalfEven), 6);
}

// A row number of zero or more changes that row, and one past the end changes nothing; a negative
// number changes every row. The price is overwritten in place and nothing marks it as done, so a
// second call takes the VAT out again: 120 at 20 percent becomes 100, then 83.333333.
void kdvAyir(ui::MemTable &satirlar, int satir)
{
    auto ayir = [&satirlar](int r) {
        const QVariant v = satirlar.value(r, QStringLiteral("FIYAT"));
        // An empty price stays empty; without this test it would be written back as a number.
        if (stock::bosHucre(v))
            return;
        const Decimal f = kdvAyir(yazilanSayi(v), yazilanSayi(satirlar.value(r, QStringLiteral("KDV"))));
        satirlar.setValue(r, QStringLiteral("FIYAT"), f.toDouble());
    };
    if (satir >= 0) {
        if (satir < satirlar.rowCount())
            ayir(satir);
        return;
    }
    for (int r = 0; r < satirlar.rowCount(); ++r)
        ayir(r);
}

// Asks only about the denominator, and only when withholding is on. hizFaturaKontrol calls it too,
// so both give the same message and focus.
std::optional<HizFaturaRed> tevkifatKontrol(const Tevkifat &t)
{
    if (t.var && t.payda <= Decimal())
        return HizFaturaRed{TevkifatPaydaMesaji, QStringLiteral("Uyarı"), HizFaturaRed::Odak::Payda};
    return std::nullopt;
}

std::optional<QString> birimKontrol(const QString &birim)
{
    if (birim.trimmed().size() > BirimUzunlugu)
        return BirimUzunMesaji;
    return std::nullopt;
}

// Returns the first refusal found, with the message, its title and the field to focus, or nullopt
// when the invoice may be saved. The order of the tests therefore decides which message the user
// sees when several things are wrong. It reads no table; the number and the balance limit have
// their own functions, which need the database.
std::optional<HizFaturaRed> hizFaturaKontrol(const HizFatura &f, const ui::MemTable &satirlar)
{
    using O = HizFaturaRed::Odak;
    const core::Session &s = core::session();
    const QString uyari = QStringLiteral("Uyarı");
    if (f.tarih.isNull())
        return HizFaturaRed{QStringLiteral("Fiş Tarih Bilgisi Olmalıdır"), uyari, O::Tarih};
    // Both ends of the period belong to it, and an end that is not set in the session does not
    // limit. The null date has been turned away above, so a real date is compared here.
    if ((s.DonemBaslama.isValid() && f.tarih < s.DonemBaslama) || (s.DonemBitis.isValid() && f.tarih > s.DonemBitis))
        return HizFaturaRed{QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                            QStringLiteral("Hatalı Dönem"), O::Tarih};
    if (f.firmaAdi.trimmed().isEmpty())
        return HizFaturaRed{QStringLiteral("Firma bilgisi yazılmalıdır."), uyari, O::FirmaAdi};
    if (std::optional<HizFaturaRed> r = tevkifatKontrol(f.tevkifat))
        return r;
    for (int r = 0; r < satirlar.rowCount(); ++r)
        if (birimKontrol(hucreMetni(satirlar, r, "BIRIM")))
            return HizFaturaRed{BirimUzunMesaji, uyari, O::Birim};
    const HizFaturaToplami t = hizFaturaToplami(satirlar, f.tevkifat);
    // Compares the invoice's three-decimal sums, not line by line. A discount equal to the gross
    // passes, so an invoice may be free of charge.
    if (t.iskonto > t.brut)
        return HizFaturaRed{IskontoBuyukMesaji, QString(), O::Iskonto};
    // Only a closed invoice has a payment kind; an id of 0 is no box.
    if (f.kapali && f.odeme == OdemeSekli::Nakit && f.kasaId == 0)
        return HizFaturaRed{KasaYokMesaji, QString(), O::Yok};
    if (f.kapali && f.odeme == OdemeSekli::Kart && f.hesapId == 0)
        return HizFaturaRed{HesapYokMesaji, QString(), O::Yok};
    // An invoice without an account is accepted only when carisiz says that this is meant.
    if (f.cariId == 0 && !f.carisiz)
        return HizFaturaRed{CariYokMesaji, QString(), O::Yok};
    return std::nullopt;
}

// For a new invoice with a number only. A stored invoice would find its own row and be refused on
// every save, and an empty number is allowed to repeat.
std::optional<HizFaturaRed> hizFaturaNoKontrol(core::TfrmDmDac &dm, const HizFatura &f)
{
    const QString no = f.faturaNo.trimmed();
    if (f.id != 0 || no.isEmpty())
        return std::nullopt;
    hizFaturaSorgulariniKaydet();
    if (dm.okuHepsi(Sorgu::QryHizFaturaNoBul, {{QStringLiteral("FTRNO"), no}}).rowCount() == 0)
        return std::nullopt;
    return HizFaturaRed{FaturaNoKayitliMesaji, QStringLiteral("Uyarı"), HizFaturaRed::Odak::FaturaNo};
}

// Returns a warning text and not a HizFaturaRed; what follows from it is up to the caller.
// Purchases and invoices without an account are not asked about.
std::optional<QString> hizBakiyeLimitiUyarisi(core::TfrmDmDac &dm, const HizFatura &f, Decimal netTutar)
{
    if (!satis(f) || f.cariId == 0)
        return std::nullopt;
    // A stored invoice's own posting is already in the balance.
    const accounts::HaricKayit haric = f.id != 0
                                           ? accounts::HaricKayit::baglanti(f.id, ledgers::cari::ModulAdi::HizFatura)
                                           : accounts::HaricKayit{};
    // dovizIndex can give a negative index, which is raised to 0, so the first currency stands in
    // for it.
    return accounts::bakiyeLimitiUyarisi(dm, f.islemTipi.trimmed(), f.cariId,
                                         std::max(0, ledgers::dovizIndex(f.doviz)), netTutar, haric);
}

// Lists the cards the invoice refers to, by the same payment rule as the header: the cash box only
// for a closed cash invoice, the bank account only for a closed card one. A box left selected on
// an open invoice is not listed.
QList<core::CardRef> hizFaturaKartlari(const HizFatura &f, const ui::MemTable &satirlar)
{
    QList<core::CardRef> k;
    auto ekle = stock::kartEkleyici(k);
    ekle(QStringLiteral("TBLCARIKAYIT"), f.cariId);
    if (f.kapali && f.odeme == OdemeSekli::Nakit)
        ekle(QStringLiteral("TBLKASAKAYIT"), f.kasaId);
    if (f.kapali && f.odeme == OdemeSekli::Kart)
        ekle(QStringLiteral("TBLBNKHESAPKAYIT"), f.hesapId);
    for (int r = 0; r < satirlar.rowCount(); ++r)
        ekle(QStringLiteral("TBLHIZFATTNM"), satirlar.value(r, QStringLiteral("TNMID")).toLongLong());
    return k;
}

namespace {

// Every name here needs an entry of the same name in baslikDegerleri, so a new column goes into
// both. FATNETTUTAR is not among them although hizFaturaYukle reads it.
const QString BaslikKolonlari = QStringLiteral(
    "CARIID,KASAID,HSPID,DNMID,FATKOD,TARIH,FATURATARIH,SAAT,FATURASAAT,ISLEMTIPI,FIRMAADI,FIRMAADRES,IL,ILCE,"
    "VERGIDAIRE,VERGINO,FATURANO,IRSALIYENO,IRSALIYETARIH,IRSALIYESAAT,FIILITESLIMTARIHI,FATURATURU,FATTUTAR,"
    "FATINDIRIM,TEVDURUM,TEVKIFATPAY,TEVKIFATPAYDA,KDVTUTAR,VADESI,VADEDRM,DOVIZ,GCKOD,ILGILINOT,ACIKLAMA1");

// The payment a save writes: only a closed invoice pays, and only with the box of its kind.
OdemeSekli odemesi(const HizFatura &f)
{
    // An open invoice may still carry the payment kind chosen earlier; reading f.odeme directly in
    // the save would bring that payment back.
    return f.kapali ? f.odeme : OdemeSekli::Yok;
}

// An invoice without lines stores null amounts and no withholding, even when withholding is
// ticked. FATINDIRIM is a plain zero because the line discounts are already taken off FATTUTAR.
// The date and time each fill two columns, and hizFaturaYukle prefers the FATURA pair when it
// reads them back.
core::Params baslikDegerleri(const HizFatura &f, const HizFaturaToplami &t)
{
    const core::Session &s = core::session();
    const bool tev = f.tevkifat.var && t.satirVar;
    const OdemeSekli odeme = odemesi(f);
    return {
        {QStringLiteral("CARIID"), kimlik(f.cariId)},
        // A header never names both; an open invoice names neither.
        {QStringLiteral("KASAID"), kimlik(odeme == OdemeSekli::Nakit ? f.kasaId : 0)},
        {QStringLiteral("HSPID"), kimlik(odeme == OdemeSekli::Kart ? f.hesapId : 0)},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("FATKOD"), f.fatKod.trimmed()},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("FATURATARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(f.saat)},
        {QStringLiteral("FATURASAAT"), core::timeParam(f.saat)},
        {QStringLiteral("ISLEMTIPI"), f.islemTipi.trimmed()},
        {QStringLiteral("FIRMAADI"), f.firmaAdi.trimmed()},
        {QStringLiteral("FIRMAADRES"), f.firmaAdres.trimmed()},
        {QStringLiteral("IL"), f.il.trimmed()},
        {QStringLiteral("ILCE"), f.ilce.trimmed()},
        {QStringLiteral("VERGIDAIRE"), f.vergiDaire.trimmed()},
        {QStringLiteral("VERGINO"), f.vergiNo.trimmed()},
        {QStringLiteral("FATURANO"), f.faturaNo.trimmed()},
        {QStringLiteral("IRSALIYENO"), f.irsaliyeNo.trimmed()},
        {QStringLiteral("IRSALIYETARIH"), core::dateParam(f.irsTarih)},
        {QStringLiteral("IRSALIYESAAT"), core::timeParam(f.irsSaat)},
        {QStringLiteral("FIILITESLIMTARIHI"), core::dateParam(f.fiiliTeslim)},
        {QStringLiteral("FATURATURU"), f.kapali ? FaturaTuruKapali : FaturaTuruAcik},
        {QStringLiteral("FATTUTAR"), t.satirVar ? para(t.fatTutar) : db::Value()},
        {QStringLiteral("FATINDIRIM"), t.satirVar ? para(Decimal()) : db::Value()},
        {QStringLiteral("TEVDURUM"), tev ? db::Value(TevkifatliMetni) : db::Value()},
        {QStringLiteral("TEVKIFATPAY"), tev ? db::Value(f.tevkifat.pay.toDouble()) : db::Value()},
        {QStringLiteral("TEVKIFATPAYDA"), tev ? db::Value(f.tevkifat.payda.toDouble()) : db::Value()},
        {QStringLiteral("KDVTUTAR"), t.satirVar ? para(t.kdvTutar) : db::Value()},
        {QStringLiteral("VADESI"), core::dateParam(f.vade)},
        {QStringLiteral("VADEDRM"), f.kapali ? ledgers::cari::VadeTamam : ledgers::cari::VadeDevam},
        {QStringLiteral("DOVIZ"), QStringLiteral("TL")},
        {QStringLiteral("GCKOD"), f.gcKod.trimmed()},
        {QStringLiteral("ILGILINOT"), notMetni(f.ilgiliNot)},
        {QStringLiteral("ACIKLAMA1"), f.aciklama1.trimmed()},
    };
}

// Needs f.id already set, since FATID comes from it. The rows' own ID and the computed amounts are
// not written, and each row is inserted as new, so the old lines must be gone first.
void satirlariYaz(core::SaveWriter &w, const HizFatura &f, const ui::MemTable &satirlar)
{
    // The direction comes from the header and the currency is TL on every line, whatever the row's
    // own GCKOD and DOVIZ cells hold.
    const QString gc = f.gcKod.trimmed();
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        // A line typed without a definition has a null TNMID and is stored with 0.
        const QVariant tnm = satirlar.value(r, QStringLiteral("TNMID"));
        w.update(QStringLiteral("TBLHIZFATURAHAR"),
                 QStringLiteral("INSERT INTO TBLHIZFATURAHAR (FATID,TNMID,KOD,CINS,MIKTAR,BIRIM,FIYAT,ISKONTO,KDV,"
                                "GCKOD,DOVIZ,AMBALAJDURUM) VALUES (:FATID,:TNMID,:KOD,:CINS,:MIKTAR,:BIRIM,:FIYAT,"
                                ":ISKONTO,:KDV,:GCKOD,:DOVIZ,:AMBALAJDURUM)"),
                 {{QStringLiteral("FATID"), f.id},
                  {QStringLiteral("TNMID"), tnm.isNull() ? qint64(0) : tnm.toLongLong()},
                  {QStringLiteral("KOD"), hucreMetni(satirlar, r, "KOD")},
                  {QStringLiteral("CINS"), hucreMetni(satirlar, r, "CINS")},
                  {QStringLiteral("MIKTAR"), hucreSayisi(satirlar, r, "MIKTAR")},
                  {QStringLiteral("BIRIM"), hucreMetni(satirlar, r, "BIRIM")},
                  {QStringLiteral("FIYAT"), hucreSayisi(satirlar, r, "FIYAT")},
                  {QStringLiteral("ISKONTO"), hucreSayisi(satirlar, r, "ISKONTO")},
                  {QStringLiteral("KDV"), hucreSayisi(satirlar, r, "KDV")},
                  {QStringLiteral("GCKOD"), gc},
                  {QStringLiteral("DOVIZ"), QStringLiteral("TL")},
                  {QStringLiteral("AMBALAJDURUM"), hucreMetni(satirlar, r, "AMBALAJDURUM")}});
    }
}

// The kinds of an invoice's postings: its own kind on the account, the payment kind ("HFT" for a sale, "HFO"
// for a purchase) on the account, the cash box and the bank account.
struct Turler
{
    // Null until turler fills them. turler throws if any of the four is missing, which is why
    // hizFaturaYaz can dereference them without a test.
    const ledgers::cari::HareketTuru *cari = nullptr;
    const ledgers::cari::HareketTuru *cariOdeme = nullptr;
    const ledgers::kasa::HareketTuru *kasa = nullptr;
    const ledgers::banka::HareketTuru *banka = nullptr;
};

// A kind other than sale or purchase is an error of the program and not of the user, hence an
// exception and not a HizFaturaRed.
Turler turler(const HizFatura &f)
{
    const QString kod = f.islemTipi.trimmed();
    if (kod != IslemSatis && kod != IslemAlis)
        throw std::logic_error("a service invoice of an unknown kind");
    const QString odeme = kod == IslemSatis ? QStringLiteral("HFT") : QStringLiteral("HFO");
    Turler t{ledgers::cari::hareketTuru(kod), ledgers::cari::hareketTuru(odeme), ledgers::kasa::hareketTuru(odeme),
             ledgers::banka::hareketTuru(odeme)};
    if (!t.cari || !t.cariOdeme || !t.kasa || !t.banka)
        throw std::logic_error("a service invoice kind without its ledger rows");
    return t;
}

// What the invoice's postings carry: every one the amount the header stores.
sales::FaturaHareketi hareket(const HizFatura &f, Decimal tutar)
{
    // Must be built after the ID and the record code are set, as both go into the postings. Cash
    // box and bank account are copied as they stand; the nakit and kart flags in hizFaturaYaz tell
    // which one is paid into.
    sales::FaturaHareketi h;
    h.id = f.id;
    h.cariId = f.cariId;
    h.kasaId = f.kasaId;
    h.hesapId = f.hesapId;
    h.tarih = f.tarih;
    h.saat = f.saat;
    h.evrakNo = f.faturaNo.trimmed();
    h.doviz = QStringLiteral("TL");
    h.tutar = tutar;
    h.kesOran = f.kesOran;
    h.kapali = f.kapali;
    h.vade = f.vade;
    h.cariAciklama = cariAciklama(f);
    h.kutuAciklama = kutuAciklama(f);
    h.ilgiliNot = notMetni(f.ilgiliNot);
    return h;
}

} // namespace

// Expects an invoice that has passed the checks, as it does not repeat them. It changes f: a new
// invoice leaves with its record code and ID filled in.
void hizFaturaYaz(core::SaveWriter &w, HizFatura &f, const ui::MemTable &satirlar)
{
    // Comes first so that an unknown kind throws before anything is written.
    const Turler tur = turler(f);
    const QString &faturaAdi = ledgers::cari::ModulAdi::HizFatura;
    const QString &thAdi = ledgers::cari::ModulAdi::HizFaturaTh;
    const QString baslik = QStringLiteral("TBLHIZFATURA");
    const QString har = QStringLiteral("TBLHIZFATURAHAR");
    // Has to be taken before baslikYaz, whose result overwrites f.id; afterwards a new invoice
    // would look like a stored one.
    const bool yeni = f.id == 0;
    const OdemeSekli odeme = odemesi(f);
    const HizFaturaToplami t = hizFaturaToplami(satirlar, f.tevkifat);
    // Every posting carries what the header stores, never the three-decimal box.
    const Decimal tutar = t.satirVar ? t.fatTutar : Decimal();

    if (yeni) {
        const core::KodSerisi *seri = core::TfrmDmDac::seriBul(baslik, QStringLiteral("FATKOD"));
        if (!seri)
            throw std::logic_error("no service invoice code series");
        // The code is drawn only for a new invoice, and before the header values are collected,
        // because they and the posting texts contain it. A stored invoice keeps its code.
        f.fatKod = w.nextCode(*seri);
    }
    core::Params p = baslikDegerleri(f, t);
    f.id = baslikYaz(w, baslik, f.id, BaslikKolonlari, std::move(p));
    if (!yeni) {
        // The lines of a stored invoice are replaced as a whole: all are deleted here and inserted
        // again below, so lines removed on screen need no tracking.
        w.remove(har, QStringLiteral("delete from TBLHIZFATURAHAR where (FATID=:FID)"), {{QStringLiteral("FID"), f.id}});
    }
    satirlariYaz(w, f, satirlar);

    const sales::FaturaHareketi h = hareket(f, tutar);
    sales::BelgeOdemeleri b;
    b.id = f.id;
    b.yeni = yeni;
    b.cariVar = f.cariId != 0;
    b.kapali = f.kapali;
    b.nakit = odeme == OdemeSekli::Nakit;
    b.kart = odeme == OdemeSekli::Kart;
    b.belgeAdi = faturaAdi;
    b.odemeAdi = thAdi;
    // Called with true for the payment's row on the account and with false for the invoice's own.
    // Kind and module name change together: a sale's payment is \"HFT\" under thAdi, the sale
    // itself its own kind under faturaAdi. The lambdas hold references to locals, so b must not
    // outlive this function.
    b.cari = [&](bool odemeSatiri) {
        return sales::cariHareketi(h, odemeSatiri ? *tur.cariOdeme : *tur.cari, odemeSatiri ? thAdi : faturaAdi,
                                   odemeSatiri);
    };
    b.kasa = [&] { return sales::kasaHareketi(h, *tur.kasa, ledgers::kasa::ModulAdi::HizFaturaTh); };
    b.banka = [&] { return sales::bankaHareketi(h, *tur.banka, ledgers::banka::ModulAdi::HizFaturaTh); };
    sales::odemeHareketleriYaz(w, b);
}

// An ID of 0 means the invoice was never stored, so there is nothing to do. The four posting
// removals use the same module names as the save; a posting kind added there needs its removal
// here, or its rows would stay behind.
void hizFaturaSil(core::SaveWriter &w, qint64 id)
{
    if (id == 0)
        return;
    w.removePostings(QStringLiteral("TBLCARIHAR"), id, ledgers::cari::ModulAdi::HizFatura);
    w.removePostings(QStringLiteral("TBLCARIHAR"), id, ledgers::cari::ModulAdi::HizFaturaTh);
    w.removePostings(QStringLiteral("TBLKASAHAR"), id, ledgers::kasa::ModulAdi::HizFaturaTh);
    w.removePostings(QStringLiteral("TBLBNKHESAPHAR"), id, ledgers::banka::ModulAdi::HizFaturaTh);
    const core::Params p = {{QStringLiteral("FID"), id}};
    w.remove(QStringLiteral("TBLHIZFATURAHAR"), QStringLiteral("delete from TBLHIZFATURAHAR where (FATID=:FID)"), p);
    w.remove(QStringLiteral("TBLHIZFATURA"), QStringLiteral("delete from TBLHIZFATURA where (ID=:FID)"), p);
}

// Gives nullopt when the invoice no longer exists. Only the header is read; the lines are filled
// separately through hizSatirlariDoldur.
std::optional<HizFaturaKaydi> hizFaturaYukle(core::TfrmDmDac &dm, qint64 id)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select f.*, h.KESORAN as HESAPKESORAN, c.ID as CARIVAR, c.UNVANSIRKET from "
                               "TBLHIZFATURA f left outer join TBLBNKHESAPKAYIT h on (h.ID=f.HSPID) left outer join "
                               "TBLCARIKAYIT c on (c.ID=f.CARIID) where (f.ID=:FID)"));
    q.setParam(QStringLiteral("FID"), id);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    auto v = [&q](const char *alan) { return q.value(QString::fromLatin1(alan)); };
    auto t = [&v](const char *alan) { return v(alan).toString().trimmed(); };
    auto kid = [&v](const char *alan) { return v(alan).isNull() ? qint64(0) : v(alan).toInt64(); };
    HizFaturaKaydi k;
    HizFatura &f = k.fatura;
    f.id = id;
    f.islemTipi = t("ISLEMTIPI");
    f.gcKod = t("GCKOD");
    // An account deleted meanwhile: the invoice opens without one, and its id goes with it.
    f.cariId = kid("CARIVAR");
    // Set along with the missing account, as hizFaturaKontrol would otherwise refuse to save the
    // invoice again.
    f.carisiz = f.cariId == 0;
    k.cariUnvan = f.cariId == 0 ? QString() : t("UNVANSIRKET");
    f.kasaId = kid("KASAID");
    f.hesapId = kid("HSPID");
    f.fatKod = t("FATKOD");
    f.faturaNo = t("FATURANO");
    // The invoice's own date comes first and the record date stands in when it is null; the time
    // below follows the same rule.
    f.tarih = v("FATURATARIH").isNull() ? v("TARIH").toDate() : v("FATURATARIH").toDate();
    f.saat = v("FATURASAAT").isNull() ? v("SAAT").toTime() : v("FATURASAAT").toTime();
    f.vade = v("VADESI").toDate();
    f.fiiliTeslim = v("FIILITESLIMTARIHI").toDate();
    f.irsaliyeNo = t("IRSALIYENO");
    f.irsTarih = v("IRSALIYETARIH").toDate();
    f.irsSaat = v("IRSALIYESAAT").toTime();
    f.firmaAdi = t("FIRMAADI");
    f.firmaAdres = t("FIRMAADRES");
    f.il = t("IL");
    f.ilce = t("ILCE");
    f.vergiDaire = t("VERGIDAIRE");
    f.vergiNo = t("VERGINO");
    f.kapali = t("FATURATURU") == FaturaTuruKapali;
    // The payment kind is not read from a column but told by which box is named. If both were, the
    // cash box would win.
    f.odeme = f.kasaId != 0 ? OdemeSekli::Nakit : f.hesapId != 0 ? OdemeSekli::Kart : OdemeSekli::Yok;
    // The rate is the one on the bank account's card now, not one kept with the invoice, so a
    // changed card shows up in the next save.
    f.kesOran = f.hesapId != 0 ? core::paraOku(v("HESAPKESORAN")) : Decimal();
    f.tevkifat.var = t("TEVDURUM") == TevkifatliMetni;
    // Numerator and denominator keep their defaults when the header is not marked, even if the
    // columns hold something.
    if (f.tevkifat.var) {
        f.tevkifat.pay = core::paraOku(v("TEVKIFATPAY"));
        f.tevkifat.payda = core::paraOku(v("TEVKIFATPAYDA"));
    }
    f.doviz = QStringLiteral("TL");
    f.ilgiliNot = t("ILGILINOT");
    f.aciklama1 = t("ACIKLAMA1");
    k.fatNetTutar = core::paraOku(v("FATNETTUTAR"));
    k.damga = core::RecordStamp::of(v("SAVEDATE").toVariant(), v("EDITDATE").toVariant());
    q.close();
    return k;
}

void hizSatirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har)
{
    stock::satirlariDoldur(satirlar, har);
}

// Suggests the box for a payment: the one stored with the invoice, else the session's default.
// With KASAID 7 stored and 3 as default, cash gives 7; for a new invoice it gives 3. Turning a
// cash invoice to card finds no HSPID and so gives the default bank account.
OdemeOnayari odemeOnayari(core::TfrmDmDac &dm, qint64 faturaId, OdemeSekli odeme)
{
    const core::Session &s = core::session();
    OdemeOnayari o;
    if (odeme == OdemeSekli::Yok)
        return o;
    qint64 kasa = 0, hesap = 0;
    if (faturaId != 0) {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select KASAID, HSPID from TBLHIZFATURA where (ID=:FID)"));
        q.setParam(QStringLiteral("FID"), faturaId);
        q.open();
        if (q.next()) {
            // Null and 0 both mean that no box is stored, so the default is taken in either case.
            kasa = q.value(0).isNull() ? 0 : q.value(0).toInt64();
            hesap = q.value(1).isNull() ? 0 : q.value(1).toInt64();
        }
        q.close();
    }
    if (odeme == OdemeSekli::Nakit) {
        o.kasaId = kasa != 0 ? kasa : s.VarsayilanKasaID;
        return o;
    }
    o.hesapId = hesap != 0 ? hesap : s.VarsayilanHesapID;
    // The rate is read for the account finally chosen, stored or default. With no account, or one
    // whose row is gone, kesOran keeps its initial value.
    if (o.hesapId != 0) {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select KESORAN from TBLBNKHESAPKAYIT where (ID=:HID)"));
        q.setParam(QStringLiteral("HID"), o.hesapId);
        q.open();
        if (q.next())
            o.kesOran = core::paraOku(q.value(0));
        q.close();
    }
    return o;
}

} // namespace services
