// Note types, notes and the note list: saves and deletes through the list as a user goes, the texts stored
// as the form shows them, the audit columns, the refusals, and the list following every change.

#include "tests/coretools/tools_fixture.h"

#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "core/uNotListe.h"
#include "core/uNotTakip.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace tools {
namespace {

// Works through the note types, the note form and the note list, and checks each step in the
// tables and in the rows of the open list. The list creates the note form for new, edit and delete
// and passes it to the function in NotFormuGosterimi, where a lambda plays the user before control
// returns to the list's action. That function is static and outlives a test, so it is set before
// each action that opens a note. The session decides which rights apply and which name goes into
// SAVEUSER and EDITUSER.
class NotTest : public ToolsTest
{
public:
    // The lambdas left in the static function capture locals of the finished test by reference. It
    // is emptied before the base teardown so that nothing can call into them any more.
    void TearDown() override
    {
        core::TfrmNotListesi::NotFormuGosterimi = {};
        ToolsTest::TearDown();
    }
    // Opens the list as the menu does. The program owns it and keeps it in frmNotListesi, so
    // callers must not delete it, and they check the pointer first because a failed EXPECT does
    // not stop the test.
    core::TfrmNotListesi *openList()
    {
        anaForm->show();
        EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barNotTakip")));
        return core::frmNotListesi;
    }
    // Reads through the global pointer, so it may only be called while the list is open.
    int listRows() { return core::frmNotListesi->cxGrid1DBTableView1->view()->rowCount(); }
};

TEST_F(NotTest, NoteTypesAreSavedInTurkishCapitalsRenamedAndDeleted)
{
    core::TfrmNotTurTanim f(anaForm.get());
    f.barKaydet->trigger();
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("YENİ Butonuna Basarak TÜR ADI Bilgisini Yazıniz.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Eksik Bilgi"));

    // Turkish capitals differ from the plain ones: the small dotted i has to become İ, so
    // "ziyareti" is stored as "ZİYARETİ" and not with a dotless I.
    typeText(f.txtNotTurAdi, QStringLiteral("müşteri ziyareti"));
    f.barKaydet->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select TURADI from TBLNOTTURU")).toString(), QStringLiteral("MÜŞTERİ ZİYARETİ"));
    EXPECT_EQ(scalar(QStringLiteral("select SAVEUSER from TBLNOTTURU")).toString(), QStringLiteral("Admin"));
    EXPECT_TRUE(f.txtNotTurAdi->text().isEmpty());
    ASSERT_EQ(f.cxGrid1->view()->rowCount(), 1);

    // Selecting the row turns the next save into an update: the count stays 1 and EDITUSER is
    // filled.
    f.satirSec(0);
    EXPECT_TRUE(f.barSil->isEnabled());
    // The selection has put the old name into the box, and typing without clearing it first would
    // join the two names.
    f.txtNotTurAdi->clear();
    typeText(f.txtNotTurAdi, QStringLiteral("ARAMA"));
    f.barKaydet->trigger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTURU")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select TURADI from TBLNOTTURU")).toString(), QStringLiteral("ARAMA"));
    EXPECT_EQ(scalar(QStringLiteral("select EDITUSER from TBLNOTTURU")).toString(), QStringLiteral("Admin"));

    // A type in use may go; the notes keep its name.
    exec(QStringLiteral("INSERT INTO TBLNOTTAKIP (NOTTURU,NOTBASLIGI) VALUES ('ARAMA','X')"));
    f.satirSec(0);
    messages->clear();
    f.barSil->trigger();
    EXPECT_EQ(messages->texts().value(0), QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTURU")), 0);
    // The note holds the type as text, not as a reference to the type's row, so deleting the type
    // leaves it readable.
    EXPECT_EQ(scalar(QStringLiteral("select NOTTURU from TBLNOTTAKIP")).toString(), QStringLiteral("ARAMA"));
}

TEST_F(NotTest, MissingRightsRefuseNoteTypesAndNotes)
{
    exec(QStringLiteral("INSERT INTO TBLNOTTURU (TURADI) VALUES ('ESKİ')"));
    // existing chooses between changing a stored record and adding a new one, and remove presses
    // "Sil" instead of "Kaydet".
    struct Case { int ekle, duzenle, sil; bool existing; bool remove; const char *text; };
    // Each case takes away one right and leaves the other two, so the refusal can only come from
    // the missing one. In the first, Ekle is 0 and a new record is refused although changing and
    // deleting are allowed.
    const Case cases[] = {{0, 1, 1, false, false, "Kayıt EKLEME Yetkisine Sahip Değilsiniz.."},
                          {1, 0, 1, true, false, "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.."},
                          {1, 1, 0, true, true, "Kayıt SİLME Yetkisine Sahip Değilsiniz.."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        core::Session &s = core::session();
        s.YetkiEkle = int16_t(c.ekle);
        s.YetkiDuzenle = int16_t(c.duzenle);
        s.YetkiSil = int16_t(c.sil);
        {
            core::TfrmNotTurTanim f(anaForm.get());
            if (c.existing)
                f.satirSec(0);
            // A name is filled in so that the missing right is what stops the save, not the check
            // for an empty box.
            f.txtNotTurAdi->setText(QStringLiteral("YENİ"));
            messages->clear();
            (c.remove ? f.barSil : f.barKaydet)->trigger();
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.text)});
            EXPECT_EQ(messages->lastTitle(), QStringLiteral("Kayıt Ekleme"));
        }
        {
            core::TfrmNotTanim n(anaForm.get());
            if (c.existing) {
                exec(QStringLiteral("INSERT INTO TBLNOTTAKIP (NOTBASLIGI) VALUES ('VAR')"));
                // An ID in this box makes the form treat the note as a stored one, without going
                // through the list. The cases add a row each, and max(ID) picks the newest.
                n.EditNotID->setText(scalar(QStringLiteral("select max(ID) from TBLNOTTAKIP")).toString());
            }
            n.txtNotBasligi->setEditText(QStringLiteral("BAŞLIK"));
            // The action does nothing while disabled, so it is opened by hand to let the check of
            // the rights answer.
            n.barSil->setEnabled(true);
            messages->clear();
            (c.remove ? n.barSil : n.barKaydet)->trigger();
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.text)});
        }
    }
    // The type still has its old name, so it was neither renamed by the second case nor deleted by
    // the third.
    EXPECT_EQ(scalar(QStringLiteral("select TURADI from TBLNOTTURU")).toString(), QStringLiteral("ESKİ"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTAKIP where NOTBASLIGI='BAŞLIK'")), 0);
}

TEST_F(NotTest, ANoteGoesThroughTheListFromNewToEditToDelete)
{
    exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD,UNVANSIRKET) VALUES ('CR1','ÖZTÜRK GIDA')"));
    exec(QStringLiteral("INSERT INTO TBLNOTTURU (TURADI) VALUES ('ZİYARET')"));
    core::TfrmNotListesi *list = openList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->cxGrid1DBTableView1->isFindPanelVisible());
    EXPECT_EQ(listRows(), 0);

    // "Yeni": a title that is no account title is stored as typed, in capitals; no date means today, no due
    // date means none.
    core::TfrmNotListesi::NotFormuGosterimi = [&](core::TfrmNotTanim &n) {
        EXPECT_EQ(n.txtTarih->date(), QDate::currentDate());
        // The first save is tried with an empty title, and its refusal must leave the form usable:
        // the same form is filled in and saved further down.
        messages->clear();
        n.barKaydet->trigger();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("NOT BAŞLIĞI Bilgisi boş geçilemez.")});
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("Eksik Bilgi Girişi"));
        n.txtNotBasligi->setFocus();
        // Has both Turkish letters: the dotted i of "firma" must become İ and the dotless ı of
        // "ışık" must become I, giving "YENİ FİRMA IŞIK".
        typeText(n.txtNotBasligi->lineEdit(), QStringLiteral("yeni firma ışık"));
        n.txtNotTuru->setValue(QStringLiteral("ZİYARET"));
        n.txtTarih->clear();
        typeText(n.txtBaslangicNotu, QStringLiteral("İlk görüşme"));
        n.txtTelefon1->setText(QStringLiteral("05321234567"));
        n.barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
        // The form takes over the new row's ID after the save, which makes it a form for a stored
        // note from then on.
        EXPECT_FALSE(n.EditNotID->text().isEmpty());
        EXPECT_EQ(listRows(), 1) << "the open list follows the save";
    };
    list->barYeni->trigger();
    EXPECT_EQ(scalar(QStringLiteral("select NOTBASLIGI from TBLNOTTAKIP")).toString(), QStringLiteral("YENİ FİRMA IŞIK"));
    EXPECT_EQ(scalar(QStringLiteral("select NOTTURU from TBLNOTTAKIP")).toString(), QStringLiteral("ZİYARET"));
    EXPECT_EQ(scalar(QStringLiteral("select TARIH from TBLNOTTAKIP")).toDate(), QDate::currentDate());
    EXPECT_TRUE(scalar(QStringLiteral("select NOTSURESI from TBLNOTTAKIP")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select BASNOTU from TBLNOTTAKIP")).toString(), QStringLiteral("İlk görüşme"));
    EXPECT_EQ(scalar(QStringLiteral("select DNMID from TBLNOTTAKIP")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select NOTDURUM from TBLNOTTAKIP")).toString(), QStringLiteral("Aktif"));
    // Kept to show after the edit by another user that the creation time was not written again.
    const QDateTime saved = scalar(QStringLiteral("select SAVEDATE from TBLNOTTAKIP")).toDateTime();

    // "Düzenle" fills the form from the row; the creator stays, the editor is recorded.
    loginAs(QStringLiteral("Ahmet"), QStringLiteral("Kullanıcı"));
    // "Düzenle" works on the focused row, so the row is chosen before the action is triggered.
    list->cxGrid1DBTableView1->setFocusedRow(0);
    core::TfrmNotListesi::NotFormuGosterimi = [&](core::TfrmNotTanim &n) {
        EXPECT_EQ(n.txtNotBasligi->text(), QStringLiteral("YENİ FİRMA IŞIK"));
        EXPECT_EQ(n.txtBaslangicNotu->text(), QStringLiteral("İlk görüşme"));
        EXPECT_EQ(n.txtTelefon1->text(), QStringLiteral("05321234567"));
        EXPECT_FALSE(n.barYeni->isEnabled());
        EXPECT_FALSE(n.barSil->isEnabled());
        EXPECT_TRUE(n.barKaydet->isEnabled());
        n.txtSonucNotu->setText(QStringLiteral("Teklif verildi"));
        // The due date box is stored in NOTSURESI, the column that was null after the first save.
        n.txtVadeTarihi->setDate(QDate(2026, 12, 31));
        n.txtNotDurum->setCurrentText(QStringLiteral("Pasif"));
        n.barKaydet->trigger();
    };
    list->barDuzenle->trigger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTAKIP")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SONUCNOTU from TBLNOTTAKIP")).toString(), QStringLiteral("Teklif verildi"));
    EXPECT_EQ(scalar(QStringLiteral("select NOTSURESI from TBLNOTTAKIP")).toDate(), QDate(2026, 12, 31));
    EXPECT_EQ(scalar(QStringLiteral("select NOTDURUM from TBLNOTTAKIP")).toString(), QStringLiteral("Pasif"));
    EXPECT_EQ(scalar(QStringLiteral("select SAVEUSER from TBLNOTTAKIP")).toString(), QStringLiteral("Admin"));
    EXPECT_EQ(scalar(QStringLiteral("select SAVEDATE from TBLNOTTAKIP")).toDateTime(), saved);
    EXPECT_EQ(scalar(QStringLiteral("select EDITUSER from TBLNOTTAKIP")).toString(), QStringLiteral("Ahmet"));

    // "Sil": only "Sil" and "Kapat"; No keeps the note, Yes removes it and the list follows.
    core::TfrmNotListesi::NotFormuGosterimi = [&](core::TfrmNotTanim &n) {
        EXPECT_FALSE(n.barKaydet->isEnabled());
        EXPECT_FALSE(n.barYeni->isEnabled());
        EXPECT_TRUE(n.barSil->isEnabled());
        // One No is queued for two attempts. The first leaves the note in place, and the second
        // finds the queue empty, gets the usual Yes and deletes it.
        messages->queueAnswer(QMessageBox::No);
        n.barSil->trigger();
        EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTAKIP")), 1);
        n.barSil->trigger();
    };
    list->barSil->trigger();
    EXPECT_TRUE(list->EditSil->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTAKIP")), 0);
    EXPECT_EQ(messages->lastText(), QStringLiteral("SİLME İşlemi Tamalandı."));
    EXPECT_EQ(listRows(), 0);
}

TEST_F(NotTest, TheListShowsNotesOfEveryPeriodAndEditingOnAnEmptyListMakesANewNote)
{
    core::TfrmNotListesi *list = openList();
    ASSERT_TRUE(list);
    core::TfrmNotListesi::NotFormuGosterimi = [&](core::TfrmNotTanim &n) {
        // With no row to edit, the form must come up without an ID; the save below then adds a
        // note instead of looking for one to update.
        EXPECT_TRUE(n.EditNotID->text().isEmpty());
        n.txtNotBasligi->setEditText(QStringLiteral("BOŞ LİSTEDEN"));
        n.barKaydet->trigger();
    };
    list->barDuzenle->trigger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTAKIP")), 1);

    // The row belongs to period 99, so it shows up only if the list does not limit itself to the
    // current period.
    exec(QStringLiteral("INSERT INTO TBLNOTTAKIP (DNMID,NOTBASLIGI) VALUES (99,'GEÇEN YIL')"));
    // A row inserted by plain SQL does not pass through a save, so the open list learns of it only
    // by this refresh. The two rows are the note saved above and this one.
    list->barYenile->trigger();
    EXPECT_EQ(listRows(), 2);
    // A second menu click brings the same list to the front.
    EXPECT_TRUE(anaForm->girisTikla(QStringLiteral("barNotTakip")));
    EXPECT_EQ(core::frmNotListesi, list);

    // Closing stores the grid layout and frees the list.
    list->barKapat->trigger();
    // A deferred delete waits for an event loop that the test does not run, so it is carried out
    // by hand. From here on the local pointer to the list must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::frmNotListesi, nullptr);
    EXPECT_TRUE(anaForm->mdiArea()->subWindowList().isEmpty()) << "no empty tab left behind";
    EXPECT_TRUE(QFile::exists(core::session().GridAyarKlasoru + QStringLiteral("NotTakip.ini")));
}

TEST_F(NotTest, TheOpenListFollowsNotesSavedAndDeletedByAnyScreen)
{
    core::TfrmNotListesi *list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(listRows(), 0);

    // A note form opened elsewhere than from the list.
    {
        // Built directly and not by the list, so the list has no part in this save and can only
        // learn of it through the save itself.
        core::TfrmNotTanim n(anaForm.get());
        n.txtNotBasligi->setEditText(QStringLiteral("BAŞKA EKRANDAN"));
        n.barKaydet->trigger();
        ASSERT_FALSE(n.EditNotID->text().isEmpty());
    }
    EXPECT_EQ(listRows(), 1) << "a note's save re-reads the open list";

    // Any save writing the notes' table, through the save protocol.
    QWidget form;
    // The request holds pointers to the form and to this box, so both have to live until
    // saveRecord has returned.
    QLineEdit id;
    core::SaveRequest r;
    r.form = &form;
    r.hasDate = false;
    r.idEdit = &id;
    r.table = QStringLiteral("TBLNOTTAKIP");
    // The write step only inserts the row and returns its ID. It never touches the list, so a
    // second row there must come from the save protocol.
    r.write = [](core::SaveWriter &w) {
        w.insertLarge(QStringLiteral("TBLNOTTAKIP"),
                      QStringLiteral("INSERT INTO TBLNOTTAKIP (DNMID,NOTBASLIGI) VALUES (1,'İKİNCİ') RETURNING ID"), {});
    };
    ASSERT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
    EXPECT_EQ(listRows(), 2);

    // Which of the two notes has the focus does not matter, since only the counts are checked
    // afterwards.
    list->cxGrid1DBTableView1->setFocusedRow(0);
    core::TfrmNotListesi::NotFormuGosterimi = [&](core::TfrmNotTanim &n) { n.barSil->trigger(); };
    list->barSil->trigger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLNOTTAKIP")), 1);
    EXPECT_EQ(listRows(), 1) << "a delete re-reads it too";
}

TEST_F(NotTest, ExcelAsksForTheFileAndACancelWritesNothing)
{
    exec(QStringLiteral("INSERT INTO TBLNOTTAKIP (NOTBASLIGI) VALUES ('DIŞA AKTARILAN')"));
    core::TfrmNotListesi *list = openList();
    ASSERT_TRUE(list);
    const QString file = prog() + QStringLiteral("notlar.xlsx");

    bool asked = false;
    // Set up before the export starts, because the modal file dialog blocks the action until it is
    // closed. Rejecting it is the user's Cancel.
    whenModal("QFileDialog", [&asked](QWidget *w) {
        asked = true;
        static_cast<QFileDialog *>(w)->reject();
    });
    list->barExcel->trigger();
    // Without this check the test would also pass if the export wrote nothing because it never
    // asked for a file.
    EXPECT_TRUE(asked);
    EXPECT_FALSE(QFile::exists(file));
    // A cancel is no error, so it ends without any message.
    EXPECT_EQ(messages->count(), 0);
    // The default suffix makes the dialog add the ending to a name typed without one.
    EXPECT_EQ(anaForm->SaveDialog1->defaultSuffix(), QStringLiteral("XLSX"));
}

} // namespace
} // namespace tools
