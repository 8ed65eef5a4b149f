#pragma once

// The prints of a stored retail slip on the 80 mm roll (rpPerakendeFat): the preview (F8), the automatic print
// after a save in one or two copies, the PDF and the WhatsApp send. Everything reads the slip back from the
// database (header, lines, stored totals); only the cash given and the change come from the screen.

#include "sales/perakendeislem.h"

#include <QString>

#include <functional>

class QWidget;

namespace report {
class Report;
}
namespace wa {
class Inject;
}

namespace sales {

// What a print takes from the retail screen besides the stored slip.
struct PerakendeBaskiKaynagi
{
    qint64 fisId = 0;                            // EditPerakendeID
    PerakendeSayfa sayfa = PerakendeSayfa::Kasa; // the active payment page
    qint64 cariId = 0;                           // EditCariID (page 2)
    QString hedefAdi;                            // txtKasaAdi, txtBankaHesap or txtUnvanSirket of the page
    QString verilenPara, paraUstu;               // txtVerilenPara, txtParaUstu as shown
    QString telefon;                             // txtTelefonNo
};

inline const QString PerakendeBileseni = QStringLiteral("rpPerakendeFat");
inline const QString PerakendeSablonu = QStringLiteral("rpPerakendeFat.fr3");
inline const QString KaydedilmemisFisMesaji = QStringLiteral("ÖNCELİKLE FİŞİ KAYDETMELİSİNİZ...");
inline const QString EksikTelefonMesaji = QStringLiteral("Telefon numaranızı eksik girdiniz. Tekrar giriniz...");

// Binds the datasets to the stored slip, loads the template and fills DovizAdi, VerilenPara and ParaUstu; for the
// WhatsApp copy of an account slip the remaining balance is shown. nullptr without an id or when the slip is
// gone (KayitYokMesaji in *hata). Throws db::Error.
report::Report *perakendeBaskiHazirla(const PerakendeBaskiKaynagi &k, bool whatsapp = false, QString *hata = nullptr);

// How a prepared print is shown (the preview) and printed without a dialog (the default printer); tests write the
// file instead.
extern std::function<void(report::Report &, QWidget *)> perakendeRaporGoster;
extern std::function<bool(report::Report &)> perakendeRaporBas;

// "Fişi Yazdır" (F8): the preview of the saved slip; an unsaved slip gets KaydedilmemisFisMesaji. False when nothing
// was shown.
bool perakendeYazdir(const PerakendeBaskiKaynagi &k, QWidget *parent = nullptr);
// The automatic print after a save: one copy, two with `ikiKere`, without a dialog. The copies printed.
int perakendeOtomatikYazdir(const PerakendeBaskiKaynagi &k, bool ikiKere);

// PdfKlasoru + "Perakende Fiş " + the target's name + ".pdf"; empty when it would not lie inside the folder.
QString perakendePdfYolu(const QString &hedefAdi);
// The WhatsApp copy written as that PDF, overwriting: its path, or empty with the reason in *hata (an unsaved
// slip: KaydedilmemisFisMesaji). Shows nothing. Throws nothing.
QString perakendePdfYaz(const PerakendeBaskiKaynagi &k, QString *hata = nullptr);

// "Gönder": a trimmed number of 10 characters or fewer gets EksikTelefonMesaji, an unsaved slip
// KaydedilmemisFisMesaji, both before any file is written; then core's send sequence with the caption
// "Kesilen Fatura". `denendi` runs once the component was asked to send.
bool perakendeGonder(const PerakendeBaskiKaynagi &k, wa::Inject &inject, std::function<void()> denendi = {});

} // namespace sales
