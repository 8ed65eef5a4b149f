#pragma once

// The stock card: creates, changes and deletes one card of TBLSTOKKAYIT with its two price rows "Toptan"
// and "Perakende" and, on request, its opening slip; opens the unit, group and VAT-rate lists and the
// preview of the item's thermal barcode label.

#include "stock/stokkart.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
class Report;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class LookupCombo;
class TDosMove;
class TextEdit;
} // namespace ui

namespace stock {

class TfrmStokKayit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmStokKayit(QWidget *owner = nullptr);
    ~TfrmStokKayit() override;

    ui::TextEdit *txtStokKod, *txtStokFirmaKod, *txtStokCinsi, *txtBarKod1, *txtOzelKod1, *txtUreticiFirma;
    ui::TextEdit *txtRafNo, *txtGozNo;
    ui::LookupCombo *txtStokBirim, *txtStokGrup, *txtStokKDVGrup, *txtDepoAdi;
    ui::AmountEdit *txtSatisKdvOran, *txtKoliIciMiktar, *txtAlisFiyat, *txtSatisFiyat, *txtPerakendeFiyat;
    ui::AmountEdit *txtStokAcilisMiktar;
    ui::ComboBox *txtKayitDurumu, *txtParaAdi;
    ui::DateEdit *txtFiyatinSuresi;
    QCheckBox *chkStokAyniAd, *chkAcilisFisi;
    QLabel *txtResim;
    QLineEdit *EditStokKayitID, *EditSatisFiyatID, *PerakendeFiyatID, *EditStokFisID;
    QPushButton *btnBirimEkle, *btnGrupEkle, *btnKdvGrupEkle, *bntBarkodYazdir, *btnResimEkle, *btnResimSil;
    QPushButton *btnBarkodOlustur;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void bntBarkodYazdirClick();
    // Opens the in-house barcode generator, which hands its barcode back into txtBarKod1.
    void btnBarkodOlusturClick();
    void btnBirimEkleClick();
    void btnGrupEkleClick();
    void btnKdvGrupEkleClick();
    void btnResimEkleClick();

    // The price boxes' display format and the currency box for "TL", "DOLAR", "EURO" (empty: "TL").
    void dovizAyarla(const QString &doviz);
    // Loads a stored card for editing: its boxes, the "Toptan" and "Perakende" rows of the currency of its
    // valid price row (gross prices), its opening-slip line and picture. False when there is no such card.
    bool kartiYukle(qint64 stokId);
    // The picture box's picture, drawn onto 80 x 80 pixels; a null image removes it.
    void resimAta(const QImage &resim);
    QImage resim() const { return m_resim; }
    // Re-reads the unit, group, VAT-group and warehouse lists, keeping the choices.
    void listeleriYukle();

    // The label's preview; tests put their own in its place.
    static std::function<void(report::Report &, QWidget *)> raporGoster;
    // How many cards may carry a picture before "Ekle" refuses.
    static int resimSiniri;
    // The picture file asked for by "Ekle"; tests put their own in its place.
    static std::function<QString(QWidget *)> resimDosyasiSor;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool kayitKontrolleri();
    // The opening slip the save would write (new, today; or the item's one stored slip) lies in the period and
    // outside the record lock; a refusal is shown.
    bool acilisFisiTarihiUygun(qint64 stokId);
    // No document line names the card; otherwise the refusal is shown.
    bool hareketsizMi(qint64 stokId);
    StokKarti kartDegerleri() const;
    void kdvOraniGoster();
    void acilisKutusu(bool acik);
    QImage m_resim;
    // The price boxes and the price rows' stamps as loaded or last saved: a save writes only what changed.
    YuklenenFiyatlar m_fiyatlar;
    bool m_gosterildi = false;
};

// The newest card window; null when none is open.
extern TfrmStokKayit *frmStokKayit;

// A new card form owned by `owner`, priced in the default currency and cleared for a new card.
TfrmStokKayit *yeniStokKarti(QWidget *owner);
// A stored card opened for editing, with "Kaydet" and "Sil" as asked and "Yeni" off: refused to a plain user
// ("Kullanıcı") and without the read right; null when nothing opened (also for a card that is gone).
TfrmStokKayit *stokKartiDuzenle(QWidget *owner, qint64 stokId, bool kaydet, bool sil);

} // namespace stock
