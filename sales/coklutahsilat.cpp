/*
 * Handles a retail slip whose total is split over several cash boxes, bank accounts and customer
 * accounts. CokluTahsilat holds one list of payments for each of these; satirKontrol judges a
 * single row, cokluKontrol the lists as a whole. cokluKaydet builds the save request with the
 * cards involved and that check, and cokluYaz does the writing inside the save: header and lines
 * first, then one posting per payment. cokluSatirlariOku goes the other way and fills the lists
 * from the stored postings of a slip.
 */
#include "sales/coklutahsilat.h"

#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/uDmDac.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "platform/db/query.h"
#include "platform/ui/message.h"
#include "stock/stokfisi.h"

#include <QLineEdit>

#include <stdexcept>

namespace sales {

using decimal::Decimal;

std::vector<TahsilatSatiri> &CokluTahsilat::tablo(TahsilatTablosu t)
{
    return t == TahsilatTablosu::Kasa ? kasa : t == TahsilatTablosu::Hesap ? hesap : cari;
}

const std::vector<TahsilatSatiri> &CokluTahsilat::tablo(TahsilatTablosu t) const
{
    return t == TahsilatTablosu::Kasa ? kasa : t == TahsilatTablosu::Hesap ? hesap : cari;
}

Decimal tabloToplami(const std::vector<TahsilatSatiri> &satirlar)
{
    Decimal t;
    for (const TahsilatSatiri &s : satirlar)
        t += s.tutar;
    return t;
}

Decimal tahsilatToplami(const CokluTahsilat &t)
{
    Decimal top;
    for (const auto *tablo : {&t.kasa, &t.hesap, &t.cari})
        top += decimal::roundHalfEven(tabloToplami(*tablo), 2);
    return top;
}

// Negative when more is entered than the slip comes to: 100.00 less payments of 120.00 leaves
// -20.00.
Decimal kalanTutar(const CokluTahsilat &t)
{
    return decimal::roundHalfEven(t.fisTutari, 2) - tahsilatToplami(t);
}

// The card is checked before the amount, so a row lacking both reports the missing card. An amount
// of 0 or less is refused with the focus set to the amount.
std::optional<TahsilatRed> satirKontrol(TahsilatTablosu tablo, qint64 id, Decimal tutar)
{
    if (id == 0) {
        switch (tablo) {
        case TahsilatTablosu::Kasa: return TahsilatRed{QStringLiteral("Bir KASA seçili olmalıdır... ")};
        case TahsilatTablosu::Hesap: return TahsilatRed{QStringLiteral("BANKA HESAP seçili olmalıdır... ")};
        case TahsilatTablosu::Cari: return TahsilatRed{QStringLiteral("CARİ KAYIT seçili olmalıdır... ")};
        }
    }
    if (tutar <= Decimal())
        return TahsilatRed{TutarMesaji, TahsilatRed::Odak::Tutar};
    return std::nullopt;
}

// A rest in either direction refuses the save, too much paid as well as too little. The comparison
// is at two decimals, so a slip of 10.004 is settled by 10.00.
std::optional<PerakendeRed> cokluKontrol(const CokluTahsilat &t)
{
    if (!kalanTutar(t).isZero())
        return PerakendeRed{KalanMesaji, QStringLiteral("Uyarı")};
    return std::nullopt;
}

// Names each card the save touches once: two payments into the same cash box give one entry, and
// rows with id 0 give none.
QList<core::CardRef> cokluKartlari(const CokluTahsilat &t, const ui::MemTable &satirlar)
{
    QList<core::CardRef> k;
    auto ekle = [&k](const QString &tablo, qint64 id) {
        const core::CardRef c{tablo, id};
        if (id != 0 && !k.contains(c))
            k.push_back(c);
    };
    for (const TahsilatSatiri &s : t.kasa)
        ekle(QStringLiteral("TBLKASAKAYIT"), s.id);
    for (const TahsilatSatiri &s : t.hesap)
        ekle(QStringLiteral("TBLBNKHESAPKAYIT"), s.id);
    for (const TahsilatSatiri &s : t.cari)
        ekle(QStringLiteral("TBLCARIKAYIT"), s.id);
    for (int r = 0; r < satirlar.rowCount(); ++r)
        if (stock::satirdaStokVar(satirlar, r))
            ekle(QStringLiteral("TBLSTOKKAYIT"), satirlar.value(r, QStringLiteral("STOKID")).toLongLong());
    return k;
}

namespace {

// Without a valid selection the last row counts: of three rows, a selection of -1 or 3 gives the
// third. An empty list gives 0.
qint64 seciliId(const std::vector<TahsilatSatiri> &tablo, int secili)
{
    if (tablo.empty())
        return 0;
    if (secili < 0 || secili >= int(tablo.size()))
        secili = int(tablo.size()) - 1;
    return tablo[size_t(secili)].id;
}

// The bank account's commission rate as stored now; the account is locked by the save.
Decimal kesOrani(core::SaveWriter &w, qint64 hesapId)
{
    db::Query q(w.dm().FDTransSORGU, QStringLiteral("select KESORAN from TBLBNKHESAPKAYIT where ID=:H"));
    q.setParam(QStringLiteral("H"), hesapId);
    q.open();
    // Without the account's row there is no rate to post with, so the save is broken off by the
    // exception. By then the header, the lines and the earlier payments have already gone to the
    // writer.
    if (!q.next()) {
        q.close();
        throw core::SaveConflict(core::KartSilinmisMesaji);
    }
    const Decimal r = core::paraOku(q.value(0));
    q.close();
    return r;
}

} // namespace

// One time of day is taken at the start and shared by the header and all payments. The header has
// room for one card of each kind, so it gets the selected ones, while the postings below cover
// every row.
void cokluYaz(core::SaveWriter &w, PerakendeFis &f, const CokluTahsilat &t, const ui::MemTable &satirlar)
{
    const QTime saat = QTime::currentTime();
    PerakendeHedef h;
    h.kasaId = seciliId(t.kasa, t.kasaSecili);
    h.hesapId = seciliId(t.hesap, t.hesapSecili);
    h.cariId = seciliId(t.cari, t.cariSecili);
    // The separators stay when a picker is empty.
    const QString firma = t.kasaAdi.trimmed() + QStringLiteral(" - ") + t.bankaHesap.trimmed() +
                          QStringLiteral(" - ") + t.unvan.trimmed();
    perakendeBaslikSatirlar(w, f, satirlar, h, firma, saat);
    // A slip without lines gets no payment postings.
    if (satirlar.rowCount() == 0)
        return;
    // Put together only after the header is written, since that step may change `f`. The bank
    // payments carry this same text as the cash ones.
    const QString nakit = f.fatKod + QStringLiteral(", Parçalı Nakit Satış - ") + f.ekAciklama;
    for (const TahsilatSatiri &s : t.kasa)
        perakendeKasaOdemesi(w, f, s.id, s.tutar, nakit, saat);
    for (const TahsilatSatiri &s : t.hesap)
        perakendeBankaOdemesi(w, f, s.id, s.tutar, kesOrani(w, s.id), nakit, saat);
    const QString cari = f.fatKod + QStringLiteral(" Parçalı Perakende Fiş - ") + f.ekAciklama;
    for (const TahsilatSatiri &s : t.cari)
        perakendeCariOdemesi(w, f, s.id, s.tutar, cari, saat);
}

// Only new slips are saved here. An id in `f`, or one other than 0 in the id box, means the slip
// is already stored and is refused before a request is built.
core::SaveOutcome cokluKaydet(PerakendeFis &f, const CokluTahsilat &t, const ui::MemTable &satirlar,
                              const PerakendeEkrani &ekran)
{
    const QString idMetni = ekran.idEdit ? ekran.idEdit->text().trimmed() : QString();
    if (f.id != 0 || (!idMetni.isEmpty() && idMetni != QLatin1String("0"))) {
        ui::showMessage(KayitliFisMesaji, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return core::SaveOutcome::Refused;
    }
    core::SaveRequest r = perakendeIstegi(f, ekran);
    r.cards = cokluKartlari(t, satirlar);
    // Holds `t` by reference, as the writing callback below does with its data, so neither may be
    // kept beyond this call.
    r.fieldChecks = [&t] {
        if (const std::optional<PerakendeRed> red = cokluKontrol(t)) {
            ui::showMessage(red->mesaj, red->baslik, QMessageBox::Warning);
            return false;
        }
        return true;
    };
    return perakendeIsteginiKaydet(std::move(r), f, ekran,
                                   [&f, &t, &satirlar](core::SaveWriter &w) { cokluYaz(w, f, t, satirlar); });
}

void cokluSatirlariOku(core::TfrmDmDac &dm, qint64 id, CokluTahsilat &t)
{
    cashbank::kasaSorgulariniKaydet();
    cashbank::bankaSorgulariniKaydet();
    accounts::sorgulariKaydet();
    // A sale's rows fill one side, a return's the other: the amount is the side the row has.
    auto tutar = [](const db::RowSet &r, int i, const char *once, const char *sonra) {
        const db::Value a = r.value(i, QString::fromLatin1(once));
        return core::paraOku(a.isNull() ? r.value(i, QString::fromLatin1(sonra)) : a);
    };
    auto oku = [&](const QString &sorgu, const QString &mad, const char *kolon, const char *once, const char *sonra,
                   std::vector<TahsilatSatiri> &hedef) {
        const db::RowSet r = dm.okuHepsi(sorgu, {{QStringLiteral("MID"), id}, {QStringLiteral("MAD"), mad}});
        // A list without stored rows keeps what `t` already held, so a caller wanting only stored
        // payments must pass an empty one.
        if (r.rowCount() == 0)
            return;
        hedef.clear();
        for (int i = 0; i < r.rowCount(); ++i)
            hedef.push_back({r.value(i, QString::fromLatin1(kolon)).toInt64(), tutar(r, i, once, sonra)});
    };
    oku(cashbank::Sorgu::QryKasaHarModBul, ledgers::kasa::ModulAdi::PerakendeTh, "KASAID", "ALACAK", "BORC", t.kasa);
    oku(cashbank::Sorgu::QryHesapHarModBul, ledgers::banka::ModulAdi::PerakendeTh, "HESAPID", "ALACAK", "BORC",
        t.hesap);
    // The sides are swapped against the two reads above: a sale's amount is looked for in BORC
    // first here, in ALACAK for cash and bank. With BORC NULL and ALACAK 50, the row gives 50.
    oku(accounts::Sorgu::QryCariHarModBul, ledgers::cari::ModulAdi::Perakende, "CARIID", "BORC", "ALACAK", t.cari);
}

} // namespace sales
