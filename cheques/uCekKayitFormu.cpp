/*
 * Implements the entry form shared by customer and company cheques and notes, driven by the
 * KayitFarki record of its kind. The constructor creates the boxes that the kind needs and leaves
 * the other pointers null, and later code tests those pointers. A record enters through yeniKayit
 * or mevcutKayit, is gathered back by kayit, and is written or deleted through the shared save
 * protocol with callbacks for the field checks, the checks under the lock and the write. Choosing
 * an account drives the balance and, on customer forms, the original/endorsed radio and the
 * drawer's name, so loading must set the account before those.
 */
#include "cheques/uCekKayitFormu.h"

#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/uVadeGunSay.h"
#include "cashbank/banka.h"
#include "cashbank/uBankaKayit.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace cheques {

namespace {

// gosterici returns a reference, so the empty function needs an object that outlives the call.
// Printing is hidden on these forms, and this one does nothing.
const std::function<void(report::Report &, QWidget *)> hicGosterme = [](report::Report &, QWidget *) {};

// The bank box offers the banks added meanwhile: it re-reads them whenever it takes the focus.
class OdakIzleyici : public QObject
{
public:
    // The callback runs before the watched box handles the focus event, and the base filter's
    // result lets the event continue to the box.
    OdakIzleyici(QObject *parent, std::function<void()> odak) : QObject(parent), m_odak(std::move(odak)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_odak();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_odak;
};

} // namespace

// The base class is built before m_fark, so its arguments call kayitFarki themselves instead of
// using the member.
CekKayitFormu::CekKayitFormu(QWidget *owner, KayitTuru tur)
    : core::IslemFormu(owner, kayitFarki(tur).formAdi, kayitFarki(tur).baslik, QStringLiteral("dxBarManager1Bar1"),
                       QString()),
      m_fark(kayitFarki(tur))
{
    const KayitFarki &f = m_fark;
    barFisAdi->setVisible(false);
    barYazdir->setVisible(false); // the forms print nothing

    txtUnvanSirket = core::adli(new ui::LookupCombo(this), "txtUnvanSirket");
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setDropDownRows(10);
    txtUnvanSirket->setSource(accounts::cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    EditCariID = gizliKutu("EditCariID");
    kartBildir(QStringLiteral("TBLCARIKAYIT"), EditCariID);
    txtSonBakiye = core::adli(new ui::AmountEdit(this), "txtSonBakiye");
    txtSonBakiye->setReadOnly(true);
    txtSonBakiye->setEnabled(false);
    txtSonBakiye->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    // Created without core::adli because the object name comes from the kind's record; the number,
    // amount, ID, bank button and radio boxes take theirs from it too.
    txtKodu = new ui::TextEdit(this);
    txtKodu->setObjectName(f.kodKutusu);
    txtKodu->setReadOnly(true);
    txtKodu->setMaxLength(20);
    txtNo = new ui::TextEdit(this);
    txtNo->setObjectName(f.noKutusu);
    txtNo->setMaxLength(20);
    txtIslemTarihi = core::adli(new ui::DateEdit(this), "txtIslemTarihi");
    txtSaat = core::adli(new ui::TimeEdit(this), "txtSaat");
    txtVadeTarihi = core::adli(new ui::DateEdit(this), "txtVadeTarihi");
    btnVadeGunSayisi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnVadeGunSayisi");
    btnVadeGunSayisi->setToolTip(QStringLiteral("Keşide Gün Sayısı Belirle"));
    btnVadeGunSayisi->setAutoDefault(false);
    txtTutar = new ui::AmountEdit(this);
    txtTutar->setObjectName(f.tutarKutusu);
    txtTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtTutar->setMaxLength(19);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(accounts::dovizSimgeleri());
    txtParaAdi->setCurrentIndex(0);
    txtAciklama = core::notKutusu(this, "txtAciklama", 100);
    EditID = gizliKutu(f.idKutusu.toLatin1().constData());
    editDevir = gizliKutu("editDevir");

    core::FormSatirlari g(this);
    g.satir(QStringLiteral("Cari"), txtUnvanSirket);
    g.satir(QStringLiteral("Bakiye"), txtSonBakiye);
    g.satir(QStringLiteral("Kayıt Kodu"), txtKodu);
    g.satir(f.noEtiketi, txtNo);
    g.tarihSaat(QStringLiteral("İşlem Tarihi"), txtIslemTarihi, txtSaat);
    g.satir(QStringLiteral("Keşide Tarihi"), txtVadeTarihi, btnVadeGunSayisi);
    g.satir(f.tutarEtiketi, txtTutar, txtParaAdi);
    // A cheque has a bank and an IBAN, a note has two guarantors. Free text lets a cheque name a
    // bank that is not in the list, so the name itself is both key and display column.
    if (!f.senet) {
        txtBankaAdi = core::adli(new ui::LookupCombo(this), "txtBankaAdi");
        txtBankaAdi->setFreeText(true);
        txtBankaAdi->setCharCase(ui::CharCase::Upper);
        txtBankaAdi->setMaxLength(30);
        m_bankalar = new ui::LookupModel(this);
        txtBankaAdi->setSource(m_bankalar, QStringLiteral("BANKAADI"), QStringLiteral("BANKAADI"));
        btnBanka = new QPushButton(QStringLiteral("+"), this);
        btnBanka->setObjectName(f.bankaDugmesi);
        btnBanka->setAutoDefault(false);
        txtIbanNo = core::adli(new ui::TextEdit(this), "txtIbanNo");
        txtIbanNo->setMaxLength(30);
        g.satir(QStringLiteral("Banka Adı"), txtBankaAdi, btnBanka);
        g.satir(QStringLiteral("Iban No"), txtIbanNo);
    } else {
        txtKefil1 = core::adli(new ui::TextEdit(this), "txtKefil1");
        txtKefil1->setMaxLength(50);
        txtKefil2 = core::adli(new ui::TextEdit(this), "txtKefil2");
        txtKefil2->setMaxLength(50);
        g.satir(QStringLiteral("Kefil 1"), txtKefil1);
        g.satir(QStringLiteral("Kefil 2"), txtKefil2);
    }
    if (f.musteri) {
        rbAsilCiro = new ui::RadioGroup(this);
        rbAsilCiro->setObjectName(f.asilCiroKutusu);
        rbAsilCiro->setTitle(f.asilCiroBasligi);
        rbAsilCiro->setItems(f.asilCiroSecenekleri);
        rbAsilCiro->setColumns(2);
        // Nothing is chosen until an account is: hesapSecildi then selects item 0, and
        // alanKontrolleri does the same at save time if the radio is still empty.
        rbAsilCiro->setItemIndex(-1);
        txtAsilBorclu = core::adli(new ui::TextEdit(this), "txtAsilBorclu");
        txtAsilBorclu->setMaxLength(100);
        // The group goes straight into the current row of the grid, and the row with an empty
        // label that follows moves the counter on, so the drawer's box lands below it.
        g.layout()->addWidget(rbAsilCiro, g.sira(), 1);
        g.satir(QStringLiteral(""), new QWidget(this));
        g.satir(QStringLiteral("Asıl Borçlu"), txtAsilBorclu);
    }
    g.satir(QStringLiteral("Açıklama"), txtAciklama);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(cubuk());
    box->addLayout(g.layout());
    box->addStretch();
    resize(520, f.musteri ? 520 : 440);

    // Bound before hesapSecildi is connected, since that handler's balance reads the account from
    // EditCariID and Qt calls slots in the order they were connected.
    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] { hesapSecildi(); });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });
    connect(btnVadeGunSayisi, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(); });
    if (btnBanka) {
        connect(btnBanka, &QPushButton::clicked, this, [this] { btnBankaClick(); });
        txtBankaAdi->installEventFilter(new OdakIzleyici(this, [this] { bankalariYukle(); }));
    }
    if (rbAsilCiro) {
        connect(rbAsilCiro, &ui::RadioGroup::itemIndexChanged, this, [this](int i) { asilCiroDegisti(i); });
        // Leaving the drawer's box has an effect on customer cheques alone; customer notes have
        // the box but not this handler.
        if (f.tur == KayitTuru::MusteriCek)
            connect(txtAsilBorclu, &QLineEdit::editingFinished, this, [this] { asilBorcluBirakildi(); });
    }

    islemFormunuKur(txtUnvanSirket, {txtUnvanSirket, txtParaAdi, txtIslemTarihi, txtVadeTarihi});
    if (txtBankaAdi)
        DosMove1->bindDropDown(txtBankaAdi);
    // A failed read must not stop the form from opening.
    try {
        accounts::cariLookupYenile();
        bankalariYukle();
    } catch (const std::exception &) {
        // Empty lists; the save refuses a missing account.
    }
}

CekKayitFormu::~CekKayitFormu() = default;

const std::function<void(report::Report &, QWidget *)> &CekKayitFormu::gosterici() const { return hicGosterme; }

void CekKayitFormu::ilkGosterim() { txtNo->setFocus(); }

// Runs on construction, on each focus of the bank box and after the bank dialog. It returns
// quietly for notes, which have no bank model, and while there is no connection.
void CekKayitFormu::bankalariYukle()
{
    if (!m_bankalar || !core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    cashbank::bankaSorgulariniKaydet();
    // Replacing the rows can drop a name that matches none of them. The text is kept first and put
    // back if no row is selected afterwards, so refreshing on focus does not erase a bank typed by
    // hand.
    const QString yazilan = txtBankaAdi->text();
    m_bankalar->setRowSet(core::frmDmDac->okuHepsi(cashbank::Sorgu::QryBankalar));
    if (txtBankaAdi->isNull() && !yazilan.isEmpty())
        txtBankaAdi->setEditText(yazilan);
}

// Gives an empty string when no account is selected, so callers can compare or copy the result
// without a test of their own.
QString CekKayitFormu::cariUnvani() const
{
    return txtUnvanSirket->isNull() ? QString() : txtUnvanSirket->rowValue(QStringLiteral("UNVANSIRKET")).toString();
}

// Picking an account returns a customer instrument to original, with the account as its drawer. If
// item 0 is already selected, setting it again would signal no change, so the handler is called
// directly to copy the new title; otherwise changing the index triggers it. Clearing the account
// refreshes the balance and leaves the radio alone.
void CekKayitFormu::hesapSecildi()
{
    bakiyeGoster();
    if (!rbAsilCiro || txtUnvanSirket->isNull())
        return;
    if (rbAsilCiro->itemIndex() == 0)
        asilCiroDegisti(0);
    else
        rbAsilCiro->setItemIndex(0);
}

// Item 0 makes the account the drawer and locks the box. Item 1 unlocks it and empties it for
// another name, unless m_asilBorcluKoru is set because the caller wants the present text kept.
// With -1 the text and the lock stay as they are.
void CekKayitFormu::asilCiroDegisti(int item)
{
    if (!txtAsilBorclu)
        return;
    if (item == 0) {
        txtAsilBorclu->setText(cariUnvani().trimmed());
        txtAsilBorclu->setReadOnly(true);
    } else if (item == 1) {
        txtAsilBorclu->setReadOnly(false);
        if (!m_asilBorcluKoru)
            txtAsilBorclu->clear();
    }
}

void CekKayitFormu::asilBorcluBirakildi()
{
    if (txtAsilBorclu->isReadOnly() || txtUnvanSirket->isNull())
        return;
    // A drawer other than the account itself makes an endorsed cheque; the name typed stays.
    if (txtAsilBorclu->trimmedText() != cariUnvani().trimmed() && rbAsilCiro->itemIndex() != 1) {
        m_asilBorcluKoru = true;
        rbAsilCiro->setItemIndex(1);
        m_asilBorcluKoru = false;
    }
}

// Takes the account from the hidden box and the currency from the list's index, so it has to run
// again after either changes.
void CekKayitFormu::bakiyeGoster()
{
    accounts::bakiyeGoster(*txtSonBakiye, core::gizliId(EditCariID), txtParaAdi->currentIndex());
}

// The currency is set before the account, so the balance that the account change triggers is
// already in the default currency. An account of 0 leaves the box empty for the user to choose.
void CekKayitFormu::yeniKayit(qint64 cariId)
{
    const int d = accounts::varsayilanDovizIndex();
    // A negative index means no default currency was found, and the first in the list is used.
    txtParaAdi->setCurrentIndex(d >= 0 ? d : 0);
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    txtIslemTarihi->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtTutar->setRawValue(0);
    bakiyeGoster();
}

// Returns false with the boxes untouched when there is no database object, the read right is
// refused or the record is gone. Otherwise it fills the form and sets the buttons for the mode.
bool CekKayitFormu::mevcutKayit(qint64 id, Mod mod)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    const std::optional<CekKaydi> k = kayitOku(*core::frmDmDac, m_fark, id);
    if (!k)
        return false;
    // The account comes first: its change handler selects item 0 and copies the account's title
    // into the drawer's box, and the stored values below must overwrite both.
    txtUnvanSirket->setValue(k->cariId == 0 ? QVariant() : QVariant(k->cariId));
    kayitYuklendi(EditID, id, k->damga);
    txtKodu->setText(k->kod);
    txtNo->setText(k->no);
    if (rbAsilCiro) {
        // The flag keeps asilCiroDegisti from clearing the drawer while the stored choice is set;
        // "A" gives item 0, "C" item 1 and anything else no selection.
        m_asilBorcluKoru = true;
        rbAsilCiro->setItemIndex(k->asilCiro == QLatin1String("A") ? 0 : k->asilCiro == QLatin1String("C") ? 1 : -1);
        m_asilBorcluKoru = false;
        // Must follow the radio, because item 0 writes the account's title into this box and the
        // stored name has to win.
        txtAsilBorclu->setText(k->asilBorclu);
    }
    txtIslemTarihi->setDate(k->tarih);
    // Every kind keeps its stored time: an edit writes back what it loaded.
    txtSaat->setStoredTime(k->saat);
    txtVadeTarihi->setDate(k->vade);
    if (txtBankaAdi) {
        txtBankaAdi->setValue(k->bankaAdi.isEmpty() ? QVariant() : QVariant(k->bankaAdi));
        // A stored bank that is no longer in the list selects no row, so its name is put in as
        // free text and would be saved again unchanged.
        if (txtBankaAdi->isNull())
            txtBankaAdi->setEditText(k->bankaAdi);
        txtIbanNo->setText(k->ibanNo);
    }
    if (txtKefil1) {
        txtKefil1->setText(k->kefil1);
        txtKefil2->setText(k->kefil2);
    }
    txtTutar->setRawValue(k->tutar.raw());
    const int d = accounts::dovizIndex(k->doviz);
    // A currency code that is not in the list leaves the present selection standing.
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtAciklama->setText(k->aciklama);
    editDevir->setText(k->devir);
    // Viewing allows nothing but closing; the other modes leave the buttons to the shared helper,
    // which is told whether this is a deletion.
    if (mod == Mod::Goster) {
        barYeni->setEnabled(false);
        barKaydet->setEnabled(false);
        barSil->setEnabled(false);
        barKapat->setEnabled(true);
    } else {
        kayitDugmeleri(mod == Mod::Sil);
    }
    bakiyeGoster();
    core::kayitTemiz(EditID);
    return true;
}

// Prepares another record for the same account: the account and the currency stay, so the balance
// needs no refresh. With the ID emptied, kilitKontrolleri treats the next save as new, and with
// editDevir emptied the carried-over rules no longer apply.
void CekKayitFormu::barYeniClick()
{
    EditID->clear();
    txtKodu->clear();
    txtNo->clear();
    editDevir->clear();
    if (rbAsilCiro && !txtUnvanSirket->isNull()) {
        // The same two ways as in hesapSecildi: the drawer goes back to the account's title even
        // when item 0 was already selected.
        if (rbAsilCiro->itemIndex() == 0)
            asilCiroDegisti(0);
        else
            rbAsilCiro->setItemIndex(0);
    }
    txtIslemTarihi->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtVadeTarihi->clear();
    if (txtBankaAdi) {
        txtBankaAdi->setValue(QVariant());
        // Clearing the value alone may leave free text in the box, so the text is emptied as well.
        txtBankaAdi->setEditText(QString());
        txtIbanNo->clear();
    }
    if (txtKefil1) {
        txtKefil1->clear();
        txtKefil2->clear();
    }
    txtTutar->setRawValue(0);
    txtAciklama->setText(QString());
    barSil->setEnabled(false);
    txtNo->setFocus();
}

// Collects the boxes into a record without checking them; barKaydetClick runs alanKontrolleri
// first. Fields of boxes that the kind lacks keep their defaults.
CekKaydi CekKayitFormu::kayit() const
{
    CekKaydi k;
    k.id = core::gizliId(EditID);
    k.kod = txtKodu->trimmedText();
    k.no = txtNo->text();
    k.cariId = core::gizliId(EditCariID);
    k.tarih = txtIslemTarihi->date();
    k.saat = txtSaat->storedTime();
    k.vade = txtVadeTarihi->date();
    // The due date travels both as a date and as the text on screen.
    k.vadeMetni = txtVadeTarihi->text();
    k.tutar = decimal::Decimal::fromRaw(txtTutar->rawValue());
    k.doviz = accounts::dovizKodu(txtParaAdi->currentIndex());
    k.aciklama = txtAciklama->trimmedText();
    if (rbAsilCiro) {
        // Anything but item 1 is written as "A", so an empty radio counts as original.
        k.asilCiro = rbAsilCiro->itemIndex() == 1 ? QStringLiteral("C") : QStringLiteral("A");
        k.asilBorclu = txtAsilBorclu->trimmedText();
    }
    if (txtBankaAdi) {
        k.bankaAdi = txtBankaAdi->text().trimmed();
        k.ibanNo = txtIbanNo->trimmedText();
    }
    if (txtKefil1) {
        k.kefil1 = txtKefil1->trimmedText();
        k.kefil2 = txtKefil2->trimmedText();
    }
    k.devir = editDevir->text().trimmed();
    return k;
}

// Returns false after telling the user what is wrong, which stops the save. The account is tested
// first and with its own message, through the hidden ID, so text typed without choosing an account
// does not pass.
bool CekKayitFormu::alanKontrolleri()
{
    if (EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("CARİ ÜNVAN Bilgileri Yazılmalıdır."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    // A due date fails when it is empty and also when the box holds something that is not a date.
    // The bank test applies to cheques alone, as its pointer is null on notes.
    const bool eksik = txtNo->trimmedText().isEmpty() || txtVadeTarihi->isNull() || txtVadeTarihi->holdsNonDate() ||
                       txtTutar->isEmptyText() || (txtBankaAdi && txtBankaAdi->text().trimmed().isEmpty());
    if (eksik) {
        ui::showMessage(m_fark.zorunluMesaj, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        txtNo->setFocus();
        return false;
    }
    if (rbAsilCiro && rbAsilCiro->itemIndex() < 0) {
        rbAsilCiro->setItemIndex(0);
        asilCiroDegisti(0);
    }
    // Concerns stored records marked as carried over; a new one has no ID and skips this.
    // Depending on the kind the save is refused, or the user is told that just the description is
    // edited and the save goes on.
    if (!EditID->text().trimmed().isEmpty() && editDevir->text().trimmed() == DevirMetni) {
        if (!m_fark.devirDuzenlenir) {
            ui::showMessage(QStringLiteral("Devir yapılan SENETLER üzerinde düzenleme Yapılamaz."),
                            QStringLiteral("UYARI"), QMessageBox::Warning);
            return false;
        }
        ui::showMessage(QStringLiteral("Devir yapılan kayıtlar üzerinde sadece AÇIKLAMA bilgisi düzenlenir."),
                        QStringLiteral("Bilgi"));
    }
    return true;
}

// Under the lock: the stored instrument still holds its starting pair (its stamp, compared by the protocol, says
// it is unchanged since the load; this names what moved it).
bool CekKayitFormu::kilitKontrolleri()
{
    // A new record has no stored row whose position could have changed.
    const qint64 id = core::gizliId(EditID);
    if (id == 0)
        return true;
    const std::optional<KayitYeri> y = kayitYeri(*core::frmDmDac, m_fark, id);
    // Throwing abandons the operation with this message instead of writing. Both the place and the
    // state must match the starting pair, so an instrument that has moved on in either can be
    // neither edited nor deleted here, since saving and deleting share this check.
    if (!y)
        throw core::SaveConflict(core::KayitSilinmisMesaji);
    if (y->yer != m_fark.ilkYer || y->durum != m_fark.ilkDurum)
        throw core::SaveConflict(KayitTasindiMesaji);
    return true;
}

void CekKayitFormu::barKaydetClick()
{
    // Commits what is still being typed in these boxes, so that the checks and kayit read final
    // values, even when the save is started by a shortcut with the focus still in a box.
    txtUnvanSirket->post();
    txtIslemTarihi->post();
    txtSaat->post();
    txtVadeTarihi->post();
    if (txtBankaAdi)
        txtBankaAdi->post();
    core::SaveRequest r = kayitIstegi(m_fark.tablo, EditID, txtIslemTarihi);
    r.dateColumn = m_fark.tarihKolon();
    // The write callback puts the record's code into this box while the transaction can still
    // fail, so a rollback has to bring the old text back.
    r.restoreOnRollback = {txtKodu};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.lockedChecks = [this] { return kilitKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        // The record is gathered inside the write, after the field checks, and so includes the
        // original/endorsed choice they may have filled in. kayitYaz takes it as a variable, and
        // its code and ID are then copied to the form.
        CekKaydi k = kayit();
        kayitYaz(w, m_fark, k);
        txtKodu->setText(k.kod);
        EditID->setText(QString::number(k.id));
    };
    core::saveRecord(r);
    bakiyeGoster();
}

void CekKayitFormu::barSilClick()
{
    // The user type matters just for the kinds whose record forbids deletion by ordinary users.
    // This and the carried-over test come before the request, so a refused user is never asked to
    // confirm.
    if (m_fark.kullaniciSilemez && core::session().KullaniciTuru.trimmed() == QStringLiteral("Kullanıcı")) {
        ui::showMessage(QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır."), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
        return;
    }
    if (editDevir->text().trimmed() == DevirMetni) {
        ui::showMessage(m_fark.devirSilmeRet, QStringLiteral("UYARI"), QMessageBox::Warning);
        return;
    }
    core::SaveRequest r = kayitIstegi(m_fark.tablo, EditID, txtIslemTarihi);
    r.dateColumn = m_fark.tarihKolon();
    r.confirmText = m_fark.silmeSorusu;
    r.lockedChecks = [this] { return kilitKontrolleri(); };
    // Taken when the button is pressed and captured by value, so the deletion acts on this ID
    // whatever the hidden box holds later.
    const qint64 id = core::gizliId(EditID);
    r.write = [this, id](core::SaveWriter &w) { kayitSil(w, m_fark, id); };
    core::deleteRecord(r);
}

void CekKayitFormu::btnVadeGunSayisiClick()
{
    auto *d = new accounts::TfrmVadeGunSay(this);
    // The day-count dialog has a separate pointer for each of the four kinds, and exactly one is
    // set to this form. A new kind would need its own case here, or the dialog would not know the
    // form.
    switch (m_fark.tur) {
    case KayitTuru::MusteriCek: d->VeriAlCekMusKayit = this; break;
    case KayitTuru::SirketCek: d->VeriAlCekSirKayit = this; break;
    case KayitTuru::MusteriSenet: d->VeriAlSntMusKayit = this; break;
    case KayitTuru::SirketSenet: d->VeriAlSntSirKayit = this; break;
    }
    d->exec();
}

void CekKayitFormu::btnBankaClick()
{
    auto *f = new cashbank::TfrmBankaKayit(this);
    f->exec();
    // Offers a bank added in the dialog at once; a name already typed survives, as bankalariYukle
    // restores it.
    bankalariYukle();
}

} // namespace cheques
