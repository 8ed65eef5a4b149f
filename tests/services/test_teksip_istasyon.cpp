// Two stations on one database through the Firebird server: a slip changed or deleted on the other computer after
// this one loaded it is not saved over, and a converted slip whose source the other computer deleted is refused.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/message.h"
#include "services/teksip.h"
#include "tests/services/istasyon_fixture.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace core;
using namespace services;

namespace {

// Plays two stations, a and b, against one database to check that a stale or orphaned slip is
// refused. A test saves a slip on one station, takes its RecordStamp with yukle, lets the other
// station change or delete the row, then saves again with the old stamp. The helpers run their
// work through istasyonda on the station they are given, and firma, miktar and rows read back what
// was really stored. sebep explains the latest refusal, so it has to be read before the next
// kaydet or sil clears the messages.
class TekSipIstasyon : public test::HizmetIstasyonTest
{
protected:
    void SetUp() override
    {
        HizmetIstasyonTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it is tested again here;
        // otherwise the insert below would run without the fixture's setup.
        if (IsSkipped())
            return;
        stok = insertId("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, KAYITDURUM) VALUES ('S1', "
                        "'F1', 'ORTAK ÜRÜN', 'ADET', 'Aktif') RETURNING ID");
    }

    TekSip fis(const QString &tur, const QString &firma)
    {
        TekSip f;
        f.talepTuru = tur;
        f.tarih = QDate::currentDate();
        f.firmaAdi = firma;
        return f;
    }
    // Builds a table of one line at price 10 with 20 percent VAT, so a test can tell whose save
    // won by the quantity alone. STOKCINSI takes the id of the stock card as text, not its name.
    std::unique_ptr<ui::MemTable> satirlar(double miktar)
    {
        auto t = std::make_unique<ui::MemTable>(tekSipSatirAlanlari());
        const int r = t->appendRow();
        t->setValue(r, "STOKCINSI", QString::number(stok));
        t->setValue(r, "BIRIM", "ADET");
        t->setValue(r, "MIKTAR", miktar);
        t->setValue(r, "FIYAT", 10.0);
        t->setValue(r, "KDV", 20.0);
        return t;
    }
    // The save and the delete as the slip form makes them, on the station's data module.
    SaveOutcome kaydet(TfrmDmDac *s, TekSip &f, const ui::MemTable &t, const RecordStamp &damga = {})
    {
        // Refused is what the caller sees unless saveRecord runs and overwrites it.
        SaveOutcome o = SaveOutcome::Refused;
        messages->clear();
        istasyonda(s, [&] {
            SaveRequest r;
            r.form = form;
            r.date = f.tarih;
            // Id 0 means a slip not yet stored, which goes to the protocol as an empty record id;
            // any other id makes the save an update of that row.
            r.recordId = f.id == 0 ? QString() : QString::number(f.id);
            r.table = QStringLiteral("TBLSPRSTEKLIF");
            r.cards = tekSipKartlari(f, t);
            r.loaded = damga;
            TekSip *hedef = &f;
            // The write works on a copy, and f takes it over only after Done. A failed save
            // therefore leaves the caller's slip as it was, ready to be tried again.
            TekSip yazilan = f;
            r.write = [&yazilan, &t](SaveWriter &w) { tekSipYaz(w, yazilan, t); };
            o = saveRecord(r);
            if (o == SaveOutcome::Done)
                *hedef = yazilan;
        });
        return o;
    }
    SaveOutcome sil(TfrmDmDac *s, qint64 id, const RecordStamp &damga)
    {
        SaveOutcome o = SaveOutcome::Refused;
        messages->clear();
        istasyonda(s, [&] {
            SaveRequest r;
            r.form = form;
            r.hasDate = false;
            r.recordId = QString::number(id);
            r.table = QStringLiteral("TBLSPRSTEKLIF");
            r.loaded = damga;
            r.confirmText = TekSipSilSorusu;
            // The same form serves the later calls of a test, so the delete must leave it open.
            r.closeFormAfterDelete = false;
            r.write = [id](SaveWriter &w) { tekSipSil(w, id); };
            // The answer has to be queued before deleteRecord asks its question, and after the
            // clear above.
            messages->queueAnswer(QMessageBox::Yes);
            o = deleteRecord(r);
        });
        return o;
    }
    // Meant for stored slips only: tekSipYukle gives an empty optional for an unknown id, and the
    // result is dereferenced directly.
    RecordStamp yukle(TfrmDmDac *s, qint64 id)
    {
        RecordStamp d;
        istasyonda(s, [&] { d = tekSipYukle(*s, id)->damga; });
        return d;
    }
    QString sebep() const
    {
        // Searches from the newest message back, because other messages may follow the refusal;
        // without a refusal the result is empty.
        for (auto it = messages->messages().crbegin(); it != messages->messages().crend(); ++it)
            if (it->text == QStringLiteral("KAYDEDİLMEDİ"))
                return it->detail;
        return {};
    }
    QString firma(qint64 id)
    {
        // The marker <yok> keeps a missing row apart from a row whose firm name is blank.
        const db::RowSet rs = rows("select MUSTERIADI from TBLSPRSTEKLIF where ID=:I", {{"I", id}});
        return rs.rowCount() == 0 ? QStringLiteral("<yok>") : rs.value(0, 0).toString().trimmed();
    }
    double miktar(qint64 id)
    {
        // A sum over no lines still returns one row holding NULL, which is read as 0.
        const db::RowSet rs = rows("select sum(MIKTAR) from TBLSPRSTEKLIFHAR where SPTKID=:I", {{"I", id}});
        return rs.value(0, 0).isNull() ? 0 : rs.value(0, 0).toDouble();
    }

    qint64 stok = 0;
};

TEST_F(TekSipIstasyon, ASlipChangedOnTheOtherComputerIsNotSavedOver)
{
    TekSip f = fis(TurTeklif, "İLK");
    ASSERT_EQ(kaydet(a, f, *satirlar(1)), SaveOutcome::Done);
    // This stamp is taken before B writes, so it is out of date by the time A uses it.
    const RecordStamp aYukledi = yukle(a, f.id);

    // B opens the same slip and saves its change.
    TekSip fb = f;
    fb.firmaAdi = "B DEĞİŞTİRDİ";
    ASSERT_EQ(kaydet(b, fb, *satirlar(7), yukle(b, f.id)), SaveOutcome::Done) << sebep().toStdString();

    // A saves what it loaded before: refused, B's slip stays as B saved it.
    f.firmaAdi = "A DEĞİŞTİRDİ";
    // The quantities 1, 7 and 3 differ on purpose: a sum of 7 afterwards shows that neither A's
    // header nor its lines got through.
    EXPECT_EQ(kaydet(a, f, *satirlar(3), aYukledi), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KayitDegistiMesaji);
    EXPECT_EQ(firma(f.id), "B DEĞİŞTİRDİ");
    EXPECT_DOUBLE_EQ(miktar(f.id), 7);

    // Reopened, A's save goes.
    EXPECT_EQ(kaydet(a, f, *satirlar(3), yukle(a, f.id)), SaveOutcome::Done) << sebep().toStdString();
    EXPECT_EQ(firma(f.id), "A DEĞİŞTİRDİ");
}

TEST_F(TekSipIstasyon, ASlipDeletedOnTheOtherComputerIsNeitherSavedNorDeletedAgain)
{
    TekSip f = fis(TurSiparis, "SİLİNECEK");
    ASSERT_EQ(kaydet(a, f, *satirlar(2)), SaveOutcome::Done);
    const RecordStamp aYukledi = yukle(a, f.id);
    ASSERT_EQ(sil(b, f.id, yukle(b, f.id)), SaveOutcome::Done) << sebep().toStdString();

    EXPECT_EQ(kaydet(a, f, *satirlar(5), aYukledi), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KayitSilinmisMesaji);
    EXPECT_EQ(firma(f.id), "<yok>");
    EXPECT_DOUBLE_EQ(miktar(f.id), 0) << "no lines written for a slip that is gone";
    // Also rules out that the refused update was stored as a new row under another id.
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIF").value(0, 0).toInt64(), 0);
}

TEST_F(TekSipIstasyon, AConversionWhoseSourceTheOtherComputerDeletedIsRefused)
{
    TekSip siparis = fis(TurSiparis, "KAYNAK");
    auto t = satirlar(4);
    ASSERT_EQ(kaydet(a, siparis, *t), SaveOutcome::Done);
    // The conversion is made in memory while the order still exists; the check for its source
    // comes only with the save.
    std::optional<TekSipDonusumu> d = tekSipDonustur(siparis, *t);
    ASSERT_TRUE(d);
    ui::MemTable uretim(tekSipSatirAlanlari());
    tekSipSatirlariEkle(uretim, d->satirlar);

    ASSERT_EQ(sil(b, siparis.id, yukle(b, siparis.id)), SaveOutcome::Done) << sebep().toStdString();
    EXPECT_EQ(kaydet(a, d->fis, uretim), SaveOutcome::Failed);
    EXPECT_EQ(sebep(), KaynakSilinmisMesaji);
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIF").value(0, 0).toInt64(), 0);
    // Zero lines covers both sides: the order's own went with its delete, and the refused
    // production slip left none behind.
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIFHAR").value(0, 0).toInt64(), 0);
}

} // namespace
