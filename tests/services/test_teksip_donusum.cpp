// A quotation turned into an order and an order into a production slip (kinds, lines, prices, currency, the
// firm fields each takes), the source deleted before the converted slip is saved, and any stored slip turned
// into an unsaved goods sales invoice: its account by title, its caption, currency and lines, and the lines whose
// stock card is gone left out with a message naming them.

#include "core/session.h"
#include "platform/ui/combos.h"
#include "sales/uFatura.h"
#include "services/teksip.h"
#include "tests/services/teksip_fixture.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace services;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class TekSipDonusum : public test::TekSipTest
{
};

TEST_F(TekSipDonusum, EachConversionGivesTheNextKindWithTheSourcesLinesPricesAndCurrency)
{
    struct Durum
    {
        // The expected results of one conversion: hedefGc is the direction code its lines are
        // stored with, and firmaGelir tells whether the firm fields come along. They do from an
        // order to a production slip, but not from a quotation to an order.
        const char *kaynak, *hedef, *hedefGc, *not_;
        int doviz;
        bool firmaGelir;
    };
    for (const Durum d : {Durum{"TF", "SF", "G", "Tekliften Aktarıldı", 1, false},
                          Durum{"SF", "UF", "U", "Siparişten Aktarıldı", 2, true}}) {
        SCOPED_TRACE(d.kaynak);
        TekSip kaynak = yeni(d.kaynak);
        kaynak.doviz = d.doviz;
        // The values are given as card, quantity, price, VAT, discount and note. The first price
        // has more than four decimals to show the rounding, and the second line has no discount,
        // to show how a missing one is stored.
        auto t = satirlar({{kalem, 3, 12.345678, 20, 5, "KIRMIZI"}, {vida, 100, 0.25, 8}});
        ASSERT_EQ(kaydet(kaynak, *t), core::SaveOutcome::Done);

        // The conversion works on the header and lines in memory and hands back new ones; nothing
        // is stored until kaydet is called on the result.
        const std::optional<TekSipDonusumu> d2 = tekSipDonustur(kaynak, *t);
        ASSERT_TRUE(d2);
        const TekSip &h = d2->fis;
        // Id 0 and an empty code mark the result as unsaved, which is why the save further down
        // creates a second slip instead of overwriting the source.
        EXPECT_EQ(h.id, 0);
        EXPECT_TRUE(h.kod.isEmpty());
        EXPECT_EQ(h.talepTuru, d.hedef);
        EXPECT_EQ(h.gcKod, d.hedefGc);
        EXPECT_EQ(h.doviz, d.doviz) << "the prices keep their currency";
        EXPECT_EQ(h.aciklama, d.not_);
        EXPECT_EQ(h.tarih, QDate::currentDate());
        EXPECT_FALSE(h.teslimTarihi.isValid());
        // The new slip remembers the id it came from. The save relies on it to refuse a slip whose
        // source has been deleted meanwhile.
        EXPECT_EQ(h.kaynakId, kaynak.id);
        EXPECT_EQ(h.firmaAdi, d.firmaGelir ? kaynak.firmaAdi : QString());
        EXPECT_EQ(h.telefon, d.firmaGelir ? kaynak.telefon : QString());
        EXPECT_EQ(h.evrakNo, d.firmaGelir ? kaynak.evrakNo : QString());
        EXPECT_EQ(h.odemeSekli, d.firmaGelir ? kaynak.odemeSekli : QString());

        ui::MemTable yeniSatirlar(tekSipSatirAlanlari());
        tekSipSatirlariEkle(yeniSatirlar, d2->satirlar);
        ASSERT_EQ(yeniSatirlar.rowCount(), 2);
        EXPECT_EQ(yeniSatirlar.value(0, "STOKCINSI").toString(), QString::number(kalem));
        // The lines no longer point to the source's header. With the old id left in them they
        // would still belong to the quotation or order they were taken from.
        EXPECT_EQ(yeniSatirlar.value(0, "SPTKID").toLongLong(), 0);
        // The entered 12.345678 arrives as 12.3457.
        EXPECT_DOUBLE_EQ(yeniSatirlar.value(0, "FIYAT").toDouble(), 12.3457) << "four decimals";
        EXPECT_DOUBLE_EQ(yeniSatirlar.value(0, "ISKONTO").toDouble(), 5);
        EXPECT_EQ(yeniSatirlar.value(0, "ACIKLAMA").toString(), "KIRMIZI");
        EXPECT_EQ(yeniSatirlar.value(0, "GCKOD").toString(), t->value(0, "GCKOD").toString())
            << "the source's code until the save";
        EXPECT_DOUBLE_EQ(yeniSatirlar.value(1, "MIKTAR").toDouble(), 100);

        // Saved: a new slip of the new kind with a new code, its lines in its own direction and currency; the
        // source untouched.
        TekSip kayit = h;
        // An order made from a quotation has no firm, and the check refuses it for that reason, so
        // one must be typed in before the save can succeed. The production slip brings its firm
        // along and skips this step.
        if (kayit.firmaAdi.isEmpty()) {
            EXPECT_EQ(tekSipKontrol(kayit)->mesaj, FirmaAdiYokMesaji);
            kayit.firmaAdi = "SİPARİŞ VEREN";
        }
        ASSERT_EQ(kaydet(kayit, yeniSatirlar), core::SaveOutcome::Done) << sebep().toStdString();
        EXPECT_NE(kayit.id, kaynak.id);
        EXPECT_NE(kayit.kod, kaynak.kod);
        EXPECT_EQ(baslikDegeri(kayit.id, "TALEPTURU"), d.hedef);
        const QString dv = tekSipDoviz(d.doviz);
        // Only now do the lines carry the new direction code: "G" for the order, "U" for the
        // production slip. The text puts the discount before the VAT, so the first line reads
        // 5.0000 20.0000, and the second shows "-" for its missing discount and note.
        EXPECT_EQ(kayitliSatirlar(kayit.id),
                  satirlarMetni(QStringList{QString("%1 ADET 3.0000 12.3457 5.0000 20.0000 %2 %3 KIRMIZI").arg(kalem).arg(dv, d.hedefGc),
                               QString("%1 ADET 100.0000 0.2500 - 8.0000 %2 %3 -").arg(vida).arg(dv, d.hedefGc)}));
        EXPECT_NE(kayitliSatirlar(kaynak.id).find(" | "), std::string::npos);
        EXPECT_EQ(baslikDegeri(kaynak.id, "TALEPTURU"), d.kaynak);
    }
    // A production slip is the end of the chain, so there is no next kind and the result is empty.
    TekSip uretim = yeni(TurUretim);
    EXPECT_FALSE(tekSipDonustur(uretim, *satirlar({{kalem, 1, 1, 0}})));
}

TEST_F(TekSipDonusum, ASourceDeletedBeforeTheConvertedSlipIsSavedRefusesTheSave)
{
    TekSip teklif = yeni(TurTeklif);
    auto t = satirlar({{kalem, 1, 10, 0}});
    ASSERT_EQ(kaydet(teklif, *t), core::SaveOutcome::Done);
    std::optional<TekSipDonusumu> d = tekSipDonustur(teklif, *t);
    ASSERT_TRUE(d);
    // The firm is filled in so that the refusal below can only come from the missing source and
    // not from the blank firm name.
    d->fis.firmaAdi = "ALICI";
    ui::MemTable s(tekSipSatirAlanlari());
    tekSipSatirlariEkle(s, d->satirlar);

    // Deleting needs the stamp of the stored slip, so it is read back right before the call. The
    // conversion was made earlier, while the source still existed.
    ASSERT_EQ(sil(teklif.id, tekSipYukle(*dm, teklif.id)->damga), core::SaveOutcome::Done);
    EXPECT_EQ(kaydet(d->fis, s), core::SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KaynakSilinmisMesaji);
    // The source was the only slip and is gone, so zero in both tables shows that the refused save
    // left neither a header nor stray lines behind.
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIF").value(0, 0).toInt64(), 0);
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIFHAR").value(0, 0).toInt64(), 0);
}

TEST_F(TekSipDonusum, AStoredSlipBecomesAnUnsavedSalesInvoiceOfItsAccountWithoutTheLinesOfCardsGone)
{
    // This card is removed after the save. Its line stands between two others, so the invoice has
    // to close the gap while the message still gives the position in the slip, the second line.
    const qint64 gecici = kart("KALDIRILAN ÜRÜN");
    TekSip f = yeni(TurSiparis);
    f.doviz = 1;
    auto t = satirlar({{kalem, 4, 2.5, 20, 10, "UZUN BİR SATIR NOTU OTUZ KARAKTERDEN DAHA UZUN"}, {gecici, 1, 7, 0},
                       {vida, 6, 0.5, 8}});
    // The card's name goes with the card; a barcode kept in the line itself is what the message
    // can still show.
    t->setValue(1, "BARKOD", "869KAYIP");
    ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done);
    exec("delete from TBLSTOKKAYIT where ID=:I", {{"I", gecici}});

    EXPECT_FALSE(tekSipFaturasi(*dm, 0));
    const std::optional<TekSipFaturasi> fat = tekSipFaturasi(*dm, f.id);
    ASSERT_TRUE(fat);
    // The slip holds only the firm's title; the account id is found by looking for an account of
    // that title.
    EXPECT_EQ(fat->alanlar.value("EditCariID").toString(), QString::number(cari));
    EXPECT_EQ(fat->alanlar.value("txtFirmaAdi").toString(), "ÖRNEK MÜŞTERİ");
    EXPECT_EQ(fat->alanlar.value("caption").toString(), "SATIŞ FİŞİ - ÖRNEK MÜŞTERİ - ");
    EXPECT_EQ(fat->alanlar.value("txtParaAdi").toInt(), 1);
    ASSERT_EQ(fat->satirlar.size(), 2u);
    EXPECT_EQ(fat->satirlar[0].value("STOKID").toLongLong(), kalem);
    // STOKCINSI changes its meaning on the way: in a slip line it holds the card's id as text, in
    // an invoice line the card's name, with the id moved to STOKID.
    EXPECT_EQ(fat->satirlar[0].value("STOKCINSI").toString(), "KURŞUN KALEM");
    EXPECT_EQ(fat->satirlar[0].value("DEPOADI").toString(), "MERKEZ");
    EXPECT_DOUBLE_EQ(fat->satirlar[0].value("ISK1").toDouble(), 10);
    EXPECT_EQ(fat->satirlar[1].value("STOKID").toLongLong(), vida);
    EXPECT_TRUE(fat->eksikMesaji.contains("2. satır")) << fat->eksikMesaji.toStdString();
    EXPECT_TRUE(fat->eksikMesaji.contains("869KAYIP")) << fat->eksikMesaji.toStdString();

    // The invoice window through the goods invoice opener, unsaved, with the two lines.
    QWidget *w = tekSipFaturaAc(nullptr, *fat);
    // The opener returns a plain QWidget; the cast gives null for any other window, so it must be
    // checked before the invoice's fields are read.
    auto *fatura = qobject_cast<sales::TfrmFatura *>(w);
    ASSERT_NE(fatura, nullptr);
    EXPECT_EQ(fatura->windowTitle(), "SATIŞ FİŞİ - ÖRNEK MÜŞTERİ - ");
    EXPECT_TRUE(fatura->EditFaturaID->text().isEmpty());
    EXPECT_EQ(fatura->EditCariID->text(), QString::number(cari));
    EXPECT_EQ(fatura->txtParaAdi->currentIndex(), 1);
    const ui::MemTable &har = *fatura->dxMemFaturaHar();
    ASSERT_EQ(har.rowCount(), 2);
    EXPECT_EQ(har.value(0, "STOKID").toLongLong(), kalem);
    EXPECT_DOUBLE_EQ(har.value(0, "MIKTAR").toDouble(), 4);
    EXPECT_DOUBLE_EQ(har.value(0, "FIYAT").toDouble(), 2.5);
    // The note is cut to 30 characters in the invoice line and ends in "OTUZ KARAK".
    EXPECT_EQ(har.value(0, "DIGERADI").toString(), QString("UZUN BİR SATIR NOTU OTUZ KARAKTERDEN DAHA UZUN").left(30));
    EXPECT_EQ(har.value(1, "STOKID").toLongLong(), vida);
    EXPECT_EQ(rows("select count(*) from TBLFATURABAS").value(0, 0).toInt64(), 0) << "nothing saved";
}

TEST_F(TekSipDonusum, AFirmOfNoActiveAccountGivesAnInvoiceWithoutAccount)
{
    // The title still matches, but only an active account is taken, so the invoice is left without
    // one.
    exec("update TBLCARIKAYIT set KAYITDURUMU='Pasif' where ID=:I", {{"I", cari}});
    TekSip f = yeni(TurUretim);
    ASSERT_EQ(kaydet(f, *satirlar({{kalem, 1, 1, 0}})), core::SaveOutcome::Done);
    const std::optional<TekSipFaturasi> fat = tekSipFaturasi(*dm, f.id);
    ASSERT_TRUE(fat);
    EXPECT_EQ(fat->alanlar.value("EditCariID").toString(), "0");
    EXPECT_EQ(fat->alanlar.value("txtFirmaAdi").toString(), "");
    EXPECT_EQ(fat->alanlar.value("caption").toString(), "SATIŞ FİŞİ -  - ");
    // A missing account does not stop the invoice and is not reported here; the message concerns
    // lines left out, and this slip's card exists.
    EXPECT_TRUE(fat->eksikMesaji.isEmpty());
}

} // namespace
