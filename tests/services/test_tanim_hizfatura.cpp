// The service definitions window driven for real: add, edit, delete, the refusals, the unit list and the line a
// double click hands to the invoice.

#include "core/session.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "services/uHizFaturaTnm.h"
#include "tests/services/hizfatura_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace services;

namespace {

// Tests the window for service definitions against the database: what is typed or clicked is
// checked in the widgets, in the recorded messages and in TBLHIZFATTNM. `SetUp` adds the units
// before `ac` opens the window, and `TearDown` removes the window before the base fixture is taken
// down. Answers to questions are queued ahead of the command that asks them. Grid clicks are made
// by emitting the grid's signals with a row found by `satir`.
class HizTanim : public test::HizFaturaTest
{
protected:
    void SetUp() override
    {
        HizFaturaTest::SetUp();
        exec("INSERT INTO TBLSTOKBIRIM (BIRIMADI) VALUES ('SAAT')");
        exec("INSERT INTO TBLSTOKBIRIM (BIRIMADI) VALUES ('GÜN')");
        // 11 letters: longer than BIRIM of the definitions and the lines.
        exec("INSERT INTO TBLSTOKBIRIM (BIRIMADI) VALUES ('KİLOWATSAAT')");
    }
    TfrmHizFaturaTnm *ac()
    {
        auto *f = new TfrmHizFaturaTnm;
        f->show();
        // Remembered for `TearDown`, so a test that stops at a failed ASSERT still has its window
        // deleted.
        acik = f;
        return f;
    }
    void TearDown() override
    {
        // If the window is already gone, the QPointer is null and the delete does nothing.
        delete acik.data();
        HizFaturaTest::TearDown();
    }
    // Chooses a unit as a user would. `setCurrentIndex` alone does not emit `activated`, which Qt
    // reserves for user choices, so the signal is emitted by hand.
    static void birimSec(TfrmHizFaturaTnm *f, const QString &birim)
    {
        const int i = f->txtBirim->findText(birim);
        ASSERT_GE(i, 0) << birim.toStdString();
        f->txtBirim->setCurrentIndex(i);
        emit f->txtBirim->activated(i);
    }
    // Gives the first displayed row with this code, or -1. Codes may repeat, so with duplicates it
    // cannot tell which definition is meant.
    static int satir(TfrmHizFaturaTnm *f, const QString &kod)
    {
        const ui::GridView *v = f->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnIndex("KOD")).toString() == kod)
                return r;
        return -1;
    }
    QPointer<TfrmHizFaturaTnm> acik;
};

TEST_F(HizTanim, DefinitionsAreAddedEditedAndDeletedThroughTheWindow)
{
    TfrmHizFaturaTnm *f = ac();
    EXPECT_EQ(f->windowTitle(), "HİZMET FATURA TANIMLAMALARI");
    // Nothing is loaded yet, so there is nothing to delete.
    EXPECT_FALSE(f->barSil->isEnabled());
    EXPECT_EQ(f->txtUrunKod->maxLength(), 20) << "the code column's width";
    // Typed in lower case on purpose: the row read back below must hold "BAKIM" and "YILLIK
    // BAKIM".
    test::yaz(f->txtUrunKod, "bakım");
    test::yaz(f->txtUrunAciklama, "yıllık bakım");
    birimSec(f, "SAAT");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    // The values are read by position, so the order of the columns here must match the indexes
    // below: 0 is ID, 5 is SAVEDATE, 6 is EDITUSER.
    const db::RowSet r = rows("select ID, KOD, STOKCINSI, BIRIM, SAVEUSER, SAVEDATE, EDITUSER from TBLHIZFATTNM");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 1).toString(), "BAKIM");
    EXPECT_EQ(r.value(0, 2).toString(), "YILLIK BAKIM");
    EXPECT_EQ(r.value(0, 3).toString(), "SAAT");
    EXPECT_EQ(r.value(0, 4).toString(), core::session().KullaniciAdi);
    EXPECT_FALSE(r.value(0, 5).isNull());
    EXPECT_TRUE(r.value(0, 6).isNull());
    // `Edit1` carries the id of the loaded definition. After an insert it must hold the new id, so
    // that the next save changes this row.
    EXPECT_EQ(f->Edit1->text().toLongLong(), r.value(0, 0).toInt64());
    EXPECT_EQ(satir(f, "BAKIM"), 0) << "the grid shows it at once";

    // A further save updates the same definition; "Yeni" must come first for another one.
    f->txtUrunAciklama->clear();
    test::yaz(f->txtUrunAciklama, "AYLIK BAKIM");
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLHIZFATTNM"), 1);
    EXPECT_EQ(scalar("select STOKCINSI from TBLHIZFATTNM").toString(), "AYLIK BAKIM");
    // Was null after the insert; the update is what fills it.
    EXPECT_FALSE(scalar("select EDITUSER from TBLHIZFATTNM").isNull());

    // Two definitions with one code may coexist.
    f->barYeni->trigger();
    // An empty id makes the next save an insert.
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    test::yaz(f->txtUrunKod, "BAKIM");
    test::yaz(f->txtUrunAciklama, "ARIZA");
    birimSec(f, "GÜN");
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLHIZFATTNM where KOD='BAKIM'"), 2);

    // A click loads the row; Sil deletes it after the question.
    const int r2 = f->cxGrid1->view()->rowCount() - 1;
    // With two rows `r2` is 1, the last one; the texts below confirm that it is the "ARIZA"
    // definition.
    emit f->cxGrid1->cellClicked(r2, 0);
    EXPECT_TRUE(f->barSil->isEnabled());
    EXPECT_EQ(f->txtUrunAciklama->text(), "ARIZA");
    EXPECT_EQ(f->txtBirim->currentText(), "GÜN");
    messages->clear();
    // Must be queued before the trigger, because the question is asked and answered within it.
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_TRUE(messages->texts().contains("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"));
    // Both definitions have the code "BAKIM", so one remaining row shows that the delete did not
    // go by code.
    EXPECT_EQ(count("select count(*) from TBLHIZFATTNM"), 1);
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    EXPECT_TRUE(f->txtUrunKod->text().isEmpty());
    EXPECT_FALSE(f->barSil->isEnabled());
    EXPECT_EQ(f->cxGrid1->view()->rowCount(), 1);
}

TEST_F(HizTanim, BlankTextsAndALongUnitAreRefusedAndNothingIsWritten)
{
    TfrmHizFaturaTnm *f = ac();
    test::yaz(f->txtUrunKod, "KOD1");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), TanimEksikMesaji);
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
    // Three blanks count as no text, so the refusal is the same as for an empty field.
    test::yaz(f->txtUrunAciklama, "   ");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), TanimEksikMesaji);
    EXPECT_EQ(count("select count(*) from TBLHIZFATTNM"), 0);

    // A unit longer than the column is refused where it is chosen, and by the save check.
    f->txtUrunAciklama->clear();
    test::yaz(f->txtUrunAciklama, "ENERJİ");
    messages->clear();
    birimSec(f, "KİLOWATSAAT");
    EXPECT_EQ(messages->lastText(), BirimUzunMesaji);
    // The refused choice is taken back, leaving the combo box with no selection.
    EXPECT_EQ(f->txtBirim->currentIndex(), -1);
    // The window has just dropped the long unit and cannot pass it to a save, so the check is
    // called directly with a definition built by hand.
    HizFaturaTanimi t{0, "KOD1", "ENERJİ", "KİLOWATSAAT"};
    EXPECT_EQ(tanimKontrol(t), BirimUzunMesaji);
    // Code and text are filled and the unit is empty, so this save goes through.
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select BIRIM from TBLHIZFATTNM").toString(), "") << "saved without a unit";
}

TEST_F(HizTanim, ADefinitionInUseIsNotDeletedUntilItsLineGoes)
{
    const qint64 tnm = insertId("INSERT INTO TBLHIZFATTNM (KOD, STOKCINSI, BIRIM) VALUES ('DNT', 'DANIŞMANLIK', "
                                "'SAAT') RETURNING ID");
    HizFatura fat = yeni(IslemSatis, cari);
    // The last value ties the invoice line to the definition, and that link is what blocks the
    // delete.
    yaz(fat, *satirlar({{1, 100, 20, 0, "DANIŞMANLIK", tnm}}));
    TfrmHizFaturaTnm *f = ac();
    emit f->cxGrid1->cellClicked(satir(f, "DNT"), 0);
    messages->clear();
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), TanimKullanimdaMesaji);
    EXPECT_EQ(messages->lastTitle(), "UYARI");
    // No answer was queued for this attempt, as the question must not come up at all.
    EXPECT_FALSE(messages->texts().contains("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?")) << "refused before the question";
    EXPECT_EQ(count("select count(*) from TBLHIZFATTNM"), 1);

    // The line is taken out of the invoice: now it goes.
    yaz(fat, *satirlar({{1, 100, 20}}));
    // The definition is still loaded in the window after the refusal, so "Sil" can be triggered
    // again without another click.
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLHIZFATTNM"), 0);
}

TEST_F(HizTanim, ADoubleClickHandsTheDefinitionToTheInvoiceAsALine)
{
    insertId("INSERT INTO TBLHIZFATTNM (KOD, STOKCINSI, BIRIM) VALUES ('NAK', 'NAKLİYE', 'GÜN') RETURNING ID");
    TfrmHizFaturaTnm *f = ac();
    // An in-memory table with the fields of the invoice lines stands in for the invoice form, so
    // the handover is tested without one.
    ui::MemTable fatura(hizFaturaSatirAlanlari());
    // Starts at -1 so that a signal that did not arrive differs from row 0, the first line added.
    int eklenen = -1;
    // The lambda captures locals by reference and runs directly during the emit below, while they
    // are still alive.
    QObject::connect(f, &TfrmHizFaturaTnm::tanimSecildi,
                     [&](const HizFaturaTanimi &t) { eklenen = tanimSatiriEkle(fatura, t); });
    emit f->cxGrid1->cellDoubleClicked(satir(f, "NAK"), 0);
    ASSERT_EQ(eklenen, 0);
    EXPECT_FALSE(f->isVisible()) << "the window closes";
    EXPECT_EQ(fatura.value(0, "TNMID").toLongLong(), scalar("select ID from TBLHIZFATTNM").toInt64());
    // The line belongs to no saved invoice yet.
    EXPECT_EQ(fatura.value(0, "FATID").toLongLong(), 0);
    EXPECT_EQ(fatura.value(0, "KOD").toString(), "NAK");
    EXPECT_EQ(fatura.value(0, "CINS").toString(), "NAKLİYE");
    EXPECT_EQ(fatura.value(0, "BIRIM").toString(), "GÜN");
    EXPECT_DOUBLE_EQ(fatura.value(0, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(fatura.value(0, "KDV").toDouble(), 18);
    EXPECT_TRUE(fatura.value(0, "FIYAT").isNull()) << "no price";
    // The quantity is 1 but the price is null, so the net amount comes to 0 rather than null.
    EXPECT_DOUBLE_EQ(fatura.value(0, "NETTUTAR").toDouble(), 0);
}

} // namespace
