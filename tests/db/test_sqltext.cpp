// Named parameters, script splitting and exact decimals: text handling that needs no database.
#include "database/tool/sqlscript.h"
#include "platform/db/sqlparams.h"
#include "platform/db/value.h"
#include "platform/db/error.h"

#include <gtest/gtest.h>

using namespace db;
using decimal::Decimal;

// A colon starts a parameter only in plain SQL text. The rows walk the places where it must stay
// as it is: string literals, quoted identifiers, both comment styles, q'{...}' strings and the
// bodies of triggers, procedures and functions, where :B is a PSQL variable that the engine
// resolves itself.
TEST(NamedParameters, RewrittenOnlyOutsideLiteralsCommentsAndPsqlBodies)
{
    // positions lists one name per question mark, left to right, spelled as in the text. "A=:X or
    // B=:x" therefore expects X and x as two entries, although both mean one parameter.
    struct Case {
        const char *in;
        const char *out;
        QStringList positions;
    };
    // EXECUTE BLOCK is split in the middle: the inputs in its header become question marks, while
    // :A after the AS of the body stays. The row with A as "X" shows that the word AS alone must
    // not be taken for the start of a body. An unclosed literal runs to the end of the text, so :X
    // in it is left alone.
    const Case cases[] = {
        {"select * from T where ID=:KID", "select * from T where ID=?", {"KID"}},
        {"insert into T (A,B) values (:param0,:param1) returning ID", "insert into T (A,B) values (?,?) returning ID",
         {"param0", "param1"}},
        {"where A=:X or B=:x", "where A=? or B=?", {"X", "x"}},
        {"where A=':X' and B='it''s :Y' and C=:Z", "where A=':X' and B='it''s :Y' and C=?", {"Z"}},
        {"select \"A:B\" from T where C=:C", "select \"A:B\" from T where C=?", {"C"}},
        {"select 1 -- :no\n, :yes from T", "select 1 -- :no\n, ? from T", {"yes"}},
        {"select /* :no; */ :yes from T", "select /* :no; */ ? from T", {"yes"}},
        {"select q'{:no}' , :yes from T", "select q'{:no}' , ? from T", {"yes"}},
        {"select A from T where B = :B$1_x", "select A from T where B = ?", {"B$1_x"}},
        {"select '10:30' from T", "select '10:30' from T", {}},
        {"CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END", "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :B; END", {}},
        {"create or alter procedure P (A int) returns (B int) as begin select 1 from T into :B; suspend; end",
         "create or alter procedure P (A int) returns (B int) as begin select 1 from T into :B; suspend; end", {}},
        {"/* head */ recreate function F returns int as declare x int; begin x = :y; return x; end",
         "/* head */ recreate function F returns int as declare x int; begin x = :y; return x; end", {}},
        {"execute block (A int = :A, B varchar(10) = :B) returns (C int) as begin select 1 from T where X=:A into :C; suspend; end",
         "execute block (A int = ?, B varchar(10) = ?) returns (C int) as begin select 1 from T where X=:A into :C; suspend; end",
         {"A", "B"}},
        {"select A as \"X\" from T where D = :D", "select A as \"X\" from T where D = ?", {"D"}},
        {"select 'unterminated :X", "select 'unterminated :X", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        const ParsedSql p = parseNamedParameters(QString::fromUtf8(c.in));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.out));
        EXPECT_EQ(p.positions, c.positions);
    }
    // Each name once, in order of first use, whatever case it was written in.
    EXPECT_EQ(parseNamedParameters(QStringLiteral("a=:X or b=:y or c=:x")).names, (QStringList{"X", "y"}));
}

TEST(ScriptSplitter, TerminatorsCommentsAndLines)
{
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\n"
        "-- a comment; with a semicolon\n"
        "CREATE TABLE A (X VARCHAR(10) DEFAULT ';');\n"
        "/* block ; comment */ INSERT INTO A VALUES ('a;b');\n"
        "\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\n"
        "BEGIN\n"
        "  NEW.X = 'x;';\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT WORK;\n"
        "SET GENERATOR G TO 5;\n");
    QVector<dbtool::ScriptStatement> out;
    dbtool::ScriptError err;
    ASSERT_TRUE(dbtool::splitScript(script, &out, &err)) << err.message.toStdString();
    // Eight commands are terminated in the script, but four come out: the dialect line, both SET
    // TERM lines and COMMIT WORK are not handed on as statements. The size is asserted because the
    // indexing below would run past a shorter vector.
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0].sql, QStringLiteral("CREATE TABLE A (X VARCHAR(10) DEFAULT ';')"));
    EXPECT_EQ(out[0].line, 3);
    EXPECT_EQ(out[1].sql, QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    // The line is that of the statement's first word. The block comment before this INSERT is
    // dropped from its text, and the semicolon in the literal 'a;b' does not end it.
    EXPECT_EQ(out[1].line, 4);
    EXPECT_TRUE(out[2].sql.startsWith(QStringLiteral("CREATE TRIGGER A_BI")));
    // While ^ is the terminator, the semicolons inside the trigger body split nothing. The
    // terminator itself is not part of the statement, so the text ends with END and not with END^.
    EXPECT_TRUE(out[2].sql.endsWith(QStringLiteral("END")));
    EXPECT_EQ(out[2].line, 7);
    EXPECT_EQ(out[3].sql, QStringLiteral("SET GENERATOR G TO 5")) << "a SET that is SQL goes to the engine";
    EXPECT_EQ(out[3].line, 13);
}

TEST(ScriptSplitter, RefusesWhatItCannotRunFaithfully)
{
    struct Case {
        const char *script;
        int line;
    };
    const Case cases[] = {
        {"CREATE TABLE A (X INT);\nCREATE TABLE B (Y INT)\n", 2},
        {"SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END;\n", 2},
        {"SET SQL DIALECT 1;\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        QVector<dbtool::ScriptStatement> out;
        dbtool::ScriptError err;
        EXPECT_FALSE(dbtool::splitScript(QString::fromUtf8(c.script), &out, &err));
        EXPECT_EQ(err.line, c.line);
        EXPECT_FALSE(err.message.isEmpty());
    }
}

TEST(Decimal, TextConversionsAreExact)
{
    // value holds the digits without the point and scale says how many of them follow it:
    // "1234.50" is 123450 with scale 2. The trailing zero counts, so printing gives back 1234.50
    // and not 1234.5.
    struct Case {
        const char *text;
        qint64 value;
        int scale;
        const char *printed;
    };
    // The lowest qint64 has a magnitude one above the highest, so a parser that collects a
    // positive number first and negates it at the end would fail on the last two rows.
    const Case cases[] = {
        {"0", 0, 0, "0"},
        {"1234.50", 123450, 2, "1234.50"},
        {"-0.05", -5, 2, "-0.05"},
        {"+12.0001", 120001, 4, "12.0001"},
        {".5", 5, 1, "0.5"},
        {"9223372036854775807", 9223372036854775807LL, 0, "9223372036854775807"},
        {"-9223372036854775808", std::numeric_limits<qint64>::min(), 0, "-9223372036854775808"},
        {"-92233720368547758.08", std::numeric_limits<qint64>::min(), 2, "-92233720368547758.08"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = Decimal::parseExact(QString::fromUtf8(c.text));
        // Asserted, because the next line dereferences the optional.
        ASSERT_TRUE(got.has_value());
        const Decimal d = *got;
        EXPECT_EQ(d.value, c.value);
        EXPECT_EQ(d.scale, c.scale);
        EXPECT_EQ(d.toString(), QString::fromUtf8(c.printed));
    }
    // 9223372036854775808 is one over the qint64 maximum. The last text is refused for its 19
    // decimal places: its digits alone, 1234567890123456789, would still fit.
    for (const char *bad : {"", "-", "1.2.3", "1,5", "12a", "9223372036854775808", "1e5", "0.1234567890123456789"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Decimal::parseExact(QString::fromUtf8(bad)).has_value());
    }
    EXPECT_THROW(Value(QStringLiteral("x")).toDecimal(), Error);
}

TEST(Decimal, RescaleRoundsHalfAwayFromZeroAndRefusesOverflow)
{
    struct Case {
        Decimal in;
        int scale;
        qint64 out;
    };
    // A tie moves away from zero on both sides: 1.005 becomes 1.01 and -1.005 becomes -1.01. A
    // larger scale only appends zeros, 1.2 to 1.2000, and a carry may run through the whole
    // number, 99.9999 to 100.00.
    const Case cases[] = {
        {{1005, 3}, 2, 101},   {{1004, 3}, 2, 100},     {{-1005, 3}, 2, -101}, {{-1004, 3}, 2, -100},
        {{125, 2}, 0, 1},      {{150, 2}, 0, 2},        {{-150, 2}, 0, -2},    {{12, 1}, 4, 12000},
        {{999999, 4}, 2, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.toString().toStdString() + " -> " + std::to_string(c.scale));
        EXPECT_EQ(c.in.rescaled(c.scale, decimal::Rounding::HalfAwayFromZero).value, c.out);
        EXPECT_EQ(c.in.rescaled(c.scale, decimal::Rounding::HalfAwayFromZero).scale, c.scale);
    }
    // A tenth of the maximum has room for one more digit; four more need a factor of 10000 and
    // must throw instead of wrapping round.
    EXPECT_THROW((Decimal{std::numeric_limits<qint64>::max() / 10, 0}.rescaled(4)), decimal::Overflow);
    // Equality goes by the number and not by its representation: 1.50 equals 1.5. The next line
    // makes sure that the finer side is not rounded to get there, as 1.51 would then become 1.5.
    EXPECT_TRUE((Decimal{150, 2} == Decimal{15, 1}));
    EXPECT_FALSE((Decimal{151, 2} == Decimal{15, 1}));
}

TEST(ValueConversion, ExactWhereItMatters)
{
    // 0.1 + 0.2 summed as decimals is 0.3 exactly; through double it is not.
    const Decimal a = Value(0.1).toDecimal(), b = Value(0.2).toDecimal();
    EXPECT_EQ(a.toString(), QStringLiteral("0.1"));
    // Both are brought to scale 2 before their raw values are added: 10 + 20 = 30, printed as
    // 0.30.
    EXPECT_EQ((Decimal{a.rescaled(2).value + b.rescaled(2).value, 2}).toString(), QStringLiteral("0.30"));
    EXPECT_EQ(Value(Decimal{200, 2}).toInt64(), 2);
    // 2.00 converts to an integer, but 2.50 would lose its fraction and is refused, not rounded.
    EXPECT_THROW(Value(Decimal{250, 2}).toInt64(), Error);
    EXPECT_THROW(Value(qint64(1) << 40).toInt(), Error);
    EXPECT_THROW(Value(QStringLiteral("abc")).toInt64(), Error);
    EXPECT_EQ(Value().toString(), QString());

    // Grids get a QVariant that carries the exact decimal and comes back unchanged.
    const QVariant v = Value(Decimal{-123456, 4}).toVariant();
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(Value::fromVariant(v).toDecimal().toString(), QStringLiteral("-12.3456"));
    EXPECT_TRUE(Value::fromVariant(QVariant()).isNull());
    // Unlike the empty QVariant above, this one has a type and holds an invalid date. It must
    // become NULL as well.
    EXPECT_TRUE(Value::fromVariant(QDate()).isNull());
    // An empty date editor gives an invalid date: it must go to the database as NULL.
    EXPECT_TRUE(Value(QDate()).isNull());
    EXPECT_TRUE(Value(QTime()).isNull());
    EXPECT_TRUE(Value(QDateTime()).isNull());
    EXPECT_EQ(Value::fromVariant(QVariant(qint64(5))).type(), Value::Type::Int64);
}
