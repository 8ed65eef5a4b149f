// A workbook from outside: every row of its first sheet read as the import reads it, every cell as text.
// office::Error is the reader's answer to a bad file; anything else (a crash, a sanitizer report, a hang, memory
// past the limits) is a finding.
#include "fuzz/fuzz_util.h"
#include "platform/office/xlsx.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QString path = fuzz::writeInput(".xlsx", data, size);
    try {
        office::SheetReader reader(path);
        (void)reader.sheetName();
        int number = 0, previous = 0;
        QList<office::Cell> cells;
        while (reader.nextRow(number, cells)) {
            if (number <= previous || number > 1048576)
                __builtin_trap(); // rows come once each, in sheet order
            previous = number;
            for (const office::Cell &c : cells) {
                (void)c.toText(tr);
                (void)c.toVariant();
            }
            const double p = reader.progress();
            if (!(p >= 0.0 && p <= 1.0))
                __builtin_trap();
        }
    } catch (const office::Error &e) {
        if (e.message().isEmpty())
            __builtin_trap(); // a refusal always says why
    }
    return 0;
}
