#pragma once

#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <memory>

class QWidget;

namespace test {

// A fresh template copy with the data module connected to it, a logged-in session with every right and the
// period of the current year, the report templates in the program folder, and a recorder answering messages.
class AccountsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A statement in its own connection and transaction, committed ("by hand").
    void exec(const QString &sql, const core::Params &params = {});
    db::Value scalar(const QString &sql, const core::Params &params = {});
    qint64 count(const QString &sql, const core::Params &params = {}) { return scalar(sql, params).toInt64(); }

    // A card inserted directly; returns its ID.
    qint64 kart(const QString &unvan, double limitTL = 0, double limitDolar = 0, double limitEuro = 0);
    // A ledger row inserted directly; returns its ID.
    qint64 hareket(qint64 cariId, const QString &tur, double borc, double alacak, const QString &doviz = "TL");

    std::unique_ptr<TempDatabase> tdb;
    core::TfrmDmDac *dm = nullptr;
    std::unique_ptr<ui::MessageRecorder> messages;
};

// Types text into a widget as a user would, Turkish letters included.
void yaz(QWidget *w, const QString &text);
// The text of every page of a PDF (pdftotext).
QString pdfMetni(const QString &path);

} // namespace test
