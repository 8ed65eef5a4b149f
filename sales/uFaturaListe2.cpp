/*
 * Lists earlier invoice headers in a modal dialog and copies the firm data of the double-clicked
 * row into the invoice that opened it. The general dialog is driven by a source record with the
 * reader, the watched table and the trimming rule, so a derived dialog supplies just that record.
 * The first showing fills the grid through barYenileClick; a double click stores the row in
 * m_secilen, writes it to m_hedef and accepts. oncekiFirmaSec sets the target before exec and
 * takes the result from the accepted signal.
 */
#include "sales/uFaturaListe2.h"

#include "core/formyardim.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/db/rowset.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "sales/faturaislem.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace sales {

void firmaBilgileriYaz(QWidget *fatura, const FirmaBilgileri &b)
{
    const std::pair<const char *, const QString *> kutular[] = {
        {"txtFirmaAdi", &b.firmaAdi}, {"txtFirmaAdresi", &b.firmaAdresi},   {"txtIl", &b.il},
        {"txtIlce", &b.ilce},         {"txtVergiDairesi", &b.vergiDairesi}, {"txtVergiNo", &b.vergiNo}};
    for (const auto &[ad, deger] : kutular)
        core::alanYaz(fatura, QString::fromLatin1(ad), *deger);
}

OncekiFirmaListesi::OncekiFirmaListesi(QWidget *owner, OncekiFirmaKaynagi kaynak)
    : core::ListeDiyalogu(owner, kaynak.ad, kaynak.baslik,
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_kaynak(std::move(kaynak))
{
    setFixedSize(640, 480);

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("ustArac"));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    cxGrid1 = listeGridi(QStringLiteral("cxGrid1"), QStringLiteral("Firma Bilgilerini Almak İçin ÇİFT Tıklayınız."));
    cxGrid1->setFindExtendedSyntax(true);
    std::vector<ui::GridColumn> k;
    auto kolon = [&k](const char *alan, const QString &baslik, int genislik) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = baslik;
        c.width = genislik;
        k.push_back(c);
    };
    kolon("ISLEMTIPI", QStringLiteral("İşlem Tipi"), 130);
    kolon("FIRMAADI", QStringLiteral("Firma Adı"), 460);
    cxGrid1->setColumns(std::move(k));
    cxGrid1->table()->horizontalHeader()->setStretchLastSection(true);
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);
    cxGrid1->showFindPanel();

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxGrid1, 1);

    komutlariBagla();
    connect(cxGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { cxGrid1DBTableView1DblClick(); });

    // Reads m_kaynak because the parameter kaynak has already been moved from.
    yenilemeyeKaydol({m_kaynak.tablo});
    anaFormaOrtala();
}

OncekiFirmaListesi::~OncekiFirmaListesi() = default;

void OncekiFirmaListesi::ilkGosterim()
{
    barYenileClick();
    cxGrid1->focusFindPanel();
}

void OncekiFirmaListesi::barYenileClick()
{
    if (!core::frmDmDac)
        return;
    try {
        // If oku throws, setRowSet is not reached and the grid keeps the rows it had.
        m_rows->setRowSet(m_kaynak.oku());
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void OncekiFirmaListesi::cxGrid1DBTableView1DblClick()
{
    const int satir = cxGrid1->focusedDataRow();
    // Without a focused data row there is nothing to copy; once m_secilen is set, a further double
    // click must not write to the invoice again.
    if (satir < 0 || m_secilen)
        return;
    // A null field becomes an empty string. Blanks at the ends are cut only when the source sets
    // kirp: " 123 " gives "123" with it and stays " 123 " without.
    auto m = [&](const char *alan) {
        const QVariant v = m_rows->value(satir, QString::fromLatin1(alan));
        return v.isNull() ? QString() : m_kaynak.kirp ? v.toString().trimmed() : v.toString();
    };
    m_secilen = FirmaBilgileri{m("FIRMAADI"), m("FIRMAADRES"), m("IL"), m("ILCE"), m("VERGIDAIRE"), m("VERGINO")};
    // m_hedef turns null if the invoice is destroyed; the choice is then still kept in m_secilen
    // and accepted.
    if (QWidget *f = m_hedef.data())
        firmaBilgileriYaz(f, *m_secilen);
    accept();
}

namespace {

// Registers the invoice queries before the reader that uses one of them is handed out. kirp is
// left at false, so values are copied with their blanks.
OncekiFirmaKaynagi satisBaslari()
{
    faturaSorgulariniKaydet();
    return {QStringLiteral("frmFaturaListe2"), QStringLiteral("FATURA LİSTESİ"),
            [] { return core::frmDmDac->okuHepsi(Sorgu::QryCarisizFatList); }, QStringLiteral("TBLFATURABAS")};
}

} // namespace

TfrmFaturaListe2::TfrmFaturaListe2(QWidget *owner) : OncekiFirmaListesi(owner, satisBaslari()) {}

TfrmFaturaListe2::~TfrmFaturaListe2() = default;

std::optional<FirmaBilgileri> oncekiFirmaSec(QWidget *fatura)
{
    auto *d = new TfrmFaturaListe2(fatura);
    // CariAlFatura is a reference to the base's m_hedef, so this sets the very pointer the double
    // click writes through.
    d->CariAlFatura = fatura;
    std::optional<FirmaBilgileri> sonuc;
    QObject::connect(d, &QDialog::accepted, d, [d, &sonuc] { sonuc = d->secilen(); });
    d->exec();
    return sonuc;
}

} // namespace sales
