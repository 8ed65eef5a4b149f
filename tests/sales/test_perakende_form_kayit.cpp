// The retail screen's save, delete and re-opening through the engine: a failed save keeps the slip, only the
// active page's target is saved and re-opened, the refusals of the screen's input, the statement's rows.

#include "accounts/ekstreacici.h"
#include "core/listeformu.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/textedits.h"
#include "sales/komutlar.h"
#include "sales/perakendebaski.h"
#include "sales/uPerakende.h"
#include "tests/sales/perakende_form_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace sales;

namespace {

class PerakendeFormKayitTest : public test::PerakendeFormTest
{
protected:
    // Counts the payment rows a slip has in one posting table. A table name cannot be bound as a
    // parameter, so it is put into the SQL text and must be a literal from the test; the id is
    // bound.
    qint64 odemeSayisi(qint64 id, const char *tablo)
    {
        return count(QStringLiteral("select count(*) from %1 where MODULID=:I").arg(QString::fromLatin1(tablo)),
                     {{QStringLiteral("I"), id}});
    }
};

TEST_F(PerakendeFormKayitTest, AFailedSaveKeepsTheSlipOnScreenAndADoneSaveStartsTheNextOne)
{
    PerakendeAyar::YeniFisAc = true;
    PerakendeAyar::OtomatikYazdir = true;
    PerakendeAyar::IkiKereYaz = true;
    int basilan = 0;
    const auto eskiBas = sales::perakendeRaporBas;
    // Stands in for the printer: it counts the calls and returns true, as a print that went
    // through. It holds a reference to basilan, so it must not stay installed after this test
    // ends.
    sales::perakendeRaporBas = [&basilan](report::Report &) {
        ++basilan;
        return true;
    };
    // Puts the print function back in its destructor, which also runs when an ASSERT leaves the
    // test early. Being declared after basilan, it is destroyed first, so the counter is still
    // alive while the lambda is installed.
    struct GeriKoy
    {
        std::function<bool(report::Report &)> eski;
        ~GeriKoy() { sales::perakendeRaporBas = eski; }
    } geriKoy{eskiBas};
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    okut(f, "555");
    // The bread's card goes meanwhile: the protocol refuses the save and the slip stays as it was.
    exec(QStringLiteral("DELETE FROM TBLSTOKFIYAT WHERE STOKID=:S"), {{QStringLiteral("S"), ekmek}});
    exec(QStringLiteral("DELETE FROM TBLSTOKKAYIT WHERE ID=:S"), {{QStringLiteral("S"), ekmek}});
    EXPECT_FALSE(f->barKaydetClick());
    EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 2);
    // The id and the receipt code stay empty, so the slip still counts as a new one and the next
    // save can insert it.
    EXPECT_TRUE(f->EditPerakendeID->text().isEmpty());
    EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty());
    // Amounts are compared as raw values with four decimals: one spoon at 20 and the bread at 0
    // give 200000.
    EXPECT_EQ(f->txtFaturaTutar->rawValue(), 200000);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where TIPI='PF'")), 0);
    EXPECT_EQ(basilan, 0) << "nothing printed";
    // Without the bread's line it saves, and the option starts a new slip.
    f->cxGrid1->setFocusedRow(f->cxGrid1->view()->viewRow(1));
    dugme(f, "btnKayitSil");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    EXPECT_TRUE(f->barKaydetClick());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where TIPI='PF'")), 1);
    // The refused save added nothing to the counter, so both prints come from this one save with
    // the two-copy option on.
    EXPECT_EQ(basilan, 2) << "two copies";
    EXPECT_EQ(f->stokSatirlari().rowCount(), 0);
    EXPECT_TRUE(f->EditPerakendeID->text().isEmpty());
}

TEST_F(PerakendeFormKayitTest, TheSavedSlipKeepsItsIdAndReopensOnItsOnePage)
{
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    f->pcOdemeSecenek->setCurrentIndex(1);
    ASSERT_TRUE(f->barKaydetClick());
    const qint64 id = f->EditPerakendeID->text().toLongLong();
    // Fatal, since the queries and the second screen below all go by this id.
    ASSERT_NE(id, 0);
    EXPECT_FALSE(f->txtFaturaKodu->text().isEmpty());
    EXPECT_TRUE(f->barFisiSil->isEnabled());
    EXPECT_EQ(f->stokSatirlari().rowCount(), 1) << "without the option the slip stays";
    const db::RowSet bas = rows(QStringLiteral("select KASAID, HSPID, CARIID from TBLFATURABAS where ID=:I"),
                                {{QStringLiteral("I"), id}});
    EXPECT_TRUE(bas.value(0, "KASAID").isNull()) << "the header takes only the active page's target";
    EXPECT_EQ(bas.value(0, "HSPID").toInt64(), hesap);
    // The screen starts with the default cash box chosen, so this shows that leaving the cash page
    // also keeps its posting from being written.
    EXPECT_EQ(odemeSayisi(id, "TBLKASAHAR"), 0);
    EXPECT_EQ(odemeSayisi(id, "TBLBNKHESAPHAR"), 1);

    // A second screen loads the same slip while f stays open with its older state, which the last
    // part of the test depends on. frmPerakende moves on to the newer screen.
    TfrmPerakende *g = perakendeAc(nullptr, id);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(frmPerakende, g);
    EXPECT_FALSE(g->pcOdemeSecenek->isHidden()) << "one target: not split-paid";
    EXPECT_EQ(g->pcOdemeSecenek->currentIndex(), 1);
    EXPECT_EQ(g->EditBnkHesapID->text(), QString::number(hesap));
    EXPECT_TRUE(g->EditKasaID->text().isEmpty());
    EXPECT_EQ(g->EditKesOran->text(), "2");
    EXPECT_TRUE(g->EditFatBasGC->text().isEmpty());
    EXPECT_EQ(g->windowTitle(), "PEREKENDE SATIŞ FİŞİ");
    EXPECT_TRUE(g->barFisiSil->isEnabled());
    ASSERT_EQ(g->stokSatirlari().rowCount(), 1);
    EXPECT_EQ(g->txtFaturaTutar->rawValue(), 200000);
    // Saved again in cash: still one posting, now in the box.
    okut(g, "123");
    // The page change empties the bank account and brings back the default cash box, so the save
    // has to remove the old bank posting as well as write the cash one.
    g->pcOdemeSecenek->setCurrentIndex(0);
    ASSERT_TRUE(g->barKaydetClick());
    EXPECT_EQ(odemeSayisi(id, "TBLKASAHAR"), 1);
    EXPECT_EQ(odemeSayisi(id, "TBLBNKHESAPHAR"), 0);
    // The first screen still holds the slip as it loaded it: its save is refused, nothing written over.
    messages->clear();
    EXPECT_FALSE(f->barKaydetClick());
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_EQ(odemeSayisi(id, "TBLKASAHAR"), 1);
}

TEST_F(PerakendeFormKayitTest, AReturnReopensAsAReturnAndTheStatementOpensIt)
{
    // Registers the openers that the checks and the statement call below look up, so it has to
    // come first.
    sales::komutlariKaydet();
    TfrmPerakende *f = yeniFis();
    // Chosen before the scan, because a line keeps the direction it was added with.
    f->rbFisTipiiade->setChecked(true);
    okut(f, "1234");
    f->pcOdemeSecenek->setCurrentIndex(2);
    // Names the customer the selection will return, so it must be set before the button is
    // clicked.
    secilecekCari(alici);
    f->btnCariSec->click();
    ASSERT_TRUE(f->barKaydetClick());
    const qint64 id = f->EditPerakendeID->text().toLongLong();
    EXPECT_EQ(odemeSayisi(id, "TBLCARIHAR"), 1);

    ASSERT_TRUE(accounts::belgeAcicisiVar("PI"));
    ASSERT_TRUE(accounts::belgeAcicisiVar("PS"));
    // A statement row built by hand. Its own id is that of the customer posting, while modulId
    // leads to the slip; the two must not be mixed up, as the opener has to load the slip.
    accounts::EkstreSatiri s;
    s.id = scalar(QStringLiteral("select ID from TBLCARIHAR where MODULID=:I"), {{QStringLiteral("I"), id}}).toInt64();
    s.cariId = alici;
    s.modulId = id;
    s.islemTipi = QStringLiteral("Per. İade");
    QWidget *acilan = nullptr;
    ASSERT_EQ(accounts::belgeAc(nullptr, s, false, &acilan), accounts::DagitimSonucu::Acildi);
    // The opener hands back a plain QWidget, so the cast is what checks that the retail screen was
    // opened and not some other form.
    auto *g = qobject_cast<TfrmPerakende *>(acilan);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width(), 1000);
    EXPECT_EQ(g->windowTitle(), "PERAKENDE İADE FİŞİ");
    EXPECT_EQ(g->EditFatHarGC->text(), "SI");
    EXPECT_EQ(g->EditIslemTipi->text(), "PI");
    EXPECT_TRUE(g->rbFisTipiiade->isChecked());
    EXPECT_FALSE(g->txtFatIndirim->isEnabled());
    EXPECT_EQ(g->pcOdemeSecenek->currentIndex(), 2);
    EXPECT_EQ(g->EditCariID->text(), QString::number(alici));
    EXPECT_EQ(g->txtUnvanSirket->text(), "ALICI TİCARET");

    // The receipt list opens its retail rows through the opener registered under its form name.
    EXPECT_TRUE(core::ListeFormu::aciciVar(QStringLiteral("frmFaturaListe"), QStringLiteral("PF")));

    // The delete asks, removes it and closes the screen.
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_TRUE(g->barFisiSilClick());
    // From here only the database is read, since the delete has closed the screen g points to. The
    // header and its customer posting must both be gone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where ID=:I"), {{QStringLiteral("I"), id}}), 0);
    EXPECT_EQ(odemeSayisi(id, "TBLCARIHAR"), 0);
}

TEST_F(PerakendeFormKayitTest, AMissingTargetAndADiscountAboveTheAmountAreRefused)
{
    TfrmPerakende *f = yeniFis();
    okut(f, "123");
    // This page clears the cash box and the bank account, and no customer has been picked, so the
    // slip has no target at all.
    f->pcOdemeSecenek->setCurrentIndex(2);
    EXPECT_FALSE(f->barKaydetClick());
    EXPECT_EQ(messages->lastText(), "CARİ KAYIT seçili olmalıdır... ");
    // Back on the cash page the default box is filled in again, which leaves the discount as the
    // only ground for refusal.
    f->pcOdemeSecenek->setCurrentIndex(0);
    f->txtFatIndirim->setValue(20.01);
    EXPECT_FALSE(f->barKaydetClick());
    EXPECT_EQ(messages->lastText(), "DİKKAT FİŞ İNDİRİMİ FİŞ TUTARINDAN BÜYÜK OLAMAZ.");
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLFATURABAS where TIPI='PF'")), 0);
    EXPECT_EQ(f->stokSatirlari().rowCount(), 1);
    // The limit itself is allowed: a discount of 20 on an amount of 20 saves with a net of 0,
    // while 20.01 was refused.
    f->txtFatIndirim->setValue(20);
    EXPECT_TRUE(f->barKaydetClick());
}

} // namespace
