#pragma once
// The common ground of the application suites: a fresh template copy in a temporary program folder, the global
// data module connected to it, the session as the "Admin" login fills it, and a recorder answering messages in
// place of the user. Each suite's SetUp puts these together in the order its screens need.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace test {

class AppTest : public ::testing::Test
{
protected:
    // Drops the recorder, the data module, the database and the session, in that order.
    void TearDown() override;

    void makeDatabase();      // tdb: "TEST.FDB", a copy of the template
    void connectDataModule(); // dm: the global data module on tdb
    // The engine, the database name and period 1 running from `from` to `to`.
    void fillSession(const QDate &from, const QDate &to);
    // The session's user: name, type, id and every right set to `rights`.
    void loginAs(const QString &name, const QString &type, int rights = 1, int id = 0);
    // The shipped report templates into the program folder's RAPORLAR (every one when `files` is empty).
    void copyReports(const QStringList &files = {});
    // A fresh session on the program folder (desktop "Masaustu") with period 1 around the current year, from
    // the first day of last year to the last day of next year.
    void sessionAroundThisYear();
    // What the screens read at their start: every report template, the grid layout folder "TV_iniDosyalar"
    // and the message recorder.
    void readyScreens();

    // Deletes the top-level windows a test left open (freeing one may free another: guarded pointers).
    void closeWindows();
    // Runs `adim` with `istasyon` as the program's data module (another station's saves through the forms).
    static void istasyonda(core::TfrmDmDac *istasyon, const std::function<void()> &adim);
    // The writes of one save run in the data module's transaction and committed, without a window (rolled back
    // when they throw); the writer with what it recorded.
    core::SaveWriter yazimda(bool duzenleme, const std::function<void(core::SaveWriter &)> &yaz);
    // The postings of document `id` in `tablo` from the modules `moduller`, in order: "MODULADI ISLEMTIPI GCKOD
    // BORC ALACAK", the amounts with two decimals, "-" for NULL.
    QStringList hareketOzeti(const QString &tablo, qint64 id, const QStringList &moduller);
    // Runs `adim` on station `a` (a delete, say); when the question `soru` comes, `araAdim` runs on station `b`
    // first, then the answer is Yes. Whether the question came.
    bool soruSirasinda(core::TfrmDmDac *a, core::TfrmDmDac *b, const QString &soru, const std::function<void()> &adim,
                       const std::function<void()> &araAdim);
    // A statement in its own connection and transaction, committed (rows put in or taken out "by hand").
    void exec(const QString &sql, const core::Params &params = {});
    // The first column of the first row, read in a transaction of its own.
    db::Value scalar(const QString &sql, const core::Params &params = {});
    // Every row of a query, read in a transaction of its own.
    db::RowSet rows(const QString &sql, const core::Params &params = {});
    qint64 count(const QString &sql, const core::Params &params = {}) { return scalar(sql, params).toInt64(); }
    // An INSERT ... RETURNING ID committed in a transaction of its own; the new ID.
    qint64 insertId(const QString &sql, const core::Params &params = {});
    // The reason the last not-saved form ("KAYDEDİLMEDİ") showed; empty when none was shown.
    QString kaydedilmemeSebebi() const;

    // The statement in a connection and transaction of its own (on the test server when tdb is there), run by
    // `calistir`, committed; what `calistir` returns.
    template <class F>
    auto kendiIslemindeCalistir(const QString &sql, const core::Params &params, bool saltOkunur, F calistir);

    // TearDown then looks for postings and document lines whose source is gone (tests/support/orphans.h): the
    // suites where stations interleave, a program is killed or a workbook is imported set it.
    bool checkOrphansAtEnd = false;

    std::unique_ptr<TempDatabase> tdb;
    core::TfrmDmDac *dm = nullptr;
    std::unique_ptr<ui::MessageRecorder> messages;
};

// Types text into a widget of the active window as a user would, Turkish letters included.
void yaz(QWidget *w, const QString &text);

// The text pdftotext reads out of a PDF file (layout kept).
QString pdfText(const QString &path);
// The barcodes zbarimg reads on every page of a PDF, rendered at 300 dpi (pdftoppm makes the pages beside it).
QStringList barkodlariOku(const QString &pdf);

} // namespace test
