#include "database/ledgers/kasa.h"

namespace ledgers::kasa {

const QVector<KodMetin> &turMetinleri()
{
    static const QVector<KodMetin> t = {
        {"KA", "Kasa Açılış"}, {"KG", "Kasa Giriş"}, {"KC", "Kasa Çıkış"}, {"KO", "Ödeme"}, {"KT", "Tahsilat"},
        {"CG", "Çek Girişi"}, {"CC", "Çek Çıkış"}, {"CO", "Çek Ödeme"}, {"CI", "Çek İade"}, {"SG", "Senet Giriş"},
        {"SC", "Senet Çıkış"}, {"SO", "Senet Ödeme"}, {"SI", "Senet İade"}, {"SGP", "Senet Giriş Parçalı"},
        {"SCP", "Senet Çıkış Parçalı"}, {"HAF", "Hizmet Alış"}, {"HSF", "Hizmet Satış"}, {"PS", "Per. Satış"},
        {"PI", "Per. İade"}, {"KVG", "Giriş Virman"}, {"KVC", "Çıkış Virman"}, {"FT", "Fatura Tahsilat"},
        {"FO", "Fatura Ödeme"}, {"HFT", "HizFat. Tahsilat"}, {"HFO", "HizFat. Ödeme"}, {"VKH", "Kasadan Hesaba"},
        {"VHK", "Hesaptan Kasaya"}, {"KKO", "KK Ödeme"}, {"KKT", "KK Tahsilat"},
    };
    return t;
}

QString islemTipiCaseSql(const QString &kolon) { return caseSql(kolon, turMetinleri()); }

} // namespace ledgers::kasa
