/*
 * Loads accounts or stock cards from a workbook into a preview grid and hands the preview rows to
 * the save. The selected tab decides which of the two kinds the template, load and save commands
 * work on. A load fills a new table row by row through a callback and swaps it in at the end; a
 * save turns each table row back into a CariSatiri or StokSatiri, so edits and deleted rows count.
 * The row number and the findings of the reading travel in the same table, mostly in fields
 * without a grid column, because the save needs them again. Stock also needs a VAT group, which
 * the first show reads.
 */
#include "stock/uExcelImport.h"

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "platform/office/xlsx.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/placement.h"
#include "stock/stoksorgu.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

TfrmExcelImport *frmExcelImport = nullptr;

namespace {

const QString ParaMaskesi = QStringLiteral(",0.00 ₺;-,0.00 ₺");

// The grids themselves are editable, so salt is what keeps a column from being typed into. It is
// true unless the caller says otherwise; only the special code and the two prices pass false.
ui::GridColumn kolon(const char *alan, const char *baslik, int genislik, bool salt = true)
{
    ui::GridColumn c = core::gridKolonu(alan, baslik, true, true, genislik);
    c.readOnly = salt;
    return c;
}

// The number is hidden from the user but must stay in the table: it is how the messages and the
// save refer back to a row.
ui::GridColumn siraNo()
{
    ui::GridColumn c = kolon("SIRANO", "SIRA NO", 60);
    c.visible = false;
    return c;
}

// Called anew for each load, so a failed reading never mixes its rows with those in the grid. The
// fields follow CariKolonlari, and the three added at the end hold what the reading found.
std::shared_ptr<ui::MemTable> cariTablosu()
{
    using F = ui::FieldType;
    std::vector<ui::MemTable::Field> alanlar{{QStringLiteral("SIRANO"), F::Integer}};
    for (const ImportKolonu &k : CariKolonlari)
        alanlar.push_back({QString::fromLatin1(k.alan), F::Text, k.genislik});
    for (const char *h : {"HATA", "UYARI", "NEDEN"})
        alanlar.push_back({QString::fromLatin1(h), F::Text});
    return std::make_shared<ui::MemTable>(alanlar);
}

std::shared_ptr<ui::MemTable> stokTablosu()
{
    using F = ui::FieldType;
    std::vector<ui::MemTable::Field> alanlar{{QStringLiteral("SIRANO"), F::Integer}};
    // The code and barcode keep what was read whole, so that one too long is reported rather than cut.
    for (const ImportKolonu &k : StokKolonlari) {
        const QString alan = QString::fromLatin1(k.alan);
        const bool tam = alan == QLatin1String("FIRMAKOD") || alan == QLatin1String("BARKOD");
        // The width chooses the type: a column with a width above 0 becomes text of that size, one
        // without becomes a number. With a width of 50, an ordinary column gets size 50, while
        // FIRMAKOD or BARKOD would get 0, meaning no limit.
        alanlar.push_back({alan, k.genislik > 0 ? F::Text : F::Float, tam ? 0 : k.genislik});
    }
    // What the reading found wrong, kept beside the row: codes too long, prices that are no number; the texts
    // cut; and NEDEN, all of it as the grid shows it.
    for (const char *h : {"HATA", "ALISHATA", "SATISHATA", "UYARI", "NEDEN"})
        alanlar.push_back({QString::fromLatin1(h), F::Text});
    return std::make_shared<ui::MemTable>(alanlar);
}

// A progress window for long work; it shows itself only when the work takes a while.
class Ilerleme
{
public:
    // The range is 0 to 1000, so progress moves in steps of a tenth of a percent.
    Ilerleme(QWidget *sahip, const QString &metin) : m_d(metin, QString(), 0, 1000, sahip)
    {
        m_d.setWindowTitle(QStringLiteral("Lütfen Bekleyin"));
        // Neither the reading nor the writing asks whether to stop, so no cancel button is
        // offered.
        m_d.setCancelButton(nullptr);
        m_d.setMinimumDuration(500);
        // Once shown, it blocks the import window, so the preview cannot be changed under a
        // running job. For a modal dialog setValue also processes events, which keeps the window
        // painted.
        m_d.setWindowModality(Qt::WindowModal);
        m_d.setAutoClose(true);
        m_d.setValue(0);
    }
    // Takes a share from 0 to 1: 0.5 gives 500 and 0.9996 gives 999. Only a full 1.0 reaches 1000,
    // the maximum at which the dialog closes itself; values outside the range are clamped.
    void operator()(double oran) { m_d.setValue(qBound(0, int(oran * 1000), 1000)); }

private:
    QProgressDialog m_d;
};

// The column that names why a row will not be saved, or what will be cut; not part of the template.
ui::GridColumn nedenKolonu()
{
    return kolon("NEDEN", "Kaydedilmeyecek / Kısaltılacak", 320);
}

// What the reading found for one row, as the grid shows it.
QString neden(const QStringList &hatalar, const QString &uyari)
{
    // Errors "a" and "b" with the warning "c" give "KAYDEDİLMEYECEK: a; b | Kısaltılacak: c". A
    // row with no findings gives an empty text.
    QStringList l;
    if (!hatalar.isEmpty())
        l << QStringLiteral("KAYDEDİLMEYECEK: ") + hatalar.join(QStringLiteral("; "));
    if (!uyari.isEmpty())
        l << QStringLiteral("Kısaltılacak: ") + uyari;
    return l.join(QStringLiteral(" | "));
}

// Keeps the order and drops the empty texts, so an empty result means that the row has no error.
QStringList dolular(std::initializer_list<QString> l)
{
    QStringList out;
    for (const QString &s : l)
        if (!s.isEmpty())
            out << s;
    return out;
}

} // namespace

// Both tables exist from the start, empty, so the grids, the accessors and the row count in the
// save have something to work on before the first load.
TfrmExcelImport::TfrmExcelImport(QWidget *owner) : QWidget(owner), m_cari(cariTablosu()), m_stok(stokTablosu())
{
    setObjectName(QStringLiteral("frmExcelImport"));
    setWindowTitle(QStringLiteral("EXCELDEN CARİ VE STOK KAYITLARINI ÇAĞIRMA"));
    // The widget has an owner but must be a window of its own; without the flag it would be drawn
    // inside the owner.
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_DeleteOnClose);
    core::globaliBagla(frmExcelImport, this);

    Komutlar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barSablonOlustur = core::komut(Komutlar, QStringLiteral("barSablonOlustur"), QStringLiteral("Şablon"));
    barSablonOlustur->setToolTip(QStringLiteral("Şablon Oluştur"));
    barExceldenYukle = core::komut(Komutlar, QStringLiteral("barExceldenYukle"), QStringLiteral("Excel"),
                                   QKeySequence(Qt::CTRL | Qt::Key_E));
    barExceldenYukle->setToolTip(QStringLiteral("Excelden Yükle"));
    barKaydet = core::komut(Komutlar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    auto *bosluk = new QWidget(Komutlar);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Komutlar->addWidget(bosluk);
    barKapat = core::komut(Komutlar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    PageControl = core::adli(new QTabWidget(this), "PageControl");

    auto *cariSayfa = new QWidget(PageControl);
    cxGrid1 = core::adli(new ui::DataGrid(cariSayfa), "cxGrid1");
    auto tel = [](const char *alan, const char *baslik) {
        ui::GridColumn c = kolon(alan, baslik, 140);
        c.editMask = QStringLiteral("!\\(999\\)000-0000;1;_");
        return c;
    };
    m_cariKolonlari = {siraNo(), kolon("UNVANSIRKET", "Ünvan / Şirket", 360), kolon("CARITIPI", "Cari Tipi", 120),
                       kolon("GRUBU", "Grubu", 120), tel("ISTELEFON", "İş Telefon"), tel("CEPTEL1", "Cep Telefon")};
    {
        std::vector<ui::GridColumn> k = m_cariKolonlari;
        k.push_back(nedenKolonu());
        cxGrid1->setColumns(k);
    }
    auto *cariKutu = new QVBoxLayout(cariSayfa);
    cariKutu->addWidget(cxGrid1);
    PageControl->addTab(cariSayfa, QStringLiteral("CARİ KAYIT"));

    auto *stokSayfa = new QWidget(PageControl);
    rgKayitKontrol = core::adli(new ui::RadioGroup(stokSayfa), "rgKayitKontrol");
    rgKayitKontrol->setTitle(QStringLiteral("Kayıt Yaparken Kontrol Et"));
    // The order is fixed: stokAyari casts the position of the chosen item straight to
    // StokAnahtari, so items and enum values must change together.
    rgKayitKontrol->setItems({QStringLiteral("Ürün Kod+Stok Adı"), QStringLiteral("Ürün Kod"), QStringLiteral("Barkod")});
    rgKayitKontrol->setColumns(3);
    rgKayitKontrol->setItemIndex(0);
    txtStokKDV = core::adli(new ui::LookupCombo(stokSayfa), "txtStokKDV");
    txtSatisKdvOran = core::adli(new ui::AmountEdit(stokSayfa), "txtSatisKdvOran");
    txtSatisKdvOran->setDisplayMask(QStringLiteral(",0.0 %;-,0.0 %"));
    txtSatisKdvOran->setReadOnly(true);
    txtParaAdi = core::adli(new ui::ComboBox(stokSayfa), "txtParaAdi");
    // The position in the list is the currency index; stokAyari passes the same 0 to 2 to
    // dovizKodu, so the sign shown and the code saved match.
    txtParaAdi->setItems({ledgers::dovizIsareti(0), ledgers::dovizIsareti(1), ledgers::dovizIsareti(2)});
    txtParaAdi->setItemIndex(0);
    cxGrid2 = core::adli(new ui::DataGrid(stokSayfa), "cxGrid2");
    auto fiyat = [](const char *alan, const char *baslik) {
        ui::GridColumn c = kolon(alan, baslik, 110, false);
        c.displayMask = ParaMaskesi;
        return c;
    };
    m_stokKolonlari = {siraNo(), kolon("FIRMAKOD", "Ürün Kodu", 140), kolon("STOKCINSI", "Stok Adı", 320),
                       kolon("BIRIM", "Birim", 80), kolon("GRUP", "Grup", 120),
                       kolon("OZELKOD1", "Özel (oem) Kod", 110, false), kolon("BARKOD", "Barkod", 150),
                       fiyat("ALISFIYAT", "Alış Fiyat"), fiyat("SATISFIYAT", "Satış Fiyat")};
    {
        // The reasons go into a copy, because barSablonOlusturClick later exports the member list
        // as it is.
        std::vector<ui::GridColumn> k = m_stokKolonlari;
        k.push_back(nedenKolonu());
        cxGrid2->setColumns(k);
    }
    auto *secenekler = new QHBoxLayout;
    secenekler->addWidget(rgKayitKontrol);
    secenekler->addWidget(new QLabel(QStringLiteral("Kdv Grup"), stokSayfa));
    secenekler->addWidget(txtStokKDV);
    secenekler->addWidget(txtSatisKdvOran);
    secenekler->addWidget(new QLabel(QStringLiteral("HESAP"), stokSayfa));
    secenekler->addWidget(txtParaAdi);
    secenekler->addStretch(1);
    auto *stokKutu = new QVBoxLayout(stokSayfa);
    stokKutu->addLayout(secenekler);
    stokKutu->addWidget(cxGrid2, 1);
    PageControl->addTab(stokSayfa, QStringLiteral("STOK KAYIT"));

    // Both previews edit in place (the stock prices and special code) and let rows go with Ctrl+Del.
    for (ui::DataGrid *g : {cxGrid1, cxGrid2}) {
        // This opens the grid as a whole, and the readOnly flag of each column still applies. All
        // account columns are read-only, so there only the removal of rows changes anything.
        g->setReadOnly(false);
        g->setNavigatorVisible(true);
        g->setFindPrompt(QStringLiteral("BUL..."));
        auto *sil = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), g);
        // Reaches the inner widgets of the grid as well, and keeps the equal shortcuts of the two
        // grids apart: only the grid that holds the focus reacts.
        sil->setContext(Qt::WidgetWithChildrenShortcut);
        connect(sil, &QShortcut::activated, g, [g] { g->deleteFocusedRow(); });
    }
    // A grid and its member must always share one table. The user edits through the grid while the
    // save reads the member, so a load has to replace both together.
    cxGrid1->setData(m_cari);
    cxGrid2->setData(m_stok);

    auto *kutu = new QVBoxLayout(this);
    kutu->setContentsMargins(0, 0, 0, 0);
    kutu->addWidget(Komutlar);
    kutu->addWidget(PageControl, 1);

    connect(barSablonOlustur, &QAction::triggered, this, [this] { barSablonOlusturClick(); });
    connect(barExceldenYukle, &QAction::triggered, this, [this] { barExceldenYukleClick(); });
    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { barKapatClick(); });
    connect(txtStokKDV, &ui::LookupCombo::editValueChanged, this, [this] { txtStokKDVPropertiesEditValueChanged(); });

    // No name filter is set, so any file can be picked. A cancelled dialog returns an empty name,
    // which ends the load before anything is touched.
    dosyaSec = [](QWidget *sahip) {
        return QFileDialog::getOpenFileName(sahip, QStringLiteral("Excel Dosyası Seç"), QString(), QString(), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
}

TfrmExcelImport::~TfrmExcelImport() = default;

bool TfrmExcelImport::stokSekmesi() const
{
    // Depends on the order of the addTab calls in the constructor: accounts first, stock second.
    return PageControl->currentIndex() == 1;
}

void TfrmExcelImport::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gosterildi)
        return;
    // Set before the reading, so a failed attempt is not repeated by the next show.
    m_gosterildi = true;
    sorgulariKaydet();
    // A failure leaves the list of VAT groups empty but the window usable: accounts can still be
    // imported, while barKaydetClick refuses stock because stokAyari then gives a kdvId of 0.
    try {
        const db::RowSet kdv = sorguOku(Sorgu::QryStokKdv);
        txtStokKDV->setRowSet(kdv, QStringLiteral("ID"), QStringLiteral("KDVGRUP"));
        if (kdv.rowCount() > 0)
            txtStokKDV->setValue(kdv.value(0, QStringLiteral("ID")).toVariant());
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("KDV grupları okunamadı."), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    // Called directly as well, so that the rate is set to 0 when the list is empty or could not be
    // read and no change was signalled.
    txtStokKDVPropertiesEditValueChanged();
    PageControl->setCurrentIndex(0);
}

void TfrmExcelImport::txtStokKDVPropertiesEditValueChanged()
{
    // With no group selected there is no row to read from, and the rate becomes 0. It is only
    // shown: the save settings carry the ID of the group, not this rate.
    const QVariant oran = txtStokKDV->rowValue(QStringLiteral("KDVORAN"));
    txtSatisKdvOran->setValue(oran.isValid() ? oran.toDouble() : 0.0);
}

void TfrmExcelImport::barKapatClick()
{
    close();
}

void TfrmExcelImport::barSablonOlusturClick()
{
    // The template has the columns the reading expects, without the column of reasons.
    ui::DataGrid &grid = stokSekmesi() ? *cxGrid2 : *cxGrid1;
    const std::vector<ui::GridColumn> &sablon = stokSekmesi() ? m_stokKolonlari : m_cariKolonlari;
    std::vector<ui::GridColumn> tam = sablon;
    tam.push_back(nedenKolonu());
    // The export takes the grid itself, so the reasons column is removed for the call and put back
    // right after it.
    grid.setColumns(sablon);
    core::ExcelMasaustuneGonder(grid, stokSekmesi() ? QStringLiteral("Stok Şablon") : QStringLiteral("Cari Şablon"));
    grid.setColumns(tam);
}

void TfrmExcelImport::barExceldenYukleClick()
{
    // Asked once, before the file dialog opens: the table, the reader and the preview replaced at
    // the end must all be of the same kind.
    const bool stok = stokSekmesi();
    const QString dosya = dosyaSec ? dosyaSec(this) : QString();
    if (dosya.isEmpty())
        return;
    // The rows go into a table of their own that the grid is given at the end: a grid that followed every
    // appended row would redraw thousands of times.
    std::shared_ptr<ui::MemTable> tablo = stok ? stokTablosu() : cariTablosu();
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor to match
    // it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString hata;
    QList<SatirNotu> reddedilen, kisaltilan;
    try {
        // Lives inside the try block, so the progress window is gone before a result or error
        // message appears, also when the reading throws.
        Ilerleme ilerleme(this, QStringLiteral("Excel dosyası okunuyor..."));
        auto yuzde = [&ilerleme](double o) { ilerleme(o); };
        if (stok) {
            stokSatirlariniOku(
                dosya,
                [&](const StokSatiri &s) {
                    const int r = tablo->appendRow();
                    tablo->setValue(r, QStringLiteral("SIRANO"), s.satirNo);
                    tablo->setValue(r, QStringLiteral("FIRMAKOD"), s.firmaKod);
                    tablo->setValue(r, QStringLiteral("STOKCINSI"), s.stokCinsi);
                    tablo->setValue(r, QStringLiteral("BIRIM"), s.birim);
                    tablo->setValue(r, QStringLiteral("GRUP"), s.grup);
                    tablo->setValue(r, QStringLiteral("OZELKOD1"), s.ozelKod1);
                    tablo->setValue(r, QStringLiteral("BARKOD"), s.barkod);
                    // A price that could not be read is left unset rather than stored as 0.
                    // stokSatiri takes the null cell as the sign that the error still stands, and
                    // a typed price replaces it.
                    if (s.alisHata.isEmpty())
                        tablo->setValue(r, QStringLiteral("ALISFIYAT"), s.alisFiyat.toDouble());
                    if (s.satisHata.isEmpty())
                        tablo->setValue(r, QStringLiteral("SATISFIYAT"), s.satisFiyat.toDouble());
                    tablo->setValue(r, QStringLiteral("HATA"), s.hata);
                    tablo->setValue(r, QStringLiteral("ALISHATA"), s.alisHata);
                    tablo->setValue(r, QStringLiteral("SATISHATA"), s.satisHata);
                    tablo->setValue(r, QStringLiteral("UYARI"), s.uyari);
                    const QStringList hatalar = dolular({s.hata, s.alisHata, s.satisHata});
                    // This text is for the user only. stokSatiri goes back to the separate finding
                    // fields, so the wording here can change without affecting the save.
                    tablo->setValue(r, QStringLiteral("NEDEN"), neden(hatalar, s.uyari));
                    // A row enters one list at most, with errors first: one with both a bad price
                    // and a cut text is reported only as rejected, so the two counts do not
                    // overlap.
                    if (!hatalar.isEmpty())
                        reddedilen.append({s.satirNo, hatalar.join(QStringLiteral("; "))});
                    else if (!s.uyari.isEmpty())
                        kisaltilan.append({s.satirNo, s.uyari});
                },
                yuzde);
        } else {
            cariSatirlariniOku(
                dosya,
                [&](const CariSatiri &s) {
                    const int r = tablo->appendRow();
                    tablo->setValue(r, QStringLiteral("SIRANO"), s.satirNo);
                    tablo->setValue(r, QStringLiteral("UNVANSIRKET"), s.unvan);
                    tablo->setValue(r, QStringLiteral("CARITIPI"), s.cariTipi);
                    tablo->setValue(r, QStringLiteral("GRUBU"), s.grubu);
                    tablo->setValue(r, QStringLiteral("ISTELEFON"), s.isTelefon);
                    tablo->setValue(r, QStringLiteral("CEPTEL1"), s.cepTel);
                    tablo->setValue(r, QStringLiteral("HATA"), s.hata);
                    tablo->setValue(r, QStringLiteral("UYARI"), s.uyari);
                    // There is a single error text here; the list form lets accounts share neden
                    // with stock.
                    const QStringList hatalar = dolular({s.hata});
                    tablo->setValue(r, QStringLiteral("NEDEN"), neden(hatalar, s.uyari));
                    if (!hatalar.isEmpty())
                        reddedilen.append({s.satirNo, s.hata});
                    else if (!s.uyari.isEmpty())
                        kisaltilan.append({s.satirNo, s.uyari});
                },
                yuzde);
        }
    } catch (const office::Error &e) {
        hata = e.message();
    }
    QApplication::restoreOverrideCursor();
    // The rows read so far are dropped with tablo; what has to be emptied is the table of an
    // earlier load, which the grid still shows.
    if (!hata.isEmpty()) {
        // A damaged workbook leaves the preview empty: half a file is no import.
        (stok ? m_stok : m_cari)->clear();
        ui::showMessage(hata, QStringLiteral("Hata"), QMessageBox::Warning);
        return;
    }
    (stok ? m_stok : m_cari) = tablo;
    (stok ? cxGrid2 : cxGrid1)->setData(tablo);
    // Said once every row is in the preview, with the rows that will not be saved and those that will be cut.
    QString metin = QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI.");
    if (!reddedilen.isEmpty())
        metin += QStringLiteral("\n\n%1 satırda hatalı değer var; bu satırlar kaydedilmeyecek:").arg(reddedilen.size()) +
                 satirListesi(reddedilen);
    if (!kisaltilan.isEmpty())
        metin += QStringLiteral("\n\n%1 satırda sütununa sığmayan metin var; kısaltılarak kaydedilecek:")
                     .arg(kisaltilan.size()) +
                 satirListesi(kisaltilan);
    ui::showMessage(metin);
}

// The counterpart of the account callback in barExceldenYukleClick: the same field names, read
// back. A field added there is lost on saving unless it is added here too. The row index must lie
// within m_cari.
CariSatiri TfrmExcelImport::cariSatiri(int r) const
{
    const ui::MemTable &t = *m_cari;
    CariSatiri s;
    s.satirNo = t.value(r, QStringLiteral("SIRANO")).toInt();
    s.unvan = t.value(r, QStringLiteral("UNVANSIRKET")).toString();
    s.cariTipi = t.value(r, QStringLiteral("CARITIPI")).toString();
    s.grubu = t.value(r, QStringLiteral("GRUBU")).toString();
    s.isTelefon = t.value(r, QStringLiteral("ISTELEFON")).toString();
    s.cepTel = t.value(r, QStringLiteral("CEPTEL1")).toString();
    s.hata = t.value(r, QStringLiteral("HATA")).toString();
    s.uyari = t.value(r, QStringLiteral("UYARI")).toString();
    return s;
}

// Unlike an account row, this one may differ from the workbook, since the special code and the
// prices can be edited. A null text field comes back as an empty string.
StokSatiri TfrmExcelImport::stokSatiri(int r) const
{
    const ui::MemTable &t = *m_stok;
    StokSatiri s;
    s.satirNo = t.value(r, QStringLiteral("SIRANO")).toInt();
    s.firmaKod = t.value(r, QStringLiteral("FIRMAKOD")).toString();
    s.stokCinsi = t.value(r, QStringLiteral("STOKCINSI")).toString();
    s.birim = t.value(r, QStringLiteral("BIRIM")).toString();
    s.grup = t.value(r, QStringLiteral("GRUP")).toString();
    s.ozelKod1 = t.value(r, QStringLiteral("OZELKOD1")).toString();
    s.barkod = t.value(r, QStringLiteral("BARKOD")).toString();
    s.hata = t.value(r, QStringLiteral("HATA")).toString();
    s.uyari = t.value(r, QStringLiteral("UYARI")).toString();
    // A price that was no number counts until the user types one in its place; an emptied cell is 0.
    const QVariant alis = t.value(r, QStringLiteral("ALISFIYAT"));
    const QVariant satis = t.value(r, QStringLiteral("SATISFIYAT"));
    // If the sheet had a word as the price, the cell is null and ALISHATA is passed on. Once the
    // user types 12.5 the cell has a value, the old error is ignored and alisFiyat is 12.5;
    // emptying it again brings the error back.
    if (alis.isNull())
        s.alisHata = t.value(r, QStringLiteral("ALISHATA")).toString();
    else
        s.alisFiyat = decimal::Decimal::fromDouble(alis.toDouble());
    // Decided apart from the purchase price, so correcting one price does not clear the error of
    // the other.
    if (satis.isNull())
        s.satisHata = t.value(r, QStringLiteral("SATISHATA")).toString();
    else
        s.satisFiyat = decimal::Decimal::fromDouble(satis.toDouble());
    return s;
}

StokAktarimAyari TfrmExcelImport::stokAyari() const
{
    StokAktarimAyari a;
    // With no item selected the index is -1, which is clamped to 0, the check by product code and
    // stock name.
    a.anahtar = StokAnahtari(qBound(0, rgKayitKontrol->itemIndex(), 2));
    const QVariant kdv = txtStokKDV->value();
    // 0 stands for no group selected, and barKaydetClick stops a stock save on it.
    a.kdvId = kdv.isValid() && !kdv.isNull() ? kdv.toLongLong() : 0;
    a.doviz = ledgers::dovizKodu(qBound(0, txtParaAdi->itemIndex(), 2));
    return a;
}

void TfrmExcelImport::barKaydetClick()
{
    const core::Session &s = core::session();
    if (s.YetkiEkle != 1) {
        ui::showMessage(QStringLiteral("Kayıt EKLEME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"),
                        QMessageBox::Warning);
        return;
    }
    const bool stok = stokSekmesi();
    // A reference, not a copy, so the rows are saved as edited by now. It holds only while the
    // member keeps this table, so no load may run until the save has returned.
    const ui::MemTable &tablo = stok ? *m_stok : *m_cari;
    const QString ad = stok ? QStringLiteral("STOK") : QStringLiteral("CARİ");
    if (tablo.rowCount() == 0) {
        ui::showMessage(QStringLiteral("%1 KAYIT TABLOSUNA AKTARILACAK KAYIT BULUNAMADI.").arg(ad), QString());
        return;
    }
    // Only stock needs a VAT group; the settings are read again for the save itself, after the
    // user has confirmed.
    if (stok && stokAyari().kdvId <= 0) {
        ui::showMessage(QStringLiteral("KDV GRUBU Bilgisi Seçilmelidir."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    if (ui::showMessage(QStringLiteral("%1 KAYIT TABLOSUNA KAYIT İŞLEMİ BAŞLAYACAKTIR. BAŞLASIN MI.?").arg(ad),
                        QStringLiteral("Onay"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;

    Ilerleme ilerleme(this, QStringLiteral("Kayıtlar yazılıyor..."));
    // The count is taken once, so no row may be removed from the table while it is being fed to
    // the save.
    const int toplam = tablo.rowCount();
    // The rows go from the preview one at a time, as they would from the workbook.
    auto besle = [&](auto satir, const auto &yaz) {
        for (int i = 0; i < toplam; ++i) {
            yaz(satir(i));
            // Reports at rows 0, 256, 512 and so on, since each report may repaint the window. For
            // 1000 rows that makes four, the last at 0.768.
            if ((i & 255) == 0)
                ilerleme(double(i) / toplam);
        }
    };
    core::SaveOutcome sonuc;
    // Control runs inside out: stokAktar receives a function, calls it with its own row writer,
    // and besle then passes it one converted row after another. This way no second list of all
    // rows is built here.
    if (stok)
        sonuc = stokAktar(
            this, stokAyari(),
            [&](const std::function<void(const StokSatiri &)> &yaz) { besle([this](int r) { return stokSatiri(r); }, yaz); },
            m_sonuc);
    else
        sonuc = cariAktar(
            this, [&](const std::function<void(const CariSatiri &)> &yaz) { besle([this](int r) { return cariSatiri(r); }, yaz); },
            m_sonuc);
    // Reaching the maximum closes the progress window, so it does not stay open behind the report.
    // This happens whatever the outcome.
    ilerleme(1.0);
    // The report appears only after a completed save that left notes or warnings; with any other
    // outcome nothing more is shown here.
    if (sonuc == core::SaveOutcome::Done && (!m_sonuc.notlar.isEmpty() || !m_sonuc.uyarilar.isEmpty()))
        ui::showMessage(aktarimRaporu(m_sonuc), QStringLiteral("Aktarım Raporu"), QMessageBox::Information);
}

TfrmExcelImport *excelImportAc()
{
    // The window deletes itself on closing, so a caller must not keep the returned pointer beyond
    // that.
    auto *f = new TfrmExcelImport(core::frmAnaForm);
    // Prefers the screen that shows the main window, and falls back to the primary one when there
    // is no main window or it has no screen.
    const QScreen *ekran = core::frmAnaForm && core::frmAnaForm->screen() ? core::frmAnaForm->screen()
                                                                           : QGuiApplication::primaryScreen();
    if (ekran) {
        const QRect g = ekran->availableGeometry();
        // The available area leaves out space taken by the desktop, such as a taskbar. A height of
        // 1040 gives 1000; at 220 the result would be 180, so the minimum of 200 applies.
        ui::placeWithFrame(f, QRect(g.left(), g.top(), g.width(), qMax(200, g.height() - 40)));
    }
    f->show();
    return f;
}

void excelImportKomutuKaydet()
{
    // The returned pointer can be dropped here, because the window's lifetime is settled by its
    // owner and by its closing.
    core::komutAciciKaydet(QStringLiteral("niExcelKayitCagirma"), [] { excelImportAc(); });
}

} // namespace stock
