/*
 * Lets the user pick or type a price for one item and writes it into the focused line of the form
 * that opened the dialog. stokFiyatlariAc takes the item from that line and the account from the
 * form, puts both ids into boxes of the dialog and runs it modally; the first show then loads five
 * price lists. A double-click in a list or the button ends in fiyatiAl, which sets FIYAT on the
 * line, remembers the price and accepts. The owner's class and its EditIslemTipi text decide which
 * defined price applies and whether anything is written. The ids must be set before the show,
 * since the lists are loaded once.
 */
#include "stock/uStokFiyatlar.h"

#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "core/kayitcubugu.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "stock/stoksorgu.h"
#include "stock/uStokFisi.h"
#include "stock/uStokListeModal.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

// The picker constructed last; its destructor sets this back to null.
TfrmStokFiyatlar *frmStokFiyatlar = nullptr;

namespace {

const QString FiyatMaskesi = QStringLiteral("#,##0.### ₺");

// Every line of the item whose computed price column is above 0, oldest line first.
QString kalemFiyatlari(const char *kolon)
{
    // A column name cannot be a bound parameter, so it goes into the text, and arg fills both
    // places of %1. Pass fixed column names only, never input.
    return QStringLiteral("select STOKID,%1 from TBLFATURAHAR\nwhere (STOKID=:SID) and (%1>0) Order BY ID")
        .arg(QLatin1String(kolon));
}

// The lines of the account's documents, by document.
QString cariFiyatlari(const char *kolon)
{
    // The test on CARIID drops lines that have no header row, so the outer join yields what an
    // inner one would. The order of lines within one document is not fixed.
    return QStringLiteral("select TBLFATURABAS.ID, TBLFATURAHAR.FATID, TBLFATURAHAR.%1 FROM TBLFATURAHAR\n"
                          "Left outer join TBLFATURABAS on (TBLFATURAHAR.FATID=TBLFATURABAS.ID)\n"
                          "WHERE (TBLFATURABAS.CARIID=:CID) and (TBLFATURAHAR.STOKID=:SID) AND "
                          "(TBLFATURAHAR.%1>0)  Order BY TBLFATURABAS.ID")
        .arg(QLatin1String(kolon));
}

// Text to id: " 42 " gives 42, while empty, non-numeric or overflowing text gives 0.
qint64 sayi(const QString &metin)
{
    bool ok = false;
    const qint64 v = metin.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

db::RowSet oku(const QString &sql, const core::Params &p)
{
    db::Query q(core::frmDmDac->FDTransSORGU, sql);
    for (const auto &[ad, deger] : p)
        q.setParam(ad, deger);
    return q.openAll();
}

// A named control of the owner, never one of the picker's own (both are children of the owner).
template <class T> T *sahibinKutusu(QWidget *sahip, const QString &ad, const QWidget *haric)
{
    if (!sahip)
        return nullptr;
    // The picker is a child of the form and has a cxGrid1 of its own, so a search by name alone
    // could return the picker's grid instead of the form's. With a null `haric` the first match
    // wins.
    for (T *w : sahip->findChildren<T *>(ad))
        if (!haric || (w != haric && !haric->isAncestorOf(w)))
            return w;
    return nullptr;
}

// Prices handed to a line: four decimals, ties to even, as line tables hold them.
decimal::Decimal dortHane(const QVariant &v)
{
    // A tie such as 0.03125 becomes 0.0312, the even neighbour. A null value reads as 0.
    return decimal::Decimal::fromDouble(v.toDouble(), decimal::Rounding::HalfEven);
}

} // namespace

// Without an account nothing is read, not even the lists that depend on the item alone. With an
// account but no item the first three queries run with id 0 and the two account lists stay empty.
StokFiyatListeleri stokFiyatlariOku(const QString &cariId, const QString &stokId)
{
    StokFiyatListeleri l;
    if (cariId.trimmed().isEmpty())
        return l;
    const qint64 stok = sayi(stokId);
    l.tanimli = sorguOku(Sorgu::QryStokFiyat, {{QStringLiteral("FID"), stok}});
    l.cikisSatis = oku(kalemFiyatlari("CIKISFIYAT"), {{QStringLiteral("SID"), stok}});
    l.girisAlis = oku(kalemFiyatlari("GIRISFIYAT"), {{QStringLiteral("SID"), stok}});
    if (stokId.trimmed().isEmpty())
        return l;
    const core::Params p{{QStringLiteral("CID"), sayi(cariId)}, {QStringLiteral("SID"), stok}};
    l.cariGiris = oku(cariFiyatlari("GIRISFIYAT"), p);
    l.cariCikis = oku(cariFiyatlari("CIKISFIYAT"), p);
    return l;
}

FiyatAlici fiyatAlicisi(const QWidget *sahip)
{
    if (qobject_cast<const TfrmStokFisi *>(sahip))
        return FiyatAlici::StokFisi;
    // Compared by the end of the class name, so a namespace in front does not matter and the class
    // itself need not be known here. A subclass with its own meta-object would not match and would
    // count as Fatura, as does a null owner.
    if (sahip && QByteArray(sahip->metaObject()->className()).endsWith("TfrmPerakende"))
        return FiyatAlici::Perakende;
    return FiyatAlici::Fatura;
}

// Gives the defined price that suits the document and whether focus then goes to the MIKTAR cell.
// Kinds are trimmed but case-sensitive: "SGF " on a stock slip gives Alis, "SF" there gives Yok.
// Yok also stops fiyatiAl from writing a typed price.
FiyatHedefi fiyatHedefi(FiyatAlici alici, const QString &islemTipi)
{
    const QString tur = islemTipi.trimmed();
    auto biri = [&tur](std::initializer_list<const char *> kodlar) {
        for (const char *k : kodlar)
            if (tur == QLatin1String(k))
                return true;
        return false;
    };
    switch (alici) {
    case FiyatAlici::Fatura:
        return {biri({"SF", "SIF"})   ? TanimliFiyat::Satis
                : biri({"AF", "AIF"}) ? TanimliFiyat::Alis
                                      : TanimliFiyat::Yok,
                true};
    case FiyatAlici::StokFisi:
        return {biri({"SCF"})          ? TanimliFiyat::Satis
                : biri({"SAF", "SGF"}) ? TanimliFiyat::Alis
                                       : TanimliFiyat::Yok,
                true};
    case FiyatAlici::Perakende:
        // The kind is ignored here: the sale price applies in every case and focus is left alone.
        return {TanimliFiyat::Satis, false};
    }
    return {};
}

TfrmStokFiyatlar::TfrmStokFiyatlar(QWidget *owner)
    : core::OkumaKontrolluDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmStokFiyatlar"));
    setWindowTitle(QStringLiteral("STOK FİYATLARI"));
    // The dialog is deleted when exec ends, so its result has to be taken out while the accepted
    // signal runs.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 640);
    frmStokFiyatlar = this;

    lblStokAdi = core::adli(new QLabel(this), "lblStokAdi");
    lblStokAdi->setAlignment(Qt::AlignCenter);
    QFont f = lblStokAdi->font();
    f.setBold(true);
    f.setPixelSize(16);
    lblStokAdi->setFont(f);
    // These two carry the account and item ids as text from stokFiyatlariAc to fiyatlariYukle.
    EditCariID = core::gizliKutu(this, QStringLiteral("EditCariID"));
    EditStokID = core::gizliKutu(this, QStringLiteral("EditStokID"));

    auto grid = [this](const char *ad, std::shared_ptr<ui::RowSetData> &veri, std::vector<ui::GridColumn> kolonlar,
                       bool ortalama) {
        auto *g = core::adli(new ui::DataGrid(this), ad);
        g->setReadOnly(true);
        g->setRowsGrowWithText(true);
        g->setHeaderHeight(25);
        g->setFooterVisible(true);
        g->setFilterButtonsVisible(false);
        g->setFilterBoxVisible(false);
        g->setColumnsFillWidth(true);
        g->setColumns(std::move(kolonlar));
        // The average refers to the first column by id, so the columns must be set before this.
        // gridCiftTiklandi also reads the price from column 0 of these grids, so keep the price
        // first.
        if (ortalama) {
            ui::SummaryItem s;
            s.column = g->view()->column(0).id();
            s.kind = ui::SummaryKind::Average;
            s.mask = FiyatMaskesi;
            g->setSummaries({s});
        }
        veri = std::make_shared<ui::RowSetData>();
        g->setData(veri);
        connect(g, &ui::DataGrid::cellDoubleClicked, this, [this, g](int, int) { gridCiftTiklandi(g); });
        return g;
    };
    auto kolon = [](const char *alan, const QString &baslik, const QString &maske = {}) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = baslik;
        c.displayMask = maske;
        c.width = 90;
        c.searchable = false;
        return c;
    };
    // A narrow filler column with no field behind it.
    ui::GridColumn bosluk;
    bosluk.name = QStringLiteral("bosKolon");
    bosluk.width = 15;
    bosluk.minWidth = 15;
    bosluk.resizable = false;
    bosluk.focusable = false;
    bosluk.searchable = false;
    cxGrid1 = grid("cxGrid1", m_tanimli,
                   {kolon("ALISFIYAT", QStringLiteral("Alış"), FiyatMaskesi),
                    kolon("SATISFIYAT", QStringLiteral("Satış"), FiyatMaskesi), kolon("DOVIZ", QStringLiteral("Hesap")),
                    kolon("DURUM", QStringLiteral("Durum")), bosluk},
                   false);
    cxGrid4 = grid("cxGrid4", m_girisAlis, {kolon("GIRISFIYAT", QStringLiteral("Alış Fiyat"), FiyatMaskesi)}, true);
    cxGrid3 = grid("cxGrid3", m_cikisSatis, {kolon("CIKISFIYAT", QStringLiteral("Satış Fiyat"), FiyatMaskesi)}, true);
    cxGrid2 = grid("cxGrid2", m_cariGiris, {kolon("GIRISFIYAT", QStringLiteral("Alış Fiyat"), FiyatMaskesi)}, true);
    cxGrid5 = grid("cxGrid5", m_cariCikis, {kolon("CIKISFIYAT", QStringLiteral("Satış Fiyat"), FiyatMaskesi)}, true);

    auto grup = [this](const QString &baslik, std::initializer_list<QWidget *> icerik) {
        auto *g = new QGroupBox(baslik, this);
        auto *l = new QHBoxLayout(g);
        for (QWidget *w : icerik)
            l->addWidget(w, 1);
        return g;
    };

    txtStokFiyati = core::adli(new ui::AmountEdit(this), "txtStokFiyati");
    txtStokFiyati->setDisplayMask(QStringLiteral(",0.00 ₺;-,0.00 ₺"));
    txtStokFiyati->setAllowNegative(false);
    txtStokFiyati->setMaxLength(16);
    txtStokFiyati->setRawValue(0);
    // Needed for the Delete key handling in eventFilter.
    txtStokFiyati->installEventFilter(this);
    btnFiyatiAl = core::adli(new QPushButton(QStringLiteral("Fiyatı Al"), this), "btnFiyatiAl");
    // Push buttons in a QDialog are auto-default, so Enter in the price box would otherwise press
    // this one.
    btnFiyatiAl->setAutoDefault(false);
    auto *yazilan = new QHBoxLayout;
    yazilan->addWidget(new QLabel(QStringLiteral("Stok İçin  Kullanmak İstediğiniz Fiyatı Yazınız"), this));
    yazilan->addWidget(txtStokFiyati);
    yazilan->addWidget(btnFiyatiAl);

    auto *box = new QVBoxLayout(this);
    box->addWidget(lblStokAdi);
    box->addWidget(grup(QStringLiteral("Tanımlanan Stok Fiyatları"), {cxGrid1}), 1);
    box->addWidget(grup(QStringLiteral("İşlem Gören Stok Fiyatları"), {cxGrid4, cxGrid3}), 1);
    box->addWidget(grup(QStringLiteral("Cari için Kullanılan Stok Fiyatları"), {cxGrid2, cxGrid5}), 1);
    box->addLayout(yazilan);

    connect(btnFiyatiAl, &QPushButton::clicked, this, [this] { btnFiyatiAlClick(); });
    core::FormOlcekle(this);
    core::AnaFormaOrtala(this);
}

TfrmStokFiyatlar::~TfrmStokFiyatlar()
{
    // An older picker destroyed after a newer one was built must not clear the newer one's
    // pointer.
    if (frmStokFiyatlar == this)
        frmStokFiyatlar = nullptr;
}

void TfrmStokFiyatlar::showEvent(QShowEvent *e)
{
    core::OkumaKontrolluDialog::showEvent(e);
    // A show event can come again, for instance after a hide; the flag keeps the queries to the
    // first one.
    if (!m_yuklendi) {
        m_yuklendi = true;
        fiyatlariYukle();
    }
}

bool TfrmStokFiyatlar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtStokFiyati && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete empties the whole amount in one press; returning true keeps the key from the
        // box's own handling.
        txtStokFiyati->setRawValue(0);
        txtStokFiyati->clear();
        return true;
    }
    return core::OkumaKontrolluDialog::eventFilter(watched, event);
}

void TfrmStokFiyatlar::fiyatlariYukle()
{
    StokFiyatListeleri l;
    try {
        // `l` is assigned only when all reads succeed, so an error in any of them leaves all five
        // grids empty after the message.
        l = stokFiyatlariOku(EditCariID->text(), EditStokID->text());
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    m_tanimli->setRowSet(std::move(l.tanimli));
    m_girisAlis->setRowSet(std::move(l.girisAlis));
    m_cikisSatis->setRowSet(std::move(l.cikisSatis));
    m_cariGiris->setRowSet(std::move(l.cariGiris));
    m_cariCikis->setRowSet(std::move(l.cariCikis));
}

void TfrmStokFiyatlar::btnFiyatiAlClick()
{
    txtStokFiyati->showMask(); // what is typed counts
    // The raw value goes over without passing through a double. A raw 0 is still a price, so it is
    // written like any other.
    fiyatiAl(decimal::Decimal::fromRaw(txtStokFiyati->rawValue()));
}

void TfrmStokFiyatlar::gridCiftTiklandi(ui::DataGrid *grid)
{
    const int satir = grid->focusedDataRow();
    if (satir < 0)
        return;
    const auto &veri = grid == cxGrid1    ? m_tanimli
                       : grid == cxGrid4  ? m_girisAlis
                       : grid == cxGrid3  ? m_cikisSatis
                       : grid == cxGrid2  ? m_cariGiris
                                          : m_cariCikis;
    // The other four grids hold one price column each, so the kind of document plays no part in
    // which value is taken.
    if (grid != cxGrid1) {
        fiyatiAl(dortHane(veri->value(satir, grid->view()->column(0).fieldName)));
        return;
    }
    QWidget *sahip = parentWidget();
    const FiyatHedefi h = fiyatHedefi(fiyatAlicisi(sahip), core::alanOku(sahip, QStringLiteral("EditIslemTipi")).toString());
    // Stays empty when the kind has no defined price; fiyatiAl then writes nothing but may still
    // move the focus. For example, "SCF" on a stock slip takes SATISFIYAT and "AF" on an invoice
    // takes ALISFIYAT.
    std::optional<decimal::Decimal> fiyat;
    if (h.tanimli == TanimliFiyat::Satis)
        fiyat = dortHane(veri->value(satir, QStringLiteral("SATISFIYAT")));
    else if (h.tanimli == TanimliFiyat::Alis)
        fiyat = dortHane(veri->value(satir, QStringLiteral("ALISFIYAT")));
    fiyatiAl(fiyat);
}

void TfrmStokFiyatlar::fiyatiAl(std::optional<decimal::Decimal> fiyat)
{
    // One picker writes one price; a further click or double-click after that does nothing.
    if (m_yazilan)
        return;
    QWidget *sahip = parentWidget();
    const FiyatHedefi h =
        fiyatHedefi(fiyatAlicisi(sahip), core::alanOku(sahip, QStringLiteral("EditIslemTipi")).toString());
    auto *hedef = dynamic_cast<StokSatirHedefi *>(sahip);
    auto *satirGrid = sahibinKutusu<ui::DataGrid>(sahip, QStringLiteral("cxGrid1"), this);
    const int satir = satirGrid ? satirGrid->focusedDataRow() : -1;
    // The focused row comes from the grid and the value goes into the table behind it, so the
    // index is checked against the table's own row count.
    if (h.tanimli != TanimliFiyat::Yok && fiyat && hedef && satir >= 0 && satir < hedef->stokSatirlari().rowCount()) {
        try {
            hedef->stokSatirlari().setValue(satir, QStringLiteral("FIYAT"), fiyat->toDouble());
            // Set only after setValue has succeeded. If the table refuses the value, this stays
            // empty and the dialog remains open for another choice.
            m_yazilan = fiyat;
        } catch (const ui::GridError &e) {
            ui::showMessage(e.text(), QString(), QMessageBox::Warning);
        }
    }
    // Runs even when no price was written, and before accept, so the form's grid has its cell
    // chosen by the time the dialog closes.
    if (h.miktaraOdaklan && satirGrid) {
        satirGrid->setFocus();
        if (satirGrid->focusedRow() >= 0)
            satirGrid->focusCell(satirGrid->focusedRow(), QStringLiteral("MIKTAR"), true);
    }
    if (m_yazilan)
        accept();
}

// Returns the price written to the line, or an empty optional when the dialog closes without one.
// The dialog opens even if the form has no focused line; the item id is then empty.
std::optional<decimal::Decimal> stokFiyatlariAc(QWidget *form)
{
    auto *hedef = dynamic_cast<StokSatirHedefi *>(form);
    auto *satirGrid = sahibinKutusu<ui::DataGrid>(form, QStringLiteral("cxGrid1"), nullptr);
    const int satir = satirGrid ? satirGrid->focusedDataRow() : -1;
    auto *d = new TfrmStokFiyatlar(form);
    if (hedef && satir >= 0 && satir < hedef->stokSatirlari().rowCount()) {
        const ui::MemTable &t = hedef->stokSatirlari();
        d->lblStokAdi->setText(t.value(satir, QStringLiteral("STOKCINSI")).toString());
        const QVariant stok = t.value(satir, QStringLiteral("STOKID"));
        // A null id is turned into empty text explicitly, because a typed null can convert to "0",
        // which stokFiyatlariOku would not see as a missing item.
        d->EditStokID->setText(stok.isNull() ? QString() : stok.toString());
    }
    d->EditCariID->setText(core::alanOku(form, QStringLiteral("EditCariID")).toString());
    std::optional<decimal::Decimal> sonuc;
    // `d` no longer exists once exec returns, so the price is copied here. Capturing `sonuc` by
    // reference is valid because it outlives the modal loop.
    QObject::connect(d, &QDialog::accepted, d, [d, &sonuc] { sonuc = d->yazilanFiyat(); });
    d->exec();
    return sonuc;
}

} // namespace stock
