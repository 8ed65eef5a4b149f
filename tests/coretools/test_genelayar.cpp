// General settings: what the form writes reads back from "GenelAyar.ini" into the session and a new form,
// the "Kullanıcı" type is refused, "Varsayılan" changes the session only, and closing frees the window.

#include "tests/coretools/tools_fixture.h"

#include "core/uAnaForm.h"
#include "core/uGenelAyar.h"
#include "platform/os/inifile.h"
#include "platform/ui/combos.h"

#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace tools {
namespace {

using GenelAyarTest = ToolsTest;

// Drives the general settings window by its buttons and keys and compares three places:
// GenelAyar.ini in the program folder, the session, and what a newly built form displays. Saving
// carries the choices from the boxes to both the file and the session, and a later form has to
// show them again. Forms are built in scopes of their own, so a saving form is gone before the
// file is read back. The last test opens the window through the main window's menu instead and
// follows its life until it is freed.
TEST_F(GenelAyarTest, SavedChoicesRoundTripThroughTheFileIntoSessionAndANewForm)
{
    // The invoice form's own key in the same file stays as it is.
    QFile f(prog() + QStringLiteral("GenelAyar.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written before the form exists, so a save that rebuilt the file from nothing would lose this
    // section and fail the SonKullFiyat check below.
    f.write("[SonKullFiyat]\r\nChecked=1\r\n");
    f.close();

    {
        core::TfrmGenelAyar form(anaForm.get());
        // With no entries for them in the file, the lists open on TL and 1.GRUP. The choices made
        // next differ from these, so a save that stored only defaults would be noticed.
        EXPECT_EQ(form.txtParaAdi->currentText(), QStringLiteral("TL"));
        EXPECT_EQ(form.txtKdvGrup->currentText(), QStringLiteral("1.GRUP"));
        // The list shows signs while the file and the session hold names: "$" is stored as DOLAR.
        form.txtParaAdi->setCurrentIndex(1); // "$"
        form.txtKdvGrup->setCurrentText(QStringLiteral("3.GRUP"));
        form.chkFaturakapliGelsin->setChecked(true);
        QTest::mouseClick(form.btnKaydet, Qt::LeftButton);
    }
    const os::IniFile ini(prog() + QStringLiteral("GenelAyar.ini"));
    EXPECT_EQ(ini.value(QStringLiteral("VarSayParaAdi"), QStringLiteral("Doviz")), QStringLiteral("DOLAR"));
    EXPECT_EQ(ini.value(QStringLiteral("KDVGrup"), QStringLiteral("Grup")), QStringLiteral("3.GRUP"));
    EXPECT_TRUE(ini.boolValue(QStringLiteral("FaturaTuru"), QStringLiteral("Checked")));
    // This test never touches the SonKulUyar box, yet its key has to be in the file after a save.
    EXPECT_TRUE(ini.contains(QStringLiteral("SonKulUyar"), QStringLiteral("Checked")));
    EXPECT_TRUE(ini.boolValue(QStringLiteral("SonKullFiyat"), QStringLiteral("Checked")));
    // StokUyar must not be created as a side effect of saving.
    EXPECT_FALSE(ini.contains(QStringLiteral("StokUyar"), QStringLiteral("Checked")));
    EXPECT_TRUE(messages->texts().isEmpty());

    const core::Session &s = core::session();
    EXPECT_EQ(s.VarsayilanParaAdi, QStringLiteral("DOLAR"));
    EXPECT_EQ(s.VarsayilanKDVGrup, QStringLiteral("3.GRUP"));
    EXPECT_TRUE(s.FaturaTuruKapali);
    // The lists of the program then open in "$".
    EXPECT_EQ(core::varsayilanParaIsareti(), QStringLiteral("$"));

    // Emptied so that the "$" of the next form can only come from the file, not from what the
    // first form left in the session.
    core::session().VarsayilanParaAdi.clear();
    core::TfrmGenelAyar again(anaForm.get());
    EXPECT_EQ(again.txtParaAdi->currentText(), QStringLiteral("$"));
    EXPECT_EQ(again.txtKdvGrup->currentText(), QStringLiteral("3.GRUP"));
    EXPECT_TRUE(again.chkFaturakapliGelsin->isChecked());
}

TEST_F(GenelAyarTest, OnlyTheTypeKullaniciIsRefusedBothButtons)
{
    struct Case { const char *type; bool refused; };
    // An empty type and the otherwise unused "Misafir" pass as well, so being refused depends on
    // the one type and not on missing from a list of permitted ones.
    for (const Case c : {Case{"Kullanıcı", true}, Case{"Yönetici", false}, Case{"", false}, Case{"Misafir", false}}) {
        SCOPED_TRACE(c.type);
        // Removed in each pass, so that whether the file exists at the end tells what this pass's
        // save did.
        QFile::remove(prog() + QStringLiteral("GenelAyar.ini"));
        loginAs(QStringLiteral("Ahmet"), QString::fromUtf8(c.type));
        // EURO differs from the TL that "Varsayılan" sets, so a refused click that still reset the
        // session would show.
        core::session().VarsayilanParaAdi = QStringLiteral("EURO");
        messages->clear();
        core::TfrmGenelAyar form(anaForm.get());
        QTest::mouseClick(form.btnVarsayilan, Qt::LeftButton);
        QTest::mouseClick(form.btnKaydet, Qt::LeftButton);
        if (c.refused) {
            // One refusal for each of the two buttons, hence the same text twice.
            EXPECT_EQ(messages->texts(), QStringList(2, QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.")));
            EXPECT_EQ(messages->lastTitle(), QStringLiteral("Uyarı"));
            EXPECT_FALSE(QFile::exists(prog() + QStringLiteral("GenelAyar.ini")));
            EXPECT_EQ(core::session().VarsayilanParaAdi, QStringLiteral("EURO"));
        } else {
            EXPECT_TRUE(messages->texts().isEmpty());
            EXPECT_TRUE(QFile::exists(prog() + QStringLiteral("GenelAyar.ini")));
        }
    }
}

TEST_F(GenelAyarTest, VarsayilanResetsTheSessionButNotTheFileUntilSaved)
{
    {
        core::TfrmGenelAyar form(anaForm.get());
        form.txtParaAdi->setCurrentIndex(2);
        form.chkFaturakapliGelsin->setChecked(true);
        QTest::mouseClick(form.btnKaydet, Qt::LeftButton);
        // The order matters: the save has already put EURO in the file, so the reset to TL can be
        // seen to reach the session alone.
        QTest::mouseClick(form.btnVarsayilan, Qt::LeftButton);
        EXPECT_FALSE(form.chkFaturakapliGelsin->isChecked());
        EXPECT_FALSE(form.chkSonKulUyar->isChecked());
        EXPECT_EQ(form.txtParaAdi->currentText(), QStringLiteral("€")); // the list is not changed
    }
    EXPECT_EQ(core::session().VarsayilanParaAdi, QStringLiteral("TL"));
    EXPECT_EQ(core::session().VarsayilanKDVGrup, QStringLiteral("1.GRUP"));
    EXPECT_EQ(os::IniFile(prog() + QStringLiteral("GenelAyar.ini")).value(QStringLiteral("VarSayParaAdi"),
                                                                           QStringLiteral("Doviz")),
              QStringLiteral("EURO"));
    // At the next start the file's value applies again.
    core::GenelAyarOku();
    // The session goes from TL back to EURO here, because GenelAyarOku takes the value from the
    // file.
    EXPECT_EQ(core::session().VarsayilanParaAdi, QStringLiteral("EURO"));
}

TEST_F(GenelAyarTest, F2FromABoxSavesLikeTheButton)
{
    {
        core::TfrmGenelAyar form(anaForm.get());
        form.show();
        form.txtKdvGrup->setCurrentText(QStringLiteral("2.GRUP"));
        // The key goes to a check box and not to the form, so F2 has to work while a child control
        // receives the keys.
        QTest::keyClick(form.chkFaturakapliGelsin, Qt::Key_F2);
    }
    EXPECT_EQ(os::IniFile(prog() + QStringLiteral("GenelAyar.ini")).value(QStringLiteral("KDVGrup"),
                                                                           QStringLiteral("Grup")),
              QStringLiteral("2.GRUP"));
    EXPECT_EQ(core::session().VarsayilanKDVGrup, QStringLiteral("2.GRUP"));
}

TEST_F(GenelAyarTest, EveryMenuClickMakesANewWindowAndClosingFreesIt)
{
    // One pass for each way of closing: the button, Escape and F6.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(anaForm->girisTikla(QStringLiteral("barGenelAyar")));
        SCOPED_TRACE(i);
        // A QPointer turns null when its object is destroyed, so it can still be tested after the
        // window is gone; a plain pointer would dangle.
        QPointer<core::TfrmGenelAyar> f = core::frmGenelAyar;
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->isVisible());
        if (i == 0)
            QTest::mouseClick(f->BtnKapat, Qt::LeftButton);
        else if (i == 1)
            QTest::keyClick(f.data(), Qt::Key_Escape);
        else
            QTest::keyClick(f.data(), Qt::Key_F6);
        // No event loop runs here, so a deferred deletion would stay pending and the window would
        // still exist at the next check. Sending those events by hand carries it out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f) << "closing left a hidden copy behind";
        EXPECT_EQ(core::frmGenelAyar, nullptr);
    }
    EXPECT_TRUE(anaForm->findChildren<core::TfrmGenelAyar *>().isEmpty());
}

} // namespace
} // namespace tools
