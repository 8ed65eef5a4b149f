/*
 * Turns a short prefix typed by the user into a barcode and passes it to the open stock card. The
 * first show fills the prefix box from the file in the program folder, and saving writes the box
 * back there once barkodOnEkiGecerli accepts it. Creating a code through sonrakiBarkod enables the
 * take-over button, which copies the code into the card and closes the dialog. The dialog deletes
 * itself on closing, so frmBarkodOlustur is valid only while one is open.
 */
#include "stock/uBarkodOlustur.h"

#include "core/formyardim.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/icontheme.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/fiyatislem.h"
#include "stock/uStokKayit.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace stock {

TfrmBarkodOlustur *frmBarkodOlustur = nullptr;

namespace {
const QString OnEkUyarisi =
    QStringLiteral("İlk İki Karakter 27 Olmamalıdır. Lütfen Farklı Karakterler Yazınız.");
} // namespace

TfrmBarkodOlustur::TfrmBarkodOlustur(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBarkodOlustur"));
    setWindowTitle(QStringLiteral("BARKOD TANIMLAMA FORMU"));
    setAttribute(Qt::WA_DeleteOnClose);
    frmBarkodOlustur = this;

    txtBarkodBasSay = new ui::TextEdit(this);
    txtBarkodBasSay->setObjectName(QStringLiteral("txtBarkodBasSay"));
    txtBarkodBasSay->setCharCase(ui::CharCase::Upper);
    txtBarkodBasSay->setMaxLength(4);
    // eventFilter sees the box lose the focus only because of this, and checks the prefix at that
    // moment.
    txtBarkodBasSay->installEventFilter(this);
    txtBarKod = new ui::TextEdit(this);
    txtBarKod->setObjectName(QStringLiteral("txtBarKod"));
    txtBarKod->setCharCase(ui::CharCase::Upper);
    txtBarKod->setMaxLength(100);
    // A picture only: the save icon of the program's icon theme.
    btnKaydet = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QString(), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKaydet->setToolTip(QStringLiteral("Kaydet (F2)")); // F2 presses this button, wherever the focus is
    // Push buttons in a QDialog are auto-default, so without this Enter in an edit box could press
    // one of them. The same holds for the two buttons below.
    btnKaydet->setAutoDefault(false);
    btnBarkodOls = new QPushButton(QStringLiteral("BarKod Oluştur [F2]"), this);
    btnBarkodOls->setObjectName(QStringLiteral("btnBarkodOls"));
    btnBarkodOls->setAutoDefault(false);
    btnBarkodAl = new QPushButton(QStringLiteral("BarKodu Al ve Kapat "), this);
    btnBarkodAl->setObjectName(QStringLiteral("btnBarkodAl"));
    btnBarkodAl->setAutoDefault(false);
    // Stays off until btnBarkodOlsClick has made a code; keyPressEvent reads the same state to
    // decide what Esc does.
    btnBarkodAl->setEnabled(false);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Kendinize Özel Dört Basamaklı Bir Sayı Giriniz"), this), 0, 0, 1, 2);
    g->addWidget(txtBarkodBasSay, 1, 0);
    g->addWidget(btnKaydet, 1, 1);
    g->addWidget(btnBarkodOls, 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Oluşan BarKod"), this), 3, 0, 1, 2);
    g->addWidget(txtBarKod, 4, 0, 1, 2);
    g->addWidget(btnBarkodAl, 5, 0, 1, 2);

    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnBarkodOls, &QPushButton::clicked, this, [this] { btnBarkodOlsClick(); });
    connect(btnBarkodAl, &QPushButton::clicked, this, [this] { btnBarkodAlClick(); });
    core::FormOlcekle(this);
}

TfrmBarkodOlustur::~TfrmBarkodOlustur()
{
    // A newer dialog may have taken over the pointer; only the dialog it still names may clear it.
    if (frmBarkodOlustur == this)
        frmBarkodOlustur = nullptr;
}

void TfrmBarkodOlustur::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A later show, such as after hiding, must not overwrite what the user has typed since.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    const QString klasor = core::session().ProgramKlasoru;
    if (QFile::exists(QDir(klasor).filePath(BarkodDosyasi)))
        txtBarkodBasSay->setText(barkodOnEkiOku(klasor));
}

void TfrmBarkodOlustur::onEkUyarisi()
{
    ui::showMessage(OnEkUyarisi, QStringLiteral("Uyarı"), QMessageBox::Warning);
    // Back into the box once the focus change that led here has ended.
    QTimer::singleShot(0, txtBarkodBasSay, [b = txtBarkodBasSay] { b->setFocus(); });
}

bool TfrmBarkodOlustur::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtBarkodBasSay && e->type() == QEvent::FocusOut) {
        // Only when the user leaves the box, not when a message or another window takes the focus.
        const Qt::FocusReason neden = static_cast<QFocusEvent *>(e)->reason();
        // The warning box itself takes the focus with the active-window reason, so without this
        // test it could set off a second warning while the first is still open.
        if (neden != Qt::ActiveWindowFocusReason && neden != Qt::PopupFocusReason &&
            !barkodOnEkiGecerli(txtBarkodBasSay->text()))
            onEkUyarisi();
    }
    return QDialog::eventFilter(o, e);
}

void TfrmBarkodOlustur::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2) {
        // F2 saves the prefix, whatever the button's caption says.
        btnKaydet->setFocus();
        btnKaydetClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // The take-over button is the dialog's cancel button: Esc presses it once it is enabled.
        if (btnBarkodAl->isEnabled())
            btnBarkodAl->click();
        // Returning here keeps the key from QDialog, which would reject the dialog on Esc; while
        // the button is off, Esc does nothing.
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmBarkodOlustur::btnKaydetClick()
{
    const QString onEk = txtBarkodBasSay->text();
    if (!barkodOnEkiGecerli(onEk)) {
        onEkUyarisi();
        return;
    }
    if (!barkodOnEkiYaz(core::session().ProgramKlasoru, onEk))
        ui::showMessage(QStringLiteral("Hata!Dosya oluşturulamadı."), QString(), QMessageBox::Warning);
}

void TfrmBarkodOlustur::btnBarkodOlsClick()
{
    // sonrakiBarkod works on this object, so while it is null the click does nothing.
    if (!core::frmDmDac)
        return;
    try {
        // The prefix is read from the box, so it counts even when it has not been saved. If
        // sonrakiBarkod throws, neither the text nor the button changes, and an earlier code can
        // still be taken over.
        txtBarKod->setText(sonrakiBarkod(*core::frmDmDac, txtBarkodBasSay->text()));
        btnBarkodAl->setEnabled(true);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void TfrmBarkodOlustur::btnBarkodAlClick()
{
    // The card may not be open; then the code goes nowhere and the dialog just closes.
    if (frmStokKayit)
        frmStokKayit->txtBarKod1->setText(txtBarKod->text());
    close();
}

} // namespace stock
