#pragma once

// The earlier-firm dialog "FATURA LİSTESİ": the headers of every sales slip, with and without an account, newest
// first. A double click copies the firm data of its row (name, address, province, district, tax office and
// number) into the no-account invoice that opened it; nothing else is copied, the invoice stays without account.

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

namespace sales {

// The firm data of a document header (FIRMAADI, FIRMAADRES, IL, ILCE, VERGIDAIRE, VERGINO), empty where the
// header holds none.
struct FirmaBilgileri
{
    QString firmaAdi, firmaAdresi, il, ilce, vergiDairesi, vergiNo;
    bool operator==(const FirmaBilgileri &) const = default;
};

// Into the invoice's txtFirmaAdi, txtFirmaAdresi, txtIl, txtIlce, txtVergiDairesi and txtVergiNo.
void firmaBilgileriYaz(QWidget *fatura, const FirmaBilgileri &b);

class TfrmFaturaListe2 : public core::ListeDiyalogu
{
    Q_OBJECT
public:
    explicit TfrmFaturaListe2(QWidget *owner = nullptr);
    ~TfrmFaturaListe2() override;

    ui::DataGrid *cxGrid1 = nullptr; // view cxGrid1DBTableView1 over DsCarisizFatList
    QAction *barKayitBul = nullptr, *barKapat = nullptr;
    QPointer<QWidget> CariAlFatura; // the no-account invoice receiving the firm data

    // Reads QryCarisizFatList again (done when the dialog is first shown).
    void barYenileClick() override;
    // The focused row's firm data to CariAlFatura; the dialog closes.
    void cxGrid1DBTableView1DblClick();

    // The firm data taken; nothing while none was.
    const std::optional<FirmaBilgileri> &secilen() const { return m_secilen; }

protected:
    void ilkGosterim() override;

private:
    std::shared_ptr<ui::RowSetData> m_rows;
    std::optional<FirmaBilgileri> m_secilen;
};

// The no-account invoice's account command: the dialog owned by `fatura` and serving it, shown modally; the
// firm data it copied, if any.
std::optional<FirmaBilgileri> oncekiFirmaSec(QWidget *fatura);

} // namespace sales
