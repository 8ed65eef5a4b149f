/*
 * Edits one account card: a head with title, definitions and balance limits, and tabs for
 * addresses, bank accounts and notes. The hidden EditCariKayitID decides the mode, empty for a new
 * card and otherwise the ID of the stored one. A caller fills a stored card with kartiDoldur
 * before the form is first shown; without that, the first show starts a blank card. Saving and
 * deleting hand checks and write steps to the shared save protocol, and after success both refresh
 * the account rows that other forms pick from. The three definition lists are read at construction
 * and again after each of their editors closes.
 */
#include "accounts/uCariKayit.h"

#include "accounts/carikart.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/uCariTipi.h"
#include "core/kayitcubugu.h"
#include "platform/decimal/decimal.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

// The card form created last, or null once that one is destroyed.
TfrmCariKayit *frmCariKayit = nullptr;

namespace {

// A length of 0 or less sets no limit. The limits passed in the constructor bound what the user
// can type into each column's box.
ui::TextEdit *kutu(QWidget *form, const char *ad, int uzunluk, ui::CharCase c = ui::CharCase::Normal,
                   ui::KeyFilters f = ui::KeyFilter::None)
{
    auto *t = new ui::TextEdit(form);
    t->setObjectName(QString::fromLatin1(ad));
    if (uzunluk > 0)
        t->setMaxLength(uzunluk);
    t->setCharCase(c);
    t->setKeyFilters(f);
    return t;
}

ui::AmountEdit *limitKutusu(QWidget *form, const char *ad, const QString &simge)
{
    auto *a = new ui::AmountEdit(form);
    a->setObjectName(QString::fromLatin1(ad));
    a->setDisplayMask(QStringLiteral(",0.00 %1;-,0.00 %1").arg(simge));
    return a;
}

ui::LookupCombo *tanimKutusu(QWidget *form, const char *ad)
{
    auto *l = new ui::LookupCombo(form);
    l->setObjectName(QString::fromLatin1(ad));
    // A name renamed or removed in its list stays on the card as it was stored, so saving the card
    // again must not lose it: the box keeps a stored name the list no longer offers.
    l->setFreeText(true);
    l->setMaxLength(20); // CARITIPI, CALISMADRM, GRUBU
    return l;
}

// Selects a definition by name in three ways: a listed name becomes the value, an unlisted one is
// kept as free text, and an empty one clears both value and text.
void tanimSec(ui::LookupCombo *l, const QString &ad)
{
    l->setValue(ad.isEmpty() ? QVariant() : QVariant(ad));
    // A value still null after a non-empty name was set means the list does not hold that name.
    if (l->isNull() && !ad.isEmpty())
        l->setEditText(ad);
    else if (ad.isEmpty())
        l->setEditText(QString());
}

// Trims the column's text, so padding around a stored value does not reach the boxes; a null
// column reads as an empty string.
QString metin(const db::RowSet &rows, int r, const char *kolon)
{
    return rows.value(r, QString::fromLatin1(kolon)).toString().trimmed();
}

} // namespace

// Creates the boxes first, then the layout, then the connections, and reads the definition lists
// last, since tanimlariYukle writes into three of the combos.
TfrmCariKayit::TfrmCariKayit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCariKayit"));
    setWindowTitle(QStringLiteral("CARİ KAYIT TANIMLAMA"));
    // The form deletes itself on closing, so it has to be created with new, and a pointer to it
    // must not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    frmCariKayit = this;

    QToolBar *bar = komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    const auto upper = ui::CharCase::Upper;
    const auto capI = ui::KeyFilters(ui::KeyFilter::TurkishCapitalI);
    // Used for the phone and fax boxes, which take no spaces.
    const auto noBlank = ui::KeyFilters(ui::KeyFilter::NoBlanks);
    txtCariKod = kutu(this, "txtCariKod", 20);
    // The user cannot type a code; it comes from a loaded card or from the save's write step.
    txtCariKod->setReadOnly(true);
    txtUnvanSirket = kutu(this, "txtUnvanSirket", 100, upper, capI);
    txtAdiSoyadi = kutu(this, "txtAdiSoyadi", 50, ui::CharCase::Normal, capI);
    txtCariTipi = tanimKutusu(this, "txtCariTipi");
    txtCariCalDrm = tanimKutusu(this, "txtCariCalDrm");
    txtCariGrubu = tanimKutusu(this, "txtCariGrubu");
    txtBakiyeLimitTL = limitKutusu(this, "txtBakiyeLimitTL", QStringLiteral("₺"));
    txtBakiyeLimitDOLAR = limitKutusu(this, "txtBakiyeLimitDOLAR", QStringLiteral("$"));
    txtBakiyeLimitEURO = limitKutusu(this, "txtBakiyeLimitEURO", QStringLiteral("€"));
    txtKayitDurumu = new ui::ComboBox(this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItems({QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    txtKartNo = kutu(this, "txtKartNo", 30, upper, capI);
    // While ticked, kayitKontrolleri skips the search for another card with the same title.
    chkUnvanAyniAd = new QCheckBox(QStringLiteral("Aynı İsimli ÜNVAN / ŞİRKET Kaydına İzin Ver"), this);
    chkUnvanAyniAd->setObjectName(QStringLiteral("chkUnvanAyniAd"));
    btnCariTipiEkle = new QPushButton(QStringLiteral("+"), this);
    btnCariTipiEkle->setObjectName(QStringLiteral("btnCariTipiEkle"));
    btnCariCalDrmEkle = new QPushButton(QStringLiteral("+"), this);
    btnCariCalDrmEkle->setObjectName(QStringLiteral("btnCariCalDrmEkle"));
    btnCariGrubuEkle = new QPushButton(QStringLiteral("+"), this);
    btnCariGrubuEkle->setObjectName(QStringLiteral("btnCariGrubuEkle"));
    for (QPushButton *b : {btnCariTipiEkle, btnCariCalDrmEkle, btnCariGrubuEkle}) {
        // Keeps Enter in an entry field from pressing one of the "+" buttons, which are
        // auto-default inside a dialog.
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    // Holds the card's ID out of sight; empty means the card is not stored yet.
    EditCariKayitID = core::gizliKutu(this, QStringLiteral("EditCariKayitID"));

    txtIkmAdres = kutu(this, "txtIkmAdres", 100);
    txtIsAdres = kutu(this, "txtIsAdres", 100);
    txtFaturaAdres = kutu(this, "txtFaturaAdres", 100);
    txtIrsaliyeAdres = kutu(this, "txtIrsaliyeAdres", 100);
    txtWebAdres = kutu(this, "txtWebAdres", 50);
    txtEMail = kutu(this, "txtEMail", 50);
    txtIsTelefon = kutu(this, "txtIsTelefon", 20, ui::CharCase::Normal, noBlank);
    txtFaxTelefon = kutu(this, "txtFaxTelefon", 20, ui::CharCase::Normal, noBlank);
    txtCepTelefon1 = kutu(this, "txtCepTelefon1", 20, ui::CharCase::Normal, noBlank);
    txtCepTelefon2 = kutu(this, "txtCepTelefon2", 20, ui::CharCase::Normal, noBlank);
    txtIli = kutu(this, "txtIli", 20);
    txtIlcesi = kutu(this, "txtIlcesi", 20);
    txtVergiDairesi = kutu(this, "txtVergiDairesi", 20);
    txtVergiNo = kutu(this, "txtVergiNo", 20);
    txtBankaAdi1 = kutu(this, "txtBankaAdi1", 30);
    txtSubeAdi1 = kutu(this, "txtSubeAdi1", 20);
    txtSubeKod1 = kutu(this, "txtSubeKod1", 20);
    txtHesapNo1 = kutu(this, "txtHesapNo1", 20);
    txtIbanNo1 = kutu(this, "txtIbanNo1", 40);
    txtSwiftKod1 = kutu(this, "txtSwiftKod1", 30);
    txtBankaAdi2 = kutu(this, "txtBankaAdi2", 30);
    txtSubeAdi2 = kutu(this, "txtSubeAdi2", 20);
    txtSubeKod2 = kutu(this, "txtSubeKod2", 20);
    txtHesapNo2 = kutu(this, "txtHesapNo2", 20);
    txtIbanNo2 = kutu(this, "txtIbanNo2", 40);
    txtSwiftKod2 = kutu(this, "txtSwiftKod2", 30);
    txtIlgiliNot = new ui::MemoEdit(this);
    txtIlgiliNot->setObjectName(QStringLiteral("txtIlgiliNot"));
    txtIlgiliNot->setMaxLength(300);
    // Return is not taken as text here, so the note gets no line breaks from that key.
    txtIlgiliNot->setWantReturns(false);

    // Layout: the card's head, then the three tabs.
    auto *head = new QGridLayout;
    int row = 0;
    // Adds one row of label, box and optional button. It captures row by reference, so each call
    // moves the shared counter on to the next free grid row.
    auto line = [&](const QString &label, QWidget *w, QWidget *extra = nullptr) {
        head->addWidget(new QLabel(label, this), row, 0);
        head->addWidget(w, row, 1);
        if (extra)
            head->addWidget(extra, row, 2);
        ++row;
    };
    line(QStringLiteral("Kayıt Kodu"), txtCariKod);
    line(QStringLiteral("* Ünvan / Şirket"), txtUnvanSirket);
    line(QStringLiteral("Yetkili Adı Soyadı"), txtAdiSoyadi);
    line(QStringLiteral("Cari Tipi"), txtCariTipi, btnCariTipiEkle);
    line(QStringLiteral("Çalışma Durumu"), txtCariCalDrm, btnCariCalDrmEkle);
    line(QStringLiteral("Cari Grubu"), txtCariGrubu, btnCariGrubuEkle);
    line(QStringLiteral("Bakiye Limiti [₺]"), txtBakiyeLimitTL);
    line(QStringLiteral("Bakiye Limiti [$]"), txtBakiyeLimitDOLAR);
    line(QStringLiteral("Bakiye Limiti [€]"), txtBakiyeLimitEURO);
    line(QStringLiteral("Kayıt Durumu"), txtKayitDurumu);
    line(QStringLiteral("Kart No"), txtKartNo);
    // The eleven calls above have moved row from 0 to 11, so the tick box lands below the card
    // number, in the box column.
    head->addWidget(chkUnvanAyniAd, row, 1);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    auto *adres = new QWidget;
    auto *af = new QFormLayout(adres);
    af->addRow(QStringLiteral("İkamet Adresi"), txtIkmAdres);
    af->addRow(QStringLiteral("İş Adresi"), txtIsAdres);
    af->addRow(QStringLiteral("Fatura Adresi"), txtFaturaAdres);
    af->addRow(QStringLiteral("İrsaliye Adresi"), txtIrsaliyeAdres);
    af->addRow(QStringLiteral("Web Adresi"), txtWebAdres);
    af->addRow(QStringLiteral("E-Mail"), txtEMail);
    af->addRow(QStringLiteral("İş Telefonu"), txtIsTelefon);
    af->addRow(QStringLiteral("FaxTelefonu"), txtFaxTelefon);
    af->addRow(QStringLiteral("WhatsApp Cep1"), txtCepTelefon1);
    af->addRow(QStringLiteral("Cep Telefon2"), txtCepTelefon2);
    af->addRow(QStringLiteral("İli "), txtIli);
    af->addRow(QStringLiteral("İlçesi"), txtIlcesi);
    af->addRow(QStringLiteral("Vergi Dairesi"), txtVergiDairesi);
    af->addRow(QStringLiteral("Vergi No"), txtVergiNo);
    cxPageControl1->addTab(adres, QStringLiteral("Adres Bilgileri"));
    auto *banka = new QWidget;
    auto *bg = new QGridLayout(banka);
    // The three lists run in parallel: position i is the same field in the labels, the first
    // account and the second. A field added to one must be added to all of them at the same place,
    // or labels and boxes no longer match.
    const QStringList etiketler = {QStringLiteral("Banka Adı"), QStringLiteral("Şube Adı"), QStringLiteral("Kodu"),
                                   QStringLiteral("Hesap No"), QStringLiteral("Iban No"), QStringLiteral("Swift Kodu")};
    const QList<QWidget *> bir = {txtBankaAdi1, txtSubeAdi1, txtSubeKod1, txtHesapNo1, txtIbanNo1, txtSwiftKod1};
    const QList<QWidget *> iki = {txtBankaAdi2, txtSubeAdi2, txtSubeKod2, txtHesapNo2, txtIbanNo2, txtSwiftKod2};
    for (int i = 0; i < etiketler.size(); ++i) {
        bg->addWidget(new QLabel(etiketler.at(i), banka), i, 0);
        // Both accounts share grid row i, the first in columns 0 and 1, the second in columns 2
        // and 3.
        bg->addWidget(bir.at(i), i, 1);
        bg->addWidget(new QLabel(etiketler.at(i), banka), i, 2);
        bg->addWidget(iki.at(i), i, 3);
    }
    cxPageControl1->addTab(banka, QStringLiteral("Banka Hesap Bilgileri"));
    auto *not_ = new QWidget;
    auto *nl = new QVBoxLayout(not_);
    nl->addWidget(new QLabel(QStringLiteral("İlgili Not Bilgileri"), not_));
    nl->addWidget(txtIlgiliNot);
    cxPageControl1->addTab(not_, QStringLiteral("İlgili Notlar"));

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(head);
    box->addWidget(cxPageControl1, 1);

    // The commands are bound through lambdas, so the handlers can stay ordinary methods of the
    // form.
    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    connect(btnCariTipiEkle, &QPushButton::clicked, this, [this] { btnCariTipiEkleClick(); });
    connect(btnCariGrubuEkle, &QPushButton::clicked, this, [this] { btnCariGrubuEkleClick(); });
    connect(btnCariCalDrmEkle, &QPushButton::clicked, this, [this] { btnCariCalDrmEkleClick(); });

    // The combos named below are registered one by one for their drop-down handling, so a new
    // combo on the form needs its own entry in the list.
    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtCariTipi), static_cast<QObject *>(txtCariCalDrm),
                       static_cast<QObject *>(txtCariGrubu), static_cast<QObject *>(txtKayitDurumu)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    // Last, because the combos must exist and be set up before rows are put into them.
    tanimlariYukle();
}

TfrmCariKayit::~TfrmCariKayit()
{
    // Another card form may have been opened since and taken over the pointer; that one must stay
    // reachable.
    if (frmCariKayit == this)
        frmCariKayit = nullptr;
}

// Refills the type, working-state and group lists without losing what the card shows. With no
// connection it does nothing, and the boxes still accept and keep stored names as free text.
void TfrmCariKayit::tanimlariYukle()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    sorgulariKaydet();
    struct Liste
    {
        // Pairs a combo with its query and the column holding the names, so that one loop serves
        // the three lists.
        ui::LookupCombo *kutu;
        QString sorgu, kolon;
    };
    for (const Liste &l : {Liste{txtCariTipi, Sorgu::QryCariTipi, QStringLiteral("CARITPI")},
                           Liste{txtCariCalDrm, Sorgu::QryCariCalDrm, QStringLiteral("CALISMADRM")},
                           Liste{txtCariGrubu, Sorgu::QryCariGrupAdi, QStringLiteral("GRUPADI")}}) {
        // Remembered before setRowSet replaces the rows and set again afterwards. If a card shows
        // "A" and the editor has renamed it to "B", the box still shows "A", now as free text.
        const QString secili = l.kutu->text();
        db::Query &q = core::frmDmDac->query(l.sorgu);
        // Closed first so that the query really runs again and brings what the editor has just
        // changed; a query left open would stand in the way of that.
        q.close();
        const db::RowSet rows = q.openAll();
        q.close();
        // The same column serves as key and as display text, because the card stores the name
        // itself and not an id.
        l.kutu->setRowSet(rows, l.kolon, l.kolon);
        tanimSec(l.kutu, secili);
    }
}

// Show events come again whenever the form is hidden and shown, so the flag limits the setup to
// the first one. Without it a later show could reset the tab or blank a card being entered.
void TfrmCariKayit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    cxPageControl1->setCurrentIndex(0);
    // A card loaded before the first show has its ID here and is left alone; only a form without
    // one starts as a new card.
    if (EditCariKayitID->text().trimmed().isEmpty())
        barYeniClick();
}

// Puts row r of a result on screen and makes it the card being edited. The caller must pass a
// valid row holding the columns named below. It is the reverse of the write step in
// barKaydetClick, so a new column needs a line in both.
void TfrmCariKayit::kartiDoldur(const db::RowSet &rows, int r)
{
    EditCariKayitID->setText(metin(rows, r, "ID"));
    // Keeps the record's stamp from this very read with the ID box; both must come from the same
    // row, as they describe one version of the card.
    core::rememberLoaded(EditCariKayitID, core::RecordStamp::of(rows, r));
    txtCariKod->setText(metin(rows, r, "CARIKOD"));
    txtUnvanSirket->setText(metin(rows, r, "UNVANSIRKET"));
    txtAdiSoyadi->setText(metin(rows, r, "ADISOYADI"));
    // Goes through tanimSec and not setText, so that a name missing from the list is still shown
    // and survives the next save.
    tanimSec(txtCariTipi, metin(rows, r, "CARITIPI"));
    tanimSec(txtCariCalDrm, metin(rows, r, "CALISMADRM"));
    tanimSec(txtCariGrubu, metin(rows, r, "GRUBU"));
    // A limit that is null in the table appears as 0.
    txtBakiyeLimitTL->setValue(rows.value(r, QStringLiteral("BAKIYELIMITTL")).toDouble());
    txtBakiyeLimitDOLAR->setValue(rows.value(r, QStringLiteral("BAKIYELIMITDOLAR")).toDouble());
    txtBakiyeLimitEURO->setValue(rows.value(r, QStringLiteral("BAKIYELIMITEURO")).toDouble());
    txtKayitDurumu->setCurrentText(metin(rows, r, "KAYITDURUMU"));
    txtIkmAdres->setText(metin(rows, r, "IKMADRES"));
    txtIsAdres->setText(metin(rows, r, "ISADRES"));
    txtFaturaAdres->setText(metin(rows, r, "FATURAADRESI"));
    txtIrsaliyeAdres->setText(metin(rows, r, "IRSALIYEADRES"));
    txtWebAdres->setText(metin(rows, r, "WEBADRES"));
    txtEMail->setText(metin(rows, r, "EMAIL"));
    txtIsTelefon->setText(metin(rows, r, "ISTELEFON"));
    txtFaxTelefon->setText(metin(rows, r, "FAXTELEFON"));
    txtCepTelefon1->setText(metin(rows, r, "CEPTEL1"));
    txtCepTelefon2->setText(metin(rows, r, "CEPTEL2"));
    txtIli->setText(metin(rows, r, "IL"));
    txtIlcesi->setText(metin(rows, r, "ILCE"));
    txtVergiDairesi->setText(metin(rows, r, "VERGIDAIRE"));
    txtVergiNo->setText(metin(rows, r, "VERGINO"));
    txtBankaAdi1->setText(metin(rows, r, "BANKAADI1"));
    txtSubeAdi1->setText(metin(rows, r, "SUBEADI1"));
    txtSubeKod1->setText(metin(rows, r, "SUBEKOD1"));
    txtHesapNo1->setText(metin(rows, r, "HESAPNO1"));
    txtIbanNo1->setText(metin(rows, r, "IBANNO1"));
    txtSwiftKod1->setText(metin(rows, r, "SWIFTKODU1"));
    txtBankaAdi2->setText(metin(rows, r, "BANKAADI2"));
    txtSubeAdi2->setText(metin(rows, r, "SUBEADI2"));
    txtSubeKod2->setText(metin(rows, r, "SUBEKOD2"));
    txtHesapNo2->setText(metin(rows, r, "HESAPNO2"));
    txtIbanNo2->setText(metin(rows, r, "IBANNO2"));
    txtSwiftKod2->setText(metin(rows, r, "SWIFTKODU2"));
    txtIlgiliNot->setText(metin(rows, r, "ILGILINOT"));
    txtKartNo->setText(metin(rows, r, "KARTNO"));
}

// Empties the form for a new card. Clearing the ID is the deciding step: the title check and the
// write then treat the card as not yet stored.
void TfrmCariKayit::barYeniClick()
{
    EditCariKayitID->clear();
    // Searches all levels below the form, so it also reaches the boxes that the layouts moved onto
    // the tab pages, and a text box added later is cleared without a line here. The memo, the
    // combos and the limits are other types and follow separately.
    for (ui::TextEdit *t : findChildren<ui::TextEdit *>())
        t->clear();
    txtIlgiliNot->setText(QString());
    for (ui::LookupCombo *l : {txtCariTipi, txtCariCalDrm, txtCariGrubu})
        tanimSec(l, QString());
    for (ui::AmountEdit *a : {txtBakiyeLimitTL, txtBakiyeLimitDOLAR, txtBakiyeLimitEURO})
        a->setRawValue(0);
    // Item 0 is "Aktif", so a new card starts as active.
    txtKayitDurumu->setCurrentIndex(0);
    // There is no stored record to delete yet.
    barSil->setEnabled(false);
    cxPageControl1->setCurrentIndex(0);
    txtUnvanSirket->setFocus();
}

// The save's field check, returning false once the user has been told what is wrong. It goes from
// cheap to costly: the title box, empty limits, the write right, and only then the database lookup
// for a title already in use.
bool TfrmCariKayit::kayitKontrolleri()
{
    const QString unvan = txtUnvanSirket->trimmedText();
    if (unvan.isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi Girişi"),
                        QMessageBox::Warning);
        txtUnvanSirket->setFocus();
        return false;
    }
    // Turns an emptied limit box into 0 before the write step reads its raw value.
    for (ui::AmountEdit *a : {txtBakiyeLimitTL, txtBakiyeLimitDOLAR, txtBakiyeLimitEURO})
        if (a->isEmptyText())
            a->setRawValue(0);
    // An ID on screen means an existing card is being changed; it selects both the right to ask
    // for and the kind of duplicate search.
    const bool duzenleme = !EditCariKayitID->text().trimmed().isEmpty();
    // The right is asked before the title is looked up, as the protocol would only ask it afterwards.
    if (!core::yazmaYetkisi(duzenleme))
        return false;
    // The user has allowed a repeated title, so the lookup is skipped entirely.
    if (chkUnvanAyniAd->isChecked())
        return true;
    const QString mesaj =
        QStringLiteral("CARİ KAYIT ÜNVANI kullanılmıştır. farklı bir CARİ KAYIT ÜNVANI Yazılmalıdır.");
    try {
        if (!duzenleme) {
            // A new card has no row of its own in the table, so a single card with this title is
            // enough to refuse.
            if (unvanSayisi(*core::frmDmDac, unvan) > 0) {
                ui::showMessage(mesaj, QStringLiteral("Uyarı"), QMessageBox::Warning);
                txtUnvanSirket->setFocus();
                return false;
            }
        } else {
            // A card being changed finds itself, so a count would not do. If card 12 is saved and
            // the first card with its title is 12, or there is none (0), it passes; if the first
            // is card 7, it is refused.
            const qint64 ilk = unvanIlkKartId(*core::frmDmDac, unvan);
            if (ilk != 0 && ilk != core::gizliId(EditCariKayitID)) {
                ui::showMessage(mesaj, QStringLiteral("Uyarı !!!"), QMessageBox::Warning);
                txtUnvanSirket->setFocus();
                return false;
            }
        }
    } catch (const std::exception &) {
        // If the lookup fails, it is unknown whether the title is free, so the save stops with the
        // not-saved message.
        core::MsjKaydedilmediGoster(this);
        return false;
    }
    return true;
}

// Fills in the save request and leaves the order of rights, checks and transaction to saveRecord.
// The lambdas use this form and are called while saveRecord runs.
void TfrmCariKayit::barKaydetClick()
{
    if (!core::frmDmDac)
        return;
    core::SaveRequest r;
    r.form = this;
    // A card has no transaction date, so the protocol gets none to check.
    r.hasDate = false;
    r.idEdit = EditCariKayitID;
    r.table = QStringLiteral("TBLCARIKAYIT");
    // The write step shows the code before the outcome is settled; after a rollback the box
    // returns to what it held before.
    r.restoreOnRollback = {txtCariKod};
    r.fieldChecks = [this] { return kayitKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        // Takes the limit as its raw decimal value, without a detour through a floating-point
        // number.
        auto lim = [](ui::AmountEdit *a) { return decimal::Decimal::fromRaw(a->rawValue()); };
        CariKarti k;
        // Gives 0 for a new card and the stored ID for an existing one.
        k.id = core::gizliId(EditCariKayitID);
        k.cariKod = txtCariKod->trimmedText();
        k.unvan = txtUnvanSirket->trimmedText();
        k.adiSoyadi = txtAdiSoyadi->trimmedText();
        // The visible text is taken and not the combo's value, because a name outside the list
        // exists only as text and would be lost otherwise.
        k.cariTipi = txtCariTipi->text().trimmed();
        k.calismaDurumu = txtCariCalDrm->text().trimmed();
        k.grubu = txtCariGrubu->text().trimmed();
        k.limitTL = lim(txtBakiyeLimitTL);
        k.limitDolar = lim(txtBakiyeLimitDOLAR);
        k.limitEuro = lim(txtBakiyeLimitEURO);
        k.kayitDurumu = txtKayitDurumu->currentText().trimmed();
        k.ikmAdres = txtIkmAdres->trimmedText();
        k.isAdres = txtIsAdres->trimmedText();
        k.faturaAdresi = txtFaturaAdres->trimmedText();
        k.irsaliyeAdres = txtIrsaliyeAdres->trimmedText();
        k.webAdres = txtWebAdres->trimmedText();
        k.email = txtEMail->trimmedText();
        k.isTelefon = txtIsTelefon->trimmedText();
        k.faxTelefon = txtFaxTelefon->trimmedText();
        k.cepTel1 = txtCepTelefon1->trimmedText();
        k.cepTel2 = txtCepTelefon2->trimmedText();
        k.il = txtIli->trimmedText();
        k.ilce = txtIlcesi->trimmedText();
        k.vergiDaire = txtVergiDairesi->trimmedText();
        k.vergiNo = txtVergiNo->trimmedText();
        k.bankaAdi1 = txtBankaAdi1->trimmedText();
        k.subeAdi1 = txtSubeAdi1->trimmedText();
        k.subeKod1 = txtSubeKod1->trimmedText();
        k.hesapNo1 = txtHesapNo1->trimmedText();
        k.ibanNo1 = txtIbanNo1->trimmedText();
        k.swiftKodu1 = txtSwiftKod1->trimmedText();
        k.bankaAdi2 = txtBankaAdi2->trimmedText();
        k.subeAdi2 = txtSubeAdi2->trimmedText();
        k.subeKod2 = txtSubeKod2->trimmedText();
        k.hesapNo2 = txtHesapNo2->trimmedText();
        k.ibanNo2 = txtIbanNo2->trimmedText();
        k.swiftKodu2 = txtSwiftKod2->trimmedText();
        k.ilgiliNot = txtIlgiliNot->trimmedText();
        k.kartNo = txtKartNo->trimmedText();
        cariKartiYaz(w, k);
        // k holds the card's code and ID after the write. With the ID on screen the form is in
        // edit mode, so saving again changes this card instead of adding a second.
        txtCariKod->setText(k.cariKod);
        EditCariKayitID->setText(QString::number(k.id));
    };
    // The other forms' account boxes draw on these shared rows, and they need the new or changed
    // title only when the save has really gone through.
    if (core::saveRecord(r) == core::SaveOutcome::Done)
        cariLookupYenile();
}

// True when the account has no movements; otherwise it shows the refusal and returns false. The
// delete asks it twice, before the protocol and again under its lock. It uses frmDmDac without
// testing it, so the caller must have done so.
bool TfrmCariKayit::hareketsizMi(qint64 cariId)
{
    if (cariHareketSayisi(*core::frmDmDac, cariId) == 0)
        return true;
    ui::showMessage(CariHareketliMesaji, QStringLiteral("CARİ KAYIT SİLME"), QMessageBox::Warning);
    return false;
}

// Deletes the card on screen in stages: a stored card must be present, the user must hold the
// delete right, the account must have no movements, and only then does the protocol lock and
// delete.
void TfrmCariKayit::barSilClick()
{
    const qint64 id = core::gizliId(EditCariKayitID);
    // A new card that was never saved has ID 0, so there is nothing to delete.
    if (id == 0) {
        ui::showMessage(QStringLiteral("Öncelikle CARİ KAYDI seçiniz."), QStringLiteral("CARİ KAYIT SEÇME"),
                        QMessageBox::Warning);
        return;
    }
    if (!core::silmeYetkisi())
        return;
    if (!core::frmDmDac)
        return;
    try {
        // An early answer, so that an account with movements is refused before the delete protocol
        // starts at all.
        if (!hareketsizMi(id))
            return;
    } catch (const std::exception &) {
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditCariKayitID;
    r.table = QStringLiteral("TBLCARIKAYIT");
    // A movement saved meanwhile by another station counts too: the card is locked by now.
    r.lockedChecks = [this, id] { return hareketsizMi(id); };
    // The protocol leaves the form open, because the shared account rows are refreshed first and
    // the form is then closed here.
    r.closeFormAfterDelete = false;
    // Takes the ID by value, so the row deleted is the one that was checked for movements.
    r.write = [id](core::SaveWriter &w) { cariKartiSil(w, id); };
    const core::SaveOutcome o = core::deleteRecord(r);
    // A failed delete leaves the card there: the form stays open behind the not-saved form.
    if (o == core::SaveOutcome::Done) {
        // Refreshed before close(), which also schedules this form for deletion.
        cariLookupYenile();
        close();
    }
}

// Shared by the three "+" buttons. The editor must be created with new, as it deletes itself on
// closing, and it must not be touched after exec returns. The lists are read again in any case,
// whether or not something was changed.
void TfrmCariKayit::tanimEditoru(QDialog *editor)
{
    editor->resize(457, 500);
    editor->exec(); // frees itself when it closes
    tanimlariYukle();
}

// Each button differs only in the editor it opens; the current form is passed as its owner.
void TfrmCariKayit::btnCariTipiEkleClick() { tanimEditoru(new TfrmCariTipi(this)); }
void TfrmCariKayit::btnCariGrubuEkleClick() { tanimEditoru(new TfrmCariGrup(this)); }
void TfrmCariKayit::btnCariCalDrmEkleClick() { tanimEditoru(new TfrmCariCalDrm(this)); }

} // namespace accounts
