/*
 * Builds the print of one stored slip and passes it on to a preview, a PDF file or a WhatsApp
 * send. tekSipBaskisi does the central work: it reads the slip by id, picks the report component
 * from the header's kind and fills it. tekSipYazdir shows that report and tekSipPdfYaz exports it,
 * while tekSipGonder hands tekSipPdfYaz to the core send sequence as a callback. Reasons for
 * failure travel as text through the hata pointer until tekSipYazdir or tekSipGonder shows them.
 */
#include "services/teksipbaski.h"

#include "accounts/ledger.h"
#include "core/amountwords.h"
#include "core/belgegonder.h"
#include "core/reportcatalog.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/message.h"
#include "services/teksip.h"

#include <QDir>

#include <memory>

namespace services {

std::function<void(report::Report &, QWidget *)> tekSipBaskiGoster = [](report::Report &r, QWidget *sahip) {
    r.showPreview(sahip);
};

std::function<bool()> tekSipInternetVarMi = [] { return core::InternetVarMi(); };

// The entry found is accepted when its own code equals the trimmed argument, so a lookup that
// answers with some other kind still gives an empty name. The comparison is case sensitive.
QString tekSipBaskiBileseni(const QString &talepTuru)
{
    const TekSipTuru *t = tekSipTuru(talepTuru);
    return t && t->talepTuru == talepTuru.trimmed() ? t->rapor : QString();
}

QString tekSipBaskiSablonu(const QString &talepTuru)
{
    const core::ReportComponent *c = core::findReportComponent(tekSipBaskiBileseni(talepTuru));
    return c ? c->templateFile : QString();
}

namespace {

// Reads from the first row. No row or an unknown column gives a default Value, so callers can
// convert the result without checking the row set first.
db::Value hucre(const db::RowSet &rs, const char *alan)
{
    const int c = rs.indexOf(QString::fromLatin1(alan));
    return rs.rowCount() == 0 || c < 0 ? db::Value() : rs.value(0, c);
}

} // namespace

// Database errors are not caught here; they leave as db::Error, and the callers turn them into
// text.
report::Report *tekSipBaskisi(core::TfrmDmDac &dm, qint64 fisId, QString *hata)
{
    // Cleared first, because some nullptr returns below set no reason and an old text would then
    // be taken for theirs.
    if (hata)
        hata->clear();
    if (fisId == 0)
        return nullptr;
    tekSipSorgulariniKaydet();
    accounts::sorgulariKaydet();
    const db::RowSet baslik = dm.okuHepsi(Sorgu::QryTekSipListe, {{QStringLiteral("FID"), fisId}});
    const db::RowSet har = dm.okuHepsi(Sorgu::QryTekSipListeHar, {{QStringLiteral("SPID"), fisId}});
    // Lines without a header pass this check; their kind is then blank, and the function ends at
    // the bilesen test without a message.
    if (baslik.rowCount() == 0 && har.rowCount() == 0) {
        if (hata)
            *hata = TekSipKayitYokMesaji;
        return nullptr;
    }
    const db::RowSet kdv = dm.okuHepsi(Sorgu::QryTekSipKdvOran, {{QStringLiteral("STID"), fisId}});
    const QString tur = hucre(baslik, "TALEPTURU").toString().trimmed();
    const QString bilesen = tekSipBaskiBileseni(tur);
    if (bilesen.isEmpty())
        return nullptr; // a kind of no print
    report::Report *rep = core::reportComponent(bilesen);
    if (!rep)
        return nullptr;
    core::loadReportTemplate(*rep, tekSipBaskiSablonu(tur));
    rep->bindDataSet(DsTekSipFisi, std::make_shared<report::RowSetDataSet>(baslik));
    rep->bindDataSet(DsTekSprsHar, std::make_shared<report::RowSetDataSet>(har));
    rep->bindDataSet(DsTekSipKdvOran, std::make_shared<report::RowSetDataSet>(kdv));
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"),
                     std::make_shared<report::RowSetDataSet>(dm.okuHepsi(accounts::Sorgu::QrySirAdresBil)));
    // Texts are written where the template has the object, so a layout without one of them still
    // prints.
    auto yaz = [rep](const char *ad, const QString &metin) {
        if (rep->hasObject(QString::fromLatin1(ad)))
            rep->setText(QString::fromLatin1(ad), metin);
    };
    // The lookup cannot be null here: a non-empty bilesen means the same tur has already found its
    // entry.
    yaz("FaturaIslemTipi", tekSipTuru(tur)->baslik);
    // Half-even rounding settles ties towards the even cent: 10.125 becomes 10.12 and 10.135
    // becomes 10.14.
    if (tur != TurUretim) {
        // The stored total, in cents, in the words of the stored currency.
        const decimal::Decimal net =
            decimal::roundHalfEven(core::paraOku(hucre(baslik, "TUTAR")), 2);
        const int doviz = tekSipDovizKonumu(hucre(baslik, "DOVIZ").toString());
        // Position 1 is dollar and 2 is euro; any other position is written in lira. The currency
        // name below uses the same position.
        yaz("YaziylaTutar", doviz == 1 ? core::TutarYaziDolar(net) : doviz == 2 ? core::TutarYaziEuro(net)
                                                                                : core::TutarYaziTL(net));
        yaz("DovizAdi", tekSipDoviz(doviz));
    }
    return rep;
}

bool tekSipYazdir(core::TfrmDmDac &dm, qint64 fisId, QWidget *sahip)
{
    QString hata;
    report::Report *rep = nullptr;
    // A database error becomes the same kind of text as a missing record, so one message box
    // serves both. An empty text, as for a kind without a print, ends silently with false.
    try {
        rep = tekSipBaskisi(dm, fisId, &hata);
    } catch (const db::Error &e) {
        hata = db::turkishMessage(e);
    }
    if (!rep) {
        if (!hata.isEmpty())
            ui::showMessage(hata, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning, QMessageBox::Ok,
                            QMessageBox::Ok, sahip);
        return false;
    }
    tekSipBaskiGoster(*rep, sahip);
    return true;
}

QString tekSipPdfYolu(const QString &firmaAdi)
{
    return core::belgePdfYolu(QString(), firmaAdi);
}

// Builds the report, derives the file name from the customer name in the header, prepares the
// place and exports. The header is read a second time because tekSipBaskisi returns just the
// report.
QString tekSipPdfYaz(core::TfrmDmDac &dm, qint64 fisId, QString *hata)
{
    // Stores the reason and returns an empty path, so a failing step is a single return statement.
    auto hataVer = [hata](const QString &sebep) {
        if (hata)
            *hata = sebep;
        return QString();
    };
    if (hata)
        hata->clear();
    if (fisId == 0)
        return {};
    try {
        tekSipSorgulariniKaydet();
        QString neden;
        report::Report *rep = tekSipBaskisi(dm, fisId, &neden);
        // tekSipBaskisi can fail without a reason; the missing-record text then stands in, so the
        // caller can tell this from success.
        if (!rep)
            return hataVer(neden.isEmpty() ? TekSipKayitYokMesaji : neden);
        const db::RowSet bas = dm.okuHepsi(Sorgu::QryTekSipListe, {{QStringLiteral("FID"), fisId}});
        const QString yol = tekSipPdfYolu(hucre(bas, "MUSTERIADI").toString().trimmed());
        if (yol.isEmpty())
            return hataVer(QStringLiteral("PDF dosyasının adı oluşturulamadı."));
        // The result is a reason, not a path: empty means the place is ready.
        if (const QString yer = core::belgePdfYeriniHazirla(yol); !yer.isEmpty())
            return hataVer(yer);
        rep->prepare();
        if (!rep->exportPdf(yol))
            return hataVer(QStringLiteral("PDF dosyası yazılamadı: ") + QDir::toNativeSeparators(yol));
        return yol;
    } catch (const db::Error &e) {
        return hataVer(db::turkishMessage(e));
    } catch (const std::exception &e) {
        return hataVer(QString::fromUtf8(e.what()));
    }
}

bool tekSipGonder(core::TfrmDmDac &dm, qint64 fisId, wa::Inject &inject, std::function<void()> denendi,
                  QWidget *sahip)
{
    if (fisId == 0)
        return false;
    // Checked before the database is read, so an offline attempt also writes no PDF.
    if (!tekSipInternetVarMi()) {
        ui::showMessage(InternetYokMesaji, QStringLiteral("Durum"), QMessageBox::NoIcon, QMessageBox::Ok,
                        QMessageBox::Ok, sahip);
        return false;
    }
    QString telefon;
    try {
        tekSipSorgulariniKaydet();
        const db::RowSet bas = dm.okuHepsi(Sorgu::QryTekSipListe, {{QStringLiteral("FID"), fisId}});
        const db::RowSet har = dm.okuHepsi(Sorgu::QryTekSipListeHar, {{QStringLiteral("SPID"), fisId}});
        if (bas.rowCount() == 0 && har.rowCount() == 0) {
            ui::showMessage(TekSipKayitYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning,
                            QMessageBox::Ok, QMessageBox::Ok, sahip);
            return false;
        }
        telefon = hucre(bas, "TELEFON").toString().trimmed();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning, QMessageBox::Ok,
                        QMessageBox::Ok, sahip);
        return false;
    }
    if (telefon.isEmpty()) {
        // The PDF is written all the same, for the user to send by other means.
        QString hata;
        // The returned path is not needed; an empty hata shows that the file was written, and
        // otherwise the reason goes on a second line of the message.
        tekSipPdfYaz(dm, fisId, &hata);
        ui::showMessage(hata.isEmpty() ? TelefonYokMesaji : TelefonYokMesaji + QLatin1Char('\n') + hata,
                        QStringLiteral("Eksik Bilgi"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok,
                        sahip);
        return false;
    }
    core::BelgeGonderimi g;
    g.cepTelefonu = telefon;
    g.aciklama = QStringLiteral("Kesilen Fiş");
    g.belgeAdi = QStringLiteral("Fiş");
    // dm is captured by reference and must stay alive for as long as the send may call this; fisId
    // is copied.
    g.pdfYaz = [&dm, fisId](QString *hata) { return tekSipPdfYaz(dm, fisId, hata); };
    g.denendi = std::move(denendi);
    return core::belgeGonder(g, inject);
}

} // namespace services
