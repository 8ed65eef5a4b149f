#pragma once

// The earlier-firm picker "HİZMET FATURA LİSTESİ": every service invoice, with and without an account, newest
// first. A double click copies the firm data of its row (name, address, province, district, tax office and
// number) into the invoice without account that opened it; nothing else is copied, no account id included.
// It is the goods invoice's picker over the service headers, the values trimmed.

#include "sales/uFaturaListe2.h"

#include <QPointer>

#include <optional>

namespace services {

// The firm data of an invoice header (FIRMAADI, FIRMAADRES, IL, ILCE, VERGIDAIRE, VERGINO).
using HizFirmaBilgileri = sales::FirmaBilgileri;

class TfrmHizFaturaListe2 : public sales::OncekiFirmaListesi
{
    Q_OBJECT
public:
    // Over QryHizFaturaList (DsHizFaturaList).
    explicit TfrmHizFaturaListe2(QWidget *owner = nullptr);
    ~TfrmHizFaturaListe2() override;

    QPointer<QWidget> &CariAlHizFatura = m_hedef; // the invoice receiving the firm data
};

// "Cari Seç" of an invoice without account: the picker owned by `fatura` and serving it, shown modally; the
// firm data it copied, if any.
std::optional<HizFirmaBilgileri> oncekiHizFirmaSec(QWidget *fatura);

} // namespace services
