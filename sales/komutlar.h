#pragma once

// What the sales subsystem gives the core at start-up: the goods invoice form behind the account statement's
// rows and "Yeni İşlem" items, the account list's four items and the quick toolbar's four buttons, and the
// receipt list's commands with the openers of its rows (TfrmFaturaListe::belgeAciciKaydet).

namespace sales {

void komutlariKaydet();

} // namespace sales
