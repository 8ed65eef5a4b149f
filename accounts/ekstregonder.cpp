/*
 * Adds the WhatsApp commands to the statement window and carries out a triggered send. The actions
 * are built once per window by ekstreGonderimKomutlariniEkle; a send action leads to ekstreGonder,
 * which reads the phone number from the account's card and passes it to core::belgeGonder together
 * with callbacks. The PDF is written through one of those callbacks, by way of the replaceable
 * ekstrePdfYazici. The chosen account and Inject1 are looked up when a command is triggered, so
 * the actions can exist before either is there.
 */
#include "accounts/ekstregonder.h"

#include "accounts/ledger.h"
#include "accounts/uCariHarList.h"
#include "core/belgegonder.h"
#include "core/formutils.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/whatsapp/inject.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace accounts {

// The send callback reads this variable at the moment it runs, so a replacement assigned later
// applies from the next PDF on.
EkstrePdfYazici ekstrePdfYazici = [](TfrmCariHarList &e, EkstreBaski tur, QString *hata) {
    return ekstrePdfYaz(e, tur, hata);
};

namespace {

const QString Aciklama = QStringLiteral("Kesilen Fiş");

// Gives one column of the account's card, trimmed. A missing data module, a missing card and a
// NULL column all come back as an empty string, so callers cannot tell them apart.
QString kartAlani(qint64 cariId, const QString &kolon)
{
    if (!core::frmDmDac)
        return {};
    sorgulariKaydet();
    const db::RowSet kart = core::frmDmDac->okuHepsi(Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), cariId}});
    if (kart.isEmpty())
        return {};
    const db::Value v = kart.value(0, kolon);
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Puts the action after the named one of the menu; at the end (after a separator) when that one is not there.
void yerlestir(QMenu *menu, QAction *a, const QString &sonrasina, bool ayracla)
{
    const QList<QAction *> l = menu->actions();
    // An empty name skips the search. Unnamed actions, separators among them, have an empty object
    // name and would otherwise match it.
    for (int i = 0; !sonrasina.isEmpty() && i < l.size(); ++i) {
        if (l.at(i)->objectName() != sonrasina)
            continue;
        // insertAction places an action before another one, so "after" means before the next
        // entry; the last entry has none.
        if (i + 1 < l.size())
            menu->insertAction(l.at(i + 1), a);
        else
            menu->addAction(a);
        return;
    }
    // No separator goes in at the top of an empty menu or directly behind another separator.
    if (ayracla && !menu->isEmpty() && !menu->actions().constLast()->isSeparator())
        menu->addSeparator();
    menu->addAction(a);
}

// Reuses the menu if the window already has one under this object name. Without a toolbar the menu
// is still created, but no button opens it.
QMenu *raporMenusu(TfrmCariHarList &ekstre, QToolBar *bar)
{
    if (auto *m = ekstre.findChild<QMenu *>(QStringLiteral("PopupRapor")))
        return m;
    auto *m = new QMenu(&ekstre);
    m->setObjectName(QStringLiteral("PopupRapor"));
    auto *barRaporlar = new QAction(QStringLiteral("Raporlar"), &ekstre);
    barRaporlar->setObjectName(QStringLiteral("barRaporlar"));
    barRaporlar->setMenu(m);
    if (bar) {
        bar->addAction(barRaporlar);
        // The tool button exists once the action is on the bar. InstantPopup lets a plain press
        // open the menu.
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barRaporlar)))
            b->setPopupMode(QToolButton::InstantPopup);
    }
    return m;
}

} // namespace

bool ekstreGonder(TfrmCariHarList &ekstre, EkstreBaski tur, wa::Inject &inject)
{
    const qint64 cariId = ekstre.seciliCariId();
    // While a send runs the card is not even read.
    if (cariId == 0 || core::session().WhatsAppMesgul)
        return false;
    // Both callbacks hold the window by reference, so it must live for as long as core may call
    // them; tur is copied.
    core::BelgeGonderimi g;
    g.cepTelefonu = kartAlani(cariId, QStringLiteral("CEPTEL1"));
    g.aciklama = Aciklama;
    g.belgeAdi = QStringLiteral("Ekstre");
    // The detailed statement's line loading is the print's own business (EditAfterScroll while it prepares).
    g.pdfYaz = [&ekstre, tur](QString *hata) { return ekstrePdfYazici(ekstre, tur, hata); };
    g.denendi = [&ekstre] { ekstre.barKayitSec->setFocus(); };
    return core::belgeGonder(g, inject);
}

// Call it after the print actions are in the menu, because the sends are placed by looking up
// those names, and once per window, because each call creates new actions.
void ekstreGonderimKomutlariniEkle(TfrmCariHarList &ekstre)
{
    auto *bar = ekstre.findChild<QToolBar *>(QStringLiteral("barMngCariEkstre"));
    auto *barWhastappBaglan = new QAction(QStringLiteral("Bağlan"), &ekstre);
    barWhastappBaglan->setObjectName(QStringLiteral("barWhastappBaglan"));
    barWhastappBaglan->setToolTip(QStringLiteral("WhatsApp Bağlan"));
    if (bar)
        bar->insertAction(ekstre.barKapat, barWhastappBaglan);
    QObject::connect(barWhastappBaglan, &QAction::triggered, &ekstre, [&ekstre] {
        if (ekstre.seciliCariId() == 0)
            return;
        if (wa::Inject *i = core::Inject1())
            core::whatsappBaglan(*i);
    });

    QMenu *menu = raporMenusu(ekstre, bar);
    auto gonderim = [&ekstre](const char *ad, const QString &baslik, const QKeySequence &kisayol, EkstreBaski tur) {
        auto *a = new QAction(baslik, &ekstre);
        a->setObjectName(QString::fromLatin1(ad));
        if (!kisayol.isEmpty()) {
            // A shortcut needs its action on a widget. Adding it to the window makes the keys work
            // while the menu is closed, and the context limits them to focus inside the window.
            a->setShortcut(kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            ekstre.addAction(a);
        }
        QObject::connect(a, &QAction::triggered, &ekstre, [&ekstre, tur] {
            if (ekstre.seciliCariId() == 0)
                return;
            if (wa::Inject *i = core::Inject1())
                ekstreGonder(ekstre, tur, *i);
        });
        return a;
    };
    yerlestir(menu, gonderim("barWaCariEkstre", QStringLiteral("Ekstreyi Gönder"), QKeySequence(Qt::CTRL | Qt::Key_8),
                             EkstreBaski::Ekstre),
              QStringLiteral("barEkstre"), false);
    QAction *ayr = gonderim("barWaAyrCariEkstre", QStringLiteral("Ayrıntılı Ekstreyi Gönder"),
                            QKeySequence(Qt::CTRL | Qt::Key_9), EkstreBaski::Ayrintili);
    yerlestir(menu, ayr, QStringLiteral("barAyrintili"), true);
    QAction *ayr2 = gonderim("barWaAyrCariEkstre2", QStringLiteral("Ayrıntılı Ekstre2 Gönder"), {},
                             EkstreBaski::Ayrintili2);
    // The fallback name belongs to the action placed just above, so ayr has to go into the menu
    // before ayr2.
    const bool yazdir2Var = ekstre.findChild<QAction *>(QStringLiteral("barAyrintiliYazdir2")) != nullptr;
    yerlestir(menu, ayr2, yazdir2Var ? QStringLiteral("barAyrintiliYazdir2") : QStringLiteral("barWaAyrCariEkstre"), false);

    auto *barWhastappResetle = new QAction(QStringLiteral("WhatsApp Resetle"), &ekstre);
    barWhastappResetle->setObjectName(QStringLiteral("barWhastappResetle"));
    // With no name to look for, the reset command lands at the end, set apart by a separator.
    yerlestir(menu, barWhastappResetle, QString(), true);
    QObject::connect(barWhastappResetle, &QAction::triggered, &ekstre, [&ekstre] {
        if (ekstre.seciliCariId() == 0)
            return;
        if (wa::Inject *i = core::Inject1())
            core::whatsappResetle(*i);
    });
}

} // namespace accounts
