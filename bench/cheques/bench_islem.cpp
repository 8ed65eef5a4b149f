// A cheque collected into a cash box and taken back again through the operation's save, on a shop-sized file
// (the accounts benchmark's cards and ledger, and 20,000 cheques with their entry postings, a tenth of them on
// one account), in phases that take turns: nothing open, and the cheque list (when its command is registered)
// with the statement of the cheques' account open. Each save
// is timed with the windows' events run after it, as a user waits for them; the ratio of the medians is
// printed, the target being 1.2.
//   VELMORA_BENCH_CHEQUES    cheques in the file (default 20000)
//   VELMORA_BENCH_MOVEMENTS  ledger rows of the file (default 200000)
//   VELMORA_BENCH_SAVES      cheques moved and taken back per phase (default 40)

#include "accounts/uCariHarList.h"
#include "app/altsistemler.h"
#include "bench/accounts/fill.h"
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

    QString dist = qEnvironmentVariable("VELMORA_DIST_DIR");
    if (dist.isEmpty())
        dist = QStringLiteral(VELMORA_BENCH_DIST_DIR);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX"));
    QDir(dir.path()).mkpath(QStringLiteral("DATALAR"));
    core::Session &s = core::session();
    s.setFolders(dir.path(), dir.path());
    const QString file = dir.path() + QStringLiteral("/DATALAR/BENCH.FDB");
    if (!QFile::copy(dist + QStringLiteral("/TV_CR_Sablon.FDB"), file)) {
        std::fprintf(stderr, "cannot copy the template from %s\n", qPrintable(dist));
        return 1;
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    bench::doldur(file, bench::kKartSayisi, envInt("VELMORA_BENCH_MOVEMENTS", 200000), bench::kTohum);
    const Dosya d = cekleriDoldur(file, envInt("VELMORA_BENCH_CHEQUES", 20000));
    const int adet = std::min<int>(envInt("VELMORA_BENCH_SAVES", 40), int(d.cekler.size()) / 4);

    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    dm->connect(params(file));
    app::altSistemleriKaydet();

    std::vector<double> kapali, acik;
    bool listeAcik = false;
    int hata = 0;
    // Four phases taking turns, each on cheques of its own: collected into the box, then taken back.
    for (int faz = 0; faz < 4; ++faz) {
        const bool pencereler = faz % 2 == 1;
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
        std::vector<double> &sureler = pencereler ? acik : kapali;
        for (int k = 0; k < adet; ++k) {
            const qint64 id = d.cekler[size_t(faz * adet + k)];
            cheques::IslemIstegi i;
            i.belge = cheques::Belge::Cek;
            i.islem = cheques::Islem::KasayaTahsil;
            i.belgeId = id;
            i.hedefId = d.kasa;
            i.tarih = QDate(2026, 5, 10);
            hata += !kaydet(i, sureler);
            i.geri = true;
            i.hedefId = 0;
            hata += !kaydet(i, sureler);
        }
        for (const QPointer<QWidget> &w : acilan)
            delete w.data();
        QApplication::processEvents();
    }
    dm->disconnect();
    const double m0 = median(kapali), m1 = median(acik);
    std::printf("cheque operation saves: %zu with nothing open, median %.2f ms; %zu with %s the account's "
                "statement open, median %.2f ms; ratio %.2f (target 1.20)%s\n",
                kapali.size(), m0, acik.size(), listeAcik ? "the cheque list," : "(no cheque list registered)", m1,
                m0 > 0 ? m1 / m0 : 0.0, hata ? " - SOME SAVES FAILED" : "");
    return hata ? 1 : 0;
}
