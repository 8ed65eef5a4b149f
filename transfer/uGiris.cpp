/*
 * Shows the modal login and lets it close in two ways only: with a login that matches the
 * configured one, or with the exit button. The OK path meets in done(), which runs the check
 * before QDialog may accept. The exit button sets m_cikis and calls the base class directly, and
 * reject() does nothing, so that the dialog cannot end with neither outcome.
 */
#include "transfer/uGiris.h"

#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "transfer/girisayar.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace transfer {

namespace {

ui::TextEdit *girisKutusu(QWidget *parent, const QString &name)
{
    auto *e = new ui::TextEdit(parent);
    e->setObjectName(name);
    // girisDogru() compares the text as these filters leave it, so they must agree with the form
    // in which the configured login was written.
    e->setKeyFilters(ui::KeyFilter::NoBlanks | ui::KeyFilter::TurkishToLatin);
    e->setCharCase(ui::CharCase::Lower);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 43;")); // "+"
    return e;
}

} // namespace

TfrmGiris::TfrmGiris(const QString &programDir, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_programDir(programDir)
{
    setObjectName(QStringLiteral("frmGiris"));
    setWindowTitle(QStringLiteral("Giriş"));
    setModal(true);

    auto *grid = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Kullanıcı Adı"), this);
    Edit1 = girisKutusu(this, QStringLiteral("Edit1"));
    Label2 = new QLabel(QStringLiteral("Şifre"), this);
    Edit2 = girisKutusu(this, QStringLiteral("Edit2"));
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);

    BitBtn1 = new QPushButton(QStringLiteral("Giriş"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Çıkış"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // With auto-default on, a focused exit button would become the default one and Enter would end
    // the program.
    BitBtn2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    Edit1->setFocus(Qt::OtherFocusReason);
}

TfrmGiris::~TfrmGiris() = default;

void TfrmGiris::BitBtn1Click()
{
    done(QDialog::Accepted);
}

void TfrmGiris::BitBtn2Click()
{
    m_cikis = true;
    QDialog::done(QDialog::Rejected);
}

// QDialog sends both Escape and its close event here; with an empty body the dialog stays visible
// and the close is ignored.
void TfrmGiris::reject()
{
}

void TfrmGiris::done(int result)
{
    if (result != QDialog::Accepted) {
        if (m_cikis)
            QDialog::done(result);
        return;
    }
    const QString ad = Edit1->text().trimmed();
    const QString sifre = Edit2->text().trimmed();
    if (ad.isEmpty() || sifre.isEmpty()) {
        ui::showMessage(QStringLiteral("Giriş İçin Kullanıcı Adını ve Şifresini Yazınız."),
                        QStringLiteral("Kullanıcı Adı"));
        return;
    }
    // Two password checks run one after the other, hence the busy cursor; it is taken back before
    // a message waits for the user.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool dogru = girisDogru(m_programDir, ad, sifre);
    QApplication::restoreOverrideCursor();
    if (!dogru) {
        ui::showMessage(QStringLiteral("Kullanıcı Adı veya Şifre Hatalı."), QStringLiteral("Programa Giriş"));
        return;
    }
    QDialog::done(QDialog::Accepted);
}

} // namespace transfer
