/*
 * Carries a year's database over into a new one: copies the selected columns of the card and
 * open-document tables, adds opening balances and a stock slip through acilis.h, and builds the
 * indexes. devret() hands the run to Devir::calistir(), which settles the period first because the
 * openings need its id and start date, then goes through the tables, and makes the indexes last.
 * Reads share one snapshot of the old database, while writes are committed unit by unit, so a
 * failed unit is rolled back and listed and later ones still run. Option lists, bit masks and the
 * positions used in calistir() must keep the same order. digerBaglantilar() and ayniDosya() are
 * separate checks that the run itself does not call.
 */
#include "transfer/devir.h"

#include "database/ledgers/cek.h"
#include "database/src/indexbuild.h"
#include "database/src/schema.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "transfer/acilis.h"
#include "transfer/donem.h"

#include <QFileInfo>

#include <map>
#include <memory>

#include <sys/stat.h>

namespace transfer {

namespace {

// Turns a comma-separated list into column names. Their order matters beyond the SQL text: a
// name's position is its bit in the column masks and its parameter number in kopyala(). The four
// audit columns go at the end, so they do not shift the others; pass false for a table that is to
// be copied without them.
QStringList kolonlar(const char *liste, bool denetim = true)
{
    QStringList k = QString::fromLatin1(liste).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &s : k)
        s = s.trimmed();
    if (denetim)
        k << QStringLiteral("SAVEUSER") << QStringLiteral("SAVEDATE") << QStringLiteral("EDITUSER")
          << QStringLiteral("EDITDATE");
    return k;
}

// Builds the row filter for cheques and promissory notes. The four values go in with a single
// arg() call, which substitutes them in one pass, so a percent sign inside one of them would not
// be taken for a placeholder.
QString acikEvrakKosulu(const QString &durumKolonu)
{
    // Collected and paid instruments stay behind; a row without a state is not read either.
    using namespace ledgers::cek;
    return QStringLiteral("TRIM(%1) NOT IN ('%2', '%3', '%4')")
        .arg(durumKolonu, Durum::Tahsil, Durum::KasaOdendi, Durum::HesapOdendi);
}

} // namespace

// Each entry gives the table, its columns, the message for a target that already has rows, and an
// optional filter on the old rows. The message also decides behaviour in kopyala(): with a text a
// filled target is left alone and reported, with an empty one (TBLCARITIPI, TBLSTOKBIRIM) its rows
// are deleted and replaced. A table may have at most 64 columns, audit columns included, because
// they are tracked in a 64-bit mask.
const QVector<KopyaTablosu> &kopyaTablolari()
{
    // Built once on the first call and never changed afterwards, so the references that
    // Devir::tablo() hands out stay valid for the whole run.
    static const QVector<KopyaTablosu> t = {
        {QStringLiteral("TBLCARIKAYIT"),
         kolonlar("ID,CARIKOD,UNVANSIRKET,ADISOYADI,CARITIPI,CALISMADRM,GRUBU,BAKIYELIMITTL,BAKIYELIMITDOLAR,"
                  "BAKIYELIMITEURO,ISTELEFON,FAXTELEFON,CEPTEL1,CEPTEL2,EMAIL,WEBADRES,VERGIDAIRE,VERGINO,IKMADRES,"
                  "ISADRES,FATURAADRESI,IRSALIYEADRES,IL,ILCE,KAYITDURUMU,ILGILINOT,BANKAADI1,SUBEADI1,SUBEKOD1,"
                  "HESAPNO1,IBANNO1,SWIFTKODU1,BANKAADI2,SUBEADI2,SUBEKOD2,HESAPNO2,IBANNO2,SWIFTKODU2"),
         QStringLiteral("CARİ KAYIT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLCARIGRUPADI"), kolonlar("ID,GRUPADI"), QStringLiteral("CARİ GRUP Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLCARITIPI"), kolonlar("ID,CARITPI"), {}, {}},
        {QStringLiteral("TBLSTOKKAYIT"),
         kolonlar("ID,STOKKODU,FIRMAKOD,STOKCINSI,BIRIM,GRUP,BARKOD,KDVID,ALISKDVGRUP,SATISKDVGRUP,KOLIICIMIKTAR,"
                  "OZELKOD1,OZELKOD2,OZELKOD3,AZAMIMIKTAR,ASGARIMIKTAR,UFKOD,URETICIFIRMA,KAYITDURUM"),
         QStringLiteral("STOK KAYIT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLSTOKFIYAT"),
         kolonlar("ID,STOKID,FIYATADI,ALISFIYAT,ALISINDIRIM,KARORANI,SATISFIYAT,SATISINDIRIM,DOVIZ,DOVIZBRFIYAT,"
                  "GECERLILIKSURESI,DURUM"),
         QStringLiteral("STOK FIYAT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLSTOKDEPO"), kolonlar("ID,DEPOADI,DEPOYERI,KAYITDURUM"),
         QStringLiteral("STOK DEPO Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLSTOKGRUP"), kolonlar("ID,GRUPADI"), QStringLiteral("STOK GRUP Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLSTOKBIRIM"), kolonlar("ID,BIRIMADI"), {}, {}},
        {QStringLiteral("TBLCEKKAYIT"),
         kolonlar("ID,DNMID,BORDROID,CEKKOD,CEKNO,TIPI,ACIKLAMA,ALCARIID,ALCARITARIH,ALCARISAAT,VERCARIID,"
                  "VERCARITARIH,VERCARISAAT,VERBANKAID,VERBANKATARIH,VERBANKASAAT,TAHKASAID,ASILCIRO,ASILBORCLU,"
                  "VADETARIHI,BANKAADI,SUBEADI,TUTAR,DOVIZ,DOVIZBRFIYAT,SUBEKODU,HESAPNO,IBANNO,CEKINYERI,"
                  "CEKINDURUMU,DEVIR"),
         QStringLiteral("ÇEK KAYIT Tablosu Boş Olmalıdır."), acikEvrakKosulu(QStringLiteral("CEKINDURUMU"))},
        {QStringLiteral("TBLSENETKAYIT"),
         kolonlar("ID,DNMID,BORDROID,SENETKOD,SENETNO,TIPI,ALCARIID,ALCARITARIH,ALCARISAAT,VERCARIID,VERCARITARIH,"
                  "VERCARISAAT,VERBANKAID,VERBANKATARIH,VERBANKASAAT,TAHKASAID,ASILCIRO,ASILBORCLU,VADETARIHI,TUTAR,"
                  "ODENEN,DOVIZ,DOVIZBRFIYAT,BANKAADI,SUBEADI,SUBEKODU,HESAPNO,IBANNO,SENETYERI,SENEDINDRM,ACIKLAMA,"
                  "KEFIL1,KEFIL2,DEVIR"),
         QStringLiteral("SENET KAYIT Tablosu Boş Olmalıdır."), acikEvrakKosulu(QStringLiteral("SENEDINDRM"))},
        {QStringLiteral("TBLKASAKAYIT"), kolonlar("ID,KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM"),
         QStringLiteral("KASA KAYIT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLBNKHESAPKAYIT"),
         kolonlar("ID,HSPKOD,BANKAADI,SUBEADI,SUBEKODU,HESAPADI,HESAPNO,IBANNO,SWIFTKODU,KESORAN,ILGILINOT,"
                  "KAYITDURUM"),
         QStringLiteral("HESAP KAYIT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLBANKAKAYIT"),
         kolonlar("ID,BNKKOD,BANKAADI,SUBEADI,SUBEKODU,TELEFON1,MUSSORUMLU,SORUMLUCEPTEL"),
         QStringLiteral("BANKA KAYIT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLHIZFATTNM"), kolonlar("ID,KOD,STOKCINSI,BIRIM,GRUP,BARKOD"),
         QStringLiteral("HİZMET FATURA TANIM Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLKULLKAYIT"),
         kolonlar("ID,ADI,SOYADI,UNVANI,EMAIL,TELEFON,KULLANICIADI,SIFRE,SIFRETEKRAR,TURU,ACIKLAMA"),
         QStringLiteral("KULLANICI KAYIT Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLNOTTAKIP"),
         kolonlar("ID,DNMID,TARIH,NOTTURU,NOTBASLIGI,BASNOTU,TALEPNOTU,SONUCNOTU,NOTSURESI,TELEFON1,TELEFON2,"
                  "NOTDURUM"),
         QStringLiteral("NOT KAYIT Tablosu Boş Olmalıdır."), QStringLiteral("NOTDURUM = 'Aktif'")},
        {QStringLiteral("TBLMENUKULLANICI"), kolonlar("ID,KULLANICIID,KOMUTADI,AKTIVE", false),
         QStringLiteral("KULLANICI MENU Tablosu Boş Olmalıdır."), {}},
        {QStringLiteral("TBLGELIRADI"), kolonlar("ID,GELIRADI,BOLUM"), QStringLiteral("GELİR ADI tablosu boş olmalıdır."),
         {}},
        {QStringLiteral("TBLGIDERADI"), kolonlar("ID,GIDERADI,BOLUM"), QStringLiteral("GIDER ADI tablosu boş olmalıdır."),
         {}},
    };
    return t;
}

// The position of each text is its bit number in the first mask of seceneklerdenMaske() and its
// index in calistir(). Inserting or reordering an entry means changing both of those too.
QStringList cariSecenekleri()
{
    return {QStringLiteral("Cari Kayıtlar"), QStringLiteral("Cari Bakiyeler"), QStringLiteral("Cari Gruplar"),
            QStringLiteral("Cari Tipi")};
}

QStringList stokSecenekleri()
{
    return {QStringLiteral("Stok Kayıtları"), QStringLiteral("Fiyatlar"),      QStringLiteral("Stok Durumları"),
            QStringLiteral("Depolar"),        QStringLiteral("Stok Grupları"), QStringLiteral("Stok Birimleri")};
}

QStringList digerSecenekleri()
{
    return {QStringLiteral("Çekler"),          QStringLiteral("Senetler"),
            QStringLiteral("Kasalar"),         QStringLiteral("Kasa Durumları"),
            QStringLiteral("Hesaplar"),        QStringLiteral("Hesap Durumları"),
            QStringLiteral("Bankalar"),        QStringLiteral("Hizmet Fatura Tanımları"),
            QStringLiteral("Kullanıcılar"),    QStringLiteral("Notlar"),
            QStringLiteral("Kullanıcı Menüleri"), QStringLiteral("Gelir İşlem Adı"),
            QStringLiteral("Gider İşlem Adı")};
}

// Maps three masks to named options, bit i standing for entry i of cariSecenekleri(),
// stokSecenekleri() and digerSecenekleri() in that order. For example c = 5 has bits 0 and 2 set,
// which selects cariKayitlar and cariGruplar and leaves cariBakiyeler and cariTipi off. Bits
// beyond the end of a list are ignored.
DevirSecenekleri seceneklerdenMaske(quint64 c, quint64 s, quint64 d)
{
    const auto bit = [](quint64 m, int i) { return (m >> i & 1u) != 0; };
    DevirSecenekleri o;
    o.cariKayitlar = bit(c, 0);
    o.cariBakiyeler = bit(c, 1);
    o.cariGruplar = bit(c, 2);
    o.cariTipi = bit(c, 3);
    o.stokKayitlari = bit(s, 0);
    o.fiyatlar = bit(s, 1);
    o.stokDurumlari = bit(s, 2);
    o.depolar = bit(s, 3);
    o.stokGruplari = bit(s, 4);
    o.stokBirimleri = bit(s, 5);
    o.cekler = bit(d, 0);
    o.senetler = bit(d, 1);
    o.kasalar = bit(d, 2);
    o.kasaDurumlari = bit(d, 3);
    o.hesaplar = bit(d, 4);
    o.hesapDurumlari = bit(d, 5);
    o.bankalar = bit(d, 6);
    o.hizmetTanimlari = bit(d, 7);
    o.kullanicilar = bit(d, 8);
    o.notlar = bit(d, 9);
    o.kullaniciMenuleri = bit(d, 10);
    o.gelirAdi = bit(d, 11);
    o.giderAdi = bit(d, 12);
    return o;
}

// Builds the closing message, one item per line. Failures come before skipped items, and a group
// without entries leaves out its heading as well. Failure texts fit on one line because hata() has
// already collapsed their line breaks.
QString DevirSonucu::kapanisMetni() const
{
    if (basarili())
        return kDevirBasarili;
    QStringList l;
    l << QStringLiteral("Devir İşlemi Eksik Tamamlandı.");
    if (!hatalar.isEmpty()) {
        l << QStringLiteral("Aktarılamayanlar (yapılan değişiklikler geri alındı):");
        for (const QString &h : hatalar)
            l << QStringLiteral("- ") + h;
    }
    if (!atlananlar.isEmpty()) {
        l << QStringLiteral("Atlananlar:");
        for (const QString &a : atlananlar)
            l << QStringLiteral("- ") + a;
    }
    if (!aktarilanlar.isEmpty())
        l << QStringLiteral("Diğer seçenekler aktarıldı.");
    return l.join(QLatin1Char('\n'));
}

namespace {

// Must equal the number of sonraki() calls in a full run, otherwise the progress display does not
// end at its total. Unticked options count too, so the number does not depend on the selection.
const int kAdimSayisi = 22; // the period, twenty tables with their openings, the slip, the indexes
// Rows between two progress reports of a table copy: 2500 rows report at 1000 and at 2000.
const int kSatirAdimi = 1000;
const size_t kEnCokKalip = 64; // prepared inserts per table, one per pattern of empty columns

// One run of the carry-over, used for a single calistir() call. It keeps references to the
// connections, the input and the callbacks, so these must outlive it. Steps pass information on
// through m_sonuc, above all the period id and start that donemAdimi() stores for the later
// openings.
class Devir {
public:
    Devir(db::Connection &eski, db::Connection &yeni, const DevirGirdisi &girdi, const DevirIzleyici &izleyici)
        : m_eski(eski), m_yeniBaglanti(yeni), m_girdi(girdi), m_iz(izleyici), m_oku(eski), m_yaz(yeni)
    {
    }

    DevirSonucu calistir();

private:
    // Looks up a table's copy definition. An unknown name is a programming error: kopyala() calls
    // this outside birim(), so the exception is not listed as a failed unit but ends the run.
    const KopyaTablosu &tablo(const QString &ad) const
    {
        for (const KopyaTablosu &k : kopyaTablolari())
            if (k.tablo == ad)
                return k;
        throw std::logic_error("unknown table");
    }
    // Reports progress without advancing it: m_yapilan counts finished steps, so the step being
    // announced is not yet included. satir lets a long step show movement while that count stands
    // still.
    void adim(const QString &ad, qint64 satir = 0)
    {
        if (m_iz.ilerleme)
            m_iz.ilerleme(ad, m_yapilan, kAdimSayisi, satir);
    }
    void gunluk(const QString &satir)
    {
        if (m_iz.gunluk)
            m_iz.gunluk(satir);
    }
    // Call it once per step, also for steps that are not selected or that fail, so that the count
    // reaches kAdimSayisi.
    void sonraki() { ++m_yapilan; }
    // One unit of work on the new database: committed (retaining) when it went through, else rolled back to the
    // last commit and named among the failures.
    template <class F>
    bool birim(const QString &ad, F &&f)
    {
        try {
            // The transaction can be inactive here when it was ended or lost earlier; the unit
            // then opens a new one instead of failing on the old.
            if (!m_yaz.isActive())
                m_yaz.start();
            f();
            // The commit belongs to the unit: if it throws, control goes to the handler below and
            // the unit counts as failed although f() itself finished. An early return inside f()
            // still arrives here and counts as success, which is why callers keep their own flag
            // for a skipped step.
            m_yaz.commitRetaining();
            return true;
        } catch (const std::exception &e) {
            try {
                if (m_yaz.isActive())
                    m_yaz.rollbackRetaining();
            } catch (const std::exception &) {
                // The handle is gone with the connection; the next unit starts afresh or fails as well.
            }
            hata(ad, e);
            return false;
        }
    }
    // Records a failure in the result and in the log without throwing, so the run can go on.
    // Database errors get a Turkish message followed by the raw text; other exceptions are read as
    // UTF-8, so their literals must be in that encoding. simplified() turns multi-line database
    // messages into one line.
    void hata(const QString &ad, const std::exception &e)
    {
        const auto *dbe = dynamic_cast<const db::Error *>(&e);
        const QString neden = dbe ? db::turkishMessage(*dbe) + QStringLiteral(" ") + dbe->text()
                                  : QString::fromUtf8(e.what());
        m_sonuc.hatalar << ad + QStringLiteral(": ") + neden.simplified();
        gunluk(QStringLiteral("HATA ") + ad + QStringLiteral(": ") + neden.simplified());
    }
    // Counts the rows that tr can see. The table name is joined into the SQL because a parameter
    // cannot stand for one, so pass only names fixed in the code.
    qint64 say(db::Transaction &tr, const QString &t)
    {
        db::Query q(tr, QStringLiteral("select Count(*) as KAYSAY from ") + t);
        return q.openAll().value(0, 0).toInt64();
    }
    void donemAdimi();
    // The copy of one table; true when its rows went in now (the new table was empty, or emptied).
    bool kopyala(const QString &secenek, const QString &t);
    void jeneratorHizala(const QString &ad, const KopyaTablosu &k);
    // The copied columns (bit i: k.kolonlar[i]) that have a default in the new database.
    quint64 defaultluKolonlar(const KopyaTablosu &k);
    void defterAdimi(const QString &secenek, Defter defter);
    void stokFisiAdimi();
    void adminYetkileri();
    void indexAdimi();

    db::Connection &m_eski;
    db::Connection &m_yeniBaglanti;
    const DevirGirdisi &m_girdi;
    const DevirIzleyici &m_iz;
    // Stays open from start to end on the old database; the copies and openings read through it,
    // so they see the same state however long the run takes.
    db::Transaction m_oku;
    // Carries the run's writes to the new database. birim() commits it after each unit, and
    // indexAdimi() ends it before the indexes are made.
    db::Transaction m_yaz;
    DevirSonucu m_sonuc;
    int m_yapilan = 0;
};

// Writes the first period if the new database has none, then stores the active period for the
// openings. An existing period is left as it is, even when its dates differ from the input.
void Devir::donemAdimi()
{
    const QString ad = QStringLiteral("Dönem (TBLCKZPVSFDNM)");
    adim(ad);
    birim(ad, [&] {
        if (say(m_yaz, QStringLiteral("TBLCKZPVSFDNM")) != 0)
            return;
        db::Query q(m_yaz, QStringLiteral("INSERT INTO TBLCKZPVSFDNM (BASLAMA,BITIS,ACIKLAMA,DURUM) "
                                          "VALUES (:param0,:param1,:param2,:param3) RETURNING ID"));
        q.setParam(QStringLiteral("param0"), m_girdi.baslama);
        q.setParam(QStringLiteral("param1"), m_girdi.bitis);
        q.setParam(QStringLiteral("param2"), QStringLiteral("1.Dönem"));
        q.setParam(QStringLiteral("param3"), QStringLiteral("Aktif"));
        q.execute();
        gunluk(QStringLiteral("İlk dönem yazıldı: %1 - %2")
                   .arg(m_girdi.baslama.toString(QStringLiteral("dd.MM.yyyy")),
                        m_girdi.bitis.toString(QStringLiteral("dd.MM.yyyy"))));
    });
    // The openings take the new database's active period, whether this run wrote it or it was there.
    try {
        // Read after birim() has committed, since this call gets the connection and not m_yaz. If
        // no active period is found the id stays 0, and the opening steps take that as a failure
        // while plain table copies go on.
        const AktifDonem d = aktifDonemOku(m_yeniBaglanti);
        m_sonuc.donemId = d.bulundu ? d.id : 0;
        m_sonuc.donemBaslama = d.bulundu ? d.baslama : QDate();
    } catch (const std::exception &e) {
        hata(ad, e);
    }
    sonraki();
}

// Copies one table in a single unit: check the target, read the old rows, insert them. The return
// value decides whether ledger openings may follow, so a skipped or failed copy gives false. An
// old table without rows still gives true.
bool Devir::kopyala(const QString &secenek, const QString &t)
{
    const KopyaTablosu &k = tablo(t);
    const QString ad = QStringLiteral("%1 (%2)").arg(secenek, t);
    adim(ad);
    bool kopyalandi = false;
    bool atlandi = false;
    qint64 satirlar = 0;
    const bool tamam = birim(ad, [&] {
        const qint64 dolu = say(m_yaz, t);
        // Rows already there either stop the copy or are deleted first, depending on denetimMetni.
        // The delete is in the same unit as the inserts, so a failed copy brings the earlier rows
        // back.
        if (dolu != 0) {
            if (!k.denetimMetni.isEmpty()) {
                atlandi = true;
                return;
            }
            db::Query sil(m_yaz, QStringLiteral("Delete from ") + t);
            sil.execute();
        }
        const QString liste = k.kolonlar.join(QLatin1Char(','));
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(liste, t);
        if (!k.kosul.isEmpty())
            sql += QStringLiteral(" WHERE ") + k.kosul;
        sql += QStringLiteral(" ORDER BY ID");
        db::Query oku(m_oku, sql);
        const int n = int(k.kolonlar.size());
        QStringList adlar;
        for (int i = 0; i < n; ++i)
            adlar << QStringLiteral("P%1").arg(i);
        // Is -1 for tables without this column, and then no column index matches it. Where it
        // exists, its old value is ignored and each copied row gets the constant
        // ledgers::cek::Devir instead.
        const int devir = k.kolonlar.indexOf(QStringLiteral("DEVIR"));
        // A row's empty columns are left out of its insert (binding a NULL costs the client more than a value):
        // one prepared insert per pattern of empty columns, which real tables have few of. A column with a
        // default in the new database is always written, so that an empty one stays empty.
        const quint64 hep = defaultluKolonlar(k);
        struct Yazici {
            quint64 kolonlar;
            std::unique_ptr<db::Query> sorgu;
        };
        // Keyed by the column mask. A std::map keeps its elements in place while it grows, so the
        // reference returned by yazici() stays valid when later patterns are added.
        std::map<quint64, Yazici> yazicilar;
        const auto yazici = [&](quint64 dolu) -> Yazici & {
            // Once 64 patterns exist, a new one falls back to the insert that names every column,
            // and its empty columns are then bound as NULL. That full insert may itself be added,
            // so there can be 65. The n == 64 case is separate because shifting a 64-bit value by
            // 64 is undefined in C++.
            if (yazicilar.size() >= kEnCokKalip && !yazicilar.count(dolu))
                dolu = n == 64 ? ~quint64(0) : (quint64(1) << n) - 1; // too many patterns: every column
            Yazici &y = yazicilar[dolu];
            if (!y.sorgu) {
                QStringList kolon, deger;
                for (int i = 0; i < n; ++i)
                    if (dolu >> i & 1u) {
                        kolon << k.kolonlar[i];
                        deger << QLatin1Char(':') + adlar[i];
                    }
                y.kolonlar = dolu;
                y.sorgu = std::make_unique<db::Query>(m_yaz, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                                 .arg(t, kolon.join(QLatin1Char(',')),
                                                                      deger.join(QLatin1Char(','))));
            }
            return y;
        };
        oku.open();
        while (oku.next()) {
            // Example for TBLCARIGRUPADI, whose columns are ID, GRUPADI, SAVEUSER, SAVEDATE,
            // EDITUSER, EDITDATE: if only SAVEDATE has a default, hep is 8. A row with just ID and
            // GRUPADI filled adds 1 and 2, giving 11, so the insert names ID, GRUPADI and SAVEDATE
            // with :P0, :P1 and :P3, and SAVEDATE is written as NULL.
            quint64 dolu = hep;
            for (int i = 0; i < n; ++i)
                if (i == devir || !oku.value(i).isNull())
                    dolu |= quint64(1) << i;
            Yazici &y = yazici(dolu);
            // Goes by the mask of the chosen insert, not by the row's own: after the fallback to
            // all columns the insert has more parameters than the row has values. Prepared inserts
            // are reused, so each parameter must be set again for each row or it would keep the
            // previous row's value.
            for (int i = 0; i < n; ++i)
                if (y.kolonlar >> i & 1u)
                    y.sorgu->setParam(adlar[i], i == devir ? db::Value(ledgers::cek::Devir) : oku.value(i));
            y.sorgu->execute();
            if (++satirlar % kSatirAdimi == 0)
                adim(ad, satirlar);
        }
        kopyalandi = true;
    });
    // A skipped table returns before its generator is touched, so a target that was already in use
    // keeps its own numbering.
    if (atlandi) {
        m_sonuc.atlananlar << k.denetimMetni;
        gunluk(ad + QStringLiteral(": ") + k.denetimMetni);
        if (m_iz.uyari)
            m_iz.uyari(k.denetimMetni);
        return false;
    }
    if (tamam) {
        m_sonuc.aktarilanlar << QStringLiteral("%1: %2 kayıt").arg(ad).arg(satirlar);
        gunluk(QStringLiteral("%1: %2 kayıt aktarıldı.").arg(ad).arg(satirlar));
    }
    // The generator follows the old one even after a failed copy: the ids the old database gave out stay
    // given out.
    jeneratorHizala(ad, k);
    // Both flags are needed: kopyalandi is set at the end of the unit's work, but the commit after
    // it can still fail, and then only tamam is false.
    return tamam && kopyalandi;
}

// Asks the Firebird system tables which copied columns would be filled in by the database if an
// insert left them out. The default may sit on the column itself or on the domain it is based on,
// so both are checked. System names are padded with blanks, hence the TRIM before the lookup in
// k.kolonlar; columns that are not copied are ignored.
quint64 Devir::defaultluKolonlar(const KopyaTablosu &k)
{
    if (k.kolonlar.size() > 64)
        throw std::logic_error("more than 64 copied columns");
    db::Query q(m_yaz, QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
                                      "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = :T AND "
                                      "(rf.RDB$DEFAULT_SOURCE IS NOT NULL OR f.RDB$DEFAULT_SOURCE IS NOT NULL)"));
    q.setParam(QStringLiteral("T"), k.tablo);
    quint64 m = 0;
    q.open();
    while (q.next()) {
        const int i = k.kolonlar.indexOf(q.value(0).toString());
        if (i >= 0)
            m |= quint64(1) << i;
    }
    return m;
}

// Sets the new table's generator so that new records do not receive an id already used. It runs as
// a unit of its own, so a failure here is listed separately and leaves the copied rows in place.
// An empty old table or an old generator at 0 changes nothing.
void Devir::jeneratorHizala(const QString &ad, const KopyaTablosu &k)
{
    birim(ad + QStringLiteral(" sayacı"), [&] {
        db::Query var(m_oku, QStringLiteral("SELECT FIRST 1 1 FROM ") + k.tablo);
        if (var.openAll().rowCount() == 0)
            return;
        db::Query gen(m_oku, database::generatorValueQuery(k.tablo));
        qint64 deger = gen.openAll().value(0, 0).toInt64();
        if (deger == 0)
            return;
        // Never below an id the new table holds, whatever the old generator says.
        db::Query enBuyuk(m_yaz, QStringLiteral("SELECT MAX(ID) FROM ") + k.tablo);
        // With the old generator at 120 and a highest copied ID of 150 the new one is set to 150;
        // with 200 and 150 it is set to 200. MAX(ID) over an empty table is NULL, which reads as 0
        // here, so the old value wins.
        deger = std::max(deger, enBuyuk.openAll().value(0, 0).toInt64());
        db::Query set(m_yaz, database::setGeneratorStatement(k.tablo, deger));
        set.execute();
    });
}

// Writes the opening movements of one ledger. Call it only after kopyala() returned true for the
// matching cards. Cards and openings are separate units: if this one fails, the cards stay in the
// new database without their balances.
void Devir::defterAdimi(const QString &secenek, Defter defter)
{
    const QString t = defter == Defter::Cari ? QStringLiteral("TBLCARIHAR")
                      : defter == Defter::Kasa ? QStringLiteral("TBLKASAHAR")
                                               : QStringLiteral("TBLBNKHESAPHAR");
    const QString ad = QStringLiteral("%1 (%2)").arg(secenek, t);
    adim(ad);
    int yazilan = 0;
    const bool tamam = birim(ad, [&] {
        if (m_sonuc.donemId == 0)
            throw std::runtime_error("Yeni veri tabanında aktif dönem bulunamadı.");
        yazilan = defterAcilisi(defter, m_oku, m_yaz, {m_sonuc.donemId, m_sonuc.donemBaslama},
                                [&](qint64 n) { adim(ad, n); });
    });
    if (tamam) {
        m_sonuc.aktarilanlar << QStringLiteral("%1: %2 açılış").arg(ad).arg(yazilan);
        gunluk(QStringLiteral("%1: %2 açılış hareketi yazıldı.").arg(ad).arg(yazilan));
    }
}

// Writes the stock opening slip, which depends on the option alone and not on whether the stock
// cards were copied in this run. The check for an existing slip comes first, so a repeated run
// reports it as skipped even when no active period is found, and quantities are not entered twice.
void Devir::stokFisiAdimi()
{
    const QString ad = QStringLiteral("Stok Durumları (TBLFATURABAS)");
    adim(ad);
    StokFisi fis;
    bool vardi = false;
    const bool tamam = birim(ad, [&] {
        if (devirFisiVar(m_yaz)) {
            vardi = true;
            return;
        }
        if (m_sonuc.donemId == 0)
            throw std::runtime_error("Yeni veri tabanında aktif dönem bulunamadı.");
        fis = stokAcilisFisi(m_oku, m_yaz, {m_sonuc.donemId, m_sonuc.donemBaslama}, [&](qint64 n) { adim(ad, n); });
    });
    if (vardi) {
        m_sonuc.atlananlar << kDevirFisiVarMetni;
        gunluk(ad + QStringLiteral(": ") + kDevirFisiVarMetni);
        if (m_iz.uyari)
            m_iz.uyari(kDevirFisiVarMetni);
    } else if (tamam) {
        m_sonuc.aktarilanlar << QStringLiteral("%1: %2 satır").arg(ad).arg(fis.satir);
        // A fatId of 0 is a normal outcome, not a failure: there was nothing to put on a slip, so
        // the step counts as done with 0 lines.
        gunluk(fis.fatId == 0 ? ad + QStringLiteral(": geçerli fiyatı olan stok yok, fiş yazılmadı.")
                              : QStringLiteral("%1: devir fişi %2 satır ile yazıldı.").arg(ad).arg(fis.satir));
    }
}

// Gives the user named Admin all four rights. The copied column list of TBLKULLKAYIT does not
// contain these columns, so the copy alone does not bring them over. Without such a user the
// update matches no row and still succeeds.
void Devir::adminYetkileri()
{
    birim(QStringLiteral("Admin yetkileri (TBLKULLKAYIT)"), [&] {
        db::Query q(m_yaz, QStringLiteral("UPDATE TBLKULLKAYIT SET EKLE=:EKLE,DUZENLE=:DUZENLE,SIL=:SIL,OKUMA=:OKUMA "
                                          "WHERE KULLANICIADI='Admin'"));
        for (const char *p : {"EKLE", "DUZENLE", "SIL", "OKUMA"})
            q.setParam(QString::fromLatin1(p), qint16(1));
        q.execute();
    });
}

void Devir::indexAdimi()
{
    const QString ad = QStringLiteral("İndexler");
    adim(ad);
    // The indexes are made one committed statement at a time: the run's own work is ended first.
    try {
        // A full commit, unlike the retaining ones in birim(), so m_yaz no longer holds the tables
        // while the indexes are made. If it throws, no index is attempted.
        if (m_yaz.isActive())
            m_yaz.commit();
        const database::IndexRun run = database::createIndexes(m_yeniBaglanti);
        if (run.ok)
            gunluk(QStringLiteral("İndexler: %1 oluşturuldu, %2 zaten vardı.").arg(run.done.size()).arg(run.skipped.size()));
        else
            throw db::Error(db::ErrorKind::Other, run.failedStatement + QStringLiteral(": ") + run.error);
    } catch (const std::exception &e) {
        hata(ad, e);
    }
    sonraki();
}

// Runs the steps in a fixed order and returns the collected result. Failures inside steps are
// recorded and do not stop it; only a failure to start the two transactions ends it early, before
// anything is written.
DevirSonucu Devir::calistir()
{
    const DevirSecenekleri &s = m_girdi.secenekler;
    // One moment of the old database for the whole run: cards, open cheques and balances agree.
    try {
        m_oku.startSnapshot(true);
        m_yaz.start();
    } catch (const std::exception &e) {
        hata(QStringLiteral("Veri tabanları"), e);
        return m_sonuc;
    }
    gunluk(QStringLiteral("Devir başladı: %1 -> %2").arg(m_eski.params().database, m_yeniBaglanti.params().database));
    donemAdimi();

    // Within this method it hides the member of the same name. An unticked table is not touched
    // but still advances the count. The advance comes before any openings, so with the period done
    // the cards report 1 finished step and their openings 2.
    const auto tablo = [&](bool secili, const QString &secenek, const QString &t) {
        const bool kopyalandi = secili && kopyala(secenek, t);
        sonraki();
        return kopyalandi;
    };
    const QStringList c = cariSecenekleri(), st = stokSecenekleri(), d = digerSecenekleri();

    // The openings of a ledger follow its cards only when the cards went in now.
    if (tablo(s.cariKayitlar, c[0], QStringLiteral("TBLCARIKAYIT")) && s.cariBakiyeler)
        defterAdimi(c[1], Defter::Cari);
    tablo(s.cariGruplar, c[2], QStringLiteral("TBLCARIGRUPADI"));
    tablo(s.cariTipi, c[3], QStringLiteral("TBLCARITIPI"));
    tablo(s.stokKayitlari, st[0], QStringLiteral("TBLSTOKKAYIT"));
    tablo(s.fiyatlar, st[1], QStringLiteral("TBLSTOKFIYAT"));
    // Does not go through the lambda because it copies no table, so it has to advance the count
    // itself, ticked or not.
    if (s.stokDurumlari)
        stokFisiAdimi();
    sonraki();
    tablo(s.depolar, st[3], QStringLiteral("TBLSTOKDEPO"));
    tablo(s.stokGruplari, st[4], QStringLiteral("TBLSTOKGRUP"));
    tablo(s.stokBirimleri, st[5], QStringLiteral("TBLSTOKBIRIM"));
    tablo(s.cekler, d[0], QStringLiteral("TBLCEKKAYIT"));
    tablo(s.senetler, d[1], QStringLiteral("TBLSENETKAYIT"));
    if (tablo(s.kasalar, d[2], QStringLiteral("TBLKASAKAYIT")) && s.kasaDurumlari)
        defterAdimi(d[3], Defter::Kasa);
    if (tablo(s.hesaplar, d[4], QStringLiteral("TBLBNKHESAPKAYIT")) && s.hesapDurumlari)
        defterAdimi(d[5], Defter::Banka);
    tablo(s.bankalar, d[6], QStringLiteral("TBLBANKAKAYIT"));
    tablo(s.hizmetTanimlari, d[7], QStringLiteral("TBLHIZFATTNM"));
    // The rights are set whether the copy succeeded, failed or was skipped because users already
    // existed, so kopyala()'s result is not looked at. Both parts count as one step.
    if (s.kullanicilar) {
        kopyala(d[8], QStringLiteral("TBLKULLKAYIT"));
        adminYetkileri();
    }
    sonraki();
    tablo(s.notlar, d[9], QStringLiteral("TBLNOTTAKIP"));
    tablo(s.kullaniciMenuleri, d[10], QStringLiteral("TBLMENUKULLANICI"));
    tablo(s.gelirAdi, d[11], QStringLiteral("TBLGELIRADI"));
    tablo(s.giderAdi, d[12], QStringLiteral("TBLGIDERADI"));

    indexAdimi();
    try {
        // Normally already ended by indexAdimi(); still active here if the commit there failed, in
        // which case it is tried once more. The snapshot on the old database is released last.
        if (m_yaz.isActive())
            m_yaz.commit();
        if (m_oku.isActive())
            m_oku.commit();
    } catch (const std::exception &e) {
        hata(QStringLiteral("Veri tabanları"), e);
    }
    adim(QStringLiteral("Bitti"));
    gunluk(m_sonuc.basarili() ? kDevirBasarili : QStringLiteral("Devir eksik tamamlandı."));
    return m_sonuc;
}

} // namespace

// Entry point of the run. Most problems come back in the result rather than as exceptions, so
// callers have to check basarili() or show kapanisMetni().
DevirSonucu devret(db::Connection &eski, db::Connection &yeni, const DevirGirdisi &girdi,
                   const DevirIzleyici &izleyici)
{
    Devir d(eski, yeni, girdi, izleyici);
    return d.calistir();
}

// Counts the other connections to this database, leaving out the caller's own and Firebird's
// internal ones; 0 means nobody else is attached. Monitoring data is fixed for the length of a
// transaction, so each call opens a new one to get a current count. Database errors pass through
// to the caller.
int digerBaglantilar(db::Connection &connection)
{
    db::Transaction tr(connection);
    tr.start(true);
    db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> "
                                   "CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
    const int n = int(q.openAll().value(0, 0).toInt64());
    tr.commit();
    return n;
}

// Tells whether two paths lead to the same file, for example through a symbolic or hard link,
// which comparing the texts would miss.
bool ayniDosya(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) {
        struct stat sa {}, sb {};
        // Device and inode together identify a file, so two hard links with different names
        // compare as equal. If either stat call fails, the canonical paths decide; these resolve
        // symbolic links but not hard links.
        if (::stat(QFile::encodeName(fa.absoluteFilePath()).constData(), &sa) == 0
            && ::stat(QFile::encodeName(fb.absoluteFilePath()).constData(), &sb) == 0)
            return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    }
    // Used when at least one file does not exist. The canonical path of a missing file is empty,
    // so comparing those would make any two missing files look the same.
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace transfer
