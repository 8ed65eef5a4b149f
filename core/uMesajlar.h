#pragma once

// The four small outcome forms of saves, deletes and exports. Each has a global that points to the form
// while it exists; the form frees itself when it closes and clears its global. Callers create one, size it
// and show it modally (the show functions below do all three).

#include "platform/ui/messageforms.h"

namespace core {

class TfrmMsjKaydedildi : public ui::SelfClosingNote
{
    Q_OBJECT
public:
    explicit TfrmMsjKaydedildi(QWidget *owner = nullptr);
    ~TfrmMsjKaydedildi() override;
};

class TfrmMsjSilindi : public ui::SelfClosingNote
{
    Q_OBJECT
public:
    explicit TfrmMsjSilindi(QWidget *owner = nullptr);
    ~TfrmMsjSilindi() override;
};

class TfrmExcelGonder : public ui::SelfClosingNote
{
    Q_OBJECT
public:
    explicit TfrmExcelGonder(QWidget *owner = nullptr);
    ~TfrmExcelGonder() override;
};

class TfrmMsjKaydedilmedi : public ui::WaitingWarning
{
    Q_OBJECT
public:
    explicit TfrmMsjKaydedilmedi(QWidget *owner = nullptr);
    ~TfrmMsjKaydedilmedi() override;
};

extern TfrmMsjKaydedildi *frmMsjKaydedildi;
extern TfrmMsjSilindi *frmMsjSilindi;
extern TfrmExcelGonder *frmExcelGonder;
extern TfrmMsjKaydedilmedi *frmMsjKaydedilmedi;

// Create the form owned by `owner`, size it (height x width) and show it modally; the call returns when the
// form has closed. The defaults are the entry forms' sizes. After the saved note the owner's window shows its
// amount boxes by their masks.
int MsjKaydedildiGoster(QWidget *owner = nullptr, int yukseklik = 70, int genislik = 250);
int MsjSilindiGoster(QWidget *owner = nullptr, int yukseklik = 70, int genislik = 250);
// `sebep` is the reason under "KAYDEDİLMEDİ" (another user changed the record, the database's own refusal ...);
// empty shows none.
int MsjKaydedilmediGoster(QWidget *owner = nullptr, int yukseklik = 160, int genislik = 500,
                          const QString &sebep = QString());
// `yer`: where the workbook was written, on a line under the note's text (the note widens to it).
int ExcelGonderGoster(QWidget *owner = nullptr, int yukseklik = 60, int genislik = 320, const QString &yer = QString());

// The main window's three message methods, with its own sizes (70 x 300, 160 x 500, 70 x 300).
int Kaydedildi(QWidget *anaForm = nullptr);
int Kaydedilmedi(QWidget *anaForm = nullptr);
int Silindi(QWidget *anaForm = nullptr);

} // namespace core
