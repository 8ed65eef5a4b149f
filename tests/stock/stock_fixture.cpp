/*
 * Prepares the database, session and screens for the stock tests and gives them short ways to
 * insert cards, price rows, documents and lines by plain SQL. SetUp works from the database
 * upwards to the screens, and TearDown closes the windows before handing over to the base fixture.
 * A card's ID from kart goes into fiyat and satir, and a document's ID from belge goes into satir.
 * The inserts bypass the program's save code, so a test fixes exactly what is stored before the
 * code under test runs.
 */
#include "tests/stock/stock_fixture.h"

#include "core/session.h"
#include "stock/komutlar.h"


namespace test {

void StockTest::SetUp()
{
    makeDatabase();
    connectDataModule();
    stock::komutlariKaydet();

    sessionAroundThisYear();
    loginAs(QStringLiteral("Admin"), QStringLiteral("Yönetici"));
    exec(QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('MERKEZ', 'MERKEZ', "
                        "'Varsayılan')"));
    // The session holds the warehouse by name, so this text must match the DEPOADI inserted above;
    // satir has the same name as its default.
    core::session().VarsayilanDepoAdi = QStringLiteral("MERKEZ");

    readyScreens();
}

void StockTest::TearDown()
{
    closeWindows();
    AppTest::TearDown();
}

// An empty firmaKod becomes the first 20 characters of the name, so a test that needs a card
// without a product code has to clear it afterwards. STOKKODU is stored empty; tests about
// numbering set it themselves.
qint64 StockTest::kart(const QString &ad, const QString &firmaKod, const QString &barkod, double koli)
{
    return insertId(QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, KDVID, "
                                 "KOLIICIMIKTAR, KAYITDURUM) VALUES ('', :FK, :AD, 'ADET', :BK, 1, :KOLI, 'Aktif') "
                                 "RETURNING ID"),
                  {{QStringLiteral("FK"), firmaKod.isEmpty() ? ad.left(20) : firmaKod},
                   {QStringLiteral("AD"), ad},
                   {QStringLiteral("BK"), barkod},
                   {QStringLiteral("KOLI"), koli}});
}

// An empty fiyatAdi is stored as NULL, not as empty text. fiyatSatirlari gives it back as an empty
// string, so it still compares equal to a FiyatSatiri with no name.
qint64 StockTest::fiyat(qint64 stokId, const QString &fiyatAdi, const QString &durum, double alis, double satis,
                        const QString &doviz)
{
    return insertId(QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) "
                                 "VALUES (:S, :FA, :D, :A, :SF, :DV) RETURNING ID"),
                  {{QStringLiteral("S"), stokId},
                   {QStringLiteral("FA"), fiyatAdi.isEmpty() ? db::Value() : db::Value(fiyatAdi)},
                   {QStringLiteral("D"), durum},
                   {QStringLiteral("A"), alis},
                   {QStringLiteral("SF"), satis},
                   {QStringLiteral("DV"), doviz}});
}

qint64 StockTest::belge(const QString &tipi, const QString &islemTipi, const QDate &tarih)
{
    return insertId(QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, ISLEMTIPI, TIPI, FIRMAADI, FATTUTAR) "
                                 "VALUES (1, 'FK0000000000099', :T, :IT, :TP, 'STOK AÇILIŞ FİŞİ', 0) RETURNING ID"),
                  {{QStringLiteral("T"), tarih}, {QStringLiteral("IT"), islemTipi}, {QStringLiteral("TP"), tipi}});
}

void StockTest::satir(qint64 fatId, qint64 stokId, const QString &gcKod, double miktar, double fiyat,
                      const QString &depo)
{
    exec(QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DEPOADI) VALUES "
                        "(:F, :S, :G, :M, :FY, :D)"),
         {{QStringLiteral("F"), fatId},
          {QStringLiteral("S"), stokId},
          {QStringLiteral("G"), gcKod},
          {QStringLiteral("M"), miktar},
          {QStringLiteral("FY"), fiyat},
          {QStringLiteral("D"), depo}});
}

QList<StockTest::FiyatSatiri> StockTest::fiyatSatirlari(qint64 stokId)
{
    QList<FiyatSatiri> l;
    // The fixed order lets a test compare the whole list at once: rows appear in the order they
    // were inserted.
    const db::RowSet rs = rows(QStringLiteral("select FIYATADI, DURUM, DOVIZ, ALISFIYAT, SATISFIYAT from TBLSTOKFIYAT "
                                              "where STOKID=:S order by ID"),
                               {{QStringLiteral("S"), stokId}});
    for (int r = 0; r < rs.rowCount(); ++r)
        l.append({rs.value(r, 0).toString(), rs.value(r, 1).toString(), rs.value(r, 2).toString(),
                  rs.value(r, 3).toDouble(), rs.value(r, 4).toDouble()});
    return l;
}

} // namespace test
