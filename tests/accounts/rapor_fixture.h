/*
 * Extends the account fixture with direct inserts for account, cash and bank movements, goods
 * items and documents, so that report tests can choose dates, amounts and currencies freely.
 * Parents come first: a movement needs the ID returned by its card, cash desk or bank account, and
 * a document line needs both a document and an item. The rows bypass the entry forms, so the
 * helpers themselves fill in the direction code that goes with the amounts.
 */
#pragma once
// Rows of the four ledgers and of goods documents inserted directly, for the movement list, the balance report
// by period, the account stock totals and the balance totals.

#include "accounts/raporkomutlari.h"
#include "core/session.h"
#include "tests/accounts/accounts_fixture.h"

#include <QDate>
#include <QDir>

namespace test {

class RaporTest : public AccountsTest
{
protected:
    // The report commands are registered after the base set-up. The session's desktop folder is
    // created as well; mkpath also succeeds when it already exists.
    void SetUp() override
    {
        AccountsTest::SetUp();
        accounts::raporKomutlariniKaydet();
        QDir().mkpath(core::session().MasaustuKlasoru);
    }

    // Turns 0 into NULL, so the unused side of a movement stays empty instead of holding a zero.
    static db::Value tutar(double v) { return v == 0 ? db::Value() : db::Value(v); }

    // The direction code follows the debit side: borc 500 gives "C", and a row with only alacak
    // gives "G". With both amounts 0 the code is "G" too.
    qint64 cariHareketi(qint64 cariId, const QString &tur, double borc, double alacak, const QDate &tarih,
                        const QString &doviz = "TL", const QString &aciklama = QString())
    {
        return insertId("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ALACAK, DOVIZ, ISLEMTIPI, GCKOD, ACIKLAMA) "
                        "VALUES (:C, 1, :T, :B, :A, :D, :K, :G, :AC) RETURNING ID",
                        {{"C", cariId}, {"T", tarih}, {"B", tutar(borc)}, {"A", tutar(alacak)}, {"D", doviz}, {"K", tur},
                         {"G", borc != 0 ? "C" : "G"}, {"AC", aciklama}});
    }
    // The code is "KS" plus the first five characters of the name, so "ARTI" becomes "KSARTI".
    // Names that agree in those five characters get the same code.
    qint64 kasa(const QString &ad)
    {
        return insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES (:K, :A, 'Diğer') RETURNING ID",
                        {{"K", "KS" + ad.left(5)}, {"A", ad}});
    }
    // Here money in goes to ALACAK and money out to BORC, and the code is "G" when there is money
    // in. An account ID of 0 stores NULL, for a movement without an account.
    qint64 kasaHareketi(qint64 kasaId, qint64 cariId, const QString &tur, double giris, double cikis, const QDate &tarih,
                        const QString &doviz = "TL")
    {
        return insertId("INSERT INTO TBLKASAHAR (KASAID, CARIID, DNMID, TARIH, ALACAK, BORC, DOVIZ, ISLEMTIPI, GCKOD) "
                        "VALUES (:K, :C, 1, :T, :A, :B, :D, :I, :G) RETURNING ID",
                        {{"K", kasaId}, {"C", cariId == 0 ? db::Value() : db::Value(cariId)}, {"T", tarih},
                         {"A", tutar(giris)}, {"B", tutar(cikis)}, {"D", doviz}, {"I", tur}, {"G", giris != 0 ? "G" : "C"}});
    }
    // `banka` serves as both the bank name and the account name; the code takes its first five
    // characters, so "GARANTİ" becomes "HSGARAN".
    qint64 hesap(const QString &banka, const QString &iban = "TR00 0001")
    {
        return insertId("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, HESAPNO, IBANNO, KAYITDURUM) "
                        "VALUES (:K, :B, :B, '123', :I, 'Diğer') RETURNING ID",
                        {{"K", "HS" + banka.left(5)}, {"B", banka}, {"I", iban}});
    }
    // Works like kasaHareketi, with the deduction in a column of its own. It is not subtracted
    // from `giris`: 97 with a deduction of 3 stores 97 and 3.
    qint64 hesapHareketi(qint64 hesapId, qint64 cariId, const QString &tur, double giris, double cikis,
                         const QDate &tarih, double kesinti = 0, const QString &doviz = "TL")
    {
        return insertId("INSERT INTO TBLBNKHESAPHAR (HESAPID, CARIID, DNMID, TARIH, ALACAK, BORC, DOVIZ, ISLEMTIPI, GCKOD, "
                        "KESTUTAR) VALUES (:H, :C, 1, :T, :A, :B, :D, :I, :G, :KT) RETURNING ID",
                        {{"H", hesapId}, {"C", cariId == 0 ? db::Value() : db::Value(cariId)}, {"T", tarih},
                         {"A", tutar(giris)}, {"B", tutar(cikis)}, {"D", doviz}, {"I", tur},
                         {"G", giris != 0 ? "G" : "C"}, {"KT", tutar(kesinti)}});
    }
    // `kod` fills the stock code, the company code and the barcode alike, so a search by any of
    // them finds the item.
    qint64 stok(const QString &ad, const QString &kod)
    {
        return insertId("INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD) VALUES (:K, :K, :A, 'ADET', "
                        ":K) RETURNING ID",
                        {{"K", kod}, {"A", ad}});
    }
    // A document header of the kind (SF, AF, SIF ...) for the account.
    qint64 fatura(qint64 cariId, const QString &tur, const QDate &tarih, const QString &kod)
    {
        // The company name is copied from the account's card by the subselect, so the card has to
        // exist beforehand; otherwise the name is NULL.
        return insertId("INSERT INTO TBLFATURABAS (CARIID, DNMID, FATKOD, TARIH, ISLEMTIPI, FIRMAADI, TIPI, DOVIZ) "
                        "VALUES (:C, 1, :K, :T, :I, (SELECT UNVANSIRKET FROM TBLCARIKAYIT WHERE ID=:C), 'CF', 'TL') "
                        "RETURNING ID",
                        {{"C", cariId}, {"K", kod}, {"T", tarih}, {"I", tur}});
    }
    // A line of the document; `gc` is G, C, AI or SI.
    qint64 satir(qint64 fatId, qint64 stokId, const QString &gc, double miktar, double fiyat,
                 const QString &depo = "MERKEZ", const QString &doviz = "TL", double kdv = 0)
    {
        // Quantity, price and KDV are stored as given, so a 0 stays 0 here and does not become
        // NULL as in the ledger rows.
        return insertId("INSERT INTO TBLFATURAHAR (FATID, STOKID, DEPOADI, MIKTAR, FIYAT, KDV, GCKOD, DOVIZ) "
                        "VALUES (:F, :S, :D, :M, :P, :K, :G, :DV) RETURNING ID",
                        {{"F", fatId}, {"S", stokId}, {"D", depo}, {"M", miktar}, {"P", fiyat}, {"K", kdv}, {"G", gc},
                         {"DV", doviz}});
    }
};

} // namespace test
