// A settings file from outside: read, every value asked for as the program asks, then saved and read back.
#include "fuzz/fuzz_util.h"
#include "platform/os/inifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(".ini", data, size);
    os::IniFile ini;
    if (!ini.load(path))
        return 0;
    for (const QString &section : ini.sections()) {
        for (const QString &key : ini.keys(section)) {
            if (!ini.contains(section, key))
                __builtin_trap(); // a key listed is found
            (void)ini.value(section, key);
            (void)ini.boolValue(section, key);
            (void)ini.intValue(section, key);
        }
    }
    ini.setValue(QStringLiteral("Fuzz"), QStringLiteral("Anahtar"), QStringLiteral("değer"));
    const QString copy = fuzz::inputFile(".kopya.ini");
    if (!ini.saveAs(copy))
        return 0;
    os::IniFile back;
    if (!back.load(copy) || back.value(QStringLiteral("Fuzz"), QStringLiteral("Anahtar")) != QStringLiteral("değer"))
        __builtin_trap(); // what we save we read
    return 0;
}
