/*
 * Holds two dialogs: the editor of note types, which is the general name form TfrmAdTanim set up
 * with its table, statements and messages, and the form for a single note. The note form fills its
 * lookup boxes through oku and keeps the record's ID in the hidden EditNotID. Saving and deleting
 * build a SaveRequest whose write function holds the SQL, and hand it to saveRecord or
 * deleteRecord. The "+" button opens the type editor over the note form and reloads the types
 * afterwards. Each constructor publishes its form in a global, which the destructor clears.
 */
#include "core/uNotTakip.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

TfrmNotTurTanim *frmNotTurTanim = nullptr;
TfrmNotTanim *frmNotTanim = nullptr;

// The initialiser of a static local runs once, on the first call, so callers may call this before
// every use of the names. The constant exists just to trigger it.
void notSorgulariniKaydet()
{
    static const bool kayitli = [] {
        registerNamedQuery(QStringLiteral("QryNotTuru"), QryNotTuruSql);
        registerNamedQuery(QStringLiteral("QryNotListesi"), QryNotListesiSql);
        return true;
    }();
    (void)kayitli;
}

namespace {

// Reads a whole result into memory. Without a connection it returns an empty set, so the note form
// can still be built, with empty lookup lists. The shared query transaction is started if it is
// idle and is left open; the rows are returned by value and outlive the local query.
db::RowSet oku(const QString &sql)
{
    if (!arac::baglantiVar())
        return {};
    db::Transaction &tr = frmDmDac->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    db::Query q(tr, sql);
    return q.openAll();
}

} // namespace

// ---- note types -------------------------------------------------------------------------------------------

TfrmNotTurTanim::TfrmNotTurTanim(QWidget *parent)
    : TfrmAdTanim({.tablo = QStringLiteral("TBLNOTTURU"),
                   .kolon = QStringLiteral("TURADI"),
                   .sorgu = QStringLiteral("QryNotTuru"),
                   .sorgulariKaydet = &notSorgulariniKaydet,
                   .bosAdMesaji = QStringLiteral("YENİ Butonuna Basarak TÜR ADI Bilgisini Yazıniz."),
                   .insertSql = QStringLiteral("INSERT INTO TBLNOTTURU (TURADI,SAVEUSER,SAVEDATE) VALUES "
                                               "(:param0,:param1,:param2) RETURNING ID"),
                   .updateSql = QStringLiteral("UPDATE TBLNOTTURU SET TURADI=:param0,EDITUSER=:param1,"
                                               "EDITDATE=:param2 WHERE ID=:GID"),
                   .updateIdParam = QStringLiteral("GID"),
                   .deleteSql = QStringLiteral("delete from TBLNOTTURU where (ID=:NID)"),
                   .deleteIdParam = QStringLiteral("NID")},
                  parent)
{
    frmNotTurTanim = this;
    setObjectName(QStringLiteral("frmNotTurTanim"));
    // Has to come before txtAd and lblAd are used below. txtNotTurAdi is then a second name for
    // the same box, not a box of its own.
    adKutusuKur(QStringLiteral("Tür Adı"), QStringLiteral("txtNotTurAdi"));
    txtNotTurAdi = txtAd;
    auto *form = new QFormLayout;
    form->addRow(lblAd, txtAd);
    // The ID is a column of the grid but hidden, so the user sees the type names alone.
    ui::GridColumn id;
    id.fieldName = QStringLiteral("ID");
    id.visible = false;
    ui::GridColumn ad;
    ad.fieldName = QStringLiteral("TURADI");
    ad.caption = QStringLiteral("Tür Adı");
    ad.width = 300;
    // With kapanincaSil off, freeing the form is left to whoever opened it; btnNotTuruEkleClick
    // deletes it after exec.
    kontrolleriKur({.baslik = QStringLiteral("NOT TÜRÜ TANIMLAMA"),
                    .boyut = QSize(500, 457),
                    .cubukAdi = QStringLiteral("Komutlar"),
                    .kapanincaSil = false},
                   form, {id, ad});
    // One box: Enter would have nowhere to move but into the grid.
    DosMove1->setActive(false);
    // The first load comes last, when the grid and its columns exist.
    gridYenile();
}

TfrmNotTurTanim::~TfrmNotTurTanim()
{
    if (frmNotTurTanim == this)
        frmNotTurTanim = nullptr;
}

// ---- notes ------------------------------------------------------------------------------------------------

TfrmNotTanim::TfrmNotTanim(QWidget *parent) : QDialog(parent)
{
    frmNotTanim = this;
    setObjectName(QStringLiteral("frmNotTanim"));
    setWindowTitle(QStringLiteral("NOT TANIMLAMA"));
    resize(640, 560);

    QToolBar *bar = arac::komutCubugu(this, QStringLiteral("Komutlar"));
    barYeni = arac::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barKaydet = arac::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    barSil = arac::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barKapat = arac::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Deleting starts disabled; the note list enables it when it opens the form to delete a
    // record.
    barSil->setEnabled(false);

    txtTarih = new ui::DateEdit(this);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    // The hidden box carries the ID of the note on display. barKaydetClick and barSilClick read
    // it, the list fills it for an existing note, and barYeniClick empties it.
    EditNotID = gizliKutu(this, QStringLiteral("EditNotID"));
    txtNotBasligi = new ui::LookupCombo(this);
    txtNotBasligi->setObjectName(QStringLiteral("txtNotBasligi"));
    // The list offers names, but any other title may be typed as well. The length limit is that of
    // the column named beside it.
    txtNotBasligi->setFreeText(true);
    txtNotBasligi->setCharCase(ui::CharCase::Upper);
    txtNotBasligi->setDropDownRows(20);
    txtNotBasligi->setMaxLength(100); // NOTBASLIGI
    txtNotTuru = new ui::LookupCombo(this);
    txtNotTuru->setObjectName(QStringLiteral("txtNotTuru"));
    auto *turEkle = new QToolButton(this);
    turEkle->setObjectName(QStringLiteral("btnNotTuruEkleButton"));
    btnNotTuruEkle = new QAction(QStringLiteral("+"), this);
    btnNotTuruEkle->setObjectName(QStringLiteral("btnNotTuruEkle"));
    // The tool button takes its text from the action, and a click on it triggers the action, so
    // connecting the action alone is enough.
    turEkle->setDefaultAction(btnNotTuruEkle);
    auto memo = [this](const char *ad) {
        auto *m = new ui::MemoEdit(this);
        m->setObjectName(QString::fromLatin1(ad));
        m->setMaxLength(300);
        // Return is not taken as a line break in the memo, which leaves Enter free for moving
        // between the boxes.
        m->setWantReturns(false);
        return m;
    };
    txtBaslangicNotu = memo("txtBaslangicNotu");
    txtTalepNotu = memo("txtTalepNotu");
    txtSonucNotu = memo("txtSonucNotu");
    txtVadeTarihi = new ui::DateEdit(this);
    txtVadeTarihi->setObjectName(QStringLiteral("txtVadeTarihi"));
    txtTelefon1 = new ui::TextEdit(this);
    txtTelefon1->setObjectName(QStringLiteral("txtTelefon1"));
    txtTelefon1->setMaxLength(11);
    txtTelefon2 = new ui::TextEdit(this);
    txtTelefon2->setObjectName(QStringLiteral("txtTelefon2"));
    txtTelefon2->setMaxLength(11);
    txtNotDurum = new ui::ComboBox(this);
    txtNotDurum->setObjectName(QStringLiteral("txtNotDurum"));
    txtNotDurum->setItems({QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    // "Aktif" is the state of a new note; barYeniClick goes back to the same index.
    txtNotDurum->setCurrentIndex(0);

    auto *tur = new QHBoxLayout;
    tur->addWidget(txtNotTuru, 1);
    tur->addWidget(turEkle);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("İşlem Tarihi"), txtTarih);
    form->addRow(QStringLiteral("Not Başlığı"), txtNotBasligi);
    form->addRow(QStringLiteral("Not Türü"), tur);
    form->addRow(QStringLiteral("Başlangıç Notu"), txtBaslangicNotu);
    form->addRow(QStringLiteral("Talep Notu"), txtTalepNotu);
    form->addRow(QStringLiteral("Sonuç Notu"), txtSonucNotu);
    form->addRow(QStringLiteral("Notun Süresi"), txtVadeTarihi);
    form->addRow(QStringLiteral("Telefon 1"), txtTelefon1);
    form->addRow(QStringLiteral("Telefon 2"), txtTelefon2);
    form->addRow(QStringLiteral("Kayıt Durumu"), txtNotDurum);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(form);

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    connect(btnNotTuruEkle, &QAction::triggered, this, [this] { btnNotTuruEkleClick(); });

    // Set up after the boxes have been created, because the drop-down boxes are bound one by one.
    DosMove1 = DosMoveKur(this);
    DosMove1->bindDropDown(txtNotBasligi);
    DosMove1->bindDropDown(txtNotTuru);
    DosMove1->bindDropDown(txtNotDurum);
    DosMove1->bindDropDown(txtTarih);
    DosMove1->bindDropDown(txtVadeTarihi);
    FormOlcekle(this);

    // The same column serves as key and as display, so the box's value is the name itself and
    // NOTBASLIGI stores text, not an ID. This list is read once per form, while the note types can
    // be reloaded.
    txtNotBasligi->setRowSet(oku(QryNotCariLookupSql), QStringLiteral("UNVANSIRKET"), QStringLiteral("UNVANSIRKET"));
    notTurleriniAc();
}

TfrmNotTanim::~TfrmNotTanim()
{
    if (frmNotTanim == this)
        frmNotTanim = nullptr;
}

// Replaces the list of types while keeping the choice. The text is read before the new rows go in
// and set again afterwards; an empty text becomes a null value, meaning no type chosen. The
// constructor uses it for the first load, btnNotTuruEkleClick after the editor has closed.
void TfrmNotTanim::notTurleriniAc()
{
    const QString tur = txtNotTuru->text();
    txtNotTuru->setRowSet(oku(QryNotTuruSql), QStringLiteral("TURADI"), QStringLiteral("TURADI"));
    txtNotTuru->setValue(tur.isEmpty() ? QVariant() : QVariant(tur));
}

void TfrmNotTanim::btnNotTuruEkleClick()
{
    // QPointer guards the delete: if the editor is destroyed while exec runs, the pointer is null
    // and the delete does nothing. The types are reloaded however the editor was left, since it
    // may have saved changes before closing.
    QPointer<TfrmNotTurTanim> f = new TfrmNotTurTanim(this);
    f->exec();
    delete f.data();
    notTurleriniAc();
}

void TfrmNotTanim::barYeniClick()
{
    // Emptying the ID detaches the form from the note it showed. Otherwise the cleared boxes would
    // still belong to that record.
    EditNotID->clear();
    txtTarih->setToday();
    txtNotTuru->setValue(QVariant());
    // The lookup value and the typed text are cleared separately, because a free title can be
    // present without a lookup value.
    txtNotBasligi->setValue(QVariant());
    txtNotBasligi->setEditText(QString());
    txtBaslangicNotu->setText(QString());
    txtTalepNotu->setText(QString());
    txtSonucNotu->setText(QString());
    txtTelefon1->clear();
    txtTelefon2->clear();
    txtVadeTarihi->clear();
    txtNotDurum->setCurrentIndex(0);
    barSil->setEnabled(false);
    txtNotBasligi->setFocus();
}

void TfrmNotTanim::barKaydetClick()
{
    // The boxes post their pending input before anything is read from them, so that the checks and
    // parameters below work with what the user typed last.
    txtNotBasligi->post();
    txtTarih->post();
    txtVadeTarihi->post();
    // Trimmed before the test, so a title made up of spaces counts as empty. The write function
    // gets this same trimmed copy.
    const QString baslik = txtNotBasligi->text().trimmed();
    if (baslik.isEmpty()) {
        ui::showMessage(QStringLiteral("NOT BAŞLIĞI Bilgisi boş geçilemez."), QStringLiteral("Eksik Bilgi Girişi"),
                        QMessageBox::Warning);
        txtNotBasligi->setFocus();
        return;
    }
    // A missing note date is replaced by today instead of being refused, so param1 can be bound
    // directly. The due date may stay empty and goes through dateParam instead.
    if (txtTarih->isNull())
        txtTarih->setToday();

    SaveRequest r;
    r.form = this;
    r.hasDate = false; // notes are not bound to the period or the record lock
    r.idEdit = EditNotID;
    r.table = QStringLiteral("TBLNOTTAKIP");
    // The write function puts the new ID into EditNotID before the save is complete. Listing the
    // box here lets a rollback restore it, so that a failed insert does not leave the ID of a row
    // that was not kept.
    r.restoreOnRollback = {EditNotID};
    r.write = [this, baslik](SaveWriter &w) {
        const Session &s = session();
        // One list serves both statements, so the numbering must match in both. param11 and
        // param12 are user and time: they go to SAVEUSER and SAVEDATE on insert, to EDITUSER and
        // EDITDATE on update. DNMID is written in both cases, so an edited note takes the
        // session's DonemID.
        Params p = {{QStringLiteral("param0"), s.DonemID},
                    {QStringLiteral("param1"), txtTarih->date()},
                    {QStringLiteral("param2"), txtNotTuru->text().trimmed()},
                    {QStringLiteral("param3"), baslik},
                    {QStringLiteral("param4"), txtBaslangicNotu->trimmedText()},
                    {QStringLiteral("param5"), txtTalepNotu->trimmedText()},
                    {QStringLiteral("param6"), txtSonucNotu->trimmedText()},
                    {QStringLiteral("param7"), dateParam(txtVadeTarihi->date())},
                    {QStringLiteral("param8"), txtTelefon1->trimmedText()},
                    {QStringLiteral("param9"), txtTelefon2->trimmedText()},
                    {QStringLiteral("param10"), txtNotDurum->currentText().trimmed()},
                    {QStringLiteral("param11"), s.KullaniciAdi},
                    {QStringLiteral("param12"), auditTime()}};
        if (!w.editing()) {
            // The ID comes back from the insert's RETURNING clause. Once it is in the hidden box,
            // the form stands for the new row.
            const qint64 id = w.insertLarge(
                QStringLiteral("TBLNOTTAKIP"),
                QStringLiteral(
                    "INSERT INTO TBLNOTTAKIP (DNMID,TARIH,NOTTURU,NOTBASLIGI,BASNOTU,TALEPNOTU,SONUCNOTU,"
                    "NOTSURESI,TELEFON1,TELEFON2,NOTDURUM,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,"
                    ":param3,:param4,:param5,:param6,:param7,:param8,:param9,:param10,:param11,:param12) "
                    "RETURNING ID"),
                p);
            EditNotID->setText(QString::number(id));
        } else {
            // CHID is appended in this branch alone, since the insert has no such parameter.
            p.emplace_back(QStringLiteral("CHID"), EditNotID->text().trimmed().toLongLong());
            w.updateRecord(QStringLiteral("TBLNOTTAKIP"),
                           QStringLiteral("UPDATE TBLNOTTAKIP SET DNMID=:param0,TARIH=:param1,NOTTURU=:param2,"
                                          "NOTBASLIGI=:param3,BASNOTU=:param4,TALEPNOTU=:param5,SONUCNOTU=:param6,"
                                          "NOTSURESI=:param7,TELEFON1=:param8,TELEFON2=:param9,NOTDURUM=:param10,"
                                          "EDITUSER=:param11,EDITDATE=:param12 WHERE ID=:CHID"),
                           p);
        }
    };
    // The outcome is not examined because no step here depends on it, unlike in barSilClick.
    saveRecord(r);
}

void TfrmNotTanim::barSilClick()
{
    SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = EditNotID;
    r.table = QStringLiteral("TBLNOTTAKIP");
    // The form closes itself at the end of this method, so the delete is told not to do it.
    r.closeFormAfterDelete = false;
    // Read before the delete starts and captured by value, so the statement does not depend on the
    // box later. A text that is not a number gives 0.
    const qint64 id = EditNotID->text().trimmed().toLongLong();
    r.write = [id](SaveWriter &w) {
        w.remove(QStringLiteral("TBLNOTTAKIP"), QStringLiteral("delete from TBLNOTTAKIP where (ID=:NID)"),
                 {{QStringLiteral("NID"), id}});
    };
    // Any outcome but Done leaves the form open with its contents.
    if (deleteRecord(r) != SaveOutcome::Done)
        return;
    // Closing ends the modal exec in the note list, which then deletes the form.
    close();
}

} // namespace core
