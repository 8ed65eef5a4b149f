#pragma once

namespace accounts {

// Registers the movement list, the account stock totals, the balance totals and the balance report by period
// with the main window's catalogue and the account list (done once).
void raporKomutlariniKaydet();

} // namespace accounts
