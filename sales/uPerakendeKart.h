#pragma once

// The wall of product cards beside the retail slip's lines: one card per priced item with its picture, barcode,
// name, price and currency, a find box, and a panel of stock groups that narrows the wall to one group. Each
// screen has its own card list and group list.

#include <QGroupBox>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTimer;

namespace sales {

namespace Sql {
// The groups of the stock cards for the panel (not QryStokGrup, the stock group code list).
extern const QString QryPerStokGrup;
} // namespace Sql

// Which price rows and cards the card list reads.
struct KartListesiSecimi
{
    bool gecerliFiyat = false; // the row with DURUM 'V', else the row named 'Perakende'
    bool barkodsuz = false;    // only cards whose BARKOD is empty
    bool grup = false;         // only the group chosen in the panel (:SGRUP)
};
// The card list's text for the choice.
QString kartListesiSql(const KartListesiSecimi &s);

class TPerakendeKartlar : public QWidget
{
    Q_OBJECT
public:
    explicit TPerakendeKartlar(QWidget *parent = nullptr);

    QLineEdit *bulKutusu;       // "Bul...": filters the cards 500 ms after the last key
    QListWidget *cxGrid2;       // the cards; each item's data is the card's ID
    QLabel *lblKonum;           // "[RecordIndex] / [RecordCount]"
    QGroupBox *gbStokGrup;      // hidden at the start
    QListWidget *grStokGrup;    // "Grup Adı"

    // Builds the list's text and reads it in currency `doviz` ("TL", "DOLAR", "EURO").
    void kartListesiKur(const KartListesiSecimi &s);
    void dovizDegisti(const QString &doviz);
    // Reads the cards again with the text last built (F5, a stock card saved).
    void yenile();
    // The groups for the panel.
    void gruplariOku();
    const KartListesiSecimi &secim() const { return m_secim; }
    QString sql() const { return kartListesiSql(m_secim); }
    // The group of the focused row of the panel.
    QString seciliGrup() const;
    // Every card shows again: the find text emptied.
    void bulTemizle();
    // Upper-case typing in the find box (F3).
    void bulOdakla();
    int kartSayisi() const;
    int gorunenKartSayisi() const;
    // The ID of the card at row `r` of the wall.
    qint64 kartId(int r) const;

signals:
    void kartTiklandi(qint64 id);
    void kartCiftTiklandi(qint64 id);
    void kartEnter(qint64 id);
    void grupTiklandi();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void suz();
    void konumGoster();
    KartListesiSecimi m_secim;
    QString m_doviz = QStringLiteral("TL");
    QTimer *m_bulZamanlayici;
    bool m_buyukHarf = false;
};

} // namespace sales
