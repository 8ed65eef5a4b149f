/*
 * Builds the bulk price window and connects its boxes, buttons and grid to the functions that
 * query, calculate and store prices. A filter change leads to btnKayitBulClick, which reads rows
 * from the database into m_tablo. The operation buttons go through islem and the grid's cell edits
 * reach the same table, so the table is the one place where pending changes live. The save button
 * starts disabled and is enabled by an edit or by an operation that reports a change; saving then
 * compares, locks and writes through the shared save protocol. stokTopluFiyatAc is the entry point
 * and keeps a single window through the global pointer.
 */
#include "stock/uStokTopluFiyat.h"

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uMesajlar.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/fiyatislem.h"
#include "stock/stoksorgu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

// The open window or nullptr. The constructor sets it and the destructor clears it, which is how
// stokTopluFiyatAc can tell whether there is a window to bring forward.
TfrmStokTopluFiyat *frmStokTopluFiyat = nullptr;

namespace {

// Grid settings are read from this file in the constructor and written back by closeEvent or,
// failing that, by the destructor.
const QString GridDosyasi = QStringLiteral("StokTopluFiyat.ini");

// Makes a number box for one of the bulk operations. With `yuzde` false the mask has neither
// percent sign nor decimals, which is used for the day count. Negative input is accepted in both
// cases and reaches the operation with its sign.
ui::AmountEdit *oranKutusu(QWidget *form, const char *ad, bool yuzde = true)
{
    auto *a = new ui::AmountEdit(form);
    a->setObjectName(QString::fromLatin1(ad));
    a->setDecimals(1);
    a->setDisplayMask(yuzde ? QStringLiteral(",0 %;-,0 %") : QStringLiteral("0"));
    a->setAllowNegative(true);
    return a;
}

// Auto-default is turned off so that Enter is not taken by a button through Qt's default-button
// handling; what Enter does in the boxes is connected explicitly in the constructor.
QPushButton *dugme(QWidget *form, const char *ad, const QString &baslik)
{
    auto *b = new QPushButton(baslik, form);
    b->setObjectName(QString::fromLatin1(ad));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmStokTopluFiyat::TfrmStokTopluFiyat(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("frmStokTopluFiyat"));
    setWindowTitle(QStringLiteral("Fiyat Güncelleme"));
    // Closing the window also deletes it, so no pointer to it may be used after a close; the
    // destructor resets the global one for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    frmStokTopluFiyat = this;

    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // The position in this list, not the text, is what btnKayitBulClick passes on as the currency,
    // so the order of the symbols matters. Index 0 is chosen before the signals are connected and
    // therefore starts no query.
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setCurrentIndex(0);
    txtStokCinsi = new ui::TextEdit(this);
    txtStokCinsi->setObjectName(QStringLiteral("txtStokCinsi"));
    txtStokCinsi->setMaxLength(50);
    txtStokCinsi->setCharCase(ui::CharCase::Upper);
    txtStokCinsi->setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    txtStokGrup = new ui::LookupCombo(this);
    txtStokGrup->setObjectName(QStringLiteral("txtStokGrup"));
    // A group outside the list may be typed, so the search reads the box's text and not its
    // selected value.
    txtStokGrup->setFreeText(true);
    txtStokGrup->setCharCase(ui::CharCase::Upper);
    txtStokGrup->setDropDownRows(10);
    btnKayitBul = dugme(this, "btnKayitBul", QStringLiteral("Stok Listesini Ekle"));
    btnKayitBul->setToolTip(QStringLiteral("Stok Listesini Ekle"));

    txtAlisFiyatZamOrani = oranKutusu(this, "txtAlisFiyatZamOrani");
    txtAlisIndirim = oranKutusu(this, "txtAlisIndirim");
    txtSatisFiyatZamOrani = oranKutusu(this, "txtSatisFiyatZamOrani");
    txtSatisIndirim = oranKutusu(this, "txtSatisIndirim");
    txtGunSayisi = oranKutusu(this, "txtGunSayisi", false);
    btnAlisFiyatZamOrani = dugme(this, "btnAlisFiyatZamOrani", QStringLiteral("Uygula"));
    btnAlisIndirim = dugme(this, "btnAlisIndirim", QStringLiteral("Uygula"));
    btnSatisFiyatZammi = dugme(this, "btnSatisFiyatZammi", QStringLiteral("Uygula"));
    btnSatisIndirim = dugme(this, "btnSatisIndirim", QStringLiteral("Uygula"));
    btnGecerlilikSuresi = dugme(this, "btnGecerlilikSuresi", QStringLiteral("Uygula"));
    btnTumuKaydet = dugme(this, "btnTumuKaydet", QStringLiteral("Kaydet"));
    btnTumuKaydet->setEnabled(false);

    // The form and the grid share this table. Its fields are set up before the grid receives it,
    // and operations on m_tablo work on the same rows that the user edits in cells.
    m_tablo = std::make_shared<ui::MemTable>();
    topluFiyatTablosu(*m_tablo);
    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(false);
    cxGrid1->setRowHeight(28);
    cxGrid1->setFooterVisible(false);
    cxGrid1->setFilterButtonsVisible(false);
    cxGrid1->setNavigatorVisible(true);
    cxGrid1->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    std::vector<ui::GridColumn> k;
    // Appends one column with the settings common to this grid: not movable, not filterable, 90
    // wide unless told otherwise. What differs further is set on k.back() straight after the call,
    // so such a line must stay directly below its column.
    auto kolon = [&k](const char *alan, const char *baslik, const QString &maske, bool salt, int genislik = 90) {
        ui::GridColumn c = core::gridKolonu(alan, baslik, true, false, genislik);
        c.displayMask = maske;
        c.readOnly = salt;
        c.movable = false;
        c.filterable = false;
        k.push_back(c);
    };
    kolon("STOKCINSI", "Stok Adı", {}, false, 260);
    k.back().searchable = true;
    kolon("GRUP", "Grup", {}, true);
    k.back().visible = false;
    kolon("ALISFIYAT", "Alış Fiyat", QStringLiteral(",0.00 ;-,0.00 "), false);
    kolon("ALISINDIRIM", "Alış İndirim", QStringLiteral(",0.0 %;-,0.0 %"), false);
    // The net prices are read-only here, while the price and discount columns beside them take
    // edits.
    kolon("ALISFIYATNET", "Net Alış Fiyat", QStringLiteral("#,##0.### ₺"), true);
    kolon("SATISFIYAT", "Satış Fiyat", QStringLiteral(",0.00 ;-,0.00 "), false);
    kolon("SATISINDIRIM", "Satış İndirim", QStringLiteral(",0.0 %;-,0.0 %"), false);
    kolon("SATISFIYATNET", "Net Satış Fiyat", QStringLiteral("#,##0.### ₺"), true);
    kolon("DOVIZ", "Hesap", {}, true, 55);
    kolon("GECERLILIKSURESI", "Süresi", {}, false);
    k.back().alignment = Qt::AlignCenter;
    // A narrow column without a field at the right end; it cannot be focused, sorted, filtered,
    // moved or resized.
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.focusable = bos.resizable = bos.sortable = bos.filterable = bos.movable = false;
    k.push_back(bos);
    cxGrid1->setColumns(std::move(k));
    cxGrid1->setData(m_tablo);

    auto *ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("HESAP"), this));
    ust->addWidget(txtParaAdi);
    ust->addWidget(new QLabel(QStringLiteral("Stok Adı"), this));
    ust->addWidget(txtStokCinsi, 2);
    ust->addWidget(new QLabel(QStringLiteral("Grup Adı"), this));
    ust->addWidget(txtStokGrup, 1);
    ust->addWidget(btnKayitBul);
    auto *islemler = new QGridLayout;
    // Pairs each operation box with its button. The list is used twice, for the layout and for the
    // Enter handling below, so a new operation added here gets both.
    const std::pair<const char *, std::pair<ui::AmountEdit *, QPushButton *>> satirlar[] = {
        {"Alış Fiyat", {txtAlisFiyatZamOrani, btnAlisFiyatZamOrani}},
        {"Alış İndirim", {txtAlisIndirim, btnAlisIndirim}},
        {"Satış Fiyat", {txtSatisFiyatZamOrani, btnSatisFiyatZammi}},
        {"Satış İndirim", {txtSatisIndirim, btnSatisIndirim}},
        {"Gecerlilik Süresi", {txtGunSayisi, btnGecerlilikSuresi}}};
    int c = 0;
    for (const auto &[etiket, ikili] : satirlar) {
        islemler->addWidget(new QLabel(QString::fromUtf8(etiket), this), 0, c);
        islemler->addWidget(ikili.first, 1, c);
        islemler->addWidget(ikili.second, 2, c);
        ++c;
    }
    // After the five operations c is 5, so the save button takes the sixth column and spans the
    // rows of the boxes and the buttons.
    islemler->addWidget(btnTumuKaydet, 1, c, 2, 1);
    auto *box = new QVBoxLayout(this);
    box->addLayout(ust);
    box->addLayout(islemler);
    box->addWidget(cxGrid1, 1);

    connect(btnKayitBul, &QPushButton::clicked, this, [this] { btnKayitBulClick(); });
    connect(txtStokCinsi, &QLineEdit::returnPressed, this, [this] { btnKayitBulClick(); });
    // Typing searches again only when the trimmed text is empty or has at least three characters:
    // "AB" waits, "ABC" queries, and clearing the box lists without a name. Enter and the button
    // search with shorter text too.
    connect(txtStokCinsi, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.trimmed().isEmpty() || t.trimmed().size() > 2)
            btnKayitBulClick();
    });
    connect(txtStokGrup, &QComboBox::currentTextChanged, this, [this](const QString &) { btnKayitBulClick(); });
    connect(txtParaAdi, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { btnKayitBulClick(); });
    connect(btnAlisFiyatZamOrani, &QPushButton::clicked, this, [this] { btnAlisFiyatZamOraniClick(); });
    connect(btnAlisIndirim, &QPushButton::clicked, this, [this] { btnAlisIndirimClick(); });
    connect(btnSatisFiyatZammi, &QPushButton::clicked, this, [this] { btnSatisFiyatZammiClick(); });
    connect(btnSatisIndirim, &QPushButton::clicked, this, [this] { btnSatisIndirimClick(); });
    connect(btnGecerlilikSuresi, &QPushButton::clicked, this, [this] { btnGecerlilikSuresiClick(); });
    connect(btnTumuKaydet, &QPushButton::clicked, this, [this] { btnTumuKaydetClick(); });
    // Enter in an operation box runs its operation and moves on to the grid.
    for (const auto &[etiket, ikili] : satirlar) {
        // The button pointer is copied for the lambda because `satirlar` is local to the
        // constructor and is gone when the signal arrives.
        QPushButton *b = ikili.second;
        connect(ikili.first, &QLineEdit::returnPressed, this, [this, b] {
            b->click();
            cxGrid1->setFocus();
        });
    }
    connect(cxGrid1, &ui::DataGrid::dataEdited, this, [this] { btnTumuKaydet->setEnabled(true); });

    core::FormOlcekle(this);
    // Comes after setColumns, so that the stored settings meet the columns they belong to.
    core::GridAyarYukle(*cxGrid1, GridDosyasi);
    try {
        const db::RowSet gruplar = sorguOku(Sorgu::QryStokGrup);
        // The group box is already connected to btnKayitBulClick. Without the blocker, filling and
        // clearing it here would run a search while the window is still being built.
        const QSignalBlocker b(txtStokGrup);
        txtStokGrup->setRowSet(gruplar, QStringLiteral("GRUPADI"), QStringLiteral("GRUPADI"));
        // Leaves the box empty after the fill, so the first search is not narrowed by a group.
        txtStokGrup->setValue(QVariant());
        txtStokGrup->setEditText(QString());
    } catch (const db::Error &) {
        // The list stays empty; a group can still be typed.
    }
}

TfrmStokTopluFiyat::~TfrmStokTopluFiyat()
{
    // Covers a form that is destroyed without a close event, for instance together with its
    // parent. The grid is a child widget and still exists while this body runs.
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, GridDosyasi);
    // The pointer is cleared only if it still refers to this form, so a form created later keeps
    // its own registration.
    if (frmStokTopluFiyat == this)
        frmStokTopluFiyat = nullptr;
}

void TfrmStokTopluFiyat::closeEvent(QCloseEvent *e)
{
    // Saves the grid settings while the window closes and sets the flag that keeps the destructor
    // from writing them a second time.
    core::GridAyarKaydet(*cxGrid1, GridDosyasi);
    m_yerlesimKaydedildi = true;
    QWidget::closeEvent(e);
}

void TfrmStokTopluFiyat::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        core::pencereKapat(this);
        // Closing may delete the form, so nothing of it is touched after this call.
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Reloads the table from the three filter boxes. If the query throws, topluFiyatDoldur is not
// reached, so the rows loaded before stay on screen beneath the message.
void TfrmStokTopluFiyat::btnKayitBulClick()
{
    if (!core::frmDmDac)
        return;
    // A filter or sort order left on the grid would otherwise be applied to the new rows and could
    // hide some of them.
    cxGrid1->view()->clearFilter();
    cxGrid1->view()->clearSorting();
    try {
        const db::RowSet rows =
            topluFiyatListesi(*core::frmDmDac, txtParaAdi->currentIndex(), txtStokCinsi->text(),
                              ui::turkishUpper(txtStokGrup->currentText()));
        topluFiyatDoldur(*m_tablo, rows);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

// Common path of the five operation buttons. `hangi` is a TopluIslem passed as int, so the header
// need not know the enum. The save button is enabled only when the operation reports a change; a
// result of false leaves its state as it was.
void TfrmStokTopluFiyat::islem(int hangi, double deger)
{
    if (topluIslemUygula(*m_tablo, TopluIslem(hangi), deger))
        btnTumuKaydet->setEnabled(true);
}

void TfrmStokTopluFiyat::btnAlisFiyatZamOraniClick()
{
    islem(int(TopluIslem::AlisZam), txtAlisFiyatZamOrani->value());
}

void TfrmStokTopluFiyat::btnAlisIndirimClick()
{
    islem(int(TopluIslem::AlisIndirim), txtAlisIndirim->value());
}

void TfrmStokTopluFiyat::btnSatisFiyatZammiClick()
{
    islem(int(TopluIslem::SatisZam), txtSatisFiyatZamOrani->value());
}

void TfrmStokTopluFiyat::btnSatisIndirimClick()
{
    islem(int(TopluIslem::SatisIndirim), txtSatisIndirim->value());
}

void TfrmStokTopluFiyat::btnGecerlilikSuresiClick()
{
    islem(int(TopluIslem::Gecerlilik), txtGunSayisi->value());
}

// Saves the pending changes. The right to write is checked first, then that there is a row and a
// data module; the row check also guarantees that row 0 exists when its FID is read for the
// request.
void TfrmStokTopluFiyat::btnTumuKaydetClick()
{
    if (!core::yazmaYetkisi(true))
        return;
    if (m_tablo->rowCount() == 0 || !core::frmDmDac)
        return;
    // Taken once before the save starts: the card list and the check before the locks both work
    // from this same set of changed rows.
    const std::vector<TopluDegisiklik> degisen = topluDegisiklikler(*m_tablo);
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    // Every row is an update: the edit right governs the save (no own record to lock).
    r.recordId = m_tablo->value(0, QStringLiteral("FID")).toString();
    // The cards of the changed rows are held while their rows are checked and written.
    r.cards = topluFiyatKartlari(*m_tablo, degisen);
    // Once before the locks too: an item deleted meanwhile is named, not only its card found gone.
    r.fieldChecks = [this, degisen] {
        QString neden;
        try {
            // Collects the changed rows that no longer match the database. An empty list lets the
            // save go on; otherwise the reason is shown and false stops it before anything is
            // written.
            const QStringList eskiyen = topluFiyatEskiyenler(*core::frmDmDac, *m_tablo, degisen, false);
            if (eskiyen.isEmpty())
                return true;
            neden = topluFiyatDegistiMesaji(eskiyen);
            core::frmDmDac->bosIslemleriBitir();
        } catch (const db::Error &e) {
            neden = db::turkishMessage(e);
        }
        core::MsjKaydedilmediGoster(this, 160, 500, neden);
        return false;
    };
    // Carries the result of the write out of the lambda. Each run assigns the whole list instead
    // of appending, so a repeated write would leave no entries of an earlier one.
    auto yazilan = std::make_shared<std::vector<std::pair<int, QDateTime>>>();
    r.write = [this, yazilan](core::SaveWriter &w) { *yazilan = topluFiyatYaz(w, *m_tablo); };
    // The table learns of the written rows only after the save is done; with another outcome they
    // are not reported as saved and the user's values stay in the grid.
    if (core::saveRecord(r) == core::SaveOutcome::Done)
        topluFiyatKaydedildi(*m_tablo, *yazilan);
}

// With a main form the window is opened or found as its child; without one an existing window is
// reused. If neither gives a form, a parentless one is created, which needs no owner because it
// deletes itself on close.
TfrmStokTopluFiyat *stokTopluFiyatAc()
{
    TfrmStokTopluFiyat *f = core::frmAnaForm ? core::TekCocukAc(frmStokTopluFiyat) : frmStokTopluFiyat;
    if (!f) {
        f = new TfrmStokTopluFiyat;
        f->show();
    }
    f->raise();
    f->txtStokCinsi->setFocus();
    return f;
}

} // namespace stock
