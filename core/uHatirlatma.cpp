/*
 * Lists the account movements that have a due date and are still open, collections above and
 * payments below, and lets the user mark one as completed. yenile runs one of two named queries
 * and hands its rows to the grid's data; the reset of the view then brings the totals per currency
 * up to date. Completing a row writes its state and reloads that grid. A flag kept in a settings
 * file and mirrored in the session decides whether the window is made hidden at the start and
 * shown by an event filter after the login.
 */
#include "core/uHatirlatma.h"

#include "core/aracyardim.h"
#include "core/saveprotocol.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "database/ledgers/cari.h"
#include "platform/db/query.h"
#include "platform/os/inifile.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

TfrmHatirlatmalar *frmHatirlatmalar = nullptr;

namespace {

// The reminders show the kinds as the due-debt and due-credit queries of the ledger translate them.
QString islemTipiCase()
{
    // The translated text takes the name of the raw column, so the grid reads words under
    // ISLEMTIPI while the WHERE clause, which says CH.ISLEMTIPI, still compares the codes.
    return ledgers::cari::islemTipiCaseSql(QStringLiteral("CH.ISLEMTIPI"), ledgers::cari::TurCevirisi::BorcAlacak)
           + QStringLiteral(" AS ISLEMTIPI");
}

QString kBorc() { return QStringLiteral("QryBorc"); }
QString kAlacak() { return QStringLiteral("QryAlacak"); }

} // namespace

// Both lists share one statement and differ in the amount column and the kinds. Each arg call
// fills the %1 of its own literal before the parts are joined: with borc true the first becomes
// CH.BORC and the second ('BD','SF','HSF'). A row needs the state 'D' and a due date, past or
// future, so setting the state to 'T' takes it off the list.
QString hatirlatmaSql(bool borc)
{
    return QStringLiteral("select CH.ID, CH.CARIID, CH.HRKKOD, CH.MODULID, CH.MODULADI, CH.ISLEMADI, CH.EVRAKNO, "
                          "CH.TARIH, CH.SAAT, CH.%1, CH.DOVIZ, CH.VADESI, CH.ACIKLAMA, CH.ILGILINOT, Cari.UNVANSIRKET, "
                          "CAST(CASE TRIM(CH.VADEDRM) WHEN 'T' THEN 'Tamam' WHEN 'D' THEN 'Devam' END AS VARCHAR(5)) "
                          "AS VADEDRM, "
                          "CAST(CASE TRIM(CH.GCKOD) WHEN 'G' THEN 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(5)) "
                          "AS GCKOD, ")
               .arg(borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"))
           + islemTipiCase()
           + QStringLiteral(" from TBLCARIHAR CH, TBLCARIKAYIT Cari WHERE (CH.CARIID=Cari.ID) AND (CH.VADEDRM='D') "
                            "AND (CH.VADESI is Not Null) AND (CH.ISLEMTIPI in %1) order by CH.VADESI")
                 .arg(borc ? QStringLiteral("('BD','SF','HSF')") : QStringLiteral("('AD','AF','HAF')"));
}

void hatirlatmaSorgulariniKaydet()
{
    // The initialiser of a static local runs once, so yenile can call this before each query
    // without registering the names again.
    static const bool kayitli = [] {
        registerNamedQuery(kBorc(), hatirlatmaSql(true));
        registerNamedQuery(kAlacak(), hatirlatmaSql(false));
        return true;
    }();
    (void)kayitli;
}

QString hatirlatmaDosyasi() { return session().ProgramKlasoru + QStringLiteral("Hatirlatma.ini"); }

// Without the file the session keeps the value it had; with the file but without the key the flag
// becomes false.
bool HatirlatmaOku()
{
    const QString path = hatirlatmaDosyasi();
    if (QFileInfo::exists(path))
        session().HatirlatmaGoster =
            os::IniFile(path).boolValue(QStringLiteral("Hatirlatma"), QStringLiteral("Checked"), false);
    return session().HatirlatmaGoster;
}

void HatirlatmaYaz(bool goster)
{
    os::IniFile ini(hatirlatmaDosyasi());
    ini.setBool(QStringLiteral("Hatirlatma"), QStringLiteral("Checked"), goster);
    if (!ini.save())
        ui::showMessage(QStringLiteral("Ayar dosyası yazılamadı: ") + hatirlatmaDosyasi(), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
    // Read back from the file and not taken from the argument, so the session follows what is
    // really stored, also after a failed save.
    HatirlatmaOku();
}

// Puts three currencies in a fixed order and adds the others in the map's key order: the keys
// EURO, GBP and TL come out as TL, EURO, GBP, and DOLAR is left out because it has no entry. An
// empty currency name is shown as a question mark, and an empty map gives an empty text.
QString dovizToplamMetni(const QMap<QString, decimal::Decimal> &toplamlar)
{
    QStringList sira = {QStringLiteral("TL"), QStringLiteral("DOLAR"), QStringLiteral("EURO")};
    for (auto it = toplamlar.cbegin(); it != toplamlar.cend(); ++it)
        if (!sira.contains(it.key()))
            sira << it.key();
    QStringList parcalar;
    for (const QString &d : sira)
        if (toplamlar.contains(d))
            parcalar << QStringLiteral("%1: %2").arg(d.isEmpty() ? QStringLiteral("?") : d, toplamlar.value(d).toString(2));
    return parcalar.join(QStringLiteral("    "));
}

namespace {

ui::DataGrid *hatirlatmaGridi(QWidget *parent, const char *ad, bool borc)
{
    auto *g = new ui::DataGrid(parent);
    g->setObjectName(QString::fromLatin1(ad));
    g->setReadOnly(true);
    g->setRowHeight(28);
    g->setHeaderHeight(25);
    g->setIndicatorVisible(true);
    g->setNavigatorVisible(true);
    g->setFilterButtonsVisible(true);
    g->setFooterVisible(false); // the totals per currency stand under the grid
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
    g->setFindExtendedSyntax(true);
    std::vector<ui::GridColumn> cols;
    // Returns a pointer into the vector, which the next push_back may make invalid; it serves to
    // set a property in the same statement and must not be kept.
    auto kolon = [&](const char *alan, const QString &baslik, bool gorunur, bool arama, const char *maske = nullptr) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = baslik;
        c.visible = gorunur;
        c.searchable = arama;
        if (maske)
            c.displayMask = QString::fromLatin1(maske);
        cols.push_back(c);
        return &cols.back();
    };
    // Hidden, but needed: barOnaylaClick reads the key of the focused row from this column.
    kolon("ID", QStringLiteral("ID"), false, false);
    kolon("UNVANSIRKET", borc ? QStringLiteral("Ünvan Şirket") : QStringLiteral("Ünvan / Şirket"), true, true)->width = 250;
    kolon("HRKKOD", QStringLiteral("Hareket Kod"), false, true);
    kolon("ISLEMTIPI", QStringLiteral("İşlem Tipi"), true, false);
    kolon("TARIH", QStringLiteral("İşlem Tarihi"), true, false);
    kolon("SAAT", QStringLiteral("Saat"), false, false);
    kolon("ACIKLAMA", QStringLiteral("Açıklama"), true, true)->width = 200;
    // The field name must match the amount column that hatirlatmaSql selects for the same borc
    // value, and dovizToplamlari looks the column up by it.
    kolon(borc ? "BORC" : "ALACAK", borc ? QStringLiteral("Borç") : QStringLiteral("Alacak"), true, false,
          ",0.00 ;-,0.00 ");
    kolon("DOVIZ", QStringLiteral("Hesap"), true, false);
    kolon("VADESI", QStringLiteral("Vadesi"), true, false)->alignment = Qt::AlignCenter;
    kolon("VADEDRM", QStringLiteral("Vade Durum"), false, false);
    kolon("ISLEMADI", QStringLiteral("İşlem Adı"), false, false);
    kolon("EVRAKNO", QStringLiteral("Evrak No"), false, true);
    kolon("ILGILINOT", QStringLiteral("İlgili Not"), false, true);
    ui::GridColumn bos;
    bos.name = QStringLiteral("Bosluk");
    bos.width = 15;
    bos.searchable = false;
    cols.push_back(bos);
    g->setColumns(cols);
    return g;
}

} // namespace

TfrmHatirlatmalar::TfrmHatirlatmalar(QWidget *parent)
    : ListeFormu(parent, QStringLiteral("frmHatirlatmalar"), QStringLiteral("Hatırlatmalar"))
{
    frmHatirlatmalar = this;
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(1100, 740);

    QToolBar *bar = arac::komutCubugu(this, QStringLiteral("Komutlar"));
    barYenile = arac::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitbul = arac::komut(bar, QStringLiteral("barKayitbul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barOnayla = arac::komut(bar, QStringLiteral("barOnayla"), QStringLiteral("Onayla"), QKeySequence(Qt::Key_F2));
    barExcel = arac::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    chkHatirlatma = new QCheckBox(QStringLiteral("Hatırlatma Ekranını Her Program Açılışında Göster."), bar);
    chkHatirlatma->setObjectName(QStringLiteral("chkHatirlatma"));
    bar->addWidget(chkHatirlatma);
    arac::sagaYasla(bar);
    barKapat = arac::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    auto *ust = new QWidget(this);
    auto *ul = new QVBoxLayout(ust);
    ul->setContentsMargins(0, 0, 0, 0);
    auto *ustBaslik = new QLabel(QStringLiteral("Vadesi Gelen TAHSİLATLAR"), ust);
    grBorcDBTableView1 = hatirlatmaGridi(ust, "grBorcDBTableView1", true);
    lblBorcToplam = new QLabel(ust);
    lblBorcToplam->setObjectName(QStringLiteral("lblBorcToplam"));
    lblBorcToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ul->addWidget(ustBaslik);
    ul->addWidget(grBorcDBTableView1, 1);
    ul->addWidget(lblBorcToplam);
    auto *alt = new QWidget(this);
    auto *al = new QVBoxLayout(alt);
    al->setContentsMargins(0, 0, 0, 0);
    auto *altBaslik = new QLabel(QStringLiteral("Vadesi Gelen ÖDEMELER"), alt);
    grAlacakDBTableView1 = hatirlatmaGridi(alt, "grAlacakDBTableView1", false);
    lblAlacakToplam = new QLabel(alt);
    lblAlacakToplam->setObjectName(QStringLiteral("lblAlacakToplam"));
    lblAlacakToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    al->addWidget(altBaslik);
    al->addWidget(grAlacakDBTableView1, 1);
    al->addWidget(lblAlacakToplam);
    for (QLabel *l : {ustBaslik, altBaslik}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(ust);
    split->addWidget(alt);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addWidget(split, 1);

    m_borc = std::make_shared<ui::RowSetData>();
    m_alacak = std::make_shared<ui::RowSetData>();
    grBorcDBTableView1->setData(m_borc);
    grAlacakDBTableView1->setData(m_alacak);

    komutlariBagla();
    connect(barKayitbul, &QAction::triggered, this, [this] { barKayitbulClick(); });
    connect(barOnayla, &QAction::triggered, this, [this] { barOnaylaClick(); });
    // Bound to clicked and not to toggled: the setChecked at the end of the constructor does not
    // emit clicked, so filling the box from the file does not write the file again.
    connect(chkHatirlatma, &QCheckBox::clicked, this, [this] { chkHatirlatmaClick(); });
    new QShortcut(QKeySequence(Qt::Key_F6), this, [this] { close(); });
    for (ui::DataGrid *g : {grBorcDBTableView1, grAlacakDBTableView1}) {
        connect(g, &ui::DataGrid::cellDoubleClicked, this, [this, g](int, int) {
            // barOnaylaClick works on the grid that has the focus, so the focus goes first to the
            // one double-clicked; otherwise a row of the other list could be taken.
            g->table()->setFocus();
            barOnaylaClick();
        });
        connect(g->view(), &ui::GridView::rowsReset, this, [this] { toplamlariGuncelle(); });
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (QAction *a : {barYenile, barExcel, barOnayla, barKapat})
            g->addAction(a);
    }

    FormOlcekle(this);
    for (auto [g, dosya] : {std::pair{grBorcDBTableView1, "HtrBorc.ini"}, std::pair{grAlacakDBTableView1, "HtrAlacak.ini"}})
        yerlesimBagla(*g, QString::fromLatin1(dosya));
    HatirlatmaOku();
    chkHatirlatma->setChecked(session().HatirlatmaGoster);
}

TfrmHatirlatmalar::~TfrmHatirlatmalar()
{
    // The window is deleted when closed, so without this reset HatirlatmalarAc would use a dead
    // pointer instead of making a new window.
    if (frmHatirlatmalar == this)
        frmHatirlatmalar = nullptr;
}

// The focus usually sits in a widget inside the grid, hence the ancestor test.
// QWidget::focusWidget remembers the window's last focused child, so a toolbar press that takes no
// focus still finds the list the user was in. Null when the focus is elsewhere, as on the check
// box; the callers then do nothing.
ui::DataGrid *TfrmHatirlatmalar::odakliGrid() const
{
    QWidget *fw = focusWidget();
    for (ui::DataGrid *g : {grBorcDBTableView1, grAlacakDBTableView1})
        if (fw && (fw == g || g->isAncestorOf(fw)))
            return g;
    return nullptr;
}

// Reloads one list and does nothing without a connection. The rows are read into memory at once
// and the query is closed before they are handed over, so the grid does not depend on an open
// cursor. The transaction started here is not ended here.
void TfrmHatirlatmalar::yenile(ui::DataGrid *grid)
{
    if (!arac::baglantiVar())
        return;
    hatirlatmaSorgulariniKaydet();
    const bool borc = grid == grBorcDBTableView1;
    db::Query &q = frmDmDac->query(borc ? kBorc() : kAlacak());
    if (!q.transaction().isActive())
        q.transaction().start();
    q.close();
    db::RowSet rows = q.openAll();
    q.close();
    (borc ? m_borc : m_alacak)->setRowSet(std::move(rows));
}

void TfrmHatirlatmalar::ikisiniYenile()
{
    yenile(grBorcDBTableView1);
    yenile(grAlacakDBTableView1);
}

void TfrmHatirlatmalar::barYenileClick()
{
    if (!Baglanti())
        return;
    if (ui::DataGrid *g = odakliGrid())
        yenile(g);
}

void TfrmHatirlatmalar::barKayitbulClick()
{
    for (ui::DataGrid *g : {grBorcDBTableView1, grAlacakDBTableView1}) {
        if (g->isFindPanelVisible())
            g->hideFindPanel();
        else
            g->showFindPanel();
    }
}

// Sums the rows of the view by currency. Names are trimmed, so 10.50 under 'TL ' and 4.50 under
// 'TL' meet in one entry of 15.00. Each amount becomes a Decimal before it is added, which keeps
// binary rounding errors from piling up; an empty amount counts as zero.
QMap<QString, decimal::Decimal> TfrmHatirlatmalar::dovizToplamlari(const ui::DataGrid *grid) const
{
    const ui::GridView *v = grid->view();
    const bool borc = grid == grBorcDBTableView1;
    const int tutar = v->columnIndex(borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"));
    const int doviz = v->columnIndex(QStringLiteral("DOVIZ"));
    QMap<QString, decimal::Decimal> t;
    for (int r = 0; r < v->rowCount(); ++r)
        t[v->value(r, doviz).toString().trimmed()] += decimal::Decimal::fromDouble(v->value(r, tutar).toDouble());
    return t;
}

void TfrmHatirlatmalar::toplamlariGuncelle()
{
    lblBorcToplam->setText(dovizToplamMetni(dovizToplamlari(grBorcDBTableView1)));
    lblAlacakToplam->setText(dovizToplamMetni(dovizToplamlari(grAlacakDBTableView1)));
}

void TfrmHatirlatmalar::barOnaylaClick()
{
    ui::DataGrid *g = odakliGrid();
    if (!g)
        return;
    const bool borc = g == grBorcDBTableView1;
    if (session().YetkiDuzenle != 1) {
        ui::showMessage(QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"),
                        QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    const ui::GridView *v = g->view();
    const int row = g->focusedRow();
    if (v->rowCount() == 0 || row < 0)
        return;
    // Read before the question is asked, so the answer applies to the row that was focused at the
    // press.
    const qint64 id = v->value(row, v->columnIndex(QStringLiteral("ID"))).toLongLong();
    if (ui::showMessage(borc ? QStringLiteral("Borç Kaydı Tamamlanacaktır. Tamamlansınmı")
                             : QStringLiteral("Alacak Kaydı Tamamlanacaktır. Tamamlansınmı"),
                        QStringLiteral("Tamamla"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QString sebep;
    const bool ok = arac::paylasimliYaz([id](TfrmDmDac &dm) {
        // No changed row means the record is gone; the exception makes the write fail, and sebep
        // carries the reason to the message. The old state is not part of the condition, so a row
        // that was completed elsewhere in the meantime still counts as a success.
        if (dm.update(QStringLiteral("UPDATE TBLCARIHAR SET VADEDRM=:VADEDRM WHERE ID=:CHID"),
                      {{QStringLiteral("VADEDRM"), QStringLiteral("T")}, {QStringLiteral("CHID"), id}})
            == 0)
            throw SaveConflict(KayitSilinmisMesaji);
    }, &sebep);
    if (ok)
        MsjKaydedildiGoster(this, 70, 250);
    else
        MsjKaydedilmediGoster(this, 160, 500, sebep);
    // Runs after a failure too, so a record deleted elsewhere leaves the list just as a completed
    // one does.
    yenile(g);
}

void TfrmHatirlatmalar::barExcelClick()
{
    if (ui::DataGrid *g = odakliGrid())
        ExcelMasaustuneGonder(*g, g == grBorcDBTableView1 ? QStringLiteral("Vadesi Gelen Tahsilatlar")
                                                          : QStringLiteral("Vadesi Gelen Ödemeler"));
}

void TfrmHatirlatmalar::chkHatirlatmaClick() { HatirlatmaYaz(chkHatirlatma->isChecked()); }

// Keeps to one window: an existing one is brought to the front, and a new one needs the main
// window as its owner. The constructor stores the new window in frmHatirlatmalar, so the pointer
// is set for the lines after the block.
void HatirlatmalarAc()
{
    if (!frmHatirlatmalar) {
        if (!frmAnaForm)
            return;
        auto *f = new TfrmHatirlatmalar(frmAnaForm);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->resize(1100, 740);
    }
    // Made hidden before the login too; placed when first shown, over the main window as it is then.
    if (!frmHatirlatmalar->isVisible())
        AnaFormaOrtala(frmHatirlatmalar);
    frmHatirlatmalar->show();
    frmHatirlatmalar->raise();
    frmHatirlatmalar->activateWindow();
}

namespace {

// Shows the hidden reminders window once the main window is shown after a successful login.
class GirisSonrasiGosterici : public QObject
{
public:
    using QObject::QObject;

protected:
    // A show with no user in the session, or with the exit asked for, is let pass and the filter
    // waits for a later one. After it has fired it removes itself by deleteLater, since the object
    // is still running its own method. Returning false lets the main window handle the event as
    // usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == frmAnaForm) {
            const Session &s = session();
            if (s.CikisIstendi != 1 && !s.KullaniciAdi.isEmpty()) {
                HatirlatmaGirisSonrasi();
                deleteLater();
            }
        }
        return false;
    }
};

} // namespace

// The flag is read first, so the session is up to date even when no window is built. The main
// window must exist already but not yet be shown after the login, as the filter reacts to that
// show.
void HatirlatmaBaslangic()
{
    if (!HatirlatmaOku() || frmHatirlatmalar || !frmAnaForm)
        return;
    auto *f = new TfrmHatirlatmalar(frmAnaForm);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->resize(1100, 740);
    // Owned by the reminders window, so it goes away together with it.
    auto *gosterici = new GirisSonrasiGosterici(f);
    frmAnaForm->installEventFilter(gosterici);
}

// Shows only a window that exists already; without that test HatirlatmalarAc would make a new one.
void HatirlatmaGirisSonrasi()
{
    if (session().HatirlatmaGoster && frmHatirlatmalar)
        HatirlatmalarAc();
}

} // namespace core
