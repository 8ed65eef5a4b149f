#pragma once

// The rates of the four VAT groups (TBLSTOKKDV): a chosen row's rate is edited; no row is added or deleted.
// Non-modal, owned by the main window (frmKdvOranlari).

#include "core/uAdTanim.h"

#include <optional>

namespace stock {

class TfrmKdvOranlari : public core::TfrmAdTanim
{
    Q_OBJECT
public:
    explicit TfrmKdvOranlari(QWidget *owner = nullptr);
    ~TfrmKdvOranlari() override;

    ui::TextEdit *txtKdvGrubu = nullptr; // read-only
    ui::TextEdit *txtKdvOrani = nullptr;

protected:
    // The edit right, and a row chosen.
    bool kayitOncesi() override;
    void yaz(core::SaveWriter &w) override;
    // The row stays loaded; the list shows the new rate.
    void kayitSonrasi(core::SaveOutcome o) override;
    void satirDoldur(const ui::GridView &v, int row) override;
    void kutulariTemizle(bool yeni) override;
    QWidget *ilkKutu() const override { return nullptr; }
};

extern TfrmKdvOranlari *frmKdvOranlari;

// A typed rate ("18", "18,5", "0.5") as a number; nothing for other text.
std::optional<double> kdvOraniOku(const QString &text);

} // namespace stock
