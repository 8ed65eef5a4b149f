#pragma once
// Bar buttons name their key: every action on a bar that has a shortcut shows it in its tooltip
// ("Kaydet [F2]"), kept current when the action's text or shortcut changes later.

#include <QString>

class QAction;
class QToolBar;

namespace ui {

// What the tooltip of `a` should say: its caption without mnemonics, and its key in brackets when it has one.
QString toolTipWithKey(const QAction *a);
// The bar's actions, present and added later, keep toolTipWithKey() as their tooltip.
void showKeysInToolTips(QToolBar *bar);
// The bar's Ctrl and Alt keys work while the focus is in one of its window's text boxes, which would otherwise
// keep such a key for their own editing (Ctrl+Y is a box's redo).
void keepBarKeysInBoxes(QToolBar *bar);

} // namespace ui
