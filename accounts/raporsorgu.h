#pragma once

// The named queries of the movement list of all ledgers, the balance report by period, the account stock
// totals and the account balance totals, with their SQL, and the plain rules those screens print by.

#include <QDate>
#include <QString>
#include <QVector>

namespace accounts {

namespace Sorgu {
inline const QString QryCariHareket = QStringLiteral("QryCariHareket");
inline const QString QryKasaHareket = QStringLiteral("QryKasaHareket");
inline const QString QryHesapHareket = QStringLiteral("QryHesapHareket");
inline const QString QryStokHareket = QStringLiteral("QryStokHareket");
inline const QString QryCariStokHar = QStringLiteral("QryCariStokHar");
inline const QString QryCariStokToplam = QStringLiteral("QryCariStokToplam");
inline const QString QryCariMusTipTop = QStringLiteral("QryCariMusTipTop");
inline const QString QryCariAylikBakiye = QStringLiteral("QryCariAylikBakiye");
inline const QString QryCariAylikToplam = QStringLiteral("QryCariAylikToplam");
inline const QString QryKasaAylikBakiye = QStringLiteral("QryKasaAylikBakiye");
inline const QString QryKasaAylikToplam = QStringLiteral("QryKasaAylikToplam");
inline const QString QryHspAylikBakiye = QStringLiteral("QryHspAylikBakiye");
inline const QString QryHspAylikToplam = QStringLiteral("QryHspAylikToplam");
} // namespace Sorgu

namespace Sql {
// The movement list's ledger pages: every row of the ledger with its card's title, in date order (no date
// first), then by ID. The `...Sirasiz` forms give the same rows in no order, those meeting `kosul` only when it
// is given (over the aliases CariHar, KasaHar, HesapHar: "CariHar.ID = :ID").
QString cariHareket();
QString kasaHareket();
QString hesapHareket();
QString cariHareketSirasiz(const QString &kosul = {});
QString kasaHareketSirasiz(const QString &kosul = {});
QString hesapHareketSirasiz(const QString &kosul = {});
// Every row of the ledger with its page's columns, the cards' columns NULL (no join): the page joins the cards
// itself (the account page leaving out the rows of no account, as its join does).
QString cariHareketKartsiz();
QString kasaHareketKartsiz();
QString hesapHareketKartsiz();
// One row per document line; `kosul` is added to the WHERE clause ("and (Fatura.CARIID=:CID)").
QString stokHareket(const QString &kosul = QString());
QString cariStokHar();
QString cariStokToplam();
QString cariMusTipTop();
QString cariAylikToplam();
QString kasaAylikBakiye();
QString kasaAylikToplam();
QString hspAylikBakiye();
QString hspAylikToplam();
// The display texts of the goods documents' kinds in the stock movement queries.
QString stokIslemTipiCaseSql(const QString &kolon);
} // namespace Sql

// What the balance report prints for each ledger its opener names ("CariListe", "KasaListe", "HesapListe").
struct AylikBakiyeDefteri
{
    QString blm;          // txtAylikBakiyeBlm
    QString baslik;       // caption the opener sets
    QString detaySorgu;   // QryCariAylikBakiye ...
    QString detayVeri;    // dbCariAylikBakiye ...
    QString toplamSorgu;
    QString toplamVeri;
    QString bilesen;      // rpCariAylikBakiye ...
    QString sablon;       // "rpCariAylikBakiye.fr3"
    QString baslikEki;    // " TARİHLİ CARİ BAKİYE LİSTESİ"
};
const QVector<AylikBakiyeDefteri> &aylikBakiyeDefterleri();
// nullptr for any other value (the trimmed text is compared).
const AylikBakiyeDefteri *aylikBakiyeDefteri(const QString &blm);
// "01.03.2024 - 31.03.2024 TARİHLİ CARİ BAKİYE LİSTESİ".
QString aylikBakiyeBasligi(const AylikBakiyeDefteri &d, const QDate &bas, const QDate &bit);

// Registers the queries above with the data module's catalogue (done once).
void hareketRaporSorgulariniKaydet();

} // namespace accounts
