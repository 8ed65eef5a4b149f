#pragma once

// What the cheques and notes add at start: the menu's cheque and note lists, their queries, the operation
// dialog the lists open, and the slips' openers (the lists' new slips and rows, the statement's slip rows).

namespace cheques {

void komutlariKaydet();
// The slips' openers alone (registering again replaces them).
void bordroKomutlariniKaydet();

} // namespace cheques
