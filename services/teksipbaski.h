#pragma once

// The prints of a stored slip ("rpTekSipFisi" for quotations and orders, "rpUretimFisi" for production slips),
// its PDF in the PDF folder and its send over WhatsApp. Everything reads the slip back from the database: the
// header, the lines with the stock names and the VAT breakdown by rate; the amount in words is the stored total.

#include "core/uDmDac.h"

#include <QString>

#include <functional>

class QWidget;

namespace report {
class Report;
}
namespace wa {
class Inject;
}

namespace services {

inline const QString TekSipKayitYokMesaji =
    QStringLiteral("Yazdırılacak Kayıt Bulunamadı. Kayıt işlemini Tamamlayınız.");
inline const QString TelefonYokMesaji = QStringLiteral("Telefon No bilgisi olmalıdır.");
inline const QString InternetYokMesaji = QStringLiteral("İnternet Açık Olmaldır.");

// The component and template of a kind ("TF", "SF" -> rpTekSipFisi; "UF" -> rpUretimFisi); empty for others.
QString tekSipBaskiBileseni(const QString &talepTuru);
QString tekSipBaskiSablonu(const QString &talepTuru);

// The print of the stored slip, filled and ready to show: the datasets dbTekSipFisi, dbTekSprsHar,
// dbTekSipKdvOran and dbSirAdresBil bound, "FaturaIslemTipi" the kind's title, and for quotations and orders
// "YaziylaTutar" the stored total in words of its currency and "DovizAdi" the currency. nullptr for a never-saved
// slip (nothing said) and for a slip whose header and lines are both gone (TekSipKayitYokMesaji in *hata).
report::Report *tekSipBaskisi(core::TfrmDmDac &dm, qint64 fisId, QString *hata = nullptr);

// How a prepared print is shown (the preview; tests export it instead).
extern std::function<void(report::Report &, QWidget *)> tekSipBaskiGoster;
// "Yazdır": the preview, or the message why not (title "Eksik Bilgi"). False when nothing was shown.
bool tekSipYazdir(core::TfrmDmDac &dm, qint64 fisId, QWidget *sahip = nullptr);

// The stored firm's title as a safe file name + ".pdf" in PdfKlasoru; empty when the result would not lie in it.
QString tekSipPdfYolu(const QString &firmaAdi);
// The print written as PDF into PdfKlasoru, overwriting (a link standing there is replaced): its path, or empty
// with the reason in *hata (empty and no reason for a never-saved slip). Shows nothing; throws nothing.
QString tekSipPdfYaz(core::TfrmDmDac &dm, qint64 fisId, QString *hata = nullptr);

// Whether the computer is online (tests replace it).
extern std::function<bool()> tekSipInternetVarMi;

// "Fişi WhastApp a Gönder": nothing for a never-saved slip; offline InternetYokMesaji ("Durum"); a slip gone
// TekSipKayitYokMesaji; a blank stored phone writes the PDF and says TelefonYokMesaji ("Eksik Bilgi"); else core's
// send sequence with the stored phone and the caption "Kesilen Fiş". True when the component started the send.
// `denendi` runs once the component was asked to send.
bool tekSipGonder(core::TfrmDmDac &dm, qint64 fisId, wa::Inject &inject, std::function<void()> denendi = {},
                  QWidget *sahip = nullptr);

} // namespace services
