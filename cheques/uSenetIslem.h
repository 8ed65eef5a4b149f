#pragma once

// The note operation dialog: the cheque dialog's twin (uCekIslem.h) with the guarantors in place of the bank, and
// the partial collection and payment of notes (cheques/sntparca.h): the group of the new part and the parts so far,
// and "Parçaları Sil" for an own note.

#include "cheques/sntparca.h"
#include "cheques/uCekIslem.h"

#include <functional>
#include <optional>

class QGroupBox;

namespace cheques {

class TfrmSenetIslem : public CekSenetIslemFormu
{
    Q_OBJECT
public:
    explicit TfrmSenetIslem(QWidget *owner);
    ~TfrmSenetIslem() override;

    // The partial group gbParcali: the new part (txtTahOdmTut), the parts so far (txtTahOdmEdilenTut), each with
    // its currency box following the note's.
    QGroupBox *gbParcali;
    ui::AmountEdit *txtTahOdmTut, *txtTahOdmEdilenTut;
    ui::ComboBox *txtParaAdi2, *txtParaAdi3;
    QAction *barParcalariSil;

    // The opener of a partial operation: the note's fields as for the other operations, the default cash box,
    // the radio hidden, the partial group shown with the parts so far; "Parçaları Sil" for an own note only.
    void parcaliDoldur(const Belgesi &b, Parca parca);
    // The partial operation the dialog was opened for; none for the other operations.
    std::optional<Parca> parca() const { return m_parca; }
    ParcaIstegi parcaIstegi() const;

    void barKaydetClick() override;
    void barParcalariSilClick();

private:
    std::optional<Parca> m_parca;
};

extern TfrmSenetIslem *frmSenetIslem;

// The partial operation's dialog for the stored note, filled, not shown yet; nullptr when the note is gone.
TfrmSenetIslem *parcaliFormHazirla(QWidget *parent, qint64 senetId, Parca parca);
// The note list's opener: the read right, the dialog shown modally. False when nothing was shown.
bool parcaliIslemAc(QWidget *parent, qint64 senetId, Parca parca);

} // namespace cheques
