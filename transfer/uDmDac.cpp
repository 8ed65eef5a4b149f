/*
 * Holds a connection and a transaction each for the old, the new and the period or index database,
 * and closes the connections together when the program ends or a signal asks for it.
 */
#include "transfer/uDmDac.h"

#include "platform/os/endsignals.h"

namespace transfer {

TfrmDmDac *frmDmDac = nullptr;

TfrmDmDac::TfrmDmDac(QObject *parent)
    : QObject(parent), FDTransactionEski(FDConnectionEski), FDTransactionYeni(FDConnectionYeni),
      FDTransactionDonem(FDConnectionDonem)
{
    setObjectName(QStringLiteral("frmDmDac"));
    frmDmDac = this;
}

TfrmDmDac::~TfrmDmDac()
{
    kapat();
    if (frmDmDac == this)
        frmDmDac = nullptr;
}

void TfrmDmDac::ac(db::Connection &connection, const db::ConnectionParams &params)
{
    // Detached first, so that a failed attach leaves the connection closed instead of on the
    // earlier database.
    connection.detach();
    connection.attach(params);
    os::keepEndSignalsBlocked();
}

void TfrmDmDac::kapat()
{
    FDConnectionEski.detach();
    FDConnectionYeni.detach();
    FDConnectionDonem.detach();
}

QString TfrmDmDac::donemDosyasi() const
{
    return FDConnectionDonem.isConnected() ? FDConnectionDonem.params().database : QString();
}

} // namespace transfer
