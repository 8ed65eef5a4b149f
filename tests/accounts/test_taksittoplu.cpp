// Instalment debts (the plan and its save) and bulk debit and credit notes.

#include "accounts/uCariBorcTaksit.h"
#include "accounts/uCariTopluAlacak.h"
#include "accounts/uCariTopluBorc.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/numberedits.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace accounts;

namespace {

// Each share is rounded to whole cents and the last instalment takes the difference. 100.00 in
// three gives 33.33, 33.33 and 33.34; 2.00 in three rounds up to 0.67 twice and leaves 0.66.
TEST(TaksitPlani, AmountsAddUpToTheTotalAndDueDatesStepByMonth)
{
    // The expected texts use the Turkish number form, such as the decimal comma in "1250,5".
    // setDefault acts on the whole process, for QLocale objects built after it.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    struct Durum
    {
        qint64 toplam; // cents
        int n;
        std::vector<qint64> tutarlar; // cents
    } durumlar[] = {
        {100000, 4, {25000, 25000, 25000, 25000}},
        {10000, 3, {3333, 3333, 3334}},
        {10000, 8, {1250, 1250, 1250, 1250, 1250, 1250, 1250, 1250}},
        {200, 3, {67, 67, 66}},
    };
    for (const Durum &d : durumlar) {
        // The plan counts in ten-thousandths of a currency unit, so cents are multiplied by 100:
        // 10000 cents, or 100.00, go in as 1000000.
        const QVector<Taksit> p = taksitPlani(d.toplam * 100, d.n, QDate(2026, 3, 1), QDate(2026, 3, 15), "Aidat");
        // Stops here on a wrong size, because the loop below indexes p up to d.n.
        ASSERT_EQ(p.size(), d.n);
        qint64 toplam = 0;
        for (int k = 0; k < d.n; ++k) {
            EXPECT_EQ(p[k].tutar, d.tutarlar[k] * 100) << d.toplam << "/" << d.n << " #" << k;
            toplam += p[k].tutar;
        }
        EXPECT_EQ(toplam, d.toplam * 100) << "the ledger agrees with the total";
    }
    const QVector<Taksit> p = taksitPlani(1000 * 10000, 4, QDate(2026, 3, 1), QDate(2026, 3, 15), "Aidat");
    EXPECT_EQ(p[0].tarih, QDate(2026, 3, 1)) << "the first carries the entry date";
    EXPECT_EQ(p[0].vade, QDate(2026, 3, 15));
    // From the second instalment on, the entry date equals the due date: 15 March plus three
    // months is 15 June for both.
    EXPECT_EQ(p[3].tarih, QDate(2026, 6, 15));
    EXPECT_EQ(p[3].vade, QDate(2026, 6, 15));
    EXPECT_EQ(p[0].aciklama, "1.Taksit -Toplam Borç:1000- Aidat");
    EXPECT_EQ(p[3].aciklama, "4.Taksit -Toplam Borç:1000- Aidat");
    // 12505000 / 10000 is 1250.5; trailing zeros are dropped, as in the "1000" of the descriptions
    // above.
    EXPECT_EQ(taksitToplamMetni(12505000), "1250,5");

    // The end of a month shows how the dates are stepped: 31 January moves to 29 February in the
    // leap year 2028, and the next step starts from the 29th, so March does not return to the
    // 31st.
    const QVector<Taksit> ay = taksitPlani(300 * 10000, 4, QDate(2028, 1, 10), QDate(2028, 1, 31), "");
    EXPECT_EQ(ay[1].vade, QDate(2028, 2, 29));
    EXPECT_EQ(ay[2].vade, QDate(2028, 3, 29)) << "chained from the previous due date";
    EXPECT_EQ(ay[3].vade, QDate(2028, 4, 29));
}

class TaksitTopluTest : public test::AccountsTest
{
};

// The writes without a window: a bulk note puts each line on its kind's side with its own code, the time only
// when asked; the instalments are debit notes with their due dates in "D".
TEST_F(TaksitTopluTest, BulkNotesAndInstalmentsWriteTheirKindsSide)
{
    const qint64 a = kart("BİR"), b = kart("İKİ");
    struct Durum
    {
        // kolon is the amount column the kind fills, bos the opposite one, which must stay NULL
        // rather than 0.
        const char *tur, *kolon, *bos, *gc;
        // Both lines always carry 09:30; this flag alone decides whether SAAT is written or left
        // NULL.
        bool saatVar;
    };
    for (const Durum &d : {Durum{"BD", "BORC", "ALACAK", "C", true}, Durum{"AD", "ALACAK", "BORC", "G", false}}) {
        SCOPED_TRACE(d.tur);
        const QVector<TopluSatir> satirlar = {{a, "BİR", QDate::currentDate(), QTime(9, 30), "aidat", 10.5, "AİDAT"},
                                              {b, "İKİ", QDate::currentDate(), QTime(9, 30), "aidat", 20, "AİDAT"}};
        const core::SaveWriter w = yazimda(false, [&](core::SaveWriter &sw) {
            topluDekontYaz(sw, d.tur, satirlar, "DOLAR", d.saatVar);
        });
        // The table is listed once although two rows went into it, and no other table is touched.
        EXPECT_EQ(w.tablesWritten(), QStringList{"TBLCARIHAR"});
        // Ordering by ID returns the rows in the order they were written, so row i belongs to
        // satirlar[i].
        const db::RowSet r = rows("select * from TBLCARIHAR where ISLEMTIPI=:T order by ID", {{"T", d.tur}});
        ASSERT_EQ(r.rowCount(), 2);
        EXPECT_NE(r.value(0, "HRKKOD").toString(), r.value(1, "HRKKOD").toString());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r.value(i, "CARIID").toInt64(), satirlar[i].cariId);
            EXPECT_DOUBLE_EQ(r.value(i, d.kolon).toDouble(), satirlar[i].tutar);
            EXPECT_TRUE(r.value(i, d.bos).isNull());
            // trimmed() keeps padding around the stored code from deciding the comparison.
            EXPECT_EQ(r.value(i, "GCKOD").toString().trimmed(), d.gc);
            EXPECT_EQ(r.value(i, "DOVIZ").toString().trimmed(), "DOLAR");
            EXPECT_EQ(r.value(i, "SAAT").isNull(), !d.saatVar);
        }
    }

    // 300 in three instalments gives 100 each, the first due in five days and the others a month
    // apart.
    const QVector<Taksit> plan = taksitPlani(300 * 10000, 3, QDate::currentDate(), QDate::currentDate().addDays(5), "");
    QStringList kodlar;
    yazimda(false, [&](core::SaveWriter &w) {
        // The callback runs for each instalment written and hands over its row code. The codes
        // arrive in plan order, which is also the order of the due dates used by the select below.
        taksitleriYaz(w, a, plan, "EURO", QTime(), [&](const Taksit &, qint64, const QString &kod) { kodlar << kod; });
    });
    // The bulk notes from the loop above are still in the table; having no due date, they are left
    // out by this condition.
    const db::RowSet r = rows("select * from TBLCARIHAR where VADESI is not null order by VADESI");
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(kodlar.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.value(i, "HRKKOD").toString().trimmed(), kodlar[i]);
        EXPECT_EQ(r.value(i, "ISLEMTIPI").toString().trimmed(), "BD");
        EXPECT_EQ(r.value(i, "GCKOD").toString().trimmed(), "C");
        EXPECT_EQ(r.value(i, "VADEDRM").toString().trimmed(), "D");
        EXPECT_EQ(r.value(i, "VADESI").toDate(), plan[i].vade);
        EXPECT_DOUBLE_EQ(r.value(i, "BORC").toDouble(), 100);
        // The invalid QTime() passed to taksitleriYaz leaves the time column NULL.
        EXPECT_TRUE(r.value(i, "SAAT").isNull());
    }
}

// Presses save three times: without a count, without a first due date, then with everything filled
// in. Only the last one may write, so the count of 3 also shows that the refused attempts left no
// rows.
TEST_F(TaksitTopluTest, InstalmentFormWritesOneDebitPerInstalmentOnce)
{
    const qint64 c = kart("TAKSİTLİ");
    TfrmCariBorcTaksit *f = cariBorcTaksitAc(c);
    EXPECT_EQ(f->EditCariID->text().toLongLong(), c);
    // Raw values are in ten-thousandths, so this is 100.00.
    f->txtBorcTutar->setRawValue(100 * 10000);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Taksit Sayısını Belirtmelisiniz.");
    f->txtTaksitSayisi->setValue(3);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Birinci TAKSİT İçin İlk Vade Tarihini Belirleyiniz.");
    // The refusal also fills the empty due date box with today's date as a proposal.
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate());
    f->txtVadeTarihi->setDate(QDate::currentDate().addDays(5));
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C and ISLEMTIPI='BD' and GCKOD='C' and "
                    "VADEDRM='D'", {{"C", c}}), 3);
    EXPECT_EQ(scalar("select sum(BORC) from TBLCARIHAR where CARIID=:C", {{"C", c}}).toDouble(), 100.0);
    // 100 / 3 gives 33.33 twice and 33.34 for the last, so the largest row shows where the odd
    // cent went.
    EXPECT_EQ(scalar("select max(BORC) from TBLCARIHAR where CARIID=:C", {{"C", c}}).toDouble(), 33.34);
    EXPECT_FALSE(f->barKaydet->isEnabled()) << "one plan per form";
    // A direct call bypasses the disabled action, so the unchanged count shows that the handler
    // itself refuses a second plan.
    f->barKaydetClick();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", c}}), 3);
}

// The dates as a user types them: the first row carries the entry date and the typed first due date, every
// later one its own due date as both; afterwards both boxes stand one month past the last instalment.
TEST_F(TaksitTopluTest, TypedFirstDueDateIsTheFirstInstalmentsDueDate)
{
    const qint64 c = kart("VADELİ");
    TfrmCariBorcTaksit *f = cariBorcTaksitAc(c);
    const QDate bugun = QDate::currentDate();
    const QDate yarin = bugun.addDays(1);
    test::yaz(f->txtBorcTutar, "300");
    test::yaz(f->txtTaksitSayisi, "3");
    // Emptied first, so that the typed date is the whole content of the box.
    f->txtVadeTarihi->clear();
    test::yaz(f->txtVadeTarihi, ui::DateEdit::format(yarin));
    // The box never loses the focus, so the typed text has to be taken over before the save reads
    // the date.
    QTest::keyClick(f->txtVadeTarihi, Qt::Key_F4); // the save key, the focus still in the box
    ASSERT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C", {{"C", c}}), 3)
        << messages->texts().join('|').toStdString();
    // The local name hides the fixture's rows(), hence the this->.
    const db::RowSet rows = this->rows("select TARIH, VADESI from TBLCARIHAR where CARIID=:C order by ID", {{"C", c}});
    EXPECT_EQ(rows.value(0, 0).toDate(), bugun);
    EXPECT_EQ(rows.value(0, 1).toDate(), yarin);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(rows.value(k, 0).toDate(), yarin.addMonths(k)) << k;
        EXPECT_EQ(rows.value(k, 1).toDate(), yarin.addMonths(k)) << k;
    }
    EXPECT_EQ(f->txtVadeTarihi->date(), yarin.addMonths(3));
    EXPECT_EQ(f->txtTarih->date(), yarin.addMonths(3));
}

class TopluTest : public test::AccountsTest
{
protected:
    // Creates a card and then sets its group and state directly in the table. The state decides
    // whether the bulk screens list it: "Aktif" is listed, "Pasif" is not.
    qint64 grupKart(const QString &unvan, const QString &grup, const QString &durum)
    {
        const qint64 id = kart(unvan);
        exec("update TBLCARIKAYIT set GRUBU=:G, KAYITDURUMU=:D where ID=:ID", {{"G", grup}, {"D", durum}, {"ID", id}});
        return id;
    }
};

TEST_F(TopluTest, AGroupListsItsActiveCardsAndZeroLinesAreSkipped)
{
    // Created before ALİ on purpose of the check below: sorting by title must put it second, while
    // sorting by ID would put it first.
    grupKart("ZEYNEP", "AİDAT", "Aktif");
    const qint64 ali = grupKart("ALİ", "AİDAT", "Aktif");
    grupKart("PASİF ÜYE", "AİDAT", "Pasif");
    grupKart("BAŞKA GRUP", "DİĞER", "Aktif");
    TfrmCariTopluBorc *f = cariTopluBorcAc();
    EXPECT_EQ(cariTopluBorcAc(), f) << "a single screen";
    // Set before the group is chosen, because the lines loaded by grupSecildi take their BORC from
    // this box.
    f->txtTopTutar->setRawValue(50 * 10000);
    f->grupSecildi("AİDAT");
    // A reference to the form's own table, so the edit below is what the save reads.
    ui::MemTable &t = f->topluTablo();
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "UNVANSIRKET").toString(), "ALİ") << "by title";
    EXPECT_EQ(t.value(1, "UNVANSIRKET").toString(), "ZEYNEP");
    EXPECT_EQ(t.value(0, "BORC").toDouble(), 50.0);
    // With this line at zero only ALİ's debit of 50 is left to write.
    t.setValue(1, "BORC", 0.0);
    // The save asks for confirmation, so the answer has to be queued before the click.
    messages->queueAnswer(QMessageBox::Yes);
    f->btnKaydetClick();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 1);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where CARIID=:C and ISLEMTIPI='BD' and BORC=50", {{"C", ali}}), 1);
    EXPECT_EQ(messages->lastText(),
              "Listedeki Borç Tutarı 0,00 den Farklı Kayıtlar BORÇ DEKONTU Olarak Eklenmiştir.");
}

TEST_F(TopluTest, ATypeListsItsActiveCards)
{
    const qint64 a = grupKart("TİPLİ", "X", "Aktif");
    const qint64 p = grupKart("TİPLİ PASİF", "X", "Pasif");
    grupKart("TİPSİZ", "X", "Aktif");
    // All three cards share group X and two share the type, so the single expected row depends on
    // both the type and the active state.
    exec("update TBLCARIKAYIT set CARITIPI='TEDARİKÇİ' where ID in (:A, :P)", {{"A", a}, {"P", p}});
    TfrmCariTopluBorc *f = cariTopluBorcAc();
    f->tipSecildi("TEDARİKÇİ");
    ASSERT_EQ(f->topluTablo().rowCount(), 1);
    EXPECT_EQ(f->topluTablo().value(0, "ID").toLongLong(), a);
}

TEST_F(TopluTest, ALineDateOutsideThePeriodWritesNothing)
{
    grupKart("BİR", "G1", "Aktif");
    grupKart("İKİ", "G1", "Aktif");
    TfrmCariTopluAlacak *f = cariTopluAlacakAc();
    f->txtTopTutar->setRawValue(10 * 10000);
    f->grupSecildi("G1");
    ASSERT_EQ(f->topluTablo().rowCount(), 2);
    // One day past the end of the period; the first line keeps its valid date, to show that the
    // save is all or nothing.
    f->topluTablo().setValue(1, "TARIH", core::session().DonemBitis.addDays(1));
    messages->queueAnswer(QMessageBox::Yes);
    f->btnKaydetClick();
    EXPECT_TRUE(messages->lastText().startsWith("DÖNEM HATASI!!!")) << messages->lastText().toStdString();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0) << "not even the line with a good date";

    // The form stays usable after the refusal: once the date is corrected, the same list writes
    // both lines.
    f->topluTablo().setValue(1, "TARIH", QDate::currentDate());
    // Each attempt asks again, so it needs an answer of its own.
    messages->queueAnswer(QMessageBox::Yes);
    f->btnKaydetClick();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where ISLEMTIPI='AD' and GCKOD='G' and ALACAK=10"), 2);
}

// The add right, then the header date's lock, then the question, then each line's date: a refusal before the
// question never asks it, and a line in the locked range writes no line at all.
TEST_F(TopluTest, TheRightAndTheLockComeBeforeTheQuestionAndEachLineDateIsChecked)
{
    grupKart("BİR", "G1", "Aktif");
    grupKart("İKİ", "G1", "Aktif");
    const QString kilit = "Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...";
    const QDate bugun = QDate::currentDate();
    struct Durum
    {
        const char *ad;
        bool eklemeYetkisi;
        // An invalid date stands for no lock, and the loop then sets KesinDurum to "Pasif".
        QDate kesinBitis;  // the lock covers every date up to it
        QDate ikinciSatir; // the second line's date
        // Null when the save gets as far as the question, which is then the first message itself.
        const char *ilkMesaj; // the first message shown
        int yazilan;       // the lines written
    } durumlar[] = {
        {"no add right", false, QDate(), bugun, "Kayıt EKLEME Yetkisine Sahip Değilsiniz..", 0},
        {"header locked", true, bugun, bugun, "Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...", 0},
        {"a line locked", true, bugun.addDays(-1), bugun.addDays(-1), nullptr, 0},
        {"nothing locked", true, bugun.addDays(-2), bugun.addDays(-1), nullptr, 2},
    };
    for (bool borc : {true, false}) {
        for (const Durum &d : durumlar) {
            SCOPED_TRACE(std::string(borc ? "borç: " : "alacak: ") + d.ad);
            // Clears the rows of the round before, so that the count at the end belongs to this
            // case alone.
            exec("delete from TBLCARIHAR");
            core::session().YetkiEkle = d.eklemeYetkisi ? 1 : 0;
            core::session().KesinDurum = d.kesinBitis.isValid() ? "Aktif" : "Pasif";
            core::session().KesinBitis = d.kesinBitis;
            // The two screens are different classes, and the conditional operator needs one common
            // type, so both are cast to their shared base.
            TopluDekontFormu *f = borc ? static_cast<TopluDekontFormu *>(cariTopluBorcAc())
                                       : static_cast<TopluDekontFormu *>(cariTopluAlacakAc());
            f->txtTarih->setDate(bugun);
            f->txtTopTutar->setRawValue(10 * 10000);
            f->grupSecildi("G1");
            ASSERT_EQ(f->topluTablo().rowCount(), 2);
            // The header and the first line stay at today. With the lock reaching yesterday, a
            // second line dated yesterday is locked; with the lock ending a day earlier, the same
            // line passes.
            f->topluTablo().setValue(1, "TARIH", d.ikinciSatir);
            // Drops earlier messages, so that first() below is the first one of this save.
            messages->clear();
            const QString soru = borc ? "Listedeki Cari Kayıtlarda BORÇ Kayıtları Eklenecektir. Eklensin Mi?"
                                      : "Listedeki Cari Kayıtlarda ALACAK Kayıtları Eklenecektir. Eklensin Mi?";
            // Queued only when the question will be asked; a refused save would not use the answer
            // up.
            if (!d.ilkMesaj)
                messages->queueAnswer(QMessageBox::Yes);
            f->btnKaydetClick();
            ASSERT_FALSE(messages->texts().isEmpty());
            if (d.ilkMesaj) {
                EXPECT_EQ(messages->texts().first(), QString::fromUtf8(d.ilkMesaj));
                EXPECT_FALSE(messages->texts().contains(soru)) << "refused before the question";
            } else {
                EXPECT_EQ(messages->texts().first(), soru);
                // The lock message must appear exactly when nothing was written.
                EXPECT_EQ(messages->texts().contains(kilit), d.yazilan == 0);
            }
            EXPECT_EQ(count("select count(*) from TBLCARIHAR"), d.yazilan);
            f->close();
            // No event loop runs here, so the deferred deletion is delivered by hand. Otherwise
            // the closed form could still exist when the next round opens its single screen.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The question comes even for an empty list, and answering Yes to it is harmless: no row is
// written.
TEST_F(TopluTest, AnEmptyListAsksAndWritesNothing)
{
    TfrmCariTopluBorc *f = cariTopluBorcAc();
    messages->queueAnswer(QMessageBox::Yes);
    f->btnKaydetClick();
    EXPECT_EQ(messages->lastTitle(), "BORÇ KAYDI EKLEME");
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
}

} // namespace
