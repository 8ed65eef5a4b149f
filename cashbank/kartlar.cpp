/*
 * Writes and deletes the cards of cash boxes, bank accounts and banks through a SaveWriter, and
 * runs a card's delete from a form. An id of 0 means a new card, whose ID and code come back in
 * the caller's struct. Cash box and account cards share two rules: marking one as default first
 * clears the mark on the others, and a card with movements is not deleted. hareketliKartiSil
 * counts the movements ahead of the request to tell the user early, while the delete functions for
 * these two count for themselves inside the write.
 */
#include "cashbank/kartlar.h"

#include "cashbank/kasa.h"
#include "core/kayitcubugu.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/message.h"

#include <QLineEdit>

namespace cashbank {

namespace {

// The two values the card writers put into KAYITDURUM themselves; a save compares the card's
// status with the first as exact text.
const QString kVarsayilan = QStringLiteral("Varsayılan");
const QString kDiger = QStringLiteral("Diğer");

const QString kKasa = QStringLiteral("TBLKASAKAYIT");
const QString kHesap = QStringLiteral("TBLBNKHESAPKAYIT");
const QString kBanka = QStringLiteral("TBLBANKAKAYIT");

} // namespace

qint64 kasaHareketSayisi(core::TfrmDmDac &dm, qint64 kasaId)
{
    return dm.kayitKontrol(Sql::KasaHareketSayisi, {{QStringLiteral("ID"), kasaId}});
}

// The reset has no WHERE and so touches this box too; it must run before the box's own row is
// written, or it would wipe the new mark. With box 1 as default, saving box 2 as default sets both
// to "Diğer" and then box 2 to "Varsayılan". Saving a box with another status resets nothing, so
// there may be no default at all.
void kasaKartiYaz(core::SaveWriter &w, KasaKarti &k)
{
    // At most one default box.
    if (k.kayitDurum == kVarsayilan)
        w.update(kKasa, QStringLiteral("UPDATE TBLKASAKAYIT SET KAYITDURUM=:param0"),
                 {{QStringLiteral("param0"), kDiger}});
    const core::Session &s = core::session();
    // Only a new box draws a code. An edit writes `k.kasaKodu` back as it stands, so the caller
    // must pass the stored code along.
    if (k.id == 0) {
        k.kasaKodu = w.nextCode(kKasa, QStringLiteral("KASAKOD"));
        k.id = w.insertLarge(kKasa,
                             QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM,SAVEUSER,"
                                            "SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5) "
                                            "RETURNING ID"),
                             {{QStringLiteral("param0"), k.kasaKodu},
                              {QStringLiteral("param1"), k.kasaAdi},
                              {QStringLiteral("param2"), k.aciklama},
                              {QStringLiteral("param3"), k.kayitDurum},
                              {QStringLiteral("param4"), s.KullaniciAdi},
                              {QStringLiteral("param5"), core::auditTime()}});
        return;
    }
    // SAVEUSER and SAVEDATE are left out, so an edit keeps the record of who created the box and
    // when.
    w.updateRecord(core::CardRef{kKasa, k.id},
                   QStringLiteral("UPDATE TBLKASAKAYIT SET KASAKOD=:param0,KASAADI=:param1,ACIKLAMA=:param2,"
                                  "KAYITDURUM=:param3,EDITUSER=:param4,EDITDATE=:param5 WHERE ID=:KID"),
                   {{QStringLiteral("param0"), k.kasaKodu},
                    {QStringLiteral("param1"), k.kasaAdi},
                    {QStringLiteral("param2"), k.aciklama},
                    {QStringLiteral("param3"), k.kayitDurum},
                    {QStringLiteral("param4"), s.KullaniciAdi},
                    {QStringLiteral("param5"), core::auditTime()},
                    {QStringLiteral("KID"), k.id}});
}

// Counts the movements at the moment of the delete, so one entered after the form's own check
// still stops it. The exception is thrown before the delete statement is issued.
void kasaKartiSil(core::SaveWriter &w, qint64 kasaId)
{
    if (kasaHareketSayisi(w.dm(), kasaId) > 0)
        throw core::SaveConflict(KasaHareketliMesaji);
    w.remove(core::CardRef{kKasa, kasaId}, QStringLiteral("delete from TBLKASAKAYIT where (ID=:KID)"),
             {{QStringLiteral("KID"), kasaId}});
}

// Counts over the whole movement table, with no filter on period or kind: a single old movement is
// enough to keep the account.
qint64 bnkHesapHareketSayisi(core::TfrmDmDac &dm, qint64 hesapId)
{
    return dm.kayitKontrol(QStringLiteral("select count(*) as KAYKONT from TBLBNKHESAPHAR where HESAPID=:ID"),
                           {{QStringLiteral("ID"), hesapId}});
}

void bnkHesapKartiYaz(core::SaveWriter &w, BnkHesapKarti &k)
{
    // Same order as for the cash box: the reset covers the whole table, so this account's own
    // status has to be written after it.
    if (k.kayitDurum == kVarsayilan)
        w.update(kHesap, QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET KAYITDURUM=:param0"),
                 {{QStringLiteral("param0"), kDiger}});
    k.hesapKodu = w.nextCode(kHesap, QStringLiteral("HSPKOD"));
    // One list for both statements, matched by number: param7 and param8 land in SAVEUSER and
    // SAVEDATE on an insert, in EDITUSER and EDITDATE on an update. A column added to one
    // statement shifts the numbers in both.
    core::Params p = {
        {QStringLiteral("param0"), k.hesapKodu},       {QStringLiteral("param1"), k.bankaAdi},
        {QStringLiteral("param2"), k.ibanNo},          {QStringLiteral("param3"), k.hesapNo},
        {QStringLiteral("param4"), k.swiftKodu},       {QStringLiteral("param5"), k.kesOran.toDouble()},
        {QStringLiteral("param6"), k.kayitDurum},      {QStringLiteral("param7"), core::session().KullaniciAdi},
        {QStringLiteral("param8"), core::auditTime()},
    };
    if (k.id == 0) {
        k.id = w.insertLarge(kHesap,
                             QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD,BANKAADI,IBANNO,HESAPNO,SWIFTKODU,"
                                            "KESORAN,KAYITDURUM,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,"
                                            ":param3,:param4,:param5,:param6,:param7,:param8) RETURNING ID"),
                             p);
        return;
    }
    // The key is added only now, as the INSERT above has no :HID.
    p.emplace_back(QStringLiteral("HID"), k.id);
    w.updateRecord(core::CardRef{kHesap, k.id},
                   QStringLiteral("UPDATE TBLBNKHESAPKAYIT SET HSPKOD=:param0,BANKAADI=:param1,IBANNO=:param2,"
                                  "HESAPNO=:param3,SWIFTKODU=:param4,KESORAN=:param5,KAYITDURUM=:param6,"
                                  "EDITUSER=:param7,EDITDATE=:param8 WHERE ID=:HID"),
                   p);
}

// Follows the cash box rule: a movement found at this point throws SaveConflict and the account
// stays.
void bnkHesapKartiSil(core::SaveWriter &w, qint64 hesapId)
{
    if (bnkHesapHareketSayisi(w.dm(), hesapId) > 0)
        throw core::SaveConflict(HesapHareketliMesaji);
    w.remove(core::CardRef{kHesap, hesapId}, QStringLiteral("delete from TBLBNKHESAPKAYIT where (ID=:HID)"),
             {{QStringLiteral("HID"), hesapId}});
}

// A bank has no default mark, so no other row changes here.
void bankaKartiYaz(core::SaveWriter &w, BankaKarti &k)
{
    // Drawn for a new bank only; on an edit param0 carries the code the caller passed in, which
    // must be the stored one.
    if (k.id == 0)
        k.bankaKodu = w.nextCode(kBanka, QStringLiteral("BNKKOD"));
    core::Params p = {
        {QStringLiteral("param0"), k.bankaKodu},       {QStringLiteral("param1"), k.bankaAdi},
        {QStringLiteral("param2"), k.subeAdi},         {QStringLiteral("param3"), k.subeKodu},
        {QStringLiteral("param4"), k.telefon},         {QStringLiteral("param5"), k.musSorumlu},
        {QStringLiteral("param6"), k.sorumluCepTel},   {QStringLiteral("param7"), core::session().KullaniciAdi},
        {QStringLiteral("param8"), core::auditTime()},
    };
    if (k.id == 0) {
        k.id = w.insertLarge(kBanka,
                             QStringLiteral("INSERT INTO TBLBANKAKAYIT (BNKKOD,BANKAADI,SUBEADI,SUBEKODU,TELEFON1,"
                                            "MUSSORUMLU,SORUMLUCEPTEL,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,"
                                            ":param2,:param3,:param4,:param5,:param6,:param7,:param8) RETURNING ID"),
                             p);
        return;
    }
    // The INSERT shares this list but has no :BID, so the key joins it only after the insert
    // branch has returned.
    p.emplace_back(QStringLiteral("BID"), k.id);
    // A bank deleted meanwhile changes no row: that is no save.
    w.updateRecord(core::CardRef{kBanka, k.id},
                   QStringLiteral("UPDATE TBLBANKAKAYIT SET BNKKOD=:param0,BANKAADI=:param1,SUBEADI=:param2,"
                                  "SUBEKODU=:param3,TELEFON1=:param4,MUSSORUMLU=:param5,SORUMLUCEPTEL=:param6,"
                                  "EDITUSER=:param7,EDITDATE=:param8 WHERE ID=:BID"),
                   p);
}

// Works without a movement count: bank movements refer to an account card through HESAPID, not to
// a bank card.
void bankaKartiSil(core::SaveWriter &w, qint64 bankaId)
{
    w.remove(core::CardRef{kBanka, bankaId}, QStringLiteral("delete from TBLBANKAKAYIT where (ID=:BID)"),
             {{QStringLiteral("BID"), bankaId}});
}

// Deletes the card named by the form's hidden id, with the count and the delete supplied by the
// caller as functions. A card in use is reported before the confirmation question is put, so the
// user is not asked about a delete that cannot go through.
core::SaveOutcome hareketliKartiSil(const HareketliKartSilme &k)
{
    const qint64 id = core::gizliId(k.idEdit);
    // The early count needs the delete right, a connection and a stored card. When one of them is
    // missing, the request goes straight on to core::deleteRecord.
    if (core::session().YetkiSil == 1 && core::frmDmDac && id != 0) {
        try {
            if (k.hareketSayisi(*core::frmDmDac, id) > 0) {
                ui::showMessage(k.hareketliMesaji, k.baslik, QMessageBox::Warning);
                return core::SaveOutcome::Refused;
            }
        } catch (const db::Error &e) {
            // A failed count says nothing about the movements, so the delete stops here instead of
            // going on as if there were none.
            ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
            return core::SaveOutcome::Refused;
        }
    }
    core::SaveRequest r;
    r.form = k.form;
    // Cards carry no movement date, so the request is marked as having none.
    r.hasDate = false;
    r.idEdit = k.idEdit;
    r.table = k.tablo;
    r.confirmText = k.soru;
    r.confirmTitle = k.baslik;
    // Copies the function and the id into the closure, so the write does not reach back into `k`
    // or read the id box again.
    r.write = [sil = k.sil, id](core::SaveWriter &w) { sil(w, id); };
    return core::deleteRecord(r);
}

} // namespace cashbank
