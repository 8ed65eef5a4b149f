#pragma once

// The account statement's prints: the statement, the detailed statement with the lines of every goods document
// and service invoice under its row, the second detailed statement for a date range with the balance brought
// forward, and the balance slip; their PDF files for the WhatsApp senders; the statement grid to Excel.

#include <QDate>
#include <QString>

#include <functional>

namespace report {
class Report;
}

namespace accounts {

class TfrmCariHarList;

enum class EkstreBaski { Ekstre, Ayrintili, Ayrintili2, BakiyeFis };

namespace Sorgu {
inline const QString QryCariAyrRapor = QStringLiteral("QryCariAyrRapor");
inline const QString QryCariAyrSonBky = QStringLiteral("QryCariAyrSonBky");
inline const QString QryCariFatHar = QStringLiteral("QryCariFatHar");
inline const QString QryCariHizFatHar = QStringLiteral("QryCariHizFatHar");
} // namespace Sorgu

namespace Sql {
// :CID, :DVZ, :TARIH1, :TARIH2: the account's movements in the range, a goods document once per line.
extern const QString QryCariAyrRapor;
// The same filter summed: TOPBORC, TOPALACAK (to 3 decimals) and BAKIYE (to 2), exact sums.
extern const QString QryCariAyrSonBky;
// :CID, :FID: the lines of one goods document (or retail slip) of the account with its header and stock cards.
extern const QString QryCariFatHar;
// :CID, :FATID: the lines of one service invoice of the account.
extern const QString QryCariHizFatHar;
} // namespace Sql

// Registers the queries above (once, on first use).
void ekstreBaskiSorgulariniKaydet();

// The report component and template file of a print.
QString ekstreBaskiBileseni(EkstreBaski tur);
QString ekstreBaskiSablonu(EkstreBaski tur);

// The date window of the second detailed statement. With a range (both dates set) the movements of the range
// and, brought forward, everything of the period before it; without one the whole period and a carry-over over
// the day before the period only (empty for movements dated inside it).
struct AyrRaporAraligi
{
    QDate devirBas, devirBit; // QryCariAyrSonBky
    QDate bas, bit;           // QryCariAyrRapor
};
AyrRaporAraligi ayrRaporAraligi(const QDate &basTarih, const QDate &bitTarih, const QDate &donemBas,
                                const QDate &donemBit);

// Binds the datasets of the print for the statement's account, loads its template and fills "DovizAdi"; for
// the detailed statement it installs the per-row line loading on the report. nullptr when no account is chosen.
// Throws db::Error.
report::Report *ekstreBaskiHazirla(TfrmCariHarList &ekstre, EkstreBaski tur);
// The print command: the report in the preview (TfrmCariHarList::raporGoster). The detailed statement loads
// lines only while it is prepared (EditAfterScroll "1"). Nothing happens without an account.
void ekstreYazdir(TfrmCariHarList &ekstre, EkstreBaski tur);

// The data-module event after a move of the statement rows: while EditAfterScroll is "1" it shows the line
// bands of the detailed statement for a goods document, retail slip or service invoice and binds that
// document's lines; for any other row it hides them. Does nothing at every other time.
void QryCariEkstreAfterScroll(TfrmCariHarList &ekstre, report::Report &rep, const QString &islemTipi,
                              qint64 modulId);
// Called with the query's name and the document's id each time a line query is opened (tests watch it).
extern std::function<void(const QString &sorgu, qint64 belgeId)> ekstreSatirSorgusuAcildi;

// "Cari Ekstre <title>.pdf" / "Ayrıntılı Ekstre <title>.pdf" (both detailed statements) /
// "Cari Bakiye Fiş <title>.pdf" in PdfKlasoru (core::belgePdfYolu); empty when the result would not lie inside
// that folder.
QString ekstrePdfYolu(EkstreBaski tur, const QString &unvan);

// What the send commands call: prepares the print without a preview and writes it as PDF into PdfKlasoru,
// overwriting. The file's path, or empty with the reason in *hata (empty when no account is chosen: the
// command then does nothing). Shows nothing itself. Throws nothing.
QString ekstrePdfYaz(TfrmCariHarList &ekstre, EkstreBaski tur, QString *hata = nullptr);

// "Excel Gönder": the statement grid to MasaustuKlasoru + "/Cari Ekstre.xlsx", then the Excel note;
// "Hata!Dosya oluşturulamadı." when it cannot be written. False without an account or on failure.
bool ekstreExcelGonder(TfrmCariHarList &ekstre);

} // namespace accounts
