#pragma once

// Cash movement entry: one row of a cash box (opening KA, in KG, out KC, collection KT, payment KO), entered,
// changed, deleted and printed; a collection or payment also posts to the account ledger ("Kasa").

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

struct KasaIslemTuru;

class TfrmKasaIslem : public DefterIslemFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaIslem(QWidget *owner = nullptr);
    ~TfrmKasaIslem() override;

    ui::LookupCombo *txtKasaAdi;
    QLabel *lblKasaTutar;
    QLabel *lblEvrakNo;
    QLabel *lblKasaIslemAdi;
    QPushButton *btnIslemAdi;
    QLabel *lblIlgiliNot;
    ui::RadioGroup *rbKasaAcilis;
    QGroupBox *gbUnvanSirket;
    QLineEdit *EditKasaID, *EditKasaHarID;

    // What an opener sets for a new movement of the kind: the box (0: none), the account (0: none), the default
    // currency, today and now, the caption, labels, visible parts and size.
    void yeniHareket(const QString &kod, qint64 kasaId, qint64 cariId = 0);
    // A stored movement (QryKasaHarBul) for editing ("Kaydet") or deleting ("Sil"); `cariHrktId` is the account
    // posting a statement opened it from. False when the row is gone or the user may not read it.
    bool mevcutHareket(qint64 kasaHarId, bool silme, qint64 cariHrktId = 0);

    static std::function<void(report::Report &, QWidget *)> raporGoster;
    // Prepares rpKasaKayitYaz with the movement on screen; nullptr when there is nothing to print.
    report::Report *yazdirmaHazirla() override;

protected:
    const std::function<void(report::Report &, QWidget *)> &gosterici() const override { return raporGoster; }
    std::optional<bool> gelirAdlari() const override;

private:
    void turuUygula(bool duzenleme);
    const KasaIslemTuru *tur() const;
};

extern TfrmKasaIslem *frmKasaIslem;

// A new movement form of the kind, shown non-modally, owned by `sahip` (the main window when null).
TfrmKasaIslem *kasaIslemAc(QWidget *sahip, const QString &kod, qint64 kasaId, qint64 cariId = 0);

} // namespace cashbank
