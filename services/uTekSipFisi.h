#pragma once

// The slip form for quotations ("TF"), orders ("SF") and production slips ("UF"): a free-text customer, stock
// lines from the item picker, the "Stok Adı" column, the barcode box and scale labels. "Kaydet" / "Sil" write
// the slip through the save protocol (services/teksip.h holds the totals, the writes and the conversions);
// a slip posts nothing.

#include "stock/uStokListeModal.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace db {
class RowSet;
}

namespace wa {
class Inject;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class MemTable;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace services {

struct TekSip;
struct TekSipDonusumu;

class TfrmTekSipFisi : public QWidget, public stock::StokSatirHedefi
{
    Q_OBJECT
public:
    explicit TfrmTekSipFisi(QWidget *owner = nullptr);
    ~TfrmTekSipFisi() override;

    QLineEdit *EditTekSipFisiID, *EditTalepTuru, *EditTeksipHarGC, *EditFirmaID;
    ui::TextEdit *txtFisKodu, *txtFirmaAdi, *txtYetkili, *txtAdres, *txtTelefon, *txtFaxTelefon, *txtEvrakNo,
        *txtOdemeSekli, *txtIlgiliNot, *txtBarkodOkut;
    QPushButton *btnFirmaSec;
    ui::DateEdit *txtTeklifTarihi, *txtTeslimTarihi;
    ui::TimeEdit *txtIslemSaati;
    ui::ComboBox *txtParaAdi; // "TL", "$", "€"
    QLabel *cxLabel10;
    ui::AmountEdit *txtBrutTutar, *txtIskontoTutar, *txtKdvTutar, *txtNetTutar;
    ui::DataGrid *cxGrid1; // view cxGrid1DBTableView1 over dxMemSprsTeklifHar
    QAction *barYeni, *barKaydet, *barSil, *barCariSec, *barStokSec, *barGrideEkle, *barArayaEkle, *barSatirSil,
        *barFaturalandir, *barBaglan, *barRaporla, *barYazdir, *barTekSipWhatsApp, *barWhastappResetle,
        *barKayitBul, *barSipariseYukle, *barUretimeYukle, *barKapat;
    QMenu *menuRaporla;

    ui::MemTable &stokSatirlari() override { return *m_satirlar; }
    std::optional<QString> stokKartiReddi(const QString &stokAdi, const QString &birim) const override;
    ui::MemTable &dxMemSprsTeklifHar() { return *m_satirlar; }

    // The kind ("TF", "SF", "UF"): caption, date label, line direction and the print button's caption.
    void turAyarla(const QString &talepTuru);
    // A new slip of that kind as its openers set it: today, now, the default currency, no lines.
    void yeniFis(const QString &talepTuru);
    // A stored slip with its lines and its stamp, for editing ("Kaydet") or deleting ("Sil"); false when it is
    // gone.
    bool fisiYukle(qint64 id, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void barCariSecClick();
    void barStokSecClick();
    void barGrideEkleClick();
    void barArayaEkleClick();
    void barSatirSilClick();
    void barKayitBulClick();
    // Enter in the barcode box.
    void barkodOkut();
    // The item chosen in a line's "Stok Adı" cell: the line is filled from the card.
    void satiraStokYaz(int satir, qint64 stokId);
    // The totals boxes from the lines.
    void cxGrid1DBTableView1DataControllerDataChanged();
    // Quotation to order, order to production slip: a new unsaved window of the next kind owned by this one.
    TfrmTekSipFisi *barSipariseYukleClick();
    TfrmTekSipFisi *barUretimeYukleClick();
    // An unsaved goods sales invoice from the stored slip; nullptr when refused.
    QWidget *barFaturalandirClick();
    // "Yazdır": the preview of the stored slip; an unsaved slip is refused with its message.
    bool barYazdirClick();
    // "Fişi WhastApp a Gönder": the stored slip's PDF to its phone; an unsaved slip is refused.
    bool barTekSipWhatsAppClick(wa::Inject &inject);
    // A converted slip: the kind, header boxes and lines the conversion gives; its save checks the source.
    void donusumuYukle(const TekSipDonusumu &d);

    // What a save takes from the form.
    TekSip fisBilgisi() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    class SatirDinleyici;
    void stokListesiniDoldur();
    void satiraKartYaz(int satir, const db::RowSet &kart);
    void miktaraOdaklan(int satir);
    TfrmTekSipFisi *donustur();
    qint64 m_kaynakId = 0;
    std::shared_ptr<ui::MemTable> m_satirlar;
    std::unique_ptr<SatirDinleyici> m_dinleyici;
    bool m_dolduruyor = false;
    bool m_yerlesimKaydedildi = false;
};

// The slip window created or opened last.
extern TfrmTekSipFisi *frmTekSipFisi;

// A new slip of the kind owned by `sahip` (the main window when null), 1024 x 650, shown.
TfrmTekSipFisi *yeniTekSipFisi(QWidget *sahip, const QString &talepTuru);
// A stored slip for editing or deleting; nullptr when it is gone or the user may not read it.
TfrmTekSipFisi *tekSipFisiAc(QWidget *sahip, qint64 id, bool silme);

} // namespace services
