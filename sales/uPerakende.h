#pragma once

// The retail slip screen "PERAKENDE İŞLEM FİŞİ": sale and return by barcode and scale label into a live line
// table, the slip discount by amount or rate, one payment target (cash box, bank account, account), the cash
// given and its change, and the six screen options kept in "PerakendeAyar.ini".

#include "platform/decimal/decimal.h"
#include "sales/perakendebaski.h"
#include "sales/perakendeislem.h"
#include "stock/uStokListeModal.h"

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class Query;
class RowSet;
class Transaction;
} // namespace db

namespace ui {
class AmountEdit;
class DataGrid;
class DateEdit;
class LookupCombo;
class MemTable;
class TextEdit;
} // namespace ui

namespace sales {

class TPerakendeKartlar;

// The six screen options, program-wide: shared by every retail screen (the wholesale-price flag is the
// session's PerakendeToptanFiyat, which the item picker reads too).
struct PerakendeAyar
{
    static bool OtomatikYazdir, TekTik, ButunKayitlar, IkiKereYaz, YeniFisAc;
};
// "PerakendeAyar.ini" in the program folder.
QString perakendeAyarYolu();
// Reads the six flags from the file when it exists (a missing key is 0); false when there is no file.
bool perakendeAyarOku();
// Rewrites the six sections when the file exists; false when it does not or cannot be written (the flags of
// the session stay as they are either way).
bool perakendeAyarYaz();




class TfrmPerakende : public QWidget, public stock::StokSatirHedefi
{
    Q_OBJECT
public:
    explicit TfrmPerakende(QWidget *owner = nullptr);
    ~TfrmPerakende() override;

    // Hidden state the save, the pickers and the dialogs read and write by name.
    QLineEdit *EditPerakendeID, *txtFaturaKodu, *EditIslemTipi, *EditFatHarGC, *EditFatBasGC, *EditKasaID,
        *EditBnkHesapID, *EditKesOran, *EditCariID;
    ui::DateEdit *txtIslemTarihi;
    QComboBox *barHesapAdi; // "TL", "$", "€"
    QTabWidget *pcOdemeSecenek; // "&Kasa", "&Banka", "&Cari"
    ui::LookupCombo *txtKasaAdi, *txtBankaHesap;
    ui::TextEdit *txtUnvanSirket, *txtTelefonNo, *txtBarkodOkut;
    QPushButton *btnCariSec, *cxButton1, *btnIndirim, *btnCokluTahsilat, *btnBaglan, *btnGonder;
    ui::AmountEdit *txtFaturaTutar, *txtFatIndirim, *txtNetTutar, *txtIndirimOran, *txtVerilenPara, *txtParaUstu;
    QLabel *lblVerilenPara, *lblParaUstu;
    QLineEdit *txtEkAciklama; // at most 50 characters, hidden
    QRadioButton *rbFisTipiSatis, *rbFisTipiiade;
    // View cxGrid1DBTableView1 over dxMemPerakende, newest line on top; the line buttons are its button columns
    // "btnMiktarAyarla", "btnFiyatAyarla", "btnIskontoAyarla" (hidden until shown through the column menu) and
    // "btnKayitSil", each working on the line of its row.
    ui::DataGrid *cxGrid1;
    QWidget *pnlAlt; // totals, slip discount, payment target
    QAction *barYeniFis, *barKaydet, *barFisiSil, *barVerilenPara, *barFisiYazdir, *dxBarLargeButton1, *barStokListesi,
        *barCokluTahsilat, *barKapat;
    QAction *barStokGrup, *btnKayitBul, *barYenile;
    TPerakendeKartlar *kartlar; // the wall of product cards with the group panel
    QWidget *BarEditCheckAyarlar;
    QCheckBox *chkAyar[6]; // the six options in the order of PerakendeAyar (item 2: wholesale price)

    ui::MemTable &stokSatirlari() override { return *m_satirlar; }
    const std::shared_ptr<ui::MemTable> &dxMemPerakende() const { return m_satirlar; }

    // Enter in the barcode box.
    void barkodOkut();
    void barYeniFisClick();
    void barVerilenParaClick();
    void dxBarLargeButton1Click();
    void barStokListesiClick();
    void btnIndirimClick();
    // "Miktar Ayarla", "Fiyat Ayarla", "İskonto Ayarla" open the keypad in their mode; "Kayıt Sil" drops the line.
    void satirDugmesi(const QString &mod);
    // A line button of the grid by its column name.
    void satirDugmesiTiklandi(const QString &kolon);
    void btnKayitSilClick();
    void pcOdemeSecenekChange(int sayfa);
    void btnCariSecClick();
    void ayarDegisti();
    void fisTipiSec(bool iade);
    // A product card adds its item at quantity 1; a card without a price asks to open its stock card.
    void btnBarkodsuzEkleClick(qint64 stokId);
    // "Grup Aç" / "Grup Kapat".
    void barStokGrupClick();

    // The totals recalculation after a change of the lines.
    void toplamlariHesapla();

    // F2: the save through the protocol; the automatic print and the new slip follow only a save that is done,
    // and after a rollback the slip stays as it was. True when saved.
    bool barKaydetClick();
    // F7 "Çoklu Tahsilat": the split payment over the slip when it has lines. True when it saved the slip.
    bool barCokluTahsilatClick();
    // "Fişi Sil" of a re-opened slip; the screen closes after the delete.
    bool barFisiSilClick();
    // What a save takes from the screen (only the active page's target counts).
    PerakendeFis fisBilgisi() const;
    // What the prints take from the screen beside the stored slip.
    PerakendeBaskiKaynagi baskiKaynagi() const;
    // "Gönder" over the component given (the main window's from the button).
    bool btnGonderClick(wa::Inject &inject);
    // A stored slip with its lines, its stamp remembered; false when it is gone or no retail slip.
    bool fisiYukle(qint64 id);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    class SatirDinleyici;
    bool kullaniciReddi() const;
    void satirEkle(const db::RowSet &kart, double miktar);
    // The card and its price row read by barcode: one statement prepared once per price row, in a read-only
    // transaction of its own that stays open between scans.
    db::RowSet barkodKarti(const QString &barkod);
    void netHesapla();
    void paraUstuHesapla();
    void oranDegisti();
    void kasaSecildi();
    void hesapSecildi();
    void dovizGoster(int index);
    // After a save that is done: the automatic print and the new slip as the options say.
    void kayitSonrasi();
    std::shared_ptr<ui::MemTable> m_satirlar;
    std::unique_ptr<SatirDinleyici> m_dinleyici;
    struct BarkodOkuma;
    std::unique_ptr<BarkodOkuma> m_barkod;
    QObject *m_barkodDm = nullptr; // the data module whose connection m_barkod reads through
    bool m_yerlesimKaydedildi = false;
    bool m_gosterildi = false;
    bool m_dolduruyor = false;
};

// The retail screen created last.
extern TfrmPerakende *frmPerakende;

// The quick sale: a new slip screen, a child of the main window when the shell runs.
TfrmPerakende *hizliSatisAc();
// A stored slip re-opened for editing or deleting, a window of its own centred on the main window, 700 high and
// `genislik` wide (1100; 1000 from the account statement); nullptr when it is gone or the user may not read it.
TfrmPerakende *perakendeAc(QWidget *sahip, qint64 id, int genislik = 1100);

} // namespace sales
