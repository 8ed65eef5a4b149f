/*
 * Builds real rows for the cheque and note tests, runs one operation on them and reads the tables
 * back, so a test compares stored data and not only return values. The usual path is to insert an
 * instrument with belge, describe an operation with istek, save it with kaydet, then check the
 * pair with cift or the rows with satirlar. The IDs filled in by SetUp serve as the parties and
 * targets of those operations. A test that needs the record lock calls kilitle after its preparing
 * saves, because the lock stays in the shared session and later saves meet it.
 */
#pragma once

// Cheques and notes written directly in their starting pair with their entry posting, two accounts, the default
// cash box and bank account and one more of each, and the operation's save run as the dialog runs it.

#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "cheques/cekislem.h"
#include "core/session.h"
#include "tests/cashbank/cashbank_fixture.h"

#include <QLineEdit>
#include <QStringList>

namespace test {

// GoogleTest constructs a new object for each test, so the IDs held here never carry over from one
// test to the next.
class CekTest : public CashTest
{
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        // The state text separates the two accounts: the form tests expect this one as the preset
        // target, while the other proves that a stored target wins over the default.
        anaHesap = hesap(QStringLiteral("ANA BANKA"), QStringLiteral("Varsayılan"));
        digerHesap = hesap(QStringLiteral("İKİNCİ BANKA"), QStringLiteral("Diğer"));
        digerKasa = kasa(QStringLiteral("ŞUBE KASA"));
        musteri = kart(QStringLiteral("ALICI TİCARET"));
        tedarikci = kart(QStringLiteral("SATICI LTD"));
        // These two calls follow the inserts because the account cards were written by plain SQL;
        // made earlier, they would run before those cards exist.
        cashbank::hesapKartiYazildi();
        cashbank::kasaVarsayilanYenile();
    }

    qint64 hesap(const QString &ad, const QString &durum)
    {
        return insertId(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KAYITDURUM) VALUES ('', :A, :D) "
                                       "RETURNING ID"),
                        {{QStringLiteral("A"), ad}, {QStringLiteral("D"), durum}});
    }

    static QString tabloAdi(cheques::Belge b) { return ledgers::cek::tablo(b).tablo; }

    // An instrument in its starting pair, received from `musteri` (customer's) or given to `tedarikci` (own),
    // entered on `giris` and due on `vade`, with its entry posting on the account (a due state "D").
    qint64 belge(cheques::Belge b, cheques::Tip tip, double tutar = 1500, const QDate &giris = QDate::currentDate(),
                 const QDate &vade = QDate::currentDate().addDays(30), const QString &no = QStringLiteral("7001"),
                 bool girisKaydi = true)
    {
        const ledgers::cek::Tablo &t = ledgers::cek::tablo(b);
        // This flag picks the side everywhere below. A customer's cheque of 1500 gets musteri and
        // giris in the ALCARI columns, nulls in the VERCARI columns, and a posting with ALACAK
        // 1500, GCKOD G and ISLEMTIPI CG; an own cheque mirrors this with tedarikci, BORC, C and
        // CC.
        const bool m = tip == cheques::Tip::Musteri;
        const ledgers::cek::Cift c = ledgers::cek::baslangic(tip);
        // Table and column names come from the descriptor, so one statement serves cheques and
        // notes. An invalid vade is stored as null, which is how tests ask for an instrument
        // without a due date.
        const qint64 id = insertId(
            QStringLiteral("INSERT INTO %1 (DNMID,%2,%3,TIPI,ALCARIID,ALCARITARIH,VERCARIID,VERCARITARIH,ASILCIRO,"
                           "ASILBORCLU,VADETARIHI,TUTAR,DOVIZ,%4,%5,SAVEUSER,SAVEDATE) VALUES (1,:KOD,:NO,:TIP,:AL,:ALT,"
                           ":VER,:VERT,'A','BORÇLU',:VADE,:TUTAR,'TL',:YER,:DURUM,'Admin',:ZAMAN) RETURNING ID")
                .arg(t.tablo, t.kodKolonu, t.noKolonu, t.yerKolonu, t.durumKolonu),
            {{QStringLiteral("KOD"), QStringLiteral("KOD-%1").arg(no)},
             {QStringLiteral("NO"), no},
             {QStringLiteral("TIP"), ledgers::cek::tipKodu(tip)},
             {QStringLiteral("AL"), m ? db::Value(musteri) : db::Value()},
             {QStringLiteral("ALT"), m ? db::Value(giris) : db::Value()},
             {QStringLiteral("VER"), m ? db::Value() : db::Value(tedarikci)},
             {QStringLiteral("VERT"), m ? db::Value() : db::Value(giris)},
             {QStringLiteral("VADE"), vade.isValid() ? db::Value(vade) : db::Value()},
             {QStringLiteral("TUTAR"), tutar},
             {QStringLiteral("YER"), c.yer},
             {QStringLiteral("DURUM"), c.durum},
             {QStringLiteral("ZAMAN"), QDateTime(giris, QTime(9, 0))}});
        // The posting finds its instrument through MODULID together with MODULADI, so it needs the
        // ID returned by the insert above.
        if (girisKaydi)
            exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,MODULID,MODULADI,ISLEMADI,BORC,"
                                "ALACAK,DOVIZ,VADESI,VADEDRM,GCKOD,ISLEMTIPI) VALUES (:C,1,'CH',:T,:M,:MA,'',:B,:A,"
                                "'TL',:V,'D',:G,:I)"),
                 {{QStringLiteral("C"), m ? musteri : tedarikci},
                  {QStringLiteral("T"), giris},
                  {QStringLiteral("M"), id},
                  {QStringLiteral("MA"), m ? t.girisModulu : t.sirketModulu},
                  {QStringLiteral("B"), m ? db::Value() : db::Value(tutar)},
                  {QStringLiteral("A"), m ? db::Value(tutar) : db::Value()},
                  {QStringLiteral("V"), vade.isValid() ? db::Value(vade) : db::Value()},
                  {QStringLiteral("G"), m ? QStringLiteral("G") : QStringLiteral("C")},
                  {QStringLiteral("I"), b == cheques::Belge::Cek ? (m ? "CG" : "CC") : (m ? "SG" : "SC")}});
        return id;
    }

    // A hedef of 0 means no target, which suits a reversal or a missing-input case; an invalid
    // tarih likewise stands for a missing date.
    cheques::IslemIstegi istek(cheques::Belge b, cheques::Islem islem, qint64 id, qint64 hedef, bool geri = false,
                               const QDate &tarih = QDate::currentDate(), const QString &aciklama = QStringLiteral("kira"))
    {
        cheques::IslemIstegi i;
        i.belge = b;
        i.islem = islem;
        i.belgeId = id;
        i.hedefId = hedef;
        i.geri = geri;
        i.tarih = tarih;
        i.aciklama = aciklama;
        return i;
    }

    // The save as the dialog runs it: the instrument's stamp remembered when it is read now (`damgali`) or
    // `damga` given.
    core::SaveOutcome kaydet(const cheques::IslemIstegi &i, bool damgali = true)
    {
        QLineEdit idEdit;
        idEdit.setText(QString::number(i.belgeId));
        // Reading the stamp just before the save means earlier changes to the row cannot cause a
        // conflict. The instrument must exist here, since the result is dereferenced.
        if (damgali)
            core::rememberLoaded(&idEdit, cheques::belgeOku(*dm, i.belge, i.belgeId)->damga);
        // Cleared last, so the messages a test counts afterwards come from this save alone.
        messages->clear();
        return cheques::islemKaydet(nullptr, &idEdit, i);
    }

    ledgers::cek::Cift cift(cheques::Belge b, qint64 id)
    {
        const ledgers::cek::Tablo &t = ledgers::cek::tablo(b);
        const db::RowSet r =
            rows(QStringLiteral("select %1, %2 from %3 where ID=:I").arg(t.yerKolonu, t.durumKolonu, t.tablo),
                 {{QStringLiteral("I"), id}});
        return ledgers::cek::cift(r.value(0, 0).toString(), r.value(0, 1).toString());
    }

    // Every stored row of the instrument and of the three ledgers, as text, without the edit stamp columns.
    QStringList satirlar(cheques::Belge b)
    {
        QStringList out;
        // The table name opens every line and rows are ordered by ID, so two snapshots are equal
        // only if no row was added, removed or changed, apart from the skipped columns.
        for (const QString &t : {tabloAdi(b), QStringLiteral("TBLCARIHAR"), QStringLiteral("TBLKASAHAR"),
                                 QStringLiteral("TBLBNKHESAPHAR")}) {
            const db::RowSet r = rows(QStringLiteral("select * from %1 order by ID").arg(t));
            for (int i = 0; i < r.rowCount(); ++i) {
                QStringList hucreler{t};
                for (int c = 0; c < r.columnCount(); ++c) {
                    const QString ad = r.columns().at(c).name;
                    if (ad == QLatin1String("EDITUSER") || ad == QLatin1String("EDITDATE"))
                        continue;
                    // Null gets its own text; otherwise a column emptied to null would look the
                    // same as an empty string.
                    hucreler << ad + QLatin1Char('=') + (r.value(i, c).isNull() ? QStringLiteral("<null>")
                                                                                 : r.value(i, c).toString());
                }
                out << hucreler.join(QLatin1Char('|'));
            }
        }
        return out;
    }

    // The range runs from one year before bitis up to bitis. With bitis set to yesterday, a row
    // dated ten days ago falls inside it and one dated today stays outside.
    void kilitle(const QDate &bitis)
    {
        core::session().KesinDurum = QStringLiteral("Aktif");
        core::session().KesinBaslama = bitis.addYears(-1);
        core::session().KesinBitis = bitis;
    }

    qint64 anaHesap = 0, digerHesap = 0, digerKasa = 0, musteri = 0, tedarikci = 0;
};

} // namespace test
