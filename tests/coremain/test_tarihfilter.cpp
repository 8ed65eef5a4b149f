#include "core/uTarihFilter.h"
#include "coremain_util.h"

#include "platform/ui/dateedits.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace core;

namespace {

// A list form that opens the dialog, as the statements and lists do.
class Liste : public QWidget, public TarihFiltreHedefi
{
public:
    // The id goes to the base, which is what makes the form findable by bul while it lives. The
    // two date boxes are children of the widget, so Qt deletes them with it.
    explicit Liste(const QString &formId) : TarihFiltreHedefi(formId)
    {
        txtBasTarih = new ui::DateEdit(this);
        txtBitTarih = new ui::DateEdit(this);
    }
    ui::DateEdit *basTarihKutusu() const override { return txtBasTarih; }
    ui::DateEdit *bitTarihKutusu() const override { return txtBitTarih; }
    void tarihFiltreYenile() override
    {
        // The dates are copied at the moment of the call. A refresh made before the new dates were
        // written would leave the old range here, even though the boxes look right afterwards.
        ++yenilenme;
        yenilemedeBas = txtBasTarih->date();
        yenilemedeBit = txtBitTarih->date();
    }

    ui::DateEdit *txtBasTarih;
    ui::DateEdit *txtBitTarih;
    int yenilenme = 0;
    QDate yenilemedeBas, yenilemedeBit;
};

// Kept at namespace scope so that the callbacks, which capture nothing, can use them too.
const QDate d1(2026, 1, 5), d2(2026, 3, 31);

TEST(TarihFilter, ListeleWritesTheOpenersDatesAndRefreshesTheStatements)
{
    Liste ekstre(QStringLiteral("frmCariHarList"));
    ekstre.txtBasTarih->setDate(d1);
    ekstre.txtBitTarih->setDate(d2);
    // Armed before ac, because the modal dialog keeps control until it is closed and nothing after
    // ac could reach it.
    coremain::whenModal("core::TfrmTarihFilter", [](QWidget *w) {
        auto *dlg = static_cast<TfrmTarihFilter *>(w);
        // The global points to the dialog only while it is open; after ac it is expected to be
        // null again.
        EXPECT_EQ(dlg, frmTarihFilter);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Tarih Aralığı Belirle"));
        EXPECT_EQ(dlg->FormID->text(), QStringLiteral("frmCariHarList"));
        EXPECT_EQ(dlg->txtBasTarih->date(), d1) << "the opener's range is offered";
        EXPECT_EQ(dlg->txtBitTarih->date(), d2);
        dlg->txtBasTarih->setDate(QDate(2026, 2, 1));
        dlg->txtBitTarih->setDate(QDate(2026, 2, 28));
        dlg->btnTarihAraligi->click();
    });
    TfrmTarihFilter::ac(ekstre);
    EXPECT_EQ(frmTarihFilter, nullptr);
    EXPECT_EQ(ekstre.txtBasTarih->date(), QDate(2026, 2, 1));
    EXPECT_EQ(ekstre.txtBitTarih->date(), QDate(2026, 2, 28));
    EXPECT_EQ(ekstre.yenilenme, 1);
    EXPECT_EQ(ekstre.yenilemedeBas, QDate(2026, 2, 1)) << "the refresh sees the new dates";
    EXPECT_EQ(ekstre.yenilemedeBit, QDate(2026, 2, 28));
}

TEST(TarihFilter, FiltreIptalClearsBothAndRefreshes)
{
    Liste ekstre(QStringLiteral("frmKasaHarList"));
    ekstre.txtBasTarih->setDate(d1);
    ekstre.txtBitTarih->setDate(d2);
    // Cancelling the filter is an action of its own: both dates become null and the list is still
    // refreshed, now without a range.
    coremain::whenModal("core::TfrmTarihFilter",
                        [](QWidget *w) { static_cast<TfrmTarihFilter *>(w)->btnFiltreIptal->click(); });
    TfrmTarihFilter::ac(ekstre);
    EXPECT_TRUE(ekstre.txtBasTarih->isNull());
    EXPECT_TRUE(ekstre.txtBitTarih->isNull());
    EXPECT_EQ(ekstre.yenilenme, 1);

    // Esc goes through the cancel button.
    ekstre.txtBasTarih->setDate(d1);
    // Both dates are filled again, so the null dates below can only come from this second dialog.
    ekstre.txtBitTarih->setDate(d2);
    coremain::whenModal("core::TfrmTarihFilter",
                        [](QWidget *w) { QTest::keyClick(static_cast<TfrmTarihFilter *>(w)->txtBasTarih, Qt::Key_Escape); });
    TfrmTarihFilter::ac(ekstre);
    EXPECT_TRUE(ekstre.txtBasTarih->isNull());
    EXPECT_TRUE(ekstre.txtBitTarih->isNull());
    // The same form is used for both dialogs, so the counter stands at 2: one refresh for the
    // button and one for Esc.
    EXPECT_EQ(ekstre.yenilenme, 2);
}

TEST(TarihFilter, WhichOpenersAreRefreshedAndWhichOnlyGetTheDates)
{
    // The flag says whether the id also gets a refresh. Rows with false still receive both dates,
    // but their counter must stay at 0.
    const struct
    {
        const char *formId;
        bool refreshed;
    } openers[] = {
        {"frmCariHarList", true},     {"frmBnkHesapHareket", true}, {"frmKasaHarList", true},
        {"frmTekSipListesi", true},   {"frmStokHareket", true},     {"frmCariStokToplam", true},
        {"frmHareketListesi", false}, {"frmFaturaListe", false},    {"frmHizFaturaList", false},
        {"frmCekListesi", false},     {"frmSenetListesi", false},   {"frmGunSonu", false},
    };
    for (const auto &o : openers) {
        SCOPED_TRACE(o.formId);
        // A new form for each row starts its counter at 0, and the form of the previous row is
        // already gone.
        Liste liste(QString::fromLatin1(o.formId));
        coremain::whenModal("core::TfrmTarihFilter", [](QWidget *w) {
            auto *dlg = static_cast<TfrmTarihFilter *>(w);
            dlg->txtBasTarih->setDate(d1);
            dlg->txtBitTarih->setDate(d2);
            dlg->btnTarihAraligi->click();
        });
        TfrmTarihFilter::ac(liste);
        EXPECT_EQ(liste.txtBasTarih->date(), d1);
        EXPECT_EQ(liste.txtBitTarih->date(), d2);
        EXPECT_EQ(liste.yenilenme, o.refreshed ? 1 : 0);
    }
}

TEST(TarihFilter, AnUnlistedFormIdTouchesNoForm)
{
    // This form derives from the same base as the others, so its id alone keeps the dialog from
    // writing to it.
    Liste yabanci(QStringLiteral("frmNotListesi"));
    yabanci.txtBasTarih->setDate(d1);
    yabanci.txtBitTarih->setDate(d2);
    coremain::whenModal("core::TfrmTarihFilter", [](QWidget *w) {
        auto *dlg = static_cast<TfrmTarihFilter *>(w);
        // A date differing from the opener's is set, so a wrong write-back would show.
        dlg->txtBasTarih->setDate(QDate(2020, 1, 1));
        dlg->btnTarihAraligi->click();
    });
    TfrmTarihFilter::ac(yabanci);
    EXPECT_EQ(yabanci.txtBasTarih->date(), d1);
    EXPECT_EQ(yabanci.txtBitTarih->date(), d2);
    EXPECT_EQ(yabanci.yenilenme, 0);
}

TEST(TarihFilter, ClosingTheWindowLeavesTheOpenerAsItWas)
{
    Liste ekstre(QStringLiteral("frmCariHarList"));
    ekstre.txtBasTarih->setDate(d1);
    ekstre.txtBitTarih->setDate(d2);
    coremain::whenModal("core::TfrmTarihFilter", [](QWidget *w) {
        auto *dlg = static_cast<TfrmTarihFilter *>(w);
        dlg->txtBasTarih->setDate(QDate(2020, 1, 1));
        // Closing the window is neither Listele nor cancel: the edited start date is dropped, the
        // range is not cleared and no refresh runs.
        dlg->close();
    });
    TfrmTarihFilter::ac(ekstre);
    EXPECT_EQ(ekstre.txtBasTarih->date(), d1);
    EXPECT_EQ(ekstre.txtBitTarih->date(), d2);
    EXPECT_EQ(ekstre.yenilenme, 0);
}

TEST(TarihFilter, ATypedStartDateAloneGivesAOneDayRangeOnEnter)
{
    Liste ekstre(QStringLiteral("frmStokHareket"));
    ekstre.txtBasTarih->setDate(d1); // only one of the two: the dialog starts at today
    coremain::whenModal("core::TfrmTarihFilter", [](QWidget *w) {
        auto *dlg = static_cast<TfrmTarihFilter *>(w);
        EXPECT_EQ(dlg->txtBasTarih->date(), QDate::currentDate());
        EXPECT_EQ(dlg->txtBitTarih->date(), QDate::currentDate());
        dlg->txtBasTarih->setFocus();
        dlg->txtBasTarih->selectAll();
        // With the old text selected, the typed date replaces it. The end date is never touched
        // here, yet it must come back as 15.07.2026 too.
        QTest::keyClicks(dlg->txtBasTarih, QStringLiteral("15.07.2026"));
        QTest::keyClick(dlg->txtBasTarih, Qt::Key_Return); // Listele runs when Enter is released
    });
    TfrmTarihFilter::ac(ekstre);
    EXPECT_EQ(ekstre.txtBasTarih->date(), QDate(2026, 7, 15));
    EXPECT_EQ(ekstre.txtBitTarih->date(), QDate(2026, 7, 15));
    EXPECT_EQ(ekstre.yenilenme, 1) << "one Enter, one refresh";
}

TEST(TarihFilter, TheEndMayComeBeforeTheStartAndATypedEndWins)
{
    Liste ekstre(QStringLiteral("frmBnkHesapHareket"));
    coremain::whenModal("core::TfrmTarihFilter", [](QWidget *w) {
        auto *dlg = static_cast<TfrmTarihFilter *>(w);
        // The start is 31 March and the typed end is 5 January. The pair must come back in that
        // order, neither swapped nor with the end pulled up to the start.
        dlg->txtBasTarih->setDate(d2);
        dlg->txtBitTarih->setFocus();
        dlg->txtBitTarih->selectAll();
        QTest::keyClicks(dlg->txtBitTarih, QStringLiteral("05.01.2026")); // typed, not yet left
        // A click from code does not move the focus, so the box still holds unfinished typing when
        // the range is read.
        dlg->btnTarihAraligi->click();
    });
    TfrmTarihFilter::ac(ekstre);
    EXPECT_EQ(ekstre.txtBasTarih->date(), d2);
    EXPECT_EQ(ekstre.txtBitTarih->date(), d1);
}

TEST(TarihFilter, AClosedOpenerIsNoLongerFound)
{
    // Held by pointer so that the form can be destroyed in the middle of the test. The lookup also
    // has to ignore the spaces around the id.
    auto liste = std::make_unique<Liste>(QStringLiteral("frmGunSonu"));
    EXPECT_EQ(TarihFiltreHedefi::bul(QStringLiteral(" frmGunSonu ")), liste.get());
    liste.reset();
    EXPECT_EQ(TarihFiltreHedefi::bul(QStringLiteral("frmGunSonu")), nullptr);
}

} // namespace
