/*
 * Shows the part movements of one note in a fixed, read-only window with a total, in a collection
 * or a payment variant. The opener picks the dialog class for the variant, sets the note's ID and
 * puts the currency into a hidden combo box. Showing the window then reads the rows for those two
 * values and passes them to the grid. The ID and the currency must therefore be set before the
 * window is shown, as parcaListesiHazirla does.
 */
#include "cheques/sntparcaliste.h"

#include "accounts/raporyardim.h"
#include "cheques/uSntMusParTahList.h"
#include "cheques/uSntSirParOdmList.h"
#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace cheques {

namespace {

ui::GridColumn kolon(const char *alan, const char *baslik, int genislik, const char *maske = nullptr)
{
    // The caption is read as UTF-8 because it holds Turkish letters, while the field name and the
    // mask are passed as Latin-1. The field name also serves as the column's name.
    ui::GridColumn c;
    c.name = c.fieldName = QString::fromLatin1(alan);
    c.caption = QString::fromUtf8(baslik);
    c.width = genislik;
    c.movable = false;
    if (maske)
        c.displayMask = QString::fromLatin1(maske);
    return c;
}

} // namespace

SntParcaListesi::SntParcaListesi(QWidget *owner, Parca parca) : QDialog(owner), m_parca(parca)
{
    const bool tahsilat = parca == Parca::Tahsilat;
    setObjectName(tahsilat ? QStringLiteral("frmSntMusParTahList") : QStringLiteral("frmSntSirParOdmList"));
    setWindowTitle(tahsilat ? QStringLiteral("MÜŞTERİ PARÇALI SENET TAHSİLAT LİSTESİ")
                            : QStringLiteral("ŞİRKET PARÇALI SENET ÖDEME LİSTESİ"));
    // The dialog frees itself once it is closed, so a pointer to it must not be used after exec()
    // returns.
    setAttribute(Qt::WA_DeleteOnClose);

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    auto *bosluk = new QWidget(bar);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(bosluk);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    // The combo box is never shown. It only carries the currency as an index, which oku turns into
    // the code for the query.
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setItemIndex(0);
    txtParaAdi->hide();

    grid = new ui::DataGrid(this);
    grid->setObjectName(QStringLiteral("grSntParcaDBTableView1"));
    grid->setReadOnly(true);
    grid->setFooterVisible(true);
    grid->setFindPrompt(QStringLiteral("BUL..."));
    if (!tahsilat) {
        // The payment list filters as it is typed in, with the Turkish upper case of "ı" and "i".
        grid->setFindMode(ui::FindMode::Filter);
        grid->setFindUpperCase(true);
    }
    // A collected part stands in ALACAK and a paid one in BORC. The same name feeds both the
    // amount column and the footer sum, so the two cannot drift apart.
    const char *tutar = tahsilat ? "ALACAK" : "BORC";
    grid->setColumns({kolon("HRKKOD", tahsilat ? "Harekte Kod" : "Hareket Kod", 130),
                      kolon("TARIH", "Tarih", 85, "dd.MM.yyyy"), kolon("ACIKLAMA", "Açıklama", 260),
                      kolon("EVRAKNO", tahsilat ? "Evrak No" : "Senet No", 95),
                      kolon(tutar, tahsilat ? "Tahsilat Tutarı" : "Ödeme Tutarı", 140, accounts::ParaMaskesi),
                      kolon("DOVIZ", "Hesap", 70)});
    // The fixed window's width holds the columns side by side.
    grid->setSummaries({accounts::toplamOgesi(tutar, accounts::ParaMaskesi)});
    // The grid is bound once to an empty source; each later read only replaces the row set inside
    // it.
    m_veri = std::make_shared<ui::RowSetData>();
    grid->setData(m_veri);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setMenuBar(bar);
    v->addWidget(grid, 1);

    connect(barKayitBul, &QAction::triggered, this, [this] {
        if (grid->isFindPanelVisible())
            grid->hideFindPanel();
        else
            grid->showFindPanel();
    });
    connect(barKapat, &QAction::triggered, this, &QDialog::close);
    setFixedSize(820, 360);
}

void SntParcaListesi::oku()
{
    // Only the collection list drops the user's filter and sorting on a reread; the payment list
    // keeps them.
    if (m_parca == Parca::Tahsilat) {
        grid->view()->clearFilter();
        grid->view()->clearSorting();
    }
    if (!core::frmDmDac)
        return;
    try {
        // If the query throws, setRowSet is not reached and the grid keeps the rows it had.
        m_veri->setRowSet(parcaSatirlari(*core::frmDmDac, m_parca, senetId, ledgers::dovizKodu(txtParaAdi->itemIndex())));
    } catch (const std::exception &e) {
        ui::showMessage(QString::fromUtf8(e.what()), QStringLiteral("Hata"), QMessageBox::Critical);
    }
}

void SntParcaListesi::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    oku();
}

void SntParcaListesi::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape || (m_parca == Parca::Odeme && e->key() == Qt::Key_F3)) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

SntParcaListesi *parcaListesiHazirla(QWidget *liste, Parca parca, qint64 senetId, const QString &doviz)
{
    QWidget *sahip = liste ? liste : static_cast<QWidget *>(core::frmAnaForm);
    SntParcaListesi *f = parca == Parca::Tahsilat ? static_cast<SntParcaListesi *>(new TfrmSntMusParTahList(sahip))
                                                  : new TfrmSntSirParOdmList(sahip);
    f->senetId = senetId;
    // A currency that is not found falls back to the first item: an index of -1 becomes 0.
    f->txtParaAdi->setItemIndex(qMax(0, ledgers::dovizIndex(doviz)));
    return f;
}

void parcaListesiAc(QWidget *liste, Parca parca, qint64 senetId, const QString &doviz)
{
    SntParcaListesi *f = parcaListesiHazirla(liste, parca, senetId, doviz);
    core::AnaFormaOrtala(f);
    f->exec();
}

} // namespace cheques
