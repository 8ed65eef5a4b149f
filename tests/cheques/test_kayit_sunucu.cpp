// Two computers through the test server: one has a cheque's entry form open for editing and another for deleting
// while the other collects the cheque into a cash box. The stale edit and delete are refused; the cheque keeps
// the collection's pair, its cash row and its entry posting marked collected.

#include "cheques/uCekIslem.h"
#include "core/saveprotocol.h"
#include "tests/cheques/iki_istasyon.h"
#include "tests/cheques/test_kayit_fixture.h"

#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <memory>

using namespace cheques;

namespace {

using KayitSunucuTest = test::IkiIstasyonTest<test::CekKayitTest>;

TEST_F(KayitSunucuTest, AnEditOfAChequeMovedMeanwhileIsRefused)
{
    const qint64 c = kart("MÜŞTERİ");
    // The cheque as its entry form saves it, with its posting.
    CekKayitFormu *yeni = yeniForm(KayitTuru::MusteriCek, c);
    doldur(yeni, "9001", QDate::currentDate().addDays(20), "750");
    yeni->barKaydet->trigger();
    ASSERT_EQ(messages->lastText(), "KAYIT işlemi Tamamlandı.");
    const qint64 id = yeni->EditID->text().toLongLong();
    yeni->close();

    QPointer<CekKayitFormu> duzenle = kayitliForm(KayitTuru::MusteriCek, id);
    QPointer<CekKayitFormu> sil = kayitliForm(KayitTuru::MusteriCek, id, true);

    // The other computer collects it into the default cash box.
    istasyonda(oteki.get(), [&] {
        CekSenetIslemFormu *f = cheques::islemFormuHazirla(nullptr, Belge::Cek, id, Islem::KasayaTahsil);
        ASSERT_NE(f, nullptr);
        f->show();
        messages->clear();
        f->barKaydet->trigger();
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(messages->texts().contains("KAYIT işlemi Tamamlandı.")) << messages->texts().join("|").toStdString();
    auto tahsilde = [&] {
        EXPECT_EQ(deger("TBLCEKKAYIT", "CEKINYERI", id).toString().trimmed(), "K");
        EXPECT_EQ(deger("TBLCEKKAYIT", "CEKINDURUMU", id).toString().trimmed(), "T");
        EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:I and MODULADI='Cek Giris'", {{"I", id}}), 1);
        EXPECT_EQ(scalar("select VADEDRM from TBLCARIHAR where MODULID=:I and MODULADI='Cek Giris'", {{"I", id}})
                      .toString()
                      .trimmed(),
                  "T");
    };
    tahsilde();

    // This computer's edit, opened before the collection: refused, nothing of it written.
    ASSERT_TRUE(duzenle);
    duzenle->txtAciklama->setText("ESKİ EKRAN");
    messages->clear();
    duzenle->barKaydet->trigger();
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    tahsilde();
    EXPECT_NE(deger("TBLCEKKAYIT", "ACIKLAMA", id).toString(), "ESKİ EKRAN");

    // Its delete the same.
    ASSERT_TRUE(sil);
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    sil->barSil->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji);
    tahsilde();
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:I", {{"I", id}}), 1);
}

} // namespace
