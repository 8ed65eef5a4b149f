#include "platform/ui/turkish.h"

#include <QLocale>
#include <QStringDecoder>
#include <gtest/gtest.h>

// The case rules are mapped by hand for speed; for every letter the data files can hold they must give what the
// Turkish locale gives, and the grid's names must agree with the editors' ones.
TEST(TurkishCase, AgreesWithTheTurkishLocaleOnEveryWin1254Letter)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QByteArray all;
    for (int b = 0x20; b <= 0xFF; ++b)
        all.append(char(b));
    QStringDecoder decode("windows-1254");
    const QString letters = decode(all);
    ASSERT_FALSE(decode.hasError());
    for (const QChar c : letters) {
        const QString s(c);
        EXPECT_EQ(ui::turkishUpper(s), tr.toUpper(s)) << "U+" << std::hex << int(c.unicode());
        EXPECT_EQ(ui::turkishLower(s), tr.toLower(s)) << "U+" << std::hex << int(c.unicode());
    }
    const QString mixed = QStringLiteral("Işık İZMİR ığdır Çağrı ŞÜKRÜ öğün");
    EXPECT_EQ(ui::turkishUpper(mixed), QStringLiteral("IŞIK İZMİR IĞDIR ÇAĞRI ŞÜKRÜ ÖĞÜN"));
    EXPECT_EQ(ui::turkishLower(mixed), QStringLiteral("ışık izmir ığdır çağrı şükrü öğün"));
    EXPECT_EQ(ui::foldTurkish(mixed), ui::turkishLower(mixed));
    EXPECT_EQ(ui::typedUpperTurkish(mixed), ui::turkishUpper(mixed));
    EXPECT_TRUE(ui::turkishContains(QStringLiteral("İSTANBUL IRMAK"), QStringLiteral("istanbul ır")));
    EXPECT_FALSE(ui::turkishContains(QStringLiteral("İSTANBUL"), QStringLiteral("ıstanbul")));
}
