#pragma once

// The account card editor: creates, changes and deletes one card of TBLCARIKAYIT.

#include <QDialog>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class RowSet;
}

namespace ui {
class AmountEdit;
class ComboBox;
class LookupCombo;
class MemoEdit;
class TDosMove;
class TextEdit;
} // namespace ui

namespace accounts {

class TfrmCariKayit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCariKayit(QWidget *owner = nullptr);
    ~TfrmCariKayit() override;

    ui::TextEdit *txtCariKod, *txtUnvanSirket, *txtAdiSoyadi, *txtKartNo;
    ui::LookupCombo *txtCariTipi, *txtCariCalDrm, *txtCariGrubu;
    ui::AmountEdit *txtBakiyeLimitTL, *txtBakiyeLimitDOLAR, *txtBakiyeLimitEURO;
    ui::ComboBox *txtKayitDurumu;
    ui::TextEdit *txtIkmAdres, *txtIsAdres, *txtFaturaAdres, *txtIrsaliyeAdres, *txtWebAdres, *txtEMail;
    ui::TextEdit *txtIsTelefon, *txtFaxTelefon, *txtCepTelefon1, *txtCepTelefon2;
    ui::TextEdit *txtIli, *txtIlcesi, *txtVergiDairesi, *txtVergiNo;
    ui::TextEdit *txtBankaAdi1, *txtSubeAdi1, *txtSubeKod1, *txtHesapNo1, *txtIbanNo1, *txtSwiftKod1;
    ui::TextEdit *txtBankaAdi2, *txtSubeAdi2, *txtSubeKod2, *txtHesapNo2, *txtIbanNo2, *txtSwiftKod2;
    ui::MemoEdit *txtIlgiliNot;
    QCheckBox *chkUnvanAyniAd;
    QPushButton *btnCariTipiEkle, *btnCariCalDrmEkle, *btnCariGrubuEkle;
    QLineEdit *EditCariKayitID;
    QTabWidget *cxPageControl1;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    // Fills every box from a card row of QryCariKayitBul (row r), values trimmed.
    void kartiDoldur(const db::RowSet &rows, int r);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void btnCariTipiEkleClick();
    void btnCariGrubuEkleClick();
    void btnCariCalDrmEkleClick();
    // Reloads the three lookup lists.
    void tanimlariYukle();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void tanimEditoru(QDialog *editor);
    bool kayitKontrolleri();
    // No movement on the account; otherwise the refusal is shown.
    bool hareketsizMi(qint64 cariId);
    bool m_gosterildi = false;
};

// The one card editor open at a time (the list's "Yeni Cari", the picker's "Cari Ekle"); null otherwise.
extern TfrmCariKayit *frmCariKayit;

} // namespace accounts
