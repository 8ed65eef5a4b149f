#pragma once

// The pickers one subsystem offers the others: the account picker (accounts/) and the item picker (stock/).
// The subsystem that owns a picker registers its opener at start; a form of another subsystem asks here and
// never includes the picker's header.

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace core {

enum class Secici { Cari, Stok };

// The row taken in a picker, its columns by name ("ID", "UNVANSIRKET" ... / "ID", "STOKCINSI" ...); empty when
// the picker was closed without taking one. An item picker that takes several rows gives the last.
using SecilenSatir = QVariantMap;

// Shows the picker modally for `hedef`, which it serves in the role `rol`: the name of the picker's
// back-pointer ("CariAlStokFisi", "VeriAlFatura" ...). What the picker writes into `hedef` is written when this
// returns. An unknown role is a programming error (std::invalid_argument).
using SeciciAcici = std::function<SecilenSatir(QWidget *hedef, const QString &rol)>;

// An empty opener removes the picker.
void seciciKaydet(Secici secici, SeciciAcici acici);
bool seciciVar(Secici secici);

// The picker asked for: a user without the read right gets its refusal and nothing opens. Empty when refused,
// when no subsystem registered the picker, or when nothing was taken.
SecilenSatir seciciAc(Secici secici, QWidget *hedef, const QString &rol);

} // namespace core
