/*
 * Keeps a catalogue of SQL texts by name and runs the program's database work through one
 * connection and two transactions. A name registered in the catalogue becomes a query object the
 * first time it is asked for, bound to the transaction chosen at registration, and is reused from
 * then on. The write and count helpers load SQL and parameters into fixed query objects and leave
 * the commit to their caller. When a transaction reports that it may be idle, its hook queues a
 * check in the event loop, which commits it if no cursor, pending work or running save needs it.
 */
#include "core/uDmDac.h"

#include "core/session.h"
#include "database/src/schema.h"
#include "platform/os/endsignals.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <stdexcept>
#include <utility>

namespace core {

TfrmDmDac *frmDmDac = nullptr;

namespace {

struct NamedDef
{
    QString sql;
    QueryTransaction tr = QueryTransaction::Sorgu;
};

// The hash is a local static, built on the first call, so registrations that run while global
// objects are still being constructed in other source files find it ready whatever the order of
// those files.
QHash<QString, NamedDef> &catalogue()
{
    static QHash<QString, NamedDef> c;
    return c;
}

// ASCII letters, digits, underscore and dollar only, with a letter first: TBLCARIHAR passes, while
// an empty text, a leading digit, a space or a quote fails.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

} // namespace

void registerNamedQuery(const QString &name, const QString &sql, QueryTransaction tr)
{
    auto &c = catalogue();
    // The comparison is by exact text, so even a different space or letter case in the SQL counts
    // as another definition. The transaction is compared too, because it decides where the query
    // will run.
    auto it = c.find(name);
    if (it != c.end()) {
        if (it->sql != sql || it->tr != tr)
            throw std::logic_error(("named query registered twice with different SQL: " + name).toStdString());
        return;
    }
    c.insert(name, NamedDef{sql, tr});
}

bool isNamedQueryRegistered(const QString &name)
{
    return catalogue().contains(name);
}

QString namedQuerySql(const QString &name)
{
    return catalogue().value(name).sql;
}

// The connection is declared before the transactions, and they before the queries, so each is
// constructed before whatever is bound to it and destroyed after it. Keep that order in the class
// when adding members.
TfrmDmDac::TfrmDmDac(QObject *parent)
    : QObject(parent),
      FDTransSORGU(FDConnection1),
      FDTransUPDATE(FDConnection1),
      QryInserting(FDTransSORGU),
      QryInsertingLarge(FDTransSORGU),
      QryUpdating(FDTransSORGU),
      QryUpdatingLarge(FDTransSORGU),
      QryDeleting(FDTransSORGU),
      QryIndexOlustur(FDTransSORGU),
      QryKodArt(FDTransSORGU, HelperSql::QryKodArt),
      QryKayKont(FDTransSORGU, HelperSql::QryKayKont),
      QryKayitCount(FDTransSORGU, HelperSql::QryKayitCount),
      QryVirmanDegArt(FDTransSORGU, HelperSql::QryVirmanDegArt),
      QryKasaVarSay(FDTransSORGU, HelperSql::QryKasaVarSay),
      QryHesapVarSay(FDTransSORGU, HelperSql::QryHesapVarSay),
      QryStokDepoVarSay(FDTransSORGU, HelperSql::QryStokDepoVarSay)
{
    setObjectName(QStringLiteral("frmDmDac"));
    if (!frmDmDac)
        frmDmDac = this;
    // The hook only queues work and never commits on the spot, since it can be called while a
    // query is still in the middle of closing.
    for (db::Transaction *tr : {&FDTransSORGU, &FDTransUPDATE})
        tr->setIdleHook([this] { bosIslemleriSonraBitir(); });
}

TfrmDmDac::~TfrmDmDac()
{
    // The hooks capture this object, so they are removed first; freeing the queries below could
    // otherwise call back into a module that is being destroyed.
    for (db::Transaction *tr : {&FDTransSORGU, &FDTransUPDATE})
        tr->setIdleHook({});
    // The named queries hold statements of the transactions below them; free them first.
    m_named.clear();
    if (frmDmDac == this)
        frmDmDac = nullptr;
}

TfrmDmDac *TfrmDmDac::olustur()
{
    // The constructor stores the pointer in the global itself, so the result of new is not kept
    // here. The object gets no parent, so no Qt parent will delete it.
    if (!frmDmDac)
        new TfrmDmDac; // becomes frmDmDac
    return frmDmDac;
}

void TfrmDmDac::connect(const db::ConnectionParams &params)
{
    FDConnection1.attach(params);
    // Reached only when attach did not throw, so a failed first attempt leaves
    // hasConnectionParams() false.
    m_connectedOnce = true;
    os::keepEndSignalsBlocked();
}

void TfrmDmDac::connect(const QString &database, const QString &engine, const QString &user,
                        const QString &password, const QString &host, const QString &libraryDir)
{
    db::ConnectionParams p;
    p.engine = engine;
    p.database = database;
    p.user = user;
    p.password = password;
    p.host = host;
    p.libraryDir = libraryDir;
    connect(p);
}

void TfrmDmDac::disconnect()
{
    FDConnection1.detach();
}

// Every caller of one name gets the same object, with its one cursor and one set of parameters.
// Code still reading rows from it must not call anything that reopens the same name; okuHepsi
// avoids this by copying the rows out.
db::Query &TfrmDmDac::query(const QString &name)
{
    auto it = m_named.find(name);
    if (it != m_named.end())
        return *it->second;
    auto def = catalogue().constFind(name);
    if (def == catalogue().constEnd())
        throw std::out_of_range(("no named query " + name).toStdString());
    db::Transaction &tr = def->tr == QueryTransaction::Update ? FDTransUPDATE : FDTransSORGU;
    auto q = std::make_unique<db::Query>(tr, def->sql);
    // The reference is taken before the move, because q is empty afterwards. The query itself
    // stays at the same address, so references handed out remain valid until the module is
    // destroyed.
    db::Query &ref = *q;
    m_named.emplace(name, std::move(q));
    return ref;
}

void TfrmDmDac::setGenericSql(db::Query &q, const QString &sql)
{
    // Pass changing values as parameters and not inside the SQL text: a text that differs on each
    // call takes the other branch and loses the prepared statement.
    if (q.sql() == sql) {
        q.close();
        q.clearParams();
    } else {
        q.setSql(sql);
    }
}

void TfrmDmDac::setParams(db::Query &q, const Params &params)
{
    for (const auto &[name, value] : params)
        q.setParam(name, value);
}

qint64 TfrmDmDac::insertLarge(const QString &sql, const Params &params)
{
    setGenericSql(QryInsertingLarge, sql);
    setParams(QryInsertingLarge, params);
    // The INSERT is opened and not executed because RETURNING delivers the new ID as a result row.
    // The column must be called ID in the result.
    QryInsertingLarge.open();
    if (!QryInsertingLarge.next())
        throw db::Error(db::ErrorKind::Other, QStringLiteral("INSERT returned no ID"));
    const qint64 id = QryInsertingLarge.value(QStringLiteral("ID")).toInt64();
    QryInsertingLarge.close();
    return id;
}

db::RowSet TfrmDmDac::okuHepsi(const QString &name, const Params &params)
{
    db::Query &q = query(name);
    q.close();
    setParams(q, params);
    db::RowSet rows = q.openAll();
    q.close();
    return rows;
}

qint32 TfrmDmDac::insert(const QString &sql, const Params &params)
{
    setGenericSql(QryInserting, sql);
    setParams(QryInserting, params);
    QryInserting.open();
    if (!QryInserting.next())
        throw db::Error(db::ErrorKind::Other, QStringLiteral("INSERT returned no ID"));
    const qint64 id = QryInserting.value(QStringLiteral("ID")).toInt64();
    QryInserting.close();
    // The row is already inserted when this check runs, so an ID of 2147483648, one above the
    // limit, throws with the insert still in the transaction; the caller has to roll it back.
    if (id > INT32_MAX || id < INT32_MIN)
        throw db::Error(db::ErrorKind::Arithmetic,
                        QStringLiteral("ID %1 does not fit the 32-bit insert query").arg(id));
    return qint32(id);
}

qint64 TfrmDmDac::updateLarge(const QString &sql, const Params &params)
{
    setGenericSql(QryUpdatingLarge, sql);
    setParams(QryUpdatingLarge, params);
    return QryUpdatingLarge.execute();
}

qint64 TfrmDmDac::update(const QString &sql, const Params &params)
{
    setGenericSql(QryUpdating, sql);
    setParams(QryUpdating, params);
    return QryUpdating.execute();
}

qint64 TfrmDmDac::remove(const QString &sql, const Params &params)
{
    setGenericSql(QryDeleting, sql);
    setParams(QryDeleting, params);
    return QryDeleting.execute();
}

namespace {
// The column name must match the alias in the SQL, KAYSAY or KAYKONT for the two callers below. A
// statement that returns no row counts as 0.
qint64 countThrough(db::Query &q, const QString &sql, const Params &params, const QString &column)
{
    TfrmDmDac::setGenericSql(q, sql);
    TfrmDmDac::setParams(q, params);
    q.open();
    qint64 n = 0;
    if (q.next())
        n = q.value(column).toInt64();
    q.close();
    return n;
}
} // namespace

qint64 TfrmDmDac::kayitSay(const QString &sql, const Params &params)
{
    return countThrough(QryKayitCount, sql, params, QStringLiteral("KAYSAY"));
}

qint64 TfrmDmDac::kayitKontrol(const QString &sql, const Params &params)
{
    return countThrough(QryKayKont, sql, params, QStringLiteral("KAYKONT"));
}

QString TfrmDmDac::sonKod(const KodSerisi &seri)
{
    // The row the series select ends on: the highest ID. Scanning and sorting the whole table for it on
    // every save grows with the ledger, so look first at the rows from the table's generator value up,
    // which the primary key finds at once; any row there is above all others, so the highest of them is
    // the highest of all. Only when none is visible (the newest row deleted, or another computer's row not
    // committed yet) is the whole table read.
    const QString table = QString::fromLatin1(seri.tablo);
    const QString column = QString::fromLatin1(seri.kolon);
    // Table and column names cannot be bound as parameters and are written into the SQL text, so
    // anything but a plain identifier is refused before the text is built.
    if (!isIdentifier(table) || !isIdentifier(column))
        throw std::invalid_argument("code series with a malformed table or column");
    // Both selects are named queries of the catalogue, kept prepared from one save to the next (a save draws
    // from several series, so one shared statement would be prepared again for each). They run in
    // FDTransSORGU, the save's own read-committed transaction, so other stations' committed rows are seen.
    const QString generator = database::generatorName(table);
    const QString name = QStringLiteral("TfrmDmDac.sonKod.%1.%2.").arg(table.toUpper(), column.toUpper());
    // gen_id with step 0 reads the generator without advancing it. With IDs up to 7 and the
    // generator at 7, this select finds row 7; if row 7 was deleted it finds nothing, and the
    // second select returns the code of row 6.
    const QString top = QStringLiteral("select first 1 ID, %1 as KOD from %2 where ID >= gen_id(%3, 0) order by ID desc")
                            .arg(column, table, generator);
    const QString all = QStringLiteral("select first 1 ID, %1 as KOD from %2 order by ID desc").arg(column, table);
    for (const auto &[suffix, sql] : {std::pair{QStringLiteral("top"), top}, std::pair{QStringLiteral("all"), all}}) {
        // The name is in upper case, so a series spelled in another letter case shares the entry.
        // This test then skips registering a text that differs only in case, which would throw.
        if (!isNamedQueryRegistered(name + suffix))
            registerNamedQuery(name + suffix, sql);
        db::Query &q = query(name + suffix);
        q.close();
        q.open();
        const bool found = q.next();
        const QString kod = found ? q.value(QStringLiteral("KOD")).toString() : QString();
        q.close();
        // A row with an empty code also ends the search: what counts is that the newest row
        // exists, not that it has a code.
        if (found)
            return kod;
    }
    return {};
}

const KodSerisi *TfrmDmDac::seriBul(const QString &table, const QString &column)
{
    // The loop variable is a reference because its address is returned; a copy would leave the
    // caller with a dangling pointer.
    for (const KodSerisi &s : KodSerileri)
        if (table.compare(QLatin1String(s.tablo), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(s.kolon), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void TfrmDmDac::bosIslemleriBitir()
{
    // Pending work is not asked about here, unlike in the queued version below, so a call in the
    // middle of a save would commit its half-finished writes. Each transaction has its own try, so
    // a failure in the first does not keep the second from being ended.
    for (db::Transaction *tr : {&FDTransSORGU, &FDTransUPDATE}) {
        try {
            if (tr->isActive() && !tr->hasOpenCursors())
                tr->commit();
        } catch (const std::exception &) {
            // Nothing was pending: a failure to end it changes nothing written.
        }
    }
}

void TfrmDmDac::bosIslemleriSonraBitir()
{
    // The flag folds many requests into one queued call: ten cursors closed in one handler lead to
    // a single check. Without an application object there is no event loop to deliver the call, so
    // nothing is queued.
    if (m_bitirmeBekliyor || !QCoreApplication::instance())
        return;
    m_bitirmeBekliyor = true;
    QMetaObject::invokeMethod(this, [this] { bekleyenBosIslemleriBitir(); }, Qt::QueuedConnection);
}

void TfrmDmDac::bekleyenBosIslemleriBitir()
{
    // Cleared before anything else, so that a request arriving during the commits below, or after
    // the early return, can queue a new check.
    m_bitirmeBekliyor = false;
    if (m_islemSuruyor > 0)
        return; // the save's end asks again
    for (db::Transaction *tr : {&FDTransSORGU, &FDTransUPDATE}) {
        try {
            if (tr->isActive() && !tr->hasOpenCursors() && !tr->hasPendingWork())
                tr->commit();
        } catch (const std::exception &) {
            // Only reads ran in it: a failure to end it changes nothing written.
        }
    }
}

TfrmDmDac::IslemSuruyor::IslemSuruyor(TfrmDmDac &dm) : m_dm(dm) { ++m_dm.m_islemSuruyor; }

// Saves may nest: the counter goes 0, 1, 2, 1, 0, and only the last step back to 0 asks for the
// idle check.
TfrmDmDac::IslemSuruyor::~IslemSuruyor()
{
    if (--m_dm.m_islemSuruyor == 0)
        m_dm.bosIslemleriSonraBitir();
}

void TfrmDmDac::varsayilanlariOku()
{
    Session &s = session();
    // A query without a row leaves v as a NULL value. The value is taken out before the close,
    // which frees the cursor so that the transaction can go idle.
    auto first = [](db::Query &q, const QString &column) {
        q.close();
        q.open();
        db::Value v;
        if (q.next())
            v = q.value(column);
        q.close();
        return v;
    };
    s.VarsayilanKasaID = first(QryKasaVarSay, QStringLiteral("ID")).toInt64();
    s.VarsayilanHesapID = first(QryHesapVarSay, QStringLiteral("ID")).toInt64();
    s.VarsayilanDepoAdi = first(QryStokDepoVarSay, QStringLiteral("DEPOADI")).toString().trimmed();
}

// ---- calculated fields --------------------------------------------------------------------------

decimal::Decimal paraOku(const db::Value &v)
{
    // Integers are taken over exactly, without passing through a double. For decimals a tie goes
    // to the even last digit: 0.12345 becomes 0.1234 and 0.12355 becomes 0.1236. Types not listed
    // are read as a double first, so a tie there depends on the nearest binary value.
    switch (v.type()) {
    case db::Value::Type::Null:
        return {};
    case db::Value::Type::Int16:
    case db::Value::Type::Int32:
    case db::Value::Type::Int64:
        return decimal::Decimal::fromInteger(v.toInt64());
    case db::Value::Type::Decimal: {
        const decimal::Decimal d = v.toDecimal();
        return decimal::Decimal::fromDb(d.value, d.scale, decimal::Rounding::HalfEven);
    }
    default:
        return decimal::Decimal::fromDouble(v.toDouble(), decimal::Rounding::HalfEven);
    }
}

} // namespace core
