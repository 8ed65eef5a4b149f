/*
 * Lets the user keep the lists of income and expense names, and fills the name boxes of other
 * forms from them. Both editors are one dialog driven by a definition record that holds captions,
 * table, column and SQL; the thin subclasses only choose the definition and publish a global
 * pointer. Rows are read through named queries, which are registered on first need. The
 * definitions must live as long as the dialogs, because the dialog keeps a reference.
 */
#include "cashbank/uGelirGiderAdi.h"

#include "platform/ui/combos.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace cashbank {

// Each points at the editor of its kind opened last and is null once that one is destroyed.
TfrmGelirIslemAdi *frmGelirIslemAdi = nullptr;
TfrmGiderIslemAdi *frmGiderIslemAdi = nullptr;

namespace {

// Derives everything in which the two editors differ from one flag, so table, column and SQL
// cannot drift apart. Only identifiers are put into the SQL text; the values stay parameters.
IslemAdiTanimi tanim(bool gelir)
{
    IslemAdiTanimi t;
    const QString tur = gelir ? QStringLiteral("GELIR") : QStringLiteral("GIDER");
    t.formAdi = gelir ? QStringLiteral("TfrmGelirIslemAdi") : QStringLiteral("TfrmGiderIslemAdi");
    t.globalAdi = gelir ? QStringLiteral("frmGelirIslemAdi") : QStringLiteral("frmGiderIslemAdi");
    t.baslik = gelir ? QStringLiteral("GELİR ADI TANIMLAMA") : QStringLiteral("GİDER ADI TANIMLAMA");
    // GELIR gives table TBLGELIRADI and column GELIRADI; GIDER gives TBLGIDERADI and GIDERADI.
    t.tablo = QStringLiteral("TBL%1ADI").arg(tur);
    t.kolon = QStringLiteral("%1ADI").arg(tur);
    t.kutu = gelir ? QStringLiteral("txtGelirAdi") : QStringLiteral("txtGiderAdi");
    t.etiket = gelir ? QStringLiteral("Gelir Adı") : QStringLiteral("Gider Adı");
    t.sorgu = gelir ? Sorgu::QryGelirAdi : Sorgu::QryGiderAdi;
    t.barYonetici = gelir ? QStringLiteral("barMngGelirAdi") : QStringLiteral("barMngGiderAdi");
    t.bosAdMesaji = gelir ? QStringLiteral("YENİ Butonuna Basarak GELİR ADI Bilgisini Yazıniz.")
                          : QStringLiteral("YENİ Butonuna Basarak GİDER ADI Bilgisini Yazıniz.");
    t.insertSql = QStringLiteral("INSERT INTO %1 (%2,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2) RETURNING ID")
                      .arg(t.tablo, t.kolon);
    t.updateSql =
        QStringLiteral("UPDATE %1 SET %2=:param0,EDITUSER=:param1,EDITDATE=:param2 WHERE ID=:GID").arg(t.tablo, t.kolon);
    t.deleteIdParam = gelir ? QStringLiteral("GEID") : QStringLiteral("GIID");
    // For income this becomes "delete from TBLGELIRADI where (ID=:GEID)"; the parameter name is
    // kept beside the text because the caller binds by it.
    t.deleteSql = QStringLiteral("delete from %1 where (ID=:%2)").arg(t.tablo, t.deleteIdParam);
    // Only the expense editor carries the four audit columns in its grid.
    t.denetimKolonlari = !gelir;
    return t;
}

} // namespace

// Built on the first call and kept to the end of the program, which the reference held by the
// dialog relies on.
const IslemAdiTanimi &gelirAdiTanimi()
{
    static const IslemAdiTanimi t = tanim(true);
    return t;
}

const IslemAdiTanimi &giderAdiTanimi()
{
    static const IslemAdiTanimi t = tanim(false);
    return t;
}

void gelirGiderSorgulariniKaydet()
{
    // The initialiser of a static runs once, so callers may call this before every read at no
    // cost.
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryGelirAdi, Sql::QryGelirAdi);
        core::registerNamedQuery(Sorgu::QryGiderAdi, Sql::QryGiderAdi);
        return true;
    }();
    (void)kayitli;
}

namespace {

// Hands the shared name editor its SQL in the order its record expects; GID is the id parameter of
// the update.
core::AdTanimSql adSql(const IslemAdiTanimi &t)
{
    return {t.kolon, t.bosAdMesaji, t.insertSql, t.updateSql, QStringLiteral("GID"), t.deleteSql, t.deleteIdParam};
}

} // namespace

TfrmIslemAdi::TfrmIslemAdi(const IslemAdiTanimi &t, QWidget *owner) : core::TfrmAdTanim(adSql(t), owner), m_tanim(t)
{
    setWindowTitle(t.baslik);
    // Closing destroys the dialog, so a caller must not touch its pointer after exec() or close().
    setAttribute(Qt::WA_DeleteOnClose);
    resize(400, 450);

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    auto *label = new QLabel(t.etiket, this);
    txtAd = new ui::TextEdit(this);
    txtAd->setObjectName(t.kutu);
    txtAd->setMaxLength(30); // GELIRADI / GIDERADI: a longer name could never be saved
    label->setBuddy(txtAd);
    Edit1 = core::gizliKutu(this, QStringLiteral("Edit1"));
    EditSelection = core::gizliKutu(this, QStringLiteral("EditSelection"));

    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowHeight(25);
    cxGrid1->setHeaderHeight(25);
    cxGrid1->setFilterButtonsVisible(true);
    cxGrid1->setFilterBoxVisible(false);
    cxGrid1->setNavigatorVisible(false);
    cxGrid1->setWheelMovesFocus(true);
    // The ID column is hidden but stays in the grid, since update and delete address a name by its
    // id.
    std::vector<ui::GridColumn> cols;
    ui::GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.visible = false;
    cols.push_back(id);
    ui::GridColumn ad;
    ad.fieldName = t.kolon;
    ad.caption = t.etiket;
    ad.width = 300;
    if (t.denetimKolonlari) {
        ad.minWidth = 244;
        ad.movable = false;
    }
    cols.push_back(ad);
    // The audit columns are loaded but hidden, with the bare field name as caption.
    if (t.denetimKolonlari)
        for (const char *c : {"SAVEUSER", "SAVEDATE", "EDITUSER", "EDITDATE"}) {
            ui::GridColumn a;
            a.fieldName = QString::fromLatin1(c);
            a.caption = a.fieldName;
            a.visible = false;
            cols.push_back(a);
        }
    cxGrid1->setColumns(cols);
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);

    auto *panel = new QHBoxLayout;
    panel->addWidget(label);
    panel->addWidget(txtAd, 1);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(panel);
    box->addWidget(cxGrid1, 1);

    baglantilariKur();

    DosMove1 = core::DosMoveKur(this);
    core::FormOlcekle(this);
    // Last, because it needs the row set created above; without a connection the grid just stays
    // empty.
    gridYenile();
}

TfrmIslemAdi::~TfrmIslemAdi() = default;

// Rereads all names into the row set the grid already shows.
void TfrmIslemAdi::gridYenile()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    gelirGiderSorgulariniKaydet();
    db::Query &q = core::frmDmDac->query(m_tanim.sorgu);
    // The query object is shared under its name and may still be open from an earlier read. The
    // rows are taken out whole, so it can be closed again at once.
    q.close();
    db::RowSet rows = q.openAll();
    q.close();
    m_rows->setRowSet(std::move(rows));
}

TfrmGelirIslemAdi::TfrmGelirIslemAdi(QWidget *owner) : TfrmIslemAdi(gelirAdiTanimi(), owner)
{
    setObjectName(QStringLiteral("frmGelirIslemAdi"));
    frmGelirIslemAdi = this;
}
TfrmGelirIslemAdi::~TfrmGelirIslemAdi()
{
    // Leaves the pointer alone if a newer editor has replaced it.
    if (frmGelirIslemAdi == this)
        frmGelirIslemAdi = nullptr;
}

TfrmGiderIslemAdi::TfrmGiderIslemAdi(QWidget *owner) : TfrmIslemAdi(giderAdiTanimi(), owner)
{
    setObjectName(QStringLiteral("frmGiderIslemAdi"));
    frmGiderIslemAdi = this;
}
TfrmGiderIslemAdi::~TfrmGiderIslemAdi()
{
    if (frmGiderIslemAdi == this)
        frmGiderIslemAdi = nullptr;
}

// Refills a name box without losing what stands in it. Without a connection the box is left
// untouched.
void islemAdlariniDoldur(ui::LookupCombo &kutu, bool gelir)
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    gelirGiderSorgulariniKaydet();
    const QString kolon = gelir ? QStringLiteral("GELIRADI") : QStringLiteral("GIDERADI");
    // Taken before the new rows go in, which may drop the current value.
    const QString yazilan = kutu.text();
    try {
        // The name column is both key and display text, so the box's value is the name itself and
        // not an ID.
        kutu.setRowSet(core::frmDmDac->okuHepsi(gelir ? Sorgu::QryGelirAdi : Sorgu::QryGiderAdi), kolon, kolon);
    } catch (const std::exception &) {
        // The names are a convenience; typed text is accepted without them.
    }
    // A name that is in the list is selected again. One that is not, such as a name since deleted,
    // leaves the box null and is put back as free text.
    kutu.setValue(yazilan.isEmpty() ? QVariant() : QVariant(yazilan));
    if (kutu.isNull())
        kutu.setEditText(yazilan);
}

} // namespace cashbank
