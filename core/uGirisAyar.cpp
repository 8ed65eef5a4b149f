/*
 * Turns the empty template into a new company database and makes it ready for the login. On first
 * show the dialog proposes a name and a one-year period; the create button checks both, copies the
 * template and, on a server role, connects to the copy, builds its indexes and seeds the period
 * before the login's list is refilled. Each step needs the one before it, and a failure after the
 * copy takes the file away again. The session gives the program folder, the role and the server
 * type, and receives the new file's name.
 */
#include "core/uGirisAyar.h"

#include "core/commandcatalog.h"
#include "core/connectionrule.h"
#include "core/formyardim.h"
#include "core/seeding.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "database/src/indexbuild.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/db/error.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmGirisAyar *frmGirisAyar = nullptr;

namespace {

// Gives the copy failures one headline and title; the path and the reason are handed over
// separately for ui::failureText to join, and both may be empty when an earlier message has told
// the details.
void failedToCreate(const QString &path, const QString &reason)
{
    ui::showMessage(ui::failureText(QStringLiteral("Yeni DataBase Oluşturma İşlemi Başarısız Olmuştur."), path, reason),
                    QStringLiteral("DATABASE DOSYASI"));
}

} // namespace

TfrmGirisAyar::TfrmGirisAyar(TfrmGiris *login, QWidget *parent)
    : QDialog(parent ? parent : static_cast<QWidget *>(login)), m_login(login)
{
    frmGirisAyar = this;
    setObjectName(QStringLiteral("frmGirisAyar"));
    setWindowTitle(QStringLiteral("BAŞLANGIÇ AYARLARI"));
    resize(625, 336);

    auto *root = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    txtDatabaseAdi = new ui::TextEdit(this);
    txtDatabaseAdi->setObjectName(QStringLiteral("txtDatabaseAdi"));
    txtDatabaseAdi->setKeyFilters(ui::KeyFilter::NoBlanks | ui::KeyFilter::TurkishToLatin);
    txtDatabaseAdi->setCharCase(ui::CharCase::Upper);
    txtDatabaseAdi->setMaxLength(kMaxNewDatabaseName);
    // Only the stem: FormShow puts the year behind it when the dialog is first shown.
    txtDatabaseAdi->setText(QStringLiteral("CARIDATA"));
    txtDatabaseUzanti = new QLineEdit(QStringLiteral(".FDB"), this);
    txtDatabaseUzanti->setObjectName(QStringLiteral("txtDatabaseUzanti"));
    txtDatabaseUzanti->setReadOnly(true);
    txtDatabaseUzanti->setFocusPolicy(Qt::NoFocus);
    nameRow->addWidget(txtDatabaseAdi, 1);
    nameRow->addWidget(txtDatabaseUzanti);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Dosya Adı"), nameRow);
    txtDatabaseYol = new QLineEdit(this);
    txtDatabaseYol->setObjectName(QStringLiteral("txtDatabaseYol"));
    txtDatabaseYol->setReadOnly(true);
    txtDatabaseYol->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Dosya Yolu"), txtDatabaseYol);
    root->addLayout(form);

    lblIpucu = new QLabel(
        QStringLiteral("Dosya Adını; Şirket adı ve yılı Örneğin TevranSOFT2013 şeklinde isimlendiriniz. Uzantıyı "
                       "yazmayınız.  Oluşturmak İstediğiniz Yeni Şirket Adını 16 Karekteri Geçmeyecek Şekilde "
                       "Yazınız. "),
        this);
    lblIpucu->setWordWrap(true);
    root->addWidget(lblIpucu);

    auto *donem = new QGroupBox(QStringLiteral("Çalışma Dönemi Oluşturma"), this);
    auto *dl = new QFormLayout(donem);
    txtBasTarih = new ui::DateEdit(donem);
    txtBasTarih->setObjectName(QStringLiteral("txtBasTarih"));
    txtBitTarih = new ui::DateEdit(donem);
    txtBitTarih->setObjectName(QStringLiteral("txtBitTarih"));
    txtBitTarih->setReadOnly(true);
    dl->addRow(QStringLiteral("Başlama Tarihi"), txtBasTarih);
    dl->addRow(QStringLiteral("Bitiş Tarihi"), txtBitTarih);
    root->addWidget(donem);

    auto *buttons = new QHBoxLayout;
    btnAyarKaydet = new QPushButton(QStringLiteral("Otomatik Dönem Oluştur"), this);
    btnAyarKaydet->setObjectName(QStringLiteral("btnAyarKaydet"));
    btnAyarKaydet->setAutoDefault(false);
    btnVeriTabani = new QPushButton(QStringLiteral("Veri Tabanını Oluştur"), this);
    btnVeriTabani->setObjectName(QStringLiteral("btnVeriTabani"));
    btnVeriTabani->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnAyarKaydet);
    buttons->addWidget(btnVeriTabani);
    root->addLayout(buttons);

    DosMove1 = DosMoveKur(this);
    DosMove1->bindDropDown(txtBasTarih);

    connect(txtBasTarih, &ui::DateEdit::dateChanged, this, [this] { txtBasTarihChanged(); });
    connect(btnAyarKaydet, &QPushButton::clicked, this, [this] { btnAyarKaydetClick(); });
    connect(btnVeriTabani, &QPushButton::clicked, this, [this] { btnVeriTabaniClick(); });
    FormOlcekle(this);
}

TfrmGirisAyar::~TfrmGirisAyar()
{
    if (frmGirisAyar == this)
        frmGirisAyar = nullptr;
}

void TfrmGirisAyar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again; without this flag FormShow would
    // put the year behind the name once more, CARIDATA2030 becoming CARIDATA20302030.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Fills in what depends on the current day and the session: in 2030 CARIDATA becomes CARIDATA2030,
// the period becomes that calendar year, and the path box shows the data folder with a closing
// slash.
void TfrmGirisAyar::FormShow()
{
    const int year = QDate::currentDate().year();
    txtDatabaseAdi->setText(txtDatabaseAdi->text() + QString::number(year));
    btnAyarKaydetClick();
    txtDatabaseYol->setText(dataFolder(session().ProgramKlasoru) + QLatin1Char('/'));
}

void TfrmGirisAyar::btnAyarKaydetClick()
{
    const int year = QDate::currentDate().year();
    txtBasTarih->setDate(QDate(year, 1, 1));
    txtBitTarih->setDate(QDate(year, 12, 31));
}

// Derives the end by stepping twelve months on and one day back, so 1 April gives 31 March of the
// next year. An empty start leaves the old end in place; btnVeriTabaniClick has its own check for
// a missing date.
void TfrmGirisAyar::txtBasTarihChanged()
{
    const QDate start = txtBasTarih->date();
    if (start.isValid())
        txtBitTarih->setDate(start.addMonths(12).addDays(-1));
}

// Runs the whole creation and closes the dialog only when all of it succeeded. The name and date
// checks come before anything is written to disk, so their returns need no cleanup; only a failure
// after the copy has a file to take away.
void TfrmGirisAyar::btnVeriTabaniClick()
{
    Session &s = session();
    txtBasTarih->post();
    // The letter rules again: a pasted or programmatically set name must follow them as a typed one does.
    const QString name = applyNewDatabaseLetterRules(txtDatabaseAdi->text().trimmed());
    if (name.isEmpty()) {
        ui::showMessage(QStringLiteral("YENİ VERİTABANI İÇİN ÖRNEĞE UYGUN DOSYA ADI BELİRTİNİZ."),
                        QStringLiteral("VERİTABANI DOSYASI"));
        txtDatabaseAdi->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (txtBasTarih->isNull() || txtBitTarih->isNull()) {
        ui::showMessage(QStringLiteral("Dönem İçin Başlama ve Bitiş Tarihleri Belirtilmelidir."),
                        QStringLiteral("Dönem Ekleme"));
        txtBasTarih->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!checkNewDatabaseBaseName(name).isEmpty()) {
        const CallerMessage bad = badDatabaseNameMessage();
        ui::showMessage(bad.text, bad.title, QMessageBox::Warning);
        txtDatabaseAdi->setFocus(Qt::OtherFocusReason);
        return;
    }
    txtDatabaseAdi->setText(name);

    const QString program = s.ProgramKlasoru;
    const database::TemplateCopyResult copy = database::copyTemplate(program, name);
    // Every status but Copied returns, so the code after the switch may take copy.path as a file
    // that this press has just made.
    switch (copy.status) {
    case database::TemplateCopy::Copied:
        break;
    case database::TemplateCopy::FolderFailed:
        ui::showMessage(ui::failureText(QStringLiteral("Klasör Oluşturulamadı."), QFileInfo(copy.path).absolutePath(),
                                        copy.reason),
                        QStringLiteral("Uyarı"));
        // The folder message above has already given the path and the reason, so this second one
        // carries the headline alone.
        failedToCreate(QString(), QString());
        return;
    case database::TemplateCopy::AlreadyExists:
        // Copying over it would replace a company's ledgers with an empty database.
        ui::showMessage(QStringLiteral("Bu isimde bir veri tabanı zaten var: %1\nBaşka bir dosya adı yazınız.")
                            .arg(QFileInfo(copy.path).fileName()),
                        QStringLiteral("DATABASE DOSYASI"), QMessageBox::Warning);
        txtDatabaseAdi->setFocus(Qt::OtherFocusReason);
        return;
    case database::TemplateCopy::TemplateInUse:
        ui::showMessage(QStringLiteral("Şablon veri tabanı (TV_CR_Sablon.FDB) şu anda açık, kopyalanamaz.\n"
                                       "Şablonu kullanan programı kapatıp tekrar deneyiniz."),
                        QStringLiteral("DATABASE DOSYASI"), QMessageBox::Warning);
        return;
    case database::TemplateCopy::TemplateMissing:
        failedToCreate(database::templatePath(program),
                       copy.reason.isEmpty() ? QStringLiteral("Şablon veri tabanı bulunamadı.") : copy.reason);
        return;
    case database::TemplateCopy::BadName:
    case database::TemplateCopy::TargetInUse:
    case database::TemplateCopy::CopyFailed:
        failedToCreate(copy.path, copy.reason);
        return;
    }

    TfrmDmDac *dm = TfrmDmDac::olustur();
    // Only a server role opens the new file here; with another role the copy stays as it is,
    // without indexes or seeding, and the code goes straight on to the list refill.
    if (isServerRole(s.AktifPcTipi)) {
        const QString file = QFileInfo(copy.path).fileName();
        s.AktifVeriTabani = file;
        const ConnectionPlan plan = planConnection(
            {program, s.AktifPcTipi, s.AktifSunucuTipi, QString(), file, databasePassword(program)});
        bool ok = plan.ok();
        QString reason;
        // A plan that is not ok skips the connection, leaves the reason empty and falls into the
        // same cleanup as a failed attempt.
        if (ok) {
            try {
                dm->connect(plan.params);
                const database::IndexRun indexes = database::createIndexes(dm->FDConnection1);
                ok = indexes.ok;
                // createIndexes hands its failure back as a result, with the statement and the
                // error, while exceptions from this block are caught below; both ways end with ok
                // false. Seeding runs only when the indexes were built.
                if (ok)
                    seedFirstUse(dm->FDTransSORGU, komutAdlari(), {txtBasTarih->date(), txtBitTarih->date()});
                else
                    reason = QStringLiteral("İndeks oluşturulamadı: ") + indexes.failedStatement + QStringLiteral("\r\n")
                             + indexes.error;
            } catch (const std::exception &e) {
                ok = false;
                reason = db::failureReason(e);
            }
        }
        if (!ok) {
            // The copy is ours and still empty: taken away again, so that another attempt starts afresh.
            dm->disconnect();
            // Has to follow the disconnect: a file still held by an open connection may refuse to
            // be deleted.
            QFile::remove(copy.path);
            const CallerMessage m = connectFailureMessage(ConnectCaller::NewDatabase);
            // Without a good plan there is no target to name, so the message falls back to the
            // path of the copied file.
            ui::showMessage(ui::failureText(m.text, plan.ok() ? plan.target : copy.path, reason), m.title);
            return;
        }
    }
    // Set only after every step has passed, so a failed press does not change what
    // olusturulanDosya returns.
    m_created = copy.path;
    if (m_login) {
        m_login->veriTabanlariniDoldur();
        if (m_login->txtDataBaseler->count() > 0)
            m_login->txtDataBaseler->setCurrentIndex(0);
    }
    accept();
}

} // namespace core
