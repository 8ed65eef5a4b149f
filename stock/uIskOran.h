#pragma once

// The discount-rate dialog "İskonto Oranları": a first and a second discount percentage put on every line of
// the invoice at once. A rate left at 0 leaves that discount of every line as it was; the invoice recomputes its
// lines and totals from the posted values.

#include "platform/decimal/decimal.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QPushButton;

namespace ui {
class AmountEdit;
class MemTable;
} // namespace ui

namespace stock {

struct IskontoOranlari
{
    decimal::Decimal isk1, isk2; // percent; 0 leaves the lines' own
};

// The refusal of rates that no line can take (above 100), naming the rate; empty when both fit.
QString iskontoOranlariHatasi(const IskontoOranlari &o);
// Sets ISK1 and ISK2 of every line, first to last, each rate only when it is not 0.
void iskontoUygula(ui::MemTable &satirlar, const IskontoOranlari &o);

class TfrmIskOran : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIskOran(QWidget *owner = nullptr);
    ~TfrmIskOran() override;

    ui::AmountEdit *txtIsk1Oran = nullptr;
    ui::AmountEdit *txtIsk2Oran = nullptr;
    QPushButton *btnIskUygula = nullptr;
    // The invoice form (a stock::StokSatirHedefi): its lines receive the rates.
    QPointer<QWidget> VeriAlFatura;

    IskontoOranlari oranlar() const;

    void btnIskUygulaClick();
};

extern TfrmIskOran *frmIskOran;

// The invoice's "İskonto Oranları Girişi": the dialog owned by `fatura`, working on its lines, shown modally.
void iskontoOranlariGir(QWidget *fatura);

} // namespace stock
