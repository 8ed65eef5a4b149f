/*
 * Gives forms their shared grid services: keeping layouts in files, exporting to Excel, filtering
 * by dates and collecting the rows on view. Layout paths all come from gridAyarDosyasi(), and the
 * session's folder decides whether layouts are kept at all. In the Excel exports the lower
 * functions pass the reason of a failure upward as text, and the ones named Gonder show it to the
 * user. The main form, when there is one, lends its save dialog.
 */
#include "core/formutils.h"

#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uMesajlar.h"
#include "platform/os/files.h"
#include "platform/os/system.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace core {

namespace {

const QString dosyaHatasi = QStringLiteral("Hata!Dosya oluşturulamadı.");

} // namespace

// The parts are joined without a separator, so the session's folder must end with one. An empty
// result tells the callers that no layouts are kept.
QString gridAyarDosyasi(const QString &fileName)
{
    const QString folder = session().GridAyarKlasoru;
    if (folder.isEmpty())
        return QString();
    return folder + fileName;
}

bool GridAyarYukle(ui::DataGrid &grid, const QString &fileName, bool filtreVeSiralamaTemizle)
{
    const QString path = gridAyarDosyasi(fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const bool read = grid.restoreLayout(path);
    // Clearing comes after the restore, as a filter or sort order brought in by the layout would
    // otherwise stay.
    if (read && filtreVeSiralamaTemizle) {
        grid.view()->clearFilter();
        grid.view()->clearSorting();
    }
    return read;
}

bool GridAyarKaydet(const ui::DataGrid &grid, const QString &fileName)
{
    const QString path = gridAyarDosyasi(fileName);
    if (path.isEmpty())
        return false;
    return grid.storeLayout(path);
}

// The grid is held by address and must outlive the call of kaydet(). It is registered even when no
// layout could be loaded, so its layout can still be saved later.
void GridYerlesimleri::bagla(ui::DataGrid &grid, const QString &dosya, bool filtreVeSiralamaTemizle)
{
    GridAyarYukle(grid, dosya, filtreVeSiralamaTemizle);
    m_yerlesimler.emplace_back(&grid, dosya);
}

void GridYerlesimleri::kaydet()
{
    if (m_kaydedildi)
        return;
    // The flag is set before the loop and never reset here, so just the first call stores
    // anything; grids bound or changed afterwards are not saved.
    m_kaydedildi = true;
    for (const auto &[grid, dosya] : m_yerlesimler)
        GridAyarKaydet(*grid, dosya);
}

int GridAyarlariniSil()
{
    if (ui::showMessage(QStringLiteral("Grid ayarlarınız varsayılan ayarlarına döndürülsün mü?"), QStringLiteral("Onay"),
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return 0;
    int silinen = 0;
    const QString folder = session().GridAyarKlasoru;
    // Without a grid folder there is nothing to delete (an empty path would mean the working folder).
    if (!folder.isEmpty()) {
        QDir dir(folder);
        // QDir leaves out hidden and system files unless asked for them. Sub-folders are not
        // searched.
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &fi : files) {
            // A file that cannot be removed is reported and the loop goes on; the count holds the
            // files really deleted.
            if (QFile::remove(fi.absoluteFilePath()))
                ++silinen;
            else
                ui::showMessage(QStringLiteral("%1 silinemedi!").arg(QDir::toNativeSeparators(fi.absoluteFilePath())));
        }
    }
    if (silinen == 0)
        ui::showMessage(QStringLiteral("Silinecek .ini dosyası bulunamadı."), QStringLiteral("Bilgi"),
                        QMessageBox::Information);
    else
        ui::showMessage(QStringLiteral("%1 adet grid ayar dosyası silindi.").arg(silinen), QStringLiteral("Bilgi"),
                        QMessageBox::Information);
    return silinen;
}

QString excelMasaustuDosyasi(const QString &baseName)
{
    // The session's desktop folder takes precedence, and the system's is the fallback.
    QString desktop = session().MasaustuKlasoru;
    if (desktop.isEmpty())
        desktop = os::desktopFolder();
    return desktop + u'/' + baseName + QStringLiteral(".xlsx");
}

// Returns the path written, or an empty string on failure. hata may be null when the caller does
// not want the reason.
QString excelMasaustuneYaz(const ui::DataGrid &grid, const QString &baseName, QString *hata)
{
    const QString yol = excelMasaustuDosyasi(baseName);
    const QString klasor = QFileInfo(yol).absolutePath();
    QString neden;
    // The folder is created before the export because the one named by the session may not exist
    // yet.
    if (!os::makeFolder(klasor, &neden)) {
        if (hata)
            *hata = QStringLiteral("Klasör oluşturulamadı: %1\n%2").arg(QDir::toNativeSeparators(klasor), neden);
        return QString();
    }
    if (!grid.exportToExcel(yol, hata))
        return QString();
    return yol;
}

QString dosyaOlusturulamadi(const QString &hata)
{
    return hata.isEmpty() ? dosyaHatasi : dosyaHatasi + QStringLiteral("\n") + hata;
}

bool ExcelMasaustuneGonder(const ui::DataGrid &grid, const QString &baseName)
{
    QString hata;
    const QString yol = excelMasaustuneYaz(grid, baseName, &hata);
    if (yol.isEmpty()) {
        ui::showMessage(dosyaOlusturulamadi(hata));
        return false;
    }
    ExcelGonderGoster(frmAnaForm, 60, 320, QDir::toNativeSeparators(yol));
    return true;
}

bool ExcelDosyayaGonder(const ui::DataGrid &grid, QFileDialog &saveDialog)
{
    // These settings stay on the caller's dialog afterwards. The suffix is added when the typed
    // name has none.
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    saveDialog.setDefaultSuffix(QStringLiteral("XLSX"));
    // Cancelling returns false without a message, so a caller cannot tell it from a failed export
    // by the result.
    if (saveDialog.exec() != QDialog::Accepted || saveDialog.selectedFiles().isEmpty())
        return false;
    QString hata;
    if (!grid.exportToExcel(saveDialog.selectedFiles().constFirst(), &hata)) {
        ui::showMessage(dosyaOlusturulamadi(hata));
        return false;
    }
    return true;
}

bool ExcelDosyayaGonder(const ui::DataGrid &grid)
{
    if (frmAnaForm)
        return ExcelDosyayaGonder(grid, *frmAnaForm->SaveDialog1);
    QFileDialog dlg(grid.window());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    return ExcelDosyayaGonder(grid, dlg);
}

ui::GridColumn gridKolonu(const char *alan, const char *baslik, bool gorunur, bool arama, int genislik)
{
    // Field names are read as Latin-1 but captions as UTF-8, so Turkish letters belong in the
    // caption.
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(alan);
    c.caption = QString::fromUtf8(baslik);
    c.visible = gorunur;
    c.searchable = arama;
    c.width = genislik;
    return c;
}

void tarihAraligiFiltrele(ui::GridView &v, const ui::DateEdit &bas, const ui::DateEdit &bit, const QString &kolon)
{
    // Two empty boxes switch the filter off, and two filled ones select the range with both end
    // dates included. With just one filled, the view keeps the filter it had.
    const bool basVar = !bas.text().isEmpty(), bitVar = !bit.text().isEmpty();
    if (!basVar && !bitVar) {
        v.setFilterActive(false);
        return;
    }
    if (!basVar || !bitVar)
        return;
    v.setFilter({{kolon, ui::FilterOp::GreaterEqual, bas.date(), bas.text()},
                 {kolon, ui::FilterOp::LessEqual, bit.date(), bit.text()}},
                ui::FilterJoin::And);
    v.setFilterActive(true);
}

db::RowSet gosterilenSatirlar(const ui::GridView &v, const db::RowSet &hepsi)
{
    // The columns are copied first, so the result has its structure even when no row is shown.
    db::RowSet gorunen;
    gorunen.m_columns = hepsi.m_columns;
    for (int r = 0; r < v.rowCount(); ++r) {
        // dataRow() is used as an index into hepsi, so hepsi must be the set the view displays.
        // Rows with an index outside it are skipped, and the result follows the order on screen.
        const int d = v.dataRow(r);
        if (d >= 0 && d < hepsi.rowCount())
            gorunen.appendRow(hepsi.row(d));
    }
    return gorunen;
}

void bulPaneliAcKapat(ui::DataGrid &grid)
{
    if (grid.isFindPanelVisible()) {
        grid.hideFindPanel();
    } else {
        // The panel is shown before it gets the focus, so the user can type at once.
        grid.showFindPanel();
        grid.focusFindPanel();
    }
}

} // namespace core
