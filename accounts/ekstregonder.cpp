#include "accounts/ekstregonder.h"

#include "accounts/ledger.h"
#include "accounts/uCariHarList.h"
#include "core/formutils.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/whatsapp/inject.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace accounts {

EkstrePdfYazici ekstrePdfYazici = [](TfrmCariHarList &e, EkstreBaski tur, QString *hata) {
    return ekstrePdfYaz(e, tur, hata);
};

namespace {

const QString Aciklama = QStringLiteral("Kesilen Fiş");
const QString NumaraYok = QStringLiteral("Carinin cep telefonu numarası kayıtlı değil.");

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
    for (int i = 0; !sonrasina.isEmpty() && i < l.size(); ++i) {
        if (l.at(i)->objectName() != sonrasina)
            continue;
        if (i + 1 < l.size())
            menu->insertAction(l.at(i + 1), a);
        else
            menu->addAction(a);
        return;
    }
    if (ayracla && !menu->isEmpty() && !menu->actions().constLast()->isSeparator())
        menu->addSeparator();
    menu->addAction(a);
}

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
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barRaporlar)))
            b->setPopupMode(QToolButton::InstantPopup);
    }
    return m;
}

} // namespace

QString whatsappSohbetKimligi(const QString &cepTelefonu)
{
    const QString numara = core::TelefonNoDuzenle(cepTelefonu);
    return numara.isEmpty() ? QString() : numara + QStringLiteral("@c.us");
}

wa::Inject *Inject1() { return core::frmAnaForm ? core::frmAnaForm->Inject1 : nullptr; }

void whatsappBaglan(wa::Inject &inject)
{
    if (!core::InternetVarMi()) {
        ui::showMessage(QStringLiteral("İnternet Açık Olmaldır."), QStringLiteral("Durum"), QMessageBox::NoIcon,
                        QMessageBox::Ok);
        return;
    }
    if (!inject.Auth(false))
        inject.FormQrCodeStart();
    if (!inject.FormQrCodeShowing())
        inject.setFormQrCodeShowing(true);
}

bool ekstreGonder(TfrmCariHarList &ekstre, EkstreBaski tur, wa::Inject &inject)
{
    const qint64 cariId = ekstre.seciliCariId();
    core::Session &s = core::session();
    // One send at a time: a running one leaves this click without a trace (no PDF, no message).
    if (cariId == 0 || s.WhatsAppMesgul)
        return false;
    const QString sohbet = whatsappSohbetKimligi(kartAlani(cariId, QStringLiteral("CEPTEL1")));
    if (sohbet.isEmpty()) {
        ui::showMessage(NumaraYok, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return false;
    }

    // The detailed statement's line loading is the print's own business (EditAfterScroll while it prepares).
    QString hata;
    const QString pdf = ekstrePdfYazici(ekstre, tur, &hata);
    if (pdf.isEmpty()) {
        ui::showMessage(QStringLiteral("PDF dosyası oluşturulamadı.\n%1").arg(hata), QStringLiteral("Hata"),
                        QMessageBox::Warning);
        return false;
    }

    s.WhatsAppMesgul = true;
    bool basladi = false;
    if (inject.Auth(true)) {
        // The flag is cleared by the send's own end, success or failure, wherever the statement is by then.
        auto baglanti = std::make_shared<QMetaObject::Connection>();
        *baglanti = QObject::connect(&inject, &wa::Inject::gonderimBitti, &inject,
                                     [baglanti](bool basarili, const QString &neden) {
                                         QObject::disconnect(*baglanti);
                                         core::session().WhatsAppMesgul = false;
                                         if (!basarili)
                                             ui::showMessage(QStringLiteral("Ekstre WhatsApp ile gönderilemedi.\n%1").arg(neden),
                                                             QStringLiteral("WhatsApp"), QMessageBox::Warning);
                                     });
        basladi = inject.SendFile(sohbet, pdf, Aciklama);
        if (!basladi) {
            QObject::disconnect(*baglanti);
            ui::showMessage(QStringLiteral("Ekstre WhatsApp ile gönderilemedi.\n%1").arg(inject.sonHata()),
                            QStringLiteral("WhatsApp"), QMessageBox::Warning);
        }
    }
    if (!basladi)
        s.WhatsAppMesgul = false;
    ekstre.barKayitSec->setFocus();
    return basladi;
}

void whatsappResetle(wa::Inject &inject, int beklemeMs)
{
    if (!inject.Auth(true))
        return;
    inject.Logtout();
    QTimer::singleShot(beklemeMs, &inject, [&inject] { inject.Disconnect(); });
}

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
        if (wa::Inject *i = Inject1())
            whatsappBaglan(*i);
    });

    QMenu *menu = raporMenusu(ekstre, bar);
    auto gonderim = [&ekstre](const char *ad, const QString &baslik, const QKeySequence &kisayol, EkstreBaski tur) {
        auto *a = new QAction(baslik, &ekstre);
        a->setObjectName(QString::fromLatin1(ad));
        if (!kisayol.isEmpty()) {
            a->setShortcut(kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            ekstre.addAction(a);
        }
        QObject::connect(a, &QAction::triggered, &ekstre, [&ekstre, tur] {
            if (ekstre.seciliCariId() == 0)
                return;
            if (wa::Inject *i = Inject1())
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
    const bool yazdir2Var = ekstre.findChild<QAction *>(QStringLiteral("barAyrintiliYazdir2")) != nullptr;
    yerlestir(menu, ayr2, yazdir2Var ? QStringLiteral("barAyrintiliYazdir2") : QStringLiteral("barWaAyrCariEkstre"), false);

    auto *barWhastappResetle = new QAction(QStringLiteral("WhatsApp Resetle"), &ekstre);
    barWhastappResetle->setObjectName(QStringLiteral("barWhastappResetle"));
    yerlestir(menu, barWhastappResetle, QString(), true);
    QObject::connect(barWhastappResetle, &QAction::triggered, &ekstre, [&ekstre] {
        if (ekstre.seciliCariId() == 0)
            return;
        if (wa::Inject *i = Inject1())
            whatsappResetle(*i);
    });
}

} // namespace accounts
