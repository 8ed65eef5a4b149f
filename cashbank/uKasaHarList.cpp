/*
 * Shows the statement of one cash box in one currency, with the box's totals below it, and leads
 * from there to entry, editing, deletion and printing. A reload goes through barYenileClick: the
 * part reader fills m_ekstre, which the grid shows, and ekstreSonrasi then resets the view and
 * reads the totals into m_bab. After a change elsewhere, the callbacks registered at the end of
 * the constructor let the base bring the same two row sets up to date. Editing picks a form by the
 * row's origin and type; types without a built-in form go to openers registered from outside.
 */
#include "cashbank/uKasaHarList.h"

#include "accounts/ledger.h"
#include "cashbank/kasa.h"
#include "cashbank/kasaislem.h"
#include "cashbank/uKasaIslem.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridformat.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cashbank {

// Set by the constructor and cleared by the destructor. kasaHarListAc reuses the list found here,
// and yeniAciciKaydet reaches the open menu through it.
TfrmKasaHarList *frmKasaHarList = nullptr;

// Both print commands hand their finished report to this function, so replacing it redirects the
// two of them; the preview is the default.
core::ListeFormu::RaporGoster TfrmKasaHarList::raporGoster = core::ListeFormu::onizle;

namespace {

const QString Yerlesim = QStringLiteral("KasaEkstre.ini");

// Openers for rows that TfrmKasaIslem does not handle, keyed by the row's ISLEMTIPI text. A local
// static is built at the first call, so a registration made during program start finds it ready.
QHash<QString, TfrmKasaHarList::Acici> &satirAcicilari()
{
    static QHash<QString, TfrmKasaHarList::Acici> h;
    return h;
}
// Besides naming the form, this is the key under which menu openers are stored and looked up, so
// both uses must keep the same text.
const QString FormAdi = QStringLiteral("frmKasaHarList");

ui::GridColumn tutarKolonu(const char *alan, const char *baslik)
{
    auto c = core::gridKolonu(alan, baslik, true, false, 110);
    c.displayMask = QStringLiteral(",0.00 ;-,0.00 ");
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// A small grid that shows its rows (one per currency, at most `satir`) and every column whole, without
// scroll bars.
void tumSatirlariGoster(ui::DataGrid *g, int satir)
{
    QTableView *t = g->table();
    // Again whenever the columns or the font change.
    auto uygula = [t, satir] {
        const QHeaderView *ust = t->horizontalHeader();
        const QHeaderView *yan = t->verticalHeader();
        const int cerceve = 2 * t->frameWidth();
        // A minimum, so the layout may still widen the table. The row header counts only when it
        // is shown, and the frame counts on both sides.
        t->setMinimumWidth(ust->length() + (yan->isHidden() ? 0 : yan->width()) + cerceve);
        // Example: a header of 26, three rows of 24 and a frame of 1 give 26 + 72 + 2 = 100
        // pixels. The height is fixed for `satir` rows even when fewer are present, so the layout
        // does not jump between boxes.
        t->setFixedHeight(ust->sizeHint().height() + satir * yan->defaultSectionSize() + cerceve);
    };
    // The signals below report later changes only, so the first sizing needs a direct call. The
    // lambda holds its values by copy and outlives this function; with the table as context the
    // connections end when it does.
    uygula();
    QObject::connect(t->horizontalHeader(), &QHeaderView::sectionResized, t, uygula);
    QObject::connect(t->horizontalHeader(), &QHeaderView::geometriesChanged, t, uygula);
}

// Whatever is neither DOLAR nor EURO gets the lira sign, an empty code included.
QString paraSimgesi(const QString &doviz)
{
    if (doviz == QLatin1String("DOLAR"))
        return QStringLiteral("$");
    if (doviz == QLatin1String("EURO"))
        return QStringLiteral("€");
    return QStringLiteral("₺");
}

db::RowSet oku(const QString &ad, const core::Params &p) { return core::frmDmDac->okuHepsi(ad, p); }

} // namespace

// Builds the widgets, then the connections, then the data bindings, and last the registration for
// refreshes. It does not ask for the statement rows itself: kasaHarListAc does that once box and
// currency are set.
TfrmKasaHarList::TfrmKasaHarList(QWidget *owner)
    : core::TarihliListeFormu(owner, FormAdi, QStringLiteral("Kasa Ekstre")),
      m_ekstre(std::make_shared<ui::RowSetData>()), m_bab(std::make_shared<ui::RowSetData>())
{
    frmKasaHarList = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngKasaEkstre"));
    barKasaSec = new ui::LookupCombo(bar);
    barKasaSec->setObjectName(QStringLiteral("barKasaSec"));
    barKasaSec->setCharCase(ui::CharCase::Upper);
    barKasaSec->setToolTip(QStringLiteral("Kasa Seç"));
    barKasaSec->setSource(kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    barKasaSec->setMinimumWidth(180);
    bar->addWidget(new QLabel(QStringLiteral("Kasa"), bar));
    bar->addWidget(barKasaSec);
    barParaAdi = new ui::ComboBox(bar);
    barParaAdi->setObjectName(QStringLiteral("barParaAdi"));
    barParaAdi->setItems(accounts::dovizSimgeleri());
    // Chosen before currentIndexChanged is connected further down, so it starts no reload.
    barParaAdi->setItemIndex(0);
    bar->addWidget(barParaAdi);
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni İşlem"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Ekstre"), QKeySequence(Qt::Key_F8));
    barRaporTarih = new ui::DateEdit(bar);
    barRaporTarih->setObjectName(QStringLiteral("barRaporTarih"));
    barRaporTarih->setPlaceholderText(QStringLiteral("Tarih Seç"));
    // Left empty on purpose of the daily print: dxBarLargeButton1Click does nothing until a valid
    // day is chosen.
    barRaporTarih->clear();
    bar->addWidget(barRaporTarih);
    dxBarLargeButton1 = core::komut(bar, QStringLiteral("dxBarLargeButton1"), QStringLiteral("Günlük"));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    const MenuOgesi ogeler[] = {
        {"barAcilisKarti", "Açılış Kartı"},
        {"-", ""},
        {"barKasaGiris", "Kasa Giriş", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"barKasaCikis", "Kasa Çıkış", QKeySequence(Qt::CTRL | Qt::Key_2)},
        {"-", ""},
        {"barTahsilat", "Tahsilat", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"barOdeme", "Ödeme", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"-", ""},
        {"barKasaVirman", "Kasa Virman"},
        {"barKasadanHesaba", "Kasadan Hesaba"},
    };
    // The items of the cash movement kinds; the transfers run their registered openers.
    static const QHash<QString, QString> kodlar = {
        {QStringLiteral("barAcilisKarti"), QStringLiteral("KA")}, {QStringLiteral("barKasaGiris"), QStringLiteral("KG")},
        {QStringLiteral("barKasaCikis"), QStringLiteral("KC")},   {QStringLiteral("barTahsilat"), QStringLiteral("KT")},
        {QStringLiteral("barOdeme"), QStringLiteral("KO")}};
    // A name found in kodlar opens a movement form of that kind, barTahsilat for instance with
    // "KT"; the other names run their registered opener. kodlar is static, so the lambda can use
    // it without capturing it after the constructor has ended.
    popupKasaYeni = acilirMenu(bar, barYeni, QStringLiteral("popupKasaYeni"), ogeler, [this](const QString &ad) {
        if (kodlar.contains(ad))
            yeniKasaIslem(kodlar.value(ad));
        else
            aciciCalistir(ad);
    });
    // A transfer without a registered opener stays disabled. yeniAciciKaydet repeats this test
    // when an opener is added or removed while the list is open.
    for (const QString ad : {QStringLiteral("barKasaVirman"), QStringLiteral("barKasadanHesaba")})
        popupKasaYeni->findChild<QAction *>(ad)->setEnabled(aciciVar(FormAdi, ad));

    grKasaEkstre = listeGridi(QStringLiteral("grKasaEkstre"));
    std::vector<ui::GridColumn> k;
    k.push_back(core::gridKolonu("HRKKOD", "Hareket Kod", false, true));
    auto tarih = core::gridKolonu("TARIH", "Tarih", true, false, 90);
    tarih.displayMask = QStringLiteral("dd.MM.yyyy");
    k.push_back(tarih);
    auto saat = core::gridKolonu("SAAT", "Saat", false, false, 60);
    saat.displayMask = QStringLiteral("hh:mm");
    k.push_back(saat);
    k.push_back(core::gridKolonu("ISLEMTIPI", "İşlem Tipi", true, false, 120));
    k.push_back(core::gridKolonu("ACIKLAMA", "Açıklama", true, true, 200));
    // Money into the box stands in ALACAK and money out of it in BORC, so a net amount here is
    // ALACAK minus BORC. Swapping the two would turn the sign around in tarihFiltresiUygula.
    k.push_back(tutarKolonu("ALACAK", "Giriş"));
    k.push_back(tutarKolonu("BORC", "Çıkış"));
    k.push_back(tutarKolonu("KALAN", "Kalan"));
    auto dv = core::gridKolonu("DOVIZ", "Hesap", true, false, 60);
    dv.alignment = Qt::AlignCenter;
    k.push_back(dv);
    k.push_back(core::gridKolonu("ISLEMADI", "İşlem Adı", true, false, 120));
    k.push_back(core::gridKolonu("UNVANSIRKET", "Ünvan / Şirket", true, true, 200));
    k.push_back(core::gridKolonu("VADESI", "Vadesi", false, false));
    k.push_back(core::gridKolonu("VADEDRM", "Vade Durum", false, false));
    k.push_back(core::gridKolonu("EVRAKNO", "Evrak No", false, true));
    k.push_back(core::gridKolonu("ILGILINOT", "İlgili Not", false, true));
    k.push_back(core::gridKolonu("GCKOD", "G/C", false, true, 40));
    grKasaEkstre->setColumns(std::move(k));
    std::vector<ui::SummaryItem> s;
    // These sums are more than a footer: tarihFiltresiUygula reads them back by column name to get
    // the net of the chosen period. The masks are replaced with ones carrying the currency sign in
    // ekstreSonrasi.
    for (const char *a : {"ALACAK", "BORC"}) {
        ui::SummaryItem i;
        i.column = QString::fromLatin1(a);
        i.mask = QStringLiteral(",0.00 ;-,0.00 ");
        s.push_back(i);
    }
    grKasaEkstre->setSummaries(std::move(s));

    grKasaToplam = new ui::DataGrid(this);
    grKasaToplam->setObjectName(QStringLiteral("grKasaToplam"));
    grKasaToplam->setReadOnly(true);
    std::vector<ui::GridColumn> t;
    t.push_back(core::gridKolonu("DOVIZ", "Hesap", true, false, 60));
    t.push_back(tutarKolonu("TOPLAMGIRIS", "Toplam Giriş"));
    t.push_back(tutarKolonu("TOPLAMCIKIS", "Toplam Çıkış"));
    t.push_back(tutarKolonu("KALAN", "Kalan"));
    t.push_back(core::gridKolonu("DURUM", "Durum", true, false, 70));
    grKasaToplam->setColumns(std::move(t));
    tumSatirlariGoster(grKasaToplam, 3);

    lblTarihliBakiye = new QLabel(QStringLiteral("... Tarihli Kasa Bakiyesi"), this);
    lblTarihliBakiye->setObjectName(QStringLiteral("lblTarihliBakiye"));
    txtGunlukTutar = new ui::AmountEdit(this);
    txtGunlukTutar->setObjectName(QStringLiteral("txtGunlukTutar"));
    txtGunlukTutar->setReadOnly(true);
    txtGunlukTutar->setDisplayMask(QStringLiteral(",0.00;-,0.00"));
    auto *gb = new QGroupBox(QStringLiteral("Günlük Kasa Hareket Notu"), this);
    // The text goes into the daily print as GunlukKasaNotu.
    txtKasaEkstreNotu = new ui::MemoEdit(gb);
    txtKasaEkstreNotu->setObjectName(QStringLiteral("txtKasaEkstreNotu"));
    txtKasaEkstreNotu->setMaxLength(300);
    (new QVBoxLayout(gb))->addWidget(txtKasaEkstreNotu);
    silmeKutusuYap();

    auto *alt = new QHBoxLayout;
    alt->addWidget(grKasaToplam, 2);
    auto *etiket = new QVBoxLayout;
    etiket->addWidget(lblTarihliBakiye);
    etiket->addWidget(txtGunlukTutar);
    etiket->addStretch();
    alt->addLayout(etiket, 1);
    alt->addWidget(gb, 2);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grKasaEkstre, 1);
    box->addLayout(alt);

    komutlariBagla();
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(dxBarLargeButton1, &QAction::triggered, this, [this] { dxBarLargeButton1Click(); });
    // A different box or currency is a different statement, so either change reloads everything.
    // Code that sets both must block these signals, as kasaHarListAc does, or it loads more than
    // once.
    connect(barKasaSec, &ui::LookupCombo::editValueChanged, this, [this] { barYenileClick(); });
    connect(barParaAdi, &QComboBox::currentIndexChanged, this, [this] { barYenileClick(); });
    connect(grKasaEkstre, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });

    yerlesimBagla(*grKasaEkstre, Yerlesim);
    // The grid, the part reader and the refresh registration share this one row set, so rows added
    // by any of them appear in the grid without copying.
    grKasaEkstre->setData(m_ekstre);
    m_okuma = new core::ParcaliOkuma(*grKasaEkstre, m_ekstre, this);
    // The last row arrived: the focus goes to it as after a whole read, unless the user moved it meanwhile.
    m_okuma->bitti = [this] {
        if (m_okuma->odakYerinde())
            ekstreSonrasi(true, false);
    };
    grKasaToplam->setData(m_bab);
    try {
        kasaLookupYenile();
    } catch (const std::exception &) {
        // An empty box chooser; the statement opens for box 0.
    }
    core::EkstreSatirlari e;
    e.tablo = QStringLiteral("TBLKASAHAR");
    // Box and currency are passed as functions and read at the time of a refresh, since the user
    // may have changed them after the constructor ran.
    e.kartId = [this] { return seciliKasaId(); };
    e.doviz = [this] { return seciliDoviz(); };
    e.satirlar = m_ekstre;
    // The place to go on from is a date together with an id, because several movements can share
    // one day and the date alone would not tell them apart. The balance carried up to that place
    // goes along as DEVIR.
    e.sonrakiler = [this](const QDate &tarih, qint64 id, const db::Value &devir) {
        kasaSorgulariniKaydet();
        return oku(Sorgu::QryKasaEkstreSonra, {{QStringLiteral("KID"), seciliKasaId()},
                                               {QStringLiteral("DV"), seciliDoviz()},
                                               {QStringLiteral("SONTARIH"), tarih},
                                               {QStringLiteral("SONID"), id},
                                               {QStringLiteral("DEVIR"), devir}});
    };
    // Box and currency go with the id, which keeps the lookup within the statement on screen.
    e.satir = [this](qint64 id) {
        kasaSorgulariniKaydet();
        return oku(Sorgu::QryKasaEkstreSatir, {{QStringLiteral("KID"), seciliKasaId()},
                                               {QStringLiteral("DV"), seciliDoviz()},
                                               {QStringLiteral("SATIRID"), id}});
    };
    e.oncekiBakiye = QStringLiteral("KALAN");
    e.sonrakiBakiye = QStringLiteral("KALANDRM");
    e.toplamlar = [this](const core::EkstreFarki &f) { return toplamlaraUygula(f); };
    e.sonra = [this](bool satirlar, bool toplamlariOku) { ekstreSonrasi(satirlar, toplamlariOku); };
    // Comes last: the callbacks use the grid, m_ekstre and m_bab prepared above, and `e` is moved
    // from here and must not be used afterwards. The name registered for differs from e.tablo, so
    // the two are not interchangeable.
    ekstreYenilemeyeKaydol(QStringLiteral("TBLKASAKAYIT"), std::move(e));
}

TfrmKasaHarList::~TfrmKasaHarList()
{
    // The entries are guarded pointers, so a form that is already gone reads as null and is
    // skipped. Deleting the rest here ends them while this list is still whole; left to the
    // QWidget destructor, child forms would outlive its members.
    for (const auto &f : FormKasaIslem)
        if (f)
            delete f.data();
    if (frmKasaHarList == this)
        frmKasaHarList = nullptr;
}

// The text must equal the trimmed ISLEMTIPI of the rows exactly, as barDuzenleClick looks it up by
// that. A second registration for the same text replaces the first, and an empty function removes
// it.
void TfrmKasaHarList::satirAciciKaydet(const QString &islemTipiMetni, Acici acici)
{
    if (acici)
        satirAcicilari().insert(islemTipiMetni, std::move(acici));
    else
        satirAcicilari().remove(islemTipiMetni);
}

void TfrmKasaHarList::yeniAciciKaydet(const QString &komut, YeniAcici acici)
{
    // The base stores openers for any list, with an id this menu has no use for, so the function
    // is wrapped. The cast relies on the entry being stored under FormAdi, which is this form's
    // name. An empty function is passed on as empty, not wrapped, or it would count as registered.
    ListeFormu::aciciKaydet(FormAdi, komut,
                            acici ? ListeFormu::Acici([acici](ListeFormu &l, qint64) { acici(static_cast<TfrmKasaHarList &>(l)); })
                                  : ListeFormu::Acici());
    // An open list has already set its menu items, so the state is corrected here; a list created
    // later asks in its constructor. A name that is not in the menu finds no action and changes
    // nothing.
    if (frmKasaHarList)
        if (QAction *a = frmKasaHarList->popupKasaYeni->findChild<QAction *>(komut))
            a->setEnabled(aciciVar(FormAdi, komut));
}

// 0 stands for no box. The prints then do nothing, and yeniKasaIslem falls back on the session's
// default box.
qint64 TfrmKasaHarList::seciliKasaId() const
{
    const QVariant v = barKasaSec->value();
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// Works by position: the order of accounts::dovizSimgeleri(), which fills the box, must match the
// indexes dovizKodu expects.
QString TfrmKasaHarList::seciliDoviz() const { return accounts::dovizKodu(barParaAdi->currentIndex()); }

// Does nothing without a connection, so the old rows stay on screen. Filter and sorting are
// dropped before the read because the rows arrive in statement order and in parts, and a part must
// not land in a view arranged otherwise.
void TfrmKasaHarList::barYenileClick()
{
    if (!core::BaglantiAcik())
        return;
    kasaSorgulariniKaydet();
    grKasaEkstre->view()->clearFilter();
    grKasaEkstre->view()->setFilterActive(false);
    grKasaEkstre->view()->clearSorting();
    const qint64 kasaId = seciliKasaId();
    // The oldest rows at once, the rest in parts while the window stays in use.
    try {
        m_okuma->hazirla();
        m_okuma->odagiAnimsa();
        m_okuma->baslat(Sorgu::QryKasaEkstre, {{QStringLiteral("KID"), kasaId}, {QStringLiteral("DV"), seciliDoviz()}},
                        m_okuma->ilkSatir);
    } catch (const db::Error &e) {
        // Stops the reader before the message is shown, and returns before the totals are touched.
        m_okuma->durdur();
        hataGoster(e);
        return;
    }
    // The first rows painted before the totals are read.
    ekstreSonrasi(true, false);
    // Paints at once instead of waiting for the event loop, which the read of the totals would
    // hold up.
    if (isVisible())
        grKasaEkstre->repaint();
    ekstreSonrasi(false);
    // Taken again because ekstreSonrasi has just moved the focus to the last row loaded so far.
    // When the final part arrives, `bitti` compares against this place, and a focus the user has
    // moved since then is left alone.
    m_okuma->odagiAnimsa();
}

// Brings the totals in line with a change to the rows without reading QryKasaBAB again. The order
// of names matters: TOPLAMGIRIS goes with ALACAK and TOPLAMCIKIS with BORC, while KALAN and DURUM
// follow from them.
bool TfrmKasaHarList::toplamlaraUygula(const core::EkstreFarki &f)
{
    return core::ekstreToplaminaUygula(*m_bab, m_ekstre->rowSet(), f, {QStringLiteral("TOPLAMGIRIS"), QStringLiteral("TOPLAMCIKIS"),
                                                   QStringLiteral("KALAN"), QStringLiteral("DURUM")},
                                       QStringLiteral("ALACAK"), QStringLiteral("BORC"), {});
}

// The flags are independent. (true, false) resets the view after rows have come and keeps the
// totals; with `satirlar` false the filter, sorting and focus stay as the user has them. If
// reading the totals fails, the message is shown and the view is not reset either.
void TfrmKasaHarList::ekstreSonrasi(bool satirlar, bool toplamlariOku)
{
    const qint64 kasaId = seciliKasaId();
    if (toplamlariOku) {
        try {
            // Takes the box but no currency, since the lower grid lists the currencies side by
            // side.
            m_bab->setRowSet(oku(Sorgu::QryKasaBAB, {{QStringLiteral("KID"), kasaId}}));
        } catch (const db::Error &e) {
            hataGoster(e);
            return;
        }
    }
    if (!satirlar)
        return;
    grKasaEkstre->view()->clearFilter();
    grKasaEkstre->view()->setFilterActive(false);
    if (kasaId != 0) {
        // Only the masks: the sums kept follow the rows.
        const QString simge = paraSimgesi(seciliDoviz());
        // arg() fills both places of %1, the positive and the negative half: DOLAR gives ",0.00
        // $;-,0.00 $". With no box selected the earlier masks stay.
        for (const char *a : {"ALACAK", "BORC"})
            grKasaEkstre->view()->setSummaryMask(QString::fromLatin1(a), QStringLiteral(",0.00 %1;-,0.00 %1").arg(simge));
    }
    // Sorting has to go before the focus is set: the oldest rows come first in the statement, so
    // only then is the last row the latest movement. With 40 rows the focus goes to index 39; an
    // empty grid is left alone.
    grKasaEkstre->view()->clearSorting();
    if (grKasaEkstre->view()->rowCount() > 0)
        grKasaEkstre->setFocusedRow(grKasaEkstre->view()->rowCount() - 1);
}

void TfrmKasaHarList::tarihFiltresiUygula()
{
    ui::GridView *v = grKasaEkstre->view();
    // Unless a range was really applied, the label and the amount keep their last content.
    if (tarihAraligiUygula(*grKasaEkstre) != Aralik::Var)
        return;
    lblTarihliBakiye->setText(txtBasTarih->text() + QStringLiteral("-") + txtBitTarih->text() +
                              QStringLiteral(" Tarihli Kasa Bakiyesi"));
    // The sums come from the grid view and so cover the rows the filter leaves. A column without a
    // sum counts as zero.
    auto toplam = [v](const char *kolon) {
        const auto d = v->summaryValue(v->summaryIndex(QString::fromLatin1(kolon)));
        return d ? *d : decimal::Decimal();
    };
    // With 1500 in and 600 out among the filtered rows the net is 900; more out than in gives a
    // negative amount. Ties are rounded away from zero, so equal amounts of either sign round
    // alike.
    const decimal::Decimal net = toplam("ALACAK") - toplam("BORC");
    txtGunlukTutar->setRawValue(net.raw(decimal::Rounding::HalfAwayFromZero));
}

// Opens the focused row for editing or, when silmeIcin() says so, for deletion. The refusals come
// first, so no form is created for a row that belongs to a slip, a note or a cheque.
void TfrmKasaHarList::barDuzenleClick()
{
    const int row = grKasaEkstre->focusedRow();
    if (row < 0)
        return;
    // Filtering and sorting make the grid's row number differ from the one in the row set, so it
    // is translated before any value is read, and checked in case it no longer fits the rows.
    const int dataRow = grKasaEkstre->view()->dataRow(row);
    const db::RowSet &rs = m_ekstre->rowSet();
    if (dataRow < 0 || dataRow >= rs.rowCount())
        return;
    const QString modulAdi = rs.value(dataRow, QStringLiteral("MODULADI")).toString().trimmed();
    const QString tur = rs.value(dataRow, QStringLiteral("ISLEMTIPI")).toString().trimmed();
    const qint64 id = rs.value(dataRow, QStringLiteral("ID")).toInt64();
    const bool silme = silmeIcin();
    auto uyar = [](const QString &metin, const QString &baslik) {
        ui::showMessage(metin, baslik, QMessageBox::Warning);
    };
    // The module is tested before the type, because a row written by a slip would otherwise be
    // treated by its type alone and might open in the cash form, away from its slip.
    if (modulAdi == KasaTur::ModulAdi::FaturaTh)
        return uyar(QStringLiteral("Fiş Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili "
                                   "FİŞ üzerinden yapınız."),
                    QStringLiteral("UYARI"));
    if (modulAdi == KasaTur::ModulAdi::HizFaturaTh)
        return uyar(QStringLiteral("Hizmet Fiş Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi "
                                   "ilgili FİŞ üzerinden yapınız."),
                    QStringLiteral("UYARI"));
    if (tur == QLatin1String("Per. Satış") || tur == QLatin1String("Per. İade"))
        return uyar(QStringLiteral("Düzenleme İşlemini PERAKENDE FİŞ Listesinde Yapınız"), QStringLiteral("Kayıt Düzenleme"));
    // The space belongs to the test: the word must be followed by more text, so a type that merely
    // begins with the same letters does not match.
    if (tur.startsWith(QLatin1String("Senet ")))
        return uyar(QStringLiteral("SENET, düzenleme işlemini SENET bölümünden Yapmalısınız"), QStringLiteral("Kayıt Düzenleme"));
    // QStringLiteral is needed here: Ç takes two bytes in UTF-8, and QLatin1String would read them
    // as two characters and never match.
    if (tur.startsWith(QStringLiteral("Çek ")))
        return uyar(QStringLiteral("ÇEK, düzenleme işlemini ÇEK bölümünden Yapmalısınız"), QStringLiteral("Kayıt Düzenleme"));
    // The row holds the type as display text, while the forms work with kind codes.
    const QString kod = KasaTur::ekstreTurKodu(tur);
    QWidget *acilan = nullptr;
    if (kasaIslemTuru(kod)) {
        auto *f = new TfrmKasaIslem(this);
        // The form has this list as parent, and without the window flag it would be drawn inside
        // the list.
        f->setWindowFlag(Qt::Window);
        // False means there is nothing to show. The form has not been shown or stored yet, so it
        // can be deleted directly.
        if (!f->mevcutHareket(id, silme)) {
            delete f;
            return;
        }
        acilan = f;
    } else {
        const auto it = satirAcicilari().constFind(tur);
        // The right to read is asked only when an opener exists, so a type without one ends
        // quietly.
        if (it == satirAcicilari().constEnd() || !core::OkumaYetkisiKontrol())
            return;
        acilan = it.value()(*this, id, silme);
    }
    if (acilan) {
        // Kept so that the destructor can delete it with the list. An opener may also return null,
        // and then nothing is stored or shown.
        FormKasaIslem.push_back(acilan);
        acilan->show();
    }
}

TfrmKasaIslem *TfrmKasaHarList::yeniKasaIslem(const QString &kod)
{
    const qint64 kasa = seciliKasaId() != 0 ? seciliKasaId() : core::session().VarsayilanKasaID;
    // The cast gives both branches of the conditional a common type, QWidget pointer. Under the
    // main window the form can outlive this list; without one the list owns it and also keeps it
    // in FormKasaIslem.
    TfrmKasaIslem *f = kasaIslemAc(core::frmAnaForm ? static_cast<QWidget *>(core::frmAnaForm) : this, kod, kasa);
    if (!core::frmAnaForm)
        FormKasaIslem.push_back(f);
    return f;
}

void TfrmKasaHarList::barYazdirClick()
{
    const qint64 kasaId = seciliKasaId();
    if (kasaId == 0)
        return;
    // The data set and text names are the ones the report layout refers to, so they must change
    // together with it. hasObject lets a layout do without the currency text.
    raporYazdir(
        QStringLiteral("rpKasaEkstre"),
        [this, kasaId](report::Report &rep) {
            // The rows the grid shows: a date filter narrows the print as it narrows the grid.
            rep.bindDataSet(QStringLiteral("dbKasaBul"),
                            std::make_shared<report::RowSetDataSet>(
                                oku(Sorgu::QryKasaListeBul, {{QStringLiteral("KID"), kasaId}})));
            // Parts may still be on their way, and a print started early would end at the last row
            // loaded. Reading the rest has to come before the shown rows are picked.
            m_ekstre->tumunuOku();
            rep.bindDataSet(QStringLiteral("dbKasaEkstre"), std::make_shared<report::RowSetDataSet>(core::gosterilenSatirlar(
                                                                *grKasaEkstre->view(), m_ekstre->rowSet())));
            rep.bindDataSet(QStringLiteral("dbKasaBAB"), std::make_shared<report::RowSetDataSet>(m_bab->rowSet()));
            if (rep.hasObject(QStringLiteral("DovizAdi")))
                rep.setText(QStringLiteral("DovizAdi"), seciliDoviz());
        },
        raporGoster);
}

// Prints one day of the box from its own queries, so neither the grid's date filter nor the rows
// loaded so far affect it.
void TfrmKasaHarList::dxBarLargeButton1Click()
{
    const qint64 kasaId = seciliKasaId();
    const QDate gun = barRaporTarih->date();
    if (kasaId == 0 || !gun.isValid())
        return;
    raporYazdir(
        QStringLiteral("rpKasaGunluk"),
        [this, kasaId, gun](report::Report &rep) {
            kasaSorgulariniKaydet();
            const QString dv = seciliDoviz();
            auto ds = [](db::RowSet rows) { return std::make_shared<report::RowSetDataSet>(std::move(rows)); };
            rep.bindDataSet(QStringLiteral("dbKasaBul"), ds(oku(Sorgu::QryKasaListeBul, {{QStringLiteral("KID"), kasaId}})));
            // Shared by the opening and closing balance reads. The movements query in between
            // names the currency DV instead of DVZ and so gets its own list.
            const core::Params p = {{QStringLiteral("KID"), kasaId}, {QStringLiteral("DVZ"), dv}, {QStringLiteral("TRH"), gun}};
            rep.bindDataSet(QStringLiteral("dbKasaDevir"), ds(oku(Sorgu::QryKasaDevir, p)));
            rep.bindDataSet(QStringLiteral("dbKasaGunlukHrkt"),
                            ds(oku(Sorgu::QryKasaGunHrkt, {{QStringLiteral("KID"), kasaId}, {QStringLiteral("DV"), dv},
                                                           {QStringLiteral("TRH"), gun}})));
            rep.bindDataSet(QStringLiteral("dbKasaGunlukBky"), ds(oku(Sorgu::QryKasaGunlukBky, p)));
            if (rep.hasObject(QStringLiteral("DovizAdi")))
                rep.setText(QStringLiteral("DovizAdi"), dv);
            if (rep.hasObject(QStringLiteral("GunlukKasaNotu")))
                rep.setText(QStringLiteral("GunlukKasaNotu"), txtKasaEkstreNotu->toPlainText());
            // The balance brought forward is that of the evening before, so the text names the
            // previous day: for 1 March, the last day of February.
            if (rep.hasObject(QStringLiteral("DevirTutarAck")))
                rep.setText(QStringLiteral("DevirTutarAck"), gun.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")) +
                                                                 QStringLiteral(" Tarihli Devreden Kasa Bakiyesi"));
        },
        raporGoster);
}

void TfrmKasaHarList::keyPressEvent(QKeyEvent *e)
{
    // F12 ends here and does not reach the base; the other keys go on to it.
    if (e->key() == Qt::Key_F12) {
        barKasaSec->setFocus();
        return;
    }
    TarihliListeFormu::keyPressEvent(e);
}

// Reuses the open list if there is one, so asking for another box switches the same window. The
// default currency is set only on a new list; an open one keeps the currency the user chose.
TfrmKasaHarList *kasaHarListAc(qint64 kasaId)
{
    TfrmKasaHarList *l = frmKasaHarList;
    if (!l) {
        l = core::CocukYaDaPencere<TfrmKasaHarList>();
        const int d = accounts::varsayilanDovizIndex();
        // Blocked so that the change does not start a reload of its own; the one below then reads
        // box and currency together. A default that is not found (negative) becomes the first
        // entry.
        const QSignalBlocker b(l->barParaAdi);
        l->barParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    }
    {
        const QSignalBlocker b(l->barKasaSec);
        // 0 is turned into an empty value, which clears the chooser and which seciliKasaId reads
        // back as 0. The block ends the signal blocker, so later choices by the user reload again.
        l->barKasaSec->setValue(kasaId == 0 ? QVariant() : QVariant(kasaId));
    }
    // Called directly because the signals were blocked; it also refreshes the list when the same
    // box is asked for again.
    l->barYenileClick();
    l->oneGetir();
    return l;
}

} // namespace cashbank
