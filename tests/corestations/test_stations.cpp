// Two stations on one database through the Firebird server: each has its own data module (its own
// attachment and transactions) and runs the real entry forms; the test makes its station the program's
// data module while it acts.

#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/numberseries.h"
#include "platform/db/query.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "tests/support/app/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <chrono>
#include <thread>

using namespace core;
using accounts::TfrmCariIslem;
using accounts::TfrmCariKayit;

namespace {

const QString kKaydedilmedi = QStringLiteral("KAYDEDİLMEDİ");
const QString kSoru = QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?");

class TwoStations : public test::AppTest
{
protected:
    void SetUp() override
    {
        tdb = std::make_unique<test::TempDatabase>();
        QString reason;
        if (!tdb->useServer(&reason))
            GTEST_SKIP() << "server mode not available: " << reason.toStdString();
        checkOrphansAtEnd = true;
        session() = Session{};
        session().setFolders(tdb->programDir(), tdb->programDir());
        const int yil = QDate::currentDate().year();
        fillSession(QDate(yil, 1, 1), QDate(yil, 12, 31));
        loginAs(QStringLiteral("Admin"), QString());
        a = TfrmDmDac::olustur();
        dm = a;
        a->connect(tdb->serverParams());
        b = new TfrmDmDac;
        b->connect(tdb->serverParams());
        messages = std::make_unique<ui::MessageRecorder>();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &w : forms)
            delete w.data();
        frmDmDac = a;
        delete b;
        AppTest::TearDown();
    }

    qint64 kart(const QString &unvan)
    {
        db::Connection conn(tdb->serverParams());
        db::Transaction tr(conn);
        tr.start();
        db::Query q(tr, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) values "
                                       "(:K, :U, 'Aktif') returning ID"));
        q.setParam(QStringLiteral("K"), unvan.left(5));
        q.setParam(QStringLiteral("U"), unvan);
        q.execute();
        const qint64 id = q.value(0).toInt64();
        tr.commit();
        return id;
    }

    // An account movement form of station `s`: a new credit note for `cariId`, or movement `id` loaded.
    TfrmCariIslem *yeni(TfrmDmDac *s, qint64 cariId)
    {
        TfrmCariIslem *f = nullptr;
        istasyonda(s, [&] {
            f = new TfrmCariIslem;
            f->yeniHareket(QStringLiteral("AD"), cariId);
        });
        forms << f;
        return f;
    }
    TfrmCariIslem *ac(TfrmDmDac *s, qint64 id)
    {
        TfrmCariIslem *f = nullptr;
        istasyonda(s, [&] {
            f = new TfrmCariIslem;
            EXPECT_TRUE(f->mevcutHareket(QStringLiteral("AD"), id, false));
        });
        forms << f;
        return f;
    }
    SaveOutcome kaydet(TfrmDmDac *s, TfrmCariIslem *f, double tutar)
    {
        f->txtTopTutar->setRawValue(qint64(tutar * 10000));
        messages->clear();
        istasyonda(s, [&] { f->barKaydetClick(); });
        if (messages->texts().contains(kKaydedilmedi))
            return SaveOutcome::Failed;
        return messages->texts().contains(QStringLiteral("KAYIT işlemi Tamamlandı.")) ? SaveOutcome::Done
                                                                                    : SaveOutcome::Refused;
    }
    // The account card editor of station `s` with card `id` loaded.
    TfrmCariKayit *kartFormu(TfrmDmDac *s, qint64 id)
    {
        TfrmCariKayit *f = nullptr;
        istasyonda(s, [&] {
            db::Query q(s->FDTransSORGU, QStringLiteral("select * from TBLCARIKAYIT where ID=:I"));
            q.setParam(QStringLiteral("I"), id);
            const db::RowSet rows = q.openAll();
            f = new TfrmCariKayit;
            f->kartiDoldur(rows, 0);
        });
        forms << f;
        return f;
    }
    // Another station's save holding card `id` in its open transaction `tr`.
    static bool tut(db::Transaction &tr, qint64 id)
    {
        tr.start();
        db::Query q(tr, QStringLiteral("select ID from TBLCARIKAYIT where ID=:I with lock"));
        q.setParam(QStringLiteral("I"), id);
        q.open();
        const bool found = q.next();
        q.close();
        return found;
    }
    double alacak(qint64 id)
    {
        return scalar(QStringLiteral("select ALACAK from TBLCARIHAR where ID=:I"), {{QStringLiteral("I"), id}}).toDouble();
    }
    // The reason under "KAYDEDİLMEDİ", empty when the form was not shown.
    QString sebep() const
    {
        for (auto it = messages->messages().crbegin(); it != messages->messages().crend(); ++it)
            if (it->text == kKaydedilmedi)
                return it->detail;
        return {};
    }

    // A save on station `s` writing one row of `table` with the next code of its series; the code.
    static QString kodluKayit(TfrmDmDac *s, const QString &table)
    {
        db::Transaction &t = s->FDTransSORGU;
        if (!t.isActive())
            t.start();
        SaveWriter w(*s, false);
        const QString kod = w.nextCode(table);
        w.insertLarge(table, QStringLiteral("insert into %1 (HRKKOD) values (:K) returning ID").arg(table),
                      {{QStringLiteral("K"), kod}});
        t.commitRetaining();
        return kod;
    }

    TfrmDmDac *a = nullptr;
    TfrmDmDac *b = nullptr;
    QList<QPointer<QWidget>> forms;
};

TEST_F(TwoStations, EachSaveDrawsTheCodeAfterTheNewestRowOfItsSeriesWhoeverWroteIt)
{
    const QString cari = QStringLiteral("TBLCARIHAR"), kasa = QStringLiteral("TBLKASAHAR");
    QString sonCari, sonKasa;
    auto sonraki = [](QString &son, QString (*uret)(const QString &)) { return son = uret(son); };
    // Two series drawn in turns on two stations; each station's transaction stays open between its saves.
    struct Adim
    {
        TfrmDmDac *istasyon;
        const QString &tablo;
    };
    const Adim adimlar[] = {{a, cari}, {b, cari}, {a, kasa}, {a, cari}, {b, kasa}, {b, cari}, {a, kasa}, {a, cari}};
    for (const Adim &adim : adimlar) {
        const bool cariMi = &adim.tablo == &cari;
        const QString beklenen = cariMi ? sonraki(sonCari, &CariHarKodUret) : sonraki(sonKasa, &KasaHarKodUret);
        EXPECT_EQ(kodluKayit(adim.istasyon, adim.tablo).toStdString(), beklenen.toStdString())
            << (adim.istasyon == a ? "A " : "B ") << adim.tablo.toStdString();
    }
    // A row another program committed while both stations' transactions are open.
    exec(QStringLiteral("insert into TBLCARIHAR (HRKKOD) values (:K)"),
         {{QStringLiteral("K"), sonraki(sonCari, &CariHarKodUret)}});
    ASSERT_TRUE(a->FDTransSORGU.isActive());
    EXPECT_EQ(kodluKayit(a, cari).toStdString(), sonraki(sonCari, &CariHarKodUret).toStdString());
    EXPECT_EQ(kodluKayit(b, cari).toStdString(), sonraki(sonCari, &CariHarKodUret).toStdString());
    EXPECT_EQ(count(QStringLiteral("select count(distinct HRKKOD) from TBLCARIHAR")),
              count(QStringLiteral("select count(*) from TBLCARIHAR")));
}

TEST_F(TwoStations, AStaleEditIsRefusedWithItsReasonAndTheOtherSaveStays)
{
    const qint64 c = kart(QStringLiteral("İKİ İSTASYON"));
    TfrmCariIslem *ilk = yeni(a, c);
    ASSERT_EQ(kaydet(a, ilk, 50), SaveOutcome::Done);
    const qint64 id = ilk->EditCariHarID->text().toLongLong();

    TfrmCariIslem *fa = ac(a, id);
    TfrmCariIslem *fb = ac(b, id);
    EXPECT_EQ(kaydet(a, fa, 111), SaveOutcome::Done);
    EXPECT_EQ(kaydet(b, fb, 222), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KayitDegistiMesaji);
    EXPECT_EQ(alacak(id), 111);
    // B's form is left as it was, its amount still typed in.
    EXPECT_EQ(fb->EditCariHarID->text().toLongLong(), id);
    EXPECT_EQ(fb->txtTopTutar->rawValue(), 2220000);

    // Opened again, B's change goes through; A's form, older now, is refused even within the same second.
    TfrmCariIslem *fb2 = ac(b, id);
    EXPECT_EQ(kaydet(b, fb2, 222), SaveOutcome::Done);
    EXPECT_EQ(kaydet(a, fa, 333), SaveOutcome::Failed);
    EXPECT_EQ(alacak(id), 222);
    // A station goes on saving its own record without a refusal: its own saves keep its stamp current.
    EXPECT_EQ(kaydet(b, fb2, 223), SaveOutcome::Done);
    EXPECT_EQ(kaydet(b, fb2, 224), SaveOutcome::Done);
    EXPECT_EQ(alacak(id), 224);
    EXPECT_FALSE(scalar(QStringLiteral("select EDITDATE from TBLCARIHAR where ID=:I"), {{QStringLiteral("I"), id}})
                     .isNull());

    // A stale delete is refused too; a save of a record deleted meanwhile says so.
    messages->clear();
    istasyonda(a, [&] { fa->barSilClick(); });
    EXPECT_EQ(sebep(), KayitDegistiMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where ID=%1").arg(id)), 1);
    TfrmCariIslem *fa2 = ac(a, id);
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(b, [&] { fb2->barSilClick(); });
    ASSERT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where ID=%1").arg(id)), 0);
    EXPECT_EQ(kaydet(a, fa2, 999), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KayitSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where ID=%1").arg(id)), 0);
}

TEST_F(TwoStations, ACardAndAMovementOnItNeverLeaveAnOrphan)
{
    // A asks whether to delete a card without movements; meanwhile B saves a credit note on it.
    const qint64 c = kart(QStringLiteral("SİLİNECEK"));
    TfrmCariKayit *kartA = kartFormu(a, c);
    TfrmCariIslem *notB = yeni(b, c);
    notB->txtTopTutar->setRawValue(100000);
    bool bKaydetti = false;
    const ui::MessageResponder kayitci = ui::setMessageResponder({});
    ui::setMessageResponder([&](const ui::MessageRequest &m) {
        if (m.text == kSoru && !bKaydetti) {
            bKaydetti = true;
            istasyonda(b, [&] { notB->barKaydetClick(); });
            return QMessageBox::Yes;
        }
        return kayitci(m);
    });
    messages->clear();
    istasyonda(a, [&] { kartA->barSilClick(); });
    ui::setMessageResponder(kayitci);
    ASSERT_TRUE(bKaydetti);
    EXPECT_FALSE(notB->EditCariHarID->text().isEmpty());
    EXPECT_TRUE(messages->texts().contains(QStringLiteral("Hareketi olan CARİ KAYIT silinemez")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIKAYIT where ID=%1").arg(c)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR h where not exists "
                                   "(select 1 from TBLCARIKAYIT k where k.ID=h.CARIID)")),
              0);

    // The other way round: B deletes a card while A's note for it is open; A's save is refused.
    const qint64 d = kart(QStringLiteral("GİDEN"));
    TfrmCariIslem *notA = yeni(a, d);
    {
        // B's delete from its own computer: here both stations share one process, and a delete through B's
        // form would refresh A's account box too, which a separate computer never sees.
        db::Connection conn(tdb->serverParams());
        db::Transaction tr(conn);
        tr.start();
        db::Query q(tr, QStringLiteral("delete from TBLCARIKAYIT where ID=:ID"));
        q.setParam(QStringLiteral("ID"), d);
        q.execute();
        tr.commit();
    }
    ASSERT_EQ(count(QStringLiteral("select count(*) from TBLCARIKAYIT where ID=%1").arg(d)), 0);
    EXPECT_EQ(kaydet(a, notA, 10), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KartSilinmisMesaji);
    EXPECT_TRUE(notA->EditCariHarID->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where CARIID=%1").arg(d)), 0);
}

TEST_F(TwoStations, SavesOnOneCardWaitForEachOtherAndBothGoThrough)
{
    const qint64 c = kart(QStringLiteral("ORTAK KASA"));
    // The card editor is open on A while movements lock the card: locks change nothing it loaded.
    TfrmCariKayit *kartA = kartFormu(a, c);

    // Another station's save is in the middle of its transaction, holding the card; it ends 300 ms later.
    db::Connection other(tdb->serverParams());
    db::Transaction tr(other);
    ASSERT_TRUE(tut(tr, c));
    std::thread ends([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    TfrmCariIslem *fa = yeni(a, c);
    const SaveOutcome first = kaydet(a, fa, 10);
    ends.join();
    EXPECT_EQ(first, SaveOutcome::Done);
    TfrmCariIslem *fb = yeni(b, c);
    EXPECT_EQ(kaydet(b, fb, 20), SaveOutcome::Done);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where CARIID=%1").arg(c)), 2);

    kartA->txtAdiSoyadi->setText(QStringLiteral("Ayşe Çelik"));
    messages->clear();
    istasyonda(a, [&] { kartA->barKaydetClick(); });
    EXPECT_EQ(sebep(), QString()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select ADISOYADI from TBLCARIKAYIT where ID=%1").arg(c)).toString(),
              QStringLiteral("Ayşe Çelik"));

    // A card held for longer than a save waits: the save gives up with the database's reason, nothing written.
    db::Transaction held(other);
    ASSERT_TRUE(tut(held, c));
    TfrmCariIslem *fc = yeni(a, c);
    EXPECT_EQ(kaydet(a, fc, 30), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), db::turkishMessage(db::ErrorKind::Deadlock));
    held.rollback();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where CARIID=%1").arg(c)), 2);
}

} // namespace
