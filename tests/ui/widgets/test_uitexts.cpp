/*
 * Writes a small Tumu.ini into a temporary folder, loads it and checks which texts replace the
 * built-in ones. Loaded texts are shared by the whole process, so widgets created afterwards, such
 * as the DateEdit here, pick them up without being handed anything.
 */
#include "platform/ui/dateedits.h"
#include "platform/ui/uitexts.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct UiTextsTest : ::testing::Test {
    QTemporaryDir dir;
    // Without this, texts loaded in one test would still be in force in the next, and in other
    // tests of the same program.
    void TearDown() override { ui::clearUiTexts(); }
    void write(const QByteArray &bytes)
    {
        QFile f(dir.filePath(QStringLiteral("Tumu.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
} // namespace

TEST_F(UiTextsTest, TumuIniReplacesBuiltInTextsOfOurWidgets)
{
    EXPECT_FALSE(ui::loadUiTextsFromProgramFolder(dir.path())) << "no file, nothing loaded";
    EXPECT_EQ(ui::uiText(QStringLiteral("FindPanelPrompt")), QStringLiteral("BUL..."));

    // Section [2] comes first with a different value, so taking the first match for the key would
    // give "Today". The other lines cover key case, blanks around "=", quotes, a written \n and a
    // line without "=".
    write("; interface texts\r\n[2]\r\nDateTodayButton=Today\r\n[1]\r\ndatetodaybutton = Bugünün Tarihi\r\n"
          "FindPanelPrompt=\"ARA...\"\r\nGridNoData=Kayıt yok\\nhenüz\r\nbroken line\r\n");
    ASSERT_TRUE(ui::loadUiTextsFromProgramFolder(dir.path()));
    EXPECT_EQ(ui::uiText(QStringLiteral("DateTodayButton")), QStringLiteral("Bugünün Tarihi"))
        << "language 1, keys without regard to case";
    EXPECT_EQ(ui::uiText(QStringLiteral("FindPanelPrompt"), QStringLiteral("BUL...")), QStringLiteral("ARA..."));
    EXPECT_EQ(ui::uiText(QStringLiteral("GridNoData")), QStringLiteral("Kayıt yok\nhenüz"));
    EXPECT_EQ(ui::uiText(QStringLiteral("DateClearButton")), QStringLiteral("Temizle")) << "missing ids keep theirs";
    // An id with neither a loaded nor a built-in text gives back the caller's default.
    EXPECT_EQ(ui::uiText(QStringLiteral("SomeOtherLayerText"), QStringLiteral("Varsayılan")), QStringLiteral("Varsayılan"));

    ui::DateEdit date;
    EXPECT_EQ(date.popup()->todayButton()->text(), QStringLiteral("Bugünün Tarihi"));
}

TEST_F(UiTextsTest, WindowsCodePageFileIsRead)
{
    // "Sütun Seçimi" in Windows-1254: ü = FC, ç = E7, ş would be FE.
    write("[1]\r\nGridColumnCustomization=S\xFCtun Se\xE7imi \xFE\r\n");
    ASSERT_TRUE(ui::loadUiTexts(dir.filePath(QStringLiteral("Tumu.ini"))));
    EXPECT_EQ(ui::uiText(QStringLiteral("GridColumnCustomization")), QStringLiteral("Sütun Seçimi ş"));
    ui::clearUiTexts();
    // The built-in text differs from the file's only by the final " ş", which is what tells the
    // two apart here.
    EXPECT_EQ(ui::uiText(QStringLiteral("GridColumnCustomization")), QStringLiteral("Sütun Seçimi"));
}
