/*
 * Carries the quotation, order and production slips, which share one header table and one line
 * table and differ by their row in tekSipTurleri. A slip is read by tekSipYukle and
 * tekSipSatirlariniYukle, checked by tekSipKontrol and written by tekSipYaz, which works out the
 * stored total from the line table. tekSipDonustur prepares an unsaved follow-up slip, and
 * tekSipFaturasi collects what a sales invoice takes over before tekSipFaturaAc puts it into the
 * form. Reads by query name need tekSipSorgulariniKaydet to have run; the functions here that read
 * that way call it themselves.
 */
#include "services/teksip.h"

#include "accounts/ekstreacici.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "sales/belgehareket.h"
#include "sales/uFatura.h"

#include <QComboBox>
#include <QWidget>

#include <stdexcept>

namespace services {

using decimal::Decimal;
using sales::para;
using sales::yazilanSayi;
using stock::hucreMetni;

// One row per kind, built once and kept for the life of the program, so pointers and references
// into it stay valid. The closing numbers 0, 1 and 2 follow the order of the tabs in
// tekSipListeSorgusu: quotation, order, production.
const std::vector<TekSipTuru> &tekSipTurleri()
{
    static const std::vector<TekSipTuru> t = {
        {QStringLiteral("TF"), QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("TEKLİF FİŞİ"),
         QStringLiteral("Teklif Tarihi"), QStringLiteral("Teklifi Yazdır"), QStringLiteral("rpTekSipFisi"),
         QStringLiteral("Teklifler"), QStringLiteral("TEKLİF LİSTESİ"), QStringLiteral("Yeni Teklif"), 0},
        {QStringLiteral("SF"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("SİPARİŞ FİŞİ"),
         QStringLiteral("Sipariş Tarihi"), QStringLiteral("Siparişi Yazdır"), QStringLiteral("rpTekSipFisi"),
         QStringLiteral("Siparişler"), QStringLiteral("SİPARİŞ LİSTESİ"), QStringLiteral("Yeni Sipariş"), 1},
        {QStringLiteral("UF"), QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("ÜRETİM FİŞİ"),
         QStringLiteral("Üretim Tarihi"), QStringLiteral("Üretim Yazdır"), QStringLiteral("rpUretimFisi"),
         QStringLiteral("Üretimler"), QStringLiteral("ÜRETİM LİSTESİ"), QStringLiteral("Yeni Üretim"), 2},
    };
    return t;
}

// Accepts the two-letter or the one-letter code, so "SF" and "S" both find the order row. The
// match is case-sensitive after trimming, and a blank or unknown code gives nullptr. No code
// occurs in two rows, so the order of the search does not matter.
const TekSipTuru *tekSipTuru(const QString &kod)
{
    const QString k = kod.trimmed();
    if (k.isEmpty())
        return nullptr;
    for (const TekSipTuru &t : tekSipTurleri())
        if (k == t.talepTuru || k == t.talepTipi)
            return &t;
    return nullptr;
}

// The counterpart of tekSipDovizKonumu: the slip holds its currency as a position and the tables
// hold it as text. Any position other than 1 or 2 becomes "TL".
QString tekSipDoviz(int konum)
{
    switch (konum) {
    case 1:
        return QStringLiteral("DOLAR");
    case 2:
        return QStringLiteral("EURO");
    default:
        return QStringLiteral("TL");
    }
}

// An empty or unknown currency text loads as position 0, and a later save then writes it back as
// "TL".
int tekSipDovizKonumu(const QString &doviz)
{
    const QString d = doviz.trimmed();
    if (d == QLatin1String("DOLAR"))
        return 1;
    if (d == QLatin1String("EURO"))
        return 2;
    return 0;
}

namespace Sql {

namespace {

QString liste(const char *tipi)
{
    return QStringLiteral("select * from TBLSPRSTEKLIF where (TALEPTIPI='%1') order by ID desc")
        .arg(QString::fromLatin1(tipi));
}

// The card named by a line: STOKCINSI holds its ID as digits; anything else names no card.
const QString KartBagi = QStringLiteral(
    "left outer join TBLSTOKKAYIT k on (k.ID = iif(trim(h.STOKCINSI) similar to '[0-9]{1,18}', "
    "cast(trim(h.STOKCINSI) as bigint), null))");

// STOKCINSI of a line holds the card's ID, so the readable name comes from the joined card as
// STOKADI and is null when no card matches. The aliases h and k tie this list to KartBagi; a query
// using one needs the other.
const QString HarKolonlari = QStringLiteral(
    "h.ID, h.SPTKID, h.BARKOD, h.FIRMAKOD, h.STOKCINSI, h.BIRIM, h.MIKTAR, h.FIYAT, h.ISKONTO, h.KDV, h.DOVIZ, "
    "h.DOVIZFIYAT, h.UFKOD, h.URETICIFIRMA, h.GCKOD, h.ACIKLAMA, h.BRUTTUTAR, h.ISKTUTAR, h.KDVTUTAR, h.NETTUTAR, "
    "k.STOKCINSI as STOKADI");

// Takes no parameter: it returns the lines of all slips of one kind, and SPTKID tells which slip a
// line belongs to. The lines of a single slip come from QryTekSipListeHar instead.
QString har(const char *tipi)
{
    return QStringLiteral("select %1 from TBLSPRSTEKLIFHAR h join TBLSPRSTEKLIF s on (s.ID=h.SPTKID) and "
                          "(s.TALEPTIPI='%2') %3 order by h.ID")
        .arg(HarKolonlari, QString::fromLatin1(tipi), KartBagi);
}

} // namespace

// These constants are built at start-up in the order they are written, from KartBagi and
// HarKolonlari. Moving them above those two would build the line queries from strings that are not
// yet filled.
const QString QryTeklifListe = liste("T");
const QString QrySiparisListe = liste("S");
const QString QryUretimListe = liste("U");
const QString QryTeklifHar = har("T");
const QString QrySiparisHar = har("S");
const QString QryUretimHar = har("U");
const QString QryTekSipListe = QStringLiteral("select * from TBLSPRSTEKLIF where (ID=:FID)");
const QString QryTekSipListeHar =
    QStringLiteral("select %1 from TBLSPRSTEKLIFHAR h %2 where (h.SPTKID=:SPID) order by h.ID").arg(HarKolonlari, KartBagi);
// Each VAT amount is brought to four decimals before it is added. The alias is quoted because SUM
// is a reserved word, and readers must ask for the column under that name.
const QString QryTekSipKdvOran = QStringLiteral(
    "select KDV, SUM(CAST(KDVTUTAR AS NUMERIC(18,4))) as \"SUM\" from TBLSPRSTEKLIFHAR where (SPTKID=:STID) "
    "group by KDV");

} // namespace Sql

// The static initialiser registers the queries on the first call and does nothing afterwards, so
// any function about to read by name can call this at no cost.
void tekSipSorgulariniKaydet()
{
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryTeklifListe, Sql::QryTeklifListe);
        core::registerNamedQuery(Sorgu::QrySiparisListe, Sql::QrySiparisListe);
        core::registerNamedQuery(Sorgu::QryUretimListe, Sql::QryUretimListe);
        core::registerNamedQuery(Sorgu::QryTeklifHar, Sql::QryTeklifHar);
        core::registerNamedQuery(Sorgu::QrySiparisHar, Sql::QrySiparisHar);
        core::registerNamedQuery(Sorgu::QryUretimHar, Sql::QryUretimHar);
        core::registerNamedQuery(Sorgu::QryTekSipListe, Sql::QryTekSipListe);
        core::registerNamedQuery(Sorgu::QryTekSipListeHar, Sql::QryTekSipListeHar);
        core::registerNamedQuery(Sorgu::QryTekSipKdvOran, Sql::QryTekSipKdvOran);
        return true;
    }();
    (void)kayitli;
}

// Tab 0 and any number without a tab of its own show the quotations; tekSipHarSorgusu has to use
// the same numbering, or a list would be paired with the lines of another kind.
QString tekSipListeSorgusu(int sekme)
{
    switch (sekme) {
    case 1:
        return Sorgu::QrySiparisListe;
    case 2:
        return Sorgu::QryUretimListe;
    default:
        return Sorgu::QryTeklifListe;
    }
}

QString tekSipHarSorgusu(int sekme)
{
    switch (sekme) {
    case 1:
        return Sorgu::QrySiparisHar;
    case 2:
        return Sorgu::QryUretimHar;
    default:
        return Sorgu::QryTeklifHar;
    }
}

namespace {

// Reads only the four entered fields. The calculated fields of the table call this function, so
// reading one of them here would never end.
TekSipSatirTutari satirOku(const ui::MemTable::Row &r)
{
    auto d = [&r](const char *alan) { return yazilanSayi(r.value(QString::fromLatin1(alan))); };
    return tekSipSatirTutari(d("MIKTAR"), d("FIYAT"), d("ISKONTO"), d("KDV"));
}

// A number of a line: NULL when empty, else to four decimals.
db::Value dortHane(const ui::MemTable &t, int satir, const char *alan)
{
    const QVariant v = t.value(satir, QString::fromLatin1(alan));
    if (stock::bosHucre(v))
        return {};
    return para(decimal::roundHalfAwayFromZero(yazilanSayi(v), 4));
}

// The stock card a line names: its ID, or 0 when STOKCINSI holds no ID.
qint64 satirKarti(const QString &stokCinsi)
{
    // The whole trimmed text has to be a positive number: "152" gives 152, while an empty text,
    // "Vida" or "-5" gives 0.
    bool ok = false;
    const qint64 id = stokCinsi.trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

// Writing needs the type and direction codes of the kind, so an unknown kind is treated as a
// programming error and thrown, not reported to the user.
const TekSipTuru &turu(const TekSip &f)
{
    const TekSipTuru *t = tekSipTuru(f.talepTuru);
    if (!t)
        throw std::logic_error("a slip of an unknown kind");
    return *t;
}

} // namespace

// Slips use the line formulas of the service invoice. With quantity 2, price 100, discount 10 and
// VAT 18, the gross is 200, the discount 20, the VAT 180 x 18 / 100 = 32.4 and the net 212.4.
TekSipSatirTutari tekSipSatirTutari(Decimal miktar, Decimal fiyat, Decimal iskonto, Decimal kdv)
{
    return hizSatirTutari(miktar, fiyat, iskonto, kdv);
}

TekSipSatirTutari tekSipSatirTutari(const ui::MemTable &satirlar, int satir)
{
    return satirOku(ui::MemTable::Row(satirlar, satir));
}

std::vector<ui::MemTable::Field> tekSipSatirAlanlari()
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    // Makes the read function of one calculated field: the member pointer selects which of the
    // four amounts it returns. The value becomes a double for the grid only; tekSipToplami adds
    // the decimals from satirOku and never reads these cells.
    auto hesap = [](Decimal TekSipSatirTutari::*uye) {
        return [uye](const ui::MemTable::Row &r) -> QVariant { return (satirOku(r).*uye).toDouble(); };
    };
    // tekSipDonustur builds its rows by position in this list and tekSipSatirlariEkle reads them
    // back by position. Both take the list from here, so a field may move, but a row must not be
    // kept across a change of the list.
    return {
        Fld{QStringLiteral("ID"), F::Int64},
        Fld{QStringLiteral("SPTKID"), F::Int64},
        Fld{QStringLiteral("BARKOD"), F::Text, 100},
        Fld{QStringLiteral("FIRMAKOD"), F::Text, 30},
        Fld{QStringLiteral("STOKCINSI"), F::Text, 100},
        Fld{QStringLiteral("DIGERADI"), F::Text, 30},
        Fld{QStringLiteral("BIRIM"), F::Text, SatirBirimUzunlugu},
        Fld{QStringLiteral("MIKTAR"), F::Float, 0, std::nullopt, 9999999.0},
        Fld{QStringLiteral("FIYAT"), F::Float, 0, std::nullopt, 999999999.0},
        Fld{QStringLiteral("ISKONTO"), F::Float},
        Fld{QStringLiteral("KDV"), F::Float},
        Fld{QStringLiteral("DOVIZ"), F::Text, 20},
        Fld{QStringLiteral("DOVIZFIYAT"), F::Float},
        Fld{QStringLiteral("UFKOD"), F::Text, 20},
        Fld{QStringLiteral("URETICIFIRMA"), F::Text, 50},
        Fld{QStringLiteral("GCKOD"), F::Text, 5},
        Fld{QStringLiteral("ACIKLAMA"), F::Text, SatirAciklamaUzunlugu},
        Fld{QStringLiteral("BRUTTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&TekSipSatirTutari::brut)},
        Fld{QStringLiteral("ISKTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&TekSipSatirTutari::iskonto)},
        Fld{QStringLiteral("KDVTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&TekSipSatirTutari::kdv)},
        Fld{QStringLiteral("NETTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&TekSipSatirTutari::net)},
    };
}

// Adds the unrounded line amounts and rounds once at the end, so the rounding differences of
// single lines do not pile up. A table without lines gives zeros.
TekSipToplami tekSipToplami(const ui::MemTable &satirlar)
{
    TekSipToplami t;
    Decimal s0, s1, s2, s3;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const TekSipSatirTutari s = tekSipSatirTutari(satirlar, r);
        s0 = Decimal::sumNearest(s0, s.brut);
        s1 = Decimal::sumNearest(s1, s.iskonto);
        s2 = Decimal::sumNearest(s2, s.kdv);
        s3 = Decimal::sumNearest(s3, s.net);
    }
    // This local r3 hides the r3 of the service invoice and rounds ties to the even digit: 1.0005
    // becomes 1.000 here, where the other gives 1.001.
    auto r3 = [](Decimal d) { return d.rounded(3, decimal::Rounding::HalfEven); };
    t.brut = r3(s0);
    t.iskonto = r3(s1);
    t.kdv = r3(s2);
    t.net = r3(s3);
    return t;
}

// Compares the trimmed length with the limit that also sizes the BIRIM field of the line table. A
// unit that is too long is reported together with its stock name and is not shortened.
std::optional<QString> tekSipBirimKontrol(const QString &stokAdi, const QString &birim)
{
    if (birim.trimmed().size() <= SatirBirimUzunlugu)
        return std::nullopt;
    return QStringLiteral("\"%1\" stoğunun birimi (\"%2\") fişe yazılamaz: birim adı en fazla %3 karakter olabilir. "
                          "Stok kartında daha kısa bir birim seçin.")
        .arg(stokAdi.trimmed(), birim.trimmed())
        .arg(SatirBirimUzunlugu);
}

// Fills only what is missing, so the date and time of a loaded slip stay as they are.
void tekSipVarsayilanlari(TekSip &f)
{
    if (!f.tarih.isValid())
        f.tarih = QDate::currentDate();
    // Midnight counts as no time given. The way through "HH:mm" text drops the seconds, so
    // 14:35:48 becomes 14:35.
    if (!f.saat.isValid() || f.saat == QTime(0, 0))
        f.saat = QTime::fromString(QTime::currentTime().toString(QStringLiteral("HH:mm")), QStringLiteral("HH:mm"));
    // The fifteen days run from today, not from the slip's own date.
    if (!f.teslimTarihi.isValid())
        f.teslimTarihi = QDate::currentDate().addDays(15);
}

// Returns the first refusal only, the firm name before the period. Both period limits are
// inclusive, and a limit that is not set does not restrict: in a period ending on 31 December that
// day still passes and 1 January is refused. A slip without a date passes as well, so the defaults
// are to be filled in beforehand.
std::optional<TekSipRed> tekSipKontrol(const TekSip &f)
{
    if (f.firmaAdi.trimmed().isEmpty())
        return TekSipRed{FirmaAdiYokMesaji, QStringLiteral("Eksik Bilgi"), TekSipRed::Odak::FirmaAdi};
    const core::Session &s = core::session();
    if (f.tarih.isValid() && ((s.DonemBaslama.isValid() && f.tarih < s.DonemBaslama) ||
                              (s.DonemBitis.isValid() && f.tarih > s.DonemBitis)))
        return TekSipRed{QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                         QStringLiteral("Hatalı Dönem"), TekSipRed::Odak::Tarih};
    return std::nullopt;
}

// The account comes from firmaId, which tekSipYukle and tekSipDonustur do not set, so the caller
// provides it. The stock cards come from the STOKCINSI cells; a line that holds no ID passes 0.
QList<core::CardRef> tekSipKartlari(const TekSip &f, const ui::MemTable &satirlar)
{
    QList<core::CardRef> k;
    auto ekle = stock::kartEkleyici(k);
    ekle(QStringLiteral("TBLCARIKAYIT"), f.firmaId);
    for (int r = 0; r < satirlar.rowCount(); ++r)
        ekle(QStringLiteral("TBLSTOKKAYIT"), satirKarti(hucreMetni(satirlar, r, "STOKCINSI")));
    return k;
}

namespace {

// tekSipYaz makes both the INSERT and the UPDATE from this list, with each parameter named after
// its column. A column added here needs a value of the same name in baslikDegerleri, and the other
// way round. As SAVEUSER and SAVEDATE are in the list, an update writes them too.
const QString BaslikKolonlari = QStringLiteral(
    "KOD,TARIH,SAAT,TALEPTURU,MUSTERIADI,FIRMAYETKILI,SEVKADRES,TELEFON,FAKS,TEKLIFTARIHI,TESLIMTARIHI,EVRAKNO,"
    "ODEMESEKLI,TALEPTIPI,ACIKLAMALAR,TUTAR,DOVIZ,SAVEUSER,SAVEDATE");

// The type codes are taken from the kind's row, not from the slip, so a slip that came in as "T"
// is stored as "TF" with type "T". The slip date goes into both TARIH and TEKLIFTARIHI, and the
// total is the rounded net.
core::Params baslikDegerleri(const TekSip &f, const TekSipTuru &tur, const TekSipToplami &t)
{
    return {
        {QStringLiteral("KOD"), f.kod.trimmed()},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(f.saat)},
        {QStringLiteral("TALEPTURU"), tur.talepTuru},
        {QStringLiteral("MUSTERIADI"), f.firmaAdi.trimmed()},
        {QStringLiteral("FIRMAYETKILI"), f.yetkili.trimmed()},
        {QStringLiteral("SEVKADRES"), f.adres.trimmed()},
        {QStringLiteral("TELEFON"), f.telefon.trimmed()},
        {QStringLiteral("FAKS"), f.faks.trimmed()},
        {QStringLiteral("TEKLIFTARIHI"), core::dateParam(f.tarih)},
        {QStringLiteral("TESLIMTARIHI"), core::dateParam(f.teslimTarihi)},
        {QStringLiteral("EVRAKNO"), f.evrakNo.trimmed()},
        {QStringLiteral("ODEMESEKLI"), f.odemeSekli.trimmed()},
        {QStringLiteral("TALEPTIPI"), tur.talepTipi},
        {QStringLiteral("ACIKLAMALAR"), f.aciklama.trimmed()},
        {QStringLiteral("TUTAR"), para(t.net)},
        {QStringLiteral("DOVIZ"), tekSipDoviz(f.doviz)},
        {QStringLiteral("SAVEUSER"), core::session().KullaniciAdi},
        {QStringLiteral("SAVEDATE"), core::auditTime()},
    };
}

// The amounts BRUTTUTAR, ISKTUTAR, KDVTUTAR and NETTUTAR are read by HarKolonlari but are not
// among the columns written here.
const QString SatirEkle = QStringLiteral(
    "INSERT INTO TBLSPRSTEKLIFHAR (SPTKID,BARKOD,FIRMAKOD,STOKCINSI,BIRIM,MIKTAR,FIYAT,ISKONTO,KDV,DOVIZ,GCKOD,"
    "ACIKLAMA) VALUES (:SPTKID,:BARKOD,:FIRMAKOD,:STOKCINSI,:BIRIM,:MIKTAR,:FIYAT,:ISKONTO,:KDV,:DOVIZ,:GCKOD,"
    ":ACIKLAMA)");

} // namespace

// Writes in a fixed order: source check, code, header, then lines, because the lines need the
// header's ID. On return f holds the ID and code of a new slip and the full type code. A slip kind
// that is unknown throws before anything is written.
void tekSipYaz(core::SaveWriter &w, TekSip &f, const ui::MemTable &satirlar)
{
    const TekSipTuru &tur = turu(f);
    const QString baslik = QStringLiteral("TBLSPRSTEKLIF");
    const QString har = QStringLiteral("TBLSPRSTEKLIFHAR");
    const bool yeni = f.id == 0;

    // Only the first save of a converted slip looks at its source; once stored, the slip no longer
    // depends on it.
    if (yeni && f.kaynakId != 0) {
        // The slip converted from: still there, and held so that its delete waits for this save.
        db::Query q(w.dm().FDTransSORGU, QStringLiteral("select ID from TBLSPRSTEKLIF where (ID=:ID) with lock"));
        q.setParam(QStringLiteral("ID"), f.kaynakId);
        q.open();
        const bool var = q.next();
        q.close();
        if (!var)
            throw core::SaveConflict(KaynakSilinmisMesaji);
    }

    if (yeni) {
        // A new slip gets its code here, replacing whatever f.kod held; an existing slip keeps the
        // code it was loaded with. A missing series is a set-up error, hence the logic_error.
        const core::KodSerisi *seri = core::TfrmDmDac::seriBul(baslik, QStringLiteral("KOD"));
        if (!seri)
            throw std::logic_error("no slip code series");
        f.kod = w.nextCode(*seri);
    }
    const TekSipToplami t = tekSipToplami(satirlar);
    core::Params p = baslikDegerleri(f, tur, t);
    const QStringList kolonlar = BaslikKolonlari.split(QLatin1Char(','));
    if (yeni) {
        // Turns the column list into its parameters: "KOD,TARIH" becomes ":KOD,:TARIH".
        QStringList degerler;
        for (const QString &k : kolonlar)
            degerler << QLatin1Char(':') + k;
        f.id = w.insertLarge(baslik,
                             QStringLiteral("INSERT INTO TBLSPRSTEKLIF (%1) VALUES (%2) RETURNING ID")
                                 .arg(BaslikKolonlari, degerler.join(QLatin1Char(','))),
                             p);
    } else {
        // The same list as assignments: "KOD,TARIH" becomes "KOD=:KOD,TARIH=:TARIH". FID is added
        // for this statement only, as the INSERT has no such parameter.
        QStringList atamalar;
        for (const QString &k : kolonlar)
            atamalar << k + QStringLiteral("=:") + k;
        p.emplace_back(QStringLiteral("FID"), f.id);
        w.updateRecord(baslik,
                       QStringLiteral("UPDATE TBLSPRSTEKLIF SET %1 WHERE (ID=:FID)").arg(atamalar.join(QLatin1Char(','))),
                       p);
        // The table as it stands is the slip's lines, none included.
        w.remove(har, QStringLiteral("delete from TBLSPRSTEKLIFHAR where (SPTKID=:STID)"), {{QStringLiteral("STID"), f.id}});
    }
    const QString doviz = tekSipDoviz(f.doviz);
    // Lines are inserted anew on each save, so their IDs do not last from one save to the next.
    // They go in by table row because the queries read them back in ID order.
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const QString stok = hucreMetni(satirlar, r, "STOKCINSI");
        // A row without stock text is not stored. Text that is not an ID is stored, although
        // satirKarti finds no card for it.
        if (stok.isEmpty())
            continue;
        // Currency and direction come from the slip, not from the row's own DOVIZ and GCKOD cells,
        // so all lines of a slip agree with its header. Empty numbers are written as NULL.
        w.update(har, SatirEkle,
                 {{QStringLiteral("SPTKID"), f.id},
                  {QStringLiteral("BARKOD"), hucreMetni(satirlar, r, "BARKOD")},
                  {QStringLiteral("FIRMAKOD"), hucreMetni(satirlar, r, "FIRMAKOD")},
                  {QStringLiteral("STOKCINSI"), stok},
                  {QStringLiteral("BIRIM"), hucreMetni(satirlar, r, "BIRIM")},
                  {QStringLiteral("MIKTAR"), dortHane(satirlar, r, "MIKTAR")},
                  {QStringLiteral("FIYAT"), dortHane(satirlar, r, "FIYAT")},
                  {QStringLiteral("ISKONTO"), dortHane(satirlar, r, "ISKONTO")},
                  {QStringLiteral("KDV"), dortHane(satirlar, r, "KDV")},
                  {QStringLiteral("DOVIZ"), doviz},
                  {QStringLiteral("GCKOD"), tur.gcKod},
                  {QStringLiteral("ACIKLAMA"), hucreMetni(satirlar, r, "ACIKLAMA")}});
    }
    f.talepTuru = tur.talepTuru;
    f.gcKod = tur.gcKod;
}

// An ID of 0 means the slip was never stored, so there is nothing to delete. The lines go before
// the header they point to through SPTKID.
void tekSipSil(core::SaveWriter &w, qint64 id)
{
    if (id == 0)
        return;
    const core::Params p = {{QStringLiteral("STID"), id}};
    w.remove(QStringLiteral("TBLSPRSTEKLIFHAR"), QStringLiteral("delete from TBLSPRSTEKLIFHAR where (SPTKID=:STID)"), p);
    w.remove(QStringLiteral("TBLSPRSTEKLIF"), QStringLiteral("delete from TBLSPRSTEKLIF where (ID=:STID)"), p);
}

// Gives nullopt for ID 0 and for a slip deleted in the meantime. It runs the SQL text itself, so
// the queries need not be registered, and it reads the header only; the lines come from
// tekSipSatirlariniYukle.
std::optional<TekSipKaydi> tekSipYukle(core::TfrmDmDac &dm, qint64 id)
{
    if (id == 0)
        return std::nullopt;
    db::Query q(dm.FDTransSORGU, Sql::QryTekSipListe);
    q.setParam(QStringLiteral("FID"), id);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    // Reads from the open query's current row, so every value has to be fetched before q.close()
    // below.
    auto v = [&q](const char *alan) { return q.value(QString::fromLatin1(alan)); };
    auto t = [&v](const char *alan) { return v(alan).isNull() ? QString() : v(alan).toString().trimmed(); };
    TekSipKaydi k;
    TekSip &f = k.fis;
    f.id = id;
    f.kod = t("KOD");
    f.talepTuru = t("TALEPTURU");
    // The direction is not read from the header; it follows from the kind. With an unknown kind it
    // keeps its default, and a later tekSipYaz would throw.
    if (const TekSipTuru *tur = tekSipTuru(f.talepTuru))
        f.gcKod = tur->gcKod;
    // A header without TARIH takes its date from TEKLIFTARIHI; tekSipYaz then stores that date in
    // both columns.
    f.tarih = v("TARIH").isNull() ? v("TEKLIFTARIHI").toDate() : v("TARIH").toDate();
    f.saat = v("SAAT").toTime();
    f.teslimTarihi = v("TESLIMTARIHI").toDate();
    f.firmaAdi = t("MUSTERIADI");
    f.yetkili = t("FIRMAYETKILI");
    f.adres = t("SEVKADRES");
    f.telefon = t("TELEFON");
    f.faks = t("FAKS");
    f.evrakNo = t("EVRAKNO");
    f.odemeSekli = t("ODEMESEKLI");
    f.aciklama = t("ACIKLAMALAR");
    f.doviz = tekSipDovizKonumu(t("DOVIZ"));
    k.tutar = core::paraOku(v("TUTAR"));
    // Must be taken from the same read as the other values, so that the stamp describes exactly
    // the state the user sees.
    k.damga = core::RecordStamp::of(v("SAVEDATE").toVariant(), v("EDITDATE").toVariant());
    q.close();
    return k;
}

void tekSipSatirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har)
{
    stock::satirlariDoldur(satirlar, har);
}

void tekSipSatirlariniYukle(core::TfrmDmDac &dm, qint64 id, ui::MemTable &satirlar)
{
    tekSipSorgulariniKaydet();
    tekSipSatirlariDoldur(satirlar, dm.okuHepsi(Sorgu::QryTekSipListeHar, {{QStringLiteral("SPID"), id}}));
}

// A quotation becomes an order and an order becomes a production slip; any other kind gives
// nullopt. Nothing is written: the result carries no ID of its own, only kaynakId, by which
// tekSipYaz checks that the source still exists.
std::optional<TekSipDonusumu> tekSipDonustur(const TekSip &kaynak, const ui::MemTable &kaynakSatirlar)
{
    const QString k = kaynak.talepTuru.trimmed();
    const bool siparise = k == TurTeklif;
    if (!siparise && k != TurSiparis)
        return std::nullopt;
    const TekSipTuru &hedef = *tekSipTuru(siparise ? TurSiparis : TurUretim);
    TekSipDonusumu d;
    TekSip &f = d.fis;
    f.talepTuru = hedef.talepTuru;
    f.gcKod = hedef.gcKod;
    f.tarih = QDate::currentDate();
    f.saat = QTime::fromString(QTime::currentTime().toString(QStringLiteral("HH:mm")), QStringLiteral("HH:mm"));
    // The prices are the source's, so its currency goes with them.
    f.doviz = kaynak.doviz;
    f.kaynakId = kaynak.id;
    // An order made from a quotation starts without firm data, and tekSipKontrol refuses it until
    // a firm name is entered. A production slip takes the firm, contact and payment fields of its
    // order.
    if (siparise) {
        f.aciklama = QStringLiteral("Tekliften Aktarıldı");
    } else {
        f.aciklama = QStringLiteral("Siparişten Aktarıldı");
        f.firmaAdi = kaynak.firmaAdi;
        f.yetkili = kaynak.yetkili;
        f.adres = kaynak.adres;
        f.evrakNo = kaynak.evrakNo;
        f.odemeSekli = kaynak.odemeSekli;
        f.telefon = kaynak.telefon;
        f.faks = kaynak.faks;
    }
    const std::vector<ui::MemTable::Field> alanlar = tekSipSatirAlanlari();
    // The -1 for an unknown name is used unchecked as an index below, so each name in kopyalar and
    // tutarlar has to exist in tekSipSatirAlanlari.
    auto sira = [&alanlar](const QString &ad) {
        for (size_t i = 0; i < alanlar.size(); ++i)
            if (alanlar[i].name == ad)
                return int(i);
        return -1;
    };
    static const char *const kopyalar[] = {"STOKCINSI", "ACIKLAMA", "BARKOD", "FIRMAKOD", "BIRIM", "GCKOD", "DOVIZ"};
    static const char *const tutarlar[] = {"MIKTAR", "FIYAT", "ISKONTO", "KDV"};
    for (int r = 0; r < kaynakSatirlar.rowCount(); ++r) {
        std::vector<QVariant> row(alanlar.size());
        // The new line belongs to no slip yet; tekSipYaz sets SPTKID when it inserts. The ID of
        // the source line is not copied.
        row[size_t(sira(QStringLiteral("SPTKID")))] = qint64(0);
        for (const char *a : kopyalar) {
            const QString ad = QString::fromLatin1(a);
            const int c = kaynakSatirlar.fieldIndex(ad);
            if (c >= 0)
                row[size_t(sira(ad))] = kaynakSatirlar.value(r, c);
        }
        for (const char *a : tutarlar) {
            const QString ad = QString::fromLatin1(a);
            const int c = kaynakSatirlar.fieldIndex(ad);
            const QVariant v = c >= 0 ? kaynakSatirlar.value(r, c) : QVariant();
            // An empty number stays empty instead of becoming 0. Others are rounded to the four
            // decimals a save stores, so 12.34567 becomes 12.3457 and the new slip shows the
            // figure it will keep.
            if (v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty())
                row[size_t(sira(ad))] = decimal::roundHalfAwayFromZero(yazilanSayi(v), 4).toDouble();
        }
        d.satirlar.push_back(std::move(row));
    }
    return d;
}

// Adds the rows after those already in the table. Positions are translated to names through the
// field list, so the target table may order its fields differently or lack some.
void tekSipSatirlariEkle(ui::MemTable &satirlar, const std::vector<std::vector<QVariant>> &rows)
{
    const std::vector<ui::MemTable::Field> alanlar = tekSipSatirAlanlari();
    for (const std::vector<QVariant> &row : rows) {
        const int s = satirlar.appendRow();
        for (size_t i = 0; i < row.size() && i < alanlar.size(); ++i) {
            // Calculated fields work out their own values, and an unset cell is left alone instead
            // of being overwritten with null.
            if (alanlar[i].calc || !row[i].isValid() || row[i].isNull())
                continue;
            const int c = satirlar.fieldIndex(alanlar[i].name);
            if (c >= 0)
                satirlar.setValue(s, c, row[i]);
        }
    }
}

// Collects the invoice's boxes and lines without writing anything. The keys of alanlar are the
// names of the form's boxes, apart from "caption", and the keys of satirlar are the invoice's line
// fields. Gives nullopt when the slip no longer exists.
std::optional<TekSipFaturasi> tekSipFaturasi(core::TfrmDmDac &dm, qint64 fisId)
{
    const std::optional<TekSipKaydi> kayit = tekSipYukle(dm, fisId);
    if (!kayit)
        return std::nullopt;
    tekSipSorgulariniKaydet();
    const TekSip &fis = kayit->fis;
    TekSipFaturasi fat;

    // The active account whose title is the slip's firm, the first by title.
    qint64 cariId = 0;
    QString unvan;
    {
        // The slip stores only the firm's name, so the account is found by equal title; among
        // several with the same title the lowest ID wins. Without a match the account is 0 and the
        // invoice's firm name stays empty.
        db::Query q(dm.FDTransSORGU, QStringLiteral("select ID, UNVANSIRKET from TBLCARIKAYIT where "
                                                    "(KAYITDURUMU='Aktif') and (UNVANSIRKET=:UNVAN) order by "
                                                    "UNVANSIRKET, ID"));
        q.setParam(QStringLiteral("UNVAN"), fis.firmaAdi.trimmed());
        q.open();
        if (q.next()) {
            cariId = q.value(0).toInt64();
            unvan = q.value(1).toString().trimmed();
        }
        q.close();
    }
    fat.alanlar.insert(QStringLiteral("caption"), QStringLiteral("SATIŞ FİŞİ - ") + unvan + QStringLiteral(" - "));
    fat.alanlar.insert(QStringLiteral("EditCariID"), cariId == 0 ? QStringLiteral("0") : QString::number(cariId));
    fat.alanlar.insert(QStringLiteral("txtFirmaAdi"), unvan);
    // Passes the position in the currency box, not the text; tekSipFaturaAc uses it as the index.
    fat.alanlar.insert(QStringLiteral("txtParaAdi"), fis.doviz);

    const db::RowSet har = dm.okuHepsi(Sorgu::QryTekSipListeHar, {{QStringLiteral("SPID"), fisId}});
    const core::Session &s = core::session();
    QStringList eksik;
    // One query serves all lines: each turn sets SID, opens and closes it, and the close has to
    // come before the next line's open.
    db::Query kart(dm.FDTransSORGU, QStringLiteral("select ID, STOKKODU, BARKOD, FIRMAKOD, STOKCINSI, GRUP from "
                                                   "TBLSTOKKAYIT where (ID=:SID)"));
    auto h = [&har](int r, const char *alan) {
        const db::Value v = har.value(r, QString::fromLatin1(alan));
        return v.isNull() ? QVariant() : v.toVariant();
    };
    auto ht = [&h](int r, const char *alan) { return h(r, alan).toString().trimmed(); };
    for (int r = 0; r < har.rowCount(); ++r) {
        const qint64 stokId = satirKarti(ht(r, "STOKCINSI"));
        bool var = false;
        QVariantMap satir;
        // A line goes over only if STOKCINSI holds an ID and that card still exists; in both other
        // cases var stays false and the line is listed in eksik.
        if (stokId != 0) {
            kart.setParam(QStringLiteral("SID"), stokId);
            kart.open();
            if (kart.next()) {
                var = true;
                auto kt = [&kart](const char *alan) {
                    const db::Value v = kart.value(QString::fromLatin1(alan));
                    return v.isNull() ? QString() : v.toString().trimmed();
                };
                // Codes, name and group come from the card as it is today; the unit, quantity,
                // price, discount and VAT further down come from the slip's line.
                satir.insert(QStringLiteral("STOKID"), stokId);
                satir.insert(QStringLiteral("BARKOD"), kt("BARKOD"));
                satir.insert(QStringLiteral("STOKKOD"), kt("STOKKODU"));
                satir.insert(QStringLiteral("FIRMAKOD"), kt("FIRMAKOD"));
                satir.insert(QStringLiteral("STOKCINSI"), kt("STOKCINSI"));
                satir.insert(QStringLiteral("GRUP"), kt("GRUP"));
            }
            kart.close();
        }
        if (!var) {
            // A card gone would make a line of no item; the user is told which lines stayed behind.
            QStringList ad;
            // Builds a description by which the user can recognise the line: a second line with
            // barcode 123 and note "Mavi" reads "2. satır (Barkod 123, Mavi)". With none of the
            // three texts only the line number is left.
            if (!ht(r, "BARKOD").isEmpty())
                ad << QStringLiteral("Barkod ") + ht(r, "BARKOD");
            if (!ht(r, "FIRMAKOD").isEmpty())
                ad << QStringLiteral("Ürün Kod ") + ht(r, "FIRMAKOD");
            if (!ht(r, "ACIKLAMA").isEmpty())
                ad << ht(r, "ACIKLAMA");
            eksik << QStringLiteral("%1. satır%2").arg(r + 1).arg(ad.isEmpty() ? QString()
                                                                               : QStringLiteral(" (") +
                                                                                     ad.join(QStringLiteral(", ")) +
                                                                                     QLatin1Char(')'));
            continue;
        }
        satir.insert(QStringLiteral("DNMID"), s.DonemID);
        satir.insert(QStringLiteral("FATID"), qint64(0));
        // The slip's note for the line becomes the invoice line's DIGERADI, and its single
        // discount goes into ISK1 below.
        satir.insert(QStringLiteral("DIGERADI"), ht(r, "ACIKLAMA"));
        satir.insert(QStringLiteral("BIRIM"), ht(r, "BIRIM"));
        satir.insert(QStringLiteral("MIKTAR"), h(r, "MIKTAR"));
        // A sales invoice's lines go out, whatever the slip's direction was.
        satir.insert(QStringLiteral("GCKOD"), QStringLiteral("C"));
        satir.insert(QStringLiteral("FIYAT"), h(r, "FIYAT"));
        satir.insert(QStringLiteral("DEPOADI"), s.VarsayilanDepoAdi);
        satir.insert(QStringLiteral("ISK1"), h(r, "ISKONTO"));
        satir.insert(QStringLiteral("KDV"), h(r, "KDV"));
        fat.satirlar.push_back(std::move(satir));
    }
    if (!eksik.isEmpty())
        fat.eksikMesaji = QStringLiteral("Stok kartı silinmiş satırlar faturaya aktarılmadı:\n") +
                          eksik.join(QLatin1Char('\n'));
    return fat;
}

// Opens a new sales invoice for the account, then lays the collected boxes and lines over what the
// form filled in by itself. Gives nullptr when the invoice kind is unknown, no opener is
// registered or the form does not open; otherwise the opened form, still to be saved by the user.
QWidget *tekSipFaturaAc(QWidget *sahip, const TekSipFaturasi &fatura)
{
    const accounts::FaturaTuru *tur = accounts::faturaTuru(QStringLiteral("SF"));
    if (!tur || !accounts::faturaAcicisiVar())
        return nullptr;
    const qint64 cariId = fatura.alanlar.value(QStringLiteral("EditCariID")).toLongLong();
    QWidget *w = accounts::yeniFaturaAc(sahip, *tur, cariId);
    if (!w)
        return nullptr;
    // Only the firm comes from the account; the invoice's other boxes keep their defaults.
    for (const char *alan : {"txtFirmaAdresi", "txtIl", "txtIlce", "txtVergiDairesi", "txtVergiNo"})
        core::alanYaz(w, QString::fromLatin1(alan), QString());
    // Runs after the form has loaded the account, so these values replace what the form put into
    // the same boxes. The caption and the currency index need their own handling; the rest are
    // written by box name.
    for (auto it = fatura.alanlar.constBegin(); it != fatura.alanlar.constEnd(); ++it) {
        if (it.key() == QLatin1String("caption"))
            w->setWindowTitle(it.value().toString());
        else if (it.key() == QLatin1String("txtParaAdi")) {
            if (auto *c = w->findChild<QComboBox *>(it.key()))
                c->setCurrentIndex(it.value().toInt());
        } else
            core::alanYaz(w, it.key(), it.value());
    }
    if (auto *f = qobject_cast<sales::TfrmFatura *>(w)) {
        ui::MemTable &t = *f->dxMemFaturaHar();
        // Removes any rows the new form started with, so that only the slip's lines remain.
        t.clear();
        for (const QVariantMap &satir : fatura.satirlar) {
            const int r = t.appendRow();
            auto yaz = [&t, r](const QString &alan, QVariant v) {
                const int c = t.fieldIndex(alan);
                // Skips fields the invoice table does not have and values the slip left empty;
                // what the card filled in then stays.
                if (c < 0 || !v.isValid() || v.isNull())
                    return;
                // Texts wider than the invoice's line fields (a slip's note, a card's product code) are cut there.
                if (t.field(c).type == ui::FieldType::Text && t.field(c).size > 0)
                    v = v.toString().left(t.field(c).size);
                t.setValue(r, c, v);
            };
            // The card first: the invoice fills a line from its card when it is chosen, and the slip's own
            // quantity, price, discount and VAT then go over that.
            yaz(QStringLiteral("STOKID"), satir.value(QStringLiteral("STOKID")));
            // A QVariantMap is walked in key order, where STOKID comes after FIYAT, KDV and
            // MIKTAR. Written in that order, the card would come last and could replace the slip's
            // figures, so it is left out here.
            for (auto it = satir.constBegin(); it != satir.constEnd(); ++it)
                if (it.key() != QLatin1String("STOKID"))
                    yaz(it.key(), it.value());
        }
    }
    return w;
}

} // namespace services
