/*
 * Gives the report tests their input and reads their output back. Templates are copied into a
 * temporary folder, small layouts and rows are built in memory, and exported PDFs go through
 * command-line tools whose standard output is parsed. Those tools must be installed: if one does
 * not start, the result is empty text, an empty list or -1. Each wait ends after 60 seconds.
 */
#include "reporttestutil.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace reporttest {

ReportFolder::ReportFolder()
{
    // A subfolder of the temporary directory, so tests can also put files next to it, outside the
    // report folder.
    raporlar = dir.filePath(QStringLiteral("RAPORLAR"));
    QDir().mkpath(raporlar);
}

void ReportFolder::copyTemplate(const QString &name, const QString &as) const
{
    const QString src = qEnvironmentVariable("VELMORA_REPORT_TESTDATA") + u'/' + name;
    const QString dst = raporlar + u'/' + (as.isEmpty() ? name : as);
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(dst);
    QFile::copy(src, dst);
    // A copy takes over the source's permissions; a read-only source would make later saves fail.
    QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
}

report::Template listWithTotal(const QString &dataset, const QString &lineText, const QString &totalText, const QString &mask)
{
    report::Template t;
    auto data = std::make_shared<report::Band>();
    data->name = QStringLiteral("MasterData1");
    data->dataset = dataset;
    auto line = std::make_shared<report::ReportObject>();
    line->text = lineText;
    line->mask = mask;
    line->width = 150;
    data->objects << line;
    auto sum = std::make_shared<report::Band>();
    sum->type = report::BandType::ReportSummary;
    sum->name = QStringLiteral("ReportSummary1");
    auto total = std::make_shared<report::ReportObject>();
    total->text = totalText;
    // Same mask as the rows, so the total is formatted like them.
    total->mask = mask;
    total->width = 150;
    sum->objects << total;
    t.bands << data << sum;
    return t;
}

QString pdfText(const QString &pdfPath)
{
    QProcess p;
    // The final "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                          QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString &pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfPath});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList decodeBarcodes(const QString &pdfPath)
{
    const QString png = pdfPath + QStringLiteral(".page");
    QProcess r;
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdfPath, png});
    r.waitForFinished(60000);
    QProcess z;
    z.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), png + QStringLiteral(".png")});
    z.waitForFinished(60000);
    return QString::fromUtf8(z.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

bool appearInOrder(const QString &text, const QStringList &needles, QString *missing)
{
    qsizetype pos = 0;
    for (const QString &n : needles) {
        const qsizetype at = text.indexOf(n, pos);
        if (at < 0) {
            if (missing)
                *missing = n;
            return false;
        }
        // The search goes on behind the last hit, so a repeated needle must occur twice.
        pos = at + n.size();
    }
    return true;
}

std::shared_ptr<report::MemoryDataSet> statementRows(int rows, const QString &currency)
{
    auto ds = std::make_shared<report::MemoryDataSet>(QStringList{
        QStringLiteral("ID"), QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"),
        QStringLiteral("ALACAK"), QStringLiteral("DOVIZ"), QStringLiteral("MODULID"), QStringLiteral("ISLEMTIPI")});
    ds->reserve(rows);
    const QDate start(2026, 1, 1);
    for (int i = 0; i < rows; ++i)
        ds->addRow({i + 1, start.addDays(i % 300), QStringLiteral("Hareket %1").arg(i + 1, 5, 10, QChar(u'0')),
                    i % 2 == 0 ? QVariant(100.0 + i) : QVariant(0.0), i % 2 == 1 ? QVariant(50.25) : QVariant(0.0),
                    currency, QVariant(), QStringLiteral("Borç Dekontu")});
    return ds;
}

} // namespace reporttest
