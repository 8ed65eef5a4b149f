#pragma once

// The income and expense names (TBLGELIRADI / TBLGIDERADI) that money movements copy into ISLEMADI, and the
// data-module queries that list them in the order of entry.

#include <QString>

namespace ui {
class LookupCombo;
}

namespace core {

namespace Sorgu {
inline const QString QryGelirAdi = QStringLiteral("QryGelirAdi");
inline const QString QryGiderAdi = QStringLiteral("QryGiderAdi");
} // namespace Sorgu

namespace Sql {
inline const QString QryGelirAdi = QStringLiteral("select * from TBLGELIRADI Order By ID");
inline const QString QryGiderAdi = QStringLiteral("select * from TBLGIDERADI Order By ID");
} // namespace Sql

// One of the two name lists.
struct IslemAdiTanimi
{
    QString formAdi;     // TfrmGelirIslemAdi
    QString globalAdi;   // frmGelirIslemAdi
    QString baslik;      // "GELİR ADI TANIMLAMA"
    QString tablo;       // TBLGELIRADI
    QString kolon;       // GELIRADI
    QString kutu;        // txtGelirAdi
    QString etiket;      // "Gelir Adı"
    QString sorgu;       // QryGelirAdi
    QString barYonetici; // barMngGelirAdi
    QString bosAdMesaji;
    QString insertSql;
    QString updateSql;   // WHERE ID=:GID
    QString deleteSql;
    QString deleteIdParam; // GEID / GIID
    bool denetimKolonlari = false; // the expense grid also carries the hidden audit columns
};
const IslemAdiTanimi &gelirAdiTanimi();
const IslemAdiTanimi &giderAdiTanimi();

// Registers QryGelirAdi and QryGiderAdi with the data module's catalogue (once).
void gelirGiderSorgulariniKaydet();

// Fills an "İşlem Adı" box with the income (or expense) names, keeping what it holds or what was typed in it;
// without a connection it keeps only that (typed text is accepted without the names).
void islemAdlariniDoldur(ui::LookupCombo &kutu, bool gelir);

} // namespace core
