#pragma once

// The cash screens' commands: the main menu's cash list and statement, the quick toolbar's collection and
// payment, the account list's and the account statement's cash items, and the account statement's dispatcher
// rows of cash postings ("Tahsilat", "Ödeme").

namespace cashbank {

// Registers them (done once).
void kasaKomutlariniKaydet();

} // namespace cashbank
