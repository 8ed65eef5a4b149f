// The company record: insert then update of the one row, the logo kept as JPEG and removed again, the rights,
// box lengths equal to the columns, and a failed save that leaves the typed values on screen.

#include "tests/coretools/tools_fixture.h"

#include "core/uSirAdresBil.h"
#include "platform/db/query.h"
#include "platform/ui/textedits.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tools {
namespace {

// Gives the tests a picture file to load and an already loaded form to work on.
class SirAdresBilTest : public ToolsTest
{
protected:
    // The format name also serves as the extension, so "JPEG" gives logo.jpeg in the program
    // folder.
    QString writePicture(const char *format)
    {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(QColor(200, 30, 30));
        const QString path = prog() + QStringLiteral("logo.") + QString::fromLatin1(format).toLower();
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    // FormShow is called directly because the window is never put on screen; it is the step that
    // loads the stored record.
    std::unique_ptr<core::TfrmSirAdresBil> shown()
    {
        auto f = std::make_unique<core::TfrmSirAdresBil>(anaForm.get());
        f->FormShow();
        return f;
    }
};

// Takes one form through the life of the record: insert with a logo, update without it, and a
// reload in a second form.
TEST_F(SirAdresBilTest, FirstSaveInsertsTheRowWithItsLogoLaterSavesUpdateAndRemoveIt)
{
    const QString png = writePicture("PNG");
    // Replaces the file picker that btnResimEkle would open. The path is captured by value, so the
    // hook does not depend on this test's locals.
    core::SirAdresResimSec = [png](QWidget *) { return png; };
    auto f = shown();
    typeText(f->txtSirketAdi, QStringLiteral("Çağlar Ticaret Ltd. Şti."));
    typeText(f->txtVergiDaire, QStringLiteral("Üsküdar"));
    QTest::mouseClick(f->btnResimEkle, Qt::LeftButton);
    // The picture is held by the form first and reaches the table only with the save.
    ASSERT_FALSE(f->resim().isEmpty());
    QTest::mouseClick(f->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));

    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLSIRADRESBIL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SIRKETADI from TBLSIRADRESBIL")).toString(),
              QStringLiteral("Çağlar Ticaret Ltd. Şti."));
    const QByteArray logo = scalar(QStringLiteral("select AMPLEM from TBLSIRADRESBIL")).toBytes();
    // The size is checked first so that an empty column fails here with a clear message. The
    // picked file was a PNG, so the JPEG marker below proves a conversion and not a plain copy.
    ASSERT_GE(logo.size(), 3);
    EXPECT_EQ(logo.left(3), QByteArray("\xFF\xD8\xFF")) << "the logo is stored as JPEG";
    EXPECT_FALSE(QImage::fromData(logo).isNull());
    // Edit1 is filled once the row exists; a failed first save leaves it empty.
    EXPECT_FALSE(f->Edit1->text().isEmpty());

    // A second save updates the same row; a cleared picture removes the logo.
    f->txtSirketAdi->clear();
    typeText(f->txtSirketAdi, QStringLiteral("Yeni Ünvan"));
    QTest::mouseClick(f->btnResimSil, Qt::LeftButton);
    QTest::mouseClick(f->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLSIRADRESBIL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SIRKETADI from TBLSIRADRESBIL")).toString(), QStringLiteral("Yeni Ünvan"));
    // Removing the picture stores NULL, not an empty value.
    EXPECT_TRUE(scalar(QStringLiteral("select AMPLEM from TBLSIRADRESBIL")).isNull());

    // A new window shows what is stored.
    auto again = shown();
    EXPECT_EQ(again->txtSirketAdi->text(), QStringLiteral("Yeni Ünvan"));
    EXPECT_EQ(again->txtVergiDaire->text(), QStringLiteral("Üsküdar"));
    EXPECT_TRUE(again->resim().isEmpty());
}

// The table may hold one company row only, whatever a window saw when it was opened.
TEST_F(SirAdresBilTest, TwoWindowsOnTheOneRowNeitherDropsWhatWasTyped)
{
    // Both opened on an empty table; the first saves, then the second: it updates the row the first wrote.
    auto first = shown();
    auto second = shown();
    typeText(first->txtSirketAdi, QStringLiteral("BİRİNCİ"));
    QTest::mouseClick(first->btnKaydet, Qt::LeftButton);
    // This window still believes the table is empty, so a plain insert here would leave two rows.
    typeText(second->txtSirketAdi, QStringLiteral("İKİNCİ"));
    typeText(second->txtAdres, QStringLiteral("Çarşı Cad."));
    messages->clear();
    QTest::mouseClick(second->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLSIRADRESBIL")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SIRKETADI from TBLSIRADRESBIL")).toString(), QStringLiteral("İKİNCİ"));
    EXPECT_EQ(second->txtSirketAdi->text(), QStringLiteral("İKİNCİ"));
    // The second window has taken over the identity of the row it updated.
    EXPECT_EQ(second->Edit1->text(), first->Edit1->text());

    // The row removed behind a window that shows it: its save writes the row again.
    exec(QStringLiteral("delete from TBLSIRADRESBIL"));
    // This window still carries the identity of the deleted row, so an update alone would change
    // nothing; the save has to insert.
    first->txtSirketAdi->setText(QStringLiteral("YENİDEN"));
    messages->clear();
    QTest::mouseClick(first->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
    EXPECT_EQ(scalar(QStringLiteral("select SIRKETADI from TBLSIRADRESBIL")).toString(), QStringLiteral("YENİDEN"));
}

// The stored logo is JPEG, so a file that already is one needs no conversion, which would change
// its bytes and lose quality.
TEST_F(SirAdresBilTest, AJpegFileIsKeptByteForByteAndANonPictureIsRefused)
{
    const QString jpg = writePicture("JPEG");
    QFile file(jpg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    auto f = shown();
    ASSERT_TRUE(f->resimYukle(jpg));
    EXPECT_EQ(f->resim(), bytes);

    const QString text = prog() + QStringLiteral("not.txt");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("no picture");
    t.close();
    core::SirAdresResimSec = [text](QWidget *) { return text; };
    QTest::mouseClick(f->btnResimEkle, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("Seçilen dosya bir resim değil."));
    // A refused file leaves the earlier picture in the form instead of clearing it.
    EXPECT_EQ(f->resim(), bytes);
}

// The row already exists, so both saves are changes. Without the add right even a change is
// refused, and with it the edit right is still needed; each refusal has its own message.
TEST_F(SirAdresBilTest, TheAddRightGovernsEverySaveAndTheEditRightTheChanges)
{
    exec(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI) VALUES ('ESKİ')"));
    struct Case { int ekle, duzenle; const char *message; };
    for (const Case c : {Case{0, 1, "Kayıt EKLEME Yetkisine Sahip Değilsiniz.."},
                         Case{1, 0, "Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.."}}) {
        SCOPED_TRACE(c.message);
        core::session().YetkiEkle = int16_t(c.ekle);
        core::session().YetkiDuzenle = int16_t(c.duzenle);
        messages->clear();
        auto f = shown();
        f->txtSirketAdi->setText(QStringLiteral("DEĞİŞTİ"));
        QTest::mouseClick(f->btnKaydet, Qt::LeftButton);
        // Comparing the whole list also shows that only one message came up, with no success
        // message after the refusal.
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(messages->lastTitle(), QStringLiteral("Kayıt Ekleme"));
        EXPECT_EQ(scalar(QStringLiteral("select SIRKETADI from TBLSIRADRESBIL")).toString(), QStringLiteral("ESKİ"));
    }
}

// Reads the widths from the database's system tables, so a column widened in the schema without
// its box fails here.
TEST_F(SirAdresBilTest, EveryBoxTakesAsManyCharactersAsItsColumn)
{
    auto f = shown();
    const std::pair<ui::TextEdit *, const char *> boxes[] = {
        {f->txtSirketAdi, "SIRKETADI"}, {f->txtAdres, "ADRES"},   {f->txtWebAdres, "WEBADRES"},
        {f->txtEmail, "EMAIL"},         {f->txtTelefon, "TELEFON"}, {f->txtFax, "FAX"},
        {f->txtCep1, "CEP1"},           {f->txtCep2, "CEP2"},     {f->txtVergiDaire, "VERGIDAIRE"},
        {f->txtVergiNo, "VERGINO"}};
    for (const auto &[box, column] : boxes) {
        SCOPED_TRACE(column);
        // The length in characters belongs to the field definition, which the column refers to
        // through RDB$FIELD_SOURCE. The length in bytes could be larger, depending on the
        // character set, and would not match what a user can type.
        const int width = scalar(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                                                "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = "
                                                "'TBLSIRADRESBIL' and r.RDB$FIELD_NAME = :C"),
                                 {{QStringLiteral("C"), QString::fromLatin1(column)}})
                              .toInt();
        EXPECT_EQ(box->maxLength(), width);
    }
    // A full box saves.
    for (const auto &[box, column] : boxes)
        box->setText(QString(box->maxLength(), u'Ş'));
    // Every box is full of Ş, a letter outside ASCII, so a limit counted in bytes of a wider
    // encoding would make this save fail.
    QTest::mouseClick(f->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
}

// A refused save must neither lose the input nor leave the form thinking that a row exists.
TEST_F(SirAdresBilTest, AFailedSaveLeavesTheTypedValuesOnScreen)
{
    auto f = shown();
    f->txtSirketAdi->setText(QStringLiteral("Firma 漢字")); // letters the database's character set cannot hold
    f->txtTelefon->setText(QStringLiteral("02120000000"));
    QTest::mouseClick(f->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYDEDİLMEDİ"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLSIRADRESBIL")), 0);
    EXPECT_EQ(f->txtSirketAdi->text(), QStringLiteral("Firma 漢字"));
    EXPECT_EQ(f->txtTelefon->text(), QStringLiteral("02120000000"));
    // Still empty, so the next save is treated as the first one and inserts.
    EXPECT_TRUE(f->Edit1->text().isEmpty());

    f->txtSirketAdi->setText(QStringLiteral("Firma"));
    // The same form is used again with only the name corrected; the phone number typed before the
    // failure is stored with it.
    QTest::mouseClick(f->btnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages->lastText(), QStringLiteral("KAYIT işlemi Tamamlandı."));
    EXPECT_EQ(scalar(QStringLiteral("select TELEFON from TBLSIRADRESBIL")).toString(), QStringLiteral("02120000000"));
}

} // namespace
} // namespace tools
