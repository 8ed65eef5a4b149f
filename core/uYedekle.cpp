/*
 * Backs up a database file to a chosen volume and then ends the program, or lets the user return
 * to it. btnYedekleClick closes the program's connection, checks the input, writes the database
 * backup and then zips the data folder; the second step runs even when the first failed. Only when
 * both succeed does it go on to bitir; otherwise the buttons come back for another try. Progress
 * lines arrive in IBYedekleProgress during the backup, and btnProgramaDonClick reopens the
 * connection before the user goes back.
 */
#include "core/uYedekle.h"

#include "core/backup.h"
#include "core/connectionrule.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "platform/ui/combos.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/db/error.h"
#include "platform/ui/failuretext.h"
#include "platform/ui/textedits.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmYedekle *frmYedekle = nullptr;

// The form lives on the stack and exec() blocks until it is closed, so frmYedekle is valid only
// during this call.
void YedekFormunuAc(TfrmAnaForm &anaForm)
{
    TfrmYedekle form(&anaForm);
    form.resize(600, 500);
    form.exec();
}

TfrmYedekle::TfrmYedekle(QWidget *parent) : QDialog(parent)
{
    frmYedekle = this;
    setObjectName(QStringLiteral("frmYedekle"));
    setWindowTitle(QStringLiteral("DATALARI YEDEKLEME"));
    // The customised title bar has no close button, so the dialog is left through its buttons, F6
    // or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(600, 500);

    auto *root = new QVBoxLayout(this);
    txtDataBaseler = new ui::ComboBox(this);
    txtDataBaseler->setObjectName(QStringLiteral("txtDataBaseler"));
    txtDataBaseler->setEditable(true);
    // A name can be typed that is not in the list, and typing one does not add it to the list.
    txtDataBaseler->setInsertPolicy(QComboBox::NoInsert);
    root->addWidget(txtDataBaseler);

    RadioGroup1 = new ui::RadioGroup(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("Yedekleme Yapmak İstediğiniz Sürücüyü Seçiniz."));
    RadioGroup1->setColumns(4);
    root->addWidget(RadioGroup1);

    MmYedekle = new ui::MemoEdit(this);
    MmYedekle->setObjectName(QStringLiteral("MmYedekle"));
    MmYedekle->setReadOnly(true);
    root->addWidget(MmYedekle, 1);

    lblYedekDurum = new QLabel(this);
    lblYedekDurum->setObjectName(QStringLiteral("lblYedekDurum"));
    root->addWidget(lblYedekDurum);
    pbYedekle = new QProgressBar(this);
    pbYedekle->setObjectName(QStringLiteral("pbYedekle"));
    // A range of 0 to 1 at value 0 shows an empty bar; 0 to 0 would be Qt's moving busy bar before
    // any work has begun.
    pbYedekle->setRange(0, 1);
    pbYedekle->setValue(0);
    root->addWidget(pbYedekle);

    auto *buttons = new QHBoxLayout;
    btnYedekle = new QPushButton(QStringLiteral("Yedekle ve Kapat"), this);
    btnYedekle->setObjectName(QStringLiteral("btnYedekle"));
    BtnKapat = new QPushButton(QStringLiteral("Programı Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    btnProgramaDon = new QPushButton(QStringLiteral("Programa Dön"), this);
    btnProgramaDon->setObjectName(QStringLiteral("btnProgramaDon"));
    for (QPushButton *b : {btnYedekle, BtnKapat, btnProgramaDon}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(btnYedekle, &QPushButton::clicked, this, [this] { btnYedekleClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { BtnKapatClick(); });
    connect(btnProgramaDon, &QPushButton::clicked, this, [this] { btnProgramaDonClick(); });

    FormOlcekle(this);
    txtDataBaseler->addItems(listDatabaseFiles(session().ProgramKlasoru));
}

TfrmYedekle::~TfrmYedekle()
{
    if (frmYedekle == this)
        frmYedekle = nullptr;
}

void TfrmYedekle::suruculeriDoldur(const QList<os::Volume> &volumes)
{
    // Tells FormShow that the volumes were supplied, so it does not replace them with those of the
    // machine.
    m_volumesGiven = true;
    m_volumes = volumes;
    QStringList items;
    for (const os::Volume &v : volumes)
        items << v.path;
    // The radio items keep the order of m_volumes, because btnYedekleClick uses the chosen index
    // directly in that list.
    RadioGroup1->setItems(items);
    if (!items.isEmpty())
        RadioGroup1->setItemIndex(0);
}

void TfrmYedekle::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events must not reset the database name the user has chosen.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmYedekle::FormShow()
{
    if (!m_volumesGiven)
        suruculeriDoldur(os::writableVolumes());
    const ConnectionSettings cs = readConnectionSettings(session().ProgramKlasoru);
    // Suggests the configured database; without a settings file the box keeps what the constructor
    // put there.
    if (cs.fileExists)
        txtDataBaseler->setEditText(cs.database);
}

void TfrmYedekle::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        // Focus moves first, so the box being typed in is left before the click runs, as with a
        // mouse click.
        btnYedekle->setFocus(Qt::ShortcutFocusReason);
        if (btnYedekle->isEnabled())
            btnYedekle->click();
        return;
    }
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier) {
        BtnKapat->setFocus(Qt::ShortcutFocusReason);
        if (BtnKapat->isEnabled())
            BtnKapat->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Esc means closing the program here, not returning to it. While a backup runs the buttons are
// disabled and Esc is ignored.
void TfrmYedekle::reject()
{
    if (BtnKapat->isEnabled())
        BtnKapatClick();
}

// The enabled state also serves as the busy mark: reject() and the F3 and F6 keys read it before
// they act.
void TfrmYedekle::butonlar(bool enabled)
{
    for (QPushButton *b : {btnYedekle, BtnKapat, btnProgramaDon})
        b->setEnabled(enabled);
}

void TfrmYedekle::bitir()
{
    m_ended = true;
    ProgramiSonlandir();
    // Calls the base done() directly, since the dialog's own reject() would lead back to
    // BtnKapatClick and here again.
    QDialog::done(QDialog::Accepted);
}

void TfrmYedekle::IBYedekleProgress(const QString &line)
{
    MmYedekle->appendPlainText(line);
    // The label and the bar change only for lines that the progress counter reports as news; the
    // memo takes every line.
    if (m_ilerleme.feed(line)) {
        lblYedekDurum->setText(m_ilerleme.text());
        // Without a count the bar only shows that work goes on.
        pbYedekle->setRange(0, m_ilerleme.total());
        // With 10 of 40 tables done the bar stands at a quarter. With a total of 0 the range is 0
        // to 0 and the bar just moves.
        pbYedekle->setValue(m_ilerleme.total() > 0 ? m_ilerleme.done() : 0);
    }
    // The backup runs inside the button's click handler on the window's own thread, so without
    // this call nothing would repaint until it ends. Mouse and keyboard input is held back, which
    // keeps the user from starting something in the middle of it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmYedekle::BtnKapatClick()
{
    if (frmDmDac)
        frmDmDac->disconnect();
    bitir();
}

void TfrmYedekle::btnProgramaDonClick()
{
    // A failed backup closed the connection: the session goes on, so it is opened again.
    if (frmDmDac && !frmDmDac->isConnected() && frmDmDac->hasConnectionParams()) {
        try {
            frmDmDac->connect(frmDmDac->connectionParams());
        } catch (const std::exception &e) {
            // A failed reconnect is shown but does not keep the dialog open: the user returns to
            // the program with the connection still closed.
            const CallerMessage m = connectFailureMessage(ConnectCaller::Reconnect);
            ui::showMessage(ui::failureText(m.text, frmDmDac->connectionParams().connectString(),
                                            db::failureReason(e)),
                            m.title);
        }
    }
    QDialog::done(QDialog::Rejected);
}

void TfrmYedekle::btnYedekleClick()
{
    const Session &s = session();
    // The program's own connection is closed before anything is checked. It stays closed after
    // each early return below, and btnProgramaDonClick opens it again.
    if (frmDmDac)
        frmDmDac->disconnect();
    // Every path that leaves the dialog open must enable the buttons again, or it could no longer
    // be closed.
    butonlar(false);

    const QString name = txtDataBaseler->currentText().trimmed();
    if (name.isEmpty()) {
        ui::showMessage(QStringLiteral("Yedeklemek istediğiniz VERİ TABANINI Seçiniz"), QStringLiteral("Eksik Bilgi"));
        butonlar(true);
        txtDataBaseler->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty result means that the name is acceptable.
    if (!checkDatabaseFileName(name).isEmpty()) {
        const CallerMessage bad = badDatabaseNameMessage();
        ui::showMessage(bad.text, bad.title, QMessageBox::Warning);
        butonlar(true);
        txtDataBaseler->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int volume = RadioGroup1->itemIndex();
    // Covers both no selection (-1) and an empty volume list.
    if (volume < 0 || volume >= m_volumes.size()) {
        ui::showMessage(QStringLiteral("Yedekleme Yapmak İstediğiniz Sürücüyü Seçiniz."), QStringLiteral("Eksik Bilgi"));
        butonlar(true);
        return;
    }

    // A valid m_day takes the place of today's date in the backup names.
    const QDate day = m_day.isValid() ? m_day : QDate::currentDate();
    const BackupFiles files = backupFiles(m_volumes.at(volume).path, name, day);
    // A folder that could not be created is only reported. The two backup steps still run and
    // report their own failures.
    for (const FolderFailure &f : makeBackupFolders(files))
        ui::showMessage(ui::failureText(QStringLiteral("Oluşturulamadı"), f.folder, f.reason),
                        QStringLiteral("Data Yedekleme"), QMessageBox::Warning);

    QStringList failed;
    const ConnectionPlan plan = planConnection(
        {s.ProgramKlasoru, QString(), s.AktifSunucuTipi, QString(), name, databasePassword(s.ProgramKlasoru)});
    try {
        // Throwing sends an unusable plan through the same message and failure list as a failed
        // backup, and the zip step still follows.
        if (!plan.ok())
            throw db::Error(db::ErrorKind::DatabaseMissing, name);
        // The count of the tables is only for the bar: without it the backup's own table list gives it.
        int tables = 0;
        // A failed count is ignored and leaves tables at 0, since it must not stop the backup
        // itself.
        try {
            tables = db::dataTableCount(plan.params);
        } catch (const db::Error &) {
        }
        m_ilerleme = db::TableProgress(tables);
        m_ilerleme.setRestoreLabel(QStringLiteral("Yedek denetleniyor"));
        lblYedekDurum->setText(QStringLiteral("Veri tabanı yedekleniyor: %1").arg(name));
        // With 40 tables the range is 0 to 40. With an unknown count it is 0 to 1, an empty bar,
        // until the first progress line sets it anew.
        pbYedekle->setRange(0, qMax(tables, 1));
        pbYedekle->setValue(0);
        backupDatabaseFile(plan.params, files.backupFile, [this](const QString &line) { IBYedekleProgress(line); });
    } catch (const std::exception &e) {
        // The engine's text under a sentence that says what it means where it can tell (a full disk).
        QString why = QString::fromUtf8(e.what());
        // A recognised kind of error gets a Turkish sentence above the engine's own text; errors
        // of kind Other and other exceptions show their text alone.
        if (const auto *err = dynamic_cast<const db::Error *>(&e); err && err->kind() != db::ErrorKind::Other)
            why = db::turkishMessage(*err) + QLatin1Char('\n') + why;
        ui::showMessage(QStringLiteral("Yedekleme İşlemi Sırasında Oluşan Hatalar.\n") + why,
                        QStringLiteral("Data Yedekleme"), QMessageBox::Critical);
        // Recorded instead of returning, so that the data folder is still archived.
        failed << QStringLiteral("veri tabanı yedeği (.fbk)");
    }

    const QString data = dataFolder(s.ProgramKlasoru);
    QString zipError;
    if (zipFolder(data, files.zipFile, &zipError)) {
        ui::showMessage(QStringLiteral("Zip Yedekleme Yapıldı...\n") + files.zipFile, QStringLiteral("Uyarı Mesajı"),
                        QMessageBox::Information);
    } else {
        ui::showMessage(QStringLiteral("Zip Yedekleme Tamamlanmadı...\n") + data, QStringLiteral("Uyarı Mesajı"),
                        QMessageBox::Warning);
        failed << QStringLiteral("zip arşivi");
    }

    // The buttons stay disabled on success, because bitir() closes the dialog.
    if (failed.isEmpty()) {
        ui::showMessage(QStringLiteral("Yedekleme İşlemi Tamamlandı"), QStringLiteral("Data Yedekleme"));
        bitir();
        return;
    }
    // Names each failed step; if both failed, the list reads "veri tabanı yedeği (.fbk), zip
    // arşivi".
    ui::showMessage(QStringLiteral("Yedekleme Tamamlanmadı. Başarısız olan adım: %1.\nTekrar deneyebilir, "
                                   "programı kapatabilir veya programa dönebilirsiniz.")
                        .arg(failed.join(QStringLiteral(", "))),
                    QStringLiteral("Data Yedekleme"), QMessageBox::Warning);
    butonlar(true);
}

} // namespace core
