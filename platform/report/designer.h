#pragma once
// The visual designer of a report template: bands and objects on a page, their properties,
// dataset fields dropped onto bands, preview with the bound data, save to the report folder.
#include "platform/report/template.h"

#include <QDialog>
#include <functional>

class QAction;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QMenu;
class QTableWidget;
class QTreeWidget;

namespace report {

class Report;
class DesignCanvas;

class Designer : public QDialog
{
    Q_OBJECT
public:
    // Edits `report`'s layout in place; its bound datasets feed the field list and the preview.
    explicit Designer(Report &report, QWidget *parent = nullptr);
    ~Designer() override;

    // Dataset names the template may use besides the bound ones (the catalogue's list).
    void setDataSetNames(const QStringList &names);
    // Asks for a file name for "Farklı Kaydet"; a dialog by default, replaced in tests.
    std::function<QString(QWidget *)> askFileName;
    // The file "Kaydet" writes a design to that was not loaded from a file (the catalogue's file name).
    void setDefaultFileName(const QString &name) { m_defaultName = name; }

    Report &report() { return m_report; }
    Template &layout();

    // Editing, as the toolbar and the mouse do it.
    BandPtr addBand(BandType type);
    ObjectPtr addObject(ObjectKind kind, const BandPtr &band = nullptr, QPointF posMm = QPointF(0, 0));
    ObjectPtr addFieldObject(const BandPtr &band, const QString &dataset, const QString &field, QPointF posMm);
    void deleteSelected();
    void moveSelectedBand(int delta);
    void select(const BandPtr &band, const ObjectPtr &object = nullptr);
    BandPtr selectedBand() const { return m_band; }
    ObjectPtr selectedObject() const { return m_object; }
    // Sets a property of the selection (the page when nothing is selected); false when refused.
    bool setProperty(const QString &name, const QString &value);
    void newDesign();
    bool save();
    bool saveAs(const QString &fileName);
    void preview();
    bool isModified() const { return m_modified; }

    // For the mouse: where a band is on the canvas and how objects map to millimetres.
    QGraphicsView *view() const;
    QTableWidget *propertyTable() const { return m_props; }
    QTreeWidget *fieldTree() const { return m_fields; }
    QPointF bandOrigin(const BandPtr &band) const; // scene position of the band's top left corner
    static constexpr double kScale = 4.0;          // scene pixels per millimetre

    QAction *actNew = nullptr, *actPage = nullptr, *actSave = nullptr, *actSaveAs = nullptr, *actPreview = nullptr, *actDelete = nullptr;
    QAction *actText = nullptr, *actLine = nullptr, *actRect = nullptr, *actPicture = nullptr, *actBarcode = nullptr;
    QAction *actBandUp = nullptr, *actBandDown = nullptr;
    QMenu *bandMenu = nullptr;

    // Called by the canvas items.
    void objectGeometryChanged(const ObjectPtr &o, QRectF mmInScene);
    void bandHeightChanged(const BandPtr &b, double heightMm);
    void dropField(QPointF scenePos, const QString &dataset, const QString &field);

private:
    void rebuild();
    void fillProperties();
    void fillFields();
    void propertyEdited(int row, int column);
    void setModified();
    BandPtr bandAt(QPointF scenePos, QPointF *localMm = nullptr) const;

    Report &m_report;
    DesignCanvas *m_canvas = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QTableWidget *m_props = nullptr;
    QTreeWidget *m_fields = nullptr;
    QLabel *m_status = nullptr;
    QStringList m_extraNames;
    QString m_defaultName;
    BandPtr m_band;
    ObjectPtr m_object;
    QVector<QPair<BandPtr, double>> m_bandTops; // scene y of each band's top
    bool m_filling = false;
    bool m_inEdit = false;
    bool m_modified = false;
    bool m_rebuildPending = false;
};

} // namespace report
