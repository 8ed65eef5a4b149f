/*
 * Prints the account statement in four layouts, as a preview or a PDF file, and sends the
 * statement grid to Excel. Both print paths go through ekstreBaskiHazirla, which takes the report
 * component of the layout, binds fresh data sets and loads the template. In the Ayrintili layout
 * the document lines are not read up front: the engine calls back for a master row, and
 * QryCariEkstreAfterScroll binds that row's lines while EditAfterScroll holds "1". As the
 * components are shared between prints, ekstreYazdir and ekstrePdfYaz remove that callback when
 * they finish, and SatirYukleme clears the field.
 */
#include "accounts/ekstrebaski.h"

#include "accounts/ekstre.h"
#include "accounts/ledger.h"
#include "accounts/uCariHarList.h"
#include "core/belgegonder.h"
#include "core/formutils.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/message.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace accounts {

// Optional hook, called after each line query of the detailed statement with the query's name and
// the document id. It may be empty and is tested before the call.
std::function<void(const QString &, qint64)> ekstreSatirSorgusuAcildi;

namespace Sql {

namespace {
QString toplamKesik(const char *kolon, int basamak)
{
    return QStringLiteral("TRUNC(COALESCE(") + toplamSql(QLatin1String(kolon)) + QStringLiteral(",0),") +
           QString::number(basamak) + u')';
}
// Shared by the movement list and the totals, so both select rows by the same rule. BETWEEN
// includes both end dates.
const QString AyrRaporKosulu =
    QStringLiteral(" where (CH.CARIID=:CID) AND (CH.DOVIZ=:DVZ) AND (CH.TARIH BETWEEN :TARIH1 AND :TARIH2)");
} // namespace

// The joins repeat a movement once per slip line, so summing CH.BORC would count it several times.
// The last four columns avoid that: an SF movement of 300 with lines of 100 and 200 gives two rows
// with BORC 300 each, but SATIS_TUTAR 100 and 200, and YBORC 0 in both. A movement not tied to a
// slip keeps its one row, with the slip columns null. Sorting by FH.ID last gives the lines of a
// slip a fixed order.
const QString QryCariAyrRapor =
    QStringLiteral("SELECT CH.ID, CH.CARIID, CH.HRKKOD, CH.TARIH, CH.SAAT, F.FATURANO, ") +
    islemTipiCaseSql(QStringLiteral("CH.ISLEMTIPI"), TurCevirisi::Ekstre) +
    QStringLiteral(" AS ISLEMTIPI, CH.ACIKLAMA, CH.BORC, CH.ALACAK, CH.DOVIZ, "
                   // a card deleted since keeps the name the line was written with
                   "COALESCE(S.STOKCINSI, FH.STOKCINSI) AS STOKCINSI, FH.BIRIM, FH.MIKTAR, FH.FIYAT, FH.BRUTTUTAR, "
                   "FH.ISK1, FH.ISK1TUTAR, FH.KDV, FH.KDVTUTAR, "
                   "CASE WHEN (CH.ISLEMTIPI<>'SF') and (CH.ISLEMTIPI<>'AIF') THEN CH.BORC ELSE 0 END AS YBORC, "
                   "CASE WHEN CH.ISLEMTIPI<>'AF' and CH.ISLEMTIPI<>'SIF' THEN CH.ALACAK ELSE 0 END AS YALACAK, "
                   "CASE WHEN (CH.ISLEMTIPI='SF') or (CH.ISLEMTIPI='AIF') THEN FH.NETTUTAR ELSE CH.BORC END AS SATIS_TUTAR, "
                   "CASE WHEN (CH.ISLEMTIPI='AF') or (CH.ISLEMTIPI='SIF') THEN FH.NETTUTAR ELSE CH.ALACAK END AS ALIS_TUTAR "
                   "FROM TBLCARIHAR CH "
                   "Left outer join TBLFATURABAS F on (CH.MODULID=F.ID) and (CH.MODULADI='Fatura') "
                   "Left outer join TBLFATURAHAR FH on (F.ID=FH.FATID) "
                   "Left outer join TBLSTOKKAYIT S on (FH.STOKID=S.ID)") +
    AyrRaporKosulu + QStringLiteral(" ORDER BY CH.TARIH asc, CH.ID asc, FH.ID asc");

// BAKIYE is cut after the subtraction, not derived from the two truncated totals. With sums of
// 10.0100 and 0.0004 the totals show 10.010 and 0.000, while BAKIYE is 10.0096 cut to 10.00.
const QString QryCariAyrSonBky = QStringLiteral("SELECT ") + toplamKesik("CH.BORC", 3) + QStringLiteral(" AS TOPBORC, ") +
                                 toplamKesik("CH.ALACAK", 3) + QStringLiteral(" AS TOPALACAK, TRUNC(COALESCE(") +
                                 toplamSql(QStringLiteral("CH.BORC")) + QStringLiteral(",0) - COALESCE(") +
                                 toplamSql(QStringLiteral("CH.ALACAK")) +
                                 QStringLiteral(",0),2) AS BAKIYE FROM TBLCARIHAR CH") + AyrRaporKosulu;

// Filters on both the account and the slip, so a slip id belonging to another account returns no
// lines. The inner join gives no row for a slip without lines, while the left join keeps lines
// whose stock card is gone. ISKTUTAR counts a missing discount as 0, so one null does not blank
// the sum.
const QString QryCariFatHar =
    QStringLiteral("SELECT Fatura.ID, Fatura.CARIID, Fatura.KASAID, Fatura.HSPID, Fatura.FATKOD, Fatura.TARIH, "
                   "Fatura.SAAT, ") +
    islemTipiCaseSql(QStringLiteral("Fatura.ISLEMTIPI"), TurCevirisi::Ekstre) +
    QStringLiteral(" AS ISLEMTIPI, Fatura.ILGILINOT, FaturaHar.ID AS FATHARID, FaturaHar.FATID, FaturaHar.STOKID, "
                   "FaturaHar.DEPOADI, FaturaHar.ADETMIKTAR, FaturaHar.EN, FaturaHar.BOY, FaturaHar.MIKTAR, "
                   "FaturaHar.FIYAT, FaturaHar.ISK1, FaturaHar.ISK2, FaturaHar.KDV, FaturaHar.KDVGRUP, FaturaHar.GCKOD, "
                   "FaturaHar.DOVIZ, FaturaHar.BRUTTUTAR, FaturaHar.ISK1TUTAR, FaturaHar.ISK2TUTAR, "
                   "COALESCE(FaturaHar.ISK1TUTAR,0) + COALESCE(FaturaHar.ISK2TUTAR,0) AS ISKTUTAR, "
                   "FaturaHar.KDVTUTAR, FaturaHar.NETTUTAR, FaturaHar.GIRISMIKTAR, FaturaHar.CIKISMIKTAR, "
                   "FaturaHar.ALISIADEMIKTAR, FaturaHar.SATISIADEMIKTAR, FaturaHar.NETTUTARGIRIS, "
                   "FaturaHar.NETTUTARCIKIS, FaturaHar.NETTUTARALISIADE, FaturaHar.NETTUTARSATISIADE, "
                   "FaturaHar.GIRISFIYAT, FaturaHar.CIKISFIYAT, FaturaHar.AMBALAJDURUM, FaturaHar.SONKULTARIH, "
                   // the line's own copies stand in for a card deleted since
                   "COALESCE(Stok.STOKKODU, FaturaHar.STOKKOD) AS STOKKODU, Stok.FIRMAKOD, "
                   "COALESCE(Stok.STOKCINSI, FaturaHar.STOKCINSI) AS STOKCINSI, FaturaHar.DIGERADI, "
                   "COALESCE(Stok.BIRIM, FaturaHar.BIRIM) AS BIRIM, COALESCE(Stok.GRUP, FaturaHar.GRUP) AS GRUP, "
                   "COALESCE(Stok.BARKOD, FaturaHar.BARKOD) AS BARKOD, Stok.KOLIICIMIKTAR, Stok.OZELKOD1, "
                   "Stok.OZELKOD2, Stok.OZELKOD3, Stok.UFKOD, Stok.URETICIFIRMA "
                   "FROM TBLFATURABAS Fatura JOIN TBLFATURAHAR FaturaHar ON (Fatura.ID=FaturaHar.FATID) "
                   "LEFT JOIN TBLSTOKKAYIT Stok ON (Stok.ID=FaturaHar.STOKID) "
                   "Where (Fatura.CARIID=:CID) and (FaturaHar.FATID=:FID) Order By Fatura.TARIH, FaturaHar.ID");

// The slip parameter is called FATID here but FID in QryCariFatHar, which is why yukle takes the
// parameter's name.
const QString QryCariHizFatHar =
    QStringLiteral("SELECT HizFatura.ID as HFID,HizFatura.ILGILINOT, HizFatHar.* FROM TBLHIZFATURA HizFatura,"
                   "TBLHIZFATURAHAR HizFatHar WHERE (HizFatura.ID=HizFatHar.FATID) and (HizFatura.CARIID=:CID) and "
                   "(HizFatHar.FATID=:FATID) ORDER BY HizFatura.TARIH, HizFatHar.ID");

} // namespace Sql

void ekstreBaskiSorgulariniKaydet()
{
    static const bool kayitli = [] {
        core::registerNamedQuery(Sorgu::QryCariAyrRapor, Sql::QryCariAyrRapor);
        core::registerNamedQuery(Sorgu::QryCariAyrSonBky, Sql::QryCariAyrSonBky);
        core::registerNamedQuery(Sorgu::QryCariFatHar, Sql::QryCariFatHar);
        core::registerNamedQuery(Sorgu::QryCariHizFatHar, Sql::QryCariHizFatHar);
        return true;
    }();
    (void)kayitli;
}

namespace {

struct BaskiTanimi
{
    EkstreBaski tur;
    const char *bilesen;
    const char *sablon;
    const char *pdfOneki;
};
// The first entry doubles as the fallback of tanim for a value not listed. Both detailed layouts
// share one PDF prefix, so the prefix does not tell their files apart.
const BaskiTanimi baskilar[] = {
    {EkstreBaski::Ekstre, "rpCariEkstre", "rpCariEkstre.fr3", "Cari Ekstre "},
    {EkstreBaski::Ayrintili, "rpCariAyrintili", "rpCariAyrintili.fr3", "Ayrıntılı Ekstre "},
    {EkstreBaski::Ayrintili2, "rpCariAyrRapor", "rpCariAyrRapor.fr3", "Ayrıntılı Ekstre "},
    {EkstreBaski::BakiyeFis, "rpCariEkstreFis", "rpCariEkstreFis.fr3", "Cari Bakiye Fiş "},
};
const BaskiTanimi &tanim(EkstreBaski tur)
{
    for (const BaskiTanimi &b : baskilar)
        if (b.tur == tur)
            return b;
    return baskilar[0];
}

// The statement texts of the rows whose document lines the detailed statement prints.
const QStringList belgeTurleri = {QStringLiteral("Satış Fişi"),     QStringLiteral("Satış İade Fişi"),
                                  QStringLiteral("Alış Fişi"),      QStringLiteral("Alış İade Fişi"),
                                  QStringLiteral("Per. Satış"),     QStringLiteral("Per. İade")};
// Compared as whole strings with the ISLEMTIPI text of the row, so a change in the display texts
// must be repeated here, or the lines silently stop printing.
const QStringList hizmetTurleri = {QStringLiteral("Hizmet Alış"), QStringLiteral("Hizmet Satış")};
const char *const belgeBantlari[] = {"Header2", "DetailData1", "Footer1"};
const char *const hizmetBantlari[] = {"Header3", "DetailData2", "Footer2"};

db::RowSet oku(const QString &ad, const core::Params &p)
{
    return core::frmDmDac->okuHepsi(ad, p);
}

report::DataSetPtr veri(db::RowSet rows)
{
    return std::make_shared<report::RowSetDataSet>(std::move(rows));
}

void bantlar(report::Report &rep, const char *const (&adlar)[3], bool gorunur)
{
    for (const char *ad : adlar)
        rep.setBandVisible(QString::fromLatin1(ad), gorunur);
}

// "1" in EditAfterScroll for as long as it lives, cleared again however the print ends.
class SatirYukleme
{
public:
    // With acik false the pointer stays null and the destructor leaves the field alone. The object
    // must not outlive the form.
    SatirYukleme(TfrmCariHarList &e, bool acik) : m_edit(acik ? e.EditAfterScroll : nullptr)
    {
        if (m_edit)
            m_edit->setText(QStringLiteral("1"));
    }
    ~SatirYukleme()
    {
        if (m_edit)
            m_edit->clear();
    }
    SatirYukleme(const SatirYukleme &) = delete;
    SatirYukleme &operator=(const SatirYukleme &) = delete;

private:
    QLineEdit *m_edit;
};

// The report outlives the statement (one component per process): it keeps no callback into the statement once
// the print is done.
void satirYuklemeyiKaldir(report::Report &rep)
{
    rep.setMasterRowCallback(nullptr);
}

QString dovizAdi(const QString &kod)
{
    return kod.isEmpty() ? QStringLiteral("TL") : kod;
}

} // namespace

QString ekstreBaskiBileseni(EkstreBaski tur) { return QString::fromLatin1(tanim(tur).bilesen); }
QString ekstreBaskiSablonu(EkstreBaski tur) { return QString::fromLatin1(tanim(tur).sablon); }

// Splits the print into a carried-over range and a body range. With a period of 1 January to 31
// December and dates of 10 to 20 March, the carry-over runs from 1 January to 9 March and the body
// from 10 to 20 March. A start on 1 January makes the carry-over end before it begins, so BETWEEN
// selects nothing and the totals are 0. If either date is missing both are ignored: the body is
// the whole period and the carry-over the single day before it.
AyrRaporAraligi ayrRaporAraligi(const QDate &basTarih, const QDate &bitTarih, const QDate &donemBas,
                                const QDate &donemBit)
{
    AyrRaporAraligi a;
    if (basTarih.isValid() && bitTarih.isValid()) {
        a.devirBas = donemBas;
        a.devirBit = basTarih.addDays(-1);
        a.bas = basTarih;
        a.bit = bitTarih;
    } else {
        a.devirBas = a.devirBit = donemBas.addDays(-1);
        a.bas = donemBas;
        a.bit = donemBit;
    }
    return a;
}

// Does nothing unless a SatirYukleme has set the field. Both line data sets are rebound on each
// call, with rows for a matching kind and empty otherwise, so lines of the previous row cannot
// print again. A "Satış Fişi" row with modulId 12 reads QryCariFatHar with FID 12, shows the
// Header2 group and hides the Header3 group; a plain debit row hides both.
void QryCariEkstreAfterScroll(TfrmCariHarList &ekstre, report::Report &rep, const QString &islemTipi, qint64 modulId)
{
    if (ekstre.EditAfterScroll->text().trimmed() != QLatin1String("1"))
        return;
    const qint64 cariId = ekstre.seciliCariId();
    const QString tur = islemTipi.trimmed();
    auto yukle = [&](const QString &sorgu, const QString &belgeParametresi) {
        db::RowSet satirlar = oku(sorgu, {{QStringLiteral("CID"), cariId}, {belgeParametresi, modulId}});
        if (ekstreSatirSorgusuAcildi)
            ekstreSatirSorgusuAcildi(sorgu, modulId);
        return veri(std::move(satirlar));
    };
    const bool belge = belgeTurleri.contains(tur);
    bantlar(rep, belgeBantlari, belge);
    rep.bindDataSet(QStringLiteral("dbFaturaHarAyr"),
                    belge ? yukle(Sorgu::QryCariFatHar, QStringLiteral("FID")) : veri(db::RowSet()));
    const bool hizmet = hizmetTurleri.contains(tur);
    bantlar(rep, hizmetBantlari, hizmet);
    rep.bindDataSet(QStringLiteral("dbHizFatHar"),
                    hizmet ? yukle(Sorgu::QryCariHizFatHar, QStringLiteral("FATID")) : veri(db::RowSet()));
}

// The returned component is shared and not the caller's to delete. The result is nullptr without
// an account, a data module or a component, and a db::Error from the reads passes through to the
// caller.
report::Report *ekstreBaskiHazirla(TfrmCariHarList &ekstre, EkstreBaski tur)
{
    const qint64 cariId = ekstre.seciliCariId();
    if (cariId == 0 || !core::frmDmDac)
        return nullptr;
    ekstreSorgulariniKaydet();
    ekstreBaskiSorgulariniKaydet();
    const BaskiTanimi &t = tanim(tur);
    report::Report *rep = core::reportComponent(QString::fromLatin1(t.bilesen));
    if (!rep)
        return nullptr;
    // The component may still hold data sets and a callback from an earlier print, so both go
    // before anything new is bound.
    satirYuklemeyiKaldir(*rep);
    rep->unbindDataSets();
    const core::Params cari = {{QStringLiteral("CID"), cariId}};
    rep->bindDataSet(QStringLiteral("dbSirAdresBil"), veri(oku(Sorgu::QrySirAdresBil, {})));
    rep->bindDataSet(QStringLiteral("dbCariKayitBul"), veri(oku(Sorgu::QryCariKayitBul, cari)));
    rep->bindDataSet(QStringLiteral("dbCariBAB"), veri(oku(Sorgu::QryCariBAB, cari)));
    switch (tur) {
    case EkstreBaski::Ekstre:
        rep->bindDataSet(QStringLiteral("dbCariEkstre"), veri(ekstre.gosterilenSatirlar()));
        break;
    case EkstreBaski::Ayrintili:
        rep->bindDataSet(QStringLiteral("dbCariHarAyr"), veri(ekstre.gosterilenSatirlar()));
        // Bound empty here and filled row by row from the callback, so both names exist before the
        // first master row.
        rep->bindDataSet(QStringLiteral("dbFaturaHarAyr"), veri(db::RowSet()));
        rep->bindDataSet(QStringLiteral("dbHizFatHar"), veri(db::RowSet()));
        break;
    case EkstreBaski::Ayrintili2: {
        const core::Session &s = core::session();
        const AyrRaporAraligi a =
            ayrRaporAraligi(ekstre.txtBasTarih->date(), ekstre.txtBitTarih->date(), s.DonemBaslama, s.DonemBitis);
        const QString dvz = ekstre.seciliDoviz();
        rep->bindDataSet(QStringLiteral("dbCariAyrSonBky"),
                         veri(oku(Sorgu::QryCariAyrSonBky, {{QStringLiteral("CID"), cariId},
                                                            {QStringLiteral("DVZ"), dvz},
                                                            {QStringLiteral("TARIH1"), a.devirBas},
                                                            {QStringLiteral("TARIH2"), a.devirBit}})));
        rep->bindDataSet(QStringLiteral("dbCariAyrRapor"),
                         veri(oku(Sorgu::QryCariAyrRapor, {{QStringLiteral("CID"), cariId},
                                                           {QStringLiteral("DVZ"), dvz},
                                                           {QStringLiteral("TARIH1"), a.bas},
                                                           {QStringLiteral("TARIH2"), a.bit}})));
        break;
    }
    case EkstreBaski::BakiyeFis:
        break;
    }
    core::loadReportTemplate(*rep, QString::fromLatin1(t.sablon));
    if (tur == EkstreBaski::Ekstre || tur == EkstreBaski::Ayrintili)
        rep->setText(QStringLiteral("DovizAdi"), dovizAdi(ekstre.seciliDoviz()));
    // Installed last, after the reads and the template load, so an error thrown by those leaves no
    // callback on the shared component.
    if (tur == EkstreBaski::Ayrintili) {
        QPointer<TfrmCariHarList> e(&ekstre);
        rep->setMasterRowCallback([e](report::Report &r, const report::MasterRowEvent &olay) {
            if (!e || olay.dataset.compare(QLatin1String("dbCariHarAyr"), Qt::CaseInsensitive) != 0)
                return;
            const report::DataSetPtr d = r.dataSet(olay.dataset);
            if (!d)
                return;
            const int tip = d->fieldIndex(QStringLiteral("ISLEMTIPI"));
            const int modul = d->fieldIndex(QStringLiteral("MODULID"));
            QryCariEkstreAfterScroll(*e, r, tip < 0 ? QString() : d->value(olay.row, tip).toString(),
                                     modul < 0 ? 0 : d->value(olay.row, modul).toLongLong());
        });
    }
    return rep;
}

void ekstreYazdir(TfrmCariHarList &ekstre, EkstreBaski tur)
{
    // Set before anything else and cleared after the preview, also when no account is chosen.
    const SatirYukleme satirlar(ekstre, tur == EkstreBaski::Ayrintili);
    if (ekstre.seciliCariId() == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    report::Report *rep = nullptr;
    try {
        rep = ekstreBaskiHazirla(ekstre, tur);
        if (rep) {
            // The preview's PDF button offers the file the send commands write.
            const db::RowSet kart = oku(Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), ekstre.seciliCariId()}});
            const QString yol =
                kart.isEmpty() ? QString()
                               : ekstrePdfYolu(tur, kart.value(0, QStringLiteral("UNVANSIRKET")).toString());
            // Without a file name only the folder is suggested. Otherwise the last four
            // characters, the length of ".pdf", are cut from the name.
            if (yol.isEmpty())
                rep->setExportSuggestion(core::session().PdfKlasoru, QString());
            else
                rep->setExportSuggestion(QFileInfo(yol).absolutePath(), QFileInfo(yol).fileName().chopped(4));
            TfrmCariHarList::raporGoster(*rep, &ekstre);
        }
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    if (rep) {
        rep->setExportSuggestion(QString(), QString());
        satirYuklemeyiKaldir(*rep);
    }
}

QString ekstrePdfYolu(EkstreBaski tur, const QString &unvan)
{
    return core::belgePdfYolu(QString::fromUtf8(tanim(tur).pdfOneki), unvan);
}

// Returns the path written, or an empty string on failure with the reason in hata. Without an
// account or a report component the result is empty and hata stays empty too, so an empty hata
// alone does not mean success.
QString ekstrePdfYaz(TfrmCariHarList &ekstre, EkstreBaski tur, QString *hata)
{
    auto hataVer = [hata](const QString &sebep) {
        if (hata)
            *hata = sebep;
        return QString();
    };
    if (hata)
        hata->clear();
    const qint64 cariId = ekstre.seciliCariId();
    if (cariId == 0)
        return {};
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return hataVer(QStringLiteral("Veritabanı bağlantısı yok."));
    if (!core::OkumaYetkisiVar())
        return hataVer(core::OkumaYetkisiMesaji);
    // Must live until the report is prepared, because the master row callback tests the field it
    // sets.
    const SatirYukleme satirlar(ekstre, tur == EkstreBaski::Ayrintili);
    report::Report *rep = nullptr;
    QString sonuc;
    try {
        const db::RowSet kart = oku(Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), cariId}});
        if (kart.isEmpty())
            return hataVer(QStringLiteral("Cari kaydı bulunamadı."));
        const QString yol = ekstrePdfYolu(tur, kart.value(0, QStringLiteral("UNVANSIRKET")).toString());
        if (yol.isEmpty())
            return hataVer(QStringLiteral("PDF dosyasının adı oluşturulamadı."));
        // A non-empty result is the reason the target cannot be used. It is checked before the
        // report is built, so a bad path costs none of the report's queries.
        if (const QString yer = core::belgePdfYeriniHazirla(yol); !yer.isEmpty())
            return hataVer(yer);
        rep = ekstreBaskiHazirla(ekstre, tur);
        if (!rep)
            return {};
        rep->prepare();
        if (!rep->exportPdf(yol))
            sonuc = hataVer(QStringLiteral("PDF dosyası yazılamadı: ") + QDir::toNativeSeparators(yol));
        else
            sonuc = yol;
    } catch (const db::Error &e) {
        sonuc = hataVer(db::turkishMessage(e));
    } catch (const std::exception &e) {
        sonuc = hataVer(QString::fromUtf8(e.what()));
    }
    // The early returns inside the try block happen while rep is still null, so they have no
    // callback to remove.
    if (rep)
        satirYuklemeyiKaldir(*rep);
    return sonuc;
}

// Exports the grid widget itself and not a report, so none of the report set-up is needed.
bool ekstreExcelGonder(TfrmCariHarList &ekstre)
{
    if (ekstre.seciliCariId() == 0)
        return false;
    return core::ExcelMasaustuneGonder(*ekstre.grCariEkstre, QStringLiteral("Cari Ekstre"));
}

} // namespace accounts
