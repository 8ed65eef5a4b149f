// The ledger's kinds table, its translations in the queries, and the balance rule.

#include "accounts/ledger.h"
#include "tests/accounts/accounts_fixture.h"

#include <gtest/gtest.h>

using namespace accounts;

namespace {

// One expected row of the kinds table, compared field by field with the entry that hareketTuru
// returns for kod. The texts are UTF-8 literals decoded with fromUtf8 at the comparison; the codes
// are plain ASCII.
struct BeklenenTur
{
    const char *kod, *metin;
    Taraf taraf;
    // "C" or "G" as stored in the table; empty for CA alone, whose direction depends on the side
    // passed to gcKodu.
    const char *gc;
    // Order counts, because QStringList compares item by item: CC must give "Sirket Ceki" before
    // "Cek Cikis".
    QStringList moduller;
};

// The catalogue every statement and dispatcher relies on.
const BeklenenTur beklenen[] = {
    {"CA", "Cari Açılış", Taraf::Secimli, "", {}},
    {"BD", "Borç", Taraf::Borc, "C", {}},
    {"AD", "Alacak", Taraf::Alacak, "G", {}},
    {"CVC", "Çıkış Virman", Taraf::Borc, "C", {"VİRMAN"}},
    {"CVG", "Giriş Virman", Taraf::Alacak, "G", {"VİRMAN"}},
    {"KT", "Tahsilat", Taraf::Alacak, "G", {"Kasa"}},
    {"KO", "Ödeme", Taraf::Borc, "C", {"Kasa"}},
    {"GEH", "Gelen Havale", Taraf::Alacak, "G", {"Banka Hesap"}},
    {"GIH", "Giden Havale", Taraf::Borc, "C", {"Banka Hesap"}},
    {"KKT", "KK Tahsilat", Taraf::Alacak, "G", {"Banka Hesap"}},
    {"KKO", "KK Ödeme", Taraf::Borc, "C", {"Banka Hesap"}},
    {"SF", "Satış Fişi", Taraf::Borc, "G", {"Fatura"}},
    {"AIF", "Alış İade Fişi", Taraf::Borc, "G", {"Fatura"}},
    {"AF", "Alış Fişi", Taraf::Alacak, "C", {"Fatura"}},
    {"SIF", "Satış İade Fişi", Taraf::Alacak, "C", {"Fatura"}},
    {"FT", "Fatura Tahsilat", Taraf::Alacak, "G", {"FaturaTh"}},
    {"FO", "Fatura Ödeme", Taraf::Borc, "C", {"FaturaTh"}},
    {"PS", "Per. Satış", Taraf::Borc, "C", {"Perakende"}},
    {"PI", "Per. İade", Taraf::Alacak, "G", {"Perakende"}},
    {"HSF", "Hizmet Satış", Taraf::Borc, "G", {"HizFatura"}},
    {"HAF", "Hizmet Alış", Taraf::Alacak, "C", {"HizFatura"}},
    {"HFT", "HizFat. Tahsilat", Taraf::Alacak, "G", {"HizFaturaTh"}},
    {"HFO", "HizFat. Ödeme", Taraf::Borc, "C", {"HizFaturaTh"}},
    {"CG", "Çek Giriş", Taraf::Alacak, "G", {"Cek Giris"}},
    {"CC", "Çek Çıkış", Taraf::Borc, "C", {"Sirket Ceki", "Cek Cikis"}},
    {"SG", "Senet Giriş", Taraf::Alacak, "G", {"Senet Giris"}},
    {"SC", "Senet Çıkış", Taraf::Borc, "C", {"Sirket Senedi", "Senet Cikis"}},
    {"SGP", "", Taraf::Alacak, "G", {"Senet Giris Par"}},
    {"SCP", "", Taraf::Borc, "C", {"Sirket Senedi Par"}},
    {"MCB", "Müşteri Çek Bordro", Taraf::Alacak, "G", {"MusCekBordro"}},
    {"SCB", "Şirket Çek Bordro", Taraf::Borc, "C", {"SirCekBordro"}},
    {"MSB", "Müşteri Snt Bordro", Taraf::Alacak, "G", {"MusSntBordro"}},
    {"SSB", "Şirket Snt Bordro", Taraf::Borc, "C", {"SirSntBordro"}},
};

// Works in two directions: the lookups find a kind that is absent or differs from its row here,
// and the count finds a kind added to the ledger without a row here.
TEST(Ledger, EveryKindHasItsColumnDirectionTextAndModule)
{
    int yazilan = 0;
    // Only kinds with yaziciVar set are counted, so a kind without that flag needs no row in
    // beklenen.
    for (const auto &t : hareketTurleri())
        yazilan += t.yaziciVar ? 1 : 0;
    EXPECT_EQ(yazilan, int(std::size(beklenen))) << "a kind without a row in the table below";
    for (const BeklenenTur &b : beklenen) {
        SCOPED_TRACE(b.kod);
        const HareketTuru *t = hareketTuru(QString::fromLatin1(b.kod));
        // Must be an ASSERT, since t is dereferenced on the next line. It leaves the whole test,
        // so the rows after a missing kind go unchecked in that run.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->metin, QString::fromUtf8(b.metin));
        EXPECT_EQ(t->taraf, b.taraf);
        EXPECT_EQ(t->gcKod, QString::fromLatin1(b.gc));
        EXPECT_EQ(t->modulAdlari, b.moduller);
        // Manual rows carry no posting link, every other row does.
        const bool elle = QStringList{"CA", "BD", "AD"}.contains(QString::fromLatin1(b.kod));
        EXPECT_EQ(t->modulAdlari.isEmpty(), elle);
    }
}

// Compares two yes/no answers for each kind. SF is a debit, so its column suggests "C", but gcKodu
// gives "G": the comparison is false, and false is what !fatura expects.
TEST(Ledger, DirectionFollowsTheColumnExceptInvoicePostings)
{
    for (const auto &t : hareketTurleri()) {
        // A Secimli kind has no side of its own to derive a direction from; CA is checked for both
        // sides after the loop.
        if (t.taraf == Taraf::Secimli)
            continue;
        SCOPED_TRACE(t.kod.toStdString());
        const bool fatura = QStringList{"SF", "AIF", "HSF", "AF", "SIF", "HAF"}.contains(t.kod);
        const QString kolonaGore = t.taraf == Taraf::Borc ? "C" : "G";
        // An equality of two booleans, so the test also fails when one of the six invoice kinds
        // starts to follow its column.
        EXPECT_EQ(gcKodu(t, t.taraf) == kolonaGore, !fatura);
    }
    EXPECT_EQ(gcKodu(*hareketTuru("CA"), Taraf::Borc), "C");
    EXPECT_EQ(gcKodu(*hareketTuru("CA"), Taraf::Alacak), "G");
}

// The same code can read differently in each query, so a text changed for one TurCevirisi must not
// leak into the others. SF is "Satış Fişi" in Ekstre and "Satış Fatura" in HarBul.
TEST(Ledger, QueriesTranslateKindsTheirOwnWay)
{
    struct Durum { const char *kod; TurCevirisi ceviri; const char *metin; };
    // The expected texts are exact, including the leading space of FHG in BorcAlacak. An empty
    // text stands both for a known kind that the query does not translate (KKT in HarBul) and for
    // an unknown code (XX).
    const Durum durumlar[] = {
        {"SF", TurCevirisi::Ekstre, "Satış Fişi"},
        {"SF", TurCevirisi::HarBul, "Satış Fatura"},
        {"AIF", TurCevirisi::BorcAlacak, "Alış İade"},
        {"KKT", TurCevirisi::Ekstre, "KK Tahsilat"},
        {"KKT", TurCevirisi::HarBul, ""},
        {"SGP", TurCevirisi::Ekstre, ""},
        {"SGP", TurCevirisi::Hareket, "Senet Giriş Parçalı"},
        {"SCP", TurCevirisi::Hareket, "Senet Çıkış Parçalı"},
        {"FHC", TurCevirisi::Ekstre, ""},
        {"FHC", TurCevirisi::HarBul, "Fat.Hsp Çıkış"},
        {"FHG", TurCevirisi::BorcAlacak, " Fat.Hsp Giriş"},
        {"HFHG", TurCevirisi::Hareket, "HizFat. HspGiriş"},
        {"VF", TurCevirisi::Ekstre, "Vade Farkı"},
        {"VF", TurCevirisi::HarBul, ""},
        {"CI", TurCevirisi::HarBul, "Çek İade"},
        {"XX", TurCevirisi::Ekstre, ""},
    };
    for (const Durum &d : durumlar)
        EXPECT_EQ(islemTipiMetni(d.kod, d.ceviri), QString::fromUtf8(d.metin)) << d.kod << " " << int(d.ceviri);
}

TEST(Ledger, CurrenciesAndDefaultPreset)
{
    EXPECT_EQ(dovizSimgeleri(), (QStringList{"TL", "$", "€"}));
    // A round trip through both forms: dovizIndex has to accept the code as well as the symbol and
    // lead back to the same index.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dovizIndex(dovizKodu(i)), i);
        EXPECT_EQ(dovizIndex(dovizSimgesi(i)), i);
    }
    // An empty setting falls back to index 0, spaces around the name are ignored, and an unknown
    // name gives -1, which a caller must check before using it as an index.
    struct { const char *ayar; int index; } ayarlar[] = {{"", 0}, {"TL", 0}, {" DOLAR ", 1}, {"EURO", 2}, {"YEN", -1}};
    for (const auto &a : ayarlar) {
        core::session().VarsayilanParaAdi = QString::fromLatin1(a.ayar);
        EXPECT_EQ(varsayilanDovizIndex(), a.index) << a.ayar;
    }
    // The setting lives in the session, so it is emptied again to keep "YEN" from reaching later
    // tests.
    core::session().VarsayilanParaAdi.clear();
}

class LedgerDb : public test::AccountsTest {};

TEST_F(LedgerDb, SingleRowQueryTranslatesKindAndDueState)
{
    sorgulariKaydet();
    const qint64 c = kart("ÇEVİK LTD");
    // A null metin means the column itself must be NULL, which is stricter than an empty text: KKO
    // has no translation in this query.
    struct { const char *kod; const char *metin; } satirlar[] = {
        {"SF", "Satış Fatura"}, {"KKO", nullptr}, {"FHG", "Fat.Hsp Giriş"}, {"BD", "Borç"}, {"CA", "Cari Açılış"}};
    for (const auto &s : satirlar) {
        const qint64 id = hareket(c, s.kod, 10, 0);
        exec("update TBLCARIHAR set VADEDRM='D' where ID=:I", {{"I", id}});
        // A reference to the query held by dm, used again in each round; it is closed before the
        // new CHID is set and again after the row is read.
        db::Query &q = dm->query(Sorgu::QryCariHarBul);
        q.close();
        q.setParam("CHID", id);
        q.open();
        ASSERT_TRUE(q.next());
        const db::Value v = q.value("ISLEMTIPI");
        if (s.metin)
            EXPECT_EQ(v.toString(), QString::fromUtf8(s.metin)) << s.kod;
        else
            EXPECT_TRUE(v.isNull()) << s.kod;
        EXPECT_EQ(q.value("VADEDRM").toString(), "Devam");
        q.close();
    }
}

// The balance is debit minus credit within one currency: 10 - 35.25 gives -25.25, and the negative
// sign goes with the state "Alacak".
TEST_F(LedgerDb, BalancePerAccountAndCurrency)
{
    const qint64 dolarli = kart("DOLARCI");
    hareket(dolarli, "BD", 250.5, 0, "DOLAR");
    const qint64 sifir = kart("SIFIRCI");
    hareket(sifir, "BD", 100, 0);
    hareket(sifir, "AD", 0, 100);
    const qint64 alacakli = kart("ALACAKLI");
    hareket(alacakli, "BD", 10, 0);
    hareket(alacakli, "AD", 0, 35.25);

    EXPECT_EQ(cariBakiye(*dm, dolarli, "DOLAR"), decimal::Decimal::fromDouble(250.5));
    // No TL row: the query yields nothing and the balance counts as 0.
    db::Query &q = dm->query(Sorgu::QryCariBakiyeTek);
    q.close();
    q.setParam("CID", dolarli);
    q.setParam("DV", "TL");
    q.open();
    EXPECT_FALSE(q.next());
    q.close();
    EXPECT_TRUE(cariBakiye(*dm, dolarli, "TL").isZero());

    // Unlike the account without TL rows, 100 debit and 100 credit still yield a row, with a
    // balance of 0 and an empty state.
    q.setParam("CID", sifir);
    q.setParam("DV", "TL");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("BAKIYE").toDouble(), 0.0);
    EXPECT_EQ(q.value("DURUM").toString(), "");
    q.close();

    // DV is not set again; the query keeps "TL" from the round before, across close().
    q.setParam("CID", alacakli);
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("DURUM").toString(), "Alacak");
    EXPECT_EQ(q.value("UNVANSIRKET").toString(), "ALACAKLI");
    q.close();
    EXPECT_EQ(cariBakiye(*dm, alacakli, "TL"), decimal::Decimal::fromDouble(-25.25));
}

} // namespace
