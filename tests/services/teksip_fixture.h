#pragma once

// The slips' ground: the stock fixture's period, warehouse and screens, two stock cards and an active account, a
// line table builder, and the engine's save and delete run through the save protocol as the slip form runs them.

#include "core/saveprotocol.h"
#include "services/teksip.h"
#include "tests/stock/stock_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class TekSipTest : public StockTest
{
protected:
    void SetUp() override;

    struct Satir
    {
        qint64 stokId; // 0: a line without a stock card
        double miktar, fiyat, kdv;
        double iskonto = 0;
        QString aciklama = {};
    };
    std::unique_ptr<ui::MemTable> satirlar(const std::vector<Satir> &s);
    // A new slip of the kind ("TF", "SF", "UF") for the firm, dated today, as the form hands it over.
    services::TekSip yeni(const QString &tur, const QString &firma = QStringLiteral("ÖRNEK MÜŞTERİ"));

    // The save and delete through core::saveRecord / deleteRecord on the data module `s` (the fixture's when
    // null); `damga` is what the form loaded.
    core::SaveOutcome kaydet(services::TekSip &f, const ui::MemTable &t, const core::RecordStamp &damga = {},
                             core::TfrmDmDac *s = nullptr);
    core::SaveOutcome sil(qint64 id, const core::RecordStamp &damga = {}, core::TfrmDmDac *s = nullptr);
    // The reason the not-saved form gave last; empty when none.
    QString sebep() const;

    // The stored lines of a slip, by ID: "STOKCINSI BIRIM MIKTAR FIYAT ISKONTO KDV DOVIZ GCKOD ACIKLAMA".
    // Joined with " | ", to compare and print.
    std::string kayitliSatirlar(qint64 id);
    static std::string satirlarMetni(const QStringList &l) { return l.join(QStringLiteral(" | ")).toStdString(); }
    QString baslikDegeri(qint64 id, const QString &kolon);

    qint64 kalem = 0, vida = 0, cari = 0;
};

} // namespace test
