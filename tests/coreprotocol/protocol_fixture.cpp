#include "tests/coreprotocol/protocol_fixture.h"

namespace test {

void DataModuleTest::SetUp()
{
    tdb = std::make_unique<TempDatabase>(QStringLiteral("TEST.FDB"), false);
    dm = core::TfrmDmDac::olustur();
    dm->connect(tdb->params());

    core::Session &s = core::session();
    s = core::Session{};
    s.setFolders(tdb->programDir(), tdb->programDir());
    s.AktifSunucuTipi = QStringLiteral("fbembed");
    s.AktifVeriTabani = QStringLiteral("TEST.FDB");
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    messages = std::make_unique<ui::MessageRecorder>();
}

void DataModuleTest::TearDown()
{
    messages.reset();
    delete dm;
    dm = nullptr;
    tdb.reset();
    core::session() = core::Session{};
}

void DataModuleTest::exec(const QString &sql, const core::Params &params)
{
    db::Connection c(tdb->params());
    db::Transaction tr(c);
    tr.start();
    db::Query q(tr, sql);
    core::TfrmDmDac::setParams(q, params);
    q.execute();
    tr.commit();
}

db::Value DataModuleTest::scalar(const QString &sql, const core::Params &params)
{
    db::Connection c(tdb->params());
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, sql);
    core::TfrmDmDac::setParams(q, params);
    q.open();
    db::Value v;
    if (q.next())
        v = q.value(0);
    q.close();
    tr.commit();
    return v;
}

} // namespace test
