/*
 * Carries a form's save or delete from its checks to the refreshed lists. saveRecord and
 * deleteRecord test dates, rights and the form's own checks, then hand over to runWrites, which
 * locks the rows, compares their stamps with those the form loaded, lets the form write through a
 * SaveWriter, and commits or rolls back. The SaveWriter notes the tables, cards and ledger rows it
 * touches, and after the commit ListRefresh uses these notes to re-read the open lists as narrowly
 * as each can. The whole runs in the data module's shared transaction, so row states must be read
 * before the writes for "before" and ahead of the commit for "after".
 */
#include "core/saveprotocol.h"

#include "core/kayitcubugu.h"
#include "core/kesinlestirme.h"
#include "core/session.h"
#include "core/uMesajlar.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/message.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QMetaProperty>
#include <QThread>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <optional>

namespace core {

// ---- list refresh -----------------------------------------------------------------------------

ListRefresh &ListRefresh::instance()
{
    static ListRefresh r;
    return r;
}

// Decides whether a write can be announced by card ID. The name is trimmed and upper-cased first,
// so " tblkasakayit " counts too.
bool isCardTable(const QString &table)
{
    static const QStringList cards = {QStringLiteral("TBLCARIKAYIT"), QStringLiteral("TBLKASAKAYIT"),
                                      QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("TBLSTOKKAYIT"),
                                      QStringLiteral("TBLBANKAKAYIT"), QStringLiteral("TBLCEKKAYIT"),
                                      QStringLiteral("TBLSENETKAYIT")};
    return cards.contains(table.trimmed().toUpper());
}

bool isDocumentHeaderTable(const QString &table)
{
    static const QStringList headers = {QStringLiteral("TBLFATURABAS")};
    return headers.contains(table.trimmed().toUpper());
}

// The column of a ledger table that holds the card's ID. An empty result means the table is no
// ledger, and the SaveWriter takes that as its test for not tracking single rows.
QString ledgerCardColumn(const QString &table)
{
    const QString t = table.trimmed().toUpper();
    if (t == QLatin1String("TBLCARIHAR"))
        return QStringLiteral("CARIID");
    if (t == QLatin1String("TBLKASAHAR"))
        return QStringLiteral("KASAID");
    if (t == QLatin1String("TBLBNKHESAPHAR"))
        return QStringLiteral("HESAPID");
    return {};
}

// Works only on a list already registered, so it has to follow registerList. Registering the list
// again builds a new entry and drops the row refresh set here.
void ListRefresh::setRowRefresh(QObject *list, RowRefresh rowRefresh)
{
    for (Entry &e : m_entries)
        if (!e.list.isNull() && e.list == list)
            e.rowRefresh = rowRefresh;
}

// Without a card refresh the list is re-read whole, unless a row refresh set later takes the
// change.
void ListRefresh::registerList(QObject *list, const QStringList &tables, std::function<void()> barYenileClick,
                               std::function<bool()> ready)
{
    registerList(list, tables, std::move(barYenileClick), std::move(ready), {});
}

void ListRefresh::registerList(QObject *list, const QStringList &tables, std::function<void()> barYenileClick,
                               std::function<bool()> ready, CardRefresh cardRefresh)
{
    if (!list)
        return;
    // A list registered twice keeps one entry, the latest, so one save does not refresh it twice.
    unregisterList(list);
    QStringList upper;
    for (const QString &t : tables)
        upper.append(t.trimmed().toUpper());
    m_entries.push_back(Entry{list, upper, std::move(barYenileClick), std::move(ready), std::move(cardRefresh)});
    // The guarded pointer in the entry is already null when destroyed arrives; unregisterList
    // therefore removes null entries as well as the one named.
    QObject::connect(list, &QObject::destroyed, list, [this, list] { unregisterList(list); });
}

// Also sweeps out entries whose list has died, whichever list it was called for.
void ListRefresh::unregisterList(QObject *list)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [list](const Entry &e) { return e.list.isNull() || e.list == list; }),
                    m_entries.end());
}

bool ListRefresh::isRegistered(const QObject *list) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [list](const Entry &e) { return !e.list.isNull() && e.list == list; });
}

// Builds a card refresh for a list that shows a single card. True means the list is up to date:
// either its card was written and re-read, or only other cards of the table were. With card 7 on
// screen, a save of card 5 returns true without reading; a save naming no card of this table
// returns false, and announce falls back to the whole refresh.
ListRefresh::CardRefresh ListRefresh::forOneCard(const QString &table, std::function<qint64()> cardId,
                                                 std::function<void()> reread)
{
    return [table, cardId = std::move(cardId), reread = std::move(reread)](const QList<CardRef> &cards) {
        bool anyOfTable = false;
        for (const CardRef &c : cards) {
            if (c.table.compare(table, Qt::CaseInsensitive) != 0)
                continue;
            anyOfTable = true;
            // The ID is asked for at the time of the announcement, so it is the card the list
            // shows then, not the one it showed when registered.
            if (c.id == cardId()) {
                reread();
                return true;
            }
        }
        return anyOfTable;
    };
}

// Refreshes each registered list that shows one of the written tables, once per call, and returns
// how many were handled without an error. An error is thrown on only after the other lists had
// their turn.
int ListRefresh::announce(const QStringList &tables, const QList<CardRef> &cards, const RowsWritten &rows)
{
    // A list may apply the rows only when every table of its own that the save wrote is named row by row.
    auto rowsKnown = [&](const Entry &e) {
        // Stays false when the save wrote none of the list's tables; the row refresh is then not
        // offered. For a list on two ledgers, both written, one of them with unknown rows is
        // enough to answer false.
        bool any = false;
        for (const QString &table : tables) {
            const QString t = table.trimmed().toUpper();
            if (!e.tables.contains(t))
                continue;
            const auto it = rows.constFind(t);
            if (it == rows.constEnd() || it->unknown)
                return false;
            any = true;
        }
        return any;
    };
    // A refresh may open or close windows: work on a copy and skip what died meanwhile.
    const std::vector<Entry> entries = m_entries;
    // Lists already dealt with in this call. A list showing two written tables would otherwise be
    // read twice.
    std::vector<const QObject *> done;
    std::exception_ptr firstError;
    int count = 0;
    for (const QString &table : tables) {
        const QString t = table.trimmed().toUpper();
        for (const Entry &e : entries) {
            if (e.list.isNull() || !e.tables.contains(t))
                continue;
            if (std::find(done.begin(), done.end(), e.list.data()) != done.end())
                continue;
            // Marked before the ready test, so a list that is not ready is not asked again for the
            // next table.
            done.push_back(e.list.data());
            if (e.ready && !e.ready())
                continue;
            if (e.refresh || e.cardRefresh) {
                // One list failing to re-read must not keep the others stale.
                try {
                    // The narrowest way that works wins: single rows first, then the named cards,
                    // then the whole list. Each step reports by its result whether it covered the
                    // change, and a false passes the list on to the next.
                    const bool byRow = e.rowRefresh && rowsKnown(e) && e.rowRefresh(rows);
                    const bool byCard = byRow || (!cards.isEmpty() && e.cardRefresh && e.cardRefresh(cards));
                    if (!byCard && e.refresh)
                        e.refresh();
                    ++count;
                } catch (...) {
                    // Only the first error is kept; later ones are dropped so that the caller gets
                    // one message, not one per list.
                    if (!firstError)
                        firstError = std::current_exception();
                }
            }
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
    return count;
}

// ---- writer -----------------------------------------------------------------------------------

namespace {

// Table and column names are put into the SQL text itself, where no parameter can stand, so only a
// leading letter followed by letters, digits, "_" or "$" is let through.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

// Returns the trimmed name with its case unchanged. Callers that use it as a key or compare it
// must upper-case it themselves.
QString requireIdentifier(const QString &s)
{
    const QString t = s.trimmed();
    if (!isIdentifier(t))
        throw std::invalid_argument(("not a table or column name: " + t).toStdString());
    return t;
}

// Checks the table but hands back the name as the caller wrote it; checkedTable brings it to the
// upper-case form.
QString cardTable(const CardRef &card)
{
    if (!isCardTable(card.table))
        throw std::invalid_argument(("not a card table: " + card.table).toStdString());
    return card.table;
}

// A statement every save runs, kept prepared by the data module from one save to the next under its own name.
db::Query &keptQuery(TfrmDmDac &dm, const QString &name, const QString &sql)
{
    // The SQL counts only the first time a name is used; later calls get the statement registered
    // then. Every different text therefore needs its own name, which is why the callers add the
    // table name to it.
    if (!isNamedQueryRegistered(name))
        registerNamedQuery(name, sql);
    db::Query &q = dm.query(name);
    // The query is shared by all users of the name, so a result set left open by an earlier use is
    // closed before new parameters are set.
    q.close();
    return q;
}

} // namespace

namespace {

// The tables of each database the program has opened (a change of database may bring another schema).
QHash<QString, QSet<QString>> &knownTables()
{
    static QHash<QString, QSet<QString>> known;
    return known;
}

// Reads the user tables only: system tables and views are filtered out, and a null system flag
// counts as 0. Names are trimmed and upper-cased to match checkedTable's lookup.
QSet<QString> readTables(TfrmDmDac &dm)
{
    db::Query q(dm.FDTransSORGU, QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                                                "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null"));
    QSet<QString> tables;
    const db::RowSet rows = q.openAll();
    for (int i = 0; i < rows.rowCount(); ++i)
        tables.insert(rows.value(i, 0).toString().trimmed().toUpper());
    q.close();
    return tables;
}

} // namespace

// Turns a table name into the upper-case form used as key in m_tables, m_rows and m_cards, and
// throws when the database has no such table. The writing methods call it before their SQL, so a
// wrong name stops the save before that statement runs.
QString SaveWriter::checkedTable(const QString &table) const
{
    const QString t = requireIdentifier(table).toUpper();
    // The connection string keys the cache, so the tables of one database never vouch for another.
    const QString key = m_dm.connectionParams().connectString();
    auto it = knownTables().find(key);
    if (it == knownTables().end() || !it->contains(t)) {
        // Read again once: a table made since the last read is no mistake.
        it = knownTables().insert(key, readTables(m_dm));
        if (!it->contains(t))
            throw std::invalid_argument(("not a table of the database: " + t).toStdString());
    }
    return t;
}

// Gives up row tracking of a ledger table for the rest of this save: nothing sets the flag back,
// and announce then refuses the row refresh for lists showing the table. Expects the name as
// checkedTable returns it.
void SaveWriter::rowsUnknown(const QString &table)
{
    if (!ledgerCardColumn(table).isEmpty())
        m_rows[table].unknown = true;
}

namespace {

// "ID in (...)" over integers only (the IDs are the program's own numbers, never a user's text).
QString idList(const QList<qint64> &ids, qsizetype from, qsizetype count)
{
    QStringList parts;
    // The second bound lets the last, shorter part end at the list's end.
    for (qsizetype i = from; i < from + count && i < ids.size(); ++i)
        parts << QString::number(ids.at(i));
    return parts.join(u',');
}

// Where the rows stand now, read by their IDs in the save's transaction; rows not there are left out. A few
// rows (a document's postings) are read one by one through a statement kept prepared, many by lists of IDs.
QHash<qint64, LedgerRowState> readRowStates(TfrmDmDac &dm, const QString &table, const QList<qint64> &ids)
{
    QHash<qint64, LedgerRowState> out;
    const QString card = ledgerCardColumn(table);
    // Relies on the column order of both selects below: ID, card, currency, date. A null card
    // becomes 0.
    auto read = [&out](db::Query &q) {
        q.open();
        while (q.next()) {
            LedgerRowState st;
            st.card = q.value(1).isNull() ? 0 : q.value(1).toInt64();
            st.currency = q.value(2).toString().trimmed();
            st.date = q.value(3).toDate();
            out.insert(q.value(0).toInt64(), st);
        }
        q.close();
    };
    constexpr qsizetype fewRows = 8;
    if (ids.size() <= fewRows) {
        // The card column and the table are part of the SQL text, hence one kept statement per
        // table; only the ID changes between runs.
        db::Query &q = keptQuery(dm, QStringLiteral("SaveWriter.rowState.") + table,
                                 QStringLiteral("select ID, %1, DOVIZ, TARIH from %2 where ID=:ID").arg(card, table));
        for (qint64 id : ids) {
            q.setParam(QStringLiteral("ID"), id);
            read(q);
        }
        return out;
    }
    constexpr qsizetype chunk = 500;
    // 1200 IDs are read as lists of 500, 500 and 200. The text differs with each list, so these
    // queries are not kept prepared.
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select ID, %1, DOVIZ, TARIH from %2 where ID in (%3)")
                                         .arg(card, table, idList(ids, from, chunk)));
        read(q);
    }
    return out;
}

} // namespace

// Must run before the statement that changes the rows, since it reads them as they stand now. An
// ID already tracked is skipped: a row changed twice in one save keeps its state from before the
// first change.
void SaveWriter::rowsBefore(const QString &table, const QList<qint64> &ids)
{
    if (ledgerCardColumn(table).isEmpty())
        return;
    Tracked &t = m_rows[table];
    QList<qint64> fresh;
    for (qint64 id : ids)
        if (!t.before.contains(id) && !fresh.contains(id))
            fresh.append(id);
    if (fresh.isEmpty())
        return;
    const QHash<qint64, LedgerRowState> now = readRowStates(m_dm, table, fresh);
    for (qint64 id : fresh) {
        const auto it = now.constFind(id);
        // An ID with no row is recorded as "nothing before", so a row that appears later in the
        // save counts as inserted.
        t.before.insert(id, it == now.constEnd() ? std::nullopt : std::optional<LedgerRowState>(*it));
        t.order.append(id);
    }
}

// Notes a new row as having had no state before.
void SaveWriter::rowInserted(const QString &table, qint64 id)
{
    if (ledgerCardColumn(table).isEmpty())
        return;
    if (id == 0) {
        rowsUnknown(table); // an insert without RETURNING ID
        return;
    }
    Tracked &t = m_rows[table];
    // A row already tracked keeps its first "before". That also lets writePosting report rows that
    // the insert itself has reported already.
    if (!t.before.contains(id)) {
        t.before.insert(id, std::nullopt);
        t.order.append(id);
    }
}

// Finds the ledger rows belonging to one document by module ID and module name. For a table that
// is no ledger the list is empty, as its rows are not tracked.
QList<qint64> SaveWriter::postingIds(const QString &table, qint64 moduleId, const QString &moduleName)
{
    QList<qint64> ids;
    if (ledgerCardColumn(table).isEmpty())
        return ids;
    const QString t = requireIdentifier(table).toUpper();
    db::Query &q = keptQuery(m_dm, QStringLiteral("SaveWriter.postingIds.") + t,
                             QStringLiteral("select ID from %1 where (MODULID=:MID) AND (MODULADI=:MAD)").arg(t));
    q.setParam(QStringLiteral("MID"), moduleId);
    q.setParam(QStringLiteral("MAD"), moduleName);
    q.open();
    while (q.next())
        ids.append(q.value(0).toInt64());
    q.close();
    return ids;
}

// Pairs each tracked row's first state with its state now. It must run after the last write and
// inside the save's transaction. Only "before" set means a deleted row, only "after" an inserted
// one, both a changed one.
RowsWritten SaveWriter::rowsWritten()
{
    RowsWritten out;
    for (auto it = m_rows.constBegin(); it != m_rows.constEnd(); ++it) {
        LedgerRows &rows = out[it.key()];
        // One write of unknown reach spoils the whole table: listing only the rows that are known
        // would leave a list partly stale.
        if (it->unknown) {
            rows.unknown = true;
            continue;
        }
        const QHash<qint64, LedgerRowState> now = readRowStates(m_dm, it.key(), it->order);
        for (qint64 id : it->order) {
            LedgerRowChange c;
            c.id = id;
            c.before = it->before.value(id);
            const auto n = now.constFind(id);
            if (n != now.constEnd())
                c.after = *n;
            // A row with neither state, such as one inserted and deleted within the same save, is
            // no change for any list.
            if (c.before || c.after)
                rows.rows.append(c);
        }
    }
    return out;
}

// Records that a table was written, and for a card table which card. Expects the name from
// checkedTable, because the duplicate test compares exact text. A card ID of 0 means the card
// could not be named; runWrites then passes no cards on at all, not even those named by other
// writes.
void SaveWriter::noteWrite(const QString &table, qint64 cardId)
{
    if (!m_tables.contains(table))
        m_tables.append(table);
    if (!isCardTable(table))
        return;
    if (cardId != 0)
        wroteCard(table, cardId);
    else
        m_unnamedCards = true; // cards changed that no one can name: the lists re-read whole
}

void SaveWriter::wroteCard(const QString &table, qint64 id)
{
    // A document header is no card (its writes lock and name nothing by themselves), but a list of documents
    // re-reads only the headers named.
    const CardRef c{checkedTable(isDocumentHeaderTable(table) ? table.trimmed().toUpper() : cardTable(CardRef{table, id})),
                    id};
    // An ID of 0 has its table checked like the others but names nothing. Repeated cards are kept
    // once.
    if (id != 0 && !m_cards.contains(c))
        m_cards.append(c);
}

// ---- record stamps ----------------------------------------------------------------------------

namespace {
const char *const kStampProperty = "velmoraLoadedStamp";
// A null or invalid value becomes a null QDateTime, so a record never edited has a stamp with an
// empty edit date and still counts as known.
QDateTime stampTime(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QDateTime() : v.toDateTime();
}
} // namespace

RecordStamp RecordStamp::of(const QVariant &saveDate, const QVariant &editDate)
{
    return RecordStamp{true, stampTime(saveDate), stampTime(editDate)};
}

// Gives an unknown stamp when either audit column is missing from the rows or the row index is out
// of range. An unknown stamp makes runWrites skip the comparison.
RecordStamp RecordStamp::of(const db::RowSet &rows, int row)
{
    const int s = rows.indexOf(QStringLiteral("SAVEDATE"));
    const int e = rows.indexOf(QStringLiteral("EDITDATE"));
    if (s < 0 || e < 0 || row < 0 || row >= rows.rowCount())
        return {};
    return of(rows.value(row, s).toVariant(), rows.value(row, e).toVariant());
}

// Keeps the stamp on the ID edit itself, together with the ID it belongs to. An unknown stamp
// removes the one kept before, so that an old stamp is not compared with a newly loaded record.
void rememberLoaded(QObject *idEdit, const RecordStamp &stamp)
{
    if (!idEdit)
        return;
    const QString id = idEdit->property("text").toString().trimmed();
    idEdit->setProperty(kStampProperty, stamp.known ? QVariant(QVariantList{id, stamp.saveDate, stamp.editDate})
                                                    : QVariant());
    kayitTemiz(idEdit);
}

RecordStamp loadedStamp(const QObject *idEdit)
{
    if (!idEdit)
        return {};
    const QVariantList v = idEdit->property(kStampProperty).toList();
    // The stamp holds only for the ID it was stored with. If it was kept for "15" and the edit now
    // shows "16", the result is unknown rather than the stamp of another record.
    if (v.size() != 3 || v.at(0).toString() != idEdit->property("text").toString().trimmed())
        return {};
    return RecordStamp{true, v.at(1).toDateTime(), v.at(2).toDateTime()};
}

// For writes that did not go through this class. The table is announced, but no card is named and
// no row listed.
void SaveWriter::wrote(const QString &table)
{
    const QString t = checkedTable(table);
    if (!m_tables.contains(t))
        m_tables.append(t);
    rowsUnknown(t); // written by other means: which rows, nobody can say
}

// The new ID names the card and the ledger row for the lists. When the insert returns 0, a card
// table falls back to unnamed cards and a ledger to unknown rows, so both get a whole refresh.
qint64 SaveWriter::insertLarge(const QString &table, const QString &sql, const Params &params)
{
    const QString t = checkedTable(table);
    const qint64 id = m_dm.insertLarge(sql, params);
    noteWrite(t, id);
    rowInserted(t, id);
    return id;
}

qint32 SaveWriter::insert(const QString &table, const QString &sql, const Params &params)
{
    const QString t = checkedTable(table);
    const qint32 id = m_dm.insert(sql, params);
    noteWrite(t, id);
    rowInserted(t, id);
    return id;
}

// For statements that must hit a row: zero rows throws, which makes runWrites roll back the whole
// save. Plain update leaves that decision to its caller.
qint64 SaveWriter::updateRecord(const QString &table, const QString &sql, const Params &params, bool large)
{
    const qint64 n = update(table, sql, params, large);
    if (n == 0)
        throw RecordNotFound("the record to update no longer exists");
    return n;
}

qint64 SaveWriter::update(const QString &table, const QString &sql, const Params &params, bool large)
{
    const QString t = checkedTable(table);
    // The where clause is the caller's, so the rows it reaches are not known. For a card table the
    // 0 passed to noteWrite has the same effect on the cards.
    rowsUnknown(t);
    const qint64 n = large ? m_dm.updateLarge(sql, params) : m_dm.update(sql, params);
    noteWrite(t, 0);
    return n;
}

qint64 SaveWriter::remove(const QString &table, const QString &sql, const Params &params)
{
    const QString t = checkedTable(table);
    rowsUnknown(t);
    const qint64 n = m_dm.remove(sql, params);
    noteWrite(t, 0);
    return n;
}

// Like updateRecord, but for one ledger row whose ID is known, so the lists can change that row
// alone. The SQL must touch no other row: only this ID is tracked, and other changes would not be
// reported.
qint64 SaveWriter::updateRow(const QString &table, qint64 id, const QString &sql, const Params &params)
{
    const QString t = checkedTable(table);
    // The old state has to be read before the update overwrites it.
    if (id != 0)
        rowsBefore(t, {id});
    else
        rowsUnknown(t);
    const qint64 n = m_dm.updateLarge(sql, params);
    noteWrite(t, 0);
    if (n == 0)
        throw RecordNotFound("the record to update no longer exists");
    return n;
}

// Unlike updateRow, a count of zero is returned and not thrown: a row already gone satisfies the
// delete.
qint64 SaveWriter::removeRow(const QString &table, qint64 id, const QString &sql, const Params &params)
{
    const QString t = checkedTable(table);
    if (id != 0)
        rowsBefore(t, {id});
    else
        rowsUnknown(t);
    const qint64 n = m_dm.remove(sql, params);
    noteWrite(t, 0);
    return n;
}

qint64 SaveWriter::updateRecord(const CardRef &card, const QString &sql, const Params &params, bool large)
{
    const qint64 n = update(card, sql, params, large);
    if (n == 0)
        throw RecordNotFound("the record to update no longer exists");
    return n;
}

// Names the card it writes, so lists can re-read that one card. The table must be a card table,
// otherwise cardTable throws before the SQL runs.
qint64 SaveWriter::update(const CardRef &card, const QString &sql, const Params &params, bool large)
{
    const QString t = checkedTable(cardTable(card));
    const qint64 n = large ? m_dm.updateLarge(sql, params) : m_dm.update(sql, params);
    noteWrite(t, card.id);
    return n;
}

qint64 SaveWriter::remove(const CardRef &card, const QString &sql, const Params &params)
{
    const QString t = checkedTable(cardTable(card));
    const qint64 n = m_dm.remove(sql, params);
    noteWrite(t, card.id);
    return n;
}

// Looks up the code series registered for the table and column. A pair without one throws instead
// of giving an empty code.
QString SaveWriter::nextCode(const QString &table, const QString &column)
{
    const KodSerisi *s = TfrmDmDac::seriBul(table, column);
    if (!s)
        throw std::invalid_argument(("no code series for " + table + "." + column).toStdString());
    return nextCode(*s);
}

qint64 SaveWriter::countPostings(const QString &table, qint64 moduleId, const QString &moduleName)
{
    const QString t = requireIdentifier(table).toUpper();
    db::Query &q = keptQuery(m_dm, QStringLiteral("SaveWriter.countPostings.") + t,
                             QStringLiteral("select count(*) as KAYSAY from %1 WHERE (MODULID=:MDLID) and "
                                            "(MODULADI=:MDLAD)")
                                 .arg(t));
    q.setParam(QStringLiteral("MDLID"), moduleId);
    q.setParam(QStringLiteral("MDLAD"), moduleName);
    q.open();
    const qint64 n = q.next() ? q.value(0).toInt64() : 0;
    q.close();
    return n;
}

// Brings a document's posting up to date: updates it when the ledger has rows for the document,
// otherwise inserts it. Returns true for the update and false for the insert.
bool SaveWriter::writePosting(const PostingWrite &p)
{
    if (countPostings(p.table, p.moduleId, p.moduleName) > 0) {
        Params params = p.updateParams;
        // The statement is set on the query first only to learn which parameters it has. The link
        // values are added just where the SQL has a marker for them, so callers need not pass
        // them.
        db::Query &q = m_dm.QryUpdatingLarge;
        TfrmDmDac::setGenericSql(q, p.updateSql);
        if (q.hasParam(QStringLiteral("MDLID")))
            params.emplace_back(QStringLiteral("MDLID"), p.moduleId);
        if (q.hasParam(QStringLiteral("MDLAD")))
            params.emplace_back(QStringLiteral("MDLAD"), p.moduleName);
        const QString t = checkedTable(p.table);
        // The postings are the rows of the link, before and after.
        rowsBefore(t, postingIds(t, p.moduleId, p.moduleName));
        m_dm.updateLarge(p.updateSql, params);
        noteWrite(t, 0);
        return true;
    }
    // The insert callback is needed only when no posting exists yet, so its absence shows up here
    // and not on updates.
    if (!p.insert)
        throw std::logic_error("a posting without its insert");
    const QString t = checkedTable(p.table);
    const QString code = nextCode(t);
    // The callback gets this writer, so what it writes through it is tracked as usual; a direct
    // insert is covered by the steps that follow.
    p.insert(*this, code);
    if (!m_tables.contains(t))
        m_tables.append(t);
    // However the insert ran, its rows are those of the link now.
    for (qint64 id : postingIds(t, p.moduleId, p.moduleName))
        rowInserted(t, id);
    return false;
}

// Deletes all postings of a document from one ledger and returns their number. The IDs are
// gathered before the delete, as afterwards nothing could tell which rows were gone.
qint64 SaveWriter::removePostings(const QString &table, qint64 moduleId, const QString &moduleName)
{
    const QString t = checkedTable(table);
    const QString sql = QStringLiteral("delete from %1 where (MODULID=:MID) AND (MODULADI=:MAD)").arg(t);
    rowsBefore(t, postingIds(t, moduleId, moduleName));
    const qint64 n = m_dm.remove(sql, {{QStringLiteral("MID"), moduleId}, {QStringLiteral("MAD"), moduleName}});
    noteWrite(t, 0);
    return n;
}

// ---- the protocol -----------------------------------------------------------------------------

QString refusalReason(std::exception_ptr error)
{
    // Rethrows the error to sort it by type, so the pointer must hold an exception. Any kind not
    // listed, a wrong table name for instance, gives an empty reason.
    try {
        std::rethrow_exception(error);
    } catch (const SaveConflict &e) {
        return e.reason();
    } catch (const RecordNotFound &) {
        return KayitSilinmisMesaji;
    } catch (const db::Error &e) {
        return db::turkishMessage(e);
    } catch (...) {
    }
    return {};
}

namespace {

const QString kUyari = QStringLiteral("Uyarı");

// The answer is also left in the session's MesajCevap, as with the delete question.
void refuse(const QString &text, const QString &title)
{
    session().MesajCevap = int16_t(ui::showMessage(text, title, QMessageBox::Warning, QMessageBox::Ok));
}

// The date edit wins over the request's fixed date when both are given.
QDate requestDate(const SaveRequest &r)
{
    return r.dateEdit ? r.dateEdit->date() : r.date;
}

void focusDate(const SaveRequest &r)
{
    if (r.focusDate)
        r.focusDate();
    else if (r.dateEdit)
        r.dateEdit->setFocus();
}

// An empty result means a new record. The edit is read afresh on each call, which is how runWrites
// finds the ID a form's insert has put there.
QString requestId(const SaveRequest &r)
{
    return (r.idEdit ? r.idEdit->text() : r.recordId).trimmed();
}

// A numeric ID is bound as a number, so "15" is sent as 15; text that is no whole number is bound
// as it stands.
db::Value idValue(const QString &id)
{
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    return ok ? db::Value(n) : db::Value(id);
}

// The date the record has in the database now; null when it has none or the row is gone.
QDate storedDate(TfrmDmDac &dm, const SaveRequest &r, const QString &id)
{
    if (r.table.isEmpty() || id.isEmpty())
        return {};
    const QString sql = QStringLiteral("select %1 from %2 where ID=:ID")
                            .arg(requireIdentifier(r.dateColumn), requireIdentifier(r.table));
    db::Query &q = dm.QryKayitCount;
    TfrmDmDac::setGenericSql(q, sql);
    q.setParam(QStringLiteral("ID"), idValue(id));
    q.open();
    QDate d;
    if (q.next())
        d = q.value(0).toDate();
    q.close();
    return d;
}

// Values of the hidden fields before the writes, to put back on a rollback.
class Snapshot
{
public:
    explicit Snapshot(const SaveRequest &r)
    {
        if (r.idEdit)
            take(r.idEdit);
        // The ID edit has been taken already; a second copy would only repeat its value.
        for (QObject *o : r.restoreOnRollback)
            if (o && o != r.idEdit)
                take(o);
    }
    void restore() const
    {
        // An object destroyed during the writes is skipped through its guarded pointer.
        for (const Item &i : m_items)
            if (i.object)
                i.object->setProperty(i.property.constData(), i.value);
    }

private:
    struct Item
    {
        QPointer<QObject> object;
        QByteArray property;
        QVariant value;
    };
    void take(QObject *o)
    {
        // The user property is the one a widget is edited by: "text" for a QLineEdit, "checked"
        // for a QCheckBox. Objects without one are kept by "text".
        const QMetaProperty user = o->metaObject()->userProperty();
        const QByteArray name = user.isValid() ? QByteArray(user.name()) : QByteArrayLiteral("text");
        m_items.push_back(Item{o, name, o->property(name.constData())});
    }
    std::vector<Item> m_items;
};

// Throws instead of returning null, so a missing data module is reported on the same path as a
// lost connection.
TfrmDmDac &dataModule()
{
    if (!frmDmDac)
        throw db::Error(db::ErrorKind::ConnectionFailed, QStringLiteral("no data module"));
    return *frmDmDac;
}

// The cards a save wrote: those the request refers to, the record itself when it is a card, and the cards
// the writes named (a new card's id is known only after its insert).
QList<CardRef> cardsWritten(const SaveRequest &r, const QList<CardRef> &fromWrites)
{
    QList<CardRef> out;
    auto add = [&out](const CardRef &c) {
        if (c.id != 0 && !c.table.trimmed().isEmpty() && !out.contains(c))
            out.append(c);
    };
    for (const CardRef &c : r.cards)
        add(c);
    if (isCardTable(r.table)) {
        bool ok = false;
        // Read after the writes, so a new card counts as well once its ID stands in the edit.
        const qint64 id = requestId(r).toLongLong(&ok);
        if (ok)
            add(CardRef{r.table.trimmed().toUpper(), id});
    }
    for (const CardRef &c : fromWrites)
        add(c);
    return out;
}

// After a committed save: the open lists re-read, then the session's idle transactions end. The lists read in
// the transaction the save retained: ending it first would make their reads start another, which costs the
// engine a write of its header page on every save.
void announceSafely(const QStringList &tables, const QList<CardRef> &cards, const RowsWritten &rows)
{
    // Errors end here in a message: the data is committed, and letting them out would make a
    // finished save look like a failed one.
    try {
        ListRefresh::instance().announce(tables, cards, rows);
    } catch (const db::Error &e) {
        // The save is committed; a list that cannot re-read says so.
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    } catch (const std::exception &) {
        ui::showMessage(db::turkishMessage(db::ErrorKind::Other), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    if (frmDmDac)
        frmDmDac->bosIslemleriBitir();
}

// Whether the record on screen is still in its table after the writes of an update.
bool recordExists(TfrmDmDac &dm, const SaveRequest &r, const QString &id)
{
    const QString sql =
        QStringLiteral("select count(*) as KAYSAY from %1 where ID=:ID").arg(requireIdentifier(r.table));
    return dm.kayitSay(sql, {{QStringLiteral("ID"), idValue(id)}}) > 0;
}

// Whether a table has both audit dates, per database (a change of database may bring another schema).
bool hasAuditColumns(TfrmDmDac &dm, const QString &table)
{
    static QHash<QString, bool> known;
    // The answer is remembered until the program ends, so the system table is asked once per
    // database and table.
    const QString key = dm.connectionParams().connectString() + u'|' + table.toUpper();
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return it.value();
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME=:T and "
                               "RDB$FIELD_NAME in ('SAVEDATE','EDITDATE')"));
    q.setParam(QStringLiteral("T"), table.toUpper());
    q.open();
    // Only both columns together count. With just one of them the result is 1, and the table is
    // treated as having no stamp.
    const bool has = q.next() && q.value(0).toInt64() == 2;
    q.close();
    known.insert(key, has);
    return has;
}

struct StoredRow
{
    bool audit = false; // the table has SAVEDATE and EDITDATE
    RecordStamp stamp;
};

// A stored row, locked against every other save until this transaction ends; a conflict (another save
// holds it) is thrown as db::Error for the caller to wait on.
StoredRow lockRow(TfrmDmDac &dm, const QString &tableName, const QString &id)
{
    StoredRow row;
    // Decides which columns the lock may read: a table without the audit dates is locked by its ID
    // alone, and its stamp stays unknown.
    row.audit = hasAuditColumns(dm, tableName);
    const QString table = requireIdentifier(tableName);
    db::Query q(dm.FDTransSORGU, row.audit ? QStringLiteral("select SAVEDATE, EDITDATE from %1 where ID=:ID with lock").arg(table)
                                           : QStringLiteral("select ID from %1 where ID=:ID with lock").arg(table));
    q.setParam(QStringLiteral("ID"), idValue(id));
    q.open();
    // Firebird takes the lock as the row is fetched, so this step is what locks it and cannot be
    // dropped, even where no value is used.
    const bool found = q.next();
    if (found && row.audit)
        row.stamp = RecordStamp::of(q.value(0).toVariant(), q.value(1).toVariant());
    q.close();
    if (!found)
        throw SaveConflict(KayitSilinmisMesaji);
    return row;
}

// The cards' locks, per card table in the order of its first card: a lone card through its own statement, more
// in lists of up to 16 through one (an invoice locks dozens of stock cards), each kept prepared. A card not
// found is gone.
void lockCards(TfrmDmDac &dm, const QList<CardRef> &cards)
{
    // A list of pairs instead of a hash keeps the tables in the order of their first card.
    QList<QPair<QString, QList<qint64>>> byTable;
    for (const CardRef &c : cards) {
        // An ID of 0 or less stands for no card and must not be reported as a deleted one.
        if (c.id <= 0)
            continue;
        const QString table = requireIdentifier(c.table).toUpper();
        auto it = std::find_if(byTable.begin(), byTable.end(), [&](const auto &t) { return t.first == table; });
        if (it == byTable.end()) {
            byTable.append({table, {}});
            it = byTable.end() - 1;
        }
        if (!it->second.contains(c.id))
            it->second.append(c.id);
    }
    constexpr int kList = 16;
    for (const auto &[table, ids] : byTable) {
        const bool lone = ids.size() == 1;
        QStringList markers;
        for (int i = 0; i < (lone ? 1 : kList); ++i)
            markers << QStringLiteral(":C%1").arg(i);
        db::Query &q =
            keptQuery(dm, (lone ? QStringLiteral("SaveWriter.lockCard.") : QStringLiteral("SaveWriter.lockCards.")) + table,
                      QStringLiteral("select ID from %1 where ID in (%2) with lock").arg(table, markers.join(u',')));
        for (qsizetype from = 0; from < ids.size(); from += kList) {
            // A short list repeats its last card.
            for (int i = 0; i < int(markers.size()); ++i)
                q.setParam(QStringLiteral("C%1").arg(i), ids.at(std::min<qsizetype>(from + i, ids.size() - 1)));
            QSet<qint64> found;
            try {
                q.open();
                while (q.next())
                    found.insert(q.value(0).toInt64());
            } catch (...) {
                // The statement is kept for later saves, so it must not stay open after an error.
                // A lock conflict travels on to lockRows, which decides whether to retry.
                q.close();
                throw;
            }
            q.close();
            // The database returns only rows that exist, so an ID asked for but not found is a
            // card deleted meanwhile, and the save stops.
            for (qsizetype i = from; i < from + kList && i < ids.size(); ++i)
                if (!found.contains(ids.at(i)))
                    throw SaveConflict(KartSilinmisMesaji);
        }
    }
}

bool isLockConflict(const db::Error &e)
{
    return e.kind() == db::ErrorKind::Deadlock || e.kind() == db::ErrorKind::LockConflict;
}

// How long a save waits for a record or card that another save holds; such saves take milliseconds.
constexpr int kLockWaitMs = 5000;
// The pause between two attempts; with the limit of 5000 ms this allows at most about 125
// attempts.
constexpr int kLockRetryMs = 40;

// A row written with the record, as the request names it and as it is stored.
struct LockedLink
{
    // Points into the request's linkedRows, so it is valid only while the request lives.
    const LinkedRow *link;
    QString id;
    StoredRow stored;
};

QString linkId(const LinkedRow &l)
{
    return l.idEdit ? l.idEdit->text().trimmed() : QString();
}

// Locks the record and the rows written with it (an update or delete) and the cards. While another save holds
// one of them, what was locked is let go again and the whole step retried, so two saves never wait on each
// other in a circle.
StoredRow lockRows(TfrmDmDac &dm, const SaveRequest &r, const QString &id, bool ownRow,
                   std::vector<LockedLink> *links)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            StoredRow row;
            // A retry starts over: stamps read in a failed attempt may have been changed by the
            // save that held the lock.
            links->clear();
            // A new record has no row to lock, and its linked rows are then left out too; only the
            // cards are locked.
            if (ownRow) {
                row = lockRow(dm, r.table, id);
                for (const LinkedRow &l : r.linkedRows) {
                    const QString linked = linkId(l);
                    if (!linked.isEmpty() && !l.table.isEmpty())
                        links->push_back(LockedLink{&l, linked, lockRow(dm, l.table, linked)});
                }
            }
            lockCards(dm, r.cards);
            return row;
        } catch (const db::Error &e) {
            // Only lock conflicts are worth waiting for. Any other database error, or a conflict
            // lasting past the time limit, ends the save.
            if (!isLockConflict(e) || waited.elapsed() >= kLockWaitMs)
                throw;
            // Nothing has been written by the form yet, so the rollback gives up locks and no
            // work. The transaction itself stays open for the next attempt.
            dm.FDTransSORGU.rollbackRetaining();
            QThread::msleep(kLockRetryMs);
        }
    }
}

// Every update through the protocol moves EDITDATE on, past the stored one even within the same second.
void stampUpdate(TfrmDmDac &dm, const QString &table, const QString &id, const RecordStamp &stored)
{
    // With 10:00:05 stored and the clock still at 10:00:05, 10:00:06 is written. Without the extra
    // second the stamp would not move, and another form holding the old one would miss this
    // change. It also covers a clock running behind the stored date.
    QDateTime when = auditTime();
    if (stored.editDate.isValid() && when <= stored.editDate)
        when = stored.editDate.addSecs(1);
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("update %1 set EDITDATE=:D where ID=:ID").arg(requireIdentifier(table)));
    q.setParam(QStringLiteral("D"), when);
    q.setParam(QStringLiteral("ID"), idValue(id));
    q.execute();
}

// The record's stamp as committed, for the form's next save; not known when it cannot be read.
RecordStamp committedStamp(TfrmDmDac &dm, const QString &table, const QString &id)
{
    // Runs after the commit, so a failed read must not turn the save into a failure. The stamp is
    // then unknown, and the form's next save goes without the comparison.
    try {
        if (!hasAuditColumns(dm, table))
            return {};
        db::Query q(dm.FDTransSORGU,
                    QStringLiteral("select SAVEDATE, EDITDATE from %1 where ID=:ID").arg(requireIdentifier(table)));
        q.setParam(QStringLiteral("ID"), idValue(id));
        q.open();
        RecordStamp st;
        if (q.next())
            st = RecordStamp::of(q.value(0).toVariant(), q.value(1).toVariant());
        q.close();
        return st;
    } catch (const std::exception &) {
        return {};
    }
}

// A delete shares the locks and comparisons of a save, but skips the check that the record still
// exists and the new EDITDATE.
enum class Operation { Save, Delete };
enum class WriteResult { Written, Refused, Failed };

// Runs the writes in the shared transaction: the record and its cards locked first, the stored record
// compared with what the form loaded, the checks on other rows repeated, then the form's writes. Failed
// after a rollback (the not-saved form shown with its reason), Refused when a locked check said no.
WriteResult runWrites(const SaveRequest &r, Operation op, bool editing, QStringList *tables,
                      QList<CardRef> *cards, RowsWritten *rows)
{
    // Taken before the form's writes, which may put a new ID into the edits. After a rollback that
    // ID would make the next attempt look like an update.
    const Snapshot before(r);
    TfrmDmDac *dm = frmDmDac;
    auto rollback = [&] {
        if (!dm)
            return;
        try {
            if (dm->FDTransSORGU.isActive())
                dm->FDTransSORGU.rollbackRetaining();
        } catch (...) {
            // A connection gone while rolling back has dropped the work anyway.
        }
    };
    // The ID as it was before the writes; it decides whether a stored row has to be locked and
    // compared.
    const QString id = requestId(r);
    const bool ownRow = editing && !r.table.isEmpty() && !id.isEmpty();
    std::optional<TfrmDmDac::IslemSuruyor> suruyor;
    if (dm)
        suruyor.emplace(*dm);
    try {
        // Inside the try block, so that a missing data module ends in the not-saved message.
        TfrmDmDac &m = dataModule();
        // The transaction is usually still open, because commits and rollbacks here retain it.
        if (!m.FDTransSORGU.isActive())
            m.FDTransSORGU.start();
        std::vector<LockedLink> links;
        const StoredRow stored = lockRows(m, r, id, ownRow, &links);
        if (ownRow && stored.audit) {
            // A stamp given in the request comes before the one kept on the ID edit. If neither is
            // known, there is nothing to compare and the save goes on.
            RecordStamp expected = r.loaded;
            if (!expected.known && r.idEdit)
                expected = loadedStamp(r.idEdit);
            if (expected.known && !(expected == stored.stamp))
                throw SaveConflict(KayitDegistiMesaji);
        }
        // Linked rows are held to the same rule: one of them changed by somebody else stops the
        // whole save.
        for (const LockedLink &l : links) {
            const RecordStamp expected = loadedStamp(l.link->idEdit);
            if (l.stored.audit && expected.known && !(expected == l.stored.stamp))
                throw SaveConflict(KayitDegistiMesaji);
        }
        // Runs under the locks, so what it finds in the locked rows still holds when the writes
        // follow. Its refusal shows no not-saved message here.
        if (r.lockedChecks && !r.lockedChecks()) {
            rollback();
            before.restore();
            return WriteResult::Refused;
        }
        SaveWriter w(m, editing);
        if (r.write)
            r.write(w);
        // An update that found no row is no save, whichever query the form ran it through.
        if (op == Operation::Save && ownRow) {
            if (!recordExists(m, r, id))
                throw RecordNotFound("the record to update no longer exists");
            // Comes after the form's writes, so its EDITDATE is the one that stays even if the
            // form set one.
            if (stored.audit)
                stampUpdate(m, r.table, id, stored.stamp);
            for (const LockedLink &l : links)
                if (l.stored.audit)
                    stampUpdate(m, l.link->table, l.id, l.stored.stamp);
        }
        // Read before the commit: an error here still rolls everything back.
        const RowsWritten written = w.rowsWritten();
        if (m.FDTransSORGU.isActive())
            m.FDTransSORGU.commitRetaining();
        *rows = written;
        *tables = w.tablesWritten();
        *cards = w.wroteUnnamedCards() ? QList<CardRef>() : cardsWritten(r, w.cardsWritten());
        // The save has just moved EDITDATE. Without keeping the new stamp, a second save from the
        // same open form would be refused as a conflict with the first.
        if (op == Operation::Save && r.idEdit && !r.table.isEmpty()) {
            // Asked for again, since a new record got its ID during the writes.
            const QString saved = requestId(r);
            if (!saved.isEmpty())
                rememberLoaded(r.idEdit, committedStamp(m, r.table, saved));
            for (const LinkedRow &l : r.linkedRows) {
                const QString linked = linkId(l);
                if (!linked.isEmpty() && !l.table.isEmpty())
                    rememberLoaded(l.idEdit, committedStamp(m, l.table, linked));
            }
        }
        // The idle transactions end once the lists have re-read (announceSafely).
        return WriteResult::Written;
    } catch (...) {
        const QString reason = refusalReason(std::current_exception());
        rollback();
        // The fields go back before the message is shown, so the form already shows its old values
        // behind it.
        before.restore();
        MsjKaydedilmediGoster(r.form, r.notSavedHeight, r.notSavedWidth, reason);
        return WriteResult::Failed;
    }
}

// The lock on the stored row's date (a record being changed or deleted).
enum class StoredCheck { Allowed, Locked, Failed };

// Looks at the date in the database, not the one on screen; otherwise a locked record could be
// changed by first typing an open date. A new record, or a row without a date, is allowed.
StoredCheck storedDateCheck(const SaveRequest &r, const QString &id)
{
    if (!r.hasDate || r.table.isEmpty() || r.dateColumn.isEmpty() || id.isEmpty())
        return StoredCheck::Allowed;
    QDate stored;
    try {
        stored = storedDate(dataModule(), r, id);
    } catch (const std::exception &) {
        // Not knowing the stored date must not let a locked record through.
        MsjKaydedilmediGoster(r.form, r.notSavedHeight, r.notSavedWidth, refusalReason(std::current_exception()));
        return StoredCheck::Failed;
    }
    if (stored.isNull() || Kesinlestirme(stored))
        return StoredCheck::Allowed;
    return StoredCheck::Locked;
}

// Only for results other than Allowed, which would come out as Failed.
SaveOutcome outcomeOf(StoredCheck c)
{
    return c == StoredCheck::Locked ? SaveOutcome::Refused : SaveOutcome::Failed;
}

} // namespace

// Adding and editing are separate rights, and only the value 1 grants one.
bool yazmaYetkisi(bool editing)
{
    const Session &s = session();
    if (!editing && s.YetkiEkle != 1) {
        refuse(QStringLiteral("Kayıt EKLEME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"));
        return false;
    }
    if (editing && s.YetkiDuzenle != 1) {
        refuse(QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"));
        return false;
    }
    return true;
}

bool silmeYetkisi()
{
    if (session().YetkiSil == 1)
        return true;
    refuse(QStringLiteral("Kayıt SİLME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"));
    return false;
}

SaveOutcome saveRecord(const SaveRequest &r)
{
    Session &s = session();
    // Must come before requestDate, which reads the edit's date.
    if (r.dateEdit)
        r.dateEdit->post();
    const QDate date = requestDate(r);
    if (r.hasDate) {
        if (date.isNull()) {
            refuse(QStringLiteral("Tarih Bilgisi Olmalıdır"), kUyari);
            focusDate(r);
            return SaveOutcome::Refused;
        }
        // Both ends belong to the period: a record dated on its first or last day is accepted.
        if (date < s.DonemBaslama || date > s.DonemBitis) {
            refuse(QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                   QStringLiteral("Hatalı Dönem"));
            focusDate(r);
            return SaveOutcome::Refused;
        }
    }
    try {
        // A false ends the save without a message from here, so the check has to tell the user
        // itself.
        if (r.fieldChecks && !r.fieldChecks())
            return SaveOutcome::Refused;
    } catch (const SaveConflict &e) {
        // A check that refuses by the typed refusal tells its sentence as a refusal inside the writes does.
        MsjKaydedilmediGoster(r.form, r.notSavedHeight, r.notSavedWidth, e.reason());
        return SaveOutcome::Refused;
    }

    const QString id = requestId(r);
    const bool editing = !id.isEmpty();
    // Set for new records as well, so that the mode of an earlier save does not linger.
    s.DuzenlemeModu = editing;

    // Two dates must pass: the one on screen here, and for an existing record the stored one next.
    if (r.hasDate && !Kesinlestirme(date))
        return SaveOutcome::Refused;
    if (editing) {
        const StoredCheck c = storedDateCheck(r, id);
        if (c != StoredCheck::Allowed)
            return outcomeOf(c);
    }

    if (!yazmaYetkisi(editing))
        return SaveOutcome::Refused;

    QStringList tables;
    QList<CardRef> cards;
    RowsWritten rows;
    const WriteResult written = runWrites(r, Operation::Save, editing, &tables, &cards, &rows);
    if (written != WriteResult::Written)
        return written == WriteResult::Refused ? SaveOutcome::Refused : SaveOutcome::Failed;
    // Only reached after a commit, and before the saved message, so the lists are current when the
    // user sees it.
    announceSafely(tables, cards, rows);
    kayitTemiz(r.form);
    MsjKaydedildiGoster(r.form, r.savedHeight, r.savedWidth);
    return SaveOutcome::Done;
}

SaveOutcome deleteRecord(const SaveRequest &r)
{
    Session &s = session();
    // Here the right comes first, before any date is read; saveRecord asks for it last.
    if (!silmeYetkisi())
        return SaveOutcome::Refused;
    if (r.dateEdit)
        r.dateEdit->post();
    const QString id = requestId(r);
    const QDate date = requestDate(r);
    if (r.hasDate && r.deletePeriodCheck) {
        // The period is judged by the stored date where there is one, and by the screen's only as
        // a fallback, so a changed but unsaved date does not count.
        QDate donemTarihi = date;
        if (!r.table.isEmpty() && !r.dateColumn.isEmpty() && !id.isEmpty()) {
            try {
                const QDate stored = storedDate(dataModule(), r, id);
                if (stored.isValid())
                    donemTarihi = stored;
            } catch (const std::exception &) {
                MsjKaydedilmediGoster(r.form, r.notSavedHeight, r.notSavedWidth,
                                      refusalReason(std::current_exception()));
                return SaveOutcome::Failed;
            }
        }
        if (donemTarihi.isNull() || donemTarihi < s.DonemBaslama || donemTarihi > s.DonemBitis) {
            refuse(QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                   QStringLiteral("Hatalı Dönem"));
            focusDate(r);
            return SaveOutcome::Refused;
        }
    }
    // An empty date on screen is no obstacle to a delete, unlike in saveRecord; the stored date is
    // checked next.
    if (r.hasDate && !date.isNull() && !Kesinlestirme(date))
        return SaveOutcome::Refused;
    const StoredCheck c = storedDateCheck(r, id);
    if (c != StoredCheck::Allowed)
        return outcomeOf(c);

    // The question comes after all checks that need no lock, so the user is not asked to confirm a
    // delete that they would refuse.
    const auto answer = ui::showMessage(r.confirmText, r.confirmTitle, QMessageBox::Question,
                                        QMessageBox::Yes | QMessageBox::No);
    s.MesajCevap = int16_t(answer);
    if (answer != QMessageBox::Yes)
        return SaveOutcome::Cancelled;

    QStringList tables;
    QList<CardRef> cards;
    RowsWritten rows;
    const WriteResult written = runWrites(r, Operation::Delete, true, &tables, &cards, &rows);
    if (written == WriteResult::Refused)
        return SaveOutcome::Refused;
    if (written == WriteResult::Failed)
        return SaveOutcome::Failed; // the entry form stays open: the record is still there
    announceSafely(tables, cards, rows);
    kayitTemiz(r.form);
    MsjSilindiGoster(r.form, r.deletedHeight, r.deletedWidth);
    // Closing comes last, since the messages before it still use the form.
    if (r.closeFormAfterDelete && r.form)
        r.form->close();
    return SaveOutcome::Done;
}

// An invalid date becomes an empty value instead of some default day.
db::Value dateParam(const QDate &date)
{
    return date.isValid() ? db::Value(date) : db::Value();
}

// Midnight counts as "no time": 00:00 gives an empty value, and so does 00:00:30, as seconds are
// not looked at. 00:01 is kept. Milliseconds are dropped.
db::Value timeParam(const QTime &time)
{
    if (!time.isValid() || (time.hour() == 0 && time.minute() == 0))
        return {};
    return db::Value(QTime(time.hour(), time.minute(), time.second()));
}

// Now, cut to whole seconds; stampUpdate relies on this when it steps one second past an equal
// stamp.
QDateTime auditTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

} // namespace core
