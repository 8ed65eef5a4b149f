// Two computers saving cash or bank transfers at the same moment: both compute "last + 1", but the second finds
// the number taken and takes the next, so a later delete never removes two transfers.

#include "cashbank/uHesapVirman.h"
#include "cashbank/uKasaVirman.h"
#include "core/saveprotocol.h"
#include "tests/cashbank/virman_fixture.h"

#include <QAction>
#include <QLineEdit>

using namespace cashbank;

namespace {

using VirmanSunucuTest = test::VirmanTest;

TEST_F(VirmanSunucuTest, TwoComputersSavingAtOnceGetTwoNumbersInEachLedger)
{
    const qint64 k1 = kasa("KASA 1"), k2 = kasa("KASA 2"), h1 = hesap("HESAP 1"), h2 = hesap("HESAP 2");
    QString neden;
    if (!sunucuya(&neden))
        GTEST_SKIP() << "server mode not available: " << neden.toStdString();
    struct Durum
    {
        const char *ad;
        const DefterVirmani &defter;
        qint64 a, b;
        std::function<TfrmVirman *()> ac;
    } durumlar[] = {
        {"kasa", kasaVirmani(), k1, k2, [] { return kasaVirmanAc(); }},
        {"hesap", hesapVirmani(), h1, h2, [] { return hesapVirmanAc(); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The other computer: its own data module, its save still open while this one saves.
        auto *oteki = new core::TfrmDmDac;
        oteki->connect(tdb->serverParams());
        oteki->FDTransSORGU.start();
        core::SaveWriter w(*oteki, false);
        Virman v;
        v.cikisKartId = d.a;
        v.girisKartId = d.b;
        v.tarih = QDate::currentDate();
        v.tutar = 30 * 10000;
        virmanYaz(w, d.defter, v);
        EXPECT_EQ(v.no, 1);

        TfrmVirman *f = d.ac();
        f->kutuCikis->setValue(d.b);
        f->kutuGiris->setValue(d.a);
        f->txtTutar->setRawValue(70 * 10000);
        f->barKaydet->trigger();
        EXPECT_EQ(f->EditVirModulID->text(), "2") << "1 is held by the open save";
        oteki->FDTransSORGU.commit();
        for (qint64 no : {1, 2})
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where MODULADI='VİRMAN' and MODULID=:N")
                                .arg(d.defter.tablo),
                            {{"N", no}}),
                      2);

        // Deleting one of them leaves the other whole.
        oteki->FDTransSORGU.start();
        virmanSil(w, d.defter, 1);
        oteki->FDTransSORGU.commit();
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1").arg(d.defter.tablo)), 2);
        delete oteki;
        f->close();
    }
}

} // namespace
