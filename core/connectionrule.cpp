#include "core/connectionrule.h"

#include "platform/os/inifile.h"
#include "platform/os/system.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString kConnectionFile = QStringLiteral("DataBaseAyar.ini");
const QString kServerTypeFile = QStringLiteral("SunucuTipi.ini");

QString joinPath(const QString &dir, const QString &name)
{
    QString d = dir;
    while (d.endsWith(QLatin1Char('/')) && d.size() > 1)
        d.chop(1);
    return d + QLatin1Char('/') + name;
}

} // namespace

QString dataFolder(const QString &programDir)
{
    return joinPath(programDir, QStringLiteral("DATALAR"));
}

QString embeddedLibraryFolder(const QString &programDir)
{
    return joinPath(programDir, QStringLiteral("Firebird259"));
}

QString clientLibraryFileName()
{
    return QStringLiteral("libfbclient.so.2");
}

ConnectionSettings readConnectionSettings(const QString &programDir)
{
    ConnectionSettings s;
    os::IniFile ini;
    s.fileExists = ini.load(joinPath(programDir, kConnectionFile));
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
    os::IniFile ini(joinPath(programDir, kConnectionFile));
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

bool serverTypeFileExists(const QString &programDir)
{
    return QFileInfo::exists(joinPath(programDir, kServerTypeFile));
}

QString readServerType(const QString &programDir)
{
    os::IniFile ini;
    if (!ini.load(joinPath(programDir, kServerTypeFile)))
        return {};
    return ini.value(QStringLiteral("Sunucu"), QStringLiteral("Tipi")).trimmed();
}

QString databasePassword(const QString &programDir)
{
    os::IniFile ini;
    QString pw;
    if (ini.load(joinPath(programDir, kServerTypeFile)))
        pw = ini.value(QStringLiteral("Sunucu"), QStringLiteral("SysdbaSifre"));
    return pw.isEmpty() ? QString::fromLatin1(kDefaultDatabasePassword) : pw;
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
    if (!checkDatabaseFileName(name).isEmpty()) {
        plan.failure = PlanFailure::BadName;
        return plan;
    }
    plan.path = joinPath(dataFolder(in.programDir), name);

    const bool wantsEmbedded = in.serverType.trimmed() == QLatin1String("fbembed");
    const QString privateDir = wantsEmbedded ? embeddedLibraryFolder(in.programDir)
                                             : QDir::cleanPath(in.programDir);
    if (QFileInfo::exists(joinPath(privateDir, clientLibraryFileName())))
        plan.libraryDir = privateDir;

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
        plan.target = address + QLatin1Char(':') + plan.path;
        p.engine = QStringLiteral("fbclient");
        p.host = address;
        p.database = plan.path;
        return plan;
    }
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
    return {};
}

QString checkDatabaseFileName(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Veri tabanı adı boş.");
    if (name != name.trimmed())
        return QStringLiteral("Veri tabanı adı boşlukla başlayamaz ve bitemez.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return QStringLiteral("Veri tabanı adı klasör içeremez.");
    if (name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("Veri tabanı adı \"..\" içeremez ve nokta ile başlayamaz.");
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return QStringLiteral("Veri tabanı adında yalnızca harf, rakam, \"_\", \"-\" ve \".\" bulunabilir.");
    }
    if (!name.endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) || name.size() <= 4)
        return QStringLiteral("Veri tabanı adı \".FDB\" uzantısıyla bitmelidir.");
    return {};
}

CallerMessage badDatabaseNameMessage()
{
    return {QStringLiteral("GEÇERSİZ VERİ TABANI ADI. Yalnızca DATALAR klasöründeki bir veri tabanı dosyasının "
                           "adını yazınız (örneğin CARIDATA2026.FDB)."),
            QStringLiteral("VERİTABANI DOSYASI")};
}

QString applyNewDatabaseLetterRules(const QString &typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        if (c.isSpace())
            continue;
        switch (c.unicode()) {
        case 0x0131: // ı
        case u'i':
        case 0x0130: // İ
            out += QLatin1Char('I');
            break;
        case 0x00FC: // ü
        case 0x00DC: // Ü
            out += QLatin1Char('U');
            break;
        case 0x00F6: // ö
        case 0x00D6: // Ö
            out += QLatin1Char('O');
            break;
        case 0x015F: // ş
        case 0x015E: // Ş
            out += QLatin1Char('S');
            break;
        case 0x011F: // ğ
        case 0x011E: // Ğ
            out += QLatin1Char('G');
            break;
        case 0x00E7: // ç
        case 0x00C7: // Ç
            out += QLatin1Char('C');
            break;
        default:
            out += c.toUpper();
        }
    }
    return out.left(kMaxNewDatabaseName);
}

QString checkNewDatabaseBaseName(const QString &baseName)
{
    if (baseName.isEmpty())
        return QStringLiteral("Veri tabanı adı boş.");
    if (baseName.size() > kMaxNewDatabaseName)
        return QStringLiteral("Veri tabanı adı en fazla 16 karakter olabilir.");
    for (const QChar c : baseName) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
        if (!ok)
            return QStringLiteral("Veri tabanı adında yalnızca büyük harf, rakam, \"_\" ve \"-\" bulunabilir.");
    }
    return {};
}

QStringList listDatabaseFiles(const QString &programDir)
{
    QStringList names;
    for (const QString &path : os::findFiles(dataFolder(programDir), QStringLiteral("*.fdb"), false))
        names << QFileInfo(path).fileName();
    return names;
}

} // namespace core
