// The cheque list over 20,000 cheques, opened as the user opens it (the received cheques' query, the grid filled
// and painted); and one portfolio operation saved (a cheque collected into a cash box, and taken back) with the
// cheque list and the account statement of the cheque's account open, against the same save with neither.
//   VELMORA_BENCH_FILE   a database filled by `velmora_bench_cheques_gen fill`; without it a template copy is
//                        filled here.
#include "accounts/uCariHarList.h"
#include "bench/cheques/fill.h"
#include "bench/common/ekranbench.h"
#include "cheques/cekislem.h"
#include "cheques/komutlar.h"
#include "cheques/uCekListesi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &programKlasoru()
{
    static QTemporaryDir d;
    return d;
}

void baglan()
{
    bench::veriModulunuBagla(bench::benchVeritabani(QStringLiteral(VELMORA_TEMPLATE_FDB), [](const QString &f) {
        bench::cekDoldur(f, bench::kCekSayisi, bench::kCekCariSayisi, bench::kCekTohum);
    }));
    const QString program = programKlasoru().path();
    core::Session &s = core::session();
    s.setFolders(program + QLatin1Char('/'), program);
    s.YetkiOkuma = s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = 1;
    s.KullaniciAdi = QStringLiteral("Admin");
    s.DonemID = 1;
    s.DonemBaslama = QDate(2000, 1, 1);
    s.DonemBitis = QDate(2099, 12, 31);
    cheques::komutlariKaydet();
    ui::setMessageResponder([](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });
}

void BM_CekListesiAc(benchmark::State &state)
{
    baglan();
    int satir = 0;
    bench::IlkVeSicak sure;
    for (auto _ : state) {
        sure.basla();
        auto *f = new cheques::TfrmCekListesi;
        f->resize(1400, 800);
        f->show();
        QApplication::processEvents();
        sure.bitti();
        satir = f->gridler[0]->view()->rowCount();
        state.PauseTiming();
        delete f;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = satir;
    sure.yaz(state);
}
BENCHMARK(BM_CekListesiAc)->Unit(benchmark::kMillisecond)->Iterations(3);

// One received cheque in the portfolio, collected into the default box and taken back, 20 saves a run; with
// range(0) 1 the cheque list and its account's statement are open and follow every save (2: the list alone,
// 3: the statement alone).
void BM_IslemKaydet(benchmark::State &state)
{
    baglan();
    core::TfrmDmDac &dm = *core::frmDmDac;
    db::Query q(dm.FDTransSORGU, QStringLiteral("select first 1 ID, ALCARIID from TBLCEKKAYIT where TIPI='M' and "
                                                "CEKINYERI='P' and CEKINDURUMU='B' order by ID"));
    const db::RowSet rs = q.openAll();
    q.close();
    if (rs.rowCount() == 0) {
        state.SkipWithError("no cheque in the portfolio");
        return;
    }
    const qint64 id = rs.value(0, 0).toInt64(), cari = rs.value(0, 1).toInt64();
    db::Query k(dm.FDTransSORGU, QStringLiteral("select first 1 ID from TBLKASAKAYIT order by ID"));
    const qint64 kasa = k.openAll().value(0, 0).toInt64();
    k.close();
    QWidget form;
    QLineEdit idKutusu;
    idKutusu.setText(QString::number(id));
    cheques::TfrmCekListesi *liste = nullptr;
    accounts::TfrmCariHarList *ekstre = nullptr;
    if (state.range(0) == 1 || state.range(0) == 2) {
        liste = cheques::cekListesiAc();
        liste->resize(1400, 800);
    }
    if (state.range(0) == 1 || state.range(0) == 3) {
        ekstre = accounts::cariHarListAc(cari);
        ekstre->resize(1400, 800);
    }
    QApplication::processEvents();
    bool geri = false;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            if (const auto b = cheques::belgeOku(dm, cheques::Belge::Cek, id))
                core::rememberLoaded(&idKutusu, b->damga);
            cheques::IslemIstegi r;
            r.belge = cheques::Belge::Cek;
            r.islem = cheques::Islem::KasayaTahsil;
            r.geri = geri;
            r.belgeId = id;
            r.hedefId = kasa;
            r.tarih = QDate::currentDate();
            if (cheques::islemKaydet(&form, &idKutusu, r) != core::SaveOutcome::Done) {
                state.SkipWithError("the operation was not saved");
                return;
            }
            QApplication::processEvents();
            geri = !geri;
        }
    }
    state.counters["saves"] = 20;
    delete liste;
    delete ekstre;
}
BENCHMARK(BM_IslemKaydet)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) { return bench::ekranBenchMain(argc, argv); }
