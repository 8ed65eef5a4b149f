#pragma once

// The account screens' share of the form helpers: the shared account lookup rows, and the helpers of
// core/formyardim.h under the names the screens use.

#include "core/formyardim.h"

namespace ui {
class LookupModel;
}

namespace accounts {

using core::alanOku;
using core::alanYaz;
using core::komut;
using core::komutCubugu;

// The rows of QryCariLookup (every card, ordered by title) shared by all account lookup boxes. Reopened
// after every card save or delete; boxes bound to it follow by themselves.
ui::LookupModel *cariLookupModel();
void cariLookupYenile();

} // namespace accounts
