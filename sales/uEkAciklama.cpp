/*
 * Lets the user type a short note and, on "Tamam", copies it into the retail screen's own note
 * box, which is where the slip takes it from.
 */
#include "sales/uEkAciklama.h"

#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

TfrmEkAciklama::TfrmEkAciklama(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmEkAciklama"));
    setWindowTitle(QStringLiteral("Ek Açıklama"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grup = new QGroupBox(QStringLiteral("Ek Açıklama Bilgisi"), this);
    txtEkAciklama = core::adli(new ui::MemoEdit(grup), "txtEkAciklama");
    txtEkAciklama->setMaxLength(50);
    (new QVBoxLayout(grup))->addWidget(txtEkAciklama);
    btnTarihAraligi = core::adli(new QPushButton(QStringLiteral("Tamam"), this), "btnTarihAraligi");
    btnTarihAraligi->setDefault(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(grup);
    v->addWidget(btnTarihAraligi);
    connect(btnTarihAraligi, &QPushButton::clicked, this, [this] { btnTamamClick(); });
    core::FormOlcekle(this);
    if (core::frmAnaForm)
        core::AnaFormaOrtala(this);
}

// The opener has to set `VeriAlEkAciklama` for the note to arrive. If it was not set or the retail
// screen is gone, the pointer is null: the text is dropped and the dialog still closes.
void TfrmEkAciklama::btnTamamClick()
{
    if (TfrmPerakende *p = VeriAlEkAciklama.data())
        p->txtEkAciklama->setText(txtEkAciklama->text());
    close();
}

} // namespace sales
