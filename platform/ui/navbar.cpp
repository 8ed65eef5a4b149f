/*
 * Keeps one list of groups and items and shows it in two forms: a scrolling column of headers with
 * item buttons, and a narrow strip of buttons with menus. Setters change the stored state and then
 * call refresh(), which carries it over to the widgets; the menus are built from the same state by
 * fillMenu() when they open. Item clicks from both forms end in clickItem(), which checks the
 * state again and emits itemClicked. Entries are found by name through group() and item(), so a
 * name has to be unique across both kinds.
 */
#include "platform/ui/navbar.h"

#include "platform/ui/uitexts.h"

#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

NavBar::NavBar(QWidget *parent) : QWidget(parent)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("navBarToggle"));
    m_toggle->setText(QStringLiteral("☰"));
    m_toggle->setAutoRaise(true);
    m_toggle->setToolTip(uiText(QStringLiteral("NavBarCollapse")));
    connect(m_toggle, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    root->addWidget(m_toggle, 0, Qt::AlignLeft);

    m_wide = new QScrollArea(this);
    m_wide->setWidgetResizable(true);
    m_wide->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(m_wide);
    m_wideLayout = new QVBoxLayout(content);
    m_wideLayout->setContentsMargins(2, 2, 2, 2);
    m_wideLayout->setSpacing(1);
    // The stretch stays last and pushes the groups to the top; addGroup() counts on it when it
    // works out where to insert.
    m_wideLayout->addStretch(1);
    m_wide->setWidget(content);
    root->addWidget(m_wide, 1);

    m_narrowPanel = new QWidget(this);
    m_narrowLayout = new QVBoxLayout(m_narrowPanel);
    m_narrowLayout->setContentsMargins(2, 2, 2, 2);
    m_narrowLayout->setSpacing(1);
    m_narrowLayout->addStretch(1);
    m_narrowPanel->hide();
    root->addWidget(m_narrowPanel, 1);
    // The strip is exactly as wide as its captions need; the window beside it takes the rest.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

// Groups are plain structs, so they are deleted here; the widgets they point to belong to their Qt
// parents.
NavBar::~NavBar() { qDeleteAll(m_groups); }

void NavBar::changeEvent(QEvent *e)
{
    // A new font or style gives the captions new widths.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

// Both widths are fixed by the size policy, so this hint decides the real width. Whatever changes
// a caption, a font or the form must call updateGeometry() to have it asked for again.
QSize NavBar::sizeHint() const
{
    // As wide as its widest caption in the fonts it is drawn with, so that no group or item name is cut.
    if (!m_collapsed) {
        const QMargins outer = m_wideLayout->contentsMargins();
        int width = 200;
        // Hidden and folded entries count too, so the bar does not change width when a group is
        // opened or an item hidden. An item button wanting 230 pixels gives 230 + 12 + 0 + 2 + 2 =
        // 246 with the margins set in this class.
        for (const Group *g : m_groups) {
            width = std::max(width, g->header->sizeHint().width() + outer.left() + outer.right());
            const QMargins inner = g->bodyLayout->contentsMargins();
            for (const Item &i : g->items)
                if (!i.separator)
                    width = std::max(width, i.button->sizeHint().width() + inner.left() + inner.right() +
                                                outer.left() + outer.right());
        }
        // room for the scroll bar when the expanded groups are taller than the window
        return QSize(width + style()->pixelMetric(QStyle::PM_ScrollBarExtent), 300);
    }
    int width = 48;
    const QMargins m = m_narrowLayout->contentsMargins();
    for (const Group *g : m_groups)
        if (g->narrow) {
            // The menu arrow is drawn in the button's corner, over the centred caption, and its size hint leaves
            // no room for it: as much again on the left keeps the caption clear of it.
            const int arrow = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, g->narrow);
            // A button wanting 100 pixels with a 12 pixel arrow gives 100 + 24 + 2 + 2 = 128;
            // short captions stay at the minimum of 48.
            width = std::max(width, g->narrow->sizeHint().width() + 2 * arrow + m.left() + m.right());
        }
    return QSize(width, 300);
}

NavBar::Group *NavBar::group(const QString &name)
{
    for (Group *g : m_groups)
        if (g->name == name)
            return g;
    return nullptr;
}

const NavBar::Group *NavBar::group(const QString &name) const
{
    return const_cast<NavBar *>(this)->group(name);
}

// The pointer leads into the group's item list, so it holds only until something is added to that
// group. Separators have no name and are passed over. owner is written only when the item is
// found.
NavBar::Item *NavBar::item(const QString &name, Group **owner)
{
    for (Group *g : m_groups)
        for (Item &i : g->items)
            if (!i.separator && i.name == name) {
                if (owner)
                    *owner = g;
                return &i;
            }
    return nullptr;
}

const NavBar::Item *NavBar::item(const QString &name, const Group **owner) const
{
    // A const Group ** cannot be passed where a Group ** is wanted, hence the local. Unlike the
    // other overload, this one sets owner to nullptr when nothing is found.
    Group *g = nullptr;
    const Item *i = const_cast<NavBar *>(this)->item(name, &g);
    if (owner)
        *owner = g;
    return i;
}

bool NavBar::addGroup(const QString &name, const QString &caption, const QIcon &icon)
{
    // Groups and items share one set of names, because caption(), button() and the visibility
    // calls take either kind without being told which.
    if (name.isEmpty() || hasGroup(name) || hasItem(name))
        return false;
    auto *g = new Group;
    g->name = name;
    g->caption = caption;
    g->icon = icon;

    QWidget *content = m_wide->widget();
    g->header = new QPushButton(content);
    g->header->setObjectName(name);
    g->header->setText(caption);
    g->header->setCheckable(true);
    // Checked before the signal is connected, to match the expanded default of a new group without
    // running the handler.
    g->header->setChecked(true);
    g->header->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 3px 6px; }"));
    g->header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = g->header->font();
    bold.setBold(true);
    g->header->setFont(bold);
    // A click on the header first flips its checked state; the handler then stores that state as
    // expanded and refreshes the group.
    connect(g->header, &QPushButton::toggled, this, [this, g](bool on) { setGroupExpanded(g->name, on); });

    g->body = new QWidget(content);
    g->bodyLayout = new QVBoxLayout(g->body);
    g->bodyLayout->setContentsMargins(12, 0, 0, 4);
    g->bodyLayout->setSpacing(0);

    // before the trailing stretch
    const int at = m_wideLayout->count() - 1;
    // With one group present the layout holds header, body and stretch, so at is 2: the new header
    // goes to 2, its body to 3, and the stretch moves on to 4.
    m_wideLayout->insertWidget(at, g->header);
    m_wideLayout->insertWidget(at + 1, g->body);

    g->narrow = new QToolButton(m_narrowPanel);
    g->narrow->setObjectName(name + QStringLiteral("_narrow"));
    g->narrow->setIcon(icon);
    g->narrow->setText(caption); // the strip is as wide as its longest group name: no name is cut
    g->narrow->setToolTip(caption);
    g->narrow->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    g->narrow->setPopupMode(QToolButton::InstantPopup);
    g->narrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g->menu = new QMenu(g->narrow);
    g->narrow->setMenu(g->menu);
    // Filling at opening time spares the setters from keeping the menu up to date.
    connect(g->menu, &QMenu::aboutToShow, this, [this, g] { fillMenu(*g); });
    m_narrowLayout->insertWidget(m_narrowLayout->count() - 1, g->narrow);

    m_groups.append(g);
    updateGeometry();
    refresh(*g);
    return true;
}

bool NavBar::addItem(const QString &groupName, const QString &name, const QString &caption, const QIcon &icon)
{
    Group *g = group(groupName);
    if (!g || name.isEmpty() || hasGroup(name) || hasItem(name))
        return false;
    Item i;
    i.name = name;
    i.caption = caption;
    // The body is the parent, so hiding it when the group folds hides the buttons without touching
    // their own visible setting.
    i.button = new QPushButton(icon, caption, g->body);
    i.button->setObjectName(name);
    i.button->setFlat(true);
    i.button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 6px; }"));
    i.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The handler captures the name rather than the Item, whose address may change when the list
    // grows.
    connect(i.button, &QPushButton::clicked, this, [this, name] { clickItem(name); });
    g->bodyLayout->addWidget(i.button);
    g->items.append(i);
    // Also looks at the separators again: one that stood last may now have a visible item after
    // it.
    refresh(*g);
    updateGeometry();
    return true;
}

void NavBar::addSeparator(const QString &groupName)
{
    Group *g = group(groupName);
    if (!g)
        return;
    // A separator lives in the item list to keep its place among the buttons. It has a line but no
    // button, so every loop over the items must test separator before using button.
    Item i;
    i.separator = true;
    i.line = new QFrame(g->body);
    i.line->setFrameShape(QFrame::HLine);
    i.line->setFrameShadow(QFrame::Sunken);
    g->bodyLayout->addWidget(i.line);
    g->items.append(i);
}

bool NavBar::hasGroup(const QString &name) const { return group(name) != nullptr; }
bool NavBar::hasItem(const QString &name) const { return item(name) != nullptr; }

QStringList NavBar::groupNames() const
{
    QStringList out;
    for (const Group *g : m_groups)
        out << g->name;
    return out;
}

QStringList NavBar::itemNames(const QString &groupName) const
{
    QStringList out;
    if (const Group *g = group(groupName))
        for (const Item &i : g->items)
            if (!i.separator)
                out << i.name;
    return out;
}

QString NavBar::caption(const QString &name) const
{
    if (const Group *g = group(name))
        return g->caption;
    if (const Item *i = item(name))
        return i->caption;
    return QString();
}

void NavBar::setItemVisible(const QString &name, bool visible)
{
    if (Group *g = group(name)) {
        g->visible = visible;
        refresh(*g);
        return;
    }
    Group *owner = nullptr;
    // The item's own flag is stored even while its group is hidden; it takes effect when the group
    // comes back.
    if (Item *i = item(name, &owner)) {
        i->visible = visible;
        refresh(*owner);
    }
}

bool NavBar::isItemVisible(const QString &name) const
{
    if (const Group *g = group(name))
        return g->visible;
    // Tells the item's own setting only; isItemReachable() takes the group into account as well.
    const Item *i = item(name);
    return i && i->visible;
}

bool NavBar::isItemReachable(const QString &name) const
{
    if (const Group *g = group(name))
        return g->visible;
    const Group *owner = nullptr;
    const Item *i = item(name, &owner);
    // Whether the group is expanded does not matter here: an item in a folded group still counts
    // as reachable, and the narrow menu lists it.
    return i && i->visible && owner->visible;
}

void NavBar::setItemEnabled(const QString &name, bool enabled)
{
    Group *owner = nullptr;
    if (Item *i = item(name, &owner)) {
        i->enabled = enabled;
        refresh(*owner);
    } else if (Group *g = group(name)) {
        // A group's enabled state is kept in its two buttons alone. refresh() leaves it as it is,
        // and the items keep their own enabled flags.
        g->header->setEnabled(enabled);
        g->narrow->setEnabled(enabled);
    }
}

void NavBar::setGroupExpanded(const QString &groupName, bool expanded)
{
    Group *g = group(groupName);
    // An unchanged state ends here, as does an unknown group, so no needless refresh runs.
    if (!g || g->expanded == expanded)
        return;
    g->expanded = expanded;
    refresh(*g);
}

bool NavBar::isGroupExpanded(const QString &groupName) const
{
    const Group *g = group(groupName);
    return g && g->expanded;
}

void NavBar::setCollapsed(bool collapsed)
{
    if (m_collapsed == collapsed)
        return;
    // The flag has to change before updateGeometry(), because sizeHint() picks its branch by it.
    // The signal comes last, when the visible form and the tooltip already match the new state.
    m_collapsed = collapsed;
    m_wide->setVisible(!collapsed);
    m_narrowPanel->setVisible(collapsed);
    m_toggle->setToolTip(uiText(collapsed ? QStringLiteral("NavBarExpand") : QStringLiteral("NavBarCollapse")));
    updateGeometry();
    emit collapsedChanged(collapsed);
}

bool NavBar::clickItem(const QString &name)
{
    const Item *i = item(name);
    // The checks are made here and not left to the buttons, since callers can come in by name
    // without any widget. A group's name or an unknown one finds no item and returns false.
    if (!i || !i->enabled || !isItemReachable(name))
        return false;
    emit itemClicked(name);
    return true;
}

QAbstractButton *NavBar::button(const QString &name) const
{
    if (const Group *g = group(name))
        return g->header;
    const Item *i = item(name);
    return i ? i->button : nullptr;
}

QToolButton *NavBar::narrowButton(const QString &groupName) const
{
    const Group *g = group(groupName);
    return g ? g->narrow : nullptr;
}

QMenu *NavBar::narrowMenu(const QString &groupName) const
{
    const Group *g = group(groupName);
    if (!g)
        return nullptr;
    // Filled before it is returned, so a caller sees the current entries without opening the menu.
    // Each fill clears the previous actions, so pointers to them must not be kept across calls.
    const_cast<NavBar *>(this)->fillMenu(*const_cast<Group *>(g));
    return g->menu;
}

// Carries the stored state of one group over to its widgets. It can be called repeatedly, and has
// to be after any change to visible, expanded or an item's flags.
void NavBar::refresh(Group &g)
{
    g.header->setVisible(g.visible);
    g.body->setVisible(g.visible && g.expanded);
    g.narrow->setVisible(g.visible);
    {
        // Without the block, setChecked() would emit toggled and lead back into setGroupExpanded()
        // while the refresh is still running.
        const QSignalBlocker block(g.header);
        g.header->setChecked(g.expanded);
    }
    // A group without an icon of its own shows an arrow instead, which therefore has to be chosen
    // anew whenever the group folds or opens.
    g.header->setIcon(!g.icon.isNull() ? g.icon
                                       : style()->standardIcon(g.expanded ? QStyle::SP_ArrowDown : QStyle::SP_ArrowRight));
    // A separator shows only between visible items.
    bool seenVisible = false;
    for (int k = 0; k < g.items.size(); ++k) {
        Item &i = g.items[k];
        if (i.separator) {
            bool laterVisible = false;
            // Looks ahead for a visible item in the rest of the list. With a visible A, a line and
            // a hidden B the line is hidden; it returns once B is shown.
            for (int m = k + 1; m < g.items.size() && !laterVisible; ++m)
                laterVisible = !g.items[m].separator && g.items[m].visible;
            i.line->setVisible(seenVisible && laterVisible);
            continue;
        }
        i.button->setVisible(i.visible);
        i.button->setEnabled(i.enabled);
        seenVisible = seenVisible || i.visible;
    }
}

// Rebuilds the narrow form's menu from the stored items. Invisible items are left out, while
// disabled ones are listed greyed.
void NavBar::fillMenu(Group &g)
{
    g.menu->clear();
    bool pendingSeparator = false;
    for (const Item &i : std::as_const(g.items)) {
        if (i.separator) {
            // A separator is only noted here and is added when a visible item follows, so the menu
            // neither starts nor ends with one. For A, line, hidden B, line, C the two lines merge
            // into one: A, line, C.
            pendingSeparator = !g.menu->actions().isEmpty();
            continue;
        }
        if (!i.visible)
            continue;
        if (pendingSeparator) {
            g.menu->addSeparator();
            pendingSeparator = false;
        }
        // An Item stores no icon, so the one on its wide button is used.
        QAction *a = g.menu->addAction(i.button->icon(), i.caption);
        a->setObjectName(i.name);
        a->setEnabled(i.enabled);
        const QString name = i.name;
        // The action goes through clickItem() with a copy of the name, so the item's state is
        // checked again at the moment of the click.
        connect(a, &QAction::triggered, this, [this, name] { clickItem(name); });
    }
}

} // namespace ui
