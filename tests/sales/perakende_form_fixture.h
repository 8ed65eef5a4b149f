#pragma once

#include "tests/sales/sales_form_fixture.h"

#include <functional>

namespace sales {
class TfrmPerakende;
}

namespace test {

// The sales form fixture with "Perakende" price rows (spoon 20, fork 8, cheese 300; the bread has none), the
// retail options off and a quick-sale screen to drive.
class PerakendeFormTest : public SalesFormTest
{
protected:
    void SetUp() override;

    sales::TfrmPerakende *yeniFis();
    static void okut(sales::TfrmPerakende *f, const QString &barkod);
    static QVariant hucre(sales::TfrmPerakende *f, int satir, const char *alan);
    // Clicks a line button of the grid ("btnMiktarAyarla", "btnFiyatAyarla", "btnIskontoAyarla", "btnKayitSil")
    // in the row shown at `satir` (the focused one when -1), the screen shown; a hidden button column is shown
    // first as the column menu does. A slip without lines has no button to click: nothing happens.
    static void dugme(sales::TfrmPerakende *f, const char *kolon, int satir = -1);
    // Runs `adim` on the modal window as soon as it is shown (then the test's call returns).
    static void modalda(const std::function<void(QWidget *)> &adim);
};

} // namespace test
