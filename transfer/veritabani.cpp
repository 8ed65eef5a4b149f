/*
 * Lists the *.fdb files of the data folder and turns a picked name plus the server type into
 * connection parameters; nothing here opens a connection.
 */
#include "transfer/veritabani.h"

#include "database/src/programfolder.h"
#include "platform/os/system.h"

#include <QFileInfo>

namespace transfer {

QStringList DosyalariBul(const QString &folder, const QString &mask)
{
    QStringList names;
    for (const QString &path : os::findFiles(folder, mask, true))
        names << QFileInfo(path).fileName();
    return names;
}

QStringList veriTabanlari(const QString &programDir)
{
    return DosyalariBul(database::dataFolder(programDir), QStringLiteral("*.fdb"));
}

BaglantiPlani baglantiPlani(const QString &programDir, const QString &serverType, const QString &fileName)
{
    BaglantiPlani plan;
    const QString name = fileName.trimmed();
    plan.hata = database::checkDatabaseFileName(name);
    // On a refused name yol and params stay unset, so callers must test ok() before using them.
    if (!plan.ok())
        return plan;
    // Built from the trimmed name: " A.fdb " gives the data folder plus "/A.fdb".
    plan.yol = database::dataFolder(programDir) + QLatin1Char('/') + name;
    db::ConnectionParams &p = plan.params;
    p.engine = database::isEmbeddedServerType(serverType) ? QStringLiteral("fbembed") : QStringLiteral("fbclient");
    p.host.clear(); // the server of this computer
    p.database = plan.yol;
    p.user = QStringLiteral("SYSDBA");
    p.password = database::databasePassword(programDir);
    // Takes the same serverType as p.engine above, so change both together or the engine and its
    // library folder may disagree.
    p.libraryDir = database::libraryFolder(programDir, serverType, QString::fromLatin1(kEmbeddedFolder));
    return plan;
}

} // namespace transfer
