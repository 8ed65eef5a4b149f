#include "cashbank/uKasaIslem.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "core/gelirgider.h"
#include "cashbank/kasaislem.h"
#include "core/uGelirGiderAdi.h"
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

TfrmKasaIslem *frmKasaIslem = nullptr;

std::function<void(report::Report &, QWidget *)> TfrmKasaIslem::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

TfrmKasaIslem::TfrmKasaIslem(QWidget *owner)
    : DefterIslemFormu(owner, kasaDefteri(), QStringLiteral("frmKasaIslem"), QStringLiteral("KASA İŞLEM"),
                       QStringLiteral("barMngKasaIslem"))
{
    frmKasaIslem = this;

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
    txtIslemAdi->setFreeText(true);
    btnIslemAdi = core::adli(new QPushButton(QStringLiteral("..."), this), "btnIslemAdi");
    btnIslemAdi->setAutoDefault(false);
    txtAciklama = core::notKutusu(this, "txtAciklama");
    lblIlgiliNot = core::adli(new QLabel(QStringLiteral("İlgili Not"), this), "lblIlgiliNot");
    txtIlgiliNot = core::notKutusu(this, "txtIlgiliNot");
    rbKasaAcilis = core::adli(new ui::RadioGroup(this), "rbKasaAcilis");
    rbKasaAcilis->setTitle(QStringLiteral("Açılış İşlemi"));
    rbKasaAcilis->setItems({QStringLiteral("Toplam Çıkış"), QStringLiteral("Toplam Giriş")});
    rbKasaAcilis->setColumns(2);
    rbKasaAcilis->setItemIndex(1);
    rbKasaAcilis->hide();
    EditKasaID = gizliKutu("EditKasaID");
    EditKasaHarID = gizliKutu("EditKasaHarID");
    EditIslemAdi = gizliKutu("EditIslemAdi");
    EditCariID = gizliKutu("EditCariID");
    EditCariHrktID = gizliKutu("EditCariHrktID");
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
    box->setMenuBar(cubuk());
    box->addWidget(gbUnvanSirket);
    box->addLayout(g.layout());
    box->addStretch();

    connect(btnIslemAdi, &QPushButton::clicked, this, [this] { btnIslemAdiClick(); });
    Kutular k;
    k.kart = txtKasaAdi;
    k.kartId = EditKasaID;
    k.harId = EditKasaHarID;
    k.acilis = rbKasaAcilis;
    k.yeniOdak = txtAciklama;
    k.kartEksik = QStringLiteral("KASA Bilgisi Yazılmalıdır.");
    k.eksikBaslik = QStringLiteral("Eksik Bilgi Girişi");
    kutulariBagla(k);

    islemFormunuKur(txtUnvanSirket, {txtUnvanSirket, txtParaAdi, txtIslemAdi, txtTarih, txtKasaAdi});
    try {
        accounts::cariLookupYenile();
        kasaLookupYenile();
    } catch (const std::exception &) {
        // Empty lookups; the save refuses a missing box or account.
    }
}

TfrmKasaIslem::~TfrmKasaIslem()
{
    if (frmKasaIslem == this)
        frmKasaIslem = nullptr;
}

const KasaIslemTuru *TfrmKasaIslem::tur() const { return kasaIslemTuru(kod()); }

std::optional<bool> TfrmKasaIslem::gelirAdlari() const
{
    const KasaIslemTuru *t = tur();
    if (!t || t->acilis())
        return std::nullopt;
    return t->gelir;
}

void TfrmKasaIslem::turuUygula(bool duzenleme)
{
    const KasaIslemTuru *t = kasaIslemTuru(kod());
    if (!t)
        return;
    setWindowTitle(duzenleme ? t->duzenleBaslik : t->baslik);
    if (!duzenleme)
        lblKasaTutar->setText(t->tutarEtiketi);
    barFisAdi->setText(t->fisAdi);
    const bool acilis = t->acilis();
    rbKasaAcilis->setVisible(acilis);
    for (QWidget *w : {static_cast<QWidget *>(lblKasaIslemAdi), static_cast<QWidget *>(txtIslemAdi),
                       static_cast<QWidget *>(btnIslemAdi), static_cast<QWidget *>(lblIlgiliNot),
                       static_cast<QWidget *>(txtIlgiliNot), static_cast<QWidget *>(lblEvrakNo),
                       static_cast<QWidget *>(txtEvrakNo)})
        w->setVisible(!acilis);
    gbUnvanSirket->setVisible(t->cari());
    resize(560, duzenleme ? t->duzenleYukseklik : t->yukseklik);
}

void TfrmKasaIslem::yeniHareket(const QString &k, qint64 kasaId, qint64 cariId)
{
    EditIslemAdi->setText(k.trimmed());
    const KasaIslemTuru *t = kasaIslemTuru(k);
    if (t && t->cari())
        txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    txtKasaAdi->setValue(kasaId == 0 ? QVariant() : QVariant(kasaId));
    const int d = accounts::varsayilanDovizIndex();
    if (d >= 0)
        txtParaAdi->setCurrentIndex(d);
    turuUygula(false);
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    bakiyeGoster();
}

bool TfrmKasaIslem::mevcutHareket(qint64 kasaHarId, bool silme, qint64 cariHrktId)
{
    if (!hareketiYukle(kasaHarId, silme))
        return false;
    EditCariHrktID->setText(QString::number(cariHrktId));
    turuUygula(true);
    bakiyeGoster();
    return true;
}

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
    auto oku = [&dm](const QString &ad, const core::Params &p) {
        return std::make_shared<report::RowSetDataSet>(dm.okuHepsi(ad, p));
    };
    report::Report *rep = core::reportComponent(QStringLiteral("rpKasaKayitYaz"));
    if (!rep)
        return nullptr;
    auto harBul = oku(Sorgu::QryKasaHarBul, {{QStringLiteral("KHID"), core::gizliId(EditKasaHarID)}});
    auto bakiye = oku(accounts::Sorgu::QryCariBakiyeTek,
                      {{QStringLiteral("CID"), core::gizliId(EditCariID)},
                       {QStringLiteral("DV"), accounts::dovizKodu(txtParaAdi->currentIndex())}});
    auto sirket = oku(accounts::Sorgu::QrySirAdresBil, {});
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, QStringLiteral("rpKasaKayitYaz.fr3"));
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), sirket);
    rep->bindDataSet(QStringLiteral("dbKasaHarBul"), harBul);
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), bakiye);
    if (rep->hasObject(QStringLiteral("KasaKodAd")))
        rep->setText(QStringLiteral("KasaKodAd"), txtKasaAdi->text());
    return rep;
}


TfrmKasaIslem *kasaIslemAc(QWidget *sahip, const QString &kod, qint64 kasaId, qint64 cariId)
{
    auto *f = new TfrmKasaIslem(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->yeniHareket(kod, kasaId, cariId);
    if (QWidget *ana = core::frmAnaForm) {
        const QRect g = ana->frameGeometry();
        f->move(g.center() - QPoint(f->width() / 2, f->height() / 2));
    }
    f->show();
    return f;
}

} // namespace cashbank
