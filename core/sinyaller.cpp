#include "core/sinyaller.h"

#include "core/uDmDac.h"
#include "platform/os/endsignals.h"

namespace core {

void sinyalleriYakala(std::function<void()> adiBirak)
{
    os::endOnSignals([adiBirak = std::move(adiBirak)] {
        // The work of the open transactions is undone, the attachment closed: the file is left consistent and free.
        if (frmDmDac)
            frmDmDac->disconnect();
        if (adiBirak)
            adiBirak();
    });
}

} // namespace core
