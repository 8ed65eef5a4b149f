// The service invoice list over 50,000 invoices opened as the user opens it ("Hizmet Fişi": the list's query, the
// grid filled and painted, the first invoice's lines below it), against isql-fb running the same query and
// fetching every row on the same file. The ratio is printed in the same run; the target is 1.5.
//   VELMORA_BENCH_INVOICES  invoices (default 50000), each with two lines; a tenth with an account, a tenth
//                           paid in cash, a tenth by card
//   VELMORA_BENCH_ROUNDS    openings timed after the first (default 5)
//   VELMORA_BENCH_BASE      a file to keep the filled database in (filled when missing, used when there)

#include "bench/common/listebench.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "services/komutlar.h"
#include "services/uHizFaturaList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::median;
using bench::params;
using bench::runIsql;

// Everything goes in through one transaction with a single commit at the end, so no other
// connection sees a half-filled file. The cash box, the bank account and the accounts come first
// because the invoices refer to their IDs.
void doldur(const QString &dosya, int faturalar)
{
    db::Connection c(params(dosya));
    db::Transaction tr(c);
    tr.start();
    db::Query(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', "
                                 "'MERKEZ KASA', 'Varsayılan')"))
        .execute();
    db::Query(tr, QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, HESAPNO, IBANNO, KESORAN, "
                                 "KAYITDURUM) VALUES ('HS00001', 'ZİRAAT BANKASI', 'POS', '1234567', "
                                 "'TR000000000000000001234567', 2, 'Varsayılan')"))
        .execute();
    db::Query cari(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (:K, :U, "
                                      "'Aktif')"));
    // The code is padded to 13 digits: i = 7 gives CR0000000000007.
    for (int i = 1; i <= 500; ++i) {
        cari.setParam(QStringLiteral("K"), QStringLiteral("CR%1").arg(i, 13, 10, QLatin1Char('0')));
        cari.setParam(QStringLiteral("U"), QStringLiteral("ÖRNEK TİCARET %1 LTD. ŞTİ.").arg(i));
        cari.execute();
    }
    // Reads two integers from the first row of a query. A query that needs one ID selects a
    // constant 0 as its second column, so that the same reader serves both cases.
    const auto ids = [&tr](const char *sql) {
        db::Query q(tr, QString::fromLatin1(sql));
        q.open();
        q.next();
        const std::pair<qint64, qint64> r{q.value(0).toInt64(), q.value(1).toInt64()};
        q.close();
        return r;
    };
    // Invoices pick their account by arithmetic between these two IDs, so the range has to be
    // without gaps for each pick to hit a stored account.
    const auto [ilkCari, sonCari] = ids("select min(ID), max(ID) from TBLCARIKAYIT");
    const qint64 kasa = ids("select max(ID), 0 from TBLKASAKAYIT").first;
    const qint64 hesap = ids("select max(ID), 0 from TBLBNKHESAPKAYIT").first;
    // RETURNING ID hands back the key that the two lines need as FATID. That is why this statement
    // is opened and read, while the line insert is merely executed.
    db::Query bas(tr, QStringLiteral(
                          "INSERT INTO TBLHIZFATURA (CARIID, KASAID, HSPID, DNMID, FATKOD, TARIH, SAAT, ISLEMTIPI, "
                          "FIRMAADI, FIRMAADRES, IL, ILCE, VERGIDAIRE, VERGINO, FATURANO, FATURATARIH, FATURASAAT, "
                          "FATURATURU, FATTUTAR, FATINDIRIM, KDVTUTAR, DOVIZ, VADEDRM, GCKOD, ILGILINOT, SAVEUSER, "
                          "SAVEDATE) VALUES (:C, :K, :H, 1, :KOD, :T, '10:30', :TUR, :FIRMA, 'Cumhuriyet Mah. 5. "
                          "Sokak', 'ANKARA', 'ÇANKAYA', 'MALTEPE', :VN, :NO, :T, '10:30', :FT, :TUTAR, 0, :KDV, 'TL', "
                          ":VD, :GC, :NOT, 'Admin', CURRENT_TIMESTAMP) RETURNING ID"));
    db::Query har(tr, QStringLiteral("INSERT INTO TBLHIZFATURAHAR (FATID, TNMID, KOD, CINS, BIRIM, MIKTAR, FIYAT, "
                                     "ISKONTO, KDV, GCKOD, DOVIZ) VALUES (:F, 0, '', :CINS, 'SAAT', :M, :FY, 0, 20, "
                                     ":GC, 'TL')"));
    const QDate ilkGun(2026, 1, 1);
    // The last digit of i decides the kind: 0 has an account, 1 is paid in cash, 2 by card, 3 to 9
    // have none of these. The groups don't overlap, so an invoice with an account is always an
    // open one here.
    for (int i = 1; i <= faturalar; ++i) {
        const bool alis = i % 3 == 0;
        const bool hesapli = i % 10 == 0;
        const int odeme = i % 10 == 1 ? 1 : i % 10 == 2 ? 2 : 0;
        // Net amount of one line, from 100 to 999. i = 905 gives 100 + 5 = 105.
        const double tutar = 100 + i % 900;
        // The statement is reused, so each parameter is bound on every pass, with an empty value
        // where nothing applies; otherwise the previous invoice's account would carry over. With
        // IDs 1 to 500, i = 10 takes account 11, and since i moves in tens here only 50 accounts
        // are ever used.
        bas.setParam(QStringLiteral("C"), hesapli ? db::Value(ilkCari + i % (sonCari - ilkCari + 1)) : db::Value());
        bas.setParam(QStringLiteral("K"), odeme == 1 ? db::Value(kasa) : db::Value());
        bas.setParam(QStringLiteral("H"), odeme == 2 ? db::Value(hesap) : db::Value());
        bas.setParam(QStringLiteral("KOD"), QStringLiteral("HF%1").arg(i, 13, 10, QLatin1Char('0')));
        // Dates repeat after 360 days, from 1 January to 26 December 2026. With 50,000 invoices
        // that makes about 139 a day.
        bas.setParam(QStringLiteral("T"), ilkGun.addDays(i % 360));
        bas.setParam(QStringLiteral("TUR"), alis ? QStringLiteral("HAF") : QStringLiteral("HSF"));
        bas.setParam(QStringLiteral("FIRMA"), QStringLiteral("HİZMET ALAN FİRMA %1").arg(i % 2000));
        bas.setParam(QStringLiteral("VN"), QString::number(1000000000 + i));
        bas.setParam(QStringLiteral("NO"), QStringLiteral("A-%1").arg(i));
        bas.setParam(QStringLiteral("FT"), odeme ? QStringLiteral("Kapalı") : QStringLiteral("Açık"));
        // Two lines of equal net amount plus 20 percent tax: for tutar = 100 the total is 240, of
        // which 40 is KDV. This must agree with the lines inserted below.
        bas.setParam(QStringLiteral("TUTAR"), tutar * 2 * 1.2);
        bas.setParam(QStringLiteral("KDV"), tutar * 2 * 0.2);
        bas.setParam(QStringLiteral("VD"), odeme ? QStringLiteral("T") : QStringLiteral("D"));
        bas.setParam(QStringLiteral("GC"), alis ? QStringLiteral("C") : QStringLiteral("G"));
        bas.setParam(QStringLiteral("NOT"), i % 7 == 0 ? QStringLiteral("Aylık bakım sözleşmesi") : QString());
        bas.open();
        bas.next();
        const qint64 fid = bas.value(0).toInt64();
        bas.close();
        for (int s = 0; s < 2; ++s) {
            har.setParam(QStringLiteral("F"), fid);
            har.setParam(QStringLiteral("CINS"), s == 0 ? QStringLiteral("BAKIM ONARIM") : QStringLiteral("YEDEK PARÇA İŞÇİLİK"));
            har.setParam(QStringLiteral("M"), 1.0 + s);
            // The price offsets the quantity so that both lines come to tutar: for 100 the first
            // is 1 x 100 and the second 2 x 50.
            har.setParam(QStringLiteral("FY"), tutar / (1.0 + s) / 2 * 2);
            har.setParam(QStringLiteral("GC"), alis ? QStringLiteral("C") : QStringLiteral("G"));
            har.execute();
        }
    }
    tr.commit();
}

// The list opened as "Hizmet Fişi" opens it, shown and painted; the rows it shows.
int listeyiAc(double &ms)
{
    // The clock starts before the list is created, so its construction and whatever it loads while
    // opening are part of the measured time.
    QElapsedTimer t;
    t.start();
    services::TfrmHizFaturaList *l = services::hizFaturaListAc();
    l->resize(1400, 800);
    l->show();
    // show() alone leaves painting to the event loop. Running the pending events here brings the
    // first paint into the measurement.
    QApplication::processEvents();
    // The time is taken before the rows are counted and the list is deleted, so neither adds to
    // it.
    ms = double(t.nsecsElapsed()) / 1e6;
    const int satir = l->grHizFatura->view()->rowCount();
    delete l;
    // Events left over from the deletion are handled now, so that the next opening doesn't pay for
    // them.
    QApplication::processEvents();
    return satir;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this has to come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int faturalar = envInt("VELMORA_BENCH_INVOICES", 50000);
    const int turlar = envInt("VELMORA_BENCH_ROUNDS", 5);
    QTemporaryDir dir;
    const QString dosya = bench::listeDosyasi(dir, "invoices", faturalar, doldur);

    // A negative median means that the isql-fb runs failed; without it there is nothing to compare
    // with.
    const double q = bench::isqlMedyani(services::Sql::QryHizFaturaList, dosya, turlar);
    if (q < 0)
        return 1;

    // The connection and the session must be ready before the first listeyiAc call, which opens
    // the list without any arguments and so relies on this shared state.
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(params(dosya));
    core::Session &s = core::session();
    s.setFolders(dir.path() + QLatin1Char('/'), dir.path());
    s.YetkiOkuma = 1;
    s.KullaniciAdi = QStringLiteral("Admin");
    services::komutlariKaydet();
    int satir = 0;
    const double l = bench::acilisMedyani(turlar, satir, listeyiAc);
    std::printf("invoices %d, rows shown %d\n", faturalar, satir);
    bench::listeOraniYaz(l, q, turlar);
    // Deleted by hand while the QApplication still exists. The exit code is 0 whatever the ratio
    // turns out to be.
    delete dm;
    return 0;
}
