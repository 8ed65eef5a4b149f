#pragma once
// The data grid widget of every list and line table: a table over a GridView with a find panel, filter
// buttons in the column headers, footer summaries, a row indicator and a navigator.
//
// A list:        grid->setColumns(cols); grid->setSummaries({{"BORC", SummaryKind::Sum, ",0.00 ;-,0.00 "}});
//                grid->setData(std::make_shared<RowSetData>(query.openAll()));
//                grid->restoreLayout(GridAyarKlasoru + "CariEkstre.ini"); grid->view()->clearFilter(); ...
// A line table:  auto lines = std::make_shared<MemTable>(fields); grid->setData(lines); grid->setReadOnly(false);
// Everything about rows (filter, find, sorting, sums, focus) lives in view(), usable without a window.

#include "platform/ui/grid/gridview.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPrinter;
class QToolButton;

namespace ui {

class DataGrid;

// Qt model over a GridView: one row per visible row, one column per design column (the header keeps their
// visual order and visibility). Only the rows on screen are ever asked for.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(GridView *view, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool editable(int column) const;
    void setReadOnly(bool ro) { readOnly_ = ro; }
    void setIndicatorRow(int row);
    void reset() { beginResetModel(); endResetModel(); }
    // Rows that came in or left in the view's order (the view holds them already).
    void inserted(int first, int count)
    {
        beginInsertRows({}, first, first + count - 1);
        endInsertRows();
    }
    void removed(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        endRemoveRows();
    }

signals:
    void editRefused(const QString &message);

private:
    GridView *view_;
    bool readOnly_ = true;
    int indicator_ = -1;
};

// Column header that draws a filter button at the right of each filterable column.
class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    GridHeader(GridView *view, QWidget *parent);
    void setFilterButtons(bool on) { buttons_ = on; viewport()->update(); }
    bool filterButtons() const { return buttons_; }
    QRect filterButtonRect(int logical) const;  // in header coordinates
    // The width a section needs to show its caption whole: text, sort arrow, margins and filter button.
    int captionWidth(int logical) const;

signals:
    void filterButtonClicked(int logical);

protected:
    void paintSection(QPainter *p, const QRect &rect, int logical) const override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool hasButton(int logical) const;
    GridView *view_;
    bool buttons_ = true;
};

class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    GridDelegate(GridView *view, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &opt, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &opt, const QModelIndex &index) override;
    // A cell of one line of plain text draws its text laid out once and kept (by text and width): rows that
    // move on screen, as under a new line on top, are not shaped again on every repaint.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    std::function<void(int)> moveRow;   // Up/Down in an open text editor: post, then the line above or below
    std::function<void()> enterPressed; // Enter in an open editor: post, then what the grid does with Enter

protected:
    bool eventFilter(QObject *editor, QEvent *e) override;

private:
    GridView *view_;
    mutable QHash<QString, QStaticText> texts_; // by width and text, for textsFont_
    mutable QFont textsFont_;
};

class DataGrid : public QWidget
{
    Q_OBJECT
public:
    enum NavigatorButton {
        First = 1, PriorPage = 2, Prior = 4, Next = 8, NextPage = 16, Last = 32,
        Append = 64, Insert = 128, Delete = 256, Refresh = 512
    };
    Q_DECLARE_FLAGS(NavigatorButtons, NavigatorButton)

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    GridView *view() const { return view_; }
    QTableView *table() const { return table_; }
    GridHeader *header() const { return header_; }
    GridModel *model() const { return model_; }

    void setData(std::shared_ptr<GridData> data);
    void setColumns(std::vector<GridColumn> columns);
    void setSummaries(std::vector<SummaryItem> items);

    // Options of the view.
    void setReadOnly(bool ro);               // lists are read-only; line tables edit in place
    bool isReadOnly() const { return readOnly_; }
    void setRowHeight(int px);
    // Rows as high as their wrapped text. Every row is then measured: only for short lists.
    void setRowsGrowWithText(bool on);
    void setHeaderHeight(int px);
    void setIndicatorVisible(bool on);
    void setFooterVisible(bool on);
    void setFilterButtonsVisible(bool on);
    void setFilterBoxVisible(bool on);       // the line under the grid that shows an active filter
    void setNavigatorVisible(bool on);
    void setNavigatorButtons(NavigatorButtons b);
    void setNavigatorTextTemplate(const QString &t);  // "[RecordIndex] / [RecordCount]"
    QString navigatorText() const;
    void setWheelMovesFocus(bool on);        // one row per wheel step instead of scrolling
    void setEnterMovesToNextCell(bool on);   // line tables: Enter goes to the next cell
    void setColumnCustomization(bool on);    // header menu that shows hidden columns
    void setShowEditErrors(bool on) { showEditErrors_ = on; }  // a refused cell value as a message box
    void setColumnsFillWidth(bool on);       // visible columns share the width of the grid

    // Find panel.
    void setFindPrompt(const QString &prompt);
    void setFindDelay(int ms);
    void setFindMode(FindMode m);
    void setFindUpperCase(bool on);          // typed letters turned to Turkish upper case ("i" -> "İ")
    void setFindExtendedSyntax(bool on);     // words, "phrases" and -exclusions
    void showFindPanel();                    // shown and kept, focus into its box
    void hideFindPanel();
    void toggleFindPanel();
    bool isFindPanelVisible() const;
    void focusFindPanel();
    QLineEdit *findEdit() const { return findEdit_; }
    void applyFindNow();                     // applies the typed text without waiting for the delay

    // Focus and editing.
    int focusedRow() const { return view_->focusedRow(); }
    int focusedDataRow() const { return view_->focusedDataRow(); }
    void setFocusedRow(int viewRow);
    void focusCell(int viewRow, const QString &column, bool edit = false);
    int focusedColumn() const;
    // Line tables: a new empty row at the end / before the focused row, focused on the given column.
    int appendRow(const QString &focusColumn = {});
    int insertRow(const QString &focusColumn = {});
    void deleteFocusedRow();

    // Layout file (one per grid, section "GridView"): true when a file was read.
    bool storeLayout(const QString &path) const;
    bool restoreLayout(const QString &path);

    // Excel export of every shown row in the visible columns (typed cells). Errors come back in *error.
    bool exportToExcel(const QString &path, QString *error = nullptr) const;
    // Asks for the file (default extension "XLSX"); false when cancelled or failed.
    bool exportToExcelWithDialog(QString *error = nullptr);
    void printPreview(const QString &title = {});
    bool printToPdf(const QString &path, const QString &title = {}) const;
    void print(QPrinter *printer, const QString &title = {}) const;

signals:
    void cellClicked(int viewRow, int column);
    void cellDoubleClicked(int viewRow, int column);
    // The button of a Button column clicked in a row (the row is focused first).
    void buttonClicked(int viewRow, const QString &column);
    void enterPressed(int viewRow);
    void focusedRowChanged(int previous, int current);
    void dataEdited();                      // after a posted edit, an appended, inserted or deleted row
    void editRefused(const QString &message);
    void findPanelShown(bool shown);
    void refreshRequested();                // the navigator's refresh button

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void applyColumns();
    void onRowsReset();
    void onFocusChanged(int prev, int cur);
    void updateNavigator();
    void updateFilterBox();
    void showFilterPopup(int logical);
    void showColumnMenu(const QPoint &pos);
    void onHeaderClicked(int logical);
    void moveToNextCell();
    int firstEditableColumn() const;
    int currentOrFirstColumn() const;

    GridView *view_;
    GridModel *model_;
    QTableView *table_;
    GridHeader *header_;
    GridDelegate *delegate_;
    QWidget *findBar_;
    QLineEdit *findEdit_;
    QTimer findTimer_;
    QWidget *footer_;
    QWidget *filterBox_;
    QLabel *filterLabel_;
    QWidget *navigator_;
    QLabel *navLabel_;
    QList<QToolButton *> navButtons_;
    QString navTemplate_ = QStringLiteral("[RecordIndex] / [RecordCount]");
    bool readOnly_ = true;
    bool syncing_ = false;
    bool wheelMovesFocus_ = false;
    bool enterNextCell_ = false;
    bool columnCustomization_ = true;
    bool findUpper_ = false;
    bool filterBoxEnabled_ = true;
    bool footerVisible_ = false;
    bool showEditErrors_ = true;
    bool fillWidth_ = false;
    int wheelRemainder_ = 0;
    friend class GridFooter;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataGrid::NavigatorButtons)

// Lookup items from any source: the key field's value and the list field's text of every row.
std::vector<LookupItem> lookupItems(const GridData &source, const QString &keyField, const QString &listField);

} // namespace ui
