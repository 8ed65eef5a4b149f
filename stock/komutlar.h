#pragma once

// What the stock subsystem gives the core at start-up: its named queries (the login opens the stock look-ups
// by name) and the opener of the menu's Excel import. Its card, code lists and item picker are opened by other
// screens, not by a menu command.

namespace stock {

void komutlariKaydet();

} // namespace stock
