// The service invoice form driven as a user drives it: lines typed and taken from the totals, open and closed
// invoices paid by cash or card saved with their postings, edited and deleted from the list and from the
// account statement's row, and the mends of the form: the payment preset of this invoice, the unit names the
// lines cannot hold, no cash box as none, "Yeni" making an open invoice, the province boxes' lengths and an
// invoice whose account was deleted.

#include "accounts/ekstreacici.h"
#include "cashbank/kasa.h"
#include "core/kayitcubugu.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/numberedits.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/groups.h"
#include "platform/ui/textedits.h"
#include "accounts/uVadeGunSay.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "services/hizfatura.h"
#include "services/hizfaturabaski.h"
#include "services/uHizFaturaTnm.h"
#include "services/hizfaturatanim.h"
#include "services/uHizFatura.h"
#include "services/uHizFaturaList.h"
#include "tests/services/hizform_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

using namespace services;

namespace {

// Drives the service invoice form through its own controls and click handlers, then checks both
// the boxes on screen and the rows left in the database. A typical test opens a form with yeni,
// fills lines with satirYaz, marks it paid with kapali where needed, saves with kaydet and looks
// up the invoice and its postings by id. Stored invoices are reopened through the list, the
// account statement or hizFaturaAc. Message boxes are answered from a queue and modal dialogs by a
// timer, and both must be set up before the click that opens them.
class HizFaturaFormTest : public test::HizFormTest
{
protected:
    static double kutu(ui::AmountEdit *a) { return a->value(); }
    // The focused invoice of a freshly read list, opened through "Düzenle" or "Sil".
    TfrmHizFatura *listedenAc(qint64 fatId, bool silme)
    {
        // The list is read again first, so an invoice saved a moment ago can be found and focused.
        TfrmHizFaturaList *l = hizFaturaListAc();
        l->barYenileClick();
        EXPECT_TRUE(l->idyeOdaklan(fatId));
        // The list keeps the forms it opened, so a longer container after the click means that a
        // new form came up. If the click opened nothing, the caller gets null and not a form left
        // from an earlier call.
        const int once = l->FormHizFatura.size();
        if (silme)
            l->barSilClick();
        else
            l->barDuzenleClick();
        return l->FormHizFatura.size() > once ? l->FormHizFatura.back().data() : nullptr;
    }
};

TEST_F(HizFaturaFormTest, TotalsFollowTheLinesAndTheWithholding)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    EXPECT_EQ(f->windowTitle(), "HİZMET SATIŞ FİŞİ - ALICI TİCARET - ");
    // This empty line is there to show the defaults. It is removed again below, so that the totals
    // start from the typed line alone.
    f->barKayitEkleClick();
    ui::MemTable &t = f->dxMemHizFaturaHar();
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_DOUBLE_EQ(t.value(0, "MIKTAR").toDouble(), 1) << "a new line's defaults";
    EXPECT_DOUBLE_EQ(t.value(0, "KDV").toDouble(), 18);
    EXPECT_EQ(t.value(0, "TNMID").toLongLong(), 0);
    EXPECT_TRUE(t.value(0, "CINS").toString().isEmpty());
    f->barSatirSilClick();
    // The values are name, quantity, price, discount percent and VAT rate: 3 x 10 = 30 gross, 20 %
    // of it is 6, net 36.
    satirYaz(f, "BAKIM", 3, 10, 0, 20);
    EXPECT_DOUBLE_EQ(kutu(f->txtBrutTutar), 30);
    EXPECT_DOUBLE_EQ(kutu(f->txtIskontoTutar), 0);
    EXPECT_DOUBLE_EQ(kutu(f->txtKdvTutar), 6);
    EXPECT_DOUBLE_EQ(kutu(f->txtNetTutar), 36);
    // Withholding 9/10: only a tenth of the VAT is charged.
    f->barTevkifatAcClick();
    EXPECT_FALSE(f->grTevkifat->isHidden());
    // The ratio starts at 9/10, so the tick alone brings the charged VAT from 6 to 6 x 1/10 = 0.6
    // and the net to 30.6.
    f->chkTevkifat->setChecked(true);
    EXPECT_FALSE(f->txtPayda->isHidden());
    EXPECT_DOUBLE_EQ(kutu(f->txtKdvTutar), 0.6);
    EXPECT_DOUBLE_EQ(kutu(f->txtNetTutar), 30.6);
    // The totals follow the numerator as it changes: 5/10 withheld leaves 6 x 5/10 = 3.
    f->txtPay->setValue(5);
    EXPECT_DOUBLE_EQ(kutu(f->txtKdvTutar), 3);
    f->chkTevkifat->setChecked(false);
    EXPECT_DOUBLE_EQ(kutu(f->txtNetTutar), 36);
    // A second line with a discount; deleting every line sets the totals to 0.
    satirYaz(f, "ONARIM", 2, 100, 10, 20);
    // The discount comes off before VAT: 2 x 100 less 10 % is 180, with 36 VAT. With the first
    // line that gives 230 gross, 20 discount, 42 VAT, and 230 - 20 + 42 = 252.
    EXPECT_DOUBLE_EQ(kutu(f->txtBrutTutar), 230);
    EXPECT_DOUBLE_EQ(kutu(f->txtIskontoTutar), 20);
    EXPECT_DOUBLE_EQ(kutu(f->txtNetTutar), 252);
    // VAT taken out of a price typed with it.
    t.setValue(1, "FIYAT", 120.0);
    // The button works on the focused row, so the focus is set explicitly. At 20 % the price
    // becomes 120 / 1.20 = 100, and the first line must keep its 10.
    f->cxGrid1->setFocusedRow(1);
    f->barKdvAyirClick(false);
    EXPECT_DOUBLE_EQ(t.value(1, "FIYAT").toDouble(), 100);
    EXPECT_DOUBLE_EQ(t.value(0, "FIYAT").toDouble(), 10) << "only the focused line";
    // Rows are deleted from the last to the first, each focused beforehand, because the delete
    // acts on the focused row and the indexes move up after it.
    f->cxGrid1->setFocusedRow(1);
    f->barSatirSilClick();
    f->cxGrid1->setFocusedRow(0);
    f->barSatirSilClick();
    EXPECT_EQ(t.rowCount(), 0);
    for (ui::AmountEdit *a : {f->txtBrutTutar, f->txtIskontoTutar, f->txtKdvTutar, f->txtNetTutar})
        EXPECT_DOUBLE_EQ(kutu(a), 0);
}

TEST_F(HizFaturaFormTest, EachKindSavesWithItsPostings)
{
    // One combination of kind, account and payment with the postings it must leave; the values are
    // given by position. Each pair is a debit sum and a credit sum, and cariSatir is the number of
    // account rows. A sale debits the account and its payment credits it, a purchase does the
    // reverse. In cash and bank, money received is a credit and money paid a debit. So a card sale
    // of 1,000 gives 1,000 and 1,000 on the account in two rows, and 1,000 - 20 = 980 as bank
    // credit.
    struct Durum
    {
        const char *tur;
        bool hesapli;
        int odeme; // -1 open, 0 cash, 1 card
        double cariBorc, cariAlacak;
        int cariSatir;
        double kasaBorc, kasaAlacak;
        double bankaBorc, bankaAlacak;
    };
    // One line of 2 x 500 at 0 % VAT: 1,000; card sales lose 2 % commission.
    const Durum durumlar[] = {
        {"HSF", true, -1, 1000, 0, 1, 0, 0, 0, 0},   {"HSF", true, 0, 1000, 1000, 2, 0, 1000, 0, 0},
        {"HSF", true, 1, 1000, 1000, 2, 0, 0, 0, 980}, {"HAF", true, -1, 0, 1000, 1, 0, 0, 0, 0},
        {"HAF", true, 0, 1000, 1000, 2, 1000, 0, 0, 0}, {"HAF", true, 1, 1000, 1000, 2, 0, 0, 1000, 0},
        {"HSF", false, 0, 0, 0, 0, 0, 1000, 0, 0},     {"HAF", false, 1, 0, 0, 0, 0, 0, 1000, 0},
        {"HSF", false, -1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.tur) + (d.hesapli ? " with account" : " without") + " odeme " +
                     std::to_string(d.odeme));
        // The third argument opens the form for an invoice without an account. Such an invoice
        // takes no firm name from an account, and the save refuses an empty one, so the name is
        // typed.
        TfrmHizFatura *f = yeni(d.tur, d.hesapli ? cariId : 0, !d.hesapli);
        if (!d.hesapli)
            f->txtFirmaAdi->setText("SERBEST FİRMA");
        satirYaz(f, "DANIŞMANLIK", 2, 500, 0, 0);
        if (d.odeme >= 0)
            kapali(f, d.odeme);
        ASSERT_TRUE(kaydet(f)) << messages->texts().join(" | ").toStdString();
        const qint64 fid = id(f);
        ASSERT_NE(fid, 0);
        EXPECT_FALSE(f->txtFaturaKodu->text().isEmpty());
        // The header carries the key of the payment in use and null for the other one. An open
        // invoice has neither, and one without an account has a null CARIID, not 0.
        const db::RowSet bas = rows("select CARIID, KASAID, HSPID, FATURATURU, ISLEMTIPI, GCKOD, FATTUTAR from "
                                    "TBLHIZFATURA where ID=:F",
                                    {{"F", fid}});
        ASSERT_EQ(bas.rowCount(), 1);
        EXPECT_EQ(bas.value(0, "CARIID").isNull(), !d.hesapli);
        EXPECT_EQ(bas.value(0, "FATURATURU").toString(), d.odeme < 0 ? "Açık" : "Kapalı");
        EXPECT_EQ(bas.value(0, "KASAID").isNull(), d.odeme != 0);
        EXPECT_EQ(bas.value(0, "HSPID").isNull(), d.odeme != 1);
        EXPECT_DOUBLE_EQ(bas.value(0, "FATTUTAR").toDouble(), 1000);
        const db::RowSet cari = postingler("TBLCARIHAR", fid);
        ASSERT_EQ(cari.rowCount(), d.cariSatir);
        // A posting may leave one side null, so nulls count as zero. Summing over all rows keeps
        // the check independent of the order in which the invoice and payment rows come back.
        double borc = 0, alacak = 0;
        for (int r = 0; r < cari.rowCount(); ++r) {
            borc += cari.value(r, "BORC").isNull() ? 0 : cari.value(r, "BORC").toDouble();
            alacak += cari.value(r, "ALACAK").isNull() ? 0 : cari.value(r, "ALACAK").toDouble();
        }
        EXPECT_DOUBLE_EQ(borc, d.cariBorc);
        EXPECT_DOUBLE_EQ(alacak, d.cariAlacak);
        const db::RowSet kasaH = postingler("TBLKASAHAR", fid);
        const db::RowSet banka = postingler("TBLBNKHESAPHAR", fid);
        // Cash and bank exclude each other: a paid invoice has one row in one of the two tables.
        // The counts are asserted because row 0 is read below.
        ASSERT_EQ(kasaH.rowCount(), d.odeme == 0 ? 1 : 0);
        ASSERT_EQ(banka.rowCount(), d.odeme == 1 ? 1 : 0);
        if (d.odeme == 0) {
            EXPECT_EQ(kasaH.value(0, "KASAID").toInt64(), kasa);
            EXPECT_DOUBLE_EQ(kasaH.value(0, "BORC").isNull() ? 0 : kasaH.value(0, "BORC").toDouble(), d.kasaBorc);
            EXPECT_DOUBLE_EQ(kasaH.value(0, "ALACAK").isNull() ? 0 : kasaH.value(0, "ALACAK").toDouble(), d.kasaAlacak);
        }
        if (d.odeme == 1) {
            EXPECT_EQ(banka.value(0, "HESAPID").toInt64(), hesap);
            EXPECT_DOUBLE_EQ(banka.value(0, "BORC").isNull() ? 0 : banka.value(0, "BORC").toDouble(), d.bankaBorc);
            EXPECT_DOUBLE_EQ(banka.value(0, "ALACAK").isNull() ? 0 : banka.value(0, "ALACAK").toDouble(), d.bankaAlacak);
        }
        delete f;
    }
}

TEST_F(HizFaturaFormTest, ASecondSaveOfTheFormUpdatesTheSameInvoice)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 100, 0, 0);
    kapali(f, 0);
    ASSERT_TRUE(kaydet(f));
    const qint64 fid = id(f);
    const QString kod = f->txtFaturaKodu->text();
    // Kept to show later whether the cash posting is reused or written anew.
    const qint64 kasaHarId = scalar("select ID from TBLKASAHAR where MODULID=:F", {{"F", fid}}).toInt64();
    // Open now: the payment postings go; then a second line and a save again.
    f->txtHizFaturaTuru->setCurrentIndex(0);
    // Setting the index from code is followed by the click handler, as a user's choice would be;
    // the handler is what switches the payment controls.
    f->txtHizFaturaTuruClick();
    EXPECT_TRUE(f->gbOdeme->isHidden());
    EXPECT_EQ(f->rgHizOdemeSekli->itemIndex(), 0) << "the payment kind stays selected";
    satirYaz(f, "ONARIM", 1, 50, 0, 0);
    ASSERT_TRUE(kaydet(f)) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(id(f), fid);
    EXPECT_EQ(f->txtFaturaKodu->text(), kod);
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 1);
    EXPECT_EQ(count("select count(*) from TBLHIZFATURAHAR where FATID=" + QString::number(fid)), 2);
    // Of the three postings of the paid invoice, which are the invoice and the payment on the
    // account and the cash row, one is left: the account's debit, now 100 + 50 = 150.
    EXPECT_EQ(postingSayisi(fid), 1);
    EXPECT_DOUBLE_EQ(postingler("TBLCARIHAR", fid).value(0, "BORC").toDouble(), 150);
    // Paid in cash again: a new cash posting.
    kapali(f, 0);
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(postingSayisi(fid), 3);
    // The id differs because the earlier cash row was deleted when the invoice became open.
    // Nothing may hold on to a payment posting's id across saves.
    EXPECT_NE(scalar("select ID from TBLKASAHAR where MODULID=:F", {{"F", fid}}).toInt64(), kasaHarId);
    delete f;
}

// Each step mends the fault that was just refused and brings in the next, so every refusal is
// reached on its own. The tables are counted once at the end, which covers all the attempts
// together.
TEST_F(HizFaturaFormTest, RefusalsOfTheSaveWriteNothing)
{
    TfrmHizFatura *f = yeni("HSF", 0, true);
    satirYaz(f, "BAKIM", 1, 100);
    // No firm.
    EXPECT_FALSE(kaydet(f));
    EXPECT_EQ(messages->lastText(), "Firma bilgisi yazılmalıdır.");
    f->txtFirmaAdi->setText("SERBEST");
    // No date, and a date outside the period.
    f->txtFaturaTarihi->clear();
    EXPECT_FALSE(kaydet(f));
    EXPECT_EQ(messages->lastText(), "Fiş Tarih Bilgisi Olmalıdır");
    f->txtFaturaTarihi->setDate(QDate(2000, 1, 1));
    EXPECT_FALSE(kaydet(f));
    EXPECT_EQ(messages->lastTitle(), "Hatalı Dönem");
    f->txtFaturaTarihi->setToday();
    // A withholding denominator of 0.
    f->grTevkifat->show();
    f->chkTevkifat->setChecked(true);
    f->txtPayda->setValue(0);
    // The line was typed without a rate and has the default 18 %: 100 + 18 = 118. A zero
    // denominator counts as no withholding on screen, but the save still refuses it.
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 118) << "nothing withheld on screen, and no division by zero";
    EXPECT_FALSE(kaydet(f));
    EXPECT_EQ(messages->lastText(), TevkifatPaydaMesaji);
    f->chkTevkifat->setChecked(false);
    // A card payment without a bank account.
    kapali(f, 1);
    // An empty value in the account box must also empty the hidden id box, since a leftover id
    // would let the card payment through without a visible account.
    f->txtPosHesap->setValue(QVariant());
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    EXPECT_FALSE(kaydet(f));
    EXPECT_EQ(messages->lastText(), HesapYokMesaji);
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 0);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR"), 0);
    // The form has no id after a refusal, so it still stands for an invoice that was never stored.
    EXPECT_TRUE(f->EditHizFaturaID->text().isEmpty());
}

TEST_F(HizFaturaFormTest, ASaleAboveTheAccountsLimitWarnsAndStillSaves)
{
    // The limit is on the account's balance, not on one invoice: the first sale brings it to 40,
    // the second to 80, which is above 50.
    exec("UPDATE TBLCARIKAYIT SET BAKIYELIMITTL=50, BAKIYELIMITDOLAR=0, BAKIYELIMITEURO=0 WHERE ID=:C", {{"C", cariId}});
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 40, 0, 0);
    ASSERT_TRUE(kaydet(f));
    EXPECT_FALSE(messages->titles().contains("!!! DİKKAT !!!")) << "40 stays within 50";
    f->barYeniClick();
    // "Yeni" empties the account and the firm, so both are put back. Without the account the
    // second sale would not count towards its limit.
    f->EditCariID->setText(QString::number(cariId));
    f->txtFirmaAdi->setText("ALICI TİCARET");
    satirYaz(f, "BAKIM", 1, 40, 0, 0);
    ASSERT_TRUE(kaydet(f)) << "a warning never stops the save";
    EXPECT_TRUE(messages->texts().contains("!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır."));
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 2);
    // A purchase never warns.
    TfrmHizFatura *a = yeni("HAF", cariId);
    satirYaz(a, "NAKLİYE", 1, 500, 0, 0);
    ASSERT_TRUE(kaydet(a));
    EXPECT_FALSE(messages->titles().contains("!!! DİKKAT !!!"));
    delete a;
    delete f;
}

TEST_F(HizFaturaFormTest, AStoredInvoiceOpensFromTheListEditsAndDeletes)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 2, 50, 0, 20);
    f->txtFaturaNo->setText("A-1");
    f->txtIlgiliNot->setText("yıllık bakım");
    kapali(f, 0);
    ASSERT_TRUE(kaydet(f));
    const qint64 fid = id(f);
    const QString kod = f->txtFaturaKodu->text();
    delete f;

    // The first form is gone by now, so whatever this one shows was read from the database.
    TfrmHizFatura *d = listedenAc(fid, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "HİZMET SATIŞ FİŞİ - ALICI TİCARET - ");
    EXPECT_EQ(d->txtFaturaKodu->text(), kod);
    EXPECT_EQ(d->txtFaturaNo->text(), "A-1");
    EXPECT_EQ(d->EditCariID->text(), QString::number(cariId));
    EXPECT_EQ(d->txtHizFaturaTuru->currentText(), "Kapalı");
    EXPECT_FALSE(d->gbOdeme->isHidden());
    EXPECT_EQ(d->rgHizOdemeSekli->itemIndex(), 0);
    EXPECT_EQ(d->EditKasaID->text(), QString::number(kasa));
    EXPECT_EQ(d->dxMemHizFaturaHar().rowCount(), 1);
    EXPECT_DOUBLE_EQ(d->txtNetTutar->value(), 120);
    // The way the form was opened decides its buttons: for editing, saving is possible while
    // "Yeni" and "Sil" are off. Opened for deleting, as further down, it is the other way round
    // for "Kaydet" and "Sil".
    EXPECT_FALSE(d->barYeni->isEnabled());
    EXPECT_TRUE(d->barKaydet->isEnabled());
    EXPECT_FALSE(d->barSil->isEnabled());
    // The stored line kept its values; a line the navigator appends gets the new-line defaults.
    EXPECT_DOUBLE_EQ(d->dxMemHizFaturaHar().value(0, "MIKTAR").toDouble(), 2);
    EXPECT_DOUBLE_EQ(d->dxMemHizFaturaHar().value(0, "KDV").toDouble(), 20);
    // Appending through the grid is a different path from the form's own button and must give the
    // same defaults, quantity 1 and VAT 18, without touching the loaded line.
    d->cxGrid1->appendRow(QStringLiteral("CINS"));
    ASSERT_EQ(d->dxMemHizFaturaHar().rowCount(), 2);
    EXPECT_DOUBLE_EQ(d->dxMemHizFaturaHar().value(1, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(d->dxMemHizFaturaHar().value(1, "KDV").toDouble(), 18);
    d->cxGrid1->setFocusedRow(1);
    d->barSatirSilClick();
    ASSERT_EQ(d->dxMemHizFaturaHar().rowCount(), 1);
    // Paid by card now: the cash posting goes, a bank posting comes; the invoice keeps its code.
    d->rgHizOdemeSekli->button(1)->click();
    // Choosing card fills in the bank account and its commission rate, so the save below needs no
    // further input.
    EXPECT_EQ(d->EditBnkHesapID->text(), QString::number(hesap));
    EXPECT_EQ(d->EditKesOran->text(), "2");
    ASSERT_TRUE(kaydet(d));
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 1);
    EXPECT_EQ(postingler("TBLKASAHAR", fid).rowCount(), 0);
    ASSERT_EQ(postingler("TBLBNKHESAPHAR", fid).rowCount(), 1);
    // The net is 2 x 50 plus 20 % VAT = 120; less 2 % commission the bank receives 120 - 2.4 =
    // 117.6.
    EXPECT_DOUBLE_EQ(postingler("TBLBNKHESAPHAR", fid).value(0, "ALACAK").toDouble(), 117.6);
    EXPECT_EQ(scalar("select FATKOD from TBLHIZFATURA where ID=:F", {{"F", fid}}).toString(), kod);
    delete d;

    // Opened for deleting: "Sil" only; No keeps everything, Yes removes every row of the invoice.
    TfrmHizFatura *s = listedenAc(fid, true);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->barSil->isEnabled());
    EXPECT_FALSE(s->barKaydet->isEnabled());
    EXPECT_FALSE(s->barYeni->isEnabled());
    // A guarded pointer becomes null when the form is destroyed, so the test can tell that the
    // form survived the "No". After the "Yes" the form is not touched again.
    QPointer<TfrmHizFatura> sp = s;
    // The answer has to be queued before the click, because the question is asked while the click
    // handler runs.
    messages->queueAnswer(QMessageBox::No);
    s->barSilClick();
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 1);
    ASSERT_TRUE(sp);
    messages->queueAnswer(QMessageBox::Yes);
    s->barSilClick();
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 0);
    EXPECT_EQ(count("select count(*) from TBLHIZFATURAHAR"), 0);
    EXPECT_EQ(postingSayisi(fid), 0);
}

TEST_F(HizFaturaFormTest, TheStatementRowOpensTheInvoiceAndRefusesItsPaymentRow)
{
    TfrmHizFatura *f = yeni("HAF", cariId);
    satirYaz(f, "NAKLİYE", 1, 300, 0, 0);
    kapali(f, 0);
    ASSERT_TRUE(kaydet(f));
    const qint64 fid = id(f);
    delete f;
    // Builds the row the statement would hand over for one of the invoice's two account postings:
    // "HizFatura" is the invoice itself, "HizFaturaTh" its payment. The ids are queried at each
    // call, so a row built after a save finds the postings as they are then.
    auto satir = [&](const char *modul) {
        accounts::EkstreSatiri s;
        s.id = scalar("select ID from TBLCARIHAR where MODULID=:F and MODULADI=:M",
                      {{"F", fid}, {"M", QString::fromLatin1(modul)}})
                   .toInt64();
        s.cariId = cariId;
        s.modulId = fid;
        s.modulAdi = QString::fromLatin1(modul);
        s.islemTipi = scalar("select ISLEMTIPI from TBLCARIHAR where ID=:I", {{"I", s.id}}).toString() == "HAF"
                          ? QStringLiteral("Hizmet Alış")
                          : QStringLiteral("HizFat. Ödeme");
        s.doviz = "TL";
        return s;
    };
    QWidget *acilan = nullptr;
    // The third argument chooses between editing (false) and deleting (true), and the opened
    // window comes back through the last one. The result is asserted first, since the pointer is
    // of use only when something was opened.
    ASSERT_EQ(accounts::belgeAc(nullptr, satir("HizFatura"), false, &acilan), accounts::DagitimSonucu::Acildi);
    auto *d = qobject_cast<TfrmHizFatura *>(acilan);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->EditIslemTipi->text(), "HAF");
    EXPECT_EQ(d->windowTitle(), "HİZMET ALIŞ FİŞİ - ALICI TİCARET - ");
    d->txtAciklama1->setText("ekstreden");
    ASSERT_TRUE(kaydet(d));
    EXPECT_EQ(scalar("select ACIKLAMA1 from TBLHIZFATURA where ID=:F", {{"F", fid}}).toString(), "ekstreden");
    delete d;
    // The payment row belongs to the invoice.
    EXPECT_EQ(accounts::belgeAc(nullptr, satir("HizFaturaTh"), false), accounts::DagitimSonucu::Reddedildi);
    // The payment has no document of its own to open: it is changed or removed through its
    // invoice, and the user is told so.
    EXPECT_EQ(messages->lastText(), accounts::Ret::HizFaturaTh);
    // "Sil" on the invoice's row deletes it.
    ASSERT_EQ(accounts::belgeAc(nullptr, satir("HizFatura"), true, &acilan), accounts::DagitimSonucu::Acildi);
    d = qobject_cast<TfrmHizFatura *>(acilan);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->barSil->isEnabled());
    messages->queueAnswer(QMessageBox::Yes);
    d->barSilClick();
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 0);
    EXPECT_EQ(postingSayisi(fid), 0);
}

// Mend: the payment kind presets from the invoice on screen, never from the invoice some other window opened
// or printed last; a new invoice takes the defaults.
TEST_F(HizFaturaFormTest, ThePaymentPresetComesFromThisInvoice)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 100);
    kapali(f, 0);
    // A box other than the default is chosen, so that a preset taken from the wrong place shows up
    // as a different id.
    f->txtKasaAdi->setValue(kasa2);
    EXPECT_EQ(f->EditKasaID->text(), QString::number(kasa2));
    ASSERT_TRUE(kaydet(f));
    const qint64 ikinciKasali = id(f);
    delete f;

    TfrmHizFatura *acik = hizFaturaAc(nullptr, ikinciKasali, false);
    ASSERT_TRUE(acik);
    // A new invoice opened after it: its cash payment starts from the default box.
    TfrmHizFatura *y = yeni("HSF", cariId);
    satirYaz(y, "BAKIM", 1, 50);
    // Going to card and back to cash makes the form fill in its cash preset afresh. It must be the
    // default box, although the stored invoice with the other box is open at the same time.
    kapali(y, 1);
    kapali(y, 0);
    EXPECT_EQ(y->EditKasaID->text(), QString::number(kasa));
    // The stored invoice, switched to card and back, gets its own box again.
    acik->rgHizOdemeSekli->button(1)->click();
    // Card leaves no cash box behind, so the id seen after switching back was set by the preset
    // and is not a leftover.
    EXPECT_TRUE(acik->EditKasaID->text().isEmpty());
    acik->rgHizOdemeSekli->button(0)->click();
    EXPECT_EQ(acik->EditKasaID->text(), QString::number(kasa2));
    delete acik;
    delete y;
}

// Mend: a unit name longer than the lines' 10 characters is refused where it is chosen.
TEST_F(HizFaturaFormTest, AUnitNameTooLongForTheLinesIsRefusedWhereItIsChosen)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 100);
    ui::GridView *v = f->cxGrid1->view();
    const int kolon = v->columnIndex("BIRIM");
    ASSERT_GE(kolon, 0);
    const QStringList birimler = v->column(kolon).dropDownItems;
    EXPECT_TRUE(birimler.contains("SAAT"));
    ASSERT_TRUE(birimler.contains("METREKARE-TÜL")) << "the stock's unit names are offered";
    // The unit is written through the grid's model, as a cell editor commits it, so that the
    // column's check takes part. "SAAT" fits; "METREKARE-TÜL" has 13 characters against the 10
    // allowed, and the cell keeps its earlier value.
    QAbstractItemModel *m = f->cxGrid1->table()->model();
    messages->clear();
    m->setData(m->index(0, kolon), QStringLiteral("SAAT"), Qt::EditRole);
    EXPECT_EQ(f->dxMemHizFaturaHar().value(0, "BIRIM").toString(), "SAAT");
    EXPECT_EQ(messages->count(), 0);
    m->setData(m->index(0, kolon), QStringLiteral("METREKARE-TÜL"), Qt::EditRole);
    EXPECT_EQ(messages->lastText(), BirimUzunMesaji);
    EXPECT_EQ(f->dxMemHizFaturaHar().value(0, "BIRIM").toString(), "SAAT") << "the line keeps its unit";
    // A definition with such a unit adds no line.
    messages->clear();
    // The unit is checked before a line is added, so a refused definition leaves no half-filled
    // row behind.
    f->tanimEkle(HizFaturaTanimi{7, "T1", "UZUN BİRİMLİ", "METREKARE-TÜL"});
    EXPECT_EQ(messages->lastText(), BirimUzunMesaji);
    EXPECT_EQ(f->dxMemHizFaturaHar().rowCount(), 1);
    f->tanimEkle(HizFaturaTanimi{7, "T1", "KURULUM", "SAAT"});
    ASSERT_EQ(f->dxMemHizFaturaHar().rowCount(), 2);
    EXPECT_EQ(f->dxMemHizFaturaHar().value(1, "TNMID").toLongLong(), 7);
    EXPECT_DOUBLE_EQ(f->dxMemHizFaturaHar().value(1, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(f->dxMemHizFaturaHar().value(1, "KDV").toDouble(), 18);
    delete f;
}

// Mend: without a default cash box "Kapalı" chooses no box ("0" is none), and the save asks for one.
TEST_F(HizFaturaFormTest, WithoutADefaultCashBoxAClosedInvoiceHasNoBox)
{
    exec("UPDATE TBLKASAKAYIT SET KAYITDURUM='Diğer'");
    // The default box is also held in the session, so changing the table is not enough: the
    // session's value is set to 0 and the default is then determined again.
    core::session().VarsayilanKasaID = 0;
    cashbank::kasaVarsayilanYenile();
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 100);
    f->txtHizFaturaTuru->setCurrentIndex(1);
    f->txtHizFaturaTuruClick();
    EXPECT_EQ(f->rgHizOdemeSekli->itemIndex(), 0);
    // Cash is selected but the hidden id must be empty. A "0" in it would look like a chosen box
    // and get past the save's check for a missing one.
    EXPECT_TRUE(f->EditKasaID->text().isEmpty()) << f->EditKasaID->text().toStdString();
    EXPECT_FALSE(kaydet(f));
    EXPECT_EQ(messages->lastText(), KasaYokMesaji);
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 0);
    // A box chosen by hand goes through.
    f->txtKasaAdi->setValue(kasa2);
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(postingler("TBLKASAHAR", id(f)).value(0, "KASAID").toInt64(), kasa2);
    delete f;
}

// Mend: "Yeni" makes an open invoice whose payment controls are off, so its save is not refused.
TEST_F(HizFaturaFormTest, YeniStartsAnOpenInvoice)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 100);
    kapali(f, 1);
    ASSERT_TRUE(kaydet(f));
    const qint64 ilk = id(f);
    // Starts from a paid and stored invoice, so there is an id, a code, an account, lines and a
    // bank account that could wrongly carry over to the new one.
    f->barYeniClick();
    EXPECT_TRUE(f->EditHizFaturaID->text().isEmpty());
    EXPECT_TRUE(f->EditCariID->text().isEmpty());
    EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty());
    EXPECT_EQ(f->txtHizFaturaTuru->currentText(), "Açık");
    EXPECT_TRUE(f->gbOdeme->isHidden());
    // The payment controls must be off as well as hidden; the save further down goes through
    // without a box or a bank account.
    EXPECT_FALSE(f->rgHizOdemeSekli->isEnabled());
    EXPECT_FALSE(f->txtKasaAdi->isEnabled());
    EXPECT_FALSE(f->txtPosHesap->isEnabled());
    EXPECT_TRUE(f->EditBnkHesapID->text().isEmpty());
    EXPECT_EQ(f->windowTitle(), "HİZMET SATIŞ FİŞİ - CARİSİZ -");
    EXPECT_EQ(f->dxMemHizFaturaHar().rowCount(), 0);
    // The kind with an account stays: the account is chosen again.
    EXPECT_TRUE(f->EditCarisiz->text().isEmpty());
    f->EditCariID->setText(QString::number(cariId));
    f->txtFirmaAdi->setText("ALICI TİCARET");
    satirYaz(f, "ONARIM", 1, 40, 0, 0);
    ASSERT_TRUE(kaydet(f)) << messages->texts().join(" | ").toStdString();
    // A new id and, below, two invoices in the table show that the save inserted a row and did not
    // overwrite the first invoice.
    EXPECT_NE(id(f), ilk);
    EXPECT_EQ(scalar("select FATURATURU from TBLHIZFATURA where ID=:F", {{"F", id(f)}}).toString(), "Açık");
    EXPECT_EQ(postingSayisi(id(f)), 1) << "open: the invoice posting only";
    EXPECT_EQ(postingler("TBLCARIHAR", id(f)).value(0, "MODULADI").toString(), "HizFatura");
    EXPECT_EQ(count("select count(*) from TBLHIZFATURA"), 2);
    delete f;
}

// Mend: an invoice whose account was deleted opens without account, its account id gone with it, and saves.
TEST_F(HizFaturaFormTest, AnInvoiceWhoseAccountWasDeletedSavesWithoutIt)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    satirYaz(f, "BAKIM", 1, 100, 0, 0);
    ASSERT_TRUE(kaydet(f));
    const qint64 fid = id(f);
    delete f;
    // The account and its postings are removed straight from the tables, while the invoice keeps
    // its own row and the firm name stored in it.
    exec("DELETE FROM TBLCARIHAR WHERE CARIID=:C", {{"C", cariId}});
    exec("DELETE FROM TBLCARIKAYIT WHERE ID=:C", {{"C", cariId}});

    TfrmHizFatura *d = hizFaturaAc(nullptr, fid, false);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "HİZMET SATIŞ FİŞİ - CARİSİZ -");
    EXPECT_EQ(d->EditCarisiz->text(), "Carisiz");
    // The stored id no longer leads to an account, so the hidden box must read as 0. Otherwise the
    // save would write the deleted account's id back and post to it.
    EXPECT_EQ(core::gizliId(d->EditCariID), 0);
    EXPECT_EQ(d->txtFirmaAdi->text(), "ALICI TİCARET") << "the stored firm name stays";
    ASSERT_TRUE(kaydet(d)) << kaydedilmemeSebebi().toStdString();
    EXPECT_TRUE(scalar("select CARIID from TBLHIZFATURA where ID=:F", {{"F", fid}}).isNull());
    // An open invoice posts to its account and nowhere else, so without an account no posting is
    // left.
    EXPECT_EQ(postingSayisi(fid), 0);
    delete d;
}

TEST_F(HizFaturaFormTest, TheProvinceBoxesHoldWhatTheirColumnsHold)
{
    TfrmHizFatura *f = yeni("HSF", 0, true);
    EXPECT_EQ(f->txtIl->maxLength(), 20);
    EXPECT_EQ(f->txtIlce->maxLength(), 20);
    f->txtFirmaAdi->setText("FİRMA");
    // The limit counts characters, not bytes: these letters take two bytes each in UTF-8, yet 20
    // of the 30 must stay. Text set from code is cut to the box's length just as typing is, so the
    // save meets no value too long for its column.
    f->txtIl->setText(QString(30, QChar(u'İ')));
    f->txtIlce->setText(QString(30, QChar(u'Ş')));
    satirYaz(f, "BAKIM", 1, 10);
    ASSERT_TRUE(kaydet(f)) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(scalar("select IL from TBLHIZFATURA where ID=:F", {{"F", id(f)}}).toString(), QString(20, QChar(u'İ')));
    delete f;
}

TEST_F(HizFaturaFormTest, TheDefinitionsWindowAddsItsDefinitionAsALine)
{
    const qint64 tnm = insertId("INSERT INTO TBLHIZFATTNM (KOD, STOKCINSI, BIRIM) VALUES ('KRL', 'KURULUM', 'SAAT') "
                                "RETURNING ID");
    TfrmHizFatura *f = yeni("HSF", cariId);
    // Opening the definitions blocks in a modal dialog, so the steps inside it are scheduled
    // beforehand and run in the dialog's own event loop. An ASSERT in here leaves the lambda, not
    // the test; the row count below then fails.
    QTimer::singleShot(0, [f] {
        auto *d = qobject_cast<TfrmHizFaturaTnm *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The window must know which invoice asked for it, because the chosen definition is added
        // to that form.
        EXPECT_EQ(d->VeriAlHizFatura.data(), f);
        d->satiriFaturayaEkle(0);
    });
    f->barHizTanimClick();
    ui::MemTable &t = f->dxMemHizFaturaHar();
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "TNMID").toLongLong(), tnm);
    EXPECT_EQ(t.value(0, "KOD").toString(), "KRL");
    EXPECT_EQ(t.value(0, "CINS").toString(), "KURULUM");
    EXPECT_EQ(t.value(0, "BIRIM").toString(), "SAAT");
    EXPECT_DOUBLE_EQ(t.value(0, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(t.value(0, "KDV").toDouble(), 18);
    // The definition brings code, name and unit but no price here, so the price is set by hand
    // before the save.
    t.setValue(0, "FIYAT", 250.0);
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(scalar("select TNMID from TBLHIZFATURAHAR where FATID=:F", {{"F", id(f)}}).toInt64(), tnm);
    delete f;
}

TEST_F(HizFaturaFormTest, PrintsShowTheStoredInvoiceOnly)
{
    int gosterilen = 0;
    // The replaced display step counts the prints and refers to a local variable, so it is taken
    // out again at the end of the test.
    baskiGoster = [&](report::Report &, QWidget *) { ++gosterilen; };
    TfrmHizFatura *f = yeni("HSF", cariId);
    QApplication::setActiveWindow(f);
    satirYaz(f, "BAKIM", 1, 100);
    // Never saved: nothing printed.
    f->barResmiYazdir->trigger();
    EXPECT_EQ(gosterilen, 0);
    EXPECT_EQ(messages->lastText(), YazdirKaydetMesaji);
    ASSERT_TRUE(kaydet(f));
    // All four prints take the stored invoice, so one save is enough for them as long as nothing
    // is changed in between.
    for (QAction *a : {f->barFaturaYazdir, f->barResmiYazdir, f->barTevkifatliYazdir, f->barIrsaliyeYazdir})
        a->trigger();
    EXPECT_EQ(gosterilen, 4);
    // Typed into since the save: the print would not show what the boxes say.
    test::yaz(f->txtAciklama1, "değişti");
    // The same message was shown for the unsaved invoice above; the list is cleared so that the
    // next check cannot be met by the old one.
    messages->clear();
    f->barFaturaYazdir->trigger();
    EXPECT_EQ(gosterilen, 4);
    EXPECT_EQ(messages->lastText(), YazdirKaydetMesaji);
    ASSERT_TRUE(kaydet(f));
    f->barFaturaYazdir->trigger();
    EXPECT_EQ(gosterilen, 5);
    delete f;
    // An empty hook ends the use of the counter, which goes out of scope here.
    baskiGoster = {};
}

TEST_F(HizFaturaFormTest, TheDueDayAndWaybillDialogsFillTheirBoxes)
{
    TfrmHizFatura *f = yeni("HSF", cariId);
    // The same dialog serves two boxes: 1 fills the due date, 2 the actual delivery date.
    for (int hangisi : {1, 2}) {
        // Scheduled before the click for the same reason as with any modal dialog: the click does
        // not return until the dialog closes, which its own OK handler does after 30 days are
        // entered.
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<accounts::TfrmVadeGunSay *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->txtGunSayisi->setValue(30);
            d->btnTamamClick();
        });
        f->btnVadeGunSayisiClick(hangisi);
    }
    EXPECT_EQ(f->txtVadeTarihi->date(), QDate::currentDate().addDays(30));
    EXPECT_EQ(f->txtFiiliTesTarih->date(), QDate::currentDate().addDays(30));
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<sales::TfrmIrsaliyeBilgileri *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->txtIrsaliyeNo->setText("IRS-7");
        d->btnTamamClick();
    });
    f->barIrsaliyeBilgileri->trigger();
    EXPECT_EQ(f->txtIrsaliyeNo->text(), "IRS-7");
    satirYaz(f, "BAKIM", 1, 10);
    ASSERT_TRUE(kaydet(f));
    // The dialogs only fill boxes on the form; the values reach the invoice with its save, so they
    // are read back from the table.
    const db::RowSet r = rows("select VADESI, IRSALIYENO from TBLHIZFATURA where ID=:F", {{"F", id(f)}});
    EXPECT_EQ(r.value(0, "VADESI").toDate(), QDate::currentDate().addDays(30));
    EXPECT_EQ(r.value(0, "IRSALIYENO").toString(), "IRS-7");
    delete f;
}

} // namespace
