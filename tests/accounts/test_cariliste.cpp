// The account list: its rows and balances, refresh after saves, the card editor in both modes, search,
// prints, the Excel export, the layout file and the main-window commands.

#include "accounts/ledger.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariListe.h"
#include "core/commandcatalog.h"
#include "core/uAnaForm.h"
#include "platform/ui/navbar.h"
#include "platform/ui/shell.h"
#include "core/session.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace accounts;

namespace {

// Checks the account list against stored cards and movements. A row stands for one account in one
// currency, so rows are looked up by ID and then by DOVIZ, and an account without movements has a
// single row with an empty currency. Tests store their data first, open the list, act through its
// click handlers or the main-window commands, and read the same open grid again to see that it has
// followed. Notes opened from the list are collected in its FormCariIslem, while the list and the
// card editor are reached through the globals frmCariListe and frmCariKayit.
class CariListeTest : public test::AccountsTest
{
protected:
    TfrmCariListe *liste()
    {
        TfrmCariListe *l = cariListeAc();
        // Lets work queued by the opening finish before a test reads the rows.
        QApplication::processEvents();
        return l;
    }
    // Display texts of the rows of one account: DOVIZ -> (BORC, ALACAK, BAKIYE, DURUM).
    QMap<QString, QStringList> satirlar(TfrmCariListe *l, qint64 id)
    {
        ui::GridView *v = l->grCariListe->view();
        QMap<QString, QStringList> m;
        for (int r = 0; r < v->rowCount(); ++r) {
            if (v->value(r, v->columnIndex("ID")).toLongLong() != id)
                continue;
            QStringList s;
            for (const char *k : {"BORC", "ALACAK", "BAKIYE", "DURUM"})
                s << v->displayText(r, v->columnIndex(k)).trimmed();
            // One entry per currency, with QString() as the key for an account without movements.
            // A second row in the same currency would replace the first here, so tests check the
            // grid's row count as well.
            m.insert(v->value(r, v->columnIndex("DOVIZ")).toString(), s);
        }
        return m;
    }
    // Focuses the first row of the account, since the list's commands work on the focused row.
    // FAIL() needs a void function and leaves only this helper, not the test that called it.
    void odakla(TfrmCariListe *l, qint64 id)
    {
        ui::GridView *v = l->grCariListe->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnIndex("ID")).toLongLong() == id) {
                l->grCariListe->setFocusedRow(r);
                return;
            }
        FAIL() << "account not listed";
    }
};

// Balances are debit minus credit, cut to two decimals and not rounded, and a zero is shown as an
// empty cell. For the first account 1500,1209 less 200 gives 1.300,12 and Borç; its dollar row has
// credit only, so it shows -75,50 and Alacak.
TEST_F(CariListeTest, OneRowPerAccountAndCurrencyWithTruncatedBalances)
{
    const qint64 iki = kart("İKİ HESAPLI");
    hareket(iki, "BD", 1500.1209, 0);
    hareket(iki, "AD", 0, 200);
    hareket(iki, "BD", 0, 75.5, "DOLAR");
    const qint64 bos = kart("HAREKETSİZ");
    const qint64 kucuk = kart("KÜSURAT");
    hareket(kucuk, "BD", 0.004, 0);
    const qint64 eksi = kart("EKSİ KÜSURAT");
    hareket(eksi, "AD", 0, 0.009);

    TfrmCariListe *l = liste();
    // Two rows for the account with two currencies and one for each of the other three.
    EXPECT_EQ(l->grCariListe->view()->rowCount(), 5);
    const auto a = satirlar(l, iki);
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a.value("TL"), (QStringList{"1.500,12", "200,00", "1.300,12", "Borç"}));
    EXPECT_EQ(a.value("DOLAR"), (QStringList{"", "75,50", "-75,50", "Alacak"}));
    EXPECT_EQ(satirlar(l, bos).value(QString()), (QStringList{"", "", "", ""}));
    EXPECT_EQ(satirlar(l, kucuk).value("TL"), (QStringList{"", "", "", ""}));
    // Credit keeps three decimals (0,009 shows as 0,01); the balance is cut to two and shows nothing.
    EXPECT_EQ(satirlar(l, eksi).value("TL"), (QStringList{"", "0,01", "", ""}));

    // The footer adds every row, whatever its currency.
    ui::GridView *v = l->grCariListe->view();
    // 1.300,12 less 75,50 makes 1.224,62; the other rows add nothing.
    EXPECT_EQ(v->summaryText(v->summaryIndex("BAKIYE")).trimmed(), "1.224,62");
}

// The list stays open throughout and is never refreshed by the test, so each changed value must
// have come from the save or delete itself.
TEST_F(CariListeTest, SavedEditedAndDeletedMovementsChangeTheOpenList)
{
    const qint64 c = kart("CANLI");
    kart("DİĞER");
    TfrmCariListe *l = liste();
    odakla(l, c);
    l->barBorcDekontClick();
    ASSERT_EQ(l->FormCariIslem.size(), 1);
    TfrmCariIslem *f = l->FormCariIslem.last();
    EXPECT_EQ(f->EditCariID->text().toLongLong(), c);
    EXPECT_EQ(f->windowTitle(), "BORÇ DEKONTU");

    test::yaz(f->txtTopTutar, "100");
    f->barKaydet->trigger();
    // Index 2 is BAKIYE, after BORC and ALACAK.
    EXPECT_EQ(satirlar(l, c).value("TL").at(2), "100,00");

    // Saving the same note again changes its movement and adds no second one: the balance becomes
    // 60,25 and not 160,25.
    f->txtTopTutar->clear();
    test::yaz(f->txtTopTutar, "60,25");
    f->barKaydet->trigger();
    EXPECT_EQ(satirlar(l, c).value("TL").at(2), "60,25");

    messages->queueAnswer(QMessageBox::Yes);
    f->barSilClick();
    // Without its only movement the account falls back to the row with no currency, so it stays
    // listed and the count is 2 together with the other card.
    EXPECT_EQ(satirlar(l, c).keys(), QStringList{QString()});
    EXPECT_EQ(l->grCariListe->view()->rowCount(), 2);

    // A new card appears as well.
    l->barYeniClick();
    ASSERT_NE(frmCariKayit, nullptr);
    test::yaz(frmCariKayit->txtUnvanSirket, "YENİ GELEN");
    frmCariKayit->barKaydet->trigger();
    EXPECT_EQ(l->grCariListe->view()->rowCount(), 3);
}

// Both commands open the same editor with different actions enabled: editing leaves only save
// usable of the three, deleting leaves only delete. Neither allows Yeni.
TEST_F(CariListeTest, EditAndDeleteOpenTheFilledCard)
{
    const qint64 c = kart("DÜZENLENECEK", 10, 20, 30);
    TfrmCariListe *l = liste();
    odakla(l, c);
    l->barDuzenleClick();
    ASSERT_NE(frmCariKayit, nullptr);
    TfrmCariKayit *f = frmCariKayit;
    EXPECT_EQ(f->txtUnvanSirket->text(), "DÜZENLENECEK");
    // The three numbers given to kart() are the limits, the last of them in euro.
    EXPECT_EQ(f->txtBakiyeLimitEURO->value(), 30.0);
    EXPECT_EQ(f->txtFaturaAdres->text(), "DÜZENLENECEK ADRESİ");
    EXPECT_FALSE(f->barYeni->isEnabled());
    EXPECT_TRUE(f->barKaydet->isEnabled());
    EXPECT_FALSE(f->barSil->isEnabled());
    f->close();

    l->barSilClick();
    // Fetched again because the earlier pointer belongs to the editor just closed.
    f = frmCariKayit;
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->barYeni->isEnabled());
    EXPECT_FALSE(f->barKaydet->isEnabled());
    EXPECT_TRUE(f->barSil->isEnabled());
    EXPECT_TRUE(f->barKapat->isEnabled());
    EXPECT_TRUE(l->EditSil->text().isEmpty());
    EXPECT_EQ(count("select count(*) from TBLCARIKAYIT"), 1) << "Sil only opens the card";
    // The row goes only after delete is pressed in the card itself and answered with Yes; the open
    // list then drops it too.
    messages->queueAnswer(QMessageBox::Yes);
    f->barSilClick();
    EXPECT_EQ(count("select count(*) from TBLCARIKAYIT"), 0);
    EXPECT_EQ(l->grCariListe->view()->rowCount(), 0);
}

// The find box upper-cases by Turkish rules while typing, so ince becomes İNCE and ısparta becomes
// ISPARTA, and each finds exactly its own title among the three.
TEST_F(CariListeTest, SearchFindsDottedCapitalsFromLowerCase)
{
    kart("İNCE TEKSTİL");
    kart("ISPARTA GÜL");
    kart("BAŞKA");
    TfrmCariListe *l = liste();
    ASSERT_TRUE(l->grCariListe->isFindPanelVisible());
    test::yaz(l->grCariListe->findEdit(), "ince");
    EXPECT_EQ(l->grCariListe->findEdit()->text(), "İNCE");
    // Applies the filter at once, so the row count can be read on the next line.
    l->grCariListe->applyFindNow();
    EXPECT_EQ(l->grCariListe->view()->rowCount(), 1);
    l->grCariListe->findEdit()->clear();
    test::yaz(l->grCariListe->findEdit(), "ısparta");
    l->grCariListe->applyFindNow();
    EXPECT_EQ(l->grCariListe->view()->rowCount(), 1);
    // The panel is open from the start, so this command hides it.
    l->barKayitBulClick();
    EXPECT_FALSE(l->grCariListe->isFindPanelVisible());
}

TEST_F(CariListeTest, BalancePrintAndMissingTemplate)
{
    const qint64 z = kart("ZEYTİN A.Ş.");
    hareket(z, "BD", 300, 0);
    hareket(z, "BD", 40, 0, "EURO");
    const qint64 a = kart("ARMUT LTD");
    hareket(a, "AD", 0, 120);
    TfrmCariListe *l = liste();
    const QString pdf = tdb->programDir() + "/bakiye.pdf";
    bool yazildi = false;
    // Writes a PDF in place of the preview window and notes that it was reached. The hook is
    // static and captures local variables by reference, so it has to be put back before the test
    // ends.
    TfrmCariListe::raporGoster = [&](report::Report &r, QWidget *) { yazildi = r.exportPdf(pdf); };
    l->barCariBakiyeClick();
    ASSERT_TRUE(yazildi);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("CARİ BAKİYE LİSTESİ"));
    EXPECT_TRUE(metin.contains("ZEYTİN A.Ş.")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("ARMUT LTD"));
    EXPECT_TRUE(metin.contains("GENEL TOPLAMLAR"));
    // 300 debit less 120 credit, over both accounts; the 40 in euro is not mixed in.
    EXPECT_TRUE(metin.contains("180,00")) << "TL total of the movements";
    // The list keeps the print's order: by currency, then title.
    ui::GridView *v = l->grCariListe->view();
    EXPECT_EQ(v->value(0, v->columnIndex("DOVIZ")).toString(), "EURO");
    // The account stored last comes before ZEYTİN within TL, so the order comes from the title and
    // not from the ID.
    EXPECT_EQ(v->value(1, v->columnIndex("UNVANSIRKET")).toString(), "ARMUT LTD");

    // Reset before each print, as a value left from the previous one would pass for a new report.
    yazildi = false;
    l->barCariListeClick();
    EXPECT_TRUE(yazildi);
    EXPECT_TRUE(test::pdfText(pdf).contains("CARİ LİSTE"));

    // With the template gone the report must not reach the hook at all; the user gets a message
    // that ends with the name of the file.
    QFile::remove(tdb->programDir() + "/RAPORLAR/rpCariList.fr3");
    yazildi = false;
    l->barCariBakiyeClick();
    EXPECT_FALSE(yazildi);
    EXPECT_TRUE(messages->lastText().startsWith("Rapor dosyası bulunamadı!\r\n"));
    EXPECT_TRUE(messages->lastText().endsWith("rpCariList.fr3"));
    TfrmCariListe::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
}

TEST_F(CariListeTest, ExcelExportAndLayoutFile)
{
    kart("EXCEL'E GİDEN");
    TfrmCariListe *l = liste();
    l->barExcelClick();
    // A separator is added here but not for GridAyarKlasoru below, whose value has to end with its
    // own.
    const QString dosya = core::session().MasaustuKlasoru + "/Cari Liste.xlsx";
    EXPECT_TRUE(QFile::exists(dosya));
    EXPECT_GT(QFile(dosya).size(), 0);

    // Changes the layout before closing, so that the reopened list has something to show that it
    // read the file.
    l->grCariListe->view()->setColumnVisible(l->grCariListe->view()->columnIndex("CARIKOD"), true);
    l->kapat();
    // Closing only schedules the deletion; once it is carried out frmCariListe is null and the
    // next call builds a new list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmCariListe, nullptr);
    EXPECT_TRUE(QFile::exists(core::session().GridAyarKlasoru + "CariKayıtListe.ini"));
    TfrmCariListe *yeniden = liste();
    ui::GridView *v = yeniden->grCariListe->view();
    EXPECT_TRUE(v->column(v->columnIndex("CARIKOD")).visible) << "the stored layout comes back";
}

// Commands are run by name after their openers have been registered. A note command must work with
// no list open: it opens the list itself and makes the note for the first row.
TEST_F(CariListeTest, MainWindowCommandsOpenTheListAndItsNotes)
{
    const qint64 ilk = kart("BİRİNCİ");
    kart("İKİNCİ");
    komutlariKaydet();
    ekstreKomutlariniKaydet();
    for (const char *k : {"niCariKayitListesi", "btnBorc", "btnAlacak", "niGelirTanim", "niGiderTanim"})
        EXPECT_TRUE(core::komutAcicisiVar(k)) << k;
    // Screens of other subsystems stay disabled until they exist.
    for (const char *k : {"btnSatis", "btnTahsilat"})
        EXPECT_FALSE(core::komutAcicisiVar(k)) << k;

    ASSERT_EQ(frmCariListe, nullptr);
    EXPECT_TRUE(core::komutCalistir("btnAlacak"));
    ASSERT_NE(frmCariListe, nullptr);
    ASSERT_EQ(frmCariListe->FormCariIslem.size(), 1);
    EXPECT_EQ(frmCariListe->FormCariIslem.last()->EditCariID->text().toLongLong(), ilk) << "the first row";
    EXPECT_EQ(frmCariListe->FormCariIslem.last()->windowTitle(), "ALACAK DEKONTU");
    // Compared with the pointer after the next command, which must bring back this list and not
    // create another.
    TfrmCariListe *ayni = frmCariListe;
    EXPECT_TRUE(core::komutCalistir("niCariKayitListesi"));
    EXPECT_EQ(frmCariListe, ayni) << "a single list";
    EXPECT_FALSE(frmCariListe->yeniIslem("barCariTahsilat")->isEnabled());
    EXPECT_TRUE(frmCariListe->yeniIslem("barCariAcilis")->isEnabled());
    EXPECT_TRUE(frmCariListe->barEkstreyiAc->isEnabled()) << "the statement is there";
}

// The list's own Ctrl+1 and Ctrl+2 and the main toolbar's "Borç" and "Alacak" are one key each: with the
// list focused its own command takes the key, elsewhere the toolbar's; never neither.
TEST_F(CariListeTest, QuickKeysWorkWithTheListOpen)
{
    const qint64 ilk = kart("BİRİNCİ");
    komutlariKaydet();
    // Replaces the login hook with one that does nothing and restores it in the destructor, which
    // also runs when an assertion leaves the test early. It is declared before the main window and
    // so outlives it.
    struct GirisYok {
        decltype(core::GirisFormu) eski = core::GirisFormu;
        GirisYok() { core::GirisFormu = [](core::TfrmAnaForm &) {}; }
        ~GirisYok() { core::GirisFormu = eski; }
    } girisYok;
    core::TfrmAnaForm ana(tdb->programDir());
    QSet<QString> hepsi;
    for (const core::MenuKomutu &k : core::komutKatalogu())
        hepsi.insert(k.ad);
    ana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ana));
    // Every command in the catalogue is made visible, so the toolbar actions whose shortcuts are
    // tested are really there.
    ana.menuGorunurlukUygula(hepsi);
    ASSERT_TRUE(ana.commands()->isVisible("btnBorc"));
    ASSERT_EQ(ana.commands()->action("btnBorc")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));

    TfrmCariListe *l = liste();
    ASSERT_NE(ana.mdiArea()->subWindowOf(l), nullptr);
    struct Tus {
        Qt::Key key;
        const char *baslik;
    };
    // Four presses in all: both keys with the focus in the list, then both with it in the
    // navigation bar.
    for (bool listede : {true, false}) {
        for (const Tus &t : {Tus{Qt::Key_1, "BORÇ DEKONTU"}, Tus{Qt::Key_2, "ALACAK DEKONTU"}}) {
            SCOPED_TRACE(std::string(listede ? "in the list " : "in the navigation bar ") + t.baslik);
            // The note opened in the round before may have taken the activation, and the shortcut
            // needs the main window active.
            ana.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&ana));
            QWidget *odak = listede ? static_cast<QWidget *>(l->grCariListe->table()) : ana.navAnaMenu();
            odak->setFocus();
            ASSERT_TRUE(odak->hasFocus());
            // Counted anew in each round, so the check does not depend on whether closed notes are
            // still held. Exactly one more means that the list's command and the toolbar's did not
            // both run.
            const qsizetype once = l->FormCariIslem.size();
            QTest::keyClick(odak, t.key, Qt::ControlModifier);
            ASSERT_EQ(l->FormCariIslem.size(), once + 1) << "the key ran one command";
            TfrmCariIslem *f = l->FormCariIslem.last();
            EXPECT_EQ(f->windowTitle(), QString::fromUtf8(t.baslik));
            EXPECT_EQ(f->EditCariID->text().toLongLong(), ilk);
            f->close();
            QApplication::processEvents();
        }
    }
    // Once the press is over the toolbar shows its key again.
    QApplication::processEvents();
    EXPECT_EQ(ana.commands()->action("btnBorc")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    // No message appeared in any round, so the commands ran without a warning.
    EXPECT_EQ(messages->count(), 0) << messages->lastText().toStdString();
}

} // namespace

namespace {

// Uses the account fixture as it is, without the list helpers above.
class CariListeDovizTest : public test::AccountsTest {};

// A new note takes its account from the focused row but its currency from the session. The row is
// in DOLAR and the default is EURO, so the two cannot be confused.
TEST_F(CariListeDovizTest, DocumentsTakeTheFocusedAccountAndTheDefaultCurrency)
{
    kart("İLK");
    const qint64 dolarli = kart("DOLARLI");
    hareket(dolarli, "BD", 5, 0, "DOLAR");
    core::session().VarsayilanParaAdi = "EURO";
    TfrmCariListe *l = cariListeAc();
    ui::GridView *v = l->grCariListe->view();
    // The account has movements in one currency only, so just one row can match and the loop needs
    // no early exit.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, v->columnIndex("ID")).toLongLong() == dolarli)
            l->grCariListe->setFocusedRow(r);
    l->barCariAcilisClick();
    TfrmCariIslem *f = l->FormCariIslem.last();
    EXPECT_EQ(f->EditCariID->text().toLongLong(), dolarli);
    EXPECT_EQ(f->txtParaAdi->currentText(), "€") << "not the focused row's currency";
    EXPECT_EQ(f->windowTitle(), "CARİ AÇILIŞ KARTI");
    EXPECT_EQ(f->height(), 350);
    EXPECT_EQ(f->width(), 560);
    EXPECT_EQ(f->txtTarih->date(), QDate::currentDate());
}

} // namespace
