#include "accounts/uCariTipi.h"

#include "accounts/ledger.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "accounts/formyardim.h"

namespace accounts {

TfrmCariTipi *frmCariTipi = nullptr;
TfrmCariGrup *frmCariGrup = nullptr;
TfrmCariCalDrm *frmCariCalDrm = nullptr;

namespace {

core::AdTanimSql adSql(const CariTanimi &t)
{
    return {t.kolon, t.bosAdMesaji, t.insertSql, t.updateSql, t.updateIdParam, t.deleteSql, t.deleteIdParam};
}

} // namespace

TfrmCariTanim::TfrmCariTanim(const CariTanimi &tanim, QWidget *owner)
    : core::TfrmAdTanim(adSql(tanim), owner), m_tanim(tanim)
{
    kontrolleriKur(tanim.baslik, tanim.etiket, tanim.metinKutusu, tanim.izgaraBasligi);
    DosMove1->setActive(tanim.enterTab);
    // The card editor opens the list's query; the editor shows what it holds.
    gridYenile();
}

TfrmCariTanim::~TfrmCariTanim() = default;

void TfrmCariTanim::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_gosterildi) {
        m_gosterildi = true;
        txtAd->setFocus();
    }
}

void TfrmCariTanim::gridYenile()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    sorgulariKaydet();
    db::Query &q = core::frmDmDac->query(m_tanim.sorgu);
    q.close();
    db::RowSet rows = q.openAll();
    q.close();
    m_rows->setRowSet(std::move(rows));
}

void TfrmCariTanim::barSilClick()
{
    if (!core::silmeYetkisi())
        return;
    const core::AdKullanimi kullanim{m_tanim.tablo, m_tanim.kolon, m_tanim.kullanimSql, m_tanim.kullanimParam};
    const core::SaveOutcome o = kaydiSil(&kullanim);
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
