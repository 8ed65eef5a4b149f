#include "accounts/uCariTipi.h"

#include "accounts/ledger.h"
#include "core/formutils.h"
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

TfrmCariTanim::TfrmCariTanim(const CariTanimi &tanim, QWidget *owner) : QDialog(owner), m_tanim(tanim)
{
    setWindowTitle(tanim.baslik);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(457, 500);

    QToolBar *bar = komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barYeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    barSil->setEnabled(false);

    lblAd = new QLabel(tanim.etiket, this);
    txtAd = new ui::TextEdit(this);
    txtAd->setObjectName(tanim.metinKutusu);
    txtAd->setCharCase(ui::CharCase::Upper);
    txtAd->setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    txtAd->setMaxLength(20);
    lblAd->setBuddy(txtAd);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    EditSelection = new QLineEdit(this);
    EditSelection->setObjectName(QStringLiteral("EditSelection"));
    EditSelection->hide();

    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowHeight(25);
    cxGrid1->setFilterBoxVisible(false);
    cxGrid1->setFooterVisible(false);
    cxGrid1->setNavigatorVisible(false);
    cxGrid1->setWheelMovesFocus(true);
    ui::GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.caption = QStringLiteral("ID");
    id.visible = false;
    ui::GridColumn ad;
    ad.fieldName = tanim.kolon;
    ad.caption = tanim.izgaraBasligi;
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

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(cxGrid1, &ui::DataGrid::cellClicked, this, [this](int row, int) {
        satirAl(row);
        EditSelection->setText(QStringLiteral("1"));
    });
    connect(cxGrid1, &ui::DataGrid::focusedRowChanged, this, [this](int, int current) {
        if (EditSelection->text() == QLatin1String("1"))
            satirAl(current);
    });
    cxGrid1->table()->viewport()->installEventFilter(this);

    DosMove1 = core::DosMoveKur(this);
    DosMove1->setActive(tanim.enterTab);
    core::FormOlcekle(this);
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

bool TfrmCariTanim::eventFilter(QObject *o, QEvent *e)
{
    // The wheel picks rows: from the first turn on, each focused row is loaded into the panel.
    if (o == cxGrid1->table()->viewport() && e->type() == QEvent::Wheel)
        EditSelection->setText(QStringLiteral("1"));
    return QDialog::eventFilter(o, e);
}

void TfrmCariTanim::satirAl(int viewRow)
{
    if (viewRow < 0 || viewRow >= cxGrid1->view()->rowCount())
        return;
    const int idCol = cxGrid1->view()->columnIndex(QStringLiteral("ID"));
    const int adCol = cxGrid1->view()->columnIndex(m_tanim.kolon);
    Edit1->setText(cxGrid1->view()->value(viewRow, idCol).toString());
    txtAd->setText(cxGrid1->view()->value(viewRow, adCol).toString());
    barSil->setEnabled(true);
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
    accounts::izgaraAlanlariniBagla(*cxGrid1);
}

void TfrmCariTanim::barYeniClick()
{
    Edit1->clear();
    EditSelection->clear();
    txtAd->clear();
    barSil->setEnabled(false);
    txtAd->setFocus();
}

void TfrmCariTanim::sonrakiHazirlik()
{
    Edit1->clear();
    txtAd->clear();
    barSil->setEnabled(false);
    gridYenile();
}

void TfrmCariTanim::barKaydetClick()
{
    const QString ad = txtAd->trimmedText();
    if (ad.isEmpty()) {
        ui::showMessage(m_tanim.bosAdMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        txtAd->setFocus();
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.write = [this, ad](core::SaveWriter &w) {
        const core::Session &s = core::session();
        if (!w.editing()) {
            const qint32 id = w.insert(m_tanim.insertSql, {{QStringLiteral("param0"), ad},
                                                            {QStringLiteral("param1"), s.KullaniciAdi},
                                                            {QStringLiteral("param2"), core::auditTime()}});
            Edit1->setText(QString::number(id));
        } else {
            w.updateRecord(m_tanim.updateSql,
                           {{QStringLiteral("param0"), ad},
                            {QStringLiteral("param1"), s.KullaniciAdi},
                            {QStringLiteral("param2"), core::auditTime()},
                            {m_tanim.updateIdParam, Edit1->text().trimmed().toInt()}},
                           false);
        }
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        sonrakiHazirlik();
}

void TfrmCariTanim::barSilClick()
{
    if (core::session().YetkiSil != 1) {
        ui::showMessage(QStringLiteral("Kayıt SİLME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"),
                        QMessageBox::Warning);
        return;
    }
    if (!core::frmDmDac)
        return;
    const int row = cxGrid1->focusedRow();
    const QString ad = row >= 0 ? cxGrid1->view()->value(row, cxGrid1->view()->columnIndex(m_tanim.kolon)).toString()
                                : txtAd->trimmedText();
    try {
        if (tanimKullanimSayisi(*core::frmDmDac, m_tanim, ad) > 0) {
            ui::showMessage(QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez..."), QStringLiteral("UYARI"),
                            QMessageBox::Warning);
            return;
        }
    } catch (const std::exception &) {
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.closeFormAfterDelete = false;
    const int id = Edit1->text().trimmed().toInt();
    r.write = [this, id](core::SaveWriter &w) { w.remove(m_tanim.deleteSql, {{m_tanim.deleteIdParam, id}}); };
    const core::SaveOutcome o = core::deleteRecord(r);
    if (o == core::SaveOutcome::Cancelled || o == core::SaveOutcome::Refused)
        return;
    sonrakiHazirlik();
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
