#include "bench/accounts/fill.h"

#include "accounts/ekstre.h"
#include "accounts/ledger.h"
#include "platform/db/db.h"

#include <QDate>
#include <QRandomGenerator>

namespace bench {

void doldur(const QString &dosya, int kartlar, int hareketler, quint32 tohum)
{
    QRandomGenerator rng(tohum);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query kart(tr, QStringLiteral(
                           "INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, ADISOYADI, CARITIPI, GRUBU, CALISMADRM, "
                           "ISTELEFON, CEPTEL1, EMAIL, KAYITDURUMU, FATURAADRESI, IL, ILCE, VERGIDAIRE, VERGINO, "
                           "ILGILINOT, SAVEUSER, SAVEDATE) VALUES (:KOD, :UNVAN, :AD, :TIP, :GRUP, 'İYİ', :TEL, :CEP, "
                           ":MAIL, 'Aktif', :ADRES, :IL, 'MERKEZ', :VD, :VN, :NOT, 'Admin', CURRENT_TIMESTAMP)"));
    const QStringList iller = {"İSTANBUL", "ANKARA", "İZMİR", "BURSA", "ÇORUM", "MUĞLA", "ŞANLIURFA", "DÜZCE"};
    const QStringList tipler = {"MÜŞTERİ", "TEDARİKÇİ", "PERSONEL"};
    for (int i = 1; i <= kartlar; ++i) {
        const QString n = QString::number(i).rightJustified(5, u'0');
        kart.setParam("KOD", QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')));
        kart.setParam("UNVAN", QStringLiteral("ÖRNEK TİCARET %1 LTD. ŞTİ.").arg(n));
        kart.setParam("AD", QStringLiteral("Yetkili Kişi %1").arg(n));
        kart.setParam("TIP", tipler.at(int(rng.bounded(tipler.size()))));
        kart.setParam("GRUP", QStringLiteral("GRUP %1").arg(rng.bounded(20)));
        kart.setParam("TEL", QStringLiteral("0212%1").arg(rng.bounded(1000000, 9999999)));
        kart.setParam("CEP", QStringLiteral("0532%1").arg(rng.bounded(1000000, 9999999)));
        kart.setParam("MAIL", QStringLiteral("cari%1@ornek.com.tr").arg(n));
        kart.setParam("ADRES", QStringLiteral("Cumhuriyet Mah. %1. Sokak No: %2").arg(rng.bounded(300)).arg(rng.bounded(90)));
        kart.setParam("IL", iller.at(int(rng.bounded(iller.size()))));
        kart.setParam("VD", QStringLiteral("MERKEZ VD"));
        kart.setParam("VN", QString::number(rng.bounded(1000000000, 2000000000)));
        kart.setParam("NOT", i % 7 == 0 ? QStringLiteral("Ödemeleri ay sonunda yapar.") : QString());
        kart.execute();
    }
    db::Query id(tr, QStringLiteral("select min(ID), max(ID) from TBLCARIKAYIT"));
    id.open();
    id.next();
    const qint64 ilk = id.value(0).toInt64();
    const qint64 son = id.value(1).toInt64();
    id.close();

    db::Query har(tr, QStringLiteral(
                          "INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, BORC, ALACAK, DOVIZ, GCKOD, "
                          "ISLEMTIPI, ISLEMADI, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (:C, 1, :KOD, :T, '10:30', :B, :A, "
                          ":D, :GC, :TUR, :AD, :ACK, 'Admin', CURRENT_TIMESTAMP)"));
    const QDate bas(2026, 1, 1);
    for (int i = 1; i <= hareketler; ++i) {
        const quint32 r = rng.generate();
        const int dv = int(r % 100);
        const bool borc = (r >> 8) & 1;
        const double tutar = double(rng.bounded(100, 5000000)) / 100.0;
        har.setParam("C", ilk + qint64(rng.bounded(quint32(son - ilk + 1))));
        har.setParam("KOD", QStringLiteral("CH%1").arg(i, 13, 10, QLatin1Char('0')));
        har.setParam("T", bas.addDays(rng.bounded(360)));
        har.setParam("B", borc ? db::Value(tutar) : db::Value());
        har.setParam("A", borc ? db::Value() : db::Value(tutar));
        har.setParam("D", dv < 80 ? QStringLiteral("TL") : dv < 95 ? QStringLiteral("DOLAR") : QStringLiteral("EURO"));
        har.setParam("GC", borc ? QStringLiteral("C") : QStringLiteral("G"));
        har.setParam("TUR", borc ? QStringLiteral("BD") : QStringLiteral("AD"));
        har.setParam("AD", borc ? QStringLiteral("Satış Geliri") : QStringLiteral("Nakliye Gideri"));
        har.setParam("ACK", QStringLiteral("Hareket açıklaması %1").arg(i));
        har.execute();
    }
    tr.commit();
    db::Transaction ddl(c);
    ddl.start();
    db::Query(ddl, QStringLiteral("CREATE INDEX IND_CHARCARIID ON TBLCARIHAR(CARIID)")).execute();
    ddl.commit();
}

QString listeSorgusu() { return accounts::Sql::cariListe(); }

qint64 ekstreDoldur(const QString &dosya, int hareketler, int hesapHareket, quint32 tohum)
{
    doldur(dosya, kKartSayisi, hareketler - hesapHareket, tohum);
    QRandomGenerator rng(tohum + 1);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query id(tr, QStringLiteral("select min(ID) from TBLCARIKAYIT"));
    id.open();
    id.next();
    const qint64 cari = id.value(0).toInt64();
    id.close();
    db::Query har(tr, QStringLiteral(
                          "INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, BORC, ALACAK, DOVIZ, GCKOD, "
                          "ISLEMTIPI, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (:C, 1, :KOD, :T, '09:00', :B, :A, 'TL', "
                          ":GC, :TUR, :ACK, 'Admin', CURRENT_TIMESTAMP)"));
    const QDate bas(2026, 1, 1);
    for (int i = 1; i <= hesapHareket; ++i) {
        const bool borc = rng.bounded(2) == 0;
        const double tutar = double(rng.bounded(100, 5000000)) / 100.0;
        har.setParam("C", cari);
        har.setParam("KOD", QStringLiteral("CE%1").arg(i, 13, 10, QLatin1Char('0')));
        // Dates out of insertion order, so the statement's order is not the key's.
        har.setParam("T", bas.addDays(rng.bounded(360)));
        har.setParam("B", borc ? db::Value(tutar) : db::Value());
        har.setParam("A", borc ? db::Value() : db::Value(tutar));
        har.setParam("GC", borc ? QStringLiteral("C") : QStringLiteral("G"));
        har.setParam("TUR", borc ? QStringLiteral("BD") : QStringLiteral("AD"));
        har.setParam("ACK", QStringLiteral("Ekstre hareketi %1").arg(i));
        har.execute();
    }
    tr.commit();
    return cari;
}

QString ekstreSorgusu(qint64 cariId)
{
    QString s = accounts::Sql::QryCariEkstre;
    return s.replace(QLatin1String(":CID"), QString::number(cariId)).replace(QLatin1String(":DV"), QLatin1String("'TL'"));
}

} // namespace bench
