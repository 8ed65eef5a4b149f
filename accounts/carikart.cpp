/*
 * Builds the account card's SQL from one ordered column list and runs its save and delete through
 * the save writer. Position is the contract: column n, parameter :param n and the nth value in
 * cariKartiYaz must stay in step for insert and update alike. Small queries answer the checks on
 * titles and movements, and the delete runs the movement check itself. The card's three lookup
 * lists share one builder, tanim, which derives their statements from table, column and parameter
 * names.
 */
#include "accounts/carikart.h"

#include "accounts/ledger.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"

namespace accounts {

// A column inserted in the middle shifts those after it, among them positions 37 and 38, which
// cariUpdateSql replaces by number. A new column needs its value at the same position in
// cariKartiYaz.
const QStringList &cariInsertKolonlari()
{
    static const QStringList k = {
        QStringLiteral("CARIKOD"),      QStringLiteral("UNVANSIRKET"),   QStringLiteral("ADISOYADI"),
        QStringLiteral("CARITIPI"),     QStringLiteral("CALISMADRM"),    QStringLiteral("GRUBU"),
        QStringLiteral("BAKIYELIMITTL"), QStringLiteral("BAKIYELIMITDOLAR"), QStringLiteral("BAKIYELIMITEURO"),
        QStringLiteral("KAYITDURUMU"),  QStringLiteral("IKMADRES"),      QStringLiteral("ISADRES"),
        QStringLiteral("FATURAADRESI"), QStringLiteral("IRSALIYEADRES"), QStringLiteral("WEBADRES"),
        QStringLiteral("EMAIL"),        QStringLiteral("ISTELEFON"),     QStringLiteral("FAXTELEFON"),
        QStringLiteral("CEPTEL1"),      QStringLiteral("CEPTEL2"),       QStringLiteral("IL"),
        QStringLiteral("ILCE"),         QStringLiteral("VERGIDAIRE"),    QStringLiteral("VERGINO"),
        QStringLiteral("BANKAADI1"),    QStringLiteral("SUBEADI1"),      QStringLiteral("SUBEKOD1"),
        QStringLiteral("HESAPNO1"),     QStringLiteral("IBANNO1"),       QStringLiteral("SWIFTKODU1"),
        QStringLiteral("BANKAADI2"),    QStringLiteral("SUBEADI2"),      QStringLiteral("SUBEKOD2"),
        QStringLiteral("HESAPNO2"),     QStringLiteral("IBANNO2"),       QStringLiteral("SWIFTKODU2"),
        QStringLiteral("ILGILINOT"),    QStringLiteral("SAVEUSER"),      QStringLiteral("SAVEDATE"),
        QStringLiteral("KARTNO"),
    };
    return k;
}

QString cariInsertSql()
{
    const QStringList &k = cariInsertKolonlari();
    QStringList params;
    // One placeholder per column, counted from 0, so the parameter list follows the column list in
    // length without being edited.
    for (int i = 0; i < k.size(); ++i)
        params << QStringLiteral(":param%1").arg(i);
    return QStringLiteral("INSERT INTO TBLCARIKAYIT (%1) VALUES (%2) RETURNING ID")
        .arg(k.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

QString cariUpdateSql()
{
    // A copy, so the two replacements below do not reach the shared static list the insert is
    // built from.
    QStringList k = cariInsertKolonlari();
    // The update rewrites the edit audit pair where the insert writes the save pair.
    k[37] = QStringLiteral("EDITUSER");
    k[38] = QStringLiteral("EDITDATE");
    QStringList sets;
    for (int i = 0; i < k.size(); ++i)
        sets << QStringLiteral("%1=:param%2").arg(k.at(i)).arg(i);
    return QStringLiteral("UPDATE TBLCARIKAYIT SET %1 WHERE ID=:CKID").arg(sets.join(QLatin1Char(',')));
}

// There is no condition on the ID, so a stored card that is being edited is counted too when its
// title is the one asked for.
qint64 unvanSayisi(core::TfrmDmDac &dm, const QString &unvan)
{
    return dm.kayitKontrol(QStringLiteral("select count(*) as KAYKONT from TBLCARIKAYIT where UNVANSIRKET=:US"),
                           {{QStringLiteral("US"), unvan}});
}

qint64 unvanIlkKartId(core::TfrmDmDac &dm, const QString &unvan)
{
    // QryCariKayKont, the card form's own query.
    db::Query q(dm.FDTransSORGU, QStringLiteral("select * from TBLCARIKAYIT where UNVANSIRKET =:UNV"));
    q.setParam(QStringLiteral("UNV"), unvan);
    q.open();
    qint64 id = 0;
    // The query has no ORDER BY, so when several cards share the title the database decides which
    // comes first.
    if (q.next())
        id = q.value(QStringLiteral("ID")).toInt64();
    q.close();
    return id;
}

qint64 cariHareketSayisi(core::TfrmDmDac &dm, qint64 cariId)
{
    return dm.kayitKontrol(Sql::CariHareketSayisi, {{QStringLiteral("ID"), cariId}});
}

QString sonrakiCariKod(core::TfrmDmDac &dm)
{
    const core::KodSerisi *seri = core::TfrmDmDac::seriBul(QStringLiteral("TBLCARIKAYIT"), QStringLiteral("CARIKOD"));
    // The series is part of the program's own setup and not user data, hence a logic_error instead
    // of a message.
    if (!seri)
        throw std::logic_error("no account code series");
    return dm.sonrakiKod(*seri);
}

// For a stored card the caller must pass every field filled, the code included: the update
// rewrites all the columns, and an empty field overwrites the stored value.
void cariKartiYaz(core::SaveWriter &w, CariKarti &k)
{
    // Kept in a variable because k.id is set by the insert further down.
    const bool yeni = k.id == 0;
    // The code is drawn during the save and not when the form opens, and it replaces whatever the
    // caller had in cariKod.
    if (yeni)
        k.cariKod = sonrakiCariKod(w.dm());
    // In the order of cariInsertKolonlari().
    const QList<db::Value> degerler = {
        k.cariKod,
        k.unvan,
        k.adiSoyadi,
        k.cariTipi,
        k.calismaDurumu,
        k.grubu,
        k.limitTL.toDouble(),
        k.limitDolar.toDouble(),
        k.limitEuro.toDouble(),
        k.kayitDurumu,
        k.ikmAdres,
        k.isAdres,
        k.faturaAdresi,
        k.irsaliyeAdres,
        k.webAdres,
        k.email,
        k.isTelefon,
        k.faxTelefon,
        k.cepTel1,
        k.cepTel2,
        k.il,
        k.ilce,
        k.vergiDaire,
        k.vergiNo,
        k.bankaAdi1,
        k.subeAdi1,
        k.subeKod1,
        k.hesapNo1,
        k.ibanNo1,
        k.swiftKodu1,
        k.bankaAdi2,
        k.subeAdi2,
        k.subeKod2,
        k.hesapNo2,
        k.ibanNo2,
        k.swiftKodu2,
        k.ilgiliNot,
        core::session().KullaniciAdi,
        core::auditTime(),
        k.kartNo,
    };
    core::Params p;
    // Names the values param0 to param39 by position. Both statements use these names, so the same
    // list serves insert and update.
    for (int i = 0; i < degerler.size(); ++i)
        p.emplace_back(QStringLiteral("param%1").arg(i), degerler.at(i));
    const QString tablo = QStringLiteral("TBLCARIKAYIT");
    if (yeni) {
        k.id = w.insertLarge(tablo, cariInsertSql(), p);
        return;
    }
    // The key is bound under its own name, outside the numbered parameters, and only the update
    // has it.
    p.emplace_back(QStringLiteral("CKID"), k.id);
    w.updateRecord(core::CardRef{tablo, k.id}, cariUpdateSql(), p);
}

void cariKartiSil(core::SaveWriter &w, qint64 cariId)
{
    // Counted here whatever the form has checked before. A single movement is enough, and the
    // throw comes before the removal, so the card stays as it was.
    if (cariHareketSayisi(w.dm(), cariId) > 0)
        throw core::SaveConflict(CariHareketliMesaji);
    w.remove(core::CardRef{QStringLiteral("TBLCARIKAYIT"), cariId},
             QStringLiteral("delete from TBLCARIKAYIT where (ID=:CKID)"), {{QStringLiteral("CKID"), cariId}});
}

namespace {

// The arguments are plain literals with Turkish letters, hence fromUtf8 throughout. Most are
// neighbouring strings of the same type, so the compiler does not notice two that are swapped;
// check the order against this signature.
CariTanimi tanim(const char *form, const char *baslik, const char *etiket, const char *kutu, const char *tablo,
                 const char *kolon, const char *sorgu, const char *izgara, const char *bosAd, const char *updId,
                 const char *delId, const char *kullanimKolon, const char *kullanimParam, bool enterTab,
                 bool silSonraYenidenAc)
{
    CariTanimi t;
    t.formAdi = QString::fromUtf8(form);
    t.baslik = QString::fromUtf8(baslik);
    t.etiket = QString::fromUtf8(etiket);
    t.metinKutusu = QString::fromUtf8(kutu);
    t.tablo = QString::fromUtf8(tablo);
    t.kolon = QString::fromUtf8(kolon);
    t.sorgu = QString::fromUtf8(sorgu);
    t.izgaraBasligi = QString::fromUtf8(izgara);
    t.bosAdMesaji = QString::fromUtf8(bosAd);
    t.updateIdParam = QString::fromUtf8(updId);
    t.deleteIdParam = QString::fromUtf8(delId);
    t.kullanimParam = QString::fromUtf8(kullanimParam);
    // Table and column names cannot be bound as SQL parameters and are put into the text, while
    // the name, user and time stay bound. For the type list this gives "INSERT INTO TBLCARITIPI
    // (CARITPI,SAVEUSER,SAVEDATE) ...".
    t.insertSql = QStringLiteral("INSERT INTO %1 (%2,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2) RETURNING ID")
                      .arg(t.tablo, t.kolon);
    // The ID parameter's name comes from the definition: the type list's update ends in "WHERE
    // ID=:CID", while its delete uses :TID.
    t.updateSql = QStringLiteral("UPDATE %1 SET %2=:param0,EDITUSER=:param1,EDITDATE=:param2 WHERE ID=:%3")
                      .arg(t.tablo, t.kolon, t.updateIdParam);
    t.deleteSql = QStringLiteral("delete from %1 where (ID=:%2)").arg(t.tablo, t.deleteIdParam);
    // This is the card's column, which may be spelled differently from the lookup's own. Cards are
    // matched by the name's text, not by an ID of the lookup row.
    const QString uk = QString::fromUtf8(kullanimKolon);
    t.kullanimSql = QStringLiteral("Select Count(TBLCARIKAYIT.%1) As KAYSAY From TBLCARIKAYIT "
                                   "Where TBLCARIKAYIT.%1=:%2")
                        .arg(uk, t.kullanimParam);
    t.enterTab = enterTab;
    t.silSonraYenidenAc = silSonraYenidenAc;
    return t;
}

} // namespace

const CariTanimi &cariTipiTanimi()
{
    // CARITPI is the lookup table's column and CARITIPI the card's; the two spellings are not
    // interchangeable. Enter does not act like Tab in this editor.
    static const CariTanimi t =
        tanim("TfrmCariTipi", "CARİ TİP TANIMLAMA FORMU", "Cari Tipi", "txtCariTipi", "TBLCARITIPI", "CARITPI",
              "QryCariTipi", "Cari Tip Tanımları", "YENİ Butonuna Basarak CARİ TİP Bilgisini Yazıniz.", "CID", "TID",
              "CARITIPI", "CT", false, false);
    return t;
}

const CariTanimi &cariGrupTanimi()
{
    // The lookup column is GRUPADI, but the usage count looks at GRUBU on the card. Update and
    // delete both name their key GID.
    static const CariTanimi t =
        tanim("TfrmCariGrup", "CARİ GRUP TANIMLAMA", "Grup Adı", "txtCariGrup", "TBLCARIGRUPADI", "GRUPADI",
              "QryCariGrupAdi", "Grup Tanımları", "YENİ Butonuna Basarak CARİ GRUP Bilgisini Yazıniz.", "GID", "GID",
              "GRUBU", "CG", true, false);
    return t;
}

const CariTanimi &cariCalDrmTanimi()
{
    // Lookup and card use the same column name here. This is the only one of the three definitions
    // that sets silSonraYenidenAc.
    static const CariTanimi t = tanim("TfrmCariCalDrm", "CARİ ÇALIŞMA DURUMU", "Çalışma Durumu", "txtCalismaDurumu",
                                      "TBLCARICALDRM", "CALISMADRM", "QryCariCalDrm", "Çalışma Durumları",
                                      "YENİ Butonuna Basarak ÇALIŞMA DURUMU Bilgisini Yazıniz.", "CID", "CID",
                                      "CALISMADRM", "CD", true, true);
    return t;
}

} // namespace accounts
