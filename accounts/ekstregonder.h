#pragma once

// The account statement's WhatsApp commands: "Bağlan", the three sends of a statement as PDF to the account's
// mobile number ("Ekstreyi Gönder", "Ayrıntılı Ekstreyi Gönder", "Ayrıntılı Ekstre2 Gönder") and
// "WhatsApp Resetle". Plain functions over the statement and the WhatsApp component; the statement's
// actions call them with the main window's Inject1.

#include "accounts/ekstrebaski.h"

#include <QString>

#include <functional>

namespace wa {
class Inject;
}

namespace accounts {

class TfrmCariHarList;

// The PDF of a send: ekstrePdfYaz unless replaced (tests count the files written).
using EkstrePdfYazici = std::function<QString(TfrmCariHarList &, EkstreBaski, QString *hata)>;
extern EkstrePdfYazici ekstrePdfYazici;

// The chat id of a mobile number ("0 532 123 45 67" -> "905321234567@c.us"); empty when it has no digits.
QString whatsappSohbetKimligi(const QString &cepTelefonu);

// "Bağlan": without internet says so; else starts pairing when not paired and shows the component's window.
void whatsappBaglan(wa::Inject &inject);

// A send. Nothing happens without a chosen account or while another send runs (no message, no PDF); an
// account without a mobile number is refused with a message. True when the component started the send;
// WhatsAppMesgul stays set until the component reports the send's end.
// `tur` is Ekstre, Ayrintili or Ayrintili2.
bool ekstreGonder(TfrmCariHarList &ekstre, EkstreBaski tur, wa::Inject &inject);

// "WhatsApp Resetle": when connected, logs out and closes the browser after `beklemeMs`.
void whatsappResetle(wa::Inject &inject, int beklemeMs = 3000);

// The main window's component (nullptr without a main window).
wa::Inject *Inject1();

// Puts "Bağlan" on the statement's toolbar and the sends and "WhatsApp Resetle" into its reports drop-down.
void ekstreGonderimKomutlariniEkle(TfrmCariHarList &ekstre);

} // namespace accounts
