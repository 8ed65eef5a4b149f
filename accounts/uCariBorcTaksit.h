#pragma once

// Instalment debt: one total split into monthly debit notes (BD), each with its own due date.

#include <QDate>
#include <QDialog>
#include <QTime>
#include <QVector>

#include <functional>

class QAction;
class QLineEdit;

namespace core {
class SaveWriter;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class IntegerEdit;
class LookupCombo;
class MemoEdit;
class TDosMove;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace accounts {

struct Taksit
{
    int sira = 0;    // 1..n
    QDate tarih;     // TARIH: the entry date for the first, its own due date for the others
    QDate vade;      // VADESI
    qint64 tutar = 0; // 1/10000
    QString aciklama;
};

// The plan: total / n rounded to cents (ties away from zero), the rounding remainder on the last
// instalment so that the rows add up to the total; each due date one calendar month after the previous
// one (a day the month lacks becomes its last day).
QVector<Taksit> taksitPlani(qint64 toplam, int n, const QDate &islemTarihi, const QDate &ilkVade,
                            const QString &aciklama);
// The total as the descriptions write it: plain decimal, the locale's decimal separator, no grouping,
// no trailing zeros ("1000", "1250,5").
QString taksitToplamMetni(qint64 toplam);

// Inside the save's transaction: one debit note (BD, due state "D") per instalment of `plan` on the account, in
// `doviz`, each with the next code; `yazildi` hears each row's ID and code as it is written.
void taksitleriYaz(core::SaveWriter &w, qint64 cariId, const QVector<Taksit> &plan, const QString &doviz,
                   const QTime &saat, const std::function<void(const Taksit &, qint64 id, const QString &kod)> &yazildi = {});

class TfrmCariBorcTaksit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCariBorcTaksit(QWidget *owner = nullptr);
    ~TfrmCariBorcTaksit() override;

    ui::LookupCombo *txtUnvanSirket;
    QLineEdit *EditCariID, *EditCariHarID;
    ui::TextEdit *txtCariHarKod;
    ui::DateEdit *txtTarih, *txtVadeTarihi;
    ui::TimeEdit *txtSaat;
    ui::AmountEdit *txtBorcTutar;
    ui::IntegerEdit *txtTaksitSayisi;
    ui::ComboBox *txtParaAdi;
    ui::MemoEdit *txtAciklama;
    QAction *barKaydet, *barKapat;
    ui::TDosMove *DosMove1;

    // An opener's settings: the account, the default currency, today and now.
    void yeniTaksit(qint64 cariId);
    void barKaydetClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool alanKontrolleri();
};

extern TfrmCariBorcTaksit *frmCariBorcTaksit;

// A new instalment form for the account (0: none chosen), owned by the main window, shown, focus on the count.
TfrmCariBorcTaksit *cariBorcTaksitAc(qint64 cariId);

} // namespace accounts
