#pragma once

// The quick label print: the thermal barcode label of the item focused in the stock list, straight to a
// chosen printer in a chosen number of copies, without a preview.

#include <QDialog>

#include <functional>

class QComboBox;
class QPrinter;
class QPushButton;
class QSpinBox;

namespace stock {

class TfrmStokBarkodYaz : public QDialog
{
    Q_OBJECT
public:
    // `stokId`: the focused list row's card; `radioAdi`: the list's price group ("", "Toptan Fiyat",
    // "Perakende Fiyat").
    TfrmStokBarkodYaz(qint64 stokId, const QString &radioAdi, QWidget *owner = nullptr);
    ~TfrmStokBarkodYaz() override;

    QComboBox *txtYaziciListesi;
    QSpinBox *txtKopyaSayisi;
    QPushButton *btnYazdir;

    void btnYazdirClick();

    // Sets up the printer after the copies are put in, with the name chosen (which Qt clears from the printer
    // when no such printer is installed); tests turn it into a PDF printer.
    static std::function<void(QPrinter &, const QString &yaziciAdi)> yaziciHazirla;

protected:
    void showEvent(QShowEvent *e) override;

private:
    qint64 m_stokId;
    QString m_radioAdi;
};

extern TfrmStokBarkodYaz *frmStokBarkodYaz;

} // namespace stock
