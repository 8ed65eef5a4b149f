/*
 * Enters, loads, saves, deletes and prints one stock slip. The lines live in the memory table
 * m_satirlar, which the grid shows and SatirDinleyici watches: a chosen item fills its line from
 * the card, and each change refreshes the totals. Hidden boxes hold the slip's id, type and
 * direction code, and saving, deleting and printing read the id from there, with 0 meaning not yet
 * saved. m_dolduruyor marks lines being filled by code, so such writes do not set off another
 * fill. yeniStokFisi and stokFisiAc create the windows.
 */
#include "stock/uStokFisi.h"

#include "core/amountwords.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/secici.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "database/ledgers/stok.h"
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
#include "stock/barkodbirlestir.h"
#include "stock/belgeformu.h"
#include "stock/belgeyazim.h"
#include "stock/fiyatislem.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"

#include <algorithm>
#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

TfrmStokFisi *frmStokFisi = nullptr;

// Shows the preview by default; replacing this static member redirects the output of
// barYazdirClick for every slip window.
std::function<void(report::Report &, QWidget *)> TfrmStokFisi::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

const QString Yerlesim = QStringLiteral("StokFisi.ini");
const QString AcilisFirmaAdi = QStringLiteral("STOK AÇILIŞ (SAYIM) FİŞİ");

} // namespace

// Follows the line table: an item chosen in a line's "Stok Adı" cell fills the line, and every change moves
// the footer boxes.
class TfrmStokFisi::SatirDinleyici : public ui::GridDataListener
{
public:
    explicit SatirDinleyici(TfrmStokFisi &f) : m_f(f) {}
    void dataReset() override { m_f.toplamlariGoster(); }
    void rowsInserted(int, int) override { m_f.toplamlariGoster(); }
    void rowsRemoved(int, int) override { m_f.toplamlariGoster(); }
    void valueChanged(int row, int field) override
    {
        // Only a user's choice of item may trigger the fill. While m_dolduruyor is set, STOKID is
        // being written by satiraKartYaz or fisiYukle, and reacting would start a nested fill or
        // overwrite the stored prices of a loaded slip with those of the card. An empty or zero
        // STOKID is ignored, so the line keeps its other values.
        if (!m_f.m_dolduruyor && field == m_f.m_satirlar->fieldIndex(QStringLiteral("STOKID"))) {
            const QVariant v = m_f.m_satirlar->value(row, field);
            if (v.isValid() && !v.isNull() && v.toLongLong() != 0)
                m_f.satiraStokYaz(row, v.toLongLong());
        }
        m_f.toplamlariGoster();
    }

private:
    TfrmStokFisi &m_f;
};

TfrmStokFisi::TfrmStokFisi(QWidget *owner)
    : QWidget(owner, Qt::Window), m_satirlar(std::make_shared<ui::MemTable>(stokFisiAlanlari()))
{
    setObjectName(QStringLiteral("frmStokFisi"));
    setWindowTitle(QStringLiteral("STOK FİŞİ"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1018, 571);
    // The queries must be registered before the constructor reads the item and warehouse lists
    // further down.
    fisSorgulariniKaydet();
    sorgulariKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barCariSec = core::komut(bar, QStringLiteral("barCariSec"), QStringLiteral("Cari Seç"), QKeySequence(Qt::Key_F12));
    barStokSec = core::komut(bar, QStringLiteral("barStokSec"), QStringLiteral("Stok Seç"), QKeySequence(Qt::Key_F11));
    barGrideEkle = core::komut(bar, QStringLiteral("barGrideEkle"), QStringLiteral("Kayıt Ekle"), QKeySequence(Qt::Key_F6));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Deleting is possible only for a slip loaded for that purpose; fisiYukle switches the command
    // on.
    barSil->setEnabled(false);
    // The navigator's line buttons.
    barArayaEkle = new QAction(QStringLiteral("Araya Ekle"), this);
    barArayaEkle->setObjectName(QStringLiteral("barArayaEkle"));
    barSatirSil = new QAction(QStringLiteral("Kayıt Sil"), this);
    barSatirSil->setObjectName(QStringLiteral("barSatirSil"));

    auto metinKutusu = [this](const char *ad, int uzunluk) {
        auto *t = core::adli(new ui::TextEdit(this), ad);
        t->setMaxLength(uzunluk);
        return t;
    };
    txtFaturaKodu = metinKutusu("txtFaturaKodu", 20);
    txtFaturaKodu->setReadOnly(true);
    // Reached by mouse click only, so Tab passes over this read-only code.
    txtFaturaKodu->setFocusPolicy(Qt::ClickFocus);
    txtFirmaAdi = metinKutusu("txtFirmaAdi", 100);
    txtFirmaAdi->setToolTip(QStringLiteral("Listeyi Aç [F12]"));
    txtFirmaAdresi = metinKutusu("txtFirmaAdresi", 200);
    txtFisNo = metinKutusu("txtFisNo", 20);
    txtFisTarihi = core::adli(new ui::DateEdit(this), "txtFisTarihi");
    txtFisSaati = core::adli(new ui::TimeEdit(this), "txtFisSaati");
    txtFisSaati->setAlignment(Qt::AlignCenter);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtParaAdi->setItemIndex(0);
    txtParaAdi->setFocusPolicy(Qt::ClickFocus);
    txtDepoAdi = core::adli(new ui::ComboBox(this), "txtDepoAdi");
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot", 300);
    txtIlgiliNot->setPlaceholderText(QStringLiteral("Fiş Notunu Yazınız"));
    txtBarkodOkut = metinKutusu("txtBarkodOkut", 100);
    txtBarkodOkut->setPlaceholderText(QStringLiteral("Barkod Okutarak Ekle"));
    txtBrutTutar = toplamKutusu(this, "txtBrutTutar", true, 10);
    txtIskontoTutar = toplamKutusu(this, "txtIskontoTutar", true, 10);
    txtKdvTutar = toplamKutusu(this, "txtKdvTutar", true, 10);
    txtNetTutar = toplamKutusu(this, "txtNetTutar", true, 16);
    // These hidden boxes carry the state of the slip: its id, its type and its direction code.
    // turAyarla fills the last two, and barKaydetClick writes them.
    EditStokFisID = core::gizliKutu(this, QStringLiteral("EditStokFisID"));
    EditIslemTipi = core::gizliKutu(this, QStringLiteral("EditIslemTipi"));
    EditStokFisHarGC = core::gizliKutu(this, QStringLiteral("EditStokFisHarGC"));

    cxGroupBox5 = core::adli(new QGroupBox(this), "cxGroupBox5");
    auto *ust = new QGridLayout(cxGroupBox5);
    lblFirmaAdi = core::adli(new QLabel(QStringLiteral("Firma Adı"), this), "lblFirmaAdi");
    lblFirmaAdres = core::adli(new QLabel(QStringLiteral("Firma Adresi"), this), "lblFirmaAdres");
    ust->addWidget(new QLabel(QStringLiteral("Kayıt Kodu"), this), 0, 0);
    ust->addWidget(txtFaturaKodu, 0, 1);
    ust->addWidget(new QLabel(QStringLiteral("Fiş No"), this), 0, 2);
    ust->addWidget(txtFisNo, 0, 3);
    ust->addWidget(new QLabel(QStringLiteral("HESAP"), this), 0, 4);
    ust->addWidget(txtParaAdi, 0, 5);
    ust->addWidget(lblFirmaAdi, 1, 0);
    ust->addWidget(txtFirmaAdi, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("Fiş Tarihi"), this), 1, 2);
    auto *tarihSaat = new QHBoxLayout;
    tarihSaat->addWidget(txtFisTarihi);
    tarihSaat->addWidget(txtFisSaati);
    ust->addLayout(tarihSaat, 1, 3);
    ust->addWidget(new QLabel(QStringLiteral("Depo Adı"), this), 1, 4);
    ust->addWidget(txtDepoAdi, 1, 5);
    ust->addWidget(lblFirmaAdres, 2, 0);
    ust->addWidget(txtFirmaAdresi, 2, 1, 1, 5);
    ust->setColumnStretch(1, 3);
    ust->setColumnStretch(3, 2);
    ust->setColumnStretch(5, 1);

    cxGrid1 = satirGridi(this, ui::FindMode::Highlight);
    cxGrid1->setRowsGrowWithText(true);
    SatirKolonlari kolon(false);
    auto salt = [&kolon](ui::GridColumn &c) { kolon.salt(c); };
    kolon("STOKKOD", "Stok Kod", false, 90);
    kolon("FIRMAKOD", "Ürün Kod", false, 90);
    kolon("BARKOD", "BarKod", false, 110);
    ui::GridColumn &stokAdi = kolon("STOKID", "Stok Adı", true, 260);
    // The cell stores the card's id and displays its name; stokListesiniDoldur supplies the pairs.
    stokAdi.kind = ui::ColumnKind::Lookup;
    kolon("DIGERADI", "Açıklama", false, 120);
    kolon("GRUP", "Grup", false, 80);
    ui::GridColumn &birim = kolon("BIRIM", "Birim", true, 60);
    birim.readOnly = true;
    birim.alignment = Qt::AlignCenter;
    ui::GridColumn &miktar = kolon("MIKTAR", "Miktar", true, 80);
    miktar.displayMask = QStringLiteral("#,##0.#### ");
    miktar.maxLength = 10;
    ui::GridColumn &fiyat = kolon("FIYAT", "Fiyat", true, 100);
    fiyat.maxLength = 12;
    // Columns wrapped in salt hold amounts that follow from quantity, price and rates, so they are
    // not typed in.
    salt(kolon("BRUTTUTAR", "Tutar", true, 100));
    kolon("ISK1", "%İsk1", false, 50).displayMask = QStringLiteral(",0.0 %;-,0.0 %");
    salt(kolon("ISK1TUTAR", "İsk1 Tutar", false, 90));
    kolon("ISK2", "%İsk2", false, 50).displayMask = QStringLiteral(",0.0 %;-,0.0 %");
    salt(kolon("ISK2TUTAR", "İsk2 Tutar", false, 90));
    kolon("KDV", "Kdv", true, 50).displayMask = QStringLiteral(",0.0 %;-,0.0 %");
    kolon("KDVGRUP", "Kdv Grup", false, 60).readOnly = true;
    salt(kolon("KDVTUTAR", "Kdv Tutar", true, 90));
    salt(kolon("NETTUTAR", "Net Tutar", true, 100));
    kolon("DOVIZ", "Hesap", false, 50);
    kolon("GCKOD", "G/C", false, 40);
    kolon("DEPOADI", "Depo Adı", true, 90).alignment = Qt::AlignCenter;
    cxGrid1->setColumns(kolon.al());
    cxGrid1->setData(m_satirlar);

    QGridLayout *toplamlar = toplamIzgarasi(this, {{QStringLiteral("Tutar Toplamı"), txtBrutTutar, 0, 0},
                                                   {QStringLiteral("Iskonto Toplamı"), txtIskontoTutar, 1, 0},
                                                   {QStringLiteral("Kdv Toplamı"), txtKdvTutar, 2, 0}});
    auto *netKutu = new QGroupBox(QStringLiteral("Fiş Net Tutar"), this);
    (new QVBoxLayout(netKutu))->addWidget(txtNetTutar);
    auto *alt = new QHBoxLayout;
    alt->addWidget(txtIlgiliNot, 3);
    alt->addLayout(toplamlar, 2);
    alt->addWidget(netKutu, 2);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxGroupBox5);
    box->addWidget(txtBarkodOkut);
    box->addWidget(cxGrid1, 1);
    box->addLayout(alt);

    core::yeniKomutunuBagla(this, barYeni, [this] { barYeniClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barCariSec, &QAction::triggered, this, [this] { barCariSecClick(); });
    connect(barStokSec, &QAction::triggered, this, [this] { barStokSecClick(); });
    connect(barGrideEkle, &QAction::triggered, this, [this] { barGrideEkleClick(); });
    connect(barArayaEkle, &QAction::triggered, this, [this] { barArayaEkleClick(); });
    connect(barSatirSil, &QAction::triggered, this, [this] { barSatirSilClick(); });
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(txtBarkodOkut, &QLineEdit::returnPressed, this, [this] { barkodOkut(); });
    // A change of currency changes the masks of the grid and the total boxes. The raw values in
    // the boxes are left as they are.
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this](int i) {
        const QString tutarMaske = satirParaMaskeleri(*cxGrid1, i);
        for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar})
            a->setDisplayMask(tutarMaske);
    });
    // Index 0 was chosen before the connection existed, so the signal is raised by hand to put the
    // first masks in place.
    emit txtParaAdi->currentIndexChanged(0);

    core::GridAyarYukle(*cxGrid1, Yerlesim, false);
    // Needs the columns set above, since it looks up the position of STOKID in the grid's view.
    stokListesiniDoldur();
    try {
        const db::RowSet depolar = sorguOku(Sorgu::QryStokDepo);
        QStringList adlar;
        for (int r = 0; r < depolar.rowCount(); ++r)
            adlar << depolar.value(r, QStringLiteral("DEPOADI")).toString().trimmed();
        txtDepoAdi->setItems(adlar);
    } catch (const db::Error &) {
        // An empty warehouse list; lines then take the default warehouse's name.
    }
    // findText gives -1 when the default warehouse is not in the list, and the box then starts
    // with no choice.
    const int depo = txtDepoAdi->findText(core::session().VarsayilanDepoAdi.trimmed());
    txtDepoAdi->setCurrentIndex(depo);

    // Enter moves on like Tab in the header; the grid and the barcode box keep their own Enter.
    ui::TDosMove *dosMove = core::DosMoveKur(this);
    dosMove->bindDropDown(txtFisTarihi);
    dosMove->bindDropDown(txtParaAdi);
    dosMove->bindDropDown(txtDepoAdi);
    // The signal covers the whole application, so focus in another window, or no focus at all,
    // leaves the setting unchanged.
    connect(qApp, &QApplication::focusChanged, this, [this, dosMove](QWidget *, QWidget *simdi) {
        if (simdi && isAncestorOf(simdi))
            dosMove->setActive(!cxGrid1->isAncestorOf(simdi) && simdi != txtBarkodOkut);
    });
    // A card added or renamed meanwhile (the picker's "Stok Ekle") shows its name in the item column.
    core::ListRefresh::instance().registerList(this, {QStringLiteral("TBLSTOKKAYIT")}, [this] { stokListesiniDoldur(); });
    // Attached once the total boxes exist, because the listener writes to them on the first change
    // of the table.
    m_dinleyici = std::make_unique<SatirDinleyici>(*this);
    m_satirlar->addListener(m_dinleyici.get());
    // Gives the form a complete type from the start; yeniFis or fisiYukle replaces it.
    turAyarla(QStringLiteral("SGF"));
}

TfrmStokFisi::~TfrmStokFisi()
{
    // The grid shares the table and, as a child widget, is destroyed after this form's members.
    // The listener has to be detached first, or the table could still call it once it is gone.
    m_satirlar->removeListener(m_dinleyici.get());
    // closeEvent normally stores the layout. This covers a window deleted without being closed, as
    // when its owner list is destroyed.
    if (!m_yerlesimKaydedildi)
        core::GridAyarKaydet(*cxGrid1, Yerlesim);
    if (frmStokFisi == this)
        frmStokFisi = nullptr;
}

// Runs at construction and again when item cards change. If the query fails, the list handed over
// is empty, so the item column has no names to show while the ids in the lines stay untouched.
void TfrmStokFisi::stokListesiniDoldur()
{
    std::vector<ui::LookupItem> kartlar;
    try {
        const db::RowSet rows = sorguOku(Sorgu::QryStokLookup);
        kartlar.reserve(size_t(rows.rowCount()));
        for (int r = 0; r < rows.rowCount(); ++r)
            kartlar.push_back({rows.value(r, QStringLiteral("ID")).toInt64(),
                               rows.value(r, QStringLiteral("STOKCINSI")).toString().trimmed()});
    } catch (const db::Error &) {
    }
    ui::GridView *v = cxGrid1->view();
    v->setColumnLookup(v->columnIndex(QStringLiteral("STOKID")), std::move(kartlar));
}

QString TfrmStokFisi::turMetni() const
{
    // Reads the type from its hidden box, so EditIslemTipi has to be set before this is called. An
    // unknown type gets the general title.
    const ledgers::StokFisTuru *t = ledgers::stokFisTuru(EditIslemTipi->text());
    return t ? t->metin : QStringLiteral("STOK FİŞİ");
}

// Sets everything that depends on the slip type: direction code, title and header layout. An
// unknown type takes the direction code "G". The type box is written first because turMetni reads
// it for the title. An opening slip has no company, so its name box serves as a description and
// the address row is hidden.
void TfrmStokFisi::turAyarla(const QString &islemTipi)
{
    const ledgers::StokFisTuru *t = ledgers::stokFisTuru(islemTipi);
    EditIslemTipi->setText(islemTipi.trimmed());
    EditStokFisHarGC->setText(t ? t->gcKod : QStringLiteral("G"));
    setWindowTitle(turMetni());
    const bool acilis = islemTipi.trimmed() == ledgers::AcilisFisi;
    lblFirmaAdi->setText(acilis ? QStringLiteral("Açıklama") : QStringLiteral("Firma Adı"));
    lblFirmaAdres->setVisible(!acilis);
    txtFirmaAdresi->setVisible(!acilis);
    if (acilis)
        cxGroupBox5->setFixedHeight(85);
    else
        cxGroupBox5->setMaximumHeight(QWIDGETSIZE_MAX);
}

void TfrmStokFisi::yeniFis(const QString &islemTipi)
{
    // The type comes first because barYeniClick builds the title from it. The opening slip's name
    // is set after barYeniClick, which would otherwise clear it.
    turAyarla(islemTipi);
    barYeniClick();
    if (islemTipi.trimmed() == ledgers::AcilisFisi)
        txtFirmaAdi->setText(ledgers::AcilisFisiAdi);
    txtParaAdi->setCurrentIndex(core::varsayilanParaIndeksi());
}

// Empties the form for another slip of the same type. The cleared id box reads as 0, so the next
// save does not touch the slip shown before. Type, currency and warehouse keep their values.
void TfrmStokFisi::barYeniClick()
{
    m_satirlar->clear();
    for (QLineEdit *e : {static_cast<QLineEdit *>(EditStokFisID), static_cast<QLineEdit *>(txtFaturaKodu),
                         static_cast<QLineEdit *>(txtFirmaAdi), static_cast<QLineEdit *>(txtFirmaAdresi),
                         static_cast<QLineEdit *>(txtFisNo)})
        e->clear();
    txtIlgiliNot->setText(QString());
    txtFisTarihi->setToday();
    txtFisSaati->setCurrentTime();
    setWindowTitle(turMetni());
    // Set by hand, because toplamlariGoster leaves the boxes alone when the table has no lines,
    // and the old totals would stay.
    for (ui::AmountEdit *a : {txtBrutTutar, txtIskontoTutar, txtKdvTutar, txtNetTutar})
        a->setRawValue(0);
    barSil->setEnabled(false);
}

// Fills the form from a stored slip and returns false, with the form unchanged, when the header is
// not found. Query errors pass through to the caller. silme decides whether the window can delete
// or save.
bool TfrmStokFisi::fisiYukle(qint64 fisId, bool silme)
{
    fisSorgulariniKaydet();
    const db::RowSet bas = sorguOku(Sorgu::QryFaturaList2, {{QStringLiteral("FID"), fisId}});
    if (bas.rowCount() == 0)
        return false;
    const db::RowSet har = sorguOku(Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), fisId}});
    // Supplies the type and currency, along with the save and edit times that rememberLoaded needs
    // below.
    const db::RowSet tur = sqlOku(QStringLiteral("select ISLEMTIPI, DOVIZ, SAVEDATE, EDITDATE from TBLFATURABAS "
                                                 "where ID=:FID"),
                                  {{QStringLiteral("FID"), fisId}});
    const QString islemTipi = tur.rowCount() ? tur.value(0, QStringLiteral("ISLEMTIPI")).toString().trimmed()
                                             : QStringLiteral("SGF");
    auto b = [&bas](const char *alan) { return bas.value(0, QString::fromLatin1(alan)); };
    turAyarla(islemTipi);
    // Writing the stored lines sets STOKID too. The flag keeps the listener from refilling them: a
    // line saved at price 10 stays at 10 even if the card now says 12.
    m_dolduruyor = true;
    satirlariDoldur(*m_satirlar, har);
    m_dolduruyor = false;
    EditStokFisID->setText(QString::number(fisId));
    txtFaturaKodu->setText(b("FATKOD").toString().trimmed());
    txtFisTarihi->setDate(b("TARIH").toDate());
    txtFisSaati->setStoredTime(b("SAAT").toTime());
    txtFirmaAdi->setText(b("FIRMAADI").toString().trimmed());
    txtIlgiliNot->setText(b("ILGILINOT").toString().trimmed());
    txtParaAdi->setCurrentIndex(
        std::max(0, dovizIndeksi(tur.rowCount() ? tur.value(0, QStringLiteral("DOVIZ")).toString() : QString())));
    txtFisNo->setText(b("FATURANO").toString().trimmed());
    if (islemTipi != ledgers::AcilisFisi) {
        txtFirmaAdresi->setText(b("FIRMAADRES").toString().trimmed());
        // When a document date is stored it replaces TARIH; when it is null, the date set above
        // stays.
        if (!b("FATURATARIH").isNull())
            txtFisTarihi->setDate(b("FATURATARIH").toDate());
        txtFisSaati->setStoredTime(b("FATURASAAT").toTime());
    }
    // Keeps the stamp of the record as it was loaded, tied to the id box that barKaydetClick and
    // barSilClick hand over as idEdit.
    core::rememberLoaded(EditStokFisID, core::RecordStamp::of(tur, 0));
    barYeni->setEnabled(false);
    // Exactly one of save and delete is available, so a slip opened for deleting cannot be
    // changed.
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    toplamlariGoster();
    return true;
}

void TfrmStokFisi::toplamlariGoster()
{
    const std::optional<FisToplami> t = fisToplami(*m_satirlar);
    if (!t)
        return; // no line: the boxes keep what they show
    txtBrutTutar->setRawValue(t->brut.raw());
    txtIskontoTutar->setRawValue(t->iskonto.raw());
    txtKdvTutar->setRawValue(t->kdv.raw());
    txtNetTutar->setRawValue(t->net.raw());
}

// Fills one line from the first row of kart, which must not be empty; both callers check that. The
// quantity starts at the pack size: 12 in KOLIICIMIKTAR gives 12, and 0 gives 1. An "SCF" slip
// takes the sales price, the other types take the purchase price.
void TfrmStokFisi::satiraKartYaz(int satir, const db::RowSet &kart, const QString &depo)
{
    auto k = [&kart](const char *alan) { return kart.value(0, QString::fromLatin1(alan)); };
    const double koli = k("KOLIICIMIKTAR").toDouble();
    const bool cikis = EditIslemTipi->text().trimmed() == QLatin1String("SCF");
    ui::MemTable &t = *m_satirlar;
    m_dolduruyor = true;
    try {
        satiraKartAlanlariniYaz(t, satir, kart);
        t.setValue(satir, QStringLiteral("MIKTAR"), koli != 0 ? dort(koli) : 1.0);
        t.setValue(satir, QStringLiteral("FIYAT"),
                   dort(k(cikis ? "SATISFIYATNET" : "ALISFIYATNET").toDouble()));
        t.setValue(satir, QStringLiteral("GCKOD"), EditStokFisHarGC->text().trimmed());
        t.setValue(satir, QStringLiteral("DEPOADI"), depo.trimmed());
    } catch (...) {
        // The flag is lowered before the error goes on; left up, items chosen later would no
        // longer fill their lines.
        m_dolduruyor = false;
        throw;
    }
    m_dolduruyor = false;
    toplamlariGoster();
}

void TfrmStokFisi::satiraStokYaz(int satir, qint64 stokId)
{
    const db::RowSet kart = stokKartiOku(stokId);
    // The card may have been deleted since the item list was read; the line then keeps just the
    // chosen id.
    if (kart.rowCount() == 0)
        return;
    satiraKartYaz(satir, kart, txtDepoAdi->currentText());
    // Waits for the event loop, so the edit that chose the item can finish before the focus moves
    // to the quantity. The grid row is searched for because sorting or filtering can put data row
    // 3 at another position. If the row is not in view, the focus stays. With this as context, the
    // timer does nothing once the form is gone.
    QTimer::singleShot(0, this, [this, satir] {
        for (int r = 0; r < cxGrid1->view()->rowCount(); ++r)
            if (cxGrid1->view()->dataRow(r) == satir) {
                cxGrid1->focusCell(r, QStringLiteral("MIKTAR"), true);
                break;
            }
    });
}

// Turns a scanned text into a slip line. A scale label is split into an item code and a quantity,
// while other text is searched as it stands. An unknown barcode, or one that leads to two cards,
// is reported and the box is emptied for the next scan. Otherwise the item's existing line is
// increased or a new line is added.
void TfrmStokFisi::barkodOkut()
{
    const QString okunan = txtBarkodOkut->text().trimmed();
    const TeraziEtiketi etiket = teraziEtiketiCoz(okunan);
    if (etiket.tur == TeraziEtiketi::Gecersiz)
        return; // a "27..." text that is no label: left in the box
    if (okunan.isEmpty())
        return;
    const QString aranan = etiket.tur == TeraziEtiketi::Etiket ? etiket.stokKodu : okunan;
    const std::optional<db::RowSet> okunanKartlar = barkodKartlari(aranan);
    // No result at all differs from an empty one: here the text stays in the box and no message is
    // shown.
    if (!okunanKartlar)
        return;
    const db::RowSet &kart = *okunanKartlar;
    if (kart.rowCount() == 0) {
        ui::showMessage(BarkodBulunamadiMesaji, QString(), QMessageBox::Warning);
        txtBarkodOkut->clear();
        txtBarkodOkut->setFocus();
        return;
    }
    const qint64 stokId = barkodunKarti(kart);
    if (stokId < 0) {
        ui::showMessage(IkiKartBarkodMesaji, QString(), QMessageBox::Warning);
        txtBarkodOkut->clear();
        txtBarkodOkut->setFocus();
        return;
    }
    const double koli = kart.value(0, QStringLiteral("KOLIICIMIKTAR")).toDouble();
    ui::MemTable &t = *m_satirlar;
    // A label's goods are weighed one by one, so each label gets its own line. Other barcodes join
    // the line the item already has: scanning a pack of 12 twice changes one line and does not add
    // a second.
    const int birlesen = etiket.tur == TeraziEtiketi::Etiket ? -1 : barkodSatiriBul(t, stokId);
    if (birlesen >= 0) {
        barkodMiktariniArtir(t, birlesen, koli);
    } else {
        const int satir = t.appendRow();
        satiraKartYaz(satir, kart, core::session().VarsayilanDepoAdi);
        // Must follow satiraKartYaz, which has just put the pack size or 1 into MIKTAR; the
        // label's own quantity replaces it.
        if (etiket.tur == TeraziEtiketi::Etiket)
            t.setValue(satir, QStringLiteral("MIKTAR"), etiket.miktar.toDouble());
    }
    txtBarkodOkut->clear();
    txtBarkodOkut->setFocus();
}

void TfrmStokFisi::barGrideEkleClick()
{
    satirEkle(*cxGrid1, QStringLiteral("STOKID"));
}

void TfrmStokFisi::barArayaEkleClick()
{
    arayaEkle(*cxGrid1, QStringLiteral("STOKID"));
}

void TfrmStokFisi::barSatirSilClick()
{
    cxGrid1->deleteFocusedRow();
}

void TfrmStokFisi::barKayitBulClick()
{
    core::bulPaneliAcKapat(*cxGrid1);
}

void TfrmStokFisi::barCariSecClick()
{
    core::session().CariAramaMetni.clear();
    // The name typed so far is handed to the account picker through the session as its search
    // text.
    core::session().CariAramaMetni = txtFirmaAdi->text();
    core::seciciAc(core::Secici::Cari, this, QStringLiteral("CariAlStokFisi"));
}

void TfrmStokFisi::barStokSecClick()
{
    auto *p = new TfrmStokListeModal(this);
    // Set before exec, which does not return until the picker closes; the picker needs this form
    // as the target for chosen items.
    p->VeriAlStokFisi = this;
    p->exec();
}

// Checks the header, gathers the items concerned and hands the writing to core::saveRecord.
// Pending edits are posted first, because the values are read from the table and the boxes, not
// from open editors.
void TfrmStokFisi::barKaydetClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    // A cell still being edited is posted first.
    if (QWidget *ed = QApplication::focusWidget(); ed && cxGrid1->table()->isAncestorOf(ed) && ed != cxGrid1->table())
        emit cxGrid1->table()->itemDelegate()->commitData(ed);
    txtFisTarihi->post();
    const QString tur = EditIslemTipi->text().trimmed();
    // An opening slip may go on without a name; the write step below gives it one.
    if (txtFirmaAdi->text().trimmed().isEmpty() && tur != ledgers::AcilisFisi) {
        ui::showMessage(QStringLiteral("FIRMA ADI Bilgisi Yazılmalıdır."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        txtFirmaAdi->setFocus();
        return;
    }
    // An empty date or time is filled with the current one instead of refusing the save.
    if (txtFisTarihi->date().isNull())
        txtFisTarihi->setToday();
    if (txtFisSaati->isEmptyTime())
        txtFisSaati->setCurrentTime();

    // The distinct cards used in the slip. Lines with items 5, 7 and 5 give the cards 5 and 7, and
    // a line without an item adds none.
    QList<core::CardRef> kartlar;
    QSet<qint64> gorulen;
    for (int r = 0; r < m_satirlar->rowCount(); ++r)
        if (satirdaStokVar(*m_satirlar, r)) {
            const qint64 id = m_satirlar->value(r, QStringLiteral("STOKID")).toLongLong();
            if (!gorulen.contains(id)) {
                gorulen.insert(id);
                kartlar.push_back({QStringLiteral("TBLSTOKKAYIT"), id});
            }
        }

    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtFisTarihi;
    r.idEdit = EditStokFisID;
    r.table = QStringLiteral("TBLFATURABAS");
    r.cards = kartlar;
    // These are the boxes the write step below changes. After a rollback they return to their
    // former text, so the form does not show an id or code that was not stored. A further box
    // changed in the write step belongs here too.
    r.restoreOnRollback = {EditStokFisID, txtFaturaKodu, txtFirmaAdi};
    r.write = [this, tur](core::SaveWriter &w) {
        if (tur == ledgers::AcilisFisi && txtFirmaAdi->text().trimmed().isEmpty())
            txtFirmaAdi->setText(AcilisFirmaAdi);
        // A snapshot of the header for stokFisiYaz. An id of 0 stands for a new slip.
        StokFisi f;
        f.id = EditStokFisID->text().trimmed().toLongLong();
        f.fatKod = txtFaturaKodu->text().trimmed();
        f.islemTipi = tur;
        f.gcKod = EditStokFisHarGC->text();
        f.firmaAdi = txtFirmaAdi->text();
        f.firmaAdres = txtFirmaAdresi->text();
        f.fisNo = txtFisNo->text();
        f.ilgiliNot = txtIlgiliNot->toPlainText();
        f.doviz = dovizKodu(txtParaAdi->currentIndex());
        f.tarih = txtFisTarihi->date();
        f.saat = txtFisSaati->storedTime();
        // Takes the raw value of the box, so the rounding of the display mask does not reach the
        // record.
        f.netTutar = decimal::Decimal::fromRaw(txtNetTutar->rawValue());
        stokFisiYaz(w, f, *m_satirlar);
        // stokFisiYaz leaves the id and code of the stored slip in f. Putting them back in the
        // form makes the next save address the same slip.
        EditStokFisID->setText(QString::number(f.id));
        txtFaturaKodu->setText(f.fatKod);
    };
    core::saveRecord(r);
}

// Deletes the loaded slip after a confirmation; for an unsaved slip, with id 0, nothing happens.
void TfrmStokFisi::barSilClick()
{
    if (cxGrid1->isFindPanelVisible())
        cxGrid1->hideFindPanel();
    const qint64 id = EditStokFisID->text().trimmed().toLongLong();
    if (id == 0)
        return;
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtFisTarihi;
    r.idEdit = EditStokFisID;
    r.table = QStringLiteral("TBLFATURABAS");
    r.deletePeriodCheck = true;
    r.confirmText = QStringLiteral("STOK FİŞİ HAREKETLERİYLE BİRLİKTE SİLİNECEKTİR. SİLİNSİN Mİ?");
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    // The id is copied into the lambda, so the slip deleted is the one shown at the click,
    // whatever the box holds later.
    r.write = [id](core::SaveWriter &w) { stokFisiSil(w, id); };
    core::deleteRecord(r);
}

// Prints the stored slip, so an unsaved one is passed over. Header and lines are read from the
// database again, while title, currency and the amount in words come from the form.
void TfrmStokFisi::barYazdirClick()
{
    const qint64 id = EditStokFisID->text().trimmed().toLongLong();
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    try {
        fisSorgulariniKaydet();
        db::RowSet bas = sorguOku(Sorgu::QryFaturaList2, {{QStringLiteral("FID"), id}});
        db::RowSet har = sorguOku(Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), id}});
        if (bas.rowCount() == 0 && har.rowCount() == 0) {
            ui::showMessage(QStringLiteral("Yazdırılacak Kayıt Bulunamadı. Stok Fişini Kaydediniz."),
                            QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
            return;
        }
        report::Report *rep = core::reportComponent(QStringLiteral("rpStokFisi"));
        if (!rep)
            return;
        // Clears the bindings of an earlier print, since the report object is fetched by name and
        // not created here.
        rep->unbindDataSets();
        core::loadReportTemplate(*rep, QStringLiteral("rpStokFisi.fr3"));
        rep->bindDataSet(QStringLiteral("dbStokFisi"), std::make_shared<report::RowSetDataSet>(std::move(bas)));
        rep->bindDataSet(QStringLiteral("dbStokFisHar"), std::make_shared<report::RowSetDataSet>(std::move(har)));
        const int dv = txtParaAdi->currentIndex();
        // Half to even at two decimals: 12.345 becomes 12.34 and 12.355 becomes 12.36.
        const decimal::Decimal net = decimal::roundHalfEven(decimal::Decimal::fromRaw(txtNetTutar->rawValue()), 2);
        // Templates differ in the text objects they have, so each is looked for before it is set.
        if (rep->hasObject(QStringLiteral("FaturaIslemTipi")))
            rep->setText(QStringLiteral("FaturaIslemTipi"), windowTitle());
        if (rep->hasObject(QStringLiteral("YaziylaTutar")))
            rep->setText(QStringLiteral("YaziylaTutar"), dv == 1   ? core::TutarYaziDolar(net)
                                                         : dv == 2 ? core::TutarYaziEuro(net)
                                                                   : core::TutarYaziTL(net));
        if (rep->hasObject(QStringLiteral("DovizAdi")))
            rep->setText(QStringLiteral("DovizAdi"), dovizKodu(dv));
        raporGoster(*rep, this);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void TfrmStokFisi::keyPressEvent(QKeyEvent *e)
{
    // Keys that escKapatir does not handle go on to the normal processing.
    if (!escKapatir(this, e))
        QWidget::keyPressEvent(e);
}

void TfrmStokFisi::closeEvent(QCloseEvent *e)
{
    // Sets m_yerlesimKaydedildi, so the destructor does not store the layout a second time.
    yerlesimiBirKezKaydet(m_yerlesimKaydedildi, *cxGrid1, Yerlesim);
    QWidget::closeEvent(e);
}

namespace {

void ortala(QWidget *f)
{
    belgeFormunuYerlestir(f, 1024, 600);
}

} // namespace

// Opens an empty slip of the given type. frmStokFisi is not set here, so the caller has to keep
// the returned pointer. Without an owner the main window takes the form.
TfrmStokFisi *yeniStokFisi(QWidget *sahip, const QString &islemTipi)
{
    auto *f = new TfrmStokFisi(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->yeniFis(islemTipi);
    ortala(f);
    f->show();
    return f;
}

// Opens a stored slip; silme opens it for deleting. The result is nullptr when the read right is
// missing or the slip cannot be loaded.
TfrmStokFisi *stokFisiAc(QWidget *sahip, qint64 fisId, bool silme)
{
    if (!core::OkumaYetkisiKontrol())
        return nullptr;
    auto *f = new TfrmStokFisi(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    if (!belgeYuklendi(f, [&] { return f->fisiYukle(fisId, silme); }))
        return nullptr;
    // Set only after a successful load, so a failed attempt leaves the global at the slip opened
    // before. With several slips open it names the latest.
    frmStokFisi = f;
    ortala(f);
    f->show();
    return f;
}

} // namespace stock
