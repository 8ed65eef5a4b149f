/*
 * Extends the shared instrument dialog with partial collection and payment of notes. The
 * constructor adds a group and a removal action, both hidden, which parcaliDoldur shows when it
 * sets m_parca. From then on saving packs the fields into a ParcaIstegi for parcaKaydet, while a
 * dialog without m_parca saves through the base class. parcaliIslemAc is the way in: it checks the
 * read right, has parcaliFormHazirla build and fill the dialog, then runs it modally.
 */
#include "cheques/uSenetIslem.h"

#include "core/okumayetkisi.h"
#include "core/session.h"
#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cheques {

TfrmSenetIslem *frmSenetIslem = nullptr;

TfrmSenetIslem::TfrmSenetIslem(QWidget *owner) : CekSenetIslemFormu(Belge::Senet, owner)
{
    frmSenetIslem = this;

    // "Parçaları Sil" next to "Kaydet", hidden unless a partial payment is opened.
    barParcalariSil = new QAction(QStringLiteral("Parçaları Sil"), this);
    barParcalariSil->setObjectName(QStringLiteral("barParcalariSil"));
    barParcalariSil->setVisible(false);
    // The toolbar is looked up by object name, so renaming it would leave the action off the bar
    // without any error.
    if (QToolBar *bar = findChild<QToolBar *>(QStringLiteral("barMngSenetIslem")))
        bar->insertAction(barKapat, barParcalariSil);
    connect(barParcalariSil, &QAction::triggered, this, &TfrmSenetIslem::barParcalariSilClick);

    gbParcali = core::adli(new QGroupBox(this), "gbParcali");
    txtTahOdmTut = core::adli(new ui::AmountEdit(gbParcali), "txtTahOdmTut");
    txtTahOdmTut->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtTahOdmTut->setAllowNegative(true);
    txtTahOdmTut->setMaxLength(19);
    txtTahOdmEdilenTut = core::adli(new ui::AmountEdit(gbParcali), "txtTahOdmEdilenTut");
    txtTahOdmEdilenTut->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtTahOdmEdilenTut->setReadOnly(true);
    txtTahOdmEdilenTut->setEnabled(false);
    txtParaAdi2 = core::adli(new ui::ComboBox(gbParcali), "txtParaAdi2");
    txtParaAdi3 = core::adli(new ui::ComboBox(gbParcali), "txtParaAdi3");
    // Disabled because a part is always in the note's own currency; the boxes change only through
    // the connection below.
    for (ui::ComboBox *c : {txtParaAdi2, txtParaAdi3}) {
        c->setItems(ledgers::dovizSimgeleri());
        c->setEnabled(false);
    }
    auto *lblYeni = new QLabel(QStringLiteral("Yeni Tahsilat"), gbParcali);
    lblYeni->setBuddy(txtTahOdmTut);
    auto *g = new QGridLayout(gbParcali);
    g->addWidget(lblYeni, 0, 0);
    g->addWidget(txtTahOdmTut, 0, 1);
    g->addWidget(txtParaAdi2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Tahsilat"), gbParcali), 1, 0);
    g->addWidget(txtTahOdmEdilenTut, 1, 1);
    g->addWidget(txtParaAdi3, 1, 2);
    g->setColumnStretch(1, 1);
    gbParcali->hide();
    // Placed right under rbIslem, which parcaliDoldur hides, so the group takes over its spot.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(rbIslem) + 1, gbParcali);

    // The three currency boxes follow each other.
    for (ui::ComboBox *c : {txtParaAdi, txtParaAdi2, txtParaAdi3})
        connect(c, &QComboBox::currentIndexChanged, this, [this](int i) {
            // The comparison ends the echo: when one box goes to 2, the others are set to 2 and
            // signal in turn, but then find no box that differs.
            for (ui::ComboBox *o : {txtParaAdi, txtParaAdi2, txtParaAdi3})
                if (o->itemIndex() != i)
                    o->setItemIndex(i);
        });
}

TfrmSenetIslem::~TfrmSenetIslem()
{
    if (frmSenetIslem == this)
        frmSenetIslem = nullptr;
}

void TfrmSenetIslem::parcaliDoldur(const Belgesi &b, Parca parca)
{
    const ParcaTanimi &t = parcaTanimi(parca);
    // The base fill runs first, so the title, cash box and date set below stand whatever it wrote.
    doldur(b, parca == Parca::Tahsilat ? Islem::KasayaTahsil : Islem::KasadanOde);
    m_parca = parca;
    EditIslemAdi->setText(t.islemAdi);
    setWindowTitle(t.islemAdi);
    lblIslemBilgisi->setText(QStringLiteral("Kasa &Seç"));
    rbIslem->hide();
    const qint64 kasa = core::session().VarsayilanKasaID;
    // No default cash box (0) becomes an invalid QVariant, not an id of 0; parcaIstegi turns an
    // invalid value back into 0.
    txtIslemBilgisi->setValue(kasa != 0 ? QVariant(kasa) : QVariant());
    txtIslemBilgisi->setEnabled(true);
    lblIslemBilgisi->setEnabled(true);
    gbParcali->show();
    txtTahOdmTut->setRawValue(0);
    const decimal::Decimal oncekiler =
        core::frmDmDac ? parcaToplami(*core::frmDmDac, parca, b.id, b.doviz) : decimal::Decimal();
    txtTahOdmEdilenTut->setRawValue(oncekiler.raw());
    // A received note's parts are not removed here: only an own note's payment offers the removal.
    barParcalariSil->setVisible(parca == Parca::Odeme);
    txtIslemTarih->setDate(QDate::currentDate());
}

ParcaIstegi TfrmSenetIslem::parcaIstegi() const
{
    // Only gathers the fields and checks nothing: an id text that is no number gives 0, and so
    // does an unselected cash box. The amount travels as the raw decimal, so the display mask
    // cannot round it.
    ParcaIstegi i;
    i.parca = m_parca.value_or(Parca::Tahsilat);
    i.senetId = EditBelgeID->text().trimmed().toLongLong();
    const QVariant hedef = txtIslemBilgisi->value();
    i.kasaId = hedef.isValid() ? hedef.toLongLong() : 0;
    i.tarih = txtIslemTarih->date();
    i.tutar = decimal::Decimal::fromRaw(txtTahOdmTut->rawValue());
    return i;
}

void TfrmSenetIslem::barKaydetClick()
{
    if (!m_parca) {
        CekSenetIslemFormu::barKaydetClick();
        return;
    }
    // Both calls must stay ahead of parcaIstegi, which reads the date and amount from these
    // editors.
    txtIslemTarih->post();
    txtTahOdmTut->showMask();
    const core::SaveOutcome o = parcaKaydet(this, parcaIstegi());
    // A refusal (the sum above the amount, a part of 0) leaves the dialog open for a correction.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        close();
}

void TfrmSenetIslem::barParcalariSilClick()
{
    // An empty m_parca also compares unequal, so the removal runs for nothing but an own note's
    // payment.
    if (m_parca != Parca::Odeme)
        return;
    // Done closes the dialog with the deleted note; a removal rolled back closes it too.
    if (parcalariSil(this, EditBelgeID->text().trimmed().toLongLong()) == core::SaveOutcome::Failed)
        close();
}

TfrmSenetIslem *parcaliFormHazirla(QWidget *parent, qint64 senetId, Parca parca)
{
    // The operation is chosen by the same rule as in parcaliDoldur; keep the two in step.
    CekSenetIslemFormu *f = islemFormuHazirla(parent, Belge::Senet, senetId,
                                              parca == Parca::Tahsilat ? Islem::KasayaTahsil : Islem::KasadanOde);
    auto *s = qobject_cast<TfrmSenetIslem *>(f);
    if (!s)
        return nullptr;
    const std::optional<Belgesi> b = belgeOku(*core::frmDmDac, Belge::Senet, senetId);
    // The note can be gone by this second read; the dialog has not been shown, so it is deleted
    // directly.
    if (!b) {
        delete s;
        return nullptr;
    }
    s->parcaliDoldur(*b, parca);
    return s;
}

bool parcaliIslemAc(QWidget *parent, qint64 senetId, Parca parca)
{
    if (!core::OkumaYetkisiKontrol())
        return false;
    TfrmSenetIslem *f = parcaliFormHazirla(parent, senetId, parca);
    if (!f)
        return false;
    core::AnaFormaOrtala(f);
    f->exec();
    // True says that the dialog was shown, not that a part was saved; exec returns here after a
    // cancel too.
    return true;
}

} // namespace cheques
