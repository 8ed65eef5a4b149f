/*
 * Builds the main window's commands as constant tables and runs them by name. The flat catalogue
 * of groups and items is the source: the navigation layout is derived from it, and the sub-menus
 * are derived from that layout, so an edit to a catalogue row reaches the other places by itself
 * in most groups. girisIslemi() turns an entry's name into its action key, komutAciciKaydet()
 * binds a function to such a key, and komutCalistir() looks the function up, checks the read right
 * and calls it. The map of openers is the only state here that changes after the tables are built.
 */
#include "core/commandcatalog.h"

#include "core/okumayetkisi.h"
#include "core/uAnaForm.h"
#include "platform/db/query.h"
#include "platform/ui/icontheme.h"

#include <QHash>

namespace core {

namespace {

using A = AcilisTuru;

// Makes the catalogue row of a navigation group. The row carries the sub-menu's name and caption,
// which altMenuler() reads later. menuBasligi is given only where the two captions differ:
// nbCekSenet reads "Çek /Senet" on the navigation bar and "Çek / Senet" on the menu. A group opens
// nothing, so kayitGosterir is switched off.
MenuKomutu grup(const char *ad, const char *baslik, const char *altMenu, const char *menuBasligi = nullptr)
{
    MenuKomutu k;
    k.ad = QString::fromUtf8(ad);
    k.baslik = QString::fromUtf8(baslik);
    k.altMenu = QString::fromUtf8(altMenu);
    k.menuBasligi = QString::fromUtf8(menuBasligi ? menuBasligi : baslik);
    k.acilis = A::Grup;
    k.kayitGosterir = false;
    return k;
}

// Makes the catalogue row of an item. grupAdi must equal the name of a group row that stands
// earlier in the catalogue, because navigasyonDuzeni() drops an item whose group it has not met
// yet. kayitGosterir keeps its default of true, so the item needs the read right unless its row is
// wrapped in kayitsiz().
MenuKomutu oge(const char *ad, const char *baslik, const char *grupAdi, const char *dugme, A acilis, const char *ekran,
               const QKeySequence &kisayol = {}, const char *menuBasligi = nullptr, QStringList araDugmeleri = {})
{
    MenuKomutu k;
    k.ad = QString::fromUtf8(ad);
    k.baslik = QString::fromUtf8(baslik);
    k.grup = QString::fromUtf8(grupAdi);
    k.menuDugmesi = QString::fromUtf8(dugme);
    // A null menuBasligi repeats the navigation caption on the menu button; rows that only need to
    // reach the araDugmeleri argument pass nullptr for it.
    k.menuBasligi = QString::fromUtf8(menuBasligi ? menuBasligi : baslik);
    k.kisayol = kisayol;
    k.araDugmeleri = std::move(araDugmeleri);
    k.acilis = acilis;
    k.ekran = QString::fromUtf8(ekran);
    return k;
}

// A command whose screen shows no stored records: it enters new ones only, or touches none.
MenuKomutu kayitsiz(MenuKomutu k)
{
    k.kayitGosterir = false;
    return k;
}

// A shortcut shared by a command and its toolbar button is written in both tables: Ctrl+F stands
// at niFaturaListesi here and at btnFisListe in aracCubugu(), so the two have to be changed
// together to stay equal.
QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

// The registered openers by action key, the form girisIslemi() returns. The map is made on the
// first call, so it exists whenever the first opener is registered. It has no lock of its own, so
// all access belongs on one thread.
QHash<QString, KomutAcici> &acicilar()
{
    static QHash<QString, KomutAcici> h;
    return h;
}

} // namespace

// Row order carries meaning: groups and their items appear on the navigation bar in this order,
// except inside nbAraclar, and a group must precede its items. Names must be unique, since
// komutBul() stops at the first match. The vector is constant and lives until the program ends, so
// pointers into it stay valid.
const QVector<MenuKomutu> &komutKatalogu()
{
    // The first item shows the full form: niCariKayitListesi has F10, a null menu caption, and
    // nine toolbar buttons under it, its own btnCariListe and the eight document buttons. Where
    // two rows name the same form, the page or EditRapor number in the text tells them apart; the
    // functions below do not read that text.
    static const QVector<MenuKomutu> k = {
        grup("nbCari", "Cari", "SubCari"),
        oge("niCariKayitListesi", "Cari Kayıt Listesi", "nbCari", "barCariKayitList", A::TekCocuk, "TfrmCariListe",
            QKeySequence(Qt::Key_F10), nullptr,
            {"btnCariListe", "btnBorc", "btnAlacak", "btnSatis", "btnSatisIade", "btnAlis", "btnAlisIade",
             "btnTahsilat", "btnOdeme"}),
        oge("niCariEkstre", "Cari Ekstre", "nbCari", "barCariEkstre", A::TekCocuk, "TfrmCariHarList"),
        oge("niCariStokEkstre", "Cari Stok Ekstre", "nbCari", "barCariStokEkstre", A::TekCocuk, "TfrmCariStokToplam"),
        oge("niCariHareket", "Cari Hareketler", "nbCari", "barCariHareket", A::TekCocuk, "TfrmHareketListesi (sayfa 0)"),
        grup("nbKasa", "Kasa", "SubKasa"),
        oge("niKasaListesi", "Kasa Listesi", "nbKasa", "barKasaList", A::TekCocuk, "TfrmKasaListe"),
        oge("niKasaEkstre", "Kasa Ekstre", "nbKasa", "barKasaEkstre", A::TekCocuk, "TfrmKasaHarList", ctrl(Qt::Key_K)),
        oge("niKasaHareket", "Kasa Hareketleri", "nbKasa", "barKasaHareket", A::TekCocuk, "TfrmHareketListesi (sayfa 1)"),
        grup("nbBankaHesap", "Banka Hesap", "SubBankaHesap"),
        oge("niHesapListesi", "Hesap Listesi", "nbBankaHesap", "barHesapList", A::TekCocuk, "TfrmBnkHesapList"),
        oge("niHesapEkstre", "Hesap Ekstre", "nbBankaHesap", "barHesapEkstre", A::TekCocuk, "TfrmBnkHesapHareket",
            ctrl(Qt::Key_H)),
        oge("niHesapHareket", "Hesap Hareketleri", "nbBankaHesap", "barHesapHareket", A::TekCocuk,
            "TfrmHareketListesi (sayfa 2)"),
        grup("nbCekSenet", "Çek /Senet", "SubCekSenet", "Çek / Senet"),
        oge("niCekListesi", "Çek Listesi", "nbCekSenet", "barCekList", A::TekCocuk, "TfrmCekListesi", ctrl(Qt::Key_C)),
        oge("niSenetListesi", "Senet Listesi", "nbCekSenet", "barSenetList", A::TekCocuk, "TfrmSenetListesi",
            ctrl(Qt::Key_N)),
        grup("nbStok", "Stok", "SubStok"),
        oge("niStokListesi", "Stok Listesi", "nbStok", "barStokList", A::TekCocuk, "TfrmStokListe",
            QKeySequence(Qt::Key_F11), nullptr, {"btnStokListe"}),
        oge("niStokEkstresi", "Stok Ekstresi", "nbStok", "barStokEkstre", A::TekCocuk, "TfrmStokHareket"),
        oge("niStokFisListesi", "Stok Fiş Listesi", "nbStok", "barStokFisList", A::TekCocuk, "TfrmFaturaListe"),
        oge("niStokHareket", "Stok Hareket", "nbStok", "barStokHareket", A::TekCocuk, "TfrmHareketListesi (sayfa 3)"),
        oge("niKarZararAnaliz", "Kar-Zarar Analiz", "nbStok", "barKarZararAnaliz", A::TekCocuk, "TfrmStokKarZarar"),
        oge("niFiyatGuncelleme", "Fiyat Güncelleme", "nbStok", "barFiyatGuncelle", A::TekCocuk, "TfrmStokTopluFiyat"),
        grup("nbFatura", "Fiş İşlem", "SubFatura"),
        oge("niFaturaListesi", "Fiş Listesi", "nbFatura", "barFaturaList", A::TekCocuk, "TfrmFaturaListe",
            ctrl(Qt::Key_F), nullptr, {"btnFisListe"}),
        oge("niAylikToplamlar", "Aylık Toplamlar", "nbFatura", "barFisAylikToplam", A::TekCocuk, "TfrmFaturaAyDrm", {},
            "Fiş Aylık Toplamlar"),
        oge("niHizmetFatura", "Hizmet Fişi", "nbFatura", "barHizmetFatura", A::TekCocuk, "TfrmHizFaturaList"),
        grup("nbHizliSatis", "Hızlı Satış", "SubHizliSatis"),
        kayitsiz(oge("niHizliSatis", "Hızlı Satış", "nbHizliSatis", "barHizliSatis", A::YeniPencere, "TfrmPerakende",
                     QKeySequence(Qt::Key_F12), "Hızlı Satış (Perakende)")),
        oge("niFisListesi", "Fiş Listesi", "nbHizliSatis", "barFislist", A::TekCocuk, "TfrmFaturaListe"),
        oge("niGunSonu", "Gün Sonu", "nbHizliSatis", "barGunSonu", A::TekCocuk, "TfrmGunSonu"),
        grup("nbTeklifSiparis", "Teklif /Sipariş", "SubTeklifSiparis", "Teklif / Sipariş"),
        oge("niTeklifListesi", "Teklif Listesi", "nbTeklifSiparis", "barTeklifList", A::TekCocuk,
            "TfrmTekSipListesi (sayfa 0)"),
        oge("niSiparisListesi", "Sipariş Listesi", "nbTeklifSiparis", "barSiparisList", A::TekCocuk,
            "TfrmTekSipListesi (sayfa 1)"),
        grup("nbGenelRapor", "Genel Rapor", "SubGenelRapor"),
        oge("niGelirGiderDurum", "Gelir-Gider Durum", "nbGenelRapor", "barGelirGiderDurum", A::TekPencere,
            "TfrmRaporlar (EditRapor 1)"),
        oge("niGunlukHareket", "Gunluk Hareket", "nbGenelRapor", "barGunlukHareket", A::TekPencere,
            "TfrmRaporlar (EditRapor 2)"),
        grup("nbAraclar", "Araçlar", "SubAraclar"),
        oge("niKullaniciTanim", "Kullanıcı Tanim", "nbAraclar", "barKullaniciTanim", A::YeniPencere, "TfrmKullanicilar"),
        oge("niHatirlatmalar", "Hatirlatmalar", "nbAraclar", "barHatirlatmalar", A::TekPencere, "TfrmHatirlatmalar"),
        oge("niGelirTanim", "Gelir Tanim", "nbAraclar", "barGelirTanim", A::YeniPencere, "TfrmGelirIslemAdi"),
        oge("niGiderTanim", "Gider Tanim", "nbAraclar", "barGiderTanim", A::YeniPencere, "TfrmGiderIslemAdi"),
        oge("niSirketAdresBil", "Şirket Adres Bilgileri", "nbAraclar", "barSirketAdresBil", A::YeniPencere,
            "TfrmSirAdresBil"),
        oge("niNotTakip", "Not Takip", "nbAraclar", "barNotTakip", A::TekCocuk, "TfrmNotListesi"),
        oge("niRaporDizayn", "Rapor Dizayn", "nbAraclar", "barRaporDizayn", A::TekPencere, "TfrmRaporDizayn"),
        kayitsiz(oge("niExcelKayitCagirma", "Excel Kayit Çağırma", "nbAraclar", "barExcelKayitCagir", A::YeniPencere,
                     "TfrmExcelImport")),
        kayitsiz(oge("niGridAyarlariniSil", "Grid Ayarlarını Sil", "nbAraclar", "barGridDosyaSil", A::Islem,
                     "grid ayar dosyalarını siler")),
        kayitsiz(oge("niCariBakiyeHesapla", "Cari Bakiyeleri Yeniden Hesapla", "nbAraclar", "barCariBakiyeHesapla",
                     A::Islem, "cari bakiyelerini hareketlerden yeniden hesaplar")),
        kayitsiz(oge("niGenelAyarlamalar", "Genel Ayarlamalar", "nbAraclar", "barGenelAyar", A::YeniPencere,
                     "TfrmGenelAyar")),
        kayitsiz(oge("niipNoGoster", "İp No Göster", "nbAraclar", "barIpNoGoster", A::Islem,
                     "bilgisayarın adresini gösterir")),
        kayitsiz(oge("niDatabaseDegistir", "Database Değiştir", "nbAraclar", "barDatabaseDegistir", A::TekPencere,
                     "TfrmDataBaglanti", QKeySequence(Qt::CTRL | Qt::Key_F12))),
        grup("nbYardim", "Yardım", "SubYardim"),
        kayitsiz(oge("niinternetSayfasi", "İnternet Sayfası", "nbYardim", "barInternetSayfasi", A::Islem,
                     "ürünün internet sayfasını açar", {}, "İnternet Sayfasına Git")),
        kayitsiz(oge("niProgramHakkinda", "Program Hakkinda", "nbYardim", "barProgramHakkinda", A::Modal,
                     "TfrmHakkinda")),
        kayitsiz(oge("niUyariBilgisi", "İletişim Bilgisi", "nbYardim", "barUyariBilgisi", A::Modal, "TfrmUyari", {},
                     "İleltişim Bilgisi")),
        grup("nbCikis", "Çıkış", "SubCikis"),
        kayitsiz(oge("niCikis", "Çıkış", "nbCikis", "barCikis", A::Islem, "ana pencereyi kapatır")),
    };
    return k;
}

// Groups and items together, unlike islemAdlari(), which leaves the groups out because they have
// no action.
QStringList komutAdlari()
{
    QStringList names;
    for (const MenuKomutu &k : komutKatalogu())
        names << k.ad;
    return names;
}

// Exact, case-sensitive search by command name only. A menu button such as "barKasaList" or an
// entry from serbestGirisler() gives nullptr; girisIslemi() is the function that accepts those.
// The pointer refers to the static catalogue and must not be deleted.
const MenuKomutu *komutBul(const QString &ad)
{
    for (const MenuKomutu &k : komutKatalogu())
        if (k.ad == ad)
            return &k;
    return nullptr;
}

// These rows give captions, buttons and the read-right setting, but they do not place anything.
// The navigation position comes from the fixed list in navigasyonDuzeni(), and the one row without
// a navigation item is added to its sub-menu by name in altMenuler(), so a new row needs an edit
// there too. Where ad is empty, menuDugmesi serves as the action key.
const QVector<SerbestGiris> &serbestGirisler()
{
    static const QVector<SerbestGiris> g = {
        {QStringLiteral("niKesinlestirme"), QStringLiteral("Kesinleştirme"), QStringLiteral("nbAraclar"),
         QStringLiteral("barKesinlestirme"), QStringLiteral("Kesinleştirme"), QStringLiteral("SubAraclar"),
         QStringLiteral("TfrmKesinlestirme"), true},
        {QStringLiteral("niSolMenuGG"), QStringLiteral("Sol Menü"), QStringLiteral("nbAraclar"),
         QStringLiteral("barSolMenuGG"), QStringLiteral("Sol Menü Göster/Gizle"), QStringLiteral("SubAraclar"),
         QStringLiteral("navigasyon çubuğunu gösterir veya gizler"), false},
        {QStringLiteral("niUstAracCubugu"), QStringLiteral("Üst Araç Çubuğu"), QStringLiteral("nbAraclar"),
         QStringLiteral("barUstToolBar"), QStringLiteral("Üst Araç Çubuğu Göster/Gizle"), QStringLiteral("SubAraclar"),
         QStringLiteral("hızlı araç çubuğunu gösterir veya gizler"), false},
        {QString(), QString(), QString(), QStringLiteral("barUretimListesi"), QStringLiteral("Üretim Listesi"),
         QStringLiteral("SubTeklifSiparis"), QStringLiteral("TfrmTekSipListesi (sayfa 2)"), true},
    };
    return g;
}

// Derives the groups from the catalogue in one pass, then replaces the content of nbAraclar with a
// fixed list. A new item of any other group appears by itself; a new item of nbAraclar must also
// be written into that list, or it is absent from both the navigation bar and the sub-menu built
// from it.
const QVector<NavGrubu> &navigasyonDuzeni()
{
    // The lambda is called on the spot, so the layout is computed on the first call and the same
    // vector is returned from then on.
    static const QVector<NavGrubu> n = [] {
        QVector<NavGrubu> out;
        for (const MenuKomutu &k : komutKatalogu()) {
            // A group row starts an empty entry and the item rows after it fill it: nbKasa starts
            // as an empty list and ends as niKasaListesi, niKasaEkstre, niKasaHareket.
            if (k.acilis == A::Grup)
                out.push_back({k.ad, {}});
            else
                for (NavGrubu &g : out)
                    if (g.ad == k.grup)
                        g.ogeler << k.ad;
        }
        // The tools group has its own order, with separators and the entries no command governs.
        for (NavGrubu &g : out)
            if (g.ad == QLatin1String("nbAraclar"))
                g.ogeler = QStringList{
                    "niDatabaseDegistir", "-", "niKullaniciTanim", "niHatirlatmalar", "niGelirTanim",
                    "niGiderTanim", "-", "niNotTakip", "niRaporDizayn", "niExcelKayitCagirma", "-",
                    "niipNoGoster", "niGridAyarlariniSil", "niCariBakiyeHesapla", "niGenelAyarlamalar", "niSirketAdresBil",
                    "niKesinlestirme", "-", "niSolMenuGG", "niUstAracCubugu"};
        return out;
    }();
    return n;
}

// Turns each navigation group into one sub-menu with the same order and separators by translating
// item names into button names. It calls navigasyonDuzeni(), which calls komutKatalogu(), so the
// tables it reads are complete before it uses them.
const QVector<AltMenu> &altMenuler()
{
    static const QVector<AltMenu> m = [] {
        QHash<QString, QString> dugmeOf; // navigation item -> menu button
        // Group rows have no menu button and are passed over here.
        for (const MenuKomutu &k : komutKatalogu())
            if (!k.menuDugmesi.isEmpty())
                dugmeOf.insert(k.ad, k.menuDugmesi);
        // barUretimListesi has no navigation item to serve as a key, so it cannot enter this map
        // and is added further down.
        for (const SerbestGiris &s : serbestGirisler())
            if (!s.ad.isEmpty() && !s.menuDugmesi.isEmpty())
                dugmeOf.insert(s.ad, s.menuDugmesi);
        QVector<AltMenu> out;
        for (const NavGrubu &g : navigasyonDuzeni()) {
            // The lookup succeeds because navigasyonDuzeni() takes its group names from catalogue
            // rows. A group put into the layout in some other way would give nullptr, which the
            // next line dereferences.
            const MenuKomutu *k = komutBul(g.ad);
            AltMenu a{k->altMenu, k->menuBasligi, {}, g.ad != QLatin1String("nbGenelRapor")};
            // niKasaListesi becomes barKasaList, and "-" passes through unchanged. An item missing
            // from the map would add an empty name, so each item in the layout needs a menuDugmesi
            // in its row.
            for (const QString &o : g.ogeler)
                a.dugmeler << (o == QLatin1String("-") ? o : dugmeOf.value(o));
            // Appended after the loop, so it stands last, behind barTeklifList and barSiparisList.
            if (a.ad == QLatin1String("SubTeklifSiparis"))
                a.dugmeler << QStringLiteral("barUretimListesi");
            out.push_back(a);
        }
        return out;
    }();
    return m;
}

// A button either borrows a command's action (btnStokListe runs niStokListesi) or is an action of
// its own, marked by islem being equal to ad. kayitGosterir is read only for the second kind; for
// the first the catalogue row of the command decides. Separators repeat the name "-" and have no
// islem, so a search by name has to allow for them.
const QVector<AracDugmesi> &aracCubugu()
{
    static const QVector<AracDugmesi> t = {
        {QStringLiteral("btnCariListe"), QStringLiteral("Cari Liste"), QKeySequence(Qt::Key_F10),
         QStringLiteral("niCariKayitListesi"), true},
        {QStringLiteral("btnStokListe"), QStringLiteral("Stok Liste"), QKeySequence(Qt::Key_F11),
         QStringLiteral("niStokListesi"), true},
        {QStringLiteral("btnFisListe"), QStringLiteral("Fiş Liste"), ctrl(Qt::Key_F), QStringLiteral("niFaturaListesi"),
         true},
        {QStringLiteral("-"), {}, {}, {}, false},
        // The document buttons open a new document; its save checks the add right.
        {QStringLiteral("btnBorc"), QStringLiteral("Borç Dekontu"), ctrl(Qt::Key_1), QStringLiteral("btnBorc"), false},
        {QStringLiteral("btnAlacak"), QStringLiteral("Alacak Dekontu"), ctrl(Qt::Key_2), QStringLiteral("btnAlacak"),
         false},
        {QStringLiteral("-"), {}, {}, {}, false},
        {QStringLiteral("btnSatis"), QStringLiteral("Satış Fişi"), ctrl(Qt::Key_S), QStringLiteral("btnSatis"), false},
        {QStringLiteral("btnSatisIade"), QStringLiteral("Satış İade"), {}, QStringLiteral("btnSatisIade"), false},
        {QStringLiteral("btnAlis"), QStringLiteral("Alış Fişi"), ctrl(Qt::Key_A), QStringLiteral("btnAlis"), false},
        {QStringLiteral("btnAlisIade"), QStringLiteral("Alış İade"), {}, QStringLiteral("btnAlisIade"), false},
        {QStringLiteral("-"), {}, {}, {}, false},
        {QStringLiteral("btnTahsilat"), QStringLiteral("Tahsilat Fişi"), ctrl(Qt::Key_T), QStringLiteral("btnTahsilat"),
         false},
        {QStringLiteral("btnOdeme"), QStringLiteral("Ödeme Fişi"), ctrl(Qt::Key_O), QStringLiteral("btnOdeme"), false},
    };
    return t;
}

// Tries the name itself first, then resolves it as a menu button, a free entry's button and a
// toolbar button. barKasaList is not in the table, but it is the button of niKasaListesi, so it
// gets "accessories-calculator".
QString komutIkonAdi(const QString &ad)
{
    // Keys are mostly navigation items. barUretimListesi and the document buttons stand under
    // their own names because no navigation item lies behind them.
    static const QHash<QString, QString> ikonlar = {
        // Accounts
        {QStringLiteral("niCariKayitListesi"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("niCariEkstre"), QStringLiteral("x-office-document")},
        {QStringLiteral("niCariStokEkstre"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("niCariHareket"), QStringLiteral("document-open-recent")},
        // Cash
        {QStringLiteral("niKasaListesi"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("niKasaEkstre"), QStringLiteral("x-office-document")},
        {QStringLiteral("niKasaHareket"), QStringLiteral("document-open-recent")},
        // Bank accounts
        {QStringLiteral("niHesapListesi"), QStringLiteral("security-high")},
        {QStringLiteral("niHesapEkstre"), QStringLiteral("x-office-document")},
        {QStringLiteral("niHesapHareket"), QStringLiteral("document-open-recent")},
        // Cheques and notes
        {QStringLiteral("niCekListesi"), QStringLiteral("mail-signed")},
        {QStringLiteral("niSenetListesi"), QStringLiteral("mail-signed-verified")},
        // Stock
        {QStringLiteral("niStokListesi"), QStringLiteral("package-x-generic")},
        {QStringLiteral("niStokEkstresi"), QStringLiteral("x-office-document")},
        {QStringLiteral("niStokFisListesi"), QStringLiteral("emblem-documents")},
        {QStringLiteral("niStokHareket"), QStringLiteral("document-open-recent")},
        {QStringLiteral("niKarZararAnaliz"), QStringLiteral("x-office-presentation")},
        {QStringLiteral("niFiyatGuncelleme"), QStringLiteral("view-refresh")},
        // Documents
        {QStringLiteral("niFaturaListesi"), QStringLiteral("emblem-documents")},
        {QStringLiteral("niAylikToplamlar"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("niHizmetFatura"), QStringLiteral("emblem-system")},
        // Retail
        {QStringLiteral("niHizliSatis"), QStringLiteral("input-dialpad")},
        {QStringLiteral("niFisListesi"), QStringLiteral("text-x-generic")},
        {QStringLiteral("niGunSonu"), QStringLiteral("task-due")},
        // Offers and orders
        {QStringLiteral("niTeklifListesi"), QStringLiteral("mail-message-new")},
        {QStringLiteral("niSiparisListesi"), QStringLiteral("mail-send")},
        {QStringLiteral("barUretimListesi"), QStringLiteral("system-run")},
        // Reports
        {QStringLiteral("niGelirGiderDurum"), QStringLiteral("x-office-drawing")},
        {QStringLiteral("niGunlukHareket"), QStringLiteral("appointment-new")},
        // Tools
        {QStringLiteral("niKullaniciTanim"), QStringLiteral("system-users")},
        {QStringLiteral("niHatirlatmalar"), QStringLiteral("appointment-soon")},
        {QStringLiteral("niGelirTanim"), QStringLiteral("list-add")},
        {QStringLiteral("niGiderTanim"), QStringLiteral("list-remove")},
        {QStringLiteral("niSirketAdresBil"), QStringLiteral("go-home")},
        {QStringLiteral("niNotTakip"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("niRaporDizayn"), QStringLiteral("document-page-setup")},
        {QStringLiteral("niExcelKayitCagirma"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("niGridAyarlariniSil"), QStringLiteral("edit-delete")},
        {QStringLiteral("niCariBakiyeHesapla"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("niGenelAyarlamalar"), QStringLiteral("preferences-system")},
        {QStringLiteral("niipNoGoster"), QStringLiteral("network-wired")},
        {QStringLiteral("niDatabaseDegistir"), QStringLiteral("drive-harddisk")},
        {QStringLiteral("niKesinlestirme"), QStringLiteral("changes-prevent")},
        {QStringLiteral("niSolMenuGG"), QStringLiteral("format-indent-more")},
        {QStringLiteral("niUstAracCubugu"), QStringLiteral("preferences-system-windows")},
        // Help and exit
        {QStringLiteral("niinternetSayfasi"), QStringLiteral("web-browser")},
        {QStringLiteral("niProgramHakkinda"), QStringLiteral("help-about")},
        {QStringLiteral("niUyariBilgisi"), QStringLiteral("dialog-information")},
        {QStringLiteral("niCikis"), QStringLiteral("application-exit")},
        // The toolbar's document buttons
        {QStringLiteral("btnBorc"), QStringLiteral("go-next")},
        {QStringLiteral("btnAlacak"), QStringLiteral("go-previous")},
        {QStringLiteral("btnSatis"), QStringLiteral("document-send")},
        {QStringLiteral("btnSatisIade"), QStringLiteral("mail-reply-sender")},
        {QStringLiteral("btnAlis"), QStringLiteral("emblem-downloads")},
        {QStringLiteral("btnAlisIade"), QStringLiteral("mail-forward")},
        {QStringLiteral("btnTahsilat"), QStringLiteral("list-add")},
        {QStringLiteral("btnOdeme"), QStringLiteral("list-remove")},
    };
    if (const auto it = ikonlar.constFind(ad); it != ikonlar.constEnd())
        return *it;
    // A menu button or a toolbar button shows the icon of what it runs.
    for (const MenuKomutu &k : komutKatalogu())
        if (!k.menuDugmesi.isEmpty() && k.menuDugmesi == ad)
            return ikonlar.value(k.ad);
    // The test on s.ad leaves out barUretimListesi, whose icon the direct lookup has already
    // found.
    for (const SerbestGiris &s : serbestGirisler())
        if (s.menuDugmesi == ad && !s.ad.isEmpty())
            return ikonlar.value(s.ad);
    // Follows a borrowed action: btnFisListe leads to niFaturaListesi and so to
    // "emblem-documents". A button that is its own action is left out, since looking up the same
    // name again would find nothing new.
    for (const AracDugmesi &b : aracCubugu())
        if (b.ad == ad && b.islem != ad)
            return ikonlar.value(b.islem);
    return QString();
}

QIcon komutIkonu(const QString &ad) { return ui::themeIcon(komutIkonAdi(ad)); }

// The separators are included, so "-" occurs several times and the names are not unique.
QStringList aracCubuguSirasi()
{
    QStringList names;
    for (const AracDugmesi &b : aracCubugu())
        names << b.ad;
    return names;
}

// Maps the different entries of one command to a single key: niKasaEkstre and barKasaEkstre both
// give niKasaEkstre, and btnStokListe gives niStokListesi. btnBorc and barUretimListesi give their
// own names. The result is what the opener functions and islemKayitGosterir() expect.
QString girisIslemi(const QString &girisAdi)
{
    // Groups are skipped because they have no action, and also because their empty menuDugmesi
    // would match an empty girisAdi and return a group's name.
    for (const MenuKomutu &k : komutKatalogu())
        if (k.acilis != A::Grup && (k.ad == girisAdi || k.menuDugmesi == girisAdi))
            return k.ad;
    for (const AracDugmesi &b : aracCubugu())
        if (b.ad == girisAdi && b.ad != QLatin1String("-"))
            return b.islem;
    // The test for an empty ad keeps an empty girisAdi from matching the entry that has no
    // navigation item.
    for (const SerbestGiris &s : serbestGirisler())
        if ((!s.ad.isEmpty() && s.ad == girisAdi) || s.menuDugmesi == girisAdi)
            return s.ad.isEmpty() ? s.menuDugmesi : s.ad;
    if (girisAdi == WebLinkDugmesi)
        return WebLinkDugmesi;
    return QString();
}

// Must follow the same key rules as girisIslemi(): a key missing here would be one that an entry
// can produce but this list does not offer.
QStringList islemAdlari()
{
    QStringList out;
    for (const MenuKomutu &k : komutKatalogu())
        if (k.acilis != A::Grup)
            out << k.ad;
    // Buttons that borrow a command are left out, since the command's key was added by the loop
    // above.
    for (const AracDugmesi &b : aracCubugu())
        if (b.ad != QLatin1String("-") && b.islem == b.ad)
            out << b.ad;
    for (const SerbestGiris &s : serbestGirisler())
        out << (s.ad.isEmpty() ? s.menuDugmesi : s.ad);
    out << WebLinkDugmesi;
    return out;
}

// Registering a key again replaces its earlier opener. The key is not compared with islemAdlari(),
// so a misspelt one is stored but no entry leads to it.
void komutAciciKaydet(const QString &islem, KomutAcici acici)
{
    // An empty function removes the entry instead of being stored. Presence in the map therefore
    // means something callable, which komutCalistir() relies on: calling an empty std::function
    // throws.
    if (acici)
        acicilar().insert(islem, std::move(acici));
    else
        acicilar().remove(islem);
    // The refresh comes after the map has changed, so the window sees the new state. Without a
    // main window there is nothing to refresh, and the registration still holds.
    if (frmAnaForm)
        frmAnaForm->komutDurumlariniGuncelle();
}

void komutAciciKaldir(const QString &islem) { komutAciciKaydet(islem, {}); }

bool komutAcicisiVar(const QString &islem) { return acicilar().contains(islem); }

// Returns a copy, so it stays usable after the registered opener is replaced or removed.
KomutAcici komutAcicisi(const QString &islem) { return acicilar().value(islem); }

// Expects an action key, not any entry name: niHizliSatis gives false, but its button
// barHizliSatis is not found here and gives true. Names of buttons go through girisIslemi() first.
bool islemKayitGosterir(const QString &islem)
{
    if (const MenuKomutu *k = komutBul(islem))
        return k->kayitGosterir;
    // Only buttons with an action of their own are answered from this table; the key of a borrowed
    // action was already answered by the catalogue.
    for (const AracDugmesi &b : aracCubugu())
        if (b.ad == islem && b.islem == b.ad)
            return b.kayitGosterir;
    for (const SerbestGiris &s : serbestGirisler())
        if ((s.ad.isEmpty() ? s.menuDugmesi : s.ad) == islem)
            return s.kayitGosterir;
    if (islem == WebLinkDugmesi)
        return false;
    // An unknown action falls on the strict side: an opener registered under a key absent from the
    // tables still requires the read right.
    return true;
}

// The opener is looked up before the right is checked, so a command without one ends quietly with
// no refusal message. True means that the opener was called, not that a screen is now open,
// because openers return nothing.
bool komutCalistir(const QString &islem)
{
    const auto it = acicilar().constFind(islem);
    if (it == acicilar().constEnd())
        return false;
    // The right is asked for only when the action shows records; for the others the second half is
    // not evaluated, so no message can come from it.
    if (islemKayitGosterir(islem) && !OkumaYetkisiKontrol())
        return false;
    // A copy: the opener may register or remove openers while it runs.
    const KomutAcici acici = it.value();
    acici();
    return true;
}

// Runs the same query once for each catalogue row, groups included, inside the caller's
// transaction, which it neither commits nor rolls back. A user without any rows gets an empty set.
// Entries from serbestGirisler() are not asked about and do not appear in the result.
QSet<QString> gosterilenKomutlar(db::Transaction &tr, int kullaniciId)
{
    QSet<QString> shown;
    db::Query QryKullMenu(tr, QryKullMenuSql);
    for (const MenuKomutu &k : komutKatalogu()) {
        QryKullMenu.close();
        QryKullMenu.setParam(QStringLiteral("KID"), kullaniciId);
        QryKullMenu.setParam(QStringLiteral("KADI"), k.ad);
        QryKullMenu.open();
        // Declared inside the loop so that it starts empty for each command: a missing row and a
        // NULL both leave it empty and hide the command, and no value carries over from the
        // command before.
        QString aktive;
        if (QryKullMenu.next()) {
            const db::Value &v = QryKullMenu.value(QStringLiteral("AKTIVE"));
            if (!v.isNull())
                aktive = v.toString();
        }
        QryKullMenu.close();
        // The comparison is exact, so a different letter case or a trailing blank hides the
        // command.
        if (aktive == QStringLiteral("Göster"))
            shown.insert(k.ad);
    }
    return shown;
}

} // namespace core
