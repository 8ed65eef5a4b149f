/*
 * Carries one cash or bank movement between the boxes of a form and the ledger functions
 * hareketOku, hareketYaz and hareketSil; what differs between the ledgers comes from the
 * HareketDefteri. The kind code in EditIslemAdi steers the rest: satir() looks it up, and cari(),
 * acilis(), the field checks and the save follow its answer. A derived form must call
 * kutulariBagla before anything that touches m_k, whose pointers start null. The hidden movement
 * id separates new from edit: Yeni empties it and the write fills it, so a second Kaydet rewrites
 * the same row.
 */
#include "cashbank/defterislemformu.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "core/gelirgider.h"
#include "core/uGelirGiderAdi.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QLineEdit>

namespace cashbank {

// Holds the ledger by reference, not as a copy, so `defter` must outlive the form.
DefterIslemFormu::DefterIslemFormu(QWidget *owner, const HareketDefteri &defter, const QString &ad,
                                   const QString &baslik, const QString &cubukAdi)
    : core::IslemFormu(owner, ad, baslik, cubukAdi, QStringLiteral("İşlem")), m_defter(defter)
{
}

void DefterIslemFormu::kutulariBagla(const Kutular &k)
{
    m_k = k;
    kartBildir(m_defter.kartTablosu, k.kartId);
    // The account card gets a callable instead of a fixed answer, because whether an account is
    // needed changes with the kind on screen.
    kartBildir(QStringLiteral("TBLCARIKAYIT"), EditCariID, [this] { return cari(); });
    // The one rule for hidden ids: emptying a box empties its id, so nothing is written for a removed choice.
    ui::bindKeyEdit(k.kart, k.kartId);
    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    // bakiyeGoster takes the account from EditCariID, not from the combo, so the id binding above
    // comes first.
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] { bakiyeGoster(); });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });
}

void DefterIslemFormu::ilkGosterim()
{
    islemAdlariniYukle();
    txtTopTutar->setFocus();
}

QString DefterIslemFormu::kod() const { return EditIslemAdi->text().trimmed(); }

// Asks for the in side whatever the option box shows. For an opening balance use the result only
// for `acilis` and `cariModulAdi`; the chosen side reaches the save through hareket().cikis.
std::optional<DefterSatiri> DefterIslemFormu::satir() const { return m_defter.satir(kod(), false); }

// False for a code the ledger does not know as well as for a kind without an account posting.
bool DefterIslemFormu::cari() const
{
    const std::optional<DefterSatiri> s = satir();
    return s && !s->cariModulAdi.isEmpty();
}

bool DefterIslemFormu::acilis() const
{
    const std::optional<DefterSatiri> s = satir();
    return s && s->acilis;
}

// A kind without a name list leaves the combo's present entries alone.
void DefterIslemFormu::islemAdlariniYukle()
{
    if (const std::optional<bool> gelir = gelirAdlari())
        core::islemAdlariniDoldur(*txtIslemAdi, *gelir);
}

void DefterIslemFormu::btnIslemAdiClick()
{
    const std::optional<bool> gelir = gelirAdlari();
    if (!gelir)
        return;
    // The two editors are different classes, so the casts give both branches of the conditional
    // one pointer type.
    QDialog *editor = *gelir ? static_cast<QDialog *>(new core::TfrmGelirIslemAdi(this))
                             : static_cast<QDialog *>(new core::TfrmGiderIslemAdi(this));
    editor->exec();
    // The names may have been edited in the dialog, so the combo is filled again once it closes.
    islemAdlariniYukle();
}

void DefterIslemFormu::bakiyeGoster()
{
    accounts::bakiyeGoster(*txtSonBakiye, core::gizliId(EditCariID), txtParaAdi->currentIndex());
}

std::optional<DefterHareketi> DefterIslemFormu::hareketiYukle(qint64 id, bool silme)
{
    // Each early return comes before the first box is touched, so a refused or missing record
    // leaves the screen as it was.
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return std::nullopt;
    const std::optional<DefterHareketi> h = hareketOku(*core::frmDmDac, m_defter, id);
    if (!h)
        return std::nullopt;
    EditIslemAdi->setText(h->kod);
    // An id of 0 stands for no account and becomes a null value, which empties the box instead of
    // selecting key 0.
    txtUnvanSirket->setValue(h->cariId == 0 ? QVariant() : QVariant(h->cariId));
    m_k.kart->setValue(h->kartId == 0 ? QVariant() : QVariant(h->kartId));
    // A save or delete is refused once another station changed the record after this load.
    kayitYuklendi(m_k.harId, id, h->damga);
    txtKayitKodu->setText(h->hrkKod);
    txtTarih->setDate(h->tarih);
    txtSaat->setStoredTime(h->saat);
    txtEvrakNo->setText(h->evrakNo);
    txtIslemAdi->setValue(h->islemAdi.isEmpty() ? QVariant() : QVariant(h->islemAdi));
    // A stored name that is not in the list leaves the combo null, so it is shown as typed text.
    // hareket() reads the text, not the key, and an edit therefore keeps such a name.
    if (txtIslemAdi->isNull())
        txtIslemAdi->setEditText(h->islemAdi);
    const int d = accounts::dovizIndex(h->doviz);
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtAciklama->setText(h->aciklama);
    txtIlgiliNot->setText(h->ilgiliNot);
    // The raw value moves the amount without a detour through text or double; hareket() reads it
    // back the same way with fromRaw.
    txtTopTutar->setRawValue(h->tutar.raw());
    m_k.acilis->setItemIndex(h->cikis ? 0 : 1);
    kayitDugmeleri(silme);
    return h;
}

// `cariHarId` and `damga` keep their defaults here, as they describe a movement that was read, not
// one to be written.
DefterHareketi DefterIslemFormu::hareket() const
{
    DefterHareketi h;
    h.id = core::gizliId(m_k.harId);
    h.kod = kod();
    h.kartId = core::gizliId(m_k.kartId);
    h.cariId = core::gizliId(EditCariID);
    h.hrkKod = txtKayitKodu->trimmedText();
    h.tarih = txtTarih->date();
    h.saat = txtSaat->storedTime();
    h.tutar = decimal::Decimal::fromRaw(txtTopTutar->rawValue());
    h.doviz = accounts::dovizKodu(txtParaAdi->currentIndex());
    // Only index 0 means out; another index, including no selection, counts as "Toplam Giriş".
    h.cikis = m_k.acilis->itemIndex() == 0;
    h.evrakNo = txtEvrakNo->trimmedText();
    h.islemAdi = txtIslemAdi->text().trimmed();
    h.aciklama = txtAciklama->trimmedText();
    h.ilgiliNot = txtIlgiliNot->trimmedText();
    return h;
}

// Refuses for a missing card, an unknown kind or a missing account, in that order. The balance
// limit comes last and can only warn, so it never turns the result to false.
bool DefterIslemFormu::alanKontrolleri()
{
    const QString kart = m_k.kartId->text().trimmed();
    if (kart.isEmpty() || kart == QLatin1String("0")) {
        ui::showMessage(m_k.kartEksik, m_k.eksikBaslik, QMessageBox::Warning);
        return false;
    }
    const std::optional<DefterSatiri> s = satir();
    if (!s)
        return false;
    if (!s->cariModulAdi.isEmpty() && EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), m_k.eksikBaslik, QMessageBox::Warning);
        return false;
    }
    // An empty amount is no refusal: it becomes 0 in the box, and hareket() then picks up that 0.
    if (txtTopTutar->isEmptyText())
        txtTopTutar->setRawValue(0);
    if (core::frmDmDac) {
        try {
            // An edited movement is already in the balance through its posting: not counted twice.
            const qint64 harId = core::gizliId(m_k.harId);
            const accounts::HaricKayit haric =
                harId == 0 ? accounts::HaricKayit() : accounts::HaricKayit::baglanti(harId, s->cariModulAdi);
            if (auto uyari = accounts::bakiyeLimitiUyarisi(*core::frmDmDac, kod(), core::gizliId(EditCariID),
                                                           txtParaAdi->currentIndex(),
                                                           decimal::Decimal::fromRaw(txtTopTutar->rawValue()), haric))
                ui::showMessage(*uyari, accounts::LimitUyariBasligi, QMessageBox::Warning);
        } catch (const std::exception &) {
            // The warning only informs; the save goes on and reports its own failure.
        }
    }
    return true;
}

// Card, account, currency, kind and opening option stay, so a series of similar movements needs
// only the remaining boxes.
void DefterIslemFormu::barYeniClick()
{
    m_k.harId->clear();
    // Must be emptied together with the movement id: barSilClick takes a zero movement id with a
    // posting id left over as a lone posting and would delete it.
    EditCariHrktID->clear();
    txtKayitKodu->clear();
    txtEvrakNo->clear();
    txtIslemAdi->setValue(QVariant());
    txtIslemAdi->setEditText(QString());
    txtAciklama->setText(QString());
    txtIlgiliNot->setText(QString());
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtTopTutar->setRawValue(0);
    barSil->setEnabled(false);
    m_k.yeniOdak->setFocus();
}

void DefterIslemFormu::barKaydetClick()
{
    // Commits what is still being typed, so that the checks and hareket() read the final values.
    m_k.kart->post();
    txtUnvanSirket->post();
    txtTarih->post();
    txtSaat->post();
    if (!satir())
        return;
    core::SaveRequest r = kayitIstegi(m_defter.tablo, m_k.harId, txtTarih);
    // The write puts the new code into this box before the transaction is committed; a rollback
    // must take it out again.
    r.restoreOnRollback = {txtKayitKodu};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        DefterHareketi h = hareket();
        hareketYaz(w, m_defter, h);
        txtKayitKodu->setText(h.hrkKod);
        m_k.harId->setText(QString::number(h.id));
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        bakiyeGoster();
}

void DefterIslemFormu::barSilClick()
{
    const qint64 id = core::gizliId(m_k.harId);
    const qint64 kayit = core::gizliId(EditCariHrktID);
    core::SaveRequest r = kayitIstegi(m_defter.tablo, m_k.harId, txtTarih);
    // A delete does not depend on the card boxes, so the request goes out without them.
    r.cards.clear();
    if (id == 0 && kayit > 0) {
        // An account posting whose row is gone, opened from the account statement.
        r.idEdit = nullptr;
        // The movement id box is empty in this case, so the record is named by table and posting
        // id instead.
        r.table = QStringLiteral("TBLCARIHAR");
        r.recordId = QString::number(kayit);
        r.write = [kayit](core::SaveWriter &w) { accounts::cariHareketiSil(w, kayit); };
        core::deleteRecord(r);
        return;
    }
    // Id and kind are captured by value, so the delete works on what was on screen at the click.
    // An id of 0 removes nothing.
    r.write = [d = &m_defter, id, k = kod()](core::SaveWriter &w) {
        if (id != 0)
            hareketSil(w, *d, id, k);
    };
    core::deleteRecord(r);
}

} // namespace cashbank
