/*
 * Shows the shared account rows in a small fixed-size picker and writes the chosen row into the
 * form that opened it. The constructor puts the grid on DsCariListe() and counts the picker as one
 * more view of those rows; the destructor takes that count back. Double click, Enter and "Kaydı
 * Al" all end in barKaydiAlClick, which emits satirAlindi and then serves the first back-pointer
 * that is set, so the opener must set its pointer before a row is taken. cariSec turns a role name
 * into one of those pointers for callers that know only the name.
 */
#include "accounts/uCariListEkstre.h"

#include "accounts/formyardim.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariListe.h"
#include "core/okumayetkisi.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "database/ledgers/fatura.h"
#include "platform/db/error.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridformat.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QLineEdit>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace accounts {

TfrmCariListEkstre *frmCariListEkstre = nullptr;

TfrmCariListEkstre::TfrmCariListEkstre(QWidget *owner)
    : core::ListeDiyalogu(owner, QStringLiteral("frmCariListEkstre"), QStringLiteral("CARİ KAYIT LİSTESİ"),
                          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setFixedSize(584, 462);
    frmCariListEkstre = this;

    QToolBar *bar = komutCubugu(this, QStringLiteral("ustArac"));
    barCariEkle = komut(bar, QStringLiteral("barCariEkle"), QStringLiteral("Cari Ekle"));
    barYenile = komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKaydiAl = komut(bar, QStringLiteral("barKaydiAl"), QStringLiteral("Kaydı Al"));
    barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    cxGrid1 = listeGridi(QStringLiteral("cxGrid1"), QStringLiteral("Kaydı Alıp Kapatmak İçin ÇİFT Tıklayınız."));
    std::vector<ui::GridColumn> k;
    ui::GridColumn unvan;
    unvan.fieldName = QStringLiteral("UNVANSIRKET");
    unvan.caption = QStringLiteral("Ünvan / Şirket");
    unvan.width = 540;
    unvan.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    k.push_back(unvan);
    // These two are hidden and kept out of the search, so a find never matches on text the user
    // cannot see.
    for (const char *a : {"CARITIPI", "GRUBU"}) {
        ui::GridColumn c;
        c.fieldName = QString::fromLatin1(a);
        c.caption = c.fieldName == QLatin1String("CARITIPI") ? QStringLiteral("Cari Tipi") : QStringLiteral("Grubu");
        c.visible = false;
        c.searchable = false;
        k.push_back(c);
    }
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.searchable = false;
    k.push_back(bos);
    cxGrid1->setColumns(std::move(k));
    cxGrid1->table()->horizontalHeader()->setStretchLastSection(false);
    // Section 0 is the title column. It takes up the free width, while the last-section stretch is
    // off so that the empty end column keeps its 15 pixels.
    cxGrid1->table()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid1->setData(DsCariListe());
    cxGrid1->showFindPanel();

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxGrid1, 1);

    komutlariBagla();
    connect(barCariEkle, &QAction::triggered, this, [this] { barCariEkleClick(); });
    connect(barKaydiAl, &QAction::triggered, this, [this] { barKaydiAlClick(); });
    // The indexes sent with both signals are ignored: barKaydiAlClick reads the focused row
    // itself, so the toolbar command works the same way.
    connect(cxGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barKaydiAlClick(); });
    connect(cxGrid1, &ui::DataGrid::enterPressed, this, [this](int) { barKaydiAlClick(); });

    // Its rows are the account list's shared rows, refreshed with them.
    cariListeGorunumuAcildi();
    anaFormaOrtala();
}

TfrmCariListEkstre::~TfrmCariListEkstre()
{
    // Pairs with cariListeGorunumuAcildi() in the constructor; without it the shared refresh would
    // stay registered after the last view is gone.
    cariListeGorunumuKapandi();
    if (frmCariListEkstre == this)
        frmCariListEkstre = nullptr;
}

void TfrmCariListEkstre::ilkGosterim()
{
    // The rows are read before the search text is applied, so the filter works on fresh rows.
    barYenileClick();
    // Activate: the search box takes the text handed over and filters at once.
    cxGrid1->setFindUpperCase(true);
    cxGrid1->focusFindPanel();
    cxGrid1->findEdit()->setText(ui::typedUpperTurkish(core::session().CariAramaMetni));
    cxGrid1->applyFindNow();
}

// A failed read is reported here and leaves the earlier rows in place, because cariListeYenile
// replaces them only after the query has succeeded.
void TfrmCariListEkstre::barYenileClick()
{
    try {
        cariListeYenile();
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
}

void TfrmCariListEkstre::barCariEkleClick()
{
    // One card editor at a time: if the account list already has one open, the command does
    // nothing.
    if (frmCariKayit)
        return;
    auto *f = new TfrmCariKayit(this);
    f->exec();
}

void TfrmCariListEkstre::barKaydiAlClick()
{
    const int row = cxGrid1->focusedRow();
    if (row < 0)
        return;
    // The focused row counts displayed rows, which a filter or sort sets apart from the data: the
    // third row shown may be data row 57. Values are then read by field name, so columns the grid
    // does not show, such as CEPTEL1, are available too.
    const int dataRow = cxGrid1->view()->dataRow(row);
    ui::GridData *d = cxGrid1->view()->data();
    auto alan = [&](const char *ad) { return d->value(dataRow, QString::fromLatin1(ad)); };
    auto metin = [&](const char *ad) { return alan(ad).toString(); };
    const qint64 id = alan("ID").toLongLong();
    const QString unvan = metin("UNVANSIRKET");
    core::SecilenSatir secilen;
    for (const char *ad : {"ID", "CARIKOD", "UNVANSIRKET", "ADISOYADI", "CARITIPI", "GRUBU", "CEPTEL1", "FATURAADRESI",
                           "IL", "ILCE", "VERGIDAIRE", "VERGINO"})
        secilen.insert(QString::fromLatin1(ad), alan(ad));
    // Emitted before any opener is served, so a listener gets the row even when no back-pointer is
    // set.
    emit satirAlindi(secilen);

    // A QPointer reads as null once its widget is destroyed, so an opener that has gone is passed
    // over. The id is written before the refresh is invoked, since the refresh is to run for the
    // new account. Field and method names are matched at run time; renaming one in the opener
    // brings no compile error here.
    if (QWidget *w = CariAlEkstre.data()) {
        alanYaz(w, QStringLiteral("barKayitSec"), id);
        QMetaObject::invokeMethod(w, "barYenileClick");
        close();
        return;
    }
    if (QWidget *w = CariAlStokToplam.data()) {
        alanYaz(w, QStringLiteral("barCariSec"), id);
        QMetaObject::invokeMethod(w, "barYenileClick");
        close();
        return;
    }
    if (QWidget *w = CariAlPerakende.data()) {
        // The other two id boxes are emptied so that the account is the only one of the three left
        // set.
        alanYaz(w, QStringLiteral("EditKasaID"), QString());
        alanYaz(w, QStringLiteral("EditBnkHesapID"), QString());
        alanYaz(w, QStringLiteral("EditCariID"), QString::number(id));
        alanYaz(w, QStringLiteral("txtUnvanSirket"), unvan);
        alanYaz(w, QStringLiteral("txtTelefonNo"), metin("CEPTEL1"));
        close();
        return;
    }
    auto faturaAlanlari = [&](QWidget *w) {
        alanYaz(w, QStringLiteral("EditCariID"), QString::number(id));
        alanYaz(w, QStringLiteral("txtFirmaAdi"), unvan);
        alanYaz(w, QStringLiteral("txtFirmaAdresi"), metin("FATURAADRESI"));
        alanYaz(w, QStringLiteral("txtIl"), metin("IL"));
        alanYaz(w, QStringLiteral("txtIlce"), metin("ILCE"));
        alanYaz(w, QStringLiteral("txtVergiDairesi"), metin("VERGIDAIRE"));
        alanYaz(w, QStringLiteral("txtVergiNo"), metin("VERGINO"));
    };
    // Sets the title only where the opener's EditIslemTipi equals a listed code: HSF with account
    // ABC gives "HİZMET SATIŞ FİŞİ - ABC - ". Any other code leaves the title alone.
    auto baslikYaz = [&](QWidget *w, const QList<QPair<QString, QString>> &basliklar) {
        const QString tur = alanOku(w, QStringLiteral("EditIslemTipi")).toString().trimmed();
        for (const auto &b : basliklar)
            if (tur == b.first)
                w->setWindowTitle(b.second + QStringLiteral(" - ") + unvan + QStringLiteral(" - "));
    };
    if (QWidget *w = CariAlFatura.data()) {
        faturaAlanlari(w);
        const ledgers::FaturaTuru *t = ledgers::faturaTuru(alanOku(w, QStringLiteral("EditIslemTipi")).toString());
        // An unknown type, or one without a heading, keeps the current title.
        if (t && !t->baslik.isEmpty())
            w->setWindowTitle(t->baslik + QStringLiteral(" - ") + unvan + QStringLiteral(" - "));
        close();
        return;
    }
    if (QWidget *w = CariAlHizFatura.data()) {
        faturaAlanlari(w);
        baslikYaz(w, {{QStringLiteral("HSF"), QStringLiteral("HİZMET SATIŞ FİŞİ")},
                      {QStringLiteral("HAF"), QStringLiteral("HİZMET ALIŞ FİŞİ")}});
        close();
        return;
    }
    if (QWidget *w = CariAlStokFisi.data()) {
        // This form gets the name and address only, no account id.
        alanYaz(w, QStringLiteral("txtFirmaAdi"), unvan);
        alanYaz(w, QStringLiteral("txtFirmaAdresi"), metin("FATURAADRESI"));
        close();
        return;
    }
    if (QWidget *w = CariAlTekSipFisi.data()) {
        alanYaz(w, QStringLiteral("EditFirmaID"), QString::number(id));
        alanYaz(w, QStringLiteral("txtFirmaAdi"), unvan);
        alanYaz(w, QStringLiteral("txtAdres"), metin("FATURAADRESI"));
        alanYaz(w, QStringLiteral("txtYetkili"), metin("ADISOYADI"));
        alanYaz(w, QStringLiteral("txtTelefon"), metin("CEPTEL1"));
        close();
        return;
    }
    for (const auto &[hedef, tutarAlani] : {std::pair{CariAlTopluBorc.data(), QStringLiteral("BORC")},
                                            std::pair{CariAlTopluAlacak.data(), QStringLiteral("ALACAK")}}) {
        // The cast gives null for an unset pointer and for a widget that is not a TopluCariHedefi;
        // both are skipped and the next target is tried.
        auto *toplu = dynamic_cast<TopluCariHedefi *>(hedef);
        if (!hedef || !toplu)
            continue;
        ui::MemTable &t = toplu->topluTablo();
        // Each pick appends a row without looking for the account in the table, so picking it
        // twice gives two rows.
        const int r = t.appendRow();
        t.setValue(r, QStringLiteral("ID"), id);
        t.setValue(r, QStringLiteral("UNVANSIRKET"), unvan);
        if (auto *tarih = hedef->findChild<ui::DateEdit *>(QStringLiteral("txtTarih")); tarih && !tarih->text().isEmpty())
            t.setValue(r, QStringLiteral("TARIH"), tarih->date());
        const QTime saat = alanOku(hedef, QStringLiteral("txtSaat")).toTime();
        // An empty or unreadable time box falls back to the current time, whereas an empty date
        // box leaves TARIH unset.
        t.setValue(r, QStringLiteral("SAAT"), saat.isValid() ? saat : QTime::currentTime());
        t.setValue(r, QStringLiteral("ACIKLAMA"), alanOku(hedef, QStringLiteral("txtAciklama")).toString().trimmed());
        // The amount goes to BORC for the debit form and to ALACAK for the credit form; the rest
        // of the row is filled alike.
        t.setValue(r, tutarAlani, alanOku(hedef, QStringLiteral("txtTopTutar")).toDouble());
        t.setValue(r, QStringLiteral("DOVIZ"), alanOku(hedef, QStringLiteral("txtParaAdi")).toString().trimmed());
        const QString islemAdi = alanOku(hedef, QStringLiteral("txtIslemAdi")).toString();
        if (!islemAdi.isEmpty())
            t.setValue(r, QStringLiteral("ISLEMADI"), islemAdi);
        close();
        return;
    }
}

core::SecilenSatir cariSec(QWidget *hedef, const QString &rol)
{
    // Maps each role name to the member it sets. A new kind of opener needs a member, an entry
    // here and its own branch in barKaydiAlClick.
    static const std::pair<const char *, QPointer<QWidget> TfrmCariListEkstre::*> roller[] = {
        {"CariAlEkstre", &TfrmCariListEkstre::CariAlEkstre},
        {"CariAlStokToplam", &TfrmCariListEkstre::CariAlStokToplam},
        {"CariAlPerakende", &TfrmCariListEkstre::CariAlPerakende},
        {"CariAlFatura", &TfrmCariListEkstre::CariAlFatura},
        {"CariAlHizFatura", &TfrmCariListEkstre::CariAlHizFatura},
        {"CariAlStokFisi", &TfrmCariListEkstre::CariAlStokFisi},
        {"CariAlTekSipFisi", &TfrmCariListEkstre::CariAlTekSipFisi},
        {"CariAlTopluBorc", &TfrmCariListEkstre::CariAlTopluBorc},
        {"CariAlTopluAlacak", &TfrmCariListEkstre::CariAlTopluAlacak},
    };
    return core::secicidenSec(hedef, rol, roller, "account picker");
}

} // namespace accounts
