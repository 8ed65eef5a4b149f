#pragma once

// The cheque list and (uSenetListesi.h) the note list, one window of four tabs: the received instruments, the
// own ones, the slips and all instruments, with their totals, find boxes, date range, layouts, Excel and prints;
// the launcher of the single entry forms and of the portfolio operations the focused instrument's pair allows.

#include "cheques/listesorgu.h"
#include "core/listeformu.h"
#include "database/ledgers/cek.h"

#include <QHash>
#include <QPointer>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;

namespace ui {
class DataGrid;
class RowSetData;
} // namespace ui

namespace cheques {

class CekKayitFormu;

class CekSenetListesi : public core::TarihliListeFormu
{
    Q_OBJECT
public:
    ~CekSenetListesi() override;

    enum Sekme { SekmeMusteri = 0, SekmeSirket = 1, SekmeBordro = 2, SekmeTum = 3 };

    ledgers::cek::Belge belge() const { return m_belge; }
    bool senet() const { return m_belge == ledgers::cek::Belge::Senet; }

    QTabWidget *cxPageControl1;
    std::array<ui::DataGrid *, 4> gridler{};
    QAction *barYeni, *barDuzenle, *barSil, *barMusIslem, *barSirIslem, *barYenile, *barKayitBul, *barFiltrele,
        *barExcel, *barYazdir, *barCekTesTutanak = nullptr, *barKapat;
    QMenu *popupYeni, *popupMusteri, *popupSirket;
    // The single entry forms opened through "Yeni" (received, own); entries are never removed.
    QVector<QPointer<CekKayitFormu>> FormMusKayit, FormSirKayit;

    ui::DataGrid *aktifGrid() const;
    const std::shared_ptr<ui::RowSetData> &veri(int sekme) const { return m_veri[std::size_t(sekme)]; }
    // The tab not read yet, or written by a save since.
    bool sekmeEski(int sekme) const { return m_eski[std::size_t(sekme)]; }

    // Re-reads the tab shown; the others when they are shown.
    Q_INVOKABLE void barYenileClick() override;
    void barDuzenleClick() override;
    void barKayitBulClick() override;
    void barYazdirClick();
    void barCekTesTutanakClick();
    void tarihFiltresiUygula() override;

    // A new single entry of the kind (received or own), shown.
    CekKayitFormu *yeniKayitAc(ledgers::cek::Tip tip);
    // The focused row's instrument of the tab in the entry form: edit or delete while it holds its starting pair,
    // else a view. nullptr when nothing opened.
    CekKayitFormu *kayitAc(int sekme, qint64 id, bool silme);

    // Enables the operation menu of the tab's documents (received or own) from the focused row's pair.
    void islemMenusunuGuncelle(ledgers::cek::Tip tip);
    // The item of an operation in its menu.
    QAction *islemOgesi(ledgers::cek::Islem islem) const;

    // What an operation item opens: the operation dialog for the instrument, owned by the list.
    using IslemAcici = std::function<void(QWidget *liste, ledgers::cek::Belge belge, qint64 id, ledgers::cek::Islem islem)>;
    static void islemAciciKaydet(IslemAcici acici);
    // The slips' openers (their forms register them): the slip `bordroId` of the kind, for editing or deleting.
    using BordroAcici = std::function<void(CekSenetListesi &liste, ledgers::cek::Tip tip, qint64 bordroId, bool silme)>;
    static void bordroAciciKaydet(ledgers::cek::Belge belge, BordroAcici acici);

    static RaporGoster raporGoster;

protected:
    CekSenetListesi(QWidget *owner, ledgers::cek::Belge belge);
    void ilkGosterim() override;
    ui::DataGrid *bulunacakGrid() const override { return aktifGrid(); }

private:
    void sekmeDegisti();
    void sekmeOku(int sekme);
    void yazildi();
    // The rows of instruments an operation named, re-read in place on the tab shown; false when it cannot.
    bool satirlariYenile(const QList<core::CardRef> &kartlar);
    // The row of instrument `id` on the tab, -1 when it has none: the places kept from the last look, checked
    // against the row before they are used.
    int idSatiri(int sekme, qint64 id);
    void islemCalistir(ledgers::cek::Tip tip, ledgers::cek::Islem islem);
    void baglamMenusu(ui::DataGrid *g, const QPoint &p);
    ledgers::cek::Belge m_belge;
    std::array<std::shared_ptr<ui::RowSetData>, 4> m_veri;
    std::array<bool, 4> m_eski{true, true, true, true};
    std::array<QHash<qint64, int>, 4> m_idSatirlari;
};

class TfrmCekListesi : public CekSenetListesi
{
    Q_OBJECT
public:
    explicit TfrmCekListesi(QWidget *owner = nullptr);
    ~TfrmCekListesi() override;
};

extern TfrmCekListesi *frmCekListesi;

// The menu's "Çek Listesi": creates the list or brings it to the front.
TfrmCekListesi *cekListesiAc();

} // namespace cheques
