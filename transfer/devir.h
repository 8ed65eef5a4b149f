#pragma once
// The year carry-over of tab 2: the master tables copied from last year's database into a new one with their
// ids, each table's generator moved to the old value, the first period, the users with the Admin rights, the
// opening balances (acilis.h) and at the end the indexes. The old database is read in one read-only snapshot,
// so that cards, open cheques and balances come from one moment while Velmora may still write it; every write
// to the new one goes through one transaction, committed after each table and each group of openings.
//
// Every failure is collected: a table or an opening that fails is rolled back alone, named in the result, and
// the run goes on with the next step.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace transfer {

// The three tick groups of tab 2, item by item (every item ticked when the window opens).
struct DevirSecenekleri {
    // cgCariler
    bool cariKayitlar = true;  // TBLCARIKAYIT
    bool cariBakiyeler = true; // the account openings, only when the cards were copied now
    bool cariGruplar = true;   // TBLCARIGRUPADI
    bool cariTipi = true;      // TBLCARITIPI
    // cgStoklar
    bool stokKayitlari = true; // TBLSTOKKAYIT
    bool fiyatlar = true;      // TBLSTOKFIYAT
    bool stokDurumlari = true; // the stock opening slip
    bool depolar = true;       // TBLSTOKDEPO
    bool stokGruplari = true;  // TBLSTOKGRUP
    bool stokBirimleri = true; // TBLSTOKBIRIM
    // cgDigerleri
    bool cekler = true;            // TBLCEKKAYIT, open ones
    bool senetler = true;          // TBLSENETKAYIT, open ones
    bool kasalar = true;           // TBLKASAKAYIT
    bool kasaDurumlari = true;     // the cash openings, only when the boxes were copied now
    bool hesaplar = true;          // TBLBNKHESAPKAYIT
    bool hesapDurumlari = true;    // the bank openings, only when the accounts were copied now
    bool bankalar = true;          // TBLBANKAKAYIT
    bool hizmetTanimlari = true;   // TBLHIZFATTNM
    bool kullanicilar = true;      // TBLKULLKAYIT (then the Admin rights, ticked or not)
    bool notlar = true;            // TBLNOTTAKIP, active ones
    bool kullaniciMenuleri = true; // TBLMENUKULLANICI
    bool gelirAdi = true;          // TBLGELIRADI
    bool giderAdi = true;          // TBLGIDERADI
};

// The captions of the groups' items, in their order.
QStringList cariSecenekleri();
QStringList stokSecenekleri();
QStringList digerSecenekleri();
// The options from the groups' ticks (item 0 in bit 0).
DevirSecenekleri seceneklerdenMaske(quint64 cariler, quint64 stoklar, quint64 digerleri);

struct DevirGirdisi {
    DevirSecenekleri secenekler;
    // The first period row, written only when the new database has no period yet.
    QDate baslama;
    QDate bitis;
};

// What a run did, for the closing message and the log.
struct DevirSonucu {
    qint32 donemId = 0;          // the new database's active period, which the openings carry
    QDate donemBaslama;          // and its start, their date
    QStringList aktarilanlar;    // "Cari Kayıtlar (TBLCARIKAYIT): 12 kayıt"
    QStringList atlananlar;      // a guarded table refused, the carried slip found again: its text
    QStringList hatalar;         // what failed: "<item> (<table>): <reason>"
    bool basarili() const { return hatalar.isEmpty() && atlananlar.isEmpty(); }
    // The closing message: the success sentence only when everything ticked went in, else what did not.
    QString kapanisMetni() const;
};

inline const QString kDevirBasarili =
    QStringLiteral("Seçmiş Olduğunuz Seçeneklere Göre Devir İşlemi Başarı İle Tamamlanmıştır.");
inline const QString kDevirBasligi = QStringLiteral("Veri Tabanı Devri");
inline const QString kVeriTabaniBasligi = QStringLiteral("Veri Tabanı");

// What the run tells while it works.
struct DevirIzleyici {
    // The step under way (its caption), steps done and all steps; rows: rows written in the step so far.
    std::function<void(const QString &adim, int yapilan, int toplam, qint64 satir)> ilerleme;
    // A line of the log.
    std::function<void(const QString &satir)> gunluk;
    // A guard's refusal, shown as it happens (caption "Veri Tabanı").
    std::function<void(const QString &metin)> uyari;
};

// Runs the carry-over from eski (only read) into yeni. Both must be attached; nothing here throws for a step's
// failure, which goes into the result.
DevirSonucu devret(db::Connection &eski, db::Connection &yeni, const DevirGirdisi &girdi,
                   const DevirIzleyici &izleyici = {});

// The attachments to the connection's database other than this one (Velmora on this computer, a terminal
// through the server, another tool): the carry-over refuses a new database anyone else has open.
int digerBaglantilar(db::Connection &connection);

// Whether the two paths name one file (the same file reached by two spellings or links included).
bool ayniDosya(const QString &a, const QString &b);

// The tables a run copies, in the order of its steps: (table, columns copied), for tests and the benchmark.
struct KopyaTablosu {
    QString tablo;
    QStringList kolonlar;
    QString denetimMetni; // the guard's text; empty for the two tables emptied before their copy
    QString kosul;        // the rows read; empty for all
};
const QVector<KopyaTablosu> &kopyaTablolari();

} // namespace transfer
