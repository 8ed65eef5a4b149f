// The record lock editor: only Admin stores the lock, the stored lock governs the very next save, and a lock
// that cannot be stored leaves the session with the stored one.

#include "tests/coretools/tools_fixture.h"

#include "core/saveprotocol.h"
#include "core/uKesinlestirme.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"

#include <QAction>
#include <QLineEdit>

namespace tools {
namespace {

// Tests the lock editor together with the save path it governs. The form stores one row in
// TBLKESINLESTIR and passes the state and end date on to the session, after which core::saveRecord
// refuses or accepts a record by its date. The tests save such a record right after the form's own
// save, with no new login between, to show that the lock applies at once. Refused and failed saves
// are checked in the table, and the failed one in the session too, as the two must not drift
// apart.
const QString kLockText = QStringLiteral("Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");

class KesinlestirmeTest : public ToolsTest
{
protected:
    // A dated record through the save protocol, as any entry form saves one.
    core::SaveOutcome saveDated(const QDate &d)
    {
        // TBLNOTTURU merely offers a simple insert; what the tests look at is whether the date in
        // the request is let through.
        core::SaveRequest r;
        r.date = d;
        r.recordId = QString();
        r.write = [d](core::SaveWriter &w) {
            w.insert(QStringLiteral("TBLNOTTURU"),
                     QStringLiteral("INSERT INTO TBLNOTTURU (TURADI) VALUES (:A) RETURNING ID"),
                     {{QStringLiteral("A"), d.toString(Qt::ISODate)}});
        };
        return core::saveRecord(r);
    }
    std::unique_ptr<core::TfrmKesinlestirme> shown()
    {
        auto f = std::make_unique<core::TfrmKesinlestirme>(anaForm.get());
        // Called by hand so that the boxes are filled from the stored lock without a window on
        // screen. The caller owns the form, which is therefore destroyed at the end of its scope,
        // before the main window that is its parent.
        f->FormShow();
        return f;
    }
};

TEST_F(KesinlestirmeTest, FirstSaveInsertsLaterSavesUpdateAndTheNextSaveObeysAtOnce)
{
    auto f = shown();
    // Empty as long as no lock is stored and filled by the first save. The row count after the
    // second save shows that the same record was then updated.
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    // With nothing stored, the range offered runs from 1 January of the current year to today, and
    // the start cannot be edited.
    EXPECT_EQ(f->txtBaslamaTarih->date(), QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(f->txtBitisTarih->date(), QDate::currentDate());
    EXPECT_FALSE(f->txtBaslamaTarih->isEnabled());

    f->txtBitisTarih->setDate(QDate(2026, 3, 31));
    f->txtDurum->setCurrentText(QStringLiteral("Aktif"));
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKESINLESTIR")), 1);
    EXPECT_FALSE(f->Edit1->text().isEmpty());
    EXPECT_EQ(core::session().KesinDurum, QStringLiteral("Aktif"));
    EXPECT_EQ(core::session().KesinBitis, QDate(2026, 3, 31));

    // The lock's last day is closed, the day after is open.
    messages->clear();
    EXPECT_EQ(saveDated(QDate(2026, 3, 31)), core::SaveOutcome::Refused);
    EXPECT_EQ(messages->texts().value(0), kLockText);
    EXPECT_EQ(messages->titles().value(0), QStringLiteral("Kesinleştirme"));
    EXPECT_EQ(saveDated(QDate(2026, 4, 1)), core::SaveOutcome::Done);

    // "Pasif" lifts it for the running session; the row is updated, not added.
    f->txtDurum->setCurrentText(QStringLiteral("Pasif"));
    f->barKaydet->trigger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKESINLESTIR")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DURUM from TBLKESINLESTIR")).toString(), QStringLiteral("Pasif"));
    EXPECT_EQ(core::session().KesinDurum, QStringLiteral("Pasif"));
    // 1 February is before the stored end of 31 March and would be refused under "Aktif", so it is
    // the state alone that lets this record through.
    EXPECT_EQ(saveDated(QDate(2026, 2, 1)), core::SaveOutcome::Done);
}

TEST_F(KesinlestirmeTest, AnotherUserSeesTheLockButCannotSaveIt)
{
    exec(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH,BITISTARIH,DURUM) VALUES ('2026-01-01','2026-06-30','Aktif')"));
    // The exact name counts: "admin" is an ordinary user.
    for (const QString &name : {QStringLiteral("Ahmet"), QStringLiteral("admin")}) {
        SCOPED_TRACE(name.toStdString());
        // The type is "Yönetici" on purpose: being an administrator by type is not enough, because
        // the editor goes by the user name.
        loginAs(name, QStringLiteral("Yönetici"));
        auto f = shown();
        EXPECT_EQ(f->txtBitisTarih->date(), QDate(2026, 6, 30));
        EXPECT_EQ(f->txtDurum->currentText(), QStringLiteral("Aktif"));
        f->txtDurum->setCurrentText(QStringLiteral("Pasif"));
        messages->clear();
        f->barKaydet->trigger();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Kullanıcı İşlemleri İcin Admin Kullanıcı ile Açmalısınız.")});
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("Uyarı"));
        // The box on the form says "Pasif" by now, so only the table can show that nothing was
        // stored.
        EXPECT_EQ(scalar(QStringLiteral("select DURUM from TBLKESINLESTIR")).toString(), QStringLiteral("Aktif"));
    }
}

TEST_F(KesinlestirmeTest, AnEmptyEndDateIsNotSavedAndTheStoredLockStaysInForce)
{
    exec(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH,BITISTARIH,DURUM) VALUES ('2026-01-01','2026-06-30','Aktif')"));
    // The row was inserted by SQL, past the form, so the session is set by hand to agree with it
    // before the save is tried.
    core::session().KesinDurum = QStringLiteral("Aktif");
    core::session().KesinBitis = QDate(2026, 6, 30);
    auto f = shown();
    f->txtBitisTarih->clear();
    // Changed along with the cleared date, so that a failed save which still passed its values on
    // to the session would show as "Pasif" below.
    f->txtDurum->setCurrentText(QStringLiteral("Pasif"));
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYDEDİLMEDİ"));
    EXPECT_EQ(scalar(QStringLiteral("select DURUM from TBLKESINLESTIR")).toString(), QStringLiteral("Aktif"));
    EXPECT_EQ(core::session().KesinDurum, QStringLiteral("Aktif"));
    EXPECT_EQ(core::session().KesinBitis, QDate(2026, 6, 30));
    // 30 June is the last locked day. A refusal here needs both the old state and the old end date
    // to be in force.
    EXPECT_EQ(saveDated(QDate(2026, 6, 30)), core::SaveOutcome::Refused);
}

} // namespace
} // namespace tools
