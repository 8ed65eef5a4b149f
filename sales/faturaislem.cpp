/*
 * Checks, writes, deletes and reloads goods invoices, and works out their totals from a line
 * table. For a save, faturaKontrol and faturaNoKontrol refuse bad input, faturaKartlari names the
 * cards involved, and faturaYaz then writes the header, the lines and the ledger postings, in that
 * order, because lines and postings carry the header's id. A Fatura value carries the form's data
 * through these steps, and faturaYaz puts the new id and code back into it. Period, default depot
 * and user come from the shared session, not from the arguments.
 */
#include "sales/faturaislem.h"

#include "accounts/cariislem.h"
#include "accounts/ledger.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kasa.h"
#include "database/ledgers/kinds.h"
#include "sales/belgehareket.h"
#include "stock/stokfisi.h"

#include <QSet>

#include <stdexcept>

namespace sales {

using decimal::Decimal;

namespace Sql {

const QString QryFaturaHar2Bul = stock::faturaHarSecimi(QStringLiteral("where (fh.ID=:FHID)"));

// The number counts as taken only among rows with TIPI 'CF'; the same number on a row of another
// TIPI is no match.
const QString QryFaturaNoBul = QStringLiteral(
    "select ID, FATKOD, FATURANO, ISLEMTIPI, TARIH from TBLFATURABAS where (FATURANO=:FTRNO) and (TIPI='CF')");

// The one %1 is replaced by the CASE text that turns the kind code into its list label. FATTUTAR
// holds the lines' net with VAT in it, so taking KDVTUTAR off gives the amount before VAT.
// VadeGecenGun is due date minus today: a document due in 5 days shows 5, one due 5 days ago shows
// -5.
const QString QryCarisizFatList =
    QStringLiteral(
        "select f.ID, f.CARIID, f.KASAID, f.HSPID, f.FATKOD, f.TARIH, f.SAAT, %1 as ISLEMTIPI, f.ISLEMADI, "
        "f.FIRMAADI, f.FIRMAADRES, f.TELEFON, f.IL, f.ILCE, f.VERGIDAIRE, f.VERGINO, f.FATURANO, f.FATURATARIH, "
        "f.FATURASAAT, f.IRSALIYENO, f.FATURATURU, f.FATTUTAR, f.FATINDIRIM, f.FATNETTUTAR, f.KDVTUTAR, "
        "(COALESCE(f.FATTUTAR,0)-COALESCE(f.KDVTUTAR,0)) as BRUTTUTAR, f.TEVDURUM, f.TEVKIFATTUT, f.TAHEDILENKDV, "
        "f.VADESI, CAST(CASE TRIM(f.VADEDRM) WHEN 'D' THEN 'Devam' WHEN 'T' THEN 'Tamam' END AS VARCHAR(10)) as "
        "VADEDRM, (f.VADESI - CURRENT_DATE) as VadeGecenGun, f.DOVIZ, "
        "CAST(CASE TRIM(f.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(10)) as GCKOD, "
        "f.ILGILINOT, f.TIPI, f.ACIKLAMA1, f.SAVEUSER, f.SAVEDATE, f.EDITUSER, f.EDITDATE "
        "from TBLFATURABAS f where (f.ISLEMTIPI='SF') Order By f.TARIH Desc, f.SAAT Desc")
        .arg(ledgers::caseSql(QStringLiteral("f.ISLEMTIPI"), ledgers::listeMetinleri()));

} // namespace Sql

void faturaSorgulariniKaydet()
{
    // The static initialiser runs on the first call only, so callers may call this freely before
    // each use of a named query. If a registration throws, the static stays unset and the next
    // call tries again.
    static const bool kayitli = [] {
        stock::fisSorgulariniKaydet();
        core::registerNamedQuery(Sorgu::QryFaturaHar2Bul, Sql::QryFaturaHar2Bul);
        core::registerNamedQuery(Sorgu::QryFaturaNoBul, Sql::QryFaturaNoBul);
        core::registerNamedQuery(Sorgu::QryCarisizFatList, Sql::QryCarisizFatList);
        return true;
    }();
    (void)kayitli;
}

namespace {

// ACIKLAMA of the account rows: the untrimmed note, cut to 50 characters.
QString cariAciklama(const Fatura &f)
{
    // The placeholder NotYeri, compared after trimming, counts as no note, and the result then
    // ends in the space after the number. The limit of 50 applies to the note alone; code and
    // number come on top of it.
    QString n = f.ilgiliNot.trimmed() == NotYeri ? QString() : f.ilgiliNot;
    if (n.size() > 50)
        n = n.left(50);
    return f.fatKod + QStringLiteral(", ") + f.faturaNo.trimmed() + QLatin1Char(' ') + n;
}

// The description for the cash and bank rows: it names the firm where cariAciklama has the note,
// and it is not shortened here.
QString odemeAciklama(const Fatura &f)
{
    return f.fatKod + QStringLiteral(", ") + f.faturaNo.trimmed() + QLatin1Char(' ') + f.firmaAdi.trimmed();
}

db::Value saatDegeri(const QTime &t)
{
    return core::timeParam(t);
}

} // namespace

// Ties move away from zero on both sides: 1.0005 becomes 1.001 and -1.0005 becomes -1.001.
Decimal r3(Decimal d)
{
    return decimal::roundHalfAwayFromZero(d, 3);
}

Decimal r2(Decimal d)
{
    return decimal::roundHalfAwayFromZero(d, 2);
}

std::vector<ui::MemTable::Field> faturaSatirAlanlari()
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    // The fields a user enters or picks come first. satirlariYaz and faturaKontrol find cells by
    // these names, so a renamed field must be renamed there too.
    std::vector<Fld> alanlar = {
        Fld{QStringLiteral("ID"), F::Int64},
        Fld{QStringLiteral("DNMID"), F::Integer},
        Fld{QStringLiteral("FATID"), F::Int64},
        Fld{QStringLiteral("STOKID"), F::Int64},
        Fld{QStringLiteral("DEPOADI"), F::Text, 20},
        Fld{QStringLiteral("BARKOD"), F::Text, 100},
        Fld{QStringLiteral("STOKKOD"), F::Text, 30},
        Fld{QStringLiteral("FIRMAKOD"), F::Text, 20},
        Fld{QStringLiteral("STOKCINSI"), F::Text, 100},
        Fld{QStringLiteral("DIGERADI"), F::Text, 30},
        Fld{QStringLiteral("GRUP"), F::Text, 30},
        Fld{QStringLiteral("ADETMIKTAR"), F::Float},
        Fld{QStringLiteral("EN"), F::Float},
        Fld{QStringLiteral("BOY"), F::Float},
        Fld{QStringLiteral("BIRIM"), F::Text, 10},
        Fld{QStringLiteral("MIKTAR"), F::Float, 0, 0.0, 9999999.0},
        Fld{QStringLiteral("FIYAT"), F::Float, 0, 0.0, 99999999.0},
        Fld{QStringLiteral("ISK1"), F::Float},
        Fld{QStringLiteral("ISK2"), F::Float},
        Fld{QStringLiteral("KDV"), F::Float},
        Fld{QStringLiteral("KDVGRUP"), F::Text, 10},
        Fld{QStringLiteral("GCKOD"), F::Text, 5},
        Fld{QStringLiteral("DOVIZ"), F::Text, 20},
    };
    // The calculated amounts are appended last, after the fields they are worked out from.
    for (Fld &t : malTutarAlanlari())
        alanlar.push_back(std::move(t));
    return alanlar;
}

// Recalculates each line from quantity, price, discounts and VAT rate instead of reading the
// table's calculated cells. Lines without an item are counted too; faturaKontrol is what keeps
// such lines from carrying an amount into a save.
std::optional<FaturaToplami> faturaToplami(const ui::MemTable &satirlar, const Tevkifat &tevkifat, Decimal indirim)
{
    if (satirlar.rowCount() == 0)
        return std::nullopt;
    Decimal s0, s1, s2, s3, s4;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const stock::SatirDegerleri d = malSatirDegerleri(ui::MemTable::Row(satirlar, r));
        const stock::SatirTutari t = stock::satirTutari(d.miktar, d.fiyat, d.isk1, d.isk2, d.kdv);
        s0 += t.brut;
        s1 += t.isk1;
        s2 += t.isk2;
        s3 += t.kdv;
        s4 += t.net;
    }
    FaturaToplami t;
    // The two discounts are rounded separately before they are added: sums of 0.0005 and 0.0005
    // give 0.001 + 0.001 = 0.002, while rounding their total would give 0.001.
    t.iskonto = r3(s1) + r3(s2);
    // The two stored amounts are set before the withholding branch, so neither withholding nor the
    // document discount changes them.
    t.fatTutar = r2(s4);
    t.kdvTutar = r2(s3);
    // Without withholding, gross, VAT and net keep the unrounded sums; only the branch below works
    // from amounts rounded to three decimals. The document discount lowers the net, not the VAT.
    if (!tevkifat.var) {
        t.brut = s0;
        t.kdv = s3;
        t.net = s4 - indirim;
        return t;
    }
    t.brut = r3(s0);
    const Decimal kdv = r3(s3);
    // Takes the withheld share off the VAT. With VAT of 200 and a rate of 9/10, 200 - 200 / 10 * 9
    // leaves 20 to collect. A denominator of 0 skips the division and keeps the full VAT.
    t.kdv = tevkifat.payda.isZero() ? kdv : kdv - kdv / tevkifat.payda * tevkifat.pay;
    // The net is rebuilt from the rounded parts, because the lines' net sum still holds the full
    // VAT. Gross 1000, no discounts and 20 of collected VAT give 1020.
    t.net = t.brut - t.iskonto + t.kdv - indirim;
    return t;
}

// Reads nothing from the database. The amount checks use brutTutar and netTutar as they stand in
// `f`, so the caller must fill them from the current lines first. The first failing check decides
// the message and the focus, so moving a check changes what the user sees.
std::optional<FaturaRed> faturaKontrol(const Fatura &f, const ui::MemTable &satirlar)
{
    using O = FaturaRed::Odak;
    const core::Session &s = core::session();
    const QString uyari = QStringLiteral("Uyarı");
    if (f.tarih.isNull())
        return FaturaRed{QStringLiteral("Fiş Tarih Bilgisi Olmalıdır"), uyari, O::Tarih};
    // Both ends of the period are allowed dates. An invalid start or end in the session means no
    // limit on that side.
    if ((s.DonemBaslama.isValid() && f.tarih < s.DonemBaslama) || (s.DonemBitis.isValid() && f.tarih > s.DonemBitis))
        return FaturaRed{QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                         QStringLiteral("Hatalı Dönem"), O::Tarih};
    if (f.firmaAdi.trimmed().isEmpty())
        return FaturaRed{QStringLiteral("Firma bilgisi yazılmalıdır."), uyari, O::FirmaAdi};
    // Measured after trimming, as the code is stored. An empty code passes, since faturaYaz draws
    // the next one for a new document.
    if (f.fatKod.trimmed().size() > FaturaKodUzunlugu)
        return FaturaRed{KodUzunMesaji, uyari, O::FaturaKodu};
    if (f.tevkifat.var && f.tevkifat.payda.isZero())
        return FaturaRed{TevkifatPaydaMesaji, uyari, O::Payda};
    // satirlariYaz skips lines without an item, but faturaToplami counts them. Letting one with an
    // amount through would store a header total higher than its stored lines; an empty line with a
    // net of zero is harmless and passes.
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        if (stock::satirdaStokVar(satirlar, r))
            continue;
        const stock::SatirDegerleri d = malSatirDegerleri(ui::MemTable::Row(satirlar, r));
        if (!stock::satirTutari(d.miktar, d.fiyat, d.isk1, d.isk2, d.kdv).net.isZero())
            return FaturaRed{StoksuzSatirMesaji, uyari, O::Satirlar};
    }
    // A discount equal to the gross is still accepted.
    if (f.indirim > f.brutTutar)
        return FaturaRed{QStringLiteral("DİKKAT FİŞ İNDİRİMİ, FİŞ TUTARINDAN BÜYÜK OLAMAZ."), QString(), O::Indirim};
    // Collecting exactly the net amount is allowed, and a collection of zero needs no cash box.
    if (f.tahsilatPaneli) {
        if (f.nakitTahsilat > f.netTutar)
            return FaturaRed{QStringLiteral("Nakit Tahsilat, NET TUTARDAN Büyük Olamaz"),
                             QStringLiteral("Nakit Tahsilat"), O::NakitTahsilat};
        if (f.nakitTahsilat > Decimal() && f.nakitKasaId == 0)
            return FaturaRed{TahsilatKasasizMesaji, QStringLiteral("Nakit Tahsilat"), O::NakitKasa};
    }
    // Only a closed document has a payment kind.
    if (f.kapali && f.odeme == OdemeSekli::Nakit && f.kasaId == 0)
        return FaturaRed{QStringLiteral("Fiş Tahsilat İşlemi için Bir KASA Tanımı Yapılmalıdır."), QString(), O::Yok};
    if (f.kapali && f.odeme == OdemeSekli::Kart && f.hesapId == 0)
        return FaturaRed{QStringLiteral("Fiş Tahsilat İşlemi için Bir BANKA HESAP Tanımı Yapılmalıdır."), QString(),
                         O::Yok};
    // A missing account is accepted only when the document is explicitly marked as having none, so
    // a forgotten choice is not taken for a document without an account.
    if (f.cariId == 0 && !f.carisiz)
        return FaturaRed{QStringLiteral("Fiş için bir cari seçmelisiniz."), QString(), O::Yok};
    return std::nullopt;
}

bool faturaNoKayitli(core::TfrmDmDac &dm, const QString &faturaNo)
{
    // Trimmed like the FATURANO that the header stores, so surrounding spaces do not hide a match.
    const QString no = faturaNo.trimmed();
    if (no.isEmpty())
        return false;
    // The query is looked up by name below, so it has to be registered by then.
    faturaSorgulariniKaydet();
    return dm.okuHepsi(Sorgu::QryFaturaNoBul, {{QStringLiteral("FTRNO"), no}}).rowCount() > 0;
}

std::optional<FaturaRed> faturaNoKontrol(core::TfrmDmDac &dm, const Fatura &f)
{
    // The id is tested first, so a stored document costs no query and does not collide with its
    // own number.
    if (f.id != 0 || !faturaNoKayitli(dm, f.faturaNo))
        return std::nullopt;
    return FaturaRed{FaturaNoKayitliMesaji, QStringLiteral("Uyarı"), FaturaRed::Odak::FaturaNo};
}

decimal::Decimal eskiBakiye(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz)
{
    return accounts::cariBakiye(dm, cariId, doviz);
}

std::optional<QString> bakiyeLimitiUyarisi(core::TfrmDmDac &dm, const Fatura &f)
{
    // A stored document's own posting is already in the balance.
    const accounts::HaricKayit haric = f.id != 0
                                           ? accounts::HaricKayit::baglanti(f.id, ledgers::cari::ModulAdi::Fatura)
                                           : accounts::HaricKayit{};
    // A currency that dovizIndex reports with a negative index is treated as index 0.
    return accounts::bakiyeLimitiUyarisi(dm, f.islemTipi.trimmed(), f.cariId,
                                         std::max(0, ledgers::dovizIndex(f.doviz)), f.netTutar, haric);
}

// Names the cards that the same `f` will touch in faturaYaz. Call it before that write: once
// faturaYaz has set the id, the cash collection's box would no longer be added.
QList<core::CardRef> faturaKartlari(const Fatura &f, const ui::MemTable &satirlar)
{
    QList<core::CardRef> k;
    auto ekle = stock::kartEkleyici(k);
    ekle(QStringLiteral("TBLCARIKAYIT"), f.cariId);
    if (f.kapali && f.odeme == OdemeSekli::Nakit)
        ekle(QStringLiteral("TBLKASAKAYIT"), f.kasaId);
    if (f.kapali && f.odeme == OdemeSekli::Kart)
        ekle(QStringLiteral("TBLBNKHESAPKAYIT"), f.hesapId);
    // The same three conditions decide in faturaYaz whether the collection is written, so they
    // must change together, or a cash row could go to a box that was not named here.
    if (f.id == 0 && f.tahsilatPaneli && f.nakitTahsilat > Decimal())
        ekle(QStringLiteral("TBLKASAKAYIT"), f.nakitKasaId);
    for (int r = 0; r < satirlar.rowCount(); ++r)
        if (stock::satirdaStokVar(satirlar, r))
            ekle(QStringLiteral("TBLSTOKKAYIT"), satirlar.value(r, QStringLiteral("STOKID")).toLongLong());
    return k;
}

namespace {

// Each column here has a value of the same name in baslikDegerleri; a column added to one must be
// added to the other.
const QString BaslikKolonlari = QStringLiteral(
    "CARIID,KASAID,HSPID,DNMID,FATKOD,TARIH,FATURATARIH,SAAT,FATURASAAT,ISLEMTIPI,ISLEMADI,FIRMAADI,FIRMAADRES,IL,"
    "ILCE,VERGIDAIRE,VERGINO,FATURANO,IRSALIYENO,ACIKLAMA1,IRSTARIH,IRSSAAT,FIILITESLIMTARIHI,FATTUTAR,FATINDIRIM,"
    "KDVTUTAR,TEVDURUM,TEVKIFATPAY,TEVKIFATPAYDA,FATURATURU,VADESI,VADEDRM,DOVIZ,GCKOD,ILGILINOT,TIPI");

core::Params baslikDegerleri(const Fatura &f, const ui::MemTable &satirlar)
{
    const core::Session &s = core::session();
    const bool satirVar = satirlar.rowCount() > 0;
    // The stored amounts are worked out afresh from the lines, not taken from the totals in `f`.
    // With no lines there is no result, and total, VAT and discount are all stored as NULL instead
    // of 0.
    std::optional<FaturaToplami> t = faturaToplami(satirlar, f.tevkifat, f.indirim);
    // Withholding on a document without lines is not stored: its status, numerator and denominator
    // become NULL together.
    const bool tev = f.tevkifat.var && satirVar;
    return {
        {QStringLiteral("CARIID"), kimlik(f.cariId)},
        {QStringLiteral("KASAID"), kimlik(f.kasaId)},
        {QStringLiteral("HSPID"), kimlik(f.hesapId)},
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("FATKOD"), f.fatKod},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("FATURATARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), saatDegeri(f.saat)},
        {QStringLiteral("FATURASAAT"), saatDegeri(f.saat)},
        {QStringLiteral("ISLEMTIPI"), f.islemTipi.trimmed()},
        {QStringLiteral("ISLEMADI"), f.islemTipi.trimmed()},
        {QStringLiteral("FIRMAADI"), f.firmaAdi.trimmed()},
        {QStringLiteral("FIRMAADRES"), f.firmaAdres.trimmed()},
        {QStringLiteral("IL"), f.il.trimmed()},
        {QStringLiteral("ILCE"), f.ilce.trimmed()},
        {QStringLiteral("VERGIDAIRE"), f.vergiDaire.trimmed()},
        {QStringLiteral("VERGINO"), f.vergiNo.trimmed()},
        {QStringLiteral("FATURANO"), f.faturaNo.trimmed()},
        {QStringLiteral("IRSALIYENO"), f.irsaliyeNo.trimmed()},
        {QStringLiteral("ACIKLAMA1"), f.aciklama1.trimmed()},
        {QStringLiteral("IRSTARIH"), core::dateParam(f.irsTarih)},
        {QStringLiteral("IRSSAAT"), saatDegeri(f.irsSaat)},
        {QStringLiteral("FIILITESLIMTARIHI"), core::dateParam(f.fiiliTeslim)},
        {QStringLiteral("FATTUTAR"), t ? para(t->fatTutar) : db::Value()},
        {QStringLiteral("FATINDIRIM"), satirVar ? para(f.indirim) : db::Value()},
        {QStringLiteral("KDVTUTAR"), t ? para(t->kdvTutar) : db::Value()},
        {QStringLiteral("TEVDURUM"), tev ? db::Value(QStringLiteral("Tevkifatlı")) : db::Value()},
        {QStringLiteral("TEVKIFATPAY"), tev ? db::Value(f.tevkifat.pay.toDouble()) : db::Value()},
        {QStringLiteral("TEVKIFATPAYDA"), tev ? db::Value(f.tevkifat.payda.toDouble()) : db::Value()},
        {QStringLiteral("FATURATURU"), f.kapali ? FaturaTuruKapali : FaturaTuruAcik},
        {QStringLiteral("VADESI"), core::dateParam(f.vade)},
        {QStringLiteral("VADEDRM"), f.kapali ? ledgers::cari::VadeTamam : ledgers::cari::VadeDevam},
        {QStringLiteral("DOVIZ"), f.doviz},
        {QStringLiteral("GCKOD"), f.gcKod.trimmed()},
        {QStringLiteral("ILGILINOT"), notMetni(f.ilgiliNot)},
        {QStringLiteral("TIPI"), ledgers::faturaTuru(f.islemTipi) ? ledgers::faturaTuru(f.islemTipi)->tipi
                                                                  : QStringLiteral("CF")},
    };
}

// Inserts only, so `f.id` must already be the stored header's id and any earlier lines must be
// gone; otherwise the lines would double.
void satirlariYaz(core::SaveWriter &w, const Fatura &f, const ui::MemTable &satirlar)
{
    const QString depo = core::session().VarsayilanDepoAdi;
    // Direction and currency are taken from the header for all lines. The table's own GCKOD and
    // DOVIZ cells are not read, so a line cannot disagree with its document.
    const QString gc = f.gcKod.trimmed();
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        if (!stock::satirdaStokVar(satirlar, r))
            continue;
        // A line without a depot of its own goes to the session's default depot.
        QString d = hucreMetni(satirlar, r, "DEPOADI");
        if (d.isEmpty())
            d = depo.trimmed();
        w.update(QStringLiteral("TBLFATURAHAR"),
                 QStringLiteral("INSERT INTO TBLFATURAHAR (FATID,STOKID,DIGERADI,DEPOADI,ADETMIKTAR,EN,BOY,MIKTAR,"
                                "BIRIM,FIYAT,ISK1,ISK2,KDV,KDVGRUP,GCKOD,DOVIZ,SONKULTARIH,AMBALAJDURUM) VALUES "
                                "(:FATID,:STOKID,:DIGERADI,:DEPOADI,:ADETMIKTAR,:EN,:BOY,:MIKTAR,:BIRIM,:FIYAT,:ISK1,"
                                ":ISK2,:KDV,:KDVGRUP,:GCKOD,:DOVIZ,:SONKULTARIH,:AMBALAJDURUM)"),
                 {{QStringLiteral("FATID"), f.id},
                  {QStringLiteral("STOKID"), satirlar.value(r, QStringLiteral("STOKID")).toLongLong()},
                  {QStringLiteral("DIGERADI"), hucreMetni(satirlar, r, "DIGERADI")},
                  {QStringLiteral("DEPOADI"), d},
                  {QStringLiteral("ADETMIKTAR"), stock::hucreDortHane(satirlar, r, "ADETMIKTAR")},
                  {QStringLiteral("EN"), stock::hucreDortHane(satirlar, r, "EN")},
                  {QStringLiteral("BOY"), stock::hucreDortHane(satirlar, r, "BOY")},
                  {QStringLiteral("MIKTAR"), stock::hucreSayisi(satirlar, r, "MIKTAR")},
                  {QStringLiteral("BIRIM"), hucreMetni(satirlar, r, "BIRIM")},
                  {QStringLiteral("FIYAT"), stock::hucreSayisi(satirlar, r, "FIYAT")},
                  {QStringLiteral("ISK1"), stock::hucreSayisi(satirlar, r, "ISK1")},
                  {QStringLiteral("ISK2"), stock::hucreSayisi(satirlar, r, "ISK2")},
                  {QStringLiteral("KDV"), stock::hucreSayisi(satirlar, r, "KDV")},
                  {QStringLiteral("KDVGRUP"), hucreMetni(satirlar, r, "KDVGRUP")},
                  {QStringLiteral("GCKOD"), gc},
                  {QStringLiteral("DOVIZ"), f.doviz},
                  {QStringLiteral("SONKULTARIH"), core::dateParam(satirlar.value(r, QStringLiteral("SONKULTARIH")).toDate())},
                  {QStringLiteral("AMBALAJDURUM"), hucreMetni(satirlar, r, "AMBALAJDURUM")}});
    }
}

// The ledger rows of the document's kind.
struct Baglanti
{
    const ledgers::cari::HareketTuru *cari = nullptr;     // "Fatura": the document's own kind
    const ledgers::cari::HareketTuru *cariOdeme = nullptr; // "FaturaTh" on the account
    // The cash and bank kinds are found with the same payment code as cariOdeme, so a payment has
    // one kind across the three ledgers.
    const ledgers::kasa::HareketTuru *kasa = nullptr;
    const ledgers::banka::HareketTuru *banka = nullptr;
};

// Looks up the posting kinds for a document kind. A missing entry is a programming or table error
// and not user input, hence the exception instead of a refusal message.
Baglanti baglanti(const QString &islemTipi)
{
    const ledgers::FaturaBaglantisi *b = ledgers::faturaBaglantisi(islemTipi);
    if (!b)
        throw std::logic_error("a goods invoice of an unknown kind");
    Baglanti g;
    g.cari = ledgers::cari::hareketTuru(b->cariTuru);
    g.cariOdeme = ledgers::cari::hareketTuru(b->odemeTuru);
    g.kasa = ledgers::kasa::hareketTuru(b->odemeTuru);
    g.banka = ledgers::banka::hareketTuru(b->odemeTuru);
    // All four must exist even for an open document that pays nothing, so an incomplete kind shows
    // up on its first save and not only on the first payment. It also makes the later dereferences
    // in faturaYaz valid.
    if (!g.cari || !g.cariOdeme || !g.kasa || !g.banka)
        throw std::logic_error("a goods invoice kind without its ledger rows");
    return g;
}

// What the document's postings carry.
FaturaHareketi hareket(const Fatura &f)
{
    // Copies the values, so it has to run after the header is written; before that a new document
    // still has id 0, and its code may be empty.
    FaturaHareketi h;
    h.id = f.id;
    h.cariId = f.cariId;
    h.kasaId = f.kasaId;
    h.hesapId = f.hesapId;
    h.tarih = f.tarih;
    h.saat = f.saat;
    h.evrakNo = f.faturaNo.trimmed();
    h.doviz = f.doviz;
    // The posted amount is the net in `f`, while the header's amounts are recalculated from the
    // lines. Both agree only if the caller took netTutar from these same lines.
    h.tutar = f.netTutar;
    h.kesOran = f.kesOran;
    h.kapali = f.kapali;
    h.vade = f.vade;
    h.cariAciklama = cariAciklama(f);
    h.kutuAciklama = odemeAciklama(f);
    h.ilgiliNot = notMetni(f.ilgiliNot);
    return h;
}

// The cash collection of a new sales document: a cash row of its own and the account row linked to it.
void nakitTahsilatYaz(core::SaveWriter &w, Fatura &f)
{
    const core::Session &s = core::session();
    const QString aciklama = f.fatKod + QStringLiteral(", ") + f.faturaNo.trimmed() + QLatin1Char(' ') + NakitTahsilatAdi;
    const ledgers::kasa::HareketTuru *kt = ledgers::kasa::hareketTuru(QStringLiteral("KT"));
    const ledgers::cari::HareketTuru *ct = ledgers::cari::hareketTuru(QStringLiteral("KT"));
    if (!kt || !ct)
        throw std::logic_error("no cash collection kind");
    // Both code series are looked up before the first insert, so a missing one throws before
    // either row is written.
    const core::KodSerisi *ks = core::TfrmDmDac::seriBul(QStringLiteral("TBLKASAHAR"));
    const core::KodSerisi *cs = core::TfrmDmDac::seriBul(QStringLiteral("TBLCARIHAR"));
    if (!ks || !cs)
        throw std::logic_error("no movement code series");
    // Values common to both rows, kept in one list so that amount, date, number and text of the
    // pair cannot drift apart.
    const core::Params ortak = {
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("CARIID"), f.cariId},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), saatDegeri(f.saat)},
        {QStringLiteral("EVRAKNO"), f.faturaNo.trimmed()},
        {QStringLiteral("ISLEMADI"), NakitTahsilatAdi},
        {QStringLiteral("ALACAK"), para(f.nakitTahsilat)},
        {QStringLiteral("DOVIZ"), f.doviz},
        {QStringLiteral("ACIKLAMA"), aciklama},
        {QStringLiteral("ILGILINOT"), notMetni(f.ilgiliNot)},
        {QStringLiteral("ISLEMTIPI"), kt->kod},
        {QStringLiteral("KULLANICI"), s.KullaniciAdi},
        {QStringLiteral("ZAMAN"), core::auditTime()},
    };
    core::Params kp = ortak;
    kp.emplace_back(QStringLiteral("KASAID"), f.nakitKasaId);
    // Each row draws its movement code from its own ledger's series.
    kp.emplace_back(QStringLiteral("HRKKOD"), w.nextCode(*ks));
    kp.emplace_back(QStringLiteral("GCKOD"), ledgers::kasa::gcKodu(kt->taraf));
    // The cash row has to go first: the account row below stores the id returned here as its
    // MODULID.
    f.nakitKasaHarId = w.insertLarge(
        QStringLiteral("TBLKASAHAR"),
        QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,DNMID,CARIID,HRKKOD,TARIH,SAAT,EVRAKNO,ISLEMADI,ALACAK,DOVIZ,"
                       "GCKOD,ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:KASAID,:DNMID,:CARIID,:HRKKOD,"
                       ":TARIH,:SAAT,:EVRAKNO,:ISLEMADI,:ALACAK,:DOVIZ,:GCKOD,:ACIKLAMA,:ILGILINOT,:ISLEMTIPI,"
                       ":KULLANICI,:ZAMAN) RETURNING ID"),
        kp);
    core::Params cp = ortak;
    cp.emplace_back(QStringLiteral("HRKKOD"), w.nextCode(*cs));
    // The account row is tied to the cash row, not to the invoice, so MODULID holds the cash row's
    // id and MODULADI the name that goes with the cash kind.
    cp.emplace_back(QStringLiteral("MODULID"), f.nakitKasaHarId);
    cp.emplace_back(QStringLiteral("MODULADI"), kt->cariModulAdi);
    cp.emplace_back(QStringLiteral("GCKOD"), ledgers::cari::gcKodu(*ct, ct->taraf));
    w.insertLarge(QStringLiteral("TBLCARIHAR"),
                  QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,EVRAKNO,"
                                 "ISLEMADI,ALACAK,DOVIZ,GCKOD,ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES "
                                 "(:CARIID,:DNMID,:HRKKOD,:TARIH,:SAAT,:MODULID,:MODULADI,:EVRAKNO,:ISLEMADI,:ALACAK,"
                                 ":DOVIZ,:GCKOD,:ACIKLAMA,:ILGILINOT,:ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID"),
                  cp);
}

} // namespace

// Writes in the order header, lines, postings, all through the given writer. An `f.id` of 0 means
// insert; any other id updates that header and replaces its lines.
void faturaYaz(core::SaveWriter &w, Fatura &f, const ui::MemTable &satirlar)
{
    // Looked up before any write, so an unknown kind throws while nothing has been changed.
    const Baglanti g = baglanti(f.islemTipi);
    const QString &faturaAdi = ledgers::cari::ModulAdi::Fatura;
    const QString &thAdi = ledgers::cari::ModulAdi::FaturaTh;
    // Must be taken before baslikYaz sets `f.id`; after that a new document looks like a stored
    // one, and the cash collection below would be left out.
    const bool yeni = f.id == 0;
    // Only a closed document pays.
    const OdemeSekli odeme = f.kapali ? f.odeme : OdemeSekli::Yok;

    // A code of only spaces counts as empty. A code is drawn for new documents alone, so saving a
    // stored one again uses up no number.
    if (yeni && f.fatKod.trimmed().isEmpty())
        f.fatKod = stock::sonrakiFaturaKodu(w.dm());
    f.fatKod = f.fatKod.trimmed();
    // The header values are built after the code is settled, since FATKOD is among them.
    core::Params p = baslikDegerleri(f, satirlar);
    f.id = baslikYaz(w, QStringLiteral("TBLFATURABAS"), f.id, BaslikKolonlari, std::move(p));
    if (!yeni) {
        // Has to come before the delete, while the document's previous lines are still in the
        // table.
        saklananKalemler(w, f.id);
        w.remove(QStringLiteral("TBLFATURAHAR"), QStringLiteral("delete from TBLFATURAHAR where (FATID=:FID)"),
                 {{QStringLiteral("FID"), f.id}});
    }
    // Old lines are replaced as a whole and not compared one by one. The inserts carry no ID, so a
    // line's ID must not be relied on across saves.
    satirlariYaz(w, f, satirlar);
    w.wroteCard(QStringLiteral("TBLFATURABAS"), f.id);

    const FaturaHareketi h = hareket(f);
    BelgeOdemeleri b;
    b.id = f.id;
    b.yeni = yeni;
    b.cariVar = f.cariId != 0;
    b.kapali = f.kapali;
    b.nakit = odeme == OdemeSekli::Nakit;
    b.kart = odeme == OdemeSekli::Kart;
    b.belgeAdi = faturaAdi;
    b.odemeAdi = thAdi;
    // The callbacks hold references to local variables, so they are valid only until this function
    // returns; odemeHareketleriYaz must use them during its call below.
    b.cari = [&](bool odemeSatiri) {
        return cariHareketi(h, odemeSatiri ? *g.cariOdeme : *g.cari, odemeSatiri ? thAdi : faturaAdi, odemeSatiri);
    };
    b.kasa = [&] { return kasaHareketi(h, *g.kasa, ledgers::kasa::ModulAdi::FaturaTh); };
    b.banka = [&] { return bankaHareketi(h, *g.banka, ledgers::banka::ModulAdi::FaturaTh); };
    // Set for a new document only, so saving the same invoice again does not book the cash a
    // second time.
    if (yeni && f.tahsilatPaneli && f.nakitTahsilat > Decimal())
        b.cariSonrasi = [&] { nakitTahsilatYaz(w, f); };
    odemeHareketleriYaz(w, b);
}

// Removes what hangs on the document before the document itself, so no line or posting is left
// pointing to a missing header.
void faturaSil(core::SaveWriter &w, qint64 id)
{
    if (id == 0)
        return;
    // The postings are found by document id plus module name. The account ledger can hold two
    // kinds, the invoice's own row and its payment row, so it is cleared under both names.
    w.removePostings(QStringLiteral("TBLCARIHAR"), id, ledgers::cari::ModulAdi::Fatura);
    w.removePostings(QStringLiteral("TBLCARIHAR"), id, ledgers::cari::ModulAdi::FaturaTh);
    w.removePostings(QStringLiteral("TBLKASAHAR"), id, ledgers::kasa::ModulAdi::FaturaTh);
    w.removePostings(QStringLiteral("TBLBNKHESAPHAR"), id, ledgers::banka::ModulAdi::FaturaTh);
    const core::Params p = {{QStringLiteral("FID"), id}};
    // As in faturaYaz, this must run while the lines still exist.
    saklananKalemler(w, id);
    w.remove(QStringLiteral("TBLFATURAHAR"), QStringLiteral("delete from TBLFATURAHAR where (FATID=:FID)"), p);
    w.remove(QStringLiteral("TBLFATURABAS"), QStringLiteral("delete from TBLFATURABAS where (ID=:FID)"), p);
    w.wroteCard(QStringLiteral("TBLFATURABAS"), id);
}

std::optional<Fatura> faturaYukle(core::TfrmDmDac &dm, qint64 id)
{
    // The outer join keeps documents without a bank account: their row is still returned, with
    // HESAPKESORAN as NULL.
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select f.*, h.KESORAN as HESAPKESORAN from TBLFATURABAS f left outer join "
                               "TBLBNKHESAPKAYIT h on (h.ID=f.HSPID) where (f.ID=:FID)"));
    q.setParam(QStringLiteral("FID"), id);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    auto v = [&q](const char *alan) { return q.value(QString::fromLatin1(alan)); };
    auto t = [&v](const char *alan) { return v(alan).toString().trimmed(); };
    // A NULL id becomes 0, the value that means "none" throughout Fatura.
    auto kid = [&v](const char *alan) { return v(alan).isNull() ? qint64(0) : v(alan).toInt64(); };
    Fatura f;
    f.id = id;
    f.islemTipi = t("ISLEMTIPI");
    f.gcKod = t("GCKOD");
    f.cariId = kid("CARIID");
    // Derived from the missing account, so such a document passes the account check of
    // faturaKontrol when it is saved again.
    f.carisiz = f.cariId == 0;
    f.kasaId = kid("KASAID");
    f.hesapId = kid("HSPID");
    f.fatKod = t("FATKOD");
    f.faturaNo = t("FATURANO");
    f.tarih = v("TARIH").toDate();
    f.saat = v("SAAT").toTime();
    f.vade = v("VADESI").toDate();
    f.fiiliTeslim = v("FIILITESLIMTARIHI").toDate();
    f.irsaliyeNo = t("IRSALIYENO");
    f.irsTarih = v("IRSTARIH").toDate();
    f.irsSaat = v("IRSSAAT").toTime();
    f.firmaAdi = t("FIRMAADI");
    f.firmaAdres = t("FIRMAADRES");
    f.il = t("IL");
    f.ilce = t("ILCE");
    f.vergiDaire = t("VERGIDAIRE");
    f.vergiNo = t("VERGINO");
    f.kapali = t("FATURATURU") == FaturaTuruKapali;
    // A stored document without a currency is read as TL, the same default a new Fatura has.
    f.doviz = t("DOVIZ").isEmpty() ? QStringLiteral("TL") : t("DOVIZ");
    // The payment kind is worked out from other columns. An open document has none; a closed one
    // is a card payment if it has a bank account and otherwise cash. With KASAID 3 and HSPID NULL
    // it is Nakit, and with both ids set it is Kart, because the bank account is tested first.
    f.odeme = !f.kapali ? OdemeSekli::Yok : f.hesapId != 0 ? OdemeSekli::Kart : OdemeSekli::Nakit;
    f.kesOran = core::paraOku(v("HESAPKESORAN"));
    f.tevkifat.var = t("TEVDURUM") == QStringLiteral("Tevkifatlı");
    // Without withholding, the pair keeps its default of 9/10, ready to show if the user switches
    // it on.
    if (f.tevkifat.var) {
        f.tevkifat.pay = core::paraOku(v("TEVKIFATPAY"));
        f.tevkifat.payda = core::paraOku(v("TEVKIFATPAYDA"));
    }
    f.indirim = core::paraOku(v("FATINDIRIM"));
    // brutTutar is not loaded and stays 0. It has to be set from the line totals before
    // faturaKontrol, whose discount check compares against it.
    f.netTutar = core::paraOku(v("FATNETTUTAR"));
    f.ilgiliNot = t("ILGILINOT");
    f.aciklama1 = t("ACIKLAMA1");
    q.close();
    return f;
}

void satirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har)
{
    // The item code is named STOKKOD in the line table but STOKKODU in the query result, so this
    // one pair is mapped by hand.
    stock::satirlariDoldur(satirlar, har, {{QStringLiteral("STOKKOD"), QStringLiteral("STOKKODU")}});
}

} // namespace sales
