#pragma once
// "Tarih Aralığı Belirle": a small modal dialog that asks a list or statement for a start and an end date.
// The opener writes its form name into FormID; "Listele" writes the two dates into that form's date boxes
// and, for the forms that refresh on it, runs their refresh; "Filtre İptal" sends two empty dates.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace ui {
class DateEdit;
}

namespace core {

// A form that can open the date-range dialog. It is found by its form name ("frmCariHarList") while it
// exists, as the dialog reaches its openers through their single instance.
class TarihFiltreHedefi
{
public:
    explicit TarihFiltreHedefi(const QString &formId);
    virtual ~TarihFiltreHedefi();
    TarihFiltreHedefi(const TarihFiltreHedefi &) = delete;
    TarihFiltreHedefi &operator=(const TarihFiltreHedefi &) = delete;

    const QString &tarihFiltreFormID() const { return m_formId; }
    // The form's own txtBasTarih and txtBitTarih.
    virtual ui::DateEdit *basTarihKutusu() const = 0;
    virtual ui::DateEdit *bitTarihKutusu() const = 0;
    // What the dialog runs after writing the dates, for the forms whose refresh it runs (their
    // barYenileClick; the quotation list its page change). The others apply the dates themselves.
    virtual void tarihFiltreYenile() {}

    // The form of that name while it exists, else nullptr.
    static TarihFiltreHedefi *bul(const QString &formId);

private:
    QString m_formId;
};

class TfrmTarihFilter : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTarihFilter(QWidget *owner = nullptr);
    ~TfrmTarihFilter() override;

    ui::DateEdit *txtBasTarih;
    ui::DateEdit *txtBitTarih;
    QPushButton *btnTarihAraligi;
    QPushButton *btnFiltreIptal;
    QLineEdit *FormID; // hidden: the opener's form name

    void btnTarihAraligiClick();
    void btnFiltreIptalClick();
    void txtBasTarihPropertiesChange();

    // The openers the dialog knows, and whether it runs their refresh after writing the dates.
    static bool bilinenAcan(const QString &formId);
    static bool yenilenenAcan(const QString &formId);

    // The opener's side, in order: create the dialog owned by the opener; its two dates when both are
    // filled, else today in both; its form name into FormID; show modally; free the dialog.
    static int ac(TarihFiltreHedefi &acan);

    void reject() override; // Esc goes through the cancel button

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing the window (Alt+F4) is neither "Listele" nor "Filtre İptal": the opener is left as it was.
    void closeEvent(QCloseEvent *event) override;

private:
    void tarihleriYaz();
    bool m_bitti = false;
};

extern TfrmTarihFilter *frmTarihFilter;

} // namespace core
