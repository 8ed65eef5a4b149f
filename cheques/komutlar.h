#pragma once

// What the cheques and notes add at start: the menu's cheque and note lists, their queries, and the operation
// dialog the lists open.

namespace cheques {

void komutlariKaydet();

} // namespace cheques
