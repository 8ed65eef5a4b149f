#include "core/kayitcubugu.h"

#include "core/formyardim.h"
#include "platform/ui/grid/datagrid.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>

namespace core {

void kayitKomutlari(QToolBar *bar, QAction *&yeni, QAction *&kaydet, QAction *&sil, QAction *&kapat)
{
    yeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    kaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    sil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    kapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    sil->setEnabled(false);
}

void kayitKomutlariniBagla(QWidget *form, QAction *yeni, QAction *kaydet, QAction *sil, QAction *kapat,
                           std::function<void()> yeniClick, std::function<void()> kaydetClick,
                           std::function<void()> silClick)
{
    QObject::connect(yeni, &QAction::triggered, form, [f = std::move(yeniClick)] { f(); });
    QObject::connect(kaydet, &QAction::triggered, form, [f = std::move(kaydetClick)] { f(); });
    QObject::connect(sil, &QAction::triggered, form, [f = std::move(silClick)] { f(); });
    QObject::connect(kapat, &QAction::triggered, form, [form] { form->close(); });
}

void islemKomutlari(QToolBar *bar, QAction *&yeni, QAction *&kaydet, QAction *&sil, QAction *&yazdir,
                    QAction *&kapat)
{
    yeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    kaydet = komut(bar, QStringLiteral("barKaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2));
    sil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    yazdir = komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    kapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    sil->setEnabled(false);
}

void islemKomutlariniBagla(QWidget *form, QAction *yeni, QAction *kaydet, QAction *sil, QAction *yazdir,
                           QAction *kapat, std::function<void()> yeniClick, std::function<void()> kaydetClick,
                           std::function<void()> silClick, std::function<void()> yazdirClick)
{
    kayitKomutlariniBagla(form, yeni, kaydet, sil, kapat, std::move(yeniClick), std::move(kaydetClick),
                          std::move(silClick));
    QObject::connect(yazdir, &QAction::triggered, form, [f = std::move(yazdirClick)] { f(); });
}

QLineEdit *gizliKutu(QWidget *form, const QString &ad)
{
    auto *e = new QLineEdit(form);
    e->setObjectName(ad);
    e->hide();
    return e;
}

void satirSecimiBagla(QWidget *form, ui::DataGrid *grid, QLineEdit *editSelection,
                      std::function<void(int)> satirAl)
{
    QObject::connect(grid, &ui::DataGrid::cellClicked, form, [satirAl, editSelection](int row, int) {
        satirAl(row);
        editSelection->setText(QStringLiteral("1"));
    });
    QObject::connect(grid, &ui::DataGrid::focusedRowChanged, form, [satirAl, editSelection](int, int current) {
        if (editSelection->text() == QLatin1String("1"))
            satirAl(current);
    });
}

} // namespace core
