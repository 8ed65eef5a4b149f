#pragma once
// A page that behaves like WhatsApp Web for what the program uses, served on 127.0.0.1 only: the pairing
// code until the test pairs it, a chat opened by its number ("/send?phone="), an attach button whose menu
// opens the page's file chooser, a caption box and a send button that reports what was sent. Numbers
// starting with 999 have no chat (the page shows its invalid-number popup).

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <ostream>

class QTcpServer;
class QTcpSocket;

namespace test {

class SahteWhatsApp : public QObject
{
public:
    struct Gonderilen
    {
        QString sohbet, dosya, aciklama, icerik;
        qint64 boyut = 0;
        bool operator==(const Gonderilen &) const = default;
        friend std::ostream &operator<<(std::ostream &o, const Gonderilen &g)
        {
            return o << g.sohbet.toStdString() << " | " << g.dosya.toStdString() << " | " << g.aciklama.toStdString()
                     << " | " << g.icerik.toStdString() << " | " << g.boyut;
        }
    };

    SahteWhatsApp();
    ~SahteWhatsApp() override;
    bool dinliyor() const;
    QUrl adres() const;

    // The next pairing check of the page pairs it (the phone scanned the code).
    void eslestir() { m_eslestir = true; }
    int sayfaIstekleri() const { return m_sayfaIstekleri; }

    QList<Gonderilen> gonderilenler;

private:
    void oku(QTcpSocket *s);
    QTcpServer *m_sunucu;
    bool m_eslestir = false;
    int m_sayfaIstekleri = 0;
};

// Runs the event loop until the condition holds or the time is up; the condition's last value.
bool olanaKadar(const std::function<bool()> &kosul, int ms = 20000);

} // namespace test
