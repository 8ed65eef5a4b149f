/*
 * Hashes passwords for storage and checks typed ones against the stored value, whose form picks
 * the path: empty, Argon2 hash or clear text. Both sides trim the typed text and encode it as
 * UTF-8; changing that in one place alone would stop stored hashes from matching.
 */
#include "platform/passwords/passwords.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace passwords {

namespace {

void initSodium()
{
    // Runs once, even with several threads; after a failure every later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

bool isPasswordHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

QString hashPassword(const QString &password)
{
    const QByteArray pw = password.trimmed().toUtf8();
    if (pw.isEmpty())
        return {};
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), quint64(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

PasswordCheck checkPassword(const QString &typed, const QString &stored)
{
    const QByteArray pw = typed.trimmed().toUtf8();
    if (stored.isEmpty())
        return pw.isEmpty() ? PasswordCheck::Match : PasswordCheck::Mismatch;
    if (isPasswordHash(stored)) {
        // hashPassword() makes no hash for a blank password, so a blank one cannot match.
        if (pw.isEmpty())
            return PasswordCheck::Mismatch;
        initSodium();
        const QByteArray h = stored.toLatin1();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(), quint64(pw.size())) == 0
                   ? PasswordCheck::Match
                   : PasswordCheck::Mismatch;
    }
    // A password kept in clear by an older version: compared as the old login did, blanks ignored.
    const QByteArray old = stored.trimmed().toUtf8();
    if (old.isEmpty())
        return pw.isEmpty() ? PasswordCheck::Match : PasswordCheck::Mismatch;
    initSodium();
    // sodium_memcmp() reads the same number of bytes from both sides, so the sizes must be equal
    // first. Its time does not depend on where they differ.
    if (old.size() == pw.size() && sodium_memcmp(old.constData(), pw.constData(), size_t(pw.size())) == 0)
        return PasswordCheck::LegacyMatch;
    return PasswordCheck::Mismatch;
}

} // namespace passwords
