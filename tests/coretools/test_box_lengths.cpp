// Every box that a built form writes into a text column takes no more characters than the column holds beside
// what the save puts before it (a longer text could only fail at the save), read from the database itself; and
// every text box of those forms is accounted for, so a new box without its limit fails here.

#include "tests/coretools/tools_fixture.h"

#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariTipi.h"
#include "cheques/cekislem.h"
#include "cheques/uCekIslem.h"
#include "cheques/uCekMusteriKayit.h"
#include "cheques/uCekSirketKayit.h"
#include "cheques/uMusteriCekBordro.h"
#include "cheques/uMusteriSntBordro.h"
#include "cheques/uSirketCekBordro.h"
#include "cheques/uSirketSntBordro.h"
#include "cheques/uSntMusteriKaydi.h"
#include "cheques/uSntSirketKayit.h"
#include "core/uGelirGiderAdi.h"
#include "core/uKullanicilar.h"
#include "core/uNotTakip.h"
#include "core/uSirAdresBil.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/textedits.h"
#include "sales/uIrsaliyeBilgileri.h"
#include "sales/uKodVer.h"
#include "sales/uEkAciklama.h"
#include "sales/uFatura.h"
#include "services/uHizFatura.h"
#include "services/uHizFaturaTnm.h"
#include "sales/uFaturaListe.h"
#include "sales/uGunSonu.h"
#include "services/uTekSipFisi.h"
#include "sales/uPerakende.h"

#include <QPointer>

#include <functional>
#include <map>
#include <vector>

namespace tools {
namespace {

// One row of the expected table: a box and where its text ends up. Most rows give only three
// values and leave onEk at 0; the operation dialogs compute theirs, because their column also
// holds text the program writes itself.
struct Kutu
{
    const char *ad;    // objectName of the box
    const char *tablo; // the column it is written to; nullptr: its text is not stored as typed
    const char *kolon;
    int onEk = 0; // characters the save writes into the column before the typed text
};

// A form to check, with a way to build it and the complete list of its typed boxes. The list works
// in both directions: a box missing from it fails, and so does an entry with no matching box on
// the form.
struct Form
{
    // Only a label for failure messages, never matched against a class name, so it can say which
    // variant of a dialog is meant.
    const char *ad;
    // Run when the loop reaches the row, not while the table is built, so one form exists at a
    // time. The loop deletes what it returns.
    std::function<QWidget *()> ac;
    // An empty list is a claim too: the form must then have no typed box outside its grids.
    std::vector<Kutu> kutular;
};

// Supplies what the comparison needs from outside the forms: the declared column widths, a stored
// instrument for the dialogs that need one, and the length of the text that precedes a typed
// description.
class BoxLengthTest : public ToolsTest
{
protected:
    // Character widths of every text column, as the database declares them.
    std::map<QString, int> genislikler()
    {
        // Keyed as TABLE.COLUMN in the upper case in which Firebird stores unquoted names, for
        // example TBLCARIHAR.ACIKLAMA. The names in the table of forms must be spelled the same
        // way to be found.
        std::map<QString, int> out;
        db::Connection c(tdb->params());
        db::Transaction tr(c);
        tr.start(true);
        // The system tables pad names with blanks, so without the trims no key would match. The
        // width belongs to the column's domain, hence the join, and is counted in characters, as
        // the boxes count, not in bytes. Numbers and dates have no character length and stay out,
        // which lets the test report a row that points at such a column.
        db::Query q(tr, QStringLiteral("select trim(r.RDB$RELATION_NAME), trim(r.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH "
                                       "from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                       "where f.RDB$CHARACTER_LENGTH is not null"));
        q.open();
        while (q.next())
            out[q.value(0).toString() + u'.' + q.value(1).toString()] = q.value(2).toInt();
        tr.commit();
        return out;
    }
    // A received cheque or note in the portfolio, for the operation dialogs to open over.
    qint64 portfoyde(ledgers::cek::Belge b)
    {
        // The table and column names come from the ledger's own description of the instrument, so
        // one insert serves cheques and notes alike.
        const ledgers::cek::Tablo &t = ledgers::cek::tablo(b);
        // Every call adds a new row with the same code and number; only the returned ID tells them
        // apart, and the dialog is opened by that ID.
        return insertId(QStringLiteral("insert into %1 (DNMID, %2, %3, TIPI, TUTAR, DOVIZ, %4, %5) values (1, 'K1', '1', "
                                       "'M', 100, 'TL', 'P', 'B') returning ID")
                            .arg(t.tablo, t.kodKolonu, t.noKolonu, t.yerKolonu, t.durumKolonu));
    }
    // What an operation's posting text holds before the typed description: the due date and the longest number
    // the instrument's column takes, with the operation's middle text.
    static int aciklamaOnEki(const std::map<QString, int> &genislik, ledgers::cek::Belge b, ledgers::cek::Islem islem)
    {
        // The number's column width is read with at(), so the map must already be filled; an
        // unknown column throws and fails the test instead of counting as width 0.
        const ledgers::cek::Tablo &t = ledgers::cek::tablo(b);
        cheques::Belgesi belge;
        belge.belge = b;
        // The date only has to be as long as a date can get: day and month both have two digits,
        // so the text is no shorter than on other days even if leading zeros were dropped.
        belge.vade = QDate(2026, 12, 31);
        // A string of nines as long as the column is wide: a width of 20 gives 20 nines. A shorter
        // sample would understate the prefix and let through a box that overflows with a long
        // number.
        belge.no = QString(genislik.at(t.tablo + u'.' + t.noKolonu), QLatin1Char('9'));
        // The request carries no typed description, so the text built from it is the prefix alone.
        cheques::IslemIstegi i;
        i.belge = b;
        i.islem = islem;
        // Measures the text made by the program's own function rather than a copy of its format,
        // so a change in the wording moves the expected limit with it.
        return int(cheques::kayitAciklamasi(i, belge).size());
    }
};

// The typed text boxes of a form: line edits and memos that the user can change, and lookup boxes that take free
// text; the find panels of grids are searches, not columns.
std::vector<std::pair<QWidget *, int>> yaziKutulari(QWidget *form)
{
    // Each box is paired with its limit here because the three kinds are separate classes, and the
    // caller sees them only as plain widgets. The order does not matter, since the caller looks
    // boxes up by name.
    std::vector<std::pair<QWidget *, int>> out;
    // Climbs from the box's parent towards the form and answers true if a grid lies between them.
    // This leaves out cell editors as well as find panels. The climb stops at the form, so
    // whatever the form itself sits in has no influence.
    auto izgarada = [form](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
            if (qobject_cast<ui::DataGrid *>(p))
                return true;
        return false;
    };
    // A line edit directly inside a combo box is that combo's inner editor. Taken here it would be
    // reported apart from its combo; lookup boxes with free text are collected below as whole
    // boxes.
    for (ui::TextEdit *t : form->findChildren<ui::TextEdit *>())
        if (!t->isReadOnly() && !izgarada(t) && !qobject_cast<QComboBox *>(t->parentWidget()))
            out.emplace_back(t, t->maxLength());
    for (ui::MemoEdit *m : form->findChildren<ui::MemoEdit *>())
        if (!m->isReadOnly() && !izgarada(m))
            out.emplace_back(m, m->maxLength());
    // Without free text a lookup box can only hold a value from its list, so there is no typed
    // length to limit.
    for (ui::LookupCombo *l : form->findChildren<ui::LookupCombo *>())
        if (l->freeText() && !izgarada(l))
            out.emplace_back(l, l->maxLength());
    return out;
}

// Runs in two stages: the table is built first, with the prefixes already computed from the
// database, then each form is opened, compared and deleted in turn.
TEST_F(BoxLengthTest, EveryBoxOfEveryFormTakesAtMostItsColumnsWidth)
{
    // Must come before the table, whose prefix lengths are computed from it, and must outlive the
    // lambda that holds it by reference.
    const std::map<QString, int> genislik = genislikler();
    QWidget *ana = anaForm.get();
    exec(QStringLiteral("insert into TBLCARIKAYIT (CARIKOD, UNVANSIRKET) values ('C1', 'UZUNLUK TİCARET')"));
    // The operation dialogs' description goes into the posting of the operation's ledger after the instrument's
    // due date and number.
    using ledgers::cek::Belge;
    using ledgers::cek::Islem;
    // The outer call fixes the instrument and operation; the inner one inserts the instrument and
    // opens the dialog when the loop gets there, so each dialog has its own row. The values are
    // captured by copy because the outer call has long returned by then.
    auto islemFormu = [this, ana](Belge b, Islem islem) {
        return [this, ana, b, islem]() -> QWidget * { return cheques::islemFormuHazirla(ana, b, portfoyde(b), islem); };
    };
    // Unlike the form, this is worked out while the table is being built. If the column held 250
    // characters and the prefix took 40, the box could allow at most 210. The ledger table differs
    // by operation, so its width has to be checked for each one.
    auto islemKutusu = [&genislik](Belge b, Islem islem, const char *tablo) {
        return std::vector<Kutu>{{"txtAciklama", tablo, "ACIKLAMA", aciklamaOnEki(genislik, b, islem)}};
    };
    // Box names do not reliably follow column names (txtFirmaAdi goes to FIRMAADI on the invoice
    // but to MUSTERIADI on the service slip), so each pair is spelled out. A box that is never
    // stored still needs a row, with nullptr for its column, or it would fail as unknown.
    const Form formlar[] = {
        {"TfrmCekIslem into an account", islemFormu(Belge::Cek, Islem::CariyeCik),
         islemKutusu(Belge::Cek, Islem::CariyeCik, "TBLCARIHAR")},
        {"TfrmCekIslem into a cash box", islemFormu(Belge::Cek, Islem::KasayaTahsil),
         islemKutusu(Belge::Cek, Islem::KasayaTahsil, "TBLKASAHAR")},
        {"TfrmCekIslem into a bank account", islemFormu(Belge::Cek, Islem::HesabaTahsil),
         islemKutusu(Belge::Cek, Islem::HesabaTahsil, "TBLBNKHESAPHAR")},
        {"TfrmSenetIslem into an account", islemFormu(Belge::Senet, Islem::CariyeCik),
         islemKutusu(Belge::Senet, Islem::CariyeCik, "TBLCARIHAR")},
        {"TfrmSenetIslem into a cash box", islemFormu(Belge::Senet, Islem::KasayaTahsil),
         islemKutusu(Belge::Senet, Islem::KasayaTahsil, "TBLKASAHAR")},
        {"TfrmSenetIslem into a bank account", islemFormu(Belge::Senet, Islem::HesabaTahsil),
         islemKutusu(Belge::Senet, Islem::HesabaTahsil, "TBLBNKHESAPHAR")},
        {"TfrmCariIslem",
         [ana] {
             auto *f = new accounts::TfrmCariIslem(ana);
             // A new movement is started before the boxes are collected, so they are checked in
             // the state in which a user types into them, with 0 passed instead of a card's ID.
             f->yeniHareket(QStringLiteral("BD"), 0);
             return f;
         },
         {{"txtIslemAdi", "TBLCARIHAR", "ISLEMADI"},
          {"txtEvrakNo", "TBLCARIHAR", "EVRAKNO"},
          {"txtAciklama", "TBLCARIHAR", "ACIKLAMA"},
          {"txtIlgiliNot", "TBLCARIHAR", "ILGILINOT"}}},
        {"TfrmCekMusteriKayit",
         [ana] { return new cheques::TfrmCekMusteriKayit(ana); },
         {{"txtCekNo", "TBLCEKKAYIT", "CEKNO"},
          {"txtAciklama", "TBLCEKKAYIT", "ACIKLAMA"},
          {"txtBankaAdi", "TBLCEKKAYIT", "BANKAADI"},
          {"txtIbanNo", "TBLCEKKAYIT", "IBANNO"},
          {"txtAsilBorclu", "TBLCEKKAYIT", "ASILBORCLU"}}},
        {"TfrmCekSirketKayit",
         [ana] { return new cheques::TfrmCekSirketKayit(ana); },
         {{"txtCekNo", "TBLCEKKAYIT", "CEKNO"},
          {"txtAciklama", "TBLCEKKAYIT", "ACIKLAMA"},
          {"txtBankaAdi", "TBLCEKKAYIT", "BANKAADI"},
          {"txtIbanNo", "TBLCEKKAYIT", "IBANNO"}}},
        {"TfrmSntMusteriKaydi",
         [ana] { return new cheques::TfrmSntMusteriKaydi(ana); },
         {{"txtSenetNo", "TBLSENETKAYIT", "SENETNO"},
          {"txtAciklama", "TBLSENETKAYIT", "ACIKLAMA"},
          {"txtKefil1", "TBLSENETKAYIT", "KEFIL1"},
          {"txtKefil2", "TBLSENETKAYIT", "KEFIL2"},
          {"txtAsilBorclu", "TBLSENETKAYIT", "ASILBORCLU"}}},
        {"TfrmSntSirketKayit",
         [ana] { return new cheques::TfrmSntSirketKayit(ana); },
         {{"txtSenetNo", "TBLSENETKAYIT", "SENETNO"},
          {"txtAciklama", "TBLSENETKAYIT", "ACIKLAMA"},
          {"txtKefil1", "TBLSENETKAYIT", "KEFIL1"},
          {"txtKefil2", "TBLSENETKAYIT", "KEFIL2"}}},
        {"TfrmCariKayit",
         [ana] { return new accounts::TfrmCariKayit(ana); },
         {{"txtUnvanSirket", "TBLCARIKAYIT", "UNVANSIRKET"}, {"txtAdiSoyadi", "TBLCARIKAYIT", "ADISOYADI"},
          {"txtCariTipi", "TBLCARIKAYIT", "CARITIPI"},       {"txtCariCalDrm", "TBLCARIKAYIT", "CALISMADRM"},
          {"txtCariGrubu", "TBLCARIKAYIT", "GRUBU"},         {"txtKartNo", "TBLCARIKAYIT", "KARTNO"},
          {"txtIkmAdres", "TBLCARIKAYIT", "IKMADRES"},       {"txtIsAdres", "TBLCARIKAYIT", "ISADRES"},
          {"txtFaturaAdres", "TBLCARIKAYIT", "FATURAADRESI"}, {"txtIrsaliyeAdres", "TBLCARIKAYIT", "IRSALIYEADRES"},
          {"txtWebAdres", "TBLCARIKAYIT", "WEBADRES"},       {"txtEMail", "TBLCARIKAYIT", "EMAIL"},
          {"txtIsTelefon", "TBLCARIKAYIT", "ISTELEFON"},     {"txtFaxTelefon", "TBLCARIKAYIT", "FAXTELEFON"},
          {"txtCepTelefon1", "TBLCARIKAYIT", "CEPTEL1"},     {"txtCepTelefon2", "TBLCARIKAYIT", "CEPTEL2"},
          {"txtIli", "TBLCARIKAYIT", "IL"},                  {"txtIlcesi", "TBLCARIKAYIT", "ILCE"},
          {"txtVergiDairesi", "TBLCARIKAYIT", "VERGIDAIRE"}, {"txtVergiNo", "TBLCARIKAYIT", "VERGINO"},
          {"txtBankaAdi1", "TBLCARIKAYIT", "BANKAADI1"},     {"txtSubeAdi1", "TBLCARIKAYIT", "SUBEADI1"},
          {"txtSubeKod1", "TBLCARIKAYIT", "SUBEKOD1"},       {"txtHesapNo1", "TBLCARIKAYIT", "HESAPNO1"},
          {"txtIbanNo1", "TBLCARIKAYIT", "IBANNO1"},         {"txtSwiftKod1", "TBLCARIKAYIT", "SWIFTKODU1"},
          {"txtBankaAdi2", "TBLCARIKAYIT", "BANKAADI2"},     {"txtSubeAdi2", "TBLCARIKAYIT", "SUBEADI2"},
          {"txtSubeKod2", "TBLCARIKAYIT", "SUBEKOD2"},       {"txtHesapNo2", "TBLCARIKAYIT", "HESAPNO2"},
          {"txtIbanNo2", "TBLCARIKAYIT", "IBANNO2"},         {"txtSwiftKod2", "TBLCARIKAYIT", "SWIFTKODU2"},
          {"txtIlgiliNot", "TBLCARIKAYIT", "ILGILINOT"}}},
        {"TfrmFatura",
         [ana] { return sales::yeniCarisizFatura(ana, QStringLiteral("SF")); },
         {{"txtFaturaNo", "TBLFATURABAS", "FATURANO"},
          {"txtFirmaAdi", "TBLFATURABAS", "FIRMAADI"},
          {"txtFirmaAdresi", "TBLFATURABAS", "FIRMAADRES"},
          {"txtIl", "TBLFATURABAS", "IL"},
          {"txtIlce", "TBLFATURABAS", "ILCE"},
          {"txtVergiDairesi", "TBLFATURABAS", "VERGIDAIRE"},
          {"txtVergiNo", "TBLFATURABAS", "VERGINO"},
          {"txtIrsaliyeNo", "TBLFATURABAS", "IRSALIYENO"},
          {"txtAciklama1", "TBLFATURABAS", "ACIKLAMA1"},
          {"txtIlgiliNot", "TBLFATURABAS", "ILGILINOT"},
          // a search, never stored
          {"txtBarkodOkut", nullptr, nullptr}}},
        {"TfrmHizFatura",
         [ana] { return services::yeniHizFatura(ana, QStringLiteral("HSF"), true); },
         {{"txtFaturaNo", "TBLHIZFATURA", "FATURANO"},
          {"txtFirmaAdi", "TBLHIZFATURA", "FIRMAADI"},
          {"txtFirmaAdresi", "TBLHIZFATURA", "FIRMAADRES"},
          {"txtIl", "TBLHIZFATURA", "IL"},
          {"txtIlce", "TBLHIZFATURA", "ILCE"},
          {"txtVergiDairesi", "TBLHIZFATURA", "VERGIDAIRE"},
          {"txtVergiNo", "TBLHIZFATURA", "VERGINO"},
          {"txtIrsaliyeNo", "TBLHIZFATURA", "IRSALIYENO"},
          {"txtAciklama1", "TBLHIZFATURA", "ACIKLAMA1"},
          {"txtIlgiliNot", "TBLHIZFATURA", "ILGILINOT"}}},
        {"TfrmTekSipFisi",
         [ana] { return services::yeniTekSipFisi(ana, QStringLiteral("TF")); },
         {{"txtFirmaAdi", "TBLSPRSTEKLIF", "MUSTERIADI"},
          {"txtYetkili", "TBLSPRSTEKLIF", "FIRMAYETKILI"},
          {"txtAdres", "TBLSPRSTEKLIF", "SEVKADRES"},
          {"txtTelefon", "TBLSPRSTEKLIF", "TELEFON"},
          {"txtFaxTelefon", "TBLSPRSTEKLIF", "FAKS"},
          {"txtEvrakNo", "TBLSPRSTEKLIF", "EVRAKNO"},
          {"txtOdemeSekli", "TBLSPRSTEKLIF", "ODEMESEKLI"},
          {"txtIlgiliNot", "TBLSPRSTEKLIF", "ACIKLAMALAR"},
          // a search, never stored
          {"txtBarkodOkut", nullptr, nullptr}}},
        {"TfrmHizFaturaTnm",
         [ana] { return new services::TfrmHizFaturaTnm(ana); },
         {{"txtUrunKod", "TBLHIZFATTNM", "KOD"}, {"txtUrunAciklama", "TBLHIZFATTNM", "STOKCINSI"}}},
        // The slips: the header's description and note (the lines' cells are the grid's).
        {"TfrmMusteriCekBordro",
         [ana] { return new cheques::TfrmMusteriCekBordro(ana); },
         {{"txtAciklama", "TBLCEKBORDRO", "ACIKLAMA"}, {"txtIlgiliNot", "TBLCEKBORDRO", "ILGILINOT"}}},
        {"TfrmSirketCekBordro",
         [ana] { return new cheques::TfrmSirketCekBordro(ana); },
         {{"txtAciklama", "TBLCEKBORDRO", "ACIKLAMA"}, {"txtIlgiliNot", "TBLCEKBORDRO", "ILGILINOT"}}},
        {"TfrmMusteriSntBordro",
         [ana] { return new cheques::TfrmMusteriSntBordro(ana); },
         {{"txtAciklama", "TBLSENETBORDRO", "ACIKLAMA"}, {"txtIlgiliNot", "TBLSENETBORDRO", "ILGILINOT"}}},
        {"TfrmSirketSntBordro",
         [ana] { return new cheques::TfrmSirketSntBordro(ana); },
         {{"txtAciklama", "TBLSENETBORDRO", "ACIKLAMA"}, {"txtIlgiliNot", "TBLSENETBORDRO", "ILGILINOT"}}},
        {"TfrmPerakende",
         [ana] { return new sales::TfrmPerakende(ana); },
         // a search and the WhatsApp number, never stored
         {{"txtBarkodOkut", nullptr, nullptr}, {"txtTelefonNo", nullptr, nullptr}}},
        {"TfrmEkAciklama",
         [ana] { return new sales::TfrmEkAciklama(ana); },
         {{"txtEkAciklama", "TBLFATURABAS", "FIRMAADI"}}},
        {"TfrmCariTipi", [ana] { return new accounts::TfrmCariTipi(ana); }, {{"txtCariTipi", "TBLCARITIPI", "CARITPI"}}},
        {"TfrmCariGrup", [ana] { return new accounts::TfrmCariGrup(ana); }, {{"txtCariGrup", "TBLCARIGRUPADI", "GRUPADI"}}},
        {"TfrmCariCalDrm",
         [ana] { return new accounts::TfrmCariCalDrm(ana); },
         {{"txtCalismaDurumu", "TBLCARICALDRM", "CALISMADRM"}}},
        {"TfrmGelirIslemAdi",
         [ana] { return new core::TfrmGelirIslemAdi(ana); },
         {{"txtGelirAdi", "TBLGELIRADI", "GELIRADI"}}},
        {"TfrmGiderIslemAdi",
         [ana] { return new core::TfrmGiderIslemAdi(ana); },
         {{"txtGiderAdi", "TBLGIDERADI", "GIDERADI"}}},
        {"TfrmSirAdresBil",
         [ana] { return new core::TfrmSirAdresBil(ana); },
         {{"txtSirketAdi", "TBLSIRADRESBIL", "SIRKETADI"}, {"txtAdres", "TBLSIRADRESBIL", "ADRES"},
          {"txtWebAdres", "TBLSIRADRESBIL", "WEBADRES"},   {"txtEmail", "TBLSIRADRESBIL", "EMAIL"},
          {"txtTelefon", "TBLSIRADRESBIL", "TELEFON"},     {"txtFax", "TBLSIRADRESBIL", "FAX"},
          {"txtCep1", "TBLSIRADRESBIL", "CEP1"},           {"txtCep2", "TBLSIRADRESBIL", "CEP2"},
          {"txtVergiDaire", "TBLSIRADRESBIL", "VERGIDAIRE"}, {"txtVergiNo", "TBLSIRADRESBIL", "VERGINO"}}},
        {"TfrmKullanicilar",
         [ana] { return new core::TfrmKullanicilar(ana); },
         {{"txtKullaniciAdi", "TBLKULLKAYIT", "KULLANICIADI"},
          // the passwords are stored as a salted hash, never as typed
          {"txtSifre", nullptr, nullptr},
          {"txtSifreTekrar", nullptr, nullptr}}},
        // the list's boxes are its find panel and the hidden date range: nothing it shows is stored
        {"TfrmFaturaListe", [ana] { return new sales::TfrmFaturaListe(ana); }, {}},
        // the day-end's boxes are its find panel, the hidden date range and the figures it shows: nothing is stored
        {"TfrmGunSonu", [ana] { return new sales::TfrmGunSonu(ana); }, {}},
        {"TfrmKodVer", [ana] { return new sales::TfrmKodVer(ana); }, {{"txtKodOlustur", "TBLFATURABAS", "FATKOD"}}},
        // the goods and the service invoice's waybill number alike
        {"TfrmIrsaliyeBilgileri",
         [ana] { return new sales::TfrmIrsaliyeBilgileri(ana); },
         {{"txtIrsaliyeNo", "TBLFATURABAS", "IRSALIYENO"}}},
        {"TfrmNotTurTanim", [ana] { return new core::TfrmNotTurTanim(ana); }, {{"txtNotTurAdi", "TBLNOTTURU", "TURADI"}}},
        {"TfrmNotTanim",
         [ana] { return new core::TfrmNotTanim(ana); },
         {{"txtNotBasligi", "TBLNOTTAKIP", "NOTBASLIGI"},
          {"txtBaslangicNotu", "TBLNOTTAKIP", "BASNOTU"},
          {"txtTalepNotu", "TBLNOTTAKIP", "TALEPNOTU"},
          {"txtSonucNotu", "TBLNOTTAKIP", "SONUCNOTU"},
          {"txtTelefon1", "TBLNOTTAKIP", "TELEFON1"},
          {"txtTelefon2", "TBLNOTTAKIP", "TELEFON2"}}},
    };
    for (const Form &form : formlar) {
        // Names the form in every failure below, including those raised for a single box.
        SCOPED_TRACE(form.ad);
        // The guarded pointer turns null if the form is destroyed by other means, and the delete
        // at the end of the loop then does nothing.
        QPointer<QWidget> f = form.ac();
        ASSERT_TRUE(f);
        // Points into the row's own list, which stays in place for the whole loop. A name listed
        // twice would keep one entry here but count as two at the end, so the count check would
        // catch it.
        std::map<QString, const Kutu *> bilinen;
        for (const Kutu &k : form.kutular)
            bilinen[QString::fromLatin1(k.ad)] = &k;
        // Counts the boxes found on the form that the row also lists; unknown ones are left out
        // because they have already failed by themselves.
        int bakilan = 0;
        for (const auto &[w, uzunluk] : yaziKutulari(f)) {
            SCOPED_TRACE(w->objectName().toStdString());
            const auto it = bilinen.find(w->objectName());
            if (it == bilinen.end()) {
                // Does not end the test, so one run names every unlisted box instead of only the
                // first.
                ADD_FAILURE() << "a text box the table does not know: which column does it write?";
                continue;
            }
            // Counted before the check for a column, because boxes that are not stored are listed
            // too: TfrmPerakende has two of them and must reach 2 although no width is compared.
            ++bakilan;
            if (!it->second->tablo)
                continue;
            const QString kolon = QString::fromLatin1(it->second->tablo) + u'.' + QString::fromLatin1(it->second->kolon);
            const auto g = genislik.find(kolon);
            // Ends the test at once, since the lines below read the width through this iterator. A
            // misspelled table or column in a row also ends up here.
            ASSERT_NE(g, genislik.end()) << kolon.toStdString() << " is not a text column";
            // Needed beside the next check, which a limit of 0 would pass easily although it
            // stands for no limit at all.
            EXPECT_GT(uzunluk, 0) << "no limit against " << kolon.toStdString() << " of " << g->second;
            // With a column of 50 and no prefix, a limit of 50 passes and 51 fails; with a prefix
            // of 10 the most allowed is 40. If the prefix alone filled the column, no positive
            // limit could pass.
            EXPECT_LE(uzunluk + it->second->onEk, g->second)
                << kolon.toStdString() << " after " << it->second->onEk << " characters of its own";
        }
        // Catches the opposite mistake: a listed box that was renamed, removed, made read-only or
        // moved into a grid is no longer collected. TfrmFatura lists 11 boxes, so 10 matches fail.
        EXPECT_EQ(bakilan, int(form.kutular.size())) << "a box of the table is not on the form";
        // The forms are children of the main form and would otherwise pile up under it until the
        // fixture ends. After a fatal check above this line is not reached, and the parent
        // destroys the form instead.
        delete f.data();
    }
}

} // namespace
} // namespace tools
