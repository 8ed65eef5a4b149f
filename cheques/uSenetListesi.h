#pragma once

// The note list: the cheque list's window over the notes (cheques/uCekListesi.h).

#include "cheques/sntparca.h"
#include "cheques/uCekListesi.h"

namespace cheques {

class TfrmSenetListesi : public CekSenetListesi
{
    Q_OBJECT
public:
    explicit TfrmSenetListesi(QWidget *owner = nullptr);
    ~TfrmSenetListesi() override;

    // The items of the parts: "Parçalı Kasa Tahsil" (barParcaliKasaTahsil), "Parçalı Senet Kasadan Ödeme"
    // (barParKasaOdeme), offered where a part may be taken; "Parçalı Senet Hareketlerini Göster" of each tab
    // (barParMusSntHareket, barParSirSntHareket), offered on any row.
    QAction *barParcaliKasaTahsil, *barParKasaOdeme, *barParMusSntHareket, *barParSirSntHareket;
    // What they open: the partial operation's dialog (parcaliIslemAc) and the part list (parcaListesiAc).
    static std::function<void(QWidget *liste, qint64 senetId, Parca parca)> parcaliAcici;
    static std::function<void(QWidget *liste, Parca parca, qint64 senetId, const QString &doviz)> parcaListesiAcici;
    // The focused note of the tab is settled in parts: its part list, else "Seçilen Senet Parçalı Senet Değildir. ".
    void parcaHareketleriGoster(Parca parca);

protected:
    void parcaMenusunuGuncelle(Parca parca);
    void parcaliCalistir(Parca parca);
    // On the received, own and slip tabs a wheel step moves the focus one row instead of scrolling.
    bool eventFilter(QObject *o, QEvent *e) override;
};

extern TfrmSenetListesi *frmSenetListesi;

// The menu's "Senet Listesi": creates the list or brings it to the front.
TfrmSenetListesi *senetListesiAc();

} // namespace cheques
