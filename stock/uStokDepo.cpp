/*
 * Edits warehouses and keeps the session's default warehouse name in step with the table. The base
 * class runs the save and delete sequences and calls the overrides here: kayitOncesi checks
 * rights, kayitIstegi adds the duplicate name check, yaz writes the rows, and kayitSonrasi or
 * silmeSonrasi reads the default again. Edit1 holds the record's id, and 0 there means a new
 * warehouse. stokDepoAc is the way in and reuses an open window.
 */
#include "stock/uStokDepo.h"

#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/stoksorgu.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace stock {

TfrmStokDepo *frmStokDepo = nullptr;

namespace {
const QString Varsayilan = QStringLiteral("Varsayılan");
const QString Diger = QStringLiteral("Diğer");
} // namespace

// Closing before opening makes the query run again instead of reusing an earlier result. The first
// row gives the name; with no row the session name becomes empty. Errors go to the caller, and the
// session then keeps its former value.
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
    TfrmStokDepo *f = frmStokDepo;
    if (!f) {
        // The main window owns the editor, and the window flag makes it a top-level window instead
        // of a widget drawn inside its parent.
        f = new TfrmStokDepo(core::frmAnaForm);
        f->setWindowFlag(Qt::Window);
    }
    // Refused by the read right, the editor is gone by the next turn of the event loop.
    f->show();
    if (!f->isVisible())
        return nullptr;
    f->raise();
    f->activateWindow();
    return f;
}

TfrmStokDepo::TfrmStokDepo(QWidget *owner)
    : core::TfrmAdTanim(
          {.tablo = QStringLiteral("TBLSTOKDEPO"),
           .kolon = QStringLiteral("DEPOADI"),
           .sorgu = Sorgu::QryStokDepo,
           .sorgulariKaydet = &sorgulariKaydet,
           .bosAdMesaji = QStringLiteral("YENİ Butonuna Basarak STOK DEPO Bilgisini Yazıniz."),
           .deleteSql = QStringLiteral("delete from TBLSTOKDEPO where (ID=:FID)"),
           .deleteIdParam = QStringLiteral("FID"),
           // Document lines carry the stored warehouse's name.
           .kullanimSql = QStringLiteral("Select Count(TBLFATURAHAR.DEPOADI) As KAYSAY From TBLFATURAHAR "
                                         "Where TBLFATURAHAR.DEPOADI=:DA"),
           .kullanimParam = QStringLiteral("DA")},
          owner)
{
    setObjectName(QStringLiteral("frmStokDepo"));
    frmStokDepo = this;

    // The base class creates the name box here, so txtDepoAdi can take over the txtAd pointer only
    // afterwards.
    adKutusuKur(QStringLiteral("Depo Adı"), QStringLiteral("txtDepoAdi"));
    txtDepoAdi = txtAd;
    txtDepoYeri = new ui::TextEdit(this);
    txtDepoYeri->setObjectName(QStringLiteral("txtDepoYeri"));
    txtDepoYeri->setMaxLength(20);
    txtKayitDurumu = new ui::ComboBox(this);
    txtKayitDurumu->setObjectName(QStringLiteral("txtKayitDurumu"));
    txtKayitDurumu->setItems({Varsayilan, Diger});
    // A new form starts with no state chosen, so "Varsayılan" is not saved unless the user picks
    // it.
    txtKayitDurumu->setCurrentIndex(-1);

    std::vector<ui::GridColumn> k;
    auto kolon = [&k](const char *alan, const QString &baslik, int genislik, bool gorunur = true) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(alan);
        c.caption = baslik;
        c.width = genislik;
        c.visible = gorunur;
        k.push_back(c);
    };
    // The ID column is loaded but hidden.
    kolon("ID", QStringLiteral("ID"), 50, false);
    kolon("DEPOADI", QStringLiteral("Depo Adı"), 180);
    kolon("DEPOYERI", QStringLiteral("Depo Yeri"), 180);
    kolon("KAYITDURUM", QStringLiteral("Durum"), 100);

    auto *form = new QFormLayout;
    form->addRow(lblAd, txtDepoAdi);
    form->addRow(QStringLiteral("Depo Yeri"), txtDepoYeri);
    form->addRow(QStringLiteral("Kayıt Durumu"), txtKayitDurumu);
    kontrolleriKur({.baslik = QStringLiteral("STOK DEPO TANIMLAMA"), .boyut = QSize(520, 500)}, form, std::move(k));
    DosMove1->bindDropDown(txtKayitDurumu);
    gridYenile();
}

TfrmStokDepo::~TfrmStokDepo()
{
    if (frmStokDepo == this)
        frmStokDepo = nullptr;
}

void TfrmStokDepo::satirDoldur(const ui::GridView &v, int row)
{
    auto deger = [&](const char *alan) { return v.value(row, v.columnIndex(QString::fromLatin1(alan))).toString(); };
    txtDepoAdi->setText(deger("DEPOADI").trimmed());
    txtDepoYeri->setText(deger("DEPOYERI").trimmed());
    // findText gives -1 for a stored state that is neither of the two items, and the box then
    // shows no choice.
    txtKayitDurumu->setCurrentIndex(txtKayitDurumu->findText(deger("KAYITDURUM").trimmed()));
}

void TfrmStokDepo::kutulariTemizle(bool yeni)
{
    txtDepoAdi->clear();
    txtDepoYeri->clear();
    // After a save the state stays chosen for the next warehouse.
    if (yeni)
        txtKayitDurumu->setCurrentIndex(-1);
}

// If the read fails, the name is cleared, so new documents do not go on using a default that may
// no longer be valid. Without the data module the session is left alone.
void TfrmStokDepo::varsayilaniYenile()
{
    if (!core::frmDmDac)
        return;
    try {
        varsayilanDepoYenile(*core::frmDmDac);
    } catch (const std::exception &) {
        core::session().VarsayilanDepoAdi.clear();
    }
}

bool TfrmStokDepo::kayitOncesi()
{
    // The base check runs first, and the data module must exist because the later steps use it
    // without testing again.
    if (!core::TfrmAdTanim::kayitOncesi() || !core::frmDmDac)
        return false;
    // Asked before the name's check: a user who may not write is told nothing about the names.
    return core::yazmaYetkisi(core::gizliId(Edit1) != 0);
}

void TfrmStokDepo::kayitIstegi(core::SaveRequest &r)
{
    // The name is looked up for a new warehouse only. For an existing one the count would also
    // find the record's own row.
    if (core::gizliId(Edit1) != 0)
        return;
    // The check is stored here and run later by the save. It returns false, which stops the save,
    // both when the name exists and when the count cannot be read.
    r.fieldChecks = [this] {
        try {
            if (core::frmDmDac->kayitSay(QStringLiteral("select Count(*) as KAYSAY from TBLSTOKDEPO where DEPOADI=:DA"),
                                         {{QStringLiteral("DA"), txtDepoAdi->trimmedText()}}) > 0) {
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
}

// The demotion has to come before the record's own write. Suppose A is the default and B is saved
// as the default: A becomes "Diğer" first, then B is written as "Varsayılan". In the reverse order
// the demotion would hit B as well. Saving A itself as the default demotes it and then restores it
// in the update below.
void TfrmStokDepo::yaz(core::SaveWriter &w)
{
    const core::Session &s = core::session();
    const QString durum = txtKayitDurumu->currentText().trimmed();
    const QString tablo = QStringLiteral("TBLSTOKDEPO");
    // Every other default is demoted, so the one saved as the default is the only one.
    if (durum == Varsayilan)
        w.update(tablo,
                 QStringLiteral("UPDATE TBLSTOKDEPO SET KAYITDURUM=:param0,EDITUSER=:param1,EDITDATE=:param2 "
                                "WHERE KAYITDURUM=:KD"),
                 {{QStringLiteral("param0"), Diger},
                  {QStringLiteral("param1"), s.KullaniciAdi},
                  {QStringLiteral("param2"), core::auditTime()},
                  {QStringLiteral("KD"), Varsayilan}},
                 false);
    // Both statements share this list. param3 and param4 fill SAVEUSER and SAVEDATE in the insert,
    // but EDITUSER and EDITDATE in the update.
    core::Params p = {{QStringLiteral("param0"), txtDepoAdi->trimmedText()},
                      {QStringLiteral("param1"), txtDepoYeri->trimmedText()},
                      {QStringLiteral("param2"), durum},
                      {QStringLiteral("param3"), s.KullaniciAdi},
                      {QStringLiteral("param4"), core::auditTime()}};
    if (!w.editing()) {
        // The id returned by the insert goes into Edit1, so the form now stands for the stored
        // record.
        Edit1->setText(QString::number(
            w.insert(tablo,
                     QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI,DEPOYERI,KAYITDURUM,SAVEUSER,SAVEDATE) "
                                    "VALUES (:param0,:param1,:param2,:param3,:param4) RETURNING ID"),
                     p)));
    } else {
        // DID is added in this branch only, because the insert has no such parameter.
        p.emplace_back(QStringLiteral("DID"), core::gizliId(Edit1));
        w.updateRecord(tablo,
                       QStringLiteral("UPDATE TBLSTOKDEPO SET DEPOADI=:param0,DEPOYERI=:param1,KAYITDURUM=:param2,"
                                      "EDITUSER=:param3,EDITDATE=:param4 WHERE ID=:DID"),
                       p, false);
    }
}

void TfrmStokDepo::kayitSonrasi(core::SaveOutcome o)
{
    core::TfrmAdTanim::kayitSonrasi(o);
    // The default is also read again after a failed save, so the session follows what the table
    // really holds.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        varsayilaniYenile();
}

bool TfrmStokDepo::silinebilir()
{
    if (!core::frmDmDac || core::gizliId(Edit1) == 0)
        return false;
    // Counts the rows loaded in the list, not the table, so it relies on the list being current.
    if (m_rows->rowCount() == 1) {
        ui::showMessage(QStringLiteral("1 Adet DEPO Tanımı Olmalıdır..."), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return false;
    }
    return true;
}

// Deleting the default warehouse leaves none marked, and the session name then becomes empty.
void TfrmStokDepo::silmeSonrasi(core::SaveOutcome o)
{
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        varsayilaniYenile();
}

} // namespace stock
