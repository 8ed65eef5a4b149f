/*
 * Edits one bank account card: new, changed or deleted. The hidden EditBnkHesapKayitID carries the
 * state between the methods: empty means a new card, a number the card that kartiAc loaded or the
 * last save wrote. Saving checks the name, then hands saveRecord a check and a write step, and the
 * write step puts the card's code and ID back into the form. kartiAc also decides whether the form
 * is there to save or to delete, by which commands it enables.
 */
#include "cashbank/uBnkHesapKayit.h"

#include "cashbank/banka.h"
#include "cashbank/bankayardim.h"
#include "cashbank/kartlar.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cashbank {

// Null while no card form exists. The form deletes itself on close, so test this pointer before
// each use.
TfrmBnkHesapKayit *frmBnkHesapKayit = nullptr;

namespace {
const QString Varsayilan = QStringLiteral("Varsayılan");
const QString Diger = QStringLiteral("Diğer");

// Names a widget and returns it with its own type, so creating, naming and storing fit in one
// statement.
template <class T> T *adli(T *w, const char *ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}
} // namespace

TfrmBnkHesapKayit::TfrmBnkHesapKayit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmBnkHesapKayit"));
    setWindowTitle(QStringLiteral("BANKA HESAP KAYIT BİLGİLERİ"));
    // Closing destroys the object, so it has to be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    frmBnkHesapKayit = this;
    bankaSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngHesapKayit"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::Key_F2));
    barKaydet = core::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F4));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"), QKeySequence(Qt::Key_Delete));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Stays off until kartiAc opens a card for deletion.
    barSil->setEnabled(false);

    txtHesapKod = adli(new ui::TextEdit(this), "txtHesapKod");
    txtHesapKod->setReadOnly(true);
    txtHesapKod->setMaxLength(20);
    // The user cannot type here or reach the field by Tab or mouse; the code comes from a load or
    // a save.
    txtHesapKod->setFocusPolicy(Qt::NoFocus);
    txtBankaAdi = adli(new ui::TextEdit(this), "txtBankaAdi");
    txtBankaAdi->setMaxLength(30);
    txtBankaAdi->setCharCase(ui::CharCase::Upper);
    txtHesapNo = adli(new ui::TextEdit(this), "txtHesapNo");
    txtHesapNo->setMaxLength(20);
    txtIbanNo = adli(new ui::TextEdit(this), "txtIbanNo");
    txtIbanNo->setMaxLength(30);
    txtIbanNo->setCharCase(ui::CharCase::Upper);
    txtIbanNo->setKeyFilters(ui::KeyFilter::NoBlanks);
    txtSwiftKodu = adli(new ui::TextEdit(this), "txtSwiftKodu");
    txtSwiftKodu->setMaxLength(30);
    txtKesintiOran = adli(new ui::AmountEdit(this), "txtKesintiOran");
    txtKesintiOran->setDisplayMask(QStringLiteral(",0.00;-,0.00"));
    txtKayitDurumu = adli(new ui::ComboBox(this), "txtKayitDurumu");
    txtKayitDurumu->setItems({Varsayilan, Diger});
    // No status is chosen on a new card; an unselected box is saved as empty text.
    txtKayitDurumu->setCurrentIndex(-1);
    EditBnkHesapKayitID = adli(new QLineEdit(this), "EditBnkHesapKayitID");
    EditBnkHesapKayitID->hide();

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Kayıt Kodu"), txtHesapKod);
    f->addRow(QStringLiteral("Banka Hesap Adı"), txtBankaAdi);
    f->addRow(QStringLiteral("Hesap No"), txtHesapNo);
    f->addRow(QStringLiteral("Iban No"), txtIbanNo);
    f->addRow(QStringLiteral("Swift Kodu"), txtSwiftKodu);
    f->addRow(QStringLiteral("Kesinti (%)"), txtKesintiOran);
    f->addRow(QStringLiteral("Kayıt Durum"), txtKayitDurumu);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(f);
    box->addStretch();

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                                [this] { barKaydetClick(); }, [this] { barSilClick(); });
    DosMove1 = core::DosMoveKur(this);
    DosMove1->bindDropDown(txtKayitDurumu);
    core::FormOlcekle(this);
}

TfrmBnkHesapKayit::~TfrmBnkHesapKayit()
{
    // Leaves the pointer alone if it already names a newer form.
    if (frmBnkHesapKayit == this)
        frmBnkHesapKayit = nullptr;
}

// Returns false without changing a field when there is no permission or the card no longer exists.
// With silme the form only deletes; without it, it only saves.
bool TfrmBnkHesapKayit::kartiAc(qint64 hesapId, bool silme)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    const db::RowSet rows = sorguOku(Sorgu::QryHesapListeBul, {{QStringLiteral("HID"), hesapId}});
    if (rows.isEmpty())
        return false;
    auto v = [&rows](const char *k) { return rows.value(0, QString::fromLatin1(k)); };
    EditBnkHesapKayitID->setText(QString::number(hesapId));
    // A save or delete is refused once another station changed the record after this load.
    core::rememberLoaded(EditBnkHesapKayitID, core::RecordStamp::of(rows, 0));
    txtHesapKod->setText(v("HSPKOD").toString().trimmed());
    txtBankaAdi->setText(v("BANKAADI").toString().trimmed());
    txtHesapNo->setText(v("HESAPNO").toString().trimmed());
    // A missing rate counts as 0. The edit works on the decimal's raw value, hence the conversion.
    txtKesintiOran->setRawValue(decimal::Decimal::fromDouble(v("KESORAN").isNull() ? 0 : v("KESORAN").toDouble()).raw());
    txtIbanNo->setText(v("IBANNO").toString().trimmed());
    txtSwiftKodu->setText(v("SWIFTKODU").toString().trimmed());
    // A stored text that is neither of the two items gives -1, so the box shows no selection.
    txtKayitDurumu->setCurrentIndex(txtKayitDurumu->findText(v("KAYITDURUM").toString().trimmed()));
    // A loaded card cannot be turned into a new one in the same window.
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    return true;
}

void TfrmBnkHesapKayit::barYeniClick()
{
    for (ui::TextEdit *e : {txtHesapKod, txtBankaAdi, txtHesapNo, txtIbanNo, txtSwiftKodu})
        e->clear();
    // Clearing the ID is what makes the next save write a new card instead of changing the one
    // shown before.
    EditBnkHesapKayitID->clear();
    txtKesintiOran->setRawValue(0);
    txtKayitDurumu->setCurrentIndex(-1);
    barSil->setEnabled(false);
    txtBankaAdi->setFocus();
}

void TfrmBnkHesapKayit::barKaydetClick()
{
    if (txtBankaAdi->trimmedText().isEmpty()) {
        ui::showMessage(QStringLiteral("BANKA ADI Bilgisi boş geçilemez."), QStringLiteral("Eksik Bilgi Girişi"),
                        QMessageBox::Warning);
        txtBankaAdi->setFocus();
        return;
    }
    // An emptied rate is saved as 0, so the write step finds a number.
    if (txtKesintiOran->isEmptyText())
        txtKesintiOran->setRawValue(0);
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditBnkHesapKayitID;
    r.table = QStringLiteral("TBLBNKHESAPKAYIT");
    // The write step changes this field while the save can still be rolled back; its earlier text
    // then has to return.
    r.restoreOnRollback = {txtHesapKod};
    // Captured by value in both steps, so the name that is checked is the name that is written.
    const QString ad = txtBankaAdi->trimmedText();
    r.fieldChecks = [this, ad] {
        // The name is the account in every bank box: no two cards share it.
        db::Query q(core::frmDmDac->FDTransSORGU, QStringLiteral("select ID from TBLBNKHESAPKAYIT where BANKAADI=:BA"));
        q.setParam(QStringLiteral("BA"), ad);
        const db::RowSet rows = q.openAll();
        const qint64 id = core::gizliId(EditBnkHesapKayitID);
        // A new card has ID 0, so a hit on the name refuses it. Card 7 saved again under its own
        // name finds ID 7 and passes; if the name belongs to card 9 it is refused.
        if (!rows.isEmpty() && (id == 0 || rows.value(0, 0).toInt64() != id)) {
            ui::showMessage(QStringLiteral("BANKA ADI kullanılmıştır. farklı bir BANKA ADI Yazılmalıdır."),
                            QStringLiteral("Uyarı"), QMessageBox::Warning);
            return false;
        }
        return true;
    };
    r.write = [this, ad](core::SaveWriter &w) {
        BnkHesapKarti k;
        k.id = core::gizliId(EditBnkHesapKayitID);
        k.bankaAdi = ad;
        k.ibanNo = txtIbanNo->trimmedText();
        k.hesapNo = txtHesapNo->trimmedText();
        k.swiftKodu = txtSwiftKodu->trimmedText();
        k.kesOran = decimal::Decimal::fromRaw(txtKesintiOran->rawValue());
        k.kayitDurum = txtKayitDurumu->currentIndex() < 0 ? QString() : txtKayitDurumu->currentText().trimmed();
        // The ID goes in as 0 for a new card. The call fills in the card's code and ID, which the
        // next two lines show in the form.
        bnkHesapKartiYaz(w, k);
        txtHesapKod->setText(k.hesapKodu);
        // With the ID in place, saving again changes this card and does not add a second one.
        EditBnkHesapKayitID->setText(QString::number(k.id));
    };
    core::saveRecord(r);
    hesapKartiYazildi();
}

void TfrmBnkHesapKayit::barSilClick()
{
    // Movements written meanwhile by another computer keep the card.
    if (hareketliKartiSil({this, EditBnkHesapKayitID, QStringLiteral("TBLBNKHESAPKAYIT"),
                           QStringLiteral("HESAP KAYIT SİLME"), QStringLiteral("HESAP KAYDI Silinecektir.?, Silinsinmi."),
                           HesapHareketliMesaji, bnkHesapHareketSayisi, bnkHesapKartiSil})
        == core::SaveOutcome::Done)
        hesapKartiYazildi();
}

void TfrmBnkHesapKayit::keyPressEvent(QKeyEvent *e)
{
    // Handled here and not passed on, since close() already starts the deletion of the form.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace cashbank
