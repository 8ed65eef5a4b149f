// A database filled by the year carry-over opened by Velmora: the login on it and its account list, which shows
// the carried openings as the balances (the kept totals made by the ledger's trigger, nothing copied).
#include "accounts/uCariListe.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uGiris.h"
#include "platform/db/query.h"
#include "platform/ui/grid/datagrid.h"
#include "tests/corelogin/corelogin_app.h"
#include "transfer/devir.h"

#include <QApplication>

namespace {

class Velmorada : public corelogin::AppTest {};

// The carry-over runs first on two open connections, then the login opens the result as a user
// would, and the rows of the account list are compared as text.
TEST_F(Velmorada, TheCarriedDatabaseLogsInAndItsAccountListShowsTheCarriedBalances)
{
    // Taken from the clock, so that the carried period is the current year; the session must start
    // on its first day.
    const int yil = QDate::currentDate().year();
    {
        // Last year's database as Velmora left it: seeded at its first login, two accounts with movements.
        std::unique_ptr<db::Connection> eski = seededCopy(QStringLiteral("ESKI2025.FDB"));
        db::Transaction tr(*eski);
        // Account 21 has 200.5 debit and 50 credit, which carry over as 150.5 debit. Account 22
        // has only a credit of 10.129.
        for (const char *sql : {
                 "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (21, 'CR0000000000001', "
                 "'ÇAĞLAR İNŞAAT', 'Aktif')",
                 "INSERT INTO TBLCARIKAYIT (ID, CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (22, 'CR0000000000002', "
                 "'ÖZTÜRK GIDA', 'Aktif')",
                 "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC, ISLEMTIPI, TARIH) VALUES (21, 'TL', 200.5, 'BD', "
                 "'2025-05-01')",
                 "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, ALACAK, ISLEMTIPI, TARIH) VALUES (21, 'TL', 50, 'AD', "
                 "'2025-06-01')",
                 "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, ALACAK, ISLEMTIPI, TARIH) VALUES (22, 'DOLAR', 10.129, 'AD', "
                 "'2025-06-01')",
             }) {
            db::Query q(tr, QString::fromUtf8(sql));
            q.execute();
        }
        // Committed before devret() so that the movements are settled data for whatever
        // transaction it reads in.
        tr.commit();
        db::Connection yeni(tdb->params());
        transfer::DevirGirdisi g;
        g.baslama = QDate(yil, 1, 1);
        g.bitis = QDate(yil, 12, 31);
        const transfer::DevirSonucu s = transfer::devret(*eski, yeni, g);
        ASSERT_TRUE(s.basarili()) << s.kapanisMetni().toStdString();
    }

    ASSERT_TRUE(login(QStringLiteral("CARI2026.FDB"), QStringLiteral("Admin"), QString()))
        << messages->texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(core::session().DonemBaslama, QDate(yil, 1, 1));
    accounts::TfrmCariListe *l = accounts::cariListeAc();
    // Lets the new window handle its pending events before its rows are read.
    QApplication::processEvents();
    ui::GridView *v = l->grCariListe->view();
    QStringList satirlar;
    for (int r = 0; r < v->rowCount(); ++r) {
        // The key columns are taken as raw values and the amounts as displayed, so the number
        // format is tested too.
        QStringList s{v->value(r, v->columnIndex("ID")).toString(), v->value(r, v->columnIndex("DOVIZ")).toString()};
        for (const char *k : {"BORC", "ALACAK", "BAKIYE", "DURUM"})
            s << v->displayText(r, v->columnIndex(k)).trimmed();
        satirlar << s.join(QLatin1Char('|'));
    }
    // The order of the rows in the list is not part of this test.
    satirlar.sort();
    // 200.5 - 50 shows as 150,50 and "Borç". 10.129 shows as 10,12, cut and not rounded to 10,13,
    // with a negative balance and "Alacak". The empty places are the sides without an amount.
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("21|TL|150,50||150,50|Borç"),
                                     QStringLiteral("22|DOLAR||10,12|-10,12|Alacak")}));
    l->close();
}

} // namespace
