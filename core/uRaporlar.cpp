/*
 * Prepares and shows two reports from one small date window: a status report for a period and
 * currency, and a list of the account, cash and bank movements between two dates. The SQL is
 * assembled by helper functions, cached in RaporSql and registered by name in the catalogue.
 * Picking a start date fills in the end date and the hidden period boxes. The button then leads to
 * raporuHazirla, which runs the named queries through ac, binds the rows to the report component,
 * loads its template and sets the title texts. EditRapor holds "1" or "2" and decides which report
 * is built, so it must be set before the button is pressed.
 */
#include "core/uRaporlar.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/formyardim.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "platform/db/query.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmRaporlar *frmRaporlar = nullptr;
// The preview goes through this replaceable function, so a caller can take the prepared report
// without opening a window. btnYeniClick skips it when it is empty.
std::function<void(report::Report &, QWidget *)> TfrmRaporlar::RaporGosterimi =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

using Ceviri = std::initializer_list<std::pair<const char *, const char *>>;

// Returns one select column that turns a stored code into its display text, alias included. With
// kolon X.GCKOD, kGcKod, alias GCKOD and width 5 it gives CAST(CASE TRIM(X.GCKOD) WHEN 'G' THEN
// 'Giriş' WHEN 'C' THEN 'Çıkış' END AS VARCHAR(5)) AS GCKOD. There is no ELSE, so an unlisted code
// comes out as NULL. The width must hold the longest text in the list.
QString caseSql(const QString &kolon, Ceviri liste, const QString &ad, int uzunluk = 30)
{
    QString s = QStringLiteral("CAST(CASE TRIM(%1)").arg(kolon);
    // Codes and texts go into the SQL as they are, without quoting, so the lists must stay
    // literals from this code and contain no apostrophe. The texts are read as UTF-8 because they
    // hold Turkish letters.
    for (const auto &[kod, metin] : liste)
        s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QString::fromLatin1(kod), QString::fromUtf8(metin));
    return s + QStringLiteral(" END AS VARCHAR(%1)) AS %2").arg(uzunluk).arg(ad);
}

constexpr Ceviri kGcKod = {{"G", "Giriş"}, {"C", "Çıkış"}};

// Builds the cheque or the promissory note half of QryCekSenetGiris. Both halves must return the
// same columns in the same order, because they are joined with union all; the note's own columns
// are therefore renamed to the cheque names, such as SENETNO as CEKNO. A column added here has to
// exist in both tables or be mapped like no, yer and durum.
QString cekSenet(bool cek)
{
    const QString t = cek ? QStringLiteral("Cek") : QStringLiteral("Senet");
    const QString no = cek ? QStringLiteral("CEKNO") : QStringLiteral("SENETNO");
    const QString yer = cek ? QStringLiteral("CEKINYERI") : QStringLiteral("SENETYERI");
    const QString durum = cek ? QStringLiteral("CEKINDURUMU") : QStringLiteral("SENEDINDRM");
    Ceviri durumlar = {{"B", "Bekliyor"}, {"T", "Tahsil"}, {"K", "Karşılıksız"}, {"KO", "Kasa Ödendi"},
                       {"HO", "Hesap Ödendi"}};
    // Notes know two more states than cheques, P and KP. The cheque list lacks them, so such a
    // code on a cheque would show as NULL.
    Ceviri senetDurumlari = {{"B", "Bekliyor"}, {"T", "Tahsil"}, {"K", "Karşılıksız"}, {"KO", "Kasa Ödendi"},
                             {"HO", "Hesap Ödendi"}, {"P", "Parçalı"}, {"KP", "Kasa Parçalı"}};
    // TBLCARIKAYIT is joined twice, once for the account the paper came from and once for the one
    // it went to. The outer joins keep a paper that has no receiving account yet; its VERILENCARI
    // is then NULL. The date window tests ALCARITARIH, the date of receipt, not the due date.
    return QStringLiteral("select %1.ID, %1.%2 as CEKNO, %1.TIPI, %1.ALCARIID, AlCari.UNVANSIRKET as ALINANCARI, "
                          "%1.ALCARITARIH, %1.VERCARIID, VerCari.UNVANSIRKET as VERILENCARI, %1.VERCARITARIH, ")
               .arg(t, no)
           + caseSql(t + QStringLiteral(".ASILCIRO"), {{"A", "Asıl"}, {"C", "Ciro"}}, QStringLiteral("CEKASILCIRO"), 5)
           + QStringLiteral(", %1.ASILBORCLU, %1.VADETARIHI, %1.BANKAADI, %1.TUTAR, %1.DOVIZ, ").arg(t)
           + caseSql(t + QLatin1Char('.') + yer, {{"P", "Portföy"}, {"C", "Cari"}, {"B", "Banka"}, {"K", "Kasa"}},
                     QStringLiteral("CEKINYERI"), 10)
           + QStringLiteral(", ")
           + caseSql(t + QLatin1Char('.') + durum, cek ? durumlar : senetDurumlari, QStringLiteral("CEKINDURUMU"), 15)
           + QStringLiteral(" from %2 %1 left outer join TBLCARIKAYIT AlCari on (AlCari.ID=%1.ALCARIID) "
                            "left outer join TBLCARIKAYIT VerCari on (VerCari.ID=%1.VERCARIID) "
                            "where (%1.TIPI='M') and (%1.ALCARITARIH between :Tarih1 and :Tarih2) and (%1.DOVIZ=:DV)")
                 .arg(t, cek ? QStringLiteral("TBLCEKKAYIT") : QStringLiteral("TBLSENETKAYIT"));
}

// Income (G, ALACAK) or expense (C, BORC) totals per operation name: cash movements first, then bank ones.
QString gelirGider(bool gelir)
{
    const QString tutar = gelir ? QStringLiteral("ALACAK") : QStringLiteral("BORC");
    const QString ad = gelir ? QStringLiteral("TOPLAMGELIR") : QStringLiteral("TOPLAMGIDER");
    const QString gc = gelir ? QStringLiteral("G") : QStringLiteral("C");
    // One grouped select over a movement table. Rows whose type is in virmanlar are left out, and
    // so are rows with a NULL ISLEMTIPI, since NOT IN is not true for NULL. Amounts are cast to
    // four decimals before they are added, so 0.1 and 0.2 give exactly 0.3000.
    auto bolum = [&](const QString &tablo, const QString &takma, const QString &virmanlar) {
        return QStringLiteral("select %2.ISLEMADI, %2.DOVIZ, Coalesce(SUM(CAST(%2.%3 AS NUMERIC(18,4))),0) as %4 from %1 %2 "
                              "where (%2.ISLEMTIPI not in (%5)) and (%2.GCKOD='%6') "
                              "and (%2.TARIH between :Tarih1 and :Tarih2) and (%2.ISLEMADI is not null) "
                              "and (%2.DOVIZ=:HSP) group by %2.ISLEMADI, %2.DOVIZ")
            .arg(tablo, takma, tutar, ad, virmanlar, gc);
    };
    // The two selects are grouped separately and union all does not merge them: an operation name
    // used in both cash and bank gives two rows.
    return bolum(QStringLiteral("TBLKASAHAR"), QStringLiteral("KasaHar"), QStringLiteral("'KVC','KVG'"))
           + QStringLiteral(" union all ")
           + bolum(QStringLiteral("TBLBNKHESAPHAR"), QStringLiteral("HesapHar"), QStringLiteral("'HVC','HVG'"));
}

// Cash and bank balances per account name and currency. With devreden set there is one amount
// column, DEVREDENTUTAR; otherwise there are incoming, outgoing and remaining. Movements of ALACAK
// 500 and 200 and BORC 150 give 700, 150 and 550, or a carried-over amount of 550.
QString kasaBanka(bool devreden)
{
    auto bolum = [&](const QString &kart, const QString &k, const QString &har, const QString &h, const QString &ad,
                     const QString &bag) {
        // Each floating amount taken as a four-decimal value: the sums are exact.
        const QString giris = QStringLiteral("Coalesce(SUM(CAST(%1.ALACAK AS NUMERIC(18,4))),0)").arg(h);
        const QString cikis = QStringLiteral("Coalesce(SUM(CAST(%1.BORC AS NUMERIC(18,4))),0)").arg(h);
        QString kolonlar = devreden ? giris + QStringLiteral(" - ") + cikis + QStringLiteral(" as DEVREDENTUTAR")
                                    : giris + QStringLiteral(" as TOPLAMGIRIS, ") + cikis + QStringLiteral(" as TOPLAMCIKIS, ") +
                                          giris + QStringLiteral(" - ") + cikis + QStringLiteral(" as KALAN");
        // The where clause tests the movement's own columns, so an account without movements in
        // the window gives no row despite the outer join. Grouping is by name and not by ID: bank
        // accounts that share a BANKAADI and a currency are added into one row.
        return QStringLiteral("select %1.%2, %3.DOVIZ, %4 from %5 %1 left outer join %6 %3 on (%3.%7=%1.ID) "
                              "where (%3.TARIH between :Tarih1 and :Tarih2) and (%3.DOVIZ=:HSP) "
                              "group by %1.%2, %3.DOVIZ")
            .arg(k, ad, h, kolonlar, kart, har, bag);
    };
    return bolum(QStringLiteral("TBLKASAKAYIT"), QStringLiteral("Kasa"), QStringLiteral("TBLKASAHAR"),
                 QStringLiteral("KasaHar"), QStringLiteral("KASAADI"), QStringLiteral("KASAID"))
           + QStringLiteral(" union all ")
           + bolum(QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("Hesap"), QStringLiteral("TBLBNKHESAPHAR"),
                   QStringLiteral("HesapHar"), QStringLiteral("BANKAADI"), QStringLiteral("HESAPID"));
}

} // namespace

namespace RaporSql {
// The text is built on the first call and kept in a static, so the returned reference stays valid
// for the rest of the program. The other functions of this namespace work the same way.
const QString &QryDevredenKasaBanka()
{
    static const QString s = kasaBanka(true);
    return s;
}

const QString &QryKasaBankaBakiye()
{
    static const QString s = kasaBanka(false);
    return s;
}

const QString &QryGelirIslemleri()
{
    static const QString s = gelirGider(true);
    return s;
}

const QString &QryGiderIslemleri()
{
    static const QString s = gelirGider(false);
    return s;
}

// The union is wrapped in an outer select so that it can be sorted by its output names. CEKINYERI
// is already the display text there, so Banka comes before Cari, Kasa and Portföy whatever the
// stored codes are.
const QString &QryCekSenetGiris()
{
    static const QString s = QStringLiteral("select * from (") + cekSenet(true) + QStringLiteral(" union all ")
                                 + cekSenet(false) + QStringLiteral(") order By CEKINYERI, VADETARIHI");
    return s;
}

// Account movements of all currencies between two dates, oldest first, with the ID settling equal
// dates. The join to TBLCARIKAYIT is an inner one, so a movement without its account is not
// listed. The operation type texts come from the cari ledger's own CASE builder, which leaves the
// alias to be added here, unlike caseSql.
const QString &QryCariHareket2()
{
    static const QString s =
    QStringLiteral("select CariHar.ID, CariHar.CARIID, CariHar.HRKKOD, CariHar.MODULID, CariHar.MODULADI, "
                   "CariHar.ISLEMADI, CariHar.EVRAKNO, CariHar.TARIH, CariHar.SAAT, CariHar.BORC, CariHar.ALACAK, "
                   "CariHar.DOVIZ, CariHar.VADESI, CariHar.ACIKLAMA, CariHar.ILGILINOT, CariKayit.CARIKOD, "
                   "CariKayit.UNVANSIRKET, ")
    + caseSql(QStringLiteral("CariHar.VADEDRM"), {{"T", "Tamam"}, {"D", "Devam"}}, QStringLiteral("VADEDRM"), 5)
    + QStringLiteral(", ") + caseSql(QStringLiteral("CariHar.GCKOD"), kGcKod, QStringLiteral("GCKOD"), 5)
    + QStringLiteral(", ")
    + ledgers::cari::islemTipiCaseSql(QStringLiteral("CariHar.ISLEMTIPI"), ledgers::cari::TurCevirisi::Hareket)
    + QStringLiteral(" AS ISLEMTIPI")
    + QStringLiteral(" from TBLCARIHAR CariHar, TBLCARIKAYIT CariKayit where (CariHar.CARIID=CariKayit.ID) "
                     "and (CariHar.TARIH between :Tarih1 and :Tarih2) order by CariHar.TARIH, CariHar.ID");
    return s;
}

// Cash movements between two dates. Both joins are outer ones: a movement that names no account
// stays in the list with empty CARIKOD and UNVANSIRKET. VADEDRM is returned as the stored code,
// while QryCariHareket2 returns it as text.
const QString &QryKasaHareket2()
{
    static const QString s =
    QStringLiteral("select KasaHar.ID, KasaHar.KASAID, KasaHar.CARIID, KasaHar.HESAPID, KasaHar.HRKKOD, "
                   "KasaHar.MODULID, KasaHar.MODULADI, KasaHar.ISLEMADI, KasaHar.EVRAKNO, KasaHar.TARIH, KasaHar.SAAT, "
                   "KasaHar.BORC, KasaHar.ALACAK, KasaHar.DOVIZ, KasaHar.VADESI, KasaHar.VADEDRM, KasaHar.ACIKLAMA, "
                   "KasaHar.ILGILINOT, KasaKayit.KASAKOD, KasaKayit.KASAADI, CariKayit.CARIKOD, CariKayit.UNVANSIRKET, ")
    + caseSql(QStringLiteral("KasaHar.GCKOD"), kGcKod, QStringLiteral("GCKOD"), 5) + QStringLiteral(", ")
    + ledgers::kasa::islemTipiCaseSql(QStringLiteral("KasaHar.ISLEMTIPI")) + QStringLiteral(" AS ISLEMTIPI")
    + QStringLiteral(" from TBLKASAHAR KasaHar Left outer join TBLKASAKAYIT KasaKayit on (KasaHar.KASAID=KasaKayit.ID) "
                     "Left outer join TBLCARIKAYIT CariKayit on (KasaHar.CARIID=CariKayit.ID) "
                     "where (KasaHar.TARIH between :Tarih1 and :Tarih2) order by KasaHar.TARIH, KasaHar.ID");
    return s;
}

// The bank counterpart of QryKasaHareket2, with the same outer joins and order. It adds the bank
// name, the IBAN and the KESORAN and KESTUTAR columns.
const QString &QryHesapHareket2()
{
    static const QString s =
    QStringLiteral("select HesapHar.ID, HesapHar.HESAPID, HesapHar.CARIID, HesapHar.HRKKOD, HesapHar.MODULID, "
                   "HesapHar.MODULADI, HesapHar.ISLEMADI, HesapHar.EVRAKNO, HesapHar.TARIH, HesapHar.SAAT, "
                   "HesapHar.BORC, HesapHar.ALACAK, HesapHar.DOVIZ, HesapHar.VADESI, HesapHar.VADEDRM, "
                   "HesapHar.ACIKLAMA, HesapHar.KESORAN, HesapHar.KESTUTAR, HesapHar.ILGILINOT, HesapKayit.BANKAADI, "
                   "HesapKayit.IBANNO, CariKayit.CARIKOD, CariKayit.UNVANSIRKET, ")
    + caseSql(QStringLiteral("HesapHar.GCKOD"), kGcKod, QStringLiteral("GCKOD"), 5) + QStringLiteral(", ")
    + ledgers::banka::islemTipiCaseSql(QStringLiteral("HesapHar.ISLEMTIPI")) + QStringLiteral(" AS ISLEMTIPI")
    + QStringLiteral(" from TBLBNKHESAPHAR HesapHar Left outer join TBLBNKHESAPKAYIT HesapKayit on "
                     "(HesapHar.HESAPID=HesapKayit.ID) Left outer join TBLCARIKAYIT CariKayit on "
                     "(HesapHar.CARIID=CariKayit.ID) where (HesapHar.TARIH between :Tarih1 and :Tarih2) "
                     "order by HesapHar.TARIH, HesapHar.ID");
    return s;
}
} // namespace RaporSql

// May be called any number of times: the static's initializer registers the queries on the first
// call and later calls do nothing. If a registration throws, the static stays uninitialized and
// the next call starts again from the first name.
void raporSorgulariniKaydet()
{
    static const bool kayitli = [] {
        registerNamedQuery(QStringLiteral("QryDevredenKasaBanka"), RaporSql::QryDevredenKasaBanka());
        registerNamedQuery(QStringLiteral("QryKasaBankaBakiye"), RaporSql::QryKasaBankaBakiye());
        registerNamedQuery(QStringLiteral("QryGelirIslemleri"), RaporSql::QryGelirIslemleri());
        registerNamedQuery(QStringLiteral("QryGiderIslemleri"), RaporSql::QryGiderIslemleri());
        registerNamedQuery(QStringLiteral("QryCekSenetGiris"), RaporSql::QryCekSenetGiris());
        registerNamedQuery(QStringLiteral("QryCariHareket2"), RaporSql::QryCariHareket2());
        registerNamedQuery(QStringLiteral("QryKasaHareket2"), RaporSql::QryKasaHareket2());
        registerNamedQuery(QStringLiteral("QryHesapHareket2"), RaporSql::QryHesapHareket2());
        // This name may already have been registered elsewhere, and that registration is then
        // kept.
        if (!isNamedQueryRegistered(QStringLiteral("QrySirAdresBil")))
            registerNamedQuery(QStringLiteral("QrySirAdresBil"), QStringLiteral("SELECT * FROM TBLSIRADRESBIL"));
        return true;
    }();
    (void)kayitli;
}

// Sets the global pointer, builds the controls in code and wires the start date and the button.
// RaporlarAc relies on frmRaporlar being set here, as it uses the pointer right after
// construction.
TfrmRaporlar::TfrmRaporlar(QWidget *parent) : QDialog(parent)
{
    frmRaporlar = this;
    setObjectName(QStringLiteral("frmRaporlar"));
    setWindowTitle(QStringLiteral("RAPORLAR"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(320, 200);

    auto tarih = [this](const char *ad) {
        auto *d = new ui::DateEdit(this);
        d->setObjectName(QString::fromLatin1(ad));
        return d;
    };
    txtBaslamaTarihi = tarih("txtBaslamaTarihi");
    txtBitisTarihi = tarih("txtBitisTarihi");
    txtOncekiBaslama = tarih("txtOncekiBaslama");
    txtOncekiTarih = tarih("txtOncekiTarih");
    txtDnmBasTarih = tarih("txtDnmBasTarih");
    txtDnmBitisTarih = tarih("txtDnmBitisTarih");
    // These four boxes are never shown; they only carry dates worked out by
    // txtBaslamaTarihiChange, two of which durumTarihleri reads.
    for (ui::DateEdit *d : {txtOncekiBaslama, txtOncekiTarih, txtDnmBasTarih, txtDnmBitisTarih})
        d->hide();
    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    // The order must match the kodlar array in raporuHazirla, which translates the selected index
    // into the stored currency code.
    txtParaAdi->setItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")});
    txtParaAdi->setCurrentIndex(0);
    btnYeni = new QPushButton(QStringLiteral("Raporla"), this);
    btnYeni->setObjectName(QStringLiteral("btnYeni"));
    // In a dialog, Enter would otherwise press this button while the user is still in a date box.
    btnYeni->setAutoDefault(false);
    EditRapor = gizliKutu(this, QStringLiteral("EditRapor"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlama Tarihi"), txtBaslamaTarihi);
    form->addRow(QStringLiteral("Bitiş Tarihi"), txtBitisTarihi);
    form->addRow(QStringLiteral("Hesap"), txtParaAdi);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addStretch(1);
    box->addWidget(btnYeni);

    connect(txtBaslamaTarihi, &ui::DateEdit::dateChanged, this, [this] { txtBaslamaTarihiChange(); });
    connect(btnYeni, &QPushButton::clicked, this, [this] { btnYeniClick(); });
    DosMove1 = DosMoveKur(this);
    DosMove1->bindDropDown(txtBaslamaTarihi);
    DosMove1->bindDropDown(txtBitisTarihi);
    DosMove1->bindDropDown(txtParaAdi);
    FormOlcekle(this);
    raporSorgulariniKaydet();
}

// The pointer is cleared only if it still refers to this window, so destroying an older instance
// does not lose a newer one.
TfrmRaporlar::~TfrmRaporlar()
{
    if (frmRaporlar == this)
        frmRaporlar = nullptr;
}

// Derives the other dates from the start date. For 15.03.2024 the previous month becomes
// 01.02.2024 to 29.02.2024 and the end date 31.03.2024. The end date is overwritten on each
// change, so an end date chosen by hand has to be entered after the start date. An invalid start
// date changes nothing.
void TfrmRaporlar::txtBaslamaTarihiChange()
{
    const QDate bas = txtBaslamaTarihi->date();
    if (!bas.isValid())
        return;
    // addMonths shortens the day where needed, so 31.03.2024 gives 29.02.2024, and January leads
    // to December of the year before. Only year and month are used from the result.
    const QDate oncekiAy = bas.addMonths(-1);
    txtOncekiBaslama->setDate(QDate(oncekiAy.year(), oncekiAy.month(), 1));
    txtOncekiTarih->setDate(QDate(bas.year(), bas.month(), 1).addDays(-1));
    txtBitisTarihi->setDate(QDate(bas.year(), bas.month(), bas.daysInMonth()));
    // The dates above need no database; the accounting period below does.
    if (!arac::baglantiVar())
        return;
    try {
        db::Transaction &tr = frmDmDac->FDTransSORGU;
        if (!tr.isActive())
            tr.start();
        db::Query QryCariDonem(tr, QStringLiteral("select * from TBLCKZPVSFDNM Where DURUM='Aktif' Order By ID"));
        QryCariDonem.open();
        // If several periods are marked active, the one with the lowest ID is taken. If there is
        // none, both period boxes keep what they held.
        if (QryCariDonem.next()) {
            txtDnmBasTarih->setDate(QryCariDonem.value(QStringLiteral("BASLAMA")).toDate());
            txtDnmBitisTarih->setDate(QryCariDonem.value(QStringLiteral("BITIS")).toDate());
        }
        QryCariDonem.close();
    } catch (...) {
        // Without the period the carried-over window stays empty; the report says what it has.
    }
}

// Collects the date windows of the status report. With a period starting 01.01.2024 and the dates
// 01.03.2024 to 31.03.2024, the carry-over runs from 01.01.2024 to 29.02.2024 and the cheques and
// notes from 01.01.2024 to 31.03.2024.
DurumTarihleri TfrmRaporlar::durumTarihleri() const
{
    DurumTarihleri t;
    const QDate bas = txtBaslamaTarihi->date();
    t.devredenBas = txtDnmBasTarih->date();
    // The last day of the month before the start date. When the start lies in the period's first
    // month, this falls before devredenBas and the carry-over query finds no rows.
    t.devredenBit = bas.isValid() ? QDate(bas.year(), bas.month(), 1).addDays(-1) : QDate();
    t.ayBas = bas;
    t.ayBit = txtBitisTarihi->date();
    t.cekBas = txtDnmBasTarih->date();
    t.cekBit = txtBitisTarihi->date();
    return t;
}

namespace {

// Runs a catalogue query and returns its rows as a report dataset. The query must be registered
// and frmDmDac must exist, both of which raporuHazirla sees to before calling. Exceptions are not
// caught here, unlike in tasarimVerisi, so a failing query ends the preparation of the report.
report::DataSetPtr ac(const QString &ad, const Params &params)
{
    db::Query &q = frmDmDac->query(ad);
    if (!q.transaction().isActive())
        q.transaction().start();
    // The query object is shared through the catalogue and may still be open from an earlier use,
    // so it is closed before new parameters are set.
    q.close();
    for (const auto &[name, value] : params)
        q.setParam(name, value);
    // All rows are read into memory and moved into the dataset, so the query can be closed and
    // reused while the report is still on screen.
    db::RowSet rows = q.openAll();
    q.close();
    return std::make_shared<report::RowSetDataSet>(std::move(rows));
}

} // namespace

// Returns the report component ready for display, or nullptr when a date is empty, there is no
// connection or EditRapor holds neither 1 nor 2. The component comes from the report catalogue and
// is the one the designer works on too, so callers must not delete it.
report::Report *TfrmRaporlar::raporuHazirla()
{
    // Posting comes before any reading of the boxes. A change of the start date rewrites the end
    // date, so the end date may be read only once the start date is settled.
    txtBaslamaTarihi->post();
    txtBitisTarihi->post();
    if (txtBaslamaTarihi->isNull() || txtBitisTarihi->isNull() || !arac::baglantiVar())
        return nullptr;
    raporSorgulariniKaydet();
    const QString basMetin = txtBaslamaTarihi->text().trimmed();
    const QString bitMetin = txtBitisTarihi->text().trimmed();
    const QDate bas = txtBaslamaTarihi->date();
    const QDate bit = txtBitisTarihi->date();

    if (EditRapor->text().trimmed() == QLatin1String("1")) {
        const DurumTarihleri t = durumTarihleri();
        static const QString kodlar[] = {QStringLiteral("TL"), QStringLiteral("DOLAR"), QStringLiteral("EURO")};
        const int i = txtParaAdi->currentIndex();
        // No selection or an index beyond the list falls back to TL. Index 1, shown as $, gives
        // DOLAR, the value the queries compare with DOVIZ.
        const QString hsp = kodlar[i < 0 || i > 2 ? 0 : i];
        // The last argument is the name of the query's currency parameter, HSP or DV, and para is
        // its value. An invalid date is passed as NULL; BETWEEN is then not true for any row, so
        // without an active period the carry-over and cheque parts simply come out empty.
        const auto tarihli = [](const QDate &a, const QDate &b, const QString &para, const QString &paraAdi) {
            return Params{{QStringLiteral("Tarih1"), a.isValid() ? db::Value(a) : db::Value()},
                          {QStringLiteral("Tarih2"), b.isValid() ? db::Value(b) : db::Value()},
                          {paraAdi, para}};
        };
        report::Report *rp = reportComponent(QStringLiteral("rpGelirGiderDurum"));
        // Drops the datasets of an earlier run before the new ones are bound, since the component
        // is reused.
        rp->unbindDataSets();
        rp->bindDataSet(QStringLiteral("dbDevredenKasaBanka"),
                        ac(QStringLiteral("QryDevredenKasaBanka"),
                           tarihli(t.devredenBas, t.devredenBit, hsp, QStringLiteral("HSP"))));
        // The three queries that follow share the window chosen by the user; only the carry-over
        // and the cheques reach back to the start of the period.
        const Params ay = tarihli(bas, bit, hsp, QStringLiteral("HSP"));
        rp->bindDataSet(QStringLiteral("dbKasaBankaBakiye"), ac(QStringLiteral("QryKasaBankaBakiye"), ay));
        rp->bindDataSet(QStringLiteral("dbGelirIslemleri"), ac(QStringLiteral("QryGelirIslemleri"), ay));
        rp->bindDataSet(QStringLiteral("dbGiderIslemleri"), ac(QStringLiteral("QryGiderIslemleri"), ay));
        rp->bindDataSet(QStringLiteral("dbCekSenetGiris"),
                        ac(QStringLiteral("QryCekSenetGiris"), tarihli(t.cekBas, t.cekBit, hsp, QStringLiteral("DV"))));
        rp->bindDataSet(QStringLiteral("dbSirAdresBil"), ac(QStringLiteral("QrySirAdresBil"), {}));
        loadReportTemplate(*rp, QStringLiteral("rpGelirGiderDurum.fr3"));
        // The texts are set after the template is loaded, because loading replaces the report's
        // contents.
        rp->setText(QStringLiteral("DataAdi"), session().AktifVeriTabani);
        rp->setText(QStringLiteral("Baslik"), basMetin + QStringLiteral(" - ") + bitMetin
                                                   + QStringLiteral(" Tarihleri Arası Durum Raporu"));
        rp->setText(QStringLiteral("HesapAdi"), hsp);
        return rp;
    }
    if (EditRapor->text().trimmed() == QLatin1String("2")) {
        // This report takes no currency: its three lists show movements in all currencies, and the
        // selection in txtParaAdi has no effect.
        const Params p = {{QStringLiteral("Tarih1"), bas}, {QStringLiteral("Tarih2"), bit}};
        report::Report *rp = reportComponent(QStringLiteral("rpGunlukHareketler"));
        rp->unbindDataSets();
        rp->bindDataSet(QStringLiteral("dbCariHareket2"), ac(QStringLiteral("QryCariHareket2"), p));
        rp->bindDataSet(QStringLiteral("dbKasaHareket2"), ac(QStringLiteral("QryKasaHareket2"), p));
        rp->bindDataSet(QStringLiteral("dbHesapHareket2"), ac(QStringLiteral("QryHesapHareket2"), p));
        // The template's file name is not the component's name plus an extension here, so the two
        // have to be kept apart.
        loadReportTemplate(*rp, QStringLiteral("rpGunlukHareket.fr3"));
        rp->setText(QStringLiteral("Baslik"), basMetin + QStringLiteral("-") + bitMetin);
        return rp;
    }
    return nullptr;
}

// Prepares the report and shows it if that succeeded. The report is returned even when nothing
// displays it, and nullptr means that nothing was prepared.
report::Report *TfrmRaporlar::btnYeniClick()
{
    report::Report *rp = raporuHazirla();
    if (rp && RaporGosterimi)
        RaporGosterimi(*rp, this);
    return rp;
}

// Opens the report window or brings the open one to the front. The report number in rapor is used
// only when a window is created; one that is already open keeps its own. Without a main form
// nothing happens.
void RaporlarAc(const QString &rapor)
{
    if (!frmRaporlar) {
        if (!frmAnaForm)
            return;
        auto *f = new TfrmRaporlar(frmAnaForm);
        // Closing destroys the window, whose destructor clears frmRaporlar, so the next call
        // builds a new one with its own report number.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->EditRapor->setText(rapor);
        AnaFormaOrtala(f);
    }
    frmRaporlar->show();
    frmRaporlar->raise();
    frmRaporlar->activateWindow();
}

} // namespace core
