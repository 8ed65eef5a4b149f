/*
 * Exercises the helpers that forms share: tidying phone numbers, storing, restoring and deleting
 * grid layouts, exporting a grid to an Excel workbook, scaling a form for screen density and
 * installing Enter-key movement. File tests work on a ProgramFolder, while the helpers take their
 * target folders from session(), so changing session().GridAyarKlasoru or
 * session().MasaustuKlasoru redirects them. A MessageRecorder collects the messages, and an answer
 * to a question has to be queued before the call that asks it. Grid tests fill their grids through
 * fillKasaGrid, so the row counts and column indexes they expect follow from the three rows and
 * three columns of kasaTable.
 */
#include "core/belgegonder.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "coremain_util.h"

#include "platform/office/xlsx.h"
#include "platform/os/system.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace core;

namespace {

// The order of steps matters: non-digits go first, then leading zeros, and only then is the length
// checked. "(0212) 555 00 11" becomes 02125550011, then 2125550011, which has ten digits and so
// gets 90 in front. Any other length stays as it is, so input without digits, or with zeros alone,
// ends as an empty string.
TEST(TelefonNoDuzenle, DigitsOnlyLeadingZerosDroppedAndTenDigitsGetTheCountryCode)
{
    const struct
    {
        const char *in, *out;
    } cases[] = {
        {"0 532 123 45 67", "905321234567"},   // a zero and ten digits with blanks
        {"+90 532 123 45 67", "905321234567"}, // country code given: twelve digits unchanged
        {"532-123-4567", "905321234567"},      // ten digits with a dash
        {"0090 532 123 45 67", "905321234567"},// zeros before the country code go, no second "90"
        {"(0212) 555 00 11", "902125550011"},
        {"53212345678", "53212345678"},        // eleven digits without a leading zero: unchanged
        {"123", "123"},
        {"000", ""},
        {"", ""},
        {"tel: yok", ""},
        {"05321234567 / 2", "53212345672"},    // every digit counts, also after a slash
        {"٥٣٢١٢٣٤٥٦٧", ""},                    // only the digits 0 to 9
    };
    for (const auto &c : cases)
        EXPECT_EQ(TelefonNoDuzenle(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Gives each test its own program folder and message list, so neither files nor recorded messages
// carry over from one test to the next.
class GridAyarSil : public ::testing::Test
{
protected:
    coremain::ProgramFolder folder;
    ui::MessageRecorder messages;
};

TEST_F(GridAyarSil, AsksThenDeletesOnlyTheIniFilesAndTellsHowMany)
{
    folder.write(QStringLiteral("TV_iniDosyalar/KasaListe.ini"), "[GridView]\n");
    folder.write(QStringLiteral("TV_iniDosyalar/CariKayıtListe.ini"), "[GridView]\n");
    // An upper-case extension counts as a layout too. On a case-sensitive file system a plain
    // "*.ini" comparison by exact case would miss this file and the count would be 2.
    folder.write(QStringLiteral("TV_iniDosyalar/ESKI.INI"), "x");
    folder.write(QStringLiteral("TV_iniDosyalar/notlar.txt"), "x");
    // A folder whose name ends in .ini matches the name pattern but isn't a file; it must be
    // neither removed nor counted.
    QDir().mkpath(folder.gridFolder() + QStringLiteral("klasor.ini"));
    folder.write(QStringLiteral("GenelAyar.ini"), "[StokUyar]\n"); // beside the program, not a layout

    messages.queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(GridAyarlariniSil(), 3);
    // Two messages are the question and the closing count. The check is an ASSERT because the
    // lines below index both entries.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Grid ayarlarınız varsayılan ayarlarına döndürülsün mü?"));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Onay"));
    EXPECT_EQ(messages.messages()[0].icon, QMessageBox::Question);
    EXPECT_EQ(messages.messages()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("3 adet grid ayar dosyası silindi."));
    EXPECT_EQ(messages.messages()[1].icon, QMessageBox::Information);

    EXPECT_FALSE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("KasaListe.ini")));
    EXPECT_FALSE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("CariKayıtListe.ini")));
    EXPECT_FALSE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("ESKI.INI")));
    EXPECT_TRUE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("notlar.txt")));
    EXPECT_TRUE(QFileInfo(folder.gridFolder() + QStringLiteral("klasor.ini")).isDir());
    EXPECT_TRUE(QFileInfo::exists(folder.path() + QStringLiteral("GenelAyar.ini")));

    // The first run took all three layouts, so a second confirmed run finds nothing: it returns 0
    // and reports that no .ini file was found, rather than a count of zero.
    messages.clear();
    messages.queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(GridAyarlariniSil(), 0);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Silinecek .ini dosyası bulunamadı."));
}

TEST_F(GridAyarSil, AnythingButYesDeletesNothing)
{
    folder.write(QStringLiteral("TV_iniDosyalar/KasaListe.ini"), "[GridView]\n");
    messages.queueAnswer(QMessageBox::No);
    // A refusal returns 0, the same value as a confirmed run that finds no layouts; the two differ
    // in the messages, since after a No there is no second one.
    EXPECT_EQ(GridAyarlariniSil(), 0);
    EXPECT_EQ(messages.count(), 1) << "only the question";
    EXPECT_TRUE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("KasaListe.ini")));
}

// Makes one file impossible to delete while it lives: a folder without write permission, or for root
// (who deletes from such a folder all the same) the file's immutable flag.
class Undeletable
{
public:
    // The user decides the method. Deleting a file needs write permission on its folder, not on
    // the file, so an ordinary user loses that permission and every file in the folder becomes
    // undeletable. Root isn't held back by it, so there the one file is locked. Read and execute
    // stay on the folder so that its files can still be listed and found.
    explicit Undeletable(const QString &file) : m_file(file), m_folder(QFileInfo(file).absolutePath())
    {
        if (::geteuid() == 0) {
            // execute() returns the exit code, or a negative value if the program can't be started
            // or crashes. Comparing with 0 therefore also covers a system without chattr and a
            // file system that refuses the flag.
            m_flag = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_file}) == 0;
            m_ok = m_flag;
        } else {
            m_ok = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    // Undoes whichever lock was set, going by m_flag rather than by the user, because the flag is
    // to be cleared only if it was really set. Until this has run, the file or its folder can't be
    // cleaned up.
    ~Undeletable()
    {
        if (m_flag)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_file});
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // False means the lock didn't take hold and the test's expectations can't be met; ask before
    // relying on the guard.
    bool ok() const { return m_ok; }

private:
    QString m_file, m_folder;
    bool m_flag = false, m_ok = false;
};

TEST_F(GridAyarSil, AFileThatCannotBeDeletedIsNamedAndTheOthersStillGo)
{
    folder.write(QStringLiteral("TV_iniDosyalar/A.ini"), "[GridView]\n");
    folder.write(QStringLiteral("TV_iniDosyalar/B.ini"), "[GridView]\n");
    folder.write(QStringLiteral("TV_iniDosyalar/C.ini"), "[GridView]\n");
    const QString locked = folder.gridFolder() + QStringLiteral("B.ini");
    // Declared outside the block so that the result outlives the guard. The -1 is a value the
    // function isn't expected to return, so it can't pass for a real count.
    int deleted = -1;
    {
        Undeletable guard(locked);
        // GTEST_SKIP returns from the test at once, and the guard's destructor still runs on the
        // way out.
        if (!guard.ok())
            GTEST_SKIP() << "cannot make a file undeletable here";
        messages.queueAnswer(QMessageBox::Yes);
        deleted = GridAyarlariniSil();
    }
    // For root only B.ini is locked, so A.ini and C.ini go and the count is 2. For other users the
    // whole folder is locked, so all three stay and the count is 0.
    EXPECT_EQ(deleted, ::geteuid() == 0 ? 2 : 0);
    // For root the three are the question, the failure for B.ini and the closing count. Without
    // root more files fail, hence a lower bound instead of an exact number.
    ASSERT_GE(messages.count(), 3);
    EXPECT_TRUE(messages.texts().contains(QDir::toNativeSeparators(QFileInfo(locked).absoluteFilePath())
                                          + QStringLiteral(" silinemedi!")))
        << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(locked));
    if (::geteuid() == 0) {
        EXPECT_EQ(messages.lastText(), QStringLiteral("2 adet grid ayar dosyası silindi."));
        EXPECT_FALSE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("A.ini")));
        EXPECT_FALSE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("C.ini")));
    }
}

TEST_F(GridAyarSil, WithoutAGridFolderNothingOutsideIsTouched)
{
    // An empty folder setting must not turn into the working folder.
    const QString cwd = QDir::currentPath();
    // Makes the grid folder the working folder, so that an empty setting taken as a relative path
    // would hit KasaListe.ini and the test would notice.
    QDir::setCurrent(folder.gridFolder());
    folder.write(QStringLiteral("TV_iniDosyalar/KasaListe.ini"), "[GridView]\n");
    session().GridAyarKlasoru.clear();
    // With a Yes waiting, the 0 below can't be put down to a refused question.
    messages.queueAnswer(QMessageBox::Yes);
    EXPECT_EQ(GridAyarlariniSil(), 0);
    // The working folder belongs to the whole process, so it is put back before the test ends. The
    // check above is an EXPECT because a failing ASSERT would leave the function before this line.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("KasaListe.ini")));
}

// The rows stand in neither code nor name order, so a test can tell sorted rows from rows in query
// order. Every call builds a new table, so grids don't share data.
std::shared_ptr<ui::StaticTable> kasaTable()
{
    auto t = std::make_shared<ui::StaticTable>(std::vector<ui::StaticTable::Field>{
        {QStringLiteral("KASAKOD"), ui::FieldType::Text}, {QStringLiteral("KASAADI"), ui::FieldType::Text},
        {QStringLiteral("BAKIYE"), ui::FieldType::Float}});
    t->appendRow({QStringLiteral("KS00002"), QStringLiteral("Şube"), 10.5});
    t->appendRow({QStringLiteral("KS00001"), QStringLiteral("MERKEZ"), 1234.5});
    t->appendRow({QStringLiteral("KS00003"), QStringLiteral("Çarşı"), -3.0});
    return t;
}

// Column indexes used by the tests follow this order: 0 is the code, 1 the name, 2 the balance.
// Captions differ from field names, which lets the export test see that captions are what goes
// into the header row.
void fillKasaGrid(ui::DataGrid &grid)
{
    ui::GridColumn kod, adi, bakiye;
    kod.name = kod.fieldName = QStringLiteral("KASAKOD");
    kod.caption = QStringLiteral("Kasa Kodu");
    adi.name = adi.fieldName = QStringLiteral("KASAADI");
    adi.caption = QStringLiteral("Kasa Adı");
    bakiye.name = bakiye.fieldName = QStringLiteral("BAKIYE");
    bakiye.caption = QStringLiteral("Bakiye");
    grid.setColumns({kod, adi, bakiye});
    grid.setData(kasaTable());
}

TEST(GridLayout, StoredOnCloseRestoredOnOpenWithFilterAndSortingCleared)
{
    coremain::ProgramFolder folder;
    {
        ui::DataGrid grid;
        fillKasaGrid(grid);
        // 240 differs from the width of 100 that an untouched column has, so finding it again
        // later proves that it came from the file.
        grid.view()->setColumnWidth(1, 240);
        grid.view()->setSort(0, Qt::AscendingOrder);
        // The filter leaves one of the three rows. Width, sorting and filter are all in place when
        // the layout is stored, so the loading side has something to restore and something to
        // clear.
        grid.view()->addFilter({QStringLiteral("KASAADI"), ui::FilterOp::Equal, QStringLiteral("MERKEZ"), QStringLiteral("MERKEZ")});
        ASSERT_EQ(grid.view()->rowCount(), 1);
        EXPECT_TRUE(GridAyarKaydet(grid, QStringLiteral("KasaListe.ini")));
    }
    ASSERT_TRUE(QFileInfo::exists(folder.gridFolder() + QStringLiteral("KasaListe.ini")));

    ui::DataGrid plain;
    fillKasaGrid(plain);
    // Without a third argument, loading keeps the widths but drops the stored filter and sorting,
    // so a list opens with all of its rows.
    EXPECT_TRUE(GridAyarYukle(plain, QStringLiteral("KasaListe.ini")));
    EXPECT_EQ(plain.view()->column(1).width, 240) << "the layout itself comes back";
    EXPECT_FALSE(plain.view()->filterActive());
    EXPECT_TRUE(plain.view()->filterConditions().empty());
    EXPECT_TRUE(plain.view()->sortKeys().empty());
    EXPECT_EQ(plain.view()->rowCount(), 3);
    // Ascending by code would put KS00001 first; KS00002 shows that the rows are back in the order
    // of the table.
    EXPECT_EQ(plain.view()->value(0, 0).toString(), QStringLiteral("KS00002")) << "query order";

    ui::DataGrid keeping;
    fillKasaGrid(keeping);
    EXPECT_TRUE(GridAyarYukle(keeping, QStringLiteral("KasaListe.ini"), false));
    EXPECT_TRUE(keeping.view()->filterActive()) << "a list that keeps its stored filter";
    EXPECT_EQ(keeping.view()->rowCount(), 1);

    ui::DataGrid none;
    fillKasaGrid(none);
    // A layout that was never stored isn't an error: the call returns false and the grid keeps its
    // own widths.
    EXPECT_FALSE(GridAyarYukle(none, QStringLiteral("Yok.ini")));
    EXPECT_EQ(none.view()->column(1).width, 100);
}

TEST(ExcelExport, ToTheDesktopUnderTheListsNameThenTheNote)
{
    coremain::ProgramFolder folder;
    ui::MessageRecorder messages;
    ui::DataGrid grid;
    fillKasaGrid(grid);
    const QString file = folder.desktop() + QStringLiteral("/Kasa Liste.xlsx");
    {
        QFile old(file); // an older workbook of that name is overwritten
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski");
    }
    EXPECT_EQ(excelMasaustuDosyasi(QStringLiteral("Kasa Liste")), file);
    ASSERT_TRUE(ExcelMasaustuneGonder(grid, QStringLiteral("Kasa Liste")));
    const office::Sheet sheet = office::readFirstSheet(file);
    // One header row plus three data rows. Sheet row 2 is therefore the second data row, MERKEZ.
    ASSERT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.at(0, 1).textValue(), QStringLiteral("Kasa Adı"));
    EXPECT_EQ(sheet.at(2, 1).textValue(), QStringLiteral("MERKEZ"));
    // The balance must arrive as a number, not as formatted text, so that it can be calculated
    // with in the workbook.
    EXPECT_DOUBLE_EQ(sheet.at(2, 2).numberValue(), 1234.5);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."));
    EXPECT_EQ(messages.messages()[0].kind, ui::MessageKind::SelfClosingNote);
    EXPECT_EQ(messages.messages()[0].detail, file) << "the note says where the file is";
}

// A new user's desktop as the desktop names it (user-dirs.dirs of a Turkish desktop) before anything made
// the folder: the export makes it and writes there.
TEST(ExcelExport, MakesTheDesktopFolderTheDesktopNamesWhenItIsMissing)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // With this variable set, the desktop lookup would read the configuration there instead of
    // .config under the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral(".config"))));
    {
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n");
    }
    coremain::ProgramFolder folder;
    // The desktop has to be looked up while HOME still points to the temporary folder. The session
    // keeps the resulting path, so the environment can be put back right after.
    session().setFolders(folder.path(), os::desktopFolder()); // as the main window does at creation
    qputenv("HOME", oldHome);
    // qgetenv gives an empty array for an unset variable; such a variable stays unset rather than
    // being set to an empty value.
    if (!oldConfig.isEmpty())
        qputenv("XDG_CONFIG_HOME", oldConfig);

    const QString desktop = home.filePath(QStringLiteral("Masaüstü"));
    ASSERT_EQ(session().MasaustuKlasoru, desktop);
    // Looking the folder up must not create it; otherwise the export below would prove nothing
    // about making it.
    ASSERT_FALSE(QFileInfo::exists(desktop));
    ui::MessageRecorder messages;
    ui::DataGrid grid;
    fillKasaGrid(grid);
    ASSERT_TRUE(ExcelMasaustuneGonder(grid, QStringLiteral("Kasa Liste")));
    const QString file = desktop + QStringLiteral("/Kasa Liste.xlsx");
    EXPECT_EQ(office::readFirstSheet(file).rowCount(), 4);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."));
    EXPECT_EQ(messages.messages()[0].detail, file);
}

// A desktop that cannot be made or written: the program's sentence, then the folder or file that failed and
// why; no workbook is left behind.
TEST(ExcelExport, AFailureNamesTheFolderAndTheReasonUnderTheSentence)
{
    coremain::ProgramFolder folder;
    const QString base = folder.desktop();
    folder.write(QStringLiteral("dosya"), "bir dosya");
    const QString aFile = folder.path() + QStringLiteral("dosya");
    // Creates a folder with the workbook's own name, which blocks the file from being written
    // there.
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/klasor/Kasa Liste.xlsx")));
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/kilitli")));
    const struct
    {
        const char *what;
        QString desktop;
        QString named;  // the path the message names
        QString reason; // the start of the reason's line
        bool rootToo;   // root writes anywhere: only some rows fail for root
    } cases[] = {
        {"a file where a folder of the path should be", aFile + QStringLiteral("/Masaüstü"),
         aFile + QStringLiteral("/Masaüstü"), QStringLiteral("Klasör yerine bir dosya var: ") + aFile, true},
        {"a folder where the workbook should be", base + QStringLiteral("/klasor"),
         base + QStringLiteral("/klasor/Kasa Liste.xlsx"), QStringLiteral("Bu adla bir klasör var."), true},
        {"a desktop inside a folder without write permission", base + QStringLiteral("/kilitli/Masaüstü"),
         base + QStringLiteral("/kilitli/Masaüstü"), QStringLiteral("Yazma izni yok: ") + base + QStringLiteral("/kilitli"),
         false},
    };
    // Comes after the folders are made, since nothing can be created inside kilitli from here on.
    // The desktop path of the third row lies in it, and the reason expected there names kilitli,
    // the folder that refuses, not the missing one below it.
    ASSERT_TRUE(QFile::setPermissions(base + QStringLiteral("/kilitli"), QFile::ReadOwner | QFile::ExeOwner));
    ui::DataGrid grid;
    fillKasaGrid(grid);
    for (const auto &c : cases) {
        if (!c.rootToo && ::geteuid() == 0)
            continue;
        // A new recorder for each row, so the count of 1 refers to that row alone.
        ui::MessageRecorder messages;
        session().MasaustuKlasoru = c.desktop;
        EXPECT_FALSE(ExcelMasaustuneGonder(grid, QStringLiteral("Kasa Liste"))) << c.what;
        ASSERT_EQ(messages.count(), 1) << c.what;
        EXPECT_EQ(messages.messages()[0].kind, ui::MessageKind::Box) << c.what;
        const QStringList lines = messages.lastText().split(u'\n');
        ASSERT_GE(lines.size(), 3) << c.what << ": " << messages.lastText().toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Hata!Dosya oluşturulamadı.")) << c.what;
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(": ") + c.named)) << c.what << ": " << lines[1].toStdString();
        EXPECT_TRUE(lines[2].startsWith(c.reason)) << c.what << ": " << lines[2].toStdString();
        // isFile() rather than exists(), because in the second row a folder of exactly this name
        // is there and is meant to stay.
        EXPECT_FALSE(QFileInfo(c.desktop + QStringLiteral("/Kasa Liste.xlsx")).isFile()) << c.what;
    }
    QFile::setPermissions(base + QStringLiteral("/kilitli"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ExcelExport, ThroughTheSaveDialogWithItsDefaultExtensionAndNoNote)
{
    coremain::ProgramFolder folder;
    ui::MessageRecorder messages;
    ui::DataGrid grid;
    fillKasaGrid(grid);
    QFileDialog dialog;
    // Keeps the dialog a Qt widget, which the callback below can find and operate; a system dialog
    // would be out of its reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder.desktop());

    // Set up before the export call, which doesn't return until the dialog is closed. The callback
    // runs while the dialog is open and also checks the settings the export gave it.
    coremain::whenModal("QFileDialog", [](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        EXPECT_EQ(d->defaultSuffix(), QStringLiteral("XLSX"));
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        d->selectFile(QStringLiteral("Kasa Ekstre"));
        // accept() is protected in QFileDialog, but it is a slot and can be called by name through
        // the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    });
    ASSERT_TRUE(ExcelDosyayaGonder(grid, dialog));
    const QString written = folder.desktop() + QStringLiteral("/Kasa Ekstre.XLSX");
    ASSERT_TRUE(QFileInfo::exists(written)) << "the extension is added to a bare name";
    EXPECT_EQ(office::readFirstSheet(written).rowCount(), 4);
    EXPECT_EQ(messages.count(), 0);

    coremain::whenModal("QFileDialog", [](QWidget *w) { static_cast<QFileDialog *>(w)->reject(); });
    EXPECT_FALSE(ExcelDosyayaGonder(grid, dialog));
    EXPECT_EQ(messages.count(), 0) << "a cancelled dialog writes and says nothing";
}

// The design density is 96, so 144 means a factor of 1.5: 400 by 300 becomes 600 by 450, and a
// font of 16 pixels becomes 24. A widget placed by hand has its geometry scaled; one inside a
// layout is positioned by that layout, so its fixed size and font are what must grow.
TEST(FormOlcekle, ScalesTheFormAndItsFixedPiecesFromTheDesignDensity)
{
    QWidget form;
    form.resize(400, 300);
    auto *placed = new QPushButton(QStringLiteral("Kaydet"), &form); // placed by hand, not by a layout
    placed->setGeometry(10, 20, 100, 30);
    auto *inLayout = new QWidget(&form);
    auto *holder = new QVBoxLayout(inLayout);
    auto *fixed = new QLabel(QStringLiteral("KAYDEDİLDİ"), inLayout);
    fixed->setFixedSize(120, 40);
    QFont f = fixed->font();
    f.setPixelSize(16);
    fixed->setFont(f);
    holder->addWidget(fixed);
    inLayout->setGeometry(0, 100, 200, 100);

    FormOlcekle(&form, 144);
    EXPECT_EQ(form.size(), QSize(600, 450));
    EXPECT_EQ(placed->geometry(), QRect(15, 30, 150, 45));
    EXPECT_EQ(fixed->minimumSize(), QSize(180, 60));
    EXPECT_EQ(fixed->maximumSize(), QSize(180, 60));
    EXPECT_EQ(fixed->font().pixelSize(), 24);
    // QWIDGETSIZE_MAX is Qt's value for "no maximum". It has to be left out of the scaling, or
    // going up and down again could turn it into a real limit.
    EXPECT_EQ(inLayout->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "no limit stays no limit";

    // Already at this density: nothing grows twice. Back to 96 restores the design sizes.
    FormOlcekle(&form, 144);
    // Scaling by 1.5 once more would give 900 by 675. The factor must come from the density the
    // form has now, not from 96 each time.
    EXPECT_EQ(form.size(), QSize(600, 450));
    FormOlcekle(&form, 96);
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(fixed->minimumSize(), QSize(120, 40));
    EXPECT_EQ(fixed->font().pixelSize(), 16);
}

// Enter is the only option switched on. The instance can be found again from its form through
// of(), and a second installation on the same form throws instead of replacing or doubling the
// first, so a form must call DosMoveKur once.
TEST(DosMove, EntryFormsGetOneActiveEnterOnlyInstance)
{
    QWidget form;
    ui::TDosMove *dm = DosMoveKur(&form);
    EXPECT_TRUE(dm->active());
    EXPECT_EQ(dm->options(), ui::TDosMove::Options(ui::TDosMove::moEnter));
    EXPECT_EQ(ui::TDosMove::of(&form), dm);
    EXPECT_THROW(DosMoveKur(&form), ui::DosMoveError);
}

} // namespace
