#pragma once

// The warehouses editor (TBLSTOKDEPO): name, location and state over the list. One warehouse is the default
// ("Varsayılan"): saving another as the default turns the former into "Diğer"; the session's
// VarsayilanDepoAdi follows every save and delete. Non-modal, single instance (frmStokDepo).

#include "core/uAdTanim.h"

namespace ui {
class ComboBox;
} // namespace ui

namespace stock {

// txtAd is txtDepoAdi.
class TfrmStokDepo : public core::TfrmAdTanim
{
    Q_OBJECT
public:
    explicit TfrmStokDepo(QWidget *owner = nullptr);
    ~TfrmStokDepo() override;

    ui::TextEdit *txtDepoAdi = nullptr;
    ui::TextEdit *txtDepoYeri = nullptr;
    ui::ComboBox *txtKayitDurumu = nullptr;

protected:
    bool kayitOncesi() override;
    void kayitIstegi(core::SaveRequest &r) override;
    void yaz(core::SaveWriter &w) override;
    void kayitSonrasi(core::SaveOutcome o) override;
    // The last warehouse stays.
    bool silinebilir() override;
    void silmeSonrasi(core::SaveOutcome o) override;
    void satirDoldur(const ui::GridView &v, int row) override;
    void kutulariTemizle(bool yeni) override;

private:
    void varsayilaniYenile();
};

extern TfrmStokDepo *frmStokDepo;
// Creates the editor owned by the main window while none is open, else brings it to the front; nullptr when the
// read right refuses it.
TfrmStokDepo *stokDepoAc();

// The name of the warehouse marked "Varsayılan" into the session (empty when none); returned too.
QString varsayilanDepoYenile(core::TfrmDmDac &dm);

} // namespace stock
