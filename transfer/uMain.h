#pragma once
// Brenvik's main window: five tabs (new database, year carry-over, period, restore, indexes) and one action
// button whose caption follows the tab. Creating it runs the login; the window is shown only after a
// successful one.

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}

namespace database {
struct IndexRun;
}

namespace ui {
class CheckGroup;
class ComboBox;
class DateEdit;
class TextEdit;
} // namespace ui

namespace transfer {

class TfrmDmDac;
class TfrmMain;

// The login step of start-up: true when the user logged in. By default the login dialog shown modally;
// tests put their own step here.
extern std::function<bool(TfrmMain &)> GirisAdimi;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // programDir: the tool's folder (empty: the executable's folder).
    explicit TfrmMain(const QString &programDir = QString(), QWidget *parent = nullptr);
    ~TfrmMain() override;

    QString ProgramKlasoru;  // with a trailing "/"
    QString AktifSunucuTipi; // read at the login
    qint64 DevirDonemID = 0;
    bool girisYapildi() const { return m_girisYapildi; }

    TfrmDmDac *dm() const { return m_dm; }

    QTabWidget *cxPageControl1;
    QWidget *cxTabSheet1, *cxTabSheet2, *cxTabSheet3, *cxTabSheet4, *cxTabSheet5;
    QPushButton *btnKaydet;
    QPushButton *btnKapat;
    QLineEdit *EditFaturaID;
    QLineEdit *EditDnmID;
    // tab 1
    QLineEdit *txtVeriTabaniYolu;
    ui::TextEdit *txtVeriTabaniAdi;
    QLineEdit *txtUzanti;
    ui::DateEdit *txtBaslamaTarihi;
    ui::DateEdit *txtBitisTarihi;
    // tab 2
    ui::ComboBox *cbEskiVeriTabani;
    ui::ComboBox *cbYeniVeriTabani;
    ui::CheckGroup *cgCariler;
    ui::CheckGroup *cgStoklar;
    ui::CheckGroup *cgDigerleri;
    // The run's progress (the step under way, steps done) and its log, to read back after it.
    QLabel *lblDevirDurum;
    QProgressBar *pbDevir;
    QPlainTextEdit *MmDevir;
    // tab 3
    ui::ComboBox *txtSeciliDonem;
    ui::DateEdit *txtBasTarihDnm;
    ui::DateEdit *txtBitisTarihDnm;
    QPushButton *btnDonemAraligi;
    // tab 4
    ui::TextEdit *txtYedekDosyaYolu;
    QPushButton *btnDosyaBul;
    ui::TextEdit *txtYeniDosyaAdi;
    QPlainTextEdit *MmYedegiYukle; // the engine's own lines
    // The program's progress of a restore: which table of how many.
    QLabel *lblGeriYukleDurum;
    QProgressBar *pbGeriYukle;
    // tab 5
    ui::ComboBox *txtIndexDatabase;
    QPushButton *btnIndexleriOlustur;
    QPushButton *btnIndexleriSil;

    // Handlers, public so that tests run them as the events do.
    void txtBaslamaTarihiPropertiesEditValueChanged();
    void cxPageControl1Change();
    void btnKaydetClick();
    void btnKapatClick();
    void cbEskiVeriTabaniPropertiesEditValueChanged();
    void cbYeniVeriTabaniPropertiesEditValueChanged();
    void txtSeciliDonemPropertiesEditValueChanged();
    void txtIndexDatabasePropertiesEditValueChanged();
    void btnDonemAraligiClick();
    void btnIndexleriOlusturClick();
    void cxButton2Click(); // "İndexleri Sil"
    void btnDosyaBulClick();

    // The actions of btnKaydet per tab.
    void yeniVeriTabaniOlustur();
    void yillikDevir();
    void donemAraligiGenislet();
    void yedegiGeriYukle();

    // The file dialog of "..."; tests answer it here.
    std::function<QString()> yedekDosyasiSor;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void buildTab1();
    void buildTab2();
    void buildTab3();
    void buildTab4();
    void buildTab5();
    // Re-reads the database lists of every tab (at start, after a new database and after a restore).
    void listeleriDoldur();
    // Opens FDConnectionDonem on the database a tab names, unless it is open on it already. False (the
    // message shown) when it cannot.
    bool donemBaglantisi(const QString &fileName);
    // Makes or drops the indexes on the database of tab 5, then offers the other button.
    void indexIslemi(database::IndexRun (*islem)(db::Connection &));

    TfrmDmDac *m_dm;
    bool m_girisYapildi = false;
    bool m_shown = false;
    QString m_donemDosyasi; // the database whose period tab 3 shows
    QDate m_kayitliBaslama; // the period's dates as stored in it
    QDate m_kayitliBitis;
    QString m_indexDosyasi; // the database picked on tab 5
};

extern TfrmMain *frmMain;

} // namespace transfer
