#pragma once
// The two period reports of the main menu: the income and expense status of a month in one currency
// ("Gelir-Gider Durum", EditRapor "1") and every account, cash and bank movement of a date range ("Gunluk
// Hareket", EditRapor "2").

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace report {
class Report;
}
namespace ui {
class ComboBox;
class DateEdit;
class TDosMove;
} // namespace ui

namespace core {

// The SQL of the report queries, registered with the data module under their names.
namespace RaporSql {
const QString &QryDevredenKasaBanka();
const QString &QryKasaBankaBakiye();
const QString &QryGelirIslemleri();
const QString &QryGiderIslemleri();
const QString &QryCekSenetGiris();
const QString &QryCariHareket2();
const QString &QryKasaHareket2();
const QString &QryHesapHareket2();
} // namespace RaporSql
void raporSorgulariniKaydet();

// The date windows of the status report for a start date and the active period's start.
struct DurumTarihleri
{
    QDate devredenBas, devredenBit; // carried over: period start .. last day of the month before the start date
    QDate ayBas, ayBit;             // the month: start date .. end date
    QDate cekBas, cekBit;           // received papers: period start .. end date
};

class TfrmRaporlar : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRaporlar(QWidget *parent = nullptr);
    ~TfrmRaporlar() override;

    ui::DateEdit *txtBaslamaTarihi = nullptr;
    ui::DateEdit *txtBitisTarihi = nullptr;
    ui::ComboBox *txtParaAdi = nullptr;
    QPushButton *btnYeni = nullptr;
    ui::DateEdit *txtOncekiBaslama = nullptr;
    ui::DateEdit *txtOncekiTarih = nullptr;
    ui::DateEdit *txtDnmBasTarih = nullptr;
    ui::DateEdit *txtDnmBitisTarih = nullptr;
    QLineEdit *EditRapor = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    void txtBaslamaTarihiChange();
    // "Raporla": fills and prepares the chosen report, then shows the preview. Returns the report filled, or
    // nullptr when a date is missing.
    report::Report *btnYeniClick();
    // The same without the preview (prints and tests).
    report::Report *raporuHazirla();

    DurumTarihleri durumTarihleri() const;

    // How the filled report is shown; the preview window unless replaced (tests export it instead).
    static std::function<void(report::Report &, QWidget *)> RaporGosterimi;
};

extern TfrmRaporlar *frmRaporlar;

// The two menu items: the dialog is created when missing with its report number, else only brought to the
// front (it keeps the report it was opened for).
void RaporlarAc(const QString &rapor);

} // namespace core
