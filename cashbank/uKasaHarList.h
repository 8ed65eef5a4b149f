#pragma once

// The cash statement ("Kasa Ekstre"): every movement of one box in one currency by date and id with the balance
// before each row, the box's totals per currency, the date filter and its net label, the statement and daily
// reports, Excel, the new-movement menu and the dispatcher that opens the form owning a row.

#include "core/listeformu.h"

#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace report {
class Report;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class MemoEdit;
class RowSetData;
} // namespace ui

namespace cashbank {

class TfrmKasaIslem;

class TfrmKasaHarList : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaHarList(QWidget *owner = nullptr);
    ~TfrmKasaHarList() override;

    ui::LookupCombo *barKasaSec;
    ui::ComboBox *barParaAdi;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barYazdir,
        *dxBarLargeButton1, *barKapat;
    ui::DateEdit *barRaporTarih;
    QMenu *popupKasaYeni;
    ui::DataGrid *grKasaEkstre, *grKasaToplam;
    QLabel *lblTarihliBakiye;
    ui::AmountEdit *txtGunlukTutar;
    ui::MemoEdit *txtKasaEkstreNotu;

    QVector<QPointer<QWidget>> FormKasaIslem;

    qint64 seciliKasaId() const;
    QString seciliDoviz() const; // "TL", "DOLAR", "EURO"
    const std::shared_ptr<ui::RowSetData> &ekstre() const { return m_ekstre; }
    const std::shared_ptr<ui::RowSetData> &toplamlar() const { return m_bab; }
    // The read of a long statement's rows in parts.
    core::ParcaliOkuma &okuma() const { return *m_okuma; }

    // The one re-read of the statement and its totals.
    void barYenileClick() override;
    // After the rows were read or a save's rows applied: the totals (read again when `toplamlariOku`), footer
    // and focus (only the totals when `satirlar` is false: another currency of the box was written).
    void ekstreSonrasi(bool satirlar, bool toplamlariOku = true);
    void barDuzenleClick() override;
    void barYazdirClick();
    void dxBarLargeButton1Click();
    // New movement of the kind for the chosen box (or the default one).
    TfrmKasaIslem *yeniKasaIslem(const QString &kod);
    // Applies txtBasTarih..txtBitTarih as the grid's filter and fills the dated net label.
    void tarihFiltresiUygula() override;

    // Openers of the rows other parts own ("Çıkış Virman", "Kasadan Hesaba" ...), by display text; and of the
    // transfer items of the new-movement menu, by item name.
    using Acici = std::function<QWidget *(TfrmKasaHarList &ekstre, qint64 kasaHarId, bool silme)>;
    static void satirAciciKaydet(const QString &islemTipiMetni, Acici acici);
    using YeniAcici = std::function<void(TfrmKasaHarList &ekstre)>;
    static void yeniAciciKaydet(const QString &komut, YeniAcici acici);

    static RaporGoster raporGoster;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The totals of the statement's currency moved by the rows a save took out and put in; false: read them.
    bool toplamlaraUygula(const core::EkstreFarki &f);
    std::shared_ptr<ui::RowSetData> m_ekstre, m_bab;
    core::ParcaliOkuma *m_okuma = nullptr;
};

extern TfrmKasaHarList *frmKasaHarList;

// Creates the statement (currency from the default) or brings it to the front; with a box, shows that box.
TfrmKasaHarList *kasaHarListAc(qint64 kasaId = 0);

} // namespace cashbank
