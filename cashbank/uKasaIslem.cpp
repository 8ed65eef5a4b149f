/*
 * Edits one cash movement: the dialog is filled from a kind code or from a stored TBLKASAHAR row,
 * and for kinds tied to an account the save also writes a linked posting to TBLCARIHAR. The kind
 * code lives in the hidden EditIslemAdi, and kasaIslemTuru turns it into titles, visible fields
 * and the account flag, so it must be set before the form is laid out, saved or deleted. Hidden id
 * edits follow the box and account combos, and the checks, the SQL and the printing read those
 * edits. After construction either yeniHareket or mevcutHareket fills the form; saving and
 * deleting then hand callbacks to the core save functions.
 */
#include "cashbank/uKasaIslem.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "cashbank/gelirgider.h"
#include "cashbank/kasaislem.h"
#include "cashbank/uGelirGiderAdi.h"
#include "core/formutils.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace cashbank {

// Points at the form constructed last, not at every open one.
TfrmKasaIslem *frmKasaIslem = nullptr;

// Replaceable display step: barYazdirClick prepares the report and leaves showing it to this
// function, which opens a preview unless something else is assigned.
std::function<void(report::Report &, QWidget *)> TfrmKasaIslem::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

// The parameter numbers are shared with UpdateSql: param0 to param14 mean the same columns in
// both, and only the last two differ, creation user and time here, edit user and time there. A
// column added to one must keep this numbering in the other, because one parameter list feeds
// both. The returned ID becomes the link of the account posting.
const QString InsertSql = QStringLiteral(
    "INSERT INTO TBLKASAHAR (KASAID,DNMID,CARIID,HRKKOD,TARIH,SAAT,EVRAKNO,ISLEMADI,BORC,ALACAK,"
    "DOVIZ,GCKOD,ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,"
    ":param5,:param6,:param7,:param8,:param9,:param10,:param11,:param12,:param13,:param14,:param15,:param16) "
    "RETURNING ID");
const QString UpdateSql = QStringLiteral(
    "UPDATE TBLKASAHAR SET KASAID=:param0,DNMID=:param1,CARIID=:param2,HRKKOD=:param3,TARIH=:param4,SAAT=:param5,"
    "EVRAKNO=:param6,ISLEMADI=:param7,BORC=:param8,ALACAK=:param9,DOVIZ=:param10,GCKOD=:param11,"
    "ACIKLAMA=:param12,ILGILINOT=:param13,ISLEMTIPI=:param14,EDITUSER=:param15,EDITDATE=:param16 WHERE ID=:KHID");
// HRKKOD sits at param2 here and is absent from CariUpdateSql, so every later column is numbered
// one higher than in the update; the save maps between the two.
const QString CariInsertSql = QStringLiteral(
    "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,EVRAKNO,ISLEMADI,"
    "BORC,ALACAK,DOVIZ,GCKOD,ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,"
    ":param3,:param4,:param5,:param6,:param7,:param8,:param9,:param10,:param11,:param12,:param13,:param14,:param15,"
    ":param16,:param17) RETURNING ID");
// Finds the posting by the cash row it belongs to, not by its own ID. HRKKOD is not in the list,
// so an edited posting keeps the code it was given at insert.
const QString CariUpdateSql = QStringLiteral(
    "UPDATE TBLCARIHAR SET CARIID=:param0,DNMID=:param1,TARIH=:param2,SAAT=:param3,MODULID=:param4,"
    "MODULADI=:param5,EVRAKNO=:param6,ISLEMADI=:param7,BORC=:param8,ALACAK=:param9,DOVIZ=:param10,"
    "GCKOD=:param11,ACIKLAMA=:param12,ILGILINOT=:param13,ISLEMTIPI=:param14,SAVEUSER=:param15,SAVEDATE=:param16 "
    "WHERE (MODULID=:MDLID) and (MODULADI='Kasa')");

// Empty or non-numeric text gives 0, which this form treats as "no record".
qint64 idOf(const QLineEdit *e) { return e->text().trimmed().toLongLong(); }

} // namespace

// Builds the widgets, ties the hidden ids to the combos and loads the lookups. The kind is still
// unknown here, so the result is a neutral form that one of the two fill methods must complete.
TfrmKasaIslem::TfrmKasaIslem(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmKasaIslem"));
    setWindowTitle(QStringLiteral("KASA İŞLEM"));
    // The form deletes itself when closed, so a pointer kept by a caller is valid only while the
    // window is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    frmKasaIslem = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngKasaIslem"));
    barFisAdi = core::komut(bar, QStringLiteral("barFisAdi"), QStringLiteral("İşlem"));
    // Never clickable: the action serves as a caption that turuUygula sets to the kind's slip
    // name.
    barFisAdi->setEnabled(false);
    core::islemKomutlari(bar, barYeni, barKaydet, barSil, barYazdir, barKapat);

    gbUnvanSirket = core::adli(new QGroupBox(this), "gbUnvanSirket");
    txtUnvanSirket = core::adli(new ui::LookupCombo(gbUnvanSirket), "txtUnvanSirket");
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setSource(accounts::cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    txtUnvanSirket->setToolTip(QStringLiteral("Cari Kayıt Seçimi [F12]"));
    txtSonBakiye = core::adli(new ui::AmountEdit(gbUnvanSirket), "txtSonBakiye");
    txtSonBakiye->setReadOnly(true);
    txtSonBakiye->setEnabled(false);
    txtSonBakiye->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    auto *gu = new QGridLayout(gbUnvanSirket);
    gu->addWidget(new QLabel(QStringLiteral("Cari"), gbUnvanSirket), 0, 0);
    gu->addWidget(txtUnvanSirket, 0, 1);
    gu->addWidget(new QLabel(QStringLiteral("Bakiye"), gbUnvanSirket), 1, 0);
    gu->addWidget(txtSonBakiye, 1, 1);

    txtKasaAdi = core::adli(new ui::LookupCombo(this), "txtKasaAdi");
    txtKasaAdi->setCharCase(ui::CharCase::Upper);
    txtKasaAdi->setSource(kasaLookupModel(), QStringLiteral("ID"), QStringLiteral("KASAADI"));
    txtKayitKodu = core::adli(new ui::TextEdit(this), "txtKayitKodu");
    txtKayitKodu->setReadOnly(true);
    txtKayitKodu->setMaxLength(20);
    txtKayitKodu->setFocusPolicy(Qt::NoFocus);
    txtTarih = core::adli(new ui::DateEdit(this), "txtTarih");
    txtSaat = core::adli(new ui::TimeEdit(this), "txtSaat");
    lblKasaTutar = core::adli(new QLabel(QStringLiteral("Toplam Tutar"), this), "lblKasaTutar");
    txtTopTutar = core::adli(new ui::AmountEdit(this), "txtTopTutar");
    txtTopTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(accounts::dovizSimgeleri());
    txtParaAdi->setFocusPolicy(Qt::NoFocus);
    lblEvrakNo = core::adli(new QLabel(QStringLiteral("Evrak No"), this), "lblEvrakNo");
    txtEvrakNo = core::adli(new ui::TextEdit(this), "txtEvrakNo");
    txtEvrakNo->setMaxLength(20);
    lblKasaIslemAdi = core::adli(new QLabel(QStringLiteral("İşlem Adı"), this), "lblKasaIslemAdi");
    txtIslemAdi = core::adli(new ui::LookupCombo(this), "txtIslemAdi");
    // A name outside the list is allowed because the save stores the text of this box, not a key.
    txtIslemAdi->setFreeText(true);
    btnIslemAdi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnIslemAdi");
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could open the
    // name editor.
    btnIslemAdi->setAutoDefault(false);
    txtAciklama = core::notKutusu(this, "txtAciklama");
    lblIlgiliNot = core::adli(new QLabel(QStringLiteral("İlgili Not"), this), "lblIlgiliNot");
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot");
    rbKasaAcilis = core::adli(new ui::RadioGroup(this), "rbKasaAcilis");
    rbKasaAcilis->setTitle(QStringLiteral("Açılış İşlemi"));
    rbKasaAcilis->setItems({QStringLiteral("Toplam Çıkış"), QStringLiteral("Toplam Giriş")});
    rbKasaAcilis->setColumns(2);
    // Index 1 is total in and index 0 total out; the save tests for 0 and loading sets the same
    // numbers, so the item order must not change.
    rbKasaAcilis->setItemIndex(1);
    rbKasaAcilis->hide();
    // These edits hold ids and the kind as text. The form is their parent, so Qt deletes them with
    // it.
    for (QLineEdit **e : {&EditKasaID, &EditKasaHarID, &EditIslemAdi, &EditCariID, &EditCariHrktID}) {
        *e = new QLineEdit(this);
        (*e)->hide();
    }
    EditKasaID->setObjectName(QStringLiteral("EditKasaID"));
    EditKasaHarID->setObjectName(QStringLiteral("EditKasaHarID"));
    EditIslemAdi->setObjectName(QStringLiteral("EditIslemAdi"));
    EditCariID->setObjectName(QStringLiteral("EditCariID"));
    EditCariHrktID->setObjectName(QStringLiteral("EditCariHrktID"));
    // Zero means that no account posting was handed over; barSilClick looks for a value above
    // zero.
    EditCariHrktID->setText(QStringLiteral("0"));

    core::FormSatirlari g(this);
    g.satir(QStringLiteral("Kasa Adı"), txtKasaAdi);
    g.satir(QStringLiteral("Kayıt Kodu"), txtKayitKodu);
    g.tarihSaat(QStringLiteral("İşlem Tarihi"), txtTarih, txtSaat);
    g.satir(lblKasaTutar, txtTopTutar, txtParaAdi);
    g.satir(lblEvrakNo, txtEvrakNo);
    g.satir(lblKasaIslemAdi, txtIslemAdi, btnIslemAdi);
    g.satir(QStringLiteral("Açıklama"), txtAciklama);
    g.satir(lblIlgiliNot, txtIlgiliNot);
    g.layout()->addWidget(rbKasaAcilis, g.sira(), 1);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addWidget(gbUnvanSirket);
    box->addLayout(g.layout());
    box->addStretch();

    core::islemKomutlariniBagla(this, barYeni, barKaydet, barSil, barYazdir, barKapat, [this] { barYeniClick(); },
                                [this] { barKaydetClick(); }, [this] { barSilClick(); }, [this] { barYazdirClick(); });
    connect(btnIslemAdi, &QPushButton::clicked, this, [this] { btnIslemAdiClick(); });
    // The one rule for hidden ids: emptying a box empties its id, so nothing is written for a removed choice.
    ui::bindKeyEdit(txtKasaAdi, EditKasaID);
    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    // bakiyeGoster reads EditCariID and not the combo, so the id has to be up to date first. Qt
    // runs slots in the order they were connected, which is why this stays below the bindKeyEdit
    // call.
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] { bakiyeGoster(); });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });

    // The entry names depend on the kind, which is still empty while the constructor runs, so
    // loading them is passed on as a callback.
    core::islemFormuOlaylari(this, [this] {
        islemAdlariniYukle();
        txtTopTutar->setFocus();
    }, txtUnvanSirket);
    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtUnvanSirket), static_cast<QObject *>(txtParaAdi),
                       static_cast<QObject *>(txtIslemAdi), static_cast<QObject *>(txtTarih),
                       static_cast<QObject *>(txtKasaAdi)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    try {
        accounts::cariLookupYenile();
        kasaLookupYenile();
    } catch (const std::exception &) {
        // Empty lookups; the save refuses a missing box or account.
    }
}

TfrmKasaIslem::~TfrmKasaIslem()
{
    // With two forms open the pointer belongs to the newer one: closing the older must leave it
    // alone, and only the form it names may clear it.
    if (frmKasaIslem == this)
        frmKasaIslem = nullptr;
}

QString TfrmKasaIslem::kod() const { return EditIslemAdi->text().trimmed(); }

// Shapes the form for the kind in EditIslemAdi; `duzenleme` selects the edit title and height over
// those of a new movement. An unknown code leaves the form as it was.
void TfrmKasaIslem::turuUygula(bool duzenleme)
{
    const KasaIslemTuru *t = kasaIslemTuru(kod());
    if (!t)
        return;
    setWindowTitle(duzenleme ? t->duzenleBaslik : t->baslik);
    // Only a new movement gets the kind's own amount label; an edited one keeps the text from the
    // constructor.
    if (!duzenleme)
        lblKasaTutar->setText(t->tutarEtiketi);
    barFisAdi->setText(t->fisAdi);
    // An opening entry (KA) has no entry name, document number or related note. It shows the
    // in/out choice instead, since its direction is picked by the user.
    const bool acilis = t->kod == QLatin1String("KA");
    rbKasaAcilis->setVisible(acilis);
    for (QWidget *w : {static_cast<QWidget *>(lblKasaIslemAdi), static_cast<QWidget *>(txtIslemAdi),
                       static_cast<QWidget *>(btnIslemAdi), static_cast<QWidget *>(lblIlgiliNot),
                       static_cast<QWidget *>(txtIlgiliNot), static_cast<QWidget *>(lblEvrakNo),
                       static_cast<QWidget *>(txtEvrakNo)})
        w->setVisible(!acilis);
    gbUnvanSirket->setVisible(t->cari);
    resize(560, duzenleme ? t->duzenleYukseklik : t->yukseklik);
}

// Prepares an unsaved movement. The kind goes in first because the layout, the account choice and
// the entry names follow from it. An id of 0 leaves the box or account combo empty.
void TfrmKasaIslem::yeniHareket(const QString &k, qint64 kasaId, qint64 cariId)
{
    EditIslemAdi->setText(k.trimmed());
    const KasaIslemTuru *t = kasaIslemTuru(k);
    // For a kind without an account `cariId` is ignored, so no hidden account id is left behind.
    if (t && t->cari)
        txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    txtKasaAdi->setValue(kasaId == 0 ? QVariant() : QVariant(kasaId));
    const int d = accounts::varsayilanDovizIndex();
    // A negative index means there is no usable default currency; the combo then stays on its
    // current entry.
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    turuUygula(false);
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    // Called directly because the change signals stay silent when the currency index is already
    // the default and no account was set.
    bakiyeGoster();
}

// Loads a stored movement for editing or, with `silme`, for deletion. Every false return comes
// before the first field is touched: no data module, no read permission, no such row or an unknown
// kind. `cariHrktId` is only kept for barSilClick.
bool TfrmKasaIslem::mevcutHareket(qint64 kasaHarId, bool silme, qint64 cariHrktId)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    kasaSorgulariniKaydet();
    db::Query &q = core::frmDmDac->query(Sorgu::QryKasaHarBul);
    // The query object belongs to the data module and is reused, so it is closed before its
    // parameter changes and again once the rows are held in `rows`.
    q.close();
    q.setParam(QStringLiteral("KHID"), kasaHarId);
    const db::RowSet rows = q.openAll();
    q.close();
    if (rows.isEmpty())
        return false;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    const QString k = v("ISLEMKODU").toString().trimmed();
    if (!kasaIslemTuru(k))
        return false;
    EditIslemAdi->setText(k);
    // A null CARIID becomes an empty choice and not account 0; the box below is handled the same
    // way.
    if (kasaIslemTuru(k)->cari)
        txtUnvanSirket->setValue(v("CARIID").isNull() ? QVariant() : QVariant(v("CARIID").toInt64()));
    EditKasaHarID->setText(QString::number(kasaHarId));
    // A save or delete is refused once another station changed the record after this load.
    core::rememberLoaded(EditKasaHarID, core::RecordStamp::of(rows, 0));
    txtKayitKodu->setText(v("HRKKOD").toString().trimmed());
    txtTarih->setDate(v("TARIH").toDate());
    txtSaat->setStoredTime(v("SAAT").toTime());
    txtKasaAdi->setValue(v("KASAID").isNull() ? QVariant() : QVariant(v("KASAID").toInt64()));
    txtEvrakNo->setText(v("EVRAKNO").toString().trimmed());
    const QString islemAdi = v("ISLEMADI").toString().trimmed();
    txtIslemAdi->setValue(islemAdi.isEmpty() ? QVariant() : QVariant(islemAdi));
    // The stored name may be missing from the list, which leaves the combo null. Putting it in as
    // text keeps it visible and stops the next save from writing an empty name over it.
    if (txtIslemAdi->isNull())
        txtIslemAdi->setEditText(islemAdi);
    const int d = accounts::dovizIndex(v("DOVIZ").toString());
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtAciklama->setText(v("ACIKLAMA").toString().trimmed());
    txtIlgiliNot->setText(v("ILGILINOT").toString().trimmed());
    // The amount stands in one of two columns: GCKOD "C" reads BORC, anything else ALACAK. A row
    // with "C" and BORC 250 therefore shows 250 and sets the opening choice to index 0, total out.
    const bool cikis = v("GCKOD").toString().trimmed() == QLatin1String("C");
    txtTopTutar->setRawValue(accounts::para(cikis ? v("BORC").toDouble() : v("ALACAK").toDouble()).raw());
    rbKasaAcilis->setItemIndex(cikis ? 0 : 1);
    EditCariHrktID->setText(QString::number(cariHrktId));
    turuUygula(true);
    barYeni->setEnabled(false);
    // Save and delete exclude each other: a form opened for deletion cannot save, and one opened
    // for editing cannot delete. New is off in both cases.
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    bakiyeGoster();
    return true;
}

// The flag `gelir` picks between the income and expense names. An opening entry has no name, so
// its list is not filled.
void TfrmKasaIslem::islemAdlariniYukle()
{
    const KasaIslemTuru *t = kasaIslemTuru(kod());
    if (t && t->kod != QLatin1String("KA"))
        islemAdlariniDoldur(*txtIslemAdi, t->gelir);
}

// Shows the account's balance in the selected currency; with no account chosen the id passed on is
// 0.
void TfrmKasaIslem::bakiyeGoster()
{
    accounts::bakiyeGoster(*txtSonBakiye, idOf(EditCariID), txtParaAdi->currentIndex());
}

// Starts another movement of the same kind: box, account, currency and the opening choice stay,
// while the record id, code, texts and amount are emptied and the date and time move to now.
void TfrmKasaIslem::barYeniClick()
{
    EditKasaHarID->clear();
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
    txtAciklama->setFocus();
}

// The save's field check: false stops it after a message. Missing box and missing account are
// refusals, while the limit check at the end only warns and cannot change the result.
bool TfrmKasaIslem::alanKontrolleri()
{
    const QString kasa = EditKasaID->text().trimmed();
    // Both empty text and "0" count as no box.
    if (kasa.isEmpty() || kasa == QLatin1String("0")) {
        ui::showMessage(QStringLiteral("KASA Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi Girişi"),
                        QMessageBox::Warning);
        return false;
    }
    const QString k = kod();
    const bool cari = k == QLatin1String("KO") || k == QLatin1String("KT");
    if (cari && EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi Girişi"),
                        QMessageBox::Warning);
        return false;
    }
    // An emptied amount is turned into a real 0 so that the limit check and the write read a
    // defined value.
    if (txtTopTutar->isEmptyText())
        txtTopTutar->setRawValue(0);
    // Limits are looked at for KO only, and only with a data module present.
    if (k == QLatin1String("KO") && core::frmDmDac) {
        try {
            const qint64 cariId = idOf(EditCariID);
            const accounts::BakiyeLimitleri limit = accounts::cariLimitleri(*core::frmDmDac, cariId);
            // With no limit set there is nothing to compare, so the balance queries are skipped.
            if (!limit.hicbiri() && cariId != 0) {
                // An edited payment is already in the balance through its posting: not counted twice.
                qint64 postingId = 0;
                // A new movement has id 0, skips this search and leaves postingId at 0, so no
                // posting is named for exclusion.
                if (const qint64 harId = idOf(EditKasaHarID)) {
                    db::Query q(core::frmDmDac->FDTransSORGU,
                                QStringLiteral("select ID from TBLCARIHAR where (MODULID=:MID) and (MODULADI=:MAD)"));
                    q.setParam(QStringLiteral("MID"), harId);
                    q.setParam(QStringLiteral("MAD"), KasaTur::ModulAdi::Kasa);
                    q.open();
                    if (q.next())
                        postingId = q.value(0).toInt64();
                    q.close();
                }
                const int d = txtParaAdi->currentIndex();
                // If the balance of 1,000 already contains this payment's posting of 200, the
                // value used here is 800, and the amount now in the form, say 300, is passed to
                // the limit test separately.
                const decimal::Decimal bakiye =
                    accounts::bakiyeSatirHaric(*core::frmDmDac, cariId, accounts::dovizKodu(d), postingId);
                if (auto uyari = accounts::limitUyarisi(limit, d, bakiye, decimal::Decimal::fromRaw(txtTopTutar->rawValue())))
                    ui::showMessage(*uyari, accounts::LimitUyariBasligi, QMessageBox::Warning);
            }
        } catch (const std::exception &) {
            // The warning only informs; the save goes on and reports its own failure.
        }
    }
    return true;
}

// Builds the save request and runs it. The `write` callback stores the cash row first, because the
// account posting needs its id as the link.
void TfrmKasaIslem::barKaydetClick()
{
    // Text still being typed is taken over first: a toolbar click may leave the focus in the
    // field, and the ids, date and time read below would then be the old ones.
    txtKasaAdi->post();
    txtUnvanSirket->post();
    txtTarih->post();
    txtSaat->post();
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.idEdit = EditKasaHarID;
    r.table = QStringLiteral("TBLKASAHAR");
    // The write callback puts a newly drawn code into this field; after a rollback that code was
    // never stored, so the previous text has to return.
    r.restoreOnRollback = {txtKayitKodu};
    const QString k = kod();
    const KasaIslemTuru *tur = kasaIslemTuru(k);
    const bool cari = tur && tur->cari;
    // Lists the card rows the movement refers to: its box and, for account kinds, its account. An
    // id of 0 is left out.
    if (const qint64 kasaId = idOf(EditKasaID))
        r.cards.append({QStringLiteral("TBLKASAKAYIT"), kasaId});
    if (cari && idOf(EditCariID) != 0)
        r.cards.append({QStringLiteral("TBLCARIKAYIT"), idOf(EditCariID)});
    r.fieldChecks = [this] { return alanKontrolleri(); };
    // The kind and the account flag are captured as values, while amounts, ids and texts are read
    // from the widgets when the callback runs.
    r.write = [this, k, cari](core::SaveWriter &w) {
        const core::Session &s = core::session();
        // kasaSatir decides which side the amount goes to and the direction code. The second
        // argument carries the opening choice, true for total out.
        const KasaSatir satir = kasaSatir(k, rbKasaAcilis->itemIndex() == 0);
        const double tutar = decimal::Decimal::fromRaw(txtTopTutar->rawValue()).toDouble();
        const bool borc = satir.taraf == KasaTur::Taraf::Borc;
        const qint64 cariId = idOf(EditCariID);
        const QString doviz = accounts::dovizKodu(txtParaAdi->currentIndex());
        // Only a new movement draws a code; an edited one writes back the code it was loaded with.
        if (!w.editing())
            txtKayitKodu->setText(w.nextCode(QStringLiteral("TBLKASAHAR")));
        // One list serves both statements. The side not used is null rather than 0: 150 on the
        // BORC side gives param8 = 150 and param9 = null, and the other side is the reverse. For
        // kinds without an account param2 is null too.
        core::Params p = {
            {QStringLiteral("param0"), idOf(EditKasaID)},
            {QStringLiteral("param1"), s.DonemID},
            {QStringLiteral("param2"), cari ? db::Value(cariId) : db::Value()},
            {QStringLiteral("param3"), txtKayitKodu->trimmedText()},
            {QStringLiteral("param4"), core::dateParam(txtTarih->date())},
            {QStringLiteral("param5"), core::timeParam(txtSaat->storedTime())},
            {QStringLiteral("param6"), txtEvrakNo->trimmedText()},
            {QStringLiteral("param7"), txtIslemAdi->text().trimmed()},
            {QStringLiteral("param8"), borc ? db::Value(tutar) : db::Value()},
            {QStringLiteral("param9"), borc ? db::Value() : db::Value(tutar)},
            {QStringLiteral("param10"), doviz},
            {QStringLiteral("param11"), satir.gcKod},
            {QStringLiteral("param12"), txtAciklama->trimmedText()},
            {QStringLiteral("param13"), txtIlgiliNot->trimmedText()},
            {QStringLiteral("param14"), k},
            {QStringLiteral("param15"), s.KullaniciAdi},
            {QStringLiteral("param16"), core::auditTime()},
        };
        qint64 harId = 0;
        if (!w.editing()) {
            // The new id goes into the hidden edit so that printing and deleting from this form
            // find the stored row.
            harId = w.insertLarge(InsertSql, p);
            EditKasaHarID->setText(QString::number(harId));
        } else {
            harId = idOf(EditKasaHarID);
            // KHID is added only here because the insert statement has no such parameter.
            p.emplace_back(QStringLiteral("KHID"), harId);
            w.updateRecord(UpdateSql, p);
        }
        if (!cari)
            return;
        // The account posting: the same amount on the account's side of the kind, linked to the cash row.
        const db::Value borcDeger = borc ? db::Value(tutar) : db::Value();
        const db::Value alacakDeger = borc ? db::Value() : db::Value(tutar);
        // The posting carries both an update statement and an insert callback, so writePosting has
        // what it needs for either case. Module id and name together identify the cash row it
        // belongs to.
        core::PostingWrite pw;
        pw.table = QStringLiteral("TBLCARIHAR");
        pw.moduleId = harId;
        pw.moduleName = KasaTur::ModulAdi::Kasa;
        pw.updateSql = CariUpdateSql;
        pw.updateParams = {
            {QStringLiteral("param0"), cariId},
            {QStringLiteral("param1"), s.DonemID},
            {QStringLiteral("param2"), core::dateParam(txtTarih->date())},
            {QStringLiteral("param3"), core::timeParam(txtSaat->storedTime())},
            {QStringLiteral("param4"), harId},
            {QStringLiteral("param5"), KasaTur::ModulAdi::Kasa},
            {QStringLiteral("param6"), txtEvrakNo->trimmedText()},
            {QStringLiteral("param7"), txtIslemAdi->text().trimmed()},
            {QStringLiteral("param8"), borcDeger},
            {QStringLiteral("param9"), alacakDeger},
            {QStringLiteral("param10"), doviz},
            {QStringLiteral("param11"), satir.gcKod},
            {QStringLiteral("param12"), txtAciklama->trimmedText()},
            {QStringLiteral("param13"), txtIlgiliNot->trimmedText()},
            {QStringLiteral("param14"), k},
            {QStringLiteral("param15"), s.KullaniciAdi},
            {QStringLiteral("param16"), core::auditTime()},
        };
        // The callback owns this copy, so it does not refer to `pw`, the object it is stored in.
        const core::Params ortak = pw.updateParams;
        pw.insert = [ortak](core::SaveWriter &yazici, const QString &kod) {
            // Fetches a value of the update list by its parameter name; a name that is not there
            // yields a null value, so a mistyped one would be written as null without an error.
            auto deger = [&ortak](const char *ad) {
                for (const auto &pr : ortak)
                    if (pr.first == QLatin1String(ad))
                        return pr.second;
                return db::Value();
            };
            // Moves the update's values into the insert's numbering. The posting's code takes
            // param2, so everything after it shifts by one: BORC is param8 in the update and
            // param9 here, and the date goes from param2 to param3.
            yazici.insert(CariInsertSql, {
                                             {QStringLiteral("param0"), deger("param0")},
                                             {QStringLiteral("param1"), deger("param1")},
                                             {QStringLiteral("param2"), kod},
                                             {QStringLiteral("param3"), deger("param2")},
                                             {QStringLiteral("param4"), deger("param3")},
                                             {QStringLiteral("param5"), deger("param4")},
                                             {QStringLiteral("param6"), deger("param5")},
                                             {QStringLiteral("param7"), deger("param6")},
                                             {QStringLiteral("param8"), deger("param7")},
                                             {QStringLiteral("param9"), deger("param8")},
                                             {QStringLiteral("param10"), deger("param9")},
                                             {QStringLiteral("param11"), deger("param10")},
                                             {QStringLiteral("param12"), deger("param11")},
                                             {QStringLiteral("param13"), deger("param12")},
                                             {QStringLiteral("param14"), deger("param13")},
                                             {QStringLiteral("param15"), deger("param14")},
                                             {QStringLiteral("param16"), deger("param15")},
                                             {QStringLiteral("param17"), deger("param16")},
                                         });
        };
        // Uses the same writer as the cash row, so both belong to one save.
        w.writePosting(pw);
    };
    const core::SaveOutcome o = core::saveRecord(r);
    // The balance is read again after a finished and after a failed save; any other outcome leaves
    // the shown figure.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        bakiyeGoster();
}

// Deletes by one of two routes: the cash row together with its postings, or a lone account posting
// when the form holds no cash row id.
void TfrmKasaIslem::barSilClick()
{
    const qint64 harId = idOf(EditKasaHarID);
    const qint64 cariHrktId = idOf(EditCariHrktID);
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    // With an empty EditKasaHarID and 57 in EditCariHrktID, row 57 of TBLCARIHAR is removed by its
    // own ID, as there is no cash row id to search by.
    if (harId == 0 && cariHrktId > 0) {
        // An account posting of "Kasa" whose cash row is gone, opened from the account statement.
        r.table = QStringLiteral("TBLCARIHAR");
        r.recordId = QString::number(cariHrktId);
        r.write = [cariHrktId](core::SaveWriter &w) {
            w.remove(QStringLiteral("delete from TBLCARIHAR where (ID=:CHID)"), {{QStringLiteral("CHID"), cariHrktId}});
        };
        core::deleteRecord(r);
        return;
    }
    r.idEdit = EditKasaHarID;
    r.table = QStringLiteral("TBLKASAHAR");
    const bool cari = kasaIslemTuru(kod()) && kasaIslemTuru(kod())->cari;
    r.write = [harId, cari](core::SaveWriter &w) {
        // Without a cash row id there is nothing to address, so the callback ends without
        // deleting.
        if (harId == 0)
            return;
        // The postings go first, while the cash row they point to still exists. They are found by
        // module id and name, so several rows linked to the same movement would be covered.
        if (cari)
            w.removePostings(QStringLiteral("TBLCARIHAR"), harId, KasaTur::ModulAdi::Kasa);
        w.remove(QStringLiteral("delete from TBLKASAHAR where (ID=:KHARID)"), {{QStringLiteral("KHARID"), harId}});
    };
    core::deleteRecord(r);
}

// Opens the editor of income or expense names, matching the kind. It does nothing for an opening
// entry or an unknown kind, which have no names to edit.
void TfrmKasaIslem::btnIslemAdiClick()
{
    const KasaIslemTuru *t = kasaIslemTuru(kod());
    if (!t || t->kod == QLatin1String("KA"))
        return;
    QDialog *editor = t->gelir ? static_cast<QDialog *>(new TfrmGelirIslemAdi(this))
                               : static_cast<QDialog *>(new TfrmGiderIslemAdi(this));
    editor->exec();
    // exec blocks until the editor closes, so names changed there appear in the list right away.
    islemAdlariniYukle();
}

// Returns the report ready to show, or null when the movement is unsaved, reading is not possible
// or the report component is missing. The movement is read from the database, so unsaved edits on
// the form are not printed, whereas the balance follows the account and currency now selected.
// Exceptions from the reads are left to barYazdirClick.
report::Report *TfrmKasaIslem::yazdirmaHazirla()
{
    if (EditKasaID->text().trimmed().isEmpty() || EditKasaHarID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır."), QString());
        return nullptr;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    kasaSorgulariniKaydet();
    accounts::sorgulariKaydet();
    core::TfrmDmDac &dm = *core::frmDmDac;
    // Runs a named query to its end and wraps the rows in a dataset that is shared with the
    // report.
    auto oku = [&dm](const QString &ad, const core::Params &p) {
        return std::make_shared<report::RowSetDataSet>(dm.okuHepsi(ad, p));
    };
    report::Report *rep = core::reportComponent(QStringLiteral("rpKasaKayitYaz"));
    if (!rep)
        return nullptr;
    auto harBul = oku(Sorgu::QryKasaHarBul, {{QStringLiteral("KHID"), idOf(EditKasaHarID)}});
    auto bakiye = oku(accounts::Sorgu::QryCariBakiyeTek,
                      {{QStringLiteral("CID"), idOf(EditCariID)},
                       {QStringLiteral("DV"), accounts::dovizKodu(txtParaAdi->currentIndex())}});
    auto sirket = oku(accounts::Sorgu::QrySirAdresBil, {});
    // The report component is fetched by name and may still hold the datasets of an earlier print,
    // so they are released before the template is loaded and the new ones bound.
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, QStringLiteral("rpKasaKayitYaz.fr3"));
    // These dataset names are how the template refers to its data; renaming one here needs the
    // same change in the template.
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), sirket);
    rep->bindDataSet(QStringLiteral("dbKasaHarBul"), harBul);
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), bakiye);
    // The template is a separate file and may lack this object, so it is tested before its text is
    // set.
    if (rep->hasObject(QStringLiteral("KasaKodAd")))
        rep->setText(QStringLiteral("KasaKodAd"), txtKasaAdi->text());
    return rep;
}

// Turns any failure while preparing or showing the report into one message. A null report needs no
// further message here.
void TfrmKasaIslem::barYazdirClick()
{
    try {
        if (report::Report *rep = yazdirmaHazirla())
            raporGoster(*rep, this);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Rapor hazırlanamadı."), QString(), QMessageBox::Warning);
    }
}

// Opens a new movement of the given kind and returns at once without waiting for the user. Without
// an owner the main form takes that role.
TfrmKasaIslem *kasaIslemAc(QWidget *sahip, const QString &kod, qint64 kasaId, qint64 cariId)
{
    auto *f = new TfrmKasaIslem(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    // Must come before the centring below, because turuUygula resizes the form and the position is
    // worked out from that size.
    f->yeniHareket(kod, kasaId, cariId);
    // Without a main form there is nothing to centre on, and the window system chooses the place.
    if (QWidget *ana = core::frmAnaForm) {
        const QRect g = ana->frameGeometry();
        f->move(g.center() - QPoint(f->width() / 2, f->height() / 2));
    }
    f->show();
    return f;
}

} // namespace cashbank
