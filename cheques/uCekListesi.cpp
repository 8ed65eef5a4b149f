/*
 * Shows cheques or notes in four tabs (customer's, company's, slips, all) and leads from a row to
 * its form, its slip, an operation or a print. One class serves both kinds: m_belge picks the
 * captions, tables, queries and column sets. sekmeOku fills a tab's RowSetData, which the tab's
 * grid shares; m_eski marks tabs whose rows are out of date, and m_idSatirlari remembers where an
 * ID stands. A write reported for the tables either replaces single rows in satirlariYenile or
 * goes through yazildi, which reads the active tab again. Slips and operations open through
 * functions registered beforehand with bordroAciciKaydet and islemAciciKaydet; until then their
 * commands do nothing.
 */
#include "cheques/uCekListesi.h"

#include "accounts/ledger.h"
#include "accounts/raporyardim.h"
#include "cheques/uBordroFormu.h"
#include "cheques/uCekKayitFormu.h"
#include "cheques/uCekMusteriKayit.h"
#include "cheques/uCekSirketKayit.h"
#include "cheques/uSntMusteriKaydi.h"
#include "cheques/uSntSirketKayit.h"
#include "core/formutils.h"
#include "core/kesinlestirme.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace cheques {

// The open cheque list, or nullptr. The constructor of TfrmCekListesi sets it, its destructor
// clears it, and cekListesiAc hands it to ListeFormu::ac.
TfrmCekListesi *frmCekListesi = nullptr;

// Static, so cheque and note lists share one way of showing a report. Both prints below pass it to
// raporYazdir, and replacing it changes them together.
core::ListeFormu::RaporGoster CekSenetListesi::raporGoster = core::ListeFormu::onizle;

namespace {

namespace cek = ledgers::cek;

// The opener of the operation forms, one for both lists. As a local static it is built on the
// first call, so a registration made during another file's static initialisation still finds a
// constructed object. Empty until islemAciciKaydet runs, which callers must test.
CekSenetListesi::IslemAcici &islemAcici()
{
    static CekSenetListesi::IslemAcici a;
    return a;
}

// The slip openers by kind of document: 0 for cheques, 1 for notes. bordroAciciKaydet and
// barDuzenleClick both work out this index themselves, so they have to agree. A slot not yet
// registered is an empty function.
std::array<CekSenetListesi::BordroAcici, 2> &bordroAcicilari()
{
    static std::array<CekSenetListesi::BordroAcici, 2> a;
    return a;
}

// One column: "FIELD|Caption|flags", flags g shown, a in the find box, d date, t time, m amount (not sortable).
ui::GridColumn kolon(const char *tanim)
{
    // "TUTAR|Çek Tutar|gm" gives field TUTAR, shown, right-aligned, width 110 and not sortable.
    // "KASAADI|Kasa Adı|" has empty flags: the column exists but starts hidden and is left out of
    // the find box. value() returns an empty string for a missing part, so a short definition
    // doesn't fail.
    const QStringList p = QString::fromUtf8(tanim).split(u'|');
    const QString b = p.value(2);
    ui::GridColumn c;
    c.name = c.fieldName = p.value(0);
    c.caption = p.value(1);
    c.visible = b.contains(u'g');
    c.searchable = b.contains(u'a');
    c.movable = false;
    c.width = 110;
    // The three formats exclude each other, d before t before m, while g and a combine with
    // whichever applies: "gma" is a shown amount that the find box searches too.
    if (b.contains(u'd')) {
        c.displayMask = QStringLiteral("dd.MM.yyyy");
        c.width = 90;
    } else if (b.contains(u't')) {
        c.displayMask = QStringLiteral("hh:mm");
        c.width = 60;
    } else if (b.contains(u'm')) {
        c.displayMask = QStringLiteral(",0.00 ;-,0.00 ");
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.sortable = false;
    }
    // Names and descriptions need more room. This comes after the flags so that it overrides the
    // width they set, and it goes by field name, so a new long text column has to be added here.
    if (c.fieldName == QLatin1String("UNVANSIRKET") || c.fieldName == QLatin1String("UNVANSIRKET_1") ||
        c.fieldName == QLatin1String("ACIKLAMA") || c.fieldName == QLatin1String("ASILBORCLU"))
        c.width = 180;
    return c;
}

// What the constructor needs to build one tab, plus what barYazdirClick needs to print it.
// Captions and column definitions are read as UTF-8, the other strings as Latin-1, so grid,
// layout, report and dataset names must stay plain ASCII.
struct SekmeTanimi
{
    const char *baslik;
    const char *grid;
    const char *yerlesim;
    std::vector<const char *> kolonlar;
    std::vector<const char *> toplamlar;
    const char *rapor;   // the report component; nullptr: no print
    const char *sablon;
    const char *veriKumesi;
};

// The position in the array is the tab number: customer's, company's, slips, all. The constructor,
// listeTuru and the Sekme constants rely on that order. ID, BORDROID and similar fields aren't
// listed because the code reads them from the rows, not from the grid's columns; the queries must
// still supply them.
const SekmeTanimi cekSekmeleri[4] = {
    {"Müşteri Çekleri", "grMusteriDBTableView1", "CekMusteriListe.ini",
     {"VADETARIHI|Keşide Tarihi|gd", "CEKNO|Çek No|ga", "UNVANSIRKET|Alınan Cari|ga", "UNVANSIRKET_1|Verilen Cari|ga",
      "BANKAADI|Verilen Banka|g", "BANKAADI_1|Çekin Bankası|g", "TUTAR|Çek Tutar|gm", "DOVIZ|Hesap|g",
      "CEKINYERI|Çek Yeri|g", "CEKINDURUMU|Çek Durum|g", "CEKASILCIRO|A/C|g", "ASILBORCLU|Asıl Borçlu|ga",
      "ACIKLAMA|Açıklama|g", "CEKKOD|Kayıt Kodu|a", "ALCARITARIH|Alınan Tarih|d", "VERCARITARIH|Verilen Tarih|d",
      "KASAADI|Tahsil Edilen Kasa|", "IBANNO|İban No|a", "VERBANKATARIH|Verilen Banka Tarih|d",
      "IBANNO_1|Çek İban No|", "BRDKOD|Bordro Kod|a", "BORDROTIPI|Bordro Tipi|", "BRDTUTAR|Bordro Tutar|m",
      "DEVIR|Devir|"},
     {"TUTAR"}, "rpCekMusteriList", "rpCekMusteriList.fr3", "dbCekMusteriList"},
    {"Şirket Çekleri", "grSirketDBTableView1", "CekSirketListe.ini",
     {"VADETARIHI|Keşide Tarihi|gd", "CEKNO|Çek No|ga", "UNVANSIRKET|Verilen Cari|ga", "BANKAADI|Ödenen Banka|g",
      "KASAADI|Ödenen Kasa|g", "BANKAADI_1|Çekin Bankası|g", "TUTAR|Çek Tutar|gm", "CEKINYERI|Çek Yeri|g",
      "CEKINDURUMU|Durum|g", "DEVIR|Devir|g", "ACIKLAMA|Açıklama|g", "CEKKOD|Çek Kodu|a",
      "VERCARITARIH|Verilen Tarih|d", "VERCARISAAT|Verilen Saat|t", "IBANNO|Verilen İban No|a",
      "IBANNO_1|Çek İban No|a", "DOVIZ|Hesap|", "CEKASILCIRO|A/C|", "BRDKOD|Bordro Kod|a", "BORDROTIPI|Bordro Tipi|",
      "BRDTUTAR|Bordro Tutarı|m"},
     {"TUTAR"}, "rpCekSirketList", "rpCekSirketList.fr3", "dbCekSirketList"},
    {"Bordro", "grBordroDBTableView1", "CekBordroListe.ini",
     {"BRDKOD|Bordro Kod|ga", "TARIH|Tarih|gd", "BORDROTIPI|Bordro Tipi|g", "ACIKLAMA|Açıklama|g",
      "BRDTUTAR|Bordro Tutar|gm", "UNVANSIRKET|Ünvan / Şirket|ga", "SAAT|Saat|t", "DOVIZ|Hesap|",
      "ILGILINOT|İlgili Not|"},
     {"BRDTUTAR"}, nullptr, nullptr, nullptr},
    {"Tüm Çekler", "grTumCeklerDBTableView1", "TumCekListe.ini",
     {"VADETARIHI|Keşide Tarihi|gd", "CEKNO|Çek No|ga", "TIPI|Tipi|g", "UNVANSIRKET|Alınan Cari|ga",
      "UNVANSIRKET_1|Verilen Cari|ga", "MUSTERICEKTUTAR|Müşteri Çek Tutar|gma", "SIRKETCEKTUTAR|Şirket Çek Tutar|gma",
      "DOVIZ|Hesap|g", "BANKAADI_1|Çekin Bankası|g", "ASILBORCLU|Asıl Borçlu|ga", "CEKINYERI|Yeri|g",
      "CEKINDURUMU|Durumu|g", "CEKKOD|Çek Kodu|a", "ALCARITARIH|Alınan Tarih|d", "VERCARITARIH|Veriliş Tarihi|d",
      "KASAADI|Kasa Adı|", "BANKAADI|Banka Adı|", "CEKASILCIRO|A/C|", "ACIKLAMA|Açıklama|"},
     {"MUSTERICEKTUTAR", "SIRKETCEKTUTAR"}, "rpTumCekler", "rpTumCekler.fr3", "dbTumCekler"},
};

// Same order and rules as cekSekmeleri, with the notes' own fields: SENETNO for CEKNO, SNTYERI and
// SNTDURUMU for CEKINYERI and CEKINDURUMU. A change of those two names has to reach
// islemMenusunuGuncelle as well, which reads them by name.
const SekmeTanimi senetSekmeleri[4] = {
    {"Müşteri Senetleri", "grMusteriDBTableView1", "SenetMusteriListe.ini",
     {"VADETARIHI|Keşide Tarihi|gd", "SENETNO|Senet No|ga", "UNVANSIRKET|Alınan Cari|ga",
      "UNVANSIRKET_1|Verilen Cari|ga", "BANKAADI|Banka Adı|ga", "TUTAR|Senet Tutar|gm", "DOVIZ|Hesap|g",
      "SNTYERI|Snt Yeri|g", "SNTDURUMU|Durum|g", "SNTASILCIRO|A/C|g", "ACIKLAMA|Açıklama|ga", "SENETKOD|Senet Kod|a",
      "ALCARITARIH|Alınan Tarih|d", "ALCARISAAT|Alanın Saat|t", "VERCARITARIH|Verilen Tarih|d",
      "VERCARISAAT|Verilen Saat|t", "VERBANKATARIH|Verilen Banka Tarih|d", "VERBANKASAAT|Verilen Banka Saat|t",
      "KASAADI|Kasa Adı|a", "IBANNO|İban No|a", "ASILBORCLU|Asıl Borçlu|a", "KEFIL1|Kefil1|a", "KEFIL2|Kefil2|a",
      "BORDROTIPI|Bordro Tipi|", "BRDTUTAR|Bordro Tutar|m", "BRDKOD|Bordro Kod|a", "DEVIR|Devir|"},
     {"TUTAR"}, "rpSenetMusList", "rpSntMusteriList.fr3", "dbSenetMusList"},
    {"Şirket Senetleri", "grSirketDBTableView1", "SenetSirketListe.ini",
     {"VADETARIHI|Keşide Tarihi|gd", "SENETNO|Senet No|ga", "UNVANSIRKET|Verilen Cari|ga", "TUTAR|Senet Tutar|gm",
      "DOVIZ|Hesap|g", "SNTYERI|Yeri|g", "SNTDURUMU|Durum|g", "ACIKLAMA|Açıklama|ga", "SENETKOD|Senet Kod|a",
      "VERCARITARIH|Verilen Tarih|d", "VERCARISAAT|Verilen Saat|t", "BANKAADI|Verilen Banka|a",
      "IBANNO|Verilen İban No|a", "KASAADI|Ödeme Yapılan Kasa|a", "ASILBORCLU|Asıl Borçlu|a", "KEFIL1|Kefil 1|",
      "KEFIL2|Kefil 2|", "BRDKOD|Bordro Kod|a", "BORDROTIPI|Bordro Tipi|", "BRDTUTAR|Bordro Tutar|m", "DEVIR|Devir|"},
     {"TUTAR"}, "rpSntSirketList", "rpSntSirketList.fr3", "dbSntSirketList"},
    {"Bordro", "grBordroDBTableView1", "SntBordroListe.ini",
     {"BRDKOD|Kayıt Kodu|ga", "TARIH|Tarih|gd", "BORDROTIPI|Bordro Tipi|g", "ACIKLAMA|Açıklama|ga",
      "BRDTUTAR|Bordro Tutar|gm", "DOVIZ|Hesap|g", "UNVANSIRKET|Ünvan / Şirket|ga", "SAAT|Saat|t",
      "ILGILINOT|İlgili Not|a"},
     {"BRDTUTAR"}, nullptr, nullptr, nullptr},
    {"Tüm Senetler", "grTumSenetlerDBTableView1", "SenetTumListe.ini",
     {"VADETARIHI|Keşide Tarihi|gd", "SENETNO|Senet No|ga", "TIPI|Tipi|g", "UNVANSIRKET|Alınan Cari|ga",
      "UNVANSIRKET_1|Verilen Cari|ga", "MUSTERISNTTUTAR|Müşteri Snt Tutar|gma", "SIRKETSNTTUTAR|Şirket Snt Tutar|gma",
      "DOVIZ|Hesap|g", "ASILBORCLU|Asıl Borçlu|ga", "SNTASILCIRO|A/C|g", "SNTYERI|Yeri|g", "SNTDURUMU|Durumu|g",
      "SENETKOD|Senet Kod|a", "ALCARITARIH|Alınan Tarih|d", "VERCARITARIH|Verilen Tarih|d", "KASAADI|Kasa Adı|a",
      "BANKAADI|Banka Adı|a", "ACIKLAMA|Açıklama|a", "KEFIL1|Kefil 1|a", "KEFIL2|Kefil 2|a"},
     {"MUSTERISNTTUTAR", "SIRKETSNTTUTAR"}, "rpTumSenetler", "rpTumSenetler.fr3", "dbTumSenetler"},
};

// The tab number isn't checked here; it must be 0 to 3.
const SekmeTanimi &sekmeTanimi(cek::Belge b, int s)
{
    return (b == cek::Belge::Senet ? senetSekmeleri : cekSekmeleri)[s];
}

// Chooses the query of a tab. A number that is none of the first three tabs falls to the list of
// all instruments.
ListeTuru listeTuru(int sekme)
{
    return sekme == CekSenetListesi::SekmeMusteri  ? ListeTuru::Musteri
           : sekme == CekSenetListesi::SekmeSirket ? ListeTuru::Sirket
           : sekme == CekSenetListesi::SekmeBordro ? ListeTuru::Bordro
                                                   : ListeTuru::Tum;
}

// The items of the operation menus, named as the list's menu items are.
QString ogeAdi(cek::Belge b, cek::Islem i)
{
    // These names join two places: the constructor gives them to the menu items and islemOgesi
    // finds the items again by them. Notes and cheques differ in only two of them, so an operation
    // added to the table needs its own case here.
    const bool senet = b == cek::Belge::Senet;
    switch (i) {
    case cek::Islem::CariyeCik: return QStringLiteral("barCariyeCik");
    case cek::Islem::CaridenIadeAl: return QStringLiteral("barCaridenIadeAl");
    case cek::Islem::BankayaVer: return senet ? QStringLiteral("barSenediBankaVer") : QStringLiteral("barCekiBankayaVer");
    case cek::Islem::KasayaTahsil: return QStringLiteral("barKasaTahsil");
    case cek::Islem::HesabaTahsil: return QStringLiteral("barBankaTahsil");
    case cek::Islem::CarideTahsil: return senet ? QStringLiteral("barCariTahsilEt") : QStringLiteral("barCarideTahsilEt");
    case cek::Islem::KasadanOde: return QStringLiteral("barKasadanOdeme");
    case cek::Islem::HesaptanOde: return QStringLiteral("barHesaptanOdeme");
    }
    // Reached only by a value without a case above.
    return {};
}

// The trimmed text of a cell, or an empty string when the column is missing or the row is out of
// range, including the -1 of no focused row. Callers build on this: toLongLong on the empty text
// gives 0, which they treat as no record.
QString metin(const ui::RowSetData &v, int satir, const QString &kolon)
{
    const db::RowSet &rs = v.rowSet();
    const int c = rs.indexOf(kolon);
    return c < 0 || satir < 0 || satir >= rs.rowCount() ? QString() : rs.value(satir, c).toString().trimmed();
}

} // namespace

// Replaces the opener registered before. Registering an empty function turns the operations off,
// since the menu update and islemCalistir both test it.
void CekSenetListesi::islemAciciKaydet(IslemAcici acici) { islemAcici() = std::move(acici); }

void CekSenetListesi::bordroAciciKaydet(cek::Belge belge, BordroAcici acici)
{
    bordroAcicilari()[belge == cek::Belge::Senet ? 1 : 0] = std::move(acici);
}

CekSenetListesi::CekSenetListesi(QWidget *owner, cek::Belge belge)
    : core::TarihliListeFormu(owner, belge == cek::Belge::Senet ? QStringLiteral("frmSenetListesi") : QStringLiteral("frmCekListesi"),
                              belge == cek::Belge::Senet ? QStringLiteral("Senet Listesi") : QStringLiteral("Çek Listesi")),
      m_belge(belge)
{
    // Comes before anything can read a tab, because sekmeOku and satirlariYenile ask the data
    // module for the queries that listeSorgusu names.
    listeSorgulariniKaydet();
    const bool snt = senet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), snt ? QStringLiteral("Yeni Senet") : QStringLiteral("Yeni Çek"),
                          QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    bar->addSeparator();
    barMusIslem = core::komut(bar, snt ? QStringLiteral("barMusSenetIslem") : QStringLiteral("barMusCekIslem"),
                              snt ? QStringLiteral("Müsteri Senet İşlem") : QStringLiteral("Müşteri Çek İşlem"));
    barSirIslem = core::komut(bar, snt ? QStringLiteral("barSirSenetIslem") : QStringLiteral("barSirCekIslem"),
                              snt ? QStringLiteral("Şirket Senet İşlem") : QStringLiteral("Şirket Çek İşlem"));
    bar->addSeparator();
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), snt ? QStringLiteral("Yazdır") : QStringLiteral("Liste Yazdır"),
                            QKeySequence(Qt::Key_F8));
    // Only the cheque list has this command, hence the test of the pointer before it is connected
    // further down.
    if (!snt)
        barCekTesTutanak = core::komut(bar, QStringLiteral("barCekTesTutanak"), QStringLiteral("Alınan Çek"));
    // An expanding empty widget takes the free width and pushes the close command to the far end
    // of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    // The new-document menu; the slips' items open what their forms register.
    static const MenuOgesi cekYeni[] = {{"barMusCekGrisi", "Müşteri Çek Girişi", QKeySequence(Qt::CTRL | Qt::Key_1)},
                                        {"barSirCekCikis", "Şirket Çek Çıkışı", QKeySequence(Qt::CTRL | Qt::Key_2)},
                                        {"-", ""},
                                        {"barMusCekBordro", "Müşteri Çek Bordrosu"},
                                        {"barSirCekBordrosu", "Şirket Çek Bordrosu"}};
    // Both arrays must keep the same layout, because the code below goes by position: 0 the
    // customer's entry, 1 the company's, 2 the "-" line, 3 and 4 the slips.
    static const MenuOgesi senetYeni[] = {{"barMusteriSenetGiris", "Müşteri Senet Girişi", QKeySequence(Qt::CTRL | Qt::Key_1)},
                                          {"barSirketSenetCikis", "Şirket Senet Çıkışı", QKeySequence(Qt::CTRL | Qt::Key_2)},
                                          {"-", ""},
                                          {"barMusSenetBordro", "Müşteri Senet Bordro"},
                                          {"barSirSenetBordro", "Şirket Senet Bordro"}};
    const std::span<const MenuOgesi> yeniOgeler = snt ? std::span<const MenuOgesi>(senetYeni) : std::span<const MenuOgesi>(cekYeni);
    // Copied into the lambda by value, since the lambda outlives this constructor. Names other
    // than these two go to the opener registered under that name.
    const QString musGiris = QString::fromLatin1(yeniOgeler[0].ad), sirCikis = QString::fromLatin1(yeniOgeler[1].ad);
    popupYeni = acilirMenu(bar, barYeni, QStringLiteral("popupYeni"), yeniOgeler, [this, musGiris, sirCikis](const QString &ad) {
        if (ad == musGiris)
            yeniKayitAc(cek::Tip::Musteri);
        else if (ad == sirCikis)
            yeniKayitAc(cek::Tip::Sirket);
        else
            aciciCalistir(ad, 0);
    });
    // Positions 3 and 4 are the slips. Their items are enabled only if an opener is registered
    // under this form's name by now, so registration has to come before the list is built.
    for (int i = 3; i < 5; ++i)
        if (QAction *a = popupYeni->findChild<QAction *>(QString::fromLatin1(yeniOgeler[std::size_t(i)].ad)))
            a->setEnabled(aciciVar(objectName(), a->objectName()));

    // The operation menus: every operation of the kind's instruments, in the table's order.
    popupMusteri = new QMenu(this);
    popupMusteri->setObjectName(snt ? QStringLiteral("popupMusteriSenet") : QStringLiteral("popupMusteriCek"));
    popupSirket = new QMenu(this);
    popupSirket->setObjectName(snt ? QStringLiteral("popupSirketSenet") : QStringLiteral("popuSirketCek"));
    // One pass fills both menus, each operation going to the menu of its instrument type. The
    // items start disabled; islemMenusunuGuncelle decides about them when the menu opens.
    for (const cek::IslemTanimi &t : cek::islemler()) {
        QMenu *m = t.tip == cek::Tip::Musteri ? popupMusteri : popupSirket;
        QAction *a = m->addAction(t.adlar(m_belge).dugme);
        a->setObjectName(ogeAdi(m_belge, t.islem));
        a->setEnabled(false);
        // Plain copies for the lambda, which runs long after the loop's reference t has gone.
        const cek::Islem islem = t.islem;
        const cek::Tip tip = t.tip;
        connect(a, &QAction::triggered, this, [this, tip, islem] { islemCalistir(tip, islem); });
    }
    // The state is worked out at the moment of opening, so it follows the row focused then and
    // nothing has to track focus changes.
    connect(popupMusteri, &QMenu::aboutToShow, this, [this] { islemMenusunuGuncelle(cek::Tip::Musteri); });
    connect(popupSirket, &QMenu::aboutToShow, this, [this] { islemMenusunuGuncelle(cek::Tip::Sirket); });
    connect(barMusIslem, &QAction::triggered, this, [this] { popupMusteri->popup(QCursor::pos()); });
    connect(barSirIslem, &QAction::triggered, this, [this] { popupSirket->popup(QCursor::pos()); });

    silmeKutusuYap();

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->tabBar()->setElideMode(Qt::ElideNone);
    cxPageControl1->setUsesScrollButtons(false);
    // Each tab gets its grid, columns, totals and an empty row set here. Rows arrive later,
    // through sekmeOku.
    for (int s = 0; s < 4; ++s) {
        const SekmeTanimi &t = sekmeTanimi(m_belge, s);
        ui::DataGrid *g = listeGridi(QString::fromLatin1(t.grid));
        g->setFindUpperCase(true);
        gridler[std::size_t(s)] = g;
        std::vector<ui::GridColumn> k;
        for (const char *c : t.kolonlar)
            k.push_back(kolon(c));
        k.push_back(accounts::bosKolon());
        g->setColumns(std::move(k));
        std::vector<ui::SummaryItem> toplam;
        for (const char *c : t.toplamlar)
            toplam.push_back(accounts::toplamOgesi(c, accounts::ParaMaskesi));
        g->setSummaries(std::move(toplam));
        // Held by the form and the grid together. sekmeOku changes the rows inside this object, so
        // the grid needs setData just once.
        m_veri[std::size_t(s)] = std::make_shared<ui::RowSetData>();
        cxPageControl1->addTab(g, QString::fromUtf8(t.baslik));
        g->table()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->table(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint &p) { baglamMenusu(g, p); });
        // The tab of all instruments gets no double click: barDuzenleClick does nothing there, as
        // its rows mix both types.
        if (s != SekmeTum)
            connect(g, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
        // The cheque list opens its all-instruments tab as its layout left it (filter and sorting kept).
        yerlesimBagla(*g, QString::fromLatin1(t.yerlesim), snt || s != SekmeTum);
        g->setData(m_veri[std::size_t(s)]);
    }

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxPageControl1, 1);

    komutlariBagla();
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    if (barCekTesTutanak)
        connect(barCekTesTutanak, &QAction::triggered, this, [this] { barCekTesTutanakClick(); });
    // Selected before the signal is connected, so sekmeDegisti doesn't run while the form is still
    // being built. The grid and the two operation commands are therefore set by hand just below.
    cxPageControl1->setCurrentIndex(SekmeMusteri);
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { sekmeDegisti(); });
    anaGridSec(gridler[0]);
    barMusIslem->setVisible(true);
    barSirIslem->setVisible(false);

    // Writes to either table concern this list. Changes to instruments may be handled row by row
    // in satirlariYenile; a change that names only the slip table finds no instrument ID there and
    // gets false, which leaves yazildi's full read.
    const QString kayitTablosu = snt ? QStringLiteral("TBLSENETKAYIT") : QStringLiteral("TBLCEKKAYIT");
    const QString bordroTablosu = snt ? QStringLiteral("TBLSENETBORDRO") : QStringLiteral("TBLCEKBORDRO");
    yenilemeyeKaydol([this] { yazildi(); }, {kayitTablosu, bordroTablosu}, [this] { return gosterildi(); },
                     [this](const QList<core::CardRef> &kartlar) { return satirlariYenile(kartlar); });
}

CekSenetListesi::~CekSenetListesi() = default;

// The grid of the current tab. Without a page control it takes tab 0, and with no current page
// (index -1) it returns nullptr, so callers test the result.
ui::DataGrid *CekSenetListesi::aktifGrid() const
{
    const int s = cxPageControl1 ? cxPageControl1->currentIndex() : 0;
    return s >= 0 && s < 4 ? gridler[std::size_t(s)] : nullptr;
}

// The constructor picked the first tab before the change signal was connected, so the work of a
// tab change is done here for the first showing.
void CekSenetListesi::ilkGosterim()
{
    sekmeDegisti();
}

// Reads a tab's rows from the database and puts the focus back on the same record. Does nothing
// for a tab number outside 0 to 3 or without a connection. A database error is shown, not passed
// on.
void CekSenetListesi::sekmeOku(int s)
{
    if (s < 0 || s > 3 || !core::BaglantiAcik())
        return;
    try {
        auto &v = m_veri[std::size_t(s)];
        ui::DataGrid *g = gridler[std::size_t(s)];
        // Taken before the rows are dropped. The ID is remembered and not the row number, since
        // the new read may put the record elsewhere. With no focused row the text is empty and the
        // search below is skipped.
        const int eskiSatir = g->focusedDataRow();
        const QString odak = metin(*v, eskiSatir, QStringLiteral("ID"));
        // The old rows go first: two copies of a long list never live at once.
        v->setRowSet(db::RowSet());
        // The remembered positions belong to the rows just dropped.
        m_idSatirlari[std::size_t(s)].clear();
        // Marked out of date until the new rows are in place. If the query throws, the tab is left
        // empty but still marked, so satirlariYenile won't take it for a complete list.
        m_eski[std::size_t(s)] = true;
        db::Query &q = core::frmDmDac->query(listeSorgusu(senet(), listeTuru(s)));
        // The query object is shared and kept by the data module, so it may still be open from a
        // read that failed before its own close.
        q.close();
        db::RowSet rows = q.openAll();
        q.close();
        v->setRowSet(std::move(rows));
        m_eski[std::size_t(s)] = false;
        // The row focused before, found again by its ID.
        const int idK = v->rowSet().indexOf(QStringLiteral("ID"));
        if (!odak.isEmpty() && idK >= 0)
            for (int r = 0; r < v->rowSet().rowCount(); ++r)
                if (v->rowSet().value(r, idK).toString() == odak) {
                    // r counts the stored rows, while the grid counts what it displays after
                    // filter and sorting. A negative result means that the row isn't displayed,
                    // and the focus is then left alone.
                    const int gr = g->view()->viewRow(r);
                    if (gr >= 0)
                        g->setFocusedRow(gr);
                    break;
                }
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void CekSenetListesi::barYenileClick()
{
    sekmeOku(cxPageControl1->currentIndex());
}

// The full answer to a write: all tabs are marked first, then only the active one is read, which
// clears its mark if the read succeeds. The others wait until they are chosen, so one write costs
// one query.
void CekSenetListesi::yazildi()
{
    const int aktif = cxPageControl1->currentIndex();
    for (int s = 0; s < 4; ++s)
        m_eski[std::size_t(s)] = true;
    sekmeOku(aktif);
}

// Brings the changed instruments up to date in the active tab without reading the whole list. True
// means that each of them is in place; false means that a full read is needed. False can come
// after some rows were already replaced: with IDs 5 and 9, row 5 may be new when 9 turns out not
// to be in the list. That does no harm as long as the full read follows.
bool CekSenetListesi::satirlariYenile(const QList<core::CardRef> &kartlar)
{
    const QString tablo = senet() ? QStringLiteral("TBLSENETKAYIT") : QStringLiteral("TBLCEKKAYIT");
    const int s = cxPageControl1->currentIndex();
    // Slips have another table and query, and a tab already out of date would stay so after single
    // rows were replaced.
    if (s == SekmeBordro || sekmeEski(s) || !core::BaglantiAcik())
        return false;
    // Cards of other tables are passed over; the names are compared without regard to case.
    QList<qint64> idler;
    for (const core::CardRef &k : kartlar)
        if (k.table.compare(tablo, Qt::CaseInsensitive) == 0)
            idler << k.id;
    if (idler.isEmpty())
        return false;
    ui::RowSetData &v = *m_veri[std::size_t(s)];
    const int idK = v.rowSet().indexOf(QStringLiteral("ID"));
    if (idK < 0)
        return false;
    try {
        for (const qint64 id : idler) {
            // Looked up anew for each ID, because a row taken out in an earlier turn moves those
            // after it.
            const int satir = idSatiri(s, id);
            // The tab's query has a twin with "Bir" added to its name that takes one ID as IDC. It
            // must return the same columns in the same order as the full query, for its row
            // replaces a stored one as it is; only the number of columns is compared below.
            const db::RowSet yeni = core::frmDmDac->okuHepsi(listeSorgusu(senet(), listeTuru(s)) + QStringLiteral("Bir"),
                                                             {{QStringLiteral("IDC"), id}});
            if (satir >= 0 && yeni.rowCount() == 0) {
                v.replaceRows(satir, 1, {}); // deleted, or no longer of this tab
                continue;
            }
            if (satir < 0 || yeni.rowCount() != 1 || yeni.columnCount() != v.rowSet().columnCount())
                return false; // a new row: its place is the query's
            // A row whose currency or due date changed moves in the list's order: the query places it.
            for (const char *sira : {"DOVIZ", "VADETARIHI"}) {
                const int c = v.rowSet().indexOf(QString::fromLatin1(sira));
                if (!(v.rowSet().value(satir, c) == yeni.value(0, c)))
                    return false;
            }
            v.replaceRows(satir, 1, {yeni.row(0)});
        }
    } catch (const db::Error &) {
        // No message here: the full read that follows shows its own error if the trouble lasts.
        return false;
    }
    // The other tabs read it when they are shown.
    for (int o = 0; o < 4; ++o)
        if (o != s)
            m_eski[std::size_t(o)] = true;
    return true;
}

// The row of an ID in a tab, or -1. The remembered place is used only if that row still carries
// the ID; otherwise the whole map is built again. Say ID 40 was remembered at row 7 and row 3 has
// been taken out: row 7 now holds another ID, the check fails, and the new map gives 6. An ID that
// isn't in the tab costs a rebuild on each call.
int CekSenetListesi::idSatiri(int sekme, qint64 id)
{
    const db::RowSet &rs = m_veri[std::size_t(sekme)]->rowSet();
    const int idK = rs.indexOf(QStringLiteral("ID"));
    if (idK < 0)
        return -1;
    // Checks a place against the rows as they are now, so a position left from older rows can
    // never lead to replacing the wrong record.
    auto buMu = [&](int r) { return r >= 0 && r < rs.rowCount() && rs.value(r, idK).toInt64() == id; };
    QHash<qint64, int> &yerler = m_idSatirlari[std::size_t(sekme)];
    auto it = yerler.constFind(id);
    if (it != yerler.cend() && buMu(*it))
        return *it;
    // Rows taken out or read anew move the places: built again from the rows as they stand.
    yerler.clear();
    yerler.reserve(rs.rowCount());
    // If an ID stood in two rows, the later one would win, as insert overwrites.
    for (int r = 0; r < rs.rowCount(); ++r)
        yerler.insert(rs.value(r, idK).toInt64(), r);
    it = yerler.constFind(id);
    return it != yerler.cend() && buMu(*it) ? *it : -1;
}

// Fits the commands to the tab, then reads its rows. Each operation menu shows only on the tab of
// its own type, and the tab of all instruments allows no new, edit or delete.
void CekSenetListesi::sekmeDegisti()
{
    const int s = cxPageControl1->currentIndex();
    anaGridSec(aktifGrid());
    barMusIslem->setVisible(s == SekmeMusteri);
    barSirIslem->setVisible(s == SekmeSirket);
    for (QAction *a : {barYeni, barDuzenle, barSil})
        a->setEnabled(s != SekmeTum);
    // The slip tab has no report in its definition. This line also gives the command back after
    // baglamMenusu disabled it.
    barYazdir->setEnabled(s != SekmeBordro);
    // Before the form has been shown only the commands are set; the database is left alone.
    if (!gosterildi())
        return;
    if (sekmeEski(s))
        sekmeOku(s);
    else
        barYenileClick();
    // Leaving a tab closes its find panel, so this opens the panel of the tab just entered and
    // puts the focus in it.
    barKayitBulClick();
}

void CekSenetListesi::barKayitBulClick()
{
    // Switches the find panel of the active tab and closes those of the others. On tab 1 the first
    // call shows the panel and the next hides it, while tabs 0, 2 and 3 are hidden both times.
    const int aktif = cxPageControl1->currentIndex();
    for (int i = 0; i < 4; ++i) {
        ui::DataGrid *g = gridler[std::size_t(i)];
        if (i != aktif || g->isFindPanelVisible()) {
            g->hideFindPanel();
        } else {
            g->showFindPanel();
            g->focusFindPanel();
        }
    }
}

// Applies the two date boxes to the active grid. Both empty turns the filter off; just one filled
// in changes nothing, so a range being typed doesn't filter halfway; both filled in keep the rows
// between them.
void CekSenetListesi::tarihFiltresiUygula()
{
    ui::DataGrid *g = aktifGrid();
    if (!g)
        return;
    const bool bas = !txtBasTarih->text().isEmpty(), bit = !txtBitTarih->text().isEmpty();
    if (!bas && !bit) {
        g->view()->setFilterActive(false);
        return;
    }
    if (!bas || !bit)
        return;
    // Slips have no due date, so they are filtered by their own date. Both ends belong to the
    // range: with 1 March to 31 March, rows dated on either day are kept.
    const QString kolon = cxPageControl1->currentIndex() == SekmeBordro ? QStringLiteral("TARIH") : QStringLiteral("VADETARIHI");
    g->view()->setFilter({{kolon, ui::FilterOp::GreaterEqual, txtBasTarih->date(), txtBasTarih->text()},
                          {kolon, ui::FilterOp::LessEqual, txtBitTarih->date(), txtBitTarih->text()}},
                         ui::FilterJoin::And);
    g->view()->setFilterActive(true);
}

// Builds the right-click menu from the bar's own actions, so that text, shortcut and enabled state
// are the same in both. The states are set first, before the menu takes the actions in.
void CekSenetListesi::baglamMenusu(ui::DataGrid *g, const QPoint &p)
{
    const int s = cxPageControl1->currentIndex();
    if (s >= SekmeBordro) {
        barMusIslem->setEnabled(false);
        barSirIslem->setEnabled(false);
        barYazdir->setEnabled(false); // until the next tab change
    } else if (senet()) {
        barMusIslem->setEnabled(s == SekmeMusteri);
        barSirIslem->setEnabled(s == SekmeSirket);
    } else {
        // With cheques both operation commands stay enabled on either tab. Each menu works on the
        // focused row of its own type's tab, not on the row that was clicked in the other.
        barMusIslem->setEnabled(true);
        barSirIslem->setEnabled(true);
    }
    // Lives only for this call. The actions and the two operation menus belong to the form, and
    // addAction and addMenu don't take them over, so they survive it.
    QMenu m(this);
    for (QAction *a : {barYeni, barDuzenle, barSil, barYenile})
        m.addAction(a);
    m.addSeparator();
    m.addAction(barFiltrele);
    if (senet()) {
        m.addAction(barExcel);
        m.addAction(barYazdir);
    } else {
        m.addAction(barYazdir);
        m.addAction(barExcel);
    }
    m.addSeparator();
    m.addMenu(popupMusteri)->setText(barMusIslem->text());
    m.addMenu(popupSirket)->setText(barSirIslem->text());
    m.addSeparator();
    m.addAction(barKapat);
    // p is in the coordinates of the table's viewport, as a scroll area reports it, hence the
    // mapping from there. exec returns once the menu has closed, so the local menu lasts long
    // enough.
    m.exec(g->table()->viewport()->mapToGlobal(p));
}

// ---- documents ------------------------------------------------------------------------------------------------

CekKayitFormu *CekSenetListesi::yeniKayitAc(cek::Tip tip)
{
    // Opens an empty entry form of the given type. The cast gives both arms of the conditional the
    // common base type; two sibling classes have none that the compiler would pick by itself.
    CekKayitFormu *f = nullptr;
    if (tip == cek::Tip::Musteri)
        f = senet() ? static_cast<CekKayitFormu *>(new TfrmSntMusteriKaydi(this)) : new TfrmCekMusteriKayit(this);
    else
        f = senet() ? static_cast<CekKayitFormu *>(new TfrmSntSirketKayit(this)) : new TfrmCekSirketKayit(this);
    (tip == cek::Tip::Musteri ? FormMusKayit : FormSirKayit).push_back(f);
    // The account of the account list or statement the user came from (the list holds the focus now).
    f->yeniKayit(sonCariHesabi());
    core::AnaFormaOrtala(f);
    f->show();
    return f;
}

CekKayitFormu *CekSenetListesi::kayitAc(int sekme, qint64 id, bool silme)
{
    // Every tab but the company's counts as the customer's, so callers should come only from the
    // first two tabs.
    const cek::Tip tip = sekme == SekmeSirket ? cek::Tip::Sirket : cek::Tip::Musteri;
    CekKayitFormu *f = nullptr;
    if (tip == cek::Tip::Musteri)
        f = senet() ? static_cast<CekKayitFormu *>(new TfrmSntMusteriKaydi(this)) : new TfrmCekMusteriKayit(this);
    else
        f = senet() ? static_cast<CekKayitFormu *>(new TfrmSntSirketKayit(this)) : new TfrmCekSirketKayit(this);
    // The pair as stored decides: the row on screen may be older than the instrument.
    CekKayitFormu::Mod mod = CekKayitFormu::Mod::Goster;
    if (core::frmDmDac) {
        try {
            // Edit and delete are given only while place and state are both still the starting
            // pair, that is, before an operation has moved the instrument on. Otherwise it opens
            // for viewing, even if a delete was asked for. If the record is gone, y is empty, the
            // mode stays view and mevcutKayit returns false below.
            const std::optional<KayitYeri> y = kayitYeri(*core::frmDmDac, f->fark(), id);
            if (y && y->yer == f->fark().ilkYer && y->durum == f->fark().ilkDurum)
                mod = silme ? CekKayitFormu::Mod::Sil : CekKayitFormu::Mod::Duzenle;
        } catch (const db::Error &e) {
            hataGoster(e);
            delete f;
            return nullptr;
        }
    }
    bool ok = false;
    try {
        ok = f->mevcutKayit(id, mod);
    } catch (const db::Error &e) {
        hataGoster(e);
    }
    // The form hasn't been shown yet, so it can be deleted at once. For a missing read right
    // mevcutKayit has already told the user, so no message is added.
    if (!ok) {
        delete f;
        return nullptr;
    }
    core::AnaFormaOrtala(f);
    f->show();
    return f;
}

// Opens the focused row where it belongs: a slip in the slip form, an instrument entered through a
// slip in that same slip, any other instrument in its own form. Whether it is for deletion is
// asked once from silmeIcin and passed along.
void CekSenetListesi::barDuzenleClick()
{
    const int s = cxPageControl1->currentIndex();
    ui::DataGrid *g = aktifGrid();
    const ui::RowSetData &v = *m_veri[std::size_t(s)];
    const int satir = g ? g->focusedDataRow() : -1;
    if (s == SekmeTum || satir < 0 || v.rowSet().rowCount() == 0)
        return;
    const qint64 id = metin(v, satir, QStringLiteral("ID")).toLongLong();
    const bool silme = silmeIcin();
    if (s == SekmeBordro) {
        const cek::BordroTuru *t = nullptr;
        // The slip's type is stored as text, so the table is searched for that text together with
        // this list's kind of document. If nothing matches, t stays null and nothing opens.
        for (const cek::BordroTuru &b : cek::bordroTurleri())
            if (b.metin == metin(v, satir, QStringLiteral("BORDROTIPI")) && b.belge == m_belge)
                t = &b;
        const BordroAcici &a = bordroAcicilari()[senet() ? 1 : 0];
        // The read right is checked last, so it isn't asked for when there is nothing to open.
        if (t && a && core::OkumaYetkisiKontrol())
            a(*this, t->tip, id, silme);
        return;
    }
    if (!metin(v, satir, QStringLiteral("BORDROTIPI")).isEmpty()) {
        // A line of a slip is edited through its slip.
        const BordroAcici &a = bordroAcicilari()[senet() ? 1 : 0];
        // An empty BORDROID becomes 0, and then nothing opens: the instrument isn't offered for
        // editing outside its slip.
        const qint64 bordro = metin(v, satir, QStringLiteral("BORDROID")).toLongLong();
        if (a && bordro != 0 && core::OkumaYetkisiKontrol())
            a(*this, s == SekmeSirket ? cek::Tip::Sirket : cek::Tip::Musteri, bordro, silme);
        return;
    }
    kayitAc(s, id, silme);
}

// ---- operations -----------------------------------------------------------------------------------------------

QAction *CekSenetListesi::islemOgesi(cek::Islem islem) const
{
    const cek::IslemTanimi &t = cek::islem(islem);
    QMenu *m = t.tip == cek::Tip::Musteri ? popupMusteri : popupSirket;
    return m->findChild<QAction *>(ogeAdi(m_belge, islem));
}

// Enables the operations that the focused row allows. It looks at the tab of the given type, not
// at the active one. With no row, no data or no registered opener the list stays empty and every
// item of the menu is disabled.
void CekSenetListesi::islemMenusunuGuncelle(cek::Tip tip)
{
    const int s = tip == cek::Tip::Musteri ? SekmeMusteri : SekmeSirket;
    const ui::RowSetData &v = *m_veri[std::size_t(s)];
    ui::DataGrid *g = gridler[std::size_t(s)];
    const int satir = g->focusedDataRow();
    QVector<cek::Islem> etkin;
    if (satir >= 0 && v.rowSet().rowCount() > 0 && islemAcici()) {
        // The row holds place and state as text; they are turned back into codes, and that pair is
        // looked up in the table of operations.
        const QString yer = metin(v, satir, senet() ? QStringLiteral("SNTYERI") : QStringLiteral("CEKINYERI"));
        const QString durum = metin(v, satir, senet() ? QStringLiteral("SNTDURUMU") : QStringLiteral("CEKINDURUMU"));
        // A row whose pair the table lacks (bounced, no location) enables nothing.
        etkin = cek::etkinIslemler(tip, cek::cift(cek::yerKodu(yer), cek::durumKodu(m_belge, durum)));
    }
    // Each item is set either way, so what an earlier row had enabled is cleared.
    for (const cek::IslemTanimi &t : cek::islemler())
        if (t.tip == tip)
            if (QAction *a = islemOgesi(t.islem))
                a->setEnabled(etkin.contains(t.islem));
}

// Starts an operation on the focused row of the type's tab. Only the ID is handed over, not the
// row's values, which may be older than the record. A row without a usable ID gives 0 and is
// passed over.
void CekSenetListesi::islemCalistir(cek::Tip tip, cek::Islem islem)
{
    const int s = tip == cek::Tip::Musteri ? SekmeMusteri : SekmeSirket;
    if (!islemAcici() || !core::OkumaYetkisiKontrol())
        return;
    const int satir = gridler[std::size_t(s)]->focusedDataRow();
    const ui::RowSetData &v = *m_veri[std::size_t(s)];
    if (satir < 0 || satir >= v.rowSet().rowCount())
        return;
    const qint64 id = metin(v, satir, QStringLiteral("ID")).toLongLong();
    if (id != 0)
        islemAcici()(this, m_belge, id, islem);
}

// ---- prints ---------------------------------------------------------------------------------------------------

void CekSenetListesi::barYazdirClick()
{
    // The slip tab stops here, having no report. The command's state is tested too, because
    // baglamMenusu may have disabled it.
    const int s = cxPageControl1->currentIndex();
    const SekmeTanimi &t = sekmeTanimi(m_belge, s);
    if (!t.rapor || !barYazdir->isEnabled())
        return;
    ui::DataGrid *g = gridler[std::size_t(s)];
    // Taken through the grid's view, so the print follows what the grid displays and not the whole
    // row set.
    const db::RowSet satirlar = core::gosterilenSatirlar(*g->view(), m_veri[std::size_t(s)]->rowSet());
    // The lambda holds references to locals of this function, so raporYazdir has to call it before
    // it returns.
    raporYazdir(
        QString::fromLatin1(t.rapor),
        [&](report::Report &rep) {
            // The queries must be registered before QrySirAdresBil is read two lines below.
            accounts::sorgulariKaydet();
            rep.bindDataSet(QString::fromLatin1(t.veriKumesi), std::make_shared<report::RowSetDataSet>(satirlar));
            rep.bindDataSet(QStringLiteral("dbSirAdresBil"),
                            std::make_shared<report::RowSetDataSet>(core::frmDmDac->okuHepsi(accounts::Sorgu::QrySirAdresBil)));
        },
        raporGoster, QString::fromLatin1(t.sablon));
}

void CekSenetListesi::barCekTesTutanakClick()
{
    // Only rows of the customer's and the all-cheques tab can be printed this way; elsewhere the
    // command does nothing.
    const int s = cxPageControl1->currentIndex();
    if (senet() || (s != SekmeMusteri && s != SekmeTum))
        return;
    ui::DataGrid *g = gridler[std::size_t(s)];
    const int satir = g->focusedDataRow();
    const db::RowSet &hepsi = m_veri[std::size_t(s)]->rowSet();
    // A row set with the list's columns and at most the focused row. With no row focused it stays
    // empty but still has its columns, so the report finds its fields.
    db::RowSet bir;
    bir.m_columns = hepsi.m_columns;
    if (satir >= 0 && satir < hepsi.rowCount())
        bir.appendRow(hepsi.row(satir));
    raporYazdir(
        QStringLiteral("rpCekTesTutanak"),
        [&](report::Report &rep) {
            accounts::sorgulariKaydet();
            // The row set is moved out here, so the lambda can serve a single run; a second one
            // would bind an emptied set.
            rep.bindDataSet(QStringLiteral("dbCekTesTutanak"), std::make_shared<report::RowSetDataSet>(std::move(bir)));
            rep.bindDataSet(QStringLiteral("dbSirAdresBil"),
                            std::make_shared<report::RowSetDataSet>(core::frmDmDac->okuHepsi(accounts::Sorgu::QrySirAdresBil)));
        },
        raporGoster);
}

// ---- the cheque list ------------------------------------------------------------------------------------------

TfrmCekListesi::TfrmCekListesi(QWidget *owner) : CekSenetListesi(owner, cek::Belge::Cek)
{
    frmCekListesi = this;
}

TfrmCekListesi::~TfrmCekListesi()
{
    // Cleared only if it still points to this form, so the end of an older list doesn't wipe out
    // the pointer to a newer one.
    if (frmCekListesi == this)
        frmCekListesi = nullptr;
}

TfrmCekListesi *cekListesiAc() { return core::ListeFormu::ac(frmCekListesi); }

} // namespace cheques
