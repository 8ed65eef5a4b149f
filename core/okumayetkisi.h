#pragma once

// The read right (YetkiOkuma): a user without it opens no screen that shows stored records. The command
// catalogue checks it for every command that shows them; the openers of a stored record (a card or a
// movement opened for editing, the account picker, the prints of lists and statements) call the check
// themselves, so that a way round the menu does not get round the right.

#include <QDialog>
#include <QString>

namespace core {

inline const QString OkumaYetkisiMesaji = QStringLiteral("Kayıt OKUMA Yetkisine Sahip Değilsiniz..");
inline const QString OkumaYetkisiBasligi = QStringLiteral("Kayıt Okuma");

// True when the logged-in user may read stored records (YetkiOkuma is 1). Nobody logged in has no right.
bool OkumaYetkisiVar();
// The same, and without the right shows the refusal (OK) the way the add, edit and delete rights refuse.
bool OkumaYetkisiKontrol();

// A picker that lists stored records: for a user without the read right it shows the refusal instead of
// itself (modal or not) and goes away; exec() then returns Rejected.
class OkumaKontrolluDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    int exec() override;
    void setVisible(bool visible) override;
};

// The reminders window after the login: wired into the main window's creation in place of the plain
// start-up of the reminders. The hidden window is made as before; when the main window is shown after a
// login without the read right, the hidden window is dropped before anything can show it.
void HatirlatmaOkumaKontrollu();

} // namespace core
