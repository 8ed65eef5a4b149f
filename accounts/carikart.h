#pragma once

// The account card TBLCARIKAYIT and its three lookup name lists: the columns the card editor writes, the
// checks before a save or delete, the next account code, and the usage count of a lookup name.

#include <QString>
#include <QStringList>

namespace core {
class TfrmDmDac;
}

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
