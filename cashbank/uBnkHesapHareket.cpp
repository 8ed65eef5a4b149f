/*
 * Shows one bank account's statement in one currency, with the account's totals per currency in a
 * second grid. Picking an account or currency runs barYenileClick, which starts the read in parts
 * into m_ekstre, lets ekstreSonrasi set focus and footer, and then reads the totals into m_bab.
 * After a save, the callbacks registered at the end of the constructor patch those two row sets
 * instead of reading the whole statement again. A double click or the edit command goes through
 * barDuzenleClick, which picks the form from the row's module and type text. bnkHesapHareketAc
 * opens the form or reuses the one in frmBnkHesapHareket.
 */
#include "cashbank/uBnkHesapHareket.h"

#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/bankayardim.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/uHesapIslem.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"

#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cashbank {

// Set by the constructor and cleared by the destructor; bnkHesapHareketAc takes null to mean that
// a form has to be created.
TfrmBnkHesapHareket *frmBnkHesapHareket = nullptr;

// Static, so replacing it changes how the report is shown for every statement form, not just one.
core::ListeFormu::RaporGoster TfrmBnkHesapHareket::raporGoster = core::ListeFormu::onizle;

namespace {

const QString Para = QStringLiteral(",0.00 ;-,0.00 ");
const QString Yerlesim = QStringLiteral("HesapEkstre.ini");

// The map lives inside the function, so it is built on first use. A screen may therefore register
// its opener during static initialization without depending on the order in which source files are
// initialized.
QHash<QString, TfrmBnkHesapHareket::VirmanAcici> &virmanAcicilari()
{
    static QHash<QString, TfrmBnkHesapHareket::VirmanAcici> h;
    return h;
}

void uyar(const QString &metin, const QString &baslik)
{
    ui::showMessage(metin, baslik, QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace

void TfrmBnkHesapHareket::virmanAciciKaydet(const QString &kod, VirmanAcici acici)
{
    // An empty function withdraws the code. Registering a code a second time replaces the earlier
    // opener, so there is one opener per code.
    if (acici)
        virmanAcicilari().insert(kod, std::move(acici));
    else
        virmanAcicilari().remove(kod);
}

TfrmBnkHesapHareket::TfrmBnkHesapHareket(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmBnkHesapHareket"), QStringLiteral("Hesap Ekstre"))
{
    frmBnkHesapHareket = this;
    bankaSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngHesapEkstre"));
    barHesapSec = new ui::LookupCombo(this);
    barHesapSec->setObjectName(QStringLiteral("barHesapSec"));
    barHesapSec->setToolTip(QStringLiteral("Hesap Seç"));
    barHesapSec->setCharCase(ui::CharCase::Upper);
    barHesapSec->setFixedWidth(250);
    barHesapSec->setSource(hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI"));
    bar->addWidget(new QLabel(QStringLiteral("Hesap "), this));
    bar->addWidget(barHesapSec);
    barParaAdi = new ui::ComboBox(this);
    barParaAdi->setObjectName(QStringLiteral("barParaAdi"));
    // Filling the box can move its current index and emit currentIndexChanged. That reads nothing
    // here, because the signal is connected further down.
    barParaAdi->setItems(accounts::dovizSimgeleri());
    bar->addWidget(new QLabel(QStringLiteral(" Hesap "), this));
    bar->addWidget(barParaAdi);
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni İşlem"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    popupHesapYeni = hesapIslemMenusu(this, [this](const QString &kod) {
        // The statement's account, or the default one; the default currency, not the statement's.
        const qint64 id = seciliHesapId();
        hesapIslemAc(kod, id != 0 ? id : core::session().VarsayilanHesapID);
    });
    popupHesapYeni->setObjectName(QStringLiteral("popupHesapYeni"));
    barYeni->setMenu(popupHesapYeni);
    // With InstantPopup a press on the button opens the menu and does not trigger the button's own
    // action. The cast gives null if the toolbar made some other widget for the action, and then
    // the popup mode is left alone.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barYeni)))
        b->setPopupMode(QToolButton::InstantPopup);
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    bar->addSeparator();
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barEkstreYazdir = core::komut(bar, QStringLiteral("barEkstreYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    silmeKutusuYap();
    excelAdiVer(QStringLiteral("Hesap Ekstre"));

    // The grid, the read in parts and the refresh after a save all hold this same row set. Change
    // its contents, never the pointer: a new object here would leave the others working on the old
    // rows.
    m_ekstre = std::make_shared<ui::RowSetData>();
    grHesapEkstre = new ui::DataGrid(this);
    grHesapEkstre->setObjectName(QStringLiteral("grHesapEkstre"));
    anaGridSec(grHesapEkstre);
    ui::GridColumn doviz = kolon("DOVIZ", "Hesap", true, {}, 60);
    doviz.alignment = Qt::AlignCenter;
    grHesapEkstre->setColumns({kolon("ID", "Kayıt No", false), kolon("HRKKOD", "Hareket Kod", false),
                               kolon("TARIH", "Tarih", true, QStringLiteral("dd.MM.yyyy"), 85),
                               kolon("SAAT", "Saat", false, QStringLiteral("HH:mm"), 60),
                               kolon("ISLEMTIPI", "İşlem Tipi", true, {}, 120),
                               kolon("ACIKLAMA", "Açıklama", true, {}, 240), kolon("ALACAK", "Giriş", true, Para),
                               kolon("BORC", "Çıkış", true, Para), kolon("KALAN", "Kalan", true, Para),
                               kolon("KESORAN", "Kesinti Oran", true, QStringLiteral(",0.0 %;-,0.0 %"), 80),
                               kolon("KESTUTAR", "Kesinti Tutar", true, Para), doviz, kolon("ISLEMADI", "İşlem Adı"),
                               kolon("UNVANSIRKET", "Ünvan / Şirket", true, {}, 180),
                               kolon("VADESI", "Vadesi", false, QStringLiteral("dd.MM.yyyy")),
                               kolon("VADEDRM", "Vade Durum", false), kolon("EVRAKNO", "Evrak No", false),
                               kolon("ILGILINOT", "İlgili Not", false), kolon("GCKOD", "G/C", false)});
    grHesapEkstre->setSummaries({{QStringLiteral("ALACAK"), ui::SummaryKind::Sum, Para},
                                 {QStringLiteral("BORC"), ui::SummaryKind::Sum, Para},
                                 {QStringLiteral("KESTUTAR"), ui::SummaryKind::Sum, Para}});
    grHesapEkstre->setData(m_ekstre);
    m_okuma = new core::ParcaliOkuma(*grHesapEkstre, m_ekstre, this);
    // The last row arrived: the focus goes to it as after a whole read, unless the user moved it meanwhile.
    m_okuma->bitti = [this] {
        if (m_okuma->odakYerinde())
            ekstreSonrasi(true, false);
    };
    grHesapEkstre->setReadOnly(true);
    grHesapEkstre->setFooterVisible(true);
    grHesapEkstre->setFilterBoxVisible(false);
    grHesapEkstre->setNavigatorVisible(true);
    grHesapEkstre->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    grHesapEkstre->setFindPrompt(QStringLiteral("BUL..."));
    grHesapEkstre->setFindDelay(500);
    grHesapEkstre->view()->setSearchColumns({QStringLiteral("HRKKOD"), QStringLiteral("ACIKLAMA"),
                                             QStringLiteral("EVRAKNO"), QStringLiteral("ILGILINOT")});

    // The totals follow the same rule as m_ekstre: ekstreSonrasi puts new rows into this object,
    // and cxGrid2 keeps pointing at it.
    m_bab = std::make_shared<ui::RowSetData>();
    cxGrid2 = new ui::DataGrid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({kolon("DOVIZ", "Hesap"), kolon("TOPGIRIS", "Toplam Giriş", true, Para),
                         kolon("TOPCIKIS", "Toplam Çikiş", true, Para), kolon("TOPKESTUT", "Kesinti Tutar", true, Para),
                         kolon("KALAN", "Kalan", true, Para), kolon("DURUM", "Durum")});
    cxGrid2->setData(m_bab);
    cxGrid2->setReadOnly(true);
    cxGrid2->setFilterButtonsVisible(false);
    cxGrid2->setFixedHeight(110);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grHesapEkstre, 1);
    box->addWidget(cxGrid2);

    // Connected only after both grids, their row sets and m_okuma exist, since barYenileClick uses
    // them all.
    connect(barHesapSec, &ui::LookupCombo::editValueChanged, this, [this] { barYenileClick(); });
    connect(barParaAdi, &QComboBox::currentIndexChanged, this, [this] { barYenileClick(); });
    komutlariBagla();
    connect(barEkstreYazdir, &QAction::triggered, this, [this] { barEkstreYazdirClick(); });
    connect(grHesapEkstre, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });

    yerlesimBagla(*grHesapEkstre, Yerlesim);
    try {
        hesapLookupYenile();
    } catch (const std::exception &) {
        // An empty account box: the statement is empty.
    }
    // What the refresh after a save needs to know about this statement. The callbacks ask for the
    // account and currency when they run, so a later choice in the boxes is followed without
    // registering again.
    core::EkstreSatirlari e;
    e.tablo = QStringLiteral("TBLBNKHESAPHAR");
    e.kartId = [this] { return seciliHesapId(); };
    e.doviz = [this] { return seciliDoviz(); };
    e.satirlar = m_ekstre;
    // Reads the rows that come after a given date and ID, with the balance carried up to that
    // point passed as DEVIR. The ID is needed beside the date because several movements can share
    // one day.
    e.sonrakiler = [this](const QDate &tarih, qint64 id, const db::Value &devir) {
        return sorguOku(Sorgu::QryHesapEkstreSonra, {{QStringLiteral("HID"), seciliHesapId()},
                                                     {QStringLiteral("DV"), seciliDoviz()},
                                                     {QStringLiteral("SONTARIH"), tarih},
                                                     {QStringLiteral("SONID"), id},
                                                     {QStringLiteral("DEVIR"), devir}});
    };
    e.satir = [this](qint64 id) {
        return sorguOku(Sorgu::QryHesapEkstreSatir, {{QStringLiteral("HID"), seciliHesapId()},
                                                     {QStringLiteral("DV"), seciliDoviz()},
                                                     {QStringLiteral("SATIRID"), id}});
    };
    // KALAN holds the balance before a row and KALANDRM the balance after it; the two names must
    // not be swapped.
    e.oncekiBakiye = QStringLiteral("KALAN");
    e.sonrakiBakiye = QStringLiteral("KALANDRM");
    // The deductions' sum moves only by rows without one.
    e.toplamlar = [this](const core::EkstreFarki &f) {
        // Works the change into the rows of m_bab directly, so the usual save does not need
        // QryHesapBAB.
        return core::ekstreToplaminaUygula(*m_bab, m_ekstre->rowSet(), f,
                                           {QStringLiteral("TOPGIRIS"), QStringLiteral("TOPCIKIS"),
                                            QStringLiteral("KALAN"), QStringLiteral("DURUM")},
                                           QStringLiteral("ALACAK"), QStringLiteral("BORC"), {QStringLiteral("KESTUTAR")});
    };
    e.sonra = [this](bool satirlar, bool toplamlariOku) { ekstreSonrasi(satirlar, toplamlariOku); };
    // Must stay the last use of e, which is moved from here.
    ekstreYenilemeyeKaydol(QStringLiteral("TBLBNKHESAPKAYIT"), std::move(e));
}

TfrmBnkHesapHareket::~TfrmBnkHesapHareket()
{
    // Clears the pointer only if it still names this form. If a second form was created meanwhile,
    // destroying the first must not hide the second from bnkHesapHareketAc.
    if (frmBnkHesapHareket == this)
        frmBnkHesapHareket = nullptr;
}

// Returns 0 when no account is chosen; callers test for 0 rather than looking at the box
// themselves.
qint64 TfrmBnkHesapHareket::seciliHesapId() const
{
    const QVariant v = barHesapSec->value();
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

QString TfrmBnkHesapHareket::seciliDoviz() const
{
    // An index without a currency code counts as TL, so the queries get a currency even when the
    // box has no selection.
    const QString d = accounts::dovizKodu(barParaAdi->currentIndex());
    return d.isEmpty() ? QStringLiteral("TL") : d;
}

void TfrmBnkHesapHareket::barYenileClick()
{
    // Without a connection the rows, filter and sorting on screen stay as they are.
    if (!baglantiHazir())
        return;
    ui::GridView *v = grHesapEkstre->view();
    v->clearFilter();
    v->clearSorting();
    const qint64 id = seciliHesapId();
    // The oldest rows at once, the rest in parts while the window stays in use.
    try {
        m_okuma->hazirla();
        m_okuma->odagiAnimsa();
        m_okuma->baslat(Sorgu::QryHesapEkstre, {{QStringLiteral("HID"), id}, {QStringLiteral("DV"), seciliDoviz()}},
                        m_okuma->ilkSatir);
    } catch (const db::Error &) {
        // The read in parts is stopped before the error goes on to the caller, so it does not keep
        // running behind a failed refresh. The totals have not been touched yet at this point.
        m_okuma->durdur();
        throw;
    }
    // The first rows painted before the totals are read.
    ekstreSonrasi(true, false);
    // repaint() draws at once, while update() would wait for the event loop and so for the totals
    // query below. A form that is not shown yet has nothing to draw.
    if (isVisible())
        grHesapEkstre->repaint();
    // The second call reads only the totals; focus and footer were already set by the first.
    ekstreSonrasi(false);
    // Remembered again because ekstreSonrasi has just moved the focus to the last row read so far.
    // The check in m_okuma->bitti has to compare with this row, or the form's own move would look
    // like the user's.
    m_okuma->odagiAnimsa();
}

void TfrmBnkHesapHareket::ekstreSonrasi(bool satirlar, bool toplamlariOku)
{
    const qint64 id = seciliHesapId();
    // The query takes the account but no currency, so the totals cover the account's currencies
    // and not just the one in the box.
    if (toplamlariOku)
        m_bab->setRowSet(sorguOku(Sorgu::QryHesapBAB, {{QStringLiteral("HID"), id}}));
    if (!satirlar)
        return;
    // Filter and sorting go first: only in the order read is the last view row the newest
    // movement. With 40 rows the focus goes to index 39; with none it is not moved.
    ui::GridView *v = grHesapEkstre->view();
    v->clearFilter();
    v->clearSorting();
    if (v->rowCount() > 0)
        grHesapEkstre->setFocusedRow(v->rowCount() - 1);
    if (id != 0) {
        // No selection gives index -1, which is raised to 0 for the sign lookup. arg() fills both
        // %1 marks, so a sign of $ gives ",0.00 $;-,0.00 $" for positive and negative sums. With
        // no account the masks stay as they were.
        const int d = std::max(0, barParaAdi->currentIndex());
        const QString maske = QStringLiteral(",0.00 %1;-,0.00 %1").arg(ledgers::dovizIsareti(d));
        v->setSummaryMask(QStringLiteral("BORC"), maske);
        v->setSummaryMask(QStringLiteral("ALACAK"), maske);
    }
}

void TfrmBnkHesapHareket::tarihFiltresiUygula() { tarihAraligiUygula(*grHesapEkstre); }

// Serves both editing and deleting; silmeIcin tells which, and the opened form receives the
// answer. The tests run from the module name to the type text and then to the type code, and the
// first match decides.
void TfrmBnkHesapHareket::barDuzenleClick()
{
    // An index into the row set, not the position on screen, so it finds the right record in a
    // sorted or filtered grid. The range test covers an empty grid and a missing focus.
    const int row = grHesapEkstre->focusedDataRow();
    const db::RowSet &rs = m_ekstre->rowSet();
    if (row < 0 || row >= rs.rowCount())
        return;
    const bool silme = silmeIcin();
    const qint64 id = rs.value(row, QStringLiteral("ID")).toInt64();
    // A movement without a module record passes 0. Only the registered transfer openers receive
    // this value.
    const qint64 modulId = rs.value(row, QStringLiteral("MODULID")).isNull() ? 0 : rs.value(row, QStringLiteral("MODULID")).toInt64();
    const QString modul = rs.value(row, QStringLiteral("MODULADI")).toString().trimmed();
    // Compared as exact text below, so surrounding blanks have to go.
    const QString metin = rs.value(row, QStringLiteral("ISLEMTIPI")).toString().trimmed();
    namespace M = ledgers::banka::ModulAdi;
    if (modul == M::FaturaTh) {
        uyar(QStringLiteral("Fiş Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili FİŞ üzerinden yapınız."),
             QStringLiteral("UYARI"));
        return;
    }
    if (modul == M::HizFaturaTh) {
        uyar(QStringLiteral("Hizmet Fiş Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili FİŞ "
                            "üzerinden yapınız."),
             QStringLiteral("UYARI"));
        return;
    }
    // These texts must equal what the statement query returns in ISLEMTIPI, letter for letter. If
    // a text is changed on one side only, the row is no longer stopped here and goes on to the
    // code lookup.
    static const QStringList senet = {QStringLiteral("Senet Giriş"), QStringLiteral("Senet Çıkış"),
                                      QStringLiteral("Senet İade"), QStringLiteral("Senet Ödeme")};
    static const QStringList cek = {QStringLiteral("Çek Giriş"), QStringLiteral("Çek Çıkış"), QStringLiteral("Çek İade"),
                                    QStringLiteral("Çek Ödeme")};
    if (senet.contains(metin)) {
        uyar(QStringLiteral("SENET, düzenleme işlemini SENET bölümünden Yapmalısınız"), QStringLiteral("Kayıt Düzenleme"));
        return;
    }
    if (cek.contains(metin)) {
        uyar(QStringLiteral("ÇEK, düzenleme işlemini ÇEK bölümünden Yapmalısınız"), QStringLiteral("Kayıt Düzenleme"));
        return;
    }
    if (metin == QStringLiteral("Per. Satış") || metin == QStringLiteral("Per. İade")) {
        uyar(QStringLiteral("Düzenleme İşlemini PERAKENDE FİŞ Listesinde Yapınız"), QStringLiteral("Kayıt Düzenleme"));
        return;
    }
    // From here the row is one that may be opened from the statement. Codes known to
    // hesapIslemTuru open in TfrmHesapIslem, the others through the opener registered for them.
    const QString kod = ledgers::banka::ekstreTurKodu(metin);
    try {
        if (hesapIslemTuru(kod)) {
            auto *f = new TfrmHesapIslem(this);
            f->setWindowFlag(Qt::Window);
            // When the movement cannot be loaded the form was never shown, so nobody could close
            // it; without the delete it would stay alive as a child until the statement is
            // destroyed.
            if (!f->mevcutHareket(id, silme)) {
                delete f;
                return;
            }
            f->show();
            return;
        }
        // A code with no opener does nothing. The read permission is tested second, so it is asked
        // only when there is a form to open.
        const auto it = virmanAcicilari().constFind(kod);
        if (it != virmanAcicilari().constEnd() && core::OkumaYetkisiKontrol())
            it.value()(this, id, modulId, silme);
    } catch (const db::Error &e) {
        // Covers both ways of opening a form. Other exception types still pass to the caller.
        hataGoster(e);
    }
}

// Returns null when there is nothing to print: no account, no data module, no read permission or
// no report component.
report::Report *TfrmBnkHesapHareket::yazdirmaHazirla()
{
    const qint64 id = seciliHesapId();
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    report::Report *rep = core::reportComponent(QStringLiteral("rpHesapEkstre"));
    if (!rep)
        return nullptr;
    auto ds = [](db::RowSet rows) { return std::make_shared<report::RowSetDataSet>(std::move(rows)); };
    // Earlier data sets are detached before the template is loaded and the new ones are bound, so
    // the report does not mix two accounts.
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, QStringLiteral("rpHesapEkstre.fr3"));
    rep->bindDataSet(QStringLiteral("dbHesapBul"), ds(sorguOku(Sorgu::QryHesapListeBul, {{QStringLiteral("HID"), id}})));
    // The read in parts may still be under way. The remaining rows have to be in before rowSet()
    // is taken on the next line, or the printout would end early.
    m_ekstre->tumunuOku();
    // The lambda takes the rows by value, so the report has a row set of its own. It gets the rows
    // as read, not the grid's filter or sorting.
    rep->bindDataSet(QStringLiteral("dbHesapEkstre"), ds(m_ekstre->rowSet()));
    rep->bindDataSet(QStringLiteral("dbHspBAB"), ds(m_bab->rowSet()));
    // A template may leave this text object out, so it is looked for before it is set.
    if (rep->hasObject(QStringLiteral("DovizAdi")))
        rep->setText(QStringLiteral("DovizAdi"), seciliDoviz());
    return rep;
}

void TfrmBnkHesapHareket::barEkstreYazdirClick()
{
    // The preparation is handed over as a function and the result goes to raporGoster, so
    // replacing that member redirects the output without touching this method.
    cashbank::raporYazdir(this, [this] { return yazdirmaHazirla(); }, raporGoster);
}

void TfrmBnkHesapHareket::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        barHesapSec->setFocus();
        return;
    }
    TarihliListeFormu::keyPressEvent(e);
}

TfrmBnkHesapHareket *bnkHesapHareketAc(qint64 hesapId, bool listeden)
{
    TfrmBnkHesapHareket *h = frmBnkHesapHareket;
    const bool yeni = !h;
    if (yeni) {
        h = core::CocukYaDaPencere<TfrmBnkHesapHareket>();
        // An empty default currency is "TL", as everywhere.
        const int d = accounts::varsayilanDovizIndex();
        // Blocked so that setting the currency does not read the statement; the one read comes
        // from barYenileClick below, once the account is set too.
        const QSignalBlocker b(h->barParaAdi);
        h->barParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    }
    if (listeden || yeni) {
        {
            const QSignalBlocker b(h->barHesapSec);
            // From the list the ID is taken as it is. From the menu 0 means that there is no
            // default account and leaves the box empty, while 5 selects account 5.
            h->barHesapSec->setValue(listeden ? QVariant(hesapId)
                                              : (hesapId != 0 ? QVariant(hesapId) : QVariant()));
        }
        h->barYenileClick();
    }
    h->oneGetir();
    return h;
}

} // namespace cashbank
