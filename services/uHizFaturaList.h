#pragma once

// "Hizmet Fiş Listesi": every service invoice, newest first, with the lines of the focused one below it; the
// place where service invoices are made (sale or purchase, with or without an account), opened for editing
// and for deleting. The data module's queries over the stored invoices are registered here too: the invoice
// form loads with them and the earlier-firm picker lists with them.

#include "core/listeformu.h"
#include "core/uDmDac.h"

#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>

class QAction;
class QMenu;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace services {

class TfrmHizFatura;

namespace Sorgu {
inline const QString QryHizFaturaList = QStringLiteral("QryHizFaturaList");
} // namespace Sorgu

namespace Sql {
// Every header with its texts (ISLEMTIPI, VADEDRM, GCKOD shown as the lists show them, the stored kind as
// ISLEMTIPIKOD), the account's, cash box's and bank account's names, newest date first.
extern const QString QryHizFaturaList;
} // namespace Sql
// Registers it and the invoice's own queries (services/hizfatura.h).
void hizFaturaListeSorgulariniKaydet();
// Every row of a named query of either.
db::RowSet hizFaturaListeOku(const QString &sorgu, const core::Params &p = {});

class TfrmHizFaturaList : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmHizFaturaList(QWidget *owner = nullptr);
    ~TfrmHizFaturaList() override;

    ui::DataGrid *grHizFatura;    // master view grHizFaturaDBTableView1 over DsHizFaturaList
    ui::DataGrid *grHizFaturaHar; // detail view grHizFaturaDBTableView2: the focused invoice's lines
    QAction *barYeni, *barHizSatisFatura, *barHizAlisFatura, *barCarisizHizSatisFat, *barCarisizHizAlisFat,
        *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiltrele, *barExcel, *barKapat;
    QMenu *popupYeni, *PopupHizmet;
    // The invoices this list opened; they belong to the main window and outlive the list.
    QVector<QPointer<TfrmHizFatura>> FormHizFatura;

    const std::shared_ptr<ui::RowSetData> &faturalar() const { return m_rows; }
    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_har; }

    // A new invoice of the kind; with an account, preset with the account of the account statement or the
    // account list when one of those is the active window.
    TfrmHizFatura *yeniFaturaAc(const QString &islemTipi, bool carisiz);
    // The focused invoice for editing, or (through Sil) for deleting; nothing on an empty list.
    void barDuzenleClick() override;
    Q_INVOKABLE void barYenileClick() override;
    void tarihFiltresiUygula() override;
    // The dialog only sets the range: nothing is read again.
    void tarihFiltreYenile() override {}

protected:
    void ilkGosterim() override;

private:
    void satirlariOku();
    std::shared_ptr<ui::RowSetData> m_rows, m_har;
    qint64 m_harFatura = -1;
};

extern TfrmHizFaturaList *frmHizFaturaList;

// Creates the list as a child of the main window or brings it to the front.
TfrmHizFaturaList *hizFaturaListAc();

} // namespace services

namespace services {
// The menu's "Hizmet Fişi" and the account statement's rows of service invoices (HSF, HAF).
void formKomutlariniKaydet();
} // namespace services
