#pragma once

// What the cash and bank movement forms share over the entry form base: the movement on screen as the engine's
// struct, the field checks with the balance-limit warning, the save and the delete, the loading of a stored
// movement, Yeni, the balance box and the name list. Each form builds and lays out its own boxes and hands them
// over in `Kutular`; its caption, sizes and print stay its own.

#include "cashbank/defterislem.h"
#include "core/islemformu.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class AmountEdit;
class ComboBox;
class DateEdit;
class LookupCombo;
class MemoEdit;
class RadioGroup;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace cashbank {

class DefterIslemFormu : public core::IslemFormu
{
    Q_OBJECT
public:
    // The boxes both forms have under the same names; each form makes and lays them out.
    ui::LookupCombo *txtUnvanSirket = nullptr, *txtIslemAdi = nullptr;
    ui::TextEdit *txtKayitKodu = nullptr, *txtEvrakNo = nullptr;
    ui::DateEdit *txtTarih = nullptr;
    ui::TimeEdit *txtSaat = nullptr;
    ui::AmountEdit *txtTopTutar = nullptr, *txtSonBakiye = nullptr;
    ui::ComboBox *txtParaAdi = nullptr;
    ui::MemoEdit *txtAciklama = nullptr, *txtIlgiliNot = nullptr;
    QLineEdit *EditIslemAdi = nullptr, *EditCariID = nullptr, *EditCariHrktID = nullptr;

    void barYeniClick() override;
    void barKaydetClick() override;
    void barSilClick() override;
    void btnIslemAdiClick();
    void bakiyeGoster();

protected:
    // The boxes named after the ledger: the cash box or bank account with its hidden id, the movement's hidden
    // id and the opening balance's option; `kartEksik` is the refusal for a missing card, `eksikBaslik` its
    // title, `yeniOdak` the box Yeni focuses.
    struct Kutular
    {
        ui::LookupCombo *kart = nullptr;
        QLineEdit *kartId = nullptr, *harId = nullptr;
        ui::RadioGroup *acilis = nullptr; // 0 "Toplam Çıkış", 1 "Toplam Giriş"
        QWidget *yeniOdak = nullptr;
        QString kartEksik, eksikBaslik;
    };

    DefterIslemFormu(QWidget *owner, const HareketDefteri &defter, const QString &ad, const QString &baslik,
                     const QString &cubukAdi);
    // After the boxes are made (the shared ones above and these): declares the cards and binds the hidden ids and
    // the balance box.
    void kutulariBagla(const Kutular &k);
    void ilkGosterim() override;

    const HareketDefteri &defter() const { return m_defter; }
    const Kutular &kutular() const { return m_k; }
    QString kod() const;
    // The row of the kind on screen; nullopt for none of the entry's kinds.
    std::optional<DefterSatiri> satir() const;
    bool cari() const;
    bool acilis() const;
    // The name list of the kind: income names (true), expense names (false); nullopt for none.
    virtual std::optional<bool> gelirAdlari() const = 0;
    void islemAdlariniYukle();

    // A stored movement into the boxes with the bar for editing or deleting; nullopt (nothing changed) when it
    // is gone or not of the entry's kinds.
    std::optional<DefterHareketi> hareketiYukle(qint64 id, bool silme);
    // The movement on screen as the save writes it.
    DefterHareketi hareket() const;
    bool alanKontrolleri();

private:
    const HareketDefteri &m_defter;
    Kutular m_k;
};

} // namespace cashbank
