#pragma once

// Bulk debit and credit notes: one note (BD or AD) written to many accounts at once, from a working list of
// accounts (the active accounts of a type or group, or accounts picked one by one) whose amounts, dates and
// texts are adjusted per line.

#include "accounts/uCariListEkstre.h"

#include <QDate>
#include <QDialog>
#include <QTime>
#include <QVector>

#include <memory>

class QAction;
class QPushButton;

namespace core {
class SaveWriter;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class MemTable;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace accounts {

// One line to be written.
struct TopluSatir
{
    qint64 cariId = 0;
    QString unvan;
    QDate tarih;
    QTime saat;
    QString aciklama;
    double tutar = 0;
    QString islemAdi;
};

// The lines of the working list whose amount (`tutarAlani`: "BORC" or "ALACAK") is not 0, in list order.
QVector<TopluSatir> topluSatirlar(const ui::MemTable &t, const QString &tutarAlani);
// Every line's own date against the period and the record lock (the dates may be edited per line): false,
// with the refusal shown, at the first that fails.
bool topluTarihKontrol(const QVector<TopluSatir> &satirlar);

// Inside the save's transaction: one note of kind `tur` ("BD" or "AD", on its side in the account ledger's
// table) per line, each with the next code, in `doviz`; the lines' times only when `saatVar`.
void topluDekontYaz(core::SaveWriter &w, const QString &tur, const QVector<TopluSatir> &satirlar,
                    const QString &doviz, bool saatVar);

// The twin screens; `borc` chooses debit (BD, BORC, income names) or credit (AD, ALACAK, expense names).
class TopluDekontFormu : public QDialog, public TopluCariHedefi
{
    Q_OBJECT
public:
    TopluDekontFormu(bool borc, QWidget *owner);
    ~TopluDekontFormu() override;

    ui::LookupCombo *txtCariTipi, *txtCariGrubu, *txtIslemAdi;
    QPushButton *btnCariListe, *btnYenile, *btnKaydet;
    ui::DateEdit *txtTarih;
    ui::TimeEdit *txtSaat;
    ui::TextEdit *txtAciklama;
    ui::AmountEdit *txtTopTutar;
    ui::ComboBox *txtParaAdi;
    ui::DataGrid *cxGrid1;

    ui::MemTable &topluTablo() override { return *m_tablo; }
    bool borc() const { return m_borc; }
    QString tutarAlani() const;

    // An opener's settings: the default currency, today and now.
    void yeniListe();
    void btnYenileClick();
    void btnCariListeClick();
    void btnKaydetClick();
    // The list for a type or a group chosen (the other box emptied).
    void tipSecildi(const QString &tip);
    void grupSecildi(const QString &grup);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void satiriDoldur(int row, qint64 id, const QString &unvan);
    void isimleriYukle();
    bool m_borc;
    std::shared_ptr<ui::MemTable> m_tablo;
    QString m_kosul, m_kosulDegeri; // "CT"/"CG" and its value
    bool m_gosterildi = false;
};

class TfrmCariTopluBorc : public TopluDekontFormu
{
    Q_OBJECT
public:
    explicit TfrmCariTopluBorc(QWidget *owner = nullptr);
    ~TfrmCariTopluBorc() override;
};

extern TfrmCariTopluBorc *frmCariTopluBorc;

// The single screen held in `global`: created (owned by the main window) when not open, brought to the front.
template <class Form> Form *topluFormAc(Form *&global, QWidget *sahip)
{
    if (!global) {
        auto *f = new Form(sahip);
        f->yeniListe();
        f->show();
    }
    global->show();
    global->raise();
    global->activateWindow();
    return global;
}

// The single bulk debit screen: created (owned by the main window) when not open, brought to the front.
TfrmCariTopluBorc *cariTopluBorcAc();

} // namespace accounts
