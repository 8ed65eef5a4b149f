#pragma once

// The operation dialogs of cheques (TfrmCekIslem) and notes (TfrmSenetIslem, uSenetIslem.h): one dialog over
// cheques/cekislem.h showing the instrument read-only with the target, the operation date, the description and
// the carry-out / reverse choice of the operation its opener chose. The two differ in names and in the bank or
// guarantor boxes only.

#include "cheques/cekislem.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class LookupCombo;
class RadioGroup;
class TDosMove;
class TextEdit;
} // namespace ui

namespace cheques {

class CekSenetIslemFormu : public QDialog
{
    Q_OBJECT
public:
    CekSenetIslemFormu(Belge belge, QWidget *owner);

    Belge belge() const { return m_belge; }

    // Hidden boxes: the instrument's ID (EditCekID / EditSenetID), the operation's name, the account it came from.
    QLineEdit *EditBelgeID, *EditIslemAdi, *EditAlinanCariID;
    QGroupBox *gbIslemBilgisi;
    QLabel *lblIslemBilgisi;
    ui::LookupCombo *txtIslemBilgisi; // the target
    ui::RadioGroup *rbIslem;          // rbCekIslem / rbSenetIslem: carry out, reverse
    ui::DateEdit *txtIslemTarih;      // txtCekIslemTarih / txtSntIslemTarih
    ui::TextEdit *txtAciklama;
    // Read-only: the instrument.
    ui::TextEdit *txtKodu, *txtNo, *txtAsilBorclu;
    ui::DateEdit *txtIslemTarihi, *txtVadeTarihi;
    ui::AmountEdit *txtTutari;
    ui::ComboBox *txtParaAdi;
    ui::RadioGroup *rbAsilCiro; // rbCekDurumu / rbSenetAsilCiro
    ui::TextEdit *txtBankaAdi = nullptr, *txtIbanNo = nullptr; // cheques
    ui::TextEdit *txtKefil1 = nullptr, *txtKefil2 = nullptr;  // notes
    QAction *barKaydet, *barKapat;
    ui::TDosMove *DosMove1;

    // The opener's filling: the stored instrument, its stamp, then the operation's label, target and radio.
    void doldur(const Belgesi &b, Islem islem);
    // The operation the dialog was opened for.
    Islem islem() const { return m_islem; }
    // What "Kaydet" would save now.
    IslemIstegi istek() const;

    // The note dialog's partial operations save their own way.
    virtual void barKaydetClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void islemSecildi(int item);
    Belge m_belge;
    Islem m_islem = Islem::CariyeCik;
};

class TfrmCekIslem : public CekSenetIslemFormu
{
    Q_OBJECT
public:
    explicit TfrmCekIslem(QWidget *owner);
    ~TfrmCekIslem() override;
};

extern TfrmCekIslem *frmCekIslem;

// The dialog of the operation filled for the stored instrument, not shown yet (islemAc shows it modally);
// nullptr when the instrument is gone.
CekSenetIslemFormu *islemFormuHazirla(QWidget *parent, Belge belge, qint64 id, Islem islem);

} // namespace cheques
