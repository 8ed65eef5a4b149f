#pragma once

#include "core/saveprotocol.h"
#include "tests/support/app/app_fixture.h"

#include <QApplication>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace test {

// The common fixture with the period around the current year and every report template in the program folder;
// windows a test left open are closed before the data module goes.
class AccountsTest : public AppTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A card inserted directly; returns its ID.
    qint64 kart(const QString &unvan, double limitTL = 0, double limitDolar = 0, double limitEuro = 0);
    // A ledger row inserted directly; returns its ID.
    qint64 hareket(qint64 cariId, const QString &tur, double borc, double alacak, const QString &doviz = "TL");
    // The form's delete of row `id` of `table` answered Yes while another computer holds the row (`assignment`
    // its uncommitted change): checks the not-saved form and that the entry form stays open on its record.
    // Moves this computer's data module to the test server; false (with the reason) when none runs.
    bool sunucuya(QString *neden);
    void failedDeleteKeepsTheForm(QWidget *form, QLineEdit *idEdit, const std::function<void()> &sil,
                                  const QString &table, const QString &assignment, qint64 id);
};

// Another computer holding a row in an open transaction (its update not committed): a write of ours to that row
// meets a lock conflict until release().
class HeldRow
{
public:
    // `assignment` is what the other computer changes, e.g. "ACIKLAMA='başka'".
    HeldRow(const db::ConnectionParams &params, const QString &table, const QString &assignment, qint64 id);
    bool held() const { return m_held; }
    void release();

private:
    db::Connection m_connection;
    db::Transaction m_transaction;
    bool m_held = false;
};

} // namespace test
