#pragma once

// The portfolio operations of cheques and notes as plain functions: an instrument read with its stamp, the
// checks of the input, the checks under the lock (the pair it stands in now, the record lock on every stored
// row the operation changes or deletes) and the writes of one operation or its reversal: the instrument row and
// the account, cash and bank rows linked to it by (MODULID, MODULADI). Each operation is one core::saveRecord
// whose record is the instrument and whose cards are its target; the dialogs TfrmCekIslem and TfrmSenetIslem
// are thin over them.

#include "core/saveprotocol.h"
#include "database/ledgers/cek.h"
#include "platform/decimal/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace cheques {

using ledgers::cek::Belge;
using ledgers::cek::Cift;
using ledgers::cek::Islem;
using ledgers::cek::Tip;

// An instrument as the dialogs show it and the operations read it.
struct Belgesi
{
    Belge belge = Belge::Cek;
    qint64 id = 0;
    Tip tip = Tip::Musteri;
    bool tipBilinir = false; // TIPI is "M" or "K"
    QString kod, no, aciklama, asilCiro, asilBorclu, bankaAdi, ibanNo, kefil1, kefil2, doviz, bordroId, devir;
    Cift cift;
    qint64 alCariId = 0, verCariId = 0, verBankaId = 0, tahKasaId = 0;
    QDate alCariTarih, verCariTarih, verBankaTarih, vade;
    decimal::Decimal tutar;
    std::optional<decimal::Decimal> odenen; // notes
    core::RecordStamp damga;
    // The date the dialog shows as the record's: received from (customer's) or given to (own).
    QDate kayitTarihi() const { return tip == Tip::Musteri ? alCariTarih : verCariTarih; }
};
// The stored instrument (QryCekBul / QrySenetBul); nullopt when it is gone.
std::optional<Belgesi> belgeOku(core::TfrmDmDac &dm, Belge belge, qint64 id);

// The dates of the rows of `tablo` linked to document `id` of module `modul` (read in the save's transaction).
QList<QDate> bagliTarihler(core::TfrmDmDac &dm, const QString &tablo, qint64 id, const QString &modul);

// What the user asks: one operation, carried out or (radio item 1) reversed, into a target on a date.
struct IslemIstegi
{
    Belge belge = Belge::Cek;
    Islem islem = Islem::CariyeCik;
    bool geri = false;   // radio item 1; ignored for the two account operations
    qint64 belgeId = 0;
    qint64 hedefId = 0;  // account, cash box or bank account; 0: none chosen
    QDate tarih;         // the operation date
    QString aciklama;    // the description typed
};

// Whether it takes an operation back (radio item 1, or the return from the account).
bool geriAlir(const IslemIstegi &i);
// The pair the instrument is left in.
Cift sonrakiCift(const IslemIstegi &i);

// A refusal shown before anything is written: the sentence and the message box's title.
struct Ret
{
    QString mesaj;
    QString baslik;
};
// The input checks, before the transaction: the endorsement's two ("ALINAN CARİ ile VERİLEN CARİ aynı
// olamaz..", then no account chosen), a missing date, a missing target where one is written.
std::optional<Ret> girdiKontrolu(const IslemIstegi &i, const Belgesi &b);

// Under the lock of the instrument: throws core::SaveConflict when its pair now is one the operation is not
// offered for (another station moved it since the dialog opened) or when it is gone. False when the record
// lock refuses the stored date of a row the operation changes, deletes or marks (the lock's own message shown).
bool kilitliKontroller(core::TfrmDmDac &dm, const IslemIstegi &i);

// The writes of the operation inside the save's transaction: the instrument row, then its ledgers. The amount,
// currency, due date and number are the stored instrument's, read again here.
void islemYaz(core::SaveWriter &w, const IslemIstegi &i);

// The description of a posting: "<due date>, <number><middle text><description>".
QString kayitAciklamasi(const IslemIstegi &i, const Belgesi &b);

// The whole save through core::saveRecord: the add and edit rights (a reversal the delete right too), the input
// checks, the record lock on the operation date, then under the lock the checks above and the writes.
// `idEdit` holds the instrument's ID, with the stamp remembered at opening; `form` owns the outcome forms.
core::SaveOutcome islemKaydet(QWidget *form, QLineEdit *idEdit, const IslemIstegi &i);

// The refusal when the pair does not allow the operation.
QString durumUygunDegilMesaji(Belge belge, const Cift &c, const QString &islemAdi);

// The lists' opener: the dialog of the operation for the instrument, filled from its stored row and shown
// modally, owned by `parent`. False when the instrument is gone (nothing is shown) or the read right is missing.
bool islemAc(QWidget *parent, Belge belge, qint64 id, Islem islem);

} // namespace cheques
