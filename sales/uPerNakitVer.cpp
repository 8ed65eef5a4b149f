/*
 * Adds up banknotes for the retail slip and shows the change as the sum grows. The opener sets
 * txtNetTutar and VeriAlPerakende before running the dialog; each banknote button raises
 * txtVerilenPara, whose change signal recomputes txtParaUstu. Tamam copies the given amount to the
 * retail form, which works out its own change from it.
 */
#include "sales/uPerNakitVer.h"

#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

TfrmPerNakitVer::TfrmPerNakitVer(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPerNakitVer"));
    setWindowTitle(QStringLiteral("NAKİT VERİLEN PARA"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto tutar = [this](const char *ad, bool salt) {
        auto *a = core::adli(new ui::AmountEdit(this), ad);
        a->setDisplayMask(QStringLiteral(",0.00 ;-,0.00 "));
        a->setReadOnly(salt);
        // Negative amounts are allowed here for the change box, which is below zero until enough
        // has been handed over; the given amount forbids them again further down.
        a->setAllowNegative(true);
        QFont f = a->font();
        f.setPointSize(16);
        f.setBold(true);
        a->setFont(f);
        return a;
    };
    txtNetTutar = tutar("txtNetTutar", true);
    txtVerilenPara = tutar("txtVerilenPara", false);
    txtVerilenPara->setAllowNegative(false);
    txtParaUstu = tutar("txtParaUstu", true);
    auto *ust = new QGridLayout;
    ust->addWidget(new QLabel(QStringLiteral("Net Tutar"), this), 0, 0);
    ust->addWidget(txtNetTutar, 0, 1);
    ust->addWidget(new QLabel(QStringLiteral("Nakit Verilen"), this), 1, 0);
    ust->addWidget(txtVerilenPara, 1, 1);
    ust->addWidget(new QLabel(QStringLiteral("Para Üstü"), this), 2, 0);
    ust->addWidget(txtParaUstu, 2, 1);
    auto *g = new QGridLayout;
    int i = 0;
    // Each entry holds the address of a button member, so the loop can fill that member with the
    // button it creates.
    const std::pair<QPushButton **, std::pair<const char *, int>> notlar[] = {
        {&btnBes, {"btnBes", 5}},   {&btnOn, {"btnOn", 10}},   {&btnYirmi, {"btnYirmi", 20}},
        {&btnElli, {"btnElli", 50}}, {&btnYuz, {"btnYuz", 100}}, {&btnIkiyuz, {"btnIkiyuz", 200}}};
    for (const auto &[b, n] : notlar) {
        // The value is copied per round, so each button's lambda keeps its own banknote after the
        // table is gone.
        const int deger = n.second;
        *b = core::adli(new QPushButton(QString::number(deger), this), n.first);
        (*b)->setMinimumSize(80, 55);
        (*b)->setAutoDefault(false);
        connect(*b, &QPushButton::clicked, this, [this, deger] { banknot(deger); });
        g->addWidget(*b, i / 3, i % 3);
        ++i;
    }
    btnTemizle = core::adli(new QPushButton(QStringLiteral("Temizle"), this), "btnTemizle");
    btnTemizle->setAutoDefault(false);
    btnTamam = core::adli(new QPushButton(QStringLiteral("Tamam"), this), "btnTamam");
    btnTamam->setDefault(true);
    auto *v = new QVBoxLayout(this);
    v->addLayout(ust);
    v->addLayout(g);
    auto *h = new QHBoxLayout;
    h->addWidget(btnTemizle);
    h->addWidget(btnTamam);
    v->addLayout(h);
    // With a net of 130 and notes of 100 and 50, the change goes from -30 to 20.
    connect(txtVerilenPara, &ui::AmountEdit::valueChanged, this, [this] {
        txtParaUstu->setRawValue(txtVerilenPara->rawValue() - txtNetTutar->rawValue());
    });
    connect(btnTemizle, &QPushButton::clicked, this, [this] { txtVerilenPara->setRawValue(0); });
    connect(btnTamam, &QPushButton::clicked, this, [this] { btnTamamClick(); });
    core::FormOlcekle(this);
    if (core::frmAnaForm)
        core::AnaFormaOrtala(this);
}

void TfrmPerNakitVer::banknot(int deger)
{
    // Raw values are whole numbers scaled by Scale, so the note is scaled too. The multiplication
    // runs in 64 bits.
    txtVerilenPara->setRawValue(txtVerilenPara->rawValue() + qint64(deger) * ui::AmountEdit::Scale);
}

void TfrmPerNakitVer::btnTamamClick()
{
    TfrmPerakende *p = VeriAlPerakende.data();
    if (p) {
        if (txtVerilenPara->rawValue() != 0) {
            p->txtVerilenPara->setRawValue(txtVerilenPara->rawValue());
        } else {
            // The change is zeroed after the given amount, because clearing that amount can make
            // the retail form recompute its change from the net.
            p->txtVerilenPara->setRawValue(0);
            p->txtParaUstu->setRawValue(0);
        }
    }
    close();
    if (p)
        p->txtBarkodOkut->setFocus();
}

} // namespace sales
