// Two computers saving a transfer at the same moment: each computes "last + 1", but the second one finds
// the number taken and takes the next, so no two transfers share a number.

#include "accounts/uCariVirman.h"
#include "core/saveprotocol.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"

#include <QAction>
#include <QLineEdit>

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

} // namespace
