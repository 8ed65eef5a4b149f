/*
 * Builds and runs the modal dialog that carries out or reverses one operation on a stored cheque
 * or note. islemAc checks the read right, and islemFormuHazirla then reads the instrument,
 * refreshes the lookups, creates the dialog for the document kind and has doldur fill it. The
 * operation's definition decides which lookup the target box uses, whether the carry-out/reverse
 * radio is shown and which target is preset. Saving gathers the boxes into a request through istek
 * and hands it to islemKaydet, whose outcome decides whether the dialog closes. doldur must run
 * before the dialog is used, because it sets the operation that the radio handler and istek look
 * up.
 */
#include "cheques/uCekIslem.h"

#include "accounts/formyardim.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "cheques/uSenetIslem.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cheques {

using namespace ledgers::cek;

// Points to the cheque dialog created last, or is null; the constructor and destructor of
// TfrmCekIslem maintain it.
TfrmCekIslem *frmCekIslem = nullptr;

namespace {

// Besides being read-only, the box takes no focus, so keyboard movement passes over the
// instrument's data and goes to the boxes of the operation.
ui::TextEdit *saltOkunur(QWidget *form, const char *ad)
{
    auto *t = core::adli(new ui::TextEdit(form), ad);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

// A hidden edit carries a value as text under a known object name. The form is its parent and so
// deletes it.
QLineEdit *gizli(QWidget *form, const char *ad)
{
    auto *e = core::adli(new QLineEdit(form), ad);
    e->hide();
    return e;
}

} // namespace

// The document kind fixes the object names, the captions and which optional boxes exist. The bank
// and IBAN pointers stay null for a note and the guarantor pointers stay null for a cheque; doldur
// tests those pointers instead of asking for the kind again.
CekSenetIslemFormu::CekSenetIslemFormu(Belge belge, QWidget *owner) : QDialog(owner), m_belge(belge)
{
    const bool cek = belge == Belge::Cek;
    setObjectName(cek ? QStringLiteral("frmCekIslem") : QStringLiteral("frmSenetIslem"));
    setWindowTitle(cek ? QStringLiteral("çek işlem") : QStringLiteral("SENET İŞLEM"));
    // Closing destroys the dialog, so nobody may use its pointer after exec returns.
    setAttribute(Qt::WA_DeleteOnClose);

    QToolBar *bar = core::komutCubugu(this, cek ? QStringLiteral("barMngCekIslem") : QStringLiteral("barMngSenetIslem"));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    connect(barKaydet, &QAction::triggered, this, &CekSenetIslemFormu::barKaydetClick);
    connect(barKapat, &QAction::triggered, this, &QDialog::close);

    EditBelgeID = gizli(this, cek ? "EditCekID" : "EditSenetID");
    EditIslemAdi = gizli(this, "EditIslemAdi");
    EditAlinanCariID = gizli(this, "EditAlinanCariID");

    // The instrument, read-only.
    auto *gbBelge = new QGroupBox(this);
    txtKodu = saltOkunur(gbBelge, cek ? "txtCekKodu" : "txtSenetKodu");
    txtIslemTarihi = core::adli(new ui::DateEdit(gbBelge), "txtIslemTarihi");
    txtIslemTarihi->setReadOnly(true);
    txtIslemTarihi->setFocusPolicy(Qt::NoFocus);
    txtNo = saltOkunur(gbBelge, cek ? "txtCekNo" : "txtSenetNo");
    rbAsilCiro = core::adli(new ui::RadioGroup(gbBelge), cek ? "rbCekDurumu" : "rbSenetAsilCiro");
    rbAsilCiro->setTitle(cek ? QStringLiteral("Çek Durumu") : QStringLiteral("Senet Durumu"));
    rbAsilCiro->setItems(cek ? QStringList{QStringLiteral("Asıl Çek"), QStringLiteral("Ciro Çek")}
                             : QStringList{QStringLiteral("Asıl Senet"), QStringLiteral("Ciro Senet")});
    rbAsilCiro->setColumns(2);
    rbAsilCiro->setEnabled(false);
    txtAsilBorclu = saltOkunur(gbBelge, "txtAsilBorclu");
    txtVadeTarihi = core::adli(new ui::DateEdit(gbBelge), "txtVadeTarihi");
    txtVadeTarihi->setReadOnly(true);
    txtVadeTarihi->setFocusPolicy(Qt::NoFocus);
    txtTutari = core::adli(new ui::AmountEdit(gbBelge), cek ? "txtCekTutari" : "txtSenetTutari");
    txtTutari->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtTutari->setReadOnly(true);
    txtTutari->setFocusPolicy(Qt::NoFocus);
    txtParaAdi = core::adli(new ui::ComboBox(gbBelge), "txtParaAdi");
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setEnabled(false);

    // Two columns of label and box; the debtor, the bank and IBAN or the two guarantors, which the user cannot
    // scroll in a read-only box, each take a whole row.
    auto *gb = new QGridLayout(gbBelge);
    // Each logical column takes two grid columns, the label at sutun * 2 and the box next to it.
    // Column 1 thus puts its label in grid column 2 and its box in 3, while a box of width 3 in
    // column 0 covers grid columns 1 to 3 and fills the row.
    auto hucre = [&](int sira, int sutun, const QString &etiket, QWidget *kutu, int genislik = 1) {
        gb->addWidget(new QLabel(etiket, gbBelge), sira, sutun * 2);
        gb->addWidget(kutu, sira, sutun * 2 + 1, 1, genislik);
    };
    hucre(0, 0, QStringLiteral("Kayıt Kodu"), txtKodu);
    hucre(0, 1, QStringLiteral("Kayıt Tarihi"), txtIslemTarihi);
    hucre(1, 0, cek ? QStringLiteral("Çek No") : QStringLiteral("Senet No"), txtNo);
    hucre(1, 1, QStringLiteral("Keşide Tarihi"), txtVadeTarihi);
    hucre(2, 0, QStringLiteral("Asıl Borçlu"), txtAsilBorclu, 3);
    if (cek) {
        txtBankaAdi = saltOkunur(gbBelge, "txtBankaAdi");
        txtIbanNo = saltOkunur(gbBelge, "txtIbanNo");
        hucre(3, 0, QStringLiteral("Banka Adı"), txtBankaAdi, 3);
        hucre(4, 0, QStringLiteral("Iban No"), txtIbanNo, 3);
    } else {
        txtKefil1 = saltOkunur(gbBelge, "txtKefil1");
        txtKefil2 = saltOkunur(gbBelge, "txtKefil2");
        hucre(3, 0, QStringLiteral("Kefil 1"), txtKefil1, 3);
        hucre(4, 0, QStringLiteral("Kefil 2"), txtKefil2, 3);
    }
    hucre(5, 0, cek ? QStringLiteral("Çek Tutarı") : QStringLiteral("Senet Tutarı"), txtTutari);
    // The currency has no label of its own, so it bypasses hucre and spans grid columns 2 and 3
    // beside the amount.
    gb->addWidget(txtParaAdi, 5, 2, 1, 2);
    gb->addWidget(rbAsilCiro, 6, 0, 1, 4);
    gb->setColumnStretch(1, 1);
    gb->setColumnStretch(3, 1);

    // The operation.
    gbIslemBilgisi = core::adli(new QGroupBox(this), "gbIslemBilgisi");
    lblIslemBilgisi = core::adli(new QLabel(cek ? QStringLiteral("Kasa &Seç") : QStringLiteral("Kasa Kayıt"),
                                            gbIslemBilgisi),
                                 "lblIslemBilgisi");
    txtIslemBilgisi = core::adli(new ui::LookupCombo(gbIslemBilgisi), "txtIslemBilgisi");
    txtIslemBilgisi->setCharCase(ui::CharCase::Upper);
    txtIslemBilgisi->setToolTip(QStringLiteral("Kayıt Seçimi [F12]"));
    lblIslemBilgisi->setBuddy(txtIslemBilgisi);
    auto *gi = new QGridLayout(gbIslemBilgisi);
    gi->addWidget(lblIslemBilgisi, 0, 0);
    gi->addWidget(txtIslemBilgisi, 0, 1);
    gi->setColumnStretch(1, 1);

    rbIslem = core::adli(new ui::RadioGroup(this), cek ? "rbCekIslem" : "rbSenetIslem");
    rbIslem->setTitle(cek ? QStringLiteral("Çek İşlemi") : QStringLiteral("Senet İşlemi"));
    rbIslem->setColumns(2);
    // Connected while the group has no items yet. m_islem still has its initial value until doldur
    // runs, and the handler looks the operation up through it.
    connect(rbIslem, &ui::RadioGroup::itemIndexChanged, this, &CekSenetIslemFormu::islemSecildi);

    auto *gbTarih = new QGroupBox(this);
    txtIslemTarih = core::adli(new ui::DateEdit(gbTarih), cek ? "txtCekIslemTarih" : "txtSntIslemTarih");
    txtAciklama = core::adli(new ui::TextEdit(gbTarih), "txtAciklama");
    txtAciklama->setMaxLength(100);
    auto *gt = new QGridLayout(gbTarih);
    gt->addWidget(new QLabel(QStringLiteral("İşlem Tarihi"), gbTarih), 0, 0);
    gt->addWidget(txtIslemTarih, 0, 1);
    gt->addWidget(new QLabel(QStringLiteral("Açıklama"), gbTarih), 1, 0);
    gt->addWidget(txtAciklama, 1, 1);
    gt->setColumnStretch(1, 1);

    auto *v = new QVBoxLayout(this);
    v->setMenuBar(bar);
    v->addWidget(gbBelge);
    v->addWidget(gbIslemBilgisi);
    v->addWidget(rbIslem);
    v->addWidget(gbTarih);
    v->addStretch(1);

    DosMove1 = core::DosMoveKur(this);
    // The cheque dialog switches Enter-as-Tab off while the target's list is open; the note dialog does not.
    if (cek)
        DosMove1->bindDropDown(txtIslemBilgisi);
    core::FormOlcekle(this);
}

// Fills the instrument first and the operation second. m_islem is assigned before the radio is
// touched, because islemSecildi reads the operation's definition through it.
void CekSenetIslemFormu::doldur(const Belgesi &b, Islem islem)
{
    const IslemTanimi &t = ledgers::cek::islem(islem);
    const IslemAdlari &ad = t.adlar(m_belge);
    m_islem = islem;

    EditBelgeID->setText(QString::number(b.id));
    // Keeps the stamp read together with the record beside the ID box, which is the same box
    // barKaydetClick passes to islemKaydet.
    core::rememberLoaded(EditBelgeID, b.damga);
    txtKodu->setText(b.kod);
    // A customer instrument shows the date it was received from the account, any other the date it
    // was given to one.
    txtIslemTarihi->setDate(t.tip == Tip::Musteri ? b.alCariTarih : b.verCariTarih);
    txtNo->setText(b.no);
    // Original or endorsed is set for customer instruments alone; a stored value that is neither
    // gives -1, no selection.
    if (t.tip == Tip::Musteri)
        rbAsilCiro->setItemIndex(b.asilCiro == AsilCiro::Asil ? 0 : b.asilCiro == AsilCiro::Ciro ? 1 : -1);
    txtAsilBorclu->setText(b.asilBorclu);
    if (txtBankaAdi) {
        txtBankaAdi->setText(b.bankaAdi);
        txtIbanNo->setText(b.ibanNo);
    }
    if (txtKefil1) {
        txtKefil1->setText(b.kefil1);
        txtKefil2->setText(b.kefil2);
    }
    txtVadeTarihi->setDate(b.vade);
    txtTutari->setRawValue(b.tutar.raw());
    // A currency that is not in the list gives a negative index, which qMax turns into 0, the
    // first symbol.
    txtParaAdi->setItemIndex(qMax(0, ledgers::dovizIndex(b.doviz)));
    txtAciklama->setText(b.aciklama);

    EditIslemAdi->setText(ad.ad);
    setWindowTitle(ad.ad);
    if (!ad.etiket.isEmpty())
        lblIslemBilgisi->setText(ad.etiket);
    // The source has to be in place before a target is set further down, since the box finds the
    // value by ID in that source. An operation without a target gets no source and its group is
    // hidden.
    switch (t.hedef) {
    case Hedef::Cari:
        txtIslemBilgisi->setSource(accounts::cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
        break;
    case Hedef::Kasa:
        txtIslemBilgisi->setSource(cashbank::kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
        break;
    case Hedef::Banka:
        txtIslemBilgisi->setSource(cashbank::hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI"));
        break;
    case Hedef::Yok:
        break;
    }
    gbIslemBilgisi->setVisible(t.hedef != Hedef::Yok);
    // The originating account is filled for this one operation; an instrument without such an
    // account leaves the box empty rather than showing 0.
    if (islem == Islem::CariyeCik)
        EditAlinanCariID->setText(b.alCariId ? QString::number(b.alCariId) : QString());

    // The radio first (its item 0 sets the default box or account), then the stored target, which a cheque
    // already collected into a box keeps when it is collected again.
    rbIslem->setVisible(t.secimli);
    if (t.secimli) {
        rbIslem->setItems({ad.secenek0, ad.secenek1});
        rbIslem->setItemIndex(0);
        // The direct call applies item 0's default and enabling even if assigning the index raised
        // no change signal.
        islemSecildi(0);
    }
    if (t.kayitliHedef) {
        // A definition names the column holding its stored target, and a name other than these two
        // falls through to the collection box. With a default box of 3 and a stored tahKasaId of
        // 7, the radio step sets 3 and 7 then replaces it; with a stored 0 the 3 stays. Without a
        // default, a stored 0 empties the box.
        const qint64 kayitli = t.hedefKolonu == QLatin1String("VERCARIID")    ? b.verCariId
                               : t.hedefKolonu == QLatin1String("VERBANKAID") ? b.verBankaId
                                                                              : b.tahKasaId;
        if (kayitli != 0)
            txtIslemBilgisi->setValue(kayitli);
        else if (!t.varsayilanHedef)
            txtIslemBilgisi->setValue(QVariant());
    } else if (!t.varsayilanHedef) {
        txtIslemBilgisi->setValue(QVariant());
    }
    // Comes after the radio step, because islemSecildi(0) enables the box and would undo an
    // earlier lock.
    if (t.hedefSaltOkunur)
        txtIslemBilgisi->setEnabled(false);
    txtIslemTarih->setDate(QDate::currentDate());
    resize(550, 560);
}

// Item 0 carries the operation out and needs a target, so the box is enabled and, where the
// operation has a default, set to the session's. Item 1 reverses it and takes no target, so the
// box is emptied and disabled. An index of -1 changes nothing.
void CekSenetIslemFormu::islemSecildi(int item)
{
    const IslemTanimi &t = ledgers::cek::islem(m_islem);
    if (!t.secimli)
        return;
    const core::Session &s = core::session();
    if (item == 0) {
        if (t.varsayilanHedef) {
            const qint64 v = t.hedef == Hedef::Kasa ? s.VarsayilanKasaID : s.VarsayilanHesapID;
            // A session default of 0 means none is set; it becomes an empty value so that 0 is not
            // looked up as an ID.
            txtIslemBilgisi->setValue(v != 0 ? QVariant(v) : QVariant());
        }
        txtIslemBilgisi->setEnabled(true);
        lblIslemBilgisi->setEnabled(true);
    } else if (item == 1) {
        txtIslemBilgisi->setValue(QVariant());
        txtIslemBilgisi->setEnabled(false);
        lblIslemBilgisi->setEnabled(false);
    }
}

// Reads the boxes without changing anything, so it can be called at any time after doldur.
IslemIstegi CekSenetIslemFormu::istek() const
{
    IslemIstegi i;
    i.belge = m_belge;
    i.islem = m_islem;
    // The radio counts only for operations that offer the choice; for the others it is hidden and
    // the request always means carry out.
    i.geri = ledgers::cek::islem(m_islem).secimli && rbIslem->itemIndex() == 1;
    i.belgeId = EditBelgeID->text().trimmed().toLongLong();
    const QVariant hedef = txtIslemBilgisi->value();
    // The condition groups as (no target needed, or box empty) ? 0 : ID, so 0 stands for no target
    // in the request.
    i.hedefId = ledgers::cek::islem(m_islem).hedef == Hedef::Yok || !hedef.isValid() ? 0 : hedef.toLongLong();
    i.tarih = txtIslemTarih->date();
    i.aciklama = txtAciklama->text();
    return i;
}

void CekSenetIslemFormu::barKaydetClick()
{
    // Commits a date still being typed before istek reads the box.
    txtIslemTarih->post();
    const core::SaveOutcome o = islemKaydet(this, EditBelgeID, istek());
    // A save that ran (written or rolled back) closes the dialog; a refusal leaves it open for a correction.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        close();
}

// F12 jumps to the target box and is consumed here. When the operation has no target the group is
// hidden and the key goes on to QDialog.
void CekSenetIslemFormu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12 && gbIslemBilgisi->isVisible()) {
        txtIslemBilgisi->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

TfrmCekIslem::TfrmCekIslem(QWidget *owner) : CekSenetIslemFormu(Belge::Cek, owner)
{
    frmCekIslem = this;
}

TfrmCekIslem::~TfrmCekIslem()
{
    // If a second dialog was created meanwhile, the pointer belongs to that one and must survive
    // the end of this one.
    if (frmCekIslem == this)
        frmCekIslem = nullptr;
}

CekSenetIslemFormu *islemFormuHazirla(QWidget *parent, Belge belge, qint64 id, Islem islem)
{
    if (!core::frmDmDac)
        return nullptr;
    // The record is read before any window exists, so a deleted instrument ends with a message and
    // nothing to clean up.
    const std::optional<Belgesi> b = belgeOku(*core::frmDmDac, belge, id);
    if (!b) {
        ui::showMessage(core::KayitSilinmisMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return nullptr;
    }
    try {
        // The lookups are refreshed before doldur, which selects the stored or default target from
        // them.
        accounts::cariLookupYenile();
        cashbank::kasaVarsayilanYenile();
        cashbank::hesapKartiYazildi();
    } catch (const std::exception &) {
        // Empty lookups: the save refuses a missing target.
    }
    // Without a parent the main window owns the dialog.
    QWidget *sahip = parent ? parent : static_cast<QWidget *>(core::frmAnaForm);
    CekSenetIslemFormu *f = belge == Belge::Cek ? static_cast<CekSenetIslemFormu *>(new TfrmCekIslem(sahip))
                                                : new TfrmSenetIslem(sahip);
    f->doldur(*b, islem);
    return f;
}

// True means that the dialog was shown, not that something was saved; the user may have closed it
// without saving. False means that the read right was refused or the dialog could not be prepared.
bool islemAc(QWidget *parent, Belge belge, qint64 id, Islem islem)
{
    if (!core::OkumaYetkisiKontrol())
        return false;
    CekSenetIslemFormu *f = islemFormuHazirla(parent, belge, id, islem);
    if (!f)
        return false;
    core::AnaFormaOrtala(f);
    f->exec();
    return true;
}

} // namespace cheques
