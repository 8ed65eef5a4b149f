#pragma once
// The program's WhatsApp client against the stand-in page, for the send tests of the documents.

#include "core/session.h"
#include "platform/whatsapp/inject.h"
#include "tests/support/whatsapp/sahte_whatsapp.h"

#include <memory>

#include <gtest/gtest.h>

namespace test {

// A client pointed at `sahte`, its profile in the program folder.
inline std::unique_ptr<wa::Inject> sahteIstemci(const SahteWhatsApp &sahte)
{
    auto inject = std::make_unique<wa::Inject>();
    inject->setAdres(sahte.adres());
    inject->setProfilKlasoru(core::session().ProgramKlasoru + "TV_WhatsApp");
    inject->setBeklemeSuresi(8000);
    return inject;
}

// Closes the client and frees the program's WhatsApp for the next test.
inline void sahteIstemciKapat(std::unique_ptr<wa::Inject> &inject)
{
    inject.reset();
    // The browser writes a closed profile's last files a moment later, into the program folder.
    olanaKadar([] { return false; }, 300);
    core::session().WhatsAppMesgul = false;
}

// Pairs the client: the code page shown, the phone scans it.
inline void sahteEslestir(wa::Inject &inject, SahteWhatsApp &sahte)
{
    inject.FormQrCodeStart();
    sahte.eslestir();
    ASSERT_TRUE(olanaKadar([&] { return inject.Auth(false); }));
}

// Whether the client finished sending and the page got at least `beklenen` files.
inline bool sahteGonderimBitti(wa::Inject &inject, const SahteWhatsApp &sahte, int beklenen)
{
    return olanaKadar([&] { return !inject.gonderiyor() && sahte.gonderilenler.size() >= beklenen; }, 15000);
}

} // namespace test
