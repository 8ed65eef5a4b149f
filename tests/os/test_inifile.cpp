/*
 * Exercises os::IniFile against settings files in the form Windows computers produce, and against
 * a file that does not exist yet. The fixture tests work in a temporary folder: bytes go to disk,
 * an IniFile loads them, and lookups or edits follow. After save() the tests read the raw bytes or
 * open a new IniFile on the same path, so the result comes from the disk and not from the memory
 * of the object that made the change. The last test leaves the class aside and compares its
 * Windows-1254 decoder with the converter in Qt.
 */
#include "platform/os/inifile.h"
#include "tests/support/file_util.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using test::readAll;
using test::writeAll;

// GoogleTest builds a new fixture object for each test, so files of one test cannot be seen by
// another, and the folder goes away with the object.
class Ini : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Only builds the path. Nothing is created, which the missing-file test relies on.
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// A settings file as it comes from a Windows computer: CRLF, mixed case, comments, quotes.
const QByteArray windowsFile = "; Velmora bağlantı ayarları\r\n"
                               "[DataBaseAyar]\r\n"
                               "PcTipi=ServerPC\r\n"
                               "DataBase = FIRMA2026.FDB \r\n"
                               "Sifre=\"  boşluklu  \"\r\n"
                               "PcTipi=TerminalPC\r\n"
                               "\r\n"
                               "[Hatırlatma]\r\n"
                               "Checked=1\r\n"
                               "\r\n"
                               "[ServerIP]\r\n"
                               "IP=192.168.1.10\r\n";

TEST_F(Ini, NamesCompareWithoutRegardToCase)
{
    writeAll(file("DataBaseAyar.ini"), windowsFile);
    os::IniFile ini(file("DataBaseAyar.ini"));
    ASSERT_TRUE(ini.existed());
    struct Case
    {
        const char *section, *key, *value;
    };
    // Expected values are what remains after trimming: "DataBase = FIRMA2026.FDB " in the file
    // gives "FIRMA2026.FDB", while spaces inside the quotes of Sifre survive. The rows with ""
    // expect an empty string for a key or section that is not there.
    const Case cases[] = {
        {"DataBaseAyar", "DataBase", "FIRMA2026.FDB"},
        {"databaseayar", "Database", "FIRMA2026.FDB"},
        {"DATABASEAYAR", "DATABASE", "FIRMA2026.FDB"},
        {"DataBaseAyar", "PcTipi", "ServerPC"},     // the first of two keys wins
        {"DataBaseAyar", "Sifre", "  boşluklu  "}, // one pair of quotes dropped
        {"HATIRLATMA", "checked", "1"},              // Turkish dotless ı meets I
        {"serverip", "ip", "192.168.1.10"},
        {"DataBaseAyar", "IP", ""},                  // keys belong to their own section
        {"Yok", "DataBase", ""},
    };
    // QString treats null and empty as equal, so the "" rows do not tell a missing key from one
    // with an empty value.
    for (const Case &c : cases)
        EXPECT_EQ(ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.value))
            << c.section << "/" << c.key;
    EXPECT_TRUE(ini.boolValue("hatırlatma", "CHECKED"));
    EXPECT_FALSE(ini.boolValue("Hatırlatma", "Yok"));
    // Names come back in file order and in the file's own spelling, whatever case the caller used.
    EXPECT_EQ(ini.sections(), QStringList({"DataBaseAyar", "Hatırlatma", "ServerIP"}));
    // PcTipi stands twice in the section but is listed once, at its first place.
    EXPECT_EQ(ini.keys("databaseayar"), QStringList({"PcTipi", "DataBase", "Sifre"}));
}

TEST_F(Ini, WritingBackKeepsTheFilesSpellingLineEndsAndComments)
{
    writeAll(file("a.ini"), windowsFile);
    os::IniFile ini(file("a.ini"));
    // An existing key is changed on its own line: the file's spelling "DataBase" stays although
    // "database" was asked for, and the spaces around "=" are dropped.
    ASSERT_TRUE(ini.setValue("DATABASEAYAR", "database", "YENİ ŞİRKET.FDB"));
    // A new key goes below the last entry of its section, before the blank line that separates it
    // from the next one.
    ASSERT_TRUE(ini.setValue("databaseayar", "Yeni", "x"));
    // The section is missing, so it is added at the end after a blank line. The leading space
    // makes quotes necessary, because reading trims unquoted values.
    ASSERT_TRUE(ini.setValue("Genel", "Sifre", " baştaki boşluk"));
    ASSERT_TRUE(ini.save());

    const QString text = QString::fromUtf8(readAll(file("a.ini")));
    // The whole text is compared, so a lost comment, a dropped duplicate of PcTipi or a bare line
    // feed among the CRLF ends would show.
    EXPECT_EQ(text, QStringLiteral("; Velmora bağlantı ayarları\r\n"
                                   "[DataBaseAyar]\r\n"
                                   "PcTipi=ServerPC\r\n"
                                   "DataBase=YENİ ŞİRKET.FDB\r\n"
                                   "Sifre=\"  boşluklu  \"\r\n"
                                   "PcTipi=TerminalPC\r\n"
                                   "Yeni=x\r\n"
                                   "\r\n"
                                   "[Hatırlatma]\r\n"
                                   "Checked=1\r\n"
                                   "\r\n"
                                   "[ServerIP]\r\n"
                                   "IP=192.168.1.10\r\n"
                                   "\r\n"
                                   "[Genel]\r\n"
                                   "Sifre=\" baştaki boşluk\"\r\n"));
    os::IniFile again(file("a.ini"));
    EXPECT_EQ(again.value("databaseayar", "database"), QStringLiteral("YENİ ŞİRKET.FDB"));
    EXPECT_EQ(again.value("genel", "sifre"), QStringLiteral(" baştaki boşluk"));

    // entries that would read back as something else are refused and change nothing
    EXPECT_FALSE(again.setValue("Genel", "Not", "iki\r\nsatır"));
    // Written out, this would be "a=b=x", which splits at the first "=" into key "a" and value
    // "b=x".
    EXPECT_FALSE(again.setValue("Genel", "a=b", "x"));
    // A line starting with "[X]" would be taken for a section header.
    EXPECT_FALSE(again.setValue("Genel", "[X]", "x"));
    EXPECT_FALSE(again.setValue("Gen]el", "a", "x"));
    EXPECT_FALSE(again.contains("Genel", "Not"));

    // Removing just the first PcTipi would bring the second, TerminalPC, to light as the new
    // value, so removal has to take both.
    again.removeKey("DATABASEAYAR", "pctipi");
    again.removeSection("hatırlatma");
    ASSERT_TRUE(again.save());
    os::IniFile third(file("a.ini"));
    EXPECT_FALSE(third.contains("DataBaseAyar", "PcTipi")) << "both copies of a duplicate key go";
    EXPECT_FALSE(third.hasSection("Hatırlatma"));
    EXPECT_EQ(third.value("ServerIP", "IP"), QStringLiteral("192.168.1.10"));
}

TEST_F(Ini, MissingFileIsCreatedWithPlainLineEnds)
{
    os::IniFile ini;
    // load() returns false for a missing file but keeps the path, and save() below uses it to
    // create the file.
    EXPECT_FALSE(ini.load(file("GenelAyar.ini")));
    EXPECT_FALSE(ini.existed());
    // The third argument is the value returned when the key is absent.
    EXPECT_EQ(ini.value("StokUyar", "Checked", "0"), QStringLiteral("0"));
    ASSERT_TRUE(ini.setBool("StokUyar", "Checked", true));
    ASSERT_TRUE(ini.setValue("VarSayParaAdi", "Doviz", "TL"));
    ASSERT_TRUE(ini.save());
    // With no file to copy line ends from, plain line feeds are written. The blank line stands
    // between sections, not before the first.
    EXPECT_EQ(readAll(file("GenelAyar.ini")), QByteArray("[StokUyar]\nChecked=1\n\n[VarSayParaAdi]\nDoviz=TL\n"));

    os::IniFile cannot;
    // The folders in this path do not exist and save() does not create them, so it fails and
    // leaves a message in errorString().
    cannot.load(file("yok/klasor/x.ini"));
    cannot.setValue("a", "b", "c");
    EXPECT_FALSE(cannot.save());
    EXPECT_FALSE(cannot.errorString().isEmpty());
}

// Files written on Windows in the Turkish code page are read as such; a save turns them into UTF-8.
TEST_F(Ini, EncodingsOfTheFileAreRecognised)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        os::IniFile::Encoding encoding;
    };
    // Holds letters that Windows-1254 places differently from Latin-1, such as Ş, İ and ğ, and the
    // euro sign, so decoding with the wrong table changes the text.
    const QString firma = QStringLiteral("ŞİRKET ÇÖÜĞ ığüşçö €");
    QByteArray utf16 = "\xFF\xFE";
    const QString utf16Text = QStringLiteral("[Genel]\r\nFirma=") + firma + QStringLiteral("\r\n");
    // Little-endian order, as the FF FE mark announces: the low byte goes first, so Ş (U+015E)
    // becomes 5E 01.
    for (QChar c : utf16Text) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    // The cp1254 row cannot pass for UTF-8: DE opens a two-byte sequence there, but the DD after
    // it is no continuation byte. The two UTF-8 rows differ by the byte order mark.
    const Case cases[] = {
        {"cp1254", "[Genel]\r\nFirma=\xDE\xDDRKET \xC7\xD6\xDC\xD0 \xFD\xF0\xFC\xFE\xE7\xF6 \x80\r\n", os::IniFile::Encoding::Windows1254},
        {"utf8", "[Genel]\nFirma=" + firma.toUtf8() + "\n", os::IniFile::Encoding::Utf8},
        {"utf8 with mark", "\xEF\xBB\xBF[Genel]\nFirma=" + firma.toUtf8() + "\n", os::IniFile::Encoding::Utf8},
        {"utf16", utf16, os::IniFile::Encoding::Utf16},
    };
    for (const Case &c : cases) {
        writeAll(file("enc.ini"), c.bytes);
        os::IniFile ini(file("enc.ini"));
        EXPECT_EQ(ini.sourceEncoding(), c.encoding) << c.name;
        EXPECT_EQ(ini.value("GENEL", "firma"), firma) << c.name;
        ASSERT_TRUE(ini.setValue("Genel", "Ek", "ğ"));
        ASSERT_TRUE(ini.save());
        const QByteArray saved = readAll(file("enc.ini"));
        QStringDecoder strict(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        (void)strict(saved);
        EXPECT_FALSE(strict.hasError()) << c.name << ": saved as UTF-8";
        // Loaded afresh, the file must now count as UTF-8 whatever it began as, with the old value
        // and the added one both intact.
        os::IniFile back(file("enc.ini"));
        EXPECT_EQ(back.sourceEncoding(), os::IniFile::Encoding::Utf8) << c.name;
        EXPECT_EQ(back.value("Genel", "Firma"), firma) << c.name;
        EXPECT_EQ(back.value("Genel", "Ek"), QStringLiteral("ğ")) << c.name;
    }
}

TEST(IniDecoding, OwnWindows1254TableAgreesWithTheConverter)
{
    QStringDecoder converter("windows-1254");
    // The name is known to Qt only through ICU. Without it there is nothing to compare with, so
    // the test is skipped and does not fail.
    if (!converter.isValid())
        GTEST_SKIP() << "Qt built without ICU";
    // Windows-1254 gives these seven bytes no character, so two decoders may differ on them. The
    // other 249 are compared.
    const QList<int> unassigned = {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E};
    for (int b = 0; b < 256; ++b) {
        if (unassigned.contains(b))
            continue;
        // One byte at a time, so a mismatch names the exact byte. Values from 128 up may turn
        // negative as char but keep their bits.
        const QByteArray byte(1, char(b));
        EXPECT_EQ(os::detail::decodeWindows1254(byte), QString(converter(byte))) << "byte " << b;
    }
}

} // namespace
