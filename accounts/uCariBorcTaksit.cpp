/*
 * Splits one debt into monthly instalments and writes each as a row of its own. The form collects
 * account, total, count and dates; saving hands core::saveRecord a field check and a write step.
 * In that step taksitPlani turns the boxes into a plan in memory, taksitleriYaz inserts its rows
 * one by one, and a callback puts each new code and ID back into the form. Amounts are held in
 * whole units of 1/10000 up to the insert. Once a save ends as done or failed, the form accepts no
 * further one.
 */
#include "accounts/uCariBorcTaksit.h"

#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "core/kayitcubugu.h"
#include "platform/decimal/decimal.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"
#include "platform/ui/numberedits.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

TfrmCariBorcTaksit *frmCariBorcTaksit = nullptr;

// Takes the total in 1/10000: 12505000 becomes "1250.5000", loses its zeros to give "1250.5" and
// ends as "1250,5" where the locale uses a comma.
QString taksitToplamMetni(qint64 toplam)
{
    QString s = decimal::Decimal::fromRaw(toplam).toString(4, decimal::NumberStyle::C);
    // Zeros are cut only behind a decimal point; without this test a plain "1000" would shrink to
    // "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // The separator is replaced last because the trimming above looks for a point.
    return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// For a total of 100 in 3 instalments the rounded share is 33.33, so the rows are 33.33, 33.33 and
// 100 - 66.66 = 33.34. For 200 the share rounds up to 66.67 and the last row gets 66.66.
QVector<Taksit> taksitPlani(qint64 toplam, int n, const QDate &islemTarihi, const QDate &ilkVade,
                            const QString &aciklama)
{
    QVector<Taksit> plan;
    // Stops a division by zero; the empty plan then leads to no inserts.
    if (n <= 0)
        return plan;
    const decimal::Decimal t = decimal::Decimal::fromRaw(toplam);
    const decimal::Decimal taksit = decimal::Decimal::div(t, n, decimal::Rounding::HalfAwayFromZero);
    const decimal::Decimal tutar = decimal::roundHalfAwayFromZero(taksit, 2);
    // The text is the same for every row apart from the number put in front, as in "1.Taksit
    // -Toplam Borç:1000- " followed by the trimmed description.
    const QString onEk = QStringLiteral(".Taksit -Toplam Borç:") + taksitToplamMetni(toplam) + QStringLiteral("- ") +
                         aciklama.trimmed();
    QDate vade = ilkVade;
    QDate tarih = islemTarihi;
    for (int k = 1; k <= n; ++k) {
        Taksit s;
        s.sira = k;
        s.tarih = tarih;
        s.vade = vade;
        // With a single instalment nothing is subtracted, so that row carries the exact total,
        // unrounded.
        s.tutar = (k < n ? tutar : t - tutar * (n - 1)).raw();
        s.aciklama = QString::number(k) + onEk;
        plan.push_back(s);
        // Each step starts from the previous due date, so a day lost in a short month doesn't come
        // back: 31 January, 28 February, 28 March. The entry date must be copied after this step,
        // since from the second row on it equals the row's own due date.
        vade = vade.addMonths(1);
        tarih = vade;
    }
    return plan;
}

// Throws or returns with the rows written so far still inside the caller's transaction, so it must
// be called from a save's write step, where a failure undoes the whole plan.
void taksitleriYaz(core::SaveWriter &w, qint64 cariId, const QVector<Taksit> &plan, const QString &doviz,
                   const QTime &saat, const std::function<void(const Taksit &, qint64, const QString &)> &yazildi)
{
    // This one entry decides the amount column, the GCKOD and the ISLEMTIPI of all rows, so the
    // three can't disagree.
    const HareketTuru &t = *hareketTuru(QStringLiteral("BD"));
    // A column name can't be a bound parameter, so %1 is filled with one of two fixed names. TUTAR
    // is just the name of the parameter; the other amount column is not listed and gets whatever
    // the table gives by default.
    const QString sql =
        QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,DNMID,HRKKOD,TARIH,SAAT,%1,DOVIZ,GCKOD,ACIKLAMA,VADESI,VADEDRM,"
                       "ISLEMTIPI,SAVEUSER,SAVEDATE) VALUES (:CARIID,:DNMID,:HRKKOD,:TARIH,:SAAT,:TUTAR,:DOVIZ,:GCKOD,"
                       ":ACIKLAMA,:VADESI,:VADEDRM,:ISLEMTIPI,:SAVEUSER,:SAVEDATE) RETURNING ID")
            .arg(t.taraf == Taraf::Borc ? QStringLiteral("BORC") : QStringLiteral("ALACAK"));
    const core::Session &s = core::session();
    for (const Taksit &taksit : plan) {
        // Fetched inside the loop because each instalment is a record of its own and needs its own
        // code.
        const QString kod = w.nextCode(QStringLiteral("TBLCARIHAR"));
        const qint64 id = w.insertLarge(QStringLiteral("TBLCARIHAR"), sql,
                                        {
                                            {QStringLiteral("CARIID"), cariId},
                                            {QStringLiteral("DNMID"), s.DonemID},
                                            {QStringLiteral("HRKKOD"), kod.trimmed()},
                                            {QStringLiteral("TARIH"), core::dateParam(taksit.tarih)},
                                            {QStringLiteral("SAAT"), core::timeParam(saat)},
                                            {QStringLiteral("TUTAR"), decimal::Decimal::fromRaw(taksit.tutar).toDouble()},
                                            {QStringLiteral("DOVIZ"), doviz},
                                            {QStringLiteral("GCKOD"), gcKodu(t, t.taraf)},
                                            {QStringLiteral("ACIKLAMA"), taksit.aciklama},
                                            {QStringLiteral("VADESI"), core::dateParam(taksit.vade)},
                                            {QStringLiteral("VADEDRM"), VadeDevam},
                                            {QStringLiteral("ISLEMTIPI"), t.kod},
                                            {QStringLiteral("SAVEUSER"), s.KullaniciAdi},
                                            {QStringLiteral("SAVEDATE"), core::auditTime()},
                                        });
        // Calling an empty std::function would throw, and the callback is optional. It runs before
        // the transaction ends, so what it reports may still be rolled back.
        if (yazildi)
            yazildi(taksit, id, kod.trimmed());
    }
}

TfrmCariBorcTaksit::TfrmCariBorcTaksit(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCariBorcTaksit"));
    setWindowTitle(QStringLiteral("TAKSİTLİ BORÇ GİRİŞİ"));
    // Closing the form deletes it, so it must be created with new, and a pointer kept by an opener
    // is no longer valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    frmCariBorcTaksit = this;

    QToolBar *bar = komutCubugu(this, QStringLiteral("dxBarManager1Bar1"));
    barKaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F4));
    barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    txtUnvanSirket = new ui::LookupCombo(this);
    txtUnvanSirket->setObjectName(QStringLiteral("txtUnvanSirket"));
    txtUnvanSirket->setCharCase(ui::CharCase::Upper);
    txtUnvanSirket->setSource(cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    // Mirrors the chosen account's ID as text. The checks and the save read this box, not the
    // combo.
    EditCariID = core::gizliKutu(this, QStringLiteral("EditCariID"));
    EditCariHarID = core::gizliKutu(this, QStringLiteral("EditCariHarID"));
    txtCariHarKod = new ui::TextEdit(this);
    txtCariHarKod->setObjectName(QStringLiteral("txtCariHarKod"));
    txtCariHarKod->setReadOnly(true);
    txtCariHarKod->setMaxLength(20);
    txtTarih = new ui::DateEdit(this);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtSaat = new ui::TimeEdit(this);
    txtSaat->setObjectName(QStringLiteral("txtSaat"));
    txtBorcTutar = new ui::AmountEdit(this);
    txtBorcTutar->setObjectName(QStringLiteral("txtBorcTutar"));
    txtBorcTutar->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
    txtTaksitSayisi = new ui::IntegerEdit(this);
    txtTaksitSayisi->setObjectName(QStringLiteral("txtTaksitSayisi"));
    // Zero can be entered here and is turned down by alanKontrolleri at save time.
    txtTaksitSayisi->setRange(0, 1000);
    txtVadeTarihi = new ui::DateEdit(this);
    txtVadeTarihi->setObjectName(QStringLiteral("txtVadeTarihi"));
    txtParaAdi = new ui::ComboBox(this);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setItems(dovizSimgeleri());
    txtAciklama = new ui::MemoEdit(this);
    txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    txtAciklama->setMaxLength(300);
    txtAciklama->setWantReturns(false);
    txtAciklama->setFixedHeight(54);

    auto *g = new QGridLayout;
    int row = 0;
    // `row` is captured by reference, so each call adds the next line and the order of the calls
    // below is the order on screen. `ek` goes beside the box in a third column.
    auto line = [&](const QString &etiket, QWidget *w, QWidget *ek = nullptr) {
        // The buddy makes a mnemonic ("Cari &Seç") focus the box instead of showing the "&".
        auto *l = new QLabel(etiket, this);
        l->setBuddy(w);
        g->addWidget(l, row, 0);
        g->addWidget(w, row, 1);
        if (ek)
            g->addWidget(ek, row, 2);
        ++row;
    };
    line(QStringLiteral("Cari &Seç"), txtUnvanSirket);
    line(QStringLiteral("Kayıt Kodu"), txtCariHarKod);
    line(QStringLiteral("İşlem Tarihi"), txtTarih, txtSaat);
    line(QStringLiteral("Toplam Tutar"), txtBorcTutar, txtParaAdi);
    line(QStringLiteral("Taksit Sayısı"), txtTaksitSayisi);
    line(QStringLiteral("İlk Ödeme Tarihi"), txtVadeTarihi);
    line(QStringLiteral("Açıklama"), txtAciklama);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(g);
    box->addStretch();

    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    connect(txtUnvanSirket, &ui::LookupCombo::editValueChanged, this, [this] {
        const QVariant v = txtUnvanSirket->value();
        // Clearing the combo has to empty the box too, otherwise a save would go to the account
        // chosen before.
        EditCariID->setText(v.isValid() && !v.isNull() ? QString::number(v.toLongLong()) : QString());
    });

    DosMove1 = core::DosMoveKur(this);
    for (QObject *o : {static_cast<QObject *>(txtUnvanSirket), static_cast<QObject *>(txtParaAdi),
                       static_cast<QObject *>(txtTarih), static_cast<QObject *>(txtVadeTarihi)})
        DosMove1->bindDropDown(o);
    core::FormOlcekle(this);
    try {
        cariLookupYenile();
    } catch (const std::exception &) {
        // An empty lookup; the save refuses a missing account.
    }
    resize(560, 450);
}

TfrmCariBorcTaksit::~TfrmCariBorcTaksit()
{
    if (frmCariBorcTaksit == this)
        frmCariBorcTaksit = nullptr;
}

// F12 is used up here; other keys must reach QDialog, which handles Esc and Enter.
void TfrmCariBorcTaksit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        txtUnvanSirket->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Zero sets an empty value instead of an ID of 0, so that no account counts as chosen and the save
// asks for one.
void TfrmCariBorcTaksit::yeniTaksit(qint64 cariId)
{
    txtUnvanSirket->setValue(cariId == 0 ? QVariant() : QVariant(cariId));
    const int d = varsayilanDovizIndex();
    // A negative index means no default currency was found, and the first in the list is taken.
    txtParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    txtTarih->setDate(QDate::currentDate());
    txtSaat->setCurrentTime();
}

// Runs as the field check of the save and stops at the first problem, with a message and, for the
// date and the count, the focus on the box concerned. Returning false keeps the entries for
// correction.
bool TfrmCariBorcTaksit::alanKontrolleri()
{
    // Returns false in all cases, so a check can show its message and refuse in one statement.
    auto eksik = [](const QString &metin) {
        ui::showMessage(metin, QStringLiteral("Eksik Bilgi"), QMessageBox::Warning);
        return false;
    };
    if (EditCariID->text().trimmed().isEmpty())
        return eksik(QStringLiteral("ÜNVAN Bilgisi Yazılmalıdır."));
    // Takes over text still being typed, so the checks below see what the user sees.
    txtVadeTarihi->post();
    // Today is accepted, earlier days are not. An invalid QDate sorts before every valid one, so
    // without the isValid test an empty box would get this message instead of the one for a
    // missing date.
    if (txtVadeTarihi->date().isValid() && txtVadeTarihi->date() < QDate::currentDate()) {
        txtVadeTarihi->setFocus();
        return eksik(QStringLiteral("VADE TARİHİ için ileri bir tarih seçmelisiniz."));
    }
    if (txtTaksitSayisi->value() <= 0) {
        txtTaksitSayisi->setFocus();
        return eksik(QStringLiteral("Taksit Sayısını Belirtmelisiniz."));
    }
    if (!txtVadeTarihi->date().isValid()) {
        eksik(QStringLiteral("Birinci TAKSİT İçin İlk Vade Tarihini Belirleyiniz."));
        // Today is offered as a proposal, but the save is still refused, so the user has to
        // confirm it by saving again.
        txtVadeTarihi->setDate(QDate::currentDate());
        txtVadeTarihi->setFocus();
        return false;
    }
    // An empty amount is turned into zero, not refused.
    if (txtBorcTutar->isEmptyText())
        txtBorcTutar->setRawValue(0);
    return true;
}

void TfrmCariBorcTaksit::barKaydetClick()
{
    // The method is public and can be called without the action, so the disabled state has to be
    // tested here too.
    if (!barKaydet->isEnabled())
        return;
    // Commits half-typed entries before the request is put together.
    txtTarih->post();
    txtSaat->post();
    core::SaveRequest r;
    r.form = this;
    r.dateEdit = txtTarih;
    r.recordId = QString(); // always new rows
    r.table = QStringLiteral("TBLCARIHAR");
    // The write step fills these two boxes row by row; after a rollback they would otherwise name
    // records that don't exist.
    r.restoreOnRollback = {EditCariHarID, txtCariHarKod};
    r.cards = {{QStringLiteral("TBLCARIKAYIT"), EditCariID->text().trimmed().toLongLong()}};
    r.fieldChecks = [this] { return alanKontrolleri(); };
    r.write = [this](core::SaveWriter &w) {
        // The whole plan is computed before the first insert. This order matters because the
        // callback below changes both date boxes, which would shift later instalments if they were
        // read row by row.
        const QVector<Taksit> plan = taksitPlani(txtBorcTutar->rawValue(), int(txtTaksitSayisi->value()),
                                                 txtTarih->date(), txtVadeTarihi->date(), txtAciklama->text());
        // With no currency selected the index is -1, and the first one is used.
        taksitleriYaz(w, core::gizliId(EditCariID), plan, dovizKodu(std::max(0, txtParaAdi->currentIndex())),
                      txtSaat->storedTime(), [this](const Taksit &t, qint64 id, const QString &kod) {
                          // Each row overwrites the one before, so the form ends up with the last
                          // row's code and ID. Both dates end one month after the last due date:
                          // 15 June gives 15 July.
                          txtCariHarKod->setText(kod);
                          EditCariHarID->setText(QString::number(id));
                          txtVadeTarihi->setDate(t.vade.addMonths(1));
                          txtTarih->setDate(t.vade.addMonths(1));
                      });
    };
    const core::SaveOutcome o = core::saveRecord(r);
    // One plan per form, whatever the outcome of the writes; a refusal leaves it to be corrected.
    if (o == core::SaveOutcome::Done || o == core::SaveOutcome::Failed)
        barKaydet->setEnabled(false);
}

// The defaults are filled in before the form appears, and the focus is set after show(). The
// returned pointer is good only until the form is closed.
TfrmCariBorcTaksit *cariBorcTaksitAc(qint64 cariId)
{
    auto *f = new TfrmCariBorcTaksit(core::frmAnaForm);
    f->yeniTaksit(cariId);
    f->show();
    f->txtTaksitSayisi->setFocus();
    return f;
}

} // namespace accounts
