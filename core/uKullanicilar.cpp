/*
 * Maintains the user accounts. A read-only grid lists them, choosing a row copies it into the
 * boxes, and the commands insert, update or delete the user held in the boxes and then read the
 * list again. The hidden Edit1 box carries the ID of the user being edited, and an empty one means
 * a new user. The menu rows of a user are written and removed together with the account. The
 * account named "Admin" is treated apart: its type, name and rights are locked, and deleting it or
 * editing its menu is refused.
 */
#include "core/uKullanicilar.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/saveprotocol.h"
#include "core/commandcatalog.h"
#include "core/formyardim.h"
#include "platform/passwords/passwords.h"
#include "core/seeding.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uKullaniciMenu.h"
#include "core/uMesajlar.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

TfrmKullanicilar *frmKullanicilar = nullptr;

namespace {
// Used for two questions: whether the logged-in user may open this window and save, and whether a
// listed account is the protected one. The comparison is case-sensitive.
const QString kAdmin = QStringLiteral("Admin");
// The order must match the items of cgYetkilendirme, because both are walked with the same index:
// index 2 is "SIL" here and "Silebilir" there. The names also serve as grid fields and as SQL
// parameters.
const char *const kHaklar[] = {"EKLE", "DUZENLE", "SIL", "OKUMA"};
} // namespace

TfrmKullanicilar::TfrmKullanicilar(QWidget *parent) : QWidget(parent)
{
    frmKullanicilar = this;
    setObjectName(QStringLiteral("frmKullanicilar"));
    setWindowTitle(QStringLiteral("KULLANICI TANIMLAMA FORMU"));
    resize(1000, 440);

    QToolBar *bar = arac::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeni = arac::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = arac::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = arac::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barAnaMenuDzn = arac::komut(bar, QStringLiteral("barAnaMenuDzn"), QStringLiteral("Ana Menü"));
    barKapat = arac::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Deleting needs a chosen user, so the command stays off until kullaniciSec runs.
    barSil->setEnabled(false);

    cxGrid1DBTableView1 = new ui::DataGrid(this);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setReadOnly(true);
    cxGrid1DBTableView1->setNavigatorVisible(false);
    cxGrid1DBTableView1->setFilterBoxVisible(false);
    std::vector<ui::GridColumn> cols;
    // Builds one column. Check columns map 1 and 0 to ticked and unticked, the values
    // barKaydetClick stores for the rights.
    auto kolon = [&](const char *alan, const char *baslik, bool check, bool gorunur = true) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = QString::fromUtf8(baslik);
        c.visible = gorunur;
        if (check) {
            c.kind = ui::ColumnKind::Check;
            c.checkedValue = 1;
            c.uncheckedValue = 0;
            c.width = 90;
        } else {
            c.width = 160;
        }
        cols.push_back(c);
    };
    // Hidden, but it has to be a column: satirDegeri finds values through the columns, and
    // selecting a user needs the ID.
    kolon("ID", "ID", false, false);
    kolon("TURU", "Türü", false);
    kolon("KULLANICIADI", "Kullanıcı Adı", false);
    kolon("EKLE", "Ekleyebilir", true);
    kolon("DUZENLE", "Düzenleyebilir", true);
    kolon("SIL", "Silebilir", true);
    kolon("OKUMA", "Okuyabilir", true);
    cxGrid1DBTableView1->setColumns(cols);
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1DBTableView1->setData(m_rows);

    Edit1 = gizliKutu(this, QStringLiteral("Edit1"));
    txtKullaniciTuru = new ui::ComboBox(this);
    txtKullaniciTuru->setObjectName(QStringLiteral("txtKullaniciTuru"));
    txtKullaniciTuru->setItems({QStringLiteral("Yönetici"), QStringLiteral("Kullanıcı")});
    // No type is chosen at first, and saving is refused until one is.
    txtKullaniciTuru->setCurrentIndex(-1);
    txtKullaniciAdi = new ui::TextEdit(this);
    txtKullaniciAdi->setObjectName(QStringLiteral("txtKullaniciAdi"));
    txtKullaniciAdi->setMaxLength(50);
    txtSifre = new ui::PasswordEdit(this);
    txtSifre->setObjectName(QStringLiteral("txtSifre"));
    txtSifreTekrar = new ui::PasswordEdit(this);
    txtSifreTekrar->setObjectName(QStringLiteral("txtSifreTekrar"));
    cgYetkilendirme = new ui::CheckGroup(this);
    cgYetkilendirme->setObjectName(QStringLiteral("cgYetkilendirme"));
    cgYetkilendirme->setTitle(QStringLiteral("Kullanıcı Yetkileri"));
    cgYetkilendirme->setItems({QStringLiteral("Ekleyebilir"), QStringLiteral("Düzenleyebilir"),
                               QStringLiteral("Silebilir"), QStringLiteral("Okuyabilir")});
    chkAnaMenu = new QCheckBox(QStringLiteral("Kullanıcı İçin Ana Menüyü Yeniden Oluşturunuz."), this);
    chkAnaMenu->setObjectName(QStringLiteral("chkAnaMenu"));
    // Enabled only while an existing user is selected. A new user gets menu rows in any case, so
    // the choice would mean nothing there.
    chkAnaMenu->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Türü"), txtKullaniciTuru);
    form->addRow(QStringLiteral("Kullanıcı Adı"), txtKullaniciAdi);
    form->addRow(QStringLiteral("Şifre"), txtSifre);
    form->addRow(QStringLiteral("Şifre Tekrar"), txtSifreTekrar);
    auto *sag = new QVBoxLayout;
    sag->addLayout(form);
    sag->addWidget(cgYetkilendirme);
    sag->addWidget(chkAnaMenu);
    sag->addStretch(1);
    auto *govde = new QHBoxLayout;
    govde->addWidget(cxGrid1DBTableView1, 3);
    govde->addLayout(sag, 2);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(govde, 1);

    // Enter moves like Tab through the boxes, and picks the item while the type list is open.
    DosMove1 = DosMoveKur(this);
    DosMove1->bindDropDown(txtKullaniciTuru);

    core::yeniKomutunuBagla(this, barYeni, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barAnaMenuDzn, &QAction::triggered, this, [this] { barAnaMenuDznClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    // A click on the row that already has the focus does not change the focus, so the click is
    // handled as well. That brings a user back into the boxes after "Yeni", for example.
    connect(cxGrid1DBTableView1, &ui::DataGrid::cellClicked, this, [this](int row, int) { kullaniciSec(row); });
    connect(cxGrid1DBTableView1, &ui::DataGrid::focusedRowChanged, this,
            [this](int, int current) {
                // Filling the grid can move the focus. The flag keeps that from overwriting the
                // boxes.
                if (!m_yenileniyor)
                    kullaniciSec(current);
            });
    // Comes last, since it fills m_rows, which has to exist and be attached to the grid by then.
    gridYenile();
}

TfrmKullanicilar::~TfrmKullanicilar()
{
    if (frmKullanicilar == this)
        frmKullanicilar = nullptr;
}

void TfrmKullanicilar::gridYenile()
{
    if (!arac::baglantiVar())
        return;
    db::Transaction &tr = frmDmDac->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    db::Query q(tr, QryKullaniciListSql);
    // The list is read in full before the grid is touched. If the query throws, the old rows stay
    // and m_yenileniyor has not been set yet.
    db::RowSet rows = q.openAll();
    // The boxes keep the user on screen while the list is read again.
    m_yenileniyor = true;
    m_rows->setRowSet(std::move(rows));
    m_yenileniyor = false;
}

QVariant TfrmKullanicilar::satirDegeri(int viewRow, const QString &alan) const
{
    // viewRow counts rows of the grid's view, and alan must be the field of a column set in the
    // constructor. The row is not checked here; callers do that first.
    const ui::GridView *v = cxGrid1DBTableView1->view();
    return v->value(viewRow, v->columnIndex(alan));
}

void TfrmKullanicilar::alanlariAc(bool acik)
{
    // The password boxes are left out on purpose of this switch: for "Admin" the other boxes are
    // locked, while the password can still be changed.
    txtKullaniciTuru->setEnabled(acik);
    txtKullaniciAdi->setEnabled(acik);
    cgYetkilendirme->setEnabled(acik);
}

void TfrmKullanicilar::kullaniciSec(int viewRow)
{
    // A focus change can report a row outside the list, such as -1 when nothing is focused. The
    // boxes then keep their contents.
    if (viewRow < 0 || viewRow >= cxGrid1DBTableView1->view()->rowCount())
        return;
    Edit1->setText(satirDegeri(viewRow, QStringLiteral("ID")).toString());
    const QString ad = satirDegeri(viewRow, QStringLiteral("KULLANICIADI")).toString();
    txtKullaniciAdi->setText(ad);
    // A type that is not in the list gives -1, which empties the box, and the next save asks for a
    // type.
    txtKullaniciTuru->setCurrentIndex(txtKullaniciTuru->findText(satirDegeri(viewRow, QStringLiteral("TURU")).toString().trimmed()));
    // The stored password is not shown, as the table holds only its hash. Boxes left empty tell
    // barKaydetClick to keep it.
    txtSifre->clear();
    txtSifreTekrar->clear();
    for (int i = 0; i < 4; ++i)
        cgYetkilendirme->setChecked(i, satirDegeri(viewRow, QString::fromLatin1(kHaklar[i])).toInt() == 1);
    alanlariAc(ad.trimmed() != kAdmin);
    chkAnaMenu->setEnabled(true);
    barSil->setEnabled(true);
}

void TfrmKullanicilar::barYeniClick()
{
    // The empty ID is what turns the next save into an insert.
    Edit1->clear();
    // The boxes may still be locked from "Admin" having been selected before.
    alanlariAc(true);
    txtKullaniciAdi->clear();
    txtSifre->clear();
    txtSifreTekrar->clear();
    txtKullaniciTuru->setCurrentIndex(0);
    for (int i = 0; i < 4; ++i)
        cgYetkilendirme->setChecked(i, false);
    chkAnaMenu->setChecked(false);
    chkAnaMenu->setEnabled(false);
    barSil->setEnabled(false);
    txtKullaniciAdi->setFocus();
}

void TfrmKullanicilar::barKaydetClick()
{
    // The checks run from the session user through the type and name to the passwords, and the
    // first that fails ends the save before the database is used.
    if (session().KullaniciAdi != kAdmin) {
        ui::showMessage(QStringLiteral("Bu İşlem İçin, Programı ADMİN Kullanıcıyla Açmalısınız."), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
        return;
    }
    if (txtKullaniciTuru->currentIndex() < 0) {
        ui::showMessage(QStringLiteral("KULLANICI TÜRÜ Bilgisini Belirtiniz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return;
    }
    const QString ad = txtKullaniciAdi->trimmedText();
    if (ad.isEmpty()) {
        ui::showMessage(QStringLiteral("KULLANICI ADI Bilgisini Yazıniz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return;
    }
    const QString sifre = txtSifre->text().trimmed();
    // Both texts are compared without outer spaces, and the trimmed one is what gets hashed. Two
    // empty boxes count as equal.
    if (sifre != txtSifreTekrar->text().trimmed()) {
        ui::showMessage(
            QStringLiteral("Şifreler Eşleşmediği için Kayıt Yapılamadı. Lütfen Tekrar Şifreleri Giriniz."),
            QStringLiteral("Yanlış Bilgi Girişi"), QMessageBox::Warning);
        txtSifre->setFocus();
        return;
    }
    if (!arac::baglantiVar())
        return;
    TfrmDmDac &dm = *frmDmDac;
    const QString kullanilmis = QStringLiteral("KULLANICI ADI kullanılmıştır. farklı bir KULLANICI ADI Yazılmalıdır.");
    // For a new user Edit1 is empty and id becomes 0, which is not used on that path. With "12" in
    // the box, yeni is false and id is 12.
    const bool yeni = Edit1->text().trimmed().isEmpty();
    const qint32 id = Edit1->text().trimmed().toInt();
    try {
        if (!dm.FDTransSORGU.isActive())
            dm.FDTransSORGU.start();
        if (yeni) {
            // For a new user any row with this name is a clash.
            if (dm.kayitKontrol(QStringLiteral("select count(*) as KAYKONT from TBLKULLKAYIT where KULLANICIADI=:KAD"),
                                {{QStringLiteral("KAD"), ad}}) > 0) {
                ui::showMessage(kullanilmis, QStringLiteral("Uyarı"), QMessageBox::Warning);
                txtKullaniciAdi->setFocus();
                return;
            }
        } else {
            // An existing user may keep the name, so only rows with another ID count. Saving user
            // 5 passes when the name is found at ID 5 alone and is refused when it is also found
            // at ID 8.
            db::Query q(dm.FDTransSORGU, QStringLiteral("select ID from TBLKULLKAYIT where KULLANICIADI=:KADI"));
            q.setParam(QStringLiteral("KADI"), ad);
            q.open();
            bool baskasi = false;
            while (q.next())
                if (q.value(0).toInt() != id)
                    baskasi = true;
            q.close();
            if (baskasi) {
                ui::showMessage(kullanilmis, QStringLiteral("Uyarı !!!"), QMessageBox::Warning);
                txtKullaniciAdi->setFocus();
                return;
            }
        }
    } catch (...) {
        // When the name cannot be checked, the save ends here and nothing has been written.
        MsjKaydedilmediGoster(this, 160, 500);
        return;
    }

    QString hash;
    // A new user always gets the password columns written. An existing one gets them only if
    // something was typed, so changing just the rights leaves the stored hash alone.
    const bool sifreYaz = yeni || !(txtSifre->text().isEmpty() && txtSifreTekrar->text().isEmpty());
    qint32 yeniId = 0;
    QString sebep;
    const bool ok = arac::paylasimliYaz([&](TfrmDmDac &m) {
        if (sifreYaz)
            hash = passwords::hashPassword(sifre); // empty for an empty password
        // The order matters: SIFRE and SIFRETEKRAR have to stay at positions 1 and 2, because the
        // update below removes them by position. SIFRETEKRAR is stored empty, so the repeated
        // password goes no further than the comparison above.
        Params p = {{QStringLiteral("KULLANICIADI"), ad},
                    {QStringLiteral("SIFRE"), hash},
                    {QStringLiteral("SIFRETEKRAR"), QString()},
                    {QStringLiteral("TURU"), txtKullaniciTuru->currentText().trimmed()}};
        for (int i = 0; i < 4; ++i)
            p.emplace_back(QString::fromLatin1(kHaklar[i]), qint16(cgYetkilendirme->isChecked(i) ? 1 : 0));
        if (yeni) {
            yeniId = m.insert(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,SIFRE,SIFRETEKRAR,TURU,EKLE,DUZENLE,"
                                             "SIL,OKUMA) VALUES (:KULLANICIADI,:SIFRE,:SIFRETEKRAR,:TURU,:EKLE,:DUZENLE,"
                                             ":SIL,:OKUMA) RETURNING ID"),
                              p);
            // The menu rows need the ID just returned by the insert. Written in the same step,
            // they make the user's commands available to the menu editor.
            insertMenuRows(m.FDTransSORGU, yeniId, komutAdlari());
            return;
        }
        p.emplace_back(QStringLiteral("KID"), id);
        QString sql = QStringLiteral("UPDATE TBLKULLKAYIT SET KULLANICIADI=:KULLANICIADI,");
        // The SQL and the parameters must name the same fields. Without a new password both
        // columns are missing from the SQL, so positions 1 and 2 are erased: of nine parameters,
        // the name, the type, the four rights and KID remain.
        if (sifreYaz)
            sql += QStringLiteral("SIFRE=:SIFRE,SIFRETEKRAR=:SIFRETEKRAR,");
        else
            p.erase(p.begin() + 1, p.begin() + 3);
        sql += QStringLiteral("TURU=:TURU,EKLE=:EKLE,DUZENLE=:DUZENLE,SIL=:SIL,OKUMA=:OKUMA WHERE ID=:KID");
        // No updated row means that the user was deleted meanwhile. The exception also keeps menu
        // rows from being written for a user who no longer exists.
        if (m.update(sql, p) == 0)
            throw SaveConflict(KayitSilinmisMesaji);
        // Rebuilding replaces the user's whole set of menu rows, so earlier choices made in the
        // menu editor are lost. The old rows go first, or each command would be listed twice.
        if (chkAnaMenu->isChecked()) {
            m.remove(QStringLiteral("delete from TBLMENUKULLANICI where (KULLANICIID=:KID)"), {{QStringLiteral("KID"), id}});
            insertMenuRows(m.FDTransSORGU, id, komutAdlari());
        }
    }, &sebep);
    if (!ok) {
        MsjKaydedilmediGoster(this, 160, 500, sebep);
        return;
    }
    // The boxes keep the new user, and with the ID in place another save updates that user.
    // Without it, the name check would find the user's own row and refuse.
    if (yeni)
        Edit1->setText(QString::number(yeniId));
    MsjKaydedildiGoster(this, 70, 250);
    barSil->setEnabled(false);
    gridYenile();
}

void TfrmKullanicilar::barSilClick()
{
    const QString idText = Edit1->text().trimmed();
    if (idText.isEmpty()) {
        ui::showMessage(QStringLiteral("Öncelikle Kayıt Seçiniz."), QStringLiteral("KAYIT SEÇME"), QMessageBox::Warning);
        return;
    }
    const qint32 id = idText.toInt();
    // The name in the box may have been edited since the row was selected, so a match here is
    // enough to refuse, but a mismatch does not settle it.
    bool admin = txtKullaniciAdi->trimmedText() == kAdmin;
    // The row's own name decides too: the administrator stays whatever the name box holds.
    if (!admin && arac::baglantiVar()) {
        try {
            db::Transaction &tr = frmDmDac->FDTransSORGU;
            if (!tr.isActive())
                tr.start();
            db::Query q(tr, QStringLiteral("select KULLANICIADI from TBLKULLKAYIT where ID=:KID"));
            q.setParam(QStringLiteral("KID"), id);
            q.open();
            // If the row is already gone, the answer from the name box stands.
            if (q.next())
                admin = q.value(0).toString().trimmed() == kAdmin;
            q.close();
        } catch (...) {
        }
    }
    if (admin) {
        ui::showMessage(QStringLiteral("ADMİN Kullanıcıyı Silemezsiniz..."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    // Any answer other than Yes leaves the user in place.
    if (ui::showMessage(QStringLiteral("KULLANICI KAYDI SİLİNECEKTİR. SİLİNSİN Mİ?"), QStringLiteral("KAYIT SİLME"),
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The account and its menu rows are deleted in one write, so that no menu rows stay behind for
    // a missing user.
    const bool ok = arac::paylasimliYaz([&](TfrmDmDac &m) {
        m.remove(QStringLiteral("delete from TBLKULLKAYIT where (ID=:KID)"), {{QStringLiteral("KID"), id}});
        m.remove(QStringLiteral("delete from TBLMENUKULLANICI where (KULLANICIID=:MID)"), {{QStringLiteral("MID"), id}});
    });
    if (ok)
        MsjSilindiGoster(this, 70, 250);
    // The boxes are emptied after a failed delete as well. With Edit1 empty the form is back in
    // the state for a new user, and gridYenile shows what the table holds.
    Edit1->clear();
    txtKullaniciAdi->clear();
    txtKullaniciTuru->setCurrentIndex(-1);
    txtSifre->clear();
    txtSifreTekrar->clear();
    for (int i = 0; i < 4; ++i)
        cgYetkilendirme->setChecked(i, false);
    chkAnaMenu->setEnabled(false);
    barSil->setEnabled(false);
    gridYenile();
}

void TfrmKullanicilar::barAnaMenuDznClick()
{
    // The user comes from the focused grid row and not from the boxes. After "Yeni" the boxes are
    // empty, yet this still opens the menu of the row in the grid.
    const int row = cxGrid1DBTableView1->focusedRow();
    if (row < 0)
        return;
    const QString ad = satirDegeri(row, QStringLiteral("KULLANICIADI")).toString().trimmed();
    if (ad == kAdmin) {
        ui::showMessage(QStringLiteral("Admin Kullanıcı İçin Menu Düzenlemesi Yapılamaz."), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
        return;
    }
    const int id = satirDegeri(row, QStringLiteral("ID")).toInt();
    KullaniciMenuAc(this, ad, id);
}

void KullanicilarAc()
{
    // Checked before the window is created, so other users do not get to see the list.
    // barKaydetClick checks the session user again at each save.
    if (session().KullaniciAdi != kAdmin) {
        ui::showMessage(QStringLiteral("Kullanıcı işlemleri için Admin 1ullanıcı ile açmalısınız."),
                        QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    YeniPencereAc<TfrmKullanicilar>(&frmKullanicilar, [](TfrmKullanicilar &f) { f.resize(1000, 440); });
}

} // namespace core
