/*
 * Lets the user pick one stock item and turns it into a line of the form that opened the picker.
 * Both filters and the refresh command end in barYenileClick, which runs the query text held in
 * m_sql and fills m_rows, the row set behind the grid. Moving the focus re-reads the remaining
 * quantity of the new row. Taking an item reads its card by ID, builds the line by the rules of
 * the back-pointer that is set, emits satirAlindi and then closes the dialog or stays open for
 * another item. With no back-pointer set, taking an item adds nothing.
 */
#include "stock/uStokListeModal.h"

#include "stock/faturafiyat.h"

#include "core/formyardim.h"
#include "platform/decimal/decimal.h"
#include "core/formutils.h"
#include "core/listediyalogu.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "stock/stoksorgu.h"
#include "stock/uStokKayit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace stock {

// Set by the constructor and cleared by the destructor, so it is null while no picker exists.
TfrmStokListeModal *frmStokListeModal = nullptr;

namespace {

const QString GridDosyasi = QStringLiteral("StokListeModal.ini");

// Quantities, prices and rates handed to a target: four decimals, ties to even.
double dort(const QVariant &v)
{
    // A null or non-numeric value converts to 0, so an empty price or rate becomes 0 and not an
    // error.
    return decimal::Decimal::fromDouble(v.toDouble(), decimal::Rounding::HalfEven).toDouble();
}

// Writes a value only if the table has that field. The line tables of the targets differ in their
// columns, and this lets ortakSatir write one common set to any of them; a field name the table
// lacks is passed over silently.
void yaz(ui::MemTable &t, int r, const char *alan, const QVariant &v)
{
    const QString a = QString::fromLatin1(alan);
    if (t.fieldIndex(a) >= 0)
        t.setValue(r, a, v);
}

// Reads a header box of the target by its object name. The trim matters because the results are
// compared with exact codes such as "SAF" or "PS".
QString metin(QWidget *w, const char *alan)
{
    return core::alanOku(w, QString::fromLatin1(alan)).toString().trimmed();
}

} // namespace

TfrmStokListeModal::TfrmStokListeModal(QWidget *owner)
    : core::ListeDiyalogu(owner, QStringLiteral("frmStokListeModal"), QStringLiteral("Stok Listesi"),
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint)
{
    resize(734, 589);
    frmStokListeModal = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barFiyatGrup = new QComboBox(this);
    barFiyatGrup->setObjectName(QStringLiteral("barFiyatGrup"));
    barFiyatGrup->addItems({QStringLiteral("Toptan"), QStringLiteral("Perakende")});
    barFiyatGrup->setToolTip(QStringLiteral("Fiyat Grup"));
    bar->addWidget(new QLabel(QStringLiteral("Fiyat Grup "), this));
    bar->addWidget(barFiyatGrup);
    barStokEkle = core::komut(bar, QStringLiteral("barStokEkle"), QStringLiteral("Stok Ekle"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"),
                                 QKeySequence(Qt::CTRL | Qt::Key_D));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barKaydiAl = core::komut(bar, QStringLiteral("barKaydiAl"), QStringLiteral("Kaydı Al"));
    barOlmynStkGizle = new QCheckBox(QStringLiteral("Gizle"), this);
    barOlmynStkGizle->setObjectName(QStringLiteral("barOlmynStkGizle"));
    barOlmynStkGizle->setToolTip(QStringLiteral("Biten Stokları Gizle"));
    bar->addWidget(barOlmynStkGizle);
    bar->addWidget(new QLabel(QStringLiteral(" Kalan "), this));
    barKalanMiktar = new ui::AmountEdit(this);
    barKalanMiktar->setObjectName(QStringLiteral("barKalanMiktar"));
    barKalanMiktar->setToolTip(QStringLiteral("Kalan Stok Miktar"));
    barKalanMiktar->setAlignment(Qt::AlignCenter);
    barKalanMiktar->setReadOnly(true);
    barKalanMiktar->setDisplayMask(QStringLiteral("0"));
    // The remaining quantity can fall below zero, and the box has to show that.
    barKalanMiktar->setAllowNegative(true);
    barKalanMiktar->setMaximumWidth(90);
    bar->addWidget(barKalanMiktar);
    auto *bosluk = new QWidget(this);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(bosluk);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    grStokModal = listeGridi(QStringLiteral("grStokModal"), QStringLiteral("Eklemek İçin Çift Tıklayın"));
    grStokModal->setFilterBoxVisible(false);
    std::vector<ui::GridColumn> k;
    // Adds one column to k. The searchable flag is set per column, so group, sale price, currency
    // and unit stay out of the search.
    auto kolon = [&k](const char *alan, const QString &baslik, int genislik, bool aranir, const QString &maske = {},
                      bool ortala = false) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = baslik;
        c.width = genislik;
        c.searchable = aranir;
        c.displayMask = maske;
        if (ortala)
            c.alignment = Qt::AlignCenter;
        k.push_back(c);
    };
    const QString fiyatMaske = QStringLiteral(",0.00 ;-,0.00 ");
    kolon("STOKCINSI", QStringLiteral("Stok Adı"), 220, true);
    kolon("GRUP", QStringLiteral("Grup Adı"), 90, false);
    kolon("ALISFIYATNET", QStringLiteral("Alış Fiyat"), 80, true, fiyatMaske);
    kolon("SATISFIYATNET", QStringLiteral("Satış Fiyat"), 80, false, fiyatMaske);
    kolon("DOVIZ", QStringLiteral("Hesap"), 50, false, {}, true);
    kolon("BARKOD", QStringLiteral("Barkod"), 110, true, {}, true);
    kolon("FIRMAKOD", QStringLiteral("Ürün Kod"), 100, true, {}, true);
    kolon("OEMKOD", QStringLiteral("Özel (oem) Kod"), 90, true, {}, true);
    kolon("BIRIM", QStringLiteral("Birim"), 60, false, {}, true);
    // A narrow filler column bound to no field; it cannot take the focus, be searched or be
    // resized.
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.minWidth = 15;
    bos.searchable = false;
    bos.focusable = false;
    bos.resizable = false;
    k.push_back(bos);
    // k is moved from here, so columns have to be added before this line.
    grStokModal->setColumns(std::move(k));
    m_rows = std::make_shared<ui::RowSetData>();
    grStokModal->setData(m_rows);
    yerlesimBagla(*grStokModal, GridDosyasi);
    grStokModal->showFindPanel();

    chkFazlaUrun = new QCheckBox(QStringLiteral("Formu kapatmadan birden fazla ürün ekleme için işaretleyiniz"), this);
    chkFazlaUrun->setObjectName(QStringLiteral("chkFazlaUrun"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    chkFazlaUrun->setFont(f);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grStokModal, 1);
    box->addWidget(chkFazlaUrun);

    komutlariBagla();
    connect(barStokEkle, &QAction::triggered, this, [this] { barStokEkleClick(); });
    connect(barDuzenle, &QAction::triggered, this, [this] { barDuzenleClick(); });
    connect(barKaydiAl, &QAction::triggered, this, [this] { barKaydiAlClick(); });
    connect(barFiyatGrup, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { barFiyatGrupPropertiesEditValueChanged(); });
    connect(barOlmynStkGizle, &QCheckBox::toggled, this, [this](bool) { barOlmynStkGizlePropertiesEditValueChanged(); });
    // Double click, Enter and the command all go through barKaydiAlClick, so an item is taken by
    // the same rules whichever way it is chosen.
    connect(grStokModal, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barKaydiAlClick(); });
    connect(grStokModal, &ui::DataGrid::enterPressed, this, [this](int) { barKaydiAlClick(); });
    // Runs one small query for each change of the focused row.
    connect(grStokModal, &ui::DataGrid::focusedRowChanged, this, [this](int, int) { kalanGoster(); });

    yenilemeyeKaydol({QStringLiteral("TBLSTOKKAYIT"), QStringLiteral("TBLSTOKFIYAT"), QStringLiteral("TBLFATURAHAR")});
    anaFormaOrtala();
}

TfrmStokListeModal::~TfrmStokListeModal()
{
    // A picker built later has already put itself in the global pointer; the test keeps the
    // destruction of an older one from clearing it.
    if (frmStokListeModal == this)
        frmStokListeModal = nullptr;
}

void TfrmStokListeModal::ilkGosterim()
{
    // Every opening starts from the wholesale list with all items.
    {
        // The blockers keep the resets below from firing the filter handlers. Without them a form
        // left on "Perakende" with the box ticked would read the list twice before the read that
        // counts. They end with this block, so later changes by the user are heard again.
        const QSignalBlocker b1(barFiyatGrup), b2(barOlmynStkGizle);
        barFiyatGrup->setCurrentIndex(0);
        barOlmynStkGizle->setChecked(false);
    }
    listeyiAc(false, false);
    grStokModal->setFindUpperCase(true);
    grStokModal->focusFindPanel();
    // The old search text is cleared and applied at once, so a search from an earlier opening does
    // not hide rows of the new list.
    grStokModal->findEdit()->clear();
    grStokModal->applyFindNow();
}

// Keeps the query text in m_sql, so a later refresh repeats the same filter without looking at the
// controls.
void TfrmStokListeModal::listeyiAc(bool perakende, bool stoktaOlanlar)
{
    m_sql = Sql::stokListeModal(perakende ? FiyatPerakende : FiyatGecerli, stoktaOlanlar);
    barYenileClick();
}

void TfrmStokListeModal::barYenileClick()
{
    if (!core::frmDmDac)
        return;
    // A refresh can come before the first showing has built a query; the list then starts with the
    // valid price rows and no stock condition.
    if (m_sql.isEmpty())
        m_sql = Sql::stokListeModal(FiyatGecerli, false);
    try {
        sorgulariKaydet();
        const int satir = grStokModal->focusedDataRow();
        // The ID is taken before the rows are replaced, because a row number may mean another card
        // afterwards. It stays invalid when no row has the focus.
        const QVariant id = satir >= 0 ? m_rows->value(satir, QStringLiteral("ID")) : QVariant();
        // The query finishes before setRowSet is called, so a failed read leaves the old rows in
        // the grid.
        m_rows->setRowSet(sorguOku(Sorgu::QryStokListeModal, {}, m_sql));
        if (id.isValid()) {
            // The view has its own row order, so each view row is translated to its data row
            // before the IDs are compared. If card 42 now sits in data row 7 but is shown in view
            // row 2, the focus goes to 2. If the card is no longer shown, this loop leaves the
            // focus alone.
            for (int r = 0; r < grStokModal->view()->rowCount(); ++r)
                if (m_rows->value(grStokModal->view()->dataRow(r), QStringLiteral("ID")) == id) {
                    grStokModal->setFocusedRow(r);
                    break;
                }
        }
        // Called directly because the focused row may be the same as before while its quantity has
        // changed.
        kalanGoster();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void TfrmStokListeModal::barFiyatGrupPropertiesEditValueChanged()
{
    // Index 1 is "Perakende" by the order in which the constructor adds the two entries, so that
    // order must not change without this test.
    listeyiAc(barFiyatGrup->currentIndex() == 1, false);
}

void TfrmStokListeModal::barOlmynStkGizlePropertiesEditValueChanged()
{
    listeyiAc(false, barOlmynStkGizle->isChecked());
}

// Shows the quantity left of the focused item, read fresh from the database and not from the list
// row. No focused row, no result row and a failed read all show 0.
void TfrmStokListeModal::kalanGoster()
{
    const int satir = grStokModal->focusedDataRow();
    if (satir < 0 || !core::frmDmDac) {
        barKalanMiktar->setRawValue(0);
        return;
    }
    try {
        db::Query q(core::frmDmDac->FDTransSORGU, Sql::QryKalanMiktar);
        q.setParam(QStringLiteral("STID"), m_rows->value(satir, QStringLiteral("ID")).toLongLong());
        const db::RowSet rows = q.openAll();
        const double kalan = rows.rowCount() ? rows.value(0, QStringLiteral("KALAN")).toDouble() : 0;
        // Whole units only: 2.5 shows as 2, 3.5 as 4 and -1.5 as -2.
        barKalanMiktar->setValue(std::nearbyint(kalan)); // ties to even
    } catch (const db::Error &) {
        barKalanMiktar->setRawValue(0);
    }
}

// Moves the focus to the quantity of the line just added, taken to be the last row of the target's
// view: with five lines that is row 4. A target without a grid named cxGrid1 is left as it is.
void TfrmStokListeModal::odaklan(QWidget *hedef)
{
    if (auto *g = hedef->findChild<ui::DataGrid *>(QStringLiteral("cxGrid1"))) {
        const int son = g->view()->rowCount() - 1;
        g->setFocus();
        if (son >= 0)
            g->focusCell(son, QStringLiteral("MIKTAR"), true);
    }
}

// Hands the focused item to the opener. The document targets are tried in a fixed order and the
// first usable one gets the line; the statement is handled separately at the end. Any return
// before that leaves the picker open with no line added.
void TfrmStokListeModal::barKaydiAlClick()
{
    const int satir = grStokModal->focusedDataRow();
    if (satir < 0 || !core::frmDmDac)
        return;
    const qint64 id = m_rows->value(satir, QStringLiteral("ID")).toLongLong();
    const core::Session &s = core::session();
    // The card is read again by ID because the lines need fields beyond the grid's columns, such
    // as the VAT rate and the carton content. A card deleted since the list was read gives no row,
    // and the method ends.
    const db::RowSet kart = stokKartiOku(id);
    if (kart.rowCount() == 0)
        return;
    auto k = [&](const char *alan) { return kart.value(0, QString::fromLatin1(alan)); };
    auto km = [&](const char *alan) { return k(alan).toString().trimmed(); };
    const double koli = k("KOLIICIMIKTAR").toDouble();
    // The default quantity is one full carton: a content of 12 gives 12, while an empty or zero
    // content gives 1.
    const double koliVeyaBir = koli != 0 ? dort(koli) : 1.0;
    // Appends a row with the fields the first three targets share and returns its index, so that
    // the branch can add quantity, price and warehouse to the same row.
    auto ortakSatir = [&](ui::MemTable &t) {
        const int r = t.appendRow();
        yaz(t, r, "DNMID", s.DonemID);
        yaz(t, r, "STOKID", id);
        yaz(t, r, "BARKOD", km("BARKOD"));
        yaz(t, r, "STOKKOD", km("STOKKODU"));
        yaz(t, r, "FIRMAKOD", km("FIRMAKOD"));
        yaz(t, r, "GRUP", km("GRUP"));
        yaz(t, r, "BIRIM", km("BIRIM"));
        yaz(t, r, "KDVGRUP", km("KDVGRUP"));
        yaz(t, r, "KDV", dort(k("KDVORAN").toDouble()));
        return r;
    };
    // Copies the card's columns, keyed by column name, into the signal's argument. It is called
    // after the line is filled in, so a listener finds the line complete.
    auto bildir = [&] {
        core::SecilenSatir secilen;
        for (int c = 0; c < kart.columnCount(); ++c)
            secilen.insert(kart.columns().at(c).name, kart.value(0, c).toVariant());
        emit satirAlindi(secilen);
    };
    // The last steps shared by the targets with a line grid. A ticked chkFazlaUrun keeps the
    // picker open for the next item.
    auto sonrasi = [&](QWidget *hedef) {
        bildir();
        odaklan(hedef);
        if (!chkFazlaUrun->isChecked())
            close();
    };

    // The QPointer turns null when the opener is destroyed, and the cast fails for a widget that
    // offers no line table; in both cases the next target is tried.
    if (QWidget *w = VeriAlFatura.data(); w && dynamic_cast<StokSatirHedefi *>(w)) {
        const db::Value gecerlilik = k("GECERLILIKSURESI");
        // A null date and 30 December 1899 both count as no expiry. A price is still valid on its
        // last day: one that ends today gives no warning, one that ended yesterday does. The
        // warning does not stop the line from being added.
        if (!gecerlilik.isNull() && gecerlilik.toDate() != QDate(1899, 12, 30) && QDate::currentDate() > gecerlilik.toDate())
            ui::showMessage(QStringLiteral("Eklenen Stok Kaydı İçin Kullanılan Fiyatın Geçerlilik süresi Bitmiştir. !!! DİKKAT !!!"),
                            QString(), QMessageBox::Warning);
        // Both prices come from the list row and not from the card, so the price group chosen in
        // the picker carries through to the invoice line. An invalid result means that FIYAT is
        // not written.
        const QVariant fiyat = faturaSatirFiyati(metin(w, "EditIslemTipi"),
                                                 core::alanOku(w, QStringLiteral("chkSonKullFiyat")).toBool(), id,
                                                 m_rows->value(satir, QStringLiteral("SATISFIYATNET")),
                                                 m_rows->value(satir, QStringLiteral("ALISFIYATNET")));
        ui::MemTable &t = dynamic_cast<StokSatirHedefi *>(w)->stokSatirlari();
        const int r = ortakSatir(t);
        yaz(t, r, "MIKTAR", koliVeyaBir);
        yaz(t, r, "GCKOD", metin(w, "EditFatHarGC"));
        if (fiyat.isValid())
            yaz(t, r, "FIYAT", fiyat);
        yaz(t, r, "DEPOADI", core::alanOku(w, QStringLiteral("txtDepoAdi")).toString());
        sonrasi(w);
    } else if (QWidget *w = VeriAlStokFisi.data(); w && dynamic_cast<StokSatirHedefi *>(w)) {
        const QString tur = metin(w, "EditIslemTipi");
        ui::MemTable &t = dynamic_cast<StokSatirHedefi *>(w)->stokSatirlari();
        const int r = ortakSatir(t);
        yaz(t, r, "MIKTAR", koliVeyaBir);
        // The slip type decides the price: SAF and SGF take the card's purchase price, SCF its
        // sale price. For other types FIYAT is not written.
        if (tur == QLatin1String("SAF") || tur == QLatin1String("SGF"))
            yaz(t, r, "FIYAT", dort(k("ALISFIYATNET").toDouble()));
        else if (tur == QLatin1String("SCF"))
            yaz(t, r, "FIYAT", dort(k("SATISFIYATNET").toDouble()));
        yaz(t, r, "GCKOD", core::alanOku(w, QStringLiteral("EditStokFisHarGC")).toString());
        yaz(t, r, "DEPOADI", core::alanOku(w, QStringLiteral("txtDepoAdi")).toString());
        sonrasi(w);
    } else if (QWidget *w = VeriAlPerakende.data(); w && dynamic_cast<StokSatirHedefi *>(w)) {
        double perakende = 0;
        try {
            // The session setting picks the price rows here, whatever group the list is showing.
            const db::RowSet p =
                sorguOku(Sorgu::QryPerFiyatBul, {{QStringLiteral("SID"), id}},
                         Sql::kartFiyat(s.PerakendeToptanFiyat ? FiyatGecerli : FiyatPerakende));
            perakende = p.rowCount() ? dort(p.value(0, QStringLiteral("SATISFIYATNET")).toDouble()) : 0.0;
        } catch (const db::Error &) {
            // A failed read counts as price 0 and so leads to the question below.
            perakende = 0;
        }
        if (perakende == 0) {
            const auto cevap = ui::showMessage(
                km("STOKCINSI") + QStringLiteral(" - Ürün İçin Belirlenen Satış Fiyatı 0 TL dir. ONAYLIYORMUSUNUZ."),
                QStringLiteral("KAYIT SİLME"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
            core::session().MesajCevap = int16_t(cevap);
            // Anything but Yes ends here, before a row is appended, so a declined item leaves no
            // empty line behind.
            if (cevap != QMessageBox::Yes)
                return;
        }
        const QString gc = metin(w, "EditFatHarGC");
        const QString tur = metin(w, "EditIslemTipi");
        ui::MemTable &t = dynamic_cast<StokSatirHedefi *>(w)->stokSatirlari();
        const int r = ortakSatir(t);
        yaz(t, r, "EMANETDRM", QStringLiteral("Teslim"));
        yaz(t, r, "STOKCINSI", km("STOKCINSI"));
        // Retail lines start at one piece, whatever the carton content.
        yaz(t, r, "MIKTAR", 1.0);
        // The price is written only for C with PS, or for G or SI with PI. A price of 12.5 with C
        // and PS gives FIYAT 12.5; with C and PI the field is not written.
        if ((gc == QLatin1String("C") && tur == QLatin1String("PS")) ||
            ((gc == QLatin1String("G") || gc == QLatin1String("SI")) && tur == QLatin1String("PI")))
            yaz(t, r, "FIYAT", perakende);
        yaz(t, r, "GCKOD", gc);
        yaz(t, r, "DEPOADI", s.VarsayilanDepoAdi);
        // sonrasi is not used because it would put the focus in the line grid, while this screen
        // goes on with the next barcode.
        bildir();
        if (!chkFazlaUrun->isChecked())
            close();
        if (QWidget *b = w->findChild<QWidget *>(QStringLiteral("txtBarkodOkut")))
            b->setFocus();
    } else if (QWidget *w = VeriAlTekSipFisi.data(); w && dynamic_cast<StokSatirHedefi *>(w)) {
        // The target is asked before the append, so a refused item leaves its table unchanged and
        // the picker open for another choice.
        if (const std::optional<QString> red =
                dynamic_cast<StokSatirHedefi *>(w)->stokKartiReddi(km("STOKCINSI"), km("BIRIM"))) {
            ui::showMessage(*red, QStringLiteral("Uyarı"), QMessageBox::Warning);
            return;
        }
        ui::MemTable &t = dynamic_cast<StokSatirHedefi *>(w)->stokSatirlari();
        // This row is built without ortakSatir: the period, stock code, group and VAT group are
        // not written, and the item's ID goes into another field.
        const int r = t.appendRow();
        yaz(t, r, "BARKOD", km("BARKOD"));
        yaz(t, r, "FIRMAKOD", km("FIRMAKOD"));
        // The slip's line keeps the stock ID in its name field.
        yaz(t, r, "STOKCINSI", QString::number(id));
        yaz(t, r, "BIRIM", km("BIRIM"));
        yaz(t, r, "MIKTAR", koliVeyaBir);
        yaz(t, r, "FIYAT", dort(k("SATISFIYATNET").toDouble()));
        yaz(t, r, "KDV", dort(k("KDVORAN").toDouble()));
        yaz(t, r, "DOVIZ", km("DOVIZ"));
        sonrasi(w);
    }
    // Not part of the chain above, so it also runs after a document branch that did not return.
    // The ID must be in barStokSec before barYenileClick is invoked, or the statement would be
    // read for the previous item. The call is made by name, so renaming that method breaks it
    // without a compile error. This path closes the picker even if chkFazlaUrun is ticked.
    if (QWidget *w = VeriAlStokHrkt.data()) {
        core::alanYaz(w, QStringLiteral("barStokSec"), id);
        bildir();
        QMetaObject::invokeMethod(w, "barYenileClick");
        close();
    }
}

void TfrmStokListeModal::barStokEkleClick()
{
    // A card form that is already open is brought to the front and no second one is created.
    if (frmStokKayit) {
        frmStokKayit->raise();
        frmStokKayit->activateWindow();
        return;
    }
    TfrmStokKayit *kart = yeniStokKarti(this);
    kart->resize(740, 550);
    kart->exec();
}

void TfrmStokListeModal::barDuzenleClick()
{
    const int satir = grStokModal->focusedDataRow();
    // With no focused row the ID is 0. A null result means there is no card to show, and nothing
    // opens.
    const qint64 id = satir >= 0 ? m_rows->value(satir, QStringLiteral("ID")).toLongLong() : 0;
    if (TfrmStokKayit *kart = stokKartiDuzenle(this, id, true, true))
        kart->exec();
}

core::SecilenSatir stokSec(QWidget *hedef, const QString &rol)
{
    // Maps each role name to the back-pointer it stands for. A new kind of target needs an entry
    // here as well as its own branch in barKaydiAlClick.
    static const std::pair<const char *, QPointer<QWidget> TfrmStokListeModal::*> roller[] = {
        {"VeriAlFatura", &TfrmStokListeModal::VeriAlFatura},
        {"VeriAlStokFisi", &TfrmStokListeModal::VeriAlStokFisi},
        {"VeriAlPerakende", &TfrmStokListeModal::VeriAlPerakende},
        {"VeriAlTekSipFisi", &TfrmStokListeModal::VeriAlTekSipFisi},
        {"VeriAlStokHrkt", &TfrmStokListeModal::VeriAlStokHrkt},
    };
    return core::secicidenSec(hedef, rol, roller, "item picker");
}

} // namespace stock
