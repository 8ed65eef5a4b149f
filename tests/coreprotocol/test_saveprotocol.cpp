/*
 * Drives the save and delete protocol against a real database through a small cash collection
 * form. The form describes its work in a SaveRequest; saveRecord and deleteRecord run the checks,
 * call the write function with a SaveWriter, commit or roll back, refresh the open lists and show
 * the result. The tests change the session's rights and lock dates, the form's boxes or the stored
 * rows, then compare the outcome, the messages, the rows and the boxes. Lists are registered in
 * one shared ListRefresh, so tests that add lists take them out again.
 */
#include "core/kesinlestirme.h"
#include "core/uAnaForm.h"
#include "core/uMesajlar.h"
#include "platform/ui/dateedits.h"
#include "tests/coreprotocol/protocol_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

using namespace core;
using test::DataModuleTest;

namespace {

const QString kKaydedildi = QStringLiteral("KAYIT işlemi Tamamlandı.");
const QString kSilindi = QStringLiteral("SİLME İşlemi Tamalandı.");
const QString kKaydedilmedi = QStringLiteral("KAYDEDİLMEDİ");
const QString kKilit = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

// A cash collection form as the entry forms build it: a cash row and its account posting "Kasa".
class TahsilatFormu : public QWidget
{
public:
    // A new form is ready to be saved: its date lies inside the period, a box and an account are
    // filled in, and the id box is empty. A test then spoils just what it wants refused.
    TahsilatFormu()
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{txtTarih, EditKasaID, EditCariID, EditKasaHarID, txtKayitKodu})
            l->addWidget(w);
        txtTarih->setDate(QDate(2026, 5, 10));
        EditKasaID->setText(QStringLiteral("1"));
        EditCariID->setText(QStringLiteral("7"));
    }

    ui::DateEdit *txtTarih = new ui::DateEdit(this);
    QLineEdit *EditKasaID = new QLineEdit(this);
    QLineEdit *EditCariID = new QLineEdit(this);
    QLineEdit *EditKasaHarID = new QLineEdit(this);
    QLineEdit *txtKayitKodu = new QLineEdit(this);
    // Goes into the ALACAK column of both the cash row and its posting, so a changed amount read
    // from either table shows whether that row was updated.
    double tutar = 100;
    QString cariAciklama; // written only into the posting (300 characters at most)
    bool plainUpdate = false; // the edit runs its UPDATE without asking for a changed row

    // The part shared by saving and deleting; each caller adds its own write function. The id box
    // is what decides between insert and update.
    SaveRequest request()
    {
        SaveRequest r;
        r.form = this;
        r.dateEdit = txtTarih;
        r.idEdit = EditKasaHarID;
        r.table = QStringLiteral("TBLKASAHAR");
        // The write function fills the code box before the transaction is known to succeed, so the
        // box has to be listed here to get its old text back after a rollback.
        r.restoreOnRollback = {txtKayitKodu};
        // Shows its own message and returns false, upon which the protocol refuses without adding
        // another one. A box number of "0" counts as not filled in.
        r.fieldChecks = [this] {
            if (EditKasaID->text().trimmed().isEmpty() || EditKasaID->text().trimmed() == QLatin1String("0")) {
                ui::showMessage(QStringLiteral("KASA Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi Girişi"));
                return false;
            }
            return true;
        };
        return r;
    }

    // These values serve both the insert and the update of the posting. The cash row's id in
    // param3 together with the module name "Kasa" ties the posting to its cash row, and later
    // updates and deletes find it by that pair.
    Params postingParams(qint64 kasaHarId)
    {
        return {{QStringLiteral("param0"), EditCariID->text().toLongLong()},
                {QStringLiteral("param1"), session().DonemID},
                {QStringLiteral("param2"), dateParam(txtTarih->date())},
                {QStringLiteral("param3"), kasaHarId},
                {QStringLiteral("param4"), "Kasa"},
                {QStringLiteral("param5"), tutar},
                {QStringLiteral("param6"), cariAciklama},
                {QStringLiteral("param7"), session().KullaniciAdi},
                {QStringLiteral("param8"), auditTime()}};
    }

    void insertPosting(SaveWriter &w, qint64 kasaHarId, const QString &code)
    {
        // The code is added here and is absent from the shared values, so an update of the posting
        // leaves its code alone.
        Params p = postingParams(kasaHarId);
        p.emplace_back(QStringLiteral("KOD"), code);
        w.insertLarge(
            QStringLiteral("TBLCARIHAR"),
            QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,TARIH,MODULID,MODULADI,ALACAK,ACIKLAMA,"
                           "SAVEUSER,SAVEDATE,HRKKOD,GCKOD,ISLEMTIPI,DOVIZ) VALUES (:param0,:param1,:param2,"
                           ":param3,:param4,:param5,:param6,:param7,:param8,:KOD,'G','KT','TL') RETURNING ID"),
            p);
    }

    SaveOutcome kaydet()
    {
        SaveRequest r = request();
        r.write = [this](SaveWriter &w) {
            const Params kasa = {{QStringLiteral("param0"), EditKasaID->text().toLongLong()},
                                 {QStringLiteral("param1"), session().DonemID},
                                 {QStringLiteral("param2"), EditCariID->text().toLongLong()},
                                 {QStringLiteral("param3"), dateParam(txtTarih->date())},
                                 {QStringLiteral("param4"), tutar}};
            // A new record needs the order kept below: the cash row goes in first, because the
            // posting stores the id that this insert returns.
            if (!w.editing()) {
                const QString kod = w.nextCode(QStringLiteral("TBLKASAHAR"));
                txtKayitKodu->setText(kod);
                Params p = kasa;
                p.emplace_back(QStringLiteral("KOD"), kod);
                const qint64 id = w.insertLarge(
                    QStringLiteral("TBLKASAHAR"),
                    QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,DNMID,CARIID,TARIH,ALACAK,HRKKOD,GCKOD,ISLEMTIPI,"
                                   "DOVIZ) VALUES (:param0,:param1,:param2,:param3,:param4,:KOD,'G','KT','TL') "
                                   "RETURNING ID"),
                    p);
                // From here on the form counts as holding a stored record, so its next save is an
                // update. After a rollback the protocol empties the box again; without that, the
                // next attempt would update a row that does not exist.
                EditKasaHarID->setText(QString::number(id));
                insertPosting(w, id, w.nextCode(QStringLiteral("TBLCARIHAR")));
                return;
            }
            // An edit keeps the id and code already in the boxes and takes no new cash code.
            const qint64 id = EditKasaHarID->text().toLongLong();
            Params p = kasa;
            p.emplace_back(QStringLiteral("KOD"), txtKayitKodu->text());
            p.emplace_back(QStringLiteral("KHID"), id);
            const QString update = QStringLiteral("UPDATE TBLKASAHAR SET KASAID=:param0,DNMID=:param1,CARIID=:param2,"
                                                  "TARIH=:param3,ALACAK=:param4,HRKKOD=:KOD WHERE ID=:KHID");
            // The two calls differ in whether a changed row is looked for, but both must fail when
            // the row is gone.
            if (plainUpdate)
                w.update(QStringLiteral("TBLKASAHAR"), update, p);
            else
                w.updateRecord(QStringLiteral("TBLKASAHAR"), update, p);
            PostingWrite pw;
            pw.table = QStringLiteral("TBLCARIHAR");
            // The update statement below uses :MDLID, which is not among its parameters; the
            // writer supplies it from this id.
            pw.moduleId = id;
            pw.moduleName = QStringLiteral("Kasa");
            pw.updateSql = QStringLiteral("UPDATE TBLCARIHAR SET CARIID=:param0,DNMID=:param1,TARIH=:param2,"
                                          "MODULID=:param3,MODULADI=:param4,ALACAK=:param5,ACIKLAMA=:param6,"
                                          "SAVEUSER=:param7,SAVEDATE=:param8 WHERE (MODULID=:MDLID) and "
                                          "(MODULADI='Kasa')");
            pw.updateParams = postingParams(id);
            // The fallback for when the posting is no longer there. The writer passes in a fresh
            // code, because the old one went with the deleted row.
            pw.insert = [this, id](SaveWriter &sw, const QString &code) { insertPosting(sw, id, code); };
            w.writePosting(pw);
        };
        return saveRecord(r);
    }

    // Removes the posting before the cash row it points to, in one transaction, so a failure
    // leaves both in place.
    SaveOutcome sil()
    {
        SaveRequest r = request();
        r.write = [this](SaveWriter &w) {
            const qint64 id = EditKasaHarID->text().toLongLong();
            w.removePostings(QStringLiteral("TBLCARIHAR"), id, QStringLiteral("Kasa"));
            w.remove(QStringLiteral("TBLKASAHAR"), QStringLiteral("delete from TBLKASAHAR where (ID=:KHARID)"),
                     {{QStringLiteral("KHARID"), id}});
        };
        return deleteRecord(r);
    }
};

class SaveProtocol : public DataModuleTest
{
protected:
    // Counts the whole table, so the expected numbers rely on a test starting without rows in it.
    qint64 kasaRows() { return count(QStringLiteral("select count(*) from TBLKASAHAR")); }
    qint64 cariRows() { return count(QStringLiteral("select count(*) from TBLCARIHAR")); }
    // Leaves the start date untouched, because the lock depends on the end date and the status.
    void lock(const QDate &bitis, const char *durum = "Aktif")
    {
        session().KesinBitis = bitis;
        session().KesinDurum = QString::fromLatin1(durum);
    }
    // The texts and titles shown, as "text | title".
    QStringList shown() const
    {
        QStringList out;
        for (const ui::MessageRequest &m : messages->messages())
            out << m.text + QStringLiteral(" | ") + m.title;
        return out;
    }
};

// Starts with five faults at once and repairs one per round, so the message of a round shows which
// check comes next: date, period, field checks, lock, right.
TEST_F(SaveProtocol, ChecksComeInTheirOrderAndEachRefusalWritesNothing)
{
    TahsilatFormu f;
    session().YetkiEkle = 0;
    lock(QDate(2026, 6, 30));
    f.EditKasaID->clear();
    f.txtTarih->clear();

    // Everything is wrong; each attempt shows the first refusal only, which is then put right.
    const QString expected[] = {
        QStringLiteral("Tarih Bilgisi Olmalıdır | Uyarı"),
        QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz.  | Hatalı Dönem"),
        QStringLiteral("KASA Bilgisi Yazılmalıdır. | Eksik Bilgi Girişi"),
        kKilit + QStringLiteral(" | Kesinleştirme"),
        QStringLiteral("Kayıt EKLEME Yetkisine Sahip Değilsiniz.. | Kayıt Ekleme"),
    };
    // The entry at a position cures the refusal expected at the same position. The first puts in a
    // date, but one in 2027, so that the period check has something to refuse; the second moves it
    // into the period.
    const std::function<void()> fixes[] = {
        [&] { f.txtTarih->setDate(QDate(2027, 1, 1)); },
        [&] { f.txtTarih->setDate(QDate(2026, 5, 10)); },
        [&] { f.EditKasaID->setText(QStringLiteral("1")); },
        [&] { lock(QDate(2026, 3, 31)); },
        [&] { session().YetkiEkle = 1; },
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        messages->clear();
        EXPECT_EQ(f.kaydet(), SaveOutcome::Refused);
        // Comparing the full list also proves that a refusal shows one message and that the later
        // faults are not reported along with it.
        EXPECT_EQ(shown(), QStringList{expected[i]});
        EXPECT_EQ(kasaRows(), 0);
        EXPECT_TRUE(f.EditKasaHarID->text().isEmpty());
        fixes[i]();
    }
    messages->clear();
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_EQ(shown(), QStringList{kKaydedildi + QStringLiteral(" | ")});
    EXPECT_EQ(kasaRows(), 1);
    EXPECT_EQ(cariRows(), 1);
    EXPECT_FALSE(f.EditKasaHarID->text().isEmpty());
    EXPECT_EQ(f.txtKayitKodu->text(), QStringLiteral("KH0000000000001"));
    // The save was an insert, and the session's edit flag says so.
    EXPECT_FALSE(session().DuzenlemeModu);
}

TEST_F(SaveProtocol, PeriodEdgesAreInside)
{
    struct Case
    {
        QDate date;
        SaveOutcome outcome;
    };
    // The period runs from 1 January to 31 December 2026. Both end days are accepted and the day
    // beyond either end is refused.
    const Case cases[] = {
        {QDate(2025, 12, 31), SaveOutcome::Refused},
        {QDate(2026, 1, 1), SaveOutcome::Done},
        {QDate(2026, 12, 31), SaveOutcome::Done},
        {QDate(2027, 1, 1), SaveOutcome::Refused},
    };
    qint64 rows = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        messages->clear();
        // A new form per date makes each round an insert, so an accepted date adds exactly one
        // row.
        TahsilatFormu f;
        f.txtTarih->setDate(c.date);
        EXPECT_EQ(f.kaydet(), c.outcome);
        if (c.outcome == SaveOutcome::Done)
            ++rows;
        else
            EXPECT_EQ(messages->lastTitle(), QStringLiteral("Hatalı Dönem"));
        EXPECT_EQ(kasaRows(), rows);
    }
}

// Takes one record through its life with the rights withdrawn and given back one at a time. The
// add right stays off after the first save, so a later success cannot be owed to it.
TEST_F(SaveProtocol, EachRightGuardsItsOwnOperation)
{
    TahsilatFormu f;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);

    // Without the add right, updates and deletes still go through their own rights.
    session().YetkiEkle = 0;
    session().YetkiDuzenle = 0;
    messages->clear();
    EXPECT_EQ(f.kaydet(), SaveOutcome::Refused);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.. | Kayıt Ekleme")});
    // The edit flag is already set when the right is checked, since it decides which of the two
    // rights is asked for.
    EXPECT_TRUE(session().DuzenlemeModu);

    session().YetkiDuzenle = 1;
    f.tutar = 250;
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLCARIHAR")).toDouble(), 250);

    session().YetkiSil = 0;
    messages->clear();
    // No answer is queued for a question here, and the single message below shows that none was
    // asked.
    EXPECT_EQ(f.sil(), SaveOutcome::Refused);
    // The right comes before the lock and the question.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Kayıt SİLME Yetkisine Sahip Değilsiniz.. | Kayıt Ekleme")});
    EXPECT_EQ(kasaRows(), 1);

    session().YetkiSil = 1;
    messages->clear();
    messages->queueAnswer(QMessageBox::No);
    EXPECT_EQ(f.sil(), SaveOutcome::Cancelled);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ? | KAYIT SİLME")});
    EXPECT_EQ(kasaRows(), 1);

    // The form is shown first so that its closing after the delete can be observed.
    f.show();
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(f.sil(), SaveOutcome::Done);
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ? | KAYIT SİLME"),
                                    kSilindi + QStringLiteral(" | ")}));
    EXPECT_EQ(kasaRows(), 0);
    EXPECT_EQ(cariRows(), 0);
    EXPECT_FALSE(f.isVisible()); // a delete from an entry form closes it
}

// An edit can break the lock in two ways, by the date the record has in the database and by the
// date now in the box. Checking the box alone would let a user move a locked record out of the
// locked period and change it there.
TEST_F(SaveProtocol, LockIsCheckedOnTheStoredDateAndOnTheNewOne)
{
    TahsilatFormu f;
    f.txtTarih->setDate(QDate(2026, 2, 10));
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    // The stored date of 10 February falls inside this lock. Moving it to 5 March is refused
    // although that day is free.
    lock(QDate(2026, 2, 28));

    struct Case
    {
        const char *what;
        QDate newDate;
    };
    // Moving a locked record out of the lock, or a free one into it, are both refused.
    for (const Case &c : {Case{"moved out", QDate(2026, 3, 5)}, Case{"stays", QDate(2026, 2, 10)}}) {
        SCOPED_TRACE(c.what);
        messages->clear();
        f.txtTarih->setDate(c.newDate);
        f.tutar = 999;
        EXPECT_EQ(f.kaydet(), SaveOutcome::Refused);
        EXPECT_EQ(shown(), QStringList{kKilit + QStringLiteral(" | Kesinleştirme")});
        // The stored date and the amount of 100 are read back, which shows that neither the new
        // date nor the 999 was written.
        EXPECT_EQ(scalar(QStringLiteral("select TARIH from TBLKASAHAR")).toDate(), QDate(2026, 2, 10));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLKASAHAR")).toDouble(), 100);
    }

    // A delete with the date box cleared is refused on the stored date, before the question.
    messages->clear();
    f.txtTarih->clear();
    EXPECT_EQ(f.sil(), SaveOutcome::Refused);
    EXPECT_EQ(shown(), QStringList{kKilit + QStringLiteral(" | Kesinleştirme")});
    EXPECT_EQ(kasaRows(), 1);

    // A free record may not be moved into the lock either.
    lock(QDate(2026, 1, 31));
    messages->clear();
    // The stored date, 10 February, is free under the lock that ends on 31 January, so this
    // refusal comes from the new date. 1 February is the first day that passes.
    f.txtTarih->setDate(QDate(2026, 1, 20));
    EXPECT_EQ(f.kaydet(), SaveOutcome::Refused);
    EXPECT_EQ(shown(), QStringList{kKilit + QStringLiteral(" | Kesinleştirme")});
    f.txtTarih->setDate(QDate(2026, 2, 1)); // the day after the lock end
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
}

TEST_F(SaveProtocol, ARolledBackSavePutsTheHiddenIdsBackSoTheNextSaveInsertsAgain)
{
    TahsilatFormu f;
    // The text is one character longer than the field takes. The cash row is inserted before the
    // posting, so the failure comes with one row written and the rollback has to take it back.
    f.cariAciklama = QString(301, u'x'); // the posting fails after the cash row went in
    EXPECT_EQ(f.kaydet(), SaveOutcome::Failed);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->messages().first().kind, ui::MessageKind::WaitingWarning);
    EXPECT_EQ(messages->lastText(), kKaydedilmedi);
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("!!! DİKKAT !!!"));
    // Under the caption, the database's own reason in the user's words.
    EXPECT_EQ(messages->messages().first().detail,
              QStringLiteral("Yazılan metin, alanın alabileceği uzunluktan uzun. Metni kısaltıp tekrar deneyin."));
    EXPECT_EQ(kasaRows(), 0);
    // Both boxes were filled inside the failed save. They must be empty again, or the retry would
    // be taken for an edit.
    EXPECT_TRUE(f.EditKasaHarID->text().isEmpty());
    EXPECT_TRUE(f.txtKayitKodu->text().isEmpty());

    f.cariAciklama = QStringLiteral("düzeltildi");
    messages->clear();
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_EQ(messages->lastText(), kKaydedildi);
    EXPECT_EQ(kasaRows(), 1);
    EXPECT_EQ(cariRows(), 1);
    // The failed attempt used up no number: the code taken in it was rolled back with the row.
    EXPECT_EQ(f.txtKayitKodu->text(), QStringLiteral("KH0000000000001"));
    EXPECT_EQ(f.EditKasaHarID->text(), scalar(QStringLiteral("select ID from TBLKASAHAR")).toString());

    // A failed update keeps the ids and code of the record that is still there.
    const QString id = f.EditKasaHarID->text();
    f.cariAciklama = QString(301, u'y');
    // The boxes go back to what they held before this save, which for an update means the id and
    // code of the stored record and not empty boxes.
    EXPECT_EQ(f.kaydet(), SaveOutcome::Failed);
    EXPECT_EQ(f.EditKasaHarID->text(), id);
    EXPECT_EQ(f.txtKayitKodu->text(), QStringLiteral("KH0000000000001"));
}

TEST_F(SaveProtocol, UpdatingARecordThatIsGoneFailsInsteadOfReportingSuccess)
{
    // Both ways of updating are tried. An UPDATE that matches no row is not an error to the
    // database, so the protocol has to notice the missing row itself.
    for (bool plain : {false, true}) {
        SCOPED_TRACE(plain ? "plain update" : "record update");
        TahsilatFormu f;
        f.plainUpdate = plain;
        ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
        // The rows are deleted behind the form's back, while its boxes still hold the id and code,
        // as when another user deletes the record.
        exec(QStringLiteral("delete from TBLCARIHAR"));
        exec(QStringLiteral("delete from TBLKASAHAR"));

        messages->clear();
        EXPECT_EQ(f.kaydet(), SaveOutcome::Failed);
        EXPECT_EQ(messages->texts(), QStringList{kKaydedilmedi});
        EXPECT_EQ(kasaRows(), 0);
        EXPECT_EQ(cariRows(), 0); // no orphan posting for the missing cash row
    }
}

TEST_F(SaveProtocol, APostingRemovedByHandComesBackWithAFreshCode)
{
    TahsilatFormu f;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    const qint64 id = f.EditKasaHarID->text().toLongLong();

    // An edit with the posting in place updates it and keeps its code.
    f.tutar = 120;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_EQ(cariRows(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select HRKKOD from TBLCARIHAR")).toString(), QStringLiteral("CH0000000000001"));

    exec(QStringLiteral("delete from TBLCARIHAR"));
    // A posting of another module with code 7 is left as the only one in the table. The edit must
    // not touch it, and the next code must follow the highest present, which gives 8 and not 1
    // again.
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (HRKKOD, MODULADI) VALUES ('CH0000000000007', 'Başka')"));
    f.tutar = 130;
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    const db::Value n = scalar(QStringLiteral("select count(*) from TBLCARIHAR where MODULID=:M and MODULADI='Kasa'"),
                               {{QStringLiteral("M"), id}});
    EXPECT_EQ(n.toInt64(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select HRKKOD from TBLCARIHAR where MODULADI='Kasa'")).toString(),
              QStringLiteral("CH0000000000008"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLCARIHAR where MODULADI='Kasa'")).toDouble(), 130);
    // The cash row keeps its own code; just the posting was made anew.
    EXPECT_EQ(scalar(QStringLiteral("select HRKKOD from TBLKASAHAR")).toString(), QStringLiteral("KH0000000000001"));
}

TEST_F(SaveProtocol, AFailedDeleteSaysNotSavedAndLeavesTheFormOpen)
{
    TahsilatFormu f;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    f.show();

    // Another computer holds the cash row in an open transaction for longer than a delete waits: the
    // delete gives up with the database's reason and nothing is deleted.
    db::Connection other(tdb->params());
    // The second connection updates the row and keeps its transaction open. The lock on the row
    // version lasts until that transaction ends, so the delete cannot get past it.
    db::Transaction otherTr(other);
    otherTr.start();
    db::Query hold(otherTr, QStringLiteral("update TBLKASAHAR set ACIKLAMA='başka' where ID=:I"));
    hold.setParam(QStringLiteral("I"), f.EditKasaHarID->text().toLongLong());
    // Had the update found no row, nothing would be held and the delete would succeed, so the test
    // stops here in that case.
    ASSERT_EQ(hold.execute(), 1);

    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(f.sil(), SaveOutcome::Failed);
    EXPECT_EQ(messages->lastText(), kKaydedilmedi);
    // The wait that ran out is reported under the same error kind as a deadlock, and its sentence
    // stands as the detail under the caption.
    EXPECT_EQ(messages->messages().constLast().detail, db::turkishMessage(db::ErrorKind::Deadlock));
    EXPECT_FALSE(messages->texts().contains(kSilindi));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.EditKasaHarID->text().isEmpty());
    // Ends the other side's hold before the second delete; that one must then succeed from the
    // same form, whose id box was kept.
    otherTr.rollback();
    EXPECT_EQ(kasaRows(), 1);
    EXPECT_EQ(cariRows(), 1);

    messages->queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(f.sil(), SaveOutcome::Done);
    EXPECT_EQ(kasaRows(), 0);
    EXPECT_EQ(cariRows(), 0);
}

// Lists are called table by table in the order the tables were written, and within a table in the
// order they were registered. A list that names several of the written tables is called once.
TEST_F(SaveProtocol, OpenListsOfTheWrittenTablesRefreshOnceEachAfterTheCommit)
{
    QStringList log;
    QObject cariListe, kasaListe, hareketListesi, cariHarList, bnkHesapList;
    auto *gone = new QObject;
    ListRefresh &r = ListRefresh::instance();
    r.registerList(&cariListe, {QStringLiteral("TBLCARIHAR")}, [&] { log << "cari"; });
    r.registerList(&kasaListe, {QStringLiteral("TBLKASAHAR")}, [&] { log << "kasa"; });
    r.registerList(&hareketListesi,
                   {QStringLiteral("TBLCARIHAR"), QStringLiteral("TBLKASAHAR"), QStringLiteral("TBLBNKHESAPHAR")},
                   [&] { log << "hareket"; });
    bool accountChosen = false;
    // The table name in small letters must match too. The second function is asked at refresh
    // time, and while it answers false the list is passed over.
    r.registerList(&cariHarList, {QStringLiteral("tblcarihar")}, [&] { log << "ekstre"; },
                   [&] { return accountChosen; });
    r.registerList(&bnkHesapList, {QStringLiteral("TBLBNKHESAPHAR")}, [&] { log << "banka"; });
    r.registerList(gone, {QStringLiteral("TBLCARIHAR")}, [&] { log << "gone"; });
    // The registration has to disappear with its owner, otherwise the next refresh would call into
    // a deleted list.
    delete gone;
    EXPECT_FALSE(r.isRegistered(gone));

    TahsilatFormu f;
    f.cariAciklama = QString(301, u'x');
    EXPECT_EQ(f.kaydet(), SaveOutcome::Failed);
    EXPECT_TRUE(log.isEmpty()); // nothing committed, nothing refreshed

    f.cariAciklama.clear();
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    // The cash table was written first, so its lists kasa and hareket come first. The posting's
    // table then brings cari; hareket has already been called, and ekstre has no account chosen
    // yet.
    EXPECT_EQ(log, (QStringList{"kasa", "hareket", "cari"}));

    log.clear();
    accountChosen = true;
    f.tutar = 5;
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_EQ(log, (QStringList{"kasa", "hareket", "cari", "ekstre"}));

    // A list that cannot re-read says so; the save stays saved and the other lists still refresh.
    log.clear();
    QObject broken;
    r.registerList(&broken, {QStringLiteral("TBLKASAHAR")}, [] {
        throw db::Error(db::ErrorKind::ConnectionFailed, QStringLiteral("lost"));
    });
    // Registering again puts this list behind the broken one. Its entry in the log then proves
    // that the error did not stop the lists that follow.
    r.unregisterList(&kasaListe);
    r.registerList(&kasaListe, {QStringLiteral("TBLKASAHAR")}, [&] { log << "kasa"; });
    messages->clear();
    EXPECT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_EQ(log, (QStringList{"hareket", "kasa", "cari", "ekstre"}));
    // The error of the list comes before the saved note, so the refresh runs before the success is
    // shown.
    EXPECT_EQ(messages->texts(),
              (QStringList{db::turkishMessage(db::ErrorKind::ConnectionFailed), kKaydedildi}));

    // The callbacks hold references to local variables of this test while the registry outlives
    // it.
    for (QObject *o : {&cariListe, &kasaListe, &hareketListesi, &cariHarList, &bnkHesapList, &broken})
        r.unregisterList(o);
    // The returned number of refreshed lists is 0, so no registration was left over from this
    // test.
    EXPECT_EQ(r.announce({QStringLiteral("TBLCARIHAR")}), 0);
}

// An open list re-reads inside the transaction the save retained, not in one started for it (each start costs
// the engine a write), and sees the rows committed; afterwards no transaction of the session is left running.
TEST_F(SaveProtocol, OpenListsReReadInTheSavesOwnTransactionThenItEnds)
{
    TahsilatFormu f;
    QObject liste;
    bool islemdeydi = false;
    // A count cannot be negative, so -1 left here would mean that the list was not called.
    qint64 okunan = -1;
    // The transaction state is noted before the read, because the read itself could start one.
    ListRefresh::instance().registerList(&liste, {QStringLiteral("TBLKASAHAR")}, [&] {
        islemdeydi = dm->FDTransSORGU.isActive();
        okunan = dm->kayitSay(QStringLiteral("select count(*) as KAYSAY from TBLKASAHAR"), {});
    });
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_TRUE(islemdeydi) << "the list's read started a transaction of its own";
    EXPECT_EQ(okunan, kasaRows()) << "the list read the committed rows";
    // The transaction kept open for the lists may end from the event loop, so pending events are
    // run before looking.
    QApplication::processEvents();
    EXPECT_FALSE(dm->FDTransSORGU.isActive());
    EXPECT_FALSE(dm->FDTransUPDATE.isActive());
    ListRefresh::instance().unregisterList(&liste);
}

// A refresh can be given the cards that a save touched, so a list rereads just those. One list
// here can place cards and the other cannot, and the log shows which way each of them was called.
TEST_F(SaveProtocol, TheAnnouncementCarriesTheCardsWrittenAndListsReReadOnlyThose)
{
    QStringList log;
    QObject byCard, whole;
    ListRefresh &r = ListRefresh::instance();
    // Turns the cards into text in the order received, so the log also pins down their order.
    auto names = [](const QList<CardRef> &cards) {
        QStringList out;
        for (const CardRef &c : cards)
            out << QStringLiteral("%1 %2").arg(c.table).arg(c.id);
        return out.join(u',');
    };
    bool canByCard = true;
    // Three functions are given: the whole reread, an empty condition, and the reread by card. The
    // last one answers whether it could handle the cards, and false makes the whole reread follow.
    r.registerList(&byCard, {QStringLiteral("TBLCARIHAR"), QStringLiteral("TBLCARIKAYIT")}, [&] { log << "all"; }, {},
                   [&](const QList<CardRef> &cards) {
                       log << "cards " + names(cards);
                       return canByCard;
                   });
    r.registerList(&whole, {QStringLiteral("TBLCARIHAR")}, [&] { log << "whole"; });

    // Takes the request by value, so the same q can be used for several saves without carrying
    // over the previous write function.
    auto save = [](SaveRequest q, std::function<void(SaveWriter &)> write) {
        q.hasDate = false;
        q.write = std::move(write);
        return saveRecord(q);
    };
    // The cards the request refers to (they must exist: a save locks them and refuses a card that is gone).
    exec(QStringLiteral("UPDATE OR INSERT INTO TBLCARIKAYIT (ID, UNVANSIRKET) VALUES (900007, 'YEDİ') MATCHING (ID)"));
    exec(QStringLiteral("UPDATE OR INSERT INTO TBLKASAKAYIT (ID, KASAADI) VALUES (900001, 'BİR') MATCHING (ID)"));
    SaveRequest q;
    q.cards = {CardRef{QStringLiteral("TBLCARIKAYIT"), 900007}, CardRef{QStringLiteral("TBLKASAKAYIT"), 900001}};
    EXPECT_EQ(save(q,
                   [](SaveWriter &w) {
                       w.insertLarge(
                           QStringLiteral("TBLCARIHAR"),
                           QStringLiteral(
                               "INSERT INTO TBLCARIHAR (CARIID, BORC, DOVIZ) VALUES (900007, 1, 'TL') RETURNING ID"));
                   }),
              SaveOutcome::Done);
    // The list receives the full set of cards, including the cash box it did not register for, and
    // has to pick out its own. The list without a card function rereads whole.
    EXPECT_EQ(log, (QStringList{"cards TBLCARIKAYIT 900007,TBLKASAKAYIT 900001", "whole"}));

    // A new card names itself by its insert; its edit by its key, also through the request's own record.
    log.clear();
    qint64 id = 0;
    EXPECT_EQ(save({},
                   [&](SaveWriter &w) {
                       id = w.insertLarge(
                           QStringLiteral("TBLCARIKAYIT"),
                           QStringLiteral("INSERT INTO TBLCARIKAYIT (UNVANSIRKET) VALUES ('YENİ') RETURNING ID"));
                   }),
              SaveOutcome::Done);
    // The request named no card, so the id comes from the insert's own result. The second list is
    // silent because its table was not written.
    EXPECT_EQ(log, (QStringList{"cards TBLCARIKAYIT " + QString::number(id)}));
    log.clear();
    EXPECT_EQ(save({},
                   [&](SaveWriter &w) {
                       w.updateRecord(CardRef{QStringLiteral("TBLCARIKAYIT"), id},
                                      QStringLiteral("UPDATE TBLCARIKAYIT SET UNVANSIRKET='ESKİ' WHERE ID=:CKID"),
                                      {{QStringLiteral("CKID"), id}});
                   }),
              SaveOutcome::Done);
    EXPECT_EQ(log, (QStringList{"cards TBLCARIKAYIT " + QString::number(id)}));
    log.clear();
    SaveRequest card;
    card.table = QStringLiteral("TBLCARIKAYIT");
    card.recordId = QString::number(id);
    // Nothing is updated here. The card is known from the request's table and record id, and the
    // write merely reports the table.
    EXPECT_EQ(save(card, [&](SaveWriter &w) { w.wrote(QStringLiteral("TBLCARIKAYIT")); }), SaveOutcome::Done);
    EXPECT_EQ(log, (QStringList{"cards TBLCARIKAYIT " + QString::number(id)}));

    // A write naming no card, one changing cards not by their key, and a list that cannot place the cards,
    // re-read whole.
    log.clear();
    // The request still names account 900007, yet the statement picks its rows by title and may
    // change other accounts. Passing on the named cards alone would leave those out of date in the
    // list.
    EXPECT_EQ(save(q,
                   [](SaveWriter &w) {
                       w.update(QStringLiteral("TBLCARIKAYIT"),
                                QStringLiteral("UPDATE TBLCARIKAYIT SET KAYITDURUMU='Pasif' WHERE UNVANSIRKET='ESKİ'"));
                   }),
              SaveOutcome::Done);
    EXPECT_EQ(log, (QStringList{"all"}));
    log.clear();
    EXPECT_EQ(save({}, [](SaveWriter &w) { w.wrote(QStringLiteral("TBLCARIHAR")); }), SaveOutcome::Done);
    EXPECT_EQ(log, (QStringList{"all", "whole"}));
    log.clear();
    canByCard = false;
    EXPECT_EQ(save(q, [](SaveWriter &w) { w.wrote(QStringLiteral("TBLCARIHAR")); }), SaveOutcome::Done);
    // The function by card is tried first and answers false, so the whole reread follows it for
    // the same list.
    EXPECT_EQ(log, (QStringList{"cards TBLCARIKAYIT 900007,TBLKASAKAYIT 900001", "all", "whole"}));

    r.unregisterList(&byCard);
    r.unregisterList(&whole);
}

// The lists to refresh follow from the table name passed with a write and not from its SQL text,
// so a wrong name would refresh the wrong lists without an error from the statement.
TEST_F(SaveProtocol, ListsRefreshForTheTableEachWriteNamesWhateverItsStatementSays)
{
    QStringList log;
    QObject kasaListe, cariListe;
    ListRefresh &r = ListRefresh::instance();
    r.registerList(&kasaListe, {QStringLiteral("TBLKASAHAR")}, [&] { log << "kasa"; });
    r.registerList(&cariListe, {QStringLiteral("TBLCARIKAYIT")}, [&] { log << "cari"; });

    // Statements no reading of their text names: the table comes from the call.
    struct Case
    {
        const char *what;
        std::function<void(SaveWriter &)> write;
        QStringList refreshed;
    };
    const Case cases[] = {
        {"update or insert",
         [](SaveWriter &w) {
             w.update(QStringLiteral("TBLCARIKAYIT"),
                      QStringLiteral("UPDATE OR INSERT INTO TBLCARIKAYIT (ID, UNVANSIRKET) "
                                     "VALUES (900001, 'BİR') MATCHING (ID)"));
         },
         {"cari"}},
        {"merge",
         [](SaveWriter &w) {
             // No row has the id -1 that the join asks for, so the statement takes its insert
             // branch and adds one row.
             w.update(QStringLiteral("TBLKASAHAR"),
                      QStringLiteral("MERGE INTO TBLKASAHAR k USING RDB$DATABASE d ON (k.ID = -1) WHEN NOT MATCHED "
                                     "THEN INSERT (KASAID, ALACAK, DOVIZ) VALUES (1, 5, 'TL')"));
         },
         {"kasa"}},
        {"a block run on the data module",
         [](SaveWriter &w) {
             // A statement run straight on the data module is not seen by the writer. The wrote
             // call after it is what makes the list refresh.
             w.dm().update(QStringLiteral("EXECUTE BLOCK AS BEGIN INSERT INTO TBLKASAHAR (KASAID, ALACAK, DOVIZ) "
                                          "VALUES (1, 6, 'TL'); END"));
             w.wrote(QStringLiteral("TBLKASAHAR"));
         },
         {"kasa"}},
        {"a name in small letters",
         [](SaveWriter &w) {
             w.insertLarge(
                 QStringLiteral("tblkasahar"),
                 QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, ALACAK, DOVIZ) VALUES (1, 7, 'TL') RETURNING ID"));
         },
         {"kasa"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        SaveRequest q;
        q.hasDate = false;
        q.write = c.write;
        EXPECT_EQ(saveRecord(q), SaveOutcome::Done);
        EXPECT_EQ(log, c.refreshed);
    }
    // The merge, the block and the last insert added one cash row each, while the first case wrote
    // an account card.
    EXPECT_EQ(kasaRows(), 3);
    r.unregisterList(&kasaListe);
    r.unregisterList(&cariListe);
}

// Checking the name before running the statement keeps a misspelled table from being written
// without its lists being told.
TEST_F(SaveProtocol, ATableTheDatabaseDoesNotHaveFailsBeforeItsStatementRuns)
{
    QStringList log;
    QObject kasaListe;
    ListRefresh::instance().registerList(&kasaListe, {QStringLiteral("TBLKASAHAR")}, [&] { log << "kasa"; });
    // The statement itself is valid, so when a call fails the table name given beside it must be
    // the cause.
    const QString insert =
        QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, ALACAK, DOVIZ) VALUES (1, 5, 'TL') RETURNING ID");

    // Inside a save: rolled back, nothing refreshed.
    SaveRequest q;
    q.hasDate = false;
    // The first insert succeeds and the second names a table that does not exist. The empty table
    // afterwards shows that the good row was rolled back too.
    q.write = [&](SaveWriter &w) {
        w.insertLarge(QStringLiteral("TBLKASAHAR"), insert);
        w.insertLarge(QStringLiteral("TBLKASAHR"), insert);
    };
    EXPECT_EQ(saveRecord(q), SaveOutcome::Failed);
    EXPECT_EQ(messages->lastText(), kKaydedilmedi);
    EXPECT_EQ(kasaRows(), 0);
    EXPECT_TRUE(log.isEmpty());

    // Every call of the writer checks the name before it runs anything; a card is named in a card table only.
    if (!dm->FDTransSORGU.isActive())
        dm->FDTransSORGU.start();
    // A writer made by hand, outside saveRecord, needs a transaction that is already running. The
    // false makes it a writer for a new record.
    SaveWriter w(*dm, false);
    const QString yok = QStringLiteral("TBLKASAHR");
    const std::function<void()> calls[] = {
        [&] { w.insert(yok, insert); },
        [&] { w.insertLarge(yok, insert); },
        [&] { w.update(yok, QStringLiteral("UPDATE TBLKASAHAR SET ALACAK=1")); },
        [&] { w.updateRecord(yok, QStringLiteral("UPDATE TBLKASAHAR SET ALACAK=1")); },
        [&] { w.remove(yok, QStringLiteral("DELETE FROM TBLKASAHAR")); },
        [&] { w.wrote(yok); },
        [&] { w.wroteCard(QStringLiteral("TBLKASAKAYT"), 1); },
        [&] {
            w.update(CardRef{QStringLiteral("TBLKASAKAYT"), 1}, QStringLiteral("UPDATE TBLKASAKAYIT SET ACIKLAMA='x'"));
        },
        [&] {
            // This table exists but is not a card table, so the name is refused in a card
            // reference although a plain write would accept it.
            w.remove(CardRef{QStringLiteral("TBLKASAHAR"), 1}, QStringLiteral("DELETE FROM TBLKASAHAR"));
        },
        [&] { w.insert(QStringLiteral("TBLKASAHAR; DROP"), insert); },
    };
    int i = 0;
    for (const auto &call : calls) {
        SCOPED_TRACE(i++);
        // The wrong name surfaces as an exception here; inside saveRecord the same exception ends
        // as a failed save.
        EXPECT_THROW(call(), std::invalid_argument);
    }
    // A refused name must not be noted as written either, or lists would later be refreshed for
    // it.
    EXPECT_TRUE(w.tablesWritten().isEmpty());
    dm->FDTransSORGU.rollback();
    EXPECT_EQ(kasaRows(), 0);

    // A table made after the names were read is known at its first write.
    exec(QStringLiteral("CREATE TABLE TBLSONRADAN (ID INTEGER)"));
    dm->FDTransSORGU.start();
    // A new writer meets a table created since the names were first read, so an unknown name has
    // to be looked up again before it is refused.
    SaveWriter sonra(*dm, false);
    sonra.update(QStringLiteral("TBLSONRADAN"), QStringLiteral("INSERT INTO TBLSONRADAN (ID) VALUES (1)"));
    EXPECT_EQ(sonra.tablesWritten(), QStringList{QStringLiteral("TBLSONRADAN")});
    dm->FDTransSORGU.rollback();
    ListRefresh::instance().unregisterList(&kasaListe);
}

// The code called by a form can stop a save by throwing SaveConflict with a sentence for the user.
// Wherever that happens, the sentence must appear under the not-saved caption and no row may
// remain.
TEST_F(SaveProtocol, ARefusalRaisedInsideASaveShowsItsSentenceUnderNotSaved)
{
    const QString cumle = QStringLiteral("Hareketi olan KASA KAYDI silinemez");
    const QString insert =
        QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, ALACAK, DOVIZ) VALUES (1, 5, 'TL') RETURNING ID");
    // Puts a row in before the refusal, so a missing rollback would show up in the row count.
    auto yaz = [insert](SaveWriter &w) { w.insertLarge(QStringLiteral("TBLKASAHAR"), insert); };
    // A function the writes call, as a card's delete counts its movements.
    auto hareketliKart = [cumle](SaveWriter &) { throw SaveConflict(cumle); };
    struct Case
    {
        const char *where;
        bool silme;
        // Fills in the one function that throws in this case; the remaining request is the same
        // for the cases.
        std::function<void(SaveRequest &)> kur;
        SaveOutcome outcome;
    };
    const Case cases[] = {
        {"the writes, after a row went in", false,
         [&](SaveRequest &r) {
             r.write = [&](SaveWriter &w) {
                 yaz(w);
                 hareketliKart(w);
             };
         },
         SaveOutcome::Failed},
        {"the checks under the lock", false,
         [&](SaveRequest &r) {
             r.lockedChecks = [cumle]() -> bool { throw SaveConflict(cumle); };
             r.write = yaz;
         },
         SaveOutcome::Failed},
        {"the field checks", false,
         [&](SaveRequest &r) {
             // Thrown before the writing begins, so the outcome is a refusal and not a failure,
             // yet the user sees the same warning with the sentence.
             r.fieldChecks = [cumle]() -> bool { throw SaveConflict(cumle); };
             r.write = yaz;
         },
         SaveOutcome::Refused},
        {"a delete's writes", true,
         [&](SaveRequest &r) {
             r.write = [&](SaveWriter &w) {
                 yaz(w);
                 hareketliKart(w);
             };
         },
         SaveOutcome::Failed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        messages->clear();
        SaveRequest r;
        r.hasDate = false;
        c.kur(r);
        // Just a delete asks its question first; without the answer it would not reach the writes
        // that throw.
        if (c.silme)
            messages->queueAnswer(QMessageBox::Yes);
        EXPECT_EQ(c.silme ? deleteRecord(r) : saveRecord(r), c.outcome);
        ASSERT_FALSE(messages->messages().isEmpty());
        EXPECT_EQ(messages->lastText(), kKaydedilmedi);
        EXPECT_EQ(messages->messages().constLast().detail, cumle);
        EXPECT_EQ(kasaRows(), 0);
    }
}

TEST_F(SaveProtocol, ACardGoneAmongManyOfItsTableRefusesTheSave)
{
    // Several cards of one table between cards of another, as an invoice names its account, its cash box and
    // its items: each is locked by its own key, so a gone card is found wherever it stands.
    QList<qint64> kartlar; // more than one list of locks holds
    // Twenty account cards, 900011 to 900030, with a cash box put after the first. The missing
    // card is tried at the start, in the middle, past the sixteenth and at the end.
    for (qint64 k = 900011; k <= 900030; ++k)
        kartlar.append(k);
    const QString insert =
        QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, ALACAK, DOVIZ) VALUES (900001, 5, 'TL') RETURNING ID");
    struct Case
    {
        const char *what;
        qint64 gone; // 0: all there
    };
    const Case cases[] = {{"all there", 0},          {"the first", 900011},     {"one in the middle", 900013},
                          {"past the 16th", 900028}, {"the last", 900030}};
    // Grows with the successful saves, so a refused round must leave the count where it was. Only
    // the first case succeeds, and the total stays at 1 from then on.
    qint64 yazilan = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cards are written anew in each round, which also brings back the one that the round
        // before deleted.
        exec(QStringLiteral("UPDATE OR INSERT INTO TBLKASAKAYIT (ID, KASAADI) VALUES (900001, 'BİR') MATCHING (ID)"));
        for (qint64 k : kartlar)
            exec(QStringLiteral("UPDATE OR INSERT INTO TBLCARIKAYIT (ID, UNVANSIRKET) VALUES (%1, 'KART') MATCHING (ID)")
                     .arg(k));
        if (c.gone)
            exec(QStringLiteral("DELETE FROM TBLCARIKAYIT WHERE ID=%1").arg(c.gone));
        messages->clear();
        SaveRequest r;
        r.hasDate = false;
        // One account, then the cash box, then the other accounts: the change of table in between
        // must not end the search for missing accounts.
        r.cards = {CardRef{QStringLiteral("TBLCARIKAYIT"), kartlar[0]}, CardRef{QStringLiteral("TBLKASAKAYIT"), 900001}};
        for (qint64 k : kartlar.mid(1))
            r.cards.append(CardRef{QStringLiteral("TBLCARIKAYIT"), k});
        r.write = [&](SaveWriter &w) { w.insertLarge(QStringLiteral("TBLKASAHAR"), insert); };
        if (c.gone) {
            EXPECT_EQ(saveRecord(r), SaveOutcome::Failed);
            ASSERT_FALSE(messages->messages().isEmpty());
            EXPECT_EQ(messages->messages().constLast().detail, KartSilinmisMesaji);
        } else {
            EXPECT_EQ(saveRecord(r), SaveOutcome::Done);
            ++yazilan;
        }
        EXPECT_EQ(kasaRows(), yazilan);
    }
}

// The returned function gives two separate answers: whether the announcement named a card of its
// table, and whether it reread. Account 6 is handled without a read, while cash box 5 is not
// handled, since an equal number in another table is another card.
TEST(ListRefreshForOneCard, ReReadsForItsCardSkipsOthersOfItsTableAndFallsBackWhenTheTableIsNotNamed)
{
    struct Case
    {
        QList<CardRef> cards;
        bool handled;
        bool reread;
    };
    const QString t = QStringLiteral("TBLCARIKAYIT");
    const Case cases[] = {
        {{CardRef{t, 5}}, true, true},                                         // its own card
        {{CardRef{QStringLiteral("tblcarikayit"), 5}}, true, true},            // table names without case
        {{CardRef{t, 6}}, true, false},                                        // another account only
        {{CardRef{t, 6}, CardRef{QStringLiteral("TBLKASAKAYIT"), 5}}, true, false},
        {{CardRef{QStringLiteral("TBLKASAKAYIT"), 5}}, false, false},          // no account named: whole re-read
        {{CardRef{QStringLiteral("TBLKASAKAYIT"), 1}, CardRef{t, 5}}, true, true},
    };
    for (const Case &c : cases) {
        int reads = 0;
        // The id is given as a function, so a list can change its card after registering without
        // registering again.
        const ListRefresh::CardRefresh f = ListRefresh::forOneCard(t, [] { return qint64(5); }, [&] { ++reads; });
        EXPECT_EQ(f(c.cards), c.handled);
        EXPECT_EQ(reads, c.reread ? 1 : 0);
    }
}

// An empty box must become a null in the database and not a made-up date or time. Midnight also
// counts as empty, so 00:00 cannot be stored, while 00:01 is kept and the seconds of 14:05:30
// survive.
TEST(SaveValues, AnEmptyDateAndATimeOf0000AreWrittenEmpty)
{
    EXPECT_TRUE(dateParam(QDate()).isNull());
    EXPECT_EQ(dateParam(QDate(2026, 5, 10)).toDate(), QDate(2026, 5, 10));
    EXPECT_TRUE(timeParam(QTime(0, 0)).isNull());
    EXPECT_TRUE(timeParam(QTime()).isNull());
    EXPECT_EQ(timeParam(QTime(0, 1)).toTime(), QTime(0, 1));
    EXPECT_EQ(timeParam(QTime(14, 5, 30)).toTime(), QTime(14, 5, 30));
}

} // namespace

namespace {

// Neither of the session's transactions keeps the engine from collecting what the saves leave behind: the
// oldest snapshot moves on past the menu pass and the earlier saves.
TEST_F(SaveProtocol, TheSessionsTransactionsDoNotHoldTheOldestSnapshot)
{
    // The menu is read first because it uses the data module too, and a transaction left running
    // by that pass would hold back the numbers compared below.
    kullaniciMenusunuOku(1);
    EXPECT_FALSE(dm->FDTransUPDATE.isActive());
    TahsilatFormu f;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    f.tutar = 120;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    // The next transaction number is taken after two saves. If the oldest snapshot and the oldest
    // active transaction reach it after a third save, nothing from before this point is still
    // being held.
    const qint64 before = count(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE"));
    f.tutar = 130;
    ASSERT_EQ(f.kaydet(), SaveOutcome::Done);
    EXPECT_GE(count(QStringLiteral("select MON$OLDEST_SNAPSHOT from MON$DATABASE")), before);
    EXPECT_GE(count(QStringLiteral("select MON$OLDEST_ACTIVE from MON$DATABASE")), before);
}

} // namespace
