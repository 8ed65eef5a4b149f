#pragma once
// "Cari Bakiyeleri Yeniden Hesapla" of the tools: the account totals (TBLCARIBAKIYE, kept by the ledger's
// trigger) counted again from the ledger, for a file whose totals a tool without the trigger may have left
// wrong, and to fold the extra rows that writes of two computers at once leave into one per account and currency.

namespace accounts {

// Recounts on the data module's connection and re-reads an open account list. Shows the outcome; true when done.
bool cariBakiyeleriniYenidenHesapla();

// Registers the command's opener with the command catalogue (once).
void cariBakiyeKomutunuKaydet();

} // namespace accounts
