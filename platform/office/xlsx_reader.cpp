#include "platform/office/xlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QUrl>
#include <QVector>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace office {

namespace {

constexpr qint64 maxPartSize = qint64(256) * 1024 * 1024; // one XML part, unpacked
constexpr qint64 maxCellSlots = 20'000'000;              // cells kept, empty ones between included
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void damaged(const QString &path, const QString &detail)
{
    throw Error(QStringLiteral("Excel dosyası okunamadı: %1\nDosya bozuk ya da bir Excel çalışma kitabı değil (%2).")
                    .arg(shown(path), detail));
}

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};

class Archive
{
public:
    explicit Archive(const QString &path) : m_path(path)
    {
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!z) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            const QString why = QString::fromUtf8(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
                throw Error(QStringLiteral("Excel dosyası açılamadı: %1\n%2").arg(shown(path), why));
            damaged(path, QStringLiteral("zip arşivi değil: %1").arg(why));
        }
        m_zip.reset(z);
    }

    QString path() const { return m_path; }
    zip_t *handle() const { return m_zip.get(); }

    bool contains(const QString &name) const { return locate(name) >= 0; }

    QByteArray read(const QString &name) const
    {
        const zip_int64_t index = locate(name);
        if (index < 0)
            damaged(m_path, QStringLiteral("%1 yok").arg(name));
        zip_file_t *f = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
        if (!f)
            damaged(m_path, QStringLiteral("%1 açılamadı: %2").arg(name, QString::fromUtf8(zip_strerror(m_zip.get()))));
        QByteArray data;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            data.reserve(qsizetype(qMin<zip_uint64_t>(st.size, zip_uint64_t(maxPartSize)))); // the size may lie
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
            if (n < 0) {
                const QString why = QString::fromUtf8(zip_error_strerror(zip_file_get_error(f)));
                zip_fclose(f);
                damaged(m_path, QStringLiteral("%1 açılamadı: %2").arg(name, why));
            }
            if (n == 0)
                break;
            if (data.size() + n > maxPartSize) {
                zip_fclose(f);
                damaged(m_path, QStringLiteral("%1 çok büyük").arg(name));
            }
            data.append(buffer, qsizetype(n));
        }
        if (zip_fclose(f) != 0)
            damaged(m_path, QStringLiteral("%1 bozuk").arg(name));
        return data;
    }

    zip_int64_t locate(const QString &name) const
    {
        const QByteArray n = name.toUtf8();
        zip_int64_t index = zip_name_locate(m_zip.get(), n.constData(), 0);
        if (index < 0) // some writers differ in letter case
            index = zip_name_locate(m_zip.get(), n.constData(), ZIP_FL_NOCASE);
        return index;
    }

private:
    QString m_path;
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

// One zip entry as a sequential device, so that a sheet is parsed while it is unpacked and never held whole.
class ZipEntryDevice : public QIODevice
{
public:
    ZipEntryDevice(zip_t *zip, zip_int64_t index) : m_file(zip_fopen_index(zip, zip_uint64_t(index), 0))
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            m_size = qint64(st.size);
        if (m_file)
            open(QIODevice::ReadOnly | QIODevice::Unbuffered); // buffered, the XML reader saw the end after the first chunk
    }
    ~ZipEntryDevice() override
    {
        if (m_file)
            zip_fclose(m_file);
    }
    bool opened() const { return m_file != nullptr; }
    bool isSequential() const override { return true; }
    qint64 unpacked() const { return m_read; }
    qint64 declaredSize() const { return m_size; } // as the archive says; may lie
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_file || m_eof)
            return 0;
        const zip_int64_t n = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (n < 0) {
            m_failure = QString::fromUtf8(zip_error_strerror(zip_file_get_error(m_file)));
            m_eof = true;
            return 0; // the parser sees a premature end; the failure names the cause
        }
        if (n == 0)
            m_eof = true;
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_size = 0;
    qint64 m_read = 0;
    bool m_eof = false;
    QString m_failure;
};

void checkXml(const QXmlStreamReader &xml, const Archive &zip, const QString &part)
{
    if (xml.hasError())
        damaged(zip.path(), QStringLiteral("%1, satır %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString()));
}

QString folderOf(const QString &part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship target is relative to the folder of the part that holds it, or absolute from the root.
QString resolveTarget(const QString &fromFolder, const QString &target)
{
    QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                     : fromFolder.isEmpty()              ? target
                                                         : fromFolder + QLatin1Char('/') + target;
    QStringList out;
    for (const QString &seg : joined.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (seg == QLatin1String("."))
            continue;
        if (seg == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out << seg;
    }
    return out.join(QLatin1Char('/'));
}

QString relsPathOf(const QString &part)
{
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + file +
           QStringLiteral(".rels");
}

struct Relationship
{
    QString id;
    QString type;
    QString target; // resolved part name
};

QList<Relationship> readRelationships(const Archive &zip, const QString &relsPart, const QString &sourceFolder)
{
    QList<Relationship> rels;
    if (!zip.contains(relsPart))
        return rels;
    QXmlStreamReader xml(zip.read(relsPart));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const auto a = xml.attributes();
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        rels.append({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                     resolveTarget(sourceFolder, QUrl::fromPercentEncoding(a.value(QLatin1String("Target")).toUtf8()))});
    }
    checkXml(xml, zip, relsPart);
    return rels;
}

const Relationship *findByType(const QList<Relationship> &rels, QLatin1String suffix)
{
    for (const Relationship &r : rels)
        if (r.type.endsWith(suffix))
            return &r;
    return nullptr;
}

// Excel escapes characters that XML cannot carry as _xHHHH_ (and a literal "_x" as _x005F_x).
QString unescapeOoxml(QString s)
{
    if (!s.contains(QLatin1String("_x")))
        return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(s).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    return out;
}

// The text of an <si> or <is> element: its own <t>, or the <t> of each rich-text run; phonetic
// guides (<rPh>) are not part of the text.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    int phoneticDepth = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh")) {
                ++phoneticDepth;
                ++depth;
            } else if (xml.name() == QLatin1String("t")) {
                const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (phoneticDepth == 0)
                    text += t;
            } else {
                ++depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phoneticDepth;
            --depth;
        }
    }
    return unescapeOoxml(text);
}

// The shared strings of a workbook, held as one UTF-8 block: a sheet of many distinct texts keeps a third of
// what a list of strings would.
class SharedStrings
{
public:
    void append(const QString &s)
    {
        m_blob += s.toUtf8();
        m_ends.append(quint32(m_blob.size()));
    }
    qsizetype size() const { return m_ends.size(); }
    QString at(qsizetype i) const
    {
        const quint32 start = i == 0 ? 0 : m_ends.at(i - 1);
        return QString::fromUtf8(m_blob.constData() + start, qsizetype(m_ends.at(i) - start));
    }
    bool isEmpty(qsizetype i) const { return m_ends.at(i) == (i == 0 ? 0 : m_ends.at(i - 1)); }

private:
    QByteArray m_blob;
    QVector<quint32> m_ends;
};

SharedStrings readSharedStrings(const Archive &zip, const QString &part)
{
    SharedStrings strings;
    const zip_int64_t index = part.isEmpty() ? -1 : zip.locate(part);
    if (index < 0)
        return strings;
    ZipEntryDevice device(zip.handle(), index);
    if (!device.opened())
        damaged(zip.path(), QStringLiteral("%1 açılamadı: %2").arg(part, QString::fromUtf8(zip_strerror(zip.handle()))));
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            strings.append(readStringItem(xml));
            if (strings.size() > maxCellSlots)
                damaged(zip.path(), QStringLiteral("%1 çok büyük").arg(part));
        }
    }
    if (!device.failure().isEmpty())
        damaged(zip.path(), QStringLiteral("%1 açılamadı: %2").arg(part, device.failure()));
    checkXml(xml, zip, part);
    return strings;
}

struct DateStyle
{
    bool isDate = false;
    bool hasTime = false;
};

DateStyle classifyFormatCode(const QString &code)
{
    DateStyle style;
    QString plain;
    bool elapsed = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char(';'))
            break; // the first section decides: dates are positive numbers
        if (c == QLatin1Char('"')) {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // escaped, padding or fill character
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inner = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1).toLower();
            static const QRegularExpression elapsedRe(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsedRe.match(inner).hasMatch())
                elapsed = true;
            i = end < 0 ? code.size() : end;
        } else {
            plain += c.toLower();
        }
    }
    plain.remove(QLatin1String("general"));
    plain.remove(QLatin1String("am/pm"));
    plain.remove(QLatin1String("a/p"));
    const bool datePart = plain.contains(QLatin1Char('d')) || plain.contains(QLatin1Char('y')) ||
                          plain.contains(QLatin1Char('m'));
    const bool timePart = elapsed || plain.contains(QLatin1Char('h')) || plain.contains(QLatin1Char('s'));
    style.isDate = datePart || timePart;
    style.hasTime = timePart;
    return style;
}

DateStyle builtInStyle(int id)
{
    if (id >= 14 && id <= 17)
        return {true, false};
    if (id >= 18 && id <= 22)
        return {true, true};
    return {};
}

QList<DateStyle> readStyles(const Archive &zip, const QString &part)
{
    QList<DateStyle> styles;
    if (part.isEmpty() || !zip.contains(part))
        return styles;
    QHash<int, QString> custom;
    QList<int> xfFormats;
    QXmlStreamReader xml(zip.read(part));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                const auto a = xml.attributes();
                custom.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                xfFormats.append(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, zip, part);
    for (int id : xfFormats)
        styles.append(custom.contains(id) ? classifyFormatCode(custom.value(id)) : builtInStyle(id));
    return styles;
}

// "B12" -> column 1, row 12 (1-based row). False when it is not a cell reference.
bool parseReference(QStringView ref, int &column, int &row)
{
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    if (i == 0 || i == ref.size())
        return false;
    column = columnIndex(ref.left(i).toString());
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && column >= 0 && row >= 1;
}

struct SheetContext
{
    const Archive &zip;
    QString part;
    SharedStrings shared;
    QList<DateStyle> styles;
    bool date1904 = false;
};

Cell readCell(QXmlStreamReader &xml, const SheetContext &ctx, const QString &ref)
{
    const auto a = xml.attributes();
    const QString type = a.value(QLatin1String("t")).toString();
    const int styleIndex = a.value(QLatin1String("s")).toInt();
    QString value;
    bool haveValue = false;
    QString inlineText;
    bool haveInline = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("v")) {
            value = xml.readElementText();
            haveValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            inlineText = readStringItem(xml);
            haveInline = true;
        } else {
            xml.skipCurrentElement(); // formulas and extensions: the cached value is what counts
        }
    }
    if (xml.hasError())
        return Cell();

    auto bad = [&](const QString &what) {
        damaged(ctx.zip.path(), QStringLiteral("%1, hücre %2: %3").arg(ctx.part, ref, what));
    };

    if (type == QLatin1String("inlineStr")) {
        const QString t = haveInline ? inlineText : unescapeOoxml(value); // some writers put it in <v>
        return t.isEmpty() ? Cell() : Cell::text(t);
    }
    if (!haveValue)
        return haveInline ? Cell::text(inlineText) : Cell();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        if (!ok || index < 0 || index >= ctx.shared.size())
            bad(QStringLiteral("ortak metin bulunamadı"));
        return ctx.shared.isEmpty(index) ? Cell() : Cell::text(ctx.shared.at(index));
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return value.isEmpty() ? Cell() : Cell::text(unescapeOoxml(value));
    if (type == QLatin1String("b")) {
        const QString v = value.trimmed();
        if (v == QLatin1String("1") || v == QLatin1String("true"))
            return Cell::boolean(true);
        if (v == QLatin1String("0") || v == QLatin1String("false"))
            return Cell::boolean(false);
        bad(QStringLiteral("geçersiz mantıksal değer"));
    }
    if (type == QLatin1String("d")) {
        const QString v = value.trimmed();
        QDateTime dt = QDateTime::fromString(v, Qt::ISODateWithMs);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(v, Qt::ISODate), QTime(0, 0));
        if (!dt.isValid())
            bad(QStringLiteral("geçersiz tarih"));
        dt = QDateTime(dt.date(), dt.time());
        return v.contains(QLatin1Char('T')) ? Cell::dateTime(dt) : Cell::date(dt.date());
    }
    if (!type.isEmpty() && type != QLatin1String("n"))
        bad(QStringLiteral("bilinmeyen hücre türü \"%1\"").arg(type));
    const QString v = value.trimmed();
    if (v.isEmpty())
        return Cell();
    bool ok = false;
    const double number = v.toDouble(&ok); // always "." whatever the locale
    if (!ok)
        bad(QStringLiteral("geçersiz sayı \"%1\"").arg(v.left(40)));
    if (styleIndex >= 0 && styleIndex < ctx.styles.size() && ctx.styles[styleIndex].isDate) {
        const QDateTime dt = fromSerial(number, ctx.date1904);
        if (dt.isValid())
            return ctx.styles[styleIndex].hasTime ? Cell::dateTime(dt) : Cell::date(dt.date());
    }
    return Cell::number(number);
}

} // namespace

struct SheetReader::Impl
{
    explicit Impl(const QString &path) : zip(path), ctx{zip, QString(), {}, {}, false} {}
    Archive zip;
    SheetContext ctx;
    QString name;
    std::unique_ptr<ZipEntryDevice> device;
    QXmlStreamReader xml;
    bool sawWorksheet = false;
    bool finished = false;
    int lastRow = 0;

    [[noreturn]] void bad(const QString &what) { damaged(zip.path(), QStringLiteral("%1%2").arg(ctx.part, what)); }

    void finish()
    {
        finished = true;
        if (!device->failure().isEmpty())
            damaged(zip.path(), QStringLiteral("%1 açılamadı: %2").arg(ctx.part, device->failure()));
        checkXml(xml, zip, ctx.part);
        if (!sawWorksheet)
            bad(QStringLiteral(" bir çalışma sayfası değil"));
    }

    // The cells of the <row> just started, up to its end tag.
    void readRow(int &rowNumber, QList<Cell> &cells, bool numbered)
    {
        int nextColumn = 0; // for cells without a reference
        bool first = true;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("row"))
                return;
            if (!xml.isStartElement())
                continue;
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const QString ref = xml.attributes().value(QLatin1String("r")).toString();
            int column = nextColumn;
            int row = rowNumber;
            if (!ref.isEmpty() && !parseReference(ref, column, row))
                bad(QStringLiteral(": geçersiz hücre adresi \"%1\"").arg(ref.left(20)));
            if (column >= maxColumns || row > maxRows)
                bad(QStringLiteral(": hücre Excel sınırlarının dışında"));
            if (row != rowNumber) {
                // A row without its own number takes the one its first cell names.
                if (numbered || !first)
                    bad(QStringLiteral(": hücre %1 kendi satırında değil").arg(ref.left(20)));
                if (row <= lastRow)
                    bad(QStringLiteral(": geçersiz satır numarası"));
                rowNumber = row;
            }
            first = false;
            const Cell cell = readCell(xml, ctx, ref.isEmpty() ? columnName(column) + QString::number(row) : ref);
            nextColumn = column + 1;
            if (cell.isEmpty())
                continue;
            if (cells.size() <= column)
                cells.resize(column + 1);
            cells[column] = cell;
        }
    }
};

SheetReader::SheetReader(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("Excel dosyası bulunamadı: %1").arg(shown(path)));
    if (info.isDir())
        throw Error(QStringLiteral("Excel dosyası değil, bir klasör: %1").arg(shown(path)));
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Excel dosyası açılamadı: %1\n%2").arg(shown(path), f.errorString()));
        if (f.peek(4) == QByteArray("\xD0\xCF\x11\xE0", 4))
            throw Error(QStringLiteral("Excel dosyası okunamadı: %1\nDosya eski Excel biçiminde (.xls) ya da "
                                       "parolalı. Excel'de \"Excel Çalışma Kitabı (.xlsx)\" olarak kaydedip yeniden deneyin.")
                            .arg(shown(path)));
    }

    d = std::make_unique<Impl>(path);
    const Archive &zip = d->zip;
    SheetContext &ctx = d->ctx;

    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QList<Relationship> rootRels = readRelationships(zip, QStringLiteral("_rels/.rels"), QString());
    if (const Relationship *doc = findByType(rootRels, QLatin1String("/officeDocument")))
        workbookPart = doc->target;
    if (!zip.contains(workbookPart))
        damaged(path, QStringLiteral("çalışma kitabı (%1) yok").arg(workbookPart));

    const QString workbookFolder = folderOf(workbookPart);
    const QList<Relationship> rels = readRelationships(zip, relsPathOf(workbookPart), workbookFolder);
    {
        QXmlStreamReader xml(zip.read(workbookPart));
        bool found = false;
        while (!xml.atEnd() && !found) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const auto v = xml.attributes().value(QLatin1String("date1904"));
                ctx.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                QString rid;
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
                        rid = a.value().toString();
                for (const Relationship &r : rels) {
                    if (r.id == rid && r.type.endsWith(QLatin1String("/worksheet"))) {
                        d->name = xml.attributes().value(QLatin1String("name")).toString();
                        ctx.part = r.target;
                        found = true;
                        break;
                    }
                }
            }
        }
        checkXml(xml, zip, workbookPart);
    }
    if (ctx.part.isEmpty())
        damaged(path, QStringLiteral("çalışma kitabında sayfa yok"));
    const zip_int64_t index = zip.locate(ctx.part);
    if (index < 0)
        damaged(path, QStringLiteral("sayfa %1 yok").arg(ctx.part));

    const Relationship *shared = findByType(rels, QLatin1String("/sharedStrings"));
    ctx.shared = readSharedStrings(zip, shared ? shared->target : workbookFolder + QStringLiteral("/sharedStrings.xml"));
    const Relationship *styles = findByType(rels, QLatin1String("/styles"));
    ctx.styles = readStyles(zip, styles ? styles->target : workbookFolder + QStringLiteral("/styles.xml"));

    d->device = std::make_unique<ZipEntryDevice>(zip.handle(), index);
    if (!d->device->opened())
        damaged(path, QStringLiteral("%1 açılamadı: %2").arg(ctx.part, QString::fromUtf8(zip_strerror(zip.handle()))));
    d->xml.setDevice(d->device.get());
}

SheetReader::~SheetReader() = default;

QString SheetReader::sheetName() const
{
    return d->name;
}

bool SheetReader::nextRow(int &rowNumber, QList<Cell> &cells)
{
    QXmlStreamReader &xml = d->xml;
    while (!d->finished) {
        if (xml.atEnd()) {
            d->finish();
            break;
        }
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("worksheet")) {
            d->sawWorksheet = true;
        } else if (name == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            int number = ok ? r : d->lastRow + 1;
            if (number < 1 || number > maxRows || (ok && number <= d->lastRow))
                d->bad(QStringLiteral(": geçersiz satır numarası"));
            QList<Cell> row;
            d->readRow(number, row, ok);
            checkXml(xml, d->zip, d->ctx.part);
            d->lastRow = number;
            if (row.isEmpty())
                continue;
            rowNumber = number;
            cells = std::move(row);
            return true;
        }
    }
    return false;
}

double SheetReader::progress() const
{
    const qint64 size = d->device->declaredSize();
    if (d->finished)
        return 1.0;
    if (size <= 0)
        return 0.0;
    return qMin(1.0, double(d->device->unpacked()) / double(size));
}

Sheet readFirstSheet(const QString &path)
{
    SheetReader reader(path);
    Sheet sheet;
    sheet.name = reader.sheetName();
    qint64 cellSlots = 0;
    int number = 0;
    QList<Cell> cells;
    while (reader.nextRow(number, cells)) {
        cellSlots += number - sheet.rows.size() + cells.size();
        if (cellSlots > maxCellSlots)
            damaged(path, QStringLiteral("sayfa okunamayacak kadar büyük"));
        sheet.rows.resize(number);
        sheet.rows[number - 1] = std::move(cells);
    }
    return sheet;
}

} // namespace office
