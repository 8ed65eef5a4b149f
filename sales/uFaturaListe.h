#pragma once

// The receipt list "Fiş Listesi": every goods document (invoices and their returns, retail slips, entry and exit
// slips), newest first, with the lines of the focused document under it. From here every new goods document is
// started, and a stored one opens for editing or deleting in the form of its kind; the list itself writes nothing.

#include "core/listeformu.h"

#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace stock {
class TfrmStokFisi;
}

namespace sales {

class TfrmFatura;

class TfrmFaturaListe : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    explicit TfrmFaturaListe(QWidget *owner = nullptr);
    ~TfrmFaturaListe() override;

    ui::DataGrid *grFatura;    // the documents
    ui::DataGrid *grFaturaHar; // the focused document's lines
    QAction *barYeni, *barDuzenle, *barSil, *barYenile, *barKayitBul, *barFiltrele, *barFaturalar,
        *barAcilisFisHrkt, *barExcel, *barKapat;
    QMenu *popupYeni, *barFaturaRadio;
    QActionGroup *turGrubu;
    // The documents opened by "Yeni Fiş": they belong to the list and go with it.
    QVector<QPointer<TfrmFatura>> FormFatura;
    QVector<QPointer<stock::TfrmStokFisi>> FormStokFisi;

    const std::shared_ptr<ui::RowSetData> &belgeler() const { return m_belgeler; }
    const std::shared_ptr<ui::RowSetData> &satirlar() const { return m_satirlar; }
    // The focused header (0: none).
    qint64 odakBelge() const;
    // The header whose lines the lower grid shows (0: none).
    qint64 satirlariGosterilen() const { return m_satirBelgesi; }
    // The kind the type filter keeps ("SF" ...; empty: every kind).
    const QString &secilenTur() const { return m_tur; }

    // Re-reads every header in the chosen kind, the focused one kept; then the focused document's lines.
    Q_INVOKABLE void barYenileClick() override;
    // The focused document in the form of its kind, for editing or (through Sil) for deleting.
    void barDuzenleClick() override;
    // The type filter's item by its kind code ("SF" ...; empty: "Tüm Fişler").
    void turSec(const QString &islemTipi);
    // An item of "Yeni Fiş" by its name (barSatisFaturasi ...); the form it opened.
    QWidget *yeniBelge(const QString &oge);
    void tarihFiltresiUygula() override;

    // The opener of a stored document of one TIPI ("CF", "PF", "SF"), with its id and whether it opens for
    // deleting. A TIPI without one opens nothing.
    using BelgeAcici = std::function<void(TfrmFaturaListe &liste, qint64 id, bool silme)>;
    static void belgeAciciKaydet(const QString &tipi, BelgeAcici acici);

protected:
    void ilkGosterim() override;

private:
    void satirlariOku(bool zorla = false);
    // The rows of the headers a save named, read again in place; false when the list must be read whole.
    bool belgeleriYenile(const QList<qint64> &idler);
    int satirBul(qint64 id) const;
    void odaklan(qint64 id);
    int yerBul(const QVector<db::Value> &satir) const;
    std::shared_ptr<ui::RowSetData> m_belgeler, m_satirlar;
    QString m_tur;
    qint64 m_satirBelgesi = 0;
    bool m_satirlarBekliyor = false;
};

extern TfrmFaturaListe *frmFaturaListe;

// The menu's "Fiş Listesi" and "Stok Fiş Listesi": creates the list or brings it to the front.
TfrmFaturaListe *faturaListesiAc();

// The text the list shows when the focused document is gone.
QString belgeSilinmisMesaji(const QString &fatKod);

} // namespace sales
