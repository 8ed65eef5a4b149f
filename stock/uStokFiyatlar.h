#pragma once

// The price picker "STOK FİYATLARI": for the item of the focused line of the document form that opened it (its
// owner), the prices defined on the card, the purchase and sales prices of every earlier document line and those
// of the invoice's account. A double click on a row or "Fiyatı Al" with a typed price puts that price, unchanged,
// into the FIYAT cell of the owner's focused line, once, and the picker closes.

#include "core/okumayetkisi.h"
#include "platform/db/rowset.h"
#include "platform/decimal/decimal.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class AmountEdit;
class DataGrid;
class RowSetData;
} // namespace ui

namespace stock {

// The five lists, oldest line first: the card's price rows (QryStokFiyat), the purchase (GIRISFIYAT) and sales
// (CIKISFIYAT) prices above 0 of every line of the item, and of the lines of the account's documents. Without an
// account nothing is read; an empty item reads no account lists. An ID that is not a number counts as 0.
struct StokFiyatListeleri
{
    db::RowSet tanimli, girisAlis, cikisSatis, cariGiris, cariCikis;
};
StokFiyatListeleri stokFiyatlariOku(const QString &cariId, const QString &stokId);

// Who receives the price, told by the owner's class: the goods invoice (any other owner with a line table),
// the stock slip or the retail screen.
enum class FiyatAlici { Fatura, StokFisi, Perakende };
FiyatAlici fiyatAlicisi(const QWidget *sahip);

// What a receiver of that kind (EditIslemTipi, trimmed) takes: the column of the defined prices (ALISFIYAT or
// SATISFIYAT; none: nothing is written and the picker stays open) and whether its line grid then takes the focus
// on the quantity.
enum class TanimliFiyat { Yok, Alis, Satis };
struct FiyatHedefi
{
    TanimliFiyat tanimli = TanimliFiyat::Yok;
    bool miktaraOdaklan = false;
};
FiyatHedefi fiyatHedefi(FiyatAlici alici, const QString &islemTipi);

// It shows stored prices: without the read right it refuses instead of showing.
class TfrmStokFiyatlar : public core::OkumaKontrolluDialog
{
    Q_OBJECT
public:
    explicit TfrmStokFiyatlar(QWidget *owner);
    ~TfrmStokFiyatlar() override;

    QLabel *lblStokAdi = nullptr;
    QLineEdit *EditCariID = nullptr; // the invoice's account, as text; may be empty
    QLineEdit *EditStokID = nullptr; // the line's item, as text
    ui::AmountEdit *txtStokFiyati = nullptr;
    QPushButton *btnFiyatiAl = nullptr;
    // Defined prices; used purchase / sales prices; the account's purchase / sales prices.
    ui::DataGrid *cxGrid1 = nullptr, *cxGrid4 = nullptr, *cxGrid3 = nullptr, *cxGrid2 = nullptr, *cxGrid5 = nullptr;

    // Reads the five lists for EditCariID and EditStokID (done when the picker is first shown).
    void fiyatlariYukle();

    void btnFiyatiAlClick();
    // A double click on `grid`: the price of its focused row, whichever cell was clicked.
    void gridCiftTiklandi(ui::DataGrid *grid);

    // The price written into the owner's line; nothing until one is.
    const std::optional<decimal::Decimal> &yazilanFiyat() const { return m_yazilan; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Writes the price into the owner's focused line as its kind allows (none: nothing), at most once.
    void fiyatiAl(std::optional<decimal::Decimal> fiyat);
    std::shared_ptr<ui::RowSetData> m_tanimli, m_girisAlis, m_cikisSatis, m_cariGiris, m_cariCikis;
    std::optional<decimal::Decimal> m_yazilan;
    bool m_yuklendi = false;
};

extern TfrmStokFiyatlar *frmStokFiyatlar;

// The owner's "Stok İçin Kullanılan Fiyatlar" and a double click on one of its lines: the picker owned by `form`
// for its focused line (STOKCINSI, STOKID) and its EditCariID, shown modally; the price written, if any.
std::optional<decimal::Decimal> stokFiyatlariAc(QWidget *form);

} // namespace stock
