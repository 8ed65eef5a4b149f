/*
 * Keeps the service definitions: the stored rows fill a grid, a click copies one row into the edit
 * boxes, and a save writes the boxes back. The hidden Edit1 is the state that ties these together,
 * because it holds the ID of the loaded definition and both save and delete go by it. Saving and
 * deleting run through the core save protocol, and the grid is read again afterwards. A double
 * click bypasses the boxes: it emits the row to whoever is connected and closes the window.
 */
#include "services/uHizFaturaTnm.h"

#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "services/hizfatura.h"
#include "stock/stoksorgu.h"
#include "stock/uStokBirim.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace services {

// Points at the window constructed last; the destructor clears it only when it still points at the
// window being destroyed.
TfrmHizFaturaTnm *frmHizFaturaTnm = nullptr;

namespace {

// The caption carries Turkish letters and so is decoded as UTF-8; the field name is plain ASCII,
// for which Latin-1 is enough.
ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur = true, int genislik = 100)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(alan);
    c.caption = QString::fromUtf8(baslik);
    c.visible = gorunur;
    c.width = genislik;
    return c;
}

// The pointer is tested first, so a call made while there is no data module answers false instead
// of dereferencing null.
bool bagli()
{
    return core::frmDmDac && core::frmDmDac->isConnected();
}

} // namespace

TfrmHizFaturaTnm::TfrmHizFaturaTnm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmHizFaturaTnm"));
    setWindowTitle(QStringLiteral("HİZMET FATURA TANIMLAMALARI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    frmHizFaturaTnm = this;
    // Both sets of named queries must be registered before showEvent, which reads definitions and
    // units by query name.
    hizFaturaSorgulariniKaydet();
    stock::sorgulariKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngHizTanim"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    txtUrunKod = new ui::TextEdit(this);
    txtUrunKod->setObjectName(QStringLiteral("txtUrunKod"));
    txtUrunKod->setCharCase(ui::CharCase::Upper);
    // The code column holds 20.
    txtUrunKod->setMaxLength(TanimKodUzunlugu);
    txtUrunAciklama = new ui::TextEdit(this);
    txtUrunAciklama->setObjectName(QStringLiteral("txtUrunAciklama"));
    txtUrunAciklama->setCharCase(ui::CharCase::Upper);
    txtUrunAciklama->setMaxLength(TanimAciklamaUzunlugu);
    txtBirim = new QComboBox(this);
    txtBirim->setObjectName(QStringLiteral("txtBirim"));
    txtBirim->installEventFilter(this);
    btnStokBirimEkle = new QPushButton(QStringLiteral("..."), this);
    btnStokBirimEkle->setObjectName(QStringLiteral("btnStokBirimEkle"));
    btnStokBirimEkle->setToolTip(QStringLiteral("Birim Ekle"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();

    m_tanimlar = std::make_shared<ui::RowSetData>();
    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setToolTip(QStringLiteral("Kaydı Faturaya Eklemek için Üzerinde ÇİFT Tıklayınız."));
    // The hidden ID column is needed: satirdan reads it by name to know which definition a row
    // stands for.
    cxGrid1->setColumns({kolon("KOD", "Kod", true, 120), kolon("STOKCINSI", "Açıklama", true, 260),
                         kolon("BIRIM", "Birim", true, 80), kolon("ID", "ID", false), kolon("GRUP", "Grup", false),
                         kolon("BARKOD", "Barkod", false), kolon("SAVEUSER", "SAVEUSER", false),
                         kolon("SAVEDATE", "SAVEDATE", false), kolon("EDITUSER", "EDITUSER", false),
                         kolon("EDITDATE", "EDITDATE", false)});
    cxGrid1->setData(m_tanimlar);
    cxGrid1->setReadOnly(true);
    cxGrid1->setFilterButtonsVisible(true);
    cxGrid1->setColumnsFillWidth(true);
    cxGrid1->setWheelMovesFocus(true);

    auto *birim = new QHBoxLayout;
    birim->addWidget(txtBirim, 1);
    birim->addWidget(btnStokBirimEkle);
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("İşlem Kodu"), txtUrunKod);
    f->addRow(QStringLiteral("Açıklama"), txtUrunAciklama);
    f->addRow(QStringLiteral("Birim"), birim);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(f);
    box->addWidget(cxGrid1, 1);

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                                [this] { barKaydetClick(); }, [this] { barSilClick(); });
    connect(btnStokBirimEkle, &QPushButton::clicked, this, [this] { btnStokBirimEkleClick(); });
    // QComboBox emits activated only for a choice made by the user, so the setCurrentIndex calls
    // in this class do not trigger the unit check again.
    connect(txtBirim, &QComboBox::activated, this, [this](int) { birimSecildi(); });
    connect(cxGrid1, &ui::DataGrid::cellClicked, this, [this](int r, int) { satiriYukle(r); });
    connect(cxGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int r, int) { satiriFaturayaEkle(r); });
    DosMove1 = core::DosMoveKur(this);
    core::FormOlcekle(this);
    setFixedSize(520, 460);
}

TfrmHizFaturaTnm::~TfrmHizFaturaTnm()
{
    if (frmHizFaturaTnm == this)
        frmHizFaturaTnm = nullptr;
}

// Without a connection the grid keeps its rows. A db::Error is left to the caller, and each caller
// here catches it.
void TfrmHizFaturaTnm::tanimlariOku()
{
    if (!bagli())
        return;
    m_tanimlar->setRowSet(core::frmDmDac->okuHepsi(Sorgu::QryHizFaturaTnm));
}

void TfrmHizFaturaTnm::birimleriOku()
{
    if (!bagli())
        return;
    // clear() below drops the selection, so the chosen unit is remembered by its text and looked
    // up again. If the new list lacks it, findText gives -1 and no unit is chosen.
    const QString secili = txtBirim->currentText();
    const db::RowSet r = core::frmDmDac->okuHepsi(stock::Sorgu::QryStokBirim);
    const int c = r.indexOf(QStringLiteral("BIRIMADI"));
    txtBirim->clear();
    // The test on c belongs to the loop condition: a result without a BIRIMADI column adds nothing
    // instead of reading column -1.
    for (int i = 0; c >= 0 && i < r.rowCount(); ++i)
        txtBirim->addItem(r.value(i, c).toString().trimmed());
    txtBirim->setCurrentIndex(txtBirim->findText(secili));
}

void TfrmHizFaturaTnm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Both reads share one try, so when the definitions cannot be read the units are not attempted
    // and a single message appears.
    try {
        tanimlariOku();
        birimleriOku();
    } catch (const db::Error &err) {
        ui::showMessage(db::turkishMessage(err), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

bool TfrmHizFaturaTnm::eventFilter(QObject *o, QEvent *e)
{
    // Units added meanwhile appear when the list is entered.
    if (o == txtBirim && e->type() == QEvent::FocusIn) {
        try {
            birimleriOku();
        } catch (const db::Error &) {
            // The list keeps what it had.
        }
    }
    return QDialog::eventFilter(o, e);
}

// birimKontrol returns a message for a unit it refuses and nothing for one it accepts; a refused
// unit is deselected, so kutulardan then yields an empty unit.
void TfrmHizFaturaTnm::birimSecildi()
{
    if (std::optional<QString> red = birimKontrol(txtBirim->currentText())) {
        ui::showMessage(*red, QStringLiteral("Uyarı"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok, this);
        txtBirim->setCurrentIndex(-1);
    }
}

HizFaturaTanimi TfrmHizFaturaTnm::kutulardan() const
{
    HizFaturaTanimi t;
    t.id = core::gizliId(Edit1);
    t.kod = txtUrunKod->trimmedText();
    t.stokCinsi = txtUrunAciklama->trimmedText();
    t.birim = txtBirim->currentIndex() < 0 ? QString() : txtBirim->currentText().trimmed();
    return t;
}

// Reads by column name through the view, so the index is a view row, which sorting or filtering
// may move away from the data row. The callers check the range first.
HizFaturaTanimi TfrmHizFaturaTnm::satirdan(int viewRow) const
{
    const ui::GridView *v = cxGrid1->view();
    auto deger = [v, viewRow](const char *alan) {
        return v->value(viewRow, v->columnIndex(QString::fromLatin1(alan)));
    };
    HizFaturaTanimi t;
    t.id = deger("ID").toLongLong();
    t.kod = deger("KOD").toString().trimmed();
    t.stokCinsi = deger("STOKCINSI").toString().trimmed();
    t.birim = deger("BIRIM").toString().trimmed();
    return t;
}

void TfrmHizFaturaTnm::satiriYukle(int viewRow)
{
    const ui::GridView *v = cxGrid1->view();
    if (viewRow < 0 || viewRow >= v->rowCount())
        return;
    const HizFaturaTanimi t = satirdan(viewRow);
    Edit1->setText(QString::number(t.id));
    // A save or delete is refused once another station changed the definition after this load.
    core::rememberLoaded(Edit1, core::stampOfRow(*v, viewRow));
    txtUrunKod->setText(t.kod);
    txtUrunAciklama->setText(t.stokCinsi);
    // A definition may name a unit that the unit list lacks. It is added to the list, because
    // otherwise findText would give -1 and saving the definition again would carry an empty unit.
    if (txtBirim->findText(t.birim) < 0 && !t.birim.isEmpty())
        txtBirim->addItem(t.birim);
    txtBirim->setCurrentIndex(txtBirim->findText(t.birim));
    barSil->setEnabled(true);
    core::kayitTemiz(Edit1);
}

void TfrmHizFaturaTnm::satiriFaturayaEkle(int viewRow)
{
    const ui::GridView *v = cxGrid1->view();
    if (viewRow < 0 || viewRow >= v->rowCount())
        return;
    // The definition is built from the grid row and not from the boxes, so unsaved edits in the
    // boxes are not handed over.
    emit tanimSecildi(satirdan(viewRow));
    close();
}

// Clearing Edit1 is what ends work on the loaded definition: with no ID left, barSilClick returns
// at once and the next save carries no existing ID.
void TfrmHizFaturaTnm::barYeniClick()
{
    Edit1->clear();
    txtUrunKod->clear();
    txtUrunAciklama->clear();
    txtBirim->setCurrentIndex(-1);
    barSil->setEnabled(false);
    txtUrunKod->setFocus();
}

void TfrmHizFaturaTnm::barKaydetClick()
{
    if (std::optional<QString> red = tanimKontrol(kutulardan())) {
        // The message text itself decides what follows: TanimEksikMesaji gets its own caption and
        // sends the cursor to the code box, while any other refusal sends it to the unit.
        const bool eksik = *red == TanimEksikMesaji;
        ui::showMessage(*red, eksik ? QStringLiteral("Eksik Bilgi") : QStringLiteral("Uyarı"), QMessageBox::Warning,
                        QMessageBox::Ok, QMessageBox::Ok, this);
        if (eksik)
            txtUrunKod->setFocus();
        else
            txtBirim->setFocus();
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = QStringLiteral("TBLHIZFATTNM");
    // The boxes are read again at the moment of writing. tanimYaz leaves the row's ID in t, and
    // Edit1 takes it over, so a new definition has its ID in the window from then on.
    r.write = [this](core::SaveWriter &w) {
        HizFaturaTanimi t = kutulardan();
        tanimYaz(w, t);
        Edit1->setText(QString::number(t.id));
    };
    core::saveRecord(r);
    // Sil stays off until a row is clicked again and satiriYukle enables it.
    barSil->setEnabled(false);
    try {
        tanimlariOku();
    } catch (const db::Error &) {
        // The grid keeps the rows it had.
    }
}

void TfrmHizFaturaTnm::barSilClick()
{
    const qint64 id = core::gizliId(Edit1);
    if (id == 0 || !bagli())
        return;
    if (!core::silmeYetkisi())
        return;
    // Answers true when no invoice line uses the definition, otherwise shows the message and
    // answers false. It runs twice: now, to refuse early, and again inside the delete as
    // lockedChecks.
    auto kullanilmiyor = [this, id] {
        if (tanimKullanimi(*core::frmDmDac, id) == 0)
            return true;
        ui::showMessage(TanimKullanimdaMesaji, QStringLiteral("UYARI"), QMessageBox::Warning, QMessageBox::Ok,
                        QMessageBox::Ok, this);
        return false;
    };
    try {
        if (!kullanilmiyor())
            return;
    } catch (const db::Error &) {
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = QStringLiteral("TBLHIZFATTNM");
    r.closeFormAfterDelete = false;
    // A line saved meanwhile by another station counts too: the definition is locked by now, and an invoice
    // naming it waits for that lock.
    r.lockedChecks = kullanilmiyor;
    // The ID is captured by value at the click, so the delete does not depend on what Edit1 holds
    // when the write runs.
    r.write = [id](core::SaveWriter &w) { tanimSil(w, id); };
    const core::SaveOutcome o = core::deleteRecord(r);
    // After a refusal or a cancelled question the boxes keep the definition, so the user can go on
    // with it.
    if (o == core::SaveOutcome::Refused || o == core::SaveOutcome::Cancelled)
        return;
    barYeniClick();
    try {
        tanimlariOku();
    } catch (const db::Error &) {
    }
}

void TfrmHizFaturaTnm::btnStokBirimEkleClick()
{
    auto *f = new stock::TfrmStokBirim(this);
    // The unit window is deleted by hand after exec(); were it also to delete itself on closing,
    // it would be deleted twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->exec();
    delete f;
    try {
        birimleriOku();
    } catch (const db::Error &) {
    }
}

void TfrmHizFaturaTnm::keyPressEvent(QKeyEvent *e)
{
    // Escape takes the same way out as the double click, close(), instead of QDialog's own
    // handling, which calls reject().
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace services
