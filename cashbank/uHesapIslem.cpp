/*
 * Enters, changes, deletes and prints one bank movement, together with the posting it makes on a
 * customer account when its kind involves one. The kind code in a hidden box decides captions,
 * visible fields, debit or credit side and whether there is a posting. Hidden boxes also carry the
 * ids of the bank row, the bank account, the customer account and the posting, and saving and
 * deleting read them from there. A form is filled by yeniHareket or mevcutHareket; barKaydetClick
 * then describes the save as a request whose write step stores the bank row first and the posting
 * second, linked by the bank row's id.
 */
#include "cashbank/uHesapIslem.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/bankayardim.h"
#include "cashbank/gelirgider.h"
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

// The entry form opened last. Several can be open at once, so this need not be the one the user is
// working in.
TfrmHesapIslem *frmHesapIslem = nullptr;

// Shared by all entry forms and read at each print; assign another function to send the report
// somewhere other than the preview.
std::function<void(report::Report &, QWidget *)> TfrmHesapIslem::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

using ledgers::banka::Taraf;
using ledgers::banka::ModulAdi::BankaHesap;

// The parameters follow the column order, so a new column means renumbering here, in UpdateSql and
// in the list built by barKaydetClick.
const QString InsertSql = QStringLiteral(
    "INSERT INTO TBLBNKHESAPHAR (HESAPID,DNMID,CARIID,HRKKOD,TARIH,SAAT,EVRAKNO,BORC,ALACAK,DOVIZ,GCKOD,ISLEMADI,"
    "ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:param0,:param1,:param2,:param3,:param4,:param5,"
    ":param6,:param7,:param8,:param9,:param10,:param11,:param12,:param13,:param14,:param15,:param16) RETURNING ID");
// Uses the same numbers as InsertSql so that one parameter list serves both. Only the last two
// change target: param15 and param16 go to SAVEUSER and SAVEDATE on insert, to EDITUSER and
// EDITDATE here.
const QString UpdateSql = QStringLiteral(
    "UPDATE TBLBNKHESAPHAR SET HESAPID=:param0,DNMID=:param1,CARIID=:param2,HRKKOD=:param3,TARIH=:param4,"
    "SAAT=:param5,EVRAKNO=:param6,BORC=:param7,ALACAK=:param8,DOVIZ=:param9,GCKOD=:param10,ISLEMADI=:param11,"
    "ACIKLAMA=:param12,ILGILINOT=:param13,ISLEMTIPI=:param14,EDITUSER=:param15,EDITDATE=:param16 WHERE ID=:HHID");
// c2 is the posting's own code. It is missing from the common list in barKaydetClick and added
// only when a posting is inserted.
const QString CariInsertSql = QStringLiteral(
    "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,MODULID,MODULADI,EVRAKNO,BORC,ALACAK,DOVIZ,GCKOD,"
    "ISLEMADI,ACIKLAMA,ILGILINOT,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:c0,:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8,:c9,"
    ":c10,:c11,:c12,:c13,:c14,:c15,:c16,:c17) RETURNING ID");
// The posting keeps its own code; the editing user and time go into SAVEUSER/SAVEDATE, as the ledger has it.
const QString CariUpdateSql = QStringLiteral(
    "UPDATE TBLCARIHAR SET CARIID=:c0,DNMID=:c1,TARIH=:c3,SAAT=:c4,MODULID=:c5,MODULADI=:c6,EVRAKNO=:c7,BORC=:c8,"
    "ALACAK=:c9,DOVIZ=:c10,GCKOD=:c11,ISLEMADI=:c12,ACIKLAMA=:c13,ILGILINOT=:c14,ISLEMTIPI=:c15,SAVEUSER=:c16,"
    "SAVEDATE=:c17 WHERE (MODULID=:MDLID) and (MODULADI='Banka Hesap')");

// Names the widget and returns it with its own type, so creating, naming and assigning fit in one
// expression.
template <class T> T *adli(T *w, const char *ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}

// A note box of at most 300 characters in which Return does not start a new line.
ui::MemoEdit *memo(QWidget *form, const char *ad)
{
    auto *m = adli(new ui::MemoEdit(form), ad);
    m->setMaxLength(300);
    m->setWantReturns(false);
    m->setFixedHeight(46);
    return m;
}

// The account posting of a bank row (0 when there is none).
qint64 kayitId(qint64 hesapHarId)
{
    // A movement not saved yet has no id and so can have no posting; the query is spared.
    if (hesapHarId == 0)
        return 0;
    // The query belongs to the accounts module, so bankaSorgulariniKaydet does not stand in for
    // this call.
    accounts::sorgulariKaydet();
    const db::RowSet r = sorguOku(accounts::Sorgu::QryCariHarModBul,
                             {{QStringLiteral("MID"), hesapHarId}, {QStringLiteral("MAD"), BankaHesap}});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("ID")).toInt64();
}

} // namespace

// Builds the form for every kind at once; turuUygula later hides what a kind does not use. The
// kind is still unknown here.
TfrmHesapIslem::TfrmHesapIslem(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmHesapIslem"));
    setWindowTitle(QStringLiteral("HESAP İŞLEM"));
    // Closing destroys the form, so pointers to it are valid only while it is open.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    frmHesapIslem = this;
    bankaSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("barMngHesapIslem"));
    barFisAdi = core::komut(bar, QStringLiteral("barFisAdi"), QStringLiteral("İşlem"));
    // Serves as a label in the tool bar: turuUygula writes the kind's voucher name on it, and it
    // cannot be clicked.
    barFisAdi->setEnabled(false);
    core::islemKomutlari(bar, barYeni, barKaydet, barSil, barYazdir, barKapat);

    gbUnvanSirket = adli(new QGroupBox(this), "gbUnvanSirket");
    txtUnvanSirket = adli(new ui::LookupCombo(gbUnvanSirket), "txtUnvanSirket");
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setSource(accounts::cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    txtSonBakiye = adli(new ui::AmountEdit(gbUnvanSirket), "txtSonBakiye");
    txtSonBakiye->setReadOnly(true);
    txtSonBakiye->setEnabled(false);
    txtSonBakiye->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    auto *gl = new QGridLayout(gbUnvanSirket);
    gl->addWidget(new QLabel(QStringLiteral("Cari"), gbUnvanSirket), 0, 0);
    gl->addWidget(txtUnvanSirket, 0, 1);
    gl->addWidget(new QLabel(QStringLiteral("Bakiye"), gbUnvanSirket), 1, 0);
    gl->addWidget(txtSonBakiye, 1, 1);

    txtIslemBilgisi = adli(new ui::LookupCombo(this), "txtIslemBilgisi");
    txtIslemBilgisi->setCharCase(ui::CharCase::Upper);
    txtIslemBilgisi->setSource(hesapLookupModel(), QStringLiteral("ID"), QStringLiteral("BANKAADI"));
    EditBnkHesapID = adli(new QLineEdit(this), "EditBnkHesapID");
    txtKayitKodu = adli(new ui::TextEdit(this), "txtKayitKodu");
    txtKayitKodu->setReadOnly(true);
    txtKayitKodu->setMaxLength(20);
    txtKayitKodu->setFocusPolicy(Qt::NoFocus);
    txtTarih = adli(new ui::DateEdit(this), "txtTarih");
    txtSaat = adli(new ui::TimeEdit(this), "txtSaat");
    lblHesapTutar = adli(new QLabel(QStringLiteral("Toplam Tutar"), this), "lblHesapTutar");
    txtTopTutar = adli(new ui::AmountEdit(this), "txtTopTutar");
    txtTopTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtParaAdi = adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(accounts::dovizSimgeleri());
    lblEvrakNo = adli(new QLabel(QStringLiteral("Evrak No"), this), "lblEvrakNo");
    txtEvrakNo = adli(new ui::TextEdit(this), "txtEvrakNo");
    txtEvrakNo->setMaxLength(20);
    lblHesapIslemAdi = adli(new QLabel(QStringLiteral("İşlem Adı"), this), "lblHesapIslemAdi");
    txtIslemAdi = adli(new ui::LookupCombo(this), "txtIslemAdi");
    // Names outside the list are accepted; the list only offers suggestions. The limit of 30 is
    // the one the name editor uses.
    txtIslemAdi->setFreeText(true);
    txtIslemAdi->setMaxLength(30);
    btnIslemAdi = adli(new QPushButton(QStringLiteral("..."), this), "btnIslemAdi");
    // In a dialog Enter would otherwise press this button and open the name editor.
    btnIslemAdi->setAutoDefault(false);
    txtAciklama = memo(this, "txtAciklama");
    lblIlgiliNot = adli(new QLabel(QStringLiteral("İlgili Not"), this), "lblIlgiliNot");
    txtIlgiliNot = memo(this, "txtIlgiliNot");
    rbHesapAcilis = adli(new ui::RadioGroup(this), "rbHesapAcilis");
    rbHesapAcilis->setTitle(QStringLiteral("Açılış İşlemi"));
    // The order matters: index 0 is money out and 1 is money in, which the save and mevcutHareket
    // both rely on.
    rbHesapAcilis->setItems({QStringLiteral("Toplam Çıkış"), QStringLiteral("Toplam Giriş")});
    rbHesapAcilis->setColumns(2);
    rbHesapAcilis->setItemIndex(1);
    rbHesapAcilis->hide();
    EditBnkHspHarID = adli(new QLineEdit(this), "EditBnkHspHarID");
    EditIslemAdi = adli(new QLineEdit(this), "EditIslemAdi");
    EditCariID = adli(new QLineEdit(this), "EditCariID");
    EditCariHrktID = adli(new QLineEdit(this), "EditCariHrktID");
    // These boxes are the form's memory, not input fields: the ids and the kind code live in them
    // as text, and an empty text means none.
    for (QLineEdit *e : {EditBnkHesapID, EditBnkHspHarID, EditIslemAdi, EditCariID, EditCariHrktID})
        e->hide();

    auto *g = new QGridLayout;
    int row = 0;
    // Adds one row of label, field and optional extra widget; the captured counter moves on with
    // each call.
    auto line = [&](QWidget *label, QWidget *w, QWidget *extra = nullptr) {
        g->addWidget(label, row, 0);
        g->addWidget(w, row, 1);
        if (extra)
            g->addWidget(extra, row, 2);
        ++row;
    };
    line(new QLabel(QStringLiteral("Banka Hesap"), this), txtIslemBilgisi);
    line(new QLabel(QStringLiteral("Kayıt Kodu"), this), txtKayitKodu);
    auto *tarihSaat = new QWidget(this);
    auto *ts = new QHBoxLayout(tarihSaat);
    ts->setContentsMargins(0, 0, 0, 0);
    ts->addWidget(txtTarih);
    ts->addWidget(txtSaat);
    line(new QLabel(QStringLiteral("İşlem Tarihi"), this), tarihSaat);
    line(lblHesapTutar, txtTopTutar, txtParaAdi);
    line(lblHesapIslemAdi, txtIslemAdi, btnIslemAdi);
    line(lblEvrakNo, txtEvrakNo);
    line(new QLabel(QStringLiteral("Açıklama"), this), txtAciklama);
    line(lblIlgiliNot, txtIlgiliNot);
    g->addWidget(rbHesapAcilis, row, 1);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addWidget(gbUnvanSirket);
    box->addLayout(g);
    box->addStretch();

    core::islemKomutlariniBagla(this, barYeni, barKaydet, barSil, barYazdir, barKapat, [this] { barYeniClick(); },
                                [this] { barKaydetClick(); }, [this] { barSilClick(); }, [this] { barYazdirClick(); });
    connect(btnIslemAdi, &QPushButton::clicked, this, [this] { btnIslemAdiClick(); });
    // One source for the bank row's and the posting's account: the hidden id, emptied with the box.
    ui::bindKeyEdit(txtIslemBilgisi, EditBnkHesapID);
    // Keeps the hidden customer id in step with the box, so the checks, the balance and the save
    // all see the same account.
    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    // The balance shown is that of one account in one currency, so a change of either box rereads
    // it.
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] { bakiyeGoster(); });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });

    // The names depend on the kind, which is set only after construction, so loading them is left
    // to this callback.
    core::islemFormuOlaylari(this, [this] {
        islemAdlariniYukle();
        txtTopTutar->setFocus();
    }, txtUnvanSirket);
    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtIslemAdi), static_cast<QObject *>(txtTarih),
                       static_cast<QObject *>(txtIslemBilgisi), static_cast<QObject *>(txtParaAdi),
                       static_cast<QObject *>(txtUnvanSirket)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    try {
        accounts::cariLookupYenile();
        hesapLookupYenile();
    } catch (const std::exception &) {
        // Empty lookups; the save refuses a missing account.
    }
}

TfrmHesapIslem::~TfrmHesapIslem()
{
    // Another entry form may have been opened since and own the pointer now.
    if (frmHesapIslem == this)
        frmHesapIslem = nullptr;
}

// The one place the kind is read from; an empty or unknown code gives no entry in hesapIslemTuru,
// and callers check for that null.
QString TfrmHesapIslem::kod() const { return EditIslemAdi->text().trimmed(); }

// Adapts captions, visible fields and window size to the kind in the hidden box. An unknown code
// leaves the form unchanged.
void TfrmHesapIslem::turuUygula()
{
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    if (!t)
        return;
    setWindowTitle(t->baslik);
    lblHesapTutar->setText(t->tutarEtiketi);
    barFisAdi->setText(t->fisAdi);
    // An opening entry (HA) has no name, note or document number but lets the user choose the
    // direction. For the other kinds the direction choice is hidden.
    const bool acilis = t->kod == QLatin1String("HA");
    rbHesapAcilis->setVisible(acilis);
    for (QWidget *w : {static_cast<QWidget *>(lblHesapIslemAdi), static_cast<QWidget *>(txtIslemAdi),
                       static_cast<QWidget *>(btnIslemAdi), static_cast<QWidget *>(lblIlgiliNot),
                       static_cast<QWidget *>(txtIlgiliNot), static_cast<QWidget *>(lblEvrakNo),
                       static_cast<QWidget *>(txtEvrakNo)})
        w->setVisible(!acilis);
    // The customer box is shown only for kinds that make a posting.
    gbUnvanSirket->setVisible(t->tur().cariVar);
    resize(t->genislik, t->yukseklik);
}

// Presets an empty form; mevcutHareket also starts with it and then overwrites the presets. An id
// of 0 empties its box, and the hidden id with it.
void TfrmHesapIslem::yeniHareket(const QString &k, qint64 hesapId, qint64 cariId)
{
    txtIslemBilgisi->setValue(hesapId == 0 ? QVariant() : QVariant(hesapId));
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    // A negative index means no default currency was found; the first in the list is taken then.
    const int d = accounts::varsayilanDovizIndex();
    txtParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    // Must come before turuUygula, which reads the kind from this box.
    EditIslemAdi->setText(k);
    turuUygula();
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    bakiyeGoster();
}

// Loads a stored movement for editing or, with `silme`, for deleting. False without a data module
// or read right, when the row is gone, or when its kind is unknown; the boxes are untouched in
// these cases.
bool TfrmHesapIslem::mevcutHareket(qint64 hesapHarId, bool silme)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    bankaSorgulariniKaydet();
    const db::RowSet rows = sorguOku(Sorgu::QryHesapHarBul, {{QStringLiteral("HHID"), hesapHarId}});
    if (rows.isEmpty())
        return false;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    const QString k = v("TURKODU").toString().trimmed();
    // Also guards the lookups below, which use the result without testing it again.
    if (!hesapIslemTuru(k))
        return false;
    // Runs before the stored values are filled in, since it sets today's date, the current time
    // and the default currency. Kinds without a customer account get id 0 whatever the row holds.
    yeniHareket(k, v("HESAPID").toInt64(), hesapIslemTuru(k)->tur().cariVar ? v("CARIID").toInt64() : 0);
    EditBnkHspHarID->setText(QString::number(hesapHarId));
    // A save or delete is refused once another station changed the record after this load.
    core::rememberLoaded(EditBnkHspHarID, core::RecordStamp::of(rows, 0));
    txtKayitKodu->setText(v("HRKKOD").toString().trimmed());
    txtTarih->setDate(v("TARIH").toDate());
    txtSaat->setStoredTime(v("SAAT").toTime());
    txtEvrakNo->setText(v("EVRAKNO").toString().trimmed());
    const QString islemAdi = v("ISLEMADI").toString().trimmed();
    // Selects the name if the list has it; otherwise the stored name goes in as free text.
    txtIslemAdi->setValue(islemAdi.isEmpty() ? QVariant() : QVariant(islemAdi));
    if (txtIslemAdi->isNull())
        txtIslemAdi->setEditText(islemAdi);
    // A code that matches no known currency leaves the default chosen by yeniHareket.
    const int d = accounts::dovizIndex(v("DOVIZ").toString());
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtAciklama->setText(v("ACIKLAMA").toString().trimmed());
    txtIlgiliNot->setText(v("ILGILINOT").toString().trimmed());
    // A row holds its amount on one side only, and GCKOD tells which: with "C" and BORC 250 the
    // box shows 250 and an opening entry selects index 0. Any other code reads ALACAK and selects
    // index 1.
    const bool cikis = v("GCKOD").toString().trimmed() == QLatin1String("C");
    txtTopTutar->setRawValue(accounts::para(cikis ? v("BORC").toDouble() : v("ALACAK").toDouble()).raw());
    if (k == QLatin1String("HA"))
        rbHesapAcilis->setItemIndex(cikis ? 0 : 1);
    // Remembers the posting that belongs to this bank row; the box stays empty if there is none.
    const qint64 posting = kayitId(hesapHarId);
    EditCariHrktID->setText(posting == 0 ? QString() : QString::number(posting));
    // Save and delete exclude each other: a form opened for deleting cannot save, and one opened
    // for editing cannot delete.
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
    // Needed again because yeniHareket showed the balance in the default currency, while the row
    // may have another.
    bakiyeGoster();
    return true;
}

// Offers income or expense names as the kind demands; opening entries have no name and are
// skipped. Text already typed survives the refill.
void TfrmHesapIslem::islemAdlariniYukle()
{
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    if (t && t->kod != QLatin1String("HA"))
        cashbank::islemAdlariniDoldur(*txtIslemAdi, t->gelirAdlari);
}

void TfrmHesapIslem::bakiyeGoster()
{
    // An empty id box converts to 0, which stands for no account.
    accounts::bakiyeGoster(*txtSonBakiye, EditCariID->text().trimmed().toLongLong(), txtParaAdi->currentIndex());
}

// Empties the ids so that the form no longer refers to the movement just handled. Kind, bank
// account, customer and currency stay, so a series of similar entries needs less typing.
void TfrmHesapIslem::barYeniClick()
{
    EditBnkHspHarID->clear();
    EditCariHrktID->clear();
    txtKayitKodu->clear();
    txtEvrakNo->clear();
    // Clearing the value alone could leave free text standing in the box, so the edit text is
    // emptied too.
    txtIslemAdi->setValue(QVariant());
    txtIslemAdi->setEditText(QString());
    txtAciklama->setText(QString());
    txtIlgiliNot->setText(QString());
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtTopTutar->setRawValue(0);
    barSil->setEnabled(false);
    txtIslemBilgisi->setFocus();
}

// Called as the field check of the save. The tests run in order and the first failure stops them:
// bank account, known kind, customer account where the kind needs one. The limit warning at the
// end never stops the save.
bool TfrmHesapIslem::alanKontrolleri()
{
    // Both an empty box and "0" count as no account chosen.
    if (EditBnkHesapID->text().trimmed().isEmpty() || EditBnkHesapID->text().trimmed() == QLatin1String("0")) {
        ui::showMessage(QStringLiteral("BANKA HESAP Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    // An unknown kind refuses without a message; barKaydetClick returns before the save in that
    // case anyway.
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    if (!t)
        return false;
    if (t->tur().cariVar && EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    // An empty amount counts as 0 and passes the check.
    if (txtTopTutar->isEmptyText())
        txtTopTutar->setRawValue(0);
    // Limits are compared for outgoing transfers only. The balance is read only if the account has
    // a limit, and a failure while reading drops the warning, not the save.
    if (t->kod == QLatin1String("GIH") && core::frmDmDac) {
        try {
            const qint64 cariId = EditCariID->text().trimmed().toLongLong();
            const accounts::BakiyeLimitleri limit = accounts::cariLimitleri(*core::frmDmDac, cariId);
            if (!limit.hicbiri()) {
                const int d = txtParaAdi->currentIndex();
                // An edited movement's posting is in the balance already.
                const decimal::Decimal bakiye = accounts::bakiyeSatirHaric(
                    *core::frmDmDac, cariId, accounts::dovizKodu(d),
                    kayitId(EditBnkHspHarID->text().trimmed().toLongLong()));
                // Suppose the balance is 900 and 300 of it come from this movement: the comparison
                // starts at 600 and adds what the box holds now, so the old 300 is not counted
                // twice. A new movement has no posting id and uses the full balance.
                if (auto uyari = accounts::limitUyarisi(limit, d, bakiye, decimal::Decimal::fromRaw(txtTopTutar->rawValue())))
                    ui::showMessage(*uyari, accounts::LimitUyariBasligi, QMessageBox::Warning);
            }
        } catch (const std::exception &) {
            // The warning only informs.
        }
    }
    return true;
}

// Collects ids and kind, describes the save in a request and passes it to core::saveRecord, which
// runs the checks and the write step. Nothing is written before that call at the end.
void TfrmHesapIslem::barKaydetClick()
{
    // Text still being typed is taken over first; otherwise the hidden ids and the date read below
    // could be those from before the last keystrokes.
    txtIslemBilgisi->post();
    txtUnvanSirket->post();
    txtTarih->post();
    txtSaat->post();
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.idEdit = EditBnkHspHarID;
    r.table = QStringLiteral("TBLBNKHESAPHAR");
    // The write step puts a new code into this box before the row is stored, so a rollback has to
    // bring back the old text.
    r.restoreOnRollback = {txtKayitKodu};
    r.fieldChecks = [this] {
        if (!alanKontrolleri())
            return false;
        return true;
    };
    // Read once and captured by value, so the write step works with the same kind and ids that the
    // cards below are named for.
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    const qint64 hesapId = EditBnkHesapID->text().trimmed().toLongLong();
    const bool cariVar = t && t->tur().cariVar;
    const qint64 cariId = cariVar ? EditCariID->text().trimmed().toLongLong() : 0;
    // Names the accounts this save touches. The account list listens for TBLBNKHESAPKAYIT and
    // rereads just these rows.
    if (hesapId != 0)
        r.cards.append({QStringLiteral("TBLBNKHESAPKAYIT"), hesapId});
    if (cariId != 0)
        r.cards.append({QStringLiteral("TBLCARIKAYIT"), cariId});
    // Uses `t` without a test; that holds because the function returns below before saveRecord
    // when the kind is unknown.
    r.write = [this, t, hesapId, cariId, cariVar](core::SaveWriter &w) {
        const core::Session &s = core::session();
        // Yields the side and the in/out code for the kind; the second argument carries the radio
        // choice, where index 1 is money in.
        const HesapSatiri satir = hesapSatiri(t->kod, rbHesapAcilis->itemIndex() == 1);
        const double tutar = decimal::Decimal::fromRaw(txtTopTutar->rawValue()).toDouble();
        // The unused side is stored as null, not 0: an amount of 250 on the Alacak side gives BORC
        // null and ALACAK 250.
        const db::Value borc = satir.taraf == Taraf::Borc ? db::Value(tutar) : db::Value();
        const db::Value alacak = satir.taraf == Taraf::Alacak ? db::Value(tutar) : db::Value();
        const QString doviz = accounts::dovizKodu(txtParaAdi->currentIndex());
        const QDate tarih = txtTarih->date();
        const QTime saat = txtSaat->storedTime();
        // The name box is hidden for opening entries, so whatever it holds is not stored.
        const QString islemAdi = t->kod == QLatin1String("HA") ? QString() : txtIslemAdi->text().trimmed();
        // Only a new movement draws a code. When editing, the box still holds the stored one and
        // it is written back unchanged.
        if (!w.editing())
            txtKayitKodu->setText(w.nextCode(QStringLiteral("TBLBNKHESAPHAR")));
        // Serves both statements; the names match the numbering of InsertSql and UpdateSql. param2
        // is null, not 0, for kinds without a customer account.
        core::Params p = {
            {QStringLiteral("param0"), hesapId},
            {QStringLiteral("param1"), s.DonemID},
            {QStringLiteral("param2"), cariVar ? db::Value(cariId) : db::Value()},
            {QStringLiteral("param3"), txtKayitKodu->trimmedText()},
            {QStringLiteral("param4"), core::dateParam(tarih)},
            {QStringLiteral("param5"), core::timeParam(saat)},
            {QStringLiteral("param6"), txtEvrakNo->trimmedText()},
            {QStringLiteral("param7"), borc},
            {QStringLiteral("param8"), alacak},
            {QStringLiteral("param9"), doviz},
            {QStringLiteral("param10"), satir.gcKod},
            {QStringLiteral("param11"), islemAdi},
            {QStringLiteral("param12"), txtAciklama->trimmedText()},
            {QStringLiteral("param13"), txtIlgiliNot->trimmedText()},
            {QStringLiteral("param14"), t->kod},
            {QStringLiteral("param15"), s.KullaniciAdi},
            {QStringLiteral("param16"), core::auditTime()},
        };
        // Needed in both branches, since the posting below refers to the bank row by this id.
        qint64 hharId = 0;
        if (!w.editing()) {
            hharId = w.insertLarge(InsertSql, p);
            EditBnkHspHarID->setText(QString::number(hharId));
        } else {
            hharId = EditBnkHspHarID->text().trimmed().toLongLong();
            // Added for the update alone; InsertSql has no such parameter.
            p.emplace_back(QStringLiteral("HHID"), hharId);
            w.updateRecord(UpdateSql, p);
        }
        // Kinds without a customer account end here with just the bank row.
        if (!cariVar)
            return;
        // The posting: the account owes less for money in, more for money out.
        core::Params c = {
            {QStringLiteral("c0"), cariId},
            {QStringLiteral("c1"), s.DonemID},
            {QStringLiteral("c3"), core::dateParam(tarih)},
            {QStringLiteral("c4"), core::timeParam(saat)},
            {QStringLiteral("c5"), hharId},
            {QStringLiteral("c6"), BankaHesap},
            {QStringLiteral("c7"), txtEvrakNo->trimmedText()},
            {QStringLiteral("c8"), borc},
            {QStringLiteral("c9"), alacak},
            {QStringLiteral("c10"), doviz},
            {QStringLiteral("c11"), satir.gcKod},
            {QStringLiteral("c12"), islemAdi},
            {QStringLiteral("c13"), txtAciklama->trimmedText()},
            {QStringLiteral("c14"), txtIlgiliNot->trimmedText()},
            {QStringLiteral("c15"), t->kod},
            {QStringLiteral("c16"), s.KullaniciAdi},
            {QStringLiteral("c17"), core::auditTime()},
        };
        // Describes the posting both ways, as an update and as an insert, and leaves the choice to
        // writePosting. Module id and name tie it to the bank row: kayitId finds it by the same
        // pair, and removePostings takes the same pair on delete. Side, currency and in/out code
        // equal those of the bank row.
        core::PostingWrite pw;
        pw.table = QStringLiteral("TBLCARIHAR");
        pw.moduleId = hharId;
        pw.moduleName = BankaHesap;
        pw.updateSql = CariUpdateSql;
        pw.updateParams = c;
        // Receives the posting's own code, so the bank row's code is never used for it. The common
        // list is copied before c2 is added because the captured one is constant.
        pw.insert = [c](core::SaveWriter &sw, const QString &code) {
            core::Params ins = c;
            ins.emplace_back(QStringLiteral("c2"), code);
            sw.insertLarge(CariInsertSql, ins);
        };
        w.writePosting(pw);
    };
    // Without a known kind the write step must not run.
    if (!t)
        return;
    const core::SaveOutcome o = core::saveRecord(r);
    // Only these two outcomes reread the balance; after any other it stays as shown.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        bakiyeGoster();
}

// Deletes the bank row together with its posting, or a lone posting whose bank row no longer
// exists. Which case applies is read from the two hidden ids.
void TfrmHesapIslem::barSilClick()
{
    const qint64 id = EditBnkHspHarID->text().trimmed().toLongLong();
    const qint64 postingId = EditCariHrktID->text().trimmed().toLongLong();
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    // For example, bank id empty and posting id 42 deletes row 42 of TBLCARIHAR and nothing else.
    // The id is given as recordId because the usual id box is empty here.
    if (id == 0 && postingId > 0) {
        // A posting of "Banka Hesap" whose bank row is gone, opened from the account statement.
        r.recordId = QString::number(postingId);
        r.table = QStringLiteral("TBLCARIHAR");
        r.write = [postingId](core::SaveWriter &w) {
            w.remove(QStringLiteral("delete from TBLCARIHAR where (ID=:CHID)"), {{QStringLiteral("CHID"), postingId}});
        };
        core::deleteRecord(r);
        return;
    }
    r.idEdit = EditBnkHspHarID;
    r.table = QStringLiteral("TBLBNKHESAPHAR");
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    const bool cariVar = t && t->tur().cariVar;
    // The posting goes first and the bank row it refers to second, both in one write step.
    r.write = [id, cariVar](core::SaveWriter &w) {
        if (cariVar)
            w.removePostings(QStringLiteral("TBLCARIHAR"), id, BankaHesap);
        w.remove(QStringLiteral("delete from TBLBNKHESAPHAR where (ID=:HHARID)"), {{QStringLiteral("HHARID"), id}});
    };
    core::deleteRecord(r);
}

void TfrmHesapIslem::btnIslemAdiClick()
{
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    // An opening entry has no name, so there is no list to edit.
    if (!t || t->kod == QLatin1String("HA"))
        return;
    // Both branches are cast to QDialog because a conditional expression needs one common type.
    QDialog *editor = t->gelirAdlari ? static_cast<QDialog *>(new TfrmGelirIslemAdi(this))
                                     : static_cast<QDialog *>(new TfrmGiderIslemAdi(this));
    // Blocks until the editor is closed, which also destroys it, so the pointer is not used
    // afterwards. The reload then offers names added meanwhile.
    editor->exec();
    islemAdlariniYukle();
}

// Prints the stored movement, not unsaved changes: the row is read again by its id. The customer
// balance and the bank name, however, follow what the boxes show now. Returns null, after a
// message, for a movement that is not saved yet, and silently without data module, read right or
// report.
report::Report *TfrmHesapIslem::yazdirmaHazirla()
{
    if (EditBnkHesapID->text().trimmed().isEmpty() || EditBnkHspHarID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır."), QString());
        return nullptr;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    // Both sets are needed: the movement comes from a bank query, the balance and the company
    // address from accounts queries.
    bankaSorgulariniKaydet();
    accounts::sorgulariKaydet();
    report::Report *rep = core::reportComponent(QStringLiteral("rpHesapKayitYaz"));
    if (!rep)
        return nullptr;
    auto ds = [](db::RowSet rows) { return std::make_shared<report::RowSetDataSet>(std::move(rows)); };
    auto harBul = ds(sorguOku(Sorgu::QryHesapHarBul, {{QStringLiteral("HHID"), EditBnkHspHarID->text().trimmed().toLongLong()}}));
    // Stays empty for kinds without a customer account but is bound all the same, so the template
    // finds its data set under the expected name.
    db::RowSet bakiyeRows;
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    if (t && t->tur().cariVar)
        bakiyeRows = sorguOku(accounts::Sorgu::QryCariBakiyeTek,
                         {{QStringLiteral("CID"), EditCariID->text().trimmed().toLongLong()},
                          {QStringLiteral("DV"), accounts::dovizKodu(txtParaAdi->currentIndex())}});
    auto sirket = ds(sorguOku(accounts::Sorgu::QrySirAdresBil, {}));
    // Comes after all the reads, so a failing query leaves the report component as it was. The old
    // data sets are released before the template is loaded and the new ones are bound.
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, QStringLiteral("rpHesapKayitYaz.fr3"));
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), sirket);
    rep->bindDataSet(QStringLiteral("dbHesapHarBul"), harBul);
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), ds(std::move(bakiyeRows)));
    // The text object is optional in the template; a layout without it prints as well.
    if (rep->hasObject(QStringLiteral("HesapKodAd")))
        rep->setText(QStringLiteral("HesapKodAd"), txtIslemBilgisi->text());
    return rep;
}

void TfrmHesapIslem::barYazdirClick()
{
    raporYazdir(this, [this] { return yazdirmaHazirla(); }, raporGoster);
}

// Opens a new window on each call, for the given kind and with the ids as presets, 0 meaning none.
// The returned pointer is valid until the user closes the form.
TfrmHesapIslem *hesapIslemAc(const QString &kod, qint64 hesapId, qint64 cariId, QWidget *sahip)
{
    // Without an owner given the main window takes the form, so it does not outlive the program's
    // main window.
    auto *f = new TfrmHesapIslem(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->setWindowFlag(Qt::Window);
    // Before show(), so the window appears at once with the caption, fields and size of its kind.
    f->yeniHareket(kod, hesapId, cariId);
    f->show();
    return f;
}

} // namespace cashbank
