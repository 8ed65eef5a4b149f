#pragma once

// The service invoice form "HİZMET FATURASI": a service sale or purchase, with or without an account, open or
// paid at once by cash or card, with or without VAT withholding. Lines are free texts or service definitions;
// the form shows their amounts and the totals, and "Kaydet" / "Sil" write the invoice with its postings through
// the save protocol (services/hizfatura.h holds the calculation and the writes).

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class MemoEdit;
class MemTable;
class RadioGroup;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace sales {
struct OdemeKutulari;
}

namespace services {

struct HizFatura;
struct HizFaturaTanimi;
enum class HizBaski;
struct OdemeOnayari;
struct Tevkifat;
enum class OdemeSekli;

inline const QString YazdirKaydetMesaji = QStringLiteral("Yazdırmadan önce faturayı kaydediniz.");

class TfrmHizFatura : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmHizFatura(QWidget *owner = nullptr);
    ~TfrmHizFatura() override;

    // Hidden boxes the openers set and the save, the pickers and the dialogs read and write by name.
    QLineEdit *EditIslemTipi, *EditHizFatHarGC, *EditCarisiz, *EditHizFaturaID, *EditCariID, *EditKasaID,
        *EditBnkHesapID, *EditKesOran, *EditNewRecord;
    ui::TextEdit *txtFaturaKodu, *txtFirmaAdi, *txtFirmaAdresi, *txtIl, *txtIlce, *txtVergiDairesi, *txtVergiNo,
        *txtFaturaNo, *txtIrsaliyeNo, *txtAciklama1;
    QPushButton *btnFirmaSec, *btnVadeGunSayisi, *bntFiiliTesVade;
    ui::ComboBox *txtHizFaturaTuru; // "Açık", "Kapalı"
    ui::ComboBox *txtParaAdi;       // hidden: "TL", "$", "€"
    ui::DateEdit *txtFaturaTarihi, *txtVadeTarihi, *txtFiiliTesTarih, *txtIrsaliyeTarihi;
    ui::TimeEdit *txtFaturaSaati, *txtIrsaliyeSaati;
    ui::MemoEdit *txtIlgiliNot;
    QGroupBox *gbOdeme, *grTevkifat;
    ui::RadioGroup *rgHizOdemeSekli; // "Nakit", "Kredi Kartı"
    ui::LookupCombo *txtKasaAdi, *txtPosHesap;
    QCheckBox *chkTevkifat;
    ui::AmountEdit *txtPay, *txtPayda;
    QLabel *lblPayBolu;
    ui::AmountEdit *txtBrutTutar, *txtIskontoTutar, *txtKdvTutar, *txtNetTutar;
    ui::DataGrid *cxGrid1; // view cxGrid1DBTableView1 over dxMemHizFaturaHar
    QAction *barYeni, *barKaydet, *barSil, *barCariSec, *barKayitEkle, *barArayaEkle, *barSatirSil, *barHizTanim,
        *barEkIslemler, *barYazdir, *barKayitBul, *barKapat;
    // "Ek İşlemler"
    QAction *barKdvAyirSecili, *barKdvAyirTumu, *barIrsaliyeBilgileri, *barTevkifatAc;
    // "Yazdır"
    QAction *barFaturaYazdir, *barResmiYazdir, *barTevkifatliYazdir, *barIrsaliyeYazdir;
    QMenu *menuEkIslemler, *menuYazdir;

    ui::MemTable &dxMemHizFaturaHar() { return *m_satirlar; }

    // A new invoice: "HSF" or "HAF", with or without an account. With an account id the firm boxes come
    // from its card (the account preset of the list's openers).
    void yeniFatura(const QString &islemTipi, bool carisiz, qint64 cariId = 0);
    // A stored invoice: "Kaydet" for editing, "Sil" for deleting; false when it is gone.
    bool faturayiYukle(qint64 id, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void barCariSecClick();
    void barKayitEkleClick();
    void barArayaEkleClick();
    void barSatirSilClick();
    void barHizTanimClick();
    void barKayitBulClick();
    void barKdvAyirClick(bool tumu);
    void barTevkifatAcClick();
    void btnVadeGunSayisiClick(int hangisi); // 1: due date, 2: actual delivery
    // The four prints of the stored invoice; refused while the invoice is not saved or holds unsaved changes.
    void yazdir(HizBaski tur);
    // A line from a service definition (what the definitions window hands over); a unit the lines cannot hold
    // is refused with its message.
    void tanimEkle(const HizFaturaTanimi &tanim);
    // The totals recalculation; openers call it after filling the form.
    void cxGrid1DBTableView1DataControllerDataChanged();
    // "Açık" / "Kapalı" and the payment kind as the user picks them.
    void txtHizFaturaTuruClick();
    void rgHizOdemeSekliClick();

    // What a save takes from the form.
    HizFatura faturaBilgisi() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    class SatirDinleyici;
    void birimListesiniDoldur();
    void basligiYaz(const QString &unvan);
    void kasaSecildi();
    void hesapSecildi();
    sales::OdemeKutulari odemeKutulari() const;
    void acikYap();
    void kapaliYap();
    void tevkifatGoster(bool acik);
    Tevkifat tevkifat() const;
    OdemeOnayari onayar(OdemeSekli odeme) const;
    std::shared_ptr<ui::MemTable> m_satirlar;
    std::unique_ptr<SatirDinleyici> m_dinleyici;
    bool m_dolduruyor = false;
    bool m_yerlesimKaydedildi = false;
};

// The invoice window created last.
extern TfrmHizFatura *frmHizFatura;

// A new invoice owned by `sahip` (the main window when null), 1150 x 650, shown.
TfrmHizFatura *yeniHizFatura(QWidget *sahip, const QString &islemTipi, bool carisiz, qint64 cariId = 0);
// A stored invoice for editing or deleting; nullptr when it is gone or the user may not read it.
TfrmHizFatura *hizFaturaAc(QWidget *sahip, qint64 id, bool silme);

} // namespace services
