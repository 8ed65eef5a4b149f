// The stock code lists: the single default warehouse and the session's value, the refusals of names in use,
// the VAT rates.

#include "core/session.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"
#include "stock/uKdvOranlari.h"
#include "stock/uStokBirim.h"
#include "stock/uStokDepo.h"
#include "stock/uStokGrup.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QLineEdit>

using namespace stock;

namespace {

class StokTanimTest : public test::StockTest
{
protected:
    qint64 depoId(const QString &ad)
    {
        return scalar("select ID from TBLSTOKDEPO where DEPOADI=:A", {{"A", ad}}).toInt64();
    }
    static void depoYaz(TfrmStokDepo *f, const QString &ad, const QString &yer, int durum)
    {
        f->barYeni->trigger();
        test::yaz(f->txtDepoAdi, ad);
        f->txtDepoYeri->setText(yer);
        f->txtKayitDurumu->setCurrentIndex(durum);
    }
};

TEST_F(StokTanimTest, ASecondDefaultWarehouseDemotesTheFirstAndTheSessionFollows)
{
    auto *f = new TfrmStokDepo;
    f->show();
    depoYaz(f, "şube", "Konak", 0); // Varsayılan
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select DEPOADI from TBLSTOKDEPO where KAYITDURUM='Varsayılan'").toString(), "ŞUBE");
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO where KAYITDURUM='Varsayılan'"), 1);
    EXPECT_EQ(scalar("select KAYITDURUM from TBLSTOKDEPO where DEPOADI='MERKEZ'").toString(), "Diğer");
    EXPECT_EQ(core::session().VarsayilanDepoAdi, "ŞUBE");
    EXPECT_TRUE(f->Edit1->text().isEmpty());

    // Editing the default as the default keeps it the only one; saving it as "Diğer" leaves none.
    f->Edit1->setText(QString::number(depoId("ŞUBE")));
    f->txtDepoAdi->setText("ŞUBE");
    f->txtKayitDurumu->setCurrentIndex(0);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO where KAYITDURUM='Varsayılan'"), 1);
    f->Edit1->setText(QString::number(depoId("ŞUBE")));
    f->txtDepoAdi->setText("ŞUBE");
    f->txtKayitDurumu->setCurrentIndex(1);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO where KAYITDURUM='Varsayılan'"), 0);
    EXPECT_EQ(core::session().VarsayilanDepoAdi, "");

    // A used name is refused on insert, not on edit.
    depoYaz(f, "merkez", "", 1);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(),
              "STOK DEPO ADI daha önce kullanılmıştır. farklı bir STOK DEPO ADI Yazılmalıdır.");
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO"), 2);
}

TEST_F(StokTanimTest, TheLastWarehouseAndOneInUseAreNotDeleted)
{
    auto *f = new TfrmStokDepo;
    f->show();
    f->cxGrid1->setFocusedRow(0);
    emit f->cxGrid1->cellClicked(0, 0);
    EXPECT_EQ(f->txtDepoAdi->text(), "MERKEZ");
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "1 Adet DEPO Tanımı Olmalıdır...");

    depoYaz(f, "ŞUBE", "", 1);
    f->barKaydet->trigger();
    const qint64 stok = kart("MAL");
    satir(belge("SF", "SGF"), stok, "G", 1, 0, "ŞUBE");
    f->gridYenile();
    f->cxGrid1->setFocusedRow(1);
    emit f->cxGrid1->cellClicked(1, 0);
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO"), 2);

    // Deleting the default leaves no default.
    emit f->cxGrid1->cellClicked(0, 0);
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKDEPO"), 1);
    EXPECT_EQ(core::session().VarsayilanDepoAdi, "");
}

TEST_F(StokTanimTest, UnitsAndGroupsInUseAreNotDeletedAndRenamesLeaveTheCards)
{
    for (int tur = 0; tur < 2; ++tur) {
        TfrmStokTanim *f = tur == 0 ? static_cast<TfrmStokTanim *>(new TfrmStokBirim)
                                    : static_cast<TfrmStokTanim *>(new TfrmStokGrup);
        f->show();
        test::yaz(f->txtAd, "kılıf");
        EXPECT_EQ(f->txtAd->text(), "KILIF");
        f->barKaydet->trigger();
        test::yaz(f->txtAd, "kılıf");
        f->barKaydet->trigger(); // the same name twice is accepted
        const char *tablo = tur == 0 ? "TBLSTOKBIRIM" : "TBLSTOKGRUP";
        EXPECT_EQ(count(QString("select count(*) from %1").arg(tablo)), 2);
        const char *kolon = tur == 0 ? "BIRIM" : "GRUP";
        const qint64 k = kart(QString("KART %1").arg(tur));
        exec(QString("update TBLSTOKKAYIT set %1='KILIF' where ID=:I").arg(kolon), {{"I", k}});
        emit f->cxGrid1->cellClicked(0, 0);
        f->barSil->trigger();
        EXPECT_EQ(messages->lastText(), "!!! DİKKAT !!! İşlem Gören Kayıt Silinemez...");
        // Renamed: the card keeps the old name and the new one is free to delete.
        f->txtAd->setText("KAP");
        f->barKaydet->trigger();
        EXPECT_EQ(scalar(QString("select %1 from TBLSTOKKAYIT where ID=:I").arg(kolon), {{"I", k}}).toString(), "KILIF");
        emit f->cxGrid1->cellClicked(0, 0);
        EXPECT_EQ(f->txtAd->text(), "KAP");
        messages->queueAnswer(QMessageBox::Yes);
        f->barSil->trigger();
        EXPECT_EQ(count(QString("select count(*) from %1").arg(tablo)), 1);
        delete f;
    }
}

TEST_F(StokTanimTest, AVatRateChangesOnlyItsGroupAndTextIsNotSaved)
{
    auto *f = new TfrmKdvOranlari;
    f->show();
    emit f->cxGrid1->cellClicked(0, 0);
    EXPECT_EQ(f->txtKdvGrubu->text(), "1.GRUP");
    f->txtKdvOrani->setText("18");
    f->barKaydet->trigger();
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble(), 18);
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=2").toDouble(), 10);

    f->txtKdvOrani->setText("on sekiz");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->messages().last().kind, ui::MessageKind::WaitingWarning);
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble(), 18);

    core::session().YetkiDuzenle = 0;
    f->txtKdvOrani->setText("1");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..");
    EXPECT_DOUBLE_EQ(scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble(), 18);
}

} // namespace
