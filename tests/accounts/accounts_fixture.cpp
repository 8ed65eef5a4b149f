/*
 * Implements the common ground of the account tests: a prepared database with a logged-in user,
 * direct inserts of cards and ledger rows, and a second connection that plays another computer.
 * HeldRow keeps a row locked through an uncommitted update, and failedDeleteKeepsTheForm uses it
 * to make a form's delete fail. Tests that need two stations on one database can first move the
 * data module with sunucuya.
 */
#include "tests/accounts/accounts_fixture.h"

#include "core/session.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace test {

// The uncommitted update on a connection of its own keeps the row locked. `table` and `assignment`
// go into the statement as text and only the ID is bound. held() is true only when exactly one row
// was updated, so an unknown ID gives false.
HeldRow::HeldRow(const db::ConnectionParams &params, const QString &table, const QString &assignment, qint64 id)
    : m_connection(params), m_transaction(m_connection)
{
    m_transaction.start();
    db::Query hold(m_transaction, QStringLiteral("update %1 set %2 where ID=:I").arg(table, assignment));
    hold.setParam(QStringLiteral("I"), id);
    m_held = hold.execute() == 1;
}

// Rolls back, so the other computer's change never reaches the table. A second call does nothing,
// because the transaction is no longer active.
void HeldRow::release()
{
    if (m_transaction.isActive())
        m_transaction.rollback();
}

bool AccountsTest::sunucuya(QString *neden)
{
    // The data module is deleted before the switch to the server. When no server can be used `dm`
    // stays nullptr, so a test must stop on false.
    delete dm;
    dm = nullptr;
    if (!tdb->useServer(neden))
        return false;
    dm = core::TfrmDmDac::olustur();
    dm->connect(tdb->serverParams());
    checkOrphansAtEnd = true; // two stations on one database
    return true;
}

void AccountsTest::failedDeleteKeepsTheForm(QWidget *form, QLineEdit *idEdit, const std::function<void()> &sil,
                                           const QString &table, const QString &assignment, qint64 id)
{
    QPointer<QWidget> p(form);
    HeldRow other(tdb->params(), table, assignment, id);
    ASSERT_TRUE(other.held());
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    sil();
    // deleteLater takes effect only when its event is delivered. Forcing that here makes a form
    // that was scheduled for deletion disappear now, which the QPointer then shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYDEDİLMEDİ"));
    ASSERT_FALSE(p.isNull()) << "the entry form stays on screen";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(idEdit->text(), QString::number(id));
    // The lock is released first, then the count of 1 shows that the row outlived the failed
    // delete.
    other.release();
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ID=:I").arg(table), {{QStringLiteral("I"), id}}), 1);
}

void AccountsTest::SetUp()
{
    makeDatabase();
    connectDataModule();

    sessionAroundThisYear();
    loginAs(QStringLiteral("Admin"), QString());

    readyScreens();
}

void AccountsTest::TearDown()
{
    closeWindows();
    AppTest::TearDown();
}

qint64 AccountsTest::kart(const QString &unvan, double limitTL, double limitDolar, double limitEuro)
{
    return insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, BAKIYELIMITTL, BAKIYELIMITDOLAR, "
                                   "BAKIYELIMITEURO, KAYITDURUMU, FATURAADRESI, IL, ILCE, VERGIDAIRE, VERGINO, "
                                   "ADISOYADI, CEPTEL1) VALUES ('', :U, :L1, :L2, :L3, 'Aktif', :FA, 'İZMİR', "
                                   "'KONAK', 'KONAK VD', '1234567890', 'Ayşe Çelik', '05321234567') RETURNING ID"),
                    {{QStringLiteral("U"), unvan},
                     {QStringLiteral("L1"), limitTL},
                     {QStringLiteral("L2"), limitDolar},
                     {QStringLiteral("L3"), limitEuro},
                     {QStringLiteral("FA"), unvan + QStringLiteral(" ADRESİ")}});
}

qint64 AccountsTest::hareket(qint64 cariId, const QString &tur, double borc, double alacak, const QString &doviz)
{
    // An amount of 0 is stored as NULL: a call with borc 500 and alacak 0 writes 500 to BORC and
    // leaves ALACAK null. The date is the database's current date.
    return insertId(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ALACAK, DOVIZ, ISLEMTIPI) "
                                   "VALUES (:C, 1, CURRENT_DATE, :B, :A, :D, :T) RETURNING ID"),
                    {{QStringLiteral("C"), cariId},
                     {QStringLiteral("B"), borc == 0 ? db::Value() : db::Value(borc)},
                     {QStringLiteral("A"), alacak == 0 ? db::Value() : db::Value(alacak)},
                     {QStringLiteral("D"), doviz},
                     {QStringLiteral("T"), tur}});
}

} // namespace test
