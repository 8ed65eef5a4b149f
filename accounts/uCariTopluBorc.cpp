/*
 * Writes one debit or credit note per account from an editable list. Rows enter m_tablo through
 * btnYenileClick, or through the account list window that btnCariListeClick opens, and the user
 * may then change them in the grid. btnKaydetClick turns the rows that have an amount into
 * TopluSatir values, has their dates checked by topluTarihKontrol and lets topluDekontYaz insert
 * them within one core::saveRecord call. m_borc is fixed at construction and decides the amount
 * column, the kind of note and the list of names.
 */
#include "accounts/uCariTopluBorc.h"

#include "accounts/ekstre.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "core/gelirgider.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace accounts {

TfrmCariTopluBorc *frmCariTopluBorc = nullptr;

QVector<TopluSatir> topluSatirlar(const ui::MemTable &t, const QString &tutarAlani)
{
    QVector<TopluSatir> out;
    for (int r = 0; r < t.rowCount(); ++r) {
        TopluSatir s;
        // A row left without an amount converts to 0 and is skipped. With amounts of 100, empty
        // and -5, the first and third rows are returned: a negative amount is kept.
        s.tutar = t.value(r, tutarAlani).toDouble();
        if (s.tutar == 0)
            continue;
        s.cariId = t.value(r, QStringLiteral("ID")).toLongLong();
        s.unvan = t.value(r, QStringLiteral("UNVANSIRKET")).toString();
        s.tarih = t.value(r, QStringLiteral("TARIH")).toDate();
        s.saat = t.value(r, QStringLiteral("SAAT")).toTime();
        s.aciklama = t.value(r, QStringLiteral("ACIKLAMA")).toString().trimmed();
        s.islemAdi = t.value(r, QStringLiteral("ISLEMADI")).toString().trimmed();
        out.push_back(s);
    }
    return out;
}

bool topluTarihKontrol(const QVector<TopluSatir> &satirlar)
{
    const core::Session &s = core::session();
    QList<QDate> bakilan;
    for (const TopluSatir &l : satirlar) {
        // Both ends of the period are allowed: in a period from 1 January to 31 December, a line
        // of 31 December passes and one of the following day is refused. A line with no date is
        // refused too. The message carries the account's title so that the user can find the line.
        if (!l.tarih.isValid() || l.tarih < s.DonemBaslama || l.tarih > s.DonemBitis) {
            ui::showMessage(QStringLiteral("DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ") +
                                QStringLiteral("(") + l.unvan + QStringLiteral(")"),
                            QStringLiteral("Hatalı Dönem"), QMessageBox::Warning);
            return false;
        }
        // Kesinlestirme is asked once per distinct date: lines of 5, 5 and 6 March cause two
        // calls. The period test above still runs for the repeated date.
        if (bakilan.contains(l.tarih))
            continue;
        bakilan << l.tarih;
        if (!core::Kesinlestirme(l.tarih))
            return false;
    }
    return true;
}

namespace {

ui::GridColumn kolon(const char *alan, const char *baslik, int genislik, bool salt = false)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(alan);
    // Captions hold Turkish letters and are decoded as UTF-8; the field names are plain ASCII, for
    // which Latin-1 is enough.
    c.caption = QString::fromUtf8(baslik);
    c.width = genislik;
    c.readOnly = salt;
    return c;
}

} // namespace

TopluDekontFormu::TopluDekontFormu(bool borc, QWidget *owner) : QDialog(owner), m_borc(borc)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    using F = ui::FieldType;
    // tutarAlani() can be used here because m_borc is already set by the initialiser list. The
    // table has a single amount column, BORC or ALACAK, so code that fills or reads rows has to
    // take the name from tutarAlani().
    m_tablo = std::make_shared<ui::MemTable>(std::vector<ui::MemTable::Field>{
        {QStringLiteral("ID"), F::Int64},
        {QStringLiteral("UNVANSIRKET"), F::Text, 100},
        {QStringLiteral("TARIH"), F::Date},
        {QStringLiteral("SAAT"), F::Time},
        {QStringLiteral("ACIKLAMA"), F::Text, 300},
        {tutarAlani(), F::Float},
        {QStringLiteral("DOVIZ"), F::Text, 20},
        {QStringLiteral("ISLEMADI"), F::Text, 30},
    });

    txtCariTipi = new ui::LookupCombo(this);
    txtCariTipi->setObjectName(QStringLiteral("txtCariTipi"));
    txtCariGrubu = new ui::LookupCombo(this);
    txtCariGrubu->setObjectName(QStringLiteral("txtCariGrubu"));
    btnCariListe = new QPushButton(QStringLiteral("Cari Kayıt Listesi"), this);
    btnCariListe->setObjectName(QStringLiteral("btnCariListe"));
    btnYenile = new QPushButton(QStringLiteral("Listeyi Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnYenile"));
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    // Buttons in a QDialog are auto-default, so Enter pressed in an edit box could click one of
    // them. Turning that off keeps Enter from starting a save or reloading the list.
    for (QPushButton *b : {btnCariListe, btnYenile, btnKaydet})
        b->setAutoDefault(false);
    txtTarih = new ui::DateEdit(this);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtSaat = new ui::TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtAciklama = new ui::TextEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(20);
    txtTopTutar = new ui::AmountEdit(this);
    txtTopTutar->setObjectName(QStringLiteral("txtTopTutar"));
    txtTopTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setItems(dovizSimgeleri());
    txtIslemAdi = new ui::LookupCombo(this);
    txtIslemAdi->setObjectName(QStringLiteral("txtIslemAdi"));
    txtIslemAdi->setFreeText(true);

    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto gizliId = kolon("ID", "ID", 60, true);
    // Hidden from the user but still in the table: topluSatirlar takes the account to be booked
    // from this field.
    gizliId.visible = false;
    auto islemAdi = kolon("ISLEMADI", "İşlem Adı", 150);
    // The choices for this drop-down arrive later, when isimleriYukle runs on the first show.
    islemAdi.kind = ui::ColumnKind::DropDown;
    // The field name has to match the amount column of m_tablo, which tutarAlani() names by the
    // same flag.
    auto tutar = kolon(borc ? "BORC" : "ALACAK", borc ? "Borç" : "Alacak", 110);
    tutar.displayMask = QStringLiteral(",0.00 ;-,0.00 ");
    cxGrid1->setColumns({gizliId, kolon("UNVANSIRKET", "Ünvan /Şirket", 280, true), kolon("TARIH", "Tarih", 90),
                         kolon("SAAT", "Saat", 60), kolon("ACIKLAMA", "Açıklama", 250), tutar,
                         kolon("DOVIZ", "Hesap", 60, true), islemAdi});
    cxGrid1->setData(m_tablo);
    cxGrid1->setReadOnly(false);
    cxGrid1->setFindPrompt(QStringLiteral("Ctrl+F Kayıt Bul..."));
    cxGrid1->setNavigatorVisible(true);
    cxGrid1->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));

    auto *ust = new QGridLayout;
    ust->addWidget(new QLabel(QStringLiteral("Cari Tipi"), this), 0, 0);
    ust->addWidget(txtCariTipi, 0, 1);
    ust->addWidget(new QLabel(QStringLiteral("Cari Grubu"), this), 0, 2);
    ust->addWidget(txtCariGrubu, 0, 3);
    ust->addWidget(btnCariListe, 0, 4);
    ust->addWidget(btnYenile, 0, 5);
    ust->addWidget(btnKaydet, 0, 6);
    ust->addWidget(new QLabel(QStringLiteral("Tarih"), this), 1, 0);
    auto *ts = new QHBoxLayout;
    ts->addWidget(txtTarih);
    ts->addWidget(txtSaat);
    ust->addLayout(ts, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 1, 2);
    ust->addWidget(txtAciklama, 1, 3);
    ust->addWidget(new QLabel(QStringLiteral("Tutar"), this), 1, 4);
    auto *tp = new QHBoxLayout;
    tp->addWidget(txtTopTutar);
    tp->addWidget(txtParaAdi);
    ust->addLayout(tp, 1, 5);
    ust->addWidget(new QLabel(QStringLiteral("İşlem Adı"), this), 2, 0);
    ust->addWidget(txtIslemAdi, 2, 1);
    auto *box = new QVBoxLayout(this);
    box->addLayout(ust);
    box->addWidget(cxGrid1, 1);

    connect(btnCariListe, &QPushButton::clicked, this, [this] { btnCariListeClick(); });
    connect(btnYenile, &QPushButton::clicked, this, [this] { btnYenileClick(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    // Type and group exclude each other, because btnYenileClick filters by one condition. Picking
    // a value in one box empties the other.
    connect(txtCariTipi, &ui::ComboBox::popupClosed, this, [this] {
        if (!txtCariTipi->text().isEmpty())
            txtCariGrubu->setValue(QVariant());
    });
    connect(txtCariGrubu, &ui::ComboBox::popupClosed, this, [this] {
        if (!txtCariGrubu->text().isEmpty())
            txtCariTipi->setValue(QVariant());
    });
    connect(txtCariTipi, &ui::LookupCombo::editValueChanged, this, [this](const QVariant &v) {
        // A box emptied by its counterpart holds a null value. Ignoring it keeps the condition
        // just chosen from being replaced by an empty one.
        if (v.isValid() && !v.isNull())
            tipSecildi(v.toString());
    });
    connect(txtCariGrubu, &ui::LookupCombo::editValueChanged, this, [this](const QVariant &v) {
        if (v.isValid() && !v.isNull())
            grupSecildi(v.toString());
    });
    core::FormOlcekle(this);
    resize(1100, 600);
}

TopluDekontFormu::~TopluDekontFormu() = default;

QString TopluDekontFormu::tutarAlani() const { return m_borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"); }

void TopluDekontFormu::yeniListe()
{
    const int d = varsayilanDovizIndex();
    // A negative index means that no default currency was found; the first entry is selected
    // instead.
    txtParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
}

// Fills the type, group and transaction name boxes and the grid's name drop-down. Without a
// connection it returns and leaves them empty, and a failed read is swallowed, so the window opens
// in either case.
void TopluDekontFormu::isimleriYukle()
{
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return;
    sorgulariKaydet();
    core::gelirGiderSorgulariniKaydet();
    // The query object is fetched by name and may still be open from earlier use, so it is closed
    // before opening. The rows are held in their own set and remain usable after the second close.
    auto oku = [](const QString &ad) {
        db::Query &q = core::frmDmDac->query(ad);
        q.close();
        db::RowSet rows = q.openAll();
        q.close();
        return rows;
    };
    try {
        txtCariTipi->setRowSet(oku(Sorgu::QryCariTipi), QStringLiteral("CARITPI"), QStringLiteral("CARITPI"));
        txtCariGrubu->setRowSet(oku(Sorgu::QryCariGrupAdi), QStringLiteral("GRUPADI"), QStringLiteral("GRUPADI"));
        const QString kolon = m_borc ? QStringLiteral("GELIRADI") : QStringLiteral("GIDERADI");
        const db::RowSet adlar = oku(m_borc ? core::Sorgu::QryGelirAdi : core::Sorgu::QryGiderAdi);
        txtIslemAdi->setRowSet(adlar, kolon, kolon);
        // The grid column takes plain strings while the header box takes the row set, so the same
        // names are supplied in both forms, trimmed for the grid.
        QStringList liste;
        for (int r = 0; r < adlar.rowCount(); ++r)
            liste << adlar.value(r, kolon).toString().trimmed();
        cxGrid1->view()->setColumnDropDown(cxGrid1->view()->columnIndex(QStringLiteral("ISLEMADI")), liste);
    } catch (const std::exception &) {
        // The names are a convenience; the list is still filled by picking accounts.
    }
}

void TopluDekontFormu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events come again when a hidden window is shown once more. The flag limits the name
    // queries to the first one.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    isimleriYukle();
}

void TopluDekontFormu::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F2: btnKaydetClick(); return;
    case Qt::Key_F12: btnCariListeClick(); return;
    case Qt::Key_F5: btnYenileClick(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

// CT serves twice: btnYenileClick picks the SQL text by it and also binds the value to the
// parameter of that name. Renaming it means changing the statement as well.
void TopluDekontFormu::tipSecildi(const QString &tip)
{
    m_kosul = QStringLiteral("CT");
    m_kosulDegeri = tip;
    btnYenileClick();
}

void TopluDekontFormu::grupSecildi(const QString &grup)
{
    m_kosul = QStringLiteral("CG");
    m_kosulDegeri = grup;
    btnYenileClick();
}

// Copies the header's present values into row r. Later changes in the header do not reach rows
// already filled; they take effect when the list is loaded again.
void TopluDekontFormu::satiriDoldur(int r, qint64 id, const QString &unvan)
{
    ui::MemTable &t = *m_tablo;
    t.setValue(r, QStringLiteral("ID"), id);
    t.setValue(r, QStringLiteral("UNVANSIRKET"), unvan);
    // With an empty header date the row's date is not set here. It then has to be entered in the
    // grid, since topluTarihKontrol refuses a line without a valid date.
    if (!txtTarih->text().isEmpty())
        t.setValue(r, QStringLiteral("TARIH"), txtTarih->date());
    const QTime saat = txtSaat->storedTime();
    // A time whose hour and minute are both 0 counts as not entered: 00:00 is replaced by the
    // current time, while 00:05 is kept.
    t.setValue(r, QStringLiteral("SAAT"), saat.isValid() && (saat.hour() || saat.minute()) ? saat : QTime::currentTime());
    t.setValue(r, QStringLiteral("ACIKLAMA"), txtAciklama->trimmedText());
    // The amount box delivers Decimal's raw form, not the amount itself, so it must pass through
    // fromRaw before it is stored as a floating-point number.
    t.setValue(r, tutarAlani(), decimal::Decimal::fromRaw(txtTopTutar->rawValue()).toDouble());
    t.setValue(r, QStringLiteral("DOVIZ"), txtParaAdi->currentText());
    if (!txtIslemAdi->text().isEmpty())
        t.setValue(r, QStringLiteral("ISLEMADI"), txtIslemAdi->text());
}

void TopluDekontFormu::btnYenileClick()
{
    // Emptying comes first, so the table stays empty when no type or group has been chosen or when
    // the query fails. Edits made in the grid and accounts picked one by one are lost as well.
    m_tablo->clear();
    if (m_kosul.isEmpty() || !core::frmDmDac)
        return;
    ekstreSorgulariniKaydet();
    try {
        db::Query &q = core::frmDmDac->query(Sorgu::QryCariTopluBorcList);
        q.close();
        // One named query serves both filters, so its text is set on every call, before the
        // parameter that belongs to that text is bound.
        q.setSql(m_kosul == QLatin1String("CT") ? Sql::CariTopluListeTipi : Sql::CariTopluListeGrubu);
        q.setParam(m_kosul, m_kosulDegeri);
        const db::RowSet rows = q.openAll();
        q.close();
        // Columns are read by position: both statements must return the account ID first and its
        // title second.
        for (int i = 0; i < rows.rowCount(); ++i)
            satiriDoldur(m_tablo->appendRow(), rows.value(i, 0).toInt64(), rows.value(i, 1).toString().trimmed());
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void topluDekontYaz(core::SaveWriter &w, const QString &tur, const QVector<TopluSatir> &satirlar,
                    const QString &doviz, bool saatVar)
{
    // The side decides which amount column is written. A kind that is unknown, or whose side is
    // left to the user, is a programming error and stops the save before the first insert.
    const HareketTuru *t = hareketTuru(tur);
    if (!t || t->taraf == Taraf::Secimli)
        throw std::logic_error("a bulk note of a kind without a fixed side");
    const core::Session &s = core::session();
    // Only the column name is put into the text; the values travel as parameters. The opposite
    // amount column is not mentioned in the insert.
    const QString sql =
        QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,%1,DOVIZ,GCKOD,ISLEMADI,ACIKLAMA,"
                       "ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:CARIID,:DNMID,:HRKKOD,:TARIH,:SAAT,:TUTAR,:DOVIZ,:GCKOD,"
                       ":ISLEMADI,:ACIKLAMA,:ISLEMTIPI,:SAVEUSER,:SAVEDATE) RETURNING ID")
            .arg(t->taraf == Taraf::Borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"));
    for (const TopluSatir &l : satirlar) {
        // The code is drawn inside the loop, directly before its insert, so that two notes of one
        // batch do not share it.
        const QString kod = w.nextCode(QStringLiteral("TBLCARIHAR"));
        // saatVar applies to the whole batch: when it is false the time is stored as null in each
        // note, even if the line has one. The currency is likewise one value for the batch.
        w.insertLarge(QStringLiteral("TBLCARIHAR"), sql,
                      {
                          {QStringLiteral("CARIID"), l.cariId},
                          {QStringLiteral("DNMID"), s.DonemID},
                          {QStringLiteral("HRKKOD"), kod},
                          {QStringLiteral("TARIH"), core::dateParam(l.tarih)},
                          {QStringLiteral("SAAT"), saatVar ? core::timeParam(l.saat) : db::Value()},
                          {QStringLiteral("TUTAR"), l.tutar},
                          {QStringLiteral("DOVIZ"), doviz},
                          {QStringLiteral("GCKOD"), gcKodu(*t, t->taraf)},
                          {QStringLiteral("ISLEMADI"), l.islemAdi},
                          {QStringLiteral("ACIKLAMA"), l.aciklama},
                          {QStringLiteral("ISLEMTIPI"), t->kod},
                          {QStringLiteral("SAVEUSER"), s.KullaniciAdi},
                          {QStringLiteral("SAVEDATE"), core::auditTime()},
                      });
    }
}

void TopluDekontFormu::btnCariListeClick()
{
    auto *p = new TfrmCariListEkstre(this);
    // The list window has a separate target pointer for each side. Setting the one that fits tells
    // it which bulk screen receives the picked accounts, and exec() keeps this screen waiting
    // until it closes.
    if (m_borc)
        p->CariAlTopluBorc = this;
    else
        p->CariAlTopluAlacak = this;
    p->exec();
}

void TopluDekontFormu::btnKaydetClick()
{
    // Takes over a date still being typed, so that the checks below see what the user entered.
    txtTarih->post();
    if (txtTopTutar->isEmptyText())
        txtTopTutar->setRawValue(0);
    // The lines are taken once, before the question is asked, and both lambdas use this list by
    // reference. It must therefore live until saveRecord has returned.
    const QVector<TopluSatir> satirlar = topluSatirlar(*m_tablo, tutarAlani());
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.table = QStringLiteral("TBLCARIHAR");
    // Every account to be booked is named to the save; an account that appears in two lines is
    // named twice.
    for (const TopluSatir &l : satirlar)
        r.cards.append({QStringLiteral("TBLCARIKAYIT"), l.cariId});
    // The add right and the header date's lock come before the question; the lines' dates after it.
    r.fieldChecks = [this, &satirlar] {
        if (!core::yazmaYetkisi(false) || !core::Kesinlestirme(txtTarih->date()))
            return false;
        const auto cevap = ui::showMessage(
            m_borc ? QStringLiteral("Listedeki Cari Kayıtlarda BORÇ Kayıtları Eklenecektir. Eklensin Mi?")
                   : QStringLiteral("Listedeki Cari Kayıtlarda ALACAK Kayıtları Eklenecektir. Eklensin Mi?"),
            m_borc ? QStringLiteral("BORÇ KAYDI EKLEME") : QStringLiteral("ALACAK KAYDI EKLEME"),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        // Answering No, or having no rows at all, refuses the save. The line dates are examined
        // only after a Yes.
        if (cevap != QMessageBox::Yes || m_tablo->rowCount() == 0)
            return false;
        return topluTarihKontrol(satirlar);
    };
    // The currency and the decision whether times are stored come from the header at this moment,
    // not from the rows. A negative combo index, meaning no selection, falls back to the first
    // currency.
    r.write = [this, &satirlar](core::SaveWriter &w) {
        topluDekontYaz(w, m_borc ? QStringLiteral("BD") : QStringLiteral("AD"), satirlar,
                       dovizKodu(std::max(0, txtParaAdi->currentIndex())),
                       !core::timeParam(txtSaat->storedTime()).isNull());
    };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done)
        ui::showMessage(m_borc ? QStringLiteral("Listedeki Borç Tutarı 0,00 den Farklı Kayıtlar BORÇ DEKONTU Olarak "
                                                "Eklenmiştir.")
                               : QStringLiteral("Listedeki Alacak Tutarı 0,00 den Farklı Kayıtlar ALACAK DEKONTU "
                                                "Olarak Eklenmiştir."),
                        QStringLiteral("Toplu Borç Kaydı"));
    // After a cancelled or refused save the window stays open with its rows, so the user can
    // correct them and try again.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        close();
}

TfrmCariTopluBorc::TfrmCariTopluBorc(QWidget *owner) : TopluDekontFormu(true, owner)
{
    setObjectName(QStringLiteral("frmCariTopluBorc"));
    setWindowTitle(QStringLiteral("TOPLU BORÇ"));
    // topluFormAc never assigns the pointer itself but calls show() through it straight after
    // construction, so the constructor must set it.
    frmCariTopluBorc = this;
}

TfrmCariTopluBorc::~TfrmCariTopluBorc()
{
    // Closing deletes the window because of WA_DeleteOnClose. With the pointer cleared, the next
    // call of cariTopluBorcAc builds a fresh one.
    if (frmCariTopluBorc == this)
        frmCariTopluBorc = nullptr;
}

TfrmCariTopluBorc *cariTopluBorcAc() { return topluFormAc(frmCariTopluBorc, core::frmAnaForm); }

} // namespace accounts
