#pragma once

// Account movement entry: one manual row of the ledger (opening balance CA, debit note BD, credit note AD),
// entered, changed, deleted and printed.

#include "core/islemformu.h"

#include <functional>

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
class MemoEdit;
class RadioGroup;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace accounts {

struct CariHareketi;

class TfrmCariIslem : public core::IslemFormu
{
    Q_OBJECT
public:
    explicit TfrmCariIslem(QWidget *owner = nullptr);
    ~TfrmCariIslem() override;

    ui::LookupCombo *txtUnvanSirket;
    QLineEdit *EditCariID;
    ui::AmountEdit *txtSonBakiye;
    ui::TextEdit *txtCariHarKod;
    ui::DateEdit *txtTarih;
    ui::TimeEdit *txtSaat;
    QLabel *lblCariTutar;
    ui::AmountEdit *txtTopTutar;
    ui::ComboBox *txtParaAdi;
    QLabel *lblCariIslemAdi;
    ui::LookupCombo *txtIslemAdi;
    QPushButton *btnIslemAdi;
    QLabel *lblEvrakNo;
    ui::TextEdit *txtEvrakNo;
    QLabel *lblVadesi;
    ui::DateEdit *txtVadeTarihi;
    QPushButton *btnVadeGunSayisi;
    ui::MemoEdit *txtAciklama;
    QLabel *lblIlgiliNot;
    ui::MemoEdit *txtIlgiliNot;
    ui::RadioGroup *rbCariAcilis;
    QLineEdit *EditCariHarID;
    QLineEdit *EditIslemAdi;

    // What an opener sets for a new row of the kind: caption, amount label, toolbar title, the parts an
    // opening balance hides, the size; the account, the default currency, today and now.
    void yeniHareket(const QString &kod, qint64 cariId);
    // What an opener sets for a stored row (read with QryCariHarBul): the row's values, and the buttons for
    // editing ("Kaydet") or deleting ("Sil"). False when the row is gone, and false with the read right's
    // refusal shown for a user without it: the opener then shows nothing.
    bool mevcutHareket(const QString &kod, qint64 cariHarId, bool silme);

    void barYeniClick() override;
    void barKaydetClick() override;
    void barSilClick() override;
    void btnIslemAdiClick();
    void btnVadeGunSayisiClick();
    // The balance box for the account and currency on screen; left empty for a user without the read right.
    void bakiyeGoster();

    // The print's preview; tests put their own in its place (a PDF export, say).
    static std::function<void(report::Report &, QWidget *)> raporGoster;
    // Prepares rpCariKayitYaz with the movement on screen; nullptr when there is nothing to print, and (with
    // the refusal shown) for a user without the read right: the print carries the account's stored balance.
    report::Report *yazdirmaHazirla() override;

protected:
    const std::function<void(report::Report &, QWidget *)> &gosterici() const override { return raporGoster; }
    void ilkGosterim() override;

private:
    void turuUygula();
    // The opening balance (its side chosen, no name, due date or note) is on screen.
    bool acilis() const;
    // The movement on screen as the save writes it.
    CariHareketi hareket() const;
    void islemAdlariniYukle();
    bool alanKontrolleri();
};

// The last movement form opened (the openers keep their own lists of them).
extern TfrmCariIslem *frmCariIslem;

} // namespace accounts
