// The account picker: the search text handed over, the back-pointers served in their order, the fields
// each opener gets.

#include "accounts/uCariKayit.h"
#include "accounts/uCariListEkstre.h"
#include "core/session.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

using namespace accounts;

namespace {

// An opener with plain boxes of the given names.
QWidget *acan(const QStringList &alanlar)
{
    // The opener has no parent, so the test that makes it must delete it; the boxes are its
    // children and go with it.
    auto *w = new QWidget;
    for (const QString &a : alanlar) {
        auto *e = new QLineEdit(w);
        e->setObjectName(a);
        // Each box starts as "eski", so a box that was filled or emptied can be told from one that
        // was left alone.
        e->setText(QStringLiteral("eski"));
    }
    return w;
}
// The name has to be one handed to acan, since the box found is read directly.
QString alan(QWidget *w, const char *ad) { return w->findChild<QLineEdit *>(ad)->text(); }

// A statement window reduced to what the picker touches: a box found by its object name and a
// refresh slot. Q_INVOKABLE makes the slot callable by name through the meta-object, and the
// counter shows how often that happened.
class Ekstre : public QWidget
{
    Q_OBJECT
public:
    Ekstre()
    {
        auto *e = new QLineEdit(this);
        e->setObjectName("barKayitSec");
    }
    Q_INVOKABLE void barYenileClick() { ++yenilendi; }
    int yenilendi = 0;
};

// A bulk debit form: the header controls supply the values of a new row, and the table handed out
// by topluTablo receives it. The table is public so that the test can read the rows back.
class TopluBorc : public QWidget, public TopluCariHedefi
{
public:
    TopluBorc()
    {
        tablo.setFields({{"ID", ui::FieldType::Int64}, {"UNVANSIRKET"}, {"TARIH", ui::FieldType::Date},
                         {"SAAT", ui::FieldType::Time}, {"ACIKLAMA"}, {"BORC", ui::FieldType::Float},
                         {"ALACAK", ui::FieldType::Float}, {"DOVIZ"}, {"ISLEMADI"}});
        txtTarih = new ui::DateEdit(this);
        txtTarih->setObjectName("txtTarih");
        txtSaat = new ui::TimeEdit(this);
        txtSaat->setObjectName("txtSaat");
        txtAciklama = new ui::MemoEdit(this);
        txtAciklama->setObjectName("txtAciklama");
        txtTopTutar = new ui::AmountEdit(this);
        txtTopTutar->setObjectName("txtTopTutar");
        txtParaAdi = new ui::ComboBox(this);
        txtParaAdi->setObjectName("txtParaAdi");
        // The order matters to the bulk test, which selects index 2 and expects "€" in the row.
        txtParaAdi->setItems({"TL", "$", "€"});
        txtIslemAdi = new ui::LookupCombo(this);
        txtIslemAdi->setObjectName("txtIslemAdi");
        // No items are loaded here, so free text is what lets the test enter "Aidat".
        txtIslemAdi->setFreeText(true);
    }
    // This hands out the form's own table, not a copy, so rows added by one picker are still there
    // for the next. The form has to outlive the pickers that point to it.
    ui::MemTable &topluTablo() override { return tablo; }
    ui::MemTable tablo;
    ui::DateEdit *txtTarih;
    ui::TimeEdit *txtSaat;
    ui::MemoEdit *txtAciklama;
    ui::AmountEdit *txtTopTutar;
    ui::ComboBox *txtParaAdi;
    ui::LookupCombo *txtIslemAdi;
};

class PickerTest : public test::AccountsTest
{
protected:
    TfrmCariListEkstre *picker()
    {
        auto *p = new TfrmCariListEkstre;
        p->show();
        // Work queued by showing the window runs here, before a test reads the grid or sets a
        // back-pointer.
        QApplication::processEvents();
        return p;
    }
    // Focuses the row of the account (the first of its rows) and takes it.
    void al(TfrmCariListEkstre *p, const QString &unvan, int kacinci = 0)
    {
        ui::GridView *v = p->cxGrid1->view();
        // The && chain lowers kacinci only on rows whose title matches. With kacinci 1, the first
        // match compares 1 and leaves 0, and the second compares 0 and is taken. The loop returns
        // right after the take and does not touch the picker again.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnIndex("UNVANSIRKET")).toString() == unvan && kacinci-- == 0) {
                p->cxGrid1->setFocusedRow(r);
                p->barKaydiAlClick();
                return;
            }
        // FAIL returns from this helper only; the calling test records the failure and goes on.
        FAIL() << "no row for " << unvan.toStdString();
    }
};

TEST_F(PickerTest, SearchTextHandedOverFiltersAtOnce)
{
    kart("ABC GIDA");
    kart("XABCX YAPI");
    kart("DEF");
    // The text has to be in the session before the picker is built. "abc" arrives as "ABC" and
    // matches inside a title too, so "ABC GIDA" and "XABCX YAPI" stay and "DEF" goes.
    core::session().CariAramaMetni = "abc";
    TfrmCariListEkstre *p = picker();
    EXPECT_EQ(p->windowTitle(), "CARİ KAYIT LİSTESİ");
    EXPECT_EQ(p->cxGrid1->findEdit()->text(), "ABC");
    EXPECT_EQ(p->cxGrid1->view()->rowCount(), 2);
}

TEST_F(PickerTest, TheFirstBackPointerInOrderIsServed)
{
    const qint64 c = kart("SEÇİLEN");
    // Movements in two currencies give the account two rows with the same title; the second is
    // taken further down with kacinci 1.
    hareket(c, "BD", 10, 0);
    hareket(c, "BD", 10, 0, "DOLAR");
    const QStringList faturaAlanlari = {"EditCariID", "txtFirmaAdi", "txtFirmaAdresi", "txtIl",
                                        "txtIlce",    "txtVergiDairesi", "txtVergiNo", "EditIslemTipi"};
    QWidget *perakende = acan({"EditKasaID", "EditBnkHesapID", "EditCariID", "txtUnvanSirket", "txtTelefonNo"});
    QWidget *fatura = acan(faturaAlanlari);
    QWidget *stokFisi = acan({"txtFirmaAdi", "txtFirmaAdresi"});
    TfrmCariListEkstre *p = picker();
    // The pointers are set in the reverse of the order in which they are served, so the order of
    // assignment cannot explain the result.
    p->CariAlStokFisi = stokFisi;
    p->CariAlFatura = fatura;
    p->CariAlPerakende = perakende;
    al(p, "SEÇİLEN");
    EXPECT_EQ(alan(perakende, "EditCariID"), QString::number(c));
    EXPECT_EQ(alan(perakende, "txtUnvanSirket"), "SEÇİLEN");
    EXPECT_EQ(alan(perakende, "txtTelefonNo"), "05321234567");
    EXPECT_EQ(alan(perakende, "EditKasaID"), "") << "a cash box chosen for payment is dropped";
    EXPECT_EQ(alan(perakende, "EditBnkHesapID"), "");
    EXPECT_EQ(alan(fatura, "txtFirmaAdi"), "eski");
    EXPECT_EQ(alan(stokFisi, "txtFirmaAdi"), "eski");

    // Without the retail slip, the goods slip comes next; either currency row gives the same account.
    fatura->findChild<QLineEdit *>("EditIslemTipi")->setText("SIF ");
    TfrmCariListEkstre *q = picker();
    q->CariAlStokFisi = stokFisi;
    q->CariAlFatura = fatura;
    al(q, "SEÇİLEN", 1);
    EXPECT_EQ(alan(fatura, "EditCariID"), QString::number(c));
    EXPECT_EQ(alan(fatura, "txtFirmaAdresi"), "SEÇİLEN ADRESİ");
    EXPECT_EQ(alan(fatura, "txtIl"), "İZMİR");
    EXPECT_EQ(alan(fatura, "txtIlce"), "KONAK");
    EXPECT_EQ(alan(fatura, "txtVergiDairesi"), "KONAK VD");
    EXPECT_EQ(alan(fatura, "txtVergiNo"), "1234567890");
    // The title follows the type code in EditIslemTipi, which was entered as "SIF " and is
    // recognised despite the trailing blank.
    EXPECT_EQ(fatura->windowTitle(), "SATIŞ İADE FİŞİ - SEÇİLEN - ");
    EXPECT_EQ(alan(stokFisi, "txtFirmaAdi"), "eski");

    TfrmCariListEkstre *r = picker();
    r->CariAlStokFisi = stokFisi;
    al(r, "SEÇİLEN");
    EXPECT_EQ(alan(stokFisi, "txtFirmaAdi"), "SEÇİLEN");
    EXPECT_EQ(alan(stokFisi, "txtFirmaAdresi"), "SEÇİLEN ADRESİ");
    // The openers have no parent and were shared by several pickers, so they are deleted only
    // after the last one is done.
    for (QWidget *w : {perakende, fatura, stokFisi})
        delete w;
}

TEST_F(PickerTest, EachOpenerGetsItsFields)
{
    const qint64 c = kart("HEDEF");
    QWidget *hiz = acan({"EditCariID", "txtFirmaAdi", "txtFirmaAdresi", "txtIl", "txtIlce", "txtVergiDairesi",
                         "txtVergiNo", "EditIslemTipi"});
    hiz->findChild<QLineEdit *>("EditIslemTipi")->setText("HAF");
    // The offer form names its boxes differently: the account goes to EditFirmaID and the address
    // to txtAdres, not to EditCariID and txtFirmaAdresi.
    QWidget *teklif = acan({"EditFirmaID", "txtFirmaAdi", "txtAdres", "txtYetkili", "txtTelefon"});
    Ekstre ekstre;

    TfrmCariListEkstre *p = picker();
    p->CariAlHizFatura = hiz;
    al(p, "HEDEF");
    EXPECT_EQ(hiz->windowTitle(), "HİZMET ALIŞ FİŞİ - HEDEF - ");
    EXPECT_EQ(alan(hiz, "txtVergiNo"), "1234567890");

    p = picker();
    p->CariAlTekSipFisi = teklif;
    al(p, "HEDEF");
    EXPECT_EQ(alan(teklif, "EditFirmaID"), QString::number(c));
    EXPECT_EQ(alan(teklif, "txtAdres"), "HEDEF ADRESİ");
    EXPECT_EQ(alan(teklif, "txtYetkili"), "Ayşe Çelik");
    EXPECT_EQ(alan(teklif, "txtTelefon"), "05321234567");

    p = picker();
    p->CariAlEkstre = &ekstre;
    p->CariAlTekSipFisi = teklif; // later in the order: not looked at
    // The previous pick filled this box with "HEDEF ADRESİ". Emptied here, it stays empty only if
    // the offer form is passed over.
    teklif->findChild<QLineEdit *>("txtAdres")->clear();
    al(p, "HEDEF");
    EXPECT_EQ(ekstre.findChild<QLineEdit *>("barKayitSec")->text(), QString::number(c));
    EXPECT_EQ(ekstre.yenilendi, 1);
    EXPECT_EQ(alan(teklif, "txtAdres"), "");

    // No back-pointer: nothing happens and the picker stays.
    QPointer<TfrmCariListEkstre> kalan = picker();
    al(kalan, "HEDEF");
    // processEvents does not reliably carry out deleteLater requests, so they are forced here. A
    // picker that had asked for its own deletion would now be gone and the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kalan.isNull());
    delete hiz;
    delete teklif;
}

TEST_F(PickerTest, BulkFormsGetARowWithTheirHeaderValues)
{
    kart("TOPLU 1");
    kart("TOPLU 2");
    TopluBorc borc;
    borc.txtTarih->setDate(QDate(2026, 3, 4));
    // Midnight counts as "no time given" and is replaced by the current time, while the 09:30 set
    // for the second row is taken as it is.
    borc.txtSaat->setStoredTime(QTime(0, 0));
    borc.txtAciklama->setText("  Mart aidatı ");
    borc.txtTopTutar->setValue(150.25);
    borc.txtParaAdi->setCurrentIndex(2);
    borc.txtIslemAdi->setEditText("Aidat");

    TfrmCariListEkstre *p = picker();
    p->CariAlTopluBorc = &borc;
    // Taken before the pick as the lower bound for the row's time. The check adds a second to
    // allow for a stored time without its fraction: 10:15:30 against 10:15:30.700 would otherwise
    // fail.
    const QTime once = QTime::currentTime();
    al(p, "TOPLU 1");
    // The header changes between the two picks; the first row must keep 150.25 while the second
    // gets 80, so each row holds the values of its own moment.
    borc.txtSaat->setStoredTime(QTime(9, 30));
    borc.txtTopTutar->setValue(80);
    p = picker();
    p->CariAlTopluBorc = &borc;
    al(p, "TOPLU 2");

    ASSERT_EQ(borc.tablo.rowCount(), 2);
    EXPECT_EQ(borc.tablo.value(0, "UNVANSIRKET").toString(), "TOPLU 1");
    EXPECT_EQ(borc.tablo.value(0, "TARIH").toDate(), QDate(2026, 3, 4));
    EXPECT_GE(borc.tablo.value(0, "SAAT").toTime().addSecs(1), once) << "00:00 gives the current time";
    EXPECT_EQ(borc.tablo.value(0, "ACIKLAMA").toString(), "Mart aidatı");
    EXPECT_EQ(borc.tablo.value(0, "BORC").toDouble(), 150.25);
    EXPECT_EQ(borc.tablo.value(0, "DOVIZ").toString(), "€");
    EXPECT_EQ(borc.tablo.value(0, "ISLEMADI").toString(), "Aidat");
    EXPECT_EQ(borc.tablo.value(1, "SAAT").toTime(), QTime(9, 30));
    EXPECT_EQ(borc.tablo.value(1, "BORC").toDouble(), 80.0);
    EXPECT_TRUE(borc.tablo.value(1, "ALACAK").isNull());
}

TEST_F(PickerTest, CardAddedFromThePickerIsListedAtOnce)
{
    kart("VAROLAN");
    TfrmCariListEkstre *p = picker();
    ASSERT_EQ(p->cxGrid1->view()->rowCount(), 1);
    // Queued before the button is triggered, because the modal editor holds trigger() until it
    // closes. The lambda runs in the editor's event loop and has to close it, or the test would
    // hang.
    QTimer::singleShot(0, [] {
        ASSERT_NE(frmCariKayit, nullptr);
        ASSERT_TRUE(frmCariKayit->isModal());
        test::yaz(frmCariKayit->txtUnvanSirket, "picker'dan eklenen");
        frmCariKayit->barKaydet->trigger();
        frmCariKayit->close();
    });
    p->barCariEkle->trigger();
    EXPECT_EQ(frmCariKayit, nullptr);
    EXPECT_EQ(p->cxGrid1->view()->rowCount(), 2);
    // The title is stored in Turkish capitals, where i becomes İ; the doubled quote is the SQL
    // form of the apostrophe.
    EXPECT_EQ(count("select count(*) from TBLCARIKAYIT where UNVANSIRKET='PİCKER''DAN EKLENEN'"), 1);

    // With a card editor open elsewhere, the button does nothing.
    auto *acik = new TfrmCariKayit;
    acik->show();
    // No timer is queued this time, so the call has to return by itself, with the open editor
    // still the current one.
    p->barCariEkle->trigger();
    EXPECT_EQ(frmCariKayit, acik);
}

} // namespace

#include "test_carilistekstre.moc"
