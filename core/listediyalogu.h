#pragma once

// A list shown as a modal dialog (the pickers): what such a dialog does the same way, once: its grid as the
// pickers show it, the grid layout file (restored at creation, saved once when it closes), Esc and "Kapat",
// the find panel, the refresh registration with the save protocol, the first read when first shown, and the
// read right before it shows (refused: nothing is shown and nothing read). A picker keeps its own layout,
// queries and what taking a row writes.

#include "core/formutils.h"
#include "core/okumayetkisi.h"
#include "core/secici.h"

#include <QString>
#include <QPointer>
#include <QStringList>

#include <stdexcept>
#include <string>


class QAction;

namespace ui {
class DataGrid;
}

namespace core {

class ListeDiyalogu : public OkumaKontrolluDialog
{
    Q_OBJECT
public:
    ~ListeDiyalogu() override;

    // The dialog's grid: the one the find panel works on.
    ui::DataGrid *anaGrid() const { return m_anaGrid; }

    // The one re-read of the dialog's rows; what the save protocol's refresh runs.
    virtual void barYenileClick() = 0;
    // "Kayıt Bul": hides the find panel when shown, else shows it (upper-case input) and focuses it.
    virtual void barKayitBulClick();

protected:
    // `ad` is the form name (frmStokListeModal), `baslik` the window title. The dialog frees itself on close.
    ListeDiyalogu(QWidget *owner, const QString &ad, const QString &baslik, Qt::WindowFlags bayraklar);

    // A read-only picker grid: 28-pixel rows under a 25-pixel header, no footer, filter buttons, navigator
    // "[RecordIndex] / [RecordCount]", find panel "BUL..." in upper case filtering after 500 ms, `ipucu` as
    // its tooltip. The first grid made is the main grid.
    ui::DataGrid *listeGridi(const QString &ad, const QString &ipucu);

    // Restores the grid's layout from its file (in the grid-layout folder) now, after its columns are set, and
    // saves it there once when the dialog closes or is destroyed.
    void yerlesimBagla(ui::DataGrid &grid, const QString &dosya);
    void yerlesimKaydet();

    // A save writing one of `tablolar` re-reads the dialog through barYenileClick.
    void yenilemeyeKaydol(const QStringList &tablolar);

    // Connects the bar buttons named as the base's commands (barYenile, barKayitBul, barKapat); call it once
    // the bar is made.
    void komutlariBagla();
    // The form's own action of that name (a bar button), else nullptr.
    QAction *eylem(const QString &ad) const;

    // Places the dialog in the middle of the main window; call it once its size is set.
    void anaFormaOrtala();

    // Runs once, the first time the dialog is shown (its first read, the find panel ...); never when the
    // read right refuses the showing.
    virtual void ilkGosterim() {}

    void showEvent(QShowEvent *e) override;
    // Esc is the dialog's own: a reject that closes it through closeEvent, which saves the layout.
    void closeEvent(QCloseEvent *e) override;

private:
    GridYerlesimleri m_yerlesimler;
    ui::DataGrid *m_anaGrid = nullptr;
    bool m_gosterildi = false;
};

// A picker's opener: shows picker `D` modally for `hedef`, set in the back-pointer named `rol` (one of `roller`),
// and gives the row it took (empty when none). An unknown role is a programming error.
template <class D, std::size_t N>
SecilenSatir secicidenSec(QWidget *hedef, const QString &rol,
                          const std::pair<const char *, QPointer<QWidget> D::*> (&roller)[N], const char *secici)
{
    QPointer<QWidget> D::*uye = nullptr;
    for (const auto &[ad, u] : roller)
        if (rol == QLatin1String(ad))
            uye = u;
    if (!uye)
        throw std::invalid_argument(std::string(secici) + ": unknown role " + rol.toStdString());
    SecilenSatir secilen;
    auto *p = new D(hedef);
    p->*uye = hedef;
    const QMetaObject::Connection c =
        QObject::connect(p, &D::satirAlindi, p, [&secilen](const SecilenSatir &s) { secilen = s; });
    QPointer<D> kalan = p;
    p->exec();
    if (kalan) // a picker that frees itself on close may still be waiting for its deletion
        QObject::disconnect(c);
    return secilen;
}

} // namespace core
