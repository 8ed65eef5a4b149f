#pragma once

// "Çoklu Tahsilat": one retail slip paid over several cash boxes, bank accounts and current accounts. Three
// pickers with amount boxes add rows to three grids; "Kaydet" saves the slip with one posting per row when nothing
// is left to pay. Opened by the retail screen over its slip; a stored split-paid slip's rows are only shown.

#include "core/saveprotocol.h"
#include "sales/coklutahsilat.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QAction;
class QPushButton;

namespace ui {
class AmountEdit;
class DataGrid;
class LookupCombo;
class MemTable;
} // namespace ui

namespace sales {

class TfrmPerakende;

class TfrmCokluTahsilat : public QDialog
{
    Q_OBJECT
public:
    // Over the retail screen `perakende` (its owner).
    explicit TfrmCokluTahsilat(TfrmPerakende *perakende);

    ui::LookupCombo *txtKasaAdi, *txtBankaHesap, *txtUnvanSirket;
    ui::AmountEdit *txtCalcKasaTutar, *txtCalcHesapTutar, *txtCalcCariTutar;
    QPushButton *btnKasaEkle, *btnHesapEkle, *btnCariEkle;
    ui::DataGrid *grFisKasaHrkt, *grFisHesapHrkt, *grFisCariHrkt;
    ui::AmountEdit *barFisTutar, *barTahsilat, *barKalan;
    QAction *barCokluKaydet;

    // vtFisKasaHrkt (KASAID, ALACAK), vtFisHesapHrkt (HESAPID, ALACAK), vtFisCariHrkt (CARIID, BORC), each with
    // the target's name.
    ui::MemTable &tablo(TahsilatTablosu t) const;
    // The three tables as the engine takes them, with the focused rows and the pickers' texts.
    CokluTahsilat tahsilat() const;

    // "Ekle" of a table: refused without a target or with an amount of 0 or below.
    bool ekle(TahsilatTablosu t);
    // A row's delete button.
    void satirSil(TahsilatTablosu t, int satir);
    // Tahsilat and Kalan again from the three tables.
    void hesapla();
    // The save; a done one closes the dialog accepted, anything else leaves it open over the slip.
    core::SaveOutcome barCokluKaydetClick();

private:
    void tabloKur(TahsilatTablosu t, ui::DataGrid *grid, const char *kimlik, const char *tutar, const char *ad,
                  const QString &adBasligi);
    ui::LookupCombo *secici(TahsilatTablosu t) const;
    ui::AmountEdit *tutarKutusu(TahsilatTablosu t) const;
    ui::DataGrid *grid(TahsilatTablosu t) const;
    void satirlariYukle(qint64 fisId);

    QPointer<TfrmPerakende> m_perakende;
    std::shared_ptr<ui::MemTable> m_tablolar[3];
};

} // namespace sales
