#pragma once

// The cash box card: name, description and whether it is the default box; created, changed and deleted.

#include <QDialog>

class QAction;
class QLineEdit;

namespace ui {
class ComboBox;
class MemoEdit;
class TextEdit;
class TDosMove;
} // namespace ui

namespace cashbank {

class TfrmKasaKayit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKasaKayit(QWidget *owner = nullptr);
    ~TfrmKasaKayit() override;

    ui::TextEdit *txtKasaKodu, *txtKasaAdi;
    ui::MemoEdit *txtAciklama;
    ui::ComboBox *txtKayitDurumu; // "Varsayılan", "Diğer", or nothing chosen
    QLineEdit *EditKasaID;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    // Fills the card from the stored box (QryKasaListeBul); false when it is gone.
    bool kartiDoldur(qint64 kasaId, bool silme);

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();

protected:
    void showEvent(QShowEvent *e) override;
};

extern TfrmKasaKayit *frmKasaKayit;

} // namespace cashbank
