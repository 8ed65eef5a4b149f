#pragma once

// The one dialog behind the four transfer forms of the cash and bank ledgers: two sides (a cash box or a bank
// account each, with the description of one row), the date, time, amount and currency, and the Yeni, Kaydet,
// Sil, Kapat bar. A transfer within one ledger (TfrmVirman: TfrmKasaVirman, TfrmHesapVirman) is kept by its
// number; one between a cash box and a bank account (TfrmKasaBankaVirman: TfrmKasadanHesaba,
// TfrmHesaptanKasaya) by its two row ids. Each form is a configuration of these two classes.

#include "cashbank/virman.h"

#include <QDialog>

class QAction;
class QLineEdit;

namespace core {
struct SaveRequest;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class LookupCombo;
class MemoEdit;
class TDosMove;
class TimeEdit;
} // namespace ui

namespace cashbank {

// One side of the dialog.
struct VirmanKutusu
{
    bool banka;             // a bank-account lookup (BANKAADI); else a cash-box lookup (KASAADI)
    const char *grup;       // "Çıkış Yapılan Kasa"
    const char *kutu;       // "txtKasaBilgisiCikis"
    const char *kimlik;     // "EditKasaIDCikis": the chosen card
    const char *satir;      // "EditKasaHarIDCikis": the side's stored row
    const char *ipucu;      // the lookup's hint, "" for none
    int kisayol;            // the key that focuses the lookup (0: none)
    const char *onDoldurma; // written after the chosen name into the other side's description
    const char *eksik;      // the refusal when nothing is chosen
};

struct VirmanFormAyari
{
    const char *ad;     // "frmKasaVirman"
    const char *baslik; // "KASALAR ARASI VİRMAN"
    VirmanKutusu cikis, giris;
    const char *eksikBaslik; // title of the refusals of missing or equal sides
    const char *ayni;        // the refusal of one card on both sides; nullptr: not checked
    bool girisOnce;          // the in side's refusal comes first
    bool kutuListeleri;      // Enter-as-Tab off while a side's list is open
    bool tarihParaListeleri; // ... and while the date's or the currency's list is open
    const char *silmeSorusu;
};

class VirmanFormu : public QDialog
{
    Q_OBJECT
public:
    VirmanFormu(const VirmanFormAyari &ayar, QWidget *owner);

    const VirmanFormAyari &ayar() const { return m_ayar; }

    ui::LookupCombo *kutuCikis, *kutuGiris;
    QLineEdit *kimlikCikis, *kimlikGiris; // the chosen cards
    QLineEdit *satirCikis, *satirGiris;   // the stored rows of the out and the in side
    ui::MemoEdit *txtAciklamaCikis, *txtAciklamaGiris;
    ui::DateEdit *txtTarih;
    ui::TimeEdit *txtSaat;
    ui::AmountEdit *txtTutar;
    ui::ComboBox *txtParaAdi;
    QAction *barYeni, *barKaydet, *barSil, *barKapat;
    ui::TDosMove *DosMove1;

    // An opener's new transfer: the default currency, today, now, the focus on the out description.
    void yeniVirman();

    virtual void barYeniClick();
    virtual void barKaydetClick() = 0;
    virtual void barSilClick() = 0;

protected:
    // Whether choosing a card on that side still writes the other side's description.
    virtual bool onDoldurulur(bool cikisTarafi) const = 0;
    // What every save and delete of the dialog shares: the form, the date, the cards, the field checks.
    void istekHazirla(core::SaveRequest &r) const;
    // The buttons of a stored transfer opened for editing or for deleting, and the size.
    void acilisDugmeleri(bool silme);
    static qint64 sayi(const QLineEdit *e);
    static void sayiYaz(QLineEdit *e, qint64 v);

    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool alanKontrolleri() const;
    const VirmanFormAyari &m_ayar;
};

// A transfer within one ledger, kept by its number.
class TfrmVirman : public VirmanFormu
{
    Q_OBJECT
public:
    TfrmVirman(const VirmanFormAyari &ayar, const DefterVirmani &defter, QWidget *owner);

    QLineEdit *EditVirModulID; // the transfer number; empty for a new one

    // An opener's stored transfer: both sides and the buttons for editing or deleting. False when a row of
    // it is gone.
    bool mevcutVirman(qint64 no, bool silme);

    void barYeniClick() override;
    void barKaydetClick() override;
    void barSilClick() override;

protected:
    bool onDoldurulur(bool cikisTarafi) const override;

private:
    const DefterVirmani &m_defter;
};

// A transfer between a cash box and a bank account, kept by its two cross-linked rows.
class TfrmKasaBankaVirman : public VirmanFormu
{
    Q_OBJECT
public:
    TfrmKasaBankaVirman(const VirmanFormAyari &ayar, const KasaBankaYonu &yon, QWidget *owner);

    const KasaBankaYonu &yon() const { return m_yon; }
    // The sides by ledger.
    ui::LookupCombo *kasaKutusu() const;
    ui::LookupCombo *bankaKutusu() const;
    QLineEdit *kasaSatiri() const;
    QLineEdit *bankaSatiri() const;

    // An opener's stored transfer from its cash row (kasaSatirindan) or its bank row `id`. False when that
    // row is gone; a partner that is gone leaves its id empty, so a save fails and a delete takes the one row.
    bool mevcutVirman(bool kasaSatirindan, qint64 id, bool silme);

    void barKaydetClick() override;
    void barSilClick() override;

protected:
    bool onDoldurulur(bool cikisTarafi) const override;

private:
    // The stored row that stands for the transfer in the save protocol (the out row, or the in row when only
    // that one is known) and the other row beside it.
    void kayitSatirlari(core::SaveRequest &r) const;
    const KasaBankaYonu &m_yon;
};

} // namespace cashbank

namespace cashbank {

// The owner of a new transfer dialog: the one given, else the main window.
QWidget *virmanSahibi(QWidget *owner);

// A new transfer dialog of form F, shown and set up as the openers do.
template <class F> F *yeniVirmanAc(QWidget *owner = nullptr)
{
    auto *f = new F(virmanSahibi(owner));
    f->show();
    f->yeniVirman();
    return f;
}

} // namespace cashbank
