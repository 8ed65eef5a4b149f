/*
 * Builds service and order records in memory and runs them through the program's real save and
 * delete protocol. A test combines a header from yeni with lines from satirlar, passes both to
 * kaydet or sil, and reads the outcome from the returned value, the recorded messages and the
 * stored rows. Either call can act for another station by swapping the global data module while it
 * runs.
 */
#include "tests/services/teksip_fixture.h"

#include "platform/ui/message.h"
#include "sales/komutlar.h"

#include <QLocale>

namespace test {

void TekSipTest::SetUp()
{
    StockTest::SetUp();
    sales::komutlariKaydet();
    kalem = kart(QStringLiteral("KURŞUN KALEM"), QStringLiteral("KLM-1"), QStringLiteral("8690001"));
    vida = kart(QStringLiteral("VİDA 4X40"), QStringLiteral("VD-440"), QStringLiteral("8690002"));
    cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, KAYITDURUMU, CEPTEL1) VALUES "
                    "('CR0000000000001', 'ÖRNEK MÜŞTERİ', 'Aktif', '0532 111 22 33') RETURNING ID");
}

std::unique_ptr<ui::MemTable> TekSipTest::satirlar(const std::vector<Satir> &s)
{
    auto t = std::make_unique<ui::MemTable>(services::tekSipSatirAlanlari());
    for (const Satir &x : s) {
        const int r = t->appendRow();
        t->setValue(r, "SPTKID", 0);
        // A stock id of 0 makes a line without a stock card: its STOKCINSI, BARKOD and FIRMAKOD
        // stay unset. With a card, STOKCINSI holds the id as text, and any id other than kalem's
        // receives vida's codes.
        if (x.stokId != 0) {
            t->setValue(r, "STOKCINSI", QString::number(x.stokId));
            t->setValue(r, "BARKOD", x.stokId == kalem ? "8690001" : "8690002");
            t->setValue(r, "FIRMAKOD", x.stokId == kalem ? "KLM-1" : "VD-440");
        }
        t->setValue(r, "BIRIM", "ADET");
        t->setValue(r, "MIKTAR", x.miktar);
        t->setValue(r, "FIYAT", x.fiyat);
        t->setValue(r, "KDV", x.kdv);
        t->setValue(r, "DOVIZ", "TL");
        if (x.iskonto != 0)
            t->setValue(r, "ISKONTO", x.iskonto);
        if (!x.aciklama.isEmpty())
            t->setValue(r, "ACIKLAMA", x.aciklama);
    }
    return t;
}

services::TekSip TekSipTest::yeni(const QString &tur, const QString &firma)
{
    services::TekSip f;
    f.talepTuru = tur;
    // `tur` must be a kind that tekSipTuru knows, as its result is dereferenced without a check.
    f.gcKod = services::tekSipTuru(tur)->gcKod;
    f.tarih = QDate::currentDate();
    f.saat = QTime(10, 30);
    f.teslimTarihi = QDate::currentDate().addDays(15);
    f.firmaAdi = firma;
    f.yetkili = QStringLiteral("AYŞE YILMAZ");
    f.adres = QStringLiteral("ÇARŞI CAD. 5");
    f.telefon = QStringLiteral("0532 111 22 33");
    f.evrakNo = QStringLiteral("E-7");
    f.odemeSekli = QStringLiteral("PEŞİN");
    return f;
}

core::SaveOutcome TekSipTest::kaydet(services::TekSip &f, const ui::MemTable &t, const core::RecordStamp &damga,
                                     core::TfrmDmDac *s)
{
    // The protocol is given no data module, so the station is chosen through the global pointer.
    // The old one is remembered here and put back after the save; with `s` null the current
    // station stays.
    core::TfrmDmDac *eski = core::frmDmDac;
    if (s)
        core::frmDmDac = s;
    core::SaveRequest r;
    r.date = f.tarih;
    // An id of 0 means a new record and gives an empty text; id 42 gives "42".
    r.recordId = f.id == 0 ? QString() : QString::number(f.id);
    r.table = QStringLiteral("TBLSPRSTEKLIF");
    r.cards = services::tekSipKartlari(f, t);
    r.loaded = damga;
    // Runs the engine's own check. A refusal is shown as a message, which the recorder keeps for
    // the test, and false reports it to the protocol.
    r.fieldChecks = [&f] {
        if (const auto red = services::tekSipKontrol(f)) {
            ui::showMessage(red->mesaj, red->baslik, QMessageBox::Warning);
            return false;
        }
        return true;
    };
    // The engine writes into a copy, and `f` takes it over only when the outcome is Done. After a
    // refused or failed save the caller's header is unchanged, so a new one still has id 0 and can
    // be saved again.
    services::TekSip yazilan = f;
    r.write = [&yazilan, &t](core::SaveWriter &w) { services::tekSipYaz(w, yazilan, t); };
    const core::SaveOutcome o = core::saveRecord(r);
    if (o == core::SaveOutcome::Done)
        f = yazilan;
    core::frmDmDac = eski;
    return o;
}

core::SaveOutcome TekSipTest::sil(qint64 id, const core::RecordStamp &damga, core::TfrmDmDac *s)
{
    core::TfrmDmDac *eski = core::frmDmDac;
    if (s)
        core::frmDmDac = s;
    core::SaveRequest r;
    r.hasDate = false;
    r.recordId = QString::number(id);
    r.table = QStringLiteral("TBLSPRSTEKLIF");
    r.loaded = damga;
    r.confirmText = services::TekSipSilSorusu;
    r.closeFormAfterDelete = false;
    r.write = [id](core::SaveWriter &w) { services::tekSipSil(w, id); };
    // The answer has to be queued before deleteRecord runs, because the confirmation is asked
    // inside that call.
    messages->queueAnswer(QMessageBox::Yes);
    const core::SaveOutcome o = core::deleteRecord(r);
    core::frmDmDac = eski;
    return o;
}

QString TekSipTest::sebep() const
{
    // Searched from the newest message back, so after several refusals the latest reason is
    // returned. The result is empty when no such message was recorded.
    for (auto it = messages->messages().crbegin(); it != messages->messages().crend(); ++it)
        if (it->text == QStringLiteral("KAYDEDİLMEDİ"))
            return it->detail;
    return {};
}

std::string TekSipTest::kayitliSatirlar(qint64 id)
{
    QStringList l;
    const db::RowSet rs = rows("select STOKCINSI, BIRIM, MIKTAR, FIYAT, ISKONTO, KDV, DOVIZ, GCKOD, ACIKLAMA from "
                               "TBLSPRSTEKLIFHAR where SPTKID=:S order by ID",
                               {{"S", id}});
    // Each stored line becomes one text with its columns in the order of the select. NULL and
    // blank text both read "-", and a double gets four decimals, so 12.5 reads "12.5000".
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList p;
        for (int c = 0; c < rs.columnCount(); ++c) {
            const db::Value v = rs.value(r, c);
            if (v.isNull() || v.toString().trimmed().isEmpty())
                p << "-";
            else if (v.type() == db::Value::Type::Double)
                p << QString::number(v.toDouble(), 'f', 4);
            else
                p << v.toString().trimmed();
        }
        l << p.join(' ');
    }
    return satirlarMetni(l);
}

QString TekSipTest::baslikDegeri(qint64 id, const QString &kolon)
{
    // The column name is pasted into the statement, since a name cannot be bound as a parameter.
    // "<yok>" means there is no such record and "-" means the column is NULL; blank text comes
    // back empty here, unlike in kayitliSatirlar.
    const db::RowSet rs = rows(QStringLiteral("select %1 from TBLSPRSTEKLIF where ID=:I").arg(kolon), {{"I", id}});
    if (rs.rowCount() == 0)
        return QStringLiteral("<yok>");
    const db::Value v = rs.value(0, 0);
    if (v.isNull())
        return QStringLiteral("-");
    if (v.type() == db::Value::Type::Double)
        return QString::number(v.toDouble(), 'f', 4);
    return v.toString().trimmed();
}

} // namespace test
