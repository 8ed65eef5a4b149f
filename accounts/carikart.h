#pragma once

// The account card TBLCARIKAYIT and its three lookup name lists: the columns the card editor writes, the
// checks before a save or delete, the next account code, and the usage count of a lookup name.

#include "platform/decimal/decimal.h"

#include <QString>
#include <QStringList>

namespace core {
class SaveWriter;
class TfrmDmDac;
} // namespace core

namespace accounts {

// The columns of the card's INSERT, in the order of :param0 .. :param39.
const QStringList &cariInsertKolonlari();
// "INSERT INTO TBLCARIKAYIT (...) VALUES (:param0,...,:param39) RETURNING ID".
QString cariInsertSql();
// "UPDATE TBLCARIKAYIT SET CARIKOD=:param0, ... ILGILINOT=:param36,EDITUSER=:param37,EDITDATE=:param38,
// KARTNO=:param39 WHERE ID=:CKID".
QString cariUpdateSql();

// Cards carrying exactly that title ("select count(*) as KAYKONT from TBLCARIKAYIT where UNVANSIRKET=:US").
qint64 unvanSayisi(core::TfrmDmDac &dm, const QString &unvan);
// The ID of the first card the title query returns ("select * from TBLCARIKAYIT where UNVANSIRKET =:UNV");
// 0 when none.
qint64 unvanIlkKartId(core::TfrmDmDac &dm, const QString &unvan);
// Movements of a card ("select count(*) as KAYKONT from TBLCARIHAR where CARIID=:ID").
qint64 cariHareketSayisi(core::TfrmDmDac &dm, qint64 cariId);
// The next account code after the card with the highest ID ("CR0000000000001" for the first card).
QString sonrakiCariKod(core::TfrmDmDac &dm);

// The refusal of a card delete while the card has movements.
inline const QString CariHareketliMesaji = QStringLiteral("Hareketi olan CARİ KAYIT silinemez");

// What a save of the card writes (texts as the form shows them, trimmed).
struct CariKarti
{
    qint64 id = 0;   // 0: a new card
    QString cariKod; // drawn for a new card
    QString unvan, adiSoyadi, cariTipi, calismaDurumu, grubu;
    decimal::Decimal limitTL, limitDolar, limitEuro;
    QString kayitDurumu;
    QString ikmAdres, isAdres, faturaAdresi, irsaliyeAdres, webAdres, email;
    QString isTelefon, faxTelefon, cepTel1, cepTel2;
    QString il, ilce, vergiDaire, vergiNo;
    QString bankaAdi1, subeAdi1, subeKod1, hesapNo1, ibanNo1, swiftKodu1;
    QString bankaAdi2, subeAdi2, subeKod2, hesapNo2, ibanNo2, swiftKodu2;
    QString ilgiliNot, kartNo;
};

// Writes the card inside the save's transaction; a new card gets its CARIKOD and its id here.
void cariKartiYaz(core::SaveWriter &w, CariKarti &k);
// Deletes the card; one with movements is refused with CariHareketliMesaji (core::SaveConflict).
void cariKartiSil(core::SaveWriter &w, qint64 cariId);

// One of the three lookup name lists of the card.
struct CariTanimi
{
    QString formAdi;       // TfrmCariTipi
    QString baslik;        // form caption
    QString etiket;        // label of the text box
    QString metinKutusu;   // txtCariTipi
    QString tablo;         // TBLCARITIPI
    QString kolon;         // CARITPI
    QString sorgu;         // QryCariTipi
    QString izgaraBasligi; // the grid column's caption
    QString bosAdMesaji;   // the empty-name message
    QString insertSql;
    QString updateSql;     // ends in "WHERE ID=:<id parameter>"
    QString updateIdParam;
    QString deleteSql;
    QString deleteIdParam;
    QString kullanimSql;   // count of the cards carrying a name, as KAYSAY
    QString kullanimParam;
    bool enterTab = true;  // Enter moves the focus like Tab
    bool silSonraYenidenAc = false; // the working-state editor reopens its query inside the delete
};
const CariTanimi &cariTipiTanimi();
const CariTanimi &cariGrupTanimi();
const CariTanimi &cariCalDrmTanimi();

} // namespace accounts
