/*
 * Builds the widgets the document forms have in common and carries out their shared steps: looking
 * up scanned cards, filling a line from a card, setting currency masks, opening and closing. A
 * form gathers its grid columns in SatirKolonlari, takes them out with al, and joins header, grid
 * and footer with belgeGovdesi. The widgets get the form, or a group inside it, as parent and are
 * deleted with it; the layouts handed back have no parent until they are added to another layout.
 */
#include "stock/belgeformu.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "core/session.h"
#include "database/ledgers/doviz.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/decimal/decimal.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "stock/stoksorgu.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include <vector>

namespace stock {

double dort(double v)
{
    // A tie at the fifth decimal goes to the even neighbour: 0.03125 becomes 0.0312, 0.09375
    // becomes 0.0938.
    return decimal::Decimal::fromDouble(v, decimal::Rounding::HalfEven).toDouble();
}

db::RowSet sqlOku(const QString &sql, const core::Params &p)
{
    db::Query q(core::frmDmDac->FDTransSORGU, sql);
    core::TfrmDmDac::setParams(q, p);
    db::RowSet rows = q.openAll();
    q.close();
    return rows;
}

// An empty row set means that no card has the code, nullopt that the read failed and the user has
// already been told. A caller must keep the two apart, or a failed read would be reported as an
// unknown barcode.
std::optional<db::RowSet> barkodKartlari(const QString &aranan)
{
    try {
        return sqlOku(Sql::kartFiyat(FiyatGecerli, QStringLiteral("(Stok.BARKOD=:BKOD)")),
                      {{QStringLiteral("BKOD"), aranan}});
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return std::nullopt;
    }
}

QString simge(int index)
{
    const QString isaret = ledgers::dovizIsareti(index);
    return isaret.isEmpty() ? ledgers::dovizIsareti(0) : isaret;
}

ui::DataGrid *satirGridi(QWidget *form, ui::FindMode mod)
{
    auto *g = core::adli(new ui::DataGrid(form), "cxGrid1");
    g->setReadOnly(false);
    g->setRowHeight(29);
    g->setHeaderHeight(25);
    g->setEnterMovesToNextCell(true);
    g->setWheelMovesFocus(true);
    g->setFooterVisible(true);
    g->setFilterButtonsVisible(false);
    g->setColumnCustomization(true);
    g->setNavigatorVisible(true);
    g->setNavigatorButtons(ui::DataGrid::Append | ui::DataGrid::Insert | ui::DataGrid::Delete);
    g->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(mod);
    return g;
}

SatirKolonlari::SatirKolonlari(bool tasinir, QStringList bosMetinler, QString saltMaske)
    : m_tasinir(tasinir), m_bosMetinler(std::move(bosMetinler)), m_saltMaske(std::move(saltMaske))
{
}

SatirKolonlari::~SatirKolonlari() = default;

ui::GridColumn &SatirKolonlari::operator()(const char *alan, const char *baslik, bool gorunur, int genislik)
{
    ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, true, genislik);
    c.sortable = false;
    c.filterable = false;
    if (!m_tasinir)
        c.movable = false;
    m_kolonlar.push_back(c);
    // This refers to an element of the vector, which a later push_back may move in memory;
    // settings made through it must come before the next call or ekle.
    return m_kolonlar.back();
}

void SatirKolonlari::ekle(const ui::GridColumn &c)
{
    // None of the limits set by operator() apply here: sorting, filtering and moving stay as the
    // form set them.
    m_kolonlar.push_back(c);
}

void SatirKolonlari::salt(ui::GridColumn &c) const
{
    c.readOnly = true;
    c.focusable = false;
    if (!m_bosMetinler.isEmpty())
        c.blankTexts = m_bosMetinler;
    if (!m_saltMaske.isEmpty())
        c.displayMask = m_saltMaske;
}

std::vector<ui::GridColumn> SatirKolonlari::al()
{
    // The vector is moved out, so this is the last call on the builder; its columns are gone
    // afterwards.
    return std::move(m_kolonlar);
}

void satirEkle(ui::DataGrid &grid, const QString &alan)
{
    grid.setFocus();
    grid.appendRow(alan);
}

void arayaEkle(ui::DataGrid &grid, const QString &alan)
{
    grid.setFocus();
    grid.insertRow(alan);
}

QGridLayout *toplamIzgarasi(QWidget *form, std::initializer_list<ToplamYeri> yerler)
{
    auto *g = new QGridLayout;
    for (const ToplamYeri &y : yerler) {
        g->addWidget(kalinEtiket(form, y.etiket), y.satir, y.sutun);
        // A pair takes two grid columns: with `sutun` 0 the label is in 0 and the box in 1, so the
        // next pair of that row starts at 2.
        g->addWidget(y.kutu, y.satir, y.sutun + 1);
    }
    return g;
}

QHBoxLayout *yanyana(std::initializer_list<QWidget *> ws)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : ws)
        h->addWidget(w);
    return h;
}

void alanlariYerlestir(QGridLayout *ust, QWidget *form, std::initializer_list<AlanYeri> yerler)
{
    for (const AlanYeri &y : yerler) {
        ust->addWidget(new QLabel(y.etiket, form), y.satir, y.sutun);
        // Widgets and layouts share only QObject as a base, so the cast decides how the box is
        // added. A null `kutu` fails both casts and leaves the label alone.
        if (auto *l = qobject_cast<QLayout *>(y.kutu))
            ust->addLayout(l, y.satir, y.sutun + 1);
        else if (auto *w = qobject_cast<QWidget *>(y.kutu))
            ust->addWidget(w, y.satir, y.sutun + 1);
    }
}

TevkifatKutulari tevkifatGrubu(QWidget *form)
{
    TevkifatKutulari t;
    t.grup = core::adli(new QGroupBox(form), "grTevkifat");
    t.secim = core::adli(new QCheckBox(QStringLiteral("Tevkifatlı Fatura"), t.grup), "chkTevkifat");
    t.pay = toplamKutusu(t.grup, "txtPay", false);
    t.pay->setDisplayMask(QStringLiteral("0.####"));
    t.pay->setValue(9);
    t.bolu = new QLabel(QStringLiteral("/"), t.grup);
    t.payda = toplamKutusu(t.grup, "txtPayda", false);
    t.payda->setDisplayMask(QStringLiteral("0.####"));
    t.payda->setValue(10);
    auto *h = new QHBoxLayout(t.grup);
    h->addWidget(t.secim);
    h->addWidget(t.pay);
    h->addWidget(t.bolu);
    h->addWidget(t.payda);
    return t;
}

void belgeGovdesi(QWidget *form, QWidget *bar, std::initializer_list<QObject *> ust, QWidget *grid, QLayout *alt)
{
    auto *box = new QVBoxLayout(form);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    auto *govde = new QVBoxLayout;
    govde->setContentsMargins(6, 4, 6, 4);
    for (QObject *o : ust) {
        if (auto *l = qobject_cast<QLayout *>(o))
            govde->addLayout(l);
        else if (auto *w = qobject_cast<QWidget *>(o))
            govde->addWidget(w);
    }
    // Only the grid has a stretch factor here, so extra height goes to it while header and footer
    // keep theirs.
    govde->addWidget(grid, 1);
    govde->addLayout(alt);
    box->addLayout(govde, 1);
}

QLayout *notluAlt(QWidget *not1, QWidget *not2, QLayout *toplamlar)
{
    auto *notlar = new QVBoxLayout;
    notlar->addWidget(not1);
    notlar->addWidget(not2);
    auto *alt = new QHBoxLayout;
    alt->addLayout(notlar, 3);
    alt->addLayout(toplamlar, 3);
    return alt;
}

bool escKapatir(QWidget *form, QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape)
        return false;
    // close() sends the form a close event, so its own handling of closing still runs.
    form->close();
    return true;
}

void yerlesimiBirKezKaydet(bool &kaydedildi, ui::DataGrid &grid, const QString &dosya)
{
    if (kaydedildi)
        return;
    // Set before the write, so that a further close event cannot write the layout again.
    kaydedildi = true;
    core::GridAyarKaydet(grid, dosya);
}

void belgeFormunuYerlestir(QWidget *form, int genislik, int yukseklik)
{
    form->resize(genislik, yukseklik);
    core::AnaFormaOrtala(form);
}

bool belgeYuklendi(QWidget *form, const std::function<bool()> &yukle)
{
    try {
        if (yukle())
            return true;
    } catch (const db::Error &e) {
        // The form goes before the message is shown, so no half-filled window stands behind the
        // modal box. After a false the caller's pointer is dead and must not be used.
        delete form;
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return false;
    }
    delete form;
    return false;
}

QLabel *kalinEtiket(QWidget *form, const QString &metin)
{
    auto *l = new QLabel(metin, form);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

ui::AmountEdit *toplamKutusu(QWidget *form, const char *ad, bool salt, int punto)
{
    auto *a = core::adli(new ui::AmountEdit(form), ad);
    a->setReadOnly(salt);
    a->setAllowNegative(true);
    if (salt)
        a->setFocusPolicy(Qt::NoFocus);
    QFont f = a->font();
    f.setBold(true);
    if (punto > 0)
        f.setPointSize(punto);
    a->setFont(f);
    return a;
}

QString satirParaMaskeleri(ui::DataGrid &grid, int index)
{
    const QString s = simge(index);
    // The part before the semicolon is for positive values, the part after it for negative ones,
    // and arg fills both with the sign: for ₺ the amount mask is ",0.00 ₺;-,0.00 ₺". Prices show
    // up to six decimals, amounts two.
    const QString fiyatMaske = QStringLiteral(",0.###### %1;-,0.###### %1").arg(s);
    const QString tutarMaske = QStringLiteral(",0.00 %1;-,0.00 %1").arg(s);
    ui::GridView *v = grid.view();
    v->setColumnMask(v->columnIndex(QStringLiteral("FIYAT")), fiyatMaske);
    std::vector<ui::SummaryItem> ozet;
    for (const char *a : {"BRUTTUTAR", "ISK1TUTAR", "ISK2TUTAR", "KDVTUTAR", "NETTUTAR"}) {
        v->setColumnMask(v->columnIndex(QString::fromLatin1(a)), tutarMaske);
        ui::SummaryItem o;
        o.column = QString::fromLatin1(a);
        ozet.push_back(o);
    }
    grid.setSummaries(std::move(ozet));
    return tutarMaske;
}

void satiraKartAlanlariniYaz(ui::MemTable &satirlar, int satir, const db::RowSet &kart)
{
    // Row 0 is read without a check, so the caller must make sure that a card was found.
    auto k = [&kart](const char *alan) { return kart.value(0, QString::fromLatin1(alan)); };
    auto km = [&k](const char *alan) { return k(alan).toString().trimmed(); };
    satirlar.setValue(satir, QStringLiteral("DNMID"), core::session().DonemID);
    satirlar.setValue(satir, QStringLiteral("STOKID"), k("ID").toInt64());
    satirlar.setValue(satir, QStringLiteral("BARKOD"), km("BARKOD"));
    satirlar.setValue(satir, QStringLiteral("STOKKOD"), km("STOKKODU"));
    satirlar.setValue(satir, QStringLiteral("FIRMAKOD"), km("FIRMAKOD"));
    satirlar.setValue(satir, QStringLiteral("STOKCINSI"), km("STOKCINSI"));
    satirlar.setValue(satir, QStringLiteral("GRUP"), km("GRUP"));
    satirlar.setValue(satir, QStringLiteral("BIRIM"), km("BIRIM"));
    satirlar.setValue(satir, QStringLiteral("KDVGRUP"), km("KDVGRUP"));
    satirlar.setValue(satir, QStringLiteral("KDV"), dort(k("KDVORAN").toDouble()));
}

} // namespace stock
