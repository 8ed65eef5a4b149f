// The table of cheque and note codes: which operations every location and state pair enables (pairs no
// operation is offered in enable none), the pairs each operation leaves, the codes' texts per list, and the
// shared finders run on a real database.

#include "cheques/ceksorgu.h"
#include "database/ledgers/cek.h"
#include "tests/support/app/app_fixture.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace ledgers::cek;

namespace {

// Joins the operations' cheque names into one text, so that a failed comparison prints readable
// names instead of enum numbers. The order is kept, so two lists with the same operations in
// another order do not compare equal; an empty list gives an empty text.
QString adlar(const QVector<Islem> &v)
{
    QStringList s;
    for (Islem i : v)
        s << islem(i).cek.ad;
    return s.join(" | ");
}

// Walks the full cross product of locations, states and instrument types instead of the valid
// pairs alone, so a pair that wrongly starts to offer an operation fails as surely as one that
// stops offering it.
TEST(CekKinds, EveryPairEnablesExactlyTheOperationsOfferedInItAndAnyOtherPairNone)
{
    using I = Islem;
    // Keys are location/state. The operations stand in the order etkinIslemler returns them,
    // because the comparison below is made on the joined names.
    const QMap<QString, QVector<Islem>> musteri = {
        {"P/B", {I::CariyeCik, I::BankayaVer, I::KasayaTahsil, I::HesabaTahsil}},
        {"C/B", {I::CaridenIadeAl, I::CarideTahsil}},
        {"C/T", {I::CarideTahsil}},
        {"K/T", {I::KasayaTahsil}},
        {"B/B", {I::BankayaVer, I::HesabaTahsil}},
        {"B/T", {I::HesabaTahsil}},
    };
    const QMap<QString, QVector<Islem>> sirket = {
        {"C/B", {I::KasadanOde, I::HesaptanOde}},
        {"C/KO", {I::KasadanOde}},
        {"C/HO", {I::HesaptanOde}},
    };
    // Counts the combinations expected to enable nothing; the last check of the test compares it
    // with a computed total.
    int bos = 0;
    for (const QString yer : {"", "P", "C", "B", "K", "X"})
        for (const QString durum : {"", "B", "T", "K", "P", "KO", "HO", "KP"})
            for (const Tip tip : {Tip::Musteri, Tip::Sirket}) {
                const QString anahtar = yer + "/" + durum;
                SCOPED_TRACE((anahtar + (tip == Tip::Musteri ? " M" : " K")).toStdString());
                // A key missing from the map yields an empty vector, which is the expectation for
                // a pair that offers nothing: K/T gives KasayaTahsil for a received cheque but
                // nothing for a company one.
                const QVector<Islem> beklenen = (tip == Tip::Musteri ? musteri : sirket).value(anahtar);
                // Stored codes come padded; the trimmed pair is what counts.
                const QVector<Islem> etkin = etkinIslemler(tip, cift(yer + "  ", " " + durum));
                EXPECT_EQ(adlar(etkin), adlar(beklenen));
                // Asks the same question one operation at a time, so that sunulur and
                // etkinIslemler cannot drift apart.
                for (const IslemTanimi &t : islemler())
                    EXPECT_EQ(sunulur(t.islem, tip, cift(yer, durum)), beklenen.contains(t.islem));
                if (beklenen.isEmpty())
                    ++bos;
            }
    // The bounced state, a note settled in parts and a row without location among them.
    EXPECT_TRUE(etkinIslemler(Tip::Musteri, {"P", "K"}).isEmpty());
    EXPECT_TRUE(etkinIslemler(Tip::Musteri, {"K", "P"}).isEmpty());
    EXPECT_TRUE(etkinIslemler(Tip::Sirket, {"C", "KP"}).isEmpty());
    EXPECT_TRUE(etkinIslemler(Tip::Musteri, {"", "B"}).isEmpty());
    // 6 locations times 8 states times 2 types make 96 combinations; six received and three
    // company pairs enable something, which leaves 87. A map key the loops never reach, such as a
    // mistyped state, would raise the count and fail here, so adding a pair above means changing
    // the 9 too.
    EXPECT_EQ(bos, 6 * 8 * 2 - 9);
}

TEST(CekKinds, EachOperationLeavesItsPairAndItsReversalTheStartingOne)
{
    struct Satir
    {
        Islem islem;
        Tip tip;
        Cift sonra;
        // Empty for an operation that has no reversal; otherwise the pair the reversal leaves.
        std::optional<Cift> geri;
    };
    // A reversal does not simply step back to the pair before it. HesabaTahsil is also offered in
    // B/B, yet its reversal leaves P/B. CarideTahsil goes back to C/B, because the cheque is still
    // with the account when its collection is undone.
    const Satir satirlar[] = {
        {Islem::CariyeCik, Tip::Musteri, {"C", "B"}, std::nullopt},
        {Islem::CaridenIadeAl, Tip::Musteri, {"P", "B"}, std::nullopt},
        {Islem::BankayaVer, Tip::Musteri, {"B", "B"}, Cift{"P", "B"}},
        {Islem::KasayaTahsil, Tip::Musteri, {"K", "T"}, Cift{"P", "B"}},
        {Islem::HesabaTahsil, Tip::Musteri, {"B", "T"}, Cift{"P", "B"}},
        {Islem::CarideTahsil, Tip::Musteri, {"C", "T"}, Cift{"C", "B"}},
        {Islem::KasadanOde, Tip::Sirket, {"C", "KO"}, Cift{"C", "B"}},
        {Islem::HesaptanOde, Tip::Sirket, {"C", "HO"}, Cift{"C", "B"}},
    };
    // A new operation in the table fails here until it gets a row above; without this check the
    // loop would pass over it silently.
    ASSERT_EQ(islemler().size(), std::size(satirlar));
    for (const Satir &s : satirlar) {
        const IslemTanimi &t = islem(s.islem);
        SCOPED_TRACE(t.cek.ad.toStdString());
        EXPECT_EQ(t.tip, s.tip);
        EXPECT_EQ(t.sonra, s.sonra);
        // The choice between doing and reversing has to exist exactly where a reversal pair does:
        // one without the other would offer a reversal with no result, or a result nobody can
        // choose.
        EXPECT_EQ(t.secimli, s.geri.has_value());
        EXPECT_EQ(t.geriSonra.has_value(), s.geri.has_value());
        if (s.geri) {
            EXPECT_EQ(*t.geriSonra, *s.geri);
        }
        // An operation is offered again in the pair it produced, so that its reversal can be chosen there.
        if (t.secimli) {
            EXPECT_TRUE(sunulur(s.islem, s.tip, s.sonra));
        }
        // The lookup returns the address of the table's own entry, hence the comparison of
        // pointers. Blanks around the name are ignored.
        EXPECT_EQ(islemAdiyla(Belge::Cek, " " + t.cek.ad + " "), &t);
        EXPECT_EQ(islemAdiyla(Belge::Senet, t.senet.ad), &t);
        // The cheque and note names of an operation must differ, and a name is found only under
        // its own kind of document; otherwise the result is null.
        EXPECT_EQ(islemAdiyla(Belge::Senet, t.cek.ad), nullptr);
    }
    EXPECT_EQ(baslangic(Tip::Musteri), (Cift{"P", "B"}));
    EXPECT_EQ(baslangic(Tip::Sirket), (Cift{"C", "B"}));
}

TEST(CekKinds, TheListsShowTheCodesOfTheirScopeAndTheTextsLeadBackToTheCodes)
{
    // Flattens a list to code=text in its own order, so the expectations below fix the order of
    // the entries as well as their content.
    auto kodlar = [](const QVector<ledgers::KodMetin> &v) {
        QStringList s;
        for (const auto &m : v)
            s << m.kod + "=" + m.metin;
        return s.join(",");
    };
    EXPECT_EQ(kodlar(yerMetinleri(Kapsam::Musteri)), "P=Portföy,C=Cari,B=Banka,K=Kasa");
    EXPECT_EQ(kodlar(yerMetinleri(Kapsam::Sirket)), "P=Portföy,C=Cari");
    EXPECT_EQ(kodlar(durumMetinleri(Belge::Cek, Kapsam::Musteri)), "B=Bekliyor,T=Tahsil,K=Karşılıksız");
    EXPECT_EQ(kodlar(durumMetinleri(Belge::Senet, Kapsam::Musteri)), "B=Bekliyor,T=Tahsil,K=Karşılıksız,P=Parçalı");
    EXPECT_EQ(kodlar(durumMetinleri(Belge::Cek, Kapsam::Sirket)), "B=Bekliyor,KO=Kasa Ödendi,HO=Hesap Ödendi");
    EXPECT_EQ(kodlar(durumMetinleri(Belge::Senet, Kapsam::Sirket)),
              "B=Bekliyor,KO=Kasa Ödendi,HO=Hesap Ödendi,KP=Kasa Parçalı");
    // Without a scope the received and company states are merged, received ones first, and B,
    // which both scopes have, appears once.
    EXPECT_EQ(kodlar(durumMetinleri(Belge::Cek)), "B=Bekliyor,T=Tahsil,K=Karşılıksız,KO=Kasa Ödendi,HO=Hesap Ödendi");
    EXPECT_EQ(kodlar(durumMetinleri(Belge::Senet)),
              "B=Bekliyor,T=Tahsil,K=Karşılıksız,P=Parçalı,KO=Kasa Ödendi,HO=Hesap Ödendi,KP=Kasa Parçalı");
    EXPECT_EQ(kodlar(asilCiroMetinleri(Kapsam::Sirket)), "A=Asıl");
    EXPECT_EQ(kodlar(asilCiroMetinleri(Kapsam::Musteri)), "A=Asıl,C=Ciro");
    // Translating texts back works only while no two codes in the list share a text, so this loop
    // also guards against a duplicate text among the note states.
    for (const auto &m : durumMetinleri(Belge::Senet))
        EXPECT_EQ(durumKodu(Belge::Senet, m.metin), m.kod);
    // P exists for notes alone. Asked for a cheque, the lookup gives an empty code and does not
    // borrow the note's.
    EXPECT_EQ(durumKodu(Belge::Cek, "Parçalı"), "");
    EXPECT_EQ(yerKodu("Kasa"), "K");
    // The trailing blank is what a padded code column delivers; the lookup has to trim it.
    EXPECT_EQ(durumMetni(Belge::Cek, "KO "), "Kasa Ödendi");
    // An unknown code shows as empty text, not as the raw code.
    EXPECT_EQ(yerMetni("Z"), "");

    // The carry-over leaves collected and paid instruments behind.
    for (const QString d : {"T", "KO", "HO"})
        EXPECT_FALSE(devredilir(d));
    // Bounced and partly settled instruments still have something open, so they are carried over,
    // and so is a row with an empty state.
    for (const QString d : {"B", "K", "P", "KP", ""})
        EXPECT_TRUE(devredilir(d));
    // Stops the test before the dereferences below if the slip type is missing.
    ASSERT_NE(bordroTuru("SSB"), nullptr);
    EXPECT_EQ(bordroTuru("SSB")->metin, "Şirket Snt Bordro");
    EXPECT_EQ(bordroTuru("SSB")->modulAdi, "SirSntBordro");
    EXPECT_EQ(bordroTuru("XX"), nullptr);
}

class CekFinders : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The order matters: the database has to exist before the data module connects to it, and
        // the finder queries are registered last, before the test runs them.
        makeDatabase();
        connectDataModule();
        sessionAroundThisYear();
        cheques::cekSorgulariniKaydet();
    }
};

// Each finder reads its row with the stamp columns; the slip's lines match its ID as text.
TEST_F(CekFinders, EachFinderReadsItsRowsWithTheirStamp)
{
    // One account serves both passes of the loop; the slip header's UNVANSIRKET and CARIKOD,
    // checked at the end, come from this row.
    const qint64 cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('C1', 'ALICI') RETURNING ID");
    // The same checks run on the cheque tables and then on the note tables, with table, column and
    // query names taken from the Tablo entry.
    for (const Belge b : {Belge::Cek, Belge::Senet}) {
        const Tablo &t = tablo(b);
        const bool cek = b == Belge::Cek;
        SCOPED_TRACE(t.tablo.toStdString());
        // The type code differs per pass, MCB for cheques and SSB for notes, so that the header
        // query has to translate a different code each time.
        const qint64 brd = insertId(QStringLiteral("INSERT INTO %1 (CARIID, BRDKOD, BORDROTIPI, SAVEDATE) VALUES (:C, "
                                                   "'B1', :T, CURRENT_TIMESTAMP) RETURNING ID")
                                        .arg(t.bordroTablosu),
                                    {{"C", cari}, {"T", cek ? "MCB" : "SSB"}});
        // The slip's ID is bound as text. EDITDATE is filled on this row so that the finder can be
        // checked for returning its value and not merely the column.
        const qint64 ilk = insertId(QStringLiteral("INSERT INTO %1 (BORDROID, %2, SAVEDATE, EDITDATE) VALUES (:B, 'K', "
                                                   "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP) RETURNING ID")
                                        .arg(t.tablo, t.kodKolonu),
                                    {{"B", QString::number(brd)}});
        // Another line of the slip, a line of the slip whose ID ends in one more digit, a single entry.
        for (const db::Value &bordro : {db::Value(QString::number(brd)), db::Value(QString::number(brd) + "0"), db::Value()})
            exec(QStringLiteral("INSERT INTO %1 (BORDROID) VALUES (:B)").arg(t.tablo), {{"B", bordro}});

        const db::RowSet bul = dm->okuHepsi(t.bulSorgusu, {{"IDC", ilk}});
        ASSERT_EQ(bul.rowCount(), 1);
        // An index of zero or more means that the column is part of the result, whatever its
        // value.
        EXPECT_GE(bul.indexOf("SAVEDATE"), 0);
        EXPECT_FALSE(bul.value(0, "EDITDATE").isNull());

        const db::RowSet satirlar =
            dm->okuHepsi(cek ? Sorgu::QryBordroCekleri : Sorgu::QryBordroSenetleri, {{"BID", QString::number(brd)}});
        // The two are the first line and the one added with the same slip ID. If the slip is 1,
        // the line with "10" must stay out, which a match on the beginning of the text would let
        // in, and so must the line with no slip.
        EXPECT_EQ(satirlar.rowCount(), 2);
        EXPECT_GE(satirlar.indexOf("EDITDATE"), 0);

        // Here the ID is bound as a number, since it is compared with the slip's own ID and not
        // with the text kept in its lines.
        const db::RowSet baslik = dm->okuHepsi(cek ? Sorgu::QryCekBordroBul : Sorgu::QrySntBordroBul,
                                               {{"BID", brd}});
        ASSERT_EQ(baslik.rowCount(), 1);
        EXPECT_EQ(baslik.value(0, "BORDROTURU").toString(), cek ? "Müşteri Çek Bordro" : "Şirket Snt Bordro");
        EXPECT_EQ(baslik.value(0, "UNVANSIRKET").toString(), "ALICI");
        EXPECT_EQ(baslik.value(0, "CARIKOD").toString(), "C1");
        EXPECT_GE(baslik.indexOf("SAVEDATE"), 0);
    }
}

} // namespace
