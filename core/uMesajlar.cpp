/*
 * Builds the small outcome notes and runs them modally. Each constructor gives its base class the
 * text and colours, adds a style icon and a starting size, and publishes the form in its global.
 * The show functions allocate the form, set the detail line where there is one, and end in
 * showSized, which blocks until the form closes. Kaydedildi, Kaydedilmedi and Silindi are the same
 * calls with fixed sizes.
 */
#include "core/uMesajlar.h"

#include "platform/ui/amountedit.h"

#include <QApplication>
#include <QHash>
#include <QPair>
#include <QPixmap>
#include <QLabel>
#include <QStyle>

namespace core {

TfrmMsjKaydedildi *frmMsjKaydedildi = nullptr;
TfrmMsjSilindi *frmMsjSilindi = nullptr;
TfrmExcelGonder *frmExcelGonder = nullptr;
TfrmMsjKaydedilmedi *frmMsjKaydedilmedi = nullptr;

namespace {

// The style's icon decoded once per style and picture: a note comes after every save.
QPixmap notePixmap(QStyle::StandardPixmap which)
{
    // The style name is part of the key, so after a change of application style the icon is
    // fetched again instead of coming from the old style. Entries of the earlier style stay in the
    // cache.
    static QHash<QPair<QString, int>, QPixmap> cache;
    QStyle *style = QApplication::style();
    const QPair<QString, int> key(style->name(), int(which));
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, style->standardIcon(which).pixmap(48, 48));
    // Returning by value is cheap, because copies of a QPixmap share their data.
    return *it;
}

void givePicture(QLabel *picture, QStyle::StandardPixmap which)
{
    picture->setPixmap(notePixmap(which));
    picture->setAlignment(Qt::AlignCenter);
    picture->setContentsMargins(6, 0, 6, 0);
}

// Takes height before width, the reverse of QWidget::resize: showSized(form, 70, 300) gives a note
// 300 wide and 70 high. The size set in the constructor is replaced here. The form frees itself on
// closing, so callers must not use the pointer after this returns.
template <typename Form> int showSized(Form *form, int height, int width)
{
    form->resize(width, height);
    return form->exec();
}

} // namespace

TfrmMsjKaydedildi::TfrmMsjKaydedildi(QWidget *owner)
    : ui::SelfClosingNote(QStringLiteral("KAYIT işlemi Tamamlandı."), QColor(128, 255, 128), 100, owner)
{
    setObjectName(QStringLiteral("frmMsjKaydedildi"));
    givePicture(picture(), QStyle::SP_DialogApplyButton);
    resize(250, 70);
    frmMsjKaydedildi = this;
}

TfrmMsjKaydedildi::~TfrmMsjKaydedildi()
{
    // A second note may have taken the global while this one was still alive. The test keeps the
    // older form's end from clearing the pointer to the newer one.
    if (frmMsjKaydedildi == this)
        frmMsjKaydedildi = nullptr;
}

TfrmMsjSilindi::TfrmMsjSilindi(QWidget *owner)
    : ui::SelfClosingNote(QStringLiteral("SİLME İşlemi Tamalandı."), QColor(255, 125, 125), 100, owner)
{
    setObjectName(QStringLiteral("frmMsjSilindi"));
    givePicture(picture(), QStyle::SP_TrashIcon);
    resize(250, 70);
    frmMsjSilindi = this;
}

TfrmMsjSilindi::~TfrmMsjSilindi()
{
    if (frmMsjSilindi == this)
        frmMsjSilindi = nullptr;
}

TfrmExcelGonder::TfrmExcelGonder(QWidget *owner)
    : ui::SelfClosingNote(QStringLiteral("Excel Dosyası Masaüstüne Gönderildi."), QColor(128, 255, 128), 1000,
                          owner)
{
    setObjectName(QStringLiteral("frmExcelGonder"));
    // One line in its design; our bold 16 px font is wider than 320 px for this text, so it may wrap
    // onto a second line rather than widen the note or cut the text.
    label()->setWordWrap(true);
    resize(320, 60);
    frmExcelGonder = this;
}

TfrmExcelGonder::~TfrmExcelGonder()
{
    if (frmExcelGonder == this)
        frmExcelGonder = nullptr;
}

TfrmMsjKaydedilmedi::TfrmMsjKaydedilmedi(QWidget *owner)
    : ui::WaitingWarning(QStringLiteral("!!! DİKKAT !!!"), QStringLiteral("KAYDEDİLMEDİ"), owner)
{
    setObjectName(QStringLiteral("frmMsjKaydedilmedi"));
    setBlinkColors(Qt::red, Qt::black);
    givePicture(picture(), QStyle::SP_MessageBoxWarning);
    resize(500, 160);
    frmMsjKaydedilmedi = this;
}

TfrmMsjKaydedilmedi::~TfrmMsjKaydedilmedi()
{
    if (frmMsjKaydedilmedi == this)
        frmMsjKaydedilmedi = nullptr;
}

int MsjKaydedildiGoster(QWidget *owner, int yukseklik, int genislik)
{
    // The result is kept first because the masks are applied after the note has closed. With a
    // null owner there is no window to update and that step is skipped.
    const int sonuc = showSized(new TfrmMsjKaydedildi(owner), yukseklik, genislik);
    // What was saved is shown by its masks, also in the box that keeps the focus.
    if (owner)
        ui::AmountEdit::showMasks(owner->window());
    return sonuc;
}

int MsjSilindiGoster(QWidget *owner, int yukseklik, int genislik)
{
    return showSized(new TfrmMsjSilindi(owner), yukseklik, genislik);
}

int MsjKaydedilmediGoster(QWidget *owner, int yukseklik, int genislik, const QString &sebep)
{
    // The reason has to be set before showSized, which does not return while the form is open.
    auto *form = new TfrmMsjKaydedilmedi(owner);
    form->setDetailText(sebep);
    return showSized(form, yukseklik, genislik);
}

int ExcelGonderGoster(QWidget *owner, int yukseklik, int genislik, const QString &yer)
{
    auto *form = new TfrmExcelGonder(owner);
    form->setDetailText(yer);
    return showSized(form, yukseklik, genislik);
}

int Kaydedildi(QWidget *anaForm)
{
    return MsjKaydedildiGoster(anaForm, 70, 300);
}

int Kaydedilmedi(QWidget *anaForm)
{
    return MsjKaydedilmediGoster(anaForm, 160, 500);
}

int Silindi(QWidget *anaForm)
{
    return MsjSilindiGoster(anaForm, 70, 300);
}

} // namespace core
