#include "accounts/uHareketListesi.h"

#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/kesinlestirme.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace accounts {

TfrmHareketListesi *frmHareketListesi = nullptr;

namespace {

struct SayfaTanimi
{
    const char *baslik;
    const char *grid;
    const QString &sorgu;
    const char *yerlesim;
    const char *excel;
    // The tables its query reads: a save into one of them makes the page stale.
    std::initializer_list<const char *> tablolar;
    // A ledger page: its ledger, and its query's rows in no order (those meeting a condition when given), which
    // the page puts in date and id order itself. Empty for the document lines' page.
    const char *defter = nullptr;
    QString (*sirasiz)(const QString &kosul) = nullptr;
    const char *takmaAd = nullptr; // the ledger's alias in the query
};
const SayfaTanimi sayfalar[] = {
    {"Cari Hareketler", "grCariDBTableView1", Sorgu::QryCariHareket, "CariHareket.ini", "Cari Hareket",
     {"TBLCARIHAR", "TBLCARIKAYIT"}, "TBLCARIHAR", &Sql::cariHareketSirasiz, "CariHar"},
    {"Kasa Hareketler", "grKasaDBTableView1", Sorgu::QryKasaHareket, "KasaHareket.ini", "Kasa Hareket",
     {"TBLKASAHAR", "TBLKASAKAYIT", "TBLCARIKAYIT"}, "TBLKASAHAR", &Sql::kasaHareketSirasiz, "KasaHar"},
    {"Hesap Hareketler", "grHesapDBTableView1", Sorgu::QryHesapHareket, "HesapHareket.ini", "Hesap Hareket",
     {"TBLBNKHESAPHAR", "TBLBNKHESAPKAYIT", "TBLCARIKAYIT"}, "TBLBNKHESAPHAR", &Sql::hesapHareketSirasiz, "HesapHar"},
    {"Stok Hareketler", "grStokDBTableView1", Sorgu::QryStokHareket, "StokHareket.ini", "Stok Hareket",
     {"TBLFATURABAS", "TBLFATURAHAR", "TBLCARIKAYIT", "TBLKASAKAYIT", "TBLBNKHESAPKAYIT", "TBLSTOKKAYIT"}},
};

// More rows than this moved one by one cost more than reading the page again.
constexpr int EnCokDegisen = 50;

// A ledger row's place in the page's order: its date (no date first), then its id.
struct Sira
{
    qint64 gun = 0;
    qint64 id = 0;
    friend bool operator<(const Sira &a, const Sira &b) { return a.gun != b.gun ? a.gun < b.gun : a.id < b.id; }
    friend bool operator==(const Sira &a, const Sira &b) { return a.gun == b.gun && a.id == b.id; }
};

Sira siraOf(const db::Value &tarih, const db::Value &id)
{
    return {tarih.isNull() ? std::numeric_limits<qint64>::min() : tarih.toDate().toJulianDay(), id.toInt64()};
}

// The first row of `rs` (in the page's order) not before `k`.
int yeriBul(const db::RowSet &rs, int tarihK, int idK, const Sira &k)
{
    int a = 0;
    for (int b = rs.rowCount(); a < b;) {
        const int m = (a + b) / 2;
        if (siraOf(rs.value(m, tarihK), rs.value(m, idK)) < k)
            a = m + 1;
        else
            b = m;
    }
    return a;
}

// `sql` ("select <items> from ...") reading only the items named in `kolonlar` (by their alias, else their field),
// all when it is empty: a column no grid of the page shows is neither read by the engine nor held.
QString kolonlariSec(const QString &sql, const QSet<QString> &kolonlar)
{
    static const QString Select = QStringLiteral("select ");
    if (kolonlar.isEmpty() || !sql.startsWith(Select, Qt::CaseInsensitive))
        return sql;
    // The select list's items at depth 0, outside quotes, up to the first " from " there.
    QStringList ogeler;
    qsizetype bas = Select.size(), son = -1;
    int derinlik = 0;
    bool tirnak = false;
    for (qsizetype i = bas; i < sql.size() && son < 0; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'')
            tirnak = !tirnak;
        if (tirnak)
            continue;
        if (c == u'(')
            ++derinlik;
        else if (c == u')')
            --derinlik;
        else if (derinlik == 0 && c == u',') {
            ogeler << sql.mid(bas, i - bas);
            bas = i + 1;
        } else if (derinlik == 0 && sql.mid(i, 6).compare(QStringLiteral(" from "), Qt::CaseInsensitive) == 0) {
            ogeler << sql.mid(bas, i - bas);
            son = i;
        }
    }
    if (son < 0)
        return sql;
    QStringList secilen;
    for (const QString &oge : std::as_const(ogeler)) {
        const QString o = oge.trimmed();
        // The name: after the last " AS " outside parentheses, else after the last dot.
        qsizetype as = -1;
        int d = 0;
        for (qsizetype i = 0; i < o.size(); ++i) {
            if (o.at(i) == u'(')
                ++d;
            else if (o.at(i) == u')')
                --d;
            else if (d == 0 && o.mid(i, 4).compare(QStringLiteral(" AS "), Qt::CaseInsensitive) == 0)
                as = i + 4;
        }
        const QString ad = (as >= 0 ? o.mid(as) : o.mid(o.lastIndexOf(u'.') + 1)).trimmed().toUpper();
        if (kolonlar.contains(ad))
            secilen << o;
    }
    if (secilen.isEmpty())
        return sql;
    return sql.left(Select.size()) + secilen.join(QStringLiteral(", ")) + sql.mid(son);
}

// A ledger page's query as the engine runs it: each text its query computes with a CASE over a code column
// ("CAST(CASE TRIM(<code>) WHEN 'k' THEN 't' ... END AS VARCHAR(n)) AS <NAME>") is read as the plain code
// ("<code> AS <NAME>") and given its text here from the same WHEN list, as the engine would: the code without
// its leading and trailing spaces compared exactly, no match or no code giving NULL. Comparing each row's code
// with some fifty texts is most of the engine's work on a page.
class KodluSorgu
{
public:
    explicit KodluSorgu(const QString &sql)
    {
        static const QRegularExpression caseRe(QStringLiteral(
            R"(CAST\(CASE TRIM\(([A-Za-z_][A-Za-z0-9_.]*)\)((?: WHEN '(?:[^']|'')*' THEN '(?:[^']|'')*')+) END AS VARCHAR\(\d+\)\) AS ([A-Za-z_][A-Za-z0-9_]*))"));
        static const QRegularExpression whenRe(QStringLiteral(R"( WHEN '((?:[^']|'')*)' THEN '((?:[^']|'')*)')"));
        qsizetype konum = 0;
        for (auto m = caseRe.globalMatch(sql); m.hasNext();) {
            const QRegularExpressionMatch c = m.next();
            m_sql += sql.mid(konum, c.capturedStart() - konum) + c.captured(1) + QStringLiteral(" AS ") + c.captured(3);
            konum = c.capturedEnd();
            Ceviri ceviri{c.captured(3), {}};
            for (auto w = whenRe.globalMatch(c.captured(2)); w.hasNext();) {
                const QRegularExpressionMatch k = w.next();
                const QString kod = k.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
                if (!ceviri.metinler.contains(kod)) // the first WHEN of a code wins, as in the CASE
                    ceviri.metinler.insert(kod, db::Value(k.captured(2).replace(QStringLiteral("''"), QStringLiteral("'"))));
            }
            m_ceviriler.push_back(std::move(ceviri));
        }
        m_sql += sql.mid(konum);
    }

    // The cards a page joins itself: each row's card by its `anahtar` column, the card's values put in the row's
    // `kolonlar`; a row whose key names no card keeps them NULL (an outer join) or is left out (`zorunlu`: an inner
    // join).
    struct Kartlar
    {
        QString anahtar;
        QStringList kolonlar;
        bool zorunlu = false;
        QHash<qint64, QVector<db::Value>> kartlar;
    };

    // Every row of the query (its parameters set), the texts given and the cards of `kartlar` joined; room is
    // made for `tahmin` rows when given (a guess: more or fewer may come).
    // `siralar`, when given, gets each row's place in the page's order (its date and id), row by row.
    db::RowSet oku(db::Query &q, const std::vector<Kartlar> &kartlar = {}, int tahmin = 0,
                   std::vector<Sira> *siralar = nullptr) const
    {
        q.open();
        db::RowSet rs;
        rs.m_columns = q.columns();
        const int tarihK = db::columnIndex(rs.m_columns, QStringLiteral("TARIH"), false),
                  idK = db::columnIndex(rs.m_columns, QStringLiteral("ID"), false);
        if (siralar && (tarihK < 0 || idK < 0))
            siralar = nullptr;
        if (siralar) {
            siralar->clear();
            siralar->reserve(std::size_t(std::max(tahmin, 0)));
        }
        std::vector<std::pair<int, Ceviri::Bellek>> kolonlar;
        for (const Ceviri &c : m_ceviriler)
            if (const int k = db::columnIndex(rs.m_columns, c.kolon, false); k >= 0)
                kolonlar.emplace_back(k, Ceviri::Bellek{&c.metinler, {}});
        struct Baglanti
        {
            const Kartlar *kart;
            int anahtar;
            std::vector<int> kolonlar;
        };
        std::vector<Baglanti> baglantilar;
        for (const Kartlar &k : kartlar) {
            Baglanti b{&k, db::columnIndex(rs.m_columns, k.anahtar, true), {}};
            for (const QString &c : k.kolonlar)
                b.kolonlar.push_back(db::columnIndex(rs.m_columns, c, true));
            baglantilar.push_back(std::move(b));
        }
        // One row kept across the fetch, its cells overwritten: no row is allocated per fetched row.
        QVector<db::Value> satir(rs.m_columns.size());
        while (q.next()) {
            const QVector<db::Value> &gelen = q.row();
            for (qsizetype c = 0; c < gelen.size() && c < satir.size(); ++c)
                satir[c] = gelen.at(c);
            bool birak = false;
            for (const Baglanti &b : baglantilar) {
                const db::Value &id = satir.at(b.anahtar);
                const auto it = id.isNull() ? b.kart->kartlar.constEnd() : b.kart->kartlar.constFind(id.toInt64());
                if (it == b.kart->kartlar.constEnd()) {
                    birak = b.kart->zorunlu;
                    if (birak)
                        break;
                    continue;
                }
                for (std::size_t j = 0; j < b.kolonlar.size(); ++j)
                    satir[b.kolonlar[j]] = it->at(qsizetype(j));
            }
            if (birak)
                continue;
            for (auto &[k, bellek] : kolonlar)
                satir[k] = bellek.metin(satir.at(k));
            rs.appendRow(satir);
            if (siralar)
                siralar->push_back(siraOf(satir.at(tarihK), satir.at(idK)));
            if (tahmin > 0 && rs.rowCount() == 1)
                rs.reserve(tahmin); // the columns' kinds are known from the first row on
        }
        rs.squeeze();
        return rs;
    }
    const QString &sql() const { return m_sql; }

private:
    static db::Value metin(const QHash<QString, db::Value> &metinler, const db::Value &kod)
    {
        if (kod.isNull())
            return {};
        QString k = kod.toString();
        qsizetype a = 0, b = k.size();
        while (a < b && k.at(a) == u' ')
            ++a;
        while (b > a && k.at(b - 1) == u' ')
            --b;
        if (a > 0 || b < k.size())
            k = k.mid(a, b - a);
        return metinler.value(k);
    }
    struct Ceviri
    {
        QString kolon;
        QHash<QString, db::Value> metinler;
        // The texts of the codes met in one read: a column holds a few codes, each met on many rows.
        struct Bellek
        {
            const QHash<QString, db::Value> *metinler;
            std::vector<std::pair<QString, db::Value>> gorulen;
            db::Value metin(const db::Value &kod)
            {
                if (kod.isNull())
                    return {};
                const QString k = kod.toString();
                for (const auto &[g, m] : gorulen)
                    if (g == k)
                        return m;
                db::Value m = KodluSorgu::metin(*metinler, kod);
                if (gorulen.size() < 32)
                    gorulen.emplace_back(k, m);
                return m;
            }
        };
    };
    QString m_sql;
    std::vector<Ceviri> m_ceviriler;
};

// Ledger page `s`'s rows meeting `kosul` (all when empty), in no order, with the parameters `p`, its columns
// `kolonlar` (kolonlariSec). Throws db::Error.
db::RowSet defterSatirlari(int s, const QString &kosul, const QSet<QString> &kolonlar, const core::Params &p = {})
{
    static QHash<QString, std::shared_ptr<const KodluSorgu>> sorgular; // by the page's SQL
    const QString sql = kolonlariSec(sayfalar[s].sirasiz(kosul), kolonlar);
    std::shared_ptr<const KodluSorgu> &k = sorgular[sql];
    if (!k)
        k = std::make_shared<const KodluSorgu>(sql);
    // Kept prepared by the data module under a name of its own: a save re-reading its rows prepares nothing.
    static QHash<QString, QString> adlar; // by the page's SQL
    QString &adi = adlar[sql];
    if (adi.isEmpty())
        adi = QStringLiteral("QryHareketListesiSatir%1").arg(adlar.size());
    if (!core::isNamedQueryRegistered(adi))
        core::registerNamedQuery(adi, k->sql());
    db::Query &q = core::frmDmDac->query(adi);
    q.close();
    q.clearParams();
    for (const auto &[ad, deger] : p)
        q.setParam(ad, deger);
    db::RowSet rs = k->oku(q);
    q.close();
    return rs;
}

// A whole ledger page: the ledger read alone (a plain scan of its table) and its cards joined here from their
// tables, read first (joining 500,000 rows in the engine looks each card up in an index); each row's place in the
// page's order goes to `siralar`.
db::RowSet sayfaKartlarla(int s, const QSet<QString> &kolonlar, std::vector<Sira> *siralar)
{
    struct Kart
    {
        const char *anahtar, *sorgu;
        QStringList kolonlar;
    };
    const Kart cari{"CARIID", "select ID, CARIKOD, UNVANSIRKET from TBLCARIKAYIT", {"CARIKOD", "UNVANSIRKET"}};
    const Kart kasa{"KASAID", "select ID, KASAKOD, KASAADI from TBLKASAKAYIT", {"KASAKOD", "KASAADI"}};
    const Kart hesap{"HESAPID", "select ID, BANKAADI, IBANNO from TBLBNKHESAPKAYIT", {"BANKAADI", "IBANNO"}};
    std::vector<Kart> tanim;
    QString sql;
    switch (s) {
    case TfrmHareketListesi::SayfaCari: tanim = {cari}; sql = Sql::cariHareketKartsiz(); break;
    case TfrmHareketListesi::SayfaKasa: tanim = {kasa, cari}; sql = Sql::kasaHareketKartsiz(); break;
    default: tanim = {hesap, cari}; sql = Sql::hesapHareketKartsiz(); break;
    }
    sql = kolonlariSec(sql, kolonlar);
    std::vector<KodluSorgu::Kartlar> kartlar;
    for (const Kart &k : tanim) {
        KodluSorgu::Kartlar b{QString::fromLatin1(k.anahtar), {}, s == TfrmHareketListesi::SayfaCari, {}};
        std::vector<int> yerler; // the card query's columns the page reads
        for (int i = 0; i < int(k.kolonlar.size()); ++i)
            if (kolonlar.isEmpty() || kolonlar.contains(k.kolonlar.at(i))) {
                b.kolonlar << k.kolonlar.at(i);
                yerler.push_back(i + 1);
            }
        if (b.kolonlar.isEmpty() && !b.zorunlu)
            continue; // nothing of the card is shown and no row goes without it
        db::Query q(core::frmDmDac->FDTransSORGU, QString::fromLatin1(k.sorgu));
        q.open();
        QVector<db::Value> degerler(qsizetype(yerler.size()));
        while (q.next()) {
            for (std::size_t j = 0; j < yerler.size(); ++j)
                degerler[qsizetype(j)] = q.value(yerler[j]);
            b.kartlar.insert(q.value(0).toInt64(), degerler);
        }
        kartlar.push_back(std::move(b));
    }
    // The account ledger's kept totals count its rows: room for them is made once instead of the columns
    // growing (and being copied) as the rows come.
    int tahmin = 0;
    if (s == TfrmHareketListesi::SayfaCari) {
        db::Query q(core::frmDmDac->FDTransSORGU, QStringLiteral("select sum(ADET) from TBLCARIBAKIYE"));
        q.open();
        if (q.next() && !q.value(0).isNull())
            tahmin = int(std::clamp<qint64>(q.value(0).toInt64(), 0, std::numeric_limits<int>::max()));
    }
    static QHash<QString, std::shared_ptr<const KodluSorgu>> sorgular;
    std::shared_ptr<const KodluSorgu> &k = sorgular[sql];
    if (!k)
        k = std::make_shared<const KodluSorgu>(sql);
    db::Query q(core::frmDmDac->FDTransSORGU, k->sql());
    return k->oku(q, kartlar, tahmin, siralar);
}

using core::gridKolonu;

ui::GridColumn tarihKolonu(bool gorunur = true, const char *alan = "TARIH", const char *baslik = "Tarih")
{
    auto c = gridKolonu(alan, baslik, gorunur, false, 90);
    c.displayMask = QStringLiteral("dd.MM.yyyy");
    return c;
}
ui::GridColumn saatKolonu(bool gorunur = true)
{
    auto c = gridKolonu("SAAT", "Saat", gorunur, false, 60);
    c.displayMask = QStringLiteral("hh:mm");
    return c;
}
ui::GridColumn dovizKolonu()
{
    auto c = gridKolonu("DOVIZ", "Hesap", true, false, 60);
    c.alignment = Qt::AlignCenter;
    return c;
}

// The title, kind, date, time and description the three ledger pages start with, then `gerisi`.
std::vector<ui::GridColumn> defterKolonlari(std::initializer_list<ui::GridColumn> gerisi)
{
    std::vector<ui::GridColumn> k{gridKolonu("UNVANSIRKET", "Ünvan / Şirket", true, true, 220),
                                  gridKolonu("ISLEMTIPI", "İşlem Tipi", true, false, 120), tarihKolonu(), saatKolonu(),
                                  gridKolonu("ACIKLAMA", "Açıklama", true, true, 200)};
    k.insert(k.end(), gerisi);
    k.push_back(bosKolon());
    return k;
}

void cariKolonlari(ui::DataGrid &g)
{
    std::vector<ui::GridColumn> k = defterKolonlari({
                                  maskeliKolon("BORC", "Borç", ParaMaskesi, true, 110),
                                  maskeliKolon("ALACAK", "Alacak", ParaMaskesi, true, 110),
                                  dovizKolonu(),
                                  gridKolonu("ISLEMADI", "İşlem Adı", false, false, 120),
                                  tarihKolonu(false, "VADESI", "Vadesi"),
                                  gridKolonu("VADEDRM", "Vade Durum", false, false),
                                  gridKolonu("HRKKOD", "Hareket Kod", false, true, 120)});
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("BORC", ParaMaskesi), toplamOgesi("ALACAK", ParaMaskesi)});
}

void kasaKolonlari(ui::DataGrid &g)
{
    std::vector<ui::GridColumn> k = defterKolonlari({
                                  maskeliKolon("ALACAK", "Giriş", ParaMaskesi, true, 110),
                                  maskeliKolon("BORC", "Çıkış", ParaMaskesi, true, 110),
                                  dovizKolonu(),
                                  gridKolonu("ISLEMADI", "İşlem Adı", true, false, 120),
                                  tarihKolonu(false, "VADESI", "Vadesi"),
                                  gridKolonu("VADEDRM", "Vade Durum", false, false),
                                  gridKolonu("EVRAKNO", "Evrak No", false, true),
                                  gridKolonu("HRKKOD", "Hareket Kodu", false, true, 120),
                                  gridKolonu("ILGILINOT", "İlgili Not", false, true, 200),
                                  gridKolonu("KASAADI", "Kasa Adı", true, false, 120)});
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("BORC", ParaMaskesi), toplamOgesi("ALACAK", ParaMaskesi)});
}

void hesapKolonlari(ui::DataGrid &g)
{
    std::vector<ui::GridColumn> k = defterKolonlari({
                                  maskeliKolon("ALACAK", "Giriş", ParaMaskesi, true, 110),
                                  maskeliKolon("BORC", "Çıkış", ParaMaskesi, true, 110),
                                  maskeliKolon("KESORAN", "Kesinti", ",0.00 %;-,0.00 %", true, 80),
                                  maskeliKolon("KESTUTAR", "Kesinti Tutar", ParaMaskesi, true, 100),
                                  dovizKolonu(),
                                  tarihKolonu(false, "VADESI", "Vadesi"),
                                  gridKolonu("VADEDRM", "Vade Durum", false, false),
                                  gridKolonu("EVRAKNO", "Evrak No", false, true),
                                  gridKolonu("BANKAADI", "Banka Adı", true, false, 140),
                                  gridKolonu("IBANNO", "İban No", false, true, 200),
                                  gridKolonu("HRKKOD", "Hareket Kod", false, true, 120),
                                  gridKolonu("ILGILINOT", "İlgili Not", false, true, 200)});
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("BORC", ParaMaskesi), toplamOgesi("ALACAK", ParaMaskesi),
                    toplamOgesi("KESTUTAR", ParaMaskesi)});
}

} // namespace

// The document lines' columns, shared with the account stock totals (its upper grid shows the same query for one
// account, without the title and with other columns hidden). Nobody sorts these grids.
void stokHareketKolonlari(ui::DataGrid &g, bool cariStok)
{
    std::vector<ui::GridColumn> k;
    if (!cariStok)
        k.push_back(gridKolonu("FIRMAADI", "Ünvan / Şirket", true, true, 220));
    k.push_back(gridKolonu("FATKOD", "Fatura Kod", true, true, 120));
    k.push_back(tarihKolonu());
    k.push_back(saatKolonu(!cariStok));
    k.push_back(gridKolonu("ISLEMTIPI", "İşlem Tipi", true, false, 110));
    k.push_back(gridKolonu("DEPOADI", "Depo Adı", !cariStok, false, 110));
    k.push_back(gridKolonu("FIRMAKOD", "Ürün Kod", false, true, 110));
    k.push_back(gridKolonu("STOKCINSI", "Stok Adı", true, true, 200));
    k.push_back(gridKolonu("BARKOD", "Barkod", false, true, 120));
    k.push_back(gridKolonu("GRUP", "Grup", false, false));
    k.push_back(gridKolonu("BIRIM", "Birim", true, false, 60));
    k.push_back(maskeliKolon("MIKTAR", "Miktar", MiktarMaskesi, true, 80));
    k.push_back(maskeliKolon("FIYAT", "Fiyat", MiktarMaskesi, true, 90));
    k.push_back(maskeliKolon("BRUTTUTAR", "Tutar", ParaMaskesi, true, 100));
    k.push_back(maskeliKolon("ISK1", "İsk.1", ",0.0 %;-,0.0 %", false, 70));
    k.push_back(maskeliKolon("ISK1TUTAR", "İsk.1 Tutar", ParaMaskesi, false, 100));
    k.push_back(maskeliKolon("KDV", "Kdv", ",0 %;-,0 %", cariStok, 60));
    k.push_back(maskeliKolon("KDVTUTAR", "Kdv Tutar", ParaMaskesi, true, 100));
    k.push_back(maskeliKolon("NETTUTAR", "Net Tutar", ParaMaskesi, true, 110));
    k.push_back(dovizKolonu());
    if (cariStok)
        k.push_back(gridKolonu("FIRMAADI", "Ünvan / Şirket", false, true, 220));
    k.push_back(gridKolonu("KASAADI", "Kasa Adı", false, true, 120));
    k.push_back(gridKolonu("HESAPADI", "Hesap Adı", false, true, 120));
    k.push_back(bosKolon());
    for (ui::GridColumn &c : k)
        c.sortable = false;
    g.setColumns(std::move(k));
    const char *toplamMaskesi = cariStok ? MiktarMaskesi : ParaMaskesi;
    std::vector<ui::SummaryItem> s{toplamOgesi("MIKTAR", MiktarMaskesi)};
    if (!cariStok)
        s.push_back(toplamOgesi("FIYAT", MiktarMaskesi, ui::SummaryKind::Average));
    for (const char *a : {"BRUTTUTAR", "ISK1TUTAR", "KDVTUTAR", "NETTUTAR"})
        s.push_back(toplamOgesi(a, toplamMaskesi));
    g.setSummaries(std::move(s));
}

TfrmHareketListesi::TfrmHareketListesi(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmHareketListesi"), QStringLiteral("Hareket Listesi"))
{
    frmHareketListesi = this;
    hareketRaporSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 140px; }"));
    ui::DataGrid **gridler[] = {&grCariDBTableView1, &grKasaDBTableView1, &grHesapDBTableView1, &grStokDBTableView1};
    for (int i = 0; i < 4; ++i) {
        ui::DataGrid *g = listeIzgarasi(cxPageControl1, sayfalar[i].grid);
        *gridler[i] = g;
        m_veri[i] = std::make_shared<ui::RowSetData>();
        cxPageControl1->addTab(g, QString::fromUtf8(sayfalar[i].baslik));
        g->table()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->table(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint &p) {
            QMenu m(this);
            for (QAction *a : {barYenile, barFiltrele, barExcel, barKapat})
                m.addAction(a);
            m.exec(g->table()->viewport()->mapToGlobal(p));
        });
    }
    cariKolonlari(*grCariDBTableView1);
    kasaKolonlari(*grKasaDBTableView1);
    hesapKolonlari(*grHesapDBTableView1);
    stokHareketKolonlari(*grStokDBTableView1, false);
    // A ledger page reads the columns its grid has and the keys it orders, joins and refreshes by.
    for (int i = 0; i < 4; ++i) {
        if (!sayfalar[i].defter)
            continue;
        QSet<QString> &k = m_kolonlar[std::size_t(i)];
        k = {QStringLiteral("ID"), QStringLiteral("TARIH"), QStringLiteral("CARIID"), QStringLiteral("KASAID"),
             QStringLiteral("HESAPID")};
        const ui::GridView *v = grid(i)->view();
        for (int c = 0; c < v->columnCount(); ++c)
            if (!v->column(c).fieldName.isEmpty())
                k.insert(v->column(c).fieldName.toUpper());
    }

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    // Every page's caption shows whole: the window is at least as wide as the tab row.
    cxPageControl1->tabBar()->setElideMode(Qt::ElideNone);
    cxPageControl1->setUsesScrollButtons(false);
    box->addWidget(cxPageControl1, 1);

    // Create: the stored layouts, unfiltered and unsorted.
    for (int i = 0; i < 4; ++i) {
        yerlesimBagla(*grid(i), QString::fromLatin1(sayfalar[i].yerlesim));
        grid(i)->setData(m_veri[i]);
        // Opaque: a save that moves the grid's scroll bar or footer repaints those, not the page frame beneath.
        grid(i)->setAutoFillBackground(true);
    }
    // The page shown at design time.
    cxPageControl1->setCurrentIndex(SayfaStok);

    komutlariBagla();
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });

    // Each page registers on its own, so that a save re-reads only the page shown of those it wrote and marks
    // the hidden ones stale. Before the first showing nothing has been read.
    for (int i = 0; i < 4; ++i) {
        auto *kayit = new QObject(this);
        kayit->setObjectName(QString::fromLatin1(sayfalar[i].grid) + QStringLiteral("Yenileme"));
        QStringList tablolar;
        for (const char *t : sayfalar[i].tablolar)
            tablolar << QString::fromLatin1(t);
        core::ListRefresh::CardRefresh kartYenile;
        if (i == SayfaCari)
            kartYenile = [this](const QList<core::CardRef> &kartlar) { return cariKartlariniOku(kartlar); };
        core::ListRefresh::instance().registerList(kayit, tablolar, [this, i] { sayfaYazildi(i); },
                                                   [this] { return gosterildi(); }, std::move(kartYenile));
        // A ledger page applies the ledger rows a save names: the shown one reads those rows again, a hidden
        // one goes stale.
        if (sayfalar[i].defter)
            core::ListRefresh::instance().setRowRefresh(
                kayit, [this, i](const core::RowsWritten &yazilan) { return satirlariUygula(i, yazilan); });
    }
}

TfrmHareketListesi::~TfrmHareketListesi()
{
    if (frmHareketListesi == this)
        frmHareketListesi = nullptr;
}

ui::DataGrid *TfrmHareketListesi::grid(int sayfa) const
{
    switch (sayfa) {
    case SayfaCari: return grCariDBTableView1;
    case SayfaKasa: return grKasaDBTableView1;
    case SayfaHesap: return grHesapDBTableView1;
    case SayfaStok: return grStokDBTableView1;
    default: return nullptr;
    }
}

ui::DataGrid *TfrmHareketListesi::aktifGrid() const { return grid(cxPageControl1->currentIndex()); }

void TfrmHareketListesi::barYenileClick()
{
    sayfaOku(cxPageControl1->currentIndex());
}

namespace {
// `rows` in the order of their places `k` (row by row): the places sorted with the rows' numbers beside them,
// side by side in memory, then the rows moved once.
void sirala(db::RowSet &rows, const std::vector<Sira> &k)
{
    if (rows.rowCount() < 2 || k.size() != std::size_t(rows.rowCount()))
        return;
    std::vector<std::pair<Sira, int>> yer(k.size());
    for (std::size_t r = 0; r < k.size(); ++r)
        yer[r] = {k[r], int(r)};
    std::sort(yer.begin(), yer.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int> sira(yer.size());
    for (std::size_t i = 0; i < yer.size(); ++i)
        sira[i] = yer[i].second;
    rows.reorder(sira);
}
} // namespace

db::RowSet tarihSirasiyla(db::RowSet rows)
{
    const int tarihK = rows.indexOf(QStringLiteral("TARIH")), idK = rows.indexOf(QStringLiteral("ID"));
    if (tarihK < 0 || idK < 0 || rows.rowCount() < 2)
        return rows;
    std::vector<Sira> k(std::size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r)
        k[std::size_t(r)] = siraOf(rows.value(r, tarihK), rows.value(r, idK));
    sirala(rows, k);
    return rows;
}

void TfrmHareketListesi::sayfaOku(int s)
{
    if (s < 0 || s > 3)
        return;
    try {
        // The old rows go before the new ones are read: two copies of a big page never live at once.
        m_veri[s]->setRowSet(db::RowSet());
        m_eski[std::size_t(s)] = true;
        if (sayfalar[s].sirasiz) {
            db::RowSet rows;
            if (core::BaglantiAcik()) {
                std::vector<Sira> siralar;
                rows = sayfaKartlarla(s, m_kolonlar[std::size_t(s)], &siralar);
                if (siralar.size() == std::size_t(rows.rowCount()))
                    sirala(rows, siralar);
                else
                    rows = tarihSirasiyla(std::move(rows));
            }
            m_veri[s]->setRowSet(std::move(rows));
        } else {
            m_veri[s]->setRowSet(raporSorgusuOku(sayfalar[s].sorgu));
        }
        m_eski[std::size_t(s)] = false;
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmHareketListesi::sayfaYazildi(int s)
{
    if (s == cxPageControl1->currentIndex())
        sayfaOku(s);
    else
        m_eski[std::size_t(s)] = true;
}

void TfrmHareketListesi::yerineKoy(int s, std::vector<int> eskiler, QVector<QVector<db::Value>> yeni)
{
    ui::RowSetData &veri = *m_veri[s];
    const db::RowSet &rs = veri.rowSet();
    const int idK = rs.indexOf(QStringLiteral("ID")), tarihK = rs.indexOf(QStringLiteral("TARIH"));
    const auto siraAt = [&](int r) { return siraOf(rs.value(r, tarihK), rs.value(r, idK)); };
    ui::GridView *v = grid(s)->view();
    std::optional<Sira> odak;
    if (v->focusedRow() >= 0 && v->dataRow(v->focusedRow()) >= 0)
        odak = siraAt(v->dataRow(v->focusedRow()));
    std::sort(eskiler.begin(), eskiler.end());
    eskiler.erase(std::unique(eskiler.begin(), eskiler.end()), eskiler.end());
    // A row read again at its old place: its cells change where they differ, the footer moves by the difference.
    for (auto it = yeni.begin(); it != yeni.end();) {
        const Sira k = siraOf(it->at(tarihK), it->at(idK));
        const auto e = std::find_if(eskiler.begin(), eskiler.end(), [&](int r) { return siraAt(r) == k; });
        if (e == eskiler.end()) {
            ++it;
            continue;
        }
        veri.replaceRows(*e, 1, {*it});
        eskiler.erase(e);
        it = yeni.erase(it);
    }
    for (auto r = eskiler.rbegin(); r != eskiler.rend(); ++r)
        veri.replaceRows(*r, 1, {});
    for (const QVector<db::Value> &satir : std::as_const(yeni))
        veri.replaceRows(yeriBul(rs, tarihK, idK, siraOf(satir.at(tarihK), satir.at(idK))), 0, {satir});
    // The row focused before stays focused when it is still there.
    if (odak) {
        const int r = yeriBul(rs, tarihK, idK, *odak);
        if (r < rs.rowCount() && siraAt(r) == *odak && v->viewRow(r) >= 0)
            v->setFocusedRow(v->viewRow(r));
    }
}

bool TfrmHareketListesi::satirlariUygula(int s, const core::RowsWritten &yazilan)
{
    if (s != cxPageControl1->currentIndex()) {
        m_eski[std::size_t(s)] = true; // read when it is shown
        return true;
    }
    if (m_eski[std::size_t(s)] || !core::BaglantiAcik())
        return false;
    const auto it = yazilan.constFind(QString::fromLatin1(sayfalar[s].defter));
    if (it == yazilan.constEnd() || it->unknown || it->rows.size() > EnCokDegisen)
        return false;
    const db::RowSet &rs = m_veri[s]->rowSet();
    const int idK = rs.indexOf(QStringLiteral("ID")), tarihK = rs.indexOf(QStringLiteral("TARIH"));
    if (idK < 0 || tarihK < 0)
        return false;
    // Where the written rows stand on the page: found by the date they had, else (the page read before another
    // computer moved the row) by their id alone.
    const auto konum = [&](const core::LedgerRowChange &c) {
        const QDate gun = c.before ? c.before->date : c.after ? c.after->date : QDate();
        const Sira k{gun.isNull() ? std::numeric_limits<qint64>::min() : gun.toJulianDay(), c.id};
        const int r = yeriBul(rs, tarihK, idK, k);
        if (r < rs.rowCount() && rs.value(r, idK).toInt64() == c.id)
            return r;
        if (!c.before)
            return -1;
        for (int i = 0; i < rs.rowCount(); ++i)
            if (rs.value(i, idK).toInt64() == c.id)
                return i;
        return -1;
    };
    std::vector<int> eskiler;
    QVector<QVector<db::Value>> yeni;
    try {
        const QString kosul = QString::fromLatin1(sayfalar[s].takmaAd) + QStringLiteral(".ID = :ID");
        for (const core::LedgerRowChange &c : it->rows) {
            if (const int r = konum(c); r >= 0)
                eskiler.push_back(r);
            if (!c.after)
                continue;
            const db::RowSet satir =
                defterSatirlari(s, kosul, m_kolonlar[std::size_t(s)], {{QStringLiteral("ID"), c.id}});
            if (satir.columnCount() != rs.columnCount())
                return false;
            for (int r = 0; r < satir.rowCount(); ++r)
                yeni.push_back(satir.row(r));
        }
    } catch (const db::Error &) {
        return false; // the whole read says what is wrong
    }
    yerineKoy(s, std::move(eskiler), std::move(yeni));
    return true;
}

bool TfrmHareketListesi::cariKartlariniOku(const QList<core::CardRef> &kartlar)
{
    if (cxPageControl1->currentIndex() != SayfaCari || m_eski[SayfaCari] || !core::BaglantiAcik())
        return false;
    QSet<qint64> idler;
    for (const core::CardRef &k : kartlar)
        if (k.table.compare(QStringLiteral("TBLCARIKAYIT"), Qt::CaseInsensitive) == 0)
            idler.insert(k.id);
    const db::RowSet &eski = m_veri[SayfaCari]->rowSet();
    const int idK = eski.indexOf(QStringLiteral("ID")), cariK = eski.indexOf(QStringLiteral("CARIID")),
              tarihK = eski.indexOf(QStringLiteral("TARIH"));
    if (idler.isEmpty() || idK < 0 || cariK < 0 || tarihK < 0)
        return false;
    QHash<qint64, QVector<db::Value>> yeni; // by movement id
    try {
        // The page's own query restricted to one account.
        for (const qint64 id : idler) {
            const db::RowSet rs = defterSatirlari(SayfaCari, QStringLiteral("CariHar.CARIID = :CID0"),
                                                  m_kolonlar[SayfaCari], {{QStringLiteral("CID0"), id}});
            if (rs.columnCount() != eski.columnCount())
                return false;
            for (int r = 0; r < rs.rowCount(); ++r)
                yeni.insert(rs.value(r, idK).toInt64(), rs.row(r));
        }
    } catch (const db::Error &) {
        return false; // the whole read says what is wrong
    }
    // The accounts' rows on the page: an unchanged one stays, the others go and their new form comes in.
    std::vector<int> sil;
    for (int r = 0; r < eski.rowCount(); ++r) {
        if (!idler.contains(eski.value(r, cariK).toInt64()))
            continue;
        const auto it = yeni.find(eski.value(r, idK).toInt64());
        if (it != yeni.end() && *it == eski.row(r)) {
            yeni.erase(it);
            continue;
        }
        sil.push_back(r);
        if (int(sil.size()) > EnCokDegisen)
            return false;
    }
    if (int(sil.size() + std::size_t(yeni.size())) > EnCokDegisen)
        return false;
    QVector<QVector<db::Value>> satirlar;
    for (const QVector<db::Value> &r : std::as_const(yeni))
        satirlar.push_back(r);
    yerineKoy(SayfaCari, std::move(sil), std::move(satirlar));
    return true;
}

void TfrmHareketListesi::barKayitBulClick()
{
    const int aktif = cxPageControl1->currentIndex();
    for (int i = 0; i < 4; ++i) {
        ui::DataGrid *g = grid(i);
        if (i != aktif || g->isFindPanelVisible()) {
            g->hideFindPanel();
        } else {
            g->showFindPanel();
            g->focusFindPanel();
        }
    }
}

void TfrmHareketListesi::cxPageControl1Change()
{
    // Before the first showing the page is only being chosen; the showing reads it.
    if (!gosterildi())
        return;
    const int s = cxPageControl1->currentIndex();
    if (sayfaEski(s))
        sayfaOku(s);
    barKayitBulClick();
}

void TfrmHareketListesi::tarihFiltresiUygula()
{
    if (ui::DataGrid *g = aktifGrid())
        tarihAraligiUygula(*g);
}

void TfrmHareketListesi::barExcelClick()
{
    const int s = cxPageControl1->currentIndex();
    if (s < 0 || s > 3)
        return;
    core::ExcelMasaustuneGonder(*grid(s), QString::fromLatin1(sayfalar[s].excel));
}

void TfrmHareketListesi::ilkGosterim()
{
    barYenileClick();
    barKayitBulClick();
}

TfrmHareketListesi *hareketListesiAc(int sayfa)
{
    const auto sayfaSec = [sayfa](TfrmHareketListesi &f) { f.cxPageControl1->setCurrentIndex(sayfa); };
    if (core::frmAnaForm)
        return core::TekCocukAc<TfrmHareketListesi>(frmHareketListesi, sayfaSec, sayfaSec);
    if (!frmHareketListesi) {
        auto *f = new TfrmHareketListesi;
        sayfaSec(*f);
        f->show();
    } else {
        sayfaSec(*frmHareketListesi);
        frmHareketListesi->show();
        frmHareketListesi->raise();
    }
    return frmHareketListesi;
}

} // namespace accounts
