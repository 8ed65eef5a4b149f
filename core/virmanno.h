#pragma once
// Transfer numbers. The two rows of a transfer within one ledger share a number in MODULID, with MODULADI
// "VİRMAN": the MODULID of the ledger's newest "VİRMAN" row plus one (1 when there is none), so the number of
// a deleted newest transfer is given again. Each number a save takes is also written to TBLVIRMANNO, whose
// unique key tells a save on another computer that computed the same number, while this one is still open
// or after it committed, that the number is taken: that save takes the next free one inside its own
// transaction instead of sharing it.

#include "core/numberseries.h"

namespace core {

class SaveWriter;

// The number for a new transfer, taken inside the save's transaction (a rollback gives it back).
qint64 VirmanNoAl(SaveWriter &w, VirmanDefteri defter);
// Gives the number of a deleted transfer back, inside the delete's transaction.
void VirmanNoBirak(SaveWriter &w, VirmanDefteri defter, qint64 no);
// The ledger table of a transfer book ("TBLCARIHAR" ...).
QString VirmanTablosu(VirmanDefteri defter);

} // namespace core
