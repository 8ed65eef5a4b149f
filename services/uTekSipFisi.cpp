/*
 * Runs the window in which a slip is entered, loaded, saved, deleted, printed, sent, and turned
 * into the next kind of slip or an invoice. The lines live in the memory table m_satirlar, watched
 * by a listener: choosing a card fills its line, and changes recompute the total boxes.
 * m_dolduruyor mutes this while code fills lines, so whoever sets it must clear it on exceptions
 * too and bring the totals up to date afterwards. The header lives in the boxes, with record ID
 * and kind in hidden ones, and fisBilgisi gathers it for saving, deleting and converting.
 */
#include "services/uTekSipFisi.h"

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
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "services/teksip.h"
#include "services/teksipbaski.h"
#include "stock/barkodbirlestir.h"
#include "stock/belgeformu.h"
#include "stock/stoksorgu.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace services {

// Set by the constructor, so it points at the slip window created last; a window being destroyed
// clears it only if it is still the one pointed at.
TfrmTekSipFisi *frmTekSipFisi = nullptr;

namespace {

// One layout name serves every slip window, whatever its kind, so they share the saved column
// arrangement.
const QString Yerlesim = QStringLiteral("TekSipFisi.ini");

using stock::toplamKutusu;

// The line table: a stock card chosen in "Stok Adı" is checked by the form before the line takes it, so a card
// whose unit the lines cannot hold is refused there with its message and the line keeps what it had.
class TekSipSatirlari : public ui::MemTable
{
public:
    using MemTable::MemTable;
    using MemTable::setValue;
    // Refuses a card by throwing; since setValue calls it before storing, a throw leaves the line
    // untouched. An empty function means no check.
    std::function<void(const QVariant &)> stokKontrol;
    void setValue(int row, int field, const QVariant &v) override
    {
        // Values set from code pass here as well as the user's choice, which is why the installed
        // check itself returns early while m_dolduruyor is set.
        if (stokKontrol && fieldName(field) == QLatin1String("STOKCINSI"))
            stokKontrol(v);
        MemTable::setValue(row, field, v);
    }
};

} // namespace

// The scan rule finds a line by its STOKID; a slip's line holds the card's ID as the text of STOKCINSI.
class StokIdGorunumu : public ui::GridData
{
public:
    // Keeps a reference to the table, so the view must not outlive it; barkodOkut uses it only as
    // a temporary. The field index is looked up once here and not for every row.
    explicit StokIdGorunumu(const ui::MemTable &t) : m_t(t), m_alan(t.fieldIndex(QStringLiteral("STOKCINSI"))) {}
    int rowCount() const override { return m_t.rowCount(); }
    int fieldCount() const override { return 1; }
    QString fieldName(int) const override { return QStringLiteral("STOKID"); }
    ui::FieldType fieldType(int) const override { return ui::FieldType::Int64; }
    QVariant value(int row, int) const override
    {
        // The text "41" becomes the number 41. An empty or non-numeric text converts to 0 and is
        // given out as null, so such a line never poses as a card with ID 0.
        const qint64 id = m_t.value(row, m_alan).toString().trimmed().toLongLong();
        return id == 0 ? QVariant() : QVariant(id);
    }

private:
    const ui::MemTable &m_t;
    int m_alan;
};

// Follows the line table: an item chosen in a line's "Stok Adı" cell fills the line, and every change moves
// the total boxes.
class TfrmTekSipFisi::SatirDinleyici : public ui::GridDataListener
{
public:
    explicit SatirDinleyici(TfrmTekSipFisi &f) : m_f(f) {}
    void dataReset() override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void rowsInserted(int, int) override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void rowsRemoved(int, int) override { m_f.cxGrid1DBTableView1DataControllerDataChanged(); }
    void valueChanged(int row, int field) override
    {
        // The m_dolduruyor test prevents recursion: satiraStokYaz writes STOKCINSI itself, which
        // comes back here and would otherwise read the card and fill the line again without end.
        if (!m_f.m_dolduruyor && field == m_f.m_satirlar->fieldIndex(QStringLiteral("STOKCINSI"))) {
            // Emptying the cell gives ID 0: the line then keeps its other values and only the
            // totals are recomputed.
            const qint64 id = m_f.m_satirlar->value(row, field).toString().trimmed().toLongLong();
            if (id != 0)
                m_f.satiraStokYaz(row, id);
        }
        m_f.cxGrid1DBTableView1DataControllerDataChanged();
    }

private:
    TfrmTekSipFisi &m_f;
};

// The order in here matters: queries are registered before the card list is read, columns exist
// before the saved layout is loaded, and the listener is attached only when the boxes it writes to
// are there.
TfrmTekSipFisi::TfrmTekSipFisi(QWidget *owner)
    : QWidget(owner, Qt::Window), m_satirlar(std::make_shared<TekSipSatirlari>(tekSipSatirAlanlari()))
{
    setObjectName(QStringLiteral("frmTekSipFisi"));
    setWindowTitle(QStringLiteral("TEKLİF FİŞİ"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1024, 650);
    tekSipSorgulariniKaydet();
    stock::sorgulariKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngTekSip"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barCariSec = core::komut(bar, QStringLiteral("barCariSec"), QStringLiteral("Cari Seç"), QKeySequence(Qt::Key_F12));
    barStokSec = core::komut(bar, QStringLiteral("barStokSec"), QStringLiteral("Stok Seç"), QKeySequence(Qt::Key_F11));
    barGrideEkle = core::komut(bar, QStringLiteral("barGrideEkle"), QStringLiteral("Kayıt Ekle"), QKeySequence(Qt::Key_F6));
    barFaturalandir = core::komut(bar, QStringLiteral("barFaturalandir"), QStringLiteral("Faturalandir"));
    barBaglan = core::komut(bar, QStringLiteral("barBaglan"), QStringLiteral("Bağlan"));
    barRaporla = core::komut(bar, QStringLiteral("barRaporla"), QStringLiteral("Raporla"));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barSipariseYukle = core::komut(bar, QStringLiteral("barSipariseYukle"), QStringLiteral("Sipariş"));
    barUretimeYukle = core::komut(bar, QStringLiteral("barUretimeYukle"), QStringLiteral("Üretim"));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // These three start disabled; fisiYukle turns them on according to the slip's kind and whether
    // it was opened for deleting.
    barSil->setEnabled(false);
    barSipariseYukle->setEnabled(false);
    barUretimeYukle->setEnabled(false);
    barArayaEkle = new QAction(QStringLiteral("Araya Ekle"), this);
    barArayaEkle->setObjectName(QStringLiteral("barArayaEkle"));
    barSatirSil = new QAction(QStringLiteral("Kayıt Sil"), this);
    barSatirSil->setObjectName(QStringLiteral("barSatirSil"));
    menuRaporla = new QMenu(this);
    menuRaporla->setObjectName(QStringLiteral("menuRaporla"));
    // Each action is added to the window as well as to the menu, so that its shortcut, such as F8
    // for printing, works while the menu is closed.
    auto menuOgesi = [this](const char *ad, const QString &baslik, QKeySequence tus = {}) {
        auto *a = new QAction(baslik, this);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(tus);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        menuRaporla->addAction(a);
        return a;
    };
    barYazdir = menuOgesi("barYazdir", QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barTekSipWhatsApp = menuOgesi("barTekSipWhatsApp", QStringLiteral("Fişi WhastApp a Gönder"));
    barWhastappResetle = menuOgesi("barWhastappResetle", QStringLiteral("WhatsApp Resetle"));
    barRaporla->setMenu(menuRaporla);
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barRaporla)))
        b->setPopupMode(QToolButton::InstantPopup);

    // A length of 0 sets no limit; the barcode box uses it, since its text is not stored in a
    // column of the slip.
    auto metinKutusu = [this](const char *ad, int uzunluk) {
        auto *t = core::adli(new ui::TextEdit(this), ad);
        if (uzunluk > 0)
            t->setMaxLength(uzunluk);
        return t;
    };
    // The hidden boxes carry the slip's state as text. An ID of 0 read from EditTekSipFisiID means
    // the slip is not stored yet.
    EditTekSipFisiID = core::gizliKutu(this, QStringLiteral("EditTekSipFisiID"));
    EditTalepTuru = core::gizliKutu(this, QStringLiteral("EditTalepTuru"));
    EditTeksipHarGC = core::gizliKutu(this, QStringLiteral("EditTeksipHarGC"));
    EditFirmaID = core::gizliKutu(this, QStringLiteral("EditFirmaID"));

    // Each box holds what its column holds (FIRMAYETKILI 100, ACIKLAMALAR 200).
    txtFisKodu = metinKutusu("txtFisKodu", 20);
    // The code is not typed: it comes from the save or from a loaded slip. Click focus lets the
    // user select and copy it while Tab passes it by.
    txtFisKodu->setReadOnly(true);
    txtFisKodu->setFocusPolicy(Qt::ClickFocus);
    txtFirmaAdi = metinKutusu("txtFirmaAdi", 100);
    txtFirmaAdi->setToolTip(QStringLiteral("Listeyi Aç [F12]"));
    btnFirmaSec = core::adli(new QPushButton(QStringLiteral("..."), this), "btnFirmaSec");
    btnFirmaSec->setFixedWidth(28);
    btnFirmaSec->setToolTip(QStringLiteral("Listeyi Aç [F12]"));
    txtYetkili = metinKutusu("txtYetkili", 100);
    txtAdres = metinKutusu("txtAdres", 50);
    txtTelefon = metinKutusu("txtTelefon", 20);
    txtFaxTelefon = metinKutusu("txtFaxTelefon", 20);
    txtEvrakNo = metinKutusu("txtEvrakNo", 20);
    txtTeklifTarihi = core::adli(new ui::DateEdit(this), "txtTeklifTarihi");
    txtIslemSaati = core::adli(new ui::TimeEdit(this), "txtIslemSaati");
    txtTeslimTarihi = core::adli(new ui::DateEdit(this), "txtTeslimTarihi");
    txtOdemeSekli = metinKutusu("txtOdemeSekli", 50);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    // The position in this list is itself the stored currency: fisBilgisi saves the index and
    // fisiYukle sets it again, so the order of the symbols is part of the data.
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    // Chosen before currentIndexChanged is connected, because the handler works on cxGrid1, which
    // does not exist yet.
    txtParaAdi->setItemIndex(0);
    txtIlgiliNot = metinKutusu("txtIlgiliNot", 200);
    txtIlgiliNot->setToolTip(QStringLiteral("Fiş Notunu Yazınız"));
    txtBarkodOkut = metinKutusu("txtBarkodOkut", 0);
    txtBarkodOkut->setPlaceholderText(QStringLiteral("Barkod Okutarak Ekle"));
    txtBrutTutar = toplamKutusu(this, "txtBrutTutar", true);
    txtIskontoTutar = toplamKutusu(this, "txtIskontoTutar", true);
    txtKdvTutar = toplamKutusu(this, "txtKdvTutar", true);
    txtNetTutar = toplamKutusu(this, "txtNetTutar", true);
    // The boxes work with three decimals while the mask shows two.
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar}) {
        a->setDecimals(3);
        a->setDisplayMask(QStringLiteral(",0.00 ₺;-,0.00 ₺"));
    }
    cxLabel10 = core::adli(new QLabel(QStringLiteral("Teklif Tarihi"), this), "cxLabel10");

    auto *ust = new QGridLayout;
    stock::alanlariYerlestir(ust, this, {
        {QStringLiteral("Kayıt Kodu"), txtFisKodu, 0, 0},
        {QStringLiteral("Ünvan/Şirket"), stock::yanyana({txtFirmaAdi, btnFirmaSec}), 1, 0},
        {QStringLiteral("Firma Yetkilisi"), txtYetkili, 2, 0},
        {QStringLiteral("Adres"), txtAdres, 3, 0},
        {QStringLiteral("Telefon"), txtTelefon, 0, 2},
        {QStringLiteral("Faks"), txtFaxTelefon, 1, 2},
        {QStringLiteral("Evrak No"), txtEvrakNo, 2, 2},
        {QStringLiteral("HESAP"), txtParaAdi, 3, 2}
    });
    ust->addWidget(cxLabel10, 0, 4);
    ust->addLayout(stock::yanyana({txtTeklifTarihi, txtIslemSaati}), 0, 5);
    stock::alanlariYerlestir(ust, this, {
        {QStringLiteral("Teslim Tarihi"), txtTeslimTarihi, 1, 4},
        {QStringLiteral("Ödeme Şekli"), txtOdemeSekli, 2, 4}
    });
    ust->setColumnStretch(1, 3);
    ust->setColumnStretch(3, 2);
    ust->setColumnStretch(5, 2);

    cxGrid1 = stock::satirGridi(this, ui::FindMode::Filter);
    cxGrid1->setFindUpperCase(true);
    stock::SatirKolonlari kolon(false);
    auto salt = [&kolon](ui::GridColumn &c) { kolon.salt(c); };
    kolon("BARKOD", "BarKod", false, 110);
    kolon("GRUP", "Grup", false, 80).readOnly = true;
    kolon("STOKKOD", "Stok Kod", false, 90).readOnly = true;
    kolon("FIRMAKOD", "Ürün Kod", false, 90);
    // The cell stores the card's ID as text and shows the name found for that key in the list that
    // stokListesiniDoldur supplies.
    ui::GridColumn &stokAdi = kolon("STOKCINSI", "Stok Adı", true, 280);
    stokAdi.kind = ui::ColumnKind::Lookup;
    kolon("ACIKLAMA", "Açıklama", true, 160).maxLength = 100;
    kolon("BIRIM", "Birim", true, 60).alignment = Qt::AlignCenter;
    {
        ui::GridColumn &c = kolon("MIKTAR", "Miktar", true, 80);
        c.displayMask = QStringLiteral("#,##0.####");
    }
    kolon("FIYAT", "Fiyat", true, 110).displayMask = QStringLiteral(",0.###### ₺;-,0.###### ₺");
    salt(kolon("BRUTTUTAR", "Tutar", true, 100));
    kolon("ISKONTO", "İskonto", false, 55).displayMask = QStringLiteral(",0.0 %;-,0.0 %");
    salt(kolon("ISKTUTAR", "İsk. Tutar", false, 90));
    kolon("KDV", "Kdv", true, 50).displayMask = QStringLiteral(",0. %;-,0. %");
    kolon("KDVGRUP", "KdvGrup", false, 60).readOnly = true;
    salt(kolon("KDVTUTAR", "Kdv Tutar", false, 90));
    salt(kolon("NETTUTAR", "Net Tutar", true, 100));
    kolon("DOVIZ", "Hesap", false, 50).readOnly = true;
    kolon("UFKOD", "Üretici Firma Kod", false, 90);
    kolon("URETICIFIRMA", "Üretici Firma", false, 120);
    // Columns the grid's table lacks are dropped by the view; only the line table's fields remain.
    std::vector<ui::GridColumn> k = kolon.al();
    {
        std::vector<ui::GridColumn> var;
        for (ui::GridColumn &c : k)
            if (m_satirlar->fieldIndex(c.fieldName) >= 0)
                var.push_back(c);
        k = std::move(var);
    }
    cxGrid1->setColumns(std::move(k));
    {
        // The footer sums the same four columns that the total boxes show; the currency handler
        // below repeats this list of names and must be kept in step with it.
        std::vector<ui::SummaryItem> toplamlar;
        for (const char *alan : {"BRUTTUTAR", "ISKTUTAR", "KDVTUTAR", "NETTUTAR"}) {
            ui::SummaryItem s;
            s.column = QString::fromLatin1(alan);
            s.mask = QStringLiteral(",0.00 ₺;-,0.00 ₺");
            toplamlar.push_back(s);
        }
        cxGrid1->setSummaries(toplamlar);
    }
    cxGrid1->setData(m_satirlar);

    QGridLayout *toplamlar = stock::toplamIzgarasi(this, {{QStringLiteral("Tutar Toplamı"), txtBrutTutar, 0, 0},
                                                          {QStringLiteral("Iskonto Toplamı"), txtIskontoTutar, 1, 0},
                                                          {QStringLiteral("Kdv Toplamı"), txtKdvTutar, 0, 2},
                                                          {QStringLiteral("Net Tutar"), txtNetTutar, 1, 2}});
    auto *alt = new QHBoxLayout;
    alt->addWidget(txtIlgiliNot, 3);
    alt->addLayout(toplamlar, 3);
    stock::belgeGovdesi(this, bar, {ust, txtBarkodOkut}, cxGrid1, alt);

    core::yeniKomutunuBagla(this, barYeni, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barCariSec, &QAction::triggered, this, [this] { barCariSecClick(); });
    connect(btnFirmaSec, &QPushButton::clicked, this, [this] { barCariSecClick(); });
    connect(barStokSec, &QAction::triggered, this, [this] { barStokSecClick(); });
    connect(barGrideEkle, &QAction::triggered, this, [this] { barGrideEkleClick(); });
    connect(barArayaEkle, &QAction::triggered, this, [this] { barArayaEkleClick(); });
    connect(barSatirSil, &QAction::triggered, this, [this] { barSatirSilClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(barSipariseYukle, &QAction::triggered, this, [this] { barSipariseYukleClick(); });
    connect(barUretimeYukle, &QAction::triggered, this, [this] { barUretimeYukleClick(); });
    connect(barFaturalandir, &QAction::triggered, this, [this] { barFaturalandirClick(); });
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barTekSipWhatsApp, &QAction::triggered, this, [this] {
        // Inject1 may give null, and the command then does nothing; the two WhatsApp commands
        // below follow the same rule.
        if (wa::Inject *i = core::Inject1())
            barTekSipWhatsAppClick(*i);
    });
    connect(barBaglan, &QAction::triggered, this, [] {
        if (wa::Inject *i = core::Inject1())
            core::whatsappBaglan(*i);
    });
    connect(barWhastappResetle, &QAction::triggered, this, [] {
        if (wa::Inject *i = core::Inject1())
            core::whatsappResetle(*i);
    });
    connect(txtBarkodOkut, &QLineEdit::returnPressed, this, [this] { barkodOkut(); });
    // The currency changes the display only: the save writes every line with the header's currency.
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QString simge = stock::simge(i);
        const QString tutarMaske = QStringLiteral(",0.00 %1;-,0.00 %1").arg(simge);
        ui::GridView *v = cxGrid1->view();
        v->setColumnMask(v->columnIndex(QStringLiteral("FIYAT")), QStringLiteral(",0.###### %1;-,0.###### %1").arg(simge));
        // The footer items are built anew with the new mask and replace the old set as a whole, so
        // all four columns must be listed again. The percent columns keep their own masks.
        std::vector<ui::SummaryItem> ozet;
        for (const char *a : {"BRUTTUTAR", "ISKTUTAR", "KDVTUTAR", "NETTUTAR"}) {
            v->setColumnMask(v->columnIndex(QString::fromLatin1(a)), tutarMaske);
            ui::SummaryItem o;
            o.column = QString::fromLatin1(a);
            o.mask = tutarMaske;
            ozet.push_back(o);
        }
        cxGrid1->setSummaries(std::move(ozet));
        for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar})
            a->setDisplayMask(tutarMaske);
    });

    core::GridAyarYukle(*cxGrid1, Yerlesim, false);
    stokListesiniDoldur();

    ui::TDosMove *dosMove = core::DosMoveKur(this);
    for (ui::DateEdit *d : {txtTeklifTarihi, txtTeslimTarihi})
        dosMove->bindDropDown(d);
    dosMove->bindDropDown(txtParaAdi);
    // focusChanged reports the whole application, so focus outside this window is ignored. Within
    // it the key handling is switched off in the grid and in txtBarkodOkut, whose Return key has
    // to reach barkodOkut.
    connect(qApp, &QApplication::focusChanged, this, [this, dosMove](QWidget *, QWidget *simdi) {
        if (simdi && isAncestorOf(simdi))
            dosMove->setActive(!cxGrid1->isAncestorOf(simdi) && simdi != txtBarkodOkut);
    });
    // A card added or renamed meanwhile (the picker's "Stok Ekle") shows its name in the item column.
    core::ListRefresh::instance().registerList(this, {QStringLiteral("TBLSTOKKAYIT")}, [this] { stokListesiniDoldur(); });
    // The cast holds because the constructor created the table as TekSipSatirlari. Filling from
    // code, an emptied cell and a card that is not found all pass unchecked; only a card whose
    // unit is refused throws.
    static_cast<TekSipSatirlari &>(*m_satirlar).stokKontrol = [this](const QVariant &v) {
        if (m_dolduruyor)
            return;
        const qint64 id = v.toString().trimmed().toLongLong();
        if (id == 0)
            return;
        const db::RowSet kart = stock::stokKartiOku(id);
        if (kart.rowCount() == 0)
            return;
        if (const std::optional<QString> red = stokKartiReddi(kart.value(0, QStringLiteral("STOKCINSI")).toString(),
                                                               kart.value(0, QStringLiteral("BIRIM")).toString()))
            throw ui::GridError(*red);
    };
    // The table keeps a bare pointer to the listener, while m_dinleyici owns it; the destructor
    // therefore has to detach it first.
    m_dinleyici = std::make_unique<SatirDinleyici>(*this);
    m_satirlar->addListener(m_dinleyici.get());
    // A slip starts as an offer; yeniFis, fisiYukle and donusumuYukle set the real kind
    // afterwards.
    turAyarla(QStringLiteral("TF"));
    frmTekSipFisi = this;
}

TfrmTekSipFisi::~TfrmTekSipFisi()
{
    // The table is shared with the grid and may live on after this body, so both ways back into
    // the window, listener and check, are cut before its members go.
    m_satirlar->removeListener(m_dinleyici.get());
    static_cast<TekSipSatirlari &>(*m_satirlar).stokKontrol = nullptr;
    // Covers a window destroyed without a close event, for example along with its owner; after a
    // normal close the layout is already saved.
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, Yerlesim);
    if (frmTekSipFisi == this)
        frmTekSipFisi = nullptr;
}

// The one unit rule for both ways in: the grid's card choice turns the message into an exception,
// the barcode box shows it. No message means the card is accepted.
std::optional<QString> TfrmTekSipFisi::stokKartiReddi(const QString &stokAdi, const QString &birim) const
{
    return tekSipBirimKontrol(stokAdi, birim);
}

void TfrmTekSipFisi::stokListesiniDoldur()
{
    // The line keeps the card's ID as text in STOKCINSI: the drop-down's keys are those texts.
    std::vector<ui::LookupItem> kartlar;
    try {
        if (core::frmDmDac && core::frmDmDac->isConnected()) {
            const db::RowSet rows = stock::sorguOku(stock::Sorgu::QryStokLookup);
            kartlar.reserve(size_t(rows.rowCount()));
            for (int r = 0; r < rows.rowCount(); ++r)
                kartlar.push_back({QString::number(rows.value(r, QStringLiteral("ID")).toInt64()),
                                   rows.value(r, QStringLiteral("STOKCINSI")).toString().trimmed()});
        }
    } catch (const db::Error &) {
        // No names: the cells show the keys.
    }
    // Runs after a failed read too, and then hands over an empty list.
    ui::GridView *v = cxGrid1->view();
    v->setColumnLookup(v->columnIndex(QStringLiteral("STOKCINSI")), std::move(kartlar));
}

// An unknown kind falls back to the offer, and EditTalepTuru then holds the kind actually used,
// not the one asked for. Title, date label and print caption come from the same entry, so they
// cannot disagree.
void TfrmTekSipFisi::turAyarla(const QString &talepTuru)
{
    const TekSipTuru *t = tekSipTuru(talepTuru);
    if (!t)
        t = tekSipTuru(TurTeklif);
    EditTalepTuru->setText(t->talepTuru);
    EditTeksipHarGC->setText(t->gcKod);
    setWindowTitle(t->baslik);
    cxLabel10->setText(t->tarihEtiketi);
    barYazdir->setText(t->yazdir);
}

// barYeniClick leaves kind and currency alone, so both are set here around it. The clean mark
// comes last, after the defaults have been filled in.
void TfrmTekSipFisi::yeniFis(const QString &talepTuru)
{
    turAyarla(talepTuru);
    barYeniClick();
    // A default below zero is raised to 0, so -1 selects the first currency instead of none.
    txtParaAdi->setCurrentIndex(std::max(0, core::varsayilanParaIndeksi()));
    core::kayitTemiz(this);
}

// Empties the window for another slip of the same kind and currency. Dropping the ID and
// m_kaynakId cuts the tie to the stored slip and to the one it was made from.
void TfrmTekSipFisi::barYeniClick()
{
    m_kaynakId = 0;
    // The listener is muted while the lines go; the total boxes are set to zero directly further
    // down.
    m_dolduruyor = true;
    m_satirlar->clear();
    m_dolduruyor = false;
    // The casts give the list a single element type, as its members are partly QLineEdit and
    // partly the derived ui::TextEdit.
    for (QLineEdit *e : {EditTekSipFisiID, static_cast<QLineEdit *>(txtFisKodu), static_cast<QLineEdit *>(txtFirmaAdi),
                         static_cast<QLineEdit *>(txtYetkili), static_cast<QLineEdit *>(txtAdres),
                         static_cast<QLineEdit *>(txtTelefon), static_cast<QLineEdit *>(txtFaxTelefon),
                         static_cast<QLineEdit *>(txtEvrakNo), static_cast<QLineEdit *>(txtOdemeSekli),
                         static_cast<QLineEdit *>(txtIlgiliNot)})
        e->clear();
    txtTeklifTarihi->setToday();
    txtIslemSaati->setCurrentTime();
    // The delivery date is proposed 15 days ahead: a slip begun on 3 March gets 18 March.
    txtTeslimTarihi->setDate(QDate::currentDate().addDays(15));
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar})
        a->setRawValue(0);
    barSil->setEnabled(false);
    txtFirmaAdi->setFocus();
}

// Returns false and leaves the window as it was when the slip no longer exists; database errors
// pass to the caller. With silme the slip opens for deleting only. The data module must exist,
// which tekSipFisiAc checks beforehand.
bool TfrmTekSipFisi::fisiYukle(qint64 id, bool silme)
{
    const std::optional<TekSipKaydi> kayit = tekSipYukle(*core::frmDmDac, id);
    if (!kayit)
        return false;
    const TekSip &f = kayit->fis;
    m_dolduruyor = true;
    try {
        m_satirlar->clear();
        tekSipSatirlariniYukle(*core::frmDmDac, id, *m_satirlar);
    } catch (...) {
        // Without this reset a failed load would leave the window deaf: choosing a card would no
        // longer fill the line and the totals would stand still.
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
    turAyarla(f.talepTuru);
    EditTekSipFisiID->setText(QString::number(id));
    txtFisKodu->setText(f.kod);
    txtTeklifTarihi->setDate(f.tarih);
    txtIslemSaati->setStoredTime(f.saat);
    txtFirmaAdi->setText(f.firmaAdi);
    txtYetkili->setText(f.yetkili);
    txtAdres->setText(f.adres);
    txtTelefon->setText(f.telefon);
    txtFaxTelefon->setText(f.faks);
    // A slip stored without a valid delivery date shows an empty box, not the date left by an
    // earlier slip.
    if (f.teslimTarihi.isValid())
        txtTeslimTarihi->setDate(f.teslimTarihi);
    else
        txtTeslimTarihi->clear();
    txtOdemeSekli->setText(f.odemeSekli);
    txtEvrakNo->setText(f.evrakNo);
    txtParaAdi->setCurrentIndex(f.doviz);
    txtIlgiliNot->setText(f.aciklama);
    // Replaces the caption that turAyarla gave for the kind, so it has to come after that call.
    barYazdir->setText(QStringLiteral("Yazdır"));
    // Remembers the stamp of the row as it was read, which the save protocol needs to notice that
    // another station has changed the slip meanwhile.
    core::rememberLoaded(EditTekSipFisiID, kayit->damga);
    barYeni->setEnabled(false);
    // Saving and deleting exclude each other: silme decides which of the two is available.
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    // An offer can become an order and an order can become production, in that sequence only; the
    // two click handlers test the kind again.
    barSipariseYukle->setEnabled(!silme && f.talepTuru == TurTeklif);
    barUretimeYukle->setEnabled(!silme && f.talepTuru == TurSiparis);
    // The lines were loaded with the listener muted, so the totals are computed once here.
    cxGrid1DBTableView1DataControllerDataChanged();
    core::kayitTemiz(this);
    return true;
}

// Recomputes the totals from the whole table instead of adjusting them by the change, so it may be
// called at any time and any number of times. While m_dolduruyor is set it does nothing, and the
// filling code calls it at the end.
void TfrmTekSipFisi::cxGrid1DBTableView1DataControllerDataChanged()
{
    if (m_dolduruyor)
        return;
    const TekSipToplami t = tekSipToplami(*m_satirlar);
    txtBrutTutar->setRawValue(t.brut.raw());
    txtIskontoTutar->setRawValue(t.iskonto.raw());
    txtKdvTutar->setRawValue(t.kdv.raw());
    txtNetTutar->setRawValue(t.net.raw());
}

// Fills the line from the first row of kart, which must not be empty. Muting spares a
// recomputation per field and also skips the stokKontrol check, so the card has to be checked
// before this is called.
void TfrmTekSipFisi::satiraKartYaz(int satir, const db::RowSet &kart)
{
    auto k = [&kart](const char *alan) { return kart.value(0, QString::fromLatin1(alan)); };
    auto km = [&k](const char *alan) { return k(alan).toString().trimmed(); };
    const double koli = k("KOLIICIMIKTAR").toDouble();
    ui::MemTable &t = *m_satirlar;
    m_dolduruyor = true;
    try {
        t.setValue(satir, QStringLiteral("SPTKID"), 0);
        t.setValue(satir, QStringLiteral("STOKCINSI"), QString::number(k("ID").toInt64()));
        t.setValue(satir, QStringLiteral("BARKOD"), km("BARKOD"));
        t.setValue(satir, QStringLiteral("FIRMAKOD"), km("FIRMAKOD"));
        t.setValue(satir, QStringLiteral("BIRIM"), km("BIRIM"));
        // KOLIICIMIKTAR gives the starting quantity: a card with 12 there starts at 12, a card
        // with 0 starts at 1.
        t.setValue(satir, QStringLiteral("MIKTAR"), koli != 0 ? stock::dort(koli) : 1.0);
        const db::Value fiyat = k("SATISFIYATNET");
        // A card without a price leaves the cell empty instead of writing a price of 0.
        t.setValue(satir, QStringLiteral("FIYAT"), fiyat.isNull() ? QVariant() : QVariant(stock::dort(fiyat.toDouble())));
        t.setValue(satir, QStringLiteral("KDV"), stock::dort(k("KDVORAN").toDouble()));
        t.setValue(satir, QStringLiteral("DOVIZ"), km("DOVIZ"));
    } catch (...) {
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
    cxGrid1DBTableView1DataControllerDataChanged();
}

// Waits for the event loop because it is called while the grid may still be storing the edited
// cell. The view row is looked up only then, and a line hidden by the filter gives a negative row
// and no focus. The timer is bound to this window and does not fire after its destruction.
void TfrmTekSipFisi::miktaraOdaklan(int satir)
{
    QTimer::singleShot(0, this, [this, satir] {
        const int v = cxGrid1->view()->viewRow(satir);
        if (v >= 0)
            cxGrid1->focusCell(v, QStringLiteral("MIKTAR"), true);
    });
}

// Fills a line after its card was chosen. If the card cannot be found, the line keeps the chosen
// ID and the rest of its values.
void TfrmTekSipFisi::satiraStokYaz(int satir, qint64 stokId)
{
    const db::RowSet kart = stock::stokKartiOku(stokId);
    if (kart.rowCount() == 0)
        return;
    satiraKartYaz(satir, kart);
    miktaraOdaklan(satir);
}

// Adds a scanned item: the text is read as a scale label or a plain barcode, the card is looked up
// and checked, and then an existing line grows or a new one is appended. Once the lookup has
// answered, every way out clears the box for the next scan.
void TfrmTekSipFisi::barkodOkut()
{
    const QString okunan = txtBarkodOkut->text().trimmed();
    const stock::TeraziEtiketi etiket = stock::teraziEtiketiCoz(okunan);
    if (etiket.tur == stock::TeraziEtiketi::Gecersiz)
        return; // a "27..." text that is no label: left in the box
    if (okunan.isEmpty())
        return;
    // A scale label carries the stock code inside it, so that part is searched for and not the
    // whole scanned text.
    const QString aranan = etiket.tur == stock::TeraziEtiketi::Etiket ? etiket.stokKodu : okunan;
    const std::optional<db::RowSet> okunanKartlar = stock::barkodKartlari(aranan);
    // No result at all is different from an empty one: here the text stays in the box without a
    // message, while an empty result below reports an unknown barcode.
    if (!okunanKartlar)
        return;
    const db::RowSet &kart = *okunanKartlar;
    auto bitir = [this] {
        txtBarkodOkut->clear();
        txtBarkodOkut->setFocus();
    };
    if (kart.rowCount() == 0) {
        ui::showMessage(stock::BarkodBulunamadiMesaji, QString(), QMessageBox::Warning);
        bitir();
        return;
    }
    const qint64 stokId = stock::barkodunKarti(kart);
    // A negative ID means the rows found do not settle on one card, so no line is added instead of
    // picking one of them.
    if (stokId < 0) {
        ui::showMessage(stock::IkiKartBarkodMesaji, QString(), QMessageBox::Warning);
        bitir();
        return;
    }
    // Checked here by hand, because satiraKartYaz fills the line with the table's own check
    // switched off.
    if (const std::optional<QString> red = stokKartiReddi(kart.value(0, QStringLiteral("STOKCINSI")).toString(),
                                                           kart.value(0, QStringLiteral("BIRIM")).toString())) {
        ui::showMessage(*red, QStringLiteral("Uyarı"), QMessageBox::Warning);
        bitir();
        return;
    }
    // The card's KOLIICIMIKTAR also goes to the shared rule that raises the quantity of a line
    // already holding the card.
    const double koli = kart.value(0, QStringLiteral("KOLIICIMIKTAR")).toDouble();
    ui::MemTable &t = *m_satirlar;
    // The line's item is the card's ID held as text: the one-item rule reads it from a view of its own.
    const int birlesen =
        etiket.tur == stock::TeraziEtiketi::Etiket ? -1 : stock::barkodSatiriBul(StokIdGorunumu(t), stokId);
    // A label is never merged, as -1 is preset for it: two labels of the same card give two lines,
    // each with its own quantity.
    if (birlesen >= 0) {
        stock::barkodMiktariniArtir(t, birlesen, koli);
    } else {
        const int satir = t.appendRow();
        satiraKartYaz(satir, kart);
        // Has to follow satiraKartYaz, which has just written the card's own starting quantity.
        // The listener is active again here, so the totals follow the new quantity.
        if (etiket.tur == stock::TeraziEtiketi::Etiket)
            t.setValue(satir, QStringLiteral("MIKTAR"), etiket.miktar.toDouble());
    }
    bitir();
}

void TfrmTekSipFisi::barGrideEkleClick() { stock::satirEkle(*cxGrid1, QStringLiteral("STOKCINSI")); }

void TfrmTekSipFisi::barArayaEkleClick() { stock::arayaEkle(*cxGrid1, QStringLiteral("STOKCINSI")); }

// The totals need no call here: the table reports the removed row to the listener, which
// recomputes them.
void TfrmTekSipFisi::barSatirSilClick() { cxGrid1->deleteFocusedRow(); }

void TfrmTekSipFisi::barKayitBulClick() { core::bulPaneliAcKapat(*cxGrid1); }

// Makes the next kind of slip from this one. The slip must be stored, yet the values come from the
// boxes and lines as they stand in the window. Returns null when it is not stored or
// tekSipDonustur yields nothing.
TfrmTekSipFisi *TfrmTekSipFisi::donustur()
{
    if (core::gizliId(EditTekSipFisiID) == 0) {
        ui::showMessage(FaturaKayitsizMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return nullptr;
    }
    const std::optional<TekSipDonusumu> d = tekSipDonustur(fisBilgisi(), *m_satirlar);
    if (!d)
        return nullptr;
    // Owned by this window: it closes with it.
    auto *f = new TfrmTekSipFisi(this);
    stock::belgeFormunuYerlestir(f, 1024, 650);
    f->show();
    f->donusumuYukle(*d);
    return f;
}

// Tests the kind again, so a direct call on any other kind returns null without a message.
TfrmTekSipFisi *TfrmTekSipFisi::barSipariseYukleClick()
{
    return EditTalepTuru->text().trimmed() == TurTeklif ? donustur() : nullptr;
}

TfrmTekSipFisi *TfrmTekSipFisi::barUretimeYukleClick()
{
    return EditTalepTuru->text().trimmed() == TurSiparis ? donustur() : nullptr;
}

// Fills a fresh window with the converted slip. The ID stays empty, so a save stores a new slip
// and leaves the source slip's ID alone.
void TfrmTekSipFisi::donusumuYukle(const TekSipDonusumu &d)
{
    const TekSip &f = d.fis;
    turAyarla(f.talepTuru);
    barYeniClick();
    // Set after barYeniClick, which resets it to 0; the other way round the new slip would lose
    // its link to the source.
    m_kaynakId = f.kaynakId;
    txtTeklifTarihi->setToday();
    txtIslemSaati->setCurrentTime();
    // The delivery date stays empty until the save defaults it.
    txtTeslimTarihi->clear();
    txtFirmaAdi->setText(f.firmaAdi);
    txtYetkili->setText(f.yetkili);
    txtAdres->setText(f.adres);
    txtTelefon->setText(f.telefon);
    txtFaxTelefon->setText(f.faks);
    txtEvrakNo->setText(f.evrakNo);
    txtOdemeSekli->setText(f.odemeSekli);
    txtIlgiliNot->setText(f.aciklama);
    txtParaAdi->setCurrentIndex(f.doviz);
    // With the listener active, each STOKCINSI written would read the card and replace the line's
    // own price and quantity with the card's.
    m_dolduruyor = true;
    try {
        tekSipSatirlariEkle(*m_satirlar, d.satirlar);
    } catch (...) {
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
    cxGrid1DBTableView1DataControllerDataChanged();
}

bool TfrmTekSipFisi::barYazdirClick()
{
    // The print shows the slip as stored: one never saved has nothing to print.
    const qint64 id = core::gizliId(EditTekSipFisiID);
    if (id == 0 || !core::frmDmDac) {
        ui::showMessage(TekSipKayitYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        return false;
    }
    return tekSipYazdir(*core::frmDmDac, id, this);
}

// Sends the stored slip, so one without an ID is refused with a message. The cursor returns to the
// firm name whether or not the sending succeeded.
bool TfrmTekSipFisi::barTekSipWhatsAppClick(wa::Inject &inject)
{
    const qint64 id = core::gizliId(EditTekSipFisiID);
    if (id == 0 || !core::frmDmDac) {
        ui::showMessage(TekSipKayitYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        return false;
    }
    const bool gonderildi = tekSipGonder(*core::frmDmDac, id, inject, {}, this);
    txtFirmaAdi->setFocus();
    return gonderildi;
}

// Builds the invoice from the stored slip. A missing ID, a missing data module and a slip that is
// not found end in the same message; a database error shows its own. All of them return null.
QWidget *TfrmTekSipFisi::barFaturalandirClick()
{
    const qint64 id = core::gizliId(EditTekSipFisiID);
    std::optional<TekSipFaturasi> fatura;
    if (id != 0 && core::frmDmDac) {
        try {
            fatura = tekSipFaturasi(*core::frmDmDac, id);
        } catch (const db::Error &e) {
            ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
            return nullptr;
        }
    }
    if (!fatura) {
        ui::showMessage(FaturaKayitsizMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return nullptr;
    }
    // Only a warning: the invoice is opened all the same.
    if (!fatura->eksikMesaji.isEmpty())
        ui::showMessage(fatura->eksikMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
    // The invoice belongs to the main window and outlives this one.
    return tekSipFaturaAc(core::frmAnaForm, *fatura);
}

void TfrmTekSipFisi::barCariSecClick()
{
    core::session().CariAramaMetni.clear();
    // The firm name typed so far is placed in the session before the picker is opened, so the
    // order of these lines matters.
    core::session().CariAramaMetni = txtFirmaAdi->text();
    core::seciciAc(core::Secici::Cari, this, QStringLiteral("CariAlTekSipFisi"));
}

void TfrmTekSipFisi::barStokSecClick()
{
    core::seciciAc(core::Secici::Stok, this, QStringLiteral("VeriAlTekSipFisi"));
}

// Works in a fixed order: the open cell is stored, because the lines are saved from m_satirlar and
// not from the editor; typed dates are posted and empty ones defaulted; only then is the slip read
// from the boxes, checked and handed to the save protocol.
void TfrmTekSipFisi::barKaydetClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    // A cell still being edited is posted first.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    if (txtFirmaAdi->text().trimmed().isEmpty()) {
        ui::showMessage(FirmaAdiYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        txtFirmaAdi->setFocus();
        return;
    }
    // A date still being typed is taken over first; the emptiness tests below would otherwise
    // judge the old value.
    for (ui::DateEdit *d : {txtTeklifTarihi, txtTeslimTarihi})
        d->post();
    txtIslemSaati->post();
    if (txtTeklifTarihi->date().isNull())
        txtTeklifTarihi->setToday();
    if (txtIslemSaati->isEmptyTime())
        txtIslemSaati->setCurrentTime();
    // Covers a slip made by conversion, whose delivery date is left empty, as well as one the user
    // has cleared: both get today plus 15 days.
    if (txtTeslimTarihi->date().isNull())
        txtTeslimTarihi->setDate(QDate::currentDate().addDays(15));
    cxGrid1DBTableView1DataControllerDataChanged();

    // Shared with the write step, where tekSipYaz fills in the ID and the code that are then read
    // back from the same object.
    auto fis = std::make_shared<TekSip>(fisBilgisi());
    if (const std::optional<TekSipRed> red = tekSipKontrol(*fis)) {
        ui::showMessage(red->mesaj, red->baslik, QMessageBox::Warning);
        // The refusal says which box is at fault; one that names neither the firm name nor the
        // date leaves the focus where it is.
        if (red->odak == TekSipRed::Odak::FirmaAdi)
            txtFirmaAdi->setFocus();
        else if (red->odak == TekSipRed::Odak::Tarih)
            txtTeklifTarihi->setFocus();
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTeklifTarihi;
    r.idEdit = EditTekSipFisiID;
    r.table = QStringLiteral("TBLSPRSTEKLIF");
    r.cards = tekSipKartlari(*fis, *m_satirlar);
    // The write step puts the new ID and code into these boxes before the save is final. Without
    // restoring them, a new slip whose save was rolled back would look stored, and the next save
    // would go by an ID that does not exist.
    r.restoreOnRollback = {EditTekSipFisiID, txtFisKodu};
    r.write = [this, fis](core::SaveWriter &w) {
        tekSipYaz(w, *fis, *m_satirlar);
        EditTekSipFisiID->setText(QString::number(fis->id));
        txtFisKodu->setText(fis->kod);
    };
    core::saveRecord(r);
}

// The one place where boxes become a slip; save, delete and conversion all use it, so a new header
// field must be added here and in fisiYukle. Texts are trimmed, and m_kaynakId keeps the link to
// the source slip.
TekSip TfrmTekSipFisi::fisBilgisi() const
{
    TekSip f;
    f.id = core::gizliId(EditTekSipFisiID);
    f.kod = txtFisKodu->text().trimmed();
    f.talepTuru = EditTalepTuru->text().trimmed();
    f.gcKod = EditTeksipHarGC->text().trimmed();
    f.tarih = txtTeklifTarihi->date();
    f.saat = txtIslemSaati->storedTime();
    f.firmaAdi = txtFirmaAdi->text().trimmed();
    f.yetkili = txtYetkili->text().trimmed();
    f.adres = txtAdres->text().trimmed();
    f.telefon = txtTelefon->text().trimmed();
    f.faks = txtFaxTelefon->text().trimmed();
    f.evrakNo = txtEvrakNo->text().trimmed();
    f.teslimTarihi = txtTeslimTarihi->date();
    f.odemeSekli = txtOdemeSekli->text().trimmed();
    f.aciklama = txtIlgiliNot->text().trimmed();
    // With no currency chosen the index is -1, which is stored as 0, the first currency.
    f.doviz = std::max(0, txtParaAdi->currentIndex());
    f.firmaId = core::gizliId(EditFirmaID);
    f.kaynakId = m_kaynakId;
    return f;
}

// A slip without an ID has nothing to delete and the command ends silently. The rest goes through
// the save protocol, with a question text of its own.
void TfrmTekSipFisi::barSilClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    const qint64 id = core::gizliId(EditTekSipFisiID);
    if (id == 0)
        return;
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTeklifTarihi;
    r.idEdit = EditTekSipFisiID;
    r.table = QStringLiteral("TBLSPRSTEKLIF");
    r.cards = tekSipKartlari(fisBilgisi(), *m_satirlar);
    r.confirmText = TekSipSilSorusu;
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    // Takes the ID read at the click, so the deletion does not depend on the box afterwards.
    r.write = [id](core::SaveWriter &w) { tekSipSil(w, id); };
    core::deleteRecord(r);
}

// Whether Escape closes the window is decided by the rule shared with the stock forms; keys it
// does not take go on to QWidget.
void TfrmTekSipFisi::keyPressEvent(QKeyEvent *e)
{
    if (!stock::escKapatir(this, e))
        QWidget::keyPressEvent(e);
}

void TfrmTekSipFisi::closeEvent(QCloseEvent *e)
{
    // Sets m_yerlesimKaydedildi, so the destructor does not save the layout a second time.
    stock::yerlesimiBirKezKaydet(m_yerlesimKaydedildi, *cxGrid1, Yerlesim);
    QWidget::closeEvent(e);
}

namespace {

void yerlestir(QWidget *f)
{
    stock::belgeFormunuYerlestir(f, 1024, 650);
}

} // namespace

// Opens an empty slip of the given kind. Without an owner it belongs to the main window and lives
// as long as that does unless closed before.
TfrmTekSipFisi *yeniTekSipFisi(QWidget *sahip, const QString &talepTuru)
{
    auto *f = new TfrmTekSipFisi(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->yeniFis(talepTuru);
    yerlestir(f);
    f->show();
    return f;
}

// Opens a stored slip, for deleting when silme is set. Returns null without a window when the ID
// is 0, there is no data module or the user may not read, and null as well when the slip cannot be
// loaded.
TfrmTekSipFisi *tekSipFisiAc(QWidget *sahip, qint64 id, bool silme)
{
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    auto *f = new TfrmTekSipFisi(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    // Loading comes before placing and showing, so a slip that failed to load is never shown as an
    // empty window.
    if (!stock::belgeYuklendi(f, [&] { return f->fisiYukle(id, silme); }))
        return nullptr;
    frmTekSipFisi = f;
    yerlestir(f);
    f->show();
    return f;
}

} // namespace services
