#pragma once

// The waybill dialog "İrsaliye Bilgileri Girişi": number, date and time of the waybill of a goods invoice or of
// a service invoice. "Tamam" (Enter anywhere) writes the three values as they stand, an empty date or time
// staying empty, into the boxes of the same names of the one form that opened it; "İptal" (Esc, the Cancel key)
// writes nothing.

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>

class QLineEdit;
class QPushButton;

namespace ui {
class DateEdit;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace sales {

// The waybill values of a form's txtIrsaliyeNo, txtIrsaliyeTarihi and txtIrsaliyeSaati; a null date or time is
// an empty box.
struct IrsaliyeBilgileri
{
    QString no;
    QDate tarih;
    QTime saat;
    bool operator==(const IrsaliyeBilgileri &) const = default;
};

// The three boxes of a form, read and written by name.
IrsaliyeBilgileri irsaliyeBilgileriOku(QWidget *form);
void irsaliyeBilgileriYaz(QWidget *form, const IrsaliyeBilgileri &b);

class TfrmIrsaliyeBilgileri : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmIrsaliyeBilgileri(QWidget *owner = nullptr);
    ~TfrmIrsaliyeBilgileri() override;

    ui::TextEdit *txtIrsaliyeNo = nullptr; // at most 20 characters
    ui::DateEdit *txtIrsaliyeTarihi = nullptr;
    ui::TimeEdit *txtIrsaliyeSaati = nullptr;
    QPushButton *btnTamam = nullptr;
    QPushButton *btnIptal = nullptr;
    QLineEdit *FormID = nullptr;

    // The opener sets exactly one: the goods invoice form or the service invoice form TfrmHizFatura.
    QPointer<QWidget> VeriAlFatura;
    QPointer<QWidget> VeriAlHizFatura;

    // The values on the dialog.
    IrsaliyeBilgileri bilgiler() const;
    void bilgileriGoster(const IrsaliyeBilgileri &b);
    // What "Tamam" confirmed; nothing after "İptal" or a close.
    const std::optional<IrsaliyeBilgileri> &sonuc() const { return m_sonuc; }

    void btnTamamClick();
    void btnIptalClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool tus(QKeyEvent *e);
    std::optional<IrsaliyeBilgileri> m_sonuc;
};

extern TfrmIrsaliyeBilgileri *frmIrsaliyeBilgileri;

// The command "İrsaliye Bilgileri Girişi" of a goods invoice (`hizmetFaturasi` false: VeriAlFatura) or a service
// invoice (VeriAlHizFatura): the dialog owned by `form`, starting from its three boxes, shown modally; what
// "Tamam" wrote back, nothing when cancelled.
std::optional<IrsaliyeBilgileri> irsaliyeBilgileriGir(QWidget *form, bool hizmetFaturasi);

} // namespace sales
