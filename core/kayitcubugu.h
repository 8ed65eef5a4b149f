#pragma once

// The bar of a record or definition form (Yeni, Kaydet, Sil, Kapat), its hidden boxes and the pick of a
// definition grid's row, which the forms of several subsystems build alike.

#include <functional>

class QAction;
class QLineEdit;
class QString;
class QToolBar;
class QWidget;

namespace ui {
class DataGrid;
}

namespace core {

// Yeni (Ctrl+Y), Kaydet (F2), Sil and Kapat on the bar, made with komut(); Sil stays off until a stored
// record is loaded.
void kayitKomutlari(QToolBar *bar, QAction *&yeni, QAction *&kaydet, QAction *&sil, QAction *&kapat);

// Yeni, Kaydet and Sil run the form's handlers; Kapat closes the form.
void kayitKomutlariniBagla(QWidget *form, QAction *yeni, QAction *kaydet, QAction *sil, QAction *kapat,
                           std::function<void()> yeniClick, std::function<void()> kaydetClick,
                           std::function<void()> silClick);

// The entry forms' bar: Yeni (Ctrl+Y), Kaydet (F2), Sil, Yazdır (F8) and Kapat, Sil off until a stored
// movement is loaded; bound like kayitKomutlariniBagla, Yazdır running the form's print handler.
void islemKomutlari(QToolBar *bar, QAction *&yeni, QAction *&kaydet, QAction *&sil, QAction *&yazdir,
                    QAction *&kapat);
void islemKomutlariniBagla(QWidget *form, QAction *yeni, QAction *kaydet, QAction *sil, QAction *yazdir,
                           QAction *kapat, std::function<void()> yeniClick, std::function<void()> kaydetClick,
                           std::function<void()> silClick, std::function<void()> yazdirClick);

// A hidden box of the form named `ad` (the ID being edited, the pick flag ...), found with findChild.
QLineEdit *gizliKutu(QWidget *form, const QString &ad);

// A click on a row loads it and marks the pick in editSelection ("1"); from then on every row the focus moves
// to (keys, wheel) is loaded too.
void satirSecimiBagla(QWidget *form, ui::DataGrid *grid, QLineEdit *editSelection,
                      std::function<void(int)> satirAl);

} // namespace core
