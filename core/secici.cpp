/*
 * Keeps one shared table of picker openers, which registration fills or clears and opening
 * consults before running the entry.
 */
#include "core/secici.h"

#include "core/okumayetkisi.h"

#include <QHash>

#include <utility>

namespace core {

namespace {

QHash<int, SeciciAcici> &acicilar()
{
    static QHash<int, SeciciAcici> a;
    return a;
}

} // namespace

void seciciKaydet(Secici secici, SeciciAcici acici)
{
    if (acici)
        acicilar().insert(int(secici), std::move(acici));
    else
        acicilar().remove(int(secici));
}

bool seciciVar(Secici secici) { return acicilar().contains(int(secici)); }

SecilenSatir seciciAc(Secici secici, QWidget *hedef, const QString &rol)
{
    const auto it = acicilar().constFind(int(secici));
    // An unregistered picker returns empty before the read right is even asked.
    if (it == acicilar().constEnd() || !OkumaYetkisiKontrol())
        return {};
    // Running a copy keeps the callable alive if that registration replaces this entry or rehashes
    // the table.
    const SeciciAcici acici = *it; // the picker may register openers itself
    return acici(hedef, rol);
}

} // namespace core
