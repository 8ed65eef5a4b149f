// Transfers between accounts: the two sides, the numbers, their reuse after a delete, edits and refusals.

#include "accounts/uCariVirman.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>

using namespace accounts;

namespace {

// Drives the transfer window as a user would and then reads TBLCARIHAR directly, so the checks
// rest on the stored rows and not on what the window shows.
class CariVirmanTest : public test::AccountsTest
{
protected:
    // Opens a transfer and fills it without saving, so the caller can look at the proposed texts
    // first or trigger barKaydet at once. The raw amount counts ten-thousandths: 150 is passed on
    // as 1500000.
    TfrmCariVirman *yeni(qint64 cikis, qint64 giris, qint64 tutar)
    {
        TfrmCariVirman *f = cariVirmanAc();
        f->txtUnvanSirketCikis->setValue(cikis);
        f->txtUnvanSirketGiris->setValue(giris);
        f->txtTutar->setRawValue(tutar * 10000);
        return f;
    }
    // Both sides of a transfer share MODULID. Ordering by ID gives them in the order they were
    // written, and the tests rely on row 0 being the side the money leaves and row 1 the side it
    // enters.
    db::RowSet satirlar(qint64 no)
    {
        return rows("select CARIID, BORC, ALACAK, GCKOD, ISLEMTIPI, HRKKOD, ACIKLAMA, DOVIZ from TBLCARIHAR "
                    "where MODULADI='VİRMAN' and MODULID=:N order by ID",
                    {{"N", no}});
    }
};

TEST_F(CariVirmanTest, ATransferWritesBothSidesUnderOneNumber)
{
    const qint64 a = kart("KAYNAK"), b = kart("HEDEF");
    // Set before the window is opened, as the preselected currency is taken from the session.
    // DOLAR is expected at index 1 of the combo.
    core::session().VarsayilanParaAdi = "DOLAR";
    TfrmCariVirman *f = yeni(a, b, 150);
    EXPECT_EQ(f->txtParaAdi->currentIndex(), 1);
    // The texts cross over: the entering side names the account the money came from, and the
    // leaving side names the one it went to.
    EXPECT_EQ(f->txtAciklamaGiris->text(), "KAYNAK Carisinden Çıkış Yapıldı");
    EXPECT_EQ(f->txtAciklamaCikis->text(), "HEDEF Carisine Giriş Yapıldı");
    f->barKaydet->trigger();
    // An assertion that stops the test, since the query below looks the rows up by exactly this
    // number.
    ASSERT_EQ(f->EditVirModulID->text(), "1") << "the first transfer of a ledger";
    const db::RowSet rs = satirlar(1);
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, "CARIID").toInt64(), a);
    EXPECT_EQ(rs.value(0, "BORC").toDouble(), 150.0);
    EXPECT_TRUE(rs.value(0, "ALACAK").isNull());
    EXPECT_EQ(rs.value(0, "GCKOD").toString(), "C");
    EXPECT_EQ(rs.value(0, "ISLEMTIPI").toString(), "CVC");
    EXPECT_EQ(rs.value(1, "CARIID").toInt64(), b);
    EXPECT_EQ(rs.value(1, "ALACAK").toDouble(), 150.0);
    EXPECT_EQ(rs.value(1, "GCKOD").toString(), "G");
    EXPECT_EQ(rs.value(1, "ISLEMTIPI").toString(), "CVG");
    EXPECT_EQ(rs.value(1, "DOVIZ").toString(), "DOLAR");
    EXPECT_NE(rs.value(0, "HRKKOD").toString(), rs.value(1, "HRKKOD").toString()) << "a code per row";
    // Each row fills one side and leaves the other null, hence the coalesce. Here 150 on the debit
    // side less 150 on the credit side gives 0.
    EXPECT_EQ(count("select sum(coalesce(BORC,0)-coalesce(ALACAK,0)) from TBLCARIHAR"), 0)
        << "the two balances together do not move";

    yeni(b, a, 10)->barKaydet->trigger();
    EXPECT_EQ(satirlar(2).rowCount(), 2) << "the next number";
}

TEST_F(CariVirmanTest, EditKeepsCodesAndLettersDeleteGivesTheNumberBack)
{
    const qint64 a = kart("A CARİ"), b = kart("B CARİ");
    yeni(a, b, 100)->barKaydet->trigger();
    yeni(a, b, 200)->barKaydet->trigger();
    // Taken before the edit, as the reference for the texts and codes that must survive it.
    const db::RowSet once = satirlar(2);

    auto *f = new TfrmCariVirman;
    ASSERT_TRUE(f->mevcutVirman(2, false));
    f->show();
    EXPECT_EQ(f->txtAciklamaGiris->text(), once.value(1, "ACIKLAMA").toString());
    // Moves the account away and back, so the change handling runs twice. In a new transfer
    // choosing an account writes the text, but here the stored one has to stay.
    f->txtUnvanSirketGiris->setValue(a);
    f->txtUnvanSirketGiris->setValue(b);
    EXPECT_EQ(f->txtAciklamaGiris->text(), once.value(1, "ACIKLAMA").toString()) << "an opened transfer keeps its texts";
    f->txtTutar->setRawValue(250 * 10000);
    f->barKaydet->trigger();
    const db::RowSet sonra = satirlar(2);
    ASSERT_EQ(sonra.rowCount(), 2);
    EXPECT_EQ(sonra.value(0, "BORC").toDouble(), 250.0);
    EXPECT_EQ(sonra.value(1, "ALACAK").toDouble(), 250.0);
    // Only the amount may change. A fresh HRKKOD or a swapped GCKOD on either side would show up
    // here.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(sonra.value(r, "HRKKOD").toString(), once.value(r, "HRKKOD").toString());
        EXPECT_EQ(sonra.value(r, "GCKOD").toString(), once.value(r, "GCKOD").toString());
    }

    auto *s = new TfrmCariVirman;
    ASSERT_TRUE(s->mevcutVirman(2, true));
    s->show();
    // Deleting asks first, so the Yes must be waiting before the command is triggered.
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    EXPECT_EQ(satirlar(2).rowCount(), 0);
    // Transfer 1 is untouched. With 2 gone the highest number in use is 1, so the next save gets 2
    // again.
    EXPECT_EQ(satirlar(1).rowCount(), 2);
    yeni(b, a, 5)->barKaydet->trigger();
    EXPECT_EQ(satirlar(2).rowCount(), 2) << "the deleted newest number is given again";
}

TEST_F(CariVirmanTest, MissingOrEqualAccountsAreRefused)
{
    const qint64 a = kart("TEK");
    // Zero stands for no account chosen. The same window is then walked through all three
    // refusals, one field changed at a time, so each message has a single cause.
    TfrmCariVirman *f = yeni(0, a, 10);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÇIKIŞ yapılacak ÜNVAN bilgisi seçilmelidir.");
    f->txtUnvanSirketCikis->setValue(a);
    f->txtUnvanSirketGiris->setValue(QVariant());
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "GİRİŞ yapılacak ÜNVAN bilgisi seçilmelidir.");
    f->txtUnvanSirketGiris->setValue(a);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÇIKIŞ ve GİRİŞ CARİLERİ aynı olamaz.");
    // None of the three attempts may leave even one side of a transfer behind.
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0);
}

} // namespace
