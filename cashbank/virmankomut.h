#pragma once

// The transfer forms' place in the program: the "Kasa Virman", "Kasadan Hesaba", "Hesap Virman" and
// "Hesaptan Kasaya" items of the cash and bank lists and statements, and the statements' rows of transfers
// opened for editing and deleting.

namespace cashbank {

// Registers them (done once).
void virmanKomutlariniKaydet();

} // namespace cashbank
