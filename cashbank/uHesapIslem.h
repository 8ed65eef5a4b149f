#pragma once

// Bank movement entry: one row of the bank ledger of the seven kinds HA, HG, HC, GEH, GIH, KKT, KKO, entered,
// changed, deleted and printed; the four account kinds also write their posting into the account ledger.

#include "cashbank/defterislemformu.h"

#include <functional>

class QGroupBox;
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

namespace cashbank {

struct HesapIslemTuru;

class TfrmHesapIslem : public DefterIslemFormu
{
    Q_OBJECT
public:
    explicit TfrmHesapIslem(QWidget *owner = nullptr);
    ~TfrmHesapIslem() override;

    ui::LookupCombo *txtIslemBilgisi;
    QLineEdit *EditBnkHesapID;
    QLabel *lblHesapTutar;
    QLabel *lblEvrakNo;
    QLabel *lblHesapIslemAdi;
    QPushButton *btnIslemAdi;
    QLabel *lblIlgiliNot;
    ui::RadioGroup *rbHesapAcilis;
    QGroupBox *gbUnvanSirket;
    QLineEdit *EditBnkHspHarID;

    // What an opener sets for a new movement of the kind: the bank account (0: none), the current account
    // (0: none), the default currency, the shape of the kind, today and now.
    void yeniHareket(const QString &kod, qint64 hesapId, qint64 cariId = 0);
    // A stored movement (QryHesapHarBul) with its account posting, buttons for editing or deleting. False when
    // the row is gone or is not a bank entry's kind, and false with the refusal shown for a user without the
    // read right: the opener then shows nothing.
    bool mevcutHareket(qint64 hesapHarId, bool silme);

    static std::function<void(report::Report &, QWidget *)> raporGoster;
    // rpHesapKayitYaz with the movement on screen; nullptr when there is nothing to print.
    report::Report *yazdirmaHazirla() override;

protected:
    const std::function<void(report::Report &, QWidget *)> &gosterici() const override { return raporGoster; }
    std::optional<bool> gelirAdlari() const override;

private:
    const HesapIslemTuru *tur() const;
    void turuUygula();
};

extern TfrmHesapIslem *frmHesapIslem;

// A new bank movement form of the kind, owned by `sahip` (the main window when null), shown.
TfrmHesapIslem *hesapIslemAc(const QString &kod, qint64 hesapId, qint64 cariId = 0, QWidget *sahip = nullptr);

} // namespace cashbank
