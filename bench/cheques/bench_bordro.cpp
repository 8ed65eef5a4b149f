// Cheque slips saved through the program against the same statements run by isql-fb as one script with one
// commit, on a filled file: a new slip of 100 cheques, and a re-save of a 100-line slip with one line changed;
// then a one-line re-save of a 1,000-line slip against that of the 100-line one (a re-save costs what it changes,
// not what the slip holds). isql-fb's time is the script's less an empty script's (the attach and start-up that
// every run of it pays). The three ratios are printed, the targets being 2.0, 2.0 and 1.5.
//   VELMORA_BENCH_MOVEMENTS  ledger rows of the file (default 200000)
//   VELMORA_BENCH_SLIPS      slips saved and re-saves per measure (default 10)

#include "app/altsistemler.h"
#include "bench/accounts/fill.h"
#include "bench/common/dolusablon.h"
#include "bench/common/kayitbench.h"
#include "cheques/bordro.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::median;
using bench::params;

cheques::Bordro bordro(qint64 cari, int satir, int tohum)
{
    cheques::Bordro b;
    b.cariId = cari;
    b.unvan = QStringLiteral("BENCH");
    b.tarih = QDate(2026, 5, 10);
    b.saat = QTime(10, 30);
    b.aciklama = QStringLiteral("ALINAN ÇEKLER");
    for (int i = 0; i < satir; ++i) {
        cheques::BordroSatiri s;
        s.no = QStringLiteral("B%1-%2").arg(tohum).arg(i);
        s.vade = QDate(2026, 6, 1).addDays(i % 120);
        s.tarih = b.tarih;
        s.bankaAdi = QStringLiteral("ZİRAAT");
        s.asilBorclu = QStringLiteral("BENCH");
        s.tutar = decimal::Decimal::fromInteger(500 + i);
        b.satirlar.append(s);
    }
    return b;
}

// One save as the form runs it, timed.
bool kaydet(const cheques::BordroFarki &f, cheques::Bordro &b, std::vector<double> *sureler)
{
    QLineEdit id;
    id.setText(b.id ? QString::number(b.id) : QString());
    if (b.id)
        core::rememberLoaded(&id, b.damga);
    cheques::BordroIstegi i;
    i.idEdit = &id;
    QElapsedTimer t;
    t.start();
    const bool ok = cheques::bordroKaydet(f, b, i) == core::SaveOutcome::Done;
    if (sureler)
        sureler->push_back(double(t.nsecsElapsed()) / 1e6);
    return ok;
}

// The statements a new slip's save writes, with literal values, as one isql-fb script ending in one commit.
QString yeniBordroSql(qint64 bid, qint64 cari, int satir, int tohum)
{
    QString sql;
    QTextStream o(&sql);
    o << "INSERT INTO TBLCEKBORDRO (ID, DNMIDCEK, CARIID, BRDKOD, TARIH, SAAT, BORDROTIPI, ACIKLAMA, BRDTUTAR, DOVIZ, "
         "SAVEUSER, SAVEDATE) VALUES ("
      << bid << ", 1, " << cari << ", 'ISQL" << tohum
      << "', '2026-05-10', '10:30', 'MCB', 'ALINAN ÇEKLER', 0, 'TL', 'Admin', CURRENT_TIMESTAMP);\n";
    double toplam = 0;
    for (int i = 0; i < satir; ++i) {
        toplam += 500 + i;
        o << "INSERT INTO TBLCEKKAYIT (BORDROID, DNMID, CEKKOD, CEKNO, TIPI, ASILCIRO, ASILBORCLU, BANKAADI, IBANNO, "
             "ACIKLAMA, ALCARIID, ALCARITARIH, ALCARISAAT, VADETARIHI, DOVIZ, TUTAR, CEKINYERI, CEKINDURUMU, SAVEUSER, "
             "SAVEDATE) VALUES ('"
          << bid << "', 1, " << bench::sqlText(QStringLiteral("IS%1-%2").arg(tohum).arg(i)) << ", "
          << bench::sqlText(QStringLiteral("I%1-%2").arg(tohum).arg(i)) << ", 'M', 'A', 'BENCH', 'ZİRAAT', '', '', " << cari
          << ", '2026-05-10', '10:30:00', '" << QDate(2026, 6, 1).addDays(i % 120).toString(Qt::ISODate) << "', 'TL', "
          << (500 + i) << ", 'P', 'B', 'Admin', CURRENT_TIMESTAMP);\n";
    }
    o << "INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, MODULID, MODULADI, ISLEMADI, ALACAK, DOVIZ, GCKOD, "
         "ACIKLAMA, ISLEMTIPI, SAVEUSER, SAVEDATE) VALUES ("
      << cari << ", 1, 'ISQLHRK" << tohum << "', '2026-05-10', '10:30', " << bid
      << ", 'MusCekBordro', 'Müşteri Çek Bordro', " << toplam
      << ", 'TL', 'G', 'ISQL, Müşteri Çek Bordrosu', 'MCB', 'Admin', CURRENT_TIMESTAMP);\n";
    o << "COMMIT;\n";
    return sql;
}

// The statements of a re-save with one line changed: the header, that line, the posting; one commit.
QString yenidenSql(qint64 bid, qint64 satirId, qint64 cari, int tohum)
{
    QString sql;
    QTextStream o(&sql);
    o << "UPDATE TBLCEKBORDRO SET DNMIDCEK=1, CARIID=" << cari
      << ", TARIH='2026-05-10', SAAT='10:30', BORDROTIPI='MCB', ACIKLAMA='ALINAN ÇEKLER', BRDTUTAR=" << 1000 + tohum
      << ", DOVIZ='TL', SAVEUSER='Admin', SAVEDATE=CURRENT_TIMESTAMP WHERE ID=" << bid << ";\n";
    o << "UPDATE TBLCEKKAYIT SET BORDROID='" << bid << "', DNMID=1, CEKNO='D" << tohum
      << "', TIPI='M', ASILCIRO='A', ASILBORCLU='BENCH', BANKAADI='ZİRAAT', IBANNO='', ACIKLAMA='', ALCARIID=" << cari
      << ", ALCARITARIH='2026-05-10', ALCARISAAT='10:31:00', VADETARIHI='2026-06-01', DOVIZ='TL', TUTAR=" << 500 + tohum
      << ", SAVEUSER='Admin', SAVEDATE=CURRENT_TIMESTAMP WHERE ID=" << satirId << ";\n";
    o << "UPDATE TBLCARIHAR SET CARIID=" << cari
      << ", DNMID=1, TARIH='2026-05-10', SAAT='10:30', MODULADI='MusCekBordro', ISLEMADI='Müşteri Çek Bordro', ALACAK="
      << 1000 + tohum << ", DOVIZ='TL', GCKOD='G', ACIKLAMA='ISQL', ISLEMTIPI='MCB', SAVEUSER='Admin', "
         "SAVEDATE=CURRENT_TIMESTAMP WHERE MODULID="
      << bid << " and MODULADI='MusCekBordro';\n";
    o << "COMMIT;\n";
    return sql;
}

// One run of isql-fb over the script, in milliseconds (-1 when it failed).
double isql(const QString &file, const QString &script, const QString &dir)
{
    const QString path = dir + QStringLiteral("/bench.sql");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    f.write(script.toUtf8());
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                        QStringLiteral("-user"), QStringLiteral("SYSDBA"), file, QStringLiteral("-i"), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", p.readAll().constData());
        return -1;
    }
    const QByteArray out = p.readAll();
    if (out.contains("Statement failed") || out.contains("SQLSTATE")) {
        std::fprintf(stderr, "isql-fb: %s\n", out.constData());
        return -1;
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });

    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    core::Session &s = core::session();
    const QString file = bench::doluSablon(dir, envInt("VELMORA_BENCH_MOVEMENTS", 200000));
    if (file.isEmpty())
        return 1;
    const int adet = envInt("VELMORA_BENCH_SLIPS", 10);

    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(params(file));
    app::altSistemleriKaydet();
    qint64 cari = 0;
    {
        db::Query q(dm->FDTransSORGU, QStringLiteral("select min(ID) from TBLCARIKAYIT"));
        q.open();
        q.next();
        cari = q.value(0).toInt64();
        q.close();
    }
    const cheques::BordroFarki &f = cheques::bordroFarki(cheques::BordroTuru::MusteriCek);

    int hata = 0;
    std::vector<double> yeni, yuzde, binde;
    std::vector<cheques::Bordro> yuzler;
    for (int k = 0; k < adet; ++k) {
        cheques::Bordro b = bordro(cari, 100, k);
        hata += !kaydet(f, b, &yeni);
        yuzler.push_back(b);
    }
    cheques::Bordro bin = bordro(cari, 1000, 9999);
    hata += !kaydet(f, bin, nullptr);
    // One line changed per re-save, the 100-line and the 1,000-line slip taking turns.
    for (int k = 0; k < adet; ++k) {
        cheques::Bordro &b = yuzler[size_t(k)];
        b.satirlar[50].no = QStringLiteral("D%1").arg(k);
        b.satirlar[50].tutar = decimal::Decimal::fromInteger(700 + k);
        hata += !kaydet(f, b, &yuzde);
        bin.satirlar[500].no = QStringLiteral("D%1").arg(k);
        bin.satirlar[500].tutar = decimal::Decimal::fromInteger(700 + k);
        hata += !kaydet(f, bin, &binde);
    }
    const qint64 satirId = yuzler.front().satirlar[10].id, bid = yuzler.front().id;
    dm->disconnect();

    // isql-fb on the same file: each script's best of the runs, less the best of an empty script's.
    std::vector<double> bos, isqlYeni, isqlYeniden;
    for (int k = 0; k < std::max(3, adet / 2); ++k) {
        bos.push_back(isql(file, QStringLiteral("COMMIT;\n"), dir.path()));
        isqlYeni.push_back(isql(file, yeniBordroSql(900000 + k, cari, 100, k), dir.path()));
        isqlYeniden.push_back(isql(file, yenidenSql(bid, satirId, cari, k), dir.path()));
    }
    for (const std::vector<double> *v : {&bos, &isqlYeni, &isqlYeniden})
        for (double d : *v)
            hata += d < 0;
    auto enIyi = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    const double acilis = enIyi(bos);
    const double iYeni = std::max(0.1, enIyi(isqlYeni) - acilis), iYeniden = std::max(0.1, enIyi(isqlYeniden) - acilis);
    const double mYeni = median(yeni), mYuz = median(yuzde), mBin = median(binde);
    std::printf("slip of 100 cheques saved: ours median %.2f ms of %zu; isql-fb %.2f ms (%.2f ms less %.2f ms "
                "attach); ratio %.2f (target 2.00)\n",
                mYeni, yeni.size(), iYeni, enIyi(isqlYeni), acilis, mYeni / iYeni);
    std::printf("100-line slip re-saved with one line changed: ours median %.2f ms; isql-fb %.2f ms; ratio %.2f "
                "(target 2.00)\n",
                mYuz, iYeniden, mYuz / iYeniden);
    std::printf("one line changed in a 1,000-line slip: median %.2f ms against %.2f ms in a 100-line slip; ratio "
                "%.2f (target 1.50)%s\n",
                mBin, mYuz, mYuz > 0 ? mBin / mYuz : 0.0, hata ? " - SOME SAVES FAILED" : "");
    return hata ? 1 : 0;
}
