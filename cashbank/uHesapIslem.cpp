#include "cashbank/uHesapIslem.h"

#include "accounts/cariislem.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "cashbank/banka.h"
#include "cashbank/bankayardim.h"
#include "core/gelirgider.h"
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

TfrmHesapIslem *frmHesapIslem = nullptr;

std::function<void(report::Report &, QWidget *)> TfrmHesapIslem::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

template <class T> T *adli(T *w, const char *ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}

ui::MemoEdit *memo(QWidget *form, const char *ad)
{
    auto *m = adli(new ui::MemoEdit(form), ad);
    m->setMaxLength(300);
    m->setWantReturns(false);
    m->setFixedHeight(46);
    return m;
}

} // namespace

TfrmHesapIslem::TfrmHesapIslem(QWidget *owner)
    : DefterIslemFormu(owner, hesapDefteri(), QStringLiteral("frmHesapIslem"), QStringLiteral("HESAP İŞLEM"),
                       QStringLiteral("barMngHesapIslem"))
{
    frmHesapIslem = this;
    bankaSorgulariniKaydet();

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
    EditBnkHesapID = gizliKutu("EditBnkHesapID");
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
    txtIslemAdi->setFreeText(true);
    txtIslemAdi->setMaxLength(30);
    btnIslemAdi = adli(new QPushButton(QStringLiteral("..."), this), "btnIslemAdi");
    btnIslemAdi->setAutoDefault(false);
    txtAciklama = memo(this, "txtAciklama");
    lblIlgiliNot = adli(new QLabel(QStringLiteral("İlgili Not"), this), "lblIlgiliNot");
    txtIlgiliNot = memo(this, "txtIlgiliNot");
    rbHesapAcilis = adli(new ui::RadioGroup(this), "rbHesapAcilis");
    rbHesapAcilis->setTitle(QStringLiteral("Açılış İşlemi"));
    rbHesapAcilis->setItems({QStringLiteral("Toplam Çıkış"), QStringLiteral("Toplam Giriş")});
    rbHesapAcilis->setColumns(2);
    rbHesapAcilis->setItemIndex(1);
    rbHesapAcilis->hide();
    EditBnkHspHarID = gizliKutu("EditBnkHspHarID");
    EditIslemAdi = gizliKutu("EditIslemAdi");
    EditCariID = gizliKutu("EditCariID");
    EditCariHrktID = gizliKutu("EditCariHrktID");

    auto *g = new QGridLayout;
    int row = 0;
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
    box->setMenuBar(cubuk());
    box->addWidget(gbUnvanSirket);
    box->addLayout(g);
    box->addStretch();

    connect(btnIslemAdi, &QPushButton::clicked, this, [this] { btnIslemAdiClick(); });
    // One source for the bank row's and the posting's account: the hidden id, emptied with the box.
    Kutular k;
    k.kart = txtIslemBilgisi;
    k.kartId = EditBnkHesapID;
    k.harId = EditBnkHspHarID;
    k.acilis = rbHesapAcilis;
    k.yeniOdak = txtIslemBilgisi;
    k.kartEksik = QStringLiteral("BANKA HESAP Bilgisi Yazılmalıdır.");
    k.eksikBaslik = QStringLiteral("Eksik Bilgi");
    kutulariBagla(k);

    islemFormunuKur(txtUnvanSirket, {txtIslemAdi, txtTarih, txtIslemBilgisi, txtParaAdi, txtUnvanSirket});
    try {
        accounts::cariLookupYenile();
        hesapLookupYenile();
    } catch (const std::exception &) {
        // Empty lookups; the save refuses a missing account.
    }
}

TfrmHesapIslem::~TfrmHesapIslem()
{
    if (frmHesapIslem == this)
        frmHesapIslem = nullptr;
}

const HesapIslemTuru *TfrmHesapIslem::tur() const { return hesapIslemTuru(kod()); }

std::optional<bool> TfrmHesapIslem::gelirAdlari() const
{
    const HesapIslemTuru *t = tur();
    if (!t || t->acilis())
        return std::nullopt;
    return t->gelirAdlari;
}

void TfrmHesapIslem::turuUygula()
{
    const HesapIslemTuru *t = hesapIslemTuru(kod());
    if (!t)
        return;
    setWindowTitle(t->baslik);
    lblHesapTutar->setText(t->tutarEtiketi);
    barFisAdi->setText(t->fisAdi);
    const bool acilis = t->acilis();
    rbHesapAcilis->setVisible(acilis);
    for (QWidget *w : {static_cast<QWidget *>(lblHesapIslemAdi), static_cast<QWidget *>(txtIslemAdi),
                       static_cast<QWidget *>(btnIslemAdi), static_cast<QWidget *>(lblIlgiliNot),
                       static_cast<QWidget *>(txtIlgiliNot), static_cast<QWidget *>(lblEvrakNo),
                       static_cast<QWidget *>(txtEvrakNo)})
        w->setVisible(!acilis);
    gbUnvanSirket->setVisible(t->cari());
    resize(t->genislik, t->yukseklik);
}

void TfrmHesapIslem::yeniHareket(const QString &k, qint64 hesapId, qint64 cariId)
{
    txtIslemBilgisi->setValue(hesapId == 0 ? QVariant() : QVariant(hesapId));
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    const int d = accounts::varsayilanDovizIndex();
    txtParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    EditIslemAdi->setText(k);
    turuUygula();
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
    bakiyeGoster();
}

bool TfrmHesapIslem::mevcutHareket(qint64 hesapHarId, bool silme)
{
    const std::optional<DefterHareketi> h = hareketiYukle(hesapHarId, silme);
    if (!h)
        return false;
    turuUygula();
    EditCariHrktID->setText(h->cariHarId == 0 ? QString() : QString::number(h->cariHarId));
    bakiyeGoster();
    return true;
}

report::Report *TfrmHesapIslem::yazdirmaHazirla()
{
    if (EditBnkHesapID->text().trimmed().isEmpty() || EditBnkHspHarID->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Yazdırma işlemi için Hareket Kayıtlı Olmalıdır."), QString());
        return nullptr;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    bankaSorgulariniKaydet();
    accounts::sorgulariKaydet();
    report::Report *rep = core::reportComponent(QStringLiteral("rpHesapKayitYaz"));
    if (!rep)
        return nullptr;
    auto ds = [](db::RowSet rows) { return std::make_shared<report::RowSetDataSet>(std::move(rows)); };
    auto harBul = ds(sorguOku(Sorgu::QryHesapHarBul, {{QStringLiteral("HHID"), core::gizliId(EditBnkHspHarID)}}));
    db::RowSet bakiyeRows;
    const HesapIslemTuru *t = tur();
    if (t && t->cari())
        bakiyeRows = sorguOku(accounts::Sorgu::QryCariBakiyeTek,
                         {{QStringLiteral("CID"), core::gizliId(EditCariID)},
                          {QStringLiteral("DV"), accounts::dovizKodu(txtParaAdi->currentIndex())}});
    auto sirket = ds(sorguOku(accounts::Sorgu::QrySirAdresBil, {}));
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, QStringLiteral("rpHesapKayitYaz.fr3"));
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), sirket);
    rep->bindDataSet(QStringLiteral("dbHesapHarBul"), harBul);
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), ds(std::move(bakiyeRows)));
    if (rep->hasObject(QStringLiteral("HesapKodAd")))
        rep->setText(QStringLiteral("HesapKodAd"), txtIslemBilgisi->text());
    return rep;
}


TfrmHesapIslem *hesapIslemAc(const QString &kod, qint64 hesapId, qint64 cariId, QWidget *sahip)
{
    auto *f = new TfrmHesapIslem(sahip ? sahip : static_cast<QWidget *>(core::frmAnaForm));
    f->setWindowFlag(Qt::Window);
    f->yeniHareket(kod, hesapId, cariId);
    f->show();
    return f;
}

} // namespace cashbank
