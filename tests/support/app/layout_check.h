#pragma once
// What a window, rendered at its size, shows cut: buttons whose caption does not fit, grid header captions
// narrower than their text, toolbars that had to fold buttons away. One line per finding, naming the widget.

#include "platform/ui/grid/datagrid.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStyle>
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

} // namespace test
