// The account list after saves that name their cards (only those cards' rows re-read, in the list's order),
// its two query forms giving the same rows, and balances exact to the cent over floating-point amounts.

#include "accounts/ledger.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariListe.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "tests/accounts/accounts_fixture.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

using namespace accounts;

namespace {

// A row as compared: every text column as text, every amount as a four-decimal value.
QStringList satirMetni(const db::RowSet &rs, int r)
{
    QStringList out;
    for (int c = 0; c < rs.columnCount(); ++c) {
        const QString ad = rs.columns().at(c).name;
        const db::Value &v = rs.value(r, c);
        if (ad == QLatin1String("BORC") || ad == QLatin1String("ALACAK") || ad == QLatin1String("BAKIYE"))
            out << (v.isNull() ? QStringLiteral("<null>") : QString::number(core::paraOku(v).raw()));
        else
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString().trimmed());
    }
    return out;
}

QList<QStringList> satirlar(const db::RowSet &rs)
{
    QList<QStringList> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << satirMetni(rs, r);
    return out;
}

class CariListeKartTest : public test::AccountsTest
{
protected:
    // The rows a full read of the list gives now.
    QList<QStringList> tamOkuma() { return satirlar(rows(Sql::cariListe())); }
    QList<QStringList> listede() { return satirlar(DsCariListe()->rowSet()); }

    // A movement saved through the protocol as the entry forms save it, naming its account.
    qint64 kaydet(qint64 cariId, double borc, double alacak, const QString &doviz)
    {
        qint64 yeni = 0;
        core::SaveRequest r;
        r.date = QDate::currentDate();
        r.table = QStringLiteral("TBLCARIHAR");
        r.cards = {core::CardRef{QStringLiteral("TBLCARIKAYIT"), cariId}};
        r.write = [&](core::SaveWriter &w) {
            yeni =
                w.insertLarge(QStringLiteral("TBLCARIHAR"),
                              QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ALACAK, DOVIZ, "
                                             "ISLEMTIPI) VALUES (:C, 1, CURRENT_DATE, :B, :A, :D, 'BD') RETURNING ID"),
                              {{QStringLiteral("C"), cariId},
                               {QStringLiteral("B"), borc == 0 ? db::Value() : db::Value(borc)},
                               {QStringLiteral("A"), alacak == 0 ? db::Value() : db::Value(alacak)},
                               {QStringLiteral("D"), doviz}});
        };
        EXPECT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
        return yeni;
    }
    void sil(qint64 cariId, qint64 harId)
    {
        messages->queueAnswer(QMessageBox::Yes);
        core::SaveRequest r;
        r.date = QDate::currentDate();
        r.table = QStringLiteral("TBLCARIHAR");
        r.recordId = QString::number(harId);
        r.cards = {core::CardRef{QStringLiteral("TBLCARIKAYIT"), cariId}};
        r.write = [harId](core::SaveWriter &w) {
            w.remove(QStringLiteral("TBLCARIHAR"), QStringLiteral("delete from TBLCARIHAR where (ID=:CHID)"),
                     {{QStringLiteral("CHID"), harId}});
        };
        EXPECT_EQ(core::deleteRecord(r), core::SaveOutcome::Done);
    }
    // The rows of one account as the list shows them: currency -> balance text.
    QMap<QString, QString> bakiyeler(TfrmCariListe *l, qint64 id)
    {
        ui::GridView *v = l->grCariListe->view();
        QMap<QString, QString> m;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnIndex("ID")).toLongLong() == id)
                m.insert(v->value(r, v->columnIndex("DOVIZ")).toString(),
                         v->displayText(r, v->columnIndex("BAKIYE")).trimmed());
        return m;
    }
};

TEST_F(CariListeKartTest, TheTwoQueryFormsGiveTheSameRows)
{
    const qint64 a = kart("ALFA TİCARET");
    hareket(a, "BD", 1500.1209, 0);
    hareket(a, "AD", 0, 200.5);
    hareket(a, "BD", 0, 75.25, "DOLAR");
    hareket(a, "BD", 10, 0, "EURO");
    kart("BOŞ KART");
    const qint64 pasif = kart("PASİF KART");
    hareket(pasif, "AD", 0, 12.25, "EURO");
    {
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start();
        db::Query(tr, QStringLiteral("update TBLCARIKAYIT set KAYITDURUMU='Pasif' where ID=%1").arg(pasif)).execute();
        tr.commit();
    }
    const qint64 sifir = kart("SIFIR BAKİYE");
    hareket(sifir, "BD", 100, 0);
    hareket(sifir, "AD", 0, 100);
    hareket(sifir, "BD", 0.004, 0, "DOLAR");

    const db::RowSet bizim = rows(Sql::cariListe());
    const db::RowSet birlesik = rows(Sql::cariListeBirlesik());
    ASSERT_EQ(bizim.columnCount(), birlesik.columnCount());
    for (int c = 0; c < bizim.columnCount(); ++c)
        EXPECT_EQ(bizim.columns().at(c).name, birlesik.columns().at(c).name);
    EXPECT_EQ(bizim.rowCount(), 7);
    // The joined form orders by card only; within a card its rows come in the grouping's currency order.
    QList<QStringList> beklenen = satirlar(birlesik);
    std::stable_sort(beklenen.begin(), beklenen.end(), [](const QStringList &x, const QStringList &y) {
        return x.at(0).toLongLong() != y.at(0).toLongLong() ? x.at(0).toLongLong() < y.at(0).toLongLong()
                                                            : (x.at(21) == "<null>" ? QString() : x.at(21)) <
                                                                  (y.at(21) == "<null>" ? QString() : y.at(21));
    });
    const QList<QStringList> bulunan = satirlar(bizim);
    ASSERT_EQ(bulunan.size(), beklenen.size());
    for (int i = 0; i < bulunan.size(); ++i)
        EXPECT_EQ(bulunan.at(i).join(u'|').toStdString(), beklenen.at(i).join(u'|').toStdString());

    // The prints' order as well (titles differ, so the order is complete).
    const QList<QStringList> yazdirma = satirlar(rows(Sql::cariListe(Sql::CariListeSiraYazdir)));
    const QList<QStringList> birlesikYazdirma =
        satirlar(rows(Sql::cariListeBirlesik(QStringLiteral("ORDER BY TBLCARIHAR.DOVIZ, Cari.UNVANSIRKET"))));
    ASSERT_EQ(yazdirma.size(), birlesikYazdirma.size());
    for (int i = 0; i < yazdirma.size(); ++i)
        EXPECT_EQ(yazdirma.at(i).join(u'|').toStdString(), birlesikYazdirma.at(i).join(u'|').toStdString());
}

TEST_F(CariListeKartTest, ASaveReReadsOnlyTheRowsOfTheCardsItWrote)
{
    const qint64 a = kart("AÇIK HESAP");
    const qint64 b = kart("BAŞKA HESAP");
    const qint64 c = kart("CEP HESABI");
    hareket(a, "BD", 100, 0);
    hareket(c, "BD", 5, 0, "EURO");
    TfrmCariListe *l = cariListeAc();
    QApplication::processEvents();
    ASSERT_EQ(listede(), tamOkuma());
    l->cariyeOdaklan(c);

    // Another station's movement on B, not announced here: a save naming A leaves B's rows as they were.
    hareket(b, "BD", 7, 0);

    // A movement in a currency the account already has: its row changes in place.
    kaydet(a, 50, 0, "TL");
    EXPECT_EQ(bakiyeler(l, a), (QMap<QString, QString>{{"TL", "150,00"}}));
    EXPECT_EQ(bakiyeler(l, b), (QMap<QString, QString>{{"", ""}})) << "re-read although no save named it";
    EXPECT_EQ(l->odakliCariId(), c) << "the focus stays on its account";

    // A movement in a new currency: a second row, placed in the list's order.
    const qint64 dolar = kaydet(a, 0, 20.5, "DOLAR");
    EXPECT_EQ(bakiyeler(l, a), (QMap<QString, QString>{{"DOLAR", "-20,50"}, {"TL", "150,00"}}));
    EXPECT_EQ(l->odakliCariId(), c);

    // The card without movements gets its first one: the empty row becomes a currency row.
    const qint64 bIlk = kaydet(b, 3, 0, "EURO");
    EXPECT_EQ(bakiyeler(l, b), (QMap<QString, QString>{{"EURO", "3,00"}, {"TL", "7,00"}}));

    // Deleting the card's only movement in a currency takes that row away; its last one leaves the empty row.
    sil(a, dolar);
    EXPECT_EQ(bakiyeler(l, a), (QMap<QString, QString>{{"TL", "150,00"}}));
    sil(b, bIlk);
    EXPECT_EQ(bakiyeler(l, b), (QMap<QString, QString>{{"TL", "7,00"}}));
    EXPECT_EQ(listede(), tamOkuma()) << "the rows are those of a full read, in its order";

    // A new card from the card editor: its insert names it, and its row joins the list at its place.
    l->barYeniClick();
    ASSERT_NE(frmCariKayit, nullptr);
    test::yaz(frmCariKayit->txtUnvanSirket, "YENİ KART");
    frmCariKayit->barKaydet->trigger();
    const qint64 yeni = frmCariKayit->EditCariKayitID->text().toLongLong();
    ASSERT_GT(yeni, c);
    EXPECT_EQ(bakiyeler(l, yeni), (QMap<QString, QString>{{"", ""}}));
    EXPECT_EQ(listede(), tamOkuma());

    // The card made passive: still listed, with its new state.
    frmCariKayit->txtKayitDurumu->setCurrentIndex(frmCariKayit->txtKayitDurumu->findText("Pasif"));
    ASSERT_EQ(frmCariKayit->txtKayitDurumu->currentText(), "Pasif");
    frmCariKayit->barKaydet->trigger();
    EXPECT_EQ(listede(), tamOkuma());
    EXPECT_TRUE(listede().last().contains("Pasif"));

    // A write naming no card re-reads the whole list.
    hareket(c, "BD", 1, 0, "EURO");
    core::SaveRequest r;
    r.hasDate = false;
    r.write = [](core::SaveWriter &w) { w.wrote(QStringLiteral("TBLCARIHAR")); };
    ASSERT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
    EXPECT_EQ(bakiyeler(l, c), (QMap<QString, QString>{{"EURO", "6,00"}}));
    EXPECT_EQ(listede(), tamOkuma());
}

TEST_F(CariListeKartTest, ThePrintsOrderFallsBackToAFullReadAndYenileReadsEverything)
{
    const qint64 a = kart("ZEYTİN");
    const qint64 b = kart("ARMUT");
    hareket(a, "BD", 10, 0);
    TfrmCariListe *l = cariListeAc();
    QApplication::processEvents();
    hareket(b, "BD", 4, 0);
    l->barYenileClick();
    EXPECT_EQ(listede(), tamOkuma());

    // In the prints' order the rows cannot be placed by card: the save re-reads them all, in that order.
    core::frmDmDac->query(Sorgu::QryCariListe).setSql(Sql::cariListe(Sql::CariListeSiraYazdir));
    EXPECT_FALSE(cariListeKartlariYenile({a}));
    hareket(b, "AD", 0, 1);
    kaydet(a, 1, 0, "TL");
    EXPECT_EQ(listede(), satirlar(rows(Sql::cariListe(Sql::CariListeSiraYazdir))));
    core::frmDmDac->query(Sorgu::QryCariListe).setSql(Sql::cariListe());
}

// Floating-point amounts whose sum falls just below a whole cent: 11820.14 + 13964.38 is 25784.519999999997
// in doubles, and truncating that to cents shows 25784,51.
TEST_F(CariListeKartTest, BalancesAreExactToTheCentBeforeTruncation)
{
    ASSERT_LT(11820.14 + 13964.38, 25784.52);
    const qint64 borclu = kart("BORÇLU");
    hareket(borclu, "BD", 11820.14, 0);
    hareket(borclu, "BD", 13964.38, 0);
    const qint64 alacakli = kart("ALACAKLI");
    hareket(alacakli, "AD", 0, 11820.14, "DOLAR");
    hareket(alacakli, "AD", 0, 13964.38, "DOLAR");

    // The floating form's truncation loses the cent; it is the fault this guards against.
    const db::RowSet birlesik = rows(Sql::cariListeBirlesik());
    for (int r = 0; r < birlesik.rowCount(); ++r) {
        if (birlesik.value(r, "ID").toInt64() == borclu) {
            EXPECT_EQ(core::paraOku(birlesik.value(r, "BAKIYE")), decimal::Decimal::fromDouble(25784.51));
        }
    }

    TfrmCariListe *l = cariListeAc();
    QApplication::processEvents();
    EXPECT_EQ(bakiyeler(l, borclu), (QMap<QString, QString>{{"TL", "25.784,52"}}));
    EXPECT_EQ(bakiyeler(l, alacakli), (QMap<QString, QString>{{"DOLAR", "-25.784,52"}}));
    const db::RowSet bizim = rows(Sql::cariListe());
    for (int r = 0; r < bizim.rowCount(); ++r)
        if (bizim.value(r, "ID").toInt64() == borclu) {
            EXPECT_EQ(core::paraOku(bizim.value(r, "BORC")), decimal::Decimal::fromDouble(25784.52));
            EXPECT_EQ(bizim.value(r, "DURUM").toString().trimmed(), "Borç");
        }

    // The single balance and the totals per currency are exact too.
    EXPECT_EQ(cariBakiye(*dm, borclu, "TL"), decimal::Decimal::fromDouble(25784.52));
    EXPECT_EQ(cariBakiye(*dm, alacakli, "DOLAR"), decimal::Decimal::fromDouble(-25784.52));
    const db::RowSet top = rows(Sql::QryCariBakiyeTop);
    for (int r = 0; r < top.rowCount(); ++r) {
        if (top.value(r, "DOVIZ").toString() == "DOLAR") {
            EXPECT_EQ(core::paraOku(top.value(r, "BAKIYE")), decimal::Decimal::fromDouble(-25784.52));
        }
    }
}

} // namespace
