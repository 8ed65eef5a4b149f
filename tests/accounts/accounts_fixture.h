#pragma once

#include "tests/support/app/app_fixture.h"

#include <QApplication>
#include <QString>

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
};

// Types text into a widget as a user would, Turkish letters included.
void yaz(QWidget *w, const QString &text);

} // namespace test
