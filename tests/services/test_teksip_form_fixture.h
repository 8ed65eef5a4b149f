#pragma once

#include "tests/stock/stock_fixture.h"

#include <QString>

namespace services {
class TfrmTekSipFisi;
}

namespace test {

// The stock fixture with every subsystem registered and three cards: "KAŞIK" (barcode "123", sale price 15),
// "ÇATAL" (barcode "1234", pack of 6, sale price 7) and "PEYNİR" (barcode "12345", the scale labels' item, sale
// price 260), each with a valid price row; an active account "ALICI TİCARET".
class TekSipFormTest : public StockTest
{
protected:
    void SetUp() override;

    // A new slip of the kind as the list opens it, with the firm typed in.
    services::TfrmTekSipFisi *yeni(const QString &talepTuru, const QString &firma = QStringLiteral("ÖRNEK TİCARET"));
    // Enter in the barcode box.
    static void okut(services::TfrmTekSipFisi *f, const QString &barkod);
    // "Kaydet"; true when the saved note was shown.
    bool kaydet(services::TfrmTekSipFisi *f);
    static qint64 id(services::TfrmTekSipFisi *f);
    static QVariant hucre(services::TfrmTekSipFisi *f, int satir, const char *alan);

    qint64 kasik = 0, catal = 0, peynir = 0, cariId = 0;
};

} // namespace test
