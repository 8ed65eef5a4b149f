#pragma once

// Cheque and note slips: several instruments that change hands with one account in one act, as plain
// functions apart from the slip forms. A slip is its header (TBLCEKBORDRO / TBLSENETBORDRO), one instrument row
// per line (BORDROID = the header's ID as text) and one account posting for the slip total (MODULID = the
// header's ID). Each save and delete is one core::saveRecord / deleteRecord whose record is the header and
// whose cards are the account and the lines it changes or removes. A re-save changes the stored lines in place
// by their ID and only where they differ from what was loaded, so an instrument an operation has moved keeps
// its row, its ID, its marks and the postings that point at it.

#include "core/saveprotocol.h"
#include "database/ledgers/cek.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVector>

#include <optional>

#include <functional>

class QLineEdit;
class QObject;
class QWidget;

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace ui {
class DateEdit;
}

namespace cheques {

enum class BordroTuru { MusteriCek, SirketCek, MusteriSenet, SirketSenet };

// What one kind of slip is: its tables, columns, starting pair, posting and texts.
struct BordroFarki
{
    BordroTuru tur = BordroTuru::MusteriCek;
    QString kod;            // BORDROTIPI and the posting's ISLEMTIPI: "MCB", "SCB", "MSB", "SSB"
    ledgers::cek::Belge belge = ledgers::cek::Belge::Cek;
    bool senet = false;
    bool musteri = false;   // received from the account (credited) or own (debited)
    QString baslik;         // the form's caption
    QString formAdi;        // frmMusteriCekBordro ...
    QString baslikTablosu;  // TBLCEKBORDRO / TBLSENETBORDRO
    QString donemKolonu;    // DNMIDCEK / DNMIDSNT
    QString satirTablosu;   // TBLCEKKAYIT / TBLSENETKAYIT
    QString kodKolonu, noKolonu, yerKolonu, durumKolonu;
    QString tipi;           // "M" / "K"
    ledgers::cek::Cift ilk; // the starting pair: P/B received, C/B own
    QString kendiBorclu;    // own: "KENDİ ÇEKİMİZ" / "KENDİ SENEDİMİZ"
    // The party columns a line writes: ALCARI... (received) or VERCARI... (own).
    QString cariKolonu() const { return musteri ? QStringLiteral("ALCARIID") : QStringLiteral("VERCARIID"); }
    QString tarihKolonu() const { return musteri ? QStringLiteral("ALCARITARIH") : QStringLiteral("VERCARITARIH"); }
    QString saatKolonu() const { return musteri ? QStringLiteral("ALCARISAAT") : QStringLiteral("VERCARISAAT"); }
    // The posting.
    QString modulAdi;       // "MusCekBordro" ...
    QString islemAdi;       // "Müşteri Çek Bordro" ...
    QString hareketEki;     // after the slip code in the posting's ACIKLAMA: ", Müşteri Çek Bordrosu" ...
    // Texts.
    QString yeniAciklama;   // "ALINAN ÇEKLER" ...
    QString bosAciklamaEki; // " Carisinden ALINAN Sıralı Çekler" ...
    QString silmeRet;       // "BORDRO SİLİNEMEZ. ..."
    QString eksikBilgi;     // the line check's text
    QString sablon;         // "rpCekMusBrd.fr3" ...
    QString gridDosyasi;    // "MusteriCekBordro.ini" ...
    // The record lock of a delete before the lines' check (own slips) or after it (customer slips).
    bool kilitOnce = false;
    // A re-save of the own cheque slip draws a new posting code and writes EDITUSER/EDITDATE; the others keep
    // the code and write SAVEUSER/SAVEDATE again.
    bool yeniHareketKodu = false;
    // The own note slip stores the day of the save as VERCARITARIH; the others the line's date.
    bool tarihKayitGunu = false;
};

const BordroFarki &bordroFarki(BordroTuru tur);
// By BORDROTIPI ("MCB" ...); nullptr for any other text.
const BordroFarki *bordroFarki(const QString &kod);

// The longest slip description and note (the columns' widths).
constexpr int AciklamaUzunlugu = 100;
constexpr int NotUzunlugu = 300;

// One line: an instrument of the slip.
struct BordroSatiri
{
    qint64 id = 0;      // 0: a new line
    QString kod;        // CEKKOD / SENETKOD as stored; a new line gets the next of the series
    QString no;
    QString aciklama;
    QString asilCiro = ledgers::cek::AsilCiro::Asil;
    QString asilBorclu;
    QString bankaAdi, ibanNo; // cheques
    QString kefil1, kefil2;   // notes
    QDate tarih;        // ALCARITARIH (received) / VERCARITARIH (own cheque) as the line holds it
    QDate vade;         // VADETARIHI
    std::optional<decimal::Decimal> tutar; // none: not typed
    ledgers::cek::Cift cift; // as stored; a new line the slip's starting pair

    // Holds the slip's starting pair: removable, its amount editable.
    bool ilkHalinde(const BordroFarki &f) const { return cift == f.ilk; }
    // The columns a slip writes of it, compared with another state of the same line.
    bool ayniYazilir(const BordroSatiri &o) const;
};

// A slip as the form holds it.
struct Bordro
{
    qint64 id = 0;      // 0: not stored yet
    QString kod;        // BRDKOD; a new slip gets the next of the series
    qint64 cariId = 0;
    QString unvan;      // the account's title (the automatic description, the drawer of a line "Asıl")
    QDate tarih;
    QTime saat;         // null or 00:00: none
    QString aciklama;
    QString doviz = QStringLiteral("TL"); // "TL", "DOLAR", "EURO"
    QString ilgiliNot;  // ILGILINOT: kept with the header (the form shows it again when the slip is opened)
    QVector<BordroSatiri> satirlar;

    // A stored slip as it was loaded (or last saved): what a re-save compares with, and the header's stamp.
    struct Yuklenen
    {
        qint64 cariId = 0;
        QString doviz;
        QVector<BordroSatiri> satirlar;
    };
    std::optional<Yuklenen> yuklenen;
    core::RecordStamp damga;

    // The sum of the lines, rounded to cents (ties away from zero).
    decimal::Decimal toplam() const;
};

// The first line lacking a required cell and the cell ("CEKNO", "VADETARIHI", "BANKAADI", "TUTAR" in the order
// the focus takes them; notes: "VADETARIHI", "TUTAR"); nullopt when every line is complete.
struct EksikHucre
{
    int satir = -1;
    QString kolon;
};
std::optional<EksikHucre> eksikHucre(const BordroFarki &f, const Bordro &b);

// The lines of a re-save: new ones, stored ones whose written columns changed (every one when the account or
// currency changed), and stored ones removed. A new slip has new lines only.
struct BordroFarklari
{
    QVector<int> yeniler;     // indexes into Bordro::satirlar
    QVector<int> degisenler;  // indexes into Bordro::satirlar
    QVector<qint64> silinenler;
};
BordroFarklari bordroFarklari(const Bordro &b);

// The stored lines the save changes or removes, as cards of the request: the protocol locks them with the header,
// so an operation on one of them from another computer waits for the save or the save for it.
QList<core::CardRef> bordroKartlari(const BordroFarki &f, const Bordro &b);

// Under the lock: every line the save removes or changes is read again. A removed line that left the starting
// pair, a changed one whose pair is not the one loaded (moved on another computer meanwhile), a moved one whose
// amount, account or currency would change, and a line gone refuse the save: the sentence comes back.
std::optional<QString> bordroKontrol(core::TfrmDmDac &dm, const BordroFarki &f, const Bordro &b);
// Under the lock of a delete: every line of the stored slip read again; the first not in the starting pair
// refuses with the kind's text, which comes back.
std::optional<QString> bordroSilKontrol(core::TfrmDmDac &dm, const BordroFarki &f, qint64 id);

// Inside the save's transaction: a new slip takes the next code, its header is inserted and `b` gets its ID and
// code; a stored one's header is updated. New lines are inserted with the next instrument codes, changed ones
// updated by their ID (their pair kept), removed ones deleted; the posting of the total is written with the first
// line and removed with the last. Afterwards `b.yuklenen` holds what is stored (line IDs and codes filled in).
void bordroYaz(core::SaveWriter &w, const BordroFarki &f, Bordro &b);
// Removes the posting, the lines and the header.
void bordroSil(core::SaveWriter &w, const BordroFarki &f, qint64 id);
// The stored slip with its lines (QryCekBordroBul / QrySntBordroBul and QryBordroCekleri / QryBordroSenetleri)
// and the header's stamp, `yuklenen` set; nullopt when it is gone.
std::optional<Bordro> bordroOku(core::TfrmDmDac &dm, const BordroFarki &f, qint64 id);

// The automatic description when the box is left empty, cut to the column.
QString otomatikAciklama(const BordroFarki &f, const QString &unvan);

// What the form hands to a save or delete besides the slip.
struct BordroIstegi
{
    QWidget *form = nullptr;       // owner of the outcome forms; closed after a delete
    QLineEdit *idEdit = nullptr;   // EditBordroID, with the header's stamp remembered at load (required)
    ui::DateEdit *dateEdit = nullptr; // posted, read and focused on a period refusal; else Bordro::tarih
    QList<QObject *> geriAlinir;   // boxes the save fills (the code box), put back on a rollback
    // Focuses the first missing cell after the line check's message.
    std::function<void(const EksikHucre &)> eksikOdak;
    // Inside the writes, after the slip is written: the form shows the code (and ID) it got.
    std::function<void(const Bordro &)> yazildi;
};

// The save as one core::saveRecord: the empty description filled in, the period, the account ("Öncelikle ÜNVAN
// Bilgisini Seçiniz..."), the line check, the record lock, the right, then under the lock of the header, the
// account and the lines it changes: bordroKontrol and bordroYaz. Done: `b` holds what is stored (IDs and codes of
// its lines, `yuklenen`).
core::SaveOutcome bordroKaydet(const BordroFarki &f, Bordro &b, const BordroIstegi &i);
// The delete as one core::deleteRecord: the right, the record lock and the loaded lines' check in the kind's
// order, the question, then under the lock of the header and its lines bordroSilKontrol and bordroSil.
core::SaveOutcome bordroSilIstegi(const BordroFarki &f, const Bordro &b, const BordroIstegi &i);

} // namespace cheques
