#pragma once

// The one way every entry form saves and deletes: the same checks in the same order with the same
// messages, the writes in the data module's shared transaction, postings kept in step with their source
// row through (MODULID, MODULADI), one refresh of each open list that shows a written table, and the
// outcome forms. A form hands over its date, hidden id, own field checks and its writes; the rest is here.

#include "core/uDmDac.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTime>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class QLineEdit;
class QObject;
class QWidget;

namespace ui {
class DateEdit;
}

namespace core {

// A card a save refers to or writes: an account, a cash box, a bank account, a stock card ... Named by its
// table and ID. The save locks the cards it refers to inside its transaction (a card deleted meanwhile
// refuses the save), and the refresh announcement carries the cards written so that a list re-reads only
// their rows.
struct CardRef
{
    QString table; // "TBLCARIKAYIT", "TBLKASAKAYIT", "TBLBNKHESAPKAYIT", "TBLSTOKKAYIT", a cheque or note ...
    qint64 id = 0;
    bool operator==(const CardRef &o) const { return id == o.id && table.compare(o.table, Qt::CaseInsensitive) == 0; }
};

// The tables whose rows are cards: the record of a save into one of them is itself a card written.
bool isCardTable(const QString &table);
// The document headers a save names by ID although they are no cards, so that a list of documents re-reads
// only the rows named.
bool isDocumentHeaderTable(const QString &table);

// The ledgers whose rows a save names one by one (the statements apply them): the column holding a row's
// card (CARIID, KASAID, HESAPID); empty for any other table.
QString ledgerCardColumn(const QString &table);

// Where a ledger row stands: its card, currency and date.
struct LedgerRowState
{
    qint64 card = 0;
    QString currency;
    QDate date;
    bool operator==(const LedgerRowState &o) const
    {
        return card == o.card && currency == o.currency && date == o.date;
    }
};

// One ledger row a save wrote: where it stood before (none: inserted) and after (none: deleted).
struct LedgerRowChange
{
    qint64 id = 0;
    std::optional<LedgerRowState> before, after;
};

// The rows a save wrote into one ledger; `unknown` when a statement changed rows no one can name (an update
// by a condition): the lists showing the ledger then re-read as without rows.
struct LedgerRows
{
    bool unknown = false;
    QList<LedgerRowChange> rows;
};

// Per ledger table (upper case), the rows written.
using RowsWritten = QHash<QString, LedgerRows>;

// Lists and statements register here with the tables they show; after a commit the protocol names the
// tables it wrote and each registered list that shows one of them is refreshed once, through its
// barYenileClick. A list may also give a per-card refresh: when the save names the cards it wrote, that
// refresh re-reads only their rows; "Yenile", a list without one and writes naming no card re-read all.
// A list leaves the registry by itself when it is destroyed. Who registers for what:
//   TBLCARIHAR      TfrmCariListe; TfrmCariHarList (ready: an account chosen in barKayitSec); TfrmHareketListesi
//   TBLKASAHAR      TfrmKasaListe; TfrmKasaHarList (ready: a cash box chosen in barKasaSec); TfrmHareketListesi
//   TBLBNKHESAPHAR  TfrmBnkHesapList; TfrmBnkHesapHareket (ready: an account chosen in barHesapSec);
//                   TfrmHareketListesi
//   TBLBNKHESAPKAYIT  TfrmBnkHesapList (a card saved or deleted)
//   TBLFATURABAS, TBLFATURAHAR  TfrmFaturaListe, and the stock screens that show document lines
//   TBLSTOKKAYIT, TBLSTOKFIYAT, TBLFATURAHAR  TfrmStokListeModal; TfrmStokListe (by card: TBLSTOKKAYIT)
class ListRefresh
{
public:
    static ListRefresh &instance();

    // Re-reads the rows of the cards given (all the cards the save wrote; the list picks its own). Returns
    // false when it cannot do it by card (none of its cards among them, rows in an order it cannot place):
    // the list is then re-read whole.
    using CardRefresh = std::function<bool(const QList<CardRef> &cards)>;
    // Applies the rows a save wrote into the ledgers (only tables named exactly, never `unknown` ones, reach
    // it). Returns false when it cannot: the list is then refreshed by card or whole.
    using RowRefresh = std::function<bool(const RowsWritten &rows)>;

    // `ready` tells whether the list has something to refresh (a statement with an account, box or bank
    // account chosen); empty means always. Registering the same list again replaces its entry.
    void registerList(QObject *list, const QStringList &tables, std::function<void()> barYenileClick,
                      std::function<bool()> ready = {});
    void registerList(QObject *list, const QStringList &tables, std::function<void()> barYenileClick,
                      std::function<bool()> ready, CardRefresh cardRefresh);
    // Adds the rows' refresh to a registered list.
    void setRowRefresh(QObject *list, RowRefresh rowRefresh);
    void unregisterList(QObject *list);
    bool isRegistered(const QObject *list) const;

    // The per-card refresh of a statement that shows one card of `table` (an account, a cash box, a bank
    // account): it re-reads when the save wrote that card, and skips saves that name other cards of the table
    // only. A save naming no card of the table at all re-reads it whole, so a writer that names its cards
    // partly never leaves the statement stale.
    static CardRefresh forOneCard(const QString &table, std::function<qint64()> cardId,
                                  std::function<void()> reread);

    // Refreshes, in the order of `tables` and then of registration, every live and ready list showing one of
    // them, each once: by card when `cards` is not empty and the list refreshes by card, else whole. Returns
    // how many were refreshed; when a refresh throws, the others still run and the first exception is thrown
    // afterwards.
    // A list with a row refresh whose tables are all named row by row in `rows` applies them first.
    int announce(const QStringList &tables, const QList<CardRef> &cards = {}, const RowsWritten &rows = {});

private:
    struct Entry
    {
        QPointer<QObject> list;
        QStringList tables;
        std::function<void()> refresh;
        std::function<bool()> ready;
        CardRefresh cardRefresh;
        RowRefresh rowRefresh;
    };
    std::vector<Entry> m_entries;
};

// An UPDATE of the record on screen that found no row: the record is gone, the save failed.
class RecordNotFound : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a form loaded of its record's audit columns. An update or delete is refused when the stored row
// no longer carries them: another station changed or deleted the record after the form loaded it. Every
// update through the protocol moves EDITDATE on (to the second, and past the stored value when a save of
// the same second came first), so an unchanged pair means an unchanged record.
struct RecordStamp
{
    bool known = false;
    QDateTime saveDate;
    QDateTime editDate;

    static RecordStamp of(const QVariant &saveDate, const QVariant &editDate);
    // From a loaded row; not known when the rows lack the columns.
    static RecordStamp of(const db::RowSet &rows, int row);
    bool operator==(const RecordStamp &o) const
    {
        return known == o.known && saveDate == o.saveDate && editDate == o.editDate;
    }
};

// The form's loading of a record: the stamp is kept on its hidden id box, for the id the box holds now
// (another id put into the box later has no stamp until the form remembers one). The protocol keeps it
// current after each save of its own.
void rememberLoaded(QObject *idEdit, const RecordStamp &stamp);
// From a row of a grid's view (anything with columnIndex(name), -1 when absent, and value(row, column)).
template <class View> RecordStamp stampOfRow(const View &v, int row)
{
    const int s = v.columnIndex(QStringLiteral("SAVEDATE"));
    const int e = v.columnIndex(QStringLiteral("EDITDATE"));
    return s < 0 || e < 0 ? RecordStamp() : RecordStamp::of(v.value(row, s), v.value(row, e));
}
RecordStamp loadedStamp(const QObject *idEdit);

// The one refusal of a save or delete, with the sentence the user needs ("Hareketi olan KASA KAYDI
// silinemez", "Kayıt, siz açtıktan sonra ..."). Thrown from lockedChecks, from the writes or from the functions
// they call; the save is rolled back and the not-saved form shows the sentence under "KAYDEDİLMEDİ".
class SaveConflict : public std::runtime_error
{
public:
    explicit SaveConflict(const QString &reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// The sentence the not-saved form shows for an exception that ended a save: the refusal's own, the record
// gone, or the database's reason in the user's words; empty when there is none to tell.
QString refusalReason(std::exception_ptr error);

inline const QString KayitDegistiMesaji =
    QStringLiteral("Kayıt, siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi. Kaydı kapatıp yeniden açın.");
inline const QString KayitSilinmisMesaji =
    QStringLiteral("Kayıt, siz açtıktan sonra başka bir kullanıcı tarafından silindi. Kaydı kapatıp listeyi yenileyin.");
inline const QString KartSilinmisMesaji =
    QStringLiteral("Kaydın bağlı olduğu kart başka bir kullanıcı tarafından silinmiş. Kayıt yazılmadı.");

class SaveWriter;

// A posting into another ledger, found again by its link.
struct PostingWrite
{
    QString table;      // "TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR"
    qint64 moduleId = 0; // the source row's ID
    QString moduleName; // "Kasa", "Fatura" ...
    // The form's UPDATE of the existing postings, ending in "WHERE (MODULID=:MDLID) and (MODULADI='...')";
    // :MDLID (and :MDLAD, when the text has it) are set here.
    QString updateSql;
    Params updateParams;
    // The form's INSERT of a new posting with the fresh code of the posting table's series.
    std::function<void(SaveWriter &, const QString &code)> insert;
};

// What the form's writes run through, inside FDTransSORGU. Every INSERT, UPDATE and DELETE names the table it
// writes, and the refresh announcement names exactly those tables; a name that is not a table of the
// database throws std::invalid_argument before the statement runs, so a misspelt name cannot leave the lists
// stale. An insert into a card table names its new row as a card written; an update or delete of a card
// table names its card through the CardRef calls, else the cards it changed are unknown and the lists
// showing that table re-read whole.
class SaveWriter
{
public:
    SaveWriter(TfrmDmDac &dm, bool editing) : m_dm(dm), m_editing(editing) {}

    TfrmDmDac &dm() const { return m_dm; }
    bool editing() const { return m_editing; }

    qint64 insertLarge(const QString &table, const QString &sql, const Params &params = {});
    qint32 insert(const QString &table, const QString &sql, const Params &params = {});
    // The UPDATE of the record itself: changing no row throws RecordNotFound.
    qint64 updateRecord(const QString &table, const QString &sql, const Params &params = {}, bool large = true);
    // The UPDATE and DELETE of one ledger row by its ID (`sql` touches that row only): the announcement names
    // the row, so a statement applies it instead of re-reading. The update changing no row throws
    // RecordNotFound, as updateRecord does. A plain update or delete of a ledger leaves its rows unknown.
    qint64 updateRow(const QString &table, qint64 id, const QString &sql, const Params &params = {});
    qint64 removeRow(const QString &table, qint64 id, const QString &sql, const Params &params = {});
    qint64 update(const QString &table, const QString &sql, const Params &params = {}, bool large = true);
    qint64 remove(const QString &table, const QString &sql, const Params &params = {});
    // The same for one card by its key: the announcement names the card, so a list showing it re-reads only
    // its rows. The table must be a card table.
    qint64 updateRecord(const CardRef &card, const QString &sql, const Params &params = {}, bool large = true);
    qint64 update(const CardRef &card, const QString &sql, const Params &params = {}, bool large = true);
    qint64 remove(const CardRef &card, const QString &sql, const Params &params = {});

    // The next code of a series, from its last stored code.
    QString nextCode(const KodSerisi &seri) { return m_dm.sonrakiKod(seri); }
    QString nextCode(const QString &table, const QString &column = QStringLiteral("HRKKOD"));

    // "select count(*) as KAYSAY from <table> WHERE (MODULID=:MDLID) and (MODULADI=:MDLAD)".
    qint64 countPostings(const QString &table, qint64 moduleId, const QString &moduleName);
    // Updates the postings found by the link, or inserts one with a fresh code when there is none (a
    // posting removed by hand comes back). True when it updated.
    bool writePosting(const PostingWrite &p);
    // "delete from <table> where (MODULID=:MID) AND (MODULADI=:MAD)".
    qint64 removePostings(const QString &table, qint64 moduleId, const QString &moduleName);

    // Names a table written by other means (a procedure, a statement run on the data module itself).
    void wrote(const QString &table);
    const QStringList &tablesWritten() const { return m_tables; }
    // Names a card written by other means, or a document header (isDocumentHeaderTable) a list re-reads row by row.
    void wroteCard(const QString &table, qint64 id);
    const QList<CardRef> &cardsWritten() const { return m_cards; }
    // A statement changed rows of a card table without naming one card: which cards it wrote is unknown, and
    // the announcement names none.
    bool wroteUnnamedCards() const { return m_unnamedCards; }

    // The ledger rows written so far, with where each stands now (read in the save's transaction).
    RowsWritten rowsWritten();

private:
    // The table, checked against the database's own tables; throws std::invalid_argument when it is none.
    QString checkedTable(const QString &table) const;
    // `cardId`: the card row the statement inserted or changed (0: none named).
    void noteWrite(const QString &table, qint64 cardId);
    // Ledger rows: where each stood before the save's first write of it (none: not there).
    struct Tracked
    {
        bool unknown = false;
        QHash<qint64, std::optional<LedgerRowState>> before;
        QList<qint64> order;
    };
    void rowsUnknown(const QString &table);
    void rowsBefore(const QString &table, const QList<qint64> &ids);
    void rowInserted(const QString &table, qint64 id);
    QList<qint64> postingIds(const QString &table, qint64 moduleId, const QString &moduleName);
    QHash<QString, Tracked> m_rows;
    TfrmDmDac &m_dm;
    bool m_editing;
    QStringList m_tables;
    QList<CardRef> m_cards;
    bool m_unnamedCards = false;
};

// Another stored row that the record's writes change with it (the other row of a transfer): its table and the
// hidden id box on which the form remembered its stamp at load (empty: no such row).
struct LinkedRow
{
    QString table;
    QLineEdit *idEdit = nullptr;
};

struct SaveRequest
{
    QWidget *form = nullptr; // the entry form: owner of the outcome forms; closed after a delete

    // The record's date. A record without one (cards, names) sets hasDate false: no date, period or lock
    // check. With dateEdit the box is posted, read and focused on a refusal; otherwise `date` and focusDate.
    bool hasDate = true;
    ui::DateEdit *dateEdit = nullptr;
    QDate date;
    std::function<void()> focusDate;

    // The hidden record id: empty text for a new record. With idEdit the protocol reads it and puts it
    // back when the save rolls back; otherwise `recordId`.
    QLineEdit *idEdit = nullptr;
    QString recordId;

    // The record's table and date column (code constants only). On update and delete the stored row's date
    // is checked against the record lock too, so moving or clearing the date cannot get round it; an update
    // after which the record is not in its table fails (also for records without a date).
    QString table;
    QString dateColumn = QStringLiteral("TARIH");

    // The cards the record refers to (the account of a note, the cash box of a cash movement ...): locked in
    // the save's transaction, refused when one is gone, and named in the refresh announcement. A card's ID
    // of 0 (none chosen) is left out. A card another save holds is waited for, a few seconds at most.
    QList<CardRef> cards;

    // What the form loaded of the record (see RecordStamp); when not known, the stamp remembered on idEdit.
    RecordStamp loaded;

    // Rows written together with the record. On an update or delete each is locked with the record and compared
    // with the stamp remembered on its id box: a change or a deletion since the load refuses the save as for the
    // record itself. An update moves its EDITDATE on; after a save its committed stamp is remembered.
    QList<LinkedRow> linkedRows;

    // Checks that depend on other rows (a card's delete counts its movements), run again inside the
    // transaction once the record and its cards are locked; false once a check has shown its refusal:
    // nothing is written and the outcome is Refused. A check may instead throw SaveConflict: the save is
    // rolled back and the not-saved form shows its sentence (Failed), as for a refusal inside the writes.
    std::function<bool()> lockedChecks;

    // The form's own field checks, run after the date and period; false once a check has shown its refusal.
    // A SaveConflict thrown here shows the not-saved form with its sentence (Refused).
    std::function<bool()> fieldChecks;

    // Hidden ids and code boxes the writes fill; a rollback puts their values back as they were before the
    // save (read and written through the widget's user property, "text" for a line edit).
    QList<QObject *> restoreOnRollback;

    // The writes: header, lines, postings. Anything thrown rolls the whole save back.
    std::function<void(SaveWriter &)> write;

    // Sizes of the outcome forms (height x width), as the form shows them.
    int savedHeight = 70, savedWidth = 250;
    int deletedHeight = 70, deletedWidth = 250;
    int notSavedHeight = 160, notSavedWidth = 500;

    // The delete question (documents and slips have their own texts).
    QString confirmText = QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?");
    QString confirmTitle = QStringLiteral("KAYIT SİLME");
    bool closeFormAfterDelete = true;
    // A delete of a dated record whose date (the stored one when known) lies outside the active period is
    // refused as a save is (documents whose delete must not reach into another period).
    bool deletePeriodCheck = false;
};

enum class SaveOutcome {
    Refused,   // a check showed its message (or the lock refused); nothing written
    Cancelled, // the delete question was answered No
    Done,      // committed, lists refreshed, the saved or deleted note shown
    Failed,    // rolled back, the not-saved form shown, the form's hidden values put back
};

SaveOutcome saveRecord(const SaveRequest &request);
// The add right for a new record, the edit right for a stored one; without it the refusal is shown and false
// comes back. For forms that must ask before their own checks (a name in use is not told to a user who may
// not write).
bool yazmaYetkisi(bool editing);
// The delete right; without it the refusal is shown and false comes back.
bool silmeYetkisi();
SaveOutcome deleteRecord(const SaveRequest &request);

// Optional values as the writes pass them: an empty date and a time of "00:00" are NULL.
db::Value dateParam(const QDate &date);
db::Value timeParam(const QTime &time);
// The audit stamp: now, to the second.
QDateTime auditTime();

} // namespace core
