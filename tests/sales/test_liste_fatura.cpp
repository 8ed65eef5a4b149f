// The receipt list: every goods document but the opening slips, newest first, filtered by kind and by date; the
// lines of the focused document only; every opening path (goods documents, retail slips, stock slips, opening
// slips, new documents); and the refresh of the one document a save names.

#include "core/commandcatalog.h"
#include "core/saveprotocol.h"
#include "platform/office/xlsx.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/textedits.h"
#include "sales/uFatura.h"
#include "sales/uFaturaListe.h"
#include "sales/uPerakende.h"
#include "stock/uStokAcilisFisList.h"
#include "stock/uStokFisi.h"
#include "tests/sales/sales_form_fixture.h"
#include "tests/support/app/layout_check.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

using namespace sales;

namespace {

// The text by which kaydet() recognises a finished save; it must match the form's message exactly.
const QString kKaydedildi = QStringLiteral("KAYIT işlemi Tamamlandı.");

// Documents come in by two roads: baslik() and satir() insert rows that nobody announces, while
// kaydet() goes through a form, whose save the open list hears of. The tests use the difference to
// tell a re-read of one row from a re-read of the whole list.
class FaturaListeTest : public test::SalesFormTest
{
protected:
    // A header written by hand (as another program would), with a line of the spoon when `satirli`.
    qint64 baslik(const char *tipi, const char *islemTipi, const QDate &tarih, const QTime &saat, const char *kod,
                  bool satirli = true)
    {
        // Both date pairs are bound to the same values, so the tests need not care which one the
        // list sorts or filters by. The amounts are fixed at 118 with 18 of tax, which the net
        // amount and footer checks rely on.
        const qint64 id = insertId(
            QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, SAAT, FATURATARIH, FATURASAAT, ISLEMTIPI, "
                           "TIPI, FIRMAADI, FATTUTAR, KDVTUTAR, DOVIZ) VALUES (1, :K, :T, :S, :T, :S, :IT, :TP, "
                           "'EL İLE', 118, 18, 'TL') RETURNING ID"),
            {{QStringLiteral("K"), QString::fromLatin1(kod)},
             {QStringLiteral("T"), tarih},
             {QStringLiteral("S"), saat},
             {QStringLiteral("IT"), QString::fromLatin1(islemTipi)},
             {QStringLiteral("TP"), QString::fromLatin1(tipi)}});
        // The line is written with direction C whatever the kind of the header; tests that look at
        // the lines pass false and add their own.
        if (satirli)
            satir(id, kasik, QStringLiteral("C"), 1, 100);
        return id;
    }
    // Goes through the menu command, so an already open list is returned again. Showing it and
    // processing the events lets the work of the first showing finish before a test looks at the
    // rows.
    TfrmFaturaListe *liste()
    {
        EXPECT_TRUE(core::komutCalistir(QStringLiteral("niFaturaListesi")));
        TfrmFaturaListe *l = frmFaturaListe;
        if (l) {
            l->resize(1400, 800);
            l->show();
            QApplication::processEvents();
        }
        return l;
    }
    // Reads the view and not the row set, so the result follows the sorting and filtering on
    // screen and a comparison also checks the order.
    static QStringList kodlar(TfrmFaturaListe *l)
    {
        QStringList out;
        const ui::GridView *v = l->grFatura->view();
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->value(r, v->columnIndex(QStringLiteral("FATKOD"))).toString();
        return out;
    }
    // View rows and data rows are numbered differently: the ID is looked up through dataRow(r),
    // but the focus takes the view row r. False means the document is not among the rows shown,
    // which the tests also use as a check that it came in.
    static bool odakla(TfrmFaturaListe *l, qint64 id)
    {
        const ui::GridView *v = l->grFatura->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (l->belgeler()->rowSet().value(v->dataRow(r), QStringLiteral("ID")).toInt64() == id) {
                l->grFatura->setFocusedRow(r);
                return true;
            }
        return false;
    }
    // Setting the text alone reads nothing in; the Return key hands the barcode over, as a scanner
    // does at the end of its input.
    static void okutFis(stock::TfrmStokFisi *f, const QString &barkod)
    {
        f->txtBarkodOkut->setText(barkod);
        QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
    }
    // Older messages are cleared first, or the success text of an earlier save would count for
    // this one. A refused save leaves its reason in messages for the caller to print.
    bool kaydet(TfrmFatura *f)
    {
        messages->clear();
        f->barKaydetClick();
        return messages->texts().contains(kKaydedildi);
    }
};

TEST_F(FaturaListeTest, ListsEveryKindButOpeningSlipsNewestFirstAndFiltersByKind)
{
    const QDate bugun = QDate::currentDate();
    // Each entry lies one day before the one above it, so the table's order is also the order
    // expected on screen.
    const struct
    {
        const char *tipi, *tur, *kod, *metin;
        int gun;
    } belgeler[] = {
        {"CF", "SF", "K-SF", "Satış Fişi", 0},     {"CF", "SIF", "K-SIF", "Satış İade Fişi", -1},
        {"CF", "AF", "K-AF", "Alış Fişi", -2},      {"CF", "AIF", "K-AIF", "Alış İade Fişi", -3},
        {"PF", "PS", "K-PS", "Per. Satış", -4},     {"PF", "PI", "K-PI", "Per. İade", -5},
        {"SF", "SGF", "K-SGF", "Giriş Fişi", -6},   {"SF", "SCF", "K-SCF", "Çıkış Fişi", -7},
    };
    for (const auto &b : belgeler)
        baslik(b.tipi, b.tur, bugun.addDays(b.gun), QTime(9, 0), b.kod);
    // Dated tomorrow, it would stand at the very top if the list let it in.
    baslik("SF", "SAF", bugun.addDays(1), QTime(9, 0), "K-SAF"); // the opening slips have a list of their own
    // Two documents of one day: the later time first.
    baslik("CF", "SF", bugun, QTime(17, 30), "K-SF-AKSAM");

    TfrmFaturaListe *l = liste();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), "Fiş Listesi");
    const QStringList tumu = {"K-SF-AKSAM", "K-SF", "K-SIF", "K-AF", "K-AIF", "K-PS", "K-PI", "K-SGF", "K-SCF"};
    EXPECT_EQ(kodlar(l), tumu);
    const db::RowSet &rs = l->belgeler()->rowSet();
    // Row 0 is K-SF-AKSAM, which is not in the table, so row r belongs to entry r - 1: row 1 is
    // K-SF, row 8 is K-SCF.
    for (int r = 1; r < rs.rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rs.value(r, "ISLEMTIPI").toString(), QString::fromUtf8(belgeler[r - 1].metin));
    }
    // 118 - 18 = 100.
    EXPECT_DOUBLE_EQ(rs.value(0, "BRUTTUTAR").toDouble(), 100) << "FATTUTAR less KDVTUTAR";
    EXPECT_TRUE(l->grFatura->isFindPanelVisible()) << "the first showing opens the find panel";
    EXPECT_TRUE(test::cutTexts(l).isEmpty()) << test::cutTexts(l).join('\n').toStdString();

    // The three commands open one list.
    ASSERT_TRUE(core::komutCalistir(QStringLiteral("niFisListesi")));
    ASSERT_TRUE(core::komutCalistir(QStringLiteral("niStokFisListesi")));
    EXPECT_EQ(frmFaturaListe, l);

    // Each kind of the filter shows exactly its rows; the filter holds through a refresh.
    const struct
    {
        const char *oge;
        QStringList kodlar;
    } filtreler[] = {
        {"barTurSF", {"K-SF-AKSAM", "K-SF"}}, {"barTurSIF", {"K-SIF"}}, {"barTurAF", {"K-AF"}},
        {"barTurAIF", {"K-AIF"}},             {"barTurPS", {"K-PS"}},   {"barTurPI", {"K-PI"}},
        {"barTurSGF", {"K-SGF"}},             {"barTurSCF", {"K-SCF"}}, {"barTurTum", tumu},
    };
    // The actions are found by object name, as the menu holds them. The refresh after each choice
    // must give the same rows again, and barTurTum comes last to show that every row returns after
    // the narrow filters.
    for (const auto &f : filtreler) {
        SCOPED_TRACE(f.oge);
        QAction *a = l->barFaturaRadio->findChild<QAction *>(QString::fromLatin1(f.oge));
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_TRUE(a->isChecked());
        EXPECT_EQ(kodlar(l), f.kodlar);
        l->barYenile->trigger();
        EXPECT_EQ(kodlar(l), f.kodlar);
    }
    // "Açılış Fişleri" of the filter opens the opening-slip list; the list keeps its rows.
    l->turSec(QStringLiteral("AF"));
    // This entry sits among the kinds but is no filter: the kind chosen before, AF, must still be
    // in force afterwards.
    l->barFaturaRadio->findChild<QAction *>(QStringLiteral("barTurAcilis"))->trigger();
    ASSERT_NE(stock::frmStokAcilisFisList, nullptr);
    EXPECT_EQ(kodlar(l), QStringList{"K-AF"});
    EXPECT_EQ(l->secilenTur(), "AF");
    // Removed so that barAcilisFisHrkt has to open the list by itself.
    delete stock::frmStokAcilisFisList;
    l->barAcilisFisHrkt->trigger();
    EXPECT_NE(stock::frmStokAcilisFisList, nullptr);
}

TEST_F(FaturaListeTest, TheDateFilterKeepsTheDocumentDatesOfTheRange)
{
    // A fixed day in March keeps all the dates within one year: the documents fall on 9, 10, 15
    // and 16 March, and the range 10 to 15 March has one just outside each end.
    const QDate d(QDate::currentDate().year(), 3, 10);
    baslik("CF", "SF", d.addDays(-1), QTime(9, 0), "ONCE");
    baslik("CF", "SF", d, QTime(9, 0), "ILK");
    baslik("CF", "AF", d.addDays(5), QTime(9, 0), "SON");
    baslik("SF", "SGF", d.addDays(6), QTime(9, 0), "SONRA");
    TfrmFaturaListe *l = liste();
    ASSERT_NE(l, nullptr);
    const QStringList tumu = {"SONRA", "SON", "ILK", "ONCE"};
    ASSERT_EQ(kodlar(l), tumu);

    l->txtBasTarih->setDate(d);
    l->txtBitTarih->setDate(d.addDays(5));
    l->tarihFiltresiUygula();
    EXPECT_EQ(kodlar(l), (QStringList{"SON", "ILK"})) << "both days of the range included";
    // The range stays through a refresh and a change of kind.
    l->barYenileClick();
    // Only ILK passes both filters: ONCE is of the right kind but a day too early, SON is within
    // the range but a purchase.
    l->turSec(QStringLiteral("SF"));
    EXPECT_EQ(kodlar(l), QStringList{"ILK"});
    // The empty kind stands for all kinds; the date range stays in force.
    l->turSec(QString());
    // One date alone changes nothing.
    l->txtBitTarih->clear();
    // With the end date gone the rows of the last full range stay, instead of the range becoming
    // open at one end.
    l->tarihFiltresiUygula();
    EXPECT_EQ(kodlar(l), (QStringList{"SON", "ILK"}));
    // Both empty: every row again.
    l->txtBasTarih->clear();
    l->tarihFiltresiUygula();
    EXPECT_EQ(kodlar(l), tumu);
}

TEST_F(FaturaListeTest, ExcelWritesTheRowsTheListShowsToTheFileChosen)
{
    const QDate d(QDate::currentDate().year(), 5, 1);
    baslik("CF", "SF", d, QTime(9, 0), "ICERDE");
    baslik("CF", "SF", d.addDays(-10), QTime(9, 0), "DISARDA");
    TfrmFaturaListe *l = liste();
    ASSERT_NE(l, nullptr);
    l->txtBasTarih->setDate(d);
    l->txtBitTarih->setDate(d);
    l->tarihFiltresiUygula();
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("fisler.xlsx"));
    // The file dialog blocks inside trigger(), so its answer has to be queued beforehand; the zero
    // timer fires once the dialog's own event loop runs.
    auto kaydet = [dosya] {
        QTimer::singleShot(0, [dosya] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            d->selectFile(dosya);
            // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog *>(d)->accept();
        });
    };
    kaydet();
    l->barExcel->trigger();
    const office::Sheet sayfa = office::readFirstSheet(dosya);
    ASSERT_EQ(sayfa.rowCount(), 3) << "the caption row, the one row shown and the footer";
    EXPECT_EQ(sayfa.at(0, 0).textValue(), "Kod");
    EXPECT_EQ(sayfa.at(1, 0).textValue(), "ICERDE");
    EXPECT_EQ(sayfa.at(0, 6).textValue(), "Kdv Tutar");
    // One row gives 18; with DISARDA counted in, the footer would show 36.
    EXPECT_DOUBLE_EQ(sayfa.at(2, 6).numberValue(), 18) << "the footer sums the row shown only";

    // Cancelled, nothing is written.
    QFile::remove(dosya);
    // The file of the first export is deleted above, so its absence after the cancelled dialog
    // proves that nothing was written.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    messages->clear();
    l->barExcel->trigger();
    EXPECT_FALSE(QFile::exists(dosya));
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(FaturaListeTest, ShowsTheLinesOfTheFocusedDocumentOnly)
{
    const QDate bugun = QDate::currentDate();
    // The three headers come without the usual line, so each document has exactly the lines added
    // here; the falling times put A on top.
    const qint64 a = baslik("CF", "SF", bugun, QTime(10, 0), "A", false);
    satir(a, kasik, QStringLiteral("C"), 2, 10);
    satir(a, catal, QStringLiteral("C"), 3, 4);
    const qint64 b = baslik("SF", "SGF", bugun, QTime(9, 0), "B", false);
    satir(b, peynir, QStringLiteral("G"), 1.5, 200);
    const qint64 bos = baslik("CF", "AF", bugun, QTime(8, 0), "BOS", false);

    TfrmFaturaListe *l = liste();
    ASSERT_NE(l, nullptr);
    // Besides collecting the names, it checks that each line carries the ID of the document the
    // list says it is showing, so a line left over from the previous focus would be caught.
    auto stoklar = [l] {
        QStringList s;
        const db::RowSet &rs = l->satirlar()->rowSet();
        for (int r = 0; r < rs.rowCount(); ++r) {
            EXPECT_EQ(rs.value(r, "FATID").toInt64(), l->satirlariGosterilen());
            s << rs.value(r, "STOKCINSI").toString();
        }
        return s;
    };
    EXPECT_EQ(l->satirlariGosterilen(), a) << "the first row is focused";
    EXPECT_EQ(stoklar(), (QStringList{"KAŞIK", "ÇATAL"}));
    const ui::GridView *h = l->grFaturaHar->view();
    // 2 x 10 + 3 x 4 = 32.
    EXPECT_EQ(h->summaryText(h->summaryIndex("BRUTTUTAR")), "32,00 ");

    ASSERT_TRUE(odakla(l, b));
    EXPECT_EQ(stoklar(), QStringList{"PEYNİR"});
    EXPECT_EQ(h->displayText(0, h->columnIndex("MIKTAR")), "1,5");
    ASSERT_TRUE(odakla(l, bos));
    EXPECT_EQ(stoklar(), QStringList());
    // A filter that leaves no row leaves no lines.
    l->turSec(QStringLiteral("SCF"));
    // Zero stands for no document; the lines of the one focused before must not stay on screen.
    EXPECT_EQ(l->satirlariGosterilen(), 0);
    EXPECT_EQ(l->satirlar()->rowCount(), 0);
}

TEST_F(FaturaListeTest, OpensEachDocumentInTheFormOfItsKind)
{
    TfrmFaturaListe *l = liste();
    ASSERT_NE(l, nullptr);

    // New documents from "Yeni Fiş": each of the list, with its kind and direction.
    const struct
    {
        const char *oge, *tur, *gc, *baslik;
    } yeniler[] = {
        {"barSatisFaturasi", "SF", "C", "SATIŞ FİŞİ"},           {"barAlisFaturasi", "AF", "G", "ALIŞ FİŞİ"},
        {"barSatisIade", "SIF", "SI", "SATIŞ İADE FİŞİ"},        {"barAlisIadeFaturasi", "AIF", "AI", "ALIŞ İADE FİŞİ"},
        {"barCarisizSatisFatura", "SF", "C", "SATIŞ FİŞİ - CARİSİZ -"},
        {"barCarisizAlisFaturasi", "AF", "G", "ALIŞ FİŞİ - CARİSİZ -"},
    };
    // yeniBelge takes the name of the menu action. The two entries without an account share kind
    // and direction with the ordinary ones, so only the window title tells them apart.
    for (const auto &y : yeniler) {
        SCOPED_TRACE(y.oge);
        auto *f = qobject_cast<TfrmFatura *>(l->yeniBelge(QString::fromLatin1(y.oge)));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(l->FormFatura.last(), f);
        EXPECT_EQ(f->parent(), l) << "the list owns it";
        EXPECT_EQ(f->EditIslemTipi->text(), y.tur);
        EXPECT_EQ(f->EditFatHarGC->text(), y.gc);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(y.baslik));
        EXPECT_TRUE(f->EditCariID->text().isEmpty() || f->EditCariID->text() == "0");
    }
    // The entry is hidden in the menu, yet the loop above has opened its form by name.
    EXPECT_FALSE(l->popupYeni->findChild<QAction *>("barCarisizSatisFatura")->isVisible());
    for (const auto &[oge, tur] : {std::pair{"barGirisFis", "SGF"}, std::pair{"barCikisFisi", "SCF"}}) {
        auto *s = qobject_cast<stock::TfrmStokFisi *>(l->yeniBelge(QString::fromLatin1(oge)));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(l->FormStokFisi.last(), s);
        EXPECT_EQ(s->EditIslemTipi->text(), tur);
    }

    // A sales return saved from the list shows in it and opens again as a return, for editing or deleting.
    TfrmFatura *iade = yeniHesapli(QStringLiteral("SIF"), alici);
    okut(iade, QStringLiteral("123"));
    ASSERT_TRUE(kaydet(iade)) << messages->texts().join('\n').toStdString();
    // The ID is read back from the form after the save; the list is then searched for it without a
    // refresh.
    const qint64 iadeId = iade->EditFaturaID->text().toLongLong();
    ASSERT_TRUE(odakla(l, iadeId)) << "the save put its row in";
    // The button deletes nothing itself: it opens the document with saving disabled and deleting
    // enabled, the reverse of barDuzenleClick below.
    l->barSilClick();
    ASSERT_NE(frmFatura, nullptr);
    EXPECT_EQ(frmFatura->parent(), l);
    EXPECT_EQ(frmFatura->EditFaturaID->text().toLongLong(), iadeId);
    EXPECT_FALSE(frmFatura->barKaydet->isEnabled());
    EXPECT_TRUE(frmFatura->barSil->isEnabled());
    EXPECT_TRUE(l->EditSil->text().isEmpty()) << "delete mode lasts one opening";
    l->barDuzenleClick();
    // frmFatura names the form opened last, so this one is kept under its own name for the check
    // at the end, after the list has closed.
    TfrmFatura *duz = frmFatura;
    EXPECT_EQ(duz->EditIslemTipi->text(), "SIF");
    EXPECT_EQ(duz->EditFatHarGC->text(), "SI");
    EXPECT_TRUE(duz->barKaydet->isEnabled());
    EXPECT_FALSE(duz->barSil->isEnabled());
    EXPECT_EQ(duz->stokSatirlari().rowCount(), 1);

    // An entry slip opens in the stock slip form.
    stock::TfrmStokFisi *giris = l->FormStokFisi.first();
    giris->txtFirmaAdi->setText(QStringLiteral("DEPO"));
    okutFis(giris, QStringLiteral("1234"));
    messages->clear();
    giris->barKaydetClick();
    const qint64 girisId = giris->EditStokFisID->text().toLongLong();
    ASSERT_NE(girisId, 0) << messages->texts().join('\n').toStdString();
    ASSERT_TRUE(odakla(l, girisId));
    l->barDuzenleClick();
    ASSERT_NE(stock::frmStokFisi, nullptr);
    EXPECT_EQ(stock::frmStokFisi->EditStokFisID->text().toLongLong(), girisId);
    EXPECT_EQ(stock::frmStokFisi->EditIslemTipi->text(), "SGF");
    EXPECT_TRUE(stock::frmStokFisi->barKaydet->isEnabled());

    // A retail slip opens in the retail screen, owned by the list; a TIPI without an opener opens nothing.
    const qint64 perakende = baslik("PF", "PS", QDate::currentDate(), QTime(23, 59), "PER");
    // The row was inserted by hand, so no save has told the list of it and it must be read again
    // before it can be focused.
    l->barYenileClick();
    ASSERT_TRUE(odakla(l, perakende));
    // Kept to show that a retail slip does not pass through the goods document form: frmFatura
    // must still be the same afterwards.
    const TfrmFatura *onceki = frmFatura;
    l->barDuzenleClick();
    QList<TfrmPerakende *> perakendeler = l->findChildren<TfrmPerakende *>();
    ASSERT_EQ(perakendeler.size(), 1);
    EXPECT_EQ(perakendeler.first()->EditPerakendeID->text().toLongLong(), perakende);
    EXPECT_EQ(frmFatura, onceki);
    // Deleted so that the later search for retail windows under the list can come out empty.
    delete perakendeler.first();
    QList<std::pair<qint64, bool>> acilan;
    // Registering the same TIPI again replaces its opener. This one only notes its arguments,
    // which shows that editing passes false and deleting passes true for the same focused row.
    TfrmFaturaListe::belgeAciciKaydet(QStringLiteral("PF"), [&acilan](TfrmFaturaListe &, qint64 id, bool silme) {
        acilan.append({id, silme});
    });
    l->barDuzenleClick();
    l->barSilClick();
    // An empty function takes the opener away; the click below must then add no top-level window.
    TfrmFaturaListe::belgeAciciKaydet(QStringLiteral("PF"), {});
    EXPECT_EQ(acilan, (QList<std::pair<qint64, bool>>{{perakende, false}, {perakende, true}}));
    const int pencereler = QApplication::topLevelWidgets().size();
    l->barDuzenleClick();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), pencereler);
    EXPECT_TRUE(l->findChildren<TfrmPerakende *>().isEmpty());
    // The retail opener back for the tests after this one in the same process.
    TfrmFaturaListe::belgeAciciKaydet(QStringLiteral("PF"), [](TfrmFaturaListe &liste, qint64 id, bool) {
        perakendeAc(&liste, id);
    });

    // Without the read right nothing opens.
    ASSERT_TRUE(odakla(l, iadeId));
    // The focused return opened before, so only the missing right can now keep it shut. The right
    // is given back below because the session is shared.
    core::session().YetkiOkuma = 0;
    const TfrmFatura *sonAcilan = frmFatura;
    l->barDuzenleClick();
    EXPECT_EQ(frmFatura, sonAcilan);
    core::session().YetkiOkuma = 1;

    // Closing the list closes every form it opened, unsaved ones too, without asking.
    const QPointer<TfrmFatura> yeni = l->FormFatura.first(), acik = duz;
    const QPointer<stock::TfrmStokFisi> fis = stock::frmStokFisi;
    messages->clear();
    l->kapat();
    // Deferred deletions wait for an event loop, which does not run here, so they are carried out
    // by hand before the pointers are looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmFaturaListe, nullptr);
    EXPECT_FALSE(yeni);
    EXPECT_FALSE(acik);
    EXPECT_FALSE(fis);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
}

TEST_F(FaturaListeTest, ASaveReReadsOnlyTheRowOfItsDocument)
{
    const QDate dun = QDate::currentDate().addDays(-1);
    baslik("CF", "SF", dun, QTime(9, 0), "ESKI");
    TfrmFaturaListe *l = liste();
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(kodlar(l), QStringList{"ESKI"});
    // A row written by hand is seen only when the whole list is read again.
    baslik("CF", "AF", dun.addDays(-1), QTime(9, 0), "ELLE");

    // A new document comes in at its place, with its lines once focused.
    TfrmFatura *f = yeniHesapli(QStringLiteral("SF"), alici);
    okut(f, QStringLiteral("123"));
    ASSERT_TRUE(kaydet(f)) << messages->texts().join('\n').toStdString();
    const qint64 id = f->EditFaturaID->text().toLongLong();
    const QString kod = f->txtFaturaKodu->text();
    // ELLE is already in the table and would be listed if the save had caused a full read; its
    // absence shows that only the saved document was fetched.
    EXPECT_EQ(kodlar(l), (QStringList{kod, "ESKI"}));
    const db::RowSet &rs = l->belgeler()->rowSet();
    // One spoon at 15; the second barcode read in below brings the total to 20, so that item costs
    // 5.
    EXPECT_DOUBLE_EQ(rs.value(0, "FATTUTAR").toDouble(), 15);
    EXPECT_EQ(rs.value(0, "UNVANSIRKET").toString(), "ALICI TİCARET");
    ASSERT_TRUE(odakla(l, id));
    EXPECT_EQ(l->satirlar()->rowCount(), 1);

    // An edit changes its row and, focused, its lines.
    okut(f, QStringLiteral("555"));
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(kodlar(l), (QStringList{kod, "ESKI"}));
    EXPECT_DOUBLE_EQ(l->belgeler()->rowSet().value(0, "FATTUTAR").toDouble(), 20);
    EXPECT_EQ(l->satirlar()->rowCount(), 2);

    // A document moved to another day moves to its place.
    f->txtFaturaTarihi->setDate(dun.addDays(-3));
    ASSERT_TRUE(kaydet(f));
    EXPECT_EQ(kodlar(l), (QStringList{"ESKI", kod}));

    // Under a kind filter a document of another kind stays out; a stock slip names its row too.
    l->turSec(QStringLiteral("SGF"));
    ASSERT_EQ(kodlar(l), QStringList());
    // Inserted after the filter was read, it serves as ELLE did above: it must stay unseen while
    // the saves that follow touch single rows.
    baslik("SF", "SGF", dun.addDays(-20), QTime(9, 0), "ELLE-SGF");
    TfrmFatura *alis = yeniHesapli(QStringLiteral("AF"), alici);
    okut(alis, QStringLiteral("123"));
    ASSERT_TRUE(kaydet(alis));
    // The purchase was saved and announced, but its kind does not pass the SGF filter, so its row
    // must not slip in.
    EXPECT_EQ(kodlar(l), QStringList());
    auto *giris = qobject_cast<stock::TfrmStokFisi *>(l->yeniBelge(QStringLiteral("barGirisFis")));
    ASSERT_NE(giris, nullptr);
    giris->txtFirmaAdi->setText(QStringLiteral("DEPO"));
    okutFis(giris, QStringLiteral("123"));
    messages->clear();
    giris->barKaydetClick();
    EXPECT_EQ(kodlar(l), QStringList{giris->txtFaturaKodu->text()});
    l->turSec(QString());
    // The six are ESKI, ELLE, the sale, ELLE-SGF, the purchase and the entry slip; the two
    // unannounced ones show up only now.
    EXPECT_EQ(l->belgeler()->rowCount(), 6) << "the whole list read again on a change of kind";
    // A fresh unannounced row, needed because the full read has just brought in the earlier ones.
    baslik("CF", "AIF", dun.addDays(-10), QTime(9, 0), "ELLE2");

    // A delete takes its row out.
    TfrmFatura *sil = faturaAc(nullptr, id, true);
    ASSERT_NE(sil, nullptr);
    // The answer to the confirmation question must be waiting before the click, as the question is
    // asked within it.
    messages->queueAnswer(QMessageBox::Yes);
    sil->barSilClick();
    EXPECT_FALSE(kodlar(l).contains(kod));
    EXPECT_FALSE(kodlar(l).contains("ELLE2"));
    // Six rows less the deleted one; a full read would have brought in ELLE2 and left six.
    EXPECT_EQ(l->belgeler()->rowCount(), 5);

    // A write naming no document reads the list whole, as "Yenile" does.
    core::ListRefresh::instance().announce({QStringLiteral("TBLFATURAHAR")});
    EXPECT_TRUE(kodlar(l).contains("ELLE2"));
}

} // namespace
