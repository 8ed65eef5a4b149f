// The cheque list after an operation's save: it re-reads only the instrument's row and puts it in its place,
// and what it shows is always what a full read of its tab shows, row for row, also after rows left the tab.

#include "cheques/cekkayit.h"
#include "cheques/listesorgu.h"
#include "cheques/uCekListesi.h"
#include "tests/cheques/test_islem_fixture.h"

#include "platform/ui/grid/rowsetdata.h"

#include <QApplication>

using namespace cheques;

namespace {

const QString Isaret = QStringLiteral("-- kept --");

class ListeYenilemeTest : public test::CekTest
{
protected:
    // The received cheques' tab against its full read: identical rows in the same order, except the marked
    // row's ACIKLAMA, which holds the marker as long as the list did not read the tab again.
    void ayniMi(CekSenetListesi *l, qint64 isaretli)
    {
        const db::RowSet &ekran = l->veri(CekSenetListesi::SekmeMusteri)->rowSet();
        const db::RowSet tam = dm->okuHepsi(Sorgu::QryCekMusteriList);
        ASSERT_EQ(ekran.rowCount(), tam.rowCount());
        ASSERT_EQ(ekran.columnCount(), tam.columnCount());
        const int id = tam.indexOf(QStringLiteral("ID")), aciklama = tam.indexOf(QStringLiteral("ACIKLAMA"));
        for (int r = 0; r < tam.rowCount(); ++r)
            for (int c = 0; c < tam.columnCount(); ++c) {
                if (c == aciklama && tam.value(r, id).toInt64() == isaretli) {
                    EXPECT_EQ(ekran.value(r, c).toString(), Isaret) << "the tab was read again";
                    continue;
                }
                EXPECT_TRUE(ekran.value(r, c) == tam.value(r, c))
                    << "row " << r << " column " << tam.columns().at(c).name.toStdString() << ": "
                    << ekran.value(r, c).toString().toStdString() << " against "
                    << tam.value(r, c).toString().toStdString();
            }
    }
    void isaretle(CekSenetListesi *l, qint64 id)
    {
        ui::RowSetData &v = *l->veri(CekSenetListesi::SekmeMusteri);
        for (int r = 0; r < v.rowCount(); ++r)
            if (v.rowSet().value(r, QStringLiteral("ID")).toInt64() == id) {
                QVector<db::Value> s = v.rowSet().row(r);
                s[v.rowSet().indexOf(QStringLiteral("ACIKLAMA"))] = db::Value(Isaret);
                v.replaceRows(r, 1, {s});
                return;
            }
        ADD_FAILURE() << "no row of cheque " << id;
    }
    void sil(qint64 id)
    {
        core::SaveRequest r;
        r.hasDate = false;
        r.write = [id](core::SaveWriter &w) { kayitSil(w, kayitFarki(KayitTuru::MusteriCek), id); };
        ASSERT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
    }
};

// Operations on cheques before and after rows left the tab: each time the instrument's own row, found where it
// stands now, and nothing else is read again.
TEST_F(ListeYenilemeTest, AnOperationPutsTheInstrumentsRowInPlaceAsAFullReadShowsIt)
{
    const QDate bugun = QDate::currentDate();
    std::vector<qint64> c;
    for (int i = 0; i < 6; ++i)
        c.push_back(belge(Belge::Cek, Tip::Musteri, 100 + i, bugun, bugun.addDays(10 + i), QString::number(7001 + i)));
    CekSenetListesi *l = cekListesiAc();
    l->show();
    QApplication::processEvents();
    ASSERT_EQ(l->veri(CekSenetListesi::SekmeMusteri)->rowCount(), 6);
    isaretle(l, c[1]);

    struct Adim
    {
        const char *ad;
        std::function<void()> yap;
    };
    const Adim adimlar[] = {
        {"collected into the box", [&] { ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, c[4], merkez())), core::SaveOutcome::Done); }},
        {"another given to the bank", [&] { ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::BankayaVer, c[5], anaHesap)), core::SaveOutcome::Done); }},
        // The rows after it move up one place.
        {"the first one deleted", [&] { sil(c[0]); }},
        {"the collected one taken back", [&] { ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, c[4], 0, true)), core::SaveOutcome::Done); }},
        {"the one at the bank taken back", [&] { ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::BankayaVer, c[5], 0, true)), core::SaveOutcome::Done); }},
        {"another deleted", [&] { sil(c[3]); }},
        {"the last one collected", [&] { ASSERT_EQ(kaydet(istek(Belge::Cek, Islem::KasayaTahsil, c[5], digerKasa)), core::SaveOutcome::Done); }},
    };
    for (const Adim &a : adimlar) {
        SCOPED_TRACE(a.ad);
        a.yap();
        QApplication::processEvents();
        ayniMi(l, c[1]);
    }
    EXPECT_EQ(l->veri(CekSenetListesi::SekmeMusteri)->rowCount(), 4);
}

} // namespace
