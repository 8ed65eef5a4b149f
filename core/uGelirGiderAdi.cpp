/*
 * Builds two small windows for maintaining the names of income and expense kinds, and fills combo
 * boxes elsewhere with those names. Both windows share one class; a description record, made once
 * for each kind, supplies the texts, table, column, SQL and parameter names that differ. The
 * record is converted to the form the base class takes, and the constructor then adds the name box
 * and the grid columns. The two list queries are registered in the data module's catalogue before
 * the combo filling reads them.
 */
#include "core/uGelirGiderAdi.h"

#include "platform/ui/combos.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"

#include <QHBoxLayout>
#include <QLabel>

namespace core {

// Each pointer is set by its window's constructor and cleared by its destructor, so a non-null
// value means the window exists, not that it is visible.
TfrmGelirIslemAdi *frmGelirIslemAdi = nullptr;
TfrmGiderIslemAdi *frmGiderIslemAdi = nullptr;

namespace {

// With gelir true, tur is GELIR, so the table becomes TBLGELIRADI and the column GELIRADI; with
// false they are TBLGIDERADI and GIDERADI. The SQL below is built from these two, so they must be
// set first.
IslemAdiTanimi tanim(bool gelir)
{
    IslemAdiTanimi t;
    const QString tur = gelir ? QStringLiteral("GELIR") : QStringLiteral("GIDER");
    t.formAdi = gelir ? QStringLiteral("TfrmGelirIslemAdi") : QStringLiteral("TfrmGiderIslemAdi");
    t.globalAdi = gelir ? QStringLiteral("frmGelirIslemAdi") : QStringLiteral("frmGiderIslemAdi");
    t.baslik = gelir ? QStringLiteral("GELİR ADI TANIMLAMA") : QStringLiteral("GİDER ADI TANIMLAMA");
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
    // The parameter name differs between the kinds and is written into the delete statement, so it
    // travels in the record for the code that binds the ID. The update statement uses GID for
    // both, which adSql repeats as a literal; change the two together.
    t.deleteIdParam = gelir ? QStringLiteral("GEID") : QStringLiteral("GIID");
    t.deleteSql = QStringLiteral("delete from %1 where (ID=:%2)").arg(t.tablo, t.deleteIdParam);
    t.denetimKolonlari = !gelir;
    return t;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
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
    // The initialiser of a local static runs once, so later calls cost nothing. Should a
    // registration throw, the static stays uninitialised and the next call tries again.
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryGelirAdi, Sql::QryGelirAdi);
        core::registerNamedQuery(Sorgu::QryGiderAdi, Sql::QryGiderAdi);
        return true;
    }();
    (void)kayitli;
}

namespace {

core::AdTanimSql adSql(const IslemAdiTanimi &t)
{
    return {.tablo = t.tablo,
            .kolon = t.kolon,
            .sorgu = t.sorgu,
            .sorgulariKaydet = &gelirGiderSorgulariniKaydet,
            .bosAdMesaji = t.bosAdMesaji,
            .insertSql = t.insertSql,
            .updateSql = t.updateSql,
            .updateIdParam = QStringLiteral("GID"),
            .deleteSql = t.deleteSql,
            .deleteIdParam = t.deleteIdParam};
}

} // namespace

// The order matters: adKutusuKur must run before txtAd and lblAd are used, kontrolleriKur before
// cxGrid1 is touched, and the grid is refreshed last, when its columns exist.
TfrmIslemAdi::TfrmIslemAdi(const IslemAdiTanimi &t, QWidget *owner) : core::TfrmAdTanim(adSql(t), owner)
{
    // Names are kept as typed, up to the column's 30 letters.
    adKutusuKur(t.etiket, t.kutu);
    txtAd->setCharCase(ui::CharCase::Normal);
    txtAd->setKeyFilters(ui::KeyFilter::None);
    txtAd->setMaxLength(30);
    auto *panel = new QHBoxLayout;
    panel->addWidget(lblAd);
    panel->addWidget(txtAd, 1);

    std::vector<ui::GridColumn> cols;
    ui::GridColumn id;
    id.fieldName = QStringLiteral("ID");
    // The ID stays in the grid as a hidden column, so each row carries its key next to the name.
    id.visible = false;
    cols.push_back(id);
    ui::GridColumn ad;
    ad.fieldName = t.kolon;
    ad.caption = t.etiket;
    ad.width = 300;
    // Only the expense window sets this flag; its name column gets a fixed place and a least
    // width, and the four columns for who saved and edited a row are added hidden.
    if (t.denetimKolonlari) {
        ad.minWidth = 244;
        ad.movable = false;
    }
    cols.push_back(ad);
    if (t.denetimKolonlari)
        for (const char *c : {"SAVEUSER", "SAVEDATE", "EDITUSER", "EDITDATE"}) {
            ui::GridColumn a;
            a.fieldName = QString::fromLatin1(c);
            a.caption = a.fieldName;
            a.visible = false;
            cols.push_back(a);
        }
    kontrolleriKur({.baslik = t.baslik, .boyut = QSize(400, 450), .cubukAdi = QStringLiteral("Komutlar")}, panel,
                   std::move(cols));
    cxGrid1->setHeaderHeight(25);
    cxGrid1->setFilterButtonsVisible(true);
    gridYenile();
}

TfrmIslemAdi::~TfrmIslemAdi() = default;

TfrmGelirIslemAdi::TfrmGelirIslemAdi(QWidget *owner) : TfrmIslemAdi(gelirAdiTanimi(), owner)
{
    setObjectName(QStringLiteral("frmGelirIslemAdi"));
    frmGelirIslemAdi = this;
}
TfrmGelirIslemAdi::~TfrmGelirIslemAdi()
{
    // The test matters if a second window was created meanwhile: the global then points to the
    // newer one and must not be cleared by the older one's end.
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

// Replaces the list of names while keeping what the user has typed. Without a connection the box
// is left untouched.
void islemAdlariniDoldur(ui::LookupCombo &kutu, bool gelir)
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    gelirGiderSorgulariniKaydet();
    const QString kolon = gelir ? QStringLiteral("GELIRADI") : QStringLiteral("GIDERADI");
    // Read before the new rows are set, since the text has to be put back afterwards.
    const QString yazilan = kutu.text();
    try {
        kutu.setRowSet(core::frmDmDac->okuHepsi(gelir ? Sorgu::QryGelirAdi : Sorgu::QryGiderAdi), kolon, kolon);
    } catch (const std::exception &) {
        // The names are a convenience; typed text is accepted without them.
    }
    // An empty text becomes a null value, not a search for an empty name. The name column is given
    // for both roles above, so the typed name itself serves as the value. If the box is still null
    // afterwards, as for a name not in the list, the text is put back as free text.
    kutu.setValue(yazilan.isEmpty() ? QVariant() : QVariant(yazilan));
    if (kutu.isNull())
        kutu.setEditText(yazilan);
}

} // namespace core
