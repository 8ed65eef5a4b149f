// The goods invoice form saved, reopened, edited and deleted through the save protocol: each kind with and
// without an account, the payment target changing between saves, every refusal of the save with nothing
// written and the form as it was, the rules the protocol already keeps (seen on this form), the statement's
// rows opening their documents, and the code and waybill dialogs feeding the save.

#include "accounts/ekstreacici.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/groups.h"
#include "platform/ui/textedits.h"
#include "sales/faturaislem.h"
#include "sales/uFatura.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "sales/uKodVer.h"
#include "tests/sales/sales_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace sales;

namespace {

// These tests drive the invoice form through its own buttons and fields, then read the database
// tables directly to see what was really written. A form is built for an account or without one,
// filled by scanning barcodes or setting grid cells, and saved through the kaydet helper, which
// judges success by the completion message below. Reopening goes by the document id the form holds
// after its first save. Answers to questions must be queued before the click that asks them,
// because the click runs the whole save or delete before returning.
const QString kKaydedildi = QStringLiteral("KAYIT işlemi Tamamlandı.");

// The helpers look at two sides of one save: id and kaydet read the form and its messages, the
// others read the tables. Comparing both sides catches a form that reports success without the
// matching rows.
class FaturaKayitTest : public test::SalesFormTest
{
protected:
    // An empty field converts to 0, so a form that was never saved gives 0. That is why tests
    // check the id against 0 before using it in queries.
    static qint64 id(TfrmFatura *f) { return f->EditFaturaID->text().toLongLong(); }
    // The messages are cleared first, so a completion text from an earlier save cannot count for
    // this one. They are kept afterwards, which lets a failing assertion print what the form said
    // instead.
    bool kaydet(TfrmFatura *f)
    {
        messages->clear();
        f->barKaydetClick();
        return messages->texts().contains(kKaydedildi);
    }
    qint64 belgeSayisi() { return count("select count(*) from TBLFATURABAS"); }
    // Adds the account, cash and bank postings into one number, so a stray row in one of the three
    // tables shows up. RDB$DATABASE is Firebird's one-row system table, used here so that the sum
    // comes back exactly once.
    qint64 hareketSayisi()
    {
        return count("select (select count(*) from TBLCARIHAR) + (select count(*) from TBLKASAHAR) + "
                     "(select count(*) from TBLBNKHESAPHAR) from RDB$DATABASE");
    }
    // Filters on MODULID alone and not on MODULADI, so for TBLCARIHAR the result holds an
    // invoice's payment row as well as the invoice row. The ID order gives the rows a fixed
    // sequence.
    db::RowSet postingler(const char *tablo, qint64 fatId)
    {
        // KESORAN and KESTUTAR are selected for the bank table only; for the other tables the
        // second placeholder becomes empty text. Read those two columns only from a TBLBNKHESAPHAR
        // result.
        const bool banka = QLatin1String(tablo) == QLatin1String("TBLBNKHESAPHAR");
        return rows(QString("select MODULADI, ISLEMTIPI, BORC, ALACAK, GCKOD, CARIID%2 from %1 "
                            "where MODULID=:F order by ID")
                        .arg(tablo, banka ? QString(", KESORAN, KESTUTAR") : QString()),
                    {{"F", fatId}});
    }
};

TEST_F(FaturaKayitTest, EachKindIsSavedReopenedEditedAndDeleted)
{
    // One kind of document and what its save must produce. gc is the direction code expected on
    // the header and on both lines, and fiyat is the unit price the scanned item should get.
    struct Durum
    {
        const char *tur;
        bool hesapli;
        const char *gc;
        bool borc; // the "Fatura" posting on the debit side
        double fiyat;
    };
    // A return posts on the opposite side of its own kind: SF is a debit and SIF a credit, AF a
    // credit and AIF a debit. Sales kinds expect the price 15, purchase kinds 10.
    const Durum durumlar[] = {
        {"SF", true, "C", true, 15},   {"SIF", true, "SI", false, 15}, {"AF", true, "G", false, 10},
        {"AIF", true, "AI", true, 10}, {"SF", false, "C", true, 15},   {"AF", false, "G", false, 10},
    };
    // Each round deletes its document at the end, so the checks for exactly one document, and
    // later for none, hold again in the next round.
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(std::string(d.tur) + (d.hesapli ? " with account" : " without account"));
        TfrmFatura *f = d.hesapli ? yeniHesapli(d.tur, alici) : yeniCarisizFatura(nullptr, d.tur);
        ASSERT_TRUE(f);
        // Without an account nothing supplies the firm name, and the save refuses an empty one.
        if (!d.hesapli)
            f->txtFirmaAdi->setText("NAKİT MÜŞTERİ");
        // Two scans of the same barcode make one line with quantity 2, not two lines, which is why
        // the item added next sits at row 1.
        okut(f, "123");
        okut(f, "123");
        f->barGrideEkleClick();
        // Setting the item on the blank row is enough to bring its quantity 1 and its price; the
        // expected net below counts on both.
        f->stokSatirlari().setValue(1, "STOKID", ekmek);
        ASSERT_TRUE(kaydet(f)) << messages->texts().join(u'\n').toStdString();
        const qint64 fatId = id(f);
        ASSERT_NE(fatId, 0);
        EXPECT_FALSE(f->txtFaturaKodu->text().isEmpty()) << "numbered from the series";
        // The second item adds 5 on sales kinds and 3 on purchase kinds. SF gives 2 * 15 + 5 = 35,
        // AF gives 2 * 10 + 3 = 23.
        const double net = 2 * d.fiyat + (QString(d.tur).startsWith('S') ? 5 : 3);
        const db::RowSet bas = rows("select TIPI, ISLEMTIPI, GCKOD, CARIID, FATKOD, FATTUTAR, FIRMAADI from TBLFATURABAS "
                                    "where ID=:F",
                                    {{"F", fatId}});
        EXPECT_EQ(bas.value(0, "TIPI").toString(), "CF");
        EXPECT_EQ(bas.value(0, "ISLEMTIPI").toString().trimmed(), QString(d.tur));
        EXPECT_EQ(bas.value(0, "GCKOD").toString().trimmed(), QString(d.gc));
        // CARIID must be null exactly when the document has no account; a stored 0 would fail
        // here.
        EXPECT_EQ(bas.value(0, "CARIID").isNull(), !d.hesapli);
        EXPECT_EQ(bas.value(0, "FATKOD").toString().trimmed(), f->txtFaturaKodu->text());
        EXPECT_DOUBLE_EQ(bas.value(0, "FATTUTAR").toDouble(), net);
        const db::RowSet har = rows("select GCKOD, STOKID, MIKTAR from TBLFATURAHAR where FATID=:F order by ID", {{"F", fatId}});
        ASSERT_EQ(har.rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(har.value(r, "GCKOD").toString().trimmed(), QString(d.gc));
        const db::RowSet cari = postingler("TBLCARIHAR", fatId);
        if (d.hesapli) {
            ASSERT_EQ(cari.rowCount(), 1);
            EXPECT_EQ(cari.value(0, "MODULADI").toString().trimmed(), "Fatura");
            // The amount is read from the side the case expects, so a posting on the wrong side
            // fails even if its amount is right.
            EXPECT_DOUBLE_EQ(cari.value(0, d.borc ? "BORC" : "ALACAK").toDouble(), net);
        } else {
            EXPECT_EQ(cari.rowCount(), 0) << "no account, no account posting";
        }

        // Reopened for editing: the same document, its direction kept, the stamp remembered.
        TfrmFatura *g = faturaAc(nullptr, fatId, false);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->EditFatHarGC->text(), QString(d.gc));
        EXPECT_EQ(g->EditIslemTipi->text(), QString(d.tur));
        EXPECT_EQ(g->txtFaturaKodu->text(), f->txtFaturaKodu->text());
        EXPECT_EQ(g->stokSatirlari().rowCount(), 2);
        EXPECT_DOUBLE_EQ(g->txtNetTutar->value(), net);
        EXPECT_TRUE(g->barKaydet->isEnabled());
        EXPECT_FALSE(g->barSil->isEnabled());
        // The global form pointer follows the window opened last, although f is still open.
        EXPECT_EQ(frmFatura, g);
        g->stokSatirlari().setValue(0, "MIKTAR", 4.0);
        ASSERT_TRUE(kaydet(g)) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(id(g), fatId);
        EXPECT_EQ(belgeSayisi(), 1) << "an update, not a second document";
        // Raising the first line from 2 to 4 adds two more units: SF goes from 35 to 35 + 30 = 65.
        // The quantities then sum to 4 + 1 = 5.
        const double yeniNet = net + 2 * d.fiyat;
        EXPECT_DOUBLE_EQ(scalar("select FATTUTAR from TBLFATURABAS where ID=:F", {{"F", fatId}}).toDouble(), yeniNet);
        EXPECT_DOUBLE_EQ(scalar("select sum(MIKTAR) from TBLFATURAHAR where FATID=:F", {{"F", fatId}}).toDouble(), 5);
        if (d.hesapli) {
            const db::RowSet c2 = postingler("TBLCARIHAR", fatId);
            ASSERT_EQ(c2.rowCount(), 1) << "the posting updated in place";
            EXPECT_DOUBLE_EQ(c2.value(0, d.borc ? "BORC" : "ALACAK").toDouble(), yeniNet);
        }
        // A second save of the same window updates again.
        ASSERT_TRUE(kaydet(g));
        EXPECT_EQ(belgeSayisi(), 1);

        // Opened for deleting: only "Sil"; the question answered Yes removes everything of it.
        TfrmFatura *h = faturaAc(nullptr, fatId, true);
        ASSERT_TRUE(h);
        EXPECT_FALSE(h->barKaydet->isEnabled());
        EXPECT_TRUE(h->barSil->isEnabled());
        // QPointer turns null when the form is destroyed, so it can be tested after the delete,
        // when the plain pointer h may no longer be used.
        const QPointer<TfrmFatura> silinen = h;
        messages->clear();
        messages->queueAnswer(QMessageBox::Yes);
        h->barSilClick();
        EXPECT_TRUE(messages->texts().contains("FİŞ, HAREKETLERİ ve İLGİLİ KAYITLAR SİLİNECEKTİR. SİLİNSİN Mİ?"));
        EXPECT_EQ(belgeSayisi(), 0);
        EXPECT_EQ(count("select count(*) from TBLFATURAHAR"), 0);
        EXPECT_EQ(hareketSayisi(), 0);
        // A deferred delete waits for an event loop, and none runs between these lines. Sending
        // the posted events by hand destroys the closed form now, so the check below sees it gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(silinen) << "the form closes after the delete";
        f->close();
        g->close();
    }
}

TEST_F(FaturaKayitTest, ThePaymentRowsFollowTheKindOfPaymentFromSaveToSave)
{
    // One line of 200 at 5 makes a net of 1000, a round figure for the payment and commission
    // checks. The same window is saved four times, so each save has to remove or replace the
    // payment rows of the one before.
    TfrmFatura *f = yeniHesapli("SF", alici);
    okut(f, "555"); // bread at 5
    f->stokSatirlari().setValue(0, "MIKTAR", 200.0);
    ASSERT_TRUE(kaydet(f));
    const qint64 fatId = id(f);
    EXPECT_EQ(postingler("TBLKASAHAR", fatId).rowCount(), 0) << "open: no payment";

    f->txtFaturaTuru->setCurrentIndex(1); // closed, cash
    ASSERT_TRUE(kaydet(f)) << messages->texts().join(u'\n').toStdString();
    db::RowSet kasaRows = postingler("TBLKASAHAR", fatId);
    ASSERT_EQ(kasaRows.rowCount(), 1);
    EXPECT_EQ(kasaRows.value(0, "ISLEMTIPI").toString().trimmed(), "FT");
    EXPECT_DOUBLE_EQ(kasaRows.value(0, "ALACAK").toDouble(), 1000);
    EXPECT_EQ(kasaRows.value(0, "CARIID").toInt64(), alici);
    const db::RowSet cari = postingler("TBLCARIHAR", fatId);
    // The payment by cash appears twice: as a row in the cash table and as a second row on the
    // account beside the invoice posting.
    ASSERT_EQ(cari.rowCount(), 2) << "the invoice and its payment";

    // By card: the cash row goes, a bank row with the card commission comes (a card receipt, FT).
    f->rgOdemeSekli->setItemIndex(1);
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(postingler("TBLKASAHAR", fatId).rowCount(), 0);
    db::RowSet banka = postingler("TBLBNKHESAPHAR", fatId);
    ASSERT_EQ(banka.rowCount(), 1);
    // The commission is taken off the amount credited to the bank: 2 percent of 1000 is 20, which
    // leaves 980.
    EXPECT_DOUBLE_EQ(banka.value(0, "ALACAK").toDouble(), 980);
    EXPECT_DOUBLE_EQ(banka.value(0, "KESORAN").toDouble(), 2);
    EXPECT_DOUBLE_EQ(banka.value(0, "KESTUTAR").toDouble(), 20);
    EXPECT_EQ(scalar("select HSPID from TBLFATURABAS where ID=:F", {{"F", fatId}}).toInt64(), hesap);

    // Open again: both payment rows go.
    f->txtFaturaTuru->setCurrentIndex(0);
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(postingler("TBLBNKHESAPHAR", fatId).rowCount(), 0);
    EXPECT_EQ(postingler("TBLCARIHAR", fatId).rowCount(), 1);

    // A purchase paid by card is an outgoing payment (FO): the full amount, no commission.
    TfrmFatura *g = yeniHesapli("AF", alici);
    okut(g, "555");
    // A third of 1000 cannot be held exactly, so the total may carry a tiny remainder. The bank
    // amount is therefore compared with the form's own net within a tolerance, not with a typed
    // 1000.
    g->stokSatirlari().setValue(0, "MIKTAR", 1000.0 / 3);
    g->stokSatirlari().setValue(0, "FIYAT", 3.0);
    g->txtFaturaTuru->setCurrentIndex(1);
    g->rgOdemeSekli->setItemIndex(1);
    ASSERT_TRUE(kaydet(g));
    banka = postingler("TBLBNKHESAPHAR", id(g));
    ASSERT_EQ(banka.rowCount(), 1);
    EXPECT_EQ(banka.value(0, "ISLEMTIPI").toString().trimmed(), "FO");
    EXPECT_NEAR(banka.value(0, "BORC").toDouble(), g->txtNetTutar->value(), 1e-9);
    // With no commission both columns stay null rather than 0.
    EXPECT_TRUE(banka.value(0, "KESORAN").isNull());
    EXPECT_TRUE(banka.value(0, "KESTUTAR").isNull());
}

TEST_F(FaturaKayitTest, EveryRefusalOfTheSaveShowsItsTextAndWritesNothing)
{
    // Another sales document already has the receipt number "F-1".
    TfrmFatura *onceki = yeniHesapli("SF", alici);
    okut(onceki, "123");
    onceki->txtFaturaNo->setText("F-1");
    ASSERT_TRUE(kaydet(onceki));
    // Taken after the first document is stored, so the refusals are measured against these counts
    // and not against zero.
    const qint64 belgeler = belgeSayisi(), hareketler = hareketSayisi();

    // hazirla builds the form only when the loop reaches its case. mesaj must be the last message
    // shown, so a refusal for another reason does not pass.
    struct Durum
    {
        const char *ad;
        std::function<TfrmFatura *()> hazirla;
        QString mesaj;
    };
    // A document that would save as it stands: one scan at 15. Each case using it then breaks one
    // rule, and the amount 16 is just above both its gross and its net.
    auto hesapli = [this](const char *tur) {
        TfrmFatura *f = yeniHesapli(tur, alici);
        okut(f, "123");
        return f;
    };
    const Durum durumlar[] = {
        {"no date",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->txtFaturaTarihi->clear();
             return f;
         },
         "Fiş Tarih Bilgisi Olmalıdır"},
        {"outside the period",
         [&] {
             TfrmFatura *f = hesapli("SF");
             // The day after the period's end is the first date outside it, so this tests the
             // exact border.
             f->txtFaturaTarihi->setDate(core::session().DonemBitis.addDays(1));
             return f;
         },
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "},
        {"no firm",
         [&] {
             TfrmFatura *f = yeniCarisizFatura(nullptr, "SF");
             okut(f, "123");
             return f;
         },
         "Firma bilgisi yazılmalıdır."},
        {"discount above the gross",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->txtFaturaIndirimi->setValue(16);
             return f;
         },
         "DİKKAT FİŞ İNDİRİMİ, FİŞ TUTARINDAN BÜYÜK OLAMAZ."},
        {"collection above the net",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->barNakitTahsilatClick();
             f->txtFatNakitTah->setValue(16);
             return f;
         },
         "Nakit Tahsilat, NET TUTARDAN Büyük Olamaz"},
        {"collection without a cash box",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->barNakitTahsilatClick();
             f->txtFatNakitKasa->setValue(QVariant());
             // An amount of 5 is within the net of 15, so only the missing cash box can cause the
             // refusal.
             f->txtFatNakitTah->setValue(5);
             return f;
         },
         TahsilatKasasizMesaji},
        {"cash without a cash box",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->txtFaturaTuru->setCurrentIndex(1);
             f->txtKasaAdi->setValue(QVariant());
             return f;
         },
         "Fiş Tahsilat İşlemi için Bir KASA Tanımı Yapılmalıdır."},
        {"card without a bank account",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->txtFaturaTuru->setCurrentIndex(1);
             f->rgOdemeSekli->setItemIndex(1);
             f->txtPosHesap->setValue(QVariant());
             return f;
         },
         "Fiş Tahsilat İşlemi için Bir BANKA HESAP Tanımı Yapılmalıdır."},
        {"no account",
         [&] {
             TfrmFatura *f = yeniHesapli("SF", 0);
             // The firm name is typed so that the refusal for a missing name cannot come in place
             // of the one for the missing account.
             f->txtFirmaAdi->setText("YAZILAN FİRMA");
             okut(f, "123");
             return f;
         },
         "Fiş için bir cari seçmelisiniz."},
        {"account id 0",
         [&] {
             TfrmFatura *f = yeniHesapli("SF", 0);
             f->txtFirmaAdi->setText("YAZILAN FİRMA");
             // The text 0 must be treated like an empty account field, not as an account with that
             // id.
             f->EditCariID->setText("0");
             okut(f, "123");
             return f;
         },
         "Fiş için bir cari seçmelisiniz."},
        {"withholding over 0",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->barTevkifatAcClick();
             f->chkTevkifat->setChecked(true);
             f->txtPayda->setValue(0);
             return f;
         },
         TevkifatPaydaMesaji},
        {"an amount on a line without an item",
         [&] {
             TfrmFatura *f = hesapli("SF");
             f->barGrideEkleClick();
             // The line is worth 2 * 3 = 6 but has no STOKID, so saving it would put an amount on
             // no item.
             f->stokSatirlari().setValue(1, "MIKTAR", 2.0);
             f->stokSatirlari().setValue(1, "FIYAT", 3.0);
             return f;
         },
         StoksuzSatirMesaji},
        {"a receipt number in use",
         [&] {
             // The number belongs to a sales document and this is a purchase, so the check reaches
             // across kinds.
             TfrmFatura *f = hesapli("AF");
             f->txtFaturaNo->setText("F-1");
             return f;
         },
         FaturaNoKayitliMesaji},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        TfrmFatura *f = d.hazirla();
        // The row count is taken before the click, to show that a refused save neither drops nor
        // adds lines.
        const int satirlar = f->stokSatirlari().rowCount();
        messages->clear();
        f->barKaydetClick();
        EXPECT_EQ(messages->lastText(), d.mesaj) << messages->texts().join(u'\n').toStdString();
        EXPECT_FALSE(messages->texts().contains(kKaydedildi));
        EXPECT_TRUE(f->EditFaturaID->text().isEmpty());
        EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty()) << "no code drawn";
        EXPECT_EQ(f->stokSatirlari().rowCount(), satirlar);
        EXPECT_EQ(belgeSayisi(), belgeler);
        EXPECT_EQ(hareketSayisi(), hareketler);
        f->close();
    }
    // The same number on an existing document changed to it is accepted.
    TfrmFatura *diger = yeniHesapli("SF", alici);
    okut(diger, "123");
    // This first save turns it into an existing document. The number is set only afterwards,
    // because the check refuses it on a new one.
    ASSERT_TRUE(kaydet(diger));
    diger->txtFaturaNo->setText("F-1");
    EXPECT_TRUE(kaydet(diger)) << messages->texts().join(u'\n').toStdString();
}

TEST_F(FaturaKayitTest, AFailedFirstSaveGivesTheFormBackUnsavedAndTheNextSaveInsertsOnce)
{
    // The database refuses a quantity above 1000 for this test.
    exec("ALTER TABLE TBLFATURAHAR ADD CONSTRAINT CHK_TEST_MIKTAR CHECK (MIKTAR <= 1000)");
    TfrmFatura *f = yeniHesapli("SF", alici);
    okut(f, "123");
    // 5000 breaks the constraint, so the refusal comes from the database while the save is already
    // writing, not from the form's own checks.
    f->stokSatirlari().setValue(0, "MIKTAR", 5000.0);
    messages->clear();
    f->barKaydetClick();
    EXPECT_TRUE(messages->texts().contains("KAYDEDİLMEDİ")) << messages->texts().join(u'\n').toStdString();
    EXPECT_TRUE(f->EditFaturaID->text().isEmpty()) << "the id of the rolled-back insert is gone";
    EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty()) << "and its code";
    EXPECT_EQ(f->EditCariID->text(), QString::number(alici));
    EXPECT_EQ(belgeSayisi(), 0);
    EXPECT_EQ(hareketSayisi(), 0);
    // The same window is used again. Had it kept the id of the rolled-back insert, this save would
    // try to update a row that does not exist.
    f->stokSatirlari().setValue(0, "MIKTAR", 50.0);
    ASSERT_TRUE(kaydet(f)) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(belgeSayisi(), 1);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULADI='Fatura'"), 1);
}

TEST_F(FaturaKayitTest, ADocumentWithoutAnAccountStoresNoAccountAndItsDeleteTouchesNothingElse)
{
    // Rows of other sources that carry the source id 0.
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, MODULID, MODULADI, TARIH, BORC, DOVIZ) VALUES "
         "(:C, 1, 'CH1', 0, 'Fatura', CURRENT_DATE, 7, 'TL')",
         {{"C", alici}});
    // A delete that took a missing account or id as 0 and matched MODULID by it would remove these
    // two rows; the counts at the end show they stay.
    exec("INSERT INTO TBLKASAHAR (KASAID, DNMID, HRKKOD, MODULID, MODULADI, TARIH, ALACAK, DOVIZ) VALUES "
         "(:K, 1, 'KH1', 0, 'FaturaTh', CURRENT_DATE, 7, 'TL')",
         {{"K", kasa}});
    TfrmFatura *f = yeniCarisizFatura(nullptr, "SF");
    f->txtFirmaAdi->setText("NAKİT MÜŞTERİ");
    f->EditCariID->setText("0"); // "0" is no account
    okut(f, "123");
    // Closed in cash, so the save also writes a cash row, whose account must be null just like the
    // header's.
    f->txtFaturaTuru->setCurrentIndex(1);
    ASSERT_TRUE(kaydet(f)) << messages->texts().join(u'\n').toStdString();
    const qint64 fatId = id(f);
    EXPECT_TRUE(scalar("select CARIID from TBLFATURABAS where ID=:F", {{"F", fatId}}).isNull());
    const db::RowSet kasaRows = postingler("TBLKASAHAR", fatId);
    ASSERT_EQ(kasaRows.rowCount(), 1);
    EXPECT_TRUE(kasaRows.value(0, "CARIID").isNull());

    TfrmFatura *h = faturaAc(nullptr, fatId, true);
    ASSERT_TRUE(h);
    messages->queueAnswer(QMessageBox::Yes);
    h->barSilClick();
    EXPECT_EQ(belgeSayisi(), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=0"), 1) << "another source's row stays";
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=0"), 1);
}

TEST_F(FaturaKayitTest, AnEditOrDeleteChecksTheRecordLockOnTheStoredDate)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    okut(f, "123");
    // Saved 20 days back while no lock is set; the lock set below ends 10 days back, so the stored
    // date falls inside it.
    f->txtFaturaTarihi->setDate(QDate::currentDate().addDays(-20));
    ASSERT_TRUE(kaydet(f));
    const qint64 fatId = id(f);
    core::Session &s = core::session();
    s.KesinDurum = "Aktif";
    s.KesinBitis = QDate::currentDate().addDays(-10);
    // Moving the date past the locked range does not get round it.
    TfrmFatura *g = faturaAc(nullptr, fatId, false);
    ASSERT_TRUE(g);
    // Today lies outside the locked range, so a check that used the form's date would let this
    // save through. The refusal shows that the stored date counts.
    g->txtFaturaTarihi->setDate(QDate::currentDate());
    g->stokSatirlari().setValue(0, "MIKTAR", 3.0);
    messages->clear();
    g->barKaydetClick();
    EXPECT_FALSE(messages->texts().contains(kKaydedildi));
    EXPECT_EQ(messages->lastTitle(), "Kesinleştirme");
    EXPECT_EQ(scalar("select TARIH from TBLFATURABAS where ID=:F", {{"F", fatId}}).toDate(),
              QDate::currentDate().addDays(-20));
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR where FATID=:F", {{"F", fatId}}).toDouble(), 1);
    TfrmFatura *h = faturaAc(nullptr, fatId, true);
    ASSERT_TRUE(h);
    h->txtFaturaTarihi->setDate(QDate::currentDate());
    messages->clear();
    // No answer is queued here, since the lock must stop the delete before anything is asked.
    h->barSilClick(); // refused before its question
    EXPECT_EQ(messages->lastTitle(), "Kesinleştirme");
    EXPECT_EQ(belgeSayisi(), 1);
    // s refers to the session object itself, not a copy, so the lock is switched off again here.
    s.KesinDurum.clear();
}

TEST_F(FaturaKayitTest, TheStatementRowsOpenTheirDocumentsAndReturnsStayReturns)
{
    // metin is the wording a statement row carries for the kind, while tur is the code the form
    // uses. The two returns check that their wording does not open a plain sale or purchase.
    struct Durum
    {
        const char *tur, *metin, *gc;
    };
    for (const Durum &d : {Durum{"SF", "Satış Fişi", "C"}, Durum{"SIF", "Satış İade Fişi", "SI"},
                           Durum{"AF", "Alış Fişi", "G"}, Durum{"AIF", "Alış İade Fişi", "AI"}}) {
        SCOPED_TRACE(d.tur);
        ASSERT_TRUE(accounts::belgeAcicisiVar(d.tur));
        TfrmFatura *f = yeniHesapli(d.tur, alici);
        okut(f, "123");
        ASSERT_TRUE(kaydet(f));
        accounts::EkstreSatiri satir;
        // The documents of earlier rounds remain in the tables, so each query is tied to this
        // document's id.
        satir.id = scalar("select ID from TBLCARIHAR where MODULID=:F and MODULADI='Fatura'", {{"F", id(f)}}).toInt64();
        satir.cariId = alici;
        satir.modulId = id(f);
        satir.modulAdi = "Fatura";
        // The row gets the wording and not the code, so the opener has to find the right document
        // from the text and the ids.
        satir.islemTipi = d.metin;
        QWidget *acilan = nullptr;
        ASSERT_EQ(accounts::belgeAc(nullptr, satir, false, &acilan), accounts::DagitimSonucu::Acildi);
        // The cast gives null if another kind of window was opened, which the next check catches.
        auto *g = qobject_cast<TfrmFatura *>(acilan);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->EditFatHarGC->text(), QString(d.gc));
        EXPECT_EQ(g->stokSatirlari().rowCount(), 1);
        // Saved unchanged, the document keeps its codes on the header and every line.
        ASSERT_TRUE(kaydet(g));
        EXPECT_EQ(scalar("select GCKOD from TBLFATURABAS where ID=:F", {{"F", id(f)}}).toString().trimmed(), QString(d.gc));
        EXPECT_EQ(scalar("select max(GCKOD) from TBLFATURAHAR where FATID=:F", {{"F", id(f)}}).toString().trimmed(),
                  QString(d.gc));
    }
}

TEST_F(FaturaKayitTest, TheCodeAndWaybillDialogsFeedTheSave)
{
    TfrmFatura *f = yeniHesapli("SF", alici);
    okut(f, "123");
    // The timer is set before the click because the click opens a modal dialog and returns only
    // once it closes. The function then runs inside the dialog's own event loop, where the dialog
    // is the active modal widget.
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TfrmKodVer *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->txtKodOlustur->setText("ELLE-7");
        d->btnKoduAl->click();
    });
    f->btnFaturaKod->click();
    EXPECT_EQ(f->txtFaturaKodu->text(), "ELLE-7");
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TfrmIrsaliyeBilgileri *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->txtIrsaliyeNo->setText("İRS-9");
        d->btnTamam->click();
    });
    f->barIrsaliyeBilgileri->trigger();
    EXPECT_EQ(f->txtIrsaliyeNo->text(), "İRS-9");
    ASSERT_TRUE(kaydet(f)) << messages->texts().join(u'\n').toStdString();
    const db::RowSet bas = rows("select FATKOD, IRSALIYENO from TBLFATURABAS where ID=:F", {{"F", id(f)}});
    // The code typed in the dialog must reach the table unchanged, not be replaced by a number
    // drawn from the series.
    EXPECT_EQ(bas.value(0, "FATKOD").toString().trimmed(), "ELLE-7");
    EXPECT_EQ(bas.value(0, "IRSALIYENO").toString().trimmed(), "İRS-9");
}

} // namespace
