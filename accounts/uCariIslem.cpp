/*
 * Drives one hand-entered account movement from opening to printing. An opener first calls
 * yeniHareket or mevcutHareket, which put the kind code into the hidden EditIslemAdi; the
 * captions, the visible rows, the name list and the checks all follow from that code. Two more
 * hidden boxes, EditCariID and EditCariHarID, carry the keys that the balance, save, delete and
 * print read. Saving turns the widgets into a CariHareketi inside the save protocol's write step,
 * then puts the row's code and id back on screen, so the next save addresses the same row.
 */
#include "accounts/uCariIslem.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/uVadeGunSay.h"
#include "core/gelirgider.h"
#include "core/uGelirGiderAdi.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

// Set by the constructor and cleared by the destructor, so it may be null and has to be tested
// before use.
TfrmCariIslem *frmCariIslem = nullptr;

// Used unless another function is assigned; the second argument becomes the preview's parent
// window.
std::function<void(report::Report &, QWidget *)> TfrmCariIslem::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

// Builds the widgets, lays them out and wires them, but knows no movement kind yet: until
// yeniHareket or mevcutHareket has run, EditIslemAdi is empty and acilis() is false.
TfrmCariIslem::TfrmCariIslem(QWidget *owner)
    : core::IslemFormu(owner, QStringLiteral("frmCariIslem"), QStringLiteral("CARİ İŞLEM"),
                       QStringLiteral("dxBarManager1Bar1"), QString())
{
    // With several forms open, the newest one takes over the global pointer.
    frmCariIslem = this;

    txtUnvanSirket = core::adli(new ui::LookupCombo(this), "txtUnvanSirket");
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setSource(cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    // The visible combo shows the title, while this hidden box holds the account's ID. The save,
    // the balance and the print read the ID from here.
    EditCariID = gizliKutu("EditCariID");
    kartBildir(QStringLiteral("TBLCARIKAYIT"), EditCariID);
    txtSonBakiye = core::adli(new ui::AmountEdit(this), "txtSonBakiye");
    txtSonBakiye->setReadOnly(true);
    txtSonBakiye->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtSonBakiye->setFocusPolicy(Qt::NoFocus);
    txtCariHarKod = core::adli(new ui::TextEdit(this), "txtCariHarKod");
    // Not typed by the user: the save's write step or a loaded row fills it.
    txtCariHarKod->setReadOnly(true);
    txtCariHarKod->setMaxLength(20);
    txtTarih = core::adli(new ui::DateEdit(this), "txtTarih");
    txtSaat = core::adli(new ui::TimeEdit(this), "txtSaat");
    lblCariTutar = core::adli(new QLabel(this), "lblCariTutar");
    txtTopTutar = core::adli(new ui::AmountEdit(this), "txtTopTutar");
    txtTopTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(dovizSimgeleri());
    lblCariIslemAdi = core::adli(new QLabel(QStringLiteral("İşlem Adı"), this), "lblCariIslemAdi");
    txtIslemAdi = core::adli(new ui::LookupCombo(this), "txtIslemAdi");
    // Free text lets a name stay in the box that the list does not offer, which mevcutHareket
    // relies on for stored names.
    txtIslemAdi->setFreeText(true);
    txtIslemAdi->setMaxLength(30); // ISLEMADI
    btnIslemAdi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnIslemAdi");
    lblEvrakNo = core::adli(new QLabel(QStringLiteral("Evrak No"), this), "lblEvrakNo");
    txtEvrakNo = core::adli(new ui::TextEdit(this), "txtEvrakNo");
    txtEvrakNo->setMaxLength(20);
    lblVadesi = core::adli(new QLabel(QStringLiteral("Vadesi"), this), "lblVadesi");
    txtVadeTarihi = core::adli(new ui::DateEdit(this), "txtVadeTarihi");
    btnVadeGunSayisi = core::adli(new QPushButton(QStringLiteral("Vade Gün Sayısı Belirle"), this), "btnVadeGunSayisi");
    txtAciklama = core::notKutusu(this, "txtAciklama");
    lblIlgiliNot = core::adli(new QLabel(QStringLiteral("İlgili Not"), this), "lblIlgiliNot");
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot");
    rbCariAcilis = core::adli(new ui::RadioGroup(this), "rbCariAcilis");
    rbCariAcilis->setTitle(QStringLiteral("Açılış İşlemi"));
    rbCariAcilis->setItems({QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak")});
    rbCariAcilis->setColumns(2);
    rbCariAcilis->setItemIndex(0);
    // Stays hidden until turuUygula finds a kind whose side the user chooses.
    rbCariAcilis->hide();
    EditCariHarID = gizliKutu("EditCariHarID");
    EditIslemAdi = gizliKutu("EditIslemAdi");
    // Inside a dialog, push buttons are auto-default, so Enter in an entry field could otherwise
    // press one of these.
    for (QPushButton *b : {btnIslemAdi, btnVadeGunSayisi})
        b->setAutoDefault(false);

    core::FormSatirlari g(this);
    g.satir(QStringLiteral("Cari"), txtUnvanSirket);
    g.satir(QStringLiteral("Bakiye"), txtSonBakiye);
    g.satir(QStringLiteral("Kayıt Kodu"), txtCariHarKod);
    g.tarihSaat(QStringLiteral("İşlem Tarihi"), txtTarih, txtSaat);
    g.satir(lblCariTutar, txtTopTutar, txtParaAdi);
    g.satir(lblCariIslemAdi, txtIslemAdi, btnIslemAdi);
    g.satir(lblEvrakNo, txtEvrakNo);
    g.satir(lblVadesi, txtVadeTarihi, btnVadeGunSayisi);
    g.satir(QStringLiteral("Açıklama"), txtAciklama);
    g.satir(lblIlgiliNot, txtIlgiliNot);
    g.layout()->addWidget(rbCariAcilis, g.sira(), 1);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(cubuk());
    box->addLayout(g.layout());
    box->addStretch();

    connect(btnIslemAdi, &QPushButton::clicked, this, [this] { btnIslemAdiClick(); });
    connect(btnVadeGunSayisi, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(); });
    // bakiyeGoster reads the account from EditCariID and not from the combo, so the key binding is
    // set up before the balance is connected to the same combo; Qt runs a signal's slots in the
    // order of their connection.
    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] { bakiyeGoster(); });
    // The balance is per currency, so a change of currency needs a new reading even when the
    // account stays.
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });

    // Takes the combos and date boxes as a list, so it has to run after all of them exist.
    islemFormunuKur(txtUnvanSirket, {txtUnvanSirket, txtParaAdi, txtIslemAdi, txtTarih, txtVadeTarihi});
    // The shared account rows, as they stand now (card saves and deletes reopen them as well).
    try {
        cariLookupYenile();
    } catch (const std::exception &) {
        // An empty lookup; the save refuses a missing account.
    }
}

// Clears the global only if it still points here. If form A was opened, then form B, closing A
// must leave the pointer on B.
TfrmCariIslem::~TfrmCariIslem()
{
    if (frmCariIslem == this)
        frmCariIslem = nullptr;
}

// The names are loaded here and not in the constructor because they depend on the kind code, which
// an opener writes after construction.
void TfrmCariIslem::ilkGosterim()
{
    islemAdlariniYukle();
    txtTopTutar->setFocus();
}

// Shapes the form for the code in EditIslemAdi. A code that elleTur does not know leaves the
// caption, labels and visibility as they were.
void TfrmCariIslem::turuUygula()
{
    const ElleTur *t = elleTur(EditIslemAdi->text());
    if (!t)
        return;
    setWindowTitle(t->baslik);
    lblCariTutar->setText(t->tutarEtiketi);
    barFisAdi->setText(t->fisAdi);
    // The side choice and the widgets in the list below exclude each other: an opening balance
    // shows the first and hides the rest, and the other kinds do the reverse.
    rbCariAcilis->setVisible(acilis());
    for (QWidget *w : {static_cast<QWidget *>(lblCariIslemAdi), static_cast<QWidget *>(txtIslemAdi),
                       static_cast<QWidget *>(btnIslemAdi), static_cast<QWidget *>(lblIlgiliNot),
                       static_cast<QWidget *>(txtIlgiliNot), static_cast<QWidget *>(lblVadesi),
                       static_cast<QWidget *>(txtVadeTarihi), static_cast<QWidget *>(btnVadeGunSayisi),
                       static_cast<QWidget *>(lblEvrakNo), static_cast<QWidget *>(txtEvrakNo)})
        w->setVisible(!acilis());
    resize(t->genislik, t->yukseklik);
}

// Decided from the kind's definition, not from the visibility of rbCariAcilis, so it also holds
// before the form is shown. An unknown or empty code gives false.
bool TfrmCariIslem::acilis() const
{
    const HareketTuru *t = hareketTuru(EditIslemAdi->text());
    return t && t->taraf == Taraf::Secimli;
}

// The kind goes in first, because turuUygula and acilis() read it. mevcutHareket calls this too
// and then overwrites the defaults with the stored values.
void TfrmCariIslem::yeniHareket(const QString &kod, qint64 cariId)
{
    EditIslemAdi->setText(kod);
    turuUygula();
    // A negative index means no usable default, and the combo then keeps its present currency.
    const int d = varsayilanDovizIndex();
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    // Account 0 stands for "none chosen" and becomes a null value, not a search for a card
    // numbered 0.
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    // Called outright because the combos signal only a change: if the currency index is already
    // the wanted one, no signal comes.
    bakiyeGoster();
}

// Reads the row before it touches a widget, so each false return leaves the form as it was.
bool TfrmCariIslem::mevcutHareket(const QString &kod, qint64 cariHarId, bool silme)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    const std::optional<CariHareketi> h = cariHareketiOku(*core::frmDmDac, cariHarId);
    if (!h)
        return false;
    // Has to precede the assignments below: it sets today, now and the default currency, which
    // would otherwise replace the stored values.
    yeniHareket(kod, h->cariId);
    // Ties the id to the stamp read with the row, so the form now stands for a stored record and
    // not a new one.
    kayitYuklendi(EditCariHarID, cariHarId, h->damga);
    txtCariHarKod->setText(h->hrkKod);
    txtTarih->setDate(h->tarih);
    txtSaat->setStoredTime(h->saat);
    txtEvrakNo->setText(h->evrakNo);
    // The value is null when the list does not hold the stored name, for instance because it has
    // since been renamed. The name is then written as free text, so that saving again keeps it.
    txtIslemAdi->setValue(h->islemAdi.isEmpty() ? QVariant() : QVariant(h->islemAdi));
    if (txtIslemAdi->isNull())
        txtIslemAdi->setEditText(h->islemAdi);
    // Translates the stored currency code to a combo position. An unknown code gives a negative
    // index and leaves the default that yeniHareket selected.
    const int d = dovizIndex(h->doviz);
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtAciklama->setText(h->aciklama);
    txtIlgiliNot->setText(h->ilgiliNot);
    txtVadeTarihi->setDate(h->vade);
    // The amount passes as the decimal's raw value, the same way hareket() takes it back, so no
    // floating-point rounding comes between.
    txtTopTutar->setRawValue(h->tutar.raw());
    // Item 0 is the debit side and item 1 the credit side; hareket() reads them back by the same
    // rule.
    if (acilis())
        rbCariAcilis->setItemIndex(h->toplamBorc ? 0 : 1);
    kayitDugmeleri(silme);
    bakiyeGoster();
    return true;
}

// An opening balance has no operation name, so its list is never filled. For the other kinds
// gelirAdlari picks the list, the same flag that picks the editor in btnIslemAdiClick.
void TfrmCariIslem::islemAdlariniYukle()
{
    const ElleTur *t = elleTur(EditIslemAdi->text());
    if (t && !acilis())
        core::islemAdlariniDoldur(*txtIslemAdi, t->gelirAdlari);
}

// The namespace qualifier is needed: inside the class the plain name finds this member, which
// hides the free function of the same name.
void TfrmCariIslem::bakiyeGoster()
{
    accounts::bakiyeGoster(*txtSonBakiye, core::gizliId(EditCariID), txtParaAdi->currentIndex());
}

// Turns the form back into an empty new row but keeps the kind, the account and the currency, so
// several movements of one account can be entered in a row. Clearing EditCariHarID is what makes
// the next save a new record.
void TfrmCariIslem::barYeniClick()
{
    EditCariHarID->clear();
    txtCariHarKod->clear();
    txtAciklama->setText(QString());
    txtEvrakNo->clear();
    txtIlgiliNot->setText(QString());
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtTopTutar->setRawValue(0);
    // Both calls are needed in a free-text combo: the first drops the chosen value, the second any
    // text typed without one.
    txtIslemAdi->setValue(QVariant());
    txtIslemAdi->setEditText(QString());
    txtVadeTarihi->clear();
    barSil->setEnabled(false);
    txtUnvanSirket->setFocus();
}

// The save protocol's field check: false stops the save after the user has been told why. The
// balance limit at the end only warns and never changes the result.
bool TfrmCariIslem::alanKontrolleri()
{
    // Tests the hidden ID, so text in the title box with no account behind it does not pass.
    if (EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    // A due date box holding text that is no date is refused, not saved as "no due date".
    if (elleTur(EditIslemAdi->text()) && !acilis() &&
        (txtVadeTarihi->holdsNonDate() || vadeGecmis(txtVadeTarihi->date(), QDate::currentDate()))) {
        ui::showMessage(QStringLiteral("VADE TARİHİ için ileri bir tarih seçmelisiniz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        txtVadeTarihi->setFocus();
        return false;
    }
    // An emptied amount box counts as zero from here on, for the limit check as well as for the
    // save.
    if (txtTopTutar->isEmptyText())
        txtTopTutar->setRawValue(0);
    if (core::frmDmDac) {
        try {
            // Passes the movement's own id along with the new amount, so the check can tell a
            // changed row from an added one; the id is 0 for a new row.
            if (auto uyari = bakiyeLimitiUyarisi(*core::frmDmDac, EditIslemAdi->text(), core::gizliId(EditCariID),
                                                 txtParaAdi->currentIndex(),
                                                 decimal::Decimal::fromRaw(txtTopTutar->rawValue()),
                                                 HaricKayit::satir(core::gizliId(EditCariHarID))))
                ui::showMessage(*uyari, LimitUyariBasligi, QMessageBox::Warning);
        } catch (const std::exception &) {
            // The warning only informs; the save goes on and reports its own failure.
        }
    }
    return true;
}

// The counterpart of mevcutHareket: whatever that puts on screen is read back here. It changes no
// widget.
CariHareketi TfrmCariIslem::hareket() const
{
    CariHareketi h;
    // An empty box gives 0, which marks a row not stored yet.
    h.id = core::gizliId(EditCariHarID);
    h.kod = EditIslemAdi->text().trimmed();
    h.cariId = core::gizliId(EditCariID);
    h.hrkKod = txtCariHarKod->trimmedText();
    h.tarih = txtTarih->date();
    h.saat = txtSaat->storedTime();
    h.tutar = decimal::Decimal::fromRaw(txtTopTutar->rawValue());
    h.doviz = dovizKodu(txtParaAdi->currentIndex());
    // Anything but item 1 counts as debit, including no selection at -1. Kinds without the side
    // choice keep item 0 from the constructor, so they yield true.
    h.toplamBorc = rbCariAcilis->itemIndex() != 1;
    h.islemAdi = txtIslemAdi->text();
    h.evrakNo = txtEvrakNo->trimmedText();
    h.aciklama = txtAciklama->trimmedText();
    h.ilgiliNot = txtIlgiliNot->trimmedText();
    h.vade = txtVadeTarihi->date();
    return h;
}

// Describes the save to the protocol and lets it run the checks and the write; the lambdas use
// this form and are called while saveRecord runs.
void TfrmCariIslem::barKaydetClick()
{
    // Takes over text still being edited. A toolbar command need not move the focus, so leaving
    // the box cannot be counted on to do it.
    txtUnvanSirket->post();
    txtTarih->post();
    txtSaat->post();
    txtVadeTarihi->post();
    core::SaveRequest r = kayitIstegi(QStringLiteral("TBLCARIHAR"), EditCariHarID, txtTarih);
    // The write step puts a code into this box before the transaction is settled; if it is rolled
    // back, the box must not go on showing a code that was never stored.
    r.restoreOnRollback = {txtCariHarKod};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        // Taken from the screen when the write runs, not when the button is pressed, so an amount
        // that the field check set to zero is included.
        CariHareketi h = hareket();
        cariHareketiYaz(w, h);
        // h carries the row's code and id after the write. Showing them here makes a second save
        // change this row instead of adding another.
        txtCariHarKod->setText(h.hrkKod);
        EditCariHarID->setText(QString::number(h.id));
    };
    const core::SaveOutcome o = core::saveRecord(r);
    // The other outcomes leave the balance box untouched.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        bakiyeGoster();
}

void TfrmCariIslem::barSilClick()
{
    core::SaveRequest r = kayitIstegi(QStringLiteral("TBLCARIHAR"), EditCariHarID, txtTarih);
    // Copied into the lambda by value, so the delete keeps to this row whatever happens to the box
    // meanwhile.
    const qint64 id = core::gizliId(EditCariHarID);
    r.write = [id](core::SaveWriter &w) { cariHareketiSil(w, id); };
    // Done closes the form; a failed delete keeps it open behind the not-saved form, the row is still there.
    core::deleteRecord(r);
}

void TfrmCariIslem::btnIslemAdiClick()
{
    const ElleTur *t = elleTur(EditIslemAdi->text());
    if (!t || acilis())
        return;
    // The casts give both branches one type; the conditional operator cannot combine two unrelated
    // class pointers.
    QDialog *editor = t->gelirAdlari ? static_cast<QDialog *>(new core::TfrmGelirIslemAdi(this))
                                     : static_cast<QDialog *>(new core::TfrmGiderIslemAdi(this));
    editor->exec(); // frees itself when it closes
    // Names may have been added, renamed or removed in the editor, so the list is read again.
    islemAdlariniYukle();
}

void TfrmCariIslem::btnVadeGunSayisiClick()
{
    auto *d = new TfrmVadeGunSay(this);
    // Has to be set before exec, which does not return until the dialog is finished.
    d->VeriAlCariIslem = this;
    d->exec();
}

// Prints the stored row, not the text on screen: the movement is read again by its id, so unsaved
// changes do not appear. The account title and the currency of the balance do come from the form.
report::Report *TfrmCariIslem::yazdirmaHazirla()
{
    if (EditCariID->text().trimmed().isEmpty() || EditCariHarID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır."), QString());
        return nullptr;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    // The queries below are looked up by name, so they must be registered first.
    sorgulariKaydet();
    core::TfrmDmDac &dm = *core::frmDmDac;
    // Reads a query to its end and wraps the rows in a shared data set, which the report can hold
    // after this method returns.
    auto oku = [&dm](const QString &ad, const core::Params &p) {
        return std::make_shared<report::RowSetDataSet>(dm.okuHepsi(ad, p));
    };
    report::Report *rep = core::reportComponent(QStringLiteral("rpCariKayitYaz"));
    if (!rep)
        return nullptr;
    auto harBul = oku(Sorgu::QryCariHarBul, {{QStringLiteral("CHID"), core::gizliId(EditCariHarID)}});
    auto bakiye = oku(Sorgu::QryCariBakiyeTek, {{QStringLiteral("CID"), core::gizliId(EditCariID)},
                                               {QStringLiteral("DV"), dovizKodu(txtParaAdi->currentIndex())}});
    auto sirket = oku(Sorgu::QrySirAdresBil, {});
    // The template comes before the bindings and before hasObject, which asks about the objects it
    // contains.
    core::loadReportTemplate(*rep, QStringLiteral("rpCariKayitYaz.fr3"));
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), sirket);
    rep->bindDataSet(QStringLiteral("dbCariHarBul"), harBul);
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), bakiye);
    // A template may lack this object, and its title is then simply left out.
    if (rep->hasObject(QStringLiteral("CariKodUnvan")))
        rep->setText(QStringLiteral("CariKodUnvan"), txtUnvanSirket->text());
    return rep;
}


} // namespace accounts
