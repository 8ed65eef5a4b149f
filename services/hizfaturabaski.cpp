/*
 * Builds the printable report of a stored service invoice and hands it to the viewer.
 * hizFaturaYazdir asks hizFaturaBaskisi for the report, which reads the header, lines and VAT rows
 * by invoice id, finds the component and template for the kind of print, binds the row sets and
 * writes the text objects. What is bound and written depends on the kind: the internal copy adds
 * the account balance and company data, the two official invoices add the four totals. A null
 * report ends the print without a preview.
 */
#include "services/hizfaturabaski.h"

#include "accounts/ledger.h"
#include "core/amountwords.h"
#include "core/reportcatalog.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/message.h"
#include "services/hizfatura.h"

#include <memory>

namespace services {

std::function<void(report::Report &, QWidget *)> baskiGoster = [](report::Report &r, QWidget *sahip) {
    r.showPreview(sahip);
};

QString baskiBileseni(HizBaski tur)
{
    switch (tur) {
    case HizBaski::Fatura:
        return QStringLiteral("rpHizFatura");
    case HizBaski::Resmi:
        return QStringLiteral("rpHizFaturaResmi");
    case HizBaski::Tevkifatli:
        return QStringLiteral("rpHizFaturaTev");
    case HizBaski::Irsaliye:
        return QStringLiteral("rpHizIrsaliye");
    }
    return {};
}

// The file name comes from the report catalogue entry of the component, so it is empty when the
// catalogue does not have that component.
QString baskiSablonu(HizBaski tur)
{
    const core::ReportComponent *c = core::findReportComponent(baskiBileseni(tur));
    return c ? c->templateFile : QString();
}

namespace {

// A box's text as the form shows it: ",0.00 ₺;-,0.00 ₺".
QString tutarMetni(decimal::Decimal d)
{
    return d.toString(2, decimal::NumberStyle::Turkish, decimal::Rounding::HalfAwayFromZero) + QStringLiteral(" ₺");
}

} // namespace

report::Report *hizFaturaBaskisi(core::TfrmDmDac &dm, const HizBaskiIstegi &istek, QWidget *sahip)
{
    if (istek.faturaId == 0)
        return nullptr;
    // Both registrations come before the reads below, which ask for their queries by name; the
    // accounts queries serve the internal copy.
    hizFaturaSorgulariniKaydet();
    accounts::sorgulariKaydet();
    const core::Params id = {{QStringLiteral("HFID"), istek.faturaId}};
    const db::RowSet baslik = dm.okuHepsi(Sorgu::QryHizFaturaList2, id);
    const db::RowSet har = dm.okuHepsi(Sorgu::QryHizFaturaHar2, id);
    const db::RowSet kdv = dm.okuHepsi(Sorgu::QryHizFatKdv, id);
    // Only an invoice with neither header nor lines is refused. A header without lines still
    // prints, and lines without a header print with null header values.
    if (baslik.rowCount() == 0 && har.rowCount() == 0) {
        ui::showMessage(BaskiKayitYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning, QMessageBox::Ok,
                        QMessageBox::Ok, sahip);
        return nullptr;
    }
    report::Report *rep = core::reportComponent(baskiBileseni(istek.tur));
    if (!rep)
        return nullptr;
    core::loadReportTemplate(*rep, baskiSablonu(istek.tur));
    rep->bindDataSet(QStringLiteral("dbHizFatura"), std::make_shared<report::RowSetDataSet>(baslik));
    rep->bindDataSet(QStringLiteral("dbHizFaturaHar"), std::make_shared<report::RowSetDataSet>(har));
    rep->bindDataSet(DsHizFatKdv, std::make_shared<report::RowSetDataSet>(kdv));

    // Gives a null value both for a missing header row and for a column the query does not have,
    // so the code below needs one null case only.
    auto deger = [&baslik](const char *alan) {
        const int c = baslik.indexOf(QString::fromLatin1(alan));
        return baslik.rowCount() == 0 || c < 0 ? db::Value() : baslik.value(0, c);
    };
    // What the header stores, in cents: the amount that posts is the amount spelt.
    const decimal::Decimal net = r2(core::paraOku(deger("FATNETTUTAR")));
    // Objects absent from the loaded template are passed over, so the same calls serve templates
    // with different boxes.
    auto yaz = [rep](const char *ad, const QString &metin) {
        if (rep->hasObject(QString::fromLatin1(ad)))
            rep->setText(QString::fromLatin1(ad), metin);
    };
    yaz("YaziylaTutar", core::TutarYaziTL(net));

    if (istek.tur == HizBaski::Fatura) {
        // An invoice without an account asks for the balance of account 0; when no row comes back,
        // the balance is spelt as zero.
        const qint64 cari = deger("CARIID").isNull() ? 0 : deger("CARIID").toInt64();
        const db::RowSet bakiye = dm.okuHepsi(accounts::Sorgu::QryCariBakiyeTek,
                                              {{QStringLiteral("CID"), cari},
                                               {QStringLiteral("DV"), istek.doviz.isEmpty() ? QStringLiteral("TL")
                                                                                            : istek.doviz}});
        const int bc = bakiye.indexOf(QStringLiteral("BAKIYE"));
        const decimal::Decimal b = bakiye.rowCount() > 0 && bc >= 0 ? core::paraOku(bakiye.value(0, bc))
                                                                    : decimal::Decimal();
        rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"), std::make_shared<report::RowSetDataSet>(bakiye));
        rep->bindDataSet(QStringLiteral("dbSirAdresBil"),
                         std::make_shared<report::RowSetDataSet>(dm.okuHepsi(accounts::Sorgu::QrySirAdresBil)));
        yaz("FaturaIslemTipi", istek.baslik);
        yaz("CariBakiye", core::TutarYaziTL(b));
    }
    if (istek.tur == HizBaski::Resmi || istek.tur == HizBaski::Tevkifatli) {
        // The four totals as the form computes them, from the stored lines and withholding.
        ui::MemTable satirlar(hizFaturaSatirAlanlari());
        hizSatirlariDoldur(satirlar, har);
        Tevkifat tev;
        // Only the exact text of TevkifatliMetni, after trimming, turns withholding on. The stored
        // share and denominator then replace the 9/10 that Tevkifat starts with.
        tev.var = deger("TEVDURUM").toString().trimmed() == TevkifatliMetni;
        if (tev.var) {
            tev.pay = core::paraOku(deger("TEVKIFATPAY"));
            tev.payda = core::paraOku(deger("TEVKIFATPAYDA"));
        }
        const HizFaturaToplami t = hizFaturaToplami(satirlar, tev);
        yaz("BrutTutar", tutarMetni(t.brut));
        yaz("IskontoTutar", tutarMetni(t.iskonto));
        yaz("KdvTutar", tutarMetni(t.kdv));
        // Takes the stored total, not t.net, so the figure in the box and the amount in words come
        // from the same value.
        yaz("NetTutar", tutarMetni(net));
    }
    return rep;
}

void hizFaturaYazdir(core::TfrmDmDac &dm, const HizBaskiIstegi &istek, QWidget *sahip)
{
    if (report::Report *rep = hizFaturaBaskisi(dm, istek, sahip))
        baskiGoster(*rep, sahip);
}

} // namespace services
