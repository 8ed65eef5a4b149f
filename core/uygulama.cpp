/*
 * Stops an exception at the point where Qt delivers events, so that it does not unwind through the
 * event loop. notify passes it on as an exception_ptr, and kacanHatayiGoster rethrows it to pick
 * the text by type.
 */
#include "core/uygulama.h"

#include "platform/db/error.h"
#include "platform/ui/message.h"

#include <QtGlobal>

namespace core {

bool Uygulama::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        kacanHatayiGoster(std::current_exception());
    }
    return false;
}

void kacanHatayiGoster(std::exception_ptr error)
{
    static bool gosteriliyor = false;
    QString metin = db::turkishMessage(db::ErrorKind::Other);
    QString kayit = QStringLiteral("unknown exception");
    try {
        std::rethrow_exception(error);
    } catch (const db::Error &e) {
        metin = db::turkishMessage(e);
        kayit = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        kayit = QString::fromUtf8(e.what());
    } catch (...) {
    }
    qCritical("Velmora: an event handler failed: %s", qUtf8Printable(kayit));
    if (gosteriliyor) // a failure while the message is up is logged only
        return;
    gosteriliyor = true;
    // A throw from the message itself is swallowed, so the flag is still reset and later errors
    // can be shown.
    try {
        ui::showMessage(metin, QStringLiteral("Hata"), QMessageBox::Critical);
    } catch (...) {
    }
    gosteriliyor = false;
}

} // namespace core
