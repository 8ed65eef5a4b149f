// Start-up registration in a process of its own: nothing but the static initialisers has run before the test.
// The subsystems register their commands and queries only through the registration functions the program
// calls at start, never from a static initialiser, whose running depends on the linker keeping its object.

#include "app/altsistemler.h"
#include "core/commandcatalog.h"
#include "core/secici.h"
#include "core/uDmDac.h"

#include <gtest/gtest.h>

namespace {

TEST(BaslangicKaydi, CommandsAndQueriesAreRegisteredByTheStartUpCallsOnly)
{
    const char *const komutlar[] = {"niKasaListesi", "niKasaEkstre",  "btnTahsilat",  "btnOdeme",
                                    "niCariKayitListesi", "btnBorc", "btnAlacak", "niGelirTanim",
                                    "niGiderTanim", "niCariEkstre", "niStokListesi"};
    // The login's look-ups and the queries other subsystems open by name.
    const char *const sorgular[] = {"QryCariLookup", "QryCariHarBul", "QryCariKayitBul", "QryStokLookup",
                                    "QryStokDepo",   "QryGelirAdi",   "QryGiderAdi"};
    for (const char *k : komutlar)
        EXPECT_FALSE(core::komutAcicisiVar(QString::fromLatin1(k))) << k << " before the start-up calls";
    // The pickers other subsystems ask core for.
    const core::Secici seciciler[] = {core::Secici::Cari, core::Secici::Stok};
    for (core::Secici s : seciciler)
        EXPECT_FALSE(core::seciciVar(s)) << int(s) << " before the start-up calls";
    for (const char *q : sorgular)
        EXPECT_FALSE(core::isNamedQueryRegistered(QString::fromLatin1(q))) << q << " before the start-up calls";

    // What the program calls at its start.
    app::altSistemleriKaydet();

    for (const char *k : komutlar)
        EXPECT_TRUE(core::komutAcicisiVar(QString::fromLatin1(k))) << k;
    for (core::Secici s : seciciler)
        EXPECT_TRUE(core::seciciVar(s)) << int(s);
    for (const char *q : sorgular)
        EXPECT_TRUE(core::isNamedQueryRegistered(QString::fromLatin1(q))) << q;
}

} // namespace
