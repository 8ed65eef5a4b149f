#include "stock/uStokDepo.h"

#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAdTanim.h"
#include "core/uAnaForm.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/stoksorgu.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace stock {

TfrmStokDepo *frmStokDepo = nullptr;

namespace {
const QString Varsayilan = QStringLiteral("Varsayılan");
const QString Diger = QStringLiteral("Diğer");
} // namespace

QString varsayilanDepoYenile(core::TfrmDmDac &dm)
{
    db::Query &q = dm.QryStokDepoVarSay;
    q.close();
    q.open();
    QString ad;
    if (q.next())
        ad = q.value(QStringLiteral("DEPOADI")).toString().trimmed();
    q.close();
    core::session().VarsayilanDepoAdi = ad;
    return ad;
}

TfrmStokDepo *stokDepoAc()
{
    if (!frmStokDepo) {
        auto *f = new TfrmStokDepo(core::frmAnaForm);
        f->setWindowFlag(Qt::Window);
        f->show();
    }
    frmStokDepo->show();
    frmStokDepo->raise();
    frmStokDepo->activateWindow();
    return frmStokDepo;
}

TfrmStokDepo::TfrmStokDepo(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmStokDepo"));
    setWindowTitle(QStringLiteral("STOK DEPO TANIMLAMA"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 500);
    frmStokDepo = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    core::kayitKomutlari(bar, barYeni, barKaydet, barSil, barKapat);

    txtDepoAdi = new ui::TextEdit(this);
    txtDepoAdi->setObjectName(QStringLiteral("txtDepoAdi"));
    txtDepoAdi->setCharCase(ui::CharCase::Upper);
    txtDepoAdi->setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    txtDepoAdi->setMaxLength(20);
    txtDepoYeri = new ui::TextEdit(this);
    txtDepoYeri->setObjectName(QStringLiteral("txtDepoYeri"));
    txtDepoYeri->setMaxLength(20);
    txtKayitDurumu = new ui::ComboBox(this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItems({Varsayilan, Diger});
    txtKayitDurumu->setCurrentIndex(-1);
    Edit1 = core::gizliKutu(this, QStringLiteral("Edit1"));
    EditSelection = core::gizliKutu(this, QStringLiteral("EditSelection"));

    cxGrid1 = core::adListesiIzgarasi(this);
    std::vector<ui::GridColumn> k;
    auto kolon = [&k](const char *alan, const QString &baslik, int genislik, bool gorunur = true) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = baslik;
        c.width = genislik;
        c.visible = gorunur;
        k.push_back(c);
    };
    kolon("ID", QStringLiteral("ID"), 50, false);
    kolon("DEPOADI", QStringLiteral("Depo Adı"), 180);
    kolon("DEPOYERI", QStringLiteral("Depo Yeri"), 180);
    kolon("KAYITDURUM", QStringLiteral("Durum"), 100);
    cxGrid1->setColumns(std::move(k));
    m_rows = std::make_shared<ui::RowSetData>();
    cxGrid1->setData(m_rows);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Depo Adı"), txtDepoAdi);
    form->addRow(QStringLiteral("Depo Yeri"), txtDepoYeri);
    form->addRow(QStringLiteral("Kayıt Durumu"), txtKayitDurumu);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(form);
    box->addWidget(cxGrid1, 1);

    core::kayitKomutlariniBagla(this, barYeni, barKaydet, barSil, barKapat, [this] { barYeniClick(); },
                               [this] { barKaydetClick(); }, [this] { barSilClick(); });
    core::satirSecimiBagla(this, cxGrid1, EditSelection, [this](int row) { satirAl(row); });

    DosMove1 = core::DosMoveKur(this);
    DosMove1->bindDropDown(txtKayitDurumu);
    core::FormOlcekle(this);
    gridYenile();
}

TfrmStokDepo::~TfrmStokDepo()
{
    if (frmStokDepo == this)
        frmStokDepo = nullptr;
}

void TfrmStokDepo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_gosterildi) {
        m_gosterildi = true;
        gridYenile();
        txtDepoAdi->setFocus();
    }
}

void TfrmStokDepo::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmStokDepo::gridYenile()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    m_rows->setRowSet(sorguOku(Sorgu::QryStokDepo));
}

void TfrmStokDepo::satirAl(int viewRow)
{
    ui::GridView *v = cxGrid1->view();
    if (viewRow < 0 || viewRow >= v->rowCount())
        return;
    auto deger = [&](const char *alan) { return v->value(viewRow, v->columnIndex(QString::fromLatin1(alan))).toString(); };
    Edit1->setText(deger("ID"));
    core::rememberLoaded(Edit1, core::stampOfRow(*v, viewRow));
    txtDepoAdi->setText(deger("DEPOADI").trimmed());
    txtDepoYeri->setText(deger("DEPOYERI").trimmed());
    txtKayitDurumu->setCurrentIndex(txtKayitDurumu->findText(deger("KAYITDURUM").trimmed()));
    barSil->setEnabled(true);
}

void TfrmStokDepo::barYeniClick()
{
    Edit1->clear();
    EditSelection->clear();
    txtDepoAdi->clear();
    txtDepoYeri->clear();
    txtKayitDurumu->setCurrentIndex(-1);
    barSil->setEnabled(false);
    txtDepoAdi->setFocus();
}

void TfrmStokDepo::sonrakiHazirlik()
{
    Edit1->clear();
    txtDepoAdi->clear();
    txtDepoYeri->clear();
    barSil->setEnabled(false);
    gridYenile();
    if (core::frmDmDac) {
        try {
            varsayilanDepoYenile(*core::frmDmDac);
        } catch (const std::exception &) {
            core::session().VarsayilanDepoAdi.clear();
        }
    }
}

void TfrmStokDepo::barKaydetClick()
{
    const QString ad = txtDepoAdi->trimmedText();
    if (ad.isEmpty()) {
        ui::showMessage(QStringLiteral("YENİ Butonuna Basarak STOK DEPO Bilgisini Yazıniz."), QStringLiteral("Eksik Bilgi"),
                        QMessageBox::Warning);
        txtDepoAdi->setFocus();
        return;
    }
    if (!core::frmDmDac)
        return;
    const bool duzenleme = !Edit1->text().trimmed().isEmpty();
    if (!core::yazmaYetkisi(duzenleme))
        return;
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = QStringLiteral("TBLSTOKDEPO");
    r.fieldChecks = [&] {
        if (duzenleme)
            return true;
        try {
            if (core::frmDmDac->kayitSay(QStringLiteral("select Count(*) as KAYSAY from TBLSTOKDEPO where DEPOADI=:DA"),
                                         {{QStringLiteral("DA"), ad}}) > 0) {
                ui::showMessage(
                    QStringLiteral("STOK DEPO ADI daha önce kullanılmıştır. farklı bir STOK DEPO ADI Yazılmalıdır."),
                    QStringLiteral("Uyarı"), QMessageBox::Warning);
                txtDepoAdi->setFocus();
                return false;
            }
        } catch (const std::exception &) {
            return false;
        }
        return true;
    };
    const QString durum = txtKayitDurumu->currentText().trimmed();
    r.write = [this, ad, durum](core::SaveWriter &w) {
        const core::Session &s = core::session();
        // Every other default is demoted, so the one saved as the default is the only one.
        if (durum == Varsayilan)
            w.update(QStringLiteral("UPDATE TBLSTOKDEPO SET KAYITDURUM=:param0,EDITUSER=:param1,EDITDATE=:param2 "
                                    "WHERE KAYITDURUM=:KD"),
                     {{QStringLiteral("param0"), Diger},
                      {QStringLiteral("param1"), s.KullaniciAdi},
                      {QStringLiteral("param2"), core::auditTime()},
                      {QStringLiteral("KD"), Varsayilan}},
                     false);
        core::Params p = {{QStringLiteral("param0"), ad},
                          {QStringLiteral("param1"), txtDepoYeri->trimmedText()},
                          {QStringLiteral("param2"), durum},
                          {QStringLiteral("param3"), s.KullaniciAdi},
                          {QStringLiteral("param4"), core::auditTime()}};
        if (!w.editing()) {
            Edit1->setText(QString::number(
                w.insert(QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI,DEPOYERI,KAYITDURUM,SAVEUSER,SAVEDATE) "
                                        "VALUES (:param0,:param1,:param2,:param3,:param4) RETURNING ID"),
                         p)));
        } else {
            p.emplace_back(QStringLiteral("DID"), Edit1->text().trimmed().toInt());
            w.updateRecord(QStringLiteral("UPDATE TBLSTOKDEPO SET DEPOADI=:param0,DEPOYERI=:param1,KAYITDURUM=:param2,"
                                          "EDITUSER=:param3,EDITDATE=:param4 WHERE ID=:DID"),
                           p, false);
        }
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        sonrakiHazirlik();
}

void TfrmStokDepo::barSilClick()
{
    if (!core::silmeYetkisi())
        return;
    if (!core::frmDmDac || Edit1->text().trimmed().isEmpty())
        return;
    if (m_rows->rowCount() == 1) {
        ui::showMessage(QStringLiteral("1 Adet DEPO Tanımı Olmalıdır..."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    // Document lines carry the stored warehouse's name, whatever the box holds now.
    const int id = Edit1->text().trimmed().toInt();
    const core::AdKullanimi kullanim{QStringLiteral("TBLSTOKDEPO"), QStringLiteral("DEPOADI"),
                                     QStringLiteral("Select Count(TBLFATURAHAR.DEPOADI) As KAYSAY From TBLFATURAHAR "
                                                    "Where TBLFATURAHAR.DEPOADI=:DA"),
                                     QStringLiteral("DA")};
    try {
        if (!core::adSilinebilir(*core::frmDmDac, kullanim, id))
            return;
    } catch (const std::exception &) {
        return;
    }
    core::SaveRequest r;
    r.form = this;
    r.hasDate = false;
    r.idEdit = Edit1;
    r.table = QStringLiteral("TBLSTOKDEPO");
    r.closeFormAfterDelete = false;
    // A line saved meanwhile by another station with the name counts too: the warehouse is locked by now.
    r.lockedChecks = [kullanim, id] { return core::adSilinebilir(*core::frmDmDac, kullanim, id); };
    r.write = [id](core::SaveWriter &w) {
        w.remove(QStringLiteral("delete from TBLSTOKDEPO where (ID=:FID)"), {{QStringLiteral("FID"), id}});
    };
    const core::SaveOutcome o = core::deleteRecord(r);
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        sonrakiHazirlik();
}

} // namespace stock
