#pragma once

// The earlier-firm dialog "FATURA LİSTESİ": the headers of every sales slip, with and without an account, newest
// first. A double click copies the firm data of its row (name, address, province, district, tax office and
// number) into the no-account invoice that opened it; nothing else is copied, the invoice stays without account.
// The service invoice's picker is the same dialog over its own headers (services/uHizFirmaListe.h).

#include "core/listediyalogu.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace db {
class RowSet;
}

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

// What an earlier-firm dialog lists: its form name and title, the rows (ISLEMTIPI, FIRMAADI and the firm
// fields), the table whose saves re-read it, and whether the values it copies are trimmed.
struct OncekiFirmaKaynagi
{
    QString ad, baslik;
    std::function<db::RowSet()> oku;
    QString tablo;
    bool kirp = false;
};

// The dialog both earlier-firm pickers are.
class OncekiFirmaListesi : public core::ListeDiyalogu
{
    Q_OBJECT
public:
    ~OncekiFirmaListesi() override;

    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barKayitBul = nullptr, *barKapat = nullptr;

    // Reads the rows again (done when the dialog is first shown).
    void barYenileClick() override;
    // The focused row's firm data to the invoice that opened the dialog; the dialog closes.
    void cxGrid1DBTableView1DblClick();

    // The firm data taken; nothing while none was.
    const std::optional<FirmaBilgileri> &secilen() const { return m_secilen; }

protected:
    OncekiFirmaListesi(QWidget *owner, OncekiFirmaKaynagi kaynak);
    void ilkGosterim() override;

    QPointer<QWidget> m_hedef; // the invoice receiving the firm data

private:
    OncekiFirmaKaynagi m_kaynak;
    std::shared_ptr<ui::RowSetData> m_rows;
    std::optional<FirmaBilgileri> m_secilen;
};

class TfrmFaturaListe2 : public OncekiFirmaListesi
{
    Q_OBJECT
public:
    // Over QryCarisizFatList (cxGrid1DBTableView1 over DsCarisizFatList).
    explicit TfrmFaturaListe2(QWidget *owner = nullptr);
    ~TfrmFaturaListe2() override;

    QPointer<QWidget> &CariAlFatura = m_hedef; // the no-account invoice receiving the firm data
};

// The no-account invoice's account command: the dialog owned by `fatura` and serving it, shown modally; the
// firm data it copied, if any.
std::optional<FirmaBilgileri> oncekiFirmaSec(QWidget *fatura);

} // namespace sales
