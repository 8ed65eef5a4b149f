/*
 * Carries a movement form from construction to save. The constructor makes the window and its bar;
 * the derived form then lays out its boxes, declares its cards and ends with islemFormunuKur,
 * which connects the bar to the virtual handlers. Id boxes and card conditions are kept as
 * references and read only when kayitIstegi builds a request, so a request reflects the screen at
 * that moment.
 */
#include "core/islemformu.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

namespace core {

IslemFormu::IslemFormu(QWidget *owner, const QString &ad, const QString &baslik, const QString &cubukAdi,
                       const QString &fisAdi)
    : QDialog(owner)
{
    setObjectName(ad);
    setWindowTitle(baslik);
    // The form deletes itself on closing, so it has to be created with new, and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    m_cubuk = komutCubugu(this, cubukAdi);
    barFisAdi = komut(m_cubuk, QStringLiteral("barFisAdi"), fisAdi);
    barFisAdi->setEnabled(false);
    islemKomutlari(m_cubuk, barYeni, barKaydet, barSil, barYazdir, barKapat);
}

IslemFormu::~IslemFormu() = default;

// The core:: prefix is needed: the member of the same name hides the free function.
QLineEdit *IslemFormu::gizliKutu(const char *ad) { return core::gizliKutu(this, QString::fromLatin1(ad)); }

void IslemFormu::islemFormunuKur(QWidget *f12Hedefi, std::initializer_list<QObject *> acilirKutular)
{
    islemKomutlariniBagla(this, barYeni, barKaydet, barSil, barYazdir, barKapat, [this] { barYeniClick(); },
                          [this] { barKaydetClick(); }, [this] { barSilClick(); }, [this] { barYazdirClick(); });
    // Calling the virtual ilkGosterim from a lambda delays it to the first showing, when the
    // derived constructor has finished.
    islemFormuOlaylari(this, [this] { ilkGosterim(); }, f12Hedefi);
    DosMove1 = DosMoveKur(this);
    for (QObject *o : acilirKutular)
        DosMove1->bindDropDown(o);
    // Comes last, because boxes created after it would keep their unscaled sizes.
    FormOlcekle(this);
}

void IslemFormu::kartBildir(const QString &tablo, QLineEdit *idKutusu, std::function<bool()> gecerli)
{
    m_kartlar.append({tablo, idKutusu, std::move(gecerli)});
}

QList<CardRef> IslemFormu::kartlar() const
{
    QList<CardRef> out;
    for (const Kart &k : m_kartlar) {
        const qint64 id = gizliId(k.kutu);
        // A card is left out when its box is empty or 0, or when its condition says no: with ids
        // 12, 0 and 7 and a false condition on the third, only 12 is returned.
        if (id != 0 && (!k.gecerli || k.gecerli()))
            out.append({k.tablo, id});
    }
    return out;
}

SaveRequest IslemFormu::kayitIstegi(const QString &tablo, QLineEdit *idKutusu, ui::DateEdit *tarih)
{
    SaveRequest r;
    r.form = this;
    r.dateEdit = tarih;
    r.idEdit = idKutusu;
    r.table = tablo;
    r.cards = kartlar();
    return r;
}

void IslemFormu::barYazdirClick()
{
    // A null report ends quietly. An exception from preparing or showing it stops here instead of
    // escaping into Qt's event handling.
    try {
        if (report::Report *rep = yazdirmaHazirla())
            gosterici()(*rep, this);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Rapor hazırlanamadı."), QString(), QMessageBox::Warning);
    }
}

void IslemFormu::kayitYuklendi(QLineEdit *idKutusu, qint64 id, const RecordStamp &damga)
{
    idKutusu->setText(QString::number(id));
    rememberLoaded(idKutusu, damga);
}

// Kaydet and Sil exclude each other, so a record opened for deletion cannot be saved. Yazdır is
// left as it was.
void IslemFormu::kayitDugmeleri(bool silme)
{
    barYeni->setEnabled(false);
    barKaydet->setEnabled(!silme);
    barSil->setEnabled(silme);
    barKapat->setEnabled(true);
}

} // namespace core
