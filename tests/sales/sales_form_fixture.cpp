/*
 * Builds the data and the helpers for tests that work on the invoice screen itself. SetUp fills
 * the database first, then refreshes the cash and bank lookups, then sets the session defaults; a
 * form opened after that finds all three in step. Tests open a document with yeniHesapli, type
 * barcodes with okut and read line cells with hucre. The two secilecek methods are queued before
 * the action that opens a picker and answer it from inside its event loop.
 */
#include "tests/sales/sales_form_fixture.h"

#include "accounts/ekstreacici.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "app/altsistemler.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/session.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "sales/uFatura.h"
#include "stock/uStokListeModal.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace test {

void SalesFormTest::SetUp()
{
    StockTest::SetUp();
    app::altSistemleriKaydet();
    kasik = kart(QStringLiteral("KAŞIK"), QStringLiteral("KSK-1"), QStringLiteral("123"));
    fiyat(kasik, QStringLiteral("Toptan"), QStringLiteral("V"), 10, 15);
    catal = kart(QStringLiteral("ÇATAL"), QStringLiteral("CTL-1"), QStringLiteral("1234"), 6);
    fiyat(catal, QStringLiteral("Toptan"), QStringLiteral("V"), 4, 7);
    peynir = kart(QStringLiteral("PEYNİR"), QStringLiteral("PYN-1"), QStringLiteral("12345"));
    fiyat(peynir, QStringLiteral("Toptan"), QStringLiteral("V"), 200, 260);
    ekmek = kart(QStringLiteral("EKMEK"), QStringLiteral("EKM-1"), QStringLiteral("555"));
    fiyat(ekmek, QStringLiteral("Toptan"), QStringLiteral("V"), 3, 5);
    // The cards carry no VAT on their net prices here: VAT group 1 at 0 keeps the figures plain.
    exec(QStringLiteral("UPDATE TBLSTOKKDV SET KDVORAN=0 WHERE ID=1"));
    alici = cari(QStringLiteral("ALICI TİCARET"), QStringLiteral("İZMİR"));
    kasa = insertId(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM) VALUES "
                                   "('KS00001','MERKEZ KASA','','Varsayılan') RETURNING ID"));
    hesap = insertId(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KESORAN, KAYITDURUM) VALUES "
                                    "('HS00001', 'ZİRAAT', 2, 'Varsayılan') RETURNING ID"));
    // The cash box and the bank account went in by plain SQL, so the cashbank module is told to
    // read them again; its lookups could otherwise still hold an earlier test's rows.
    cashbank::kasaLookupYenile();
    cashbank::kasaVarsayilanYenile();
    cashbank::hesapKartiYazildi();
    // The defaults are the ids just inserted, so this has to follow the inserts.
    core::session().VarsayilanKasaID = kasa;
    core::session().VarsayilanHesapID = hesap;
}

qint64 SalesFormTest::cari(const QString &unvan, const QString &il)
{
    // Accounts made here all share the code 'CR', so tests tell them apart by the returned id or
    // the title.
    return insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, FATURAADRESI, IL, ILCE, VERGIDAIRE, "
                                   "VERGINO, KAYITDURUMU) VALUES ('CR', :U, 'KONAK', :IL, 'KONAK', 'KARŞIYAKA', '123', "
                                   "'Aktif') RETURNING ID"),
                    {{QStringLiteral("U"), unvan}, {QStringLiteral("IL"), il}});
}

sales::TfrmFatura *SalesFormTest::yeniHesapli(const QString &tur, qint64 cariId)
{
    // tur has to be a kind that faturaTuru knows, since the result is dereferenced at once.
    const accounts::FaturaTuru *t = accounts::faturaTuru(tur);
    return sales::yeniFatura(nullptr, accounts::yeniFaturaAlanlari(*t, cariId));
}

void SalesFormTest::okut(sales::TfrmFatura *f, const QString &barkod)
{
    f->txtBarkodOkut->setText(barkod);
    QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
}

QVariant SalesFormTest::hucre(sales::TfrmFatura *f, int satir, const char *alan)
{
    return f->stokSatirlari().value(satir, QString::fromLatin1(alan));
}

void SalesFormTest::secilecekStok(qint64 stokId)
{
    // A zero timer fires at the next turn of the event loop, which should be the picker's own.
    // Call this directly before the action that opens the picker: if events are processed earlier,
    // no modal window is up and the assertion fails.
    QTimer::singleShot(0, [stokId] {
        auto *p = qobject_cast<stock::TfrmStokListeModal *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        ui::GridView *v = p->grStokModal->view();
        // View rows can differ in order from data rows, so each is mapped through dataRow before
        // its ID is compared. The item must be in the list: without a match the focus does not
        // move, and the row focused before is the one taken.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QStringLiteral("ID")).toLongLong() == stokId)
                p->grStokModal->setFocusedRow(r);
        p->barKaydiAlClick();
    });
}

void SalesFormTest::secilecekCari(qint64 cariId)
{
    // Queued under the same condition as in secilecekStok: the account picker must be the next
    // thing to run an event loop.
    QTimer::singleShot(0, [cariId] {
        auto *p = qobject_cast<accounts::TfrmCariListEkstre *>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        ui::GridView *v = p->cxGrid1->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->data()->value(v->dataRow(r), QStringLiteral("ID")).toLongLong() == cariId)
                p->cxGrid1->setFocusedRow(r);
        p->barKaydiAlClick();
    });
}

} // namespace test
