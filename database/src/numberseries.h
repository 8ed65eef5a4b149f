#pragma once

// Readable codes of cards, documents and movements (CARIKOD, HRKKOD, FATKOD ...): the next code is the
// last stored code with its trailing digits counted up; when there is nothing to count up the series'
// seed is put in. The caller reads the last code inside its save transaction and writes the new one.
// Qt Core only, below both programs: Velmora's data module and Brenvik draw codes through the same rule.

#include <QString>

#include <array>
#include <functional>

namespace database {

// The counting rule itself: trailing digits incremented with carry; when the text is empty, ends in a
// non-digit or is all nines at the end, the seed is inserted in front of the examined digits
// ("KS99999" -> "KSKS0000100000", "ABC" -> "ABC" + seed, "999" with seed "1" -> "1000").
QString SonrakiKod(const QString &sonKod, const QString &tohum);

QString CariKodUret(const QString &sonKod);
QString CariHarKodUret(const QString &sonKod);
QString KasaKodUret(const QString &sonKod);
QString KasaHarKodUret(const QString &sonKod);
QString BankaKodUret(const QString &sonKod);
QString HesapKodUret(const QString &sonKod);
QString HesapHarKodUret(const QString &sonKod);
QString CekKodUret(const QString &sonKod);
QString CekBordroKodUret(const QString &sonKod);
QString SenetKodUret(const QString &sonKod);
QString SenetBordroKodUret(const QString &sonKod);
QString StokKodUret(const QString &sonKod);
QString StokFirmaKodUret(const QString &sonKod);
QString FaturaKodUret(const QString &sonKod);
QString HizFaturaKodUret(const QString &sonKod);
// Every document kind draws FATKOD from this one series, which follows the last row written. A code typed by
// hand into that row (ending in a letter, or long) would make every next code too long for the column, so a
// next code that does not fit continues from the highest code of the seed's shape ("FK" and 13 digits),
// read through `enYuksek` (only then; it runs FaturaKodSiraSql and gives KOD, empty when none), or the seed.
inline constexpr qsizetype FaturaKodGenisligi = 20;
extern const char *const FaturaKodSiraSql;
QString SonrakiFaturaKodu(const QString &sonKod, const std::function<QString()> &enYuksek);
QString TekSipKodUret(const QString &sonKod);
// The transfer number pairing the two rows of a transfer; given the last MODULID as decimal text ("0"
// when there is none) it is a plain counter.
QString SiraNoUret(const QString &sonNo);

// One code series: its routine, seed, and the select whose last row's KOD is the last code
// (run through the data module's QryKodArt).
struct KodSerisi
{
    const char *rutin;
    QString (*uret)(const QString &);
    const char *tohum;
    const char *tablo;
    const char *kolon;
    const char *sonKodSql;
};

extern const std::array<KodSerisi, 16> KodSerileri;

// The transfer number is read with QryVirmanDegArt from the ledger the transfer writes, with :MAD = "VİRMAN".
enum class VirmanDefteri { Cari, Kasa, Banka };
inline constexpr const char16_t *VirmanModulAdi = u"VİRMAN";
QString VirmanSiraNoSql(VirmanDefteri defter);

} // namespace database
