#pragma once
// The main window's building blocks: a tabbed multiple-document area, a registry of named commands shared by
// menus, toolbars and the navigation bar, and a status bar with text panels and one link.

#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QSet>
#include <QStatusBar>
#include <QStringList>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolBar;

class QKeyEvent;

namespace ui {

class NavBar;

// Children as tabs, 200 x 20, which the user can drag; a close button on the active tab and on the tab
// under the mouse; a middle click closes a tab. Children are shown maximised and freed when closed.
class MdiArea : public QMdiArea {
    Q_OBJECT
public:
    static constexpr int TabWidth = 200;
    static constexpr int TabHeight = 20;

    explicit MdiArea(QWidget *parent = nullptr);

    // Adds the widget as a maximised child and activates it. The widget is freed when its tab closes.
    QMdiSubWindow *addChild(QWidget *widget);
    // The child window that shows the widget, or nullptr.
    QMdiSubWindow *subWindowOf(const QWidget *widget) const;
    // Brings an open child to the front; returns false when the widget is not a child here.
    bool activateChild(const QWidget *widget);

    QTabBar *tabBar() const;
    // The child window behind a tab.
    QMdiSubWindow *subWindowAtTab(int index) const;
    // Which tabs show a close button right now.
    bool closeButtonShown(int index) const;

    // The client area's pictures: a background stretched over it and a logo in its middle.
    void setBackgroundPicture(const QPixmap &picture);
    void setLogoPicture(const QPixmap &picture);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    QPixmap m_logo;
    void hookTabBar();
    void updateCloseButtons();
    int m_hoverTab = -1;
    QTabBar *m_hooked = nullptr;
};

// Named commands as QActions: one action per name, placed in any number of menus and toolbars, shown,
// hidden, enabled and triggered by name.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    explicit CommandRegistry(QObject *parent = nullptr);

    // Creates the action (or returns the existing one of that name, updating its caption and shortcut).
    QAction *add(const QString &name, const QString &caption, const QKeySequence &shortcut = QKeySequence());
    // A command's key. It works application-wide, except while the focused window has a key of its own that
    // is the same (a list's Ctrl+1 beside the main toolbar's): then the window's own command owns the key, so
    // that a key never has two holders at once (Qt runs neither of two).
    void setShortcut(const QString &name, const QKeySequence &shortcut);
    QKeySequence shortcut(const QString &name) const { return m_keys.value(name); }
    QAction *action(const QString &name) const;
    bool contains(const QString &name) const { return m_actions.contains(name); }
    QStringList names() const { return m_order; }

    // Unknown names are ignored and return false.
    bool setVisible(const QString &name, bool visible);
    bool isVisible(const QString &name) const;
    bool setEnabled(const QString &name, bool enabled);
    bool isEnabled(const QString &name) const;
    // Runs the command as a click would: only when it is visible and enabled.
    bool trigger(const QString &name);

    // The window whose keys reach the shortcuts of every command, wherever the command is placed (an
    // action only in a closed menu or a hidden toolbar would otherwise not hear its key).
    void setShortcutHost(QWidget *host);

    // Adds the named actions to a menu or toolbar in order; "-" is a separator.
    void fill(QMenu *menu, const QStringList &names);
    void fill(QToolBar *toolbar, const QStringList &names);

signals:
    void triggered(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyKey(const QString &name);
    void releaseKeys();

    QHash<QString, QAction *> m_actions;
    QHash<QString, QKeySequence> m_keys;
    QSet<QString> m_yielded; // commands whose key the focused window holds right now
    static bool isTextBox(const QWidget *w);
    static bool isEditingStandard(const QKeyEvent *k);
    bool commandHolds(QWidget *focus, const QKeySequence &key) const;
    QStringList m_order;
    QWidget *m_host = nullptr;
};

// Text panels of given widths, and one link panel that reports (and by default opens) its address.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    int addTextPanel(int width, const QString &text = QString());
    // The link panel; there is one, a second call changes it.
    int setLinkPanel(int width, const QString &caption, const QString &url);
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;
    QLabel *panel(int index) const;
    int panelCount() const { return int(m_panels.size()); }
    int linkPanelIndex() const { return m_linkIndex; }
    QString linkUrl() const { return m_url; }
    // When off, a click only emits linkClicked() (tests, or a caller that opens it its own way).
    void setOpensLinks(bool open) { m_opensLinks = open; }

signals:
    void linkClicked(const QString &url);

private:
    QList<QLabel *> m_panels;
    int m_linkIndex = -1;
    QString m_url;
    bool m_opensLinks = true;
};

// A main window made of these blocks: menu bar, a toolbar row, the navigation bar on the left, the
// tabbed document area and the status bar.
class ShellWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ShellWindow(QWidget *parent = nullptr);

    MdiArea *mdiArea() const { return m_mdi; }
    NavBar *navBar() const { return m_nav; }
    CommandRegistry *commands() const { return m_commands; }
    StatusBar *statusPanels() const { return m_status; }
    QToolBar *quickToolBar() const { return m_toolbar; }

    // A sub-menu of the menu bar under a name (SubCari ...), shown and hidden by that name.
    QMenu *addSubMenu(const QString &name, const QString &caption);
    QMenu *subMenu(const QString &name) const { return m_menus.value(name); }
    void setSubMenuVisible(const QString &name, bool visible);
    bool isSubMenuVisible(const QString &name) const;

private:
    MdiArea *m_mdi;
    NavBar *m_nav;
    CommandRegistry *m_commands;
    StatusBar *m_status;
    QToolBar *m_toolbar;
    QHash<QString, QMenu *> m_menus;
};

} // namespace ui
