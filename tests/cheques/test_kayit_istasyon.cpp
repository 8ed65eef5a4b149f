// An entry form open on an instrument that is moved meanwhile (collected into a cash box, endorsed): its edit
// would put the starting pair back under the operation's postings, its delete would orphan them. Both are refused
// and the instrument keeps the operation's pair and rows.

#include "core/saveprotocol.h"
#include "tests/cheques/test_kayit_fixture.h"

#include "platform/ui/combos.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>

using namespace cheques;

namespace {

class KayitIstasyonTest : public test::CekKayitTest
{
protected:
    // What a collection into a cash box leaves: the pair K/T, the box, a cash row linked to the cheque; `damga`
    // moves EDITDATE on as every save through the protocol does.
    void kasayaTahsil(qint64 cekId, bool damga)
    {
        exec(QStringLiteral("update TBLCEKKAYIT set CEKINYERI='K', CEKINDURUMU='T', TAHKASAID=:K%1 where ID=:I")
                 .arg(damga ? QStringLiteral(", EDITDATE=dateadd(1 second to coalesce(EDITDATE, SAVEDATE))") : QString()),
             {{"K", merkez()}, {"I", cekId}});
        kasaHar(merkez(), QDate::currentDate(), 500, 0, "CG", "TL", "Cek Giris");
        exec("update TBLKASAHAR set MODULID=:I where MODULADI='Cek Giris'", {{"I", cekId}});
    }
    void tasinmis(qint64 id)
    {
        EXPECT_EQ(deger("TBLCEKKAYIT", "CEKINYERI", id).toString().trimmed(), "K");
        EXPECT_EQ(deger("TBLCEKKAYIT", "CEKINDURUMU", id).toString().trimmed(), "T");
        EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULADI='Cek Giris' and MODULID=:I", {{"I", id}}), 1);
    }
};

TEST_F(KayitIstasyonTest, AnInstrumentMovedSinceItsFormOpenedIsNeitherEditedNorDeleted)
{
    const qint64 c = kart("MÜŞTERİ");
    for (bool damga : {true, false}) {
        SCOPED_TRACE(damga ? "moved through the protocol" : "moved without its stamp");
        exec("delete from TBLKASAHAR");
        const qint64 id = belge(KayitTuru::MusteriCek, c, 500);
        CekKayitFormu *duzenle = kayitliForm(KayitTuru::MusteriCek, id);
        CekKayitFormu *sil = kayitliForm(KayitTuru::MusteriCek, id, true);
        kasayaTahsil(id, damga);

        duzenle->txtBankaAdi->setEditText("HALK");
        duzenle->txtAciklama->setText("üstüne yazma");
        messages->clear();
        duzenle->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), "KAYDEDİLMEDİ");
        EXPECT_EQ(kaydedilmemeSebebi(), damga ? core::KayitDegistiMesaji : KayitTasindiMesaji);
        tasinmis(id);
        EXPECT_EQ(deger("TBLCEKKAYIT", "ACIKLAMA", id).toString(), "ilk");

        messages->clear();
        messages->queueAnswer(QMessageBox::Yes);
        sil->barSil->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(kaydedilmemeSebebi(), damga ? core::KayitDegistiMesaji : KayitTasindiMesaji);
        tasinmis(id);
        duzenle->close();
        if (sil->isVisible())
            sil->close();
    }
}

} // namespace
