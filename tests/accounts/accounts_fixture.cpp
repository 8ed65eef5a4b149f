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

HeldRow::HeldRow(const db::ConnectionParams &params, const QString &table, const QString &assignment, qint64 id)
    : m_connection(params), m_transaction(m_connection)
{
    m_transaction.start();
    db::Query hold(m_transaction, QStringLiteral("update %1 set %2 where ID=:I").arg(table, assignment));
    hold.setParam(QStringLiteral("I"), id);
    m_held = hold.execute() == 1;
}

void HeldRow::release()
{
    if (m_transaction.isActive())
        m_transaction.rollback();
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYDEDİLMEDİ"));
    ASSERT_FALSE(p.isNull()) << "the entry form stays on screen";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(idEdit->text(), QString::number(id));
    other.release();
    EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ID=:I").arg(table), {{QStringLiteral("I"), id}}), 1);
}

void AccountsTest::SetUp()
{
    makeDatabase();
    connectDataModule();

    core::session() = core::Session{};
    core::session().setFolders(tdb->programDir(), tdb->programDir() + QStringLiteral("/Masaustu"));
    const int yil = QDate::currentDate().year();
    fillSession(QDate(yil - 1, 1, 1), QDate(yil + 1, 12, 31));
    loginAs(QStringLiteral("Admin"), QString());

    copyReports();
    QDir().mkpath(tdb->programDir() + QStringLiteral("/TV_iniDosyalar"));
    messages = std::make_unique<ui::MessageRecorder>();
}

void AccountsTest::TearDown()
{
    closeWindows();
    AppTest::TearDown();
}

qint64 AccountsTest::kart(const QString &unvan, double limitTL, double limitDolar, double limitEuro)
{
    db::Connection c(tdb->params());
    db::Transaction tr(c);
    tr.start();
    db::Query q(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, BAKIYELIMITTL, BAKIYELIMITDOLAR, "
                                   "BAKIYELIMITEURO, KAYITDURUMU, FATURAADRESI, IL, ILCE, VERGIDAIRE, VERGINO, "
                                   "ADISOYADI, CEPTEL1) VALUES ('', :U, :L1, :L2, :L3, 'Aktif', :FA, 'İZMİR', "
                                   "'KONAK', 'KONAK VD', '1234567890', 'Ayşe Çelik', '05321234567') RETURNING ID"));
    q.setParam(QStringLiteral("U"), unvan);
    q.setParam(QStringLiteral("L1"), limitTL);
    q.setParam(QStringLiteral("L2"), limitDolar);
    q.setParam(QStringLiteral("L3"), limitEuro);
    q.setParam(QStringLiteral("FA"), unvan + QStringLiteral(" ADRESİ"));
    q.execute();
    const qint64 id = q.value(0).toInt64();
    tr.commit();
    return id;
}

qint64 AccountsTest::hareket(qint64 cariId, const QString &tur, double borc, double alacak, const QString &doviz)
{
    db::Connection c(tdb->params());
    db::Transaction tr(c);
    tr.start();
    db::Query q(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ALACAK, DOVIZ, ISLEMTIPI) "
                                   "VALUES (:C, 1, CURRENT_DATE, :B, :A, :D, :T) RETURNING ID"));
    q.setParam(QStringLiteral("C"), cariId);
    q.setParam(QStringLiteral("B"), borc == 0 ? db::Value() : db::Value(borc));
    q.setParam(QStringLiteral("A"), alacak == 0 ? db::Value() : db::Value(alacak));
    q.setParam(QStringLiteral("D"), doviz);
    q.setParam(QStringLiteral("T"), tur);
    q.execute();
    const qint64 id = q.value(0).toInt64();
    tr.commit();
    return id;
}

void yaz(QWidget *w, const QString &text)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace test
