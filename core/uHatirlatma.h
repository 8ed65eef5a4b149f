#pragma once
// Due-date reminders: the open account movements with a due date, amounts to collect above and amounts to
// pay below. "Onayla" marks a movement's due state as settled. Whether the window opens after every login
// is kept in "Hatirlatma.ini" beside the program.

#include "platform/decimal/decimal.h"
#include "core/listeformu.h"

#include <QMap>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace core {

// The SQL of QryBorc (true) and QryAlacak (false).
QString hatirlatmaSql(bool borc);
void hatirlatmaSorgulariniKaydet();

// "Hatirlatma.ini": the setting and its file.
QString hatirlatmaDosyasi();
bool HatirlatmaOku();           // reads the file (when it exists) into HatirlatmaGoster; returns the flag
void HatirlatmaYaz(bool goster); // writes the file and reads it back into the session

// The footer of a reminder grid: one total per currency, in the order TL, DOLAR, EURO, then any other code.
QString dovizToplamMetni(const QMap<QString, decimal::Decimal> &toplamlar);

class TfrmHatirlatmalar : public ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmHatirlatmalar(QWidget *parent = nullptr);
    ~TfrmHatirlatmalar() override;

    ui::DataGrid *grBorcDBTableView1 = nullptr;
    ui::DataGrid *grAlacakDBTableView1 = nullptr;
    QLabel *lblBorcToplam = nullptr;
    QLabel *lblAlacakToplam = nullptr;
    QAction *barYenile = nullptr;
    QAction *barKayitbul = nullptr;
    QAction *barOnayla = nullptr;
    QAction *barExcel = nullptr;
    QAction *barKapat = nullptr;
    QCheckBox *chkHatirlatma = nullptr;

    // Re-reads the list holding the focus.
    void barYenileClick() override;
    void barKayitbulClick();
    void barOnaylaClick();
    // The list holding the focus, to the desktop under its own name.
    void barExcelClick() override;
    void chkHatirlatmaClick();

    // Which grid the commands act on: the one holding the focus, else nullptr.
    ui::DataGrid *odakliGrid() const;
    // Re-reads both lists.
    void ikisiniYenile();
    // The per-currency totals of the rows a grid shows.
    QMap<QString, decimal::Decimal> dovizToplamlari(const ui::DataGrid *grid) const;

protected:
    void ilkGosterim() override { ikisiniYenile(); }

private:
    void yenile(ui::DataGrid *grid);
    void toplamlariGuncelle();
    std::shared_ptr<ui::RowSetData> m_borc, m_alacak;
};

extern TfrmHatirlatmalar *frmHatirlatmalar;

// The menu item: created when missing (740 x 1100), brought to the front in every case.
void HatirlatmalarAc();
// Start-up: created hidden when the setting is on; shown after the login.
void HatirlatmaBaslangic();
void HatirlatmaGirisSonrasi();

} // namespace core
