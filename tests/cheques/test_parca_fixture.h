#pragma once

// Notes settled in parts: the operation fixture with a part saved as the dialog saves it, the account and cash
// figures read back, and notes entered on a slip written as a slip leaves them.

#include "cheques/sntparca.h"
#include "tests/cheques/test_islem_fixture.h"

namespace test {

class ParcaTest : public CekTest
{
protected:
    core::SaveOutcome parca(cheques::Parca p, qint64 id, double tutar, qint64 kasa = 0,
                            const QDate &tarih = QDate::currentDate())
    {
        cheques::ParcaIstegi i;
        i.parca = p;
        i.senetId = id;
        i.kasaId = kasa ? kasa : merkez();
        i.tarih = tarih;
        i.tutar = decimal::Decimal::fromDouble(tutar);
        messages->clear();
        return cheques::parcaKaydet(nullptr, i);
    }
    core::SaveOutcome parcalariSil(qint64 id, QMessageBox::StandardButton cevap = QMessageBox::Yes)
    {
        messages->clear();
        messages->queueAnswer(cevap);
        return cheques::parcalariSil(nullptr, id);
    }
    // The sum of one side of an account's or a cash box's rows.
    double cariToplam(qint64 cari, const char *kolon)
    {
        return scalar(QStringLiteral("select coalesce(sum(cast(%1 as numeric(18,4))), 0) from TBLCARIHAR where CARIID=:C")
                          .arg(QString::fromLatin1(kolon)),
                      {{"C", cari}})
            .toDouble();
    }
    double kasaToplam(qint64 kasa, const char *kolon)
    {
        return scalar(QStringLiteral("select coalesce(sum(cast(%1 as numeric(18,4))), 0) from TBLKASAHAR where KASAID=:K")
                          .arg(QString::fromLatin1(kolon)),
                      {{"K", kasa}})
            .toDouble();
    }
    qint64 bagli(const char *tablo, qint64 id, const QString &modul)
    {
        return count(QStringLiteral("select count(*) from %1 where MODULID=:M and MODULADI=:A").arg(QString::fromLatin1(tablo)),
                     {{"M", id}, {"A", modul}});
    }
    // A note entered on a slip: the slip's header, the note with its BORDROID and no entry posting of its own, and
    // the slip's one posting for its total on the account.
    qint64 bordroSenedi(cheques::Tip tip, double tutar)
    {
        const bool m = tip == cheques::Tip::Musteri;
        const qint64 bordro = insertId(
            "INSERT INTO TBLSENETBORDRO (CARIID,BRDKOD,TARIH,BORDROTIPI,BRDTUTAR,DOVIZ) VALUES (:C,'SB1',:T,:B,:U,'TL') "
            "RETURNING ID",
            {{"C", m ? musteri : tedarikci}, {"T", QDate::currentDate()}, {"B", m ? "MSB" : "SSB"}, {"U", tutar}});
        const qint64 id = belge(cheques::Belge::Senet, tip, tutar, QDate::currentDate(), QDate::currentDate().addDays(30),
                                QStringLiteral("8001"), false);
        exec("update TBLSENETKAYIT set BORDROID=:B where ID=:I", {{"B", QString::number(bordro)}, {"I", id}});
        exec("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,MODULID,MODULADI,BORC,ALACAK,DOVIZ,GCKOD,ISLEMTIPI) "
             "VALUES (:C,1,'CH',:T,:M,:MA,:B,:A,'TL',:G,:I)",
             {{"C", m ? musteri : tedarikci},
              {"T", QDate::currentDate()},
              {"M", bordro},
              {"MA", m ? "MusSntBordro" : "SirSntBordro"},
              {"B", m ? db::Value() : db::Value(tutar)},
              {"A", m ? db::Value(tutar) : db::Value()},
              {"G", m ? "G" : "C"},
              {"I", m ? "MSB" : "SSB"}});
        return id;
    }
    db::Value senet(qint64 id, const char *kolon) { return deger("TBLSENETKAYIT", QString::fromLatin1(kolon), id); }
};

} // namespace test
