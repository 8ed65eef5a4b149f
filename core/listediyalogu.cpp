/*
 * Carries a picker dialog from its making to its close. A derived dialog makes its grids and bar,
 * then binds layouts, commands and refresh, and the first showing runs its opening work through
 * ilkGosterim. Closing saves the layouts and, by WA_DeleteOnClose, has Qt delete the dialog.
 */
#include "core/listediyalogu.h"

#include "core/formutils.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "platform/ui/grid/datagrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>

namespace core {

ListeDiyalogu::ListeDiyalogu(QWidget *owner, const QString &ad, const QString &baslik, Qt::WindowFlags bayraklar)
    : OkumaKontrolluDialog(owner, bayraklar)
{
    setObjectName(ad);
    setWindowTitle(baslik);
    setAttribute(Qt::WA_DeleteOnClose);
}

ListeDiyalogu::~ListeDiyalogu()
{
    // A dialog deleted with its owner gets no close event, so the layouts are saved here too. The
    // grids still exist at this point: Qt deletes child widgets later, in the base destructor.
    yerlesimKaydet();
    // The registered refresh captures this, so it must be withdrawn before the object is gone.
    ListRefresh::instance().unregisterList(this);
}

ui::DataGrid *ListeDiyalogu::listeGridi(const QString &ad, const QString &ipucu)
{
    auto *g = new ui::DataGrid(this);
    g->setObjectName(ad);
    g->setReadOnly(true);
    g->setRowHeight(28);
    g->setHeaderHeight(25);
    g->setFooterVisible(false);
    g->setFilterButtonsVisible(true);
    g->setNavigatorVisible(true);
    g->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setToolTip(ipucu);
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
    g->setFindUpperCase(true);
    if (!m_anaGrid)
        m_anaGrid = g;
    return g;
}

void ListeDiyalogu::yerlesimBagla(ui::DataGrid &grid, const QString &dosya) { m_yerlesimler.bagla(grid, dosya); }

void ListeDiyalogu::yerlesimKaydet() { m_yerlesimler.kaydet(); }

void ListeDiyalogu::yenilemeyeKaydol(const QStringList &tablolar)
{
    ListRefresh::instance().registerList(this, tablolar, [this] { barYenileClick(); });
}

void ListeDiyalogu::komutlariBagla()
{
    const std::pair<const char *, std::function<void()>> komutlar[] = {
        {"barYenile", [this] { barYenileClick(); }},
        {"barKayitBul", [this] { barKayitBulClick(); }},
        {"barKapat", [this] { close(); }}};
    // A command whose button is absent is left out. A second call would connect the same buttons
    // again and run each command twice per click.
    for (const auto &[ad, calistir] : komutlar)
        if (QAction *a = eylem(QString::fromLatin1(ad)))
            connect(a, &QAction::triggered, this, calistir);
}

QAction *ListeDiyalogu::eylem(const QString &ad) const
{
    for (QAction *a : actions())
        if (a->objectName() == ad)
            return a;
    return nullptr;
}

void ListeDiyalogu::anaFormaOrtala()
{
    if (frmAnaForm) {
        const QRect g = frmAnaForm->frameGeometry();
        // A dialog of 400 by 300 goes 200 left and 150 up from the centre of the main window's
        // frame.
        move(g.center() - QPoint(width() / 2, height() / 2));
    }
}

void ListeDiyalogu::barKayitBulClick()
{
    if (!m_anaGrid)
        return;
    if (m_anaGrid->isFindPanelVisible()) {
        m_anaGrid->hideFindPanel();
        return;
    }
    m_anaGrid->showFindPanel();
    m_anaGrid->setFindUpperCase(true);
    m_anaGrid->focusFindPanel();
}

void ListeDiyalogu::showEvent(QShowEvent *e)
{
    OkumaKontrolluDialog::showEvent(e);
    if (m_gosterildi)
        return;
    // Set before ilkGosterim, so that a show event arriving while it runs does not start it again.
    m_gosterildi = true;
    ilkGosterim();
}

void ListeDiyalogu::closeEvent(QCloseEvent *e)
{
    yerlesimKaydet();
    OkumaKontrolluDialog::closeEvent(e);
}

} // namespace core
