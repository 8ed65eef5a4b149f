/*
 * Asks for two discount percentages and writes them into the lines of the invoice that opened the
 * dialog. iskontoOranlariGir sets VeriAlFatura before it runs the dialog, and the button handler
 * reaches the lines through it. The handler reads both rates, has them checked by
 * iskontoOranlariHatasi and only then calls iskontoUygula. A refused rate or a grid error shows a
 * message and leaves the dialog open with the typed values.
 */
#include "stock/uIskOran.h"

#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "stock/uStokListeModal.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

TfrmIskOran *frmIskOran = nullptr;

// Raw values count ten-thousandths, so 100 * 10000 stands for 100 percent. Exactly 100 is accepted
// and 100.0001 is refused. When both rates are too high, only the first is named.
QString iskontoOranlariHatasi(const IskontoOranlari &o)
{
    const decimal::Decimal yuz = decimal::Decimal::fromRaw(100 * 10000);
    if (o.isk1 > yuz)
        return QStringLiteral("İskonto 1 Oranı 100'den büyük olamaz.");
    if (o.isk2 > yuz)
        return QStringLiteral("İskonto 2 Oranı 100'den büyük olamaz.");
    return {};
}

// With rates 10 and 0, each line gets ISK1 = 10 and keeps its own ISK2. For the same reason a
// discount can't be reset to 0 this way.
void iskontoUygula(ui::MemTable &satirlar, const IskontoOranlari &o)
{
    const int n = satirlar.rowCount();
    for (int r = 0; r < n; ++r) {
        if (!o.isk1.isZero())
            satirlar.setValue(r, QStringLiteral("ISK1"), o.isk1.toDouble());
        if (!o.isk2.isZero())
            satirlar.setValue(r, QStringLiteral("ISK2"), o.isk2.toDouble());
    }
}

TfrmIskOran::TfrmIskOran(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIskOran"));
    setWindowTitle(QStringLiteral("İskonto Oranları"));
    // exec() deletes a dialog with this attribute before it returns, so callers must not use the
    // pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    frmIskOran = this;

    auto oran = [this](const char *ad) {
        auto *a = core::adli(new ui::AmountEdit(this), ad);
        a->setDisplayMask(QStringLiteral(",0.0 %;-,0.0 %"));
        a->setAllowNegative(false);
        a->setMaxLength(8);
        // Starting at 0 means that an untouched box changes nothing in the lines.
        a->setRawValue(0);
        a->setAlignment(Qt::AlignRight);
        return a;
    };
    txtIsk1Oran = oran("txtIsk1Oran");
    txtIsk2Oran = oran("txtIsk2Oran");
    btnIskUygula = core::adli(new QPushButton(QStringLiteral("Tüm Kayıtlar İçin İskonto Uygula"), this), "btnIskUygula");
    // Keeps Enter in a rate box from pressing the button and changing all lines by accident.
    btnIskUygula->setAutoDefault(false);

    auto *kutular = new QGridLayout;
    kutular->addWidget(new QLabel(QStringLiteral("İskonto 1 Oranı"), this), 0, 0);
    kutular->addWidget(txtIsk1Oran, 0, 1);
    kutular->addWidget(new QLabel(QStringLiteral("İskonto 2 Oranı"), this), 1, 0);
    kutular->addWidget(txtIsk2Oran, 1, 1);
    auto *box = new QVBoxLayout(this);
    box->addLayout(kutular);
    box->addWidget(btnIskUygula);
    box->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnIskUygula, &QPushButton::clicked, this, [this] { btnIskUygulaClick(); });
    core::FormOlcekle(this);
    adjustSize();
    core::AnaFormaOrtala(this);
}

TfrmIskOran::~TfrmIskOran()
{
    if (frmIskOran == this)
        frmIskOran = nullptr;
}

IskontoOranlari TfrmIskOran::oranlar() const
{
    return {decimal::Decimal::fromRaw(txtIsk1Oran->rawValue()), decimal::Decimal::fromRaw(txtIsk2Oran->rawValue())};
}

void TfrmIskOran::btnIskUygulaClick()
{
    txtIsk1Oran->showMask();
    txtIsk2Oran->showMask();
    const IskontoOranlari o = oranlar();
    if (const QString hata = iskontoOranlariHatasi(o); !hata.isEmpty()) {
        ui::showMessage(hata, QString(), QMessageBox::Warning);
        return;
    }
    // The QPointer turns null if the invoice form is destroyed. In that case, or when the form is
    // no StokSatirHedefi, nothing is written and the dialog just closes.
    if (auto *hedef = dynamic_cast<StokSatirHedefi *>(VeriAlFatura.data())) {
        try {
            iskontoUygula(hedef->stokSatirlari(), o);
        } catch (const ui::GridError &e) {
            ui::showMessage(e.text(), QString(), QMessageBox::Warning);
            return;
        }
    }
    accept();
}

void iskontoOranlariGir(QWidget *fatura)
{
    auto *d = new TfrmIskOran(fatura);
    d->VeriAlFatura = fatura;
    d->exec();
}

} // namespace stock
