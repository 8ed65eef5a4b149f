#pragma once

// The statement's document dispatcher: one table from a movement kind (the codes of accounts/ledger.h) to
// the opener of the document behind it, for "Düzenle", "Sil" and "Kaydı Çoğalt". Each subsystem adds the
// kinds whose entry form it owns (accountsEkstreAcicilariniKaydet for the account's own movements and
// transfers; the cash, bank, goods, retail, service and cheque forms add theirs beside those forms). A kind
// without an opener opens nothing. Rows that must be changed in their own section are refused here, with the
// dispatcher's messages, whatever is registered.

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace accounts {

// The focused statement row, as the dispatcher reads it.
struct EkstreSatiri
{
    qint64 id = 0;      // ID of the TBLCARIHAR row
    qint64 cariId = 0;  // the statement's account
    qint64 modulId = 0; // MODULID: the source row or the transfer number
    QString modulAdi;   // MODULADI
    QString islemTipi;  // the display text of the kind, as the statement shows it
    QString doviz;      // stored currency code
    QDate vadesi;
    bool bos() const { return id == 0 && islemTipi.trimmed().isEmpty(); }
};

// The kind code behind a statement's display text ("Borç" -> "BD"); empty for a text no kind shows.
QString ekstreTurKodu(const QString &islemTipiMetni);

enum class AcmaModu { Duzenle, Sil, Cogalt };

// Opens the document of the row in its form (owned by `ekstre`), filled and with the buttons of the mode;
// returns the form, or nullptr when the document is gone or the user may not read it.
using BelgeAcici = std::function<QWidget *(QWidget *ekstre, const EkstreSatiri &satir, AcmaModu mod)>;

// Registers (or, with an empty opener, removes) the opener of a kind for editing and deleting, and the one
// for copying (kinds without a copy opener refuse "Kaydı Çoğalt").
void belgeAciciKaydet(const QString &kod, BelgeAcici duzenleSil, BelgeAcici cogalt = {});
bool belgeAcicisiVar(const QString &kod);

enum class DagitimSonucu {
    Acildi,     // the form is open
    Reddedildi, // one of the dispatcher's refusals was shown
    Acilmadi,   // nothing to open: an empty row, a kind without an opener, a document gone
};

// "Düzenle" (silme false) and "Sil" (silme true) on a row; `acilan` receives the form opened.
DagitimSonucu belgeAc(QWidget *ekstre, const EkstreSatiri &satir, bool silme, QWidget **acilan = nullptr);
// "Kaydı Çoğalt": a new movement of the kind prefilled from the row; the copy is saved as a new document.
DagitimSonucu kaydiCogalt(QWidget *ekstre, const EkstreSatiri &satir, QWidget **acilan = nullptr);

// The four goods documents of the new-movement menu and of the dispatcher: the menu's command over a kind of
// ledgers::fatura (database/ledgers/fatura.h), whose caption, prefix, slip name and line direction it carries.
struct FaturaTuru
{
    QString komut;     // barSatisFatura ...
    QString baslik;    // "SATIŞ FİŞİ"
    QString onEk;      // "SATIŞ FİŞİ - "
    QString islemTipi; // EditIslemTipi: "SF", "AF", "SIF", "AIF"
    QString fisAdi;    // barFisAdi
    QString hareketGC; // EditFatHarGC, the lines' direction: "C", "G", "SI", "AI"
};
// By the kind code ("SF") or the statement's display text ("Satış Fişi"); nullptr for others.
const FaturaTuru *faturaTuru(const QString &kodVeyaMetin);

// The fields a new goods document gets from the new-movement menu: caption, kind, direction, the dates,
// currency, and the account card's fields; without an account every account field is empty (never the last
// card some query read).
QVariantMap yeniFaturaAlanlari(const FaturaTuru &tur, qint64 cariId);

// The goods document form of the sales subsystem, given the fields above; nullptr when it is not there yet.
using FaturaAcici = std::function<QWidget *(QWidget *sahip, const QVariantMap &alanlar)>;
void faturaAciciKaydet(FaturaAcici acici);
bool faturaAcicisiVar();
QWidget *yeniFaturaAc(QWidget *sahip, const FaturaTuru &tur, qint64 cariId);

// The openers of the account's own movements (CA, BD, AD) and transfers (CVC, CVG).
void cariEkstreAcicilariniKaydet();

// Refusal texts.
namespace Ret {
inline const QString FaturaTh = QStringLiteral(
    "Fis Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili Fis üzerinden Yapınız.");
inline const QString HizFaturaTh = QStringLiteral(
    "Hizmet Fis Tahsilat yada Ödeme Kaydı üzerinde değişiklik yapılamaz. Düzenlemeyi ilgili Fis üzerinden Yapınız.");
inline const QString Senet = QStringLiteral("SENET, düzenleme işlemini SENET bölümünden Yapmalısınız");
inline const QString Cek = QStringLiteral("ÇEK, düzenleme işlemini ÇEK bölümünden Yapmalısınız");
inline const QString Cogalt = QStringLiteral(
    "Bu işlem BORÇ, ALACAK, TAHSİLAT, ÖDEME, GELEN HAVALE,GİDEN HAVALE işlemleri için geçerlidir.");
} // namespace Ret

} // namespace accounts
