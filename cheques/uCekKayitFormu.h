#pragma once

// The single entry of a cheque or note, one form for the four kinds (cekkayit.h holds what differs): a new
// instrument with its posting, an edit of one that still holds its starting pair, its delete, or a view.

#include "cheques/cekkayit.h"
#include "core/islemformu.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
class Report;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class LookupCombo;
class LookupModel;
class MemoEdit;
class RadioGroup;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace cheques {

class CekKayitFormu : public core::IslemFormu
{
    Q_OBJECT
public:
    ~CekKayitFormu() override;

    const KayitFarki &fark() const { return m_fark; }

    ui::LookupCombo *txtUnvanSirket;
    QLineEdit *EditCariID;
    ui::AmountEdit *txtSonBakiye;
    ui::TextEdit *txtKodu;  // txtCekKodu / txtSenetKodu
    ui::TextEdit *txtNo;    // txtCekNo / txtSenetNo
    ui::DateEdit *txtIslemTarihi;
    ui::TimeEdit *txtSaat;
    ui::DateEdit *txtVadeTarihi;
    QPushButton *btnVadeGunSayisi;
    ui::AmountEdit *txtTutar; // txtCekTutari / txtSenetTutari
    ui::ComboBox *txtParaAdi;
    ui::MemoEdit *txtAciklama;
    // Cheques.
    ui::LookupCombo *txtBankaAdi = nullptr;
    QPushButton *btnBanka = nullptr; // btnBankaKayit / bntBankaEkle
    ui::TextEdit *txtIbanNo = nullptr;
    // Notes.
    ui::TextEdit *txtKefil1 = nullptr, *txtKefil2 = nullptr;
    // Customer's forms.
    ui::RadioGroup *rbAsilCiro = nullptr; // rbCekAsilCiro / rbSenetAsilCiro
    ui::TextEdit *txtAsilBorclu = nullptr;
    QLineEdit *EditID;    // EditCekID / EditSenetID / EditSenetId
    QLineEdit *editDevir;

    // A new instrument: the account (0: none), the default currency, today and now.
    void yeniKayit(qint64 cariId);
    // How the list opens a stored instrument.
    enum class Mod { Duzenle, Sil, Goster };
    // The stored instrument into the boxes with its stamp, and the bar of the mode. False when it is gone, or
    // (the refusal shown) for a user without the read right.
    bool mevcutKayit(qint64 id, Mod mod);

    void barYeniClick() override;
    void barKaydetClick() override;
    void barSilClick() override;
    void btnVadeGunSayisiClick();
    void btnBankaClick();
    void bakiyeGoster();

    // The instrument on screen as a save writes it.
    CekKaydi kayit() const;

    report::Report *yazdirmaHazirla() override { return nullptr; }

protected:
    CekKayitFormu(QWidget *owner, KayitTuru tur);
    const std::function<void(report::Report &, QWidget *)> &gosterici() const override;
    void ilkGosterim() override;

private:
    bool alanKontrolleri();
    bool kilitKontrolleri();
    void hesapSecildi();
    void asilCiroDegisti(int item);
    void asilBorcluBirakildi();
    void bankalariYukle();
    QString cariUnvani() const;
    const KayitFarki &m_fark;
    ui::LookupModel *m_bankalar = nullptr;
    // While set, choosing "Ciro" keeps the drawer's name in its box (a stored one, or one typed by hand).
    bool m_asilBorcluKoru = false;
};

} // namespace cheques
