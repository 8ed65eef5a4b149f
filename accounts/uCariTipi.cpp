/*
 * Modal editors for three lists of names that the account card looks up. The shared constructor
 * hands the list's statements to core::TfrmAdTanim through adSql, builds the controls with that
 * list's texts and then loads the grid. The three subclasses add just an object name and a global
 * pointer to the open window.
 */
#include "accounts/uCariTipi.h"

#include "accounts/ledger.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/textedits.h"

namespace accounts {

TfrmCariTipi *frmCariTipi = nullptr;
TfrmCariGrup *frmCariGrup = nullptr;
TfrmCariCalDrm *frmCariCalDrm = nullptr;

namespace {

core::AdTanimSql adSql(const CariTanimi &t)
{
    return {.tablo = t.tablo,
            .kolon = t.kolon,
            .sorgu = t.sorgu,
            .sorgulariKaydet = &sorgulariKaydet,
            .bosAdMesaji = t.bosAdMesaji,
            .insertSql = t.insertSql,
            .updateSql = t.updateSql,
            .updateIdParam = t.updateIdParam,
            .deleteSql = t.deleteSql,
            .deleteIdParam = t.deleteIdParam,
            .kullanimSql = t.kullanimSql,
            .kullanimParam = t.kullanimParam};
}

} // namespace

// The description is kept by reference in m_tanim, so it has to outlive the editor. The controls
// must be built before gridYenile() has a grid to fill.
TfrmCariTanim::TfrmCariTanim(const CariTanimi &tanim, QWidget *owner)
    : core::TfrmAdTanim(adSql(tanim), owner), m_tanim(tanim)
{
    kontrolleriKur({.baslik = tanim.baslik}, tanim.etiket, tanim.metinKutusu, tanim.izgaraBasligi);
    DosMove1->setActive(tanim.enterTab);
    // The card editor opens the list's query; the editor shows what it holds.
    gridYenile();
}

TfrmCariTanim::~TfrmCariTanim() = default;

void TfrmCariTanim::silmeSonrasi(core::SaveOutcome o)
{
    // A deletion that was cancelled or refused leaves the focus alone; after the other outcomes it
    // returns to the name box if the list asks for that.
    if (o == core::SaveOutcome::Cancelled || o == core::SaveOutcome::Refused)
        return;
    if (m_tanim.silSonraYenidenAc)
        txtAd->setFocus();
}
TfrmCariTipi::TfrmCariTipi(QWidget *owner) : TfrmCariTanim(cariTipiTanimi(), owner)
{
    setObjectName(QStringLiteral("frmCariTipi"));
    frmCariTipi = this;
}
TfrmCariTipi::~TfrmCariTipi()
{
    // Clears the pointer only if no newer window has taken it over.
    if (frmCariTipi == this)
        frmCariTipi = nullptr;
}

TfrmCariGrup::TfrmCariGrup(QWidget *owner) : TfrmCariTanim(cariGrupTanimi(), owner)
{
    setObjectName(QStringLiteral("frmCariGrup"));
    frmCariGrup = this;
}
TfrmCariGrup::~TfrmCariGrup()
{
    if (frmCariGrup == this)
        frmCariGrup = nullptr;
}

TfrmCariCalDrm::TfrmCariCalDrm(QWidget *owner) : TfrmCariTanim(cariCalDrmTanimi(), owner)
{
    setObjectName(QStringLiteral("frmCariCalDrm"));
    frmCariCalDrm = this;
}
TfrmCariCalDrm::~TfrmCariCalDrm()
{
    if (frmCariCalDrm == this)
        frmCariCalDrm = nullptr;
}

} // namespace accounts
