/*
 * Fits a window's outer edge to a rectangle in two steps. The window first gets the rectangle's
 * size for its inside; a helper then filters its events until the visible, normal window reports a
 * frame, shrinks the inside once and deletes itself.
 */
#include "platform/ui/placement.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

class FrameFit : public QObject
{
public:
    FrameFit(QWidget *window, const QRect &outer) : QObject(window), m_window(window), m_outer(outer)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && !m_done
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return false;
    }

private:
    void fit()
    {
        if (!m_window->isVisible() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QRect frame = m_window->frameGeometry();
        const QRect inside = m_window->geometry();
        if (frame == inside)
            return; // not decorated (yet)
        // Set before setGeometry, whose move and resize events come back through this filter and
        // would start a second fit.
        m_done = true;
        const QMargins m(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                         frame.bottom() - inside.bottom());
        // With a frame of 4 at the sides and bottom and 30 at the top, an outer 800 x 600 leaves
        // an inside of 792 x 566.
        m_window->setGeometry(m_outer.marginsRemoved(m));
        // Deferred, because this still runs inside the object's own eventFilter.
        deleteLater();
    }

    QWidget *m_window;
    QRect m_outer;
    bool m_done = false;
};

} // namespace

void placeWithFrame(QWidget *window, const QRect &outer)
{
    if (!window)
        return;
    window->move(outer.topLeft()); // the frame's corner
    window->resize(outer.size());
    new FrameFit(window, outer);
}

} // namespace ui
