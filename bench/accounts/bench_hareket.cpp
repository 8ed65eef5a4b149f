// The movement list ("Hareket Listesi") on its account page over a ledger of 500,000 movements, as the user opens
// it: the page's query read, the grid filled and painted.
//   BM_HareketListesiAc      the first opening in this process (run it alone, in a fresh process: the engine's
//                            page cache cold), counter first_ms
//   BM_HareketListesiBellek  the memory: the page's pages read once by a count first (so the engine's own cache
//                            is not taken for the list's), then the heap the open window holds per row
//                            (bytes_per_row; result_bytes_per_row: the rows alone), the process's RSS before, open and after the window is closed (MB)
//   BM_HareketListesiKayit   saves of cash sales (the header, the account's posting and the cash box's; every
//                            second one edited after) through the save protocol on a copy of the file, in phases
//                            taking turns: no window open, then the movement list open on its account page; each
//                            save timed with the window's events run after it. Counters: the per-save medians
//                            plain_ms / list_ms and processor plain_cpu_ms / list_cpu_ms, and their ratios
//   VELMORA_BENCH_FILE       a database filled by `velmora_bench_accounts_gen fill`
//   VELMORA_BENCH_DOCS       documents of the save benchmark (default 120)
#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "accounts/uHareketListesi.h"
#include "bench/common/ekranbench.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

void baglan()
{
    bench::veriModulunuBagla(qEnvironmentVariable("VELMORA_BENCH_FILE"));
    static QTemporaryDir program;
    core::session().setFolders(program.path(), program.path());
}

// The process's resident size, MB (VmRSS of /proc/self/status).
double rssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Heap bytes in use.
double heapBytes()
{
    return double(mallinfo2().uordblks) + double(mallinfo2().hblkhd);
}

accounts::TfrmHareketListesi *ac()
{
    accounts::TfrmHareketListesi *l = accounts::hareketListesiAc(accounts::TfrmHareketListesi::SayfaCari);
    l->resize(1200, 800);
    l->grCariDBTableView1->repaint();
    QApplication::processEvents();
    return l;
}

void kapat(accounts::TfrmHareketListesi *l)
{
    delete l;
    QApplication::processEvents();
}

void BM_HareketListesiAc(benchmark::State &state)
{
    baglan();
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        accounts::TfrmHareketListesi *l = ac();
        sure.bitti();
        satir = l->grCariDBTableView1->view()->rowCount();
        state.PauseTiming();
        kapat(l);
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_HareketListesiAc)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HareketListesiBellek(benchmark::State &state)
{
    baglan();
    // The engine's cache filled with the page's data pages first, as it will be after the window.
    {
        db::Query say(core::frmDmDac->FDTransSORGU,
                      QStringLiteral("select count(*) from (") + accounts::Sql::cariHareket() + QStringLiteral(")"));
        say.openAll();
    }
    // One opening and closing first: what the window and its grid make once (styles, fonts) is not the rows'.
    accounts::hareketRaporSorgulariniKaydet();
    kapat(ac());
    malloc_trim(0);
    int satir = 0;
    double once = 0, acik = 0, sonra = 0, satirBasi = 0, sonucBasi = 0;
    {
        // The result alone, as the page reads it: what the rows cost without the grid.
        const double heap = heapBytes();
        const db::RowSet rs = accounts::raporSorgusuOku(accounts::Sorgu::QryCariHareket);
        sonucBasi = rs.rowCount() ? (heapBytes() - heap) / rs.rowCount() : 0;
    }
    malloc_trim(0);
    for (auto _ : state) {
        once = rssMb();
        const double heap = heapBytes();
        accounts::TfrmHareketListesi *l = ac();
        satir = l->grCariDBTableView1->view()->rowCount();
        satirBasi = satir ? (heapBytes() - heap) / satir : 0;
        acik = rssMb();
        kapat(l);
        sonra = rssMb();
    }
    state.counters["rows"] = satir;
    state.counters["bytes_per_row"] = satirBasi;
    state.counters["result_bytes_per_row"] = sonucBasi;
    state.counters["rss_before_mb"] = once;
    state.counters["rss_open_mb"] = acik;
    state.counters["rss_after_mb"] = sonra;
}
BENCHMARK(BM_HareketListesiBellek)->Unit(benchmark::kMillisecond)->Iterations(1);

// The saves of the benchmark: one cash sale of card `cari` into box `kasa`, or its edit (the header by its ID, the
// postings by their link), as the documents write them.
struct Satis
{
    qint64 cari = 0, kasa = 0, fatId = 0;
    double tutar = 0;
};

const QDate kTarih(2026, 5, 10);

void postingEkle(core::SaveWriter &w, const char *tablo, const Satis &s, const QString &kod)
{
    const core::Session &o = core::session();
    const bool cariMi = qstrcmp(tablo, "TBLCARIHAR") == 0;
    core::Params p{{QStringLiteral("C"), s.cari},   {QStringLiteral("DN"), o.DonemID},
                   {QStringLiteral("KOD"), kod},    {QStringLiteral("T"), kTarih},
                   {QStringLiteral("MID"), s.fatId}, {QStringLiteral("TU"), s.tutar},
                   {QStringLiteral("U"), o.KullaniciAdi}, {QStringLiteral("SD"), core::auditTime()}};
    if (cariMi)
        w.insertLarge(QStringLiteral("TBLCARIHAR"),
                      QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,BORC,DOVIZ,"
                                     "GCKOD,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:C,:DN,:KOD,:T,'10:30',:MID,'Fatura',:TU,"
                                     "'TL','G','SF',:U,:SD) RETURNING ID"),
                      p);
    else {
        p.emplace_back(QStringLiteral("K"), s.kasa);
        w.insertLarge(QStringLiteral("TBLKASAHAR"),
                      QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,ALACAK,"
                                     "DOVIZ,GCKOD,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:K,:C,:DN,:KOD,:T,'10:30',:MID,"
                                     "'Fatura',:TU,'TL','G','SF',:U,:SD) RETURNING ID"),
                      p);
    }
}

void satisYaz(core::SaveWriter &w, Satis &s)
{
    const core::Session &o = core::session();
    s.fatId = w.insertLarge(
        QStringLiteral("TBLFATURABAS"),
        QStringLiteral("INSERT INTO TBLFATURABAS (FATKOD,ISLEMTIPI,CARIID,KASAID,DNMID,TARIH,SAAT,FATTUTAR,DOVIZ,GCKOD,"
                       "SAVEUSER,SAVEDATE) VALUES (:FK,'SF',:C,:K,:DN,:T,'10:30',:TU,'TL','C',:U,:SD) RETURNING ID"),
        {{QStringLiteral("FK"), w.nextCode(QStringLiteral("TBLFATURABAS"), QStringLiteral("FATKOD"))},
         {QStringLiteral("C"), s.cari}, {QStringLiteral("K"), s.kasa}, {QStringLiteral("DN"), o.DonemID},
         {QStringLiteral("T"), kTarih}, {QStringLiteral("TU"), s.tutar}, {QStringLiteral("U"), o.KullaniciAdi},
         {QStringLiteral("SD"), core::auditTime()}});
    postingEkle(w, "TBLCARIHAR", s, w.nextCode(QStringLiteral("TBLCARIHAR")));
    postingEkle(w, "TBLKASAHAR", s, w.nextCode(QStringLiteral("TBLKASAHAR")));
}

void satisDuzelt(core::SaveWriter &w, const Satis &s)
{
    w.updateRecord(QStringLiteral("TBLFATURABAS"), QStringLiteral("UPDATE TBLFATURABAS SET FATTUTAR=:T WHERE ID=:FID"),
                   {{QStringLiteral("T"), s.tutar}, {QStringLiteral("FID"), s.fatId}});
    for (const char *tablo : {"TBLCARIHAR", "TBLKASAHAR"}) {
        core::PostingWrite p;
        p.table = QString::fromLatin1(tablo);
        p.moduleId = s.fatId;
        p.moduleName = QStringLiteral("Fatura");
        p.updateSql = QStringLiteral("UPDATE %1 SET %2=:B WHERE (MODULID=:MDLID) and (MODULADI='Fatura')")
                          .arg(p.table, qstrcmp(tablo, "TBLCARIHAR") == 0 ? QStringLiteral("BORC") : QStringLiteral("ALACAK"));
        p.updateParams = {{QStringLiteral("B"), s.tutar}};
        p.insert = [&s, tablo](core::SaveWriter &sw, const QString &kod) { postingEkle(sw, tablo, s, kod); };
        w.writePosting(p);
    }
}

double islemciSaniye()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double ortanca(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_HareketListesiKayit(benchmark::State &state)
{
    // The saves write: a copy of the file, made once.
    static QTemporaryDir kopyaKlasoru;
    const QString kopya = kopyaKlasoru.filePath(QStringLiteral("KAYIT.FDB"));
    if (!QFile::exists(kopya)) {
        QFile::copy(qEnvironmentVariable("VELMORA_BENCH_FILE"), kopya);
        QFile(kopya).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    bench::veriModulunuBagla(kopya);
    static QTemporaryDir program;
    core::Session &o = core::session();
    o.setFolders(program.path(), program.path());
    o.KullaniciAdi = QStringLiteral("Admin");
    o.YetkiEkle = o.YetkiDuzenle = o.YetkiSil = 1;
    o.DonemID = 1;
    o.DonemBaslama = QDate(2026, 1, 1);
    o.DonemBitis = QDate(2026, 12, 31);
    core::TfrmDmDac &dm = *core::frmDmDac;
    qint64 ilk = 0, son = 0, kasa = 0;
    {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select (select min(ID) from TBLCARIKAYIT), (select max(ID) from "
                                                    "TBLCARIKAYIT), (select min(ID) from TBLKASAKAYIT), (select "
                                                    "coalesce(max(MODULID), 0) from TBLCARIHAR where MODULADI='Fatura') "
                                                    "from RDB$DATABASE"));
        q.open();
        q.next();
        ilk = q.value(0).toInt64();
        son = q.value(1).toInt64();
        kasa = q.value(2).toInt64();
        const qint64 fatura = q.value(3).toInt64();
        q.close();
        // New documents' ids above every "Fatura" link of the file, so that an edit finds its own postings only.
        db::Query(dm.FDTransSORGU, QStringLiteral("SET GENERATOR GEN_TBLFATURABAS_ID TO %1").arg(fatura)).execute();
        dm.FDTransSORGU.commitRetaining();
    }
    const int n = qMax(12, qEnvironmentVariableIntValue("VELMORA_BENCH_DOCS") > 0
                               ? qEnvironmentVariableIntValue("VELMORA_BENCH_DOCS")
                               : 120);
    std::vector<double> duz, liste, duzIslemci, listeIslemci;
    int basarisiz = 0, satir = 0;
    for (auto _ : state) {
        std::vector<Satis> satislar(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            satislar[std::size_t(i)] = Satis{ilk + (qint64(i) * 7919) % (son - ilk + 1), kasa, 0, 100.0 + i % 50};
        // Six phases taking turns, so that the file's growth and the machine's moods fall on both sides alike.
        for (int faz = 0; faz < 6; ++faz) {
            const bool acik = faz % 2 == 1;
            accounts::TfrmHareketListesi *l = acik ? ac() : nullptr;
            if (l)
                satir = l->grCariDBTableView1->view()->rowCount();
            const auto olc = [&](core::SaveRequest &r) {
                QElapsedTimer t;
                t.start();
                const double c = islemciSaniye();
                basarisiz += core::saveRecord(r) != core::SaveOutcome::Done;
                QApplication::processEvents();
                (acik ? liste : duz).push_back(double(t.nsecsElapsed()) / 1e6);
                (acik ? listeIslemci : duzIslemci).push_back((islemciSaniye() - c) * 1000);
            };
            for (int i = n * faz / 6; i < n * (faz + 1) / 6; ++i) {
                Satis &s = satislar[std::size_t(i)];
                core::SaveRequest r;
                r.date = kTarih;
                r.table = QStringLiteral("TBLFATURABAS");
                r.cards = {core::CardRef{QStringLiteral("TBLCARIKAYIT"), s.cari},
                           core::CardRef{QStringLiteral("TBLKASAKAYIT"), s.kasa}};
                r.write = [&s](core::SaveWriter &w) { satisYaz(w, s); };
                olc(r);
                if (i % 2 == 0) {
                    s.tutar += 0.25;
                    core::SaveRequest d = r;
                    d.recordId = QString::number(s.fatId);
                    d.write = [&s](core::SaveWriter &w) { satisDuzelt(w, s); };
                    olc(d);
                }
            }
            if (l) {
                // What the list shows after the saves is what a full read gives.
                const db::RowSet gosterilen =
                    dynamic_cast<const ui::RowSetData &>(*l->grCariDBTableView1->view()->data()).rowSet();
                l->barYenileClick();
                if (!(gosterilen == dynamic_cast<const ui::RowSetData &>(*l->grCariDBTableView1->view()->data()).rowSet()))
                    state.SkipWithError("the movement list's rows differ from a full read after the saves");
                kapat(l);
            }
        }
    }
    if (basarisiz)
        state.SkipWithError(QStringLiteral("%1 saves failed").arg(basarisiz).toStdString().c_str());
    state.counters["rows"] = satir;
    state.counters["plain_ms"] = ortanca(duz);
    state.counters["list_ms"] = ortanca(liste);
    state.counters["plain_cpu_ms"] = ortanca(duzIslemci);
    state.counters["list_cpu_ms"] = ortanca(listeIslemci);
    state.counters["ratio"] = ortanca(duz) > 0 ? ortanca(liste) / ortanca(duz) : 0;
    state.counters["cpu_ratio"] = ortanca(duzIslemci) > 0 ? ortanca(listeIslemci) / ortanca(duzIslemci) : 0;
}
BENCHMARK(BM_HareketListesiKayit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return bench::ekranBenchMain(argc, argv);
}
