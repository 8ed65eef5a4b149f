/*
 * Fills a database with repeatable stock data for the benchmarks. stokDoldur writes cards with
 * their prices first, then invoices whose lines point at those cards, and last an index on the
 * lines. All random choices come from one seeded generator, and the purchase prices stay in memory
 * so that each line can be priced without a query. The two small functions give the picker's query
 * and the search text.
 */
#include "bench/stock/fill.h"

#include "platform/db/db.h"
#include "stock/stoksorgu.h"

#include <QDate>
#include <QRandomGenerator>
#include <QVector>

namespace bench {

// The file must hold no cards beforehand, and the new ids must run without gaps, because a line
// finds its card's price by the distance of the id from the lowest one. Lines need at least one
// card to point at.
void stokDoldur(const QString &dosya, int kartlar, int satirlar, quint32 tohum)
{
    // Each draw moves the generator on, so adding, dropping or reordering one changes all the data
    // after it, even with the same seed.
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
    QVector<double> alislar; // by the card's position, for the lines' prices
    alislar.reserve(kartlar);
    for (int i = 1; i <= kartlar; ++i) {
        kart.setParam("KOD", QStringLiteral("SK%1").arg(i, 13, 10, QLatin1Char('0')));
        kart.setParam("FK", QStringLiteral("SKF%1").arg(i, 12, 10, QLatin1Char('0')));
        kart.setParam("AD", QStringLiteral("%1 %2").arg(adlar.at(int(rng.bounded(adlar.size())))).arg(i));
        kart.setParam("GRUP", gruplar.at(int(rng.bounded(gruplar.size()))));
        kart.setParam("BK", QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')));
        kart.setParam("OEM", QStringLiteral("OEM-%1").arg(rng.bounded(100000)));
        kart.execute();
        const qint64 id = kart.value(QStringLiteral("ID")).toInt64();
        // Drawn in hundredths from 100 to 99,999, which gives 1.00 to 999.99.
        const double alis = double(rng.bounded(100, 100000)) / 100.0;
        alislar << alis;
        // Both rows share the purchase price and differ in the markup: a card bought at 10.00
        // sells at 12.00 as Toptan and 14.00 as Perakende.
        for (int k = 0; k < 2; ++k) {
            fiyat.setParam("S", id);
            fiyat.setParam("FA", k == 0 ? QStringLiteral("Toptan") : QStringLiteral("Perakende"));
            fiyat.setParam("D", k == 0 ? QStringLiteral("V") : QStringLiteral("D"));
            fiyat.setParam("A", alis);
            fiyat.setParam("SF", alis * (k == 0 ? 1.2 : 1.4));
            fiyat.execute();
        }
    }
    // Read in the same transaction, which sees its own uncommitted cards. The two ends give the
    // range from which the lines draw.
    db::Query id(tr, QStringLiteral("select min(ID), max(ID) from TBLSTOKKAYIT"));
    id.open();
    id.next();
    const qint64 ilk = id.value(0).toInt64(), son = id.value(1).toInt64();
    id.close();
    // Documents of three to seven lines, dated over a year: sales and purchases with a few returns of each, the
    // lines at the card's own purchase or sales price, VAT 20 % and now and then a discount; one in ten in DOLAR.
    db::Query bas(tr, QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, FATURATARIH, ISLEMTIPI, TIPI, "
                                     "GCKOD, DOVIZ, FATTUTAR, KDVTUTAR) VALUES (1, :KOD, :T, :T, :TUR, 'CF', :GC, :D, "
                                     ":TUTAR, :KDV) RETURNING ID"));
    db::Query har(tr, QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, ISK1, KDV, DOVIZ, "
                                     "DEPOADI) VALUES (:F, :S, :G, :M, :FY, :I, 20, :D, 'MERKEZ')"));
    // The header's totals from its lines as the columns compute them (net after the discount, VAT 20 %).
    db::Query tutar(tr, QStringLiteral("UPDATE TBLFATURABAS SET FATTUTAR=:T, KDVTUTAR=:K where ID=:F"));
    // satis chooses the price, not the direction: SIF has G in its header like a purchase, yet its
    // lines take the sales price because they return a sale.
    struct Tur { const char *kod, *basGc, *satirGc; bool satis; };
    const Tur turler[] = {{"SF", "C", "C", true}, {"AF", "G", "G", false}, {"SIF", "G", "SI", true}, {"AIF", "C", "AI", false}};
    const QDate yilBasi(2026, 1, 1);
    int yazilan = 0, belge = 0;
    while (yazilan < satirlar) {
        const quint32 r = rng.bounded(100);
        // The limits split 100 draws into 55 SF, 30 AF, 8 SIF and 7 AIF; a draw of 84 gives AF and
        // 85 gives SIF.
        const Tur &t = turler[r < 55 ? 0 : r < 85 ? 1 : r < 93 ? 2 : 3];
        const QString doviz = rng.bounded(10) == 0 ? QStringLiteral("DOLAR") : QStringLiteral("TL");
        bas.setParam("KOD", QStringLiteral("FK%1").arg(++belge, 13, 10, QLatin1Char('0')));
        bas.setParam("T", yilBasi.addDays(rng.bounded(365)));
        bas.setParam("TUR", QString::fromLatin1(t.kod));
        bas.setParam("GC", QString::fromLatin1(t.basGc));
        bas.setParam("D", doviz);
        // The lines need the header's id, so the header goes in with zero totals and is updated
        // once its lines are summed.
        bas.setParam("TUTAR", 0.0);
        bas.setParam("KDV", 0.0);
        bas.execute();
        const qint64 fat = bas.value(QStringLiteral("ID")).toInt64();
        // Three to seven lines, cut to what is left, so that the total lands exactly on satirlar:
        // with 2 lines left the last document gets 2.
        const int satir = qMin(int(3 + rng.bounded(5)), satirlar - yazilan);
        double net = 0, kdv = 0;
        for (int k = 0; k < satir; ++k) {
            // One position serves twice: added to the lowest id it names the card, and in alislar
            // it finds that card's purchase price.
            const int sira = int(rng.bounded(quint32(son - ilk + 1)));
            const qint64 stok = ilk + sira;
            // The wholesale row's prices: the purchase price, and 20 % over it for a sale.
            const double alis = alislar.value(sira, 1.0);
            // A DOLAR price is the TL price divided by 32.5: a card bought at 100.00 is sold at
            // 120.00 TL or, after rounding, 3.69 DOLAR.
            const double fiyat = (t.satis ? alis * 1.2 : alis) / (doviz == QLatin1String("DOLAR") ? 32.5 : 1.0);
            const double miktar = double(rng.bounded(1, 25));
            // Rounded to two decimals before it is used, so that the header's total is built from
            // the same price the line stores.
            const double birim = double(qRound64(fiyat * 100)) / 100.0;
            const bool iskonto = rng.bounded(5) == 0;
            const double matrah = miktar * birim * (iskonto ? 0.95 : 1.0);
            // net includes the VAT and kdv is the VAT alone. Ten pieces at 12.00 with the 5 %
            // discount make 114.00, adding 136.80 to net and 22.80 to kdv.
            net += matrah * 1.2;
            kdv += matrah * 0.2;
            har.setParam("F", fat);
            har.setParam("S", stok);
            har.setParam("G", QString::fromLatin1(t.satirGc));
            har.setParam("M", miktar);
            har.setParam("FY", birim);
            // A line without a discount passes an empty value, not 0; the 5.0 must agree with the
            // factor 0.95 above.
            har.setParam("I", iskonto ? db::Value(5.0) : db::Value());
            har.setParam("D", doviz);
            har.execute();
        }
        yazilan += satir;
        tutar.setParam("F", fat);
        tutar.setParam("T", net);
        tutar.setParam("K", kdv);
        tutar.execute();
    }
    // The rows are committed before the index is created in its own transaction, so it is built
    // once over the full table and not kept up with each insert.
    tr.commit();
    db::Transaction ddl(c);
    ddl.start();
    db::Query(ddl, QStringLiteral("CREATE INDEX IND_FHARSTOKID ON TBLFATURAHAR(STOKID)")).execute();
    ddl.commit();
}

QString pickerSorgusu() { return stock::Sql::stokListeModal(stock::FiyatGecerli, false); }

// Four letters mean four narrowings. The card names hold the word in capitals, as ŞİŞE AÇACAĞI, so
// a match depends on Turkish case rules for ş and i.
QString aramaMetni() { return QStringLiteral("şişe"); }

} // namespace bench
