// Two stations on one server database: a document the other computer deleted after this computer's receipt list
// read it opens nothing from the list, which says the document is gone and takes its row out.

#include "core/session.h"
#include "core/uDmDac.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "sales/uFatura.h"
#include "sales/uFaturaListe.h"
#include "stock/uStokFisi.h"
#include "tests/support/app/istasyon_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

using namespace sales;

namespace {

// The base fixture supplies two stations on one database: the list under test runs on this
// computer, and `b` is the other one. A test writes headers with `belge`, opens the list, removes
// a document with `digerindeSil`, then uses `odakla` to act on the stale row.
class FaturaListeIstasyonTest : public test::IstasyonTest
{
protected:
    // Windows close first, while what the base TearDown takes away is still there for them.
    void TearDown() override
    {
        closeWindows();
        IstasyonTest::TearDown();
    }
    // Writes a bare header without lines and returns its new ID. `tipi` goes to TIPI and `tur` to
    // ISLEMTIPI, the reverse of the column order. `kod` is read as Latin-1, so keep it to plain
    // letters.
    qint64 belge(const char *tipi, const char *tur, const char *kod, const QTime &saat)
    {
        const qint64 id = insertId(QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, SAAT, FATURATARIH, "
                                                  "ISLEMTIPI, TIPI, FIRMAADI, DOVIZ, GCKOD) VALUES (1, :K, CURRENT_DATE, "
                                                  ":S, CURRENT_DATE, :IT, :TP, 'FİRMA', 'TL', 'C') RETURNING ID"),
                                   {{QStringLiteral("K"), QString::fromLatin1(kod)},
                                    {QStringLiteral("S"), saat},
                                    {QStringLiteral("IT"), QString::fromLatin1(tur)},
                                    {QStringLiteral("TP"), QString::fromLatin1(tipi)}});
        return id;
    }
    // The other computer deletes the document through its own connection; nothing of it is announced here.
    void digerindeSil(qint64 id)
    {
        // The lines go before their header, and the commit is what makes both deletions visible to
        // this computer's connection.
        const core::Params p = {{QStringLiteral("F"), id}};
        b->remove(QStringLiteral("delete from TBLFATURAHAR where FATID=:F"), p);
        b->remove(QStringLiteral("delete from TBLFATURABAS where ID=:F"), p);
        b->FDTransSORGU.commit();
    }
    // Finds the document by ID, not by position, as `dataRow` turns each view row into its row in
    // the data. False means the list no longer holds it, so the tests also use this to check that
    // a row went.
    static bool odakla(TfrmFaturaListe *l, qint64 id)
    {
        const ui::GridView *v = l->grFatura->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (l->belgeler()->rowSet().value(v->dataRow(r), QStringLiteral("ID")).toInt64() == id) {
                l->grFatura->setFocusedRow(r);
                return true;
            }
        return false;
    }
};

TEST_F(FaturaListeIstasyonTest, ADocumentDeletedOnTheOtherComputerOpensNothing)
{
    const qint64 fatura = belge("CF", "SF", "FATURA", QTime(10, 0));
    const qint64 fis = belge("SF", "SGF", "FIS", QTime(9, 0));
    const qint64 kalan = belge("SF", "SCF", "KALAN", QTime(8, 0));
    TfrmFaturaListe *l = faturaListesiAc();
    ASSERT_NE(l, nullptr);
    l->show();
    QApplication::processEvents();
    ASSERT_EQ(l->belgeler()->rowCount(), 3);

    // The invoice through "Düzenle", the stock slip through "Sil".
    const struct
    {
        qint64 id;
        const char *kod;
        bool silme;
    } silinenler[] = {{fatura, "FATURA", false}, {fis, "FIS", true}};
    for (const auto &s : silinenler) {
        SCOPED_TRACE(s.kod);
        digerindeSil(s.id);
        ASSERT_TRUE(odakla(l, s.id));
        messages->clear();
        const int pencereler = QApplication::topLevelWidgets().size();
        // Both form pointers are cleared in each round, so a non-null one afterwards can come only
        // from this click.
        frmFatura = nullptr;
        stock::frmStokFisi = nullptr;
        s.silme ? l->barSilClick() : l->barDuzenleClick();
        EXPECT_EQ(QApplication::topLevelWidgets().size(), pencereler) << "nothing opens";
        EXPECT_EQ(frmFatura, nullptr);
        EXPECT_EQ(stock::frmStokFisi, nullptr);
        EXPECT_EQ(messages->lastText(), belgeSilinmisMesaji(QString::fromLatin1(s.kod)));
        EXPECT_FALSE(odakla(l, s.id)) << "its row goes";
    }
    // The document still there opens.
    ASSERT_TRUE(odakla(l, kalan));
    // The loop left `frmStokFisi` null, so the form found here was opened by this click.
    l->barDuzenleClick();
    ASSERT_NE(stock::frmStokFisi, nullptr);
    EXPECT_EQ(stock::frmStokFisi->EditStokFisID->text().toLongLong(), kalan);
}

} // namespace
