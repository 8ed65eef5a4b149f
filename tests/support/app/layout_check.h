#pragma once
// What a window, rendered at its size, shows cut: buttons whose caption does not fit, grid header captions
// narrower than their text, toolbars that had to fold buttons away. One line per finding, naming the widget.

#include "platform/ui/grid/datagrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace test {

inline QString widgetPath(const QWidget *w)
{
    QStringList names;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            names.prepend(p->objectName());
        if (p->isWindow())
            break;
    }
    return names.join(QLatin1Char('/'));
}

inline QStringList cutTexts(QWidget *window)
{
    QStringList out;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().isEmpty() || b->window() != window)
            continue;
        if (auto *tb = qobject_cast<QToolButton *>(b)) {
            if (tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
                continue;
            if (tb->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                out << QStringLiteral("toolbar folds buttons away: %1").arg(widgetPath(tb->parentWidget()));
                continue;
            }
        }
        // A push button's size hint has a minimum width of its own; what matters is that its text and icon
        // fit inside its frame.
        int need = b->sizeHint().width();
        if (qobject_cast<QPushButton *>(b))
            need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() +
                   2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                   (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (need > b->width())
            out << QStringLiteral("button \"%1\" (%2): %3 px for %4").arg(b->text(), widgetPath(b)).arg(b->width()).arg(need);
    }
    // Tabs squeezed below their caption's width (shown elided) or pushed out behind scroll arrows.
    for (QTabBar *t : window->findChildren<QTabBar *>()) {
        if (!t->isVisible() || t->window() != window)
            continue;
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i))
                continue;
            const QRect r = t->tabRect(i);
            const int need = t->fontMetrics().size(Qt::TextShowMnemonic, t->tabText(i)).width() + space;
            // The main window's document tabs scroll when many windows are open; any other row shows whole.
            const bool kaydirir = qobject_cast<QMdiArea *>(t->parentWidget()) != nullptr;
            if (r.width() < need || (!kaydirir && !t->rect().contains(r)))
                out << QStringLiteral("tab \"%1\" (%2): %3 px for %4")
                           .arg(t->tabText(i), widgetPath(t))
                           .arg(t->rect().intersected(r).width())
                           .arg(need);
        }
    }
    for (ui::GridHeader *h : window->findChildren<ui::GridHeader *>()) {
        if (!h->isVisible() || h->window() != window)
            continue;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString caption = h->model()->headerData(c, Qt::Horizontal).toString();
            if (caption.isEmpty())
                continue;
            const int need = h->captionWidth(c);
            if (need > h->sectionSize(c))
                out << QStringLiteral("header \"%1\" (%2): %3 px for %4")
                           .arg(caption, widgetPath(h))
                           .arg(h->sectionSize(c))
                           .arg(need);
        }
    }
    return out;
}

// Boxes the user can neither type in nor focus, so cannot scroll, whose text is wider than their text area:
// the part beyond it is never seen. (A box's side buttons are not taken off its width.)
inline QStringList cutFixedBoxes(QWidget *window)
{
    QStringList out;
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || e->window() != window || !e->isReadOnly() || e->focusPolicy() != Qt::NoFocus ||
            e->displayText().isEmpty())
            continue;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        // The line edit keeps 2 px clear on each side of its contents, and 1 px for the cursor after the text.
        const int space =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins()).width() - 4;
        const int need = e->fontMetrics().horizontalAdvance(e->displayText()) + 1;
        if (need > space)
            out << QStringLiteral("box \"%1\" (%2): %3 px for %4").arg(e->displayText(), widgetPath(e)).arg(space).arg(need);
    }
    return out;
}

// What a caption shows: a widget that takes mnemonics draws "&S" as an underlined S and "&&" as "&"; any
// other shows its text as it is.
inline QString shownCaption(const QString &text, bool mnemonics)
{
    if (!mnemonics)
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// Captions of the window's buttons, labels, group boxes, tabs and grid headers that show an "&" to the user:
// a mnemonic on a label with no buddy, an "&&", an "&" in a header.
inline QStringList literalAmpersands(QWidget *window)
{
    QStringList out;
    auto check = [&out](const QString &text, bool mnemonics, const QWidget *w) {
        if (shownCaption(text, mnemonics).contains(QLatin1Char('&')))
            out << QStringLiteral("\"%1\" (%2) shows an \"&\"").arg(text, widgetPath(w));
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window)
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            check(b->text(), true, b);
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->textFormat() != Qt::RichText &&
                                                        !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            check(l->text(), l->buddy() != nullptr, l);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            check(g->title(), true, g);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                check(t->tabText(i), true, t);
    }
    for (ui::GridHeader *h : window->findChildren<ui::GridHeader *>())
        for (int c = 0; c < h->count(); ++c)
            check(h->model()->headerData(c, Qt::Horizontal).toString(), false, h);
    return out;
}

// Bar buttons whose key is named neither in their caption nor in their tooltip.
inline QStringList unnamedBarKeys(QWidget *window)
{
    QStringList out;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bar->window() != window)
            continue;
        for (QAction *a : bar->actions()) {
            if (a->isSeparator() || a->shortcut().isEmpty())
                continue;
            const QString key = a->shortcut().toString(QKeySequence::NativeText);
            QString shown = a->text() + QLatin1Char('\n') + a->toolTip();
            if (QToolButton *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
                shown += QLatin1Char('\n') + b->text() + QLatin1Char('\n') + b->toolTip();
            if (!shown.contains(key))
                out << QStringLiteral("bar button \"%1\" (%2) does not name its key %3")
                           .arg(a->text(), widgetPath(bar), key);
        }
    }
    return out;
}


// Push buttons under root whose caption and icon do not fit inside the contents their style (style sheet
// padding included) leaves them.
inline QStringList cutPushButtons(QWidget *root)
{
    QStringList out;
    for (QPushButton *b : root->findChildren<QPushButton *>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect inner = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() +
                         (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (need > inner.width())
            out << QStringLiteral("button \"%1\" (%2): %3 px for %4")
                       .arg(b->text(), widgetPath(b))
                       .arg(inner.width())
                       .arg(need);
    }
    return out;
}

// A grid meant to show all its rows at once that shows a scroll bar instead.
inline QStringList scrollBarsShown(ui::DataGrid *g)
{
    QStringList out;
    if (g->table()->horizontalScrollBar()->isVisible())
        out << QStringLiteral("horizontal scroll bar in %1").arg(widgetPath(g));
    if (g->table()->verticalScrollBar()->isVisible())
        out << QStringLiteral("vertical scroll bar in %1").arg(widgetPath(g));
    const int genislik = g->table()->horizontalHeader()->length();
    if (genislik > g->table()->viewport()->width())
        out << QStringLiteral("columns of %1 need %2 px, the grid shows %3")
                   .arg(widgetPath(g))
                   .arg(genislik)
                   .arg(g->table()->viewport()->width());
    return out;
}

// The program's font made larger for a scope (a user's larger desktop font, a screen of higher density): a
// window that sizes itself to its captions still shows them whole.
class LargerFont
{
public:
    explicit LargerFont(qreal factor) : m_old(QApplication::font())
    {
        QFont f = m_old;
        f.setPointSizeF(m_old.pointSizeF() * factor);
        QApplication::setFont(f);
    }
    ~LargerFont() { QApplication::setFont(m_old); }
    LargerFont(const LargerFont &) = delete;
    LargerFont &operator=(const LargerFont &) = delete;

private:
    QFont m_old;
};

} // namespace test
