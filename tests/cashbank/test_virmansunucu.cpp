// Two computers saving cash or bank transfers at the same moment: both compute "last + 1", but the second finds
// the number taken and takes the next, so a later delete never removes two transfers. A transfer opened on two
// computers is written by the first save only: the other one's stale save or delete is refused.

#include "cashbank/uHesapVirman.h"
#include "cashbank/uHesaptanKasaya.h"
#include "cashbank/uKasaVirman.h"
#include "cashbank/uKasadanHesaba.h"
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

// Both computers open the same stored transfer. The second save was opened before the first one's change: it
// is refused with its reason and both rows keep the first one's values. A change of either row alone since the
// load refuses it too, and so does a stale delete; opened again, the transfer is written.
TEST_F(VirmanSunucuTest, ATransferChangedOnAnotherComputerSinceItWasOpenedIsNotWrittenOver)
{
    const qint64 k1 = kasa("KASA 1"), k2 = kasa("KASA 2"), h1 = hesap("HESAP 1"), h2 = hesap("HESAP 2");
    QString neden;
    if (!sunucuya(&neden))
        GTEST_SKIP() << "server mode not available: " << neden.toStdString();
    core::TfrmDmDac *bu = dm;
    auto oteki = std::make_unique<core::TfrmDmDac>();
    oteki->connect(tdb->serverParams());
    struct Durum
    {
        const char *ad;
        qint64 cikis, giris;
        const char *cikisTablosu, *girisTablosu;
        std::function<VirmanFormu *()> yeni;
        // The stored transfer that form `kayitli` wrote, opened in a new form.
        std::function<VirmanFormu *(VirmanFormu *kayitli, bool silme)> ac;
    };
    auto gunlukAc = [](auto *f, VirmanFormu *kayitli, bool silme) {
        EXPECT_TRUE(f->mevcutVirman(static_cast<TfrmVirman *>(kayitli)->EditVirModulID->text().toLongLong(), silme));
        f->show();
        return static_cast<VirmanFormu *>(f);
    };
    auto ciftAc = [](auto *f, VirmanFormu *kayitli, bool silme, bool kasadan) {
        auto *k = static_cast<TfrmKasaBankaVirman *>(kayitli);
        EXPECT_TRUE(f->mevcutVirman(kasadan, (kasadan ? k->kasaSatiri() : k->bankaSatiri())->text().toLongLong(),
                                    silme));
        f->show();
        return static_cast<VirmanFormu *>(f);
    };
    const Durum durumlar[] = {
        {"kasa", k1, k2, "TBLKASAHAR", "TBLKASAHAR", [] { return kasaVirmanAc(); },
         [&](VirmanFormu *k, bool s) { return gunlukAc(new TfrmKasaVirman, k, s); }},
        {"hesap", h1, h2, "TBLBNKHESAPHAR", "TBLBNKHESAPHAR", [] { return hesapVirmanAc(); },
         [&](VirmanFormu *k, bool s) { return gunlukAc(new TfrmHesapVirman, k, s); }},
        {"kasadan hesaba", k1, h1, "TBLKASAHAR", "TBLBNKHESAPHAR", [] { return kasadanHesabaAc(); },
         [&](VirmanFormu *k, bool s) { return ciftAc(new TfrmKasadanHesaba, k, s, true); }},
        {"hesaptan kasaya", h2, k2, "TBLBNKHESAPHAR", "TBLKASAHAR", [] { return hesaptanKasayaAc(); },
         [&](VirmanFormu *k, bool s) { return ciftAc(new TfrmHesaptanKasaya, k, s, false); }},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        VirmanFormu *ilk = d.yeni();
        ilk->kutuCikis->setValue(d.cikis);
        ilk->kutuGiris->setValue(d.giris);
        ilk->txtTutar->setRawValue(100 * 10000);
        ilk->barKaydet->trigger();
        const qint64 cikisId = ilk->satirCikis->text().toLongLong(), girisId = ilk->satirGiris->text().toLongLong();
        ASSERT_NE(cikisId, 0);
        ASSERT_NE(girisId, 0);
        auto tutarlar = [&] {
            return std::pair{deger(QString::fromLatin1(d.cikisTablosu), "BORC", cikisId).toDouble(),
                             deger(QString::fromLatin1(d.girisTablosu), "ALACAK", girisId).toDouble()};
        };
        auto kaydet = [&](core::TfrmDmDac *istasyon, VirmanFormu *f, qint64 tutar) {
            messages->clear();
            f->txtTutar->setRawValue(tutar * 10000);
            istasyonda(istasyon, [f] { f->barKaydet->trigger(); });
            return kaydedilmemeSebebi();
        };

        VirmanFormu *buradaki = d.ac(ilk, false);
        VirmanFormu *oradaki = nullptr;
        istasyonda(oteki.get(), [&] { oradaki = d.ac(ilk, false); });
        EXPECT_EQ(kaydet(oteki.get(), oradaki, 200), QString());
        EXPECT_EQ(kaydet(bu, buradaki, 300), core::KayitDegistiMesaji);
        EXPECT_EQ(tutarlar(), (std::pair{200.0, 200.0}));
        EXPECT_TRUE(buradaki->isVisible()) << "the refused form keeps what was typed";
        EXPECT_EQ(buradaki->txtTutar->rawValue(), 300 * 10000);

        // Only the other row of the pair changed elsewhere: the out row's stamp alone would let it through.
        for (const auto &[tablo, id] : {std::pair{d.girisTablosu, girisId}, std::pair{d.cikisTablosu, cikisId}}) {
            VirmanFormu *f = d.ac(ilk, false);
            exec(QStringLiteral("update %1 set ACIKLAMA='ELDEN', EDITDATE=dateadd(5 second to coalesce(EDITDATE, "
                                "SAVEDATE)) where ID=:I")
                     .arg(QLatin1String(tablo)),
                 {{"I", id}});
            EXPECT_EQ(kaydet(bu, f, 400), core::KayitDegistiMesaji) << tablo;
            EXPECT_EQ(tutarlar(), (std::pair{200.0, 200.0}));
            f->close();
        }

        // A stale delete leaves both rows; a transfer opened after the last change is written.
        VirmanFormu *silinecek = d.ac(ilk, true);
        VirmanFormu *guncel = nullptr;
        istasyonda(oteki.get(), [&] { guncel = d.ac(ilk, false); });
        EXPECT_EQ(kaydet(oteki.get(), guncel, 500), QString());
        messages->clear();
        messages->queueAnswer(QMessageBox::Yes);
        silinecek->barSil->trigger();
        EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ID=:I").arg(QLatin1String(d.cikisTablosu)),
                        {{"I", cikisId}}) +
                      count(QStringLiteral("select count(*) from %1 where ID=:I").arg(QLatin1String(d.girisTablosu)),
                            {{"I", girisId}}),
                  2);
        // Its own saves keep the station's stamps current, so it goes on saving the same transfer.
        EXPECT_EQ(kaydet(oteki.get(), guncel, 600), QString());
        EXPECT_EQ(kaydet(oteki.get(), guncel, 700), QString());
        EXPECT_EQ(tutarlar(), (std::pair{700.0, 700.0}));
        for (QWidget *w : {static_cast<QWidget *>(ilk), static_cast<QWidget *>(buradaki),
                           static_cast<QWidget *>(oradaki), static_cast<QWidget *>(guncel)})
            w->close();
    }
}

} // namespace
