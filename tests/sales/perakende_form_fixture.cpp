#include "tests/sales/perakende_form_fixture.h"

#include "core/session.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/textedits.h"
#include "sales/uPerakende.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace test {

void PerakendeFormTest::SetUp()
{
    SalesFormTest::SetUp();
    fiyat(kasik, QStringLiteral("Perakende"), QStringLiteral("D"), 10, 20);
    fiyat(catal, QStringLiteral("Perakende"), QStringLiteral("D"), 4, 8);
    fiyat(peynir, QStringLiteral("Perakende"), QStringLiteral("D"), 200, 300);
    sales::PerakendeAyar::OtomatikYazdir = sales::PerakendeAyar::TekTik = sales::PerakendeAyar::ButunKayitlar =
        sales::PerakendeAyar::IkiKereYaz = sales::PerakendeAyar::YeniFisAc = false;
    core::session().PerakendeToptanFiyat = false;
}

sales::TfrmPerakende *PerakendeFormTest::yeniFis()
{
    return sales::hizliSatisAc();
}

void PerakendeFormTest::okut(sales::TfrmPerakende *f, const QString &barkod)
{
    f->txtBarkodOkut->setText(barkod);
    QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
}

QVariant PerakendeFormTest::hucre(sales::TfrmPerakende *f, int satir, const char *alan)
{
    return f->stokSatirlari().value(satir, QString::fromLatin1(alan));
}

void PerakendeFormTest::modalda(const std::function<void(QWidget *)> &adim)
{
    QTimer::singleShot(0, [adim] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        adim(w);
    });
}

} // namespace test
