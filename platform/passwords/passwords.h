#pragma once
// Stored passwords: a salted slow hash (libsodium's Argon2id string form, which carries its own salt and
// costs), or empty for no password. A stored value that is no hash is an old clear text: it still matches
// once, and the caller then stores its hash in its place.

#include <QString>

namespace passwords {

// The hash of the trimmed password; empty for an empty (or blank) password. Throws std::runtime_error when
// the library cannot hash (out of memory).
QString hashPassword(const QString &password);

// True when the stored value is one of our hashes (starts with "$argon2").
bool isPasswordHash(const QString &stored);

enum class PasswordCheck {
    Match,
    Mismatch,
    LegacyMatch, // the stored value is the password in clear: it matches and must be re-hashed now
};

// The login's check: blanks around the typed password are ignored; an empty stored value passes only an
// empty typed password.
PasswordCheck checkPassword(const QString &typed, const QString &stored);

} // namespace passwords
