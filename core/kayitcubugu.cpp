/*
 * Supplies the record bar and guards unsaved input. Binding Yeni puts one change trace on the
 * form; it copies the boxes' values at the user's first input and compares them when asked. Code
 * that loads or empties a record calls kayitTemiz afterwards, so that its own writes do not count
 * as the user's changes. Hidden id boxes and row selection feed the same forms.
 */
#include "core/kayitcubugu.h"

#include "core/formyardim.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "platform/ui/numberedits.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QList>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>

namespace core {
namespace {

// What a box holds, as the record sees it: the value of amount and number boxes (their text changes with
// the focus between the mask and the plain number), the text of the others.
QVariant kutuDegeri(const QWidget *w)
{
    // The number boxes come before QLineEdit, so that one built on a line edit is compared by
    // value and gaining or losing the focus does not look like a change.
    if (auto *a = qobject_cast<const ui::AmountEdit *>(w))
        return a->rawValue();
    if (auto *n = qobject_cast<const ui::IntegerEdit *>(w))
        return n->value();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    // A fixed list is compared by position, an editable one by what is typed in it.
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable() ? QVariant(c->currentText()) : QVariant(c->currentIndex());
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (auto *d = qobject_cast<const QDateTimeEdit *>(w))
        return d->dateTime();
    if (auto *s = qobject_cast<const QSpinBox *>(w))
        return s->value();
    if (auto *s = qobject_cast<const QDoubleSpinBox *>(w))
        return s->value();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
        return b->isChecked();
    // Labels, plain push buttons and containers give an invalid value, which keeps them out of the
    // trace.
    return {};
}

// The change trace of one form. It has two states: nothing copied yet, which counts as unchanged,
// and copied, where each box is compared with its copy.
class DegisiklikIzi : public QObject
{
public:
    explicit DegisiklikIzi(QWidget *form) : QObject(form), m_form(form)
    {
        setObjectName(QStringLiteral("degisiklikIzi"));
        // Input events go to the focused or clicked box and not to the form, so the filter is set
        // on the application and sorts out the form's own boxes itself.
        qApp->installEventFilter(this);
    }

    static DegisiklikIzi *of(const QObject *o)
    {
        // Starts at any object inside the form and climbs through its parents. Only direct
        // children are looked at on each level, so that a trace deeper down, on a form held
        // inside, is not taken for this one.
        for (; o; o = o->parent())
            if (auto *iz = o->findChild<DegisiklikIzi *>(QStringLiteral("degisiklikIzi"), Qt::FindDirectChildrenOnly))
                return iz;
        return nullptr;
    }

    // Drops the copy instead of renewing it; the next input takes a new one, so values written by
    // code until then belong to the unchanged state.
    void temiz()
    {
        m_kayit.clear();
        m_alindi = false;
    }

    bool degisti() const
    {
        if (!m_alindi)
            return false;
        // Compares contents, not keystrokes: "5" changed to "57" and back to "5" is no change. A
        // box deleted since the copy is skipped.
        for (const auto &[kutu, deger] : m_kayit)
            if (kutu && kutuDegeri(kutu) != deger)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject *hedef, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::Drop:
            // The filter runs before the box gets the event, so the copy still holds the value
            // from before this key or click. Later input finds m_alindi set and costs almost
            // nothing.
            if (!m_alindi && hedef->isWidgetType() && m_form->isAncestorOf(static_cast<QWidget *>(hedef)))
                al();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The boxes as they are before the user's first input: what the record holds.
    void al()
    {
        m_alindi = true;
        // Takes in hidden boxes as well, so an id written by code after the first input counts as
        // a change until kayitTemiz. Boxes created later are not compared.
        for (QWidget *w : m_form->findChildren<QWidget *>()) {
            const QVariant v = kutuDegeri(w);
            if (v.isValid())
                m_kayit.push_back({QPointer<QWidget>(w), v});
        }
    }

    QWidget *m_form;
    QList<std::pair<QPointer<QWidget>, QVariant>> m_kayit;
    bool m_alindi = false;
};

} // namespace

// Calling it again for the same form keeps the existing trace and its copy.
void degisiklikIzle(QWidget *form)
{
    if (form && !DegisiklikIzi::of(form))
        new DegisiklikIzi(form);
}

void kayitTemiz(QObject *formIcinden)
{
    if (DegisiklikIzi *iz = DegisiklikIzi::of(formIcinden))
        iz->temiz();
}

// A form without a trace counts as unchanged.
bool kaydedilmemisDegisiklik(const QWidget *form)
{
    const DegisiklikIzi *iz = DegisiklikIzi::of(form);
    return iz && iz->degisti();
}

bool degisiklikSilinsinMi(QWidget *form)
{
    if (!kaydedilmemisDegisiklik(form))
        return true;
    // No is the default button, and any answer but Yes keeps the input.
    return ui::showMessage(QStringLiteral("Kaydedilmemiş değişiklikler silinsin mi?"), QStringLiteral("Yeni Kayıt"),
                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                           form) == QMessageBox::Yes;
}

void yeniKomutunuBagla(QWidget *form, QAction *yeni, std::function<void()> yeniClick)
{
    degisiklikIzle(form);
    QObject::connect(yeni, &QAction::triggered, form, [form, f = std::move(yeniClick)] {
        if (!degisiklikSilinsinMi(form))
            return;
        // The trace is cleared after the handler, because the handler's own writes to the boxes
        // would otherwise show up as unsaved changes.
        f();
        kayitTemiz(form);
    });
}

// Creates the actions and stores them in the caller's pointers; they do nothing until
// kayitKomutlariniBagla connects them. The buttons stand in the order of these calls.
void kayitKomutlari(QToolBar *bar, QAction *&yeni, QAction *&kaydet, QAction *&sil, QAction *&kapat)
{
    yeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    kaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    sil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    kapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // There is no stored record to delete yet; the form enables Sil once one is loaded.
    sil->setEnabled(false);
}

// Only Yeni asks about unsaved input. Kaydet and Sil run their handlers as they are, so clearing
// the trace is left to those, and Kapat closes the form without a question from here.
void kayitKomutlariniBagla(QWidget *form, QAction *yeni, QAction *kaydet, QAction *sil, QAction *kapat,
                           std::function<void()> yeniClick, std::function<void()> kaydetClick,
                           std::function<void()> silClick)
{
    yeniKomutunuBagla(form, yeni, std::move(yeniClick));
    QObject::connect(kaydet, &QAction::triggered, form, [f = std::move(kaydetClick)] { f(); });
    QObject::connect(sil, &QAction::triggered, form, [f = std::move(silClick)] { f(); });
    QObject::connect(kapat, &QAction::triggered, form, [form] { form->close(); });
}

void islemKomutlari(QToolBar *bar, QAction *&yeni, QAction *&kaydet, QAction *&sil, QAction *&yazdir,
                    QAction *&kapat)
{
    yeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    kaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    sil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    yazdir = komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    kapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    sil->setEnabled(false);
}

void islemKomutlariniBagla(QWidget *form, QAction *yeni, QAction *kaydet, QAction *sil, QAction *yazdir,
                           QAction *kapat, std::function<void()> yeniClick, std::function<void()> kaydetClick,
                           std::function<void()> silClick, std::function<void()> yazdirClick)
{
    // The four shared buttons are bound in one place, so the change question on Yeni holds for the
    // movement forms too.
    kayitKomutlariniBagla(form, yeni, kaydet, sil, kapat, std::move(yeniClick), std::move(kaydetClick),
                          std::move(silClick));
    QObject::connect(yazdir, &QAction::triggered, form, [f = std::move(yazdirClick)] { f(); });
}

// Being a named child of the form, the box can also be read and written through alanOku and
// alanYaz.
QLineEdit *gizliKutu(QWidget *form, const QString &ad)
{
    auto *e = new QLineEdit(form);
    e->setObjectName(ad);
    e->hide();
    return e;
}

qint64 gizliId(const QLineEdit *kutu)
{
    // Blanks around the number are ignored, so " 42 " gives 42. An empty box, text that is no
    // number and a number too large for 64 bits all give 0, which callers take as no record.
    return kutu ? kutu->text().trimmed().toLongLong() : 0;
}

// Until the first click, moving the focus through the grid loads nothing; the click puts "1" into
// editSelection, and from then on the row under the focus is loaded as it changes.
void satirSecimiBagla(QWidget *form, ui::DataGrid *grid, QLineEdit *editSelection,
                      std::function<void(int)> satirAl)
{
    QObject::connect(grid, &ui::DataGrid::cellClicked, form, [form, satirAl, editSelection](int row, int) {
        satirAl(row);
        kayitTemiz(form);
        // Set after satirAl, so the mark stands even if loading the row empties the form's boxes.
        editSelection->setText(QStringLiteral("1"));
    });
    QObject::connect(grid, &ui::DataGrid::focusedRowChanged, form, [form, satirAl, editSelection](int, int current) {
        // When the form resets this box, focus moves stop loading rows until the next click.
        if (editSelection->text() == QLatin1String("1")) {
            satirAl(current);
            kayitTemiz(form);
        }
    });
}

} // namespace core
