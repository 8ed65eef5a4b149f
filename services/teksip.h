#pragma once

// Quotations, orders and production slips: one header table TBLSPRSTEKLIF and one line table TBLSPRSTEKLIFHAR.
// A slip names its customer as free text and posts nothing. Here are the three kinds and their texts, the data
// module's queries over stored slips, the line table dxMemSprsTeklifHar with its calculated amounts, the totals the
// form shows, the checks and writes of a save and a delete, loading a stored slip, and the conversions (quotation to
// order, order to production slip, any stored slip to an unsaved goods sales invoice), as plain functions the form
// and the tests call.

#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/decimal/decimal.h"
#include "platform/ui/grid/griddata.h"
#include "services/hizfatura.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include <optional>
#include <vector>

class QWidget;

namespace services {

// One kind of slip and every text that depends on it.
struct TekSipTuru
{
    QString talepTuru;    // TALEPTURU, EditTalepTuru: "TF", "SF", "UF"
    QString talepTipi;    // TALEPTIPI: "T", "S", "U"
    QString gcKod;        // the lines' GCKOD, EditTeksipHarGC: "C", "G", "U"
    QString baslik;       // window caption and printed title: "TEKLİF FİŞİ" ...
    QString tarihEtiketi; // cxLabel10: "Teklif Tarihi" ...
    QString yazdir;       // barYazdir: "Teklifi Yazdır" ...
    QString rapor;        // report component: "rpTekSipFisi", "rpUretimFisi"
    QString sekme;        // list tab: "Teklifler" ...
    QString listeBasligi; // list caption: "TEKLİF LİSTESİ" ...
    QString yeniDugmesi;  // list "new" button: "Yeni Teklif" ...
    int sekmeNo = 0;      // list tab index 0, 1, 2
};
// The three kinds in tab order.
const std::vector<TekSipTuru> &tekSipTurleri();
// By TALEPTURU ("TF") or TALEPTIPI ("T"), blanks ignored; nullptr for anything else.
const TekSipTuru *tekSipTuru(const QString &kod);
inline const QString TurTeklif = QStringLiteral("TF");
inline const QString TurSiparis = QStringLiteral("SF");
inline const QString TurUretim = QStringLiteral("UF");

// DOVIZ by the currency list's position (0 "TL", 1 "DOLAR", 2 "EURO") and back; an unknown text is 0.
QString tekSipDoviz(int konum);
int tekSipDovizKonumu(const QString &doviz);

namespace Sorgu {
inline const QString QryTeklifListe = QStringLiteral("QryTeklifListe");
inline const QString QrySiparisListe = QStringLiteral("QrySiparisListe");
inline const QString QryUretimListe = QStringLiteral("QryUretimListe");
inline const QString QryTeklifHar = QStringLiteral("QryTeklifHar");
inline const QString QrySiparisHar = QStringLiteral("QrySiparisHar");
inline const QString QryUretimHar = QStringLiteral("QryUretimHar");
inline const QString QryTekSipListe = QStringLiteral("QryTekSipListe");
inline const QString QryTekSipListeHar = QStringLiteral("QryTekSipListeHar");
inline const QString QryTekSipKdvOran = QStringLiteral("QryTekSipKdvOran");
} // namespace Sorgu

namespace Sql {
// Every header column of one kind, newest first (ID descending); SAVEDATE and EDITDATE are the stamp a form
// remembers when it opens a row.
extern const QString QryTeklifListe;
extern const QString QrySiparisListe;
extern const QString QryUretimListe;
// Every line of every slip of one kind with the stock card's name as STOKADI (empty for a card gone), in line
// order; the list links them to their header by SPTKID.
extern const QString QryTeklifHar;
extern const QString QrySiparisHar;
extern const QString QryUretimHar;
extern const QString QryTekSipListe;    // the header :FID
extern const QString QryTekSipListeHar; // the lines of the slip :SPID with STOKADI, in line order
extern const QString QryTekSipKdvOran;  // per VAT rate of the slip :STID: KDV and the sum of KDVTUTAR as SUM
} // namespace Sql
void tekSipSorgulariniKaydet();
// The header query of a list tab (0, 1, 2) and its lines query.
QString tekSipListeSorgusu(int sekme);
QString tekSipHarSorgusu(int sekme);

// Report datasets.
inline const QString DsTekSipFisi = QStringLiteral("dbTekSipFisi");
inline const QString DsTekSprsHar = QStringLiteral("dbTekSprsHar");
inline const QString DsTekSipKdvOran = QStringLiteral("dbTekSipKdvOran");

// Column widths the boxes and the line table keep to.
inline constexpr int FirmaAdiUzunlugu = 100; // MUSTERIADI
inline constexpr int YetkiliUzunlugu = 100;  // FIRMAYETKILI
inline constexpr int AdresUzunlugu = 50;     // the address box (SEVKADRES holds 100)
inline constexpr int TelefonUzunlugu = 20;   // TELEFON, FAKS
inline constexpr int EvrakNoUzunlugu = 20;
inline constexpr int OdemeSekliUzunlugu = 50;
inline constexpr int NotUzunlugu = 200;      // ACIKLAMALAR
inline constexpr int SatirBirimUzunlugu = 10; // a line's BIRIM
inline constexpr int SatirAciklamaUzunlugu = 100;

// The line table dxMemSprsTeklifHar: ID, SPTKID, BARKOD, FIRMAKOD, STOKCINSI (the card's ID as text), DIGERADI,
// BIRIM, MIKTAR, FIYAT, ISKONTO, KDV, DOVIZ, DOVIZFIYAT, UFKOD, URETICIFIRMA, GCKOD, ACIKLAMA and the calculated
// BRUTTUTAR, ISKTUTAR, KDVTUTAR, NETTUTAR.
std::vector<ui::MemTable::Field> tekSipSatirAlanlari();

// A line's amounts, unrounded: BRUTTUTAR = MIKTAR x FIYAT; ISKTUTAR = BRUT x ISKONTO / 100;
// KDVTUTAR = (BRUT - ISK) x KDV / 100; NETTUTAR = BRUT - ISK + KDV. An empty value counts as 0.
// Worked as the service invoice's line.
using TekSipSatirTutari = HizSatirTutari;
TekSipSatirTutari tekSipSatirTutari(decimal::Decimal miktar, decimal::Decimal fiyat, decimal::Decimal iskonto,
                                    decimal::Decimal kdv);
TekSipSatirTutari tekSipSatirTutari(const ui::MemTable &satirlar, int satir);

// The four total boxes: each sum of the lines rounded to three decimals, ties to even; all 0 without lines.
struct TekSipToplami
{
    decimal::Decimal brut, iskonto, kdv, net;
};
TekSipToplami tekSipToplami(const ui::MemTable &satirlar);

// A stock unit that does not fit a line's BIRIM: the refusal naming the item, or nullopt.
std::optional<QString> tekSipBirimKontrol(const QString &stokAdi, const QString &birim);

// What a save takes from the form.
struct TekSip
{
    qint64 id = 0;            // EditTekSipFisiID; 0: new, gets the id on the first save
    QString talepTuru;        // EditTalepTuru
    QString gcKod;            // EditTeksipHarGC
    QString kod;              // txtFisKodu; a new slip gets the next code of the series
    QDate tarih;              // TARIH and TEKLIFTARIHI
    QTime saat;               // null or 00:00: no time
    QDate teslimTarihi;
    QString firmaAdi, yetkili, adres, telefon, faks, evrakNo, odemeSekli, aciklama;
    int doviz = 0;            // txtParaAdi position: 0 TL, 1 DOLAR, 2 EURO
    qint64 firmaId = 0;       // EditFirmaID: the account last picked; not stored
    qint64 kaynakId = 0;      // the slip this one was converted from; its save refuses when that slip is gone
};

// A refused save: the message, its title and the box to focus.
struct TekSipRed
{
    enum class Odak { Yok, FirmaAdi, Tarih };
    QString mesaj;
    QString baslik;
    Odak odak = Odak::Yok;
};
inline const QString FirmaAdiYokMesaji = QStringLiteral("FIRMA ADI Bilgisi Yazılmalıdır.");
inline const QString KaynakSilinmisMesaji =
    QStringLiteral("Aktarılan fiş başka bir kullanıcı tarafından silinmiş. Fiş kaydedilmedi.");
inline const QString TekSipSilSorusu =
    QStringLiteral("SİPARİŞ / TEKLİF FİŞİ HAREKETLERİYLE BİRLİKTE SİLİNECEKTİR. SİLİNSİN Mİ?");

// The save's defaults: an empty date is today, a time of 00:00 (or none) is now, an empty delivery date is today
// plus 15 days.
void tekSipVarsayilanlari(TekSip &f);
// The save's checks before anything is read or written: the firm, then the period; the first refusal or nullopt.
std::optional<TekSipRed> tekSipKontrol(const TekSip &f);

// The cards a save locks and names: the account picked and the stock card of every line.
QList<core::CardRef> tekSipKartlari(const TekSip &f, const ui::MemTable &satirlar);

// Inserts or updates the header and replaces the stored lines with the table's lines that name a stock card (an
// emptied table leaves none); a new slip gets its id and code into `f`. A converted slip whose source is gone
// throws core::SaveConflict(KaynakSilinmisMesaji).
void tekSipYaz(core::SaveWriter &w, TekSip &f, const ui::MemTable &satirlar);
// Deletes the lines and the header.
void tekSipSil(core::SaveWriter &w, qint64 id);

// A stored slip as the form opens it.
struct TekSipKaydi
{
    TekSip fis;
    core::RecordStamp damga;
    decimal::Decimal tutar; // TUTAR
};
// nullopt when the slip is gone.
std::optional<TekSipKaydi> tekSipYukle(core::TfrmDmDac &dm, qint64 id);
// Fills the line table with stored lines (QryTekSipListeHar rows), in line order.
void tekSipSatirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har);
// The stored lines of one slip read and filled.
void tekSipSatirlariniYukle(core::TfrmDmDac &dm, qint64 id, ui::MemTable &satirlar);

// Quotation to order and order to production slip: the new, unsaved slip of the next kind made from the source
// window. The source's currency stays; to an order no firm fields and the note "Tekliften Aktarıldı", to a
// production slip the firm, contact, address, document number, payment terms and phones and the note
// "Siparişten Aktarıldı". The lines are copied with SPTKID 0 and the source's GCKOD (the save writes the new
// kind's). nullopt for a source of another kind.
struct TekSipDonusumu
{
    TekSip fis;
    std::vector<std::vector<QVariant>> satirlar; // rows of dxMemSprsTeklifHar, in its field order
};
std::optional<TekSipDonusumu> tekSipDonustur(const TekSip &kaynak, const ui::MemTable &kaynakSatirlar);
// Appends the converted rows to a line table of tekSipSatirAlanlari().
void tekSipSatirlariEkle(ui::MemTable &satirlar, const std::vector<std::vector<QVariant>> &rows);

// Any stored slip to an unsaved goods sales invoice: the invoice opener's fields (the active account whose title
// is the slip's firm, or none; caption "SATIŞ FİŞİ - <title> - "; the slip's currency) and the rows of the
// invoice's line table dxMemFaturaHar by field name. Lines whose stock card is gone are left out and named in
// `eksikMesaji`.
struct TekSipFaturasi
{
    QVariantMap alanlar;
    std::vector<QVariantMap> satirlar;
    QString eksikMesaji; // empty when every line came over
};
inline const QString FaturaKayitsizMesaji = QStringLiteral("Teklifin Yada Siparişin Kayıtlı olması Gerekmektedir.");
// nullopt for a slip not stored (id 0 or gone).
std::optional<TekSipFaturasi> tekSipFaturasi(core::TfrmDmDac &dm, qint64 fisId);
// Opens the invoice through the goods invoice opener (owned by `sahip`, the main window when null) and fills its
// lines; the window or nullptr.
QWidget *tekSipFaturaAc(QWidget *sahip, const TekSipFaturasi &fatura);

} // namespace services
