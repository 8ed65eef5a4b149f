#pragma once

#include "cashbank/banka.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/virmanformu.h"
#include "cashbank/virmankomut.h"
#include "tests/cashbank/cashbank_fixture.h"

#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"

namespace test {

// Cash boxes and bank accounts with the transfer forms' commands registered.
class VirmanTest : public CashTest
{
protected:
    void SetUp() override
    {
        CashTest::SetUp();
        cashbank::bankaKomutlariniKaydet();
        cashbank::virmanKomutlariniKaydet();
    }
    qint64 hesap(const QString &ad)
    {
        const qint64 id = insertId(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KAYITDURUM) "
                                                  "VALUES ('', :A, 'Diğer') RETURNING ID"),
                                   {{QStringLiteral("A"), ad}});
        cashbank::hesapLookupYenile();
        return id;
    }
    // A new transfer of form F from `cikis` to `giris` (0: none chosen) of `tutar` units, not saved yet.
    template <class F> F *yeni(qint64 cikis, qint64 giris, qint64 tutar)
    {
        F *f = cashbank::yeniVirmanAc<F>();
        if (cikis != 0)
            f->kutuCikis->setValue(cikis);
        if (giris != 0)
            f->kutuGiris->setValue(giris);
        f->txtTutar->setRawValue(tutar * 10000);
        return f;
    }
};

} // namespace test
