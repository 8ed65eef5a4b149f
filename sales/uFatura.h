#pragma once

// The goods invoice form "CARİ FATURA İŞLEMLERİ ": sales, sales return, purchase and purchase return slips, with
// or without an account. Lines come by stock name, product code, barcode, scale label and the item picker; the
// form computes the line amounts and totals on screen, and "Kaydet" / "Sil" write the document with its
// postings through the save protocol (sales/faturaislem.h holds the writes).

#include "stock/uStokListeModal.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace db {
class RowSet;
}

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

namespace wa {
class Inject;
}

namespace sales {

struct Fatura;
struct FaturaBaskiKaynagi;
struct FaturaRed;
struct OdemeKutulari;
struct Tevkifat;

// Quantity from pieces and dimensions: running-metre units (MTÜL ...) take pieces x (width + length) x 2 / 100,
// any other unit pieces x width x length / 10000; two decimals, ties away from zero. Empty when one of the
// three is 0 (the quantity then stays as it was).
std::optional<double> olcudenMiktar(const QString &birim, double adet, double en, double boy);

// The price with the VAT taken out: R6(R6(fiyat) / ((kdv + 100) / 100)).
double kdvAyir(double fiyat, double kdv);

class TfrmFatura : public QWidget, public stock::StokSatirHedefi
{
    Q_OBJECT
public:
    explicit TfrmFatura(QWidget *owner = nullptr);
    ~TfrmFatura() override;

    // Hidden boxes the save, the pickers and the dialogs read and write by name.
    QLineEdit *EditIslemTipi, *EditFatHarGC, *EditCarisiz, *EditCariID, *EditFaturaID, *EditKasaID,
        *EditBnkHesapID, *EditKesOran, *EditNakitKasaID, *txtFisTipiveCari, *txtEskiBakiye;
    QLabel *barFisAdi;
    ui::TextEdit *txtFaturaKodu, *txtFaturaNo, *txtFirmaAdi, *txtFirmaAdresi, *txtIl, *txtIlce, *txtVergiDairesi,
        *txtVergiNo, *txtIrsaliyeNo, *txtAciklama1, *txtBarkodOkut;
    QPushButton *btnFaturaKod, *btnVadeGunSayisi, *bntFiiliTesVade, *btnFirmaSec, *btnStokSec, *btniskUygula;
    ui::ComboBox *txtFaturaTuru; // "Açık", "Kapalı"
    ui::ComboBox *txtParaAdi;    // "TL", "$", "€"
    ui::ComboBox *txtDepoAdi;    // the warehouses
    ui::DateEdit *txtFaturaTarihi, *txtVadeTarihi, *txtFiiliTesTarih, *txtIrsaliyeTarihi;
    ui::TimeEdit *txtFaturaSaati, *txtIrsaliyeSaati;
    ui::MemoEdit *txtIlgiliNot;
    QGroupBox *gbOdeme, *gbFaturaTahOdm, *grTevkifat;
    ui::RadioGroup *rgOdemeSekli; // "Nakit", "Kredi Kartı"
    ui::LookupCombo *txtKasaAdi, *txtPosHesap, *txtFatNakitKasa;
    ui::AmountEdit *txtFatNakitTah;
    QCheckBox *chkTevkifat, *chkSonKullFiyat;
    ui::AmountEdit *txtPay, *txtPayda;
    QLabel *lblPayBolu;
    ui::AmountEdit *txtBrutTutar, *txtIskontoTutar, *txtKdvTutar, *txtFaturaIndirimi, *txtNetTutar, *txtiskontoUygula;
    ui::DataGrid *cxGrid1; // view cxGrid1DBTableView1 over dxMemFaturaHar
    QAction *barYeni, *barKaydet, *barSil, *barCariSec, *barStokSec, *barGrideEkle, *barArayaEkle, *barSatirSil,
        *barKayitBul, *barKapat, *barEkIslemler;
    // "Ek İşlemler"
    QAction *barKdvAyirSecili, *barKdvAyirTumu, *barStokFiyatlari, *barIrsaliyeBilgileri, *barIskontoOranlari,
        *barNakitTahsilat, *barTevkifatAc;
    QMenu *menuEkIslemler;
    QAction *barEFaturaExport;
    // "Yazdır" (F8) and its menu; the official, waybill and dot-matrix items are in the menu but not shown.
    QAction *barYazdir, *barFaturaYazdir, *barFaturaYazdirFiyatsiz, *barFaturaYazdirA5, *barFaturaWhatsApp,
        *barWhatsAppResetle, *barCariFaturaFis, *barFaturaYazResmi1, *barFaturaYazResmi2, *barIrsaliyeYazResmi,
        *barTevFaturaYazResmi, *barFaturaYazResNokta, *barTevFatYazResNokta, *barIrsYazResNokta, *barEtiketBastir,
        *barEtiketBastirTumu, *barWhastappBaglan;
    QMenu *menuYazdir;
    QComboBox *barYaziciSecimi; // "Yazıcı Seçim": the installed printers, read anew each time the menu opens

    ui::MemTable &stokSatirlari() override { return *m_satirlar; }
    const std::shared_ptr<ui::MemTable> &dxMemFaturaHar() const { return m_satirlar; }

    // An opener of a new document fills the form from these fields (the names of the boxes, "caption" for the
    // window caption; accounts::yeniFaturaAlanlari gives them) and shows it.
    void yeniBelge(const QVariantMap &alanlar);
    // A stored document with its lines: "Kaydet" for editing, "Sil" for deleting; false when it is gone.
    bool belgeyiYukle(qint64 faturaId, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void barCariSecClick();
    void barStokSecClick();
    void barGrideEkleClick();
    void barArayaEkleClick();
    void barSatirSilClick();
    void barKayitBulClick();
    void barKdvAyirClick(bool tumu);
    void barNakitTahsilatClick();
    // "Fişi WhastApp a Gönder" over the component given (the main window's from the menu).
    bool barFaturaWhatsAppClick(wa::Inject &inject);
    void barTevkifatAcClick();
    void btniskUygulaClick();
    void btnFaturaKodClick();
    void btnVadeGunSayisiClick(int hangisi); // 1: due date, 2: actual delivery
    // Enter in the barcode box.
    void barkodOkut();
    // The totals recalculation (the grid's data-changed event); openers call it after filling the form.
    void cxGrid1DBTableView1DataControllerDataChanged();
    // "Açık" / "Kapalı" and the payment choice as a change of the user (Algorithms 11 and 12).
    void txtFaturaTuruChanged();
    void rgOdemeSekliChanged(bool tiklama);

    // The text shown for the document kind ("SATIŞ FİŞİ").
    QString turBasligi() const;

    // What the prints take from the form beside the stored document.
    FaturaBaskiKaynagi baskiKaynagi() const;
    // The boxes or the lines differ from the stored document as loaded or last saved.
    bool kaydedilmemisDegisiklikVar() const;
    // A print, export or send may run: a stored document without unsaved changes (those are refused with a
    // message; a new document says nothing).
    bool baskiyaHazir();
    // "Yazdır": fills "Yazıcı Seçim" with the installed printers, keeping the one chosen when still there.
    void yaziciListesiniDoldur();

    // The last value of "Son Fiyatı Kullan" read from GenelAyar.ini (false at start).
    static bool SonKullFiyatSecimi;

protected:
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    class SatirDinleyici;
    void satiraStokYaz(int satir, const QString &alan);
    // `miktar` given: the quantity of a scale label, else the card's case quantity or 1.
    void satiraKartYaz(int satir, const db::RowSet &kart, const QVariant &fiyat, const QString &depo,
                       const QVariant &miktar = {});
    QVariant satirFiyati(const db::RowSet &kart) const;
    void olcuDegisti(int satir);
    void stokListesiniDoldur();
    void bakiyeOku();
    void dovizGoster(int index);
    void indirimDegisti();
    void kasaSecildi();
    void hesapSecildi();
    OdemeKutulari odemeKutulari() const;
    // What a save takes from the form; the stored-document fields as the form shows them.
    Fatura faturaBilgisi() const;
    Tevkifat tevkifat() const;
    void reddet(const FaturaRed &r);
    QList<QLineEdit *> gizliKutular() const;
    void baskiKomutlariniKur(QToolBar *bar);
    QList<QVariantList> satirlarinDegerleri() const;
    void satirKimlikleriniOku();
    std::shared_ptr<ui::MemTable> m_satirlar;
    // The lines as the stored document holds them (loaded or last saved).
    QList<QVariantList> m_kayitliSatirlar;
    std::unique_ptr<SatirDinleyici> m_dinleyici;
    bool m_dolduruyor = false;
    bool m_yerlesimKaydedildi = false;
    // The payment target of the loaded header (Algorithm 12's click takes these before the defaults).
    qint64 m_yuklenenKasa = 0, m_yuklenenHesap = 0;
    double m_yuklenenKesOran = 0;
};

// The window of the stored document opened last for editing or deleting.
extern TfrmFatura *frmFatura;

// A new document owned by `sahip` (the main window when null), filled from `alanlar`, 1150 x 700, shown.
TfrmFatura *yeniFatura(QWidget *sahip, const QVariantMap &alanlar);
// A new document of the kind with no account ("SF" or "AF" for the no-account openers).
TfrmFatura *yeniCarisizFatura(QWidget *sahip, const QString &islemTipi);
// A stored document for editing or deleting, made the program-wide frmFatura; nullptr when it is gone or the
// user may not read it.
TfrmFatura *faturaAc(QWidget *sahip, qint64 faturaId, bool silme);

} // namespace sales
