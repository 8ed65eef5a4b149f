#pragma once

// The cash ledger TBLKASAHAR's table of kinds: each movement kind with its side, direction letter, posting-link
// module name and the texts the cash queries show for it, kept once for every writer, statement, report and
// dispatcher of Velmora and Brenvik. ALACAK is money into the box, BORC money out (the account ledger's
// opposite reading); the balance of a box in one currency is sum ALACAK - sum BORC.

#include "database/ledgers/kinds.h"

#include <QString>
#include <QVector>

namespace ledgers::kasa {

enum class Taraf {
    Borc,   // BORC: money out
    Alacak, // ALACAK: money in
    Secimli // KA: either, as the user chooses ("Toplam Çıkış" / "Toplam Giriş")
};

struct HareketTuru
{
    QString kod;         // ISLEMTIPI
    QString metin;       // the statement's text (QryKasaEkstre, QryKasaGunHrkt); empty when it shows none
    Taraf taraf = Taraf::Alacak;
    QString modulAdi;    // MODULADI; empty for the rows of the cash entry
    QString modulId;     // what MODULID holds; empty without a link
    bool cariVar = false; // CARIID is set
    QString cariModulAdi; // the account posting's MODULADI ("Kasa" for KT and KO); empty for none
    QString yazan;
    bool yaziciVar = true; // false: a display text only
};

// Every kind, writers first, then the display-only codes.
const QVector<HareketTuru> &hareketTurleri();
// nullptr for an unknown code.
const HareketTuru *hareketTuru(const QString &kod);
// "G" with ALACAK, "C" with BORC.
QString gcKodu(Taraf taraf);

// The translations of ISLEMTIPI the cash queries use.
enum class TurCevirisi {
    Ekstre,  // QryKasaEkstre, QryKasaGunHrkt: "SGP" and "SCP" show nothing
    HarBul,  // QryKasaHarBul, QryKasaVirmanBul, QryKasadaHesapHarBul: "Çek Girişi", no "KKO"/"KKT"
    Hareket, // QryKasaHareket, QryKasaHareket2: "Çek Girişi", with "SGP" and "SCP"
};
QString islemTipiMetni(const QString &kod, TurCevirisi ceviri);
// The kind code behind a statement text ("Tahsilat" -> "KT"); empty for a text no kind shows.
QString ekstreTurKodu(const QString &metin);

// The movement list's translation (the oldest caller's name for it).
const QVector<KodMetin> &turMetinleri();
// The CASE expression for the column named (e.g. "KasaHar.ISLEMTIPI").
QString islemTipiCaseSql(const QString &kolon, TurCevirisi ceviri = TurCevirisi::Hareket);

namespace ModulAdi {
inline const QString Virman = QStringLiteral("VİRMAN");
inline const QString KasadanHesaba = QStringLiteral("VİRKASADANHESABA");
inline const QString HesaptanKasaya = QStringLiteral("VİRHESAPTANKASAYA");
inline const QString FaturaTh = QStringLiteral("FaturaTh");
inline const QString PerakendeTh = QStringLiteral("PerakendeTh");
inline const QString HizFaturaTh = QStringLiteral("HizFaturaTh");
inline const QString CekGiris = QStringLiteral("Cek Giris");
inline const QString SirketCeki = QStringLiteral("Sirket Ceki");
inline const QString SenetGiris = QStringLiteral("Senet Giris");
inline const QString SirketSenedi = QStringLiteral("Sirket Senedi");
inline const QString SenetGirisPar = QStringLiteral("Senet Giris Par");
inline const QString SirketSenediPar = QStringLiteral("Sirket Senedi Par");
// The account posting of a collection or payment.
inline const QString Kasa = QStringLiteral("Kasa");
} // namespace ModulAdi

// The default box's state text, and the other boxes'.
inline const QString Varsayilan = QStringLiteral("Varsayılan");
inline const QString Diger = QStringLiteral("Diğer");

} // namespace ledgers::kasa
