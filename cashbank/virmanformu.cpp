/*
 * Builds the dialog that moves money between two sides, each a cash box or a bank account, and
 * turns its contents into save and delete requests. Hidden line edits hold the ids of the chosen
 * cards and of the stored rows; the field checks, the description prefill and the writes work from
 * those texts. A click on save or delete fills a core::SaveRequest, first with the shared part and
 * then with the form's own rows, and the request's write callback calls the ledger functions. When
 * a stored transfer is opened, its ids have to be in place before the sides are chosen, or the
 * choice overwrites the stored descriptions.
 */
#include "cashbank/virmanformu.h"

#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cashbank {

namespace {

// A hidden edit serves as a named store for one id. Empty text means that there is no id, which
// sayi reads as 0.
QLineEdit *gizli(QWidget *form, const char *ad)
{
    auto *e = core::adli(new QLineEdit(form), ad);
    e->hide();
    return e;
}

// The lookup's value is the card's ID while its text is the name column. The prefill in the
// constructor depends on that split: it tests the value and copies the text.
ui::LookupCombo *kartKutusu(QWidget *form, const VirmanKutusu &k)
{
    auto *l = core::adli(new ui::LookupCombo(form), k.kutu);
    l->setCharCase(ui::CharCase::Upper);
    l->setDropDownRows(10);
    if (k.banka)
        l->setSource(hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI"));
    else
        l->setSource(kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    // The hint is dereferenced, so a configuration without one must give "" and not a null
    // pointer.
    if (*k.ipucu)
        l->setToolTip(QString::fromUtf8(k.ipucu));
    if (k.banka)
        l->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    return l;
}

// Has to follow the same banka flag as kartKutusu, because an id taken from that lookup is
// meaningful only together with its table.
QString kartTablosu(const VirmanKutusu &k)
{
    return k.banka ? QStringLiteral("TBLBNKHESAPKAYIT") : QStringLiteral("TBLKASAKAYIT");
}

} // namespace

QWidget *virmanSahibi(QWidget *owner) { return owner ? owner : static_cast<QWidget *>(core::frmAnaForm); }

// The configuration is kept by reference and read again on key presses, checks and saves, so it
// must outlive the dialog. The widgets are created before the layout, the connections and the
// event filters that use them.
VirmanFormu::VirmanFormu(const VirmanFormAyari &ayar, QWidget *owner) : QDialog(owner), m_ayar(ayar)
{
    setObjectName(QString::fromLatin1(ayar.ad));
    setWindowTitle(QString::fromUtf8(ayar.baslik));
    // Closing also destroys the dialog, so an opener must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    kutuCikis = kartKutusu(this, ayar.cikis);
    kutuGiris = kartKutusu(this, ayar.giris);
    kimlikCikis = gizli(this, ayar.cikis.kimlik);
    kimlikGiris = gizli(this, ayar.giris.kimlik);
    satirCikis = gizli(this, ayar.cikis.satir);
    satirGiris = gizli(this, ayar.giris.satir);
    txtAciklamaCikis = core::notKutusu(this, "txtAciklamaCikis");
    txtAciklamaGiris = core::notKutusu(this, "txtAciklamaGiris");
    txtTarih = core::adli(new ui::DateEdit(this), "txtTarih");
    txtSaat = core::adli(new ui::TimeEdit(this), "txtSaat");
    txtTutar = core::adli(new ui::AmountEdit(this), "txtTutar");
    txtTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtTutar->setMaxLength(19);
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(accounts::dovizSimgeleri());
    txtParaAdi->setCurrentIndex(0);
    txtParaAdi->setFocusPolicy(Qt::ClickFocus);

    // Builds one side's group. The label beside the lookup follows the side's ledger, so a
    // transfer between ledgers shows one "Kasa" and one "Hesap".
    auto grup = [this](const VirmanKutusu &k, ui::LookupCombo *kutu, const QString &etiket, ui::MemoEdit *aciklama) {
        auto *g = new QGroupBox(QString::fromUtf8(k.grup), this);
        core::FormSatirlari s(g);
        s.satir(k.banka ? QStringLiteral("Hesap") : QStringLiteral("Kasa"), kutu);
        s.satir(etiket, aciklama);
        g->setLayout(s.layout());
        return g;
    };
    core::FormSatirlari alt(this);
    alt.tarihSaat(QStringLiteral("İşlem Tarihi"), txtTarih, txtSaat);
    alt.satir(QStringLiteral("Virman Tutarı"), txtTutar, txtParaAdi);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addWidget(grup(ayar.cikis, kutuCikis, QStringLiteral("Çıkış  Açıklama"), txtAciklamaCikis));
    box->addWidget(grup(ayar.giris, kutuGiris, QStringLiteral("Giriş  Açıklama"), txtAciklamaGiris));
    box->addLayout(alt.layout());
    box->addStretch();

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    // The checks and the writes take the card ids from these hidden edits and not from the
    // lookups, so each pair has to be bound before a choice can count.
    ui::bindKeyEdit(kutuCikis, kimlikCikis);
    ui::bindKeyEdit(kutuGiris, kimlikGiris);
    // Each side's choice names itself in the other side's description, while the form allows it.
    auto onDoldur = [this](bool cikis) {
        // An empty choice returns before onDoldurulur is asked. Clearing a side therefore leaves
        // the other description alone, and a change without a value during construction does not
        // reach that method, which is still pure virtual here.
        ui::LookupCombo *k = cikis ? kutuCikis : kutuGiris;
        const QVariant v = k->value();
        if (!v.isValid() || v.isNull() || !onDoldurulur(cikis))
            return;
        (cikis ? txtAciklamaGiris : txtAciklamaCikis)
            ->setText(k->text() + QString::fromUtf8(cikis ? m_ayar.cikis.onDoldurma : m_ayar.giris.onDoldurma));
    };
    connect(kutuCikis, &ui::LookupCombo::editValueChanged, this, [onDoldur] { onDoldur(true); });
    connect(kutuGiris, &ui::LookupCombo::editValueChanged, this, [onDoldur] { onDoldur(false); });
    txtTarih->installEventFilter(this);
    txtSaat->installEventFilter(this);

    DosMove1 = core::DosMoveKur(this);
    if (ayar.kutuListeleri)
        for (QObject *o : {static_cast<QObject *>(kutuCikis), static_cast<QObject *>(kutuGiris)})
            DosMove1->bindDropDown(o);
    if (ayar.tarihParaListeleri)
        for (QObject *o : {static_cast<QObject *>(txtTarih), static_cast<QObject *>(txtParaAdi)})
            DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    try {
        kasaLookupYenile();
        hesapLookupYenile();
    } catch (const std::exception &) {
        // Empty lookups; the save refuses a missing side.
    }
    resize(560, 470);
}

// Text that is empty or not a number gives 0, and 0 stands for "no id" throughout these forms. For
// example " 42 " gives 42 and "" gives 0.
qint64 VirmanFormu::sayi(const QLineEdit *e) { return e->text().trimmed().toLongLong(); }

// The counterpart of sayi. Zero is written as empty text because onDoldurulur and kayitSatirlari
// test for emptiness; a written "0" would pass there for a stored row.
void VirmanFormu::sayiYaz(QLineEdit *e, qint64 v)
{
    if (v == 0)
        e->clear();
    else
        e->setText(QString::number(v));
}

// Fills a date or time left empty when its box loses the focus. The event is still passed on, so
// the boxes do their own focus handling as well.
bool VirmanFormu::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut) {
        if (o == txtTarih && txtTarih->text().trimmed().isEmpty())
            txtTarih->setToday();
        // The entry is posted before the test for emptiness. A box that still has the focus has
        // not come through here, which is why istekHazirla posts the time again.
        if (o == txtSaat) {
            txtSaat->post();
            if (txtSaat->isEmptyTime())
                txtSaat->setCurrentTime();
        }
    }
    return QDialog::eventFilter(o, e);
}

// Compares the key code alone, without modifiers. The out side is tried first and would win if
// both sides had the same key; a kisayol of 0 is skipped. Other keys go on to QDialog.
void VirmanFormu::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    for (const auto &[k, kutu] : {std::pair{&m_ayar.cikis, kutuCikis}, std::pair{&m_ayar.giris, kutuGiris}}) {
        if (k->kisayol != 0 && e->key() == k->kisayol) {
            kutu->setFocus();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// Meant for a dialog just constructed: it does not clear the sides, the ids, the descriptions or
// the amount, which is the work of barYeniClick.
void VirmanFormu::yeniVirman()
{
    const int d = accounts::varsayilanDovizIndex();
    // A negative default index falls back to the first currency: -1 selects 0, while 2 stays 2.
    txtParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    resize(560, 470);
    txtAciklamaCikis->setFocus();
}

// Row ids and sides go first and the descriptions after them. Setting a side to an empty value
// does not start the prefill, so the texts stay empty. The currency is not touched and keeps its
// last choice.
void VirmanFormu::barYeniClick()
{
    satirCikis->clear();
    satirGiris->clear();
    kutuCikis->setValue(QVariant());
    kutuGiris->setValue(QVariant());
    kimlikCikis->clear();
    kimlikGiris->clear();
    txtAciklamaCikis->setText(QString());
    txtAciklamaGiris->setText(QString());
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtTutar->setRawValue(0);
    barSil->setEnabled(false);
    barKaydet->setEnabled(true);
    txtAciklamaCikis->setFocus();
}

// With silme true Sil is enabled and Kaydet is not; with false it is the other way round. Yeni is
// off in both cases, so a dialog opened on a stored transfer stays with that transfer.
void VirmanFormu::acilisDugmeleri(bool silme)
{
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    resize(560, 470);
}

// Shows at most one message per attempt: the || chains stop at the first missing side, and
// girisOnce decides which side is asked first.
bool VirmanFormu::alanKontrolleri() const
{
    const QString cikis = kimlikCikis->text().trimmed(), giris = kimlikGiris->text().trimmed();
    const QString baslik = QString::fromUtf8(m_ayar.eksikBaslik);
    auto eksik = [&](const VirmanKutusu &k, const QString &id) {
        if (!id.isEmpty())
            return false;
        ui::showMessage(QString::fromUtf8(k.eksik), baslik, QMessageBox::Warning);
        return true;
    };
    if (m_ayar.girisOnce ? eksik(m_ayar.giris, giris) || eksik(m_ayar.cikis, cikis)
                         : eksik(m_ayar.cikis, cikis) || eksik(m_ayar.giris, giris))
        return false;
    // The ids are compared without their tables. A form whose sides lie in different ledgers must
    // leave ayni null, or cash box 5 and bank account 5 would be refused as one card.
    if (m_ayar.ayni && cikis == giris) {
        ui::showMessage(QString::fromUtf8(m_ayar.ayni), baslik, QMessageBox::Warning);
        return false;
    }
    // An empty amount counts as 0 and does not stop the save.
    if (txtTutar->isEmptyText())
        txtTutar->setRawValue(0);
    return true;
}

// Leaves idEdit, table, linkedRows and write to the caller. The request keeps a pointer to the
// dialog, and its field checks capture this, so it must be used while the dialog exists.
void VirmanFormu::istekHazirla(core::SaveRequest &r) const
{
    txtSaat->post();
    r.form = const_cast<VirmanFormu *>(this);
    r.dateEdit = txtTarih;
    // Each card id is paired with the table of its own side, since the two sides may belong to
    // different ledgers.
    r.cards = {{kartTablosu(m_ayar.cikis), sayi(kimlikCikis)}, {kartTablosu(m_ayar.giris), sayi(kimlikGiris)}};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.confirmText = QString::fromUtf8(m_ayar.silmeSorusu);
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
}

// ---- within one ledger

TfrmVirman::TfrmVirman(const VirmanFormAyari &ayar, const DefterVirmani &defter, QWidget *owner)
    : VirmanFormu(ayar, owner), m_defter(defter)
{
    // Does not exist while the base constructor runs. onDoldurulur reads it, so no side may be
    // given a value before this point.
    EditVirModulID = gizli(this, "EditVirModulID");
}

// The side does not matter here: one number covers both rows, so a stored transfer keeps both
// descriptions whichever side is changed.
bool TfrmVirman::onDoldurulur(bool) const { return EditVirModulID->text().trimmed().isEmpty(); }

// Returns false before any widget is touched, so the caller can simply discard the form.
bool TfrmVirman::mevcutVirman(qint64 no, bool silme)
{
    if (!core::frmDmDac)
        return false;
    // A transfer that cannot be read comes back with the number 0.
    const Virman v = virmanOku(*core::frmDmDac, m_defter, no);
    if (v.no == 0)
        return false;
    // The number first: with it set, choosing the sides leaves the descriptions alone.
    sayiYaz(EditVirModulID, v.no);
    sayiYaz(satirCikis, v.cikisHarId);
    sayiYaz(satirGiris, v.girisHarId);
    // The two rows are separate records, so each stamp is remembered beside the edit that holds
    // its own row's id.
    core::rememberLoaded(satirCikis, v.cikisDamga);
    core::rememberLoaded(satirGiris, v.girisDamga);
    txtTarih->setDate(v.tarih);
    txtSaat->setStoredTime(v.saat);
    txtTutar->setRawValue(v.tutar);
    txtParaAdi->setCurrentIndex(v.doviz);
    txtAciklamaCikis->setText(v.aciklamaCikis);
    txtAciklamaGiris->setText(v.aciklamaGiris);
    kutuCikis->setValue(v.cikisKartId);
    kutuGiris->setValue(v.girisKartId);
    acilisDugmeleri(silme);
    return true;
}

// The number has to go too. While it is filled, the prefill stays off and the next save would
// write to the old transfer instead of a new one.
void TfrmVirman::barYeniClick()
{
    EditVirModulID->clear();
    VirmanFormu::barYeniClick();
}

// The callback reads the widgets when the write runs, not when the request is built.
void TfrmVirman::barKaydetClick()
{
    core::SaveRequest r;
    istekHazirla(r);
    // The out row stands for the transfer: its stored date is checked against the record lock.
    r.idEdit = satirCikis;
    r.table = m_defter.tablo;
    r.linkedRows = {{m_defter.tablo, satirGiris}};
    // The write callback puts new numbers into these edits. After a rollback they need their
    // earlier text, or the form would refer to rows that were not stored.
    r.restoreOnRollback = {EditVirModulID, satirGiris};
    r.write = [this](core::SaveWriter &w) {
        Virman v;
        v.no = sayi(EditVirModulID);
        v.cikisKartId = sayi(kimlikCikis);
        v.girisKartId = sayi(kimlikGiris);
        v.tarih = txtTarih->date();
        v.saat = txtSaat->storedTime();
        v.tutar = txtTutar->rawValue();
        // A combo box without a selection has the index -1, which is stored as 0.
        v.doviz = std::max(0, txtParaAdi->currentIndex());
        v.aciklamaCikis = txtAciklamaCikis->text();
        v.aciklamaGiris = txtAciklamaGiris->text();
        // Only the number identifies the transfer on the way in. The row ids are left unset in v
        // and are taken from it after the call.
        virmanYaz(w, m_defter, v);
        sayiYaz(EditVirModulID, v.no);
        sayiYaz(satirCikis, v.cikisHarId);
        sayiYaz(satirGiris, v.girisHarId);
    };
    core::saveRecord(r);
}

// The number is read once and captured by value, so the deletion works with the transfer that was
// on screen at the click. Without a number nothing is stored, and the click does nothing.
void TfrmVirman::barSilClick()
{
    const qint64 no = sayi(EditVirModulID);
    if (no == 0)
        return;
    core::SaveRequest r;
    istekHazirla(r);
    r.idEdit = satirCikis;
    r.table = m_defter.tablo;
    r.linkedRows = {{m_defter.tablo, satirGiris}};
    r.write = [this, no](core::SaveWriter &w) { virmanSil(w, m_defter, no); };
    if (core::deleteRecord(r) == core::SaveOutcome::Failed)
        close();
}

// ---- between a cash box and a bank account

TfrmKasaBankaVirman::TfrmKasaBankaVirman(const VirmanFormAyari &ayar, const KasaBankaYonu &yon, QWidget *owner)
    : VirmanFormu(ayar, owner), m_yon(yon)
{
}

// These four translate between ledger and side. With kasadanHesaba true the cash box is the out
// side, so kasaKutusu gives kutuCikis and bankaSatiri gives satirGiris; with false they are
// swapped.
ui::LookupCombo *TfrmKasaBankaVirman::kasaKutusu() const { return m_yon.kasadanHesaba ? kutuCikis : kutuGiris; }
ui::LookupCombo *TfrmKasaBankaVirman::bankaKutusu() const { return m_yon.kasadanHesaba ? kutuGiris : kutuCikis; }
QLineEdit *TfrmKasaBankaVirman::kasaSatiri() const { return m_yon.kasadanHesaba ? satirCikis : satirGiris; }
QLineEdit *TfrmKasaBankaVirman::bankaSatiri() const { return m_yon.kasadanHesaba ? satirGiris : satirCikis; }

// Asks about the chosen side's own row. In a pair with one row missing, the side without a row
// still writes the other side's description.
bool TfrmKasaBankaVirman::onDoldurulur(bool cikisTarafi) const
{
    return (cikisTarafi ? satirCikis : satirGiris)->text().trimmed().isEmpty();
}

bool TfrmKasaBankaVirman::mevcutVirman(bool kasaSatirindan, qint64 id, bool silme)
{
    if (!core::frmDmDac)
        return false;
    const KasaBankaVirmani v = kasaBankaVirmanOku(*core::frmDmDac, m_yon, kasaSatirindan, id);
    // Only the row the opener came from must exist. A missing partner does not stop the opening.
    if ((kasaSatirindan ? v.kasaHarId : v.hesapHarId) == 0)
        return false;
    txtTarih->setDate(v.tarih);
    txtSaat->setStoredTime(v.saat);
    // Each description box belongs to one ledger's row, whichever way the money goes.
    txtAciklamaCikis->setText(v.kasaAciklama);
    txtAciklamaGiris->setText(v.bankaAciklama);
    txtTutar->setRawValue(v.tutar);
    txtParaAdi->setCurrentIndex(v.doviz);
    // The ids before the sides: with them set, choosing a side leaves the descriptions alone.
    sayiYaz(kasaSatiri(), v.kasaHarId);
    sayiYaz(bankaSatiri(), v.hesapHarId);
    core::rememberLoaded(kasaSatiri(), v.kasaDamga);
    core::rememberLoaded(bankaSatiri(), v.hesapDamga);
    // A card id of 0 leaves the lookup without a choice instead of setting it to a card that does
    // not exist.
    if (v.kasaId != 0)
        kasaKutusu()->setValue(v.kasaId);
    if (v.hesapId != 0)
        bankaKutusu()->setValue(v.hesapId);
    acilisDugmeleri(silme);
    return true;
}

// The in row leads only when it is filled and the out row is empty. A new transfer, with both
// empty, uses the out row, and so does a complete one.
void TfrmKasaBankaVirman::kayitSatirlari(core::SaveRequest &r) const
{
    QLineEdit *e = satirCikis->text().trimmed().isEmpty() && !satirGiris->text().trimmed().isEmpty() ? satirGiris
                                                                                                     : satirCikis;
    QLineEdit *diger = e == satirCikis ? satirGiris : satirCikis;
    // The table follows from the direction: for a transfer from cash to bank the out row lies in
    // TBLKASAHAR and the in row in TBLBNKHESAPHAR.
    auto tablo = [this](QLineEdit *satir) {
        return satir == kasaSatiri() ? QStringLiteral("TBLKASAHAR") : QStringLiteral("TBLBNKHESAPHAR");
    };
    r.idEdit = e;
    r.table = tablo(e);
    r.linkedRows = {{tablo(diger), diger}};
}

void TfrmKasaBankaVirman::barKaydetClick()
{
    core::SaveRequest r;
    istekHazirla(r);
    kayitSatirlari(r);
    // Both row ids can be new after the write, so both are restored together.
    r.restoreOnRollback = {satirCikis, satirGiris};
    r.write = [this](core::SaveWriter &w) {
        KasaBankaVirmani v;
        v.kasaId = sayi(m_yon.kasadanHesaba ? kimlikCikis : kimlikGiris);
        v.hesapId = sayi(m_yon.kasadanHesaba ? kimlikGiris : kimlikCikis);
        v.kasaHarId = sayi(kasaSatiri());
        v.hesapHarId = sayi(bankaSatiri());
        v.tarih = txtTarih->date();
        v.saat = txtSaat->storedTime();
        v.tutar = txtTutar->rawValue();
        v.doviz = std::max(0, txtParaAdi->currentIndex());
        // The descriptions are not swapped with the direction: the first box is the cash row's
        // text and the second the bank row's. mevcutVirman loads them the same way, and the two
        // must stay in step.
        v.kasaAciklama = txtAciklamaCikis->text();
        v.bankaAciklama = txtAciklamaGiris->text();
        kasaBankaVirmanYaz(w, m_yon, v);
        sayiYaz(kasaSatiri(), v.kasaHarId);
        sayiYaz(bankaSatiri(), v.hesapHarId);
    };
    core::saveRecord(r);
}

// One known row is enough to delete. The id of a missing partner is passed on as 0.
void TfrmKasaBankaVirman::barSilClick()
{
    const qint64 kasa = sayi(kasaSatiri()), banka = sayi(bankaSatiri());
    if (kasa == 0 && banka == 0)
        return;
    core::SaveRequest r;
    istekHazirla(r);
    kayitSatirlari(r);
    r.write = [this, kasa, banka](core::SaveWriter &w) { kasaBankaVirmanSil(w, m_yon, kasa, banka); };
    if (core::deleteRecord(r) == core::SaveOutcome::Failed)
        close();
}

} // namespace cashbank
