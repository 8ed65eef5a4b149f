/*
 * Reads the first worksheet of a workbook out of its zip archive, handing out one row at a time
 * while the sheet is unpacked. Opening follows the relationships from the archive root to the
 * workbook and its first worksheet, then loads the shared strings and styles whole, because cells
 * refer to them by index. After that nextRow() pulls XML tokens through a device that unpacks on
 * demand and bounds what it delivers, and readCell() turns each cell element into a Cell. A device
 * that has to stop just ends early and keeps the reason; checkXml() must follow each parse loop to
 * turn that into an Error. readFirstSheet() drives the same row reader and gathers its rows.
 */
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

// What one workbook may make the reader hold. Past any of these the workbook is refused, naming the part:
// a few kilobytes of zip can unpack to gigabytes, and the parser keeps a whole token in memory.
constexpr qint64 maxTokenBytes = 1024 * 1024;                // one tag, text run, comment or CDATA section
constexpr qint64 maxSmallPartBytes = qint64(16) * 1024 * 1024; // relationships, workbook, styles, unpacked
// This bound also keeps the end offsets of SharedStrings within their 32 bits.
constexpr qint64 maxSharedTextBytes = qint64(64) * 1024 * 1024; // the shared strings kept, as UTF-8
constexpr qsizetype maxSharedStrings = 4'000'000;
constexpr qsizetype maxCellChars = 32767;                    // one cell's text, as Excel allows
constexpr qsizetype maxRowChars = 1'000'000;                 // the text of one row's cells together
// Slots are counted rather than values because a row is padded up to its last value: a single
// value in the last column, XFD, costs 16384 slots, so about 1220 such rows reach the bound.
constexpr qint64 maxCellSlots = 20'000'000;                  // cells kept by readFirstSheet, empty ones included
constexpr int maxRows = 1048576;
// columnIndex() accepts names up to "ZZZ"; this bound is what refuses "XFE" and beyond.
constexpr int maxColumns = 16384;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Callers rely on this never returning: the code after a call goes on as if the tested condition
// held.
[[noreturn]] void damaged(const QString &path, const QString &detail)
{
    throw Error(QStringLiteral("Excel dosyası okunamadı: %1\nDosya bozuk ya da bir Excel çalışma kitabı değil (%2).")
                    .arg(shown(path), detail));
}

// A workbook within Excel's own rules but past what this reader holds.
[[noreturn]] void tooLarge(const QString &path, const QString &detail)
{
    throw Error(QStringLiteral("Excel dosyası okunamadı: %1\nDosyanın bir bölümü okunabilecek sınırı aşıyor (%2).")
                    .arg(shown(path), detail));
}

QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

struct ZipCloser
{
    // Discarding closes the archive without writing anything back, which suits a read-only handle.
    void operator()(zip_t *z) const { zip_discard(z); }
};

// Owns the zip handle. Entries opened from it depend on the handle, so a ZipEntryDevice has to be
// destroyed before its Archive.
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
            // Open and read errors concern access to the file and keep the library's reason; other
            // codes mean the content could not be taken as a zip archive.
            if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
                throw Error(QStringLiteral("Excel dosyası açılamadı: %1\n%2").arg(shown(path), why));
            damaged(path, QStringLiteral("zip arşivi değil: %1").arg(why));
        }
        m_zip.reset(z);
    }

    QString path() const { return m_path; }
    zip_t *handle() const { return m_zip.get(); }

    bool contains(const QString &name) const { return locate(name) >= 0; }

    zip_int64_t locate(const QString &name) const
    {
        const QByteArray n = name.toUtf8();
        // The exact name is tried first, so it wins when two entries differ only in letter case.
        zip_int64_t index = zip_name_locate(m_zip.get(), n.constData(), 0);
        if (index < 0) // some writers differ in letter case
            index = zip_name_locate(m_zip.get(), n.constData(), ZIP_FL_NOCASE);
        return index;
    }

private:
    QString m_path;
    std::unique_ptr<zip_t, ZipCloser> m_zip;
};

// Watches the bytes of an XML part for a token the parser would have to hold whole: QXmlStreamReader keeps a
// text run, a tag with its attributes, a comment or a CDATA section in memory before it reports it, so a part of
// blanks alone could take gigabytes. A document type declaration (and with it every entity of one) is refused:
// no workbook part has one.
class TokenGuard
{
public:
    // False when the bytes go past a bound; failure() says which.
    bool feed(const char *p, qint64 n)
    {
        // Chunks may be cut anywhere, even inside "<!--" or a quoted value, so the state, the run
        // length, the open quote and the previous characters all carry over from one call to the
        // next.
        for (qint64 i = 0; i < n; ++i) {
            const char c = p[i];
            // Counts the bytes of the current token. It restarts at each '<' found in text and at
            // each token's end, so a long part of short tokens passes while one long token does
            // not.
            if (++m_run > maxTokenBytes)
                return fail(QStringLiteral("%1'tan uzun bir metin ya da etiket").arg(megabytes(maxTokenBytes)));
            switch (m_state) {
            case State::Text:
                if (c == '<') {
                    m_state = State::Open;
                    // The '<' already belongs to the new token, hence 1 and not 0.
                    m_run = 1;
                }
                break;
            case State::Open:
                if (c == '!') {
                    m_state = State::Bang;
                    m_bang.clear();
                } else if (c == '?') {
                    m_state = State::Pi;
                    // Cleared so that the opening '?' is not taken for the closing one: "<?>"
                    // stays open.
                    m_prev1 = 0;
                } else {
                    m_state = State::Tag;
                    m_quote = 0;
                    // The character after '<' is already part of the tag and may be its end, as in
                    // "<>" or a quote.
                    if (!tag(c))
                        endToken();
                }
                break;
            case State::Bang:
                // Collects just enough after "<!" to tell a comment from a CDATA section. The
                // first character that fits neither start leaves this state, so it never holds
                // more than the seven characters of "[CDATA[".
                m_bang += c;
                if (m_bang == "--") {
                    m_state = State::Comment;
                    // The two opening dashes must not count towards the closing "-->", so "<!-->"
                    // does not end the comment.
                    m_prev1 = m_prev2 = 0;
                } else if (m_bang == "[CDATA[") {
                    m_state = State::CData;
                    m_prev1 = m_prev2 = 0;
                } else if (m_bang.size() == 1 && (c == 'D' || c == 'd')) {
                    return fail(QStringLiteral("belge türü tanımı (DOCTYPE) var"));
                } else if (!QByteArrayView("--").startsWith(m_bang) && !QByteArrayView("[CDATA[").startsWith(m_bang)) {
                    m_state = State::Tag; // not XML; the parser says so
                    m_quote = 0;
                    if (!tag(c))
                        endToken();
                }
                break;
            case State::Tag:
                if (!tag(c))
                    endToken();
                break;
            case State::Comment:
                // The test comes before the shift below, while m_prev1 and m_prev2 still hold the
                // two characters in front of this one.
                if (c == '>' && m_prev1 == '-' && m_prev2 == '-')
                    endToken();
                m_prev2 = m_prev1;
                m_prev1 = c;
                break;
            case State::CData:
                if (c == '>' && m_prev1 == ']' && m_prev2 == ']')
                    endToken();
                m_prev2 = m_prev1;
                m_prev1 = c;
                break;
            case State::Pi:
                if (c == '>' && m_prev1 == '?')
                    endToken();
                m_prev1 = c;
                break;
            }
        }
        return true;
    }
    QString failure() const { return m_failure; }

private:
    enum class State { Text, Open, Bang, Tag, Comment, CData, Pi };
    // Inside a tag: false at its closing '>'. A '>' within a quoted attribute value does not close it.
    bool tag(char c)
    {
        if (m_quote != 0) {
            if (c == m_quote)
                m_quote = 0;
            return true;
        }
        if (c == '"' || c == '\'')
            m_quote = c;
        return c != '>';
    }
    void endToken()
    {
        m_state = State::Text;
        m_run = 0;
    }
    bool fail(const QString &why)
    {
        m_failure = why;
        return false;
    }

    State m_state = State::Text;
    qint64 m_run = 0;
    char m_quote = 0, m_prev1 = 0, m_prev2 = 0;
    QByteArray m_bang;
    QString m_failure;
};

// One zip entry as a sequential device, so that a part is parsed while it is unpacked and never held whole.
// Past `limit` unpacked bytes (0: none), or a token past its bound, it ends early and tooLarge() says why.
class ZipEntryDevice : public QIODevice
{
public:
    ZipEntryDevice(zip_t *zip, zip_int64_t index, qint64 limit = 0)
        : m_file(zip_fopen_index(zip, zip_uint64_t(index), 0)), m_limit(limit)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        // Without a stated size m_size stays 0, which progress() takes as unknown.
        if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            m_size = qint64(st.size);
        // When the entry could not be opened the device stays closed; the creator asks opened()
        // before parsing.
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
    QString tooLarge() const { return m_tooLarge; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once m_eof is set nothing more is unpacked, so a device stopped by a failure or a bound
        // stays stopped however often the parser asks again.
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
        // Counted before the limit is tested: the chunk that crosses the limit is unpacked but not
        // handed on, so the parser gets at most `limit` bytes.
        m_read += n;
        if (m_limit > 0 && m_read > m_limit) {
            m_tooLarge = QStringLiteral("açılınca %1'tan büyük").arg(megabytes(m_limit));
            m_eof = true;
            return 0;
        }
        // The whole chunk is withheld when the guard refuses it, so the parser does not go on
        // building the token that is too long.
        if (!m_guard.feed(data, n)) {
            m_tooLarge = m_guard.failure();
            m_eof = true;
            return 0;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *m_file;
    qint64 m_limit = 0;
    qint64 m_size = 0;
    qint64 m_read = 0;
    bool m_eof = false;
    QString m_failure;
    QString m_tooLarge;
    TokenGuard m_guard;
};

// What stopped the reading of a part: the unpacking, a bound, or the XML itself.
void checkXml(const QXmlStreamReader &xml, const Archive &zip, const QString &part, const ZipEntryDevice *device)
{
    // The device is asked first, because its early end looks to the parser like a document cut
    // short, and that message would hide the real cause.
    if (device && !device->tooLarge().isEmpty())
        tooLarge(zip.path(), QStringLiteral("%1: %2").arg(part, device->tooLarge()));
    if (device && !device->failure().isEmpty())
        damaged(zip.path(), QStringLiteral("%1 açılamadı: %2").arg(part, device->failure()));
    if (xml.hasError())
        damaged(zip.path(), QStringLiteral("%1, satır %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString()));
}

// A part read while it is unpacked; its device ends at `limit` unpacked bytes (0: none).
std::unique_ptr<ZipEntryDevice> openPart(const Archive &zip, const QString &part, qint64 limit)
{
    const zip_int64_t index = zip.locate(part);
    if (index < 0)
        damaged(zip.path(), QStringLiteral("%1 yok").arg(part));
    auto device = std::make_unique<ZipEntryDevice>(zip.handle(), index, limit);
    if (!device->opened())
        damaged(zip.path(), QStringLiteral("%1 açılamadı: %2").arg(part, QString::fromUtf8(zip_strerror(zip.handle()))));
    return device;
}

QString folderOf(const QString &part)
{
    // "xl/workbook.xml" gives "xl"; a part at the root gives an empty folder.
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship target is relative to the folder of the part that holds it, or absolute from the root.
QString resolveTarget(const QString &fromFolder, const QString &target)
{
    QString joined = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                     : fromFolder.isEmpty()              ? target
                                                         : fromFolder + QLatin1Char('/') + target;
    // Segments are collected as on a stack. A ".." above the root is dropped, so the result stays
    // a plain part name: "../../styles.xml" from "xl" gives "styles.xml".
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
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels", and those of a
    // root part are in "_rels/".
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
    // No relationship part is not an error here: the list is empty, and the caller falls back to
    // usual names or reports what it cannot find.
    if (!zip.contains(relsPart))
        return rels;
    const auto device = openPart(zip, relsPart, maxSmallPartBytes);
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        const auto a = xml.attributes();
        // External targets are addresses outside the archive, so they cannot name a part.
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        // The target is percent-decoded before it is split and joined, since entries are looked up
        // by their plain names: "sheet%201.xml" becomes "sheet 1.xml".
        rels.append({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                     resolveTarget(sourceFolder, QUrl::fromPercentEncoding(a.value(QLatin1String("Target")).toUtf8()))});
    }
    checkXml(xml, zip, relsPart, device.get());
    return rels;
}

// Compares only the end of the type, because the transitional and strict forms of the format use
// different address prefixes before the same last segment. The pointer leads into the list passed
// in and is valid only while that list lives unchanged.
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
        // Matches do not overlap and replaced text is not scanned again, so "_x005F_x0041_"
        // becomes the literal "_x0041_" and not "A".
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(s).mid(last);
    return out;
}

// The text of the element just started, up to its end tag, that of child elements included; false (the text
// cut) when it grows past `limit` characters. readElementText would gather it all first.
bool readText(QXmlStreamReader &xml, QString &text, qsizetype limit)
{
    // The element itself is already open, so its own end tag brings the depth to 0. On return the
    // parser stands on that tag and the caller must not wait for it.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::Characters) {
            const QStringView t = xml.text();
            // Tested before appending, so text never grows past the limit.
            if (text.size() + t.size() > limit)
                return false;
            text += t;
        }
    }
    // Broken XML also ends the loop and returns true with partial text; the caller finds the error
    // by asking the parser.
    return true;
}

// The text of an <si> or <is> element: its own <t>, or the <t> of each rich-text run; phonetic
// guides (<rPh>) are not part of the text. False when it is longer than a cell may hold.
bool readStringItem(QXmlStreamReader &xml, QString &out)
{
    // Runs are joined raw and unescaped once at the end.
    QString text;
    int phoneticDepth = 0;
    int depth = 1;
    // _xHHHH_ escapes shrink to one character each, so the raw text may be up to seven times the cell's bound.
    const qsizetype rawLimit = maxCellChars * 7;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh")) {
                ++phoneticDepth;
                ++depth;
            } else if (xml.name() == QLatin1String("t")) {
                QString t;
                // readText() consumes the end tag of <t>, so depth is not raised for it. Phonetic
                // text is read to get past it and then dropped, so the text kept so far does not
                // reduce its limit.
                if (!readText(xml, t, rawLimit - (phoneticDepth == 0 ? text.size() : 0)))
                    return false;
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
    out = unescapeOoxml(text);
    // The cell bound applies after unescaping: the seven raw characters "_x000D_" count as one.
    return out.size() <= maxCellChars;
}

// The shared strings of a workbook, held as one UTF-8 block: a sheet of many distinct texts keeps a third of
// what a list of strings would.
class SharedStrings
{
public:
    // False when the strings kept would pass their bound.
    bool append(const QString &s)
    {
        const QByteArray u = s.toUtf8();
        // Both bounds are tested before anything changes, so a refused string leaves the list as
        // it was.
        if (m_blob.size() + u.size() > maxSharedTextBytes || m_ends.size() >= maxSharedStrings)
            return false;
        // Grown in steps of at most 8 MB: doubling would ask for twice the bound in one block.
        const qsizetype need = m_blob.size() + u.size();
        // A small block doubles, while a block of 32 MB grows to 40 MB. Reserving ahead avoids a
        // reallocation for each string.
        if (need > m_blob.capacity())
            m_blob.reserve(qMax(need, qMin(m_blob.capacity() * 2, m_blob.capacity() + 8 * 1024 * 1024)));
        m_blob += u;
        // One end per string is enough, since each string starts where the one before it ended:
        // "ab", "" and "c" give 2, 2, 3.
        m_ends.append(quint32(m_blob.size()));
        return true;
    }
    qsizetype size() const { return m_ends.size(); }
    QString at(qsizetype i) const
    {
        // The index must lie within 0 and size() - 1; readCell() tests it before calling.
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
    // A workbook may have no shared strings. The list is then empty, and a cell that still refers
    // to one is refused in readCell().
    if (part.isEmpty() || !zip.contains(part))
        return strings;
    const auto device = openPart(zip, part, 0); // what is kept is bounded, not the part
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            QString text;
            if (!readStringItem(xml, text)) {
                // Throws first when the device or the XML broke off, so that this cause is named
                // rather than the length.
                checkXml(xml, zip, part, device.get());
                tooLarge(zip.path(), QStringLiteral("%1: ortak metin %2 %3 karakterden uzun")
                                         .arg(part).arg(strings.size()).arg(maxCellChars));
            }
            // Empty strings are stored too, because cells count positions and leaving one out
            // would shift all later indexes.
            if (!strings.append(text))
                tooLarge(zip.path(), QStringLiteral("%1: %2 ortak metinden ya da %3 metinden fazlası")
                                         .arg(part).arg(maxSharedStrings).arg(megabytes(maxSharedTextBytes)));
        }
    }
    checkXml(xml, zip, part, device.get());
    return strings;
}

struct DateStyle
{
    bool isDate = false;
    bool hasTime = false;
    bool timeOnly = false; // hours, minutes or seconds and no day or year: a time of day
    bool percent = false;
};

// Drops literals, padding and bracketed parts, then looks for date and time letters in what is
// left. In `dd.mm.yyyy "saat" hh:mm` the quoted word has to go first, or its "s" would read as
// seconds.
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
            // Lands on the closing quote, which the loop then steps over; with no closing quote
            // the scan ends.
            i = end < 0 ? code.size() : end;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // escaped, padding or fill character
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            const QString inner = code.mid(i + 1, (end < 0 ? code.size() : end) - i - 1).toLower();
            // Of the bracketed parts only elapsed times such as [h] or [mm] matter. Colours,
            // conditions and locale codes are dropped, so their letters cannot look like date
            // letters.
            static const QRegularExpression elapsedRe(QStringLiteral("^(h+|m+|s+)$"));
            if (elapsedRe.match(inner).hasMatch())
                elapsed = true;
            i = end < 0 ? code.size() : end;
        } else {
            if (c == QLatin1Char('%'))
                style.percent = true;
            plain += c.toLower();
        }
    }
    plain.remove(QLatin1String("general"));
    // The "m" of the marker would otherwise count as a month or minute.
    plain.remove(QLatin1String("am/pm"));
    plain.remove(QLatin1String("a/p"));
    // An "m" may be month or minute, so it makes a date but does not settle which. "mm:ss" becomes
    // a time through its "s", and timeOnly looks for "d" and "y" only.
    const bool datePart = plain.contains(QLatin1Char('d')) || plain.contains(QLatin1Char('y')) ||
                          plain.contains(QLatin1Char('m'));
    const bool timePart = elapsed || plain.contains(QLatin1Char('h')) || plain.contains(QLatin1Char('s'));
    style.isDate = datePart || timePart;
    style.hasTime = timePart;
    style.timeOnly = timePart && !plain.contains(QLatin1Char('d')) && !plain.contains(QLatin1Char('y'));
    if (style.isDate)
        style.percent = false;
    return style;
}

// These ids have codes fixed by the file format, so a workbook need not spell them out. Ids not
// listed give a plain number.
DateStyle builtInStyle(int id)
{
    if (id >= 14 && id <= 17)
        return {true, false, false, false};
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return {true, true, true, false};
    if (id == 22)
        return {true, true, false, false};
    if (id == 9 || id == 10)
        return {false, false, false, true};
    return {};
}

QList<DateStyle> readStyles(const Archive &zip, const QString &part)
{
    QList<DateStyle> styles;
    if (part.isEmpty() || !zip.contains(part))
        return styles;
    QHash<int, QString> custom;
    QList<int> xfFormats;
    const auto device = openPart(zip, part, maxSmallPartBytes);
    QXmlStreamReader xml(device.get());
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt")) {
                const auto a = xml.attributes();
                custom.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
            } else if (xml.name() == QLatin1String("cellXfs")) {
                // <xf> also occurs in cellStyleXfs, but a cell's style index counts only those
                // inside cellXfs; taking the others in would shift every index.
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                xfFormats.append(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, zip, part, device.get());
    // Resolved after the whole part is read, so the order of formats and cell styles in it does
    // not matter. A code written in the workbook wins over the built-in meaning of the same id.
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
    // isLetter() lets through letters beyond A to Z; columnIndex() answers -1 for those and for
    // names over three letters, and the return below refuses them.
    column = columnIndex(ref.left(i).toString());
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    return ok && column >= 0 && row >= 1;
}

struct SheetContext
{
    // A reference, so the archive must outlive the context; SheetReader::Impl keeps both.
    const Archive &zip;
    QString part;
    SharedStrings shared;
    QList<DateStyle> styles;
    bool date1904 = false;
};

Cell readCell(QXmlStreamReader &xml, const SheetContext &ctx, const QString &ref)
{
    // The attributes are taken before the loop, because the next readNext() replaces them. A cell
    // without a style attribute gets index 0, the first cell style.
    const auto a = xml.attributes();
    const QString type = a.value(QLatin1String("t")).toString();
    const int styleIndex = a.value(QLatin1String("s")).toInt();
    QString value;
    bool haveValue = false;
    QString inlineText;
    bool haveInline = false;
    auto tooLong = [&] {
        tooLarge(ctx.zip.path(), QStringLiteral("%1, hücre %2: %3 karakterden uzun metin").arg(ctx.part, ref).arg(maxCellChars));
    };
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Child elements are consumed whole below, so the first end tag named "c" is this cell's
        // own.
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("v")) {
            value.clear();
            if (!readText(xml, value, maxCellChars * 7))
                tooLong();
            haveValue = true;
        } else if (xml.name() == QLatin1String("is")) {
            if (!readStringItem(xml, inlineText))
                tooLong();
            haveInline = true;
        } else {
            xml.skipCurrentElement(); // formulas and extensions: the cached value is what counts
        }
    }
    // A half-read cell is not judged. The empty cell returned here goes no further, since
    // checkXml() in nextRow() raises the real cause before the row is handed out.
    if (xml.hasError())
        return Cell();

    auto bad = [&](const QString &what) {
        damaged(ctx.zip.path(), QStringLiteral("%1, hücre %2: %3").arg(ctx.part, ref, what));
    };
    auto textCell = [&](const QString &t) {
        if (t.size() > maxCellChars)
            tooLong();
        // Empty text counts as no value, so it does not lengthen the row.
        return t.isEmpty() ? Cell() : Cell::text(t);
    };

    if (type == QLatin1String("inlineStr")) {
        return textCell(haveInline ? inlineText : unescapeOoxml(value)); // some writers put it in <v>
    }
    if (!haveValue)
        return haveInline ? Cell::text(inlineText) : Cell();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.trimmed().toInt(&ok);
        // The index comes from the file, so it is tested before SharedStrings is asked; bad()
        // throws.
        if (!ok || index < 0 || index >= ctx.shared.size())
            bad(QStringLiteral("ortak metin bulunamadı"));
        return ctx.shared.isEmpty(index) ? Cell() : Cell::text(ctx.shared.at(index));
    }
    // Text results of formulas and error values such as "#N/A" both arrive as text.
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return textCell(unescapeOoxml(value));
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
        // Drops a zone given in the text but keeps the clock reading: "2024-05-01T10:00:00Z" stays
        // 10:00.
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
    // A style index outside the list gives the default style, so the cell stays a plain number.
    const DateStyle style = styleIndex >= 0 && styleIndex < ctx.styles.size() ? ctx.styles[styleIndex] : DateStyle();
    if (style.isDate) {
        const QDateTime dt = fromSerial(number, ctx.date1904);
        // Only serials from 0 up to but not including 1 are pure times: 0.25 becomes 06:00. From 1
        // on the value has a day part and is handled as a date below.
        if (style.timeOnly && number >= 0 && number < 1 && dt.isValid())
            return Cell::timeOfDay(dt.time());
        if (dt.isValid())
            return style.hasTime ? Cell::dateTime(dt) : Cell::date(dt.date());
    }
    // Also reached by a date-styled number that fromSerial() cannot convert, such as -1; its
    // number is kept rather than lost.
    return style.percent ? Cell::percent(number) : Cell::number(number);
}

} // namespace

struct SheetReader::Impl
{
    // The order of the members matters: zip is built before ctx, which refers to it, and is
    // destroyed last, after the parser and the device that still use its handle.
    explicit Impl(const QString &path) : zip(path), ctx{zip, QString(), {}, {}, false} {}
    Archive zip;
    SheetContext ctx;
    QString name;
    std::unique_ptr<ZipEntryDevice> device;
    QXmlStreamReader xml;
    bool sawWorksheet = false;
    bool finished = false;
    // The number of the last row read, rows without values included; a later row must lie above
    // it.
    int lastRow = 0;

    [[noreturn]] void bad(const QString &what) { damaged(zip.path(), QStringLiteral("%1%2").arg(ctx.part, what)); }

    void finish()
    {
        // Set before the checks, so that after an Error from here another nextRow() returns false
        // instead of parsing on.
        finished = true;
        checkXml(xml, zip, ctx.part, device.get());
        if (!sawWorksheet)
            bad(QStringLiteral(" bir çalışma sayfası değil"));
    }

    // The cells of the <row> just started, up to its end tag.
    void readRow(int &rowNumber, QList<Cell> &cells, bool numbered)
    {
        // `numbered` says whether the row carried its own number; only without one may its first
        // cell change rowNumber. When the XML breaks off, this returns with the cells so far and
        // the caller must check the parser.
        int nextColumn = 0; // for cells without a reference
        bool first = true;
        qsizetype chars = 0;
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
            // Without a reference the column after the previous cell and the row's own number
            // stand.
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
            // A cell without a reference gets one made up for error messages: column 2 in row 5 is
            // reported as C5.
            const Cell cell = readCell(xml, ctx, ref.isEmpty() ? columnName(column) + QString::number(row) : ref);
            // Moved on before the empty test, because an empty cell still takes up its column.
            nextColumn = column + 1;
            if (cell.isEmpty())
                continue;
            // Values other than text count as one character each.
            chars += cell.type() == Cell::Type::Text ? cell.textValue().size() : 1;
            if (chars > maxRowChars)
                tooLarge(zip.path(), QStringLiteral("%1, satır %2: hücrelerde %3 karakterden fazlası")
                                         .arg(ctx.part).arg(rowNumber).arg(maxRowChars));
            // Grows only when the column lies beyond the end, so cells may come in any order; the
            // gap is filled with empty cells, and a repeated address keeps the last value.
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
        // Kept in a block of its own, so the file is closed again before the archive is opened.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Excel dosyası açılamadı: %1\n%2").arg(shown(path), f.errorString()));
        // Old .xls files and password-protected workbooks both start with this container
        // signature. Testing it here gives the user a usable hint, where the zip library would
        // only say that it is no archive.
        if (f.peek(4) == QByteArray("\xD0\xCF\x11\xE0", 4))
            throw Error(QStringLiteral("Excel dosyası okunamadı: %1\nDosya eski Excel biçiminde (.xls) ya da "
                                       "parolalı. Excel'de \"Excel Çalışma Kitabı (.xlsx)\" olarak kaydedip yeniden deneyin.")
                            .arg(shown(path)));
    }

    d = std::make_unique<Impl>(path);
    const Archive &zip = d->zip;
    SheetContext &ctx = d->ctx;

    // The usual name, used when the root relationships name no workbook.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QList<Relationship> rootRels = readRelationships(zip, QStringLiteral("_rels/.rels"), QString());
    if (const Relationship *doc = findByType(rootRels, QLatin1String("/officeDocument")))
        workbookPart = doc->target;
    if (!zip.contains(workbookPart))
        damaged(path, QStringLiteral("çalışma kitabı (%1) yok").arg(workbookPart));

    const QString workbookFolder = folderOf(workbookPart);
    const QList<Relationship> rels = readRelationships(zip, relsPathOf(workbookPart), workbookFolder);
    {
        const auto device = openPart(zip, workbookPart, maxSmallPartBytes);
        QXmlStreamReader xml(device.get());
        bool found = false;
        // Stops at the first worksheet. The format places workbookPr before the sheet list, so the
        // date system is known by then.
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
                    // Tabs can also be chart sheets; those have another relationship type and are
                    // passed over, so the first tab with cells is taken.
                    if (r.id == rid && r.type.endsWith(QLatin1String("/worksheet"))) {
                        d->name = xml.attributes().value(QLatin1String("name")).toString();
                        ctx.part = r.target;
                        found = true;
                        break;
                    }
                }
            }
        }
        checkXml(xml, zip, workbookPart, device.get());
    }
    if (ctx.part.isEmpty())
        damaged(path, QStringLiteral("çalışma kitabında sayfa yok"));
    // Looked up before the strings and styles are loaded, so an absent sheet is reported without
    // that work.
    const zip_int64_t index = zip.locate(ctx.part);
    if (index < 0)
        damaged(path, QStringLiteral("sayfa %1 yok").arg(ctx.part));

    const Relationship *shared = findByType(rels, QLatin1String("/sharedStrings"));
    // Falls back to the usual name beside the workbook when no relationship names the part; the
    // same holds for the styles.
    ctx.shared = readSharedStrings(zip, shared ? shared->target : workbookFolder + QStringLiteral("/sharedStrings.xml"));
    const Relationship *styles = findByType(rels, QLatin1String("/styles"));
    ctx.styles = readStyles(zip, styles ? styles->target : workbookFolder + QStringLiteral("/styles.xml"));

    // No size limit here, since a sheet is not held whole; the token bound and the row bounds
    // still apply.
    d->device = std::make_unique<ZipEntryDevice>(zip.handle(), index);
    if (!d->device->opened())
        damaged(path, QStringLiteral("%1 açılamadı: %2").arg(ctx.part, QString::fromUtf8(zip_strerror(zip.handle()))));
    d->xml.setDevice(d->device.get());
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SheetReader::~SheetReader() = default;

QString SheetReader::sheetName() const
{
    return d->name;
}

bool SheetReader::nextRow(int &rowNumber, QList<Cell> &cells)
{
    QXmlStreamReader &xml = d->xml;
    while (!d->finished) {
        // The end is handled once: finish() raises what stopped the parser or marks a clean end.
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
            // Row numbers must rise strictly. readFirstSheet() relies on this when it grows its
            // list, and a row without a number satisfies it by taking lastRow + 1.
            if (number < 1 || number > maxRows || (ok && number <= d->lastRow))
                d->bad(QStringLiteral(": geçersiz satır numarası"));
            QList<Cell> row;
            d->readRow(number, row, ok);
            // Checked before the row is handed out, since readRow() also returns when the XML
            // breaks off and the row would then be incomplete.
            checkXml(xml, d->zip, d->ctx.part, d->device.get());
            d->lastRow = number;
            // Rows without values are skipped, so the caller sees a jump in rowNumber. The two
            // outputs are written only when true is returned.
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
    // Capped because the archive's stated size may be smaller than what really unpacks.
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
        // Adds one slot for each new row, skipped ones included, plus the cells: going from 3 rows
        // to row 10 with 5 cells adds 10 - 3 + 5 = 12.
        cellSlots += number - sheet.rows.size() + cells.size();
        // Tested before the resize, so a far row number cannot make the list grow first.
        if (cellSlots > maxCellSlots)
            damaged(path, QStringLiteral("sayfa okunamayacak kadar büyük"));
        // Only ever grows, as row numbers rise; skipped rows become empty lists, which keeps sheet
        // row 1 at index 0.
        sheet.rows.resize(number);
        sheet.rows[number - 1] = std::move(cells);
    }
    return sheet;
}

} // namespace office
