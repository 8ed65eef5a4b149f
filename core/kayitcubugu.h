#pragma once

// The bar of a record or definition form (Yeni, Kaydet, Sil, Kapat), its hidden boxes and the pick of a
// definition grid's row, which the forms of several subsystems build alike.

#include <QtGlobal>

#include <functional>

class QAction;
class QObject;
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

// Yeni, Kaydet and Sil run the form's handlers (Yeni through yeniKomutunuBagla); Kapat closes the form.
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

// Unsaved input: the form's boxes differ from what they held when the record was loaded, saved or made new
// (the state just before the user's first keystroke, click or wheel turn since then). degisiklikIzle starts
// watching the form; kayitTemiz marks what the boxes hold now as the record's own (any object inside the form
// will do: the protocol calls it for the id box it loads and saves through).
void degisiklikIzle(QWidget *form);
void kayitTemiz(QObject *formIcinden);
bool kaydedilmemisDegisiklik(const QWidget *form);
// Asks "Kaydedilmemiş değişiklikler silinsin mi?" when the form holds unsaved input; true when the form
// may be cleared.
bool degisiklikSilinsinMi(QWidget *form);
// Yeni on a record form: asks first when typed input would be lost, then runs the handler, after which
// the new record's boxes count as unchanged. Watches the form.
void yeniKomutunuBagla(QWidget *form, QAction *yeni, std::function<void()> yeniClick);

// A hidden box of the form named `ad` (the ID being edited, the pick flag ...), found with findChild.
QLineEdit *gizliKutu(QWidget *form, const QString &ad);
// The record id a hidden id box holds (its text trimmed); 0 when it is empty or holds no number.
qint64 gizliId(const QLineEdit *kutu);

// A click on a row loads it and marks the pick in editSelection ("1"); from then on every row the focus moves
// to (keys, wheel) is loaded too.
void satirSecimiBagla(QWidget *form, ui::DataGrid *grid, QLineEdit *editSelection,
                      std::function<void(int)> satirAl);

} // namespace core
