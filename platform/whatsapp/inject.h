#pragma once
// The WhatsApp Web component: WhatsApp Web in an embedded browser (Qt WebEngine) with a persistent profile,
// its pairing window, and the sending of a file to a chat through the page's own controls. The browser is
// started on first use only, so the program runs where it cannot start; the component then says why.
// Nothing is downloaded and run: the helpers it puts into the page ship inside the program.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace wa {

class Sayfa;

// What the process must do before the QApplication exists so that the browser's own processes can start:
// shared OpenGL contexts, and no Chromium sandbox for a program run as root (Chromium refuses it).
void tarayiciHazirla();

// Why the browser cannot start here, empty when it can (its helper process is missing, or it failed).
QString tarayiciEngeli();

// The chat id of a phone number in WhatsApp's form ("905321234567@c.us"): true when the id is that form.
bool sohbetKimligiGecerli(const QString &sohbetKimligi);

class Inject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool FormQrCodeShowing READ FormQrCodeShowing WRITE setFormQrCodeShowing)
public:
    explicit Inject(QObject *parent = nullptr);
    ~Inject() override;

    // The page's address ("https://web.whatsapp.com/" unless the setting says otherwise) and the folder of
    // the browser's stored profile (the pairing lives there). Set before the first use.
    void setAdres(const QUrl &adres) { m_adres = adres; }
    QUrl adres() const { return m_adres; }
    void setProfilKlasoru(const QString &klasor) { m_profilKlasoru = klasor; }
    QString profilKlasoru() const { return m_profilKlasoru; }
    // How long one step (the page coming up, the chat opening, a control appearing) may take.
    void setBeklemeSuresi(int ms) { m_bekleme = ms; }

    // True when the page is up and paired with a phone. Starts the browser when needed and waits for the
    // page to say whether it is paired. With kendiHataRaporu it tells the user why not.
    bool Auth(bool kendiHataRaporu);
    // Starts the browser when needed and shows the pairing window with WhatsApp Web's own pairing code.
    void FormQrCodeStart();
    bool FormQrCodeShowing() const;
    void setFormQrCodeShowing(bool goster);

    // Sends the file with its caption to the chat "<digits>@c.us". True when the send started; the end comes
    // through gonderimBitti. False (and gonderimBitti with the reason, queued) when it could not start.
    bool SendFile(const QString &sohbetKimligi, const QString &dosya, const QString &aciklama);
    bool gonderiyor() const { return m_gonderim.has_value(); }

    // Logs this computer out of WhatsApp Web (its stored session goes; a new pairing is needed).
    void Logtout();
    // Closes the browser; the next use starts it again.
    void Disconnect();
    bool tarayiciAcik() const { return m_view != nullptr; }

    // The last reason of a failure, empty after a success.
    QString sonHata() const { return m_sonHata; }

signals:
    // The end of a send: success, or the reason of the failure in Turkish.
    void gonderimBitti(bool basarili, const QString &neden);
    // The page's pairing state changed ("eslesti", "kod", "yukleniyor").
    void durumDegisti(const QString &durum);

private:
    struct Gonderim
    {
        QString numara, dosya, aciklama;
        bool pencereAcikti = false;
    };
    struct Bekleme
    {
        QString ifade;
        std::function<void(const QVariant &)> sonra;
        QString hata;
        qint64 bitis = 0;
    };

    bool tarayiciBaslat(QString *neden);
    void durumSor();
    void js(const QString &ifade, const std::function<void(const QVariant &)> &sonuc);
    void bekle(const QString &ifade, const QString &hata, std::function<void(const QVariant &)> sonra);
    void beklemeAdimi();
    void tikla(const QVariant &nokta);
    // Waits for the page's control, clicks it and goes on to step `sonraki`.
    void tiklaGec(const char *kontrol, const QString &hata, int sonraki);
    void gonderimAdimi(int adim);
    void gonderimSonu(bool basarili, const QString &neden);
    void hataBildir(const QString &neden);

    QUrl m_adres;
    QString m_profilKlasoru;
    int m_bekleme = 30000;
    QPointer<QWidget> m_pencere;
    QLabel *m_baslik = nullptr;
    QWebEngineProfile *m_profil = nullptr;
    QWebEngineView *m_view = nullptr;
    Sayfa *m_sayfa = nullptr;
    QTimer *m_durumZamanlayici = nullptr;
    QTimer *m_beklemeZamanlayici = nullptr;
    QString m_durum = QStringLiteral("yukleniyor");
    QString m_sonHata;
    QString m_tarayiciHatasi;
    bool m_authBekliyor = false;
    std::optional<Gonderim> m_gonderim;
    std::optional<Bekleme> m_bekleyen;
};

} // namespace wa
