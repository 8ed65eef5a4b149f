/*
 * Ties each printed report to its template file and its data through three fixed tables: the
 * report components, the items offered for design and the queries behind the report datasets. A
 * name found in the component table leads to one shared report object, made on first use and kept
 * for the rest of the run. loadReportTemplate() fills a report from the RAPORLAR folder, and
 * bindDesignDataSets() gives it rows through a provider that has to be installed beforehand.
 * Component and dataset names are compared exactly, letter case included.
 */
#include "core/reportcatalog.h"

#include "platform/ui/message.h"

#include "core/session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <map>
#include <memory>

namespace core {

namespace {

// component, template file, printed by, subsystem, datasets, on the balance report dialog
const ReportComponent kComponents[] = {
    {QStringLiteral("rpCariEkstre"), QStringLiteral("rpCariEkstre.fr3"), QStringLiteral("TfrmCariHarList barEkstreClick, barWaCariEkstreClick"), 2, {QStringLiteral("dbCariBAB"), QStringLiteral("dbCariEkstre"), QStringLiteral("dbCariKayitBul"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpCariKayitYaz"), QStringLiteral("rpCariKayitYaz.fr3"), QStringLiteral("TfrmCariIslem barYazdirClick"), 2, {QStringLiteral("dbCariHarBul"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpHesapBakiyeList"), QStringLiteral("rpHesapBakiyeList.fr3"), QStringLiteral("TfrmBnkHesapList barYazdırClick"), 3, {QStringLiteral("dbHspGenelTop"), QStringLiteral("dbHesapBakiyeList")}, false},
    {QStringLiteral("rpHesapEkstre"), QStringLiteral("rpHesapEkstre.fr3"), QStringLiteral("TfrmBnkHesapHareket barEkstreYazdirClick"), 3, {QStringLiteral("dbHesapBul"), QStringLiteral("dbHesapEkstre"), QStringLiteral("dbHspBAB")}, false},
    {QStringLiteral("rpHesapKayitYaz"), QStringLiteral("rpHesapKayitYaz.fr3"), QStringLiteral("TfrmHesapIslem barYazdirClick, btnYazdirClick"), 3, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbHesapHarBul"), QStringLiteral("dbCariBakiyeTek")}, false},
    {QStringLiteral("rpKasaBakiyeList"), QStringLiteral("rpKasaBakiyeList.fr3"), QStringLiteral("TfrmKasaListe barYazdirClick"), 3, {QStringLiteral("dbKasaGenelTop"), QStringLiteral("dbKasaBakiyeList")}, false},
    {QStringLiteral("rpKasaEkstre"), QStringLiteral("rpKasaEkstre.fr3"), QStringLiteral("TfrmKasaHarList barYazdirClick"), 3, {QStringLiteral("dbKasaEkstre"), QStringLiteral("dbKasaBAB"), QStringLiteral("dbKasaBul"), QStringLiteral("dbKasaDevir")}, false},
    {QStringLiteral("rpKasaKayitYaz"), QStringLiteral("rpKasaKayitYaz.fr3"), QStringLiteral("TfrmKasaIslem barYazdirClick"), 3, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbKasaHarBul"), QStringLiteral("dbCariBakiyeTek")}, false},
    {QStringLiteral("rpCekMusteriList"), QStringLiteral("rpCekMusteriList.fr3"), QStringLiteral("TfrmCekListesi barYazdirClick"), 6, {QStringLiteral("dbCekMusteriList")}, false},
    {QStringLiteral("rpCekSirketList"), QStringLiteral("rpCekSirketList.fr3"), QStringLiteral("TfrmCekListesi barYazdirClick"), 6, {QStringLiteral("dbCekSirketList")}, false},
    {QStringLiteral("rpSenetMusList"), QStringLiteral("rpSntMusteriList.fr3"), QStringLiteral("TfrmSenetListesi barYazdirClick"), 6, {QStringLiteral("dbSenetMusList")}, false},
    {QStringLiteral("rpSntSirketList"), QStringLiteral("rpSntSirketList.fr3"), QStringLiteral("TfrmSenetListesi barYazdirClick"), 6, {QStringLiteral("dbSntSirketList")}, false},
    {QStringLiteral("rpStokEkstre"), QStringLiteral(""), QStringLiteral("none"), 4, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbStokEkstre")}, false},
    {QStringLiteral("rpStokFisi"), QStringLiteral("rpStokFisi.fr3"), QStringLiteral("TfrmStokFisi barYazdirClick"), 4, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbStokFisHar"), QStringLiteral("dbStokFisi")}, false},
    {QStringLiteral("rpTekSipFisi"), QStringLiteral("rpTekSipFisi.fr3"), QStringLiteral("TfrmTekSipFisi barYazdirClick, barTekSipWhatsAppClick"), 7, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbTekSipKdvOran"), QStringLiteral("dbTekSprsHar"), QStringLiteral("dbTekSipFisi")}, false},
    {QStringLiteral("rpCariFatura"), QStringLiteral("rpCariFatura.fr3"), QStringLiteral("TfrmFatura barFaturaWhatsAppClick, barFaturaYazdirClick"), 5, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4"), QStringLiteral("dbCariBakiyeTek")}, false},
    {QStringLiteral("rpHizFatura"), QStringLiteral("rpHizFatura.fr3"), QStringLiteral("TfrmHizFatura barFaturaYazdirClick"), 7, {QStringLiteral("dbHizFatura"), QStringLiteral("dbHizFaturaHar"), QStringLiteral("dbHizFatKdv"), QStringLiteral("dbCariBakiyeTek"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpCariFatResmi"), QStringLiteral("rpCariFatResmi.fr3"), QStringLiteral("TfrmFatura barFaturaYazResmi1Click"), 5, {QStringLiteral("dbCariBakiyeTek"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpCariListe"), QStringLiteral("rpCariList.fr3"), QStringLiteral("TfrmCariListe barCariBakiyeClick"), 2, {QStringLiteral("dbCariBakiyeTop"), QStringLiteral("dbCariListe")}, false},
    {QStringLiteral("rpStokList"), QStringLiteral("rpStokList.fr3"), QStringLiteral("TfrmStokListe barStokListeYazClick"), 4, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbStokList")}, false},
    {QStringLiteral("rpHizFaturaResmi"), QStringLiteral("rpHizFatResmi.fr3"), QStringLiteral("TfrmHizFatura barFaturaYazResmiClick"), 7, {QStringLiteral("dbHizFatKdv"), QStringLiteral("dbHizFatura"), QStringLiteral("dbHizFaturaHar"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpPerakendeFat"), QStringLiteral("rpPerakendeFat.fr3"), QStringLiteral("TfrmPerakende barFisiYazdirClick, barKaydetClick, btnGonderClick"), 5, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbPerekendeFat"), QStringLiteral("dbPerakendeHar"), QStringLiteral("dbKullaniciList1"), QStringLiteral("dbCariBakiyeTek")}, false},
    {QStringLiteral("rpCekMusBrd"), QStringLiteral("rpCekMusBrd.fr3"), QStringLiteral("TfrmMusteriCekBordro barYazdirClick"), 6, {QStringLiteral("dbBordroCekleri"), QStringLiteral("dbCekBordro"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpCekSirBrd"), QStringLiteral("rpCekSirBrd.fr3"), QStringLiteral("TfrmSirketCekBordro barYazdirClick"), 6, {QStringLiteral("dbBordroCekleri"), QStringLiteral("dbCekBordro")}, false},
    {QStringLiteral("rpSntMusBrd"), QStringLiteral("rpSntMusBrd.fr3"), QStringLiteral("TfrmMusteriSntBordro barYazdirClick"), 6, {QStringLiteral("dbBordroSenetleri"), QStringLiteral("dbSirAdresBil"), QStringLiteral("dbSntBordro")}, false},
    {QStringLiteral("rpSntSirBrd"), QStringLiteral("rpSntSirBrd.fr3"), QStringLiteral("TfrmSirketSntBordro barYazdırClick"), 6, {QStringLiteral("dbBordroSenetleri"), QStringLiteral("dbSirAdresBil"), QStringLiteral("dbSntBordro")}, false},
    {QStringLiteral("rpCariIrsaliye"), QStringLiteral("rpCariIrsaliye.fr3"), QStringLiteral("TfrmFatura barIrsaliyeYazResmiClick"), 5, {QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpHizIrsaliye"), QStringLiteral("rpHizIrsResmi.fr3"), QStringLiteral("TfrmHizFatura barIrsYazResmiClick"), 7, {QStringLiteral("dbHizFatura"), QStringLiteral("dbHizFaturaHar"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpCariAyrintili"), QStringLiteral("rpCariAyrintili.fr3"), QStringLiteral("TfrmCariHarList barAyrintiliClick, barWaAyrCariEkstreClick"), 2, {QStringLiteral("dbCariBAB"), QStringLiteral("dbCariHarAyr"), QStringLiteral("dbCariKayitBul"), QStringLiteral("dbFaturaHarAyr"), QStringLiteral("dbHizFatHar"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpStokBarkod"), QStringLiteral("rpStokBarkod.fr3"), QStringLiteral("TfrmStokListe barA4BarkodBasClick"), 4, {QStringLiteral("dbStokBarkod")}, false},
    {QStringLiteral("rpStokListeFiyat"), QStringLiteral("rpStokListeFiyat.fr3"), QStringLiteral("TfrmStokListe barStokFiyatListClick"), 4, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbStokListeFiyat")}, false},
    {QStringLiteral("rpBarkodTermal"), QStringLiteral("rpBarkodTermal.fr3"), QStringLiteral("TfrmStokKayit bntBarkodYazdirClick; TfrmStokBarkodYaz btnYazdirClick; TfrmStokListe barEtiketeBarkodClick"), 4, {QStringLiteral("dbBarkodTermal")}, false},
    {QStringLiteral("rpHizFaturaTev"), QStringLiteral("rpHizFatResmiTev.fr3"), QStringLiteral("TfrmHizFatura barTevFatYazdirClick"), 7, {QStringLiteral("dbHizFatKdv"), QStringLiteral("dbHizFatura"), QStringLiteral("dbHizFaturaHar"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpStokRafEtiket"), QStringLiteral("rpStokRafEtiket.fr3"), QStringLiteral("TfrmStokListe barRafEtiketYazClick"), 4, {QStringLiteral("dbBarkodTermal"), QStringLiteral("dbStokRafEtiket")}, false},
    {QStringLiteral("rpCariFaturaTev"), QStringLiteral("rpCariFatResmiTev.fr3"), QStringLiteral("TfrmFatura barTevFaturaYazResmiClick"), 5, {QStringLiteral("dbCariBakiyeTek"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpCariFatResNokta"), QStringLiteral("rpCariFatResNokta.fr3"), QStringLiteral("TfrmFatura barFaturaYazResNoktaClick"), 5, {QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpCariIrsaliyeNokta"), QStringLiteral("rpCariIrsaliyeNokta.fr3"), QStringLiteral("TfrmFatura barIrsYazResNoktaClick"), 5, {QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpCariFatTevNokta"), QStringLiteral(""), QStringLiteral("none (its print command in the goods slip form does nothing)"), 5, {QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpCariFatResmi2"), QStringLiteral("rpCariFatResmi2.fr3"), QStringLiteral("TfrmFatura barFaturaYazResmi2Click"), 5, {QStringLiteral("dbCariBakiyeTek"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4")}, false},
    {QStringLiteral("rpGelirGiderDurum"), QStringLiteral("rpGelirGiderDurum.fr3"), QStringLiteral("TfrmRaporlar btnYeniClick"), 1, {QStringLiteral("dbCekSenetCikis"), QStringLiteral("dbCekSenetGiris"), QStringLiteral("dbDevredenCekSnt"), QStringLiteral("dbDevredenKasaBanka"), QStringLiteral("dbGelirIslemleri"), QStringLiteral("dbGiderIslemleri"), QStringLiteral("dbKasaBankaBakiye"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpGunlukHareketler"), QStringLiteral("rpGunlukHareket.fr3"), QStringLiteral("TfrmRaporlar btnYeniClick"), 1, {QStringLiteral("dbCariHareket2"), QStringLiteral("dbHesapHareket2"), QStringLiteral("dbKasaHareket2")}, false},
    {QStringLiteral("rpStokKarZarar"), QStringLiteral("rpStokKarZarar.fr3"), QStringLiteral("TfrmStokKarZarar barYazdirClick"), 4, {QStringLiteral("dbStokKarZarar")}, false},
    {QStringLiteral("rpKasaGunluk"), QStringLiteral("rpKasaGunluk.fr3"), QStringLiteral("TfrmKasaHarList dxBarLargeButton1Click"), 3, {QStringLiteral("dbKasaBul"), QStringLiteral("dbKasaGenelTop"), QStringLiteral("dbKasaDevir"), QStringLiteral("dbKasaGunlukHrkt"), QStringLiteral("dbKasaGunlukBky")}, false},
    {QStringLiteral("rpPerFisGunSonu"), QStringLiteral("rpPerFisGunSonu.fr3"), QStringLiteral("TfrmGunSonu barGunSonuYazdirClick"), 5, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbPerFisGunSonu"), QStringLiteral("dbGunSonIndirim"), QStringLiteral("dbGunSonKasa"), QStringLiteral("dbGunSonPos")}, false},
    {QStringLiteral("rpCekTesTutanak"), QStringLiteral("rpCekTesTutanak.fr3"), QStringLiteral("TfrmCekListesi barCekTesTutanakClick"), 6, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbCekTesTutanak")}, false},
    {QStringLiteral("rpCariFaturaFis"), QStringLiteral("rpCariFaturaFis.fr3"), QStringLiteral("TfrmFatura barCariFaturaFisClick"), 5, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4"), QStringLiteral("dbCariBakiyeTek")}, false},
    {QStringLiteral("rpCariEkstreFis"), QStringLiteral("rpCariEkstreFis.fr3"), QStringLiteral("TfrmCariHarList barCariBakiyeFisClick"), 2, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbCariEkstre"), QStringLiteral("dbCariBAB"), QStringLiteral("dbCariKayitBul")}, false},
    {QStringLiteral("rpCariAyrRapor"), QStringLiteral("rpCariAyrRapor.fr3"), QStringLiteral("TfrmCariHarList barAyrintiliYazdir2Click, barWaAyrCariEkstre2Click"), 2, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbCariBAB"), QStringLiteral("dbCariKayitBul"), QStringLiteral("dbCariAyrRapor"), QStringLiteral("dbCariAyrSonBky")}, false},
    {QStringLiteral("rpUretimFisi"), QStringLiteral("rpUretimFisi.fr3"), QStringLiteral("TfrmTekSipFisi barYazdirClick, barTekSipWhatsAppClick"), 7, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbTekSipKdvOran"), QStringLiteral("dbTekSprsHar"), QStringLiteral("dbTekSipFisi")}, false},
    {QStringLiteral("rpCariFaturaFiyatsiz"), QStringLiteral("rpCariFaturaFiyatsiz.fr3"), QStringLiteral("TfrmFatura barFaturaYazdirFiyatsizClick"), 5, {QStringLiteral("dbSirAdresBil"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbCariBakiyeTek")}, false},
    {QStringLiteral("rpTumCekler"), QStringLiteral("rpTumCekler.fr3"), QStringLiteral("TfrmCekListesi barYazdirClick"), 6, {QStringLiteral("dbTumCekler")}, false},
    {QStringLiteral("rpTumSenetler"), QStringLiteral("rpTumSenetler.fr3"), QStringLiteral("TfrmSenetListesi barYazdirClick"), 6, {QStringLiteral("dbTumSenetler")}, false},
    {QStringLiteral("rpCariFaturaA5"), QStringLiteral("rpCariFaturaA5.fr3"), QStringLiteral("TfrmFatura dxBarLargeButton1Click"), 5, {QStringLiteral("dbCariBakiyeTek"), QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbKdvGrup1"), QStringLiteral("dbKdvGrup2"), QStringLiteral("dbKdvGrup3"), QStringLiteral("dbKdvGrup4"), QStringLiteral("dbSirAdresBil")}, false},
    {QStringLiteral("rpCariler"), QStringLiteral("rpCariler.fr3"), QStringLiteral("TfrmCariListe barCariListeClick"), 2, {QStringLiteral("dbCariListe")}, false},
    {QStringLiteral("rpSatisistatistik"), QStringLiteral("rpSatisistatistik.fr3"), QStringLiteral("TfrmCariHarList btnYazdirClick"), 2, {QStringLiteral("dbCariKayitBul"), QStringLiteral("dbSatisistatistik")}, false},
    {QStringLiteral("rpFaturaEtiketBastir"), QStringLiteral("rpFaturaEtiketBastir.fr3"), QStringLiteral("TfrmFatura barEtiketBastirClick, barEtiketBastirTumuClick"), 5, {QStringLiteral("dbCariFatura"), QStringLiteral("dbCariFaturaHar"), QStringLiteral("dbFaturaHar2Bul")}, false},
    {QStringLiteral("rpCariAylikBakiye"), QStringLiteral("rpCariAylikBakiye.fr3"), QStringLiteral("TfrmCariAylikBakiye btnRaporlaClick"), 2, {QStringLiteral("dbCariAylikBakiye"), QStringLiteral("dbCariAylikToplam")}, true},
    {QStringLiteral("rpKasaAylikBakiye"), QStringLiteral("rpKasaAylikBakiye.fr3"), QStringLiteral("TfrmCariAylikBakiye btnRaporlaClick"), 2, {QStringLiteral("dbKasaAylikBakiye"), QStringLiteral("dbKasaAylikToplam")}, true},
    {QStringLiteral("rpHspAylikBakiye"), QStringLiteral("rpHspAylikBakiye.fr3"), QStringLiteral("TfrmCariAylikBakiye btnRaporlaClick"), 2, {QStringLiteral("dbHspAylikBakiye"), QStringLiteral("dbHspAylikToplam")}, true},
};

// group, caption, hidden, component, template file
const DesignerItem kItems[] = {
    {QStringLiteral("CARİ"), QStringLiteral("Cari Liste"), false, QStringLiteral("rpCariListe"), QStringLiteral("rpCariList.fr3")},
    {QStringLiteral("CARİ"), QStringLiteral("Cari Ekstre"), false, QStringLiteral("rpCariEkstre"), QStringLiteral("rpCariEkstre.fr3")},
    {QStringLiteral("CARİ"), QStringLiteral("Cari Ekstre Fiş"), false, QStringLiteral("rpCariEkstreFis"), QStringLiteral("rpCariEkstreFis.fr3")},
    {QStringLiteral("CARİ"), QStringLiteral("Cari Ayrıntılı Ekstre"), false, QStringLiteral("rpCariAyrintili"), QStringLiteral("rpCariAyrintili.fr3")},
    {QStringLiteral("CARİ"), QStringLiteral("Cari Hareket"), false, QStringLiteral("rpCariKayitYaz"), QStringLiteral("rpCariKayitYaz.fr3")},
    {QStringLiteral("CARİ"), QStringLiteral("Cari Aylık Bakiye"), true, QStringLiteral("rpCariAylikBakiye"), QStringLiteral("rpCariAylikBakiye.fr3")},
    {QStringLiteral("KASA"), QStringLiteral("Kasa Liste"), false, QStringLiteral("rpKasaBakiyeList"), QStringLiteral("rpKasaBakiyeList.fr3")},
    {QStringLiteral("KASA"), QStringLiteral("Kasa Ekstre"), false, QStringLiteral("rpKasaEkstre"), QStringLiteral("rpKasaEkstre.fr3")},
    {QStringLiteral("KASA"), QStringLiteral("Kasa Günlük Rapor"), false, QStringLiteral("rpKasaGunluk"), QStringLiteral("rpKasaGunluk.fr3")},
    {QStringLiteral("KASA"), QStringLiteral("Kasa Hareket"), false, QStringLiteral("rpKasaKayitYaz"), QStringLiteral("rpKasaKayitYaz.fr3")},
    {QStringLiteral("KASA"), QStringLiteral("Kasa Aylık Bakiye"), true, QStringLiteral("rpKasaAylikBakiye"), QStringLiteral("rpKasaAylikBakiye.fr3")},
    {QStringLiteral("BANKA HESAP"), QStringLiteral("Hesap Liste"), false, QStringLiteral("rpHesapBakiyeList"), QStringLiteral("rpHesapBakiyeList.fr3")},
    {QStringLiteral("BANKA HESAP"), QStringLiteral("Hesap Ekstre"), false, QStringLiteral("rpHesapEkstre"), QStringLiteral("rpHesapEkstre.fr3")},
    {QStringLiteral("BANKA HESAP"), QStringLiteral("Hesap Hareket"), false, QStringLiteral("rpHesapKayitYaz"), QStringLiteral("rpHesapKayitYaz.fr3")},
    {QStringLiteral("BANKA HESAP"), QStringLiteral("Hesap Aylık Bakiye"), true, QStringLiteral("rpHspAylikBakiye"), QStringLiteral("rpHspAylikBakiye.fr3")},
    {QStringLiteral("ÇEK"), QStringLiteral("Çek Müşteri Listesi"), false, QStringLiteral("rpCekMusteriList"), QStringLiteral("rpCekMusteriList.fr3")},
    {QStringLiteral("ÇEK"), QStringLiteral("Çek Müşteri Bordro"), false, QStringLiteral("rpCekMusBrd"), QStringLiteral("rpCekMusBrd.fr3")},
    {QStringLiteral("ÇEK"), QStringLiteral("Çek Şirket Listesi"), false, QStringLiteral("rpCekSirketList"), QStringLiteral("rpCekSirketList.fr3")},
    {QStringLiteral("ÇEK"), QStringLiteral("Çek Şirket Bordro"), false, QStringLiteral("rpCekSirBrd"), QStringLiteral("rpCekSirBrd.fr3")},
    {QStringLiteral("ÇEK"), QStringLiteral("Çek Teslim Tutanağı"), false, QStringLiteral("rpCekTesTutanak"), QStringLiteral("rpCekTesTutanak.fr3")},
    {QStringLiteral("ÇEK"), QStringLiteral("Tüm Çekler"), false, QStringLiteral("rpTumCekler"), QStringLiteral("rpTumCekler.fr3")},
    {QStringLiteral("SENET"), QStringLiteral("Senet Musteri Liste"), false, QStringLiteral("rpSenetMusList"), QStringLiteral("rpSntMusteriList.fr3")},
    {QStringLiteral("SENET"), QStringLiteral("Senet Müşteri Bordro"), false, QStringLiteral("rpSntMusBrd"), QStringLiteral("rpSntMusBrd.fr3")},
    {QStringLiteral("SENET"), QStringLiteral("Senet Şirket Liste"), false, QStringLiteral("rpSntSirketList"), QStringLiteral("rpSntSirketList.fr3")},
    {QStringLiteral("SENET"), QStringLiteral("Senet Şirket Bordro"), false, QStringLiteral("rpSntSirBrd"), QStringLiteral("rpSntSirBrd.fr3")},
    {QStringLiteral("SENET"), QStringLiteral("Tüm Senetler"), false, QStringLiteral("rpTumSenetler"), QStringLiteral("rpTumSenetler.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Liste"), false, QStringLiteral("rpStokList"), QStringLiteral("rpStokList.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Ekstre"), false, QStringLiteral("rpStokEkstre"), QStringLiteral("rpStokHar.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Fiş"), false, QStringLiteral("rpStokFisi"), QStringLiteral("rpStokFisi.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Barkod"), false, QStringLiteral("rpStokBarkod"), QStringLiteral("rpStokBarkod.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Barkod Termal"), false, QStringLiteral("rpStokBarkod"), QStringLiteral("rpBarKodTermal.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Raf Etiket"), false, QStringLiteral("rpStokRafEtiket"), QStringLiteral("rpStokRafEtiket.fr3")},
    {QStringLiteral("STOK"), QStringLiteral("Stok Fiyat Liste"), false, QStringLiteral("rpStokListeFiyat"), QStringLiteral("rpStokListeFiyat.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fiş Fiyatlı"), false, QStringLiteral("rpCariFatura"), QStringLiteral("rpCariFatura.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fiş Fiyatsız"), false, QStringLiteral("rpCariFaturaFiyatsiz"), QStringLiteral("rpCariFaturaFiyatsiz.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fiş Fiyatlı A5"), false, QStringLiteral("rpCariFaturaA5"), QStringLiteral("rpCariFaturaA5.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fiş (Slip)"), false, QStringLiteral("rpCariFaturaFis"), QStringLiteral("rpCariFaturaFis.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fatura Resmi 2"), false, QStringLiteral("rpCariFatResmi2"), QStringLiteral("rpCariFatResmi2.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fatura Resmi 1"), false, QStringLiteral("rpCariFatResmi"), QStringLiteral("rpCariFatResmi.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fatura Tevkifatlı"), false, QStringLiteral("rpCariFaturaTev"), QStringLiteral("rpCariFatResmiTev.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Irsaliye Resmi"), false, QStringLiteral("rpCariIrsaliye"), QStringLiteral("rpCariIrsaliye.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fatura Resmi Nokta"), true, QStringLiteral("rpCariFatResNokta"), QStringLiteral("rpCariFatResNokta.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Fatura Tevkifatli Nokta"), true, QStringLiteral("rpCariFatTevNokta"), QStringLiteral("rpCariFatTevNokta.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Cari Irsaliye Nokta"), true, QStringLiteral("rpCariIrsaliyeNokta"), QStringLiteral("rpCariIrsaliyeNokta.fr3")},
    {QStringLiteral("FİŞ"), QStringLiteral("Etiket Bastir"), false, QStringLiteral("rpFaturaEtiketBastir"), QStringLiteral("rpFaturaEtiketBastir.fr3")},
    {QStringLiteral("HİZMET FATURA"), QStringLiteral("Hizmet Fatura"), false, QStringLiteral("rpHizFatura"), QStringLiteral("rpHizFatura.fr3")},
    {QStringLiteral("HİZMET FATURA"), QStringLiteral("Hizmet Fatura Resmi"), false, QStringLiteral("rpHizFaturaResmi"), QStringLiteral("rpHizFatResmi.fr3")},
    {QStringLiteral("HİZMET FATURA"), QStringLiteral("Hizmet İrsaliye Resmi"), false, QStringLiteral("rpHizIrsaliye"), QStringLiteral("rpHizIrsResmi.fr3")},
    {QStringLiteral("HİZMET FATURA"), QStringLiteral("Hizmet Fatura Tevkifatlı"), false, QStringLiteral("rpHizFaturaTev"), QStringLiteral("rpHizFatResmiTev.fr3")},
    {QStringLiteral("HIZLI SATIŞ"), QStringLiteral("Perakende Fiş"), false, QStringLiteral("rpPerakendeFat"), QStringLiteral("rpPerakendeFat.fr3")},
    {QStringLiteral("HIZLI SATIŞ"), QStringLiteral("Gun Sonu Fişi"), false, QStringLiteral("rpPerFisGunSonu"), QStringLiteral("rpPerFisGunSonu.fr3")},
    {QStringLiteral("TEKLİF / SİPARİŞ"), QStringLiteral("Teklif / Sipariş Fiş"), false, QStringLiteral("rpTekSipFisi"), QStringLiteral("rpTekSipFisi.fr3")},
    {QStringLiteral("TEKLİF / SİPARİŞ"), QStringLiteral("Üretim Fişi"), false, QStringLiteral("rpUretimFisi"), QStringLiteral("rpUretimFisi.fr3")},
    {QStringLiteral("GENEL RAPORLAR"), QStringLiteral("Gelir Gider Raporu"), false, QStringLiteral("rpGelirGiderDurum"), QStringLiteral("rpGelirGiderDurum.fr3")},
    {QStringLiteral("GENEL RAPORLAR"), QStringLiteral("Günlük Hareket"), false, QStringLiteral("rpGunlukHareketler"), QStringLiteral("rpGunlukHareket.fr3")},
};

// report dataset, the data-module query it is bound to (empty: bound when printing)
const DataSetBinding kBindings[] = {
    {QStringLiteral("dbSirAdresBil"), QStringLiteral("QrySirAdresBil")},
    {QStringLiteral("dbCariEkstre"), QStringLiteral("QryCariEkstre")},
    {QStringLiteral("dbCariBAB"), QStringLiteral("QryCariBAB")},
    {QStringLiteral("dbHesapBakiyeList"), QStringLiteral("QryHesapListe")},
    {QStringLiteral("dbHesapEkstre"), QStringLiteral("QryHesapEkstre")},
    {QStringLiteral("dbHspBAB"), QStringLiteral("QryHesapBAB")},
    {QStringLiteral("dbKasaBakiyeList"), QStringLiteral("QryKasaListe")},
    {QStringLiteral("dbKasaEkstre"), QStringLiteral("QryKasaEkstre")},
    {QStringLiteral("dbKasaBAB"), QStringLiteral("QryKasaBAB")},
    {QStringLiteral("dbCekMusteriList"), QStringLiteral("QryCekMusteriList")},
    {QStringLiteral("dbCekSirketList"), QStringLiteral("QryCekSirketList")},
    {QStringLiteral("dbSenetMusList"), QStringLiteral("QrySenetMusList")},
    {QStringLiteral("dbSntSirketList"), QStringLiteral("QrySntSirketList")},
    {QStringLiteral("dbStokEkstre"), QStringLiteral("QryStokEkstre")},
    {QStringLiteral("dbStokFisi"), QStringLiteral("QryFaturaList2")},
    {QStringLiteral("dbTekSipFisi"), QStringLiteral("QryTekSipListe")},
    {QStringLiteral("dbStokFisHar"), QStringLiteral("QryFaturaHar2")},
    {QStringLiteral("dbTekSprsHar"), QStringLiteral("QryTekSipListeHar")},
    {QStringLiteral("dbCariFatura"), QStringLiteral("QryFaturaList2")},
    {QStringLiteral("dbHizFatura"), QStringLiteral("QryHizFaturaList2")},
    {QStringLiteral("dbCariFaturaHar"), QStringLiteral("QryFaturaHar2")},
    {QStringLiteral("dbHizFaturaHar"), QStringLiteral("QryHizFaturaHar2")},
    {QStringLiteral("dbCariListe"), QStringLiteral("QryCariListe")},
    {QStringLiteral("dbStokList"), QStringLiteral("QryStokList")},
    {QStringLiteral("dbPerekendeFat"), QStringLiteral("QryFaturaList2")},
    {QStringLiteral("dbCekBordro"), QStringLiteral("QryCekBordroBul")},
    {QStringLiteral("dbSntBordro"), QStringLiteral("QrySntBordroBul")},
    {QStringLiteral("dbCariHarAyr"), QStringLiteral("QryCariEkstre")},
    {QStringLiteral("dbFaturaHarAyr"), QStringLiteral("QryCariFatHar")},
    {QStringLiteral("dbStokBarkod"), QStringLiteral("QryPerFiyatBul")},
    {QStringLiteral("dbStokListeFiyat"), QStringLiteral("QryStokList")},
    {QStringLiteral("dbBarkodTermal"), QStringLiteral("QryPerFiyatBul")},
    {QStringLiteral("dbHizFatHar"), QStringLiteral("QryCariHizFatHar")},
    {QStringLiteral("dbKdvGrup1"), QStringLiteral("QryKdvGrup1")},
    {QStringLiteral("dbKdvGrup2"), QStringLiteral("QryKdvGrup2")},
    {QStringLiteral("dbKdvGrup3"), QStringLiteral("QryKdvGrup3")},
    {QStringLiteral("dbKdvGrup4"), QStringLiteral("QryKdvGrup4")},
    {QStringLiteral("dbTekSipKdvOran"), QStringLiteral("QryTekSipKdvOran")},
    {QStringLiteral("dbHizFatKdv"), QStringLiteral("QryHizFatKdv")},
    {QStringLiteral("dbCariBakiyeTop"), QStringLiteral("QryCariBakiyeTop")},
    {QStringLiteral("dbKasaGenelTop"), QStringLiteral("QryKasaGenelTop")},
    {QStringLiteral("dbHspGenelTop"), QStringLiteral("QryHesapGenelTop")},
    {QStringLiteral("dbCariHarBul"), QStringLiteral("QryCariHarBul")},
    {QStringLiteral("dbStokRafEtiket"), QStringLiteral("QryPerFiyatBul")},
    {QStringLiteral("dbPerakendeHar"), QStringLiteral("QryFaturaHar2")},
    {QStringLiteral("dbKullaniciList1"), QStringLiteral("QryKullaniciList1")},
    {QStringLiteral("dbHesapHarBul"), QStringLiteral("QryHesapHarBul")},
    {QStringLiteral("dbKasaHarBul"), QStringLiteral("QryKasaHarBul")},
    {QStringLiteral("dbBordroCekleri"), QStringLiteral("QryBordroCekleri")},
    {QStringLiteral("dbBordroSenetleri"), QStringLiteral("QryBordroSenetleri")},
    {QStringLiteral("dbCariBakiyeTek"), QStringLiteral("QryCariBakiyeTek")},
    {QStringLiteral("dbKasaBankaBakiye"), QStringLiteral("QryKasaBankaBakiye")},
    {QStringLiteral("dbDevredenKasaBanka"), QStringLiteral("QryDevredenKasaBanka")},
    {QStringLiteral("dbCariHareket2"), QStringLiteral("QryCariHareket2")},
    {QStringLiteral("dbKasaHareket2"), QStringLiteral("QryKasaHareket2")},
    {QStringLiteral("dbHesapHareket2"), QStringLiteral("QryHesapHareket2")},
    {QStringLiteral("dbGelirIslemleri"), QStringLiteral("QryGelirIslemleri")},
    {QStringLiteral("dbGiderIslemleri"), QStringLiteral("QryGiderIslemleri")},
    {QStringLiteral("dbCekSenetCikis"), QStringLiteral("QryCekSenetCikis")},
    {QStringLiteral("dbCekSenetGiris"), QStringLiteral("QryCekSenetGiris")},
    {QStringLiteral("dbCariKayitBul"), QStringLiteral("QryCariKayitBul")},
    {QStringLiteral("dbKasaBul"), QStringLiteral("QryKasaListeBul")},
    {QStringLiteral("dbHesapBul"), QStringLiteral("QryHesapListeBul")},
    {QStringLiteral("dbDevredenCekSnt"), QStringLiteral("QryDevredenCekSnt")},
    {QStringLiteral("dbStokKarZarar"), QStringLiteral("")},
    {QStringLiteral("dbKasaDevir"), QStringLiteral("QryKasaDevir")},
    {QStringLiteral("dbKasaGunlukHrkt"), QStringLiteral("QryKasaGunHrkt")},
    {QStringLiteral("dbKasaGunlukBky"), QStringLiteral("QryKasaGunlukBky")},
    {QStringLiteral("dbPerFisGunSonu"), QStringLiteral("QryPerFisGunSonu")},
    {QStringLiteral("dbGunSonIndirim"), QStringLiteral("QryGunSonuIndirim")},
    {QStringLiteral("dbGunSonKasa"), QStringLiteral("QryGunSonKasa")},
    {QStringLiteral("dbGunSonPos"), QStringLiteral("QryGunSonPos")},
    {QStringLiteral("dbCekTesTutanak"), QStringLiteral("QryCekListeTum")},
    {QStringLiteral("dbCariAyrRapor"), QStringLiteral("QryCariAyrRapor")},
    {QStringLiteral("dbCariAyrSonBky"), QStringLiteral("QryCariAyrSonBky")},
    {QStringLiteral("dbTumCekler"), QStringLiteral("QryCekListeTum")},
    {QStringLiteral("dbTumSenetler"), QStringLiteral("QrySenetListeTum")},
    {QStringLiteral("dbSatisistatistik"), QStringLiteral("QrySatisistatistik")},
    {QStringLiteral("dbFaturaHar2Bul"), QStringLiteral("QryFaturaHar2Bul")},
    {QStringLiteral("dbCariAylikBakiye"), QStringLiteral("QryCariAylikBakiye")},
    {QStringLiteral("dbCariAylikToplam"), QStringLiteral("QryCariAylikToplam")},
    {QStringLiteral("dbKasaAylikBakiye"), QStringLiteral("QryKasaAylikBakiye")},
    {QStringLiteral("dbKasaAylikToplam"), QStringLiteral("QryKasaAylikToplam")},
    {QStringLiteral("dbHspAylikBakiye"), QStringLiteral("QryHspAylikBakiye")},
    {QStringLiteral("dbHspAylikToplam"), QStringLiteral("QryHspAylikToplam")},
};

// Turns a caption into letters and digits that an identifier can carry: Turkish letters become
// their plain Latin counterparts, and blanks, slashes, brackets and whatever else lies outside
// ASCII are dropped. Letter case is kept, so "Çek Teslim Tutanağı" gives "CekTeslimTutanagi" and
// "Cari Fiş (Slip)" gives "CariFisSlip". A caption with no usable character gives an empty string.
QString asciiName(const QString &caption)
{
    // Both cases of each letter are listed because the lookup is by exact character. The dotless ı
    // and the dotted İ need entries too: they are separate letters in Unicode, and without the
    // table the ASCII test below would drop them instead of letting them through as i and I.
    static const QHash<QChar, QChar> turkish = {{u'ç', u'c'}, {u'Ç', u'C'}, {u'ğ', u'g'}, {u'Ğ', u'G'}, {u'ı', u'i'},
                                                {u'İ', u'I'}, {u'ö', u'o'}, {u'Ö', u'O'}, {u'ş', u's'}, {u'Ş', u'S'},
                                                {u'ü', u'u'}, {u'Ü', u'U'}};
    QString out;
    for (const QChar c : caption) {
        // The second argument is the fallback: a character that is not in the table comes back
        // unchanged and is judged by the test below as it stands.
        const QChar a = turkish.value(c, c);
        // Both halves are needed. isLetterOrNumber() is true for letters of other scripts as well,
        // so the limit of 128 is what keeps the result ASCII; the limit alone would let blanks and
        // the slash through. From "Teklif / Sipariş Fiş" the three blanks and the slash fall away
        // and "TeklifSiparisFis" remains.
        if (a.isLetterOrNumber() && a.unicode() < 128)
            out += a;
    }
    return out;
}

} // namespace

// The name comes from the caption alone; the group is not part of it. Two items whose captions
// differ only in accents, blanks or punctuation would get the same name, even in different groups,
// and changing a caption changes the name with it. "Kasa Günlük Rapor" gives "NavKasaGunlukRapor".
QString DesignerItem::itemName() const
{
    return QStringLiteral("Nav") + asciiName(caption);
}

// Derived from itemName() so that the two cannot drift apart: "Kasa Liste" has the item
// NavKasaListe and the handler NavKasaListeClick. Only the text is made here; nothing is called or
// connected.
QString DesignerItem::handler() const
{
    return itemName() + QStringLiteral("Click");
}

// Gives the table in the order of its rows. The reference stays valid until the program ends and
// the rows cannot be changed through it, which is what lets findReportComponent() hand out
// pointers to them.
const QVector<ReportComponent> &reportComponents()
{
    // Copied from the array once, at the first call. The array is filled while the program starts,
    // so a static initialiser in another source file should not call this: the order of
    // initialisation between source files is not fixed, and a copy taken too early would be kept
    // for good.
    static const QVector<ReportComponent> all(std::begin(kComponents), std::end(kComponents));
    return all;
}

// Hidden items are included, and acting on the hidden flag is left to the caller. An item carries
// its own template file, which need not be the one in its component's row: "Stok Ekstre" names
// rpStokHar.fr3, while rpStokEkstre is listed with an empty file name. The file of an item
// therefore cannot be derived from its component.
const QVector<DesignerItem> &designerItems()
{
    static const QVector<DesignerItem> all(std::begin(kItems), std::end(kItems));
    return all;
}

// Returns the groups in the order in which the item table first mentions them, so the row order
// alone decides it: CARİ comes first and GENEL RAPORLAR last. Hidden items count as well, so a
// group whose items are all hidden would still be returned.
QStringList designerGroups()
{
    QStringList groups;
    // The check keeps each group once, even if its rows were not next to each other. The
    // comparison is exact, so a group spelled in two ways would appear twice.
    for (const DesignerItem &i : designerItems())
        if (!groups.contains(i.group))
            groups << i.group;
    return groups;
}

// The mapping runs one way only. Several datasets may rest on one query, as dbStokFisi,
// dbCariFatura and dbPerekendeFat all do on QryFaturaList2, so a dataset cannot be found back from
// the name of its query.
const QVector<DataSetBinding> &reportDataSetBindings()
{
    static const QVector<DataSetBinding> all(std::begin(kBindings), std::end(kBindings));
    return all;
}

// A linear search that stops at the first match, so a name entered twice would be served by its
// first row. The pointer leads into the static list behind reportComponents(): it stays valid for
// the rest of the run and must not be deleted. The comparison is exact, so "rpcariliste" does not
// find rpCariListe.
const ReportComponent *findReportComponent(const QString &name)
{
    for (const ReportComponent &c : reportComponents())
        if (c.name == name)
            return &c;
    // An unknown name is an ordinary answer, not an error. reportComponent() relies on this null
    // to refuse names outside the table, and other callers have to test for it before using the
    // result.
    return nullptr;
}

QString queryOfDataSet(const QString &dataset)
{
    for (const DataSetBinding &b : reportDataSetBindings())
        if (b.dataset == dataset)
            return b.query;
    // The same empty string comes back for a dataset that is not in the table and for
    // dbStokKarZarar, which is listed without a query. A caller that has to tell the two apart
    // must look at reportDataSetBindings() itself.
    return {};
}

// Gives the folder the templates are read from, without a slash at the end; reportTemplatePath()
// adds its own. It is worked out again at each call and not cached, because the session's program
// folder may be set or changed after the first call. Nothing here checks that the folder exists.
QString reportFolder()
{
    QString program = session().ProgramKlasoru;
    // While the session has no folder, that of the running executable takes its place.
    // applicationDirPath() needs the application object to exist and returns no closing slash, so
    // one is added here.
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + u'/';
    // Accepts a session folder written with or without its closing slash: "/srv/app" and
    // "/srv/app/" both lead to "/srv/app/RAPORLAR". Without this step the first would become
    // "/srv/appRAPORLAR".
    if (!program.endsWith(u'/'))
        program += u'/';
    return program + QStringLiteral("RAPORLAR");
}

// Returns the one shared report object of a component, making it on the first request. It stays
// owned by the map here, so callers must not delete it. Callers using the same name get the same
// object, with whatever template and rows its last user left in it, until loadReportTemplate() and
// bindDesignDataSets() replace them. Access to the map is not locked, so calls should stay on one
// thread.
report::Report *reportComponent(const QString &name)
{
    // The values are pointers, so a report keeps its address while other components are added, and
    // pointers handed out earlier stay good. The objects are released only when the program ends.
    static std::map<QString, std::unique_ptr<report::Report>> components;
    // Tested before the map is touched: operator[] below inserts a slot for whatever key it is
    // given, so an unknown name would otherwise leave an entry behind and get a report that
    // belongs to no component.
    if (!findReportComponent(name))
        return nullptr;
    // A new key gets an empty pointer, which the next test turns into a report; a known key gives
    // the one made earlier. Taking a reference makes that assignment land in the map itself.
    auto &slot = components[name];
    if (!slot)
        slot = std::make_unique<report::Report>();
    // the program folder is known only after start-up; follow it
    slot->setReportFolder(reportFolder());
    return slot.get();
}

namespace {
// Callers may write the name as the paths of the prints read ("RAPORLAR\\rpCariList.fr3").
QString templateName(const QString &file)
{
    // Trimming goes first, since a leading blank would hide the folder prefix from the test
    // further down. It also turns a name made only of blanks into an empty one, which
    // loadReportTemplate() then refuses.
    QString name = file.trimmed();
    // Backslashes have to be turned before the prefix is looked for, otherwise
    // "RAPORLAR\rpCariList.fr3" would not match. A subfolder in the name also becomes usable where
    // the backslash is no separator.
    name.replace(u'\\', u'/');
    // Nine is the length of "RAPORLAR/", so "raporlar/rpCariList.fr3" becomes "rpCariList.fr3".
    // The prefix must go because the report folder is put in front again later, and the path would
    // otherwise hold RAPORLAR twice. Only one prefix at the very start is removed; a full path
    // with RAPORLAR in the middle is left alone.
    if (name.startsWith(QLatin1String("RAPORLAR/"), Qt::CaseInsensitive))
        name = name.mid(9);
    return name;
}
} // namespace

// Joins the two parts without looking at the disk, so it also gives a path for a template that
// does not exist yet. With the program folder "/srv/app", both "rpCariList.fr3" and
// "RAPORLAR\rpCariList.fr3" give "/srv/app/RAPORLAR/rpCariList.fr3". An empty name gives the
// folder followed by a slash.
QString reportTemplatePath(const QString &templateFile)
{
    return reportFolder() + u'/' + templateName(templateFile);
}

// Asks the report class where it finds the file instead of testing the path from
// reportTemplatePath(), so the lookup rules of resolveReportFile() count here too. Nothing is
// loaded and no message is shown.
bool reportTemplateExists(const QString &templateFile)
{
    // A throwaway object: the shared ones from reportComponent() may hold a loaded template and
    // rows, and a mere question must not disturb them. Its folder is set before the lookup, as
    // loadReportTemplate() does before loading.
    report::Report probe;
    probe.setReportFolder(reportFolder());
    const QString path = probe.resolveReportFile(templateName(templateFile));
    // An empty path means that the lookup gave nothing. isFile() then also turns down a folder of
    // that name and a path with no file behind it. True says that a file is there at this moment,
    // not that its contents can be loaded.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

namespace {
// Keeps the provider in a function-local static, built at the first call, so it is ready even when
// another source file installs a provider from its own static initialiser. It returns a reference
// because setReportDataSetProvider() assigns through it. Until something is installed it is empty,
// and bindDesignDataSets() tests for that before calling it.
ReportDataSetProvider &provider()
{
    static ReportDataSetProvider p;
    return p;
}
} // namespace

// Replaces the provider for later calls; rows already bound to a report stay as they are. There is
// one provider for the whole program, so the last one set wins, and an empty one switches the
// binding off. Whatever the provider refers to must live as long as it stays installed.
void setReportDataSetProvider(ReportDataSetProvider p)
{
    provider() = std::move(p);
}

// Gives the report rows for the datasets of its component and returns the names that got some, in
// the order of the component's row. A name missing from the result is one the provider had nothing
// for. For rpCariEkstre the provider is asked four times, first with dbCariBAB and QryCariBAB,
// then with dbCariEkstre and QryCariEkstre.
QStringList bindDesignDataSets(report::Report &rep, const ReportComponent &component)
{
    QStringList bound;
    // Without a provider the loop is not entered at all: nothing is bound, nothing is released,
    // and the empty list tells the caller that no dataset got rows here.
    if (!provider())
        return bound;
    for (const QString &ds : component.datasets) {
        // The component is shared: rows a print bound are that print's, perhaps of another database.
        rep.bindDataSet(ds, nullptr);
        // The dataset is already unbound at this point, so a null result simply leaves it without
        // rows. The provider gets both names because the query name can be empty; for
        // dbStokKarZarar the dataset name is all it has to go by.
        if (report::DataSetPtr rows = provider()(ds, queryOfDataSet(ds))) {
            // Only the pointer was tested, not the number of records: a dataset with no records in
            // it is bound and listed like the others.
            rep.bindDataSet(ds, rows);
            bound << ds;
        }
    }
    return bound;
}

// Replaces what the report holds with the given template. False means that the template was not
// loaded; where the report gave a reason, the user has already seen it, so the caller need not
// show it again. No rows are bound here: that is left to bindDesignDataSets() or to the code that
// prints.
bool loadReportTemplate(report::Report &rep, const QString &templateFile)
{
    // Cleared before anything can fail. The report may be a shared one from an earlier print, and
    // a failed load would otherwise leave the old template in it, to be printed in place of the
    // one asked for.
    rep.clear();
    // The report need not come from reportComponent(), which sets the folder itself, so it is set
    // here again. It has to be in place before load() is given a bare file name.
    rep.setReportFolder(reportFolder());
    const QString name = templateName(templateFile);
    // Reached with an empty string, with blanks only or with just "RAPORLAR/". A component listed
    // without a file, such as rpStokEkstre, ends here when its own file name is passed: the report
    // is empty, false is returned and no message appears.
    if (name.isEmpty())
        return false;
    if (rep.load(name))
        return true;
    // A missing template prints empty, as the commands expect; one that was refused says why.
    if (!rep.lastError().isEmpty())
        ui::showMessage(rep.lastError(), QStringLiteral("Rapor"), QMessageBox::Warning);
    // Reached with and without a message. The result alone does not tell a missing template from a
    // refused one; a caller that needs the difference can look at rep.lastError().
    return false;
}

} // namespace core
