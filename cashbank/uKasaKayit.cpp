/*
 * Edits one cash box card: it loads a stored box or starts an empty one, checks the name, and
 * saves or deletes through the shared record routines. The hidden EditKasaID carries the state: an
 * empty id means a new card, a filled one the box that kartiDoldur loaded or a save just wrote. A
 * save runs from barKaydetClick into core::saveRecord with two callbacks, one that checks the name
 * and one that writes the card. Both saving and deleting then hand their outcome to
 * varsayilaniYenile. A caller that wants a stored box must call kartiDoldur before showing the
 * form.
 */
#include "cashbank/uKasaKayit.h"

#include "cashbank/kartlar.h"
#include "cashbank/kasa.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace cashbank {

// Points to the card constructed last; each constructor overwrites it, and it is null once that
// card is destroyed.
TfrmKasaKayit *frmKasaKayit = nullptr;

namespace {
// After a save or delete that reached the database, also a rolled-back one: the lookups and the default box.
void varsayilaniYenile(core::SaveOutcome o)
{
    if (o != core::SaveOutcome::Done && o != core::SaveOutcome::Failed)
        return;
    try {
        kasaVarsayilanYenile();
    } catch (const std::exception &) {
        // The next save or login reads them again.
    }
}
} // namespace

TfrmKasaKayit::TfrmKasaKayit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKasaKayit"));
    setWindowTitle(QStringLiteral("KASA KAYIT FORMU"));
    // Closing destroys the form, so a caller must not keep a plain pointer to it past that moment.
    setAttribute(Qt::WA_DeleteOnClose);
    frmKasaKayit = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngKasaKayit"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    txtKasaKodu = new ui::TextEdit(this);
    txtKasaKodu->setObjectName(QStringLiteral("txtKasaKodu"));
    // The code is never typed here: it comes from the stored row or from the card that
    // kasaKartiYaz has handled.
    txtKasaKodu->setReadOnly(true);
    txtKasaKodu->setMaxLength(20);
    txtKasaKodu->setFocusPolicy(Qt::NoFocus);
    txtKasaAdi = new ui::TextEdit(this);
    txtKasaAdi->setObjectName(QStringLiteral("txtKasaAdi"));
    txtKasaAdi->setMaxLength(20);
    txtKasaAdi->setCharCase(ui::CharCase::Upper);
    txtAciklama = new ui::MemoEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(50);
    txtAciklama->setWantReturns(false);
    txtAciklama->setFixedHeight(46);
    txtKayitDurumu = new ui::ComboBox(this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItems({KasaTur::Varsayilan, KasaTur::Diger});
    // Index -1 means nothing chosen, which the save stores as an empty status and not as one of
    // the two items.
    txtKayitDurumu->setItemIndex(-1);
    EditKasaID = new QLineEdit(this);
    EditKasaID->setObjectName(QStringLiteral("EditKasaID"));
    EditKasaID->setReadOnly(true);
    EditKasaID->hide();

    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Kasa Kodu"), txtKasaKodu);
    f->addRow(QStringLiteral("Kasa Adı"), txtKasaAdi);
    f->addRow(QStringLiteral("Açıklama"), txtAciklama);
    f->addRow(QStringLiteral("Kasa Durum"), txtKayitDurumu);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(f);

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                                [this] { barKaydetClick(); }, [this] { barSilClick(); });
    DosMove1 = core::DosMoveKur(this);
    DosMove1->bindDropDown(txtKayitDurumu);
    core::FormOlcekle(this);
}

TfrmKasaKayit::~TfrmKasaKayit()
{
    // A newer card may have taken over the global pointer; only the card it still names may clear
    // it.
    if (frmKasaKayit == this)
        frmKasaKayit = nullptr;
}

void TfrmKasaKayit::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    txtKasaAdi->setFocus();
}

// Returns false before touching any field when the row is gone, so the caller can drop the form
// unseen. Database errors are not caught here and reach the caller. With `silme` true only the
// delete command is enabled, otherwise only save, so one loaded card serves one purpose.
bool TfrmKasaKayit::kartiDoldur(qint64 kasaId, bool silme)
{
    if (!core::frmDmDac)
        return false;
    kasaSorgulariniKaydet();
    db::Query &q = core::frmDmDac->query(Sorgu::QryKasaListeBul);
    // The query object is shared and reused, so it is closed before the parameter changes and
    // again once the rows are read.
    q.close();
    q.setParam(QStringLiteral("KID"), kasaId);
    const db::RowSet rows = q.openAll();
    q.close();
    if (rows.isEmpty())
        return false;
    EditKasaID->setText(QString::number(kasaId));
    // A save or delete is refused once another station changed the record after this load.
    core::rememberLoaded(EditKasaID, core::RecordStamp::of(rows, 0));
    txtKasaKodu->setText(rows.value(0, QStringLiteral("KASAKOD")).toString().trimmed());
    txtKasaAdi->setText(rows.value(0, QStringLiteral("KASAADI")).toString().trimmed());
    txtAciklama->setText(rows.value(0, QStringLiteral("ACIKLAMA")).toString().trimmed());
    // A stored status that matches neither item gives -1 from findText and leaves the box
    // unchosen.
    txtKayitDurumu->setItemIndex(txtKayitDurumu->findText(rows.value(0, QStringLiteral("KAYITDURUM")).toString().trimmed()));
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    return true;
}

void TfrmKasaKayit::barYeniClick()
{
    // Without the id the next save is treated as a new card, and the name check then counts every
    // match as another box.
    EditKasaID->clear();
    txtKasaKodu->clear();
    txtKasaAdi->clear();
    txtAciklama->setText(QString());
    txtKayitDurumu->setItemIndex(-1);
    barSil->setEnabled(false);
    txtKasaAdi->setFocus();
}

void TfrmKasaKayit::barKaydetClick()
{
    // The trimmed name is taken once and copied into both callbacks, so the name that is checked
    // is the name that is written.
    const QString ad = txtKasaAdi->trimmedText();
    if (ad.isEmpty()) {
        ui::showMessage(QStringLiteral("KASA ADI Bilgisini Yazıniz."), QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        txtKasaAdi->setFocus();
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditKasaID;
    r.table = QStringLiteral("TBLKASAKAYIT");
    // The write callback fills this field before the outcome is known, so a rollback has to put
    // the earlier code back.
    r.restoreOnRollback = {txtKasaKodu};
    r.fieldChecks = [this, ad] {
        // One name per box: another card of the same name refuses the save.
        db::Query q(core::frmDmDac->FDTransSORGU, QStringLiteral("select ID from TBLKASAKAYIT where KASAADI=:KA"));
        q.setParam(QStringLiteral("KA"), ad);
        const db::RowSet rows = q.openAll();
        // The card's own row must not block its save. With id 7, a result of only row 7 passes,
        // while rows 7 and 9 refuse at 9; a new card has id 0 and any row refuses it.
        const qint64 bu = core::gizliId(EditKasaID);
        for (int i = 0; i < rows.rowCount(); ++i)
            if (bu == 0 || rows.value(i, 0).toInt64() != bu) {
                ui::showMessage(QStringLiteral("KASA ADI kullanılmıştır. farklı bir KASA ADI Yazılmalıdır."),
                                QStringLiteral("Uyarı"), QMessageBox::Warning);
                txtKasaAdi->setFocus();
                return false;
            }
        return true;
    };
    r.write = [this, ad](core::SaveWriter &w) {
        KasaKarti k;
        k.id = core::gizliId(EditKasaID);
        k.kasaKodu = txtKasaKodu->trimmedText();
        k.kasaAdi = ad;
        k.aciklama = txtAciklama->trimmedText();
        k.kayitDurum = txtKayitDurumu->currentIndex() < 0 ? QString() : txtKayitDurumu->currentText().trimmed();
        kasaKartiYaz(w, k);
        // Code and id are copied back from the card after the write, so a second save on the same
        // form addresses the same box and does not add another.
        txtKasaKodu->setText(k.kasaKodu);
        EditKasaID->setText(QString::number(k.id));
    };
    const core::SaveOutcome o = core::saveRecord(r);
    varsayilaniYenile(o);
    // A card just saved cannot be deleted from the same form; kartiDoldur with `silme` is what
    // enables the command.
    if (o == core::SaveOutcome::Done)
        barSil->setEnabled(false);
}

// The right to delete is tested first, then that a stored card is on the form. hareketliKartiSil
// gets the movement counter and the delete function as callbacks, and its outcome goes the same
// way as that of a save.
void TfrmKasaKayit::barSilClick()
{
    if (core::session().YetkiSil != 1) {
        ui::showMessage(QStringLiteral("Kayıt SİLME Yetkisine Sahip Değilsiniz.."), QStringLiteral("Kayıt Ekleme"),
                        QMessageBox::Warning);
        return;
    }
    const qint64 id = core::gizliId(EditKasaID);
    if (id == 0) {
        ui::showMessage(QStringLiteral("Öncelikle KASA KAYDINI seçiniz."), QStringLiteral("KASA KAYIT SEÇME"),
                        QMessageBox::Warning);
        return;
    }
    if (!core::frmDmDac)
        return;
    // A movement written meanwhile by another computer keeps the card.
    varsayilaniYenile(hareketliKartiSil({this, EditKasaID, QStringLiteral("TBLKASAKAYIT"),
                                         QStringLiteral("KASA KAYIT SİLME"),
                                         QStringLiteral("KASA KAYDI Silinecektir.?, Silinsinmi."), KasaHareketliMesaji,
                                         kasaHareketSayisi, kasaKartiSil}));
}

} // namespace cashbank
