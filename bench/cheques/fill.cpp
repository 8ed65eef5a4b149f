/*
 * Inserts accounts, then three cash boxes and three bank accounts, then cheques, each cheque
 * followed by one ledger row, all in a single transaction. The generated ids are collected on the
 * way, because the cheques point at accounts, boxes and banks by id and the ledger row points at
 * its cheque. One seeded generator makes every random choice, so the order of the draws is part of
 * the result.
 */
#include "bench/cheques/fill.h"

#include "platform/db/db.h"

#include <QDate>
#include <QRandomGenerator>
#include <QVector>

namespace bench {

// Needs at least one account when cheques are asked for, since each cheque picks its accounts by
// index from those inserted here.
void cekDoldur(const QString &dosya, int cekler, int cariler, quint32 tohum)
{
    // With the same seed and account count, a longer run starts with the same draws as a shorter
    // one; adding, removing or moving a draw changes the cheques after it.
    QRandomGenerator rng(tohum);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query cari(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (:K, :U, "
                                      "'Aktif') RETURNING ID"));
    QVector<qint64> cariIdler;
    const QStringList adlar = {"ÇAĞLAR", "IŞIK", "İNCE", "ŞAHİN", "ÖZTÜRK", "ÜNAL", "GÜNEŞ", "DEMİR"};
    for (int i = 1; i <= cariler; ++i) {
        cari.setParam("K", QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')));
        // The names repeat in turn and the number keeps titles distinct: i = 1 takes index 1
        // (IŞIK), i = 8 wraps to index 0 (ÇAĞLAR).
        cari.setParam("U", QStringLiteral("%1 TİCARET %2").arg(adlar.at(i % adlar.size())).arg(i));
        cari.execute();
        cariIdler << cari.value(QStringLiteral("ID")).toInt64();
    }
    db::Query kasa(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES (:K, :A, :D) "
                                      "RETURNING ID"));
    db::Query hesap(tr, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, IBANNO, KAYITDURUM) VALUES "
                                       "(:K, :A, 'TR000', :D) RETURNING ID"));
    // Filled with three ids each; the bounded(3) draws below rely on that count.
    QVector<qint64> kasalar, hesaplar;
    for (int i = 1; i <= 3; ++i) {
        kasa.setParam("K", QStringLiteral("KS%1").arg(i));
        kasa.setParam("A", QStringLiteral("KASA %1").arg(i));
        kasa.setParam("D", i == 1 ? QStringLiteral("Varsayılan") : QStringLiteral("Diğer"));
        kasa.execute();
        kasalar << kasa.value(QStringLiteral("ID")).toInt64();
        hesap.setParam("K", QStringLiteral("HK%1").arg(i));
        hesap.setParam("A", QStringLiteral("BANKA %1").arg(i));
        hesap.setParam("D", i == 1 ? QStringLiteral("Varsayılan") : QStringLiteral("Diğer"));
        hesap.execute();
        hesaplar << hesap.value(QStringLiteral("ID")).toInt64();
    }
    db::Query cek(tr, QStringLiteral(
        "INSERT INTO TBLCEKKAYIT (DNMID, CEKKOD, CEKNO, TIPI, ASILCIRO, ASILBORCLU, ALCARIID, ALCARITARIH, VERCARIID, "
        "VERCARITARIH, VERBANKAID, TAHKASAID, VADETARIHI, BANKAADI, IBANNO, TUTAR, DOVIZ, CEKINYERI, CEKINDURUMU, "
        "ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (1, :KOD, :NO, :TIPI, 'A', :BORCLU, :AL, :ALT, :VER, :VERT, :BNK, :KS, "
        ":VADE, 'ZİRAAT BANKASI', 'TR120006200000000000000001', :TUTAR, :DV, :YER, :DURUM, :ACK, 'Admin', "
        "CURRENT_TIMESTAMP) RETURNING ID"));
    db::Query har(tr, QStringLiteral(
        "INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, MODULID, MODULADI, ISLEMADI, BORC, ALACAK, DOVIZ, VADESI, "
        "VADEDRM, GCKOD, ISLEMTIPI) VALUES (:C, 1, :KOD, :T, :M, :MAD, :IA, :B, :A, :DV, :V, 'D', :GC, :IT)"));
    // Received: P/B, C/B, C/T, B/B, B/T, K/T, a few bounced; own: C/B, C/KO, C/HO.
    const char *alinan[][2] = {{"P", "B"}, {"P", "B"}, {"P", "B"}, {"C", "B"}, {"C", "T"},
                               {"B", "B"}, {"B", "T"}, {"K", "T"}, {"K", "T"}, {"P", "K"}};
    // As in the table above, a repeated pair is a weight: C/B is drawn for two in four of these.
    const char *verilen[][2] = {{"C", "B"}, {"C", "B"}, {"C", "KO"}, {"C", "HO"}};
    const QDate bas(2026, 1, 1);
    for (int i = 1; i <= cekler; ++i) {
        const bool musteri = rng.bounded(4) != 0;
        // The bounds 10 and 4 are the row counts of the two tables and must change with them.
        const auto &cift = musteri ? alinan[rng.bounded(10)] : verilen[rng.bounded(4)];
        const qint64 a = cariIdler.at(int(rng.bounded(cariIdler.size())));
        // Both accounts are drawn for every cheque, even if only one gets used, so this step takes
        // the same draws for either kind.
        const qint64 v = cariIdler.at(int(rng.bounded(cariIdler.size())));
        const QString yer = QString::fromLatin1(cift[0]), durum = QString::fromLatin1(cift[1]);
        const QDate giris = bas.addDays(int(rng.bounded(365)));
        // The upper bound is exclusive: due 30 to 239 days after entry, so an entry on 31 December
        // 2026 can fall due as late as 27 August 2027.
        const QDate vade = giris.addDays(int(rng.bounded(30, 240)));
        // Drawn in hundredths, from 10.00 to 49999.99; a draw of 123456 gives 1234.56.
        const double tutar = double(rng.bounded(1000, 5000000)) / 100.0;
        const QString dv = rng.bounded(10) == 0 ? QStringLiteral("DOLAR") : QStringLiteral("TL");
        cek.setParam("KOD", QStringLiteral("CEK%1").arg(i, 10, 10, QLatin1Char('0')));
        cek.setParam("NO", QStringLiteral("%1").arg(100000 + i));
        cek.setParam("TIPI", musteri ? QStringLiteral("M") : QStringLiteral("K"));
        cek.setParam("BORCLU", musteri ? QStringLiteral("BORÇLU %1").arg(i) : QStringLiteral("KENDİ ÇEKİMİZ"));
        cek.setParam("AL", musteri ? db::Value(a) : db::Value());
        cek.setParam("ALT", musteri ? db::Value(giris) : db::Value());
        // Own cheques always have a receiving account; received ones only when their place is C.
        const bool verildi = !musteri || yer == QLatin1String("C");
        cek.setParam("VER", verildi ? db::Value(v) : db::Value());
        cek.setParam("VERT", verildi ? db::Value(giris) : db::Value());
        // Place or status can call for a bank, so B/T and C/HO both get one. No pair in the tables
        // gets both a bank and a cash box, and P/K gets neither, its K being the status.
        const bool banka = yer == QLatin1String("B") || durum == QLatin1String("HO");
        cek.setParam("BNK", banka ? db::Value(hesaplar.at(int(rng.bounded(3)))) : db::Value());
        const bool kasaya = yer == QLatin1String("K") || durum == QLatin1String("KO");
        cek.setParam("KS", kasaya ? db::Value(kasalar.at(int(rng.bounded(3)))) : db::Value());
        cek.setParam("VADE", vade);
        cek.setParam("TUTAR", tutar);
        cek.setParam("DV", dv);
        cek.setParam("YER", yer);
        cek.setParam("DURUM", durum);
        cek.setParam("ACK", QStringLiteral("çek %1").arg(i));
        cek.execute();
        // Read before the ledger insert, which stores it as MODULID.
        const qint64 id = cek.value(QStringLiteral("ID")).toInt64();
        // A received cheque credits the account it came from, an own one debits the account it
        // went to. A received cheque passed on (C) still has just its entry row, with nothing
        // posted for v.
        har.setParam("C", musteri ? a : v);
        har.setParam("KOD", QStringLiteral("CH%1").arg(i, 13, 10, QLatin1Char('0')));
        har.setParam("T", giris);
        har.setParam("M", id);
        har.setParam("MAD", musteri ? QStringLiteral("Cek Giris") : QStringLiteral("Sirket Ceki"));
        har.setParam("IA", musteri ? QStringLiteral("Çek Girişi") : QStringLiteral("Çek Çıkış"));
        har.setParam("B", musteri ? db::Value() : db::Value(tutar));
        har.setParam("A", musteri ? db::Value(tutar) : db::Value());
        har.setParam("DV", dv);
        har.setParam("V", vade);
        har.setParam("GC", musteri ? QStringLiteral("G") : QStringLiteral("C"));
        har.setParam("IT", musteri ? QStringLiteral("CG") : QStringLiteral("CC"));
        har.execute();
    }
    // Reached only when every insert has returned normally.
    tr.commit();
}

} // namespace bench
