// The stock code lists: the single default warehouse and the session's value, the refusals of names in use,
// the VAT rates.

#include "core/session.h"
#include "core/uAdTanim.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"
#include "stock/uKdvOranlari.h"
#include "stock/uStokBirim.h"
#include "stock/uStokDepo.h"
#include "stock/uStokGrup.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QLineEdit>

using namespace stock;

namespace {

class StokTanimTest : public test::StockTest
{
protected:
    // Expects the name as it is stored, in capitals: "şube" typed into the form is found as
    // "ŞUBE".
    qint64 depoId(const QString &ad)
    {
        return scalar("select ID from TBLSTOKDEPO where DEPOADI=:A", {{"A", ad}}).toInt64();
    }
    // `barYeni` comes first so that the form holds no record and the save becomes an insert. The
    // name is typed, not set, because typing is what turns it into capitals. `durum` is 0 for
    // "Varsayılan" and 1 for "Diğer". Saving is left to the caller.
    static void depoYaz(TfrmStokDepo *f, const QString &ad, const QString &yer, int durum)
    {
        f->barYeni->trigger();
        test::yaz(f->txtDepoAdi, ad);
        f->txtDepoYeri->setText(yer);
        f->txtKayitDurumu->setCurrentIndex(durum);
    }
};

TEST_F(StokTanimTest, ASecondDefaultWarehouseDemotesTheFirstAndTheSessionFollows)
{
    auto *f = new TfrmStokDepo;
    f->show();
    depoYaz(f, "şube", "Konak", 0); // Varsayılan
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select DEPOADI from TBLSTOKDEPO where KAYITDURUM='Varsayılan'").toString(), "ŞUBE");
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO where KAYITDURUM='Varsayılan'"), 1);
    EXPECT_EQ(scalar("select KAYITDURUM from TBLSTOKDEPO where DEPOADI='MERKEZ'").toString(), "Diğer");
    EXPECT_EQ(core::session().VarsayilanDepoAdi, "ŞUBE");
    // `Edit1` holds the ID of the record being edited. Empty after a save means the form is ready
    // for a new record, so a second save cannot overwrite the one just stored.
    EXPECT_TRUE(f->Edit1->text().isEmpty());

    // Editing the default as the default keeps it the only one; saving it as "Diğer" leaves none.
    f->Edit1->setText(QString::number(depoId("ŞUBE")));
    f->txtDepoAdi->setText("ŞUBE");
    f->txtKayitDurumu->setCurrentIndex(0);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO where KAYITDURUM='Varsayılan'"), 1);
    f->Edit1->setText(QString::number(depoId("ŞUBE")));
    f->txtDepoAdi->setText("ŞUBE");
    f->txtKayitDurumu->setCurrentIndex(1);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO where KAYITDURUM='Varsayılan'"), 0);
    // The session follows the table even when no default is left: it becomes empty and does not
    // keep the old name.
    EXPECT_EQ(core::session().VarsayilanDepoAdi, "");

    // A used name is refused on insert, not on edit.
    depoYaz(f, "merkez", "", 1);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(),
              "STOK DEPO ADI daha önce kullanılmıştır. farklı bir STOK DEPO ADI Yazılmalıdır.");
    // Still MERKEZ and ŞUBE: the refused insert left no row behind.
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO"), 2);
}

TEST_F(StokTanimTest, TheLastWarehouseAndOneInUseAreNotDeleted)
{
    auto *f = new TfrmStokDepo;
    f->show();
    f->cxGrid1->setFocusedRow(0);
    // Moving the focus does not count as picking a row here; the click signal is sent by hand so
    // that the boxes are filled from row 0.
    emit f->cxGrid1->cellClicked(0, 0);
    EXPECT_EQ(f->txtDepoAdi->text(), "MERKEZ");
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "1 Adet DEPO Tanımı Olmalıdır...");

    depoYaz(f, "ŞUBE", "", 1);
    f->barKaydet->trigger();
    const qint64 stok = kart("MAL");
    // The slip line names the warehouse ŞUBE, and that use is what blocks its deletion. With two
    // warehouses present, the rule about the last one no longer applies, so the other refusal is
    // the one seen.
    satir(belge("SF", "SGF"), stok, "G", 1, 0, "ŞUBE");
    f->gridYenile();
    f->cxGrid1->setFocusedRow(1);
    emit f->cxGrid1->cellClicked(1, 0);
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO"), 2);

    // Deleting the default leaves no default.
    emit f->cxGrid1->cellClicked(0, 0);
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO"), 1);
    EXPECT_EQ(core::session().VarsayilanDepoAdi, "");
}

TEST_F(StokTanimTest, UnitsAndGroupsInUseAreNotDeletedAndRenamesLeaveTheCards)
{
    for (int tur = 0; tur < 2; ++tur) {
        // Units and groups share one base form, so the same steps run on both; just the table and
        // the card column differ.
        TfrmStokTanim *f = tur == 0 ? static_cast<TfrmStokTanim *>(new TfrmStokBirim)
                                    : static_cast<TfrmStokTanim *>(new TfrmStokGrup);
        f->show();
        test::yaz(f->txtAd, "kılıf");
        EXPECT_EQ(f->txtAd->text(), "KILIF");
        f->barKaydet->trigger();
        test::yaz(f->txtAd, "kılıf");
        f->barKaydet->trigger(); // the same name twice is accepted
        const char *tablo = tur == 0 ? "TBLSTOKBIRIM" : "TBLSTOKGRUP";
        EXPECT_EQ(count(QString("select count(*) from %1").arg(tablo)), 2);
        const char *kolon = tur == 0 ? "BIRIM" : "GRUP";
        const qint64 k = kart(QString("KART %1").arg(tur));
        // Cards refer to a unit or group by its name, not by its ID. That is why a rename below
        // cuts the link, and why one card blocks the deletion of either of the two rows named
        // KILIF.
        exec(QString("update TBLSTOKKAYIT set %1='KILIF' where ID=:I").arg(kolon), {{"I", k}});
        emit f->cxGrid1->cellClicked(0, 0);
        f->barSil->trigger();
        EXPECT_EQ(messages->lastText(), "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");
        // Renamed: the card keeps the old name and the new one is free to delete.
        f->txtAd->setText("KAP");
        f->barKaydet->trigger();
        EXPECT_EQ(scalar(QString("select %1 from TBLSTOKKAYIT where ID=:I").arg(kolon), {{"I", k}}).toString(), "KILIF");
        emit f->cxGrid1->cellClicked(0, 0);
        EXPECT_EQ(f->txtAd->text(), "KAP");
        messages->queueAnswer(QMessageBox::Yes);
        f->barSil->trigger();
        // Of the two rows, the renamed KAP is gone and the other KILIF is left.
        EXPECT_EQ(count(QString("select count(*) from %1").arg(tablo)), 1);
        delete f;
    }
}

// A name in use picked from the list, then another name typed into its box: the delete asks about the stored
// row, which a card or a document line still carries.
TEST_F(StokTanimTest, TheDeleteChecksTheStoredNameNotTheTypedOne)
{
    // One card and one slip line keep the name KILIF in use in all three lists: as the unit, as
    // the group and as the warehouse of the line.
    const qint64 stok = kart("KULLANAN");
    exec("update TBLSTOKKAYIT set BIRIM='KILIF', GRUP='KILIF' where ID=:I", {{"I", stok}});
    exec("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('KILIF', '', 'Diğer')");
    satir(belge("SF", "SGF"), stok, "G", 1, 0, "KILIF");
    struct Durum
    {
        const char *tablo, *kolon, *kutu;
        std::function<core::TfrmAdTanim *()> adListesi; // null: the warehouses
    } durumlar[] = {
        {"TBLSTOKBIRIM", "BIRIMADI", "txtStokBirim", [] { return new TfrmStokBirim; }},
        {"TBLSTOKGRUP", "GRUPADI", "txtStokGrup", [] { return new TfrmStokGrup; }},
        {"TBLSTOKDEPO", "DEPOADI", "txtDepoAdi", nullptr},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.tablo);
        // Units and groups get their KILIF row just before the form opens and reads the list. The
        // warehouse has its row already, inserted above with its further columns.
        if (d.adListesi)
            exec(QString("INSERT INTO %1 (%2) VALUES ('KILIF')").arg(d.tablo, d.kolon));
        // The forms are handled through their common dialog type, so the grid, the name box and
        // the delete action are looked up by object name.
        QDialog *f = d.adListesi ? static_cast<QDialog *>(d.adListesi()) : new TfrmStokDepo;
        f->show();
        auto *grid = f->findChild<ui::DataGrid *>("cxGrid1");
        ASSERT_TRUE(grid);
        auto *ad = f->findChild<ui::TextEdit *>(d.kutu);
        ASSERT_TRUE(ad);
        int row = -1;
        // The row is searched for by name, as its position differs: the warehouse list also holds
        // MERKEZ.
        for (int r = 0; r < grid->view()->rowCount(); ++r)
            if (grid->view()->value(r, grid->view()->columnIndex(d.kolon)).toString() == "KILIF")
                row = r;
        ASSERT_GE(row, 0);
        grid->setFocusedRow(row);
        emit grid->cellClicked(row, 0);
        ASSERT_EQ(ad->text(), "KILIF");
        // BAŞKA is used nowhere, so a check on the box's text would let the delete through, while
        // a check on the stored KILIF must refuse it.
        ad->setText("BAŞKA");
        messages->clear();
        // A user who answers the question, should it come, with Yes.
        bool soruldu = false;
        // Setting a responder returns the one before it. An empty one is put in for a moment just
        // to get hold of the recorder, so that the next responder can pass other messages on to
        // it.
        const ui::MessageResponder kayitci = ui::setMessageResponder({});
        // Answers the delete question itself and notes that it came; everything else still reaches
        // the recorder, or the refusal text could not be checked. It refers to variables of this
        // loop pass, so the recorder must be put back before the pass ends.
        ui::setMessageResponder([&](const ui::MessageRequest &m) {
            if (m.text != "KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?")
                return kayitci(m);
            soruldu = true;
            return QMessageBox::Yes;
        });
        f->findChild<QAction *>("barSil")->trigger();
        ui::setMessageResponder(kayitci);
        EXPECT_EQ(messages->lastText(), "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");
        // The refusal has to come before the question, not after a "Yes".
        EXPECT_FALSE(soruldu);
        EXPECT_EQ(count(QString("select count(*) from %1 where %2='KILIF'").arg(d.tablo, d.kolon)), 1);
        delete f;
    }
}

// The list read again after a delete moves the grid's focus to another row: that row must not come into the
// boxes, or the next Kaydet would overwrite it and the next Sil delete it.
TEST_F(StokTanimTest, AfterADeleteTheBoxesStayEmptyWhereverTheFocusLands)
{
    struct Durum
    {
        const char *tablo, *kolon;
        std::function<core::TfrmAdTanim *()> ac;
    } durumlar[] = {
        {"TBLSTOKBIRIM", "BIRIMADI", [] { return new TfrmStokBirim; }},
        {"TBLSTOKGRUP", "GRUPADI", [] { return new TfrmStokGrup; }},
        {"TBLSTOKDEPO", "DEPOADI", [] { return new TfrmStokDepo; }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.tablo);
        for (const char *ad : {"BİR", "İKİ", "ÜÇ"})
            exec(QString("INSERT INTO %1 (%2) VALUES (:A)").arg(d.tablo, d.kolon), {{"A", QString::fromUtf8(ad)}});
        core::TfrmAdTanim *f = d.ac();
        f->show();
        // Taken from the row count because the warehouse list starts with MERKEZ and is one row
        // longer than the other two.
        const int son = f->cxGrid1->view()->rowCount() - 1;
        f->cxGrid1->setFocusedRow(son);
        emit f->cxGrid1->cellClicked(son, 0);
        ASSERT_EQ(f->txtAd->text(), "ÜÇ");
        // ÜÇ is the last row, so its deletion forces the focus onto another one, with İKİ now at
        // the end.
        messages->queueAnswer(QMessageBox::Yes);
        f->barSil->trigger();
        ASSERT_EQ(count(QString("select count(*) from %1 where %2='ÜÇ'").arg(d.tablo, d.kolon)), 0);
        EXPECT_TRUE(f->Edit1->text().isEmpty());
        EXPECT_TRUE(f->txtAd->text().isEmpty());
        // With no record loaded there is nothing to delete, so the action is disabled until a row
        // is picked again.
        EXPECT_FALSE(f->barSil->isEnabled());

        // What is typed next is a new row; the one the focus moved to keeps its name.
        test::yaz(f->txtAd, "dört");
        f->barKaydet->trigger();
        // Had the focus move loaded İKİ into the boxes, the save would have renamed it to DÖRT and
        // this count would be 0.
        EXPECT_EQ(count(QString("select count(*) from %1 where %2='İKİ'").arg(d.tablo, d.kolon)), 1);
        EXPECT_EQ(count(QString("select count(*) from %1 where %2='DÖRT'").arg(d.tablo, d.kolon)), 1);
        delete f;
    }
}

TEST_F(StokTanimTest, AVatRateChangesOnlyItsGroupAndTextIsNotSaved)
{
    auto *f = new TfrmKdvOranlari;
    f->show();
    emit f->cxGrid1->cellClicked(0, 0);
    EXPECT_EQ(f->txtKdvGrubu->text(), "1.GRUP");
    EXPECT_EQ(f->txtKdvOrani->text(), "20,00"); // the rate as the user types it, not "20.0000"
    f->txtKdvOrani->setText("18");
    f->barKaydet->trigger();
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble(), 18);
    // The second group keeps its 10, so the update is limited to the picked row.
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=2").toDouble(), 10);

    f->txtKdvOrani->setText("on sekiz");
    f->barKaydet->trigger();
    // Text that is not a number brings a warning, and the 18 saved before stays, neither emptied
    // nor set to 0.
    EXPECT_EQ(messages->messages().last().kind, ui::MessageKind::WaitingWarning);
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble(), 18);

    core::session().YetkiDuzenle = 0;
    // 1 is a valid rate, so the missing right to edit is the one thing that can stop this save.
    f->txtKdvOrani->setText("1");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..");
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble(), 18);
}

} // namespace
