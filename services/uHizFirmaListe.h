#pragma once

// The earlier-firm picker "HİZMET FATURA LİSTESİ": every service invoice, with and without an account, newest
// first. A double click copies the firm data of its row (name, address, province, district, tax office and
// number) into the invoice without account that opened it; nothing else is copied, no account id included.

#include "core/listediyalogu.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QAction;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace services {

// The firm data of an invoice header (FIRMAADI, FIRMAADRES, IL, ILCE, VERGIDAIRE, VERGINO).
struct HizFirmaBilgileri
{
    QString firmaAdi, firmaAdresi, il, ilce, vergiDairesi, vergiNo;
    bool operator==(const HizFirmaBilgileri &) const = default;
};

class TfrmHizFaturaListe2 : public core::ListeDiyalogu
{
    Q_OBJECT
public:
    explicit TfrmHizFaturaListe2(QWidget *owner = nullptr);
    ~TfrmHizFaturaListe2() override;

    ui::DataGrid *cxGrid1 = nullptr; // over DsHizFaturaList
    QAction *barKayitBul = nullptr, *barKapat = nullptr;
    QPointer<QWidget> CariAlHizFatura; // the invoice receiving the firm data

    // Reads QryHizFaturaList again (done when the dialog is first shown).
    void barYenileClick() override;
    // The focused row's firm data to CariAlHizFatura; the dialog closes.
    void cxGrid1DBTableView1DblClick();

    const std::optional<HizFirmaBilgileri> &secilen() const { return m_secilen; }

protected:
    void ilkGosterim() override;

private:
    std::shared_ptr<ui::RowSetData> m_rows;
    std::optional<HizFirmaBilgileri> m_secilen;
};

// "Cari Seç" of an invoice without account: the picker owned by `fatura` and serving it, shown modally; the
// firm data it copied, if any.
std::optional<HizFirmaBilgileri> oncekiHizFirmaSec(QWidget *fatura);

} // namespace services
