// The slip form driven as a user drives it: each kind saved, edited and deleted; lines from the barcode box,
// scale labels, the "Stok Adı" column and the item picker; the conversions to an order and to a production slip
// and the invoice made from a slip; and the mends of the form: a stock unit the lines cannot hold, the box
// lengths of the contact and the note, an emptied grid saved as no lines.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/textedits.h"
#include "sales/uFatura.h"
#include "services/teksip.h"
#include "services/teksipbaski.h"
#include "services/uTekSipFisi.h"
#include "stock/uStokListeModal.h"
#include "tests/services/test_teksip_form_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <vector>

using namespace services;

namespace {

// Adds the two ways of choosing a card other than scanning: the separate picker window and the
// drop-down inside the grid. Both go through the widgets' own handlers, so refusals and messages
// arise as they do for a user.
class TekSipFormKayit : public test::TekSipFormTest
{
protected:
    // Takes the card `stokId` in a picker opened for the slip.
    static void pickerdenAl(TfrmTekSipFisi *f, qint64 stokId)
    {
        auto *p = new stock::TfrmStokListeModal(f);
        // Must be set before the card is taken, since it tells the picker which slip receives it.
        p->VeriAlTekSipFisi = f;
        p->show();
        // The view's row numbers can differ from those of the data, so each one is translated with
        // dataRow before the id is read, while the focus is set by view row. If no row has the id,
        // the focus stays where it was.
        ui::GridView *v = p->grStokModal->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QStringLiteral("ID")).toLongLong() == stokId)
                p->grStokModal->setFocusedRow(r);
        p->barKaydiAlClick();
        p->close();
    }
    // What the "Stok Adı" drop-down posts for the focused cell of line `satir`.
    static bool stokAdiSec(TfrmTekSipFisi *f, int satir, qint64 stokId)
    {
        // Goes through the grid's model with the edit role, so the result tells whether the form
        // accepted the value. The line number is one of the data and is turned into a view row
        // first; the card's id is passed as text because that is what STOKCINSI holds.
        QAbstractItemModel *m = f->cxGrid1->table()->model();
        const int kolon = f->cxGrid1->view()->columnIndex(QStringLiteral("STOKCINSI"));
        return m->setData(m->index(f->cxGrid1->view()->viewRow(satir), kolon), QString::number(stokId), Qt::EditRole);
    }
};

TEST_F(TekSipFormKayit, EachKindIsSavedEditedAndDeletedWithItsCodesAndLines)
{
    struct Tur
    {
        const char *talep, *tipi, *gc, *baslik, *etiket, *yazdir;
    };
    // Per kind: the codes stored in the header as TALEPTURU and TALEPTIPI, the direction code
    // stored in the lines, then the window title, the date label and the print button's text.
    const Tur turler[] = {
        {"TF", "T", "C", "TEKLİF FİŞİ", "Teklif Tarihi", "Teklifi Yazdır"},
        {"SF", "S", "G", "SİPARİŞ FİŞİ", "Sipariş Tarihi", "Siparişi Yazdır"},
        {"UF", "U", "U", "ÜRETİM FİŞİ", "Üretim Tarihi", "Üretim Yazdır"},
    };
    // Starts empty, so the first comparison also demands that a code was given at all; later ones
    // compare each kind with the one before.
    QString oncekiKod;
    std::vector<qint64> ids;
    for (const Tur &t : turler) {
        SCOPED_TRACE(t.talep);
        TfrmTekSipFisi *f = yeni(t.talep);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(t.baslik));
        EXPECT_EQ(f->cxLabel10->text(), QString::fromUtf8(t.etiket));
        EXPECT_EQ(f->barYazdir->text(), QString::fromUtf8(t.yazdir));
        EXPECT_EQ(f->txtTeslimTarihi->date(), QDate::currentDate().addDays(15));
        // There is nothing stored to delete yet.
        EXPECT_FALSE(f->barSil->isEnabled());
        okut(f, "123");
        okut(f, "1234");
        f->barGrideEkleClick(); // a line without an item is not stored
        f->txtParaAdi->setCurrentIndex(1);
        ASSERT_TRUE(kaydet(f)) << messages->texts().join(" | ").toStdString();
        const qint64 fisId = id(f);
        ASSERT_NE(fisId, 0);
        const QString kod = f->txtFisKodu->text();
        EXPECT_NE(kod, oncekiKod) << "one series for the three kinds";
        oncekiKod = kod;
        EXPECT_EQ(scalar("select TALEPTURU from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}).toString(), t.talep);
        EXPECT_EQ(scalar("select TALEPTIPI from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}).toString(), t.tipi);
        EXPECT_EQ(scalar("select DOVIZ from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}).toString(), "DOLAR");
        // 15 + 6 x 7 at the cards' VAT.
        EXPECT_NEAR(scalar("select TUTAR from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}).toDouble(),
                    f->txtNetTutar->value(), 1e-3);
        EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 57);
        // Three rows are in the grid, but the one added without an item is skipped.
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", fisId}}), 2);
        // Both lines carry the kind's direction code and the currency picked in the header after
        // they had been scanned.
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I and GCKOD=:G and DOVIZ='DOLAR'",
                        {{"I", fisId}, {"G", QString::fromLatin1(t.gc)}}),
                  2);
        // A second save updates the same slip.
        okut(f, "123");
        ASSERT_TRUE(kaydet(f));
        EXPECT_EQ(id(f), fisId);
        EXPECT_EQ(f->txtFisKodu->text(), kod);
        // The second save found the id in the form and updated that header; an insert would have
        // made this count 2.
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIF where TALEPTURU=:T", {{"T", QString::fromLatin1(t.talep)}}), 1);
        f->close();

        // Opened for editing: the kind's conversion only; a change is stored.
        TfrmTekSipFisi *e = tekSipFisiAc(nullptr, fisId, false);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), QString::fromUtf8(t.baslik));
        EXPECT_EQ(e->txtFisKodu->text(), kod);
        EXPECT_EQ(e->txtParaAdi->currentIndex(), 1);
        EXPECT_EQ(e->dxMemSprsTeklifHar().rowCount(), 2);
        // The item was scanned once before each save, and the second scan raised the quantity of
        // its line instead of adding another, so two rows remain.
        EXPECT_DOUBLE_EQ(hucre(e, 0, "MIKTAR").toDouble(), 2);
        EXPECT_FALSE(e->barYeni->isEnabled());
        EXPECT_FALSE(e->barSil->isEnabled());
        // A quotation offers only the step to an order, an order only the step to a production
        // slip, and a production slip neither.
        EXPECT_EQ(e->barSipariseYukle->isEnabled(), QLatin1String(t.talep) == QLatin1String("TF"));
        EXPECT_EQ(e->barUretimeYukle->isEnabled(), QLatin1String(t.talep) == QLatin1String("SF"));
        e->txtFirmaAdi->setText("YENİ FİRMA");
        ASSERT_TRUE(kaydet(e));
        EXPECT_EQ(scalar("select MUSTERIADI from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}).toString(), "YENİ FİRMA");
        e->close();

        // Deleting waits until all three kinds are stored, so every code was given while the
        // earlier slips still existed.
        ids.push_back(fisId);
    }

    for (qint64 fisId : ids) {
        // Opened for deleting: no save; "Sil" asks, No keeps it, Yes removes header and lines.
        QPointer<TfrmTekSipFisi> s = tekSipFisiAc(nullptr, fisId, true);
        // The form may be destroyed once it closes. The QPointer turns null in that case, where a
        // plain pointer would dangle at the last check.
        ASSERT_FALSE(s.isNull());
        EXPECT_FALSE(s->barKaydet->isEnabled());
        EXPECT_TRUE(s->barSil->isEnabled());
        messages->clear();
        // The question is asked inside the click handler, so the answer has to be queued before
        // the call.
        messages->queueAnswer(QMessageBox::No);
        s->barSilClick();
        EXPECT_EQ(messages->texts().value(0), TekSipSilSorusu);
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}), 1);
        messages->queueAnswer(QMessageBox::Yes);
        s->barSilClick();
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}), 0);
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", fisId}}), 0);
        // Lets pending events of the closing window run. The check below accepts both outcomes, a
        // form already destroyed and one merely hidden.
        QApplication::processEvents();
        EXPECT_TRUE(s.isNull() || !s->isVisible()) << "the slip closes after the delete";
    }
}

TEST_F(TekSipFormKayit, ABlankFirmIsRefusedAndAnEmptiedGridIsStoredAsNoLines)
{
    // Two spaces count as blank, so a firm name has to hold more than white space.
    TfrmTekSipFisi *f = yeni("TF", "  ");
    okut(f, "123");
    f->barKaydetClick();
    EXPECT_EQ(messages->lastText(), "FIRMA ADI Bilgisi Yazılmalıdır.");
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
    EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIF"), 0);

    f->txtFirmaAdi->setText("ÖRNEK");
    ASSERT_TRUE(kaydet(f));
    const qint64 fisId = id(f);
    EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", fisId}}), 1);
    // Deleting the last line zeroes the boxes; the save stores the slip without lines and a total of 0.
    f->cxGrid1->setFocusedRow(0);
    // The button works on the focused row, which is why the focus was set just before.
    f->barSatirSilClick();
    EXPECT_DOUBLE_EQ(f->txtNetTutar->value(), 0);
    ASSERT_TRUE(kaydet(f));
    // The line had been stored by the first save, so this one has to remove it from the table as
    // well as leave it out.
    EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", fisId}}), 0);
    EXPECT_DOUBLE_EQ(scalar("select TUTAR from TBLSPRSTEKLIF where ID=:I", {{"I", fisId}}).toDouble(), 0);
}

TEST_F(TekSipFormKayit, BarcodesMergeIntoTheSameItemAndScaleLabelsAddTheirWeight)
{
    TfrmTekSipFisi *f = yeni("TF");
    okut(f, "1234");
    okut(f, "123"); // "123" begins "1234" but is another item
    okut(f, "1234");
    // A reference to the form's live table, so the counts further down follow the later scans.
    ui::MemTable &t = f->dxMemSprsTeklifHar();
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(hucre(f, 0, "STOKCINSI").toString(), QString::number(catal));
    // Each scan adds the pack of 6 to the first line, although another item was scanned in
    // between: 6 + 6 = 12.
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 12) << "twice the pack quantity";
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 7) << "the sale price";
    EXPECT_EQ(hucre(f, 0, "BIRIM").toString(), scalar("select BIRIM from TBLSTOKKAYIT where ID=:I", {{"I", catal}})
                                                    .toString()
                                                    .trimmed());
    EXPECT_EQ(hucre(f, 1, "STOKCINSI").toString(), QString::number(kasik));
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 1);

    okut(f, "2712345012507");
    okut(f, "2712345012507");
    // Two labels of the same item give two lines of their own, on top of the two already there.
    ASSERT_EQ(t.rowCount(), 4) << "a scale label always adds a line";
    EXPECT_EQ(hucre(f, 3, "STOKCINSI").toString(), QString::number(peynir));
    // In 2712345012507 the digits after 27 are the item's barcode, 12345, and the next five,
    // 01250, give the quantity 1.25.
    EXPECT_DOUBLE_EQ(hucre(f, 3, "MIKTAR").toDouble(), 1.25);
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());

    // A "27" text that is no label adds nothing and stays; an unknown code is told and the box emptied.
    messages->clear();
    // One digit short of a label. It is not looked up as an ordinary barcode either, so no message
    // appears.
    okut(f, "271234501250");
    EXPECT_EQ(f->txtBarkodOkut->text(), "271234501250");
    EXPECT_EQ(messages->count(), 0);
    // The first is an ordinary barcode no card has; the second has the form of a label, but its
    // item 99999 does not exist. Both end in the same message.
    for (const char *yok : {"999", "2799999012507"}) {
        okut(f, yok);
        EXPECT_EQ(messages->lastText(), "KAYIT BULUNAMADI STOK KAYITLARINIZI KONTROL EDİNİZ.");
        EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    }
    EXPECT_EQ(t.rowCount(), 4);
}

TEST_F(TekSipFormKayit, TheItemColumnAndThePickerFillTheLineFromTheCard)
{
    TfrmTekSipFisi *f = yeni("SF");
    f->show();
    f->barGrideEkleClick();
    // The empty line is filled from the chosen card: barcode, code, pack quantity and price all
    // follow from the id.
    ASSERT_TRUE(stokAdiSec(f, 0, catal));
    EXPECT_EQ(hucre(f, 0, "BARKOD").toString(), "1234");
    EXPECT_EQ(hucre(f, 0, "FIRMAKOD").toString(), "CTL-1");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 6);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 7);
    EXPECT_EQ(hucre(f, 0, "DOVIZ").toString(), "TL");
    // The cell itself keeps the id; only its display is turned into the name.
    EXPECT_EQ(f->cxGrid1->view()->displayText(0, f->cxGrid1->view()->columnIndex(QStringLiteral("STOKCINSI"))),
              "ÇATAL")
        << "the column shows the card's name";
    pickerdenAl(f, peynir);
    // The picker appends a line of its own and leaves the one filled before as it was.
    ASSERT_EQ(f->dxMemSprsTeklifHar().rowCount(), 2);
    EXPECT_EQ(hucre(f, 1, "STOKCINSI").toString(), QString::number(peynir));
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 260);
    // 6 x 7 for the first line and 1 x 260 for the second.
    EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 42 + 260);
}

// A card whose unit is longer than the lines' BIRIM is refused wherever it is added, with a message naming it.
TEST_F(TekSipFormKayit, AnItemWhoseUnitTheLinesCannotHoldIsRefusedEverywhere)
{
    // Done before the form is opened and before the card is used, so every way of adding it meets
    // the long unit.
    exec("update TBLSTOKKAYIT set BIRIM='METREKARE-TÜL' where ID=:I", {{"I", peynir}});
    TfrmTekSipFisi *f = yeni("TF");
    f->show();
    okut(f, "1234");
    // Checks the message of one route and names that route on failure. The count comes first
    // because there must be a message to read; a failed ASSERT leaves only this lambda, so the
    // test goes on with the next route.
    auto reddedildi = [this](const char *yol) {
        ASSERT_GT(messages->count(), 0) << yol;
        EXPECT_TRUE(messages->lastText().contains("PEYNİR")) << yol << ": " << messages->lastText().toStdString();
        EXPECT_TRUE(messages->lastText().contains("METREKARE-TÜL")) << yol;
    };

    // Cleared before each route, or the refusal of the previous one would satisfy the check.
    messages->clear();
    pickerdenAl(f, peynir);
    reddedildi("picker");
    EXPECT_EQ(f->dxMemSprsTeklifHar().rowCount(), 1);

    messages->clear();
    // Here the card's barcode is typed as it is; the label further down reaches the same card
    // through the digits inside it.
    okut(f, "12345");
    reddedildi("barcode");
    messages->clear();
    okut(f, "2712345012507");
    reddedildi("scale label");
    EXPECT_EQ(f->dxMemSprsTeklifHar().rowCount(), 1);

    messages->clear();
    f->cxGrid1->setFocusedRow(0);
    // The model reports the refusal to the grid.
    EXPECT_FALSE(stokAdiSec(f, 0, peynir));
    reddedildi("item column");
    EXPECT_EQ(hucre(f, 0, "STOKCINSI").toString(), QString::number(catal)) << "the line keeps its item";

    // The refused item leaves nothing behind that would block the save; the one accepted line is
    // stored.
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", id(f)}}), 1);
}

TEST_F(TekSipFormKayit, TheContactAndNoteBoxesHoldWhatTheirColumnsHold)
{
    TfrmTekSipFisi *f = yeni("TF");
    EXPECT_EQ(f->txtYetkili->maxLength(), 100);
    EXPECT_EQ(f->txtIlgiliNot->maxLength(), 200);
    EXPECT_EQ(f->txtFirmaAdi->maxLength(), 100);
    // QLineEdit cuts a longer text to its maximum length: 150 letters become 100 and the 250 below
    // become 200. The letters take two bytes each in UTF-8, so the stored values also show that
    // the columns' limits count characters and not bytes.
    f->txtYetkili->setText(QString(150, QChar(u'Ş')));
    f->txtIlgiliNot->setText(QString(250, QChar(u'İ')));
    okut(f, "123");
    ASSERT_TRUE(kaydet(f)) << messages->texts().join(" | ").toStdString();
    EXPECT_EQ(scalar("select FIRMAYETKILI from TBLSPRSTEKLIF where ID=:I", {{"I", id(f)}}).toString(),
              QString(100, QChar(u'Ş')));
    EXPECT_EQ(scalar("select ACIKLAMALAR from TBLSPRSTEKLIF where ID=:I", {{"I", id(f)}}).toString(),
              QString(200, QChar(u'İ')));
}

TEST_F(TekSipFormKayit, ConversionsOpenTheNextKindWithTheLinesAndTheCurrency)
{
    struct Donusum
    {
        const char *kaynak, *hedef, *gc, *not_;
        bool firmaGecer;
    };
    for (const Donusum &d : {Donusum{"TF", "SF", "G", "Tekliften Aktarıldı", false},
                             Donusum{"SF", "UF", "U", "Siparişten Aktarıldı", true}}) {
        SCOPED_TRACE(d.kaynak);
        TfrmTekSipFisi *k = yeni(d.kaynak, "KAYNAK FİRMA");
        k->txtYetkili->setText("AHMET");
        k->txtEvrakNo->setText("E-1");
        k->txtParaAdi->setCurrentIndex(2);
        okut(k, "1234");
        okut(k, "123");
        // A price and a discount that differ from the card's show that the conversion copies the
        // line and does not fetch the card's price of 15 again.
        k->dxMemSprsTeklifHar().setValue(1, QStringLiteral("FIYAT"), 12.5);
        k->dxMemSprsTeklifHar().setValue(1, QStringLiteral("ISKONTO"), 10.0);
        // Refused while the slip is not stored.
        messages->clear();
        // Each kind has its own button; on a slip without an id both open no window and return
        // null.
        EXPECT_EQ(QLatin1String(d.kaynak) == QLatin1String("TF") ? k->barSipariseYukleClick() : k->barUretimeYukleClick(),
                  nullptr);
        EXPECT_EQ(messages->lastText(), FaturaKayitsizMesaji);
        ASSERT_TRUE(kaydet(k));

        TfrmTekSipFisi *y =
            QLatin1String(d.kaynak) == QLatin1String("TF") ? k->barSipariseYukleClick() : k->barUretimeYukleClick();
        ASSERT_NE(y, nullptr);
        // Qt destroys a child together with its parent, so everything needed from the new form has
        // to be read before the source is closed.
        EXPECT_EQ(y->parent(), k) << "the new window closes with its source";
        EXPECT_EQ(y->EditTalepTuru->text(), d.hedef);
        EXPECT_EQ(y->EditTeksipHarGC->text(), d.gc);
        // Without an id the first save creates a new slip, which is what keeps the source as it
        // is.
        EXPECT_TRUE(y->EditTekSipFisiID->text().isEmpty());
        EXPECT_EQ(y->txtIlgiliNot->text(), QString::fromUtf8(d.not_));
        EXPECT_EQ(y->txtParaAdi->currentIndex(), 2) << "the source's currency";
        EXPECT_EQ(y->txtFirmaAdi->text(), d.firmaGecer ? "KAYNAK FİRMA" : "");
        EXPECT_EQ(y->txtYetkili->text(), d.firmaGecer ? "AHMET" : "");
        EXPECT_EQ(y->txtEvrakNo->text(), d.firmaGecer ? "E-1" : "");
        ASSERT_EQ(y->dxMemSprsTeklifHar().rowCount(), 2);
        EXPECT_DOUBLE_EQ(hucre(y, 1, "FIYAT").toDouble(), 12.5);
        EXPECT_DOUBLE_EQ(hucre(y, 1, "ISKONTO").toDouble(), 10);
        EXPECT_DOUBLE_EQ(hucre(y, 0, "MIKTAR").toDouble(), 6);
        // Equal totals show that quantities, prices, discounts and VAT arrived together and were
        // added up again in the new form.
        EXPECT_DOUBLE_EQ(y->txtNetTutar->value(), k->txtNetTutar->value());
        // The firm is not taken over from a quotation, so the order is refused until one is typed
        // in.
        if (!d.firmaGecer) {
            y->barKaydetClick();
            EXPECT_EQ(messages->lastText(), FirmaAdiYokMesaji);
            y->txtFirmaAdi->setText("SİPARİŞ FİRMA");
        }
        ASSERT_TRUE(kaydet(y)) << messages->texts().join(" | ").toStdString();
        const qint64 yeniId = id(y);
        EXPECT_NE(yeniId, id(k));
        // Index 2 in the currency box is stored by its name, in the header and in each line.
        EXPECT_EQ(scalar("select DOVIZ from TBLSPRSTEKLIF where ID=:I", {{"I", yeniId}}).toString(), "EURO");
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I and GCKOD=:G and DOVIZ='EURO'",
                        {{"I", yeniId}, {"G", QString::fromLatin1(d.gc)}}),
                  2);
        EXPECT_EQ(count("select count(*) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", id(k)}}), 2)
            << "the source is not changed";
        k->close();
    }
}

TEST_F(TekSipFormKayit, InvoicingOpensAnUnsavedSalesInvoiceWithoutTheLinesWhoseCardIsGone)
{
    // The firm is the title of the account made in SetUp, which is how the invoice finds its
    // account below.
    TfrmTekSipFisi *f = yeni("SF", "ALICI TİCARET");
    okut(f, "123");
    okut(f, "1234");
    messages->clear();
    EXPECT_EQ(f->barFaturalandirClick(), nullptr);
    EXPECT_EQ(messages->lastText(), FaturaKayitsizMesaji);
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    ASSERT_TRUE(kaydet(f));

    // The card is removed after the slip was stored, its price rows first, so the slip keeps a
    // line that points to nothing.
    exec("delete from TBLSTOKFIYAT where STOKID=:S", {{"S", catal}});
    exec("delete from TBLSTOKKAYIT where ID=:S", {{"S", catal}});
    messages->clear();
    // The invoice window opens in spite of the lost line; the message only tells what was left
    // out.
    auto *fatura = qobject_cast<sales::TfrmFatura *>(f->barFaturalandirClick());
    ASSERT_NE(fatura, nullptr);
    // The card is gone with its name: the line is named by its barcode.
    EXPECT_TRUE(messages->lastText().contains("1234")) << messages->lastText().toStdString();
    EXPECT_EQ(fatura->EditCariID->text(), QString::number(cariId));
    EXPECT_EQ(fatura->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_TRUE(fatura->EditFaturaID->text().isEmpty()) << "unsaved";
    const ui::MemTable &t = *fatura->dxMemFaturaHar();
    // Of the two stored lines only the one whose card still exists is carried over, with its
    // price.
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, QStringLiteral("STOKID")).toLongLong(), kasik);
    EXPECT_DOUBLE_EQ(t.value(0, QStringLiteral("FIYAT")).toDouble(), 15);
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 0);
    fatura->close();
}

} // namespace

namespace {

// Replaces the function that shows a print, so these tests can count prints without opening a
// window.
class TekSipFormBaski : public test::TekSipFormTest
{
protected:
    // The function is shared by the whole program, and the test's replacement refers to a counter
    // local to the test. Left in place, it would be called later with that counter gone.
    void TearDown() override
    {
        tekSipBaskiGoster = onceki;
        TekSipFormTest::TearDown();
    }
    // Set when the fixture is built, before the test body runs, so it holds the function that was
    // in place before the replacement.
    std::function<void(report::Report &, QWidget *)> onceki = tekSipBaskiGoster;
};

TEST_F(TekSipFormBaski, AnUnsavedSlipIsNotPrintedAndASavedOneShowsItsKindsTemplate)
{
    int gosterilen = 0;
    tekSipBaskiGoster = [&gosterilen](report::Report &, QWidget *) { ++gosterilen; };
    for (const char *tur : {"TF", "UF"}) {
        SCOPED_TRACE(tur);
        TfrmTekSipFisi *f = yeni(tur);
        okut(f, "123");
        messages->clear();
        // The counter runs on over both kinds, so each round compares with its own starting value.
        const int once = gosterilen;
        // The lines are in the form, but printing needs a stored slip: the viewer is not called
        // and a message tells why.
        EXPECT_FALSE(f->barYazdirClick());
        EXPECT_EQ(messages->lastText(), TekSipKayitYokMesaji);
        EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
        EXPECT_EQ(gosterilen, once);
        ASSERT_TRUE(kaydet(f));
        EXPECT_TRUE(f->barYazdirClick()) << messages->texts().join(" | ").toStdString();
        // Exactly one call: the saved slip is shown once for one click.
        EXPECT_EQ(gosterilen, once + 1);
        f->close();
    }
}

} // namespace
