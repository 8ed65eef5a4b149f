/*
 * Gives list windows their common behaviour and keeps their rows current after a save with as
 * little reading as possible. Long statements come in parts: ParcaliOkuma walks one query inside a
 * read-only snapshot, driven by a timer, so the window stays usable meanwhile. After a save,
 * ListRefresh passes on the rows written; a list then exchanges the rows of the cards concerned,
 * or a statement is patched through ekstreyeUygula, and false is answered when that did not work.
 * The statement code relies on rows in TARIH, ID order and on exact running totals in TAM_BAKIYE.
 */
#include "core/listeformu.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/reportcatalog.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/rowset.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/report/engine.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"

#include <QAction>

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace core {

namespace {

// The openers by list name. The table is built on first use, so an opener registered during static
// initialisation finds it ready.
QHash<QString, AciciListesi<ListeFormu &, qint64>> &acicilar()
{
    static QHash<QString, AciciListesi<ListeFormu &, qint64>> h;
    return h;
}

} // namespace

ParcaliOkuma::ParcaliOkuma(ui::DataGrid &grid, std::shared_ptr<ui::RowSetData> veri, QObject *parent)
    : QObject(parent), m_grid(&grid), m_veri(std::move(veri))
{
    // With a zero interval the timer fires each time the event loop has dealt with its waiting
    // events: one part is read, then input and painting get their turn. Exceptions are caught
    // inside the slot because they must not travel through the event loop.
    m_zaman.setInterval(0);
    connect(&m_zaman, &QTimer::timeout, this, [this] {
        bool kaldi = false;
        try {
            kaldi = parcaOku(parcaSatiri, true);
        } catch (const std::exception &e) {
            hata(e);
            return;
        }
        if (!kaldi)
            bitir();
    });
}

ParcaliOkuma::~ParcaliOkuma()
{
    durdur();
}

// Opens the snapshot ahead of the walk, so that what oku reads and what baslat walks show the same
// state of the database. The order is hazirla, then oku, then baslat, which keeps a transaction
// already there; oku uses m_tr unchecked and so needs hazirla before it. A walk still running is
// stopped first.
void ParcaliOkuma::hazirla()
{
    durdur();
    m_tr = std::make_unique<db::Transaction>(frmDmDac->FDConnection1);
    m_tr->startSnapshot(true);
}

db::RowSet ParcaliOkuma::oku(const QString &sorgu, const Params &p)
{
    db::Query q(*m_tr, namedQuerySql(sorgu));
    TfrmDmDac::setParams(q, p);
    return q.openAll();
}

// Opens the walk and reads up to `ilk` rows before returning; the timer brings the rest. With
// `kuyruk`, that many rows at the end of what is shown stay on screen while the walk's rows are
// put in above them. With 0 the shown rows are dropped and the walk fills an empty set. Errors of
// the opening and of the first part go to the caller, while those of the timer end in hata.
void ParcaliOkuma::baslat(const QString &sorgu, const Params &p, int ilk, int kuyruk)
{
    if (!m_tr)
        hazirla();
    m_q = std::make_unique<db::Query>(*m_tr, namedQuerySql(sorgu));
    TfrmDmDac::setParams(*m_q, p);
    m_q->open();
    const db::RowSet &rs = m_veri->rowSet();
    // With 51 rows shown and a kuyruk of 50, m_yer is 1: row 0 stays on top, rows read go in from
    // place 1, and the ID of row 1 tells where the kept tail begins. An empty set has no tail to
    // keep, whatever was asked for.
    m_kuyruk = kuyruk > 0 ? std::min(kuyruk, rs.rowCount()) : 0;
    m_yer = rs.rowCount() - m_kuyruk;
    m_kuyrukId = m_kuyruk > 0 ? rs.value(m_yer, QStringLiteral("ID")) : db::Value();
    m_kuyrukta = false;
    m_yeniKuyruk.clear();
    if (m_kuyruk == 0) {
        // The first part takes the place of what was shown.
        db::RowSet bas;
        bas.m_columns = m_q->columns();
        m_veri->setRowSet(std::move(bas));
        m_yer = 0;
    }
    // A short statement ends right here, and bitti then runs before baslat returns, so it has to
    // be set beforehand. With `ilk` 0 nothing is read yet, parcaOku answers true and the timer
    // does all the reading.
    if (!parcaOku(std::max(ilk, 0), false)) {
        bitir();
        return;
    }
    // Lets a user of the row data who needs the whole statement finish the walk at once instead of
    // waiting for the timer.
    m_veri->setTumunuOku([this] { tumunuOku(); });
    m_zaman.start();
}

// Reads up to `enCok` rows, or for about parcaSuresiMs when `sureyle` is set, and puts them in
// together. True means that rows may remain: when exactly `enCok` rows were left, the end is
// noticed only by the next call, which then puts in nothing. Without an open query the answer is
// false.
bool ParcaliOkuma::parcaOku(int enCok, bool sureyle)
{
    if (!m_q)
        return false;
    QElapsedTimer t;
    t.start();
    QVector<QVector<db::Value>> satirlar;
    bool kaldi = true;
    for (int n = 0; n < enCok; ++n) {
        if (!m_q->next()) {
            kaldi = false;
            break;
        }
        // From the tail's first ID on, rows are gathered in m_yeniKuyruk instead of being put in,
        // because their earlier copies are already on screen. The switch stays on across parts
        // until bitir exchanges the two.
        if (m_kuyruk > 0 && !m_kuyrukta && m_q->value(QStringLiteral("ID")) == m_kuyrukId)
            m_kuyrukta = true;
        if (m_kuyrukta)
            m_yeniKuyruk.push_back(m_q->row());
        else
            satirlar.push_back(m_q->row());
        // The clock is looked at after every 64th row (n = 63, 127, ...), which keeps its cost
        // small beside the reading; a timed part therefore overruns its limit by up to 63 rows.
        if (sureyle && (n & 63) == 63 && t.elapsed() >= parcaSuresiMs)
            break;
    }
    koy(std::move(satirlar));
    return kaldi;
}

// Puts the rows in at m_yer and moves m_yer past them, so that the next part follows in order.
// Around the insertion it notes the focused row and the topmost visible row and brings both back,
// so that the user does not see the list jump.
void ParcaliOkuma::koy(QVector<QVector<db::Value>> satirlar)
{
    if (satirlar.isEmpty())
        return;
    const int n = int(satirlar.size());
    ui::GridView *v = m_grid ? m_grid->view() : nullptr;
    QTableView *t = m_grid ? m_grid->table() : nullptr;
    // The grid gives the focus to rows put in: it goes back to its row, and the rows on screen stay.
    const int odak = v ? v->focusedDataRow() : -1;
    const int ustGorunen = t ? t->rowAt(0) : -1;
    // Kept as a data row, because the view's row numbers depend on its filter and sorting and
    // change with the insertion.
    const int ust = v && ustGorunen >= 0 ? v->dataRow(ustGorunen) : -1;
    const int yer = m_yer;
    m_veri->replaceRows(yer, 0, std::move(satirlar));
    m_yer += n;
    if (!v)
        return;
    // The table lays its rows out later by itself; the rows on screen are placed against the new layout.
    if (t)
        t->doItemsLayout();
    // Where a data row stands after the insertion: with 500 rows put in at place 1, row 30 becomes
    // 530 while row 0 stays 0.
    auto kaymis = [yer, n](int d) { return d >= yer ? d + n : d; };
    if (m_odak >= 0)
        m_odak = kaymis(m_odak);
    if (odak >= 0 && v->focusedDataRow() != kaymis(odak))
        v->setFocusedRow(v->viewRow(kaymis(odak)));
    if (t && ust >= 0) {
        const int r = v->viewRow(kaymis(ust));
        // A hidden column's cell scrolls nowhere.
        int kolon = 0;
        while (kolon < t->model()->columnCount() && t->isColumnHidden(kolon))
            ++kolon;
        if (r >= 0 && t->rowAt(0) != r)
            t->scrollTo(t->model()->index(r, kolon), QAbstractItemView::PositionAtTop);
    }
}

// Reads the rest without a time limit while the caller waits. The end work, bitti included, is
// done before it returns, so the caller then finds the complete statement or, after an error, an
// empty one.
void ParcaliOkuma::tumunuOku()
{
    try {
        if (parcaOku(std::numeric_limits<int>::max(), false))
            return;
    } catch (const std::exception &e) {
        hata(e);
        return;
    }
    bitir();
}

void ParcaliOkuma::bitir()
{
    // durdur clears the counts and the gathered tail, so they are taken out first. The query and
    // the transaction are closed before bitti is called, so bitti may prepare and start another
    // walk.
    const bool kuyrukVardi = m_kuyruk > 0;
    const int yer = m_yer, kuyruk = m_kuyruk;
    QVector<QVector<db::Value>> yeniKuyruk = std::move(m_yeniKuyruk);
    durdur();
    // The newest rows as the walk gives them (the same, unless the kept totals were off).
    if (kuyrukVardi)
        m_veri->replaceRows(yer, kuyruk, std::move(yeniKuyruk));
    if (!bitti)
        return;
    try {
        bitti();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void ParcaliOkuma::hata(const std::exception &e)
{
    durdur();
    // Part of a statement is no statement: nothing is shown rather than rows that look complete.
    db::RowSet bos;
    // The columns are kept, so that looking them up by name still works on the emptied set.
    bos.m_columns = m_veri->rowSet().m_columns;
    m_veri->setRowSet(std::move(bos));
    if (const auto *d = dynamic_cast<const db::Error *>(&e))
        ui::showMessage(db::turkishMessage(*d), QStringLiteral("Hata"), QMessageBox::Warning);
    else
        ui::showMessage(db::turkishMessage(db::ErrorKind::Other), QStringLiteral("Hata"), QMessageBox::Warning);
}

void ParcaliOkuma::durdur()
{
    m_zaman.stop();
    // The row data is shared and can outlive this reader, while its callback holds the reader's
    // address; it is withdrawn before anything else goes.
    if (m_veri)
        m_veri->setTumunuOku({});
    // The query runs inside the transaction and is therefore released before it.
    m_q.reset();
    if (m_tr) {
        try {
            if (m_tr->isActive())
                m_tr->rollback();
        } catch (const std::exception &) {
            // A read-only snapshot: nothing of it to keep.
        }
        m_tr.reset();
    }
    m_kuyruk = 0;
    m_kuyrukta = false;
    m_yeniKuyruk.clear();
}

// The open query is the mark of a running walk: baslat makes it and durdur, through which the end
// and a failure both pass, drops it.
bool ParcaliOkuma::suruyor() const { return m_q != nullptr; }

// Notes the focused data row, so that odakYerinde can later tell whether the focus was moved. koy
// shifts the noted row together with the rows, so an insertion above it does not count as a move.
void ParcaliOkuma::odagiAnimsa() { m_odak = m_grid ? m_grid->view()->focusedDataRow() : -1; }

bool ParcaliOkuma::odakYerinde() const { return m_grid && m_grid->view()->focusedDataRow() == m_odak; }

ListeFormu::ListeFormu(QWidget *owner, const QString &ad, const QString &baslik) : QWidget(owner)
{
    setObjectName(ad);
    setWindowTitle(baslik);
    setAttribute(Qt::WA_DeleteOnClose);
}

ListeFormu::~ListeFormu()
{
    yerlesimKaydet();
    ListRefresh::instance().unregisterList(this);
}

ui::DataGrid *ListeFormu::listeGridi(const QString &ad)
{
    auto *g = new ui::DataGrid(this);
    g->setObjectName(ad);
    g->setReadOnly(true);
    g->setRowHeight(28);
    g->setNavigatorVisible(true);
    g->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setFooterVisible(true);
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
    // The first grid made is the one that odakliId and idyeOdaklan work on.
    if (!m_anaGrid)
        m_anaGrid = g;
    return g;
}

void ListeFormu::yerlesimBagla(ui::DataGrid &grid, const QString &dosya, bool filtreVeSiralamaTemizle)
{
    m_yerlesimler.bagla(grid, dosya, filtreVeSiralamaTemizle);
}

void ListeFormu::yerlesimKaydet() { m_yerlesimler.kaydet(); }

void ListeFormu::yenilemeyeKaydol(const QStringList &tablolar, std::function<bool()> hazir,
                                  ListRefresh::CardRefresh kartYenile)
{
    yenilemeyeKaydol([this] { barYenileClick(); }, tablolar, std::move(hazir), std::move(kartYenile));
}

// The other registrations end here. Those that can take single written rows add a row refresh
// afterwards with setRowRefresh.
void ListeFormu::yenilemeyeKaydol(std::function<void()> yenile, const QStringList &tablolar,
                                  std::function<bool()> hazir, ListRefresh::CardRefresh kartYenile)
{
    ListRefresh::instance().registerList(this, tablolar, std::move(yenile), std::move(hazir), std::move(kartYenile));
}

// With no card chosen, kartId gives 0 and the list reports itself as not ready.
void ListeFormu::karttaYenilemeyeKaydol(const QStringList &tablolar, const QString &kartTablosu,
                                        std::function<qint64()> kartId)
{
    yenilemeyeKaydol(tablolar, [kartId] { return kartId() != 0; },
                     ListRefresh::forOneCard(kartTablosu, kartId, [this] { barYenileClick(); }));
}

// The cards a save touched in one ledger, each once, in the order met. Both states of a row count:
// a row moved from card 5 to card 7 names both, since both lists change. Card 0 means no card. The
// table is looked up in upper case, so the keys of RowsWritten must be upper case too.
QList<qint64> yazilanKartlar(const RowsWritten &yazilan, const QString &tablo)
{
    QList<qint64> kartlar;
    const auto it = yazilan.constFind(tablo.toUpper());
    if (it == yazilan.constEnd())
        return kartlar;
    for (const LedgerRowChange &c : it->rows)
        for (const auto *d : {&c.before, &c.after})
            if (*d && (*d)->card != 0 && !kartlar.contains((*d)->card))
                kartlar.append((*d)->card);
    return kartlar;
}

// Exchanges the rows of the given cards for what `oku` gives now: a card without rows disappears,
// a new one is put in at its place. This needs the rows in ascending order of `idKolon`. False can
// come after earlier cards were already exchanged, so the caller cannot take it to mean that
// nothing changed.
bool kartSatirlariniYenile(ui::RowSetData &veri, const QString &idKolon, const QList<qint64> &kartlar,
                           const std::function<db::RowSet(qint64)> &oku)
{
    const int k = veri.rowSet().indexOf(idKolon);
    if (k < 0 || veri.rowSet().columnCount() == 0)
        return false;
    for (const qint64 id : kartlar) {
        db::RowSet yeni = oku(id);
        if (yeni.columnCount() != veri.rowSet().columnCount())
            return false;
        // The rows are in ID order: the card's run is found by halving.
        const db::RowSet &satirlar = veri.rowSet();
        const auto kimlik = [&](int r) { return satirlar.value(r, k).toInt64(); };
        // With ids 3, 5, 5, 8 card 5 gives ilk 1 and son 3, so two rows are replaced. Card 6 gives
        // 3 for both, so its rows go in before the 8 and nothing is taken out.
        int ilk = 0; // the first row whose id is not below `id`: the card's run, or the place where it goes
        for (int b = satirlar.rowCount(); ilk < b;) {
            const int m = ilk + (b - ilk) / 2;
            if (kimlik(m) < id)
                ilk = m + 1;
            else
                b = m;
        }
        int son = ilk;
        while (son < satirlar.rowCount() && kimlik(son) == id)
            ++son;
        veri.replaceRows(ilk, son - ilk, yeni.rows());
    }
    return true;
}

void ListeFormu::kartlarlaYenilemeyeKaydol(const QStringList &tablolar, const QString &kartTablosu,
                                           const QString &defter,
                                           std::function<bool(const QList<qint64> &)> kartlariYenile)
{
    // For a save that names the cards it wrote but not the rows. Table names are compared without
    // regard to case and each id is taken once. A list not shown yet answers false, as does a save
    // without a card of this table.
    auto kartla = [this, kartTablosu, kartlariYenile](const QList<CardRef> &kartlar) {
        QList<qint64> idler;
        for (const CardRef &c : kartlar)
            if (c.table.compare(kartTablosu, Qt::CaseInsensitive) == 0 && !idler.contains(c.id))
                idler.append(c.id);
        return gosterildi() && !idler.isEmpty() && kartlariYenile(idler);
    };
    yenilemeyeKaydol(tablolar, {}, kartla);
    ListRefresh::instance().setRowRefresh(this, [this, defter, kartlariYenile](const RowsWritten &yazilan) {
        const QList<qint64> idler = yazilanKartlar(yazilan, defter);
        if (idler.isEmpty())
            return true; // the ledger's rows named and none written: nothing to show anew
        return gosterildi() && kartlariYenile(idler);
    });
}

void ListeFormu::ekstreYenilemeyeKaydol(const QString &kartTablosu, EkstreSatirlari ekstre)
{
    // kartId and the table name are passed on here, before the next statement moves `ekstre` into
    // its callback; the two calls cannot change places.
    karttaYenilemeyeKaydol({ekstre.tablo}, kartTablosu, ekstre.kartId);
    ListRefresh::instance().setRowRefresh(this, [this, e = std::move(ekstre)](const RowsWritten &yazilan) {
        if (!gosterildi())
            return false;
        // The save's rows go after or among every row of the statement.
        if (e.satirlar)
            e.satirlar->tumunuOku();
        // Degismedi counts as done as well, since the save wrote nothing that the shown rows hold.
        return ekstreyeUygula(e, yazilan) != EkstreUygulamasi::Olmadi;
    });
}

// Tells which side a signed amount belongs to. An empty `eksiKolon` puts the amount on the plus
// side; otherwise an empty `artiKolon` puts it on the minus side with its sign turned, so -250
// gives 250 there. Null, zero and a missing column count as empty, and with both empty the plus
// side is taken. A row with figures in both columns cannot be split, and false comes back with the
// outputs untouched.
bool ekstreTaraflari(const QVector<db::Value> &satir, int artiKolon, int eksiKolon, const decimal::Decimal &tutar,
                     decimal::Decimal *arti, decimal::Decimal *eksi)
{
    auto bos = [&](int k) {
        if (k < 0 || k >= satir.size() || satir.at(k).isNull())
            return true;
        const db::Value &v = satir.at(k);
        return v.type() == db::Value::Type::Decimal ? v.toDecimal().isZero() : v.toDouble() == 0.0;
    };
    if (bos(eksiKolon)) {
        *arti = tutar;
        *eksi = {};
        return true;
    }
    if (bos(artiKolon)) {
        *arti = {};
        *eksi = -tutar;
        return true;
    }
    return false;
}

// Corrects the totals row of one currency by the rows that left and came, instead of summing the
// statement again. The new figures are worked out in local values and written by a single
// replaceRows at the end, so a false answer leaves the totals as they were and the caller can have
// them read again.
bool ekstreToplaminaUygula(ui::RowSetData &toplamlar, const db::RowSet &ekstre, const EkstreFarki &f,
                           const EkstreToplamKolonlari &kolonlar, const QString &arti, const QString &eksi,
                           const QStringList &bos)
{
    const db::RowSet &t = toplamlar.rowSet();
    const int dK = t.indexOf(QStringLiteral("DOVIZ")), gK = t.indexOf(kolonlar.giris), cK = t.indexOf(kolonlar.cikis),
              kK = t.indexOf(kolonlar.kalan), durK = t.indexOf(kolonlar.durum),
              tgK = t.indexOf(QStringLiteral("TAM_GIRIS")), tcK = t.indexOf(QStringLiteral("TAM_CIKIS")),
              aK = t.indexOf(QStringLiteral("ADET"));
    const int artiK = ekstre.indexOf(arti), eksiK = ekstre.indexOf(eksi);
    // indexOf gives a negative place for a missing column, so the smallest of the places shows
    // whether one is missing.
    if (std::min({dK, gK, cK, kK, durK, tgK, tcK, aK, artiK, eksiK}) < 0)
        return false;
    std::vector<int> bosK;
    for (const QString &b : bos) {
        bosK.push_back(ekstre.indexOf(b));
        if (bosK.back() < 0)
            return false;
    }
    int r = 0;
    // f.doviz must come already trimmed, as ekstreyeUygula sets it; only the totals' side is
    // trimmed here.
    while (r < t.rowCount() && t.value(r, dK).toString().trimmed() != f.doviz)
        ++r;
    if (r == t.rowCount())
        return false;
    auto ondalik = [](const db::Value &v) { return v.type() == db::Value::Type::Decimal; };
    // The correction is exact only on decimals; totals held in another type are left to a new
    // read.
    if (!ondalik(t.value(r, tgK)) || !ondalik(t.value(r, tcK)))
        return false;
    decimal::Decimal giris = t.value(r, tgK).toDecimal(), cikis = t.value(r, tcK).toDecimal();
    qint64 adet = t.value(r, aK).toInt64();
    // Takes a row into the totals with `yon` 1 and out of them with -1. A row with a figure in one
    // of the `bos` columns is not one these sums can carry, and it ends the whole correction.
    auto ekle = [&](const QVector<db::Value> &satir, const decimal::Decimal &tutar, int yon) {
        for (const int b : bosK)
            if (b < satir.size() && !satir.at(b).isNull() && satir.at(b).toDouble() != 0.0)
                return false;
        decimal::Decimal a, e;
        if (!ekstreTaraflari(satir, artiK, eksiK, tutar, &a, &e))
            return false;
        giris = yon > 0 ? giris + a : giris - a;
        cikis = yon > 0 ? cikis + e : cikis - e;
        adet += yon;
        return true;
    };
    try {
        // A changed row is in both lists: an incoming total of 1000 loses the old 200 and gains
        // the new 250, giving 1050, while the count goes down and up again.
        for (size_t i = 0; i < f.cikan.size(); ++i)
            if (!ekle(f.cikan[i], f.cikanTutar[i], -1))
                return false;
        for (size_t i = 0; i < f.giren.size(); ++i)
            if (!ekle(f.giren[i], f.girenTutar[i], 1))
                return false;
        // A currency left without rows is not shown with zeros but left to a new read.
        if (adet <= 0)
            return false;
        // Each shown figure at the scale its column came with, cut to its decimals as the query cuts it.
        auto kesik = [&](const decimal::Decimal &x, int basamak, int kolon) {
            // 12.3456 cut to 3 decimals toward zero is 12.345; in a column that came with 4
            // decimals it is then stored as 12.3450.
            const db::Value eski = t.value(r, kolon);
            const int olcek = ondalik(eski) ? eski.toDecimal().scale : basamak;
            return db::Value(x.rescaled(basamak, decimal::Rounding::TowardZero).rescaled(olcek));
        };
        QVector<db::Value> yeni = t.row(r);
        yeni[gK] = kesik(giris, 3, gK);
        yeni[cK] = kesik(cikis, 3, cK);
        // Cut before it is tested: a difference of 0.004 becomes 0.00, so the state column stays
        // empty instead of naming a side for a balance shown as zero.
        const decimal::Decimal kalan = (giris - cikis).rescaled(2, decimal::Rounding::TowardZero);
        yeni[kK] = kesik(kalan, 2, kK);
        yeni[durK] = kalan.isZero() ? db::Value()
                                    : db::Value(kalan.isNegative() ? QStringLiteral("Eksi") : QStringLiteral("Artı"));
        yeni[tgK] = db::Value(giris.rescaled(t.value(r, tgK).toDecimal().scale));
        yeni[tcK] = db::Value(cikis.rescaled(t.value(r, tcK).toDecimal().scale));
        // The count goes back in the integer type its column had.
        yeni[aK] = t.value(r, aK).type() == db::Value::Type::Int32 ? db::Value(qint32(adet))
                                                                    : db::Value(static_cast<long long>(adet));
        toplamlar.replaceRows(r, 1, {yeni});
    } catch (const decimal::Overflow &) {
        return false;
    }
    return true;
}

namespace {

// The statement's rows with the positions of its key columns: in (TARIH, ID) order.
struct EkstreAnahtari
{
    // A reference to the row set, not a copy: searches made between replacements have to see the
    // rows as they stand then.
    const db::RowSet &satirlar;
    int idK, tarihK;
    QDate tarih(int r) const { return satirlar.value(r, tarihK).toDate(); }
    qint64 id(int r) const { return satirlar.value(r, idK).toInt64(); }
    // The date decides and the id only orders rows of the same day: 5 May with id 90 comes before
    // 6 May with id 12.
    bool once(int r, const QDate &t, qint64 i) const
    {
        const QDate d = tarih(r);
        return d < t || (d == t && id(r) < i);
    }
    // The first row not before (t, i).
    int yeri(const QDate &t, qint64 i) const
    {
        // Gives the row count when all rows come before the key. A key not present gives the place
        // where it would go, so a caller looking for an existing row must still compare the id.
        int lo = 0, hi = satirlar.rowCount();
        while (lo < hi) {
            const int m = lo + (hi - lo) / 2;
            if (once(m, t, i))
                lo = m + 1;
            else
                hi = m;
        }
        return lo;
    }
};

// Row -1 stands for the start of the statement with a total of zero, so that the first row's
// amount comes out as its own total.
decimal::Decimal tamDegeri(const db::RowSet &rs, int r, int k)
{
    return r < 0 ? decimal::Decimal() : rs.value(r, k).toDecimal();
}

// The changes made where they stand: each row leaving is taken out, each row coming is read alone and put in
// its place (replacing itself when its place did not change), and the balances from the first place changed
// on are carried again by the exact difference of the rows before them. False, with nothing changed, when a
// row is not where the statement holds it or cannot be read alone; `ilk` is then -1. When the rows were
// changed but their balances cannot be carried on in place, false with `ilk` the first place changed.
bool yerindeUygula(const EkstreSatirlari &e, const QList<const LedgerRowChange *> &ilgili,
                   const std::function<bool(const std::optional<LedgerRowState> &)> &buEkstre, EkstreFarki *fark,
                   int *ilk, bool *tutarlarAyni)
{
    *ilk = -1;
    *tutarlarAyni = false;
    const db::RowSet &satirlar = e.satirlar->rowSet();
    const int idK = satirlar.indexOf(QStringLiteral("ID"));
    const int tarihK = satirlar.indexOf(QStringLiteral("TARIH"));
    const int tamK = satirlar.indexOf(QStringLiteral("TAM_BAKIYE"));
    const int onceK = satirlar.indexOf(e.oncekiBakiye), sonraK = satirlar.indexOf(e.sonrakiBakiye);
    if (!e.satir || onceK < 0 || sonraK < 0)
        return false;
    const EkstreAnahtari anahtar{satirlar, idK, tarihK};
    struct Cikan
    {
        qint64 id;
        QDate tarih;
    };
    struct Giren
    {
        qint64 id;
        QDate tarih;
        QVector<db::Value> satir;
    };
    std::vector<Cikan> cikanlar;
    std::vector<Giren> girenler;
    for (const LedgerRowChange *c : ilgili) {
        if (buEkstre(c->before)) {
            const int r = anahtar.yeri(c->before->date, c->id);
            // yeri gives the nearest place even for a row that is absent, hence the comparison of
            // the id.
            if (r >= satirlar.rowCount() || anahtar.id(r) != c->id)
                return false; // not where it was read: the statement is older than the save
            cikanlar.push_back({c->id, c->before->date});
            fark->cikan.push_back(satirlar.row(r));
            // The row's own amount is the step in the running total: 100 before it and 70 at it
            // give -30.
            fark->cikanTutar.push_back(tamDegeri(satirlar, r, tamK) - tamDegeri(satirlar, r - 1, tamK));
        }
        if (buEkstre(c->after)) {
            const db::RowSet okunan = e.satir(c->id);
            // The row read alone has to be a single one, with the statement's columns and on the
            // date the save recorded; otherwise it cannot be placed by the change at hand.
            if (okunan.rowCount() != 1 || okunan.columnCount() != satirlar.columnCount() ||
                okunan.value(0, tarihK).toDate() != c->after->date)
                return false;
            girenler.push_back({c->id, c->after->date, okunan.row(0)});
            fark->giren.push_back(girenler.back().satir);
            // With no row before it in that read, its running total is its own amount.
            fark->girenTutar.push_back(okunan.value(0, tamK).toDecimal());
        }
    }
    // Every row back in its own place with its amount as it was (a due state marked): no balance moves, each
    // row takes the balances it had.
    const bool kendiYerinde =
        !girenler.empty() && cikanlar.size() == girenler.size() &&
        std::all_of(girenler.begin(), girenler.end(), [&](const Giren &g) {
            // The row's index, taken from its address in the vector, because girenTutar runs
            // parallel to girenler.
            const size_t i = size_t(&g - girenler.data());
            const auto c = std::find_if(cikanlar.begin(), cikanlar.end(),
                                        [&](const Cikan &x) { return x.id == g.id && x.tarih == g.tarih; });
            if (c == cikanlar.end())
                return false;
            const size_t j = size_t(c - cikanlar.begin());
            return fark->girenTutar[i] == fark->cikanTutar[j];
        });
    if (kendiYerinde) {
        for (const Giren &g : girenler) {
            const int r = anahtar.yeri(g.tarih, g.id);
            QVector<db::Value> satir = g.satir;
            // The freshly read row holds only its own amount as its balance, so the three balance
            // columns are copied from the row it replaces.
            for (const int k : {tamK, onceK, sonraK})
                satir[k] = satirlar.value(r, k);
            e.satirlar->replaceRows(r, 1, {satir});
        }
        // The totals stand when the columns they sum are as they were.
        const db::RowSet &simdi = e.satirlar->rowSet();
        *tutarlarAyni = !e.tutarKolonlari.isEmpty();
        // Without tutarKolonlari there is nothing to compare, and the totals count as changed.
        for (size_t i = 0; i < girenler.size() && *tutarlarAyni; ++i)
            for (const QString &k : e.tutarKolonlari) {
                const int c = simdi.indexOf(k);
                const int j = int(std::find_if(cikanlar.begin(), cikanlar.end(),
                                               [&](const Cikan &x) { return x.id == girenler[i].id; }) -
                                  cikanlar.begin());
                if (c < 0 || !(fark->cikan[size_t(j)].at(c) == girenler[i].satir.at(c))) {
                    *tutarlarAyni = false;
                    break;
                }
            }
        return true;
    }

    // The first place changed, on the rows as they stand.
    int p = satirlar.rowCount();
    // Found before the rows are touched, since the searches after that see shifted places. A row
    // moved from place 40 to place 12 gives p = 12, and balances above it stay valid.
    for (const Cikan &c : cikanlar)
        p = std::min(p, anahtar.yeri(c.tarih, c.id));
    for (const Giren &g : girenler)
        p = std::min(p, anahtar.yeri(g.tarih, g.id));
    *ilk = p;

    // A row coming back to its own place replaces itself; the others are taken out, then put in.
    std::vector<qint64> yerindeki;
    for (const Giren &g : girenler) {
        const auto c = std::find_if(cikanlar.begin(), cikanlar.end(),
                                    [&](const Cikan &x) { return x.id == g.id && x.tarih == g.tarih; });
        if (c != cikanlar.end()) {
            e.satirlar->replaceRows(anahtar.yeri(g.tarih, g.id), 1, {g.satir});
            yerindeki.push_back(g.id);
        }
    }
    auto yerinde = [&](qint64 id) { return std::find(yerindeki.begin(), yerindeki.end(), id) != yerindeki.end(); };
    // The place is searched again for each row, because every removal or insertion shifts the rows
    // after it.
    for (const Cikan &c : cikanlar)
        if (!yerinde(c.id))
            e.satirlar->replaceRows(anahtar.yeri(c.tarih, c.id), 1, {});
    for (const Giren &g : girenler)
        if (!yerinde(g.id))
            e.satirlar->replaceRows(anahtar.yeri(g.tarih, g.id), 0, {g.satir});

    // The balances from p on. A row put in holds its own amount as its exact total; every other row moves by
    // the amounts that came before it less those that left before it.
    const db::RowSet &simdi = e.satirlar->rowSet();
    const EkstreAnahtari yeni{simdi, idK, tarihK};
    const int n = simdi.rowCount();
    struct Adim
    {
        int yer;
        bool okunan;          // the row at `yer` was read alone: its total is its amount
        decimal::Decimal fark; // what the rows after it move by (from `yer` on for a row taken out)
    };
    std::vector<Adim> adimlar;
    // The row is gone, so yeri gives the one that moved up into its place. From there on the
    // balances lose its amount: a removed -30 raises them by 30.
    for (size_t i = 0; i < cikanlar.size(); ++i)
        if (!yerinde(cikanlar[i].id))
            adimlar.push_back({yeni.yeri(cikanlar[i].tarih, cikanlar[i].id), false, -fark->cikanTutar[i]});
    // A row replaced in its place moves the later ones only by the change: 250 in place of 200
    // moves them by 50, while a row newly put in moves them by its full amount.
    for (size_t i = 0; i < girenler.size(); ++i) {
        decimal::Decimal d = fark->girenTutar[i];
        for (size_t j = 0; j < cikanlar.size(); ++j)
            if (cikanlar[j].id == girenler[i].id && yerinde(girenler[i].id))
                d -= fark->cikanTutar[j];
        adimlar.push_back({yeni.yeri(girenler[i].tarih, girenler[i].id), true, d});
    }
    // At the same place a removal comes first, since it already applies to the row standing there,
    // while the step of a row read alone applies only to those after it.
    std::sort(adimlar.begin(), adimlar.end(), [](const Adim &a, const Adim &b) {
        return a.yer < b.yer || (a.yer == b.yer && !a.okunan && b.okunan);
    });
    bool oldu = false;
    e.satirlar->editRange(p, n - p, {tamK, onceK, sonraK}, [&](db::RowSet &rs) {
        // Through the rows' order index: a row put in the middle does not lay every column out again.
        const db::RowSet::DecimalCells tam = rs.decimalCells(tamK, 0), once = rs.decimalCells(onceK, p),
                                       sonra = rs.decimalCells(sonraK, p);
        // `oldu` is still false here; the caller then keeps the rows before p and has the rest
        // read again.
        if (!tam || !once || !sonra)
            return;
        const int tamOlcek = tam.scale, onceOlcek = once.scale, sonraOlcek = sonra.scale;
        // Both shown balances must have one scale, no finer than that of the exact total. A scale
        // of at most 18 keeps the power of ten below within 64 bits.
        if (onceOlcek != sonraOlcek || onceOlcek > tamOlcek || tamOlcek > 18)
            return;
        std::int64_t bolen = 1;
        // Exact totals with 4 decimals and balances with 2 give a divisor of 100: 1234567, which
        // is 123.4567, is shown as 12345, which is 123.45.
        for (int i = onceOlcek; i < tamOlcek; ++i)
            bolen *= 10;
        try {
            auto olcekte = [&](const decimal::Decimal &d) { return d.rescaled(tamOlcek).value; };
            // `yuruyen` is the exact balance before the current row, and `kayma` is what the
            // stored totals have to move by so far.
            std::int64_t yuruyen = p > 0 ? tam[p - 1] : 0, kayma = 0;
            size_t a = 0;
            // Totals 100, 150, 180 with a row of 20 put in at place 1 stand as 100, 20, 150, 180.
            // The walk starts at 1 with yuruyen 100: the new row becomes 120 and sets kayma to 20
            // for those after it, which become 170 and 200.
            for (int r = p; r < n; ++r) {
                bool okunan = false;
                std::int64_t sonrakiKayma = 0;
                for (; a < adimlar.size() && adimlar[a].yer == r; ++a) {
                    if (adimlar[a].okunan) {
                        okunan = true;
                        sonrakiKayma += olcekte(adimlar[a].fark);
                    } else {
                        kayma += olcekte(adimlar[a].fark);
                    }
                }
                once[r] = yuruyen / bolen; // C++ division truncates toward zero, as TRUNC does
                tam[r] = okunan ? yuruyen + tam[r] : tam[r] + kayma;
                yuruyen = tam[r];
                sonra[r] = yuruyen / bolen;
                kayma += sonrakiKayma;
            }
            // Reached only when the walk went through. After an Overflow `oldu` stays false, and
            // the caller does not keep the balances from p on, which may be half carried.
            oldu = true;
        } catch (const decimal::Overflow &) {
        }
    });
    return oldu;
}

} // namespace

// Brings a shown statement up to date, trying the cheapest way first: nothing of it written, rows
// added at its end, rows changed where they stand, and last, keeping the rows before the first
// change and reading the rest. Olmadi leaves a complete read to the caller. `sonra` runs once the
// rows are in place and is told whether rows changed and whether the totals still have to be read.
EkstreUygulamasi ekstreyeUygula(const EkstreSatirlari &e, const RowsWritten &yazilan)
{
    const auto it = yazilan.constFind(e.tablo.toUpper());
    if (it == yazilan.constEnd())
        return EkstreUygulamasi::Degismedi;
    // The table was written, but its rows are not known one by one, so none can be placed.
    if (it->unknown)
        return EkstreUygulamasi::Olmadi;
    const qint64 kart = e.kartId();
    const QString doviz = e.doviz().trimmed();
    const std::function<bool(const std::optional<LedgerRowState> &)> buEkstre =
        [&](const std::optional<LedgerRowState> &d) { return d && d->card == kart && d->currency == doviz; };
    QList<const LedgerRowChange *> ilgili;
    bool kartYazildi = false, digerDoviz = false; // the card written; in another currency too
    for (const LedgerRowChange &c : it->rows) {
        for (const auto *d : {&c.before, &c.after})
            if (*d && (*d)->card == kart) {
                kartYazildi = true;
                // A row changed from EUR to USD comes into the USD statement and leaves the EUR
                // one. `fark` describes a single currency, so this flag has the totals read again.
                digerDoviz = digerDoviz || (*d)->currency != doviz;
            }
        if (buEkstre(c.before) || buEkstre(c.after))
            ilgili.append(&c);
    }
    auto sonra = [&](bool satirlar, bool toplamlariOku) {
        if (e.sonra)
            e.sonra(satirlar, toplamlariOku);
    };
    if (ilgili.isEmpty()) {
        if (kartYazildi)
            sonra(false, true); // another currency of the card: its totals
        return EkstreUygulamasi::Degismedi;
    }

    const db::RowSet &satirlar = e.satirlar->rowSet();
    const int idK = satirlar.indexOf(QStringLiteral("ID"));
    const int tarihK = satirlar.indexOf(QStringLiteral("TARIH"));
    const int tamK = satirlar.indexOf(QStringLiteral("TAM_BAKIYE"));
    const int n = satirlar.rowCount();
    // Without rows, or with a first row that has no date, there is no key to search by or to read
    // on from.
    if (idK < 0 || tarihK < 0 || tamK < 0 || n == 0 || satirlar.value(0, tarihK).isNull())
        return EkstreUygulamasi::Olmadi;
    const EkstreAnahtari anahtar{satirlar, idK, tarihK};
    EkstreFarki fark;
    fark.doviz = doviz;
    // Whether the totals are read again: the rows of another currency are not in the statement.
    auto toplamlar = [&] { return digerDoviz || !e.toplamlar || !e.toplamlar(fark); };

    // Appended: every row concerned is new here and comes after the last row.
    const QDate sonTarih = anahtar.tarih(n - 1);
    const qint64 sonId = anahtar.id(n - 1);
    const bool ekleme = std::all_of(ilgili.begin(), ilgili.end(), [&](const LedgerRowChange *c) {
        // c->after certainly holds a value here: a change is in `ilgili` because one of its states
        // belongs to this statement, and `before` was just ruled out.
        return !buEkstre(c->before) && c->after->date.isValid() &&
               (c->after->date > sonTarih || (c->after->date == sonTarih && c->id > sonId));
    });
    if (ekleme) {
        // Only rows after the last key are read, and its exact total is handed over for the
        // balances to go on from.
        db::RowSet yeni = e.sonrakiler(sonTarih, sonId, satirlar.value(n - 1, tamK));
        if (yeni.columnCount() != satirlar.columnCount())
            return EkstreUygulamasi::Olmadi;
        decimal::Decimal onceki = satirlar.value(n - 1, tamK).toDecimal();
        for (int r = 0; r < yeni.rowCount(); ++r) {
            const decimal::Decimal t = yeni.value(r, tamK).toDecimal();
            fark.giren.push_back(yeni.row(r));
            // The amount is the step from one total to the next: after 500, totals of 620 and 590
            // give 120 and -30.
            fark.girenTutar.push_back(t - onceki);
            onceki = t;
        }
        e.satirlar->replaceRows(n, 0, yeni.rows());
        sonra(true, toplamlar());
        return EkstreUygulamasi::Eklendi;
    }

    int kalan = -1; // rows kept when the rest is read again
    bool tutarlarAyni = false;
    if (yerindeUygula(e, ilgili, buEkstre, &fark, &kalan, &tutarlarAyni)) {
        // With unchanged amounts the totals need a read only when another currency of the card was
        // written too.
        sonra(true, tutarlarAyni ? digerDoviz : toplamlar());
        return EkstreUygulamasi::Yerinde;
    }
    if (kalan < 0) {
        // A `kalan` of -1 means that the attempt left the rows untouched, so the start is found by
        // date. Both states count: a row moved from 3 May to 10 May has the statement read again
        // from 3 May. The smallest possible id places the start before the first row of that day.
        QDate enErken;
        for (const LedgerRowChange *c : ilgili)
            for (const auto *d : {&c->before, &c->after})
                if (buEkstre(*d)) {
                    if (!(*d)->date.isValid())
                        return EkstreUygulamasi::Olmadi;
                    if (!enErken.isValid() || (*d)->date < enErken)
                        enErken = (*d)->date;
                }
        // The rows before the earliest date stay; they are in date order.
        kalan = anahtar.yeri(enErken, std::numeric_limits<qint64>::min());
    }
    const db::RowSet &simdi = e.satirlar->rowSet();
    // Reading on needs a kept row before it, whose date, ID and total are the starting point; with
    // none kept, the whole statement has to be read.
    if (kalan == 0)
        return EkstreUygulamasi::Olmadi;
    db::RowSet yeni = e.sonrakiler(simdi.value(kalan - 1, tarihK).toDate(), simdi.value(kalan - 1, idK).toInt64(),
                                   simdi.value(kalan - 1, tamK));
    if (yeni.columnCount() != simdi.columnCount())
        return EkstreUygulamasi::Olmadi;
    e.satirlar->replaceRows(kalan, simdi.rowCount() - kalan, yeni.rows());
    sonra(true, true);
    return EkstreUygulamasi::YenidenOkundu;
}

void ListeFormu::komutlariBagla()
{
    const std::pair<const char *, void (ListeFormu::*)()> komutlar[] = {
        {"barYenile", &ListeFormu::barYenileClick},   {"barDuzenle", &ListeFormu::barDuzenleClick},
        {"barSil", &ListeFormu::barSilClick},         {"barKayitBul", &ListeFormu::barKayitBulClick},
        {"barExcel", &ListeFormu::barExcelClick},     {"barKapat", &ListeFormu::kapat}};
    // A list without one of these buttons leaves that command unconnected. eylem sees only actions
    // already added to the form, so the bar has to be made first.
    for (const auto &[ad, calistir] : komutlar)
        if (QAction *a = eylem(QString::fromLatin1(ad)))
            connect(a, &QAction::triggered, this, [this, calistir] { (this->*calistir)(); });
}

QAction *ListeFormu::eylem(const QString &ad) const
{
    // The bar's buttons are the form's own actions too (their keys work from every box of the list).
    for (QAction *a : actions())
        if (a->objectName() == ad)
            return a;
    return nullptr;
}

QMenu *ListeFormu::acilirMenu(QToolBar *bar, QAction *dugme, const QString &ad, std::span<const MenuOgesi> ogeler,
                              std::function<void(const QString &)> calistir)
{
    auto *m = new QMenu(this);
    m->setObjectName(ad);
    for (const MenuOgesi &o : ogeler) {
        const QString oge = QString::fromLatin1(o.ad);
        // An entry named "-" becomes a separator and never reaches `calistir`.
        if (oge == QLatin1String("-")) {
            m->addSeparator();
            continue;
        }
        QAction *a = m->addAction(QString::fromUtf8(o.baslik));
        a->setObjectName(oge);
        if (!o.kisayol.isEmpty()) {
            // The action is also added to the form, so that its key works from the form's child
            // widgets while the menu is closed. The context keeps the key from acting when the
            // focus is in another window.
            a->setShortcut(o.kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, [calistir, oge] { calistir(oge); });
    }
    dugme->setMenu(m);
    // When `dugme` has no tool button on this bar, the menu is still attached and only the popup
    // mode is left alone.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(dugme)))
        b->setPopupMode(QToolButton::InstantPopup);
    return m;
}

void ListeFormu::silmeKutusuYap()
{
    if (!EditSil)
        EditSil = gizliKutu(this, QStringLiteral("EditSil"));
}

bool ListeFormu::silmeIcin() const { return EditSil && EditSil->text() == QLatin1String("1"); }

// Deleting goes through the edit command: the box holds "1" while barDuzenleClick runs, so that
// silmeIcin answers true to whatever it opens. It is cleared afterwards, or the next plain edit
// would count as a deletion. A handler reading the flag after barDuzenleClick has returned would
// find it empty.
void ListeFormu::barSilClick()
{
    silmeKutusuYap();
    EditSil->setText(QStringLiteral("1"));
    barDuzenleClick();
    EditSil->clear();
}

void ListeFormu::barKayitBulClick()
{
    if (ui::DataGrid *g = bulunacakGrid())
        bulPaneliAcKapat(*g);
}

void ListeFormu::barExcelClick()
{
    ui::DataGrid *g = bulunacakGrid();
    if (!g)
        return;
    if (m_excelAdi.isEmpty())
        ExcelDosyayaGonder(*g);
    else
        ExcelMasaustuneGonder(*g, m_excelAdi);
}

void ListeFormu::kapat() { pencereKapat(this); }

void ListeFormu::oneGetir()
{
    // A form held by the main window's MDI area only needs activating there; otherwise it is shown
    // and raised as a widget of its own.
    if (frmAnaForm && frmAnaForm->mdiArea()->activateChild(this))
        return;
    show();
    raise();
    activateWindow();
}

// 0 stands for no record: there is no grid, no row has the focus, or the cell holds no number.
qint64 ListeFormu::odakliId(const QString &kolon) const
{
    if (!m_anaGrid)
        return 0;
    const int row = m_anaGrid->focusedRow();
    if (row < 0)
        return 0;
    return m_anaGrid->view()->value(row, m_anaGrid->view()->columnIndex(kolon)).toLongLong();
}

bool ListeFormu::idyeOdaklan(qint64 id, const QString &kolon)
{
    if (!m_anaGrid)
        return false;
    ui::GridView *v = m_anaGrid->view();
    const int c = v->columnIndex(kolon);
    // Goes through the rows of the view, so a record hidden by the filter is not found: the focus
    // then stays where it is and false comes back.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, c).toLongLong() == id) {
            m_anaGrid->setFocusedRow(r);
            return true;
        }
    return false;
}

void ListeFormu::onizle(report::Report &r, QWidget *parent) { r.showPreview(parent); }

void ListeFormu::aciciKaydet(const QString &liste, const QString &ad, Acici acici, bool kayitGosterir)
{
    acicilar()[liste].kaydet(ad, std::move(acici), kayitGosterir);
}

bool ListeFormu::aciciVar(const QString &liste, const QString &ad)
{
    const auto it = acicilar().constFind(liste);
    return it != acicilar().constEnd() && it->var(ad);
}

bool ListeFormu::aciciCalistir(const QString &ad) { return aciciCalistir(ad, odakliId()); }

bool ListeFormu::aciciCalistir(const QString &ad, qint64 id)
{
    // Openers are found under the form's object name, so aciciKaydet has to be given the same name
    // as the form's constructor.
    const auto it = acicilar().constFind(objectName());
    if (it == acicilar().constEnd())
        return false;
    // A copy: the opener may register or remove openers of this list itself.
    const AciciListesi<ListeFormu &, qint64> liste = *it;
    return liste.calistir(ad, *this, id);
}

bool ListeFormu::raporYazdir(const QString &bilesen, const std::function<void(report::Report &)> &bagla,
                             const RaporGoster &goster, const QString &sablon)
{
    if (!frmDmDac || !OkumaYetkisiKontrol())
        return false;
    try {
        report::Report *rep = reportComponent(bilesen);
        if (!rep)
            return false;
        // Data sets left from an earlier print are let go before the template is loaded, and
        // `bagla` binds the new ones to the loaded report before it is shown. Only db::Error is
        // turned into a message; other exceptions go on to the caller.
        rep->unbindDataSets();
        loadReportTemplate(*rep, sablon.isEmpty() ? bilesen + QStringLiteral(".fr3") : sablon);
        bagla(*rep);
        if (goster)
            goster(*rep, this);
        else
            onizle(*rep, this);
        return true;
    } catch (const db::Error &e) {
        hataGoster(e);
        return false;
    }
}

void ListeFormu::hataGoster(const db::Error &e)
{
    ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
}

void ListeFormu::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    ilkGosterim();
}

// Qt carries out the deletion asked for by WA_DeleteOnClose later, from the event loop. Until then
// a walk's timer could go on firing, so the walks are stopped now and not left to the destructor.
void ListeFormu::closeEvent(QCloseEvent *e)
{
    yerlesimKaydet();
    // A statement still reading its rows stops with its window.
    for (ParcaliOkuma *o : findChildren<ParcaliOkuma *>(Qt::FindDirectChildrenOnly))
        o->durdur();
    QWidget::closeEvent(e);
}

void ListeFormu::keyPressEvent(QKeyEvent *e)
{
    // A key arrives here when the focused child did not take it, so an editor can use Esc for
    // itself before it closes the list.
    if (e->key() == Qt::Key_Escape) {
        kapat();
        return;
    }
    QWidget::keyPressEvent(e);
}

TarihliListeFormu::TarihliListeFormu(QWidget *owner, const QString &ad, const QString &baslik)
    : ListeFormu(owner, ad, baslik), TarihFiltreHedefi(ad)
{
    // The two hidden boxes hold the date range of the list. They start empty, which
    // tarihAraligiUygula reads as no range.
    txtBasTarih = new ui::DateEdit(this);
    txtBasTarih->setObjectName(QStringLiteral("txtBasTarih"));
    txtBasTarih->clear();
    txtBasTarih->hide();
    txtBitTarih = new ui::DateEdit(this);
    txtBitTarih->setObjectName(QStringLiteral("txtBitTarih"));
    txtBitTarih->clear();
    txtBitTarih->hide();
}

TarihliListeFormu::~TarihliListeFormu() = default;

void TarihliListeFormu::barFiltreleClick()
{
    TfrmTarihFilter::ac(*this);
    // Runs whenever ac returns, whether or not the dates were changed.
    tarihFiltresiUygula();
}

void TarihliListeFormu::komutlariBagla()
{
    ListeFormu::komutlariBagla();
    if (QAction *a = eylem(QStringLiteral("barFiltrele")))
        connect(a, &QAction::triggered, this, [this] { barFiltreleClick(); });
}

// Both boxes empty switch the grid's filter off and give Yok. With only one filled the answer is
// Eksik and the filter stays as it was, so the caller decides what to do about half a range. Only
// a full range is put on the grid.
TarihliListeFormu::Aralik TarihliListeFormu::tarihAraligiUygula(ui::DataGrid &grid)
{
    const bool bas = !txtBasTarih->text().isEmpty(), bit = !txtBitTarih->text().isEmpty();
    if (!bas && !bit) {
        grid.view()->setFilterActive(false);
        return Aralik::Yok;
    }
    if (!bas || !bit)
        return Aralik::Eksik;
    tarihAraligiFiltrele(*grid.view(), *txtBasTarih, *txtBitTarih);
    return Aralik::Var;
}

} // namespace core
