/*
 * Runs the small editors that maintain one list of names: a grid shows the rows, and a picked row
 * is edited, saved or deleted. Two hidden boxes hold the state: Edit1 has the ID of the loaded
 * row, and EditSelection, when not empty, lets focused grid rows load. Picking goes through
 * satirAl, saving through barKaydetClick and yaz, deleting through barSilClick and kaydiSil; after
 * a done or failed attempt sonrakiHazirlik clears up and reads the list again. One of the
 * kontrolleriKur forms must run before the window is shown.
 */
#include "core/uAdTanim.h"

#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

ui::DataGrid *adListesiIzgarasi(QWidget *form)
{
    auto *g = new ui::DataGrid(form);
    g->setObjectName(QStringLiteral("cxGrid1"));
    g->setReadOnly(true);
    g->setRowHeight(25);
    g->setFilterBoxVisible(false);
    g->setFooterVisible(false);
    g->setNavigatorVisible(false);
    g->setWheelMovesFocus(true);
    return g;
}

bool adSilinebilir(TfrmDmDac &dm, const AdKullanimi &kullanim, qint64 id)
{
    db::Query &q = dm.QryKayitCount;
    // Table and column names cannot be query parameters, so they go into the text; the ID is
    // bound.
    TfrmDmDac::setGenericSql(q, QStringLiteral("select %1 from %2 where ID=:ID").arg(kullanim.kolon, kullanim.tablo));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    const bool var = q.next();
    const QString ad = var ? q.value(0).toString().trimmed() : QString();
    q.close();
    // A missing row skips the count. With the name "KUTU" on 3 other rows kayitSay gives 3 and the
    // delete is refused; with 0 it may go on.
    if (!var || dm.kayitSay(kullanim.sayimSql, {{kullanim.param, ad}}) == 0)
        return true;
    ui::showMessage(QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez..."), QStringLiteral("UYARI"),
                    QMessageBox::Warning);
    return false;
}

TfrmAdTanim::TfrmAdTanim(AdTanimSql sql, QWidget *owner) : QDialog(owner), m_sql(std::move(sql)) {}

TfrmAdTanim::~TfrmAdTanim() = default;

// Only creates the label and the box; the caller puts them into a layout. satirDoldur, kayitOncesi
// and yaz use txtAd unchecked, so it must exist before they run.
void TfrmAdTanim::adKutusuKur(const QString &etiket, const QString &kutuAdi)
{
    lblAd = new QLabel(etiket, this);
    txtAd = new ui::TextEdit(this);
    txtAd->setObjectName(kutuAdi);
    txtAd->setCharCase(ui::CharCase::Upper);
    txtAd->setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    txtAd->setMaxLength(20);
    lblAd->setBuddy(txtAd);
}

void TfrmAdTanim::kontrolleriKur(const AdTanimGorunum &g, const QString &etiket, const QString &kutuAdi,
                                 const QString &izgaraBasligi)
{
    adKutusuKur(etiket, kutuAdi);
    auto *panel = new QHBoxLayout;
    panel->addWidget(lblAd);
    panel->addWidget(txtAd, 1);
    ui::GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.caption = QStringLiteral("ID");
    // Hidden but required: satirAl finds the row's ID through this column.
    id.visible = false;
    ui::GridColumn ad;
    ad.fieldName = m_sql.kolon;
    ad.caption = izgaraBasligi;
    ad.width = 400;
    kur(g, panel, {id, ad});
}

void TfrmAdTanim::kontrolleriKur(const AdTanimGorunum &g, QLayout *panel, std::vector<ui::GridColumn> kolonlar)
{
    kur(g, panel, std::move(kolonlar));
}

void TfrmAdTanim::kur(const AdTanimGorunum &g, QLayout *panel, std::vector<ui::GridColumn> kolonlar)
{
    setWindowTitle(g.baslik);
    if (g.kapanincaSil)
        setAttribute(Qt::WA_DeleteOnClose);
    resize(g.boyut);

    QToolBar *bar = komutCubugu(this, g.cubukAdi);
    // Without new and delete, barYeni and barSil stay null, which is why the other methods test
    // barSil before use.
    if (g.yeniVeSil) {
        kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);
        kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                              [this] { barKaydetClick(); }, [this] { barSilClick(); });
    } else {
        barKaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
        barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
        connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
        connect(barKapat, &QAction::triggered, this, [this] { close(); });
    }
    Edit1 = gizliKutu(this, QStringLiteral("Edit1"));
    EditSelection = gizliKutu(this, QStringLiteral("EditSelection"));

    cxGrid1 = adListesiIzgarasi(this);
    cxGrid1->setColumns(std::move(kolonlar));
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(panel);
    box->addWidget(cxGrid1, 1);

    satirSecimiBagla(this, cxGrid1, EditSelection, [this](int row) { satirAl(row); });
    // Qt delivers wheel events to the viewport of a scroll area, not to the table itself, so the
    // filter sits there.
    cxGrid1->table()->viewport()->installEventFilter(this);
    DosMove1 = DosMoveKur(this);
    FormOlcekle(this);
}

int TfrmAdTanim::exec()
{
    // Checked before the base call: setVisible would refuse the window too, but QDialog::exec()
    // would then wait in its event loop for a dialog nobody can see.
    if (!OkumaYetkisiPencereKontrol(this)) {
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

void TfrmAdTanim::setVisible(bool visible)
{
    // Asked only on the change from hidden to shown; hiding always goes through.
    if (visible && !isVisible() && !OkumaYetkisiPencereKontrol(this))
        return;
    QDialog::setVisible(visible);
}

void TfrmAdTanim::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A window can get further show events, for example when it is restored; the list is read and
    // the focus set here only on the first.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    // Names added elsewhere since the editor was made.
    gridYenile();
    if (QWidget *k = ilkKutu())
        k->setFocus();
}

void TfrmAdTanim::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmAdTanim::eventFilter(QObject *o, QEvent *e)
{
    // The wheel picks rows: from the first turn on, each focused row is loaded into the box.
    if (o == cxGrid1->table()->viewport() && e->type() == QEvent::Wheel)
        EditSelection->setText(QStringLiteral("1"));
    return QDialog::eventFilter(o, e);
}

QWidget *TfrmAdTanim::ilkKutu() const { return txtAd; }

void TfrmAdTanim::gridYenile()
{
    if (!frmDmDac || !frmDmDac->isConnected())
        return;
    if (m_sql.sorgulariKaydet)
        m_sql.sorgulariKaydet();
    // While EditSelection is empty, a focus change caused by the new rows does not load a row over
    // what is in the boxes; the old value is put back afterwards.
    const QString secim = EditSelection->text();
    EditSelection->clear();
    m_rows->setRowSet(frmDmDac->okuHepsi(m_sql.sorgu));
    EditSelection->setText(secim);
}

void TfrmAdTanim::satirAl(int viewRow)
{
    const ui::GridView &v = *cxGrid1->view();
    // The view can be empty or the row number out of range; the boxes then keep their content.
    if (viewRow < 0 || viewRow >= v.rowCount())
        return;
    Edit1->setText(v.value(viewRow, v.columnIndex(QStringLiteral("ID"))).toString());
    rememberLoaded(Edit1, stampOfRow(v, viewRow));
    satirDoldur(v, viewRow);
    if (barSil)
        barSil->setEnabled(true);
}

void TfrmAdTanim::satirDoldur(const ui::GridView &v, int row)
{
    txtAd->setText(v.value(row, v.columnIndex(m_sql.kolon)).toString());
}

void TfrmAdTanim::kutulariTemizle(bool)
{
    if (txtAd)
        txtAd->clear();
}

void TfrmAdTanim::barYeniClick()
{
    Edit1->clear();
    // Switches the loading of focused rows off, so a mere focus change does not overwrite the new
    // entry.
    EditSelection->clear();
    kutulariTemizle(true);
    if (barSil)
        barSil->setEnabled(false);
    if (QWidget *k = ilkKutu())
        k->setFocus();
}

void TfrmAdTanim::sonrakiHazirlik()
{
    Edit1->clear();
    kutulariTemizle(false);
    if (barSil)
        barSil->setEnabled(false);
    gridYenile();
}

bool TfrmAdTanim::kayitOncesi()
{
    if (!txtAd->trimmedText().isEmpty())
        return true;
    ui::showMessage(m_sql.bosAdMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
    txtAd->setFocus();
    return false;
}

void TfrmAdTanim::yaz(SaveWriter &w)
{
    const Params p = {{QStringLiteral("param0"), txtAd->trimmedText()},
                      {QStringLiteral("param1"), session().KullaniciAdi},
                      {QStringLiteral("param2"), auditTime()}};
    if (!w.editing()) {
        Edit1->setText(QString::number(w.insert(m_sql.tablo, m_sql.insertSql, p)));
    } else {
        Params u = p;
        u.emplace_back(m_sql.updateIdParam, gizliId(Edit1));
        w.updateRecord(m_sql.tablo, m_sql.updateSql, u, false);
    }
}

void TfrmAdTanim::kayitSonrasi(SaveOutcome o)
{
    // After other outcomes, such as a refusal, the boxes keep the input so the user can go on with
    // it.
    if (o == SaveOutcome::Done || o == SaveOutcome::Failed)
        sonrakiHazirlik();
}

void TfrmAdTanim::barKaydetClick()
{
    if (!kayitOncesi())
        return;
    SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = m_sql.tablo;
    kayitIstegi(r);
    // Set after kayitIstegi, so yaz is the write that runs, whatever the request was given there.
    r.write = [this](SaveWriter &w) { yaz(w); };
    kayitSonrasi(saveRecord(r));
}

void TfrmAdTanim::barSilClick()
{
    // Asked before the list's own refusals: a user who may not delete is told nothing about the row.
    if (!silmeYetkisi())
        return;
    if (!silinebilir())
        return;
    silmeSonrasi(kaydiSil());
}

SaveOutcome TfrmAdTanim::kaydiSil()
{
    SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = m_sql.tablo;
    r.closeFormAfterDelete = false;
    // Read once up front: the checks and the delete must all concern the same row, and
    // sonrakiHazirlik empties Edit1.
    const qint64 id = gizliId(Edit1);
    if (!m_sql.kullanimSql.isEmpty()) {
        if (!frmDmDac || id == 0)
            return SaveOutcome::Refused;
        const AdKullanimi kullanim{m_sql.tablo, m_sql.kolon, m_sql.kullanimSql, m_sql.kullanimParam};
        try {
            if (!adSilinebilir(*frmDmDac, kullanim, id))
                return SaveOutcome::Refused;
        } catch (const std::exception &) {
            // A failed count does not prove the name unused, so the row stays.
            return SaveOutcome::Refused;
        }
        // A row saved meanwhile by another station with the name counts too: the name's row is locked by now.
        r.lockedChecks = [kullanim, id] { return adSilinebilir(*frmDmDac, kullanim, id); };
    }
    r.write = [this, id](SaveWriter &w) { w.remove(m_sql.tablo, m_sql.deleteSql, {{m_sql.deleteIdParam, id}}); };
    const SaveOutcome o = deleteRecord(r);
    if (o == SaveOutcome::Done || o == SaveOutcome::Failed)
        sonrakiHazirlik();
    return o;
}

} // namespace core
