// Users and rights, and the per-user menu editor: only Admin opens and saves, passwords are stored as salted
// hashes that the login's check accepts and the form never shows, the Admin row is protected, and the menu
// rows a user hides are what the menu pass hides at that user's next login.

#include "tests/coretools/tools_fixture.h"

#include "core/commandcatalog.h"
#include "platform/passwords/passwords.h"
#include "core/sessionfill.h"
#include "core/uAnaForm.h"
#include "core/uGiris.h"
#include <QPushButton>
#include "core/uKullaniciMenu.h"
#include "core/uKullanicilar.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/groups.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace tools {
namespace {

// Drives the user form, the login form and the menu editor through their boxes and actions, then
// reads the tables back to see what was really stored. A typical test fills the boxes with
// newUser, triggers barKaydet and looks the row up with stored, idOf or loginRow. The session set
// by loginAs is shared state: a test that acts as someone else goes back to Admin before it uses
// the form again. Message boxes are answered and recorded by messages, so it is cleared before an
// action whose texts are compared as a whole.
class KullanicilarTest : public ToolsTest
{
public:
    // Builds the form without the menu click, so the tests of its contents do not depend on
    // girisTikla. The returned pointer owns the form and destroys it when the test lets go, before
    // the fixture's main form is torn down.
    std::unique_ptr<core::TfrmKullanicilar> form() { return std::make_unique<core::TfrmKullanicilar>(anaForm.get()); }
    // Scans the grid from the top and gives the first row whose KULLANICIADI equals the name
    // exactly, capitals included. The result is -1 when no row matches; the delete test uses that
    // to show that the user has left the list.
    int rowOf(core::TfrmKullanicilar &f, const QString &name)
    {
        const ui::GridView *v = f.cxGrid1DBTableView1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnIndex(QStringLiteral("KULLANICIADI"))).toString() == name)
                return r;
        return -1;
    }
    // Focusing the row is not relied on to fill the boxes, so kullaniciSec is called for it as
    // well. A failed ASSERT_GE leaves only this helper: the calling test goes on with whatever was
    // selected before.
    void select(core::TfrmKullanicilar &f, const QString &name)
    {
        const int r = rowOf(f, name);
        ASSERT_GE(r, 0) << name.toStdString();
        f.cxGrid1DBTableView1->setFocusedRow(r);
        f.kullaniciSec(r);
    }
    // A new user typed in as the user types it.
    void newUser(core::TfrmKullanicilar &f, const QString &name, const QString &password, const QString &repeat,
                 int type = 0, quint64 rights = 0)
    {
        // "Yeni" must come first. The boxes keep a user after a save or a selection, and saving
        // them again updates that user's row instead of adding one.
        f.barYeni->trigger();
        f.txtKullaniciTuru->setCurrentIndex(type);
        typeText(f.txtKullaniciAdi, name);
        typeText(f.txtSifre, password);
        typeText(f.txtSifreTekrar, repeat);
        // The mask holds one bit per right, lowest first: Ekle, Düzenle, Sil, Okuma. 0b0101
        // therefore stores EKLE 1, DUZENLE 0, SIL 1 and OKUMA 0, and 0b0001 gives the right to add
        // and nothing else.
        f.cgYetkilendirme->setCheckedMask(rights);
    }
    // Returns the password column as it is in the table, so a test can compare the hash before and
    // after a save as well as check a password against it.
    QString stored(const QString &name)
    {
        return scalar(QStringLiteral("select SIFRE from TBLKULLKAYIT where KULLANICIADI=:N"), {{QStringLiteral("N"), name}})
            .toString();
    }
    // Tests fetch the ID while the user still exists, because the menu rows are tied to the user
    // by KULLANICIID and must still be countable once the name is gone.
    qint32 idOf(const QString &name)
    {
        return scalar(QStringLiteral("select ID from TBLKULLKAYIT where KULLANICIADI=:N"), {{QStringLiteral("N"), name}})
            .toInt();
    }
    // Reads the user with core::loadUser on a connection of its own, so it sees what the form has
    // committed and not what an open transaction of the form still holds.
    core::UserRow loginRow(const QString &name)
    {
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start(true);
        core::UserRow u = core::loadUser(tr, name);
        tr.commit();
        return u;
    }
};

TEST_F(KullanicilarTest, OnlyAdminOpensTheForm)
{
    // The right hangs on the exact name, not on the type: both names log in as "Yönetici", yet
    // "Ahmet" is refused and so is "admin" in small letters.
    for (const QString &name : {QStringLiteral("Ahmet"), QStringLiteral("admin")}) {
        loginAs(name, QStringLiteral("Yönetici"));
        messages->clear();
        // The click counts as handled even when it is refused, so the result is true here too. The
        // refusal shows in the message and in the form pointer staying null.
        EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barKullaniciTanim")));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Kullanıcı işlemleri için Admin 1ullanıcı ile açmalısınız.")});
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("Uyarı"));
        EXPECT_EQ(core::frmKullanicilar, nullptr);
    }
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"), 1, adminId());
    EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barKullaniciTanim")));
    ASSERT_NE(core::frmKullanicilar, nullptr);
    // A QPointer becomes null if the second click frees the first window. The comparison below
    // then still holds when the new window happens to get the old one's address, which a raw
    // pointer could not tell apart.
    QPointer<core::TfrmKullanicilar> first = core::frmKullanicilar;
    EXPECT_EQ(first->size(), QSize(1000, 440));
    EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barKullaniciTanim")));
    EXPECT_NE(core::frmKullanicilar, first.data()) << "a new window on every click";
}

// Opened from the menu, the window stands in the middle of the main window, and Enter moves through its boxes
// like Tab.
TEST_F(KullanicilarTest, OpensCentredAndEnterMovesThroughTheBoxes)
{
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"), 1, adminId());
    // A fixed place and a size larger than the form's 1000 x 440 give the centre check a known
    // frame to work from.
    anaForm->resize(1600, 1000);
    anaForm->move(0, 0);
    ASSERT_TRUE(anaForm->girisTikla(QStringLiteral("barKullaniciTanim")));
    QPointer<core::TfrmKullanicilar> f = core::frmKullanicilar;
    ASSERT_TRUE(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    // The distance is the horizontal plus the vertical offset, so 2 and 2 pixels pass while 3 and
    // 2 fail. That leaves room for rounding when odd sizes are halved, and the window must be
    // exposed first for its frame to be known.
    EXPECT_LE((f->frameGeometry().center() - anaForm->frameGeometry().center()).manhattanLength(), 4);

    QApplication::setActiveWindow(f);
    f->txtKullaniciAdi->setFocus();
    typeText(f->txtKullaniciAdi, QStringLiteral("ENTER"));
    QTest::keyClick(f->txtKullaniciAdi, Qt::Key_Return);
    EXPECT_TRUE(f->txtSifre->hasFocus());
    // The text goes to whichever box has the focus, not to txtSifre by name. The two text checks
    // below then prove that Enter really moved the input and left the typed name unchanged.
    typeText(QApplication::focusWidget(), QStringLiteral("gizli"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f->txtSifreTekrar->hasFocus());
    EXPECT_EQ(f->txtSifre->text(), QStringLiteral("gizli"));
    EXPECT_EQ(f->txtKullaniciAdi->text(), QStringLiteral("ENTER"));
    f->close();
}

TEST_F(KullanicilarTest, ANewUserIsStoredWithAHashThatTheLoginAcceptsAndTheFormNeverShows)
{
    auto f = form();
    f->barYeni->trigger();
    EXPECT_EQ(f->txtKullaniciTuru->currentText(), QStringLiteral("Yönetici"));
    EXPECT_EQ(f->cgYetkilendirme->checkedMask(), 0u);
    // The menu rebuild box is closed for a new user, whose menu rows are written by the first save
    // anyway. It opens when a stored user is selected.
    EXPECT_FALSE(f->chkAnaMenu->isEnabled());

    // The two passwords differ only in the blanks around them, two before and one after against
    // two after. The save succeeds only if the blanks are cut off before the boxes are compared.
    newUser(*f, QStringLiteral("Ayşe"), QStringLiteral("  gizli1 "), QStringLiteral("gizli1  "), 1, 0b0101);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));

    const QString hash = stored(QStringLiteral("Ayşe"));
    EXPECT_TRUE(passwords::isPasswordHash(hash));
    EXPECT_FALSE(hash.contains(QStringLiteral("gizli1")));
    // The repeated password has a column of its own, which must not receive the plain text. A null
    // reads as an empty string here, so null and empty both pass.
    EXPECT_EQ(scalar(QStringLiteral("select SIFRETEKRAR from TBLKULLKAYIT where KULLANICIADI='Ayşe'")).toString(), QString());
    // The login's own read and check: with or without the blanks.
    const core::UserRow u = loginRow(QStringLiteral("Ayşe"));
    ASSERT_TRUE(u.found);
    EXPECT_EQ(u.type, QStringLiteral("Kullanıcı"));
    EXPECT_EQ(u.ekle, 1);
    EXPECT_EQ(u.duzenle, 0);
    EXPECT_EQ(u.sil, 1);
    EXPECT_EQ(u.okuma, 0);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("gizli1"), u.storedPassword), passwords::PasswordCheck::Match);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral(" gizli1 "), u.storedPassword), passwords::PasswordCheck::Match);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("gizli2"), u.storedPassword), passwords::PasswordCheck::Mismatch);

    // One shown menu row per command, in the catalogue's order.
    db::Connection c(tdb->params());
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, QStringLiteral("select KOMUTADI, AKTIVE from TBLMENUKULLANICI where KULLANICIID=:K order by ID"));
    q.setParam(QStringLiteral("K"), u.id);
    const db::RowSet rows = q.openAll();
    tr.commit();
    // This has to be an ASSERT: the loop below indexes the catalogue by row number and would run
    // past its end if there were more rows than commands. The order by ID above makes row r
    // comparable with command r.
    ASSERT_EQ(rows.rowCount(), core::komutAdlari().size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        EXPECT_EQ(rows.value(r, 0).toString(), core::komutAdlari().at(r));
        EXPECT_EQ(rows.value(r, 1).toString(), QStringLiteral("Göster"));
    }

    // Neither the list nor the boxes carry the password or its hash.
    const ui::GridData *data = f->cxGrid1DBTableView1->view()->data();
    // Looks at the fields of the loaded data and not just at the visible columns, since a hidden
    // column would still carry the hash into the form. The prefix covers both SIFRE and
    // SIFRETEKRAR.
    for (int i = 0; i < data->fieldCount(); ++i)
        EXPECT_FALSE(data->fieldName(i).startsWith(QLatin1String("SIFRE")));
    select(*f, QStringLiteral("Ayşe"));
    EXPECT_TRUE(f->txtSifre->text().isEmpty());
    EXPECT_TRUE(f->txtSifreTekrar->text().isEmpty());
    // findChildren goes down through all nested widgets, so line edits inside groups or other
    // controls are searched too, not only the two password boxes.
    for (const QLineEdit *e : f->findChildren<QLineEdit *>()) {
        EXPECT_FALSE(e->text().contains(QStringLiteral("gizli1")));
        EXPECT_FALSE(e->text().contains(hash));
    }
}

TEST_F(KullanicilarTest, TheLoginFormLetsTheNewUserInWithTheNewPasswordOnly)
{
    auto f = form();
    newUser(*f, QStringLiteral("Ayşe"), QStringLiteral("gizli1"), QStringLiteral("gizli1"), 1, 0b0001);
    f->barKaydet->trigger();
    f.reset();
    QFile ayar(prog() + QStringLiteral("SunucuTipi.ini"));
    ASSERT_TRUE(ayar.open(QIODevice::WriteOnly));
    ayar.write("[Sunucu]\r\nTipi=fbembed\r\n");
    ayar.close();

    struct Case { const char *password; bool in; };
    // The wrong password expects a refusal; the right one is typed with a blank on each side and
    // must still be let in. Each round builds its own login form.
    for (const Case c : {Case{"yanlis", false}, Case{" gizli1 ", true}}) {
        SCOPED_TRACE(c.password);
        // Empties the session first, so the name, type and rights checked after the click can only
        // have been put there by this login.
        loginAs(QString(), QString(), 0, 0);
        messages->clear();
        messages->queueAnswer(QMessageBox::Yes); // a wrong password: try again
        core::TfrmGiris giris(anaForm.get());
        giris.show();
        giris.activateWindow();
        QApplication::setActiveWindow(&giris);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&giris));
        giris.txtDataBaseler->setCurrentIndex(giris.txtDataBaseler->findText(QStringLiteral("TEST.FDB")));
        giris.txtKullaniciAdi->setFocus(Qt::TabFocusReason);
        // Lets the pending focus events run before the box is cleared, so that nothing they do to
        // the text gets mixed with the name typed next.
        QApplication::processEvents();
        giris.txtKullaniciAdi->lineEdit()->clear();
        typeText(giris.txtKullaniciAdi->lineEdit(), QStringLiteral("Ayşe"));
        giris.txtKullaniciAdi->post();
        giris.txtSifre->clear();
        typeText(giris.txtSifre, QString::fromLatin1(c.password));
        QTest::mouseClick(giris.btnGiris, Qt::LeftButton);
        EXPECT_EQ(giris.girisYapildi(), c.in);
        if (c.in) {
            EXPECT_EQ(core::session().KullaniciAdi, QStringLiteral("Ayşe"));
            EXPECT_EQ(core::session().KullaniciTuru, QStringLiteral("Kullanıcı"));
            // The user was saved with mask 0b0001, so the session must show the right to add as 1
            // and the right to delete as 0.
            EXPECT_EQ(core::session().YetkiEkle, 1);
            EXPECT_EQ(core::session().YetkiSil, 0);
        } else {
            // value(0) gives an empty string when no message was shown, so a missing question
            // fails the comparison instead of reading past the end of the list.
            EXPECT_EQ(messages->texts().value(0),
                      QStringLiteral("Kullanıcı Adı veya Şifresi hatalı! Tekrar denemek ister misiniz?"));
        }
        giris.hide();
    }
}

TEST_F(KullanicilarTest, SaveRefusalsComeInOrderAndWriteNothing)
{
    // Both users are written straight to the table. Mehmet's name is the one already taken; Zeynep
    // is the one a later case tries to rename to it.
    exec(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,TURU,EKLE,DUZENLE,SIL,OKUMA) VALUES "
                         "('Mehmet','Kullanıcı',0,0,0,0)"));
    exec(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,TURU,EKLE,DUZENLE,SIL,OKUMA) VALUES "
                         "('Zeynep','Kullanıcı',0,0,0,0)"));
    struct Case {
        const char *title;
        // Brings a fresh form to the state in which exactly this refusal is due. The fixture is
        // passed in because the lambdas capture nothing and still need newUser, select and
        // loginAs.
        std::function<void(KullanicilarTest &, core::TfrmKullanicilar &)> prepare;
        const char *text;
        const char *caption;
    };
    const Case cases[] = {
        {"not admin",
         [](KullanicilarTest &t, core::TfrmKullanicilar &f) {
             t.newUser(f, QStringLiteral("Ali"), {}, {});
             // The session changes after the form was opened, so the refusal must come from a
             // check made at the save itself. The type "Yönetici" does not help, as the name
             // decides.
             t.loginAs(QStringLiteral("Mehmet"), QStringLiteral("Yönetici"));
         },
         "Bu İşlem İçin, Programı ADMİN Kullanıcıyla Açmalısınız.", "Uyarı"},
        {"no type",
         [](KullanicilarTest &t, core::TfrmKullanicilar &f) {
             t.newUser(f, QStringLiteral("Ali"), {}, {});
             f.txtKullaniciTuru->setCurrentIndex(-1);
         },
         "KULLANICI TÜRÜ Bilgisini Belirtiniz.", "Eksik Bilgi"},
        {"blank name", [](KullanicilarTest &t, core::TfrmKullanicilar &f) { t.newUser(f, QStringLiteral("   "), {}, {}); },
         "KULLANICI ADI Bilgisini Yazıniz.", "Eksik Bilgi"},
        {"passwords differ",
         [](KullanicilarTest &t, core::TfrmKullanicilar &f) {
             t.newUser(f, QStringLiteral("Ali"), QStringLiteral("abc"), QStringLiteral("abd"));
         },
         "Şifreler Eşleşmediği için Kayıt Yapılamadı. Lütfen Tekrar Şifreleri Giriniz.", "Yanlış Bilgi Girişi"},
        {"new user with a used name",
         [](KullanicilarTest &t, core::TfrmKullanicilar &f) { t.newUser(f, QStringLiteral("Mehmet"), {}, {}); },
         "KULLANICI ADI kullanılmıştır. farklı bir KULLANICI ADI Yazılmalıdır.", "Uyarı"},
        {"renamed to another user's name",
         [](KullanicilarTest &t, core::TfrmKullanicilar &f) {
             // Selecting a stored user first makes this an update. It gets the same text as the
             // new user with a used name, but under the caption "Uyarı !!!", which is how the two
             // paths are told apart.
             t.select(f, QStringLiteral("Zeynep"));
             f.txtKullaniciAdi->setText(QStringLiteral("Mehmet"));
         },
         "KULLANICI ADI kullanılmıştır. farklı bir KULLANICI ADI Yazılmalıdır.", "Uyarı !!!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The "not admin" case leaves Mehmet logged in, so each round starts by going back to
        // Admin and building a new form.
        loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"), 1, adminId());
        auto f = form();
        c.prepare(*this, *f);
        messages->clear();
        const qint64 users = count(QStringLiteral("select count(*) from TBLKULLKAYIT"));
        const qint64 menus = count(QStringLiteral("select count(*) from TBLMENUKULLANICI"));
        f->barKaydet->trigger();
        // Comparing the whole list, not just the last text, shows that the first refusal ends the
        // save and no second message follows.
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKULLKAYIT")), users);
        EXPECT_EQ(count(QStringLiteral("select count(*) from TBLMENUKULLANICI")), menus);
        // A rename would leave both row counts as they were, so Zeynep's name is looked up
        // separately.
        EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKULLKAYIT where KULLANICIADI='Zeynep'")), 1);
    }
}

TEST_F(KullanicilarTest, AnExistingUserKeepsOrReplacesThePasswordAndCanGetItsMenuBack)
{
    auto f = form();
    newUser(*f, QStringLiteral("Veli"), QStringLiteral("bir"), QStringLiteral("bir"));
    f->barKaydet->trigger();
    const QString first = stored(QStringLiteral("Veli"));
    const qint32 id = idOf(QStringLiteral("Veli"));

    // The boxes keep the user after the save: a second save updates the same row, own name accepted.
    f->cgYetkilendirme->setChecked(2, true);
    // Both password boxes are emptied on purpose: for a stored user that means "keep the old
    // password", and the hash must stay the same character for character.
    f->txtSifre->clear();
    f->txtSifreTekrar->clear();
    f->barKaydet->trigger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKULLKAYIT where KULLANICIADI='Veli'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SIL from TBLKULLKAYIT where ID=:I"), {{QStringLiteral("I"), id}}).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("Veli")), first) << "both boxes empty keep the password";

    select(*f, QStringLiteral("Veli"));
    typeText(f->txtSifre, QStringLiteral("iki"));
    typeText(f->txtSifreTekrar, QStringLiteral("iki"));
    f->barKaydet->trigger();
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("iki"), stored(QStringLiteral("Veli"))), passwords::PasswordCheck::Match);
    // The old password has to stop working too. A match for "iki" alone would not show that "bir"
    // was replaced.
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("bir"), stored(QStringLiteral("Veli"))), passwords::PasswordCheck::Mismatch);

    // Lost menu rows come back through the rebuild box, all shown again.
    exec(QStringLiteral("delete from TBLMENUKULLANICI where KULLANICIID=:K and ID > (select min(ID) + 9 from "
                        "TBLMENUKULLANICI where KULLANICIID=:K)"),
         {{QStringLiteral("K"), id}});
    // The delete above spares the IDs from the smallest up to nine more, for example 101 to 110,
    // so at most ten rows are left. Hiding them as well gives the rebuild both kinds of damage:
    // missing rows and hidden ones.
    exec(QStringLiteral("update TBLMENUKULLANICI set AKTIVE='Gizle' where KULLANICIID=:K"), {{QStringLiteral("K"), id}});
    select(*f, QStringLiteral("Veli"));
    EXPECT_TRUE(f->chkAnaMenu->isEnabled());
    f->chkAnaMenu->setChecked(true);
    f->barKaydet->trigger();
    // Counting only the shown rows catches a half rebuild. If just the missing rows were added,
    // the ten or so hidden ones would be short in this count.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLMENUKULLANICI where KULLANICIID=:K and AKTIVE='Göster'"),
                    {{QStringLiteral("K"), id}}),
              core::komutAdlari().size());
}

TEST_F(KullanicilarTest, TheAdminRowCannotBeRenamedDeletedOrGivenAMenuButItsPasswordChanges)
{
    auto f = form();
    select(*f, QStringLiteral("Admin"));
    EXPECT_FALSE(f->txtKullaniciAdi->isEnabled());
    EXPECT_FALSE(f->txtKullaniciTuru->isEnabled());
    EXPECT_FALSE(f->cgYetkilendirme->isEnabled());
    // "Sil" stays open for Admin although the other boxes are closed. The protection is in the
    // action, which answers with a message and leaves the row alone.
    EXPECT_TRUE(f->barSil->isEnabled());

    f->barSil->trigger();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("ADMİN Kullanıcıyı Silemezsiniz...")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKULLKAYIT where KULLANICIADI='Admin'")), 1);

    messages->clear();
    f->barAnaMenuDzn->trigger();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Admin Kullanıcı İçin Menu Düzenlemesi Yapılamaz.")});
    EXPECT_EQ(core::frmKullaniciMenu, nullptr);

    typeText(f->txtSifre, QStringLiteral("yonetici"));
    typeText(f->txtSifreTekrar, QStringLiteral("yonetici"));
    f->barKaydet->trigger();
    const core::UserRow admin = loginRow(QStringLiteral("Admin"));
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("yonetici"), admin.storedPassword), passwords::PasswordCheck::Match);
    EXPECT_EQ(admin.type, QStringLiteral("Yönetici"));
    // Four flags of 1 add up to 4. A password change is saved while the rights boxes are disabled,
    // and it must not write them back as 0.
    EXPECT_EQ(admin.ekle + admin.duzenle + admin.sil + admin.okuma, 4);
}

TEST_F(KullanicilarTest, DeletingAUserAsksAndTakesItsMenuRowsWithIt)
{
    auto f = form();
    // A disabled QAction ignores trigger, so it is enabled by hand to reach the action's own check
    // for a missing selection.
    f->barSil->setEnabled(true);
    f->barSil->trigger();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Öncelikle Kayıt Seçiniz.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("KAYIT SEÇME"));

    // Both passwords are empty here, and the save still creates the user: a password is not
    // required.
    newUser(*f, QStringLiteral("Kemal"), {}, {});
    f->barKaydet->trigger();
    const qint32 id = idOf(QStringLiteral("Kemal"));
    select(*f, QStringLiteral("Kemal"));
    messages->clear();
    // Only this one question is answered No. The later delete queues nothing and gets the
    // fixture's usual Yes.
    messages->queueAnswer(QMessageBox::No);
    f->barSil->trigger();
    EXPECT_EQ(messages->texts().value(0), QStringLiteral("KULLANICI KAYDI SİLİNECEKTİR. SİLİNSİN Mİ?"));
    EXPECT_EQ(messages->titles().value(0), QStringLiteral("KAYIT SİLME"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKULLKAYIT where ID=:I"), {{QStringLiteral("I"), id}}), 1);

    select(*f, QStringLiteral("Kemal"));
    messages->clear();
    f->barSil->trigger(); // answered Yes
    EXPECT_EQ(messages->lastText(), QStringLiteral("SİLME İşlemi Tamalandı."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKULLKAYIT where ID=:I"), {{QStringLiteral("I"), id}}), 0);
    // The ID was read before the delete, so menu rows left behind without their user would still
    // be found here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLMENUKULLANICI where KULLANICIID=:I"), {{QStringLiteral("I"), id}}), 0);
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    EXPECT_FALSE(f->barSil->isEnabled());
    EXPECT_EQ(rowOf(*f, QStringLiteral("Kemal")), -1);
}

TEST_F(KullanicilarTest, CommandsHiddenInTheMenuEditorAreGoneAtTheUsersNextLogin)
{
    auto f = form();
    // All four rights are given, so what disappears from the menu later cannot be put down to a
    // missing right.
    newUser(*f, QStringLiteral("Selin"), {}, {}, 1, 0b1111);
    f->barKaydet->trigger();
    const qint32 id = idOf(QStringLiteral("Selin"));

    // The user as the login leaves her: everything shown.
    loginAs(QStringLiteral("Selin"), QStringLiteral("Kullanıcı"), 1, id);
    anaForm->MenuGorunurlukGecisi();
    // The starting point: the command is reachable before the edit, which gives meaning to its
    // being unreachable at the end.
    EXPECT_TRUE(anaForm->girisErisilebilir(QStringLiteral("barKasaList")));
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"), 1, adminId());

    select(*f, QStringLiteral("Selin"));
    // These are the names used in the menu rows. The main window may know the same command under
    // another name: hiding niKasaListesi closes barKasaList and hiding niNotTakip closes
    // barNotTakip, while niHesapEkstre is the same in both.
    const QStringList hidden = {QStringLiteral("niKasaListesi"), QStringLiteral("niHesapEkstre"),
                                QStringLiteral("niNotTakip")};
    bool edited = false;
    // Has to be set up before the action is triggered, because the modal editor holds the trigger
    // call until it closes. The lambda may use locals by reference, since it runs while this test
    // is still inside that call.
    whenModal("core::TfrmKullaniciMenu", [&](QWidget *w) {
        auto *m = static_cast<core::TfrmKullaniciMenu *>(w);
        EXPECT_EQ(m->lblKullaniciAdi->text(), QStringLiteral("Selin"));
        ui::GridView *v = m->cxGrid1DBTableView1->view();
        EXPECT_EQ(v->rowCount(), core::komutAdlari().size());
        const int komut = v->columnIndex(QStringLiteral("KOMUTADI"));
        const int aktive = v->columnIndex(QStringLiteral("AKTIVE"));
        for (int r = 0; r < v->rowCount(); ++r)
            if (hidden.contains(v->value(r, komut).toString()))
                v->setValue(r, aktive, QStringLiteral("Gizle"));
        edited = true;
        // F2 saves and closes the editor, as the message and the null form pointer after the
        // trigger confirm.
        QTest::keyClick(m, Qt::Key_F2);
    });
    f->barAnaMenuDzn->trigger();
    // If the editor never opened, the lambda never ran and the checks below would say nothing
    // about saving, so the test stops here.
    ASSERT_TRUE(edited);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Kayıt işlemi tamamlandı..."));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Bilgi"));
    EXPECT_EQ(core::frmKullaniciMenu, nullptr);

    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLMENUKULLANICI where KULLANICIID=:K and AKTIVE='Gizle'"),
                    {{QStringLiteral("K"), id}}),
              3);
    // Exactly those three: the catalogue's pass finds them hidden.
    db::Connection c(tdb->params());
    db::Transaction tr(c);
    tr.start(true);
    const QSet<QString> shown = core::gosterilenKomutlar(tr, id);
    tr.commit();
    // Compares in both directions: a hidden command must be missing from the set and every other
    // one must be in it. The count of 3 alone would also accept three wrong rows.
    for (const QString &k : core::komutAdlari())
        EXPECT_EQ(shown.contains(k), !hidden.contains(k)) << k.toStdString();

    // The next login's pass applies them to the main window.
    loginAs(QStringLiteral("Selin"), QStringLiteral("Kullanıcı"), 1, id);
    anaForm->MenuGorunurlukGecisi();
    EXPECT_FALSE(anaForm->girisErisilebilir(QStringLiteral("barKasaList")));
    EXPECT_FALSE(anaForm->girisErisilebilir(QStringLiteral("niHesapEkstre")));
    EXPECT_FALSE(anaForm->girisErisilebilir(QStringLiteral("barNotTakip")));
    // A neighbouring cash command that was not hidden stays reachable, so the pass closes single
    // commands and not the whole group.
    EXPECT_TRUE(anaForm->girisErisilebilir(QStringLiteral("barKasaEkstre")));
}

TEST_F(KullanicilarTest, AUserWithoutMenuRowsGetsAnEmptyEditorThatCreatesNone)
{
    // Written past the form, which is what creates the menu rows at a save, so this user has none.
    exec(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,TURU,EKLE,DUZENLE,SIL,OKUMA) VALUES "
                         "('Dış','Kullanıcı',0,0,0,0)"));
    const qint32 id = idOf(QStringLiteral("Dış"));
    core::TfrmKullaniciMenu m(anaForm.get());
    m.EditKullaniciID->setText(QString::number(id));
    // The editor is opened for the ID directly and never shown, so its save can be called as a
    // plain method in the next step.
    m.QryKullaniciMenuAc(id);
    EXPECT_EQ(m.cxGrid1DBTableView1->view()->rowCount(), 0);
    m.btnKaydetClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLMENUKULLANICI where KULLANICIID=:K"), {{QStringLiteral("K"), id}}), 0);
}

} // namespace
} // namespace tools
