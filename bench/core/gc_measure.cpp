// Whether the session's read-write FDTransUPDATE holds the engine's garbage collection back: N saves through
// the save protocol in one running session (each an edit of the same note type, so each leaves a back
// version for the collector), after the per-user menu pass. "held" runs the pass as it once did, leaving
// FDTransUPDATE open; "ended" runs it as the program does now. Prints the engine's own figures before the
// end of the session, then fbstat -h and -r of a copy of the file made after it.
// "kasa" saves through the cash movement form instead, each new movement then read back into a new form, with
// the events processed after each step as the program's event loop does: whether a read after a save keeps a
// transaction open.
// Usage: bench_core_gc held|ended|kasa [saves]

#include "cashbank/uKasaIslem.h"
#include "core/commandcatalog.h"
#include "core/saveprotocol.h"
#include "core/seeding.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace core;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool held = argc > 1 && QByteArray(argv[1]) == "held";
    const bool kasa = argc > 1 && QByteArray(argv[1]) == "kasa";
    const int saves = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/GC.FDB");
    QFile::copy(QStringLiteral(VELMORA_BENCH_DIST_DIR "/TV_CR_Sablon.FDB"), file);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    ui::setMessageResponder([](const ui::MessageRequest &) { return QMessageBox::Ok; });

    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = file;
    p.user = QStringLiteral("SYSDBA");
    TfrmDmDac *dm = TfrmDmDac::olustur();
    dm->connect(p);
    const SeedResult seeded = seedFirstUse(dm->FDTransSORGU, komutAdlari());
    dm->FDTransSORGU.commitRetaining();
    Session &s = session();
    s.KullaniciAdi = QStringLiteral("Admin");
    s.KullaniciID = seeded.adminId;
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;

    // The menu pass at the login.
    if (held)
        gosterilenKomutlar(dm->FDTransUPDATE, s.KullaniciID);
    else
        kullaniciMenusunuOku(s.KullaniciID);

    s.DonemID = 1;
    s.DonemBaslama = QDate(QDate::currentDate().year(), 1, 1);
    s.DonemBitis = QDate(QDate::currentDate().year(), 12, 31);
    dm->varsayilanlariOku();
    for (int i = 0; kasa && i < saves; ++i) {
        auto *f = new cashbank::TfrmKasaIslem;
        f->yeniHareket(QStringLiteral("KG"), s.VarsayilanKasaID);
        f->txtTopTutar->setRawValue(qint64(i + 1) * 10000);
        f->barKaydet->trigger();
        const qint64 harId = f->EditKasaHarID->text().toLongLong();
        delete f;
        QCoreApplication::processEvents();
        auto *okunan = new cashbank::TfrmKasaIslem;
        if (harId == 0 || !okunan->mevcutHareket(harId, false)) {
            std::fprintf(stderr, "cash save %d failed\n", i);
            return 1;
        }
        delete okunan;
        QCoreApplication::processEvents();
    }
    if (kasa) {
        // Meanwhile another station works on: what the session still holds shows as the oldest active.
        db::Connection other(p);
        for (int i = 0; i < saves; ++i) {
            db::Transaction tr(other);
            tr.start();
            db::Query q(tr, QStringLiteral("update TBLKASAKAYIT set ACIKLAMA=:A where ID=:ID"));
            q.setParam(QStringLiteral("A"), QStringLiteral("İŞ %1").arg(i));
            q.setParam(QStringLiteral("ID"), s.VarsayilanKasaID);
            q.execute();
            tr.commit();
        }
        QCoreApplication::processEvents();
    }

    QLineEdit id;
    for (int i = 0; !kasa && i < saves; ++i) {
        SaveRequest r;
        r.hasDate = false;
        r.idEdit = &id;
        r.table = QStringLiteral("TBLNOTTURU");
        r.write = [&id, i](SaveWriter &w) {
            const Params v = {{QStringLiteral("A"), QStringLiteral("TÜR %1").arg(i)},
                              {QStringLiteral("U"), session().KullaniciAdi},
                              {QStringLiteral("D"), auditTime()}};
            if (!w.editing()) {
                id.setText(QString::number(w.insert(
                    QStringLiteral("TBLNOTTURU"),
                    QStringLiteral("INSERT INTO TBLNOTTURU (TURADI,SAVEUSER,SAVEDATE) VALUES (:A,:U,:D) RETURNING ID"),
                    v)));
                return;
            }
            Params u = v;
            u.emplace_back(QStringLiteral("I"), id.text().toInt());
            w.updateRecord(QStringLiteral("TBLNOTTURU"),
                           QStringLiteral("UPDATE TBLNOTTURU SET TURADI=:A,EDITUSER=:U,EDITDATE=:D WHERE ID=:I"), u,
                           false);
        };
        if (saveRecord(r) != SaveOutcome::Done) {
            std::fprintf(stderr, "save %d failed\n", i);
            return 1;
        }
    }

    {
        db::Transaction tr(dm->FDConnection1);
        tr.start(true);
        db::Query q(tr, QStringLiteral("select MON$OLDEST_TRANSACTION, MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT, "
                                       "MON$NEXT_TRANSACTION from MON$DATABASE"));
        q.open();
        q.next();
        std::printf("%s, %d saves, in the session: oldest transaction %lld, oldest active %lld, oldest snapshot %lld, "
                    "next transaction %lld\n",
                    kasa ? "cash form saves and reads" : held ? "FDTransUPDATE held" : "FDTransUPDATE ended", saves, q.value(0).toInt64(),
                    q.value(1).toInt64(), q.value(2).toInt64(), q.value(3).toInt64());
        q.close();
        tr.commit();
    }
    // The header as the session left it, and the back versions still stored, read from a copy of the file.
    const QString copy = dir.path() + QStringLiteral("/GC_KOPYA.FDB");
    QFile::copy(file, copy);
    for (const QStringList &args : {QStringList{QStringLiteral("-h"), copy},
                                    QStringList{QStringLiteral("-r"), QStringLiteral("-t"),
                                                kasa ? QStringLiteral("TBLKASAKAYIT") : QStringLiteral("TBLNOTTURU"), copy}}) {
        QProcess fbstat; // Debian's name for gstat
        fbstat.setProcessChannelMode(QProcess::MergedChannels);
        fbstat.start(QStringLiteral("fbstat"), args);
        fbstat.waitForFinished(60000);
        for (const QByteArray &line : fbstat.readAll().split('\n'))
            if (line.contains("Oldest") || line.contains("Next transaction") || line.contains("versions:")
                || line.contains("records:") || line.contains("rror"))
                std::printf("  %s\n", line.trimmed().constData());
    }
    delete dm;
    return 0;
}
