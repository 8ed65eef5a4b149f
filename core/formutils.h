#pragma once
// What a list does with its grid: its columns, the find panel, a statement's date range and the rows it shows,
// the grid layout file, and sending the rows out as Excel workbooks. How a form is built is in core/formyardim.h;
// the list window itself in core/listeformu.h; sending a document over WhatsApp in core/belgegonder.h.

#include "platform/db/rowset.h"
#include "platform/ui/grid/gridview.h"

#include <QString>

#include <utility>
#include <vector>

class QFileDialog;
class QWidget;

namespace ui {
class DataGrid;
class DateEdit;
} // namespace ui

namespace core {

// A list's grid column: field, caption, shown, searched by the find panel, width.
ui::GridColumn gridKolonu(const char *alan, const char *baslik, bool gorunur, bool arama, int genislik = 100);
// "Kayıt Bul": hides the grid's find panel when it is shown, else shows and focuses it.
void bulPaneliAcKapat(ui::DataGrid &grid);
// A statement's date range: the view keeps rows whose `kolon` lies from `bas` to `bit`, both days included;
// both boxes empty switch the filter off, one empty box leaves it as it is.
void tarihAraligiFiltrele(ui::GridView &v, const ui::DateEdit &bas, const ui::DateEdit &bit,
                          const QString &kolon = QStringLiteral("TARIH"));
// The rows of `hepsi` the view shows, in its order: what a statement's print prints, its filter included.
db::RowSet gosterilenSatirlar(const ui::GridView &v, const db::RowSet &hepsi);

// The grid layout file of a list: GridAyarKlasoru + fileName ("KasaListe.ini").
QString gridAyarDosyasi(const QString &fileName);
// On list creation: restores the layout when its file exists; then, unless the list keeps them, clears a
// restored filter (switching it off) and the sorting, so the list opens unfiltered in query order.
// True when a file was read.
bool GridAyarYukle(ui::DataGrid &grid, const QString &fileName, bool filtreVeSiralamaTemizle = true);
// On list close: writes the layout into the same file, filter and summaries included.
bool GridAyarKaydet(const ui::DataGrid &grid, const QString &fileName);

// The grid layouts of one window: each restored from its file when bound (after its columns are set), all
// written back once, whichever of closing and destroying the window asks first.
class GridYerlesimleri
{
public:
    void bagla(ui::DataGrid &grid, const QString &dosya, bool filtreVeSiralamaTemizle = true);
    void kaydet();

private:
    std::vector<std::pair<ui::DataGrid *, QString>> m_yerlesimler;
    bool m_kaydedildi = false;
};

// "Grid Ayarlarını Sil": asks, then deletes every "*.ini" of the grid-layout folder and tells how many.
// Returns the number of files deleted.
int GridAyarlariniSil();

// A list's "Excel": MasaustuKlasoru + "/" + baseName + ".xlsx" (an existing file is overwritten), then
// the Excel-sent note with the file's path under its text; "Hata!Dosya oluşturulamadı." with the folder or
// file and the reason under it when the workbook cannot be written.
bool ExcelMasaustuneGonder(const ui::DataGrid &grid, const QString &baseName);
// The path the desktop export writes.
QString excelMasaustuDosyasi(const QString &baseName);
// Writes the grid to excelMasaustuDosyasi(baseName), making the desktop folder when it is missing (a new
// user's desktop may not exist yet). The path written; empty on failure, with the folder or file that
// failed and the reason in *hata.
QString excelMasaustuneYaz(const ui::DataGrid &grid, const QString &baseName, QString *hata);
// "Hata!Dosya oluşturulamadı." with the reason on the lines under it.
QString dosyaOlusturulamadi(const QString &hata);
// The statements' "Excel": the main window's save dialog with the default extension "XLSX"; when the
// user confirms, the workbook is written to the chosen file without a note. False when cancelled or
// failed ("Hata!Dosya oluşturulamadı." then).
bool ExcelDosyayaGonder(const ui::DataGrid &grid, QFileDialog &saveDialog);
// The same through the main window's SaveDialog1.
bool ExcelDosyayaGonder(const ui::DataGrid &grid);

} // namespace core
