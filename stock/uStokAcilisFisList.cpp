/*
 * Lists stock slip lines in a grid and opens stock slip windows from it. The constructor registers
 * the queries, builds the command bar and columns, and ties the grid to the shared row set m_rows;
 * the rows themselves arrive when ilkGosterim calls barYenileClick. A reload replaces the content
 * of m_rows, and barDuzenleClick takes the slip's id back out of it. Slips made here are kept in
 * FormStokFisi, while an opened slip is reached through the global frmStokFisi, and the destructor
 * handles both.
 */
#include "stock/uStokAcilisFisList.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"
#include "stock/uStokFisi.h"
#include "database/ledgers/stok.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

TfrmStokAcilisFisList *frmStokAcilisFisList = nullptr;

namespace {
const QString Yerlesim = QStringLiteral("AcilisFis.ini");
}

TfrmStokAcilisFisList::TfrmStokAcilisFisList(QWidget *owner)
    : core::ListeFormu(owner, QStringLiteral("frmStokAcilisFisList"), QStringLiteral("Stok Açılış Fişleri")),
      m_rows(std::make_shared<ui::RowSetData>())
{
    frmStokAcilisFisList = this;
    // Registers the slip queries before the first reload, which asks for QryStokAcilisFisleri by
    // its key.
    fisSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    silmeKutusuYap();

    grStokAcilisFisleri = listeGridi(QStringLiteral("grStokAcilisFisleri"));
    grStokAcilisFisleri->setFilterButtonsVisible(true);
    grStokAcilisFisleri->setNavigatorButtons(ui::DataGrid::PriorPage | ui::DataGrid::NextPage);
    std::vector<ui::GridColumn> k;
    auto kolon = [&k](const char *alan, const char *baslik, bool gorunur, bool arama, int genislik,
                      const char *maske = nullptr) -> ui::GridColumn & {
        ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, arama, genislik);
        // With sorting and moving off, the lines stay in the order in which the query returns
        // them.
        c.sortable = false;
        c.movable = false;
        if (maske)
            c.displayMask = QString::fromUtf8(maske);
        k.push_back(c);
        // The reference points into the vector and holds only until the next kolon call, whose
        // push_back may move the elements. That is why alignment is set in the same statement.
        return k.back();
    };
    kolon("FATKOD", "Fiş Kodu", true, true, 110);
    kolon("TARIH", "Tarih", true, false, 80, "dd.MM.yyyy").alignment = Qt::AlignCenter;
    kolon("ISLEMTIPI", "İşlem Tipi", true, false, 90);
    kolon("FIRMAADI", "Fiş Açıklaması", false, true, 150);
    kolon("STOKKODU", "Stok Kodu", false, true, 90);
    kolon("FIRMAKOD", "Ürün Kod", false, true, 90);
    kolon("STOKCINSI", "Stok Adı", true, true, 200);
    kolon("BARKOD", "Barkod", false, true, 110);
    kolon("BIRIM", "Birim", true, false, 60);
    kolon("MIKTAR", "Miktar", true, false, 70, "#,##.###").alignment = Qt::AlignCenter;
    kolon("FIYAT", "Fiyat", true, false, 80, "#,##0.### ");
    kolon("BRUTTUTAR", "Tutar", true, false, 90, "#,##0.### ");
    kolon("KDV", "Kdv", true, false, 50, "#,##.###");
    kolon("KDVTUTAR", "Kdv Tutar", true, false, 80, "#,##0.### ");
    kolon("NETTUTAR", "Net Tutar", true, false, 90, "#,##0.### ");
    kolon("DOVIZ", "Hesap", true, false, 50);
    kolon("GRUP", "Stok Grubu", true, false, 90);
    kolon("DEPOADI", "Depo Adı", true, false, 90);
    // A narrow filler column without a field name; focus and search pass over it.
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.focusable = false;
    bos.searchable = false;
    k.push_back(bos);
    grStokAcilisFisleri->setColumns(std::move(k));
    ui::SummaryItem net;
    net.column = QStringLiteral("NETTUTAR");
    net.mask = QStringLiteral("#,##0.###");
    grStokAcilisFisleri->setSummaries({net});
    // The layout is bound after setColumns, so the columns it applies to already exist.
    yerlesimBagla(*grStokAcilisFisleri, Yerlesim);
    grStokAcilisFisleri->setData(m_rows);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grStokAcilisFisleri, 1);

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    connect(barDuzenle, &QAction::triggered, this, [this] { barDuzenleClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barYenile, &QAction::triggered, this, [this] { barYenileClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { kapat(); });
    connect(grStokAcilisFisleri, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });

    // A change announced for one of these three tables concerns this list, because its rows join
    // slip headers, slip lines and item cards.
    yenilemeyeKaydol({QStringLiteral("TBLFATURABAS"), QStringLiteral("TBLFATURAHAR"), QStringLiteral("TBLSTOKKAYIT")});
}

TfrmStokAcilisFisList::~TfrmStokAcilisFisList()
{
    // A slip window deletes itself when closed, so a QPointer here may already be null; the test
    // skips those.
    for (const QPointer<TfrmStokFisi> &f : FormStokFisi)
        if (f)
            delete f.data();
    // frmStokFisi can belong to another owner, hence the parent check. A slip opened earlier and
    // no longer held by the global is still a Qt child of this list and is destroyed with it.
    if (frmStokFisi && frmStokFisi->parent() == this)
        delete frmStokFisi;
    if (frmStokAcilisFisList == this)
        frmStokAcilisFisList = nullptr;
}

void TfrmStokAcilisFisList::ilkGosterim()
{
    barYenileClick();
    grStokAcilisFisleri->hideFindPanel();
}

// Without an open connection nothing happens. If the query throws, setRowSet is not reached, so
// the grid keeps the rows it had and the error is shown.
void TfrmStokAcilisFisList::barYenileClick()
{
    if (!core::BaglantiAcik())
        return;
    try {
        m_rows->setRowSet(sorguOku(Sorgu::QryStokAcilisFisleri));
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

TfrmStokFisi *TfrmStokAcilisFisList::barYeniClick()
{
    TfrmStokFisi *f = yeniStokFisi(this, ledgers::AcilisFisi);
    // Entries are not taken out when a slip closes; their pointers just become null.
    FormStokFisi.push_back(f);
    return f;
}

void TfrmStokAcilisFisList::barDuzenleClick()
{
    const int satir = grStokAcilisFisleri->focusedDataRow();
    if (satir < 0)
        return;
    // Rows are slip lines, and the row's ID is passed on as the slip id, so two lines with the
    // same ID open the same slip. silmeIcin() tells whether the slip is opened for deleting or for
    // editing.
    stokFisiAc(this, m_rows->value(satir, QStringLiteral("ID")).toLongLong(), silmeIcin());
}

// The constructor sets frmStokAcilisFisList itself, so a second call finds the open list and makes
// no new one.
TfrmStokAcilisFisList *stokAcilisFisListAc()
{
    TfrmStokAcilisFisList *l = frmStokAcilisFisList;
    if (!l)
        l = core::CocukYaDaPencere<TfrmStokAcilisFisList>();
    core::OneGetir(l);
    return l;
}

} // namespace stock
