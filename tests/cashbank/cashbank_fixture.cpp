/*
 * Puts cash boxes and their movements into the database with plain SQL, so that tests can start
 * from known rows without going through the entry screens. SetUp makes sure the default box exists
 * before the default is refreshed, and a new box is followed by a refresh of the box lookup. The
 * inserts hand back the new row's ID, which later calls take as their key.
 */
#include "tests/cashbank/cashbank_fixture.h"

#include "cashbank/kasa.h"
#include "core/session.h"
#include "platform/db/query.h"

namespace test {

void CashTest::SetUp()
{
    AccountsTest::SetUp();
    // Inserted into an empty table alone, so a database that already has boxes gets no second
    // KS00001.
    if (count("select count(*) from TBLKASAKAYIT") == 0)
        exec("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM) VALUES "
             "('KS00001','MERKEZ','MERKEZ','Varsayılan')");
    m_merkez = scalar("select ID from TBLKASAKAYIT where KASAKOD='KS00001'").toInt64();
    cashbank::kasaVarsayilanYenile();
}

qint64 CashTest::kasa(const QString &ad, const QString &durum)
{
    exec("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM) VALUES ('KS', :A, '', :D)",
         {{"A", ad}, {"D", durum}});
    const qint64 id = scalar("select max(ID) from TBLKASAKAYIT").toInt64();
    cashbank::kasaLookupYenile();
    return id;
}

qint64 CashTest::kasaHar(qint64 kasaId, const QDate &tarih, double giris, double cikis, const QString &tur,
                         const QString &doviz, const QString &modulAdi, qint64 cariId)
{
    // The outgoing side decides GCKOD: cikis 50 with giris 0 stores BORC 50, ALACAK NULL and "C".
    exec("INSERT INTO TBLKASAHAR (KASAID, CARIID, DNMID, HRKKOD, TARIH, BORC, ALACAK, DOVIZ, GCKOD, ISLEMTIPI, MODULADI) "
         "VALUES (:K, :C, 1, 'KH', :T, :B, :A, :D, :G, :I, :M)",
         {{"K", kasaId},
          {"C", cariId == 0 ? db::Value() : db::Value(cariId)},
          {"T", tarih},
          {"B", cikis == 0 ? db::Value() : db::Value(cikis)},
          {"A", giris == 0 ? db::Value() : db::Value(giris)},
          {"D", doviz},
          {"G", cikis != 0 ? QString("C") : QString("G")},
          {"I", tur},
          {"M", modulAdi.isEmpty() ? db::Value() : db::Value(modulAdi)}});
    return scalar("select max(ID) from TBLKASAHAR").toInt64();
}

db::Value CashTest::deger(const QString &tablo, const QString &kolon, qint64 id)
{
    // Table and column names cannot be bound as parameters, so they are pasted into the text.
    return scalar(QStringLiteral("select %1 from %2 where ID=:I").arg(kolon, tablo), {{"I", id}});
}

} // namespace test
