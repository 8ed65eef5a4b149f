#pragma once
// The tool's data module: the three connections and their transactions. None is open at start; each opens
// when its database is picked.

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QObject>
#include <QString>

namespace transfer {

class TfrmDmDac : public QObject {
    Q_OBJECT
public:
    explicit TfrmDmDac(QObject *parent = nullptr);
    ~TfrmDmDac() override;

    db::Connection FDConnectionEski;  // the previous year's database of the carry-over (read only)
    db::Connection FDConnectionYeni;  // the new database of the carry-over
    db::Connection FDConnectionDonem; // the database of the period tab or of the index tab
    db::Transaction FDTransactionEski;
    db::Transaction FDTransactionYeni;
    db::Transaction FDTransactionDonem;

    // (Re)opens a connection on params; throws db::Error and leaves it closed on failure.
    static void ac(db::Connection &connection, const db::ConnectionParams &params);
    // Closes the three connections, rolling back what is still open.
    void kapat();
    // The file FDConnectionDonem is open on; empty while it is closed.
    QString donemDosyasi() const;
};

extern TfrmDmDac *frmDmDac;

} // namespace transfer
