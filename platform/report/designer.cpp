/*
 * Runs the screen on which a report layout is drawn and edited: a canvas of bands with their
 * objects, a tree of dataset fields to drag from, and a table of the selection's properties. The
 * layout inside the report is the one model; canvas items hold shared pointers into it and are
 * thrown away and made again by rebuild(). Mouse, key, drop and table edits end in a Designer
 * method that changes the layout and calls setModified(), which queues one rebuild for after the
 * current event. m_band and m_object carry the selection across rebuilds, with both null meaning
 * the page. m_filling mutes the selection and cell signals while code itself fills the scene or
 * table. The layout is in millimetres and the canvas in pixels, with kScale between them.
 */
#include "platform/report/designer.h"

#include "platform/report/barcode.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"

#include <QAction>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QDragEnterEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include "platform/ui/barkeys.h"
#include "platform/ui/message.h"
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace report {

namespace {

// Private drag format: dataset name, a tab, field name, in UTF-8. FieldTree writes it and
// DesignCanvas::dropEvent splits it again, so both must change together.
const char *kFieldMime = "application/x-velmora-field";
constexpr double kCaption = 16; // scene pixels above each band for its name
// Pixels between the bottom of a band and the caption of the next one; bandAt() counts them to the
// upper band.
constexpr double kGap = 6;
// Side of the square in the lower right corner that resizes an object; painting and the mouse
// press test both use it.
constexpr double kHandle = 7;

// Rounds to the half millimetre grid: 12.3 doubles to 24.6, rounds to 25 and gives 12.5, while
// 12.2 gives 12.0.
double snap(double mm)
{
    return std::round(mm * 2.0) / 2.0;
}

// Vertical zone of a band type on the page, used by addBand() to find where a new band goes. Data,
// group and child bands share rank 3, so their order among themselves is left to the user.
int bandRank(BandType t)
{
    switch (t) {
    case BandType::ReportTitle: return 0;
    case BandType::PageHeader: return 1;
    case BandType::ColumnHeader: return 2;
    case BandType::DataHeader:
    case BandType::GroupHeader:
    case BandType::MasterData:
    case BandType::DetailData:
    case BandType::Child:
    case BandType::GroupFooter:
    case BandType::DataFooter: return 3;
    case BandType::ReportSummary: return 4;
    case BandType::PageFooter: return 5;
    }
    return 3;
}

// Turkish name of a band type, for the add menu and the strip above each band on the canvas.
QString bandCaption(BandType t)
{
    switch (t) {
    case BandType::ReportTitle: return QStringLiteral("Rapor Başlığı");
    case BandType::PageHeader: return QStringLiteral("Sayfa Başlığı");
    case BandType::ColumnHeader: return QStringLiteral("Sütun Başlığı");
    case BandType::DataHeader: return QStringLiteral("Veri Başlığı");
    case BandType::MasterData: return QStringLiteral("Ana Veri");
    case BandType::DetailData: return QStringLiteral("Alt Veri");
    case BandType::DataFooter: return QStringLiteral("Veri Altlığı");
    case BandType::GroupHeader: return QStringLiteral("Grup Başlığı");
    case BandType::GroupFooter: return QStringLiteral("Grup Altlığı");
    case BandType::Child: return QStringLiteral("Alt Bant");
    case BandType::ReportSummary: return QStringLiteral("Rapor Özeti");
    case BandType::PageFooter: return QStringLiteral("Sayfa Altlığı");
    }
    return {};
}

// Stem that addBand() hands to uniqueName(). Unlike bandCaption() it ends up in the layout as part
// of the band's name, by which other bands refer to their parent.
QString baseName(BandType t)
{
    switch (t) {
    case BandType::ReportTitle: return QStringLiteral("ReportTitle");
    case BandType::PageHeader: return QStringLiteral("PageHeader");
    case BandType::ColumnHeader: return QStringLiteral("ColumnHeader");
    case BandType::DataHeader: return QStringLiteral("Header");
    case BandType::MasterData: return QStringLiteral("MasterData");
    case BandType::DetailData: return QStringLiteral("DetailData");
    case BandType::DataFooter: return QStringLiteral("Footer");
    case BandType::GroupHeader: return QStringLiteral("GroupHeader");
    case BandType::GroupFooter: return QStringLiteral("GroupFooter");
    case BandType::Child: return QStringLiteral("Child");
    case BandType::ReportSummary: return QStringLiteral("ReportSummary");
    case BandType::PageFooter: return QStringLiteral("PageFooter");
    }
    return QStringLiteral("Band");
}

// Stem for the name of a new object; a new text object also shows that name as its first content.
QString objectBase(ObjectKind k)
{
    switch (k) {
    case ObjectKind::Text: return QStringLiteral("Memo");
    case ObjectKind::Line: return QStringLiteral("Line");
    case ObjectKind::Rect: return QStringLiteral("Shape");
    case ObjectKind::Picture: return QStringLiteral("Picture");
    case ObjectKind::Barcode: return QStringLiteral("BarCode");
    }
    return QStringLiteral("Object");
}

// Two-level tree, datasets on top and their fields below, that serves as the drag source for the
// canvas.
class FieldTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        // A top row is a dataset and has no field to carry. With null data Qt starts no drag.
        if (items.isEmpty() || !items.first()->parent())
            return nullptr;
        auto *m = new QMimeData;
        // One field goes per drag: further items in the list are left out.
        const QString payload = items.first()->parent()->text(0) + u'\t' + items.first()->text(0);
        m->setData(QLatin1String(kFieldMime), payload.toUtf8());
        // Text form for other drop targets: dataset Sales and field Total give [Sales."Total"],
        // the same expression addFieldObject() writes. Both names go into one arg() call, so a
        // percent sign in the first is not taken for a place marker.
        m->setText(QStringLiteral("[%1.\"%2\"]").arg(items.first()->parent()->text(0), items.first()->text(0)));
        return m;
    }
    QStringList mimeTypes() const override { return {QLatin1String(kFieldMime)}; }
};

// Choices for the properties that take one of a few values; the rest are typed.
class PropertyDelegate : public QStyledItemDelegate
{
public:
    // The designer is kept to read dataset and band names when an editor opens, since both can
    // change while the table lives.
    PropertyDelegate(Designer *d, QObject *parent) : QStyledItemDelegate(parent), m_d(d) {}

    // Returns the values offered for a property; an empty list means a plain text editor.
    // `editable` comes back false for a closed set such as align, and true where the list is a
    // suggestion and other text may be typed.
    QStringList choices(const QString &prop, bool *editable) const
    {
        *editable = false;
        // Properties edited as "1" or "0". A new yes/no attribute has to be added here, or it gets
        // a plain text field.
        static const QStringList bools = {QStringLiteral("visible"), QStringLiteral("bold"), QStringLiteral("italic"),
                                          QStringLiteral("underline"), QStringLiteral("wordWrap"), QStringLiteral("autoHeight"),
                                          QStringLiteral("hideZeros"), QStringLiteral("keepAspect"), QStringLiteral("center"),
                                          QStringLiteral("showText"), QStringLiteral("startNewPage"), QStringLiteral("printIfEmpty")};
        if (bools.contains(prop))
            return {QStringLiteral("1"), QStringLiteral("0")};
        if (prop == QLatin1String("align"))
            return {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right"), QStringLiteral("justify")};
        if (prop == QLatin1String("valign"))
            return {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")};
        if (prop == QLatin1String("paper"))
            return {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Roll80"), QStringLiteral("Custom")};
        if (prop == QLatin1String("orientation"))
            return {QStringLiteral("portrait"), QStringLiteral("landscape")};
        if (prop == QLatin1String("symbology"))
            return symbologyNames();
        *editable = true;
        // Read from the tree and not from the report, so names given through setDataSetNames() are
        // offered too.
        if (prop == QLatin1String("dataset")) {
            QStringList names;
            for (int i = 0; i < m_d->fieldTree()->topLevelItemCount(); ++i)
                names << m_d->fieldTree()->topLevelItem(i)->text(0);
            return names;
        }
        if (prop == QLatin1String("parent")) {
            QStringList names;
            for (const BandPtr &b : m_d->layout().bands)
                names << b->name;
            return names;
        }
        return {};
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &opt, const QModelIndex &idx) const override
    {
        bool editable = false;
        // The property name stands in column 0 of the same row and decides which editor the value
        // gets.
        const QStringList items = choices(idx.siblingAtColumn(0).data().toString(), &editable);
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, opt, idx);
        auto *box = new QComboBox(parent);
        box->setEditable(editable);
        box->addItems(items);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &idx) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A value missing from an editable list, say a dataset that is not loaded, goes into
            // the edit line as text, so opening the editor does not lose it.
            const QString v = idx.data().toString();
            const int i = box->findText(v);
            if (i >= 0)
                box->setCurrentIndex(i);
            else
                box->setEditText(v);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, idx);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &idx) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // This write makes the table emit cellChanged, which takes the value on to
            // Designer::propertyEdited().
            model->setData(idx, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, idx);
    }

private:
    Designer *m_d;
};

// One report object on the canvas. It is a scene item of its own and not a child of its band's
// item, so it can be dragged over to another band; objectGeometryChanged() works out the new band
// from where it lands. During a drag or resize just the item changes, and the layout follows on
// release.
class ObjectItem : public QGraphicsRectItem
{
public:
    ObjectItem(Designer *d, ObjectPtr o, QPointF bandOrigin) : m_d(d), m_o(std::move(o))
    {
        // The rect starts at 0,0 and holds the size, while pos() holds the place. At least 2
        // pixels each way keep a flat line clickable: a new line of 50 x 0 mm becomes 200 x 2
        // pixels.
        setRect(0, 0, std::max(2.0, m_o->width * Designer::kScale), std::max(2.0, m_o->height * Designer::kScale));
        setPos(bandOrigin + QPointF(m_o->left * Designer::kScale, m_o->top * Designer::kScale));
        setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
        // Above the bands, which lie at 0, so a click reaches the object before the band under it.
        setZValue(2);
    }
    ObjectPtr object() const { return m_o; }

protected:
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF r = rect();
        const ReportObject &o = *m_o;
        p->save();
        switch (o.kind) {
        case ObjectKind::Text: {
            if (o.fill.isValid())
                p->fillRect(r, o.fill);
            // Worked size: a 10 pt font gives 10 * 0.3528 * 4 = 14.1, cut to 14 pixels. Sizes
            // below 4 pixels are raised to 4.
            QFont f(report::fontFamily(o.fontFamily));
            // the canvas is 4 px per mm, fonts are drawn to the same scale (1 pt = 0.3528 mm)
            f.setPixelSize(std::max(4, int(o.fontSize * 0.3528 * Designer::kScale)));
            f.setBold(o.bold);
            f.setItalic(o.italic);
            f.setUnderline(o.underline);
            p->setFont(f);
            p->setPen(o.color.isValid() ? o.color : QColor(Qt::black));
            // Expressions in brackets are drawn as typed; the canvas evaluates nothing.
            p->drawText(r.adjusted(2, 0, -2, 0), int(o.hAlign | o.vAlign) | (o.wordWrap ? Qt::TextWordWrap : 0), o.text);
            // The dotted outline shows the extent of a text without a frame. Pen width 0 is one
            // pixel at any zoom.
            p->setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
            p->drawRect(r);
            // The frame is a set of letters for the sides, l, r, t and b in any order: "lt" draws
            // left and top. It comes after the dotted outline and covers it on those sides.
            if (!o.frame.isEmpty()) {
                p->setPen(QPen(o.frameColor, 1));
                if (o.frame.contains(u'l')) p->drawLine(r.topLeft(), r.bottomLeft());
                if (o.frame.contains(u'r')) p->drawLine(r.topRight(), r.bottomRight());
                if (o.frame.contains(u't')) p->drawLine(r.topLeft(), r.topRight());
                if (o.frame.contains(u'b')) p->drawLine(r.bottomLeft(), r.bottomRight());
            }
            break;
        }
        case ObjectKind::Line:
            p->setPen(QPen(o.color, std::max(1.0, o.frameWidth * Designer::kScale)));
            p->drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Rect:
            p->setPen(QPen(o.frameColor, std::max(1.0, o.frameWidth * Designer::kScale)));
            p->setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
            p->drawRect(r);
            break;
        case ObjectKind::Picture:
            p->setPen(QPen(Qt::darkGray, 0, Qt::DashLine));
            p->drawRect(r);
            p->drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                        QStringLiteral("Resim\n%1").arg(o.field.isEmpty() ? o.file : o.field));
            break;
        case ObjectKind::Barcode: {
            // A text with a bracket is an expression without a value at design time, so a fixed
            // sample number is drawn for it. When drawBarcode() reports failure, the name of the
            // symbology is shown instead.
            QString err;
            if (!drawBarcode(*p, r, o.symbology, o.text.contains(u'[') ? QStringLiteral("869123456789") : o.text,
                             o.showText, o.color, &err))
                p->drawText(r, Qt::AlignCenter, o.symbology);
            p->setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
            p->drawRect(r);
            break;
        }
        }
        // Drawn last so that the content does not cover the handle. The square must match the
        // corner tested in mousePressEvent().
        if (isSelected()) {
            p->setPen(QPen(QColor(0, 120, 215), 0, Qt::DashLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(r);
            p->fillRect(QRectF(r.right() - kHandle, r.bottom() - kHandle, kHandle, kHandle), QColor(0, 120, 215));
        }
        p->restore();
    }

    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override
    {
        // The other kinds have no text to edit.
        if (m_o->kind != ObjectKind::Text && m_o->kind != ObjectKind::Barcode)
            return;
        bool ok = false;
        const QString text = QInputDialog::getMultiLineText(nullptr, QStringLiteral("Metin"), m_o->name, m_o->text, &ok);
        // setProperty() works on the designer's selection, which the first press of the double
        // click has set to this object.
        if (ok)
            m_d->setProperty(QStringLiteral("text"), text);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        const QRectF r = rect();
        // A left press in the corner square starts a resize, whether or not the object was
        // selected before; any other press is left to Qt's own dragging.
        m_resizing = e->button() == Qt::LeftButton && e->pos().x() > r.right() - kHandle && e->pos().y() > r.bottom() - kHandle;
        QGraphicsRectItem::mousePressEvent(e);
        m_d->select(nullptr, m_o);
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        if (m_resizing) {
            prepareGeometryChange();
            // As the rect starts at 0,0, the mouse position in item coordinates is the new size.
            // It follows the mouse freely here and is snapped on release.
            setRect(0, 0, std::max(4.0, e->pos().x()), std::max(4.0, e->pos().y()));
            return;
        }
        QGraphicsRectItem::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override
    {
        QGraphicsRectItem::mouseReleaseEvent(e);
        m_resizing = false;
        // rect() gives the bare size, whereas the bounding rect is widened by the pen. The call
        // leads to a rebuild that deletes this item; setModified() puts that off until the event
        // is over.
        m_d->objectGeometryChanged(m_o, QRectF(pos(), rect().size()));
    }

private:
    Designer *m_d;
    ObjectPtr m_o;
    bool m_resizing = false;
};

// One band on the canvas. Its origin is the top left of the band's body, and the caption is
// painted above it at negative y. It cannot be dragged; moveSelectedBand() changes the order, and
// the bottom edge can be pulled to change the height.
class BandItem : public QGraphicsRectItem
{
public:
    BandItem(Designer *d, BandPtr b, double width, double top) : m_d(d), m_b(std::move(b))
    {
        setRect(0, 0, width, std::max(1.0, m_b->height * Designer::kScale));
        setPos(0, top);
        setZValue(0);
        setFlag(ItemIsSelectable);
    }
    BandPtr band() const { return m_b; }

protected:
    void paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF r = rect();
        p->fillRect(QRectF(0, -kCaption, r.width(), kCaption), isSelected() ? QColor(200, 220, 245) : QColor(225, 225, 225));
        p->setPen(Qt::black);
        // A hidden master band M1 on dataset Sales reads "Ana Veri: M1 (Sales) [gizli]".
        QString cap = bandCaption(m_b->type) + QStringLiteral(": ") + m_b->name;
        if (!m_b->dataset.isEmpty())
            cap += QStringLiteral(" (") + m_b->dataset + u')';
        if (!m_b->visible)
            cap += QStringLiteral(" [gizli]");
        QFont f;
        f.setPixelSize(11);
        p->setFont(f);
        p->drawText(QRectF(4, -kCaption, r.width() - 8, kCaption), Qt::AlignVCenter | Qt::AlignLeft, cap);
        p->fillRect(r, Qt::white);
        p->setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
        p->drawRect(r);
    }
    // Takes in the caption above and 3 pixels below, the same 3 pixels in which a press still
    // catches the bottom edge.
    QRectF boundingRect() const override { return rect().adjusted(0, -kCaption, 0, 3); }
    // The stock shape follows rect() and would leave the caption out, so a click on it would miss
    // the band.
    QPainterPath shape() const override
    {
        QPainterPath pp;
        pp.addRect(boundingRect());
        return pp;
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        // The bottom edge can be caught up to 3 pixels above or below it.
        m_resizing = e->button() == Qt::LeftButton && std::abs(e->pos().y() - rect().bottom()) <= 3;
        // The base handler is not called, as select() does the selecting. The accepted press makes
        // this item receive the moves and the release that follow.
        m_d->select(m_b);
        e->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *e) override
    {
        if (m_resizing) {
            prepareGeometryChange();
            // Just this strip changes while the mouse moves; the bands below keep their place
            // until the rebuild after release.
            setRect(0, 0, rect().width(), std::max(2.0, e->pos().y()));
        }
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override
    {
        // A plain click selects the band and leaves the layout unmodified.
        if (m_resizing) {
            m_resizing = false;
            m_d->bandHeightChanged(m_b, rect().height() / Designer::kScale);
        }
    }

private:
    Designer *m_d;
    BandPtr m_b;
    bool m_resizing = false;
};

} // namespace

// The view around the scene. It takes fields dropped from the tree and turns keys into edits of
// the selection.
class DesignCanvas : public QGraphicsView
{
public:
    DesignCanvas(Designer *d, QGraphicsScene *s) : QGraphicsView(s), m_d(d)
    {
        setAcceptDrops(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setBackgroundBrush(QColor(180, 180, 180));
    }

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(QLatin1String(kFieldMime)))
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        // The stock handler would offer the move to the scene items, which take no drops, and the
        // drag would be refused. It has to be accepted here as well as on entry.
        if (e->mimeData()->hasFormat(QLatin1String(kFieldMime)))
            e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        // Anything but exactly two parts is ignored, for example a name that itself holds a tab.
        const QStringList parts = QString::fromUtf8(e->mimeData()->data(QLatin1String(kFieldMime))).split(u'\t');
        if (parts.size() != 2)
            return;
        // The drop arrives in view pixels; mapToScene() takes scrolling into account.
        m_d->dropField(mapToScene(e->position().toPoint()), parts[0], parts[1]);
        e->acceptProposedAction();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // A copy of the pointer, so the object stays alive through the two setProperty() calls
        // below.
        ObjectPtr o = m_d->selectedObject();
        if (e->key() == Qt::Key_Delete) {
            m_d->deleteSelected();
            return;
        }
        // Without a selected object the arrows fall through to the view, which scrolls.
        if (o && (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            // One step of the snap() grid. Plain arrows move the object, and with Shift they
            // change its size.
            const double dx = e->key() == Qt::Key_Left ? -0.5 : e->key() == Qt::Key_Right ? 0.5 : 0;
            const double dy = e->key() == Qt::Key_Up ? -0.5 : e->key() == Qt::Key_Down ? 0.5 : 0;
            if (e->modifiers() & Qt::ShiftModifier) {
                // Going through setProperty() gives the same checks and refresh as typing in the
                // table. Both calls together cause one rebuild.
                m_d->setProperty(QStringLiteral("width"), QString::number(std::max(0.5, o->width + dx)));
                m_d->setProperty(QStringLiteral("height"), QString::number(std::max(0.5, o->height + dy)));
            } else {
                // Clamped at the band's edge: from 0.2 a step to the left gives 0, not -0.3.
                m_d->setProperty(QStringLiteral("left"), QString::number(std::max(0.0, o->left + dx)));
                m_d->setProperty(QStringLiteral("top"), QString::number(std::max(0.0, o->top + dy)));
            }
            return;
        }
        QGraphicsView::keyPressEvent(e);
    }

private:
    Designer *m_d;
};

// Creates the widgets first and calls fillFields() and rebuild() last, because these two write
// into the tree, the scene, the table and the status label.
Designer::Designer(Report &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(report.filePath().isEmpty() ? QStringLiteral("Yeni") : report.filePath()));
    resize(1200, 800);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // A replaceable function, so the caller can put another way of asking in its place. The input
    // dialog returns an empty string on cancel, which save() and the save-as action take as "do
    // nothing".
    askFileName = [](QWidget *w) {
        return QInputDialog::getText(w, QStringLiteral("Farklı Kaydet"), QStringLiteral("Dosya adı (RAPORLAR klasöründe):"));
    };

    auto *bar = new QToolBar(this);
    ui::showKeysInToolTips(bar);
    // Asks first when there are unsaved changes, with No as the default button.
    actNew = bar->addAction(QStringLiteral("Yeni"), this, [this] {
        if (!m_modified || ui::showMessage(QStringLiteral("Değişiklikler kaydedilmedi. Yeni tasarım açılsın mı?"), QStringLiteral("Yeni"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this) == QMessageBox::Yes)
            newDesign();
    });
    actSave = bar->addAction(QStringLiteral("Kaydet"), this, [this] { save(); });
    actSave->setShortcut(QKeySequence::Save);
    actSaveAs = bar->addAction(QStringLiteral("Farklı Kaydet"), this, [this] {
        const QString name = askFileName ? askFileName(this) : QString();
        if (!name.trimmed().isEmpty())
            saveAs(name.trimmed());
    });
    bar->addSeparator();
    bandMenu = new QMenu(QStringLiteral("Bant Ekle"), this);
    // The menu offers just the types listed here, so a new band type has to be added by hand. `t`
    // is captured by value, giving each action its own type.
    for (BandType t : {BandType::ReportTitle, BandType::PageHeader, BandType::ColumnHeader, BandType::DataHeader,
                       BandType::MasterData, BandType::DetailData, BandType::DataFooter, BandType::GroupHeader,
                       BandType::GroupFooter, BandType::Child, BandType::ReportSummary, BandType::PageFooter})
        bandMenu->addAction(bandCaption(t), this, [this, t] { addBand(t); });
    auto *bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(bandButton);
    actBandUp = bar->addAction(QStringLiteral("Bant Yukarı"), this, [this] { moveSelectedBand(-1); });
    actBandDown = bar->addAction(QStringLiteral("Bant Aşağı"), this, [this] { moveSelectedBand(1); });
    bar->addSeparator();
    actText = bar->addAction(QStringLiteral("Metin"), this, [this] { addObject(ObjectKind::Text); });
    actLine = bar->addAction(QStringLiteral("Çizgi"), this, [this] { addObject(ObjectKind::Line); });
    actRect = bar->addAction(QStringLiteral("Dikdörtgen"), this, [this] { addObject(ObjectKind::Rect); });
    actPicture = bar->addAction(QStringLiteral("Resim"), this, [this] { addObject(ObjectKind::Picture); });
    actBarcode = bar->addAction(QStringLiteral("Barkod"), this, [this] { addObject(ObjectKind::Barcode); });
    actDelete = bar->addAction(QStringLiteral("Sil"), this, [this] { deleteSelected(); });
    bar->addSeparator();
    // Selecting nothing makes the property table show the page settings.
    actPage = bar->addAction(QStringLiteral("Sayfa Ayarları"), this, [this] { select(nullptr); });
    actPreview = bar->addAction(QStringLiteral("Önizleme"), this, [this] { preview(); });

    m_scene = new QGraphicsScene(this);
    m_canvas = new DesignCanvas(this, m_scene);
    m_fields = new FieldTree(this);
    m_fields->setHeaderLabel(QStringLiteral("Veri Kümeleri"));
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    m_props = new QTableWidget(0, 2, this);
    m_props->setHorizontalHeaderLabels({QStringLiteral("Özellik"), QStringLiteral("Değer")});
    m_props->horizontalHeader()->setStretchLastSection(true);
    m_props->verticalHeader()->hide();
    m_props->setItemDelegateForColumn(1, new PropertyDelegate(this, m_props));
    // This also fires when fillProperties() sets cells; propertyEdited() tells the two apart by
    // m_filling.
    connect(m_props, &QTableWidget::cellChanged, this, &Designer::propertyEdited);

    auto *left = new QSplitter(Qt::Vertical);
    left->addWidget(m_fields);
    left->addWidget(m_props);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(m_canvas);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 900});
    m_status = new QLabel(this);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(bar);
    lay->addWidget(split, 1);
    lay->addWidget(m_status);

    // Takes selection changes made by the canvas itself into m_band and m_object. Those made by
    // rebuild() and select() are skipped, as the members are already right then.
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (m_filling)
            return;
        // The designer edits one thing at a time, so the first selected item counts.
        const auto sel = m_scene->selectedItems();
        if (sel.isEmpty()) {
            // a click on the empty canvas shows the page settings
            select(nullptr);
            return;
        }
        if (auto *oi = dynamic_cast<ObjectItem *>(sel.first()))
            select(nullptr, oi->object());
        else if (auto *bi = dynamic_cast<BandItem *>(sel.first()))
            select(bi->band());
    });
    fillFields();
    rebuild();
}

Designer::~Designer()
{
    // the scene reports its emptied selection while it goes; by then the members it would touch are gone
    m_filling = true;
    disconnect(m_scene, nullptr, this, nullptr);
    // The view goes before the scene it shows. Qt takes a deleted child off its parent's list, so
    // neither is deleted a second time with the dialog.
    delete m_canvas;
    m_canvas = nullptr;
    delete m_scene;
    m_scene = nullptr;
}

Template &Designer::layout()
{
    return m_report.layout();
}

QGraphicsView *Designer::view() const
{
    return m_canvas;
}

// Names to list in the tree ahead of the report's own, whether or not the report has a dataset for
// them.
void Designer::setDataSetNames(const QStringList &names)
{
    m_extraNames = names;
    fillFields();
}

// Merges both sources of names, ignoring case: given Sales, and sales and Items from the report,
// the tree lists Sales and Items.
void Designer::fillFields()
{
    m_fields->clear();
    QStringList names = m_extraNames;
    for (const QString &n : m_report.dataSetNames())
        if (!names.contains(n, Qt::CaseInsensitive))
            names << n;
    for (const QString &n : names) {
        auto *top = new QTreeWidgetItem(m_fields, {n});
        // Dataset rows can be neither selected nor dragged; their fields can.
        top->setFlags(Qt::ItemIsEnabled);
        // A name the report has no dataset for stays as a row without fields.
        if (DataSetPtr ds = m_report.dataSet(n))
            for (const QString &f : ds->fieldNames()) {
                auto *it = new QTreeWidgetItem(top, {f});
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            }
    }
    m_fields->expandAll();
}

// To be called after each change to the layout. It marks the design as unsaved, refreshes the
// table, makes the report take the layout anew and queues a rebuild.
void Designer::setModified()
{
    m_modified = true;
    // not while the table is handing over an edited cell: its items are still in use
    if (!m_inEdit)
        fillProperties();
    m_report.setLayout(m_report.layout()); // drop pages prepared from the old layout
    // Several changes within one event share one rebuild: Shift with an arrow key calls this twice
    // but rebuilds once.
    if (!m_rebuildPending) {
        m_rebuildPending = true;
        // rebuilt after the event that changed it, never under a mouse handler of an item it deletes
        QTimer::singleShot(0, this, [this] {
            // Cleared before rebuild(), so that a change made from then on can queue the next one.
            m_rebuildPending = false;
            rebuild();
        });
    }
}

// Top left of the band's body in scene pixels, below its caption, as of the last rebuild. A band
// not on the canvas gives 0,0.
QPointF Designer::bandOrigin(const BandPtr &band) const
{
    for (const auto &p : m_bandTops)
        if (p.first == band)
            return QPointF(0, p.second);
    return {};
}

// Finds the band at a scene height; x plays no part in the search. The zone of a band runs from
// its caption to the gap below it, so the zones join up: a first band at 20 that is 10 mm high
// covers 4 up to 66, and the caption of the next starts at 66. localMm is left untouched when no
// band is hit.
BandPtr Designer::bandAt(QPointF scenePos, QPointF *localMm) const
{
    for (const auto &p : m_bandTops) {
        const double h = std::max(1.0, p.first->height * kScale);
        if (scenePos.y() >= p.second - kCaption && scenePos.y() < p.second + h + kGap) {
            // A point on the caption counts as the very top of the band, hence the clamp to 0.
            if (localMm)
                *localMm = QPointF(scenePos.x() / kScale, std::max(0.0, scenePos.y() - p.second) / kScale);
            return p.first;
        }
    }
    return nullptr;
}

// Throws all canvas items away and makes them again from the layout. Pointers to items do not
// survive it, so it must not run from inside a handler of one of them; setModified() sees to that.
void Designer::rebuild()
{
    // Clearing the scene drops its selection and emits selectionChanged, which would otherwise
    // reset m_band and m_object to the page.
    m_filling = true;
    m_scene->clear();
    m_bandTops.clear();
    const Template &t = m_report.layout();
    const double width = std::max(20.0, t.page.pageWidth() - t.page.marginLeft - t.page.marginRight) * kScale;
    // The printable area of one page behind the bands, so that an empty design (a missing template) shows
    // the page it starts from.
    const double pageHeight = t.page.endless() ? 100.0 : std::max(20.0, t.page.pageHeight() - t.page.marginTop - t.page.marginBottom);
    auto *sheet = new QGraphicsRectItem(0, 0, width, pageHeight * kScale);
    sheet->setData(0, QStringLiteral("page"));
    sheet->setBrush(Qt::white);
    sheet->setPen(QPen(QColor(170, 170, 170), 0));
    // Behind the bands at 0 and the objects at 2.
    sheet->setZValue(-10);
    m_scene->addItem(sheet);
    // Leaves room for the caption of the first band, which is painted above its top.
    double y = kCaption + 4;
    for (const BandPtr &b : t.bands) {
        auto *bi = new BandItem(this, b, width, y);
        m_scene->addItem(bi);
        // Tops are kept for bandAt() and bandOrigin(), which turn scene positions into places
        // within a band.
        m_bandTops.push_back({b, y});
        // The items are new, so the selection is put back from the members. With an object
        // selected its band is not marked, though m_band is set.
        if (b == m_band && !m_object)
            bi->setSelected(true);
        for (const ObjectPtr &o : b->objects) {
            auto *oi = new ObjectItem(this, o, QPointF(0, y));
            m_scene->addItem(oi);
            if (o == m_object)
                oi->setSelected(true);
        }
        // Must use the same minimum height, gap and caption as bandAt(), or drops would land in
        // the wrong band.
        y += std::max(1.0, b->height * kScale) + kGap + kCaption;
    }
    // Bands that need more room than one page stretch the sheet, so none of them hangs over its
    // lower edge.
    sheet->setRect(0, 0, width, std::max(pageHeight * kScale, y));
    m_scene->setSceneRect(QRectF(-10, 0, width + 20, std::max(sheet->rect().height() + 10, 200.0)));
    m_filling = false;
    fillProperties();
    const QString file = m_report.filePath().isEmpty() ? QStringLiteral("Yeni tasarım") : m_report.filePath();
    m_status->setText(file + (m_modified ? QStringLiteral(" *") : QString()));
}

// Fills the table from the selection: the object first, then the band, then the page. The order
// matters because m_band is set along with m_object.
void Designer::fillProperties()
{
    m_filling = true;
    Attributes attrs;
    if (m_object)
        attrs = m_object->attributes();
    else if (m_band)
        attrs = m_band->attributes();
    else {
        // The page as laid out: a named paper's own size, turned with the orientation.
        const PageSettings &page = m_report.layout().page;
        attrs = page.attributes();
        // Landscape A4 thus shows width 297 and height 210.
        for (auto &a : attrs) {
            if (a.first == QLatin1String("width"))
                a.second = QString::number(page.pageWidth());
            else if (a.first == QLatin1String("height"))
                a.second = QString::number(page.pageHeight());
        }
    }
    m_props->setRowCount(int(attrs.size()));
    for (int i = 0; i < attrs.size(); ++i) {
        auto *k = new QTableWidgetItem(attrs[i].first);
        // Without the editable flag the name column cannot be typed into.
        k->setFlags(Qt::ItemIsEnabled);
        m_props->setItem(i, 0, k);
        m_props->setItem(i, 1, new QTableWidgetItem(attrs[i].second));
    }
    m_filling = false;
}

// Takes a value typed into the table to setProperty(). An accepted value comes back to the table
// through the queued rebuild.
void Designer::propertyEdited(int row, int column)
{
    if (m_filling || column != 1)
        return;
    const QString name = m_props->item(row, 0)->text();
    const QString value = m_props->item(row, 1)->text();
    // Keeps setModified() from refilling the table here, which would delete the cell still being
    // handed over.
    m_inEdit = true;
    const bool ok = setProperty(name, value);
    m_inEdit = false;
    if (!ok) {
        m_status->setText(QStringLiteral("Geçersiz değer: %1 = %2").arg(name, value));
        // Puts the stored value back in place of the refused one, after this event for the same
        // reason.
        QTimer::singleShot(0, this, [this] { fillProperties(); });
    }
}

// Sets one attribute of the selected object, else the selected band, else the page. Returns false
// for a refused value, and setModified() is then not called.
bool Designer::setProperty(const QString &name, const QString &value)
{
    bool ok = false;
    if (m_object)
        ok = m_object->setAttribute(name, value);
    else if (m_band) {
        if (name == QLatin1String("name")) {
            // Kept from before the change, as it is what the children are found by: renaming M1 to
            // Sales turns the parent of its group header from M1 into Sales.
            const QString old = m_band->name;
            const QString n = value.trimmed();
            // Parents are found by name, so a name must be there and belong to no other band.
            // Finding the band itself is fine, which allows a change of case alone.
            if (n.isEmpty() || (layout().findBand(n) && layout().findBand(n) != m_band))
                return false;
            ok = m_band->setAttribute(name, n);
            // bands that hang on this one follow the new name
            for (const BandPtr &b : layout().bands)
                if (b->parent.compare(old, Qt::CaseInsensitive) == 0)
                    b->parent = n;
        } else {
            ok = m_band->setAttribute(name, value);
        }
    } else if (name == QLatin1String("width") || name == QLatin1String("height")) {
        // A typed size is the page as laid out; it makes the paper a size of its own.
        PageSettings &page = layout().page;
        // A scratch page parses the text, so a bad value is refused before the real page is
        // touched.
        PageSettings typed;
        ok = typed.setAttribute(name, value);
        if (ok) {
            const bool across = name == QLatin1String("width");
            // Both sides are read as laid out before the paper becomes Custom, since a named paper
            // supplies its own size. Width 250 typed on landscape A4 gives w = 250 and h = 210;
            // they are stored turned, width 210 and height 250, and so lay out as 250 x 210 again.
            const double w = across ? typed.width : page.pageWidth();
            const double h = across ? page.pageHeight() : typed.height;
            page.paper = QStringLiteral("Custom");
            page.width = page.landscape ? h : w;
            page.height = page.landscape ? w : h;
        }
    } else {
        ok = layout().page.setAttribute(name, value);
    }
    if (ok)
        setModified();
    return ok;
}

// Makes an object, a band or, with neither, the page the selection, then shows it on the canvas
// and in the table. For an object given without its band, the band holding it is looked up, so
// m_band goes with m_object.
void Designer::select(const BandPtr &band, const ObjectPtr &object)
{
    m_object = object;
    m_band = band;
    if (object && !band)
        for (const BandPtr &b : layout().bands)
            if (b->objects.contains(object))
                m_band = b;
    // the canvas shows what code or the property list selected
    m_filling = true;
    // setSelected() makes the scene emit selectionChanged; with m_filling set, that does not lead
    // back into this method.
    for (QGraphicsItem *it : m_scene->items()) {
        if (auto *oi = dynamic_cast<ObjectItem *>(it))
            oi->setSelected(oi->object() == m_object);
        else if (auto *bi = dynamic_cast<BandItem *>(it))
            bi->setSelected(!m_object && bi->band() == m_band);
    }
    m_filling = false;
    fillProperties();
}

// Adds a band with a unique name, hangs it under a fitting parent, places it by rank and selects
// it. The parent is chosen from the selection as it was before the call.
BandPtr Designer::addBand(BandType type)
{
    Template &t = layout();
    auto b = std::make_shared<Band>();
    b->type = type;
    b->name = t.uniqueName(baseName(type));
    b->height = type == BandType::MasterData || type == BandType::DetailData ? 6 : 10;
    // bands that hang on a data band take the selected one, else the last master band
    BandPtr data;
    if (m_band && (m_band->type == BandType::MasterData || m_band->type == BandType::DetailData))
        data = m_band;
    for (int i = int(t.bands.size()) - 1; !data && i >= 0; --i)
        if (t.bands[i]->type == BandType::MasterData)
            data = t.bands[i];
    switch (type) {
    case BandType::DetailData:
    case BandType::DataHeader:
    case BandType::DataFooter:
    case BandType::GroupHeader:
        if (data)
            b->parent = data->name;
        if (type == BandType::DetailData && !m_extraNames.isEmpty())
            b->dataset = QString();
        break;
    // A footer belongs to a group header: the selected one, else the last in the layout. With no
    // header there it stays without a parent.
    case BandType::GroupFooter: {
        if (m_band && m_band->type == BandType::GroupHeader)
            b->parent = m_band->name;
        else
            for (int i = int(t.bands.size()) - 1; i >= 0 && b->parent.isEmpty(); --i)
                if (t.bands[i]->type == BandType::GroupHeader)
                    b->parent = t.bands[i]->name;
        break;
    }
    // Hangs under whatever band is selected, of any type, and stays without a parent when none is.
    case BandType::Child:
        if (m_band)
            b->parent = m_band->name;
        break;
    default:
        break;
    }
    // placed among the bands of its kind, after the selection when it belongs there
    int at = int(t.bands.size());
    // With a title, a page header and a page footer in place, a new master band has rank 3; the
    // first higher rank is the footer at index 2, so the band goes in there, before it. With no
    // higher rank it goes to the end.
    const int rank = bandRank(type);
    if (m_band && bandRank(m_band->type) == rank) {
        // Right behind a selected band of the same rank, so a header or child lands next to the
        // band it was added for.
        at = int(t.bands.indexOf(m_band)) + 1;
    } else {
        for (int i = 0; i < t.bands.size(); ++i)
            if (bandRank(t.bands[i]->type) > rank) {
                at = i;
                break;
            }
    }
    t.bands.insert(at, b);
    // The new band becomes the selection; the object is cleared, as it would otherwise take
    // precedence in the table.
    m_band = b;
    m_object.reset();
    setModified();
    return b;
}

// Adds an object of a default size at a place given in millimetres from the band's top left.
// Without a band it uses the selected one, then the first, and in an empty layout makes a title
// band.
ObjectPtr Designer::addObject(ObjectKind kind, const BandPtr &bandIn, QPointF posMm)
{
    BandPtr band = bandIn ? bandIn : m_band;
    if (!band && !layout().bands.isEmpty())
        band = layout().bands.first();
    if (!band)
        band = addBand(BandType::ReportTitle);
    auto o = std::make_shared<ReportObject>();
    o->kind = kind;
    o->name = layout().uniqueName(objectBase(kind));
    o->left = snap(posMm.x());
    o->top = snap(posMm.y());
    switch (kind) {
    case ObjectKind::Text:
        o->text = o->name;
        o->width = 30;
        o->height = 5;
        break;
    case ObjectKind::Line:
        o->width = 50;
        // A height of 0 is a level line.
        o->height = 0;
        break;
    case ObjectKind::Rect:
        o->width = 30;
        o->height = 10;
        break;
    case ObjectKind::Picture:
        o->width = 30;
        o->height = 20;
        break;
    case ObjectKind::Barcode:
        o->width = 50;
        o->height = 20;
        o->text = QStringLiteral("869123456789");
        break;
    }
    // The band grows to hold the object and is not made smaller: a picture 20 mm high at top 5
    // raises a 10 mm band to 25.
    if (o->top + o->height > band->height)
        band->height = o->top + o->height;
    band->objects.push_back(o);
    m_band = band;
    m_object = o;
    setModified();
    return o;
}

// Adds a text object showing one dataset field. The band must not be null, since its type is read
// afterwards.
ObjectPtr Designer::addFieldObject(const BandPtr &band, const QString &dataset, const QString &field, QPointF posMm)
{
    ObjectPtr o = addObject(ObjectKind::Text, band, posMm);
    o->text = QStringLiteral("[%1.\"%2\"]").arg(dataset, field);
    // a data band without a dataset takes the one its first field comes from
    if ((band->type == BandType::MasterData || band->type == BandType::DetailData) && band->dataset.isEmpty())
        band->dataset = dataset;
    // addObject() has already refreshed the table with the placeholder text, so this refreshes it
    // with the expression. The rebuild it queued is still pending, and no second one is added.
    setModified();
    return o;
}

void Designer::dropField(QPointF scenePos, const QString &dataset, const QString &field)
{
    QPointF local;
    // Above the first caption or below the last band there is nothing to drop on, and the field is
    // ignored.
    BandPtr band = bandAt(scenePos, &local);
    if (!band)
        return;
    addFieldObject(band, dataset, field, local);
}

// Writes a drag or resize back to the layout. The rect holds the item's position in the scene and
// its size, in pixels; the band under its top left corner becomes the owner.
void Designer::objectGeometryChanged(const ObjectPtr &o, QRectF sceneRect)
{
    BandPtr from;
    for (const BandPtr &b : layout().bands)
        if (b->objects.contains(o))
            from = b;
    QPointF local;
    BandPtr to = bandAt(QPointF(sceneRect.left() + 1, sceneRect.top() + 1), &local);
    // Let go outside all bands, the object stays with its own and is clamped to that band's top.
    if (!to)
        to = from;
    if (!to)
        return;
    const QPointF origin = bandOrigin(to);
    o->left = std::max(0.0, snap(sceneRect.left() / kScale));
    // Counted from the new band's top: with the band at 82 and the object at 103, 21 pixels are
    // 5.25 mm, which snaps to 5.5. On the caption the result is negative and becomes 0.
    o->top = std::max(0.0, snap((sceneRect.top() - origin.y()) / kScale));
    o->width = std::max(0.5, snap(sceneRect.width() / kScale));
    // A level line is drawn 2 pixels high, which reads back as 0.5 mm; taking 0.5 off keeps its
    // stored height at 0.
    o->height = o->kind == ObjectKind::Line ? std::max(0.0, snap(sceneRect.height() / kScale) - 0.5) : std::max(0.5, snap(sceneRect.height() / kScale));
    if (from != to) {
        from->objects.removeAll(o);
        to->objects.push_back(o);
    }
    if (o->top + o->height > to->height)
        to->height = o->top + o->height;
    // Set before setModified(), so the table and the rebuilt canvas show the object in its new
    // band.
    m_band = to;
    m_object = o;
    setModified();
}

// Snaps the pulled height, with half a millimetre as the least. Objects reaching past the new edge
// are left as they are.
void Designer::bandHeightChanged(const BandPtr &b, double heightMm)
{
    b->height = std::max(0.5, snap(heightMm));
    setModified();
}

// Deletes the selected object, or else the selected band with the bands that hang on it.
// Afterwards the band of a deleted object stays selected, while a deleted band leaves the page
// settings showing.
void Designer::deleteSelected()
{
    Template &t = layout();
    if (m_object) {
        for (const BandPtr &b : t.bands)
            b->objects.removeAll(m_object);
        m_object.reset();
    } else if (m_band) {
        const QString name = m_band->name;
        t.bands.removeAll(m_band);
        // bands that only make sense under it go with it
        bool removed = true;
        // Names of the bands removed so far. Passes repeat until one removes nothing, because a
        // child may be looked at before its parent goes: with detail D1 under the deleted M1 and
        // then header H1 under D1, the first pass takes D1 and the second H1. Master bands are
        // kept even when their parent goes.
        QStringList gone{name};
        while (removed) {
            removed = false;
            // Backwards, so that removeAt() does not shift the bands still to be looked at.
            for (int i = int(t.bands.size()) - 1; i >= 0; --i)
                if (!t.bands[i]->parent.isEmpty() && gone.contains(t.bands[i]->parent, Qt::CaseInsensitive) &&
                    t.bands[i]->type != BandType::MasterData) {
                    gone << t.bands[i]->name;
                    t.bands.removeAt(i);
                    removed = true;
                }
        }
        m_band.reset();
    } else {
        return;
    }
    setModified();
}

// Swaps the selected band with its neighbour, -1 for up and 1 for down, and does nothing at either
// end. With an object selected it moves the band holding it. Ranks are not checked, so a band can
// leave the zone addBand() put it in.
void Designer::moveSelectedBand(int delta)
{
    Template &t = layout();
    if (!m_band)
        return;
    const int i = int(t.bands.indexOf(m_band));
    const int j = i + delta;
    if (i < 0 || j < 0 || j >= t.bands.size())
        return;
    t.bands.swapItemsAt(i, j);
    setModified();
}

void Designer::newDesign()
{
    m_report.clear();
    m_report.setLayout(Template::newDesign());
    // The selection points into the old layout and has to go before rebuild() reads it.
    m_band.reset();
    m_object.reset();
    m_modified = false;
    // Called directly and not through setModified(), which would mark the fresh design as unsaved.
    rebuild();
}

// Saves to the report's own file. Without one it takes the default name, else asks for a name, and
// goes through saveAs(). Returns false when the user cancels or writing fails.
bool Designer::save()
{
    if (m_report.filePath().isEmpty()) {
        const QString name = !m_defaultName.isEmpty() ? m_defaultName : askFileName ? askFileName(this) : QString();
        return !name.trimmed().isEmpty() && saveAs(name.trimmed());
    }
    if (!m_report.save()) {
        ui::showMessage(m_report.lastError(), QStringLiteral("Kaydet"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, this);
        return false;
    }
    m_modified = false;
    // Takes the star off the status line.
    rebuild();
    return true;
}

// Saves under a new name. On failure the message is shown and the design stays marked as it was.
bool Designer::saveAs(const QString &fileName)
{
    QString name = fileName;
    // "fatura" becomes "fatura.fr3"; a name that has a dot anywhere, such as "fatura.v2", is taken
    // as it is.
    if (!name.contains(u'.'))
        name += QStringLiteral(".fr3");
    if (!m_report.save(name)) {
        ui::showMessage(m_report.lastError(), QStringLiteral("Farklı Kaydet"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, this);
        return false;
    }
    m_modified = false;
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(m_report.filePath()));
    rebuild();
    return true;
}

// Prepares the layout as it stands, unsaved changes included, and shows the pages in a window of
// their own.
void Designer::preview()
{
    m_report.prepare();
    auto *w = new PreviewWindow(m_report, this);
    // show() returns at once and nothing here keeps the pointer, so the window deletes itself when
    // closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(false);
    w->show();
}

} // namespace report
