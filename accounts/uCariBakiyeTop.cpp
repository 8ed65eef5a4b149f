/*
 * Shows two read-only grids of balance totals, the lower one split further by account type and
 * record state, and prints the lower one. The constructor ties each grid to a row holder that is
 * still empty; sorgulariAc later replaces the rows inside these holders, both when the program
 * shows the window and on refresh. The columns of both grids come from one builder, whose flag
 * adds the two split columns.
 */
#include "accounts/uCariBakiyeTop.h"

#include "accounts/ledger.h"
#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

TfrmCariBakiyeTop *frmCariBakiyeTop = nullptr;

// A4 landscape with 25 mm margins, the user prints from the preview.
std::function<void(ui::DataGrid &)> TfrmCariBakiyeTop::onizle = [](ui::DataGrid &g) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(25, 25, 25, 25),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dlg(&printer, g.window());
    // Qt emits this signal for each rendering of the preview and again for the real print, so the
    // grid must draw on the printer passed in.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &g, [&g](QPrinter *p) { g.print(p); });
    dlg.exec();
};

namespace {

// Gives six columns, or eight when `tipli` adds record state and account type after the currency.
// Field names must match those the two queries return.
std::vector<ui::GridColumn> bakiyeKolonlari(bool tipli)
{
    using core::gridKolonu;
    std::vector<ui::GridColumn> k;
    auto dv = gridKolonu("DOVIZ", "Hesap", true, false, 60);
    dv.alignment = Qt::AlignCenter;
    k.push_back(dv);
    if (tipli) {
        k.push_back(gridKolonu("KAYITDURUMU", "Aktif/Pasif", true, false, 90));
        k.push_back(gridKolonu("CARITIPI", "Cari Tipi", true, false, 120));
    }
    k.push_back(maskeliKolon("TOPLAMBORC", "Toplam Borç", ParaMaskesi, true, 120));
    k.push_back(maskeliKolon("TOPLAMALACAK", "Toplam Alacak", ParaMaskesi, true, 120));
    k.push_back(maskeliKolon("BAKIYE", "Bakiye", ParaMaskesi, true, 120));
    auto durum = gridKolonu("DURUM", "Durum", true, false, 60);
    durum.alignment = Qt::AlignCenter;
    if (!tipli)
        durum.resizable = false;
    k.push_back(durum);
    k.push_back(bosKolon());
    // Runs after the last column is added, so the filler is covered as well. Without sorting, the
    // rows keep the order in which the query delivers them.
    for (ui::GridColumn &c : k) {
        c.sortable = false;
        if (tipli)
            c.movable = false;
    }
    return k;
}

// The split grid lets its rows grow with their text and so gets no fixed row height; the short
// upper grid has fixed rows of 25.
ui::DataGrid *bakiyeIzgarasi(QWidget *parent, const char *ad, bool tipli)
{
    auto *g = new ui::DataGrid(parent);
    g->setObjectName(QString::fromLatin1(ad));
    g->setReadOnly(true);
    g->setFooterVisible(false);
    if (tipli) {
        g->setRowsGrowWithText(true);
    } else {
        g->setRowHeight(25);
        g->setHeaderHeight(25);
    }
    g->setColumns(bakiyeKolonlari(tipli));
    return g;
}

} // namespace

TfrmCariBakiyeTop::TfrmCariBakiyeTop(QWidget *owner)
    : core::ListeFormu(owner, QStringLiteral("frmCariBakiyeTop"), QStringLiteral("BAKİYE TOPLAMLARI")),
      m_top(std::make_shared<ui::RowSetData>()), m_tip(std::make_shared<ui::RowSetData>())
{
    // A child widget would normally be drawn inside its parent; this flag keeps it a separate
    // window that its owner still deletes.
    setWindowFlag(Qt::Window, true);
    // With several windows open the pointer names the newest one, which is why the destructor
    // clears it only if it is its own.
    frmCariBakiyeTop = this;
    hareketRaporSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    grCariBakiyeTopDBTableView1 = bakiyeIzgarasi(this, "grCariBakiyeTopDBTableView1", false);
    grCariBakiyeTopDBTableView1->setMaximumHeight(150);
    grMusTipTopDBTableView1 = bakiyeIzgarasi(this, "grMusTipTopDBTableView1", true);
    // Grid and form share the holder, so new rows need no second setData.
    grCariBakiyeTopDBTableView1->setData(m_top);
    grMusTipTopDBTableView1->setData(m_tip);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grCariBakiyeTopDBTableView1);
    box->addWidget(grMusTipTopDBTableView1, 1);

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    komutlariBagla();
    setFixedSize(700, 500);
    core::FormOlcekle(this);
}

TfrmCariBakiyeTop::~TfrmCariBakiyeTop()
{
    if (frmCariBakiyeTop == this)
        frmCariBakiyeTop = nullptr;
}

void TfrmCariBakiyeTop::sorgulariAc()
{
    sorgulariKaydet();
    try {
        // The reads are independent steps: if the second one throws, the upper grid already has
        // its new rows and the lower one keeps what it had.
        m_top->setRowSet(raporSorgusuOku(Sorgu::QryCariBakiyeTop));
        m_tip->setRowSet(raporSorgusuOku(Sorgu::QryCariMusTipTop));
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmCariBakiyeTop::showEvent(QShowEvent *e)
{
    ListeFormu::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them avoids running the queries again each time.
    if (!e->spontaneous())
        sorgulariAc();
}

void TfrmCariBakiyeTop::barYeniClick() { onizle(*grMusTipTopDBTableView1); }

TfrmCariBakiyeTop *cariBakiyeTopAc(QWidget *owner)
{
    // Without an owner the main window becomes the parent, so the new form is still freed with it.
    auto *f = new TfrmCariBakiyeTop(owner ? owner : core::frmAnaForm);
    core::AnaFormaOrtala(f);
    f->show();
    return f;
}

} // namespace accounts
