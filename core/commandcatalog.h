#pragma once
// The main window's commands as data: the 56 command names of the per-user menu (TBLMENUKULLANICI
// KOMUTADI) in the order of the visibility pass, what each governs on the navigation bar, the menu bar and
// the quick toolbar, and which screen it opens; the layout of the three places; and the openers.
//
// A command opens its screen only through an opener registered for it; without one its entries stay
// disabled. Every command runs through komutCalistir(), the one door before any screen opens; there a
// command that shows stored records is refused to a user without the read right.

#include <QIcon>
#include <QKeySequence>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace db {
class Transaction;
}

namespace core {

// How a command's screen is opened.
enum class AcilisTuru {
    Grup,       // a navigation group with its sub-menu: opens nothing
    TekCocuk,   // single-instance child of the main window, brought to the front when open
    TekPencere, // single-instance separate window owned by the main window, shown non-modally
    YeniPencere,// a new instance on every click
    Modal,      // created, shown modally, freed when it closes
    Islem,      // an action of the main window itself
};

struct MenuKomutu
{
    QString ad;                  // KOMUTADI: "nbCari", "niCariKayitListesi"
    QString baslik;              // caption of the navigation group or item
    QString grup;                // items: their navigation group; empty for a group
    QString altMenu;             // groups: their sub-menu ("SubCari")
    QString menuDugmesi;         // items: their menu button ("barCariKayitList")
    QString menuBasligi;         // caption of the sub-menu or menu button
    QKeySequence kisayol;        // of the menu button
    QStringList araDugmeleri;    // quick toolbar buttons the command governs
    AcilisTuru acilis = AcilisTuru::Grup;
    QString ekran;               // the form it opens ("TfrmCariListe"), or what it does
    // Its screen shows stored records (a list, statement, report, an existing record), so it needs the read
    // right. On unless the command declares that it only enters new records or touches no records.
    bool kayitGosterir = true;
};

// The catalogue in the order of the visibility pass and of the rows written for every user.
const QVector<MenuKomutu> &komutKatalogu();
QStringList komutAdlari();
const MenuKomutu *komutBul(const QString &ad);

// Entries no command governs: always visible.
struct SerbestGiris
{
    QString ad;          // navigation item, empty when the entry is only on the menu
    QString baslik;
    QString grup;        // its navigation group
    QString menuDugmesi; // its menu button, empty when the entry is only on the navigation bar
    QString menuBasligi;
    QString altMenu;     // the sub-menu that holds the menu button
    QString ekran;
    bool kayitGosterir = true; // as MenuKomutu::kayitGosterir
};
const QVector<SerbestGiris> &serbestGirisler();

// The navigation bar: groups in order, each with its item names; "-" is a separator.
struct NavGrubu
{
    QString ad;
    QStringList ogeler;
};
const QVector<NavGrubu> &navigasyonDuzeni();

// The menu bar's sub-menus in order, each with its menu button names ("-" a separator). SubGenelRapor is
// listed too, but it is not placed on the menu bar.
struct AltMenu
{
    QString ad;
    QString baslik;
    QStringList dugmeler;
    bool menuCubugunda = true;
};
const QVector<AltMenu> &altMenuler();

// The quick toolbar: buttons in order ("-" a separator).
struct AracDugmesi
{
    QString ad;      // "btnCariListe"
    QString ipucu;   // "Cari Liste"
    QKeySequence kisayol;
    QString islem;   // the command whose action it runs: "niCariKayitListesi", or its own name for the
                     // account list's document buttons ("btnBorc" ...)
    bool kayitGosterir = true; // for a button with an action of its own: as MenuKomutu::kayitGosterir
};
const QVector<AracDugmesi> &aracCubugu();
QStringList aracCubuguSirasi();

// The standard icon (freedesktop icon naming, from the program's icon theme) of a command, of an entry no
// command governs (by its navigation item or menu button) or of a toolbar button (its own, else its
// command's); empty for a name without one. Groups have none: the menu bar and the narrow navigation strip
// would show it in place of their caption.
QString komutIkonAdi(const QString &ad);
QIcon komutIkonu(const QString &ad);

// The web link at the right end of the menu bar.
inline const QString WebLinkDugmesi = QStringLiteral("barWebLink");

// The action key behind any entry (navigation item, menu button, toolbar button): the command name for
// the governed ones, the entry's own name for the others; empty for an unknown name.
QString girisIslemi(const QString &girisAdi);
// Every action key that an opener can be registered for.
QStringList islemAdlari();

// Openers. Registering one enables the entries of that action key at once (also in an open main window).
using KomutAcici = std::function<void()>;
void komutAciciKaydet(const QString &islem, KomutAcici acici);
void komutAciciKaldir(const QString &islem);
bool komutAcicisiVar(const QString &islem);
// The registered opener (empty when there is none), e.g. to put it back after replacing it.
KomutAcici komutAcicisi(const QString &islem);

// Whether the action shows stored records, from the catalogue's data; an action the catalogue does not
// know counts as showing them.
bool islemKayitGosterir(const QString &islem);

// The one door every command passes through before its screen opens. False, and nothing opens, for a
// command without an opener. A command that shows stored records is refused to a user without the read
// right with the read right's message (OkumaYetkisiKontrol); it opens nothing and the result is false.
bool komutCalistir(const QString &islem);

// The per-user visibility pass: for every command of the catalogue in order, QryKullMenu's first row for
// the user and the command; the command is shown only when its AKTIVE is exactly "Göster".
inline const QString QryKullMenuSql =
    QStringLiteral("Select m.* From TBLMENUKULLANICI m Where (m.KULLANICIID=:KID) and (m.KOMUTADI=:KADI)");
QSet<QString> gosterilenKomutlar(db::Transaction &tr, int kullaniciId);

} // namespace core
