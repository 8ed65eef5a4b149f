#pragma once
// The backup on exit of the server or single computer: a Firebird backup of one database and a zip of the
// whole DATALAR folder on a volume the user picks, then the program ends; or the program ends without a
// backup, or the user goes back to it. A failed step is named, nothing is reported as done, and the user may
// try again or leave.

#include "platform/db/services.h"
#include "platform/os/system.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class ComboBox;
class MemoEdit;
class RadioGroup;
} // namespace ui

namespace core {

class TfrmAnaForm;

class TfrmYedekle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmYedekle(QWidget *parent = nullptr);
    ~TfrmYedekle() override;

    ui::ComboBox *txtDataBaseler;
    ui::RadioGroup *RadioGroup1;
    ui::MemoEdit *MmYedekle; // the engine's own lines
    // The program's progress: which table of how many, the backup and then its check.
    QLabel *lblYedekDurum;
    QProgressBar *pbYedekle;
    QPushButton *btnYedekle;
    QPushButton *BtnKapat;
    QPushButton *btnProgramaDon;

    // The volumes offered, in place of drive letters; the first is chosen. Filled from the mounted writable
    // volumes when the form is shown, unless given before.
    void suruculeriDoldur(const QList<os::Volume> &volumes);
    const QList<os::Volume> &suruculer() const { return m_volumes; }
    // The day the file names carry (today unless set).
    void setYedekTarihi(QDate day) { m_day = day; }

    void btnYedekleClick();
    void BtnKapatClick();
    void btnProgramaDonClick();

    // True when the form ended the program.
    bool programSonlandi() const { return m_ended; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override; // Esc: as "Programı Kapat"

private:
    void FormShow();
    void butonlar(bool enabled);
    void bitir();
    void IBYedekleProgress(const QString &line);

    QList<os::Volume> m_volumes;
    bool m_volumesGiven = false;
    bool m_shown = false;
    bool m_ended = false;
    QDate m_day;
    db::TableProgress m_ilerleme;
};

extern TfrmYedekle *frmYedekle;

// The main window's closing step on a server or single computer: the backup form, modal.
void YedekFormunuAc(TfrmAnaForm &anaForm);

} // namespace core
