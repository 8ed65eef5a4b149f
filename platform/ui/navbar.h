#pragma once
// The navigation bar on the left of the main window: collapsible groups of items. Each group and item
// has a name (nbCari, niCariEkstre ...) by which it is shown, hidden and reported when clicked.
// Collapsed, the bar is a narrow strip of group buttons whose items drop down as a menu.

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QFrame;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace ui {

class NavBar : public QWidget {
    Q_OBJECT
public:
    explicit NavBar(QWidget *parent = nullptr);
    ~NavBar() override;

    // Names are unique over groups and items; adding a name twice, or an item to an unknown group,
    // is ignored and returns false.
    bool addGroup(const QString &name, const QString &caption, const QIcon &icon = QIcon());
    bool addItem(const QString &group, const QString &name, const QString &caption, const QIcon &icon = QIcon());
    void addSeparator(const QString &group);

    bool hasGroup(const QString &name) const;
    bool hasItem(const QString &name) const;
    QStringList groupNames() const;
    QStringList itemNames(const QString &group) const;
    QString caption(const QString &name) const;

    // For groups and items alike. A hidden group hides its items without changing their own setting:
    // they come back with the group.
    void setItemVisible(const QString &name, bool visible);
    bool isItemVisible(const QString &name) const;
    // Whether the user can reach the entry now: it and its group are visible.
    bool isItemReachable(const QString &name) const;
    void setItemEnabled(const QString &name, bool enabled);

    void setGroupExpanded(const QString &group, bool expanded);
    bool isGroupExpanded(const QString &group) const;

    // The narrow menu form.
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }

    // Clicks an item as the user would; does nothing when it is not reachable or disabled.
    // Returns whether itemClicked was emitted.
    bool clickItem(const QString &name);

    // The wide form's button of a group or item (for key access and tests), or nullptr.
    QAbstractButton *button(const QString &name) const;
    // The narrow form's button of a group, and the menu it drops down (rebuilt each time it opens).
    QToolButton *narrowButton(const QString &group) const;
    QMenu *narrowMenu(const QString &group) const;
    QToolButton *collapseButton() const { return m_toggle; }

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *e) override;

signals:
    void itemClicked(const QString &name);
    void collapsedChanged(bool collapsed);

private:
    struct Item {
        QString name, caption;
        bool visible = true, enabled = true, separator = false;
        QPushButton *button = nullptr;
        QFrame *line = nullptr;
    };
    struct Group {
        QString name, caption;
        QIcon icon;
        bool visible = true, expanded = true;
        QPushButton *header = nullptr;
        QWidget *body = nullptr;
        QVBoxLayout *bodyLayout = nullptr;
        QToolButton *narrow = nullptr;
        QMenu *menu = nullptr;
        QList<Item> items;
    };
    Group *group(const QString &name);
    const Group *group(const QString &name) const;
    Item *item(const QString &name, Group **owner = nullptr);
    const Item *item(const QString &name, const Group **owner = nullptr) const;
    void refresh(Group &g);
    void fillMenu(Group &g);

    QList<Group *> m_groups;
    bool m_collapsed = false;
    QToolButton *m_toggle = nullptr;
    QScrollArea *m_wide = nullptr;
    QVBoxLayout *m_wideLayout = nullptr;
    QWidget *m_narrowPanel = nullptr;
    QVBoxLayout *m_narrowLayout = nullptr;
};

} // namespace ui
