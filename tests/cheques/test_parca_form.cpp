// The partial operations as the user meets them: the note dialog opened for a partial collection or payment (its
// partial group, the parts so far, "Kaydet" closing after a save and staying open after a refusal, "Parçaları Sil"
// for own notes only), the note list's four items offered by the focused note's pair, and the part lists' rows.

#include "cheques/sntparcaliste.h"
#include "cheques/uSenetIslem.h"
#include "cheques/uSenetListesi.h"
#include "cheques/uSntMusParTahList.h"
#include "cheques/uSntSirParOdmList.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "tests/cheques/test_parca_fixture.h"
#include "tests/support/app/glyph_check.h"
#include "tests/support/app/layout_check.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

using namespace cheques;
using core::SaveOutcome;
namespace cek = ledgers::cek;

namespace {

class ParcaFormTest : public test::ParcaTest
{
protected:
    void TearDown() override
    {
        TfrmSenetListesi::parcaliAcici = [](QWidget *l, qint64 id, Parca p) { parcaliIslemAc(l, id, p); };
        TfrmSenetListesi::parcaListesiAcici = parcaListesiAc;
        test::ParcaTest::TearDown();
    }
    TfrmSenetIslem *ac(qint64 id, Parca p)
    {
        TfrmSenetIslem *f = parcaliFormHazirla(nullptr, id, p);
        if (f)
            f->show();
        return f;
    }
    void kaydet(TfrmSenetIslem *f, double tutar)
    {
        f->txtTahOdmTut->setValue(tutar);
        messages->clear();
        f->barKaydet->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TfrmSenetListesi *liste()
    {
        TfrmSenetListesi *l = senetListesiAc();
        l->show();
        QApplication::processEvents();
        return l;
    }
    void odakla(TfrmSenetListesi *l, int s, qint64 id)
    {
        l->cxPageControl1->setCurrentIndex(s);
        QApplication::processEvents();
        ui::DataGrid *g = l->gridler[std::size_t(s)];
        ui::GridView *v = g->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (l->veri(s)->rowSet().value(v->dataRow(r), l->veri(s)->rowSet().indexOf("ID")).toInt64() == id)
                g->setFocusedRow(r);
    }
    void durumYaz(qint64 id, const char *yer, const char *durum)
    {
        exec("update TBLSENETKAYIT set SENETYERI=:Y, SENEDINDRM=:D where ID=:I", {{"Y", yer}, {"D", durum}, {"I", id}});
    }
};

qint64 hedefi(const CekSenetIslemFormu *f)
{
    const QVariant v = f->txtIslemBilgisi->value();
    return v.isValid() ? v.toLongLong() : 0;
}

// The opener fills the note, takes the default box over the stored one, hides the radio, shows the partial group
// with the parts so far in the note's currency; "Kaydet" past the amount keeps the dialog open, within it saves
// and closes.
TEST_F(ParcaFormTest, ThePartialCollectionDialogShowsThePartsSoFarAndSavesTheNewPart)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri, 1000);
    exec("update TBLSENETKAYIT set DOVIZ='DOLAR' where ID=:I", {{"I", id}});
    ASSERT_EQ(parca(Parca::Tahsilat, id, 600, digerKasa), SaveOutcome::Done);

    QPointer<TfrmSenetIslem> f = ac(id, Parca::Tahsilat);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "SENEDİ KASAYA PARÇALI TAHSİL ET");
    EXPECT_EQ(f->EditIslemAdi->text(), "SENEDİ KASAYA PARÇALI TAHSİL ET");
    EXPECT_EQ(f->lblIslemBilgisi->text(), "Kasa &Seç");
    EXPECT_EQ(hedefi(f), merkez()) << "the default box, not the one of the earlier part";
    EXPECT_FALSE(f->rbIslem->isVisible());
    EXPECT_TRUE(f->gbParcali->isVisible());
    EXPECT_EQ(f->txtTahOdmEdilenTut->rawValue(), 600 * ui::AmountEdit::Scale);
    EXPECT_FALSE(f->txtTahOdmEdilenTut->isEnabled());
    EXPECT_EQ(f->txtParaAdi2->itemIndex(), 1);
    EXPECT_EQ(f->txtParaAdi3->itemIndex(), 1);
    EXPECT_FALSE(f->txtParaAdi2->isEnabled());
    EXPECT_FALSE(f->barParcalariSil->isVisible()) << "a received note's parts are not removed";
    EXPECT_EQ(f->txtIslemTarih->date(), QDate::currentDate());
    // With the partial group shown the dialog still cuts no caption and draws every letter.
    QApplication::processEvents();
    EXPECT_EQ(test::cutTexts(f).join('\n').toStdString(), "");
    EXPECT_EQ(test::literalAmpersands(f).join('\n').toStdString(), "");
    EXPECT_EQ(test::missingGlyphs(f).join('\n').toStdString(), "");

    kaydet(f, 500);
    ASSERT_TRUE(f) << "a refusal leaves the dialog open";
    EXPECT_EQ(messages->texts().value(0), "Senet İçin Tahsilat Toplamı, Senet Tutarından Fazla Olamaz.");
    kaydet(f, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(messages->texts().value(0), "Yeni Tahsilat Tutarı Sıfırdan Büyük Olmalıdır.");
    kaydet(f, 400);
    EXPECT_FALSE(f) << "a save closes it";
    EXPECT_DOUBLE_EQ(senet(id, "ODENEN").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(kasaToplam(merkez(), "ALACAK"), 400);
    EXPECT_EQ(deger("TBLKASAHAR", "DOVIZ", scalar("select max(ID) from TBLKASAHAR").toInt64()).toString(), "DOLAR");
}

// The own note's payment dialog offers "Parçaları Sil", which removes the parts after the question and closes.
TEST_F(ParcaFormTest, ThePaymentDialogRemovesTheParts)
{
    const qint64 id = belge(Belge::Senet, Tip::Sirket, 900, QDate::currentDate(), QDate(), "7002");
    QPointer<TfrmSenetIslem> f = ac(id, Parca::Odeme);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "ŞİRKET SENEDİNİ KASADAN PARÇALI ÖDE");
    EXPECT_TRUE(f->barParcalariSil->isVisible());
    EXPECT_EQ(f->txtTahOdmEdilenTut->rawValue(), 0);
    kaydet(f, 250);
    EXPECT_FALSE(f);
    EXPECT_EQ(cift(Belge::Senet, id), (cek::Cift{"C", "KP"}));

    f = ac(id, Parca::Odeme);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtTahOdmEdilenTut->rawValue(), 250 * ui::AmountEdit::Scale);
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    f->barParcalariSil->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
    EXPECT_EQ(cift(Belge::Senet, id), (cek::Cift{"C", "B"}));
    EXPECT_DOUBLE_EQ(cariToplam(tedarikci, "BORC"), 900);
}

// The partial items follow the pairs a part is taken in; the note's single operations offer nothing in K/P; the
// part-list items are offered on any row. Each item opens its note.
TEST_F(ParcaFormTest, TheNoteListOffersThePartialItemsByThePair)
{
    struct Durum
    {
        Tip tip;
        const char *yer, *durum;
        bool parcali;
    };
    const Durum durumlar[] = {
        {Tip::Musteri, "P", "B", true},  {Tip::Musteri, "K", "P", true},  {Tip::Musteri, "K", "T", false},
        {Tip::Musteri, "C", "B", false}, {Tip::Sirket, "C", "B", true},   {Tip::Sirket, "C", "KP", true},
        {Tip::Sirket, "C", "KO", false}, {Tip::Sirket, "C", "HO", false},
    };
    QList<qint64> idler;
    for (const Durum &d : durumlar) {
        idler << belge(Belge::Senet, d.tip, 100 + idler.size(), QDate::currentDate(), QDate(),
                       QString::number(7100 + idler.size()));
        durumYaz(idler.last(), d.yer, d.durum);
    }
    QList<std::pair<qint64, Parca>> acilan;
    TfrmSenetListesi::parcaliAcici = [&acilan](QWidget *, qint64 id, Parca p) { acilan.append({id, p}); };
    TfrmSenetListesi *l = liste();

    // In the menu's order: the partial collection after "Kasa Tahsil", the partial payment after "Kasadan Ödeme".
    const QList<QAction *> mus = l->popupMusteri->actions();
    EXPECT_EQ(mus.indexOf(l->barParcaliKasaTahsil), mus.indexOf(l->islemOgesi(cek::Islem::KasayaTahsil)) + 1);
    EXPECT_EQ(mus.last(), l->barParMusSntHareket);
    const QList<QAction *> sir = l->popupSirket->actions();
    EXPECT_EQ(sir.indexOf(l->barParKasaOdeme), sir.indexOf(l->islemOgesi(cek::Islem::KasadanOde)) + 1);
    EXPECT_EQ(sir.last(), l->barParSirSntHareket);

    for (int i = 0; i < idler.size(); ++i) {
        const Durum &d = durumlar[i];
        SCOPED_TRACE(std::string(d.yer) + "/" + d.durum);
        const bool m = d.tip == Tip::Musteri;
        odakla(l, m ? 0 : 1, idler[i]);
        QMenu *menu = m ? l->popupMusteri : l->popupSirket;
        Q_EMIT menu->aboutToShow();
        QAction *parcali = m ? l->barParcaliKasaTahsil : l->barParKasaOdeme;
        EXPECT_EQ(parcali->isEnabled(), d.parcali);
        EXPECT_TRUE((m ? l->barParMusSntHareket : l->barParSirSntHareket)->isEnabled());
        if (m && QString::fromLatin1(d.durum) == "P")
            for (QAction *a : menu->actions())
                if (!a->isSeparator() && a != parcali && a != l->barParMusSntHareket)
                    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        if (d.parcali) {
            parcali->trigger();
            ASSERT_FALSE(acilan.isEmpty());
            EXPECT_EQ(acilan.last(), std::make_pair(idler[i], m ? Parca::Tahsilat : Parca::Odeme));
        }
    }
    EXPECT_EQ(acilan.size(), 4);
}

// "Parçalı Senet Hareketlerini Göster" opens the part list of a note settled in parts, in its currency; on any
// other note it says so and opens nothing.
TEST_F(ParcaFormTest, ThePartListItemOpensOnlyForANoteSettledInParts)
{
    const qint64 bekleyen = belge(Belge::Senet, Tip::Musteri, 1000);
    const qint64 parcali = belge(Belge::Senet, Tip::Musteri, 2000, QDate::currentDate(), QDate(), "7002");
    exec("update TBLSENETKAYIT set DOVIZ='EURO' where ID=:I", {{"I", parcali}});
    ASSERT_EQ(parca(Parca::Tahsilat, parcali, 300), SaveOutcome::Done);
    const qint64 kendi = belge(Belge::Senet, Tip::Sirket, 500, QDate::currentDate(), QDate(), "7003");
    QList<std::tuple<Parca, qint64, QString>> acilan;
    TfrmSenetListesi::parcaListesiAcici = [&acilan](QWidget *, Parca p, qint64 id, const QString &dv) {
        acilan.append({p, id, dv});
    };
    TfrmSenetListesi *l = liste();

    auto goster = [l](int sekme) {
        Q_EMIT(sekme == 0 ? l->popupMusteri : l->popupSirket)->aboutToShow();
        (sekme == 0 ? l->barParMusSntHareket : l->barParSirSntHareket)->trigger();
    };
    odakla(l, 0, bekleyen);
    messages->clear();
    goster(0);
    EXPECT_EQ(messages->lastText(), "Seçilen Senet Parçalı Senet Değildir. ");
    EXPECT_EQ(messages->lastTitle(), "Parçalı Senet");
    odakla(l, 1, kendi);
    goster(1);
    EXPECT_EQ(messages->count(), 2);
    EXPECT_TRUE(acilan.isEmpty());

    odakla(l, 0, parcali);
    goster(0);
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan.last(), std::make_tuple(Parca::Tahsilat, parcali, QString("EURO")));
}

// The part lists show the cash rows of the note's parts in its currency only, with their sum; another note's
// parts and a row of the same link in another currency are not among them.
TEST_F(ParcaFormTest, ThePartListsShowTheNotesPartsInItsCurrency)
{
    const qint64 al = belge(Belge::Senet, Tip::Musteri, 1000);
    const qint64 baska = belge(Belge::Senet, Tip::Musteri, 1000, QDate::currentDate(), QDate(), "7002");
    ASSERT_EQ(parca(Parca::Tahsilat, al, 150), SaveOutcome::Done);
    ASSERT_EQ(parca(Parca::Tahsilat, al, 250.5, digerKasa), SaveOutcome::Done);
    ASSERT_EQ(parca(Parca::Tahsilat, baska, 90), SaveOutcome::Done);
    kasaHar(merkez(), QDate::currentDate(), 70, 0, "SGP", "DOLAR", "Senet Giris Par");
    exec("update TBLKASAHAR set MODULID=:M where ID=(select max(ID) from TBLKASAHAR)", {{"M", al}});

    QPointer<SntParcaListesi> f = parcaListesiHazirla(nullptr, Parca::Tahsilat, al, "TL");
    ASSERT_NE(dynamic_cast<TfrmSntMusParTahList *>(f.data()), nullptr);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "MÜŞTERİ PARÇALI SENET TAHSİLAT LİSTESİ");
    EXPECT_EQ(test::cutTexts(f).join('\n').toStdString(), "");
    ui::GridView *v = f->grid->view();
    ASSERT_EQ(v->rowCount(), 2);
    QStringList tutarlar, basliklar;
    for (int r = 0; r < v->rowCount(); ++r)
        tutarlar << v->displayText(r, v->columnIndex("ALACAK")).trimmed();
    EXPECT_EQ(tutarlar, QStringList({"150,00", "250,50"}));
    EXPECT_EQ(v->summaryText(v->summaryIndex("ALACAK")).trimmed(), "400,50");
    for (int c = 0; c < 6; ++c)
        basliklar << v->column(c).caption;
    EXPECT_EQ(basliklar, QStringList({"Harekte Kod", "Tarih", "Açıklama", "Evrak No", "Tahsilat Tutarı", "Hesap"}));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
    EXPECT_EQ(frmSntMusParTahList, nullptr);

    const qint64 ver = belge(Belge::Senet, Tip::Sirket, 700, QDate::currentDate(), QDate(), "7003");
    ASSERT_EQ(parca(Parca::Odeme, ver, 100), SaveOutcome::Done);
    f = parcaListesiHazirla(nullptr, Parca::Odeme, ver, "TL");
    ASSERT_NE(dynamic_cast<TfrmSntSirParOdmList *>(f.data()), nullptr);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), "ŞİRKET PARÇALI SENET ÖDEME LİSTESİ");
    EXPECT_EQ(test::cutTexts(f).join('\n').toStdString(), "");
    v = f->grid->view();
    ASSERT_EQ(v->rowCount(), 1);
    EXPECT_EQ(v->column(v->columnIndex("BORC")).caption, "Ödeme Tutarı");
    EXPECT_EQ(v->summaryText(v->summaryIndex("BORC")).trimmed(), "100,00");
}

} // namespace
