#pragma once

// Transfer between accounts: a debit row on the source account (CVC, "C") and a credit row on the target
// (CVG, "G"), one currency, sharing the transfer number in MODULID with MODULADI "VİRMAN".

#include "core/saveprotocol.h"

#include <QDate>
#include <QDialog>
#include <QTime>

class QAction;
class QLineEdit;

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class LookupCombo;
class MemoEdit;
class TDosMove;
class TimeEdit;
} // namespace ui

namespace accounts {

// A transfer as it is written.
struct CariVirman
{
    qint64 no = 0; // 0: a new transfer, numbered by the save
    qint64 cikisCariId = 0, girisCariId = 0;
    qint64 cikisHarId = 0, girisHarId = 0; // the two rows, once written
    QDate tarih;
    QTime saat;
    qint64 tutar = 0; // 1/10000
    int doviz = 0;    // 0 TL, 1 DOLAR, 2 EURO
    QString aciklamaCikis, aciklamaGiris;
    core::RecordStamp cikisDamga, girisDamga; // both rows as read
};

// Writes the transfer inside the save's transaction: a new one takes its number and both rows' movement
// codes; a stored one updates both rows (found again by number and kind), their codes kept.
void cariVirmanYaz(core::SaveWriter &w, CariVirman &v);
// Removes both rows of the transfer and gives its number back; throws when it is no longer there.
void cariVirmanSil(core::SaveWriter &w, qint64 no);
// The stored transfer of that number; no == 0 when it is gone.
CariVirman cariVirmanOku(core::TfrmDmDac &dm, qint64 no);

class TfrmCariVirman : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCariVirman(QWidget *owner = nullptr);
    ~TfrmCariVirman() override;

    ui::LookupCombo *txtUnvanSirketCikis, *txtUnvanSirketGiris;
    ui::MemoEdit *txtAciklamaCikis, *txtAciklamaGiris;
    ui::DateEdit *txtTarih;
    ui::TimeEdit *txtSaat;
    ui::AmountEdit *txtTutar;
    ui::ComboBox *txtParaAdi;
    QLineEdit *EditCariIDCikis, *EditCariIDGiris, *EditVirModulID, *EditCariHarIDCikis, *EditCariHarIDGiris;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    // An opener's new transfer: default currency, today, now, focus on the source description.
    void yeniVirman();
    // An opener's stored transfer (the number of a statement row): both sides, the buttons for editing or
    // deleting. False when it is gone, or for a user without the read right (refusal shown).
    bool mevcutVirman(qint64 no, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool alanKontrolleri();
};

extern TfrmCariVirman *frmCariVirman;

// A new transfer window owned by `owner` (the main window when null), shown.
TfrmCariVirman *cariVirmanAc(QWidget *owner = nullptr);

} // namespace accounts
