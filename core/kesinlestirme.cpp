/*
 * Guards writes by date and reopens the data module's connection for the forms. Both jobs work on
 * the shared session: the lock check reads the date last put there, so a caller either sets
 * KontrolTarihi beforehand or passes the date in, and message answers are left in MesajCevap. The
 * reconnect prefers the parameters the module already has and works them out from the session for
 * a module that has none.
 */
#include "core/kesinlestirme.h"

#include "core/connectionrule.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/message.h"


namespace core {

bool Kesinlestirme()
{
    Session &s = session();
    // The last locked day is itself locked: with KesinBitis on 31 March a record of 31 March is
    // refused and one of 1 April passes.
    if (s.KesinDurum != QLatin1String("Aktif") || s.KontrolTarihi > s.KesinBitis)
        return true;
    s.MesajCevap = int16_t(ui::showMessage(
        QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz..."),
        QStringLiteral("Kesinleştirme"), QMessageBox::Information, QMessageBox::Ok));
    return false;
}

bool Kesinlestirme(const QDate &tarih)
{
    session().KontrolTarihi = tarih;
    return Kesinlestirme();
}

namespace {

// Where the session says the database is, by the connection rule, for a module never connected yet.
bool sessionParams(db::ConnectionParams *p)
{
    const Session &s = session();
    if (s.ProgramKlasoru.isEmpty() || s.AktifVeriTabani.trimmed().isEmpty())
        return false;
    ConnectionInputs in;
    in.programDir = s.ProgramKlasoru;
    in.role = s.AktifPcTipi;
    in.serverType = s.AktifSunucuTipi;
    in.serverAddress = s.SunucuIP;
    in.fileName = s.AktifVeriTabani.trimmed();
    in.password = databasePassword(s.ProgramKlasoru);
    const ConnectionPlan plan = planConnection(in);
    // *p is written only from a plan that succeeded, so a refusal leaves the caller's parameters
    // as they were.
    if (!plan.ok())
        return false;
    *p = plan.params;
    return true;
}

} // namespace

bool BaglantiAcik()
{
    return frmDmDac && (frmDmDac->isConnected() || Baglanti());
}

bool Baglanti()
{
    TfrmDmDac *dm = frmDmDac;
    // A dropped line can still look connected, so an open connection is pinged first; a failed
    // ping goes on to the reattach below.
    if (dm && dm->isConnected() && dm->FDConnection1.ping())
        return true;
    // Filled before the attempt so that the failure text can name the database; it stays empty
    // when there was nothing to try.
    QString file;
    try {
        if (!dm)
            throw db::Error(db::ErrorKind::ConnectionFailed, QStringLiteral("Veri modülü yok."));
        if (dm->hasConnectionParams()) {
            file = dm->connectionParams().connectString();
            dm->FDConnection1.reattach();
        } else {
            db::ConnectionParams p;
            if (!sessionParams(&p))
                throw db::Error(db::ErrorKind::ConnectionFailed, QStringLiteral("Veri tabanı seçilmedi."));
            file = p.connectString();
            dm->connect(p);
        }
        return true;
    } catch (const db::Error &e) {
        const CallerMessage m = connectFailureMessage(ConnectCaller::Reconnect);
        session().MesajCevap = int16_t(ui::showMessage(ui::failureText(m.text, file, db::failureReason(e)), m.title,
                                                       QMessageBox::Warning, QMessageBox::Ok));
        return false;
    }
}

} // namespace core
