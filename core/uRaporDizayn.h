#pragma once
// "Rapor Dizayn": a narrow window listing every template by area; an item opens the report designer
// on its template and saves back to the same file.
#include <QWidget>
#include <functional>

namespace report {
class Designer;
}
namespace ui {
class NavBar;
}

namespace core {

class TfrmRaporDizayn : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRaporDizayn(QWidget *owner = nullptr);
    ~TfrmRaporDizayn() override;

    ui::NavBar *navBar() const { return m_nav; }
    // Shows the designer modally; tests put their own look at the designer here.
    static std::function<void(report::Designer &)> showDesigner;

    // The one handler of all items: clear the item's component, load its template (a missing file
    // gives an empty report) and design it.
    void NavItemClick(const QString &itemName);

private:
    void FormCreate();
    ui::NavBar *m_nav = nullptr;
};

extern TfrmRaporDizayn *frmRaporDizayn;

// The main menu's "Rapor Dizayn": creates the window when there is none, shows it modeless and
// brings it to the front in every case.
TfrmRaporDizayn *openRaporDizayn(QWidget *mainWindow);

// Installs where the designer takes its rows from: each dataset a template names is filled from its
// data-module query on the open database (dates of the active period and the default currency where the
// query asks for them), so the preview shows real data. The program's start calls it.
void RaporDizaynVerileriniBagla();

} // namespace core
