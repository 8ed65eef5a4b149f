#pragma once
// Small mechanisms every screen shares: scaling a form to the screen's pixel density, Enter-as-Tab,
// the grid layout file of a list, the Excel export of a grid, and the phone number and online check of
// the WhatsApp senders.

#include <QString>

#include <functional>

class QFileDialog;
class QKeyEvent;
class QWidget;

namespace ui {
class DataGrid;
class TDosMove;
} // namespace ui

namespace core {

// Scales the form and the controls it holds from the density it was laid out for (96 pixels per inch
// at first) to the screen's: the form's size, fixed and minimum/maximum sizes, pixel-sized fonts and the
// places of controls that no layout manages. A second call at the same density changes nothing.
void FormOlcekle(QWidget *form);
void FormOlcekle(QWidget *form, qreal pixelsPerInch);
// The density FormOlcekle uses: the logical pixels per inch of the form's screen.
qreal ekranPpi(const QWidget *form);

// Key preview of a settings form: F2 runs `kaydet` and F6 closes `form`, from every box of the form. True when
// the key was one of the two (the form passes any other key on to its base class).
bool KaydetKapatTusu(QKeyEvent *event, QWidget *form, const std::function<void()> &kaydet);

// The Enter-as-Tab component of an entry form: created on the form, Active, Options = [moEnter].
ui::TDosMove *DosMoveKur(QWidget *form);

// The grid layout file of a list: GridAyarKlasoru + fileName ("KasaListe.ini").
QString gridAyarDosyasi(const QString &fileName);
// On list creation: restores the layout when its file exists; then, unless the list keeps them, clears a
// restored filter (switching it off) and the sorting, so the list opens unfiltered in query order.
// True when a file was read.
bool GridAyarYukle(ui::DataGrid &grid, const QString &fileName, bool filtreVeSiralamaTemizle = true);
// On list close: writes the layout into the same file, filter and summaries included.
bool GridAyarKaydet(const ui::DataGrid &grid, const QString &fileName);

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

// A phone number in WhatsApp's form: digits only, leading zeros dropped, "90" before ten digits.
QString TelefonNoDuzenle(const QString &telefon);
// Whether the computer is online as the operating system sees it.
bool InternetVarMi();

} // namespace core
