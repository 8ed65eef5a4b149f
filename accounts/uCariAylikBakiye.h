#pragma once

// "Aylık Bakiye Raporu": asks for a date range and prints, for that range only, the totals per card and currency
// of the ledger its opener names (accounts, cash boxes or bank accounts).

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace report {
class Report;
}

namespace ui {
class DateEdit;
}

namespace accounts {

class TfrmCariAylikBakiye : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCariAylikBakiye(QWidget *owner = nullptr);
    ~TfrmCariAylikBakiye() override;

    ui::DateEdit *txtBasTarih, *txtBitTarih;
    QPushButton *btnRaporla, *btnKapat;
    QLineEdit *txtAylikBakiyeBlm; // hidden: "CariListe", "KasaListe" or "HesapListe"

    // Prints the range for the ledger named; false when nothing was printed (a date missing, another ledger).
    bool btnRaporlaClick();
    void txtBasTarihPropertiesChange();

    // The preview; tests put a PDF export in its place.
    static std::function<void(report::Report &, QWidget *)> raporGoster;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
};

extern TfrmCariAylikBakiye *frmCariAylikBakiye;

// An opener's "Aylık Bakiye": the dialog owned by `owner` for the ledger `blm`, shown modally and freed.
void cariAylikBakiyeAc(QWidget *owner, const QString &blm);

} // namespace accounts
