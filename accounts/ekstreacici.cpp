/*
 * Turns a focused statement row into an open form, or into a refusal message, by way of a
 * process-wide table of callbacks keyed by movement kind. The row carries only its display text,
 * so ekstreTurKodu maps that back to a code before belgeAc or kaydiCogalt looks it up. Openers
 * have to be registered before a row can open, which cariEkstreAcicilariniKaydet does for five
 * kinds. New goods slips take a separate path: faturaTuru picks the slip kind, yeniFaturaAlanlari
 * fills a field map from the account card, and one registered callback receives it.
 */
#include "accounts/ekstreacici.h"

#include "accounts/ledger.h"
#include "accounts/uCariIslem.h"
#include "accounts/uCariVirman.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "database/ledgers/fatura.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/textedits.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QHash>
#include <QTime>
#include <QVector>
#include <QWidget>

#include <utility>

namespace accounts {

namespace {

struct Acicilar
{
    BelgeAcici duzenleSil;
    BelgeAcici cogalt;
};

// A function-local static exists from the first call on, so openers can be registered at any time
// without depending on the order in which files are initialised.
QHash<QString, Acicilar> &tablo()
{
    static QHash<QString, Acicilar> t;
    return t;
}

FaturaAcici &faturaAcicisi()
{
    static FaturaAcici a;
    return a;
}

bool tekliSenet(const QString &kod) { return kod == u"SG" || kod == u"SC" || kod == u"SI"; }
bool tekliCek(const QString &kod) { return kod == u"CG" || kod == u"CC" || kod == u"CI"; }

void reddet(const QString &metin, const QString &baslik)
{
    ui::showMessage(metin, baslik, QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace

// Works backwards: it builds the statement text of each kind in hareketTurleri() and compares it
// with the trimmed input, so the match is exact and case-sensitive. If two kinds shared a text,
// the one listed first would win. Empty input returns before the loop, so it can never match a
// kind with an empty text.
QString ekstreTurKodu(const QString &metin)
{
    const QString m = metin.trimmed();
    if (m.isEmpty())
        return {};
    for (const HareketTuru &t : hareketTurleri())
        if (islemTipiMetni(t.kod, TurCevirisi::Ekstre) == m)
            return t.kod;
    return {};
}

// The entry is replaced as a whole: registering a kind again with only duzenleSil drops a copy
// opener set earlier. The entry is removed only when both are empty.
void belgeAciciKaydet(const QString &kod, BelgeAcici duzenleSil, BelgeAcici cogalt)
{
    if (!duzenleSil && !cogalt)
        tablo().remove(kod);
    else
        tablo().insert(kod, Acicilar{std::move(duzenleSil), std::move(cogalt)});
}

bool belgeAcicisiVar(const QString &kod) { return tablo().contains(kod) && tablo().value(kod).duzenleSil; }

// The checks run in a fixed order: empty row, source module, note and cheque kinds, and only then
// the table. A registered opener therefore cannot bypass a refusal. For example, a row whose
// modulAdi is ModulAdi::FaturaTh is refused before its kind code is even worked out.
DagitimSonucu belgeAc(QWidget *ekstre, const EkstreSatiri &satir, bool silme, QWidget **acilan)
{
    // Cleared first, so the caller reads nullptr on every path that opens no form.
    if (acilan)
        *acilan = nullptr;
    if (satir.bos())
        return DagitimSonucu::Acilmadi;
    const QString modul = satir.modulAdi.trimmed();
    if (modul == ModulAdi::FaturaTh) {
        reddet(Ret::FaturaTh, QStringLiteral("UYARI"));
        return DagitimSonucu::Reddedildi;
    }
    if (modul == ModulAdi::HizFaturaTh) {
        reddet(Ret::HizFaturaTh, QStringLiteral("UYARI"));
        return DagitimSonucu::Reddedildi;
    }
    const QString kod = ekstreTurKodu(satir.islemTipi);
    if (tekliSenet(kod)) {
        reddet(Ret::Senet, QStringLiteral("Kayıt Düzenleme"));
        return DagitimSonucu::Reddedildi;
    }
    if (tekliCek(kod)) {
        reddet(Ret::Cek, QStringLiteral("Kayıt Düzenleme"));
        return DagitimSonucu::Reddedildi;
    }
    const auto it = tablo().constFind(kod);
    if (it == tablo().constEnd() || !it->duzenleSil)
        return DagitimSonucu::Acilmadi;
    QWidget *f = it->duzenleSil(ekstre, satir, silme ? AcmaModu::Sil : AcmaModu::Duzenle);
    if (acilan)
        *acilan = f;
    return f ? DagitimSonucu::Acildi : DagitimSonucu::Acilmadi;
}

DagitimSonucu kaydiCogalt(QWidget *ekstre, const EkstreSatiri &satir, QWidget **acilan)
{
    if (acilan)
        *acilan = nullptr;
    // Must agree with the kinds Ret::Cogalt names to the user. Being listed only passes this
    // check: a kind whose copy opener is not registered still ends in Acilmadi, without a message.
    static const QStringList cogaltilan = {QStringLiteral("BD"),  QStringLiteral("AD"),  QStringLiteral("KT"),
                                           QStringLiteral("KO"),  QStringLiteral("GEH"), QStringLiteral("GIH")};
    const QString kod = ekstreTurKodu(satir.islemTipi);
    if (!cogaltilan.contains(kod)) {
        ui::showMessage(Ret::Cogalt, QString(), QMessageBox::NoIcon, QMessageBox::Ok);
        return DagitimSonucu::Reddedildi;
    }
    const auto it = tablo().constFind(kod);
    if (it == tablo().constEnd() || !it->cogalt)
        return DagitimSonucu::Acilmadi;
    QWidget *f = it->cogalt(ekstre, satir, AcmaModu::Cogalt);
    if (acilan)
        *acilan = f;
    return f ? DagitimSonucu::Acildi : DagitimSonucu::Acilmadi;
}

// Accepts three spellings. "SF" is known to hareketTuru and is used as it is; "Satış Fişi" becomes
// SF through its text; "barSatisFatura" is neither, leaves kod empty and matches by komut. The
// pointer refers into a static const list, so it stays valid and the caller does not own it.
const FaturaTuru *faturaTuru(const QString &kodVeyaMetin)
{
    // The menu's commands over the goods document kinds; captions and line directions come from the kinds.
    // Returns keep their own direction: a return saved unchanged stays a return.
    static const QVector<FaturaTuru> turler = [] {
        static const std::pair<const char *, const char *> komutlar[] = {{"barSatisFatura", "SF"},
                                                                         {"barAlisFatura", "AF"},
                                                                         {"barSatisIadeFaturasi", "SIF"},
                                                                         {"barAlisIadeFaturasi", "AIF"}};
        QVector<FaturaTuru> v;
        for (const auto &[komut, kod] : komutlar) {
            const ledgers::FaturaTuru *t = ledgers::faturaTuru(QString::fromLatin1(kod));
            v.append({QString::fromLatin1(komut), t->baslik, t->baslik + QStringLiteral(" - "), t->kod, t->fisAdi,
                      t->satirGcKod});
        }
        return v;
    }();
    const QString k = kodVeyaMetin.trimmed();
    const QString kod = hareketTuru(k) ? k : ekstreTurKodu(k);
    for (const FaturaTuru &t : turler)
        if (t.islemTipi == kod || t.komut == k)
            return &t;
    return nullptr;
}

QVariantMap yeniFaturaAlanlari(const FaturaTuru &tur, qint64 cariId)
{
    QVariantMap a;
    a.insert(QStringLiteral("caption"), tur.baslik);
    a.insert(QStringLiteral("EditIslemTipi"), tur.islemTipi);
    a.insert(QStringLiteral("barFisAdi"), tur.fisAdi);
    a.insert(QStringLiteral("EditFatHarGC"), tur.hareketGC);
    // Date and time are read once, so the slip and delivery note fields carry the same values.
    const QDate bugun = QDate::currentDate();
    const QTime simdi = QTime::currentTime();
    a.insert(QStringLiteral("txtFaturaTarihi"), bugun);
    a.insert(QStringLiteral("txtFaturaSaati"), simdi);
    a.insert(QStringLiteral("txtIrsaliyeTarihi"), bugun);
    a.insert(QStringLiteral("txtIrsaliyeSaati"), simdi);
    a.insert(QStringLiteral("txtFiiliTesTarih"), bugun);
    const int d = varsayilanDovizIndex();
    a.insert(QStringLiteral("txtParaAdi"), d < 0 ? 0 : d);
    if (core::session().FaturaTuruKapali)
        a.insert(QStringLiteral("txtFaturaTuru"), 1);
    static const char *const kartAlanlari[][2] = {{"EditCariID", "ID"},          {"txtFirmaAdi", "UNVANSIRKET"},
                                                  {"txtFirmaAdresi", "FATURAADRESI"}, {"txtIl", "IL"},
                                                  {"txtIlce", "ILCE"},           {"txtVergiDairesi", "VERGIDAIRE"},
                                                  {"txtVergiNo", "VERGINO"}};
    // Stays empty without an account or a data module. The loop below then still writes each key,
    // with an empty string, so the form receives the full set of fields either way.
    db::RowSet kart;
    if (cariId != 0 && core::frmDmDac) {
        sorgulariKaydet();
        db::Query &q = core::frmDmDac->query(Sorgu::QryCariKayitBul);
        q.close();
        q.setParam(QStringLiteral("CID"), cariId);
        kart = q.openAll();
        q.close();
    }
    for (const auto &alan : kartAlanlari) {
        QString deger;
        if (!kart.isEmpty()) {
            const db::Value v = kart.value(0, QString::fromLatin1(alan[1]));
            deger = v.isNull() ? QString() : (QLatin1String(alan[1]) == QLatin1String("ID") ? QString::number(v.toInt64())
                                                                                              : v.toString().trimmed());
        }
        a.insert(QString::fromLatin1(alan[0]), deger);
    }
    // For a card titled X on a sales slip this reads "SATIŞ FİŞİ - X - ".
    a.insert(QStringLiteral("txtFisTipiveCari"),
             kart.isEmpty() ? QString()
                            : tur.onEk + kart.value(0, QStringLiteral("UNVANSIRKET")).toString().trimmed() +
                                  QStringLiteral(" - "));
    return a;
}

void faturaAciciKaydet(FaturaAcici acici) { faturaAcicisi() = std::move(acici); }
bool faturaAcicisiVar() { return bool(faturaAcicisi()); }

// Tests the callback before building the field map, so no card is read when there is no form to
// fill.
QWidget *yeniFaturaAc(QWidget *sahip, const FaturaTuru &tur, qint64 cariId)
{
    if (!faturaAcicisi())
        return nullptr;
    return faturaAcicisi()(sahip, yeniFaturaAlanlari(tur, cariId));
}

void cariEkstreAcicilariniKaydet()
{
    // The initialiser runs once per process, so later calls do nothing and do not restore an
    // opener removed in between.
    static const bool kayitli = [] {
        const BelgeAcici hareket = [](QWidget *ekstre, const EkstreSatiri &s, AcmaModu mod) -> QWidget * {
            auto *f = new TfrmCariIslem(ekstre);
            f->setWindowFlag(Qt::Window);
            // mevcutHareket fills the form. When it fails the form has not been shown yet and is
            // deleted here, so belgeAc receives nullptr and answers Acilmadi.
            if (!f->mevcutHareket(ekstreTurKodu(s.islemTipi), s.id, mod == AcmaModu::Sil)) {
                delete f;
                return nullptr;
            }
            // The due date only when the statement row has one.
            if (!s.vadesi.isValid())
                f->txtVadeTarihi->clear();
            f->barKapat->setEnabled(true);
            f->show();
            return f;
        };
        const BelgeAcici kopya = [](QWidget *ekstre, const EkstreSatiri &s, AcmaModu) -> QWidget * {
            auto *f = new TfrmCariIslem(ekstre);
            f->setWindowFlag(Qt::Window);
            const QString kod = ekstreTurKodu(s.islemTipi);
            if (!f->mevcutHareket(kod, s.id, false)) {
                delete f;
                return nullptr;
            }
            // A new movement of the same kind: only account, operation name, currency and description stay.
            f->EditCariHarID->clear();
            f->txtCariHarKod->clear();
            f->txtUnvanSirket->setValue(s.cariId);
            f->txtTarih->setDate(QDate::currentDate());
            f->txtSaat->setCurrentTime();
            // Zeroed so that a plain save does not post the source's amount a second time.
            f->txtTopTutar->setRawValue(0);
            f->txtEvrakNo->clear();
            f->txtVadeTarihi->clear();
            f->txtIlgiliNot->setText(QString());
            f->barYeni->setEnabled(false);
            f->barKaydet->setEnabled(true);
            f->barSil->setEnabled(false);
            f->barKapat->setEnabled(true);
            f->show();
            return f;
        };
        // CA gets no copy opener, in line with cogaltilan, which does not list it.
        for (const char *k : {"CA", "BD", "AD"})
            belgeAciciKaydet(QString::fromLatin1(k), hareket, QLatin1String(k) == QLatin1String("CA") ? BelgeAcici() : kopya);
        const BelgeAcici virman = [](QWidget *ekstre, const EkstreSatiri &s, AcmaModu mod) -> QWidget * {
            auto *f = new TfrmCariVirman(ekstre);
            // Loaded by modulId, the transfer number, and not by the row's own id, which lets CVC
            // and CVG share this opener.
            if (!f->mevcutVirman(s.modulId, mod == AcmaModu::Sil)) {
                delete f;
                return nullptr;
            }
            f->show();
            return f;
        };
        belgeAciciKaydet(QStringLiteral("CVC"), virman);
        belgeAciciKaydet(QStringLiteral("CVG"), virman);
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
