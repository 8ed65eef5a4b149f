#include "sales/belgehareket.h"

#include "core/session.h"

#include <QStringList>

namespace sales {

using decimal::Decimal;

namespace {

QString insertSql(const QString &tablo, const QString &kolonlar)
{
    QStringList d;
    for (const QString &c : kolonlar.split(QLatin1Char(',')))
        d << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2,HRKKOD,SAVEUSER,SAVEDATE) VALUES (%3,:HRKKOD,:KULLANICI,:ZAMAN) "
                          "RETURNING ID")
        .arg(tablo, kolonlar, d.join(QLatin1Char(',')));
}

QString updateSql(const QString &tablo, const QString &kolonlar, const QString &modulAdi)
{
    QStringList a;
    for (const QString &c : kolonlar.split(QLatin1Char(',')))
        a << c + QStringLiteral("=:") + c;
    return QStringLiteral("UPDATE %1 SET %2,EDITUSER=:KULLANICI,EDITDATE=:ZAMAN WHERE (MODULID=:MDLID) and "
                          "(MODULADI='%3')")
        .arg(tablo, a.join(QLatin1Char(',')), modulAdi);
}

} // namespace

db::Value para(Decimal c)
{
    return Decimal{c.raw(), Decimal::MoneyScale};
}

db::Value kimlik(qint64 id)
{
    return id == 0 ? db::Value() : db::Value(id);
}

db::Value tutarDegeri(bool yazilir, Decimal tutar)
{
    return yazilir ? para(tutar) : db::Value();
}

core::PostingWrite hareketKaydi(const QString &tablo, const QString &kolonlar, qint64 modulId,
                                const QString &modulAdi, core::Params p)
{
    const core::Session &s = core::session();
    p.emplace_back(QStringLiteral("KULLANICI"), s.KullaniciAdi);
    p.emplace_back(QStringLiteral("ZAMAN"), core::auditTime());
    core::PostingWrite pw;
    pw.table = tablo;
    pw.moduleId = modulId;
    pw.moduleName = modulAdi;
    pw.updateSql = updateSql(tablo, kolonlar, modulAdi);
    pw.updateParams = p;
    pw.insert = [tablo, kolonlar, p](core::SaveWriter &w, const QString &kod) {
        core::Params ins = p;
        ins.emplace_back(QStringLiteral("HRKKOD"), kod);
        w.insertLarge(tablo, insertSql(tablo, kolonlar), ins);
    };
    return pw;
}

qint64 baslikYaz(core::SaveWriter &w, const QString &tablo, qint64 id, const QString &kolonlar, core::Params p)
{
    const core::Session &s = core::session();
    const QStringList k = kolonlar.split(QLatin1Char(','));
    if (id == 0) {
        QStringList degerler;
        for (const QString &c : k)
            degerler << QLatin1Char(':') + c;
        p.emplace_back(QStringLiteral("SAVEUSER"), s.KullaniciAdi);
        p.emplace_back(QStringLiteral("SAVEDATE"), core::auditTime());
        return w.insertLarge(tablo,
                             QStringLiteral("INSERT INTO %1 (%2,SAVEUSER,SAVEDATE) VALUES (%3,:SAVEUSER,:SAVEDATE) "
                                            "RETURNING ID")
                                 .arg(tablo, kolonlar, degerler.join(QLatin1Char(','))),
                             p);
    }
    QStringList atamalar;
    for (const QString &c : k)
        atamalar << c + QStringLiteral("=:") + c;
    p.emplace_back(QStringLiteral("EDITUSER"), s.KullaniciAdi);
    p.emplace_back(QStringLiteral("EDITDATE"), core::auditTime());
    p.emplace_back(QStringLiteral("BASLIKID"), id);
    w.updateRecord(tablo,
                   QStringLiteral("UPDATE %1 SET %2,EDITUSER=:EDITUSER,EDITDATE=:EDITDATE WHERE ID=:BASLIKID")
                       .arg(tablo, atamalar.join(QLatin1Char(','))),
                   p);
    return id;
}

void odemeHareketleriYaz(core::SaveWriter &w, const BelgeOdemeleri &b)
{
    const QString cari = QStringLiteral("TBLCARIHAR");
    const QString kasa = QStringLiteral("TBLKASAHAR");
    const QString banka = QStringLiteral("TBLBNKHESAPHAR");
    if (!b.cariVar) {
        if (!b.yeni) {
            w.removePostings(cari, b.id, b.odemeAdi);
            w.removePostings(cari, b.id, b.belgeAdi);
        }
    } else {
        if (!b.yeni) {
            w.removePostings(banka, b.id, b.odemeAdi);
            w.removePostings(kasa, b.id, b.odemeAdi);
            w.removePostings(cari, b.id, b.odemeAdi);
        }
        w.writePosting(b.cari(false));
        if (b.cariSonrasi)
            b.cariSonrasi();
        if (b.kapali)
            w.writePosting(b.cari(true));
    }
    if (b.nakit) {
        if (!b.yeni)
            w.removePostings(banka, b.id, b.odemeAdi);
        w.writePosting(b.kasa());
    } else if (b.kart) {
        if (!b.yeni)
            w.removePostings(kasa, b.id, b.odemeAdi);
        w.writePosting(b.banka());
    } else if (!b.yeni) {
        w.removePostings(kasa, b.id, b.odemeAdi);
        w.removePostings(banka, b.id, b.odemeAdi);
    }
}

} // namespace sales
