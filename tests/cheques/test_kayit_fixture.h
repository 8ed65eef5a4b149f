#pragma once

#include "cheques/cekkayit.h"
#include "cheques/uCekKayitFormu.h"
#include "tests/cashbank/cashbank_fixture.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace test {

// The cash fixture with cheques and notes: entry forms opened as the lists open them, instruments written
// directly.
class CekKayitTest : public CashTest
{
protected:
    // A new entry form of the kind for the account, shown.
    cheques::CekKayitFormu *yeniForm(cheques::KayitTuru tur, qint64 cariId);
    // A stored instrument in its entry form, as the list's "Düzenle" ("Sil" with `silme`) opens it.
    cheques::CekKayitFormu *kayitliForm(cheques::KayitTuru tur, qint64 id, bool silme = false);
    // Fills the boxes a save requires: number, due date, amount, bank (cheques).
    void doldur(cheques::CekKayitFormu *f, const QString &no, const QDate &vade, const QString &tutar,
                const QString &banka = QStringLiteral("ZİRAAT"));
    // An instrument written directly, in its starting pair unless `yer`/`durum` say otherwise; its ID.
    qint64 belge(cheques::KayitTuru tur, qint64 cariId, double tutar, const QString &doviz = QStringLiteral("TL"),
                 const QDate &vade = QDate(2030, 5, 1), const QString &yer = {}, const QString &durum = {},
                 const QString &devir = {}, const QTime &saat = QTime(), const QString &bordroId = {});
    const cheques::KayitFarki &fark(cheques::KayitTuru t) const { return cheques::kayitFarki(t); }
    static constexpr cheques::KayitTuru turler[4] = {cheques::KayitTuru::MusteriCek, cheques::KayitTuru::SirketCek,
                                                     cheques::KayitTuru::MusteriSenet, cheques::KayitTuru::SirketSenet};
};

} // namespace test
