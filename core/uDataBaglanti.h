#pragma once
// The change of database at run time: the logged-in user switches the program to another database file of
// this computer or of the server. The user must exist in the new database with the same type and give the
// password kept there; every open child window is closed first, and the rights, the period, the record lock
// and the defaults are read from the new database. The old database stays open until all that is checked.

#include "core/connectionrule.h"

#include <QWidget>

class QGroupBox;
class QPushButton;

namespace ui {
class ComboBox;
class PasswordEdit;
class TextEdit;
} // namespace ui

namespace core {

class TfrmDataBaglanti : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDataBaglanti(QWidget *parent = nullptr);
    ~TfrmDataBaglanti() override;

    QGroupBox *gbAnaMakineVeriTabani;
    ui::ComboBox *txtAnaFormDataBaseler;
    QPushButton *btnPcdeBaglan;
    QGroupBox *gbServerVeriTabani;
    ui::TextEdit *txtAnaFormServerIp;
    ui::TextEdit *txtAnaFormServerData;
    QPushButton *btnServerBaglan;
    QGroupBox *gbKullaniciSifre;
    ui::PasswordEdit *txtSifre; // the user's password in the new database

    void btnPcdeBaglanClick();
    void btnServerBaglanClick();

    // True after a switch went through.
    bool degisti() const { return m_switched; }

private:
    void FormCreate();
    // The checks on the new database and the switch. True when the program now works on it.
    bool gecis(const ConnectionPlan &plan, const QString &fileName, ConnectCaller caller);
    bool pencereleriKapat();
    bool m_switched = false;
};

// The single window of the command "Database Değiştir" (null while it is closed).
extern TfrmDataBaglanti *frmDataBaglanti;
// The command's action: creates the window on first use, shows it and brings it to the front.
void DataBaglantiFormunuAc();

} // namespace core
