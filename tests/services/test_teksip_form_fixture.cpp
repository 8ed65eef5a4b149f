/*
 * Prepares the cards, prices and account that the slip form tests work with, and drives the form
 * through its own boxes and click handlers. A test opens a form with yeni, fills it with okut and
 * stores it with kaydet. After that id and hucre read the outcome back from the form, while the
 * ids kept by SetUp tell which card or account to expect.
 */
#include "tests/services/test_teksip_form_fixture.h"

#include "app/altsistemler.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "services/uTekSipFisi.h"

#include <QLineEdit>
#include <QTest>

namespace test {

void TekSipFormTest::SetUp()
{
    StockTest::SetUp();
    app::altSistemleriKaydet();
    // The last argument is the pack quantity: with 0 a scan counts as 1, with 6 it counts as 6.
    kasik = kart(QStringLiteral("KAŞIK"), QStringLiteral("KSK-1"), QStringLiteral("123"), 0);
    fiyat(kasik, QStringLiteral("Toptan"), QStringLiteral("V"), 10, 15);
    catal = kart(QStringLiteral("ÇATAL"), QStringLiteral("CTL-1"), QStringLiteral("1234"), 6);
    fiyat(catal, QStringLiteral("Toptan"), QStringLiteral("V"), 4, 7);
    peynir = kart(QStringLiteral("PEYNİR"), QStringLiteral("PYN-1"), QStringLiteral("12345"), 0);
    fiyat(peynir, QStringLiteral("Toptan"), QStringLiteral("V"), 200, 260);
    cariId = insertId(QStringLiteral("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, FATURAADRESI, KAYITDURUMU) "
                                     "VALUES ('CR1', 'ALICI TİCARET', 'KONAK', 'Aktif') RETURNING ID"));
}

services::TfrmTekSipFisi *TekSipFormTest::yeni(const QString &talepTuru, const QString &firma)
{
    services::TfrmTekSipFisi *f = services::yeniTekSipFisi(nullptr, talepTuru);
    f->txtFirmaAdi->setText(firma);
    return f;
}

void TekSipFormTest::okut(services::TfrmTekSipFisi *f, const QString &barkod)
{
    f->txtBarkodOkut->setText(barkod);
    QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
}

bool TekSipFormTest::kaydet(services::TfrmTekSipFisi *f)
{
    // An earlier save's note would make this call look successful, so the list is emptied first.
    messages->clear();
    f->barKaydetClick();
    return messages->texts().contains(QStringLiteral("KAYIT işlemi Tamamlandı."));
}

// The box is empty until the first save, and empty text reads as 0.
qint64 TekSipFormTest::id(services::TfrmTekSipFisi *f) { return f->EditTekSipFisiID->text().toLongLong(); }

QVariant TekSipFormTest::hucre(services::TfrmTekSipFisi *f, int satir, const char *alan)
{
    return f->dxMemSprsTeklifHar().value(satir, QString::fromLatin1(alan));
}

} // namespace test
