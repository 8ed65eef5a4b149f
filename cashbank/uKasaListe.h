#pragma once

// The cash box list: every box once per currency it has movements in, with in, out and balance; the launcher
// of the card, the statement, every cash movement kind and the transfers, with Excel and the print.

#include "core/listeformu.h"

#include <QPointer>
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

namespace cashbank {

class TfrmKasaIslem;

class TfrmKasaListe : public core::ListeFormu
{
    Q_OBJECT
public:
    explicit TfrmKasaListe(QWidget *owner = nullptr);
    ~TfrmKasaListe() override;

    ui::DataGrid *grKasaListe = nullptr;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barKasaIslemler, *barEkstreyiAc,
        *barAylikBakiye, *barExcel, *barYazdir, *barKapat;
    QMenu *PopupKasaIslemler = nullptr;
    QAction *barKasaAcilis, *barKasaGiris, *barKasaCikis, *barKasaTahsilat, *barKasaOdeme, *barKasaVirman,
        *barKasadanHesaba;

    QVector<QPointer<TfrmKasaIslem>> FormKasaIslem;

    // The box of the focused row; 0 when the list is empty.
    qint64 odakliKasaId() const;
    // The rows on screen (QryKasaListe).
    const std::shared_ptr<ui::RowSetData> &veri() const { return m_veri; }

    void barYenileClick() override;
    void barYeniClick();
    void barDuzenleClick() override;
    void barEkstreyiAcClick();
    void barYazdirClick();
    // A new cash movement of the kind for the focused box; nullptr (with "Kasa Kaydı Olmalıdır") for an empty list.
    TfrmKasaIslem *kasaIslemAc(const QString &kod);

    // Screens of other parts (transfers, the monthly balance) register what their item opens.
    using Acici = std::function<void(TfrmKasaListe &list, qint64 kasaId)>;
    static void aciciKaydet(const QString &komut, Acici acici, bool kayitGosterir = true);
    void komutlariGuncelle();

    static RaporGoster raporGoster;

protected:
    void ilkGosterim() override;

private:
    std::shared_ptr<ui::RowSetData> m_veri;
};

extern TfrmKasaListe *frmKasaListe;

// The main menu's "Kasa Listesi": creates the list or brings it to the front.
TfrmKasaListe *kasaListeAc();

} // namespace cashbank
