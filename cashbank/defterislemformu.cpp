#include "cashbank/defterislemformu.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "cashbank/gelirgider.h"
#include "cashbank/uGelirGiderAdi.h"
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

DefterIslemFormu::DefterIslemFormu(QWidget *owner, const HareketDefteri &defter, const QString &ad,
                                   const QString &baslik, const QString &cubukAdi)
    : core::IslemFormu(owner, ad, baslik, cubukAdi, QStringLiteral("İşlem")), m_defter(defter)
{
}

void DefterIslemFormu::kutulariBagla(const Kutular &k)
{
    m_k = k;
    kartBildir(m_defter.kartTablosu, k.kartId);
    kartBildir(QStringLiteral("TBLCARIKAYIT"), k.cariId, [this] { return cari(); });
    // The one rule for hidden ids: emptying a box empties its id, so nothing is written for a removed choice.
    ui::bindKeyEdit(k.kart, k.kartId);
    ui::bindKeyEdit(k.cari, k.cariId);
    connect(k.cari, &ui::LookupCombo::editValueChanged, this, [this] { bakiyeGoster(); });
    connect(k.doviz, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });
}

void DefterIslemFormu::ilkGosterim()
{
    islemAdlariniYukle();
    m_k.tutar->setFocus();
}

QString DefterIslemFormu::kod() const { return m_k.tur->text().trimmed(); }

std::optional<DefterSatiri> DefterIslemFormu::satir() const { return m_defter.satir(kod(), false); }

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

void DefterIslemFormu::islemAdlariniYukle()
{
    if (const std::optional<bool> gelir = gelirAdlari())
        islemAdlariniDoldur(*m_k.islemAdi, *gelir);
}

void DefterIslemFormu::btnIslemAdiClick()
{
    const std::optional<bool> gelir = gelirAdlari();
    if (!gelir)
        return;
    QDialog *editor = *gelir ? static_cast<QDialog *>(new TfrmGelirIslemAdi(this))
                             : static_cast<QDialog *>(new TfrmGiderIslemAdi(this));
    editor->exec();
    islemAdlariniYukle();
}

void DefterIslemFormu::bakiyeGoster()
{
    accounts::bakiyeGoster(*m_k.sonBakiye, core::gizliId(m_k.cariId), m_k.doviz->currentIndex());
}

std::optional<DefterHareketi> DefterIslemFormu::hareketiYukle(qint64 id, bool silme)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return std::nullopt;
    const std::optional<DefterHareketi> h = hareketOku(*core::frmDmDac, m_defter, id);
    if (!h)
        return std::nullopt;
    m_k.tur->setText(h->kod);
    m_k.cari->setValue(h->cariId == 0 ? QVariant() : QVariant(h->cariId));
    m_k.kart->setValue(h->kartId == 0 ? QVariant() : QVariant(h->kartId));
    // A save or delete is refused once another station changed the record after this load.
    kayitYuklendi(m_k.harId, id, h->damga);
    m_k.kayitKodu->setText(h->hrkKod);
    m_k.tarih->setDate(h->tarih);
    m_k.saat->setStoredTime(h->saat);
    m_k.evrakNo->setText(h->evrakNo);
    m_k.islemAdi->setValue(h->islemAdi.isEmpty() ? QVariant() : QVariant(h->islemAdi));
    if (m_k.islemAdi->isNull())
        m_k.islemAdi->setEditText(h->islemAdi);
    const int d = accounts::dovizIndex(h->doviz);
    if (d >= 0)
        m_k.doviz->setCurrentIndex(d);
    m_k.aciklama->setText(h->aciklama);
    m_k.ilgiliNot->setText(h->ilgiliNot);
    m_k.tutar->setRawValue(h->tutar.raw());
    m_k.acilis->setItemIndex(h->cikis ? 0 : 1);
    kayitDugmeleri(silme);
    return h;
}

DefterHareketi DefterIslemFormu::hareket() const
{
    DefterHareketi h;
    h.id = core::gizliId(m_k.harId);
    h.kod = kod();
    h.kartId = core::gizliId(m_k.kartId);
    h.cariId = core::gizliId(m_k.cariId);
    h.hrkKod = m_k.kayitKodu->trimmedText();
    h.tarih = m_k.tarih->date();
    h.saat = m_k.saat->storedTime();
    h.tutar = core::Currency::fromRaw(m_k.tutar->rawValue());
    h.doviz = accounts::dovizKodu(m_k.doviz->currentIndex());
    h.cikis = m_k.acilis->itemIndex() == 0;
    h.evrakNo = m_k.evrakNo->trimmedText();
    h.islemAdi = m_k.islemAdi->text().trimmed();
    h.aciklama = m_k.aciklama->trimmedText();
    h.ilgiliNot = m_k.ilgiliNot->trimmedText();
    return h;
}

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
    if (!s->cariModulAdi.isEmpty() && m_k.cariId->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), m_k.eksikBaslik, QMessageBox::Warning);
        return false;
    }
    if (m_k.tutar->isEmptyText())
        m_k.tutar->setRawValue(0);
    if (core::frmDmDac) {
        try {
            // An edited movement is already in the balance through its posting: not counted twice.
            const qint64 harId = core::gizliId(m_k.harId);
            const accounts::HaricKayit haric =
                harId == 0 ? accounts::HaricKayit() : accounts::HaricKayit::baglanti(harId, s->cariModulAdi);
            if (auto uyari = accounts::bakiyeLimitiUyarisi(*core::frmDmDac, kod(), core::gizliId(m_k.cariId),
                                                           m_k.doviz->currentIndex(),
                                                           core::Currency::fromRaw(m_k.tutar->rawValue()), haric))
                ui::showMessage(*uyari, accounts::LimitUyariBasligi, QMessageBox::Warning);
        } catch (const std::exception &) {
            // The warning only informs; the save goes on and reports its own failure.
        }
    }
    return true;
}

void DefterIslemFormu::barYeniClick()
{
    m_k.harId->clear();
    m_k.cariHarId->clear();
    m_k.kayitKodu->clear();
    m_k.evrakNo->clear();
    m_k.islemAdi->setValue(QVariant());
    m_k.islemAdi->setEditText(QString());
    m_k.aciklama->setText(QString());
    m_k.ilgiliNot->setText(QString());
    m_k.tarih->setDate(QDate::currentDate());
    m_k.saat->setCurrentTime();
    m_k.tutar->setRawValue(0);
    barSil->setEnabled(false);
    m_k.yeniOdak->setFocus();
}

void DefterIslemFormu::barKaydetClick()
{
    m_k.kart->post();
    m_k.cari->post();
    m_k.tarih->post();
    m_k.saat->post();
    if (!satir())
        return;
    core::SaveRequest r = kayitIstegi(m_defter.tablo, m_k.harId, m_k.tarih);
    r.restoreOnRollback = {m_k.kayitKodu};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        DefterHareketi h = hareket();
        hareketYaz(w, m_defter, h);
        m_k.kayitKodu->setText(h.hrkKod);
        m_k.harId->setText(QString::number(h.id));
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        bakiyeGoster();
}

void DefterIslemFormu::barSilClick()
{
    const qint64 id = core::gizliId(m_k.harId);
    const qint64 kayit = core::gizliId(m_k.cariHarId);
    core::SaveRequest r = kayitIstegi(m_defter.tablo, m_k.harId, m_k.tarih);
    r.cards.clear();
    if (id == 0 && kayit > 0) {
        // An account posting whose row is gone, opened from the account statement.
        r.idEdit = nullptr;
        r.table = QStringLiteral("TBLCARIHAR");
        r.recordId = QString::number(kayit);
        r.write = [kayit](core::SaveWriter &w) { accounts::cariHareketiSil(w, kayit); };
        core::deleteRecord(r);
        return;
    }
    r.write = [d = &m_defter, id, k = kod()](core::SaveWriter &w) {
        if (id != 0)
            hareketSil(w, *d, id, k);
    };
    core::deleteRecord(r);
}

} // namespace cashbank
