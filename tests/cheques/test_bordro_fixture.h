#pragma once

// Slips written through the engine as the forms write them (the header's stamp kept on an id box), on the
// operations' fixture: two accounts, cash boxes and bank accounts, operations run as their dialog runs them.

#include "cheques/bordro.h"
#include "tests/cheques/test_islem_fixture.h"

#include <QLineEdit>

#include <QPointer>

namespace test {

class BordroTest : public CekTest
{
protected:
    void TearDown() override
    {
        delete m_id.data(); // before the fixture closes every window left
        closeWindows();
        CekTest::TearDown();
    }
    static const cheques::BordroFarki &fark(cheques::BordroTuru t) { return cheques::bordroFarki(t); }
    static constexpr cheques::BordroTuru turler[4] = {cheques::BordroTuru::MusteriCek, cheques::BordroTuru::SirketCek,
                                                     cheques::BordroTuru::MusteriSenet,
                                                     cheques::BordroTuru::SirketSenet};

    // The account a slip of the kind is with: the customer for received ones, the supplier for own ones.
    qint64 hesabi(const cheques::BordroFarki &f) const { return f.musteri ? musteri : tedarikci; }

    cheques::BordroSatiri satir(const QString &no, const QString &tutar, const QDate &vade = QDate(2030, 5, 1))
    {
        cheques::BordroSatiri s;
        s.no = no;
        s.vade = vade;
        s.tutar = decimal::Decimal::parse(tutar);
        s.bankaAdi = QStringLiteral("ZİRAAT");
        s.asilBorclu = QStringLiteral("BORÇLU");
        s.tarih = QDate::currentDate();
        return s;
    }

    // A new slip of the kind with the lines given (number, amount).
    cheques::Bordro bordro(const cheques::BordroFarki &f, const QList<std::pair<QString, QString>> &satirlar,
                           const QString &doviz = QStringLiteral("TL"))
    {
        cheques::Bordro b;
        b.cariId = hesabi(f);
        b.unvan = f.musteri ? QStringLiteral("ALICI TİCARET") : QStringLiteral("SATICI LTD");
        b.tarih = QDate::currentDate();
        b.saat = QTime(14, 5);
        b.aciklama = f.yeniAciklama;
        b.doviz = doviz;
        for (const auto &[no, tutar] : satirlar)
            b.satirlar.append(satir(no, tutar));
        return b;
    }

    // The save as the form runs it: the id box holds the slip's ID with the stamp it was loaded with.
    core::SaveOutcome kaydet(const cheques::BordroFarki &f, cheques::Bordro &b, QLineEdit *id = nullptr)
    {
        QLineEdit *kutu = id ? id : idKutusu();
        if (!id) {
            kutu->setText(b.id ? QString::number(b.id) : QString());
            if (b.id)
                core::rememberLoaded(kutu, b.damga);
        }
        messages->clear();
        cheques::BordroIstegi i;
        i.idEdit = kutu;
        return cheques::bordroKaydet(f, b, i);
    }
    core::SaveOutcome sil(const cheques::BordroFarki &f, const cheques::Bordro &b)
    {
        QLineEdit *kutu = idKutusu();
        kutu->setText(QString::number(b.id));
        core::rememberLoaded(kutu, b.damga);
        messages->clear();
        cheques::BordroIstegi i;
        i.idEdit = kutu;
        return cheques::bordroSilIstegi(f, b, i);
    }
    cheques::Bordro oku(const cheques::BordroFarki &f, qint64 id)
    {
        const std::optional<cheques::Bordro> b = cheques::bordroOku(*dm, f, id);
        EXPECT_TRUE(b.has_value());
        return b.value_or(cheques::Bordro());
    }

    // The slip's stored lines, by ID, as text (every column).
    QStringList satirMetinleri(const cheques::BordroFarki &f, qint64 id)
    {
        const db::RowSet r = rows(QStringLiteral("select * from %1 where ID=:I").arg(f.satirTablosu), {{"I", id}});
        QStringList out;
        for (int c = 0; c < r.columnCount(); ++c)
            out << r.columns().at(c).name + QLatin1Char('=') +
                       (r.rowCount() == 0 || r.value(0, c).isNull() ? QStringLiteral("<null>") : r.value(0, c).toString());
        return out;
    }
    qint64 satirSayisi(const cheques::BordroFarki &f, qint64 bid)
    {
        return count(QStringLiteral("select count(*) from %1 where BORDROID=:B").arg(f.satirTablosu),
                     {{"B", QString::number(bid)}});
    }
    db::RowSet hareketler(const cheques::BordroFarki &f, qint64 bid)
    {
        return rows("select * from TBLCARIHAR where MODULID=:M and MODULADI=:A order by ID",
                    {{"M", bid}, {"A", f.modulAdi}});
    }

    QLineEdit *idKutusu()
    {
        if (!m_id)
            m_id = new QLineEdit;
        return m_id.data();
    }

private:
    QPointer<QLineEdit> m_id;
};

} // namespace test
