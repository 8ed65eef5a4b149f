#pragma once

// The quotation, order and production list: one tab per kind, each the kind's slips newest first with the
// lines of the focused slip below them. New slips of the tab's kind are made here, stored ones opened for
// editing and for deleting; the date filter and Excel work on the active tab.

#include "core/listeformu.h"

#include <QPointer>
#include <QVector>

#include <array>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace services {

class TfrmTekSipFisi;

class TfrmTekSipListesi : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmTekSipListesi(QWidget *owner = nullptr);
    ~TfrmTekSipListesi() override;

    QTabWidget *cxPageControl1;
    // Master views (headers) and detail views (the focused slip's lines) of the three tabs.
    ui::DataGrid *grTeklifDBTableView1, *grSiparisDBTableView1, *grUretimDBTableView1;
    ui::DataGrid *grTeklifDBTableView2, *grSiparisDBTableView2, *grUretimDBTableView2;
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;
    QMenu *PopupTekSip;
    // The slip windows this list opened; they belong to it and close with it.
    QVector<QPointer<TfrmTekSipFisi>> FormTekSip;

    ui::DataGrid *anaGridi(int sekme) const;
    ui::DataGrid *detayGridi(int sekme) const;
    const std::shared_ptr<ui::RowSetData> &basliklar(int sekme) const { return m_rows[size_t(sekme)]; }
    const std::shared_ptr<ui::RowSetData> &satirlar(int sekme) const { return m_har[size_t(sekme)]; }

    // The active tab: caption, "new" button, its rows read again.
    void cxPageControl1Change();
    // A new slip of the active tab's kind.
    TfrmTekSipFisi *barYeniClick();
    // The focused slip for editing, or (through Sil) for deleting; nothing on an empty tab.
    void barDuzenleClick() override;
    Q_INVOKABLE void barYenileClick() override;
    void tarihFiltresiUygula() override;
    void tarihFiltreYenile() override { cxPageControl1Change(); }

protected:
    void ilkGosterim() override;
    ui::DataGrid *bulunacakGrid() const override;

private:
    void sekmeOku(int sekme);
    void satirlariOku(int sekme);
    std::array<std::shared_ptr<ui::RowSetData>, 3> m_rows, m_har;
    std::array<qint64, 3> m_harFis{{-1, -1, -1}};
    std::array<bool, 3> m_okundu{{false, false, false}};
};

extern TfrmTekSipListesi *frmTekSipListesi;

// Creates the list as a child of the main window or brings it to the front, on tab `sekme`.
TfrmTekSipListesi *tekSipListesiAc(int sekme);
// The menu's "Teklif Listesi" (tab 0), "Sipariş Listesi" (tab 1) and "Üretim Listesi" (tab 2).
void tekSipKomutlariniKaydet();

} // namespace services
