#pragma once

// What the service invoice subsystem gives the core at start-up: its data-module queries, the service invoice
// form behind the account statement's rows, the list's menu item.

namespace services {

void komutlariKaydet();

} // namespace services
