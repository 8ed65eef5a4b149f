#include "stock/uStokTanim.h"

#include "stock/stoksorgu.h"

namespace stock {

namespace {

StokTanimi tanim(const char *baslik, const char *etiket, const char *kutu, const char *tablo, const char *kolon,
                 const QString &sorgu, const char *bosAd, const char *updateId, const char *deleteId,
                 const char *kartKolonu)
{
    const QString t = QString::fromLatin1(tablo), k = QString::fromLatin1(kolon);
    const QString u = QString::fromLatin1(updateId), d = QString::fromLatin1(deleteId);
    const QString kart = QString::fromLatin1(kartKolonu);
    return {QString::fromUtf8(baslik),
            QString::fromUtf8(etiket),
            QString::fromLatin1(kutu),
            QString::fromUtf8(etiket),
            {.tablo = t,
             .kolon = k,
             .sorgu = sorgu,
             .sorgulariKaydet = &sorgulariKaydet,
             .bosAdMesaji = QString::fromUtf8(bosAd),
             .insertSql = QStringLiteral("INSERT INTO %1 (%2,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2) "
                                         "RETURNING ID")
                              .arg(t, k),
             .updateSql = QStringLiteral("UPDATE %1 SET %2=:param0,EDITUSER=:param1,EDITDATE=:param2 WHERE ID=:%3")
                              .arg(t, k, u),
             .updateIdParam = u,
             .deleteSql = QStringLiteral("delete from %1 where (ID=:%2)").arg(t, d),
             .deleteIdParam = d,
             .kullanimSql = QStringLiteral("Select Count(TBLSTOKKAYIT.%1) As KAYSAY From TBLSTOKKAYIT "
                                           "Where TBLSTOKKAYIT.%1=:SB")
                                .arg(kart),
             .kullanimParam = QStringLiteral("SB")}};
}

} // namespace

const StokTanimi &stokBirimTanimi()
{
    static const StokTanimi t = tanim("STOK BİRİM TANIMLAMA", "Birim Adı", "txtStokBirim", "TBLSTOKBIRIM", "BIRIMADI",
                                      Sorgu::QryStokBirim, "YENİ Butonuna Basarak STOK BİRİM Bilgisini Yazıniz.",
                                      "BID", "FID", "BIRIM");
    return t;
}

const StokTanimi &stokGrupTanimi()
{
    static const StokTanimi t = tanim("STOK GRUP TANIMLAMA", "Stok Grup Adı", "txtStokGrup", "TBLSTOKGRUP", "GRUPADI",
                                      Sorgu::QryStokGrup, "YENİ Butonuna Basarak STOK GRUP Bilgisini Yazıniz.", "GID",
                                      "GID", "GRUP");
    return t;
}

TfrmStokTanim::TfrmStokTanim(const StokTanimi &t, QWidget *owner) : core::TfrmAdTanim(t.sql, owner)
{
    kontrolleriKur({.baslik = t.baslik}, t.etiket, t.metinKutusu, t.izgaraBasligi);
    gridYenile();
}

TfrmStokTanim::~TfrmStokTanim() = default;

} // namespace stock
