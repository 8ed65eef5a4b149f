/*
 * Checks, saves, loads and deletes a retail slip, which is a header row in TBLFATURABAS, its lines
 * in TBLFATURAHAR and a payment posting in the till, bank or account ledger. A save goes from
 * perakendeKaydet, which builds the request, cards and locked check, through core::saveRecord to
 * perakendeYaz, which writes header, lines and posting in that order, because the last two carry
 * the header's ID. PerakendeFis travels through all of it: the write step fills in its id and
 * fatKod, and both are put back when the save does not end as Done. An edited slip has its lines
 * and postings deleted and written anew, so a slip paid in several parts is refused here and
 * perakendeYukle marks it as such.
 */
#include "sales/perakendeislem.h"

#include "core/session.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kasa.h"
#include "sales/belgehareket.h"
#include "sales/faturaislem.h"
#include "stock/stokfisi.h"

#include <QLineEdit>

#include <stdexcept>

namespace sales {

using decimal::Decimal;

namespace {

// The ledger tables a slip can post to. The same names go to insertLarge, removePostings and
// nextCode, so inserting, deleting and numbering stay on one table.
const QString KasaHar = QStringLiteral("TBLKASAHAR");
const QString BankaHar = QStringLiteral("TBLBNKHESAPHAR");
const QString CariHar = QStringLiteral("TBLCARIHAR");

stock::SatirTutari satirTutari(const ui::MemTable &t, int r)
{
    return malSatirTutari(ui::MemTable::Row(t, r));
}

// Turns the "nothing chosen" id 0 into a null value, so the header's key column holds NULL and not
// a 0 that matches no card. perakendeYukle turns NULL back into 0.
db::Value kimlik(qint64 id)
{
    return id == 0 ? db::Value() : db::Value(id);
}

// Looks the slip kind up by its trimmed code and accepts it only with type PF. Anything else is a
// programming error and throws, so header, lines and postings cannot be written under a kind of
// another document type.
const ledgers::FaturaTuru &fisTuru(const QString &islemTipi)
{
    const ledgers::FaturaTuru *t = ledgers::faturaTuru(islemTipi.trimmed());
    if (!t || t->tipi != QLatin1String("PF"))
        throw std::logic_error("a retail slip of an unknown kind");
    return *t;
}

// The till's clock to the second; a sale just after midnight keeps its time too.
db::Value saatDegeri(const QTime &t)
{
    return db::Value(QTime(t.hour(), t.minute(), t.second()));
}

// A selection text counts as empty when it is blank or a bare "0", so " 0 " is refused like "".
bool bosKimlikMetni(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

} // namespace

std::vector<ui::MemTable::Field> perakendeSatirAlanlari()
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    std::vector<Fld> alanlar = {
        Fld{QStringLiteral("ID"), F::Int64},
        Fld{QStringLiteral("DNMID"), F::Integer},
        Fld{QStringLiteral("FATID"), F::Int64},
        Fld{QStringLiteral("STOKID"), F::Int64},
        Fld{QStringLiteral("DEPOADI"), F::Text, 20},
        Fld{QStringLiteral("BARKOD"), F::Text, 100},
        Fld{QStringLiteral("STOKKOD"), F::Text, 30},
        Fld{QStringLiteral("FIRMAKOD"), F::Text, 20},
        Fld{QStringLiteral("STOKCINSI"), F::Text, 100},
        Fld{QStringLiteral("GRUP"), F::Text, 30},
        Fld{QStringLiteral("ADETMIKTAR"), F::Float},
        Fld{QStringLiteral("EN"), F::Float},
        Fld{QStringLiteral("BOY"), F::Float},
        Fld{QStringLiteral("MIKTAR"), F::Float},
        Fld{QStringLiteral("BIRIM"), F::Text, 10},
        Fld{QStringLiteral("FIYAT"), F::Float},
        Fld{QStringLiteral("ISK1"), F::Float},
        Fld{QStringLiteral("ISK2"), F::Float},
        Fld{QStringLiteral("KDV"), F::Float},
        Fld{QStringLiteral("KDVGRUP"), F::Text, 10},
        Fld{QStringLiteral("GCKOD"), F::Text, 5},
        Fld{QStringLiteral("DOVIZ"), F::Text, 20},
        Fld{QStringLiteral("DOVIZFIYAT"), F::Float},
        Fld{QStringLiteral("EMANETDRM"), F::Text, 6},
        Fld{QStringLiteral("TESLIMTARIHI"), F::Date},
    };
    // The amount columns come from the shared list, so that satirTutari finds the fields that
    // malSatirTutari works with.
    for (Fld &t : malTutarAlanlari())
        alanlar.push_back(std::move(t));
    return alanlar;
}

// Picks the id and name of the active payment page alone. The slip may still carry ids from pages
// visited earlier; they are left out here, and as the header, the cards and the posting all take
// their target from this result, they agree on one target.
PerakendeHedef perakendeHedefi(const PerakendeFis &f)
{
    PerakendeHedef h;
    switch (f.sayfa) {
    case PerakendeSayfa::Kasa:
        h.kasaId = f.kasaId;
        h.ad = f.kasaAdi.trimmed();
        break;
    case PerakendeSayfa::Banka:
        h.hesapId = f.hesapId;
        h.ad = f.bankaHesap.trimmed();
        break;
    case PerakendeSayfa::Cari:
        h.cariId = f.cariId;
        h.ad = f.unvan.trimmed();
        break;
    }
    return h;
}

PerakendeToplami perakendeToplami(const ui::MemTable &satirlar, Decimal indirim)
{
    Decimal net, kdv;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        const stock::SatirTutari t = satirTutari(satirlar, r);
        net += t.net;
        kdv += t.kdv;
    }
    PerakendeToplami t;
    if (satirlar.rowCount() > 0) {
        t.fatTutar = decimal::roundHalfEven(net, 2);
        t.kdvTutar = decimal::roundHalfEven(kdv, 2);
    }
    t.net = t.fatTutar - indirim;
    return t;
}

// Multiplies before dividing, so the rate is not cut short first: 250 at 10 gives 2500 / 100 = 25.
// The result is not rounded here, and the rate is not limited; a discount above the total is
// refused in perakendeKontrol.
Decimal oranIndirimi(Decimal fatTutar, Decimal oran)
{
    return fatTutar * oran / 100;
}

// Change is never negative: 200 given for 150 returns 50, while 100 or exactly 150 given for 150
// returns zero.
Decimal paraUstu(Decimal verilen, Decimal net)
{
    return verilen > net ? verilen - net : Decimal();
}

// Returns the first refusal found, in the order date, split payment, target, lines, discount;
// nullopt means the slip may be saved. It looks only at the slip, the rows and the session, so
// what may have changed in the database since loading is left to perakendeKilitliKontrol.
std::optional<PerakendeRed> perakendeKontrol(const PerakendeFis &f, const ui::MemTable &satirlar)
{
    using O = PerakendeRed::Odak;
    const core::Session &s = core::session();
    const QString uyari = QStringLiteral("Uyarı");
    // Both period bounds are inclusive, and a bound that is not valid leaves its side open. A null
    // date is refused in every case.
    if (f.tarih.isNull() || (s.DonemBaslama.isValid() && f.tarih < s.DonemBaslama) ||
        (s.DonemBitis.isValid() && f.tarih > s.DonemBitis))
        return PerakendeRed{QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                            QStringLiteral("Hatalı Dönem"), O::Tarih};
    // A split-paid slip keeps its several postings only through the split payment.
    if (f.parcali)
        return PerakendeRed{ParcaliOdemeMesaji, uyari, O::Yok};
    // Till and bank need an id as well as a usable name, so an id left behind after its text was
    // cleared does not pass. The account page is judged by its id alone.
    switch (f.sayfa) {
    case PerakendeSayfa::Kasa:
        if (f.kasaId == 0 || bosKimlikMetni(f.kasaAdi))
            return PerakendeRed{QStringLiteral("Bir KASA seçili olmalıdır... "), uyari, O::Kasa};
        break;
    case PerakendeSayfa::Banka:
        if (f.hesapId == 0 || bosKimlikMetni(f.bankaHesap))
            return PerakendeRed{QStringLiteral("BANKA HESAP seçili olmalıdır... "), uyari, O::Banka};
        break;
    case PerakendeSayfa::Cari:
        if (f.cariId == 0)
            return PerakendeRed{QStringLiteral("CARİ KAYIT seçili olmalıdır... "), uyari, O::Cari};
        break;
    }
    // A slip without rows is refused with a default-built PerakendeRed that is given no message.
    // Callers must test whether a value is present, not whether there is text, or an empty slip
    // would pass as valid.
    if (satirlar.rowCount() == 0)
        return PerakendeRed{};
    const PerakendeToplami t = perakendeToplami(satirlar, f.indirim);
    // A discount equal to the total passes and leaves a net of 0. The second condition matters for
    // totals below zero: with a total of -50 and no discount, 0 > -50 holds, yet there is no
    // discount to refuse.
    if (f.indirim > t.fatTutar && f.indirim > Decimal())
        return PerakendeRed{QStringLiteral("DİKKAT FİŞ İNDİRİMİ FİŞ TUTARINDAN BÜYÜK OLAMAZ."), QString(), O::Indirim};
    return std::nullopt;
}

// Counts the slip's postings over the three ledgers in one query; RDB$DATABASE serves as
// Firebird's one-row table. A posting belongs to the slip by MODULID together with MODULADI, since
// other modules may use the same id number. A slip paid partly in cash and partly by bank gives 2,
// an unsaved one 0 without a query.
int perakendeOdemeSayisi(core::TfrmDmDac &dm, qint64 id)
{
    if (id == 0)
        return 0;
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select (select count(*) from TBLKASAHAR where MODULID=:MID and MODULADI=:KMAD) + "
                               "(select count(*) from TBLBNKHESAPHAR where MODULID=:MID and MODULADI=:BMAD) + "
                               "(select count(*) from TBLCARIHAR where MODULID=:MID and MODULADI=:CMAD) "
                               "from RDB$DATABASE"));
    q.setParam(QStringLiteral("MID"), id);
    q.setParam(QStringLiteral("KMAD"), ledgers::kasa::ModulAdi::PerakendeTh);
    q.setParam(QStringLiteral("BMAD"), ledgers::banka::ModulAdi::PerakendeTh);
    q.setParam(QStringLiteral("CMAD"), ledgers::cari::ModulAdi::Perakende);
    q.open();
    const int n = q.next() ? int(q.value(0).toInt64()) : 0;
    q.close();
    return n;
}

// Counts again at save time, because f.parcali only tells how things stood when the slip was
// loaded. If the payment was split meanwhile, perakendeYaz would delete all the postings and write
// a single one back, so the save is stopped with SaveConflict. A new slip has no postings yet and
// is skipped.
void perakendeKilitliKontrol(core::TfrmDmDac &dm, const PerakendeFis &f)
{
    if (f.id != 0 && perakendeOdemeSayisi(dm, f.id) > 1)
        throw core::SaveConflict(ParcaliOdemeMesaji);
}

// Collects the cards the save touches: the target of the active page and the stock card of each
// row that has one. The row test is the one satirlariYaz uses, so the stock cards listed are those
// of the lines that get written.
QList<core::CardRef> perakendeKartlari(const PerakendeFis &f, const ui::MemTable &satirlar)
{
    QList<core::CardRef> k;
    auto ekle = stock::kartEkleyici(k);
    const PerakendeHedef h = perakendeHedefi(f);
    ekle(QStringLiteral("TBLKASAKAYIT"), h.kasaId);
    ekle(QStringLiteral("TBLBNKHESAPKAYIT"), h.hesapId);
    ekle(QStringLiteral("TBLCARIKAYIT"), h.cariId);
    for (int r = 0; r < satirlar.rowCount(); ++r)
        if (stock::satirdaStokVar(satirlar, r))
            ekle(QStringLiteral("TBLSTOKKAYIT"), satirlar.value(r, QStringLiteral("STOKID")).toLongLong());
    return k;
}

namespace {

// The names here must match the keys of baslikDegerleri; both lists stand in the same order, and a
// column added to one has to be added to the other.
const QString BaslikKolonlari = QStringLiteral(
    "DNMID,KASAID,HSPID,CARIID,FATKOD,TARIH,SAAT,ISLEMTIPI,FIRMAADI,FATTUTAR,KDVTUTAR,FATINDIRIM,TIPI,GCKOD,DOVIZ,"
    "FATURATARIH,FATURASAAT,FATURATURU,ILGILINOT");

// FATTUTAR is the total before the slip discount, which goes separately into FATINDIRIM;
// subtracting it here too would take it off twice for a reader who does the same. The TIPI written
// is the one perakendeYukle filters on. Date and time fill both pairs of columns with equal
// values, and the two free texts are cut to 200 and 300 characters.
core::Params baslikDegerleri(const PerakendeFis &f, const ui::MemTable &satirlar, const PerakendeHedef &h,
                             const QString &firmaAdi, const QTime &saat)
{
    const ledgers::FaturaTuru &tur = fisTuru(f.islemTipi);
    const PerakendeToplami t = perakendeToplami(satirlar, f.indirim);
    return {
        {QStringLiteral("DNMID"), core::session().DonemID},
        {QStringLiteral("KASAID"), kimlik(h.kasaId)},
        {QStringLiteral("HSPID"), kimlik(h.hesapId)},
        {QStringLiteral("CARIID"), kimlik(h.cariId)},
        {QStringLiteral("FATKOD"), f.fatKod},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), saatDegeri(saat)},
        {QStringLiteral("ISLEMTIPI"), tur.kod},
        {QStringLiteral("FIRMAADI"), firmaAdi.left(200)},
        {QStringLiteral("FATTUTAR"), para(t.fatTutar)},
        {QStringLiteral("KDVTUTAR"), para(t.kdvTutar)},
        {QStringLiteral("FATINDIRIM"), para(f.indirim)},
        {QStringLiteral("TIPI"), tur.tipi},
        {QStringLiteral("GCKOD"), tur.basGcKod},
        {QStringLiteral("DOVIZ"), f.doviz},
        {QStringLiteral("FATURATARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("FATURASAAT"), saatDegeri(saat)},
        {QStringLiteral("FATURATURU"), FaturaTuruKapali},
        {QStringLiteral("ILGILINOT"), f.ekAciklama.left(300)},
    };
}

// Only inserts, so f.id must already be the header's ID and the old lines of an edited slip must
// be gone. GCKOD and DOVIZ come from the slip and not from the row, which keeps all lines of one
// slip in the same direction and currency.
void satirlariYaz(core::SaveWriter &w, const PerakendeFis &f, const ui::MemTable &satirlar)
{
    const QString depo = core::session().VarsayilanDepoAdi.trimmed();
    const QString gc = fisTuru(f.islemTipi).satirGcKod;
    const QString sql = QStringLiteral(
        "INSERT INTO TBLFATURAHAR (FATID,STOKID,DEPOADI,BIRIM,MIKTAR,FIYAT,ISK1,ISK2,KDV,KDVGRUP,GCKOD,SONKULTARIH,"
        "DOVIZ,EMANETDRM) VALUES (:FATID,:STOKID,:DEPOADI,:BIRIM,:MIKTAR,:FIYAT,:ISK1,:ISK2,:KDV,:KDVGRUP,:GCKOD,"
        ":SONKULTARIH,:DOVIZ,:EMANETDRM)");
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        // Rows without a stock item, such as an unfilled grid row, are not stored.
        if (!stock::satirdaStokVar(satirlar, r))
            continue;
        // A row without a depot of its own goes to the session's default depot.
        QString d = hucreMetni(satirlar, r, "DEPOADI");
        if (d.isEmpty())
            d = depo;
        w.update(QStringLiteral("TBLFATURAHAR"), sql,
                 {{QStringLiteral("FATID"), f.id},
                  {QStringLiteral("STOKID"), satirlar.value(r, QStringLiteral("STOKID")).toLongLong()},
                  {QStringLiteral("DEPOADI"), d},
                  {QStringLiteral("BIRIM"), hucreMetni(satirlar, r, "BIRIM")},
                  {QStringLiteral("MIKTAR"), stock::hucreDortHane(satirlar, r, "MIKTAR")},
                  {QStringLiteral("FIYAT"), stock::hucreDortHane(satirlar, r, "FIYAT")},
                  {QStringLiteral("ISK1"), stock::hucreDortHane(satirlar, r, "ISK1")},
                  {QStringLiteral("ISK2"), stock::hucreDortHane(satirlar, r, "ISK2")},
                  {QStringLiteral("KDV"), stock::hucreDortHane(satirlar, r, "KDV")},
                  {QStringLiteral("KDVGRUP"), hucreMetni(satirlar, r, "KDVGRUP")},
                  {QStringLiteral("GCKOD"), gc},
                  {QStringLiteral("SONKULTARIH"),
                   core::dateParam(satirlar.value(r, QStringLiteral("SONKULTARIH")).toDate())},
                  {QStringLiteral("DOVIZ"), f.doviz},
                  {QStringLiteral("EMANETDRM"), hucreMetni(satirlar, r, "EMANETDRM")}});
    }
}

// Clears all three ledgers and not just that of the active page: when a slip moves from till to
// bank, its old till posting would otherwise stay beside the new bank one and count the sale
// twice.
void odemeleriSil(core::SaveWriter &w, qint64 id)
{
    w.removePostings(KasaHar, id, ledgers::kasa::ModulAdi::PerakendeTh);
    w.removePostings(BankaHar, id, ledgers::banka::ModulAdi::PerakendeTh);
    w.removePostings(CariHar, id, ledgers::cari::ModulAdi::Perakende);
}

QString kodAl(core::SaveWriter &w, const QString &tablo)
{
    return w.nextCode(tablo);
}

} // namespace

namespace {

// The parameters common to the three ledger inserts; each caller appends its own target, code,
// sides and text. MODULID ties the posting to the slip, so the header must have been written and
// f.id set before this runs.
core::Params odemeOrtak(const PerakendeFis &f, const QString &tip, const QTime &saat)
{
    const core::Session &s = core::session();
    return {
        {QStringLiteral("DNMID"), s.DonemID},
        {QStringLiteral("MODULID"), f.id},
        {QStringLiteral("TARIH"), core::dateParam(f.tarih)},
        {QStringLiteral("SAAT"), saatDegeri(saat)},
        {QStringLiteral("DOVIZ"), f.doviz},
        {QStringLiteral("ISLEMTIPI"), tip},
        {QStringLiteral("SAVEUSER"), s.KullaniciAdi},
        {QStringLiteral("SAVEDATE"), core::auditTime()},
    };
}

} // namespace

// Till and amount are arguments and not read from f, so a slip can be given several till postings
// by repeated calls. The header must be stored first, as the posting carries f.id.
void perakendeKasaOdemesi(core::SaveWriter &w, const PerakendeFis &f, qint64 kasaId, Decimal tutar,
                          const QString &aciklama, const QTime &saat)
{
    const QString tip = fisTuru(f.islemTipi).kod;
    const ledgers::kasa::HareketTuru *tur = ledgers::kasa::hareketTuru(tip);
    if (!tur)
        throw std::logic_error("no cash kind of the retail slip");
    const bool alacak = tur->taraf == ledgers::kasa::Taraf::Alacak;
    core::Params p = odemeOrtak(f, tip, saat);
    p.emplace_back(QStringLiteral("KASAID"), kasaId);
    p.emplace_back(QStringLiteral("HRKKOD"), kodAl(w, KasaHar));
    // Counting and deleting look for ModulAdi::PerakendeTh, so the kind's modulAdi has to be that
    // value for this row to be found again.
    p.emplace_back(QStringLiteral("MODULADI"), tur->modulAdi);
    // The kind's side decides which column gets the amount; the other stays NULL rather than 0.
    // GCKOD is derived from the same side, so the two cannot disagree.
    p.emplace_back(QStringLiteral("BORC"), alacak ? db::Value() : para(tutar));
    p.emplace_back(QStringLiteral("ALACAK"), alacak ? para(tutar) : db::Value());
    p.emplace_back(QStringLiteral("ACIKLAMA"), aciklama.left(300));
    p.emplace_back(QStringLiteral("GCKOD"), ledgers::kasa::gcKodu(tur->taraf));
    w.insertLarge(KasaHar,
                  QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,BORC,"
                                 "ALACAK,DOVIZ,ACIKLAMA,ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) VALUES (:KASAID,:DNMID,"
                                 ":HRKKOD,:MODULID,:MODULADI,:TARIH,:SAAT,:BORC,:ALACAK,:DOVIZ,:ACIKLAMA,"
                                 ":ISLEMTIPI,:GCKOD,:SAVEUSER,:SAVEDATE) RETURNING ID"),
                  p);
}

// Works like the till posting, but the amount passes through bankaTutari together with the
// deduction rate, and what is posted is the amount that comes back, not necessarily tutar.
void perakendeBankaOdemesi(core::SaveWriter &w, const PerakendeFis &f, qint64 hesapId, Decimal tutar,
                           Decimal kesOran, const QString &aciklama, const QTime &saat)
{
    const QString tip = fisTuru(f.islemTipi).kod;
    const ledgers::banka::HareketTuru *tur = ledgers::banka::hareketTuru(tip);
    if (!tur)
        throw std::logic_error("no bank kind of the retail slip");
    const bool alacak = tur->taraf == ledgers::banka::Taraf::Alacak;
    const ledgers::banka::BankaTutari b = ledgers::banka::bankaTutari(*tur, tutar.toDouble(), kesOran.toDouble());
    // bankaTutari calculates in double, so its results are turned back into Decimal with half-even
    // rounding before they are stored.
    auto dortHaneD = [](double d) { return para(Decimal::fromDouble(d, decimal::Rounding::HalfEven)); };
    core::Params p = odemeOrtak(f, tip, saat);
    p.emplace_back(QStringLiteral("HESAPID"), hesapId);
    p.emplace_back(QStringLiteral("HRKKOD"), kodAl(w, BankaHar));
    p.emplace_back(QStringLiteral("MODULADI"), tur->modulAdi);
    p.emplace_back(QStringLiteral("BORC"), alacak ? db::Value() : dortHaneD(b.tutar));
    p.emplace_back(QStringLiteral("ALACAK"), alacak ? dortHaneD(b.tutar) : db::Value());
    // Rate and deducted amount are stored only when a deduction applied; otherwise both are NULL,
    // which sets "no deduction" apart from a deduction of 0.
    p.emplace_back(QStringLiteral("KESORAN"), b.kesintili ? dortHaneD(b.kesOran) : db::Value());
    p.emplace_back(QStringLiteral("KESTUTAR"), b.kesintili ? dortHaneD(b.kesTutar) : db::Value());
    p.emplace_back(QStringLiteral("ACIKLAMA"), aciklama.left(300));
    p.emplace_back(QStringLiteral("GCKOD"), ledgers::banka::gcKodu(tur->taraf));
    w.insertLarge(BankaHar,
                  QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,"
                                 "BORC,ALACAK,KESORAN,KESTUTAR,DOVIZ,ACIKLAMA,ISLEMTIPI,GCKOD,SAVEUSER,SAVEDATE) "
                                 "VALUES (:HESAPID,:DNMID,:HRKKOD,:MODULID,:MODULADI,:TARIH,:SAAT,:BORC,:ALACAK,"
                                 ":KESORAN,:KESTUTAR,:DOVIZ,:ACIKLAMA,:ISLEMTIPI,:GCKOD,:SAVEUSER,:SAVEDATE) "
                                 "RETURNING ID"),
                  p);
}

// Same pattern as the other two, with the test turned round: it asks for the debit side. MODULADI
// is the fixed constant by which perakendeOdemeSayisi and odemeleriSil find account postings.
void perakendeCariOdemesi(core::SaveWriter &w, const PerakendeFis &f, qint64 cariId, Decimal tutar,
                          const QString &aciklama, const QTime &saat)
{
    const QString tip = fisTuru(f.islemTipi).kod;
    const ledgers::cari::HareketTuru *tur = ledgers::cari::hareketTuru(tip);
    if (!tur)
        throw std::logic_error("no account kind of the retail slip");
    const bool borc = tur->taraf == ledgers::cari::Taraf::Borc;
    core::Params p = odemeOrtak(f, tip, saat);
    p.emplace_back(QStringLiteral("CARIID"), cariId);
    p.emplace_back(QStringLiteral("HRKKOD"), kodAl(w, CariHar));
    p.emplace_back(QStringLiteral("MODULADI"), ledgers::cari::ModulAdi::Perakende);
    p.emplace_back(QStringLiteral("BORC"), borc ? para(tutar) : db::Value());
    p.emplace_back(QStringLiteral("ALACAK"), borc ? db::Value() : para(tutar));
    p.emplace_back(QStringLiteral("ACIKLAMA"), aciklama.left(300));
    p.emplace_back(QStringLiteral("GCKOD"), ledgers::cari::gcKodu(*tur, tur->taraf));
    w.insertLarge(CariHar,
                  QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,MODULID,MODULADI,TARIH,SAAT,BORC,"
                                 "ALACAK,DOVIZ,ISLEMTIPI,GCKOD,ACIKLAMA,SAVEUSER,SAVEDATE) VALUES (:CARIID,:DNMID,"
                                 ":HRKKOD,:MODULID,:MODULADI,:TARIH,:SAAT,:BORC,:ALACAK,:DOVIZ,:ISLEMTIPI,:GCKOD,"
                                 ":ACIKLAMA,:SAVEUSER,:SAVEDATE) RETURNING ID"),
                  p);
}

namespace {

// The one payment posting of the active page.
void odemeYaz(core::SaveWriter &w, const PerakendeFis &f, Decimal net, const QTime &saat)
{
    const PerakendeHedef h = perakendeHedefi(f);
    // Till and bank share this text, the account page has its own wording. Both start with the
    // slip code, so fatKod must be assigned before: code "P15" with the note "masa" gives "P15,
    // Nakit Satış - masa".
    const QString odemeAciklama = f.fatKod + QStringLiteral(", Nakit Satış - ") + f.ekAciklama;
    switch (f.sayfa) {
    case PerakendeSayfa::Kasa:
        // Without a target id no posting is written at all, here and in the two cases below;
        // perakendeKontrol refuses such a slip beforehand.
        if (h.kasaId != 0)
            perakendeKasaOdemesi(w, f, h.kasaId, net, odemeAciklama, saat);
        return;
    case PerakendeSayfa::Banka:
        if (h.hesapId != 0)
            perakendeBankaOdemesi(w, f, h.hesapId, net, f.kesOran, odemeAciklama, saat);
        return;
    case PerakendeSayfa::Cari:
        if (h.cariId != 0)
            perakendeCariOdemesi(w, f, h.cariId, net, f.fatKod + QStringLiteral(" Perakende Fiş - ") + f.ekAciklama,
                                 saat);
        return;
    }
}

} // namespace

// Writes header and lines without any payment, and leaves the new id and code in f for the
// postings that follow. The target is passed in, so a caller may store one that differs from the
// active page.
void perakendeBaslikSatirlar(core::SaveWriter &w, PerakendeFis &f, const ui::MemTable &satirlar,
                             const PerakendeHedef &hedef, const QString &firmaAdi, const QTime &saat)
{
    // Called for its exception alone: an unknown kind stops the save before a slip code is drawn
    // or a row written.
    fisTuru(f.islemTipi);
    const bool yeni = f.id == 0;
    // A new slip gets the next free code here, replacing whatever fatKod held; an edited one keeps
    // its code.
    if (yeni)
        f.fatKod = stock::sonrakiFaturaKodu(w.dm());
    f.fatKod = f.fatKod.trimmed();
    core::Params p = baslikDegerleri(f, satirlar, hedef, firmaAdi, saat);
    f.id = baslikYaz(w, QStringLiteral("TBLFATURABAS"), f.id, BaslikKolonlari, std::move(p));
    // Lines are not compared with the stored ones but deleted and inserted again. saklananKalemler
    // runs first, while the old lines are still in the table.
    if (!yeni) {
        saklananKalemler(w, f.id);
        w.remove(QStringLiteral("TBLFATURAHAR"), QStringLiteral("delete from TBLFATURAHAR where (FATID=:FID)"),
                 {{QStringLiteral("FID"), f.id}});
    }
    satirlariYaz(w, f, satirlar);
}

void perakendeYaz(core::SaveWriter &w, PerakendeFis &f, const ui::MemTable &satirlar)
{
    // Must be read before the header is written, since that fills f.id and every slip would then
    // look like an existing one.
    const bool yeni = f.id == 0;
    // One clock reading serves header and posting, so both carry the same time even if the write
    // crosses a second.
    const QTime saat = QTime::currentTime();
    const PerakendeHedef h = perakendeHedefi(f);
    perakendeBaslikSatirlar(w, f, satirlar, h, h.ad + QStringLiteral(" - ") + f.ekAciklama, saat);
    if (!yeni)
        odemeleriSil(w, f.id);
    odemeYaz(w, f, perakendeToplami(satirlar, f.indirim).net, saat);
}

// Removes postings, then lines, then the header, so no row is left pointing at a header that is
// already gone. All postings go, however many the slip has; id 0 does nothing.
void perakendeSil(core::SaveWriter &w, qint64 id)
{
    if (id == 0)
        return;
    odemeleriSil(w, id);
    const core::Params p = {{QStringLiteral("FID"), id}};
    saklananKalemler(w, id);
    w.remove(QStringLiteral("TBLFATURAHAR"), QStringLiteral("delete from TBLFATURAHAR where (FATID=:FID)"), p);
    w.remove(QStringLiteral("TBLFATURABAS"), QStringLiteral("delete from TBLFATURABAS where (ID=:FID)"), p);
}

// The part of the request that save and delete share. The caller adds the write step and, as
// needed, cards, checks or the confirmation.
core::SaveRequest perakendeIstegi(const PerakendeFis &f, const PerakendeEkrani &ekran,
                                  const core::RecordStamp &yuklenen)
{
    core::SaveRequest r;
    r.form = ekran.form;
    r.dateEdit = ekran.tarih;
    r.date = f.tarih;
    r.idEdit = ekran.idEdit;
    // The record id is given as text only when the screen has no id field to supply it; an empty
    // text stands for a new slip.
    if (!ekran.idEdit)
        r.recordId = f.id == 0 ? QString() : QString::number(f.id);
    r.table = QStringLiteral("TBLFATURABAS");
    r.loaded = yuklenen;
    r.restoreOnRollback = ekran.geriAlinacak;
    // The write step puts the new id and code into these two fields, so a rollback has to restore
    // them. They are added unless absent or already listed by the screen.
    for (QObject *o : {static_cast<QObject *>(ekran.idEdit), static_cast<QObject *>(ekran.kodEdit)})
        if (o && !r.restoreOnRollback.contains(o))
            r.restoreOnRollback << o;
    return r;
}

core::SaveOutcome perakendeKaydet(PerakendeFis &f, const ui::MemTable &satirlar, const PerakendeEkrani &ekran,
                                  const core::RecordStamp &yuklenen)
{
    core::SaveRequest r = perakendeIstegi(f, ekran, yuklenen);
    r.cards = perakendeKartlari(f, satirlar);
    // Signals a conflict by throwing, so the return value is always true. This and the write step
    // hold f and the rows by reference; both must stay alive until the save returns.
    r.lockedChecks = [&f] {
        perakendeKilitliKontrol(*core::frmDmDac, f);
        return true;
    };
    return perakendeIsteginiKaydet(std::move(r), f, ekran,
                                   [&f, &satirlar](core::SaveWriter &w) { perakendeYaz(w, f, satirlar); });
}

// Runs a prepared request with any write step, and keeps the screen fields and f in line with the
// outcome. `yaz` must leave the stored id and code in f, as they are shown right after it.
core::SaveOutcome perakendeIsteginiKaydet(core::SaveRequest r, PerakendeFis &f, const PerakendeEkrani &ekran,
                                          std::function<void(core::SaveWriter &)> yaz)
{
    const qint64 id = f.id;
    const QString kod = f.fatKod;
    r.write = [&f, &ekran, yaz = std::move(yaz)](core::SaveWriter &w) {
        yaz(w);
        if (ekran.idEdit)
            ekran.idEdit->setText(QString::number(f.id));
        if (ekran.kodEdit)
            ekran.kodEdit->setText(f.fatKod);
    };
    const core::SaveOutcome o = core::saveRecord(r);
    // Undoes what the write step put into f. If a new slip received id 57 and was then rolled
    // back, keeping 57 would make the next try treat it as an existing slip; with id 0 it is
    // inserted again under a fresh code.
    if (o != core::SaveOutcome::Done) {
        f.id = id;
        f.fatKod = kod;
    }
    return o;
}

// Deletes after a confirmation and a period check. Split-paid slips are not refused here, since
// perakendeSil takes all their postings along.
core::SaveOutcome perakendeSilKayit(const PerakendeFis &f, const PerakendeEkrani &ekran,
                                    const core::RecordStamp &yuklenen)
{
    core::SaveRequest r = perakendeIstegi(f, ekran, yuklenen);
    r.confirmText = PerakendeSilmeSorusu;
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    r.deletePeriodCheck = true;
    const qint64 id = f.id;
    r.write = [id](core::SaveWriter &w) { perakendeSil(w, id); };
    return core::deleteRecord(r);
}

// Loads the header with the names of its target; the outer joins let a slip load even when a card
// is missing. Ids of other document types give nullopt because of the TIPI filter. Lines are not
// read here.
std::optional<PerakendeFis> perakendeYukle(core::TfrmDmDac &dm, qint64 id, core::RecordStamp *damga)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select f.*, k.KASAADI, h.BANKAADI, h.KESORAN as HESAPKESORAN, c.UNVANSIRKET from "
                               "TBLFATURABAS f left outer join TBLKASAKAYIT k on (k.ID=f.KASAID) left outer join "
                               "TBLBNKHESAPKAYIT h on (h.ID=f.HSPID) left outer join TBLCARIKAYIT c on "
                               "(c.ID=f.CARIID) where (f.ID=:FID) and (f.TIPI='PF')"));
    q.setParam(QStringLiteral("FID"), id);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    auto v = [&q](const char *alan) { return q.value(QString::fromLatin1(alan)); };
    auto t = [&v](const char *alan) { return v(alan).toString().trimmed(); };
    auto kid = [&v](const char *alan) { return v(alan).isNull() ? qint64(0) : v(alan).toInt64(); };
    PerakendeFis f;
    f.id = id;
    f.fatKod = t("FATKOD");
    f.tarih = v("TARIH").toDate();
    f.islemTipi = t("ISLEMTIPI");
    f.doviz = t("DOVIZ").isEmpty() ? QStringLiteral("TL") : t("DOVIZ");
    f.kasaId = kid("KASAID");
    f.kasaAdi = t("KASAADI");
    f.hesapId = kid("HSPID");
    f.bankaHesap = t("BANKAADI");
    // The deduction rate comes from the bank account's card as it is now, not from the stored
    // posting, so saving the slip again uses the current rate.
    f.kesOran = core::paraOku(v("HESAPKESORAN"));
    f.cariId = kid("CARIID");
    f.unvan = t("UNVANSIRKET");
    f.indirim = core::paraOku(v("FATINDIRIM"));
    f.ekAciklama = v("ILGILINOT").toString();
    // Counts how many target keys are set. Exactly one decides the page; KASAID and HSPID both set
    // give 2, and the page then keeps its default.
    const int hedef = (f.kasaId != 0) + (f.hesapId != 0) + (f.cariId != 0);
    if (hedef == 1)
        f.sayfa = f.kasaId != 0 ? PerakendeSayfa::Kasa : f.hesapId != 0 ? PerakendeSayfa::Banka : PerakendeSayfa::Cari;
    if (damga)
        *damga = core::RecordStamp::of(v("SAVEDATE").toVariant(), v("EDITDATE").toVariant());
    q.close();
    // Treated as split when the header does not name exactly one target, none included, or when
    // one target has several postings, for instance two payments into the same till.
    f.parcali = hedef != 1 || perakendeOdemeSayisi(dm, id) > 1;
    return f;
}

void perakendeSatirlariDoldur(ui::MemTable &satirlar, const db::RowSet &har)
{
    satirlariDoldur(satirlar, har);
}

} // namespace sales
