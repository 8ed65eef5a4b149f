/*
 * Builds a number from digit-button presses and, on Tamam, writes it into the retail form. The
 * opener sets VeriAlPerakende and the mode text in Edit1 before running the dialog, because
 * btnTamamClick picks its target from them: the slip discount box or one field of the focused
 * line. The comma button switches itself off after one press, so text typed on the keys holds at
 * most one comma when tusTakimiDegeri reads it.
 */
#include "sales/uPerMiktarFiyat.h"

#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "platform/decimal/decimal.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"

#include <QGridLayout>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

double tusTakimiDegeri(const QString &metin)
{
    // Only digits and one comma make a number here; a dot or anything else is no number.
    const QString t = metin.trimmed();
    // The pattern also matches an empty text and a lone comma, so the test below excludes those
    // two by itself; 1,2,3 fails the pattern and counts as 0.
    static const QRegularExpression sayi(QStringLiteral("^[0-9]*,?[0-9]*$"));
    if (t.isEmpty() || t == QLatin1String(",") || !sayi.match(t).hasMatch())
        return 0;
    const std::optional<decimal::Decimal> d = decimal::Decimal::parse(t, decimal::NumberStyle::Turkish);
    if (!d)
        return 0;
    // Rounding is done in decimal before the conversion to double, so a tie is seen exactly:
    // 12,345 gives 12.35.
    return d->rounded(2, decimal::Rounding::HalfAwayFromZero).toDouble();
}

TfrmPerMiktarFiyat::TfrmPerMiktarFiyat(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPerMiktarFiyat"));
    setWindowTitle(QStringLiteral("DÜZENLE"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtHesap = core::adli(new QLineEdit(QStringLiteral("0"), this), "txtHesap");
    txtHesap->setReadOnly(true);
    txtHesap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        QFont f = txtHesap->font();
        f.setPointSize(20);
        f.setBold(true);
        txtHesap->setFont(f);
    }
    Edit1 = core::adli(new QLineEdit(this), "Edit1");
    Edit1->hide();
    static const char *adlar[] = {"btnSifir", "btnBir", "btnIki", "btnUc", "btnDort",
                                  "btnBes", "btnAlti", "btnYedi", "btnSekiz", "btnDokuz"};
    auto *g = new QGridLayout;
    for (int r = 0; r < 10; ++r) {
        btnRakam[r] = core::adli(new QPushButton(QString::number(r), this), adlar[r]);
        btnRakam[r]->setMinimumSize(70, 55);
        btnRakam[r]->setAutoDefault(false);
        connect(btnRakam[r], &QPushButton::clicked, this, [this, r] { rakam(r); });
        // Digits 1 to 3 fill the lowest of three rows: 1 lands in row 2, column 0, 5 in row 1,
        // column 1, and 9 in row 0, column 2. Zero goes into row 3 beside the comma.
        if (r > 0)
            g->addWidget(btnRakam[r], 2 - (r - 1) / 3, (r - 1) % 3);
    }
    btnVirgul = core::adli(new QPushButton(QStringLiteral(","), this), "btnVirgul");
    btnTemizle = core::adli(new QPushButton(QStringLiteral("Temizle"), this), "btnTemizle");
    btnTamam = core::adli(new QPushButton(QStringLiteral("Tamam"), this), "btnTamam");
    for (QPushButton *b : {btnVirgul, btnTemizle}) {
        b->setMinimumSize(70, 55);
        b->setAutoDefault(false);
    }
    btnTamam->setDefault(true);
    btnTamam->setMinimumHeight(55);
    g->addWidget(btnVirgul, 3, 0);
    g->addWidget(btnRakam[0], 3, 1);
    g->addWidget(btnTemizle, 3, 2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(txtHesap);
    v->addLayout(g);
    v->addWidget(btnTamam);
    connect(btnVirgul, &QPushButton::clicked, this, [this] { btnVirgulClick(); });
    connect(btnTemizle, &QPushButton::clicked, this, [this] { btnTemizleClick(); });
    connect(btnTamam, &QPushButton::clicked, this, [this] { btnTamamClick(); });
    core::FormOlcekle(this);
    if (core::frmAnaForm)
        core::AnaFormaOrtala(this);
}

// A lone 0 is replaced by the digit, so 0 then 5 reads 5, while 0, then 5 reads 0,5.
void TfrmPerMiktarFiyat::rakam(int r)
{
    if (txtHesap->text().trimmed() == QLatin1String("0"))
        txtHesap->clear();
    txtHesap->setText(txtHesap->text() + QString::number(r));
}

void TfrmPerMiktarFiyat::btnVirgulClick()
{
    if (txtHesap->text().trimmed() == QLatin1String("0"))
        txtHesap->setText(QStringLiteral("0,"));
    else
        txtHesap->setText(txtHesap->text() + QLatin1Char(','));
    btnVirgul->setEnabled(false);
}

// Leaves the box empty, not at 0: an empty box makes btnTamamClick write nothing, while a 0 in it
// is written as zero.
void TfrmPerMiktarFiyat::btnTemizleClick()
{
    txtHesap->clear();
    btnVirgul->setEnabled(true);
}

void TfrmPerMiktarFiyat::btnTamamClick()
{
    const QString mod = Edit1->text().trimmed();
    TfrmPerakende *p = VeriAlPerakende.data();
    if (p && !txtHesap->text().trimmed().isEmpty()) {
        const double deger = tusTakimiDegeri(txtHesap->text());
        if (mod == QStringLiteral("FİŞ İNDİRİMİ")) {
            p->txtFatIndirim->setValue(deger);
        } else {
            // The mode texts must match those the retail form sets; an unknown mode yields no
            // field name and writes nothing.
            const char *alan = mod == QStringLiteral("MİKTAR DÜZENLE")   ? "MIKTAR"
                               : mod == QStringLiteral("FİYAT DÜZENLE")   ? "FIYAT"
                               : mod == QStringLiteral("İSKONTO DÜZENLE") ? "ISK1"
                                                                        : nullptr;
            // This is a row of the data table, not of the view, as setValue below needs; a
            // negative row means no line has the focus.
            const int satir = p->cxGrid1->focusedDataRow();
            if (alan && satir >= 0)
                p->stokSatirlari().setValue(satir, QString::fromLatin1(alan), deger);
        }
    }
    close();
    if (p)
        p->txtBarkodOkut->setFocus();
}

} // namespace sales
