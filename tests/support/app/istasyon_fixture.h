#pragma once
// Two stations on one server database running the application's forms: the template copy moved to the test
// server, the "Admin" session around this year, `a` the program's data module and `b` the other station's, the
// message recorder and every subsystem's commands. A suite's SetUp calls this one first and returns when the
// test was skipped (no test server).

#include "core/saveprotocol.h"
#include "tests/support/app/app_fixture.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace test {

class IstasyonTest : public AppTest
{
protected:
    void SetUp() override;
    // Deletes the forms in `formlar`, puts `a` back as the program's data module and frees `b`.
    void TearDown() override;

    // Opens a form through `ac` on station `s` and keeps it for TearDown.
    template <class F, class Ac> F *formAc(core::TfrmDmDac *s, Ac ac)
    {
        F *f = nullptr;
        istasyonda(s, [&] { f = ac(); });
        formlar << f;
        return f;
    }
    // The form's save (barKaydetClick) on station `s`: Done when it said "KAYIT işlemi Tamamlandı.", Failed
    // when it said "KAYDEDİLMEDİ", else Refused.
    template <class F> core::SaveOutcome kaydet(core::TfrmDmDac *s, F *f)
    {
        messages->clear();
        istasyonda(s, [&] { f->barKaydetClick(); });
        return kaydetmeSonucu();
    }
    core::SaveOutcome kaydetmeSonucu() const;

    // The default warehouse MERKEZ (the session's default too) and the item "KAŞIK" (barcode 123, VAT row 1):
    // its id.
    qint64 depoVeKasik();
    // The default cash box "MERKEZ KASA": its id.
    qint64 merkezKasa();

    core::TfrmDmDac *a = nullptr;
    core::TfrmDmDac *b = nullptr;
    QList<QPointer<QWidget>> formlar;
};

} // namespace test
