#pragma once
// The tool's one login: a user name and a password, kept in "Brenvik.ini" beside the program ([Giris]
// KullaniciAdi, Sifre) as salted hashes, never in clear. Without the file or a key the installation's
// default login applies (its hashes are built in). A value written there in clear (to set a new login) still
// matches once and is then replaced by its hash.

#include <QString>

namespace transfer {

inline constexpr const char *kGirisAyarDosyasi = "Brenvik.ini";

// True when both trimmed texts match the configured login. The texts are compared as the login boxes give
// them (lower case, plain Latin letters).
bool girisDogru(const QString &programDir, const QString &kullaniciAdi, const QString &sifre);

} // namespace transfer
