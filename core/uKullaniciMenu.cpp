/*
 * Shows or hides the menu commands of one user. KullaniciMenuAc puts the user's name and ID into a
 * new dialog and runs it modally; showing it reads the user's rows into a memory table bound to
 * the grid, and saving writes the AKTIVE text of each row back by its ID. EditKullaniciID has to
 * be filled before the dialog is shown, because both the first load and the reload after a save
 * take the user from it. Rows are only updated here, not added or removed.
 */
#include "core/uKullaniciMenu.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/formyardim.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmKullaniciMenu *frmKullaniciMenu = nullptr;

TfrmKullaniciMenu::TfrmKullaniciMenu(QWidget *parent) : QDialog(parent)
{
    frmKullaniciMenu = this;
    setObjectName(QStringLiteral("frmKullaniciMenu"));
    setWindowTitle(QStringLiteral("KULLANICI MENÜ AYARLAMA"));
    resize(520, 600);

    lblKullaniciAdi = new QLabel(this);
    lblKullaniciAdi->setObjectName(QStringLiteral("lblKullaniciAdi"));
    lblKullaniciAdi->setAlignment(Qt::AlignCenter);
    QFont f = lblKullaniciAdi->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    lblKullaniciAdi->setFont(f);
    EditKullaniciID = gizliKutu(this, QStringLiteral("EditKullaniciID"));

    // The dialog and the grid share this table, so a save reads the edited values straight from
    // it. ID and KULLANICIID have no grid column; ID is kept because the update needs it.
    m_rows = std::make_shared<ui::MemTable>(std::vector<ui::MemTable::Field>{
        {QStringLiteral("ID"), ui::FieldType::Integer},
        {QStringLiteral("KULLANICIID"), ui::FieldType::Integer},
        {QStringLiteral("KOMUTADI"), ui::FieldType::Text, 40},
        {QStringLiteral("AKTIVE"), ui::FieldType::Text, 10}});
    cxGrid1DBTableView1 = new ui::DataGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(false);
    cxGrid1DBTableView1->setNavigatorVisible(false);
    cxGrid1DBTableView1->setFilterBoxVisible(false);
    ui::GridColumn komut;
    komut.fieldName = QStringLiteral("KOMUTADI");
    komut.caption = QStringLiteral("Komut Adı");
    // The grid as a whole is editable, so the command name has to be locked on its own column.
    // That leaves AKTIVE as the one cell the user can change.
    komut.readOnly = true;
    komut.width = 260;
    ui::GridColumn aktive;
    aktive.fieldName = QStringLiteral("AKTIVE");
    aktive.caption = QStringLiteral("Göster / Gizle");
    aktive.kind = ui::ColumnKind::DropDown;
    // The chosen text itself is stored in AKTIVE, so these words are data as well as captions.
    aktive.dropDownItems = {QStringLiteral("Göster"), QStringLiteral("Gizle")};
    aktive.width = 160;
    cxGrid1DBTableView1->setColumns({komut, aktive});
    cxGrid1DBTableView1->setData(m_rows);

    btnKaydet = new QPushButton(QStringLiteral("Kaydet [F2]"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat [F6]"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    // Push buttons in a QDialog are auto-default, and Enter would press one of them. Switched off,
    // Enter in the grid neither saves nor closes.
    btnKaydet->setAutoDefault(false);
    BtnKapat->setAutoDefault(false);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnKaydet);
    alt->addWidget(BtnKapat);
    auto *box = new QVBoxLayout(this);
    box->addWidget(lblKullaniciAdi);
    box->addWidget(cxGrid1DBTableView1, 1);
    box->addLayout(alt);

    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { close(); });
    FormOlcekle(this);
}

TfrmKullaniciMenu::~TfrmKullaniciMenu()
{
    if (frmKullaniciMenu == this)
        frmKullaniciMenu = nullptr;
}

void TfrmKullaniciMenu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QryKullaniciMenuAc(EditKullaniciID->text().trimmed().toInt());
}

void TfrmKullaniciMenu::keyReleaseEvent(QKeyEvent *event)
{
    // The keys named in the button captions are handled here, on release; the buttons get no
    // shortcut of their own.
    if (event->key() == Qt::Key_F2)
        btnKaydetClick();
    else if (event->key() == Qt::Key_F6)
        close();
    else
        QDialog::keyReleaseEvent(event);
}

void TfrmKullaniciMenu::QryKullaniciMenuAc(int kullaniciId)
{
    // Cleared before the connection is checked, so without a connection the grid is empty and a
    // save has no rows to write.
    m_rows->clear();
    if (!arac::baglantiVar())
        return;
    db::Transaction &tr = frmDmDac->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    db::Query q(tr, QryKullaniciMenuSql);
    q.setParam(QStringLiteral("KID"), kullaniciId);
    const db::RowSet rs = q.openAll();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const int row = m_rows->appendRow();
        // The query and the memory table use the same field names, so one list serves for both
        // reading and writing.
        for (const char *alan : {"ID", "KULLANICIID", "KOMUTADI", "AKTIVE"}) {
            const db::Value &v = rs.value(r, QString::fromLatin1(alan));
            m_rows->setValue(row, QString::fromLatin1(alan), v.isNull() ? QVariant() : v.toVariant());
        }
    }
}

void TfrmKullaniciMenu::btnKaydetClick()
{
    QPointer<TfrmKullaniciMenu> self(this);
    // Every row is written, changed or not, within one call of paylasimliYaz: a user with 30
    // commands causes 30 updates.
    const bool ok = arac::paylasimliYaz([this](TfrmDmDac &dm) {
        for (int r = 0; r < m_rows->rowCount(); ++r)
            dm.update(QStringLiteral("UPDATE TBLMENUKULLANICI SET AKTIVE=:AKTIVE WHERE ID=:KID"),
                      {{QStringLiteral("AKTIVE"), m_rows->value(r, QStringLiteral("AKTIVE")).toString().trimmed()},
                       {QStringLiteral("KID"), m_rows->value(r, QStringLiteral("ID")).toInt()}});
    });
    if (ok)
        ui::showMessage(QStringLiteral("Kayıt işlemi tamamlandı..."), QStringLiteral("Bilgi"), QMessageBox::Information);
    // The rows are read again after a failed write too. The dialog then stays open and shows the
    // stored values in place of the edits.
    if (self)
        QryKullaniciMenuAc(EditKullaniciID->text().trimmed().toInt());
    if (ok && self)
        close();
}

void KullaniciMenuAc(QWidget *owner, const QString &kullaniciAdi, int kullaniciId)
{
    QPointer<TfrmKullaniciMenu> f = new TfrmKullaniciMenu(owner);
    // Both values must be set before exec, since showEvent loads the rows for the ID it finds in
    // the box.
    f->lblKullaniciAdi->setText(kullaniciAdi);
    f->EditKullaniciID->setText(QString::number(kullaniciId));
    f->exec();
    // If the owner was destroyed during exec, it took the dialog with it and the pointer is null.
    // Deleting null does nothing, so the dialog is not freed twice.
    delete f.data();
}

} // namespace core
