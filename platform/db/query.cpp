/*
 * Runs an SQL text with named parameters on Firebird and turns the rows it returns into Value
 * objects. The text is split into names and positions when it is set, prepared on first use and
 * kept prepared across runs. A run picks a slot type for each value, writes the values into an
 * input message, and then either opens a cursor or executes at once. Output bytes land in a buffer
 * laid out at prepare time and are decoded from there into the current row. Values must be set
 * before the run that uses them; a missing transaction start or prepare is made up on the way.
 */
#include "platform/db/query.h"

#include "platform/db/fbclient.h"

#include <QRegularExpression>

#include <cstring>
#include <vector>

using namespace Firebird;

namespace db {

using decimal::Decimal;

namespace {

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;
constexpr int kJulianOffset = 2400001; // ISC_DATE 0 is 1858-11-17
// The limit is in bytes, not characters, and is compared with the encoded text.
constexpr unsigned kMaxVarchar = 32765;
constexpr unsigned kBlobSegment = 32 * 1024; // segments must stay below 64 KB

// One message slot as the engine describes it: the scale keeps the engine's sign (-2 for two
// decimals) and the type has its nullable bit removed. Equality over all five members decides
// whether bindInput() can keep its message.
struct ParamType {
    unsigned type = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    int subType = 0;
    bool operator==(const ParamType &o) const
    {
        return type == o.type && length == o.length && scale == o.scale && charSet == o.charSet
               && subType == o.subType;
    }
};

// Must agree with what decodeRow() produces for the same column. The scale has the engine's sign,
// so a SQL_LONG with scale -2 is a Decimal and one with scale 0 an Int32. A boolean is reported as
// Int16 because it is decoded to 0 or 1, and a type not listed is Null because its cells decode to
// a null Value.
Value::Type valueTypeOf(unsigned type, int scale, unsigned charSet, int subType)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return charSet == kCharsetOctets ? Value::Type::Blob : Value::Type::Text;
    case SQL_SHORT:
        return scale < 0 ? Value::Type::Decimal : Value::Type::Int16;
    case SQL_LONG:
        return scale < 0 ? Value::Type::Decimal : Value::Type::Int32;
    case SQL_INT64:
        return scale < 0 ? Value::Type::Decimal : Value::Type::Int64;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Value::Type::Double;
    case SQL_TYPE_DATE:
        return Value::Type::Date;
    case SQL_TYPE_TIME:
        return Value::Type::Time;
    case SQL_TIMESTAMP:
        return Value::Type::DateTime;
    case SQL_BLOB:
        return subType == 1 ? Value::Type::Text : Value::Type::Blob;
    case SQL_BOOLEAN:
        return Value::Type::Int16;
    default:
        return Value::Type::Null;
    }
}

// ISC_TIME counts tenths of a millisecond since midnight: 00:00:01.234 is 1234 ms and becomes
// 12340.
ISC_TIME toIscTime(QTime t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// QTime stops at milliseconds, so the integer division drops the engine's last digit: 12345
// becomes 1234 ms.
QTime fromIscTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

// ISC_DATE is signed, so days before its zero day come out negative: 1858-11-18 gives 1 and
// 1858-11-16 gives -1.
ISC_DATE toIscDate(QDate d)
{
    return ISC_DATE(d.toJulianDay() - kJulianOffset);
}

QDate fromIscDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianOffset);
}

} // namespace

namespace {

// A result column's texts met so far with what they decoded to: a code or a name repeated down a column is
// decoded once and its rows share one string. A column whose texts seldom repeat stops looking.
struct TextMemo {
    static constexpr std::size_t Kept = 16;  // distinct texts remembered
    static constexpr int GiveUp = 256;       // misses with all of them taken before it stops looking
    std::vector<std::pair<QByteArray, Value>> seen;
    int misses = 0;
    bool off = false;

    // Compares the raw bytes, so a hit costs no UTF-8 decoding. The caller strips CHAR padding
    // first, so that equal texts have equal lengths.
    void decode(const unsigned char *p, qsizetype len, Value &out)
    {
        const char *bytes = reinterpret_cast<const char *>(p);
        if (off) {
            out = QString::fromUtf8(bytes, len);
            return;
        }
        for (const auto &[raw, value] : seen)
            if (raw.size() == len && std::memcmp(raw.constData(), bytes, std::size_t(len)) == 0) {
                out = value;
                return;
            }
        out = QString::fromUtf8(bytes, len);
        if (seen.size() < Kept) {
            // While there is room a miss is remembered and not counted. Once 16 texts are held,
            // further misses add up, hits do not reset them, and the 257th turns the memo off for
            // this column.
            seen.emplace_back(QByteArray(bytes, len), out);
        } else if (++misses > GiveUp) {
            off = true;
            // Swapping with an empty vector gives the memory back, which clear() need not do.
            std::vector<std::pair<QByteArray, Value>>().swap(seen);
        }
    }
};

} // namespace

// Engine objects and buffers of the prepared statement. The three metadata objects and the
// statement are owned here and let go in releaseHandles(). The vectors for input are indexed by
// parameter position in the text, those for output by column.
struct Query::Handles {
    IStatement *stmt = nullptr;
    IMessageMetadata *engineIn = nullptr; // what the statement expects
    IMessageMetadata *out = nullptr;      // what it returns
    IMessageMetadata *in = nullptr;       // built from the bound values
    unsigned stmtType = 0;
    bool locksRows = false; // SELECT ... WITH LOCK (the engine gives it the type of a plain SELECT)
    std::vector<ParamType> engineTypes; // each parameter's own type, read once at prepare
    std::vector<ParamType> inTypes;     // the slots of `in`
    // Byte positions inside inBuf of each value and of its null flag; they hold for the current
    // `in` only and are read again whenever it is rebuilt.
    std::vector<unsigned> inOffsets, inNullOffsets;
    std::vector<unsigned char> inBuf;
    std::vector<unsigned> outOffsets, outNullOffsets;
    std::vector<unsigned char> outBuf;
    // Encoded bytes of the text and blob parameters. The first pass of bindInput() fills them to
    // learn their lengths and the second copies them, so a text is encoded once per run.
    std::vector<QByteArray> textScratch;
    std::vector<ParamType> wanted; // scratch of bindInput
    std::vector<TextMemo> texts; // one per result column, emptied at each open
};

// Neither the text nor the transaction is used with the engine yet. The transaction is kept by
// address and must outlive the query, whose destructor still goes through it.
Query::Query(Transaction &transaction, const QString &sql) : m_tr(&transaction), m_h(std::make_unique<Handles>())
{
    m_tr->connection().addDependent(this);
    if (!sql.isEmpty())
        setSql(sql);
}

Query::~Query()
{
    // The handles go first, while the query is still registered with the connection they belong
    // to.
    releaseHandles();
    m_tr->connection().removeDependent(this);
}

// A prepared statement belongs to the connection, so it survives a move to another transaction of
// the same connection and is dropped on a move to another one, to be prepared again on next use.
// The SQL text and the parameter values stay in both cases.
void Query::setTransaction(Transaction &transaction)
{
    if (&transaction == m_tr)
        return;
    // An open cursor belongs to the old transaction, and close() must deregister it there, so this
    // comes before m_tr changes.
    close();
    if (&transaction.connection() != &m_tr->connection()) {
        releaseHandles();
        m_tr->connection().removeDependent(this);
        transaction.connection().addDependent(this);
    }
    m_tr = &transaction;
}

// Drops the old statement along with all parameter values, columns and the current row. A mistake
// in the SQL shows only at the first use that prepares it.
void Query::setSql(const QString &sql)
{
    releaseHandles();
    m_sql = sql;
    m_parsed = parseNamedParameters(sql);
    // Names are matched to their slots once here, not on every bind.
    m_slots.clear();
    // Each name is entered as written and in upper case, so slotOf() finds the usual spellings
    // with one or two hash lookups.
    for (int i = 0; i < int(m_parsed.names.size()); ++i) {
        const QString &n = m_parsed.names[i];
        m_slots.insert(n, i);
        m_slots.insert(n.toUpper(), i);
    }
    // A name has one value slot, while a position is one place in the text where a parameter
    // stands. With names [id, day] and positions [id, day, id] this becomes 0, 1, 0: id is set
    // once and bound twice.
    m_slotOf.assign(size_t(m_parsed.positions.size()), 0);
    for (qsizetype p = 0; p < m_parsed.positions.size(); ++p) {
        const QString &name = m_parsed.positions[p];
        for (int i = 0; i < int(m_parsed.names.size()); ++i)
            if (m_parsed.names[i].compare(name, Qt::CaseInsensitive) == 0) {
                m_slotOf[size_t(p)] = i;
                break;
            }
    }
    m_values = QVector<Value>(m_parsed.names.size());
    m_columns.clear();
    m_row.clear();
    m_rowsAffected = 0;
}

// Tries the spelling given, then its upper case, so names match without regard to case. Returns -1
// for a name the text does not have.
int Query::slotOf(const QString &name) const
{
    auto it = m_slots.constFind(name);
    if (it == m_slots.constEnd())
        it = m_slots.constFind(name.toUpper());
    return it == m_slots.constEnd() ? -1 : *it;
}

// Accepts the name with or without its leading colon. The value is only stored; it reaches the
// engine at the next open() or execute() and stays for later runs until it is replaced or cleared.
void Query::setParam(const QString &name, const Value &value)
{
    const bool colon = name.startsWith(QLatin1Char(':'));
    const int slot = slotOf(colon ? name.mid(1) : name);
    if (slot < 0)
        throw Error(ErrorKind::UnknownParameter,
                    QStringLiteral("The SQL text has no parameter :%1").arg(colon ? name.mid(1) : name));
    m_values[slot] = value;
}

// A name that is not found gives a null Value, the same as a parameter that was never set.
Value Query::param(const QString &name) const
{
    const int slot = slotOf(name);
    return slot < 0 ? Value() : m_values.at(slot);
}

void Query::clearParams()
{
    m_values.fill(Value());
}

// Brings the query back to its unprepared state and may be called when nothing is prepared. The
// cursor is closed first because it runs on the statement. Engine errors are swallowed, since the
// destructor comes through here.
void Query::releaseHandles() noexcept
{
    close();
    Handles &h = *m_h;
    if (h.in)
        h.in->release();
    if (h.engineIn)
        h.engineIn->release();
    if (h.out)
        h.out->release();
    h.in = h.engineIn = h.out = nullptr;
    h.inTypes.clear();
    h.engineTypes.clear();
    h.inOffsets.clear();
    h.inNullOffsets.clear();
    h.outOffsets.clear();
    h.outNullOffsets.clear();
    if (h.stmt) {
        const Connection &conn = m_tr->connection();
        bool freed = false;
        if (conn.isConnected()) {
            detail::Status st(conn.client().master);
            try {
                h.stmt->free(&st);
                freed = true;
            } catch (const FbException &) {
            }
        }
        // A successful free() also gives up our reference, so release() is called only when free()
        // failed or the connection is gone; doing both would release it twice.
        if (!freed)
            h.stmt->release();
        h.stmt = nullptr;
    }
}

// Brings the query to the point where it can be bound and run. An inactive transaction is started
// here, so callers need not start one themselves.
void Query::ensureReady()
{
    if (!m_tr->connection().isConnected())
        throw Error(ErrorKind::ConnectionFailed, QStringLiteral("Not connected to a database"));
    if (!m_tr->isActive())
        m_tr->start();
    prepare();
}

// Does nothing when a statement is already there, so repeated runs of one text pay for a single
// prepare.
void Query::prepare()
{
    Handles &h = *m_h;
    if (h.stmt)
        return;
    if (m_sql.trimmed().isEmpty())
        throw Error(ErrorKind::Other, QStringLiteral("The query has no SQL text"));
    if (!m_tr->isActive())
        m_tr->start();
    const detail::Client &c = m_tr->connection().client();
    detail::Status st(c.master);
    const QByteArray text = m_parsed.sql.toUtf8();
    detail::guardedOn(m_tr->connection(), [&] {
        // The 3 is the SQL dialect. The prefetch flag has the metadata sent along with the
        // prepare, so the getters below need no round trips of their own.
        h.stmt = m_tr->connection().attachment()->prepare(&st, m_tr->handle(), text.size(), text.constData(), 3,
                                                          IStatement::PREPARE_PREFETCH_METADATA);
        h.stmtType = h.stmt->getType(&st);
        static const QRegularExpression withLock(QStringLiteral("\\bWITH\\s+LOCK\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
        h.locksRows = m_parsed.sql.contains(withLock);
        h.engineIn = h.stmt->getInputMetadata(&st);
        h.out = h.stmt->getOutputMetadata(&st);
        // The message length depends on the output columns only, so one buffer serves each row of
        // each run.
        h.outBuf.assign(h.out->getMessageLength(&st), 0);
        m_columns.clear();
        const unsigned n = h.out->getCount(&st);
        h.outOffsets.resize(n);
        h.outNullOffsets.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            h.outOffsets[i] = h.out->getOffset(&st, i);
            h.outNullOffsets[i] = h.out->getNullOffset(&st, i);
            Column col;
            col.name = QString::fromUtf8(h.out->getAlias(&st, i));
            col.field = QString::fromUtf8(h.out->getField(&st, i));
            col.relation = QString::fromUtf8(h.out->getRelation(&st, i));
            // The lowest bit of an engine type code only says that the column may be NULL. Without
            // it 449 becomes 448, SQL_VARYING, and the switches can compare with the plain
            // constants.
            col.sqlType = int(h.out->getType(&st, i) & ~1u);
            col.subType = h.out->getSubType(&st, i);
            // The engine gives -2 for two decimals, while a Column holds 2. A positive engine
            // scale would turn negative here and is set to 0.
            col.scale = -h.out->getScale(&st, i);
            if (col.scale < 0)
                col.scale = 0;
            col.length = int(h.out->getLength(&st, i));
            col.charSet = int(h.out->getCharSet(&st, i));
            col.nullable = h.out->isNullable(&st, i);
            col.valueType = valueTypeOf(unsigned(col.sqlType), -col.scale, unsigned(col.charSet), col.subType);
            m_columns.append(col);
        }
    });
    const unsigned expected = detail::guardedOn(m_tr->connection(), [&] { return h.engineIn->getCount(&st); });
    // The handles must go before the throw: prepare() takes an existing statement as ready, and
    // the next run would otherwise bind with the wrong number of parameters.
    if (unsigned(m_parsed.positions.size()) != expected) {
        releaseHandles();
        throw Error(ErrorKind::Other, QStringLiteral("The statement takes %1 parameters but its text names %2")
                                          .arg(expected)
                                          .arg(m_parsed.positions.size()));
    }
    // The engine's own view of each parameter. bindInput() uses it for a first NULL, to tell a
    // blob from a text, and for the declared length of a text.
    detail::guardedOn(m_tr->connection(), [&] {
        h.engineTypes.resize(expected);
        for (unsigned i = 0; i < expected; ++i) {
            ParamType &t = h.engineTypes[i];
            t.type = h.engineIn->getType(&st, i) & ~1u;
            t.length = h.engineIn->getLength(&st, i);
            t.scale = h.engineIn->getScale(&st, i);
            t.charSet = h.engineIn->getCharSet(&st, i);
            t.subType = h.engineIn->getSubType(&st, i);
        }
    });
}

// Can be asked before the first run: it then prepares the statement, which may start the
// transaction, but does not execute it.
const QVector<Column> &Query::columns()
{
    if (!m_h->stmt)
        ensureReady();
    return m_columns;
}

// The reference points into the current row, whose cells the next decoded row overwrites.
const Value &Query::value(const QString &column) const
{
    return m_row.at(columnIndex(m_columns, column, true));
}

// Needs a prepared statement. The first pass chooses a type per slot and encodes texts, the middle
// part rebuilds the message if a slot changed, and the second pass writes the values. Blob
// contents are sent to the engine during the second pass.
void Query::bindInput()
{
    Handles &h = *m_h;
    const detail::Client &c = m_tr->connection().client();
    detail::Status st(c.master);
    const size_t count = m_slotOf.size();

    // A slot's type follows its value (the engine converts it to the parameter's own type). The message
    // description and buffer are kept while the values fit them: a NULL fits any slot, and a text slot is made
    // as long as the parameter's declared text or the longest text seen, so texts of other lengths reuse it.
    // Only a value of another type, scale or character set, or a longer text, builds them anew.
    std::vector<ParamType> &types = h.wanted;
    // Starting from the present slots lets the loop skip a value that fits by leaving its entry
    // alone. With no message yet, the entries are empty and a build is certain.
    types = h.in ? h.inTypes : std::vector<ParamType>(count);
    bool rebuild = !h.in;
    h.textScratch.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const Value &v = m_values.at(m_slotOf[i]);
        const ParamType &own = h.engineTypes[i];
        ParamType t;
        switch (v.type()) {
        case Value::Type::Null:
            // The null flag alone carries a NULL, so an existing slot of whatever type will do.
            // Only a first build needs a real type, and takes the parameter's own.
            if (h.in)
                continue;
            t = own;
            break;
        case Value::Type::Int16:
            t = {SQL_SHORT, 2, 0, 0, 0};
            break;
        case Value::Type::Int32:
            t = {SQL_LONG, 4, 0, 0, 0};
            break;
        case Value::Type::Int64:
            t = {SQL_INT64, 8, 0, 0, 0};
            break;
        case Value::Type::Decimal:
            // The unscaled integer is sent and the slot carries the scale: 12.34 is 1234 with
            // scale -2. Binding 1.234 next needs scale -3 and so a new message.
            t = {SQL_INT64, 8, -v.toDecimal().scale, 0, 0};
            break;
        case Value::Type::Double:
            t = {SQL_DOUBLE, 8, 0, 0, 0};
            break;
        case Value::Type::Date:
            t = {SQL_TYPE_DATE, 4, 0, 0, 0};
            break;
        case Value::Type::Time:
            t = {SQL_TYPE_TIME, 4, 0, 0, 0};
            break;
        case Value::Type::DateTime:
            t = {SQL_TIMESTAMP, 8, 0, 0, 0};
            break;
        case Value::Type::Text:
        case Value::Type::Blob: {
            const bool text = v.type() == Value::Type::Text;
            QByteArray &bytes = h.textScratch[i];
            bytes = text ? v.toString().toUtf8() : v.toBytes();
            // A blob parameter's slot holds just the 8-byte blob id; the bytes travel separately,
            // so the VARCHAR limit below does not apply to them.
            if (own.type == SQL_BLOB) {
                t = {SQL_BLOB, 8, 0, 0, own.subType};
                break;
            }
            // The check is on encoded bytes: 20000 letters "ş" take two bytes each in UTF-8, 40000
            // in all, and are refused.
            if (unsigned(bytes.size()) > kMaxVarchar)
                throw Error(ErrorKind::Arithmetic, QStringLiteral("Parameter :%1 is too long (%2 bytes)")
                                                       .arg(m_parsed.positions[qsizetype(i)])
                                                       .arg(bytes.size()));
            const unsigned charSet = text ? kCharsetUtf8 : kCharsetOctets;
            // An empty text still gets a slot one byte long; its real length of 0 is written with
            // the value.
            const unsigned needed = unsigned(qMax<qsizetype>(1, bytes.size()));
            const ParamType &slot = types[i];
            if (!rebuild && slot.type == SQL_VARYING && slot.charSet == charSet && slot.length >= needed)
                continue;
            // For a parameter declared with 40 bytes, a 10-byte text gets a slot of 40. If a
            // 60-byte text follows, the slot grows to 60, and a later text of 20 bytes fits
            // without a rebuild.
            unsigned length = needed;
            if (own.type == SQL_TEXT || own.type == SQL_VARYING)
                length = qMax(length, qMin(own.length, kMaxVarchar));
            // A slot does not shrink while its character set stays the same, so alternating long
            // and short texts do not rebuild the message each time.
            if (slot.type == SQL_VARYING && slot.charSet == charSet)
                length = qMax(length, slot.length);
            t = {SQL_VARYING, length, 0, charSet, 0};
            break;
        }
        }
        if (!(t == types[i])) {
            types[i] = t;
            rebuild = true;
        }
    }

    if (rebuild) {
        IMetadataBuilder *b = nullptr;
        try {
            b = c.master->getMetadataBuilder(st.get(), unsigned(count));
            for (size_t i = 0; i < count; ++i) {
                const ParamType &t = types[i];
                b->setType(st.get(), unsigned(i), t.type);
                if (t.type == SQL_BLOB || t.type == SQL_TEXT || t.type == SQL_VARYING)
                    b->setSubType(st.get(), unsigned(i), t.subType);
                b->setLength(st.get(), unsigned(i), t.length);
                b->setScale(st.get(), unsigned(i), t.scale);
                if (t.type == SQL_TEXT || t.type == SQL_VARYING || t.type == SQL_BLOB)
                    b->setCharSet(st.get(), unsigned(i), t.charSet);
            }
            IMessageMetadata *meta = b->getMetadata(st.get());
            b->release();
            // Cleared after its release so that the catch block below does not release the builder
            // a second time.
            b = nullptr;
            // The old message is let go only once the new one exists.
            if (h.in)
                h.in->release();
            h.in = meta;
            h.inTypes = types;
            // Offsets and size belong to the new layout, so the buffer starts afresh; the second
            // pass then fills each slot or marks it NULL.
            h.inBuf.assign(h.in->getMessageLength(st.get()), 0);
            h.inOffsets.resize(count);
            h.inNullOffsets.resize(count);
            for (size_t i = 0; i < count; ++i) {
                h.inOffsets[i] = h.in->getOffset(st.get(), unsigned(i));
                h.inNullOffsets[i] = h.in->getNullOffset(st.get(), unsigned(i));
            }
        } catch (const FbException &e) {
            if (b)
                b->release();
            if (h.in)
                h.in->release();
            h.in = nullptr; // half built: the next bind builds it whole
            throw detail::toError(c, e.getStatus());
        }
    }

    detail::guardedOn(m_tr->connection(), [&] {
        unsigned char *buf = h.inBuf.data();
        for (size_t i = 0; i < count; ++i) {
            const Value &v = m_values.at(m_slotOf[i]);
            // The engine's null flag is a short: -1 for NULL, 0 for a value. The bytes of a NULL
            // slot keep what they had and are not read.
            const short nullFlag = v.isNull() ? -1 : 0;
            std::memcpy(buf + h.inNullOffsets[i], &nullFlag, sizeof nullFlag);
            if (v.isNull())
                continue;
            unsigned char *p = buf + h.inOffsets[i];
            // The switch goes by the slot, which for a value that is not NULL matches the value's
            // type, since the first pass would otherwise have changed the slot.
            switch (h.inTypes[i].type) {
            case SQL_SHORT: {
                const qint16 x = qint16(v.toInt());
                std::memcpy(p, &x, 2);
                break;
            }
            case SQL_LONG: {
                const qint32 x = v.toInt();
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_INT64: {
                const qint64 x = v.type() == Value::Type::Decimal ? v.toDecimal().value : v.toInt64();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_DOUBLE: {
                const double x = v.toDouble();
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_TYPE_DATE: {
                const ISC_DATE x = toIscDate(v.toDate());
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_TYPE_TIME: {
                const ISC_TIME x = toIscTime(v.toTime());
                std::memcpy(p, &x, 4);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                ISC_TIMESTAMP x;
                x.timestamp_date = toIscDate(dt.date());
                x.timestamp_time = toIscTime(dt.time());
                std::memcpy(p, &x, 8);
                break;
            }
            case SQL_VARYING: {
                // A VARCHAR slot is a two-byte length followed by the bytes. What a longer earlier
                // text left behind them is outside that length and needs no clearing.
                const QByteArray &bytes = h.textScratch[i];
                const quint16 len = quint16(bytes.size());
                std::memcpy(p, &len, 2);
                std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
                break;
            }
            case SQL_BLOB: {
                const QByteArray &bytes = h.textScratch[i];
                ISC_QUAD id;
                // A new blob is made in the current transaction at each bind, and its id goes into
                // the message. An empty value skips the loop and gives an empty blob, not NULL.
                IBlob *blob = m_tr->connection().attachment()->createBlob(&st, m_tr->handle(), &id, 0, nullptr);
                try {
                    // 70000 bytes go out as segments of 32768, 32768 and 4464.
                    for (qsizetype pos = 0; pos < bytes.size(); pos += kBlobSegment) {
                        const unsigned n = unsigned(qMin<qsizetype>(kBlobSegment, bytes.size() - pos));
                        blob->putSegment(&st, n, bytes.constData() + pos);
                    }
                    // A successful close() gives up the reference, which is why release() stands
                    // only in the error path.
                    blob->close(&st);
                } catch (...) {
                    blob->release();
                    throw;
                }
                std::memcpy(p, &id, sizeof id);
                break;
            }
            default:
                break;
            }
        }
    });
}

// Reads the output buffer just filled by a fetch or an execute and replaces the current row.
// Values are copied out with memcpy because the buffer is plain bytes.
void Query::decodeRow()
{
    Handles &h = *m_h;
    const detail::Client &c = m_tr->connection().client();
    detail::Status st(c.master);
    const int n = int(m_columns.size());
    m_row.resize(n);
    // open() empties the memos, so they are made again at the first row, one for each column.
    if (h.texts.size() != std::size_t(n))
        h.texts.assign(std::size_t(n), TextMemo());
    const unsigned char *buf = h.outBuf.data();
    detail::guardedOn(m_tr->connection(), [&] {
        for (int i = 0; i < n; ++i) {
            const Column &col = m_columns[i];
            short isNull;
            std::memcpy(&isNull, buf + h.outNullOffsets[size_t(i)], sizeof isNull);
            if (isNull) {
                m_row[i] = Value();
                continue;
            }
            const unsigned char *p = buf + h.outOffsets[size_t(i)];
            switch (col.sqlType) {
            case SQL_TEXT: {
                if (col.charSet == int(kCharsetOctets)) {
                    // Binary CHAR keeps its full length, since a trailing byte equal to a space
                    // may be data.
                    m_row[i] = QByteArray(reinterpret_cast<const char *>(p), col.length);
                } else {
                    // "AB" in a column of 5 bytes arrives as "AB   " and is cut to 2. A text of
                    // nothing but spaces becomes an empty text, not NULL.
                    qsizetype len = col.length;
                    while (len > 0 && p[len - 1] == ' ')
                        --len; // CHAR comes padded
                    h.texts[size_t(i)].decode(p, len, m_row[i]);
                }
                break;
            }
            case SQL_VARYING: {
                quint16 len;
                std::memcpy(&len, p, 2);
                if (col.charSet == int(kCharsetOctets))
                    m_row[i] = QByteArray(reinterpret_cast<const char *>(p + 2), len);
                else
                    h.texts[size_t(i)].decode(p + 2, len, m_row[i]);
                break;
            }
            case SQL_SHORT: {
                qint16 x;
                std::memcpy(&x, p, 2);
                // 1234 with scale 2 becomes the Decimal 12.34, with no floating point in between.
                // The two wider integer types follow the same rule.
                m_row[i] = col.scale > 0 ? Value(Decimal{x, col.scale}) : Value(x);
                break;
            }
            case SQL_LONG: {
                qint32 x;
                std::memcpy(&x, p, 4);
                m_row[i] = col.scale > 0 ? Value(Decimal{x, col.scale}) : Value(x);
                break;
            }
            case SQL_INT64: {
                qint64 x;
                std::memcpy(&x, p, 8);
                m_row[i] = col.scale > 0 ? Value(Decimal{x, col.scale}) : Value(x);
                break;
            }
            case SQL_FLOAT: {
                float x;
                std::memcpy(&x, p, 4);
                // Widening keeps the float's exact value, so a stored 0.1 shows up as about
                // 0.10000000149.
                m_row[i] = double(x);
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double x;
                std::memcpy(&x, p, 8);
                m_row[i] = x;
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE x;
                std::memcpy(&x, p, 4);
                m_row[i] = fromIscDate(x);
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME x;
                std::memcpy(&x, p, 4);
                m_row[i] = fromIscTime(x);
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP x;
                std::memcpy(&x, p, 8);
                m_row[i] = QDateTime(fromIscDate(x.timestamp_date), fromIscTime(x.timestamp_time));
                break;
            }
            case SQL_BOOLEAN:
                m_row[i] = qint16(*p ? 1 : 0);
                break;
            case SQL_BLOB: {
                // The row holds only the blob's id. The content is read here, while the
                // transaction is active, so walking rows costs extra calls for each blob that is
                // not NULL.
                ISC_QUAD id;
                std::memcpy(&id, p, sizeof id);
                IBlob *blob = m_tr->connection().attachment()->openBlob(&st, m_tr->handle(), &id, 0, nullptr);
                QByteArray data;
                try {
                    char seg[kBlobSegment];
                    for (;;) {
                        unsigned got = 0;
                        const int rc = blob->getSegment(&st, sizeof seg, seg, &got);
                        // A segment longer than the buffer comes in pieces with another return
                        // code, and the loop appends them in turn; only the end of the blob stops
                        // it.
                        if (rc == IStatus::RESULT_NO_DATA)
                            break;
                        data.append(seg, qsizetype(got));
                    }
                    blob->close(&st);
                } catch (...) {
                    blob->release();
                    throw;
                }
                if (col.subType == 1)
                    m_row[i] = QString::fromUtf8(data);
                else
                    m_row[i] = data;
                break;
            }
            default:
                m_row[i] = Value();
                break;
            }
        }
    });
}

bool Query::isCursorStatement() const
{
    return m_h->stmtType == isc_info_sql_stmt_select || m_h->stmtType == isc_info_sql_stmt_select_for_upd;
}

// Starts a run and leaves the rows to next(). A statement that returns columns without a cursor,
// such as INSERT ... RETURNING, is executed at once, and its row is then handed out by next() like
// that of a one-row select.
void Query::open()
{
    close();
    ensureReady();
    bindInput();
    Handles &h = *m_h;
    const detail::Client &c = m_tr->connection().client();
    detail::Status st(c.master);
    m_rowsAffected = 0;
    h.texts.clear(); // what the last run met is no guide to this one
    if (isCursorStatement()) {
        if (h.stmtType != isc_info_sql_stmt_select || h.locksRows)
            m_tr->notePendingWork(); // its locks are held until the transaction ends
        detail::guardedOn(m_tr->connection(), [&] {
            m_cursor = h.stmt->openCursor(&st, m_tr->handle(), h.in, h.inBuf.data(), h.out, 0);
        });
        // Registered only after the cursor has opened; close() takes it out again.
        m_tr->addCursor(this);
        return;
    }
    runStatement();
    // Set last, so a failed execution leaves no row for next() to report.
    m_singletonPending = !m_columns.isEmpty();
}

// Moves to the next row and returns false at the end, where it also closes the cursor. Further
// calls keep returning false, and the current row still holds the last one read.
bool Query::next()
{
    if (m_singletonPending) {
        m_singletonPending = false;
        return true; // the row execute() returned
    }
    if (!m_cursor)
        return false;
    auto *rs = static_cast<IResultSet *>(m_cursor);
    const detail::Client &c = m_tr->connection().client();
    detail::Status st(c.master);
    const int rc = detail::guardedOn(m_tr->connection(), [&] { return rs->fetchNext(&st, m_h->outBuf.data()); });
    if (rc != IStatus::RESULT_OK) {
        close();
        return false;
    }
    decodeRow();
    return true;
}

// Ends the run but keeps the prepared statement and the parameter values, so open() can follow
// directly. Calling it with nothing open is harmless, and an engine error while closing is not
// reported.
void Query::close() noexcept
{
    m_singletonPending = false;
    if (!m_cursor)
        return;
    auto *rs = static_cast<IResultSet *>(m_cursor);
    m_cursor = nullptr;
    m_tr->removeCursor(this);
    const Connection &conn = m_tr->connection();
    if (conn.isConnected()) {
        detail::Status st(conn.client().master);
        try {
            rs->close(&st); // releases on success
            return;
        } catch (const FbException &) {
        }
    }
    // Reached only when the connection is gone or the engine's close failed; our reference is then
    // still held and must be dropped here.
    rs->release();
}

// Reads the whole result into memory; the last next() closes the cursor. A result without rows
// still carries its columns.
RowSet Query::openAll()
{
    open();
    RowSet rs;
    rs.m_columns = m_columns;
    while (next())
        rs.appendRow(m_row);
    rs.squeeze();
    return rs;
}

// Returns the number of affected records, or 0 for a select however many rows it had. After a
// statement with RETURNING the row can be read with value() straight away, without next().
qint64 Query::execute()
{
    close();
    ensureReady();
    // The statement type is known only after the prepare in ensureReady(). open() does its own
    // binding, so this branch comes before bindInput().
    if (isCursorStatement()) {
        // A select run for its side effects: walk the rows and forget them.
        open();
        while (next()) {
        }
        return 0;
    }
    bindInput();
    runStatement();
    return m_rowsAffected;
}

// Executes a statement that has no cursor; the input must be bound already. Output metadata and
// buffer are passed only when the statement returns columns, and without them the current row is
// emptied so that no old row remains.
void Query::runStatement()
{
    Handles &h = *m_h;
    const detail::Client &c = m_tr->connection().client();
    detail::Status st(c.master);
    const bool hasOutput = !m_columns.isEmpty();
    // Noted before the call, so the transaction counts as having work even when the execution
    // throws.
    m_tr->notePendingWork();
    detail::guardedOn(m_tr->connection(), [&] {
        h.stmt->execute(&st, m_tr->handle(), h.in, h.inBuf.data(), hasOutput ? h.out : nullptr,
                        hasOutput ? h.outBuf.data() : nullptr);
        m_rowsAffected = qint64(h.stmt->getAffectedRecords(&st));
    });
    if (hasOutput)
        decodeRow();
    else
        m_row.clear();
}

} // namespace db
