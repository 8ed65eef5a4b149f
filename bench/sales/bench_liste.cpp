// The receipt list over 100,000 documents with 500,000 lines, opened as the user opens it (the header query read,
// the grid filled and painted, the focused document's lines read), and a goods invoice saved with the list open
// against the same save with the list closed.
//   bench_sales_liste fill FILE    fills a copy of the template (VELMORA_BENCH_DOCS documents, default 100000, of
//                                  VELMORA_BENCH_DOC_LINES lines each, default 5), with the index list
//   bench_sales_liste select       prints the list's header query as the list opens it, for isql-fb
//   bench_sales_liste kaydet FILE  VELMORA_BENCH_SAVES invoices (default 30) of VELMORA_BENCH_LINES lines (default
//                                  50, as bench_sales_save) saved in rounds taking turns, the list closed and open;
//                                  prints the medians and their ratio
//   bench_sales_liste satir FILE   one row put in and taken out again through the list's data with the list shown:
//                                  at row 0 of every document against the end of a list of its first 100 rows
//   otherwise Google Benchmark: BM_FaturaListeAc on VELMORA_BENCH_FILE
#include "bench/common/belgebench.h"
#include "bench/common/ekranbench.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/src/indexbuild.h"
#include "platform/db/db.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "sales/faturaislem.h"
#include "sales/faturaliste.h"
#include "sales/uFaturaListe.h"
#include "stock/komutlar.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Unset, non-numeric, zero and negative values all give the fallback, so a count of 0 cannot be
// asked for through the environment.
int envInt(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

constexpr int kKart = 1000, kCari = 500;

// Cards, accounts and a cash box, then the documents: every kind of the list and one opening slip in ten thousand,
// dated over 2026 with their times, lines of five items each, the header's totals from its lines.
void doldur(const QString &dosya)
{
    const int belgeler = envInt("VELMORA_BENCH_DOCS", 100000);
    const int satir = envInt("VELMORA_BENCH_DOC_LINES", 5);
    db::ConnectionParams p;
    p.database = dosya;
    db::Connection c(p);
    db::Transaction tr(c);
    tr.start();
    db::Query kart(tr, QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, GRUP, BARKOD, KDVID, "
                                      "KAYITDURUM) VALUES (:K, :K, :AD, 'ADET', 'EV', :BK, 1, 'Aktif') RETURNING ID"));
    // Ids are kept in insertion order, so the documents below can pick a card by position whatever
    // numbers the database gave out.
    std::vector<qint64> kartlar;
    for (int i = 1; i <= kKart; ++i) {
        // Padded to eight digits, so card 1 is SK00000001. The statement names :K twice, and this
        // one value fills both STOKKODU and FIRMAKOD.
        kart.setParam(QStringLiteral("K"), QStringLiteral("SK%1").arg(i, 8, 10, QLatin1Char('0')));
        kart.setParam(QStringLiteral("AD"), QStringLiteral("ÇAY BARDAĞI %1").arg(i));
        kart.setParam(QStringLiteral("BK"), QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')));
        kart.execute();
        kartlar.push_back(kart.value(QStringLiteral("ID")).toInt64());
    }
    db::Query cari(tr, QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU) VALUES (:K, :U, "
                                      "'Aktif') RETURNING ID"));
    std::vector<qint64> cariler;
    for (int i = 1; i <= kCari; ++i) {
        cari.setParam(QStringLiteral("K"), QStringLiteral("CR%1").arg(i, 8, 10, QLatin1Char('0')));
        cari.setParam(QStringLiteral("U"), QStringLiteral("ŞİRKET %1 TİCARET").arg(i));
        cari.execute();
        cariler.push_back(cari.value(QStringLiteral("ID")).toInt64());
    }
    db::Query(tr, QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ "
                                 "KASA', 'Varsayılan')"))
        .execute();
    db::Query(tr, QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('MERKEZ', 'MERKEZ', "
                                 "'Varsayılan')"))
        .execute();

    struct Tur
    {
        const char *kod, *tipi, *gc;
    };
    // Code, type and direction of each kind. The CF kinds are the ones that carry an account
    // further down, and the direction is written to the header and to its lines alike.
    const Tur turler[] = {{"SF", "CF", "C"},  {"AF", "CF", "G"},  {"SIF", "CF", "SI"}, {"AIF", "CF", "AI"},
                          {"PS", "PF", "C"},  {"PI", "PF", "SI"}, {"SGF", "SF", "G"},  {"SCF", "SF", "C"}};
    db::Query bas(tr, QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, CARIID, FATKOD, TARIH, SAAT, FATURATARIH, "
                                     "FATURASAAT, ISLEMTIPI, TIPI, FIRMAADI, FATURANO, GCKOD, DOVIZ, FATTUTAR, KDVTUTAR, "
                                     "FATURATURU, SAVEUSER, SAVEDATE) VALUES (1, :C, :KOD, :T, :S, :T, :S, :TUR, :TP, "
                                     ":FA, :NO, :GC, 'TL', :TUTAR, :KDV, 'Açık', 'Admin', CURRENT_TIMESTAMP) RETURNING ID"));
    db::Query har(tr, QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, BIRIM, FIYAT, KDV, DOVIZ, "
                                     "DEPOADI) VALUES (:F, :ST, :G, :M, 'ADET', :FY, 20, 'TL', 'MERKEZ')"));
    const QDate yilBasi(2026, 1, 1);
    for (int i = 0; i < belgeler; ++i) {
        // 7 and 8 share no factor, so eight documents in a row normally take all eight kinds: i =
        // 0, 1, 2 pick entries 0, 7, 6. The opening slip replaces the pick at i = 9999, 19999 and
        // so on, so a fill of fewer than 10,000 documents has none.
        const Tur &t = i % 10000 == 9999 ? Tur{"SAF", "SF", "G"} : turler[(i * 7) % 8];
        const bool hesapli = qstrcmp(t.tipi, "CF") == 0;
        // The total is needed before the lines exist, as the header goes in first to give them its
        // id. Quantity and price here must stay the same formulas as in the line loop below. For i
        // = 0 with five lines the sum is 10.25 + 22.5 + 36.75 + 13.25 + 28.5 = 111.25, stored as
        // FATTUTAR 133.50 with KDVTUTAR 22.25.
        double tutar = 0;
        for (int s = 0; s < satir; ++s)
            tutar += (1 + s % 3) * (10.25 + (i + s) % 90);
        // Kinds other than CF get an empty value instead of an account id. The accounts are dealt
        // out in turn by document number.
        bas.setParam(QStringLiteral("C"), hesapli ? db::Value(cariler[std::size_t(i) % cariler.size()]) : db::Value());
        bas.setParam(QStringLiteral("KOD"), QStringLiteral("FK%1").arg(i + 1, 13, 10, QLatin1Char('0')));
        // 37 and 365 share no factor, so any 365 documents in a row fall on 365 different days of
        // 2026; document 1 lands on 7 February.
        bas.setParam(QStringLiteral("T"), yilBasi.addDays((i * 37) % 365));
        // Times run from 08:00:00 to 17:59:59, a span of 36,000 seconds; document 1 gets 08:01:01.
        bas.setParam(QStringLiteral("S"), QTime(8, 0).addSecs((i * 61) % 36000));
        bas.setParam(QStringLiteral("TUR"), QString::fromLatin1(t.kod));
        bas.setParam(QStringLiteral("TP"), QString::fromLatin1(t.tipi));
        bas.setParam(QStringLiteral("FA"), QStringLiteral("FİRMA %1").arg(i % 2000));
        bas.setParam(QStringLiteral("NO"), QStringLiteral("A-%1").arg(i + 1));
        bas.setParam(QStringLiteral("GC"), QString::fromLatin1(t.gc));
        bas.setParam(QStringLiteral("TUTAR"), tutar * 1.2);
        bas.setParam(QStringLiteral("KDV"), tutar * 0.2);
        bas.execute();
        const qint64 id = bas.value(QStringLiteral("ID")).toInt64();
        for (int s = 0; s < satir; ++s) {
            har.setParam(QStringLiteral("F"), id);
            // The step of 101 keeps the items within one document apart for up to 1000 lines,
            // given 1000 cards. Document 1 takes positions 13, 114, 215, 316 and 417.
            har.setParam(QStringLiteral("ST"), kartlar[std::size_t(i * 13 + s * 101) % kartlar.size()]);
            har.setParam(QStringLiteral("G"), QString::fromLatin1(t.gc));
            har.setParam(QStringLiteral("M"), double(1 + s % 3));
            har.setParam(QStringLiteral("FY"), 10.25 + (i + s) % 90);
            har.execute();
        }
    }
    // The rows are committed before the index step, which is handed the connection and not this
    // transaction.
    tr.commit();
    database::createIndexes(c);
}

void oturum()
{
    bench::belgeOturumu(QStringLiteral("MERKEZ"));
}

// Created at the first call and kept until the program ends, so the folder outlives every window
// and save that uses the session's paths. It is then removed with its contents.
QTemporaryDir &programKlasoru()
{
    static QTemporaryDir d;
    return d;
}

// Everything that opens the list in this program calls this first: the data module is connected,
// the session is given its folders and user, and the stock and sales queries are registered before
// a window is built.
void baglan(const QString &dosya)
{
    bench::veriModulunuBagla(dosya);
    const QString program = programKlasoru().path();
    core::session().setFolders(program + QLatin1Char('/'), program);
    oturum();
    stock::komutlariKaydet();
    sales::faturaSorgulariniKaydet();
    sales::listeSorgulariniKaydet();
}

void BM_FaturaListeAc(benchmark::State &state)
{
    // Filling and connecting happen before the timed loop, so neither counts towards an opening.
    baglan(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) { doldur(f); }));
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        // The reading covers building the window, showing it and handling its events. Without
        // processEvents the painting would still be queued when the clock stops.
        sure.basla();
        auto *l = new sales::TfrmFaturaListe;
        l->resize(1400, 800);
        l->show();
        QApplication::processEvents();
        sure.bitti();
        satir = l->grFatura->view()->rowCount();
        if (l->satirlar()->rowCount() == 0)
            state.SkipWithError("no lines under the focused document");
        // Closing the window is kept out of the benchmark's time, and its leftover events are
        // handled here so that they do not fall into the next opening.
        state.PauseTiming();
        delete l;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
// The fixed count stops the library from choosing its own number of openings to fill a minimum
// time.
BENCHMARK(BM_FaturaListeAc)->Unit(benchmark::kMillisecond)->Iterations(3);

// Takes a copy, so the caller's readings keep their order. With an even count it returns the upper
// of the two middle values: 1, 2, 3, 4 gives 3. No readings give 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A closed sale with an account, paid cash, as the form hands it over; the ms its save took with the windows'
// events after it (the list painted anew), as the user waits for them.
double kaydet(int i, int satirSayisi, qint64 cariId, qint64 kasaId, const std::vector<qint64> &kartlar, bool *tamam)
{
    sales::Fatura f;
    f.islemTipi = QStringLiteral("SF");
    f.gcKod = QStringLiteral("C");
    f.cariId = cariId;
    f.tarih = QDate(2026, 12, 30);
    // Each save is a second later than the one before, starting at 18:00:00, past the latest time
    // the fill writes.
    f.saat = QTime(18, 0).addSecs(i);
    f.firmaAdi = QStringLiteral("KAYIT %1").arg(i);
    f.kapali = true;
    f.odeme = sales::OdemeSekli::Nakit;
    f.kasaId = kasaId;
    f.ilgiliNot = sales::NotYeri;
    ui::MemTable t(sales::faturaSatirAlanlari());
    for (int s = 0; s < satirSayisi; ++s) {
        const int r = t.appendRow();
        // Lines take neighbouring cards, and each save starts seven further on: save 1 begins at
        // position 7. A card repeats within an invoice once there are more lines than cards.
        t.setValue(r, QStringLiteral("STOKID"), kartlar[std::size_t(i * 7 + s) % kartlar.size()]);
        t.setValue(r, QStringLiteral("MIKTAR"), 1.0 + s);
        t.setValue(r, QStringLiteral("FIYAT"), 12.5);
        t.setValue(r, QStringLiteral("KDV"), 20.0);
        t.setValue(r, QStringLiteral("BIRIM"), QStringLiteral("ADET"));
        t.setValue(r, QStringLiteral("DEPOADI"), QStringLiteral("MERKEZ"));
    }
    // The header's totals come from the finished lines, so this has to follow the loop. With 50
    // lines the quantities add up to 1275, which at 12.5 makes 15,937.50 before tax.
    const auto top = sales::faturaToplami(t, f.tevkifat, f.indirim);
    f.brutTutar = top->brut;
    f.netTutar = top->net;
    core::SaveRequest r;
    r.date = f.tarih;
    r.table = QStringLiteral("TBLFATURABAS");
    // Evaluated at once, unlike the write step below, so the invoice and its lines must be
    // complete by now.
    r.cards = sales::faturaKartlari(f, t);
    // Holds the invoice and the table by reference; the request must not be run after this
    // function returns.
    r.write = [&f, &t](core::SaveWriter &w) { sales::faturaYaz(w, f, t); };
    QElapsedTimer e;
    // Preparing the invoice is not timed. The save stands left of the && below, so it runs even
    // after an earlier failure, while the flag stays false once it has turned false.
    e.start();
    *tamam = core::saveRecord(r) == core::SaveOutcome::Done && *tamam;
    QApplication::processEvents();
    return double(e.nsecsElapsed()) / 1e6;
}

int kayitKarsilastir(const QString &dosya)
{
    // Any message raised during a save is answered with its default button, as nobody is there to
    // press one and a waiting box would stall the run.
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });
    baglan(dosya);
    core::TfrmDmDac &dm = *core::frmDmDac;
    std::vector<qint64> kartlar;
    {
        db::Query q(dm.FDTransSORGU, QStringLiteral("select ID from TBLSTOKKAYIT order by ID"));
        q.open();
        while (q.next())
            kartlar.push_back(q.value(0).toInt64());
    }
    const qint64 cari = db::Query(dm.FDTransSORGU, QStringLiteral("select min(ID) from TBLCARIKAYIT")).openAll().value(0, 0).toInt64();
    const qint64 kasa = db::Query(dm.FDTransSORGU, QStringLiteral("select min(ID) from TBLKASAKAYIT")).openAll().value(0, 0).toInt64();
    // Ends the reads above before the first save starts, while the shared transaction stays
    // usable.
    dm.FDTransSORGU.commitRetaining();
    const int n = envInt("VELMORA_BENCH_SAVES", 30);
    const int satirSayisi = envInt("VELMORA_BENCH_LINES", 50);
    const int turlar = 3;
    std::vector<double> kapali, acik;
    bool tamam = true;
    // The number runs on across both ways and all rounds, so no two saves share a name or a time.
    int i = 0, satir = 0;
    // Taking turns spreads the growth of the tables over both ways instead of charging it to
    // whichever comes last. Each turn makes n / 3 + 1 saves, so the default 30 gives 11 a round
    // and 33 each way.
    for (int tur = 0; tur < turlar; ++tur) {
        for (int k = 0; k < n / turlar + 1; ++k)
            kapali.push_back(kaydet(i++, satirSayisi, cari, kasa, kartlar, &tamam));
        auto *l = new sales::TfrmFaturaListe;
        l->resize(1400, 800);
        l->show();
        QApplication::processEvents();
        const int once = l->belgeler()->rowCount();
        for (int k = 0; k < n / turlar + 1; ++k)
            acik.push_back(kaydet(i++, satirSayisi, cari, kasa, kartlar, &tamam));
        // The count must have grown by exactly the saves of this turn, 11 by default; a missing
        // row and a doubled one both spoil the run.
        satir = l->belgeler()->rowCount();
        if (satir != once + n / turlar + 1)
            tamam = false; // every save's row in the list
        // The list has to be gone before the next round, whose first half measures saves with it
        // closed.
        delete l;
        QApplication::processEvents();
    }
    if (!tamam) {
        std::fprintf(stderr, "a save failed or did not reach the list\n");
        return 1;
    }
    const double a = median(acik), k = median(kapali);
    std::printf("%-48s %10.1f ms\n", "invoice save, the list closed (median)", k);
    std::printf("%-48s %10.1f ms\n", "invoice save, the list open (median)", a);
    std::printf("%-48s %10.2f\n", "ratio open / closed (target <= 1.20)", a / k);
    std::printf("(%zu saves of %d lines each way, in %d rounds taking turns; the list showed %d documents)\n",
                acik.size(), satirSayisi, turlar, satir);
    return 0;
}

// The ms of one row put in at `yer` and of the same row taken out again, each with the window's events after it;
// medians of `kez` turns.
std::pair<double, double> satirGirCik(ui::RowSetData &veri, int yer, int kez)
{
    // A copy of the first row, so it survives the changes below; the list must hold at least one
    // row. The same values are put in at every turn.
    const QVector<db::Value> satir = veri.rowSet().row(0);
    std::vector<double> gir, cik;
    QElapsedTimer e;
    for (int i = 0; i < kez; ++i) {
        // A negative position means the end, behind the last row. Each turn takes its row out
        // again, so the position and the list's length are the same for the next one.
        const int r = yer < 0 ? veri.rowCount() : yer;
        e.start();
        // Replacing zero rows with one is an insertion; replacing one row with none, further down,
        // is the removal.
        veri.replaceRows(r, 0, {satir});
        QApplication::processEvents();
        gir.push_back(double(e.nsecsElapsed()) / 1e6);
        e.start();
        veri.replaceRows(r, 1, {});
        QApplication::processEvents();
        cik.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    return {median(gir), median(cik)};
}

int satirKarsilastir(const QString &dosya)
{
    baglan(dosya);
    auto *l = new sales::TfrmFaturaListe;
    l->resize(1400, 800);
    l->show();
    QApplication::processEvents();
    // Belongs to the window and is gone once it is deleted, which is why the row count is copied
    // out for the printing.
    ui::RowSetData &veri = *l->belgeler();
    const int hepsi = veri.rowCount();
    // Measured first, while the data still holds every document.
    const auto [basGir, basCik] = satirGirCik(veri, 0, 30);
    // The same window over its first 100 rows only.
    db::RowSet yuz;
    // The columns are carried over so that the shortened set describes its rows as the full one
    // did.
    yuz.m_columns = veri.rowSet().m_columns;
    for (int r = 0; r < 100 && r < hepsi; ++r)
        yuz.appendRow(veri.rowSet().row(r));
    veri.setRowSet(std::move(yuz));
    // Lets the window settle on the new rows, so that its repainting is not charged to the first
    // insertion.
    QApplication::processEvents();
    const auto [sonGir, sonCik] = satirGirCik(veri, -1, 30);
    delete l;
    std::printf("%-48s %10s %10s %8s\n", "one row through the list's data", "put in", "taken out", "");
    std::printf("%-48s %7.2f ms %7.2f ms\n", QStringLiteral("at row 0 of %1 rows").arg(hepsi).toUtf8().constData(),
                basGir, basCik);
    std::printf("%-48s %7.2f ms %7.2f ms\n", "at the end of 100 rows", sonGir, sonCik);
    // Full list over short one: 3 ms against 2 ms prints 1.50. A figure near 1 means the cost
    // hardly depends on the position or on the number of rows.
    std::printf("%-48s %10.2f %10.2f\n", "ratio", basGir / sonGir, basCik / sonCik);
    std::printf("(medians of 30 turns, each with the window's events after it)\n");
    return 0;
}

} // namespace

// The first argument picks the mode. A mode given without its file matches none of the tests and
// falls through to the benchmark runner, which receives the arguments unchanged. Printing the
// query and filling a file open no window and do without a QApplication.
int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "select") == 0) {
        std::fputs(sales::faturaListesiSql(false, false).toUtf8().constData(), stdout);
        // The semicolon ends the statement, so that isql-fb runs it as piped in.
        std::fputs(";\n", stdout);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "fill") == 0) {
        doldur(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "kaydet") == 0) {
        // Must come before the QApplication, which picks its platform when constructed. A platform
        // already set by the user is kept, so the run can also be watched on a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return kayitKarsilastir(QString::fromLocal8Bit(argv[2]));
    }
    if (argc >= 3 && std::strcmp(argv[1], "satir") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return satirKarsilastir(QString::fromLocal8Bit(argv[2]));
    }
    return bench::ekranBenchMain(argc, argv);
}
