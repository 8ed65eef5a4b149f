// Two stations on one database through the Firebird server: service invoices paid into one cash box at the same
// moment, invoices and definitions changed or deleted by the other station after this one loaded them, and a
// definition's delete against an invoice that names it.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "services/hizfatura.h"
#include "services/komutlar.h"
#include "services/uHizFaturaTnm.h"
#include "tests/services/istasyon_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace core;
using namespace services;

namespace {

// Both texts are compared with the messages the application shows, so they have to change together
// with them. sebep() looks for the first, silerkenB waits for the second.
const QString kKaydedilmedi = QStringLiteral("KAYDEDİLMEDİ");
const QString kSoru = QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?");

// Runs the record protocol for two stations on one database. Invoices are saved through saveRecord
// without their form, while the definition tests open the real form. The account and the cash box
// are shared by both stations, which makes their saves meet on the same rows.
class HizIstasyon : public test::HizmetIstasyonTest
{
protected:
    void SetUp() override
    {
        HizmetIstasyonTest::SetUp();
        if (IsSkipped())
            return;
        services::komutlariKaydet();
        cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES ('C1', 'ORTAK', 'Aktif') "
                        "RETURNING ID");
        kasa = insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'ORTAK KASA', "
                        "'Varsayılan') RETURNING ID");
    }

    // A closed cash sale with id 0, which makes it a new invoice until a save gives it an id. Each
    // new sale needs its own `no`, because a number already in use is refused by the check under
    // lock.
    HizFatura nakitSatis(const QString &no)
    {
        HizFatura f;
        f.islemTipi = IslemSatis;
        f.gcKod = QStringLiteral("G");
        f.cariId = cari;
        f.tarih = QDate::currentDate();
        f.firmaAdi = QStringLiteral("ORTAK");
        f.faturaNo = no;
        f.kapali = true;
        f.odeme = OdemeSekli::Nakit;
        f.kasaId = kasa;
        return f;
    }
    // One line with quantity 1 and no VAT, so the invoice total equals `fiyat`. A `tnmId` of 0 is
    // a line without a definition. Any other value puts that definition among the cards the save
    // depends on.
    std::unique_ptr<ui::MemTable> satirlar(double fiyat, qint64 tnmId = 0)
    {
        auto t = std::make_unique<ui::MemTable>(hizFaturaSatirAlanlari());
        const int r = t->appendRow();
        t->setValue(r, "TNMID", tnmId);
        t->setValue(r, "CINS", "HİZMET");
        t->setValue(r, "MIKTAR", 1.0);
        t->setValue(r, "FIYAT", fiyat);
        t->setValue(r, "KDV", 0.0);
        return t;
    }
    // The save as the invoice form makes it, on the station's data module; `damga` is what the form loaded.
    SaveOutcome kaydet(TfrmDmDac *s, HizFatura &f, const ui::MemTable &t, const RecordStamp &damga = {})
    {
        // Starts as Refused, so that an outcome of Done can come only from saveRecord itself.
        SaveOutcome o = SaveOutcome::Refused;
        // Removes the messages of earlier steps, so that sebep() afterwards reports this save and
        // no older one.
        messages->clear();
        istasyonda(s, [&] {
            SaveRequest r;
            r.form = form;
            r.date = f.tarih;
            // An empty id stands for a new record. An invoice that was saved before goes in as an
            // edit.
            r.recordId = f.id == 0 ? QString() : QString::number(f.id);
            r.table = QStringLiteral("TBLHIZFATURA");
            // The cards are the records the invoice refers to. They are taken from the invoice and
            // its lines at the moment of saving, so a definition deleted in the meantime can be
            // noticed.
            r.cards = hizFaturaKartlari(f, t);
            r.loaded = damga;
            // hizFaturaNoKontrol returns a refusal or nothing, while this callback answers true
            // when the save may go on, hence the negation.
            r.lockedChecks = [s, &f] { return !hizFaturaNoKontrol(*s, f); };
            // `f` is captured by reference because the write fills in its id. The tests use f.id
            // after the call.
            r.write = [&f, &t](SaveWriter &w) { hizFaturaYaz(w, f, t); };
            o = saveRecord(r);
        });
        return o;
    }
    // Searches from the newest message back and returns the detail of the latest "not saved"
    // message, which holds the reason. The result is empty when there was none.
    QString sebep() const
    {
        for (auto it = messages->messages().crbegin(); it != messages->messages().crend(); ++it)
            if (it->text == kKaydedilmedi)
                return it->detail;
        return {};
    }
    // Presses "Sil" on A; when the delete question comes, B's step runs first, then the answer is Yes.
    bool silerkenB(const std::function<void()> &sil, const std::function<void()> &bAdimi)
    {
        return soruSirasinda(a, b, kSoru, sil, bAdimi);
    }

    qint64 cari = 0, kasa = 0;
};

TEST_F(HizIstasyon, TwoInvoicesPaidIntoOneCashBoxAtTheSameMomentBothSave)
{
    // B's save is in the middle of its transaction, holding the cash box with its invoice written; it commits
    // 300 ms later, while A's save of another invoice into the same box waits for it.
    HizFatura fb = nakitSatis(QStringLiteral("B-1"));
    auto tb = satirlar(70);
    istasyonda(b, [&] {
        db::Transaction &tr = b->FDTransSORGU;
        // The data module's transaction may already be open, and starting it again is avoided.
        if (!tr.isActive())
            tr.start();
        // B takes the lock on the cash box before it writes, and the row has to be fetched for the
        // lock to be taken.
        db::Query q(tr, QStringLiteral("select ID from TBLKASAKAYIT where ID=:I with lock"));
        q.setParam(QStringLiteral("I"), kasa);
        q.open();
        ASSERT_TRUE(q.next());
        q.close();
        SaveWriter w(*b, false);
        // Writes the rows without committing. They and the lock stay pending after this lambda
        // ends, until the thread below commits.
        hizFaturaYaz(w, fb, *tb);
    });
    // The main thread is inside A's save by then, so the commit needs a thread of its own. B's
    // data module is not used elsewhere until the join.
    std::thread biter([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        b->FDTransSORGU.commitRetaining();
    });
    HizFatura fa = nakitSatis(QStringLiteral("A-1"));
    const SaveOutcome o = kaydet(a, fa, *satirlar(30));
    // Joined before the first check, because a thread that is still joinable when it is destroyed
    // ends the program.
    biter.join();
    EXPECT_EQ(o, SaveOutcome::Done) << sebep().toStdString();

    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATURA")), 2);
    const db::RowSet k = rows(QStringLiteral("select HRKKOD, ALACAK from TBLKASAHAR where KASAID=:K order by ID"),
                              {{QStringLiteral("K"), kasa}});
    ASSERT_EQ(k.rowCount(), 2);
    // A must work out its code after B's commit has become visible. If it had picked one before
    // waiting for the lock, both movements could carry the same code.
    EXPECT_NE(k.value(0, 0).toString(), k.value(1, 0).toString()) << "each its own movement code";
    EXPECT_DOUBLE_EQ(k.value(0, 1).toDouble() + k.value(1, 1).toDouble(), 100);
    const db::RowSet h = rows(QStringLiteral("select FATKOD from TBLHIZFATURA order by ID"));
    EXPECT_NE(h.value(0, 0).toString(), h.value(1, 0).toString()) << "each its own record code";
    // Each closed sale posts twice to the account, once for the invoice and once for the payment:
    // 2 x 2 = 4.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where CARIID=%1").arg(cari)), 4);
}

TEST_F(HizIstasyon, AnInvoiceChangedOrDeletedByTheOtherStationIsNotOverwritten)
{
    HizFatura f = nakitSatis(QStringLiteral("S-1"));
    ASSERT_EQ(kaydet(a, f, *satirlar(10)), SaveOutcome::Done);
    std::optional<HizFaturaKaydi> yuklu;
    istasyonda(a, [&] { yuklu = hizFaturaYukle(*a, f.id); });
    // The stamp is what the later save compares with the stored record. Without a known stamp the
    // refusal below would not be tested.
    ASSERT_TRUE(yuklu && yuklu->damga.known);

    // B opens the same invoice and saves 20 first.
    std::optional<HizFaturaKaydi> bYuklu;
    istasyonda(b, [&] { bYuklu = hizFaturaYukle(*b, f.id); });
    ASSERT_TRUE(bYuklu);
    // B saves with the stamp it has just loaded, so nothing stands in its way. From here on the
    // stamp in `yuklu` is out of date.
    ASSERT_EQ(kaydet(b, bYuklu->fatura, *satirlar(20), bYuklu->damga), SaveOutcome::Done);

    EXPECT_EQ(kaydet(a, yuklu->fatura, *satirlar(30), yuklu->damga), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KayitDegistiMesaji);
    // The header and the cash posting both still show B's 20, so A's refused save left neither of
    // them half changed.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select FATTUTAR from TBLHIZFATURA where ID=%1").arg(f.id)).toDouble(), 20);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ALACAK from TBLKASAHAR where MODULID=%1").arg(f.id)).toDouble(), 20);

    // B deletes it; A's delete and save are refused, nothing comes back.
    istasyonda(b, [&] { bYuklu = hizFaturaYukle(*b, f.id); });
    // The delete carries a stamp too. B's own save has outdated the earlier one, which is why the
    // invoice was loaded again just above.
    istasyonda(b, [&] {
        SaveRequest r;
        r.form = form;
        r.date = bYuklu->fatura.tarih;
        r.recordId = QString::number(f.id);
        r.table = QStringLiteral("TBLHIZFATURA");
        r.loaded = bYuklu->damga;
        // `form` is shared by the requests of this fixture and is needed again for A's next save,
        // so the delete must not close it.
        r.closeFormAfterDelete = false;
        r.write = [&](SaveWriter &w) { hizFaturaSil(w, f.id); };
        messages->queueAnswer(QMessageBox::Yes);
        EXPECT_EQ(deleteRecord(r), SaveOutcome::Done);
    });
    // The same outdated stamp as before, but the reason is now that the record is gone and no
    // longer that it was changed.
    EXPECT_EQ(kaydet(a, yuklu->fatura, *satirlar(30), yuklu->damga), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KayitSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATURA")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR")), 0);
}

TEST_F(HizIstasyon, ADefinitionAnotherStationStartsUsingDuringTheQuestionIsKept)
{
    const qint64 tnm = insertId(QStringLiteral("INSERT INTO TBLHIZFATTNM (KOD, STOKCINSI, BIRIM) VALUES ('DNT', "
                                               "'DANIŞMANLIK', 'SAAT') RETURNING ID"));
    QPointer<TfrmHizFaturaTnm> f;
    istasyonda(a, [&] {
        f = new TfrmHizFaturaTnm;
        f->show();
    });
    // Selects the first row as a mouse click would. The table holds a single definition, and the
    // next line confirms that it is the one loaded.
    istasyonda(a, [&] { emit f->cxGrid1->cellClicked(0, 0); });
    ASSERT_EQ(f->Edit1->text().toLongLong(), tnm);
    HizFatura fb = nakitSatis(QStringLiteral("B-1"));
    auto tb = satirlar(50, tnm);
    // B's invoice is stored after the delete was started and before the question is answered. A
    // check for use made just before the question would have found nothing, so the delete has to
    // look again after the Yes.
    EXPECT_TRUE(silerkenB([&] { f->barSil->trigger(); }, [&] { EXPECT_EQ(kaydet(b, fb, *tb), SaveOutcome::Done); }));
    EXPECT_EQ(messages->lastText(), QStringLiteral("!!! DİKKAT !!! İşlem Gören Kayıt Silinemez..."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATTNM")), 1) << "the definition B now uses stays";
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATURAHAR where TNMID=%1").arg(tnm)), 1);
    // The QPointer turns null if the form has already been destroyed, and deleting null does
    // nothing.
    delete f.data();
}

TEST_F(HizIstasyon, AnInvoiceNamingADefinitionDeletedMeanwhileIsRefused)
{
    const qint64 tnm = insertId(QStringLiteral("INSERT INTO TBLHIZFATTNM (KOD, STOKCINSI, BIRIM) VALUES ('NAK', "
                                               "'NAKLİYE', 'GÜN') RETURNING ID"));
    HizFatura fa = nakitSatis(QStringLiteral("A-1"));
    auto ta = satirlar(40, tnm); // the line was added on A before B deleted the definition
    exec(QStringLiteral("delete from TBLHIZFATTNM where ID=%1").arg(tnm));
    // The line still carries the id of the deleted definition, which makes it one of the cards of
    // this save. The missing card stops the save before any line or cash posting is stored.
    EXPECT_EQ(kaydet(a, fa, *ta), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KartSilinmisMesaji);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLHIZFATURAHAR")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR")), 0);
}

TEST_F(HizIstasyon, ADefinitionChangedOnTheOtherStationIsNotOverwritten)
{
    insertId(QStringLiteral("INSERT INTO TBLHIZFATTNM (KOD, STOKCINSI, BIRIM) VALUES ('BKM', 'BAKIM', 'SAAT') "
                            "RETURNING ID"));
    QPointer<TfrmHizFaturaTnm> fa, fb;
    // A loads the definition first and keeps its form open while B changes the same row.
    istasyonda(a, [&] {
        fa = new TfrmHizFaturaTnm;
        fa->show();
        emit fa->cxGrid1->cellClicked(0, 0);
    });
    istasyonda(b, [&] {
        fb = new TfrmHizFaturaTnm;
        fb->show();
        emit fb->cxGrid1->cellClicked(0, 0);
        fb->txtUrunAciklama->setText(QStringLiteral("BAKIM B"));
        fb->barKaydet->trigger();
    });
    EXPECT_EQ(scalar(QStringLiteral("select STOKCINSI from TBLHIZFATTNM")).toString(), QStringLiteral("BAKIM B"));
    // Clears what B's save may have reported, so that the reason read below belongs to A's save.
    messages->clear();
    istasyonda(a, [&] {
        fa->txtUrunAciklama->setText(QStringLiteral("BAKIM A"));
        fa->barKaydet->trigger();
    });
    // A's save fails because the definition changed after it was loaded. B's text is still the
    // stored one, as the next check shows.
    EXPECT_EQ(sebep(), KayitDegistiMesaji);
    EXPECT_EQ(scalar(QStringLiteral("select STOKCINSI from TBLHIZFATTNM")).toString(), QStringLiteral("BAKIM B"));
    delete fa.data();
    delete fb.data();
}

} // namespace
