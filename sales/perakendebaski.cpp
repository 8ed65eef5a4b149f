/*
 * Fills one report with a stored retail slip and takes it to the preview, the printer, a PDF file
 * or a WhatsApp message. The output paths all go through perakendeBaskiHazirla, which reads the
 * slip, binds its data sets, loads the template and sets the texts that are not in the database.
 * The caller then runs prepare() before showing, printing or exporting. Preview and printing
 * report problems in message boxes, while the PDF path hands the reason back as text for the
 * sending code.
 */
#include "sales/perakendebaski.h"

#include "accounts/ledger.h"
#include "core/belgegonder.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/message.h"
#include "sales/faturabaski.h"
#include "sales/faturaislem.h"
#include "stock/stokfisi.h"

#include <QDir>

namespace sales {

namespace {

// The cashier: the user at the till.
const QString QryPerakendeKasiyer =
    QStringLiteral("select CAST(:KAD AS VARCHAR(50)) as KULLANICIADI from RDB$DATABASE");

// Uses frmDmDac without testing it, so callers must have checked the pointer and registered the
// query name.
db::RowSet oku(const QString &ad, const core::Params &p = {})
{
    return core::frmDmDac->okuHepsi(ad, p);
}

// Takes the rows by value and moves them into the data set, which then owns them after the
// preparing function has returned.
report::DataSetPtr veri(db::RowSet rows)
{
    return std::make_shared<report::RowSetDataSet>(std::move(rows));
}

// A template without the named object is left as it is, so a layout may omit any of these fields.
void yaz(report::Report &rep, const QString &ad, const QString &metin)
{
    if (rep.hasObject(ad))
        rep.setText(ad, metin);
}

void sorgulariKaydet()
{
    static const bool kayitli = [] {
        accounts::sorgulariKaydet();
        stock::fisSorgulariniKaydet();
        // RDB$DATABASE has exactly one row, so selecting the bound user name from it gives a
        // one-row set that the report can bind like the others.
        core::registerNamedQuery(QStringLiteral("QryPerakendeKasiyer"), QryPerakendeKasiyer);
        return true;
    }();
    (void)kayitli;
}

} // namespace

// Returns null when there is nothing to print. Only a slip that is not found puts a reason in
// hata; a zero ID, a missing data module or a missing report component leaves it empty, and
// callers have to handle both cases. A db::Error is not caught here but passes to the caller.
report::Report *perakendeBaskiHazirla(const PerakendeBaskiKaynagi &k, bool whatsapp, QString *hata)
{
    if (hata)
        hata->clear();
    if (k.fisId == 0 || !core::frmDmDac)
        return nullptr;
    sorgulariKaydet();
    db::RowSet bas = oku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), k.fisId}});
    if (bas.isEmpty()) {
        if (hata)
            *hata = KayitYokMesaji;
        return nullptr;
    }
    db::RowSet har = oku(stock::Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), k.fisId}});
    // Currency and account are taken out now because bas is moved into its data set further down
    // and must not be read after that.
    QString doviz = bas.value(0, QStringLiteral("DOVIZ")).toString().trimmed();
    if (doviz.isEmpty())
        doviz = ledgers::dovizKodu(0);
    const db::Value cari = bas.value(0, QStringLiteral("CARIID"));
    report::Report *rep = core::reportComponent(PerakendeBileseni);
    if (!rep)
        return nullptr;
    // Clears the row callback and data sets the report may still hold, so nothing from an earlier
    // use is mixed with this slip.
    rep->setMasterRowCallback(nullptr);
    rep->unbindDataSets();
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), veri(oku(accounts::Sorgu::QrySirAdresBil)));
    rep->bindDataSet(QStringLiteral("dbKullaniciList1"),
                     veri(oku(QStringLiteral("QryPerakendeKasiyer"),
                              {{QStringLiteral("KAD"), core::session().KullaniciAdi}})));
    // A slip without an account asks for the balance of ID 0. The balance is read in the slip's
    // own currency, or in that of dovizKodu(0) when the slip has none.
    rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"),
                     veri(oku(accounts::Sorgu::QryCariBakiyeTek,
                              {{QStringLiteral("CID"), cari.isNull() ? qint64(0) : cari.toInt64()},
                               {QStringLiteral("DV"), doviz}})));
    rep->bindDataSet(QStringLiteral("dbPerekendeFat"), veri(std::move(bas)));
    rep->bindDataSet(QStringLiteral("dbPerakendeHar"), veri(std::move(har)));
    // Loaded before the visibility and texts below are set, since those changes apply to objects
    // of the template.
    core::loadReportTemplate(*rep, PerakendeSablonu);
    // The balance only on the WhatsApp copy of an account slip.
    const bool bakiye = whatsapp && k.sayfa == PerakendeSayfa::Cari;
    // Both objects are set on every call, to shown or hidden, so the result does not depend on how
    // the template stores them.
    for (const QString &ad : {QStringLiteral("KalanBakiye"), QStringLiteral("dbCariBakiyeTekBAKIYE")})
        if (rep->hasObject(ad))
            rep->setObjectVisible(ad, bakiye);
    yaz(*rep, QStringLiteral("DovizAdi"), doviz);
    yaz(*rep, QStringLiteral("VerilenPara"), k.verilenPara);
    yaz(*rep, QStringLiteral("ParaUstu"), k.paraUstu);
    return rep;
}

// The preview and the print call are held in variables, so another function can be put in their
// place without touching the code that uses them.
std::function<void(report::Report &, QWidget *)> perakendeRaporGoster = [](report::Report &r, QWidget *p) {
    r.showPreview(p);
};
std::function<bool(report::Report &)> perakendeRaporBas = [](report::Report &r) { return r.print(); };

// True means that the preview was opened, not that anything was printed.
bool perakendeYazdir(const PerakendeBaskiKaynagi &k, QWidget *parent)
{
    if (k.fisId == 0) {
        ui::showMessage(KaydedilmemisFisMesaji, QString(), QMessageBox::Warning);
        return false;
    }
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    try {
        QString hata;
        report::Report *rep = perakendeBaskiHazirla(k, false, &hata);
        if (!rep) {
            // An empty reason means the report component was not available; the call then ends
            // without a message.
            if (!hata.isEmpty())
                ui::showMessage(hata, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
            return false;
        }
        rep->prepare();
        perakendeRaporGoster(*rep, parent);
        return true;
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    return false;
}

// Returns how many copies were printed, from 0 to 2. A zero slip ID or a missing data module gives
// 0 without a message, and a database error gives 0 after showing one.
int perakendeOtomatikYazdir(const PerakendeBaskiKaynagi &k, bool ikiKere)
{
    if (k.fisId == 0 || !core::frmDmDac)
        return 0;
    try {
        report::Report *rep = perakendeBaskiHazirla(k);
        if (!rep)
            return 0;
        rep->prepare();
        int basilan = 0;
        // The report is prepared once and printed as often as needed. A first copy that fails does
        // not stop the second: one failure out of two returns 1.
        for (int i = 0; i < (ikiKere ? 2 : 1); ++i)
            if (perakendeRaporBas(*rep))
                ++basilan;
        return basilan;
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    return 0;
}

QString perakendePdfYolu(const QString &hedefAdi)
{
    return core::belgePdfYolu(QStringLiteral("Perakende Fiş "), hedefAdi);
}

// Returns the path of the written file, or an empty string with the reason in hata. It shows no
// message itself.
QString perakendePdfYaz(const PerakendeBaskiKaynagi &k, QString *hata)
{
    // Stores the reason and returns the empty path, so each failure below is a single return
    // statement.
    auto hataVer = [hata](const QString &sebep) {
        if (hata)
            *hata = sebep;
        return QString();
    };
    if (hata)
        hata->clear();
    if (k.fisId == 0)
        return hataVer(KaydedilmemisFisMesaji);
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return hataVer(QStringLiteral("Veritabanı bağlantısı yok."));
    if (!core::OkumaYetkisiVar())
        return hataVer(core::OkumaYetkisiMesaji);
    try {
        const QString yol = perakendePdfYolu(k.hedefAdi.trimmed());
        if (yol.isEmpty())
            return hataVer(QStringLiteral("PDF dosyasının adı oluşturulamadı."));
        QString neden;
        report::Report *rep = perakendeBaskiHazirla(k, true, &neden);
        // The fallback text covers the cases where preparation fails without giving a reason, so
        // the caller does not get an empty one.
        if (!rep)
            return hataVer(neden.isEmpty() ? KayitYokMesaji : neden);
        // The target is prepared only once the report exists, so a slip that cannot be read does
        // not get this far. A text returned here is the reason for the failure.
        if (const QString yer = core::belgePdfYeriniHazirla(yol); !yer.isEmpty())
            return hataVer(yer);
        rep->prepare();
        if (!rep->exportPdf(yol))
            return hataVer(QStringLiteral("PDF dosyası yazılamadı: ") + QDir::toNativeSeparators(yol));
        return yol;
    } catch (const db::Error &e) {
        // Database errors have their own handler to get the Turkish text; other standard
        // exceptions are passed on with their what() text.
        return hataVer(db::turkishMessage(e));
    } catch (const std::exception &e) {
        return hataVer(QString::fromUtf8(e.what()));
    }
}

bool perakendeGonder(const PerakendeBaskiKaynagi &k, wa::Inject &inject, std::function<void()> denendi)
{
    // Only the length without outer spaces is tested: 10 characters are refused and 11 accepted.
    // This check comes first, so a slip lacking both number and ID reports only the number.
    if (k.telefon.trimmed().size() <= 10) {
        ui::showMessage(EksikTelefonMesaji, QString(), QMessageBox::Warning);
        return false;
    }
    if (k.fisId == 0) {
        ui::showMessage(KaydedilmemisFisMesaji, QString(), QMessageBox::Warning);
        return false;
    }
    core::BelgeGonderimi g;
    g.cepTelefonu = k.telefon.trimmed();
    g.aciklama = QStringLiteral("Kesilen Fatura");
    g.belgeAdi = QStringLiteral("Fiş");
    // Captures k by copy, because the function may be called after the caller's object is gone.
    // The PDF is written when the sending code calls it, not here.
    g.pdfYaz = [k](QString *hata) { return perakendePdfYaz(k, hata); };
    g.denendi = std::move(denendi);
    return core::belgeGonder(g, inject);
}

} // namespace sales
