// The engine reads its own settings whatever locale the user runs in; a Turkish one above all, whose letters
// 'i' and 'I' the C library does not fold into each other.

#include "db_test_util.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <locale.h>

using namespace db;

namespace {

// Makes tr_TR.UTF-8 usable: the machine's own when it is generated (scripts/deps.sh does), else one built into
// `dir` for LOCPATH. Empty when there is none; *locPath names the folder to use, if any.
bool turkishLocale(const QTemporaryDir &dir, QString *locPath)
{
    locPath->clear();
    if (locale_t l = newlocale(LC_CTYPE_MASK, "tr_TR.UTF-8", locale_t(nullptr))) {
        freelocale(l);
        return true;
    }
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        return false;
    *locPath = dir.filePath(QStringLiteral("locales"));
    QProcess::execute(localedef, {"-i", "tr_TR", "-f", "UTF-8", *locPath + "/tr_TR.UTF-8"});
    return QFile::exists(*locPath + "/tr_TR.UTF-8/LC_CTYPE");
}

TEST(Locale, ADatabaseOpensUnderEveryLocaleOfTheEnvironment)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString locPath;
    ASSERT_TRUE(turkishLocale(dir, &locPath)) << "no Turkish locale (scripts/deps.sh generates it)";
    struct Case {
        const char *lang;
        const char *ctype; // LC_CTYPE, or none
        const char *all;   // LC_ALL, or none
    } cases[] = {
        {"tr_TR.UTF-8", nullptr, nullptr},   // a Turkish desktop
        {"C.UTF-8", "tr_TR.UTF-8", nullptr}, // only the character type Turkish
        {"C.UTF-8", nullptr, "tr_TR.UTF-8"},
        {"tr_TR.UTF-8", "C.UTF-8", nullptr},
        {"C.UTF-8", nullptr, nullptr},
        {"en_US.UTF-8", nullptr, nullptr},
    };
    test::TempDatabase tdb(QStringLiteral("YEREL.FDB"), false);
    // The library loaded here first: the child inherits its lock folder.
    Connection(tdb.params()).detach();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("LANG=") + c.lang + " LC_CTYPE=" + (c.ctype ? c.ctype : "-") + " LC_ALL="
                     + (c.all ? c.all : "-"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        if (c.ctype)
            env.insert(QStringLiteral("LC_CTYPE"), QString::fromLatin1(c.ctype));
        if (c.all)
            env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.all));
        if (!locPath.isEmpty())
            env.insert(QStringLiteral("LOCPATH"), locPath);
        QProcess holder;
        holder.setProcessEnvironment(env);
        holder.start(QStringLiteral(VELMORA_DB_HOLDER), {tdb.path()});
        ASSERT_TRUE(holder.waitForStarted(10000));
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished(30000));
        const QString said = QString::fromUtf8(holder.readAllStandardOutput());
        EXPECT_TRUE(said.startsWith(QStringLiteral("ready"))) << said.toStdString();
        EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().toStdString();
    }
}

// QApplication sets the whole locale from the environment again when it is made, after the library may have been
// loaded: a connect then gives the engine an English character type again (it re-reads databases.conf when the
// file changed). The engine writes numbers as a server does, while the program's own keep the user's comma.
TEST(Locale, UnderATurkishLocaleSetAfterTheLoadTheEngineReadsItsSettingsAndWritesNumbersAsAServer)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString locPath;
    ASSERT_TRUE(turkishLocale(dir, &locPath)) << "no Turkish locale (scripts/deps.sh generates it)";
    test::TempDatabase tdb(QStringLiteral("YEREL.FDB"), false);
    Connection(tdb.params()).detach(); // the library is loaded under the locale of the run

    const QByteArray oldLocPath = qgetenv("LOCPATH");
    if (!locPath.isEmpty())
        qputenv("LOCPATH", QFile::encodeName(locPath));
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr);
    QString failure;
    QString engineNumber;
    try {
        Connection c(tdb.params());
        Transaction tr(c);
        Query q(tr, QStringLiteral("SELECT CAST(CAST(5.5 AS DOUBLE PRECISION) AS VARCHAR(30)) FROM RDB$DATABASE"));
        engineNumber = q.openAll().value(0, 0).toString();
        tr.commit();
    } catch (const Error &e) {
        failure = e.text();
    }
    const bool englishCase = std::toupper('i') == 'I' && std::tolower('I') == 'i';
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", 1.5);
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    const std::string time = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_ALL, previous.c_str());
    if (oldLocPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldLocPath);

    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(engineNumber.startsWith(QStringLiteral("5.5"))) << engineNumber.toStdString();
    EXPECT_TRUE(englishCase) << "the character type the engine reads its settings with";
    EXPECT_EQ(numeric, "tr_TR.UTF-8");
    EXPECT_EQ(time, "tr_TR.UTF-8");
    EXPECT_STREQ(number, "1,5");
}

} // namespace
