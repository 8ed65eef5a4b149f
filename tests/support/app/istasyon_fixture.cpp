/*
 * Builds the two-station setup on the test server and provides the records and the save verdict
 * its tests share. Both data modules connect to the same database, and dm is the same object as a,
 * so the base class helpers work on station a and the base class frees it.
 */
#include "tests/support/app/istasyon_fixture.h"

#include "app/altsistemler.h"
#include "core/session.h"

namespace test {

void IstasyonTest::SetUp()
{
    tdb = std::make_unique<TempDatabase>(QStringLiteral("TEST.FDB"), true);
    QString neden;
    // A skip leaves a, b and messages null. TearDown still runs after it, and deleting null
    // pointers there does nothing.
    if (!tdb->useServer(&neden))
        GTEST_SKIP() << neden.toStdString();
    checkOrphansAtEnd = true;
    core::session() = core::Session{};
    core::session().setFolders(tdb->programDir(), tdb->programDir());
    const int yil = QDate::currentDate().year();
    fillSession(QDate(yil - 1, 1, 1), QDate(yil + 1, 12, 31));
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"));
    a = core::TfrmDmDac::olustur();
    dm = a;
    a->connect(tdb->serverParams());
    b = new core::TfrmDmDac;
    b->connect(tdb->serverParams());
    messages = std::make_unique<ui::MessageRecorder>();
    app::altSistemleriKaydet();
}

void IstasyonTest::TearDown()
{
    // The forms go first, while both data modules still exist. Only b is deleted here, since
    // AppTest::TearDown deletes a through dm.
    for (const QPointer<QWidget> &w : formlar)
        delete w.data();
    core::frmDmDac = a;
    delete b;
    AppTest::TearDown();
}

core::SaveOutcome IstasyonTest::kaydetmeSonucu() const
{
    // Failure is tested first, so it wins if both messages were shown. The messages must be
    // cleared before each save, as kaydet does, or an earlier result would be read.
    if (messages->texts().contains(QStringLiteral("KAYDEDİLMEDİ")))
        return core::SaveOutcome::Failed;
    return messages->texts().contains(QStringLiteral("KAYIT işlemi Tamamlandı.")) ? core::SaveOutcome::Done
                                                                                : core::SaveOutcome::Refused;
}

qint64 IstasyonTest::depoVeKasik()
{
    exec(QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('MERKEZ', 'MERKEZ', "
                        "'Varsayılan')"));
    // The session names the warehouse by its DEPOADI, so this text must match the row inserted
    // above.
    core::session().VarsayilanDepoAdi = QStringLiteral("MERKEZ");
    return insertId(QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, KDVID, "
                                   "KAYITDURUM) VALUES ('', 'KSK-1', 'KAŞIK', 'ADET', '123', 1, 'Aktif') RETURNING ID"));
}

qint64 IstasyonTest::merkezKasa()
{
    // insertId commits before it returns, so a transaction either station starts afterwards sees
    // the cash box.
    return insertId(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', "
                                   "'MERKEZ KASA', 'Varsayılan') RETURNING ID"));
}

} // namespace test
