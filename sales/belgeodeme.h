#pragma once

// The payment boxes of a closed invoice, alike on the goods and the service invoice form: the cash box or the
// POS account it is paid into, their hidden ids and the account's commission rate.

#include <QtGlobal>

class QLineEdit;
class QWidget;

namespace ui {
class LookupCombo;
}

namespace sales {

struct OdemeKutulari {
    ui::LookupCombo *kasa = nullptr;
    ui::LookupCombo *posHesap = nullptr;
    QLineEdit *kasaId = nullptr;
    QLineEdit *hesapId = nullptr;
    QLineEdit *kesOran = nullptr;
};

// A cash payment needs a cash box: without a default one, says so and opens the cash box card; the defaults
// are read again after it.
void kasaKaydiniIste(QWidget *form);
// The same for a card payment and the bank account card.
void hesapKaydiniIste(QWidget *form);

// Cash chosen: the cash box `kasa` (0: none) in its box, the POS account's boxes emptied.
void nakitKutulari(const OdemeKutulari &k, qint64 kasa, bool kapali);
// Card chosen: the POS account `hesap` (0: none) in its box with its rate, the cash box's boxes emptied.
void kartKutulari(const OdemeKutulari &k, qint64 hesap, bool kapali);

// The hidden id of the chosen cash box; empty unless the invoice is closed and a box (not key 0) is chosen, so
// the save asks for one.
void kasaIdYaz(const OdemeKutulari &k, bool kapali);
// The hidden id and commission rate of the chosen POS account; empty and 0 likewise.
void hesapIdYaz(const OdemeKutulari &k, bool kapali);

} // namespace sales
