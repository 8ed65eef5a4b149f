#pragma once

// The four prints of a stored service invoice: the internal copy, the official invoice with and without
// withholding and the official waybill. Each reads the invoice as saved, loads its template from "RAPORLAR" into
// its report component and fills the named objects; the amounts, the VAT breakdown by rate and the amount in
// words all come from the stored rows, never from the boxes of a form.

#include "core/uDmDac.h"

#include <QString>

#include <functional>

class QWidget;

namespace report {
class Report;
}

namespace services {

enum class HizBaski {
    Fatura,     // "Faturayı Yazdır": rpHizFatura, "rpHizFatura.fr3"
    Resmi,      // "Faturayı Yazdır [Resmi]": rpHizFaturaResmi, "rpHizFatResmi.fr3"
    Tevkifatli, // "Tevkifatlı Fatura Yazdır [Resmi]": rpHizFaturaTev, "rpHizFatResmiTev.fr3"
    Irsaliye    // "İrsaliyeyi Yazdır [Resmi]": rpHizIrsaliye, "rpHizIrsResmi.fr3"
};

struct HizBaskiIstegi
{
    HizBaski tur = HizBaski::Fatura;
    qint64 faturaId = 0;  // EditHizFaturaID; 0: never saved, nothing is printed
    QString baslik;       // the form's caption, for "FaturaIslemTipi"
    QString doviz = QStringLiteral("TL"); // txtParaAdi as "TL", "DOLAR", "EURO": the account balance's currency
};

inline const QString BaskiKayitYokMesaji = QStringLiteral("Yazdırılacak Kayıt Bulunamadı. Faturayı Kaydediniz.");

// The component and template file of a print.
QString baskiBileseni(HizBaski tur);
QString baskiSablonu(HizBaski tur);

// The report of the print, filled and ready to show; nullptr for a never-saved invoice (nothing said) and for an
// invoice whose header and lines are both gone (BaskiKayitYokMesaji shown, title "Eksik Bilgi").
report::Report *hizFaturaBaskisi(core::TfrmDmDac &dm, const HizBaskiIstegi &istek, QWidget *sahip = nullptr);

// Prepares the print and opens its preview through baskiGoster.
void hizFaturaYazdir(core::TfrmDmDac &dm, const HizBaskiIstegi &istek, QWidget *sahip = nullptr);
// How a prepared print is shown (the preview; tests export it instead).
extern std::function<void(report::Report &, QWidget *)> baskiGoster;

} // namespace services
