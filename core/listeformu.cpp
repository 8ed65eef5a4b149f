#include "core/listeformu.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/reportcatalog.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/db/rowset.h"
#include "platform/ui/grid/rowsetdata.h"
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

#include <algorithm>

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

QList<qint64> yazilanKartlar(const RowsWritten &yazilan, const QString &tablo)
{
    QList<qint64> kartlar;
    const auto it = yazilan.constFind(tablo.toUpper());
    if (it == yazilan.constEnd())
        return kartlar;
    for (const LedgerRowChange &c : it->rows)
        for (const auto *d : {&c.before, &c.after})
            if (*d && (*d)->card != 0 && !kartlar.contains((*d)->card))
                kartlar.append((*d)->card);
    return kartlar;
}

bool kartSatirlariniYenile(ui::RowSetData &veri, const QString &idKolon, const QList<qint64> &kartlar,
                           const std::function<db::RowSet(qint64)> &oku)
{
    const int k = veri.rowSet().indexOf(idKolon);
    if (k < 0 || veri.rowSet().columnCount() == 0)
        return false;
    for (const qint64 id : kartlar) {
        db::RowSet yeni = oku(id);
        if (yeni.columnCount() != veri.rowSet().columnCount())
            return false;
        // The rows are in ID order: the card's run is found by halving.
        const db::RowSet &satirlar = veri.rowSet();
        const auto kimlik = [&](int r) { return satirlar.value(r, k).toInt64(); };
        int ilk = 0; // the first row whose id is not below `id`: the card's run, or the place where it goes
        for (int b = satirlar.rowCount(); ilk < b;) {
            const int m = ilk + (b - ilk) / 2;
            if (kimlik(m) < id)
                ilk = m + 1;
            else
                b = m;
        }
        int son = ilk;
        while (son < satirlar.rowCount() && kimlik(son) == id)
            ++son;
        veri.replaceRows(ilk, son - ilk, yeni.rows());
    }
    return true;
}

void ListeFormu::kartlarlaYenilemeyeKaydol(const QStringList &tablolar, const QString &kartTablosu,
                                           const QString &defter,
                                           std::function<bool(const QList<qint64> &)> kartlariYenile)
{
    auto kartla = [this, kartTablosu, kartlariYenile](const QList<CardRef> &kartlar) {
        QList<qint64> idler;
        for (const CardRef &c : kartlar)
            if (c.table.compare(kartTablosu, Qt::CaseInsensitive) == 0 && !idler.contains(c.id))
                idler.append(c.id);
        return gosterildi() && !idler.isEmpty() && kartlariYenile(idler);
    };
    yenilemeyeKaydol(tablolar, {}, kartla);
    ListRefresh::instance().setRowRefresh(this, [this, defter, kartlariYenile](const RowsWritten &yazilan) {
        const QList<qint64> idler = yazilanKartlar(yazilan, defter);
        if (idler.isEmpty())
            return true; // the ledger's rows named and none written: nothing to show anew
        return gosterildi() && kartlariYenile(idler);
    });
}

void ListeFormu::ekstreYenilemeyeKaydol(const QString &kartTablosu, EkstreSatirlari ekstre)
{
    karttaYenilemeyeKaydol({ekstre.tablo}, kartTablosu, ekstre.kartId);
    ListRefresh::instance().setRowRefresh(this, [this, e = std::move(ekstre)](const RowsWritten &yazilan) {
        if (!gosterildi())
            return false;
        return ekstreyeUygula(e, yazilan) != EkstreUygulamasi::Olmadi;
    });
}

EkstreUygulamasi ekstreyeUygula(const EkstreSatirlari &e, const RowsWritten &yazilan)
{
    const auto it = yazilan.constFind(e.tablo.toUpper());
    if (it == yazilan.constEnd())
        return EkstreUygulamasi::Degismedi;
    if (it->unknown)
        return EkstreUygulamasi::Olmadi;
    const qint64 kart = e.kartId();
    const QString doviz = e.doviz().trimmed();
    auto buEkstre = [&](const std::optional<LedgerRowState> &d) {
        return d && d->card == kart && d->currency == doviz;
    };
    QList<const LedgerRowChange *> ilgili;
    bool kartYazildi = false;
    for (const LedgerRowChange &c : it->rows) {
        if ((c.before && c.before->card == kart) || (c.after && c.after->card == kart))
            kartYazildi = true;
        if (buEkstre(c.before) || buEkstre(c.after))
            ilgili.append(&c);
    }
    if (ilgili.isEmpty()) {
        if (kartYazildi && e.sonra)
            e.sonra(false); // another currency of the card: its totals
        return EkstreUygulamasi::Degismedi;
    }

    const db::RowSet &satirlar = e.satirlar->rowSet();
    const int idK = satirlar.indexOf(QStringLiteral("ID"));
    const int tarihK = satirlar.indexOf(QStringLiteral("TARIH"));
    const int tamK = satirlar.indexOf(QStringLiteral("TAM_BAKIYE"));
    const int n = satirlar.rowCount();
    if (idK < 0 || tarihK < 0 || tamK < 0 || n == 0 || satirlar.value(0, tarihK).isNull())
        return EkstreUygulamasi::Olmadi;
    auto tarihi = [&](int r) { return satirlar.value(r, tarihK).toDate(); };
    auto idsi = [&](int r) { return satirlar.value(r, idK).toInt64(); };

    // Appended: every row concerned is new here and comes after the last row.
    const QDate sonTarih = tarihi(n - 1);
    const qint64 sonId = idsi(n - 1);
    const bool ekleme = std::all_of(ilgili.begin(), ilgili.end(), [&](const LedgerRowChange *c) {
        return !buEkstre(c->before) && c->after->date.isValid() &&
               (c->after->date > sonTarih || (c->after->date == sonTarih && c->id > sonId));
    });
    int kalan = n; // rows kept
    if (!ekleme) {
        QDate enErken;
        for (const LedgerRowChange *c : ilgili)
            for (const auto *d : {&c->before, &c->after})
                if (buEkstre(*d)) {
                    if (!(*d)->date.isValid())
                        return EkstreUygulamasi::Olmadi;
                    if (!enErken.isValid() || (*d)->date < enErken)
                        enErken = (*d)->date;
                }
        // The rows before the earliest date stay; they are in date order.
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (tarihi(mid) < enErken)
                lo = mid + 1;
            else
                hi = mid;
        }
        kalan = lo;
        if (kalan == 0)
            return EkstreUygulamasi::Olmadi;
    }
    db::RowSet yeni = e.sonrakiler(tarihi(kalan - 1), idsi(kalan - 1), satirlar.value(kalan - 1, tamK));
    if (yeni.columnCount() != satirlar.columnCount())
        return EkstreUygulamasi::Olmadi;
    e.satirlar->replaceRows(kalan, n - kalan, yeni.rows());
    if (e.sonra)
        e.sonra(true);
    return ekleme ? EkstreUygulamasi::Eklendi : EkstreUygulamasi::YenidenOkundu;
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
