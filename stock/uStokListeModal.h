#pragma once

// The item picker: the one dialog through which document forms choose stock items. The opener sets exactly
// one back-pointer to itself and shows the picker modally; "Kaydı Al" appends one line built from the
// focused item to the opener's line table, priced by the opener's kind, or makes it the statement's item.

#include "core/listediyalogu.h"
#include "core/secici.h"

#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;

namespace ui {
class AmountEdit;
class DataGrid;
class MemTable;
class RowSetData;
} // namespace ui

namespace stock {

// What a document form offers the picker: its in-memory line table (dxMemFaturaHar, dxMemStokFisi,
// dxMemPerakende, dxMemSprsTeklifHar). Its header boxes are read by name: EditIslemTipi, EditFatHarGC,
// EditStokFisHarGC, txtDepoAdi, chkSonKullFiyat; after an append the grid cxGrid1 gets the focus on MIKTAR
// (the retail screen's barcode box txtBarkodOkut).
class StokSatirHedefi
{
public:
    virtual ~StokSatirHedefi() = default;
    virtual ui::MemTable &stokSatirlari() = 0;
    // The target's refusal of an item before its line is added (a unit its lines cannot hold): the message,
    // shown by the picker, or nullopt to take it.
    virtual std::optional<QString> stokKartiReddi(const QString &stokAdi, const QString &birim) const
    {
        (void)stokAdi;
        (void)birim;
        return std::nullopt;
    }
};

class TfrmStokListeModal : public core::ListeDiyalogu
{
    Q_OBJECT
public:
    explicit TfrmStokListeModal(QWidget *owner = nullptr);
    ~TfrmStokListeModal() override;

    ui::DataGrid *grStokModal = nullptr; // view grStokModalDBTableView1 over DsStokListeModal
    QComboBox *barFiyatGrup = nullptr;   // "Toptan", "Perakende"
    QCheckBox *barOlmynStkGizle = nullptr;
    ui::AmountEdit *barKalanMiktar = nullptr;
    QCheckBox *chkFazlaUrun = nullptr;
    QAction *barStokEkle, *barDuzenle, *barYenile, *barKayitBul, *barKaydiAl, *barKapat;

    // Back-pointers: the first of the four document targets that is set receives the line; the statement
    // takes the item in barStokSec and is refreshed through its barYenileClick (an invokable method).
    QPointer<QWidget> VeriAlFatura;     // TfrmFatura
    QPointer<QWidget> VeriAlStokFisi;   // TfrmStokFisi
    QPointer<QWidget> VeriAlPerakende;  // TfrmPerakende
    QPointer<QWidget> VeriAlTekSipFisi; // TfrmTekSipFisi
    QPointer<QWidget> VeriAlStokHrkt;   // TfrmStokHareket

    void barKaydiAlClick();
    void barFiyatGrupPropertiesEditValueChanged();
    void barOlmynStkGizlePropertiesEditValueChanged();
    // Re-reads the list into the grid, keeping the focused card.
    void barYenileClick() override;
    void barStokEkleClick();
    void barDuzenleClick();
    // The list query for the price rows and the stock condition, read again.
    void listeyiAc(bool perakende, bool stoktaOlanlar);

signals:
    // An item was taken and handed to the target: the stock card's columns.
    void satirAlindi(const core::SecilenSatir &satir);

protected:
    void ilkGosterim() override;

private:
    void kalanGoster();
    void odaklan(QWidget *hedef);
    std::shared_ptr<ui::RowSetData> m_rows;
    QString m_sql;
};

extern TfrmStokListeModal *frmStokListeModal;

// The picker's opener that other subsystems reach through core::seciciAc(core::Secici::Stok, ...): the role is
// the name of one back-pointer above. Registered by komutlariKaydet().
core::SecilenSatir stokSec(QWidget *hedef, const QString &rol);

} // namespace stock
