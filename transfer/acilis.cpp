#include "transfer/acilis.h"

#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/doviz.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kasa.h"
#include "database/ledgers/stok.h"
#include "database/src/numberseries.h"
#include "platform/db/query.h"
#include "platform/decimal/decimal.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <map>

namespace transfer {

namespace {

using decimal::Decimal;

const QString kToplamGiris = QStringLiteral("Toplam Giriş");
const QString kToplamCikis = QStringLiteral("Toplam Çıkış");
const QString kDevirKullanici = QStringLiteral("DEVİR");
const QString kFisKullanici = QStringLiteral("Devir");
const QString kMerkezDepo = QStringLiteral("MERKEZ");
const int kSayacAdimi = 1000;

struct DefterTanimi {
    QString hareketTablosu; // the ledger
    QString sahipTablosu;   // its cards
    QString sahipKolonu;    // the card's id in the ledger
    QString kod;            // ISLEMTIPI of the opening
    QString aciklama;
    QString kodSql;         // the series' select, its last row's KOD the last code
    QString (*kodUret)(const QString &);
    bool borcArti;          // the balance is BORC - ALACAK (accounts), else ALACAK - BORC
    bool bosDovizTl;        // an empty currency is TL (cash, bank); else it stays empty (accounts)
};

const database::KodSerisi &seri(const char *rutin)
{
    for (const database::KodSerisi &s : database::KodSerileri)
        if (qstrcmp(s.rutin, rutin) == 0)
            return s;
    throw std::logic_error(rutin);
}

DefterTanimi tanim(Defter defter)
{
    switch (defter) {
    case Defter::Cari:
        return {QStringLiteral("TBLCARIHAR"), QStringLiteral("TBLCARIKAYIT"), QStringLiteral("CARIID"),
                ledgers::cari::hareketTuru(QStringLiteral("CA"))->kod, QStringLiteral("Önceki Yıldan Devreden Bakiye"),
                QString::fromLatin1(seri("CariHarKodUret").sonKodSql), database::CariHarKodUret, true, false};
    case Defter::Kasa:
        return {QStringLiteral("TBLKASAHAR"), QStringLiteral("TBLKASAKAYIT"), QStringLiteral("KASAID"),
                ledgers::kasa::hareketTuru(QStringLiteral("KA"))->kod, QStringLiteral("Önceki Yıldan Devreden Kalan"),
                QString::fromLatin1(seri("KasaHarKodUret").sonKodSql), database::KasaHarKodUret, false, true};
    case Defter::Banka:
        break;
    }
    return {QStringLiteral("TBLBNKHESAPHAR"), QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("HESAPID"),
            ledgers::banka::hareketTuru(QStringLiteral("HA"))->kod, QStringLiteral("Önceki Yıldan Devreden Kalan"),
            QString::fromLatin1(seri("HesapHarKodUret").sonKodSql), database::HesapHarKodUret, false, true};
}

// The stored currency of an opening: one of the three codes, else empty (NULL). For cash and bank an
// empty currency is TL, the currency their entry forms default to.
QString acilisDovizi(const QString &doviz, bool bosDovizTl)
{
    const QString d = bosDovizTl ? doviz.trimmed() : doviz;
    if (bosDovizTl && d.isEmpty())
        return ledgers::dovizKodu(0);
    for (int i = 0; i < 3; ++i)
        if (d == ledgers::dovizKodu(i))
            return d;
    return {};
}

// The last code of a series in the new database: its select's last row, trimmed; read once per run.
QString sonKod(db::Transaction &yeni, const QString &sql)
{
    db::Query q(yeni, sql);
    q.open();
    QString son;
    while (q.next())
        son = q.value(1).toString().trimmed();
    return son;
}

Decimal sifir() { return Decimal::fromRaw(0); }

} // namespace

int defterAcilisi(Defter defter, db::Transaction &eski, db::Transaction &yeni, const AcilisYeri &yer,
                  const SatirSayaci &sayac)
{
    const DefterTanimi t = tanim(defter);
    // Each sum at four decimals, as every sum of amounts is; movements of a card that is no more are not
    // carried (the card is not there to hold them).
    db::Query bakiye(eski, QStringLiteral("SELECT h.%1, h.DOVIZ, SUM(CAST(h.BORC AS NUMERIC(18,4))), "
                                          "SUM(CAST(h.ALACAK AS NUMERIC(18,4))) FROM %2 h WHERE EXISTS "
                                          "(SELECT 1 FROM %3 k WHERE k.ID = h.%1) GROUP BY h.%1, h.DOVIZ "
                                          "ORDER BY h.%1, h.DOVIZ")
                                .arg(t.sahipKolonu, t.hareketTablosu, t.sahipTablosu));
    const QString borcKolonu = defter == Defter::Cari ? QStringLiteral("BORC,ALACAK") : QStringLiteral("ALACAK,BORC");
    db::Query ekle(yeni, QStringLiteral("INSERT INTO %1 (%2,DNMID,HRKKOD,TARIH,SAAT,%3,GCKOD,ISLEMADI,DOVIZ,ACIKLAMA,"
                                        "ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,"
                                        ":param4,:param5,:param6,:param7,:param8,:param9,:param10,:param11,"
                                        ":param12,:param13)")
                             .arg(t.hareketTablosu, t.sahipKolonu, borcKolonu));
    QString kod = sonKod(yeni, t.kodSql);
    int yazilan = 0;

    // The rows of one owner, by the currency the opening is stored in (several stored spellings may make one),
    // written TL, DOLAR, EURO, then the unknown ones.
    qint64 sahip = 0;
    bool sahipVar = false;
    std::map<int, std::pair<QString, Decimal>> bakiyeler;
    const auto sira = [](const QString &doviz) {
        for (int i = 0; i < 3; ++i)
            if (doviz == ledgers::dovizKodu(i))
                return i;
        return 3;
    };
    const auto yaz = [&] {
        for (const auto &[_, kayit] : bakiyeler) {
            const auto &[doviz, tutar] = kayit;
            const Decimal b = decimal::truncateBalance(tutar);
            if (b.isZero())
                continue;
            const bool arti = b > sifir();
            // Accounts: a debit balance opens with BORC ("C"); cash and bank: money held opens with ALACAK ("G").
            // The first amount column of the statement is BORC for accounts and ALACAK for the others.
            const bool giris = defter == Defter::Cari ? !arti : arti;
            const QDateTime simdi = QDateTime::currentDateTime();
            kod = t.kodUret(kod);
            ekle.setParam(QStringLiteral("param0"), sahip);
            ekle.setParam(QStringLiteral("param1"), yer.donemId);
            ekle.setParam(QStringLiteral("param2"), kod);
            ekle.setParam(QStringLiteral("param3"), yer.tarih);
            ekle.setParam(QStringLiteral("param4"), simdi.time());
            const Decimal mutlak = (arti ? b : -b).rescaled(4);
            ekle.setParam(QStringLiteral("param5"), arti ? db::Value(mutlak) : db::Value());
            ekle.setParam(QStringLiteral("param6"), arti ? db::Value() : db::Value(mutlak));
            ekle.setParam(QStringLiteral("param7"), giris ? QStringLiteral("G") : QStringLiteral("C"));
            ekle.setParam(QStringLiteral("param8"), giris ? kToplamGiris : kToplamCikis);
            ekle.setParam(QStringLiteral("param9"), doviz.isEmpty() ? db::Value() : db::Value(doviz));
            ekle.setParam(QStringLiteral("param10"), t.aciklama);
            ekle.setParam(QStringLiteral("param11"), t.kod);
            ekle.setParam(QStringLiteral("param12"), kDevirKullanici);
            ekle.setParam(QStringLiteral("param13"), simdi);
            ekle.execute();
            ++yazilan;
            if (sayac && yazilan % kSayacAdimi == 0)
                sayac(yazilan);
        }
        bakiyeler.clear();
    };

    bakiye.open();
    while (bakiye.next()) {
        const qint64 id = bakiye.value(0).toInt64();
        if (sahipVar && id != sahip)
            yaz();
        sahip = id;
        sahipVar = true;
        const Decimal borc = bakiye.value(2).isNull() ? sifir() : bakiye.value(2).toDecimal();
        const Decimal alacak = bakiye.value(3).isNull() ? sifir() : bakiye.value(3).toDecimal();
        const Decimal b = t.borcArti ? borc - alacak : alacak - borc;
        const QString doviz = acilisDovizi(bakiye.value(1).toString(), t.bosDovizTl);
        auto it = bakiyeler.find(sira(doviz));
        if (it == bakiyeler.end())
            bakiyeler.emplace(sira(doviz), std::make_pair(doviz, b));
        else
            it->second.second = it->second.second + b;
    }
    yaz();
    bakiye.close();
    if (sayac)
        sayac(yazilan);
    return yazilan;
}

bool devirFisiVar(db::Transaction &yeni)
{
    db::Query q(yeni, QStringLiteral("SELECT COUNT(*) FROM TBLFATURABAS WHERE ISLEMTIPI = :T AND ISLEMADI = :A "
                                     "AND FIRMAADI = :F"));
    q.setParam(QStringLiteral("T"), ledgers::AcilisFisi);
    q.setParam(QStringLiteral("A"), kDevirFisiAdi);
    q.setParam(QStringLiteral("F"), kDevirFisiFirma);
    return q.openAll().value(0, 0).toInt64() > 0;
}

StokFisi stokAcilisFisi(db::Transaction &eski, db::Transaction &yeni, const AcilisYeri &yer,
                        const SatirSayaci &sayac)
{
    const ledgers::FaturaTuru *saf = ledgers::faturaTuru(ledgers::AcilisFisi);
    const ledgers::FaturaTuru *af = ledgers::faturaTuru(QStringLiteral("AF"));

    // The items with a price row in force: one line each, however many such rows an item has.
    QSet<qint64> gecerli;
    {
        db::Query q(eski, QStringLiteral("SELECT DISTINCT STOKID FROM TBLSTOKFIYAT WHERE DURUM = 'V'"));
        q.open();
        while (q.next())
            gecerli.insert(q.value(0).toInt64());
    }
    if (gecerli.isEmpty())
        return {};

    // Each item's quantity on hand and highest purchase invoice price, in one pass over the lines (the
    // price rows and the lines have no index by item that the engine could walk per card).
    struct Durum {
        double kalan = 0;
        db::Value maksFiyat;
    };
    QHash<qint64, Durum> durumlar;
    {
        db::Query q(eski, QStringLiteral("SELECT h.STOKID, %1, MAX(CASE WHEN b.ISLEMTIPI = :AF THEN h.FIYAT END) "
                                         "FROM TBLFATURAHAR h LEFT JOIN TBLFATURABAS b ON b.ID = h.FATID "
                                         "WHERE h.STOKID IS NOT NULL GROUP BY h.STOKID")
                                  .arg(ledgers::kalanSql(QStringLiteral("h"))));
        q.setParam(QStringLiteral("AF"), af->kod);
        q.open();
        while (q.next()) {
            const qint64 id = q.value(0).toInt64();
            if (gecerli.contains(id))
                durumlar.insert(id, {q.value(1).toDouble(), q.value(2)});
        }
    }

    const QDateTime simdi = QDateTime::currentDateTime();
    db::Query bas(yeni, QStringLiteral("INSERT INTO TBLFATURABAS (DNMID,FATKOD,TARIH,SAAT,ISLEMTIPI,FIRMAADI,"
                                       "FATURATARIH,FATURASAAT,ISLEMADI,DOVIZ,TIPI,GCKOD,SAVEUSER,SAVEDATE) "
                                       "VALUES (:param0,:param1,:param2,:param3,:param4,:param5,:param6,:param7,"
                                       ":param8,:param9,:param10,:param11,:param12,:param13) RETURNING ID"));
    bas.setParam(QStringLiteral("param0"), yer.donemId);
    bas.setParam(QStringLiteral("param1"),
                 database::FaturaKodUret(sonKod(yeni, QString::fromLatin1(seri("FaturaKodUret").sonKodSql))));
    bas.setParam(QStringLiteral("param2"), yer.tarih);
    bas.setParam(QStringLiteral("param3"), simdi.time());
    bas.setParam(QStringLiteral("param4"), saf->kod);
    bas.setParam(QStringLiteral("param5"), kDevirFisiFirma);
    bas.setParam(QStringLiteral("param6"), simdi.date());
    bas.setParam(QStringLiteral("param7"), simdi.time());
    bas.setParam(QStringLiteral("param8"), kDevirFisiAdi);
    bas.setParam(QStringLiteral("param9"), ledgers::dovizKodu(0));
    bas.setParam(QStringLiteral("param10"), saf->tipi);
    bas.setParam(QStringLiteral("param11"), saf->basGcKod);
    bas.setParam(QStringLiteral("param12"), kFisKullanici);
    bas.setParam(QStringLiteral("param13"), simdi);
    bas.execute();
    StokFisi fis;
    fis.fatId = bas.value(0).toInt64();

    db::Query kart(eski, QStringLiteral("SELECT ID, BARKOD, STOKKODU, STOKCINSI, GRUP, BIRIM FROM TBLSTOKKAYIT "
                                        "ORDER BY ID"));
    db::Query satir(yeni, QStringLiteral("INSERT INTO TBLFATURAHAR (FATID,STOKID,DEPOADI,BARKOD,STOKKOD,STOKCINSI,"
                                         "GRUP,BIRIM,MIKTAR,FIYAT,DOVIZ,GCKOD) VALUES (:FATID,:STOKID,:DEPOADI,"
                                         ":BARKOD,:STOKKOD,:STOKCINSI,:GRUP,:BIRIM,:MIKTAR,:FIYAT,:DOVIZ,:GCKOD)"));
    satir.setParam(QStringLiteral("FATID"), fis.fatId);
    satir.setParam(QStringLiteral("DEPOADI"), kMerkezDepo);
    satir.setParam(QStringLiteral("DOVIZ"), ledgers::dovizKodu(0));
    satir.setParam(QStringLiteral("GCKOD"), saf->satirGcKod);
    const auto metin = [](const db::Value &v) { return v.isNull() ? db::Value() : db::Value(v.toString().trimmed()); };
    kart.open();
    while (kart.next()) {
        const qint64 id = kart.value(0).toInt64();
        const auto it = durumlar.constFind(id);
        if (it == durumlar.constEnd())
            continue; // no price row in force, or never on a line: nothing on hand
        const Decimal kalan = Decimal::fromDouble(it->kalan);
        if (!(kalan > sifir()))
            continue;
        const Decimal fiyat = it->maksFiyat.isNull() ? sifir() : Decimal::fromDouble(it->maksFiyat.toDouble());
        satir.setParam(QStringLiteral("STOKID"), id);
        satir.setParam(QStringLiteral("BARKOD"), metin(kart.value(1)));
        satir.setParam(QStringLiteral("STOKKOD"), metin(kart.value(2)));
        satir.setParam(QStringLiteral("STOKCINSI"), metin(kart.value(3)));
        satir.setParam(QStringLiteral("GRUP"), metin(kart.value(4)));
        satir.setParam(QStringLiteral("BIRIM"), metin(kart.value(5)));
        satir.setParam(QStringLiteral("MIKTAR"), kalan);
        satir.setParam(QStringLiteral("FIYAT"), fiyat);
        satir.execute();
        ++fis.satir;
        if (sayac && fis.satir % kSayacAdimi == 0)
            sayac(fis.satir);
    }
    if (sayac)
        sayac(fis.satir);
    return fis;
}

} // namespace transfer
