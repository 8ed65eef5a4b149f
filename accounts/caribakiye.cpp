/*
 * Recounts the kept account totals on the data module's connection, tells the user how it went
 * and, on success, refreshes the account list. The same recount is registered in the command
 * catalogue under a name, so a command can start it without calling this namespace directly.
 */
#include "accounts/caribakiye.h"

#include "accounts/uCariListe.h"
#include "core/commandcatalog.h"
#include "core/uDmDac.h"
#include "database/src/indexbuild.h"
#include "platform/db/error.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QCursor>

namespace accounts {

bool cariBakiyeleriniYenidenHesapla()
{
    core::TfrmDmDac *dm = core::frmDmDac;
    // Without a live connection the call ends with false and no message.
    if (!dm || !dm->isConnected())
        return false;
    // Seconds on a large ledger: the wait cursor says it is working.
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QString neden;
    try {
        database::recountAccountTotals(dm->FDConnection1);
    } catch (const std::exception &e) {
        // The reason doubles as the outcome flag: it stays empty when the recount ran through.
        neden = db::failureReason(e);
    }
    // Restored before either message box opens, so the user does not answer it under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!neden.isEmpty()) {
        ui::showMessage(QStringLiteral("Cari bakiyeleri yeniden hesaplanamadı; hiçbir bakiye değişmedi.\n%1\n"
                                       "Başka bilgisayarlar kayıt yaparken olabilir, biraz sonra tekrar deneyin.")
                            .arg(neden),
                        QString(), QMessageBox::Warning);
        return false;
    }
    cariListeYenile();
    ui::showMessage(QStringLiteral("Cari bakiyeleri hareketlerden yeniden hesaplandı."), QString(),
                    QMessageBox::Information);
    return true;
}

void cariBakiyeKomutunuKaydet()
{
    // The static's initialiser runs once, so repeated calls register the command a single time.
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niCariBakiyeHesapla"), [] { cariBakiyeleriniYenidenHesapla(); });
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
