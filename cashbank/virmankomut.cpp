#include "cashbank/virmankomut.h"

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

template <class F> QWidget *numarayla(QWidget *ekstre, qint64 no, bool silme)
{
    return mevcutAc<F>(ekstre, [no, silme](F &f) { return no != 0 && f.mevcutVirman(no, silme); });
}

// A pair between a cash box and a bank account from its cash row (kasaSatirindan) or its bank row.
template <class F> QWidget *satirla(QWidget *ekstre, bool kasaSatirindan, qint64 id, bool silme)
{
    return mevcutAc<F>(ekstre, [=](F &f) { return f.mevcutVirman(kasaSatirindan, id, silme); });
}

// The bank statement leaves showing the form to its opener.
QWidget *goster(QWidget *f)
{
    if (f)
        f->show();
    return f;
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
        using Ekstre = TfrmKasaHarList;
        for (const char *metin : {"Çıkış Virman", "Giriş Virman"})
            Ekstre::satirAciciKaydet(QString::fromUtf8(metin), [](Ekstre &e, qint64 id, bool silme) {
                return numarayla<TfrmKasaVirman>(&e, core::frmDmDac ? kasaVirmanNo(*core::frmDmDac, id) : 0, silme);
            });
        Ekstre::satirAciciKaydet(QStringLiteral("Kasadan Hesaba"), [](Ekstre &e, qint64 id, bool silme) {
            return satirla<TfrmKasadanHesaba>(&e, true, id, silme);
        });
        Ekstre::satirAciciKaydet(QStringLiteral("Hesaptan Kasaya"), [](Ekstre &e, qint64 id, bool silme) {
            return satirla<TfrmHesaptanKasaya>(&e, true, id, silme);
        });

        // ... and from the bank statement, by the row's kind code.
        using BankaEkstre = TfrmBnkHesapHareket;
        for (const char *kod : {"HVC", "HVG"})
            BankaEkstre::virmanAciciKaydet(QString::fromLatin1(kod), [](QWidget *e, qint64, qint64 no, bool silme) {
                return goster(numarayla<TfrmHesapVirman>(e, no, silme));
            });
        BankaEkstre::virmanAciciKaydet(QStringLiteral("VKH"), [](QWidget *e, qint64 id, qint64, bool silme) {
            return goster(satirla<TfrmKasadanHesaba>(e, false, id, silme));
        });
        BankaEkstre::virmanAciciKaydet(QStringLiteral("VHK"), [](QWidget *e, qint64 id, qint64, bool silme) {
            return goster(satirla<TfrmHesaptanKasaya>(e, false, id, silme));
        });
        return true;
    }();
    (void)kayitli;
}

} // namespace cashbank
