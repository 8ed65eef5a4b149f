#include "accounts/cariislem.h"

#include "core/uDmDac.h"

namespace accounts {

const ElleTur *elleTur(const QString &kod)
{
    static const std::array<ElleTur, 3> turler = {{
        {QStringLiteral("CA"), QStringLiteral("CARİ AÇILIŞ KARTI"), QStringLiteral("Cari Açılış Tutarı"),
         QStringLiteral("Cari Açılış"), 350, 560},
        {QStringLiteral("BD"), QStringLiteral("BORÇ DEKONTU"), QStringLiteral("Borç Tutarı"), QStringLiteral("Cari Borç"),
         410, 560},
        {QStringLiteral("AD"), QStringLiteral("ALACAK DEKONTU"), QStringLiteral("Alacak Tutarı"),
         QStringLiteral("Cari Alacak"), 410, 560},
    }};
    const QString k = kod.trimmed();
    for (const ElleTur &t : turler)
        if (t.kod == k)
            return &t;
    return nullptr;
}

ElleSatir elleSatir(const QString &kod, bool toplamBorc, const QString &secilenIslemAdi, const QDate &vade)
{
    ElleSatir s;
    const QString k = kod.trimmed();
    if (k == QLatin1String("CA")) {
        s.taraf = toplamBorc ? Taraf::Borc : Taraf::Alacak;
        s.gcKod = toplamBorc ? QStringLiteral("C") : QStringLiteral("G");
        s.islemAdi = toplamBorc ? QStringLiteral("Toplam Çıkış") : QStringLiteral("Toplam Giriş");
        return s;
    }
    const HareketTuru *t = hareketTuru(k);
    s.taraf = t ? t->taraf : Taraf::Borc;
    s.gcKod = t ? gcKodu(*t, s.taraf) : QString();
    s.islemAdi = secilenIslemAdi.trimmed();
    s.vadeDurumu = vade.isValid() ? VadeDevam : QString();
    return s;
}

bool vadeGecmis(const QDate &vade, const QDate &bugun) { return vade.isValid() && vade < bugun; }

BakiyeLimitleri cariLimitleri(core::TfrmDmDac &dm, qint64 cariId)
{
    sorgulariKaydet();
    db::Query &q = dm.query(Sorgu::QryCariKayitBul);
    q.close();
    q.setParam(QStringLiteral("CID"), cariId);
    q.open();
    BakiyeLimitleri l;
    if (q.next()) {
        l.tl = para(q.value(QStringLiteral("BAKIYELIMITTL")).toDouble());
        l.dolar = para(q.value(QStringLiteral("BAKIYELIMITDOLAR")).toDouble());
        l.euro = para(q.value(QStringLiteral("BAKIYELIMITEURO")).toDouble());
    }
    q.close();
    return l;
}

std::optional<QString> limitUyarisi(const BakiyeLimitleri &limit, int dovizIndex, decimal::Decimal bakiye,
                                    decimal::Decimal tutar)
{
    if (limit.hicbiri())
        return std::nullopt;
    if (limit.doviz(dovizIndex) < bakiye + tutar)
        return QStringLiteral("!!! DİKKAT !!! Cari İçin Belirlenen %1 Bakiye Limiti Aşılmıştır.")
            .arg(dovizKodu(dovizIndex < 0 ? 0 : dovizIndex));
    return std::nullopt;
}

decimal::Decimal bakiyeSatirHaric(core::TfrmDmDac &dm, qint64 cariId, const QString &doviz, qint64 haricId)
{
    decimal::Decimal b = cariBakiye(dm, cariId, doviz);
    if (haricId == 0)
        return b;
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select CARIID, DOVIZ, BORC, ALACAK from TBLCARIHAR where ID=:CHID"));
    q.setParam(QStringLiteral("CHID"), haricId);
    q.open();
    if (q.next() && q.value(0).toInt64() == cariId && q.value(1).toString().trimmed() == doviz.trimmed())
        b = b - para(q.value(2).toDouble()) + para(q.value(3).toDouble());
    q.close();
    return b;
}

} // namespace accounts
