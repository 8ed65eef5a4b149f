#pragma once

// How the screens of every subsystem build their forms: the bar buttons, reading and writing the named fields
// of a form that opened a picker or dialog, the rows of an entry form, scaling to the screen's pixel density,
// the keys every form shares (Enter-as-Tab, F2/F6 of the settings forms, F12 and the first showing of the
// movement forms) and closing a child of the main window. A list's grid and what it sends out are in
// core/formutils.h.

#include <QKeySequence>
#include <QString>
#include <QVariant>

#include <functional>

class QAction;
class QGridLayout;
class QKeyEvent;
class QToolBar;
class QWidget;

namespace ui {
class MemoEdit;
class TDosMove;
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

// Closes a list or statement: its tab when it is a child of the main window, else the window.
void pencereKapat(QWidget *pencere);

// What the movement forms do on their own events: `ilkGosterim` runs once, the first time the form is shown;
// F12 that no control takes moves the focus to `f12Hedefi` (the account box).
void islemFormuOlaylari(QWidget *form, std::function<void()> ilkGosterim, QWidget *f12Hedefi);

} // namespace core
