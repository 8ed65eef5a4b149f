/*
 * Changes the rates of the existing tax groups, using the list window of core::TfrmAdTanim. The
 * constructor gives the base class the table, the query and the columns; the overrides fill and
 * clear the two boxes, check before a save, write the row and refresh the grid. The row being
 * edited is identified by Edit1, which kayitOncesi tests and yaz uses as the key. Only KDVORAN is
 * written, so the group name is shown read-only.
 */
#include "stock/uKdvOranlari.h"

#include "platform/decimal/decimal.h"
#include "core/kayitcubugu.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAdTanim.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"
#include "stock/stoksorgu.h"

#include <QFormLayout>
#include <QLineEdit>

#include <stdexcept>

namespace stock {

TfrmKdvOranlari *frmKdvOranlari = nullptr;

// Returns no value for blank text as well as for text that does not parse, so the caller can tell
// a missing rate from a typed 0.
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

TfrmKdvOranlari::TfrmKdvOranlari(QWidget *owner)
    : core::TfrmAdTanim({.tablo = QStringLiteral("TBLSTOKKDV"),
                         .kolon = QStringLiteral("KDVGRUP"),
                         .sorgu = Sorgu::QryStokKdv,
                         .sorgulariKaydet = &sorgulariKaydet},
                        owner)
{
    setObjectName(QStringLiteral("frmKdvOranlari"));
    frmKdvOranlari = this;

    txtKdvGrubu = new ui::TextEdit(this);
    txtKdvGrubu->setObjectName(QStringLiteral("txtKdvGrubu"));
    txtKdvGrubu->setReadOnly(true);
    txtKdvOrani = new ui::TextEdit(this);
    txtKdvOrani->setObjectName(QStringLiteral("txtKdvOrani"));
    txtKdvOrani->setMaxLength(20);

    ui::GridColumn id, grup, oran;
    id.fieldName = QStringLiteral("ID");
    id.visible = false;
    grup.fieldName = QStringLiteral("KDVGRUP");
    grup.caption = QStringLiteral("KDV Grubu");
    grup.width = 180;
    oran.fieldName = QStringLiteral("KDVORAN");
    oran.caption = QStringLiteral("KDV Oranı");
    oran.width = 150;

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("KDV Grubu"), txtKdvGrubu);
    form->addRow(QStringLiteral("KDV Oranı"), txtKdvOrani);
    // yeniVeSil is false because this window only changes rates; groups are neither added nor
    // deleted here.
    kontrolleriKur({.baslik = QStringLiteral("KDV ORANLARI"), .boyut = QSize(420, 360), .yeniVeSil = false}, form,
                   {id, grup, oran});
    // Comes last, so that the boxes written by satirDoldur exist before rows arrive.
    gridYenile();
}

TfrmKdvOranlari::~TfrmKdvOranlari()
{
    if (frmKdvOranlari == this)
        frmKdvOranlari = nullptr;
}

void TfrmKdvOranlari::satirDoldur(const ui::GridView &v, int row)
{
    // Columns are found by field name, so their order in the grid can change without touching this
    // code.
    txtKdvGrubu->setText(v.value(row, v.columnIndex(QStringLiteral("KDVGRUP"))).toString().trimmed());
    const decimal::Decimal oran = decimal::Decimal::fromDouble(v.value(row, v.columnIndex(QStringLiteral("KDVORAN"))).toDouble());
    txtKdvOrani->setText(oran.toString(2));
}

void TfrmKdvOranlari::kutulariTemizle(bool)
{
    txtKdvGrubu->clear();
    txtKdvOrani->clear();
}

// Lets a save go ahead only with the right to write, a chosen row (an ID other than 0) and a
// database module.
bool TfrmKdvOranlari::kayitOncesi()
{
    if (!core::yazmaYetkisi(true))
        return false;
    return core::gizliId(Edit1) != 0 && core::frmDmDac;
}

void TfrmKdvOranlari::yaz(core::SaveWriter &w)
{
    // Text that is no number fails here and is reported by the not-saved form.
    const auto oran = kdvOraniOku(txtKdvOrani->text());
    if (!oran)
        throw std::invalid_argument("not a rate");
    // The rate is sent as a decimal with four places: 18.5 becomes raw 185000 with scale 4.
    w.updateRecord(QStringLiteral("TBLSTOKKDV"), QStringLiteral("UPDATE TBLSTOKKDV SET KDVORAN=:KDVORAN WHERE ID=:KID"),
                   {{QStringLiteral("KDVORAN"), decimal::Decimal{decimal::Decimal::fromDouble(*oran).raw(), 4}},
                    {QStringLiteral("KID"), core::gizliId(Edit1)}});
}

void TfrmKdvOranlari::kayitSonrasi(core::SaveOutcome o)
{
    // After any other outcome the grid is not read again, so the typed rate is not replaced by a
    // refresh from here.
    if (o == core::SaveOutcome::Done)
        gridYenile();
}

} // namespace stock
