#include "stock/uKdvOranlari.h"

#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "platform/decimal/decimal.h"
#include "core/formutils.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAdTanim.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/stoksorgu.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace stock {

TfrmKdvOranlari *frmKdvOranlari = nullptr;

std::optional<double> kdvOraniOku(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto c = decimal::Decimal::parse(t);
    if (!c)
        return std::nullopt;
    return c->toDouble();
}

TfrmKdvOranlari::TfrmKdvOranlari(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKdvOranlari"));
    setWindowTitle(QStringLiteral("KDV ORANLARI"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(420, 360);
    frmKdvOranlari = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    txtKdvGrubu = new ui::TextEdit(this);
    txtKdvGrubu->setObjectName(QStringLiteral("txtKdvGrubu"));
    txtKdvGrubu->setReadOnly(true);
    txtKdvOrani = new ui::TextEdit(this);
    txtKdvOrani->setObjectName(QStringLiteral("txtKdvOrani"));
    txtKdvOrani->setMaxLength(20);
    Edit1 = core::gizliKutu(this, QStringLiteral("Edit1"));

    cxGrid1 = core::adListesiIzgarasi(this);
    ui::GridColumn id, grup, oran;
    id.fieldName = QStringLiteral("ID");
    id.visible = false;
    grup.fieldName = QStringLiteral("KDVGRUP");
    grup.caption = QStringLiteral("KDV Grubu");
    grup.width = 180;
    oran.fieldName = QStringLiteral("KDVORAN");
    oran.caption = QStringLiteral("KDV Oranı");
    oran.width = 150;
    cxGrid1->setColumns({id, grup, oran});
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("KDV Grubu"), txtKdvGrubu);
    form->addRow(QStringLiteral("KDV Oranı"), txtKdvOrani);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(form);
    box->addWidget(cxGrid1, 1);

    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(cxGrid1, &ui::DataGrid::cellClicked, this, [this](int row, int) { satirAl(row); });
    core::DosMoveKur(this);
    core::FormOlcekle(this);
    gridYenile();
}

TfrmKdvOranlari::~TfrmKdvOranlari()
{
    if (frmKdvOranlari == this)
        frmKdvOranlari = nullptr;
}

void TfrmKdvOranlari::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmKdvOranlari::gridYenile()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    m_rows->setRowSet(sorguOku(Sorgu::QryStokKdv));
}

void TfrmKdvOranlari::satirAl(int viewRow)
{
    ui::GridView *v = cxGrid1->view();
    if (viewRow < 0 || viewRow >= v->rowCount())
        return;
    Edit1->setText(v->value(viewRow, v->columnIndex(QStringLiteral("ID"))).toString());
    txtKdvGrubu->setText(v->value(viewRow, v->columnIndex(QStringLiteral("KDVGRUP"))).toString().trimmed());
    const decimal::Decimal oran = decimal::Decimal::fromDouble(v->value(viewRow, v->columnIndex(QStringLiteral("KDVORAN"))).toDouble());
    txtKdvOrani->setText(oran.toString(2));
}

void TfrmKdvOranlari::barKaydetClick()
{
    if (core::session().YetkiDuzenle != 1) {
        ui::showMessage(QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"),
                        QMessageBox::Warning);
        return;
    }
    if (Edit1->text().trimmed().isEmpty() || !core::frmDmDac)
        return;
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    const QString metin = txtKdvOrani->text();
    const qint64 id = Edit1->text().trimmed().toLongLong();
    r.write = [metin, id](core::SaveWriter &w) {
        // Text that is no number fails here and is reported by the not-saved form.
        const auto oran = kdvOraniOku(metin);
        if (!oran)
            throw std::invalid_argument("not a rate");
        w.updateRecord(QStringLiteral("UPDATE TBLSTOKKDV SET KDVORAN=:KDVORAN WHERE ID=:KID"),
                       {{QStringLiteral("KDVORAN"), decimal::Decimal{decimal::Decimal::fromDouble(*oran).raw(), 4}},
                        {QStringLiteral("KID"), id}});
    };
    if (core::saveRecord(r) == core::SaveOutcome::Done)
        gridYenile();
}

} // namespace stock
