/*
 * Runs one retail slip from scan to save. A product comes in through the barcode box or a product
 * card, becomes a line of the in-memory table, and a listener on that table drives the total, from
 * which net and change follow. Hidden boxes hold the slip's id, code, direction and payment
 * target, and saving, deleting and printing read them from there. The constructor leaves direction
 * and type empty, so hizliSatisAc or fisiYukle must set them before lines are added. The option
 * flags are shared by the whole program.
 */
#include "sales/uPerakende.h"

#include "sales/uCokluTahsilat.h"

#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "cashbank/uBnkHesapKayit.h"
#include "core/belgegonder.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/secici.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/os/inifile.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "sales/uEkAciklama.h"
#include "sales/uPerMiktarFiyat.h"
#include "sales/uPerNakitVer.h"
#include "sales/uPerakendeKart.h"
#include "stock/barkodbirlestir.h"
#include "stock/belgeformu.h"
#include "stock/fiyatislem.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"
#include "stock/uStokKayit.h"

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
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace sales {

// Points to the form constructed last; the destructor clears it only if it still points to the
// form being destroyed.
TfrmPerakende *frmPerakende = nullptr;
bool PerakendeAyar::OtomatikYazdir = false;
bool PerakendeAyar::TekTik = false;
bool PerakendeAyar::ButunKayitlar = false;
bool PerakendeAyar::IkiKereYaz = false;
bool PerakendeAyar::YeniFisAc = false;

namespace {

using decimal::Decimal;
using stock::dort;

const QString Yerlesim = QStringLiteral("Perakende.ini");
const QString YetkiMesaji = QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır.");
// The sections of "PerakendeAyar.ini" in the order of the option box.
const char *const AyarBolumleri[6] = {"OtomatikYazdir", "TekTik", "ToptanFiyat", "ButunKayitlar", "IkiKereYaz",
                                      "YeniFisAc"};

// One index stands for the same option here, in AyarBolumleri and in the captions of the option
// box, so the three orders must change together. Index 2 is kept in the session instead of
// PerakendeAyar, and the default branch serves index 5.
bool *ayarBayragi(int i)
{
    switch (i) {
    case 0: return &PerakendeAyar::OtomatikYazdir;
    case 1: return &PerakendeAyar::TekTik;
    case 2: return &core::session().PerakendeToptanFiyat;
    case 3: return &PerakendeAyar::ButunKayitlar;
    case 4: return &PerakendeAyar::IkiKereYaz;
    default: return &PerakendeAyar::YeniFisAc;
    }
}

} // namespace

QString perakendeAyarYolu() { return core::session().ProgramKlasoru + QStringLiteral("PerakendeAyar.ini"); }

// Without the file it returns false and leaves the flags as they are. With it, a section counts as
// on only when its value is 1; a missing entry reads as 0 and switches the option off.
bool perakendeAyarOku()
{
    const os::IniFile ini(perakendeAyarYolu());
    if (!ini.existed())
        return false;
    for (int i = 0; i < 6; ++i)
        *ayarBayragi(i) = ini.intValue(QString::fromLatin1(AyarBolumleri[i]), QStringLiteral("Checked"), 0) == 1;
    return true;
}

// Writes all six options as 1 or 0. False means that the file does not exist or that saving it
// failed.
bool perakendeAyarYaz()
{
    os::IniFile ini(perakendeAyarYolu());
    // The program never creates the file: without it the options last for the session only.
    if (!ini.existed())
        return false;
    for (int i = 0; i < 6; ++i)
        ini.setValue(QString::fromLatin1(AyarBolumleri[i]), QStringLiteral("Checked"),
                     *ayarBayragi(i) ? QStringLiteral("1") : QStringLiteral("0"));
    return ini.save();
}

// Every change of the lines runs the totals.
class TfrmPerakende::SatirDinleyici : public ui::GridDataListener
{
public:
    explicit SatirDinleyici(TfrmPerakende &f) : m_f(f) {}
    void dataReset() override { m_f.toplamlariHesapla(); }
    // While satirEkle fills a line, the insert and each field written would run the totals on a
    // half-filled row; the m_dolduruyor flag holds them back and satirEkle runs them once at the
    // end.
    void rowsInserted(int, int) override
    {
        if (!m_f.m_dolduruyor)
            m_f.toplamlariHesapla();
    }
    // Removal and reset are not held back by the flag, since they leave no half-filled line
    // behind.
    void rowsRemoved(int, int) override { m_f.toplamlariHesapla(); }
    void valueChanged(int, int) override
    {
        if (!m_f.m_dolduruyor)
            m_f.toplamlariHesapla();
    }

private:
    TfrmPerakende &m_f;
};

// Builds the widgets first, then connects them, then applies stored layout, options and default
// targets, and attaches the line listener last. Moving a step can make a signal fire on widgets or
// values that are not ready.
TfrmPerakende::TfrmPerakende(QWidget *owner)
    : QWidget(owner, Qt::Window), m_satirlar(std::make_shared<ui::MemTable>(perakendeSatirAlanlari()))
{
    setObjectName(QStringLiteral("frmPerakende"));
    setWindowTitle(QStringLiteral("PERAKENDE İŞLEM FİŞİ"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1100, 700);
    stock::sorgulariKaydet();
    frmPerakende = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeniFis = core::komut(bar, QStringLiteral("barYeniFis"), QStringLiteral("Yeni Fiş"), QKeySequence(Qt::Key_F1));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Fişi Kaydet"), QKeySequence(Qt::Key_F2));
    barFisiSil = core::komut(bar, QStringLiteral("barFisiSil"), QStringLiteral("Fişi Sil"));
    // There is nothing to delete until a slip has been saved or loaded; kayitSonrasi and fisiYukle
    // switch the button on.
    barFisiSil->setEnabled(false);
    barVerilenPara =
        core::komut(bar, QStringLiteral("barVerilenPara"), QStringLiteral("Verilen Para"), QKeySequence(Qt::Key_F6));
    barFisiYazdir =
        core::komut(bar, QStringLiteral("barFisiYazdir"), QStringLiteral("Fişi Yazdır"), QKeySequence(Qt::Key_F8));
    dxBarLargeButton1 = core::komut(bar, QStringLiteral("dxBarLargeButton1"), QStringLiteral("Ek Aciklama"));
    barStokListesi =
        core::komut(bar, QStringLiteral("barStokListesi"), QStringLiteral("Stok Listesi"), QKeySequence(Qt::Key_F9));
    BarEditCheckAyarlar = core::adli(new QWidget(bar), "BarEditCheckAyarlar");
    {
        static const char *basliklar[6] = {"Otomatik Yaz", "Tek Tıkla Ekle", "Toptan Fiyat", "Tüm Kayıtlar",
                                           "İki Kere Yaz", "Kaydet Yeni Fiş Aç"};
        auto *g = new QGridLayout(BarEditCheckAyarlar);
        g->setContentsMargins(6, 0, 6, 0);
        g->setVerticalSpacing(0);
        for (int i = 0; i < 6; ++i) {
            chkAyar[i] = new QCheckBox(QString::fromUtf8(basliklar[i]), BarEditCheckAyarlar);
            chkAyar[i]->setObjectName(QStringLiteral("chkAyar%1").arg(i));
            g->addWidget(chkAyar[i], i / 3, i % 3);
        }
    }
    bar->addWidget(BarEditCheckAyarlar);
    barStokGrup = core::komut(bar, QStringLiteral("barStokGrup"), QStringLiteral("Grup Aç"));
    btnKayitBul = core::komut(bar, QStringLiteral("btnKayitBul"), QString(), QKeySequence(Qt::Key_F3));
    btnKayitBul->setToolTip(QStringLiteral("Bul"));
    barYenile = new QAction(QStringLiteral("Yenile"), this);
    barYenile->setObjectName(QStringLiteral("barYenile"));
    barYenile->setShortcut(QKeySequence(Qt::Key_F5));
    // This action is not on the toolbar. Being added to the form with this context, its key works
    // while the form or one of its children has the focus.
    barYenile->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(barYenile);
    barCokluTahsilat = new QAction(QStringLiteral("Çoklu Tahsilat"), this);
    barCokluTahsilat->setObjectName(QStringLiteral("barCokluTahsilat"));
    barCokluTahsilat->setShortcut(QKeySequence(Qt::Key_F7));
    barCokluTahsilat->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(barCokluTahsilat);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    // These hidden boxes are the slip's state. An empty id box means a slip not stored yet, and an
    // empty target box means that this target is not chosen.
    EditPerakendeID = core::gizliKutu(this, QStringLiteral("EditPerakendeID"));
    txtFaturaKodu = core::gizliKutu(this, QStringLiteral("txtFaturaKodu"));
    EditIslemTipi = core::gizliKutu(this, QStringLiteral("EditIslemTipi"));
    EditFatHarGC = core::gizliKutu(this, QStringLiteral("EditFatHarGC"));
    EditFatBasGC = core::gizliKutu(this, QStringLiteral("EditFatBasGC"));
    EditKasaID = core::gizliKutu(this, QStringLiteral("EditKasaID"));
    EditBnkHesapID = core::gizliKutu(this, QStringLiteral("EditBnkHesapID"));
    EditKesOran = core::gizliKutu(this, QStringLiteral("EditKesOran"));
    EditCariID = core::gizliKutu(this, QStringLiteral("EditCariID"));
    txtIslemTarihi = core::adli(new ui::DateEdit(this), "txtIslemTarihi");
    txtIslemTarihi->hide();
    txtEkAciklama = core::gizliKutu(this, QStringLiteral("txtEkAciklama"));
    txtEkAciklama->setMaxLength(50);
    barHesapAdi = core::adli(new QComboBox(this), "barHesapAdi");
    barHesapAdi->addItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")});
    // The user cannot change the currency here; hizliSatisAc and fisiYukle set the index, and the
    // change signal then updates masks and cards.
    barHesapAdi->setEnabled(false);

    txtBarkodOkut = core::adli(new ui::TextEdit(this), "txtBarkodOkut");
    txtBarkodOkut->setMaxLength(100);
    txtBarkodOkut->setPlaceholderText(QStringLiteral("Barkodu Buraya Okut [F11]"));
    {
        QFont f = txtBarkodOkut->font();
        f.setPointSize(14);
        txtBarkodOkut->setFont(f);
    }
    rbFisTipiSatis = core::adli(new QRadioButton(QStringLiteral("Satış Fişi"), this), "rbFisTipiSatis");
    rbFisTipiiade = core::adli(new QRadioButton(QStringLiteral("İade Fişi"), this), "rbFisTipiiade");
    // The button is checked before its signal is connected, so fisTipiSec does not run now and the
    // direction and type boxes stay empty.
    rbFisTipiSatis->setChecked(true);

    cxGrid1 = core::adli(new ui::DataGrid(this), "cxGrid1");
    // Cells are not edited in place: quantity, price and discount are changed through the keypad
    // opened by the button columns.
    cxGrid1->setReadOnly(true);
    cxGrid1->setRowHeight(32);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setFilterButtonsVisible(false);
    cxGrid1->setColumnCustomization(true);
    {
        std::vector<ui::GridColumn> k;
        // The returned reference points into the vector and is valid only until the next column is
        // added, so a mask is set in the same statement.
        auto kolon = [&k](const char *alan, const char *baslik, bool gorunur, int genislik) -> ui::GridColumn & {
            ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, true, genislik);
            c.readOnly = true;
            c.sortable = false;
            c.filterable = false;
            k.push_back(c);
            return k.back();
        };
        // The name given here is what satirDugmesiTiklandi compares when a cell button is clicked,
        // so renaming a column needs the same change there.
        auto dugme = [&k](const char *ad, const char *baslik, const char *ipucu, bool gorunur) {
            ui::GridColumn c;
            c.name = QString::fromLatin1(ad);
            c.caption = QString::fromUtf8(baslik);
            c.hint = QString::fromUtf8(ipucu);
            c.kind = ui::ColumnKind::Button;
            c.visible = gorunur;
            c.width = 110;
            c.sortable = c.filterable = c.searchable = false;
            c.readOnly = true;
            k.push_back(c);
        };
        kolon("BARKOD", "Barkod", false, 110);
        kolon("STOKCINSI", "Stok Adı", true, 300);
        kolon("MIKTAR", "Miktar", true, 80).displayMask = QStringLiteral(",0.### ;-,0.### ");
        dugme("btnMiktarAyarla", "Miktar Ayarla", "Miktarı Düzenle", true);
        kolon("BIRIM", "Birim", false, 60);
        kolon("FIYAT", "Fiyat", true, 110);
        dugme("btnFiyatAyarla", "Fiyat Ayarla", "Fiyatı Düzenle", true);
        kolon("ISK1", "İsk.", false, 60).displayMask = QStringLiteral(",0 %;-,0 %");
        kolon("ISK1TUTAR", "İsk.Tutar", false, 90);
        dugme("btnIskontoAyarla", "İskonto Ayarla", "İndirim Uygula", false);
        kolon("BRUTTUTAR", "Tutar", false, 90);
        kolon("KDVTUTAR", "Kdv Tutar", false, 90);
        kolon("NETTUTAR", "Net Tutar", true, 110);
        dugme("btnKayitSil", "Kayıt Sil", "Kaydı Sil", true);
        cxGrid1->setColumns(std::move(k));
    }
    // Grid and form share this one table, so a line written by the form appears in the grid
    // without being copied.
    cxGrid1->setData(m_satirlar);
    // Sorted by ID descending: the stored lines come in by ID and new lines (no ID yet) are the newest.
    cxGrid1->view()->setNewestFirst(true);

    // The bottom panel: payment target, totals, slip discount.
    pnlAlt = core::adli(new QWidget(this), "pnlAlt");
    pcOdemeSecenek = core::adli(new QTabWidget(pnlAlt), "pcOdemeSecenek");
    auto *sayfaKasa = new QWidget;
    txtKasaAdi = core::adli(new ui::LookupCombo(sayfaKasa), "txtKasaAdi");
    txtKasaAdi->setSource(cashbank::kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    {
        auto *g = new QGridLayout(sayfaKasa);
        g->addWidget(new QLabel(QStringLiteral("Kasa"), sayfaKasa), 0, 0);
        g->addWidget(txtKasaAdi, 0, 1);
        g->setRowStretch(1, 1);
    }
    auto *sayfaBanka = new QWidget;
    txtBankaHesap = core::adli(new ui::LookupCombo(sayfaBanka), "txtBankaHesap");
    // KESORAN belongs to the source because hesapSecildi reads the account's rate from the chosen
    // row.
    txtBankaHesap->setSource(cashbank::hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI;KESORAN"));
    cxButton1 = core::adli(new QPushButton(QStringLiteral("..."), sayfaBanka), "cxButton1");
    cxButton1->setFixedWidth(28);
    {
        auto *g = new QGridLayout(sayfaBanka);
        g->addWidget(new QLabel(QStringLiteral("Banka"), sayfaBanka), 0, 0);
        g->addWidget(txtBankaHesap, 0, 1);
        g->addWidget(cxButton1, 0, 2);
        g->setRowStretch(1, 1);
    }
    auto *sayfaCari = new QWidget;
    txtUnvanSirket = core::adli(new ui::TextEdit(sayfaCari), "txtUnvanSirket");
    txtUnvanSirket->setReadOnly(true);
    txtUnvanSirket->setPlaceholderText(QStringLiteral("Cari Ünvan"));
    btnCariSec = core::adli(new QPushButton(QStringLiteral("Cari"), sayfaCari), "btnCariSec");
    btnCariSec->setToolTip(QStringLiteral("Cari Seç"));
    txtTelefonNo = core::adli(new ui::TextEdit(sayfaCari), "txtTelefonNo");
    txtTelefonNo->setMaxLength(11);
    txtTelefonNo->setPlaceholderText(QStringLiteral("05XXXXXXXXX"));
    btnBaglan = core::adli(new QPushButton(QStringLiteral("Bağlan"), sayfaCari), "btnBaglan");
    btnGonder = core::adli(new QPushButton(QStringLiteral("Gönder"), sayfaCari), "btnGonder");
    {
        auto *g = new QGridLayout(sayfaCari);
        g->addWidget(txtUnvanSirket, 0, 0, 1, 2);
        g->addWidget(btnCariSec, 0, 2);
        g->addWidget(txtTelefonNo, 1, 0);
        g->addWidget(btnBaglan, 1, 1);
        g->addWidget(btnGonder, 1, 2);
        g->setRowStretch(2, 1);
    }
    pcOdemeSecenek->addTab(sayfaKasa, QStringLiteral("&Kasa"));
    pcOdemeSecenek->addTab(sayfaBanka, QStringLiteral("&Banka"));
    pcOdemeSecenek->addTab(sayfaCari, QStringLiteral("&Cari"));
    btnCokluTahsilat = core::adli(new QPushButton(QStringLiteral("Çoklu Tahsilat"), pnlAlt), "btnCokluTahsilat");
    btnCokluTahsilat->hide();

    auto tutar = [this](const char *ad, bool salt) {
        ui::AmountEdit *a = stock::toplamKutusu(pnlAlt, ad, salt, 14);
        a->setDecimals(4);
        return a;
    };
    txtFaturaTutar = tutar("txtFaturaTutar", true);
    // The discount box is read-only for the user: its value comes from the keypad, from the rate
    // box or from a loaded slip.
    txtFatIndirim = tutar("txtFatIndirim", true);
    txtNetTutar = tutar("txtNetTutar", true);
    txtIndirimOran = tutar("txtIndirimOran", false);
    txtIndirimOran->setDisplayMask(QStringLiteral("0.##"));
    txtIndirimOran->setAllowNegative(false);
    txtVerilenPara = tutar("txtVerilenPara", true);
    txtParaUstu = tutar("txtParaUstu", true);
    btnIndirim = core::adli(new QPushButton(QStringLiteral("İnd."), pnlAlt), "btnIndirim");
    btnIndirim->setToolTip(QStringLiteral("Fiş İndirimi"));
    lblVerilenPara = new QLabel(QStringLiteral("Nakit Verilen"), pnlAlt);
    lblParaUstu = new QLabel(QStringLiteral("Para Üstü"), pnlAlt);
    for (QWidget *w : std::initializer_list<QWidget *>{txtVerilenPara, txtParaUstu, lblVerilenPara, lblParaUstu})
        w->hide();
    {
        auto *g = new QGridLayout;
        g->addWidget(new QLabel(QStringLiteral("Tutar"), pnlAlt), 0, 0);
        g->addWidget(txtFaturaTutar, 0, 1, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("İndirim Tutarı"), pnlAlt), 1, 0);
        g->addWidget(txtFatIndirim, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("% İnd."), pnlAlt), 1, 2);
        auto *h = new QHBoxLayout;
        h->addWidget(txtIndirimOran);
        h->addWidget(btnIndirim);
        g->addLayout(h, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Fiş Tutarı"), pnlAlt), 2, 0);
        g->addWidget(txtNetTutar, 2, 1, 1, 3);
        g->addWidget(lblVerilenPara, 3, 0);
        g->addWidget(txtVerilenPara, 3, 1);
        g->addWidget(lblParaUstu, 3, 2);
        g->addWidget(txtParaUstu, 3, 3);
        auto *h2 = new QHBoxLayout(pnlAlt);
        h2->setContentsMargins(0, 0, 0, 0);
        auto *odeme = new QVBoxLayout;
        odeme->addWidget(pcOdemeSecenek);
        odeme->addWidget(btnCokluTahsilat);
        h2->addLayout(odeme, 1);
        h2->addLayout(g, 1);
    }

    auto *ust = new QHBoxLayout;
    ust->addWidget(txtBarkodOkut, 3);
    ust->addWidget(rbFisTipiSatis);
    ust->addWidget(rbFisTipiiade);
    ust->addWidget(new QLabel(QStringLiteral("HESAP"), this));
    ust->addWidget(barHesapAdi);
    kartlar = new TPerakendeKartlar(this);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(6, 4, 6, 4);
    govde->addLayout(ust);
    auto *orta = new QHBoxLayout;
    auto *sol = new QVBoxLayout;
    sol->addWidget(cxGrid1, 1);
    orta->addLayout(sol, 3);
    orta->addWidget(kartlar, 2);
    govde->addLayout(orta, 1);
    govde->addWidget(pnlAlt);
    box->addLayout(govde, 1);

    connect(barYeniFis, &QAction::triggered, this, [this] { barYeniFisClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    // The database error is caught here because Qt does not support exceptions leaving a slot.
    connect(barFisiYazdir, &QAction::triggered, this, [this] {
        try {
            perakendeYazdir(baskiKaynagi(), this);
        } catch (const db::Error &e) {
            ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        }
    });
    connect(btnBaglan, &QPushButton::clicked, this, [] {
        if (wa::Inject *i = core::Inject1())
            core::whatsappBaglan(*i);
    });
    // Without an Inject1 object the click does nothing.
    connect(btnGonder, &QPushButton::clicked, this, [this] {
        if (wa::Inject *i = core::Inject1())
            btnGonderClick(*i);
    });
    connect(barFisiSil, &QAction::triggered, this, [this] { barFisiSilClick(); });
    connect(barCokluTahsilat, &QAction::triggered, this, [this] { barCokluTahsilatClick(); });
    connect(btnCokluTahsilat, &QPushButton::clicked, this, [this] { barCokluTahsilatClick(); });
    connect(barVerilenPara, &QAction::triggered, this, [this] { barVerilenParaClick(); });
    connect(dxBarLargeButton1, &QAction::triggered, this, [this] { dxBarLargeButton1Click(); });
    connect(barStokListesi, &QAction::triggered, this, [this] { barStokListesiClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(txtBarkodOkut, &QLineEdit::returnPressed, this, [this] { barkodOkut(); });
    connect(cxGrid1, &ui::DataGrid::buttonClicked, this, [this](int, const QString &kolon) {
        satirDugmesiTiklandi(kolon);
    });
    connect(btnIndirim, &QPushButton::clicked, this, [this] { btnIndirimClick(); });
    connect(btnCariSec, &QPushButton::clicked, this, [this] { btnCariSecClick(); });
    connect(cxButton1, &QPushButton::clicked, this,
            [] { core::TekPencereAc(cashbank::frmBnkHesapKayit); });
    connect(pcOdemeSecenek, &QTabWidget::currentChanged, this, [this](int s) { pcOdemeSecenekChange(s); });
    connect(txtKasaAdi, &ui::LookupCombo::editValueChanged, this, [this] { kasaSecildi(); });
    connect(txtBankaHesap, &ui::LookupCombo::editValueChanged, this, [this] { hesapSecildi(); });
    // A change runs down this chain: total or discount gives the net, and the net gives the change
    // due. Code that sets a total or a discount therefore need not set the net.
    connect(txtFaturaTutar, &ui::AmountEdit::valueChanged, this, [this] { netHesapla(); });
    connect(txtFatIndirim, &ui::AmountEdit::valueChanged, this, [this] { netHesapla(); });
    connect(txtIndirimOran, &ui::AmountEdit::valueChanged, this, [this] { oranDegisti(); });
    connect(txtVerilenPara, &ui::AmountEdit::valueChanged, this, [this] { paraUstuHesapla(); });
    // Switching the slip type toggles both radio buttons, one off and one on; testing for on makes
    // fisTipiSec run once per switch.
    connect(rbFisTipiSatis, &QRadioButton::toggled, this, [this](bool acik) {
        if (acik)
            fisTipiSec(false);
    });
    connect(rbFisTipiiade, &QRadioButton::toggled, this, [this](bool acik) {
        if (acik)
            fisTipiSec(true);
    });
    connect(barHesapAdi, &QComboBox::currentIndexChanged, this, [this](int i) {
        dovizGoster(i);
        kartlar->dovizDegisti(stock::dovizKodu(i));
    });
    connect(barStokGrup, &QAction::triggered, this, [this] { barStokGrupClick(); });
    connect(btnKayitBul, &QAction::triggered, this, [this] { kartlar->bulOdakla(); });
    connect(barYenile, &QAction::triggered, this, [this] { kartlar->yenile(); });
    // The single-click and double-click handlers test the same flag in opposite ways, so just one
    // of them adds the product. The flag is read at the click, so a changed option applies at
    // once.
    connect(kartlar, &TPerakendeKartlar::kartTiklandi, this, [this](qint64 id) {
        if (PerakendeAyar::TekTik)
            btnBarkodsuzEkleClick(id);
    });
    connect(kartlar, &TPerakendeKartlar::kartCiftTiklandi, this, [this](qint64 id) {
        if (!PerakendeAyar::TekTik)
            btnBarkodsuzEkleClick(id);
    });
    connect(kartlar, &TPerakendeKartlar::kartEnter, this, [this](qint64 id) { btnBarkodsuzEkleClick(id); });
    // A click on a group narrows the cards only while the group box is open.
    connect(kartlar, &TPerakendeKartlar::grupTiklandi, this, [this] {
        if (!kartlar->gbStokGrup->isHidden()) {
            KartListesiSecimi k;
            k.gecerliFiyat = true;
            k.grup = true;
            kartlar->kartListesiKur(k);
        }
    });
    // Index 0 is already current, so the combo sends no signal for it and the masks must be set by
    // hand. The columns have to exist by now.
    dovizGoster(0);

    // 1. the grid's layout; 3. the options of the file; 5.-7. the default targets.
    core::GridAyarYukle(*cxGrid1, Yerlesim, false);
    perakendeAyarOku();
    for (int i = 0; i < 6; ++i) {
        // Each box is set before its signal is connected. Otherwise the first box switched on
        // would run ayarDegisti, which copies all six boxes into the flags and would overwrite the
        // options not yet shown.
        chkAyar[i]->setChecked(*ayarBayragi(i));
        connect(chkAyar[i], &QCheckBox::toggled, this, [this] { ayarDegisti(); });
    }
    const core::Session &s = core::session();
    if (s.VarsayilanKasaID != 0)
        txtKasaAdi->setValue(qlonglong(s.VarsayilanKasaID));
    // Called directly as well, so the id box matches the combo even if there is no default cash
    // desk and no signal was sent.
    kasaSecildi();
    if (s.VarsayilanHesapID != 0) {
        txtBankaHesap->setValue(qlonglong(s.VarsayilanHesapID));
        // The rate may be written with a decimal comma: 1,5 becomes 1.5 before the conversion. A
        // missing rate counts as 0.
        const QVariant oran = txtBankaHesap->rowValue(QStringLiteral("KESORAN"));
        EditKesOran->setText(QString::number(oran.isValid() ? oran.toString().replace(',', '.').toDouble() : 0.0));
    }
    // The form starts on the cash page, so the account is cleared again. Its rate stays in
    // EditKesOran, because hesapSecildi leaves the rate alone when no account is chosen.
    txtBankaHesap->setValue(QVariant());
    EditBnkHesapID->clear();
    txtUnvanSirket->clear();
    EditCariID->clear();
    txtIslemTarihi->setToday();

    // The product cards of the row "screen created"; a saved stock card redraws them.
    kartlar->kartListesiKur({});
    core::ListRefresh::instance().registerList(this, {QStringLiteral("TBLSTOKKAYIT"), QStringLiteral("TBLSTOKFIYAT")},
                                               [this] { kartlar->yenile(); });

    // The listener is attached after the widgets it reaches through the totals exist, and the
    // first totals are then run by hand.
    m_dinleyici = std::make_unique<SatirDinleyici>(*this);
    m_satirlar->addListener(m_dinleyici.get());
    toplamlariHesapla();
}

// The listener is taken off first, since the table is shared and must not keep a pointer into a
// form that is going away. The layout is saved here only if no close event did it, as when
// perakendeAc deletes a form that failed to load.
TfrmPerakende::~TfrmPerakende()
{
    m_satirlar->removeListener(m_dinleyici.get());
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, Yerlesim);
    if (frmPerakende == this)
        frmPerakende = nullptr;
}

void TfrmPerakende::closeEvent(QCloseEvent *e)
{
    core::GridAyarKaydet(*cxGrid1, Yerlesim);
    m_yerlesimKaydedildi = true;
    QWidget::closeEvent(e);
}

// Showing can happen more than once, for instance after minimizing, so the groups are read and the
// focus is set the first time only.
void TfrmPerakende::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    kartlar->gruplariOku();
    txtBarkodOkut->setFocus();
}

void TfrmPerakende::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F11: txtBarkodOkut->setFocus(); return;
    // The page is changed first, because pcOdemeSecenekChange clears the cash and bank targets
    // before the account selector opens.
    case Qt::Key_F12:
        pcOdemeSecenek->setCurrentIndex(2);
        btnCariSecClick();
        return;
    default: QWidget::keyPressEvent(e);
    }
}

// Puts the currency symbol into the price and amount masks; arg replaces both places of the
// marker, the positive and the negative part. Prices show up to six decimals, amounts two. The
// footer sums are set again after the column masks.
void TfrmPerakende::dovizGoster(int i)
{
    const QString s = stock::simge(i);
    const QString fiyatMaske = QStringLiteral(",0.###### %1;-,0.###### %1").arg(s);
    const QString tutarMaske = QStringLiteral(",0.00 %1;-,0.00 %1").arg(s);
    ui::GridView *v = cxGrid1->view();
    v->setColumnMask(v->columnIndex(QStringLiteral("FIYAT")), fiyatMaske);
    std::vector<ui::SummaryItem> ozet;
    for (const char *a : {"BRUTTUTAR", "ISK1TUTAR", "KDVTUTAR", "NETTUTAR"}) {
        v->setColumnMask(v->columnIndex(QString::fromLatin1(a)), tutarMaske);
        ui::SummaryItem o;
        o.column = QString::fromLatin1(a);
        ozet.push_back(o);
    }
    cxGrid1->setSummaries(std::move(ozet));
    for (ui::AmountEdit *a : {txtFaturaTutar, txtFatIndirim, txtNetTutar})
        a->setDisplayMask(tutarMaske);
}

void TfrmPerakende::toplamlariHesapla()
{
    // The footer's sum of NETTUTAR follows each changed line by its own difference; the lines are added up
    // again only when the footer does not show every line's net (a layout without that sum, or a filter).
    const ui::GridView *v = cxGrid1->view();
    // The footer can stand in for the lines when it has a plain sum of NETTUTAR and the view shows
    // as many rows as the table holds. With 5 lines and a filter showing 3, the sum would be too
    // small, so the slower path runs.
    const int ozet = v->summaryIndex(QStringLiteral("NETTUTAR"));
    if (ozet >= 0 && v->summaries()[size_t(ozet)].kind == ui::SummaryKind::Sum &&
        v->rowCount() == m_satirlar->rowCount()) {
        const std::optional<Decimal> toplam = v->summaryValue(ozet);
        // An empty table gives 0 even if the footer still offers a value; otherwise the sum is
        // rounded to two decimals, ties to the even digit.
        txtFaturaTutar->setRawValue(m_satirlar->rowCount() > 0 && toplam ? decimal::roundHalfEven(*toplam, 2).raw()
                                                                         : 0);
        return;
    }
    // The discount passed is zero because this box shows the total before the slip discount;
    // netHesapla subtracts the discount.
    txtFaturaTutar->setRawValue(perakendeToplami(*m_satirlar, Decimal()).fatTutar.raw());
}

// A read-only read-committed transaction sees every card committed meanwhile and holds back no garbage
// collection, so it is not ended after each scan (starting one cost as much as the read itself).
struct TfrmPerakende::BarkodOkuma
{
    // The query is declared after its transaction, so it is destroyed before it. The SQL text is
    // kept to tell later whether the reader still fits.
    BarkodOkuma(db::Connection &c, const QString &sql) : tr(c), q(tr, sql), sql(sql) {}
    db::Transaction tr;
    db::Query q;
    QString sql;
};

// Looks up a card by barcode with a query kept between scans. The reader is built again when the
// data module or the SQL text changes, the latter when the wholesale price option is switched.
db::RowSet TfrmPerakende::barkodKarti(const QString &barkod)
{
    const QString fiyat = core::session().PerakendeToptanFiyat ? QStringLiteral("(Fiyat.FIYATADI='Toptan')")
                                                               : stock::FiyatPerakende;
    const QString sql = stock::Sql::kartFiyat(fiyat, QStringLiteral("(Stok.BARKOD=:BKOD)"));
    core::TfrmDmDac *dm = core::frmDmDac;
    // A reader is tied to one connection. With another data module, the link to the old one is cut
    // first, so its later destruction cannot touch the new reader.
    if (m_barkodDm != dm) {
        if (m_barkodDm)
            disconnect(m_barkodDm, nullptr, this, nullptr);
        m_barkod.reset();
        m_barkodDm = dm;
        // Its connection is gone with the data module before this runs: the reader is let go, not closed.
        connect(dm, &QObject::destroyed, this, [this] {
            (void)m_barkod.release();
            m_barkodDm = nullptr;
        });
    }
    // The text is the key for reuse: switching Toptan Fiyat changes the price condition, and the
    // next scan prepares a new query.
    if (!m_barkod || m_barkod->sql != sql)
        m_barkod = std::make_unique<BarkodOkuma>(dm->FDConnection1, sql);
    // Normally still open from the scan before; it is started here for a new reader or after
    // something else ended it.
    if (!m_barkod->tr.isActive())
        m_barkod->tr.start(true);
    db::Query &q = m_barkod->q;
    q.setParam(QStringLiteral("BKOD"), barkod);
    // Closes the query on every way out, including an error while opening, so the next scan can
    // set the parameter and open it again. The rows are already in the returned set by then.
    struct Kapat
    {
        db::Query &q;
        ~Kapat() { q.close(); }
    } kapat{q};
    return q.openAll();
}

void TfrmPerakende::netHesapla()
{
    // Both raw values have the same scale, so the subtraction is exact whole-number arithmetic:
    // 100,00 less 12,50 gives 87,50.
    txtNetTutar->setRawValue(txtFaturaTutar->rawValue() - txtFatIndirim->rawValue());
    paraUstuHesapla();
}

// Turns a typed rate into a discount amount, which then updates the net through the signal of the
// discount box. Ignoring 0 lets other methods reset the rate without this one touching the
// discount; they reset the amount themselves where they want that.
void TfrmPerakende::oranDegisti()
{
    const qint64 oran = txtIndirimOran->rawValue();
    if (oran == 0)
        return; // back to 0: the discount stays as it was
    txtFatIndirim->setRawValue(
        oranIndirimi(Decimal::fromRaw(txtFaturaTutar->rawValue()), Decimal::fromRaw(oran)).raw());
}

void TfrmPerakende::paraUstuHesapla()
{
    txtParaUstu->setRawValue(
        paraUstu(Decimal::fromRaw(txtVerilenPara->rawValue()), Decimal::fromRaw(txtNetTutar->rawValue())).raw());
}

// True means refused, with the message already shown, so callers just return. Only the type
// Kullanıcı is refused; the comparison trims blanks and is case-sensitive.
bool TfrmPerakende::kullaniciReddi() const
{
    if (core::session().KullaniciTuru.trimmed() != QStringLiteral("Kullanıcı"))
        return false;
    ui::showMessage(YetkiMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
    return true;
}

// Appends one line from row 0 of the card and moves the focus to it. The card must have a row, so
// callers check that first. Direction and type come from the hidden boxes at this moment and
// decide which price the line gets.
void TfrmPerakende::satirEkle(const db::RowSet &kart, double miktar)
{
    ui::MemTable &t = *m_satirlar;
    // The line is filled whole before the totals run once.
    m_dolduruyor = true;
    // Lowers the flag even if writing a field throws; otherwise the totals would stay switched off
    // for later changes.
    struct Bitir
    {
        TfrmPerakende &f;
        ~Bitir() { f.m_dolduruyor = false; }
    } bitir{*this};
    const int r = t.appendRow();
    stock::satiraKartAlanlariniYaz(t, r, kart);
    t.setValue(r, QStringLiteral("EMANETDRM"), QStringLiteral("Teslim"));
    t.setValue(r, QStringLiteral("MIKTAR"), miktar);
    const QString gc = EditFatHarGC->text().trimmed(), tip = EditIslemTipi->text().trimmed();
    // A sale (C with PS) and a return (SI or G with PI) take the card's SATISFIYATNET, with null
    // as 0. For other pairs, the price stays as the card fields left it.
    if ((gc == QLatin1String("C") && tip == QLatin1String("PS")) ||
        ((gc == QLatin1String("SI") || gc == QLatin1String("G")) && tip == QLatin1String("PI"))) {
        const db::Value f = kart.value(0, QStringLiteral("SATISFIYATNET"));
        t.setValue(r, QStringLiteral("FIYAT"), f.isNull() ? 0.0 : dort(f.toDouble()));
    }
    t.setValue(r, QStringLiteral("GCKOD"), gc);
    t.setValue(r, QStringLiteral("DEPOADI"), core::session().VarsayilanDepoAdi.trimmed());
    m_dolduruyor = false;
    toplamlariHesapla();
    // The new row is last in the table but can be elsewhere in the view, which puts the newest
    // first. A negative result means the view does not show it, so the focus stays.
    const int v = cxGrid1->view()->viewRow(r);
    if (v >= 0)
        cxGrid1->setFocusedRow(v);
}

// Handles one scan: decode a possible scale label, find the card, then add a line or raise an
// existing one. The box is cleared once the scan is dealt with, but keeps its text after a
// database error so that it can be read again.
void TfrmPerakende::barkodOkut()
{
    const QString okunan = txtBarkodOkut->text().trimmed();
    auto bosalt = [this] {
        txtBarkodOkut->clear();
        txtBarkodOkut->setFocus();
    };
    if (okunan.isEmpty()) {
        bosalt();
        return;
    }
    const stock::TeraziEtiketi etiket = stock::teraziEtiketiCoz(okunan);
    if (etiket.tur == stock::TeraziEtiketi::Gecersiz)
        return; // a "27..." text that is no label stays in the box and adds nothing
    const bool terazi = etiket.tur == stock::TeraziEtiketi::Etiket;
    db::RowSet kart;
    try {
        // A scale label is looked up by the stock code inside it, through the same barcode query
        // as an ordinary scan.
        kart = barkodKarti(terazi ? etiket.stokKodu : okunan);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return;
    }
    if (kart.rowCount() == 0) {
        ui::showMessage(stock::BarkodBulunamadiMesaji, QString(), QMessageBox::Warning);
        bosalt();
        // The new card is offered only when no stock card is open. Nothing is added to the slip
        // afterwards; the product has to be scanned again.
        if (!stock::frmStokKayit) {
            QPointer<stock::TfrmStokKayit> k = stock::yeniStokKarti(this);
            k->resize(685, 550);
            k->exec();
            delete k.data();
        }
        return;
    }
    const qint64 stokId = stock::barkodunKarti(kart);
    // A negative id stands for a barcode shared by two cards. Choosing one would be a guess, so no
    // line is added.
    if (stokId < 0) {
        ui::showMessage(stock::IkiKartBarkodMesaji, QString(), QMessageBox::Warning);
        bosalt();
        return;
    }
    const db::Value k = kart.value(0, QStringLiteral("KOLIICIMIKTAR"));
    const double koli = k.isNull() ? 0.0 : k.toDouble();
    // A weighed label gets its own line with the label's quantity, even if the product is on the
    // slip already. An ordinary barcode raises the product's line if there is one.
    if (terazi) {
        satirEkle(kart, etiket.miktar.toDouble());
    } else if (const int r = stock::barkodSatiriBul(*m_satirlar, stokId); r >= 0) {
        stock::barkodMiktariniArtir(*m_satirlar, r, koli);
    } else {
        // A product with a pack quantity starts with it: KOLIICIMIKTAR of 12 gives a line of 12,
        // while null or 0 gives 1.
        satirEkle(kart, koli != 0 ? dort(koli) : 1.0);
    }
    bosalt();
}

// Clears the slip for the next customer without closing the form. Emptying the id box is what
// makes the next save a new record instead of a change to the old one.
void TfrmPerakende::barYeniFisClick()
{
    EditPerakendeID->clear();
    txtFaturaKodu->clear();
    txtBarkodOkut->clear();
    txtIslemTarihi->setToday();
    m_satirlar->clear();
    for (ui::AmountEdit *a : {txtFaturaTutar, txtFatIndirim, txtNetTutar, txtVerilenPara, txtParaUstu})
        a->setRawValue(0);
    for (QWidget *w : std::initializer_list<QWidget *>{txtVerilenPara, txtParaUstu, lblVerilenPara, lblParaUstu})
        w->hide();
    // If a return was on screen, this runs fisTipiSec and restores the sale direction. If a sale
    // was, no signal is sent and the direction boxes keep their values.
    rbFisTipiSatis->setChecked(true);
    txtEkAciklama->clear();
    txtIndirimOran->setRawValue(0);
    // A split-paid slip shown before hid the payment pages: the next slip is paid through them again.
    pcOdemeSecenek->show();
    btnCokluTahsilat->hide();
    // The page handler runs only if another page was open; on the cash page the chosen cash desk
    // stays for the next slip.
    pcOdemeSecenek->setCurrentIndex(0);
    txtBarkodOkut->setFocus();
}

// Direction and type change as a pair, C with PS or SI with PI, because satirEkle tests both
// together. The discount is zeroed on each switch and disabled for returns. Lines already on the
// slip are not rewritten.
void TfrmPerakende::fisTipiSec(bool iade)
{
    setWindowTitle(iade ? QStringLiteral("PERAKENDE İADE FİŞİ") : QStringLiteral("PERAKENDE SATIŞ FİŞİ"));
    EditFatHarGC->setText(iade ? QStringLiteral("SI") : QStringLiteral("C"));
    EditIslemTipi->setText(iade ? QStringLiteral("PI") : QStringLiteral("PS"));
    txtFatIndirim->setRawValue(0);
    txtFatIndirim->setEnabled(!iade);
}

// Keeps a single payment target: opening a page sets its default and clears the ids of the other
// two. The account page has no default, so nothing is chosen there until the user picks one.
void TfrmPerakende::pcOdemeSecenekChange(int sayfa)
{
    const core::Session &s = core::session();
    if (sayfa == 0) {
        cashbank::kasaVarsayilanYenile();
        // The session is held by reference, so this reads the default as it stands after the call
        // above.
        if (s.VarsayilanKasaID != 0)
            txtKasaAdi->setValue(qlonglong(s.VarsayilanKasaID));
        kasaSecildi();
        txtBankaHesap->setValue(QVariant());
        EditBnkHesapID->clear();
        txtUnvanSirket->clear();
        EditCariID->clear();
    } else if (sayfa == 1) {
        cashbank::hesapKartiYazildi();
        if (s.VarsayilanHesapID != 0)
            txtBankaHesap->setValue(qlonglong(s.VarsayilanHesapID));
        // Called even when the combo already held the default and sent no signal, so that the id
        // and rate boxes follow it.
        hesapSecildi();
        txtKasaAdi->setValue(QVariant());
        EditKasaID->clear();
        txtUnvanSirket->clear();
        EditCariID->clear();
    } else {
        txtKasaAdi->setValue(QVariant());
        EditKasaID->clear();
        txtBankaHesap->setValue(QVariant());
        EditBnkHesapID->clear();
    }
    // The focus returns to the barcode box so that the next scan lands there and not in a payment
    // field.
    txtBarkodOkut->setFocus();
}

// No choice and id 0 both become an empty box, never the text 0, so an empty box is the one sign
// for no target.
void TfrmPerakende::kasaSecildi()
{
    const QVariant v = txtKasaAdi->value();
    EditKasaID->setText(v.isValid() && v.toLongLong() != 0 ? QString::number(v.toLongLong()) : QString());
}

// Without an account only the id is cleared and the last rate stays. With one, the rate is stored
// with a decimal point, as fisBilgisi reads it back in the C locale.
void TfrmPerakende::hesapSecildi()
{
    const QVariant v = txtBankaHesap->value();
    if (!v.isValid() || v.toLongLong() == 0) {
        EditBnkHesapID->clear();
        return;
    }
    EditBnkHesapID->setText(QString::number(v.toLongLong()));
    const QVariant oran = txtBankaHesap->rowValue(QStringLiteral("KESORAN"));
    EditKesOran->setText(QString::number(oran.isValid() ? oran.toString().replace(',', '.').toDouble() : 0.0));
}

void TfrmPerakende::btnCariSecClick()
{
    core::seciciAc(core::Secici::Cari, this, QStringLiteral("CariAlPerakende"));
    // Turkish rules are named explicitly because the usual upper case turns i into I, while here
    // it must become İ.
    txtUnvanSirket->setText(QLocale(QLocale::Turkish).toUpper(txtUnvanSirket->text()));
    txtBarkodOkut->setFocus();
}

void TfrmPerakende::barVerilenParaClick()
{
    if (m_satirlar->rowCount() == 0)
        return;
    QPointer<TfrmPerNakitVer> d = new TfrmPerNakitVer(this);
    // The target and the net are set before exec, since the dialog writes its result through this
    // pointer and counts the change from this net.
    d->VeriAlPerakende = this;
    d->txtNetTutar->setRawValue(txtNetTutar->rawValue());
    d->exec();
    // Running a delete-on-close dialog with exec deletes it on return, so the guarded pointer is
    // normally null here and the delete does nothing. It also covers a dialog that is still alive.
    delete d.data();
}

void TfrmPerakende::dxBarLargeButton1Click()
{
    QPointer<TfrmEkAciklama> d = new TfrmEkAciklama(this);
    d->VeriAlEkAciklama = this;
    d->exec();
    delete d.data();
}

void TfrmPerakende::barStokListesiClick()
{
    if (kullaniciReddi())
        return;
    core::seciciAc(core::Secici::Stok, this, QStringLiteral("VeriAlPerakende"));
    txtBarkodOkut->setFocus();
}

// The old discount is dropped before the keypad opens, so leaving the keypad without Tamam means
// no discount rather than the previous one. The reset also happens on an empty slip, where no
// keypad opens.
void TfrmPerakende::btnIndirimClick()
{
    txtIndirimOran->setRawValue(0);
    txtFatIndirim->setRawValue(0);
    if (m_satirlar->rowCount() == 0)
        return;
    QPointer<TfrmPerMiktarFiyat> d = new TfrmPerMiktarFiyat(this);
    d->VeriAlPerakende = this;
    d->Edit1->setText(QStringLiteral("FİŞ İNDİRİMİ"));
    d->exec();
    delete d.data();
}

// Opens the keypad for the focused line. The same text is the window title and the mode by which
// the keypad picks the field, so it is more than a caption.
void TfrmPerakende::satirDugmesi(const QString &mod)
{
    if (kullaniciReddi() || m_satirlar->rowCount() == 0)
        return;
    QPointer<TfrmPerMiktarFiyat> d = new TfrmPerMiktarFiyat(this);
    d->VeriAlPerakende = this;
    d->Edit1->setText(mod);
    d->setWindowTitle(mod);
    d->exec();
    delete d.data();
}

void TfrmPerakende::satirDugmesiTiklandi(const QString &kolon)
{
    if (kolon == QLatin1String("btnMiktarAyarla"))
        satirDugmesi(QStringLiteral("MİKTAR DÜZENLE"));
    else if (kolon == QLatin1String("btnFiyatAyarla"))
        satirDugmesi(QStringLiteral("FİYAT DÜZENLE"));
    else if (kolon == QLatin1String("btnIskontoAyarla"))
        satirDugmesi(QStringLiteral("İSKONTO DÜZENLE"));
    else if (kolon == QLatin1String("btnKayitSil"))
        btnKayitSilClick();
}

void TfrmPerakende::btnKayitSilClick()
{
    if (kullaniciReddi())
        return;
    // The focused view row is translated to a table row, since the two orders differ; the removal
    // then runs the totals through the listener.
    const int r = cxGrid1->focusedDataRow();
    if (m_satirlar->rowCount() > 0 && r >= 0)
        m_satirlar->removeRow(r);
    txtBarkodOkut->setFocus();
}

// Copies all six boxes, not just the one clicked, then rebuilds the cards because the price and
// listing options affect them. The result of writing the file is ignored: the options hold for the
// session either way.
void TfrmPerakende::ayarDegisti()
{
    for (int i = 0; i < 6; ++i)
        *ayarBayragi(i) = chkAyar[i]->isChecked();
    KartListesiSecimi k;
    k.gecerliFiyat = core::session().PerakendeToptanFiyat;
    k.barkodsuz = !PerakendeAyar::ButunKayitlar;
    k.grup = !kartlar->gbStokGrup->isHidden();
    kartlar->kartListesiKur(k);
    perakendeAyarYaz();
}

void TfrmPerakende::barStokGrupClick()
{
    KartListesiSecimi k;
    k.gecerliFiyat = true;
    // Asks isHidden and not isVisible, because isVisible is also false while the form itself is
    // not on screen.
    if (!kartlar->gbStokGrup->isHidden()) {
        kartlar->gbStokGrup->hide();
        barStokGrup->setText(QStringLiteral("Grup Aç"));
    } else {
        kartlar->gbStokGrup->show();
        barStokGrup->setText(QStringLiteral("Grup Kapat"));
        k.grup = true;
    }
    kartlar->kartListesiKur(k);
}

// Adds one piece of a product chosen by card, as a new line even if the product is on the slip. A
// product without a price is not added: the user may open its card to enter one and must then
// choose it again.
void TfrmPerakende::btnBarkodsuzEkleClick(qint64 stokId)
{
    db::RowSet kart;
    try {
        kart = stock::sqlOku(
            stock::Sql::kartFiyat(core::session().PerakendeToptanFiyat ? stock::FiyatGecerli : stock::FiyatPerakende),
            {{QStringLiteral("SID"), stokId}});
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return;
    }
    if (kart.rowCount() == 0)
        return;
    const db::Value fiyat = kart.value(0, QStringLiteral("SATISFIYATNET"));
    if (!fiyat.isNull() && fiyat.toDouble() != 0) {
        satirEkle(kart, 1.0);
    } else {
        const auto cevap = ui::showMessage(
            kart.value(0, QStringLiteral("STOKCINSI")).toString().trimmed() +
                QStringLiteral(" - Ürün İçin Belirlenen Satış Fiyatı 0 TL dir. FİYAT GİRMEK İSTİYORMUSUNUZ."),
            QStringLiteral("KAYIT SİLME"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (cevap != QMessageBox::Yes)
            return;
        // The panel stays off while the card is open and comes back when it closes, saved or not.
        pnlAlt->setEnabled(false);
        QPointer<stock::TfrmStokKayit> k = stock::stokKartiDuzenle(this, stokId, true, false);
        // The card form may not have been opened; then only the panel is switched back on.
        if (k) {
            k->exec();
            delete k.data();
        }
        pnlAlt->setEnabled(true);
    }
    kartlar->bulTemizle();
}

// Gathers the slip from the widgets in one place, so the check, the save and the delete work on
// the same picture. It changes nothing on the form.
PerakendeFis TfrmPerakende::fisBilgisi() const
{
    PerakendeFis f;
    f.id = core::gizliId(EditPerakendeID);
    f.fatKod = txtFaturaKodu->text().trimmed();
    f.tarih = txtIslemTarihi->date();
    f.islemTipi = EditIslemTipi->text().trimmed();
    f.doviz = stock::dovizKodu(barHesapAdi->currentIndex());
    // The clamp guards the cast: a tab widget without a current page reports -1, which becomes
    // page 0.
    f.sayfa = PerakendeSayfa(std::clamp(pcOdemeSecenek->currentIndex(), 0, 2));
    f.kasaId = core::gizliId(EditKasaID);
    f.kasaAdi = txtKasaAdi->currentText();
    f.hesapId = core::gizliId(EditBnkHesapID);
    f.bankaHesap = txtBankaHesap->currentText();
    // The C locale expects a decimal point whatever the system setting; an empty or unreadable
    // rate becomes 0.
    f.kesOran = Decimal::fromDouble(QLocale::c().toDouble(EditKesOran->text().trimmed()));
    f.cariId = core::gizliId(EditCariID);
    f.unvan = txtUnvanSirket->text().trimmed();
    f.indirim = Decimal::fromRaw(txtFatIndirim->rawValue());
    f.ekAciklama = txtEkAciklama->text();
    // A hidden payment tab is the sign of a split-paid slip. fisiYukle hides it and
    // barYeniFisClick shows it again, so hiding it for another reason would change how the slip is
    // saved.
    f.parcali = pcOdemeSecenek->isHidden();
    return f;
}

// Checks the slip, saves it and runs the follow-up, returning true only after a done save. A
// refusal moves the focus to the field to be corrected, even when it has no message.
bool TfrmPerakende::barKaydetClick()
{
    PerakendeFis f = fisBilgisi();
    if (const std::optional<PerakendeRed> red = perakendeKontrol(f, *m_satirlar)) {
        if (!red->mesaj.isEmpty())
            ui::showMessage(red->mesaj, red->baslik, QMessageBox::Warning);
        QWidget *odak = nullptr;
        switch (red->odak) {
        case PerakendeRed::Odak::Kasa: odak = txtKasaAdi; break;
        case PerakendeRed::Odak::Banka: odak = txtBankaHesap; break;
        case PerakendeRed::Odak::Cari: odak = txtUnvanSirket; break;
        case PerakendeRed::Odak::Indirim: odak = txtIndirimOran; break;
        default: odak = txtBarkodOkut; break;
        }
        odak->setFocus();
        return false;
    }
    // The save gets the boxes themselves, not just their values. kayitSonrasi prints from the same
    // id box afterwards.
    PerakendeEkrani ekran;
    ekran.form = this;
    ekran.idEdit = EditPerakendeID;
    ekran.kodEdit = txtFaturaKodu;
    ekran.tarih = txtIslemTarihi;
    // Anything but a done save leaves the slip on screen as it was: no print, no new slip.
    if (perakendeKaydet(f, *m_satirlar, ekran) != core::SaveOutcome::Done)
        return false;
    kayitSonrasi();
    return true;
}

// The same follow-up as barKaydetClick, but checking and saving are left to the dialog.
bool TfrmPerakende::barCokluTahsilatClick()
{
    if (m_satirlar->rowCount() == 0)
        return false;
    // The dialog accepts only a done save; anything else leaves the slip on screen as it was.
    if ((new TfrmCokluTahsilat(this))->exec() != QDialog::Accepted)
        return false;
    kayitSonrasi();
    return true;
}

// Printing comes before the new slip, because barYeniFisClick empties the id and amounts the print
// needs. The slip is already stored, so a failed print shows a message and the rest goes on.
void TfrmPerakende::kayitSonrasi()
{
    barFisiSil->setEnabled(true);
    if (PerakendeAyar::OtomatikYazdir) {
        try {
            perakendeOtomatikYazdir(baskiKaynagi(), PerakendeAyar::IkiKereYaz);
        } catch (const db::Error &e) {
            ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        }
    }
    if (PerakendeAyar::YeniFisAc)
        barYeniFisClick();
    txtBarkodOkut->setFocus();
}

// Collects what printing and sending need as the form shows it now. The target name comes from the
// open page: cash desk, bank account or, for the last page, the customer title. Amounts are passed
// as displayed text.
PerakendeBaskiKaynagi TfrmPerakende::baskiKaynagi() const
{
    PerakendeBaskiKaynagi k;
    k.fisId = core::gizliId(EditPerakendeID);
    k.sayfa = PerakendeSayfa(std::clamp(pcOdemeSecenek->currentIndex(), 0, 2));
    k.cariId = core::gizliId(EditCariID);
    k.hedefAdi = k.sayfa == PerakendeSayfa::Kasa    ? txtKasaAdi->currentText().trimmed()
                 : k.sayfa == PerakendeSayfa::Banka ? txtBankaHesap->currentText().trimmed()
                                                    : txtUnvanSirket->text().trimmed();
    k.verilenPara = txtVerilenPara->text();
    k.paraUstu = txtParaUstu->text();
    k.telefon = txtTelefonNo->text();
    return k;
}

bool TfrmPerakende::btnGonderClick(wa::Inject &inject)
{
    return perakendeGonder(baskiKaynagi(), inject, [this] { txtBarkodOkut->setFocus(); });
}

// Deletes the stored slip and then closes the form. An id of 0 means nothing is stored, so nothing
// happens. The form is delete-on-close, and Qt defers that deletion, so returning after close is
// still valid.
bool TfrmPerakende::barFisiSilClick()
{
    const PerakendeFis f = fisBilgisi();
    if (f.id == 0)
        return false;
    PerakendeEkrani ekran;
    ekran.form = this;
    ekran.idEdit = EditPerakendeID;
    ekran.kodEdit = txtFaturaKodu;
    if (perakendeSilKayit(f, ekran) != core::SaveOutcome::Done)
        return false;
    close();
    return true;
}

// Fills the form from a stored slip. Until the header has been read nothing on screen changes, so
// false leaves the form as it was. Several setters below send signals that write other boxes, so
// their order matters.
bool TfrmPerakende::fisiYukle(qint64 id)
{
    core::TfrmDmDac *dm = core::frmDmDac;
    if (!dm)
        return false;
    core::RecordStamp damga;
    const std::optional<PerakendeFis> f = perakendeYukle(*dm, id, &damga);
    if (!f)
        return false;
    stock::fisSorgulariniKaydet();
    const db::RowSet har = stock::sorguOku(stock::Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), id}});
    perakendeSatirlariDoldur(*m_satirlar, har);
    txtFaturaKodu->setText(f->fatKod);
    txtIslemTarihi->setDate(f->tarih);
    // An unknown currency gives a negative index, which is raised to 0, the TL entry.
    barHesapAdi->setCurrentIndex(std::max(0, stock::dovizIndeksi(f->doviz)));
    EditPerakendeID->setText(QString::number(id));
    // The header leaves the opener's direction empty; the page follows from the header's one target.
    EditFatBasGC->clear();
    {
        // The page must switch without pcOdemeSecenekChange, which would put today's default
        // target in place of the stored one. The blocker ends with this block, so later page
        // changes by the user work as usual.
        const QSignalBlocker b(pcOdemeSecenek);
        pcOdemeSecenek->setCurrentIndex(int(f->sayfa));
    }
    txtKasaAdi->setValue(QVariant());
    txtBankaHesap->setValue(QVariant());
    EditKasaID->clear();
    EditBnkHesapID->clear();
    EditCariID->clear();
    txtUnvanSirket->clear();
    if (f->parcali) {
        // A split-paid slip has no single target, so the target boxes stay empty and a button for
        // the split payment takes the place of the pages.
        pcOdemeSecenek->hide();
        btnCokluTahsilat->show();
    } else if (f->sayfa == PerakendeSayfa::Kasa) {
        txtKasaAdi->setValue(qlonglong(f->kasaId));
        EditKasaID->setText(QString::number(f->kasaId));
    } else if (f->sayfa == PerakendeSayfa::Banka) {
        txtBankaHesap->setValue(qlonglong(f->hesapId));
        EditBnkHesapID->setText(QString::number(f->hesapId));
        EditKesOran->setText(QString::number(f->kesOran.toDouble()));
    } else {
        EditCariID->setText(QString::number(f->cariId));
        txtUnvanSirket->setText(f->unvan);
    }
    txtEkAciklama->setText(f->ekAciklama);
    toplamlariHesapla();
    // The stored discount is set after the total. For a return, checking the button below sets it
    // to 0 again.
    txtFatIndirim->setRawValue(f->indirim.raw());
    barFisiSil->setEnabled(true);
    const bool iade = f->islemTipi == QLatin1String("PI");
    if (iade) {
        // Checking the return button runs its action: the discount box goes to 0 and is disabled.
        rbFisTipiiade->setChecked(true);
    } else {
        // The sale button is already checked from the constructor and would send no signal, so
        // title, direction and type are written by hand here.
        setWindowTitle(QStringLiteral("PEREKENDE SATIŞ FİŞİ"));
        EditFatHarGC->setText(QStringLiteral("C"));
        EditIslemTipi->setText(QStringLiteral("PS"));
    }
    // The stamp read with the header is kept with the id box once the form is filled, so it
    // belongs to the record now on screen.
    core::rememberLoaded(EditPerakendeID, damga);
    return true;
}

// Opens a stored slip in its own window. It returns null when reading is not permitted, the slip
// is not found or the database fails, so callers must test the result.
TfrmPerakende *perakendeAc(QWidget *sahip, qint64 id, int genislik)
{
    if (!core::OkumaYetkisiKontrol())
        return nullptr;
    auto *f = new TfrmPerakende(sahip ? sahip : core::frmAnaForm);
    f->setWindowFlag(Qt::Window, true);
    bool yuklendi = false;
    try {
        yuklendi = f->fisiYukle(id);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    // A form that failed to load was never shown, so no close event will delete it; it is deleted
    // here, and its destructor clears frmPerakende.
    if (!yuklendi) {
        delete f;
        return nullptr;
    }
    f->resize(genislik, 700);
    if (core::frmAnaForm)
        core::AnaFormaOrtala(f);
    f->show();
    return f;
}

// Prepares a quick sale in the session's default currency: DOLAR selects index 1, EURO index 2,
// and another name the TL entry.
TfrmPerakende *hizliSatisAc()
{
    TfrmPerakende *f = core::CocukYaDaPencere<TfrmPerakende>();
    const QString para = core::session().VarsayilanParaAdi.trimmed();
    f->barHesapAdi->setCurrentIndex(para == QLatin1String("DOLAR") ? 1 : para == QLatin1String("EURO") ? 2 : 0);
    f->pcOdemeSecenek->setCurrentIndex(0);
    // Direction and type are written directly because the sale button was checked before its
    // signal was connected. With these boxes empty, satirEkle would not take the card's
    // SATISFIYATNET as the price.
    f->EditFatHarGC->setText(QStringLiteral("C"));
    f->EditFatBasGC->setText(QStringLiteral("C"));
    f->EditIslemTipi->setText(QStringLiteral("PS"));
    f->txtIslemTarihi->setToday();
    f->setWindowTitle(QStringLiteral("HIZLI SATIŞ"));
    f->txtBarkodOkut->setFocus();
    return f;
}

} // namespace sales
