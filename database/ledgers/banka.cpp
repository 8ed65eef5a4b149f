#include "database/ledgers/banka.h"

namespace ledgers::banka {

const QVector<KodMetin> &turMetinleri()
{
    static const QVector<KodMetin> t = {
        {"HA", "Hesap Açılış"}, {"HG", "Hesap Giriş"}, {"HC", "Hesap Çıkış"}, {"GEH", "Gelen Havale"},
        {"GIH", "Giden Havale"}, {"CG", "Çek Giriş"}, {"CC", "Çek Çıkış"}, {"CO", "Çek Ödeme"}, {"CI", "Çek İade"},
        {"SG", "Senet Giriş"}, {"SC", "Senet Çıkış"}, {"SO", "Senet Ödeme"}, {"SI", "Senet İade"},
        {"HO", "Hesap Ödeme"}, {"PS", "Per. Satış"}, {"PI", "Per. İade"}, {"HVG", "Giriş Virman"},
        {"HVC", "Çıkış Virman"}, {"FHG", "Fat.Hsp Giriş"}, {"FHC", "Fat.Hsp Çıkış"}, {"HFHC", "HizFat. HspÇıkış"},
        {"HFHG", "HizFat. HspGiriş"}, {"VKH", "Kasadan Hesaba"}, {"VHK", "Hesaptan Kasaya"}, {"KKO", "KK Ödeme"},
        {"KKT", "KK Tahsilat"},
    };
    return t;
}

QString islemTipiCaseSql(const QString &kolon) { return caseSql(kolon, turMetinleri()); }

} // namespace ledgers::banka
