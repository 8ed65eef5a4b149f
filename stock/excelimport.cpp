/*
 * Reads accounts and stock cards from a workbook and writes them to the database within one save.
 * The reading functions turn sheet rows into structs and pass them on even when they carry an
 * error text. cariAktar and stokAktar draw such structs from a source and give them to an
 * importer, which skips, inserts or, for cards, updates. The importers index the stored keys when
 * built and must keep the index in step with their writes, since later rows are matched against
 * it. A refused row is noted and the import goes on; a database error ends it.
 */
#include "stock/excelimport.h"

#include "core/numberseries.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/office/xlsx.h"
#include "platform/ui/grid/gridformat.h"
#include "stock/stokkart.h"

#include <QLocale>
#include <QVector>

#include <cmath>
#include <stdexcept>

namespace stock {

namespace {

const QString TblCari = QStringLiteral("TBLCARIKAYIT");
const QString TblStok = QStringLiteral("TBLSTOKKAYIT");
const QString TblFiyat = QStringLiteral("TBLSTOKFIYAT");

// SQL's "=" pads the shorter text with blanks, so "AD " and "AD" are one key.
QString anahtar(const QString &s)
{
    // Only blanks at the end go: a tab or a leading blank stays part of the key. Values from the
    // database and from the sheet must both pass through here before they are compared.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// The rows of a table holding each value of a column, by a 64-bit digest of the value: what is kept stays small
// however many cards there are. A digest found is confirmed against the stored row by its key, so a digest two
// values share (or a row changed since) never makes a match.
class Dizin
{
public:
    Dizin(db::Transaction &tr, const QString &tablo, const QString &kolon)
        : m_oku(tr, QStringLiteral("select %1 from %2 where ID=:ID").arg(kolon, tablo))
    {
    }
    // The seed is fixed so that ekle, satirlar and baskasinda get the same digest for the same
    // text.
    static size_t ozet(const QString &deger) { return qHash(deger, size_t(0x9e3779b97f4a7c15ull)); }
    // The digest kept for the value (0: an empty value, not kept).
    size_t ekle(const QString &deger, qint64 id)
    {
        if (deger.isEmpty())
            return 0;
        const size_t o = ozet(deger);
        m_satirlar.insert(o, id);
        return o;
    }
    void cikar(size_t o, qint64 id)
    {
        if (o != 0)
            m_satirlar.remove(o, id);
    }
    // The stored value of a row, as the keys compare it.
    QString deger(qint64 id)
    {
        m_oku.setParam(QStringLiteral("ID"), id);
        m_oku.open();
        // A row that is gone reads as an empty text, which matches nothing because satirlar and
        // baskasinda turn away an empty search value first.
        const QString v = m_oku.next() ? anahtar(m_oku.value(0).toString()) : QString();
        m_oku.close();
        return v;
    }
    QVector<qint64> satirlar(const QString &deger)
    {
        QVector<qint64> out;
        if (deger.isEmpty())
            return out;
        // QMultiHash gives the latest insert first, hence the reversed walk. Each candidate costs
        // one read by ID, so the lookup touches only rows that share the digest.
        const QList<qint64> adaylar = m_satirlar.values(ozet(deger));
        for (auto it = adaylar.crbegin(); it != adaylar.crend(); ++it) // in the order the rows were kept
            if (this->deger(*it) == deger)
                out.append(*it);
        return out;
    }
    // Whether a row other than `kendi` holds the value.
    bool baskasinda(const QString &deger, qint64 kendi)
    {
        if (deger.isEmpty())
            return false;
        // The caller's own row is left out before its value is read, so an update may keep its
        // code. With `kendi` 0, as for a new card, no stored card is excepted.
        const QList<qint64> adaylar = m_satirlar.values(ozet(deger));
        for (qint64 id : adaylar)
            if (id != kendi && this->deger(id) == deger)
                return true;
        return false;
    }

private:
    QMultiHash<size_t, qint64> m_satirlar;
    db::Query m_oku;
};

const core::KodSerisi &seri(const QString &tablo, const char *kolon)
{
    // A missing series is a mistake in the program, not in the workbook, so it is thrown as a
    // logic_error instead of becoming a row's note.
    const core::KodSerisi *s = core::TfrmDmDac::seriBul(tablo, QLatin1String(kolon));
    if (!s)
        throw std::logic_error("no code series");
    return *s;
}

db::Value para(decimal::Decimal c)
{
    return decimal::Decimal{c.raw(), decimal::Decimal::MoneyScale};
}

QString kes(const QString &s, int genislik)
{
    return genislik > 0 && s.size() > genislik ? s.left(genislik) : s;
}

// A database refusal of one row names the row: the whole import is rolled back for it.
template <class F> void satirYaz(int satirNo, F yaz)
{
    try {
        yaz();
    } catch (const db::Error &e) {
        throw core::SaveConflict(QStringLiteral("Excel satırı %1: %2").arg(satirNo).arg(db::turkishMessage(e)));
    }
}

// Every update moves EDITDATE on, past the stored one within the same second, so that a card loaded on another
// station before the import is refused there as changed.
const QString EditDateSql =
    QStringLiteral("EDITDATE=CASE WHEN EDITDATE >= CAST(:EDITDATE AS TIMESTAMP) THEN DATEADD(1 SECOND TO EDITDATE) "
                   "ELSE CAST(:EDITDATE AS TIMESTAMP) END");

void satirlariOku(const QString &dosya, int kolonSayisi, const std::function<void(int, const QList<office::Cell> &)> &f,
                  const std::function<void(double)> &ilerleme)
{
    office::SheetReader okuyucu(dosya);
    int no = 0;
    QList<office::Cell> hucreler;
    int sayac = 0;
    while (okuyucu.nextRow(no, hucreler)) {
        if (ilerleme && (++sayac % 256) == 0)
            ilerleme(okuyucu.progress());
        if (no < 2)
            continue; // the headings
        // Only the first `kolonSayisi` columns decide: a row whose sole content stands further
        // right is passed over as blank, with no note.
        bool dolu = false;
        for (int c = 0; c < kolonSayisi && c < hucreler.size() && !dolu; ++c)
            dolu = !hucreler.at(c).isEmpty();
        if (dolu)
            f(no, hucreler);
    }
    if (ilerleme)
        ilerleme(1.0);
}

QString metin(const QList<office::Cell> &h, int kolon, int genislik)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Cells past the end of a short row read as empty. Trimming comes before the cut, so blanks
    // around a value do not use up its width; a `genislik` of 0 gives the whole text.
    return kes(kolon < h.size() ? h.at(kolon).toText(tr).trimmed() : QString(), genislik);
}

// A text longer than its column is cut to it, and the row keeps a note of what was cut.
QString sigdir(const QList<office::Cell> &h, int kolon, int genislik, const QString &ad, QStringList &kesilenler)
{
    const QString t = metin(h, kolon, 0);
    if (genislik > 0 && t.size() > genislik) {
        kesilenler << QStringLiteral("%1 %2 karaktere kısaltıldı").arg(ad).arg(genislik);
        return t.left(genislik);
    }
    return t;
}

// Excel keeps 15 significant digits of a number: a longer code typed as a number has lost its last digits, and
// its text would be an invented code.
bool uzunSayi(const office::Cell &c)
{
    if (c.type() != office::Cell::Type::Number)
        return false;
    const double v = std::abs(c.numberValue());
    if (v >= 1e15)
        return true; // sixteen digits or more before the point
    // The shortest text that gives the same double back shows how many digits the number needs.
    // The exponent is dropped, since its digits are not the number's, and zeros before the first
    // other digit do not count: 0.00123 has 3 digits, 8690123456789 has 13, and both pass.
    QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    if (e >= 0)
        t.truncate(e);
    qsizetype basamak = 0;
    for (const QChar ch : t)
        if (ch.isDigit() && (basamak > 0 || ch != QLatin1Char('0')))
            ++basamak;
    return basamak > 15;
}

} // namespace

bool fiyatOku(const QString &metin, decimal::Decimal &fiyat)
{
    QString t = metin.trimmed();
    // The signs go wherever they stand, so "₺ 1.234,50" and "1.234,50 TL" both leave 1.234,50,
    // read in the Turkish way as 1234.5.
    for (const char *s : {"₺", "TL", "$", "€"})
        t.remove(QString::fromUtf8(s));
    t = t.trimmed();
    // An empty cell, or one with only a currency sign, is a price of 0 and no error.
    if (t.isEmpty()) {
        fiyat = decimal::Decimal();
        return true;
    }
    const auto d = ui::parseTurkishDecimal(t);
    if (!d)
        return false;
    const double v = d->toDouble();
    // Written as a negation so that a NaN, which fails both comparisons, is refused too. On a
    // refusal `fiyat` keeps its old value.
    if (!(v > -1e12 && v < 1e12))
        return false;
    fiyat = decimal::Decimal::fromDouble(v);
    return true;
}

void cariSatirlariniOku(const QString &dosya, const std::function<void(const CariSatiri &)> &satir,
                        const std::function<void(double)> &ilerleme)
{
    satirlariOku(
        dosya, 5,
        [&](int no, const QList<office::Cell> &h) {
            CariSatiri s;
            s.satirNo = no;
            QStringList kesilenler;
            s.unvan = sigdir(h, 0, CariKolonlari[0].genislik, QStringLiteral("Ünvan"), kesilenler);
            s.cariTipi = sigdir(h, 1, CariKolonlari[1].genislik, QStringLiteral("Cari tipi"), kesilenler);
            s.grubu = sigdir(h, 2, CariKolonlari[2].genislik, QStringLiteral("Grubu"), kesilenler);
            s.isTelefon = sigdir(h, 3, CariKolonlari[3].genislik, QStringLiteral("İş telefonu"), kesilenler);
            s.cepTel = sigdir(h, 4, CariKolonlari[4].genislik, QStringLiteral("Cep telefonu"), kesilenler);
            s.uyari = kesilenler.join(QStringLiteral("; "));
            if (s.unvan.isEmpty())
                s.hata = QStringLiteral("Ünvan boş");
            satir(s);
        },
        ilerleme);
}

void stokSatirlariniOku(const QString &dosya, const std::function<void(const StokSatiri &)> &satir,
                        const std::function<void(double)> &ilerleme)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    satirlariOku(
        dosya, 8,
        [&](int no, const QList<office::Cell> &h) {
            StokSatiri s;
            s.satirNo = no;
            QStringList hatalar;
            // A cut code or barcode would name another item: such a row is refused, not cut.
            auto kod = [&](int kolon, const QString &ad) {
                const QString t = metin(h, kolon, 0);
                // The lost digits are checked before the length: a number cell that has lost some
                // gets that message alone, since the length of its text says nothing about the
                // real code.
                if (uzunSayi(kolon < h.size() ? h.at(kolon) : office::Cell()))
                    hatalar << QStringLiteral("%1 15 haneden uzun bir sayı olarak okundu, son haneleri kayıp; "
                                              "hücreyi metin olarak girin")
                                   .arg(ad);
                else if (t.size() > StokKolonlari[kolon].genislik)
                    hatalar << QStringLiteral("%1 %2 karakterden uzun").arg(ad).arg(StokKolonlari[kolon].genislik);
                return t;
            };
            s.firmaKod = kod(0, QStringLiteral("Ürün kodu"));
            QStringList kesilenler;
            s.stokCinsi = sigdir(h, 1, StokKolonlari[1].genislik, QStringLiteral("Stok adı"), kesilenler);
            s.birim = sigdir(h, 2, StokKolonlari[2].genislik, QStringLiteral("Birim"), kesilenler);
            s.grup = sigdir(h, 3, StokKolonlari[3].genislik, QStringLiteral("Grup"), kesilenler);
            s.ozelKod1 = sigdir(h, 4, StokKolonlari[4].genislik, QStringLiteral("Özel kod"), kesilenler);
            s.uyari = kesilenler.join(QStringLiteral("; "));
            s.barkod = kod(5, QStringLiteral("Barkod"));
            auto fiyatHucresi = [&](int kolon, decimal::Decimal &f, QString &hata, const QString &ad) {
                const office::Cell c = kolon < h.size() ? h.at(kolon) : office::Cell();
                bool okundu = false;
                // A number cell is taken by its value, without a detour through text and the
                // Turkish separators. A percent cell is refused as not a number, since 5% would
                // come in as a price of 0.05.
                if (c.type() == office::Cell::Type::Number && !c.isPercent()) {
                    if (c.numberValue() > -1e12 && c.numberValue() < 1e12) {
                        f = decimal::Decimal::fromDouble(c.numberValue());
                        okundu = true;
                    }
                } else if (c.type() == office::Cell::Type::Empty || c.type() == office::Cell::Type::Text) {
                    okundu = fiyatOku(c.toText(tr), f);
                }
                if (okundu && f.isNegative())
                    hata = QStringLiteral("%1 eksi olamaz (\"%2\")").arg(ad, c.toText(tr).left(30));
                else if (!okundu)
                    hata = QStringLiteral("%1 sayı değil (\"%2\")").arg(ad, c.toText(tr).left(30));
                if (!hata.isEmpty())
                    f = decimal::Decimal();
            };
            fiyatHucresi(6, s.alisFiyat, s.alisHata, QStringLiteral("Alış fiyatı"));
            fiyatHucresi(7, s.satisFiyat, s.satisHata, QStringLiteral("Satış fiyatı"));
            // Price errors stay in alisHata and satisHata, apart from the errors of code and
            // barcode; StokAktarici::yaz puts the three together.
            s.hata = hatalar.join(QStringLiteral("; "));
            satir(s);
        },
        ilerleme);
}

// ---- accounts ---------------------------------------------------------------------------------

struct CariAktarici::Impl
{
    explicit Impl(core::SaveWriter &w)
        : w(w), unvanlar(w.dm().FDTransSORGU, TblCari, QStringLiteral("UNVANSIRKET")),
          ekle(w.dm().FDTransSORGU,
               QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD,UNVANSIRKET,CARITIPI,GRUBU,ISTELEFON,CEPTEL1,CALISMADRM,"
                              "KAYITDURUMU,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,"
                              ":param6,:param7,:param8,:param9) RETURNING ID"))
    {
        // The titles are read once for the whole import, so a row costs an index lookup instead of
        // a search through the table. An account with no title is not indexed, since Dizin keeps
        // no empty value.
        db::Query q(w.dm().FDTransSORGU, QStringLiteral("select ID, UNVANSIRKET from TBLCARIKAYIT"));
        q.open();
        while (q.next())
            unvanlar.ekle(anahtar(q.value(1).toString()), q.value(0).toInt64());
        q.close();
        sonKod = w.dm().sonKod(seri(TblCari, "CARIKOD")).trimmed();
    }
    core::SaveWriter &w;
    Dizin unvanlar;
    db::Query ekle;
    QString sonKod;
};

CariAktarici::CariAktarici(core::SaveWriter &w) : d(std::make_unique<Impl>(w)) {}
CariAktarici::~CariAktarici() = default;

// Skips the row with a note or inserts it. The account code is worked out only after the checks,
// and the last code moves on only after the insert, so skipped rows use up no code.
void CariAktarici::yaz(const CariSatiri &s)
{
    auto atla = [&](const QString &neden) {
        ++m_sonuc.atlanan;
        m_sonuc.notlar.append({s.satirNo, neden});
    };
    const QString unvan = s.unvan.trimmed();
    if (unvan.isEmpty())
        return atla(QStringLiteral("Ünvan boş"));
    if (!s.hata.isEmpty())
        return atla(s.hata);
    // Existing accounts are never changed; a title met again in the file finds the account just written.
    if (!d->unvanlar.satirlar(anahtar(unvan)).isEmpty())
        return atla(QStringLiteral("Bu ünvanla bir cari kayıt var; atlandı"));
    const core::Session &ses = core::session();
    const QString kod = core::CariKodUret(d->sonKod).trimmed();
    const QString tipi = s.cariTipi.trimmed().isEmpty() ? QStringLiteral("MÜŞTERİ") : s.cariTipi.trimmed();
    satirYaz(s.satirNo, [&] {
        db::Query &q = d->ekle;
        q.setParam(QStringLiteral("param0"), kod);
        q.setParam(QStringLiteral("param1"), unvan);
        q.setParam(QStringLiteral("param2"), tipi);
        q.setParam(QStringLiteral("param3"), s.grubu.trimmed());
        q.setParam(QStringLiteral("param4"), s.isTelefon.trimmed());
        q.setParam(QStringLiteral("param5"), s.cepTel.trimmed());
        q.setParam(QStringLiteral("param6"), QStringLiteral("İyi"));
        q.setParam(QStringLiteral("param7"), QStringLiteral("Aktif"));
        q.setParam(QStringLiteral("param8"), ses.KullaniciAdi);
        q.setParam(QStringLiteral("param9"), core::auditTime());
        q.execute();
        // Indexed at once, so that the same title further down the file is skipped. The lookup
        // reads on this same transaction and so sees the row before it is committed.
        d->unvanlar.ekle(anahtar(unvan), q.value(QStringLiteral("ID")).toInt64());
    });
    d->w.wrote(TblCari);
    d->sonKod = kod;
    ++m_sonuc.eklenen;
}

// ---- stock cards ------------------------------------------------------------------------------

namespace {

struct KartDegerleri
{
    QString kodAd, kod, barkod; // as the keys compare them
};

// The digests a card is kept under, to take it out again when an update changes its values.
struct KartOzetleri
{
    size_t kodAd = 0, kod = 0, barkod = 0;
};

// The card's rows of the import's currency: the row in force that the lists show (the oldest "V" row, under
// any name), and the "Perakende" row found by name as the card form finds it (the oldest).
struct FiyatSatirlari
{
    qint64 gecerli = 0, perakende = 0;
};

// The key must be built as the database builds the column, or stored cards would not be found:
// name VIDA with code A1 gives "VIDA A1". With no code, anahtar removes the joining blank and
// "VIDA" is left, on both sides.
QString kodAdAnahtari(const QString &ad, const QString &kod)
{
    // STOKCINSIFKOD: TRIM(STOKCINSI) || ' ' || TRIM(FIRMAKOD)
    return anahtar(ad.trimmed() + QLatin1Char(' ') + kod.trimmed());
}

} // namespace

struct StokAktarici::Impl
{
    Impl(core::SaveWriter &w, const StokAktarimAyari &a, bool duzenle)
        : w(w), ayar(a), duzenlemeYetkisi(duzenle),
          kodAd(w.dm().FDTransSORGU, TblStok, QStringLiteral("STOKCINSIFKOD")),
          kod(w.dm().FDTransSORGU, TblStok, QStringLiteral("FIRMAKOD")),
          barkod(w.dm().FDTransSORGU, TblStok, QStringLiteral("BARKOD")),
          kartEkle(w.dm().FDTransSORGU,
                   QStringLiteral("INSERT INTO TBLSTOKKAYIT (STOKKODU,FIRMAKOD,STOKCINSI,BIRIM,GRUP,BARKOD,OZELKOD1,"
                                  "KDVID,KAYITDURUM,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,"
                                  ":param5,:param6,:param7,:param8,:param9,:param10) RETURNING ID")),
          fiyatEkle(w.dm().FDTransSORGU,
                    QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID,FIYATADI,ALISFIYAT,SATISFIYAT,DOVIZ,DURUM,SAVEUSER,"
                                   "SAVEDATE) VALUES (:STOKID,:FIYATADI,:ALISFIYAT,:SATISFIYAT,:DOVIZ,:DURUM,:SAVEUSER,"
                                   ":SAVEDATE) RETURNING ID")),
          kartGuncelle(w.dm().FDTransSORGU,
                       QStringLiteral("UPDATE TBLSTOKKAYIT SET FIRMAKOD=:param0,STOKCINSI=:param1,BIRIM=:param2,"
                                      "GRUP=:param3,BARKOD=:param4,OZELKOD1=:param5,KDVID=:param6,KAYITDURUM=:param7,"
                                      "EDITUSER=:param8,") +
                           EditDateSql + QStringLiteral(" WHERE ID=:STID")),
          fiyatGuncelle(w.dm().FDTransSORGU,
                        QStringLiteral("UPDATE TBLSTOKFIYAT SET ALISFIYAT=:ALISFIYAT,SATISFIYAT=:SATISFIYAT,"
                                       "EDITUSER=:EDITUSER,") +
                            EditDateSql + QStringLiteral(" WHERE ID=:FID"))
    {
        db::Transaction &tr = w.dm().FDTransSORGU;
        {
            db::Query q(tr, QStringLiteral("select ID, STOKCINSIFKOD, FIRMAKOD, BARKOD from TBLSTOKKAYIT"));
            q.open();
            while (q.next()) {
                const qint64 id = q.value(0).toInt64();
                // The values stand in the order of KartDegerleri's fields: name with code, code,
                // barcode. All three are strings, so a swap would compile and index the cards
                // under the wrong values.
                kartiTani(id, {anahtar(q.value(1).toString()), anahtar(q.value(2).toString()),
                               anahtar(q.value(3).toString())});
            }
            q.close();
        }
        {
            db::Query q(tr, QStringLiteral("select ID, STOKID, FIYATADI, DURUM from TBLSTOKFIYAT where DOVIZ=:DV "
                                           "Order By ID"));
            // Rows of other currencies are not read, so a card priced only in those looks like one
            // without prices and gets new rows in this currency.
            q.setParam(QStringLiteral("DV"), ayar.doviz);
            q.open();
            while (q.next()) {
                if (q.value(1).isNull())
                    continue;
                FiyatSatirlari &f = fiyatlar[q.value(1).toInt64()];
                // The rows come by rising ID and the test for 0 lets the first one stand, so the
                // oldest wins. One row can fill both places when the Perakende row is also the one
                // in force.
                if (anahtar(q.value(2).toString()) == FiyatPerakendeAdi && f.perakende == 0)
                    f.perakende = q.value(0).toInt64();
                if (q.value(3).toString().trimmed() == DurumGecerli && f.gecerli == 0)
                    f.gecerli = q.value(0).toInt64();
            }
            q.close();
        }
        sonStokKodu = w.dm().sonKod(seri(TblStok, "STOKKODU"));
        sonFirmaKod = w.dm().sonKod(seri(TblStok, "FIRMAKOD"));
    }

    void kartiTani(qint64 id, const KartDegerleri &k)
    {
        // Files the card in the three indexes and remembers the digests, because after an update
        // the old values are no longer at hand to find the entries by.
        kartlar.insert(id, {kodAd.ekle(k.kodAd, id), kod.ekle(k.kod, id), barkod.ekle(k.barkod, id)});
    }
    void kartiUnut(qint64 id)
    {
        const KartOzetleri k = kartlar.take(id);
        kodAd.cikar(k.kodAd, id);
        kod.cikar(k.kod, id);
        barkod.cikar(k.barkod, id);
    }

    // The cards the row's key names; none for an empty product code or barcode.
    QVector<qint64> eslesenler(const QString &ad, const QString &firmaKod, const QString &bk)
    {
        switch (ayar.anahtar) {
        case StokAnahtari::KodVeAd:
            // An empty code still makes a key here, the name alone, and finds cards stored without
            // a code.
            return kodAd.satirlar(kodAdAnahtari(ad, firmaKod));
        case StokAnahtari::Kod:
            return kod.satirlar(anahtar(firmaKod));
        case StokAnahtari::Barkod:
            return barkod.satirlar(anahtar(bk));
        }
        return {};
    }

    // The next generated product code that no card holds. Past the column's width the plain "SKF..." series
    // goes on, as on the card form.
    QString yeniFirmaKodu()
    {
        // Starts after the last code used and steps on until one is free; the tries are limited so
        // that a series giving only taken codes cannot run for ever.
        QString k = core::StokFirmaKodUret(sonFirmaKod).trimmed();
        for (int deneme = 0; deneme < 100000; ++deneme) {
            if (k.size() > FirmaKodUzunlugu) {
                // The last SKF code is read at most once, and only when a generated code outgrows
                // the column; StokAktarici::yaz carries it on in memory as cards are added.
                if (!sonSkfOkundu) {
                    db::Query q(w.dm().FDTransSORGU,
                                QStringLiteral("select first 1 FIRMAKOD from TBLSTOKKAYIT where (FIRMAKOD starting with "
                                               "'SKF') and (CHAR_LENGTH(FIRMAKOD) = 15) Order By ID Desc"));
                    q.open();
                    if (q.next())
                        sonSkf = q.value(0).toString().trimmed();
                    q.close();
                    sonSkfOkundu = true;
                }
                k = core::StokFirmaKodUret(sonSkf).trimmed();
                // If that series is too long as well, counting begins again from the code given
                // for no predecessor; the check below passes over codes still in use.
                if (k.size() > FirmaKodUzunlugu)
                    k = core::StokFirmaKodUret(QString()).trimmed();
            }
            if (kod.satirlar(anahtar(k)).isEmpty())
                return k;
            k = core::StokFirmaKodUret(k).trimmed();
        }
        throw core::SaveConflict(QStringLiteral("Boş bir ürün kodu üretilemedi."));
    }

    // FIRMAKOD, STOKCINSI, BIRIM, GRUP, BARKOD, OZELKOD1, KDVID, KAYITDURUM and the user, as both statements
    // number them from :param<ilk>.
    void kartDegerleri(db::Query &q, int ilk, const QString &firmaKod, const QString &ad, const QString &bk,
                       const StokSatiri &s) const
    {
        // The order of this list is the order of the parameters. The insert calls with 1 and fills
        // param1 to param9, between the stock code in param0 and the time in param10; the update
        // calls with 0 and fills param0 to param8. A value added here shifts the numbers in both
        // SQL texts.
        const db::Value degerler[] = {firmaKod, ad, s.birim.trimmed(), s.grup.trimmed(), bk, s.ozelKod1.trimmed(),
                                      ayar.kdvId, QStringLiteral("Aktif"), core::session().KullaniciAdi};
        for (const db::Value &v : degerler)
            q.setParam(QStringLiteral("param%1").arg(ilk++), v);
    }

    void fiyatYaz(qint64 stokId, const QString &ad, const QString &durum, const StokSatiri &s)
    {
        const core::Session &ses = core::session();
        fiyatEkle.setParam(QStringLiteral("STOKID"), stokId);
        fiyatEkle.setParam(QStringLiteral("FIYATADI"), ad);
        fiyatEkle.setParam(QStringLiteral("ALISFIYAT"), para(s.alisFiyat));
        fiyatEkle.setParam(QStringLiteral("SATISFIYAT"), para(s.satisFiyat));
        fiyatEkle.setParam(QStringLiteral("DOVIZ"), ayar.doviz);
        fiyatEkle.setParam(QStringLiteral("DURUM"), durum);
        fiyatEkle.setParam(QStringLiteral("SAVEUSER"), ses.KullaniciAdi);
        fiyatEkle.setParam(QStringLiteral("SAVEDATE"), core::auditTime());
        fiyatEkle.execute();
        const qint64 id = fiyatEkle.value(QStringLiteral("ID")).toInt64();
        // The new row is remembered at once: when a later row of the file meets this card again,
        // its prices go into the row in force instead of adding a second one.
        FiyatSatirlari &f = fiyatlar[stokId];
        if (ad == FiyatPerakendeAdi && f.perakende == 0)
            f.perakende = id;
        if (durum == DurumGecerli && f.gecerli == 0)
            f.gecerli = id;
    }

    core::SaveWriter &w;
    StokAktarimAyari ayar;
    bool duzenlemeYetkisi;
    Dizin kodAd, kod, barkod;
    db::Query kartEkle, fiyatEkle, kartGuncelle, fiyatGuncelle;
    QHash<qint64, KartOzetleri> kartlar;
    QHash<qint64, FiyatSatirlari> fiyatlar;
    QString sonStokKodu, sonFirmaKod, sonSkf;
    bool sonSkfOkundu = false;
};

StokAktarici::StokAktarici(core::SaveWriter &w, const StokAktarimAyari &ayar, bool duzenlemeYetkisi)
    : d(std::make_unique<Impl>(w, ayar, duzenlemeYetkisi))
{
    // Runs after the indexes are loaded but before the first row, since this VAT group is written
    // to new and updated cards alike.
    if (ayar.kdvId <= 0)
        throw core::SaveConflict(QStringLiteral("KDV GRUBU Bilgisi Seçilmelidir."));
}

StokAktarici::~StokAktarici() = default;

// Decides on the row in a fixed order: its errors, the name, the cards its key matches, the right
// to edit, then a code or barcode held by another card. Up to there nothing is written and a
// refusal costs only this row. Once the insert or update has begun, a database error ends the
// whole import.
void StokAktarici::yaz(const StokSatiri &s)
{
    auto atla = [&](const QString &neden) {
        ++m_sonuc.atlanan;
        m_sonuc.notlar.append({s.satirNo, neden});
    };
    QStringList hatalar;
    for (const QString &h : {s.hata, s.alisHata, s.satisHata})
        if (!h.isEmpty())
            hatalar << h;
    // A price typed into the preview is checked as one read from the workbook.
    if (s.alisHata.isEmpty() && s.alisFiyat.isNegative())
        hatalar << QStringLiteral("Alış fiyatı eksi olamaz");
    if (s.satisHata.isEmpty() && s.satisFiyat.isNegative())
        hatalar << QStringLiteral("Satış fiyatı eksi olamaz");
    if (!hatalar.isEmpty())
        return atla(hatalar.join(QStringLiteral("; ")));
    const QString ad = s.stokCinsi.trimmed();
    const QString firmaKod = s.firmaKod.trimmed();
    const QString bk = s.barkod.trimmed();
    if (ad.isEmpty())
        return atla(QStringLiteral("Stok adı boş"));
    const QVector<qint64> eslesen = d->eslesenler(ad, firmaKod, bk);
    if (eslesen.size() > 1)
        return atla(QStringLiteral("Birden çok stok kartına uyuyor; atlandı"));
    const core::Session &ses = core::session();
    const qint64 kendi = eslesen.isEmpty() ? 0 : eslesen.first();
    // Only an update needs the edit right; a row that matches no card is still inserted without
    // it.
    if (kendi != 0 && !d->duzenlemeYetkisi)
        return atla(QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz..; kart güncellenmedi"));
    // A product code or barcode names one card only, whether it comes from the file or was stored before.
    // The note names the value only to a user who may read the cards: it tells that a stored card holds it.
    const bool okuyabilir = core::OkumaYetkisiVar();
    auto kullanilmis = [&](const char *ne, const QString &deger) {
        const QString t = QStringLiteral("%1 başka bir stok kartında kullanılmış").arg(QString::fromUtf8(ne));
        return okuyabilir ? t + QStringLiteral(": ") + deger : t;
    };
    // Needed whatever the key is: when cards are matched by barcode, the row may still bring a
    // product code that another card holds. In an update the card's own code is no clash, as
    // `kendi` is left out.
    if (!firmaKod.isEmpty() && d->kod.baskasinda(anahtar(firmaKod), kendi))
        return atla(kullanilmis("ÜRÜN KODU", firmaKod));
    if (!bk.isEmpty() && d->barkod.baskasinda(anahtar(bk), kendi))
        return atla(kullanilmis("BARKOD", bk));

    if (kendi == 0) {
        const QString stokKodu = core::StokKodUret(d->sonStokKodu).trimmed();
        const QString yeniKod = firmaKod.isEmpty() ? d->yeniFirmaKodu() : firmaKod;
        qint64 id = 0;
        satirYaz(s.satirNo, [&] {
            db::Query &q = d->kartEkle;
            q.setParam(QStringLiteral("param0"), stokKodu);
            d->kartDegerleri(q, 1, yeniKod, ad, bk, s);
            q.setParam(QStringLiteral("param10"), core::auditTime());
            q.execute();
            id = q.value(QStringLiteral("ID")).toInt64();
            // A new card gets two price rows with the same prices: the FiyatToptan row in force
            // and the FiyatPerakendeAdi row with the other status.
            d->fiyatYaz(id, FiyatToptan, DurumGecerli, s);
            d->fiyatYaz(id, FiyatPerakendeAdi, DurumDiger, s);
        });
        d->w.wrote(TblStok);
        d->w.wrote(TblFiyat);
        // The counters move only after the writes have gone through. A product code taken from the
        // file counts too, so the next generated one follows on from it.
        d->sonStokKodu = stokKodu;
        d->sonFirmaKod = yeniKod;
        // A code with the shape of the fallback series also becomes its latest, which spares the
        // query and keeps the series from going on from an older code.
        if (yeniKod.startsWith(QLatin1String("SKF")) && yeniKod.size() == 15) {
            d->sonSkf = yeniKod;
            d->sonSkfOkundu = true;
        }
        d->kartiTani(id, {kodAdAnahtari(ad, yeniKod), anahtar(yeniKod), anahtar(bk)});
        ++m_sonuc.eklenen;
        return;
    }

    // An empty product code in the file keeps the card's own: a card without one cannot be found again.
    const QString yazilacakKod = firmaKod.isEmpty() ? d->kod.deger(kendi) : firmaKod;
    satirYaz(s.satirNo, [&] {
        db::Query &q = d->kartGuncelle;
        // Apart from the product code, an empty cell overwrites: an empty unit, group, OZELKOD1 or
        // barcode clears the card's own. The card's status is also set to Aktif.
        d->kartDegerleri(q, 0, yazilacakKod, ad, bk, s);
        q.setParam(QStringLiteral("EDITDATE"), core::auditTime());
        q.setParam(QStringLiteral("STID"), kendi);
        // No row changed means the card has gone since the indexes were read; the exception ends
        // the import instead of skipping the row.
        if (q.execute() == 0)
            throw core::SaveConflict(QStringLiteral("Excel satırı %1: %2").arg(s.satirNo).arg(core::KayitSilinmisMesaji));
        // The prices go into the row in force of the chosen currency, the one the lists show; the rows of the
        // other currencies stay as they are.
        const FiyatSatirlari f = d->fiyatlar.value(kendi);
        // Only the row in force takes the new prices; a separate Perakende row keeps its own.
        if (f.gecerli != 0) {
            db::Query &u = d->fiyatGuncelle;
            u.setParam(QStringLiteral("ALISFIYAT"), para(s.alisFiyat));
            u.setParam(QStringLiteral("SATISFIYAT"), para(s.satisFiyat));
            u.setParam(QStringLiteral("EDITUSER"), ses.KullaniciAdi);
            u.setParam(QStringLiteral("EDITDATE"), core::auditTime());
            u.setParam(QStringLiteral("FID"), f.gecerli);
            u.execute();
        } else {
            d->fiyatYaz(kendi, FiyatToptan, DurumGecerli, s);
            if (f.perakende == 0)
                d->fiyatYaz(kendi, FiyatPerakendeAdi, DurumDiger, s);
        }
    });
    d->w.wrote(TblStok);
    d->w.wrote(TblFiyat);
    // The old entries must go before the new ones are filed. Otherwise an unchanged key would hold
    // the same ID twice, and the next row naming this card would be skipped as matching more than
    // one.
    d->kartiUnut(kendi);
    d->kartiTani(kendi, {kodAdAnahtari(ad, yazilacakKod), anahtar(yazilacakKod), anahtar(bk)});
    ++m_sonuc.guncellenen;
}

// ---- through the save protocol ----------------------------------------------------------------

namespace {

template <class Aktarici, class Satir>
core::SaveOutcome aktar(QWidget *form, const SatirKaynagi<Satir> &kaynak, AktarimSonucu &sonuc,
                        const std::function<std::unique_ptr<Aktarici>(core::SaveWriter &)> &yeni)
{
    sonuc = AktarimSonucu{};
    core::SaveRequest r;
    r.form = form;
    r.hasDate = false;
    r.write = [&](core::SaveWriter &w) {
        // Built inside the save, so the indexes are read on the transaction that will write, and a
        // new run starts with fresh counts.
        std::unique_ptr<Aktarici> a = yeni(w);
        QList<SatirNotu> uyarilar;
        try {
            kaynak([&](const Satir &s) {
                // A rise in this total shows that the row was written. A skipped row gets no
                // shortening note, since its reason is already in notlar.
                const int yazilan = a->sonuc().eklenen + a->sonuc().guncellenen;
                a->yaz(s);
                if (!s.uyari.isEmpty() && a->sonuc().eklenen + a->sonuc().guncellenen > yazilan)
                    uyarilar.append({s.satirNo, s.uyari});
            });
        } catch (const office::Error &e) {
            // The source may read the workbook while rows are being written, so an unreadable file
            // can show up midway. As a SaveConflict it ends the save, and the rows before it are
            // not kept.
            throw core::SaveConflict(e.message());
        }
        sonuc = a->sonuc();
        sonuc.uyarilar = uyarilar;
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o != core::SaveOutcome::Done)
        sonuc = AktarimSonucu{}; // nothing of it remains
    return o;
}

} // namespace

core::SaveOutcome cariAktar(QWidget *form, const SatirKaynagi<CariSatiri> &kaynak, AktarimSonucu &sonuc)
{
    return aktar<CariAktarici, CariSatiri>(form, kaynak, sonuc, [](core::SaveWriter &w) {
        return std::make_unique<CariAktarici>(w);
    });
}

core::SaveOutcome stokAktar(QWidget *form, const StokAktarimAyari &ayar, const SatirKaynagi<StokSatiri> &kaynak,
                            AktarimSonucu &sonuc)
{
    const bool duzenle = core::session().YetkiDuzenle == 1;
    return aktar<StokAktarici, StokSatiri>(form, kaynak, sonuc, [&](core::SaveWriter &w) {
        return std::make_unique<StokAktarici>(w, ayar, duzenle);
    });
}

QString satirListesi(const QList<SatirNotu> &notlar, int enFazla)
{
    QString t;
    for (int i = 0; i < notlar.size() && i < enFazla; ++i)
        t += QStringLiteral("\nSatır %1: %2").arg(notlar.at(i).satirNo).arg(notlar.at(i).metin);
    // With 25 notes and `enFazla` 20 the list has 20 rows and ends with "... ve 5 satır daha".
    if (notlar.size() > enFazla)
        t += QStringLiteral("\n... ve %1 satır daha").arg(notlar.size() - enFazla);
    return t;
}

QString aktarimRaporu(const AktarimSonucu &s, int enFazla)
{
    QString t = QStringLiteral("Eklenen: %1   Güncellenen: %2   Yazılmayan: %3").arg(s.eklenen).arg(s.guncellenen).arg(s.atlanan);
    if (!s.notlar.isEmpty())
        t += QStringLiteral("\n\nYazılmayan satırlar:") + satirListesi(s.notlar, enFazla);
    if (!s.uyarilar.isEmpty())
        t += QStringLiteral("\n\nKısaltılarak yazılan satırlar:") + satirListesi(s.uyarilar, enFazla);
    return t;
}

} // namespace stock
