#pragma once

// The shared finders of cheques, notes and their slips (ledgers::cek::Sorgu) as named queries of the data module.

namespace cheques {

// Registers them once; every reader calls it first (no static initialiser registers anything).
void cekSorgulariniKaydet();

} // namespace cheques
