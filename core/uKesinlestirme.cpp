/*
 * Edits the date range in which records are locked. Showing the dialog loads the stored row into
 * the boxes, saving writes the boxes back as an insert or an update, and each save attempt ends by
 * loading the lock from the table into the session. The hidden Edit1 box carries the row's ID
 * between these steps: empty means that no row is stored yet, so the next save inserts one.
 */
#include "core/uKesinlestirme.h"

#include "core/kayitcubugu.h"
#include "core/aracyardim.h"
#include "core/saveprotocol.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "platform/ui/dosmove.h"
#include "core/session.h"
#include "core/sessionfill.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "platform/db/query.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QVBoxLayout>

namespace core {

TfrmKesinlestirme *frmKesinlestirme = nullptr;

TfrmKesinlestirme::TfrmKesinlestirme(QWidget *parent) : QDialog(parent)
{
    // The global points at the latest dialog created. The destructor clears it only while it still
    // points at this one, so a newer dialog keeps its pointer.
    frmKesinlestirme = this;
    setObjectName(QStringLiteral("frmKesinlestirme"));
    setWindowTitle(QStringLiteral("KAYITLARI KESİNLEŞTİR"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(251, 274);

    QToolBar *bar = arac::komutCubugu(this, QStringLiteral("Komutlar"));
    barKaydet = arac::komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    arac::sagaYasla(bar);
    barKapat = arac::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    txtBaslamaTarih = new ui::DateEdit(this);
    txtBaslamaTarih->setObjectName(QStringLiteral("txtBaslamaTarih"));
    // The start date cannot be typed. It comes from FormShow alone, and a save writes back
    // whatever FormShow put there.
    txtBaslamaTarih->setReadOnly(true);
    txtBaslamaTarih->setEnabled(false);
    txtBitisTarih = new ui::DateEdit(this);
    txtBitisTarih->setObjectName(QStringLiteral("txtBitisTarih"));
    QFont bold = txtBitisTarih->font();
    bold.setBold(true);
    txtBitisTarih->setFont(bold);
    txtDurum = new ui::ComboBox(this);
    txtDurum->setObjectName(QStringLiteral("txtDurum"));
    // These texts are themselves what the DURUM column stores, and FormShow selects the entry by
    // the stored text. Changing a caption here would stop existing rows from matching.
    txtDurum->setItems({QStringLiteral("Aktif"), QStringLiteral("Pasif")});
    txtDurum->setCurrentIndex(0);
    Edit1 = gizliKutu(this, QStringLiteral("Edit1"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlama Tarihi"), txtBaslamaTarih);
    form->addRow(QStringLiteral("Bitiş Tarihi"), txtBitisTarih);
    form->addRow(QStringLiteral("Durumu"), txtDurum);
    auto *not_ = new QLabel(QStringLiteral("Not : Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz."),
                            this);
    not_->setWordWrap(true);
    auto *box = new QVBoxLayout(this);
    box->setMenuBar(bar);
    box->addLayout(form);
    box->addStretch(1);
    box->addWidget(not_);

    // Enter moves on like Tab, and picks the item while a list is open.
    ui::TDosMove *dosMove = DosMoveKur(this);
    dosMove->bindDropDown(txtBitisTarih);
    dosMove->bindDropDown(txtDurum);

    connect(barKaydet, &QAction::triggered, this, [this] { barKaydetClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { close(); });
    FormOlcekle(this);
}

TfrmKesinlestirme::~TfrmKesinlestirme()
{
    if (frmKesinlestirme == this)
        frmKesinlestirme = nullptr;
}

void TfrmKesinlestirme::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmKesinlestirme::FormShow()
{
    // Emptied first, so that without a connection or a stored row the next save inserts instead of
    // updating an ID left from an earlier show.
    Edit1->clear();
    bool bulundu = false;
    if (arac::baglantiVar()) {
        db::Transaction &tr = frmDmDac->FDTransSORGU;
        // The transaction is shared through frmDmDac and may already be running, so it is started
        // only when idle and is not ended here.
        if (!tr.isActive())
            tr.start();
        db::Query QryKesinlestirme(tr, QryKesinlestirmeSql);
        QryKesinlestirme.open();
        // Only the first row is read, as the table is taken to hold a single lock.
        if (QryKesinlestirme.next()) {
            bulundu = true;
            Edit1->setText(QryKesinlestirme.value(QStringLiteral("ID")).toString());
            const QDate bas = QryKesinlestirme.value(QStringLiteral("BASLAMATARIH")).toDate();
            const QDate bit = QryKesinlestirme.value(QStringLiteral("BITISTARIH")).toDate();
            // An invalid date leaves the box as it was. The defaults further down do not step in
            // then, because a row was found.
            if (bas.isValid())
                txtBaslamaTarih->setDate(bas);
            if (bit.isValid())
                txtBitisTarih->setDate(bit);
            txtDurum->setCurrentText(QryKesinlestirme.value(QStringLiteral("DURUM")).toString().trimmed());
        }
        QryKesinlestirme.close();
    }
    // Without a stored row the range runs from 1 January of this year to today: opened on 15
    // March, it offers 1 January to 15 March.
    if (!bulundu) {
        txtBaslamaTarih->setDate(QDate(QDate::currentDate().year(), 1, 1));
        txtBitisTarih->setDate(QDate::currentDate());
    }
}

void TfrmKesinlestirme::barKaydetClick()
{
    Session &s = session();
    // The user is checked at saving and not at opening, so other users can open the dialog and
    // read the lock.
    if (s.KullaniciAdi != QLatin1String("Admin")) {
        ui::showMessage(QStringLiteral("Kullanıcı İşlemleri İcin Admin Kullanıcı ile Açmalısınız."),
                        QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    txtBitisTarih->post();
    // Edit1 decides the kind of write: "17" updates the row with ID 17, an empty box inserts a new
    // row. The flag lives in the session, not in this dialog.
    s.DuzenlemeModu = !Edit1->text().trimmed().isEmpty();
    const QDate bas = txtBaslamaTarih->date();
    const QDate bit = txtBitisTarih->date();
    const QString durum = txtDurum->currentText().trimmed();
    // The dialog may be destroyed while a message is on screen. The pointer then turns null and
    // the reload at the end is skipped.
    QPointer<TfrmKesinlestirme> self(this);
    qint32 yeniId = 0;
    QString sebep;
    const bool ok = arac::paylasimliYaz([&](TfrmDmDac &dm) {
        // An empty date box cannot be stored as the lock: the save fails as a whole.
        if (!bas.isValid() || !bit.isValid())
            throw SaveConflict(QStringLiteral("Tarih Bilgisi Olmalıdır"));
        const Params p = {{QStringLiteral("BASLAMATARIH"), bas},
                          {QStringLiteral("BITISTARIH"), bit},
                          {QStringLiteral("DURUM"), durum}};
        if (!s.DuzenlemeModu) {
            yeniId = dm.insert(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH,BITISTARIH,DURUM)"
                                              " VALUES (:BASLAMATARIH,:BITISTARIH,:DURUM) RETURNING ID"),
                               p);
        } else {
            Params u = p;
            u.emplace_back(QStringLiteral("DID"), Edit1->text().trimmed().toInt());
            // No updated row means that the row with this ID has been deleted meanwhile. Throwing
            // turns that into a failed save, where it would otherwise be reported as saved.
            if (dm.update(QStringLiteral("UPDATE TBLKESINLESTIR SET BASLAMATARIH=:BASLAMATARIH,"
                                         "BITISTARIH=:BITISTARIH,DURUM=:DURUM WHERE ID=:DID"),
                          u) == 0)
                throw SaveConflict(KayitSilinmisMesaji);
        }
    }, &sebep);
    // yeniId stays 0 after an update. After an insert the new ID goes into Edit1, so a second save
    // in the same dialog updates that row and does not add another.
    if (ok && yeniId)
        Edit1->setText(QString::number(yeniId));
    if (ok)
        Kaydedildi(frmAnaForm);
    else
        MsjKaydedilmediGoster(frmAnaForm, 160, 500, sebep); // the main window's not-saved form, with the reason
    if (self)
        oturumaOku();
}

void TfrmKesinlestirme::oturumaOku()
{
    // Whatever happened, the session holds what the table holds now.
    if (!arac::baglantiVar())
        return;
    try {
        // The lock is read completely before applyRecordLock runs, so a failing read changes
        // nothing in the session.
        applyRecordLock(session(), loadRecordLock(frmDmDac->FDTransSORGU));
    } catch (...) {
        // The stored lock stays in force in the session as it was.
    }
}

void KesinlestirmeAc()
{
    ModalAc<TfrmKesinlestirme>();
}

} // namespace core
