#pragma once
// What the document save benchmarks (goods and service invoice, retail slip, slips) share beyond kayitbench.h:
// the start of their main, the end on a failure, the indexes a filled file gets, the session their saves run in,
// and the script's account and cash rows of a document.
#include "bench/common/kayitbench.h"
#include "core/session.h"
#include "database/src/schema.h"
#include "platform/ui/message.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace bench {

// The start of a document benchmark's main: the offscreen platform unless another is set, every question
// answered by its default, and the round's database in a temporary folder.
class BelgeBenchi
{
public:
    BelgeBenchi(int &argc, char **argv) : m_app(argc, argv), m_veritabani(kayitDosyasi(m_dir))
    {
        ui::setMessageResponder(
            [](const ui::MessageRequest &r) { return ui::defaultAnswer(r.buttons, r.defaultButton); });
    }
    QString klasor() const { return m_dir.path(); }
    const QString &veritabani() const { return m_veritabani; }

private:
    struct Platform
    {
        Platform()
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    };
    Platform m_platform;
    QApplication m_app;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/velmora-bench-XXXXXX")};
    QString m_veritabani;
};

// The session of the saves: "Admin" with every right, period 1 over 2026, and `depo` (when given) the default
// warehouse.
inline void belgeOturumu(const QString &depo = {})
{
    core::Session &s = core::session();
    s.KullaniciAdi = QStringLiteral("Admin");
    s.YetkiEkle = s.YetkiDuzenle = s.YetkiSil = s.YetkiOkuma = 1;
    s.DonemID = 1;
    s.DonemBaslama = QDate(2026, 1, 1);
    s.DonemBitis = QDate(2026, 12, 31);
    if (!depo.isEmpty())
        s.VarsayilanDepoAdi = depo;
}

// The failure printed; main's exit code.
inline int hataIleBit(const QString &error)
{
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
}

// Every index a new database gets, each in its own transaction, but the one whose statement names `atlanan`.
inline void indeksleriKur(const QString &file, const QString &atlanan = {})
{
    db::Connection c(params(file));
    for (const QString &sql : database::indexStatements()) {
        if (!atlanan.isEmpty() && sql.contains(atlanan))
            continue;
        db::Transaction ddl(c);
        ddl.start();
        db::Query(ddl, sql).execute();
        ddl.commit();
    }
}

// What a document's account and cash rows of the script carry: the document's id (MODULID), its account, number,
// date and time as SQL literals, its amount as a number and the save's time as a literal.
struct ScriptBelgesi
{
    qint64 id = 0;
    qint64 cariId = 0;
    QString evrakNo;
    QString tarih, saat;
    QString tutar;
    QString zaman;
};

// The account row under `modulAdi`, settled: the amount on the debit side (`borc`) or the credit.
inline void cariHarSatiri(QTextStream &ts, const ScriptBelgesi &b, const char *modulAdi, bool borc,
                          const char *islemTipi, const QString &aciklama, const QString &kod)
{
    const QString bos = QStringLiteral("NULL");
    ts << "INSERT INTO TBLCARIHAR (CARIID,DNMID,MODULID,MODULADI,EVRAKNO,TARIH,SAAT,BORC,ALACAK,DOVIZ,ISLEMTIPI,"
          "GCKOD,VADESI,VADEDRM,ACIKLAMA,ILGILINOT,HRKKOD,SAVEUSER,SAVEDATE) VALUES ("
       << b.cariId << ",1," << b.id << ",'" << modulAdi << "'," << sqlText(b.evrakNo) << "," << b.tarih << ","
       << b.saat << "," << (borc ? b.tutar : bos) << "," << (borc ? bos : b.tutar) << ",'TL','" << islemTipi
       << "','G',NULL,'T'," << sqlText(aciklama) << ",''," << sqlText(kod) << ",'Admin'," << b.zaman << ");\n";
}

// The cash row of the document's payment under `modulAdi`, on the credit side.
inline void kasaHarSatiri(QTextStream &ts, const ScriptBelgesi &b, qint64 kasaId, const char *modulAdi,
                          const char *islemTipi, const QString &aciklama, const QString &kod)
{
    ts << "INSERT INTO TBLKASAHAR (KASAID,CARIID,DNMID,MODULID,MODULADI,TARIH,SAAT,EVRAKNO,BORC,ALACAK,ISLEMTIPI,"
          "GCKOD,DOVIZ,ACIKLAMA,ILGILINOT,HRKKOD,SAVEUSER,SAVEDATE) VALUES ("
       << kasaId << "," << b.cariId << ",1," << b.id << ",'" << modulAdi << "'," << b.tarih << "," << b.saat << ","
       << sqlText(b.evrakNo) << ",NULL," << b.tutar << ",'" << islemTipi << "','G','TL'," << sqlText(aciklama)
       << ",''," << sqlText(kod) << ",'Admin'," << b.zaman << ");\n";
}

} // namespace bench
