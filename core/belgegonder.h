#pragma once

// Sending a document as a PDF file over WhatsApp Web, for every screen that sends one (the account statement
// now; the invoices, retail slips and quotations the same way): the file's name and place in PdfKlasoru, the
// chat id of a mobile number, the connect and reset commands, and the send sequence over the main window's
// WhatsApp component. Nothing here knows which document it sends.

#include <QString>

#include <functional>

namespace wa {
class Inject;
}

namespace core {

// A title (the account's) as part of a file name: no path separators, no "..", no control or format characters
// (white space becomes a blank), no leading '-' or '.', no trailing '.', at most 100 characters; "Cari" when
// nothing is left.
QString guvenliDosyaAdi(const QString &unvan);

// onEk + the safe title + ".pdf" in PdfKlasoru ("Cari Ekstre " + title ...); empty when there is no PDF folder
// or the result would not lie directly inside it.
QString belgePdfYolu(const QString &onEk, const QString &unvan);

// Makes the place for writing `yol`: its folder made when missing, and whatever stands under the name (a link
// too) removed, so the file is replaced and never written through. Empty, or the reason it cannot be written.
QString belgePdfYeriniHazirla(const QString &yol);

// A phone number in WhatsApp's form: digits only, leading zeros dropped, "90" before ten digits.
QString TelefonNoDuzenle(const QString &telefon);
// Whether the computer is online as the operating system sees it.
bool InternetVarMi();

// The chat id of a mobile number ("0 532 123 45 67" -> "905321234567@c.us"); empty when it has no digits.
QString whatsappSohbetKimligi(const QString &cepTelefonu);

// The main window's component (nullptr without a main window).
wa::Inject *Inject1();

// "Bağlan": without internet says so; else starts pairing when not paired and shows the component's window.
void whatsappBaglan(wa::Inject &inject);

// "WhatsApp Resetle": when connected, logs out and closes the browser after `beklemeMs`.
void whatsappResetle(wa::Inject &inject, int beklemeMs = 3000);

// One send of a document.
struct BelgeGonderimi
{
    QString cepTelefonu; // the account's CEPTEL1
    QString aciklama;    // the caption sent with the file
    QString belgeAdi;    // the document in the failure sentence: "<belgeAdi> WhatsApp ile gönderilemedi."
    // Writes the PDF and gives its path, or empty with the reason in *hata.
    std::function<QString(QString *hata)> pdfYaz;
    // Once the component was asked to send, whether it started or not (the screen takes its focus back).
    std::function<void()> denendi;
};

// The send sequence. While another send runs nothing happens (no message, no PDF); a number without digits is
// refused with a message before any PDF is written; then the PDF is written and handed to the component.
// True when the component started the send; Session::WhatsAppMesgul stays set until the component reports the
// send's end, and a failure then is shown.
bool belgeGonder(const BelgeGonderimi &g, wa::Inject &inject);

} // namespace core
