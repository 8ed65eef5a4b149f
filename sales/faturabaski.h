#pragma once

// The prints of a stored goods document: the A4 and A5 prints with prices, the A4 print without prices, the
// slip, the official invoice layouts (laser and dot-matrix, with withholding), the waybills, the product
// labels, the PDF the WhatsApp send attaches, and the line file for e-invoicing. Everything here reads the
// document back from the database: the header, the lines and the header's stored totals, never the screen.

#include <QString>
#include <QtGlobal>

#include <functional>

class QPrinter;
class QWidget;

namespace db {
class RowSet;
}
namespace report {
class Report;
}
namespace wa {
class Inject;
}

namespace sales {

enum class FaturaBaski {
    FiyatliA4,  // "Fişi Yazdır Fiyatlı (A4)"
    FiyatsizA4, // "Fişi Yazdır Fiyatsız (A4)"
    FiyatliA5,  // "Fişi Yazdır Fiyatlı (A5)"
    Slip,       // "Fiş Yazdır (Slip)"
    Resmi1,     // "Faturayı Yazdır [Resmi 1]"
    Resmi2,     // "Faturayı Yazdır [Resmi 2]"
    ResmiNokta, // "Faturayı Yazdır [Resmi Nokta]" (dot-matrix)
    Tevkifatli, // "Tevkifatlı Fatura Yazdır [Resmi]"
    Irsaliye,   // "İrsaliye Yazdır [Resmi]"
    IrsaliyeNokta, // "İrsaliye Yazdır [Resmi (Nokta)]" (dot-matrix)
};

namespace Sorgu {
inline const QString QryFatHarExcel = QStringLiteral("QryFatHarExcel");
inline const QString QryKdvGrup1 = QStringLiteral("QryKdvGrup1");
inline const QString QryKdvGrup2 = QStringLiteral("QryKdvGrup2");
inline const QString QryKdvGrup3 = QStringLiteral("QryKdvGrup3");
inline const QString QryKdvGrup4 = QStringLiteral("QryKdvGrup4");
} // namespace Sorgu
namespace Sql {
// :FATHARID: the e-invoice columns of the document's lines in line order.
extern const QString QryFatHarExcel;
// :FID: the VAT of the document's lines of VAT group 1..4 per rate, summed and cut to cents.
QString QryKdvGrup(int grup);
} // namespace Sql
void faturaBaskiSorgulariniKaydet();

QString faturaBaskiBileseni(FaturaBaski tur);
QString faturaBaskiSablonu(FaturaBaski tur);
// The dot-matrix layouts, laid out on the plain-text export's character grid.
bool noktaVuruslu(FaturaBaski tur);

// What a print takes from the invoice form besides the stored document.
struct FaturaBaskiKaynagi
{
    qint64 faturaId = 0;   // EditFaturaID
    qint64 cariId = 0;     // EditCariID
    int doviz = 0;         // txtParaAdi: 0 TL, 1 DOLAR, 2 EURO
    QString fisTipiveCari; // txtFisTipiveCari
    QString baslik;        // the window caption
    QString eskiBakiye;    // txtEskiBakiye: the account's balance as the form read it
};

inline const QString KayitYokMesaji = QStringLiteral("Yazdırılacak Kayıt Bulunamadı. Faturayı Kaydediniz.");
inline const QString KaydedilmemisMesaji =
    QStringLiteral("Faturada kaydedilmemiş değişiklikler var. Yazdırmadan ya da göndermeden önce faturayı kaydediniz.");
inline const QString ExportBosMesaji = QStringLiteral("Excel'e aktarılacak kayıt bulunamadı.");
inline const QString ExportTamamMesaji = QStringLiteral("Fatura Harketlerinin Excel aktarımı tamamlandı:");

// Binds the print's datasets to the stored document, loads its template and fills its named objects: the
// header's stored totals (FATTUTAR, KDVTUTAR, TAHEDILENKDV, FATNETTUTAR) and the net in words, the gross and
// the discounts summed from the stored lines. nullptr without an id, or with KayitYokMesaji in *hata when
// neither the header nor a line is stored. Throws db::Error.
report::Report *faturaBaskiHazirla(const FaturaBaskiKaynagi &k, FaturaBaski tur, QString *hata = nullptr);

// How a prepared print is shown (the preview; tests write the file instead).
extern std::function<void(report::Report &, FaturaBaski, QWidget *)> faturaRaporGoster;

// The print command: the report in its preview, or the message why not. False when nothing was shown.
bool faturaYazdir(const FaturaBaskiKaynagi &k, FaturaBaski tur, QWidget *parent = nullptr);

// "Fis <stored firm title>.pdf" in PdfKlasoru; empty when the result would not lie inside it.
QString faturaPdfYolu(const QString &firmaAdi);
// The A4 print with prices written as PDF into PdfKlasoru, overwriting (a link standing there is replaced):
// its path, or empty with the reason in *hata (empty too without an id). Shows nothing. Throws nothing.
QString faturaPdfYaz(const FaturaBaskiKaynagi &k, QString *hata = nullptr);

// "Fişi WhastApp a Gönder": core's send sequence with the account's mobile number and the caption "Kesilen Fiş".
// `denendi` runs once the component was asked to send.
bool faturaGonder(const FaturaBaskiKaynagi &k, wa::Inject &inject, std::function<void()> denendi = {});

// The e-invoice line file: MasaustuKlasoru / (first 20 characters of the title + "_" + code) as a safe file
// name + ".csv"; empty when there is no desktop folder or the result would leave it.
QString faturaHarCsvYolu(const QString &firmaAdi, const QString &faturaKodu);
// Writes the rows of QryFatHarExcel as the line file (BOM, CRLF, ";"), overwriting; false for no rows, or with
// the reason in *hata when it cannot be written.
bool ExportFaturaHarFDQueryToExcelCSV(const db::RowSet &q, const QString &dosya, QString *hata = nullptr);
// "E-Fatura İçin Hareketleri Export Et" for the stored document: the file's path, or empty after the message
// why not. Nothing happens without an id.
QString faturaHareketleriniExportEt(qint64 faturaId, QWidget *parent = nullptr);

// Labels. The printer set up for a run: the name chosen (empty: the default printer), the copies; tests make
// it a PDF printer. A printer that is not there gets "Yazıcı bulunamadı: <name>" and nothing prints.
extern std::function<void(QPrinter &, const QString &yaziciAdi)> etiketYaziciHazirla;
// "Seçili Kaydı Etikete Bastır": the label of one stored line in the preview, set to print `ADETMIKTAR`
// copies on the chosen printer. False when nothing was shown.
bool etiketBastir(const FaturaBaskiKaynagi &k, qint64 satirId, const QString &yazici, QWidget *parent = nullptr);
// "Tümünü Etikete Bastır": one label run per stored line, printed directly with that line's pieces as copies.
// The number of runs printed.
int tumunuEtiketeBastir(const FaturaBaskiKaynagi &k, const QString &yazici, QWidget *parent = nullptr);

} // namespace sales
