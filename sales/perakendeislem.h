#pragma once

// The retail slip (sale "PS", return "PI"; TIPI "PF"): its line table dxMemPerakende with the calculated
// amounts, the slip totals and discounts the screen shows, the checks of a save, and the writes of a save and a
// delete with the slip's one payment posting (cash box, bank account or current account), as plain functions the
// screen and the tests call. A stored slip is loaded back with its stamp.

#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/decimal/decimal.h"
#include "platform/ui/grid/griddata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;
namespace ui {
class DateEdit;
}

namespace sales {

// The line table dxMemPerakende: its fields in order, the five amounts calculated on read (four decimals, ties
// to even).
std::vector<ui::MemTable::Field> perakendeSatirAlanlari();

// The pages of pcOdemeSecenek: where the slip's money goes.
enum class PerakendeSayfa { Kasa = 0, Banka = 1, Cari = 2 };

// What a save takes from the screen.
struct PerakendeFis
{
    qint64 id = 0;                            // EditPerakendeID; 0: new, gets the id on the first save
    QString fatKod;                           // txtFaturaKodu; a new slip takes the next code of the series
    QDate tarih;                              // txtIslemTarihi
    QString islemTipi = QStringLiteral("PS"); // EditIslemTipi: "PS" or "PI"
    QString doviz = QStringLiteral("TL");     // by barHesapAdi: "TL", "DOLAR", "EURO"
    PerakendeSayfa sayfa = PerakendeSayfa::Kasa; // the active page of pcOdemeSecenek
    qint64 kasaId = 0;                        // EditKasaID
    QString kasaAdi;                          // txtKasaAdi
    qint64 hesapId = 0;                       // EditBnkHesapID
    QString bankaHesap;                       // txtBankaHesap
    decimal::Decimal kesOran;                 // EditKesOran: the bank account's commission in percent
    qint64 cariId = 0;                        // EditCariID
    QString unvan;                            // txtUnvanSirket
    decimal::Decimal indirim;                 // txtFatIndirim
    QString ekAciklama;                       // txtEkAciklama
    // A stored slip paid by split payment (its payment pages hidden): F2 refuses it, it is saved through the
    // split payment.
    bool parcali = false;
};

// Only the active page's target: the header and the posting never carry another page's box or account.
struct PerakendeHedef
{
    qint64 kasaId = 0, hesapId = 0, cariId = 0;
    QString ad; // the target's name, trimmed
};
PerakendeHedef perakendeHedefi(const PerakendeFis &f);

// The slip totals: txtFaturaTutar is the sum of the lines' NETTUTAR at two decimals (ties to even; 0 without
// lines), txtNetTutar that less the slip discount; kdvTutar the stored KDVTUTAR.
struct PerakendeToplami
{
    decimal::Decimal fatTutar, kdvTutar, net;
};
PerakendeToplami perakendeToplami(const ui::MemTable &satirlar, decimal::Decimal indirim);
// The slip discount of a rate in percent (txtIndirimOran), not rounded.
decimal::Decimal oranIndirimi(decimal::Decimal fatTutar, decimal::Decimal oran);
// txtParaUstu: what is given above the net, else 0.
decimal::Decimal paraUstu(decimal::Decimal verilen, decimal::Decimal net);

// A refused save: the message, its title and the box to focus. An empty message stops without one (a slip
// without lines).
struct PerakendeRed
{
    enum class Odak { Yok, Tarih, Kasa, Banka, Cari, Indirim };
    QString mesaj;
    QString baslik;
    Odak odak = Odak::Yok;
};
inline const QString ParcaliOdemeMesaji =
    QStringLiteral("Bu fiş parçalı ödeme ile kaydedilmiştir, değiştirilemez. Değişiklik için fişi silip yeniden "
                   "kaydediniz.");

// The save's checks before anything is read or written, in order; the first refusal, or nullopt. The period
// comes from the session. The expiry-date option does not apply to retail slips.
std::optional<PerakendeRed> perakendeKontrol(const PerakendeFis &f, const ui::MemTable &satirlar);
// Under the save's locks: a stored slip that has been split-paid meanwhile is refused (SaveConflict).
void perakendeKilitliKontrol(core::TfrmDmDac &dm, const PerakendeFis &f);

// The cards a save locks and names: the active page's box, bank account or account and each item once.
QList<core::CardRef> perakendeKartlari(const PerakendeFis &f, const ui::MemTable &satirlar);

// Inserts or updates the header, writes the lines again and replaces every payment posting of the slip in the
// three ledgers (split rows included) with the one posting of the active page, under a new movement code. A new
// slip gets its id and code into `f`.
void perakendeYaz(core::SaveWriter &w, PerakendeFis &f, const ui::MemTable &satirlar);
// The header with the targets and FIRMAADI given, and the lines written again; a new slip gets its id and code
// into `f`. The postings are the caller's.
void perakendeBaslikSatirlar(core::SaveWriter &w, PerakendeFis &f, const ui::MemTable &satirlar,
                             const PerakendeHedef &hedef, const QString &firmaAdi, const QTime &saat);
// One payment posting of the slip `f` (its id, code, kind, date, currency) under a fresh movement code, on the side
// the ledger's table of kinds gives the slip's kind; the card's through ledgers::banka::bankaTutari at `kesOran`.
void perakendeKasaOdemesi(core::SaveWriter &w, const PerakendeFis &f, qint64 kasaId, decimal::Decimal tutar,
                          const QString &aciklama, const QTime &saat);
void perakendeBankaOdemesi(core::SaveWriter &w, const PerakendeFis &f, qint64 hesapId, decimal::Decimal tutar,
                           decimal::Decimal kesOran, const QString &aciklama, const QTime &saat);
void perakendeCariOdemesi(core::SaveWriter &w, const PerakendeFis &f, qint64 cariId, decimal::Decimal tutar,
                          const QString &aciklama, const QTime &saat);
// Deletes the postings of all three ledgers, the lines and the header.
void perakendeSil(core::SaveWriter &w, qint64 id);

// What the screen lends a save or delete through the protocol; every member may be left empty (a plain caller).
// The writes put the new id and code into idEdit and kodEdit; a rollback puts them back.
struct PerakendeEkrani
{
    QWidget *form = nullptr;
    QLineEdit *idEdit = nullptr;
    QLineEdit *kodEdit = nullptr;
    ui::DateEdit *tarih = nullptr;
    QList<QObject *> geriAlinacak; // further boxes the writes change
};
// The protocol's request of a slip's save or delete: its form, date, id box and the boxes a rollback puts back.
core::SaveRequest perakendeIstegi(const PerakendeFis &f, const PerakendeEkrani &ekran,
                                  const core::RecordStamp &yuklenen = {});
// Runs the save of `r` whose writes are `yaz`: the slip's new id and code go into the screen's boxes, and
// anything but Done gives `f` back the id and code it had, so a retry never writes against a header that does
// not exist.
core::SaveOutcome perakendeIsteginiKaydet(core::SaveRequest r, PerakendeFis &f, const PerakendeEkrani &ekran,
                                          std::function<void(core::SaveWriter &)> yaz);
// The save through core::saveRecord: the header's own row and stamp (`yuklenen`, else the stamp remembered on
// idEdit), the cards of perakendeKartlari, the split-payment check under the locks, perakendeYaz. Anything but
// Done leaves `f` with the id and code it had, so a retry after a rollback never writes against a header that
// does not exist.
core::SaveOutcome perakendeKaydet(PerakendeFis &f, const ui::MemTable &satirlar, const PerakendeEkrani &ekran = {},
                                  const core::RecordStamp &yuklenen = {});
// The delete through core::deleteRecord, with the slip's own question; the screen closes afterwards.
core::SaveOutcome perakendeSilKayit(const PerakendeFis &f, const PerakendeEkrani &ekran = {},
                                    const core::RecordStamp &yuklenen = {});
inline const QString PerakendeSilmeSorusu =
    QStringLiteral("FİŞ, HAREKETLERİ ve İLGİLİ KAYITLAR SİLİNECEKTİR. SİLİNSİN Mİ?");

// The number of payment postings a stored slip has in the three ledgers.
int perakendeOdemeSayisi(core::TfrmDmDac &dm, qint64 id);
// A stored slip as the screen re-opens it: the page follows from the header's one target, a header with another
// combination (split payment) is `parcali`. `damga` receives the header's stamp for core::rememberLoaded.
// nullopt when it is gone or is no retail slip.
std::optional<PerakendeFis> perakendeYukle(core::TfrmDmDac &dm, qint64 id, core::RecordStamp *damga = nullptr);
// Fills the line table with the stored lines (QryFaturaHar2 rows), in line order.
void perakendeSatirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har);

} // namespace sales
