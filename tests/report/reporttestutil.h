#pragma once
#include "platform/report/dataset.h"
#include "platform/report/engine.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace reporttest {

// A program folder of its own with a "RAPORLAR" folder holding copies of the test templates.
struct ReportFolder
{
    QTemporaryDir dir;
    QString raporlar;
    ReportFolder();
    void copyTemplate(const QString &name, const QString &as = QString()) const;
};

// Text of a PDF read back with pdftotext (-layout keeps each printed line on one line).
QString pdfText(const QString &pdfPath);
int pdfPageCount(const QString &pdfPath);
// Symbols zbarimg finds on the rendered first page, "EAN-13:8691234567895" and the like.
QStringList decodeBarcodes(const QString &pdfPath);
// Positions of `needles` in `text`; -1 where one is missing.
bool appearInOrder(const QString &text, const QStringList &needles, QString *missing = nullptr);

// A one-dataset list: a data band "MasterData1" whose one text object prints `lineText` for each row and a
// summary band "ReportSummary1" printing `totalText`, both 150 mm wide with the amount mask `mask`.
report::Template listWithTotal(const QString &dataset, const QString &lineText, const QString &totalText, const QString &mask);

std::shared_ptr<report::MemoryDataSet> statementRows(int rows, const QString &currency = QStringLiteral("TL"));

} // namespace reporttest
