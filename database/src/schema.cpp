/*
 * Holds the schema's lists of indexes and tables and builds SQL text from them. The indexes are
 * parsed from a text resource and the tables are fixed in code; both lists are made on first use
 * and then shared by reference. The statement builders only return text, and running it is left to
 * the caller. Names are put into that text unquoted, so they are checked beforehand: index entries
 * while parsing, table names against the table list.
 */
#include "database/src/schema.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

// A resource of a static library is linked in only when something refers to its initialiser.
static void initDatabaseResources() { Q_INIT_RESOURCE(database); }

namespace database {

namespace {

// A line reads name, table, columns and optionally DESCENDING, parted by blanks: "IX_A TBL_A
// COL1,COL2 DESCENDING". One bad line throws and no list results, so a typing error cannot
// silently lose an index.
QList<IndexDef> loadIndexes() {
    initDatabaseResources();
    QFile f(QStringLiteral(":/database/indexes.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("index list resource missing");
    QList<IndexDef> list;
    static const QRegularExpression ws(QStringLiteral("\\s+"));
    static const QRegularExpression ident(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    int lineNo = 0;
    while (!f.atEnd()) {
        // Counted before blank and "#" lines are skipped, so the number in the error matches the
        // line in the text file.
        ++lineNo;
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(ws);
        // The columns must be joined by commas without blanks: "COL1, COL2" splits into one part
        // more, and that part is not DESCENDING, so the line is refused.
        bool columnsOk = parts.size() == 3 || (parts.size() == 4 && parts[3] == QLatin1String("DESCENDING"));
        // The empty list guards parts[2], which a short line does not have. An empty column, as in
        // "COL1,,COL2", fails the pattern.
        for (const QString& column : columnsOk ? parts[2].split(u',') : QStringList())
            columnsOk = columnsOk && ident.match(column).hasMatch();
        // columnsOk has to be tested first: only when it holds are parts[0] and parts[1] sure to
        // exist.
        if (!columnsOk || !ident.match(parts[0]).hasMatch() || !ident.match(parts[1]).hasMatch())
            throw std::runtime_error("index list: bad line " + std::to_string(lineNo));
        list.append({parts[0], parts[1], parts[2], parts.size() == 4});
    }
    return list;
}

}  // namespace

// If loading throws, the static stays uninitialised and the next call tries again.
const QList<IndexDef>& indexes() {
    static const QList<IndexDef> list = loadIndexes();
    return list;
}

// The order of the resource matters: the first kBaseIndexCount entries are left out, so a line
// inserted among them pushes the last of them into this result.
QList<IndexDef> linkIndexes() {
    return indexes().mid(kBaseIndexCount);
}

// %4 comes first in the text but takes the last argument. A descending entry gives "CREATE
// DESCENDING INDEX IX_A ON TBL_A(COL1)"; otherwise it is empty, and the blank inside "DESCENDING "
// keeps the spacing right in both cases.
QString createIndexStatement(const IndexDef& i) {
    return QStringLiteral("CREATE %4INDEX %1 ON %2(%3)")
        .arg(i.name, i.table, i.column, i.descending ? QStringLiteral("DESCENDING ") : QString());
}

QStringList indexStatements() {
    QStringList out;
    for (const IndexDef& i : indexes())
        out << createIndexStatement(i);
    return out;
}

// Covers the whole list, the base indexes included, not just those of linkIndexes().
QStringList dropIndexStatements() {
    QStringList out;
    for (const IndexDef& i : indexes())
        out << QStringLiteral("DROP INDEX %1").arg(i.name);
    return out;
}

// Also decides which tables have a generator name here: generatorName throws for a table not
// listed.
const QList<TableDef>& tables() {
    static const QList<TableDef> list = {
        // core
        {QStringLiteral("TBLCKZPVSFDNM"), false},
        {QStringLiteral("TBLKESINLESTIR"), false},
        {QStringLiteral("TBLSIRADRESBIL"), false},
        {QStringLiteral("TBLKULLKAYIT"), false},
        {QStringLiteral("TBLMENUKULLANICI"), false},
        {QStringLiteral("TBLNOTTURU"), false},
        {QStringLiteral("TBLNOTTAKIP"), true},
        // accounts
        {QStringLiteral("TBLCARIKAYIT"), true},
        {QStringLiteral("TBLCARITIPI"), false},
        {QStringLiteral("TBLCARIGRUPADI"), false},
        {QStringLiteral("TBLCARICALDRM"), false},
        {QStringLiteral("TBLCARIHAR"), true},
        {QStringLiteral("TBLCARIBAKIYE"), true},
        // cash and bank
        {QStringLiteral("TBLKASAKAYIT"), true},
        {QStringLiteral("TBLKASAHAR"), true},
        {QStringLiteral("TBLGELIRADI"), false},
        {QStringLiteral("TBLGIDERADI"), false},
        {QStringLiteral("TBLBNKHESAPKAYIT"), true},
        {QStringLiteral("TBLBNKHESAPHAR"), true},
        {QStringLiteral("TBLBANKAKAYIT"), true},
        // stock
        {QStringLiteral("TBLSTOKKAYIT"), true},
        {QStringLiteral("TBLSTOKFIYAT"), true},
        {QStringLiteral("TBLSTOKKDV"), true},
        {QStringLiteral("TBLSTOKBIRIM"), false},
        {QStringLiteral("TBLSTOKGRUP"), false},
        {QStringLiteral("TBLSTOKDEPO"), false},
        // goods documents
        {QStringLiteral("TBLFATURABAS"), true},
        {QStringLiteral("TBLFATURAHAR"), true},
        // cheques and notes
        {QStringLiteral("TBLCEKKAYIT"), true},
        {QStringLiteral("TBLSENETKAYIT"), true},
        {QStringLiteral("TBLCEKBORDRO"), true},
        {QStringLiteral("TBLSENETBORDRO"), true},
        // services and slips
        {QStringLiteral("TBLHIZFATURA"), true},
        {QStringLiteral("TBLHIZFATURAHAR"), true},
        {QStringLiteral("TBLHIZFATTNM"), true},
        {QStringLiteral("TBLSPRSTEKLIF"), true},
        {QStringLiteral("TBLSPRSTEKLIFHAR"), true},
        // transfer numbers taken
        {QStringLiteral("TBLVIRMANNO"), true},
    };
    return list;
}

// Compares in exact letter case, so "tblcarihar" is not found.
bool isTemplateTable(const QString& table) {
    for (const TableDef& t : tables())
        if (t.name == table)
            return true;
    return false;
}

// "TBLCARIHAR" gives "GEN_TBLCARIHAR_ID". The check comes first, so no unknown text reaches a
// statement through the two functions below.
QString generatorName(const QString& table) {
    if (!isTemplateTable(table))
        throw std::invalid_argument("not a table of the template: " + table.toStdString());
    return QStringLiteral("GEN_%1_ID").arg(table);
}

// The value is the last number taken, not the next one: after setting 41, a GEN_ID step of 1 gives
// 42.
QString setGeneratorStatement(const QString& table, qint64 value) {
    return QStringLiteral("SET GENERATOR %1 TO %2").arg(generatorName(table)).arg(value);
}

// A step of 0 reads the generator without advancing it; RDB$DATABASE has a single row, so one
// value comes back.
QString generatorValueQuery(const QString& table) {
    return QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generatorName(table));
}

}  // namespace database
