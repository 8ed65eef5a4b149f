/*
 * Builds what the report and list windows have in common: a preset read-only grid, descriptions of
 * columns and footer items, and the rows of a named query. The builders just fill in settings and
 * return the result, so the caller adds columns, data and footer items itself. The query reader
 * registers the report queries before it reads and lets database errors pass to its caller.
 */
#include "accounts/raporyardim.h"

#include "accounts/raporsorgu.h"
#include "core/formutils.h"
#include "core/kesinlestirme.h"
#include "platform/ui/grid/datagrid.h"

namespace accounts {

ui::DataGrid *listeIzgarasi(QWidget *parent, const char *ad)
{
    auto *g = new ui::DataGrid(parent);
    g->setObjectName(QString::fromLatin1(ad));
    g->setReadOnly(true);
    g->setRowHeight(28);
    g->setHeaderHeight(23);
    g->setIndicatorVisible(true);
    g->setNavigatorVisible(true);
    g->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setFilterButtonsVisible(true);
    g->setFooterVisible(true);
    g->setColumnCustomization(true);
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
    g->setFindUpperCase(true);
    return g;
}

ui::GridColumn maskeliKolon(const char *alan, const char *baslik, const char *maske, bool gorunur, int genislik)
{
    ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, false, genislik);
    c.displayMask = QString::fromUtf8(maske);
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

ui::GridColumn bosKolon()
{
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.minWidth = 15;
    bos.sortable = bos.filterable = bos.movable = bos.resizable = false;
    bos.searchable = false;
    return bos;
}

ui::SummaryItem toplamOgesi(const char *kolon, const char *maske, ui::SummaryKind tur)
{
    ui::SummaryItem i;
    i.column = QString::fromLatin1(kolon);
    i.mask = QString::fromUtf8(maske);
    i.kind = tur;
    return i;
}

db::RowSet raporSorgusuOku(const QString &ad, const core::Params &p)
{
    hareketRaporSorgulariniKaydet();
    // The caller gets the same empty row set for a closed connection as for a query without rows,
    // and no exception.
    if (!core::BaglantiAcik())
        return {};
    return core::frmDmDac->okuHepsi(ad, p);
}

} // namespace accounts
