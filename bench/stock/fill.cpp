#include "bench/stock/fill.h"

#include "platform/db/db.h"
#include "stock/stoksorgu.h"

#include <QRandomGenerator>

namespace bench {

void stokDoldur(const QString &dosya, int kartlar, int satirlar, quint32 tohum)
{
    QRandomGenerator rng(tohum);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query kart(tr, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, GRUP, BARKOD, "
                                      "KDVID, OZELKOD1, KOLIICIMIKTAR, KAYITDURUM, SAVEUSER, SAVEDATE) VALUES (:KOD, "
                                      ":FK, :AD, 'ADET', :GRUP, :BK, 1, :OEM, 0, 'Aktif', 'Admin', CURRENT_TIMESTAMP) "
                                      "RETURNING ID"));
    db::Query fiyat(tr, QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) "
                                       "VALUES (:S, :FA, :D, :A, :SF, 'TL')"));
    const QStringList adlar = {"ÇAY BARDAĞI", "KAŞIK", "IŞIKLI ANAHTARLIK", "İNCE KALEM", "ŞİŞE AÇACAĞI",
                               "ÖRGÜ ŞAPKA", "ÜTÜ MASASI", "GÖZLÜK KILIFI", "DİKİŞ İPLİĞİ", "SIRT ÇANTASI"};
    const QStringList gruplar = {"MUTFAK", "KIRTASİYE", "GİYİM", "EV", "ELEKTRİK"};
    for (int i = 1; i <= kartlar; ++i) {
        kart.setParam("KOD", QStringLiteral("SK%1").arg(i, 13, 10, QLatin1Char('0')));
        kart.setParam("FK", QStringLiteral("SKF%1").arg(i, 12, 10, QLatin1Char('0')));
        kart.setParam("AD", QStringLiteral("%1 %2").arg(adlar.at(int(rng.bounded(adlar.size())))).arg(i));
        kart.setParam("GRUP", gruplar.at(int(rng.bounded(gruplar.size()))));
        kart.setParam("BK", QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')));
        kart.setParam("OEM", QStringLiteral("OEM-%1").arg(rng.bounded(100000)));
        kart.execute();
        const qint64 id = kart.value(QStringLiteral("ID")).toInt64();
        const double alis = double(rng.bounded(100, 100000)) / 100.0;
        for (int k = 0; k < 2; ++k) {
            fiyat.setParam("S", id);
            fiyat.setParam("FA", k == 0 ? QStringLiteral("Toptan") : QStringLiteral("Perakende"));
            fiyat.setParam("D", k == 0 ? QStringLiteral("V") : QStringLiteral("D"));
            fiyat.setParam("A", alis);
            fiyat.setParam("SF", alis * (k == 0 ? 1.2 : 1.4));
            fiyat.execute();
        }
    }
    db::Query bas(tr, QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, ISLEMTIPI, TIPI, GCKOD) VALUES "
                                     "(1, 'FK0000000000001', CURRENT_DATE, 'SAF', 'SF', 'G') RETURNING ID"));
    bas.execute();
    const qint64 fat = bas.value(QStringLiteral("ID")).toInt64();
    db::Query id(tr, QStringLiteral("select min(ID), max(ID) from TBLSTOKKAYIT"));
    id.open();
    id.next();
    const qint64 ilk = id.value(0).toInt64(), son = id.value(1).toInt64();
    id.close();
    db::Query har(tr, QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DEPOADI) VALUES "
                                     "(:F, :S, :G, :M, 1, 'MERKEZ')"));
    const char *yonler[] = {"G", "G", "C", "AI", "SI"};
    for (int i = 0; i < satirlar; ++i) {
        har.setParam("F", fat);
        har.setParam("S", ilk + qint64(rng.bounded(quint32(son - ilk + 1))));
        har.setParam("G", QString::fromLatin1(yonler[rng.bounded(5)]));
        har.setParam("M", double(rng.bounded(1, 50)));
        har.execute();
    }
    tr.commit();
    db::Transaction ddl(c);
    ddl.start();
    db::Query(ddl, QStringLiteral("CREATE INDEX IND_FHARSTOKID ON TBLFATURAHAR(STOKID)")).execute();
    ddl.commit();
}

QString pickerSorgusu() { return stock::Sql::stokListeModal(stock::FiyatGecerli, false); }

QString aramaMetni() { return QStringLiteral("şişe"); }

} // namespace bench
