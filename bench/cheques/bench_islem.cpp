// A cheque collected into a cash box and taken back again through the operation's save, on a shop-sized file
// (the accounts benchmark's cards and ledger, and 20,000 cheques with their entry postings, a tenth of them on
// one account), in rounds of two phases: nothing open, and the cheque list (when its command is registered)
// with the statement of the cheques' account open, the phases' order turned every round. Each save is timed
// with the windows' events run after it, as a user waits for them. A cheque's collection and its taking back
// cost unlike amounts (a cash row written against one removed), so what is compared is the pair: the two saves
// of one cheque. Each round gives the ratio of its two phases' median pairs; the median of those ratios is the
// figure judged against the target 1.2 (a round's phases run within seconds of each other, so a change of the
// machine's load moves both), printed with the load average.
//   VELMORA_BENCH_CHEQUES    cheques in the file (default 20000)
//   VELMORA_BENCH_MOVEMENTS  ledger rows of the file (default 200000)
//   VELMORA_BENCH_SAVES      cheques moved and taken back per phase (default 40)
//   VELMORA_BENCH_ROUNDS     rounds (default 9)
//   VELMORA_BENCH_COPY       when set, a copy of the filled file is left there (to read the queries' plans)

#include "accounts/uCariHarList.h"
#include "app/altsistemler.h"
#include "bench/accounts/fill.h"
#include "bench/common/dolusablon.h"
#include "cheques/cekislem.h"
#include "core/commandcatalog.h"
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
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int envInt(const char *name, int fallback)
{
    const int n = qEnvironmentVariableIntValue(name);
    return n > 0 ? n : fallback;
}

db::ConnectionParams params(const QString &file)
{
    db::ConnectionParams p;
    p.engine = QStringLiteral("fbembed");
    p.database = file;
    p.user = QStringLiteral("SYSDBA");
    return p;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The machine's load average over 1, 5 and 15 minutes, as /proc/loadavg gives it.
QString yuk()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    const QStringList p = QString::fromLatin1(f.readLine()).split(u' ');
    return p.mid(0, 3).join(u' ');
}

struct Dosya
{
    qint64 cari = 0;  // the account a tenth of the cheques came from
    qint64 kasa = 0;
    std::vector<qint64> cekler; // that account's cheques
};

// The cheques, received in the portfolio with their entry postings, spread over the cards.
Dosya cekleriDoldur(const QString &file, int adet)
{
    Dosya d;
    db::Connection c(params(file));
    db::Transaction tr(c);
    tr.start();
    std::vector<qint64> kartlar;
    {
        db::Query q(tr, QStringLiteral("select ID from TBLCARIKAYIT order by ID"));
        q.open();
        while (q.next())
            kartlar.push_back(q.value(0).toInt64());
        db::Query k(tr, QStringLiteral("select min(ID) from TBLKASAKAYIT"));
        k.open();
        k.next();
        d.kasa = k.value(0).toInt64();
    }
    d.cari = kartlar.front();
    db::Query cek(tr, QStringLiteral("INSERT INTO TBLCEKKAYIT (DNMID,CEKKOD,CEKNO,TIPI,ALCARIID,ALCARITARIH,ASILCIRO,"
                                     "ASILBORCLU,VADETARIHI,TUTAR,DOVIZ,CEKINYERI,CEKINDURUMU,SAVEUSER,SAVEDATE) "
                                     "VALUES (1,:KOD,:NO,'M',:C,:T,'A','BORÇLU',:V,:TUTAR,'TL','P','B','Admin',:Z) "
                                     "RETURNING ID"));
    db::Query har(tr, QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,MODULID,MODULADI,ISLEMADI,ALACAK,"
                                     "DOVIZ,VADESI,VADEDRM,GCKOD,ISLEMTIPI) VALUES (:C,1,:KOD,:T,:M,'Cek Giris',"
                                     "'Çek Girişi',:TUTAR,'TL',:V,'D','G','CG')"));
    const QDate giris(2026, 2, 1);
    for (int i = 0; i < adet; ++i) {
        const qint64 cari = i % 10 == 0 ? d.cari : kartlar[size_t(i) % kartlar.size()];
        const double tutar = 500 + i % 1000;
        cek.setParam(QStringLiteral("KOD"), QStringLiteral("CEK%1").arg(i + 1, 10, 10, QLatin1Char('0')));
        cek.setParam(QStringLiteral("NO"), QString::number(100000 + i));
        cek.setParam(QStringLiteral("C"), cari);
        cek.setParam(QStringLiteral("T"), giris.addDays(i % 90));
        cek.setParam(QStringLiteral("V"), giris.addDays(30 + i % 200));
        cek.setParam(QStringLiteral("TUTAR"), tutar);
        cek.setParam(QStringLiteral("Z"), QDateTime(giris, QTime(9, 0)));
        cek.execute();
        const qint64 id = cek.value(0).toInt64();
        har.setParam(QStringLiteral("C"), cari);
        har.setParam(QStringLiteral("KOD"), QStringLiteral("CHC%1").arg(i + 1, 12, 10, QLatin1Char('0')));
        har.setParam(QStringLiteral("T"), giris.addDays(i % 90));
        har.setParam(QStringLiteral("M"), id);
        har.setParam(QStringLiteral("TUTAR"), tutar);
        har.setParam(QStringLiteral("V"), giris.addDays(30 + i % 200));
        har.execute();
        if (cari == d.cari)
            d.cekler.push_back(id);
    }
    tr.commit();
    return d;
}

// One save of the operation as the dialog runs it (its stamp read at opening), timed with the events after it.
bool kaydet(const cheques::IslemIstegi &i, std::vector<double> &sureler)
{
    QLineEdit idEdit;
    idEdit.setText(QString::number(i.belgeId));
    core::rememberLoaded(&idEdit, cheques::belgeOku(*core::frmDmDac, i.belge, i.belgeId)->damga);
    QElapsedTimer t;
    t.start();
    const bool ok = cheques::islemKaydet(nullptr, &idEdit, i) == core::SaveOutcome::Done;
    QApplication::processEvents();
    sureler.push_back(double(t.nsecsElapsed()) / 1e6);
    return ok;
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
    const Dosya d = cekleriDoldur(file, envInt("VELMORA_BENCH_CHEQUES", 20000));
    const int adet = std::min<int>(envInt("VELMORA_BENCH_SAVES", 40), int(d.cekler.size()) / 4);
    const QString kopya = qEnvironmentVariable("VELMORA_BENCH_COPY");
    if (!kopya.isEmpty()) {
        QFile::remove(kopya);
        if (!QFile::copy(file, kopya))
            std::fprintf(stderr, "cannot copy the file to %s\n", qPrintable(kopya));
    }

    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(params(file));
    app::altSistemleriKaydet();

    const int turlar = envInt("VELMORA_BENCH_ROUNDS", 9);
    const QString ilkYuk = yuk();
    // Per side, each kind of save.
    struct Sureler
    {
        std::vector<double> tahsil, geri;
        // A collection and a taking back, each at its median.
        double cift() const { return median(tahsil) + median(geri); }
        void ekle(const Sureler &o)
        {
            tahsil.insert(tahsil.end(), o.tahsil.begin(), o.tahsil.end());
            geri.insert(geri.end(), o.geri.begin(), o.geri.end());
        }
    };
    Sureler kapali, acik;
    std::vector<double> oranlar;
    bool listeAcik = false;
    int hata = 0, faz = 0;
    // One phase: `adet` cheques of its own (taken round again when the account has too few) collected into the
    // box, then taken back, with the windows open or not.
    auto calistir = [&](bool pencereler, Sureler &sureler) {
        std::vector<QPointer<QWidget>> acilan;
        if (pencereler) {
            const QWidgetList once = QApplication::topLevelWidgets();
            listeAcik = core::komutCalistir(QStringLiteral("niCekListesi")) || listeAcik;
            acilan.push_back(accounts::cariHarListAc(d.cari));
            // The cheque list is a window of its own (no main window here); popups belong to their windows.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!once.contains(w) && !w->parentWidget() && std::find(acilan.begin(), acilan.end(), w) == acilan.end())
                    acilan.push_back(w);
            for (const QPointer<QWidget> &w : acilan)
                w->resize(1200, 800);
            QApplication::processEvents();
        }
        // All collected first, then all taken back: a collection then follows the cash row of the one before,
        // as on a day of collections (after a taking back the newest cash row is gone, and finding the ledger's
        // last code reads the whole ledger: a cost of its own that the windows do not change).
        std::vector<cheques::IslemIstegi> istekler;
        for (int k = 0; k < adet; ++k) {
            cheques::IslemIstegi i;
            i.belge = cheques::Belge::Cek;
            i.islem = cheques::Islem::KasayaTahsil;
            i.belgeId = d.cekler[size_t(faz * adet + k) % d.cekler.size()];
            i.hedefId = d.kasa;
            i.tarih = QDate(2026, 5, 10);
            istekler.push_back(i);
        }
        for (const cheques::IslemIstegi &i : istekler)
            hata += !kaydet(i, sureler.tahsil);
        for (cheques::IslemIstegi i : istekler) {
            i.geri = true;
            i.hedefId = 0;
            hata += !kaydet(i, sureler.geri);
        }
        ++faz;
        for (const QPointer<QWidget> &w : acilan)
            delete w.data();
        QApplication::processEvents();
    };
    auto oran = [](double acikSure, double kapaliSure) { return kapaliSure > 0 ? acikSure / kapaliSure : 0.0; };
    std::vector<double> tahsilOranlari, geriOranlari;
    for (int t = 0; t < turlar; ++t) {
        Sureler k, a;
        // Every other round opens the windows first: neither side always runs on a machine that has just settled.
        for (const bool pencereler : {t % 2 == 1, t % 2 == 0})
            calistir(pencereler, pencereler ? a : k);
        oranlar.push_back(oran(a.cift(), k.cift()));
        tahsilOranlari.push_back(oran(median(a.tahsil), median(k.tahsil)));
        geriOranlari.push_back(oran(median(a.geri), median(k.geri)));
        std::printf("round %d: collected %.2f ms against %.2f (%.2f), taken back %.2f ms against %.2f (%.2f), "
                    "both %.2f (load %s)\n",
                    t + 1, median(a.tahsil), median(k.tahsil), tahsilOranlari.back(), median(a.geri), median(k.geri),
                    geriOranlari.back(), oranlar.back(), qPrintable(yuk()));
        std::fflush(stdout);
        kapali.ekle(k);
        acik.ekle(a);
    }
    dm->disconnect();
    std::printf("cheque operation saves (a cheque collected into the box, and taken back), %d rounds of %d each: "
                "nothing open %.2f + %.2f ms, %s the account's statement open %.2f + %.2f ms (medians of all); "
                "ratio %.2f, the rounds' median (target 1.20; collected %.2f, taken back %.2f; load average %s at "
                "the start, %s at the end)%s\n",
                turlar, adet, median(kapali.tahsil), median(kapali.geri),
                listeAcik ? "the cheque list and" : "(no cheque list registered)", median(acik.tahsil),
                median(acik.geri), median(oranlar), median(tahsilOranlari), median(geriOranlari), qPrintable(ilkYuk),
                qPrintable(yuk()), hata ? " - SOME SAVES FAILED" : "");
    return hata ? 1 : 0;
}
