/*
 * Loads, checks, saves and deletes a slip of cheques or promissory notes together with its lines
 * and the posting of its total to the account ledger. One BordroFarki for each of the four kinds
 * supplies table names, columns, texts and small differences in behaviour, so the same functions
 * serve them all. Loading keeps a snapshot of the lines in yuklenen, and bordroFarklari compares
 * the slip with it to sort lines into new, changed and removed. The cards, the checks and the
 * write all work from that split. Saving writes to a copy, which the caller's slip takes over only
 * when the outcome is Done.
 */
#include "cheques/bordro.h"

#include "cheques/ceksorgu.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/cari.h"

#include <QHash>
#include <memory>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>

#include "platform/ui/message.h"

namespace cheques {

namespace {

using namespace ledgers::cek;

// Sets what is particular to cheque slips. The column names, the type code, the starting pair and
// the module names are left for tamamla, so the result is not usable before that call.
BordroFarki cekBordro(bool musteri)
{
    BordroFarki f;
    f.tur = musteri ? BordroTuru::MusteriCek : BordroTuru::SirketCek;
    f.kod = musteri ? QStringLiteral("MCB") : QStringLiteral("SCB");
    f.belge = Belge::Cek;
    f.musteri = musteri;
    f.baslik = musteri ? QStringLiteral("MÜŞTERİ ÇEK BORDROSU") : QStringLiteral("ŞİRKET ÇEK BORDRO");
    f.formAdi = musteri ? QStringLiteral("frmMusteriCekBordro") : QStringLiteral("frmSirketCekBordro");
    f.baslikTablosu = QStringLiteral("TBLCEKBORDRO");
    f.donemKolonu = QStringLiteral("DNMIDCEK");
    // Empty for customer slips, whose lines carry their own debtor. satirParam writes this text
    // into the lines of company slips only.
    f.kendiBorclu = musteri ? QString() : KendiCekimiz;
    f.hareketEki = musteri ? QStringLiteral(", Müşteri Çek Bordrosu") : QStringLiteral(", Şirket Çek Bordrosu");
    f.yeniAciklama = musteri ? QStringLiteral("ALINAN ÇEKLER") : QStringLiteral("VERİLEN ÇEKLER");
    f.bosAciklamaEki =
        musteri ? QStringLiteral(" Carisinden ALINAN Sıralı Çekler") : QStringLiteral(" Carisine VERİLEN Sıralı Çekler");
    f.silmeRet = musteri ? QStringLiteral("BORDRO SİLİNEMEZ. Bordradaki bütün Çeklerin -Yeri P- -Durumu B- Olmalıdır.")
                         : QStringLiteral("BORDRO SİLİNEMEZ. Bordradaki bütün Çeklerin -Yeri C- -Durumu B- Olmalıdır.");
    f.eksikBilgi = QStringLiteral("ÇEK NO, BANKA ADI, KEŞİDE TARİHİ ve ÇEK TUTAR Bilgileri Yazılmalıdır.");
    f.sablon = musteri ? QStringLiteral("rpCekMusBrd.fr3") : QStringLiteral("rpCekSirBrd.fr3");
    f.gridDosyasi = musteri ? QStringLiteral("MusteriCekBordro.ini") : QStringLiteral("SirketCekBordro.ini");
    // For company slips the deletion checks the slip's date before the state of its lines, which
    // decides the message seen when both would refuse.
    f.kilitOnce = !musteri;
    // Makes a rewritten posting take a new HRKKOD and stamp the EDIT columns in place of the SAVE
    // columns. It is set here for company cheques and not in senetBordro.
    f.yeniHareketKodu = !musteri;
    return f;
}

// The counterpart of cekBordro for notes. It fills the same texts and must also set senet, which
// switches the queries, the required cells and the two extra columns of a line.
BordroFarki senetBordro(bool musteri)
{
    BordroFarki f;
    f.tur = musteri ? BordroTuru::MusteriSenet : BordroTuru::SirketSenet;
    f.kod = musteri ? QStringLiteral("MSB") : QStringLiteral("SSB");
    f.belge = Belge::Senet;
    f.senet = true;
    f.musteri = musteri;
    f.baslik = musteri ? QStringLiteral("MÜŞTERİ SENET BORDROSU") : QStringLiteral("ŞİRKET SENET BORDROSU");
    f.formAdi = musteri ? QStringLiteral("frmMusteriSntBordro") : QStringLiteral("frmSirketSntBordro");
    f.baslikTablosu = QStringLiteral("TBLSENETBORDRO");
    f.donemKolonu = QStringLiteral("DNMIDSNT");
    f.kendiBorclu = musteri ? QString() : KendiSenedimiz;
    f.hareketEki = musteri ? QStringLiteral(", Müşteri Senet Bordrosu") : QStringLiteral(", Şirket Senet Bordrosu");
    f.yeniAciklama = musteri ? QStringLiteral("ALINAN SENETLER") : QStringLiteral("VERİLEN SENETLER");
    f.bosAciklamaEki = musteri ? QStringLiteral(" Carisinden ALINAN Sıralı Senetler")
                               : QStringLiteral(" Carisine VERİLEN Sıralı Senetler");
    f.silmeRet = musteri
                     ? QStringLiteral("BORDRO SİLİNEMEZ. Bordradaki Bütün Senetleri -Yeri P- -Durumu B- Olmalıdır.")
                     : QStringLiteral("BORDRO SİLİNEMEZ. Bordradaki Bütün Senetlerin -Yeri C- -Durumu B- Olmalıdır.");
    f.eksikBilgi = QStringLiteral("KEŞİDE TARİHİ ve SENET TUTAR Bilgileri Yazılmalıdır.");
    f.sablon = musteri ? QStringLiteral("rpSntMusBrd.fr3") : QStringLiteral("rpSntSirBrd.fr3");
    f.gridDosyasi = musteri ? QStringLiteral("MusteriSntBordro.ini") : QStringLiteral("SirketSntBordro.ini");
    f.kilitOnce = !musteri;
    // Lines of company notes are stored with the day of the save instead of the date held in the
    // line.
    f.tarihKayitGunu = !musteri;
    return f;
}

// Completes a description from the ledger's own tables, so column names and codes are not repeated
// here. It relies on belge, musteri and kod being set already.
BordroFarki tamamla(BordroFarki f)
{
    const Tablo &t = tablo(f.belge);
    const Tip tip = f.musteri ? Tip::Musteri : Tip::Sirket;
    f.satirTablosu = t.tablo;
    f.kodKolonu = t.kodKolonu;
    f.noKolonu = t.noKolonu;
    f.yerKolonu = t.yerKolonu;
    f.durumKolonu = t.durumKolonu;
    f.tipi = tipKodu(tip);
    f.ilk = baslangic(tip);
    // The code must be known to the ledger, as the result is dereferenced at once. The type is
    // written out in full because this namespace has an enum of the same name.
    const ledgers::cek::BordroTuru *bt = ledgers::cek::bordroTuru(f.kod);
    f.modulAdi = bt->modulAdi;
    f.islemAdi = bt->islemAdi;
    return f;
}

db::Value metin(const QString &t)
{
    return db::Value(t);
}

QString belgeAdi(const BordroFarki &f)
{
    return f.senet ? QStringLiteral("Senet") : QStringLiteral("Çek");
}

// The stored pair, amount, account and currency of one line, read in the save's transaction.
struct SatirDurumu
{
    Cift cift;
    decimal::Decimal tutar;
    qint64 cariId = 0;
    QString doviz;
};

// Reads the row as it stands now, for comparison with what the user loaded. An empty result means
// that the row no longer exists. The positions used below follow the order of the select list.
std::optional<SatirDurumu> satirDurumu(core::TfrmDmDac &dm, const BordroFarki &f, qint64 id)
{
    db::Query q(dm.FDTransSORGU, QStringLiteral("select %1, %2, TUTAR, %3, DOVIZ from %4 where ID=:ID")
                                     .arg(f.yerKolonu, f.durumKolonu, f.cariKolonu(), f.satirTablosu));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    SatirDurumu d{cift(q.value(0).toString(), q.value(1).toString()), core::paraOku(q.value(2)),
                  q.value(3).isNull() ? 0 : q.value(3).toInt64(), q.value(4).toString().trimmed()};
    q.close();
    return d;
}

bool ayniTutar(const std::optional<decimal::Decimal> &a, const std::optional<decimal::Decimal> &b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

// The array is indexed by the enum's value, so its order must match the order of BordroTuru. The
// entries are built on first use and live until the program ends, which lets callers and callbacks
// keep references to them.
const BordroFarki &bordroFarki(BordroTuru tur)
{
    static const BordroFarki farklar[] = {tamamla(cekBordro(true)), tamamla(cekBordro(false)),
                                          tamamla(senetBordro(true)), tamamla(senetBordro(false))};
    return farklar[int(tur)];
}

// Blanks around the given code are ignored, so "MCB " finds the customer cheque slip. An unknown
// code gives a null pointer, which the caller has to expect.
const BordroFarki *bordroFarki(const QString &kod)
{
    for (BordroTuru t : {BordroTuru::MusteriCek, BordroTuru::SirketCek, BordroTuru::MusteriSenet,
                         BordroTuru::SirketSenet})
        if (bordroFarki(t).kod == kod.trimmed())
            return &bordroFarki(t);
    return nullptr;
}

// Decides whether a line needs an UPDATE. Most texts are compared trimmed because they are stored
// trimmed, so an added blank is not a change. A new editable field has to be added here too, or an
// edit of that field alone would not be written.
bool BordroSatiri::ayniYazilir(const BordroSatiri &o) const
{
    return no.trimmed() == o.no.trimmed() && aciklama.trimmed() == o.aciklama.trimmed() && asilCiro == o.asilCiro &&
           asilBorclu.trimmed() == o.asilBorclu.trimmed() && bankaAdi.trimmed() == o.bankaAdi.trimmed() &&
           ibanNo.trimmed() == o.ibanNo.trimmed() && kefil1.trimmed() == o.kefil1.trimmed() &&
           kefil2.trimmed() == o.kefil2.trimmed() && tarih == o.tarih && vade == o.vade && ayniTutar(tutar, o.tutar);
}

// Lines without an amount are skipped. Rounding happens once, on the sum: 0.004 and 0.004 give
// 0.008 and so 0.01, while rounding each line first would give 0.
decimal::Decimal Bordro::toplam() const
{
    decimal::Decimal t;
    for (const BordroSatiri &s : satirlar)
        if (s.tutar)
            t += *s.tutar;
    return decimal::roundHalfAwayFromZero(t, 2);
}

QString otomatikAciklama(const BordroFarki &f, const QString &unvan)
{
    // The title gives way so that the fixed text still fits the column.
    const int yer = AciklamaUzunlugu - int(f.bosAciklamaEki.size());
    // The suffix for customer cheques has 32 characters, so the title may use AciklamaUzunlugu
    // less 32. The floor of 0 matters because QString::left returns the whole string for a
    // negative length.
    return unvan.trimmed().left(qMax(0, yer)) + f.bosAciklamaEki;
}

// Finds the first gap, row by row and within a row in the order of the tests, so that the form can
// put the focus there. Notes need only the due date and the amount. An amount of 0 counts as
// present, and a slip without lines passes.
std::optional<EksikHucre> eksikHucre(const BordroFarki &f, const Bordro &b)
{
    for (int i = 0; i < b.satirlar.size(); ++i) {
        const BordroSatiri &s = b.satirlar[i];
        if (!f.senet && s.no.trimmed().isEmpty())
            return EksikHucre{i, QStringLiteral("CEKNO")};
        if (!s.vade.isValid())
            return EksikHucre{i, QStringLiteral("VADETARIHI")};
        if (!f.senet && s.bankaAdi.trimmed().isEmpty())
            return EksikHucre{i, QStringLiteral("BANKAADI")};
        if (!s.tutar)
            return EksikHucre{i, QStringLiteral("TUTAR")};
    }
    return std::nullopt;
}

// New and changed lines are returned as indexes into satirlar, removed ones as row ids, since
// these are no longer in the list. With 5, 6 and 7 loaded and the slip now holding 5 unchanged, 7
// with another amount and a line with id 0, the result is yeniler {2}, degisenler {1} and
// silinenler {6}.
BordroFarklari bordroFarklari(const Bordro &b)
{
    BordroFarklari d;
    // Without a snapshot or a stored header there is nothing to compare with, so all lines count
    // as new.
    if (!b.yuklenen || b.id == 0) {
        for (int i = 0; i < b.satirlar.size(); ++i)
            d.yeniler.append(i);
        return d;
    }
    QHash<qint64, int> yuklu;
    for (int i = 0; i < b.yuklenen->satirlar.size(); ++i)
        yuklu.insert(b.yuklenen->satirlar[i].id, i);
    // A new account or currency is written into every line.
    const bool hepsi = b.yuklenen->cariId != b.cariId || b.yuklenen->doviz != b.doviz;
    QSet<qint64> kalan;
    for (int i = 0; i < b.satirlar.size(); ++i) {
        const BordroSatiri &s = b.satirlar[i];
        // An id of 0 is not looked up, and an id unknown to the snapshot is treated the same way:
        // the line will be inserted.
        const auto it = s.id == 0 ? yuklu.cend() : yuklu.constFind(s.id);
        if (it == yuklu.cend()) {
            d.yeniler.append(i);
            continue;
        }
        kalan.insert(s.id);
        if (hepsi || !s.ayniYazilir(b.yuklenen->satirlar[*it]))
            d.degisenler.append(i);
    }
    // What was loaded but not met again in the list has been removed by the user.
    for (const BordroSatiri &s : b.yuklenen->satirlar)
        if (!kalan.contains(s.id))
            d.silinenler.append(s.id);
    return d;
}

// Names the existing records that the save depends on: the chosen account and the lines to be
// changed or removed. New lines have no row yet, and unchanged ones are left out because they are
// not written.
QList<core::CardRef> bordroKartlari(const BordroFarki &f, const Bordro &b)
{
    QList<core::CardRef> kartlar;
    if (b.cariId != 0)
        kartlar.append(core::CardRef{QStringLiteral("TBLCARIKAYIT"), b.cariId});
    const BordroFarklari d = bordroFarklari(b);
    for (int i : d.degisenler)
        kartlar.append(core::CardRef{f.satirTablosu, b.satirlar[i].id});
    for (qint64 id : d.silinenler)
        kartlar.append(core::CardRef{f.satirTablosu, id});
    return kartlar;
}

// Compares the lines about to be changed or removed with their present rows and returns the
// refusal text, or nothing when the save may go on. A new slip has no stored lines to conflict
// with.
std::optional<QString> bordroKontrol(core::TfrmDmDac &dm, const BordroFarki &f, const Bordro &b)
{
    if (!b.yuklenen || b.id == 0)
        return std::nullopt;
    const BordroFarklari d = bordroFarklari(b);
    QHash<qint64, const BordroSatiri *> yuklu;
    for (const BordroSatiri &s : b.yuklenen->satirlar)
        yuklu.insert(s.id, &s);
    const QString ad = belgeAdi(f);
    auto gitti = [&](const BordroSatiri &s) {
        return QStringLiteral("Bordronun %1 Nolu %2 kaydı, siz açtıktan sonra başka bir kullanıcı tarafından "
                              "silindi. Bordroyu kapatıp yeniden açın.")
            .arg(s.no.trimmed(), ad);
    };
    for (qint64 id : d.silinenler) {
        // The lookup cannot miss, because removed ids come from the same snapshot.
        const BordroSatiri &s = *yuklu.value(id);
        const std::optional<SatirDurumu> st = satirDurumu(dm, f, id);
        if (!st)
            return gitti(s);
        // A line may leave the slip only while it still has the starting pair. The test uses that
        // pair and not the loaded one, so a line that had moved on before the slip was opened is
        // refused as well.
        if (st->cift != f.ilk)
            return QStringLiteral("%1 Nolu %2 işlem gördüğü için bordrodan çıkarılamaz. Bordroyu kapatıp yeniden "
                                  "açın.")
                .arg(s.no.trimmed(), ad);
    }
    for (int i : d.degisenler) {
        const BordroSatiri &s = b.satirlar[i];
        const BordroSatiri &once = *yuklu.value(s.id);
        const std::optional<SatirDurumu> st = satirDurumu(dm, f, s.id);
        if (!st)
            return gitti(once);
        // A pair that differs from the loaded one means the line was processed in the meantime.
        // Past this test the stored and the loaded pair are the same.
        if (st->cift != once.cift)
            return QStringLiteral("Bordronun %1 Nolu %2 kaydı, siz açtıktan sonra başka bir kullanıcı tarafından "
                                  "işlem gördü (yeri veya durumu değişti). Bordroyu kapatıp yeniden açın.")
                .arg(once.no.trimmed(), ad);
        // A line that has moved on may still get a new description or bank name, but not a new
        // amount, account or currency. As a new account or currency marks all loaded lines as
        // changed, one such line blocks that change for the whole slip.
        if (st->cift != f.ilk &&
            (!ayniTutar(s.tutar, once.tutar) || b.cariId != b.yuklenen->cariId || b.doviz != b.yuklenen->doviz))
            return QStringLiteral("%1 Nolu %2 işlem gördüğü için tutarı, carisi ve dövizi değiştirilemez.")
                .arg(once.no.trimmed(), ad);
    }
    return std::nullopt;
}

// Reads the lines from the database, not from the slip in memory, and stops at the first one that
// has left the starting pair. A slip without lines may be deleted.
std::optional<QString> bordroSilKontrol(core::TfrmDmDac &dm, const BordroFarki &f, qint64 id)
{
    db::Query q(dm.FDTransSORGU,
                QStringLiteral("select %1, %2 from %3 where BORDROID=CAST(:BID AS VARCHAR(20)) order by ID")
                    .arg(f.yerKolonu, f.durumKolonu, f.satirTablosu));
    // BORDROID is compared as text, so the number is passed as a string to match the cast in the
    // query.
    q.setParam(QStringLiteral("BID"), QString::number(id));
    q.open();
    std::optional<QString> ret;
    while (!ret && q.next())
        if (cift(q.value(0).toString(), q.value(1).toString()) != f.ilk)
            ret = f.silmeRet;
    q.close();
    return ret;
}

// Writes header, lines and posting in that order, because lines and posting refer to the header's
// id. It changes b on the way, filling in ids, codes and starting pairs, so the caller must be
// ready to discard b if the transaction fails.
void bordroYaz(core::SaveWriter &w, const BordroFarki &f, Bordro &b)
{
    const core::Session &ses = core::session();
    // One moment is used for the stamps of all rows written here, so header, lines and posting of
    // one save agree.
    const QDateTime simdi = core::auditTime();
    // Has to be taken before the insert below gives b an id. The posting step needs to know later
    // whether the slip existed before this save.
    const bool yeni = b.id == 0;
    const BordroFarklari d = bordroFarklari(b);
    const decimal::Decimal toplam = b.toplam();
    const QString aciklama = b.aciklama.trimmed().left(AciklamaUzunlugu);

    // The header.
    core::Params hp{
        {QStringLiteral("DNMID"), qint32(ses.DonemID)},
        {QStringLiteral("CARIID"), b.cariId},
        {QStringLiteral("TARIH"), core::dateParam(b.tarih)},
        {QStringLiteral("SAAT"), core::timeParam(b.saat)},
        {QStringLiteral("BORDROTIPI"), metin(f.kod)},
        {QStringLiteral("ACIKLAMA"), metin(aciklama)},
        {QStringLiteral("BRDTUTAR"), toplam.toDouble()},
        {QStringLiteral("DOVIZ"), metin(b.doviz)},
        {QStringLiteral("ILGILINOT"), metin(b.ilgiliNot.trimmed().left(NotUzunlugu))},
        {QStringLiteral("SAVEUSER"), metin(ses.KullaniciAdi)},
        {QStringLiteral("SAVEDATE"), simdi},
    };
    if (yeni) {
        // A code is drawn only for a new slip. A stored one is updated with the code it was loaded
        // with.
        b.kod = w.nextCode(f.baslikTablosu, QStringLiteral("BRDKOD"));
        hp.emplace_back(QStringLiteral("BRDKOD"), metin(b.kod));
        b.id = w.insertLarge(f.baslikTablosu,
                             QStringLiteral("INSERT INTO %1 (%2, CARIID, BRDKOD, TARIH, SAAT, BORDROTIPI, ACIKLAMA, "
                                            "BRDTUTAR, DOVIZ, ILGILINOT, SAVEUSER, SAVEDATE) VALUES (:DNMID, :CARIID, "
                                            ":BRDKOD, :TARIH, :SAAT, :BORDROTIPI, :ACIKLAMA, :BRDTUTAR, :DOVIZ, "
                                            ":ILGILINOT, :SAVEUSER, :SAVEDATE) RETURNING ID")
                                 .arg(f.baslikTablosu, f.donemKolonu),
                             hp);
    } else {
        hp.emplace_back(QStringLiteral("BRDKOD"), metin(b.kod));
        hp.emplace_back(QStringLiteral("BID"), b.id);
        w.updateRecord(f.baslikTablosu,
                       QStringLiteral("UPDATE %1 SET %2=:DNMID, CARIID=:CARIID, BRDKOD=:BRDKOD, TARIH=:TARIH, "
                                      "SAAT=:SAAT, BORDROTIPI=:BORDROTIPI, ACIKLAMA=:ACIKLAMA, BRDTUTAR=:BRDTUTAR, "
                                      "DOVIZ=:DOVIZ, ILGILINOT=:ILGILINOT, SAVEUSER=:SAVEUSER, SAVEDATE=:SAVEDATE "
                                      "WHERE ID=:BID")
                           .arg(f.baslikTablosu, f.donemKolonu),
                       hp);
    }

    // Removed lines go first: their codes are not reused, yet a new line never waits behind a deleted row.
    for (qint64 id : d.silinenler)
        w.remove(core::CardRef{f.satirTablosu, id}, QStringLiteral("delete from %1 where ID=:ID").arg(f.satirTablosu),
                 {{QStringLiteral("ID"), id}});

    // The lines keep the header's id as text, unlike the posting, which takes the number.
    const QString bordroId = QString::number(b.id);
    const QTime saat = simdi.time();
    // Cheques and notes differ in two line columns: bank name and IBAN for the one, KEFIL1 and
    // KEFIL2 for the other. Neutral parameter names let one statement and one parameter list serve
    // both.
    const QString ek1 = f.senet ? QStringLiteral("KEFIL1") : QStringLiteral("BANKAADI");
    const QString ek2 = f.senet ? QStringLiteral("KEFIL2") : QStringLiteral("IBANNO");
    auto satirParam = [&](const BordroSatiri &s) {
        const QDate tarih = f.tarihKayitGunu ? simdi.date() : s.tarih;
        // For company slips the values held in the line are ignored: the endorsement is fixed and
        // the debtor is the text from the slip's description.
        const QString asilCiro = f.musteri ? s.asilCiro.trimmed() : AsilCiro::Asil;
        const QString asilBorclu = f.musteri ? s.asilBorclu.trimmed() : f.kendiBorclu;
        return core::Params{
            {QStringLiteral("BORDROID"), metin(bordroId)},
            {QStringLiteral("DNMID"), qint32(ses.DonemID)},
            {QStringLiteral("NO"), metin(s.no.trimmed())},
            {QStringLiteral("TIPI"), metin(f.tipi)},
            {QStringLiteral("ASILCIRO"), metin(asilCiro)},
            {QStringLiteral("ASILBORCLU"), metin(asilBorclu)},
            {QStringLiteral("EK1"), metin(f.senet ? s.kefil1.trimmed() : s.bankaAdi.trimmed())},
            {QStringLiteral("EK2"), metin(f.senet ? s.kefil2.trimmed() : s.ibanNo.trimmed())},
            {QStringLiteral("ACIKLAMA"), metin(s.aciklama.trimmed())},
            {QStringLiteral("CARIID"), b.cariId},
            {QStringLiteral("TARIH"), core::dateParam(tarih)},
            {QStringLiteral("SAAT"), db::Value(saat)},
            {QStringLiteral("VADETARIHI"), core::dateParam(s.vade)},
            {QStringLiteral("DOVIZ"), metin(b.doviz)},
            {QStringLiteral("TUTAR"), s.tutar.value_or(decimal::Decimal()).toDouble()},
            {QStringLiteral("SAVEUSER"), metin(ses.KullaniciAdi)},
            {QStringLiteral("SAVEDATE"), simdi},
        };
    };

    // Changed lines in place by their ID: the pair stays what the operations left.
    if (!d.degisenler.isEmpty()) {
        // The code column is missing from the SET list as well, so a line keeps the code it got
        // when it was inserted.
        const QString sql =
            QStringLiteral("UPDATE %1 SET BORDROID=:BORDROID, DNMID=:DNMID, %2=:NO, TIPI=:TIPI, ASILCIRO=:ASILCIRO, "
                           "ASILBORCLU=:ASILBORCLU, %3=:EK1, %4=:EK2, ACIKLAMA=:ACIKLAMA, %5=:CARIID, %6=:TARIH, "
                           "%7=:SAAT, VADETARIHI=:VADETARIHI, DOVIZ=:DOVIZ, TUTAR=:TUTAR, SAVEUSER=:SAVEUSER, "
                           "SAVEDATE=:SAVEDATE WHERE ID=:ID")
                .arg(f.satirTablosu, f.noKolonu, ek1, ek2, f.cariKolonu(), f.tarihKolonu(), f.saatKolonu());
        for (int i : d.degisenler) {
            core::Params p = satirParam(b.satirlar[i]);
            p.emplace_back(QStringLiteral("ID"), b.satirlar[i].id);
            w.updateRecord(core::CardRef{f.satirTablosu, b.satirlar[i].id}, sql, p);
        }
    }

    // New lines, in grid order, each with the next code of the series.
    if (!d.yeniler.isEmpty()) {
        // QString::arg takes at most nine strings in one call, so the tenth column name follows in
        // a second call and fills the remaining %10.
        const QString sql =
            QStringLiteral("INSERT INTO %1 (BORDROID, DNMID, %2, %3, TIPI, ASILCIRO, ASILBORCLU, %4, %5, ACIKLAMA, "
                           "%6, %7, %8, VADETARIHI, DOVIZ, TUTAR, %9, %10, SAVEUSER, SAVEDATE) VALUES (:BORDROID, "
                           ":DNMID, :KOD, :NO, :TIPI, :ASILCIRO, :ASILBORCLU, :EK1, :EK2, :ACIKLAMA, :CARIID, :TARIH, "
                           ":SAAT, :VADETARIHI, :DOVIZ, :TUTAR, :YER, :DURUM, :SAVEUSER, :SAVEDATE) RETURNING ID")
                .arg(f.satirTablosu, f.kodKolonu, f.noKolonu, ek1, ek2, f.cariKolonu(), f.tarihKolonu(),
                     f.saatKolonu(), f.yerKolonu)
                .arg(f.durumKolonu);
        for (int i : d.yeniler) {
            // A reference, because code, pair and id are stored back into the slip. The snapshot
            // taken at the end needs the id, or the next save would insert the line again.
            BordroSatiri &s = b.satirlar[i];
            s.kod = w.nextCode(f.satirTablosu, f.kodKolonu);
            s.cift = f.ilk;
            core::Params p = satirParam(s);
            p.emplace_back(QStringLiteral("KOD"), metin(s.kod));
            p.emplace_back(QStringLiteral("YER"), metin(f.ilk.yer));
            p.emplace_back(QStringLiteral("DURUM"), metin(f.ilk.durum));
            s.id = w.insertLarge(f.satirTablosu, sql, p);
        }
    }

    // The posting of the total: with the first line, rewritten while there are lines, removed with the last.
    const QString tbl = QStringLiteral("TBLCARIHAR");
    // A new slip without lines has no posting that could be removed.
    if (b.satirlar.isEmpty()) {
        if (!yeni)
            w.removePostings(tbl, b.id, f.modulAdi);
    } else {
        // The side of the account depends on the direction. A customer slip of 500 puts 500 into
        // ALACAK with the code G; a company slip of 500 puts it into BORC with C.
        const QString tutarKolon = f.musteri ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
        const QString gcKod = f.musteri ? QStringLiteral("G") : QStringLiteral("C");
        // Shared by the update and the insert so that both write the same posting. The amount has
        // one parameter name, whichever of the two columns it goes to.
        core::Params ortak{
            {QStringLiteral("CARIID"), b.cariId},
            {QStringLiteral("DNMID"), qint32(ses.DonemID)},
            {QStringLiteral("TARIH"), core::dateParam(b.tarih)},
            {QStringLiteral("SAAT"), core::timeParam(b.saat)},
            {QStringLiteral("MODULADI"), metin(f.modulAdi)},
            {QStringLiteral("ISLEMADI"), metin(f.islemAdi)},
            {QStringLiteral("TUTAR"), toplam.toDouble()},
            {QStringLiteral("DOVIZ"), metin(b.doviz)},
            {QStringLiteral("GCKOD"), metin(gcKod)},
            {QStringLiteral("HACIKLAMA"), metin(b.kod + f.hareketEki)},
            {QStringLiteral("ISLEMTIPI"), metin(f.kod)},
            {QStringLiteral("KULLANICI"), metin(ses.KullaniciAdi)},
            {QStringLiteral("ZAMAN"), simdi},
        };
        // Carries both ways of writing the posting: an UPDATE found by module id and name, and a
        // function that inserts the row under a given code.
        core::PostingWrite pw;
        pw.table = tbl;
        pw.moduleId = b.id;
        pw.moduleName = f.modulAdi;
        pw.updateParams = ortak;
        QString kodAta;
        // For a company cheque slip stored before, the statement begins "SET HRKKOD=:HRKKOD,
        // CARIID=". In the other cases the first placeholder becomes empty and the posting keeps
        // its code.
        if (f.yeniHareketKodu && !yeni) {
            kodAta = QStringLiteral("HRKKOD=:HRKKOD, ");
            pw.updateParams.emplace_back(QStringLiteral("HRKKOD"), metin(w.nextCode(tbl)));
        }
        // Both variants use the same two parameters, so the parameter list does not depend on
        // which columns are stamped.
        const QString damga = f.yeniHareketKodu ? QStringLiteral("EDITUSER=:KULLANICI, EDITDATE=:ZAMAN")
                                                : QStringLiteral("SAVEUSER=:KULLANICI, SAVEDATE=:ZAMAN");
        pw.updateSql = QStringLiteral("UPDATE TBLCARIHAR SET %1CARIID=:CARIID, DNMID=:DNMID, TARIH=:TARIH, SAAT=:SAAT, "
                                      "MODULID=:MDLID, MODULADI=:MODULADI, ISLEMADI=:ISLEMADI, %2=:TUTAR, "
                                      "DOVIZ=:DOVIZ, GCKOD=:GCKOD, ACIKLAMA=:HACIKLAMA, ISLEMTIPI=:ISLEMTIPI, %3 "
                                      "WHERE (MODULID=:MDLID) and (MODULADI=:MDLAD)")
                           .arg(kodAta, tutarKolon, damga);
        const qint64 bid = b.id;
        // Captures copies and not the slip, so the function does not depend on b. The code is an
        // argument here, whereas the update path draws its own.
        pw.insert = [ortak, tutarKolon, bid](core::SaveWriter &sw, const QString &kod) {
            core::Params ip = ortak;
            ip.emplace_back(QStringLiteral("HRKKOD"), db::Value(kod));
            ip.emplace_back(QStringLiteral("MODULID"), bid);
            sw.insertLarge(QStringLiteral("TBLCARIHAR"),
                           QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DNMID, HRKKOD, TARIH, SAAT, MODULID, "
                                          "MODULADI, ISLEMADI, %1, DOVIZ, GCKOD, ACIKLAMA, ISLEMTIPI, SAVEUSER, "
                                          "SAVEDATE) VALUES (:CARIID, :DNMID, :HRKKOD, :TARIH, :SAAT, :MODULID, "
                                          ":MODULADI, :ISLEMADI, :TUTAR, :DOVIZ, :GCKOD, :HACIKLAMA, :ISLEMTIPI, "
                                          ":KULLANICI, :ZAMAN) RETURNING ID")
                               .arg(tutarKolon),
                           ip);
        };
        w.writePosting(pw);
    }

    // From here on the written state is what later changes are measured against. Without this, a
    // second save of the same slip would treat the new lines as new again.
    b.yuklenen = Bordro::Yuklenen{b.cariId, b.doviz, b.satirlar};
}

// Removes the posting and the lines before the header they refer to. The lines are found by the
// slip's id and not by a list in memory, so lines added after loading go too.
void bordroSil(core::SaveWriter &w, const BordroFarki &f, qint64 id)
{
    w.removePostings(QStringLiteral("TBLCARIHAR"), id, f.modulAdi);
    w.remove(f.satirTablosu, QStringLiteral("delete from %1 where BORDROID=CAST(:BID AS VARCHAR(20))").arg(f.satirTablosu),
             {{QStringLiteral("BID"), QString::number(id)}});
    w.remove(f.baslikTablosu, QStringLiteral("delete from %1 where ID=:BID").arg(f.baslikTablosu),
             {{QStringLiteral("BID"), id}});
}

// Returns nothing when the header is missing. Null cells become neutral values: the account 0,
// which the save refuses, and an invalid time.
std::optional<Bordro> bordroOku(core::TfrmDmDac &dm, const BordroFarki &f, qint64 id)
{
    // The queries used below are registered here, so this call comes before the first read.
    cekSorgulariniKaydet();
    const db::RowSet h =
        dm.okuHepsi(f.senet ? Sorgu::QrySntBordroBul : Sorgu::QryCekBordroBul, {{QStringLiteral("BID"), id}});
    if (h.isEmpty())
        return std::nullopt;
    auto hv = [&h](const char *k) { return h.value(0, QString::fromLatin1(k)); };
    Bordro b;
    b.id = id;
    b.kod = hv("BRDKOD").toString().trimmed();
    b.cariId = hv("CARIID").isNull() ? 0 : hv("CARIID").toInt64();
    b.unvan = hv("UNVANSIRKET").toString().trimmed();
    b.tarih = hv("TARIH").toDate();
    b.saat = hv("SAAT").isNull() ? QTime() : hv("SAAT").toTime();
    b.aciklama = hv("ACIKLAMA").toString().trimmed();
    b.doviz = hv("DOVIZ").toString().trimmed();
    b.ilgiliNot = hv("ILGILINOT").toString();
    // Kept with the slip as the state of the header at the time of reading.
    b.damga = core::RecordStamp::of(h, 0);

    const db::RowSet r = dm.okuHepsi(f.senet ? Sorgu::QryBordroSenetleri : Sorgu::QryBordroCekleri,
                                     {{QStringLiteral("BID"), QString::number(id)}});
    // Positions are looked up once for all rows. The guard in t gives empty text for a column that
    // is absent, so one loop serves cheques and notes, though a line has only some of these
    // columns.
    auto col = [&r](const QString &k) { return r.indexOf(k); };
    const int cId = col(QStringLiteral("ID")), cKod = col(f.kodKolonu), cNo = col(f.noKolonu),
              cAc = col(QStringLiteral("ACIKLAMA")), cAsil = col(QStringLiteral("ASILCIRO")),
              cBorclu = col(QStringLiteral("ASILBORCLU")), cBanka = col(QStringLiteral("BANKAADI")),
              cIban = col(QStringLiteral("IBANNO")), cK1 = col(QStringLiteral("KEFIL1")),
              cK2 = col(QStringLiteral("KEFIL2")), cTarih = col(f.tarihKolonu()), cVade = col(QStringLiteral("VADETARIHI")),
              cTutar = col(QStringLiteral("TUTAR")), cYer = col(f.yerKolonu), cDurum = col(f.durumKolonu);
    auto t = [&r](int row, int c) { return c < 0 ? QString() : r.value(row, c).toString().trimmed(); };
    b.satirlar.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        BordroSatiri s;
        s.id = r.value(i, cId).toInt64();
        s.kod = t(i, cKod);
        s.no = t(i, cNo);
        s.aciklama = t(i, cAc);
        s.asilCiro = t(i, cAsil);
        s.asilBorclu = t(i, cBorclu);
        s.bankaAdi = t(i, cBanka);
        s.ibanNo = t(i, cIban);
        s.kefil1 = t(i, cK1);
        s.kefil2 = t(i, cK2);
        s.tarih = r.value(i, cTarih).toDate();
        s.vade = r.value(i, cVade).toDate();
        // A null amount stays empty instead of becoming 0, so eksikHucre can still report it as
        // missing.
        if (!r.value(i, cTutar).isNull())
            s.tutar = core::paraOku(r.value(i, cTutar));
        s.cift = cift(t(i, cYer), t(i, cDurum));
        b.satirlar.append(s);
    }
    // A copy, so later edits of satirlar do not reach the snapshot.
    b.yuklenen = Bordro::Yuklenen{b.cariId, b.doviz, b.satirlar};
    return b;
}

// Builds the request and runs it. The callbacks hold f, b and i by reference, which works because
// the request is local and is used up before this function returns.
core::SaveOutcome bordroKaydet(const BordroFarki &f, Bordro &b, const BordroIstegi &i)
{
    // Set on the caller's slip before the copy is made, so the text remains there even if the save
    // does not succeed.
    if (b.aciklama.trimmed().isEmpty())
        b.aciklama = otomatikAciklama(f, b.unvan);
    // bordroYaz assigns ids and codes as it goes. Working on a copy leaves b without them when the
    // write is rolled back, so the next attempt still sees a new slip as new.
    auto yazilan = std::make_shared<Bordro>(b);
    core::SaveRequest r;
    r.form = i.form;
    r.dateEdit = i.dateEdit;
    r.date = b.tarih;
    r.idEdit = i.idEdit;
    r.table = f.baslikTablosu;
    r.cards = bordroKartlari(f, b);
    r.restoreOnRollback = i.geriAlinir;
    // The write puts the new id into this edit, so it belongs to the fields that are reset after a
    // rollback.
    if (i.idEdit)
        r.restoreOnRollback.append(i.idEdit);
    r.fieldChecks = [&f, &b, &i] {
        if (b.cariId == 0) {
            ui::showMessage(QStringLiteral("Öncelikle ÜNVAN Bilgisini Seçiniz..."), QStringLiteral("Cari Seç"),
                            QMessageBox::Warning);
            return false;
        }
        // Only the first gap is reported, and the form is given its row and column to move the
        // focus there.
        if (const std::optional<EksikHucre> e = eksikHucre(f, b)) {
            ui::showMessage(f.eksikBilgi, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
            if (i.eksikOdak)
                i.eksikOdak(*e);
            return false;
        }
        return true;
    };
    // Compares with the rows in the database, which the field checks do not do. A refusal is
    // thrown as a conflict that carries the text for the user.
    r.lockedChecks = [&f, &b] {
        if (const std::optional<QString> ret = bordroKontrol(*core::frmDmDac, f, b))
            throw core::SaveConflict(*ret);
        return true;
    };
    r.write = [&f, &i, yazilan](core::SaveWriter &w) {
        bordroYaz(w, f, *yazilan);
        if (i.idEdit)
            i.idEdit->setText(QString::number(yazilan->id));
        if (i.yazildi)
            i.yazildi(*yazilan);
    };
    const core::SaveOutcome o = core::saveRecord(r);
    // The copy now holds the ids, the codes and the new snapshot. The stamp is taken over too, so
    // that a further save starts from the state just written and not from the one first loaded.
    if (o == core::SaveOutcome::Done) {
        b = *yazilan;
        if (i.idEdit)
            b.damga = core::loadedStamp(i.idEdit);
    }
    return o;
}

// Checks the permission and the lines in memory before the request is built, so an evident refusal
// comes without the confirmation question. The same rule is tested again on the stored rows in
// lockedChecks.
core::SaveOutcome bordroSilIstegi(const BordroFarki &f, const Bordro &b, const BordroIstegi &i)
{
    if (!core::silmeYetkisi())
        return core::SaveOutcome::Refused;
    auto ilkHalinde = [&f, &b] {
        for (const BordroSatiri &s : b.satirlar)
            if (!s.ilkHalinde(f)) {
                ui::showMessage(f.silmeRet, QStringLiteral("Uyarı"), QMessageBox::Warning);
                return false;
            }
        return true;
    };
    // Both branches require the lines to be in their starting state. Only the company slips test
    // the date here, and before the lines; for the others the date goes along in the request.
    if (f.kilitOnce) {
        if (!core::Kesinlestirme(b.tarih) || !ilkHalinde())
            return core::SaveOutcome::Refused;
    } else if (!ilkHalinde()) {
        return core::SaveOutcome::Refused;
    }
    core::SaveRequest r;
    r.form = i.form;
    r.date = b.tarih;
    r.idEdit = i.idEdit;
    r.table = f.baslikTablosu;
    // The lines are taken from the snapshot and not from the current list, as the deletion
    // concerns the stored rows, including those the user has removed on screen.
    r.cards = {core::CardRef{QStringLiteral("TBLCARIKAYIT"), b.cariId}};
    if (b.yuklenen)
        for (const BordroSatiri &s : b.yuklenen->satirlar)
            r.cards.append(core::CardRef{f.satirTablosu, s.id});
    r.confirmText = QStringLiteral("BORDRO FİŞİ HAREKETLERİYLE BİRLİKTE SİLİNECEKTİR. SİLİNSİN Mİ?");
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    const qint64 id = b.id;
    // Another user may have processed a line since the slip was loaded, which the check in memory
    // cannot see. Here the message is shown directly and false stops the deletion.
    r.lockedChecks = [&f, id] {
        if (const std::optional<QString> ret = bordroSilKontrol(*core::frmDmDac, f, id)) {
            ui::showMessage(*ret, QStringLiteral("Uyarı"), QMessageBox::Warning);
            return false;
        }
        return true;
    };
    r.write = [&f, id](core::SaveWriter &w) { bordroSil(w, f, id); };
    return core::deleteRecord(r);
}

} // namespace cheques
