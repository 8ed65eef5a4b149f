/*
 * Shows the stored service invoices as a list with the lines of the focused invoice below it, and
 * opens invoices for entry, editing or deletion. The SQL text is built once, registered under a
 * name, and read through one helper that both grids use. A refresh reloads the list, puts the
 * focus back on the earlier invoice and then forces the line grid to reload; focus changes in
 * between reload it only when the invoice id differs. Named queries must be registered before a
 * read, so the helper does that itself. The last function connects the list and the stored
 * invoices to the program's command catalog and to the account statement.
 */
#include "services/uHizFaturaList.h"

#include "accounts/ekstreacici.h"
#include "accounts/raporyardim.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "database/ledgers/kinds.h"
#include "platform/db/error.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/shell.h"
#include "services/hizfatura.h"
#include "services/uHizFatura.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace services {

// The list window created last, or null. The constructor sets it and the destructor clears it, so
// test it before use.
TfrmHizFaturaList *frmHizFaturaList = nullptr;

namespace {

const QString Yerlesim = QStringLiteral("HizFaturaListe.ini");
const QString YerlesimHar = QStringLiteral("HizFaturaListeHar.ini");

// Builds the SELECT without WHERE or ORDER BY and ends it with a space, so a caller can append its
// own clause directly. The account, cash and bank tables are LEFT JOINed because an invoice may
// lack any of them; an inner join would drop, for example, invoices without an account from the
// list.
QString baslikSql()
{
    // The readable text takes over the column name ISLEMTIPI, while the raw code stays available
    // as ISLEMTIPIKOD. A row stored as HSF thus gives "Hizmet Satış" in the first and HSF in the
    // second; code that compares types must use the second.
    const QString tur = ledgers::caseSql(QStringLiteral("HF.ISLEMTIPI"), {{QStringLiteral("HSF"), QStringLiteral("Hizmet Satış")},
                                                                          {QStringLiteral("HAF"), QStringLiteral("Hizmet Alış")}});
    const QString vade = ledgers::caseSql(QStringLiteral("HF.VADEDRM"),
                                          {{QStringLiteral("T"), QStringLiteral("Tamam")}, {QStringLiteral("D"), QStringLiteral("Devam")}});
    const QString gc = ledgers::caseSql(QStringLiteral("HF.GCKOD"),
                                        {{QStringLiteral("G"), QStringLiteral("Giriş")}, {QStringLiteral("C"), QStringLiteral("Çıkış")}});
    return QStringLiteral(
               "SELECT HF.ID, HF.CARIID, HF.KASAID, HF.HSPID, HF.DNMID, HF.FATKOD, HF.TARIH, HF.SAAT, %1 AS ISLEMTIPI, "
               "HF.ISLEMTIPI AS ISLEMTIPIKOD, HF.FIRMAADI, HF.FIRMAADRES, HF.IL, HF.ILCE, HF.VERGIDAIRE, HF.VERGINO, "
               "HF.FATURANO, HF.FATURATARIH, HF.FATURASAAT, HF.IRSALIYENO, HF.IRSALIYETARIH, HF.IRSALIYESAAT, "
               "HF.FIILITESLIMTARIHI, HF.FATURATURU, HF.FATTUTAR, HF.FATINDIRIM, HF.FATNETTUTAR, HF.TEVDURUM, "
               "HF.TEVKIFATPAY, HF.TEVKIFATPAYDA, HF.KDVTUTAR, HF.TEVKIFATTUT, HF.TAHEDILENKDV, HF.DOVIZ, HF.VADESI, "
               "%2 AS VADEDRM, %3 AS GCKOD, HF.ILGILINOT, HF.ACIKLAMA1, HF.SAVEDATE, HF.EDITDATE, C.CARIKOD, "
               "C.UNVANSIRKET, K.KASAKOD, K.KASAADI, B.BANKAADI, B.HESAPADI, B.HESAPNO, B.IBANNO, B.KESORAN "
               "FROM TBLHIZFATURA HF LEFT JOIN TBLCARIKAYIT C ON C.ID=HF.CARIID "
               "LEFT JOIN TBLKASAKAYIT K ON K.ID=HF.KASAID LEFT JOIN TBLBNKHESAPKAYIT B ON B.ID=HF.HSPID ")
        .arg(tur, vade, gc);
}

} // namespace

namespace Sql {
// Newest first by HF.TARIH, which is a separate column from the FATURATARIH that the grid shows
// and the date filter tests.
const QString QryHizFaturaList = baslikSql() + QStringLiteral("ORDER BY HF.TARIH DESC");
} // namespace Sql

void hizFaturaListeSorgulariniKaydet()
{
    // The initializer of a function-local static runs once, so repeated calls from the constructor
    // and from each read cost nothing and do not register the names again.
    static const bool kayitli = [] {
        hizFaturaSorgulariniKaydet();
        core::registerNamedQuery(Sorgu::QryHizFaturaList, Sql::QryHizFaturaList);
        return true;
    }();
    (void)kayitli;
}

// Registers the queries first, so a read works even when no list window has been built yet. It
// does not catch db::Error; the refresh and the line read each handle it and show the message.
db::RowSet hizFaturaListeOku(const QString &sorgu, const core::Params &p)
{
    hizFaturaListeSorgulariniKaydet();
    return core::frmDmDac->okuHepsi(sorgu, p);
}

TfrmHizFaturaList::TfrmHizFaturaList(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmHizFaturaList"), QStringLiteral("Hizmet Fiş Listesi")),
      m_rows(std::make_shared<ui::RowSetData>()), m_har(std::make_shared<ui::RowSetData>())
{
    frmHizFaturaList = this;
    hizFaturaListeSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("BarMngHizmet"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Fatura"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    // The first string of each entry becomes a key used in two more places: the handler below
    // compares it to choose type and account mode, and the lookup after it finds the QAction by
    // it. Change a name in all three, otherwise the entry does nothing or its member pointer stays
    // null.
    static const std::array<MenuOgesi, 4> yeniOgeleri = {
        MenuOgesi{"barHizSatisFatura", "Hizmet Satış Faturası", QKeySequence(Qt::CTRL | Qt::Key_1)},
        MenuOgesi{"barHizAlisFatura", "Hizmet Alış Faturası", QKeySequence(Qt::CTRL | Qt::Key_2)},
        MenuOgesi{"barCarisizHizSatisFat", "Carisiz Hizmet Satış Faturasi"},
        MenuOgesi{"barCarisizHizAlisFat", "Carisiz Hizmet Alış Faturası"}};
    popupYeni = acilirMenu(bar, barYeni, QStringLiteral("popupYeni"), yeniOgeleri, [this](const QString &ad) {
        if (ad == QLatin1String("barHizSatisFatura"))
            yeniFaturaAc(QStringLiteral("HSF"), false);
        else if (ad == QLatin1String("barHizAlisFatura"))
            yeniFaturaAc(QStringLiteral("HAF"), false);
        else if (ad == QLatin1String("barCarisizHizSatisFat"))
            yeniFaturaAc(QStringLiteral("HSF"), true);
        else if (ad == QLatin1String("barCarisizHizAlisFat"))
            yeniFaturaAc(QStringLiteral("HAF"), true);
    });
    // Relies on acilirMenu having made the actions as descendants of popupYeni with these object
    // names; findChild returns null for a name it does not find.
    auto oge = [this](const char *ad) { return popupYeni->findChild<QAction *>(QString::fromLatin1(ad)); };
    barHizSatisFatura = oge("barHizSatisFatura");
    barHizAlisFatura = oge("barHizAlisFatura");
    barCarisizHizSatisFat = oge("barCarisizHizSatisFat");
    barCarisizHizAlisFat = oge("barCarisizHizAlisFat");
    silmeKutusuYap();
    excelAdiVer(QStringLiteral("Hizmet Fiş Listesi"));

    grHizFatura = listeGridi(QStringLiteral("grHizFatura"));
    grHizFatura->setFindUpperCase(true);
    std::vector<ui::GridColumn> k;
    // Returns a reference to the element just added so that a call can set its alignment in the
    // same statement. The next push_back may reallocate the vector, so the reference must not be
    // kept beyond that.
    auto kolon = [&k](const char *alan, const char *baslik, bool gorunur, bool arama, int genislik,
                      const char *maske = nullptr) -> ui::GridColumn & {
        ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, arama, genislik);
        if (maske)
            c.displayMask = QString::fromUtf8(maske);
        k.push_back(c);
        return k.back();
    };
    const char *tutar = ",0.00 ;-,0.00 ";
    kolon("ID", "Kayıt No", false, false, 60);
    kolon("FATKOD", "Fatura Kod", true, true, 110);
    kolon("ISLEMTIPI", "İşlem Tipi", true, false, 90);
    kolon("FIRMAADI", "Firma Adı", true, true, 220);
    kolon("FATURANO", "Fatura No", false, true, 90);
    kolon("UNVANSIRKET", "Ünvan / Şirket", false, true, 180);
    kolon("FATURATARIH", "Fatura Tarih", true, false, 85, "dd.MM.yyyy").alignment = Qt::AlignCenter;
    kolon("FATURASAAT", "Fatura Saat", false, false, 60, "HH:mm");
    kolon("IRSALIYENO", "İrsaliye No", false, true, 90);
    kolon("IRSALIYETARIH", "İrsaliye Tarih", false, false, 85, "dd.MM.yyyy");
    kolon("IRSALIYESAAT", "İrsaliye Saat", false, false, 60, "HH:mm");
    kolon("FIILITESLIMTARIHI", "Fiili Teslim Tarih", false, false, 85, "dd.MM.yyyy");
    kolon("FATURATURU", "Fatura Türü", false, false, 70);
    kolon("FATTUTAR", "Fatura Tutar", true, false, 100, tutar);
    kolon("FATINDIRIM", "Fatura İndirim", false, false, 90, tutar);
    kolon("KDVTUTAR", "Kdv Tutar", true, false, 90, tutar);
    kolon("TEVKIFATTUT", "Tevkifat Tutar", false, false, 90, tutar);
    kolon("TAHEDILENKDV", "Tahsil Edilen Kdv", false, false, 90, tutar);
    kolon("FATNETTUTAR", "Fatura Net Tutar", true, false, 110, tutar);
    kolon("DOVIZ", "Hesap", true, false, 50).alignment = Qt::AlignCenter;
    kolon("VADESI", "Vadesi", false, false, 85, "dd.MM.yyyy");
    kolon("VADEDRM", "Vade Durum", false, false, 70);
    kolon("KASAADI", "Kasa Adı", true, true, 110);
    kolon("BANKAADI", "Banka Adı", false, true, 110);
    kolon("IBANNO", "İban No", true, true, 160);
    kolon("ILGILINOT", "İlgili Not", false, true, 200);
    grHizFatura->setColumns(std::move(k));
    {
        const char *maske = ",0.00 ;-,0.00 ";
        grHizFatura->setSummaries({accounts::toplamOgesi("FATTUTAR", maske), accounts::toplamOgesi("FATINDIRIM", maske),
                                   accounts::toplamOgesi("KDVTUTAR", maske), accounts::toplamOgesi("FATNETTUTAR", maske)});
    }
    yerlesimBagla(*grHizFatura, Yerlesim);
    grHizFatura->setData(m_rows);

    grHizFaturaHar = listeGridi(QStringLiteral("grHizFaturaHar"));
    anaGridSec(grHizFatura);
    std::vector<ui::GridColumn> h;
    auto har = [&h](const char *alan, const char *baslik, int genislik, const char *maske = nullptr) {
        ui::GridColumn c = core::gridKolonu(alan, baslik, true, false, genislik);
        if (maske)
            c.displayMask = QString::fromUtf8(maske);
        h.push_back(c);
    };
    har("CINS", "Açıklama", 260);
    har("BIRIM", "Birim", 60);
    // Quantities may show up to four decimals and omit unused ones, unlike the amounts beside
    // them, which are fixed at two.
    har("MIKTAR", "Miktar", 70, "#,##0.####");
    har("FIYAT", "Birim Fiyat", 100, ",0.00 ;-,0.00 ");
    har("BRUTTUTAR", "Tutar", 100, tutar);
    har("ISKONTO", "%İsk.", 50, ",0.0 %;-,0.0 %");
    har("ISKTUTAR", "İsk. Tutar", 90, tutar);
    har("KDV", "Kdv", 50, ",0. %;-,0. %");
    har("KDVTUTAR", "Kdv Tutar", 90, tutar);
    har("NETTUTAR", "Net Tutar", 100, tutar);
    har("DOVIZ", "Hesap", 50);
    grHizFaturaHar->setColumns(std::move(h));
    {
        const char *maske = ",0.00 ;-,0.00 ";
        grHizFaturaHar->setSummaries({accounts::toplamOgesi("BRUTTUTAR", maske), accounts::toplamOgesi("ISKTUTAR", maske),
                                      accounts::toplamOgesi("KDVTUTAR", maske), accounts::toplamOgesi("NETTUTAR", maske)});
    }
    grHizFaturaHar->hideFindPanel();
    yerlesimBagla(*grHizFaturaHar, YerlesimHar);
    grHizFaturaHar->setData(m_har);

    auto *bolme = new QSplitter(Qt::Vertical, this);
    bolme->addWidget(grHizFatura);
    bolme->addWidget(grHizFaturaHar);
    bolme->setStretchFactor(0, 3);
    bolme->setStretchFactor(1, 1);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(bolme, 1);

    // Holds the same QAction objects as the toolbar, and popupYeni itself as a submenu, so a
    // change to an action's text or enabled state shows in both places.
    PopupHizmet = new QMenu(this);
    PopupHizmet->setObjectName(QStringLiteral("PopupHizmet"));
    PopupHizmet->addMenu(popupYeni)->setText(QStringLiteral("Yeni Fatura"));
    for (QAction *a : {barDuzenle, barSil, barYenile, barFiltrele, barExcel, barKapat})
        PopupHizmet->addAction(a);
    grHizFatura->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as QTableView the signal gives the position in viewport coordinates,
    // so it is mapped through viewport(); mapping through the table would shift the menu by the
    // size of the headers.
    connect(grHizFatura->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopupHizmet->exec(grHizFatura->table()->viewport()->mapToGlobal(p));
    });

    komutlariBagla();
    connect(barYeni, &QAction::triggered, this, [this] { popupYeni->popup(QCursor::pos()); });
    // Goes through the edit command, so a double click follows the same edit or delete choice as
    // the toolbar.
    connect(grHizFatura, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
    connect(grHizFatura, &ui::DataGrid::focusedRowChanged, this, [this](int, int) { satirlariOku(); });

    // Besides the invoice and its lines, this names the three tables joined in the list query,
    // since renaming an account, cash desk or bank account changes what the rows display.
    yenilemeyeKaydol({QStringLiteral("TBLHIZFATURA"), QStringLiteral("TBLHIZFATURAHAR"), QStringLiteral("TBLCARIKAYIT"),
                      QStringLiteral("TBLKASAKAYIT"), QStringLiteral("TBLBNKHESAPKAYIT")});
}

TfrmHizFaturaList::~TfrmHizFaturaList()
{
    // If a newer list window has already taken over the pointer, destroying this older one must
    // leave it alone.
    if (frmHizFaturaList == this)
        frmHizFaturaList = nullptr;
}

// The first read happens here and not in the constructor, so building the window does not wait for
// the database.
void TfrmHizFaturaList::ilkGosterim()
{
    barYenileClick();
    grHizFatura->hideFindPanel();
}

void TfrmHizFaturaList::barYenileClick()
{
    if (!core::BaglantiAcik())
        return;
    // Taken before the rows are replaced, because the focus belongs to the old row set. Zero means
    // that no row was focused and there is nothing to restore.
    const qint64 odak = odakliId();
    try {
        m_rows->setRowSet(hizFaturaListeOku(Sorgu::QryHizFaturaList));
    } catch (const db::Error &e) {
        // The read throws before setRowSet is reached, so the old rows and their detail lines stay
        // on screen together.
        hataGoster(e);
        return;
    }
    if (odak != 0)
        idyeOdaklan(odak);
    // No invoice has the id -1, so the next call cannot return early. With invoice 42 focused
    // before and after the refresh, satirlariOku would otherwise find 42 equal to 42 and keep
    // showing the lines read earlier.
    m_harFatura = -1;
    satirlariOku();
}

void TfrmHizFaturaList::satirlariOku()
{
    // The detail shows the lines of the focused invoice only, read when the focus reaches it.
    const qint64 id = odakliId();
    if (id == m_harFatura)
        return;
    // Remembered before reading, so further focus events within the same row, such as moving
    // between cells, do not query again.
    m_harFatura = id;
    // Without a focused invoice the line grid is emptied, without asking the database.
    if (id == 0) {
        m_har->setRowSet(db::RowSet());
        return;
    }
    try {
        m_har->setRowSet(hizFaturaListeOku(Sorgu::QryHizFaturaHar2, {{QStringLiteral("HFID"), id}}));
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

// Filters the rows already loaded, without a new query. Two empty dates switch the filter off; two
// filled dates keep the rows from the first to the second, both ends included, so 1 to 31 March
// keeps an invoice dated on either day. With a single date filled the current filter stays as it
// is.
void TfrmHizFaturaList::tarihFiltresiUygula()
{
    ui::GridView *v = grHizFatura->view();
    const bool bas = !txtBasTarih->text().isEmpty(), bit = !txtBitTarih->text().isEmpty();
    if (!bas && !bit) {
        v->setFilterActive(false);
        return;
    }
    if (!bas || !bit)
        return;
    v->setFilter({{QStringLiteral("FATURATARIH"), ui::FilterOp::GreaterEqual, txtBasTarih->date(), txtBasTarih->text()},
                  {QStringLiteral("FATURATARIH"), ui::FilterOp::LessEqual, txtBitTarih->date(), txtBitTarih->text()}},
                 ui::FilterJoin::And);
    v->setFilterActive(true);
}

namespace {

// The window the user works in: the active child of the main window, else the active window.
bool etkin(const QWidget *w)
{
    if (!w)
        return false;
    // While the main window has an active child, that child alone decides the answer. The
    // comparison below is reached when there is no main window, no MDI area or no active child,
    // and it covers windows that stand on their own.
    if (core::frmAnaForm && core::frmAnaForm->mdiArea())
        if (QMdiSubWindow *s = core::frmAnaForm->mdiArea()->activeSubWindow())
            return s->widget() == w;
    return QApplication::activeWindow() == w->window();
}

} // namespace

// Opens an empty invoice of the given type. Unless it is one without an account, the account is
// preset from the account window the user is working in: the movement list is asked first, then
// the account list. If neither is active, cariId stays 0 and the invoice starts with no account
// chosen.
TfrmHizFatura *TfrmHizFaturaList::yeniFaturaAc(const QString &islemTipi, bool carisiz)
{
    qint64 cariId = 0;
    if (!carisiz) {
        if (accounts::frmCariHarList && etkin(accounts::frmCariHarList))
            cariId = accounts::frmCariHarList->seciliCariId();
        else if (accounts::frmCariListe && etkin(accounts::frmCariListe))
            cariId = accounts::frmCariListe->odakliId();
    }
    TfrmHizFatura *f = yeniHizFatura(nullptr, islemTipi, carisiz, cariId);
    FormHizFatura.push_back(f);
    return f;
}

void TfrmHizFaturaList::barDuzenleClick()
{
    // The focused id is zero when no row is focused, and the command then does nothing.
    const qint64 id = odakliId();
    if (id == 0)
        return;
    // The flag from silmeIcin() decides whether the invoice opens for deletion or for editing. A
    // null result means it is gone or may not be read, and then nothing is added to the list of
    // opened forms.
    if (TfrmHizFatura *f = hizFaturaAc(nullptr, id, silmeIcin()))
        FormHizFatura.push_back(f);
}

TfrmHizFaturaList *hizFaturaListAc() { return core::ListeFormu::ac(frmHizFaturaList); }

void formKomutlariniKaydet()
{
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niHizmetFatura"), [] { hizFaturaListAc(); });
        // The statement's rows of the invoice itself (MODULID is its header); its payment rows are refused
        // by the dispatcher.
        const accounts::BelgeAcici acici = [](QWidget *, const accounts::EkstreSatiri &s,
                                              accounts::AcmaModu mod) -> QWidget * {
            // Sil opens the invoice for deletion; every other mode opens it for editing. The
            // parent widget passed in is not used.
            return hizFaturaAc(nullptr, s.modulId, mod == accounts::AcmaModu::Sil);
        };
        // Sales and purchases can share one opener because the invoice is loaded by its id alone.
        accounts::belgeAciciKaydet(IslemSatis, acici);
        accounts::belgeAciciKaydet(IslemAlis, acici);
        return true;
    }();
    (void)kayitli;
}

} // namespace services
