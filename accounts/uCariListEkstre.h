#pragma once

// The account picker: the one dialog through which document and list forms choose an account. The opener
// sets exactly one back-pointer to itself and shows the picker modally; taking a row writes the account into
// the opener's own fields (by their names) and closes the picker.

#include "core/listediyalogu.h"
#include "core/secici.h"

#include <QPointer>

class QAction;

namespace ui {
class DataGrid;
class MemTable;
} // namespace ui

namespace accounts {

// What the bulk debit and credit forms offer the picker: the in-memory table that collects the chosen
// accounts (MemTopluBorc / MemTopluAlacak). Their header boxes are read by name: txtTarih, txtSaat,
// txtAciklama, txtTopTutar, txtParaAdi, txtIslemAdi.
class TopluCariHedefi
{
public:
    virtual ~TopluCariHedefi() = default;
    virtual ui::MemTable &topluTablo() = 0;
};

class TfrmCariListEkstre : public core::ListeDiyalogu
{
    Q_OBJECT
public:
    explicit TfrmCariListEkstre(QWidget *owner = nullptr);
    ~TfrmCariListEkstre() override;

    ui::DataGrid *cxGrid1 = nullptr; // view cxGrid1DBTableView1 over DsCariListe
    QAction *barCariEkle, *barYenile, *barKaydiAl, *barKapat;

    // Back-pointers, tested in this order when a row is taken; the first one set is served.
    // The statement and the stock totals take the account in their box barKayitSec / barCariSec and are
    // refreshed through their barYenileClick (an invokable method); the others get fields written.
    QPointer<QWidget> CariAlEkstre;      // TfrmCariHarList
    QPointer<QWidget> CariAlStokToplam;  // TfrmCariStokToplam
    QPointer<QWidget> CariAlPerakende;   // TfrmPerakende
    QPointer<QWidget> CariAlFatura;      // TfrmFatura
    QPointer<QWidget> CariAlHizFatura;   // TfrmHizFatura
    QPointer<QWidget> CariAlStokFisi;    // TfrmStokFisi
    QPointer<QWidget> CariAlTekSipFisi;  // TfrmTekSipFisi
    QPointer<QWidget> CariAlTopluBorc;   // TfrmCariTopluBorc (a TopluCariHedefi)
    QPointer<QWidget> CariAlTopluAlacak; // TfrmCariTopluAlacak (a TopluCariHedefi)

    void barYenileClick() override;
    void barKaydiAlClick();
    void barCariEkleClick();

signals:
    // A row was taken: the account's columns, before the back-pointer is served.
    void satirAlindi(const core::SecilenSatir &satir);

protected:
    void ilkGosterim() override;
};

extern TfrmCariListEkstre *frmCariListEkstre;

// The picker's opener that other subsystems reach through core::seciciAc(core::Secici::Cari, ...): the role is
// the name of one back-pointer above. Registered by komutlariKaydet().
core::SecilenSatir cariSec(QWidget *hedef, const QString &rol);

} // namespace accounts
