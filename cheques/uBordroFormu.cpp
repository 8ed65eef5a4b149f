/*
 * Implements the slip window for received and own cheques and notes, with one class steered by the
 * BordroFarki record of the slip kind. The lines live in an in-memory table that the grid edits,
 * and a listener on it gives lines added by the user their defaults and keeps the total current.
 * Loading copies a stored slip into the boxes and the table; saving gathers them into a Bordro,
 * passes it to bordroKaydet and writes the resulting IDs and codes back to the lines.
 * EditNewRecord and m_dolduruyor together tell the listener whether an inserted line is the user's
 * or comes from a load. The openers at the end create the form, fill it and only then show it.
 */
#include "cheques/uBordroFormu.h"

#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "cashbank/banka.h"
#include "cheques/ceksorgu.h"
#include "cheques/uMusteriCekBordro.h"
#include "cheques/uMusteriSntBordro.h"
#include "cheques/uSirketCekBordro.h"
#include "cheques/uSirketSntBordro.h"
#include "core/amountwords.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cheques {

// How a report is shown is held in a replaceable function object; the default opens the preview
// over the given parent.
std::function<void(report::Report &, QWidget *)> BordroFormu::raporGoster = [](report::Report &r, QWidget *parent) {
    r.showPreview(parent);
};

namespace {

using ui::FieldType;
using ui::MemTable;

// The line table's fields: the instrument table's columns, so that stored rows copy in by name.
std::vector<MemTable::Field> alanlar(const BordroFarki &f)
{
    // The code, number, place and state columns take their names from the slip kind. bordroYukle
    // copies by name, so a stored column without a field here is silently left out of the form.
    std::vector<MemTable::Field> a = {
        {QStringLiteral("ID"), FieldType::Int64},
        {QStringLiteral("DNMID"), FieldType::Integer},
        {QStringLiteral("BORDROID"), FieldType::Text, 20},
        {f.kodKolonu, FieldType::Text, 20},
        {f.noKolonu, FieldType::Text, 20},
        {QStringLiteral("TIPI"), FieldType::Text, 5},
        {QStringLiteral("ACIKLAMA"), FieldType::Text, 100},
        {QStringLiteral("ALCARIID"), FieldType::Int64},
        {QStringLiteral("ALCARITARIH"), FieldType::Date},
        {QStringLiteral("ALCARISAAT"), FieldType::Time},
        {QStringLiteral("VERCARIID"), FieldType::Int64},
        {QStringLiteral("VERCARITARIH"), FieldType::Date},
        {QStringLiteral("VERCARISAAT"), FieldType::Time},
        {QStringLiteral("VERBANKAID"), FieldType::Int64},
        {QStringLiteral("VERBANKATARIH"), FieldType::Date},
        {QStringLiteral("VERBANKASAAT"), FieldType::Time},
        {QStringLiteral("TAHKASAID"), FieldType::Int64},
        {QStringLiteral("ASILCIRO"), FieldType::Text, 5},
        {QStringLiteral("ASILBORCLU"), FieldType::Text, 100},
        {QStringLiteral("VADETARIHI"), FieldType::Date},
        {QStringLiteral("BANKAADI"), FieldType::Text, 30},
        {QStringLiteral("SUBEADI"), FieldType::Text, 20},
        {QStringLiteral("SUBEKODU"), FieldType::Text, 20},
        {QStringLiteral("HESAPNO"), FieldType::Text, 20},
        {QStringLiteral("IBANNO"), FieldType::Text, 30},
        {QStringLiteral("TUTAR"), FieldType::Float},
        {QStringLiteral("DOVIZ"), FieldType::Text, 10},
        {QStringLiteral("DOVIZBRFIYAT"), FieldType::Float},
        {f.yerKolonu, FieldType::Text, 10},
        {f.durumKolonu, FieldType::Text, 10},
        {QStringLiteral("DEVIR"), FieldType::Text, 5},
        {QStringLiteral("SAVEUSER"), FieldType::Text, 50},
        {QStringLiteral("SAVEDATE"), FieldType::DateTime},
        {QStringLiteral("EDITUSER"), FieldType::Text, 50},
        {QStringLiteral("EDITDATE"), FieldType::DateTime},
    };
    // The guarantors exist for notes only, and bordro() reads them under the same condition.
    if (f.senet) {
        a.push_back({QStringLiteral("KEFIL1"), FieldType::Text, 50});
        a.push_back({QStringLiteral("KEFIL2"), FieldType::Text, 50});
    }
    return a;
}

// A null cell comes back as an empty string, so callers can trim and compare without a null test.
QString metin(const MemTable &t, int r, const QString &alan)
{
    const QVariant v = t.value(r, alan);
    return v.isNull() ? QString() : v.toString();
}

// The argument is the index in the currency box: 1 is the dollar, 2 the euro. Any other value,
// including -1 for no selection, gives the lira mask. The part after the semicolon formats
// negative amounts.
QString paraMaskesi(int dv)
{
    switch (dv) {
    case 1: return QStringLiteral(",0.00 $;-,0.00 $");
    case 2: return QStringLiteral(",0.00 €;-,0.00 €");
    default: return QStringLiteral(",0.00 ₺;-,0.00 ₺");
    }
}

// The account list or statement the user was in last.
QPointer<QWidget> &sonCariPenceresi()
{
    // A QPointer becomes null when the window is destroyed, so sonCariHesabi finds no window
    // instead of a dangling pointer.
    static QPointer<QWidget> p;
    return p;
}

} // namespace

// Follows the line table: a line the user adds gets its kind's defaults, every change moves the total.
class BordroFormu::SatirDinleyici : public ui::GridDataListener
{
public:
    explicit SatirDinleyici(BordroFormu &f) : m_f(f) {}
    void dataReset() override { m_f.toplamGoster(); }
    // Defaults are given only when neither mark is set: m_dolduruyor is true while stored rows are
    // copied in, and EditNewRecord holds "1" once a slip is loaded. The add buttons clear
    // EditNewRecord first for this reason. The total is refreshed in either case.
    void rowsInserted(int first, int count) override
    {
        if (!m_f.m_dolduruyor && m_f.EditNewRecord->text().isEmpty())
            for (int r = first; r < first + count; ++r)
                m_f.yeniSatir(r);
        m_f.toplamGoster();
    }
    void rowsRemoved(int, int) override { m_f.toplamGoster(); }
    void valueChanged(int, int) override { m_f.toplamGoster(); }

private:
    BordroFormu &m_f;
};

// The base class is constructed before the members, so its arguments call bordroFarki(tur)
// directly and cannot use m_fark. The line table does the same and thus doesn't depend on the
// order in which the members are declared.
BordroFormu::BordroFormu(QWidget *owner, BordroTuru tur)
    : core::IslemFormu(owner, bordroFarki(tur).formAdi, bordroFarki(tur).baslik, QStringLiteral("dxBarManager1Bar1"),
                       QString()),
      m_fark(bordroFarki(tur)), m_satirlar(std::make_shared<MemTable>(alanlar(bordroFarki(tur))))
{
    const BordroFarki &f = m_fark;
    barFisAdi->setVisible(false);
    if (f.tur == BordroTuru::SirketSenet) {
        barYazdir->setText(QStringLiteral("Yazdir"));
        barSil->setShortcut(QKeySequence(Qt::Key_Delete));
    }

    txtUnvanSirket = core::adli(new ui::LookupCombo(this), "txtUnvanSirket");
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setDropDownRows(10);
    txtUnvanSirket->setToolTip(QStringLiteral("Cari Kayıt Seçimi [F12]"));
    txtUnvanSirket->setSource(accounts::cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    // The hidden box holds the key of the chosen account. The add buttons, bordro() and the
    // printing read the account from here and not from the visible title.
    EditCariID = gizliKutu("EditCariID");
    kartBildir(QStringLiteral("TBLCARIKAYIT"), EditCariID);
    txtBordroKodu = core::adli(new ui::TextEdit(this), "txtBordroKodu");
    txtBordroKodu->setReadOnly(true);
    txtBordroKodu->setMaxLength(20);
    txtBordroKodu->setFocusPolicy(Qt::ClickFocus);
    // The hidden box holds the slip's ID. An empty box means a slip not saved yet, which bordro()
    // passes on as ID 0.
    EditBordroID = gizliKutu("EditBordroID");
    txtIslemTarihi = core::adli(new ui::DateEdit(this), "txtIslemTarihi");
    txtIslemSaati = core::adli(new ui::TimeEdit(this), "txtIslemSaati");
    txtAciklama = core::adli(new ui::TextEdit(this), "txtAciklama");
    txtAciklama->setMaxLength(AciklamaUzunlugu);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(accounts::dovizSimgeleri());
    txtParaAdi->setCurrentIndex(0);
    txtBordroTutar = core::adli(new ui::AmountEdit(this), "txtBordroTutar");
    // The total is not typed: toplamGoster computes it from the lines and writes it here.
    txtBordroTutar->setEnabled(false);
    txtBordroTutar->setDisplayMask(paraMaskesi(0));
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot", NotUzunlugu);
    txtCariHarKod = gizliKutu("txtCariHarKod");
    EditIslemTipi = gizliKutu("EditIslemTipi");
    EditIslemTipi->setText(f.kod);
    // The meaning is the reverse of what the name suggests: "1" is set when a stored slip is
    // loaded, and an empty box means that inserted lines are new and get defaults.
    EditNewRecord = gizliKutu("EditNewRecord");
    EditFatHarGC = gizliKutu("EditFatHarGC");
    EditFatHarGC->setText(f.musteri ? QStringLiteral("G") : QStringLiteral("C"));

    auto *ust = new QGridLayout;
    auto *cariEtiket = new QLabel(QStringLiteral("Cari &Seç"), this);
    cariEtiket->setBuddy(txtUnvanSirket);
    ust->addWidget(new QLabel(QStringLiteral("Kayıt Kodu"), this), 0, 0);
    ust->addWidget(txtBordroKodu, 0, 1);
    ust->addWidget(new QLabel(QStringLiteral("Tarihi"), this), 0, 2);
    auto *tarihSaat = new QHBoxLayout;
    tarihSaat->addWidget(txtIslemTarihi);
    tarihSaat->addWidget(txtIslemSaati);
    ust->addLayout(tarihSaat, 0, 3);
    ust->addWidget(txtParaAdi, 0, 4);
    ust->addWidget(cariEtiket, 1, 0);
    ust->addWidget(txtUnvanSirket, 1, 1, 1, 4);
    ust->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 2, 0);
    ust->addWidget(txtAciklama, 2, 1, 1, 4);
    ust->setColumnStretch(1, 2);
    ust->setColumnStretch(3, 1);

    auto *dugmeler = new QHBoxLayout;
    btnEkle = core::adli(new QPushButton(QStringLiteral("Ekle [F7]"), this), f.senet ? "btnSenetEkle" : "btnCekEkle");
    btnEkle->setShortcut(QKeySequence(Qt::Key_F7));
    btnArayaEkle = core::adli(new QPushButton(QStringLiteral("Araya Ekle"), this), "btnArayaEkle");
    btnSatirSil = core::adli(new QPushButton(QStringLiteral("Sil"), this), f.senet ? "btnSenetSil" : "btnCekSil");
    for (QPushButton *b : {btnEkle, btnArayaEkle, btnSatirSil}) {
        // Enter has to move between fields and cells here, so no button may take it as the
        // dialog's automatic default.
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    // Only received slips have the two radio buttons. Code shared with own slips must test the
    // pointer, as the connects below do, or test m_fark.musteri first, as yeniSatir and
    // satirKurallari do.
    if (f.musteri) {
        rbAsil = core::adli(new QRadioButton(QStringLiteral("Asıl"), this), "rbAsil");
        rbCiro = core::adli(new QRadioButton(QStringLiteral("Ciro"), this), "rbCiro");
        rbAsil->setChecked(true);
        dugmeler->addSpacing(20);
        dugmeler->addWidget(rbAsil);
        dugmeler->addWidget(rbCiro);
    }
    dugmeler->addStretch();

    cxGrid1 = core::adli(new ui::DataGrid(this), "cxGrid1");
    cxGrid1->setReadOnly(false);
    cxGrid1->setRowHeight(27);
    cxGrid1->setEnterMovesToNextCell(true);
    cxGrid1->setWheelMovesFocus(true);
    cxGrid1->setFooterVisible(true);
    cxGrid1->setFilterButtonsVisible(false);
    cxGrid1->setColumnCustomization(true);
    cxGrid1->setNavigatorVisible(true);
    cxGrid1->setNavigatorButtons(ui::DataGrid::Append);
    cxGrid1->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    std::vector<ui::GridColumn> k;
    // The returned reference points into the vector k, and the next push_back may move its
    // elements. Finish with a column before calling kolon again, or the reference dangles.
    auto kolon = [&k](const QString &alan, const char *baslik, bool gorunur, int genislik) -> ui::GridColumn & {
        ui::GridColumn c = core::gridKolonu(alan.toLatin1().constData(), baslik, gorunur, false, genislik);
        c.sortable = false;
        c.filterable = false;
        c.movable = false;
        k.push_back(c);
        return k.back();
    };
    auto salt = [](ui::GridColumn &c) { c.readOnly = true; };
    auto buyuk = [](ui::GridColumn &c, int uzunluk) {
        c.upperCase = true;
        c.maxLength = uzunluk;
    };
    // The code column is hidden and read-only because the user doesn't assign the code; it arrives
    // with a loaded line or after a save through yaziliSatirlar.
    salt(kolon(f.kodKolonu, f.senet ? (f.musteri ? "Senet Kod" : "Senet Kodu") : "Çek Kodu", false, 100));
    buyuk(kolon(f.noKolonu, f.senet ? "Senet No" : "Çek No", true, 100), 20);
    if (f.musteri) {
        kolon(QStringLiteral("ALCARITARIH"), "Alınan Tarih", true, 90);
        kolon(QStringLiteral("ALCARISAAT"), "Alınan Saat", false, 70);
        ui::GridColumn &asilCiro = kolon(QStringLiteral("ASILCIRO"), "Asıl / Ciro", true, 70);
        salt(asilCiro);
        asilCiro.alignment = Qt::AlignCenter;
        buyuk(kolon(QStringLiteral("ASILBORCLU"), "Asıl Borçlu", true, 180), 100);
    } else if (!f.senet) {
        kolon(QStringLiteral("VERCARITARIH"), "Verilen Tarih", false, 90);
        kolon(QStringLiteral("VERCARISAAT"), "Verilen Saat", false, 70);
    }
    kolon(QStringLiteral("VADETARIHI"), "Keşide Tarihi", true, 90);
    if (!f.senet) {
        ui::GridColumn &banka = kolon(QStringLiteral("BANKAADI"), "Banka Adı", true, 150);
        banka.kind = ui::ColumnKind::DropDown;
        banka.freeText = true; // a bank not among the definitions is typed
        buyuk(banka, 30);
        buyuk(kolon(QStringLiteral("IBANNO"), "İban No", false, 150), 30);
    } else if (!f.musteri) {
        kolon(QStringLiteral("ACIKLAMA"), "Açıklama", true, 180).maxLength = 100;
    }
    ui::GridColumn &tutar = kolon(QStringLiteral("TUTAR"), f.senet ? "Senet Tutarı" : "Çek Tutarı", true, 110);
    // The lira mask is only the starting state; paraDegisti replaces it when another currency is
    // chosen.
    tutar.displayMask = paraMaskesi(0);
    // A hidden description: the cheques' before the pair, the customer note slip's after it.
    if (!f.senet)
        kolon(QStringLiteral("ACIKLAMA"), "Açıklama", false, 180).maxLength = 100;
    ui::GridColumn &yer = kolon(f.yerKolonu, "Yeri", true, 50);
    salt(yer);
    yer.alignment = Qt::AlignCenter;
    ui::GridColumn &durum = kolon(f.durumKolonu, "Durum", true, 50);
    salt(durum);
    durum.alignment = Qt::AlignCenter;
    if (f.senet && f.musteri)
        kolon(QStringLiteral("ACIKLAMA"), "Açıklama", false, 180).maxLength = 100;
    if (f.senet) {
        kolon(QStringLiteral("KEFIL1"), "Kefil 1", false, 150).maxLength = 50;
        kolon(QStringLiteral("KEFIL2"), "Kefil 2", false, 150).maxLength = 50;
    }
    cxGrid1->setColumns(std::move(k));
    // The footer mask carries no currency sign, so it stays right when the currency changes and
    // paraDegisti need not touch it.
    cxGrid1->setSummaries({ui::SummaryItem{QStringLiteral("TUTAR"), ui::SummaryKind::Sum,
                                           QStringLiteral(",0.00 ;-,0.00 ")}});
    cxGrid1->setData(m_satirlar);

    auto *toplamKutu = new QGroupBox(QStringLiteral("Toplam Tutar"), this);
    (new QVBoxLayout(toplamKutu))->addWidget(txtBordroTutar);
    auto *alt = new QHBoxLayout;
    alt->addWidget(txtIlgiliNot, 3);
    alt->addWidget(toplamKutu, 1);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(cubuk());
    box->addLayout(ust);
    box->addLayout(dugmeler);
    box->addWidget(cxGrid1, 1);
    box->addLayout(alt);
    resize(1024, 600);

    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    connect(btnEkle, &QPushButton::clicked, this, [this] { btnEkleClick(); });
    connect(btnArayaEkle, &QPushButton::clicked, this, [this] { btnArayaEkleClick(); });
    connect(btnSatirSil, &QPushButton::clicked, this, [this] { btnSatirSilClick(); });
    if (rbAsil) {
        // The handlers hang on clicked and not on toggled. satirKurallari calls setChecked to show
        // the focused line's state, and that must not write back into the line.
        connect(rbAsil, &QRadioButton::clicked, this, [this] { rbAsilClick(); });
        connect(rbCiro, &QRadioButton::clicked, this, [this] { rbCiroClick(); });
    }
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { paraDegisti(); });
    // The read-only state is set per column, not per cell, so it has to be worked out again
    // whenever another line gets the focus.
    connect(cxGrid1, &ui::DataGrid::focusedRowChanged, this, [this] { satirKurallari(); });
    connect(cxGrid1, &ui::DataGrid::cellClicked, this, [this] { satirKurallari(); });

    islemFormunuKur(txtUnvanSirket, {txtUnvanSirket, txtParaAdi, txtIslemTarihi});
    // Enter moves on like Tab outside the grid; inside it Enter goes to the next cell.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *simdi) {
        // Focus moving to other windows is ignored, so it doesn't switch this form's Enter
        // handling. With the form as context object, Qt drops the connection when the form is
        // destroyed.
        if (simdi && isAncestorOf(simdi) && DosMove1)
            DosMove1->setActive(!cxGrid1->isAncestorOf(simdi));
    });
    core::GridAyarYukle(*cxGrid1, f.gridDosyasi, false);
    // The listener is attached only after the total box, the radio buttons and the grid exist,
    // because its callbacks use them. The destructor detaches it again.
    m_dinleyici = std::make_unique<SatirDinleyici>(*this);
    m_satirlar->addListener(m_dinleyici.get());
    // Both reads share one try block: if the account list fails, the bank names are not read
    // either. Bank names can still be typed, since that column accepts free text.
    try {
        accounts::cariLookupYenile();
        bankalariYukle();
    } catch (const std::exception &) {
        // Empty lists; the save refuses a missing account.
    }
    txtAciklama->setText(f.yeniAciklama);
}

// The listener is taken off first because the table is shared with the grid and can outlive the
// listener. The layout is saved here only if no close event did it, for example when bordroAc
// deletes a form whose load failed.
BordroFormu::~BordroFormu()
{
    m_satirlar->removeListener(m_dinleyici.get());
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, m_fark.gridDosyasi);
}

// The flag only keeps the destructor from saving the layout a second time. A further close event
// saves it again, so later changes to the columns are not lost if a close is refused.
void BordroFormu::closeEvent(QCloseEvent *e)
{
    core::GridAyarKaydet(*cxGrid1, m_fark.gridDosyasi);
    m_yerlesimKaydedildi = true;
    core::IslemFormu::closeEvent(e);
}

void BordroFormu::ilkGosterim()
{
    txtUnvanSirket->setFocus();
}

void BordroFormu::bankalariYukle()
{
    // Note slips have no bank column. Without a connection the column simply gets no drop-down
    // list.
    if (m_fark.senet || !core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    cashbank::bankaSorgulariniKaydet();
    const db::RowSet r = core::frmDmDac->okuHepsi(cashbank::Sorgu::QryBankalar);
    QStringList adlar;
    for (int i = 0; i < r.rowCount(); ++i)
        adlar << r.value(i, QStringLiteral("BANKAADI")).toString().trimmed();
    ui::GridView *v = cxGrid1->view();
    v->setColumnDropDown(v->columnIndex(QStringLiteral("BANKAADI")), adlar);
}

// The title comes from the selected account's row, not from the text in the box, and is empty when
// no account is selected. It is trimmed because asilCiroUygula compares it with a line's trimmed
// debtor.
QString BordroFormu::unvan() const
{
    return txtUnvanSirket->isNull() ? QString() : txtUnvanSirket->rowValue(QStringLiteral("UNVANSIRKET")).toString().trimmed();
}

// The result is a row of the line table, not a position in the view. It may lie outside the table
// when no line has the focus, so callers check both ends of the range.
int BordroFormu::odakliSatir() const
{
    return cxGrid1->focusedDataRow();
}

// Only the display changes and nothing is converted: an amount of 1500 entered in lira is still
// 1500 after switching to dollars, now shown with the dollar sign.
void BordroFormu::paraDegisti()
{
    const QString maske = paraMaskesi(txtParaAdi->currentIndex());
    txtBordroTutar->setDisplayMask(maske);
    ui::GridView *v = cxGrid1->view();
    v->setColumnMask(v->columnIndex(QStringLiteral("TUTAR")), maske);
}

void BordroFormu::toplamGoster()
{
    // Each amount becomes a decimal before it is added, so binary fractions don't pile up in the
    // sum. Null amounts are skipped: lines of 100.25, 50.50 and an empty one give 150.75. The sum
    // is rounded to two places with halves going away from zero.
    decimal::Decimal t;
    for (int r = 0; r < m_satirlar->rowCount(); ++r) {
        const QVariant v = m_satirlar->value(r, QStringLiteral("TUTAR"));
        if (!v.isNull())
            t += decimal::Decimal::fromDouble(v.toDouble());
    }
    txtBordroTutar->setRawValue(decimal::roundHalfAwayFromZero(t, 2).raw());
}

void BordroFormu::yeniSatir(int r)
{
    const BordroFarki &f = m_fark;
    MemTable &t = *m_satirlar;
    m_dolduruyor = true;
    if (f.musteri) {
        t.setValue(r, QStringLiteral("ALCARITARIH"), QDate::currentDate());
        t.setValue(r, QStringLiteral("ALCARISAAT"), QTime::currentTime());
        if (!rbAsil->isChecked() && !rbCiro->isChecked())
            rbAsil->setChecked(true);
        // A line marked Asıl takes the account's title as its debtor. For Ciro the debtor is
        // someone else, so the cell starts empty for the user to fill in.
        const bool asil = rbAsil->isChecked();
        t.setValue(r, QStringLiteral("ASILCIRO"), asil ? ledgers::cek::AsilCiro::Asil : ledgers::cek::AsilCiro::Ciro);
        t.setValue(r, QStringLiteral("ASILBORCLU"), asil ? unvan() : QString());
    } else {
        if (!f.senet)
            t.setValue(r, QStringLiteral("VERCARITARIH"), QDate::currentDate());
        t.setValue(r, QStringLiteral("ASILCIRO"), ledgers::cek::AsilCiro::Asil);
        t.setValue(r, QStringLiteral("ASILBORCLU"), f.kendiBorclu);
    }
    // The starting pair is what keeps the line free: btnSatirSilClick removes a line, and
    // satirKurallari leaves its amount editable, only while the line still has this pair.
    t.setValue(r, f.yerKolonu, f.ilk.yer);
    t.setValue(r, f.durumKolonu, f.ilk.durum);
    t.setValue(r, QStringLiteral("TIPI"), f.tipi);
    m_dolduruyor = false;
    // This runs from inside the table's insert notification, when the grid may not have taken in
    // the row yet. The focus is therefore set from the event loop, after looking up the view row
    // that shows data row r.
    QTimer::singleShot(0, this, [this, r] {
        for (int v = 0; v < cxGrid1->view()->rowCount(); ++v)
            if (cxGrid1->view()->dataRow(v) == r) {
                cxGrid1->focusCell(v, m_fark.noKolonu, false);
                satirKurallari();
                break;
            }
    });
}

void BordroFormu::btnEkleClick()
{
    // An account is needed first because a received line marked Asıl copies its title as the
    // debtor.
    if (EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Öncelikle ÜNVAN Bilgisini Seçiniz..."), QStringLiteral("Cari Seç"),
                        QMessageBox::Warning);
        return;
    }
    // The box must be cleared before the append: the listener is called during it and gives no
    // defaults while the box holds "1".
    EditNewRecord->clear();
    cxGrid1->appendRow(m_fark.noKolonu);
}

void BordroFormu::btnArayaEkleClick()
{
    // The account is demanded here only for received slips; lines of own slips take their debtor
    // from the slip kind.
    if (m_fark.musteri && EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Öncelikle ÜNVAN Bilgisini Seçiniz..."), QStringLiteral("Cari Seç"),
                        QMessageBox::Warning);
        return;
    }
    EditNewRecord->clear();
    // An empty table has no line to insert before, so the first line is appended.
    if (m_satirlar->rowCount() == 0)
        cxGrid1->appendRow(m_fark.noKolonu);
    else
        cxGrid1->insertRow(m_fark.noKolonu);
}

void BordroFormu::btnSatirSilClick()
{
    const int r = odakliSatir();
    if (r < 0 || r >= m_satirlar->rowCount())
        return;
    // An instrument that left the starting pair stays; nothing is said.
    const ledgers::cek::Cift c =
        ledgers::cek::cift(metin(*m_satirlar, r, m_fark.yerKolonu), metin(*m_satirlar, r, m_fark.durumKolonu));
    if (c != m_fark.ilk)
        return;
    // Only the line in memory goes; this method writes nothing to the database. The listener
    // refreshes the total.
    m_satirlar->removeRow(r);
    // Another line may have the focus now, and its pair can call for different column locks.
    satirKurallari();
}

void BordroFormu::asilCiroUygula(bool asil)
{
    // With no line in focus, a click changes just the radio button itself, which yeniSatir reads
    // for the next line.
    const int r = odakliSatir();
    if (r < 0 || r >= m_satirlar->rowCount())
        return;
    MemTable &t = *m_satirlar;
    if (asil) {
        t.setValue(r, QStringLiteral("ASILCIRO"), ledgers::cek::AsilCiro::Asil);
        t.setValue(r, QStringLiteral("ASILBORCLU"), unvan());
    } else {
        t.setValue(r, QStringLiteral("ASILCIRO"), ledgers::cek::AsilCiro::Ciro);
        // Switching to Ciro empties the debtor only if it is still the account's own title. A
        // different name already typed there is kept.
        if (metin(t, r, QStringLiteral("ASILBORCLU")).trimmed() == unvan())
            t.setValue(r, QStringLiteral("ASILBORCLU"), QString());
    }
    // This has to come after ASILCIRO is set, because the lock on the debtor column is derived
    // from it, and before the focus moves, because for notes the focus goes to that very column.
    satirKurallari();
    for (int v = 0; v < cxGrid1->view()->rowCount(); ++v)
        if (cxGrid1->view()->dataRow(v) == r) {
            cxGrid1->focusCell(v, m_fark.senet ? QStringLiteral("ASILBORCLU") : m_fark.noKolonu, false);
            break;
        }
}

void BordroFormu::rbAsilClick()
{
    asilCiroUygula(true);
}

void BordroFormu::rbCiroClick()
{
    asilCiroUygula(false);
}

void BordroFormu::satirKurallari()
{
    const int r = odakliSatir();
    ui::GridView *v = cxGrid1->view();
    if (r < 0 || r >= m_satirlar->rowCount())
        return;
    // The amount of an instrument that left the starting pair (moved, collected, paid) is fixed.
    const ledgers::cek::Cift c =
        ledgers::cek::cift(metin(*m_satirlar, r, m_fark.yerKolonu), metin(*m_satirlar, r, m_fark.durumKolonu));
    // The lock covers the whole amount column but is judged by the focused line alone. A line
    // still in the starting pair opens the column again once it gets the focus.
    v->setColumnReadOnly(v->columnIndex(QStringLiteral("TUTAR")), c != m_fark.ilk);
    if (!m_fark.musteri)
        return;
    const QString asilCiro = metin(*m_satirlar, r, QStringLiteral("ASILCIRO")).trimmed();
    if (asilCiro.isEmpty())
        return; // a line being created: the radio decides what it gets
    const bool asil = asilCiro == ledgers::cek::AsilCiro::Asil;
    // For Asıl the debtor is the account itself, so the cell is locked; for Ciro it is open.
    v->setColumnReadOnly(v->columnIndex(QStringLiteral("ASILBORCLU")), asil);
    (asil ? rbAsil : rbCiro)->setChecked(true);
}

// Meant for a freshly created form: it sets the account, the currency, the date and the time but
// does not clear the lines or the slip's ID. An account ID of 0 leaves the account unselected, and
// an unknown default currency falls back to the first item.
void BordroFormu::yeniBordro(qint64 cariId)
{
    const int d = accounts::varsayilanDovizIndex();
    txtParaAdi->setCurrentIndex(d >= 0 ? d : 0);
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    txtIslemTarihi->setDate(QDate::currentDate());
    txtIslemSaati->setCurrentTime();
    EditIslemTipi->setText(m_fark.kod);
    EditNewRecord->clear();
}

// Returns false without touching the form when there is no data module or the slip is not found.
// Database errors are not caught here but reach the caller, and bordroAc reports them.
bool BordroFormu::bordroYukle(qint64 id, Mod mod)
{
    if (!core::frmDmDac)
        return false;
    const std::optional<Bordro> b = bordroOku(*core::frmDmDac, m_fark, id);
    if (!b)
        return false;
    // The slip's ID is passed as text because the lines hold it in the text column BORDROID.
    const db::RowSet satirlar = core::frmDmDac->okuHepsi(
        m_fark.senet ? ledgers::cek::Sorgu::QryBordroSenetleri : ledgers::cek::Sorgu::QryBordroCekleri,
        {{QStringLiteral("BID"), QString::number(id)}});
    // Both marks are set before the first row is appended, so that stored lines are not
    // overwritten with defaults. m_dolduruyor ends with the copying, while EditNewRecord stays "1"
    // until an add button or barYeniClick clears it.
    EditNewRecord->setText(QStringLiteral("1"));
    m_dolduruyor = true;
    m_satirlar->clear();
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const int s = m_satirlar->appendRow();
        for (int f = 0; f < m_satirlar->fieldCount(); ++f) {
            // Fields and columns are matched by name, so their order doesn't matter. A field the
            // query doesn't return, or returns as null, stays null in the line.
            const int c = satirlar.indexOf(m_satirlar->field(f).name);
            if (c < 0)
                continue;
            const db::Value v = satirlar.value(r, c);
            if (v.isNull())
                continue;
            QVariant q = v.toVariant();
            // Texts are trimmed so that padding in stored values does not disturb the later
            // comparisons of pairs and titles.
            if (q.typeId() == QMetaType::QString)
                q = q.toString().trimmed();
            m_satirlar->setValue(s, f, q);
        }
    }
    m_dolduruyor = false;
    txtUnvanSirket->setValue(b->cariId == 0 ? QVariant() : QVariant(b->cariId));
    kayitYuklendi(EditBordroID, id, b->damga);
    txtBordroKodu->setText(b->kod);
    txtIslemTarihi->setDate(b->tarih);
    txtIslemSaati->setStoredTime(b->saat);
    txtAciklama->setText(b->aciklama);
    EditIslemTipi->setText(m_fark.kod);
    const int d = accounts::dovizIndex(b->doviz);
    // An unknown currency code leaves the box as it was instead of clearing the selection.
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtIlgiliNot->setText(b->ilgiliNot);
    // The state as loaded is kept apart from what the user edits and goes along with the next save
    // or delete.
    m_yuklenen = b->yuklenen;
    toplamGoster();
    kayitDugmeleri(mod == Mod::Sil);
    barYazdir->setEnabled(true);
    core::kayitTemiz(EditBordroID);
    satirKurallari();
    return true;
}

// Turns the form back into an unsaved slip. The chosen account and currency stay, so several slips
// for one account can be entered in a row. The ID and the loaded state have to go together, or the
// next save would refer to the former slip.
void BordroFormu::barYeniClick()
{
    EditBordroID->clear();
    txtBordroKodu->clear();
    txtIslemTarihi->setDate(QDate::currentDate());
    txtIslemSaati->setCurrentTime();
    txtAciklama->setText(m_fark.yeniAciklama);
    txtIlgiliNot->setText(QString());
    txtCariHarKod->clear();
    EditNewRecord->clear();
    m_satirlar->clear();
    m_yuklenen.reset();
    txtBordroTutar->setRawValue(0);
}

// Only reads the form. An edit still open in a grid cell is not in the table yet, so the save and
// the delete commit it before calling this.
Bordro BordroFormu::bordro() const
{
    const BordroFarki &f = m_fark;
    const MemTable &t = *m_satirlar;
    Bordro b;
    b.id = core::gizliId(EditBordroID);
    b.kod = txtBordroKodu->trimmedText();
    b.cariId = core::gizliId(EditCariID);
    b.unvan = txtUnvanSirket->text().trimmed();
    b.tarih = txtIslemTarihi->date();
    b.saat = txtIslemSaati->storedTime();
    b.aciklama = txtAciklama->text();
    b.doviz = accounts::dovizKodu(txtParaAdi->currentIndex());
    b.ilgiliNot = txtIlgiliNot->toPlainText();
    // The loaded state is attached only to a slip that already has an ID.
    if (b.id != 0)
        b.yuklenen = m_yuklenen;
    // Each table row gives exactly one entry, in the same order. yaziliSatirlar and the focus on a
    // missing cell rely on the entry's index being the table row, so no row may be skipped here.
    for (int r = 0; r < t.rowCount(); ++r) {
        BordroSatiri s;
        const QVariant id = t.value(r, QStringLiteral("ID"));
        // An ID of 0 marks a line that has not been stored yet.
        s.id = id.isNull() ? 0 : id.toLongLong();
        s.kod = metin(t, r, f.kodKolonu);
        s.no = metin(t, r, f.noKolonu);
        s.aciklama = metin(t, r, QStringLiteral("ACIKLAMA"));
        s.asilCiro = metin(t, r, QStringLiteral("ASILCIRO")).trimmed();
        s.asilBorclu = metin(t, r, QStringLiteral("ASILBORCLU"));
        s.bankaAdi = metin(t, r, QStringLiteral("BANKAADI"));
        s.ibanNo = metin(t, r, QStringLiteral("IBANNO"));
        if (f.senet) {
            s.kefil1 = metin(t, r, QStringLiteral("KEFIL1"));
            s.kefil2 = metin(t, r, QStringLiteral("KEFIL2"));
        }
        s.tarih = t.value(r, f.tarihKolonu()).toDate();
        s.vade = t.value(r, QStringLiteral("VADETARIHI")).toDate();
        const QVariant tutar = t.value(r, QStringLiteral("TUTAR"));
        // An empty amount can be null or blank text; either way the entry keeps its default
        // amount.
        if (!tutar.isNull() && !tutar.toString().trimmed().isEmpty())
            s.tutar = decimal::Decimal::fromDouble(tutar.toDouble());
        s.cift = ledgers::cek::cift(metin(t, r, f.yerKolonu), metin(t, r, f.durumKolonu));
        b.satirlar.append(s);
    }
    return b;
}

void BordroFormu::yaziliSatirlar(const Bordro &b)
{
    // The lines learn their IDs, so that the next save changes them in place.
    m_dolduruyor = true;
    // Entries and rows are matched by position, so the table must not change between bordro() and
    // this call. The loop stops at the shorter of the two.
    for (int r = 0; r < b.satirlar.size() && r < m_satirlar->rowCount(); ++r) {
        m_satirlar->setValue(r, QStringLiteral("ID"), b.satirlar[r].id);
        m_satirlar->setValue(r, m_fark.kodKolonu, b.satirlar[r].kod);
        m_satirlar->setValue(r, QStringLiteral("BORDROID"), QString::number(b.id));
    }
    m_dolduruyor = false;
}

void BordroFormu::barKaydetClick()
{
    // A cell editor that still has the focus holds a value the table doesn't know yet, for
    // instance when the save is started by a shortcut. Committing it first brings the last typed
    // value into the slip. The table widget itself is not an editor and is left out.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    txtUnvanSirket->post();
    txtIslemTarihi->post();
    txtIslemSaati->post();
    // An automatic description is filled in only when the box is blank, so a text the user typed
    // is kept. It must happen before bordro() collects the values.
    if (txtAciklama->text().trimmed().isEmpty())
        txtAciklama->setText(otomatikAciklama(m_fark, txtUnvanSirket->text()));
    Bordro b = bordro();
    BordroIstegi i;
    i.form = this;
    i.idEdit = EditBordroID;
    i.dateEdit = txtIslemTarihi;
    i.geriAlinir = {txtBordroKodu, txtCariHarKod};
    // The missing cell is reported by its row in the table, while the grid focuses by view row,
    // hence the search. If no view row shows that line, the focus stays where it was.
    i.eksikOdak = [this](const EksikHucre &e) {
        for (int v = 0; v < cxGrid1->view()->rowCount(); ++v)
            if (cxGrid1->view()->dataRow(v) == e.satir) {
                cxGrid1->setFocus();
                cxGrid1->focusCell(v, e.kolon, false);
                break;
            }
    };
    i.yazildi = [this](const Bordro &y) { txtBordroKodu->setText(y.kod); };
    // The IDs, codes and loaded state are taken over only after a completed save. After any other
    // outcome the lines keep their old IDs, so another attempt starts from the same state.
    if (bordroKaydet(m_fark, b, i) == core::SaveOutcome::Done) {
        m_yuklenen = b.yuklenen;
        yaziliSatirlar(b);
        if (core::frmDmDac) {
            try {
                // Module ID and module name together pick out the slip's own account posting. The
                // first row is used, and the box is emptied when there is none.
                db::Query q(core::frmDmDac->FDTransSORGU,
                            QStringLiteral("select HRKKOD from TBLCARIHAR where MODULID=:M and MODULADI=:A"));
                q.setParam(QStringLiteral("M"), b.id);
                q.setParam(QStringLiteral("A"), m_fark.modulAdi);
                q.open();
                txtCariHarKod->setText(q.next() ? q.value(0).toString() : QString());
                q.close();
            } catch (const db::Error &) {
                // Only the hidden code box; the slip is saved.
            }
        }
    }
}

void BordroFormu::barSilClick()
{
    // As in the save, a value still open in a cell editor is brought into the table before the
    // slip is collected.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    Bordro b = bordro();
    b.yuklenen = m_yuklenen;
    BordroIstegi i;
    i.form = this;
    i.idEdit = EditBordroID;
    if (bordroSilIstegi(m_fark, b, i) == core::SaveOutcome::Failed)
        close(); // a database error during the delete closes the form as a done one does
}

// Returns null when there is nothing to print: no account, no saved slip, no read right or no
// report component. The header and the lines are read from the database, while the currency and
// the amount in words come from the boxes on the form.
report::Report *BordroFormu::yazdirmaHazirla()
{
    if (EditCariID->text().trimmed().isEmpty())
        return nullptr;
    const QString yok = QStringLiteral("Yazdırılacak Kayıt Bulunamadı. Bordroyu Kaydediniz.");
    const qint64 id = core::gizliId(EditBordroID);
    if (id == 0) {
        ui::showMessage(yok, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        return nullptr;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    core::TfrmDmDac &dm = *core::frmDmDac;
    accounts::sorgulariKaydet();
    cekSorgulariniKaydet();
    const bool senet = m_fark.senet;
    db::RowSet baslik = dm.okuHepsi(senet ? ledgers::cek::Sorgu::QrySntBordroBul : ledgers::cek::Sorgu::QryCekBordroBul,
                                    {{QStringLiteral("BID"), id}});
    db::RowSet satirlar = dm.okuHepsi(senet ? ledgers::cek::Sorgu::QryBordroSenetleri : ledgers::cek::Sorgu::QryBordroCekleri,
                                      {{QStringLiteral("BID"), QString::number(id)}});
    // Printing is refused only if both reads come back empty; a slip with a header and no lines
    // still prints.
    if (baslik.rowCount() == 0 && satirlar.rowCount() == 0) {
        ui::showMessage(yok, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        return nullptr;
    }
    // The component's name is the template's name without its last four characters, a dot and a
    // three-letter extension: "Abc.xyz" gives "Abc". A template with an extension of another
    // length would not be found.
    const QString bilesen = m_fark.sablon.left(m_fark.sablon.size() - 4);
    report::Report *rep = core::reportComponent(bilesen);
    if (!rep)
        return nullptr;
    // Earlier bindings are dropped first, so the report cannot pick up rows from a previous print.
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, m_fark.sablon);
    const int dv = txtParaAdi->currentIndex();
    auto ds = [](db::RowSet rs) { return std::make_shared<report::RowSetDataSet>(std::move(rs)); };
    // The row sets are moved into the report here and below, so baslik and satirlar must not be
    // read after this point.
    rep->bindDataSet(senet ? QStringLiteral("dbSntBordro") : QStringLiteral("dbCekBordro"), ds(std::move(baslik)));
    rep->bindDataSet(senet ? QStringLiteral("dbBordroSenetleri") : QStringLiteral("dbBordroCekleri"),
                     ds(std::move(satirlar)));
    // The address is queried only for components whose catalog entry asks for that dataset.
    if (const core::ReportComponent *c = core::findReportComponent(bilesen);
        c && c->datasets.contains(QStringLiteral("dbSirAdresBil")))
        rep->bindDataSet(QStringLiteral("dbSirAdresBil"), ds(dm.okuHepsi(accounts::Sorgu::QrySirAdresBil)));
    // The account's balance in the slip's currency is bound for received slips only.
    if (m_fark.musteri)
        rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"),
                         ds(dm.okuHepsi(accounts::Sorgu::QryCariBakiyeTek,
                                        {{QStringLiteral("CID"), core::gizliId(EditCariID)},
                                         {QStringLiteral("DV"), accounts::dovizKodu(dv)}})));
    // The raw value is taken over as it is, so the amount in words matches the total box without a
    // detour through text or a double.
    const decimal::Decimal toplam = decimal::Decimal::fromRaw(txtBordroTutar->rawValue());
    // The index follows the same order as paraMaskesi: 1 dollar, 2 euro, otherwise lira. A
    // template without this object is printed without the text.
    if (rep->hasObject(QStringLiteral("YaziylaTutar")))
        rep->setText(QStringLiteral("YaziylaTutar"), dv == 1   ? core::TutarYaziDolar(toplam)
                                                     : dv == 2 ? core::TutarYaziEuro(toplam)
                                                               : core::TutarYaziTL(toplam));
    if (rep->hasObject(QStringLiteral("DovizAdi")))
        rep->setText(QStringLiteral("DovizAdi"), accounts::dovizKodu(dv));
    return rep;
}

// ---- openers ---------------------------------------------------------------------------------------------------

BordroFormu *bordroFormu(BordroTuru tur, QWidget *sahip)
{
    QWidget *s = sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm);
    switch (tur) {
    case BordroTuru::MusteriCek: return new TfrmMusteriCekBordro(s);
    case BordroTuru::SirketCek: return new TfrmSirketCekBordro(s);
    case BordroTuru::MusteriSenet: return new TfrmMusteriSntBordro(s);
    // Own notes leave the switch and share the final return, so every path yields a form.
    case BordroTuru::SirketSenet: break;
    }
    return new TfrmSirketSntBordro(s);
}

BordroFormu *yeniBordroAc(BordroTuru tur, QWidget *sahip)
{
    BordroFormu *f = bordroFormu(tur, sahip);
    // The account comes from the account window that had the focus last; without one it is 0 and
    // the user has to choose.
    f->yeniBordro(sonCariHesabi());
    core::AnaFormaOrtala(f);
    f->show();
    return f;
}

// Returns the form already shown, or null without the read right or when loading fails. A database
// error is reported here; a slip that is not found returns null without a message.
BordroFormu *bordroAc(BordroTuru tur, qint64 id, bool silme, QWidget *sahip)
{
    if (!core::OkumaYetkisiKontrol())
        return nullptr;
    BordroFormu *f = bordroFormu(tur, sahip);
    bool ok = false;
    try {
        ok = f->bordroYukle(id, silme ? BordroFormu::Mod::Sil : BordroFormu::Mod::Duzenle);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    if (!ok) {
        // The form was never shown, so no close will dispose of it and it is deleted directly.
        delete f;
        return nullptr;
    }
    core::AnaFormaOrtala(f);
    f->show();
    return f;
}

// Returns 0 when no account window has had the focus or the last one is gone. It depends on
// sonCariHesabiniIzle having been called before, as nothing else records the window.
qint64 sonCariHesabi()
{
    QWidget *w = sonCariPenceresi();
    if (auto *e = qobject_cast<accounts::TfrmCariHarList *>(w))
        return e->seciliCariId();
    if (auto *l = qobject_cast<accounts::TfrmCariListe *>(w))
        return l->odakliCariId();
    return 0;
}

void sonCariHesabiniIzle()
{
    // The static initializer runs once, so repeated calls don't connect the handler twice. The
    // application object must already exist.
    static const bool kuruldu = [] {
        // The cheque list takes the focus before its "Yeni" runs, so the window to read is the last of the two
        // that held the focus, not the active one.
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *simdi) {
            // The focus usually lands on a child such as a grid, so the parents are searched
            // upwards. When no account window is found, the remembered one stays, which keeps it
            // valid while other windows have the focus.
            for (QWidget *w = simdi; w; w = w->parentWidget())
                if (qobject_cast<accounts::TfrmCariHarList *>(w) || qobject_cast<accounts::TfrmCariListe *>(w)) {
                    sonCariPenceresi() = w;
                    return;
                }
        });
        return true;
    }();
    (void)kuruldu;
}

} // namespace cheques
