/*
 * Keeps an INI file as a list of lines, each with its raw text beside the parsed kind, name and
 * value, so that saving gives back untouched lines as they were read. load() decodes the bytes and
 * parse() sorts the rows into m_lines; lookups and edits then work on indexes into that list,
 * which hold good only until the next insert or removal. Saving joins the raw texts and ignores
 * the parsed values, so whoever changes a value must rebuild raw too. Edits stay in memory until
 * save() or saveAs().
 */
#include "platform/os/inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace os {

namespace detail {

QString decodeWindows1254(const QByteArray &bytes)
{
    // 0x80-0x9F and the six Turkish letters differ from Latin-1; 0x81, 0x8D-0x90, 0x9D, 0x9E are unassigned.
    static const char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178,
    };
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const uchar b = uchar(ch);
        // Bytes not singled out below keep their number, as in Latin-1; 0x80 takes high[0], the
        // euro sign.
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F)
            u = high[b - 0x80];
        else if (b == 0xD0)
            u = 0x011E; // Ğ
        else if (b == 0xDD)
            u = 0x0130; // İ
        else if (b == 0xDE)
            u = 0x015E; // Ş
        else if (b == 0xF0)
            u = 0x011F; // ğ
        else if (b == 0xFD)
            u = 0x0131; // ı
        else if (b == 0xFE)
            u = 0x015F; // ş
        out += QChar(u);
    }
    return out;
}

} // namespace detail

namespace {

bool sameName(const QString &a, const QString &b)
{
    // Upper case on both sides, as Windows compares: "ı" and "i" both meet "I".
    return a.toUpper() == b.toUpper();
}

QString parseValue(const QString &rawValue)
{
    // Trimmed before the quotes are looked at, so spaces inside them survive. A lone quote
    // character is too short to be a pair and stays.
    QString v = rawValue.trimmed();
    if (v.size() >= 2 && (v.front() == v.back()) && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    return v;
}

// Counterpart of parseValue(): adds quotes where reading back would otherwise trim spaces or drop
// a pair that belongs to the value. 'a' with its own quotes is written as "'a'", and reading takes
// off the outer pair only.
QString encodeValue(const QString &value)
{
    const bool needsQuotes =
        !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                             (value.size() >= 2 && value.front() == value.back() &&
                              (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))));
    return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

IniFile::IniFile(const QString &path)
{
    load(path);
}

bool IniFile::load(const QString &path)
{
    // Everything from an earlier load is reset before the first return, so a failed load leaves an
    // empty list with the new path.
    m_path = path;
    m_lines.clear();
    m_error.clear();
    m_eol = QStringLiteral("\n");
    m_encoding = Encoding::Utf8;
    m_bom = false;
    m_existed = false;
    QFile f(path);
    if (!f.exists()) {
        m_error = QStringLiteral("Dosya bulunamadı: %1").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Dosya okunamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    QByteArray bytes = f.readAll();
    m_existed = true;

    QString text;
    // m_bom stays false on this path, so a UTF-16 file is saved as UTF-8 without a mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = d(bytes.mid(2));
        m_encoding = Encoding::Utf16;
    } else {
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            m_bom = true;
            bytes.remove(0, 3);
        }
        // Stateless makes a sequence cut off at the end of the data count as an error too, instead
        // of being held back for a next call; that error is what selects Windows-1254.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = utf8(bytes);
        if (utf8.hasError()) {
            m_encoding = Encoding::Windows1254;
            QStringDecoder cp1254("windows-1254");
            text = cp1254.isValid() ? QString(cp1254(bytes)) : detail::decodeWindows1254(bytes);
        }
    }
    // One CRLF anywhere decides for the whole file: with mixed endings every line is saved with
    // CRLF.
    if (text.contains(QLatin1String("\r\n")))
        m_eol = QStringLiteral("\r\n");
    parse(text);
    return true;
}

void IniFile::parse(const QString &text)
{
    QString normalised = text;
    // The pair goes first; replacing the single CR first would turn each CRLF into two breaks and
    // add blank lines.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // "a=1\n" splits into "a=1" and an empty row. That last row is dropped because saving ends
    // every line with a break, and the file would otherwise grow by one line each time.
    QStringList rows = normalised.split(QLatin1Char('\n'));
    if (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast(); // the final line break
    for (const QString &row : rows) {
        Line line;
        line.raw = row;
        const QString t = row.trimmed();
        // Tested before the others, so that "; a=b" or "#[x]" is not taken for a key or a section.
        // Rows that match no branch, such as "=x", also stay Other and are saved unchanged.
        if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')) || t.isEmpty()) {
            line.kind = Line::Kind::Other;
        } else if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            line.kind = Line::Kind::Section;
            // Text after the first "]" is not part of the name, but remains in raw.
            line.name = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (const int eq = t.indexOf(QLatin1Char('=')); eq > 0 && !t.left(eq).trimmed().isEmpty()) {
            line.kind = Line::Kind::Key;
            line.name = t.left(eq).trimmed();
            line.value = parseValue(t.mid(eq + 1));
        }
        m_lines.append(line);
    }
}

bool IniFile::save()
{
    return saveAs(m_path);
}

bool IniFile::saveAs(const QString &path)
{
    m_error.clear();
    if (path.isEmpty()) {
        m_error = QStringLiteral("Ayar dosyasının adı yok.");
        return false;
    }
    QString text;
    for (const Line &l : m_lines)
        text += l.raw + m_eol;
    QByteArray bytes = text.toUtf8();
    if (m_bom)
        bytes.prepend("\xEF\xBB\xBF");
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed write
    // leaves the old file whole. m_path changes only after success.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        m_error = QStringLiteral("Ayar dosyası yazılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    m_path = path;
    m_existed = true;
    return true;
}

// Callers must test for -1 and not for any negative number, since -2 is a valid answer: the
// entries above the first header.
int IniFile::findSection(const QString &section) const
{
    if (section.isEmpty())
        return -2;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return i;
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header == -2 ? 0 : header + 1; // -2: the entries above the first section
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return i;
}

// Searches just the first section of that name; keys in a later duplicate are not found.
int IniFile::findKey(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    if (header == -1)
        return -1;
    const int end = sectionEnd(header);
    for (int i = header == -2 ? 0 : header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key && sameName(m_lines[i].name, key))
            return i;
    return -1;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &l : m_lines)
        if (l.kind == Line::Kind::Section) {
            bool dup = false;
            for (const QString &s : out)
                dup = dup || sameName(s, l.name);
            if (!dup)
                out.append(l.name);
        }
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    const int header = findSection(section);
    if (header == -1)
        return out;
    const int end = sectionEnd(header);
    for (int i = header == -2 ? 0 : header + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Kind::Key) {
            bool dup = false;
            for (const QString &k : out)
                dup = dup || sameName(k, m_lines[i].name);
            if (!dup)
                out.append(m_lines[i].name);
        }
    return out;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != -1;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int i = findKey(section, key);
    return i < 0 ? defaultValue : m_lines[i].value;
}

bool IniFile::boolValue(const QString &section, const QString &key, bool defaultValue) const
{
    const int i = findKey(section, key);
    if (i < 0)
        return defaultValue;
    // "2" and "-1" are true, "0" is false; "yes" or an empty value gives the default.
    const QString v = m_lines[i].value.trimmed();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n != 0;
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

int IniFile::intValue(const QString &section, const QString &key, int defaultValue) const
{
    // A missing key gives an empty text, which fails to convert like "12a" does, so both end in
    // the default.
    bool ok = false;
    const int n = value(section, key).trimmed().toInt(&ok);
    return ok ? n : defaultValue;
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    // Trimmed because parse() trims names; otherwise the entry would not be found again after a
    // reload.
    const QString k = key.trimmed();
    const QString s = section.trimmed();
    auto hasBreak = [](const QString &t) { return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')); };
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || hasBreak(k) || k.startsWith(QLatin1Char('[')) ||
        k.startsWith(QLatin1Char(';')) || k.startsWith(QLatin1Char('#')) || hasBreak(value) || hasBreak(s) ||
        s.contains(QLatin1Char(']')))
        return false;

    if (const int i = findKey(s, k); i >= 0) {
        Line &l = m_lines[i];
        // An equal value leaves raw alone, keeping the spacing and quotes of the line. A changed
        // one is rebuilt with the name as the file spells it, not as the caller does.
        if (l.value != value) {
            l.value = value;
            l.raw = l.name + QLatin1Char('=') + encodeValue(value);
        }
        return true;
    }
    Line line;
    line.kind = Line::Kind::Key;
    line.name = k;
    line.value = value;
    line.raw = k + QLatin1Char('=') + encodeValue(value);

    // An empty section gives -2, not -1, so no "[]" header is made and the key joins the entries
    // at the top.
    int header = findSection(s);
    if (header == -1) {
        if (!m_lines.isEmpty() && !m_lines.back().raw.trimmed().isEmpty()) {
            Line blank;
            m_lines.append(blank);
        }
        Line h;
        h.kind = Line::Kind::Section;
        h.name = s;
        h.raw = QLatin1Char('[') + s + QLatin1Char(']');
        m_lines.append(h);
        m_lines.append(line);
        return true;
    }
    // after the section's last entry, before the blank lines and comments that end it
    int at = sectionEnd(header);
    const int first = header == -2 ? 0 : header + 1;
    // Steps back over blank lines only, and never above first. With the header at 0, a key at 1, a
    // blank at 2 and the next header at 3, at goes from 3 to 2, and the blank still separates the
    // sections.
    while (at > first && m_lines[at - 1].kind == Line::Kind::Other && m_lines[at - 1].raw.trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
    return true;
}

bool IniFile::setBool(const QString &section, const QString &key, bool value)
{
    return setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    // Repeats until none is left: removing just the first of duplicate keys would bring the next
    // one into force. The index is looked up again each time because removal shifts the lines.
    for (int i = findKey(section, key); i >= 0; i = findKey(section, key))
        m_lines.removeAt(i);
}

void IniFile::removeSection(const QString &section)
{
    // The top entries have no header to erase from, so they cannot be removed this way.
    if (section.isEmpty())
        return;
    for (int header = findSection(section); header >= 0; header = findSection(section)) {
        // Takes the header with all lines up to the next header, comments included, and repeats
        // for duplicates of the section.
        const int end = sectionEnd(header);
        m_lines.erase(m_lines.begin() + header, m_lines.begin() + end);
    }
}

} // namespace os
