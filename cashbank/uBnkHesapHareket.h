#pragma once

// The bank statement ("Hesap Ekstre"): every movement of one bank account in one currency, oldest first,
// with the balance before each row and the deduction columns; the account's totals per currency; the date
// filter, print, Excel, the new-movement menu and the dispatcher that opens the form behind a row.

#include "core/listeformu.h"

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;

namespace report {
class Report;
}

namespace ui {
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class RowSetData;
} // namespace ui

namespace cashbank {

class TfrmBnkHesapHareket : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapHareket(QWidget *owner = nullptr);
    ~TfrmBnkHesapHareket() override;

    ui::LookupCombo *barHesapSec;
    ui::ComboBox *barParaAdi;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barEkstreYazdir,
        *barKapat;
    QMenu *popupHesapYeni;
    ui::DataGrid *grHesapEkstre, *cxGrid2;

    qint64 seciliHesapId() const;
    QString seciliDoviz() const; // "TL", "DOLAR", "EURO"
    // The statement's rows as read, oldest first.
    const std::shared_ptr<ui::RowSetData> &ekstre() const { return m_ekstre; }
    // The totals per currency of the account.
    const std::shared_ptr<ui::RowSetData> &toplamlar() const { return m_bab; }
    // The read of a long statement's rows in parts.
    core::ParcaliOkuma &okuma() const { return *m_okuma; }

    // The one re-read of the statement and its totals.
    void barYenileClick() override;
    // After the rows were read or a save's rows applied: the totals (read again when `toplamlariOku`), footer
    // and focus (only the totals when `satirlar` is false: another currency of the account was written).
    void ekstreSonrasi(bool satirlar, bool toplamlariOku = true);
    void barDuzenleClick() override;
    void barEkstreYazdirClick();
    void tarihFiltresiUygula() override;

    // The forms of the transfers behind a row ("HVC", "HVG", "VKH", "VHK"), registered by their screens: given
    // the statement, the row's ID and MODULID and the delete mode, the form opened (nullptr: nothing).
    using VirmanAcici = std::function<QWidget *(QWidget *ekstre, qint64 id, qint64 modulId, bool silme)>;
    static void virmanAciciKaydet(const QString &kod, VirmanAcici acici);

    static RaporGoster raporGoster;
    report::Report *yazdirmaHazirla();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::shared_ptr<ui::RowSetData> m_ekstre, m_bab;
    core::ParcaliOkuma *m_okuma = nullptr;
};

extern TfrmBnkHesapHareket *frmBnkHesapHareket;

// Opens the statement or brings it forward. From the bank list (`listeden`): switches to the account and
// re-reads; created, it takes the default currency (empty counts as "TL"). From the menu: created with the
// default account and currency; an open one is only brought forward.
TfrmBnkHesapHareket *bnkHesapHareketAc(qint64 hesapId, bool listeden);

} // namespace cashbank
