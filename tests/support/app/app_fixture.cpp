/*
 * Sets up and clears the state an application test runs in, and gives it helpers to drive saves,
 * answer messages and read results back. makeDatabase comes first, since the data module, the
 * report folder, the session folders and the SQL helpers all read tdb. Saves go through the data
 * module's own transaction, while exec, scalar, rows and insertId each open a separate connection
 * and so work on committed data only. The global session and the global data module pointer are
 * shared with the program, so TearDown resets the session and istasyonda puts the pointer back.
 */
#include "tests/support/app/app_fixture.h"

#include "platform/db/query.h"
#include "tests/support/orphans.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QWidget>

namespace test {

void AppTest::TearDown()
{
    // The orphan check queries the database, so it must run before tdb is reset below. The null
    // test covers a test that never made a database.
    if (checkOrphansAtEnd && tdb && !IsSkipped()) {
        EXPECT_EQ(orphanRows(*tdb), QStringList()) << "rows the test left without their source";
    }
    messages.reset();
    delete dm;
    dm = nullptr;
    tdb.reset();
    core::session() = core::Session{};
}

void AppTest::makeDatabase() { tdb = std::make_unique<TempDatabase>(QStringLiteral("TEST.FDB"), false); }

void AppTest::connectDataModule()
{
    dm = core::TfrmDmDac::olustur();
    dm->connect(tdb->params());
}

void AppTest::fillSession(const QDate &from, const QDate &to)
{
    // Only these fields are set and the rest of the session stays as it was, so a reset to
    // core::Session{} has to come before this call, not after it.
    core::Session &s = core::session();
    s.AktifSunucuTipi = QStringLiteral("fbembed");
    s.AktifVeriTabani = QStringLiteral("TEST.FDB");
    s.DonemID = 1;
    s.DonemBaslama = from;
    s.DonemBitis = to;
}

void AppTest::loginAs(const QString &name, const QString &type, int rights, int id)
{
    core::Session &s = core::session();
    s.KullaniciAdi = name;
    s.KullaniciTuru = type;
    s.KullaniciID = id;
    // One number fills all four rights: 1 sets add, edit, delete and read to 1, and 0 sets them
    // all to 0.
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = int16_t(rights);
}

void AppTest::copyReports(const QStringList &files)
{
    const QString kaynak = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/resources/RAPORLAR");
    const QString hedef = tdb->programDir() + QStringLiteral("/RAPORLAR");
    QDir().mkpath(hedef);
    const QStringList adlar = files.isEmpty() ? QDir(kaynak).entryList(QDir::Files) : files;
    // QFile::copy does not overwrite, so a template already in the target folder stays as it is.
    for (const QString &f : adlar)
        QFile::copy(kaynak + u'/' + f, hedef + u'/' + f);
}

void AppTest::istasyonda(core::TfrmDmDac *istasyon, const std::function<void()> &adim)
{
    // The previous module is kept rather than assumed, so calls can nest: in soruSirasinda the
    // pointer goes to a, then b, then back to a, then to the one before.
    core::TfrmDmDac *eski = core::frmDmDac;
    core::frmDmDac = istasyon;
    adim();
    core::frmDmDac = eski;
}

core::SaveWriter AppTest::yazimda(bool duzenleme, const std::function<void(core::SaveWriter &)> &yaz)
{
    db::Transaction &t = dm->FDTransSORGU;
    // The retaining commit and rollback below leave the transaction open, so a second call usually
    // finds it active and must not start it again.
    if (!t.isActive())
        t.start();
    core::SaveWriter w(*dm, duzenleme);
    try {
        yaz(w);
    } catch (...) {
        // The rollback drops every write of the failed save, and the rethrow lets the test see the
        // original error.
        t.rollbackRetaining();
        throw;
    }
    t.commitRetaining();
    return w;
}

QStringList AppTest::hareketOzeti(const QString &tablo, qint64 id, const QStringList &moduller)
{
    // The join closes and reopens the quotes between names: the modules A and B turn ('%2') into
    // ('A','B'). Table and module names go into the SQL as text, so they must be plain names
    // without quotes; only the id is a bound parameter.
    const db::RowSet r = rows(QStringLiteral("select MODULADI, ISLEMTIPI, GCKOD, BORC, ALACAK from %1 where "
                                             "MODULID=:M and MODULADI in ('%2') order by ID")
                                  .arg(tablo, moduller.join(QStringLiteral("','"))),
                              {{QStringLiteral("M"), id}});
    QStringList l;
    // NULL and zero stay distinct: NULL gives "-", 0 gives "0.00" and 1234.5 gives "1234.50".
    auto tutar = [](const db::Value &v) {
        return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
    };
    for (int i = 0; i < r.rowCount(); ++i)
        l << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed(),
                      r.value(i, 2).toString().trimmed(), tutar(r.value(i, 3)), tutar(r.value(i, 4)));
    return l;
}

bool AppTest::soruSirasinda(core::TfrmDmDac *a, core::TfrmDmDac *b, const QString &soru,
                            const std::function<void()> &adim, const std::function<void()> &araAdim)
{
    bool soruldu = false;
    // Setting an empty responder hands back the current one, which then answers the other messages
    // and is put back at the end.
    const ui::MessageResponder kayitci = ui::setMessageResponder({});
    ui::setMessageResponder([&](const ui::MessageRequest &m) {
        if (m.text != soru)
            return kayitci(m);
        // This responder stays in place while araAdim runs, so araAdim must not raise the same
        // question, or it would be run again from inside itself.
        soruldu = true;
        istasyonda(b, araAdim);
        return QMessageBox::Yes;
    });
    messages->clear();
    istasyonda(a, adim);
    ui::setMessageResponder(kayitci);
    return soruldu;
}

void AppTest::closeWindows()
{
    // Windows already marked with deleteLater go first, so they are not collected below. The same
    // flush at the end handles deletions posted while the windows were being destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppTest::sessionAroundThisYear()
{
    // The reset comes first because it would wipe the folders and the period set below. In 2025
    // the period runs from 1 January 2024 to 31 December 2026.
    core::session() = core::Session{};
    core::session().setFolders(tdb->programDir(), tdb->programDir() + QStringLiteral("/Masaustu"));
    const int yil = QDate::currentDate().year();
    fillSession(QDate(yil - 1, 1, 1), QDate(yil + 1, 12, 31));
}

void AppTest::readyScreens()
{
    copyReports();
    QDir().mkpath(tdb->programDir() + QStringLiteral("/TV_iniDosyalar"));
    messages = std::make_unique<ui::MessageRecorder>();
}

// The four helpers below use this template, and its deduced return type means its body must stand
// before them. The result has to hold its own data, because the query and the connection are gone
// when the caller gets it. If calistir throws, the commit is not reached.
template <class F>
auto AppTest::kendiIslemindeCalistir(const QString &sql, const core::Params &params, bool saltOkunur, F calistir)
{
    db::Connection c(tdb->onServer() ? tdb->serverParams() : tdb->params());
    db::Transaction tr(c);
    tr.start(saltOkunur);
    db::Query q(tr, sql);
    core::TfrmDmDac::setParams(q, params);
    auto sonuc = calistir(q);
    tr.commit();
    return sonuc;
}

void AppTest::exec(const QString &sql, const core::Params &params)
{
    kendiIslemindeCalistir(sql, params, false, [](db::Query &q) { return q.execute(); });
}

db::Value AppTest::scalar(const QString &sql, const core::Params &params)
{
    return kendiIslemindeCalistir(sql, params, true, [](db::Query &q) {
        q.open();
        // With no row the default value is returned, which is also what count then converts to a
        // number.
        db::Value v;
        if (q.next())
            v = q.value(0);
        q.close();
        return v;
    });
}

db::RowSet AppTest::rows(const QString &sql, const core::Params &params)
{
    return kendiIslemindeCalistir(sql, params, true, [](db::Query &q) { return q.openAll(); });
}

qint64 AppTest::insertId(const QString &sql, const core::Params &params)
{
    return kendiIslemindeCalistir(sql, params, false, [](db::Query &q) {
        // The RETURNING row can be read straight after execute, without next, and is read before
        // the commit.
        q.execute();
        return q.value(0).toInt64();
    });
}

void yaz(QWidget *w, const QString &text)
{
    // A widget gets keyboard focus only in the active window, so the window is activated before
    // setFocus.
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    uitest::typeText(w, text);
}

QStringList barkodlariOku(const QString &pdf)
{
    // The pages are written beside the PDF under its full name: a.pdf gives files such as
    // a.pdf-sayfa-1.png, which the pattern below finds again. pdftoppm pads page numbers to equal
    // length, so sorting by name keeps page order.
    const QString kok = pdf + QStringLiteral("-sayfa");
    QProcess r;
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, kok});
    r.waitForFinished(60000);
    QStringList okunan;
    const QFileInfo fi(pdf);
    for (const QString &png : QDir(fi.absolutePath()).entryList({fi.fileName() + QStringLiteral("-sayfa*.png")},
                                                               QDir::Files, QDir::Name)) {
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                            QDir(fi.absolutePath()).filePath(png)});
        z.waitForFinished(60000);
        // With --raw zbarimg prints the bare content of each code on a line of its own, so a page
        // without codes adds nothing.
        for (const QString &s : QString::fromUtf8(z.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            okunan << s.trimmed();
    }
    return okunan;
}

QString pdfText(const QString &path)
{
    QProcess p;
    // The final "-" sends the text to standard output instead of a file. If pdftotext cannot be
    // started, the result is empty.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString AppTest::kaydedilmemeSebebi() const
{
    if (!messages)
        return {};
    // The search runs from the newest message back, so after several failed saves the latest
    // reason is returned.
    for (auto it = messages->messages().crbegin(); it != messages->messages().crend(); ++it)
        if (it->text == QStringLiteral("KAYDEDİLMEDİ"))
            return it->detail;
    return {};
}

} // namespace test
