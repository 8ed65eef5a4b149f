#include "tests/coretools/tools_fixture.h"

#include "core/aracyardim.h"
#include "core/commandcatalog.h"
#include "core/seeding.h"
#include "core/uAnaForm.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace tools {

void ToolsTest::SetUp()
{
    core::session() = core::Session{};
    makeDatabase();
    {
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        core::seedFirstUse(tr, core::komutAdlari(), core::PeriodRange{QDate(2026, 1, 1), QDate(2026, 12, 31)});
        if (tr.isActive())
            tr.commit();
    }
    copyReports({QStringLiteral("rpGelirGiderDurum.fr3"), QStringLiteral("rpGunlukHareket.fr3")});

    messages = std::make_unique<ui::MessageRecorder>();
    core::GirisFormu = [](core::TfrmAnaForm &) {};
    anaForm = std::make_unique<core::TfrmAnaForm>(tdb->programDir());
    core::AracEkranlariniKaydet();

    connectDataModule();
    core::Session &s = core::session();
    s.MasaustuKlasoru = tdb->programDir() + QStringLiteral("/Masaustu");
    QDir().mkpath(s.MasaustuKlasoru);
    fillSession(QDate(2026, 1, 1), QDate(2026, 12, 31));
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"), 1, adminId());
}

void ToolsTest::TearDown()
{
    // Windows the tests left open go before the module they read from.
    // (deleting one may take others with it: hold them by guarded pointers)
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != anaForm.get() && w->parentWidget() == anaForm.get())
            open << w;
    for (const QPointer<QWidget> &w : open)
        delete w.data();
    anaForm.reset();
    delete dm;
    dm = nullptr;
    core::GirisFormu = core::GirisFormunuGoster;
    core::HatirlatmaPenceresi = {};
    test::AppTest::TearDown();
}

QString ToolsTest::prog() const { return tdb->programDir() + QLatin1Char('/'); }

qint32 ToolsTest::adminId()
{
    return scalar(QStringLiteral("select ID from TBLKULLKAYIT where KULLANICIADI='Admin'")).toInt();
}

void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void whenModal(const char *className, std::function<void(QWidget *)> act)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [className, act, timer, poll] {
        // The active modal widget, or any shown window of that class (a busy machine may not have made it
        // the active one yet).
        QWidget *found = nullptr;
        if (QWidget *w = QApplication::activeModalWidget(); w && w->inherits(className) && w->isVisible())
            found = w;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!found && w->inherits(className) && w->isVisible() && w->isModal())
                found = w;
        if (found) {
            *poll = nullptr; // the poll holds itself: let go once done (this call runs a timer's own copy)
            act(found);
            return;
        }
        if (timer->elapsed() < 60000)
            QTimer::singleShot(10, *poll);
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
}

int pdfImageCount(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    p.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Two header lines, then one line per picture (a picture with a soft mask counts once).
    int n = 0;
    for (int i = 2; i < lines.size(); ++i)
        if (!lines[i].contains(QStringLiteral(" smask ")))
            ++n;
    return n;
}

} // namespace tools
