/*
 * Supplies the entry-form tests with forms in a known state and with stored instruments. Both form
 * openers build the kind's form through one factory, load it before showing it, and process
 * pending events so that a test starts on a settled form; doldur then fills in what a save
 * requires. The direct insert goes round the forms and writes the instrument row alone, so such an
 * instrument has no row in TBLCARIHAR unless a test adds one.
 */
#include "tests/cheques/test_kayit_fixture.h"

#include "cheques/uCekMusteriKayit.h"
#include "cheques/uCekSirketKayit.h"
#include "cheques/uSntMusteriKaydi.h"
#include "cheques/uSntSirketKayit.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"

#include <QApplication>

namespace test {

namespace {

cheques::CekKayitFormu *olustur(cheques::KayitTuru tur)
{
    // SirketSenet leaves the switch and is made by the last return, so every path returns a form.
    switch (tur) {
    case cheques::KayitTuru::MusteriCek: return new cheques::TfrmCekMusteriKayit;
    case cheques::KayitTuru::SirketCek: return new cheques::TfrmCekSirketKayit;
    case cheques::KayitTuru::MusteriSenet: return new cheques::TfrmSntMusteriKaydi;
    case cheques::KayitTuru::SirketSenet: break;
    }
    return new cheques::TfrmSntSirketKayit;
}

} // namespace

cheques::CekKayitFormu *CekKayitTest::yeniForm(cheques::KayitTuru tur, qint64 cariId)
{
    cheques::CekKayitFormu *f = olustur(tur);
    f->yeniKayit(cariId);
    f->show();
    QApplication::processEvents();
    return f;
}

cheques::CekKayitFormu *CekKayitTest::kayitliForm(cheques::KayitTuru tur, qint64 id, bool silme)
{
    cheques::CekKayitFormu *f = olustur(tur);
    const bool ok = f->mevcutKayit(id, silme ? cheques::CekKayitFormu::Mod::Sil : cheques::CekKayitFormu::Mod::Duzenle);
    // A failed load is recorded but does not stop the helper: the form is still shown and
    // returned.
    EXPECT_TRUE(ok);
    f->show();
    QApplication::processEvents();
    return f;
}

void CekKayitTest::doldur(cheques::CekKayitFormu *f, const QString &no, const QDate &vade, const QString &tutar,
                     const QString &banka)
{
    f->txtNo->setText(no);
    f->txtVadeTarihi->setDate(vade);
    // The amount box is focused and emptied before typing, so the digits do not join an amount
    // already there.
    f->txtTutar->setFocus();
    f->txtTutar->clear();
    yaz(f->txtTutar, tutar);
    // Only forms with a bank box get a bank name; the pointer is null on the others.
    if (f->txtBankaAdi)
        f->txtBankaAdi->setEditText(banka);
}

qint64 CekKayitTest::belge(cheques::KayitTuru tur, qint64 cariId, double tutar, const QString &doviz, const QDate &vade,
                      const QString &yer, const QString &durum, const QString &devir, const QTime &saat,
                      const QString &bordroId)
{
    const cheques::KayitFarki &f = fark(tur);
    // Table and column names differ by kind and come from KayitFarki; the values themselves are
    // bound as parameters.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (DNMID, %2, %3, TIPI, ASILCIRO, ASILBORCLU, %4, %5, %6, VADETARIHI, TUTAR, DOVIZ, "
                       "%7, %8, DEVIR, BORDROID, ACIKLAMA, SAVEUSER, SAVEDATE) VALUES (1, :KOD, :NO, :TIPI, 'A', 'BORÇLU', "
                       ":C, :T, :S, :V, :TUTAR, :DV, :Y, :D, :DEVIR, :B, 'ilk', 'Admin', CURRENT_TIMESTAMP) RETURNING ID")
            .arg(f.tablo, f.kodKolon, f.noKolon, f.cariKolon(), f.tarihKolon(), f.saatKolon(), f.yerKolon, f.durumKolon);
    // Code and number derive from the amount: 300 gives K300 and N300, so equal amounts give equal
    // numbers.
    return insertId(sql, {{"KOD", QStringLiteral("K%1").arg(tutar)},
                          {"NO", QStringLiteral("N%1").arg(tutar)},
                          {"TIPI", f.tipi},
                          {"C", cariId},
                          {"T", QDate::currentDate()},
                          {"S", saat.isValid() ? db::Value(saat) : db::Value()},
                          {"V", vade},
                          {"TUTAR", tutar},
                          {"DV", doviz},
                          {"Y", yer.isEmpty() ? f.ilkYer : yer},
                          {"D", durum.isEmpty() ? f.ilkDurum : durum},
                          {"DEVIR", devir.isEmpty() ? db::Value() : db::Value(devir)},
                          {"B", bordroId.isEmpty() ? db::Value() : db::Value(bordroId)}});
}

} // namespace test
