/*
 * Turns the settings stored beside the program into a ready plan for opening a database, and
 * supplies the messages and file list that go with it. readConnectionSettings() gives trimmed
 * values; together with the server type and password they fill ConnectionInputs, from which
 * planConnection() derives path, library and target. Refusals come back in plan.failure, not as
 * exceptions. The functions share no changing state, so each call stands alone.
 */
#include "core/connectionrule.h"

#include "platform/os/inifile.h"
#include "platform/os/system.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString kConnectionFile = QStringLiteral("DataBaseAyar.ini");

} // namespace

QString embeddedLibraryFolder(const QString &programDir)
{
    return database::programFile(programDir, QStringLiteral("Firebird259"));
}

ConnectionSettings readConnectionSettings(const QString &programDir)
{
    ConnectionSettings s;
    os::IniFile ini;
    s.fileExists = ini.load(database::programFile(programDir, kConnectionFile));
    // Without the file the strings stay empty, and isServerRole() takes an empty role as the
    // server role.
    if (!s.fileExists)
        return s;
    s.role = ini.value(QStringLiteral("PcTipi"), QStringLiteral("Tip")).trimmed();
    s.serverAddress = ini.value(QStringLiteral("ServerIP"), QStringLiteral("IP")).trimmed();
    s.database = ini.value(QStringLiteral("ServerDataBase"), QStringLiteral("Database")).trimmed();
    return s;
}

bool writeConnectionSettings(const QString &programDir, const QString &sessionRole, const QString &serverAddress,
                             const QString &database)
{
    os::IniFile ini(database::programFile(programDir, kConnectionFile));
    // With &= each value is attempted even after an earlier one failed, but save() is skipped
    // unless they all succeeded.
    bool ok = true;
    if (isTerminalRole(sessionRole)) {
        ok &= ini.setValue(QStringLiteral("PcTipi"), QStringLiteral("Tip"), QStringLiteral("TerminalPC"));
        ok &= ini.setValue(QStringLiteral("ServerIP"), QStringLiteral("IP"), serverAddress);
    } else {
        ok &= ini.setValue(QStringLiteral("PcTipi"), QStringLiteral("Tip"), QStringLiteral("ServerPC"));
    }
    ok &= ini.setValue(QStringLiteral("ServerDataBase"), QStringLiteral("DataBase"), database);
    return ok && ini.save();
}

bool isTerminalRole(const QString &role)
{
    return role.trimmed() == QLatin1String("TerminalPC");
}

bool isServerRole(const QString &role)
{
    const QString r = role.trimmed();
    return r.isEmpty() || r == QLatin1String("ServerPC");
}

ConnectionPlan planConnection(const ConnectionInputs &in)
{
    ConnectionPlan plan;
    const QString name = in.fileName.trimmed();
    // A non-empty answer is the refusal. It is tested before the path is built, so a refused name
    // never becomes part of one.
    if (!checkDatabaseFileName(name).isEmpty()) {
        plan.failure = PlanFailure::BadName;
        return plan;
    }
    plan.path = database::programFile(dataFolder(in.programDir), name);

    const bool wantsEmbedded = database::isEmbeddedServerType(in.serverType);
    plan.libraryDir = database::libraryFolder(in.programDir, in.serverType, QStringLiteral("Firebird259"));

    db::ConnectionParams &p = plan.params;
    p.user = QStringLiteral("SYSDBA");
    p.password = in.password;
    p.libraryDir = plan.libraryDir;

    if (isServerRole(in.role)) {
        plan.embedded = wantsEmbedded;
        plan.target = plan.path;
        p.engine = wantsEmbedded ? QStringLiteral("fbembed") : QStringLiteral("fbclient");
        p.host.clear(); // the client library reaches the server of this computer
        p.database = plan.path;
        return plan;
    }
    if (isTerminalRole(in.role)) {
        const QString address = in.serverAddress.trimmed();
        if (address.isEmpty()) {
            plan.failure = PlanFailure::NoPath;
            return plan;
        }
        plan.embedded = false;
        // Address SRV and path C:/P/DATALAR/A.FDB give SRV:C:/P/DATALAR/A.FDB. The path comes from
        // this computer's programDir, so the server must keep the database under the same path.
        // The params carry host and path separately.
        plan.target = address + QLatin1Char(':') + plan.path;
        p.engine = QStringLiteral("fbclient");
        p.host = address;
        p.database = plan.path;
        return plan;
    }
    // The path and library folder are already filled in here, so a caller must test ok() and not
    // look for an empty path.
    plan.failure = PlanFailure::NoPath;
    return plan;
}

CallerMessage connectFailureMessage(ConnectCaller caller)
{
    switch (caller) {
    case ConnectCaller::Login:
    case ConnectCaller::NewDatabase:
    case ConnectCaller::ChangeLocal:
        return {QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."), QStringLiteral("LOKAL BAĞLANTI")};
    case ConnectCaller::ChangeServer:
        return {QStringLiteral("IP İLE VERİ TABANA UZAK BAĞLANTI KURULAMADI..."), QStringLiteral("UZAK BAĞLANTI")};
    case ConnectCaller::Reconnect:
        return {QStringLiteral("VERİ TABANINA BAĞLANTI KURULAMADI..."), QStringLiteral("BAĞLANTI")};
    }
    // Reached only by a value outside the enum. Leaving out a default label lets the compiler warn
    // when a new caller has no message.
    return {};
}

CallerMessage badDatabaseNameMessage()
{
    return {QStringLiteral("GEÇERSİZ VERİ TABANI ADI. Yalnızca DATALAR klasöründeki bir veri tabanı dosyasının "
                           "adını yazınız (örneğin CARIDATA2026.FDB)."),
            QStringLiteral("VERİTABANI DOSYASI")};
}

QStringList listDatabaseFiles(const QString &programDir)
{
    QStringList names;
    // Full paths are cut to bare names because planConnection() puts the DATALAR folder in front
    // itself.
    for (const QString &path : os::findFiles(dataFolder(programDir), QStringLiteral("*.fdb"), false))
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace core
