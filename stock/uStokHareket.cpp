/*
 * Shows the document lines of one item in one currency and reads them again whenever the item or
 * the currency changes. The refresh command, both choosers, stokHareketAc and the date dialog lead
 * to barYenileClick, which replaces the rows in m_rows that the grid displays. Because that
 * refresh also empties the date boxes, the date dialog works in two steps: tarihFiltreYenile keeps
 * the dates and refreshes, then tarihFiltresiUygula puts them back and filters the grid.
 */
#include "stock/uStokHareket.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"
#include "stock/uStokListeModal.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

TfrmStokHareket *frmStokHareket = nullptr;

namespace {
const QString Yerlesim = QStringLiteral("StokHareket.ini");
}

TfrmStokHareket::TfrmStokHareket(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmStokHareket"), QStringLiteral("Stok Ekstre")),
      m_rows(std::make_shared<ui::RowSetData>())
{
    frmStokHareket = this;
    fisSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barStokSec = core::adli(new ui::LookupCombo(bar), "barStokSec");
    barStokSec->setCharCase(ui::CharCase::Upper);
    barStokSec->setToolTip(QStringLiteral("Stok Seç"));
    barStokSec->setMinimumWidth(220);
    bar->addWidget(new QLabel(QStringLiteral("Stok Seç "), bar));
    bar->addWidget(barStokSec);
    barParaAdi = core::adli(new ui::ComboBox(bar), "barParaAdi");
    barParaAdi->setItems(ledgers::dovizSimgeleri());
    barParaAdi->setItemIndex(0);
    bar->addWidget(new QLabel(QStringLiteral(" Hesap Adı "), bar));
    bar->addWidget(barParaAdi);
    barStokListe = core::komut(bar, QStringLiteral("barStokListe"), QStringLiteral("Stok Seç"), QKeySequence(Qt::Key_F11));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    excelAdiVer(QStringLiteral("Stok Ekstre"));
    grStok = listeGridi(QStringLiteral("grStok"));
    grStok->setFilterButtonsVisible(true);
    grStok->setNavigatorButtons(ui::DataGrid::PriorPage | ui::DataGrid::NextPage);
    grStok->setFindUpperCase(true);
    std::vector<ui::GridColumn> k;
    // Appends to k by reference, so each call must come before k is moved into setColumns. No
    // column can be sorted, which keeps the rows in the order of the query. Visibility and
    // searching are separate flags: FIRMAKOD and BARKOD start hidden but can still be searched.
    auto kolon = [&k](const char *alan, const char *baslik, bool gorunur, bool arama, int genislik,
                      const char *maske = nullptr, bool ortala = false) {
        ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, arama, genislik);
        c.sortable = false;
        c.movable = false;
        if (maske)
            c.displayMask = QString::fromUtf8(maske);
        if (ortala)
            c.alignment = Qt::AlignCenter;
        k.push_back(c);
    };
    const char *tutar = ",0.00 ;-,0.00 ";
    kolon("FIRMAADI", "Ünvan / Şirket", true, true, 180);
    kolon("FATKOD", "Fatura Kod", true, true, 110, nullptr, true);
    kolon("TARIH", "Tarih", true, false, 80, "dd.MM.yyyy", true);
    kolon("SAAT", "Saat", false, false, 50, "hh:mm");
    kolon("ISLEMTIPI", "İşlem Tipi", true, false, 90);
    kolon("DEPOADI", "Depo Adı", false, false, 90);
    kolon("FIRMAKOD", "Ürün Kod", false, true, 90);
    kolon("STOKCINSI", "Stok Adı", true, true, 180);
    kolon("BARKOD", "Barkod", false, true, 110);
    kolon("GRUP", "Grup", false, false, 80);
    kolon("BIRIM", "Birim", true, false, 50, nullptr, true);
    kolon("MIKTAR", "Miktar", true, false, 70, "#,##0.###", true);
    kolon("FIYAT", "Fiyat", true, false, 80, "#,##0.###");
    kolon("BRUTTUTAR", "Tutar", true, false, 90, tutar);
    kolon("ISK1", "İsk.1", false, false, 50, ",0.0 %;-,0.0 %");
    kolon("ISK1TUTAR", "İsk.1 Tutar", false, false, 80, tutar);
    kolon("KDV", "Kdv", true, false, 50, ",0 %;-,0 %");
    kolon("KDVTUTAR", "Kdv Tutar", true, false, 80, tutar);
    kolon("NETTUTAR", "Net Tutar", true, false, 90, tutar);
    kolon("DOVIZ", "Hesap", true, false, 50, nullptr, true);
    kolon("KASAADI", "Kasa Adı", true, true, 100);
    kolon("HESAPADI", "Hesap Adı", true, true, 100);
    // A narrow column without a field closes the row; it takes no focus, sorting or search.
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.focusable = false;
    bos.sortable = false;
    bos.searchable = false;
    k.push_back(bos);
    grStok->setColumns(std::move(k));
    std::vector<ui::SummaryItem> ozet;
    auto toplam = [&ozet](const char *kolon, ui::SummaryKind tur, const char *maske) {
        ui::SummaryItem s;
        s.column = QString::fromLatin1(kolon);
        s.kind = tur;
        s.mask = QString::fromUtf8(maske);
        ozet.push_back(s);
    };
    toplam("MIKTAR", ui::SummaryKind::Sum, tutar);
    // Unit prices of different lines have no meaningful sum, so this column shows an average.
    toplam("FIYAT", ui::SummaryKind::Average, "#,##0.###");
    for (const char *a : {"BRUTTUTAR", "ISK1TUTAR", "KDVTUTAR", "NETTUTAR"})
        toplam(a, ui::SummaryKind::Sum, tutar);
    grStok->setSummaries(std::move(ozet));
    yerlesimBagla(*grStok, Yerlesim);
    grStok->setData(m_rows);

    auto *menu = new QMenu(this);
    for (QAction *a : {barStokListe, barYenile, barFiltrele, barExcel, barKapat})
        menu->addAction(a);
    grStok->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grStok, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &p) { menu->popup(grStok->mapToGlobal(p)); });

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grStok, 1);

    connect(barStokListe, &QAction::triggered, this, [this] { barStokListeClick(); });
    connect(barYenile, &QAction::triggered, this, [this] { barYenileClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barFiltrele, &QAction::triggered, this, [this] { barFiltreleClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { kapat(); });
    // The choosers are connected only after barParaAdi has its first item, and stokListesiniYenile
    // blocks signals, so building the form reads no statement yet.
    connect(barStokSec, &ui::LookupCombo::editValueChanged, this, [this] { barYenileClick(); });
    connect(barParaAdi, &QComboBox::currentIndexChanged, this, [this] { barYenileClick(); });

    stokListesiniYenile();
    // The lambda asks for the item when it is called, so the registration follows later changes of
    // the chooser.
    karttaYenilemeyeKaydol({QStringLiteral("TBLFATURAHAR"), QStringLiteral("TBLFATURABAS")},
                           QStringLiteral("TBLSTOKKAYIT"), [this] { return seciliStokId(); });
}

TfrmStokHareket::~TfrmStokHareket()
{
    // A newer instance may have taken over the pointer; it is then left alone.
    if (frmStokHareket == this)
        frmStokHareket = nullptr;
}

void TfrmStokHareket::stokListesiniYenile()
{
    // Replacing the list or setting the value could emit editValueChanged, which would run
    // barYenileClick: a mere reload of the names would read the statement again and drop the date
    // filter. The chosen ID is kept and set again, even when the read failed.
    const QSignalBlocker b(barStokSec);
    const QVariant secili = barStokSec->value();
    try {
        barStokSec->setRowSet(sorguOku(Sorgu::QryStokLookup), QStringLiteral("ID"), QStringLiteral("STOKCINSI"));
    } catch (const db::Error &) {
        // An empty chooser; the statement then shows no item.
    }
    barStokSec->setValue(secili);
}

qint64 TfrmStokHareket::seciliStokId() const
{
    // 0 stands for no choice, and barYenileClick passes it on as SID.
    const QVariant v = barStokSec->value();
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

QString TfrmStokHareket::seciliDoviz() const
{
    // The code stored by the last refresh, not the text now in the box: for "$" barYenileClick
    // stores "DOLAR". Before the first refresh it is "TL".
    return m_dv;
}

void TfrmStokHareket::barYenileClick()
{
    if (!core::BaglantiAcik())
        return;
    // Filter and sorting go first, so that the new rows appear complete and in the order of the
    // query.
    ui::GridView *v = grStok->view();
    v->clearFilter();
    v->setFilterActive(false);
    v->clearSorting();
    // A text that is no known symbol gives a negative index and leaves the previous code in m_dv.
    if (const int i = ledgers::dovizIndex(barParaAdi->currentText()); i >= 0)
        m_dv = ledgers::dovizKodu(i);
    // When sorguOku throws, setRowSet is not reached and the grid keeps its earlier rows. The date
    // boxes are emptied either way, since the filter they described is already cleared.
    try {
        m_rows->setRowSet(sorguOku(Sorgu::QryStokEkstre, {{QStringLiteral("DV"), m_dv},
                                                          {QStringLiteral("SID"), seciliStokId()}}));
    } catch (const db::Error &e) {
        hataGoster(e);
    }
    txtBasTarih->clear();
    txtBitTarih->clear();
}

void TfrmStokHareket::barStokListeClick()
{
    auto *p = new TfrmStokListeModal(this);
    // The dialog must know its receiver before exec, which returns only once it has closed.
    p->VeriAlStokHrkt = this;
    p->exec();
}

void TfrmStokHareket::tarihFiltreYenile()
{
    // The dates must be copied before barYenileClick clears the boxes. With 01.03 and 31.03 in
    // them, both are stored here, the boxes go empty, and tarihFiltresiUygula writes 01.03 and
    // 31.03 back before it filters.
    m_diyalogYazdi = true;
    m_diyalogBas = txtBasTarih->date();
    m_diyalogBit = txtBitTarih->date();
    barYenileClick();
}

void TfrmStokHareket::tarihFiltresiUygula()
{
    // Without an earlier tarihFiltreYenile there are no dates to take back and the grid stays
    // untouched. Clearing the flag makes each stored pair apply once.
    if (!m_diyalogYazdi)
        return;
    m_diyalogYazdi = false;
    txtBasTarih->setDate(m_diyalogBas);
    txtBitTarih->setDate(m_diyalogBit);
    tarihAraligiUygula(*grStok);
}

void TfrmStokHareket::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        barStokSec->setFocus();
        return;
    }
    core::TarihliListeFormu::keyPressEvent(e);
}

TfrmStokHareket *stokHareketAc(qint64 stokId, const QString &paraSimgesi)
{
    TfrmStokHareket *h = frmStokHareket;
    // A new form has read its item list in the constructor; an open one reads it again, so that a
    // card added since can be selected below.
    if (!h)
        h = core::CocukYaDaPencere<TfrmStokHareket>();
    else
        h->stokListesiniYenile();
    // With neither an item nor a symbol the form comes forward with its rows and date filter
    // unchanged.
    if (stokId != 0 || !paraSimgesi.isEmpty()) {
        // Each chooser would start a read of its own: going to item 42 in "$" would first read 42
        // in the old currency and then again in "$". With both blocked, the explicit
        // barYenileClick below reads once.
        const QSignalBlocker b1(h->barStokSec), b2(h->barParaAdi);
        if (stokId != 0)
            h->barStokSec->setValue(stokId);
        // An empty or unknown symbol is not found (-1), and the currency stays as it was.
        const int i = h->barParaAdi->findText(paraSimgesi);
        if (i >= 0)
            h->barParaAdi->setCurrentIndex(i);
        h->barYenileClick();
    }
    core::OneGetir(h);
    return h;
}

} // namespace stock
