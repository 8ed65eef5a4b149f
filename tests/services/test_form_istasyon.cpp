// Two stations on one server database run the service invoice form: an invoice changed or deleted by the other
// station since it was opened is neither saved nor deleted, and two invoices paid into one cash box both go
// through.

#include "cashbank/kasa.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/combos.h"
#include "platform/ui/groups.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "services/uHizFatura.h"
#include "tests/support/app/istasyon_fixture.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QPointer>

#include <chrono>
#include <thread>

using namespace services;

namespace {

// Fixture for two stations that work on the same invoices through their forms. Work on a form is
// wrapped in istasyonda, or in a helper that takes the station, so that the form's code runs under
// the station it belongs to. The tests share one customer account and one cash box.
class HizFaturaIstasyonTest : public test::IstasyonTest
{
protected:
    void SetUp() override
    {
        IstasyonTest::SetUp();
        // A skip inside the base SetUp ends only that function, so it has to be tested again here
        // before the inserts run.
        if (IsSkipped())
            return;
        cari = insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES "
                                       "('CR1', 'ALICI TİCARET', 'Aktif') RETURNING ID"));
        kasa = insertId(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM) VALUES "
                                       "('KS00001','MERKEZ KASA','','Varsayılan') RETURNING ID"));
        // These come after the insert, so that the new box is already in the table when they run.
        // The session default is then set to the same box.
        cashbank::kasaLookupYenile();
        cashbank::kasaVarsayilanYenile();
        core::session().VarsayilanKasaID = kasa;
    }
    // A new service sale of the account on station `s` with one line of `tutar`, paid in cash when `nakit`.
    TfrmHizFatura *yeni(core::TfrmDmDac *s, double tutar, bool nakit = false)
    {
        // Assigned inside the lambda through the reference capture, so that the form is built
        // under station `s`, and handed back after the call.
        TfrmHizFatura *f = nullptr;
        istasyonda(s, [&] {
            f = yeniHizFatura(nullptr, QStringLiteral("HSF"), false, cari);
            f->barKayitEkleClick();
            ui::MemTable &t = f->dxMemHizFaturaHar();
            // Row 0 is the line that barKayitEkleClick has just added. No quantity is set: the
            // tests expect a price of 250 to post 250, so the new line has to start with a
            // quantity of 1. A VAT of 0 keeps the total equal to `tutar`.
            t.setValue(0, QStringLiteral("CINS"), QStringLiteral("BAKIM"));
            t.setValue(0, QStringLiteral("FIYAT"), tutar);
            t.setValue(0, QStringLiteral("KDV"), 0.0);
            if (nakit) {
                // The invoice kind is switched and its handler called before the payment button is
                // clicked, because the payment belongs to a closed invoice.
                f->txtHizFaturaTuru->setCurrentIndex(1);
                f->txtHizFaturaTuruClick();
                f->rgHizOdemeSekli->button(0)->click();
            }
        });
        formlar << f;
        return f;
    }
    // Opens a stored invoice, for editing or, with `silme`, for deletion. The result can be null,
    // so the callers assert it before use.
    TfrmHizFatura *ac(core::TfrmDmDac *s, qint64 id, bool silme)
    {
        return formAc<TfrmHizFatura>(s, [&] { return hizFaturaAc(nullptr, id, silme); });
    }
    // Reads the id from the form's box. Empty or non-numeric text gives 0, so it is called after a
    // save has succeeded.
    static qint64 id(TfrmHizFatura *f) { return f->EditHizFaturaID->text().toLongLong(); }
    // The module name is part of the condition because a paid invoice has a second posting, under
    // 'HizFaturaTh', with the same MODULID.
    double borc(qint64 fatId)
    {
        return scalar(QStringLiteral("select BORC from TBLCARIHAR where MODULID=:F and MODULADI='HizFatura'"),
                      {{QStringLiteral("F"), fatId}})
            .toDouble();
    }

    qint64 cari = 0, kasa = 0;
};

TEST_F(HizFaturaIstasyonTest, AnInvoiceChangedOnTheOtherStationIsNotOverwritten)
{
    TfrmHizFatura *ilk = yeni(a, 100);
    ASSERT_EQ(kaydet(a, ilk), core::SaveOutcome::Done);
    const qint64 fid = id(ilk);
    // Both stations open the invoice before either one saves, so both hold the state with the
    // price 100. Opening A after B's save would load 250 and there would be no conflict to detect.
    TfrmHizFatura *fa = ac(a, fid, false);
    TfrmHizFatura *fb = ac(b, fid, false);
    ASSERT_TRUE(fa && fb);
    istasyonda(b, [&] { fb->dxMemHizFaturaHar().setValue(0, QStringLiteral("FIYAT"), 250.0); });
    ASSERT_EQ(kaydet(b, fb), core::SaveOutcome::Done);
    EXPECT_DOUBLE_EQ(borc(fid), 250);
    istasyonda(a, [&] { fa->dxMemHizFaturaHar().setValue(0, QStringLiteral("FIYAT"), 175.0); });
    EXPECT_EQ(kaydet(a, fa), core::SaveOutcome::Failed);
    // The reason is compared as well, so that a save failing for some other cause does not pass
    // for a detected change.
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    EXPECT_DOUBLE_EQ(borc(fid), 250) << "the other station's save stands";
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FIYAT from TBLHIZFATURAHAR where FATID=:F"), {{QStringLiteral("F"), fid}})
                         .toDouble(),
                     250);
}

TEST_F(HizFaturaIstasyonTest, AnInvoiceDeletedOnTheOtherStationIsNeitherSavedNorDeleted)
{
    TfrmHizFatura *ilk = yeni(a, 100);
    ASSERT_EQ(kaydet(a, ilk), core::SaveOutcome::Done);
    const qint64 fid = id(ilk);
    // Station A opens the invoice twice while it still exists, once to edit and once to delete, so
    // that both paths meet the missing record later.
    TfrmHizFatura *duzenlenen = ac(a, fid, false);
    TfrmHizFatura *silinecek = ac(a, fid, true);
    TfrmHizFatura *fb = ac(b, fid, true);
    ASSERT_TRUE(duzenlenen && silinecek && fb);
    // The answer has to be queued before the click, since the delete asks its question while
    // barSilClick is running.
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(b, [&] { fb->barSilClick(); });
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATURA")), 0);
    // The save would put a deleted invoice's lines and postings back: refused, nothing written.
    EXPECT_EQ(kaydet(a, duzenlenen), core::SaveOutcome::Failed);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATURAHAR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR")), 0);
    // The refused save gave the same reason that is expected below. Clearing it makes sure the
    // text comes from the delete.
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    istasyonda(a, [&] { silinecek->barSilClick(); });
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitSilinmisMesaji);
}

TEST_F(HizFaturaIstasyonTest, TwoInvoicesPaidIntoOneCashBoxBothSave)
{
    TfrmHizFatura *fa = yeni(a, 100, true);
    TfrmHizFatura *fb = yeni(b, 40, true);
    // Station B holds the cash box's lock for a moment, as its save would: A waits and then goes through.
    db::Connection diger(tdb->serverParams());
    db::Transaction tutan(diger);
    tutan.start();
    {
        // In Firebird "with lock" locks a row when it is fetched, hence the next() below. The lock
        // lasts until the transaction ends, so closing the query does not release it.
        db::Query q(tutan, QStringLiteral("select ID from TBLKASAKAYIT where ID=:I with lock"));
        q.setParam(QStringLiteral("I"), kasa);
        q.open();
        ASSERT_TRUE(q.next());
        q.close();
    }
    // The commit comes from a second thread because the main thread is blocked inside A's save.
    // The main thread leaves `tutan` alone until the join.
    std::thread birak([&tutan] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tutan.commit();
    });
    // The outcome is stored and checked after the join. Leaving the test with the thread still
    // joinable would terminate the program.
    const core::SaveOutcome sonucA = kaydet(a, fa);
    birak.join();
    EXPECT_EQ(sonucA, core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    EXPECT_EQ(kaydet(b, fb), core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
    // 100 from station A and 40 from station B: neither payment was lost or posted twice.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(ALACAK) from TBLKASAHAR where KASAID=:K and MODULADI='HizFaturaTh'"),
                            {{QStringLiteral("K"), kasa}})
                         .toDouble(),
                     140);
}

} // namespace
