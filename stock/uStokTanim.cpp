/*
 * Maintains the lists of stock units and stock groups with one form class. A StokTanimi record
 * supplies what differs between the two: captions, object names, the list query, the SQL for
 * saving and deleting, and the query that counts the cards using a name. The base class takes the
 * SQL part, while this class fills the grid, handles the keys and starts a delete.
 */
#include "stock/uStokTanim.h"

#include "core/formyardim.h"
#include "core/formutils.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/stoksorgu.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

const StokTanimi &stokBirimTanimi()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The ID parameter is named next to each statement because the names differ: BID in the
    // update, FID in the delete.
    static const StokTanimi t = {
        QStringLiteral("STOK BİRİM TANIMLAMA"),
        QStringLiteral("Birim Adı"),
        QStringLiteral("txtStokBirim"),
        QStringLiteral("BIRIMADI"),
        Sorgu::QryStokBirim,
        QStringLiteral("Birim Adı"),
        {QStringLiteral("TBLSTOKBIRIM"), QStringLiteral("BIRIMADI"),
         QStringLiteral("YENİ Butonuna Basarak STOK BİRİM Bilgisini Yazıniz."),
         QStringLiteral("INSERT INTO TBLSTOKBIRIM (BIRIMADI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2) "
                        "RETURNING ID"),
         QStringLiteral("UPDATE TBLSTOKBIRIM SET BIRIMADI=:param0,EDITUSER=:param1,EDITDATE=:param2 WHERE ID=:BID"),
         QStringLiteral("BID"), QStringLiteral("delete from TBLSTOKBIRIM where (ID=:FID)"), QStringLiteral("FID")},
        QStringLiteral("Select Count(TBLSTOKKAYIT.BIRIM) As KAYSAY From TBLSTOKKAYIT Where TBLSTOKKAYIT.BIRIM=:SB"),
    };
    return t;
}

const StokTanimi &stokGrupTanimi()
{
    // The values follow the member order of StokTanimi, so a new member there has to be added to
    // both records. Here update and delete share the parameter name GID.
    static const StokTanimi t = {
        QStringLiteral("STOK GRUP TANIMLAMA"),
        QStringLiteral("Stok Grup Adı"),
        QStringLiteral("txtStokGrup"),
        QStringLiteral("GRUPADI"),
        Sorgu::QryStokGrup,
        QStringLiteral("Stok Grup Adı"),
        {QStringLiteral("TBLSTOKGRUP"), QStringLiteral("GRUPADI"),
         QStringLiteral("YENİ Butonuna Basarak STOK GRUP Bilgisini Yazıniz."),
         QStringLiteral("INSERT INTO TBLSTOKGRUP (GRUPADI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2) "
                        "RETURNING ID"),
         QStringLiteral("UPDATE TBLSTOKGRUP SET GRUPADI=:param0,EDITUSER=:param1,EDITDATE=:param2 WHERE ID=:GID"),
         QStringLiteral("GID"), QStringLiteral("delete from TBLSTOKGRUP where (ID=:GID)"), QStringLiteral("GID")},
        QStringLiteral("Select Count(TBLSTOKKAYIT.GRUP) As KAYSAY From TBLSTOKKAYIT Where TBLSTOKKAYIT.GRUP=:SB"),
    };
    return t;
}

TfrmStokTanim::TfrmStokTanim(const StokTanimi &tanim, QWidget *owner)
    : core::TfrmAdTanim(tanim.sql, owner), m_tanim(tanim)
{
    kontrolleriKur(tanim.baslik, tanim.etiket, tanim.metinKutusu, tanim.izgaraBasligi);
    gridYenile();
}

TfrmStokTanim::~TfrmStokTanim() = default;

void TfrmStokTanim::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A show event comes with every showing; the flag limits the fresh read and the initial focus
    // to the first.
    if (!m_gosterildi) {
        m_gosterildi = true;
        gridYenile();
        txtAd->setFocus();
    }
}

void TfrmStokTanim::keyPressEvent(QKeyEvent *e)
{
    // Handled before QDialog sees the key, because QDialog would answer Escape with reject() and
    // not with close().
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmStokTanim::gridYenile()
{
    // Without a connection the grid keeps its rows, so the form can be constructed with no
    // database open.
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    m_rows->setRowSet(sorguOku(m_tanim.sorgu));
}

void TfrmStokTanim::barSilClick()
{
    if (!core::silmeYetkisi())
        return;
    // Cards are counted by the name they hold, not by the ID of the unit or group. The record
    // lives on the stack, so the pointer given to kaydiSil is good only during that call.
    const core::AdKullanimi kullanim{m_tanim.sql.tablo, m_tanim.kolon, m_tanim.kullanimSql, QStringLiteral("SB")};
    kaydiSil(&kullanim);
}

} // namespace stock
