/*
 * Checks how a password is turned into a stored value and how an entered one is compared with it.
 * Three kinds of stored value are told apart: a salted hash, an empty value and clear text, the
 * last with a result of its own so that a caller can replace it.
 */
#include "platform/passwords/passwords.h"

#include <gtest/gtest.h>


namespace {

TEST(Passwords, HashesAreSaltedAndCheckTheTrimmedPassword)
{
    // Outer blanks are removed before hashing while inner ones count, so both inputs stand for the
    // same password.
    const QString a = passwords::hashPassword(QStringLiteral("  Gizli Şifre 1 "));
    const QString b = passwords::hashPassword(QStringLiteral("Gizli Şifre 1"));
    ASSERT_TRUE(passwords::isPasswordHash(a));
    EXPECT_NE(a, b); // a salt of its own per hash
    EXPECT_FALSE(a.contains(QStringLiteral("Gizli")));
    EXPECT_LE(a.size(), 200); // fits TBLKULLKAYIT.SIFRE

    EXPECT_EQ(passwords::checkPassword(QStringLiteral("Gizli Şifre 1"), a), passwords::PasswordCheck::Match);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral(" Gizli Şifre 1  "), b), passwords::PasswordCheck::Match);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("gizli şifre 1"), a), passwords::PasswordCheck::Mismatch);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("Gizli Sifre 1"), a), passwords::PasswordCheck::Mismatch);
    EXPECT_EQ(passwords::checkPassword(QString(), a), passwords::PasswordCheck::Mismatch);
    // A hash that lost its last two characters must be a plain mismatch, even with the right
    // password.
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("Gizli Şifre 1"), a.left(a.size() - 2)), passwords::PasswordCheck::Mismatch);
}

TEST(Passwords, EmptyStoredValueMeansNoPassword)
{
    EXPECT_TRUE(passwords::hashPassword(QStringLiteral("   ")).isEmpty());
    // With nothing stored, only an entry that is empty after trimming is accepted; any other text
    // fails.
    EXPECT_EQ(passwords::checkPassword(QString(), QString()), passwords::PasswordCheck::Match);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("   "), QString()), passwords::PasswordCheck::Match);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("x"), QString()), passwords::PasswordCheck::Mismatch);
}

TEST(Passwords, ClearTextFromOlderVersionsMatchesOnceForRehashing)
{
    EXPECT_FALSE(passwords::isPasswordHash(QStringLiteral("1234")));
    EXPECT_EQ(passwords::checkPassword(QStringLiteral(" 1234 "), QStringLiteral("1234")), passwords::PasswordCheck::LegacyMatch);
    EXPECT_EQ(passwords::checkPassword(QStringLiteral("12345"), QStringLiteral("1234")), passwords::PasswordCheck::Mismatch);
    // A stored clear text password is still required; leaving the box empty does not pass.
    EXPECT_EQ(passwords::checkPassword(QString(), QStringLiteral("1234")), passwords::PasswordCheck::Mismatch);
}

} // namespace
