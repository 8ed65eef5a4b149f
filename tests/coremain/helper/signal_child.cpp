// The program's state when a signal comes, in a process of its own: the single-instance name held, the data
// module attached with a write not yet committed, and a modal dialog waiting for a person.
// Usage: velmora_signal_child <database> <single-instance name> [firlat]; prints "hazir" once the dialog is
// up. With "firlat" an event handler throws instead; the dialog is then the error message.

#include "core/sinyaller.h"
#include "core/uDmDac.h"
#include "core/uygulama.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/os/endsignals.h"
#include "platform/os/singleinstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    os::blockEndSignals();
    core::Uygulama app(argc, argv);
    if (argc < 3)
        return 2;
    os::SingleInstance instance(QString::fromLocal8Bit(argv[2]));
    if (!instance.isPrimary())
        return 3;
    core::sinyalleriYakala([&instance] { instance.release(); });

    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = QString::fromLocal8Bit(argv[1]);
    p.user = QStringLiteral("SYSDBA");
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(p);
    dm->FDTransSORGU.start();
    db::Query q(dm->FDTransSORGU, QStringLiteral("insert into TBLNOTTURU (TURADI) values ('YARIM')"));
    q.execute();

    if (argc > 3 && QByteArray(argv[3]) == "firlat") {
        QTimer::singleShot(0, [] {
            QTimer::singleShot(200, [] {
                std::printf("hazir\n");
                std::fflush(stdout);
            });
            throw db::Error(db::ErrorKind::ConnectionFailed, QStringLiteral("connection lost"));
        });
        return app.exec();
    }
    QTimer::singleShot(0, [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Çıkış"), QStringLiteral("Programdan çıkılsın mı?"),
                        QMessageBox::Yes | QMessageBox::No);
        QTimer::singleShot(0, [] {
            std::printf("hazir\n");
            std::fflush(stdout);
        });
        box.exec();
    });
    return app.exec();
}
