#pragma once

// The import of current accounts and stock cards from an Excel workbook, as plain functions: the rows of the
// first sheet from row 2 on, in fixed columns (accounts A-E, stock A-H), read one at a time; each row checked
// and written inside one save of the save protocol, so that a failure anywhere leaves the database as it was.
// Rows that cannot be written (bad values, a code in use, an update without the edit right) are reported with
// their sheet row number and the rest is written; so are rows written with a text cut to its column.

#include "platform/decimal/decimal.h"
#include "core/saveprotocol.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace stock {

// The preview columns: field name, width (longer texts are cut to it), the workbook column is the position.
struct ImportKolonu
{
    const char *alan;
    int genislik;
};
inline constexpr ImportKolonu CariKolonlari[] = {
    {"UNVANSIRKET", 100}, {"CARITIPI", 20}, {"GRUBU", 20}, {"ISTELEFON", 20}, {"CEPTEL1", 20}};
inline constexpr ImportKolonu StokKolonlari[] = {{"FIRMAKOD", 30}, {"STOKCINSI", 100}, {"BIRIM", 20},
                                                 {"GRUP", 30},     {"OZELKOD1", 20},   {"BARKOD", 50},
                                                 {"ALISFIYAT", 0}, {"SATISFIYAT", 0}};

struct CariSatiri
{
    int satirNo = 0; // the workbook row
    QString unvan, cariTipi, grubu, isTelefon, cepTel;
    QString hata;  // why the row cannot be written as read (no title)
    QString uyari; // the texts cut to their columns
};

struct StokSatiri
{
    int satirNo = 0;
    QString firmaKod, stokCinsi, birim, grup, ozelKod1, barkod;
    decimal::Decimal alisFiyat, satisFiyat; // 0 when the cell was empty
    QString hata;                         // why the row cannot be written as read (a code too long ...)
    QString alisHata, satisHata;          // a price cell that is no number or below 0 (the price then counts as missing)
    QString uyari;                        // the texts cut to their columns (name, unit, group, special code)
};

// A price cell as text ("1.234,50", "12.5", "₺ 3,25"); false when it is no number.
bool fiyatOku(const QString &metin, decimal::Decimal &fiyat);

// Reads rows 2 and on of the first sheet, one row at a time, into `satir` (rows without any value are left
// out). `ilerleme` gets the share read so far (0..1). A missing, damaged or foreign workbook throws
// office::Error, also part-way after rows were given.
void cariSatirlariniOku(const QString &dosya, const std::function<void(const CariSatiri &)> &satir,
                        const std::function<void(double)> &ilerleme = {});
void stokSatirlariniOku(const QString &dosya, const std::function<void(const StokSatiri &)> &satir,
                        const std::function<void(double)> &ilerleme = {});

// How an imported stock row finds its card ("Kayıt Yaparken Kontrol Et").
enum class StokAnahtari { KodVeAd = 0, Kod = 1, Barkod = 2 };

struct StokAktarimAyari
{
    StokAnahtari anahtar = StokAnahtari::KodVeAd;
    qint64 kdvId = 0;
    QString doviz = QStringLiteral("TL"); // of the price rows: "TL", "DOLAR", "EURO"
};

struct SatirNotu
{
    int satirNo = 0;
    QString metin;
};

struct AktarimSonucu
{
    int eklenen = 0, guncellenen = 0, atlanan = 0;
    QList<SatirNotu> notlar;    // every row not written, with the reason
    QList<SatirNotu> uyarilar;  // rows written with a text cut to its column, with what was cut
};

// The writers, inside a save's transaction. Each reads what it compares against once (the stored titles, the
// cards' keys and codes, the price rows of the currency) and keeps it in step with its own writes, so a row
// finds the rows written before it.
class CariAktarici
{
public:
    explicit CariAktarici(core::SaveWriter &w);
    ~CariAktarici();
    void yaz(const CariSatiri &s);
    const AktarimSonucu &sonuc() const { return m_sonuc; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    AktarimSonucu m_sonuc;
};

class StokAktarici
{
public:
    // `duzenlemeYetkisi`: without it a row that matches a card is reported, not written.
    StokAktarici(core::SaveWriter &w, const StokAktarimAyari &ayar, bool duzenlemeYetkisi);
    ~StokAktarici();
    void yaz(const StokSatiri &s);
    const AktarimSonucu &sonuc() const { return m_sonuc; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    AktarimSonucu m_sonuc;
};

// A source of rows: calls its argument once per row, in order.
template <class Satir> using SatirKaynagi = std::function<void(const std::function<void(const Satir &)> &)>;

// One import through the save protocol (add right, one transaction, the saved or not-saved form, the lists
// refreshed). The edit right is read from the session. A workbook found damaged while the rows are fed rolls
// everything back with its message as the reason.
core::SaveOutcome cariAktar(QWidget *form, const SatirKaynagi<CariSatiri> &kaynak, AktarimSonucu &sonuc);
core::SaveOutcome stokAktar(QWidget *form, const StokAktarimAyari &ayar, const SatirKaynagi<StokSatiri> &kaynak,
                            AktarimSonucu &sonuc);

// The report of the rows not written and of those written cut, for a message box (the first `enFazla` rows of
// each named).
QString aktarimRaporu(const AktarimSonucu &s, int enFazla = 30);

// "Satır 4: ..." for the first `enFazla` notes, and how many more.
QString satirListesi(const QList<SatirNotu> &notlar, int enFazla = 30);

} // namespace stock
