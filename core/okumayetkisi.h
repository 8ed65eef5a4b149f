#pragma once

// The read right (YetkiOkuma): a user without it opens no screen that shows stored records. The command
// catalogue checks it for every command that shows them; the openers of a stored record (a card or a
// movement opened for editing, the account picker, the prints of lists and statements) call the check
// themselves, so that a way round the menu does not get round the right.

#include <QHash>
#include <QDialog>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

namespace core {

inline const QString OkumaYetkisiMesaji = QStringLiteral("Kayıt OKUMA Yetkisine Sahip Değilsiniz..");
inline const QString OkumaYetkisiBasligi = QStringLiteral("Kayıt Okuma");

// True when the logged-in user may read stored records (YetkiOkuma is 1). Nobody logged in has no right.
bool OkumaYetkisiVar();
// The same, and without the right shows the refusal (OK) the way the add, edit and delete rights refuse.
bool OkumaYetkisiKontrol();

// For a window that shows stored records whoever opens it (a name list, a picker): its exec() and
// setVisible(true) ask here first. Without the right the refusal is shown, nothing is shown, and a window that
// frees itself on close is freed.
bool OkumaYetkisiPencereKontrol(QWidget *window);

// The openers a list or statement runs for its focused row, by name (the statement, the totals windows, the
// entry forms of other subsystems). Each is registered saying whether its screen shows stored records, and
// that is the default, so forgetting to say so errs on the safe side; calistir() passes the read check before such
// an opener, the one way a list's own buttons open anything.
template <class... Args>
class AciciListesi
{
public:
    using Acici = std::function<void(Args...)>;

    // An empty opener removes the name.
    void kaydet(const QString &ad, Acici acici, bool kayitGosterir = true)
    {
        if (acici)
            m_acicilar.insert(ad, Kayit{std::move(acici), kayitGosterir});
        else
            m_acicilar.remove(ad);
    }
    bool var(const QString &ad) const { return m_acicilar.contains(ad); }
    // False, and nothing opens, for a name without an opener or when the read right refuses it.
    bool calistir(const QString &ad, Args... args) const
    {
        const auto it = m_acicilar.constFind(ad);
        if (it == m_acicilar.constEnd())
            return false;
        if (it->kayitGosterir && !OkumaYetkisiKontrol())
            return false;
        const Acici a = it->acici; // the opener may register or remove openers itself
        a(std::forward<Args>(args)...);
        return true;
    }

private:
    struct Kayit
    {
        Acici acici;
        bool kayitGosterir = true;
    };
    QHash<QString, Kayit> m_acicilar;
};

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
