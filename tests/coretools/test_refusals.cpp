// A tool screen's write refused inside its transaction says why under "KAYDEDİLMEDİ": the row it changes gone
// since it was loaded, or a value it cannot store.

#include "tests/coretools/tools_fixture.h"

#include "core/saveprotocol.h"
#include "core/uHatirlatma.h"
#include "core/uKesinlestirme.h"
#include "core/uKullanicilar.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>

namespace tools {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class RefusalTest : public ToolsTest
{};

// Each case brings one screen to a write that must be refused, and the loop at the end checks
// title and reason the same way for all.
TEST_F(RefusalTest, EachToolScreensRefusedWriteShowsItsReason)
{
    struct Case
    {
        const char *what;
        // Does the whole scenario up to the refused write. A failed ASSERT inside leaves only the
        // lambda; the loop then stops if no message was shown.
        std::function<void()> act;
        QString reason;
    };
    // Keeps the forms alive after act returns. The reminder window is not held here, because the
    // program opens it and keeps the pointer itself.
    std::vector<std::shared_ptr<QWidget>> forms;
    const Case cases[] = {
        {"record lock without an end date",
         [&] {
             auto f = std::make_shared<core::TfrmKesinlestirme>(anaForm.get());
             forms.push_back(f);
             f->FormShow();
             f->txtBitisTarih->clear();
             f->barKaydet->trigger();
         },
         QStringLiteral("Tarih Bilgisi Olmalıdır")},
        {"record lock row deleted since the load",
         [&] {
             exec(QStringLiteral("INSERT INTO TBLKESINLESTIR (BASLAMATARIH,BITISTARIH,DURUM) VALUES "
                                 "('2026-01-01','2026-03-31','Pasif')"));
             auto f = std::make_shared<core::TfrmKesinlestirme>(anaForm.get());
             forms.push_back(f);
             f->FormShow();
             // A filled Edit1 shows that the form loaded the row, so the save below tries to
             // change that row and finds it gone.
             ASSERT_FALSE(f->Edit1->text().isEmpty());
             exec(QStringLiteral("delete from TBLKESINLESTIR"));
             f->barKaydet->trigger();
         },
         core::KayitSilinmisMesaji},
        {"user deleted since the load",
         [&] {
             exec(QStringLiteral("INSERT INTO TBLKULLKAYIT (KULLANICIADI,TURU,EKLE,DUZENLE,SIL,OKUMA) VALUES "
                                 "('Mehmet','Kullanıcı',0,0,0,0)"));
             auto f = std::make_shared<core::TfrmKullanicilar>(anaForm.get());
             forms.push_back(f);
             const ui::GridView *v = f->cxGrid1DBTableView1->view();
             // The row is searched by name, since the grid may list other users; -1 means that
             // Mehmet was not found.
             int row = -1;
             for (int r = 0; r < v->rowCount(); ++r)
                 if (v->value(r, v->columnIndex(QStringLiteral("KULLANICIADI"))).toString() == QLatin1String("Mehmet"))
                     row = r;
             ASSERT_GE(row, 0);
             f->cxGrid1DBTableView1->setFocusedRow(row);
             // The user must be selected before the delete, or the form would have no loaded
             // record to save.
             f->kullaniciSec(row);
             exec(QStringLiteral("delete from TBLKULLKAYIT where KULLANICIADI='Mehmet'"));
             f->barKaydet->trigger();
         },
         core::KayitSilinmisMesaji},
        {"reminder settled after its movement was deleted",
         [&] {
             exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID,CARIKOD,UNVANSIRKET) VALUES (1,'CR1','ALFA LTD')"));
             exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,HRKKOD,TARIH,BORC,DOVIZ,ISLEMTIPI,VADESI,VADEDRM) "
                                 "VALUES (1,'CH1','2026-03-01',100,'TL','BD','2026-04-10','D')"));
             ASSERT_TRUE(anaForm->girisTikla(QStringLiteral("barHatirlatmalar")));
             core::TfrmHatirlatmalar *f = core::frmHatirlatmalar;
             ASSERT_TRUE(f);
             f->grBorcDBTableView1->table()->setFocus();
             f->grBorcDBTableView1->setFocusedRow(0);
             exec(QStringLiteral("delete from TBLCARIHAR"));
             // The answer has to be queued before the trigger, because the confirmation is asked
             // while the action runs.
             messages->queueAnswer(QMessageBox::Yes);
             f->barOnayla->trigger();
         },
         core::KayitSilinmisMesaji},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so that a message from the one before cannot satisfy the checks. Only
        // the last message is compared, as the reminder case also asks a question first.
        messages->clear();
        c.act();
        ASSERT_FALSE(messages->messages().isEmpty());
        EXPECT_EQ(messages->lastText(), QStringLiteral("KAYDEDİLMEDİ"));
        EXPECT_EQ(messages->messages().constLast().detail, c.reason);
    }
}

} // namespace
} // namespace tools
