// Two computers saving a transfer at the same moment: each computes "last + 1", but the second one finds
// the number taken and takes the next, so no two transfers share a number. A transfer opened on two computers is
// written by the first save only: the other one's stale save or delete is refused.

#include "accounts/uCariVirman.h"
#include "core/saveprotocol.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>
#include <memory>

using namespace accounts;

namespace {

class VirmanSunucuTest : public test::AccountsTest
{
protected:
    qint64 satirSayisi(qint64 no)
    {
        db::Transaction tr(tdb->connection());
        tr.start(true);
        db::Query q(tr, "select count(*) from TBLCARIHAR where MODULADI='VİRMAN' and MODULID=:N");
        q.setParam("N", no);
        q.open();
        q.next();
        const qint64 n = q.value(0).toInt64();
        tr.commit();
        return n;
    }
};

TEST_F(VirmanSunucuTest, ASecondComputerTakesTheNextNumberInsteadOfSharingIt)
{
    const qint64 a = kart("SUNUCU A"), b = kart("SUNUCU B");
    QString neden;
    if (!sunucuya(&neden))
        GTEST_SKIP() << "server mode not available: " << neden.toStdString();
    // The other computer: its own data module, its save still open when this one saves.
    auto *oteki = new core::TfrmDmDac;
    oteki->connect(tdb->serverParams());
    oteki->FDTransSORGU.start();
    core::SaveWriter w(*oteki, false);
    CariVirman v;
    v.cikisCariId = a;
    v.girisCariId = b;
    v.tarih = QDate::currentDate();
    v.tutar = 30 * 10000;
    cariVirmanYaz(w, v);
    EXPECT_EQ(v.no, 1);

    TfrmCariVirman *f = cariVirmanAc();
    f->txtUnvanSirketCikis->setValue(b);
    f->txtUnvanSirketGiris->setValue(a);
    f->txtTutar->setRawValue(70 * 10000);
    f->barKaydet->trigger();
    EXPECT_EQ(f->EditVirModulID->text(), "2") << "1 is held by the open save";
    oteki->FDTransSORGU.commit();
    EXPECT_EQ(satirSayisi(1), 2);
    EXPECT_EQ(satirSayisi(2), 2);

    // After both committed, the next save on either computer continues after the newest.
    oteki->FDTransSORGU.start();
    CariVirman u = v;
    u.no = 0;
    cariVirmanYaz(w, u);
    oteki->FDTransSORGU.commit();
    EXPECT_EQ(u.no, 3);
    delete oteki;
}

// Both computers open the same stored transfer; the one opened before the other's save is refused, also when only
// one of its two rows changed since it was opened, and a stale delete leaves both rows.
TEST_F(VirmanSunucuTest, AnAccountTransferChangedOnAnotherComputerSinceItWasOpenedIsNotWrittenOver)
{
    const qint64 a = kart("SUNUCU A"), b = kart("SUNUCU B");
    QString neden;
    if (!sunucuya(&neden))
        GTEST_SKIP() << "server mode not available: " << neden.toStdString();
    checkOrphansAtEnd = true;
    core::TfrmDmDac *bu = dm;
    auto oteki = std::make_unique<core::TfrmDmDac>();
    oteki->connect(tdb->serverParams());

    TfrmCariVirman *ilk = cariVirmanAc();
    ilk->txtUnvanSirketCikis->setValue(a);
    ilk->txtUnvanSirketGiris->setValue(b);
    ilk->txtTutar->setRawValue(100 * 10000);
    ilk->barKaydet->trigger();
    const qint64 no = ilk->EditVirModulID->text().toLongLong();
    const qint64 cikisId = ilk->EditCariHarIDCikis->text().toLongLong();
    const qint64 girisId = ilk->EditCariHarIDGiris->text().toLongLong();
    ASSERT_NE(no, 0);
    ASSERT_NE(girisId, 0);
    auto ac = [&](bool silme) {
        auto *f = new TfrmCariVirman;
        EXPECT_TRUE(f->mevcutVirman(no, silme));
        f->show();
        return f;
    };
    auto tutarlar = [&] {
        return std::pair{scalar("select BORC from TBLCARIHAR where ID=:I", {{"I", cikisId}}).toDouble(),
                         scalar("select ALACAK from TBLCARIHAR where ID=:I", {{"I", girisId}}).toDouble()};
    };
    auto kaydet = [&](core::TfrmDmDac *istasyon, TfrmCariVirman *f, qint64 tutar) {
        messages->clear();
        f->txtTutar->setRawValue(tutar * 10000);
        istasyonda(istasyon, [f] { f->barKaydet->trigger(); });
        return kaydedilmemeSebebi();
    };

    TfrmCariVirman *buradaki = ac(false);
    TfrmCariVirman *oradaki = nullptr;
    istasyonda(oteki.get(), [&] { oradaki = ac(false); });
    EXPECT_EQ(kaydet(oteki.get(), oradaki, 200), QString());
    EXPECT_EQ(kaydet(bu, buradaki, 300), core::KayitDegistiMesaji);
    EXPECT_EQ(tutarlar(), (std::pair{200.0, 200.0}));

    // Either row changed alone since the load: the source row's stamp alone would let the target row's through.
    for (qint64 id : {girisId, cikisId}) {
        TfrmCariVirman *f = ac(false);
        exec("update TBLCARIHAR set ACIKLAMA='ELDEN', EDITDATE=dateadd(5 second to coalesce(EDITDATE, SAVEDATE)) "
             "where ID=:I",
             {{"I", id}});
        EXPECT_EQ(kaydet(bu, f, 400), core::KayitDegistiMesaji) << id;
        EXPECT_EQ(tutarlar(), (std::pair{200.0, 200.0}));
        f->close();
    }

    // A stale delete leaves both rows; the form opened after the last change goes on saving.
    TfrmCariVirman *silinecek = ac(true);
    TfrmCariVirman *guncel = nullptr;
    istasyonda(oteki.get(), [&] { guncel = ac(false); });
    EXPECT_EQ(kaydet(oteki.get(), guncel, 500), QString());
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    silinecek->barSil->trigger();
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULADI='VİRMAN' and MODULID=:N", {{"N", no}}), 2);
    EXPECT_EQ(kaydet(oteki.get(), guncel, 600), QString());
    EXPECT_EQ(tutarlar(), (std::pair{600.0, 600.0}));
    for (QWidget *w : {static_cast<QWidget *>(ilk), static_cast<QWidget *>(buradaki), static_cast<QWidget *>(oradaki),
                       static_cast<QWidget *>(guncel), static_cast<QWidget *>(silinecek)})
        w->close();
}

} // namespace
