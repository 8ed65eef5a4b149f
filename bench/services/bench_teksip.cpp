// Slips saved through the save protocol, and a quotation converted to an order. Part one: slips of 50 lines of
// 50 stock cards, each a new quotation saved (the header, its lines, the cards locked); the same inserts run first
// as one isql-fb script with one commit per slip on a copy of the same file. Part two: a stored quotation of 200
// lines turned into an order and that order saved, against saving an order of the same 200 lines made directly;
// medians of the rounds.
//   VELMORA_BENCH_SLIPS        slips (default 1000)
//   VELMORA_BENCH_LINES        lines per slip (default 50)
//   VELMORA_BENCH_CONVERSIONS  conversion rounds (default 20)
//   VELMORA_BENCH_CONV_LINES   lines of the converted quotation (default 200)

#include "bench/common/belgebench.h"
#include "bench/common/kayitbench.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/numberseries.h"
#include "platform/ui/message.h"
#include "services/teksip.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <vector>

namespace {

using bench::envInt;
using bench::freshCopy;
using bench::median;
using bench::params;
using bench::runIsql;
using bench::sqlText;

// isqlScript writes this date as literal text, and the delivery date 15 days later as
// '2026-05-25'. A change here has to be made there too, or the two runs store different slips.
const QDate kTarih(2026, 5, 10);
const int kKartSayisi = 50;

// g_base keeps the prepared state; g_database is the working copy that the saves write to and
// summary() reads.
QString g_base, g_database;
// Card IDs in the order makeBase inserted them, so index k belongs to barcode 869k and code FKk.
// kartOf divides by the size, so makeBase must have run before any line is built.
std::vector<qint64> g_kartlar;
// First ID above the slips already in the base. Both runs number from here, and summary() uses it
// to leave older rows out.
qint64 g_firstId = 0;

double miktarOf(int s) { return 1 + s % 7; }
double fiyatOf(int i, int s) { return 5 + (i + s) % 40 + 0.125; }
double kdvOf(int s) { return s % 3 == 0 ? 10 : 20; }
qint64 kartOf(int s) { return g_kartlar[size_t(s) % g_kartlar.size()]; }

services::TekSip fisOf(int i, const QString &tur)
{
    services::TekSip f;
    f.talepTuru = tur;
    f.tarih = kTarih;
    f.saat = QTime(10, 30);
    f.teslimTarihi = kTarih.addDays(15);
    f.firmaAdi = QStringLiteral("MÜŞTERİ %1").arg(i);
    f.telefon = QStringLiteral("0532 000 00 00");
    return f;
}

// Refills the same table for each slip; clear() keeps the previous slip's lines from being saved
// again.
void satirlariDoldur(ui::MemTable &t, int i, int satir)
{
    t.clear();
    for (int s = 0; s < satir; ++s) {
        const int r = t.appendRow();
        t.setValue(r, QStringLiteral("SPTKID"), qint64(0));
        t.setValue(r, QStringLiteral("STOKCINSI"), QString::number(kartOf(s)));
        t.setValue(r, QStringLiteral("BARKOD"), QStringLiteral("869%1").arg(s % kKartSayisi));
        t.setValue(r, QStringLiteral("FIRMAKOD"), QStringLiteral("FK%1").arg(s % kKartSayisi));
        t.setValue(r, QStringLiteral("BIRIM"), QStringLiteral("ADET"));
        t.setValue(r, QStringLiteral("MIKTAR"), miktarOf(s));
        t.setValue(r, QStringLiteral("FIYAT"), fiyatOf(i, s));
        t.setValue(r, QStringLiteral("KDV"), kdvOf(s));
        t.setValue(r, QStringLiteral("DOVIZ"), QStringLiteral("TL"));
    }
}

QString num(double d) { return QString::number(d, 'f', 4); }

// Builds the whole script as text. Values come from the same helpers that the protocol run uses,
// so that summary() can find equal results for both.
QString isqlScript(int n, int satir)
{
    QString kod;
    {
        // Only the last stored code is read from the base. The codes after it are derived in
        // memory, each from the one before.
        db::Connection c(params(g_base));
        db::Transaction tr(c);
        tr.start(true);
        kod = bench::lastCode(tr, "KOD", "TBLSPRSTEKLIF");
        tr.commit();
    }
    QString out;
    QTextStream ts(&out);
    ui::MemTable t(services::tekSipSatirAlanlari());
    for (int i = 0; i < n; ++i) {
        kod = database::TekSipKodUret(kod);
        // The ID is written out because the lines below need it as SPTKID. runProtocol sets the
        // generator so that its slips start at the same number.
        const qint64 id = g_firstId + i;
        const services::TekSip f = fisOf(i, services::TurTeklif);
        satirlariDoldur(t, i, satir);
        const services::TekSipToplami top = services::tekSipToplami(t);
        const QString now = sqlText(core::auditTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        ts << "INSERT INTO TBLSPRSTEKLIF (ID,KOD,TARIH,SAAT,TALEPTURU,MUSTERIADI,FIRMAYETKILI,SEVKADRES,TELEFON,FAKS,"
              "TEKLIFTARIHI,TESLIMTARIHI,EVRAKNO,ODEMESEKLI,TALEPTIPI,ACIKLAMALAR,TUTAR,DOVIZ,SAVEUSER,SAVEDATE) "
              "VALUES ("
           << id << "," << sqlText(kod) << ",'2026-05-10','10:30:00','TF'," << sqlText(f.firmaAdi) << ",'','',"
           << sqlText(f.telefon) << ",'','2026-05-10','2026-05-25','','','T',''," << num(top.net.toDouble())
           << ",'TL','Admin'," << now << ");\n";
        // NETTUTAR isn't among the columns although summary() adds it up, so for the script that
        // value is left to the database alone.
        for (int s = 0; s < satir; ++s)
            ts << "INSERT INTO TBLSPRSTEKLIFHAR (SPTKID,BARKOD,FIRMAKOD,STOKCINSI,BIRIM,MIKTAR,FIYAT,ISKONTO,KDV,DOVIZ,"
                  "GCKOD,ACIKLAMA) VALUES ("
               << id << ",'869" << s % kKartSayisi << "','FK" << s % kKartSayisi << "','" << kartOf(s) << "','ADET',"
               << num(miktarOf(s)) << "," << num(fiyatOf(i, s)) << ",NULL," << num(kdvOf(s)) << ",'TL','C','');\n";
        // One commit per slip matches the protocol run, which saves one slip per call. A single
        // commit at the end would make the script look faster than a fair comparison allows.
        ts << "COMMIT;\n";
    }
    return out;
}

// f is taken by reference because callers go on using it after the save: runConversions loads the
// stored quotation by teklif.id. The write callback also holds f and t by reference, so both must
// live until saveRecord returns.
core::SaveOutcome kaydet(services::TekSip &f, const ui::MemTable &t)
{
    core::SaveRequest r;
    r.date = f.tarih;
    // An id of 0 marks a new slip and gives an empty record ID; a slip with id 17 would be sent as
    // "17".
    r.recordId = f.id == 0 ? QString() : QString::number(f.id);
    r.table = QStringLiteral("TBLSPRSTEKLIF");
    r.cards = services::tekSipKartlari(f, t);
    r.write = [&f, &t](core::SaveWriter &w) { services::tekSipYaz(w, f, t); };
    return core::saveRecord(r);
}

void oturum()
{
    bench::belgeOturumu();
}

double runProtocol(int n, int satir, QString *error)
{
    oturum();
    core::TfrmDmDac dm;
    dm.connect(params(g_database));
    // The generator is set one below the first wanted ID, since the next value drawn is one
    // higher: for g_firstId = 1 it is set to 0.
    db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLSPRSTEKLIF_ID TO %1").arg(g_firstId - 1)).execute();
    dm.FDTransSORGU.commitRetaining();
    ui::MemTable t(services::tekSipSatirAlanlari());
    int kaydedilen = 0;
    // Connecting and setting the generator stay outside the measured time, while building each
    // slip and its lines is inside it.
    QElapsedTimer e;
    e.start();
    for (int i = 0; i < n; ++i) {
        services::TekSip f = fisOf(i, services::TurTeklif);
        satirlariDoldur(t, i, satir);
        // The comparison counts as 1 or 0. A failed save doesn't stop the loop; the shortfall is
        // reported afterwards, so 997 good saves of 1000 read "3 of 1000 saves failed".
        kaydedilen += kaydet(f, t) == core::SaveOutcome::Done;
        QApplication::processEvents();
    }
    const double sure = e.nsecsElapsed() / 1e9;
    if (kaydedilen != n)
        *error = QStringLiteral("%1 of %2 saves failed").arg(n - kaydedilen).arg(n);
    dm.disconnect();
    return sure;
}

// Reduces a run to five figures that can be compared. The distinct count of KOD shows repeated
// codes, which the plain row count would miss. The last argument has to match the number of
// columns selected.
QString summary()
{
    return bench::summaryOf(g_database,
                            QStringLiteral(
                                "select (select count(*) from TBLSPRSTEKLIF where ID >= :F), "
                                "(select sum(CAST(TUTAR AS NUMERIC(18,4))) from TBLSPRSTEKLIF where ID >= :F), "
                                "(select count(distinct KOD) from TBLSPRSTEKLIF where ID >= :F), "
                                "(select count(*) from TBLSPRSTEKLIFHAR where SPTKID >= :F), "
                                "(select sum(CAST(NETTUTAR AS NUMERIC(18,4))) from TBLSPRSTEKLIFHAR where SPTKID >= :F) "
                                "from RDB$DATABASE"),
                            g_firstId, 5);
}

// Part two: per round, the conversion of a stored 200-line quotation saved as an order, and a direct order of the
// same lines saved.
bool runConversions(int rounds, int satir, double *donusum, double *dogrudan, QString *error)
{
    oturum();
    core::TfrmDmDac dm;
    dm.connect(params(g_database));
    ui::MemTable t(services::tekSipSatirAlanlari());
    std::vector<double> a, b;
    // The first error ends the rounds, since the loop condition tests it as well as the count.
    for (int i = 0; i < rounds && error->isEmpty(); ++i) {
        // The quotation is saved before the clock starts, so its cost belongs to neither of the
        // two measurements.
        services::TekSip teklif = fisOf(i, services::TurTeklif);
        satirlariDoldur(t, i, satir);
        if (kaydet(teklif, t) != core::SaveOutcome::Done) {
            *error = QStringLiteral("the quotation was not saved");
            break;
        }
        QApplication::processEvents();

        QElapsedTimer e;
        e.start();
        // As the form does it: the stored quotation loaded, converted, its lines into the order's table, saved.
        std::optional<services::TekSipKaydi> k = services::tekSipYukle(dm, teklif.id);
        // Source lines and order lines are kept in separate tables: the conversion reads kaynak,
        // and its result is appended to the empty siparis.
        ui::MemTable kaynak(services::tekSipSatirAlanlari());
        services::tekSipSatirlariniYukle(dm, teklif.id, kaynak);
        std::optional<services::TekSipDonusumu> d = services::tekSipDonustur(k->fis, kaynak);
        ui::MemTable siparis(services::tekSipSatirAlanlari());
        services::tekSipSatirlariEkle(siparis, d->satirlar);
        // Set after the conversion, so the saved order carries the quotation's customer name
        // whatever the conversion left in that field.
        d->fis.firmaAdi = teklif.firmaAdi;
        const bool ok1 = kaydet(d->fis, siparis) == core::SaveOutcome::Done;
        QApplication::processEvents();
        a.push_back(e.nsecsElapsed() / 1e9);

        // The second measurement includes building the slip and its lines, as the first includes
        // loading and converting them.
        e.restart();
        services::TekSip dogru = fisOf(i, services::TurSiparis);
        ui::MemTable dt(services::tekSipSatirAlanlari());
        satirlariDoldur(dt, i, satir);
        const bool ok2 = kaydet(dogru, dt) == core::SaveOutcome::Done;
        QApplication::processEvents();
        b.push_back(e.nsecsElapsed() / 1e9);
        // Both saves are judged only after their times are stored. The error set here then ends
        // the loop and makes the function return false.
        if (!ok1 || !ok2)
            *error = QStringLiteral("a conversion or order save failed");
    }
    dm.disconnect();
    *donusum = median(a);
    *dogrudan = median(b);
    return error->isEmpty();
}

bool makeBase(const QString &dir, QString *error)
{
    g_base = dir + QStringLiteral("/BASE.FDB");
    // QFile::copy doesn't overwrite, so this also fails when the folder already has a BASE.FDB.
    if (!QFile::copy(QStringLiteral(VELMORA_TEMPLATE_FDB), g_base)) {
        *error = QStringLiteral("cannot copy the template");
        return false;
    }
    // The copy takes over the template's permissions, which may be read-only, and the inserts
    // below need a writable file.
    QFile::setPermissions(g_base, QFile::ReadOwner | QFile::WriteOwner);
    db::Connection c(params(g_base));
    db::Transaction tr(c);
    tr.start();
    for (int k = 0; k < kKartSayisi; ++k) {
        db::Query q(tr, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, "
                                       "KAYITDURUM) VALUES (:K, :F, :A, 'ADET', :B, 'Aktif') RETURNING ID"));
        q.setParam(QStringLiteral("K"), QStringLiteral("S%1").arg(k));
        q.setParam(QStringLiteral("F"), QStringLiteral("FK%1").arg(k));
        q.setParam(QStringLiteral("A"), QStringLiteral("ÜRÜN %1").arg(k));
        q.setParam(QStringLiteral("B"), QStringLiteral("869%1").arg(k));
        q.open();
        q.next();
        g_kartlar.push_back(q.value(0).toInt64());
        q.close();
    }
    // On an empty table max(ID) is null; coalesce turns it into 0, and the first ID becomes 1.
    db::Query m(tr, QStringLiteral("select coalesce(max(ID),0) from TBLSPRSTEKLIF"));
    m.open();
    m.next();
    g_firstId = m.value(0).toInt64() + 1;
    m.close();
    // The cards must be committed before the file is copied, as both runs and the conversions
    // refer to them by ID.
    tr.commit();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::BelgeBenchi benchi(argc, argv);
    g_database = benchi.veritabani();
    QString error;
    if (!makeBase(benchi.klasor(), &error))
        return bench::hataIleBit(error);
    const int n = envInt("VELMORA_BENCH_SLIPS", 1000);
    const int satir = envInt("VELMORA_BENCH_LINES", 50);
    const int turlar = envInt("VELMORA_BENCH_CONVERSIONS", 20);
    const int donusumSatiri = envInt("VELMORA_BENCH_CONV_LINES", 200);
    std::printf("%d slips of %d lines to save; %d conversions of a %d-line quotation\n", n, satir, turlar,
                donusumSatiri);

    // Filled by the lambda below, which captures it by reference, so it holds a value only once
    // the comparison has run the protocol.
    double protokol = 0;
    const bench::KayitKarsilastirma k = bench::kayitlariKarsilastir(
        g_base, g_database, [&] { return isqlScript(n, satir); }, [&] { protokol = runProtocol(n, satir, &error); },
        summary, &error);
    const double isql = k.isql;
    double donusum = 0, dogrudan = 0;
    // The conversions start from a fresh copy of the base, so the slips saved in part one don't
    // weigh on them. The copy is skipped after an earlier error.
    if (error.isEmpty() && freshCopy(g_base, g_database, &error))
        runConversions(turlar, donusumSatiri, &donusum, &dogrudan, &error);
    // One check serves the comparison, the copy and the conversions, because all of them report
    // through the same string.
    if (!error.isEmpty())
        return bench::hataIleBit(error);
    std::printf("isql-fb script %.3f s (%.2f ms a slip); protocol %.3f s (%.2f ms a slip); results %s\n", isql,
                1000 * isql / n, protokol, 1000 * protokol / n, k.results());
    std::printf("ratio protocol / isql-fb %.2f (target <= 2.00)\n", protokol / isql);
    std::printf("conversion to an order saved %.2f ms, an order saved %.2f ms (medians)\n", 1000 * donusum,
                1000 * dogrudan);
    std::printf("ratio conversion / order save %.2f (target <= 2.00)\n", donusum / dogrudan);
    // The exit code depends on whether both runs left equal results. The ratios are printed with
    // their targets but don't decide it.
    return bench::sonuclarAyni(k) ? 0 : 1;
}
