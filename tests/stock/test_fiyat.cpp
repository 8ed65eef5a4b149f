// The price rows dialog (its presets, the net prices, the guards of the last row in force, whatever currency
// the screen shows) and the bulk price update (its list, its operations, one transaction for the save).

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "stock/fiyatislem.h"
#include "stock/uFiyatEkle.h"
#include "stock/uStokTopluFiyat.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace stock;

namespace {

// Shared steps for the price rows dialog: ac() opens it on one card, sec() loads a stored row into
// its fields, and durum() reads the saved state back. Checks on stored values query the table
// directly, so a field that merely looks right on screen cannot pass for a save.
class FiyatEkleTest : public test::StockTest
{
protected:
    TfrmFiyatEkle *ac(qint64 stokId)
    {
        auto *f = new TfrmFiyatEkle;
        f->kartiAc(stokId, "KALEM", "111");
        f->show();
        return f;
    }
    // Focuses the grid row of the price row, which loads it.
    static void sec(TfrmFiyatEkle *f, qint64 fiyatId)
    {
        // The grid row and the data row are separate indexes, so dataRow() maps each shown row
        // before its ID is compared.
        ui::GridView *v = f->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == fiyatId) {
                f->cxGrid1->setFocusedRow(r);
                // Loading explicitly refreshes the fields even if this row was focused already.
                // The loop over currencies needs this, as it selects the same row three times
                // after changing the boxes.
                f->satiriYukle();
                return;
            }
        // ADD_FAILURE is not fatal: the test fails but runs on with whatever the fields held
        // before.
        ADD_FAILURE() << "row not shown: " << fiyatId;
    }
    QString durum(qint64 id) { return scalar("select DURUM from TBLSTOKFIYAT where ID=:I", {{"I", id}}).toString(); }
};

// "Yeni" presets "Diğer" only when the card has exactly one row in force in TL.
TEST_F(FiyatEkleTest, ANewRowIsPresetByTheRowsInForceInTl)
{
    struct Durum
    {
        const char *ad;
        std::vector<std::pair<const char *, const char *>> satirlar; // DURUM, DOVIZ
        int beklenen;                                              // 0 "Varsayılan", 1 "Diğer"
    };
    // In the last case neither row counts: one is in force but not in TL, the other is in TL but
    // not in force. The preset therefore stays at 0.
    const Durum durumlar[] = {
        {"none", {}, 0},
        {"one in TL", {{"V", "TL"}}, 1},
        {"two in TL", {{"V", "TL"}, {"V", "TL"}}, 0},
        {"one in EURO only", {{"V", "EURO"}, {"D", "TL"}}, 0},
    };
    for (const Durum &d : durumlar) {
        // Every case gets its own card, because the rows of earlier cases stay in the table and
        // must not count for this one.
        const qint64 id = kart(QString("KALEM ") + d.ad);
        for (const auto &[drm, dv] : d.satirlar)
            fiyat(id, {}, drm, 1, 2, dv);
        TfrmFiyatEkle *f = ac(id);
        // Opening the dialog selects no state at all; the preset comes only with barYeniClick().
        EXPECT_EQ(f->txtKayitDurum->currentIndex(), -1) << d.ad;
        f->barYeniClick();
        EXPECT_EQ(f->txtKayitDurum->currentIndex(), d.beklenen) << d.ad;
        EXPECT_FALSE(f->barSil->isEnabled());
        delete f;
    }
}

TEST_F(FiyatEkleTest, SavingNeedsAStateAndWritesANamelessRowThatASecondSaveUpdates)
{
    const qint64 id = kart("KALEM");
    TfrmFiyatEkle *f = ac(id);
    // The state is still unselected here, so the save is refused before any row is inserted.
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Kayıt Durumu Seçilmelidir..");
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT"), 0);

    // The card has no rows yet, so this selects index 0, which is stored as "V", and the save
    // below gets past the state check.
    f->barYeniClick();
    f->txtAlisFiyat->setValue(120);
    f->txtAlisIndirim->setValue(12.5);
    // The net price follows the inputs without a save: 120 less 12.5 % is 120 - 15 = 105. Setting
    // the discount back to 0 must restore the full 120.
    EXPECT_DOUBLE_EQ(f->txtNetAlisFiyat->value(), 105);
    f->txtAlisIndirim->setValue(0);
    EXPECT_DOUBLE_EQ(f->txtNetAlisFiyat->value(), 120);
    f->txtSatisFiyat->setValue(200);
    f->txtSatisIndirim->setValue(10);
    EXPECT_DOUBLE_EQ(f->txtNetSatisFiyat->value(), 180);
    f->barKaydet->trigger();
    ASSERT_EQ(count("select count(*) from TBLSTOKFIYAT"), 1);
    const db::RowSet r = rows("select * from TBLSTOKFIYAT");
    // A row entered here has no name, and its unset validity date is stored as NULL, not as a
    // default date.
    EXPECT_TRUE(r.value(0, "FIYATADI").isNull());
    EXPECT_TRUE(r.value(0, "GECERLILIKSURESI").isNull());
    EXPECT_DOUBLE_EQ(r.value(0, "KARORANI").toDouble(), 0);
    EXPECT_EQ(r.value(0, "DURUM").toString(), "V");
    EXPECT_DOUBLE_EQ(r.value(0, "SATISFIYATNET").toDouble(), 180);
    // After the insert the form holds the new ID. That is what makes the next save update this
    // row, so the count stays at 1.
    EXPECT_EQ(f->EditFiyatID->text().toLongLong(), r.value(0, "ID").toInt64());
    EXPECT_EQ(f->cxGrid1->view()->rowCount(), 1);

    f->txtParaAdi->setCurrentIndex(1);
    f->txtGecerlilikSuresi->setDate(QDate(2030, 5, 1));
    f->barKaydet->trigger();
    ASSERT_EQ(count("select count(*) from TBLSTOKFIYAT"), 1);
    EXPECT_EQ(scalar("select DOVIZ from TBLSTOKFIYAT").toString(), "DOLAR");
    EXPECT_EQ(scalar("select GECERLILIKSURESI from TBLSTOKFIYAT").toDate(), QDate(2030, 5, 1));
}

// The stock card's own rows keep their name and get a profit rate of 0 when they are edited here.
TEST_F(FiyatEkleTest, AnEditKeepsTheNameOfACardRowAndClearsItsProfitRate)
{
    const qint64 id = kart("KALEM");
    const qint64 toptan = fiyat(id, "Toptan", "V", 10, 15);
    // A rate other than 0 is planted so that the 0 found after the save proves the edit wrote it.
    // The card's single row is the only one in the table, hence no WHERE.
    exec("update TBLSTOKFIYAT set KARORANI=25");
    TfrmFiyatEkle *f = ac(id);
    sec(f, toptan);
    EXPECT_DOUBLE_EQ(f->txtSatisFiyat->value(), 15);
    EXPECT_EQ(f->txtKayitDurum->currentIndex(), 0);
    // Delete is enabled for a row in force too; the refusal comes only when it is triggered.
    EXPECT_TRUE(f->barSil->isEnabled());
    f->txtSatisFiyat->setValue(16);
    f->barKaydet->trigger();
    const db::RowSet r = rows("select * from TBLSTOKFIYAT");
    EXPECT_EQ(r.value(0, "FIYATADI").toString(), "Toptan");
    EXPECT_DOUBLE_EQ(r.value(0, "KARORANI").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value(0, "SATISFIYAT").toDouble(), 16);
}

// The last row in force cannot be set aside, also when the currency box was changed first: the stored row
// is looked up by its ID. With a second row in force in another currency the change goes through.
TEST_F(FiyatEkleTest, TheLastRowInForceStaysInForceWhateverCurrencyTheScreenShows)
{
    const qint64 id = kart("KALEM");
    const qint64 tl = fiyat(id, {}, "V", 10, 15);
    TfrmFiyatEkle *f = ac(id);
    for (int doviz : {0, 1, 2}) {
        sec(f, tl);
        f->txtParaAdi->setCurrentIndex(doviz);
        f->txtKayitDurum->setCurrentIndex(1);
        // Without clearing, the message of the previous pass could satisfy the check of this one.
        messages->clear();
        f->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), "Son Varsayılan Kaydın Durumu Değiştirilemez...") << doviz;
        EXPECT_EQ(durum(tl), "V") << doviz;
        // The refusal drops the whole save: the changed currency is not written either.
        EXPECT_EQ(scalar("select DOVIZ from TBLSTOKFIYAT where ID=:I", {{"I", tl}}).toString(), "TL");
    }

    const qint64 euro = fiyat(id, {}, "V", 1, 2, "EURO");
    // The EURO row was inserted behind the dialog's back, so the grid must be refreshed before
    // sec() can find it.
    f->fiyatlariYenile();
    sec(f, tl);
    f->txtKayitDurum->setCurrentIndex(1);
    f->barKaydet->trigger();
    // The guard looks at the card's rows in force in all currencies: the EURO row is enough to let
    // the TL row go to "D".
    EXPECT_EQ(durum(tl), "D");
    // Now the EURO row is the last one in force.
    sec(f, euro);
    f->txtParaAdi->setCurrentIndex(0);
    f->txtKayitDurum->setCurrentIndex(1);
    messages->clear();
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Son Varsayılan Kaydın Durumu Değiştirilemez...");
    EXPECT_EQ(durum(euro), "V");
}

// A row in force is never deleted, also after the currency box was changed, and no question is asked;
// another row is deleted after a "Yes".
TEST_F(FiyatEkleTest, DeleteRefusesTheRowInForceBeforeAskingAndRemovesAnotherRow)
{
    const qint64 id = kart("KALEM");
    const qint64 tl = fiyat(id, {}, "V", 10, 15);
    const qint64 diger = fiyat(id, {}, "D", 10, 14);
    TfrmFiyatEkle *f = ac(id);
    sec(f, tl);
    f->txtParaAdi->setCurrentIndex(2);
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "Varsayılan Fiyat Kaydı Silinemez.");
    EXPECT_EQ(messages->lastTitle(), "STOK FİYAT SİLME");
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT"), 2);

    sec(f, diger);
    messages->clear();
    // The answer is queued before the trigger because the question is put during that call. "No"
    // must leave both rows in place.
    messages->queueAnswer(QMessageBox::No);
    f->barSil->trigger();
    EXPECT_EQ(messages->texts().value(0), "Kayıt Silinecektir. Eminmisiniz.?");
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT"), 2);
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT where ID=:I", {{"I", diger}}), 0);
    // After a delete the form is back in its new-row state: no ID, and the state preset again from
    // the rows that remain.
    EXPECT_TRUE(f->EditFiyatID->text().isEmpty());
    EXPECT_EQ(f->txtKayitDurum->currentIndex(), 1); // "Yeni": one row in force in TL is left
    EXPECT_EQ(f->cxGrid1->view()->rowCount(), 1);
}

TEST_F(FiyatEkleTest, WithoutRightsNothingIsWritten)
{
    const qint64 id = kart("KALEM");
    const qint64 diger = fiyat(id, {}, "D", 10, 14);
    loginAs("Kasiyer", "Kullanıcı", 0);
    TfrmFiyatEkle *f = ac(id);
    f->barYeniClick();
    // The same save action checks two different rights. With no row loaded it needs the right to
    // add; after sec() has loaded one it needs the right to edit.
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Kayıt EKLEME Yetkisine Sahip Değilsiniz..");
    sec(f, diger);
    f->txtSatisFiyat->setValue(99);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..");
    // The loaded row is in state "D", so the guard for rows in force does not apply and the
    // missing right is what stops the delete.
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "Kayıt SİLME Yetkisine Sahip Değilsiniz..");
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT"), 1);
    EXPECT_DOUBLE_EQ(scalar("select SATISFIYAT from TBLSTOKFIYAT").toDouble(), 14);
}

// Five price rows on three cards, chosen so that each filter has something to leave out. Four are
// in force, three in TL and one in EURO; "Perakende" is not in force. Only one card has a group.
// Listed in TL, the order is kalemTl, silgiTl, silgiTl2, and the tests rely on it when they
// address rows 0 and 1 or need the third row to fail.
class TopluFiyatTest : public test::StockTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called by hand, and before the
        // first card is created.
        StockTest::SetUp();
        kalem = kart("KALEM");
        exec("update TBLSTOKKAYIT set GRUP='KIRTASİYE' where ID=:I", {{"I", kalem}});
        kalemTl = fiyat(kalem, "Toptan", "V", 100, 200);
        fiyat(kalem, "Perakende", "D", 100, 250);
        silgi = kart("SİLGİ");
        silgiTl = fiyat(silgi, "Toptan", "V", 10, 20);
        silgiTl2 = fiyat(silgi, {}, "V", 11, 21);
        defter = kart("DEFTER");
        defterEuro = fiyat(defter, "Toptan", "V", 5, 8, "EURO");
    }
    TfrmStokTopluFiyat *ac()
    {
        auto *f = new TfrmStokTopluFiyat;
        f->show();
        return f;
    }
    static QList<qint64> fidler(TfrmStokTopluFiyat *f)
    {
        // The IDs are collected in table order, so comparing the lists checks the order of the
        // rows as well as their selection.
        QList<qint64> l;
        for (int r = 0; r < f->IBDSMemData().rowCount(); ++r)
            l << f->IBDSMemData().value(r, QString("FID")).toLongLong();
        return l;
    }
    double deger(const char *kolon, qint64 fid)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the ID is bound.
        return scalar(QString("select %1 from TBLSTOKFIYAT where ID=:I").arg(kolon), {{"I", fid}}).toDouble();
    }
    qint64 kalem = 0, kalemTl = 0, silgi = 0, silgiTl = 0, silgiTl2 = 0, defter = 0, defterEuro = 0;
};

TEST_F(TopluFiyatTest, TheListHoldsTheRowsInForceOfTheCurrencyNarrowedByNameAndGroup)
{
    TfrmStokTopluFiyat *f = ac();
    // Opening the form loads nothing; the list is filled by the search button and afterwards also
    // by changes to the filters.
    EXPECT_EQ(f->IBDSMemData().rowCount(), 0);
    EXPECT_FALSE(f->btnTumuKaydet->isEnabled());
    f->btnKayitBul->click();
    EXPECT_EQ(fidler(f), (QList<qint64>{kalemTl, silgiTl, silgiTl2}));
    f->txtParaAdi->setCurrentIndex(2);
    EXPECT_EQ(fidler(f), (QList<qint64>{defterEuro}));
    f->txtParaAdi->setCurrentIndex(0);

    // The typed text is upper-cased by Turkish rules, so "i" becomes the dotted "İ" and can match
    // the card name "SİLGİ".
    test::yaz(f->txtStokCinsi, "il");
    EXPECT_EQ(f->txtStokCinsi->text(), "İL");
    EXPECT_EQ(f->IBDSMemData().rowCount(), 3); // two letters do not load
    test::yaz(f->txtStokCinsi, "g");
    // The third letter triggers the load. "İLG" stands inside "SİLGİ", not at its start, so the
    // filter matches any part of the name.
    EXPECT_EQ(fidler(f), (QList<qint64>{silgiTl, silgiTl2}));
    // An emptied box does reload, although it is below three letters; otherwise the narrowed list
    // would remain.
    f->txtStokCinsi->clear();
    EXPECT_EQ(f->IBDSMemData().rowCount(), 3);
    f->txtStokGrup->setEditText("KIRTASİYE");
    EXPECT_EQ(fidler(f), (QList<qint64>{kalemTl}));
}

TEST_F(TopluFiyatTest, TheOperationsChangeEveryRowAndTheSaveWritesThemAll)
{
    TfrmStokTopluFiyat *f = ac();
    // On an empty list nothing happens and "Kaydet" stays off.
    f->txtAlisFiyatZamOrani->setValue(10);
    f->btnAlisFiyatZamOrani->click();
    EXPECT_FALSE(f->btnTumuKaydet->isEnabled());

    f->btnKayitBul->click();
    ui::MemTable &t = f->IBDSMemData();
    // Each click works on the values in memory, so repeated raises compound: 100 becomes 110, then
    // 121.
    f->btnAlisFiyatZamOrani->click();
    EXPECT_DOUBLE_EQ(t.value(0, QString("ALISFIYAT")).toDouble(), 110);
    f->btnAlisFiyatZamOrani->click();
    EXPECT_DOUBLE_EQ(t.value(0, QString("ALISFIYAT")).toDouble(), 121);
    EXPECT_TRUE(f->btnTumuKaydet->isEnabled());
    // A negative rate lowers the price: 200 less 10 % is 180. The 5 % discount below then starts
    // from that new price, giving a net of 171.
    f->txtSatisFiyatZamOrani->setValue(-10);
    f->btnSatisFiyatZammi->click();
    EXPECT_DOUBLE_EQ(t.value(0, QString("SATISFIYAT")).toDouble(), 180);
    f->txtSatisIndirim->setValue(5);
    f->btnSatisIndirim->click();
    EXPECT_DOUBLE_EQ(t.value(0, QString("SATISFIYATNET")).toDouble(), 171);
    f->txtAlisIndirim->setValue(0);
    f->btnAlisIndirim->click();
    // Row 1 gets a date of its own while row 0 has none. Days are added to an existing date, or to
    // today where there is none: 31 January 2025 plus 30 days is 2 March, as February has 28 days
    // that year.
    t.setValue(1, QString("GECERLILIKSURESI"), QDate(2025, 1, 31));
    f->txtGunSayisi->setValue(30);
    f->btnGecerlilikSuresi->click();
    EXPECT_EQ(t.value(0, QString("GECERLILIKSURESI")).toDate(), QDate::currentDate().addDays(30));
    EXPECT_EQ(t.value(1, QString("GECERLILIKSURESI")).toDate(), QDate(2025, 3, 2));

    // This changes all five stored rows after the list was loaded, so the memory table does not
    // know of it. Listed rows must come out with both values overwritten by 0, while the other two
    // keep the 7.
    exec("update TBLSTOKFIYAT set KARORANI=7, ALISINDIRIM=3");
    f->btnTumuKaydet->click();
    EXPECT_DOUBLE_EQ(deger("ALISFIYAT", kalemTl), 121);
    EXPECT_DOUBLE_EQ(deger("SATISFIYAT", kalemTl), 180);
    EXPECT_DOUBLE_EQ(deger("SATISINDIRIM", silgiTl2), 5);
    EXPECT_DOUBLE_EQ(deger("ALISINDIRIM", silgiTl), 0);
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT where KARORANI=0"), 3);
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT where KARORANI=7"), 2); // the rows not listed
    EXPECT_EQ(scalar("select GECERLILIKSURESI from TBLSTOKFIYAT where ID=:I", {{"I", silgiTl}}).toDate(),
              QDate(2025, 3, 2));
    EXPECT_EQ(scalar("select DURUM from TBLSTOKFIYAT where FIYATADI='Perakende'").toString(), "D");
}

// A row that fails part-way rolls every update of the save back; the memory table keeps the edits, and the
// save can be repeated once the cause is gone.
TEST_F(TopluFiyatTest, AFailurePartWayLeavesEveryRowAsItWas)
{
    // The third row of the list refuses its update while TEST_KILIT holds a row.
    exec("CREATE TABLE TEST_KILIT (ID INTEGER)");
    // This row is the switch for the trigger below: deleting it lets the update pass without
    // dropping the trigger.
    exec("INSERT INTO TEST_KILIT VALUES (1)");
    // The exception must exist before the trigger that names it is created.
    exec("CREATE EXCEPTION EX_TEST_FIYAT 'fiyat kilitli'");
    // Failing on the third row matters: two updates have already run in the transaction by then,
    // so their old values show that they were rolled back.
    exec(QString("CREATE TRIGGER TEST_FIYAT_BU FOR TBLSTOKFIYAT BEFORE UPDATE AS BEGIN "
                 "IF ((OLD.ID = %1) AND EXISTS(SELECT 1 FROM TEST_KILIT)) THEN EXCEPTION EX_TEST_FIYAT; END")
             .arg(silgiTl2));
    TfrmStokTopluFiyat *f = ac();
    f->btnKayitBul->click();
    f->txtSatisFiyatZamOrani->setValue(50);
    f->btnSatisFiyatZammi->click();
    f->btnTumuKaydet->click();
    // This has to be an ASSERT, since last() on the next line needs a list that is not empty.
    ASSERT_FALSE(messages->messages().isEmpty());
    EXPECT_FALSE(messages->messages().last().detail.isEmpty());
    EXPECT_DOUBLE_EQ(deger("SATISFIYAT", kalemTl), 200);
    EXPECT_DOUBLE_EQ(deger("SATISFIYAT", silgiTl), 20);
    // The memory table still holds the raised price, 200 * 1.5 = 300, although the stored one is
    // back at 200.
    EXPECT_DOUBLE_EQ(f->IBDSMemData().value(0, QString("SATISFIYAT")).toDouble(), 300);

    exec("DELETE FROM TEST_KILIT");
    f->btnTumuKaydet->click();
    EXPECT_DOUBLE_EQ(deger("SATISFIYAT", kalemTl), 300);
    // The second save writes the kept edits without raising them again: 21 * 1.5 = 31.5.
    EXPECT_DOUBLE_EQ(deger("SATISFIYAT", silgiTl2), 31.5);
}

TEST_F(TopluFiyatTest, SavingNeedsTheEditRight)
{
    loginAs("Kasiyer", "Kullanıcı", 0);
    TfrmStokTopluFiyat *f = ac();
    f->btnKayitBul->click();
    // The save button starts disabled, and click() on a disabled button does nothing. An operation
    // has to run first so that the save gets as far as the check of rights.
    f->btnSatisFiyatZammi->click();
    f->btnTumuKaydet->click();
    EXPECT_EQ(messages->lastText(), "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..");
}

} // namespace
