/*
 * Fills an upper grid with document headers and a lower one with the lines of the focused header.
 * Headers come through barYenileClick, which reads the whole list in the chosen kind, or through
 * belgeleriYenile, which swaps single rows after a save. A focus change in the upper grid runs
 * satirlariOku, which remembers whose lines are shown and skips a repeated read. Both row sets
 * stay the same shared objects for the life of the form, and only their contents are replaced.
 * In-place updates depend on the rows standing in the query's order, so oncedir has to agree with
 * that order. Stored documents open through openers registered per TIPI, new ones through
 * yeniBelge.
 */
#include "sales/uFaturaListe.h"

#include "accounts/ekstreacici.h"
#include "accounts/raporyardim.h"
#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "sales/faturaliste.h"
#include "sales/uFatura.h"
#include "stock/komutlar.h"
#include "stock/uStokFisi.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace sales {

// Set by the constructor and cleared by the destructor, so it is null while no list exists.
TfrmFaturaListe *frmFaturaListe = nullptr;

namespace {

// belgeAciciKaydet files the openers under this name, while barDuzenleClick looks them up under
// objectName(). The two have to stay equal or no stored document opens.
const QString FormAdi = QStringLiteral("frmFaturaListe");
// Each grid is bound to its own layout name, since a shared one would mix the settings of two
// different column sets.
const QString Yerlesim = QStringLiteral("FaturaListe.ini");
const QString SatirYerlesimi = QStringLiteral("FaturaListeHar.ini");

// The type filter's items in order with the kind each keeps; "-" opens the opening-slip list instead.
struct TurOgesi
{
    // ad becomes the action's object name and is what the menu hands back on a click, baslik is
    // the visible text, and kod is the value turSec receives. An empty kod means no restriction.
    const char *ad, *baslik, *kod;
};
const TurOgesi turOgeleri[] = {
    {"barTurSF", "Satış Fişleri", "SF"},          {"barTurSIF", "Satış İade Fişleri", "SIF"},
    {"barTurAF", "Alış Fişleri", "AF"},           {"barTurAIF", "Alış İade Fişleri", "AIF"},
    {"barTurPS", "Perakende Satış Fişleri", "PS"}, {"barTurPI", "Perakende İade Fişleri", "PI"},
    {"barTurSGF", "Giriş Fişleri", "SGF"},        {"barTurSCF", "Çıkış Fişleri", "SCF"},
    {"barTurAcilis", "Açılış Fişleri", "-"},      {"barTurTum", "Tüm Fişler", ""},
};

// Adds a mask and an alignment to the column that core::gridKolonu builds from the other
// arguments.
ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur, bool arama, int genislik,
                     const char *maske = nullptr, Qt::Alignment hiza = {})
{
    ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, arama, genislik);
    // Without a mask the column keeps whatever gridKolonu gave it; the alignment below is
    // overwritten in every case, even by the empty default.
    if (maske)
        c.displayMask = QString::fromUtf8(maske);
    c.alignment = hiza;
    return c;
}

// A row's place in the query's order: its date and time.
struct Sira
{
    QDate tarih;
    db::Value saat;
};

// tarihK has to be a valid column index. A missing time column (saatK below 0) gives a null time,
// which oncedir places last within the day.
Sira siraOf(const QVector<db::Value> &satir, int tarihK, int saatK)
{
    return {satir.at(tarihK).toDate(), saatK < 0 ? db::Value() : satir.at(saatK)};
}

// Reads only the two values the order takes, not the whole row.
Sira siraOf(const db::RowSet &rs, int r, int tarihK, int saatK)
{
    return {rs.value(r, tarihK).toDate(), saatK < 0 ? db::Value() : rs.value(r, saatK)};
}

// The row's sort key as the query orders: TARIH, then SAAT, both descending, an empty time last of its day.
bool oncedir(const Sira &a, const Sira &b)
{
    // A later date comes first: 3 May stands before 2 May whatever their times are.
    if (a.tarih != b.tarih)
        return a.tarih > b.tarih;
    // On the same day 14:30 comes before 09:15, and 09:15 before a row without a time. Two equal
    // rows, or two without a time, give false in both directions; yerBul and the in-place test
    // rely on that for ties.
    const bool na = a.saat.isNull(), nb = b.saat.isNull();
    if (na || nb)
        return !na && nb;
    return a.saat.toTime() > b.saat.toTime();
}

} // namespace

QString belgeSilinmisMesaji(const QString &fatKod)
{
    return QStringLiteral("%1 kodlu fiş başka bir kullanıcı tarafından silinmiş; listeden çıkarıldı.").arg(fatKod);
}

void TfrmFaturaListe::belgeAciciKaydet(const QString &tipi, BelgeAcici acici)
{
    // The list's registry runs them behind the read right; an empty one takes the TIPI's away.
    Acici a;
    // An empty acici must leave a empty too. Wrapped in the lambda it would count as a registered
    // opener and fail when called.
    if (acici)
        a = [acici = std::move(acici)](ListeFormu &l, qint64 id) {
            // The cast holds only because the entry is filed under FormAdi, the name this form
            // gives its base class; another list running it would break the cast.
            auto &liste = static_cast<TfrmFaturaListe &>(l);
            // The delete box is read when the document is opened, not when the opener is
            // registered, so the same opener serves editing and deleting. Only the text "1" asks
            // for deleting, and without the box the document opens for editing.
            acici(liste, id, liste.EditSil && liste.EditSil->text() == QLatin1String("1"));
        };
    core::ListeFormu::aciciKaydet(FormAdi, tipi, std::move(a));
}

TfrmFaturaListe::TfrmFaturaListe(QWidget *owner)
    : core::TarihliListeFormu(owner, FormAdi, QStringLiteral("Fiş Listesi")),
      m_belgeler(std::make_shared<ui::RowSetData>()), m_satirlar(std::make_shared<ui::RowSetData>())
{
    frmFaturaListe = this;
    listeSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Fiş"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    bar->addSeparator();
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barFaturalar = core::komut(bar, QStringLiteral("barFaturalar"), QStringLiteral("Fişler"));
    barFaturalar->setToolTip(QStringLiteral("Faturalar ve Fişler"));
    barAcilisFisHrkt = core::komut(bar, QStringLiteral("barAcilisFisHrkt"), QStringLiteral("Açılış Fişleri"));
    barAcilisFisHrkt->setToolTip(QStringLiteral("Açılış Fiş Hareketleri"));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    // An empty expanding widget takes the free width and pushes "Kapat" to the far end of the bar.
    auto *bosluk = new QWidget(bar);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(bosluk);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    // The new-document menu; the two no-account items stay hidden, as in every shop's menu.
    static const MenuOgesi yeniOgeler[] = {
        {"barSatisFaturasi", "Satış Fişi", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"barAlisFaturasi", "Alış Fişi", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"-", ""},
        {"barSatisIade", "Satış İade Fişi"},
        {"barAlisIadeFaturasi", "Alış İade Fişi"},
        {"-", ""},
        {"barCarisizSatisFatura", "Carisiz Satış Fişi"},
        {"barCarisizAlisFaturasi", "Carisiz Alış Fişi"},
        {"-", ""},
        {"barGirisFis", "Giriş Fişi"},
        {"barCikisFisi", "Çıkş Fişi"},
    };
    // The clicked item's object name goes straight to yeniBelge, so a name changed in yeniOgeler
    // has to be changed there as well.
    popupYeni = acilirMenu(bar, barYeni, QStringLiteral("popupYeni"), yeniOgeler, [this](const QString &ad) { yeniBelge(ad); });
    for (const char *gizli : {"barCarisizSatisFatura", "barCarisizAlisFaturasi"})
        if (QAction *a = popupYeni->findChild<QAction *>(QString::fromLatin1(gizli)))
            a->setVisible(false);
    // The separator before the hidden pair would show twice.
    const QList<QAction *> yeniler = popupYeni->actions();
    // Counted from 0, the entries run: two slips (0, 1), separator (2), two returns (3, 4),
    // separator (5), then the hidden pair (6, 7). An entry added or removed before the pair moves
    // this index.
    if (yeniler.size() > 5 && yeniler.at(5)->isSeparator())
        yeniler.at(5)->setVisible(false);

    std::vector<MenuOgesi> turlar;
    for (const TurOgesi &t : turOgeleri)
        turlar.push_back({t.ad, t.baslik});
    // Choosing "Açılış Fişleri" triggers the bar's own action, so the menu and the button share
    // one path and the current filter stays as it was. The other items go to turSec with their
    // code.
    barFaturaRadio = acilirMenu(bar, barFaturalar, QStringLiteral("barFaturaRadio"), turlar, [this](const QString &ad) {
        for (const TurOgesi &t : turOgeleri)
            if (ad == QLatin1String(t.ad)) {
                // kod is a plain char pointer, so == would compare addresses instead of text.
                if (qstrcmp(t.kod, "-") == 0)
                    barAcilisFisHrkt->trigger();
                else
                    turSec(QString::fromLatin1(t.kod));
            }
    });
    turGrubu = new QActionGroup(this);
    turGrubu->setExclusive(true);
    // The opening-slip item stays out of the exclusive group: it opens another list, and checking
    // it would show a filter that is not in force.
    for (const TurOgesi &t : turOgeleri)
        if (qstrcmp(t.kod, "-") != 0)
            if (QAction *a = barFaturaRadio->findChild<QAction *>(QString::fromLatin1(t.ad))) {
                a->setCheckable(true);
                // True only for the empty code, so "Tüm Fişler" starts checked, in step with
                // m_tur, which starts empty.
                a->setChecked(!*t.kod);
                turGrubu->addAction(a);
            }

    silmeKutusuYap();

    grFatura = listeGridi(QStringLiteral("grFatura"));
    grFatura->setIndicatorVisible(true);
    grFatura->setFilterButtonsVisible(true);
    grFatura->setColumnCustomization(true);
    grFatura->setHeaderHeight(25);
    grFatura->setFindUpperCase(true);
    // The amount columns and their totals share this mask, so a total is written like the figures
    // above it.
    const char *para = ",0.00 ;-,0.00 ";
    const char *miktar = "#,##0.### ";
    std::vector<ui::GridColumn> k = {
        kolon("FATKOD", "Kod", true, true, 100),
        kolon("FATURANO", "Numara", false, true, 90),
        kolon("ISLEMTIPI", "İşlem Tipi", true, false, 110),
        kolon("FIRMAADI", "Firma Adı", true, true, 200),
        kolon("FATURATARIH", "Tarih", true, false, 80, "dd.MM.yyyy"),
        kolon("FATURASAAT", "Saat", true, false, 50, "HH:mm", Qt::AlignCenter),
        kolon("IRSALIYENO", "İrsaliye No", false, true, 90),
        kolon("IRSTARIH", "İrsaliye Tarih", false, false, 80, "dd.MM.yyyy"),
        kolon("IRSSAAT", "İrsaliye Saat", false, false, 50, "HH:mm"),
        kolon("FIILITESLIMTARIHI", "Fiili Teslim Tarihi", false, false, 80, "dd.MM.yyyy"),
        kolon("BRUTTUTAR", "Brüt Tutar", true, false, 100, ",0.00;-,0.00"),
        kolon("KDVTUTAR", "Kdv Tutar", true, false, 90, para),
        kolon("FATTUTAR", "Tutar", false, false, 100, para),
        kolon("TEVKIFATTUT", "Tevkifat Tutar", false, false, 90),
        kolon("TAHEDILENKDV", "Tahsil Edilen Kdv", false, false, 90),
        kolon("FATINDIRIM", "İndirim", false, false, 90, para),
        kolon("FATNETTUTAR", "Net Tutar", true, false, 100, para),
        kolon("DOVIZ", "Hesap", true, false, 50, nullptr, Qt::AlignCenter),
        kolon("FATURATURU", "Türü", false, false, 60),
        kolon("TEVDURUM", "Tevkifat", false, false, 80),
        kolon("VADESI", "Vadesi", false, false, 80, "dd.MM.yyyy"),
        kolon("VADEGECENGUN", "Vade Geçen Gun", false, false, 60, nullptr, Qt::AlignCenter),
        kolon("VADEDRM", "Vade Durum", false, false, 60),
        kolon("ILGILINOT", "İlgili Not", false, true, 150),
        kolon("UNVANSIRKET", "Ünvan / Şirket", false, true, 200),
        kolon("KASAADI", "Kasa Adı", true, false, 110),
        kolon("BANKAADI", "Banka Hesap", true, false, 110),
        kolon("ACIKLAMA1", "Ek Açıklama", false, true, 150),
    };
    // This column ends both grids and takes no focus. push_back copies it, so the same object can
    // be used again for the lines grid.
    ui::GridColumn bos = accounts::bosKolon();
    bos.focusable = false;
    k.push_back(bos);
    grFatura->setColumns(std::move(k));
    grFatura->setSummaries({accounts::toplamOgesi("FATTUTAR", para), accounts::toplamOgesi("KDVTUTAR", para),
                            accounts::toplamOgesi("FATNETTUTAR", para), accounts::toplamOgesi("FATINDIRIM", "#,##0.### ")});
    yerlesimBagla(*grFatura, Yerlesim);
    // The grid and the form hold the same object from here on. Later reads replace its contents
    // with setRowSet or replaceRows; assigning a new object to m_belgeler would leave the grid on
    // the old one.
    grFatura->setData(m_belgeler);

    grFaturaHar = listeGridi(QStringLiteral("grFaturaHar"));
    grFaturaHar->setIndicatorVisible(true);
    grFaturaHar->setNavigatorVisible(false);
    std::vector<ui::GridColumn> h = {
        kolon("STOKCINSI", "Stok Adı", true, false, 220),
        kolon("BIRIM", "Birim", true, false, 60),
        kolon("MIKTAR", "Miktar", true, false, 70, "#,##.###", Qt::AlignCenter),
        kolon("FIYAT", "Fiyat", true, false, 90, miktar),
        kolon("BRUTTUTAR", "Tutar", true, false, 90, miktar),
        kolon("ISK1", "İsk1", true, false, 60, ",0.0 %;-,0.0 %"),
        kolon("ISK1TUTAR", "İsk1 Tutar", true, false, 80, miktar),
        kolon("KDV", "Kdv", true, false, 60, ",0.0 %;-,0.0 %"),
        kolon("KDVTUTAR", "Kdv Tutar", true, false, 80, miktar),
        kolon("NETTUTAR", "Net Tutar", true, false, 90, miktar),
        kolon("DOVIZ", "Hesap", true, false, 50),
        kolon("ISK2TUTAR", "İsk2 Tutar", false, false, 80, miktar),
    };
    h.push_back(bos);
    grFaturaHar->setColumns(std::move(h));
    grFaturaHar->setSummaries({accounts::toplamOgesi("BRUTTUTAR", para), accounts::toplamOgesi("ISK1TUTAR", para),
                               accounts::toplamOgesi("ISK2TUTAR", para), accounts::toplamOgesi("KDVTUTAR", para),
                               accounts::toplamOgesi("NETTUTAR", para)});
    yerlesimBagla(*grFaturaHar, SatirYerlesimi);
    grFaturaHar->setData(m_satirlar);
    anaGridSec(grFatura);

    auto *bolme = new QSplitter(Qt::Vertical, this);
    bolme->setObjectName(QStringLiteral("cxSplitter1"));
    bolme->addWidget(grFatura);
    bolme->addWidget(grFaturaHar);
    // Extra height is shared 3 to 1 in favour of the documents.
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 1);
    // Neither grid can be dragged down to nothing.
    bolme->setChildrenCollapsible(false);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(bolme, 1);

    komutlariBagla();
    connect(barAcilisFisHrkt, &QAction::triggered, this, [] { core::komutCalistir(stock::KomutAcilisFisleri); });
    connect(grFatura, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
    connect(grFatura, &ui::DataGrid::enterPressed, this, [this](int) { barDuzenleClick(); });
    // The signal's row numbers are ignored, because satirlariOku asks the grid for the focused
    // document itself.
    connect(grFatura, &ui::DataGrid::focusedRowChanged, this, [this](int, int) { satirlariOku(); });

    // The grid's context menu: the bar's commands but "Kayıt Bul".
    grFatura->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grFatura->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu lives only for this click. Adding the bar's actions and submenus does not hand
        // over their ownership, so they outlive it.
        QMenu m(this);
        m.addMenu(popupYeni)->setText(barYeni->text());
        for (QAction *a : {barDuzenle, barSil, barYenile, barFiltrele})
            m.addAction(a);
        m.addMenu(barFaturaRadio)->setText(barFaturalar->text());
        for (QAction *a : {barAcilisFisHrkt, barExcel, barKapat})
            m.addAction(a);
        // Qt reports the position of a scroll area's context menu in viewport coordinates; mapping
        // from the table itself would shift the menu by the headers.
        m.exec(grFatura->table()->viewport()->mapToGlobal(p));
    });

    // A save naming its document re-reads that document's row; any other write re-reads the list.
    yenilemeyeKaydol({QStringLiteral("TBLFATURABAS"), QStringLiteral("TBLFATURAHAR")}, [this] { return gosterildi(); },
                     [this](const QList<core::CardRef> &kartlar) {
                         QList<qint64> idler;
                         for (const core::CardRef &c : kartlar)
                             if (c.table.compare(QLatin1String("TBLFATURABAS"), Qt::CaseInsensitive) == 0 &&
                                 !idler.contains(c.id))
                                 idler.append(c.id);
                         return !idler.isEmpty() && belgeleriYenile(idler);
                     });
    core::FormOlcekle(this);
}

TfrmFaturaListe::~TfrmFaturaListe()
{
    // A newer list may already have taken over the global pointer; then it is left alone.
    if (frmFaturaListe == this)
        frmFaturaListe = nullptr;
}

void TfrmFaturaListe::ilkGosterim()
{
    barYenileClick();
    grFatura->showFindPanel();
}

void TfrmFaturaListe::barYenileClick()
{
    // Without a connection the rows already shown stay.
    if (!core::BaglantiAcik())
        return;
    // Kept as an id, because row numbers mean nothing once the rows are replaced.
    const qint64 odak = odakBelge();
    try {
        // The flag picks the query's form and decides whether ISLTIP is bound; both have to follow
        // the same value, or the parameters would not match the query.
        const bool turlu = !m_tur.isEmpty();
        core::Params p;
        if (turlu)
            p.push_back({QStringLiteral("ISLTIP"), m_tur});
        // The old rows go first: two copies of a long list never live at once.
        m_belgeler->setRowSet(db::RowSet());
        m_belgeler->setRowSet(core::frmDmDac->okuHepsi(faturaListesiSorgusu(turlu, false), p));
    } catch (const db::Error &e) {
        // The old rows are already gone, so after a failed read the list stays empty. The steps
        // below still run: no document is focused, and the lines are cleared too.
        hataGoster(e);
    }
    if (odak != 0)
        odaklan(odak);
    // Forced, because the focused document may be the same one while its lines have changed.
    satirlariOku(true);
}

void TfrmFaturaListe::satirlariOku(bool zorla)
{
    if (m_satirlarBekliyor)
        return; // the rows are being put in place: the lines are read once after
    const qint64 id = odakBelge();
    // Focus can move between rows or be set again without the document changing; this spares a
    // query each time.
    if (id == m_satirBelgesi && !zorla)
        return;
    // Noted before the read. If the read fails, the same document is not queried again until the
    // focus moves to another one or a refresh forces it.
    m_satirBelgesi = id;
    if (id == 0) {
        m_satirlar->setRowSet(db::RowSet());
        return;
    }
    if (!core::frmDmDac)
        return;
    try {
        m_satirlar->setRowSet(core::frmDmDac->okuHepsi(ListeSorgu::QryFaturaHar, {{QStringLiteral("FATID"), id}}));
    } catch (const db::Error &e) {
        m_satirlar->setRowSet(db::RowSet());
        hataGoster(e);
    }
}

int TfrmFaturaListe::satirBul(qint64 id) const
{
    const db::RowSet &rs = m_belgeler->rowSet();
    const int idK = rs.indexOf(QStringLiteral("ID"));
    // A row set that has not been read yet has no ID column, which counts as not found. The result
    // is a row number in the data, not in the grid's view.
    if (idK < 0)
        return -1;
    return rs.find(idK, db::Value(static_cast<long long>(id)));
}

qint64 TfrmFaturaListe::odakBelge() const
{
    const int d = grFatura->focusedDataRow();
    const db::RowSet &rs = m_belgeler->rowSet();
    // The focused row is checked against the row count as well, since the grid may still name a
    // row that the data no longer has.
    return d < 0 || d >= rs.rowCount() ? 0 : rs.value(d, QStringLiteral("ID")).toInt64();
}

void TfrmFaturaListe::odaklan(qint64 id)
{
    const int d = satirBul(id);
    // Filters make the view's row numbers differ from the data's, so the found row is translated
    // first. If it has no place in the view, the focus stays where it is.
    const int r = d < 0 ? -1 : grFatura->view()->viewRow(d);
    if (r >= 0)
        grFatura->setFocusedRow(r);
}

// Finds the insert position by halving the range, for rows that are already sorted. It relies on
// the document's old row having been removed.
int TfrmFaturaListe::yerBul(const QVector<db::Value> &satir) const
{
    const db::RowSet &rs = m_belgeler->rowSet();
    const int tarihK = rs.indexOf(QStringLiteral("TARIH")), saatK = rs.indexOf(QStringLiteral("SAAT"));
    // The rows are in the query's order: the first one the new row comes before.
    const Sira yeni = siraOf(satir, tarihK, saatK);
    // With dates 10, 8, 8, 5 and a new 8: row 2 is not passed, so alt becomes 3; the new row comes
    // before row 3 (the 5), so ust becomes 3. The result 3 puts it after its equals. The row count
    // itself means the end of the list.
    int alt = 0, ust = rs.rowCount();
    while (alt < ust) {
        const int orta = (alt + ust) / 2;
        if (oncedir(yeni, siraOf(rs, orta, tarihK, saatK)))
            ust = orta;
        else
            alt = orta + 1;
    }
    return alt;
}

bool TfrmFaturaListe::belgeleriYenile(const QList<qint64> &idler)
{
    if (!gosterildi() || !core::BaglantiAcik())
        return false;
    const db::RowSet &rs = m_belgeler->rowSet();
    // Nothing has been read yet, so there are no columns to fit a row into.
    if (rs.columnCount() == 0)
        return false;
    const int tarihK = rs.indexOf(QStringLiteral("TARIH"));
    const bool turlu = !m_tur.isEmpty();
    const qint64 odak = odakBelge();
    // Replacing rows can move the focus several times, and each move would query the lines.
    // satirlariOku returns at once while this is set.
    m_satirlarBekliyor = true;
    // Clears the flag on every way out, early returns and exceptions included. Left set, it would
    // keep the lower grid from ever being read again.
    struct Bekle
    {
        bool &b;
        ~Bekle() { b = false; }
    } bekle{m_satirlarBekliyor};
    try {
        for (const qint64 id : idler) {
            core::Params p = {{QStringLiteral("FID"), id}};
            if (turlu)
                p.push_back({QStringLiteral("ISLTIP"), m_tur});
            // The chosen kind is part of the query, so a saved document that does not belong to
            // the current filter comes back as no row and is not added.
            const db::RowSet yeni = core::frmDmDac->okuHepsi(faturaListesiSorgusu(turlu, true), p);
            // One id has to give at most one row, with the same number of columns as the list,
            // because the values are put in by position.
            if (yeni.rowCount() > 1 || (yeni.rowCount() == 1 && yeni.columnCount() != rs.columnCount()))
                return false;
            const int eski = satirBul(id);
            if (yeni.rowCount() == 0) {
                if (eski >= 0)
                    m_belgeler->replaceRows(eski, 1, {}); // deleted, or no longer of the chosen kind
                continue;
            }
            const QVector<db::Value> satir = yeni.row(0);
            if (satir.at(tarihK).isNull())
                return false; // no place in the order: the query's
            if (eski >= 0) {
                const int saatK = rs.indexOf(QStringLiteral("SAAT"));
                const Sira yeni = siraOf(satir, tarihK, saatK);
                // The row may stay if it does not belong before its upper neighbour and its lower
                // neighbour does not belong before it. Ties count as in place. With times 14:00,
                // 11:00, 09:00, changing the middle one to 10:00 keeps it there, while 15:00 moves
                // it to the top.
                const bool yerinde =
                    (eski == 0 || !oncedir(yeni, siraOf(m_belgeler->rowSet(), eski - 1, tarihK, saatK))) &&
                    (eski + 1 >= m_belgeler->rowCount() ||
                     !oncedir(siraOf(m_belgeler->rowSet(), eski + 1, tarihK, saatK), yeni));
                if (yerinde) {
                    m_belgeler->replaceRows(eski, 1, {satir});
                    continue;
                }
                // Taken out first, so that yerBul searches sorted rows only.
                m_belgeler->replaceRows(eski, 1, {});
            }
            // Replacing zero rows inserts. Both a document new to the list and one that has to
            // move end up here.
            m_belgeler->replaceRows(yerBul(satir), 0, {satir});
        }
    } catch (const db::Error &) {
        // The error is not shown; it gives the same answer as the other cases that cannot be
        // settled row by row.
        return false;
    }
    // Rows put in or taken out above the focused one shift its number, so it is found again by id.
    if (odak != 0 && odakBelge() != odak)
        odaklan(odak);
    // The lines under the list follow a saved document that is focused.
    m_satirlarBekliyor = false;
    satirlariOku(idler.contains(odakBelge()));
    return true;
}

void TfrmFaturaListe::turSec(const QString &islemTipi)
{
    // Trimmed so that it matches the table's codes and binds cleanly: " SF " becomes "SF".
    m_tur = islemTipi.trimmed();
    for (const TurOgesi &t : turOgeleri)
        if (m_tur == QLatin1String(t.kod))
            if (QAction *a = barFaturaRadio->findChild<QAction *>(QString::fromLatin1(t.ad)))
                a->setChecked(true);
    // Re-reads even when the kind has not changed.
    barYenileClick();
}

void TfrmFaturaListe::tarihFiltresiUygula()
{
    // The range is a filter of the grid's rows: the list keeps reading every header.
    const bool bas = !txtBasTarih->text().isEmpty(), bit = !txtBitTarih->text().isEmpty();
    // With only one of the two dates filled in, the filter already in force stays. Two empty dates
    // do go on to the call below.
    if (bas != bit)
        return;
    core::tarihAraligiFiltrele(*grFatura->view(), *txtBasTarih, *txtBitTarih, QStringLiteral("FATURATARIH"));
}

QWidget *TfrmFaturaListe::yeniBelge(const QString &oge)
{
    // Maps the menu item to the kind of document: "barSatisIade" gives SIF, for instance. The
    // names have to match those in yeniOgeler.
    static const std::pair<const char *, const char *> hesapli[] = {{"barSatisFaturasi", "SF"},
                                                                   {"barAlisFaturasi", "AF"},
                                                                   {"barSatisIade", "SIF"},
                                                                   {"barAlisIadeFaturasi", "AIF"}};
    for (const auto &[ad, kod] : hesapli) {
        if (oge != QLatin1String(ad))
            continue;
        const accounts::FaturaTuru *t = accounts::faturaTuru(QString::fromLatin1(kod));
        if (!t)
            return nullptr;
        // The kind supplies the starting values of the form's fields, keyed by field name;
        // removing a key leaves that field to the form's own default.
        QVariantMap alanlar = accounts::yeniFaturaAlanlari(*t, 0);
        // The returns open as "Açık" whatever the closed default says.
        if (t->islemTipi == QLatin1String("SIF") || t->islemTipi == QLatin1String("AIF"))
            alanlar.remove(QStringLiteral("txtFaturaTuru"));
        TfrmFatura *f = yeniFatura(this, alanlar);
        // The list holds QPointers, which turn null when a form is destroyed. The entries stay in
        // the vector, so whoever walks it has to check each one.
        FormFatura.push_back(f);
        return f;
    }
    if (oge == QLatin1String("barCarisizSatisFatura") || oge == QLatin1String("barCarisizAlisFaturasi")) {
        TfrmFatura *f = yeniCarisizFatura(this, oge == QLatin1String("barCarisizSatisFatura") ? QStringLiteral("SF")
                                                                                               : QStringLiteral("AF"));
        // This form may come back null; then nothing is recorded and the caller gets null as well.
        if (f)
            FormFatura.push_back(f);
        return f;
    }
    if (oge == QLatin1String("barGirisFis") || oge == QLatin1String("barCikisFisi")) {
        stock::TfrmStokFisi *f =
            stock::yeniStokFisi(this, oge == QLatin1String("barGirisFis") ? QStringLiteral("SGF") : QStringLiteral("SCF"));
        FormStokFisi.push_back(f);
        return f;
    }
    // A name that is not in the menu opens nothing.
    return nullptr;
}

void TfrmFaturaListe::barDuzenleClick()
{
    const int satir = grFatura->focusedDataRow();
    if (satir < 0)
        return;
    const db::RowSet &rs = m_belgeler->rowSet();
    const qint64 id = rs.value(satir, QStringLiteral("ID")).toInt64();
    const QString tipi = rs.value(satir, QStringLiteral("TIPI")).toString().trimmed();
    // Copied out now, because the message below needs the code after belgeleriYenile has taken the
    // row away.
    const QString kod = rs.value(satir, QStringLiteral("FATKOD")).toString().trimmed();
    // A kind whose form is not registered opens nothing.
    if (id == 0 || !aciciVar(objectName(), tipi) || !core::OkumaYetkisiKontrol())
        return;
    try {
        // Asks by ID alone, without the kind, so zero means the document is really gone and not
        // merely outside the filter.
        const bool var = core::frmDmDac->kayitSay(QStringLiteral("select count(*) as KAYSAY from TBLFATURABAS where ID=:FID"),
                                                  {{QStringLiteral("FID"), id}}) > 0;
        if (!var) {
            // Deleted on another computer: the row goes, nothing opens.
            belgeleriYenile({id});
            ui::showMessage(belgeSilinmisMesaji(kod), QStringLiteral("Uyarı"), QMessageBox::Warning);
            return;
        }
    } catch (const db::Error &e) {
        hataGoster(e);
        return;
    }
    // Reached only when the count found the document. The call stands outside the try, so a
    // database error raised by an opener is not caught here.
    aciciCalistir(tipi, id);
}

TfrmFaturaListe *faturaListesiAc() { return core::ListeFormu::ac(frmFaturaListe); }

} // namespace sales
