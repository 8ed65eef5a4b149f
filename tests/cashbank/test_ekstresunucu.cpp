// Two computers on one database: a save of the other computer is not announced here, so an open statement
// follows only its own saves (which read on from their position, other rows committed there included) and
// "Yenile" brings the rest.

#include "cashbank/defterislem.h"
#include "cashbank/kasa.h"
#include "cashbank/uKasaHarList.h"
#include "core/saveprotocol.h"
#include "platform/ui/grid/rowsetdata.h"
#include "tests/cashbank/cashbank_fixture.h"

#include <QApplication>

#include <memory>

using namespace cashbank;

namespace {

using EkstreSunucuTest = test::CashTest;

DefterHareketi girisi(qint64 kasaId, const QDate &tarih, const char *tutar)
{
    DefterHareketi h;
    h.kod = QStringLiteral("KG");
    h.kartId = kasaId;
    h.tarih = tarih;
    h.tutar = *decimal::Decimal::parse(QString::fromLatin1(tutar), decimal::NumberStyle::C);
    return h;
}

TEST_F(EkstreSunucuTest, TheOtherComputersSavesWaitForYenileUnlessTheyComeAfterTheStatement)
{
    QString neden;
    if (!sunucuya(&neden))
        GTEST_SKIP() << "server mode not available: " << neden.toStdString();
    const int yil = QDate::currentDate().year();
    auto mart = [yil](int gun) { return QDate(yil, 3, gun); };
    for (int gun : {1, 3, 5})
        kasaHar(merkez(), mart(gun), 10.0031 * gun, 0, "KG");
    auto oteki = std::make_unique<core::TfrmDmDac>();
    oteki->connect(tdb->serverParams());
    // The other computer's save: its writes committed there, announced to nobody here.
    auto orada = [&](const QDate &tarih, const char *tutar) {
        oteki->FDTransSORGU.start();
        core::SaveWriter w(*oteki, false);
        DefterHareketi h = girisi(merkez(), tarih, tutar);
        hareketYaz(w, kasaDefteri(), h);
        oteki->FDTransSORGU.commit();
    };
    auto burada = [&](const QDate &tarih, const char *tutar) {
        DefterHareketi h = girisi(merkez(), tarih, tutar);
        core::SaveRequest r;
        r.hasDate = false;
        r.table = QStringLiteral("TBLKASAHAR");
        r.write = [&](core::SaveWriter &w) { hareketYaz(w, kasaDefteri(), h); };
        EXPECT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
    };
    auto tam = [&] {
        return dm->okuHepsi(Sorgu::QryKasaEkstre, {{QStringLiteral("KID"), merkez()}, {QStringLiteral("DV"), QStringLiteral("TL")}});
    };
    auto ayni = [](const db::RowSet &a, const db::RowSet &b) {
        if (a.rowCount() != b.rowCount())
            return false;
        for (int r = 0; r < a.rowCount(); ++r)
            if (!(a.row(r) == b.row(r)))
                return false;
        return true;
    };
    TfrmKasaHarList *e = kasaHarListAc(merkez());
    QApplication::processEvents();
    ASSERT_EQ(e->ekstre()->rowCount(), 3);

    orada(mart(6), "1.0049");
    EXPECT_EQ(e->ekstre()->rowCount(), 3) << "nothing announced here";
    // Our own save dated later reads on from the statement's last row: the other computer's row comes with it.
    burada(mart(7), "2.0051");
    EXPECT_EQ(e->ekstre()->rowCount(), 5);
    EXPECT_TRUE(ayni(e->ekstre()->rowSet(), tam()));

    // A row of the other computer dated before the statement's end stays out until "Yenile".
    orada(mart(2), "3.0037");
    burada(mart(8), "4.0003");
    EXPECT_EQ(e->ekstre()->rowCount(), 6);
    EXPECT_EQ(tam().rowCount(), 7);
    e->barYenileClick();
    EXPECT_TRUE(ayni(e->ekstre()->rowSet(), tam()));
}

} // namespace
