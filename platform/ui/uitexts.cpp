/*
 * Answers requests for widget texts by id from two tables, one compiled in and one read from an
 * INI file, which wins. A load fills a fresh table and swaps it in whole once the file has been
 * read, so a file that cannot be opened leaves the earlier texts in force. Loaded keys are
 * lower-cased both when stored and when looked up, while built-in ids must match exactly. Strings
 * already handed out do not change when another file is loaded.
 */
#include "platform/ui/uitexts.h"

#include <QFile>
#include <QStringDecoder>

namespace ui {

namespace {

QHash<QString, QString> &loaded()
{
    static QHash<QString, QString> texts; // keys folded to lower case
    return texts;
}

QString decode(const QByteArray &bytes)
{
    // A byte order mark settles the encoding and is cut off, so that it does not stick to the
    // first line and hide a section header there.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The error state is known only after decoding. A Windows-1254 "ş" is the byte 0xFE, which
    // valid UTF-8 cannot contain, so such a file falls through to the code page.
    if (!utf8.hasError())
        return text;
    // Files written on Windows by Turkish users are in the ANSI code page.
    QStringDecoder cp1254("windows-1254");
    // Qt may have no converter for this code page; Latin-1 then still yields a text, with some
    // Turkish letters wrong.
    if (cp1254.isValid())
        return cp1254(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace

const QHash<QString, QString> &builtInTexts()
{
    static const QHash<QString, QString> texts = {
        // editors
        {QStringLiteral("DateTodayButton"), QStringLiteral("Bugün")},
        {QStringLiteral("DateClearButton"), QStringLiteral("Temizle")},
        {QStringLiteral("DateDropDownHint"), QStringLiteral("Takvimi aç")},
        {QStringLiteral("LookupNoValue"), QString()},
        // grid
        {QStringLiteral("FindPanelPrompt"), QStringLiteral("BUL...")},
        {QStringLiteral("FindPanelFind"), QStringLiteral("Bul")},
        {QStringLiteral("FindPanelClear"), QStringLiteral("Temizle")},
        {QStringLiteral("GridNoData"), QStringLiteral("<Gösterilecek veri yok>")},
        {QStringLiteral("GridNavigatorInfo"), QStringLiteral("[RecordIndex] / [RecordCount]")},
        {QStringLiteral("GridFilterAll"), QStringLiteral("(Tümü)")},
        {QStringLiteral("GridFilterBlanks"), QStringLiteral("(Boş)")},
        {QStringLiteral("GridFilterNonBlanks"), QStringLiteral("(Boş olmayan)")},
        {QStringLiteral("GridFilterClear"), QStringLiteral("Filtreyi Temizle")},
        {QStringLiteral("GridSortAscending"), QStringLiteral("Artan Sırala")},
        {QStringLiteral("GridSortDescending"), QStringLiteral("Azalan Sırala")},
        {QStringLiteral("GridSortClear"), QStringLiteral("Sıralamayı Temizle")},
        {QStringLiteral("GridColumnCustomization"), QStringLiteral("Sütun Seçimi")},
        {QStringLiteral("GridSummarySum"), QStringLiteral("Toplam")},
        {QStringLiteral("GridSummaryAverage"), QStringLiteral("Ortalama")},
        {QStringLiteral("GridSummaryCount"), QStringLiteral("Sayı")},
        {QStringLiteral("GridSummaryMin"), QStringLiteral("En Küçük")},
        {QStringLiteral("GridSummaryMax"), QStringLiteral("En Büyük")},
        // shell
        {QStringLiteral("MdiCloseTab"), QStringLiteral("Kapat")},
        {QStringLiteral("NavBarExpand"), QStringLiteral("Menüyü Genişlet")},
        {QStringLiteral("NavBarCollapse"), QStringLiteral("Menüyü Daralt")},
        // message forms
        {QStringLiteral("MessageOkButton"), QStringLiteral("Tamam")},
    };
    return texts;
}

bool loadUiTexts(const QString &iniPath)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString content = decode(file.readAll());
    QHash<QString, QString> texts;
    QString section;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Trimming also removes the "\r" that splitting at "\n" leaves on Windows line ends.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            continue;
        }
        // Lines before the first section header are skipped too, since section is still empty
        // there.
        if (section != QLatin1String("1") && section != QLatin1String("language1"))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Covers both a line without "=" (-1) and one with an empty key (0).
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // Quotes keep blanks at the ends of a text. The size check stops a lone quote from
        // counting as a pair.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\\n"), QLatin1String("\n"));
        // The last of several equal keys wins, and an empty value is stored as a text of its own.
        texts.insert(line.left(eq).trimmed().toLower(), value);
    }
    loaded() = std::move(texts);
    return true;
}

bool loadUiTextsFromProgramFolder(const QString &programFolder)
{
    // An empty folder gives a path relative to the current directory.
    QString path = programFolder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += QStringLiteral("Tumu.ini");
    if (!QFile::exists(path))
        return false;
    return loadUiTexts(path);
}

void clearUiTexts() { loaded().clear(); }

QString uiText(const QString &id, const QString &builtIn)
{
    const auto it = loaded().constFind(id.toLower());
    if (it != loaded().constEnd())
        return it.value();
    // Null and empty differ here: an empty builtIn is returned as it is, a null one moves on to
    // the table.
    if (!builtIn.isNull())
        return builtIn;
    const auto b = builtInTexts().constFind(id);
    if (b != builtInTexts().constEnd())
        return b.value();
    return id;
}

} // namespace ui
