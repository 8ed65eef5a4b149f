#pragma once
// What the programs need to know about the template database beyond its SQL: the secondary indexes that a new
// database gets, and the tables with the generators that fill their ids (the year carry-over copies rows with
// their own ids and then moves each generator to the old database's value).

#include <QList>
#include <QString>
#include <QStringList>

namespace database {

struct IndexDef {
    QString name;
    QString table;
    QString column; // one column, or several separated by commas ("CARIID,DOVIZ,TARIH,ID")
    bool descending = false;
};

// The indexes in creation order, read from the list compiled into the library: the twelve of a new database,
// then the posting-link indexes, then the statements' indexes.
const QList<IndexDef>& indexes();

// How many of indexes() are the twelve; the rest (the posting-link and the statements' indexes) are made when
// a database that lacks them is opened.
inline constexpr int kBaseIndexCount = 12;
// The indexes after the twelve: the posting links (MODULID of the three posting ledgers) and the statements'
// walk (card, currency, date, id of the three ledgers); what a database made without them gets when opened.
QList<IndexDef> linkIndexes();
QString createIndexStatement(const IndexDef& index);

// "CREATE INDEX IND_HHARCARIID ON TBLBNKHESAPHAR(CARIID)" ..., in creation order, the link indexes last.
QStringList indexStatements();

// "DROP INDEX IND_HHARCARIID" ..., in the same order.
QStringList dropIndexStatements();

struct TableDef {
    QString name;
    bool bigintId;  // ID is BIGINT (else INTEGER)
};

// Every table of the template, in the order of the SQL scripts.
const QList<TableDef>& tables();

bool isTemplateTable(const QString& table);

// "GEN_" + table + "_ID". Throws std::invalid_argument for a name that is not a template table, so that no
// outside text reaches the statements below.
QString generatorName(const QString& table);

// "SET GENERATOR GEN_<table>_ID TO <value>": the next generated id is value + 1.
QString setGeneratorStatement(const QString& table, qint64 value);

// "SELECT GEN_ID(GEN_<table>_ID, 0) FROM RDB$DATABASE": the generator's current value, one row.
QString generatorValueQuery(const QString& table);

}  // namespace database
