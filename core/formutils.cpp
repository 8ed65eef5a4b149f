#include "core/formutils.h"

#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uMesajlar.h"
#include "platform/os/files.h"
#include "platform/os/system.h"
#include "platform/ui/dosmove.h"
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

const char *const ppiProperty = "velmoraFormPpi";
constexpr qreal tasarimPpi = 96.0;
const QString dosyaHatasi = QStringLiteral("Hata!Dosya oluşturulamadı.");

int olcekle(int v, qreal f)
{
    // QWIDGETSIZE_MAX stands for "no limit" and stays so.
    if (v <= 0 || v >= QWIDGETSIZE_MAX)
        return v;
    return int(std::lround(v * f));
}

QSize olcekle(const QSize &s, qreal f) { return {olcekle(s.width(), f), olcekle(s.height(), f)}; }

// Whether a layout of the parent places the widget; such a widget gets its place from the layout.
bool yerlesimde(const QWidget *w)
{
    const QWidget *p = w->parentWidget();
    if (!p || !p->layout())
        return false;
    std::function<bool(const QLayout *)> icinde = [&](const QLayout *l) {
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem *it = l->itemAt(i);
            if (it->widget() == w)
                return true;
            if (it->layout() && icinde(it->layout()))
                return true;
        }
        return false;
    };
    return icinde(p->layout());
}

void kontrolOlcekle(QWidget *w, qreal f)
{
    const QSize minS = w->minimumSize(), maxS = w->maximumSize();
    w->setMinimumSize(olcekle(minS, f));
    w->setMaximumSize(olcekle(maxS, f));
    if (w->font().pixelSize() > 0 && w->testAttribute(Qt::WA_SetFont)) {
        QFont font = w->font();
        font.setPixelSize(olcekle(font.pixelSize(), f));
        w->setFont(font);
    }
    if (!w->isWindow() && !yerlesimde(w))
        w->setGeometry(QRect(QPoint(olcekle(w->x(), f), olcekle(w->y(), f)), olcekle(w->size(), f)));
}

} // namespace

qreal ekranPpi(const QWidget *form)
{
    const QScreen *screen = form && form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : tasarimPpi;
}

void FormOlcekle(QWidget *form) { FormOlcekle(form, ekranPpi(form)); }

void FormOlcekle(QWidget *form, qreal pixelsPerInch)
{
    if (!form || pixelsPerInch <= 0)
        return;
    const QVariant stored = form->property(ppiProperty);
    const qreal current = stored.isValid() ? stored.toReal() : tasarimPpi;
    form->setProperty(ppiProperty, pixelsPerInch);
    const qreal f = pixelsPerInch / current;
    if (std::abs(f - 1.0) < 0.005)
        return;
    const QSize size = form->size();
    for (QWidget *child : form->findChildren<QWidget *>()) {
        // Windows of their own (owned dialogs) scale themselves when they are created.
        if (!child->isWindow())
            kontrolOlcekle(child, f);
    }
    kontrolOlcekle(form, f);
    form->resize(olcekle(size, f));
}

ui::TDosMove *DosMoveKur(QWidget *form)
{
    auto *dm = new ui::TDosMove(form);
    dm->setObjectName(QStringLiteral("DosMove1"));
    dm->setOptions(ui::TDosMove::moEnter);
    dm->setActive(true);
    return dm;
}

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
        const QFileInfoList files =
            dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &fi : files) {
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
    QString desktop = session().MasaustuKlasoru;
    if (desktop.isEmpty())
        desktop = os::desktopFolder();
    return desktop + u'/' + baseName + QStringLiteral(".xlsx");
}

QString excelMasaustuneYaz(const ui::DataGrid &grid, const QString &baseName, QString *hata)
{
    const QString yol = excelMasaustuDosyasi(baseName);
    const QString klasor = QFileInfo(yol).absolutePath();
    QString neden;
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
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    saveDialog.setDefaultSuffix(QStringLiteral("XLSX"));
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

QString TelefonNoDuzenle(const QString &telefon)
{
    QString digits;
    for (QChar c : telefon)
        if (c >= u'0' && c <= u'9')
            digits += c;
    int zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    digits.remove(0, zeros);
    if (digits.size() == 10)
        digits.prepend(QStringLiteral("90"));
    return digits;
}

bool InternetVarMi() { return os::internetVarMi(); }

bool KaydetKapatTusu(QKeyEvent *event, QWidget *form, const std::function<void()> &kaydet)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        kaydet();
        return true;
    }
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier) {
        form->close();
        return true;
    }
    return false;
}

} // namespace core
