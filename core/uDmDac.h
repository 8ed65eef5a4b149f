#pragma once

// The data module: the program's one connection, its two transactions, the generic write queries whose
// SQL each handler sets at run time, the shared helper queries, and the named queries that the screens
// of every subsystem register by name with their own SQL. It has no window.

#include "platform/decimal/decimal.h"
#include "core/numberseries.h"
#include "platform/db/db.h"

#include <QObject>
#include <QString>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {

// Named parameters of a generic query, set in this order; a parameter left out stays NULL.
using Params = std::vector<std::pair<QString, db::Value>>;

// Definition SQL of the shared helper queries.
namespace HelperSql {
inline const QString QryKodArt = QStringLiteral("Select ID, FIRMAKOD as KOD From TBLSTOKKAYIT Order By ID Asc");
inline const QString QryKayKont = QStringLiteral("select count(*) as KAYKONT from TBLCARIHAR where CARIID=:ID");
inline const QString QryKayitCount =
    QStringLiteral("Select Count(TBLSTOKKAYIT.BIRIM) As KAYSAY From TBLSTOKKAYIT");
inline const QString QryVirmanDegArt = QStringLiteral("select ID, MODULID, MODULADI from TBLCARIHAR");
inline const QString QryKasaVarSay = QStringLiteral("select * from TBLKASAKAYIT where KAYITDURUM='Varsayılan'");
inline const QString QryHesapVarSay =
    QStringLiteral("select * from TBLBNKHESAPKAYIT where KAYITDURUM='Varsayılan'");
inline const QString QryStokDepoVarSay = QStringLiteral("select * from TBLSTOKDEPO where KAYITDURUM='Varsayılan'");
} // namespace HelperSql

// Which of the two transactions a named query reads in.
enum class QueryTransaction { Sorgu, Update };

// The catalogue of named queries: each subsystem registers its list, lookup, statement and report
// queries here, with the SQL written beside its screens. Registering a name again with the same SQL is
// harmless; with another SQL it throws std::logic_error (one query, one definition).
void registerNamedQuery(const QString &name, const QString &sql, QueryTransaction tr = QueryTransaction::Sorgu);
bool isNamedQueryRegistered(const QString &name);
QString namedQuerySql(const QString &name); // empty for an unknown name

// For a registration at namespace scope beside a screen.
struct NamedQueryRegistration
{
    NamedQueryRegistration(const QString &name, const QString &sql, QueryTransaction tr = QueryTransaction::Sorgu)
    {
        registerNamedQuery(name, sql, tr);
    }
};

class TfrmDmDac : public QObject
{
    Q_OBJECT
public:
    // The first module made becomes frmDmDac; its destruction clears it again.
    explicit TfrmDmDac(QObject *parent = nullptr);
    ~TfrmDmDac() override;

    // The login and the new-database dialog create the module when it does not exist yet; never twice.
    static TfrmDmDac *olustur();

    // Opens FDConnection1 (closing what was open). The caller forms the parameters (connection
    // settings, engine and library choice); the module keeps them, so a reconnect uses the same
    // database and library. Throws db::Error.
    void connect(const db::ConnectionParams &params);
    void connect(const QString &database, const QString &engine, const QString &user, const QString &password,
                 const QString &host = {}, const QString &libraryDir = {});
    void disconnect(); // before a backup; never throws
    bool isConnected() const { return FDConnection1.isConnected(); }
    // The parameters of the last connect: the database and library in use.
    bool hasConnectionParams() const { return m_connectedOnce; }
    const db::ConnectionParams &connectionParams() const { return FDConnection1.params(); }

    db::Connection FDConnection1;
    db::Transaction FDTransSORGU;  // every query reads and every handler writes here
    db::Transaction FDTransUPDATE; // nobody starts, commits or rolls it back but the queries bound to it

    // Generic write queries: the handler sets their SQL and parameters, then opens (INSERT ... RETURNING
    // ID) or executes them.
    db::Query QryInserting;      // short INSERTs of small master tables; the id is a 32-bit integer
    db::Query QryInsertingLarge; // INSERTs of documents and movements; 64-bit id
    db::Query QryUpdating;
    db::Query QryUpdatingLarge;
    db::Query QryDeleting;
    db::Query QryIndexOlustur;

    // Shared helper queries, created with their definition SQL; users replace it as they need.
    db::Query QryKodArt;
    db::Query QryKayKont;
    db::Query QryKayitCount;
    db::Query QryVirmanDegArt;
    db::Query QryKasaVarSay;
    db::Query QryHesapVarSay;
    db::Query QryStokDepoVarSay;

    // A named query of the catalogue, made on first use and owned by the module from then on.
    // Throws std::out_of_range for a name nobody registered.
    db::Query &query(const QString &name);
    // Every row of the named query with these parameters; the query is closed again afterwards.
    db::RowSet okuHepsi(const QString &name, const Params &params = {});

    // Gives a generic query its SQL. The same text as last time keeps the prepared statement and
    // only forgets the parameters, which costs the engine nothing.
    static void setGenericSql(db::Query &q, const QString &sql);
    static void setParams(db::Query &q, const Params &params);

    // INSERT ... RETURNING ID through QryInsertingLarge / QryInserting; the new id. QryInserting refuses
    // an id beyond 32 bits instead of cutting it.
    qint64 insertLarge(const QString &sql, const Params &params = {});
    qint32 insert(const QString &sql, const Params &params = {});
    // UPDATE through QryUpdatingLarge / QryUpdating, DELETE through QryDeleting; the rows changed.
    qint64 updateLarge(const QString &sql, const Params &params = {});
    qint64 update(const QString &sql, const Params &params = {});
    qint64 remove(const QString &sql, const Params &params = {});
    // A count through QryKayitCount / QryKayKont (the SQL names its result KAYSAY / KAYKONT).
    qint64 kayitSay(const QString &sql, const Params &params = {});
    qint64 kayitKontrol(const QString &sql, const Params &params = {});

    // The last stored code of a series (the code of the row with the highest ID; empty when there is
    // none or it is empty), read through kept named queries in FDTransSORGU; and the next code after it.
    QString sonKod(const KodSerisi &seri);
    QString sonrakiKod(const KodSerisi &seri) { return seri.uret(sonKod(seri)); }
    // The series whose code column lives in `table` with `column` (HRKKOD of TBLCARIHAR ...); null if none.
    static const KodSerisi *seriBul(const QString &table, const QString &column = QStringLiteral("HRKKOD"));

    // For the moments when nothing can be pending (after a save's commit, after the login): ends the two
    // transactions when active with none of their cursors open; the next reader or writer starts them again.
    // A transaction kept going by commit retaining keeps its first snapshot, and the engine cannot collect any
    // version newer than that while it lives, for every station on the database.
    void bosIslemleriBitir();

    // While one lives, the transactions are left as they are between events (a save's locks, checks,
    // questions and writes belong to one transaction, progress windows included); at its end the idle
    // ending below runs again.
    class IslemSuruyor
    {
    public:
        explicit IslemSuruyor(TfrmDmDac &dm);
        ~IslemSuruyor();
        IslemSuruyor(const IslemSuruyor &) = delete;
        IslemSuruyor &operator=(const IslemSuruyor &) = delete;

    private:
        TfrmDmDac &m_dm;
    };

    // The default cash box, bank account and depot into the session (0 or empty when none is "Varsayılan").
    void varsayilanlariOku();

private:
    // Each time one of the two transactions may have become idle (a read's last cursor closed, work committed
    // with retaining), it is ended once control is back in the event loop, unless a cursor is open, work is
    // pending or a save runs: a read after a save would otherwise keep it, and the oldest snapshot with it,
    // until the next save.
    void bosIslemleriSonraBitir();
    void bekleyenBosIslemleriBitir();

    std::unordered_map<QString, std::unique_ptr<db::Query>> m_named;
    bool m_connectedOnce = false;
    bool m_bitirmeBekliyor = false;
    int m_islemSuruyor = 0;
};

// The one data module of the program (null until the login creates it).
extern TfrmDmDac *frmDmDac;

// A value read as currency: rounded to four decimals, ties to even; NULL counts as 0.
decimal::Decimal paraOku(const db::Value &v);

} // namespace core
