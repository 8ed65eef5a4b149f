#include "core/aracyardim.h"

#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/ui/barkeys.h"

#include <QAction>
#include <QSizePolicy>
#include <QToolBar>
#include <QWidget>

namespace core {
namespace arac {

QToolBar *komutCubugu(QWidget *form, const QString &ad)
{
    auto *bar = new QToolBar(ad, form);
    bar->setObjectName(ad);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    ui::showKeysInToolTips(bar);
    ui::keepBarKeysInBoxes(bar);
    return bar;
}

QAction *komut(QToolBar *bar, const QString &ad, const QString &baslik, const QKeySequence &kisayol)
{
    QAction *a = bar->addAction(baslik);
    a->setObjectName(ad);
    if (!kisayol.isEmpty()) {
        a->setShortcut(kisayol);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // The form holds the action too, so that its key reaches it while the focus is in any of its boxes.
    if (QWidget *form = bar->parentWidget())
        form->addAction(a);
    return a;
}

void sagaYasla(QToolBar *bar)
{
    auto *bosluk = new QWidget(bar);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(bosluk);
}

bool paylasimliYaz(const std::function<void(TfrmDmDac &)> &yazim, QString *sebep)
{
    TfrmDmDac *dm = frmDmDac;
    if (!dm)
        return false;
    try {
        if (!dm->FDTransSORGU.isActive())
            dm->FDTransSORGU.start();
        yazim(*dm);
        if (dm->FDTransSORGU.isActive())
            dm->FDTransSORGU.commitRetaining();
        return true;
    } catch (...) {
        if (sebep)
            *sebep = refusalReason(std::current_exception());
        try {
            if (dm->FDTransSORGU.isActive())
                dm->FDTransSORGU.rollbackRetaining();
        } catch (...) {
            // A connection gone while rolling back has dropped the work anyway.
        }
        return false;
    }
}

bool baglantiVar() { return frmDmDac && frmDmDac->isConnected(); }

} // namespace arac
} // namespace core

#include "core/commandcatalog.h"
#include "core/uAnaForm.h"
#include "core/uGenelAyar.h"
#include "core/uHakkinda.h"
#include "core/uHatirlatma.h"
#include "core/uKesinlestirme.h"
#include "core/uKullanicilar.h"
#include "core/uNotListe.h"
#include "core/uNotTakip.h"
#include "core/uRaporDizayn.h"
#include "core/uRaporlar.h"
#include "core/uSirAdresBil.h"
#include "platform/os/system.h"

namespace core {

void AracEkranlariniKaydet()
{
    // Everything here may run again: the same queries and openers replace themselves.
    notSorgulariniKaydet();
    hatirlatmaSorgulariniKaydet();
    raporSorgulariniKaydet();
    // The report designer previews each template with the rows of its datasets' queries.
    RaporDizaynVerileriniBagla();
    komutAciciKaydet(QStringLiteral("niKesinlestirme"), [] { KesinlestirmeAc(); });
    komutAciciKaydet(QStringLiteral("niGenelAyarlamalar"), [] { GenelAyarAc(); });
    komutAciciKaydet(QStringLiteral("niSirketAdresBil"), [] { SirAdresBilAc(); });
    komutAciciKaydet(QStringLiteral("niProgramHakkinda"), [] { HakkindaAc(); });
    komutAciciKaydet(QStringLiteral("niUyariBilgisi"), [] { UyariAc(); });
    komutAciciKaydet(WebLinkDugmesi, [] {
        HakkindaAc();
        os::openDocument(UrunWebAdresi());
    });
    komutAciciKaydet(QStringLiteral("niKullaniciTanim"), [] { KullanicilarAc(); });
    komutAciciKaydet(QStringLiteral("niNotTakip"), [] { NotListesiAc(); });
    komutAciciKaydet(QStringLiteral("niHatirlatmalar"), [] { HatirlatmalarAc(); });
    komutAciciKaydet(QStringLiteral("niGelirGiderDurum"), [] { RaporlarAc(QStringLiteral("1")); });
    komutAciciKaydet(QStringLiteral("niGunlukHareket"), [] { RaporlarAc(QStringLiteral("2")); });
    // The main window's creation step that makes the reminders window when the setting is on.
    HatirlatmaPenceresi = [](TfrmAnaForm &) { HatirlatmaBaslangic(); };
}

} // namespace core
