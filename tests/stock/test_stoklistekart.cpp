// The stock list after saves naming many items (goods invoices through the save protocol): the rows it put in
// place by card equal a full re-read of the same list, row for row and in its footer sums, in each of its four
// forms and under the view's own sort, filter and find; the items are more than one refresh query reads, in a
// name order other than their ID order.

#include "core/saveprotocol.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/combos.h"
#include "sales/faturaislem.h"
#include "stock/uStokListe.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

using namespace stock;

namespace {

constexpr int Kartlar = 2 * StokListeKartParcasi + 17;

class StokListeKartTest : public test::StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        exec("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('ŞUBE', 'ŞUBE', 'Diğer')");
        cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR0000000000001', 'ÖRNEK TİCARET') "
                        "RETURNING ID");
        kasa = insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'MERKEZ KASA', "
                        "'Varsayılan') RETURNING ID");
        // Names running against the IDs; some items passive, some with a second price row in force in
        // another currency, some with a retail row; every item has a line in MERKEZ, some in ŞUBE too.
        db::Transaction &tr = dm->FDTransSORGU;
        if (!tr.isActive())
            tr.start();
        auto calistir = [&tr](const QString &sql, const core::Params &p) {
            db::Query q(tr, sql);
            core::TfrmDmDac::setParams(q, p);
            q.open();
            const qint64 id = q.next() ? q.value(0).toInt64() : 0;
            q.close();
            return id;
        };
        const qint64 fis = belge("CF", "SF");
        for (int i = 0; i < Kartlar; ++i) {
            const qint64 id = calistir(
                "INSERT INTO TBLSTOKKAYIT (STOKKODU, FIRMAKOD, STOKCINSI, BIRIM, BARKOD, KDVID, KAYITDURUM) VALUES "
                "('', :FK, :AD, 'ADET', '', 1, :D) RETURNING ID",
                {{"FK", QString("F%1").arg(i)},
                 {"AD", QString("ÜRÜN %1").arg(Kartlar - i, 3, 10, QChar('0'))},
                 {"D", i % 11 == 3 ? "Pasif" : "Aktif"}});
            urunler.push_back(id);
            auto fiyatSatiri = [&](const char *ad, const char *durum, double alis, double satis, const char *dv) {
                calistir("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) VALUES "
                         "(:S, :FA, :D, :A, :SF, :DV) RETURNING ID",
                         {{"S", id}, {"FA", ad}, {"D", durum}, {"A", alis}, {"SF", satis}, {"DV", dv}});
            };
            fiyatSatiri("Toptan", "V", 1 + i % 9 + 0.25, 2 + i % 13 + 0.5, "TL");
            if (i % 7 == 2)
                fiyatSatiri("Toptan", "V", 0.5, 0.75, "DOLAR");
            if (i % 5 == 1)
                fiyatSatiri("Perakende", "D", 1, 3 + i % 4, "TL");
            auto satiri = [&](const char *gc, double miktar, const char *depo) {
                calistir("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DEPOADI) VALUES "
                         "(:F, :S, :G, :M, 1, :DP) RETURNING ID",
                         {{"F", fis}, {"S", id}, {"G", gc}, {"M", miktar}, {"DP", depo}});
            };
            satiri("G", 20 + i % 6, "MERKEZ");
            if (i % 3 == 0)
                satiri("AI", 1 + i % 2, "ŞUBE");
        }
        tr.commitRetaining();
        // An item no save here names, listed in every form: its price changed by hand stays unseen until the
        // list is read whole.
        isaretli = kart("İŞARETLİ");
        fiyat(isaretli, "Toptan", "V", 1, 2);
        fiyat(isaretli, "Perakende", "D", 1, 3);
        satir(fis, isaretli, "G", 4, 1, "ŞUBE");
    }

    TfrmStokListe *ac()
    {
        auto *f = new TfrmStokListe;
        f->show();
        QApplication::processEvents();
        return f;
    }

    // Lines of the items at `ilk`, `ilk` + `adim` ... (`adet` of them, some twice), quantities after the line.
    std::unique_ptr<ui::MemTable> satirlar(int ilk, int adim, int adet, double carpan = 1)
    {
        auto t = std::make_unique<ui::MemTable>(sales::faturaSatirAlanlari());
        for (int s = 0; s < adet; ++s) {
            const int r = t->appendRow();
            t->setValue(r, "STOKID", urunler.at((ilk + s * adim) % Kartlar));
            t->setValue(r, "MIKTAR", carpan * (1 + s % 4));
            t->setValue(r, "FIYAT", 10.5 + s % 7);
            t->setValue(r, "KDV", 20.0);
            t->setValue(r, "KDVGRUP", "1.GRUP");
            t->setValue(r, "BIRIM", "ADET");
            // ŞUBE only for items already listed there, so that the warehouse form can place their rows too.
            t->setValue(r, "DEPOADI", (ilk + s * adim) % Kartlar % 3 == 0 && s % 2 == 0 ? "ŞUBE" : "MERKEZ");
        }
        return t;
    }

    sales::Fatura satis()
    {
        sales::Fatura f;
        f.islemTipi = "SF";
        f.gcKod = "C";
        f.cariId = cari;
        f.tarih = QDate::currentDate();
        f.saat = QTime(10, 30);
        f.firmaAdi = "ÖRNEK TİCARET";
        f.faturaNo = "B-1";
        f.kapali = true;
        f.odeme = sales::OdemeSekli::Nakit;
        f.kasaId = kasa;
        f.ilgiliNot = sales::NotYeri;
        return f;
    }

    // The save as the invoice form runs it: the account, the cash box and each item as its cards.
    void kaydet(sales::Fatura &f, const ui::MemTable &t)
    {
        const auto top = sales::faturaToplami(t, f.tevkifat, f.indirim);
        ASSERT_TRUE(top.has_value());
        f.brutTutar = top->brut;
        f.netTutar = top->net;
        core::SaveRequest r;
        r.date = f.tarih;
        r.table = "TBLFATURABAS";
        r.recordId = f.id ? QString::number(f.id) : QString();
        r.cards = sales::faturaKartlari(f, t);
        r.write = [&f, &t](core::SaveWriter &w) { sales::faturaYaz(w, f, t); };
        ASSERT_EQ(core::saveRecord(r), core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
        QApplication::processEvents();
    }

    // The delete as the form runs it, the cards of the document as it was loaded.
    void sil(const sales::Fatura &f, const ui::MemTable &t)
    {
        messages->queueAnswer(QMessageBox::Yes);
        core::SaveRequest r;
        r.date = f.tarih;
        r.table = "TBLFATURABAS";
        r.recordId = QString::number(f.id);
        r.cards = sales::faturaKartlari(f, t);
        r.write = [id = f.id](core::SaveWriter &w) { sales::faturaSil(w, id); };
        ASSERT_EQ(core::deleteRecord(r), core::SaveOutcome::Done) << kaydedilmemeSebebi().toStdString();
        QApplication::processEvents();
    }

    // Changes the unnamed item's prices by hand before a save.
    void isaretle() { exec("update TBLSTOKFIYAT set SATISFIYAT = SATISFIYAT + 1 where STOKID=:S", {{"S", isaretli}}); }

    // The list's rows and sums against the same list read whole now, every column of every row, but the
    // unnamed item's rows: they still show the prices before isaretle(), so the save did not read the list
    // whole.
    void tamOkumaylaAyni(TfrmStokListe *f, const char *adim)
    {
        SCOPED_TRACE(adim);
        ui::GridView *v = f->cxGrid1->view();
        std::vector<std::optional<decimal::Decimal>> toplamlar;
        for (size_t i = 0; i < v->summaries().size(); ++i)
            toplamlar.push_back(v->summaryValue(int(i)));
        const db::RowSet once = v->data() ? static_cast<const ui::RowSetData *>(v->data())->rowSet() : db::RowSet();
        const std::vector<qint64> sira = gorunenIdler(v);
        const qint64 odak = f->odakliStokId();
        f->barYenileClick();
        // The rows shown, in the order the view's sort, filter and find give them, and the focus.
        EXPECT_EQ(sira, gorunenIdler(v));
        EXPECT_EQ(odak, f->odakliStokId());
        const db::RowSet &tam = static_cast<const ui::RowSetData *>(v->data())->rowSet();
        ASSERT_GT(tam.rowCount(), 0);
        ASSERT_EQ(once.rowCount(), tam.rowCount());
        ASSERT_EQ(once.columnCount(), tam.columnCount());
        const int idK = tam.indexOf("ID"), fiyatK = tam.indexOf("SATISFIYAT");
        int isaretliSatir = 0;
        for (int r = 0; r < tam.rowCount(); ++r) {
            if (tam.value(r, idK).toInt64() == isaretli) {
                ++isaretliSatir;
                EXPECT_EQ(once.value(r, idK).toInt64(), isaretli);
                EXPECT_DOUBLE_EQ(once.value(r, fiyatK).toDouble() + 1, tam.value(r, fiyatK).toDouble())
                    << "the list was read whole";
                continue;
            }
            for (int c = 0; c < tam.columnCount(); ++c)
                ASSERT_TRUE(once.value(r, c) == tam.value(r, c))
                    << "row " << r << " " << tam.columns().at(c).name.toStdString() << ": "
                    << once.value(r, c).toString().toStdString() << " against "
                    << tam.value(r, c).toString().toStdString();
        }
        EXPECT_EQ(isaretliSatir, 1);
        // The sums as the rows were; the sales amount of the unnamed item's 4 on hand moves by its price's 1
        // where the view shows it.
        const int satisTutar = v->summaryIndex("SATISTUTAR");
        ASSERT_GE(satisTutar, 0);
        ASSERT_EQ(toplamlar.size(), v->summaries().size());
        for (size_t i = 0; i < toplamlar.size(); ++i) {
            ASSERT_TRUE(toplamlar[i].has_value() && v->summaryValue(int(i)).has_value());
            const bool gorunur = std::find(sira.begin(), sira.end(), isaretli) != sira.end();
            const decimal::Decimal fark =
                int(i) == satisTutar && gorunur ? decimal::Decimal::fromDouble(4) : decimal::Decimal();
            EXPECT_EQ(decimal::Decimal::sumNearest(*toplamlar[i], fark).normalized().toString(),
                      v->summaryValue(int(i))->normalized().toString())
                << v->summaries()[i].column.toStdString();
        }
    }

    static std::vector<qint64> gorunenIdler(ui::GridView *v)
    {
        std::vector<qint64> out;
        const int id = v->data()->fieldIndex("ID");
        for (int r = 0; r < v->rowCount(); ++r)
            out.push_back(v->data()->value(v->dataRow(r), id).toLongLong());
        return out;
    }

    qint64 cari = 0, kasa = 0, isaretli = 0;
    std::vector<qint64> urunler;
};

TEST_F(StokListeKartTest, AfterAnInvoiceItsEditAndItsDeleteTheRowsAreTheFullListsInEachForm)
{
    // The list's forms: all items, the active ones, one warehouse, the retail prices.
    const std::vector<std::pair<const char *, std::function<void(TfrmStokListe *)>>> bicimler = {
        {"Tumu", [](TfrmStokListe *) {}},
        {"Aktif", [](TfrmStokListe *f) { f->barAktifPasif->setChecked(true); }},
        {"Depo", [](TfrmStokListe *f) { f->barDepoAdi->setValue(QString("ŞUBE")); }},
        {"Perakende", [](TfrmStokListe *f) { f->rbPerakendeFiyat->setChecked(true); }},
        // The view's own order and choice of rows: by a column the saves leave alone and by one they change.
        {"sorted by name", [](TfrmStokListe *f) { f->cxGrid1->view()->setSortKeys({{"STOKCINSI", Qt::DescendingOrder}}); }},
        {"sorted by stock", [](TfrmStokListe *f) {
             f->cxGrid1->view()->setSortKeys({{"KALAN", Qt::AscendingOrder}, {"STOKCINSI", Qt::AscendingOrder}});
         }},
        {"filtered by state", [](TfrmStokListe *f) {
             f->cxGrid1->view()->setFilter({{"KAYITDURUM", ui::FilterOp::Equal, QString("Aktif"), "Aktif"}});
         }},
        {"filtered by stock", [](TfrmStokListe *f) {
             f->cxGrid1->view()->setFilter({{"KALAN", ui::FilterOp::Greater, 22.0, "22"}});
         }},
        {"found", [](TfrmStokListe *f) {
             f->cxGrid1->view()->setFindMode(ui::FindMode::Filter);
             f->cxGrid1->view()->setFindText("ürün 0");
         }},
    };
    for (const auto &[ad, sec] : bicimler) {
        SCOPED_TRACE(ad);
        TfrmStokListe *f = ac();
        sec(f);
        ASSERT_GT(f->cxGrid1->view()->rowCount(), 5);
        f->cxGrid1->view()->setFocusedRow(5);

        // More items than one refresh query reads, several twice, on both warehouses.
        sales::Fatura fatura = satis();
        auto t = satirlar(1, 1, Kartlar + 9);
        isaretle();
        kaydet(fatura, *t);
        ASSERT_NE(fatura.id, 0);
        tamOkumaylaAyni(f, "invoice");

        // The edit keeps every third line, with other quantities: the items of the lines taken out fall back.
        auto kalan = satirlar(1, 3, Kartlar / 3, 2);
        isaretle();
        kaydet(fatura, *kalan);
        tamOkumaylaAyni(f, "edit");

        isaretle();
        sil(fatura, *kalan);
        tamOkumaylaAyni(f, "delete");

        // An item near the top of the name order gets a second price in force, in another currency: its run
        // grows by a row and every row below it moves; the next saves find their items where they are now.
        auto satirSayisi = [&] {
            int n = 0;
            for (qint64 id : gorunenIdler(f->cxGrid1->view()))
                n += id == urunler.at(Kartlar - 3);
            return n;
        };
        const int onceki = satirSayisi();
        exec("INSERT INTO TBLSTOKFIYAT (STOKID, FIYATADI, DURUM, ALISFIYAT, SATISFIYAT, DOVIZ) VALUES "
             "(:S, 'Toptan', 'V', 1, 2, 'EURO')",
             {{"S", urunler.at(Kartlar - 3)}});
        sales::Fatura buyuten = satis(), sonraki = satis();
        auto ilkSatirlar = satirlar(Kartlar - 3, 7, Kartlar / 7);
        kaydet(buyuten, *ilkSatirlar);
        if (std::string(ad) == "Tumu")
            EXPECT_EQ(satirSayisi(), onceki + 1);
        auto sonrakiSatirlar = satirlar(Kartlar - 10, 5, Kartlar / 5);
        isaretle();
        kaydet(sonraki, *sonrakiSatirlar);
        tamOkumaylaAyni(f, "after a run grew");
        delete f;
    }
}

} // namespace
