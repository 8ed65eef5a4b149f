/*
 * Moves an amount between two accounts by keeping two rows in TBLCARIHAR, one per account, tied
 * together by a shared transfer number in MODULID. The form holds that number and the row IDs as
 * text in hidden edits, and an empty number means a transfer not yet stored. Saving gathers the
 * fields into a CariVirman and passes it to cariVirmanYaz, which inserts or updates both rows;
 * cariVirmanOku reads them back for mevcutVirman, and cariVirmanSil deletes the pair. Saves and
 * deletions from the form run through core::saveRecord and core::deleteRecord, so the two rows
 * change together.
 */
#include "accounts/uCariVirman.h"

#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/virmanno.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

TfrmCariVirman *frmCariVirman = nullptr;

namespace {

// These kinds tell the two rows of one transfer apart. They are stored in ISLEMTIPI, and tarafBul
// searches by them, so a changed value would no longer find rows already stored.
const QString Cikis = QStringLiteral("CVC");
const QString Giris = QStringLiteral("CVG");

const QString Tablo = QStringLiteral("TBLCARIHAR");

// The amount column a side writes: the one of its kind's side.
QString insertSql(const QString &tutarKolonu)
{
    return QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,%1,DOVIZ,GCKOD,MODULID,MODULADI,"
                          "ACIKLAMA,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:CARIID,:DNMID,:HRKKOD,:TARIH,:SAAT,:TUTAR,"
                          ":DOVIZ,:GCKOD,:MODULID,:MODULADI,:ACIKLAMA,:ISLEMTIPI,:KULLANICI,:ZAMAN) RETURNING ID")
        .arg(tutarKolonu);
}

QString updateSql(const QString &tutarKolonu)
{
    // The user and time parameters have the same names as in the insert, though here they fill
    // EDITUSER and EDITDATE instead of SAVEUSER and SAVEDATE. That lets cariVirmanYaz build one
    // parameter list for both statements.
    return QStringLiteral("UPDATE TBLCARIHAR SET CARIID=:CARIID,DNMID=:DNMID,HRKKOD=:HRKKOD,TARIH=:TARIH,"
                          "SAAT=:SAAT,%1=:TUTAR,DOVIZ=:DOVIZ,GCKOD=:GCKOD,MODULID=:MODULID,MODULADI=:MODULADI,"
                          "ACIKLAMA=:ACIKLAMA,ISLEMTIPI=:ISLEMTIPI,EDITUSER=:KULLANICI,EDITDATE=:ZAMAN WHERE (ID=:CHID)")
        .arg(tutarKolonu);
}

// One side of a stored transfer through QryCariVirmanBul: its ID and code; 0 when it is gone.
struct VirmanTarafi
{
    // Stays 0 when no row was found, which callers test before using the other members.
    qint64 id = 0;
    QString kod;
    db::RowSet satir;
};

// Finds a row by transfer number, module name and kind. Both sides go through the same named
// query, so the result is taken out and the query closed before the other side is looked up.
VirmanTarafi tarafBul(core::TfrmDmDac &dm, qint64 no, const QString &tur)
{
    sorgulariKaydet();
    db::Query &q = dm.query(Sorgu::QryCariVirmanBul);
    q.close();
    q.setParam(QStringLiteral("MID"), no);
    q.setParam(QStringLiteral("MADI"), ModulAdi::Virman);
    q.setParam(QStringLiteral("IT"), tur);
    VirmanTarafi t;
    t.satir = q.openAll();
    q.close();
    if (!t.satir.isEmpty()) {
        t.id = t.satir.value(0, QStringLiteral("ID")).toInt64();
        t.kod = t.satir.value(0, QStringLiteral("HRKKOD")).toString().trimmed();
    }
    return t;
}

} // namespace

// Stores both sides of v. A number of 0 means a new transfer: it receives a number here, and v
// also returns the IDs of the rows written. The caller must supply a transaction, because the
// second side can fail after the first has been written.
void cariVirmanYaz(core::SaveWriter &w, CariVirman &v)
{
    const core::Session &s = core::session();
    const bool yeni = v.no == 0;
    if (yeni)
        v.no = core::VirmanNoAl(w, core::VirmanDefteri::Cari);
    const double tutar = decimal::Decimal::fromRaw(v.tutar).toDouble();
    auto yaz = [&](qint64 cariId, const QString &tur, const QString &aciklama, qint64 &harId) {
        // Both kinds must be known to hareketTuru, since its result is dereferenced directly. The
        // kind's side, not the order of the calls, selects BORC or ALACAK.
        const HareketTuru &t = *hareketTuru(tur);
        const QString kolon = t.taraf == Taraf::Borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
        QString kod;
        if (yeni) {
            kod = w.nextCode(QStringLiteral("TBLCARIHAR"));
        } else {
            // Inside this block t is the stored row and hides the movement kind of the same name.
            // The lookup supplies the row's ID and its existing code, so an update draws no new
            // code. If either side is missing, the exception stops the save instead of leaving
            // half a transfer.
            const VirmanTarafi t = tarafBul(w.dm(), v.no, tur);
            if (t.id == 0)
                throw core::RecordNotFound("a side of the transfer is gone");
            harId = t.id;
            kod = t.kod;
        }
        core::Params p = {
            {QStringLiteral("CARIID"), cariId},
            {QStringLiteral("DNMID"), s.DonemID},
            {QStringLiteral("HRKKOD"), kod},
            {QStringLiteral("TARIH"), core::dateParam(v.tarih)},
            {QStringLiteral("SAAT"), core::timeParam(v.saat)},
            {QStringLiteral("TUTAR"), tutar},
            {QStringLiteral("DOVIZ"), dovizKodu(v.doviz)},
            {QStringLiteral("GCKOD"), gcKodu(t, t.taraf)},
            {QStringLiteral("MODULID"), v.no},
            {QStringLiteral("MODULADI"), ModulAdi::Virman},
            {QStringLiteral("ACIKLAMA"), aciklama.trimmed()},
            {QStringLiteral("ISLEMTIPI"), tur},
            {QStringLiteral("KULLANICI"), s.KullaniciAdi},
            {QStringLiteral("ZAMAN"), core::auditTime()},
        };
        if (yeni) {
            harId = w.insertLarge(Tablo, insertSql(kolon), p);
        } else {
            // Only the update has the CHID placeholder, so it is added after the shared list is
            // built.
            p.emplace_back(QStringLiteral("CHID"), harId);
            w.updateRecord(Tablo, updateSql(kolon), p);
        }
    };
    // The source is written first. Each call puts the row's ID into the field of v passed as its
    // last argument.
    yaz(v.cikisCariId, Cikis, v.aciklamaCikis, v.cikisHarId);
    yaz(v.girisCariId, Giris, v.aciklamaGiris, v.girisHarId);
}

void cariVirmanSil(core::SaveWriter &w, qint64 no)
{
    // The condition does not name a kind, so one statement removes both rows. The module name is
    // part of it because MODULID alone does not say which module the number belongs to.
    const qint64 n = w.remove(Tablo, QStringLiteral("delete from TBLCARIHAR where (MODULID=:MID) AND (MODULADI=:MADI)"),
                              {{QStringLiteral("MID"), no}, {QStringLiteral("MADI"), ModulAdi::Virman}});
    if (n == 0)
        throw core::RecordNotFound("the transfer is gone");
    // Reached only when rows were deleted; with none found, the exception above leaves the number
    // untouched.
    core::VirmanNoBirak(w, core::VirmanDefteri::Cari, no);
}

// Reads a transfer back from its two rows. If either is missing, v is returned unfilled, and
// mevcutVirman recognises this by a number of 0. Date, time, amount and currency are taken from
// the source row; the target row gives its account, description, ID and stamp.
CariVirman cariVirmanOku(core::TfrmDmDac &dm, qint64 no)
{
    CariVirman v;
    const VirmanTarafi c = tarafBul(dm, no, Cikis);
    const VirmanTarafi g = tarafBul(dm, no, Giris);
    if (c.id == 0 || g.id == 0)
        return v;
    auto deger = [](const VirmanTarafi &t, const char *kolon) { return t.satir.value(0, QString::fromLatin1(kolon)); };
    v.no = no;
    v.cikisHarId = c.id;
    v.girisHarId = g.id;
    v.cikisCariId = deger(c, "CARIID").toInt64();
    v.girisCariId = deger(g, "CARIID").toInt64();
    v.tarih = deger(c, "TARIH").toDate();
    v.saat = deger(c, "SAAT").toTime();
    const double alacak = deger(c, "ALACAK").isNull() ? 0 : deger(c, "ALACAK").toDouble();
    const double borc = deger(c, "BORC").isNull() ? 0 : deger(c, "BORC").toDouble();
    // The amount is taken from whichever column is filled. With BORC 250 and ALACAK null the
    // result is 250, and likewise with BORC null and ALACAK 250. If both are set, BORC is used.
    v.tutar = para(borc != 0 ? borc : alacak).raw();
    // A currency that dovizIndex does not find gives a negative index, which is raised to 0, the
    // first entry in the list.
    v.doviz = std::max(0, dovizIndex(deger(c, "DOVIZ").toString()));
    v.aciklamaCikis = deger(c, "ACIKLAMA").toString().trimmed();
    v.aciklamaGiris = deger(g, "ACIKLAMA").toString().trimmed();
    // The stamps record the state of both rows as read here. mevcutVirman attaches them to the
    // hidden ID edits, so that a later save can notice changes made in between.
    v.cikisDamga = core::RecordStamp::of(c.satir, 0);
    v.girisDamga = core::RecordStamp::of(g.satir, 0);
    return v;
}

namespace {

ui::MemoEdit *aciklamaKutusu(QWidget *form, const char *ad)
{
    auto *m = new ui::MemoEdit(form);
    m->setObjectName(QString::fromLatin1(ad));
    m->setMaxLength(300);
    m->setWantReturns(false);
    m->setFixedHeight(54);
    return m;
}

// The box shows the account's title but its value is the account ID. The change handlers depend on
// this: they read value() for the ID and text() for the description.
ui::LookupCombo *cariKutusu(QWidget *form, const char *ad)
{
    auto *l = new ui::LookupCombo(form);
    l->setObjectName(QString::fromLatin1(ad));
    l->setCharCase(ui::CharCase::Upper);
    l->setSource(cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    return l;
}

// Hidden edits keep the form's IDs as text. The save protocol works on such edits, as
// barKaydetClick passes them to it for the row ID, the linked row and the values to restore.
QLineEdit *gizli(QWidget *form, const char *ad)
{
    auto *e = new QLineEdit(form);
    e->setObjectName(QString::fromLatin1(ad));
    e->hide();
    return e;
}

// No selection becomes an empty text and not "0", because alanKontrolleri recognises a missing
// account by emptiness.
QString kimlikMetni(const QVariant &v) { return v.isValid() && !v.isNull() ? QString::number(v.toLongLong()) : QString(); }

} // namespace

TfrmCariVirman::TfrmCariVirman(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCariVirman"));
    setWindowTitle(QStringLiteral("CARİLER ARASI VİRMAN"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    frmCariVirman = this;

    QToolBar *bar = komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    txtUnvanSirketCikis = cariKutusu(this, "txtUnvanSirketCikis");
    txtUnvanSirketGiris = cariKutusu(this, "txtUnvanSirketGiris");
    txtAciklamaCikis = aciklamaKutusu(this, "txtAciklamaCikis");
    txtAciklamaGiris = aciklamaKutusu(this, "txtAciklamaGiris");
    txtTarih = new ui::DateEdit(this);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtSaat = new ui::TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtTutar = new ui::AmountEdit(this);
    txtTutar->setObjectName(QStringLiteral("txtTutar"));
    txtTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setItems(dovizSimgeleri());
    EditCariIDCikis = gizli(this, "EditCariIDCikis");
    EditCariIDGiris = gizli(this, "EditCariIDGiris");
    EditVirModulID = gizli(this, "EditVirModulID");
    EditCariHarIDCikis = gizli(this, "EditCariHarIDCikis");
    EditCariHarIDGiris = gizli(this, "EditCariHarIDGiris");

    auto kutu = [this](const QString &baslik, ui::LookupCombo *cari, const QString &etiket, ui::MemoEdit *aciklama) {
        auto *g = new QGroupBox(baslik, this);
        auto *l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Cari"), g), 0, 0);
        l->addWidget(cari, 0, 1);
        l->addWidget(new QLabel(etiket, g), 1, 0);
        l->addWidget(aciklama, 1, 1);
        return g;
    };
    auto *alt = new QGridLayout;
    alt->addWidget(new QLabel(QStringLiteral("İşlem Tarihi"), this), 0, 0);
    auto *ts = new QHBoxLayout;
    ts->addWidget(txtTarih);
    ts->addWidget(txtSaat);
    alt->addLayout(ts, 0, 1);
    alt->addWidget(new QLabel(QStringLiteral("Virman Tutarı"), this), 1, 0);
    auto *tp = new QHBoxLayout;
    tp->addWidget(txtTutar);
    tp->addWidget(txtParaAdi);
    alt->addLayout(tp, 1, 1);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addWidget(kutu(QStringLiteral("ÇIKIŞ Yapılan Cari (BORÇ)"), txtUnvanSirketCikis,
                        QStringLiteral("Çıkış  Açıklama"), txtAciklamaCikis));
    box->addWidget(kutu(QStringLiteral("GİRİŞ Yapılan Cari (ALACAK)"), txtUnvanSirketGiris,
                        QStringLiteral("Giriş Açıklama"), txtAciklamaGiris));
    box->addLayout(alt);
    box->addStretch();

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    connect(txtUnvanSirketCikis, &ui::LookupCombo::editValueChanged, this, [this] {
        // The hidden ID is updated first because the next test reads it. For a new transfer the
        // chosen source then describes the target's row: picking ABC writes "ABC Carisinden Çıkış
        // Yapıldı" there, replacing any text already present. A stored transfer has a number and
        // keeps its descriptions.
        EditCariIDCikis->setText(kimlikMetni(txtUnvanSirketCikis->value()));
        if (EditVirModulID->text().trimmed().isEmpty() && !EditCariIDCikis->text().isEmpty())
            txtAciklamaGiris->setText(txtUnvanSirketCikis->text() + QStringLiteral(" Carisinden Çıkış Yapıldı"));
    });
    connect(txtUnvanSirketGiris, &ui::LookupCombo::editValueChanged, this, [this] {
        // The mirror image of the handler above: the chosen target describes the source's row.
        EditCariIDGiris->setText(kimlikMetni(txtUnvanSirketGiris->value()));
        if (EditVirModulID->text().trimmed().isEmpty() && !EditCariIDGiris->text().isEmpty())
            txtAciklamaCikis->setText(txtUnvanSirketGiris->text() + QStringLiteral(" Carisine Giriş Yapıldı"));
    });

    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtUnvanSirketCikis), static_cast<QObject *>(txtUnvanSirketGiris),
                       static_cast<QObject *>(txtParaAdi), static_cast<QObject *>(txtTarih)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    try {
        cariLookupYenile();
    } catch (const std::exception &) {
        // An empty lookup; the save refuses a missing account.
    }
    resize(560, 470);
}

TfrmCariVirman::~TfrmCariVirman()
{
    // cariVirmanAc builds a new window on each call and the pointer follows the latest. An older
    // window that closes must not clear a pointer that belongs to a newer one.
    if (frmCariVirman == this)
        frmCariVirman = nullptr;
}

void TfrmCariVirman::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        txtUnvanSirketCikis->setFocus();
        return;
    }
    if (e->key() == Qt::Key_F11) {
        txtUnvanSirketGiris->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Gives a newly built window its default currency, date and time. It empties no field, unlike
// barYeniClick, which in turn leaves the chosen currency as it is.
void TfrmCariVirman::yeniVirman()
{
    const int d = varsayilanDovizIndex();
    txtParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtAciklamaCikis->setFocus();
}

// Loads transfer no for editing or, with silme, for deletion. It returns false before touching a
// field when there is no data module, the read right is refused or one of the two rows is missing.
bool TfrmCariVirman::mevcutVirman(qint64 no, bool silme)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    const CariVirman v = cariVirmanOku(*core::frmDmDac, no);
    if (v.no == 0)
        return false;
    // The number first: with it set, choosing the accounts leaves the descriptions alone.
    EditVirModulID->setText(QString::number(v.no));
    EditCariHarIDCikis->setText(QString::number(v.cikisHarId));
    EditCariHarIDGiris->setText(QString::number(v.girisHarId));
    core::rememberLoaded(EditCariHarIDCikis, v.cikisDamga);
    core::rememberLoaded(EditCariHarIDGiris, v.girisDamga);
    txtTarih->setDate(v.tarih);
    txtSaat->setStoredTime(v.saat);
    txtTutar->setRawValue(v.tutar);
    txtParaAdi->setCurrentIndex(v.doviz);
    txtUnvanSirketCikis->setValue(v.cikisCariId);
    txtUnvanSirketGiris->setValue(v.girisCariId);
    // The stored descriptions come after the accounts, so they are what the boxes show in the end.
    txtAciklamaCikis->setText(v.aciklamaCikis);
    txtAciklamaGiris->setText(v.aciklamaGiris);
    // A loaded transfer cannot be turned into a new one in this window, and just one of save and
    // delete is enabled, as silme demands.
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    resize(560, 470);
    return true;
}

void TfrmCariVirman::barYeniClick()
{
    // With the number gone, the next save inserts a new transfer. Emptying the account boxes below
    // does not produce automatic descriptions, since the change handlers also require an account
    // ID.
    EditVirModulID->clear();
    EditCariHarIDCikis->clear();
    EditCariHarIDGiris->clear();
    txtUnvanSirketCikis->setValue(QVariant());
    txtUnvanSirketGiris->setValue(QVariant());
    EditCariIDCikis->clear();
    EditCariIDGiris->clear();
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtAciklamaCikis->setText(QString());
    txtAciklamaGiris->setText(QString());
    txtTutar->setRawValue(0);
    barSil->setEnabled(false);
    barKaydet->setEnabled(true);
    txtUnvanSirketCikis->setFocus();
}

// Checks run in order and stop at the first failure, so the user sees one message at a time.
bool TfrmCariVirman::alanKontrolleri()
{
    const QString cikis = EditCariIDCikis->text().trimmed();
    const QString giris = EditCariIDGiris->text().trimmed();
    if (cikis.isEmpty()) {
        ui::showMessage(QStringLiteral("ÇIKIŞ yapılacak ÜNVAN bilgisi seçilmelidir."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    if (giris.isEmpty()) {
        ui::showMessage(QStringLiteral("GİRİŞ yapılacak ÜNVAN bilgisi seçilmelidir."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    // Comparing texts is enough here: both are written by kimlikMetni from a number, so the same
    // account always gives the same digits.
    if (cikis == giris) {
        ui::showMessage(QStringLiteral("ÇIKIŞ ve GİRİŞ CARİLERİ aynı olamaz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    // An emptied amount box is set to 0, so that the write step reads a definite value from it.
    if (txtTutar->isEmptyText())
        txtTutar->setRawValue(0);
    return true;
}

void TfrmCariVirman::barKaydetClick()
{
    // Takes over a date and time still being typed before the request reads the boxes.
    txtTarih->post();
    txtSaat->post();
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    // The source row stands for the transfer: its stored date is checked against the record lock.
    r.idEdit = EditCariHarIDCikis;
    r.table = QStringLiteral("TBLCARIHAR");
    // Both rows were read at load: a change to either on another station since then refuses the save.
    r.linkedRows = {{QStringLiteral("TBLCARIHAR"), EditCariHarIDGiris}};
    // The write step puts new numbers into these edits before the save is final. If it is rolled
    // back they must get their old contents again, or the form would treat an unsaved transfer as
    // a stored one and try to update it.
    r.restoreOnRollback = {EditVirModulID, EditCariHarIDGiris};
    r.cards = {{QStringLiteral("TBLCARIKAYIT"), EditCariIDCikis->text().trimmed().toLongLong()},
               {QStringLiteral("TBLCARIKAYIT"), EditCariIDGiris->text().trimmed().toLongLong()}};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        CariVirman v;
        // An empty text converts to 0, the value by which cariVirmanYaz recognises a new transfer.
        v.no = EditVirModulID->text().trimmed().toLongLong();
        v.cikisCariId = EditCariIDCikis->text().trimmed().toLongLong();
        v.girisCariId = EditCariIDGiris->text().trimmed().toLongLong();
        v.tarih = txtTarih->date();
        v.saat = txtSaat->storedTime();
        v.tutar = txtTutar->rawValue();
        v.doviz = std::max(0, txtParaAdi->currentIndex());
        v.aciklamaCikis = txtAciklamaCikis->text();
        v.aciklamaGiris = txtAciklamaGiris->text();
        cariVirmanYaz(w, v);
        // From here on the form stands for the stored transfer, so saving again updates the same
        // two rows.
        EditVirModulID->setText(QString::number(v.no));
        EditCariHarIDCikis->setText(QString::number(v.cikisHarId));
        EditCariHarIDGiris->setText(QString::number(v.girisHarId));
    };
    core::saveRecord(r);
}

void TfrmCariVirman::barSilClick()
{
    const qint64 no = EditVirModulID->text().trimmed().toLongLong();
    // Without a number nothing has been stored, so there is nothing to delete or to ask about.
    if (no == 0)
        return;
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.idEdit = EditCariHarIDCikis;
    r.table = QStringLiteral("TBLCARIHAR");
    // Both rows were read at load: a change to either on another station since then refuses the save.
    r.linkedRows = {{QStringLiteral("TBLCARIHAR"), EditCariHarIDGiris}};
    r.cards = {{QStringLiteral("TBLCARIKAYIT"), EditCariIDCikis->text().trimmed().toLongLong()},
               {QStringLiteral("TBLCARIKAYIT"), EditCariIDGiris->text().trimmed().toLongLong()}};
    r.confirmText = QStringLiteral("VİRMAN Kayıtları Cari Kayıtlardan Silinecektir. Silinsin Mi");
    r.confirmTitle = QStringLiteral("KAYIT SİLME");
    // The number is captured by value, so the deletion uses the one read above even if the edit
    // changes meanwhile.
    r.write = [no](core::SaveWriter &w) { cariVirmanSil(w, no); };
    if (core::deleteRecord(r) == core::SaveOutcome::Failed)
        close();
}

TfrmCariVirman *cariVirmanAc(QWidget *owner)
{
    // Without an owner the main window takes that role. The window is shown before yeniVirman
    // runs, so the focus set there goes to a visible box.
    auto *f = new TfrmCariVirman(owner ? owner : static_cast<QWidget *>(core::frmAnaForm));
    f->show();
    f->yeniVirman();
    return f;
}

} // namespace accounts
