/*
 * Stock card dialog: it builds its widgets in code, loads one card with its prices and opening
 * slip into them, and writes or deletes it through the shared save protocol. The row ids live in
 * hidden line edits; an empty card id means a new card. Loading fills the boxes and keeps a
 * snapshot of the prices shown; saving checks the boxes, gathers them into one StokKarti and hands
 * that to the writer together with the snapshot. The dropdown lists must be loaded before card
 * values are put in, because names and the VAT id are looked up in them. Two free functions at the
 * end create the dialog for a new or an existing card and leave showing it to the caller.
 */
#include "stock/uStokKayit.h"

#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "platform/report/rowsetdataset.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/stokkart.h"
#include "stock/stoksorgu.h"
#include "stock/uBarkodOlustur.h"
#include "stock/uKdvOranlari.h"
#include "stock/uStokBirim.h"
#include "stock/uStokGrup.h"

#include <algorithm>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

// The card form created last. The constructor sets it and the destructor clears it only while it
// still points to the form being destroyed, so closing an older card does not lose a newer one.
TfrmStokKayit *frmStokKayit = nullptr;

// Replaceable way to show the barcode report; by default it opens the preview with the card as
// parent.
std::function<void(report::Report &, QWidget *)> TfrmStokKayit::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };
int TfrmStokKayit::resimSiniri = 100;
// Replaceable file question for the picture. A cancelled dialog gives an empty string, on which
// btnResimEkleClick stops without changing the picture.
std::function<QString(QWidget *)> TfrmStokKayit::resimDosyasiSor = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Stok Resim"), QString(),
                                        QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp *.gif)"));
};

namespace {


ui::TextEdit *kutu(QWidget *form, const char *ad, int uzunluk, bool buyuk, bool turkceI = false)
{
    auto *t = new ui::TextEdit(form);
    t->setObjectName(QString::fromLatin1(ad));
    t->setMaxLength(uzunluk);
    if (buyuk)
        t->setCharCase(ui::CharCase::Upper);
    if (turkceI)
        t->setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    return t;
}

// Creates a number box with the given display mask. The three price boxes pass an empty mask
// because dovizAyarla gives them one with the currency sign before the constructor ends.
ui::AmountEdit *sayiKutusu(QWidget *form, const char *ad, const QString &maske)
{
    auto *a = new ui::AmountEdit(form);
    a->setObjectName(QString::fromLatin1(ad));
    a->setDisplayMask(maske);
    return a;
}

// Creates a lookup combo; serbest decides whether it may hold a text that is not a row of its
// list. Unit and group allow this, VAT group and depot do not.
ui::LookupCombo *liste(QWidget *form, const char *ad, bool serbest)
{
    auto *l = new ui::LookupCombo(form);
    l->setObjectName(QString::fromLatin1(ad));
    // A name renamed or removed in its list stays on the card as stored.
    l->setFreeText(serbest);
    return l;
}

// Selects the row with this name, or keeps the name as plain text when the combo is still null
// after setValue. An empty name is passed as a null value and then as empty text, so it clears
// both the selection and the edit line.
void adSec(ui::LookupCombo *l, const QString &ad)
{
    l->setValue(ad.isEmpty() ? QVariant() : QVariant(ad));
    if (l->isNull())
        l->setEditText(ad);
}

QPushButton *dugme(QWidget *form, const char *ad, const QString &baslik)
{
    auto *b = new QPushButton(baslik, form);
    b->setObjectName(QString::fromLatin1(ad));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them.
    b->setAutoDefault(false);
    return b;
}

// Turns a database price into a Decimal, with null read as zero. Callers take raw() from it, so
// the box gets the fixed-point number instead of a double.
decimal::Decimal para(const db::Value &v)
{
    return v.isNull() ? decimal::Decimal() : decimal::Decimal::fromDouble(v.toDouble());
}

// The name box drops quotes: they would end up in every document line that copies the name.
class TirnaksizKutu : public QObject
{
public:
    using QObject::QObject;
    // Returning true swallows the key press before the box sees it. Only a key whose text is
    // exactly one single or double quote is stopped; other events go on to the default handling.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent *>(e)->text();
            if (t == QLatin1String("'") || t == QLatin1String("\""))
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

TfrmStokKayit::TfrmStokKayit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmStokKayit"));
    setWindowTitle(QStringLiteral("STOK KAYIT"));
    // The dialog deletes itself when closed, so whoever created it must not use the pointer after
    // that. Code that gives up before showing the form has to delete it itself, as
    // stokKartiDuzenle does.
    setAttribute(Qt::WA_DeleteOnClose);
    frmStokKayit = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    txtStokKod = kutu(this, "txtStokKod", 20, false);
    txtStokKod->setReadOnly(true);
    txtStokFirmaKod = kutu(this, "txtStokFirmaKod", 20, true, true);
    txtStokCinsi = kutu(this, "txtStokCinsi", 100, true, true);
    // The filter is a child of the box it watches, so it is destroyed together with it and needs
    // no member.
    txtStokCinsi->installEventFilter(new TirnaksizKutu(txtStokCinsi));
    txtBarKod1 = kutu(this, "txtBarKod1", 50, true, true);
    txtOzelKod1 = kutu(this, "txtOzelKod1", 20, true, true);
    txtUreticiFirma = kutu(this, "txtUreticiFirma", 50, true, true);
    txtRafNo = kutu(this, "txtRafNo", 20, false);
    txtGozNo = kutu(this, "txtGozNo", 20, true, true);
    txtStokBirim = liste(this, "txtStokBirim", true);
    txtStokGrup = liste(this, "txtStokGrup", true);
    txtStokKDVGrup = liste(this, "txtStokKDVGrup", false);
    txtDepoAdi = liste(this, "txtDepoAdi", false);
    txtSatisKdvOran = sayiKutusu(this, "txtSatisKdvOran", QStringLiteral(",0.0 %;-,0.0 %"));
    txtSatisKdvOran->setReadOnly(true);
    txtKoliIciMiktar = sayiKutusu(this, "txtKoliIciMiktar", QStringLiteral(",0.00"));
    txtKoliIciMiktar->setMaxLength(6);
    txtAlisFiyat = sayiKutusu(this, "txtAlisFiyat", QString());
    txtSatisFiyat = sayiKutusu(this, "txtSatisFiyat", QString());
    txtPerakendeFiyat = sayiKutusu(this, "txtPerakendeFiyat", QString());
    txtStokAcilisMiktar = sayiKutusu(this, "txtStokAcilisMiktar", QStringLiteral(",0.00"));
    txtStokAcilisMiktar->setMaxLength(7);
    txtKayitDurumu = new ui::ComboBox(this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItems({QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setItems(ledgers::dovizSimgeleri());
    txtFiyatinSuresi = new ui::DateEdit(this);
    txtFiyatinSuresi->setObjectName(QStringLiteral("txtFiyatinSuresi"));
    chkStokAyniAd = new QCheckBox(QStringLiteral("Aynı İsimli Stok Kaydına İzin Ver"), this);
    chkStokAyniAd->setObjectName(QStringLiteral("chkStokAyniAd"));
    chkAcilisFisi = new QCheckBox(QStringLiteral("Açılış Fişini Oluştur veya Güncelle"), this);
    chkAcilisFisi->setObjectName(QStringLiteral("chkAcilisFisi"));
    txtResim = new QLabel(this);
    txtResim->setObjectName(QStringLiteral("txtResim"));
    // The picture takes the side column's free height rather than leaving it empty.
    txtResim->setMinimumSize(84, 84);
    txtResim->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    txtResim->setFrameShape(QFrame::Box);
    txtResim->setScaledContents(true);
    txtResim->setToolTip(QStringLiteral("Stok Resim"));
    // These invisible edits hold the ids of the card, its wholesale price row, its retail price
    // row and its opening slip. They are edits and not plain numbers because the save protocol
    // takes line edits for the record id and for the values to restore on rollback.
    for (QLineEdit **e : {&EditStokKayitID, &EditSatisFiyatID, &PerakendeFiyatID, &EditStokFisID}) {
        *e = new QLineEdit(this);
        (*e)->hide();
    }
    EditStokKayitID->setObjectName(QStringLiteral("EditStokKayitID"));
    EditSatisFiyatID->setObjectName(QStringLiteral("EditSatisFiyatID"));
    PerakendeFiyatID->setObjectName(QStringLiteral("PerakendeFiyatID"));
    EditStokFisID->setObjectName(QStringLiteral("EditStokFisID"));
    btnBirimEkle = dugme(this, "btnBirimEkle", QStringLiteral("Birim Ekle"));
    btnGrupEkle = dugme(this, "btnGrupEkle", QStringLiteral("Grup Ekle"));
    btnKdvGrupEkle = dugme(this, "btnKdvGrupEkle", QStringLiteral("Grup Ekle"));
    bntBarkodYazdir = dugme(this, "bntBarkodYazdir", QStringLiteral("Barkod Yazdır"));
    btnBarkodOlustur = dugme(this, "btnBarkodOlustur", QStringLiteral("BarKod Oluştur"));
    btnResimEkle = dugme(this, "btnResimEkle", QStringLiteral("Ekle"));
    btnResimSil = dugme(this, "btnResimSil", QStringLiteral("Sil"));

    auto *g = new QGridLayout;
    int r = 0;
    // Adds one labelled row to the grid and moves r on; ek, if given, goes into the third column.
    // r is captured by reference, so the eighteen calls below fill rows 0 to 17 and the same-name
    // check box added after them lands in row 18.
    auto satir = [&](const QString &etiket, QWidget *w, QWidget *ek = nullptr) {
        g->addWidget(new QLabel(etiket, this), r, 0);
        g->addWidget(w, r, 1);
        if (ek)
            g->addWidget(ek, r, 2);
        ++r;
    };
    satir(QStringLiteral("Kayıt Kodu"), txtStokKod);
    satir(QStringLiteral("Ürün Kodu"), txtStokFirmaKod);
    satir(QStringLiteral("Stok Adı"), txtStokCinsi);
    satir(QStringLiteral("Birim"), txtStokBirim, btnBirimEkle);
    satir(QStringLiteral("Grubu"), txtStokGrup, btnGrupEkle);
    auto *kdv = new QHBoxLayout;
    kdv->addWidget(txtStokKDVGrup, 1);
    kdv->addWidget(txtSatisKdvOran);
    auto *kdvW = new QWidget(this);
    kdvW->setLayout(kdv);
    kdv->setContentsMargins(0, 0, 0, 0);
    satir(QStringLiteral("Kdv Grup"), kdvW, btnKdvGrupEkle);
    auto *barkodDugmeleri = new QWidget(this);
    auto *bd = new QHBoxLayout(barkodDugmeleri);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->addWidget(btnBarkodOlustur);
    bd->addWidget(bntBarkodYazdir);
    satir(QStringLiteral("BarKod"), txtBarKod1, barkodDugmeleri);
    satir(QStringLiteral("Kayıt Durum"), txtKayitDurumu);
    satir(QStringLiteral("Özel (OEM) Kod"), txtOzelKod1);
    satir(QStringLiteral("Üretici Firma"), txtUreticiFirma);
    satir(QStringLiteral("Koli İçi Miktar"), txtKoliIciMiktar);
    satir(QStringLiteral("Raf No"), txtRafNo);
    satir(QStringLiteral("Göz No"), txtGozNo);
    satir(QStringLiteral("Alış Fiyat"), txtAlisFiyat);
    satir(QStringLiteral("Toptan Fiyat"), txtSatisFiyat);
    satir(QStringLiteral("Perakende Fiyat"), txtPerakendeFiyat);
    satir(QStringLiteral("Hesap"), txtParaAdi);
    satir(QStringLiteral("Fiyatın Süresi"), txtFiyatinSuresi);
    g->addWidget(chkStokAyniAd, r++, 1);
    auto *acilis = new QGroupBox(QStringLiteral("Stok İçin Açılış Fişi Oluştur"), this);
    auto *ag = new QGridLayout(acilis);
    ag->addWidget(chkAcilisFisi, 0, 0, 1, 2);
    ag->addWidget(new QLabel(QStringLiteral("Stok Miktarı"), acilis), 1, 0);
    ag->addWidget(txtStokAcilisMiktar, 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("Depo Adı"), acilis), 2, 0);
    ag->addWidget(txtDepoAdi, 2, 1);
    auto *resim = new QVBoxLayout;
    resim->addWidget(txtResim, 1);
    resim->addWidget(btnResimEkle);
    resim->addWidget(btnResimSil);
    auto *yan = new QVBoxLayout;
    yan->addLayout(resim, 1);
    yan->addWidget(acilis);
    auto *govde = new QHBoxLayout;
    govde->addLayout(g, 1);
    govde->addLayout(yan);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(govde);

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    connect(btnBirimEkle, &QPushButton::clicked, this, [this] { btnBirimEkleClick(); });
    connect(btnGrupEkle, &QPushButton::clicked, this, [this] { btnGrupEkleClick(); });
    connect(btnKdvGrupEkle, &QPushButton::clicked, this, [this] { btnKdvGrupEkleClick(); });
    connect(bntBarkodYazdir, &QPushButton::clicked, this, [this] { bntBarkodYazdirClick(); });
    connect(btnBarkodOlustur, &QPushButton::clicked, this, [this] { btnBarkodOlusturClick(); });
    connect(btnResimEkle, &QPushButton::clicked, this, [this] { btnResimEkleClick(); });
    connect(btnResimSil, &QPushButton::clicked, this, [this] { resimAta(QImage()); });
    // A new VAT group brings its own rate; the rate box is read-only, so this is how a user's
    // choice reaches it.
    connect(txtStokKDVGrup, &ui::LookupCombo::editValueChanged, this, [this](const QVariant &) { kdvOraniGoster(); });
    // Choosing a currency only changes the sign in the price boxes; the amounts are not converted.
    // dovizAyarla sets the combo back only if its index differs, so the two do not call each other
    // endlessly.
    connect(txtParaAdi, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int i) { dovizAyarla(ledgers::dovizKodu(i)); });
    // toggled fires only on a real change of the check mark. Ticking offers the session's default
    // depot and moves to the quantity; unticking empties both boxes, so code that wants to keep a
    // loaded quantity must untick first and fill in afterwards.
    connect(chkAcilisFisi, &QCheckBox::toggled, this, [this](bool on) {
        acilisKutusu(on);
        if (on) {
            adSec(txtDepoAdi, core::session().VarsayilanDepoAdi);
            txtStokAcilisMiktar->setFocus();
        } else {
            adSec(txtDepoAdi, QString());
            txtStokAcilisMiktar->setRawValue(0);
        }
    });

    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtStokBirim), static_cast<QObject *>(txtStokGrup),
                       static_cast<QObject *>(txtStokKDVGrup), static_cast<QObject *>(txtDepoAdi),
                       static_cast<QObject *>(txtKayitDurumu), static_cast<QObject *>(txtParaAdi)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    // The check box starts unticked and has not fired toggled, so the opening boxes have to be
    // disabled by hand here.
    acilisKutusu(false);
    dovizAyarla(QStringLiteral("TL"));
    listeleriYukle();
}

TfrmStokKayit::~TfrmStokKayit()
{
    // A later card may have taken the global pointer over; it is cleared only if it is still this
    // form's.
    if (frmStokKayit == this)
        frmStokKayit = nullptr;
}

void TfrmStokKayit::acilisKutusu(bool acik)
{
    txtStokAcilisMiktar->setEnabled(acik);
    txtDepoAdi->setEnabled(acik);
}

// Fills the four dropdowns from the database and keeps what was chosen in them. It runs from the
// constructor, on first show, before a card is loaded and after the unit, group and VAT windows
// close, so it must be harmless on a half-filled form. Without a connection it leaves the lists as
// they are.
void TfrmStokKayit::listeleriYukle()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    sorgulariKaydet();
    try {
        // The current choices are taken before the row sets are replaced and put back afterwards;
        // otherwise adding a unit in the middle of an edit could lose the unit, group, depot and
        // VAT group already picked.
        const QString birim = txtStokBirim->text(), grup = txtStokGrup->text(), depo = txtDepoAdi->text();
        const QVariant kdv = txtStokKDVGrup->value();
        txtStokBirim->setRowSet(sorguOku(Sorgu::QryStokBirim), QStringLiteral("BIRIMADI"), QStringLiteral("BIRIMADI"));
        txtStokGrup->setRowSet(sorguOku(Sorgu::QryStokGrup), QStringLiteral("GRUPADI"), QStringLiteral("GRUPADI"));
        // Unlike the other three lists, which use the name as both key and text, this one is keyed
        // by ID and shows KDVGRUP. Its value() is therefore the id stored on the card and its
        // text() the group name.
        txtStokKDVGrup->setRowSet(sorguOku(Sorgu::QryStokKdv), QStringLiteral("ID"), QStringLiteral("KDVGRUP"));
        txtDepoAdi->setRowSet(sorguOku(Sorgu::QryStokDepo), QStringLiteral("DEPOADI"), QStringLiteral("DEPOADI"));
        adSec(txtStokBirim, birim);
        adSec(txtStokGrup, grup);
        adSec(txtDepoAdi, depo);
        txtStokKDVGrup->setValue(kdv);
    } catch (const db::Error &) {
        // The lists stay empty; the save then reports what is missing.
    }
}

// Puts the currency's sign into the three price boxes and selects it in the currency combo. It
// changes no amount and no stored row.
void TfrmStokKayit::dovizAyarla(const QString &doviz)
{
    // A negative index, the answer for a currency that is not found, becomes 0, so the form falls
    // back to the first currency of the list.
    const int i = std::max(0, ledgers::dovizIndex(doviz));
    const QString maske = QStringLiteral(",0.#### %1").arg(ledgers::dovizIsareti(i));
    for (ui::AmountEdit *a : {txtAlisFiyat, txtSatisFiyat, txtPerakendeFiyat})
        a->setDisplayMask(maske);
    if (txtParaAdi->currentIndex() != i)
        txtParaAdi->setCurrentIndex(i);
}

// Copies the rate of the selected VAT row into the read-only rate box, from which kartDegerleri
// later takes it for the save.
void TfrmStokKayit::kdvOraniGoster()
{
    txtSatisKdvOran->setValue(txtStokKDVGrup->rowValue(QStringLiteral("KDVORAN")).toDouble());
}

void TfrmStokKayit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The setup below belongs to the first show only. Hiding and showing the form again must not
    // reload the lists or empty a new card that is being typed.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    listeleriYukle();
    // No id means a new card, so it gets its starting values from the lists just loaded. Fields
    // that barYeniClick resets are reset here even if a caller filled them before the first show;
    // the currency is not among them, so the default set by yeniStokKarti survives.
    if (EditStokKayitID->text().trimmed().isEmpty())
        barYeniClick();
    txtStokCinsi->setFocus();
}

void TfrmStokKayit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Prepares the form for a new card by clearing the ids first, so that the next save inserts
// instead of updating the card shown before. The chosen currency stays for the next card.
void TfrmStokKayit::barYeniClick()
{
    for (QLineEdit *e : {EditStokKayitID, EditSatisFiyatID, PerakendeFiyatID, EditStokFisID})
        e->clear();
    for (ui::TextEdit *t : {txtStokKod, txtStokFirmaKod, txtStokCinsi, txtUreticiFirma, txtOzelKod1, txtBarKod1})
        t->clear();
    adSec(txtStokGrup, QString());
    txtFiyatinSuresi->clear();
    for (ui::AmountEdit *a : {txtAlisFiyat, txtSatisFiyat, txtPerakendeFiyat, txtKoliIciMiktar})
        a->setRawValue(0);
    txtKayitDurumu->setCurrentIndex(0);
    if (txtStokBirim->count() > 0)
        txtStokBirim->setCurrentIndex(0);
    if (txtStokKDVGrup->count() > 0) {
        txtStokKDVGrup->setCurrentIndex(0);
        // The rate is shown explicitly because selecting row 0 need not signal a change when row 0
        // was already selected.
        kdvOraniGoster();
    }
    chkAcilisFisi->setChecked(false);
    // Needed besides the line above: when the box was already unticked, no toggled signal comes
    // and a quantity loaded from a slip would remain.
    txtStokAcilisMiktar->setRawValue(0);
    // The new card has no loaded prices; the snapshot of the previous card must not be compared
    // with its own.
    m_fiyatlar = {};
    barSil->setEnabled(false);
}

// Sets the picture held for the save and shown on the form; a null image removes it. Others are
// stretched to 80 x 80 without keeping their proportions: a 400 x 200 image shrinks five times
// across and two and a half times down. Transparent parts come out white because the target is
// filled first.
void TfrmStokKayit::resimAta(const QImage &resim)
{
    if (resim.isNull()) {
        m_resim = QImage();
        txtResim->clear();
        return;
    }
    QImage kaynak = resim.convertToFormat(QImage::Format_ARGB32);
    QImage hedef(80, 80, QImage::Format_ARGB32);
    hedef.fill(Qt::white);
    QPainter p(&hedef);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 80, 80), kaynak);
    // Painting must be finished before the image is copied to m_resim and turned into a pixmap.
    p.end();
    m_resim = hedef;
    txtResim->setPixmap(QPixmap::fromImage(m_resim));
}

// The limit is checked before the file question, so the user does not pick a file in vain; if the
// count cannot be read, nothing is added. The picture only changes on the form and reaches the
// database with the next save.
void TfrmStokKayit::btnResimEkleClick()
{
    if (!core::frmDmDac)
        return;
    try {
        if (resimliKartSayisi(*core::frmDmDac) > resimSiniri) {
            ui::showMessage(QStringLiteral("100 stok için resim eklenebilir..."), QStringLiteral("Uyarı"),
                            QMessageBox::Warning);
            return;
        }
    } catch (const db::Error &) {
        return;
    }
    const QString dosya = resimDosyasiSor(this);
    if (dosya.isEmpty())
        return;
    QImage img(dosya);
    if (img.isNull()) {
        ui::showMessage(QStringLiteral("Resim dosyası okunamadı."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    resimAta(img);
}

// Loads a card into the form. It returns false without a connection or when the card does not
// exist, and lets a database error through to the caller, who then has a partly filled form to
// throw away.
bool TfrmStokKayit::kartiYukle(qint64 stokId)
{
    if (!core::frmDmDac)
        return false;
    sorgulariKaydet();
    // The lists come first: the names and the VAT id set below are looked up in them.
    listeleriYukle();
    const db::RowSet kart = sorguOku(Sorgu::QryStokKayitBul, {{QStringLiteral("SID"), stokId}});
    if (kart.rowCount() == 0)
        return false;
    // Reads a card column as trimmed text.
    auto m = [&](const char *k) { return kart.value(0, QString::fromLatin1(k)).toString().trimmed(); };
    EditStokKayitID->setText(m("ID"));
    // A save or delete is refused once another station changed the card after this load.
    core::rememberLoaded(EditStokKayitID, core::RecordStamp::of(kart, 0));
    txtStokKod->setText(m("STOKKODU"));
    txtStokFirmaKod->setText(m("FIRMAKOD"));
    txtStokCinsi->setText(m("STOKCINSI"));
    adSec(txtStokBirim, m("BIRIM"));
    adSec(txtStokGrup, m("GRUP"));
    txtKoliIciMiktar->setValue(kart.value(0, QStringLiteral("KOLIICIMIKTAR")).toDouble());
    txtUreticiFirma->setText(m("URETICIFIRMA"));
    txtBarKod1->setText(m("BARKOD"));
    txtStokKDVGrup->setValue(kart.value(0, QStringLiteral("KDVID")).isNull()
                                 ? QVariant()
                                 : QVariant(kart.value(0, QStringLiteral("KDVID")).toInt64()));
    // The id is tried as a 64-bit number first and as an int if the combo found no row for it, so
    // the kind of integer in the list's key column does not decide whether the group is shown.
    if (txtStokKDVGrup->isNull() && !kart.value(0, QStringLiteral("KDVID")).isNull())
        txtStokKDVGrup->setValue(kart.value(0, QStringLiteral("KDVID")).toInt());
    // Set after the group, whose change signal writes the list's rate into the same box; here the
    // rate that came with the card replaces it.
    txtSatisKdvOran->setValue(kart.value(0, QStringLiteral("KDVORAN")).toDouble());
    // A status that is not in the list gives -1 from findText and is shown as the first entry,
    // "Aktif".
    txtKayitDurumu->setCurrentIndex(qMax(0, txtKayitDurumu->findText(m("KAYITDURUM"))));
    txtOzelKod1->setText(m("OZELKOD1"));
    // The shelf and compartment boxes are stored in OZELKOD2 and OZELKOD3; kartDegerleri maps them
    // back the same way, and both places must change together.
    txtRafNo->setText(m("OZELKOD2"));
    txtGozNo->setText(m("OZELKOD3"));
    QImage img;
    const QByteArray bytes = kart.value(0, QStringLiteral("RESIM")).toBytes();
    if (!bytes.isEmpty())
        img.loadFromData(bytes);
    // With no stored bytes img is still null, which removes the picture of a card shown earlier.
    resimAta(img);

    // The rows are found by their names in the currency of the valid row (or, when the valid row is one of
    // another currency added in the price rows form, in that of the "Toptan" row), shown with their gross prices.
    const db::RowSet fiyatlar = sorguOku(Sorgu::QryStokFiyat, {{QStringLiteral("FID"), stokId}});
    // Finds the first price row with this name and currency, or -1. An empty dv accepts a row of
    // any currency.
    auto satirBul = [&](const QString &ad, const QString &dv) {
        for (int i = 0; i < fiyatlar.rowCount(); ++i)
            if (fiyatlar.value(i, QStringLiteral("FIYATADI")).toString().trimmed() == ad &&
                (dv.isEmpty() || fiyatlar.value(i, QStringLiteral("DOVIZ")).toString().trimmed() == dv))
                return i;
        return -1;
    };
    QString doviz = m("DOVIZ").isEmpty() ? QStringLiteral("TL") : m("DOVIZ");
    // Example: the card says EUR but neither named row is in EUR, and the wholesale row is in USD;
    // the form then switches to USD and shows that row. One of the two rows in EUR is enough to
    // stay with EUR, and the missing one is shown as 0.
    if (satirBul(FiyatToptan, doviz) < 0 && satirBul(FiyatPerakendeAdi, doviz) < 0) {
        const int t = satirBul(FiyatToptan, QString());
        if (t >= 0)
            doviz = fiyatlar.value(t, QStringLiteral("DOVIZ")).toString().trimmed();
    }
    dovizAyarla(doviz);
    auto satir = [&](const QString &ad) { return satirBul(ad, doviz); };
    const int t = satir(FiyatToptan), p = satir(FiyatPerakendeAdi);
    EditSatisFiyatID->setText(t < 0 ? QString() : fiyatlar.value(t, QStringLiteral("ID")).toString());
    PerakendeFiyatID->setText(p < 0 ? QString() : fiyatlar.value(p, QStringLiteral("ID")).toString());
    auto brut = [&](int i, const char *k) {
        return i < 0 ? qint64(0) : para(fiyatlar.value(i, QString::fromLatin1(k))).raw();
    };
    // The purchase price comes from the wholesale row and from the retail row only if there is no
    // wholesale row. With neither, brut(-1) gives 0. The end of validity below is taken from the
    // wholesale row alone.
    txtAlisFiyat->setRawValue(t >= 0 ? brut(t, "ALISFIYAT") : brut(p, "ALISFIYAT"));
    txtSatisFiyat->setRawValue(brut(t, "SATISFIYAT"));
    txtPerakendeFiyat->setRawValue(brut(p, "SATISFIYAT"));
    const db::Value gecerlilik = t >= 0 ? fiyatlar.value(t, QStringLiteral("GECERLILIKSURESI")) : db::Value();
    if (!gecerlilik.isNull())
        txtFiyatinSuresi->setDate(gecerlilik.toDate());
    else
        txtFiyatinSuresi->clear();
    // A price changed meanwhile in the price rows form or by an import is neither put back nor written over.
    const StokKarti gosterilen = kartDegerleri();
    // The snapshot is read back from the boxes through kartDegerleri, the same path the save uses.
    // A price the user did not touch therefore compares equal later, whatever rounding the box
    // applied. It must come after the currency, the prices and the date are set.
    m_fiyatlar.known = true;
    m_fiyatlar.alisFiyat = gosterilen.alisFiyat;
    m_fiyatlar.satisFiyat = gosterilen.satisFiyat;
    m_fiyatlar.perakendeFiyat = gosterilen.perakendeFiyat;
    m_fiyatlar.doviz = gosterilen.doviz;
    m_fiyatlar.gecerlilik = gosterilen.gecerlilik;
    m_fiyatlar.toptan = core::RecordStamp::of(fiyatlar, t);
    m_fiyatlar.perakende = core::RecordStamp::of(fiyatlar, p);

    const AcilisFisi f = acilisFisiBul(*core::frmDmDac, stokId);
    // Unticking comes before the quantity and depot are filled in: if the box was ticked, its
    // handler empties both. The loaded slip is thus visible, yet the card asks for no slip to be
    // written until the user ticks the box.
    chkAcilisFisi->setChecked(false);
    EditStokFisID->setText(f.satirSayisi > 0 ? QString::number(f.fatId) : QString());
    txtStokAcilisMiktar->setRawValue(f.miktar.raw());
    adSec(txtDepoAdi, f.depoAdi);
    return true;
}

// Gathers the whole form into one StokKarti without changing the form. It serves both the save and
// the price snapshot in kartiYukle, so a field read differently here changes both sides of that
// comparison.
StokKarti TfrmStokKayit::kartDegerleri() const
{
    StokKarti k;
    k.id = core::gizliId(EditStokKayitID);
    k.stokKodu = txtStokKod->trimmedText();
    k.firmaKod = txtStokFirmaKod->trimmedText();
    k.stokCinsi = txtStokCinsi->trimmedText();
    k.birim = txtStokBirim->text().trimmed();
    // A card without a unit is saved in "ADET".
    if (k.birim.isEmpty())
        k.birim = QStringLiteral("ADET");
    k.grup = txtStokGrup->text().trimmed();
    k.barkod = txtBarKod1->trimmedText();
    k.ureticiFirma = txtUreticiFirma->trimmedText();
    k.ozelKod1 = txtOzelKod1->trimmedText();
    k.ozelKod2 = txtRafNo->trimmedText();
    k.ozelKod3 = txtGozNo->trimmedText();
    k.kayitDurum = txtKayitDurumu->currentText().trimmed();
    k.kdvId = txtStokKDVGrup->value().toLongLong();
    k.kdvGrup = txtStokKDVGrup->text().trimmed();
    k.kdvOran = txtSatisKdvOran->isEmptyText() ? 1 : txtSatisKdvOran->value();
    k.koliIciMiktar = decimal::Decimal::fromRaw(txtKoliIciMiktar->rawValue());
    if (!m_resim.isNull()) {
        // The buffer writes straight into k.resim. Without a picture the block is skipped and
        // k.resim stays empty.
        QBuffer b(&k.resim);
        b.open(QIODevice::WriteOnly);
        m_resim.save(&b, "PNG");
    }
    k.alisFiyat = decimal::Decimal::fromRaw(txtAlisFiyat->rawValue());
    k.satisFiyat = decimal::Decimal::fromRaw(txtSatisFiyat->rawValue());
    k.perakendeFiyat = decimal::Decimal::fromRaw(txtPerakendeFiyat->rawValue());
    const int i = txtParaAdi->currentIndex();
    // No selection is index -1 and counts as the first currency.
    k.doviz = ledgers::dovizKodu(std::max(0, i));
    k.gecerlilik = txtFiyatinSuresi->date();
    k.toptanFiyatId = core::gizliId(EditSatisFiyatID);
    k.perakendeFiyatId = core::gizliId(PerakendeFiyatID);
    k.acilisFisi = chkAcilisFisi->isChecked();
    k.acilisMiktar = decimal::Decimal::fromRaw(txtStokAcilisMiktar->rawValue());
    k.depoAdi = txtDepoAdi->text().trimmed();
    k.acilisFisId = core::gizliId(EditStokFisID);
    // The loaded state travels with the new values, so the writer can tell a price the user
    // changed from one that merely stood on the form.
    k.yuklenen = m_fiyatlar;
    return k;
}

// Runs before the save in order of cost: required fields, then the write permission, then the
// questions to the database, and the opening slip's date last. The first failure shows its
// message, puts the cursor on the field and ends the checks.
bool TfrmStokKayit::kayitKontrolleri()
{
    // Its result is false in each case, so a check can show the message and refuse the save in one
    // return statement.
    auto uyar = [](const QString &metin, const QString &baslik, QWidget *odak) {
        ui::showMessage(metin, baslik, QMessageBox::Warning);
        if (odak)
            odak->setFocus();
        return false;
    };
    if (txtStokCinsi->trimmedText().isEmpty())
        return uyar(QStringLiteral("STOK CİNSİ Bilgisi Yazılmalıdır."), QStringLiteral("Uyarı"), txtStokCinsi);
    if (txtStokKDVGrup->isNull())
        return uyar(QStringLiteral("KDV GRUBU Bilgisi Yazılmalıdır."), QStringLiteral("Uyarı"), txtStokKDVGrup);
    // Emptied number boxes become zero here, before kartDegerleri reads their raw values.
    for (ui::AmountEdit *a : {txtKoliIciMiktar, txtAlisFiyat, txtSatisFiyat, txtPerakendeFiyat, txtStokAcilisMiktar})
        if (a->isEmptyText())
            a->setRawValue(0);

    const QString id = EditStokKayitID->text().trimmed();
    const bool duzenleme = !id.isEmpty();
    if (!core::yazmaYetkisi(duzenleme))
        return false;
    core::TfrmDmDac &dm = *core::frmDmDac;
    const QString ad = txtStokCinsi->trimmedText();
    const QString barkod = txtBarKod1->trimmedText();
    const QString baslik = QStringLiteral("Uyarı !!!");
    try {
        if (!duzenleme) {
            // A new card without a product code gets the next free one, written into the box so
            // that both the check below and the save use it. A rollback restores the box.
            if (txtStokFirmaKod->trimmedText().isEmpty())
                txtStokFirmaKod->setText(sonrakiFirmaKodu(dm));
            if (firmaKodSayisi(dm, txtStokFirmaKod->trimmedText()) > 0)
                return uyar(QStringLiteral("ÜRÜN KODU kullanılmıştır. farklı bir STOK ÜRÜN KODU Yazılmalıdır."), baslik,
                            txtStokFirmaKod);
            if (!chkStokAyniAd->isChecked() && stokAdSayisi(dm, ad) > 0)
                return uyar(QStringLiteral("STOK ADI kullanılmıştır. farklı bir STOK ADI Yazılmalıdır."), baslik,
                            txtStokCinsi);
            // An empty barcode is not checked, so many cards may go without one.
            if (!barkod.isEmpty() && barkodSayisi(dm, barkod) > 0)
                return uyar(QStringLiteral("STOK için BARKOD kullanılmıştır. farklı bir BARKOD Yazılmalıdır."), baslik,
                            txtBarKod1);
            return acilisFisiTarihiUygun(0);
        }
        const qint64 kendi = id.toLongLong();
        const QString kod = txtStokFirmaKod->trimmedText();
        if (kod.isEmpty())
            return uyar(QStringLiteral("ÜRÜN KOD Bilgisi Olmalıdır."), QStringLiteral("Uyarı"), txtStokFirmaKod);
        // On an edit, the card's own values are of course in the table already, so finding its own
        // id is no conflict. For card 12, a result of 0 or 12 passes and a result of 7 means the
        // value belongs to another card.
        auto baska = [&](const char *kolon, const QString &deger) {
            const qint64 ilk = ilkKartId(dm, QString::fromLatin1(kolon), deger);
            return ilk != 0 && ilk != kendi;
        };
        if (baska("FIRMAKOD", kod))
            return uyar(QStringLiteral("ÜRÜN KODU kullanılmıştır. Bu ürün için farklı bir ÜRÜN KODU Yazılmalıdır."),
                        baslik, txtStokFirmaKod);
        if (!chkStokAyniAd->isChecked() && baska("STOKCINSI", ad))
            return uyar(QStringLiteral("STOK ADI kullanılmıştır. Bu ürün için farklı bir STOK ADI Yazılmalıdır."), baslik,
                        txtStokCinsi);
        if (!barkod.isEmpty() && baska("BARKOD", barkod))
            return uyar(QStringLiteral("BARKOD kullanılmıştır. Bu ürün için farklı bir BARKOD Yazılmalıdır."), baslik,
                        txtBarKod1);
        return acilisFisiTarihiUygun(kendi);
    } catch (const std::exception &) {
        // If a check cannot be carried out, the save is refused: a duplicate could not be ruled
        // out.
        core::MsjKaydedilmediGoster(this);
        return false;
    }
    return true;
}

// Decides whether the opening slip may be written on its date. stokId is 0 for a new card, which
// has no slip yet and so uses today.
bool TfrmStokKayit::acilisFisiTarihiUygun(qint64 stokId)
{
    // Without the check mark or with a quantity of zero the date does not matter, and the card can
    // be saved in a closed period too.
    if (!chkAcilisFisi->isChecked() || txtStokAcilisMiktar->rawValue() == 0)
        return true;
    // A slip the card writes is a document like any other: a new one is dated today, a rewritten one keeps its
    // own date; either must lie in the period and outside the record lock. Two opening lines: nothing is written.
    QDate tarih = QDate::currentDate();
    if (stokId != 0) {
        const AcilisFisi f = acilisFisiBul(*core::frmDmDac, stokId);
        if (f.satirSayisi > 1)
            return true;
        if (f.satirSayisi == 1)
            tarih = f.tarih;
    }
    const core::Session &s = core::session();
    // Both ends of the period are allowed: with a period from 1 January to 31 December a slip on
    // either day passes. A slip without a date is refused.
    if (tarih.isNull() || tarih < s.DonemBaslama || tarih > s.DonemBitis) {
        ui::showMessage(QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "),
                        QStringLiteral("Hatalı Dönem"), QMessageBox::Warning);
        return false;
    }
    return core::Kesinlestirme(tarih);
}

// Describes the save to the shared protocol instead of writing by itself; the checks and the
// writing are passed in as functions and run inside saveRecord.
void TfrmStokKayit::barKaydetClick()
{
    if (!core::frmDmDac)
        return;
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditStokKayitID;
    r.table = QStringLiteral("TBLSTOKKAYIT");
    // The write function puts new codes and ids into these boxes before the outcome is known.
    // After a rollback they would name rows that do not exist, so the protocol puts the old texts
    // back.
    r.restoreOnRollback = {txtStokKod, txtStokFirmaKod, EditSatisFiyatID, PerakendeFiyatID, EditStokFisID};
    const qint64 id = core::gizliId(EditStokKayitID);
    // Only an existing card can be named for the protocol's card check; a new one has no row yet.
    if (id != 0)
        r.cards = {core::CardRef{QStringLiteral("TBLSTOKKAYIT"), id}};
    r.fieldChecks = [this] { return kayitKontrolleri(); };
    // Shared between the write function and the code after it. The new snapshot replaces
    // m_fiyatlar only when the save is done, so after a failed save the form still compares with
    // what was really loaded.
    auto yazilan = std::make_shared<YuklenenFiyatlar>();
    r.write = [this, yazilan](core::SaveWriter &w) {
        // The form is read here and not earlier, because the checks may have filled in a product
        // code and zeros. stokKartiYaz completes k with the ids and codes, which go back to the
        // form below so that a second save updates the same rows.
        StokKarti k = kartDegerleri();
        stokKartiYaz(w, k);
        *yazilan = k.yuklenen;
        EditStokKayitID->setText(QString::number(k.id));
        txtStokKod->setText(k.stokKodu);
        txtStokFirmaKod->setText(k.firmaKod);
        EditSatisFiyatID->setText(QString::number(k.toptanFiyatId));
        PerakendeFiyatID->setText(QString::number(k.perakendeFiyatId));
        // Without a slip the id is 0 and the edit is left empty, the same sign of absence that
        // kartiYukle uses.
        EditStokFisID->setText(k.acilisFisId ? QString::number(k.acilisFisId) : QString());
    };
    if (core::saveRecord(r) == core::SaveOutcome::Done) {
        m_fiyatlar = *yazilan;
        stokLookupYenile();
    }
}

// Deletes the shown card with its price rows, provided no movement refers to it.
void TfrmStokKayit::barSilClick()
{
    if (!core::silmeYetkisi())
        return;
    const qint64 id = core::gizliId(EditStokKayitID);
    if (id == 0) {
        ui::showMessage(QStringLiteral("Öncelikle Stok Kaydı seçiniz."), QStringLiteral("STOK KAYIT SEÇME"),
                        QMessageBox::Warning);
        return;
    }
    if (!core::frmDmDac)
        return;
    try {
        // This first check spares the user a question about a delete that cannot happen. It is
        // repeated under the lock below, since only that one still holds at the moment of
        // deletion.
        if (!hareketsizMi(id))
            return;
    } catch (const std::exception &) {
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditStokKayitID;
    r.table = QStringLiteral("TBLSTOKKAYIT");
    r.cards = {core::CardRef{QStringLiteral("TBLSTOKKAYIT"), id}};
    r.confirmText = QStringLiteral("STOK KAYIT ve Bu Kayda Bağlı FİYAT Kayıtları Silinecektir.?, Silinsinmi.");
    r.confirmTitle = QStringLiteral("STOK KAYIT SİLME");
    // The form is closed here after the delete, once the lookup lists have been refreshed.
    r.closeFormAfterDelete = false;
    // A slip line saved meanwhile by another station counts too: the card is locked by now.
    r.lockedChecks = [this, id] { return hareketsizMi(id); };
    r.write = [id](core::SaveWriter &w) { stokKartiSil(w, id); };
    const core::SaveOutcome o = core::deleteRecord(r);
    // A failed delete leaves the card there: the form stays open behind the not-saved form.
    if (o == core::SaveOutcome::Done) {
        stokLookupYenile();
        // Last on purpose: closing also destroys the form, so nothing may touch its members
        // afterwards.
        close();
    }
}

// True when the card has no movements; otherwise it tells the user and returns false. A database
// error passes through to the caller.
bool TfrmStokKayit::hareketsizMi(qint64 stokId)
{
    if (stokHareketSayisi(*core::frmDmDac, stokId) == 0)
        return true;
    ui::showMessage(QStringLiteral("Hareketi olan STOK KAYDI silinemez."), QStringLiteral("STOK KAYIT SİLME"),
                    QMessageBox::Warning);
    return false;
}

// Prints the card's barcode label with its retail price.
void TfrmStokKayit::bntBarkodYazdirClick()
{
    // The label is read from the database, so a new card has to be saved first. If that save is
    // refused or fails, the id is still 0 and the next check ends the print quietly.
    if (EditStokKayitID->text().trimmed().isEmpty())
        barKaydetClick();
    const qint64 id = core::gizliId(EditStokKayitID);
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    try {
        db::RowSet rows = sorguOku(Sorgu::QryPerFiyatBul, {{QStringLiteral("SID"), id}}, Sql::kartFiyat(FiyatPerakende));
        report::Report *rep = core::reportComponent(QStringLiteral("rpBarkodTermal"));
        if (!rep)
            return;
        core::loadReportTemplate(*rep, QStringLiteral("rpBarkodTermal.fr3"));
        rep->bindDataSet(QStringLiteral("dbBarkodTermal"), std::make_shared<report::RowSetDataSet>(std::move(rows)));
        raporGoster(*rep, this);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Rapor hazırlanamadı."), QString(), QMessageBox::Warning);
    }
}

// Creates an empty card in the session's default currency; the caller shows it. Resetting the form
// after setting the currency is fine because barYeniClick leaves the currency alone.
TfrmStokKayit *yeniStokKarti(QWidget *owner)
{
    auto *kart = new TfrmStokKayit(owner);
    kart->dovizAyarla(core::session().VarsayilanParaAdi.trimmed());
    kart->barYeniClick();
    return kart;
}

// Opens an existing card and returns it unshown, or null if the user's type, the read permission
// or the card itself does not allow it. kaydet and sil enable the save and delete commands;
// callers must expect null.
TfrmStokKayit *stokKartiDuzenle(QWidget *owner, qint64 stokId, bool kaydet, bool sil)
{
    if (core::session().KullaniciTuru.trimmed() == QStringLiteral("Kullanıcı")) {
        ui::showMessage(QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır."), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
        return nullptr;
    }
    if (stokId == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    auto *kart = new TfrmStokKayit(owner);
    try {
        if (!kart->kartiYukle(stokId)) {
            // The form was not shown, so no close will destroy it; it has to be deleted here. Its
            // destructor also clears frmStokKayit.
            delete kart;
            return nullptr;
        }
    } catch (const db::Error &e) {
        delete kart;
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return nullptr;
    }
    // A window opened for one card stays with that card, so "new" is switched off.
    kart->barYeni->setEnabled(false);
    kart->barKaydet->setEnabled(kaydet);
    kart->barSil->setEnabled(sil);
    kart->barKapat->setEnabled(true);
    kart->resize(685, 550);
    return kart;
}

void TfrmStokKayit::btnBarkodOlusturClick()
{
    auto *f = new TfrmBarkodOlustur(this);
    f->exec();
}

void TfrmStokKayit::btnBirimEkleClick()
{
    auto *f = new TfrmStokBirim(this);
    f->exec();
    // The new unit appears in the list while the choices already made on the card are kept.
    listeleriYukle();
}

void TfrmStokKayit::btnGrupEkleClick()
{
    auto *f = new TfrmStokGrup(this);
    f->exec();
    listeleriYukle();
}

void TfrmStokKayit::btnKdvGrupEkleClick()
{
    // The VAT window is a single one and not modal. If it is already open it is only brought to
    // the front. The constructor of TfrmKdvOranlari is relied on to set frmKdvOranlari, which is
    // used below without another check.
    if (!frmKdvOranlari) {
        auto *f = new TfrmKdvOranlari(core::frmAnaForm);
        // It belongs to the main form, so it outlives this card, but has to be a window of its own
        // and not a widget inside that form.
        f->setWindowFlag(Qt::Window);
        // The card's VAT list and rate follow the rates saved there.
        connect(f, &QObject::destroyed, this, [this] {
            listeleriYukle();
            // The selected group keeps its ID when only its rate was edited, so the reload need
            // not signal a change; the rate is fetched again explicitly.
            kdvOraniGoster();
        });
    }
    frmKdvOranlari->show();
    frmKdvOranlari->raise();
}

} // namespace stock
