/*
 * Gives bank tests their starting rows by inserting account cards and movements directly, past the
 * entry screens and their checks. The base fixture is set up before the bank commands are
 * registered. Both inserts return the highest ID of their table, which is the new row as long as
 * IDs rise and nothing else inserts in between.
 */
#pragma once

#include "cashbank/uBnkHesapList.h"
#include "tests/accounts/accounts_fixture.h"

namespace test {

class BankTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        cashbank::bankaKomutlariniKaydet();
    }
    // A bank account card inserted directly; returns its ID.
    qint64 hesap(const QString &ad, double kesOran = 0, const QString &durum = QStringLiteral("Diğer"))
    {
        // HSPKOD is left empty on each card, so tests tell accounts apart by the returned ID.
        exec(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KESORAN, KAYITDURUM) VALUES "
                            "('', :A, :K, :D)"),
             {{QStringLiteral("A"), ad}, {QStringLiteral("K"), kesOran}, {QStringLiteral("D"), durum}});
        return count(QStringLiteral("select max(ID) from TBLBNKHESAPKAYIT"));
    }
    // A bank movement inserted directly.
    qint64 bankaHareket(qint64 hesapId, const QString &tur, const QDate &tarih, double borc, double alacak,
                        const QString &doviz = QStringLiteral("TL"), double kesTutar = 0, const QString &modul = {})
    {
        // A side of 0 is stored as NULL, and borc decides the direction: borc 0 with alacak 40
        // gives ALACAK 40 and GCKOD "G". An empty modul and a kesTutar of 0 become NULL too.
        exec(QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID, TARIH, ISLEMTIPI, GCKOD, BORC, ALACAK, DOVIZ, "
                            "KESTUTAR, MODULADI) VALUES (:H, :T, :I, :G, :B, :A, :D, :K, :M)"),
             {{QStringLiteral("H"), hesapId},
              {QStringLiteral("T"), tarih},
              {QStringLiteral("I"), tur},
              {QStringLiteral("G"), borc != 0 ? QStringLiteral("C") : QStringLiteral("G")},
              {QStringLiteral("B"), borc == 0 ? db::Value() : db::Value(borc)},
              {QStringLiteral("A"), alacak == 0 ? db::Value() : db::Value(alacak)},
              {QStringLiteral("D"), doviz},
              {QStringLiteral("K"), kesTutar == 0 ? db::Value() : db::Value(kesTutar)},
              {QStringLiteral("M"), modul.isEmpty() ? db::Value() : db::Value(modul)}});
        return count(QStringLiteral("select max(ID) from TBLBNKHESAPHAR"));
    }
};

} // namespace test
