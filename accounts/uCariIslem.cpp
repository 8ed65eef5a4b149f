#include "accounts/uCariIslem.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/uVadeGunSay.h"
#include "cashbank/gelirgider.h"
#include "cashbank/uGelirGiderAdi.h"
#include "core/formutils.h"
#include "core/kayitcubugu.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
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
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

TfrmCariIslem *frmCariIslem = nullptr;

std::function<void(report::Report &, QWidget *)> TfrmCariIslem::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

const QString InsertSql = QStringLiteral(
    "INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,BORC,ALACAK,DOVIZ,GCKOD,EVRAKNO,"
    "ISLEMADI,ACIKLAMA,ILGILINOT,VADESI,VADEDRM,ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES "
    "(:param0,:param1,:param2,:param3,:param4,:param5,:param6,:param7,:param8,:param9,:param10,:param11,"
    ":param12,:param13,:param14,:param15,:param16,:param17) RETURNING ID");
const QString UpdateSql = QStringLiteral(
    "UPDATE TBLCARIHAR SET CARIID=:param0,DNMID=:param1,HRKKOD=:param2,TARIH=:param3,SAAT=:param4,"
    "BORC=:param5,ALACAK=:param6,DOVIZ=:param7,GCKOD=:param8,EVRAKNO=:param9,ISLEMADI=:param10,"
    "ACIKLAMA=:param11,ILGILINOT=:param12,VADESI=:param13,VADEDRM=:param14,ISLEMTIPI=:param15,"
    "EDITUSER=:param16,EDITDATE=:param17 WHERE ID=:CHID");

} // namespace

TfrmCariIslem::TfrmCariIslem(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCariIslem"));
    setWindowTitle(QStringLiteral("CARİ İŞLEM"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    frmCariIslem = this;

    QToolBar *bar = komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barFisAdi = komut(bar, QStringLiteral("barFisAdi"), QString());
    barFisAdi->setEnabled(false);
    core::islemKomutlari(bar, barYeni, barKaydet, barSil, barYazdir, barKapat);

    txtUnvanSirket = core::adli(new ui::LookupCombo(this), "txtUnvanSirket");
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setSource(cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    EditCariID = core::adli(new QLineEdit(this), "EditCariID");
    EditCariID->hide();
    txtSonBakiye = core::adli(new ui::AmountEdit(this), "txtSonBakiye");
    txtSonBakiye->setReadOnly(true);
    txtSonBakiye->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtSonBakiye->setFocusPolicy(Qt::NoFocus);
    txtCariHarKod = core::adli(new ui::TextEdit(this), "txtCariHarKod");
    txtCariHarKod->setReadOnly(true);
    txtCariHarKod->setMaxLength(20);
    txtTarih = core::adli(new ui::DateEdit(this), "txtTarih");
    txtSaat = core::adli(new ui::TimeEdit(this), "txtSaat");
    lblCariTutar = core::adli(new QLabel(this), "lblCariTutar");
    txtTopTutar = core::adli(new ui::AmountEdit(this), "txtTopTutar");
    txtTopTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtParaAdi = core::adli(new ui::ComboBox(this), "txtParaAdi");
    txtParaAdi->setItems(dovizSimgeleri());
    lblCariIslemAdi = core::adli(new QLabel(QStringLiteral("İşlem Adı"), this), "lblCariIslemAdi");
    txtIslemAdi = core::adli(new ui::LookupCombo(this), "txtIslemAdi");
    txtIslemAdi->setFreeText(true);
    txtIslemAdi->setMaxLength(30); // ISLEMADI
    btnIslemAdi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnIslemAdi");
    lblEvrakNo = core::adli(new QLabel(QStringLiteral("Evrak No"), this), "lblEvrakNo");
    txtEvrakNo = core::adli(new ui::TextEdit(this), "txtEvrakNo");
    txtEvrakNo->setMaxLength(20);
    lblVadesi = core::adli(new QLabel(QStringLiteral("Vadesi"), this), "lblVadesi");
    txtVadeTarihi = core::adli(new ui::DateEdit(this), "txtVadeTarihi");
    btnVadeGunSayisi = core::adli(new QPushButton(QStringLiteral("Vade Gün Sayısı Belirle"), this), "btnVadeGunSayisi");
    txtAciklama = core::notKutusu(this, "txtAciklama");
    lblIlgiliNot = core::adli(new QLabel(QStringLiteral("İlgili Not"), this), "lblIlgiliNot");
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot");
    rbCariAcilis = core::adli(new ui::RadioGroup(this), "rbCariAcilis");
    rbCariAcilis->setTitle(QStringLiteral("Açılış İşlemi"));
    rbCariAcilis->setItems({QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak")});
    rbCariAcilis->setColumns(2);
    rbCariAcilis->setItemIndex(0);
    rbCariAcilis->hide();
    EditCariHarID = core::adli(new QLineEdit(this), "EditCariHarID");
    EditCariHarID->hide();
    EditIslemAdi = core::adli(new QLineEdit(this), "EditIslemAdi");
    EditIslemAdi->hide();
    for (QPushButton *b : {btnIslemAdi, btnVadeGunSayisi})
        b->setAutoDefault(false);

    core::FormSatirlari g(this);
    g.satir(QStringLiteral("Cari"), txtUnvanSirket);
    g.satir(QStringLiteral("Bakiye"), txtSonBakiye);
    g.satir(QStringLiteral("Kayıt Kodu"), txtCariHarKod);
    g.tarihSaat(QStringLiteral("İşlem Tarihi"), txtTarih, txtSaat);
    g.satir(lblCariTutar, txtTopTutar, txtParaAdi);
    g.satir(lblCariIslemAdi, txtIslemAdi, btnIslemAdi);
    g.satir(lblEvrakNo, txtEvrakNo);
    g.satir(lblVadesi, txtVadeTarihi, btnVadeGunSayisi);
    g.satir(QStringLiteral("Açıklama"), txtAciklama);
    g.satir(lblIlgiliNot, txtIlgiliNot);
    g.layout()->addWidget(rbCariAcilis, g.sira(), 1);

    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(g.layout());
    box->addStretch();

    core::islemKomutlariniBagla(this, barYeni, barKaydet, barSil, barYazdir, barKapat, [this] { barYeniClick(); },
                                [this] { barKaydetClick(); }, [this] { barSilClick(); }, [this] { barYazdirClick(); });
    connect(btnIslemAdi, &QPushButton::clicked, this, [this] { btnIslemAdiClick(); });
    connect(btnVadeGunSayisi, &QPushButton::clicked, this, [this] { btnVadeGunSayisiClick(); });
    ui::bindKeyEdit(txtUnvanSirket, EditCariID);
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] { bakiyeGoster(); });
    connect(txtParaAdi, &QComboBox::currentIndexChanged, this, [this] { bakiyeGoster(); });

    core::islemFormuOlaylari(this, [this] {
        islemAdlariniYukle();
        txtTopTutar->setFocus();
    }, txtUnvanSirket);
    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtUnvanSirket), static_cast<QObject *>(txtParaAdi),
                       static_cast<QObject *>(txtIslemAdi), static_cast<QObject *>(txtTarih),
                       static_cast<QObject *>(txtVadeTarihi)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    // The shared account rows, as they stand now (card saves and deletes reopen them as well).
    try {
        cariLookupYenile();
    } catch (const std::exception &) {
        // An empty lookup; the save refuses a missing account.
    }
}

TfrmCariIslem::~TfrmCariIslem()
{
    if (frmCariIslem == this)
        frmCariIslem = nullptr;
}

void TfrmCariIslem::turuUygula()
{
    const ElleTur *t = elleTur(EditIslemAdi->text());
    if (!t)
        return;
    setWindowTitle(t->baslik);
    lblCariTutar->setText(t->tutarEtiketi);
    barFisAdi->setText(t->fisAdi);
    const bool acilis = t->kod == QLatin1String("CA");
    rbCariAcilis->setVisible(acilis);
    for (QWidget *w : {static_cast<QWidget *>(lblCariIslemAdi), static_cast<QWidget *>(txtIslemAdi),
                       static_cast<QWidget *>(btnIslemAdi), static_cast<QWidget *>(lblIlgiliNot),
                       static_cast<QWidget *>(txtIlgiliNot), static_cast<QWidget *>(lblVadesi),
                       static_cast<QWidget *>(txtVadeTarihi), static_cast<QWidget *>(btnVadeGunSayisi),
                       static_cast<QWidget *>(lblEvrakNo), static_cast<QWidget *>(txtEvrakNo)})
        w->setVisible(!acilis);
    resize(t->genislik, t->yukseklik);
}

void TfrmCariIslem::yeniHareket(const QString &kod, qint64 cariId)
{
    EditIslemAdi->setText(kod);
    turuUygula();
    const int d = varsayilanDovizIndex();
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    bakiyeGoster();
}

bool TfrmCariIslem::mevcutHareket(const QString &kod, qint64 cariHarId, bool silme)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    sorgulariKaydet();
    db::Query &q = core::frmDmDac->query(Sorgu::QryCariHarBul);
    q.close();
    q.setParam(QStringLiteral("CHID"), cariHarId);
    const db::RowSet rows = q.openAll();
    q.close();
    if (rows.isEmpty())
        return false;
    auto v = [&rows](const char *kolon) { return rows.value(0, QString::fromLatin1(kolon)); };
    yeniHareket(kod, v("CARIID").toInt64());
    EditCariHarID->setText(QString::number(cariHarId));
    core::rememberLoaded(EditCariHarID, core::RecordStamp::of(rows, 0));
    txtCariHarKod->setText(v("HRKKOD").toString().trimmed());
    txtTarih->setDate(v("TARIH").toDate());
    txtSaat->setStoredTime(v("SAAT").toTime());
    txtEvrakNo->setText(v("EVRAKNO").toString().trimmed());
    const QString islemAdi = v("ISLEMADI").toString().trimmed();
    txtIslemAdi->setValue(islemAdi.isEmpty() ? QVariant() : QVariant(islemAdi));
    if (txtIslemAdi->isNull())
        txtIslemAdi->setEditText(islemAdi);
    const int d = dovizIndex(v("DOVIZ").toString());
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    txtAciklama->setText(v("ACIKLAMA").toString().trimmed());
    txtIlgiliNot->setText(v("ILGILINOT").toString().trimmed());
    txtVadeTarihi->setDate(v("VADESI").toDate());
    const bool borc = !v("BORC").isNull() && v("BORC").toDouble() != 0;
    txtTopTutar->setRawValue(para(borc ? v("BORC").toDouble() : v("ALACAK").toDouble()).raw());
    if (kod.trimmed() == QLatin1String("CA"))
        rbCariAcilis->setItemIndex(v("GCKOD").toString().trimmed() == QLatin1String("G") ? 1 : 0);
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    bakiyeGoster();
    return true;
}

void TfrmCariIslem::islemAdlariniYukle()
{
    const QString kod = EditIslemAdi->text().trimmed();
    if (kod == QLatin1String("BD") || kod == QLatin1String("AD"))
        cashbank::islemAdlariniDoldur(*txtIslemAdi, kod == QLatin1String("BD"));
}

void TfrmCariIslem::bakiyeGoster()
{
    accounts::bakiyeGoster(*txtSonBakiye, EditCariID->text().trimmed().toLongLong(), txtParaAdi->currentIndex());
}

void TfrmCariIslem::barYeniClick()
{
    EditCariHarID->clear();
    txtCariHarKod->clear();
    txtAciklama->setText(QString());
    txtEvrakNo->clear();
    txtIlgiliNot->setText(QString());
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    txtTopTutar->setRawValue(0);
    txtIslemAdi->setValue(QVariant());
    txtIslemAdi->setEditText(QString());
    txtVadeTarihi->clear();
    barSil->setEnabled(false);
    txtUnvanSirket->setFocus();
}

bool TfrmCariIslem::alanKontrolleri()
{
    if (EditCariID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        return false;
    }
    const QString kod = EditIslemAdi->text().trimmed();
    // A due date box holding text that is no date is refused, not saved as "no due date".
    if ((kod == QLatin1String("BD") || kod == QLatin1String("AD")) &&
        (txtVadeTarihi->holdsNonDate() || vadeGecmis(txtVadeTarihi->date(), QDate::currentDate()))) {
        ui::showMessage(QStringLiteral("VADE TARİHİ için ileri bir tarih seçmelisiniz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        txtVadeTarihi->setFocus();
        return false;
    }
    if (txtTopTutar->isEmptyText())
        txtTopTutar->setRawValue(0);
    if (kod == QLatin1String("BD") && core::frmDmDac) {
        try {
            const qint64 cariId = EditCariID->text().trimmed().toLongLong();
            const BakiyeLimitleri limit = cariLimitleri(*core::frmDmDac, cariId);
            if (!limit.hicbiri()) {
                const int d = txtParaAdi->currentIndex();
                const decimal::Decimal bakiye = bakiyeSatirHaric(*core::frmDmDac, cariId, dovizKodu(d),
                                                               EditCariHarID->text().trimmed().toLongLong());
                if (auto uyari = limitUyarisi(limit, d, bakiye, decimal::Decimal::fromRaw(txtTopTutar->rawValue())))
                    ui::showMessage(*uyari, LimitUyariBasligi, QMessageBox::Warning);
            }
        } catch (const std::exception &) {
            // The warning only informs; the save goes on and reports its own failure.
        }
    }
    return true;
}

void TfrmCariIslem::barKaydetClick()
{
    txtUnvanSirket->post();
    txtTarih->post();
    txtSaat->post();
    txtVadeTarihi->post();
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.idEdit = EditCariHarID;
    r.table = QStringLiteral("TBLCARIHAR");
    r.cards = {{QStringLiteral("TBLCARIKAYIT"), EditCariID->text().trimmed().toLongLong()}};
    r.restoreOnRollback = {txtCariHarKod};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        const core::Session &s = core::session();
        const QString kod = EditIslemAdi->text().trimmed();
        const bool acilis = kod == QLatin1String("CA");
        const QDate vade = acilis ? QDate() : txtVadeTarihi->date();
        const ElleSatir satir = elleSatir(kod, rbCariAcilis->itemIndex() != 1, txtIslemAdi->text(), vade);
        const double tutar = decimal::Decimal::fromRaw(txtTopTutar->rawValue()).toDouble();
        if (!w.editing())
            txtCariHarKod->setText(w.nextCode(QStringLiteral("TBLCARIHAR")));
        core::Params p = {
            {QStringLiteral("param0"), EditCariID->text().trimmed().toLongLong()},
            {QStringLiteral("param1"), s.DonemID},
            {QStringLiteral("param2"), txtCariHarKod->trimmedText()},
            {QStringLiteral("param3"), core::dateParam(txtTarih->date())},
            {QStringLiteral("param4"), core::timeParam(txtSaat->storedTime())},
            {QStringLiteral("param5"), satir.taraf == Taraf::Borc ? db::Value(tutar) : db::Value()},
            {QStringLiteral("param6"), satir.taraf == Taraf::Alacak ? db::Value(tutar) : db::Value()},
            {QStringLiteral("param7"), dovizKodu(txtParaAdi->currentIndex())},
            {QStringLiteral("param8"), satir.gcKod},
            {QStringLiteral("param9"), txtEvrakNo->trimmedText()},
            {QStringLiteral("param10"), satir.islemAdi},
            {QStringLiteral("param11"), txtAciklama->trimmedText()},
            {QStringLiteral("param12"), txtIlgiliNot->trimmedText()},
            {QStringLiteral("param13"), core::dateParam(vade)},
            {QStringLiteral("param14"), satir.vadeDurumu.isEmpty() ? db::Value() : db::Value(satir.vadeDurumu)},
            {QStringLiteral("param15"), kod},
            {QStringLiteral("param16"), s.KullaniciAdi},
            {QStringLiteral("param17"), core::auditTime()},
        };
        if (!w.editing()) {
            EditCariHarID->setText(QString::number(w.insertLarge(InsertSql, p)));
        } else {
            p.emplace_back(QStringLiteral("CHID"), EditCariHarID->text().trimmed().toLongLong());
            w.updateRecord(UpdateSql, p);
        }
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        bakiyeGoster();
}

void TfrmCariIslem::barSilClick()
{
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.idEdit = EditCariHarID;
    r.table = QStringLiteral("TBLCARIHAR");
    r.cards = {{QStringLiteral("TBLCARIKAYIT"), EditCariID->text().trimmed().toLongLong()}};
    const qint64 id = EditCariHarID->text().trimmed().toLongLong();
    r.write = [id](core::SaveWriter &w) {
        w.remove(QStringLiteral("delete from TBLCARIHAR where (ID=:CHARID)"), {{QStringLiteral("CHARID"), id}});
    };
    // Done closes the form; a failed delete keeps it open behind the not-saved form, the row is still there.
    core::deleteRecord(r);
}

void TfrmCariIslem::btnIslemAdiClick()
{
    const QString kod = EditIslemAdi->text().trimmed();
    QDialog *editor = nullptr;
    if (kod == QLatin1String("BD"))
        editor = new cashbank::TfrmGelirIslemAdi(this);
    else if (kod == QLatin1String("AD"))
        editor = new cashbank::TfrmGiderIslemAdi(this);
    if (!editor)
        return;
    editor->exec(); // frees itself when it closes
    islemAdlariniYukle();
}

void TfrmCariIslem::btnVadeGunSayisiClick()
{
    auto *d = new TfrmVadeGunSay(this);
    d->VeriAlCariIslem = this;
    d->exec();
}

report::Report *TfrmCariIslem::yazdirmaHazirla()
{
    if (EditCariID->text().trimmed().isEmpty() || EditCariHarID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır."), QString());
        return nullptr;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    sorgulariKaydet();
    core::TfrmDmDac &dm = *core::frmDmDac;
    auto oku = [&dm](const QString &ad, const core::Params &p) {
        return std::make_shared<report::RowSetDataSet>(dm.okuHepsi(ad, p));
    };
    report::Report *rep = core::reportComponent(QStringLiteral("rpCariKayitYaz"));
    if (!rep)
        return nullptr;
    auto harBul = oku(Sorgu::QryCariHarBul, {{QStringLiteral("CHID"), EditCariHarID->text().trimmed().toLongLong()}});
    auto bakiye = oku(Sorgu::QryCariBakiyeTek, {{QStringLiteral("CID"), EditCariID->text().trimmed().toLongLong()},
                                               {QStringLiteral("DV"), dovizKodu(txtParaAdi->currentIndex())}});
    auto sirket = oku(Sorgu::QrySirAdresBil, {});
    core::loadReportTemplate(*rep, QStringLiteral("rpCariKayitYaz.fr3"));
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), sirket);
    rep->bindDataSet(QStringLiteral("dbCariHarBul"), harBul);
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), bakiye);
    if (rep->hasObject(QStringLiteral("CariKodUnvan")))
        rep->setText(QStringLiteral("CariKodUnvan"), txtUnvanSirket->text());
    return rep;
}

void TfrmCariIslem::barYazdirClick()
{
    try {
        if (report::Report *rep = yazdirmaHazirla())
            raporGoster(*rep, this);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Rapor hazırlanamadı."), QString(), QMessageBox::Warning);
    }
}

} // namespace accounts
