#pragma once
// INI files as Windows reads them: section and key names compare without regard to letter case
// ("DataBase" finds "Database"), values are the trimmed text after the first "=", one pair of
// surrounding quotes is dropped, ";" and "#" start comment lines, the first of duplicate sections or
// keys wins.
//
// Encoding: the settings files may have been written on Windows in the Turkish ANSI code page. A file
// that is valid UTF-8 (with or without a byte-order mark) is read as UTF-8; a file with a UTF-16 mark as
// UTF-16; anything else as Windows-1254. Saving always writes UTF-8 (with a mark only when the file had
// one) and keeps the file's line ending (CRLF or LF), comments, order and the spelling of its names.

#include <QList>
#include <QString>
#include <QStringList>

namespace os {

class IniFile
{
public:
    enum class Encoding { Utf8, Utf16, Windows1254 };

    IniFile() = default;
    // Reads the file when it exists; a missing file is an empty one that save() creates.
    explicit IniFile(const QString &path);

    // False when the file is missing or cannot be read (errorString() tells); the path is kept for save().
    bool load(const QString &path);
    bool save();
    bool saveAs(const QString &path);
    QString path() const { return m_path; }
    bool existed() const { return m_existed; }
    QString errorString() const { return m_error; }
    Encoding sourceEncoding() const { return m_encoding; }

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;

    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // An integer other than 0 is true (as Windows programs store booleans); "true"/"false" are read too.
    bool boolValue(const QString &section, const QString &key, bool defaultValue = false) const;
    int intValue(const QString &section, const QString &key, int defaultValue = 0) const;

    // Refuses (false) a value with a line break, and a key that is empty, has "=" or a line break, or
    // starts with "[", ";" or "#": such an entry would read back as something else.
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool setBool(const QString &section, const QString &key, bool value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);

private:
    struct Line
    {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        QString raw;   // the line as read; rebuilt for changed keys
        QString name;  // section or key name as spelt in the file
        QString value; // key lines: the value as read
    };

    int findSection(const QString &section) const; // index of the header, -1 when missing; -2 for the top
    int sectionEnd(int header) const;              // index after the section's last line
    int findKey(const QString &section, const QString &key) const;
    void parse(const QString &text);

    QString m_path;
    QString m_error;
    QList<Line> m_lines;
    QString m_eol = QStringLiteral("\n");
    Encoding m_encoding = Encoding::Utf8;
    bool m_bom = false;
    bool m_existed = false;
};

namespace detail {
// Windows-1254 to Unicode without a converter library, for builds of Qt without ICU.
QString decodeWindows1254(const QByteArray &bytes);
} // namespace detail

} // namespace os
