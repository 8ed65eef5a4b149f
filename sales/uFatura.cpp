/*
 * Runs the invoice window from entry to save, print and delete. The lines live in the table
 * `m_satirlar`; a listener on it fills a line from its stock card, turns dimensions into a
 * quantity and recalculates the totals, and `m_dolduruyor` silences it while the code itself
 * writes lines. Header values and ids live in visible and hidden boxes, which `faturaBilgisi`
 * gathers into one record for checks and save. A window must be filled by `yeniBelge` or
 * `belgeyiYukle` after construction, as the functions at the end do. Printing needs a stored
 * document without unsaved changes.
 */
#include "sales/uFatura.h"

#include "accounts/ledger.h"
#include "accounts/uVadeGunSay.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/belgegonder.h"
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
#include "database/ledgers/fatura.h"
#include "platform/db/error.h"
#include "platform/os/inifile.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/groups.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/belgeodeme.h"
#include "sales/faturabaski.h"
#include "sales/faturaislem.h"
#include "sales/uFaturaListe2.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "sales/uKodVer.h"
#include "stock/barkodbirlestir.h"
#include "stock/belgeformu.h"
#include "stock/faturafiyat.h"
#include "stock/fiyatislem.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"
#include "stock/uIskOran.h"
#include "stock/uStokFiyatlar.h"
#include "stock/uStokKayit.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace sales {

// Points to the window last opened by `faturaAc`. New documents do not set it, and the destructor
// empties it only when it still points to the window being destroyed.
TfrmFatura *frmFatura = nullptr;
// One choice for all invoice windows of the program. The constructor reads it from the settings
// file and a click on the box writes it back.
bool TfrmFatura::SonKullFiyatSecimi = false;

namespace {

const QString Yerlesim = QStringLiteral("Fatura.ini");
const QString Acik = QStringLiteral("Açık");
const QString Kapali = QStringLiteral("Kapalı");

using stock::dort;
using stock::sqlOku;
using stock::toplamKutusu;

QString genelAyarYolu() { return core::session().ProgramKlasoru + QStringLiteral("GenelAyar.ini"); }

bool metreTul(const QString &birim)
{
    // The comparison is exact after trimming, so only these spellings count as running metres. Any
    // other unit is measured as an area by `olcudenMiktar`.
    static const QStringList birimler = {QStringLiteral("MTÜL"), QStringLiteral("Mtül"), QStringLiteral("mtül"),
                                         QStringLiteral("MetreTül"), QStringLiteral("METRETÜL")};
    return birimler.contains(birim.trimmed());
}

// A valid price row past its validity date: a warning, and the line is added.
void fiyatGecerliligiUyar(const db::RowSet &kart)
{
    // A missing date and 30 December 1899, the zero day of the old date format, both count as no
    // limit. The comparison is strict, so on the last valid day itself there is no warning.
    const db::Value g = kart.value(0, QStringLiteral("GECERLILIKSURESI"));
    if (!g.isNull() && g.toDate().isValid() && g.toDate() != QDate(1899, 12, 30) && QDate::currentDate() > g.toDate())
        ui::showMessage(
            QStringLiteral("Eklenen Stok Kaydı İçin Kullanılan Fiyatın Geçerlilik Süresi Bitmiştir. !!! DİKKAT !!!"),
            QString(), QMessageBox::Warning);
}

} // namespace

// Turns pieces and two dimensions into a quantity. With 2 pieces of 100 by 250 an area unit gives
// 2 * 100 * 250 / 10000 = 5.00, and a running-metre unit gives the outline, 2 * (100 + 250) * 2 /
// 100 = 14.00. If one of the three is 0 there is no result, and the caller leaves the typed
// quantity alone.
std::optional<double> olcudenMiktar(const QString &birim, double adet, double en, double boy)
{
    if (adet == 0 || en == 0 || boy == 0)
        return std::nullopt;
    const double m = metreTul(birim) ? adet * (en + boy) * 2 / 100 : adet * en * boy / 10000;
    return decimal::roundHalfAwayFromZero(m, 2);
}

// Takes the tax out of a price that includes it: 118 at 18 percent gives 118 / 1.18 = 100. The
// price is rounded to six decimals before and after the division, and at a rate of 0 it stays as
// it is apart from that rounding.
double kdvAyir(double fiyat, double kdv)
{
    const double f = decimal::roundHalfAwayFromZero(fiyat, 6);
    return decimal::roundHalfAwayFromZero(f / ((kdv + 100) / 100), 6);
}

// Follows the line table: an item chosen in a line's "Stok Adı" or "Ürün Kod" cell fills the line, pieces and
// dimensions give the quantity, and every change runs the totals recalculation.
class TfrmFatura::SatirDinleyici : public ui::GridDataListener
{
public:
    // The listener keeps a reference to the form, so it must be taken off the table before the
    // form goes, which the destructor does.
    explicit SatirDinleyici(TfrmFatura &f) : m_f(f) {}
    void dataReset() override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void rowsInserted(int, int) override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void rowsRemoved(int, int) override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void valueChanged(int row, int field) override
    {
        // Filling a line writes STOKID and other fields itself. Without this test those writes
        // would come back here and start the filling again.
        if (!m_f.m_dolduruyor) {
            const QString ad = m_f.m_satirlar->fieldName(field);
            if (ad == QLatin1String("STOKID") || ad == QLatin1String("FIRMAKOD"))
                m_f.satiraStokYaz(row, ad);
            else if (ad == QLatin1String("ADETMIKTAR") || ad == QLatin1String("EN") || ad == QLatin1String("BOY"))
                m_f.olcuDegisti(row);
        }
        // The totals run after the line has been completed, so they see the new price and
        // quantity. While the form is filling lines this call returns at once.
        m_f.cxGrid1DBTableView1DataControllerDataChanged();
    }

private:
    TfrmFatura &m_f;
};

// Builds the window in the order boxes, grid, signals, lists. Values set before the signals are
// connected run no handler, so what those handlers would have done is called by hand below. The
// window holds no document yet: even its kind is empty until one of the fill methods has run.
TfrmFatura::TfrmFatura(QWidget *owner)
    : QWidget(owner, Qt::Window), m_satirlar(std::make_shared<ui::MemTable>(faturaSatirAlanlari()))
{
    setObjectName(QStringLiteral("frmFatura"));
    setWindowTitle(QStringLiteral("CARİ FATURA İŞLEMLERİ "));
    // Closing frees the window, so it has to be created with `new` and a kept pointer is valid
    // only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1150, 700);
    stock::fisSorgulariniKaydet();
    stock::sorgulariKaydet();
    faturaSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barFisAdi = core::adli(new QLabel(QStringLiteral("Satış"), this), "barFisAdi");
    {
        QFont f = barFisAdi->font();
        f.setBold(true);
        barFisAdi->setFont(f);
        barFisAdi->setContentsMargins(6, 0, 12, 0);
    }
    bar->addWidget(barFisAdi);
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barCariSec = core::komut(bar, QStringLiteral("barCariSec"), QStringLiteral("Cari Seç"), QKeySequence(Qt::Key_F12));
    barStokSec = core::komut(bar, QStringLiteral("barStokSec"), QStringLiteral("Stok Seç"), QKeySequence(Qt::Key_F11));
    barGrideEkle = core::komut(bar, QStringLiteral("barGrideEkle"), QStringLiteral("Kayıt Ekle"), QKeySequence(Qt::Key_F6));
    barEkIslemler = core::komut(bar, QStringLiteral("barEkIslemler"), QStringLiteral("Ek İşlemler"));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barWhastappBaglan = core::komut(bar, QStringLiteral("barWhastappBaglan"), QStringLiteral("Bağlan"));
    barWhastappBaglan->setToolTip(QStringLiteral("WhatsApp Bağlan"));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Deleting is possible only after `belgeyiYukle` has opened a document for deletion. A new
    // document leaves the command off.
    barSil->setEnabled(false);
    barArayaEkle = new QAction(QStringLiteral("Araya Ekle"), this);
    barArayaEkle->setObjectName(QStringLiteral("barArayaEkle"));
    barSatirSil = new QAction(QStringLiteral("Kayıt Sil"), this);
    barSatirSil->setObjectName(QStringLiteral("barSatirSil"));

    menuEkIslemler = new QMenu(this);
    menuEkIslemler->setObjectName(QStringLiteral("menuEkIslemler"));
    auto ekIslem = [this](const char *ad, const QString &baslik) {
        auto *a = new QAction(baslik, this);
        a->setObjectName(QString::fromLatin1(ad));
        menuEkIslemler->addAction(a);
        return a;
    };
    barKdvAyirSecili = ekIslem("barKdvAyirSecili", QStringLiteral("Seçili Kayıt için KDV yi Ayır"));
    barKdvAyirTumu = ekIslem("barKdvAyirTumu", QStringLiteral("Bütün Kayıtlar İçin KDV yi Ayır"));
    barStokFiyatlari = ekIslem("barStokFiyatlari", QStringLiteral("Stok İçin Kullanılan Fiyatlar"));
    barIrsaliyeBilgileri = ekIslem("barIrsaliyeBilgileri", QStringLiteral("İrsaliye Bilgileri Girişi"));
    barIskontoOranlari = ekIslem("barIskontoOranlari", QStringLiteral("İskonto Oranları Girişi"));
    barNakitTahsilat = ekIslem("barNakitTahsilat", QStringLiteral("Kesilen Fiş İçin Nakit Tahsilat Yap"));
    barEFaturaExport = ekIslem("barEFaturaExport", QStringLiteral("E-Fatura İçin Hareketleri Export Et"));
    // Not in the menu: the key and the action only.
    barTevkifatAc = new QAction(QStringLiteral("Tevkifatlı Fiş İçin Oranları Aç"), this);
    barTevkifatAc->setObjectName(QStringLiteral("barTevkifatAc"));
    addAction(barTevkifatAc);
    barEkIslemler->setMenu(menuEkIslemler);
    // The tool bar makes the button for the action itself, so it has to be asked for. With this
    // mode a click anywhere on the button drops the menu down.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barEkIslemler)))
        b->setPopupMode(QToolButton::InstantPopup);
    baskiKomutlariniKur(bar);

    auto metinKutusu = [this](const char *ad, int uzunluk) {
        auto *t = core::adli(new ui::TextEdit(this), ad);
        t->setMaxLength(uzunluk);
        return t;
    };
    // The document's state that has no visible box is kept as text in hidden ones, an empty id
    // meaning none. As real boxes they can be filled by name in `yeniBelge`, send change signals
    // and be put back when a save rolls back.
    EditIslemTipi = core::gizliKutu(this, QStringLiteral("EditIslemTipi"));
    EditFatHarGC = core::gizliKutu(this, QStringLiteral("EditFatHarGC"));
    EditCarisiz = core::gizliKutu(this, QStringLiteral("EditCarisiz"));
    EditCariID = core::gizliKutu(this, QStringLiteral("EditCariID"));
    EditFaturaID = core::gizliKutu(this, QStringLiteral("EditFaturaID"));
    EditKasaID = core::gizliKutu(this, QStringLiteral("EditKasaID"));
    EditBnkHesapID = core::gizliKutu(this, QStringLiteral("EditBnkHesapID"));
    EditKesOran = core::gizliKutu(this, QStringLiteral("EditKesOran"));
    EditNakitKasaID = core::gizliKutu(this, QStringLiteral("EditNakitKasaID"));
    txtFisTipiveCari = core::gizliKutu(this, QStringLiteral("txtFisTipiveCari"));
    txtEskiBakiye = core::gizliKutu(this, QStringLiteral("txtEskiBakiye"));

    txtFaturaKodu = metinKutusu("txtFaturaKodu", 20);
    txtFaturaKodu->setReadOnly(true);
    // The code is given by `kodVer` or by the save, not typed. The box takes the focus by click
    // only, so Tab passes it by.
    txtFaturaKodu->setFocusPolicy(Qt::ClickFocus);
    btnFaturaKod = core::adli(new QPushButton(QStringLiteral("..."), this), "btnFaturaKod");
    btnFaturaKod->setFixedWidth(28);
    txtFaturaTuru = core::adli(new ui::ComboBox(this), "txtFaturaTuru");
    txtFaturaTuru->setItems({Acik, Kapali});
    txtFaturaTuru->setItemIndex(0);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setItemIndex(0);
    txtFaturaTarihi = core::adli(new ui::DateEdit(this), "txtFaturaTarihi");
    txtFaturaSaati = core::adli(new ui::TimeEdit(this), "txtFaturaSaati");
    txtFaturaNo = metinKutusu("txtFaturaNo", 20);
    txtVadeTarihi = core::adli(new ui::DateEdit(this), "txtVadeTarihi");
    btnVadeGunSayisi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnVadeGunSayisi");
    btnVadeGunSayisi->setFixedWidth(28);
    txtFiiliTesTarih = core::adli(new ui::DateEdit(this), "txtFiiliTesTarih");
    bntFiiliTesVade = core::adli(new QPushButton(QStringLiteral("..."), this), "bntFiiliTesVade");
    bntFiiliTesVade->setFixedWidth(28);
    txtFirmaAdi = metinKutusu("txtFirmaAdi", 100);
    btnFirmaSec = core::adli(new QPushButton(QStringLiteral("Cari Seç [F12]"), this), "btnFirmaSec");
    txtFirmaAdresi = metinKutusu("txtFirmaAdresi", 200);
    // The columns IL and ILCE hold 20 characters.
    txtIl = metinKutusu("txtIl", 20);
    txtIlce = metinKutusu("txtIlce", 20);
    txtVergiDairesi = metinKutusu("txtVergiDairesi", 50);
    txtVergiNo = metinKutusu("txtVergiNo", 50);
    txtDepoAdi = core::adli(new ui::ComboBox(this), "txtDepoAdi");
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
    txtBarkodOkut = metinKutusu("txtBarkodOkut", 100);
    txtBarkodOkut->setPlaceholderText(QStringLiteral("Barkod Okutarak Ekle"));
    chkSonKullFiyat = core::adli(new QCheckBox(QStringLiteral("Son Fiyatı Kullan"), this), "chkSonKullFiyat");
    txtiskontoUygula = toplamKutusu(this, "txtiskontoUygula", false);
    txtiskontoUygula->setDisplayMask(QStringLiteral(",0.00%;-,0.00%"));
    txtiskontoUygula->setDecimals(2);
    btniskUygula = core::adli(new QPushButton(QStringLiteral("Tümüne Uygula"), this), "btniskUygula");
    btniskUygula->setToolTip(QStringLiteral("Tümüne Uygula"));
    btnStokSec = core::adli(new QPushButton(QStringLiteral("Stok Seç [F11]"), this), "btnStokSec");

    gbOdeme = core::adli(new QGroupBox(this), "gbOdeme");
    rgOdemeSekli = core::adli(new ui::RadioGroup(gbOdeme), "rgOdemeSekli");
    rgOdemeSekli->setTitle(QStringLiteral("Ödeme Şekli"));
    rgOdemeSekli->setItems({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")});
    rgOdemeSekli->setColumns(2);
    txtKasaAdi = core::adli(new ui::LookupCombo(gbOdeme), "txtKasaAdi");
    txtKasaAdi->setSource(cashbank::kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    txtPosHesap = core::adli(new ui::LookupCombo(gbOdeme), "txtPosHesap");
    txtPosHesap->setSource(cashbank::hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI;KESORAN"));
    txtKasaAdi->setEnabled(false);
    txtPosHesap->setEnabled(false);
    {
        auto *g = new QGridLayout(gbOdeme);
        g->addWidget(rgOdemeSekli, 0, 0, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Kasa"), gbOdeme), 1, 0);
        g->addWidget(txtKasaAdi, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Pos Hesap"), gbOdeme), 2, 0);
        g->addWidget(txtPosHesap, 2, 1);
    }
    // Whether this panel and the cash collection panel are hidden is part of the document's state:
    // `faturaBilgisi` reads a hidden payment panel as no payment and a shown collection panel as a
    // wish to collect cash.
    gbOdeme->hide();

    gbFaturaTahOdm = core::adli(new QGroupBox(QStringLiteral("Fiş İçin Nakit Tahsilat"), this), "gbFaturaTahOdm");
    txtFatNakitTah = toplamKutusu(gbFaturaTahOdm, "txtFatNakitTah", false);
    txtFatNakitTah->setDecimals(2);
    txtFatNakitTah->setAllowNegative(false);
    txtFatNakitKasa = core::adli(new ui::LookupCombo(gbFaturaTahOdm), "txtFatNakitKasa");
    txtFatNakitKasa->setSource(cashbank::kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    {
        auto *g = new QGridLayout(gbFaturaTahOdm);
        g->addWidget(new QLabel(QStringLiteral("Tutar"), gbFaturaTahOdm), 0, 0);
        g->addWidget(txtFatNakitTah, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Kasa"), gbFaturaTahOdm), 1, 0);
        g->addWidget(txtFatNakitKasa, 1, 1);
    }
    gbFaturaTahOdm->hide();

    {
        const stock::TevkifatKutulari t = stock::tevkifatGrubu(this);
        grTevkifat = t.grup;
        chkTevkifat = t.secim;
        txtPay = t.pay;
        lblPayBolu = t.bolu;
        txtPayda = t.payda;
    }
    // The two rate boxes and the slash appear when the withholding box is ticked. The group around
    // them is opened separately, by `barTevkifatAc` or by loading a document with withholding.
    for (QWidget *w : {static_cast<QWidget *>(txtPay), static_cast<QWidget *>(lblPayBolu),
                       static_cast<QWidget *>(txtPayda)})
        w->hide();
    chkTevkifat->setStyleSheet(QStringLiteral("color: red"));
    grTevkifat->hide();

    txtBrutTutar = toplamKutusu(this, "txtBrutTutar", true);
    txtIskontoTutar = toplamKutusu(this, "txtIskontoTutar", true);
    txtKdvTutar = toplamKutusu(this, "txtKdvTutar", true);
    txtFaturaIndirimi = toplamKutusu(this, "txtFaturaIndirimi", false);
    txtFaturaIndirimi->setAllowNegative(false);
    txtNetTutar = toplamKutusu(this, "txtNetTutar", true);

    // Header: two columns of labelled boxes, the payment groups on the right.
    auto *ust = new QGridLayout;
    auto etiket = [this](const QString &t) { return new QLabel(t, this); };
    // The two numbers after the boxes are the grid row and the column of the label. Labels stand
    // in columns 0 and 2, which is why the stretch below goes to 1 and 3.
    stock::alanlariYerlestir(ust, this, {
        {QStringLiteral("Kod"), stock::yanyana({txtFaturaKodu, btnFaturaKod}), 0, 0},
        {QStringLiteral("Türü"), stock::yanyana({txtFaturaTuru, etiket(QStringLiteral("HESAP")), txtParaAdi}), 1, 0},
        {QStringLiteral("Fatura Tarih"),
         stock::yanyana({txtFaturaTarihi, etiket(QStringLiteral("Saat")), txtFaturaSaati}), 2, 0},
        {QStringLiteral("Fiş No"), txtFaturaNo, 3, 0},
        {QStringLiteral("Vadesi"), stock::yanyana({txtVadeTarihi, btnVadeGunSayisi}), 4, 0},
        {QStringLiteral("Fiili Teslim"), stock::yanyana({txtFiiliTesTarih, bntFiiliTesVade}), 5, 0},
        {QStringLiteral("Firma Adı"), stock::yanyana({txtFirmaAdi, btnFirmaSec}), 0, 2},
        {QStringLiteral("Adresi"), txtFirmaAdresi, 1, 2},
        {QStringLiteral("İl"), stock::yanyana({txtIl, etiket(QStringLiteral("İlçe")), txtIlce}), 2, 2},
        {QStringLiteral("Vergi Daire"), txtVergiDairesi, 3, 2},
        {QStringLiteral("Vergi No"), txtVergiNo, 4, 2},
        {QStringLiteral("Depo Adı"), txtDepoAdi, 5, 2}
    });
    ust->setColumnStretch(1, 2);
    ust->setColumnStretch(3, 3);
    auto *sag = new QVBoxLayout;
    sag->addWidget(gbOdeme);
    sag->addWidget(gbFaturaTahOdm);
    sag->addWidget(grTevkifat);
    sag->addStretch(1);
    auto *basBolum = new QHBoxLayout;
    basBolum->addLayout(ust, 3);
    basBolum->addLayout(sag, 1);

    auto *satirAraclari = new QHBoxLayout;
    satirAraclari->addWidget(txtBarkodOkut, 2);
    satirAraclari->addWidget(btnStokSec);
    satirAraclari->addWidget(chkSonKullFiyat);
    satirAraclari->addWidget(etiket(QStringLiteral("İskonto oranı")));
    satirAraclari->addWidget(txtiskontoUygula);
    satirAraclari->addWidget(btniskUygula);

    cxGrid1 = stock::satirGridi(this, ui::FindMode::Highlight);
    cxGrid1->setFindUpperCase(true);
    // `kolon` returns a reference to the column it has added. Each one is finished before the next
    // column is added, so nothing here relies on a reference staying valid across additions; keep
    // it that way when inserting columns.
    stock::SatirKolonlari kolon(true, stock::SifirMetinleri);
    auto salt = [&kolon](ui::GridColumn &c) { kolon.salt(c); };
    kolon("BARKOD", "Barkod", false, 110).readOnly = true;
    ui::GridColumn &urunKod = kolon("FIRMAKOD", "Ürün Kod", false, 100);
    urunKod.kind = ui::ColumnKind::Lookup;
    ui::GridColumn &stokAdi = kolon("STOKID", "Stok Adı", true, 260);
    stokAdi.kind = ui::ColumnKind::Lookup;
    kolon("DIGERADI", "Açıklama", true, 120).maxLength = 30;
    {
        ui::GridColumn c;
        c.name = QStringLiteral("TESLIMTARIHI");
        c.caption = QStringLiteral("Teslim Tarihi");
        c.visible = false;
        c.width = 90;
        kolon.ekle(c);
    }
    kolon("STOKKOD", "Stok Kod", false, 90).readOnly = true;
    kolon("GRUP", "Grup", false, 80).readOnly = true;
    for (const auto &[alan, baslik] : {std::pair{"ADETMIKTAR", "Adet"}, std::pair{"EN", "En"}, std::pair{"BOY", "Boy"}})
        kolon(alan, baslik, false, 60).displayMask = QStringLiteral("#,##0.##");
    ui::GridColumn &birim = kolon("BIRIM", "Birim", true, 60);
    birim.readOnly = true;
    birim.alignment = Qt::AlignCenter;
    ui::GridColumn &miktar = kolon("MIKTAR", "Miktar", true, 80);
    miktar.displayMask = QStringLiteral("#,##0.####");
    miktar.maxLength = 12;
    miktar.blankTexts = stock::SifirMetinleri;
    ui::GridColumn &fiyat = kolon("FIYAT", "Birim Fiyat", true, 110);
    fiyat.maxLength = 15;
    fiyat.blankTexts = stock::SifirMetinleri;
    salt(kolon("BRUTTUTAR", "Tutar", true, 100));
    {
        ui::GridColumn &c = kolon("ISK1", "%İsk.1", false, 55);
        c.displayMask = QStringLiteral(",0.00 %;-,0.00 %");
        c.blankTexts = stock::SifirMetinleri;
    }
    salt(kolon("ISK1TUTAR", "İsk1 Tutar", false, 90));
    {
        ui::GridColumn &c = kolon("ISK2", "%İsk.2", false, 55);
        c.displayMask = QStringLiteral(",0.00 %;-,0.00 %");
        c.maxLength = 3;
        c.blankTexts = stock::SifirMetinleri;
    }
    salt(kolon("ISK2TUTAR", "İsk2 Tutar", false, 90));
    kolon("KDVGRUP", "Kdv Grup", false, 60).readOnly = true;
    {
        ui::GridColumn &c = kolon("KDV", "Kdv", true, 50);
        c.maxLength = 3;
        c.blankTexts = stock::SifirMetinleri;
    }
    salt(kolon("KDVTUTAR", "Kdv Tutar", true, 90));
    salt(kolon("NETTUTAR", "Net Tutar", true, 100));
    {
        ui::GridColumn &c = kolon("AMBALAJDURUM", "Ambalaj Durum", false, 90);
        c.kind = ui::ColumnKind::DropDown;
        c.dropDownItems = {QString(), QStringLiteral("Paketli"), QStringLiteral("Kutuda"), QStringLiteral("Açıkta")};
    }
    kolon("GCKOD", "G/C", false, 40).readOnly = true;
    kolon("DOVIZ", "Hesap", false, 50).readOnly = true;
    kolon("DEPOADI", "Depo Adı", true, 90).alignment = Qt::AlignCenter;
    cxGrid1->setColumns(kolon.al());
    cxGrid1->setData(m_satirlar);

    QGridLayout *toplamlar = stock::toplamIzgarasi(this, {{QStringLiteral("Tutar"), txtBrutTutar, 0, 0},
                                                          {QStringLiteral("Toplam İskonto"), txtIskontoTutar, 1, 0},
                                                          {QStringLiteral("Toplam Kdv"), txtKdvTutar, 2, 0},
                                                          {QStringLiteral("Ek İndirim"), txtFaturaIndirimi, 0, 2},
                                                          {QStringLiteral("Net Tutar"), txtNetTutar, 1, 2}});
    stock::belgeGovdesi(this, bar, {basBolum, satirAraclari}, cxGrid1,
                        stock::notluAlt(txtIlgiliNot, txtAciklama1, toplamlar));

    core::yeniKomutunuBagla(this, barYeni, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barCariSec, &QAction::triggered, this, [this] { barCariSecClick(); });
    connect(barStokSec, &QAction::triggered, this, [this] { barStokSecClick(); });
    connect(barGrideEkle, &QAction::triggered, this, [this] { barGrideEkleClick(); });
    connect(barArayaEkle, &QAction::triggered, this, [this] { barArayaEkleClick(); });
    connect(barSatirSil, &QAction::triggered, this, [this] { barSatirSilClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(barKdvAyirSecili, &QAction::triggered, this, [this] { barKdvAyirClick(false); });
    connect(barKdvAyirTumu, &QAction::triggered, this, [this] { barKdvAyirClick(true); });
    connect(barStokFiyatlari, &QAction::triggered, this, [this] {
        if (cxGrid1->focusedDataRow() >= 0)
            stock::stokFiyatlariAc(this);
    });
    connect(barIskontoOranlari, &QAction::triggered, this, [this] { stock::iskontoOranlariGir(this); });
    connect(barIrsaliyeBilgileri, &QAction::triggered, this, [this] { irsaliyeBilgileriGir(this, false); });
    connect(barNakitTahsilat, &QAction::triggered, this, [this] { barNakitTahsilatClick(); });
    connect(barTevkifatAc, &QAction::triggered, this, [this] { barTevkifatAcClick(); });
    connect(btnStokSec, &QPushButton::clicked, this, [this] { barStokSecClick(); });
    connect(btnFirmaSec, &QPushButton::clicked, this, [this] { barCariSecClick(); });
    connect(btniskUygula, &QPushButton::clicked, this, [this] { btniskUygulaClick(); });
    connect(btnFaturaKod, &QPushButton::clicked, this, [this] { btnFaturaKodClick(); });
    connect(btnVadeGunSayisi, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(1); });
    connect(bntFiiliTesVade, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(2); });
    connect(txtBarkodOkut, &QLineEdit::returnPressed, this, [this] { barkodOkut(); });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this](int i) { dovizGoster(i); });
    connect(txtFaturaTuru, &QComboBox::currentIndexChanged, this, [this] { txtFaturaTuruChanged(); });
    // Two signals report the payment kind. This one comes for any change, including one made by
    // code, and stands for the session's defaults. The `clicked` signal below comes only from the
    // user and also when the chosen button is clicked again, and it lets the stored target return.
    connect(rgOdemeSekli, &ui::RadioGroup::itemIndexChanged, this, [this] { rgOdemeSekliChanged(false); });
    for (int i = 0; i < rgOdemeSekli->count(); ++i)
        connect(rgOdemeSekli->button(i), &QAbstractButton::clicked, this, [this] { rgOdemeSekliChanged(true); });
    connect(txtKasaAdi, &ui::LookupCombo::editValueChanged, this, [this] { kasaSecildi(); });
    connect(txtPosHesap, &ui::LookupCombo::editValueChanged, this, [this] { hesapSecildi(); });
    connect(txtFatNakitKasa, &ui::LookupCombo::editValueChanged, this, [this](const QVariant &v) {
        EditNakitKasaID->setText(v.isValid() && v.toLongLong() != 0 ? QString::number(v.toLongLong()) : QString());
    });
    // The balance follows the hidden id, so it is read again whichever way the account changes: by
    // the picker, by loading or by `yeniBelge`.
    connect(EditCariID, &QLineEdit::textChanged, this, [this] { bakiyeOku(); });
    // Typing in the name box keeps the kind and the name together for the prints, which take this
    // text through `baskiKaynagi`.
    connect(txtFirmaAdi, &QLineEdit::textChanged, this, [this](const QString &t) {
        txtFisTipiveCari->setText(turBasligi() + QStringLiteral(" - ") + t.trimmed() + QStringLiteral(" - "));
    });
    connect(txtFaturaIndirimi, &ui::AmountEdit::valueChanged, this, [this] { indirimDegisti(); });
    // The withholding takes part in the totals, so ticking or unticking the box recalculates them
    // at once.
    connect(chkTevkifat, &QCheckBox::toggled, this, [this](bool acik) {
        for (QWidget *w : {static_cast<QWidget *>(txtPay), static_cast<QWidget *>(lblPayBolu),
                           static_cast<QWidget *>(txtPayda)})
            w->setVisible(acik);
        chkTevkifat->setStyleSheet(acik ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
        cxGrid1DBTableView1DataControllerDataChanged();
    });
    // Connected to `clicked`, not to `toggled`, so that the constructor's own `setChecked` further
    // down does not write the settings file.
    connect(chkSonKullFiyat, &QCheckBox::clicked, this, [this](bool acik) {
        SonKullFiyatSecimi = acik;
        os::IniFile ini(genelAyarYolu());
        ini.setBool(QStringLiteral("SonKullFiyat"), QStringLiteral("Checked"), acik);
        ini.save();
    });
    connect(cxGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { barStokFiyatlari->trigger(); });
    // The first currency was chosen before the signal was connected, so the masks of the boxes and
    // columns are set here by hand.
    dovizGoster(0);

    core::GridAyarYukle(*cxGrid1, Yerlesim, false);
    stokListesiniDoldur();
    // The window works without the warehouse list. A failed read leaves the box empty, and the
    // barcode entry still takes the session's default warehouse.
    try {
        const db::RowSet depolar = stock::sorguOku(stock::Sorgu::QryStokDepo);
        QStringList adlar;
        for (int r = 0; r < depolar.rowCount(); ++r)
            adlar << depolar.value(r, QStringLiteral("DEPOADI")).toString().trimmed();
        txtDepoAdi->setItems(adlar);
    } catch (const db::Error &) {
        // No warehouses listed: "Stok Seç" then asks for one.
    }
    // If the default is not in the list, `findText` gives -1 and the box shows no warehouse. "Stok
    // Seç" then asks for one.
    txtDepoAdi->setCurrentIndex(txtDepoAdi->findText(core::session().VarsayilanDepoAdi.trimmed()));
    {
        const os::IniFile ini(genelAyarYolu());
        // Without a settings file the static keeps its value, so the choice made in an earlier
        // window of this run stays.
        if (ini.existed())
            SonKullFiyatSecimi = ini.boolValue(QStringLiteral("SonKullFiyat"), QStringLiteral("Checked"), false);
    }
    chkSonKullFiyat->setChecked(SonKullFiyatSecimi);

    // Enter moves on like Tab in the header; the grid and the barcode box keep their own Enter.
    ui::TDosMove *dosMove = core::DosMoveKur(this);
    for (ui::DateEdit *d : {txtFaturaTarihi, txtVadeTarihi, txtFiiliTesTarih})
        dosMove->bindDropDown(d);
    for (ui::ComboBox *c : {txtFaturaTuru, txtParaAdi, txtDepoAdi})
        dosMove->bindDropDown(c);
    dosMove->bindDropDown(txtKasaAdi);
    dosMove->bindDropDown(txtPosHesap);
    // The Enter handling is switched as the focus moves: on in the header, off in the grid and the
    // barcode box. When the focus goes to another window or to nothing, the last setting stays, so
    // windows do not disturb each other.
    connect(qApp, &QApplication::focusChanged, this, [this, dosMove](QWidget *, QWidget *simdi) {
        if (simdi && isAncestorOf(simdi))
            dosMove->setActive(!cxGrid1->isAncestorOf(simdi) && simdi != txtBarkodOkut);
    });
    // New or renamed stock cards reach the lookup columns of an open document this way, without
    // reopening it.
    core::ListRefresh::instance().registerList(this, {QStringLiteral("TBLSTOKKAYIT")}, [this] { stokListesiniDoldur(); });
    // The listener comes last so that setting up the grid runs neither line filling nor totals.
    m_dinleyici = std::make_unique<SatirDinleyici>(*this);
    m_satirlar->addListener(m_dinleyici.get());
}

// The listener goes first: the grid shares the line table and is destroyed later, with the other
// child widgets, so the table outlives the listener. The grid itself still exists here, so its
// layout can be saved if the close event has not done it already.
TfrmFatura::~TfrmFatura()
{
    m_satirlar->removeListener(m_dinleyici.get());
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, Yerlesim);
    if (frmFatura == this)
        frmFatura = nullptr;
}

// An unknown or empty kind, and a kind without a title, fall back to the sales slip's title, so
// the window title never starts empty.
QString TfrmFatura::turBasligi() const
{
    const ledgers::FaturaTuru *t = ledgers::faturaTuru(EditIslemTipi->text().trimmed());
    return t && !t->baslik.isEmpty() ? t->baslik : QStringLiteral("SATIŞ FİŞİ");
}

// Fills the two lookup columns from one query. The name column maps the card's id to its name,
// while the code column maps the code to itself because the line stores the code. Cards without a
// code are left out of the second list. A failed read shows no message and leaves the lists empty
// or partly filled.
void TfrmFatura::stokListesiniDoldur()
{
    std::vector<ui::LookupItem> kartlar, kodlar;
    try {
        const db::RowSet rows = stock::sorguOku(stock::Sorgu::QryStokLookup);
        kartlar.reserve(size_t(rows.rowCount()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            kartlar.push_back({rows.value(r, QStringLiteral("ID")).toInt64(),
                               rows.value(r, QStringLiteral("STOKCINSI")).toString().trimmed()});
            const QString kod = rows.value(r, QStringLiteral("FIRMAKOD")).toString().trimmed();
            if (!kod.isEmpty())
                kodlar.push_back({kod, kod});
        }
    } catch (const db::Error &) {
    }
    ui::GridView *v = cxGrid1->view();
    v->setColumnLookup(v->columnIndex(QStringLiteral("STOKID")), std::move(kartlar));
    v->setColumnLookup(v->columnIndex(QStringLiteral("FIRMAKOD")), std::move(kodlar));
}

// `i` is the index in the currency box. Only the display masks change; the amounts are not
// converted.
void TfrmFatura::dovizGoster(int i)
{
    const QString tutarMaske = stock::satirParaMaskeleri(*cxGrid1, i);
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtFaturaIndirimi, txtNetTutar})
        a->setDisplayMask(tutarMaske);
    txtFatNakitTah->setDisplayMask(tutarMaske);
}

// Shows the account's balance as text in Turkish format, 1234.5 as "1.234,50". Without a
// connection, or when the read fails, the box shows 0,00 and no message appears.
void TfrmFatura::bakiyeOku()
{
    // The balance of the account in the currency chosen now; a later change of currency does not read it again.
    bool sayi = false;
    // An empty or non-numeric box gives id 0, which stands for a document without an account.
    const qint64 id = EditCariID->text().trimmed().toLongLong(&sayi);
    decimal::Decimal b;
    if (core::frmDmDac && core::frmDmDac->isConnected()) {
        try {
            b = accounts::cariBakiye(*core::frmDmDac, sayi ? id : 0, stock::dovizKodu(txtParaAdi->currentIndex()));
        } catch (const db::Error &) {
        }
    }
    txtEskiBakiye->setText(QLocale(QLocale::Turkish).toString(b.toDouble(), 'f', 2));
}

QList<QLineEdit *> TfrmFatura::gizliKutular() const
{
    return {EditFaturaID, EditCariID, EditKasaID, EditBnkHesapID, EditKesOran, EditNakitKasaID, txtFaturaKodu,
            txtEskiBakiye};
}

// Starts a new document from a map of box names and values. The kind, direction and account-less
// mark are set first because `barYeniClick` builds the title from the kind. The other values
// follow after it, since it would clear them again.
void TfrmFatura::yeniBelge(const QVariantMap &a)
{
    m_dolduruyor = true;
    const QString tur = a.value(QStringLiteral("EditIslemTipi")).toString().trimmed();
    EditIslemTipi->setText(tur);
    EditFatHarGC->setText(a.value(QStringLiteral("EditFatHarGC")).toString());
    barFisAdi->setText(a.value(QStringLiteral("barFisAdi")).toString());
    EditCarisiz->setText(a.value(QStringLiteral("EditCarisiz")).toString());
    m_dolduruyor = false;
    barYeniClick();
    // The keys come in alphabetical order, not in the order the caller inserted them, so an entry
    // must not count on another having been written before it.
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        if (it.key() == QLatin1String("caption") || it.key() == QLatin1String("EditIslemTipi") ||
            it.key() == QLatin1String("barFisAdi") || it.key() == QLatin1String("EditFatHarGC") ||
            it.key() == QLatin1String("EditCarisiz"))
            continue;
        // The two combo boxes are given an index rather than a text and so cannot go through the
        // general writer.
        if (it.key() == QLatin1String("txtParaAdi"))
            txtParaAdi->setCurrentIndex(it.value().toInt());
        else if (it.key() == QLatin1String("txtFaturaTuru"))
            txtFaturaTuru->setCurrentIndex(it.value().toInt());
        else
            core::alanYaz(this, it.key(), it.value());
    }
    const QString baslik = a.value(QStringLiteral("caption")).toString();
    if (!baslik.isEmpty())
        setWindowTitle(baslik);
    // Writing the firm name has filled this text through its signal. When the caller gave none of
    // its own, it is emptied again.
    if (!a.contains(QStringLiteral("txtFisTipiveCari")) || a.value(QStringLiteral("txtFisTipiveCari")).toString().isEmpty())
        txtFisTipiveCari->setText(QString());
    // Comes last, so that the values just filled in do not count as the user's unsaved changes.
    core::kayitTemiz(this);
}

// Empties the window for a new document but keeps its kind, direction and currency. The title says
// account-less until an account or the caller's caption replaces it.
void TfrmFatura::barYeniClick()
{
    m_satirlar->clear();
    for (QLineEdit *e : {EditFaturaID, EditCariID, EditKasaID, EditBnkHesapID, static_cast<QLineEdit *>(txtFaturaKodu),
                         static_cast<QLineEdit *>(txtFirmaAdi), static_cast<QLineEdit *>(txtFirmaAdresi),
                         static_cast<QLineEdit *>(txtIl), static_cast<QLineEdit *>(txtIlce),
                         static_cast<QLineEdit *>(txtVergiDairesi), static_cast<QLineEdit *>(txtVergiNo),
                         static_cast<QLineEdit *>(txtFaturaNo)})
        e->clear();
    // Called directly because clearing an id box that is already empty sends no change signal.
    bakiyeOku(); // no account: 0
    txtVadeTarihi->clear();
    txtFiiliTesTarih->setToday();
    txtFaturaTarihi->setToday();
    txtIrsaliyeTarihi->setToday();
    txtFaturaSaati->setCurrentTime();
    txtIrsaliyeSaati->setCurrentTime();
    // The handler runs only when the index really changes. For a document that is already open it
    // is therefore called by hand, so that the old payment target is cleared in either case.
    if (txtFaturaTuru->currentIndex() != 0)
        txtFaturaTuru->setCurrentIndex(0);
    else
        txtFaturaTuruChanged();
    txtIlgiliNot->setText(NotYeri);
    setWindowTitle(turBasligi() + QStringLiteral(" - CARİSİZ -"));
    // The recalculation leaves the boxes alone when there are no lines, so clearing the table does
    // not bring the totals to zero. That has to be done here.
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar})
        a->setRawValue(0);
    txtFatNakitTah->setRawValue(0);
    gbFaturaTahOdm->hide();
    // Forgets the target of the document loaded before. Otherwise a click on a payment kind would
    // bring its cash box or bank account into the new one.
    m_yuklenenKasa = m_yuklenenHesap = 0;
    m_yuklenenKesOran = 0;
}

// Loads a stored document into the window and returns false, with the window still unfilled, when
// its header is not found. `silme` decides what the window is for: with it only deleting is
// enabled, without it only saving. Database errors pass through to the caller.
bool TfrmFatura::belgeyiYukle(qint64 faturaId, bool silme)
{
    stock::fisSorgulariniKaydet();
    const db::RowSet bas = stock::sorguOku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), faturaId}});
    if (bas.rowCount() == 0)
        return false;
    const db::RowSet har = stock::sorguOku(stock::Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), faturaId}});
    // The stored codes (the list query shows their texts).
    const db::RowSet kod = sqlOku(QStringLiteral("select ISLEMTIPI, GCKOD, DOVIZ, SAVEDATE, EDITDATE from TBLFATURABAS "
                                                 "where ID=:FID"),
                                  {{QStringLiteral("FID"), faturaId}});
    if (kod.rowCount() == 0)
        return false;
    auto b = [&bas](const char *alan) { return bas.value(0, QString::fromLatin1(alan)); };
    auto bm = [&b](const char *alan) { return b(alan).toString().trimmed(); };
    const QString tur = kod.value(0, QStringLiteral("ISLEMTIPI")).toString().trimmed();
    const ledgers::FaturaTuru *t = ledgers::faturaTuru(tur);
    // A missing account is turned into 0, and from that follow both the account-less mark and the
    // name shown in the bar.
    const qint64 cariId = b("CARIID").isNull() ? 0 : b("CARIID").toInt64();

    m_dolduruyor = true;
    EditIslemTipi->setText(tur);
    // A document keeps its direction codes: a return is saved again as a return.
    EditFatHarGC->setText(t ? t->satirGcKod : kod.value(0, QStringLiteral("GCKOD")).toString().trimmed());
    EditCarisiz->setText(cariId == 0 ? QStringLiteral("Carisiz") : QString());
    barFisAdi->setText(t ? (cariId == 0 && !t->fisAdi.isEmpty() ? QStringLiteral("Carisiz ") + t->fisAdi : t->fisAdi)
                         : QString());
    // The flag has to come down on an error too. Left up, it would make the window ignore later
    // edits of the lines.
    try {
        satirlariDoldur(*m_satirlar, har);
    } catch (...) {
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;

    // The currency is set before the account, because writing the account's id reads the balance
    // in the currency chosen at that moment. A currency code that is not known falls back to the
    // first one.
    txtParaAdi->setCurrentIndex(std::max(0, stock::dovizIndeksi(kod.value(0, QStringLiteral("DOVIZ")).toString())));
    EditFaturaID->setText(QString::number(faturaId));
    EditCariID->setText(cariId == 0 ? QString() : QString::number(cariId));
    txtFaturaKodu->setText(bm("FATKOD"));
    txtFaturaNo->setText(bm("FATURANO"));
    // The invoice's own date and time come first. A record without them shows the general date and
    // time of the slip.
    txtFaturaTarihi->setDate(b("FATURATARIH").isNull() ? b("TARIH").toDate() : b("FATURATARIH").toDate());
    txtFaturaSaati->setStoredTime(b("FATURASAAT").isNull() ? b("SAAT").toTime() : b("FATURASAAT").toTime());
    if (b("VADESI").isNull())
        txtVadeTarihi->clear();
    else
        txtVadeTarihi->setDate(b("VADESI").toDate());
    if (b("FIILITESLIMTARIHI").isNull())
        txtFiiliTesTarih->clear();
    else
        txtFiiliTesTarih->setDate(b("FIILITESLIMTARIHI").toDate());
    txtIrsaliyeNo->setText(bm("IRSALIYENO"));
    if (b("IRSTARIH").isNull())
        txtIrsaliyeTarihi->clear();
    else
        txtIrsaliyeTarihi->setDate(b("IRSTARIH").toDate());
    txtIrsaliyeSaati->setStoredTime(b("IRSSAAT").toTime());
    txtFirmaAdi->setText(bm("FIRMAADI"));
    txtFirmaAdresi->setText(bm("FIRMAADRES"));
    txtIl->setText(bm("IL"));
    txtIlce->setText(bm("ILCE"));
    txtVergiDairesi->setText(bm("VERGIDAIRE"));
    txtVergiNo->setText(bm("VERGINO"));
    txtAciklama1->setText(bm("ACIKLAMA1"));
    txtIlgiliNot->setText(bm("ILGILINOT").isEmpty() ? NotYeri : bm("ILGILINOT"));
    txtFaturaIndirimi->setValue(b("FATINDIRIM").isNull() ? 0.0 : b("FATINDIRIM").toDouble());

    // The payment target of the header.
    m_yuklenenKasa = b("KASAID").isNull() ? 0 : b("KASAID").toInt64();
    m_yuklenenHesap = b("HSPID").isNull() ? 0 : b("HSPID").toInt64();
    m_yuklenenKesOran = b("KESORAN").isNull() ? 0.0 : b("KESORAN").toDouble();
    const bool kapali = bm("FATURATURU") == Kapali;
    txtFaturaTuru->setCurrentIndex(kapali ? 1 : 0);
    // Called in addition to the signal, which does not come when the index was already right. For
    // a closed document it puts in the defaults, and the block below then replaces them with the
    // stored target.
    txtFaturaTuruChanged();
    if (kapali) {
        if (m_yuklenenHesap != 0) {
            // The signal is held back so that choosing the card does not run the handler and put
            // the default account in place of the stored one.
            rgOdemeSekli->blockSignals(true);
            rgOdemeSekli->setItemIndex(1);
            rgOdemeSekli->blockSignals(false);
            txtKasaAdi->setEnabled(false);
            txtKasaAdi->setValue(QVariant());
            EditKasaID->clear();
            txtPosHesap->setEnabled(true);
            txtPosHesap->setValue(m_yuklenenHesap);
            // Choosing the account above runs its handler, which also has the id and commission
            // boxes at hand. Writing them afterwards makes the stored values stand: account 7 at
            // 1.5 percent leaves "7" and "1.5", whatever the account's rate is now.
            EditBnkHesapID->setText(QString::number(m_yuklenenHesap));
            EditKesOran->setText(QString::number(m_yuklenenKesOran));
        } else {
            rgOdemeSekli->blockSignals(true);
            rgOdemeSekli->setItemIndex(0);
            rgOdemeSekli->blockSignals(false);
            txtPosHesap->setEnabled(false);
            txtPosHesap->setValue(QVariant());
            EditBnkHesapID->clear();
            EditKesOran->setText(QStringLiteral("0"));
            txtKasaAdi->setEnabled(true);
            txtKasaAdi->setValue(m_yuklenenKasa == 0 ? QVariant() : QVariant(m_yuklenenKasa));
            EditKasaID->setText(m_yuklenenKasa == 0 ? QString() : QString::number(m_yuklenenKasa));
        }
    }
    // Withholding: shown with the values stored.
    const bool tevkifat = bm("TEVDURUM") == QLatin1String("Tevkifatlı");
    // The two rates are filled before the box is ticked, because ticking recalculates the totals
    // with them.
    if (tevkifat) {
        grTevkifat->show();
        txtPay->setValue(b("TEVKIFATPAY").toDouble());
        txtPayda->setValue(b("TEVKIFATPAYDA").toDouble());
    }
    chkTevkifat->setChecked(tevkifat);

    const QString unvan = bm("FIRMAADI");
    setWindowTitle(cariId == 0 ? turBasligi() + QStringLiteral(" - CARİSİZ -")
                               : turBasligi() + QStringLiteral(" - ") + unvan + QStringLiteral(" - "));
    // Remembers the header's stamp as it was at loading, tied to the id box that is also handed to
    // the save and the delete.
    core::rememberLoaded(EditFaturaID, core::RecordStamp::of(kod, 0));
    // "Yeni" is off here, so a window opened on a stored document stays with it.
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    cxGrid1DBTableView1DataControllerDataChanged();
    // Both starting points for finding unsaved changes are taken after the last write: the form's
    // boxes here and the lines in the snapshot below. Taken earlier, the loading itself would look
    // like an edit.
    core::kayitTemiz(this);
    m_kayitliSatirlar = satirlarinDegerleri();
    return true;
}

void TfrmFatura::cxGrid1DBTableView1DataControllerDataChanged()
{
    if (m_dolduruyor)
        return;
    // The totals come from the lines, the withholding and the extra discount. The discount box is
    // read but not written here, so its change signal cannot start a loop.
    const std::optional<FaturaToplami> t =
        faturaToplami(*m_satirlar, tevkifat(), decimal::Decimal::fromRaw(txtFaturaIndirimi->rawValue()));
    if (!t)
        return; // no line: the boxes keep what they show
    txtBrutTutar->setRawValue(t->brut.raw());
    txtIskontoTutar->setRawValue(t->iskonto.raw());
    txtKdvTutar->setRawValue(t->kdv.raw());
    txtNetTutar->setRawValue(t->net.raw());
}

void TfrmFatura::indirimDegisti()
{
    cxGrid1DBTableView1DataControllerDataChanged();
}

// Hands over both of the card's net prices, sale and purchase, with the document's kind and the
// last-price option; the choice is made in the stock code. The result may be empty, and the line's
// price is then left alone.
QVariant TfrmFatura::satirFiyati(const db::RowSet &kart) const
{
    return stock::faturaSatirFiyati(EditIslemTipi->text().trimmed(), chkSonKullFiyat->isChecked(),
                                    kart.value(0, QStringLiteral("ID")).toInt64(),
                                    kart.value(0, QStringLiteral("SATISFIYATNET")).toVariant(),
                                    kart.value(0, QStringLiteral("ALISFIYATNET")).toVariant());
}

// Writes a stock card into a line as one step: the listener is silent during the writes and the
// totals run once at the end. On an error the flag comes down and the error goes on, with the
// fields already written staying in the line.
void TfrmFatura::satiraKartYaz(int satir, const db::RowSet &kart, const QVariant &fiyat, const QString &depo,
                               const QVariant &miktar)
{
    auto k = [&kart](const char *alan) { return kart.value(0, QString::fromLatin1(alan)); };
    const double koli = k("KOLIICIMIKTAR").isNull() ? 0.0 : k("KOLIICIMIKTAR").toDouble();
    ui::MemTable &t = *m_satirlar;
    m_dolduruyor = true;
    try {
        stock::satiraKartAlanlariniYaz(t, satir, kart);
        // A quantity given by the caller wins, such as the weight on a scale label. Otherwise the
        // card's box content is used, and 1 when that is missing or 0: a card with 12 in a box
        // gives 12, a card without gives 1.
        t.setValue(satir, QStringLiteral("MIKTAR"), miktar.isValid() ? miktar : QVariant(koli != 0 ? dort(koli) : 1.0));
        t.setValue(satir, QStringLiteral("GCKOD"), EditFatHarGC->text().trimmed());
        // An empty price is not written, so the price already in the line stays.
        if (fiyat.isValid())
            t.setValue(satir, QStringLiteral("FIYAT"), fiyat);
        t.setValue(satir, QStringLiteral("DEPOADI"), depo.trimmed());
    } catch (...) {
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
    cxGrid1DBTableView1DataControllerDataChanged();
}

// Completes a line after an item was chosen in it. `alan` names the edited cell, which decides
// whether the card is looked up by its id or by its product code. Clearing the cell changes
// nothing else in the line.
void TfrmFatura::satiraStokYaz(int satir, const QString &alan)
{
    const QVariant v = m_satirlar->value(satir, alan);
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return;
    db::RowSet kart;
    try {
        if (alan == QLatin1String("STOKID")) {
            // An id of 0 is no card, so no query is run for it.
            if (v.toLongLong() == 0)
                return;
            kart = sqlOku(stock::Sql::kartFiyat(stock::FiyatGecerli), {{QStringLiteral("SID"), v.toLongLong()}});
        } else {
            kart = sqlOku(stock::Sql::kartFiyat(stock::FiyatGecerli, QStringLiteral("(Stok.FIRMAKOD=:FKOD)")),
                          {{QStringLiteral("FKOD"), v.toString().trimmed()}});
        }
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return;
    }
    if (kart.rowCount() == 0)
        return; // no card of that code: the line stays as it is
    fiyatGecerliligiUyar(kart);
    satiraKartYaz(satir, kart, satirFiyati(kart), txtDepoAdi->currentText());
    // The move to the quantity cell waits for the event loop, because the edit of the item cell is
    // still being finished. The view row is looked up only then, and a line that has gone from the
    // view is skipped. With the form as context the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this, satir] {
        const int r = cxGrid1->view()->viewRow(satir);
        if (r >= 0)
            cxGrid1->focusCell(r, QStringLiteral("MIKTAR"), true);
    });
}

// Overwrites the quantity only when pieces, width and length are all filled; until then a typed
// quantity stays. The write is silenced, and the listener that called this method recalculates the
// totals right after it returns.
void TfrmFatura::olcuDegisti(int satir)
{
    const ui::MemTable &t = *m_satirlar;
    auto sayi = [&](const char *alan) { return t.value(satir, QString::fromLatin1(alan)).toDouble(); };
    const std::optional<double> m =
        olcudenMiktar(t.value(satir, QStringLiteral("BIRIM")).toString(), sayi("ADETMIKTAR"), sayi("EN"), sayi("BOY"));
    if (!m)
        return;
    m_dolduruyor = true;
    try {
        m_satirlar->setValue(satir, QStringLiteral("MIKTAR"), *m);
    } catch (...) {
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
}

// Adds a scanned or typed barcode to the lines. A scale label is split into a stock code and an
// amount, other text is searched as it stands. The box is cleared and focused again after success
// and after the two refusals with a message, ready for the next scan.
void TfrmFatura::barkodOkut()
{
    const QString okunan = txtBarkodOkut->text().trimmed();
    const stock::TeraziEtiketi etiket = stock::teraziEtiketiCoz(okunan);
    if (etiket.tur == stock::TeraziEtiketi::Gecersiz || okunan.isEmpty())
        return; // a "27..." text that is no label stays in the box
    const QString aranan = etiket.tur == stock::TeraziEtiketi::Etiket ? etiket.stokKodu : okunan;
    const std::optional<db::RowSet> okunanKartlar = stock::barkodKartlari(aranan);
    // Without a result the text stays in the box, so it need not be scanned again.
    if (!okunanKartlar)
        return;
    const db::RowSet &kart = *okunanKartlar;
    if (kart.rowCount() == 0) {
        ui::showMessage(stock::BarkodBulunamadiMesaji, QString(), QMessageBox::Warning);
        txtBarkodOkut->clear();
        txtBarkodOkut->setFocus();
        // The card of an unknown plain barcode can be entered at once, its barcode filled in.
        if (etiket.tur == stock::TeraziEtiketi::Barkod) {
            // The new card opens in its own window and this method does not wait for it. The scan
            // is over at this point: the item has to be scanned again once its card is saved.
            stock::TfrmStokKayit *k = stock::yeniStokKarti(this);
            k->setWindowFlag(Qt::Window);
            k->show();
            k->txtBarKod1->setText(okunan);
        }
        return;
    }
    const qint64 stokId = stock::barkodunKarti(kart);
    // A negative id means the code does not lead to one single card. Nothing is added, since the
    // choice would be a guess.
    if (stokId < 0) {
        ui::showMessage(stock::IkiKartBarkodMesaji, QString(), QMessageBox::Warning);
        txtBarkodOkut->clear();
        txtBarkodOkut->setFocus();
        return;
    }
    const double koli = kart.value(0, QStringLiteral("KOLIICIMIKTAR")).isNull()
                            ? 0.0
                            : kart.value(0, QStringLiteral("KOLIICIMIKTAR")).toDouble();
    ui::MemTable &t = *m_satirlar;
    // A plain barcode found in an existing line raises that line's quantity. A scale label is not
    // searched for and gets a line of its own, because its amount belongs to that one weighing.
    const int birlesen = etiket.tur == stock::TeraziEtiketi::Etiket ? -1 : stock::barkodSatiriBul(t, stokId);
    if (birlesen >= 0) {
        stock::barkodMiktariniArtir(t, birlesen, koli);
    } else {
        // A scanned line takes the price row's net price whatever the last-price option says.
        const bool satis = EditIslemTipi->text().trimmed() == QLatin1String("SF") ||
                           EditIslemTipi->text().trimmed() == QLatin1String("SIF");
        const db::Value f = kart.value(0, satis ? QStringLiteral("SATISFIYATNET") : QStringLiteral("ALISFIYATNET"));
        // The line is filled whole before the totals are recalculated once.
        m_dolduruyor = true;
        int satir = -1;
        try {
            satir = t.appendRow();
            t.setValue(satir, QStringLiteral("FATID"), 0);
        } catch (...) {
            m_dolduruyor = false;
            throw;
        }
        // The flag is still up from the append above and is brought down inside `satiraKartYaz`,
        // so nothing may return between the two. The warehouse is the session's default, not the
        // one chosen in the header. A plain barcode passes no quantity and gets the box content or
        // 1.
        satiraKartYaz(satir, kart, dort(f.isNull() ? 0.0 : f.toDouble()), core::session().VarsayilanDepoAdi,
                      etiket.tur == stock::TeraziEtiketi::Etiket ? QVariant(etiket.miktar.toDouble()) : QVariant());
    }
    txtBarkodOkut->clear();
    txtBarkodOkut->setFocus();
}

void TfrmFatura::barGrideEkleClick()
{
    cxGrid1->setFocus();
    const bool kodGorunur = cxGrid1->view()->columnIndex(QStringLiteral("FIRMAKOD")) >= 0 &&
                            !cxGrid1->view()->hiddenColumns().empty() &&
                            std::find(cxGrid1->view()->hiddenColumns().begin(), cxGrid1->view()->hiddenColumns().end(),
                                      cxGrid1->view()->columnIndex(QStringLiteral("FIRMAKOD"))) ==
                                cxGrid1->view()->hiddenColumns().end();
    cxGrid1->appendRow(kodGorunur ? QStringLiteral("FIRMAKOD") : QStringLiteral("STOKID"));
}

void TfrmFatura::barArayaEkleClick() { stock::arayaEkle(*cxGrid1, QStringLiteral("STOKID")); }

void TfrmFatura::barSatirSilClick() { cxGrid1->deleteFocusedRow(); }

void TfrmFatura::barKayitBulClick() { core::bulPaneliAcKapat(*cxGrid1); }

// Replaces the price of the focused line, or of all lines, by the price without tax. It works on
// the price as it stands, so each run divides again: at 18 percent 118 becomes 100, and a second
// run makes 84.745763 of it. The listener brings the totals up to date after each line.
void TfrmFatura::barKdvAyirClick(bool tumu)
{
    ui::MemTable &t = *m_satirlar;
    if (t.rowCount() == 0)
        return;
    auto ayir = [&t](int r) {
        t.setValue(r, QStringLiteral("FIYAT"),
                   kdvAyir(t.value(r, QStringLiteral("FIYAT")).toDouble(), t.value(r, QStringLiteral("KDV")).toDouble()));
    };
    if (tumu) {
        for (int r = 0; r < t.rowCount(); ++r)
            ayir(r);
    } else if (const int r = cxGrid1->focusedDataRow(); r >= 0) {
        ayir(r);
    }
}

// Overwrites the first discount of the lines with one rate, also where another had been typed. The
// second discount is left alone, and an entered rate of 0 removes the first one.
void TfrmFatura::btniskUygulaClick()
{
    ui::MemTable &t = *m_satirlar;
    const double oran = txtiskontoUygula->value();
    for (int r = 0; r < t.rowCount(); ++r)
        t.setValue(r, QStringLiteral("ISK1"), oran);
}

// Keeps the payment panels in step with the document being open or closed. An open one has no
// payment target, so the boxes and their hidden ids are emptied; a closed one gets a target at
// once, cash to begin with.
void TfrmFatura::txtFaturaTuruChanged()
{
    if (txtFaturaTuru->currentText() != Kapali) {
        EditKasaID->clear();
        txtKasaAdi->setValue(QVariant());
        txtPosHesap->setValue(QVariant());
        EditBnkHesapID->clear();
        rgOdemeSekli->blockSignals(true);
        rgOdemeSekli->setItemIndex(-1);
        rgOdemeSekli->blockSignals(false);
        gbOdeme->hide();
        return;
    }
    // The cash collection belongs to an open document. Closing the document takes it away together
    // with the amount typed there.
    if (gbFaturaTahOdm->isVisible() || !gbFaturaTahOdm->isHidden()) {
        txtFatNakitTah->setRawValue(0);
        gbFaturaTahOdm->hide();
    }
    gbOdeme->show();
    // Choosing cash sends a signal only when it was not chosen before. If it already was, the
    // handler is called directly, so the cash box is filled in both cases.
    if (rgOdemeSekli->itemIndex() == 0)
        rgOdemeSekliChanged(false);
    else
        rgOdemeSekli->setItemIndex(0);
}

// Fills the boxes of the chosen payment kind. `tiklama` tells a click by the user from a change
// made by code: the click brings back the target stored with the loaded document, if it had one,
// while the other uses the session's default. With no kind chosen nothing happens.
void TfrmFatura::rgOdemeSekliChanged(bool tiklama)
{
    core::Session &s = core::session();
    const int secim = rgOdemeSekli->itemIndex();
    const bool kapali = txtFaturaTuru->currentText() == Kapali;
    if (secim == 0) {
        kasaKaydiniIste(this);
        nakitKutulari(odemeKutulari(), tiklama && m_yuklenenKasa != 0 ? m_yuklenenKasa : s.VarsayilanKasaID, kapali);
    } else if (secim == 1) {
        hesapKaydiniIste(this);
        const qint64 hesap = tiklama && m_yuklenenHesap != 0 ? m_yuklenenHesap : s.VarsayilanHesapID;
        kartKutulari(odemeKutulari(), hesap, kapali);
        // Going back to the stored account also restores the commission stored with the document.
        // It is written after `kartKutulari` so that it replaces the rate put there.
        if (tiklama && m_yuklenenHesap != 0 && hesap == m_yuklenenHesap)
            EditKesOran->setText(QString::number(m_yuklenenKesOran));
    }
}

// The members are filled by position and several share a type, so a swapped pair would compile and
// mix up cash box and bank account.
OdemeKutulari TfrmFatura::odemeKutulari() const
{
    return {txtKasaAdi, txtPosHesap, EditKasaID, EditBnkHesapID, EditKesOran};
}

void TfrmFatura::kasaSecildi()
{
    kasaIdYaz(odemeKutulari(), txtFaturaTuru->currentText() == Kapali);
}

void TfrmFatura::hesapSecildi()
{
    hesapIdYaz(odemeKutulari(), txtFaturaTuru->currentText() == Kapali);
}

// Opens the cash collection panel, but only for a sales slip with an account that has not been
// saved yet. In both outcomes a closed document is set back to open, because the panel and the
// closed payment exclude each other.
void TfrmFatura::barNakitTahsilatClick()
{
    const bool uygun = EditIslemTipi->text().trimmed() == QLatin1String("SF") &&
                       core::gizliId(EditCariID) != 0 && EditFaturaID->text().trimmed().isEmpty();
    if (!uygun) {
        ui::showMessage(QStringLiteral("Bu işlem CARİLİ SATIŞ FİŞİNDE İlk kesildiğinde geçerlidir.."),
                        QStringLiteral("Nakit Tahsilat"), QMessageBox::Warning);
        if (txtFaturaTuru->currentIndex() == 1)
            txtFaturaTuru->setCurrentIndex(0);
        return;
    }
    gbFaturaTahOdm->show();
    const qint64 kasa = core::session().VarsayilanKasaID;
    txtFatNakitKasa->setValue(kasa == 0 ? QVariant() : QVariant(kasa));
    EditNakitKasaID->setText(kasa == 0 ? QString() : QString::number(kasa));
    txtFatNakitTah->setRawValue(0);
    txtFatNakitTah->setFocus();
    if (txtFaturaTuru->currentIndex() == 1)
        txtFaturaTuru->setCurrentIndex(0);
}

// Only shows or hides the group. The tick inside it is what counts, so hiding the group does not
// take the withholding out of the totals.
void TfrmFatura::barTevkifatAcClick() { grTevkifat->setVisible(grTevkifat->isHidden()); }

void TfrmFatura::barCariSecClick()
{
    core::session().CariAramaMetni.clear();
    // What is already typed in the firm name goes into the session as the search text, so the
    // picker can start from it.
    core::session().CariAramaMetni = txtFirmaAdi->text();
    // A document without an account takes its firm from an earlier sales slip instead.
    if (EditCarisiz->text().trimmed() == QLatin1String("Carisiz"))
        oncekiFirmaSec(this);
    else
        core::seciciAc(core::Secici::Cari, this, QStringLiteral("CariAlFatura"));
    txtFaturaTarihi->setFocus();
}

void TfrmFatura::barStokSecClick()
{
    if (txtDepoAdi->currentText().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Depo bilgisi olmalıdır."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        txtDepoAdi->setFocus();
        return;
    }
    // A cell editor is a child of the table that has the focus. Its text is handed to the line
    // before the picker opens, since the picker may work on the same lines. When no cell is being
    // edited, nothing happens.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    core::seciciAc(core::Secici::Stok, this, QStringLiteral("VeriAlFatura"));
}

void TfrmFatura::btnFaturaKodClick() { kodVer(this); }

// One small dialog serves two dates: the buttons call this with 1 for the due date and with 2 for
// the delivery date, and the dialog gets the number as text.
void TfrmFatura::btnVadeGunSayisiClick(int hangisi)
{
    // It frees itself when it closes.
    QPointer<accounts::TfrmVadeGunSay> d = new accounts::TfrmVadeGunSay(this);
    d->VeriAlFatura = this;
    d->EditTarihID->setText(QString::number(hangisi));
    d->exec();
    // The guarded pointer is null if the dialog has already freed itself on closing, and deleting
    // null does nothing. Otherwise it is freed here.
    delete d.data();
}

Tevkifat TfrmFatura::tevkifat() const
{
    Tevkifat t;
    t.var = chkTevkifat->isChecked();
    t.pay = decimal::Decimal::fromRaw(txtPay->rawValue());
    t.payda = decimal::Decimal::fromRaw(txtPayda->rawValue());
    return t;
}

// Takes the document from the boxes as they stand, without judging it; the checks are the business
// of `faturaKontrol`. The totals are read from their boxes too, so they have to be recalculated
// before this is called.
Fatura TfrmFatura::faturaBilgisi() const
{
    Fatura f;
    f.id = core::gizliId(EditFaturaID);
    f.islemTipi = EditIslemTipi->text().trimmed();
    f.gcKod = EditFatHarGC->text().trimmed();
    bool sayi = false;
    // Text that is no number gives account 0, like an empty box.
    const qint64 cari = EditCariID->text().trimmed().toLongLong(&sayi);
    f.cariId = sayi ? cari : 0;
    // Kept apart from the id, so the checks can tell a document meant to have no account from one
    // whose account has not been chosen.
    f.carisiz = EditCarisiz->text().trimmed() == QLatin1String("Carisiz");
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
    f.kapali = txtFaturaTuru->currentText() == Kapali;
    f.doviz = stock::dovizKodu(txtParaAdi->currentIndex());
    // A hidden panel counts as no choice. An open document has no payment kind even if a button is
    // still marked, so only a closed one with a visible choice yields cash or card.
    const int odeme = gbOdeme->isHidden() ? -1 : rgOdemeSekli->itemIndex();
    f.odeme = !f.kapali || odeme < 0 ? OdemeSekli::Yok : odeme == 0 ? OdemeSekli::Nakit : OdemeSekli::Kart;
    f.kasaId = core::gizliId(EditKasaID);
    f.hesapId = core::gizliId(EditBnkHesapID);
    // The rate is stored in its box with a decimal point, as `QString::number` writes it. It is
    // therefore read with the C locale and not with the Turkish one, where the point groups
    // thousands.
    f.kesOran = decimal::Decimal::fromDouble(QLocale::c().toDouble(EditKesOran->text().trimmed()),
                                             decimal::Rounding::HalfEven);
    f.tevkifat = tevkifat();
    f.brutTutar = decimal::Decimal::fromRaw(txtBrutTutar->rawValue());
    f.indirim = decimal::Decimal::fromRaw(txtFaturaIndirimi->rawValue());
    f.netTutar = decimal::Decimal::fromRaw(txtNetTutar->rawValue());
    // `isHidden` tells whether the panel was hidden on purpose. `isVisible` would also be false
    // while the window itself is not shown.
    f.tahsilatPaneli = !gbFaturaTahOdm->isHidden();
    f.nakitTahsilat = decimal::Decimal::fromRaw(txtFatNakitTah->rawValue());
    const QVariant nakitKasa = txtFatNakitKasa->value();
    f.nakitKasaId = nakitKasa.isValid() ? nakitKasa.toLongLong() : 0;
    f.nakitKasaHarId = core::gizliId(EditNakitKasaID);
    f.ilgiliNot = txtIlgiliNot->text();
    f.aciklama1 = txtAciklama1->text().trimmed();
    return f;
}

// Shows why the document was refused and then sets the focus. The order matters, because closing
// the message gives the focus back to where it was before. A refusal that names no box leaves it
// there.
void TfrmFatura::reddet(const FaturaRed &r)
{
    ui::showMessage(r.mesaj, r.baslik, QMessageBox::Warning);
    QWidget *odak = nullptr;
    switch (r.odak) {
    case FaturaRed::Odak::Tarih: odak = txtFaturaTarihi; break;
    case FaturaRed::Odak::FirmaAdi: odak = txtFirmaAdi; break;
    case FaturaRed::Odak::Indirim: odak = txtFaturaIndirimi; break;
    case FaturaRed::Odak::NakitTahsilat: odak = txtFatNakitTah; break;
    case FaturaRed::Odak::NakitKasa: odak = txtFatNakitKasa; break;
    case FaturaRed::Odak::Payda: odak = txtPayda; break;
    case FaturaRed::Odak::FaturaKodu: odak = txtFaturaKodu; break;
    case FaturaRed::Odak::Satirlar: odak = cxGrid1; break;
    case FaturaRed::Odak::FaturaNo: odak = txtFaturaNo; break;
    case FaturaRed::Odak::Yok: break;
    }
    if (odak)
        odak->setFocus();
}

// Saves in fixed steps: finish pending entries, recalculate, read the boxes, check, and only then
// hand the request to the save protocol. A refusal by the first check comes before any request is
// made, so nothing has been locked or written.
void TfrmFatura::barKaydetClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    // A cell still being edited and the date and time boxes are taken first.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    for (ui::DateEdit *d : {txtFaturaTarihi, txtFiiliTesTarih, txtVadeTarihi})
        d->post();
    txtFaturaSaati->post();
    // The totals are read from their boxes just below. Changing one of the withholding rates has
    // no handler of its own, so this is also where a changed rate enters the totals.
    cxGrid1DBTableView1DataControllerDataChanged();

    const Fatura f = faturaBilgisi();
    if (const std::optional<FaturaRed> red = faturaKontrol(f, *m_satirlar)) {
        reddet(*red);
        return;
    }
    // The steps of the request share one copy of the document, because the write puts the new id
    // and code into it and then passes them to the boxes. `f` itself stays as it was read.
    auto fatura = std::make_shared<Fatura>(f);
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtFaturaTarihi;
    r.idEdit = EditFaturaID;
    r.table = QStringLiteral("TBLFATURABAS");
    r.cards = faturaKartlari(f, *m_satirlar);
    // These boxes are changed during the save. If it rolls back they get their old texts again, so
    // the next try does not take an id that was never stored.
    r.restoreOnRollback = {EditFaturaID,   txtFaturaKodu, EditNakitKasaID, EditCariID,
                           EditKasaID,     EditBnkHesapID, txtEskiBakiye};
    r.fieldChecks = [this, fatura] {
        // A warning only: the save goes on.
        if (const std::optional<QString> uyari = bakiyeLimitiUyarisi(*core::frmDmDac, *fatura))
            ui::showMessage(*uyari, QStringLiteral("!!! DİKKAT !!!"), QMessageBox::Warning);
        const decimal::Decimal bakiye = eskiBakiye(*core::frmDmDac, fatura->cariId, fatura->doviz);
        txtEskiBakiye->setText(QLocale(QLocale::Turkish).toString(bakiye.toDouble(), 'f', 2));
        return true;
    };
    // Under the locks: two stations may still save the same number at the same instant (no unique index).
    r.lockedChecks = [this, fatura] {
        if (const std::optional<FaturaRed> red = faturaNoKontrol(*core::frmDmDac, *fatura)) {
            reddet(*red);
            return false;
        }
        return true;
    };
    // The boxes are filled inside the write, where a rollback can still undo them. After a failure
    // the shared copy is dropped, and the next click reads the document from the boxes again.
    r.write = [this, fatura](core::SaveWriter &w) {
        faturaYaz(w, *fatura, *m_satirlar);
        EditFaturaID->setText(QString::number(fatura->id));
        txtFaturaKodu->setText(fatura->fatKod);
        EditNakitKasaID->setText(fatura->nakitKasaHarId == 0 ? QString() : QString::number(fatura->nakitKasaHarId));
    };
    if (core::saveRecord(r) == core::SaveOutcome::Done) {
        // The ids are read before the snapshot is taken, because the id is one of the compared
        // fields. The other way round, a document just saved would count as changed and could not
        // be printed.
        satirKimlikleriniOku();
        m_kayitliSatirlar = satirlarinDegerleri();
    }
}

void TfrmFatura::satirKimlikleriniOku()
{
    // The save wrote the lines with an item anew, in their order: the single label reads them by these ids.
    try {
        const db::RowSet ids = sqlOku(QStringLiteral("select ID from TBLFATURAHAR where FATID=:F order by ID"),
                                      {{QStringLiteral("F"), core::gizliId(EditFaturaID)}});
        QList<int> yazilan;
        // Lines without an item are not stored and have no id to receive. With three lines, the
        // second without an item, the ids 41 and 42 go to the first and the third.
        for (int r = 0; r < m_satirlar->rowCount(); ++r)
            if (stock::satirdaStokVar(*m_satirlar, r))
                yazilan << r;
        // If the counts differ the ids cannot be matched by order, so the lines keep the ones they
        // have.
        if (yazilan.size() != ids.rowCount())
            return;
        // Ids have no part in the amounts, so the listener is silenced while they are written.
        m_dolduruyor = true;
        for (int i = 0; i < yazilan.size(); ++i)
            m_satirlar->setValue(yazilan.at(i), QStringLiteral("ID"), ids.value(i, 0).toInt64());
        m_dolduruyor = false;
    } catch (const db::Error &) {
        // The document is already saved at this point, so a failed read is not reported. It only
        // leaves the lines with their former ids.
        m_dolduruyor = false;
    }
}

void TfrmFatura::barSilClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    const qint64 id = core::gizliId(EditFaturaID);
    // A document that was not saved has nothing to delete.
    if (id == 0)
        return;
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtFaturaTarihi;
    r.idEdit = EditFaturaID;
    r.table = QStringLiteral("TBLFATURABAS");
    r.deletePeriodCheck = true;
    // The lists showing the account, the payment target and the items re-read those cards.
    r.cards = faturaKartlari(faturaBilgisi(), *m_satirlar);
    r.confirmText = QStringLiteral("FİŞ, HAREKETLERİ ve İLGİLİ KAYITLAR SİLİNECEKTİR. SİLİNSİN Mİ?");
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    // The id is captured by value, so the delete works on the document that was open at the click,
    // whatever happens to the box meanwhile.
    r.write = [id](core::SaveWriter &w) { faturaSil(w, id); };
    core::deleteRecord(r);
}

// Builds the print menu and connects its commands. Those that need a stored document go through
// `baskiyaHazir` first, so that what leaves the program matches what was saved.
void TfrmFatura::baskiKomutlariniKur(QToolBar *bar)
{
    menuYazdir = new QMenu(this);
    menuYazdir->setObjectName(QStringLiteral("menuYazdir"));
    // Commands made with `gorunur` false are in the menu but not shown. They are connected like
    // the others and work once something makes them visible.
    auto komut = [this](const char *ad, const QString &baslik, bool gorunur = true) {
        auto *a = new QAction(baslik, this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setVisible(gorunur);
        menuYazdir->addAction(a);
        return a;
    };
    barFaturaYazdir = komut("barFaturaYazdir", QStringLiteral("Fişi Yazdır Fiyatlı (A4)"));
    barFaturaYazdirFiyatsiz = komut("barFaturaYazdirFiyatsiz", QStringLiteral("Fişi Yazdır Fiyatsız (A4)"));
    barFaturaYazdirA5 = komut("barFaturaYazdirA5", QStringLiteral("Fişi Yazdır Fiyatlı (A5)"));
    barFaturaWhatsApp = komut("barFaturaWhatsApp", QStringLiteral("Fişi WhastApp a Gönder"));
    barWhatsAppResetle = komut("barWhatsAppResetle", QStringLiteral("WhatsApp Resetle"));
    menuYazdir->addSeparator();
    barCariFaturaFis = komut("barCariFaturaFis", QStringLiteral("Fiş Yazdır (Slip)"));
    menuYazdir->addSeparator();
    barFaturaYazResmi1 = komut("barFaturaYazResmi1", QStringLiteral("Faturayı Yazdır [Resmi 1]"), false);
    barFaturaYazResmi2 = komut("barFaturaYazResmi2", QStringLiteral("Faturayı Yazdır [Resmi 2]"), false);
    barIrsaliyeYazResmi = komut("barIrsaliyeYazResmi", QStringLiteral("İrsaliye Yazdır [Resmi]"), false);
    barTevFaturaYazResmi = komut("barTevFaturaYazResmi", QStringLiteral("Tevkifatlı Fatura Yazdır [Resmi]"), false);
    barFaturaYazResNokta = komut("barFaturaYazResNokta", QStringLiteral("Faturayı Yazdır [Resmi Nokta]"), false);
    barTevFatYazResNokta =
        komut("barTevFatYazResNokta", QStringLiteral("Tevkifatlı Fatura Yazdır [Resmi (Nokta)]"), false);
    barIrsYazResNokta = komut("barIrsYazResNokta", QStringLiteral("İrsaliye Yazdır [Resmi (Nokta)]"), false);
    menuYazdir->addSeparator();
    barYaziciSecimi = new QComboBox(menuYazdir);
    barYaziciSecimi->setObjectName(QStringLiteral("barYaziciSecimi"));
    barYaziciSecimi->setToolTip(QStringLiteral("Yazıcı Seçim"));
    barYaziciSecimi->setMinimumContentsLength(24);
    // A menu takes actions only, so the printer box is wrapped in one. The action owns the box
    // from then on.
    auto *yazici = new QWidgetAction(this);
    yazici->setObjectName(QStringLiteral("barYaziciSecimiKutusu"));
    yazici->setDefaultWidget(barYaziciSecimi);
    menuYazdir->addAction(yazici);
    barEtiketBastir = komut("barEtiketBastir", QStringLiteral("Seçili Kaydı Etikete Bastır"));
    // The shortcut is limited to this window and its children, and the action is added to the
    // window as well as to the menu. Ctrl+F3 thus works while the menu is closed, and with several
    // invoices open it reaches the one in use.
    barEtiketBastir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    barEtiketBastir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(barEtiketBastir);
    barEtiketBastirTumu = komut("barEtiketBastirTumu", QStringLiteral("Tümünü Etikete Bastır"));

    barYazdir->setMenu(menuYazdir);
    auto *dugme = qobject_cast<QToolButton *>(bar->widgetForAction(barYazdir));
    if (dugme)
        dugme->setPopupMode(QToolButton::InstantPopup);
    // The printers are read each time the menu opens, so one installed meanwhile is offered
    // without reopening the document.
    connect(menuYazdir, &QMenu::aboutToShow, this, [this] { yaziciListesiniDoldur(); });
    // F8 drops the menu down as a click does.
    connect(barYazdir, &QAction::triggered, this, [dugme] {
        if (dugme)
            dugme->showMenu();
    });

    // Pairs each print command with its layout. A new layout needs only a line here and its action
    // above.
    const std::pair<QAction *, FaturaBaski> baskilar[] = {
        {barFaturaYazdir, FaturaBaski::FiyatliA4},      {barFaturaYazdirFiyatsiz, FaturaBaski::FiyatsizA4},
        {barFaturaYazdirA5, FaturaBaski::FiyatliA5},    {barCariFaturaFis, FaturaBaski::Slip},
        {barFaturaYazResmi1, FaturaBaski::Resmi1},      {barFaturaYazResmi2, FaturaBaski::Resmi2},
        {barFaturaYazResNokta, FaturaBaski::ResmiNokta}, {barTevFaturaYazResmi, FaturaBaski::Tevkifatli},
        {barIrsaliyeYazResmi, FaturaBaski::Irsaliye},   {barIrsYazResNokta, FaturaBaski::IrsaliyeNokta},
    };
    for (const auto &[a, tur] : baskilar)
        connect(a, &QAction::triggered, this, [this, tur = tur] {
            if (baskiyaHazir())
                faturaYazdir(baskiKaynagi(), tur, this);
        });
    // The dot-matrix withholding layout has no print.
    connect(barFaturaWhatsApp, &QAction::triggered, this, [this] {
        // Without a messaging object the command does nothing, so the pointer is tested before it
        // is used.
        if (wa::Inject *i = core::Inject1())
            barFaturaWhatsAppClick(*i);
    });
    connect(barWhatsAppResetle, &QAction::triggered, this, [] {
        if (wa::Inject *i = core::Inject1())
            core::whatsappResetle(*i);
    });
    connect(barWhastappBaglan, &QAction::triggered, this, [] {
        if (wa::Inject *i = core::Inject1())
            core::whatsappBaglan(*i);
    });
    connect(barEtiketBastir, &QAction::triggered, this, [this] {
        if (!baskiyaHazir())
            return;
        const int r = cxGrid1->focusedDataRow();
        // Without a focused line the id is 0. A line gets its stored id from loading or from
        // `satirKimlikleriniOku` after a save.
        const qint64 satirId = r < 0 ? 0 : m_satirlar->value(r, QStringLiteral("ID")).toLongLong();
        etiketBastir(baskiKaynagi(), satirId, barYaziciSecimi->currentText(), this);
    });
    connect(barEtiketBastirTumu, &QAction::triggered, this, [this] {
        if (baskiyaHazir())
            tumunuEtiketeBastir(baskiKaynagi(), barYaziciSecimi->currentText(), this);
    });
    connect(barEFaturaExport, &QAction::triggered, this, [this] {
        if (baskiyaHazir())
            faturaHareketleriniExportEt(core::gizliId(EditFaturaID), this);
    });
}

// Returns false without sending when the document is not ready. The function passed on lets the
// sending code put the focus on the firm name without knowing this window.
bool TfrmFatura::barFaturaWhatsAppClick(wa::Inject &inject)
{
    if (!baskiyaHazir())
        return false;
    return faturaGonder(baskiKaynagi(), inject, [this] { txtFirmaAdi->setFocus(); });
}

// Refilling the box would lose the choice, so it is remembered by name. If that printer is gone,
// `findText` gives -1 and none is selected.
void TfrmFatura::yaziciListesiniDoldur()
{
    const QString secili = barYaziciSecimi->currentText();
    barYaziciSecimi->clear();
    barYaziciSecimi->addItems(QPrinterInfo::availablePrinterNames());
    barYaziciSecimi->setCurrentIndex(barYaziciSecimi->findText(secili));
}

// Gives the prints the stored document's id and account together with a few texts as the window
// shows them, such as the title and the balance. Currency index -1, no choice, is passed as the
// first currency.
FaturaBaskiKaynagi TfrmFatura::baskiKaynagi() const
{
    FaturaBaskiKaynagi k;
    k.faturaId = core::gizliId(EditFaturaID);
    k.cariId = core::gizliId(EditCariID);
    k.doviz = std::max(0, txtParaAdi->currentIndex());
    k.fisTipiveCari = txtFisTipiveCari->text();
    k.baslik = windowTitle();
    k.eskiBakiye = txtEskiBakiye->text();
    return k;
}

// Copies the lines for comparison, row by row. Calculated fields are left out: they follow from
// the others and could not show a change of their own.
QList<QVariantList> TfrmFatura::satirlarinDegerleri() const
{
    QList<QVariantList> d;
    for (int r = 0; r < m_satirlar->rowCount(); ++r) {
        QVariantList satir;
        for (int f = 0; f < m_satirlar->fieldCount(); ++f)
            if (!m_satirlar->isCalculated(f))
                satir << m_satirlar->value(r, f);
        d << satir;
    }
    return d;
}

// The lines are compared by value with the last loaded or saved state, so an edit that was typed
// and then taken back does not count as a change. For a window never loaded or saved that state is
// empty.
bool TfrmFatura::kaydedilmemisDegisiklikVar() const
{
    return core::kaydedilmemisDegisiklik(this) || satirlarinDegerleri() != m_kayitliSatirlar;
}

// Decides whether the document may be printed or sent. A document never saved is turned away
// silently, one with unsaved changes with a message.
bool TfrmFatura::baskiyaHazir()
{
    if (core::gizliId(EditFaturaID) == 0)
        return false;
    // A cell still being edited counts as typed.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    // Comes after the cell editor has been committed. Before that, the text still being typed
    // would not be in the line and the change would be missed.
    if (kaydedilmemisDegisiklikVar()) {
        ui::showMessage(KaydedilmemisMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning, QMessageBox::Ok,
                        QMessageBox::NoButton, this);
        return false;
    }
    return true;
}

bool TfrmFatura::eventFilter(QObject *o, QEvent *e)
{
    // The prompt text of the note box is handled here, and the event then goes on to the base
    // class as usual.
    if (o == txtIlgiliNot)
        stock::notYeriOlayi(txtIlgiliNot, e, NotYeri);
    return QWidget::eventFilter(o, e);
}

void TfrmFatura::keyPressEvent(QKeyEvent *e)
{
    if (!stock::escKapatir(this, e))
        QWidget::keyPressEvent(e);
}

void TfrmFatura::closeEvent(QCloseEvent *e)
{
    // The flag is passed along so that the layout is saved once. The destructor looks at it and
    // saves only if the window went away without this event.
    stock::yerlesimiBirKezKaydet(m_yerlesimKaydedildi, *cxGrid1, Yerlesim);
    QWidget::closeEvent(e);
}

} // namespace sales

namespace sales {

namespace {

void yerlestir(QWidget *f)
{
    stock::belgeFormunuYerlestir(f, 1150, 700);
}

} // namespace

// Opens a new document with the given box values and returns its window, which frees itself on
// closing. The main window becomes the owner when none is given. The window is filled before it is
// shown, and `frmFatura` is not set for new documents.
TfrmFatura *yeniFatura(QWidget *sahip, const QVariantMap &alanlar)
{
    auto *f = new TfrmFatura(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->yeniBelge(alanlar);
    yerlestir(f);
    f->show();
    return f;
}

// Builds the values for a document without an account from the table of kinds and passes them to
// `yeniFatura`. A code that is not in the table, or a kind without a title, gives no window and
// returns null.
TfrmFatura *yeniCarisizFatura(QWidget *sahip, const QString &islemTipi)
{
    const ledgers::FaturaTuru *t = ledgers::faturaTuru(islemTipi);
    if (!t || t->baslik.isEmpty())
        return nullptr;
    QVariantMap a;
    a.insert(QStringLiteral("caption"), t->baslik + QStringLiteral(" - CARİSİZ -"));
    a.insert(QStringLiteral("EditIslemTipi"), t->kod);
    a.insert(QStringLiteral("barFisAdi"), QStringLiteral("Carisiz ") + t->fisAdi);
    a.insert(QStringLiteral("EditFatHarGC"), t->satirGcKod);
    a.insert(QStringLiteral("EditCarisiz"), QStringLiteral("Carisiz"));
    // The default currency may be missing and come as a negative index; the first currency is then
    // used.
    a.insert(QStringLiteral("txtParaAdi"), std::max(0, core::varsayilanParaIndeksi()));
    return yeniFatura(sahip, a);
}

// Opens a stored document, for deletion when `silme` is set. Without an id, a database module or
// the right to read, it returns null before a window is made.
TfrmFatura *faturaAc(QWidget *sahip, qint64 faturaId, bool silme)
{
    if (faturaId == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    auto *f = new TfrmFatura(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    // When loading does not succeed, `f` is not touched again and the caller gets null.
    if (!stock::belgeYuklendi(f, [&] { return f->belgeyiYukle(faturaId, silme); }))
        return nullptr;
    // Set only after the document has loaded, so the global does not point to a window whose
    // loading failed.
    frmFatura = f;
    yerlestir(f);
    f->show();
    return f;
}

} // namespace sales
