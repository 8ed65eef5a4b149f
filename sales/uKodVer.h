#pragma once

// The document-code dialog "Kodver": the user types the invoice's code instead of taking the next number of
// the series. "Kodu Al" writes the trimmed code into the invoice's txtFaturaKodu; any other way out writes
// nothing.

#include <QDialog>
#include <QPointer>
#include <QString>

class QPushButton;

namespace ui {
class TextEdit;
}

namespace sales {

// What the dialog gave back: `alindi` only after "Kodu Al"; an empty code lets the save number the document.
struct VerilenKod
{
    bool alindi = false;
    QString kod;
};

class TfrmKodVer : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKodVer(QWidget *owner = nullptr);
    ~TfrmKodVer() override;

    ui::TextEdit *txtKodOlustur = nullptr; // at most the 20 characters of FATKOD
    QPushButton *btnKoduAl = nullptr;
    QPointer<QWidget> VeriAlFatura; // the invoice form: its txtFaturaKodu receives the code

    const VerilenKod &sonuc() const { return m_sonuc; }

    void btnKoduAlClick();

private:
    VerilenKod m_sonuc;
};

extern TfrmKodVer *frmKodVer;

// The invoice form's "...": the dialog owned by `fatura`, starting from its trimmed txtFaturaKodu, shown
// modally; what it gave back.
VerilenKod kodVer(QWidget *fatura);

} // namespace sales
