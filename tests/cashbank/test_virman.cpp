// Transfers between cash boxes, between bank accounts and between a cash box and a bank account: the rows of a
// pair, the numbers and their reuse, the refusals, edits, the cross-links, the statements' openers and what a
// failed save leaves behind.

#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uHesapVirman.h"
#include "cashbank/uHesaptanKasaya.h"
#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaListe.h"
#include "cashbank/uKasaVirman.h"
#include "cashbank/uKasadanHesaba.h"
#include "core/numberseries.h"
#include "core/session.h"
#include "tests/cashbank/virman_fixture.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

using namespace cashbank;

namespace {

// Saves, edits and deletes transfers through four forms and inspects the ledger rows they leave. A
// transfer is a pair of rows: within one ledger the two share a number in MODULID, while a cash
// and bank pair stores the partner row's ID there instead. The tests open new forms with the
// openers or with yeni, and stored pairs with mevcutVirman, whose last argument chooses between
// edit and delete. Forms are also reached through global pointers such as frmKasaVirman, which
// some tests set to null first so that a fresh one can be recognised.
class VirmanFormTest : public test::VirmanTest
{
protected:
    // Sorting by ID puts the rows in the order they were written. The tests rely on this: in a
    // cash transfer row 0 is the out row and row 1 the in row.
    db::RowSet kasaSatirlari()
    {
        return rows("select ID, KASAID, BORC, ALACAK, GCKOD, ISLEMTIPI, HRKKOD, DOVIZ, TARIH, SAAT, MODULID, MODULADI, "
                    "ACIKLAMA from TBLKASAHAR order by ID");
    }
    // Same order as the cash rows, with KESORAN and KESTUTAR added, which a transfer is expected
    // to leave null.
    db::RowSet bankaSatirlari()
    {
        return rows("select ID, HESAPID, BORC, ALACAK, GCKOD, ISLEMTIPI, HRKKOD, DOVIZ, TARIH, SAAT, MODULID, MODULADI, "
                    "ACIKLAMA, KESORAN, KESTUTAR from TBLBNKHESAPHAR order by ID");
    }
    // A whole pair counts 2 and a deleted one 0, so a 1 would mean half a transfer. The table name
    // is put into the text because SQL parameters can stand for values but not for tables.
    qint64 numarali(const char *tablo, qint64 no)
    {
        return count(QStringLiteral("select count(*) from %1 where MODULADI='VİRMAN' and MODULID=:N")
                         .arg(QLatin1String(tablo)),
                     {{"N", no}});
    }
    // Deletes a stored transfer within a ledger through its form, answering Yes.
    template <class F> void sil(qint64 no)
    {
        auto *f = new F;
        // A failed ASSERT leaves just this helper, not the calling test; the caller's own row
        // count then shows that nothing was deleted.
        ASSERT_TRUE(f->mevcutVirman(no, true));
        f->show();
        messages->queueAnswer(QMessageBox::Yes);
        f->barSil->trigger();
    }
    // Looks through the menu's own items by object name, without going into submenus, and returns
    // null if none matches.
    QAction *oge(QMenu *m, const char *ad)
    {
        for (QAction *a : m->actions())
            if (a->objectName() == QLatin1String(ad))
                return a;
        return nullptr;
    }
};

TEST_F(VirmanFormTest, ACashTransferWritesTheOutAndInRowsUnderOneNumber)
{
    const qint64 a = kasa("ANA KASA"), b = kasa("ŞUBE KASA");
    // The currency is set before the form is opened, because the form picks it up on opening. In
    // the list 0 is TL, 1 DOLAR and 2 EURO.
    core::session().VarsayilanParaAdi = "DOLAR";
    TfrmKasaVirman *f = kasaVirmanAc();
    EXPECT_EQ(f->windowTitle(), "KASALAR ARASI VİRMAN");
    EXPECT_EQ(f->txtParaAdi->currentIndex(), 1) << "the default currency";
    EXPECT_FALSE(f->barSil->isEnabled());
    // Choosing a card fills more than the box: the hidden ID follows, and so does the description
    // on the opposite side.
    f->txtKasaBilgisiCikis->setValue(a);
    f->txtKasaBilgisiGiris->setValue(b);
    EXPECT_EQ(f->EditKasaIDCikis->text().toLongLong(), a);
    // The out box's name goes into the in side's text and the other way round, so a statement line
    // tells where the money came from or went.
    EXPECT_EQ(f->txtAciklamaGiris->text(), "ANA KASA Kasasından Çıkış") << "each row names the other box";
    EXPECT_EQ(f->txtAciklamaCikis->text(), "ŞUBE KASA Kasasına Giriş");
    f->txtSaat->setStoredTime(QTime(14, 35));
    // Raw amounts count in 1/10000: 250 becomes 2500000, and the ledger stores 250.
    f->txtTutar->setRawValue(250 * 10000);
    f->barKaydet->trigger();

    // The number is assigned during the save and written back to the form, which from then on
    // stands for a stored transfer.
    ASSERT_EQ(f->EditVirModulID->text(), "1") << "the first cash transfer";
    const db::RowSet rs = kasaSatirlari();
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, "KASAID").toInt64(), a);
    EXPECT_DOUBLE_EQ(rs.value(0, "BORC").toDouble(), 250);
    // The unused amount column is null, not zero. The out row has BORC with "C", the in row ALACAK
    // with "G".
    EXPECT_TRUE(rs.value(0, "ALACAK").isNull());
    EXPECT_EQ(rs.value(0, "GCKOD").toString(), "C");
    EXPECT_EQ(rs.value(0, "ISLEMTIPI").toString().trimmed(), "KVC");
    EXPECT_EQ(rs.value(0, "ACIKLAMA").toString(), "ŞUBE KASA Kasasına Giriş");
    EXPECT_EQ(rs.value(1, "KASAID").toInt64(), b);
    EXPECT_DOUBLE_EQ(rs.value(1, "ALACAK").toDouble(), 250);
    EXPECT_TRUE(rs.value(1, "BORC").isNull());
    EXPECT_EQ(rs.value(1, "GCKOD").toString(), "G");
    EXPECT_EQ(rs.value(1, "ISLEMTIPI").toString().trimmed(), "KVG");
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rs.value(r, "DOVIZ").toString(), "DOLAR");
        EXPECT_EQ(rs.value(r, "TARIH").toDate(), QDate::currentDate());
        EXPECT_EQ(rs.value(r, "SAAT").toTime(), QTime(14, 35));
        EXPECT_EQ(rs.value(r, "MODULID").toInt64(), 1);
        EXPECT_EQ(rs.value(r, "MODULADI").toString(), "VİRMAN");
    }
    // The second code is not drawn separately but derived from the first, so the pair gets
    // consecutive codes.
    EXPECT_EQ(rs.value(1, "HRKKOD").toString(), core::KasaHarKodUret(rs.value(0, "HRKKOD").toString()))
        << "the in row's code follows the out row's";
    EXPECT_EQ(f->EditKasaHarIDCikis->text().toLongLong(), rs.value(0, "ID").toInt64());
    EXPECT_EQ(f->EditKasaHarIDGiris->text().toLongLong(), rs.value(1, "ID").toInt64());
    EXPECT_EQ(count("select count(*) from TBLCARIHAR"), 0) << "nothing reaches the account ledger";
}

TEST_F(VirmanFormTest, NumbersCountPerLedgerAndTheNewestDeletedIsGivenAgain)
{
    const qint64 a = kasa("A"), b = kasa("B"), h1 = hesap("ZİRAAT"), h2 = hesap("VAKIF");
    // This takes number 1 in the cash ledger, and the next transfer is expected to get 2.
    yeni<TfrmKasaVirman>(a, b, 10)->barKaydet->trigger();
    TfrmKasaVirman *k2 = yeni<TfrmKasaVirman>(b, a, 20);
    // An empty time is shown as 00:00 and saved as null on both rows, hence the count of 2 below.
    k2->txtSaat->setStoredTime(QTime());
    k2->barKaydet->trigger();
    ASSERT_EQ(k2->EditVirModulID->text(), "2");
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=2 and SAAT is null"), 2) << "00:00 stores no time";

    TfrmHesapVirman *h = yeni<TfrmHesapVirman>(h1, h2, 1000);
    h->txtParaAdi->setCurrentIndex(2);
    EXPECT_EQ(h->txtAciklamaGiris->text(), "ZİRAAT Banka Hesabından Çıkış");
    EXPECT_EQ(h->txtAciklamaCikis->text(), "VAKIF Banka Hesabına Giriş");
    h->barKaydet->trigger();
    // Two cash transfers exist by now, yet the bank ledger starts at 1. Both ledgers therefore
    // hold a transfer 1 under the same MODULADI, and a number means something only together with
    // its table.
    EXPECT_EQ(h->EditVirModulID->text(), "1") << "bank transfers count apart from the cash transfers";
    const db::RowSet br = bankaSatirlari();
    ASSERT_EQ(br.rowCount(), 2);
    EXPECT_EQ(br.value(0, "ISLEMTIPI").toString().trimmed(), "HVC");
    EXPECT_EQ(br.value(0, "HESAPID").toInt64(), h1);
    EXPECT_DOUBLE_EQ(br.value(0, "BORC").toDouble(), 1000);
    EXPECT_EQ(br.value(1, "ISLEMTIPI").toString().trimmed(), "HVG");
    EXPECT_EQ(br.value(1, "HESAPID").toInt64(), h2);
    EXPECT_DOUBLE_EQ(br.value(1, "ALACAK").toDouble(), 1000);
    EXPECT_EQ(br.value(1, "HRKKOD").toString(), core::HesapHarKodUret(br.value(0, "HRKKOD").toString()));
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(br.value(r, "DOVIZ").toString(), "EURO");
        EXPECT_TRUE(br.value(r, "KESORAN").isNull() && br.value(r, "KESTUTAR").isNull());
    }

    // The newest cash transfer deleted: its number is free again, and the bank numbers are not touched.
    sil<TfrmKasaVirman>(2);
    EXPECT_EQ(numarali("TBLKASAHAR", 2), 0);
    // Still 2: deleting cash transfer 2 leaves the bank pair complete.
    EXPECT_EQ(numarali("TBLBNKHESAPHAR", 1), 2);
    TfrmKasaVirman *k3 = yeni<TfrmKasaVirman>(a, b, 30);
    k3->barKaydet->trigger();
    // With transfer 1 left in the ledger the next number is 2 again, the one just freed.
    EXPECT_EQ(k3->EditVirModulID->text(), "2");

    // The bank transfer 1 deleted leaves the cash transfer 1 whole.
    sil<TfrmHesapVirman>(1);
    // Both ledgers have a "VİRMAN" number 1 at this point, so a delete by number alone would take
    // the cash pair as well; the next line shows that it stays.
    EXPECT_EQ(numarali("TBLBNKHESAPHAR", 1), 0);
    EXPECT_EQ(numarali("TBLKASAHAR", 1), 2);
    TfrmHesapVirman *h3 = yeni<TfrmHesapVirman>(h2, h1, 5);
    h3->barKaydet->trigger();
    // No bank transfer is left, so the count starts from 1 again.
    EXPECT_EQ(h3->EditVirModulID->text(), "1");
}

TEST_F(VirmanFormTest, MissingOrEqualSidesAreRefusedAndWriteNothing)
{
    const qint64 k = kasa("TEK KASA"), h = hesap("TEK HESAP");
    // Which card each side gets: 0 none, 1 the side's card, 2 the out side's card on the in side too.
    struct Durum
    {
        const char *form;
        // The openers return different form types. Wrapped like this they all yield the common
        // base, and one loop can drive the four forms.
        std::function<VirmanFormu *()> ac;
        int cikis, giris;
        // The texts pin the order of the checks. With both sides empty, the bank-to-cash form
        // complains about the cash box first although it is the in side; the bank account comes up
        // once the box is chosen. The title also differs: the bank-to-bank form uses "Uyarı".
        const char *mesaj, *baslik;
    } durumlar[] = {
        {"kasa", [] { return kasaVirmanAc(); }, 0, 1, "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir.", "Eksik Bilgi"},
        {"kasa", [] { return kasaVirmanAc(); }, 1, 0, "GİRİŞ yapılacak KASA bilgisi seçilmelidir.", "Eksik Bilgi"},
        {"kasa", [] { return kasaVirmanAc(); }, 1, 2, "ÇIKIŞ ve GİRİŞ KASALARI aynı olamaz.", "Eksik Bilgi"},
        {"hesap", [] { return hesapVirmanAc(); }, 0, 1, "ÇIKIŞ yapılacak BANKA HESAP bilgisi seçilmelidir.", "Uyarı"},
        {"hesap", [] { return hesapVirmanAc(); }, 1, 2, "ÇIKIŞ ve GİRİŞ HESAPLARI aynı olamaz.", "Uyarı"},
        {"kasadan", [] { return kasadanHesabaAc(); }, 0, 0, "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir.", "Eksik Bilgi"},
        {"kasadan", [] { return kasadanHesabaAc(); }, 1, 0, "GİRİŞ yapılacak HESAP bilgisi seçilmelidir.", "Eksik Bilgi"},
        {"hesaptan", [] { return hesaptanKasayaAc(); }, 0, 0, "GİRİŞ yapılacak KASA bilgisi seçilmelidir.", "Eksik Bilgi"},
        {"hesaptan", [] { return hesaptanKasayaAc(); }, 0, 1, "ÇIKIŞ yapılacak HESAP bilgisi seçilmelidir.", "Eksik Bilgi"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.form) + ": " + d.mesaj);
        VirmanFormu *f = d.ac();
        // A side knows from its banka flag whether it takes a bank account or a cash box, so the
        // same loop can fill pure and mixed forms.
        auto kart = [&](const VirmanKutusu &taraf) { return taraf.banka ? h : k; };
        if (d.cikis)
            f->kutuCikis->setValue(kart(f->ayar().cikis));
        // With 2 the in side gets the card of the out side, which makes the two equal. That case
        // is used just for the forms whose sides are of one kind.
        if (d.giris)
            f->kutuGiris->setValue(d.giris == 2 ? kart(f->ayar().cikis) : kart(f->ayar().giris));
        // A valid amount is entered, so the refusal can come from the sides alone.
        f->txtTutar->setRawValue(10 * 10000);
        // Cleared so that a message left by the previous case cannot satisfy this one.
        messages->clear();
        f->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(d.mesaj));
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(d.baslik));
        EXPECT_EQ(count("select count(*) from TBLKASAHAR") + count("select count(*) from TBLBNKHESAPHAR"), 0);
        f->close();
    }
}

TEST_F(VirmanFormTest, AnEditMovesTheRowsAndKeepsNumberCodesAndTexts)
{
    const qint64 a = kasa("A KASA"), b = kasa("B KASA"), c = kasa("C KASA");
    yeni<TfrmKasaVirman>(a, b, 100)->barKaydet->trigger();
    // The rows as first saved, kept for comparing codes and texts after the edit.
    const db::RowSet once = kasaSatirlari();

    auto *f = new TfrmKasaVirman;
    // False opens the transfer for editing: save is enabled, while new and delete are not.
    ASSERT_TRUE(f->mevcutVirman(1, false));
    f->show();
    EXPECT_FALSE(f->barYeni->isEnabled());
    EXPECT_TRUE(f->barKaydet->isEnabled());
    EXPECT_FALSE(f->barSil->isEnabled());
    EXPECT_EQ(f->txtTutar->rawValue(), 100 * 10000);
    f->txtKasaBilgisiGiris->setValue(c);
    // On a new form the change of box would have rewritten this text. Here it still names B KASA
    // although the in box is now C KASA, because a stored description may have been changed by
    // hand.
    EXPECT_EQ(f->txtAciklamaCikis->text(), "B KASA Kasasına Giriş") << "an opened transfer keeps its texts";
    f->txtTutar->setRawValue(120 * 10000);
    f->barKaydet->trigger();

    const db::RowSet sonra = kasaSatirlari();
    ASSERT_EQ(sonra.rowCount(), 2);
    // The stored row itself is changed, so it keeps its place in the ID order along with its code,
    // number and text.
    EXPECT_EQ(sonra.value(1, "KASAID").toInt64(), c) << "the in row moved to the new box";
    EXPECT_DOUBLE_EQ(sonra.value(0, "BORC").toDouble(), 120);
    EXPECT_DOUBLE_EQ(sonra.value(1, "ALACAK").toDouble(), 120);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(sonra.value(r, "HRKKOD").toString(), once.value(r, "HRKKOD").toString());
        EXPECT_EQ(sonra.value(r, "MODULID").toInt64(), 1);
        EXPECT_EQ(sonra.value(r, "ACIKLAMA").toString(), once.value(r, "ACIKLAMA").toString());
    }

    // "Yeni" clears both sides: the save is refused with the out side's message.
    TfrmKasaVirman *g = yeni<TfrmKasaVirman>(a, b, 5);
    g->barKaydet->trigger();
    // This drops the number and the IDs of the transfer just saved; if they stayed, the next save
    // would overwrite that transfer instead of starting another.
    g->barYeniClick();
    EXPECT_TRUE(g->EditVirModulID->text().isEmpty());
    EXPECT_TRUE(g->EditKasaIDCikis->text().isEmpty());
    g->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir.");
}

TEST_F(VirmanFormTest, CashAndBankTransfersCrossLinkTheirTwoRows)
{
    const qint64 k = kasa("ANA KASA"), h = hesap("ZİRAAT");
    struct Durum
    {
        bool kasadan;
        int doviz;
        // The amount has two scales to meet: 7550 times 100 is 755000 for the form's 1/10000 unit,
        // and 7550 / 100.0 is the 75.5 expected in the ledger.
        qint64 tutar; // 1/100
        const char *dovizKodu, *kasaAciklama, *bankaAciklama;
    } durumlar[] = {
        {true, 0, 50000, "TL", "ZİRAAT Banka Hesabına Giriş", "ANA KASA Kasasından Çıkış"},
        {false, 2, 7550, "EURO", "ANA KASA Kasasına Giriş", "ZİRAAT Banka Hesabından Çıkış"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.kasadan ? "kasadan hesaba" : "hesaptan kasaya");
        // Both ledgers start empty in each case, so the pair is exactly one row in either table
        // and can be read at position 0.
        exec("delete from TBLKASAHAR");
        exec("delete from TBLBNKHESAPHAR");
        // The two openers return unrelated pointer types as far as the conditional operator goes;
        // the casts bring them to the shared base.
        TfrmKasaBankaVirman *f = d.kasadan ? static_cast<TfrmKasaBankaVirman *>(kasadanHesabaAc())
                                           : static_cast<TfrmKasaBankaVirman *>(hesaptanKasayaAc());
        // These accessors go by kind of card, not by direction, so the same lines serve both
        // forms.
        f->kasaKutusu()->setValue(k);
        f->bankaKutusu()->setValue(h);
        // In both directions the "Cikis" text belongs to the cash row and the "Giris" text to the
        // bank row, even when the money enters the cash box. A change that maps the texts by
        // direction would swap the descriptions of a bank-to-cash transfer.
        EXPECT_EQ(f->txtAciklamaCikis->text(), QString::fromUtf8(d.kasaAciklama));
        EXPECT_EQ(f->txtAciklamaGiris->text(), QString::fromUtf8(d.bankaAciklama));
        f->txtParaAdi->setCurrentIndex(d.doviz);
        f->txtTutar->setRawValue(d.tutar * 100);
        f->barKaydet->trigger();

        const db::RowSet kr = kasaSatirlari(), br = bankaSatirlari();
        ASSERT_EQ(kr.rowCount(), 1);
        ASSERT_EQ(br.rowCount(), 1);
        // Both halves carry the same type code here, unlike KVC and KVG, so the direction has to
        // be read from GCKOD.
        const QString tur = d.kasadan ? "VKH" : "VHK";
        const QString modul = d.kasadan ? "VİRKASADANHESABA" : "VİRHESAPTANKASAYA";
        const double tutar = d.tutar / 100.0;
        EXPECT_EQ(kr.value(0, "KASAID").toInt64(), k);
        EXPECT_EQ(br.value(0, "HESAPID").toInt64(), h);
        // There is no shared number: the rows name each other by ID. The first row's link can be
        // known only after the second has been written, so both belong to one save.
        EXPECT_EQ(kr.value(0, "MODULID").toInt64(), br.value(0, "ID").toInt64()) << "the cash row names the bank row";
        EXPECT_EQ(br.value(0, "MODULID").toInt64(), kr.value(0, "ID").toInt64()) << "and the bank row the cash row";
        // The side the money leaves fills BORC with "C", the other ALACAK with "G".
        const db::RowSet &cikan = d.kasadan ? kr : br, &giren = d.kasadan ? br : kr;
        // For the second case the bank row is the leaving one: it has 75.5 in BORC and "C", and
        // the cash row has 75.5 in ALACAK and "G".
        EXPECT_DOUBLE_EQ(cikan.value(0, "BORC").toDouble(), tutar);
        EXPECT_TRUE(cikan.value(0, "ALACAK").isNull());
        EXPECT_EQ(cikan.value(0, "GCKOD").toString(), "C");
        EXPECT_DOUBLE_EQ(giren.value(0, "ALACAK").toDouble(), tutar);
        EXPECT_TRUE(giren.value(0, "BORC").isNull());
        EXPECT_EQ(giren.value(0, "GCKOD").toString(), "G");
        for (const db::RowSet *r : {&kr, &br}) {
            EXPECT_EQ(r->value(0, "ISLEMTIPI").toString().trimmed(), tur);
            EXPECT_EQ(r->value(0, "MODULADI").toString(), modul);
            EXPECT_EQ(r->value(0, "DOVIZ").toString(), QString::fromLatin1(d.dovizKodu));
            EXPECT_EQ(r->value(0, "TARIH").toDate(), QDate::currentDate());
        }
        EXPECT_EQ(kr.value(0, "ACIKLAMA").toString(), QString::fromUtf8(d.kasaAciklama));
        EXPECT_EQ(br.value(0, "ACIKLAMA").toString(), QString::fromUtf8(d.bankaAciklama));
        EXPECT_TRUE(br.value(0, "KESORAN").isNull() && br.value(0, "KESTUTAR").isNull());
        // Each half takes its code from its own ledger's series; here the prefixes are KH for cash
        // and HH for bank, not a derived pair.
        EXPECT_TRUE(kr.value(0, "HRKKOD").toString().startsWith("KH"));
        EXPECT_TRUE(br.value(0, "HRKKOD").toString().startsWith("HH"));
        // The form keeps both row IDs after the save, whichever side is the cash one; a second
        // save needs them to update instead of insert.
        EXPECT_EQ(f->kasaSatiri()->text().toLongLong(), kr.value(0, "ID").toInt64());
        EXPECT_EQ(f->bankaSatiri()->text().toLongLong(), br.value(0, "ID").toInt64());
        f->close();
    }
}

TEST_F(VirmanFormTest, StatementsOpenEitherHalfAndDeleteRemovesBoth)
{
    const qint64 k = kasa("ANA KASA"), h = hesap("ZİRAAT");
    TfrmKasadanHesaba *v = yeni<TfrmKasadanHesaba>(k, h, 500);
    v->barKaydet->trigger();
    v->close();
    // Both halves as first saved, to compare IDs, texts and codes with after the edit.
    const db::RowSet once = kasaSatirlari(), bonce = bankaSatirlari();

    // From the cash statement: the pair opens for editing, the amount changes on both rows, texts stay.
    TfrmKasaHarList *e = kasaHarListAc(k);
    QApplication::processEvents();
    ASSERT_EQ(e->grKasaEkstre->view()->rowCount(), 1);
    e->grKasaEkstre->setFocusedRow(0);
    e->barDuzenleClick();
    ASSERT_EQ(e->FormKasaIslem.size(), 1);
    // The statement chooses the form class from the row's type. The cast gives null for any other
    // class, so this checks the choice as well as fetching the form.
    auto *f = qobject_cast<TfrmKasadanHesaba *>(e->FormKasaIslem.last().data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->EditKasaHarIDCikis->text().toLongLong(), once.value(0, "ID").toInt64());
    // The form was opened from the cash row, and the bank row's ID was found through the link in
    // MODULID.
    EXPECT_EQ(f->EditHesapHarIDGiris->text().toLongLong(), bonce.value(0, "ID").toInt64());
    EXPECT_EQ(f->EditBnkHesapIDGiris->text().toLongLong(), h);
    EXPECT_EQ(f->txtAciklamaCikis->text(), once.value(0, "ACIKLAMA").toString());
    EXPECT_EQ(f->txtAciklamaGiris->text(), bonce.value(0, "ACIKLAMA").toString());
    EXPECT_TRUE(f->barKaydet->isEnabled());
    EXPECT_FALSE(f->barSil->isEnabled());
    f->txtTutar->setRawValue(450 * 10000);
    f->barKaydet->trigger();
    // One edit has to reach both tables: the cash row's BORC and the bank row's ALACAK become 450
    // together, while the texts and the bank code stay.
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "BORC", once.value(0, "ID").toInt64()).toDouble(), 450);
    EXPECT_DOUBLE_EQ(deger("TBLBNKHESAPHAR", "ALACAK", bonce.value(0, "ID").toInt64()).toDouble(), 450);
    EXPECT_EQ(kasaSatirlari().value(0, "ACIKLAMA").toString(), once.value(0, "ACIKLAMA").toString());
    EXPECT_EQ(bankaSatirlari().value(0, "ACIKLAMA").toString(), bonce.value(0, "ACIKLAMA").toString());
    EXPECT_EQ(bankaSatirlari().value(0, "HRKKOD").toString(), bonce.value(0, "HRKKOD").toString());
    f->close();

    // Deleting from the cash statement removes the bank half too.
    e->barYenileClick();
    e->grKasaEkstre->setFocusedRow(0);
    // The same row opened for deletion gives the opposite buttons from editing: delete enabled,
    // save disabled.
    e->barSilClick();
    auto *s = qobject_cast<TfrmKasadanHesaba *>(e->FormKasaIslem.last().data());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->barSil->isEnabled());
    EXPECT_FALSE(s->barKaydet->isEnabled());
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLKASAHAR") + count("select count(*) from TBLBNKHESAPHAR"), 0);

    // A bank-to-cash pair, deleted from the bank statement.
    TfrmHesaptanKasaya *y = yeni<TfrmHesaptanKasaya>(h, k, 75);
    y->barKaydet->trigger();
    y->close();
    TfrmBnkHesapHareket *be = bnkHesapHareketAc(h, true);
    QApplication::processEvents();
    ASSERT_EQ(be->grHesapEkstre->view()->rowCount(), 1);
    be->grHesapEkstre->setFocusedRow(0);
    // The form made above also went through this pointer. Set to null, it can be filled again only
    // by the statement's own opening.
    frmHesaptanKasaya = nullptr;
    be->barSilClick();
    ASSERT_NE(frmHesaptanKasaya, nullptr);
    EXPECT_EQ(frmHesaptanKasaya->EditKasaIDGiris->text().toLongLong(), k);
    EXPECT_EQ(frmHesaptanKasaya->txtTutar->rawValue(), 75 * 10000);
    messages->queueAnswer(QMessageBox::Yes);
    frmHesaptanKasaya->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLKASAHAR") + count("select count(*) from TBLBNKHESAPHAR"), 0);
    be->barYenileClick();
    EXPECT_EQ(be->grHesapEkstre->view()->rowCount(), 0);

    // Transfers within a ledger open by their number from either row.
    yeni<TfrmKasaVirman>(k, kasa("İKİNCİ"), 10)->barKaydet->trigger();
    e->barYenileClick();
    // The transfer wrote two cash rows, but this statement belongs to one box and shows just its
    // half.
    ASSERT_EQ(e->grKasaEkstre->view()->rowCount(), 1);
    e->grKasaEkstre->setFocusedRow(0);
    e->barDuzenleClick();
    auto *kv = qobject_cast<TfrmKasaVirman *>(e->FormKasaIslem.last().data());
    ASSERT_NE(kv, nullptr);
    EXPECT_EQ(kv->EditVirModulID->text(), "1");
    // The account is on the in side this time, so the pair is opened from its in row, where the
    // cash case above used the out row.
    yeni<TfrmHesapVirman>(hesap("VAKIF"), h, 20)->barKaydet->trigger();
    be->barYenileClick();
    ASSERT_EQ(be->grHesapEkstre->view()->rowCount(), 1);
    be->grHesapEkstre->setFocusedRow(0);
    frmHesapVirman = nullptr;
    be->barDuzenleClick();
    ASSERT_NE(frmHesapVirman, nullptr);
    EXPECT_EQ(frmHesapVirman->EditVirModulID->text(), "1");
    EXPECT_EQ(frmHesapVirman->EditBnkHesapIDGiris->text().toLongLong(), h);
}

TEST_F(VirmanFormTest, AnUpdateOfARowThatIsGoneFailsAndChangesNothing)
{
    const qint64 a = kasa("A"), b = kasa("B"), h = hesap("ZİRAAT");
    yeni<TfrmKasaVirman>(a, b, 100)->barKaydet->trigger();
    auto *f = new TfrmKasaVirman;
    ASSERT_TRUE(f->mevcutVirman(1, false));
    f->show();
    // Remembered to show that a failed update leaves the form's row IDs as they were.
    const QString giris = f->EditKasaHarIDGiris->text();
    exec("delete from TBLKASAHAR where ISLEMTIPI='KVG'"); // removed on another computer
    f->txtTutar->setRawValue(999 * 10000);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
    // The out row could still be updated by itself, which would leave 999 without a counterpart.
    // The whole save is given up and the stored 100 remains.
    EXPECT_DOUBLE_EQ(scalar("select BORC from TBLKASAHAR where ISLEMTIPI='KVC'").toDouble(), 100)
        << "the half still there is not rewritten";
    // A failed update keeps the number and IDs, because the form still stands for a stored
    // transfer. A failed first save clears them instead, as the next test shows.
    EXPECT_EQ(f->EditVirModulID->text(), "1");
    EXPECT_EQ(f->EditKasaHarIDGiris->text(), giris);
    EXPECT_TRUE(f->isVisible());

    TfrmKasadanHesaba *v = yeni<TfrmKasadanHesaba>(a, h, 40);
    v->barKaydet->trigger();
    const qint64 kasaRow = v->EditKasaHarIDCikis->text().toLongLong();
    auto *g = new TfrmKasadanHesaba;
    // A mixed pair has no number, so it is opened by a row's ID; the first argument is true here
    // because that ID is one from the cash ledger.
    ASSERT_TRUE(g->mevcutVirman(true, kasaRow, false));
    g->show();
    exec("delete from TBLBNKHESAPHAR");
    g->txtTutar->setRawValue(41 * 10000);
    messages->clear();
    g->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
    EXPECT_DOUBLE_EQ(deger("TBLKASAHAR", "BORC", kasaRow).toDouble(), 40);
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR"), 0) << "no half is written anew by an update";

    // Opened again with its partner gone, the pair cannot be saved, but its cash half can be deleted.
    auto *d = new TfrmKasadanHesaba;
    // Opening succeeds although the link leads to no bank row; the missing half is seen as an
    // empty row ID.
    ASSERT_TRUE(d->mevcutVirman(true, kasaRow, true));
    EXPECT_TRUE(d->EditHesapHarIDGiris->text().isEmpty());
    d->show();
    // The delete must accept that one half is missing; otherwise the remaining cash row could not
    // be removed through the form.
    messages->queueAnswer(QMessageBox::Yes);
    d->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where ID=:I", {{"I", kasaRow}}), 0);
}

TEST_F(VirmanFormTest, ASecondInsertFailingLeavesNothingAndTheNextSaveWritesTheWholePair)
{
    const qint64 a = kasa("A"), b = kasa("B"), h = hesap("ZİRAAT");
    struct Durum
    {
        const char *ad;
        // Dividing by zero inside the trigger makes the insert fail in the database itself. The
        // cash trigger tests for KVG so that the out row still gets through; the bank table
        // receives a single row per pair and needs no condition.
        const char *tetik; // fails the second row's insert
        std::function<VirmanFormu *()> ac;
        // A cash transfer is recognised by its number and a mixed pair by its out row's ID; both
        // are empty while the form is unsaved.
        std::function<QString(VirmanFormu *)> numara; // what identifies the saved transfer
    } durumlar[] = {
        {"kasa virman",
         "CREATE TRIGGER TST_IKINCI FOR TBLKASAHAR BEFORE INSERT AS BEGIN IF (NEW.ISLEMTIPI='KVG') THEN "
         "NEW.KASAID = 1/0; END",
         [&] { return yeni<TfrmKasaVirman>(a, b, 40); },
         [](VirmanFormu *f) { return static_cast<TfrmKasaVirman *>(f)->EditVirModulID->text(); }},
        {"kasadan hesaba",
         "CREATE TRIGGER TST_IKINCI FOR TBLBNKHESAPHAR BEFORE INSERT AS BEGIN NEW.HESAPID = 1/0; END",
         [&] { return yeni<TfrmKasadanHesaba>(a, h, 40); },
         [](VirmanFormu *f) { return f->satirCikis->text(); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        exec("delete from TBLKASAHAR");
        exec("delete from TBLBNKHESAPHAR");
        // The number table is emptied too, so that a row found there after the failed save could
        // have come only from that save.
        exec("delete from TBLVIRMANNO");
        exec(QString::fromLatin1(d.tetik));
        VirmanFormu *f = d.ac();
        messages->clear();
        f->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
        EXPECT_EQ(count("select count(*) from TBLKASAHAR") + count("select count(*) from TBLBNKHESAPHAR"), 0)
            << "the first row is rolled back with the second";
        EXPECT_EQ(count("select count(*) from TBLVIRMANNO"), 0) << "the number is given back";
        // The rows were rolled back, so the form must forget what it had been given. With the
        // number or IDs kept, the next save would try to update rows that do not exist.
        EXPECT_TRUE(d.numara(f).isEmpty()) << "the form is a new transfer again";
        EXPECT_TRUE(f->satirCikis->text().isEmpty() && f->satirGiris->text().isEmpty());

        // The trigger goes before the second try, and also because the next case creates one under
        // the same name.
        exec("DROP TRIGGER TST_IKINCI");
        // The same form is saved again without being filled in anew, and now both rows are
        // written: the failure cost the user no input.
        f->barKaydet->trigger();
        EXPECT_FALSE(d.numara(f).isEmpty());
        EXPECT_EQ(count("select count(*) from TBLKASAHAR") + count("select count(*) from TBLBNKHESAPHAR"), 2);
        f->close();
    }
}

TEST_F(VirmanFormTest, TheListsAndStatementsLaunchNewTransfers)
{
    const qint64 h = hesap("ZİRAAT");
    TfrmKasaListe *l = kasaListeAc();
    for (QAction *a : {l->barKasaVirman, l->barKasadanHesaba})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // Set to null so that the check after the trigger shows this action opened a form.
    frmKasaVirman = nullptr;
    l->barKasaVirman->trigger();
    ASSERT_NE(frmKasaVirman, nullptr);
    // A form launched from the list comes with a date already filled in.
    EXPECT_FALSE(frmKasaVirman->txtTarih->date().isNull());
    frmKasadanHesaba = nullptr;
    l->barKasadanHesaba->trigger();
    EXPECT_NE(frmKasadanHesaba, nullptr);

    TfrmKasaHarList *e = kasaHarListAc(merkez());
    QAction *ev = oge(e->popupKasaYeni, "barKasaVirman");
    ASSERT_NE(ev, nullptr);
    EXPECT_TRUE(ev->isEnabled());
    // The form opened from the list is still there; its pointer is kept to show that the
    // statement's menu makes another one and does not bring the old one forward.
    TfrmKasaVirman *once = frmKasaVirman;
    ev->trigger();
    EXPECT_NE(frmKasaVirman, once) << "every opener makes a new dialog";

    TfrmBnkHesapList *b = bnkHesapListAc();
    TfrmBnkHesapHareket *be = bnkHesapHareketAc(h, true);
    // The account list and the account statement have separate menus with the same two item names,
    // so one loop checks both.
    for (QMenu *m : {b->popupHesapIslemler, be->popupHesapYeni}) {
        QAction *hv = oge(m, "barHesapVirman"), *hk = oge(m, "barHesaptanKasaya");
        ASSERT_TRUE(hv && hk);
        EXPECT_TRUE(hv->isEnabled() && hk->isEnabled());
        // Both pointers are reset for each menu; otherwise the forms opened from the first menu
        // would satisfy the checks for the second.
        frmHesapVirman = nullptr;
        frmHesaptanKasaya = nullptr;
        hv->trigger();
        hk->trigger();
        EXPECT_NE(frmHesapVirman, nullptr);
        ASSERT_NE(frmHesaptanKasaya, nullptr);
        EXPECT_EQ(frmHesaptanKasaya->windowTitle(), "HESAPTAN KASAYA VİRMAN");
    }
}

} // namespace
