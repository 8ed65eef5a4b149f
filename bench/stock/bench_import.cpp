// The Excel import of stock cards and accounts, against the same inserts through isql-fb (compare_import.sh).
//   bench_import gen CARDS ACCOUNTS stock.xlsx accounts.xlsx inserts.sql
//       the two workbooks (seeded) and an isql script with the rows the import writes, in one transaction
//   bench_import run DATABASE stock.xlsx accounts.xlsx
//       imports both through the program's plain functions; prints "<ms> <peak RSS in KB> <cards> <accounts>"
//   bench_import read stock.xlsx
//       only reads the workbook; prints "<rows> <peak RSS in KB>"

#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/office/xlsx.h"
#include "platform/ui/message.h"
#include "stock/excelimport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>

namespace {

QString kod(const char *on, int n, int basamak = 13)
{
    return QString::fromLatin1(on) + QStringLiteral("%1").arg(n, basamak, 10, QLatin1Char('0'));
}

// Turns text into an SQL literal by doubling inner quotes, so that O'N becomes 'O''N'. The copy is
// needed because replace changes the string it is called on.
QString sql(const QString &s)
{
    return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

struct Kart
{
    QString firmaKod, ad, birim, grup, oem, barkod;
    double alis, satis;
};

// Derives the whole card from i without random numbers, so repeated runs give the same rows. Card
// 1 gets KG, TEMİZLİK, 1.37 and 2.53. Barcodes are 869 plus ten digits and differ from card to
// card, while the OEM code repeats after 997 cards. The int product i * 53 stays in range up to
// about 40 million cards.
Kart kart(int i)
{
    static const char *birimler[] = {"ADET", "KG", "LT", "PAKET"};
    static const char *gruplar[] = {"GIDA", "TEMİZLİK", "KIRTASİYE", "İÇECEK", "ŞARKÜTERİ"};
    return {QStringLiteral("ÜK-%1").arg(i, 6, 10, QLatin1Char('0')),
            QStringLiteral("ÜRÜN %1 ŞEKERLİ ÇİĞ").arg(i),
            QString::fromUtf8(birimler[i % 4]),
            QString::fromUtf8(gruplar[i % 5]),
            QStringLiteral("OEM%1").arg(i % 997),
            QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0')),
            double((i * 37) % 10000) / 100.0 + 1,
            double((i * 53) % 10000) / 100.0 + 2};
}

int uret(int kartSayisi, int cariSayisi, const QString &stokYol, const QString &cariYol, const QString &sqlYol)
{
    QFile out(sqlYol);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // Declared after the file, so the stream is destroyed first and writes out its buffer while
    // the file is still open.
    QTextStream t(&out);
    // One fixed time for all rows keeps the script the same from run to run.
    const QString simdi = QStringLiteral("'2026-12-27 10:00:00'");
    {
        office::XlsxWriter w(stokYol);
        // The header takes row 0, which lets card i go into row i without an offset.
        w.writeHeaderRow(0, {"Ürün Kodu", "Stok Adı", "Birim", "Grup", "Özel (oem) Kod", "Barkod", "Alış Fiyat",
                             "Satış Fiyat"});
        for (int i = 1; i <= kartSayisi; ++i) {
            const Kart k = kart(i);
            w.writeText(i, 0, k.firmaKod);
            w.writeText(i, 1, k.ad);
            w.writeText(i, 2, k.birim);
            w.writeText(i, 3, k.grup);
            w.writeText(i, 4, k.oem);
            w.writeText(i, 5, k.barkod);
            w.writeNumber(i, 6, k.alis);
            w.writeNumber(i, 7, k.satis);
            // The SK code appears only in the script; the workbook has no column for it.
            t << "INSERT INTO TBLSTOKKAYIT (STOKKODU,FIRMAKOD,STOKCINSI,BIRIM,GRUP,BARKOD,OZELKOD1,KDVID,KAYITDURUM,"
                 "SAVEUSER,SAVEDATE) VALUES ("
              << sql(kod("SK", i)) << ',' << sql(k.firmaKod) << ',' << sql(k.ad) << ',' << sql(k.birim) << ','
              << sql(k.grup) << ',' << sql(k.barkod) << ',' << sql(k.oem) << ",1,'Aktif','Admin'," << simdi << ");\n";
            // GEN_ID with step 0 reads the generator without moving it, so both price rows take
            // the id of the card just inserted. They must follow their card directly, with no
            // other card insert between. The first letter chooses the state: Toptan gets V and
            // Perakende gets D.
            for (const char *ad : {"Toptan", "Perakende"})
                t << "INSERT INTO TBLSTOKFIYAT (STOKID,FIYATADI,ALISFIYAT,SATISFIYAT,DOVIZ,DURUM,SAVEUSER,SAVEDATE) "
                     "VALUES (GEN_ID(GEN_TBLSTOKKAYIT_ID, 0),'"
                  << ad << "'," << QString::number(k.alis, 'f', 4) << ',' << QString::number(k.satis, 'f', 4)
                  << ",'TL','" << (ad[0] == 'T' ? 'V' : 'D') << "','Admin'," << simdi << ");\n";
        }
        w.close();
    }
    {
        office::XlsxWriter w(cariYol);
        w.writeHeaderRow(0, {"Ünvan / Şirket", "Cari Tipi", "Grubu", "İş Telefon", "Cep Telefon"});
        for (int i = 1; i <= cariSayisi; ++i) {
            const QString unvan = QStringLiteral("CARİ %1 TİCARET LTD. ŞTİ.").arg(i);
            // The remainder is zero for accounts 3, 6, 9 and so on, which become SATICI; the
            // others are MÜŞTERİ.
            const QString tipi = i % 3 ? QStringLiteral("MÜŞTERİ") : QStringLiteral("SATICI");
            const QString grup = QStringLiteral("GRUP %1").arg(i % 7);
            const QString is = QStringLiteral("212%1").arg(i, 7, 10, QLatin1Char('0'));
            const QString cep = QStringLiteral("532%1").arg(i, 7, 10, QLatin1Char('0'));
            w.writeText(i, 0, unvan);
            w.writeText(i, 1, tipi);
            w.writeText(i, 2, grup);
            w.writeText(i, 3, is);
            w.writeText(i, 4, cep);
            t << "INSERT INTO TBLCARIKAYIT (CARIKOD,UNVANSIRKET,CARITIPI,GRUBU,ISTELEFON,CEPTEL1,CALISMADRM,"
                 "KAYITDURUMU,SAVEUSER,SAVEDATE) VALUES ("
              << sql(kod("CR", i)) << ',' << sql(unvan) << ',' << sql(tipi) << ',' << sql(grup) << ',' << sql(is)
              << ',' << sql(cep) << ",'İyi','Aktif','Admin'," << simdi << ");\n";
        }
        w.close();
    }
    // The only COMMIT comes after the last account, so isql loads cards, prices and accounts as
    // one unit.
    t << "COMMIT;\n";
    return 0;
}

int calistir(const QString &veritabani, const QString &stokYol, const QString &cariYol)
{
    ui::MessageRecorder mesajlar; // the saved forms answer themselves
    core::TfrmDmDac *dm = core::TfrmDmDac::olustur();
    db::ConnectionParams p;
    p.database = veritabani;
    dm->connect(p);
    core::Session &s = core::session();
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;

    // Started after the connection and the session are ready, so the time covers just the two
    // imports, including the reading of their workbooks.
    QElapsedTimer t;
    t.start();
    stock::AktarimSonucu stok, cari;
    stock::StokAktarimAyari ayar;
    // The same KDVID that the script writes for its cards.
    ayar.kdvId = 1;
    // The import is given a function instead of a list: it passes in yaz, and the reader hands
    // each row to it. Reading thus happens inside the import, and stok receives the counts and the
    // row notes.
    const core::SaveOutcome a = stock::stokAktar(
        nullptr, ayar, [&](const auto &yaz) { stock::stokSatirlariniOku(stokYol, yaz); }, stok);
    const core::SaveOutcome b =
        stock::cariAktar(nullptr, [&](const auto &yaz) { stock::cariSatirlariniOku(cariYol, yaz); }, cari);
    const qint64 ms = t.elapsed();
    // A row note fails the run even when both outcomes are Done, so a time is printed only for
    // imports that had nothing to report.
    if (a != core::SaveOutcome::Done || b != core::SaveOutcome::Done || !stok.notlar.isEmpty() ||
        !cari.notlar.isEmpty()) {
        for (const ui::MessageRequest &m : mesajlar.messages())
            std::fprintf(stderr, "import failed: %s %s\n", qPrintable(m.text), qPrintable(m.detail));
        for (const stock::SatirNotu &n : stok.notlar + cari.notlar)
            std::fprintf(stderr, "row %d: %s\n", n.satirNo, qPrintable(n.metin));
        return 1;
    }
    // ru_maxrss is the peak of the whole process since its start, in KB on Linux, so it includes
    // Qt and the connection as well as the import.
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%lld %ld %d %d\n", static_cast<long long>(ms), ru.ru_maxrss, stok.eklenen, cari.eklenen);
    dm->disconnect();
    return 0;
}

// Only the reading of a workbook: the rows and the peak memory.
int oku(const QString &stokYol)
{
    int satir = 0;
    // The callback counts the row and keeps nothing of it, so the peak reflects the reader and not
    // stored rows.
    stock::stokSatirlariniOku(stokYol, [&](const stock::StokSatiri &) { ++satir; });
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%d %ld\n", satir, ru.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The sizes include the program name: gen with its five values makes seven. A count that is
    // not a number turns into 0 and gives workbooks with just their header row.
    if (a.size() == 7 && a[1] == QLatin1String("gen"))
        return uret(a[2].toInt(), a[3].toInt(), a[4], a[5], a[6]);
    if (a.size() == 3 && a[1] == QLatin1String("read"))
        return oku(a[2]);
    if (a.size() == 5 && a[1] == QLatin1String("run"))
        return calistir(a[2], a[3], a[4]);
    std::fprintf(stderr, "usage: bench_import gen CARDS ACCOUNTS stock.xlsx accounts.xlsx inserts.sql\n"
                         "       bench_import run DATABASE stock.xlsx accounts.xlsx\n");
    return 2;
}
