/*
 * Creates databases from the template through the window, the way a user does, and checks both the
 * message shown and what is left on disk. The name passes the field's key filter or is set past
 * it, then the button's click checks it, asks before replacing a file and copies the template.
 * Refusals are followed by a look at the folder or at the old records, because a correct message
 * alone would not show that nothing was written. Answers to questions are queued in the recorder
 * beforehand.
 */
#include "platform/ui/combos.h"
#include "platform/ui/textedits.h"
#include "tests/support/typing.h"
#include "tests/transfer/transfer_fixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <sys/stat.h>

using namespace transfer;

namespace {

// Kept as UTF-8 bytes because it stands in the table of cases below, whose texts go through
// fromUtf8().
const char *const kOnlyPlain = "Veri tabanı adında yalnızca büyük harf, rakam, \"_\" ve \"-\" bulunabilir.";

class YeniVeriTabani : public transfertest::TransferTest {
protected:
    // The click runs the whole creation, questions included, before it returns. An answer
    // therefore has to be queued before this call, and the messages can be read right after it.
    void create(const QString &typed, bool typing = true)
    {
        // Typed keys are added to what the field holds, so a name left by an earlier call would
        // run into the new one.
        main->txtVeriTabaniAdi->clear();
        if (typing)
            uitest::typeText(main->txtVeriTabaniAdi, typed);
        else
            main->txtVeriTabaniAdi->setText(typed); // pasted or set without the key filter
        QTest::mouseClick(main->btnKaydet, Qt::LeftButton);
    }
    static QStringList items(QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Tells an old file from a fresh one: the tests put one account into the old file, and a
    // template copy has none.
    qint64 accounts(const QString &path)
    {
        return scalar(path, QStringLiteral("select count(*) from TBLCARIKAYIT")).toInt64();
    }
};

TEST_F(YeniVeriTabani, ATurkishNameBecomesAnEmptyCopyOfTheTemplateListedOnEveryTab)
{
    openMain();
    create(QStringLiteral("şirket ğüç 2026"));
    // Letters are raised and lose their Turkish marks (ş to S, ğ to G, ü to U, ç to C), i becomes
    // a plain I, and spaces fall out.
    EXPECT_EQ(main->txtVeriTabaniAdi->text(), QStringLiteral("SIRKETGUC2026"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Yeni DataBase Başarıyla Oluşturulmuştur.")});
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("DATABASE DOSYASI"));
    const QString file = data() + QStringLiteral("/SIRKETGUC2026.FDB");
    ASSERT_TRUE(QFile::exists(file));
    // Company data: for its owner alone, whatever the umask.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask leaves out the file type bits, which st_mode carries as well.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A real database, empty like the template, and without the indexes (the carry-over makes those).
    EXPECT_EQ(accounts(file), 0);
    EXPECT_EQ(scalar(file, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME starting with 'IND_'"))
                  .toInt64(),
              0);
    // Hidden files are included so that a temporary file with a leading dot would show up too.
    EXPECT_EQ(QDir(data()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("CARI2025.FDB"), QStringLiteral("SIRKETGUC2026.FDB")}))
        << "no partial file is left";
    // Listed at once on every tab.
    EXPECT_TRUE(items(main->cbEskiVeriTabani).contains(QStringLiteral("SIRKETGUC2026.FDB")));
    // The window was opened before the file existed, so the lists have to be filled again by the
    // creation itself.
    EXPECT_TRUE(items(main->cbYeniVeriTabani).contains(QStringLiteral("SIRKETGUC2026.FDB")));
    EXPECT_TRUE(items(main->txtSeciliDonem).contains(QStringLiteral("SIRKETGUC2026.FDB")));
    EXPECT_TRUE(items(main->txtIndexDatabase).contains(QStringLiteral("SIRKETGUC2026.FDB")));
}

TEST_F(YeniVeriTabani, AnExistingNameIsReplacedOnlyWhenTheUserSaysYes)
{
    openMain();
    const QString file = data() + QStringLiteral("/CARI2025.FDB");
    exec(file, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('CR1', 'Eski Firma')"));
    // Stops here if the row is missing, since the counts of 1 and 0 below would then prove
    // nothing.
    ASSERT_EQ(accounts(file), 1);

    messages->queueAnswer(QMessageBox::No);
    create(QStringLiteral("cari2025"));
    // The question and then the outcome; the count is asserted because the entries are read by
    // index below.
    ASSERT_EQ(messages->count(), 2);
    EXPECT_EQ(messages->messages()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // Enter pressed without reading must keep the existing file.
    EXPECT_EQ(messages->messages()[0].defaultButton, QMessageBox::No);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("CARI2025.FDB isimli bir veri tabanı zaten var.")));
    EXPECT_EQ(messages->lastText(),
              QStringLiteral("Yeni DataBase Oluşturulmadı. Var olan CARI2025.FDB dosyası olduğu gibi bırakıldı."));
    EXPECT_EQ(accounts(file), 1) << "declining kept the company's records";

    // Any letter case of the name is the same database.
    QFile::rename(file, data() + QStringLiteral("/cari2025.fdb"));
    // The typed name is in capitals and the file is not. The existing file has to be found and
    // replaced under its own spelling, or two databases would differ only in case.
    const QString lower = data() + QStringLiteral("/cari2025.fdb");
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    create(QStringLiteral("CARI2025"));
    EXPECT_EQ(messages->lastText(), QStringLiteral("Yeni DataBase Başarıyla Oluşturulmuştur."));
    EXPECT_EQ(accounts(lower), 0) << "the replacement is a fresh template copy";
    EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/CARI2025.FDB"))) << "no second spelling";
}

TEST_F(YeniVeriTabani, ADatabaseInUseIsNotReplaced)
{
    openMain();
    const QString file = data() + QStringLiteral("/CARI2025.FDB");
    exec(file, QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('CR1', 'Açık Firma')"));
    {
        db::Connection holder(paramsOf(file));
        // Yes is queued so that the refusal can only come from the open connection and not from
        // the answer.
        messages->queueAnswer(QMessageBox::Yes);
        create(QStringLiteral("CARI2025"));
        EXPECT_EQ(messages->lastText(), QStringLiteral("CARI2025.FDB şu anda açık olduğu için yerine yenisi "
                                                       "yazılamaz. Veri tabanını kullanan programı kapatıp tekrar "
                                                       "deneyiniz."));
    }
    // Counted after the block, when the holder's connection is closed.
    EXPECT_EQ(accounts(file), 1);
}

TEST_F(YeniVeriTabani, BadNamesAndAMissingTemplateAreRefusedAndWriteNothing)
{
    openMain();
    // Taken once before the cases; each refusal must leave exactly this list.
    const QStringList before = QDir(data()).entryList(QDir::Files | QDir::Hidden);
    struct Case {
        const char *name;
        bool typed;
        const char *text;
        const char *title;
    } cases[] = {
        {"", true, "YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ.", "VERİTABANI DOSYASI"},
        {"   ", false, "YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ.", "VERİTABANI DOSYASI"},
        {"../../etc/x", false, kOnlyPlain, "VERİTABANI DOSYASI"},
        {"/tmp/KOPYA", false, kOnlyPlain, "VERİTABANI DOSYASI"},
        {"AD.FDB", true, kOnlyPlain, "VERİTABANI DOSYASI"},
    };
    // Names the key filter would change are set directly, such as the three spaces, which typing
    // would drop. "AD.FDB" is typed: its dot gets through the keys and is refused at the click.
    for (const Case &c : cases) {
        messages->clear();
        create(QString::fromUtf8(c.name), c.typed);
        ASSERT_EQ(messages->count(), 1) << c.name;
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(QDir(data()).entryList(QDir::Files | QDir::Hidden), before) << c.name;
    }
    // Outside DATALAR, so the folder comparison above could not notice it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/KOPYA.FDB")));

    // The template open elsewhere cannot be copied safely.
    {
        db::Connection holder(paramsOf(prog() + QStringLiteral("/TV_CR_Sablon.FDB")));
        messages->clear();
        create(QStringLiteral("YENI"));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Şablon veri tabanı (TV_CR_Sablon.FDB) şu anda açık, "
                                                                "kopyalanamaz.\nŞablonu kullanan programı kapatıp "
                                                                "tekrar deneyiniz.")});
        EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/YENI.FDB")));
    }

    messages->clear();
    // Possible only after the holder's block: this case needs the template gone, not in use.
    QFile::remove(prog() + QStringLiteral("/TV_CR_Sablon.FDB"));
    create(QStringLiteral("YENI"));
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur.\r\n")
                                             + prog() + QStringLiteral("/TV_CR_Sablon.FDB\r\n"
                                                                       "Şablon veri tabanı bulunamadı.")});
    EXPECT_FALSE(QFile::exists(data() + QStringLiteral("/YENI.FDB")));
}

} // namespace
