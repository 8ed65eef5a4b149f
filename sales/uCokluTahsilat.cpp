/*
 * Collects the parts of one retail slip's payment and hands them to the save. Rows live in three
 * in-memory tables, one each for cash boxes, bank accounts and current accounts; `ekle` and
 * `satirSil` change a table and then call `hesapla`, which takes both totals from a fresh
 * `tahsilat()` snapshot. The same snapshot goes to `cokluKaydet` together with the slip read from
 * the retail screen. The columns are addressed by position, 0 the target's id, 1 the amount and 2
 * the name, so `tabloKur` must keep that order.
 */
#include "sales/uCokluTahsilat.h"

#include "accounts/formyardim.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/kayitcubugu.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "sales/uPerakende.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace sales {

using decimal::Decimal;

namespace {

const QString TutarMaskesi = QStringLiteral("0.00 ₺;-0.00 ₺");
const QString SilKolonu = QStringLiteral("SIL");

// The enumerator's value is the index into `m_tablolar`, so the values must stay within 0 to 2.
int sira(TahsilatTablosu t)
{
    return int(t);
}

// The text the picker's list shows for a key (a stored row's box, bank account or account).
QString listeMetni(ui::LookupCombo *c, qint64 id, const QString &alan)
{
    // A negative row means the list does not hold the id. The stored row then gets an empty name,
    // while its id and amount are still loaded.
    const int r = c->rowOfKey(qlonglong(id));
    QAbstractItemModel *m = c->sourceModel();
    if (r < 0 || !m)
        return {};
    // The text column is found by its header, ignoring case, so the code does not depend on the
    // order of the model's columns.
    for (int k = 0; k < m->columnCount(); ++k)
        if (m->headerData(k, Qt::Horizontal).toString().compare(alan, Qt::CaseInsensitive) == 0)
            return m->index(r, k).data().toString().trimmed();
    return {};
}

} // namespace

// The order matters here: the pickers get their lists before stored rows are loaded, because
// `satirlariYukle` takes the names from those lists, and the totals are worked out last.
TfrmCokluTahsilat::TfrmCokluTahsilat(TfrmPerakende *perakende) : QDialog(perakende), m_perakende(perakende)
{
    setObjectName(QStringLiteral("frmCokluTahsilat"));
    setWindowTitle(QStringLiteral("Çoklu Tahsilat"));
    // The dialog frees itself on closing, so it has to be created with `new` and must not be used
    // once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    cashbank::kasaSorgulariniKaydet();
    cashbank::bankaSorgulariniKaydet();
    // The pickers offer the cards as they are now, another computer's new ones and the defaults included.
    try {
        // The three refreshes share one try block: a database error in the first skips the other
        // two. After the message the dialog opens all the same, with the lists as they stand.
        cashbank::kasaVarsayilanYenile();
        cashbank::hesapKartiYazildi();
        accounts::cariLookupYenile();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }

    // `salt` makes a display box with the lira mask, otherwise an entry box with grouped digits.
    // Both kinds accept a minus sign, so turning away amounts of 0 or below is left to
    // `satirKontrol` in `ekle`.
    auto yeniTutar = [this](const char *ad, bool salt) {
        auto *a = core::adli(new ui::AmountEdit(this), ad);
        a->setDisplayMask(salt ? TutarMaskesi : QStringLiteral(",0.00 ;-,0.00 "));
        a->setDecimals(2);
        a->setAllowNegative(true);
        a->setReadOnly(salt);
        a->setMaxLength(13);
        return a;
    };

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barCokluKaydet = core::komut(bar, QStringLiteral("barCokluKaydet"), QStringLiteral("Kaydet"));
    barFisTutar = yeniTutar("barFisTutar", true);
    barTahsilat = yeniTutar("barTahsilat", true);
    barKalan = yeniTutar("barKalan", true);
    for (auto [etiket, kutu] : {std::pair{"Fiş Tutarı", barFisTutar}, std::pair{"Tahsilat", barTahsilat},
                                std::pair{"Kalan", barKalan}}) {
        bar->addWidget(new QLabel(QStringLiteral(" ") + QString::fromUtf8(etiket) + QStringLiteral(" "), bar));
        kutu->setFixedWidth(110);
        bar->addWidget(kutu);
    }

    txtKasaAdi = core::adli(new ui::LookupCombo(this), "txtKasaAdi");
    txtKasaAdi->setSource(cashbank::kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    txtBankaHesap = core::adli(new ui::LookupCombo(this), "txtBankaHesap");
    txtBankaHesap->setSource(cashbank::hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI"));
    txtUnvanSirket = core::adli(new ui::LookupCombo(this), "txtUnvanSirket");
    txtUnvanSirket->setSource(accounts::cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    txtCalcKasaTutar = yeniTutar("txtCalcKasaTutar", false);
    txtCalcHesapTutar = yeniTutar("txtCalcHesapTutar", false);
    txtCalcCariTutar = yeniTutar("txtCalcCariTutar", false);
    btnKasaEkle = core::adli(new QPushButton(QStringLiteral("Ekle"), this), "btnKasaEkle");
    btnHesapEkle = core::adli(new QPushButton(QStringLiteral("Ekle"), this), "btnHesapEkle");
    btnCariEkle = core::adli(new QPushButton(QStringLiteral("Ekle"), this), "btnCariEkle");
    grFisKasaHrkt = core::adli(new ui::DataGrid(this), "grFisKasaHrkt");
    grFisHesapHrkt = core::adli(new ui::DataGrid(this), "grFisHesapHrkt");
    grFisCariHrkt = core::adli(new ui::DataGrid(this), "grFisCariHrkt");
    // Boxes and bank accounts keep their amount in ALACAK, current accounts in BORC. The other
    // methods use column positions and so treat the three tables alike.
    tabloKur(TahsilatTablosu::Kasa, grFisKasaHrkt, "KASAID", "ALACAK", "KASAADI", QStringLiteral("Kasa Adı"));
    tabloKur(TahsilatTablosu::Hesap, grFisHesapHrkt, "HESAPID", "ALACAK", "BANKAADI", QStringLiteral("Hesap Adı"));
    tabloKur(TahsilatTablosu::Cari, grFisCariHrkt, "CARIID", "BORC", "UNVANSIRKET", QStringLiteral("Ünvan / Şirket"));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 0, 6, 6);
    v->addWidget(bar);
    const std::tuple<const char *, TahsilatTablosu> bolumler[] = {
        {"Kasa Seç", TahsilatTablosu::Kasa}, {"Hesap Seç", TahsilatTablosu::Hesap}, {"Cari Seç", TahsilatTablosu::Cari}};
    for (const auto &[etiket, t] : bolumler) {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(QString::fromUtf8(etiket), this));
        h->addWidget(secici(t), 1);
        tutarKutusu(t)->setFixedWidth(120);
        h->addWidget(tutarKutusu(t));
        QPushButton *b = t == TahsilatTablosu::Kasa ? btnKasaEkle : t == TahsilatTablosu::Hesap ? btnHesapEkle : btnCariEkle;
        // Push buttons in a QDialog are auto-default, so without this Enter in an amount box could
        // press one of the "Ekle" buttons.
        b->setAutoDefault(false);
        h->addWidget(b);
        v->addLayout(h);
        v->addWidget(grid(t), 1);
        // The structured binding is copied into a plain variable so that the lambda can hold it by
        // value after the loop has ended.
        const TahsilatTablosu tt = t;
        connect(b, &QPushButton::clicked, this, [this, tt] { ekle(tt); });
    }
    connect(barCokluKaydet, &QAction::triggered, this, [this] { barCokluKaydetClick(); });

    // The session's defaults only preselect a target, with 0 meaning none. Current accounts have
    // no default here.
    const core::Session &s = core::session();
    if (s.VarsayilanKasaID != 0)
        txtKasaAdi->setValue(qlonglong(s.VarsayilanKasaID));
    if (s.VarsayilanHesapID != 0)
        txtBankaHesap->setValue(qlonglong(s.VarsayilanHesapID));
    if (m_perakende) {
        // The slip's net is copied once, at opening. A later change on the retail screen does not
        // reach this box.
        barFisTutar->setRawValue(m_perakende->txtNetTutar->rawValue());
        const qint64 id = core::gizliId(m_perakende->EditPerakendeID);
        if (id != 0) {
            try {
                satirlariYukle(id);
            } catch (const db::Error &e) {
                ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
            }
        }
        // A slip already paid in parts and re-opened only shows its rows.
        barCokluKaydet->setEnabled(!m_perakende->pcOdemeSecenek->isHidden());
    }
    // `satirlariYukle` appends its rows without recalculating, so the totals are worked out here
    // once for a new and for a stored slip.
    hesapla();

    core::FormOlcekle(this);
    // The fixed size is set after the scaling and so has the last word on the dialog's dimensions.
    setFixedSize(614, 661);
    if (core::frmAnaForm)
        core::AnaFormaOrtala(this);
}

void TfrmCokluTahsilat::tabloKur(TahsilatTablosu t, ui::DataGrid *g, const char *kimlik, const char *tutar,
                                 const char *ad, const QString &adBasligi)
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    // SIL is a calculated field that returns "Sil" for any row. It gives the grid a text to click
    // on without storing anything, and being last it leaves positions 0 to 2 to the data.
    auto tablo = std::make_shared<ui::MemTable>(std::vector<Fld>{
        Fld{QString::fromLatin1(kimlik), F::Int64},
        Fld{QString::fromLatin1(tutar), F::Float},
        Fld{QString::fromLatin1(ad), F::Text, 200},
        Fld{SilKolonu, F::Text, 3, std::nullopt, std::nullopt,
            [](const ui::MemTable::Row &) -> QVariant { return QStringLiteral("Sil"); }},
    });
    // The table is shared between this array and the grid, so a row changed through `tablo(t)` is
    // the row the grid shows.
    m_tablolar[sira(t)] = tablo;
    ui::GridColumn adKolonu;
    adKolonu.caption = adBasligi;
    adKolonu.fieldName = QString::fromLatin1(ad);
    adKolonu.width = 330;
    ui::GridColumn tutarKolonu;
    tutarKolonu.caption = QStringLiteral("Tutar");
    tutarKolonu.fieldName = QString::fromLatin1(tutar);
    tutarKolonu.displayMask = TutarMaskesi;
    tutarKolonu.width = 150;
    ui::GridColumn sil;
    // The name is built from the grid's object name, for example "grFisKasaHrktDBTableView1Sil"
    // for the cash boxes, while the other two end in "Column1".
    sil.name = QString::fromLatin1(g->objectName().toLatin1() +
                                   (t == TahsilatTablosu::Kasa ? "DBTableView1Sil" : "DBTableView1Column1"));
    sil.caption = QString();
    sil.fieldName = SilKolonu;
    sil.width = 40;
    sil.alignment = Qt::AlignCenter;
    std::vector<ui::GridColumn> kolonlar{adKolonu, tutarKolonu, sil};
    for (ui::GridColumn &k : kolonlar) {
        k.readOnly = true;
        k.sortable = false;
        k.filterable = false;
        k.movable = false;
    }
    g->setColumns(kolonlar);
    g->setSummaries({{tutarKolonu.fieldName, ui::SummaryKind::Sum, TutarMaskesi}});
    g->setFooterVisible(true);
    g->setFilterButtonsVisible(false);
    g->setReadOnly(true);
    g->setData(tablo);
    g->view()->clearFilter();
    g->view()->clearSorting();
    // The column's index is looked up once and kept by the click handler. That holds because the
    // columns cannot be moved.
    const int silKolonu = g->view()->columnIndex(sil.id());
    connect(g, &ui::DataGrid::cellClicked, this, [this, t, g, silKolonu](int satir, int kolon) {
        // The clicked row is a row of the view, so it is translated to the table's row before
        // anything is deleted.
        if (kolon == silKolonu)
            satirSil(t, g->view()->dataRow(satir));
    });
}

ui::MemTable &TfrmCokluTahsilat::tablo(TahsilatTablosu t) const
{
    return *m_tablolar[sira(t)];
}

ui::LookupCombo *TfrmCokluTahsilat::secici(TahsilatTablosu t) const
{
    return t == TahsilatTablosu::Kasa ? txtKasaAdi : t == TahsilatTablosu::Hesap ? txtBankaHesap : txtUnvanSirket;
}

ui::AmountEdit *TfrmCokluTahsilat::tutarKutusu(TahsilatTablosu t) const
{
    return t == TahsilatTablosu::Kasa    ? txtCalcKasaTutar
           : t == TahsilatTablosu::Hesap ? txtCalcHesapTutar
                                         : txtCalcCariTutar;
}

ui::DataGrid *TfrmCokluTahsilat::grid(TahsilatTablosu t) const
{
    return t == TahsilatTablosu::Kasa ? grFisKasaHrkt : t == TahsilatTablosu::Hesap ? grFisHesapHrkt : grFisCariHrkt;
}

// Takes a copy of the three tables. Amounts are stored as doubles in the tables and turned back
// into Decimal here, so the sums are made in decimal arithmetic. The slip amount comes from the
// bar's box, not from the retail screen again.
CokluTahsilat TfrmCokluTahsilat::tahsilat() const
{
    CokluTahsilat c;
    c.fisTutari = Decimal::fromRaw(barFisTutar->rawValue());
    for (TahsilatTablosu t : {TahsilatTablosu::Kasa, TahsilatTablosu::Hesap, TahsilatTablosu::Cari}) {
        const ui::MemTable &m = tablo(t);
        std::vector<TahsilatSatiri> &hedef = c.tablo(t);
        for (int r = 0; r < m.rowCount(); ++r)
            hedef.push_back({m.value(r, 0).toLongLong(), Decimal::fromDouble(m.value(r, 1).toDouble())});
    }
    c.kasaSecili = grFisKasaHrkt->focusedDataRow();
    c.hesapSecili = grFisHesapHrkt->focusedDataRow();
    c.cariSecili = grFisCariHrkt->focusedDataRow();
    c.kasaAdi = txtKasaAdi->currentText();
    c.bankaHesap = txtBankaHesap->currentText();
    c.unvan = txtUnvanSirket->currentText();
    return c;
}

// Adds one row from the table's picker and amount box. A refusal changes nothing, shows its
// message and puts the focus on the box to correct.
bool TfrmCokluTahsilat::ekle(TahsilatTablosu t)
{
    ui::LookupCombo *s = secici(t);
    ui::AmountEdit *a = tutarKutusu(t);
    a->showMask();
    const QVariant v = s->value();
    // A picker without a choice gives id 0, which `satirKontrol` receives as the target.
    const qint64 id = v.isValid() ? v.toLongLong() : 0;
    const Decimal tutar = Decimal::fromRaw(a->rawValue());
    // The check is given the table, the id and the amount but not the rows already there, so the
    // same target may be added twice and then has two rows.
    if (const std::optional<TahsilatRed> red = satirKontrol(t, id, tutar)) {
        ui::showMessage(red->mesaj, QStringLiteral("Uyarı"), QMessageBox::Warning);
        (red->odak == TahsilatRed::Odak::Secici ? static_cast<QWidget *>(s) : a)->setFocus();
        return false;
    }
    ui::MemTable &m = tablo(t);
    const int r = m.appendRow();
    m.setValue(r, 0, qlonglong(id));
    m.setValue(r, 1, tutar.toDouble());
    m.setValue(r, 2, s->currentText().trimmed());
    // The new row is focused through its view row. The focus is more than display, since
    // `tahsilat()` passes the focused row of each grid on.
    grid(t)->setFocusedRow(grid(t)->view()->viewRow(r));
    hesapla();
    return true;
}

void TfrmCokluTahsilat::satirSil(TahsilatTablosu t, int satir)
{
    ui::MemTable &m = tablo(t);
    // A click that maps to no data row arrives as a row outside the table and is ignored.
    if (satir < 0 || satir >= m.rowCount())
        return;
    m.removeRow(satir);
    hesapla();
}

void TfrmCokluTahsilat::hesapla()
{
    // Both totals come from one snapshot, so they cannot disagree. They are rescaled to the money
    // scale because the boxes take the bare scaled number.
    const CokluTahsilat c = tahsilat();
    barTahsilat->setRawValue(tahsilatToplami(c).rescaled(Decimal::MoneyScale).value);
    barKalan->setRawValue(kalanTutar(c).rescaled(Decimal::MoneyScale).value);
}

void TfrmCokluTahsilat::satirlariYukle(qint64 fisId)
{
    CokluTahsilat c;
    // The rows are read completely before the first is appended, so a failed read leaves the
    // tables untouched and the error goes to the constructor. The tables are not emptied first:
    // this is meant to run once, on empty ones.
    cokluSatirlariOku(*core::frmDmDac, fisId, c);
    const std::tuple<TahsilatTablosu, QString> adlar[] = {{TahsilatTablosu::Kasa, QStringLiteral("KASAADI")},
                                                          {TahsilatTablosu::Hesap, QStringLiteral("BANKAADI")},
                                                          {TahsilatTablosu::Cari, QStringLiteral("UNVANSIRKET")}};
    for (const auto &[t, alan] : adlar) {
        ui::MemTable &m = tablo(t);
        for (const TahsilatSatiri &s : c.tablo(t)) {
            const int r = m.appendRow();
            m.setValue(r, 0, qlonglong(s.id));
            m.setValue(r, 1, s.tutar.toDouble());
            m.setValue(r, 2, listeMetni(secici(t), s.id, alan));
        }
    }
}

core::SaveOutcome TfrmCokluTahsilat::barCokluKaydetClick()
{
    // The method is public, so a direct call has to respect the disabled command too. The pointer
    // is empty once the retail screen is gone.
    if (!barCokluKaydet->isEnabled() || !m_perakende)
        return core::SaveOutcome::Refused;
    for (TahsilatTablosu t : {TahsilatTablosu::Kasa, TahsilatTablosu::Hesap, TahsilatTablosu::Cari})
        tutarKutusu(t)->showMask();
    TfrmPerakende *p = m_perakende.data();
    PerakendeFis f = p->fisBilgisi();
    PerakendeEkrani ekran;
    // The form is this dialog but the boxes belong to the retail screen, so a new slip's id and
    // code appear there.
    ekran.form = this;
    ekran.idEdit = p->EditPerakendeID;
    ekran.kodEdit = p->txtFaturaKodu;
    ekran.tarih = p->txtIslemTarihi;
    const core::SaveOutcome o = cokluKaydet(f, tahsilat(), *p->dxMemPerakende(), ekran);
    // Any other outcome leaves the dialog and its rows open for another try. Accepting also closes
    // it, and with that frees it.
    if (o == core::SaveOutcome::Done)
        accept();
    return o;
}

} // namespace sales
