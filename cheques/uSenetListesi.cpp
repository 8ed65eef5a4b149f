/*
 * Adds the partial operations of notes to the shared instrument list. The constructor puts two
 * items into each of the received and own menus and refreshes them from the focused row whenever
 * the menu drops down. A Parca value selects the tab, the items and the operation throughout:
 * Tahsilat stands for received notes, Odeme for own ones. Triggered items read the row's id and
 * pass it to the static openers, which can be replaced. An event filter also makes the wheel move
 * the focused row instead of scrolling.
 */
#include "cheques/uSenetListesi.h"

#include "cheques/sntparcaliste.h"
#include "cheques/uSenetIslem.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QTableView>
#include <QWheelEvent>

namespace cheques {

TfrmSenetListesi *frmSenetListesi = nullptr;

std::function<void(QWidget *, qint64, Parca)> TfrmSenetListesi::parcaliAcici = [](QWidget *l, qint64 id, Parca p) {
    parcaliIslemAc(l, id, p);
};
std::function<void(QWidget *, Parca, qint64, const QString &)> TfrmSenetListesi::parcaListesiAcici = parcaListesiAc;

namespace {

namespace cek = ledgers::cek;

// Gives an empty string for an unknown column or a row out of range, so callers may pass the -1 of
// an unfocused grid; an empty ID then converts to 0.
QString hucre(const ui::RowSetData &v, int satir, const char *kolon)
{
    const db::RowSet &rs = v.rowSet();
    const int c = rs.indexOf(QString::fromLatin1(kolon));
    return c < 0 || satir < 0 || satir >= rs.rowCount() ? QString() : rs.value(satir, c).toString().trimmed();
}

// An item put after `sonra` in its menu (at the end when it is not there).
QAction *ogeEkle(QMenu *m, const QString &ad, const QString &baslik, QAction *sonra)
{
    auto *a = new QAction(baslik, m);
    a->setObjectName(ad);
    a->setEnabled(false);
    const QList<QAction *> ogeler = m->actions();
    const qsizetype i = sonra ? ogeler.indexOf(sonra) : -1;
    // Qt can only insert before an action, so the follower of `sonra` is the anchor: with `sonra`
    // at 2 of 5 items the new one goes before item 3. When `sonra` is last there is no follower
    // and the item is appended.
    if (i >= 0 && i + 1 < ogeler.size())
        m->insertAction(ogeler.at(i + 1), a);
    else
        m->addAction(a);
    return a;
}

} // namespace

TfrmSenetListesi::TfrmSenetListesi(QWidget *owner) : CekSenetListesi(owner, ledgers::cek::Belge::Senet)
{
    frmSenetListesi = this;
    // The items of the parts, enabled after the menu's own operations each time it drops down.
    barParcaliKasaTahsil = ogeEkle(popupMusteri, QStringLiteral("barParcaliKasaTahsil"), parcaTanimi(Parca::Tahsilat).dugme,
                                   islemOgesi(cek::Islem::KasayaTahsil));
    popupMusteri->addSeparator();
    barParMusSntHareket = ogeEkle(popupMusteri, QStringLiteral("barParMusSntHareket"),
                                  QStringLiteral("Parçalı Senet Hareketlerini Göster"), nullptr);
    barParKasaOdeme = ogeEkle(popupSirket, QStringLiteral("barParKasaOdeme"), parcaTanimi(Parca::Odeme).dugme,
                              islemOgesi(cek::Islem::KasadanOde));
    popupSirket->addSeparator();
    barParSirSntHareket = ogeEkle(popupSirket, QStringLiteral("barParSirSntHareket"),
                                  QStringLiteral("Parçalı Senet Hareketlerini Göster"), nullptr);
    // Qt runs slots in the order of connection, so whatever the base constructor connected to this
    // signal has run before this refresh.
    connect(popupMusteri, &QMenu::aboutToShow, this, [this] { parcaMenusunuGuncelle(Parca::Tahsilat); });
    connect(popupSirket, &QMenu::aboutToShow, this, [this] { parcaMenusunuGuncelle(Parca::Odeme); });
    connect(barParcaliKasaTahsil, &QAction::triggered, this, [this] { parcaliCalistir(Parca::Tahsilat); });
    connect(barParKasaOdeme, &QAction::triggered, this, [this] { parcaliCalistir(Parca::Odeme); });
    connect(barParMusSntHareket, &QAction::triggered, this, [this] { parcaHareketleriGoster(Parca::Tahsilat); });
    connect(barParSirSntHareket, &QAction::triggered, this, [this] { parcaHareketleriGoster(Parca::Odeme); });
    // Tabs 0 to 2 only; the tab of all instruments keeps its normal scrolling. The viewport is
    // watched because a Qt item view receives its wheel events there.
    for (int s = SekmeMusteri; s <= SekmeBordro; ++s)
        gridler[std::size_t(s)]->table()->viewport()->installEventFilter(this);
}

TfrmSenetListesi::~TfrmSenetListesi()
{
    if (frmSenetListesi == this)
        frmSenetListesi = nullptr;
}

bool TfrmSenetListesi::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Wheel) {
        for (int s = SekmeMusteri; s <= SekmeBordro; ++s) {
            ui::DataGrid *g = gridler[std::size_t(s)];
            if (o != g->table()->viewport())
                continue;
            const int adim = static_cast<QWheelEvent *>(e)->angleDelta().y();
            const int n = g->view()->rowCount();
            if (n > 0 && adim != 0) {
                // A positive delta is a turn away from the user and moves one row up. The clamp
                // holds the ends: on the last of 10 rows a step down gives 10, cut back to 9.
                const int r = std::clamp(g->focusedRow() + (adim > 0 ? -1 : 1), 0, n - 1);
                g->setFocusedRow(r);
            }
            // Consumed even when the grid is empty or the delta is 0, otherwise the view would
            // scroll as well.
            return true;
        }
    }
    return CekSenetListesi::eventFilter(o, e);
}

void TfrmSenetListesi::parcaMenusunuGuncelle(Parca parca)
{
    const int s = parca == Parca::Tahsilat ? SekmeMusteri : SekmeSirket;
    const ui::RowSetData &v = *veri(s);
    // An index into the row set, unlike focusedRow in eventFilter, which counts the rows of the
    // view.
    const int satir = gridler[std::size_t(s)]->focusedDataRow();
    // Without a valid row the cells below read as empty and still yield some pair, so `var` must
    // gate both items.
    const bool var = satir >= 0 && satir < v.rowSet().rowCount();
    const cek::Cift c = cek::cift(cek::yerKodu(hucre(v, satir, "SNTYERI")),
                                  cek::durumKodu(cek::Belge::Senet, hucre(v, satir, "SNTDURUMU")));
    (parca == Parca::Tahsilat ? barParcaliKasaTahsil : barParKasaOdeme)->setEnabled(var && parcaSunulur(parca, c));
    (parca == Parca::Tahsilat ? barParMusSntHareket : barParSirSntHareket)->setEnabled(var);
}

void TfrmSenetListesi::parcaliCalistir(Parca parca)
{
    const int s = parca == Parca::Tahsilat ? SekmeMusteri : SekmeSirket;
    // The right is asked before the row is looked at; the default opener, parcaliIslemAc, asks for
    // it again.
    if (!parcaliAcici || !core::OkumaYetkisiKontrol())
        return;
    const int satir = gridler[std::size_t(s)]->focusedDataRow();
    const qint64 id = hucre(*veri(s), satir, "ID").toLongLong();
    // 0 means that no row was focused or its ID was empty.
    if (id != 0)
        parcaliAcici(this, id, parca);
}

void TfrmSenetListesi::parcaHareketleriGoster(Parca parca)
{
    const int s = parca == Parca::Tahsilat ? SekmeMusteri : SekmeSirket;
    const ui::RowSetData &v = *veri(s);
    const int satir = gridler[std::size_t(s)]->focusedDataRow();
    const cek::Cift c = cek::cift(cek::yerKodu(hucre(v, satir, "SNTYERI")),
                                  cek::durumKodu(cek::Belge::Senet, hucre(v, satir, "SNTDURUMU")));
    // The menu enables this item for any row, partial or not, so the pair is tested only here. The
    // row bounds come first, as the pair means nothing without a row.
    if (satir < 0 || satir >= v.rowSet().rowCount() || !parcaliMi(parca, c)) {
        core::session().MesajCevap = int16_t(ui::showMessage(QStringLiteral("Seçilen Senet Parçalı Senet Değildir. "),
                                                             QStringLiteral("Parçalı Senet"),
                                                             QMessageBox::Information, QMessageBox::Ok));
        return;
    }
    if (parcaListesiAcici)
        parcaListesiAcici(this, parca, hucre(v, satir, "ID").toLongLong(), hucre(v, satir, "DOVIZ"));
}

// The global doubles as the handle of the single list: the constructor sets it and the destructor
// clears it, so a call after the list is destroyed passes null.
TfrmSenetListesi *senetListesiAc() { return core::ListeFormu::ac(frmSenetListesi); }

} // namespace cheques
