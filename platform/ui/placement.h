#pragma once
// Window placement measured with the window manager's frame.

#include <QRect>

class QWidget;

namespace ui {

// Places a top-level window so that its outer edge, title bar and borders included, covers `outer`
// (a window "as wide as the screen" then ends at the screen's edge instead of a border's width beyond it).
// The frame is known only once the window manager has decorated the shown window: until then the inside
// covers `outer`, and at the first move or resize with a frame the inside shrinks by the frame's margins.
void placeWithFrame(QWidget *window, const QRect &outer);

} // namespace ui
