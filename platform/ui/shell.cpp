/*
 * Assembles a main window from a tabbed document area, named commands, a navigation bar and a
 * status bar. The registry stores the key each command wants; its application-wide event filter
 * sees a key press before Qt looks up shortcuts, withdraws a command's key while the focused
 * window answers it itself, and restores it from a zero timer. The tabbed area filters the events
 * of its own tab bar to follow the mouse and to close tabs on a middle click. The window creates
 * the registry first and hosts its actions, so commands added later are heard there too.
 */
#include "platform/ui/shell.h"

#include "platform/ui/navbar.h"
#include "platform/ui/uitexts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include "platform/ui/barkeys.h"
#include <QUrl>

namespace ui {

MdiArea::MdiArea(QWidget *parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setTabsMovable(true);
    setTabsClosable(true);
    setDocumentMode(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hookTabBar();
    connect(this, &QMdiArea::subWindowActivated, this, [this] {
        hookTabBar();
        updateCloseButtons();
    });
}

QTabBar *MdiArea::tabBar() const
{
    // The area makes its tab bar itself; it is its only direct tab bar child.
    return findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
}

void MdiArea::hookTabBar()
{
    QTabBar *bar = tabBar();
    // Called from several places, so a bar already set up is left alone; a second pass would
    // connect its signals twice.
    if (!bar || bar == m_hooked)
        return;
    m_hooked = bar;
    bar->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; height: %2px; }").arg(TabWidth).arg(TabHeight));
    bar->setElideMode(Qt::ElideRight);
    bar->setExpanding(false);
    // Without tracking, moves arrive only while a button is held, and the hovered tab would go
    // unnoticed.
    bar->setMouseTracking(true);
    bar->setAttribute(Qt::WA_Hover, true);
    bar->installEventFilter(this);
    connect(bar, &QTabBar::currentChanged, this, [this] { updateCloseButtons(); });
    connect(bar, &QTabBar::tabMoved, this, [this] { updateCloseButtons(); });
}

void MdiArea::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    viewport()->update();
}

void MdiArea::setLogoPicture(const QPixmap &picture)
{
    m_logo = picture;
    viewport()->update();
}

void MdiArea::paintEvent(QPaintEvent *event)
{
    // With no picture set, the base class paints the area as usual.
    if (m_background.isNull() && m_logo.isNull()) {
        QMdiArea::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    if (!m_background.isNull())
        painter.drawPixmap(area, m_background);
    else
        painter.fillRect(area, background());
    if (!m_logo.isNull()) {
        // The size in logical units keeps the logo right on scaled screens: a 400 x 200 pixel
        // picture with a ratio of 2 is drawn 200 x 100, starting 100 left of and 50 above the
        // centre.
        const QSize size = m_logo.deviceIndependentSize().toSize();
        painter.drawPixmap(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size), m_logo);
    }
}

QMdiSubWindow *MdiArea::addChild(QWidget *widget)
{
    // Both the widget and the sub-window around it carry the flag, so that closing the tab frees
    // them instead of just hiding them.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Shown plainly, a child of a tabbed area paints as a small floating frame before the window is up.
    sub->showMaximized();
    setActiveSubWindow(sub);
    hookTabBar();
    updateCloseButtons();
    return sub;
}

QMdiSubWindow *MdiArea::subWindowOf(const QWidget *widget) const
{
    for (QMdiSubWindow *sub : subWindowList())
        if (sub->widget() == widget)
            return sub;
    return nullptr;
}

bool MdiArea::activateChild(const QWidget *widget)
{
    QMdiSubWindow *sub = subWindowOf(widget);
    if (!sub)
        return false;
    sub->showMaximized();
    setActiveSubWindow(sub);
    return true;
}

QMdiSubWindow *MdiArea::subWindowAtTab(int index) const
{
    // The area keeps its windows in tab order (moving a tab moves the window in the list).
    const QList<QMdiSubWindow *> list = subWindowList(QMdiArea::CreationOrder);
    // tabAt gives -1 where there is no tab, so callers may pass its result straight in and get
    // nullptr.
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

bool MdiArea::closeButtonShown(int index) const
{
    QTabBar *bar = tabBar();
    if (!bar)
        return false;
    // The style decides on which side the close button sits, so the left is tried when the right
    // has none.
    QWidget *b = bar->tabButton(index, QTabBar::RightSide);
    if (!b)
        b = bar->tabButton(index, QTabBar::LeftSide);
    // isHidden tells whether the button itself was hidden; isVisible would also be false while the
    // whole window is not yet shown.
    return b && !b->isHidden();
}

void MdiArea::updateCloseButtons()
{
    QTabBar *bar = tabBar();
    if (!bar)
        return;
    for (int i = 0; i < bar->count(); ++i) {
        QWidget *b = bar->tabButton(i, QTabBar::RightSide);
        if (!b)
            b = bar->tabButton(i, QTabBar::LeftSide);
        // With no tab under the mouse m_hoverTab is -1 and matches no index, which leaves the
        // button on the current tab alone.
        if (b)
            b->setVisible(i == bar->currentIndex() || i == m_hoverTab);
    }
}

bool MdiArea::eventFilter(QObject *watched, QEvent *event)
{
    QTabBar *bar = tabBar();
    if (watched == bar && bar) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::HoverMove: {
            // The two events carry their position in different classes, so the cast has to follow
            // the type.
            const QPoint pos = event->type() == QEvent::MouseMove
                                   ? static_cast<QMouseEvent *>(event)->position().toPoint()
                                   : static_cast<QHoverEvent *>(event)->position().toPoint();
            const int tab = bar->tabAt(pos);
            // Moves within one tab change nothing, so the buttons are updated only when the mouse
            // crosses to another tab or off them.
            if (tab != m_hoverTab) {
                m_hoverTab = tab;
                updateCloseButtons();
            }
            break;
        }
        case QEvent::Leave:
        case QEvent::HoverLeave:
            if (m_hoverTab != -1) {
                m_hoverTab = -1;
                updateCloseButtons();
            }
            break;
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::MiddleButton) {
                if (QMdiSubWindow *sub = subWindowAtTab(bar->tabAt(me->position().toPoint()))) {
                    // close() asks the document first, so one that refuses its close event stays
                    // open. A middle click beside the tabs finds no sub-window and goes on to the
                    // base class.
                    sub->close();
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                return true; // the release closes; the press must not start a drag
            break;
        default:
            break;
        }
    }
    return QMdiArea::eventFilter(watched, event);
}

// The application object must exist before a registry is made, since the constructor installs a
// filter on it.
CommandRegistry::CommandRegistry(QObject *parent) : QObject(parent)
{
    // Every key press asks the focused control first (ShortcutOverride) before any shortcut runs: the one
    // moment to decide who holds the key.
    qApp->installEventFilter(this);
}

namespace {

// The widget, its ancestors up to its window or MDI child, and that window or child: where a key of the
// window's own is heard while `focus` has the focus (Qt's rules for the shortcut contexts).
QWidget *shortcutScope(QWidget *focus)
{
    QWidget *w = focus;
    // An MDI child is not a window to isWindow(), so its type is tested as well. Without that the
    // walk would go on to the main window, and keys in other tabs would seem to be heard from this
    // one. The result is null only for a null focus, because a widget without a parent is a
    // window.
    while (w && !w->isWindow() && w->windowType() != Qt::SubWindow)
        w = w->parentWidget();
    return w;
}

// Tells whether a key placed on holder would fire for the current focus. A hidden or disabled
// holder does not hear it. For a window-wide key the holder must share the focus's scope: an
// action on the main window is not heard here while the focus is inside an MDI child, whose scope
// is the child.
bool heardFrom(QWidget *holder, Qt::ShortcutContext context, QWidget *focus, QWidget *scope)
{
    if (!holder->isVisible() || !holder->isEnabled())
        return false;
    switch (context) {
    case Qt::WidgetShortcut:
        return holder == focus;
    case Qt::WidgetWithChildrenShortcut:
        return holder == focus || holder->isAncestorOf(focus);
    case Qt::WindowShortcut:
        return shortcutScope(holder) == scope;
    case Qt::ApplicationShortcut:
        return false; // another application-wide key is no window's own
    }
    return false;
}

// Whether a control of the focused window, other than our own commands, answers the key.
bool windowHoldsKey(QWidget *focus, const QKeySequence &key, const QHash<QString, QAction *> &ours)
{
    QWidget *scope = shortcutScope(focus);
    if (!scope)
        return false;
    // Our own actions may also sit in a toolbar or menu of this window; counted as the window's,
    // they would make a command give way to itself.
    QSet<const QAction *> own;
    for (const QAction *a : ours)
        own.insert(a);
    QList<QWidget *> widgets = scope->findChildren<QWidget *>();
    // findChildren leaves out the scope itself, which may hold actions too.
    widgets.prepend(scope);
    for (QWidget *w : std::as_const(widgets)) {
        for (QAction *a : w->actions()) {
            // The whole sequence must be equal, so a two-step shortcut that merely begins with
            // this key does not count.
            if (own.contains(a) || !a->isEnabled() || !a->isVisible() || !a->shortcuts().contains(key))
                continue;
            if (heardFrom(w, a->shortcutContext(), focus, scope))
                return true;
        }
    }
    // Shortcuts made as QShortcut objects belong to no action, so the loop above misses them.
    for (QShortcut *sc : scope->findChildren<QShortcut *>()) {
        auto *holder = qobject_cast<QWidget *>(sc->parent());
        if (holder && sc->isEnabled() && sc->keys().contains(key) && heardFrom(holder, sc->context(), focus, scope))
            return true;
    }
    return false;
}

} // namespace

bool CommandRegistry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || m_keys.isEmpty())
        return false;
    auto *focus = qobject_cast<QWidget *>(watched);
    // The filter sees the events of all objects in the application; acting for the focused widget
    // alone keeps the decision tied to where the user is typing.
    if (!focus || focus != QApplication::focusWidget())
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const QKeySequence key(k->keyCombination());
    bool changed = false;
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (it.value().isEmpty() || it.value() != key)
            continue;
        // If a list in the focused window has Ctrl+1 and a command wants it too, yield is true.
        // The command is not yet in m_yielded, so it is added and applyKey clears its shortcut,
        // leaving the list's action as the one holder when Qt looks the key up. Had the command
        // already yielded, both sides would be equal and nothing would change.
        const bool yield = windowHoldsKey(focus, key, m_actions);
        if (yield == m_yielded.contains(it.key()))
            continue;
        if (yield)
            m_yielded.insert(it.key());
        else
            m_yielded.remove(it.key());
        applyKey(it.key());
        changed = true;
    }
    // The menus show the keys again once this press is over.
    if (changed && !m_yielded.isEmpty())
        QTimer::singleShot(0, this, &CommandRegistry::releaseKeys);
    // A text box takes some Ctrl keys for editing on an X11 desktop (Ctrl+E end of line, Ctrl+D delete,
    // Ctrl+K delete to the end...), so that a command on such a key would never run while a box has the
    // focus. Commands win, as they do on the program's home platform; the clipboard and undo keys stay the
    // box's.
    if (isTextBox(focus) && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !isEditingStandard(k)
        && commandHolds(focus, key)) {
        // Returning true keeps the event from the box, which would otherwise accept it and receive
        // the press as an editing key. Left ignored, the event lets Qt go on to the shortcuts.
        event->ignore();
        return true;
    }
    return false;
}

bool CommandRegistry::isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || (qobject_cast<const QComboBox *>(w) && static_cast<const QComboBox *>(w)->isEditable());
}

// matches() uses the platform's bindings, so a second key for the same edit, such as Ctrl+Insert
// for copy, counts where the platform has it.
bool CommandRegistry::isEditingStandard(const QKeyEvent *k)
{
    for (QKeySequence::StandardKey s : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (k->matches(s))
            return true;
    return false;
}

// Tells whether some enabled action would really run on the key. Commands that have yielded carry
// no shortcut at the moment and are passed over; the window's own action, which they yielded to,
// is found by the last check.
bool CommandRegistry::commandHolds(QWidget *focus, const QKeySequence &key) const
{
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        if (it.value() != key || m_yielded.contains(it.key()))
            continue;
        if (const QAction *a = m_actions.value(it.key()); a && a->isEnabled())
            return true;
    }
    return windowHoldsKey(focus, key, m_actions);
}

// The one place that sets an action's shortcut. m_keys holds the key the command wants and
// m_yielded whether it must go without it now, so both have to be up to date before the call.
void CommandRegistry::applyKey(const QString &name)
{
    if (QAction *a = m_actions.value(name))
        a->setShortcut(m_yielded.contains(name) ? QKeySequence() : m_keys.value(name));
}

void CommandRegistry::releaseKeys()
{
    // The set is emptied before the loop because applyKey reads it; with the names still in it,
    // each shortcut would be cleared again instead of restored.
    const QSet<QString> yielded = std::exchange(m_yielded, {});
    for (const QString &name : yielded)
        applyKey(name);
}

void CommandRegistry::setShortcut(const QString &name, const QKeySequence &shortcut)
{
    if (!m_actions.contains(name))
        return;
    // While the command has yielded, the new key is just stored here and takes effect when
    // releaseKeys runs.
    m_keys.insert(name, shortcut);
    applyKey(name);
}

QAction *CommandRegistry::add(const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *a = m_actions.value(name);
    if (!a) {
        a = new QAction(caption, this);
        a->setObjectName(name);
        // A shortcut works wherever the action is placed, even in a hidden toolbar.
        a->setShortcutContext(Qt::ApplicationShortcut);
        connect(a, &QAction::triggered, this, [this, name] { emit triggered(name); });
        m_actions.insert(name, a);
        m_order << name;
        if (m_host)
            m_host->addAction(a);
    } else {
        // A known name keeps its action, its signal connection and its place in the order. Its key
        // is replaced below, so calling add without a shortcut clears the old one.
        a->setText(caption);
    }
    m_keys.insert(name, shortcut);
    applyKey(name);
    return a;
}

QAction *CommandRegistry::action(const QString &name) const { return m_actions.value(name); }

// Adds the commands known so far; add() passes later ones to the host itself, so the host may be
// set before or after the commands are made.
void CommandRegistry::setShortcutHost(QWidget *host)
{
    m_host = host;
    if (host)
        for (const QString &n : std::as_const(m_order))
            host->addAction(m_actions.value(n));
}

bool CommandRegistry::setVisible(const QString &name, bool visible)
{
    QAction *a = action(name);
    if (!a)
        return false;
    a->setVisible(visible);
    return true;
}

bool CommandRegistry::isVisible(const QString &name) const
{
    QAction *a = action(name);
    return a && a->isVisible();
}

bool CommandRegistry::setEnabled(const QString &name, bool enabled)
{
    QAction *a = action(name);
    if (!a)
        return false;
    a->setEnabled(enabled);
    return true;
}

bool CommandRegistry::isEnabled(const QString &name) const
{
    QAction *a = action(name);
    return a && a->isEnabled();
}

bool CommandRegistry::trigger(const QString &name)
{
    QAction *a = action(name);
    // A hidden action takes no shortcut in Qt either; a hidden command stays out of reach.
    if (!a || !a->isVisible() || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

void CommandRegistry::fill(QMenu *menu, const QStringList &names)
{
    for (const QString &n : names) {
        if (n == QLatin1String("-"))
            menu->addSeparator();
        else if (QAction *a = action(n))
            menu->addAction(a);
    }
}

void CommandRegistry::fill(QToolBar *toolbar, const QStringList &names)
{
    for (const QString &n : names) {
        if (n == QLatin1String("-"))
            toolbar->addSeparator();
        else if (QAction *a = action(n))
            toolbar->addAction(a);
    }
}

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent) { setSizeGripEnabled(true); }

// The returned index is the panel's handle for the other methods. Panels are appended and not
// removed, so it stays valid.
int StatusBar::addTextPanel(int width, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setFixedWidth(width);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(label);
    m_panels << label;
    return int(m_panels.size()) - 1;
}

int StatusBar::setLinkPanel(int width, const QString &caption, const QString &url)
{
    m_url = url;
    QLabel *label = m_linkIndex >= 0 ? m_panels[m_linkIndex] : nullptr;
    if (!label) {
        label = new QLabel(this);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // A label that opens links itself does not emit linkActivated, and neither the signal nor
        // the m_opensLinks switch below would work.
        label->setOpenExternalLinks(false);
        connect(label, &QLabel::linkActivated, this, [this] {
            // Reads m_url at the time of the click, so a later call with another address needs no
            // new connection.
            emit linkClicked(m_url);
            if (m_opensLinks)
                QDesktopServices::openUrl(QUrl::fromUserInput(m_url));
        });
        addPermanentWidget(label);
        m_panels << label;
        m_linkIndex = int(m_panels.size()) - 1;
    }
    label->setFixedWidth(width);
    // Escaping keeps a caption such as "A & B" or a quote in the address from breaking the markup.
    // Both values go into one arg() call, since with two calls a "%2F" in the address would be
    // taken for the second placeholder.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), caption.toHtmlEscaped()));
    // The label's text is markup, so panelText needs the caption kept apart.
    label->setProperty("plainCaption", caption);
    return m_linkIndex;
}

void StatusBar::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= m_panels.size())
        return;
    if (index == m_linkIndex)
        setLinkPanel(m_panels[index]->width(), text, m_url);
    else
        m_panels[index]->setText(text);
}

QString StatusBar::panelText(int index) const
{
    if (index < 0 || index >= m_panels.size())
        return QString();
    if (index == m_linkIndex)
        return m_panels[index]->property("plainCaption").toString();
    return m_panels[index]->text();
}

QLabel *StatusBar::panel(int index) const { return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr; }

ShellWindow::ShellWindow(QWidget *parent) : QMainWindow(parent)
{
    m_commands = new CommandRegistry(this);
    // The host is set before any command exists, so each add() puts its action on this window, and
    // its key works even if the command is in no menu.
    m_commands->setShortcutHost(this);
    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName(QStringLiteral("bmUstToolBar"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->setMovable(false);
    showKeysInToolTips(m_toolbar);

    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_nav = new NavBar(central);
    m_nav->setObjectName(QStringLiteral("navAnaMenu"));
    m_mdi = new MdiArea(central);
    row->addWidget(m_nav);
    // The stretch factor gives the spare width to the documents, not to the navigation bar.
    row->addWidget(m_mdi, 1);
    setCentralWidget(central);

    m_status = new StatusBar(this);
    setStatusBar(m_status);
}

QMenu *ShellWindow::addSubMenu(const QString &name, const QString &caption)
{
    // A second call with the same name returns the first menu and ignores the new caption.
    if (QMenu *m = m_menus.value(name))
        return m;
    QMenu *m = menuBar()->addMenu(caption);
    m->setObjectName(name);
    m_menus.insert(name, m);
    return m;
}

void ShellWindow::setSubMenuVisible(const QString &name, bool visible)
{
    // The menu's entry in the menu bar is its menuAction; the QMenu widget itself is just the
    // popup, so hiding that would leave the entry in place.
    if (QMenu *m = m_menus.value(name))
        m->menuAction()->setVisible(visible);
}

bool ShellWindow::isSubMenuVisible(const QString &name) const
{
    QMenu *m = m_menus.value(name);
    // An unknown name counts as not visible.
    return m && m->menuAction()->isVisible();
}

} // namespace ui
