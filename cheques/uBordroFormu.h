#pragma once

// The slip form, one for the four kinds (bordro.h holds what differs): the account, date and currency of the
// slip, its lines in an editable grid with the total, and Yeni, Kaydet, Sil and Yazdır over the engine. The four
// units TfrmMusteriCekBordro, TfrmSirketCekBordro, TfrmMusteriSntBordro and TfrmSirketSntBordro pick their kind.

#include "cheques/bordro.h"
#include "core/islemformu.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace report {
class Report;
}

namespace ui {
class AmountEdit;
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class LookupModel;
class MemTable;
class MemoEdit;
class TextEdit;
class TimeEdit;
} // namespace ui

namespace cheques {

class BordroFormu : public core::IslemFormu
{
    Q_OBJECT
public:
    ~BordroFormu() override;

    const BordroFarki &fark() const { return m_fark; }

    ui::LookupCombo *txtUnvanSirket;
    QLineEdit *EditCariID;
    ui::TextEdit *txtBordroKodu;
    QLineEdit *EditBordroID;
    ui::DateEdit *txtIslemTarihi;
    ui::TimeEdit *txtIslemSaati;
    ui::TextEdit *txtAciklama;
    ui::ComboBox *txtParaAdi;
    ui::AmountEdit *txtBordroTutar;
    ui::MemoEdit *txtIlgiliNot;
    QLineEdit *txtCariHarKod, *EditIslemTipi, *EditNewRecord, *EditFatHarGC;
    QRadioButton *rbAsil = nullptr, *rbCiro = nullptr; // customer slips
    ui::DataGrid *cxGrid1;
    QPushButton *btnEkle, *btnArayaEkle, *btnSatirSil;

    // dxMemCekBordroHar / dxMemSntBordroHar: one record per instrument, fields named as the table's columns.
    ui::MemTable &satirlar() const { return *m_satirlar; }

    // A new slip as the openers set it: the account (0: none), the default currency, today and now.
    void yeniBordro(qint64 cariId);
    enum class Mod { Duzenle, Sil };
    // The stored slip with its lines and the header's stamp, and the bar of the mode; false when it is gone.
    bool bordroYukle(qint64 id, Mod mod);

    void barYeniClick() override;
    void barKaydetClick() override;
    void barSilClick() override;
    void btnEkleClick();
    void btnArayaEkleClick();
    void btnSatirSilClick();
    void rbAsilClick();
    void rbCiroClick();
    // The focused line's rules: its amount editable only in the starting pair; the drawer fixed for "Asıl".
    void satirKurallari();

    // The slip on screen as the engine writes it.
    Bordro bordro() const;

    report::Report *yazdirmaHazirla() override;
    static std::function<void(report::Report &, QWidget *)> raporGoster;

protected:
    BordroFormu(QWidget *owner, BordroTuru tur);
    const std::function<void(report::Report &, QWidget *)> &gosterici() const override { return raporGoster; }
    void ilkGosterim() override;
    void closeEvent(QCloseEvent *e) override;

private:
    class SatirDinleyici;
    void yeniSatir(int satir);
    void toplamGoster();
    void paraDegisti();
    void bankalariYukle();
    QString unvan() const;
    void yaziliSatirlar(const Bordro &b);
    int odakliSatir() const;
    void asilCiroUygula(bool asil);
    const BordroFarki &m_fark;
    std::shared_ptr<ui::MemTable> m_satirlar;
    std::unique_ptr<SatirDinleyici> m_dinleyici;
    // The stored slip as loaded or last saved: what the next save compares its lines with.
    std::optional<Bordro::Yuklenen> m_yuklenen;
    bool m_dolduruyor = false;
    bool m_yerlesimKaydedildi = false;
};

// The form of the kind, not shown (owned by the main window when `sahip` is null).
BordroFormu *bordroFormu(BordroTuru tur, QWidget *sahip = nullptr);
// The openers: a new slip (the account preset from the account list or statement used last), or a stored one
// for editing or deleting (the read right checked). The form is shown; nullptr when nothing opened.
BordroFormu *yeniBordroAc(BordroTuru tur, QWidget *sahip = nullptr);
BordroFormu *bordroAc(BordroTuru tur, qint64 id, bool silme, QWidget *sahip = nullptr);

// The account of the account list or statement that was active last (the list's focused account, the
// statement's chosen one); 0 when neither was, or it is closed.
qint64 sonCariHesabi();
void sonCariHesabiniIzle();

} // namespace cheques
