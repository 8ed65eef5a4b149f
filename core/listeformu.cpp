#include "core/listeformu.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/reportcatalog.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"

#include <QAction>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace core {

namespace {

QHash<QString, AciciListesi<ListeFormu &, qint64>> &acicilar()
{
    static QHash<QString, AciciListesi<ListeFormu &, qint64>> h;
    return h;
}

} // namespace

ListeFormu::ListeFormu(QWidget *owner, const QString &ad, const QString &baslik) : QWidget(owner)
{
    setObjectName(ad);
    setWindowTitle(baslik);
    setAttribute(Qt::WA_DeleteOnClose);
}

ListeFormu::~ListeFormu()
{
    yerlesimKaydet();
    ListRefresh::instance().unregisterList(this);
}

ui::DataGrid *ListeFormu::listeGridi(const QString &ad)
{
    auto *g = new ui::DataGrid(this);
    g->setObjectName(ad);
    g->setReadOnly(true);
    g->setRowHeight(28);
    g->setNavigatorVisible(true);
    g->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setFooterVisible(true);
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
    if (!m_anaGrid)
        m_anaGrid = g;
    return g;
}

void ListeFormu::yerlesimBagla(ui::DataGrid &grid, const QString &dosya, bool filtreVeSiralamaTemizle)
{
    m_yerlesimler.bagla(grid, dosya, filtreVeSiralamaTemizle);
}

void ListeFormu::yerlesimKaydet() { m_yerlesimler.kaydet(); }

void ListeFormu::yenilemeyeKaydol(const QStringList &tablolar, std::function<bool()> hazir,
                                  ListRefresh::CardRefresh kartYenile)
{
    yenilemeyeKaydol([this] { barYenileClick(); }, tablolar, std::move(hazir), std::move(kartYenile));
}

void ListeFormu::yenilemeyeKaydol(std::function<void()> yenile, const QStringList &tablolar,
                                  std::function<bool()> hazir, ListRefresh::CardRefresh kartYenile)
{
    ListRefresh::instance().registerList(this, tablolar, std::move(yenile), std::move(hazir), std::move(kartYenile));
}

void ListeFormu::karttaYenilemeyeKaydol(const QStringList &tablolar, const QString &kartTablosu,
                                        std::function<qint64()> kartId)
{
    yenilemeyeKaydol(tablolar, [kartId] { return kartId() != 0; },
                     ListRefresh::forOneCard(kartTablosu, kartId, [this] { barYenileClick(); }));
}

void ListeFormu::komutlariBagla()
{
    const std::pair<const char *, void (ListeFormu::*)()> komutlar[] = {
        {"barYenile", &ListeFormu::barYenileClick},   {"barDuzenle", &ListeFormu::barDuzenleClick},
        {"barSil", &ListeFormu::barSilClick},         {"barKayitBul", &ListeFormu::barKayitBulClick},
        {"barExcel", &ListeFormu::barExcelClick},     {"barKapat", &ListeFormu::kapat}};
    for (const auto &[ad, calistir] : komutlar)
        if (QAction *a = eylem(QString::fromLatin1(ad)))
            connect(a, &QAction::triggered, this, [this, calistir] { (this->*calistir)(); });
}

QAction *ListeFormu::eylem(const QString &ad) const
{
    // The bar's buttons are the form's own actions too (their keys work from every box of the list).
    for (QAction *a : actions())
        if (a->objectName() == ad)
            return a;
    return nullptr;
}

QMenu *ListeFormu::acilirMenu(QToolBar *bar, QAction *dugme, const QString &ad, std::span<const MenuOgesi> ogeler,
                              std::function<void(const QString &)> calistir)
{
    auto *m = new QMenu(this);
    m->setObjectName(ad);
    for (const MenuOgesi &o : ogeler) {
        const QString oge = QString::fromLatin1(o.ad);
        if (oge == QLatin1String("-")) {
            m->addSeparator();
            continue;
        }
        QAction *a = m->addAction(QString::fromUtf8(o.baslik));
        a->setObjectName(oge);
        if (!o.kisayol.isEmpty()) {
            a->setShortcut(o.kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, [calistir, oge] { calistir(oge); });
    }
    dugme->setMenu(m);
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(dugme)))
        b->setPopupMode(QToolButton::InstantPopup);
    return m;
}

void ListeFormu::silmeKutusuYap()
{
    if (!EditSil)
        EditSil = gizliKutu(this, QStringLiteral("EditSil"));
}

bool ListeFormu::silmeIcin() const { return EditSil && EditSil->text() == QLatin1String("1"); }

void ListeFormu::barSilClick()
{
    silmeKutusuYap();
    EditSil->setText(QStringLiteral("1"));
    barDuzenleClick();
    EditSil->clear();
}

void ListeFormu::barKayitBulClick()
{
    if (ui::DataGrid *g = bulunacakGrid())
        bulPaneliAcKapat(*g);
}

void ListeFormu::barExcelClick()
{
    ui::DataGrid *g = bulunacakGrid();
    if (!g)
        return;
    if (m_excelAdi.isEmpty())
        ExcelDosyayaGonder(*g);
    else
        ExcelMasaustuneGonder(*g, m_excelAdi);
}

void ListeFormu::kapat() { pencereKapat(this); }

void ListeFormu::oneGetir()
{
    if (frmAnaForm && frmAnaForm->mdiArea()->activateChild(this))
        return;
    show();
    raise();
    activateWindow();
}

qint64 ListeFormu::odakliId(const QString &kolon) const
{
    if (!m_anaGrid)
        return 0;
    const int row = m_anaGrid->focusedRow();
    if (row < 0)
        return 0;
    return m_anaGrid->view()->value(row, m_anaGrid->view()->columnIndex(kolon)).toLongLong();
}

bool ListeFormu::idyeOdaklan(qint64 id, const QString &kolon)
{
    if (!m_anaGrid)
        return false;
    ui::GridView *v = m_anaGrid->view();
    const int c = v->columnIndex(kolon);
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, c).toLongLong() == id) {
            m_anaGrid->setFocusedRow(r);
            return true;
        }
    return false;
}

void ListeFormu::onizle(report::Report &r, QWidget *parent) { r.showPreview(parent); }

void ListeFormu::aciciKaydet(const QString &liste, const QString &ad, Acici acici, bool kayitGosterir)
{
    acicilar()[liste].kaydet(ad, std::move(acici), kayitGosterir);
}

bool ListeFormu::aciciVar(const QString &liste, const QString &ad)
{
    const auto it = acicilar().constFind(liste);
    return it != acicilar().constEnd() && it->var(ad);
}

bool ListeFormu::aciciCalistir(const QString &ad) { return aciciCalistir(ad, odakliId()); }

bool ListeFormu::aciciCalistir(const QString &ad, qint64 id)
{
    const auto it = acicilar().constFind(objectName());
    if (it == acicilar().constEnd())
        return false;
    // A copy: the opener may register or remove openers of this list itself.
    const AciciListesi<ListeFormu &, qint64> liste = *it;
    return liste.calistir(ad, *this, id);
}

bool ListeFormu::raporYazdir(const QString &bilesen, const std::function<void(report::Report &)> &bagla,
                             const RaporGoster &goster, const QString &sablon)
{
    if (!frmDmDac || !OkumaYetkisiKontrol())
        return false;
    try {
        report::Report *rep = reportComponent(bilesen);
        if (!rep)
            return false;
        rep->unbindDataSets();
        loadReportTemplate(*rep, sablon.isEmpty() ? bilesen + QStringLiteral(".fr3") : sablon);
        bagla(*rep);
        if (goster)
            goster(*rep, this);
        else
            onizle(*rep, this);
        return true;
    } catch (const db::Error &e) {
        hataGoster(e);
        return false;
    }
}

void ListeFormu::hataGoster(const db::Error &e)
{
    ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
}

void ListeFormu::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    ilkGosterim();
}

void ListeFormu::closeEvent(QCloseEvent *e)
{
    yerlesimKaydet();
    QWidget::closeEvent(e);
}

void ListeFormu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        kapat();
        return;
    }
    QWidget::keyPressEvent(e);
}

TarihliListeFormu::TarihliListeFormu(QWidget *owner, const QString &ad, const QString &baslik)
    : ListeFormu(owner, ad, baslik), TarihFiltreHedefi(ad)
{
    txtBasTarih = new ui::DateEdit(this);
    txtBasTarih->setObjectName(QStringLiteral("txtBasTarih"));
    txtBasTarih->clear();
    txtBasTarih->hide();
    txtBitTarih = new ui::DateEdit(this);
    txtBitTarih->setObjectName(QStringLiteral("txtBitTarih"));
    txtBitTarih->clear();
    txtBitTarih->hide();
}

TarihliListeFormu::~TarihliListeFormu() = default;

void TarihliListeFormu::barFiltreleClick()
{
    TfrmTarihFilter::ac(*this);
    tarihFiltresiUygula();
}

void TarihliListeFormu::komutlariBagla()
{
    ListeFormu::komutlariBagla();
    if (QAction *a = eylem(QStringLiteral("barFiltrele")))
        connect(a, &QAction::triggered, this, [this] { barFiltreleClick(); });
}

TarihliListeFormu::Aralik TarihliListeFormu::tarihAraligiUygula(ui::DataGrid &grid)
{
    const bool bas = !txtBasTarih->text().isEmpty(), bit = !txtBitTarih->text().isEmpty();
    if (!bas && !bit) {
        grid.view()->setFilterActive(false);
        return Aralik::Yok;
    }
    if (!bas || !bit)
        return Aralik::Eksik;
    tarihAraligiFiltrele(*grid.view(), *txtBasTarih, *txtBitTarih);
    return Aralik::Var;
}

} // namespace core
