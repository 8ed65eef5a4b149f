#pragma once

// The account list: every card with its debit, credit and balance per currency, the launcher of the card
// editor and of the account documents for the focused account, two prints and the Excel export.

#include "core/listeformu.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;

namespace report {
class Report;
}

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace accounts {

class TfrmCariIslem;

// The rows of QryCariListe as every view shows them (DsCariListe): the list and the picker share them, so a
// refresh of either refreshes both.
std::shared_ptr<ui::RowSetData> DsCariListe();
// Re-reads QryCariListe (reconnecting first when the connection is closed). Throws db::Error.
void cariListeYenile();
// Re-reads only the rows of these cards, in the list's order and with its figures. False when the rows
// cannot be placed by card (never read, or in the print's order): the caller re-reads them all.
// Throws db::Error.
bool cariListeKartlariYenile(const QList<qint64> &kartlar);
// Views of the rows register while they are open, so that a commit that wrote cards or movements re-reads
// the rows once.
void cariListeGorunumuAcildi();
void cariListeGorunumuKapandi();
// The list's grid columns (captions, fields, visibility, search, masks) and footer sums.
void cariListeKolonlari(ui::DataGrid &grid);

class TfrmCariListe : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmCariListe(QWidget *owner = nullptr);
    ~TfrmCariListe() override;

    ui::DataGrid *grCariListe = nullptr; // view grCariListeDBTableView1
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barCariIslemler, *barEkstreyiAc,
        *barBakiyeToplam, *barAylikBakiye, *barExcel, *barCariBakiye, *barCariListe, *barKapat;
    QMenu *menuYeniIslem = nullptr;
    // Items of "Yeni İşlem" by their captions' names (barCariAcilis, barBorcDekont ...).
    QAction *yeniIslem(const QString &ad) const;

    // The movement forms and goods slips opened from the list; they close with it.
    QVector<QPointer<TfrmCariIslem>> FormCariIslem;
    QVector<QPointer<QWidget>> FormFatura;

    // The ID of the focused row; 0 when the list is empty.
    qint64 odakliCariId() const;
    // Puts the focus on the account's first row where it is listed.
    void cariyeOdaklan(qint64 cariId);

    void barYenileClick() override;
    void barYeniClick();
    void barDuzenleClick() override;
    void barCariAcilisClick();
    void barBorcDekontClick();
    void barAlacakDekontClick();
    void barEkstreyiAcClick();
    void barExcelClick() override;
    void barCariBakiyeClick();
    void barCariListeClick();

    // The commands of other subsystems' screens (statement, cash, bank, goods slips, summaries): each
    // screen registers what its item does with the focused account; items without one stay disabled.
    using Acici = std::function<void(TfrmCariListe &list, qint64 cariId)>;
    // `kayitGosterir`: the screen shows stored records (the statement, totals, an entry form with balances), so
    // a user without the read right is refused before it opens; say false only for a screen that shows none.
    static void aciciKaydet(const QString &komut, Acici acici, bool kayitGosterir = true);
    void komutlariGuncelle();
    // Runs a registered command for the focused account; false when none is registered.
    bool komutCalistir(const QString &komut);

    // The print's preview; tests put a PDF export in its place.
    static RaporGoster raporGoster;

protected:
    void ilkGosterim() override;

private:
    TfrmCariIslem *cariIslemAc(const QString &kod);
    bool yazdir(const QString &bilesen, const QString &sablon, bool bakiyeTop);
    bool m_yeniOkundu = false;
};

extern TfrmCariListe *frmCariListe;

// The main menu's "Cari Kayıt Listesi": creates the list (a child of the main window when there is one)
// or brings the open one to the front.
TfrmCariListe *cariListeAc();

// A new movement of the kind (CA, BD, AD) with no account chosen and no list behind it, owned by the main
// window: the quick toolbar's notes for a user without the read right, who may enter but not list.
TfrmCariIslem *yeniCariIslemAc(const QString &kod);

// Registers the account screens' commands with the main window's catalogue (done once).
void komutlariKaydet();

} // namespace accounts
