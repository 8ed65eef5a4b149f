/*
 * Shows the notes in a read-only grid and opens the note form for adding, editing and deleting.
 * barYenileClick runs the named query and puts the result into m_rows, the data object the grid
 * was given at construction. barDuzenleClick fills a new TfrmNotTanim from the focused grid row,
 * without reading the record again, and sets its buttons for either editing or deleting. The
 * writing itself is done by that form; this one registers for refreshes on TBLNOTTAKIP.
 */
#include "core/uNotListe.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/formutils.h"
#include "core/kesinlestirme.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uNotTakip.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

TfrmNotListesi *frmNotListesi = nullptr;
// Static, so one replacement serves every instance. While it is empty, notFormunuGoster falls back
// to exec.
std::function<void(TfrmNotTanim &)> TfrmNotListesi::NotFormuGosterimi;

namespace {
const QString kLayout = QStringLiteral("NotTakip.ini");
} // namespace

TfrmNotListesi::TfrmNotListesi(QWidget *parent) : ListeFormu(parent, QStringLiteral("frmNotListesi"), QStringLiteral("Not Listesi"))
{
    QToolBar *bar = arac::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeni = arac::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle =
        arac::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = arac::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = arac::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = arac::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barExcel = arac::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    arac::sagaYasla(bar);
    barKapat = arac::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    silmeKutusuYap();

    cxGrid1DBTableView1 = new ui::DataGrid(this);
    ui::DataGrid *g = cxGrid1DBTableView1;
    g->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    anaGridSec(g);
    g->setReadOnly(true);
    g->setRowHeight(28);
    g->setFilterButtonsVisible(true);
    g->setNavigatorVisible(true);
    g->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
    g->setWheelMovesFocus(true);
    g->setColumnCustomization(true);
    std::vector<ui::GridColumn> cols;
    // Captions are decoded as UTF-8 because of their Turkish letters; field names and masks are
    // plain Latin-1. Columns are hidden rather than left out, since barDuzenleClick looks up ID,
    // TALEPNOTU, NOTSURESI and the telephone fields by name.
    auto kolon = [&](const char *alan, const char *baslik, bool gorunur = true, const char *maske = nullptr) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = QString::fromUtf8(baslik);
        c.visible = gorunur;
        if (maske)
            c.editMask = QString::fromLatin1(maske);
        c.width = 130;
        cols.push_back(c);
    };
    kolon("ID", "ID", false);
    kolon("TARIH", "Tarih");
    kolon("NOTTURU", "Not Türü");
    kolon("NOTBASLIGI", "Not Başlığı");
    kolon("BASNOTU", "Başlanğıç Notu");
    kolon("TALEPNOTU", "Talep Notu", false);
    kolon("SONUCNOTU", "Sonuç Notu");
    kolon("NOTSURESI", "Not Süresi", false);
    kolon("TELEFON1", "Telefon 1", false, "!\\(999\\)000-0000;1;_");
    kolon("TELEFON2", "Telefon 2", false);
    kolon("NOTDURUM", "Not Durum");
    g->setColumns(cols);
    // The grid and this form share the object: a refresh replaces the row set inside it and
    // setData is not called again.
    m_rows = std::make_shared<ui::RowSetData>();
    g->setData(m_rows);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setMenuBar(bar);
    box->addWidget(g, 1);

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    komutlariBagla();
    // The clicked cell's position is ignored; barDuzenleClick works from the grid's focused row.
    connect(g, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
    // With this policy Qt builds the context menu from the grid's own actions, in the order in
    // which they are added below.
    g->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : {barYeni, barDuzenle, barSil, barYenile, barExcel, barKapat})
        g->addAction(a);

    yerlesimBagla(*g, kLayout, false);
    yenilemeyeKaydol({QStringLiteral("TBLNOTTAKIP")});
}

TfrmNotListesi::~TfrmNotListesi()
{
    if (frmNotListesi == this)
        frmNotListesi = nullptr;
}

void TfrmNotListesi::ilkGosterim()
{
    barYenileClick();
    barKayitBulClick();
}

void TfrmNotListesi::barYenileClick()
{
    // Without a connection the grid keeps the rows it has.
    if (!Baglanti())
        return;
    // The query is fetched by name below, so the names must be registered first. Repeated calls
    // cost nothing, as the registration runs once.
    notSorgulariniKaydet();
    db::Query &q = frmDmDac->query(QStringLiteral("QryNotListesi"));
    if (!q.transaction().isActive())
        q.transaction().start();
    // Closed first so that openAll runs the statement anew, and closed again once the rows are
    // held in `rows`.
    q.close();
    db::RowSet rows = q.openAll();
    q.close();
    // The focus is remembered as a position, not as an ID, and read before the rows are replaced.
    // With focus on row 5 and five rows left, 5 < 5 fails and the focus is not set.
    const int focused = cxGrid1DBTableView1->focusedRow();
    m_rows->setRowSet(std::move(rows));
    if (focused >= 0 && focused < cxGrid1DBTableView1->view()->rowCount())
        cxGrid1DBTableView1->setFocusedRow(focused);
}

void TfrmNotListesi::barKayitBulClick() { cxGrid1DBTableView1->toggleFindPanel(); }

void TfrmNotListesi::notFormunuGoster(TfrmNotTanim &form)
{
    if (NotFormuGosterimi)
        NotFormuGosterimi(form);
    else
        form.exec();
}

void TfrmNotListesi::barYeniClick()
{
    // QPointer turns null if the form is destroyed while it is shown, and deleting null does
    // nothing; otherwise the form is freed here.
    QPointer<TfrmNotTanim> f = new TfrmNotTanim(this);
    f->txtTarih->setToday();
    notFormunuGoster(*f);
    delete f.data();
}

void TfrmNotListesi::barDuzenleClick()
{
    QPointer<TfrmNotTanim> f = new TfrmNotTanim(this);
    const ui::GridView *v = cxGrid1DBTableView1->view();
    const int row = cxGrid1DBTableView1->focusedRow();
    // With no focused row the form still opens, its boxes as its constructor left them.
    if (row >= 0 && row < v->rowCount()) {
        auto deger = [&](const char *alan) { return v->value(row, v->columnIndex(QString::fromLatin1(alan))); };
        f->EditNotID->setText(deger("ID").toString());
        // The stamp is taken from the row as the grid holds it and tied to EditNotID, the box the
        // form's save request names as idEdit.
        rememberLoaded(f->EditNotID, stampOfRow(*v, row));
        if (deger("TARIH").toDate().isValid())
            f->txtTarih->setDate(deger("TARIH").toDate());
        f->txtNotTuru->setValue(deger("NOTTURU").toString().isEmpty() ? QVariant() : deger("NOTTURU"));
        f->txtNotBasligi->setValue(deger("NOTBASLIGI"));
        // The title box takes free text, so a title need not be one of its lookup values. If the
        // box is null after setValue, the title is put in as typed text.
        if (f->txtNotBasligi->isNull())
            f->txtNotBasligi->setEditText(deger("NOTBASLIGI").toString());
        f->txtBaslangicNotu->setText(deger("BASNOTU").toString());
        f->txtTalepNotu->setText(deger("TALEPNOTU").toString());
        f->txtSonucNotu->setText(deger("SONUCNOTU").toString());
        f->txtTelefon1->setText(deger("TELEFON1").toString());
        f->txtTelefon2->setText(deger("TELEFON2").toString());
        const QString durum = deger("NOTDURUM").toString().trimmed();
        // An empty status leaves the form's default, the first item "Aktif".
        if (!durum.isEmpty())
            f->txtNotDurum->setCurrentText(durum);
        if (deger("NOTSURESI").toDate().isValid())
            f->txtVadeTarihi->setDate(deger("NOTSURESI").toDate());
    }
    // One flag sets both buttons, so either saving or deleting is enabled, not both. "Yeni" is off
    // in either case, which keeps the form on the chosen record.
    const bool silme = silmeIcin();
    f->barYeni->setEnabled(false);
    f->barKaydet->setEnabled(!silme);
    f->barSil->setEnabled(silme);
    f->barKapat->setEnabled(true);
    notFormunuGoster(*f);
    delete f.data();
}

void TfrmNotListesi::barExcelClick()
{
    if (frmAnaForm && frmAnaForm->SaveDialog1)
        ExcelDosyayaGonder(*cxGrid1DBTableView1, *frmAnaForm->SaveDialog1);
}

void NotListesiAc()
{
    // The destructor resets this global, so that the menu item can create the list again after it
    // was closed.
    TekCocukAc<TfrmNotListesi>(frmNotListesi);
}

} // namespace core
