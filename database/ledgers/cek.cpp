/*
 * Tells what a cheque or note row's codes mean, which operations its location and state allow, and
 * which SQL loads it or its slip. Operations and slip kinds are static tables built on first use;
 * lookups scan them and hand out pointers or references that stay valid until the program ends. An
 * instrument starts with the pair from baslangic(), etkinIslemler() gives what that pair enables,
 * and the chosen operation's sonra or geriSonra is the next pair. The functions return only texts,
 * pairs and SQL; none touches the database.
 */
#include "database/ledgers/cek.h"

#include "database/ledgers/cari.h"

namespace ledgers::cek {

namespace {

// Decodes as UTF-8 so that Turkish letters such as "ş" and "ö" in the literals arrive intact.
KodMetin km(const char *kod, const char *metin)
{
    return {QString::fromUtf8(kod), QString::fromUtf8(metin)};
}

// Linear search, exact and case-sensitive after trimming, so "KO " finds "KO" but "ko" finds
// nothing. An unknown code and an empty one both give an empty text.
QString metniBul(const QVector<KodMetin> &liste, const QString &kod)
{
    const QString k = kod.trimmed();
    for (const KodMetin &m : liste)
        if (m.kod == k)
            return m.metin;
    return {};
}

// The reverse of metniBul(). It can give one definite code only while no two entries of a list
// share a text, so keep the texts of a list distinct.
QString koduBul(const QVector<KodMetin> &liste, const QString &metin)
{
    const QString t = metin.trimmed();
    for (const KodMetin &m : liste)
        if (m.metin == t)
            return m.kod;
    return {};
}

// The order is that of IslemAdlari's members. The two radio texts default to empty, which is how
// the account operations without a radio leave them out.
IslemAdlari adlar(const char *ad, const char *dugme, const char *etiket, const char *s0 = "", const char *s1 = "")
{
    return {QString::fromUtf8(ad), QString::fromUtf8(dugme), QString::fromUtf8(etiket), QString::fromUtf8(s0),
            QString::fromUtf8(s1)};
}

// Starts from the member defaults, so each table entry below sets only what differs: a received
// instrument, a radio, no preset target.
IslemTanimi yeni(Islem islem)
{
    IslemTanimi t;
    t.islem = islem;
    return t;
}

} // namespace

QString tipKodu(Tip tip)
{
    return tip == Tip::Musteri ? QStringLiteral("M") : QStringLiteral("K");
}

// The caller must handle nullopt: a blank or foreign TIPI is not mapped to either kind.
std::optional<Tip> tipi(const QString &kod)
{
    const QString k = kod.trimmed();
    if (k == QLatin1String("M"))
        return Tip::Musteri;
    if (k == QLatin1String("K"))
        return Tip::Sirket;
    return std::nullopt;
}

const Tablo &tablo(Belge belge)
{
    using namespace ledgers::cari::ModulAdi;
    // Positional initialisation: the values must follow the member order of Tablo, and since all
    // are strings a swapped pair would still compile.
    static const Tablo cek{QStringLiteral("TBLCEKKAYIT"), QStringLiteral("CEKKOD"), QStringLiteral("CEKNO"),
                           QStringLiteral("CEKINYERI"), QStringLiteral("CEKINDURUMU"), QStringLiteral("TBLCEKBORDRO"),
                           Sorgu::QryCekBul, CekGiris, SirketCeki, CekCikis};
    static const Tablo senet{QStringLiteral("TBLSENETKAYIT"), QStringLiteral("SENETKOD"), QStringLiteral("SENETNO"),
                             QStringLiteral("SENETYERI"), QStringLiteral("SENEDINDRM"), QStringLiteral("TBLSENETBORDRO"),
                             Sorgu::QrySenetBul, SenetGiris, SirketSenedi, SenetCikis};
    return belge == Belge::Cek ? cek : senet;
}

// Cift compares its strings exactly, so a pair read from a padded column has to pass through here
// before it is compared with the tables.
Cift cift(const QString &yer, const QString &durum)
{
    return {yer.trimmed(), durum.trimmed()};
}

Cift baslangic(Tip tip)
{
    return tip == Tip::Musteri ? Cift{Yer::Portfoy, Durum::Bekliyor} : Cift{Yer::Cari, Durum::Bekliyor};
}

// The codes mean something only within their own list: "K" is the cash box here but bounced among
// the states, and "B" is the bank here but waiting there.
QVector<KodMetin> yerMetinleri(Kapsam kapsam)
{
    if (kapsam == Kapsam::Sirket)
        return {km("P", "Portföy"), km("C", "Cari")};
    return {km("P", "Portföy"), km("C", "Cari"), km("B", "Banka"), km("K", "Kasa")};
}

// Builds the list by scope. For notes, the customer scope gives B, T, K, P, the company scope B,
// KO, HO, KP, and the full one B, T, K, P, KO, HO, KP; cheques get the same without P and KP.
QVector<KodMetin> durumMetinleri(Belge belge, Kapsam kapsam)
{
    const bool senet = belge == Belge::Senet;
    QVector<KodMetin> m;
    if (kapsam != Kapsam::Sirket) {
        m = {km("B", "Bekliyor"), km("T", "Tahsil"), km("K", "Karşılıksız")};
        if (senet)
            m.append(km("P", "Parçalı"));
        // Customer lists stop before the paid states, which belong to the company's own
        // instruments.
        if (kapsam == Kapsam::Musteri)
            return m;
        m.append(km("KO", "Kasa Ödendi"));
        m.append(km("HO", "Hesap Ödendi"));
    } else {
        m = {km("B", "Bekliyor"), km("KO", "Kasa Ödendi"), km("HO", "Hesap Ödendi")};
    }
    if (senet)
        m.append(km("KP", "Kasa Parçalı"));
    return m;
}

QVector<KodMetin> asilCiroMetinleri(Kapsam kapsam)
{
    if (kapsam == Kapsam::Sirket)
        return {km("A", "Asıl")};
    return {km("A", "Asıl"), km("C", "Ciro")};
}

QString yerMetni(const QString &kod)
{
    return metniBul(yerMetinleri(), kod);
}

// Searches the full scope, so a code that one list leaves out still gets its text. "KP" has a text
// for a note and none for a cheque.
QString durumMetni(Belge belge, const QString &kod)
{
    return metniBul(durumMetinleri(belge), kod);
}

QString asilCiroMetni(const QString &kod)
{
    return metniBul(asilCiroMetinleri(), kod);
}

QString yerKodu(const QString &metin)
{
    return koduBul(yerMetinleri(), metin);
}

QString durumKodu(Belge belge, const QString &metin)
{
    return koduBul(durumMetinleri(belge), metin);
}

const QVector<IslemTanimi> &islemler()
{
    // Built once by the lambda and constant afterwards; islem() and islemAdiyla() hand out
    // addresses of its elements, so it must never be changed at run time.
    static const QVector<IslemTanimi> t = [] {
        // Pairs named by location, then state: PB is in the portfolio and waiting, CKO is at the
        // account and paid from the cash box.
        const Cift PB{Yer::Portfoy, Durum::Bekliyor}, CB{Yer::Cari, Durum::Bekliyor}, CT{Yer::Cari, Durum::Tahsil},
            BB{Yer::Banka, Durum::Bekliyor}, BT{Yer::Banka, Durum::Tahsil}, KT{Yer::Kasa, Durum::Tahsil},
            CKO{Yer::Cari, Durum::KasaOdendi}, CHO{Yer::Cari, Durum::HesapOdendi};
        QVector<IslemTanimi> v;
        auto ekle = [&v](IslemTanimi i) { v.append(std::move(i)); };

        // The variable is reused for every entry. Each one must begin with yeni(), or flags and
        // pairs of the entry before would carry over, such as kayitliHedef into an operation that
        // presets no stored target.
        IslemTanimi i = yeni(Islem::CariyeCik);
        i.hedef = Hedef::Cari;
        i.secimli = false;
        i.sunulur = {PB};
        i.sonra = CB;
        i.cek = adlar("ÇEKİ CARİYE ÇIK", "Cariye Çık", "Cari &Seç");
        i.senet = adlar("SENEDİ CARİYE ÇIK", "Cariye Çık", "Cari &Seç");
        i.hedefKolonu = QStringLiteral("VERCARIID");
        ekle(i);

        i = yeni(Islem::CaridenIadeAl);
        i.hedef = Hedef::Cari;
        i.secimli = false;
        i.geriAlma = true;
        // Offered exactly where CariyeCik leaves the instrument, and its sonra is the pair
        // CariyeCik started from, so the two undo each other.
        i.sunulur = {CB};
        i.sonra = PB;
        i.cek = adlar("ÇEKİ CARİDEN İADE AL", "Cariden İade Al", "Cari &Seç");
        i.senet = adlar("SENEDİ CARİDEN İADE AL", "Cariden İade Al", "Cari &Seç");
        i.hedefKolonu = QStringLiteral("VERCARIID");
        i.kayitliHedef = true;
        i.hedefSaltOkunur = true;
        ekle(i);

        i = yeni(Islem::BankayaVer);
        i.hedef = Hedef::Banka;
        // Holds both the pair to carry out from and the pair to reverse from: P/B goes to B/B, and
        // at B/B the operation must still be offered so that item 1 can bring it back to P/B.
        i.sunulur = {PB, BB};
        i.sonra = BB;
        i.geriSonra = PB;
        i.cek = adlar("ÇEKİ BANKAYA VER", "Çeki Bankaya Ver", "Hasap &Seç", "ÇEKİ BANKAYA VER", "ÇEK BANKADAN İADE AL");
        i.senet = adlar("SENEDİ BANKAYA VER", "Senedi Bankaya Ver", "Hesap &Seç", "SENEDİ BANKAYA VER",
                        "SENEDİ BANKADAN İADE AL");
        i.hedefKolonu = QStringLiteral("VERBANKAID");
        i.kayitliHedef = true;
        i.varsayilanHedef = true;
        ekle(i);

        i = yeni(Islem::KasayaTahsil);
        i.hedef = Hedef::Kasa;
        i.sunulur = {PB, KT};
        i.sonra = KT;
        i.geriSonra = PB;
        i.cek = adlar("ÇEKİ KASAYA TAHSİL ET", "Kasa Tahsil", "Kasa &Seç", "ÇEKİ KASAYA TAHSİL ET",
                      "Çeki Tahsilden İade Al");
        i.senet = adlar("SENEDİ KASAYA TAHSİL ET", "Kasa Tahsil", "Kasa &Seç", "SENEDİ KASAYA TAHSİL ET",
                        "Senedi Tahsilden İade Al");
        i.hedefKolonu = QStringLiteral("TAHKASAID");
        i.kayitliHedef = true;
        i.varsayilanHedef = true;
        ekle(i);

        i = yeni(Islem::HesabaTahsil);
        i.hedef = Hedef::Banka;
        // Collection may start from the portfolio or from the bank. There is a single reversal
        // pair, so item 1 gives P/B even for an instrument that was at B/B before.
        i.sunulur = {PB, BB, BT};
        i.sonra = BT;
        i.geriSonra = PB;
        i.cek = adlar("ÇEKİ HESABA TAHSİL ET", "Banka Tahsil", "Hesap &Seç", "ÇEKİ HESABA TAHSİL ET",
                      "Çeki Tahsilden İade Al");
        i.senet = adlar("SENEDİ HESABA TAHSİL ET", "Banka Tahsil", "Hesap &Seç", "SENEDİ HESABA TAHSİL ET",
                        "Senedi Tahsilden İade Al");
        i.hedefKolonu = QStringLiteral("VERBANKAID");
        i.kayitliHedef = true;
        i.varsayilanHedef = true;
        ekle(i);

        i = yeni(Islem::CarideTahsil);
        // The instrument stays at its account and only the state changes, C/B to C/T, so there is
        // no target and no column to write.
        i.hedef = Hedef::Yok;
        i.sunulur = {CB, CT};
        i.sonra = CT;
        i.geriSonra = CB;
        i.cek = adlar("ÇEKİ CARİDE TAHSİL ET", "Caride Tahsi Et", "", "ÇEKİ CARİDE TAHSİL ET", "Caride Beklemede");
        i.senet = adlar("SENEDİ CARİDE TAHSİL ET", "Caride Tahsil Et", "Cari &Seç", "SENEDİ CARİDE TAHSİL ET",
                        "Caride Beklemede");
        ekle(i);

        i = yeni(Islem::KasadanOde);
        // Needed because C/B is also the pair of an endorsed customer instrument; the kind is what
        // keeps payment from being offered for that one.
        i.tip = Tip::Sirket;
        i.hedef = Hedef::Kasa;
        i.sunulur = {CB, CKO};
        i.sonra = CKO;
        i.geriSonra = CB;
        i.cek = adlar("ŞİRKET ÇEKİNİ KASADAN ÖDE", "Kasadan Ödeme", "Kasa &Seç", "ŞİRKET ÇEKİNİ KASADAN ÖDE",
                      "Çeki Kasadan İade Al");
        i.senet = adlar("ŞİRKET SENEDİNİ KASADAN ÖDE", "Kasadan Ödeme", "Kasa &Seç", "ŞİRKET SENEDİNİ KASADAN ÖDE",
                        "Senedi Kasadan İade Al");
        i.hedefKolonu = QStringLiteral("TAHKASAID");
        i.varsayilanHedef = true;
        ekle(i);

        i = yeni(Islem::HesaptanOde);
        i.tip = Tip::Sirket;
        i.hedef = Hedef::Banka;
        i.sunulur = {CB, CHO};
        i.sonra = CHO;
        i.geriSonra = CB;
        i.cek = adlar("ŞİRKET ÇEKİNİ HESAPTAN ÖDE", "Hesaptan Ödeme", "Hasap &Seç", "ŞİRKET ÇEKİNİ HESAPTAN ÖDE",
                      "Çeki Hesaptan İade Al");
        i.senet = adlar("ŞİRKET SENEDİNİ HESAPTAN ÖDE", "Hesaptan Ödeme", "Hesap &Seç",
                        "ŞİRKET SENEDİNİ HESAPTAN ÖDE", "Senedi Hesaptan İade Al");
        i.hedefKolonu = QStringLiteral("VERBANKAID");
        i.varsayilanHedef = true;
        ekle(i);
        return v;
    }();
    return t;
}

// Every Islem value must have an entry in islemler(). Reaching the end is undefined behaviour, so
// a new enumerator needs its entry at the same time.
const IslemTanimi &islem(Islem islem)
{
    for (const IslemTanimi &t : islemler())
        if (t.islem == islem)
            return t;
    Q_UNREACHABLE();
}

// Compares with the name for the given document only: a cheque operation's name looked up for a
// note gives nullptr.
const IslemTanimi *islemAdiyla(Belge belge, const QString &ad)
{
    const QString a = ad.trimmed();
    for (const IslemTanimi &t : islemler())
        if (t.adlar(belge).ad == a)
            return &t;
    return nullptr;
}

bool sunulur(Islem i, Tip tip, const Cift &c)
{
    const IslemTanimi &t = islem(i);
    return t.tip == tip && t.sunulur.contains(cift(c.yer, c.durum));
}

// Keeps the table's order. A received instrument at P/B gets CariyeCik, BankayaVer, KasayaTahsil
// and HesabaTahsil; at C/B it gets CaridenIadeAl and CarideTahsil, while an own one at C/B gets
// KasadanOde and HesaptanOde.
QVector<Islem> etkinIslemler(Tip tip, const Cift &c)
{
    QVector<Islem> v;
    for (const IslemTanimi &t : islemler())
        if (sunulur(t.islem, tip, c))
            v.append(t.islem);
    return v;
}

// The shown text and the posting's ISLEMADI are separate values: for notes the first says "Snt"
// and the second "Senet", so one cannot stand in for the other.
const QVector<BordroTuru> &bordroTurleri()
{
    using namespace ledgers::cari::ModulAdi;
    static const QVector<BordroTuru> t = {
        {QStringLiteral("MCB"), QStringLiteral("Müşteri Çek Bordro"), Belge::Cek, Tip::Musteri, MusCekBordro,
         QStringLiteral("Müşteri Çek Bordro")},
        {QStringLiteral("SCB"), QStringLiteral("Şirket Çek Bordro"), Belge::Cek, Tip::Sirket, SirCekBordro,
         QStringLiteral("Şirket Çek Bordro")},
        {QStringLiteral("MSB"), QStringLiteral("Müşteri Snt Bordro"), Belge::Senet, Tip::Musteri, MusSntBordro,
         QStringLiteral("Müşteri Senet Bordro")},
        {QStringLiteral("SSB"), QStringLiteral("Şirket Snt Bordro"), Belge::Senet, Tip::Sirket, SirSntBordro,
         QStringLiteral("Şirket Senet Bordro")},
    };
    return t;
}

const BordroTuru *bordroTuru(const QString &kod)
{
    const QString k = kod.trimmed();
    for (const BordroTuru &b : bordroTurleri())
        if (b.kod == k)
            return &b;
    return nullptr;
}

// Built from the same table as bordroTuru(), so a slip kind added there reaches the SQL too.
QString bordroTuruCaseSql(const QString &kolon)
{
    QVector<KodMetin> m;
    for (const BordroTuru &b : bordroTurleri())
        m.append({b.kod, b.metin});
    return caseSql(kolon, m);
}

// Tests for the closed states, so anything else is carried over, including bounced "K", partly
// settled "P" and "KP", and an empty state.
bool devredilir(const QString &durum)
{
    const QString d = durum.trimmed();
    return d != Durum::Tahsil && d != Durum::KasaOdendi && d != Durum::HesapOdendi;
}

// Must list the same names that sorguSql() answers; a finder added to one needs adding to the
// other.
QStringList sorguAdlari()
{
    return {Sorgu::QryCekBul,         Sorgu::QrySenetBul,     Sorgu::QryBordroCekleri,
            Sorgu::QryBordroSenetleri, Sorgu::QryCekBordroBul, Sorgu::QrySntBordroBul};
}

QString sorguSql(const QString &ad)
{
    // BORDROID is text: the parameter is cast to its type, so the comparison never converts the column.
    auto bordroBul = [](const QString &tablo) {
        // The left join keeps a slip whose account is missing, with empty account columns. Both
        // values go into one arg() call, so a percent sign in the CASE text could not be taken for
        // a placeholder.
        return QStringLiteral("Select Brd.*, %1 AS BORDROTURU, Cari.CARIKOD, Cari.UNVANSIRKET From %2 Brd "
                              "left outer join TBLCARIKAYIT Cari on (Cari.ID=Brd.CARIID) where (Brd.ID=:BID)")
            .arg(bordroTuruCaseSql(QStringLiteral("Brd.BORDROTIPI")), tablo);
    };
    if (ad == Sorgu::QryCekBul)
        return QStringLiteral("Select Cek.* From TBLCEKKAYIT Cek where (Cek.ID=:IDC)");
    if (ad == Sorgu::QrySenetBul)
        return QStringLiteral("Select Snt.* From TBLSENETKAYIT Snt where (Snt.ID=:IDC)");
    if (ad == Sorgu::QryBordroCekleri)
        return QStringLiteral("Select Cek.* From TBLCEKKAYIT Cek where (Cek.BORDROID=CAST(:BID AS VARCHAR(20))) "
                              "Order By Cek.ID");
    if (ad == Sorgu::QryBordroSenetleri)
        return QStringLiteral("Select Snt.* From TBLSENETKAYIT Snt where (Snt.BORDROID=CAST(:BID AS VARCHAR(20))) "
                              "Order By Snt.ID");
    if (ad == Sorgu::QryCekBordroBul)
        return bordroBul(QStringLiteral("TBLCEKBORDRO"));
    if (ad == Sorgu::QrySntBordroBul)
        return bordroBul(QStringLiteral("TBLSENETBORDRO"));
    return {};
}

} // namespace ledgers::cek
