// Layout as a user sees it: the main window at 1600 x 1000 and every window it opens, each at the size its
// screen is given, show every button caption and grid header whole; windows of their own open in the middle of
// the main window, and in the entry windows Enter moves on like Tab.

#include "tests/coretools/tools_fixture.h"
#include "tests/support/app/glyph_check.h"
#include "tests/support/app/layout_check.h"

#include "accounts/uCariBorcTaksit.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariListe.h"
#include "accounts/uVadeGunSay.h"
#include "accounts/raporkomutlari.h"
#include "accounts/uCariAylikBakiye.h"
#include "accounts/uCariBakiyeTop.h"
#include "accounts/uCariStokToplam.h"
#include "accounts/uHareketListesi.h"
#include "cashbank/kasakomut.h"
#include "cashbank/uBnkHesapKayit.h"
#include "cashbank/uBnkHesapList.h"
#include "core/uGelirGiderAdi.h"
#include "cashbank/uKasaKayit.h"
#include "cashbank/virmankomut.h"
#include "cheques/komutlar.h"
#include "cheques/uCekIslem.h"
#include "cheques/uCekListesi.h"
#include "cheques/uCekKayitFormu.h"
#include "cheques/uMusteriCekBordro.h"
#include "cheques/uMusteriSntBordro.h"
#include "cheques/uSirketCekBordro.h"
#include "cheques/uSirketSntBordro.h"
#include "cheques/uSenetListesi.h"

#include "cashbank/uKasaHarList.h"
#include "core/commandcatalog.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uCariTipi.h"
#include "core/uDataBaglanti.h"
#include "core/uGiris.h"
#include "core/uHakkinda.h"
#include "core/uKesinlestirme.h"
#include "core/uKullaniciMenu.h"
#include "core/uNotTakip.h"
#include "core/uTarihFilter.h"
#include "core/uYedekle.h"
#include "platform/report/designer.h"
#include "platform/report/engine.h"
#include "core/uGenelAyar.h"
#include "core/uHatirlatma.h"
#include "core/uKullanicilar.h"
#include "core/uNotListe.h"
#include "core/uRaporDizayn.h"
#include "core/uRaporlar.h"
#include "core/uSirAdresBil.h"
#include "platform/ui/dosmove.h"
#include "sales/uFaturaListe2.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "sales/uKodVer.h"
#include "platform/ui/navbar.h"
#include "sales/komutlar.h"
#include "sales/uFatura.h"
#include "services/komutlar.h"
#include "services/uHizFatura.h"
#include "services/uHizFaturaList.h"
#include "services/uHizFaturaTnm.h"
#include "services/uTekSipFisi.h"
#include "services/uTekSipListesi.h"
#include "services/uHizFirmaListe.h"
#include "sales/uFaturaListe.h"
#include "sales/uCokluTahsilat.h"
#include "sales/uGunSonu.h"
#include "sales/uEkAciklama.h"
#include "sales/uFatura.h"
#include "sales/uPerMiktarFiyat.h"
#include "sales/uPerNakitVer.h"
#include "sales/uPerakende.h"
#include "stock/komutlar.h"
#include "stock/uFaturaAyDrm.h"
#include "stock/uStokKarZarar.h"
#include "stock/uExcelImport.h"
#include "stock/uBarkodOlustur.h"
#include "stock/uFiyatEkle.h"
#include "stock/uIskOran.h"
#include "stock/uStokFiyatlar.h"
#include "stock/uStokBarkodYaz.h"
#include "stock/uStokKayit.h"
#include "stock/uStokListe.h"
#include "stock/uStokTopluFiyat.h"

#include <QAction>
#include <QMenu>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tools {
namespace {

// A window made as its opener makes it, owned by the main window.
template <class T>
std::function<QWidget *()> yeni(QWidget *ana)
{
    // The returned function holds just the pointer to the main window; the window itself is built
    // when the function is called. A table can therefore list dozens of these without opening
    // anything, and each call makes a new T.
    return [ana] { return static_cast<QWidget *>(new T(ana)); };
}

// Fixture for all the tests here: an exposed main window of known size, menu commands registered,
// and one account in the database. Its helpers split the work: goster shows and measures a window,
// islemPenceresi builds a cheque or note dialog over a fresh record, and enterIlerler tries the
// keyboard.
class YerlesimTest : public ToolsTest
{
protected:
    // The order matters. The base class comes first because anaForm and the database calls used
    // below are inherited from it; the command groups are registered before the test bodies click
    // menu entries.
    void SetUp() override
    {
        ToolsTest::SetUp();
        accounts::komutlariKaydet();
        accounts::raporKomutlariniKaydet();
        stock::komutlariKaydet();
        cheques::komutlariKaydet();
        services::komutlariKaydet();
        sales::komutlariKaydet();
        // portfoyBelgesi finds this row by its code C1 when it fills ALCARIID. Without it that
        // subselect would yield null, and the cheque or note would have no account behind it.
        exec(QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('C1', 'YERLEŞİM TİCARET')"));
        QSet<QString> hepsi;
        // Collects the name of every catalogue entry, so that the visibility call at the end of
        // the setup is given the full set and no menu entry is left out.
        for (const core::MenuKomutu &k : core::komutKatalogu())
            hepsi.insert(k.ad);
        // Size and position are set before the window is first shown. The middle-of-the-window
        // check later compares frame centres, so both are fixed here instead of being left to the
        // window manager.
        anaForm->resize(1600, 1000);
        anaForm->move(0, 0);
        anaForm->show();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test
        // measures windows against a main window that never appeared on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(anaForm.get()));
        anaForm->menuGorunurlukUygula(hepsi);
    }
    // Shows the window at its size (when given) and returns what it shows cut: captions, and the text of boxes
    // the user cannot scroll.
    QStringList goster(QWidget *w, QSize boyut = {})
    {
        // An opener that yields nothing becomes a one-line finding instead of a crash. The caller
        // expects an empty list, so the row fails with this text and the walk continues with the
        // next window.
        if (!w)
            return {QStringLiteral("no window")};
        // A default QSize is -1 x -1 and so not valid, which is how a row says "keep the size you
        // gave yourself". A widget embedded in the main window is left to its parent's layout, and
        // a window whose minimum equals its maximum has a fixed size that a resize would not
        // change.
        if (boyut.isValid() && w->isWindow() && w->minimumSize() != w->maximumSize())
            w->resize(boyut);
        w->show();
        // For a list embedded in the main window, window() is the main window, so the wait is for
        // the top-level window that really gets exposed.
        if (!QTest::qWaitForWindowExposed(w->window()))
            return {QStringLiteral("not shown")};
        // Showing and resizing post layout requests. They have to be handled before measuring, or
        // the widgets would still have their earlier geometry.
        QApplication::processEvents();
        // Both checks run on the whole top-level window and their findings are joined. An embedded
        // list is thus measured together with the menus and bars around it.
        return test::cutTexts(w->window()) + test::cutFixedBoxes(w->window());
    }
    // A received cheque or note in the portfolio, from account C1, with long texts in the dialogs' boxes, and a
    // default bank account beside the seeded cash box.
    qint64 portfoyBelgesi(ledgers::cek::Belge b)
    {
        // This helper runs once for each operation dialog, so the bank account is added only while
        // the table is still empty; later calls find the row and leave it alone.
        if (scalar(QStringLiteral("select count(*) from TBLBNKHESAPKAYIT")).toInt() == 0)
            exec(QStringLiteral("insert into TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KAYITDURUM) "
                                "values ('', 'YERLEŞİM KATILIM BANKASI', 'Varsayılan')"));
        // Cheques and notes live in different tables with differently named columns. The
        // descriptor supplies the table name and four of the column names, so one statement serves
        // both.
        const ledgers::cek::Tablo &t = ledgers::cek::tablo(b);
        // Decides the last two columns and, further down, the values that go into them. Both
        // choices must agree: a cheque gets a bank name and an IBAN, a note gets the names of two
        // guarantors.
        const bool cek = b == ledgers::cek::Belge::Cek;
        // Table and column names cannot be bound as parameters, so they are put in as %1 to %7,
        // while the long texts are bound by name. Each call inserts another row with the same code
        // and number and returns that row's own ID. The amount and texts are long on purpose: a
        // box that holds 987654321.99 or the full company name will hold ordinary entries.
        return insertId(
            QStringLiteral("insert into %1 (DNMID, %2, %3, TIPI, ALCARIID, ALCARITARIH, ASILCIRO, ASILBORCLU, VADETARIHI, "
                           "TUTAR, DOVIZ, %4, %5, ACIKLAMA, %6, %7) values (1, 'ÇK-000000001', '99999999999999999999', "
                           "'M', (select ID from TBLCARIKAYIT where CARIKOD='C1'), '2026-03-02', 'C', :BORCLU, "
                           "'2026-06-30', 987654321.99, 'EURO', 'P', 'B', :ACIKLAMA, :EK1, :EK2) returning ID")
                .arg(t.tablo, t.kodKolonu, t.noKolonu, t.yerKolonu, t.durumKolonu,
                     cek ? QStringLiteral("BANKAADI") : QStringLiteral("KEFIL1"),
                     cek ? QStringLiteral("IBANNO") : QStringLiteral("KEFIL2")),
            {{QStringLiteral("BORCLU"), QStringLiteral("ÇAĞDAŞ ŞİŞECİLİK GIDA İNŞAAT SANAYİ VE TİCARET LİMİTED ŞİRKETİ")},
             {QStringLiteral("ACIKLAMA"), QStringLiteral("MART AYI KİRA BEDELİ KARŞILIĞI ALINDI")},
             {QStringLiteral("EK1"), cek ? QStringLiteral("TÜRKİYE VAKIFLAR BANKASI T.A.O")
                                         : QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAOSMANOĞLU")},
             {QStringLiteral("EK2"), cek ? QStringLiteral("TR330006100519786457841326")
                                         : QStringLiteral("İSMAİL HAKKI ÇELİKÖZ")}});
    }
    // The operation dialog over the instrument, placed as its opener places it before the modal loop.
    std::function<QWidget *()> islemPenceresi(ledgers::cek::Belge b, ledgers::cek::Islem islem)
    {
        // The record is inserted when the function is called, not when the table is built, so each
        // dialog works on an instrument of its own, still in the state the insert gave it.
        return [this, b, islem]() -> QWidget * {
            cheques::CekSenetIslemFormu *f = cheques::islemFormuHazirla(anaForm.get(), b, portfoyBelgesi(b), islem);
            // Centring is done here because the dialog is shown directly and not run by its usual
            // opener. The rows using this helper ask for the middle position, and a null form is
            // passed on for goster to report.
            if (f)
                core::AnaFormaOrtala(f);
            return f;
        };
    }
    // Enter in the window's first box the user types in moves the focus on.
    static testing::AssertionResult enterIlerler(QWidget *w)
    {
        // Moving on with Enter depends on a TDosMove attached to the window, switched on and
        // carrying the moEnter option. Checking these first separates a window that lacks the
        // feature from one where the key press had no effect.
        const ui::TDosMove *dm = ui::TDosMove::of(w);
        if (!dm || !dm->active() || !dm->options().testFlag(ui::TDosMove::moEnter))
            return testing::AssertionFailure() << "no Enter-as-Tab";
        QLineEdit *kutu = nullptr;
        // Takes the first match in child order, which need not be the tab order. The loop runs to
        // the end, but the !kutu test keeps the first hit. Hidden, disabled, read-only and
        // unfocusable boxes are passed over because a user could not type in them.
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            if (!kutu && e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus)
                kutu = e;
        if (!kutu)
            return testing::AssertionFailure() << "no box to type in";
        // Qt reports a focus widget only for the active window, so the window has to be activated
        // before focus is set and read back.
        QApplication::setActiveWindow(w);
        kutu->setFocus();
        // The widget that really holds the focus is read back instead of assuming it is kutu,
        // since a box can hand its focus to another widget. The key goes to that one, and the
        // comparison afterwards is against the same one.
        QWidget *once = QApplication::focusWidget();
        QTest::keyClick(once, Qt::Key_Return);
        // Asks just that the focus went somewhere else; which field comes next is not checked
        // here.
        if (QApplication::focusWidget() == once)
            return testing::AssertionFailure() << "Enter stayed in " << test::widgetPath(once).toStdString();
        return testing::AssertionSuccess();
    }
    // The report shown by the designer row of the first test. Designer receives it by reference,
    // and the opening function returns before the window is measured, so the report has to be held
    // outside that function.
    std::unique_ptr<report::Report> m_rapor;
};

// One table drives the test: each row opens a window, and the loop below measures it, tries Enter
// and checks its position as the row asks. Rows are not independent. Many use a window left open
// by an earlier row, so moving or removing one can break those after it.
TEST_F(YerlesimTest, EveryWindowShowsItsCaptionsWhole)
{
    // One row of the table. The defaults suit a list: own size, middle position expected, no Enter
    // check. A row ending in "{}, false, true" therefore keeps its own size, may open anywhere and
    // must move on with Enter.
    struct Pencere {
        const char *ad;
        // Called by the loop when the row's turn comes, so the windows open one after another in
        // table order.
        std::function<QWidget *()> ac;
        // Left empty, the window is measured at the size it chose itself.
        QSize boyut;
        bool ortada = true; // a window of its own, in the middle of the main window
        bool enter = false; // an entry window: Enter moves like Tab
    };
    auto tikla = [this](const char *giris) { return anaForm->girisTikla(QString::fromLatin1(giris)); };
    // A menu entry and the global of the window it opens.
    auto menuden = [&tikla](const char *giris, auto *global) {
        // The global is passed by address and read after the click. At the time the table is built
        // the window does not exist yet, so copying the pointer's value then would give the row a
        // stale null.
        return std::function<QWidget *()>([&tikla, giris, global] {
            tikla(giris);
            return static_cast<QWidget *>(*global);
        });
    };
    // A slip opened through its list's new-document item, and the global of its form.
    auto bordroAc = [](auto *liste, const char *oge, auto *global) {
        // The list is also passed by address, because the row that opens it comes earlier in the
        // same table. The menu item is looked up by object name; if it is not found nothing is
        // triggered, and a form global that is still null then shows up as "no window".
        return std::function<QWidget *()>([liste, oge, global] {
            if (QAction *a = (*liste)->popupYeni->template findChild<QAction *>(QString::fromLatin1(oge)))
                a->trigger();
            return static_cast<QWidget *>(*global);
        });
    };
    // The order is part of the test. The account list stands before the debit note, opening
    // balance and account card, the cheque and note lists stand before their entry windows and
    // slips, and the retail slip stands before the split payment that takes it as parent.
    const Pencere pencereler[] = {
        {"main window", [this] { return anaForm.get(); }, {}},
        {"account list", menuden("niCariKayitListesi", &accounts::frmCariListe), {}},
        {"debit note",
         [] {
             // Each operation window is appended to the list's FormCariIslem, so last() right
             // after the click is the window just opened.
             accounts::frmCariListe->barBorcDekontClick();
             return static_cast<QWidget *>(accounts::frmCariListe->FormCariIslem.last().data());
         },
         QSize(560, 410), true, true},
        {"opening balance",
         [] {
             // The opening balance is reached through the action that yeniIslem returns for this
             // name. It lands in the same FormCariIslem collection, now behind the debit note, and
             // last() picks it.
             accounts::frmCariListe->yeniIslem(QStringLiteral("barCariAcilis"))->trigger();
             return static_cast<QWidget *>(accounts::frmCariListe->FormCariIslem.last().data());
         },
         QSize(560, 350), true, true},
        {"due-days dialog",
         [] { return static_cast<QWidget *>(new accounts::TfrmVadeGunSay(accounts::frmCariListe->FormCariIslem.last())); },
         {},
         false},
        {"account card",
         [] {
             // The new-account button leaves its card in a global of its own, not in
             // FormCariIslem. The row asks for the Enter check but not for the middle position.
             accounts::frmCariListe->barYeniClick();
             return static_cast<QWidget *>(accounts::frmCariKayit);
         },
         {},
         false, true},
        {"users", menuden("barKullaniciTanim", &core::frmKullanicilar), QSize(1000, 440), true, true},
        {"reminders", menuden("barHatirlatmalar", &core::frmHatirlatmalar), QSize(1100, 740)},
        {"database selection",
         [&] {
             core::DataBaglantiFormunuAc(); // the login's screens register its menu entry
             return static_cast<QWidget *>(core::frmDataBaglanti);
         },
         {}, true, true},
        {"cheque list", menuden("niCekListesi", &cheques::frmCekListesi), {}},
        {"customer cheque entry",
         [] { return static_cast<QWidget *>(cheques::frmCekListesi->yeniKayitAc(ledgers::cek::Tip::Musteri)); },
         QSize(520, 520), true, true},
        {"own cheque entry",
         [] { return static_cast<QWidget *>(cheques::frmCekListesi->yeniKayitAc(ledgers::cek::Tip::Sirket)); },
         QSize(520, 440), true, true},
        {"note list", menuden("niSenetListesi", &cheques::frmSenetListesi), {}},
        {"customer note entry",
         [] { return static_cast<QWidget *>(cheques::frmSenetListesi->yeniKayitAc(ledgers::cek::Tip::Musteri)); },
         QSize(520, 520), true, true},
        {"own note entry",
         [] { return static_cast<QWidget *>(cheques::frmSenetListesi->yeniKayitAc(ledgers::cek::Tip::Sirket)); },
         QSize(520, 440), true, true},
        // The four slips, from the lists' new-document menus.
        {"customer cheque slip", bordroAc(&cheques::frmCekListesi, "barMusCekBordro", &cheques::frmMusteriCekBordro),
         QSize(1024, 600), true, true},
        {"own cheque slip", bordroAc(&cheques::frmCekListesi, "barSirCekBordrosu", &cheques::frmSirketCekBordro),
         QSize(1024, 600), true, true},
        {"customer note slip", bordroAc(&cheques::frmSenetListesi, "barMusSenetBordro", &cheques::frmMusteriSntBordro),
         QSize(1024, 600), true, true},
        {"own note slip", bordroAc(&cheques::frmSenetListesi, "barSirSenetBordro", &cheques::frmSirketSntBordro),
         QSize(1024, 600), true, true},
        // The operation dialogs at the size they give themselves, in each shape: a cash box, a bank account or an
        // account as the target, and no target group.
        {"cheque collected into a cash box", islemPenceresi(ledgers::cek::Belge::Cek, ledgers::cek::Islem::KasayaTahsil),
         {}, true, true},
        {"cheque collected into a bank account",
         islemPenceresi(ledgers::cek::Belge::Cek, ledgers::cek::Islem::HesabaTahsil), {}, true, true},
        {"cheque endorsed to an account", islemPenceresi(ledgers::cek::Belge::Cek, ledgers::cek::Islem::CariyeCik), {},
         true, true},
        {"cheque collected at the account", islemPenceresi(ledgers::cek::Belge::Cek, ledgers::cek::Islem::CarideTahsil),
         {}, true, true},
        {"note collected into a cash box", islemPenceresi(ledgers::cek::Belge::Senet, ledgers::cek::Islem::KasayaTahsil),
         {}, true, true},
        {"note collected into a bank account",
         islemPenceresi(ledgers::cek::Belge::Senet, ledgers::cek::Islem::HesabaTahsil), {}, true, true},
        {"note endorsed to an account", islemPenceresi(ledgers::cek::Belge::Senet, ledgers::cek::Islem::CariyeCik), {},
         true, true},
        {"note collected at the account", islemPenceresi(ledgers::cek::Belge::Senet, ledgers::cek::Islem::CarideTahsil),
         {}, true, true},
        {"movement list", menuden("niCariHareket", &accounts::frmHareketListesi), {}},
        {"account stock totals", menuden("niCariStokEkstre", &accounts::frmCariStokToplam), {}},
        {"balance totals", [this] { return static_cast<QWidget *>(accounts::cariBakiyeTopAc(anaForm.get())); }, {}},
        {"balance report by period", yeni<accounts::TfrmCariAylikBakiye>(anaForm.get()), QSize(265, 210), false},
        {"report designer list", menuden("barRaporDizayn", &core::frmRaporDizayn), QSize(294, 521)},
        {"general settings", menuden("barGenelAyar", &core::frmGenelAyar), {}},
        {"company record", menuden("barSirketAdresBil", &core::frmSirAdresBil), {}, true, true},
        {"note list", menuden("barNotTakip", &core::frmNotListesi), {}},
        {"income names", menuden("barGelirTanim", &core::frmGelirIslemAdi), {}, false, true},
        {"income and expense report", menuden("niGelirGiderDurum", &core::frmRaporlar), {}, true, true},
        {"profit and loss", menuden("niKarZararAnaliz", &stock::frmStokKarZarar), {}},
        {"monthly document totals", menuden("niAylikToplamlar", &stock::frmFaturaAyDrm), {}},
        {"service invoice list", menuden("niHizmetFatura", &services::frmHizFaturaList), {}},
        {"slip list", menuden("niTeklifListesi", &services::frmTekSipListesi), {}},
        // Dialogs and forms opened from other screens, made here as their openers make them.
        {"record lock editor", yeni<core::TfrmKesinlestirme>(anaForm.get()), {}, false, true},
        {"date range", yeni<core::TfrmTarihFilter>(anaForm.get()), {}, false},
        {"note", yeni<core::TfrmNotTanim>(anaForm.get()), {}, false, true},
        {"note type", yeni<core::TfrmNotTurTanim>(anaForm.get()), QSize(457, 500), false},
        {"login", yeni<core::TfrmGiris>(anaForm.get()), QSize(619, 450), false},
        {"about", yeni<core::TfrmHakkinda>(anaForm.get()), {}, false},
        {"contact", yeni<core::TfrmUyari>(anaForm.get()), QSize(550, 330), false},
        {"user menu", yeni<core::TfrmKullaniciMenu>(anaForm.get()), {}, false},
        {"backup", yeni<core::TfrmYedekle>(anaForm.get()), QSize(600, 500), false},
        {"account types", yeni<accounts::TfrmCariTipi>(anaForm.get()), QSize(457, 500), false},
        {"account picker", yeni<accounts::TfrmCariListEkstre>(anaForm.get()), QSize(462, 584), false},
        {"excel import", yeni<stock::TfrmExcelImport>(anaForm.get()), QSize(1600, 960), false},
        {"stock list",
         [&] {
             // menuden returns a function; the trailing parentheses call it at once, after the
             // stock commands have been registered again.
             stock::komutlariKaydet();
             return menuden("niStokListesi", &stock::frmStokListe)();
         },
         {}},
        {"bulk prices", menuden("niFiyatGuncelleme", &stock::frmStokTopluFiyat), {}},
        {"goods invoice",
         [this] {
             // The groups are shown before goster gives the form its 1150 x 700. The captions are
             // then measured with the header at its fullest, the case in which space is shortest.
             sales::TfrmFatura *f = sales::yeniCarisizFatura(anaForm.get(), QStringLiteral("SF"));
             // Every group the header can show: the payment target, the cash collection, the withholding.
             f->gbOdeme->show();
             f->gbFaturaTahOdm->show();
             f->grTevkifat->show();
             f->chkTevkifat->setChecked(true);
             return static_cast<QWidget *>(f);
         },
         QSize(1150, 700), true, true},
        {"service invoice",
         [this] {
             // Same approach as the goods invoice, at 1150 x 650: the optional groups are made
             // visible first, then the form is sized and measured.
             services::TfrmHizFatura *f = services::yeniHizFatura(anaForm.get(), QStringLiteral("HSF"), true);
             // Every group the header can show: the payment and the withholding.
             f->gbOdeme->show();
             f->grTevkifat->show();
             f->chkTevkifat->setChecked(true);
             return static_cast<QWidget *>(f);
         },
         QSize(1150, 650), true, true},
        {"slip",
         [this] { return static_cast<QWidget *>(services::yeniTekSipFisi(anaForm.get(), QStringLiteral("UF"))); },
         QSize(1024, 650), true, true},
        {"service earlier-firm list", yeni<services::TfrmHizFaturaListe2>(anaForm.get()), {}},
        {"service definitions", yeni<services::TfrmHizFaturaTnm>(anaForm.get()), {}, false},
        {"receipt list", menuden("niFaturaListesi", &sales::frmFaturaListe), {}},
        {"retail day-end totals", menuden("niGunSonu", &sales::frmGunSonu), {}},
        {"retail slip",
         [] {
             // The retail screen is started through its registered opener instead of a menu click.
             // The global it leaves is needed again by the split payment row, which uses it as
             // parent.
             sales::komutlariKaydet();
             core::komutAcicisi(QStringLiteral("niHizliSatis"))();
             return static_cast<QWidget *>(sales::frmPerakende);
         },
         {}},
        {"split payment",
         [] { return static_cast<QWidget *>(new sales::TfrmCokluTahsilat(sales::frmPerakende)); },
         QSize(614, 661)},
        {"retail keypad", yeni<sales::TfrmPerMiktarFiyat>(anaForm.get()), {}},
        {"retail cash given", yeni<sales::TfrmPerNakitVer>(anaForm.get()), {}},
        {"retail extra note", yeni<sales::TfrmEkAciklama>(anaForm.get()), {}},
        {"price rows", yeni<stock::TfrmFiyatEkle>(anaForm.get()), {}},
        {"document code dialog", yeni<sales::TfrmKodVer>(anaForm.get()), {}},
        {"waybill dialog", yeni<sales::TfrmIrsaliyeBilgileri>(anaForm.get()), {}},
        {"earlier-firm list", yeni<sales::TfrmFaturaListe2>(anaForm.get()), {}},
        {"price history picker", yeni<stock::TfrmStokFiyatlar>(anaForm.get()), {}},
        {"discount rates", yeni<stock::TfrmIskOran>(anaForm.get()), {}},
        {"barcode generator", yeni<stock::TfrmBarkodOlustur>(anaForm.get()), {}, false},
        {"quick label print",
         [this] { return static_cast<QWidget *>(new stock::TfrmStokBarkodYaz(0, QString(), anaForm.get())); },
         QSize(400, 200), false},
        {"report designer",
         [this] {
             // The report must exist before the designer that refers to it, and it stays in the
             // fixture while the loop measures the window.
             m_rapor = std::make_unique<report::Report>();
             return static_cast<QWidget *>(new report::Designer(*m_rapor, anaForm.get()));
         },
         {},
         false},
    };
    // Windows stay open from one row to the next, since later rows rely on them. The checks are
    // non-fatal, so one run lists the faults of every window instead of stopping at the first.
    for (const Pencere &p : pencereler) {
        // Adds the row's name to any failure inside this pass; without it the messages would not
        // tell which window they belong to.
        SCOPED_TRACE(p.ad);
        QWidget *w = p.ac();
        const QStringList kesik = goster(w, p.boyut);
        EXPECT_TRUE(kesik.isEmpty()) << kesik.join(QLatin1Char('\n')).toStdString();
        // Comes after goster because enterIlerler accepts only visible boxes. The null test
        // matters here, since a missing window has been reported but not skipped.
        if (p.enter && w) {
            EXPECT_TRUE(enterIlerler(w->window()));
        }
        // Embedded lists have no position of their own, and the main window would be compared with
        // itself, so both are left out. The distance is the horizontal plus the vertical offset of
        // the frame centres: 15 across and 20 down make 35 and pass, 30 and 15 make 45 and fail.
        if (p.ortada && w && w->isWindow() && w != anaForm.get()) {
            EXPECT_LE((w->frameGeometry().center() - anaForm->frameGeometry().center()).manhattanLength(), 40)
                << "opens in the middle of the main window";
        }
    }
    // Esc closes the report-design list.
    ASSERT_TRUE(core::frmRaporDizayn);
    // The list was opened by its row in the table above and is still there. It is made the active
    // window before it gets the key.
    QApplication::setActiveWindow(core::frmRaporDizayn);
    QTest::keyClick(core::frmRaporDizayn, Qt::Key_Escape);
    // Closing may only schedule the deletion. Sending the pending DeferredDelete events carries it
    // out now, so that the global can be expected to be null on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::frmRaporDizayn, nullptr);

    // The navigation bar's narrow strip names its groups whole.
    ui::NavBar *nav = anaForm->navAnaMenu();
    // The narrow buttons are what the next loop reads, so the bar has to be in its collapsed state
    // first; the test stops here if it is not.
    ASSERT_TRUE(nav->isCollapsed());
    // A group without a narrow button, or with a hidden one, is skipped. For the others the
    // button's text must equal the full caption, so a shortened or elided name fails.
    for (const QString &g : nav->groupNames())
        if (QToolButton *b = nav->narrowButton(g); b && b->isVisible()) {
            EXPECT_EQ(b->text(), nav->caption(g));
        }
    // Opened wide, with every group expanded, it cuts nothing either.
    nav->setCollapsed(false);
    // Entries inside a closed group are not on screen, so each group is opened before measuring.
    for (const QString &g : nav->groupNames())
        nav->setGroupExpanded(g, true);
    // Lets the layout settle at the new width. The check that follows covers the whole main
    // window, since the wider bar also takes room from its neighbours.
    QApplication::processEvents();
    const QStringList genis = test::cutTexts(anaForm.get());
    EXPECT_TRUE(genis.isEmpty()) << genis.join(QLatin1Char('\n')).toStdString();
}

// Every character the windows draw is in the fonts installed with the program: no caption shows a
// missing-glyph box. The windows the menu opens, modal ones checked before they are closed, and the dialogs
// other screens open, made as their openers make them.
TEST_F(YerlesimTest, EveryWindowDrawsItsTextsWithTheInstalledFonts)
{
    QStringList eksik;
    // Findings from every window go into one list, each with the window's name in front, and are
    // judged once at the end. A character missing in several windows is listed for each of them.
    auto denetle = [&eksik](QWidget *pencere, const QString &ad) {
        for (const QString &e : test::missingGlyphs(pencere))
            eksik << ad + QStringLiteral(": ") + e;
    };
    // A modal window a command opens is checked and closed, so that the walk goes on.
    QTimer modal;
    // A modal window keeps girisTikla from returning until it is closed. The timer still fires
    // inside that window's own event loop, which is the one place where the test can act
    // meanwhile.
    modal.setInterval(50);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        // Handles one modal window per tick. If closing it brings up another, that one becomes the
        // active modal window and is taken at a later tick. The check comes before close(), while
        // the texts are still on display.
        if (QWidget *m = QApplication::activeModalWidget()) {
            denetle(m, m->objectName());
            m->close();
        }
    });
    // Started before the first menu click; otherwise the first modal window would block the walk
    // for good.
    modal.start();
    denetle(anaForm.get(), QStringLiteral("main window"));
    for (const core::MenuKomutu &k : core::komutKatalogu()) {
        // Groups open nothing; the main window's own actions leave (Çıkış), delete or start a browser.
        if (k.acilis == core::AcilisTuru::Grup || k.acilis == core::AcilisTuru::Islem || !core::komutAcicisiVar(k.ad))
            continue;
        // Windows opened by earlier entries are not closed, and each pass looks at every visible
        // top-level window. A fault is therefore repeated under later entries, and its first
        // mention points to the entry that brought the window up.
        anaForm->girisTikla(k.ad);
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                denetle(w, k.ad);
    }
    // These windows are not reached by the menu walk above, so they are built directly. The split
    // payment has no parent here, because this test does not depend on an open retail slip.
    const std::pair<const char *, std::function<QWidget *()>> diyaloglar[] = {
        {"barcode generator", yeni<stock::TfrmBarkodOlustur>(anaForm.get())},
        {"quick label print",
         [this] { return static_cast<QWidget *>(new stock::TfrmStokBarkodYaz(0, QString(), anaForm.get())); }},
        {"split payment", [] { return static_cast<QWidget *>(new sales::TfrmCokluTahsilat(nullptr)); }},
        {"price rows", yeni<stock::TfrmFiyatEkle>(anaForm.get())},
        {"document code dialog", yeni<sales::TfrmKodVer>(anaForm.get())},
        {"waybill dialog", yeni<sales::TfrmIrsaliyeBilgileri>(anaForm.get())},
        {"earlier-firm list", yeni<sales::TfrmFaturaListe2>(anaForm.get())},
        {"service earlier-firm list", yeni<services::TfrmHizFaturaListe2>(anaForm.get())},
        {"service definitions", yeni<services::TfrmHizFaturaTnm>(anaForm.get())},
        {"service invoice",
         [this] { return static_cast<QWidget *>(services::yeniHizFatura(anaForm.get(), QStringLiteral("HAF"), true)); }},
        {"slip", [this] { return static_cast<QWidget *>(services::yeniTekSipFisi(anaForm.get(), QStringLiteral("SF"))); }},
        {"price history picker", yeni<stock::TfrmStokFiyatlar>(anaForm.get())},
        {"discount rates", yeni<stock::TfrmIskOran>(anaForm.get())},
        {"goods invoice", [this] { return static_cast<QWidget *>(sales::yeniCarisizFatura(anaForm.get(), QStringLiteral("AF"))); }},
        {"record lock editor", yeni<core::TfrmKesinlestirme>(anaForm.get())},
        {"date range", yeni<core::TfrmTarihFilter>(anaForm.get())},
        {"note", yeni<core::TfrmNotTanim>(anaForm.get())},
        {"note type", yeni<core::TfrmNotTurTanim>(anaForm.get())},
        {"login", yeni<core::TfrmGiris>(anaForm.get())},
        {"about", yeni<core::TfrmHakkinda>(anaForm.get())},
        {"contact", yeni<core::TfrmUyari>(anaForm.get())},
        {"user menu", yeni<core::TfrmKullaniciMenu>(anaForm.get())},
        {"backup", yeni<core::TfrmYedekle>(anaForm.get())},
        {"account types", yeni<accounts::TfrmCariTipi>(anaForm.get())},
        {"account picker", yeni<accounts::TfrmCariListEkstre>(anaForm.get())},
        {"excel import", yeni<stock::TfrmExcelImport>(anaForm.get())},
        {"balance report by period", yeni<accounts::TfrmCariAylikBakiye>(anaForm.get())},
        {"cheque operation", islemPenceresi(ledgers::cek::Belge::Cek, ledgers::cek::Islem::KasayaTahsil)},
        {"note operation", islemPenceresi(ledgers::cek::Belge::Senet, ledgers::cek::Islem::KasayaTahsil)},
    };
    // Each dialog is opened with show(), which does not block, then checked and closed before the
    // next is made. Unlike goster, this loop has no guard against null, so a function added to the
    // table must return a window.
    for (const auto &[ad, ac] : diyaloglar) {
        QWidget *w = ac();
        w->show();
        QApplication::processEvents();
        denetle(w->window(), QString::fromLatin1(ad));
        w->close();
    }
    // The walk is over, so the timer is stopped before the collected findings are judged.
    modal.stop();
    EXPECT_TRUE(eksik.isEmpty()) << eksik.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tools

namespace tools {
namespace {

// Every window a menu entry opens without a modal loop, and the record windows the lists open: no caption
// shows an "&" (a mnemonic is drawn underlined, on a label only with its buddy), and every bar button with
// a key names it in its caption or tooltip.
TEST_F(YerlesimTest, CaptionsShowNoAmpersandAndBarButtonsNameTheirKeys)
{
    // The fixture's setup does not register these four groups itself. They have to be in place
    // before the walk below, which clicks the entries whose windows they open.
    accounts::ekstreKomutlariniKaydet();
    cashbank::bankaKomutlariniKaydet();
    cashbank::kasaKomutlariniKaydet();
    cashbank::virmanKomutlariniKaydet();
    // The full set is built and applied again after the extra registrations, repeating what the
    // setup did before them.
    QSet<QString> hepsi;
    for (const core::MenuKomutu &k : core::komutKatalogu())
        hepsi.insert(k.ad);
    anaForm->menuGorunurlukUygula(hepsi);
    QStringList acilan;
    // Keeps to the three opening kinds that return at once. This test has no timer closing modal
    // windows, so an entry that starts a modal loop would leave it hanging here.
    for (const core::MenuKomutu &k : core::komutKatalogu()) {
        if (k.acilis != core::AcilisTuru::TekCocuk && k.acilis != core::AcilisTuru::TekPencere &&
            k.acilis != core::AcilisTuru::YeniPencere)
            continue;
        if (anaForm->girisTikla(k.ad))
            acilan << k.ad;
    }
    // Guards against an empty success: if the clicks opened nothing, the search below would have
    // nothing to complain about. The account list is also needed by the next steps.
    EXPECT_TRUE(acilan.contains(QStringLiteral("niCariKayitListesi"))) << acilan.join(' ').toStdString();
    ASSERT_TRUE(accounts::frmCariListe);
    // Record windows have no menu entry in this walk, so the new-card and debit-note handlers of
    // the open list are called directly.
    accounts::frmCariListe->barYeniClick();
    accounts::frmCariListe->barBorcDekontClick();
    accounts::cariBorcTaksitAc(0);
    (new cashbank::TfrmBnkHesapKayit(anaForm.get()))->show();
    (new cashbank::TfrmKasaKayit(anaForm.get()))->show();
    // Lets the windows just shown finish their layout and painting before their captions and bars
    // are read.
    QApplication::processEvents();

    QStringList bulgular;
    int pencere = 0;
    // Goes through whatever is on screen and not a fixed list, so a window added to the menu later
    // is covered without a change here. Menus are top-level widgets too and are left out.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->inherits("QMenu"))
            continue;
        ++pencere;
        bulgular << test::literalAmpersands(w) << test::unnamedBarKeys(w);
    }
    // At least six windows must have been looked at. With fewer, an empty list of findings would
    // say little.
    EXPECT_GT(pencere, 5);
    EXPECT_TRUE(bulgular.isEmpty()) << bulgular.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(accounts::frmCariBorcTaksit);
    // The instalment window is also checked by name, so it is covered even if the loop above did
    // not meet it as a visible top-level window.
    EXPECT_TRUE(test::literalAmpersands(accounts::frmCariBorcTaksit).isEmpty());
}

// The navigation strip, narrow and wide with every group open, is as wide as its longest caption in the
// program's fonts, padding and scroll bar included.
TEST_F(YerlesimTest, NavigationStripFitsItsCaptions)
{
    // Held in a named variable so that it lasts until the test ends; an unnamed temporary would be
    // destroyed on this same line, before anything is measured.
    const test::LargerFont larger(1.6);
    ui::NavBar *nav = anaForm->navAnaMenu();
    ASSERT_TRUE(nav->isCollapsed());
    // The new widths arrive through posted layout requests; on a loaded machine they may take longer than a
    // fixed pause.
    EXPECT_TRUE(QTest::qWaitFor([nav] { return nav->width() >= nav->sizeHint().width(); }, 5000));
    // The wait above ends as soon as the bar itself is wide enough. This short pause lets the
    // remaining events reach the buttons inside it.
    QTest::qWait(50);
    // For these two groups a missing or hidden button is a fatal failure, while the loop further
    // down skips such buttons.
    for (const char *grup : {"nbBankaHesap", "nbTeklifSiparis"}) {
        QToolButton *b = nav->narrowButton(QString::fromLatin1(grup));
        ASSERT_TRUE(b && b->isVisible()) << grup;
        // An icon-only button would satisfy the width check without showing any caption, so the
        // style is checked first.
        EXPECT_NE(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << grup;
        EXPECT_GE(b->width(), b->sizeHint().width()) << grup;
    }
    // The menu arrow sits in each group button's corner: the centred caption keeps clear of it.
    for (const QString &g : nav->groupNames()) {
        QToolButton *b = nav->narrowButton(g);
        if (!b || !b->isVisible())
            continue;
        // The arrow's width is asked from the button's own style, because it differs between
        // styles and a fixed number would hold for one of them.
        const int arrow = b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        const int caption = b->fontMetrics().horizontalAdvance(b->text());
        // A centred caption leaves half of the spare width on each side, and that half must be no
        // narrower than the arrow. With a 120 pixel button and a 12 pixel arrow, a 90 pixel
        // caption leaves 15 and passes, while a 100 pixel one leaves 10 and fails.
        EXPECT_GE((b->width() - caption) / 2, arrow) << g.toStdString() << ": the arrow covers the caption";
    }
    // The second half of the test: the same bar opened wide, with all groups expanded, and only
    // the bar's own push buttons measured.
    nav->setCollapsed(false);
    for (const QString &g : nav->groupNames())
        nav->setGroupExpanded(g, true);
    // Event processing for 50 ms gives the expanded groups time to be laid out.
    QTest::qWait(50);
    const QStringList kesik = test::cutPushButtons(nav);
    EXPECT_TRUE(kesik.isEmpty()) << kesik.join(QLatin1Char('\n')).toStdString();
}

// The cash statement's totals show a row for each currency and every column without a scroll bar.
TEST_F(YerlesimTest, CashTotalsShowEveryCurrencyWithoutScrolling)
{
    // The ID comes from the cash box already in the database. A missing row converts to 0, which
    // the next line turns into a clear failure instead of movements booked on no cash box.
    const qint64 kasa = scalar("select ID from TBLKASAKAYIT where KASAKOD='KS00001'").toInt64();
    ASSERT_GT(kasa, 0);
    // One movement per currency, all with the same large amounts. The totals then need three rows,
    // and their columns must be wide enough for figures such as 12345678.9.
    for (const char *doviz : {"TL", "DOLAR", "EURO"})
        exec(QStringLiteral("insert into TBLKASAHAR (KASAID, DNMID, HRKKOD, TARIH, ALACAK, BORC, DOVIZ, GCKOD, "
                            "ISLEMTIPI) values (%1, 1, 'KH', current_date, 12345678.9, 1234567.8, '%2', 'G', 'KG')")
                 .arg(kasa)
                 .arg(QString::fromLatin1(doviz)));
    // A main window of a smaller screen.
    anaForm->resize(1024, 700);
    // Opened after the main window has been made smaller, so the statement starts out under the
    // tighter size.
    cashbank::TfrmKasaHarList *e = cashbank::kasaHarListAc(kasa);
    ASSERT_TRUE(e);
    // No size is passed, so the statement is measured as its opener left it.
    const QStringList kesik = goster(e);
    EXPECT_TRUE(kesik.isEmpty()) << kesik.join(QLatin1Char('\n')).toStdString();
    // Three currencies must give three rows. This is settled before looking for scroll bars,
    // because a grid with fewer rows could do without them and prove nothing.
    ASSERT_EQ(e->grKasaToplam->view()->rowCount(), 3);
    const QStringList kaydirma = test::scrollBarsShown(e->grKasaToplam);
    EXPECT_TRUE(kaydirma.isEmpty()) << kaydirma.join(QLatin1Char('\n')).toStdString();
}

// The stock card at the size its openers give it: captions whole, and the picture fills the side column down to
// the opening-slip group instead of leaving an empty stretch.
TEST_F(YerlesimTest, StockCardFillsItsSideColumn)
{
    stock::TfrmStokKayit *k = stock::yeniStokKarti(anaForm.get());
    ASSERT_TRUE(k);
    // The size is set here, so goster is called without one and leaves it as it is.
    k->resize(685, 550);
    const QStringList kesik = goster(k);
    EXPECT_TRUE(kesik.isEmpty()) << kesik.join(QLatin1Char('\n')).toStdString();
    QGroupBox *acilis = nullptr;
    // The group is found by its title, so the text must match to the letter; a changed title ends
    // the test at the following assertion, not with a wrong measurement.
    for (QGroupBox *g : k->findChildren<QGroupBox *>())
        if (g->title() == QStringLiteral("Stok İçin Açılış Fişi Oluştur"))
            acilis = g;
    ASSERT_TRUE(acilis);
    // Height between the lower edge of the picture's delete button and the upper edge of the
    // group. geometry() is relative to the parent, so the two values can be subtracted only while
    // both widgets share one. With the button ending at 300, a group starting at 318 gives 18 and
    // passes, one starting at 330 gives 30 and fails.
    const int bosluk = acilis->geometry().top() - k->btnResimSil->geometry().bottom();
    EXPECT_LE(bosluk, 24) << "empty height above the opening-slip group";
    // A small gap alone does not show what filled the column. This asks that the picture itself
    // has grown beyond 84 pixels.
    EXPECT_GT(k->txtResim->height(), 84);
    delete k;
}

} // namespace
} // namespace tools
