/*
 * Drives the service invoice form the way a user would, through its buttons and handlers, and
 * reads the ledgers afterwards. SetUp inserts the cards and units, refreshes the cash and bank
 * modules and sets the session defaults before a test opens a form. A test then typically calls
 * yeni, satirYaz, perhaps kapali, and kaydet, and passes the result of id to postingler or
 * postingSayisi.
 */
#include "tests/services/hizform_fixture.h"

#include "app/altsistemler.h"
#include "cashbank/banka.h"
#include "cashbank/kasa.h"
#include "core/session.h"
#include "platform/ui/combos.h"
#include "platform/ui/groups.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "services/uHizFatura.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QLineEdit>

namespace test {

void HizFormTest::SetUp()
{
    StockTest::SetUp();
    app::altSistemleriKaydet();
    cariId = insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, FATURAADRESI, IL, ILCE, VERGIDAIRE, "
                                     "VERGINO, KAYITDURUMU) VALUES ('CR1', 'ALICI TİCARET', 'KONAK', 'İZMİR', 'KONAK', "
                                     "'KARŞIYAKA', '123', 'Aktif') RETURNING ID"));
    kasa = insertId(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM) VALUES "
                                   "('KS00001','MERKEZ KASA','','Varsayılan') RETURNING ID"));
    kasa2 = insertId(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD,KASAADI,ACIKLAMA,KAYITDURUM) VALUES "
                                    "('KS00002','ŞUBE KASA','','Diğer') RETURNING ID"));
    hesap = insertId(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KESORAN, KAYITDURUM) VALUES "
                                    "('HS00001', 'ZİRAAT', 2, 'Varsayılan') RETURNING ID"));
    for (const char *b : {"ADET", "SAAT", "METREKARE-TÜL"})
        exec(QStringLiteral("INSERT INTO TBLSTOKBIRIM (BIRIMADI) VALUES (:B)"), {{QStringLiteral("B"), QString::fromUtf8(b)}});
    // The cards above were inserted by plain SQL, past the card forms, so the cash and bank
    // modules are told about them here. These calls have to stay after the inserts.
    cashbank::kasaLookupYenile();
    cashbank::kasaVarsayilanYenile();
    cashbank::hesapKartiYazildi();
    // The session's defaults are the cards marked "Varsayılan". kasa2 is left out of them, so a
    // test can choose a cash box that differs from the default.
    core::session().VarsayilanKasaID = kasa;
    core::session().VarsayilanHesapID = hesap;
}

services::TfrmHizFatura *HizFormTest::yeni(const QString &islemTipi, qint64 cari, bool carisiz)
{
    // The last two arguments change places here: this method takes the account before the flag,
    // the called function the flag before the account. A bool and a qint64 convert into each other
    // silently, so a mix-up would still compile.
    return services::yeniHizFatura(nullptr, islemTipi, carisiz, cari);
}

void HizFormTest::satirYaz(services::TfrmHizFatura *f, const QString &cins, double miktar, double fiyat,
                           double iskonto, double kdv)
{
    f->barKayitEkleClick();
    // The click is expected to append the new line at the end, so the last row is the one to fill.
    // The values go straight into the form's table, not through the grid's editors.
    ui::MemTable &t = f->dxMemHizFaturaHar();
    const int r = t.rowCount() - 1;
    t.setValue(r, QStringLiteral("CINS"), cins);
    t.setValue(r, QStringLiteral("MIKTAR"), miktar);
    t.setValue(r, QStringLiteral("FIYAT"), fiyat);
    t.setValue(r, QStringLiteral("ISKONTO"), iskonto);
    t.setValue(r, QStringLiteral("KDV"), kdv);
}

bool HizFormTest::kaydet(services::TfrmHizFatura *f)
{
    // Cleared first, since the note of an earlier save would otherwise make a refused one look
    // successful. After a refusal the recorder holds only this attempt's messages for the test to
    // inspect.
    messages->clear();
    f->barKaydetClick();
    return messages->texts().contains(QStringLiteral("KAYIT işlemi Tamamlandı."));
}

// Empty or non-numeric text gives 0, so a result of 0 means the form shows no record id.
qint64 HizFormTest::id(services::TfrmHizFatura *f) { return f->EditHizFaturaID->text().toLongLong(); }

void HizFormTest::kapali(services::TfrmHizFatura *f, int odeme)
{
    // The kind is set and its handler called by hand before the payment button is clicked, which
    // keeps the user's order. `odeme` must be the id of an existing button, because the result of
    // button() is used unchecked.
    f->txtHizFaturaTuru->setCurrentIndex(1);
    f->txtHizFaturaTuruClick();
    f->rgHizOdemeSekli->button(odeme)->click();
}

db::RowSet HizFormTest::postingler(const char *tablo, qint64 fatId)
{
    const bool banka = QLatin1String(tablo) == QLatin1String("TBLBNKHESAPHAR");
    // The first six columns are the same for each ledger, and the extras start at position 6:
    // HESAPID, KESORAN and KESTUTAR for the bank, KASAID for the cash box, none otherwise.
    // "starting with" also takes in "HizFaturaTh". The module filter is needed because MODULID
    // alone does not say which module a row belongs to.
    return rows(QStringLiteral("select MODULADI, ISLEMTIPI, BORC, ALACAK, GCKOD, CARIID%2 from %1 where MODULID=:F and "
                               "MODULADI starting with 'HizFatura' order by ID")
                    .arg(QString::fromLatin1(tablo), banka ? QStringLiteral(", HESAPID, KESORAN, KESTUTAR")
                                                           : (QLatin1String(tablo) == QLatin1String("TBLKASAHAR")
                                                                  ? QStringLiteral(", KASAID")
                                                                  : QString())),
                {{QStringLiteral("F"), fatId}});
}

qint64 HizFormTest::postingSayisi(qint64 fatId)
{
    // RDB$DATABASE has exactly one row, so the sum of the three counts comes back once. The
    // account ledger is matched by prefix, the cash and bank ledgers by "HizFaturaTh" alone. Two
    // account rows and one cash row give 3.
    return count(QStringLiteral("select (select count(*) from TBLCARIHAR where MODULID=:F and MODULADI starting with "
                                "'HizFatura') + (select count(*) from TBLKASAHAR where MODULID=:F and MODULADI = "
                                "'HizFaturaTh') + (select count(*) from TBLBNKHESAPHAR where MODULID=:F and "
                                "MODULADI = 'HizFaturaTh') from RDB$DATABASE"),
                 {{QStringLiteral("F"), fatId}});
}

} // namespace test
