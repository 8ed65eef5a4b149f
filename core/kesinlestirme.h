#pragma once

// The record-lock check and the reconnect that the main window offers every form.

#include <QDate>

namespace core {

// The record-lock check on session().KontrolTarihi: true when the record may be written. A date not after
// KesinBitis while KesinDurum is exactly "Aktif" is refused with the lock message (its answer goes into
// MesajCevap) and false comes back: the caller ends its handler without a further message.
bool Kesinlestirme();
// Stores `tarih` into KontrolTarihi first.
bool Kesinlestirme(const QDate &tarih);

// Reopens the data module's connection when it is closed or lost: to the database and with the library it
// was last opened with; before any connect, to the session's database by the connection rule. A failure shows
// "VERİ TABANINA BAĞLANTI KURULAMADI..." and returns false; the caller goes on with a closed connection.
bool Baglanti();
// What a list's re-read asks first: true when the data module is connected, a closed connection being reopened
// through Baglanti (an open one is not pinged); false without a data module, silently.
bool BaglantiAcik();

} // namespace core
