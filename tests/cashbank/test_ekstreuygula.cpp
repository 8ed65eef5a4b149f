// A save's own rows applied to the open statements: the writer names the ledger rows it wrote, and each
// statement appends them, makes the change in place or re-reads from the earliest changed date; the result is
// always the full re-read of the same statement, row for row and balance for balance, and of its totals.

#include "accounts/ekstre.h"
#include "accounts/ledger.h"
#include "accounts/uCariHarList.h"
#include "cashbank/banka.h"
#include "cashbank/defterislem.h"
#include "cashbank/kasa.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaListe.h"
#include "accounts/uCariListe.h"
#include "tests/cashbank/cashbank_fixture.h"

#include "core/saveprotocol.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QApplication>

#include <map>

using namespace cashbank;

namespace {

const QString Isaret = QStringLiteral("-- kept --");

class EkstreUygulaTest : public test::CashTest
{
protected:
    const int yil = QDate::currentDate().year();
    QDate mart(int gun) const { return QDate(yil, 3, gun); }

    // One movement of a ledger through the protocol, as the movement forms save it.
    qint64 kaydet(const HareketDefteri &d, DefterHareketi h)
    {
        core::SaveRequest r;
        r.hasDate = false;
        r.table = d.tablo;
        r.recordId = h.id ? QString::number(h.id) : QString();
        r.write = [&](core::SaveWriter &w) { hareketYaz(w, d, h); };
        EXPECT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
        return h.id;
    }
    void sil(const HareketDefteri &d, qint64 id, const QString &kod)
    {
        // The writes of the form's delete, without its question.
        core::SaveRequest r;
        r.hasDate = false;
        r.write = [&](core::SaveWriter &w) { hareketSil(w, d, id, kod); };
        EXPECT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
    }
    DefterHareketi oku(const HareketDefteri &d, qint64 id)
    {
        const std::optional<DefterHareketi> h = hareketOku(*dm, d, id);
        EXPECT_TRUE(h.has_value());
        return h.value_or(DefterHareketi{});
    }
    static DefterHareketi yeni(const QString &kod, qint64 kartId, const QDate &tarih, const char *tutar,
                               qint64 cariId = 0)
    {
        DefterHareketi h;
        h.kod = kod;
        h.kartId = kartId;
        h.cariId = cariId;
        h.tarih = tarih;
        h.tutar = *decimal::Decimal::parse(QString::fromLatin1(tutar), decimal::NumberStyle::C);
        return h;
    }

    // The statement as it stands against its full re-read: identical rows, except that the first row carries the
    // marker when the rule kept it.
    static void ayniMi(const db::RowSet &ekran, const db::RowSet &tam, bool ilkSatirKaldi)
    {
        ASSERT_EQ(ekran.rowCount(), tam.rowCount());
        ASSERT_EQ(ekran.columnCount(), tam.columnCount());
        const int aciklama = tam.indexOf(QStringLiteral("ACIKLAMA"));
        for (int r = 0; r < tam.rowCount(); ++r)
            for (int c = 0; c < tam.columnCount(); ++c) {
                if (r == 0 && c == aciklama) {
                    EXPECT_EQ(ekran.value(r, c).toString() == Isaret, ilkSatirKaldi)
                        << "the first row " << (ilkSatirKaldi ? "stays" : "is read again");
                    continue;
                }
                EXPECT_TRUE(ekran.value(r, c) == tam.value(r, c))
                    << "row " << r << " column " << tam.columns().at(c).name.toStdString() << ": "
                    << ekran.value(r, c).toString().toStdString() << " against "
                    << tam.value(r, c).toString().toStdString();
            }
    }
    // The statement against its full re-read, where the rows of `isaretli` (by ID) carry the marker when the
    // rule kept them (true) and not when it read them again.
    static void ayniMi(const db::RowSet &ekran, const db::RowSet &tam, const std::map<qint64, bool> &isaretli)
    {
        ASSERT_EQ(ekran.rowCount(), tam.rowCount());
        ASSERT_EQ(ekran.columnCount(), tam.columnCount());
        const int aciklama = tam.indexOf(QStringLiteral("ACIKLAMA")), id = tam.indexOf(QStringLiteral("ID"));
        for (int r = 0; r < tam.rowCount(); ++r) {
            const auto it = isaretli.find(tam.value(r, id).toInt64());
            for (int c = 0; c < tam.columnCount(); ++c) {
                if (it != isaretli.end() && c == aciklama) {
                    EXPECT_EQ(ekran.value(r, c).toString() == Isaret, it->second)
                        << "row " << it->first << (it->second ? " stays" : " is read again");
                    continue;
                }
                EXPECT_TRUE(ekran.value(r, c) == tam.value(r, c))
                    << "row " << r << " column " << tam.columns().at(c).name.toStdString() << ": "
                    << ekran.value(r, c).toString().toStdString() << " against "
                    << tam.value(r, c).toString().toStdString();
            }
        }
    }
    // The totals grid against a read of the same totals: every column of `tam`, row by row.
    static void ayniToplamlar(const db::RowSet &ekran, const db::RowSet &tam)
    {
        ASSERT_EQ(ekran.rowCount(), tam.rowCount()) << "a row per currency";
        for (int r = 0; r < tam.rowCount(); ++r)
            for (int c = 0; c < tam.columnCount(); ++c) {
                const QString ad = tam.columns().at(c).name;
                EXPECT_TRUE(ekran.value(r, ad) == tam.value(r, c))
                    << "row " << r << " " << ad.toStdString() << ": " << ekran.value(r, ad).toString().toStdString()
                    << " against " << tam.value(r, c).toString().toStdString();
            }
    }
    // Marks the row with that ID.
    static void isaretle(ui::RowSetData &d, qint64 id)
    {
        for (int r = 0; r < d.rowCount(); ++r)
            if (d.rowSet().value(r, QStringLiteral("ID")).toInt64() == id) {
                QVector<db::Value> s = d.rowSet().row(r);
                s[d.rowSet().indexOf(QStringLiteral("ACIKLAMA"))] = db::Value(Isaret);
                d.replaceRows(r, 1, {s});
                return;
            }
        ADD_FAILURE() << "no row " << id;
    }
    // Marks the first row shown, so that a re-read of it shows.
    static void isaretle(ui::RowSetData &d)
    {
        ASSERT_GT(d.rowCount(), 0);
        QVector<db::Value> ilk = d.rowSet().row(0);
        ilk[d.rowSet().indexOf(QStringLiteral("ACIKLAMA"))] = db::Value(Isaret);
        d.replaceRows(0, 1, {ilk});
    }
};

TEST_F(EkstreUygulaTest, TheWriterNamesTheLedgerRowsItWrote)
{
    const qint64 c = kart("YAZAN CARİ");
    const qint64 sube = kasa("ŞUBE");
    DefterHareketi h = yeni("KT", merkez(), mart(2), "10", c);
    core::RowsWritten rows;
    auto yaz = [&](const std::function<void(core::SaveWriter &)> &f) {
        core::SaveWriter w = yazimda(true, f);
        rows = w.rowsWritten();
    };
    auto tek = [&](const char *tablo) -> core::LedgerRowChange {
        const core::LedgerRows &l = rows.value(QString::fromLatin1(tablo));
        EXPECT_FALSE(l.unknown) << tablo;
        EXPECT_EQ(l.rows.size(), 1) << tablo;
        return l.rows.value(0);
    };
    const core::LedgerRowState merkezTl{merkez(), "TL", mart(2)};

    // A collection: its cash row and its account posting, both inserted.
    yaz([&](core::SaveWriter &w) { hareketYaz(w, kasaDefteri(), h); });
    const core::LedgerRowChange kasaYeni = tek("TBLKASAHAR");
    EXPECT_EQ(kasaYeni.id, h.id);
    EXPECT_FALSE(kasaYeni.before);
    EXPECT_TRUE(kasaYeni.after && *kasaYeni.after == merkezTl);
    const core::LedgerRowChange cariYeni = tek("TBLCARIHAR");
    EXPECT_FALSE(cariYeni.before);
    EXPECT_TRUE(cariYeni.after && *cariYeni.after == (core::LedgerRowState{c, "TL", mart(2)}));
    const qint64 posting = cariYeni.id;

    // Moved to another box and day: the row by its ID and the posting by its link, before and after.
    DefterHareketi e = oku(kasaDefteri(), h.id);
    e.kartId = sube;
    e.tarih = mart(5);
    yaz([&](core::SaveWriter &w) { hareketYaz(w, kasaDefteri(), e); });
    const core::LedgerRowChange kasaDegisen = tek("TBLKASAHAR");
    EXPECT_TRUE(kasaDegisen.before && *kasaDegisen.before == merkezTl);
    EXPECT_TRUE(kasaDegisen.after && *kasaDegisen.after == (core::LedgerRowState{sube, "TL", mart(5)}));
    const core::LedgerRowChange cariDegisen = tek("TBLCARIHAR");
    EXPECT_EQ(cariDegisen.id, posting);
    EXPECT_TRUE(cariDegisen.before && cariDegisen.before->date == mart(2));
    EXPECT_TRUE(cariDegisen.after && cariDegisen.after->date == mart(5));

    // Deleted: both gone after.
    yaz([&](core::SaveWriter &w) { hareketSil(w, kasaDefteri(), h.id, "KT"); });
    const core::LedgerRowChange kasaSilinen = tek("TBLKASAHAR");
    EXPECT_TRUE(kasaSilinen.before && !kasaSilinen.after);
    const core::LedgerRowChange cariSilinen = tek("TBLCARIHAR");
    EXPECT_EQ(cariSilinen.id, posting);
    EXPECT_TRUE(cariSilinen.before && !cariSilinen.after);

    // Writes that cannot name their rows: an update by a condition, a table named after the fact.
    yaz([&](core::SaveWriter &w) {
        w.update(QStringLiteral("TBLKASAHAR"), QStringLiteral("update TBLKASAHAR set ACIKLAMA='x' where KASAID=:K"),
                 {{QStringLiteral("K"), sube}});
    });
    EXPECT_TRUE(rows.value("TBLKASAHAR").unknown);
    yaz([&](core::SaveWriter &w) { w.wrote(QStringLiteral("TBLCARIHAR")); });
    EXPECT_TRUE(rows.value("TBLCARIHAR").unknown);
    // A table outside the ledgers names no rows.
    yaz([&](core::SaveWriter &w) {
        w.update(QStringLiteral("TBLKASAKAYIT"), QStringLiteral("update TBLKASAKAYIT set ACIKLAMA='y' where ID=:K"),
                 {{QStringLiteral("K"), sube}});
    });
    EXPECT_TRUE(rows.isEmpty());
}

// Every rule on the cash statement, each against the full re-read of the same box and currency. The amounts have
// fractions of a cent, so a balance carried on through a rounded figure would show.
TEST_F(EkstreUygulaTest, TheCashStatementAppliesEachKindOfChangeAsAFullReadShowsIt)
{
    const qint64 sube = kasa("ŞUBE");
    // Whether the first and the last row of the statement as read stay (in place, or rows kept before the
    // change) or are read again.
    struct Durum
    {
        const char *ad;
        bool ilkSatirKaldi, sonSatirKaldi;
        std::function<void(const std::vector<qint64> &)> kayit;
    };
    const HareketDefteri &d = kasaDefteri();
    const std::vector<Durum> durumlar = {
        {"append at the end", true, true,
         [&](const std::vector<qint64> &) { kaydet(d, yeni("KG", merkez(), mart(9), "12.3456")); }},
        {"append on the last day", true, true,
         [&](const std::vector<qint64> &) { kaydet(d, yeni("KC", merkez(), mart(5), "0.0051")); }},
        {"a row dated in the middle", true, true,
         [&](const std::vector<qint64> &) { kaydet(d, yeni("KG", merkez(), mart(2), "7.0049")); }},
        {"an edit of an amount", true, true,
         [&](const std::vector<qint64> &ids) {
             DefterHareketi h = oku(d, ids[2]);
             h.tutar = *decimal::Decimal::parse(QStringLiteral("55.5555"), decimal::NumberStyle::C);
             kaydet(d, h);
         }},
        {"a delete", true, true, [&](const std::vector<qint64> &ids) { sil(d, ids[1], "KC"); }},
        {"a row moved to another currency", true, true,
         [&](const std::vector<qint64> &ids) {
             DefterHareketi h = oku(d, ids[2]);
             h.doviz = "DOLAR";
             kaydet(d, h);
         }},
        {"a row moved to another box", true, true,
         [&](const std::vector<qint64> &ids) {
             DefterHareketi h = oku(d, ids[2]);
             h.kartId = sube;
             kaydet(d, h);
         }},
        {"a row moved in from another box", true, true,
         [&](const std::vector<qint64> &ids) {
             DefterHareketi h = oku(d, ids[4]);
             h.kartId = merkez();
             kaydet(d, h);
         }},
        {"a save to another box", true, true,
         [&](const std::vector<qint64> &) { kaydet(d, yeni("KG", sube, mart(1), "3")); }},
        {"a save in another currency of the box", true, true,
         [&](const std::vector<qint64> &) {
             DefterHareketi h = yeni("KG", merkez(), mart(1), "4");
             h.doviz = "EURO";
             kaydet(d, h);
         }},
        // The first row itself moves: read alone and put in its new place, the others kept.
        {"the first row moved later", false, true,
         [&](const std::vector<qint64> &ids) {
             DefterHareketi h = oku(d, ids[0]);
             h.tarih = mart(4);
             kaydet(d, h);
         }},
        // Rows nobody can name: read whole as well.
        {"an update by a condition", false, false,
         [&](const std::vector<qint64> &) {
             core::SaveRequest r;
             r.hasDate = false;
             r.write = [&](core::SaveWriter &w) {
                 w.update(QStringLiteral("TBLKASAHAR"),
                          QStringLiteral("update TBLKASAHAR set ACIKLAMA='toplu' where KASAID=:K and TARIH=:T"),
                          {{QStringLiteral("K"), merkez()}, {QStringLiteral("T"), mart(3)}});
             };
             EXPECT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
         }},
    };
    TfrmKasaHarList *e = kasaHarListAc(merkez());
    QApplication::processEvents();
    for (const Durum &durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        exec(QStringLiteral("delete from TBLKASAHAR"));
        // Five rows of MERKEZ in TL, inserted out of order, and one row of ŞUBE.
        std::vector<qint64> ids(5);
        ids[3] = kasaHar(merkez(), mart(4), 0.0049, 0, "KG");
        ids[0] = kasaHar(merkez(), mart(1), 100.0047, 0, "KG");
        ids[2] = kasaHar(merkez(), mart(3), 50.0033, 0, "KG");
        ids[1] = kasaHar(merkez(), mart(2), 0, 30.0061, "KC");
        ids.push_back(kasaHar(merkez(), mart(5), 20.0021, 0, "KG"));
        ids[4] = kasaHar(sube, mart(3), 9.0009, 0, "KG");
        e->barYenileClick();
        ASSERT_EQ(e->ekstre()->rowCount(), 5);
        isaretle(*e->ekstre(), ids[0]);
        isaretle(*e->ekstre(), ids[5]);
        durum.kayit(ids);
        const db::RowSet tam = dm->okuHepsi(Sorgu::QryKasaEkstre, {{QStringLiteral("KID"), merkez()},
                                                                   {QStringLiteral("DV"), QStringLiteral("TL")}});
        ayniMi(e->ekstre()->rowSet(), tam, {{ids[0], durum.ilkSatirKaldi}, {ids[5], durum.sonSatirKaldi}});
        const db::RowSet bab = dm->okuHepsi(Sorgu::QryKasaBAB, {{QStringLiteral("KID"), merkez()}});
        ASSERT_EQ(e->toplamlar()->rowCount(), bab.rowCount()) << "the totals of every currency of the box";
        for (int r = 0; r < bab.rowCount(); ++r)
            for (int c = 0; c < bab.columnCount(); ++c)
                EXPECT_TRUE(e->toplamlar()->rowSet().value(r, c) == bab.value(r, c));
        ASSERT_GT(e->grKasaEkstre->view()->rowCount(), 0);
        EXPECT_EQ(e->grKasaEkstre->focusedDataRow(), e->ekstre()->rowCount() - 1) << "the newest row focused";
    }
}

// A collection written from the cash side posts into the account ledger: the account statement applies the
// posting (found by its link) as it was inserted, moved, moved to another currency and deleted, its totals those
// of the ledger. The bank statement follows its own rows and its totals those of a full read.
TEST_F(EkstreUygulaTest, PostingsReachTheAccountStatementAndTheBankStatementAppliesItsRows)
{
    const qint64 c = kart("EKSTRE CARİ");
    // More rows than the statement's first screen, so that the statement holds the full read.
    for (int i = 0; i < accounts::EkstreSonSatir + 5; ++i)
        exec(QStringLiteral("insert into TBLCARIHAR (CARIID, DNMID, TARIH, BORC, DOVIZ, ISLEMTIPI) "
                                   "values (%1, 1, '%2', %3, 'TL', 'BD')")
                        .arg(c)
                        .arg(mart(1 + i % 20).toString(Qt::ISODate))
                        .arg(1.0003 + i));
    accounts::TfrmCariHarList *ce = accounts::cariHarListAc(c);
    QApplication::processEvents();
    ASSERT_EQ(ce->ekstre()->rowCount(), accounts::EkstreSonSatir + 5);
    auto tamCari = [&] {
        return dm->okuHepsi(accounts::Sorgu::QryCariEkstre, {{QStringLiteral("CID"), c}, {QStringLiteral("DV"), QStringLiteral("TL")}});
    };
    // The account's totals from the kept totals, against the ledger summed with exact amounts.
    auto cariToplamlari = [&] {
        const QString borc = QStringLiteral("COALESCE(SUM(CAST(COALESCE(BORC,0) AS NUMERIC(18,4))),0)");
        const QString alacak = QStringLiteral("COALESCE(SUM(CAST(COALESCE(ALACAK,0) AS NUMERIC(18,4))),0)");
        const QString bakiye = QStringLiteral("TRUNC(%1 - %2, 2)").arg(borc, alacak);
        db::Query q(dm->FDTransSORGU,
                    QStringLiteral("select CAST(DOVIZ AS VARCHAR(10)) AS DOVIZ, TRUNC(%1,3) AS TOPBORC, TRUNC(%2,3) AS "
                                   "TOPALACAK, %3 AS BAKIYE, CAST(TRIM(CASE WHEN %3 > 0 THEN 'Borç' WHEN %3 < 0 THEN "
                                   "'Alacak' END) AS VARCHAR(6)) AS DURUM from TBLCARIHAR where CARIID=:C group by DOVIZ")
                        .arg(borc, alacak, bakiye));
        q.setParam(QStringLiteral("C"), c);
        return q.openAll();
    };
    isaretle(*ce->ekstre());
    const qint64 id = kaydet(kasaDefteri(), yeni("KT", merkez(), mart(25), "10.0007", c));
    ayniMi(ce->ekstre()->rowSet(), tamCari(), true);
    ayniToplamlar(ce->toplamlar()->rowSet(), cariToplamlari());
    DefterHareketi h = oku(kasaDefteri(), id);
    h.tarih = mart(3);
    kaydet(kasaDefteri(), h);
    ayniMi(ce->ekstre()->rowSet(), tamCari(), true);
    ayniToplamlar(ce->toplamlar()->rowSet(), cariToplamlari());
    h = oku(kasaDefteri(), id);
    h.doviz = "EURO";
    kaydet(kasaDefteri(), h);
    ayniMi(ce->ekstre()->rowSet(), tamCari(), true);
    ayniToplamlar(ce->toplamlar()->rowSet(), cariToplamlari());
    sil(kasaDefteri(), id, "KT");
    ayniMi(ce->ekstre()->rowSet(), tamCari(), true);
    ayniToplamlar(ce->toplamlar()->rowSet(), cariToplamlari());

    const qint64 hesap = insertId(QStringLiteral("insert into TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPNO) "
                                                 "values ('HK00009', 'EKSTRE BANKASI', '1') returning ID"));
    const HareketDefteri &b = hesapDefteri();
    kaydet(b, yeni("HG", hesap, mart(1), "100.0041"));
    const qint64 orta = kaydet(b, yeni("HC", hesap, mart(4), "20.0013"));
    TfrmBnkHesapHareket *be = bnkHesapHareketAc(hesap, false);
    QApplication::processEvents();
    ui::RowSetData *bd = be->ekstre().get();
    auto tamBanka = [&] {
        return dm->okuHepsi(Sorgu::QryHesapEkstre, {{QStringLiteral("HID"), hesap}, {QStringLiteral("DV"), QStringLiteral("TL")}});
    };
    auto bankaToplamlari = [&] { return dm->okuHepsi(Sorgu::QryHesapBAB, {{QStringLiteral("HID"), hesap}}); };
    isaretle(*bd);
    kaydet(b, yeni("HG", hesap, mart(6), "5.0055"));
    ayniMi(bd->rowSet(), tamBanka(), true);
    ayniToplamlar(be->toplamlar()->rowSet(), bankaToplamlari());
    DefterHareketi o = oku(b, orta);
    o.tarih = mart(8);
    kaydet(b, o);
    ayniMi(bd->rowSet(), tamBanka(), true);
    ayniToplamlar(be->toplamlar()->rowSet(), bankaToplamlari());
    // Earlier than the last row, an edit of its amount, a delete: made in place, totals following.
    const qint64 erken = kaydet(b, yeni("HC", hesap, mart(2), "1.0049"));
    ayniMi(bd->rowSet(), tamBanka(), true);
    ayniToplamlar(be->toplamlar()->rowSet(), bankaToplamlari());
    o = oku(b, erken);
    o.tutar = *decimal::Decimal::parse(QStringLiteral("2.5051"), decimal::NumberStyle::C);
    kaydet(b, o);
    ayniMi(bd->rowSet(), tamBanka(), true);
    ayniToplamlar(be->toplamlar()->rowSet(), bankaToplamlari());
    sil(b, erken, "HC");
    ayniMi(bd->rowSet(), tamBanka(), true);
    ayniToplamlar(be->toplamlar()->rowSet(), bankaToplamlari());
}

// A row changed where it stands without its date, card, currency or signed amount (the due state an operation
// marks on an entry posting) takes only its own row: the balances after it stay as they were and, while its
// sides stay, the totals are not read again. A row whose sides or amount change moves them as a full read does.
TEST_F(EkstreUygulaTest, ARowChangedWithoutItsAmountMovesNoBalanceAndNoTotal)
{
    const qint64 c = kart("VADE CARİ");
    for (int i = 0; i < accounts::EkstreSonSatir + 5; ++i)
        exec(QStringLiteral("insert into TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ALACAK, DOVIZ, ISLEMTIPI, VADEDRM) "
                            "values (%1, 1, '%2', %3, 0, 'TL', 'BD', 'D')")
                 .arg(c)
                 .arg(mart(1 + i % 20).toString(Qt::ISODate))
                 .arg(1.0003 + i));
    accounts::TfrmCariHarList *ce = accounts::cariHarListAc(c);
    QApplication::processEvents();
    const int n = ce->ekstre()->rowCount();
    ASSERT_EQ(n, accounts::EkstreSonSatir + 5);
    const qint64 orta = ce->ekstre()->rowSet().value(n / 3, QStringLiteral("ID")).toInt64();
    const db::Value Kalmis(decimal::Decimal{12345678, 2});

    struct Durum
    {
        const char *ad;
        const char *atama; // what the save sets on the row
        bool bakiyelerKaldi, toplamlarKaldi;
    };
    const Durum durumlar[] = {
        {"the due state marked", "VADEDRM='T'", true, true},
        {"both sides moved by the same amount", "BORC=BORC+5, ALACAK=ALACAK+5", true, false},
        {"the amount changed", "BORC=BORC+0.0049", false, false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ce->barYenileClick();
        ce->ekstre()->tumunuOku();
        // Markers in the last row's balance and in the totals: a walk of the balances or a read of the totals
        // puts the true figures back.
        ui::RowSetData &rows = *ce->ekstre();
        QVector<db::Value> son = rows.rowSet().row(n - 1);
        const int bakiyeK = rows.rowSet().indexOf(QStringLiteral("BAKIYE"));
        son[bakiyeK] = Kalmis;
        rows.replaceRows(n - 1, 1, {son});
        ui::RowSetData &top = *ce->toplamlar();
        ASSERT_EQ(top.rowCount(), 1);
        QVector<db::Value> t = top.rowSet().row(0);
        const int borcK = top.rowSet().indexOf(QStringLiteral("TOPBORC"));
        t[borcK] = Kalmis;
        top.replaceRows(0, 1, {t});

        core::SaveRequest r;
        r.hasDate = false;
        r.write = [&](core::SaveWriter &w) {
            w.updateRow(QStringLiteral("TBLCARIHAR"), orta,
                        QStringLiteral("update TBLCARIHAR set %1 where ID=:ID").arg(QString::fromLatin1(d.atama)),
                        {{QStringLiteral("ID"), orta}});
        };
        ASSERT_EQ(core::saveRecord(r), core::SaveOutcome::Done);

        const db::RowSet tam = dm->okuHepsi(accounts::Sorgu::QryCariEkstre,
                                            {{QStringLiteral("CID"), c}, {QStringLiteral("DV"), QStringLiteral("TL")}});
        const db::RowSet &ekran = rows.rowSet();
        ASSERT_EQ(ekran.rowCount(), tam.rowCount());
        for (int row = 0; row < tam.rowCount(); ++row)
            for (int col = 0; col < tam.columnCount(); ++col) {
                if (row == n - 1 && col == bakiyeK) {
                    EXPECT_EQ(ekran.value(row, col) == Kalmis, d.bakiyelerKaldi) << "the later balances kept";
                    continue;
                }
                EXPECT_TRUE(ekran.value(row, col) == tam.value(row, col))
                    << "row " << row << " column " << tam.columns().at(col).name.toStdString() << ": "
                    << ekran.value(row, col).toString().toStdString() << " against "
                    << tam.value(row, col).toString().toStdString();
            }
        const db::RowSet bab = dm->okuHepsi(accounts::Sorgu::QryCariBAB, {{QStringLiteral("CID"), c}});
        ASSERT_EQ(top.rowCount(), bab.rowCount());
        for (int col = 0; col < bab.columnCount(); ++col) {
            if (col == borcK) {
                EXPECT_EQ(top.rowSet().value(0, col) == Kalmis, d.toplamlarKaldi) << "the totals kept";
                continue;
            }
            EXPECT_TRUE(top.rowSet().value(0, col) == bab.value(0, col)) << bab.columns().at(col).name.toStdString();
        }
        if (d.toplamlarKaldi) {
            // Kept because they are right: the marker put back, the totals are those of the ledger.
            t[borcK] = bab.value(0, borcK);
            EXPECT_TRUE(t == bab.row(0));
        }
    }
}

} // namespace

namespace {

// The lists of boxes and of accounts re-read the cards a save's rows stood on, before and after: a movement moved
// from one box (and its posting from one account) to another changes both, and nothing else is read again.
TEST_F(EkstreUygulaTest, CardListsReadAgainTheCardsTheRowsLeftAndReached)
{
    const qint64 sube = kasa("ŞUBE"), depo = kasa("DEPO");
    const qint64 c1 = kart("BİRİNCİ"), c2 = kart("İKİNCİ"), c3 = kart("ÜÇÜNCÜ");
    kasaHar(depo, mart(1), 5.0051, 0, "KG");
    hareket(c3, "BD", 7.0071, 0);
    const qint64 id = kaydet(kasaDefteri(), yeni("KT", merkez(), mart(2), "10.0009", c1));
    TfrmKasaListe *kl = kasaListeAc();
    accounts::TfrmCariListe *cl = accounts::cariListeAc();
    QApplication::processEvents();
    const std::shared_ptr<ui::RowSetData> kasalar = kl->veri(), cariler = accounts::DsCariListe();
    // A row of a card the save does not touch, marked: a re-read of the whole list would clear it.
    auto isaretliSatir = [](ui::RowSetData &d, qint64 kartId, const char *kolon) {
        for (int r = 0; r < d.rowCount(); ++r)
            if (d.rowSet().value(r, "ID").toInt64() == kartId) {
                QVector<db::Value> s = d.rowSet().row(r);
                s[d.rowSet().indexOf(QString::fromLatin1(kolon))] = db::Value(Isaret);
                d.replaceRows(r, 1, {s});
                return r;
            }
        ADD_FAILURE() << "no row of card " << kartId;
        return -1;
    };
    const int depoSatiri = isaretliSatir(*kasalar, depo, "KASAADI");
    const int c3Satiri = isaretliSatir(*cariler, c3, "UNVANSIRKET");

    DefterHareketi h = oku(kasaDefteri(), id);
    h.kartId = sube;
    h.cariId = c2;
    kaydet(kasaDefteri(), h);

    auto karsilastir = [](const db::RowSet &ekran, const db::RowSet &tam, int isaretli, const char *kolon) {
        ASSERT_EQ(ekran.rowCount(), tam.rowCount());
        const int k = tam.indexOf(QString::fromLatin1(kolon));
        for (int r = 0; r < tam.rowCount(); ++r)
            for (int c = 0; c < tam.columnCount(); ++c) {
                if (r == isaretli && c == k) {
                    EXPECT_EQ(ekran.value(r, c).toString(), Isaret) << "another card's row is not read again";
                    continue;
                }
                EXPECT_TRUE(ekran.value(r, c) == tam.value(r, c))
                    << "row " << r << " " << tam.columns().at(c).name.toStdString() << ": "
                    << ekran.value(r, c).toString().toStdString() << " against " << tam.value(r, c).toString().toStdString();
            }
    };
    karsilastir(kasalar->rowSet(), dm->okuHepsi(Sorgu::QryKasaListe), depoSatiri, "KASAADI");
    karsilastir(cariler->rowSet(), dm->okuHepsi(accounts::Sorgu::QryCariListe), c3Satiri, "UNVANSIRKET");
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAHAR where KASAID=:K"), {{QStringLiteral("K"), merkez()}}), 0);
    (void)cl;
}

} // namespace

namespace {

// The cash and the bank statement read in parts: the first part on screen at once, the rest arriving from the
// event loop with the focus left where it is (on the newest row at the end unless the user moved it); then
// identical to a whole read; a save while rows are still arriving, appended after the last row or dated among
// the rows still to come, ends as a fresh whole read.
TEST_F(EkstreUygulaTest, TheCashAndBankStatementsReadInPartsEndAsAWholeReadAndTakeASaveMeanwhile)
{
    const qint64 hesap = insertId(QStringLiteral("insert into TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPNO) "
                                                 "values ('HK00010', 'PARÇA BANKASI', '1') returning ID"));
    const int N = 50;
    for (int i = 0; i < N; ++i) {
        const QDate t = QDate(yil, 1, 1).addDays(i);
        kasaHar(merkez(), t, i % 3 ? 10.0031 + i : 0, i % 3 ? 0 : 4.0017 + i, i % 3 ? "KG" : "KC");
        kaydet(hesapDefteri(), yeni(i % 3 ? "HG" : "HC", hesap, t, i % 3 ? "7.0029" : "3.0013"));
    }
    struct Pencere
    {
        const char *ad;
        std::function<void()> yenile;
        ui::DataGrid *grid;
        ui::RowSetData *veri;
        core::ParcaliOkuma *okuma;
        std::function<db::RowSet()> tam;
        std::function<void(const QDate &)> kaydetTarihte;
    };
    TfrmKasaHarList *ke = kasaHarListAc(merkez());
    TfrmBnkHesapHareket *be = bnkHesapHareketAc(hesap, false);
    QApplication::processEvents();
    const std::vector<Pencere> pencereler = {
        {"cash", [ke] { ke->barYenileClick(); }, ke->grKasaEkstre, ke->ekstre().get(), &ke->okuma(),
         [&] { return dm->okuHepsi(Sorgu::QryKasaEkstre, {{"KID", merkez()}, {"DV", QStringLiteral("TL")}}); },
         [&](const QDate &t) { kaydet(kasaDefteri(), yeni("KG", merkez(), t, "12.3457")); }},
        {"bank", [be] { be->barYenileClick(); }, be->grHesapEkstre, be->ekstre().get(), &be->okuma(),
         [&] { return dm->okuHepsi(Sorgu::QryHesapEkstre, {{"HID", hesap}, {"DV", QStringLiteral("TL")}}); },
         [&](const QDate &t) { kaydet(hesapDefteri(), yeni("HG", hesap, t, "12.3457")); }},
    };
    for (const Pencere &p : pencereler) {
        SCOPED_TRACE(p.ad);
        auto sonunaKadar = [&] {
            for (int i = 0; i < 100 && p.okuma->suruyor(); ++i)
                QApplication::processEvents();
            ASSERT_FALSE(p.okuma->suruyor());
        };
        p.okuma->ilkSatir = 10;
        p.okuma->parcaSatiri = 7;
        p.yenile();
        ASSERT_EQ(p.veri->rowCount(), 10) << "the first part before the event loop ran";
        ASSERT_TRUE(p.okuma->suruyor());
        EXPECT_EQ(p.grid->focusedDataRow(), 9);
        QApplication::processEvents();
        EXPECT_GT(p.veri->rowCount(), 10);
        EXPECT_LT(p.veri->rowCount(), N);
        EXPECT_EQ(p.grid->focusedDataRow(), 9) << "rows arriving leave the focus";
        sonunaKadar();
        EXPECT_TRUE(p.veri->rowSet() == p.tam());
        EXPECT_EQ(p.grid->focusedDataRow(), N - 1) << "untouched, the focus goes to the newest row at the end";

        // The user moves the focus while the rows arrive: it stays there.
        p.yenile();
        QApplication::processEvents();
        p.grid->setFocusedRow(3);
        sonunaKadar();
        EXPECT_EQ(p.grid->focusedDataRow(), 3);

        for (const QDate &t : {QDate(yil, 3, 1), QDate(yil, 1, 1).addDays(N - 10)}) {
            SCOPED_TRACE(t.toString(Qt::ISODate).toStdString());
            p.yenile();
            QApplication::processEvents();
            ASSERT_TRUE(p.okuma->suruyor());
            p.kaydetTarihte(t);
            sonunaKadar();
            EXPECT_TRUE(p.veri->rowSet() == p.tam());
        }
    }
}

} // namespace
