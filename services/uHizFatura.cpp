/*
 * The window for one service invoice, a purchase (HAF) or a sale (HSF), either new or loaded from
 * the database. yeniHizFatura and hizFaturaAc create it, fill it through yeniFatura or
 * faturayiYukle and then show it. Hidden edit boxes hold the ids and mode marks that the methods
 * share, and m_satirlar holds the lines. SatirDinleyici turns changes of the lines into a new
 * calculation of the totals, which m_dolduruyor holds back during bulk fills. Save and delete
 * gather the form into a HizFatura and give core a SaveRequest whose callbacks do the writing.
 */
#include "services/uHizFatura.h"

#include "accounts/ledger.h"
#include "accounts/raporyardim.h"
#include "accounts/uVadeGunSay.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/secici.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/groups.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/belgeodeme.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "services/hizfatura.h"
#include "services/hizfaturabaski.h"
#include "services/uHizFaturaTnm.h"
#include "services/uHizFaturaList.h"
#include "services/uHizFirmaListe.h"
#include "stock/belgeformu.h"
#include "stock/stoksorgu.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QRadioButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace services {

// The constructor points this at the newest window. The destructor clears it if it still points at
// the dying window, so closing an older one does not lose the newer.
TfrmHizFatura *frmHizFatura = nullptr;

namespace {

const QString Yerlesim = QStringLiteral("HizFatura.ini");
const QString Acik = QStringLiteral("Açık");
// This text is also the test for a closed invoice: several methods compare the combo's current
// text with it, so the item and the comparisons must share this constant.
const QString Kapali = QStringLiteral("Kapalı");
// The mark kept in EditCarisiz for an invoice without account; an empty box means the invoice
// belongs to one.
const QString Carisiz = QStringLiteral("Carisiz");

using stock::toplamKutusu;

// Any kind other than HAF gets the sales title, matching yeniFatura, which stores any other kind
// as HSF.
QString turBasligi(const QString &islemTipi)
{
    return islemTipi == QLatin1String("HAF") ? QStringLiteral("HİZMET ALIŞ FİŞİ") : QStringLiteral("HİZMET SATIŞ FİŞİ");
}

// Selects an option with the group's signals blocked, so a choice made by code is not announced as
// one made by the user. Signals are on afterwards, whatever their state before.
void sinyalsiz(ui::RadioGroup *g, int i)
{
    g->blockSignals(true);
    g->setItemIndex(i);
    g->blockSignals(false);
}

// The line table: a unit name the lines' BIRIM cannot hold is refused where it is chosen, with its own
// message, and the line keeps the unit it had.
class HizSatirlari : public ui::MemTable
{
public:
    using MemTable::MemTable;
    using MemTable::setValue;
    // The check throws before the base class writes, which is why the old unit survives. The using
    // declaration above is needed because this override would otherwise hide the overload that
    // takes a field name.
    void setValue(int row, int field, const QVariant &v) override
    {
        if (fieldName(field).compare(QLatin1String("BIRIM"), Qt::CaseInsensitive) == 0)
            if (const std::optional<QString> red = birimKontrol(v.toString()))
                throw ui::GridError(*red);
        MemTable::setValue(row, field, v);
    }
};

} // namespace

// Follows the line table: every change runs the totals recalculation; a new line gets its defaults.
class TfrmHizFatura::SatirDinleyici : public ui::GridDataListener
{
public:
    explicit SatirDinleyici(TfrmHizFatura &f) : m_f(f) {}
    void dataReset() override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    // Defaults are written when neither guard is up: m_dolduruyor is false and EditNewRecord is
    // empty. faturayiYukle raises both while stored lines come in, so their values are not
    // overwritten. The totals call at the end runs in either case and returns at once during a
    // fill.
    void rowsInserted(int first, int count) override
    {
        // New-line defaults, unless an opener is loading stored lines.
        if (!m_f.m_dolduruyor && m_f.EditNewRecord->text().isEmpty()) {
            // Without the flag, the six writes to a row would come back through valueChanged, and
            // the totals would be calculated on half-filled lines.
            m_f.m_dolduruyor = true;
            for (int r = first; r < first + count; ++r) {
                m_f.m_satirlar->setValue(r, QStringLiteral("FATID"), 0);
                m_f.m_satirlar->setValue(r, QStringLiteral("TNMID"), 0);
                m_f.m_satirlar->setValue(r, QStringLiteral("MIKTAR"), 1.0);
                m_f.m_satirlar->setValue(r, QStringLiteral("KDV"), 18.0);
                // The direction code comes from the header, so EditHizFatHarGC has to be set
                // before lines are added: C for a purchase, G for a sale.
                m_f.m_satirlar->setValue(r, QStringLiteral("GCKOD"), m_f.EditHizFatHarGC->text().trimmed());
                m_f.m_satirlar->setValue(r, QStringLiteral("DOVIZ"), QStringLiteral("TL"));
            }
            m_f.m_dolduruyor = false;
        }
        m_f.cxGrid1DBTableView1DataControllerDataChanged();
    }
    void rowsRemoved(int, int) override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void valueChanged(int, int) override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }

private:
    TfrmHizFatura &m_f;
};

// Creates the controls first, then the grid and its data, then the connections, and attaches the
// table listener last. The kind and the contents are not set here; yeniFatura or faturayiYukle
// must follow before the window is of use.
TfrmHizFatura::TfrmHizFatura(QWidget *owner)
    : QWidget(owner, Qt::Window), m_satirlar(std::make_shared<HizSatirlari>(hizFaturaSatirAlanlari()))
{
    setObjectName(QStringLiteral("frmHizFatura"));
    setWindowTitle(QStringLiteral("HİZMET FATURASI"));
    // The window deletes itself when it closes, so a pointer returned by the openers is not valid
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1150, 650);
    hizFaturaListeSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barCariSec = core::komut(bar, QStringLiteral("barCariSec"), QStringLiteral("Cari Seç"), QKeySequence(Qt::Key_F12));
    barCariSec->setToolTip(QStringLiteral("Cari Listesini Aç"));
    barKayitEkle = core::komut(bar, QStringLiteral("barKayitEkle"), QStringLiteral("Kayıt Ekle"), QKeySequence(Qt::Key_F6));
    barKayitEkle->setToolTip(QStringLiteral("Açıklama Ekle"));
    barHizTanim = core::komut(bar, QStringLiteral("barHizTanim"), QStringLiteral("Tanım Ekle"), QKeySequence(Qt::Key_F11));
    barEkIslemler = core::komut(bar, QStringLiteral("barEkIslemler"), QStringLiteral("Ek İşlemler"),
                                QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Delete stays off until faturayiYukle opens an invoice for deletion.
    barSil->setEnabled(false);
    barArayaEkle = new QAction(QStringLiteral("Araya Ekle"), this);
    barArayaEkle->setObjectName(QStringLiteral("barArayaEkle"));
    barSatirSil = new QAction(QStringLiteral("Kayıt Sil"), this);
    barSatirSil->setObjectName(QStringLiteral("barSatirSil"));

    auto menuOgesi = [this](QMenu *m, const char *ad, const QString &baslik) {
        auto *a = new QAction(baslik, this);
        a->setObjectName(QString::fromLatin1(ad));
        m->addAction(a);
        return a;
    };
    menuEkIslemler = new QMenu(this);
    menuEkIslemler->setObjectName(QStringLiteral("menuEkIslemler"));
    barKdvAyirSecili = menuOgesi(menuEkIslemler, "barKdvAyirSecili", QStringLiteral("Seçili Kayıt için KDV yi Ayır"));
    barKdvAyirTumu = menuOgesi(menuEkIslemler, "barKdvAyirTumu", QStringLiteral("Bütün Kayıtlar İçin KDV yi Ayır"));
    barIrsaliyeBilgileri = menuOgesi(menuEkIslemler, "barIrsaliyeBilgileri", QStringLiteral("İrsaliye Bilgileri Girişi"));
    barTevkifatAc =
        menuOgesi(menuEkIslemler, "barTevkifatAc", QStringLiteral("Tevkifatlı Fatura İçin Oranları Aç"));
    barEkIslemler->setMenu(menuEkIslemler);
    menuYazdir = new QMenu(this);
    menuYazdir->setObjectName(QStringLiteral("menuYazdir"));
    barFaturaYazdir = menuOgesi(menuYazdir, "barFaturaYazdir", QStringLiteral("Faturayı Yazdır"));
    barResmiYazdir = menuOgesi(menuYazdir, "barResmiYazdir", QStringLiteral("Faturayı Yazdır [Resmi]"));
    barTevkifatliYazdir = menuOgesi(menuYazdir, "barTevkifatliYazdir", QStringLiteral("Tevkifatlı Fatura Yazdır [Resmi]"));
    barIrsaliyeYazdir = menuOgesi(menuYazdir, "barIrsaliyeYazdir", QStringLiteral("İrsaliyeyi Yazdır [Resmi]"));
    barYazdir->setMenu(menuYazdir);
    // These two actions have no handler of their own, so a click on their buttons has to open the
    // menu at once.
    for (QAction *a : {barEkIslemler, barYazdir})
        if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            b->setPopupMode(QToolButton::InstantPopup);

    auto metinKutusu = [this](const char *ad, int uzunluk) {
        auto *t = core::adli(new ui::TextEdit(this), ad);
        t->setMaxLength(uzunluk);
        return t;
    };
    // State kept as text in boxes the user does not see. EditNewRecord is a gate rather than a
    // value: while it holds text, inserted rows get no defaults.
    EditIslemTipi = core::gizliKutu(this, QStringLiteral("EditIslemTipi"));
    EditHizFatHarGC = core::gizliKutu(this, QStringLiteral("EditHizFatHarGC"));
    EditCarisiz = core::gizliKutu(this, QStringLiteral("EditCarisiz"));
    EditHizFaturaID = core::gizliKutu(this, QStringLiteral("EditHizFaturaID"));
    EditCariID = core::gizliKutu(this, QStringLiteral("EditCariID"));
    EditKasaID = core::gizliKutu(this, QStringLiteral("EditKasaID"));
    EditBnkHesapID = core::gizliKutu(this, QStringLiteral("EditBnkHesapID"));
    EditKesOran = core::gizliKutu(this, QStringLiteral("EditKesOran"));
    EditNewRecord = core::gizliKutu(this, QStringLiteral("EditNewRecord"));

    txtFaturaKodu = metinKutusu("txtFaturaKodu", 20);
    // The user cannot type a code; it comes from a stored invoice or from the save, which puts it
    // here after writing. With click focus, the Tab key passes over the box.
    txtFaturaKodu->setReadOnly(true);
    txtFaturaKodu->setFocusPolicy(Qt::ClickFocus);
    txtHizFaturaTuru = core::adli(new ui::ComboBox(this), "txtHizFaturaTuru");
    txtHizFaturaTuru->setItems({Acik, Kapali});
    txtHizFaturaTuru->setItemIndex(0);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setItemIndex(0);
    // Hidden, but still the place where the invoice's currency lives: faturaBilgisi and yazdir
    // turn its index into a currency code.
    txtParaAdi->hide();
    txtFaturaTarihi = core::adli(new ui::DateEdit(this), "txtFaturaTarihi");
    txtFaturaSaati = core::adli(new ui::TimeEdit(this), "txtFaturaSaati");
    txtFaturaNo = metinKutusu("txtFaturaNo", 20);
    txtFaturaNo->setToolTip(QStringLiteral("Fatura No"));
    txtVadeTarihi = core::adli(new ui::DateEdit(this), "txtVadeTarihi");
    btnVadeGunSayisi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnVadeGunSayisi");
    btnVadeGunSayisi->setFixedWidth(28);
    btnVadeGunSayisi->setToolTip(QStringLiteral("Vade Gün Sayısı Belirle"));
    txtFiiliTesTarih = core::adli(new ui::DateEdit(this), "txtFiiliTesTarih");
    bntFiiliTesVade = core::adli(new QPushButton(QStringLiteral("..."), this), "bntFiiliTesVade");
    bntFiiliTesVade->setFixedWidth(28);
    txtFirmaAdi = metinKutusu("txtFirmaAdi", 100);
    txtFirmaAdi->setToolTip(QStringLiteral("Listeyi Aç [F12]"));
    btnFirmaSec = core::adli(new QPushButton(QStringLiteral("Cari Seç [F12]"), this), "btnFirmaSec");
    txtFirmaAdresi = metinKutusu("txtFirmaAdresi", 200);
    // The columns IL and ILCE hold 20 characters.
    txtIl = metinKutusu("txtIl", 20);
    txtIlce = metinKutusu("txtIlce", 20);
    txtVergiDairesi = metinKutusu("txtVergiDairesi", 50);
    txtVergiNo = metinKutusu("txtVergiNo", 50);
    // The waybill boxes are filled by the waybill dialog and not shown.
    txtIrsaliyeNo = metinKutusu("txtIrsaliyeNo", 20);
    txtIrsaliyeNo->hide();
    txtIrsaliyeTarihi = core::adli(new ui::DateEdit(this), "txtIrsaliyeTarihi");
    txtIrsaliyeTarihi->hide();
    txtIrsaliyeSaati = core::adli(new ui::TimeEdit(this), "txtIrsaliyeSaati");
    txtIrsaliyeSaati->hide();
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot", 300);
    txtIlgiliNot->setToolTip(QStringLiteral("Fatura Notunu Yazınız"));
    txtIlgiliNot->installEventFilter(this);
    txtAciklama1 = metinKutusu("txtAciklama1", 50);
    txtAciklama1->setPlaceholderText(QStringLiteral("Ek Açıklama"));

    gbOdeme = core::adli(new QGroupBox(this), "gbOdeme");
    rgHizOdemeSekli = core::adli(new ui::RadioGroup(gbOdeme), "rgHizOdemeSekli");
    rgHizOdemeSekli->setTitle(QStringLiteral("ÖDEME ŞEKLİ"));
    rgHizOdemeSekli->setItems({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")});
    rgHizOdemeSekli->setColumns(2);
    rgHizOdemeSekli->setEnabled(false);
    // The value of both lookup combos is the ID of the chosen record; the names are for display.
    txtKasaAdi = core::adli(new ui::LookupCombo(gbOdeme), "txtKasaAdi");
    txtKasaAdi->setSource(cashbank::kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    txtPosHesap = core::adli(new ui::LookupCombo(gbOdeme), "txtPosHesap");
    txtPosHesap->setSource(cashbank::hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI;KESORAN"));
    txtKasaAdi->setEnabled(false);
    txtPosHesap->setEnabled(false);
    {
        auto *g = new QGridLayout(gbOdeme);
        g->addWidget(rgHizOdemeSekli, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Kasa"), gbOdeme), 1, 0);
        g->addWidget(txtKasaAdi, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Pos Hesap"), gbOdeme), 2, 0);
        g->addWidget(txtPosHesap, 2, 1);
    }
    gbOdeme->hide();

    {
        // The group is built by a shared helper. Its parts are kept in members because tevkifat()
        // reads them and faturayiYukle fills them.
        const stock::TevkifatKutulari t = stock::tevkifatGrubu(this);
        grTevkifat = t.grup;
        chkTevkifat = t.secim;
        txtPay = t.pay;
        lblPayBolu = t.bolu;
        txtPayda = t.payda;
    }
    // The fraction boxes start hidden within a group that is hidden as well. The menu command or a
    // stored invoice with withholding shows the group, and ticking its box then shows the
    // fraction.
    tevkifatGoster(false);
    grTevkifat->hide();

    txtBrutTutar = toplamKutusu(this, "txtBrutTutar", true);
    txtIskontoTutar = toplamKutusu(this, "txtIskontoTutar", true);
    txtKdvTutar = toplamKutusu(this, "txtKdvTutar", true);
    txtNetTutar = toplamKutusu(this, "txtNetTutar", true);
    // The boxes are set to three decimals while the mask shows two, so what is seen can be shorter
    // than the value held.
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar}) {
        a->setDecimals(3);
        a->setDisplayMask(QStringLiteral(",0.00 ₺;-,0.00 ₺"));
    }

    auto *ust = new QGridLayout;
    auto etiket = [this](const QString &t) { return new QLabel(t, this); };
    stock::alanlariYerlestir(ust, this, {
        {QStringLiteral("Kayıt Kodu"), txtFaturaKodu, 0, 0},
        {QStringLiteral("Türü"), txtHizFaturaTuru, 1, 0},
        {QStringLiteral("Fatura Tarih"),
         stock::yanyana({txtFaturaTarihi, etiket(QStringLiteral("Saat")), txtFaturaSaati}), 2, 0},
        {QStringLiteral("Fiş No"), txtFaturaNo, 3, 0},
        {QStringLiteral("Vadesi"), stock::yanyana({txtVadeTarihi, btnVadeGunSayisi}), 4, 0},
        {QStringLiteral("Fiili Teslim"), stock::yanyana({txtFiiliTesTarih, bntFiiliTesVade}), 5, 0},
        {QStringLiteral("Firma Adı"), stock::yanyana({txtFirmaAdi, btnFirmaSec}), 0, 2},
        {QStringLiteral("Adresi"), txtFirmaAdresi, 1, 2},
        {QStringLiteral("İl"), stock::yanyana({txtIl, etiket(QStringLiteral("İlçe")), txtIlce}), 2, 2},
        {QStringLiteral("Vergi Daire"), txtVergiDairesi, 3, 2},
        {QStringLiteral("Vergi No"), txtVergiNo, 4, 2}
    });
    // Labels stand in columns 0 and 2, so the spare width goes to columns 1 and 3, where the boxes
    // are.
    ust->setColumnStretch(1, 2);
    ust->setColumnStretch(3, 3);
    auto *sag = new QVBoxLayout;
    sag->addWidget(gbOdeme);
    sag->addWidget(grTevkifat);
    sag->addStretch(1);
    auto *basBolum = new QHBoxLayout;
    basBolum->addLayout(ust, 3);
    basBolum->addLayout(sag, 1);

    cxGrid1 = stock::satirGridi(this, ui::FindMode::Filter);
    cxGrid1->setFindUpperCase(true);
    stock::SatirKolonlari kolon(false, stock::SifirMetinleri, QStringLiteral(",0.00 ₺;-,0.00 ₺"));
    auto salt = [&kolon](ui::GridColumn &c) { kolon.salt(c); };
    kolon("KOD", "Kod", false, 90).maxLength = 30;
    kolon("CINS", "Açıklama", true, 320).maxLength = 100;
    {
        // Unit names come from the stock units; the lines' column holds 10 characters.
        ui::GridColumn &c = kolon("BIRIM", "Birim", true, 70);
        // The choices are not set here; birimListesiniDoldur supplies them at the end of
        // construction and again when the unit table changes.
        c.kind = ui::ColumnKind::DropDown;
        c.alignment = Qt::AlignCenter;
    }
    {
        ui::GridColumn &c = kolon("MIKTAR", "Miktar", true, 80);
        c.displayMask = QStringLiteral("#,##0.####");
        c.maxLength = 10;
        c.blankTexts = stock::SifirMetinleri;
    }
    {
        ui::GridColumn &c = kolon("FIYAT", "Birim Fiyat", true, 120);
        // A unit price can show up to six decimals, although the amounts made from it show two.
        c.displayMask = QStringLiteral(",0.###### ₺;-,0.###### ₺");
        c.maxLength = 12;
        c.blankTexts = stock::SifirMetinleri;
    }
    salt(kolon("BRUTTUTAR", "Tutar", true, 100));
    {
        ui::GridColumn &c = kolon("ISKONTO", "%İsk.", false, 55);
        c.displayMask = QStringLiteral(",0.0 %;-,0.0 %");
        c.maxLength = 3;
        c.blankTexts = stock::SifirMetinleri;
    }
    salt(kolon("ISKTUTAR", "İsk. Tutar", false, 90));
    {
        ui::GridColumn &c = kolon("KDV", "Kdv", true, 50);
        c.displayMask = QStringLiteral(",0. %;-,0. %");
        c.maxLength = 3;
        c.blankTexts = stock::SifirMetinleri;
    }
    salt(kolon("KDVTUTAR", "Kdv Tutar", true, 90));
    salt(kolon("NETTUTAR", "Net Tutar", true, 100));
    {
        ui::GridColumn &c = kolon("AMBALAJDURUM", "Ambalaj Durum", false, 90);
        c.kind = ui::ColumnKind::DropDown;
        // The empty first entry lets the user take a chosen state back.
        c.dropDownItems = {QString(), QStringLiteral("Paketli"), QStringLiteral("Kutuda"), QStringLiteral("Açıkta")};
    }
    kolon("GCKOD", "G/C", false, 40).readOnly = true;
    cxGrid1->setColumns(kolon.al());
    {
        const char *maske = ",0.00 ₺;-,0.00 ₺";
        // The footer adds up the columns as they stand. The boxes below are filled from
        // hizFaturaToplami, which is also given the withholding, so the two need not agree.
        cxGrid1->setSummaries({accounts::toplamOgesi("BRUTTUTAR", maske), accounts::toplamOgesi("ISKTUTAR", maske),
                               accounts::toplamOgesi("KDVTUTAR", maske), accounts::toplamOgesi("NETTUTAR", maske)});
    }
    cxGrid1->setData(m_satirlar);

    QGridLayout *toplamlar = stock::toplamIzgarasi(this, {{QStringLiteral("Tutar"), txtBrutTutar, 0, 0},
                                                          {QStringLiteral("Toplam İskonto"), txtIskontoTutar, 1, 0},
                                                          {QStringLiteral("Toplam Kdv"), txtKdvTutar, 0, 2},
                                                          {QStringLiteral("Net Tutar"), txtNetTutar, 1, 2}});
    stock::belgeGovdesi(this, bar, {basBolum}, cxGrid1, stock::notluAlt(txtIlgiliNot, txtAciklama1, toplamlar));

    core::yeniKomutunuBagla(this, barYeni, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barCariSec, &QAction::triggered, this, [this] { barCariSecClick(); });
    connect(barKayitEkle, &QAction::triggered, this, [this] { barKayitEkleClick(); });
    connect(barArayaEkle, &QAction::triggered, this, [this] { barArayaEkleClick(); });
    connect(barSatirSil, &QAction::triggered, this, [this] { barSatirSilClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(barHizTanim, &QAction::triggered, this, [this] { barHizTanimClick(); });
    connect(barFaturaYazdir, &QAction::triggered, this, [this] { yazdir(HizBaski::Fatura); });
    connect(barResmiYazdir, &QAction::triggered, this, [this] { yazdir(HizBaski::Resmi); });
    connect(barTevkifatliYazdir, &QAction::triggered, this, [this] { yazdir(HizBaski::Tevkifatli); });
    connect(barIrsaliyeYazdir, &QAction::triggered, this, [this] { yazdir(HizBaski::Irsaliye); });
    // The flag tells barKdvAyirClick whether to treat the focused line (false) or the whole table
    // (true).
    connect(barKdvAyirSecili, &QAction::triggered, this, [this] { barKdvAyirClick(false); });
    connect(barKdvAyirTumu, &QAction::triggered, this, [this] { barKdvAyirClick(true); });
    connect(barIrsaliyeBilgileri, &QAction::triggered, this, [this] { sales::irsaliyeBilgileriGir(this, true); });
    connect(barTevkifatAc, &QAction::triggered, this, [this] { barTevkifatAcClick(); });
    connect(btnFirmaSec, &QPushButton::clicked, this, [this] { barCariSecClick(); });
    connect(btnVadeGunSayisi, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(1); });
    connect(bntFiiliTesVade, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(2); });
    // activated is sent for a choice by the user, not for setCurrentIndex. faturayiYukle relies on
    // this: it sets the kind by code, and acikYap must not run and wipe the payment target.
    connect(txtHizFaturaTuru, &QComboBox::activated, this, [this] { txtHizFaturaTuruClick(); });
    // The buttons' clicked signal is used because it does not fire when code selects an option;
    // loading an invoice thus does not replace its stored cash box or account with a preset.
    for (int i = 0; i < rgHizOdemeSekli->count(); ++i)
        connect(static_cast<QAbstractButton *>(rgHizOdemeSekli->button(i)), &QAbstractButton::clicked, this, [this] { rgHizOdemeSekliClick(); });
    connect(txtKasaAdi, &ui::LookupCombo::editValueChanged, this, [this] { kasaSecildi(); });
    connect(txtPosHesap, &ui::LookupCombo::editValueChanged, this, [this] { hesapSecildi(); });
    // Unlike clicked, toggled also fires when code changes the state, so loading an invoice with
    // withholding opens the fraction boxes through this same path.
    connect(chkTevkifat, &QCheckBox::toggled, this, [this](bool acik) {
        tevkifatGoster(acik);
        cxGrid1DBTableView1DataControllerDataChanged();
    });
    // A change in the numerator or the denominator alters the totals without touching a line, so
    // the table listener would not notice it.
    for (ui::AmountEdit *a : {txtPay, txtPayda})
        connect(a, &ui::AmountEdit::valueChanged, this, [this] { cxGrid1DBTableView1DataControllerDataChanged(); });

    core::GridAyarYukle(*cxGrid1, Yerlesim, false);
    birimListesiniDoldur();

    ui::TDosMove *dosMove = core::DosMoveKur(this);
    for (ui::DateEdit *d : {txtFaturaTarihi, txtVadeTarihi, txtFiiliTesTarih})
        dosMove->bindDropDown(d);
    dosMove->bindDropDown(txtHizFaturaTuru);
    dosMove->bindDropDown(txtKasaAdi);
    dosMove->bindDropDown(txtPosHesap);
    // The key navigation between boxes is switched off while the focus is in the grid, which needs
    // those keys for its cells. When the focus goes to another window or leaves the application,
    // the last state stays. Using this window as the context ends the connection with it.
    connect(qApp, &QApplication::focusChanged, this, [this, dosMove](QWidget *, QWidget *simdi) {
        if (simdi && isAncestorOf(simdi))
            dosMove->setActive(!cxGrid1->isAncestorOf(simdi));
    });
    core::ListRefresh::instance().registerList(this, {QStringLiteral("TBLSTOKBIRIM")}, [this] { birimListesiniDoldur(); });
    // Attached last, because the recalculation it starts reads the withholding controls and writes
    // the total boxes, which must exist by then.
    m_dinleyici = std::make_unique<SatirDinleyici>(*this);
    m_satirlar->addListener(m_dinleyici.get());
    frmHizFatura = this;
}

// The listener goes first: the grid shares ownership of the line table, which could therefore
// outlive the listener and call a dead object. The layout is saved here when closeEvent has not
// done so, for example when the owner deletes the window without closing it.
TfrmHizFatura::~TfrmHizFatura()
{
    m_satirlar->removeListener(m_dinleyici.get());
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, Yerlesim);
    if (frmHizFatura == this)
        frmHizFatura = nullptr;
}

// Refills the unit choices of the BIRIM column. The list starts with an empty entry so that a unit
// can be removed, and that entry is all it holds when there is no connection or the read fails.
void TfrmHizFatura::birimListesiniDoldur()
{
    QStringList adlar{QString()};
    stock::sorgulariKaydet();
    try {
        if (core::frmDmDac && core::frmDmDac->isConnected()) {
            const db::RowSet rows = stock::sorguOku(stock::Sorgu::QryStokBirim);
            for (int r = 0; r < rows.rowCount(); ++r)
                adlar << rows.value(r, QStringLiteral("BIRIMADI")).toString().trimmed();
        }
    } catch (const db::Error &) {
        // No unit names: the cell stays empty.
    }
    ui::GridView *v = cxGrid1->view();
    v->setColumnDropDown(v->columnIndex(QStringLiteral("BIRIM")), adlar);
}

void TfrmHizFatura::tevkifatGoster(bool acik)
{
    // The casts give the list one element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget *w : {static_cast<QWidget *>(txtPay), static_cast<QWidget *>(lblPayBolu),
                       static_cast<QWidget *>(txtPayda)})
        w->setVisible(acik);
    chkTevkifat->setStyleSheet(acik ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

// An empty name marks the invoice as one without account. For a sale and the name ABC the title
// becomes "HİZMET SATIŞ FİŞİ - ABC - ".
void TfrmHizFatura::basligiYaz(const QString &unvan)
{
    const QString tur = turBasligi(EditIslemTipi->text().trimmed());
    setWindowTitle(unvan.isEmpty() ? tur + QStringLiteral(" - CARİSİZ -") : tur + QStringLiteral(" - ") + unvan +
                                                                                 QStringLiteral(" - "));
}

// Prepares the form for a new invoice. The kind, the direction and the account mark are set before
// barYeniClick, which uses the kind for the title and leaves these three boxes alone. An account
// id is then looked up and its card copied into the firm boxes.
void TfrmHizFatura::yeniFatura(const QString &islemTipi, bool carisiz, qint64 cariId)
{
    const bool alis = islemTipi == QLatin1String("HAF");
    EditIslemTipi->setText(alis ? QStringLiteral("HAF") : QStringLiteral("HSF"));
    EditHizFatHarGC->setText(alis ? QStringLiteral("C") : QStringLiteral("G"));
    EditCarisiz->setText(carisiz ? Carisiz : QString());
    barYeniClick();
    // A negative index, meaning no match, falls back to the first currency; without this the combo
    // would have no selection.
    txtParaAdi->setCurrentIndex(std::max(0, core::varsayilanParaIndeksi()));
    const QString tur = turBasligi(EditIslemTipi->text());
    // barYeniClick has just written the title of an invoice without account, which is wrong for
    // one that will get an account.
    setWindowTitle(carisiz ? tur + QStringLiteral(" - CARİSİZ -") : tur);
    if (!carisiz && cariId != 0 && core::frmDmDac) {
        accounts::sorgulariKaydet();
        // The query object belongs to the data module and may still be open from an earlier use,
        // so it is closed before the parameter is set. openAll returns the rows as a set of their
        // own, so closing it again is possible before they are used.
        db::Query &q = core::frmDmDac->query(accounts::Sorgu::QryCariKayitBul);
        q.close();
        q.setParam(QStringLiteral("CID"), cariId);
        const db::RowSet kart = q.openAll();
        q.close();
        // If the card is not found, the id box stays empty and the form opens with blank firm
        // boxes.
        if (kart.rowCount() > 0) {
            auto m = [&kart](const char *alan) { return kart.value(0, QString::fromLatin1(alan)).toString().trimmed(); };
            EditCariID->setText(QString::number(cariId));
            txtFirmaAdi->setText(m("UNVANSIRKET"));
            txtFirmaAdresi->setText(m("FATURAADRESI"));
            txtIl->setText(m("IL"));
            txtIlce->setText(m("ILCE"));
            txtVergiDairesi->setText(m("VERGIDAIRE"));
            txtVergiNo->setText(m("VERGINO"));
            basligiYaz(m("UNVANSIRKET"));
        }
    }
    // Comes last, so that the values filled in above count as the starting state and not as
    // changes by the user.
    core::kayitTemiz(this);
}

// Empties the form for another invoice of the same kind; the kind, the direction and the account
// mark are kept. yeniFatura uses it as its first step.
void TfrmHizFatura::barYeniClick()
{
    // Clearing the table would otherwise start the recalculation; the total boxes are set to zero
    // by hand further down.
    m_dolduruyor = true;
    m_satirlar->clear();
    m_dolduruyor = false;
    for (QLineEdit *e : {EditHizFaturaID, EditCariID, EditKasaID, EditBnkHesapID, static_cast<QLineEdit *>(txtFaturaKodu),
                         static_cast<QLineEdit *>(txtFirmaAdi), static_cast<QLineEdit *>(txtFirmaAdresi),
                         static_cast<QLineEdit *>(txtIl), static_cast<QLineEdit *>(txtIlce),
                         static_cast<QLineEdit *>(txtVergiDairesi), static_cast<QLineEdit *>(txtVergiNo),
                         static_cast<QLineEdit *>(txtFaturaNo)})
        e->clear();
    // The hint is real text in the box, not a Qt placeholder; eventFilter looks after it.
    txtIlgiliNot->setText(NotYeri);
    txtVadeTarihi->clear();
    txtFiiliTesTarih->setToday();
    txtFaturaTarihi->setToday();
    txtIrsaliyeTarihi->setToday();
    txtFaturaSaati->setCurrentTime();
    txtIrsaliyeSaati->setCurrentTime();
    // An open invoice: the payment controls of a closed one go with the kind.
    txtHizFaturaTuru->setCurrentIndex(0);
    acikYap();
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar})
        a->setRawValue(0);
    setWindowTitle(turBasligi(EditIslemTipi->text().trimmed()) + QStringLiteral(" - CARİSİZ -"));
}

// Fills the form from the stored invoice and returns false when the id has no record. With silme
// the window serves for deleting, otherwise for saving. The database reads come before the first
// box is written, so an error in them leaves the form as it was.
bool TfrmHizFatura::faturayiYukle(qint64 id, bool silme)
{
    hizFaturaSorgulariniKaydet();
    // An account deleted since comes back as an invoice without account, its id gone with it.
    const std::optional<HizFaturaKaydi> kayit = hizFaturaYukle(*core::frmDmDac, id);
    if (!kayit)
        return false;
    const db::RowSet har = core::frmDmDac->okuHepsi(Sorgu::QryHizFaturaHar2, {{QStringLiteral("HFID"), id}});
    const HizFatura &f = kayit->fatura;

    EditNewRecord->setText(QStringLiteral("1"));
    m_dolduruyor = true;
    // The flag must come down on an error too; left up, it would keep the totals from being
    // calculated for as long as the window lives. The error then goes on to the caller.
    try {
        m_satirlar->clear();
        hizSatirlariDoldur(*m_satirlar, har);
    } catch (...) {
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
    // The stored lines are in: every line added from now on is the user's and gets the new-line defaults.
    EditNewRecord->clear();

    const bool alis = f.islemTipi == IslemAlis;
    EditIslemTipi->setText(alis ? IslemAlis : IslemSatis);
    EditHizFatHarGC->setText(alis ? QStringLiteral("C") : QStringLiteral("G"));
    const bool cariVar = f.cariId != 0;
    EditHizFaturaID->setText(QString::number(id));
    EditCariID->setText(cariVar ? QString::number(f.cariId) : QStringLiteral("0"));
    EditCarisiz->setText(cariVar ? QString() : Carisiz);
    txtFaturaKodu->setText(f.fatKod);
    txtFaturaTarihi->setDate(f.tarih);
    txtFaturaSaati->setStoredTime(f.saat);
    // An invoice may have no due date; the box is then emptied, since an invalid date is no date
    // to show.
    if (f.vade.isValid())
        txtVadeTarihi->setDate(f.vade);
    else
        txtVadeTarihi->clear();
    txtFirmaAdi->setText(f.firmaAdi);
    txtFirmaAdresi->setText(f.firmaAdres);
    txtIl->setText(f.il);
    txtIlce->setText(f.ilce);
    txtVergiDairesi->setText(f.vergiDaire);
    txtVergiNo->setText(f.vergiNo);
    txtFaturaNo->setText(f.faturaNo);
    txtIrsaliyeNo->setText(f.irsaliyeNo);
    if (f.irsTarih.isValid())
        txtIrsaliyeTarihi->setDate(f.irsTarih);
    if (f.irsSaat.isValid())
        txtIrsaliyeSaati->setStoredTime(f.irsSaat);
    if (f.fiiliTeslim.isValid())
        txtFiiliTesTarih->setDate(f.fiiliTeslim);
    else
        txtFiiliTesTarih->clear();
    // The fraction is filled before the box is ticked below: ticking starts a recalculation, which
    // should already find the stored numerator and denominator.
    if (f.tevkifat.var) {
        grTevkifat->show();
        txtPay->setRawValue(f.tevkifat.pay.raw());
        txtPayda->setRawValue(f.tevkifat.payda.raw());
    }
    chkTevkifat->setChecked(f.tevkifat.var);
    txtNetTutar->setRawValue(kayit->fatNetTutar.raw());
    // A currency that is not in the list gives a negative index and is shown as the first one.
    txtParaAdi->setCurrentIndex(std::max(0, ledgers::dovizIndex(f.doviz)));
    txtIlgiliNot->setText(f.ilgiliNot.isEmpty() ? NotYeri : f.ilgiliNot);
    txtAciklama1->setText(f.aciklama1);

    // Setting the index does not run the click handler, so the payment group is shown or hidden
    // here.
    txtHizFaturaTuru->setCurrentIndex(f.kapali ? 1 : 0);
    gbOdeme->setVisible(f.kapali);
    // Both targets are emptied first and then filled from what is stored, so nothing from an
    // earlier invoice remains.
    EditKasaID->clear();
    EditBnkHesapID->clear();
    EditKesOran->setText(QStringLiteral("0"));
    txtKasaAdi->setValue(QVariant());
    txtPosHesap->setValue(QVariant());
    // A stored cash box selects option 0, cash, and locks the bank account. The next block does
    // the reverse for option 1, card; it runs second, so an invoice with both ids ends up on card.
    if (f.kasaId != 0) {
        txtKasaAdi->setEnabled(true);
        rgHizOdemeSekli->setEnabled(true);
        sinyalsiz(rgHizOdemeSekli, 0);
        txtKasaAdi->setValue(f.kasaId);
        EditKasaID->setText(QString::number(f.kasaId));
        txtPosHesap->setEnabled(false);
    }
    if (f.hesapId != 0) {
        txtPosHesap->setEnabled(true);
        rgHizOdemeSekli->setEnabled(true);
        sinyalsiz(rgHizOdemeSekli, 1);
        txtPosHesap->setValue(f.hesapId);
        EditBnkHesapID->setText(QString::number(f.hesapId));
        // QString::number writes a decimal point whatever the system language, for example 2.5,
        // and faturaBilgisi reads the text back with the C locale. Both sides must keep to this
        // form.
        EditKesOran->setText(QString::number(f.kesOran.toDouble()));
        txtKasaAdi->setEnabled(false);
    }
    basligiYaz(cariVar ? kayit->cariUnvan : QString());
    // Ties the stamp read with the invoice to the id box, the same box that the save and delete
    // requests name as idEdit.
    core::rememberLoaded(EditHizFaturaID, kayit->damga);
    // A loaded window offers either save or delete, depending on silme, and no new invoice.
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    cxGrid1DBTableView1DataControllerDataChanged();
    // Must follow the last write to the form: yazdir refuses to print a form with unsaved changes,
    // and a freshly loaded invoice has to be printable.
    core::kayitTemiz(this);
    return true;
}

// Calculates the four totals afresh from the whole table instead of adjusting them, so it can be
// called after any change and more than once. During a bulk fill it returns at once, and whoever
// raised the flag has to bring the totals up to date.
void TfrmHizFatura::cxGrid1DBTableView1DataControllerDataChanged()
{
    if (m_dolduruyor)
        return;
    const HizFaturaToplami t = hizFaturaToplami(*m_satirlar, tevkifat());
    txtBrutTutar->setRawValue(t.brut.raw());
    txtIskontoTutar->setRawValue(t.iskonto.raw());
    txtKdvTutar->setRawValue(t.kdv.raw());
    txtNetTutar->setRawValue(t.net.raw());
}

void TfrmHizFatura::barKayitEkleClick()
{
    // An empty mark lets SatirDinleyici give the coming row its defaults, so this has to happen
    // before the row is inserted.
    EditNewRecord->clear();
    stock::satirEkle(*cxGrid1, QStringLiteral("CINS"));
}

void TfrmHizFatura::barArayaEkleClick()
{
    EditNewRecord->clear();
    stock::arayaEkle(*cxGrid1, QStringLiteral("CINS"));
}

void TfrmHizFatura::barSatirSilClick() { cxGrid1->deleteFocusedRow(); }

void TfrmHizFatura::barKayitBulClick() { core::bulPaneliAcKapat(*cxGrid1); }

// Adds a line for a definition picked in the definitions window. The unit is checked before the
// row exists: the table would throw for a unit it cannot hold, whereas here the user gets a
// message and no line is added.
void TfrmHizFatura::tanimEkle(const HizFaturaTanimi &tanim)
{
    if (const std::optional<QString> red = birimKontrol(tanim.birim)) {
        ui::showMessage(*red, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    EditNewRecord->clear();
    const int r = tanimSatiriEkle(*m_satirlar, tanim);
    cxGrid1DBTableView1DataControllerDataChanged();
    // The focus moves once the current event is finished, when the view has had its chance to take
    // in the row. r counts rows of the table and is translated to a view row; a negative result
    // means the row is not in the view, for instance because a filter hides it.
    QTimer::singleShot(0, this, [this, r] {
        const int v = cxGrid1->view()->viewRow(r);
        if (v >= 0)
            cxGrid1->focusCell(v, QStringLiteral("MIKTAR"), true);
    });
}

void TfrmHizFatura::barHizTanimClick()
{
    // The definitions window serves this invoice: a double click on a definition adds its line here.
    QPointer<TfrmHizFaturaTnm> d = new TfrmHizFaturaTnm(this);
    d->VeriAlHizFatura = this;
    connect(d, &TfrmHizFaturaTnm::tanimSecildi, this, [this](const HizFaturaTanimi &t) { tanimEkle(t); });
    d->exec();
    delete d.data();
}

void TfrmHizFatura::yazdir(HizBaski tur)
{
    // A print shows what is stored: an invoice never saved, or changed since its last save, is saved first.
    if (core::gizliId(EditHizFaturaID) == 0 || core::kaydedilmemisDegisiklik(this)) {
        ui::showMessage(YazdirKaydetMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    // The title and the currency code are taken from the form, while the invoice itself is passed
    // as an id.
    HizBaskiIstegi istek;
    istek.tur = tur;
    istek.faturaId = core::gizliId(EditHizFaturaID);
    istek.baslik = windowTitle();
    istek.doviz = ledgers::dovizKodu(std::max(0, txtParaAdi->currentIndex()));
    hizFaturaYazdir(*core::frmDmDac, istek, this);
}

void TfrmHizFatura::barKdvAyirClick(bool tumu)
{
    if (m_satirlar->rowCount() == 0)
        return;
    // For kdvAyir a row of -1 stands for the whole table. focusedDataRow can also be negative when
    // no line has the focus, so that case must return here; otherwise a command for one line would
    // change them all.
    const int r = tumu ? -1 : cxGrid1->focusedDataRow();
    if (!tumu && r < 0)
        return;
    kdvAyir(*m_satirlar, r);
}

// isHidden asks for the group's own state, not whether it can be seen at this moment, so the
// switch also works while the window is not on screen.
void TfrmHizFatura::barTevkifatAcClick() { grTevkifat->setVisible(grTevkifat->isHidden()); }

// Makes the invoice an open one: the payment controls are locked and the target is dropped, so
// that none is saved with it. The id boxes are cleared after the combos, whose change signal leads
// to handlers that write these boxes.
void TfrmHizFatura::acikYap()
{
    gbOdeme->hide();
    rgHizOdemeSekli->setEnabled(false);
    txtKasaAdi->setEnabled(false);
    txtPosHesap->setEnabled(false);
    txtKasaAdi->setValue(QVariant());
    txtPosHesap->setValue(QVariant());
    EditKasaID->clear();
    EditBnkHesapID->clear();
    EditKesOran->setText(QStringLiteral("0"));
}

// Makes the invoice a closed one and starts with cash: the cash box comes from the preset and the
// bank account is emptied and locked. Choosing card afterwards goes through rgHizOdemeSekliClick.
void TfrmHizFatura::kapaliYap()
{
    gbOdeme->show();
    rgHizOdemeSekli->setEnabled(true);
    sinyalsiz(rgHizOdemeSekli, 0);
    txtKasaAdi->setEnabled(true);
    txtPosHesap->setEnabled(false);
    txtPosHesap->setValue(QVariant());
    EditBnkHesapID->clear();
    EditKesOran->setText(QStringLiteral("0"));
    const qint64 kasa = onayar(OdemeSekli::Nakit).kasaId;
    // A preset id of 0 becomes an empty value, so the combo shows no cash box instead of looking
    // for a record 0.
    txtKasaAdi->setValue(kasa == 0 ? QVariant() : QVariant(kasa));
    // Called directly so that EditKasaID is also filled when the combo already had this value and
    // reports no change.
    kasaSecildi();
}

// Finds the cash box or bank account to propose for the given way of payment. Without a connection
// the session defaults are used; both ids are then filled in, whichever way was asked for.
OdemeOnayari TfrmHizFatura::onayar(OdemeSekli odeme) const
{
    // This invoice's own payment target (a new one has none): never what another invoice left behind.
    if (!core::frmDmDac || !core::frmDmDac->isConnected()) {
        OdemeOnayari o;
        o.kasaId = core::session().VarsayilanKasaID;
        o.hesapId = core::session().VarsayilanHesapID;
        return o;
    }
    return odemeOnayari(*core::frmDmDac, core::gizliId(EditHizFaturaID), odeme);
}

void TfrmHizFatura::txtHizFaturaTuruClick()
{
    if (txtHizFaturaTuru->currentText() == Kapali)
        kapaliYap();
    else
        acikYap();
}

// Option 0 is cash and 1 is card; with nothing selected, nothing happens. The preset is asked for
// again at each switch, so a target chosen by hand gives way to it.
void TfrmHizFatura::rgHizOdemeSekliClick()
{
    const int secim = rgHizOdemeSekli->itemIndex();
    const bool kapali = txtHizFaturaTuru->currentText() == Kapali;
    if (secim == 0) {
        sales::kasaKaydiniIste(this);
        // This invoice's own cash box first, else the default one.
        sales::nakitKutulari(odemeKutulari(), onayar(OdemeSekli::Nakit).kasaId, kapali);
    } else if (secim == 1) {
        sales::hesapKaydiniIste(this);
        const OdemeOnayari o = onayar(OdemeSekli::Kart);
        sales::kartKutulari(odemeKutulari(), o.hesapId, kapali);
        // Without a preset account there is no rate to go with it, so the box is left as the
        // helper set it.
        if (o.hesapId != 0)
            EditKesOran->setText(QString::number(o.kesOran.toDouble()));
    }
}

// Bundles the five payment controls for the shared helpers in sales. The method is const, but the
// helpers work on the real controls through these pointers.
sales::OdemeKutulari TfrmHizFatura::odemeKutulari() const
{
    return {txtKasaAdi, txtPosHesap, EditKasaID, EditBnkHesapID, EditKesOran};
}

void TfrmHizFatura::kasaSecildi()
{
    // No cash box chosen (a key of 0 included) leaves the box empty, so the save asks for one.
    sales::kasaIdYaz(odemeKutulari(), txtHizFaturaTuru->currentText() == Kapali);
}

void TfrmHizFatura::hesapSecildi()
{
    sales::hesapIdYaz(odemeKutulari(), txtHizFaturaTuru->currentText() == Kapali);
}

void TfrmHizFatura::barCariSecClick()
{
    core::session().CariAramaMetni.clear();
    // The firm name typed so far is left in the session as the search text, so the chooser can
    // start from it.
    core::session().CariAramaMetni = txtFirmaAdi->text();
    // An invoice without account takes its firm from an earlier service invoice instead.
    if (EditCarisiz->text().trimmed() == Carisiz)
        oncekiHizFirmaSec(this);
    else
        core::seciciAc(core::Secici::Cari, this, QStringLiteral("CariAlHizFatura"));
    txtFaturaTarihi->setFocus();
}

// The number says which date the dialog is opened for: 1 comes from the button beside the due
// date, 2 from the one beside the actual delivery date. It travels as text in the dialog's
// EditTarihID.
void TfrmHizFatura::btnVadeGunSayisiClick(int hangisi)
{
    QPointer<accounts::TfrmVadeGunSay> d = new accounts::TfrmVadeGunSay(this);
    d->VeriAlHizFatura = this;
    d->EditTarihID->setText(QString::number(hangisi));
    d->exec();
    delete d.data();
}

// Reads the form into a record, the counterpart of faturayiYukle; save and delete both work from
// it. It checks nothing, so the date boxes must have taken over their typed text before this is
// called.
HizFatura TfrmHizFatura::faturaBilgisi() const
{
    HizFatura f;
    f.id = core::gizliId(EditHizFaturaID);
    f.islemTipi = EditIslemTipi->text().trimmed();
    f.gcKod = EditHizFatHarGC->text().trimmed();
    f.cariId = core::gizliId(EditCariID);
    f.carisiz = EditCarisiz->text().trimmed() == Carisiz;
    f.fatKod = txtFaturaKodu->text().trimmed();
    f.faturaNo = txtFaturaNo->text().trimmed();
    f.tarih = txtFaturaTarihi->date();
    f.saat = txtFaturaSaati->storedTime();
    f.vade = txtVadeTarihi->date();
    f.fiiliTeslim = txtFiiliTesTarih->date();
    f.irsaliyeNo = txtIrsaliyeNo->text().trimmed();
    f.irsTarih = txtIrsaliyeTarihi->date();
    f.irsSaat = txtIrsaliyeSaati->storedTime();
    f.firmaAdi = txtFirmaAdi->text().trimmed();
    f.firmaAdres = txtFirmaAdresi->text().trimmed();
    f.il = txtIl->text().trimmed();
    f.ilce = txtIlce->text().trimmed();
    f.vergiDaire = txtVergiDairesi->text().trimmed();
    f.vergiNo = txtVergiNo->text().trimmed();
    f.kapali = txtHizFaturaTuru->currentText() == Kapali;
    // A locked group still has a selected option, which must not count; -1 stands for no choice.
    const int odeme = rgHizOdemeSekli->isEnabled() ? rgHizOdemeSekli->itemIndex() : -1;
    // An open invoice has no way of payment, whatever the option shows. A closed one with option 0
    // gives Nakit, with option 1 Kart, and with -1 Yok.
    f.odeme = !f.kapali || odeme < 0 ? OdemeSekli::Yok : odeme == 0 ? OdemeSekli::Nakit : OdemeSekli::Kart;
    f.kasaId = core::gizliId(EditKasaID);
    f.hesapId = core::gizliId(EditBnkHesapID);
    // Reads the rate with a decimal point in any system language; a text that is no number gives
    // 0.
    f.kesOran = decimal::Decimal::fromDouble(QLocale::c().toDouble(EditKesOran->text().trimmed()),
                                             decimal::Rounding::HalfEven);
    f.tevkifat = tevkifat();
    f.doviz = ledgers::dovizKodu(std::max(0, txtParaAdi->currentIndex()));
    f.ilgiliNot = txtIlgiliNot->text();
    f.aciklama1 = txtAciklama1->text().trimmed();
    return f;
}

// The fraction is filled in even when the box is not ticked, so users of the record have to look
// at var first. Raw values are passed across, which avoids a detour through floating point.
Tevkifat TfrmHizFatura::tevkifat() const
{
    Tevkifat t;
    t.var = chkTevkifat->isChecked();
    t.pay = decimal::Decimal::fromRaw(txtPay->rawValue());
    t.payda = decimal::Decimal::fromRaw(txtPayda->rawValue());
    return t;
}

// Saves in steps: take over what is still being typed, check the form, then give core a request
// with the remaining checks and the write. The checks made here need no database; those that do
// are left to the callbacks.
void TfrmHizFatura::barKaydetClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    // F2 does not take the focus away from a cell, so the text of an open editor is not yet in the
    // table. A focused widget inside the table that is not the table itself is such an editor, and
    // it is made to hand over its value. Without this the last entry would be missing from the
    // save.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    // The same applies to dates and the time: typed text becomes the value with post.
    for (ui::DateEdit *d : {txtFaturaTarihi, txtFiiliTesTarih, txtVadeTarihi})
        d->post();
    txtFaturaSaati->post();
    cxGrid1DBTableView1DataControllerDataChanged();

    const HizFatura f = faturaBilgisi();
    if (const std::optional<HizFaturaRed> red = hizFaturaKontrol(f, *m_satirlar)) {
        ui::showMessage(red->mesaj, red->baslik, QMessageBox::Warning);
        // The refusal names the box at fault, and the focus goes there when it is one of these
        // four.
        switch (red->odak) {
        case HizFaturaRed::Odak::Tarih: txtFaturaTarihi->setFocus(); break;
        case HizFaturaRed::Odak::FirmaAdi: txtFirmaAdi->setFocus(); break;
        case HizFaturaRed::Odak::Payda: txtPayda->setFocus(); break;
        case HizFaturaRed::Odak::FaturaNo: txtFaturaNo->setFocus(); break;
        default: break;
        }
        return;
    }
    // The callbacks are copied into the request and need one common record, because the write puts
    // the id and the invoice code into it.
    auto fatura = std::make_shared<HizFatura>(f);
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtFaturaTarihi;
    r.idEdit = EditHizFaturaID;
    r.table = QStringLiteral("TBLHIZFATURA");
    r.cards = hizFaturaKartlari(f, *m_satirlar);
    // The write sets these two boxes before the save is final. If it is rolled back, they must
    // return to their old values; otherwise a new invoice would look stored under an id that does
    // not exist.
    r.restoreOnRollback = {EditHizFaturaID, txtFaturaKodu};
    const decimal::Decimal tutar = hizFaturaToplami(*m_satirlar, f.tevkifat).fatTutar;
    r.fieldChecks = [fatura, tutar] {
        // A warning only: the save goes on.
        if (const std::optional<QString> uyari = hizBakiyeLimitiUyarisi(*core::frmDmDac, *fatura, tutar))
            ui::showMessage(*uyari, QStringLiteral("!!! DİKKAT !!!"), QMessageBox::Warning);
        return true;
    };
    // The invoice number can be checked only against the database, so this is not part of
    // hizFaturaKontrol. Returning false stops the save, and the focus goes to the number.
    r.lockedChecks = [this, fatura] {
        if (const std::optional<HizFaturaRed> red = hizFaturaNoKontrol(*core::frmDmDac, *fatura)) {
            ui::showMessage(red->mesaj, red->baslik, QMessageBox::Warning);
            txtFaturaNo->setFocus();
            return false;
        }
        return true;
    };
    // For a new invoice the id and the code become known here; copying them to the form makes the
    // next save an update of the same record.
    r.write = [this, fatura](core::SaveWriter &w) {
        hizFaturaYaz(w, *fatura, *m_satirlar);
        EditHizFaturaID->setText(QString::number(fatura->id));
        txtFaturaKodu->setText(fatura->fatKod);
    };
    core::saveRecord(r);
}

// Deletes the invoice named by the id box, through the same core protocol as the save; an invoice
// without id has nothing to delete. The question to the user goes along in the request, so no
// deletion starts in this method itself.
void TfrmHizFatura::barSilClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    const qint64 id = core::gizliId(EditHizFaturaID);
    if (id == 0)
        return;
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtFaturaTarihi;
    r.idEdit = EditHizFaturaID;
    r.table = QStringLiteral("TBLHIZFATURA");
    r.cards = hizFaturaKartlari(faturaBilgisi(), *m_satirlar);
    r.confirmText = QStringLiteral("FİŞ, HAREKETLERİ ve İLGİLİ KAYITLAR SİLİNECEKTİR. SİLİNSİN Mİ?");
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    // The id is copied, so the deletion does not depend on the box still holding it.
    r.write = [id](core::SaveWriter &w) { hizFaturaSil(w, id); };
    core::deleteRecord(r);
}

// Lets the hint text in the note box follow the events there. The event is passed on afterwards,
// so the box still handles it as usual.
bool TfrmHizFatura::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtIlgiliNot)
        stock::notYeriOlayi(txtIlgiliNot, e, NotYeri);
    return QWidget::eventFilter(o, e);
}

// Keys that escKapatir does not take go to the base class; without that call they would be lost
// for the window.
void TfrmHizFatura::keyPressEvent(QKeyEvent *e)
{
    if (!stock::escKapatir(this, e))
        QWidget::keyPressEvent(e);
}

void TfrmHizFatura::closeEvent(QCloseEvent *e)
{
    // Sets the mark the destructor looks at, so the grid layout is written once and not again when
    // the closed window is deleted.
    stock::yerlesimiBirKezKaydet(m_yerlesimKaydedildi, *cxGrid1, Yerlesim);
    QWidget::closeEvent(e);
}

namespace {

void yerlestir(QWidget *f)
{
    stock::belgeFormunuYerlestir(f, 1150, 650);
}

} // namespace

// Opens a window for a new invoice. The form is filled and placed before it is shown, so the user
// does not see it empty first. Without an owner the main window takes that part.
TfrmHizFatura *yeniHizFatura(QWidget *sahip, const QString &islemTipi, bool carisiz, qint64 cariId)
{
    auto *f = new TfrmHizFatura(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->yeniFatura(islemTipi, carisiz, cariId);
    yerlestir(f);
    f->show();
    return f;
}

// Opens a stored invoice for editing, or for deletion with silme. nullptr is returned for an id of
// 0, without a data module, without the right to read, or when loading fails.
TfrmHizFatura *hizFaturaAc(QWidget *sahip, qint64 id, bool silme)
{
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    auto *f = new TfrmHizFatura(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    // The load runs inside the helper as a callback. After a false result f is no longer used
    // here, and the window is not shown.
    if (!stock::belgeYuklendi(f, [&] { return f->faturayiYukle(id, silme); }))
        return nullptr;
    frmHizFatura = f;
    yerlestir(f);
    f->show();
    return f;
}

} // namespace services
