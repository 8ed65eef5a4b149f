/*
 * A dialog that keeps the bank cards: entry boxes above a grid of the stored banks. A click on a
 * grid row copies it into the boxes; saving and deleting go through core::saveRecord and
 * core::deleteRecord, which run the card functions as callbacks, and the grid is read again
 * afterwards. The hidden EditBankaKayitID ties these steps together: it holds the id of the loaded
 * card and is empty for a new one.
 */
#include "cashbank/uBankaKayit.h"

#include "cashbank/banka.h"
#include "cashbank/bankayardim.h"
#include "cashbank/kartlar.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cashbank {

// Points to the form opened last, or to nothing; the constructor sets it and the destructor clears
// it.
TfrmBankaKayit *frmBankaKayit = nullptr;

namespace {

ui::TextEdit *kutu(QWidget *form, const char *ad, int uzunluk, bool buyuk, bool bosluksuz = false)
{
    auto *e = new ui::TextEdit(form);
    e->setObjectName(QString::fromLatin1(ad));
    e->setMaxLength(uzunluk);
    if (buyuk)
        e->setCharCase(ui::CharCase::Upper);
    if (bosluksuz)
        e->setKeyFilters(ui::KeyFilter::NoBlanks);
    return e;
}

// Fixed at least this wide.
ui::GridColumn enAz(ui::GridColumn c, int genislik)
{
    c.minWidth = genislik;
    c.width = genislik;
    return c;
}

} // namespace

TfrmBankaKayit::TfrmBankaKayit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBankaKayit"));
    setWindowTitle(QStringLiteral("BANKA KAYIT BİLGİLERİ"));
    // Closing destroys the form, so it has to be created with new, and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    frmBankaKayit = this;
    // Done before the first showEvent, where bankalariOku asks for Sorgu::QryBankalar.
    bankaSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barManager"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F4));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Stays off until satiriYukle has loaded a card, as there is nothing to delete before that.
    barSil->setEnabled(false);

    txtBankaKodu = kutu(this, "txtBankaKodu", 20, false);
    // The code is never typed: it is filled from a loaded row or by the save.
    txtBankaKodu->setReadOnly(true);
    txtBankaKodu->setFocusPolicy(Qt::NoFocus);
    txtBankaAdi = kutu(this, "txtBankaAdi", 20, true);
    txtSubeAdi = kutu(this, "txtSubeAdi", 20, true);
    txtSubeKodu = kutu(this, "txtSubeKodu", 20, false);
    txtTelefon = kutu(this, "txtTelefon", 20, false, true);
    txtMusSorumlu = kutu(this, "txtMusSorumlu", 30, true);
    txtMusSorumluTelefon = kutu(this, "txtMusSorumluTelefon", 20, false, true);
    EditBankaKayitID = new QLineEdit(this);
    EditBankaKayitID->setObjectName(QStringLiteral("EditBankaKayitID"));
    EditBankaKayitID->hide();

    m_bankalar = std::make_shared<ui::RowSetData>();
    cxGrid1DBTableView1 = new ui::DataGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    ui::GridColumn bos;
    bos.name = QStringLiteral("dolgu");
    bos.focusable = false;
    bos.width = 15;
    // The columns passed false still have to be here, because satiriYukle fetches ID, BNKKOD,
    // TELEFON1 and the others by name through the grid's view.
    cxGrid1DBTableView1->setColumns({kolon("BANKAADI", "Banka Adı", true), enAz(kolon("SUBEADI", "Şube Adı"), 150),
                                      enAz(kolon("SUBEKODU", "Şube Kodu"), 100), bos, kolon("ID", "ID", false),
                                      kolon("BNKKOD", "Kayıt Kodu", false), kolon("TELEFON1", "Telefon", false),
                                      kolon("MUSSORUMLU", "Müşteri Sorumlusu", false),
                                      kolon("SORUMLUCEPTEL", "Cep Telefonu", false)});
    cxGrid1DBTableView1->setData(m_bankalar);
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setRowHeight(25);
    cxGrid1DBTableView1->setHeaderHeight(25);
    cxGrid1DBTableView1->setIndicatorVisible(true);
    cxGrid1DBTableView1->setFilterButtonsVisible(false);
    cxGrid1DBTableView1->setFilterBoxVisible(false);
    cxGrid1DBTableView1->setColumnsFillWidth(true);
    cxGrid1DBTableView1->setWheelMovesFocus(true);

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Kayıt Kodu"), txtBankaKodu);
    f->addRow(QStringLiteral("Banka Adı"), txtBankaAdi);
    f->addRow(QStringLiteral("Şube Adı"), txtSubeAdi);
    f->addRow(QStringLiteral("Şube Kodu"), txtSubeKodu);
    f->addRow(QStringLiteral("Telefon"), txtTelefon);
    f->addRow(QStringLiteral("Müşteri Sorumlusu"), txtMusSorumlu);
    f->addRow(QStringLiteral("Cep Telefonu"), txtMusSorumluTelefon);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(f);
    box->addWidget(cxGrid1DBTableView1, 1);

    core::yeniKomutunuBagla(this, barYeni, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    // Loading hangs on the click; the form connects nothing to a mere move of the grid's focus.
    connect(cxGrid1DBTableView1, &ui::DataGrid::cellClicked, this, [this](int r, int) { satiriYukle(r); });
    DosMove1 = core::DosMoveKur(this);
    core::FormOlcekle(this);
    resize(520, 480);
}

TfrmBankaKayit::~TfrmBankaKayit()
{
    // A second form may have taken over the pointer meanwhile; the older one must not clear it
    // then.
    if (frmBankaKayit == this)
        frmBankaKayit = nullptr;
}

// Without a connection the grid keeps its rows. A database error passes through to the caller, and
// each caller here decides whether to show it.
void TfrmBankaKayit::bankalariOku()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    m_bankalar->setRowSet(sorguOku(Sorgu::QryBankalar));
}

void TfrmBankaKayit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The form opens even if the read fails; the user sees the message and a grid without new
    // rows.
    try {
        bankalariOku();
    } catch (const db::Error &err) {
        ui::showMessage(db::turkishMessage(err), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    cxGrid1DBTableView1->setFocus();
}

// Takes the row as the grid shows it, which is why the values come from the view and not from
// m_bankalar, whose order may differ.
void TfrmBankaKayit::satiriYukle(int viewRow)
{
    const ui::GridView *v = cxGrid1DBTableView1->view();
    if (viewRow < 0 || viewRow >= v->rowCount())
        return;
    auto deger = [v, viewRow](const char *alan) {
        return v->value(viewRow, v->columnIndex(QString::fromLatin1(alan))).toString().trimmed();
    };
    EditBankaKayitID->setText(deger("ID"));
    // A save or delete is refused once another station changed the record after this load.
    core::rememberLoaded(EditBankaKayitID, core::stampOfRow(*v, viewRow));
    txtBankaKodu->setText(deger("BNKKOD"));
    txtBankaAdi->setText(deger("BANKAADI"));
    txtSubeAdi->setText(deger("SUBEADI"));
    txtSubeKodu->setText(deger("SUBEKODU"));
    txtTelefon->setText(deger("TELEFON1"));
    txtMusSorumlu->setText(deger("MUSSORUMLU"));
    txtMusSorumluTelefon->setText(deger("SORUMLUCEPTEL"));
    barSil->setEnabled(true);
}

// Emptying the id is what makes the next save a new card; clearing the visible boxes alone would
// overwrite the loaded one.
void TfrmBankaKayit::barYeniClick()
{
    EditBankaKayitID->clear();
    for (ui::TextEdit *e : {txtBankaKodu, txtBankaAdi, txtSubeAdi, txtSubeKodu, txtTelefon, txtMusSorumlu,
                            txtMusSorumluTelefon})
        e->clear();
    barSil->setEnabled(false);
    txtBankaAdi->setFocus();
}

void TfrmBankaKayit::barKaydetClick()
{
    // The name is the one field that has to be filled; the rest may stay blank. Blanks alone do
    // not count as a name.
    if (txtBankaAdi->trimmedText().isEmpty()) {
        ui::showMessage(QStringLiteral("YENİ Butonuna Basarak BANKAADI Bilgisini Yazıniz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        txtBankaAdi->setFocus();
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditBankaKayitID;
    r.table = QStringLiteral("TBLBANKAKAYIT");
    // The write callback puts the drawn code into this box before the save is final. If the save
    // is rolled back, the box gets its earlier text again and shows no code that was not stored.
    r.restoreOnRollback = {txtBankaKodu};
    r.write = [this](core::SaveWriter &w) {
        // The boxes are read when the callback runs, not when the request is put together.
        BankaKarti k;
        k.id = core::gizliId(EditBankaKayitID);
        k.bankaKodu = txtBankaKodu->trimmedText();
        k.bankaAdi = txtBankaAdi->trimmedText();
        k.subeAdi = txtSubeAdi->trimmedText();
        k.subeKodu = txtSubeKodu->trimmedText();
        k.telefon = txtTelefon->trimmedText();
        k.musSorumlu = txtMusSorumlu->trimmedText();
        k.sorumluCepTel = txtMusSorumluTelefon->trimmedText();
        bankaKartiYaz(w, k);
        // bankaKartiYaz fills in the code and id of a new card through the reference. With the id
        // back in the hidden box, a second Kaydet changes this card and does not add another.
        txtBankaKodu->setText(k.bankaKodu);
        EditBankaKayitID->setText(QString::number(k.id));
    };
    core::saveRecord(r);
    // Reached whatever the outcome of the save: deleting needs a fresh click on a grid row, which
    // also loads the card's current stamp.
    barSil->setEnabled(false);
    try {
        bankalariOku();
    } catch (const db::Error &) {
        // The grid keeps the rows it had.
    }
}

void TfrmBankaKayit::barSilClick()
{
    // Copied before the protocol starts and captured by value, so the callback deletes the card
    // that was loaded at the click.
    const qint64 id = core::gizliId(EditBankaKayitID);
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditBankaKayitID;
    r.table = QStringLiteral("TBLBANKAKAYIT");
    // The form stays open, ready for the next card.
    r.closeFormAfterDelete = false;
    r.write = [id](core::SaveWriter &w) { bankaKartiSil(w, id); };
    const core::SaveOutcome o = core::deleteRecord(r);
    // Nothing was deleted in these two cases, so the loaded card stays in the boxes.
    if (o == core::SaveOutcome::Refused || o == core::SaveOutcome::Cancelled)
        return;
    // Cleared before the grid is read: even if that read fails, the boxes no longer hold the
    // deleted card's id.
    barYeniClick();
    // The deleted bank leaves the grid at once.
    try {
        bankalariOku();
    } catch (const db::Error &) {
    }
}

void TfrmBankaKayit::keyPressEvent(QKeyEvent *e)
{
    // Escape takes the same way out as Kapat, a plain close(), and not QDialog's own reject().
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace cashbank
