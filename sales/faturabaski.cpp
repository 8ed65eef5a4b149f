/*
 * Turns a stored document into report previews, printed labels, a PDF and a semicolon-separated
 * line file. The entry points that read register the named queries first, because reads go through
 * core::frmDmDac by query name. For the document layouts, faturaBaskiHazirla picks a table row,
 * reads header and lines, binds them to the report component, loads the template and then fills
 * its text objects; faturaYazdir previews the result and faturaPdfYaz exports it. faturaGonder
 * hands the PDF step over as a callback. Labels follow the same bind, load, prepare or print order
 * on a component of their own, with the printer checked before output.
 */
#include "sales/faturabaski.h"

#include "accounts/ledger.h"
#include "core/amountwords.h"
#include "core/belgegonder.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/doviz.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/numberformat.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "sales/faturaislem.h"
#include "stock/stokfisi.h"
#include "stock/stoksorgu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <cmath>

namespace sales {

namespace Sql {

// The outer join keeps a line whose stock card is gone: its three card columns come back NULL and
// csvDegeri writes them as empty cells, so the row still has eight columns.
const QString QryFatHarExcel =
    QStringLiteral("select s.STOKKODU, s.STOKCINSI, s.BIRIM, fh.MIKTAR, fh.FIYAT, fh.ISK1, fh.ISK2, fh.KDV "
                   "from TBLFATURAHAR fh left outer join TBLSTOKKAYIT s on (s.ID=fh.STOKID) "
                   "where fh.FATID=:FATHARID Order By fh.ID");

// The group is stored as text, so grup 2 selects the lines marked "2.GRUP". The sum is cut, not
// rounded: three lines of 0.3333 add up to 0.9999 and give 0.99.
QString QryKdvGrup(int grup)
{
    return QStringLiteral("select KDV, KDVGRUP, TRUNC(SUM(CAST(KDVTUTAR AS NUMERIC(18,4))),2) as KDVTUTAR "
                          "from TBLFATURAHAR where (FATID=:FID) and (KDVGRUP='%1.GRUP') group by KDV, KDVGRUP "
                          "order by KDV")
        .arg(grup);
}

} // namespace Sql

void faturaBaskiSorgulariniKaydet()
{
    // The static initialiser registers the queries on the first call and later calls skip it, so
    // entry points can call this freely. If a registration throws, the static stays uninitialised
    // and the next call tries again.
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryFatHarExcel, Sql::QryFatHarExcel);
        const QString adlar[] = {Sorgu::QryKdvGrup1, Sorgu::QryKdvGrup2, Sorgu::QryKdvGrup3, Sorgu::QryKdvGrup4};
        // Index 0 holds the name of group 1, hence g + 1; faturaBaskiHazirla uses the same offset
        // for its dataset names.
        for (int g = 0; g < 4; ++g)
            core::registerNamedQuery(adlar[g], Sql::QryKdvGrup(g + 1));
        return true;
    }();
    (void)kayitli;
}

namespace {

// What a layout is fed, besides header and lines. Tam gets the address, the balance and empty VAT
// groups; Fiyatsiz the address and the balance; Resmi the balance and filled VAT groups; Irsaliye
// just empty VAT groups. The same value decides which text objects are filled.
enum class Veri { Tam, Fiyatsiz, Resmi, Irsaliye };

// Ties a print kind to its report component, its template file and the data it needs. The names
// are plain Latin-1 literals, converted where they are used.
struct BaskiTanimi
{
    FaturaBaski tur;
    const char *bilesen;
    const char *sablon;
    Veri veri;
    bool nokta;
};
// Component and template names are listed separately because one doesn't follow from the other:
// Tevkifatli pairs rpCariFaturaTev with rpCariFatResmiTev.fr3. A new FaturaBaski value needs a row
// here, or tanim gives it the first one.
const BaskiTanimi baskilar[] = {
    {FaturaBaski::FiyatliA4, "rpCariFatura", "rpCariFatura.fr3", Veri::Tam, false},
    {FaturaBaski::FiyatsizA4, "rpCariFaturaFiyatsiz", "rpCariFaturaFiyatsiz.fr3", Veri::Fiyatsiz, false},
    {FaturaBaski::FiyatliA5, "rpCariFaturaA5", "rpCariFaturaA5.fr3", Veri::Tam, false},
    {FaturaBaski::Slip, "rpCariFaturaFis", "rpCariFaturaFis.fr3", Veri::Tam, false},
    {FaturaBaski::Resmi1, "rpCariFatResmi", "rpCariFatResmi.fr3", Veri::Resmi, false},
    {FaturaBaski::Resmi2, "rpCariFatResmi2", "rpCariFatResmi2.fr3", Veri::Resmi, false},
    {FaturaBaski::ResmiNokta, "rpCariFatResNokta", "rpCariFatResNokta.fr3", Veri::Resmi, true},
    {FaturaBaski::Tevkifatli, "rpCariFaturaTev", "rpCariFatResmiTev.fr3", Veri::Resmi, false},
    {FaturaBaski::Irsaliye, "rpCariIrsaliye", "rpCariIrsaliye.fr3", Veri::Irsaliye, false},
    {FaturaBaski::IrsaliyeNokta, "rpCariIrsaliyeNokta", "rpCariIrsaliyeNokta.fr3", Veri::Irsaliye, true},
};
// A value without a row falls back to the first row, the priced A4 print, so the returned
// reference is valid for any input.
const BaskiTanimi &tanim(FaturaBaski tur)
{
    for (const BaskiTanimi &b : baskilar)
        if (b.tur == tur)
            return b;
    return baskilar[0];
}

const QString EtiketBileseni = QStringLiteral("rpFaturaEtiketBastir");
const QString EtiketSablonu = QStringLiteral("rpFaturaEtiketBastir.fr3");

// Registers the queries of the other modules as well, since the prints read accounts and stock
// queries by name. It has to run before the first oku of an entry point.
void sorgulariKaydet()
{
    accounts::sorgulariKaydet();
    stock::fisSorgulariniKaydet();
    faturaSorgulariniKaydet();
    faturaBaskiSorgulariniKaydet();
}

// Dereferences core::frmDmDac unchecked; the public functions test the pointer before they get
// here.
db::RowSet oku(const QString &ad, const core::Params &p = {})
{
    return core::frmDmDac->okuHepsi(ad, p);
}

// Takes the rows by value: a caller that is done with them moves them in, one that still needs
// them passes a copy. The dataset then owns its rows independently of the caller's locals.
report::DataSetPtr veri(db::RowSet rows)
{
    return std::make_shared<report::RowSetDataSet>(std::move(rows));
}

// An index without a code falls back to the code of currency 0, so the balance query is not given
// an empty currency.
QString dovizKodu(int index)
{
    const QString k = ledgers::dovizKodu(index);
    return k.isEmpty() ? ledgers::dovizKodu(0) : k;
}

// Currency 0 and any index other than 1 and 2 are written out in TL.
QString yaziyla(int doviz, decimal::Decimal tutar)
{
    switch (doviz) {
    case 1:
        return core::TutarYaziDolar(tutar);
    case 2:
        return core::TutarYaziEuro(tutar);
    default:
        return core::TutarYaziTL(tutar);
    }
}

// The pattern has a positive and a negative half, both with the currency sign behind the number,
// so a negative amount keeps its minus in front. A currency without a sign takes that of currency
// 0.
QString tutarMetni(int doviz, decimal::Decimal tutar)
{
    QString s = ledgers::dovizIsareti(doviz);
    if (s.isEmpty())
        s = ledgers::dovizIsareti(0);
    return report::formatNumber(tutar, QStringLiteral(",0.00 %1;-,0.00 %1").arg(s));
}

// Templates differ in the objects they hold, so a name the loaded template lacks is skipped.
void yaz(report::Report &rep, const QString &ad, const QString &metin)
{
    if (rep.hasObject(ad))
        rep.setText(ad, metin);
}

// The gross and the line discounts of the stored lines by the form's own rule.
std::optional<FaturaToplami> satirToplami(const db::RowSet &bas, const db::RowSet &har)
{
    // The stored lines are loaded into a table with the form's own fields so that faturaToplami
    // can compute them as it does for the form.
    ui::MemTable satirlar(faturaSatirAlanlari());
    satirlariDoldur(satirlar, har);
    Tevkifat t;
    // A missing header gives a NULL here, which leaves withholding off; the slip discount below is
    // guarded the same way.
    const db::Value tev = bas.isEmpty() ? db::Value() : bas.value(0, QStringLiteral("TEVDURUM"));
    t.var = !tev.isNull() && tev.toString().trimmed() == QStringLiteral("Tevkifatlı");
    if (t.var) {
        // The withholding share is read just for documents marked as such; otherwise t keeps its
        // defaults.
        t.pay = core::paraOku(bas.value(0, QStringLiteral("TEVKIFATPAY")));
        t.payda = core::paraOku(bas.value(0, QStringLiteral("TEVKIFATPAYDA")));
    }
    return faturaToplami(satirlar, t, core::paraOku(bas.isEmpty() ? db::Value() : bas.value(0, QStringLiteral("FATINDIRIM"))));
}

} // namespace

QString faturaBaskiBileseni(FaturaBaski tur) { return QString::fromLatin1(tanim(tur).bilesen); }
QString faturaBaskiSablonu(FaturaBaski tur) { return QString::fromLatin1(tanim(tur).sablon); }
bool noktaVuruslu(FaturaBaski tur) { return tanim(tur).nokta; }

// The order matters: read the rows, take the totals from them, hand them to the report, load the
// template, and set the texts last. The caller still has to call prepare on the result, and gets
// the report as a plain pointer it does not delete here.
report::Report *faturaBaskiHazirla(const FaturaBaskiKaynagi &k, FaturaBaski tur, QString *hata)
{
    // Cleared first, so that a nullptr with an empty text means no reason was given, which callers
    // tell apart from KayitYokMesaji.
    if (hata)
        hata->clear();
    if (k.faturaId == 0 || !core::frmDmDac)
        return nullptr;
    sorgulariKaydet();
    const BaskiTanimi &t = tanim(tur);
    db::RowSet bas = oku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), k.faturaId}});
    db::RowSet har = oku(stock::Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), k.faturaId}});
    // One of the two is enough to go on. With lines but no header, the header values below are
    // read as NULL.
    if (bas.isEmpty() && har.isEmpty()) {
        if (hata)
            *hata = KayitYokMesaji;
        return nullptr;
    }
    report::Report *rep = core::reportComponent(QString::fromLatin1(t.bilesen));
    if (!rep)
        return nullptr;
    // Layouts bind different datasets, so whatever an earlier run left on this component is
    // dropped before new ones are bound.
    rep->setMasterRowCallback(nullptr);
    rep->unbindDataSets();

    // Totals of the stored header; the gross and discounts of the stored lines.
    auto b = [&bas](const char *alan) { return bas.isEmpty() ? db::Value() : bas.value(0, QString::fromLatin1(alan)); };
    // b reads through a reference to bas, so the header values have to be taken before bas is
    // moved into its dataset further down.
    const decimal::Decimal net = core::paraOku(b("FATNETTUTAR"));
    const bool tevkifatli = !b("TEVDURUM").isNull() && b("TEVDURUM").toString().trimmed() == QStringLiteral("Tevkifatlı");
    // For a withholding document the VAT shown is TAHEDILENKDV in place of the full KDVTUTAR.
    const decimal::Decimal kdv = core::paraOku(tevkifatli ? b("TAHEDILENKDV") : b("KDVTUTAR"));
    // Also has to come before the moves, as it needs both the header and the lines.
    const std::optional<FaturaToplami> satir = satirToplami(bas, har);

    if (t.veri == Veri::Tam || t.veri == Veri::Fiyatsiz)
        rep->bindDataSet(QStringLiteral("dbSirAdresBil"), veri(oku(accounts::Sorgu::QrySirAdresBil)));
    // The balance is looked up per account and currency code, so a document in currency 1 shows
    // the balance kept under that code. Waybills carry no balance.
    if (t.veri != Veri::Irsaliye)
        rep->bindDataSet(QStringLiteral("dbCariBakiyeTek"),
                         veri(oku(accounts::Sorgu::QryCariBakiyeTek,
                                  {{QStringLiteral("CID"), k.cariId}, {QStringLiteral("DV"), dovizKodu(k.doviz)}})));
    // The print without prices gets no VAT group datasets at all, not even empty ones.
    if (t.veri != Veri::Fiyatsiz) {
        const QString adlar[] = {Sorgu::QryKdvGrup1, Sorgu::QryKdvGrup2, Sorgu::QryKdvGrup3, Sorgu::QryKdvGrup4};
        for (int g = 0; g < 4; ++g) {
            // Only the official layouts print the VAT groups; the others bind them empty.
            db::RowSet grup = t.veri == Veri::Resmi ? oku(adlar[g], {{QStringLiteral("FID"), k.faturaId}}) : db::RowSet();
            rep->bindDataSet(QStringLiteral("dbKdvGrup%1").arg(g + 1), veri(std::move(grup)));
        }
    }
    // From here on bas and har are moved from; nothing below may read them.
    rep->bindDataSet(QStringLiteral("dbCariFatura"), veri(std::move(bas)));
    rep->bindDataSet(QStringLiteral("dbCariFaturaHar"), veri(std::move(har)));
    // The texts are set after the load because yaz looks for the objects of the loaded template.
    core::loadReportTemplate(*rep, QString::fromLatin1(t.sablon));

    switch (t.veri) {
    case Veri::Tam:
        // The slip shows the window caption even when fisTipiveCari is filled; the other layouts
        // here fall back to the caption when that text is blank.
        yaz(*rep, QStringLiteral("FaturaIslemTipi"),
            tur == FaturaBaski::Slip || k.fisTipiveCari.trimmed().isEmpty() ? k.baslik : k.fisTipiveCari);
        yaz(*rep, QStringLiteral("YaziylaTutar"), yaziyla(k.doviz, net));
        yaz(*rep, QStringLiteral("DovizAdi"), dovizKodu(k.doviz));
        // Printed exactly as the caller passed it, which lets faturaPdfYaz hand in a reformatted
        // balance.
        yaz(*rep, QStringLiteral("OncekiBakiye"), k.eskiBakiye);
        break;
    case Veri::Fiyatsiz:
        yaz(*rep, QStringLiteral("FaturaIslemTipi"), k.fisTipiveCari.trimmed().isEmpty() ? k.baslik : k.fisTipiveCari);
        break;
    case Veri::Resmi:
        // If the line totals could not be computed, gross and discount print as zero while the
        // stored VAT and net still appear.
        yaz(*rep, QStringLiteral("BrutTutar"), tutarMetni(k.doviz, satir ? satir->brut : decimal::Decimal()));
        yaz(*rep, QStringLiteral("IskontoTutar"), tutarMetni(k.doviz, satir ? satir->iskonto : decimal::Decimal()));
        yaz(*rep, QStringLiteral("KdvTutar"), tutarMetni(k.doviz, kdv));
        yaz(*rep, QStringLiteral("NetTutar"), tutarMetni(k.doviz, net));
        yaz(*rep, QStringLiteral("YaziylaTutar"), yaziyla(k.doviz, net));
        break;
    case Veri::Irsaliye:
        break;
    }
    return rep;
}

// Kept as a replaceable function so the display step can be exchanged without touching the print
// commands; both the document prints and the single label go through it.
std::function<void(report::Report &, FaturaBaski, QWidget *)> faturaRaporGoster =
    [](report::Report &r, FaturaBaski, QWidget *p) { r.showPreview(p); };

// Database errors end in a message and false; other exceptions pass through to the caller.
bool faturaYazdir(const FaturaBaskiKaynagi &k, FaturaBaski tur, QWidget *parent)
{
    if (k.faturaId == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    try {
        QString hata;
        report::Report *rep = faturaBaskiHazirla(k, tur, &hata);
        // An empty hata means there is nothing to tell the user, for instance when the report
        // component does not exist, so the command just returns false.
        if (!rep) {
            if (!hata.isEmpty())
                ui::showMessage(hata, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
            return false;
        }
        rep->prepare();
        faturaRaporGoster(*rep, tur, parent);
        return true;
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    return false;
}

QString faturaPdfYolu(const QString &firmaAdi)
{
    return core::belgePdfYolu(QStringLiteral("Fis "), firmaAdi);
}

// Runs without any message box, since the send sequence calls it as a callback: each failure after
// the id check returns through hataVer.
QString faturaPdfYaz(const FaturaBaskiKaynagi &k, QString *hata)
{
    // Stores the reason if the caller wants one and returns the empty path, so a failing step is a
    // single return statement.
    auto hataVer = [hata](const QString &sebep) {
        if (hata)
            *hata = sebep;
        return QString();
    };
    if (hata)
        hata->clear();
    if (k.faturaId == 0)
        return {};
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return hataVer(QStringLiteral("Veritabanı bağlantısı yok."));
    // OkumaYetkisiVar is asked here and its message is returned in hata, where the interactive
    // commands call OkumaYetkisiKontrol.
    if (!core::OkumaYetkisiVar())
        return hataVer(core::OkumaYetkisiMesaji);
    try {
        sorgulariKaydet();
        // The header is required because the file name comes from its FIRMAADI. Lines without a
        // header can be previewed but not exported.
        const db::RowSet bas = oku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), k.faturaId}});
        if (bas.isEmpty())
            return hataVer(KayitYokMesaji);
        const QString yol = faturaPdfYolu(bas.value(0, QStringLiteral("FIRMAADI")).toString().trimmed());
        if (yol.isEmpty())
            return hataVer(QStringLiteral("PDF dosyasının adı oluşturulamadı."));
        // A non-empty answer is the reason the target place cannot be used.
        if (const QString yer = core::belgePdfYeriniHazirla(yol); !yer.isEmpty())
            return hataVer(yer);
        // Works on a copy, as the balance text may be rewritten for the PDF.
        FaturaBaskiKaynagi pdf = k;
        // The PDF of a DOLAR or EURO document carries the plain number of the balance.
        if (k.doviz == 1 || k.doviz == 2) {
            QLocale tr(QLocale::Turkish);
            bool sayi = false;
            // Parses the text by Turkish rules: "1.234,50" is read as 1234.5 and written back as
            // "1234,5", without grouping or trailing zeros. A text that is not a pure number, such
            // as one with a currency sign, fails to parse and stays as it was.
            const double d = tr.toDouble(k.eskiBakiye, &sayi);
            tr.setNumberOptions(QLocale::OmitGroupSeparator);
            if (sayi)
                pdf.eskiBakiye = tr.toString(d, 'f', QLocale::FloatingPointShortest);
        }
        QString neden;
        report::Report *rep = faturaBaskiHazirla(pdf, FaturaBaski::FiyatliA4, &neden);
        // A missing report component gives no reason of its own, so KayitYokMesaji stands in and
        // the caller does not get an empty path without a text.
        if (!rep)
            return hataVer(neden.isEmpty() ? KayitYokMesaji : neden);
        rep->prepare();
        if (!rep->exportPdf(yol))
            return hataVer(QStringLiteral("PDF dosyası yazılamadı: ") + QDir::toNativeSeparators(yol));
        return yol;
    } catch (const db::Error &e) {
        return hataVer(db::turkishMessage(e));
    } catch (const std::exception &e) {
        // Other standard exceptions are turned into text too, which keeps the promise of the
        // declaration that nothing is thrown.
        return hataVer(QString::fromUtf8(e.what()));
    }
}

bool faturaGonder(const FaturaBaskiKaynagi &k, wa::Inject &inject, std::function<void()> denendi)
{
    if (k.faturaId == 0 || !core::frmDmDac)
        return false;
    core::BelgeGonderimi g;
    // Without an account, or with an account whose card is not found, the phone number stays empty
    // and the send still goes on. A database error during the lookup stops it.
    if (k.cariId != 0) {
        try {
            sorgulariKaydet();
            const db::RowSet kart = oku(accounts::Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), k.cariId}});
            if (!kart.isEmpty())
                g.cepTelefonu = kart.value(0, QStringLiteral("CEPTEL1")).toString();
        } catch (const db::Error &e) {
            ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
            return false;
        }
    }
    g.aciklama = QStringLiteral("Kesilen Fiş");
    g.belgeAdi = QStringLiteral("Fiş");
    // k is captured by value, so the callback does not depend on the caller's object; the PDF is
    // written when the send sequence asks for it.
    g.pdfYaz = [k](QString *hata) { return faturaPdfYaz(k, hata); };
    g.denendi = std::move(denendi);
    return core::belgeGonder(g, inject);
}

QString faturaHarCsvYolu(const QString &firmaAdi, const QString &faturaKodu)
{
    const QString klasor = core::session().MasaustuKlasoru;
    if (klasor.isEmpty())
        return {};
    // The title is trimmed before it is cut, so leading blanks don't use up the 20 characters. A
    // 31-character title with code F12 gives 20 + 1 + 3 = 24 characters before guvenliDosyaAdi and
    // the extension.
    const QString ad =
        core::guvenliDosyaAdi(firmaAdi.trimmed().left(20) + QStringLiteral("_") + faturaKodu.trimmed()) +
        QStringLiteral(".csv");
    const QString yol = QDir(klasor).absoluteFilePath(ad);
    // If the name still held a path separator or climbed upwards, the file's folder would differ
    // from the desktop folder and the path is refused.
    if (QFileInfo(yol).absolutePath() != QDir(klasor).absolutePath())
        return {};
    return yol;
}

namespace {

// A value as plain text: numbers with the system's decimal separator and no grouping, nothing for NULL.
QString csvDegeri(const db::Value &v)
{
    const QChar ayrac = QLocale::system().decimalPoint().at(0);
    switch (v.type()) {
    case db::Value::Type::Null:
        return {};
    case db::Value::Type::Double: {
        // Fixed notation with the shortest digits that read back to the same value: 12.5 becomes
        // "12,5" on a system with a decimal comma, and large values get no exponent.
        QString s = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        return s.replace(u'.', ayrac);
    }
    case db::Value::Type::Decimal: {
        QString s = v.toDecimal().toString();
        return s.replace(u'.', ayrac);
    }
    default:
        return v.toString();
    }
}

} // namespace

bool ExportFaturaHarFDQueryToExcelCSV(const db::RowSet &q, const QString &dosya, QString *hata)
{
    if (hata)
        hata->clear();
    // No rows is reported as false with hata left empty, so a caller that needs a message has to
    // check for rows itself.
    if (q.isEmpty())
        return false;
    // The UTF-8 byte order mark lets Excel recognise the encoding, without which the Turkish
    // letters could be misread.
    QByteArray icerik("\xEF\xBB\xBF");
    icerik += QStringLiteral("Stok Kodu;Stok Adı;Birim;Miktar;Birim Fiyat;İskonto 1;İskonto 2;KDV").toUtf8();
    icerik += "\r\n";
    // The order must match the headings written above, since the cells are placed by position
    // alone.
    static const char *const kolonlar[] = {"STOKKODU", "STOKCINSI", "BIRIM", "MIKTAR",
                                           "FIYAT",    "ISK1",      "ISK2",  "KDV"};
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList alanlar;
        for (const char *k : kolonlar)
            alanlar << csvDegeri(q.value(r, QString::fromLatin1(k)));
        icerik += alanlar.join(u';').toUtf8();
        icerik += "\r\n";
    }
    // A link standing under the name is replaced, never written through.
    if (const QString yer = core::belgePdfYeriniHazirla(dosya); !yer.isEmpty()) {
        if (hata)
            *hata = yer;
        return false;
    }
    // QSaveFile writes to a temporary file and puts it under the final name at commit, so a
    // half-written file doesn't appear there. Comparing the written size catches a short write.
    QSaveFile f(dosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit()) {
        if (hata)
            *hata = QStringLiteral("Dosya yazılamadı: ") + QDir::toNativeSeparators(dosya);
        return false;
    }
    return true;
}

QString faturaHareketleriniExportEt(qint64 faturaId, QWidget *parent)
{
    if (faturaId == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return {};
    try {
        sorgulariKaydet();
        const db::RowSet satirlar = oku(Sorgu::QryFatHarExcel, {{QStringLiteral("FATHARID"), faturaId}});
        if (satirlar.isEmpty()) {
            ui::showMessage(ExportBosMesaji, QString(), QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton,
                            parent);
            return {};
        }
        const db::RowSet bas = oku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), faturaId}});
        const QString unvan = bas.isEmpty() ? QString() : bas.value(0, QStringLiteral("FIRMAADI")).toString();
        const QString kod = bas.isEmpty() ? QString() : bas.value(0, QStringLiteral("FATKOD")).toString();
        const QString yol = faturaHarCsvYolu(unvan, kod);
        // hata alone decides success below. That works because empty rows were ruled out above,
        // and the writer's other failures come with a text.
        QString hata;
        if (yol.isEmpty())
            hata = QStringLiteral("Dosya adı oluşturulamadı.");
        else
            ExportFaturaHarFDQueryToExcelCSV(satirlar, yol, &hata);
        if (!hata.isEmpty()) {
            ui::showMessage(hata, QStringLiteral("Hata"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton,
                            parent);
            return {};
        }
        ui::showMessage(ExportTamamMesaji + u'\n' + yol, QString(), QMessageBox::Information, QMessageBox::Ok,
                        QMessageBox::NoButton, parent);
        return yol;
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    return {};
}

// Does nothing by default. yaziciHazir calls it after setting name and copies, so a replacement
// can override both.
std::function<void(QPrinter &, const QString &)> etiketYaziciHazirla = [](QPrinter &, const QString &) {};

namespace {

// Turns a quantity into a copy count from 1 to 9999. NULL, 0 and 0.4 give 1, 2.5 rounds to 3, and
// 12000 is capped at 9999; the cap is applied before the cast to int.
int kopya(const db::Value &adet)
{
    const double d = adet.isNull() ? 0 : adet.toDouble();
    const long long n = std::llround(d);
    return n < 1 ? 1 : int(std::min<long long>(n, 9999));
}

// The label template with the objects hidden that a label leaves out.
report::Report *etiketHazirla(const QStringList &gizli)
{
    // Fetches the component by name and reloads its template. The label functions ignore the
    // returned pointer and go on with their own, so they rely on the name giving the same report.
    report::Report *rep = core::reportComponent(EtiketBileseni);
    if (!rep)
        return nullptr;
    core::loadReportTemplate(*rep, EtiketSablonu);
    for (const QString &ad : gizli)
        if (rep->hasObject(ad))
            rep->setObjectVisible(ad, false);
    return rep;
}

// A printer made ready for a run; false (after the message) when it is not there.
bool yaziciHazir(QPrinter &printer, const QString &yazici, int kopyaSayisi, QWidget *parent)
{
    if (!yazici.isEmpty())
        printer.setPrinterName(yazici);
    printer.setCopyCount(kopyaSayisi);
    // Runs before the check below, so that an output file set up here lets the run go on without a
    // real printer.
    etiketYaziciHazirla(printer, yazici);
    // An empty name asks whether the system has a default printer; a given name has to be among
    // the installed ones.
    const bool yok = yazici.isEmpty() ? QPrinterInfo::defaultPrinter().isNull()
                                      : !QPrinterInfo::availablePrinterNames().contains(yazici);
    // Qt turns a printer it cannot find into a PDF writer without a file: only a file set up counts.
    if (printer.outputFileName().isEmpty() && (yok || !printer.isValid())) {
        ui::showMessage(yazici.isEmpty() ? QStringLiteral("Yazıcı bulunamadı. Yazıcı Seçim listesinden bir yazıcı seçiniz.")
                                         : QStringLiteral("Yazıcı bulunamadı: %1").arg(yazici),
                        QStringLiteral("Yazıcı"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, parent);
        return false;
    }
    return true;
}

} // namespace

bool etiketBastir(const FaturaBaskiKaynagi &k, qint64 satirId, const QString &yazici, QWidget *parent)
{
    if (k.faturaId == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    try {
        sorgulariKaydet();
        db::RowSet bas = oku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), k.faturaId}});
        db::RowSet satir = oku(Sorgu::QryFaturaHar2Bul, {{QStringLiteral("FHID"), satirId}});
        if (bas.isEmpty() || satir.isEmpty()) {
            ui::showMessage(KayitYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning, QMessageBox::Ok,
                            QMessageBox::NoButton, parent);
            return false;
        }
        const int adet = kopya(satir.value(0, QStringLiteral("ADETMIKTAR")));
        report::Report *rep = core::reportComponent(EtiketBileseni);
        if (!rep)
            return false;
        rep->setMasterRowCallback(nullptr);
        rep->unbindDataSets();
        rep->bindDataSet(QStringLiteral("dbSirAdresBil"), veri(oku(accounts::Sorgu::QrySirAdresBil)));
        rep->bindDataSet(QStringLiteral("dbCariFatura"), veri(std::move(bas)));
        rep->bindDataSet(QStringLiteral("dbFaturaHar2Bul"), veri(std::move(satir)));
        // The line is bound as dbFaturaHar2Bul, so the other line dataset stays empty and the
        // objects named after it are hidden.
        rep->bindDataSet(QStringLiteral("dbCariFaturaHar"), veri(db::RowSet()));
        etiketHazirla({QStringLiteral("dbCariFaturaHarSTOKCINSI"), QStringLiteral("dbCariFaturaHarEN"),
                       QStringLiteral("dbCariFaturaHarBOY")});
        // This printer checks the choice and resolves it: with an empty yazici, its printerName is
        // what the report receives. The report is shown, not printed on this object.
        QPrinter denetim;
        if (!yaziciHazir(denetim, yazici, adet, parent))
            return false;
        rep->setPrinterName(denetim.printerName());
        rep->setCopies(adet);
        rep->prepare();
        // FaturaBaski has no value for labels, so FiyatliA4 is passed just to fill the parameter.
        faturaRaporGoster(*rep, FaturaBaski::FiyatliA4, parent);
        return true;
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    return false;
}

int tumunuEtiketeBastir(const FaturaBaskiKaynagi &k, const QString &yazici, QWidget *parent)
{
    if (k.faturaId == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return 0;
    // Declared outside the try so that the runs already printed are still reported when a database
    // error ends the loop.
    int basilan = 0;
    try {
        sorgulariKaydet();
        db::RowSet bas = oku(stock::Sorgu::QryFaturaList2, {{QStringLiteral("FID"), k.faturaId}});
        const db::RowSet har = oku(stock::Sorgu::QryFaturaHar2, {{QStringLiteral("FATHARID"), k.faturaId}});
        if (bas.isEmpty() && har.isEmpty()) {
            ui::showMessage(KayitYokMesaji, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning, QMessageBox::Ok,
                            QMessageBox::NoButton, parent);
            return 0;
        }
        report::Report *rep = core::reportComponent(EtiketBileseni);
        if (!rep)
            return 0;
        rep->setMasterRowCallback(nullptr);
        rep->unbindDataSets();
        rep->bindDataSet(QStringLiteral("dbSirAdresBil"), veri(oku(accounts::Sorgu::QrySirAdresBil)));
        rep->bindDataSet(QStringLiteral("dbCariFatura"), veri(std::move(bas)));
        for (int r = 0; r < har.rowCount(); ++r) {
            // One run per line: the label dataset holds that line alone.
            db::RowSet satir = har;
            satir.removeRows(r + 1, har.rowCount() - r - 1);
            satir.removeRows(0, r);
            const int adet = kopya(har.value(r, QStringLiteral("ADETMIKTAR")));
            // Both names get their own copy of the single line, so label objects tied to either
            // dataset find it.
            rep->bindDataSet(QStringLiteral("dbCariFaturaHar"), veri(satir));
            rep->bindDataSet(QStringLiteral("dbFaturaHar2Bul"), veri(satir));
            etiketHazirla({QStringLiteral("dbFaturaHar2BulSTOKCINSI"), QStringLiteral("dbCariFaturaHarBulEN"),
                           QStringLiteral("dbCariFaturaHarBulBOY")});
            QPrinter printer(QPrinter::HighResolution);
            // A missing printer ends the whole loop; going on would repeat the same message for
            // the lines that remain.
            if (!yaziciHazir(printer, yazici, adet, parent))
                break;
            rep->setPrinterName(printer.printerName());
            rep->setCopies(adet);
            if (!rep->print(printer)) {
                ui::showMessage(rep->lastError(), QStringLiteral("Yazıcı"), QMessageBox::Warning, QMessageBox::Ok,
                                QMessageBox::NoButton, parent);
                break;
            }
            // Counts runs, not labels: a line printed with 12 copies adds 1.
            ++basilan;
        }
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    return basilan;
}

} // namespace sales
