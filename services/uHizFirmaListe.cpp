#include "services/uHizFirmaListe.h"

#include "core/formyardim.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "services/uHizFaturaList.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace services {

TfrmHizFaturaListe2::TfrmHizFaturaListe2(QWidget *owner)
    : core::ListeDiyalogu(owner, QStringLiteral("frmHizFaturaListe2"), QStringLiteral("HİZMET FATURA LİSTESİ"),
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setFixedSize(640, 480);
    hizFaturaListeSorgulariniKaydet();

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

    yenilemeyeKaydol({QStringLiteral("TBLHIZFATURA")});
    anaFormaOrtala();
}

TfrmHizFaturaListe2::~TfrmHizFaturaListe2() = default;

void TfrmHizFaturaListe2::ilkGosterim()
{
    barYenileClick();
    cxGrid1->focusFindPanel();
}

void TfrmHizFaturaListe2::barYenileClick()
{
    if (!core::frmDmDac)
        return;
    try {
        m_rows->setRowSet(hizFaturaListeOku(Sorgu::QryHizFaturaList));
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void TfrmHizFaturaListe2::cxGrid1DBTableView1DblClick()
{
    const int satir = cxGrid1->focusedDataRow();
    if (satir < 0 || m_secilen)
        return;
    auto m = [&](const char *alan) {
        const QVariant v = m_rows->value(satir, QString::fromLatin1(alan));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    m_secilen = HizFirmaBilgileri{m("FIRMAADI"), m("FIRMAADRES"), m("IL"), m("ILCE"), m("VERGIDAIRE"), m("VERGINO")};
    if (QWidget *f = CariAlHizFatura.data()) {
        const std::pair<const char *, const QString *> kutular[] = {
            {"txtFirmaAdi", &m_secilen->firmaAdi}, {"txtFirmaAdresi", &m_secilen->firmaAdresi},
            {"txtIl", &m_secilen->il},             {"txtIlce", &m_secilen->ilce},
            {"txtVergiDairesi", &m_secilen->vergiDairesi}, {"txtVergiNo", &m_secilen->vergiNo}};
        for (const auto &[ad, deger] : kutular)
            core::alanYaz(f, QString::fromLatin1(ad), *deger);
    }
    accept();
}

std::optional<HizFirmaBilgileri> oncekiHizFirmaSec(QWidget *fatura)
{
    auto *d = new TfrmHizFaturaListe2(fatura);
    d->CariAlHizFatura = fatura;
    std::optional<HizFirmaBilgileri> sonuc;
    QObject::connect(d, &QDialog::accepted, d, [d, &sonuc] { sonuc = d->secilen(); });
    d->exec();
    return sonuc;
}

} // namespace services
