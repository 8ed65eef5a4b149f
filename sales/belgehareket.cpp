/*
 * Turns an invoice's figures into the rows it posts to the account, cash box and bank account
 * tables, and decides on a save which stored rows go and which are written. cariHareketi,
 * kasaHareketi and bankaHareketi lay out the column values, and hareketKaydi wraps them in a
 * PostingWrite holding an UPDATE and a callback for the INSERT. odemeHareketleriYaz passes such
 * postings to the SaveWriter, removing outdated rows of a ledger before it writes there. The SQL
 * and its parameter names both come from one column list per table, so a list and the values given
 * with it must change together. The remaining helpers read a line's numbers and amounts from the
 * form's rows.
 */
#include "sales/belgehareket.h"

#include "core/session.h"

#include <QStringList>

namespace sales {

using decimal::Decimal;

namespace {

// Each column name doubles as its parameter name: "CARIID,BORC" gives the columns CARIID,BORC and
// the values :CARIID,:BORC, followed by the movement code, the user and the time.
QString insertSql(const QString &tablo, const QString &kolonlar)
{
    QStringList d;
    for (const QString &c : kolonlar.split(QLatin1Char(',')))
        d << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2,HRKKOD,SAVEUSER,SAVEDATE) VALUES (%3,:HRKKOD,:KULLANICI,:ZAMAN) "
                          "RETURNING ID")
        .arg(tablo, kolonlar, d.join(QLatin1Char(',')));
}

// "CARIID,BORC" becomes "CARIID=:CARIID,BORC=:BORC". The row is looked up with :MDLID, apart from
// the :MODULID that the column list itself sets; hareketKaydi passes that id on as moduleId and
// not among the parameters. HRKKOD is not set, so an updated row keeps the movement code it was
// inserted with.
QString updateSql(const QString &tablo, const QString &kolonlar, const QString &modulAdi)
{
    QStringList a;
    for (const QString &c : kolonlar.split(QLatin1Char(',')))
        a << c + QStringLiteral("=:") + c;
    return QStringLiteral("UPDATE %1 SET %2,EDITUSER=:KULLANICI,EDITDATE=:ZAMAN WHERE (MODULID=:MDLID) and "
                          "(MODULADI='%3')")
        .arg(tablo, a.join(QLatin1Char(',')), modulAdi);
}

} // namespace

// The comparison follows the trimming, so the placeholder with blanks around it counts as no note
// too.
QString notMetni(const QString &ilgiliNot)
{
    const QString n = ilgiliNot.trimmed();
    return n == NotYeri ? QString() : n;
}

// A cell that does not convert to a number gives 0, just as an empty one does; the caller gets no
// sign of the difference.
Decimal yazilanSayi(const QVariant &v)
{
    if (stock::bosHucre(v))
        return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return {};
    // A half in the seventh decimal goes away from zero: 1.2345675 gives 1.234568 and -1.2345675
    // gives -1.234568. A double without a Decimal form ends as 0.
    const std::optional<Decimal> s = Decimal::shortest(d);
    return s ? s->rounded(6, decimal::Rounding::HalfAwayFromZero) : Decimal{};
}

// The five values fill SatirDegerleri by position, so their order here must stay that of its
// members.
stock::SatirDegerleri malSatirDegerleri(const ui::MemTable::Row &r)
{
    auto d = [&](const char *alan) { return stock::dortHaneOku(r.value(QString::fromLatin1(alan))); };
    return {d("MIKTAR"), d("FIYAT"), d("ISK1"), d("ISK2"), d("KDV")};
}

stock::SatirTutari malSatirTutari(const ui::MemTable::Row &r)
{
    const stock::SatirDegerleri d = malSatirDegerleri(r);
    return stock::satirTutari(d.miktar, d.fiyat, d.isk1, d.isk2, d.kdv);
}

// The five amounts carry a function instead of a stored value, so they are worked out from the
// row's current figures. AMBALAJDURUM and SONKULTARIH have no function and hold what is put into
// them.
std::vector<ui::MemTable::Field> malTutarAlanlari()
{
    using F = ui::FieldType;
    using Fld = ui::MemTable::Field;
    // The member pointer picks the one amount a field shows. Each call works out the whole line
    // again through malSatirTutari, so the five fields cannot disagree about the figures they
    // start from.
    auto hesap = [](Decimal stock::SatirTutari::*uye) {
        return [uye](const ui::MemTable::Row &r) -> QVariant { return (malSatirTutari(r).*uye).toDouble(); };
    };
    return {
        Fld{QStringLiteral("BRUTTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&stock::SatirTutari::brut)},
        Fld{QStringLiteral("ISK1TUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&stock::SatirTutari::isk1)},
        Fld{QStringLiteral("ISK2TUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&stock::SatirTutari::isk2)},
        Fld{QStringLiteral("KDVTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&stock::SatirTutari::kdv)},
        Fld{QStringLiteral("NETTUTAR"), F::Float, 0, std::nullopt, std::nullopt, hesap(&stock::SatirTutari::net)},
        Fld{QStringLiteral("AMBALAJDURUM"), F::Text, 20},
        Fld{QStringLiteral("SONKULTARIH"), F::Date},
    };
}

void saklananKalemler(core::SaveWriter &w, qint64 fatId)
{
    // An item standing on several lines is reported once, and lines without an item have no card
    // to report.
    db::Query q(w.dm().FDTransSORGU, QStringLiteral("select distinct STOKID from TBLFATURAHAR where (FATID=:FID) "
                                                    "and (STOKID is not null)"));
    q.setParam(QStringLiteral("FID"), fatId);
    q.open();
    while (q.next())
        w.wroteCard(QStringLiteral("TBLSTOKKAYIT"), q.value(0).toInt64());
    q.close();
}

db::Value kimlik(qint64 id)
{
    return id == 0 ? db::Value() : db::Value(id);
}

db::Value tutarDegeri(bool yazilir, Decimal tutar)
{
    return yazilir ? para(tutar) : db::Value();
}

// `p` must hold a value for each name in `kolonlar`. It is taken by value because the user and the
// time are added to it; the same two parameters fill EDITUSER and EDITDATE in the update, SAVEUSER
// and SAVEDATE in the insert.
core::PostingWrite hareketKaydi(const QString &tablo, const QString &kolonlar, qint64 modulId,
                                const QString &modulAdi, core::Params p)
{
    const core::Session &s = core::session();
    p.emplace_back(QStringLiteral("KULLANICI"), s.KullaniciAdi);
    p.emplace_back(QStringLiteral("ZAMAN"), core::auditTime());
    core::PostingWrite pw;
    pw.table = tablo;
    pw.moduleId = modulId;
    pw.moduleName = modulAdi;
    pw.updateSql = updateSql(tablo, kolonlar, modulAdi);
    pw.updateParams = p;
    // The callback runs after this function has returned, so it captures copies. The movement code
    // is known only when it is called, and goes into a fresh copy of the parameters so that `p`
    // stays without it.
    pw.insert = [tablo, kolonlar, p](core::SaveWriter &w, const QString &kod) {
        core::Params ins = p;
        ins.emplace_back(QStringLiteral("HRKKOD"), kod);
        w.insertLarge(tablo, insertSql(tablo, kolonlar), ins);
    };
    return pw;
}

namespace {

// Adjacent literals are joined as they stand, so a piece that continues must end in its comma. No
// blank may follow a comma either, as it would become part of the parameter name.
const QString CariKolonlari = QStringLiteral(
    "CARIID,DNMID,MODULID,MODULADI,EVRAKNO,TARIH,SAAT,BORC,ALACAK,DOVIZ,ISLEMTIPI,GCKOD,VADESI,VADEDRM,ACIKLAMA,"
    "ILGILINOT");
const QString KasaKolonlari = QStringLiteral(
    "KASAID,CARIID,DNMID,MODULID,MODULADI,TARIH,SAAT,EVRAKNO,BORC,ALACAK,ISLEMTIPI,GCKOD,DOVIZ,ACIKLAMA,ILGILINOT");
const QString BankaKolonlari = QStringLiteral(
    "HESAPID,CARIID,DNMID,MODULID,MODULADI,TARIH,SAAT,EVRAKNO,BORC,ALACAK,KESORAN,KESTUTAR,ISLEMTIPI,GCKOD,DOVIZ,"
    "ACIKLAMA,ILGILINOT");

} // namespace

// The due columns have three outcomes. A payment row or a closed invoice gets VadeTamam and no
// date, even when h.vade is set; an open invoice with a valid date gets that date and VadeDevam;
// an open one without a date leaves both NULL. The document's row and its payment row share
// MODULID, so `modulAdi` alone tells them apart when one is updated.
core::PostingWrite cariHareketi(const FaturaHareketi &h, const ledgers::cari::HareketTuru &tur,
                                const QString &modulAdi, bool odeme)
{
    const bool borc = tur.taraf == ledgers::cari::Taraf::Borc;
    db::Value vade, vadeDrm;
    if (odeme || h.kapali) {
        vadeDrm = ledgers::cari::VadeTamam;
    } else if (h.vade.isValid()) {
        vade = core::dateParam(h.vade);
        vadeDrm = ledgers::cari::VadeDevam;
    }
    return hareketKaydi(QStringLiteral("TBLCARIHAR"), CariKolonlari, h.id, modulAdi,
                        {{QStringLiteral("CARIID"), h.cariId},
                         {QStringLiteral("DNMID"), core::session().DonemID},
                         {QStringLiteral("MODULID"), h.id},
                         {QStringLiteral("MODULADI"), modulAdi},
                         {QStringLiteral("EVRAKNO"), h.evrakNo},
                         {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
                         {QStringLiteral("SAAT"), core::timeParam(h.saat)},
                         {QStringLiteral("BORC"), tutarDegeri(borc, h.tutar)},
                         {QStringLiteral("ALACAK"), tutarDegeri(!borc, h.tutar)},
                         {QStringLiteral("DOVIZ"), h.doviz},
                         {QStringLiteral("ISLEMTIPI"), tur.kod},
                         {QStringLiteral("GCKOD"), ledgers::cari::gcKodu(tur, tur.taraf)},
                         {QStringLiteral("VADESI"), vade},
                         {QStringLiteral("VADEDRM"), vadeDrm},
                         {QStringLiteral("ACIKLAMA"), h.cariAciklama},
                         {QStringLiteral("ILGILINOT"), h.ilgiliNot}});
}

// The amount is posted as it stands on the invoice, with no commission. A cash box or account id
// of 0 is stored as NULL.
core::PostingWrite kasaHareketi(const FaturaHareketi &h, const ledgers::kasa::HareketTuru &tur,
                                const QString &modulAdi)
{
    const bool alacak = tur.taraf == ledgers::kasa::Taraf::Alacak;
    return hareketKaydi(QStringLiteral("TBLKASAHAR"), KasaKolonlari, h.id, modulAdi,
                        {{QStringLiteral("KASAID"), kimlik(h.kasaId)},
                         {QStringLiteral("CARIID"), kimlik(h.cariId)},
                         {QStringLiteral("DNMID"), core::session().DonemID},
                         {QStringLiteral("MODULID"), h.id},
                         {QStringLiteral("MODULADI"), modulAdi},
                         {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
                         {QStringLiteral("SAAT"), core::timeParam(h.saat)},
                         {QStringLiteral("EVRAKNO"), h.evrakNo},
                         {QStringLiteral("BORC"), tutarDegeri(!alacak, h.tutar)},
                         {QStringLiteral("ALACAK"), tutarDegeri(alacak, h.tutar)},
                         {QStringLiteral("ISLEMTIPI"), tur.kod},
                         {QStringLiteral("GCKOD"), ledgers::kasa::gcKodu(tur.taraf)},
                         {QStringLiteral("DOVIZ"), h.doviz},
                         {QStringLiteral("ACIKLAMA"), h.kutuAciklama},
                         {QStringLiteral("ILGILINOT"), h.ilgiliNot}});
}

core::PostingWrite bankaHareketi(const FaturaHareketi &h, const ledgers::banka::HareketTuru &tur,
                                 const QString &modulAdi)
{
    const bool alacak = tur.taraf == ledgers::banka::Taraf::Alacak;
    // The row takes its amount from b.tutar, not from h.tutar, as bankaTutari may settle the
    // commission in it. The rate and the commission are stored only when b.kesintili is set, and
    // stay NULL otherwise.
    const ledgers::banka::BankaTutari b = ledgers::banka::bankaTutari(tur, h.tutar.toDouble(), h.kesOran.toDouble());
    return hareketKaydi(QStringLiteral("TBLBNKHESAPHAR"), BankaKolonlari, h.id, modulAdi,
                        {{QStringLiteral("HESAPID"), kimlik(h.hesapId)},
                         {QStringLiteral("CARIID"), kimlik(h.cariId)},
                         {QStringLiteral("DNMID"), core::session().DonemID},
                         {QStringLiteral("MODULID"), h.id},
                         {QStringLiteral("MODULADI"), modulAdi},
                         {QStringLiteral("TARIH"), core::dateParam(h.tarih)},
                         {QStringLiteral("SAAT"), core::timeParam(h.saat)},
                         {QStringLiteral("EVRAKNO"), h.evrakNo},
                         {QStringLiteral("BORC"), !alacak ? paraDegeri(b.tutar) : db::Value()},
                         {QStringLiteral("ALACAK"), alacak ? paraDegeri(b.tutar) : db::Value()},
                         {QStringLiteral("KESORAN"), b.kesintili ? paraDegeri(b.kesOran) : db::Value()},
                         {QStringLiteral("KESTUTAR"), b.kesintili ? paraDegeri(b.kesTutar) : db::Value()},
                         {QStringLiteral("ISLEMTIPI"), tur.kod},
                         {QStringLiteral("GCKOD"), ledgers::banka::gcKodu(tur.taraf)},
                         {QStringLiteral("DOVIZ"), h.doviz},
                         {QStringLiteral("ACIKLAMA"), h.kutuAciklama},
                         {QStringLiteral("ILGILINOT"), h.ilgiliNot}});
}

// `cari` must be set when cariVar is, `kasa` with nakit and `banka` with kart, since calling an
// empty std::function throws. A new document has no stored rows, so nothing is removed for it. If
// nakit and kart are both set, nakit wins.
void odemeHareketleriYaz(core::SaveWriter &w, const BelgeOdemeleri &b)
{
    const QString cari = QStringLiteral("TBLCARIHAR");
    const QString kasa = QStringLiteral("TBLKASAHAR");
    const QString banka = QStringLiteral("TBLBNKHESAPHAR");
    // The document has no account, so an edit takes away both its own account row and its payment
    // row there. Cash and bank rows are left to the second half.
    if (!b.cariVar) {
        if (!b.yeni) {
            w.removePostings(cari, b.id, b.odemeAdi);
            w.removePostings(cari, b.id, b.belgeAdi);
        }
    } else {
        // The account row under belgeAdi is not removed here, so a stored one can be updated in
        // place. The payment row has to go even if none follows: an invoice that was closed and is
        // now open would otherwise keep its payment.
        if (!b.yeni) {
            w.removePostings(banka, b.id, b.odemeAdi);
            w.removePostings(kasa, b.id, b.odemeAdi);
            w.removePostings(cari, b.id, b.odemeAdi);
        }
        w.writePosting(b.cari(false));
        if (b.cariSonrasi)
            b.cariSonrasi();
        if (b.kapali)
            w.writePosting(b.cari(true));
    }
    // Only the other ledger's row is removed, so without an account a stored row of the same kind
    // can be updated. Changing from card to cash removes the bank row and writes the cash row.
    // With an account, both were already removed above.
    if (b.nakit) {
        if (!b.yeni)
            w.removePostings(banka, b.id, b.odemeAdi);
        w.writePosting(b.kasa());
    } else if (b.kart) {
        if (!b.yeni)
            w.removePostings(kasa, b.id, b.odemeAdi);
        w.writePosting(b.banka());
    } else if (!b.yeni) {
        // Paid neither way now, so a payment row left by an earlier save must not stay in either
        // ledger.
        w.removePostings(kasa, b.id, b.odemeAdi);
        w.removePostings(banka, b.id, b.odemeAdi);
    }
}

} // namespace sales
