#pragma once

// The bank account list: every account once per currency it has movements in, with money in, money out and
// the balance; the launcher of the card, the statement, every bank entry kind and the transfers.

#include "core/listeformu.h"

#include <QStringList>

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

namespace cashbank {

// "Yeni İşlem" of the list and of the statement: the seven entry kinds and the two transfers, in groups.
// `kind` opens an entry kind ("HA" ...); the transfer items run their registered opener (disabled without).
QMenu *hesapIslemMenusu(QWidget *form, const std::function<void(const QString &kod)> &kind);
// The openers of the screens other parts of the program own: "barHesapVirman", "barHesaptanKasaya" (the
// transfers) and "barAylikBakiye" (the monthly balance report); run behind the read right.
void hesapAciciKaydet(const QString &ad, std::function<void()> acici);
bool hesapAciciCalistir(const QString &ad);

class TfrmBnkHesapList : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmBnkHesapList(QWidget *owner = nullptr);
    ~TfrmBnkHesapList() override;

    ui::DataGrid *grHesapList;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barHesapIslemler, *barEkstreyiAc,
        *barAylikBakiye, *barExcel, *barYazdir, *barKapat;
    QMenu *popupHesapIslemler;

    // The account of the focused row; 0 when the list is empty.
    qint64 odakliHesapId() const;

    void barYenileClick() override;
    void barYeniClick();
    // The card of the focused account, for editing or (EditSil "1") deleting.
    void barDuzenleClick() override;
    void barEkstreyiAcClick();
    void barYazdirClick();
    // A new entry of the kind for the focused account; "Hesap Kaydı Olmalıdır" on an empty list.
    void yeniIslem(const QString &kod);

    static RaporGoster raporGoster;
    report::Report *yazdirmaHazirla();

protected:
    void ilkGosterim() override;

private:
    std::shared_ptr<ui::RowSetData> m_liste;
};

extern TfrmBnkHesapList *frmBnkHesapList;

TfrmBnkHesapList *bnkHesapListAc();

// Registers the bank screens' commands: the main menu, the account list's and statement's bank items and the
// statement's dispatcher rows (done once).
void bankaKomutlariniKaydet();

} // namespace cashbank
