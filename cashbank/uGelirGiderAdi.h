/*
 * Declares one dialog for editing a list of names and two subclasses that differ only in the
 * definition they pass to it. The definition supplies table, column, captions and SQL, so the
 * shared class holds no income or expense case of its own.
 */
#pragma once

// The two twin editors of income and expense names: TfrmGelirIslemAdi and TfrmGiderIslemAdi.

#include "cashbank/gelirgider.h"

#include <QDialog>
#include <memory>

class QAction;
class QLineEdit;

namespace ui {
class DataGrid;
class RowSetData;
class TDosMove;
class TextEdit;
} // namespace ui

namespace cashbank {

class TfrmIslemAdi : public QDialog
{
    Q_OBJECT
public:
    TfrmIslemAdi(const IslemAdiTanimi &tanim, QWidget *owner);
    ~TfrmIslemAdi() override;

    ui::TextEdit *txtAd = nullptr; // txtGelirAdi / txtGiderAdi
    QLineEdit *Edit1 = nullptr;
    QLineEdit *EditSelection = nullptr;
    ui::DataGrid *cxGrid1 = nullptr;
    QAction *barYeni = nullptr, *barKaydet = nullptr, *barSil = nullptr, *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    void barYeniClick();
    void barKaydetClick();
    void barSilClick();
    void gridYenile();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void satirAl(int viewRow);
    void temizle();
    // A reference, not a copy: the definition must outlive the dialog, as the static ones from
    // gelirAdiTanimi and giderAdiTanimi do.
    const IslemAdiTanimi &m_tanim;
    std::shared_ptr<ui::RowSetData> m_rows;
};

class TfrmGelirIslemAdi : public TfrmIslemAdi
{
    Q_OBJECT
public:
    explicit TfrmGelirIslemAdi(QWidget *owner = nullptr);
    ~TfrmGelirIslemAdi() override;
};

class TfrmGiderIslemAdi : public TfrmIslemAdi
{
    Q_OBJECT
public:
    explicit TfrmGiderIslemAdi(QWidget *owner = nullptr);
    ~TfrmGiderIslemAdi() override;
};

// Set by the constructor; null once the editor opened last is destroyed.
extern TfrmGelirIslemAdi *frmGelirIslemAdi;
extern TfrmGiderIslemAdi *frmGiderIslemAdi;

} // namespace cashbank
