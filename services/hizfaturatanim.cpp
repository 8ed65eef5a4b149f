/*
 * Checks, stores, deletes and counts the uses of service definitions, and turns one into an
 * invoice line. A save runs tanimKontrol first and then tanimYaz, which does not check again; a
 * delete is preceded by tanimKullanimi, because tanimSil does not look for lines that name the
 * definition.
 */
#include "services/hizfaturatanim.h"

#include "core/session.h"
#include "services/hizfatura.h"

namespace services {

std::optional<QString> tanimKontrol(const HizFaturaTanimi &t)
{
    if (t.kod.trimmed().isEmpty() || t.stokCinsi.trimmed().isEmpty())
        return TanimEksikMesaji;
    if (std::optional<QString> b = birimKontrol(t.birim))
        return b;
    return std::nullopt;
}

void tanimYaz(core::SaveWriter &w, HizFaturaTanimi &t)
{
    const core::Session &s = core::session();
    // One user and time pair serves both statements: it fills SAVEUSER and SAVEDATE on insert,
    // EDITUSER and EDITDATE on update.
    core::Params p = {{QStringLiteral("KOD"), t.kod.trimmed()},
                      {QStringLiteral("STOKCINSI"), t.stokCinsi.trimmed()},
                      {QStringLiteral("BIRIM"), t.birim.trimmed()},
                      {QStringLiteral("KULLANICI"), s.KullaniciAdi},
                      {QStringLiteral("ZAMAN"), core::auditTime()}};
    if (t.id == 0) {
        // The new id goes back into t, so saving the same object again takes the update path.
        t.id = w.insertLarge(QStringLiteral("TBLHIZFATTNM"),
                             QStringLiteral("INSERT INTO TBLHIZFATTNM (KOD,STOKCINSI,BIRIM,SAVEUSER,SAVEDATE) VALUES "
                                            "(:KOD,:STOKCINSI,:BIRIM,:KULLANICI,:ZAMAN) RETURNING ID"),
                             p);
        return;
    }
    p.emplace_back(QStringLiteral("HID"), t.id);
    w.updateRecord(QStringLiteral("TBLHIZFATTNM"),
                   QStringLiteral("UPDATE TBLHIZFATTNM SET KOD=:KOD,STOKCINSI=:STOKCINSI,BIRIM=:BIRIM,"
                                  "EDITUSER=:KULLANICI,EDITDATE=:ZAMAN WHERE (ID=:HID)"),
                   p);
}

void tanimSil(core::SaveWriter &w, qint64 id)
{
    w.remove(QStringLiteral("TBLHIZFATTNM"), QStringLiteral("delete from TBLHIZFATTNM where (ID=:HID)"),
             {{QStringLiteral("HID"), id}});
}

qint64 tanimKullanimi(core::TfrmDmDac &dm, qint64 id)
{
    return dm.kayitSay(Sql::QryHizFatTnmKullanim, {{QStringLiteral("TNID"), id}});
}

int tanimSatiriEkle(ui::MemTable &satirlar, const HizFaturaTanimi &t)
{
    // Code, description and unit are copied as text beside TNMID. FIYAT stays unset, and the
    // line's amounts count it as 0 until a price is entered.
    const int r = satirlar.appendRow();
    satirlar.setValue(r, QStringLiteral("FATID"), qint64(0));
    satirlar.setValue(r, QStringLiteral("TNMID"), t.id);
    satirlar.setValue(r, QStringLiteral("KOD"), t.kod.trimmed());
    satirlar.setValue(r, QStringLiteral("CINS"), t.stokCinsi.trimmed());
    satirlar.setValue(r, QStringLiteral("BIRIM"), t.birim.trimmed());
    satirlar.setValue(r, QStringLiteral("MIKTAR"), 1.0);
    satirlar.setValue(r, QStringLiteral("KDV"), 18.0);
    return r;
}

} // namespace services
