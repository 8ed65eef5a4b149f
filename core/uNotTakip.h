#pragma once
// Free notes (TBLNOTTAKIP) and their type names (TBLNOTTURU). Notes carry no money and are not tied to the
// accounting period or the record lock; the add, edit and delete rights still apply.

#include "core/uAdTanim.h"

#include <QDialog>

#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class MemoEdit;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace core {

inline const QString QryNotTuruSql = QStringLiteral("Select * From TBLNOTTURU Order By ID");
inline const QString QryNotListesiSql = QStringLiteral("Select * From TBLNOTTAKIP Order By ID");
// The note titles offered: the account titles.
inline const QString QryNotCariLookupSql =
    QStringLiteral("SELECT ID, UNVANSIRKET FROM TBLCARIKAYIT ORDER BY UNVANSIRKET");
// Registers QryNotTuru and QryNotListesi with the data module's catalogue.
void notSorgulariniKaydet();

// The note type names; opened modally from the note, freed by its opener.
class TfrmNotTurTanim : public TfrmAdTanim
{
    Q_OBJECT
public:
    explicit TfrmNotTurTanim(QWidget *parent = nullptr);
    ~TfrmNotTurTanim() override;

    ui::TextEdit *txtNotTurAdi = nullptr; // the name box (txtAd)

    void satirSec(int viewRow) { satirAl(viewRow); }
};

class TfrmNotTanim : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNotTanim(QWidget *parent = nullptr);
    ~TfrmNotTanim() override;

    ui::DateEdit *txtTarih = nullptr;
    QLineEdit *EditNotID = nullptr;
    ui::LookupCombo *txtNotBasligi = nullptr;
    ui::LookupCombo *txtNotTuru = nullptr;
    QAction *btnNotTuruEkle = nullptr;
    ui::MemoEdit *txtBaslangicNotu = nullptr;
    ui::MemoEdit *txtTalepNotu = nullptr;
    ui::MemoEdit *txtSonucNotu = nullptr;
    ui::DateEdit *txtVadeTarihi = nullptr;
    ui::TextEdit *txtTelefon1 = nullptr;
    ui::TextEdit *txtTelefon2 = nullptr;
    ui::ComboBox *txtNotDurum = nullptr;
    QAction *barYeni = nullptr;
    QAction *barKaydet = nullptr;
    QAction *barSil = nullptr;
    QAction *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void btnNotTuruEkleClick();
    void notTurleriniAc();
};

extern TfrmNotTurTanim *frmNotTurTanim;
extern TfrmNotTanim *frmNotTanim;

} // namespace core
