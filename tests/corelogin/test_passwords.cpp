#include "core/passwords.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

TEST(Passwords, HashesAreSaltedAndCheckTheTrimmedPassword)
{
    const QString a = hashPassword(QStringLiteral("  Gizli Şifre 1 "));
    const QString b = hashPassword(QStringLiteral("Gizli Şifre 1"));
    ASSERT_TRUE(isPasswordHash(a));
    EXPECT_NE(a, b); // a salt of its own per hash
    EXPECT_FALSE(a.contains(QStringLiteral("Gizli")));
    EXPECT_LE(a.size(), 200); // fits TBLKULLKAYIT.SIFRE

    EXPECT_EQ(checkPassword(QStringLiteral("Gizli Şifre 1"), a), PasswordCheck::Match);
    EXPECT_EQ(checkPassword(QStringLiteral(" Gizli Şifre 1  "), b), PasswordCheck::Match);
    EXPECT_EQ(checkPassword(QStringLiteral("gizli şifre 1"), a), PasswordCheck::Mismatch);
    EXPECT_EQ(checkPassword(QStringLiteral("Gizli Sifre 1"), a), PasswordCheck::Mismatch);
    EXPECT_EQ(checkPassword(QString(), a), PasswordCheck::Mismatch);
    EXPECT_EQ(checkPassword(QStringLiteral("Gizli Şifre 1"), a.left(a.size() - 2)), PasswordCheck::Mismatch);
}

TEST(Passwords, EmptyStoredValueMeansNoPassword)
{
    EXPECT_TRUE(hashPassword(QStringLiteral("   ")).isEmpty());
    EXPECT_EQ(checkPassword(QString(), QString()), PasswordCheck::Match);
    EXPECT_EQ(checkPassword(QStringLiteral("   "), QString()), PasswordCheck::Match);
    EXPECT_EQ(checkPassword(QStringLiteral("x"), QString()), PasswordCheck::Mismatch);
}

TEST(Passwords, ClearTextFromOlderVersionsMatchesOnceForRehashing)
{
    EXPECT_FALSE(isPasswordHash(QStringLiteral("1234")));
    EXPECT_EQ(checkPassword(QStringLiteral(" 1234 "), QStringLiteral("1234")), PasswordCheck::LegacyMatch);
    EXPECT_EQ(checkPassword(QStringLiteral("12345"), QStringLiteral("1234")), PasswordCheck::Mismatch);
    EXPECT_EQ(checkPassword(QString(), QStringLiteral("1234")), PasswordCheck::Mismatch);
}

} // namespace
