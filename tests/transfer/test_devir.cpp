// The year carry-over of tab 2, run through the window on template copies: the tables with their ids and
// generators, the guards, open cheques and notes, the openings per currency and the stock slip, failures named
// in the closing message, a second run, and the old database written by another station during a run.
#include "database/src/schema.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "tests/transfer/transfer_fixture.h"
#include "transfer/acilis.h"
#include "transfer/devir.h"
#include "transfer/uDmDac.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace transfer;

namespace {

// These names serve twice: makeDatabase creates the files under them, and sekme2 picks them by the
// same text in the two combo boxes. Changing one here changes both sides together.
const QString kEski = QStringLiteral("ESKI2025.FDB");
const QString kYeni = QStringLiteral("YENI2026.FDB");

// Fixture with two freshly made databases per test, an old and a new one. The tests fill them with
// eski() and yeni(), open the window through sekme2(), start the run with baslat(), then read the
// result straight from the new file through satirlar(), scalar() and jenerator(), so what the
// window claims is checked against what was written.
class Devir : public transfertest::TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        eskiYol = makeDatabase(kEski);
        yeniYol = makeDatabase(kYeni);
    }
    void eski(const QString &sql) { exec(eskiYol, sql); }
    void yeni(const QString &sql) { exec(yeniYol, sql); }
    // Every row of a select, its columns joined by "|" (NULL as "-").
    QStringList satirlar(const QString &path, const QString &sql)
    {
        // The connection lives only for this call. That matters for the new database: the run
        // refuses to start while somebody else is attached to it, so a reader left open here would
        // turn the next baslat() into a refusal.
        db::Connection c(paramsOf(path));
        return satirlar(c, sql);
    }
    // Overload for a connection that is already open, needed by the last test, which works through
    // server connections rather than file paths. It is static because it touches no fixture state.
    static QStringList satirlar(db::Connection &c, const QString &sql)
    {
        db::Transaction tr(c);
        tr.start(true);
        db::Query q(tr, sql);
        QStringList out;
        q.open();
        while (q.next()) {
            QStringList cols;
            // The joined text is ambiguous in two cases: a stored "-" looks like NULL, and a "|"
            // inside a value looks like a column border. Test data must avoid both, above all
            // because the first test splits these rows again at "|".
            for (const db::Value &v : q.row())
                cols << (v.isNull() ? QStringLiteral("-") : v.toString());
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // Reads the generator without a table row being involved, so a test can tell that a generator
    // was carried or left at 0 independently of the rows.
    qint64 jenerator(const QString &path, const QString &table)
    {
        return scalar(path, database::generatorValueQuery(table)).toInt64();
    }
    // Tab 2 with both databases picked; the period dates of tab 1 as the window sets them.
    TfrmMain *sekme2()
    {
        TfrmMain *m = openMain();
        // Page indexes count from 0, so 1 is tab 2. The old database is picked before the new one;
        // tests that need another pick change the combo box afterwards.
        m->cxPageControl1->setCurrentIndex(1);
        pick(m->cbEskiVeriTabani, kEski);
        pick(m->cbYeniVeriTabani, kYeni);
        return m;
    }
    void baslat(TfrmMain *m)
    {
        // Cleared before the click, so counts and texts read afterwards belong to this run alone,
        // also when a test starts several runs in one window.
        messages->clear();
        // A disabled button would swallow the click and leave the message list empty, which would
        // show up later as a puzzling failure. On a repeated call this also checks that the
        // previous run gave the button back.
        EXPECT_TRUE(m->btnKaydet->isEnabled());
        // The click is delivered synchronously: the handler has returned when baslat() does, so
        // the callers look at messages and tables without waiting.
        QTest::mouseClick(m->btnKaydet, Qt::LeftButton);
    }
    // The first row of every copied table, and a second one, each with ids far from 1.
    void kayitlariDoldur()
    {
        // The rows hold traps on purpose. Accounts 7 and 42 share one CARIKOD and items 11 and 12
        // share one barcode, so a copy that trips over duplicates loses a row. Admin has no rights
        // and AYSE has all four, the reverse of what must arrive, and note 18 is 'Pasif' so that
        // the copy condition has something to leave out.
        for (const char *sql : {
                 "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, BAKIYELIMITTL, CARITIPI, KARTNO, SAVEUSER, "
                 "SAVEDATE) VALUES (7, 'CR0000000000007', 'ÇAĞLAR İNŞAAT', 1500.25, 'ALICI', 'KART-9', 'Admin', "
                 "'2025-03-04 10:11:12')",
                 "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET) VALUES (42, 'CR0000000000007', 'AYNI KODLU')",
                 "INSERT INTO TBLCARIGRUPADI (ID, GRUPADI) VALUES (3, 'TOPTANCI')",
                 "INSERT INTO TBLCARITIPI (ID, CARITPI) VALUES (4, 'ALICI')",
                 "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU, STOKCINSI, BARKOD, KDVID, AZAMIMIKTAR) VALUES (11, "
                 "'SK1', 'ÇİVİ', '869000', 1, 12.5)",
                 "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU, STOKCINSI, BARKOD) VALUES (12, 'SK2', 'VİDA', '869000')",
                 "INSERT INTO TBLSTOKFIYAT (ID, STOKID, FIYATADI, SATISFIYAT, DOVIZ, DURUM) VALUES (21, 11, "
                 "'Perakende', 3.75, 'TL', 'V')",
                 "INSERT INTO TBLSTOKDEPO (ID, DEPOADI, KAYITDURUM) VALUES (5, 'MERKEZ', 'Varsayılan')",
                 "INSERT INTO TBLSTOKGRUP (ID, GRUPADI) VALUES (6, 'HIRDAVAT')",
                 "INSERT INTO TBLSTOKBIRIM (ID, BIRIMADI) VALUES (8, 'ADET')",
                 "INSERT INTO TBLCEKKAYIT (ID, DNMID, BORDROID, CEKKOD, CEKNO, TIPI, ALCARIID, VADETARIHI, TUTAR, "
                 "DOVIZ, CEKINYERI, CEKINDURUMU) VALUES (31, 1, '77', 'CEK0000000031', 'A-1', 'M', 7, "
                 "'2026-02-01', 250.5, 'TL', 'P', 'B')",
                 "INSERT INTO TBLSENETKAYIT (ID, DNMID, SENETKOD, SENETNO, TIPI, VERCARIID, TUTAR, ODENEN, DOVIZ, "
                 "SENETYERI, SENEDINDRM, KEFIL1) VALUES (32, 1, 'SNT0000000032', 'S-1', 'K', 7, 100, 40, 'EURO', "
                 "'C', 'P', 'KEFİL')",
                 "INSERT INTO TBLKASAKAYIT (ID, KASAKOD, KASAADI, KAYITDURUM) VALUES (9, 'KS00009', 'MERKEZ KASA', "
                 "'Varsayılan')",
                 "INSERT INTO TBLBNKHESAPKAYIT (ID, HSPKOD, BANKAADI, KESORAN) VALUES (13, 'HK000013', 'ZİRAAT', 1.5)",
                 "INSERT INTO TBLBANKAKAYIT (ID, BNKKOD, BANKAADI, SUBEADI) VALUES (14, 'BNK00014', 'HALK', 'ŞİŞLİ')",
                 "INSERT INTO TBLHIZFATTNM (ID, KOD, STOKCINSI, BIRIM) VALUES (15, 'H1', 'NAKLİYE', 'SEFER')",
                 "INSERT INTO TBLKULLKAYIT (ID, KULLANICIADI, SIFRE, TURU, EKLE, DUZENLE, SIL, OKUMA) VALUES (1, "
                 "'Admin', 'h1', 'Yönetici', 0, 0, 0, 0)",
                 "INSERT INTO TBLKULLKAYIT (ID, KULLANICIADI, SIFRE, TURU, EKLE, DUZENLE, SIL, OKUMA) VALUES (16, "
                 "'AYSE', 'h2', 'Kullanıcı', 1, 1, 1, 1)",
                 "INSERT INTO TBLNOTTAKIP (ID, DNMID, TARIH, NOTBASLIGI, NOTDURUM) VALUES (17, 1, '2025-12-01', "
                 "'ARANACAK', 'Aktif')",
                 "INSERT INTO TBLNOTTAKIP (ID, DNMID, TARIH, NOTBASLIGI, NOTDURUM) VALUES (18, 1, '2025-12-02', "
                 "'BİTTİ', 'Pasif')",
                 "INSERT INTO TBLMENUKULLANICI (ID, KULLANICIID, KOMUTADI, AKTIVE) VALUES (19, 16, 'barCariListe', "
                 "'Göster')",
                 "INSERT INTO TBLGELIRADI (ID, GELIRADI, BOLUM) VALUES (20, 'KİRA GELİRİ', 'Kasa')",
                 "INSERT INTO TBLGIDERADI (ID, GIDERADI, BOLUM) VALUES (22, 'ELEKTRİK', 'Banka')",
             })
            eski(QString::fromUtf8(sql));
        // Gives each copied table its own generator value in list order: 510 for the first, 520
        // for the second and so on. Distinct values reveal a generator written to the wrong table.
        // This runs after the inserts, so whatever they did to the generators is overwritten.
        int i = 0;
        for (const KopyaTablosu &k : kopyaTablolari())
            eski(database::setGeneratorStatement(k.tablo, 500 + 10 * ++i));
    }
    // Builds the same select for both sides. With kosullu the table's own copy condition is
    // applied, which gives the rows expected from the old database; without it the new database is
    // read whole, so a row that should have stayed behind appears as a difference. ORDER BY ID
    // makes the two lists comparable by position.
    QString tabloSql(const KopyaTablosu &k, bool kosullu) const
    {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(k.kolonlar.join(QLatin1Char(',')), k.tablo);
        if (kosullu && !k.kosul.isEmpty())
            sql += QStringLiteral(" WHERE ") + k.kosul;
        return sql + QStringLiteral(" ORDER BY ID");
    }

    QString eskiYol, yeniYol;
};

// Runs the carry-over with everything ticked and compares each copied table, column by column,
// with what the old database holds under that table's condition. Rules that differ from a plain
// copy (DEVIR, card numbers, rights) are checked separately.
TEST_F(Devir, EveryOptionCopiesItsTableWithItsIdsAndTheGeneratorFollows)
{
    kayitlariDoldur();
    TfrmMain *m = sekme2();
    EXPECT_EQ(m->btnKaydet->text(), QStringLiteral("Yıllık Devir İşlemini Başlat"));
    // The mask has one bit per item, so a group of 3 items is fully ticked at (1 << 3) - 1 = 7.
    // Unticking in the other tests starts from this state.
    for (ui::CheckGroup *g : {m->cgCariler, m->cgStoklar, m->cgDigerleri})
        EXPECT_EQ(g->checkedMask(), (quint64(1) << g->count()) - 1) << "every item ticked at start";
    // The tests address items by number. This ties one number to its caption, so a shifted item
    // list is noticed.
    EXPECT_EQ(m->cgDigerleri->items().value(8), QStringLiteral("Kullanıcılar"));
    baslat(m);
    // Exactly one message, the closing one: a guard that refused a table would have added its own
    // before it. The run must have ended this way for the table checks below to make sense, hence
    // the ASSERT.
    ASSERT_EQ(messages->count(), 1) << messages->texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(messages->lastText(), kDevirBasarili);
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Veri Tabanı Devri"));
    EXPECT_EQ(m->pbDevir->value(), m->pbDevir->maximum());
    // Two rows are counted although both accounts carry the same code.
    EXPECT_TRUE(m->MmDevir->toPlainText().contains(QStringLiteral("Cari Kayıtlar (TBLCARIKAYIT): 2 kayıt aktarıldı.")))
        << m->MmDevir->toPlainText().toStdString();

    // Counts in the same order as kayitlariDoldur(), so the n-th table of the list must show
    // generator 500 + 10 * n below. Both loops depend on the list keeping its order.
    int i = 0;
    for (const KopyaTablosu &k : kopyaTablolari()) {
        ++i;
        SCOPED_TRACE(k.tablo.toStdString());
        QStringList beklenen = satirlar(eskiYol, tabloSql(k, true));
        // indexOf gives -1 for a table without a DEVIR column, and its rows are then compared
        // unchanged. Where the column exists, the expected text is rewritten to "Devir", since the
        // run marks carried rows whatever the old value was.
        const int devir = k.kolonlar.indexOf(QStringLiteral("DEVIR"));
        for (QString &r : beklenen) {
            if (devir >= 0) {
                QStringList c = r.split(QLatin1Char('|'));
                c[devir] = QStringLiteral("Devir");
                r = c.join(QLatin1Char('|'));
            }
        }
        // Guards against an empty comparison: a table added to the list but not to
        // kayitlariDoldur() would otherwise pass with nothing copied.
        EXPECT_FALSE(beklenen.isEmpty());
        EXPECT_EQ(satirlar(yeniYol, tabloSql(k, false)), beklenen);
        // Shows that the new generator takes the old one's value rather than the highest copied
        // id, which is far lower in this data.
        EXPECT_EQ(jenerator(yeniYol, k.tablo), 500 + 10 * i);
    }
    // KARTNO is not carried: account 7 has 'KART-9' in the old database and arrives with NULL,
    // like account 42, which had none.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT ID, KARTNO FROM TBLCARIKAYIT ORDER BY ID")),
              (QStringList{QStringLiteral("7|-"), QStringLiteral("42|-")}));
    // Rights are not carried; Admin gets all four.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT KULLANICIADI, EKLE, DUZENLE, SIL, OKUMA FROM TBLKULLKAYIT "
                                               "ORDER BY ID")),
              (QStringList{QStringLiteral("Admin|1|1|1|1"), QStringLiteral("AYSE|-|-|-|-")}));
    // Note 18 is 'Pasif' and stays behind, which leaves the active note 17 alone.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT ID FROM TBLNOTTAKIP")), QStringList{QStringLiteral("17")});
    // The first period from tab 1's dates; the indexes made.
    const int yil = QDate::currentDate().year();
    // The new database had no period, so the run had to create one. Untouched, the dates of tab 1
    // cover the current calendar year, from 1 January to 31 December.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT BASLAMA, BITIS, ACIKLAMA, DURUM FROM TBLCKZPVSFDNM")),
              QStringList{QStringLiteral("%1|%2|1.Dönem|Aktif")
                              .arg(QDate(yil, 1, 1).toString(Qt::ISODate), QDate(yil, 12, 31).toString(Qt::ISODate))});
    // The window keeps the id of the period the run used, here the one just inserted.
    EXPECT_EQ(m->DevirDonemID, scalar(yeniYol, QStringLiteral("SELECT ID FROM TBLCKZPVSFDNM")).toInt64());
    // RDB$INDICES is Firebird's own catalogue of indexes, so this looks for the index itself and
    // not for a log line about it.
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = "
                                             "'IND_FHARSTOKID'"))
                  .toInt64(),
              1);
}

TEST_F(Devir, EmptyColumnsStayEmptyWhateverTheirPatternOrTheNewDefaults)
{
    // Rows with 100 different patterns of empty columns (more than the inserts prepared per table), and a
    // column the new database gives a default.
    const QStringList kolonlar{QStringLiteral("ADISOYADI"), QStringLiteral("IL"), QStringLiteral("ILCE"),
                               QStringLiteral("EMAIL"), QStringLiteral("VERGINO"), QStringLiteral("BAKIYELIMITTL"),
                               QStringLiteral("CEPTEL1")};
    // Each number from 1 to 100 fits into 7 bits, one for each column in the list, and no two
    // numbers share a bit pattern. That gives 100 distinct combinations of filled and empty
    // columns.
    for (int r = 1; r <= 100; ++r) {
        QStringList c{QStringLiteral("ID"), QStringLiteral("UNVANSIRKET")}, v{QString::number(r), QStringLiteral("'Ş%1'").arg(r)};
        // Bit b of the row number decides whether column b is filled. Row 5 is binary 101, so bits
        // 0 and 2 are set: ADISOYADI becomes '0-5' and ILCE '2-5', and the other five columns are
        // left out of the INSERT.
        for (int b = 0; b < kolonlar.size(); ++b)
            if (r >> b & 1) {
                c << kolonlar[b];
                // BAKIYELIMITTL takes a bare number, such as 32.25 for row 32; the text columns
                // need quotes and carry bit and row number, so a value that lands in the wrong
                // column or row is recognisable.
                v << (kolonlar[b] == QStringLiteral("BAKIYELIMITTL") ? QStringLiteral("%1.25").arg(r)
                                                                      : QStringLiteral("'%1-%2'").arg(b).arg(r));
            }
        eski(QStringLiteral("INSERT INTO TBLCARIKAYIT (%1) VALUES (%2)").arg(c.join(u','), v.join(u',')));
    }
    eski(QStringLiteral("INSERT INTO TBLSTOKGRUP (ID, GRUPADI) VALUES (1, NULL)"));
    // The default exists in the new database alone. Firebird fills a default when an INSERT leaves
    // the column out, so a copy that just skips empty columns would turn the NULL of group 1 into
    // 'VARSAYILAN'.
    yeni(QStringLiteral("ALTER TABLE TBLSTOKGRUP ALTER GRUPADI SET DEFAULT 'VARSAYILAN'"));
    TfrmMain *m = sekme2();
    baslat(m);
    EXPECT_EQ(messages->lastText(), kDevirBasarili) << messages->lastText().toStdString();
    // Takes the column list of the first table in the list and reads it from TBLCARIKAYIT, so it
    // relies on that table staying first.
    const QString sql = QStringLiteral("SELECT %1 FROM TBLCARIKAYIT ORDER BY ID")
                            .arg(kopyaTablolari().first().kolonlar.join(QLatin1Char(',')));
    const QStringList beklenen = satirlar(eskiYol, sql);
    // Stops here if the rows were not entered, so the comparison cannot succeed on two empty
    // lists.
    ASSERT_EQ(beklenen.size(), 100);
    EXPECT_EQ(satirlar(yeniYol, sql), beklenen);
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT ID, GRUPADI FROM TBLSTOKGRUP")), QStringList{QStringLiteral("1|-")});
}

// Unticks single items and checks two things: the tables behind them stay empty with their
// generators at 0, and neighbouring tables are still carried.
TEST_F(Devir, AnUntickedItemLeavesItsTableAndGenerator)
{
    kayitlariDoldur();
    TfrmMain *m = sekme2();
    // Groups, warehouses, banks, income names; the cash box without its openings.
    m->cgCariler->setChecked(2, false);
    m->cgStoklar->setChecked(3, false);
    m->cgDigerleri->setChecked(6, false);
    m->cgDigerleri->setChecked(11, false);
    // Without a movement there would be nothing to carry for the cash box, and its empty table
    // would prove nothing. The 10 TL on cash box 9 would give an opening if item 3 stayed ticked.
    eski(QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, DOVIZ, ALACAK) VALUES (9, 'TL', 10)"));
    m->cgDigerleri->setChecked(3, false);
    baslat(m);
    EXPECT_EQ(messages->lastText(), kDevirBasarili);
    for (const QString &t : {QStringLiteral("TBLCARIGRUPADI"), QStringLiteral("TBLSTOKDEPO"),
                             QStringLiteral("TBLBANKAKAYIT"), QStringLiteral("TBLGELIRADI"),
                             QStringLiteral("TBLKASAHAR")}) {
        EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt64(), 0) << t.toStdString();
        // Rows alone would not be enough: a generator moved for an unticked table would still mean
        // the run had touched it.
        EXPECT_EQ(jenerator(yeniYol, t), 0) << t.toStdString();
    }
    // The cash card itself and the expense names belong to other items than the ones unticked, so
    // they must arrive.
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLKASAKAYIT")).toInt64(), 1);
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLGIDERADI")).toInt64(), 1);
}

TEST_F(Devir, SettledChequesAndNotesStayBehindTheOthersCarryDevir)
{
    int id = 100;
    // The first four states count as open and are carried; the last four are settled. "T " differs
    // from "T" by a trailing blank and must be treated as the same state. Ids run from 101 to 108
    // in this order.
    for (const char *durum : {"B", "K", "P", "KP", "T", "KO", "HO", "T "}) {
        ++id;
        // The second arg() replaces both places of %2, so the number column repeats the state: the
        // first row is (101, 'B', 'B', NULL). DEVIR is explicitly empty here, which shows that the
        // mark comes from the run.
        eski(QStringLiteral("INSERT INTO TBLCEKKAYIT (ID, CEKNO, CEKINDURUMU, DEVIR) VALUES (%1, '%2', '%2', NULL)")
                 .arg(id)
                 .arg(QLatin1String(durum)));
        eski(QStringLiteral("INSERT INTO TBLSENETKAYIT (ID, SENETNO, SENEDINDRM) VALUES (%1, '%2', '%2')")
                 .arg(id)
                 .arg(QLatin1String(durum)));
    }
    // A cheque without any state is not carried either; the expected list below has no row for it.
    eski(QStringLiteral("INSERT INTO TBLCEKKAYIT (ID, CEKNO) VALUES (200, 'DURUMSUZ')"));
    TfrmMain *m = sekme2();
    baslat(m);
    EXPECT_EQ(messages->lastText(), kDevirBasarili);
    // In id order, so the list also shows that the carried rows keep the order in which they were
    // entered.
    const QStringList acik{QStringLiteral("B|Devir"), QStringLiteral("K|Devir"), QStringLiteral("P|Devir"),
                           QStringLiteral("KP|Devir")};
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT CEKINDURUMU, DEVIR FROM TBLCEKKAYIT ORDER BY ID")), acik);
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT SENEDINDRM, DEVIR FROM TBLSENETKAYIT ORDER BY ID")), acik);
    // The ids the old database gave out stay given out, carried or not.
    EXPECT_EQ(jenerator(yeniYol, QStringLiteral("TBLCEKKAYIT")), jenerator(eskiYol, QStringLiteral("TBLCEKKAYIT")));
}

// Account 1: TL +150.50, DOLAR -10.129, EURO 0.009; account 2 with movements in no known currency; a
// movement of a card that is no more.
void bakiyeleriDoldur(const std::function<void(const QString &)> &eski)
{
    // The amounts are chosen around the second decimal. The two cash credits of 100 and 5.255 give
    // 105.255, which is carried as 105.25, and the bank's 80 - 20.001 = 59.999 becomes 59.99:
    // digits are cut, not rounded. The bank's KESTUTAR of 2 is no part of the balance, or 57.99
    // would result. Account 3 has no movement and gets no opening.
    for (const char *sql : {
             "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET) VALUES (1, 'CR1', 'BİRİNCİ')",
             "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET) VALUES (2, 'CR2', 'İKİNCİ')",
             "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET) VALUES (3, 'CR3', 'HAREKETSİZ')",
             "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC, TARIH) VALUES (1, 'TL', 200.5, '2025-02-01')",
             "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, ALACAK, TARIH) VALUES (1, 'TL', 50, '2025-03-01')",
             "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, ALACAK, TARIH) VALUES (1, 'DOLAR', 10.129, '2025-03-01')",
             "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC, TARIH) VALUES (1, 'EURO', 0.009, '2025-03-01')",
             "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC, TARIH) VALUES (2, 'STERLIN', 7, '2025-03-01')",
             "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC, TARIH) VALUES (99, 'TL', 7, '2025-03-01')",
             "INSERT INTO TBLKASAKAYIT (ID, KASAKOD, KASAADI) VALUES (1, 'KS00001', 'KASA')",
             "INSERT INTO TBLKASAHAR (KASAID, DOVIZ, ALACAK) VALUES (1, 'TL', 100)",
             "INSERT INTO TBLKASAHAR (KASAID, DOVIZ, ALACAK) VALUES (1, '', 5.255)",
             "INSERT INTO TBLKASAHAR (KASAID, DOVIZ, BORC) VALUES (1, 'DOLAR', 3.5)",
             "INSERT INTO TBLBNKHESAPKAYIT (ID, HSPKOD, BANKAADI) VALUES (1, 'HK000001', 'BANKA')",
             "INSERT INTO TBLBNKHESAPHAR (HESAPID, DOVIZ, ALACAK, KESTUTAR) VALUES (1, 'EURO', 80, 2)",
             "INSERT INTO TBLBNKHESAPHAR (HESAPID, DOVIZ, BORC) VALUES (1, 'EURO', 20.001)",
         })
        eski(QString::fromUtf8(sql));
}

// Takes the owner column as %1 and the table as %2. The inner cast fixes four decimals and the
// outer one makes text, so 150.5 reads 150.5000, and an uncut 10.129 would show as 10.1290 instead
// of 10.1200. The SAVEUSER condition leaves out movements that a test entered itself.
const QString kHareketSql = QStringLiteral(
    "SELECT %1, HRKKOD, DNMID, TARIH, ISLEMTIPI, GCKOD, ISLEMADI, DOVIZ, CAST(CAST(BORC AS NUMERIC(18,4)) AS "
    "VARCHAR(20)), CAST(CAST(ALACAK AS NUMERIC(18,4)) AS VARCHAR(20)), ACIKLAMA, SAVEUSER FROM %2 "
    "WHERE SAVEUSER = 'DEVİR' ORDER BY ID");

// Checks the opening movements field by field: currency, side, amount, code, period and date. The
// new database already has an active period, which must be used instead of the dates of tab 1.
TEST_F(Devir, OpeningsPerCurrencyWithTheirSidesAtTheActivePeriodStart)
{
    bakiyeleriDoldur([this](const QString &s) { eski(s); });
    // The new database has its period already (not this year's), after one that is no more active, and a cash
    // movement whose code the openings continue.
    yeni(QStringLiteral("INSERT INTO TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES (3, '2024-01-01', "
                        "'2024-12-31', 'Eski', 'Pasif')"));
    // The start of 2031-04-01 cannot come from the current year or from the first of a January, so
    // finding it in the openings proves that their date is read from the active period.
    yeni(QStringLiteral("INSERT INTO TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES (5, '2031-04-01', "
                        "'2032-03-31', '1.Dönem', 'Aktif')"));
    // The highest code present ends in 9, so the cash openings must go on with 10 and 11. The
    // account and bank tables are empty and start at 1.
    yeni(QStringLiteral("INSERT INTO TBLKASAHAR (KASAID, HRKKOD, DOVIZ) VALUES (77, 'KH0000000000009', 'TL')"));
    TfrmMain *m = sekme2();
    m->DevirDonemID = 1234; // stale from an earlier run
    baslat(m);
    EXPECT_EQ(messages->lastText(), kDevirBasarili) << messages->lastText().toStdString();
    // The stale 1234 is replaced by the active period's id, and the count below shows that no
    // third period was made.
    EXPECT_EQ(m->DevirDonemID, 5);
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLCKZPVSFDNM")).toInt64(), 2);

    const QString d = QStringLiteral("Önceki Yıldan Devreden Bakiye");
    // A debit balance goes to BORC with GCKOD C, a credit one to ALACAK with G. For DOLAR, -10.129
    // is cut to 10.12 on the credit side. EURO 0.009 is cut to 0.00 and gives no row. STERLIN is
    // no known currency, so account 2 keeps its 7 with an empty currency. The movement of account
    // 99 has no card and is dropped.
    EXPECT_EQ(satirlar(yeniYol, kHareketSql.arg(QStringLiteral("CARIID"), QStringLiteral("TBLCARIHAR"))),
              (QStringList{
                  QStringLiteral("1|CH0000000000001|5|2031-04-01|CA|C|Toplam Çıkış|TL|150.5000|-|%1|DEVİR").arg(d),
                  QStringLiteral("1|CH0000000000002|5|2031-04-01|CA|G|Toplam Giriş|DOLAR|-|10.1200|%1|DEVİR").arg(d),
                  QStringLiteral("2|CH0000000000003|5|2031-04-01|CA|C|Toplam Çıkış|-|7.0000|-|%1|DEVİR").arg(d),
              }));
    const QString k = QStringLiteral("Önceki Yıldan Devreden Kalan");
    // For cash the surplus lies on the ALACAK side, so a positive balance is an opening with G,
    // the opposite of the accounts above. The 3.5 DOLAR paid out becomes an opening with C.
    EXPECT_EQ(satirlar(yeniYol, kHareketSql.arg(QStringLiteral("KASAID"), QStringLiteral("TBLKASAHAR"))),
              (QStringList{
                  QStringLiteral("1|KH0000000000010|5|2031-04-01|KA|G|Toplam Giriş|TL|-|105.2500|%1|DEVİR").arg(k),
                  QStringLiteral("1|KH0000000000011|5|2031-04-01|KA|C|Toplam Çıkış|DOLAR|3.5000|-|%1|DEVİR").arg(k),
              }));
    EXPECT_EQ(satirlar(yeniYol, kHareketSql.arg(QStringLiteral("HESAPID"), QStringLiteral("TBLBNKHESAPHAR"))),
              QStringList{
                  QStringLiteral("1|HH0000000000001|5|2031-04-01|HA|G|Toplam Giriş|EURO|-|59.9900|%1|DEVİR").arg(k)});
    // The kept account totals come from the trigger on the carried openings, nothing copied.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT CARIID, DOVIZ, CAST(BORC AS VARCHAR(20)), "
                                               "CAST(ALACAK AS VARCHAR(20)) FROM TBLCARIBAKIYE ORDER BY CARIID, DOVIZ")),
              (QStringList{QStringLiteral("1|DOLAR|0.0000|10.1200"), QStringLiteral("1|TL|150.5000|0.0000"),
                           QStringLiteral("2|-|7.0000|0.0000")}));
}

// An opening is written only if its card was copied in the same run. Three cases side by side:
// account cards unticked, cash cards refused because the table is filled, bank accounts copied.
TEST_F(Devir, OpeningsFollowOnlyTheCardsCopiedNow)
{
    bakiyeleriDoldur([this](const QString &s) { eski(s); });
    // Same id as the old cash box, so an opening would find a card to belong to. It must still be
    // left out, because the copy of the cash cards was refused.
    yeni(QStringLiteral("INSERT INTO TBLKASAKAYIT (ID, KASAKOD) VALUES (1, 'KS00001')"));
    TfrmMain *m = sekme2();
    m->cgCariler->setChecked(0, false); // balances ticked, cards not
    baslat(m);
    EXPECT_TRUE(messages->texts().contains(QStringLiteral("KASA KAYIT Tablosu Boş Olmalıdır.")));
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")).toInt64(), 0);
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLKASAHAR")).toInt64(), 0);
    // The bank account was copied in this run, so its EURO balance is the one opening that goes
    // in.
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLBNKHESAPHAR")).toInt64(), 1);
}

TEST_F(Devir, TheStockSlipCarriesOneLinePerItemAtItsHighestPurchasePrice)
{
    // Item 11 has 10 + 2 - 3.5 = 8.5 on hand. Its price is the highest on a purchase slip, 7.25:
    // the 99 stands on a sale and the 8 on a slip of type 'AIF', and neither may win. Its two
    // price rows in force must not double the line or the quantity. Item 14 comes to 2 - 2 = 0 and
    // item 15 to -1, so neither gets a line.
    for (const char *sql : {
             // 11: two price rows in force, bought at 5.5 and 7.25, 3.5 sold: 8.5 on hand at 7.25.
             "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU, STOKCINSI, BARKOD, GRUP, BIRIM) VALUES (11, ' SK1 ', "
             "'ÇİVİ  ', '869', 'HIRDAVAT', 'ADET')",
             "INSERT INTO TBLSTOKFIYAT (STOKID, DURUM, DOVIZ) VALUES (11, 'V', 'TL')",
             "INSERT INTO TBLSTOKFIYAT (STOKID, DURUM, DOVIZ) VALUES (11, 'V', 'DOLAR')",
             // 12: in force, only a stock entry slip: no purchase price, 0.
             "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU, STOKCINSI) VALUES (12, 'SK2', 'VİDA')",
             "INSERT INTO TBLSTOKFIYAT (STOKID, DURUM) VALUES (12, 'V')",
             // 13: stock but no price row in force.
             "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU) VALUES (13, 'SK3')",
             "INSERT INTO TBLSTOKFIYAT (STOKID, DURUM) VALUES (13, 'D')",
             // 14: in force, nothing on hand; 15: in force, below zero.
             "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU) VALUES (14, 'SK4')",
             "INSERT INTO TBLSTOKFIYAT (STOKID, DURUM) VALUES (14, 'V')",
             "INSERT INTO TBLSTOKKAYIT (ID, STOKKODU) VALUES (15, 'SK5')",
             "INSERT INTO TBLSTOKFIYAT (STOKID, DURUM) VALUES (15, 'V')",
             "INSERT INTO TBLFATURABAS (ID, ISLEMTIPI, TIPI) VALUES (1, 'AF', 'CF')",
             "INSERT INTO TBLFATURABAS (ID, ISLEMTIPI, TIPI) VALUES (2, 'SF', 'CF')",
             "INSERT INTO TBLFATURABAS (ID, ISLEMTIPI, TIPI) VALUES (3, 'SGF', 'SF')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (1, 11, 10, 5.5, 'G')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (1, 11, 2, 7.25, 'G')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (2, 11, 3.5, 99, 'C')",
             "INSERT INTO TBLFATURABAS (ID, ISLEMTIPI, TIPI) VALUES (4, 'AIF', 'CF')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (4, 11, 0, 8, 'AI')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (3, 12, 4.00005, 9, 'G')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (3, 13, 5, 9, 'G')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (1, 14, 2, 1, 'G')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (2, 14, 2, 1, 'C')",
             "INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (2, 15, 1, 1, 'C')",
         })
        eski(QString::fromUtf8(sql));
    // A period far from today lets the next checks tell the slip's two dates apart.
    yeni(QStringLiteral("INSERT INTO TBLCKZPVSFDNM (ID, BASLAMA, BITIS, ACIKLAMA, DURUM) VALUES (8, '2030-01-01', "
                        "'2030-12-31', '1.Dönem', 'Aktif')"));
    TfrmMain *m = sekme2();
    baslat(m);
    EXPECT_EQ(messages->lastText(), kDevirBasarili) << messages->lastText().toStdString();
    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
    // One slip header for the whole stock. TARIH is the start of the active period, while
    // FATURATARIH is the day of the run.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT DNMID, FATKOD, TARIH, ISLEMTIPI, FIRMAADI, FATURATARIH, "
                                               "ISLEMADI, DOVIZ, TIPI, GCKOD, SAVEUSER FROM TBLFATURABAS")),
              QStringList{QStringLiteral("8|FK0000000000001|2030-01-01|SAF|Devreden Stok Miktarı|%1|Devir Fişi|TL|SF|"
                                         "G|Devir")
                              .arg(bugun)});
    // Two lines remain, for items 11 and 12. The blanks around ' SK1 ' and after 'ÇİVİ  ' are
    // trimmed, missing card fields stay NULL, and the warehouse is MERKEZ although this test
    // entered none. GIRISMIKTAR repeats the quantity.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT STOKID, DEPOADI, BARKOD, STOKKOD, STOKCINSI, GRUP, BIRIM, "
                                               "CAST(CAST(MIKTAR AS NUMERIC(18,4)) AS VARCHAR(20)), "
                                               "CAST(CAST(FIYAT AS NUMERIC(18,4)) AS VARCHAR(20)), DOVIZ, GCKOD, "
                                               "CAST(CAST(GIRISMIKTAR AS NUMERIC(18,4)) AS VARCHAR(20)) "
                                               "FROM TBLFATURAHAR ORDER BY STOKID")),
              (QStringList{QStringLiteral("11|MERKEZ|869|SK1|ÇİVİ|HIRDAVAT|ADET|8.5000|7.2500|TL|G|8.5000"),
                           QStringLiteral("12|MERKEZ|-|SK2|VİDA|-|-|4.0000|0.0000|TL|G|4.0000")}));
}

// Starts the run twice in one window. The second run must refuse the tables it guards, leave slip
// and openings single, and say so at the end instead of reporting success.
TEST_F(Devir, ASecondRunRefusesTheFilledTablesAndTheCarriedSlip)
{
    kayitlariDoldur();
    bakiyeleriDoldur([this](const QString &s) { eski(s); });
    eski(QStringLiteral("INSERT INTO TBLFATURABAS (ID, ISLEMTIPI) VALUES (1, 'AF')"));
    // With the price row in force that kayitlariDoldur() gives item 11, this purchase of 3 is
    // enough for a slip with one line in the first run.
    eski(QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (1, 11, 3, 2, 'G')"));
    TfrmMain *m = sekme2();
    baslat(m);
    ASSERT_EQ(messages->lastText(), kDevirBasarili) << messages->lastText().toStdString();
    // Ids and codes are kept, not just a count, so openings that were deleted and written again
    // would be noticed too.
    const QStringList once = satirlar(yeniYol, QStringLiteral("SELECT ID, HRKKOD FROM TBLCARIHAR ORDER BY ID"));
    // A new row in a table without a guard: it must arrive with the second run, which shows that
    // refusals elsewhere do not end the run.
    eski(QStringLiteral("INSERT INTO TBLCARITIPI (ID, CARITPI) VALUES (40, 'SATICI')"));
    eski(QStringLiteral("UPDATE TBLKULLKAYIT SET EKLE = 0"));
    // Takes Admin's right away in both databases, so the 1 expected at the end can come from
    // nowhere but the second run.
    yeni(QStringLiteral("UPDATE TBLKULLKAYIT SET EKLE = 0"));

    baslat(m);
    QStringList beklenen;
    // Builds the expected refusals from the table list itself, in its order. Tables without a
    // guard text are skipped because the run copies them without asking.
    for (const KopyaTablosu &k : kopyaTablolari())
        if (!k.denetimMetni.isEmpty())
            beklenen << k.denetimMetni;
    // The slip's refusal is expected directly before that of the warehouses, so the position in
    // the sequence is part of the check.
    beklenen.insert(beklenen.indexOf(QStringLiteral("STOK DEPO Tablosu Boş Olmalıdır.")), kDevirFisiVarMetni);
    QStringList uyarilar = messages->texts();
    // Takes the closing message off the end, which leaves the refusals alone for the comparison.
    const QString kapanis = uyarilar.takeLast();
    EXPECT_EQ(uyarilar, beklenen);
    for (const auto &msg : messages->messages().mid(0, beklenen.size()))
        EXPECT_EQ(msg.title, QStringLiteral("Veri Tabanı"));
    // Not claimed a success: the refusals are named.
    EXPECT_NE(kapanis, kDevirBasarili);
    EXPECT_TRUE(kapanis.contains(kDevirFisiVarMetni)) << kapanis.toStdString();
    EXPECT_TRUE(kapanis.contains(QStringLiteral("CARİ KAYIT Tablosu Boş Olmalıdır.")));
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Veri Tabanı Devri"));
    // One slip, one set of openings; the two unguarded tables copied again, Admin's rights again.
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLFATURABAS")).toInt64(), 1);
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLFATURAHAR")).toInt64(), 1);
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT ID, HRKKOD FROM TBLCARIHAR ORDER BY ID")), once);
    // Row 4 is there once, not twice, and row 40 has joined it: copying an unguarded table again
    // does not double what the first run brought.
    EXPECT_EQ(satirlar(yeniYol, QStringLiteral("SELECT ID, CARITPI FROM TBLCARITIPI ORDER BY ID")),
              (QStringList{QStringLiteral("4|ALICI"), QStringLiteral("40|SATICI")}));
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT EKLE FROM TBLKULLKAYIT WHERE KULLANICIADI = 'Admin'")).toInt(), 1);
    // The second run finds the period created by the first and uses it instead of adding another.
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLCKZPVSFDNM")).toInt64(), 1);
}

// A table that cannot be read costs that table alone. The run goes on, names each failure with
// caption and table in the closing message, and does not call itself successful.
TEST_F(Devir, AFailingTableIsNamedAndTheRestCarried)
{
    kayitlariDoldur();
    // An old database from an older template: the banks' table lacks a column, the notes' table is missing.
    eski(QStringLiteral("ALTER TABLE TBLBANKAKAYIT DROP SORUMLUCEPTEL"));
    eski(QStringLiteral("DROP TABLE TBLNOTTAKIP"));
    TfrmMain *m = sekme2();
    baslat(m);
    // Failures open no boxes of their own; both are gathered in the single closing message.
    ASSERT_EQ(messages->count(), 1) << messages->texts().join(QStringLiteral(" / ")).toStdString();
    const QString kapanis = messages->lastText();
    EXPECT_NE(kapanis, kDevirBasarili);
    EXPECT_EQ(messages->messages().last().icon, QMessageBox::Warning);
    const QStringList satir = kapanis.split(QLatin1Char('\n'));
    // Each failure has to appear on exactly one line. Checking for size 1 catches a missing entry
    // as well as a repeated one.
    EXPECT_TRUE(satir.filter(QStringLiteral("- Bankalar (TBLBANKAKAYIT): ")).size() == 1) << kapanis.toStdString();
    EXPECT_TRUE(satir.filter(QStringLiteral("SORUMLUCEPTEL")).size() == 1) << kapanis.toStdString();
    EXPECT_TRUE(satir.filter(QStringLiteral("- Notlar (TBLNOTTAKIP): ")).size() == 1) << kapanis.toStdString();
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLBANKAKAYIT")).toInt64(), 0);
    // The generator still follows the old one; everything else went in.
    EXPECT_EQ(jenerator(yeniYol, QStringLiteral("TBLBANKAKAYIT")), jenerator(eskiYol, QStringLiteral("TBLBANKAKAYIT")));
    for (const QString &t : {QStringLiteral("TBLCARIKAYIT"), QStringLiteral("TBLHIZFATTNM"),
                             QStringLiteral("TBLMENUKULLANICI"), QStringLiteral("TBLGIDERADI")})
        EXPECT_GT(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt64(), 0) << t.toStdString();
    EXPECT_TRUE(m->MmDevir->toPlainText().contains(QStringLiteral("HATA Bankalar (TBLBANKAKAYIT)")));
}

// Goes through the refusals one after the other in front of the same pair of files, checking the
// message and that nothing was written, and ends with a run that succeeds, so no refusal may leave
// the window unusable.
TEST_F(Devir, BadPicksAreRefusedAndNothingIsWritten)
{
    kayitlariDoldur();
    TfrmMain *m = openMain();
    m->cxPageControl1->setCurrentIndex(1);
    baslat(m);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Eski ve Yeni VERİTABANLARINI seçmelisiniz.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("VeriTabanı Seçimi"));

    // The same file under two names (a link in DATALAR): the files are compared, not the names.
    ASSERT_TRUE(QFile::link(eskiYol, data() + QStringLiteral("/BAGLANTI.FDB")));
    // Listed from a sub-folder, but a database is a plain file of DATALAR: it cannot be opened.
    QDir(data()).mkpath(QStringLiteral("ALT"));
    makeDatabase(QStringLiteral("ALT/ALTTAKI.FDB"));
    // The window is opened anew after the extra files were made, so that they can be picked from
    // its lists.
    m->close();
    m = sekme2();
    pick(m->cbYeniVeriTabani, QStringLiteral("ALTTAKI.FDB"));
    baslat(m);
    ASSERT_EQ(messages->count(), 1);
    // The second line of the message names the path that was tried: the plain name directly under
    // the data folder, where no such file exists, and not the one in ALT.
    EXPECT_EQ(messages->lastText().split(QStringLiteral("\r\n")).value(1), data() + QStringLiteral("/ALTTAKI.FDB"))
        << messages->lastText().toStdString();
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("LOKAL BAĞLANTI"));
    // The real file in the sub-folder was not written to: it still has no period.
    EXPECT_EQ(scalar(data() + QStringLiteral("/ALT/ALTTAKI.FDB"), QStringLiteral("SELECT COUNT(*) FROM TBLCKZPVSFDNM"))
                  .toInt64(),
              0);
    pick(m->cbYeniVeriTabani, QStringLiteral("BAGLANTI.FDB"));
    messages->clear();
    baslat(m);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Eski ve Yeni VERİTABANLARININ isimleri aynı olamaz.")});
    pick(m->cbYeniVeriTabani, kEski);
    baslat(m);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Eski ve Yeni VERİTABANLARININ isimleri aynı olamaz.")});
    // Old and new were the same file in the two attempts above, so a run that had gone ahead would
    // have left a period in the old database.
    EXPECT_EQ(scalar(eskiYol, QStringLiteral("SELECT COUNT(*) FROM TBLCKZPVSFDNM")).toInt64(), 0);

    // The first period's dates of tab 1 emptied: no period without dates.
    pick(m->cbYeniVeriTabani, kYeni);
    // The new database has no period yet, so the run would have to create one from these dates;
    // with one of them empty it must stop beforehand.
    m->txtBitisTarihi->clear();
    baslat(m);
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Cari Dönem Başlama ve Bitiş Tarihleri Geçerli Olmalıdır "
                                                            "(Veri Tabanı Oluşturma).")});
    // Calls the handler of the start date directly to have valid dates again. The later runs need
    // them, since the new database is still without a period.
    m->txtBaslamaTarihiPropertiesEditValueChanged();

    // The new database open elsewhere (here a second attachment, as Velmora's or a terminal's would be).
    pick(m->cbYeniVeriTabani, kYeni);
    {
        // The block sets how long this attachment lasts: it is there during the click and gone at
        // the closing brace, before the tables are read and the last run is started.
        db::Connection baskasi(paramsOf(yeniYol));
        baslat(m);
        ASSERT_EQ(messages->count(), 1);
        EXPECT_TRUE(messages->lastText().startsWith(QStringLiteral("Yeni Veri Tabanı Şu Anda Başka Bir Program")))
            << messages->lastText().toStdString();
    }
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLCKZPVSFDNM")).toInt64(), 0);
    EXPECT_EQ(scalar(yeniYol, QStringLiteral("SELECT COUNT(*) FROM TBLCARIKAYIT")).toInt64(), 0);
    // This program's own period tab on the new database is no other user.
    m->cxPageControl1->setCurrentIndex(2);
    // Picking the new database on the third tab makes the window itself attach to it. The run that
    // follows must tell this from a foreign attachment and go ahead.
    pick(m->txtSeciliDonem, kYeni);
    m->cxPageControl1->setCurrentIndex(1);
    baslat(m);
    EXPECT_EQ(messages->lastText(), kDevirBasarili) << messages->lastText().toStdString();
}

// Two stations: Velmora still writes the old database through the server while the run reads it. Cards,
// balances and open cheques all come from the moment the run began.
TEST_F(Devir, TheOldDatabaseWrittenDuringTheRunGivesOneMoment)
{
    QString reason;
    // Two connections have to work on the old file at the same time, which this test does through
    // a server. Where none can be started it is skipped rather than failed.
    if (!tdb->useServer(&reason))
        GTEST_SKIP() << "server mode not available: " << reason.toStdString();
    // Same server settings for each connection, with just the database path exchanged.
    const auto sunucu = [this](const QString &path) {
        db::ConnectionParams p = tdb->serverParams();
        p.database = path;
        return p;
    };
    db::Connection velmora(sunucu(eskiYol));
    // Each statement is committed at once in a transaction of its own, as work at another station
    // would be. The run could therefore see it if it read the old database afresh for each step.
    const auto yaz = [&](const QString &sql) {
        db::Transaction tr(velmora);
        db::Query q(tr, sql);
        q.execute();
        tr.commit();
    };
    yaz(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID, CARIKOD) VALUES (1, 'CR1')"));
    yaz(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC) VALUES (1, 'TL', 100)"));
    yaz(QStringLiteral("INSERT INTO TBLCEKKAYIT (ID, CEKNO, CEKINDURUMU) VALUES (1, 'C1', 'B')"));

    // These two connections hide the fixture's eski() and yeni() for the rest of the test; writes
    // go through yaz() instead.
    db::Connection eski(sunucu(eskiYol)), yeni(sunucu(yeniYol));
    // The run is called directly, without the window, because the test has to step in between two
    // of its stages. Apart from the dates the input keeps its defaults, under which cards,
    // balances and cheques are carried.
    DevirGirdisi g;
    g.baslama = QDate(2026, 1, 1);
    g.bitis = QDate(2026, 12, 31);
    DevirIzleyici iz;
    bool yazildi = false;
    // The progress callback runs inside devret(), between its steps, which makes it a fixed point
    // for the other station's writes with no threads or waiting.
    iz.ilerleme = [&](const QString &adim, int, int, qint64) {
        // After the cards were copied, before their balances and the cheques are read: a sale on account 1,
        // a new account with a movement, the cheque collected.
        if (yazildi || !adim.startsWith(QStringLiteral("Cari Bakiyeler")))
            return;
        // Set before the writes and tested above, so they happen once even if the step reports
        // progress again.
        yazildi = true;
        yaz(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC) VALUES (1, 'TL', 900)"));
        yaz(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID, CARIKOD) VALUES (2, 'CR2')"));
        yaz(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC) VALUES (2, 'TL', 50)"));
        yaz(QStringLiteral("UPDATE TBLCEKKAYIT SET CEKINDURUMU = 'T' WHERE ID = 1"));
    };
    const DevirSonucu s = devret(eski, yeni, g, iz);
    // If the step were renamed, the callback would write nothing and the checks below would pass
    // without testing anything.
    ASSERT_TRUE(yazildi);
    EXPECT_TRUE(s.basarili()) << s.kapanisMetni().toStdString();
    // One opening of 100.00 is the state at the start of the run. A balance read afterwards would
    // give 100 + 900 = 1000.00, and account 2 could appear although its card came too late to be
    // copied.
    EXPECT_EQ(satirlar(yeni, QStringLiteral("SELECT CARIID, CAST(CAST(BORC AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
                                            "TBLCARIHAR ORDER BY ID")),
              QStringList{QStringLiteral("1|100.00")});
    // The cheque arrives in its earlier state B. Read after the change to 'T' it would count as
    // settled and be missing.
    EXPECT_EQ(satirlar(yeni, QStringLiteral("SELECT ID, CEKINDURUMU FROM TBLCEKKAYIT")), QStringList{QStringLiteral("1|B")});
    // Three movements, 100, 900 and 50, stand in the old database: the writes did go through while
    // the run was reading.
    EXPECT_EQ(satirlar(velmora, QStringLiteral("SELECT COUNT(*) FROM TBLCARIHAR")), QStringList{QStringLiteral("3")});
}

} // namespace
