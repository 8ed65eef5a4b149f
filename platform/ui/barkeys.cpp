/*
 * Ties the shortcuts of tool bar actions to their tooltips and to the text boxes of the same
 * window, with two event filters. One filter sits on each bar that asks for it and rewrites
 * tooltips as actions are added or changed. The other sits once on the application and turns a
 * Ctrl or Alt key pressed in a text box into the matching bar action. Named child objects mark the
 * bars that take part, which also makes a repeated call for the same bar harmless.
 */
#include "platform/ui/barkeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>

namespace ui {
namespace {

// "&Kaydet" gives "Kaydet" and "A && B" gives "A & B"; a single & at the very end is dropped.
QString withoutMnemonics(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                out += QLatin1Char('&');
            ++i;
            if (i < text.size() && text.at(i) != QLatin1Char('&'))
                out += text.at(i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

void keepToolTip(QAction *a)
{
    const QString tip = toolTipWithKey(a);
    // Setting the tooltip sends another ActionChanged: only a different text is set.
    if (a->toolTip() != tip)
        a->setToolTip(tip);
}

const char *const kKeyTipsName = "barKeyTips";

class KeyTips : public QObject
{
public:
    explicit KeyTips(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(kKeyTipsName)); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Qt sends these events to the bar itself. They are just observed and passed on, so the
        // bar still lays out its buttons.
        if (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionChanged)
            if (QAction *a = static_cast<QActionEvent *>(e)->action(); a && !a->isSeparator())
                keepToolTip(a);
        return QObject::eventFilter(watched, e);
    }
};

const char *const kBoxKeysName = "barKeysInBoxes";

// Tells whether the shortcut's context covers the focused box. A window or application shortcut
// needs a visible widget of the action in the same window; a narrower one needs a visible widget
// that contains the box.
bool reaches(const QAction *a, const QWidget *focus)
{
    for (QObject *o : a->associatedObjects()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || !w->isVisible())
            continue;
        if (a->shortcutContext() == Qt::WindowShortcut || a->shortcutContext() == Qt::ApplicationShortcut
                ? w->window() == focus->window()
                : w->isAncestorOf(focus))
            return true;
    }
    return false;
}

// A box that took the key for itself (its ShortcutOverride accepted) gets the key press: the bar's action
// runs in its place.
class BoxKeys : public QObject
{
public:
    BoxKeys() { setObjectName(QLatin1String(kBoxKeysName)); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        // Plain and Shift keys are typing, so they leave before the search through the bars.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto *box = static_cast<QWidget *>(watched);
        if (!qobject_cast<QLineEdit *>(box) && !qobject_cast<QAbstractSpinBox *>(box) &&
            !qobject_cast<QPlainTextEdit *>(box) && !qobject_cast<QTextEdit *>(box))
            return false;
        const QKeySequence key(k->keyCombination());
        for (QToolBar *bar : box->window()->findChildren<QToolBar *>()) {
            // Bars without the mark left by keepBarKeysInBoxes() are passed over, though the
            // filter sees keys from the whole application.
            if (!bar->findChild<QObject *>(QLatin1String(kBoxKeysName), Qt::FindDirectChildrenOnly))
                continue;
            // A disabled action does not match, so its key goes on to the box and keeps its
            // editing meaning there.
            for (QAction *a : bar->actions())
                if (a->isEnabled() && a->shortcut() == key && reaches(a, box)) {
                    a->trigger();
                    // Swallows the key, otherwise the box would also act on it.
                    return true;
                }
        }
        return false;
    }
};

} // namespace

void keepBarKeysInBoxes(QToolBar *bar)
{
    static BoxKeys *filter = nullptr;
    if (!filter) {
        filter = new BoxKeys;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
    // The mark is a child of the bar and goes away with it.
    if (bar && !bar->findChild<QObject *>(QLatin1String(kBoxKeysName), Qt::FindDirectChildrenOnly)) {
        auto *mark = new QObject(bar);
        mark->setObjectName(QLatin1String(kBoxKeysName));
    }
}

QString toolTipWithKey(const QAction *a)
{
    const QString caption = withoutMnemonics(a->text());
    const QKeySequence key = a->shortcut();
    if (key.isEmpty())
        return caption;
    // Both parts are filled in by one arg() call, so a "%2" inside the caption stays as it is.
    return QStringLiteral("%1 [%2]").arg(caption, key.toString(QKeySequence::NativeText));
}

void showKeysInToolTips(QToolBar *bar)
{
    if (!bar || bar->findChild<QObject *>(QLatin1String(kKeyTipsName), Qt::FindDirectChildrenOnly))
        return;
    bar->installEventFilter(new KeyTips(bar));
    // Actions already on the bar send no ActionAdded any more, so they get their tooltips here.
    for (QAction *a : bar->actions())
        if (!a->isSeparator())
            keepToolTip(a);
}

} // namespace ui
