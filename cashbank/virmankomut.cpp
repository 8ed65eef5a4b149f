#include "cashbank/virmankomut.h"

#include "cashbank/kasa.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/uHesapVirman.h"
#include "cashbank/uHesaptanKasaya.h"
#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaListe.h"
#include "cashbank/uKasaVirman.h"
#include "cashbank/uKasadanHesaba.h"
#include "core/uDmDac.h"

namespace cashbank {

namespace {

// A stored transfer in its form, owned by the statement; nullptr (nothing opened) when it is gone.
template <class F, class Doldur> F *mevcutAc(QWidget *ekstre, Doldur doldur)
{
    auto *f = new F(ekstre);
    if (!doldur(*f)) {
        delete f;
        return nullptr;
    }
    return f;
}

// The transfer number of a cash statement row.
qint64 kasaVirmanNo(qint64 kasaHarId)
{
    if (!core::frmDmDac)
        return 0;
    kasaSorgulariniKaydet();
    db::Query &q = core::frmDmDac->query(Sorgu::QryKasaHarBul);
    q.close();
    q.setParam(QStringLiteral("KHID"), kasaHarId);
    const db::RowSet rs = q.openAll();
    q.close();
    return rs.isEmpty() || rs.value(0, QStringLiteral("MODULID")).isNull()
               ? 0
               : rs.value(0, QStringLiteral("MODULID")).toInt64();
}

} // namespace

void virmanKomutlariniKaydet()
{
    static const bool kayitli = [] {
        // New transfers: the cash list and statement, the bank list and statement ("Yeni İşlem").
        TfrmKasaListe::aciciKaydet(QStringLiteral("barKasaVirman"), [](TfrmKasaListe &, qint64) { kasaVirmanAc(); },
                                   false);
        TfrmKasaListe::aciciKaydet(QStringLiteral("barKasadanHesaba"),
                                   [](TfrmKasaListe &, qint64) { kasadanHesabaAc(); }, false);
        TfrmKasaHarList::yeniAciciKaydet(QStringLiteral("barKasaVirman"), [](TfrmKasaHarList &) { kasaVirmanAc(); });
        TfrmKasaHarList::yeniAciciKaydet(QStringLiteral("barKasadanHesaba"),
                                         [](TfrmKasaHarList &) { kasadanHesabaAc(); });
        hesapAciciKaydet(QStringLiteral("barHesapVirman"), [] { hesapVirmanAc(); });
        hesapAciciKaydet(QStringLiteral("barHesaptanKasaya"), [] { hesaptanKasayaAc(); });

        // Stored transfers from the cash statement, by the row's kind text; the statement shows the form.
        for (const char *metin : {"Çıkış Virman", "Giriş Virman"})
            TfrmKasaHarList::satirAciciKaydet(QString::fromUtf8(metin), [](TfrmKasaHarList &e, qint64 id, bool silme) {
                const qint64 no = kasaVirmanNo(id);
                return mevcutAc<TfrmKasaVirman>(&e, [no, silme](TfrmKasaVirman &f) {
                    return no != 0 && f.mevcutVirman(no, silme);
                });
            });
        TfrmKasaHarList::satirAciciKaydet(QStringLiteral("Kasadan Hesaba"), [](TfrmKasaHarList &e, qint64 id, bool silme) {
            return mevcutAc<TfrmKasadanHesaba>(&e, [id, silme](auto &f) { return f.mevcutVirman(true, id, silme); });
        });
        TfrmKasaHarList::satirAciciKaydet(QStringLiteral("Hesaptan Kasaya"), [](TfrmKasaHarList &e, qint64 id, bool silme) {
            return mevcutAc<TfrmHesaptanKasaya>(&e, [id, silme](auto &f) { return f.mevcutVirman(true, id, silme); });
        });

        // ... and from the bank statement, by the row's kind code; the opener shows the form.
        auto goster = [](QWidget *f) {
            if (f)
                f->show();
            return f;
        };
        for (const char *kod : {"HVC", "HVG"})
            TfrmBnkHesapHareket::virmanAciciKaydet(
                QString::fromLatin1(kod), [goster](QWidget *e, qint64, qint64 modulId, bool silme) {
                    return goster(mevcutAc<TfrmHesapVirman>(
                        e, [modulId, silme](auto &f) { return modulId != 0 && f.mevcutVirman(modulId, silme); }));
                });
        TfrmBnkHesapHareket::virmanAciciKaydet(QStringLiteral("VKH"), [goster](QWidget *e, qint64 id, qint64, bool silme) {
            return goster(mevcutAc<TfrmKasadanHesaba>(e, [id, silme](auto &f) { return f.mevcutVirman(false, id, silme); }));
        });
        TfrmBnkHesapHareket::virmanAciciKaydet(QStringLiteral("VHK"), [goster](QWidget *e, qint64 id, qint64, bool silme) {
            return goster(mevcutAc<TfrmHesaptanKasaya>(e, [id, silme](auto &f) { return f.mevcutVirman(false, id, silme); }));
        });
        return true;
    }();
    (void)kayitli;
}

} // namespace cashbank
