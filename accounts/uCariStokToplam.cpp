#include "accounts/uCariStokToplam.h"

#include "accounts/formyardim.h"
#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uHareketListesi.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uMesajlar.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QDir>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

TfrmCariStokToplam *frmCariStokToplam = nullptr;

namespace {

const QString YerlesimToplam = QStringLiteral("CariStokToplam.ini");
const QString YerlesimHareket = QStringLiteral("CariStokHar.ini");

void toplamKolonlari(ui::DataGrid &g)
{
    using core::gridKolonu;
    auto miktar = [](const char *alan, const char *baslik) {
        auto c = maskeliKolon(alan, baslik, MiktarMaskesi, true, 110);
        c.alignment = Qt::AlignCenter;
        return c;
    };
    auto dv = gridKolonu("DOVIZ", "Hesap", true, false, 60);
    dv.alignment = Qt::AlignCenter;
    std::vector<ui::GridColumn> k{gridKolonu("FIRMAKOD", "Ürün Kod", false, true, 110),
                                  gridKolonu("STOKCINSI", "Stok Adı", true, true, 220),
                                  gridKolonu("BARKOD", "BarKod", false, true, 120),
                                  gridKolonu("BIRIM", "Birim", false, false, 60),
                                  gridKolonu("DEPOADI", "Depo Adı", false, false, 110),
                                  miktar("NETALIS", "Net Aliş Miktarı"),
                                  miktar("NETSATIS", "Net Satış Miktarı"),
                                  maskeliKolon("ORTGIRISFIYAT", "Ort.Alış Fiyat", ParaMaskesi, true, 110),
                                  maskeliKolon("ORTCIKISFIYAT", "Ort.Satış Fiyat", ParaMaskesi, true, 110),
                                  maskeliKolon("TUTNETALIS", "Alış Tutarı", ParaMaskesi, true, 110),
                                  maskeliKolon("TUTNETSATIS", "Satış Tutarı", ParaMaskesi, true, 110),
                                  dv,
                                  bosKolon()};
    for (ui::GridColumn &c : k)
        c.sortable = false;
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("TUTNETALIS", MiktarMaskesi), toplamOgesi("TUTNETSATIS", MiktarMaskesi)});
}

} // namespace

TfrmCariStokToplam::TfrmCariStokToplam(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmCariStokToplam"), QStringLiteral("Cari Stok Ekstre")),
      m_hareket(std::make_shared<ui::RowSetData>()), m_toplam(std::make_shared<ui::RowSetData>())
{
    frmCariStokToplam = this;
    hareketRaporSorgulariniKaydet();

    QToolBar *bar = komutCubugu(this, QStringLiteral("Komutlar"));
    bar->addWidget(new QLabel(QStringLiteral("Cari Seç"), bar));
    barCariSec = new ui::LookupCombo(bar);
    barCariSec->setObjectName(QStringLiteral("barCariSec"));
    barCariSec->setCharCase(ui::CharCase::Upper);
    barCariSec->setToolTip(QStringLiteral("Cari Seç"));
    barCariSec->setSource(cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    barCariSec->setMinimumWidth(260);
    bar->addWidget(barCariSec);
    barCariKayitlar = komut(bar, QStringLiteral("barCariKayitlar"), QStringLiteral("Cari Seç"), QKeySequence(Qt::Key_F10));
    barYenile = komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    auto *f12 = new QAction(this);
    f12->setShortcut(QKeySequence(Qt::Key_F12));
    f12->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(f12);
    connect(f12, &QAction::triggered, this, [this] { barCariSec->setFocus(); });

    grStokHarDBTableView1 = listeIzgarasi(this, "grStokHarDBTableView1");
    anaGridSec(grStokHarDBTableView1);
    stokHareketKolonlari(*grStokHarDBTableView1, true);
    grStokToplamDBTableView1 = listeIzgarasi(this, "grStokToplamDBTableView1");
    grStokToplamDBTableView1->setNavigatorVisible(false);
    toplamKolonlari(*grStokToplamDBTableView1);
    grStokToplamDBTableView1->setMaximumHeight(220);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grStokHarDBTableView1, 1);
    box->addWidget(grStokToplamDBTableView1);

    for (ui::DataGrid *g : {grStokHarDBTableView1, grStokToplamDBTableView1}) {
        g->table()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->table(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint &p) {
            QMenu m(this);
            for (QAction *a : {barCariKayitlar, barYenile, barFiltrele, barExcel, barKapat})
                m.addAction(a);
            m.exec(g->table()->viewport()->mapToGlobal(p));
        });
    }

    connect(barCariKayitlar, &QAction::triggered, this, [this] { barCariKayitlarClick(); });
    komutlariBagla();
    connect(barCariSec, &ui::LookupCombo::editValueChanged, this, [this] { barYenileClick(); });

    yerlesimBagla(*grStokToplamDBTableView1, YerlesimToplam);
    yerlesimBagla(*grStokHarDBTableView1, YerlesimHareket);
    grStokHarDBTableView1->setData(m_hareket);
    grStokToplamDBTableView1->setData(m_toplam);
    try {
        cariLookupYenile();
    } catch (const std::exception &) {
        // An empty account box: nothing to show until the lookup can be read.
    }
    karttaYenilemeyeKaydol({QStringLiteral("TBLFATURABAS"), QStringLiteral("TBLFATURAHAR"), QStringLiteral("TBLSTOKKAYIT")},
                           QStringLiteral("TBLCARIKAYIT"), [this] { return seciliCariId(); });
}

TfrmCariStokToplam::~TfrmCariStokToplam()
{
    if (frmCariStokToplam == this)
        frmCariStokToplam = nullptr;
}

qint64 TfrmCariStokToplam::seciliCariId() const
{
    const QVariant v = barCariSec->value();
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

void TfrmCariStokToplam::barYenileClick()
{
    for (ui::DataGrid *g : {grStokHarDBTableView1, grStokToplamDBTableView1}) {
        g->view()->clearFilter();
        g->view()->setFilterActive(false);
        g->view()->clearSorting();
    }
    const core::Params p{{QStringLiteral("CID"), seciliCariId()}};
    try {
        m_hareket->setRowSet(raporSorgusuOku(Sorgu::QryCariStokHar, p));
        m_toplam->setRowSet(raporSorgusuOku(Sorgu::QryCariStokToplam, p));
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmCariStokToplam::barCariKayitlarClick()
{
    QPointer<TfrmCariListEkstre> f = new TfrmCariListEkstre(this);
    f->CariAlStokToplam = this;
    f->resize(500, 500);
    f->exec();
    delete f.data();
}

void TfrmCariStokToplam::tarihFiltresiUygula() { tarihAraligiUygula(*grStokHarDBTableView1); }

void TfrmCariStokToplam::barExcelClick()
{
    if (seciliCariId() == 0)
        return;
    QString hata;
    const QString hareket = core::excelMasaustuneYaz(*grStokHarDBTableView1, QStringLiteral("Cari Stok Hareket"), &hata);
    const QString toplam = hareket.isEmpty() ? QString()
                                             : core::excelMasaustuneYaz(*grStokToplamDBTableView1,
                                                                        QStringLiteral("Cari Stok Toplam"), &hata);
    if (toplam.isEmpty()) {
        ui::showMessage(core::dosyaOlusturulamadi(hata));
        return;
    }
    core::ExcelGonderGoster(core::frmAnaForm, 60, 320,
                            QDir::toNativeSeparators(hareket) + QLatin1Char('\n') + QDir::toNativeSeparators(toplam));
}

TfrmCariStokToplam *cariStokToplamAc()
{
    if (core::frmAnaForm)
        return core::TekCocukAc<TfrmCariStokToplam>(frmCariStokToplam);
    if (!frmCariStokToplam)
        (new TfrmCariStokToplam)->show();
    return frmCariStokToplam;
}

} // namespace accounts
