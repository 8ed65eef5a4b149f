#pragma once

// Bulk credit notes: the twin of the bulk debit screen, writing AD rows in ALACAK.

#include "accounts/uCariTopluBorc.h"

namespace accounts {

class TfrmCariTopluAlacak : public TopluDekontFormu
{
    Q_OBJECT
public:
    explicit TfrmCariTopluAlacak(QWidget *owner = nullptr);
    ~TfrmCariTopluAlacak() override;
};

extern TfrmCariTopluAlacak *frmCariTopluAlacak;

TfrmCariTopluAlacak *cariTopluAlacakAc();

} // namespace accounts
