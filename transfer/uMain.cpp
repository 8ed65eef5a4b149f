/*
 * Runs the tool's one window: five tabs that create a database, carry a year over, lengthen a
 * period, restore a backup and build or drop indexes. The constructor builds the tabs and then
 * runs the login. Picking a database in a list opens its connection in the data module at once,
 * and an action checks that connection again before it works. The period and index tabs share one
 * connection, so each action first makes sure that it is on its own tab's file. One save button
 * serves the first four tabs and takes its meaning from the current tab's index.
 */
#include "transfer/uMain.h"

#include "database/src/indexbuild.h"
#include "database/src/programfolder.h"
#include "platform/db/error.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "transfer/devir.h"
#include "transfer/donem.h"
#include "transfer/geriyukle.h"
#include "transfer/uDmDac.h"
#include "transfer/uGiris.h"
#include "transfer/veritabani.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace transfer {

TfrmMain *frmMain = nullptr;

// The login as a replaceable step: FormCreate() calls whatever is stored here with the window
// under construction, of which ProgramKlasoru is already set. It returns true only when the dialog
// was accepted; the exit button gives false and main() then deletes the window unshown.
std::function<bool(TfrmMain &)> GirisAdimi = [](TfrmMain &main) {
    TfrmGiris giris(main.ProgramKlasoru);
    return giris.exec() == QDialog::Accepted;
};

namespace {

// The save button's captions, one for each tab that uses it. cxPageControl1Change() sets them and
// btnKaydetClick() picks the action by the same tab index, so caption and action must be changed
// together.
const QString kKaydetTab1 = QStringLiteral("Yeni Veri Tabanını Oluştur");
const QString kKaydetTab2 = QStringLiteral("Yıllık Devir İşlemini Başlat");
const QString kKaydetTab3 = QStringLiteral("Dönem Aralığını Genişlet");
const QString kKaydetTab4 = QStringLiteral("Yedeği Geri Yükle");

// The busy cursor for database work.
struct Mesgul {
    // Qt keeps override cursors on a stack, so these objects may be nested, and the destructor
    // takes off its own entry also when an exception leaves the block. Code that shows a message
    // should let the object go first, or the box appears under a wait cursor.
    Mesgul() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Mesgul() { QApplication::restoreOverrideCursor(); }
};

// Errors no step handles itself: their text in an error box, the action stops there.
template <class F>
void hataGoster(F &&f)
{
    // The exception must end here: it would otherwise pass out of a slot into Qt's event loop,
    // which does not support that.
    try {
        f();
    } catch (const std::exception &e) {
        ui::showMessage(QString::fromUtf8(e.what()), QStringLiteral("Hata"), QMessageBox::Critical);
    }
}

ui::ComboBox *secimListesi(QWidget *parent, const QString &name)
{
    // Not editable, so currentText() is either a name from the list or empty while the index is
    // -1. The empty text is what the tabs test for "nothing picked".
    auto *c = new ui::ComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

ui::DateEdit *tarihKutusu(QWidget *parent, const QString &name)
{
    auto *d = new ui::DateEdit(parent);
    d->setObjectName(name);
    return d;
}

// A new database's name box: blanks dropped, Turkish letters to plain Latin capitals, at most 16 letters.
ui::TextEdit *adKutusu(QWidget *parent, const QString &name)
{
    auto *e = new ui::TextEdit(parent);
    e->setObjectName(name);
    // These rules work on the box while the user types; yeniAd() applies the letter rules again to
    // the finished text before it becomes a file name.
    e->setKeyFilters(ui::KeyFilter::NoBlanks | ui::KeyFilter::TurkishToLatin);
    e->setCharCase(ui::CharCase::Upper);
    e->setMaxLength(database::kMaxNewDatabaseName);
    return e;
}

QPushButton *dugme(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Order matters here: the data module exists before any list can open a connection, the program
// folder is set before anything builds a path, all widgets exist before the signals are connected,
// and FormCreate() comes last because it fills the lists and runs the login.
TfrmMain::TfrmMain(const QString &programDir, QWidget *parent) : QWidget(parent), m_dm(new TfrmDmDac(this))
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brenvik"));

    // The program folder first: every path, the database list included, starts with it.
    QString dir = programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
    // Paths elsewhere are built from this folder, so it is brought to one form: "/opt/brenvik"
    // becomes "/opt/brenvik/", and a folder that already ends in a slash stays as it is.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    ProgramKlasoru = dir;

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    // The order of these calls gives the tabs their indexes 0 to 4, which cxPageControl1Change(),
    // btnKaydetClick() and yillikDevir() use as plain numbers. A tab put in between would shift
    // the actions of those after it.
    buildTab1();
    buildTab2();
    buildTab3();
    buildTab4();
    buildTab5();
    // The tab row shows every caption whole: the window is at least as wide as the row.
    cxPageControl1->tabBar()->setElideMode(Qt::ElideNone);
    // Without scroll buttons and without shortened captions the tab row's full width counts in the
    // size hint, which the resize below starts from.
    cxPageControl1->setUsesScrollButtons(false);

    btnKaydet = dugme(this, QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
    btnKapat = dugme(this, QStringLiteral("btnKapat"), QStringLiteral("Programı Kapat"));
    EditFaturaID = new QLineEdit(this);
    EditFaturaID->setObjectName(QStringLiteral("EditFaturaID"));
    EditFaturaID->hide();
    // Never shown: it carries the ID of the period row from the moment tab 3 reads it until
    // donemAraligiGenislet() writes the row back.
    EditDnmID = new QLineEdit(this);
    EditDnmID->setObjectName(QStringLiteral("EditDnmID"));
    EditDnmID->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKaydet);
    buttons->addWidget(btnKapat);
    auto *root = new QVBoxLayout(this);
    root->addWidget(cxPageControl1, 1);
    root->addLayout(buttons);

    // The larger of the layout's wish and 760 x 470, taken for width and height separately: a hint
    // of 900 x 400 gives 900 x 470.
    resize(sizeHint().expandedTo(QSize(760, 470)));

    // Connected only after the tabs were added, because adding the first tab already changes the
    // current index, at a time when btnKaydet did not exist yet.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnKapat, &QPushButton::clicked, this, [this] { btnKapatClick(); });
    FormCreate();
}

// The global pointer is cleared only if it still names this window. The data module is a child of
// the window and is deleted by QObject after this body has run.
TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

// Builds the tab for a new database. Its two dates are not written when the database is made:
// yillikDevir() reads them later as the first period of the new database.
void TfrmMain::buildTab1()
{
    cxTabSheet1 = new QWidget;
    cxTabSheet1->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *grp = new QGroupBox(QStringLiteral("Yeni Veri Tabanı Oluşturma"), cxTabSheet1);
    auto *fl = new QFormLayout(grp);
    txtVeriTabaniYolu = new QLineEdit(grp);
    txtVeriTabaniYolu->setObjectName(QStringLiteral("txtVeriTabaniYolu"));
    // Only shown, never typed: copyTemplate() gets the program folder and the name, not this text.
    txtVeriTabaniYolu->setReadOnly(true);
    txtVeriTabaniYolu->setFocusPolicy(Qt::NoFocus);
    fl->addRow(QStringLiteral("Veri Tabanı Yolu"), txtVeriTabaniYolu);
    txtVeriTabaniAdi = adKutusu(grp, QStringLiteral("txtVeriTabaniAdi"));
    txtVeriTabaniAdi->setToolTip(
        QStringLiteral("Şirket adı ve yılı Örneğin TEVRANSOFT2012 şeklinde Yazınız. Uzantıyı yazmayınız. "));
    // Every database has the one extension the lists and the name rule know.
    txtUzanti = new QLineEdit(QStringLiteral(".FDB"), grp);
    txtUzanti->setObjectName(QStringLiteral("txtUzanti"));
    txtUzanti->setReadOnly(true);
    txtUzanti->setFocusPolicy(Qt::NoFocus);
    txtUzanti->setMaximumWidth(60);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(txtVeriTabaniAdi, 1);
    nameRow->addWidget(txtUzanti);
    fl->addRow(QStringLiteral("Veri Tabanı Adı"), nameRow);

    auto *dates = new QGroupBox(QStringLiteral("Cari Dönem Başlama / Bitiş Tarihleri"), cxTabSheet1);
    auto *dl = new QFormLayout(dates);
    txtBaslamaTarihi = tarihKutusu(dates, QStringLiteral("txtBaslamaTarihi"));
    txtBitisTarihi = tarihKutusu(dates, QStringLiteral("txtBitisTarihi"));
    dl->addRow(QStringLiteral("Başlama Tarihi"), txtBaslamaTarihi);
    dl->addRow(QStringLiteral("Bitiş Tarihi"), txtBitisTarihi);

    auto *l = new QVBoxLayout(cxTabSheet1);
    l->addWidget(grp);
    l->addWidget(dates);
    l->addStretch();
    cxPageControl1->addTab(cxTabSheet1, QStringLiteral("Veri Tabanı Oluşturma"));
    // Each change of the start date sets the end date anew, so an end date chosen by hand lasts
    // only until the start date is touched again.
    connect(txtBaslamaTarihi, &ui::DateEdit::dateChanged, this,
            [this] { txtBaslamaTarihiPropertiesEditValueChanged(); });
}

// Builds the carry-over tab: the two database lists, three tick groups whose items come from
// devir.h, and the label, bar and log that the run fills through DevirIzleyici.
void TfrmMain::buildTab2()
{
    cxTabSheet2 = new QWidget;
    cxTabSheet2->setObjectName(QStringLiteral("cxTabSheet2"));
    auto *grp = new QGroupBox(QStringLiteral("Veri Tabanı Seçimi"), cxTabSheet2);
    auto *fl = new QFormLayout(grp);
    cbEskiVeriTabani = secimListesi(grp, QStringLiteral("cbEskiVeriTabani"));
    cbYeniVeriTabani = secimListesi(grp, QStringLiteral("cbYeniVeriTabani"));
    fl->addRow(QStringLiteral("Önceki Veri Tabanı"), cbEskiVeriTabani);
    fl->addRow(QStringLiteral("Yeni Veri Tabanı"), cbYeniVeriTabani);
    const auto grup = [this](const QString &name, const QString &caption, const QStringList &items, int columns) {
        auto *g = new ui::CheckGroup(cxTabSheet2);
        g->setObjectName(name);
        g->setTitle(caption);
        g->setItems(items);
        g->setColumns(columns);
        // All 64 bits set, so every item starts ticked however many the group has. The bits are
        // read back by position, item 0 in bit 0, so the items must keep the order that
        // seceneklerdenMaske() expects.
        g->setCheckedMask(~quint64(0));
        return g;
    };
    cgCariler = grup(QStringLiteral("cgCariler"), QStringLiteral("Cariler"), cariSecenekleri(), 1);
    cgStoklar = grup(QStringLiteral("cgStoklar"), QStringLiteral("Stoklar"), stokSecenekleri(), 1);
    cgDigerleri = grup(QStringLiteral("cgDigerleri"), QStringLiteral("Diğerleri"), digerSecenekleri(), 2);
    auto *gruplar = new QHBoxLayout;
    gruplar->addWidget(cgCariler, 0, Qt::AlignTop);
    gruplar->addWidget(cgStoklar, 0, Qt::AlignTop);
    gruplar->addWidget(cgDigerleri, 1, Qt::AlignTop);
    lblDevirDurum = new QLabel(cxTabSheet2);
    lblDevirDurum->setObjectName(QStringLiteral("lblDevirDurum"));
    pbDevir = new QProgressBar(cxTabSheet2);
    pbDevir->setObjectName(QStringLiteral("pbDevir"));
    // A range of 0 to 1 with value 0 draws an empty bar; a range of 0 to 0 would make Qt show the
    // moving busy bar before any run.
    pbDevir->setRange(0, 1);
    pbDevir->setValue(0);
    MmDevir = new QPlainTextEdit(cxTabSheet2);
    MmDevir->setObjectName(QStringLiteral("MmDevir"));
    MmDevir->setReadOnly(true);
    auto *l = new QVBoxLayout(cxTabSheet2);
    l->addWidget(grp);
    l->addLayout(gruplar);
    l->addWidget(lblDevirDurum);
    l->addWidget(pbDevir);
    l->addWidget(MmDevir, 1);
    cxPageControl1->addTab(cxTabSheet2, QStringLiteral("Yıllık Devir"));
    // A pick opens the database straight away, so that one that cannot be opened is reported at
    // the list and not only when the run starts.
    connect(cbEskiVeriTabani, &QComboBox::currentIndexChanged, this,
            [this] { cbEskiVeriTabaniPropertiesEditValueChanged(); });
    connect(cbYeniVeriTabani, &QComboBox::currentIndexChanged, this,
            [this] { cbYeniVeriTabaniPropertiesEditValueChanged(); });
}

// Builds the period tab. Lengthening takes two steps: btnDonemAraligi changes only the date shown,
// and the window's save button writes it to the database.
void TfrmMain::buildTab3()
{
    cxTabSheet3 = new QWidget;
    cxTabSheet3->setObjectName(QStringLiteral("cxTabSheet3"));
    auto *fl = new QFormLayout;
    txtSeciliDonem = secimListesi(cxTabSheet3, QStringLiteral("txtSeciliDonem"));
    fl->addRow(QStringLiteral("Veri Tabanı seçimi"), txtSeciliDonem);
    txtBasTarihDnm = tarihKutusu(cxTabSheet3, QStringLiteral("txtBasTarihDnm"));
    txtBitisTarihDnm = tarihKutusu(cxTabSheet3, QStringLiteral("txtBitisTarihDnm"));
    // Both dates are locked for typing, so on this tab the end date changes only through the
    // one-year step and its limit in donemArtir().
    txtBasTarihDnm->setEnabled(false);
    txtBitisTarihDnm->setEnabled(false);
    fl->addRow(QStringLiteral("Başlama Tarihi"), txtBasTarihDnm);
    fl->addRow(QStringLiteral("Bitiş Tarihi"), txtBitisTarihDnm);
    btnDonemAraligi = dugme(cxTabSheet3, QStringLiteral("btnDonemAraligi"), QStringLiteral("Dönem Aralığını Artır"));
    auto *l = new QVBoxLayout(cxTabSheet3);
    l->addLayout(fl);
    l->addWidget(btnDonemAraligi, 0, Qt::AlignLeft);
    l->addStretch();
    cxPageControl1->addTab(cxTabSheet3, QStringLiteral("Dönem Aralığı"));
    connect(txtSeciliDonem, &QComboBox::currentIndexChanged, this,
            [this] { txtSeciliDonemPropertiesEditValueChanged(); });
    connect(btnDonemAraligi, &QPushButton::clicked, this, [this] { btnDonemAraligiClick(); });
}

// Builds the restore tab. The memo takes the restore service's lines as they come, while the label
// and the bar show the progress worked out from those same lines.
void TfrmMain::buildTab4()
{
    cxTabSheet4 = new QWidget;
    cxTabSheet4->setObjectName(QStringLiteral("cxTabSheet4"));
    auto *grp = new QGroupBox(QStringLiteral("Yedekten Çağrılacak Dosya"), cxTabSheet4);
    auto *fl = new QFormLayout(grp);
    txtYedekDosyaYolu = new ui::TextEdit(grp);
    txtYedekDosyaYolu->setObjectName(QStringLiteral("txtYedekDosyaYolu"));
    btnDosyaBul = dugme(grp, QStringLiteral("btnDosyaBul"), QStringLiteral("..."));
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(txtYedekDosyaYolu, 1);
    pathRow->addWidget(btnDosyaBul);
    fl->addRow(QStringLiteral("Dosya Yolu"), pathRow);
    txtYeniDosyaAdi = adKutusu(grp, QStringLiteral("txtYeniDosyaAdi"));
    txtYeniDosyaAdi->setToolTip(QStringLiteral("Sadece Dosya Adı Yazınız.  Örnek :'TEVRANSOFT2012' "));
    fl->addRow(QStringLiteral("Yeni Dosya Adı"), txtYeniDosyaAdi);
    MmYedegiYukle = new QPlainTextEdit(cxTabSheet4);
    MmYedegiYukle->setObjectName(QStringLiteral("MmYedegiYukle"));
    MmYedegiYukle->setReadOnly(true);
    MmYedegiYukle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblGeriYukleDurum = new QLabel(cxTabSheet4);
    lblGeriYukleDurum->setObjectName(QStringLiteral("lblGeriYukleDurum"));
    pbGeriYukle = new QProgressBar(cxTabSheet4);
    pbGeriYukle->setObjectName(QStringLiteral("pbGeriYukle"));
    pbGeriYukle->setRange(0, 1);
    pbGeriYukle->setValue(0);
    auto *l = new QVBoxLayout(cxTabSheet4);
    l->addWidget(grp);
    l->addWidget(MmYedegiYukle, 1);
    l->addWidget(lblGeriYukleDurum);
    l->addWidget(pbGeriYukle);
    cxPageControl1->addTab(cxTabSheet4, QStringLiteral("Yedek Geri Yükleme"));
    // "." and "," are dropped as blanks are: the name gets its extension itself.
    connect(txtYeniDosyaAdi, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited comes only from the user's editing, not from setText(), so writing the
        // shortened text back does not call this again. "AB.C,D" becomes "ABCD"; text without
        // either sign is left alone, which also spares the cursor position.
        QString t = text;
        t.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        if (t != text)
            txtYeniDosyaAdi->setText(t);
    });
    connect(btnDosyaBul, &QPushButton::clicked, this, [this] { btnDosyaBulClick(); });
}

// Builds the index tab. Its list opens the same connection as the period tab's list, so a pick
// here takes the connection away from the database picked there; donemBaglantisi() brings it back
// when it is needed.
void TfrmMain::buildTab5()
{
    cxTabSheet5 = new QWidget;
    cxTabSheet5->setObjectName(QStringLiteral("cxTabSheet5"));
    auto *fl = new QFormLayout;
    txtIndexDatabase = secimListesi(cxTabSheet5, QStringLiteral("txtIndexDatabase"));
    fl->addRow(QStringLiteral("Veri Tabanı seçimi"), txtIndexDatabase);
    btnIndexleriOlustur = dugme(cxTabSheet5, QStringLiteral("btnIndexleriOlustur"), QStringLiteral("İndexleri Oluştur"));
    btnIndexleriSil = dugme(cxTabSheet5, QStringLiteral("btnIndexleriSil"), QStringLiteral("İndexleri Sil"));
    auto *row = new QHBoxLayout;
    row->addWidget(btnIndexleriOlustur);
    row->addWidget(btnIndexleriSil);
    row->addStretch();
    auto *l = new QVBoxLayout(cxTabSheet5);
    l->addLayout(fl);
    l->addLayout(row);
    l->addStretch();
    cxPageControl1->addTab(cxTabSheet5, QStringLiteral("Index Oluştur"));
    connect(txtIndexDatabase, &QComboBox::currentIndexChanged, this,
            [this] { txtIndexDatabasePropertiesEditValueChanged(); });
    connect(btnIndexleriOlustur, &QPushButton::clicked, this, [this] { btnIndexleriOlusturClick(); });
    connect(btnIndexleriSil, &QPushButton::clicked, this, [this] { cxButton2Click(); });
}

// Fills the four lists from the files found in the data folder. It runs at creation and again
// after a database was created or restored, so that the new file can be picked without a restart.
void TfrmMain::listeleriDoldur()
{
    const QStringList names = veriTabanlari(ProgramKlasoru);
    for (ui::ComboBox *c : {cbEskiVeriTabani, cbYeniVeriTabani, txtSeciliDonem, txtIndexDatabase}) {
        // A re-read list keeps the user's pick (the tabs' fields and connections belong to it); refilling is
        // no pick of the user.
        const QSignalBlocker block(c);
        const QString picked = c->currentIndex() >= 0 ? c->currentText() : QString();
        c->clear();
        c->addItems(names);
        // findText() gives -1 for a name that is gone from the folder, which leaves the list
        // without a pick. With signals blocked, neither case opens a connection or shows the "pick
        // a database" message.
        c->setCurrentIndex(picked.isEmpty() ? -1 : c->findText(picked));
    }
}

// The part of the start that comes before the window is shown. Its result, m_girisYapildi, is what
// main() asks through girisYapildi() to decide between showing the window and ending the program.
void TfrmMain::FormCreate()
{
    listeleriDoldur();
    cxPageControl1->setCurrentIndex(0);
    // Called by hand: the index is already 0 after building, so setCurrentIndex(0) sends no signal
    // and the save button would keep its first caption.
    cxPageControl1Change();
    // An empty GirisAdimi counts as a failed login and is not called, since calling an empty
    // std::function throws.
    m_girisYapildi = GirisAdimi && GirisAdimi(*this);
    // The server type is read only after a login, only if none was set before, and only if its
    // file exists; otherwise AktifSunucuTipi stays as it is. baglantiPlani() receives it for each
    // database opened later.
    if (m_girisYapildi && AktifSunucuTipi.isEmpty() && database::serverTypeFileExists(ProgramKlasoru))
        AktifSunucuTipi = database::readServerType(ProgramKlasoru);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown again after being hidden or minimised. The flag keeps FormShow() to
    // the first time, so that names and dates already entered are not reset.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Sets the first values of tab 1: the data folder and the current calendar year from 1 January to
// 31 December.
void TfrmMain::FormShow()
{
    txtVeriTabaniYolu->setText(database::dataFolder(ProgramKlasoru) + QLatin1Char('/'));
    const int year = QDate::currentDate().year();
    txtBaslamaTarihi->setDate(QDate(year, 1, 1));
    // Set after the start date, whose change handler writes the end date too. Setting it here as
    // well gives the right end even when the start date did not change and sent no signal.
    txtBitisTarihi->setDate(QDate(year, 12, 31));
    btnKaydet->setText(kKaydetTab1);
    txtVeriTabaniAdi->setFocus(Qt::OtherFocusReason);
}

// The databases are let go at once on closing. main() marks the window for deletion on close, and
// the data module's destructor detaches once more when that happens.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    m_dm->FDConnectionEski.detach();
    m_dm->FDConnectionYeni.detach();
    m_dm->FDConnectionDonem.detach();
    event->accept();
}

void TfrmMain::txtBaslamaTarihiPropertiesEditValueChanged()
{
    const QDate start = txtBaslamaTarihi->date();
    // Twelve months on and one day back gives the last day of a full year: 1.1.2024 becomes
    // 1.1.2025 and then 31.12.2024; a start on 1.7.2024 ends on 30.6.2025. An invalid start leaves
    // the end date alone.
    if (start.isValid())
        txtBitisTarihi->setDate(start.addMonths(12).addDays(-1));
}

// Gives the shared save button the caption of the current tab. The cases must match those of
// btnKaydetClick().
void TfrmMain::cxPageControl1Change()
{
    switch (cxPageControl1->currentIndex()) {
    case 0:
        btnKaydet->setEnabled(true);
        btnKaydet->setText(kKaydetTab1);
        break;
    case 1:
        btnKaydet->setEnabled(true);
        btnKaydet->setText(kKaydetTab2);
        break;
    case 2:
        btnKaydet->setEnabled(true);
        btnKaydet->setText(kKaydetTab3);
        break;
    case 3:
        btnKaydet->setEnabled(true);
        btnKaydet->setText(kKaydetTab4);
        break;
    default:
        // The index tab has its own two buttons, so the shared one is switched off there; its
        // caption stays that of the tab seen before.
        btnKaydet->setEnabled(false);
        break;
    }
}

void TfrmMain::btnKaydetClick()
{
    // Each action reports the failures it expects by itself; hataGoster() takes those that still
    // come out as exceptions and ends only this click.
    hataGoster([this] {
        switch (cxPageControl1->currentIndex()) {
        case 0:
            yeniVeriTabaniOlustur();
            break;
        case 1:
            yillikDevir();
            break;
        case 2:
            donemAraligiGenislet();
            break;
        case 3:
            yedegiGeriYukle();
            break;
        default:
            break;
        }
    });
}

void TfrmMain::btnKapatClick()
{
    close();
}

// --- opening a picked database ---------------------------------------------------------------------------

namespace {

struct Mesaj {
    QString text;
    QString title;
};

// Used by both the period and the index list, which open the same connection.
const Mesaj kDonemSecilmedi{QStringLiteral("Önce VeriTabanını Seçmelisiniz..."), QStringLiteral("VeriTabanı")};
const Mesaj kLokalBaglanti{QStringLiteral("VERİ TABANINA LOKAL BAĞLANTI KURULAMADI..."),
                           QStringLiteral("LOKAL BAĞLANTI")};

// Opens connection on the list's database. ownError: the database's own text is shown on failure (tab 2),
// else the local-connection message.
bool secileniAc(ui::ComboBox *list, db::Connection &connection, const Mesaj &bos, bool ownError,
                const QString &programDir, const QString &serverType)
{
    // The checks go from the cheapest to the slowest: a missing pick, a name for which no
    // connection can be planned, and then the attach itself. It returns true only when the
    // connection is open on the picked file.
    const QString name = list->currentText().trimmed();
    if (name.isEmpty()) {
        ui::showMessage(bos.text, bos.title);
        list->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Closed before anything can fail, so that a refused pick never leaves the connection on the
    // database picked before, where the next action would read or write the wrong file.
    connection.detach();
    const BaglantiPlani plan = baglantiPlani(programDir, serverType, name);
    if (!plan.ok()) {
        if (ownError)
            ui::showMessage(plan.hata);
        else
            ui::showMessage(ui::failureText(kLokalBaglanti.text, name, plan.hata), kLokalBaglanti.title);
        return false;
    }
    Mesgul busy;
    try {
        TfrmDmDac::ac(connection, plan.params);
        return true;
    } catch (const db::Error &e) {
        // db::Error is caught before the general case because with ownError its text goes into a
        // plain message, while another exception is shown as a critical error. Without ownError
        // both give the same local-connection message.
        if (ownError)
            ui::showMessage(QString::fromUtf8(e.what()));
        else
            ui::showMessage(ui::failureText(kLokalBaglanti.text, plan.yol, db::failureReason(e)), kLokalBaglanti.title);
    } catch (const std::exception &e) {
        if (ownError)
            ui::showMessage(QString::fromUtf8(e.what()), QStringLiteral("Hata"), QMessageBox::Critical);
        else
            ui::showMessage(ui::failureText(kLokalBaglanti.text, plan.yol, db::failureReason(e)), kLokalBaglanti.title);
    }
    return false;
}

} // namespace

// The result is not needed: after a failed pick the connection is closed, and yillikDevir() tries
// to open it again before it starts.
void TfrmMain::cbEskiVeriTabaniPropertiesEditValueChanged()
{
    secileniAc(cbEskiVeriTabani, m_dm->FDConnectionEski,
               {QStringLiteral("Önceki VeriTabanını Seçmelisiniz..."), QStringLiteral("Önceki VeriTabanı")}, true,
               ProgramKlasoru, AktifSunucuTipi);
}

void TfrmMain::cbYeniVeriTabaniPropertiesEditValueChanged()
{
    secileniAc(cbYeniVeriTabani, m_dm->FDConnectionYeni,
               {QStringLiteral("Oluşturduğunuz Yeni VeriTabanını Seçmelisiniz..."), QStringLiteral("Yeni VeriTabanı")},
               true, ProgramKlasoru, AktifSunucuTipi);
}

// Reads the active period of the picked database into the fields. Three things are kept beside
// them: the file they belong to, the stored dates and the row's ID, which donemAraligiGenislet()
// uses to see whether there is something to write and where.
void TfrmMain::txtSeciliDonemPropertiesEditValueChanged()
{
    // The fields always belong to one database: cleared until the picked one is read.
    m_donemDosyasi.clear();
    // The stored dates go together with the fields; old ones left here could make a later
    // comparison say "nothing changed" about another database.
    m_kayitliBaslama = m_kayitliBitis = QDate();
    txtBasTarihDnm->clear();
    txtBitisTarihDnm->clear();
    EditDnmID->clear();
    if (!secileniAc(txtSeciliDonem, m_dm->FDConnectionDonem, kDonemSecilmedi, false, ProgramKlasoru,
                    AktifSunucuTipi))
        return;
    try {
        // Without an active period this gives ID 0 and null dates. That is not an error here:
        // btnDonemAraligiClick() refuses null dates, and a write to ID 0 is reported when no row
        // was changed.
        const AktifDonem d = aktifDonemOku(m_dm->FDConnectionDonem);
        txtBasTarihDnm->setDate(d.baslama);
        txtBitisTarihDnm->setDate(d.bitis);
        EditDnmID->setText(QString::number(d.id));
        // Set only after the period was read. If reading throws, it stays empty and
        // donemAraligiGenislet() asks for a database instead of writing.
        m_donemDosyasi = txtSeciliDonem->currentText().trimmed();
        m_kayitliBaslama = d.baslama;
        m_kayitliBitis = d.bitis;
    } catch (const std::exception &e) {
        ui::showMessage(ui::failureText(kLokalBaglanti.text, m_dm->FDConnectionDonem.params().database,
                                        db::failureReason(e)),
                        kLokalBaglanti.title);
    }
}

void TfrmMain::txtIndexDatabasePropertiesEditValueChanged()
{
    m_indexDosyasi.clear();
    if (secileniAc(txtIndexDatabase, m_dm->FDConnectionDonem, kDonemSecilmedi, false, ProgramKlasoru,
                   AktifSunucuTipi))
        m_indexDosyasi = txtIndexDatabase->currentText().trimmed();
}

// Makes sure that the shared connection is open on this file and tells the user if it cannot be.
// The period and index actions both call it first, since the other tab, or a carry-over that
// released the file, may have changed the connection since the pick.
bool TfrmMain::donemBaglantisi(const QString &fileName)
{
    const BaglantiPlani plan = baglantiPlani(ProgramKlasoru, AktifSunucuTipi, fileName);
    // Nothing is reopened when the connection is already on the planned path. The path is compared
    // and not just the open state, because the connection may be open on the other tab's database.
    if (plan.ok() && m_dm->FDConnectionDonem.isConnected() && m_dm->donemDosyasi() == plan.yol)
        return true;
    QString reason = plan.hata;
    if (plan.ok()) {
        Mesgul busy;
        try {
            TfrmDmDac::ac(m_dm->FDConnectionDonem, plan.params);
            return true;
        } catch (const std::exception &e) {
            reason = db::failureReason(e);
        }
    }
    // The full path is shown when there is a plan; without one only the picked name is known, and
    // the reason is then the plan's own text.
    ui::showMessage(ui::failureText(kLokalBaglanti.text, plan.ok() ? plan.yol : fileName, reason), kLokalBaglanti.title);
    return false;
}

namespace {

// The name of a new database from its box, by the letter rules again (a pasted name must follow them as a typed
// one does); empty, with the refusal shown and the focus in the box, when it is missing or not a plain name.
QString yeniAd(ui::TextEdit *box, const QString &emptyText, const QString &title)
{
    // The rules may change a pasted name, so the check below and the caller both work with the
    // result and not with the text in the box.
    const QString name = database::applyNewDatabaseLetterRules(box->text().trimmed());
    const QString bad = name.isEmpty() ? QString() : database::checkNewDatabaseBaseName(name);
    if (name.isEmpty())
        ui::showMessage(emptyText, title);
    else if (!bad.isEmpty())
        ui::showMessage(bad, title, QMessageBox::Warning);
    // Both refusals end alike: the empty result is the only sign the caller gets, so callers must
    // stop on it without a message of their own.
    if (name.isEmpty() || !bad.isEmpty()) {
        box->setFocus(Qt::OtherFocusReason);
        return {};
    }
    // The box shows the name that is really used, also when the letter rules changed it.
    box->setText(name);
    return name;
}

} // namespace

// --- tab 1: new database --------------------------------------------------------------------------------

void TfrmMain::yeniVeriTabaniOlustur()
{
    // Copies the template database under the new name. The first try never replaces a file: an
    // existing one comes back as AlreadyExists, and only after the user's "Yes" does a second call
    // run with Replace.
    const QString title = QStringLiteral("DATABASE DOSYASI");
    const QString name = yeniAd(txtVeriTabaniAdi, QStringLiteral("YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI "
                                                                 "BELİRTİNİZ."),
                                QStringLiteral("VERİTABANI DOSYASI"));
    if (name.isEmpty())
        return;

    database::TemplateCopyResult copy;
    {
        // The block ends the busy cursor before the question below can appear.
        Mesgul busy;
        copy = database::copyTemplate(ProgramKlasoru, name);
    }
    if (copy.status == database::TemplateCopy::AlreadyExists) {
        const QString file = QFileInfo(copy.path).fileName();
        // "No" is the default button, so that Enter pressed without reading keeps the existing
        // database and its records.
        const auto answer = ui::showMessage(
            QStringLiteral("%1 isimli bir veri tabanı zaten var.\nYerine boş bir veri tabanı yazılsın mı? "
                           "Var olan veri tabanındaki bütün kayıtlar silinir.")
                .arg(file),
            title, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            ui::showMessage(QStringLiteral("Yeni DataBase Oluşturulmadı. Var olan %1 dosyası olduğu gibi "
                                           "bırakıldı.")
                                .arg(file),
                            title);
            return;
        }
        Mesgul busy;
        // The result replaces that of the first try, so the switch below also reports what went
        // wrong while replacing, such as a target that is open somewhere.
        copy = database::copyTemplate(ProgramKlasoru, name, database::ExistingDatabase::Replace);
    }
    // Only Copied leaves the switch with break and reaches the refill of the lists; each other
    // result shows its reason and returns, because no new file came into being.
    switch (copy.status) {
    case database::TemplateCopy::Copied:
        ui::showMessage(QStringLiteral("Yeni DataBase Başarıyla Oluşturulmuştur."), title);
        break;
    case database::TemplateCopy::TemplateInUse:
        ui::showMessage(QStringLiteral("Şablon veri tabanı (TV_CR_Sablon.FDB) şu anda açık, kopyalanamaz.\n"
                                       "Şablonu kullanan programı kapatıp tekrar deneyiniz."),
                        title, QMessageBox::Warning);
        return;
    case database::TemplateCopy::TargetInUse:
        ui::showMessage(QStringLiteral("%1 şu anda açık olduğu için yerine yenisi yazılamaz. Veri tabanını "
                                       "kullanan programı kapatıp tekrar deneyiniz.")
                            .arg(QFileInfo(copy.path).fileName()),
                        title, QMessageBox::Warning);
        return;
    case database::TemplateCopy::FolderFailed:
        ui::showMessage(ui::failureText(QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur."),
                                        QFileInfo(copy.path).absolutePath(), copy.reason),
                        title);
        return;
    case database::TemplateCopy::TemplateMissing:
        ui::showMessage(ui::failureText(QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur."),
                                        database::templatePath(ProgramKlasoru),
                                        copy.reason.isEmpty() ? QStringLiteral("Şablon veri tabanı bulunamadı.")
                                                              : copy.reason),
                        title);
        return;
    // Also takes AlreadyExists, should the second call still give it.
    default:
        ui::showMessage(ui::failureText(QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur."), copy.path,
                                        copy.reason),
                        title);
        return;
    }
    // The new file becomes visible in the lists of the other tabs, whose present picks are kept.
    listeleriDoldur();
}

// --- tab 2: year carry-over -----------------------------------------------------------------------------

void TfrmMain::yillikDevir()
{
    // Checks everything that can stop a carry-over before the first row is written: both picks,
    // their plans, two different files, both connections, nobody else in the new database and a
    // valid first period. Only then does it collect the ticks and call devret(), which reports
    // through the callbacks and returns its failures in the result.
    const QString secimBasligi = QStringLiteral("VeriTabanı Seçimi");
    const QString eskiAd = cbEskiVeriTabani->currentText().trimmed();
    const QString yeniAd = cbYeniVeriTabani->currentText().trimmed();
    if (eskiAd.isEmpty() || yeniAd.isEmpty()) {
        ui::showMessage(QStringLiteral("Eski ve Yeni VERİTABANLARINI seçmelisiniz."), secimBasligi);
        cbEskiVeriTabani->setFocus(Qt::OtherFocusReason);
        return;
    }
    const BaglantiPlani eski = baglantiPlani(ProgramKlasoru, AktifSunucuTipi, eskiAd);
    const BaglantiPlani yeni = baglantiPlani(ProgramKlasoru, AktifSunucuTipi, yeniAd);
    for (const BaglantiPlani *p : {&eski, &yeni}) {
        if (!p->ok()) {
            ui::showMessage(p->hata, secimBasligi, QMessageBox::Warning);
            cbEskiVeriTabani->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The files themselves: two spellings or a link of one database are one database.
    if (eskiAd == yeniAd || ayniDosya(eski.yol, yeni.yol)) {
        ui::showMessage(QStringLiteral("Eski ve Yeni VERİTABANLARININ isimleri aynı olamaz."), secimBasligi);
        cbEskiVeriTabani->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Each connection on the file its list names (a pick that could not open leaves it closed).
    const std::pair<db::Connection *, const BaglantiPlani *> baglantilar[] = {{&m_dm->FDConnectionEski, &eski},
                                                                            {&m_dm->FDConnectionYeni, &yeni}};
    for (const auto &[c, p] : baglantilar) {
        // A connection already on the right file is kept. Otherwise it is opened again here, which
        // also gives a second chance to a pick that failed before, for example because the file
        // was in use.
        if (c->isConnected() && c->params().database == p->yol)
            continue;
        try {
            Mesgul busy;
            TfrmDmDac::ac(*c, p->params);
        } catch (const std::exception &e) {
            // The run needs both connections, so the first one that fails ends it; nothing has
            // been written to either database yet.
            ui::showMessage(ui::failureText(kLokalBaglanti.text, p->yol, db::failureReason(e)), kLokalBaglanti.title);
            return;
        }
    }
    // The period and index tabs' connection is this program's own: let go of the new database if it holds it.
    if (m_dm->donemDosyasi() == yeni.yol)
        m_dm->FDConnectionDonem.detach();
    // Asked as late as possible, after both connections are settled; a single other attachment is
    // enough to refuse.
    if (digerBaglantilar(m_dm->FDConnectionYeni) > 0) {
        ui::showMessage(QStringLiteral("Yeni Veri Tabanı Şu Anda Başka Bir Program Ya Da Bilgisayar Tarafından "
                                       "Kullanılıyor (Velmora ya da bir terminal).\nDevir İçin Yeni Veri Tabanını "
                                       "Kullanan Programları Kapatıp Tekrar Deneyiniz."),
                        kDevirBasligi, QMessageBox::Warning);
        return;
    }

    // The first period row takes tab 1's dates: a new database without a period would get an empty one.
    if (!txtBaslamaTarihi->date().isValid() || !txtBitisTarihi->date().isValid()
        || txtBitisTarihi->date() < txtBaslamaTarihi->date()) {
        ui::showMessage(QStringLiteral("Cari Dönem Başlama ve Bitiş Tarihleri Geçerli Olmalıdır (Veri Tabanı "
                                       "Oluşturma)."),
                        kDevirBasligi, QMessageBox::Warning);
        return;
    }

    DevirGirdisi girdi;
    // The order of the three masks follows the parameters: accounts, stocks, others. All three are
    // plain 64-bit numbers, so the compiler would not notice two of them exchanged.
    girdi.secenekler =
        seceneklerdenMaske(cgCariler->checkedMask(), cgStoklar->checkedMask(), cgDigerleri->checkedMask());
    girdi.baslama = txtBaslamaTarihi->date();
    girdi.bitis = txtBitisTarihi->date();

    // The log shows one run only; lines of an earlier run would read as if they belonged to this
    // one.
    MmDevir->clear();
    DevirIzleyici iz;
    iz.ilerleme = [this](const QString &adim, int yapilan, int toplam, qint64 satir) {
        // The row count is added only once rows were written: "Cari Kayıtlar" at first, then "Cari
        // Kayıtlar: 12 kayıt".
        lblDevirDurum->setText(satir > 0 ? QStringLiteral("%1: %2 kayıt").arg(adim).arg(satir) : adim);
        pbDevir->setRange(0, toplam);
        pbDevir->setValue(yapilan);
        // devret() runs in the window's own thread, so without this the label, bar and log would
        // not be redrawn until it ends. User input is held back, so that no click can start a
        // second action or change a list in the middle of the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    iz.gunluk = [this](const QString &satir) { MmDevir->appendPlainText(satir); };
    iz.uyari = [](const QString &metin) {
        // The guard's box waits for the user: no busy cursor over it.
        QApplication::restoreOverrideCursor();
        ui::showMessage(metin, kVeriTabaniBasligi);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    DevirSonucu sonuc;
    // Held-back clicks are kept by Qt and may be delivered while a guard's message box runs its
    // own event loop; the button is therefore off for the whole run.
    btnKaydet->setEnabled(false);
    {
        Mesgul busy;
        sonuc = devret(m_dm->FDConnectionEski, m_dm->FDConnectionYeni, girdi, iz);
    }
    // On again only if tab 2 is still the current one.
    btnKaydet->setEnabled(cxPageControl1->currentIndex() == 1);
    DevirDonemID = sonuc.donemId;
    // Anything failed or skipped turns the box into a warning; kapanisMetni() gives the matching
    // text, so icon and text follow the same result.
    ui::showMessage(sonuc.kapanisMetni(), kDevirBasligi,
                    sonuc.basarili() ? QMessageBox::Information : QMessageBox::Warning);
}

// --- tab 3: period --------------------------------------------------------------------------------------

void TfrmMain::btnDonemAraligiClick()
{
    // Lengthens only the date on the screen. Each click adds twelve months to the date shown, so
    // several clicks add several years until donemArtir() refuses; nothing is stored before the
    // save button is pressed.
    const QDate start = txtBasTarihDnm->date();
    const QDate end = txtBitisTarihDnm->date();
    // Null dates mean that no database was read or that it has no active period. They are caught
    // here because donemArtir() answers them with the same empty result as a period that is too
    // long, which has another message.
    if (start.isNull() || end.isNull()) {
        ui::showMessage(QStringLiteral("Seçili veri tabanında aktif dönem bulunamadı."),
                        QStringLiteral("Dönem Aralığı"));
        return;
    }
    const std::optional<QDate> longer = donemArtir(start, end);
    if (!longer) {
        ui::showMessage(QStringLiteral("Dönem Aralığı 5 Yıldan Fazla Olamaz."), QStringLiteral("Dönem Aralığı"));
        return;
    }
    txtBitisTarihDnm->setDate(*longer);
}

void TfrmMain::donemAraligiGenislet()
{
    // Writes the lengthened period. It refuses when no period was read, stops when nothing
    // changed, brings the shared connection back to this tab's file and then updates the row whose
    // ID was kept in EditDnmID.
    const QString title = QStringLiteral("Dönem Aralığı");
    if (m_donemDosyasi.isEmpty()) {
        ui::showMessage(kDonemSecilmedi.text, kDonemSecilmedi.title);
        txtSeciliDonem->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dates shown are those stored until "Dönem Aralığını Artır" lengthens them: nothing to write then.
    if (m_kayitliBitis.isValid() && txtBasTarihDnm->date() == m_kayitliBaslama
        && txtBitisTarihDnm->date() == m_kayitliBitis) {
        ui::showMessage(QStringLiteral("Dönem Aralığında Değişiklik Yapılmadı. Önce \"Dönem Aralığını Artır\" "
                                       "ile Bitiş Tarihini Uzatınız."),
                        title);
        return;
    }
    // The period shown belongs to the database picked on this tab, whatever the index tab opened since.
    if (!donemBaglantisi(m_donemDosyasi))
        return;
    // Starts at 0, the value that means "no such row"; only donemYaz() raises it.
    int rows = 0;
    try {
        Mesgul busy;
        rows = donemYaz(m_dm->FDConnectionDonem, EditDnmID->text().toInt(), txtBasTarihDnm->date(),
                        txtBitisTarihDnm->date());
    } catch (const std::exception &e) {
        ui::showMessage(QStringLiteral("Dönem Aralığı Genişletilemedi.\n") + QString::fromUtf8(e.what()), title,
                        QMessageBox::Critical);
        return;
    }
    // An update that matches no row is not an error for the database, so it must be asked for
    // separately. This is how a database without an active period, read as ID 0, is noticed.
    if (rows == 0) {
        ui::showMessage(QStringLiteral("Dönem Aralığı Genişletilemedi. Seçili veri tabanında aktif dönem "
                                       "bulunamadı."),
                        title, QMessageBox::Warning);
        return;
    }
    // The dates just written are now the stored ones; without this a second click would write the
    // same period again instead of saying that nothing changed.
    m_kayitliBaslama = txtBasTarihDnm->date();
    m_kayitliBitis = txtBitisTarihDnm->date();
    ui::showMessage(QStringLiteral("Dönem Aralığı Genişletilmiştir."), title);
}

// --- tab 4: restore -------------------------------------------------------------------------------------

void TfrmMain::btnDosyaBulClick()
{
    // yedekDosyasiSor, when set, answers in place of the file dialog. Either way an empty path
    // means that the user cancelled, and the path already in the box stays.
    const QString path =
        yedekDosyasiSor ? yedekDosyasiSor()
                        : QFileDialog::getOpenFileName(this, QStringLiteral("Dosya Aç"), QString(),
                                                       QStringLiteral("yedek Dosyalar (*.FBK *.fbk *.backup *.kymc)"));
    if (!path.isEmpty())
        txtYedekDosyaYolu->setText(path);
}

void TfrmMain::yedegiGeriYukle()
{
    // Asked first and at each click, since Velmora may have been started after this window was
    // opened.
    if (velmoraCalisiyor()) {
        ui::showMessage(QStringLiteral("Velmora programı çalışıyorken Geri Yükleneme Yapılamaz. Önce Programı "
                                       "Kaptınız."),
                        QStringLiteral("PROGRAM AÇIK"));
        return;
    }
    const QString backup = txtYedekDosyaYolu->text().trimmed();
    if (backup.isEmpty()) {
        ui::showMessage(QStringLiteral("Yedek Dosyanın Yolu Belirtilmelidir..."), QStringLiteral("Yedek Dosya"));
        return;
    }
    const QString name = yeniAd(txtYeniDosyaAdi, QStringLiteral("Yeni Dosya Adını Yazmalısınız..."),
                                QStringLiteral("Yeni Dosya"));
    if (name.isEmpty())
        return;
    // The box holds the bare name, as its filters drop the dot; the extension is added once here,
    // so "ABC2012" becomes "ABC2012.FDB".
    const QString file = name + QStringLiteral(".FDB");
    // Unlike tab 1 there is no offer to replace: an existing database is refused, and the focus
    // goes to the name so that another can be typed.
    if (!database::existingDatabaseFile(ProgramKlasoru, file).isEmpty()) {
        ui::showMessage(QStringLiteral("Belirtilen Konumda Ayın İsimli Dosya Mevcuttur. Farklı Bir Dosya Adı "
                                       "Yazınız..."),
                        QStringLiteral("Ayın Dosya"));
        txtYeniDosyaAdi->setFocus(Qt::OtherFocusReason);
        return;
    }
    const BaglantiPlani plan = baglantiPlani(ProgramKlasoru, AktifSunucuTipi, file);
    try {
        Mesgul busy;
        // The count of the tables comes from the backup's own table list, before the records.
        db::TableProgress ilerleme;
        lblGeriYukleDurum->setText(QStringLiteral("Yedek dosyası okunuyor: %1").arg(QFileInfo(backup).fileName()));
        // A range of 0 to 0 makes Qt show a moving bar, which fits the time before the number of
        // tables is known.
        pbGeriYukle->setRange(0, 0);
        // The namespace is written out because inside this method the plain name finds the member
        // function of the same name, not the free function that does the restore.
        transfer::yedegiGeriYukle(plan.params, backup, [this, &ilerleme](const QString &line) {
            MmYedegiYukle->appendPlainText(line);
            // Every line goes to the memo, but label and bar change only when feed() says that the
            // line moved the progress.
            if (ilerleme.feed(line)) {
                lblGeriYukleDurum->setText(ilerleme.text());
                pbGeriYukle->setRange(0, ilerleme.total());
                // While the total is 0 the range is 0 to 0 and the bar keeps moving; the value
                // counts only from a known total on.
                pbGeriYukle->setValue(ilerleme.total() > 0 ? ilerleme.done() : 0);
            }
            // The callback runs inside the restore, so the window is redrawn here; user input
            // waits, so that no second restore can be started meanwhile.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception &e) {
        // The message names both the backup and the target path, as either may be the cause. The
        // lines received so far stay in the memo.
        ui::showMessage(ui::failureText(QStringLiteral("Dosya Geri Yükleme Sırasında Oluşan Hatalar."),
                                        backup + QStringLiteral("\r\n") + plan.yol, db::failureReason(e)),
                        QStringLiteral("Hata"), QMessageBox::Critical);
        return;
    }
    // Reached only after a full restore, so the lists do not offer a database that failed.
    listeleriDoldur();
    ui::showMessage(QStringLiteral("Yedek Dosya Geri Yüklendi."), QStringLiteral("Bilgi"), QMessageBox::Information);
}

// --- tab 5: indexes -------------------------------------------------------------------------------------

namespace {

const Mesaj kIndexSecilmedi{QStringLiteral("Bir VERİTABANI seçmelisiniz."), QStringLiteral("VeriTabanı Seçimi")};

} // namespace

void TfrmMain::btnIndexleriOlusturClick()
{
    // Which function is passed decides both the work and the state of the two buttons afterwards,
    // see indexIslemi().
    indexIslemi(database::createIndexes);
}

void TfrmMain::cxButton2Click()
{
    indexIslemi(database::dropIndexes);
}

// The common path of both index buttons; islem is the function that creates or drops the indexes
// on the given connection.
void TfrmMain::indexIslemi(database::IndexRun (*islem)(db::Connection &))
{
    const QString file = txtIndexDatabase->currentText().trimmed();
    if (file.isEmpty()) {
        ui::showMessage(kIndexSecilmedi.text, kIndexSecilmedi.title);
        txtIndexDatabase->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The list may show a database while the shared connection is on the period tab's file or
    // closed; without this the indexes of the wrong database would be changed. The failure message
    // has already been shown.
    if (!donemBaglantisi(file))
        return;
    database::IndexRun run;
    {
        Mesgul busy;
        run = islem(m_dm->FDConnectionDonem);
    }
    // On failure the buttons keep their state, so the same step can be tried again.
    if (!run.ok) {
        ui::showMessage(run.error, QStringLiteral("Hata"), QMessageBox::Critical);
        return;
    }
    // Made: only removing is offered next, and the reverse.
    const bool made = islem == database::createIndexes;
    // After creating, only the drop button is on; after dropping, only the create button.
    btnIndexleriOlustur->setEnabled(!made);
    btnIndexleriSil->setEnabled(made);
}

} // namespace transfer
