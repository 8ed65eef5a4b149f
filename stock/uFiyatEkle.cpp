/*
 * Edits the price rows of one stock card in a dialog, with the rows in a grid and the chosen one
 * in the boxes above. Two hidden edits carry the state: EditStokKayitID holds the card and
 * EditFiyatID the row being edited, empty or 0 for a new one. kartiAc must set the card first,
 * because reading, saving and deleting all take its ID from there. Choosing a grid row runs
 * satiriYukle, while barYeniClick empties the boxes for a new row. Saving and deleting both start
 * from istek, pass through the save protocol and then re-read the grid.
 */
#include "stock/uFiyatEkle.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/fiyatislem.h"
#include "stock/stoksorgu.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

TfrmFiyatEkle *frmFiyatEkle = nullptr;

namespace {

const QString FiyatMaske = QStringLiteral("#,##0.## ");
const QString IndirimMaske = QStringLiteral("#,##0.# %");

// Builds one amount box. With salt set the box is a pure display: it refuses typing, is left out
// of the Tab order and gets a grey background.
ui::AmountEdit *kutu(QWidget *form, const char *ad, const QString &maske, int ondalik, bool salt = false)
{
    auto *a = new ui::AmountEdit(form);
    a->setObjectName(QString::fromLatin1(ad));
    a->setDecimals(ondalik);
    a->setDisplayMask(maske);
    if (salt) {
        a->setReadOnly(true);
        a->setFocusPolicy(Qt::NoFocus);
        a->setStyleSheet(QStringLiteral("background-color: #f0f0f0;"));
    }
    return a;
}

// The box and Decimal use the same fixed-point scale, so the raw value is carried over without
// conversion or rounding through double.
decimal::Decimal para(const ui::AmountEdit *a)
{
    return decimal::Decimal::fromRaw(a->rawValue());
}

} // namespace

TfrmFiyatEkle::TfrmFiyatEkle(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmFiyatEkle"));
    setWindowTitle(QStringLiteral("Stok Fiyat Ekle"));
    frmFiyatEkle = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    txtStokCinsi = new ui::TextEdit(this);
    txtStokCinsi->setObjectName(QStringLiteral("txtStokCinsi"));
    txtStokCinsi->setCharCase(ui::CharCase::Upper);
    txtStokCinsi->setReadOnly(true);
    txtBarKod1 = new ui::TextEdit(this);
    txtBarKod1->setObjectName(QStringLiteral("txtBarKod1"));
    txtBarKod1->setReadOnly(true);
    EditStokKayitID = new QLineEdit(this);
    EditStokKayitID->setObjectName(QStringLiteral("EditStokKayitID"));
    EditStokKayitID->hide();
    EditFiyatID = new QLineEdit(this);
    EditFiyatID->setObjectName(QStringLiteral("EditFiyatID"));
    EditFiyatID->hide();

    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setCurrentIndex(0);
    txtAlisFiyat = kutu(this, "txtAlisFiyat", FiyatMaske, 4);
    txtAlisIndirim = kutu(this, "txtAlisIndirim", IndirimMaske, 1);
    txtNetAlisFiyat = kutu(this, "txtNetAlisFiyat", FiyatMaske, 3, true);
    txtSatisFiyat = kutu(this, "txtSatisFiyat", FiyatMaske, 4);
    txtSatisIndirim = kutu(this, "txtSatisIndirim", IndirimMaske, 1);
    txtNetSatisFiyat = kutu(this, "txtNetSatisFiyat", FiyatMaske, 3, true);
    txtKarOrani = kutu(this, "txtKarOrani", IndirimMaske, 1);
    txtKarOrani->hide();
    txtGecerlilikSuresi = new ui::DateEdit(this);
    txtGecerlilikSuresi->setObjectName(QStringLiteral("txtGecerlilikSuresi"));
    txtGecerlilikSuresi->clear();
    txtKayitDurum = new ui::ComboBox(this);
    txtKayitDurum->setObjectName(QStringLiteral("txtKayitDurum"));
    txtKayitDurum->setItems({QStringLiteral("Varsayılan"), QStringLiteral("Diğer")});
    // Starts with no status chosen. barKaydetClick refuses to save until there is one, either
    // picked by the user, loaded from a row or set by barYeniClick.
    txtKayitDurum->setCurrentIndex(-1);

    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowHeight(25);
    cxGrid1->setHeaderHeight(25);
    cxGrid1->setFilterButtonsVisible(true);
    cxGrid1->setFooterVisible(false);
    std::vector<ui::GridColumn> k;
    // Adds a column that can't be moved. Settings that differ for one column are made through
    // k.back() right after the call, so the order of these lines matters.
    auto kolon = [&k](const char *alan, const char *baslik, const QString &maske, int genislik = 80) {
        ui::GridColumn c = core::gridKolonu(alan, baslik, true, false, genislik);
        c.displayMask = maske;
        c.movable = false;
        k.push_back(c);
    };
    kolon("DOVIZ", "Hesap", {}, 55);
    kolon("ALISFIYAT", "Alış Fiyat", FiyatMaske);
    kolon("ALISINDIRIM", "Alış İnd.%", IndirimMaske, 65);
    kolon("ALISFIYATNET", "Net Alış Fiyat", FiyatMaske);
    // An empty spacer without a field, which separates the purchase columns from the sales
    // columns; it can't be sorted, filtered or focused.
    ui::GridColumn ara;
    ara.name = QStringLiteral("bosluk");
    ara.width = 10;
    ara.movable = ara.sortable = ara.filterable = ara.resizable = ara.focusable = false;
    k.push_back(ara);
    kolon("SATISFIYAT", "Satış Fiyat", FiyatMaske);
    kolon("SATISINDIRIM", "Satış İnd.%", IndirimMaske, 65);
    kolon("SATISFIYATNET", "Net Satış Fiyat", FiyatMaske);
    kolon("DOVIZBRFIYAT", "DOVIZBRFIYAT", FiyatMaske);
    k.back().visible = false;
    kolon("GECERLILIKSURESI", "Süresi", {}, 80);
    k.back().alignment = Qt::AlignCenter;
    kolon("DURUM", "Durum", {}, 50);
    cxGrid1->setColumns(std::move(k));
    // One row set object serves for the life of the dialog; fiyatlariYenile replaces its contents
    // and the grid keeps its pointer.
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);

    auto *g = new QGridLayout;
    // Each label and box pair takes two grid columns, so the left half uses column 0 and the right
    // half column 2.
    auto etiket = [&](const QString &t, QWidget *w, int r, int c) {
        g->addWidget(new QLabel(t, this), r, c);
        g->addWidget(w, r, c + 1);
    };
    etiket(QStringLiteral("Stok Adı"), txtStokCinsi, 0, 0);
    etiket(QStringLiteral("BarKod"), txtBarKod1, 0, 2);
    etiket(QStringLiteral("Hesap"), txtParaAdi, 1, 0);
    etiket(QStringLiteral("Kayıt Durum"), txtKayitDurum, 1, 2);
    etiket(QStringLiteral("Alış Fiyat"), txtAlisFiyat, 2, 0);
    etiket(QStringLiteral("Satış Fiyat"), txtSatisFiyat, 2, 2);
    etiket(QStringLiteral("Alış İndirim"), txtAlisIndirim, 3, 0);
    etiket(QStringLiteral("Satış İndirim"), txtSatisIndirim, 3, 2);
    etiket(QStringLiteral("Net Alış Fiyat"), txtNetAlisFiyat, 4, 0);
    etiket(QStringLiteral("Net Satış Fiyat"), txtNetSatisFiyat, 4, 2);
    etiket(QStringLiteral("Süresi"), txtGecerlilikSuresi, 5, 0);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(g);
    box->addWidget(cxGrid1, 1);

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    barSil->setEnabled(false);
    // Only the four typed amounts are connected. The net boxes are left out because netHesapla
    // writes them itself.
    for (ui::AmountEdit *a : {txtAlisFiyat, txtAlisIndirim, txtSatisFiyat, txtSatisIndirim})
        connect(a, &ui::AmountEdit::valueChanged, this, [this](qint64) { netHesapla(); });
    connect(txtParaAdi, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { dovizGoster(); });
    // Both signals are needed: moving with the keys changes the focused row, while a click on the
    // row already focused loads it again, for example after barYeniClick has emptied the boxes.
    connect(cxGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { satiriYukle(); });
    connect(cxGrid1, &ui::DataGrid::focusedRowChanged, this, [this](int, int) { satiriYukle(); });

    // Enter moves like Tab; while a list or the calendar is open it picks the value instead.
    ui::TDosMove *dosMove = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtParaAdi), static_cast<QObject *>(txtKayitDurum),
                       static_cast<QObject *>(txtGecerlilikSuresi)})
        dosMove->bindDropDown(o);
    resize(760, 470);
    setFixedSize(size());
    core::FormOlcekle(this);
    // The currency was set to index 0 before its signal was connected, so the masks with the
    // currency sign have to be set once by hand.
    dovizGoster();
    if (core::frmAnaForm) {
        const QRect a = core::frmAnaForm->frameGeometry();
        move(a.center() - QPoint(width() / 2, height() / 2));
    }
}

TfrmFiyatEkle::~TfrmFiyatEkle()
{
    if (frmFiyatEkle == this)
        frmFiyatEkle = nullptr;
}

// Gives 0 when the hidden edit is empty or holds no number.
qint64 TfrmFiyatEkle::stokId() const
{
    return EditStokKayitID->text().trimmed().toLongLong();
}

// Gives 0 for a row not yet stored. barKaydetClick then skips the check on the last row in force,
// and barSilClick does nothing.
qint64 TfrmFiyatEkle::fiyatId() const
{
    return EditFiyatID->text().trimmed().toLongLong();
}

void TfrmFiyatEkle::kartiAc(qint64 id, const QString &stokCinsi, const QString &barkod)
{
    EditStokKayitID->setText(QString::number(id));
    txtStokCinsi->setText(stokCinsi.trimmed());
    txtBarKod1->setText(barkod.trimmed());
    // Must come after the ID is set, since the query takes its FID parameter from stokId().
    fiyatlariYenile();
}

void TfrmFiyatEkle::fiyatlariYenile()
{
    if (!core::frmDmDac)
        return;
    try {
        // Replacing the rows can move the grid's focus. With the signals blocked, satiriYukle does
        // not run and the boxes keep what the user has in them.
        const QSignalBlocker b(cxGrid1);
        m_rows->setRowSet(sorguOku(Sorgu::QryStokFiyat, {{QStringLiteral("FID"), stokId()}}));
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

// Net is the price less its percentage: 200 with a discount of 10 gives 200 - 200 * 10 / 100 =
// 180. The arithmetic stays in Decimal, so no binary fractions enter the amounts.
void TfrmFiyatEkle::netHesapla()
{
    const decimal::Decimal yuz = decimal::Decimal::fromInteger(100);
    const decimal::Decimal a = para(txtAlisFiyat), ai = para(txtAlisIndirim);
    const decimal::Decimal s = para(txtSatisFiyat), si = para(txtSatisIndirim);
    txtNetAlisFiyat->setRawValue((a - a * ai / yuz).raw());
    txtNetSatisFiyat->setRawValue((s - s * si / yuz).raw());
}

// Puts the sign of the chosen currency behind the two gross prices. When there is no sign for the
// index, the masks stay as they are.
void TfrmFiyatEkle::dovizGoster()
{
    const QString isaret = ledgers::dovizIsareti(txtParaAdi->currentIndex());
    if (isaret.isEmpty())
        return;
    const QString maske = QStringLiteral("#,##0.#### ") + isaret;
    txtAlisFiyat->setDisplayMask(maske);
    txtSatisFiyat->setDisplayMask(maske);
}

void TfrmFiyatEkle::satiriYukle()
{
    // This is an index into the row set, not a position on screen, so it can be used on rs
    // directly. It is negative when no data row has the focus.
    const int r = cxGrid1->focusedDataRow();
    if (r < 0)
        return;
    const db::RowSet &rs = m_rows->rowSet();
    auto v = [&](const char *alan) { return rs.value(r, QString::fromLatin1(alan)); };
    EditFiyatID->setText(QString::number(v("ID").toInt64()));
    // Ties the stamp of the loaded row to EditFiyatID, the same edit that istek gives to the save
    // protocol as idEdit.
    core::rememberLoaded(EditFiyatID, core::RecordStamp::of(rs, r));
    txtAlisFiyat->setValue(v("ALISFIYAT").toDouble());
    txtAlisIndirim->setValue(v("ALISINDIRIM").toDouble());
    txtSatisFiyat->setValue(v("SATISFIYAT").toDouble());
    txtSatisIndirim->setValue(v("SATISINDIRIM").toDouble());
    // The stored net prices are written after the four inputs, because setting an input can run
    // netHesapla; in this order the stored values are the ones that remain.
    txtNetAlisFiyat->setValue(v("ALISFIYATNET").toDouble());
    txtNetSatisFiyat->setValue(v("SATISFIYATNET").toDouble());
    // A currency code that is not in the list gives a negative index, which would empty the combo
    // box if it were passed on.
    const int d = dovizIndeksi(v("DOVIZ").toString());
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    // The reverse of the mapping in barKaydetClick: V is entry 0 and D is entry 1. Trimming keeps
    // padding blanks from spoiling the comparison.
    const QString durum = v("DURUM").toString().trimmed();
    if (durum == QLatin1String("V"))
        txtKayitDurum->setCurrentIndex(0);
    else if (durum == QLatin1String("D"))
        txtKayitDurum->setCurrentIndex(1);
    if (!v("GECERLILIKSURESI").isNull())
        txtGecerlilikSuresi->setDate(v("GECERLILIKSURESI").toDate());
    barSil->setEnabled(true);
}

void TfrmFiyatEkle::barYeniClick()
{
    // Without an ID the next save writes a new row instead of changing the one loaded before.
    EditFiyatID->clear();
    txtParaAdi->setCurrentIndex(0);
    // The net boxes are not in this list; netHesapla brings them to 0 when the inputs change.
    for (ui::AmountEdit *a : {txtAlisFiyat, txtAlisIndirim, txtSatisFiyat, txtSatisIndirim, txtKarOrani})
        a->setRawValue(0);
    txtGecerlilikSuresi->clear();
    txtAlisFiyat->setFocus();
    if (core::frmDmDac) {
        try {
            // The status offered depends on the card's stored rows. Only the answer D selects the
            // second entry, and a failed read leaves the status as it was.
            txtKayitDurum->setCurrentIndex(yeniSatirDurumu(*core::frmDmDac, stokId()) == QLatin1String("D") ? 1 : 0);
        } catch (const db::Error &e) {
            ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        }
    }
    // Nothing stored is on screen now, so there is nothing to delete until satiriYukle loads a
    // row.
    barSil->setEnabled(false);
}

// Holds what saving and deleting have in common; the caller adds its own lockedChecks and write.
// Price rows have no document date, hence hasDate is false and the date column is empty.
core::SaveRequest TfrmFiyatEkle::istek()
{
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditFiyatID;
    r.table = QStringLiteral("TBLSTOKFIYAT");
    r.dateColumn.clear();
    // The card is locked too, so two stations cannot each set aside one of its last two rows in force, and
    // the lists re-read only its rows.
    r.cards = {core::CardRef{QStringLiteral("TBLSTOKKAYIT"), stokId()}};
    return r;
}

// Collects the boxes into one FiyatSatiri, lets the save protocol check and write it, then
// re-reads the grid and puts the focus back on the saved row.
void TfrmFiyatEkle::barKaydetClick()
{
    if (txtKayitDurum->currentIndex() < 0) {
        ui::showMessage(QStringLiteral("Kayıt Durumu Seçilmelidir.."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    // Posts the date box first, so that date() below returns what was typed.
    txtGecerlilikSuresi->post();
    // Shared because both lambdas below need the same object: write reads back the ID from it
    // after fiyatSatiriYaz.
    auto satir = std::make_shared<FiyatSatiri>();
    satir->id = fiyatId();
    satir->stokId = stokId();
    satir->alisFiyat = para(txtAlisFiyat);
    satir->alisIndirim = para(txtAlisIndirim);
    satir->satisFiyat = para(txtSatisFiyat);
    satir->satisIndirim = para(txtSatisIndirim);
    satir->doviz = dovizKodu(txtParaAdi->currentIndex());
    satir->gecerlilik = txtGecerlilikSuresi->date();
    satir->durum = txtKayitDurum->currentIndex() == 0 ? QStringLiteral("V") : QStringLiteral("D");

    core::SaveRequest r = istek();
    // write puts the row's ID into EditFiyatID before the save is final. If it is rolled back, the
    // old text has to return, or the next save would try to change a row that does not exist.
    r.restoreOnRollback = {EditFiyatID};
    // The stored row is looked up by its ID: the currency on screen may already have been changed.
    r.lockedChecks = [satir] {
        // A new row has ID 0 and can't take the status away from a stored one, so only existing
        // rows are checked.
        if (satir->id != 0 && sonGecerliSatir(*core::frmDmDac, satir->id, satir->stokId, satir->durum)) {
            ui::showMessage(QStringLiteral("Son Varsayılan Kaydın Durumu Değiştirilemez..."), QStringLiteral("UYARI"),
                            QMessageBox::Warning);
            return false;
        }
        return true;
    };
    r.write = [this, satir](core::SaveWriter &w) {
        fiyatSatiriYaz(w, *satir);
        EditFiyatID->setText(QString::number(satir->id));
    };
    const core::SaveOutcome o = core::saveRecord(r);
    // A failed save also re-reads the rows, so the grid shows what is really stored. With other
    // outcomes the grid and the boxes stay untouched.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed) {
        // Read after the save, because a new row has its ID only now.
        const qint64 id = fiyatId();
        fiyatlariYenile();
        // The grid keeps the saved row focused without loading it over the editors.
        const QSignalBlocker b(cxGrid1);
        // v counts rows as displayed, while values and stamps need the data row. If sorting shows
        // data row 3 at the top, v is 0 and dataRow(0) is 3. A saved row hidden by a filter is not
        // found, and the focus stays where it is.
        for (int v = 0; v < cxGrid1->view()->rowCount(); ++v)
            if (m_rows->value(cxGrid1->view()->dataRow(v), QStringLiteral("ID")).toLongLong() == id) {
                cxGrid1->setFocusedRow(v);
                // The save may have given the row a new stamp, so the one remembered at loading is
                // replaced; otherwise a second save would go out with the old one.
                core::rememberLoaded(EditFiyatID,
                                     core::RecordStamp::of(m_rows->rowSet(), cxGrid1->view()->dataRow(v)));
                break;
            }
    }
}

void TfrmFiyatEkle::barSilClick()
{
    if (!core::silmeYetkisi() || !core::frmDmDac)
        return;
    const qint64 id = fiyatId();
    if (id == 0)
        return;
    // Returns true, after telling the user, when the stored row is in force and so must stay. It
    // asks the database and not the combo box, whose status may have been changed without saving.
    auto gecerliMi = [id] {
        if (kayitliDurum(*core::frmDmDac, id) != QLatin1String("V"))
            return false;
        ui::showMessage(QStringLiteral("Varsayılan Fiyat Kaydı Silinemez."), QStringLiteral("STOK FİYAT SİLME"),
                        QMessageBox::Warning);
        return true;
    };
    try {
        // A first check before the confirmation question, so the user is not asked about a row
        // that can't go.
        if (gecerliMi())
            return;
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return;
    }
    core::SaveRequest r = istek();
    r.confirmText = QStringLiteral("Kayıt Silinecektir. Eminmisiniz.?");
    r.confirmTitle = QStringLiteral("Onay");
    r.closeFormAfterDelete = false;
    // Checked again under the lock, since another station may have put the row in force while the
    // question was open. lockedChecks wants true to continue, hence the negation.
    r.lockedChecks = [gecerliMi] { return !gecerliMi(); };
    r.write = [id](core::SaveWriter &w) { fiyatSatiriSil(w, id); };
    const core::SaveOutcome o = core::deleteRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed) {
        fiyatlariYenile();
        // The boxes still show the row after the re-read; this empties them and disables barSil.
        barYeniClick();
    }
}

} // namespace stock
