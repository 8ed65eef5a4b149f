#include "transfer/girisayar.h"

#include "platform/os/inifile.h"
#include "platform/passwords/passwords.h"

namespace transfer {

namespace {

// The installation's default login, as hashes of the two values.
const char *const kVarsayilanKullanici =
    "$argon2id$v=19$m=65536,t=2,p=1$NxG/R1Rjuo4s3T9COdCCYw$yjjjCmL40Xgj6yhECEaAsPw9S99DZsnS310yQ7vzE3Y";
const char *const kVarsayilanSifre =
    "$argon2id$v=19$m=65536,t=2,p=1$XPugLeJgl3Gx7svdeaXeaA$UjJ71VAyoGEO0byKQ3P+JN65xhFb0lStbsiRKf4pftE";

const QString kBolum = QStringLiteral("Giris");

struct Ayar {
    QString key;
    const char *varsayilan;
};

// Checks one value; a match against a clear-text setting stores the hash in its place.
bool eslesir(os::IniFile &ini, const Ayar &ayar, const QString &typed)
{
    QString stored = ini.value(kBolum, ayar.key).trimmed();
    if (stored.isEmpty())
        stored = QString::fromLatin1(ayar.varsayilan);
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return false;
    switch (passwords::checkPassword(text, stored)) {
    case passwords::PasswordCheck::Match:
        return true;
    case passwords::PasswordCheck::Mismatch:
        return false;
    case passwords::PasswordCheck::LegacyMatch:
        if (ini.setValue(kBolum, ayar.key, passwords::hashPassword(text)))
            ini.save(); // when the file cannot be written the clear value keeps working
        return true;
    }
    return false;
}

} // namespace

bool girisDogru(const QString &programDir, const QString &kullaniciAdi, const QString &sifre)
{
    os::IniFile ini;
    ini.load(programDir + QLatin1Char('/') + QString::fromLatin1(kGirisAyarDosyasi));
    // Both are checked, so that a wrong name does not answer sooner than a wrong password.
    const bool ad = eslesir(ini, {QStringLiteral("KullaniciAdi"), kVarsayilanKullanici}, kullaniciAdi);
    const bool sifreDogru = eslesir(ini, {QStringLiteral("Sifre"), kVarsayilanSifre}, sifre);
    return ad && sifreDogru;
}

} // namespace transfer
