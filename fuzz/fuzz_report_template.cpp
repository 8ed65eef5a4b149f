// A report template from outside (a RAPORLAR file): read; one that reads is written and must read back.
#include "platform/report/template.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    report::Template t;
    QString error;
    if (!report::readTemplate(xml, &t, &error)) {
        if (error.isEmpty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    report::Template again;
    if (!report::readTemplate(report::writeTemplate(t), &again, &error))
        __builtin_trap(); // what we write we read
    return 0;
}
