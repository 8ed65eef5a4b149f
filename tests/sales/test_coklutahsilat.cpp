// Split payment of a retail slip through the save protocol: one posting per row with the sides of the slip's kind
// and each bank account's own commission, the header's targets and FIRMAADI, consecutive codes, "Kalan" at cents,
// the refusals (an added row, "Kalan", a stored slip, the period, the lock, the add right), a card gone meanwhile,
// the lists refreshed, and a stored slip's rows read back.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "sales/coklutahsilat.h"
#include "sales/perakendeislem.h"
#include "tests/support/file_util.h"
#include "tests/sales/fatura_fixture.h"

#include <QObject>

using namespace sales;
using decimal::Decimal;

namespace decimal {
// Failures show the amount, not its bytes.
static void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace decimal

namespace test {
namespace {

// Builds an exact amount from a literal such as "89.991". The text must be a valid number in C
// notation, because the parse result is dereferenced without a check.
Decimal c(const char *s)
{
    return *Decimal::parse(QString::fromLatin1(s), decimal::NumberStyle::C);
}

// Adds a second cash box and a second bank account to the cards of FaturaTest, so that the tests
// can tell a row's own card from the default one. Each test saves through kaydet and then reads
// the ledgers back by the slip's ID.
class CokluTahsilatTest : public FaturaTest
{
protected:
    void SetUp() override
    {
        FaturaTest::SetUp();
        kasa2 = insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002', 'ŞUBE KASA', "
                         "'Aktif') RETURNING ID");
        // The rate of 3 differs on purpose from the 2 of the default account: a save that used one
        // rate for every card row would show up in KESORAN and KESTUTAR.
        hesap2 = insertId("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, KESORAN, KAYITDURUM) VALUES "
                          "('HK000002', 'HALKBANK', 'POS', 3, 'Aktif') RETURNING ID");
        // Saving a new slip needs the add right; the refusal test takes it away again to see the
        // save stopped.
        core::session().YetkiEkle = 1;
    }
    // Lines without VAT at the prices given, one of each item in turn.
    std::unique_ptr<ui::MemTable> fisSatirlari(std::initializer_list<double> fiyatlar)
    {
        // With a quantity of 1 and KDV at 0 the slip's total is the plain sum of the prices, so
        // {100, 30} makes a slip of 130, the amount dortHedef pays. The items alternate, beginning
        // with elma.
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        int i = 0;
        for (double fiyat : fiyatlar) {
            const int r = t->appendRow();
            t->setValue(r, "STOKID", i++ % 2 == 0 ? elma : armut);
            t->setValue(r, "MIKTAR", 1.0);
            t->setValue(r, "FIYAT", fiyat);
            t->setValue(r, "KDV", 0.0);
            t->setValue(r, "BIRIM", "ADET");
        }
        return t;
    }
    // The screen's slip: on the card page with the default account's 2 %, as the screen holds it.
    PerakendeFis fis(const QString &tur)
    {
        // The slip is new, so its id stays 0 until a save succeeds. The rate set here belongs to
        // the default account only; a split save is expected to take each row's rate from that
        // row's account. The note "not" comes back at the end of the ledger descriptions.
        PerakendeFis f;
        f.islemTipi = tur;
        f.tarih = QDate::currentDate();
        f.sayfa = PerakendeSayfa::Banka;
        f.hesapId = hesap;
        f.kesOran = c("2");
        f.ekAciklama = "not";
        return f;
    }
    // Clears the messages first, so that lastText afterwards belongs to this save. The slip is
    // passed by reference because a done save fills in its id and fatKod, which the callers check.
    core::SaveOutcome kaydet(PerakendeFis &f, const CokluTahsilat &t, const ui::MemTable &s)
    {
        messages->clear();
        return cokluKaydet(f, t, s);
    }
    // "MODULADI ISLEMTIPI GCKOD BORC ALACAK [KESORAN KESTUTAR] card" per row of the slip, in ID order.
    QStringList odemeler(const QString &tablo, qint64 id)
    {
        // Only the bank ledger has the two commission columns. They are selected after the card's
        // ID, so the ID is column 5 for all three tables and the commission is in columns 6 and 7.
        const bool banka = tablo == "TBLBNKHESAPHAR";
        const QString kart = tablo == "TBLKASAHAR" ? "KASAID" : banka ? "HESAPID" : "CARIID";
        const db::RowSet r = rows(QStringLiteral("select MODULADI, ISLEMTIPI, GCKOD, BORC, ALACAK, %1%2 from %3 where "
                                                 "MODULID=:M order by ID")
                                      .arg(kart, banka ? ", KESORAN, KESTUTAR" : "", tablo),
                                  {{"M", id}});
        // A null prints as "-" and a stored zero as "0.00", so the expected strings also prove
        // that the unused side of a posting is left null and not written as 0.
        auto tutar = [](const db::Value &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2); };
        QStringList l;
        for (int i = 0; i < r.rowCount(); ++i) {
            QString s = QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(r.value(i, 0).toString().trimmed(), r.value(i, 1).toString().trimmed(),
                                 r.value(i, 2).toString().trimmed(), tutar(r.value(i, 3)), tutar(r.value(i, 4)));
            if (banka)
                s += " " + tutar(r.value(i, 6)) + " " + tutar(r.value(i, 7));
            s += " " + QString::number(r.value(i, 5).toInt64());
            l << s;
        }
        return l;
    }
    // Adds up the rows of the slip headers and the three ledgers. A test takes the number before a
    // save and compares it afterwards to show that nothing was left behind. RDB$DATABASE is
    // Firebird's one-row system table, which makes the select return a single value.
    qint64 yazilan()
    {
        return count("select (select count(*) from TBLFATURABAS) + (select count(*) from TBLKASAHAR) + "
                     "(select count(*) from TBLBNKHESAPHAR) + (select count(*) from TBLCARIHAR) from RDB$DATABASE");
    }
    // 130: 60 in the default box, 40 on the 2 % account, 20 on the 3 % account, 10 on the account.
    CokluTahsilat dortHedef() const
    {
        // The four amounts add up to fisTutari, so Kalan is 0 and the save gets past that check.
        // It has to be used with lines that total 130.
        CokluTahsilat t;
        t.fisTutari = c("130");
        t.kasa = {{kasa, c("60")}};
        t.hesap = {{hesap, c("40")}, {hesap2, c("20")}};
        t.cari = {{cari, c("10")}};
        t.kasaAdi = "MERKEZ KASA";
        t.bankaHesap = "HALKBANK";
        t.unvan = "ÖRNEK TİCARET";
        return t;
    }

    qint64 kasa2 = 0, hesap2 = 0;
};

TEST_F(CokluTahsilatTest, EachRowPostsOnTheSideOfTheSlipsKindWithItsOwnAccountsCommission)
{
    const QString k = QString::number(kasa), h1 = QString::number(hesap), h2 = QString::number(hesap2),
                  cr = QString::number(cari);
    struct Durum
    {
        const char *tur;
        QStringList kasa, banka, cari;
    };
    // Expected rows in the format of odemeler. For the sale, 40 at 2 % posts 39.20 with 0.80
    // commission and 20 at 3 % posts 19.40 with 0.60. For the return the two sides change places,
    // the card amounts stay whole and both commission columns are null.
    const Durum durumlar[] = {
        // A sale takes money in and debits the account; each card row keeps its own account's rate.
        {"PS",
         {"PerakendeTh PS G - 60.00 " + k},
         {"PerakendeTh PS G - 39.20 2.00 0.80 " + h1, "PerakendeTh PS G - 19.40 3.00 0.60 " + h2},
         {"Perakende PS C 10.00 - " + cr}},
        // A return pays out as the single-target return does: the card back in full, the account credited.
        {"PI",
         {"PerakendeTh PI C 60.00 - " + k},
         {"PerakendeTh PI C 40.00 - - - " + h1, "PerakendeTh PI C 20.00 - - - " + h2},
         {"Perakende PI G - 10.00 " + cr}},
    };
    for (const Durum &d : durumlar) {
        PerakendeFis f = fis(d.tur);
        auto s = fisSatirlari({100, 30});
        ASSERT_EQ(kaydet(f, dortHedef(), *s), core::SaveOutcome::Done) << d.tur << messages->texts().join('\n').toStdString();
        ASSERT_NE(f.id, 0);
        EXPECT_FALSE(f.fatKod.isEmpty());
        EXPECT_EQ(odemeler("TBLKASAHAR", f.id), d.kasa) << d.tur;
        EXPECT_EQ(odemeler("TBLBNKHESAPHAR", f.id), d.banka) << d.tur;
        EXPECT_EQ(odemeler("TBLCARIHAR", f.id), d.cari) << d.tur;
        // The description is the same for both kinds: a return's cash row is also expected to
        // carry "Parçalı Nakit Satış", so the wording does not follow ISLEMTIPI.
        EXPECT_EQ(scalar("select ACIKLAMA from TBLKASAHAR where MODULID=:I", {{"I", f.id}}).toString(),
                  f.fatKod + ", Parçalı Nakit Satış - not");
        EXPECT_EQ(scalar("select ACIKLAMA from TBLCARIHAR where MODULID=:I", {{"I", f.id}}).toString(),
                  f.fatKod + " Parçalı Perakende Fiş - not");
        EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", f.id}}), 2);
        const db::RowSet b = rows("select * from TBLFATURABAS where ID=:I", {{"I", f.id}});
        EXPECT_EQ(b.value(0, "TIPI").toString(), "PF");
        EXPECT_EQ(b.value(0, "ISLEMTIPI").toString().trimmed(), d.tur);
        EXPECT_DOUBLE_EQ(b.value(0, "FATTUTAR").toDouble(), 130);

        // Read back, the slip is split-paid and its rows are the stored ones: the card rows after commission.
        const std::optional<PerakendeFis> y = perakendeYukle(*dm, f.id);
        ASSERT_TRUE(y);
        EXPECT_TRUE(y->parcali);
        CokluTahsilat geri;
        // The amounts come from the ledgers, not from what the cashier entered. For the sale they
        // are 60, 39.20, 19.40 and 10, or 128.60 in all, so they must not be expected to add up to
        // the slip's 130.
        cokluSatirlariOku(*dm, f.id, geri);
        ASSERT_EQ(geri.kasa.size(), 1u);
        EXPECT_EQ(geri.kasa[0].id, kasa);
        EXPECT_EQ(geri.kasa[0].tutar, c("60"));
        ASSERT_EQ(geri.hesap.size(), 2u);
        EXPECT_EQ(geri.hesap[1].id, hesap2);
        EXPECT_EQ(geri.hesap[1].tutar, QString(d.tur) == "PS" ? c("19.4") : c("20"));
        ASSERT_EQ(geri.cari.size(), 1u);
        EXPECT_EQ(geri.cari[0].tutar, c("10"));
    }
}

// The header has room for one target of each kind while a slip can have several rows. The cases
// show which row it names and how FIRMAADI is put together from the picker texts.
TEST_F(CokluTahsilatTest, TheHeaderNamesTheFocusedRowsAndTheThreePickersAndCodesFollowOneAnother)
{
    struct Durum
    {
        const char *ad;
        std::vector<TahsilatSatiri> kasa, hesap, cari;
        int kasaSecili;
        QString kasaAdi, bankaHesap, unvan;
        qint64 kasaId, hesapId, cariId;
        QString firma;
    };
    // kasaSecili is the index of the focused cash row, and -1 means none, in which case the last
    // row is named. FIRMAADI joins the three trimmed picker texts with " - " and keeps both
    // separators when a text is empty, hence "MERKEZ KASA -  - ".
    const Durum durumlar[] = {
        {"two boxes, the first focused", {{kasa, c("30")}, {kasa2, c("20")}}, {}, {}, 0, "MERKEZ KASA", "", "",
         kasa, 0, 0, "MERKEZ KASA -  - "},
        {"two boxes, none focused: the last", {{kasa, c("30")}, {kasa2, c("20")}}, {}, {}, -1, " ŞUBE KASA ", "", "",
         kasa2, 0, 0, "ŞUBE KASA -  - "},
        {"box and account, empty bank picker", {{kasa, c("40")}}, {}, {{cari, c("10")}}, -1, "MERKEZ KASA", "",
         "ÖRNEK TİCARET", kasa, 0, cari, "MERKEZ KASA -  - ÖRNEK TİCARET"},
        {"all three", {{kasa, c("20")}}, {{hesap, c("20")}}, {{cari, c("10")}}, -1, "MERKEZ KASA", "ZİRAAT",
         "ÖRNEK TİCARET", kasa, hesap, cari, "MERKEZ KASA - ZİRAAT - ÖRNEK TİCARET"},
    };
    for (const Durum &d : durumlar) {
        CokluTahsilat t;
        t.fisTutari = c("50");
        t.kasa = d.kasa;
        t.hesap = d.hesap;
        t.cari = d.cari;
        t.kasaSecili = d.kasaSecili;
        t.kasaAdi = d.kasaAdi;
        t.bankaHesap = d.bankaHesap;
        t.unvan = d.unvan;
        PerakendeFis f = fis("PS");
        auto s = fisSatirlari({50});
        ASSERT_EQ(kaydet(f, t, *s), core::SaveOutcome::Done) << d.ad;
        const db::RowSet b = rows("select KASAID, HSPID, CARIID, FIRMAADI from TBLFATURABAS where ID=:I", {{"I", f.id}});
        // A null target is read as 0, so that a kind without rows can be written as 0 in the table
        // of cases.
        auto id = [&b](const char *k) { return b.value(0, k).isNull() ? qint64(0) : b.value(0, k).toInt64(); };
        EXPECT_EQ(id("KASAID"), d.kasaId) << d.ad;
        EXPECT_EQ(id("HSPID"), d.hesapId) << d.ad;
        EXPECT_EQ(id("CARIID"), d.cariId) << d.ad;
        EXPECT_EQ(b.value(0, "FIRMAADI").toString(), d.firma) << d.ad;
    }

    // The rows of one save take consecutive codes, each after the one inserted before it.
    CokluTahsilat t;
    t.fisTutari = c("30");
    // The first box comes back as the third row, so the codes are shown to run on across boxes and
    // not per box.
    t.kasa = {{kasa, c("10")}, {kasa2, c("10")}, {kasa, c("10")}};
    PerakendeFis f = fis("PS");
    auto s = fisSatirlari({30});
    ASSERT_EQ(kaydet(f, t, *s), core::SaveOutcome::Done);
    const db::RowSet r = rows("select HRKKOD from TBLKASAHAR where MODULID=:I order by ID", {{"I", f.id}});
    ASSERT_EQ(r.rowCount(), 3);
    // The highest code of the other slips, read after the save and therefore without this slip's
    // own rows. The slips saved in the loop above make sure there is one. If it ended in 00006,
    // the three rows would have to end in 00007, 00008 and 00009.
    const QString onceki = scalar("select max(HRKKOD) from TBLKASAHAR where MODULID<>:I", {{"I", f.id}}).toString();
    auto no = [](const QString &kod) { return kod.right(5).toInt(); };
    EXPECT_EQ(no(r.value(0, 0).toString()), no(onceki) + 1);
    EXPECT_EQ(no(r.value(1, 0).toString()), no(onceki) + 2);
    EXPECT_EQ(no(r.value(2, 0).toString()), no(onceki) + 3);
}

TEST_F(CokluTahsilatTest, KalanIsComparedAtCents)
{
    struct Durum
    {
        const char *fis;
        std::vector<const char *> kasa, hesap;
        const char *tahsilat, *kalan;
    };
    // The slip's total is rounded to cents before the payments are taken off: 89.995 becomes 90.00
    // and leaves 0.01 against 89.99. The expected values fit rounding a half to the even cent,
    // since 0.005 alone becomes 0.00. A change of rounding mode would break these cases first.
    const Durum durumlar[] = {
        {"100", {"60"}, {"40"}, "100", "0"},
        // A slip discount with sub-cent digits: 89.991 is paid with 89.99.
        {"89.991", {"60"}, {"29.99"}, "89.99", "0"},
        {"89.995", {"60"}, {"29.99"}, "89.99", "0.01"},
        {"100", {"60"}, {"39.99"}, "99.99", "0.01"},
        {"100", {"60.01"}, {"40"}, "100.01", "-0.01"},
        // Each table's total is taken at cents before the three are added: 0.005 + 0.005 is 0.01, 0.005 alone 0.
        {"0.01", {"0.005", "0.005"}, {}, "0.01", "0"},
        {"0.01", {"0.005"}, {"0.005"}, "0", "0.01"},
    };
    for (const Durum &d : durumlar) {
        CokluTahsilat t;
        t.fisTutari = c(d.fis);
        for (const char *a : d.kasa)
            t.kasa.push_back({kasa, c(a)});
        for (const char *a : d.hesap)
            t.hesap.push_back({hesap, c(a)});
        EXPECT_EQ(tahsilatToplami(t), c(d.tahsilat)) << d.fis;
        EXPECT_EQ(kalanTutar(t), c(d.kalan)) << d.fis;
        const std::optional<PerakendeRed> red = cokluKontrol(t);
        // Any difference refuses, in both directions: an overpayment of a cent gives -0.01 and is
        // turned down like a cent too little.
        EXPECT_EQ(bool(red), QString(d.kalan) != "0") << d.fis;
        if (red) {
            EXPECT_EQ(red->mesaj, "Kalan sıfırdan büyük yada küçük olamaz ");
            EXPECT_EQ(red->baslik, "Uyarı");
        }
    }

    // Saved end to end: 90.00 less a discount of 0.009 on screen, paid 60 in cash and 29.99 by card.
    auto s = fisSatirlari({90});
    PerakendeFis f = fis("PS");
    f.indirim = c("0.009");
    CokluTahsilat t;
    // The total is computed from the lines and the discount, 90 - 0.009 = 89.991, and is not
    // rounded here. Rounding happens only in the comparison, where 60 + 29.99 meets 89.99.
    t.fisTutari = perakendeToplami(*s, f.indirim).net;
    ASSERT_EQ(t.fisTutari, c("89.991"));
    t.kasa = {{kasa, c("60")}};
    t.hesap = {{hesap, c("29.99")}};
    ASSERT_EQ(kaydet(f, t, *s), core::SaveOutcome::Done) << messages->texts().join('\n').toStdString();
    EXPECT_EQ(odemeler("TBLKASAHAR", f.id), QStringList{"PerakendeTh PS G - 60.00 " + QString::number(kasa)});
    // The discount keeps its sub-cent digits in the header, although the payment was compared at
    // cents.
    EXPECT_DOUBLE_EQ(scalar("select FATINDIRIM from TBLFATURABAS where ID=:I", {{"I", f.id}}).toDouble(), 0.009);

    // A cent left refuses the save with the message and nothing is written.
    const qint64 once = yazilan();
    PerakendeFis g = fis("PS");
    // Now 60 + 29.98 = 89.98 stands against 89.99, which leaves a Kalan of 0.01.
    t.hesap = {{hesap, c("29.98")}};
    EXPECT_EQ(kaydet(g, t, *s), core::SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), "Kalan sıfırdan büyük yada küçük olamaz ");
    EXPECT_EQ(messages->messages().constLast().title, "Uyarı");
    EXPECT_EQ(yazilan(), once);
    EXPECT_EQ(g.id, 0);
}

TEST_F(CokluTahsilatTest, AnAddedRowNeedsItsTargetAndAnAmountAboveZero)
{
    using T = TahsilatTablosu;
    using O = TahsilatRed::Odak;
    struct Durum
    {
        T tablo;
        qint64 id;
        const char *tutar;
        const char *mesaj; // nullptr: taken
        O odak;
    };
    // An id of 0 means that nothing is picked. The check gets only the table, the id and the
    // amount, so 5 need not be a stored card. The smallest amount taken is shown by 0.01.
    const Durum durumlar[] = {
        {T::Kasa, 0, "10", "Bir KASA seçili olmalıdır... ", O::Secici},
        {T::Hesap, 0, "10", "BANKA HESAP seçili olmalıdır... ", O::Secici},
        {T::Cari, 0, "10", "CARİ KAYIT seçili olmalıdır... ", O::Secici},
        {T::Kasa, 5, "0", "Tutar sıfırdan büyük olmalıdır.", O::Tutar},
        {T::Cari, 5, "-0.01", "Tutar sıfırdan büyük olmalıdır.", O::Tutar},
        {T::Hesap, 5, "0.01", nullptr, O::Secici},
    };
    for (const Durum &d : durumlar) {
        const std::optional<TahsilatRed> red = satirKontrol(d.tablo, d.id, c(d.tutar));
        // Must be an ASSERT: the texts below are compared only when a refusal exists, and a case
        // with a null mesaj must not reach them.
        ASSERT_EQ(bool(red), d.mesaj != nullptr) << int(d.tablo) << " " << d.tutar;
        if (red) {
            EXPECT_EQ(red->mesaj, QString::fromUtf8(d.mesaj));
            EXPECT_EQ(red->odak, d.odak);
        }
    }
}

TEST_F(CokluTahsilatTest, AStoredSlipThePeriodTheLockAndTheAddRightRefuseWithoutWriting)
{
    auto s = fisSatirlari({130});
    // A slip already stored with one target: its payment is not replaced.
    PerakendeFis kayitli = fis("PS");
    ASSERT_EQ(perakendeKaydet(kayitli, *s), core::SaveOutcome::Done);
    // Taken after the single-target save, so that slip's own rows are part of the number the later
    // refusals are compared with.
    const qint64 once = yazilan();
    const QString kod = kayitli.fatKod;
    EXPECT_EQ(kaydet(kayitli, dortHedef(), *s), core::SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), KayitliFisMesaji);
    EXPECT_EQ(yazilan(), once);
    EXPECT_EQ(kayitli.fatKod, kod);
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR where MODULID=:I", {{"I", kayitli.id}}), 1);

    struct Durum
    {
        const char *ad;
        std::function<void(PerakendeFis &)> hazirla;
        QString mesaj;
    };
    core::Session &ss = core::session();
    // Each case changes either the slip or the session just before the save. The period case dates
    // the slip one day past DonemBitis; the lock case ends the locked range today, the date fis
    // gives the slip.
    const Durum durumlar[] = {
        {"outside the period", [&](PerakendeFis &f) { f.tarih = ss.DonemBitis.addDays(1); },
         "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "},
        {"in the locked range",
         [&](PerakendeFis &) {
             ss.KesinDurum = "Aktif";
             ss.KesinBitis = QDate::currentDate();
         },
         "Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz..."},
        {"no add right", [&](PerakendeFis &) { ss.YetkiEkle = 0; }, "Kayıt EKLEME Yetkisine Sahip Değilsiniz.."},
    };
    for (const Durum &d : durumlar) {
        // The whole session is copied before the case changes it and put back at the end of the
        // loop, otherwise the lock of one case would still hold in the next. The checks between
        // are EXPECTs, which do not leave the loop early and so cannot skip the restore.
        const core::Session eski = ss;
        PerakendeFis f = fis("PS");
        d.hazirla(f);
        EXPECT_EQ(kaydet(f, dortHedef(), *s), core::SaveOutcome::Refused) << d.ad;
        EXPECT_EQ(messages->lastText(), d.mesaj) << d.ad;
        EXPECT_EQ(yazilan(), once) << d.ad;
        EXPECT_EQ(f.id, 0) << d.ad;
        ss = eski;
    }
}

TEST_F(CokluTahsilatTest, ACardGoneMeanwhileRefusesWithTheProtocolsSentenceAndADoneSaveRefreshesTheLists)
{
    auto s = fisSatirlari({130});
    const qint64 once = yazilan();
    for (const char *tablo : {"TBLBNKHESAPKAYIT", "TBLKASAKAYIT", "TBLCARIKAYIT"}) {
        CokluTahsilat t = dortHedef();
        // A card no other row uses, deleted on another computer before the save.
        const qint64 id = insertId(QStringLiteral("INSERT INTO %1 (%2) VALUES ('X') RETURNING ID")
                                       .arg(QString::fromLatin1(tablo), QString(tablo) == "TBLKASAKAYIT" ? "KASAADI"
                                                                        : QString(tablo) == "TBLCARIKAYIT"
                                                                            ? "UNVANSIRKET"
                                                                            : "BANKAADI"));
        exec(QStringLiteral("DELETE FROM %1 WHERE ID=:I").arg(QString::fromLatin1(tablo)), {{"I", id}});
        // The amount is 0 so that Kalan stays 0 and the save gets as far as the missing card
        // instead of being refused for its sum.
        const TahsilatSatiri gitti{id, c("0")};
        if (QString(tablo) == "TBLKASAKAYIT")
            t.kasa.push_back(gitti);
        else if (QString(tablo) == "TBLCARIKAYIT")
            t.cari.push_back(gitti);
        else
            t.hesap.push_back(gitti);
        PerakendeFis f = fis("PS");
        // The outcome is Failed, not Refused as for a broken rule, and the reason is read from
        // kaydedilmemeSebebi.
        EXPECT_EQ(kaydet(f, t, *s), core::SaveOutcome::Failed) << tablo;
        EXPECT_EQ(kaydedilmemeSebebi(), core::KartSilinmisMesaji) << tablo;
        EXPECT_EQ(f.id, 0) << tablo;
        EXPECT_TRUE(f.fatKod.isEmpty()) << tablo;
        // The rows of dortHedef are valid, yet none of them may remain: one missing card undoes
        // the whole save.
        EXPECT_EQ(yazilan(), once) << tablo;
    }

    // The lists of the three ledgers and of the documents are refreshed once after a save.
    QObject kasaListesi, bankaListesi, cariListesi, fisListesi;
    int kasaN = 0, bankaN = 0, cariN = 0, fisN = 0;
    core::ListRefresh &lr = core::ListRefresh::instance();
    // The lists are registered only now, after the failed saves, so the counters start at 0 and
    // count the one save below.
    lr.registerList(&kasaListesi, {"TBLKASAHAR"}, [&] { ++kasaN; });
    lr.registerList(&bankaListesi, {"TBLBNKHESAPHAR"}, [&] { ++bankaN; });
    lr.registerList(&cariListesi, {"TBLCARIHAR"}, [&] { ++cariN; });
    lr.registerList(&fisListesi, {"TBLFATURABAS"}, [&] { ++fisN; });
    PerakendeFis f = fis("PS");
    ASSERT_EQ(kaydet(f, dortHedef(), *s), core::SaveOutcome::Done);
    EXPECT_EQ(kasaN, 1);
    // The save posts two bank rows but the list is refreshed once: the refresh goes by save and
    // table, not by row.
    EXPECT_EQ(bankaN, 1);
    EXPECT_EQ(cariN, 1);
    EXPECT_EQ(fisN, 1);
}

} // namespace
} // namespace test
