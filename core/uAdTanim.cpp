#include "core/uAdTanim.h"

#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "platform/ui/dosmove.h"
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

namespace core {

ui::DataGrid *adListesiIzgarasi(QWidget *form)
{
    auto *g = new ui::DataGrid(form);
    g->setObjectName(QStringLiteral("cxGrid1"));
    g->setReadOnly(true);
    g->setRowHeight(25);
    g->setFilterBoxVisible(false);
    g->setFooterVisible(false);
    g->setNavigatorVisible(false);
    g->setWheelMovesFocus(true);
    return g;
}

bool adSilinebilir(TfrmDmDac &dm, const AdKullanimi &kullanim, qint64 id)
{
    db::Query &q = dm.QryKayitCount;
    TfrmDmDac::setGenericSql(q, QStringLiteral("select %1 from %2 where ID=:ID").arg(kullanim.kolon, kullanim.tablo));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const bool var = q.next();
    const QString ad = var ? q.value(0).toString().trimmed() : QString();
    q.close();
    if (!var || dm.kayitSay(kullanim.sayimSql, {{kullanim.param, ad}}) == 0)
        return true;
    ui::showMessage(QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez..."), QStringLiteral("UYARI"),
                    QMessageBox::Warning);
    return false;
}

TfrmAdTanim::TfrmAdTanim(AdTanimSql sql, QWidget *owner) : QDialog(owner), m_sql(std::move(sql)) {}

void TfrmAdTanim::kontrolleriKur(const QString &baslik, const QString &etiket, const QString &kutuAdi,
                                 const QString &izgaraBasligi)
{
    setWindowTitle(baslik);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(457, 500);

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    lblAd = new QLabel(etiket, this);
    txtAd = new ui::TextEdit(this);
    txtAd->setObjectName(kutuAdi);
    txtAd->setCharCase(ui::CharCase::Upper);
    txtAd->setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    txtAd->setMaxLength(20);
    lblAd->setBuddy(txtAd);
    Edit1 = gizliKutu(this, QStringLiteral("Edit1"));
    EditSelection = gizliKutu(this, QStringLiteral("EditSelection"));

    cxGrid1 = adListesiIzgarasi(this);
    ui::GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.caption = QStringLiteral("ID");
    id.visible = false;
    ui::GridColumn ad;
    ad.fieldName = m_sql.kolon;
    ad.caption = izgaraBasligi;
    ad.width = 400;
    cxGrid1->setColumns({id, ad});
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);

    auto *panel = new QHBoxLayout;
    panel->addWidget(lblAd);
    panel->addWidget(txtAd, 1);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(panel);
    box->addWidget(cxGrid1, 1);

    baglantilariKur();
    DosMove1 = DosMoveKur(this);
    FormOlcekle(this);
}

TfrmAdTanim::~TfrmAdTanim() = default;

int TfrmAdTanim::exec()
{
    if (!OkumaYetkisiPencereKontrol(this)) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void TfrmAdTanim::setVisible(bool visible)
{
    if (visible && !isVisible() && !OkumaYetkisiPencereKontrol(this))
        return;
    QDialog::setVisible(visible);
}

void TfrmAdTanim::baglantilariKur()
{
    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    core::satirSecimiBagla(this, cxGrid1, EditSelection, [this](int row) { satirAl(row); });
    cxGrid1->table()->viewport()->installEventFilter(this);
}

bool TfrmAdTanim::eventFilter(QObject *o, QEvent *e)
{
    // The wheel picks rows: from the first turn on, each focused row is loaded into the box.
    if (o == cxGrid1->table()->viewport() && e->type() == QEvent::Wheel)
        EditSelection->setText(QStringLiteral("1"));
    return QDialog::eventFilter(o, e);
}

void TfrmAdTanim::satirAl(int viewRow)
{
    if (viewRow < 0 || viewRow >= cxGrid1->view()->rowCount())
        return;
    Edit1->setText(cxGrid1->view()->value(viewRow, cxGrid1->view()->columnIndex(QStringLiteral("ID"))).toString());
    rememberLoaded(Edit1, stampOfRow(*cxGrid1->view(), viewRow));
    txtAd->setText(cxGrid1->view()->value(viewRow, cxGrid1->view()->columnIndex(m_sql.kolon)).toString());
    barSil->setEnabled(true);
}

void TfrmAdTanim::barYeniClick()
{
    Edit1->clear();
    EditSelection->clear();
    txtAd->clear();
    barSil->setEnabled(false);
    txtAd->setFocus();
}

void TfrmAdTanim::sonrakiHazirlik()
{
    Edit1->clear();
    txtAd->clear();
    barSil->setEnabled(false);
    gridYenile();
}

void TfrmAdTanim::barKaydetClick()
{
    const QString ad = txtAd->trimmedText();
    if (ad.isEmpty()) {
        ui::showMessage(m_sql.bosAdMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        txtAd->setFocus();
        return;
    }
    SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = writtenTable(m_sql.insertSql);
    r.write = [this, ad](SaveWriter &w) {
        const Session &s = session();
        const Params p = {{QStringLiteral("param0"), ad},
                          {QStringLiteral("param1"), s.KullaniciAdi},
                          {QStringLiteral("param2"), auditTime()}};
        if (!w.editing()) {
            Edit1->setText(QString::number(w.insert(m_sql.insertSql, p)));
        } else {
            Params u = p;
            u.emplace_back(m_sql.updateIdParam, Edit1->text().trimmed().toInt());
            w.updateRecord(m_sql.updateSql, u, false);
        }
    };
    const SaveOutcome o = saveRecord(r);
    if (o == SaveOutcome::Done || o == SaveOutcome::Failed)
        sonrakiHazirlik();
}

void TfrmAdTanim::barSilClick() { kaydiSil(); }

SaveOutcome TfrmAdTanim::kaydiSil(const AdKullanimi *kullanim)
{
    SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = writtenTable(m_sql.deleteSql);
    r.closeFormAfterDelete = false;
    const int id = Edit1->text().trimmed().toInt();
    if (kullanim) {
        if (!frmDmDac || id == 0)
            return SaveOutcome::Refused;
        try {
            if (!adSilinebilir(*frmDmDac, *kullanim, id))
                return SaveOutcome::Refused;
        } catch (const std::exception &) {
            return SaveOutcome::Refused;
        }
        // A card saved meanwhile by another station with the name counts too: the row is locked by now.
        r.lockedChecks = [k = *kullanim, id] { return adSilinebilir(*frmDmDac, k, id); };
    }
    r.write = [this, id](SaveWriter &w) { w.remove(m_sql.deleteSql, {{m_sql.deleteIdParam, id}}); };
    const SaveOutcome o = deleteRecord(r);
    if (o == SaveOutcome::Done || o == SaveOutcome::Failed)
        sonrakiHazirlik();
    return o;
}

} // namespace core
