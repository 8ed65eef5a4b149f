// The wall of product cards: which cards each row of the card list's table shows, adding by click, double
// click and Enter, the card without a price, the group panel and the find box.

#include "core/session.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"
#include "sales/uPerakendeKart.h"
#include "stock/uStokKayit.h"
#include "tests/sales/perakende_form_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>

using namespace sales;

namespace {

// Adds to the base data a card with a price but no barcode, the bag, and spreads four of the
// base's cards over two groups. The tests can then tell the conditions on price row, barcode and
// group apart by which ids show.
class PerakendeKartTest : public test::PerakendeFormTest
{
protected:
    void SetUp() override
    {
        // The ids of the spoon, the fork, the cheese and the bread come from the base, so it has
        // to run before the statements below use them.
        PerakendeFormTest::SetUp();
        poset = kart(QStringLiteral("POŞET"), QStringLiteral("PST-1"), QString());
        fiyat(poset, QStringLiteral("Perakende"), QStringLiteral("D"), 0, 0.5);
        // The card list asks for BARKOD='', which a NULL never satisfies in SQL, so the column is
        // set to an empty string explicitly.
        exec(QStringLiteral("UPDATE TBLSTOKKAYIT SET BARKOD='' WHERE ID=:I"), {{QStringLiteral("I"), poset}});
        exec(QStringLiteral("UPDATE TBLSTOKKAYIT SET GRUP='MUTFAK' WHERE ID IN (:A, :B)"),
             {{QStringLiteral("A"), kasik}, {QStringLiteral("B"), catal}});
        exec(QStringLiteral("UPDATE TBLSTOKKAYIT SET GRUP='GIDA' WHERE ID IN (:A, :B)"),
             {{QStringLiteral("A"), peynir}, {QStringLiteral("B"), ekmek}});
    }
    // Collects the ids of the cards on view. Items that are loaded but hidden are skipped, so the
    // result follows the find box as well as the query. It relies on item r of the list widget
    // being the card kartId(r) names, and being a set it ignores order.
    static QSet<qint64> kartlar(TfrmPerakende *f)
    {
        QSet<qint64> s;
        for (int r = 0; r < f->kartlar->kartSayisi(); ++r)
            if (!f->kartlar->cxGrid2->item(r)->isHidden())
                s.insert(f->kartlar->kartId(r));
        return s;
    }
    // Gives null when the card is not in the list, so callers assert on it first. An option change
    // fills the list again, so the item is looked up anew after one instead of being kept.
    static QListWidgetItem *kartOgesi(TfrmPerakende *f, qint64 id)
    {
        for (int r = 0; r < f->kartlar->kartSayisi(); ++r)
            if (f->kartlar->kartId(r) == id)
                return f->kartlar->cxGrid2->item(r);
        return nullptr;
    }
    qint64 poset = 0;
};

TEST_F(PerakendeKartTest, TheCardListFollowsItsTableOfChoices)
{
    // The three flags act independently. The first swaps the condition on the price name for
    // DURUM='V', the second adds the empty barcode, and the third adds the group on a line of its
    // own. The currency condition is in each of the four texts.
    const QList<std::pair<KartListesiSecimi, const char *>> metinler = {
        {{false, false, false}, "Where (Stok.ID=Fiyat.STOKID) and (Fiyat.FIYATADI='Perakende') and (Fiyat.DOVIZ=:DVZ)"},
        {{true, false, false}, "Where (Stok.ID=Fiyat.STOKID) and (Fiyat.DURUM='V') and (Fiyat.DOVIZ=:DVZ)"},
        {{false, true, false},
         "Where (Stok.ID=Fiyat.STOKID) and (Fiyat.FIYATADI='Perakende') and (Stok.BARKOD='') and (Fiyat.DOVIZ=:DVZ)"},
        {{true, true, true},
         "Where (Stok.ID=Fiyat.STOKID) and (Fiyat.DURUM='V') and (Stok.BARKOD='') and (Fiyat.DOVIZ=:DVZ)\nand "
         "(Stok.GRUP=:SGRUP)"},
    };
    for (const auto &[s, satir] : metinler)
        EXPECT_TRUE(kartListesiSql(s).contains(QString::fromUtf8(satir))) << satir;

    TfrmPerakende *f = yeniFis();
    // Created: the retail rows, with or without a barcode.
    EXPECT_EQ(kartlar(f), (QSet<qint64>{kasik, catal, peynir, poset}));
    // An option changed with "Tüm Kayıtlar" off: only the cards without a barcode.
    f->chkAyar[0]->setChecked(true);
    // What this option does is not the point here: its change makes the list load again from the
    // options, and with index 3 still unchecked that leaves the bag alone.
    EXPECT_EQ(kartlar(f), (QSet<qint64>{poset}));
    // Index 3 is "Tüm Kayıtlar". It lifts the barcode condition but not the one on the price name,
    // so the bread, which has no retail row, stays out.
    f->chkAyar[3]->setChecked(true);
    EXPECT_EQ(kartlar(f), (QSet<qint64>{kasik, catal, peynir, poset}));
    // "Toptan Fiyat": the valid rows (the bread has one, the bag none).
    f->chkAyar[2]->setChecked(true);
    EXPECT_EQ(kartlar(f), (QSet<qint64>{kasik, catal, peynir, ekmek}));
    // Switched off again so that the valid rows seen through the group panel below cannot come
    // from this option. With retail rows the bread would be missing from its group.
    f->chkAyar[2]->setChecked(false);
    // The group panel: the valid rows of the focused group, whatever the options say; closed, all valid rows.
    f->show();
    f->kartlar->gruplariOku();
    f->barStokGrup->trigger();
    EXPECT_FALSE(f->kartlar->gbStokGrup->isHidden());
    EXPECT_EQ(f->barStokGrup->text(), "Grup Kapat");
    // Fatal on a mismatch, because the loop below uses items 0 and 1 of this list.
    ASSERT_EQ(f->kartlar->grStokGrup->count(), 2) << "the distinct non-empty groups";
    for (int r = 0; r < 2; ++r) {
        f->kartlar->grStokGrup->setCurrentRow(r);
        // Setting the current row does not emit itemClicked, so the signal is sent by hand. The
        // expected cards are chosen by the group actually selected, which keeps the test free of
        // the order the groups come in.
        emit f->kartlar->grStokGrup->itemClicked(f->kartlar->grStokGrup->item(r));
        const QSet<qint64> beklenen = f->kartlar->seciliGrup() == "MUTFAK" ? QSet<qint64>{kasik, catal}
                                                                           : QSet<qint64>{peynir, ekmek};
        EXPECT_EQ(kartlar(f), beklenen) << f->kartlar->seciliGrup().toStdString();
    }
    f->barStokGrup->trigger();
    EXPECT_EQ(f->barStokGrup->text(), "Grup Aç");
    // The wholesale option is off, yet the bread shows and the bag does not: closing the panel
    // leaves the valid rows on view instead of going back to the retail ones.
    EXPECT_EQ(kartlar(f), (QSet<qint64>{kasik, catal, peynir, ekmek}));
    // Another currency: no cards priced in it.
    f->barHesapAdi->setCurrentIndex(1);
    EXPECT_TRUE(kartlar(f).isEmpty());
}

TEST_F(PerakendeKartTest, ACardAddsALineOfItsOwnOnTheClickTheOptionNames)
{
    TfrmPerakende *f = yeniFis();
    QListWidgetItem *k = kartOgesi(f, kasik);
    ASSERT_NE(k, nullptr);
    QListWidget *duvar = f->kartlar->cxGrid2;
    emit duvar->itemClicked(k);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0) << "a single click only focuses while Tek Tıkla Ekle is off";
    // A scanned barcode would raise the quantity of the item's line. Here the three double clicks
    // must leave rows 0 to 2, each with quantity 1 at the spoon's price of 20.
    for (int i = 0; i < 3; ++i)
        emit duvar->itemDoubleClicked(k);
    ASSERT_EQ(f->stokSatirlari().rowCount(), 3) << "no merge: a line per click";
    for (int r = 0; r < 3; ++r) {
        EXPECT_DOUBLE_EQ(hucre(f, r, "MIKTAR").toDouble(), 1);
        EXPECT_DOUBLE_EQ(hucre(f, r, "FIYAT").toDouble(), 20);
        EXPECT_EQ(hucre(f, r, "EMANETDRM").toString(), "Teslim");
    }
    f->chkAyar[1]->setChecked(true);
    // Needed beside the single-click option: an option change with this one off leaves only cards
    // without a barcode, and the fork would not be in the list to click.
    f->chkAyar[3]->setChecked(true);
    k = kartOgesi(f, catal);
    ASSERT_NE(k, nullptr);
    emit f->kartlar->cxGrid2->itemClicked(k);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 4);
    EXPECT_DOUBLE_EQ(hucre(f, 3, "FIYAT").toDouble(), 8);
    // Enter on the focused card always adds it.
    f->kartlar->cxGrid2->setCurrentItem(kartOgesi(f, peynir));
    QTest::keyClick(f->kartlar->cxGrid2, Qt::Key_Return);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 5);
    EXPECT_EQ(hucre(f, 4, "STOKID").toLongLong(), peynir);
    // After an add the find text is empty and every card shows.
    EXPECT_TRUE(f->kartlar->bulKutusu->text().isEmpty());
}

TEST_F(PerakendeKartTest, ACardWithoutAPriceAsksAndItsStockCardGivesThePanelBack)
{
    // Set before the screen is created, so that a single itemClicked is enough to start an add.
    PerakendeAyar::TekTik = true;
    // Every price row of the spoon goes to 0, so the card has no price whichever row the list
    // takes.
    exec(QStringLiteral("UPDATE TBLSTOKFIYAT SET SATISFIYAT=0 WHERE STOKID=:S"), {{QStringLiteral("S"), kasik}});
    TfrmPerakende *f = yeniFis();
    QListWidgetItem *k = kartOgesi(f, kasik);
    ASSERT_NE(k, nullptr);
    // The box is answered while the click is being handled, so the answer has to be queued before
    // the signal is sent.
    messages->queueAnswer(QMessageBox::No);
    emit f->kartlar->cxGrid2->itemClicked(k);
    EXPECT_EQ(messages->lastText(), "KAŞIK - Ürün İçin Belirlenen Satış Fiyatı 0 TL dir. FİYAT GİRMEK İSTİYORMUSUNUZ.");
    EXPECT_EQ(messages->lastTitle(), "KAYIT SİLME");
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->pnlAlt->isEnabled());

    messages->queueAnswer(QMessageBox::Yes);
    bool acildi = false;
    // The handler is set before the click because the stock card opens inside it. A failed ASSERT
    // in the lambda leaves only the lambda, so acildi is what proves that the card opened and was
    // the right one.
    modalda([&acildi, f, this](QWidget *w) {
        auto *kart = qobject_cast<stock::TfrmStokKayit *>(w);
        ASSERT_NE(kart, nullptr);
        acildi = true;
        EXPECT_EQ(kart->EditStokKayitID->text(), QString::number(kasik));
        EXPECT_FALSE(f->pnlAlt->isEnabled()) << "off while the card is open";
        kart->close();
    });
    emit f->kartlar->cxGrid2->itemClicked(k);
    EXPECT_TRUE(acildi);
    // Answering yes adds nothing by itself: the card was closed with its price still 0, so the
    // slip stays empty.
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->pnlAlt->isEnabled()) << "the payment panel comes back when the card closes";
}

TEST_F(PerakendeKartTest, TheFindBoxFiltersTheCardsInTurkishUpperCase)
{
    TfrmPerakende *f = yeniFis();
    f->show();
    f->kartlar->bulKutusu->setFocus();
    test::yaz(f->kartlar->bulKutusu, QStringLiteral("kaşık"));
    // Only the dotless ı is changed in the box and the other letters stay as typed, yet the text
    // must still find KAŞIK.
    EXPECT_EQ(f->kartlar->bulKutusu->text(), "kaşIk") << "ı becomes I";
    // Runs the event loop for 650 ms, so that a filter started from a timer has acted before the
    // cards are read.
    QTest::qWait(650);
    EXPECT_EQ(kartlar(f), (QSet<qint64>{kasik}));
    f->kartlar->bulTemizle();
    // Read with no wait, so clearing has to bring back all four retail cards at once: spoon, fork,
    // cheese and bag.
    EXPECT_EQ(kartlar(f).size(), 4);
}

} // namespace
