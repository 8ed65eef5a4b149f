// Each portfolio operation of cheques and notes carried out and taken back, against a real database: the pair
// after each, the row it writes in the account, cash or bank ledger with its side, kind and texts, the due state
// of the entry posting, and that taking it back leaves exactly the rows there were before.

#include "tests/cheques/test_islem_fixture.h"

using cheques::Belge;
using cheques::Islem;
using cheques::Tip;
using core::SaveOutcome;
using ledgers::cek::Cift;

namespace {

using CekIslemTest = test::CekTest;

enum class Hedef { Yok, Tedarikci, Kasa, Hesap };

struct Beklenen
{
    const char *ad;
    Belge belge;
    Tip tip;
    Islem islem;
    Hedef hedef;
    Cift sonra;
    // The operation's ledger row (table empty: none).
    const char *tablo;
    const char *modul;
    const char *tur;
    const char *islemAdi;
    const char *taraf; // BORC or ALACAK
    const char *gc;
    const char *ortaMetin;
    const char *vadeDurumu; // the entry posting's due state after it; empty: untouched
    const char *hedefKolonu;
    const char *odenen; // notes: ODENEN after it; empty: NULL; nullptr: not checked
    const char *geriOdenen; // notes: ODENEN after taking it back
};

const Cift PB{"P", "B"}, CB{"C", "B"}, CT{"C", "T"}, BB{"B", "B"}, BT{"B", "T"}, KT{"K", "T"}, CKO{"C", "KO"},
    CHO{"C", "HO"};

const Beklenen kBeklenen[] = {
    {"çek cariye çık", Belge::Cek, Tip::Musteri, Islem::CariyeCik, Hedef::Tedarikci, CB, "TBLCARIHAR", "Cek Cikis",
     "CC", "Çek Çıkış", "BORC", "C", " Nolu Çek,", "D", "VERCARIID", nullptr, nullptr},
    {"çek bankaya ver", Belge::Cek, Tip::Musteri, Islem::BankayaVer, Hedef::Hesap, BB, "", "", "", "", "", "", "", "D",
     "VERBANKAID", nullptr, nullptr},
    {"çek kasaya tahsil", Belge::Cek, Tip::Musteri, Islem::KasayaTahsil, Hedef::Kasa, KT, "TBLKASAHAR", "Cek Giris",
     "CG", "Çek Girişi", "ALACAK", "G", " Nolu Çek,", "T", "TAHKASAID", nullptr, nullptr},
    {"çek hesaba tahsil", Belge::Cek, Tip::Musteri, Islem::HesabaTahsil, Hedef::Hesap, BT, "TBLBNKHESAPHAR",
     "Cek Giris", "CG", "Çek Girişi", "ALACAK", "G", " Nolu Çek,", "T", "VERBANKAID", nullptr, nullptr},
    {"çek caride tahsil", Belge::Cek, Tip::Musteri, Islem::CarideTahsil, Hedef::Yok, CT, "", "", "", "", "", "", "",
     "D", "", nullptr, nullptr},
    {"şirket çeki kasadan", Belge::Cek, Tip::Sirket, Islem::KasadanOde, Hedef::Kasa, CKO, "TBLKASAHAR",
     "Sirket Ceki", "CO", "Şirket Çek Çıkış", "BORC", "C", " Nolu Çek,", "T", "TAHKASAID", nullptr, nullptr},
    {"şirket çeki hesaptan", Belge::Cek, Tip::Sirket, Islem::HesaptanOde, Hedef::Hesap, CHO, "TBLBNKHESAPHAR",
     "Sirket Ceki", "CO", "Şirket Çek Çıkış", "BORC", "C", " Nolu Çek,", "T", "VERBANKAID", nullptr, nullptr},
    {"senet cariye çık", Belge::Senet, Tip::Musteri, Islem::CariyeCik, Hedef::Tedarikci, CB, "TBLCARIHAR",
     "Senet Cikis", "SC", "Senet Çıkış", "BORC", "C", " Nolu Senet,", "D", "VERCARIID", "", ""},
    {"senet bankaya ver", Belge::Senet, Tip::Musteri, Islem::BankayaVer, Hedef::Hesap, BB, "", "", "", "", "", "", "",
     "D", "VERBANKAID", "", ""},
    {"senet kasaya tahsil", Belge::Senet, Tip::Musteri, Islem::KasayaTahsil, Hedef::Kasa, KT, "TBLKASAHAR",
     "Senet Giris", "SG", "Senet Giriş", "ALACAK", "G", " Nolu Senet Tahsilat,", "T", "TAHKASAID", "1500", ""},
    {"senet hesaba tahsil", Belge::Senet, Tip::Musteri, Islem::HesabaTahsil, Hedef::Hesap, BT, "TBLBNKHESAPHAR",
     "Senet Giris", "SG", "Senet Girişi", "ALACAK", "G", " Nolu Senet Tahsilat,", "T", "VERBANKAID", "1500", "0"},
    {"senet caride tahsil", Belge::Senet, Tip::Musteri, Islem::CarideTahsil, Hedef::Yok, CT, "", "", "", "", "", "",
     "", "D", "", "", ""},
    {"şirket senedi kasadan", Belge::Senet, Tip::Sirket, Islem::KasadanOde, Hedef::Kasa, CKO, "TBLKASAHAR",
     "Sirket Senedi", "SO", "Şirket Senet Çıkış", "BORC", "C", " Nolu Senet Ödeme,", "T", "TAHKASAID", "1500", ""},
    {"şirket senedi hesaptan", Belge::Senet, Tip::Sirket, Islem::HesaptanOde, Hedef::Hesap, CHO, "TBLBNKHESAPHAR",
     "Sirket Senedi", "SO", "Şirket Senet Çıkış", "BORC", "C", " Nolu Senet Ödeme", "T", "VERBANKAID", "1500", ""},
};

TEST_F(CekIslemTest, EachOperationWritesItsPairAndRowsAndTakingItBackLeavesTheRowsThereWereBefore)
{
    const QDate vade(2026, 3, 15);
    int no = 7000;
    for (const Beklenen &e : kBeklenen) {
        SCOPED_TRACE(e.ad);
        const QString belgeNo = QString::number(++no);
        const qint64 id = belge(e.belge, e.tip, 1500, QDate::currentDate(), vade, belgeNo);
        const ledgers::cek::Tablo &t = ledgers::cek::tablo(e.belge);
        const QString girisModulu = e.tip == Tip::Musteri ? t.girisModulu : t.sirketModulu;
        // Collected at the account: it is endorsed first.
        if (e.islem == Islem::CarideTahsil) {
            ASSERT_EQ(kaydet(istek(e.belge, Islem::CariyeCik, id, tedarikci)), SaveOutcome::Done);
        }
        const QStringList once = satirlar(e.belge);
        const qint64 hedef = e.hedef == Hedef::Tedarikci ? tedarikci
                             : e.hedef == Hedef::Kasa    ? digerKasa
                             : e.hedef == Hedef::Hesap   ? digerHesap
                                                         : 0;

        ASSERT_EQ(kaydet(istek(e.belge, e.islem, id, hedef)), SaveOutcome::Done) << messages->texts().join('\n').toStdString();
        EXPECT_EQ(cift(e.belge, id), e.sonra);
        if (*e.hedefKolonu) {
            EXPECT_EQ(deger(t.tablo, e.hedefKolonu, id).toInt64(), hedef);
        }
        if (e.odenen) { // checked for notes
            const db::Value o = deger(t.tablo, "ODENEN", id);
            EXPECT_EQ(o.isNull() ? QString() : QString::number(o.toDouble()), QString::fromUtf8(e.odenen));
        }
        EXPECT_EQ(scalar("select VADEDRM from TBLCARIHAR where MODULID=:M and MODULADI=:A",
                         {{"M", id}, {"A", girisModulu}})
                      .toString(),
                  QString::fromUtf8(e.vadeDurumu));
        if (*e.tablo) {
            const db::RowSet r = rows(QStringLiteral("select * from %1 where MODULID=:M and MODULADI=:A").arg(e.tablo),
                                      {{"M", id}, {"A", QString::fromUtf8(e.modul)}});
            ASSERT_EQ(r.rowCount(), 1);
            const QString diger = QString::fromUtf8(e.taraf) == "BORC" ? "ALACAK" : "BORC";
            EXPECT_DOUBLE_EQ(r.value(0, QString::fromUtf8(e.taraf)).toDouble(), 1500);
            EXPECT_TRUE(r.value(0, diger).isNull());
            EXPECT_EQ(r.value(0, "GCKOD").toString(), QString::fromUtf8(e.gc));
            EXPECT_EQ(r.value(0, "ISLEMTIPI").toString(), QString::fromUtf8(e.tur));
            EXPECT_EQ(r.value(0, "ISLEMADI").toString(), QString::fromUtf8(e.islemAdi));
            EXPECT_EQ(r.value(0, "ACIKLAMA").toString(), "15.03.2026, " + belgeNo + QString::fromUtf8(e.ortaMetin) + "kira");
            EXPECT_EQ(r.value(0, "TARIH").toDate(), QDate::currentDate());
            EXPECT_EQ(r.value(0, "DOVIZ").toString(), "TL");
            const QString kart = QString::fromUtf8(e.tablo) == "TBLCARIHAR" ? "CARIID"
                                 : QString::fromUtf8(e.tablo) == "TBLKASAHAR" ? "KASAID"
                                                                             : "HESAPID";
            EXPECT_EQ(r.value(0, kart).toInt64(), hedef);
            if (QString::fromUtf8(e.tablo) == "TBLCARIHAR") {
                EXPECT_EQ(r.value(0, "VADESI").toDate(), vade);
                EXPECT_EQ(r.value(0, "VADEDRM").toString(), "D");
            }
        }

        const Islem geriIslem = e.islem == Islem::CariyeCik ? Islem::CaridenIadeAl : e.islem;
        ASSERT_EQ(kaydet(istek(e.belge, geriIslem, id, e.islem == Islem::CariyeCik ? tedarikci : 0, true)),
                  SaveOutcome::Done)
            << messages->texts().join('\n').toStdString();
        if (e.geriOdenen && QString::fromUtf8(e.geriOdenen) == "0") {
            // Taking a note's collection into a bank account back leaves 0 paid, not empty.
            const db::Value o = deger(t.tablo, "ODENEN", id);
            EXPECT_FALSE(o.isNull());
            EXPECT_DOUBLE_EQ(o.toDouble(), 0);
            exec(QStringLiteral("update %1 set ODENEN=NULL where ID=:I").arg(t.tablo), {{"I", id}});
        }
        const QStringList sonra = satirlar(e.belge);
        EXPECT_EQ(sonra, once);
    }
}

// Collected a second time into another box, a cheque already in a box keeps its one cash row: the row takes the
// new box and keeps its code.
TEST_F(CekIslemTest, CollectingAgainIntoAnotherBoxRewritesTheCashRowAndKeepsItsCode)
{
    const qint64 id = belge(Belge::Cek, Tip::Musteri);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, id, merkez())), SaveOutcome::Done);
    EXPECT_EQ(scalar("select HRKKOD from TBLKASAHAR where MODULID=:M", {{"M", id}}).toString(), "KH0000000000001");
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, id, digerKasa)), SaveOutcome::Done);
    const db::RowSet r = rows("select KASAID, HRKKOD from TBLKASAHAR where MODULID=:M", {{"M", id}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, 0).toInt64(), digerKasa);
    EXPECT_EQ(r.value(0, 1).toString(), "KH0000000000001");
    EXPECT_EQ(cift(Belge::Cek, id), KT);

    // A note's collection into a bank account continues the bank series.
    const qint64 s = belge(Belge::Senet, Tip::Musteri);
    ASSERT_EQ(kaydet(istek(Belge::Senet, Islem::HesabaTahsil, s, anaHesap)), SaveOutcome::Done);
    EXPECT_EQ(scalar("select HRKKOD from TBLBNKHESAPHAR where MODULID=:M", {{"M", s}}).toString(), "HH0000000000001");
}

// Taking a bank collection back returns a cheque given to the bank to the portfolio with no bank account; an
// endorsement without a due date has none either; an instrument without its own entry posting (on a slip) marks
// nothing and is collected all the same.
TEST_F(CekIslemTest, EdgeCasesOfTheReturnsAndOfInstrumentsWithoutDueDateOrEntryPosting)
{
    const qint64 id = belge(Belge::Cek, Tip::Musteri);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::BankayaVer, id, digerHesap)), SaveOutcome::Done);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::HesabaTahsil, id, digerHesap)), SaveOutcome::Done);
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::HesabaTahsil, id, 0, true)), SaveOutcome::Done);
    EXPECT_EQ(cift(Belge::Cek, id), PB);
    EXPECT_TRUE(deger("TBLCEKKAYIT", "VERBANKAID", id).isNull());
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR where MODULID=:M", {{"M", id}}), 0);

    const qint64 vadesiz = belge(Belge::Cek, Tip::Musteri, 900, QDate::currentDate(), QDate(), "8001");
    ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::CariyeCik, vadesiz, tedarikci)), SaveOutcome::Done);
    const db::RowSet r = rows("select VADESI, VADEDRM, ACIKLAMA from TBLCARIHAR where MODULID=:M and MODULADI='Cek Cikis'",
                              {{"M", vadesiz}});
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_TRUE(r.value(0, 0).isNull());
    EXPECT_TRUE(r.value(0, 1).isNull());
    EXPECT_EQ(r.value(0, 2).toString(), ", 8001 Nolu Çek,kira");

    const qint64 bordrolu = belge(Belge::Senet, Tip::Sirket, 700, QDate::currentDate(), QDate(2026, 5, 1), "9001", false);
    ASSERT_EQ(kaydet(istek(Belge::Senet, Islem::KasadanOde, bordrolu, merkez())), SaveOutcome::Done);
    EXPECT_EQ(cift(Belge::Senet, bordrolu), CKO);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=:M and MODULADI like 'Sirket Senedi%'",
                    {{"M", bordrolu}}),
              0);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=:M and MODULADI='Sirket Senedi'", {{"M", bordrolu}}),
              1);
}

} // namespace

namespace {

// After an operation the lists showing instruments are told which one moved (and the box it moved into), so a
// list re-reads that row only.
TEST_F(CekIslemTest, TheSaveNamesTheInstrumentAndItsTargetToTheLists)
{
    const qint64 id = belge(Belge::Senet, Tip::Musteri);
    QObject liste;
    QList<core::CardRef> bildirilen;
    int tamami = 0;
    core::ListRefresh::instance().registerList(
        &liste, {QStringLiteral("TBLSENETKAYIT")}, [&] { ++tamami; }, {},
        [&](const QList<core::CardRef> &kartlar) {
            bildirilen = kartlar;
            return true;
        });
    ASSERT_EQ(kaydet(istek(Belge::Senet, Islem::KasayaTahsil, id, digerKasa)), SaveOutcome::Done);
    EXPECT_EQ(tamami, 0);
    EXPECT_TRUE(bildirilen.contains(core::CardRef{QStringLiteral("TBLSENETKAYIT"), id}));
    EXPECT_TRUE(bildirilen.contains(core::CardRef{QStringLiteral("TBLKASAKAYIT"), digerKasa}));
}

} // namespace
