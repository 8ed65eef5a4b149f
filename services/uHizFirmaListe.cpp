/*
 * Sets up the shared earlier-firm list with the service invoices and runs it as a modal picker
 * that gives back the chosen row's firm data.
 */
#include "services/uHizFirmaListe.h"

#include "platform/db/rowset.h"
#include "services/uHizFaturaList.h"

#include <QDialog>

namespace services {

namespace {

sales::OncekiFirmaKaynagi hizmetBaslari()
{
    hizFaturaListeSorgulariniKaydet();
    return {QStringLiteral("frmHizFaturaListe2"), QStringLiteral("HİZMET FATURA LİSTESİ"),
            [] { return hizFaturaListeOku(Sorgu::QryHizFaturaList); }, QStringLiteral("TBLHIZFATURA"), true};
}

} // namespace

TfrmHizFaturaListe2::TfrmHizFaturaListe2(QWidget *owner) : sales::OncekiFirmaListesi(owner, hizmetBaslari()) {}

TfrmHizFaturaListe2::~TfrmHizFaturaListe2() = default;

std::optional<HizFirmaBilgileri> oncekiHizFirmaSec(QWidget *fatura)
{
    auto *d = new TfrmHizFaturaListe2(fatura);
    d->CariAlHizFatura = fatura;
    std::optional<HizFirmaBilgileri> sonuc;
    // The choice is copied while accepted is emitted, so nothing is read from d after exec();
    // without acceptance sonuc stays empty.
    QObject::connect(d, &QDialog::accepted, d, [d, &sonuc] { sonuc = d->secilen(); });
    d->exec();
    return sonuc;
}

} // namespace services
