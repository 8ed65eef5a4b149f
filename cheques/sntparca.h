#pragma once

// Notes settled in parts: a received note collected into a cash box part by part, an own note paid from a cash box
// part by part, and the removal of all parts of an own note. Each part and each removal is one core::saveRecord
// whose record is the note and whose cards are its account and the cash boxes it moves; the sum of the parts is
// read again under the lock. The dialog TfrmSenetIslem (its partial group) and the part lists are thin over these.
//
// A note entered on a slip has no entry posting of its own: the slip's posting already carries it on the account.
// Its parts therefore write the cash rows only, and the removal of its parts writes no entry posting back, so the
// account counts the note once whatever is done in parts.

#include "cheques/cekislem.h"
#include "platform/db/rowset.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace core {
class TfrmDmDac;
}

namespace cheques {

// A received note collected in parts, an own note paid in parts.
enum class Parca { Tahsilat, Odeme };

// What differs between the two.
struct ParcaTanimi
{
    Parca parca = Parca::Tahsilat;
    Tip tip = Tip::Musteri;
    QString islemAdi;    // EditIslemAdi and the dialog's caption
    QString dugme;       // the note list's item that opens it
    QString modulAdi;    // MODULADI of the parts: "Senet Giris Par" / "Sirket Senedi Par"
    QString girisModulu; // MODULADI of the note's entry posting that the parts replace
    QString islemTipi;   // ISLEMTIPI of the parts: "SGP" / "SCP"
    QString hareketAdi;  // ISLEMADI of the parts
    QString cariKolonu;  // the note's account: ALCARIID / VERCARIID
    QString tutarKolonu; // ALACAK / BORC
    QString gcKod;       // "G" / "C"
    Cift parcali;        // the pair while settled in parts: K/P, C/KP
    QVector<Cift> sunulur; // the pairs a part is taken in
    QString fazlaMesaji; // the sum of the parts above the note's amount
    QString sifirMesaji; // a part of 0 or less
};
const ParcaTanimi &parcaTanimi(Parca parca);
// The kind of parts of a note of that kind.
Parca parcasi(Tip tip);

// Whether a part may be taken in that pair (received P/B and K/P, own C/B and C/KP).
bool parcaSunulur(Parca parca, const Cift &c);
// The part list is for the notes settled in parts (K/P, C/KP).
bool parcaliMi(Parca parca, const Cift &c);

// The named queries: the sum of the parts (QrySntParTahTut: TAHTUTAR, QrySntParOdmTut: ODMTUTAR) and the parts'
// cash rows (QrySntParTahList, QrySntParOdmList), all with :MID the note's ID, :MAD its part link, :DV its currency.
void parcaSorgulariniKaydet();
QString toplamSorgusu(Parca parca);
QString listeSorgusu(Parca parca);

// The total of the note's parts so far in its currency; 0 when there are none.
decimal::Decimal parcaToplami(core::TfrmDmDac &dm, Parca parca, qint64 senetId, const QString &doviz);
// The parts' cash rows (every column of TBLKASAHAR).
db::RowSet parcaSatirlari(core::TfrmDmDac &dm, Parca parca, qint64 senetId, const QString &doviz);

// Whether the note was entered on a slip (its BORDROID names one).
bool bordrodan(const Belgesi &b);

// The note's amount as the posting texts write it: no thousands separator, the decimal comma, no trailing zero
// decimals (1500.00 -> "1500", 1250.50 -> "1250,5").
QString tutarMetni(const decimal::Decimal &d);

// What the user asks: one more part of a note into (or from) a cash box on a date.
struct ParcaIstegi
{
    Parca parca = Parca::Tahsilat;
    qint64 senetId = 0;
    qint64 kasaId = 0;
    QDate tarih;
    decimal::Decimal tutar;
};

// The input checks before the transaction: the part above 0, a cash box and a date chosen.
std::optional<Ret> parcaGirdiKontrolu(const ParcaIstegi &i);

// The writes of one part inside the save's transaction (the note, its entry posting removed with the first part,
// the account posting unless the note came from a slip, the cash row).
void parcaYaz(core::SaveWriter &w, const ParcaIstegi &i);

// One part through core::saveRecord: the edit right, the input checks, the record lock on the operation date;
// under the lock the note's kind and pair, the lock on the date of every row removed, and the sum of the parts
// read again: above the note's amount it is refused with its message and nothing is written.
core::SaveOutcome parcaKaydet(QWidget *form, const ParcaIstegi &i);

// The removal of every part of an own note in C/KP: its cash rows and account postings linked "Sirket Senedi Par"
// deleted, the note back to C/B with TAHKASAID and ODENEN emptied and, unless it came from a slip, its entry
// posting written anew for the whole amount dated today. One core::deleteRecord (the delete right, the record lock
// on today, the question, the deleted note) whose locked checks read the note again (own, C/KP) and check the lock
// on each removed row's date. A received note's parts are never removed here: it is refused with a message and
// nothing changes.
core::SaveOutcome parcalariSil(QWidget *form, qint64 senetId);

} // namespace cheques
