#pragma once

// The account statement ("Cari Ekstre"): every movement of one account in one currency, oldest first, with
// the balance before each row, the account's totals per currency and its notes; the date filter; the
// totals and statistics tabs; the new-movement menu, the card opener and the document dispatcher.

#include "accounts/ekstreacici.h"
#include "core/listeformu.h"
#include "platform/db/rowset.h"

#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace report {
class Report;
}

namespace ui {
class ComboBox;
class DataGrid;
class DateEdit;
class LookupCombo;
class MemoEdit;
class RowSetData;
} // namespace ui

namespace accounts {

class TfrmCariIslem;

class TfrmCariHarList : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmCariHarList(QWidget *owner = nullptr);
    ~TfrmCariHarList() override;

    ui::LookupCombo *barKayitSec;
    ui::ComboBox *barParaAdi;
    QAction *barCariGoster, *barCariKayit, *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiltrele,
        *barKaydiCogalt, *barKapat;
    QMenu *popupCariYeni;
    // "Raporlar" and its drop-down: the four prints and the Excel export, in groups.
    QAction *barRaporlar, *barEkstre, *barAyrintili, *barAyrintiliYazdir2, *barCariBakiyeFis, *barExcel;
    QMenu *PopupRapor;
    QTabWidget *pcCariEkstre;
    QWidget *tsHareket, *tsToplamlar, *tsIstatistik;
    ui::DataGrid *grCariEkstre, *cxGrid2, *grislemTipi, *grislemAdi, *grSatisistatistik;
    ui::MemoEdit *txtCariNotlar;
    ui::DateEdit *txtTarih;
    ui::LookupCombo *txtStokAdi;
    QPushButton *btnListele, *btnYazdir;
    QLineEdit *EditAfterScroll;

    // The movement forms and goods documents the new-movement menu opened; they close with the statement.
    QVector<QPointer<TfrmCariIslem>> FormCariIslem;
    QVector<QPointer<QWidget>> FormFatura;

    // The account chosen in barKayitSec; 0 for none.
    qint64 seciliCariId() const;
    // The stored currency code of barParaAdi: "TL", "DOLAR", "EURO".
    QString seciliDoviz() const;
    // The focused statement row.
    EkstreSatiri odakliSatir() const;
    // The statement's rows as read, oldest first (while `okuma()` runs, the oldest of them still arriving).
    const std::shared_ptr<ui::RowSetData> &ekstre() const { return m_ekstre; }
    // The read of a long statement's rows in parts.
    core::ParcaliOkuma &okuma() const { return *m_okuma; }
    // The totals per currency of the account ("Toplamlar" under the statement).
    const std::shared_ptr<ui::RowSetData> &toplamlar() const { return m_bab; }
    // The statement rows the grid shows, in its order (what the prints print).
    db::RowSet gosterilenSatirlar() const;
    // Items of "Yeni İşlem" by name (barCariAcilis, barBorcDekontu ...).
    QAction *yeniIslem(const QString &ad) const;

    // The one re-read of the statement, its totals and the card's notes.
    Q_INVOKABLE void barYenileClick() override;
    // After the rows were read or a save's rows applied: the totals, footer and focus (only the totals when
    // `satirlar` is false: another currency of the account was written); the totals stay when `toplamlariOku`
    // is false (the save changed none).
    void ekstreSonrasi(bool satirlar, bool toplamlariOku = true);
    void barDuzenleClick() override;
    void barKaydiCogaltClick();
    void barCariKayitClick();
    void barCariGosterClick();
    void pcCariEkstreChange(int sayfa);
    void btnListeleClick();
    void btnYazdirClick();
    void barEkstreClick();
    void barAyrintiliClick();
    void barAyrintiliYazdir2Click();
    void barCariBakiyeFisClick();
    void barExcelClick() override;

    // The commands of "Yeni İşlem" that belong to other subsystems' forms (Tahsilat, Gelen Havale ...): each
    // registers what its item opens for the statement's account; without one the item stays disabled.
    using YeniIslemAcici = std::function<void(TfrmCariHarList &ekstre, qint64 cariId)>;
    static void yeniIslemAciciKaydet(const QString &komut, YeniIslemAcici acici);
    void komutlariGuncelle();
    bool yeniIslemCalistir(const QString &komut);

    // Called once the first rows of a refresh are painted (a long statement: its newest rows, before the rest
    // is read); the benchmark times it.
    static std::function<void()> ilkSatirlarEkranda;

    // The statistic's preview; tests put their own in its place.
    static RaporGoster raporGoster;

    // Applies txtBasTarih..txtBitTarih as the grid's filter (both set), drops it (both empty).
    void tarihFiltresiUygula() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void toplamlariYukle();
    TfrmCariIslem *cariIslemAc(const QString &kod);
    std::shared_ptr<ui::RowSetData> m_ekstre, m_bab, m_tip, m_ad, m_istatistik;
    core::ParcaliOkuma *m_okuma = nullptr;
};

extern TfrmCariHarList *frmCariHarList;

// Creates the statement (a child of the main window, currency from the default) or brings it to the front;
// with an account, shows that account's statement.
TfrmCariHarList *cariHarListAc(qint64 cariId = 0);

// Registers the statement's, transfer's, instalment's and bulk notes' commands with the main menu and the
// account list, and the dispatcher's openers (done once).
void ekstreKomutlariniKaydet();

} // namespace accounts
