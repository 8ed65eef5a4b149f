// Service invoices saved through the save protocol on a shop-sized database: 5,000 accounts with 500,000 ledger
// rows and the index list of a new database. Each invoice is a closed service sale of 20 lines paid cash, with an
// account: the header, the lines, two account rows and a cash row. The same inserts run first as one isql-fb script
// with one commit per invoice on a copy of the same file; then the protocol saves them with the account list open,
// each save refreshing it and the window's events run before the next save, as a user waits for them.
//   VELMORA_BENCH_INVOICES     invoices (default 1000)
//   VELMORA_BENCH_LINES        lines per invoice (default 20)
//   VELMORA_BENCH_MOVEMENTS    ledger rows of the file (default 500000)
//   VELMORA_BENCH_BASE         a file to keep the filled database in (filled when missing, used when there)

#include "accounts/uCariListe.h"
#include "bench/accounts/fill.h"
#include "bench/common/belgebench.h"
#include "bench/common/kayitbench.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/numberseries.h"
#include "database/src/schema.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"
#include "services/hizfatura.h"
#include "services/komutlar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::freshCopy;
using bench::median;
using bench::params;
using bench::runIsql;
using bench::sqlText;

const QDate kTarih(2026, 5, 10);
const QTime kSaat(10, 30);

QString g_base, g_database;
qint64 g_firstCari = 0, g_lastCari = 0, g_kasa = 0;
qint64 g_firstDocId = 0; // above every service invoice and every link of the filled ledgers

qint64 cariOf(int i) { return g_firstCari + (qint64(i) * 7919) % (g_lastCari - g_firstCari + 1); }
double miktarOf(int s) { return 1 + s % 5; }
double fiyatOf(int i, int s) { return 10 + (i + s) % 90 + 0.25; }
double kdvOf(int s) { return s % 3 == 0 ? 10 : 20; }

// The invoice as the form hands it over, and its lines.
services::HizFatura faturaOf(int i)
{
    services::HizFatura f;
    f.islemTipi = services::IslemSatis;
    f.gcKod = QStringLiteral("G");
    f.cariId = cariOf(i);
    f.tarih = kTarih;
    f.saat = kSaat;
    f.firmaAdi = QStringLiteral("FİRMA %1").arg(i);
    f.faturaNo = QStringLiteral("H-%1").arg(i);
    f.kapali = true;
    f.odeme = services::OdemeSekli::Nakit;
    f.kasaId = g_kasa;
    f.ilgiliNot = services::NotYeri;
    return f;
}

void satirlariDoldur(ui::MemTable &t, int i, int satir)
{
    t.clear();
    for (int s = 0; s < satir; ++s) {
        const int r = t.appendRow();
        t.setValue(r, QStringLiteral("TNMID"), qint64(0));
        t.setValue(r, QStringLiteral("CINS"), QStringLiteral("HİZMET %1").arg(s));
        t.setValue(r, QStringLiteral("BIRIM"), QStringLiteral("SAAT"));
        t.setValue(r, QStringLiteral("MIKTAR"), miktarOf(s));
        t.setValue(r, QStringLiteral("FIYAT"), fiyatOf(i, s));
        t.setValue(r, QStringLiteral("KDV"), kdvOf(s));
    }
}

QString num(double d) { return QString::number(d, 'f', 4); }

// The same inserts, one commit per invoice: the header with the id the postings need, the lines, the account rows
// "HizFatura" and "HizFaturaTh" and the cash row, the codes following their series.
QString isqlScript(int n, int satir)
{
    auto [fatKod, cariKod, kasaKod] = bench::lastCodes(g_base);
    {
        db::Connection c(params(g_base));
        db::Transaction tr(c);
        tr.start(true);
        fatKod = bench::lastCode(tr, "FATKOD", "TBLHIZFATURA");
        tr.commit();
    }
    QString out;
    QTextStream ts(&out);
    const QString tarih = QStringLiteral("'2026-05-10'"), saat = QStringLiteral("'10:30:00'");
    const QString tarihMetni = kTarih.toString(QStringLiteral("dd.MM.yyyy"));
    ui::MemTable t(services::hizFaturaSatirAlanlari());
    for (int i = 0; i < n; ++i) {
        fatKod = database::HizFaturaKodUret(fatKod);
        const qint64 id = g_firstDocId + i;
        const services::HizFatura f = faturaOf(i);
        satirlariDoldur(t, i, satir);
        const services::HizFaturaToplami top = services::hizFaturaToplami(t, f.tevkifat);
        const QString net = num(top.fatTutar.toDouble());
        const QString now = sqlText(core::auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ts << "INSERT INTO TBLHIZFATURA (ID,CARIID,KASAID,DNMID,FATKOD,TARIH,FATURATARIH,SAAT,FATURASAAT,ISLEMTIPI,"
              "FIRMAADI,FATURANO,FATURATURU,FATTUTAR,FATINDIRIM,KDVTUTAR,VADEDRM,DOVIZ,GCKOD,ILGILINOT,ACIKLAMA1,"
              "SAVEUSER,SAVEDATE) VALUES ("
           << id << "," << f.cariId << "," << g_kasa << ",1," << sqlText(fatKod) << "," << tarih << "," << tarih
           << "," << saat << "," << saat << ",'HSF'," << sqlText(f.firmaAdi) << "," << sqlText(f.faturaNo)
           << ",'Kapalı'," << net << ",0," << num(top.kdvTutar.toDouble()) << ",'T','TL','G','','','Admin'," << now
           << ");\n";
        for (int s = 0; s < satir; ++s)
            ts << "INSERT INTO TBLHIZFATURAHAR (FATID,TNMID,KOD,CINS,MIKTAR,BIRIM,FIYAT,KDV,GCKOD,DOVIZ,AMBALAJDURUM) "
                  "VALUES ("
               << id << ",0,''," << sqlText(QStringLiteral("HİZMET %1").arg(s)) << "," << miktarOf(s) << ",'SAAT',"
               << num(fiyatOf(i, s)) << "," << kdvOf(s) << ",'G','TL','');\n";
        const QString bas = tarihMetni + QLatin1Char(' ') + f.faturaNo + QLatin1Char(' ') + fatKod + QStringLiteral(", ");
        const bench::ScriptBelgesi b{id, f.cariId, f.faturaNo, tarih, saat, net, now};
        cariKod = database::CariHarKodUret(cariKod);
        bench::cariHarSatiri(ts, b, "HizFatura", true, "HSF", bas, cariKod);
        cariKod = database::CariHarKodUret(cariKod);
        bench::cariHarSatiri(ts, b, "HizFaturaTh", false, "HFT", bas, cariKod);
        kasaKod = database::KasaHarKodUret(kasaKod);
        bench::kasaHarSatiri(ts, b, g_kasa, "HizFaturaTh", "HFT", bas + f.firmaAdi, kasaKod);
        ts << "COMMIT;\n";
    }
    return out;
}

struct Sonuc
{
    double toplam = 0;
    std::vector<double> kayit; // per save, seconds
};

Sonuc runProtocol(int n, int satir, QString *error)
{
    bench::belgeOturumu();
    core::TfrmDmDac dm;
    dm.connect(params(g_database));
    db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLHIZFATURA_ID TO %1").arg(g_firstDocId - 1)).execute();
    dm.FDTransSORGU.commitRetaining();
    services::komutlariKaydet();

    Sonuc sonuc;
    accounts::TfrmCariListe *cariler = accounts::cariListeAc();
    cariler->resize(1200, 800);
    QApplication::processEvents();
    if (cariler->grCariListe->view()->rowCount() == 0)
        *error = QStringLiteral("the account list shows no rows");
    ui::MemTable t(services::hizFaturaSatirAlanlari());
    int kaydedilen = 0;
    for (int i = 0; i < n && error->isEmpty(); ++i) {
        services::HizFatura f = faturaOf(i);
        satirlariDoldur(t, i, satir);
        core::SaveRequest r;
        r.form = nullptr;
        r.date = f.tarih;
        r.table = QStringLiteral("TBLHIZFATURA");
        r.cards = services::hizFaturaKartlari(f, t);
        r.lockedChecks = [&dm, &f] { return !services::hizFaturaNoKontrol(dm, f); };
        r.write = [&f, &t](core::SaveWriter &w) { services::hizFaturaYaz(w, f, t); };
        QElapsedTimer e;
        e.start();
        kaydedilen += core::saveRecord(r) == core::SaveOutcome::Done;
        QApplication::processEvents();
        sonuc.kayit.push_back(e.nsecsElapsed() / 1e9);
    }
    for (double d : sonuc.kayit)
        sonuc.toplam += d;
    if (error->isEmpty() && kaydedilen != n)
        *error = QStringLiteral("%1 of %2 saves failed").arg(n - kaydedilen).arg(n);
    delete cariler;
    QApplication::processEvents();
    dm.disconnect();
    return sonuc;
}

// What a run left: invoices, lines, their amounts and postings.
QString summary()
{
    return bench::summaryOf(g_database,
                            QStringLiteral(
                                "select (select count(*) from TBLHIZFATURA where ID >= :F), "
                                "(select sum(CAST(FATTUTAR AS NUMERIC(18,4))) from TBLHIZFATURA where ID >= :F), "
                                "(select count(*) from TBLHIZFATURAHAR where FATID >= :F), "
                                "(select sum(CAST(NETTUTAR AS NUMERIC(18,4))) from TBLHIZFATURAHAR where FATID >= :F), "
                                "(select count(*) from TBLCARIHAR where MODULADI in ('HizFatura','HizFaturaTh') and MODULID >= :F), "
                                "(select sum(CAST(BORC AS NUMERIC(18,4))) from TBLCARIHAR where MODULADI='HizFatura' and MODULID >= :F), "
                                "(select sum(CAST(ALACAK AS NUMERIC(18,4))) from TBLKASAHAR where MODULADI='HizFaturaTh' and MODULID >= :F) "
                                "from RDB$DATABASE"),
                            g_firstDocId, 7);
}

// The accounts and their ledger, then the index list a new database gets.
void fill()
{
    bench::doldur(g_base, bench::kKartSayisi, envInt("VELMORA_BENCH_MOVEMENTS", bench::kHareketSayisi), bench::kTohum,
                  false);
    bench::indeksleriKur(g_base);
}

bool makeBase(const QString &dir, QString *error)
{
    if (!bench::filledBase(QStringLiteral(VELMORA_TEMPLATE_FDB), dir, &g_base, fill, error))
        return false;
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start(true);
    db::Query q(tr, QStringLiteral(
                        "select (select min(ID) from TBLCARIKAYIT), (select max(ID) from TBLCARIKAYIT), "
                        "(select min(ID) from TBLKASAKAYIT), (select coalesce(max(ID),0) from TBLHIZFATURA), "
                        "(select coalesce(max(MODULID),0) from TBLCARIHAR where MODULADI in ('HizFatura','HizFaturaTh')), "
                        "(select coalesce(max(MODULID),0) from TBLKASAHAR where MODULADI='HizFaturaTh') from RDB$DATABASE"));
    q.open();
    q.next();
    g_firstCari = q.value(0).toInt64();
    g_lastCari = q.value(1).toInt64();
    g_kasa = q.value(2).toInt64();
    g_firstDocId = std::max({q.value(3).toInt64(), q.value(4).toInt64(), q.value(5).toInt64()}) + 1;
    tr.commit();
    if (g_kasa == 0 || g_lastCari == 0) {
        *error = QStringLiteral("the filled file has no cash box or no account");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::BelgeBenchi benchi(argc, argv);
    g_database = benchi.veritabani();
    QString error;
    QElapsedTimer doldurma;
    doldurma.start();
    if (!makeBase(benchi.klasor(), &error))
        return bench::hataIleBit(error);
    const int n = envInt("VELMORA_BENCH_INVOICES", 1000);
    const int satir = envInt("VELMORA_BENCH_LINES", 20);
    std::printf("filled in %.1f s: %d service invoices of %d lines to save\n", doldurma.nsecsElapsed() / 1e9, n, satir);

    Sonuc p;
    const bench::KayitKarsilastirma k = bench::kayitlariKarsilastir(
        g_base, g_database, [&] { return isqlScript(n, satir); }, [&] { p = runProtocol(n, satir, &error); }, summary,
        &error);
    const double isql = k.isql;
    if (!error.isEmpty())
        return bench::hataIleBit(error);
    std::printf("isql-fb script %.3f s (%.2f ms an invoice); protocol with the account list open %.3f s "
                "(%.2f ms an invoice, median %.2f ms); results %s\n",
                isql, 1000 * isql / n, p.toplam, 1000 * p.toplam / n, 1000 * median(p.kayit),
                k.results());
    std::printf("ratio protocol / isql-fb %.2f (target <= 2.00)\n", p.toplam / isql);
    return bench::sonuclarAyni(k) ? 0 : 1;
}
