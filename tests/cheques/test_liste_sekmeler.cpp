// The cheque and note lists: what each tab reads and shows, its totals, the buttons per tab, the date range per
// tab, the operation menus per pair, and what "Düzenle" opens.

#include "cheques/komutlar.h"
#include "cheques/uCekListesi.h"
#include "cheques/uSenetListesi.h"
#include "core/commandcatalog.h"
#include "tests/cheques/test_kayit_fixture.h"

#include "platform/report/engine.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

using namespace cheques;
namespace cek = ledgers::cek;

namespace {

class ListeTest : public test::CekKayitTest
{
protected:
    // The openers are static and outlive a test, while the lambdas registered below hold
    // references to that test's local variables. They are emptied before the base class takes the
    // rest down, so no later click can call into a finished test.
    void TearDown() override
    {
        CekSenetListesi::islemAciciKaydet({});
        CekSenetListesi::bordroAciciKaydet(cek::Belge::Cek, {});
        test::CekKayitTest::TearDown();
    }
    CekSenetListesi *liste(bool senet)
    {
        // The cast gives both branches of the conditional one common type.
        CekSenetListesi *l = senet ? static_cast<CekSenetListesi *>(senetListesiAc()) : cekListesiAc();
        l->show();
        // Lets the events posted by showing the form run before a test reads its rows.
        QApplication::processEvents();
        return l;
    }
    void sekme(CekSenetListesi *l, int s)
    {
        l->cxPageControl1->setCurrentIndex(s);
        QApplication::processEvents();
    }
    // Reads what the user would see: the rows in the view's order after sorting and filtering,
    // with codes already turned into texts. Tests use it to check order and filters as well as
    // values.
    QStringList sutun(CekSenetListesi *l, int s, const char *kolon)
    {
        ui::GridView *v = l->gridler[std::size_t(s)]->view();
        QStringList out;
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->displayText(r, v->columnIndex(QString::fromLatin1(kolon))).trimmed();
        return out;
    }
    // Returns the footer text untrimmed, which is why the expected totals end in a blank.
    QString toplam(CekSenetListesi *l, int s, const char *kolon)
    {
        ui::GridView *v = l->gridler[std::size_t(s)]->view();
        return v->summaryText(v->summaryIndex(QString::fromLatin1(kolon)));
    }
    // Adds a slip of today's date under a fixed slip code; type, account and amount vary. It
    // returns the ID that the slip's lines then carry as text.
    qint64 bordro(const QString &tablo, const QString &tip, qint64 cariId, double tutar)
    {
        return insertId(QStringLiteral("INSERT INTO %1 (CARIID, BRDKOD, TARIH, BORDROTIPI, ACIKLAMA, BRDTUTAR, DOVIZ) "
                                       "VALUES (:C, 'CEKBRD0000001', :T, :B, 'ALINAN ÇEKLER', :U, 'TL') RETURNING ID")
                            .arg(tablo),
                        {{"C", cariId}, {"T", QDate::currentDate()}, {"B", tip}, {"U", tutar}});
    }
    // Focuses the row of instrument `id` on the tab.
    void odakla(CekSenetListesi *l, int s, qint64 id)
    {
        ui::DataGrid *g = l->gridler[std::size_t(s)];
        ui::GridView *v = g->view();
        // The view's row numbers shift with sorting and filtering, so dataRow maps each one to its
        // row in the row set before the ID is compared. If the instrument is not shown, the focus
        // stays where it was.
        for (int r = 0; r < v->rowCount(); ++r)
            if (l->veri(s)->rowSet().value(v->dataRow(r), l->veri(s)->rowSet().indexOf("ID")).toInt64() == id)
                g->setFocusedRow(r);
    }
};

TEST_F(ListeTest, EachTabReadsItsRowsWithTheirTextsAndTotals)
{
    const qint64 a = kart("ALAN"), v = kart("VEREN");
    const qint64 pb = belge(KayitTuru::MusteriCek, a, 100, "TL", QDate(2030, 1, 10));
    const qint64 kt = belge(KayitTuru::MusteriCek, a, 50.5, "DOLAR", QDate(2030, 2, 10), "K", "T");
    // Gives this one cheque a cash box and the endorsed mark, so the KASAADI and CEKASILCIRO
    // columns have one row that differs from the rest.
    exec("update TBLCEKKAYIT set TAHKASAID=:K, ASILCIRO='C' where ID=:I", {{"K", merkez()}, {"I", kt}});
    const qint64 ko = belge(KayitTuru::SirketCek, v, 30, "TL", QDate(2030, 3, 10), "C", "KO");
    const qint64 b = bordro("TBLCEKBORDRO", "MCB", a, 20);
    // The slip's ID goes in as text, the form in which a line refers to its slip.
    const qint64 satir = belge(KayitTuru::MusteriCek, a, 20, "TL", QDate(2030, 4, 10), {}, {}, {}, {}, QString::number(b));
    // A line whose slip is gone shows empty slip columns.
    belge(KayitTuru::MusteriCek, a, 1, "TL", QDate(2030, 5, 10), {}, {}, {}, {}, QStringLiteral("999999"));
    (void)satir;
    (void)pb;
    (void)ko;

    CekSenetListesi *l = liste(false);
    EXPECT_EQ(l->windowTitle(), "Çek Listesi");
    EXPECT_EQ(l->cxPageControl1->tabText(0), "Müşteri Çekleri");
    EXPECT_EQ(l->cxPageControl1->tabText(3), "Tüm Çekler");
    // Received: ordered by currency, then due date; the codes as texts; TL and DOLAR added together.
    EXPECT_EQ(sutun(l, 0, "CEKNO"), QStringList({"N50.5", "N100", "N20", "N1"}));
    // This and the columns after it follow the row order just checked. N50.5 stands first although
    // it falls due after N100, because DOLAR sorts before TL.
    EXPECT_EQ(sutun(l, 0, "CEKINYERI"), QStringList({"Kasa", "Portföy", "Portföy", "Portföy"}));
    EXPECT_EQ(sutun(l, 0, "CEKINDURUMU"), QStringList({"Tahsil", "Bekliyor", "Bekliyor", "Bekliyor"}));
    EXPECT_EQ(sutun(l, 0, "CEKASILCIRO"), QStringList({"Ciro", "Asıl", "Asıl", "Asıl"}));
    // A cheque without a cash box keeps its row and shows an empty name.
    EXPECT_EQ(sutun(l, 0, "KASAADI"), QStringList({"MERKEZ", "", "", ""}));
    EXPECT_EQ(sutun(l, 0, "BORDROTIPI"), QStringList({"", "", "Müşteri Çek Bordro", ""}));
    EXPECT_EQ(sutun(l, 0, "BRDKOD"), QStringList({"", "", "CEKBRD0000001", ""}));
    // 100 + 50.5 + 20 + 1 = 171.5.
    EXPECT_EQ(toplam(l, 0, "TUTAR"), "171,50 ");
    // Reads the row set directly: its second row is N100, due on 10 January 2030, so the month
    // column says Ocak.
    EXPECT_EQ(l->veri(0)->rowSet().value(1, l->veri(0)->rowSet().indexOf("VADEAYI")).toString(), "Ocak");

    sekme(l, 1);
    EXPECT_EQ(sutun(l, 1, "UNVANSIRKET"), QStringList({"VEREN"}));
    EXPECT_EQ(sutun(l, 1, "CEKINYERI"), QStringList({"Cari"}));
    EXPECT_EQ(sutun(l, 1, "CEKINDURUMU"), QStringList({"Kasa Ödendi"}));
    EXPECT_EQ(toplam(l, 1, "TUTAR"), "30,00 ");

    sekme(l, 2);
    EXPECT_EQ(sutun(l, 2, "BORDROTIPI"), QStringList({"Müşteri Çek Bordro"}));
    EXPECT_EQ(sutun(l, 2, "UNVANSIRKET"), QStringList({"ALAN"}));
    EXPECT_EQ(toplam(l, 2, "BRDTUTAR"), "20,00 ");

    sekme(l, 3);
    // The due dates run from January to May, and the company cheque falls in March, so K comes
    // third. Currency plays no part here: the DOLAR cheque is second.
    EXPECT_EQ(sutun(l, 3, "TIPI"), QStringList({"M", "M", "K", "M", "M"})) << "all instruments by due date alone";
    // This tab splits the amount into one column per type, so the two totals have to match those
    // of the first two tabs.
    EXPECT_EQ(toplam(l, 3, "MUSTERICEKTUTAR"), "171,50 ");
    EXPECT_EQ(toplam(l, 3, "SIRKETCEKTUTAR"), "30,00 ");

    // The note list reads the notes only, with their own texts.
    const qint64 p = belge(KayitTuru::MusteriSenet, a, 10, "TL", QDate(2030, 1, 1), "K", "P");
    belge(KayitTuru::SirketSenet, v, 5, "TL", QDate(2030, 1, 1), "C", "KP");
    exec("update TBLSENETKAYIT set ODENEN=4 where ID=:I", {{"I", p}});
    CekSenetListesi *n = liste(true);
    EXPECT_EQ(n->windowTitle(), "Senet Listesi");
    EXPECT_EQ(sutun(n, 0, "SNTDURUMU"), QStringList({"Parçalı"}));
    // 10 less the 4 paid leaves 6.
    EXPECT_DOUBLE_EQ(n->veri(0)->rowSet().value(0, n->veri(0)->rowSet().indexOf("KALAN")).toDouble(), 6);
    sekme(n, 1);
    EXPECT_EQ(sutun(n, 1, "SNTDURUMU"), QStringList({"Kasa Parçalı"}));
}

TEST_F(ListeTest, TheButtonsFollowTheTab)
{
    CekSenetListesi *l = liste(false);
    struct Durum
    {
        int sekme;
        bool musteriIslem, sirketIslem, belge, yazdir;
    };
    // Starts on tab 1 and ends on tab 0, so that the first tab's buttons are checked after a
    // change of tab and not merely as the form opened.
    for (const Durum &d : {Durum{1, false, true, true, true}, Durum{2, false, false, true, false},
                           Durum{3, false, false, false, true}, Durum{0, true, false, true, true}}) {
        SCOPED_TRACE(d.sekme);
        sekme(l, d.sekme);
        // The two operation buttons are hidden where they do not apply, while the others stay
        // visible and are disabled.
        EXPECT_EQ(l->barMusIslem->isVisible(), d.musteriIslem);
        EXPECT_EQ(l->barSirIslem->isVisible(), d.sirketIslem);
        EXPECT_EQ(l->barYeni->isEnabled(), d.belge);
        EXPECT_EQ(l->barDuzenle->isEnabled(), d.belge);
        EXPECT_EQ(l->barSil->isEnabled(), d.belge);
        EXPECT_EQ(l->barYazdir->isEnabled(), d.yazdir);
    }
}

TEST_F(ListeTest, EachTabKeepsItsOwnDateRange)
{
    const qint64 a = kart("ALAN");
    belge(KayitTuru::MusteriCek, a, 1, "TL", QDate(2030, 1, 10));
    belge(KayitTuru::MusteriCek, a, 2, "TL", QDate(2030, 6, 10));
    belge(KayitTuru::SirketCek, a, 3, "TL", QDate(2030, 1, 10));
    CekSenetListesi *l = liste(false);
    // The tabs share one pair of date boxes, but a range takes effect only through
    // tarihFiltresiUygula, and then for the tab shown.
    l->txtBasTarih->setDate(QDate(2030, 6, 1));
    l->txtBitTarih->setDate(QDate(2030, 6, 30));
    l->tarihFiltresiUygula();
    EXPECT_EQ(sutun(l, 0, "CEKNO"), QStringList({"N2"}));
    sekme(l, 1);
    EXPECT_EQ(sutun(l, 1, "CEKNO"), QStringList({"N3"})) << "the range stays on the tab it was set on";
    l->txtBasTarih->clear();
    // N3 falls due on 10 January, after this end date, so it would vanish if an end date alone
    // were applied.
    l->txtBitTarih->setDate(QDate(2030, 1, 1));
    l->tarihFiltresiUygula();
    EXPECT_EQ(sutun(l, 1, "CEKNO"), QStringList({"N3"})) << "one date alone changes nothing";
    // With both boxes empty, applying switches the range off, for the current tab only.
    l->txtBitTarih->clear();
    l->tarihFiltresiUygula();
    sekme(l, 0);
    EXPECT_EQ(sutun(l, 0, "CEKNO"), QStringList({"N2"})) << "switching it off on tab 1 leaves tab 0's";
}

// Each pair enables the operations the table of kinds gives it; a pair the table lacks enables none, whatever
// the row focused before enabled.
TEST_F(ListeTest, TheOperationMenusOfferWhatTheFocusedPairAllows)
{
    QList<std::pair<qint64, cek::Islem>> acilan;
    // Records the requested operation instead of opening its form, so the test can see which
    // instrument and operation the menu item passes on.
    CekSenetListesi::islemAciciKaydet([&acilan](QWidget *, cek::Belge b, qint64 id, cek::Islem i) {
        EXPECT_EQ(b, cek::Belge::Cek);
        acilan.append({id, i});
    });
    const qint64 a = kart("ALAN");
    struct Durum
    {
        const char *yer, *durum;
        QStringList etkin;
    };
    // The order is part of the test. K/K follows P/B and X/B follows C/T, so a menu that forgot to
    // disable its items would still show those of the row before.
    const Durum alinan[] = {
        {"P", "B", {"barCariyeCik", "barCekiBankayaVer", "barKasaTahsil", "barBankaTahsil"}},
        {"K", "K", {}}, // bounced: after the portfolio row, nothing stays enabled
        {"C", "B", {"barCaridenIadeAl", "barCarideTahsilEt"}},
        {"C", "T", {"barCarideTahsilEt"}},
        {"X", "B", {}},
        {"K", "T", {"barKasaTahsil"}},
        {"B", "B", {"barCekiBankayaVer", "barBankaTahsil"}},
        {"B", "T", {"barBankaTahsil"}},
    };
    QList<qint64> idler;
    // The amounts count up from 1, which gives each cheque its own number, and idler keeps the
    // order of alinan, so the same index finds both below.
    for (const Durum &d : alinan)
        idler << belge(KayitTuru::MusteriCek, a, idler.size() + 1, "TL", QDate(2030, 1, 1), d.yer, d.durum);
    const qint64 sirketCB = belge(KayitTuru::SirketCek, a, 40, "TL", QDate(2030, 1, 1));
    const qint64 sirketKO = belge(KayitTuru::SirketCek, a, 41, "TL", QDate(2030, 1, 2), "C", "KO");
    const qint64 sirketK = belge(KayitTuru::SirketCek, a, 42, "TL", QDate(2030, 1, 3), "C", "K");

    CekSenetListesi *l = liste(false);
    // The enabled items are collected in this order, so the lists in alinan have to name them in
    // the same order.
    const QStringList alinanOgeler{"barCariyeCik",  "barCaridenIadeAl", "barCekiBankayaVer",
                                   "barKasaTahsil", "barBankaTahsil",   "barCarideTahsilEt"};
    for (int i = 0; i < idler.size(); ++i) {
        SCOPED_TRACE(std::string(alinan[i].yer) + "/" + alinan[i].durum);
        odakla(l, 0, idler[i]);
        // Works the menu out for the focused row, so it has to be called again after every change
        // of focus.
        l->islemMenusunuGuncelle(cek::Tip::Musteri);
        QStringList etkin;
        for (const QString &o : alinanOgeler)
            if (l->popupMusteri->findChild<QAction *>(o)->isEnabled())
                etkin << o;
        EXPECT_EQ(etkin, alinan[i].etkin);
    }
    // The loop ended on the B/T row, where KasayaTahsil is not offered, so the focus goes back to
    // the P/B row first.
    odakla(l, 0, idler[0]);
    l->islemMenusunuGuncelle(cek::Tip::Musteri);
    l->islemOgesi(cek::Islem::KasayaTahsil)->trigger();
    // One entry also shows that focusing rows and updating the menus opened nothing by themselves.
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].first, idler[0]);
    EXPECT_EQ(acilan[0].second, cek::Islem::KasayaTahsil);

    sekme(l, 1);
    struct Sirket
    {
        qint64 id;
        bool kasa, hesap;
    };
    // The row in state K, which allows nothing, stands between the two that do, so items left
    // enabled by the first would show up on it.
    for (const Sirket &s : {Sirket{sirketCB, true, true}, Sirket{sirketK, false, false}, Sirket{sirketKO, true, false}}) {
        odakla(l, 1, s.id);
        l->islemMenusunuGuncelle(cek::Tip::Sirket);
        EXPECT_EQ(l->islemOgesi(cek::Islem::KasadanOde)->isEnabled(), s.kasa);
        EXPECT_EQ(l->islemOgesi(cek::Islem::HesaptanOde)->isEnabled(), s.hesap);
    }

    // An empty tab offers nothing.
    exec("delete from TBLCEKKAYIT");
    // The row last focused on this tab was P/B with four operations enabled, so passing needs both
    // the old row and the old menu state to be gone.
    sekme(l, 0);
    l->islemMenusunuGuncelle(cek::Tip::Musteri);
    for (const QString &o : alinanOgeler)
        EXPECT_FALSE(l->popupMusteri->findChild<QAction *>(o)->isEnabled()) << o.toStdString();
}

TEST_F(ListeTest, DuzenleOpensAnUntouchedInstrumentForEditingAMovedOneForViewingASlipLineItsSlip)
{
    const qint64 a = kart("ALAN");
    const qint64 pb = belge(KayitTuru::MusteriCek, a, 1, "TL", QDate(2030, 1, 1));
    const qint64 kt = belge(KayitTuru::MusteriCek, a, 2, "TL", QDate(2030, 1, 2), "K", "T");
    const qint64 b = bordro("TBLCEKBORDRO", "MCB", a, 3);
    belge(KayitTuru::MusteriCek, a, 3, "TL", QDate(2030, 1, 3), {}, {}, {}, {}, QString::number(b));
    QList<qint64> bordrolar;
    // Collects the ID of each slip the list asks to open, in place of opening the slip's form.
    CekSenetListesi::bordroAciciKaydet(cek::Belge::Cek, [&bordrolar](CekSenetListesi &, cek::Tip t, qint64 id, bool) {
        EXPECT_EQ(t, cek::Tip::Musteri);
        bordrolar << id;
    });
    CekSenetListesi *l = liste(false);
    struct Durum
    {
        qint64 id;
        bool silme, kaydet, sil;
    };
    // P/B is the starting pair: opened for editing it can be saved but not deleted, opened for
    // deleting the reverse. The K/T cheque has been through an operation, so neither is possible
    // and the form only shows it.
    for (const Durum &d : {Durum{pb, false, true, false}, Durum{pb, true, false, true}, Durum{kt, false, false, false},
                           Durum{kt, true, false, false}}) {
        SCOPED_TRACE(std::to_string(d.id) + (d.silme ? " Sil" : " Düzenle"));
        CekKayitFormu *f = l->kayitAc(CekSenetListesi::SekmeMusteri, d.id, d.silme);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->barYeni->isEnabled());
        EXPECT_EQ(f->barKaydet->isEnabled(), d.kaydet);
        EXPECT_EQ(f->barSil->isEnabled(), d.sil);
        EXPECT_TRUE(f->barKapat->isEnabled());
        f->close();
    }
    // The line's ID was not kept when it was added, so it is looked up by its slip.
    odakla(l, 0, scalar("select ID from TBLCEKKAYIT where BORDROID=:B", {{"B", QString::number(b)}}).toInt64());
    l->barDuzenleClick();
    EXPECT_EQ(bordrolar, QList<qint64>({b})) << "a slip's line opens its slip";
    sekme(l, 2);
    // On the slip tab the button acts on the slip itself. There is just one, so the same ID is
    // recorded a second time.
    l->barDuzenleClick();
    EXPECT_EQ(bordrolar, QList<qint64>({b, b}));
}

TEST_F(ListeTest, TheMenuOpensEachListOnce)
{
    cheques::komutlariKaydet();
    ASSERT_TRUE(core::komutAcicisiVar("niCekListesi"));
    ASSERT_TRUE(core::komutAcicisiVar("niSenetListesi"));
    core::komutAcicisi("niCekListesi")();
    // The second call has to find the open list and reuse it; the count below shows whether it
    // did.
    core::komutAcicisi("niCekListesi")();
    EXPECT_NE(frmCekListesi, nullptr);
    core::komutAcicisi("niSenetListesi")();
    EXPECT_NE(frmSenetListesi, nullptr);
    int cekler = 0;
    // allWidgets also returns hidden widgets, so a second list that was created but never shown
    // would be counted as well.
    for (QWidget *w : QApplication::allWidgets())
        cekler += qobject_cast<TfrmCekListesi *>(w) != nullptr;
    EXPECT_EQ(cekler, 1);
}

} // namespace

namespace {

// The list follows the saves of the forms it opened: a new instrument comes in, an edit changes its row in place,
// a delete takes it out.
TEST_F(ListeTest, TheListFollowsTheSavesOfItsForms)
{
    const qint64 a = kart("ALAN");
    belge(KayitTuru::MusteriCek, a, 5, "TL", QDate(2030, 1, 1));
    CekSenetListesi *l = liste(false);
    // The form is opened through the list and not by the fixture, because the list follows the
    // forms it opened itself.
    CekKayitFormu *f = l->yeniKayitAc(cek::Tip::Musteri);
    EXPECT_EQ(l->FormMusKayit.size(), 1);
    f->txtUnvanSirket->setValue(a);
    doldur(f, "YENİ", QDate(2030, 2, 1), "7");
    f->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    // The new cheque falls due a month after the first, so it comes second.
    EXPECT_EQ(sutun(l, 0, "CEKNO"), QStringList({"N5", "YENİ"}));
    f->txtAciklama->setText("DEĞİŞTİ");
    // A second save from the same form is an edit of the row just added. The list must change that
    // row and not append another, so two descriptions are expected.
    f->barKaydet->trigger();
    EXPECT_EQ(sutun(l, 0, "ACIKLAMA"), QStringList({"ilk", "DEĞİŞTİ"}));
    // Read while the form is still open, for use after it has closed.
    const qint64 id = f->EditID->text().toLongLong();
    f->close();
    CekKayitFormu *s = l->kayitAc(CekSenetListesi::SekmeMusteri, id, true);
    ASSERT_NE(s, nullptr);
    // The answer has to be waiting before the click, because deleting asks for confirmation within
    // trigger.
    messages->queueAnswer(QMessageBox::Yes);
    s->barSil->trigger();
    EXPECT_EQ(sutun(l, 0, "CEKNO"), QStringList({"N5"}));
}

} // namespace

namespace {

// Each tab prints the rows its grid shows through its own template; the hand-over record prints the focused
// cheque alone.
TEST_F(ListeTest, PrintsCoverTheRowsShownAndTheHandOverTheFocusedCheque)
{
    const qint64 a = kart("BASKI CARİ");
    belge(KayitTuru::MusteriCek, a, 111.25, "TL", QDate(2030, 1, 10));
    const qint64 ikinci = belge(KayitTuru::MusteriCek, a, 222.5, "TL", QDate(2030, 6, 10));
    belge(KayitTuru::SirketCek, a, 333, "TL", QDate(2030, 1, 10));
    CekSenetListesi *l = liste(false);
    const QString pdf = tdb->programDir() + "/cekliste.pdf";
    // Set by the report hook below. It goes back to false before each later print, so that true
    // proves the latest click produced the file and not an earlier one.
    bool yazildi = false;
    // Every print of the list passes through this static hook, which here writes a PDF whose text
    // can be searched instead of showing a preview.
    CekSenetListesi::raporGoster = [&](report::Report &r, QWidget *) { yazildi = r.exportPdf(pdf); };
    // June leaves only the cheque of 222.5 on the first tab.
    l->txtBasTarih->setDate(QDate(2030, 6, 1));
    l->txtBitTarih->setDate(QDate(2030, 6, 30));
    l->tarihFiltresiUygula();
    l->barYazdirClick();
    ASSERT_TRUE(yazildi);
    QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("MÜŞTERİ ÇEK LİSTESİ"));
    EXPECT_TRUE(metin.contains("222,50"));
    EXPECT_FALSE(metin.contains("111,25")) << "the date range holds for the print";

    struct Durum
    {
        int sekme;
        const char *baslik, *tutar;
    };
    // Tab 3 has no date range of its own, so it prints the January cheque of 111,25 that the range
    // on tab 0 hides.
    for (const Durum &d : {Durum{1, "ŞİRKET ÇEK LİSTESİ", "333,00"}, Durum{3, "TÜM ÇEKLER", "111,25"}}) {
        yazildi = false;
        sekme(l, d.sekme);
        l->barYazdirClick();
        ASSERT_TRUE(yazildi) << d.baslik;
        metin = test::pdfText(pdf);
        EXPECT_TRUE(metin.contains(QString::fromUtf8(d.baslik))) << d.baslik;
        EXPECT_TRUE(metin.contains(d.tutar)) << d.baslik;
    }
    yazildi = false;
    sekme(l, 2);
    l->barYazdirClick();
    EXPECT_FALSE(yazildi) << "the slip tab prints nothing";

    sekme(l, 0);
    // The hand-over record takes the focused row, so the focus is set before the click.
    odakla(l, 0, ikinci);
    yazildi = false;
    l->barCekTesTutanakClick();
    ASSERT_TRUE(yazildi);
    metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("ÇEK TESLİM TUTANAĞI"));
    // The cheque number is plain text and keeps its point, unlike the amounts, which are printed
    // with a comma.
    EXPECT_TRUE(metin.contains("N222.5"));
    EXPECT_FALSE(metin.contains("N111.25"));
    // Puts the normal preview back: the hook is static, and the lambda refers to local variables
    // that end with this test.
    CekSenetListesi::raporGoster = core::ListeFormu::onizle;
}

} // namespace

namespace {

// "Kayıt Bul" shows the find box of the tab shown only; it searches the tab's own columns (the received cheques'
// drawer, not their description).
TEST_F(ListeTest, TheFindBoxBelongsToTheTabShownAndSearchesItsColumns)
{
    const qint64 a = kart("ALAN");
    const qint64 id = belge(KayitTuru::MusteriCek, a, 1, "TL", QDate(2030, 1, 1));
    belge(KayitTuru::MusteriCek, a, 2, "TL", QDate(2030, 1, 2));
    // Puts two words that occur nowhere else into two columns of the same cheque, so a search
    // shows which of the columns is looked at.
    exec("update TBLCEKKAYIT set ASILBORCLU='ÖZEL BORÇLU', ACIKLAMA='GİZLİ NOT' where ID=:I", {{"I", id}});
    CekSenetListesi *l = liste(false);
    ui::DataGrid *g = l->gridler[0];
    // The button toggles the box, so clicking while it is already open would close it.
    if (!g->isFindPanelVisible())
        l->barKayitBulClick();
    ASSERT_TRUE(g->isFindPanelVisible());
    for (int s = 1; s < 4; ++s)
        EXPECT_FALSE(l->gridler[std::size_t(s)]->isFindPanelVisible());
    g->view()->setFindText("ÖZEL");
    EXPECT_EQ(sutun(l, 0, "CEKNO"), QStringList({"N1"}));
    g->view()->setFindText("GİZLİ");
    EXPECT_TRUE(sutun(l, 0, "CEKNO").isEmpty()) << "the description is not searched on this tab";
    // Clears the search so that its filter does not stay on the first tab for the steps below.
    g->view()->setFindText(QString());
    sekme(l, 3);
    EXPECT_TRUE(l->gridler[3]->isFindPanelVisible()) << "the tab change toggles the find box as Kayıt Bul does";
    EXPECT_FALSE(g->isFindPanelVisible());
}

} // namespace
