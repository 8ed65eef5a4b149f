/*
 * Edits the company row of TBLSIRADRESBIL in a dialog: ten text boxes and a logo. FormShow copies
 * the row into the boxes, its ID into the hidden Edit1 and the logo bytes into m_resim. The
 * picture buttons change only m_resim and the label; nothing reaches the table until
 * btnKaydetClick, which picks insert or update, writes texts and logo together and then loads the
 * row again through FormShow. The table kAlanlar and the box arrays in the methods are matched by
 * position, so they must stay in the same order.
 */
#include "core/uSirAdresBil.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/saveprotocol.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "platform/db/query.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace core {

// Names the window constructed last. The destructor empties it only for that window, so it can be
// null while an older one is still open.
TfrmSirAdresBil *frmSirAdresBil = nullptr;

std::function<QString(QWidget *)> SirAdresResimSec = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Resim Seç"), QString(),
                                        QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm Dosyalar (*)"),
                                        nullptr, QFileDialog::DontUseNativeDialog);
};

// The format is recognised from the bytes, not from a file name, and is asked before read() moves
// through the buffer. A JPEG is decoded too, although its pixels are not used, so bytes that only
// begin like a JPEG and cannot be read give an empty result.
QByteArray logoJpeg(const QByteArray &fileBytes)
{
    QBuffer in;
    in.setData(fileBytes);
    in.open(QIODevice::ReadOnly);
    QImageReader reader(&in);
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    if (format == "jpeg" || format == "jpg")
        return fileBytes;
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the picture is first brought to a format without one. 90 is
    // the quality on Qt's scale of 0 to 100.
    image.convertToFormat(QImage::Format_RGB32).save(&buf, "JPEG", 90);
    return out;
}

namespace {

// Ties a table column to its text box: the column name, which is also the SQL parameter name, the
// box's object name and its label.
struct Alan
{
    const char *kolon;
    const char *kutu;
    const char *baslik;
    int uzunluk; // the column's width
};

// Position i here must mean the same field in the kutular arrays of the constructor, FormShow and
// btnKaydetClick, whose loops run to a fixed 10. A new field therefore needs an entry in all four
// places, the new loop limit and its column in both the INSERT and the UPDATE text.
const Alan kAlanlar[] = {
    {"SIRKETADI", "txtSirketAdi", "Şirket Adı", 100}, {"ADRES", "txtAdres", "Adres", 100},
    {"WEBADRES", "txtWebAdres", "Web Adres", 50},     {"EMAIL", "txtEmail", "E-Mail", 50},
    {"TELEFON", "txtTelefon", "Telefon", 15},         {"FAX", "txtFax", "Fax Telefon", 15},
    {"CEP1", "txtCep1", "Cep Telefon 1", 15},         {"CEP2", "txtCep2", "Cep Telefon 2", 15},
    {"VERGIDAIRE", "txtVergiDaire", "Vergi Dairesi", 20}, {"VERGINO", "txtVergiNo", "Vergi No", 20},
};

} // namespace

TfrmSirAdresBil::TfrmSirAdresBil(QWidget *parent) : QDialog(parent)
{
    frmSirAdresBil = this;
    setObjectName(QStringLiteral("frmSirAdresBil"));
    setWindowTitle(QStringLiteral("ŞİRKET ADRES BİLGİLERİ GİRİŞİ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(886, 422);

    Edit1 = gizliKutu(this, QStringLiteral("Edit1"));

    auto *form = new QFormLayout;
    // Holds the addresses of the member pointers, so the loop can create each box and store it in
    // its member.
    ui::TextEdit **kutular[] = {&txtSirketAdi, &txtAdres, &txtWebAdres, &txtEmail, &txtTelefon,
                                &txtFax,       &txtCep1,  &txtCep2,     &txtVergiDaire, &txtVergiNo};
    for (int i = 0; i < 10; ++i) {
        auto *t = new ui::TextEdit(this);
        t->setObjectName(QString::fromLatin1(kAlanlar[i].kutu));
        // Typing stops at the column's width, for example 15 characters for TELEFON, so a typed
        // text does not outgrow its column.
        t->setMaxLength(kAlanlar[i].uzunluk);
        form->addRow(QString::fromUtf8(kAlanlar[i].baslik), t);
        *kutular[i] = t;
    }

    auto *resimGrup = new QGroupBox(QStringLiteral("Resim Ekleme"), this);
    auto *rg = new QVBoxLayout(resimGrup);
    imgResim = new QLabel(resimGrup);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setToolTip(QStringLiteral("Amplem"));
    imgResim->setMinimumSize(250, 200);
    imgResim->setAlignment(Qt::AlignCenter);
    imgResim->setFrameShape(QFrame::StyledPanel);
    btnResimEkle = new QPushButton(QStringLiteral("Ekle"), resimGrup);
    btnResimEkle->setObjectName(QStringLiteral("btnResimEkle"));
    btnResimSil = new QPushButton(QStringLiteral("Sil"), resimGrup);
    btnResimSil->setObjectName(QStringLiteral("btnResimSil"));
    auto *rb = new QHBoxLayout;
    rb->addWidget(btnResimEkle);
    rb->addWidget(btnResimSil);
    rg->addWidget(imgResim, 1);
    rg->addLayout(rb);

    btnKaydet = new QPushButton(QStringLiteral("Kaydet [F2]"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat [F6]"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    // Inside a QDialog push buttons are auto-default, and Enter in a text box would press one of
    // them. Switching that off keeps Enter from opening the file chooser or saving.
    for (QPushButton *b : {btnResimEkle, btnResimSil, btnKaydet, BtnKapat})
        b->setAutoDefault(false);

    auto *ust = new QHBoxLayout;
    ust->addLayout(form, 2);
    ust->addWidget(resimGrup, 1);
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnKaydet);
    alt->addWidget(BtnKapat);
    auto *box = new QVBoxLayout(this);
    box->addLayout(ust, 1);
    box->addLayout(alt);

    connect(btnResimEkle, &QPushButton::clicked, this, [this] { btnResimEkleClick(); });
    connect(btnResimSil, &QPushButton::clicked, this, [this] { btnResimSilClick(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { close(); });

    DosMove1 = DosMoveKur(this);
    FormOlcekle(this);
}

TfrmSirAdresBil::~TfrmSirAdresBil()
{
    // A newer window may have taken the pointer over; then it must stay.
    if (frmSirAdresBil == this)
        frmSirAdresBil = nullptr;
}

void TfrmSirAdresBil::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show loads the row. A window that is hidden and shown again gets another show
    // event, and loading then would throw away unsaved typing.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TfrmSirAdresBil::FormShow()
{
    ui::TextEdit *kutular[] = {txtSirketAdi, txtAdres, txtWebAdres, txtEmail, txtTelefon,
                               txtFax,       txtCep1,  txtCep2,     txtVergiDaire, txtVergiNo};
    // Everything is emptied first, so that without a connection or without a row the form is blank
    // and Edit1 holds no old ID.
    Edit1->clear();
    for (ui::TextEdit *t : kutular)
        t->clear();
    m_resim.clear();
    if (arac::baglantiVar()) {
        db::Transaction &tr = frmDmDac->FDTransSORGU;
        // The query transaction is shared: it is started only when it is not running yet, and it
        // stays open after the query is closed.
        if (!tr.isActive())
            tr.start();
        db::Query QrySirAdresBil(tr, QrySirAdresBilSql);
        QrySirAdresBil.open();
        // Only the first row is used. sirketSatiri runs the same SQL and falls back to its first
        // row as well, so showing and saving follow the same rule.
        if (QrySirAdresBil.next()) {
            Edit1->setText(QrySirAdresBil.value(QStringLiteral("ID")).toString());
            for (int i = 0; i < 10; ++i) {
                const db::Value &v = QrySirAdresBil.value(QString::fromLatin1(kAlanlar[i].kolon));
                kutular[i]->setText(v.isNull() ? QString() : v.toString());
            }
            const db::Value &logo = QrySirAdresBil.value(QStringLiteral("AMPLEM"));
            // A NULL logo leaves m_resim empty, which stands for "no picture" throughout this
            // form.
            if (!logo.isNull())
                m_resim = logo.toBytes();
        }
        QrySirAdresBil.close();
    }
    resimGoster();
}

// Draws m_resim without changing it. Bytes that Qt cannot decode give an empty label but stay in
// m_resim, so a later save writes them back as they were.
void TfrmSirAdresBil::resimGoster()
{
    QImage img;
    if (!m_resim.isEmpty())
        img.loadFromData(m_resim);
    if (img.isNull()) {
        imgResim->clear();
        return;
    }
    // The picture is stretched to the label without keeping its proportions. Only the display is
    // scaled; the stored bytes keep their size.
    imgResim->setPixmap(QPixmap::fromImage(img).scaled(imgResim->size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation));
}

bool TfrmSirAdresBil::resimYukle(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray jpeg = logoJpeg(f.readAll());
    if (jpeg.isEmpty())
        return false;
    // Reached only after the file was read and recognised, so every failure above leaves the
    // earlier logo in place.
    m_resim = jpeg;
    resimGoster();
    return true;
}

void TfrmSirAdresBil::btnResimEkleClick()
{
    // A chooser that is not set counts the same as a cancelled one.
    const QString path = SirAdresResimSec ? SirAdresResimSec(this) : QString();
    if (path.isEmpty())
        return;
    if (!resimYukle(path))
        ui::showMessage(QStringLiteral("Seçilen dosya bir resim değil."), QStringLiteral("Uyarı"), QMessageBox::Warning);
}

void TfrmSirAdresBil::btnResimSilClick()
{
    // The stored logo stays until the next save, which then writes NULL to AMPLEM.
    m_resim.clear();
    resimGoster();
}

namespace {
// The ID of the company row: the one on screen when it is still there, else the first one the table
// gives (the row the form shows); 0 when there is none.
qint64 sirketSatiri(qint64 ekrandaki)
{
    db::Transaction &tr = frmDmDac->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    db::Query q(tr, QrySirAdresBilSql);
    q.open();
    // Keeps the first ID seen as the fallback. With rows 3 and 7, an ID of 7 on screen returns 7,
    // while 5 (gone) or 0 (nothing shown) returns 3.
    qint64 ilk = 0;
    while (q.next()) {
        const qint64 id = q.value(QStringLiteral("ID")).toInt64();
        if (ilk == 0)
            ilk = id;
        if (id == ekrandaki && ekrandaki != 0) {
            ilk = id;
            break;
        }
    }
    q.close();
    return ilk;
}
} // namespace

// Checks the add right and the connection, settles which row is meant, then inserts or updates it.
// Each failure returns before the final FormShow, so what was typed stays in the boxes.
void TfrmSirAdresBil::btnKaydetClick()
{
    Session &s = session();
    // The add right is required for both paths; an update needs the edit right on top, checked
    // further down.
    if (s.YetkiEkle != 1) {
        ui::showMessage(QStringLiteral("Kayıt EKLEME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"),
                        QMessageBox::Warning);
        return;
    }
    if (!arac::baglantiVar())
        return;
    // The table decides between insert and update, not the hidden id alone: another window may have
    // written the one row since this one was shown (or the row may be gone). Then the row there is
    // updated (or the row inserted), so that what was typed is never dropped without a word.
    qint64 sayi = 0;
    qint64 mevcutId = 0;
    try {
        sayi = frmDmDac->kayitSay(QStringLiteral("select count(*) as KAYSAY from TBLSIRADRESBIL"));
        if (sayi != 0)
            mevcutId = sirketSatiri(Edit1->text().trimmed().toLongLong());
    } catch (...) {
        // Without the count and the row's ID there is no telling insert from update, so the save
        // ends here with nothing written.
        MsjKaydedilmediGoster(this, 160, 500);
        return;
    }
    // From here on Edit1 decides. If the form was opened empty and row 4 has appeared since, Edit1
    // becomes "4" and the save is an update. If row 4 was shown but the table is now empty, Edit1
    // is cleared and the save is an insert.
    if (sayi != 0 && mevcutId != 0)
        Edit1->setText(QString::number(mevcutId));
    else if (sayi == 0)
        Edit1->clear();
    // The mode is kept in the session rather than in this form, so it is set afresh for each save.
    s.DuzenlemeModu = !Edit1->text().trimmed().isEmpty();
    ui::TextEdit *kutular[] = {txtSirketAdi, txtAdres, txtWebAdres, txtEmail, txtTelefon,
                               txtFax,       txtCep1,  txtCep2,     txtVergiDaire, txtVergiNo};
    Params p;
    for (int i = 0; i < 10; ++i)
        p.emplace_back(QString::fromLatin1(kAlanlar[i].kolon), kutular[i]->trimmedText());
    // An empty picture is written as NULL, which is how FormShow recognises a row without a logo.
    p.emplace_back(QStringLiteral("AMPLEM"), m_resim.isEmpty() ? db::Value() : db::Value(m_resim));

    if (!s.DuzenlemeModu) {
        qint32 yeniId = 0;
        if (!arac::paylasimliYaz([&](TfrmDmDac &dm) {
                yeniId = dm.insert(
                    QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI,ADRES,WEBADRES,EMAIL,TELEFON,FAX,CEP1,CEP2,"
                                   "VERGIDAIRE,VERGINO,AMPLEM)VALUES (:SIRKETADI,:ADRES,:WEBADRES,:EMAIL,:TELEFON,:FAX,"
                                   ":CEP1,:CEP2,:VERGIDAIRE,:VERGINO,:AMPLEM) RETURNING ID"),
                    p);
            })) {
            // The typed values stay on screen, so the user can correct them and save again.
            MsjKaydedilmediGoster(this, 160, 500);
            return;
        }
        Edit1->setText(QString::number(yeniId));
        MsjKaydedildiGoster(this, 70, 250);
    } else {
        // Tested only now because the lookup above may have turned an intended insert into an
        // update.
        if (s.YetkiDuzenle != 1) {
            ui::showMessage(QStringLiteral("Kayıt DÜZENLEME Yetkisine Sahip Değilsiniz.."),
                            QStringLiteral("Kayıt Ekleme"), QMessageBox::Warning);
            return;
        }
        // Added for the update alone, since the INSERT text has no :SID parameter.
        p.emplace_back(QStringLiteral("SID"), Edit1->text().trimmed().toLongLong());
        QString sebep;
        if (!arac::paylasimliYaz([&](TfrmDmDac &dm) {
                // No updated row means that the row disappeared between the lookup and this
                // statement. Throwing keeps that from passing as a successful save.
                if (dm.update(QStringLiteral("UPDATE TBLSIRADRESBIL SET SIRKETADI=:SIRKETADI,ADRES=:ADRES,"
                                             "WEBADRES=:WEBADRES,EMAIL=:EMAIL,TELEFON=:TELEFON,FAX=:FAX,CEP1=:CEP1,"
                                             "CEP2=:CEP2,VERGIDAIRE=:VERGIDAIRE,VERGINO=:VERGINO,AMPLEM=:AMPLEM"
                                             " WHERE ID=:SID"),
                              p) == 0)
                    throw SaveConflict(KayitSilinmisMesaji);
            }, &sebep)) {
            MsjKaydedilmediGoster(this, 160, 500, sebep);
            return;
        }
        MsjKaydedildiGoster(this, 70, 250);
    }
    // Shows the row as it is now stored, for example with the blanks around the texts trimmed.
    FormShow();
}

void SirAdresBilAc()
{
    YeniPencereAc<TfrmSirAdresBil>(&frmSirAdresBil);
}

void TfrmSirAdresBil::keyPressEvent(QKeyEvent *event)
{
    // Keys the helper does not take go on to QDialog, which keeps its own handling such as Esc.
    if (!KaydetKapatTusu(event, this, [this] { btnKaydetClick(); }))
        QDialog::keyPressEvent(event);
}

} // namespace core
