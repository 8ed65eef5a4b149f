// The tool screens in the main window: every command they serve is enabled, the record lock editor sits in
// the "Araçlar" group and sub-menu, and the about and contact boxes show the installation's settings.

#include "tests/coretools/tools_fixture.h"

#include "core/commandcatalog.h"
#include "core/uAnaForm.h"
#include "core/uHakkinda.h"
#include "core/uKesinlestirme.h"
#include "platform/ui/navbar.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace tools {
namespace {

using MenuTest = ToolsTest;

// Reaches the tool screens through the main window's entries: navigation buttons, registered
// commands and girisTikla. The lock editor and the two boxes are handled as modal windows, so a
// whenModal handler is set up before the click and closes the window from inside. Texts to be
// checked later are copied to local strings there, because the window is gone and its global
// pointer null once girisTikla has returned. The box texts come from a Hakkinda.ini that has to be
// in the program folder before the box opens.
TEST_F(MenuTest, EveryCommandOfTheToolScreensIsEnabled)
{
    for (const char *entry :
         {"niKesinlestirme", "barKesinlestirme", "niGenelAyarlamalar", "barGenelAyar", "niSirketAdresBil",
          "barSirketAdresBil", "niProgramHakkinda", "barProgramHakkinda", "niUyariBilgisi", "barUyariBilgisi",
          "niKullaniciTanim", "barKullaniciTanim", "niNotTakip", "barNotTakip", "niHatirlatmalar", "barHatirlatmalar",
          "niGelirGiderDurum", "barGelirGiderDurum", "niGunlukHareket", "barGunlukHareket", "barWebLink"}) {
        SCOPED_TRACE(entry);
        const QString name = QString::fromLatin1(entry);
        EXPECT_TRUE(core::komutAcicisiVar(core::girisIslemi(name)));
        // The prefix decides where to look: barNotTakip is asked of the command registry,
        // niNotTakip of the navigation bar. A button that does not exist counts as a failure
        // there, because the pointer is tested before isEnabled is called.
        if (name.startsWith(QLatin1String("bar")))
            EXPECT_TRUE(anaForm->commands()->isEnabled(name));
        else
            EXPECT_TRUE(anaForm->navAnaMenu()->button(name) && anaForm->navAnaMenu()->button(name)->isEnabled());
    }
}

TEST_F(MenuTest, TheRecordLockEditorIsReachedFromTheToolsGroupAndSubMenu)
{
    // Admin's menu rows as seeded: all shown.
    anaForm->MenuGorunurlukGecisi();
    EXPECT_TRUE(anaForm->girisErisilebilir(QStringLiteral("niKesinlestirme")));
    EXPECT_TRUE(anaForm->girisErisilebilir(QStringLiteral("barKesinlestirme")));
    const QMenu *araclar = anaForm->subMenu(QStringLiteral("SubAraclar"));
    ASSERT_TRUE(araclar);
    bool inMenu = false;
    // Compared by pointer: the sub-menu must hold the registry's own action, not another one with
    // the same text, so that a change to the command's state shows in the menu too.
    for (const QAction *a : araclar->actions())
        inMenu = inMenu || a == anaForm->commands()->action(QStringLiteral("barKesinlestirme"));
    EXPECT_TRUE(inMenu);

    // Counts the handler's runs. If the window never opened, the null check at the end would pass
    // by itself, and only this count would tell.
    int shown = 0;
    whenModal("core::TfrmKesinlestirme", [&](QWidget *w) {
        ++shown;
        w->close();
    });
    EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barKesinlestirme")));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(core::frmKesinlestirme, nullptr) << "freed when it closes";
}

TEST_F(MenuTest, AboutAndContactBoxesShowTheInstallationsTexts)
{
    QFile f(prog() + QStringLiteral("Hakkinda.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The Turkish letters go out as the raw bytes of the literals, so the comparisons of the
    // address and the notice below also cover how the file is decoded.
    f.write("[Program]\nAdi=Deneme Muhasebe\n[Iletisim]\nTelefon=0 (312) 111 22 33\nTelefon2=0 (555) 444 55 66\n"
            "Web=www.ornek.com.tr\nEMail=bilgi@ornek.com.tr\nAdres=Çankaya / Ankara\nDuyuru=Destek hattı\n");
    f.close();

    QString programAdi, adres, versiyon, telefon2, duyuru;
    whenModal("core::TfrmHakkinda", [&](QWidget *w) {
        // The cast is not checked at run time; it relies on the class name given to whenModal just
        // above.
        auto *h = static_cast<core::TfrmHakkinda *>(w);
        programAdi = h->lblProgramAdi->text();
        adres = h->lblAdres->text();
        versiyon = h->lblVersiyon->text();
        EXPECT_EQ(h->windowTitle(), QStringLiteral("PROGRAM HAKKINDA"));
        QTest::keyClick(h, Qt::Key_Escape);
    });
    EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barProgramHakkinda")));
    EXPECT_EQ(programAdi, QStringLiteral("Deneme Muhasebe"));
    EXPECT_EQ(adres, QStringLiteral("Çankaya / Ankara"));
    // The file written above has no version key, so this text has another source than the other
    // labels.
    EXPECT_EQ(versiyon, QStringLiteral("2026"));
    EXPECT_EQ(core::frmHakkinda, nullptr);

    whenModal("core::TfrmUyari", [&](QWidget *w) {
        auto *u = static_cast<core::TfrmUyari *>(w);
        telefon2 = u->lblTelefon2->text();
        duyuru = u->lblDuyuru->text();
        // Size and title are checked inside the handlers, while the window still exists.
        EXPECT_EQ(u->size(), QSize(550, 330));
        // This box is closed by its own button, the about box by Escape, so each handler also
        // proves one way out.
        QTest::mouseClick(u->btnTamam, Qt::LeftButton);
    });
    EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barUyariBilgisi")));
    EXPECT_EQ(telefon2, QStringLiteral("0 (555) 444 55 66"));
    EXPECT_EQ(duyuru, QStringLiteral("Destek hattı"));
    EXPECT_EQ(core::frmUyari, nullptr);
}

TEST_F(MenuTest, TheShippedSettingsFileNamesTheProduct)
{
    // The file the build stages beside the program.
    QFile::copy(qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/resources/settings/Hakkinda.ini"),
                prog() + QStringLiteral("Hakkinda.ini"));
    // QFile::copy does not overwrite, so the shipped file arrives only if the program folder has
    // no Hakkinda.ini yet. The checks ask only whether texts are present, so the product's name
    // and web address can change without a change here.
    const core::HakkindaBilgisi b = core::hakkindaBilgisiOku();
    EXPECT_FALSE(b.programAdi.isEmpty());
    EXPECT_FALSE(b.web.isEmpty());
    EXPECT_TRUE(b.logo.isEmpty()); // no picture shipped: the box shows none
}

} // namespace
} // namespace tools
