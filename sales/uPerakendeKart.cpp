/*
 * Builds and runs a card list query, shows the rows as picture cards and narrows them by a search
 * text, with a side list of groups. The price choice, group flag and currency are kept as state,
 * and a change of either the selection or the currency reads the cards again through yenile(). The
 * search never goes to the database: suz() hides and shows the cards already loaded. A card
 * carries its stock ID in Qt::UserRole, and the click, double click and Enter signals hand that ID
 * to the owner. The group list only reports a click, so the owner decides when to reload.
 */
#include "sales/uPerakendeKart.h"

#include "core/formyardim.h"
#include "platform/db/error.h"
#include "platform/ui/message.h"
#include "stock/belgeformu.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {

namespace Sql {
const QString QryPerStokGrup =
    QStringLiteral("Select Distinct s.GRUP FROM TBLSTOKKAYIT s\nWhere s.GRUP<>''");
} // namespace Sql

// The result has one row per matching price row, so a card with no price row in the bound currency
// is left out. The text names :SGRUP only when s.grup is set, and yenile() must bind its
// parameters under the same condition.
QString kartListesiSql(const KartListesiSecimi &s)
{
    QStringList l = {QStringLiteral("SELECT Stok.ID,Stok.STOKCINSI,Stok.BARKOD,Stok.RESIM,Fiyat.SATISFIYATNET,Fiyat.DOVIZ"),
                     QStringLiteral("FROM TBLSTOKKAYIT Stok,TBLSTOKFIYAT Fiyat")};
    const QString fiyat = s.gecerliFiyat ? QStringLiteral("(Fiyat.DURUM='V')") : QStringLiteral("(Fiyat.FIYATADI='Perakende')");
    l << QStringLiteral("Where (Stok.ID=Fiyat.STOKID) and %1%2 and (Fiyat.DOVIZ=:DVZ)")
             .arg(fiyat, s.barkodsuz ? QStringLiteral(" and (Stok.BARKOD='')") : QString());
    if (s.grup)
        l << QStringLiteral("and (Stok.GRUP=:SGRUP)");
    l << QStringLiteral("Order By Stok.STOKCINSI");
    return l.join(QLatin1Char('\n'));
}

TPerakendeKartlar::TPerakendeKartlar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlKartlar"));
    bulKutusu = core::adli(new QLineEdit(this), "bulKutusu");
    bulKutusu->setPlaceholderText(QStringLiteral("Bul..."));
    bulKutusu->setClearButtonEnabled(true);
    bulKutusu->installEventFilter(this);
    cxGrid2 = core::adli(new QListWidget(this), "cxGrid2");
    cxGrid2->setViewMode(QListView::IconMode);
    cxGrid2->setResizeMode(QListView::Adjust);
    cxGrid2->setMovement(QListView::Static);
    cxGrid2->setUniformItemSizes(true);
    cxGrid2->setGridSize(QSize(124, 150));
    cxGrid2->setIconSize(QSize(110, 70));
    cxGrid2->setWordWrap(true);
    cxGrid2->setSpacing(2);
    cxGrid2->installEventFilter(this);
    lblKonum = core::adli(new QLabel(this), "lblKonum");
    gbStokGrup = core::adli(new QGroupBox(QStringLiteral("Stok Grup"), this), "gbStokGrup");
    grStokGrup = core::adli(new QListWidget(gbStokGrup), "grStokGrup");
    (new QVBoxLayout(gbStokGrup))->addWidget(grStokGrup);
    gbStokGrup->setFixedWidth(170);
    gbStokGrup->hide();
    auto *sag = new QVBoxLayout;
    sag->setContentsMargins(0, 0, 0, 0);
    sag->addWidget(bulKutusu);
    sag->addWidget(cxGrid2, 1);
    sag->addWidget(lblKonum);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(gbStokGrup);
    h->addLayout(sag, 1);

    m_bulZamanlayici = new QTimer(this);
    m_bulZamanlayici->setSingleShot(true);
    m_bulZamanlayici->setInterval(500);
    // The timer is single shot and restarted by each edit, so the filter runs once, 500 ms after
    // the last keystroke, not for every letter.
    connect(m_bulZamanlayici, &QTimer::timeout, this, [this] { suz(); });
    connect(bulKutusu, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Turkish dotted and dotless i, as the card names are written.
        QString u = t;
        u.replace(QChar(0x0131), QLatin1Char('I')).replace(QLatin1Char('i'), QChar(0x0130));
        if (m_buyukHarf)
            u = QLocale(QLocale::Turkish).toUpper(u);
        // setText() does not emit textEdited, so this handler is not entered again. It moves the
        // cursor to the end, hence the saved position, without which typing in the middle of the
        // text would jump.
        if (u != t) {
            const int c = bulKutusu->cursorPosition();
            bulKutusu->setText(u);
            bulKutusu->setCursorPosition(c);
        }
        m_bulZamanlayici->start();
    });
    connect(cxGrid2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { emit kartTiklandi(i->data(Qt::UserRole).toLongLong()); });
    connect(cxGrid2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { emit kartCiftTiklandi(i->data(Qt::UserRole).toLongLong()); });
    connect(cxGrid2, &QListWidget::currentRowChanged, this, [this] { konumGoster(); });
    connect(grStokGrup, &QListWidget::itemClicked, this, [this] { emit grupTiklandi(); });
}

bool TPerakendeKartlar::eventFilter(QObject *o, QEvent *e)
{
    if (o == cxGrid2 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Key_Return is the main key and Key_Enter the keypad one. Returning true keeps the key
        // from the list's own handling; without a current card it passes through.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && cxGrid2->currentItem()) {
            emit kartEnter(cxGrid2->currentItem()->data(Qt::UserRole).toLongLong());
            return true;
        }
    }
    // The upper-case mode set by bulOdakla() lasts only until the box loses focus.
    if (o == bulKutusu && e->type() == QEvent::FocusOut)
        m_buyukHarf = false;
    return QWidget::eventFilter(o, e);
}

void TPerakendeKartlar::kartListesiKur(const KartListesiSecimi &s)
{
    m_secim = s;
    yenile();
}

void TPerakendeKartlar::dovizDegisti(const QString &doviz)
{
    m_doviz = doviz;
    yenile();
}

QString TPerakendeKartlar::seciliGrup() const
{
    const QListWidgetItem *i = grStokGrup->currentItem();
    return i ? i->text() : QString();
}

void TPerakendeKartlar::yenile()
{
    core::Params p = {{QStringLiteral("DVZ"), m_doviz}};
    if (m_secim.grup)
        p.emplace_back(QStringLiteral("SGRUP"), seciliGrup());
    db::RowSet rs;
    try {
        // The read comes before the list is cleared, so after a database error the previous cards
        // stay on screen.
        rs = stock::sqlOku(kartListesiSql(m_secim), p);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return;
    }
    const QLocale tr(QLocale::Turkish);
    cxGrid2->setUpdatesEnabled(false);
    cxGrid2->clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        auto v = [&](const char *a) { return rs.value(r, QString::fromLatin1(a)); };
        const db::Value fiyat = v("SATISFIYATNET");
        // This text is both the card's caption and what suz() searches: barcode, name, then price
        // and currency. A price of 1234.5 reads "1.234,50", and a null price leaves its place
        // blank.
        const QString metin = v("BARKOD").toString().trimmed() + QLatin1Char('\n') + v("STOKCINSI").toString().trimmed() +
                              QLatin1Char('\n') +
                              (fiyat.isNull() ? QString() : tr.toString(fiyat.toDouble(), 'f', 2)) + QLatin1Char(' ') +
                              v("DOVIZ").toString().trimmed();
        // Passing the list as parent appends the item and gives the list its ownership, so clear()
        // deletes it.
        auto *i = new QListWidgetItem(metin, cxGrid2);
        i->setData(Qt::UserRole, v("ID").toInt64());
        i->setSizeHint(QSize(120, 146));
        i->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        const QByteArray resim = v("RESIM").isNull() ? QByteArray() : v("RESIM").toBytes();
        if (!resim.isEmpty()) {
            QImage img;
            // Bytes that cannot be decoded leave the card without a picture. Others are stretched
            // to the 110 x 70 icon size, whatever their proportions.
            if (img.loadFromData(resim))
                i->setIcon(QPixmap::fromImage(img.scaled(cxGrid2->iconSize(), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation)));
        }
    }
    cxGrid2->setUpdatesEnabled(true);
    // New items start visible, so the search text still in the box has to be applied again.
    suz();
}

void TPerakendeKartlar::gruplariOku()
{
    grStokGrup->clear();
    try {
        const db::RowSet rs = stock::sqlOku(Sql::QryPerStokGrup, {});
        for (int r = 0; r < rs.rowCount(); ++r)
            grStokGrup->addItem(rs.value(r, QStringLiteral("GRUP")).toString().trimmed());
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    // Selecting the first row gives seciliGrup() a value at once. It does not emit itemClicked, so
    // grupTiklandi() is not raised and no cards are read here.
    if (grStokGrup->count() > 0)
        grStokGrup->setCurrentRow(0);
}

void TPerakendeKartlar::suz()
{
    const QLocale tr(QLocale::Turkish);
    // Both sides are upper-cased by Turkish rules, so "çiko" finds "Çikolata". An empty search
    // shows every card.
    const QString aranan = tr.toUpper(bulKutusu->text().trimmed());
    for (int r = 0; r < cxGrid2->count(); ++r) {
        QListWidgetItem *i = cxGrid2->item(r);
        i->setHidden(!aranan.isEmpty() && !tr.toUpper(i->text()).contains(aranan));
    }
    konumGoster();
}

void TPerakendeKartlar::konumGoster()
{
    // currentRow() is -1 when no card is current, which shows as 0.
    lblKonum->setText(QStringLiteral("%1 / %2").arg(cxGrid2->currentRow() + 1).arg(gorunenKartSayisi()));
}

void TPerakendeKartlar::bulTemizle()
{
    // A pending filter run is dropped because suz() is called directly below; clear() does not
    // emit textEdited, so it would not start the timer.
    m_bulZamanlayici->stop();
    bulKutusu->clear();
    bulKutusu->setFocus();
    suz();
}

void TPerakendeKartlar::bulOdakla()
{
    m_buyukHarf = true;
    bulKutusu->setFocus();
}

int TPerakendeKartlar::kartSayisi() const { return cxGrid2->count(); }

int TPerakendeKartlar::gorunenKartSayisi() const
{
    int n = 0;
    for (int r = 0; r < cxGrid2->count(); ++r)
        n += cxGrid2->item(r)->isHidden() ? 0 : 1;
    return n;
}

// r must be from 0 to kartSayisi() - 1, since item() returns null outside that range. Hidden cards
// count as rows too.
qint64 TPerakendeKartlar::kartId(int r) const { return cxGrid2->item(r)->data(Qt::UserRole).toLongLong(); }

} // namespace sales
