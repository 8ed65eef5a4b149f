/*
 * Gives forms their shared building blocks. Bars, rows and note boxes are made while a form is
 * being built. FormOlcekle comes after them, because it reaches just the controls that exist when
 * it runs, and it keeps the density it scaled to as a property on the form. alanYaz and alanOku
 * find a control by object name and go through the same order of type tests, so a kind of box
 * added to one belongs in the other too. The movement forms' first showing and F12 are handled by
 * an event filter that the form owns.
 */
#include "core/formyardim.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/barkeys.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/textedits.h"
#include "platform/ui/grid/datagrid.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QWidget>

#include <cmath>

namespace core {

namespace {

const char *const ppiProperty = "velmoraFormPpi";
constexpr qreal tasarimPpi = 96.0;

// Rounds to the nearest pixel: at f = 1.25 a height of 46 gives 57.5 and so 58. Zero and negative
// values pass through unchanged.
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
    // Searches nested layouts too, since a widget in a row inside a grid still has the form as its
    // parent and is not an item of the outer layout itself.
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
    // A fixed size is an equal minimum and maximum; both are scaled by the same rule, so they stay
    // equal and the control stays fixed.
    const QSize minS = w->minimumSize(), maxS = w->maximumSize();
    w->setMinimumSize(olcekle(minS, f));
    w->setMaximumSize(olcekle(maxS, f));
    // Only a pixel size set on this very widget is scaled. An inherited font follows its parent,
    // and scaling it here as well would enlarge it twice; a font set in points reports -1 as its
    // pixel size.
    if (w->font().pixelSize() > 0 && w->testAttribute(Qt::WA_SetFont)) {
        QFont font = w->font();
        font.setPixelSize(olcekle(font.pixelSize(), f));
        w->setFont(font);
    }
    if (!w->isWindow() && !yerlesimde(w))
        w->setGeometry(QRect(QPoint(olcekle(w->x(), f), olcekle(w->y(), f)), olcekle(w->size(), f)));
}

} // namespace

// Falls back from the form's screen to the primary one, and to 96 when there is no screen at all,
// which leaves a form not scaled before at its designed size.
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
    // The factor is relative to the last density applied, not to the design: 96 to 120 scales by
    // 1.25, a second call with 120 gives 1 and stops below, and a later 144 scales by 1.2.
    const QVariant stored = form->property(ppiProperty);
    const qreal current = stored.isValid() ? stored.toReal() : tasarimPpi;
    form->setProperty(ppiProperty, pixelsPerInch);
    const qreal f = pixelsPerInch / current;
    if (std::abs(f - 1.0) < 0.005)
        return;
    // Taken before anything is scaled, since new size limits can already resize the form, and the
    // last step has to start from the old size.
    const QSize size = form->size();
    for (QWidget *child : form->findChildren<QWidget *>()) {
        // Windows of their own (owned dialogs) scale themselves when they are created.
        if (!child->isWindow())
            kontrolOlcekle(child, f);
    }
    // The form's own limits are scaled before the resize; otherwise its old maximum could cut the
    // new size short.
    kontrolOlcekle(form, f);
    form->resize(olcekle(size, f));
}

// The form owns the component as its child; the pointer is returned so that the caller can go on
// setting it up, as islemFormunuKur does with its drop-down boxes.
ui::TDosMove *DosMoveKur(QWidget *form)
{
    auto *dm = new ui::TDosMove(form);
    dm->setObjectName(QStringLiteral("DosMove1"));
    dm->setOptions(ui::TDosMove::moEnter);
    dm->setActive(true);
    return dm;
}

// The modifiers must be empty, so Ctrl+F2 or Shift+F6 is left to the form. The key counts as
// handled whatever came of the save or the close.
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


// The bar is only created as the form's child; placing it in a layout is left to the caller.
QToolBar *komutCubugu(QWidget *form, const QString &ad)
{
    auto *bar = new QToolBar(form);
    bar->setObjectName(ad);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    ui::showKeysInToolTips(bar);
    ui::keepBarKeysInBoxes(bar);
    return bar;
}

QAction *komut(QToolBar *bar, const QString &ad, const QString &baslik, const QKeySequence &kisayol)
{
    // The form owns the action, so that findChild on the form reaches it.
    auto *a = new QAction(baslik, bar->parentWidget() ? static_cast<QObject *>(bar->parentWidget()) : bar);
    a->setObjectName(ad);
    if (!kisayol.isEmpty()) {
        a->setShortcut(kisayol);
        // Several screens share keys (F5, Ctrl+Y) inside one main window: a key belongs to the screen
        // that holds the focus.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    bar->addAction(a);
    // The shortcut works while the focus is in a widget that carries the action or in one of its
    // children. With the action on the bar alone, the key would be dead while the user types in a
    // box of the form.
    if (bar->parentWidget())
        bar->parentWidget()->addAction(a);
    return a;
}

// The ui boxes are tested before the plain Qt ones, so that a box built on a line edit or combo
// box is set through its own value and not its text. A value that does not convert is written as
// the type's empty one: no date, 0 or empty text.
bool alanYaz(QWidget *form, const QString &alan, const QVariant &deger)
{
    if (!form)
        return false;
    QObject *o = form->findChild<QObject *>(alan);
    if (!o)
        return false;
    if (auto *d = qobject_cast<ui::DateEdit *>(o)) {
        d->setDate(deger.toDate());
        return true;
    }
    if (auto *t = qobject_cast<ui::TimeEdit *>(o)) {
        t->setStoredTime(deger.toTime());
        return true;
    }
    if (auto *a = qobject_cast<ui::AmountEdit *>(o)) {
        a->setValue(deger.toDouble());
        return true;
    }
    if (auto *l = qobject_cast<ui::LookupCombo *>(o)) {
        l->setValue(deger);
        return true;
    }
    if (auto *m = qobject_cast<ui::MemoEdit *>(o)) {
        m->setText(deger.toString());
        return true;
    }
    if (auto *p = qobject_cast<QPlainTextEdit *>(o)) {
        p->setPlainText(deger.toString());
        return true;
    }
    // A combo box that is not editable keeps its selection when no item has this text, and the
    // result is still true.
    if (auto *c = qobject_cast<QComboBox *>(o)) {
        c->setCurrentText(deger.toString());
        return true;
    }
    if (auto *e = qobject_cast<QLineEdit *>(o)) {
        e->setText(deger.toString());
        return true;
    }
    // Other controls take the value in their user property, a check box in its checked state for
    // example. Without one, the result is false unless the control declares a text property.
    const QMetaProperty user = o->metaObject()->userProperty();
    return user.isValid() ? user.write(o, deger) : o->setProperty("text", deger);
}

// An invalid QVariant means that the form or the control is missing; an empty line edit gives a
// valid, empty string.
QVariant alanOku(QWidget *form, const QString &alan)
{
    if (!form)
        return {};
    QObject *o = form->findChild<QObject *>(alan);
    if (!o)
        return {};
    if (auto *d = qobject_cast<ui::DateEdit *>(o))
        return d->date();
    if (auto *t = qobject_cast<ui::TimeEdit *>(o))
        return t->storedTime();
    if (auto *a = qobject_cast<ui::AmountEdit *>(o))
        return a->value();
    // With no value chosen the typed text is returned, so the caller can receive a name that is
    // not in the list.
    if (auto *l = qobject_cast<ui::LookupCombo *>(o))
        return l->isNull() ? QVariant(l->text()) : l->value();
    if (auto *m = qobject_cast<ui::MemoEdit *>(o))
        return m->text();
    if (auto *p = qobject_cast<QPlainTextEdit *>(o))
        return p->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(o))
        return c->currentText();
    if (auto *e = qobject_cast<QLineEdit *>(o))
        return e->text();
    const QMetaProperty user = o->metaObject()->userProperty();
    return user.isValid() ? user.read(o) : o->property("text");
}

// The grid is made without a parent: the form has to install it through layout(), which also hands
// over its ownership.
FormSatirlari::FormSatirlari(QWidget *form) : m_form(form), m_grid(new QGridLayout) {}

void FormSatirlari::satir(QWidget *etiket, QWidget *kutu, QWidget *ek)
{
    m_grid->addWidget(etiket, m_sira, 0);
    m_grid->addWidget(kutu, m_sira, 1);
    if (ek)
        m_grid->addWidget(ek, m_sira, 2);
    ++m_sira;
}

void FormSatirlari::satir(const QString &etiket, QWidget *kutu, QWidget *ek)
{
    // The label's mnemonic ("Cari &Seç") focuses its box; without a buddy the label would show the "&".
    auto *l = new QLabel(etiket, m_form);
    l->setBuddy(kutu);
    satir(l, kutu, ek);
}

void FormSatirlari::tarihSaat(const QString &etiket, QWidget *tarih, QWidget *saat)
{
    auto *ikisi = new QWidget(m_form);
    auto *l = new QHBoxLayout(ikisi);
    // Without margins the pair lines up with the single boxes in the rows above and below.
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tarih);
    l->addWidget(saat);
    satir(etiket, ikisi);
}

ui::MemoEdit *notKutusu(QWidget *form, const char *ad, int uzunluk)
{
    auto *m = adli(new ui::MemoEdit(form), ad);
    m->setMaxLength(uzunluk);
    // Enter makes no line break here, which keeps the note on one line.
    m->setWantReturns(false);
    m->setFixedHeight(46);
    return m;
}

void pencereKapat(QWidget *pencere)
{
    // Inside the main window the form's parent is its MDI frame, and closing that frame takes the
    // form along. A form without a parent fails the cast and is closed directly.
    if (auto *sw = qobject_cast<QMdiSubWindow *>(pencere->parentWidget()))
        sw->close();
    else
        pencere->close();
}

namespace {

// Filters the events of one form and lives as long as it, being its child. The form needs no event
// overrides of its own for these two habits.
class IslemFormuOlaylari : public QObject
{
public:
    IslemFormuOlaylari(QWidget *form, std::function<void()> ilkGosterim, QWidget *f12Hedefi)
        : QObject(form), m_ilkGosterim(std::move(ilkGosterim)), m_f12Hedefi(f12Hedefi)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != parent())
            return false;
        // The callback is moved out and the member cleared before the call, so a second Show sent
        // while it runs cannot start it again. It runs before the form handles the event itself,
        // and the event then goes on to the form.
        if (e->type() == QEvent::Show && m_ilkGosterim) {
            const std::function<void()> f = std::move(m_ilkGosterim);
            m_ilkGosterim = nullptr;
            // F12 arrives here only after the focused control and the parents between have ignored
            // it, since the filter sits on the form alone.
            f();
        } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F12
                   && m_f12Hedefi) {
            m_f12Hedefi->setFocus();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_ilkGosterim;
    // Becomes null when the box is destroyed; F12 is then passed on like any other key.
    QPointer<QWidget> m_f12Hedefi;
};

} // namespace

void islemFormuOlaylari(QWidget *form, std::function<void()> ilkGosterim, QWidget *f12Hedefi)
{
    // Not a leak: the constructor makes the form the owner.
    new IslemFormuOlaylari(form, std::move(ilkGosterim), f12Hedefi);
}

} // namespace core
