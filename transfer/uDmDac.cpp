#include "transfer/uDmDac.h"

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
    FDConnectionEski.detach();
    FDConnectionYeni.detach();
    FDConnectionDonem.detach();
    if (frmDmDac == this)
        frmDmDac = nullptr;
}

void TfrmDmDac::ac(db::Connection &connection, const db::ConnectionParams &params)
{
    connection.detach();
    connection.attach(params);
}

QString TfrmDmDac::donemDosyasi() const
{
    return FDConnectionDonem.isConnected() ? FDConnectionDonem.params().database : QString();
}

} // namespace transfer
