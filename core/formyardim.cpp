#include "core/formyardim.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/barkeys.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"
#include "platform/ui/grid/datagrid.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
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

namespace core {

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
    if (bar->parentWidget())
        bar->parentWidget()->addAction(a);
    return a;
}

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
    if (auto *c = qobject_cast<QComboBox *>(o)) {
        c->setCurrentText(deger.toString());
        return true;
    }
    if (auto *e = qobject_cast<QLineEdit *>(o)) {
        e->setText(deger.toString());
        return true;
    }
    const QMetaProperty user = o->metaObject()->userProperty();
    return user.isValid() ? user.write(o, deger) : o->setProperty("text", deger);
}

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
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tarih);
    l->addWidget(saat);
    satir(etiket, ikisi);
}

ui::MemoEdit *notKutusu(QWidget *form, const char *ad, int uzunluk)
{
    auto *m = adli(new ui::MemoEdit(form), ad);
    m->setMaxLength(uzunluk);
    m->setWantReturns(false);
    m->setFixedHeight(46);
    return m;
}

ui::GridColumn gridKolonu(const char *alan, const char *baslik, bool gorunur, bool arama, int genislik)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(alan);
    c.caption = QString::fromUtf8(baslik);
    c.visible = gorunur;
    c.searchable = arama;
    c.width = genislik;
    return c;
}

void tarihAraligiFiltrele(ui::GridView &v, const ui::DateEdit &bas, const ui::DateEdit &bit)
{
    const bool basVar = !bas.text().isEmpty(), bitVar = !bit.text().isEmpty();
    if (!basVar && !bitVar) {
        v.setFilterActive(false);
        return;
    }
    if (!basVar || !bitVar)
        return;
    v.setFilter({{QStringLiteral("TARIH"), ui::FilterOp::GreaterEqual, bas.date(), bas.text()},
                 {QStringLiteral("TARIH"), ui::FilterOp::LessEqual, bit.date(), bit.text()}},
                ui::FilterJoin::And);
    v.setFilterActive(true);
}

db::RowSet gosterilenSatirlar(const ui::GridView &v, const db::RowSet &hepsi)
{
    db::RowSet gorunen;
    gorunen.m_columns = hepsi.m_columns;
    for (int r = 0; r < v.rowCount(); ++r) {
        const int d = v.dataRow(r);
        if (d >= 0 && d < hepsi.rowCount())
            gorunen.m_rows.append(hepsi.row(d));
    }
    return gorunen;
}

void bulPaneliAcKapat(ui::DataGrid &grid)
{
    if (grid.isFindPanelVisible()) {
        grid.hideFindPanel();
    } else {
        grid.showFindPanel();
        grid.focusFindPanel();
    }
}

void pencereKapat(QWidget *pencere)
{
    if (auto *sw = qobject_cast<QMdiSubWindow *>(pencere->parentWidget()))
        sw->close();
    else
        pencere->close();
}

namespace {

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
        if (e->type() == QEvent::Show && m_ilkGosterim) {
            const std::function<void()> f = std::move(m_ilkGosterim);
            m_ilkGosterim = nullptr;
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
    QPointer<QWidget> m_f12Hedefi;
};

} // namespace

void islemFormuOlaylari(QWidget *form, std::function<void()> ilkGosterim, QWidget *f12Hedefi)
{
    new IslemFormuOlaylari(form, std::move(ilkGosterim), f12Hedefi);
}

} // namespace core
