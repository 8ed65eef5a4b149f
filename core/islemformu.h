#pragma once

// The base of the movement entry forms (account, cash and bank movements, and the documents to come): the
// record bar with its title button, the hidden id boxes, the first showing, F12, Enter moving on, the scaling,
// the loaded stamp and the cards a save refers to. A form lays out its own boxes, fills its engine struct and
// hands the writes to the save through kayitIstegi.

#include "core/saveprotocol.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

class QAction;
class QLineEdit;
class QObject;
class QToolBar;

namespace report {
class Report;
}

namespace ui {
class DateEdit;
class TDosMove;
} // namespace ui

namespace core {

class IslemFormu : public QDialog
{
    Q_OBJECT
public:
    ~IslemFormu() override;

    QAction *barFisAdi = nullptr, *barYeni = nullptr, *barKaydet = nullptr, *barSil = nullptr,
            *barYazdir = nullptr, *barKapat = nullptr;
    ui::TDosMove *DosMove1 = nullptr;

    virtual void barYeniClick() = 0;
    virtual void barKaydetClick() = 0;
    virtual void barSilClick() = 0;
    // Yazdır: the form's print, prepared and shown through gosterici(); a failure says so.
    void barYazdirClick();
    // The print of the record on screen; nullptr when there is nothing to print (the form said why).
    virtual report::Report *yazdirmaHazirla() = 0;

protected:
    // A window of its own, freed when closed, with the bar `cubukAdi`: the disabled title button barFisAdi
    // (`fisAdi`), then Yeni, Kaydet, Sil, Yazdır and Kapat.
    IslemFormu(QWidget *owner, const QString &ad, const QString &baslik, const QString &cubukAdi,
               const QString &fisAdi);

    QToolBar *cubuk() const { return m_cubuk; }
    // A hidden box of the form named `ad` (an id, the kind code ...).
    QLineEdit *gizliKutu(const char *ad);

    // The end of the form's constructor, once its boxes are laid out: the bar runs the handlers, ilkGosterim
    // runs the first time the form is shown, F12 moves to `f12Hedefi`, Enter moves on except where one of
    // `acilirKutular` has its list open, and the form is scaled to the screen.
    void islemFormunuKur(QWidget *f12Hedefi, std::initializer_list<QObject *> acilirKutular);
    virtual void ilkGosterim() {}
    // What shows a prepared print (the preview; tests put their own in its place).
    virtual const std::function<void(report::Report &, QWidget *)> &gosterici() const = 0;

    // A card the movement refers to: its table and the hidden box that holds its id; `gecerli` (empty: always)
    // tells whether the kind on screen refers to it.
    void kartBildir(const QString &tablo, QLineEdit *idKutusu, std::function<bool()> gecerli = {});
    // The declared cards the movement on screen refers to, those with an id.
    QList<CardRef> kartlar() const;
    // A save or delete of the record of `tablo` whose id `idKutusu` holds, dated by `tarih`, with the cards.
    SaveRequest kayitIstegi(const QString &tablo, QLineEdit *idKutusu, ui::DateEdit *tarih);

    // A stored record loaded: its id into the box, and the stamp a later save or delete is checked against.
    static void kayitYuklendi(QLineEdit *idKutusu, qint64 id, const RecordStamp &damga);
    // The bar of a stored record: Yeni off, Kaydet for an edit, Sil for a delete.
    void kayitDugmeleri(bool silme);

private:
    struct Kart
    {
        QString tablo;
        QLineEdit *kutu = nullptr;
        std::function<bool()> gecerli;
    };
    QToolBar *m_cubuk = nullptr;
    QList<Kart> m_kartlar;
};

} // namespace core
