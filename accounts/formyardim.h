#pragma once

// The account screens' share of the form helpers: the shared account lookup rows, and the helpers of
// core/formyardim.h under the names the screens use.

#include "core/formyardim.h"

namespace ui {
class AmountEdit;
class LookupModel;
} // namespace ui

namespace accounts {

using core::alanOku;
using core::alanYaz;
using core::komut;
using core::komutCubugu;

// The rows of QryCariLookup (every card, ordered by title) shared by all account lookup boxes. Reopened
// after every card save or delete; boxes bound to it follow by themselves.
ui::LookupModel *cariLookupModel();
void cariLookupYenile();

// An entry form's balance box: the account's balance in the currency (index 0..2); empty without an account and
// for a user without the read right (the balance is the account's stored movements).
void bakiyeGoster(ui::AmountEdit &kutu, qint64 cariId, int dovizIndex);

} // namespace accounts
