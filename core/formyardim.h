#pragma once

// Small helpers the entry screens of several subsystems share: the bar buttons, and reading and writing the
// named fields of a form that opened a picker or dialog.

#include "platform/db/rowset.h"
#include "platform/ui/grid/gridview.h"

#include <QKeySequence>
#include <QString>
#include <QVariant>

#include <functional>

class QAction;
class QGridLayout;
class QToolBar;
class QWidget;

namespace ui {
class DataGrid;
class DateEdit;
class MemoEdit;
} // namespace ui

namespace core {

// A toolbar of bar buttons; each button is a QAction named like the bar item (barKaydet ...), reachable
// from the form with findChild<QAction *>(name).
QToolBar *komutCubugu(QWidget *form, const QString &ad);
QAction *komut(QToolBar *bar, const QString &ad, const QString &baslik, const QKeySequence &kisayol = {});

// A named field of another form: the control's user property (text of a line edit, value of a date box ...).
// False when the form has no such control.
bool alanYaz(QWidget *form, const QString &alan, const QVariant &deger);
QVariant alanOku(QWidget *form, const QString &alan);

// A widget named like the form's control.
template <class T> T *adli(T *w, const char *ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}
// The entry forms' description and note boxes: one line of text (no line breaks) up to `uzunluk` characters.
ui::MemoEdit *notKutusu(QWidget *form, const char *ad, int uzunluk = 300);

// The rows of an entry form: a label, its control and an optional control beside it, one row each.
class FormSatirlari
{
public:
    explicit FormSatirlari(QWidget *form);
    QGridLayout *layout() const { return m_grid; }
    int sira() const { return m_sira; }
    void satir(QWidget *etiket, QWidget *kutu, QWidget *ek = nullptr);
    void satir(const QString &etiket, QWidget *kutu, QWidget *ek = nullptr);
    // A date and a time box side by side ("İşlem Tarihi").
    void tarihSaat(const QString &etiket, QWidget *tarih, QWidget *saat);

private:
    QWidget *m_form;
    QGridLayout *m_grid;
    int m_sira = 0;
};

// A list's grid column: field, caption, shown, searched by the find panel, width.
ui::GridColumn gridKolonu(const char *alan, const char *baslik, bool gorunur, bool arama, int genislik = 100);
// "Kayıt Bul": hides the grid's find panel when it is shown, else shows and focuses it.
void bulPaneliAcKapat(ui::DataGrid &grid);
// A statement's date range: the view keeps rows whose TARIH lies from `bas` to `bit`, both days included;
// both boxes empty switch the filter off, one empty box leaves it as it is.
void tarihAraligiFiltrele(ui::GridView &v, const ui::DateEdit &bas, const ui::DateEdit &bit);
// The rows of `hepsi` the view shows, in its order: what a statement's print prints, its filter included.
db::RowSet gosterilenSatirlar(const ui::GridView &v, const db::RowSet &hepsi);
// Closes a list or statement: its tab when it is a child of the main window, else the window.
void pencereKapat(QWidget *pencere);

// What the movement forms do on their own events: `ilkGosterim` runs once, the first time the form is shown;
// F12 that no control takes moves the focus to `f12Hedefi` (the account box).
void islemFormuOlaylari(QWidget *form, std::function<void()> ilkGosterim, QWidget *f12Hedefi);

} // namespace core
