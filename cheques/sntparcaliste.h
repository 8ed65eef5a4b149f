#pragma once

// The lists of a note's parts (TfrmSntMusParTahList, TfrmSntSirParOdmList): the cash rows of the parts in the
// note's currency (QrySntParTahList / QrySntParOdmList), with their sum. Fixed-size dialogs opened modally from
// the note list; read-only.

#include "cheques/sntparca.h"

#include <QDialog>

#include <memory>

class QAction;

namespace ui {
class ComboBox;
class DataGrid;
class RowSetData;
} // namespace ui

namespace cheques {

class SntParcaListesi : public QDialog
{
    Q_OBJECT
public:
    Parca parca() const { return m_parca; }

    // The note whose parts are shown (MID) and, invisible, its currency (DV: item 0, 1, 2 for "TL", "DOLAR",
    // "EURO").
    qint64 senetId = 0;
    ui::ComboBox *txtParaAdi;
    ui::DataGrid *grid;
    QAction *barKayitBul, *barKapat;

    // Reads the parts again (what showing the window does).
    void oku();
    const std::shared_ptr<ui::RowSetData> &veri() const { return m_veri; }

protected:
    SntParcaListesi(QWidget *owner, Parca parca);
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Parca m_parca;
    std::shared_ptr<ui::RowSetData> m_veri;
};

// The note list's "Parçalı Senet Hareketlerini Göster": the part list of the note in its currency, shown modally.
void parcaListesiAc(QWidget *liste, Parca parca, qint64 senetId, const QString &doviz);
// The list of that kind, not shown yet, owned by `liste`.
SntParcaListesi *parcaListesiHazirla(QWidget *liste, Parca parca, qint64 senetId, const QString &doviz);

} // namespace cheques
