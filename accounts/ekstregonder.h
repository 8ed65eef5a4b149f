#pragma once

// The account statement's WhatsApp commands: "Bağlan", the three sends of a statement as PDF to the account's
// mobile number ("Ekstreyi Gönder", "Ayrıntılı Ekstreyi Gönder", "Ayrıntılı Ekstre2 Gönder") and
// "WhatsApp Resetle", over core's send sequence (core/belgegonder.h) and the main window's Inject1.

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

// A send (core::belgeGonder). Nothing happens without a chosen account or while another send runs (no
// message, no PDF); an account without a mobile number is refused with a message. True when the component
// started the send; WhatsAppMesgul stays set until the component reports the send's end.
// `tur` is Ekstre, Ayrintili or Ayrintili2.
bool ekstreGonder(TfrmCariHarList &ekstre, EkstreBaski tur, wa::Inject &inject);

// Puts "Bağlan" on the statement's toolbar and the sends and "WhatsApp Resetle" into its reports drop-down.
void ekstreGonderimKomutlariniEkle(TfrmCariHarList &ekstre);

} // namespace accounts
