/*
 * Drives WhatsApp Web in an embedded Qt WebEngine view, to pair a phone and to send one file at a
 * time to a chat. Browser profile, window and page are created together on first need, and a
 * script placed in the page offers window.vlm, which is polled for the pairing state and for the
 * progress of a send. A send is a chain of asynchronous steps, each waiting for a page expression,
 * acting on it and starting the next, until gonderimSonu closes it. Logging out or disconnecting
 * ends a running send first. Everything belongs on the GUI thread.
 */
#include "platform/whatsapp/inject.h"

#include "platform/ui/message.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <unistd.h>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be global.
static void whatsappKaynaklari() { Q_INIT_RESOURCE(whatsapp); }

namespace wa {

namespace {

const QString Baslik = QStringLiteral("WhatsApp");
const QString PencereBasligi = QStringLiteral("WhatsApp Bağlantısı");
const QString EslesmeYazisi =
    QStringLiteral("Telefonunuzda WhatsApp'ı açın, Bağlı Cihazlar'dan bu sayfadaki kodu okutun.");
const QString GonderimYazisi = QStringLiteral("WhatsApp ile dosya gönderiliyor...");
constexpr int YoklamaAraligi = 250;

// Chromium refuses to start its sandbox for a program run as root; the flags are read when the browser
// starts for the first time, so this may also run late (tests build their QApplication themselves).
void kumHavuzuAyari()
{
    if (::geteuid() != 0)
        return;
    QByteArray bayraklar = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Flags already set in the environment are kept and the switch is added once, so repeated
    // calls change nothing further.
    if (!bayraklar.contains("--no-sandbox")) {
        bayraklar = (bayraklar + " --no-sandbox").trimmed();
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", bayraklar);
    }
}

// An empty result means the script could not be read; tarayiciEngeli turns that into a message
// before a browser is created.
QString sayfaBetigi()
{
    whatsappKaynaklari();
    QFile f(QStringLiteral(":/whatsapp/sayfa.js"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// The page: answers its file chooser with the one file being sent, and nothing at any other time.
class Sayfa : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList secilecek;
    // Set when the page takes the file, so that the send can tell a real file choice from a
    // caption box that appeared without one.
    bool secildi = false;

protected:
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override
    {
        if (secilecek.isEmpty())
            return {};
        secildi = true;
        // Taking the list empties it, so a second chooser during the same send gets nothing.
        return std::exchange(secilecek, {});
    }
    // Swallows the page's console output, which Qt would otherwise write to the program's own log.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}
};

// Must run before the QApplication is constructed, because Qt reads the context-sharing attribute
// at that point.
void tarayiciHazirla()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kumHavuzuAyari();
}

QString tarayiciEngeli()
{
    // The environment variable takes precedence, as it does when Qt WebEngine looks for its helper
    // process.
    const QString yardimci = qEnvironmentVariableIsSet("QTWEBENGINEPROCESS_PATH")
                                 ? qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")
                                 : QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                       QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(yardimci).isExecutable())
        return QStringLiteral("WhatsApp Web açılamadı: bu bilgisayarda tarayıcı bileşeni (QtWebEngineProcess) "
                              "bulunamadı.");
    if (sayfaBetigi().isEmpty())
        return QStringLiteral("WhatsApp Web açılamadı: programın sayfa betiği okunamadı.");
    return {};
}

bool sohbetKimligiGecerli(const QString &sohbetKimligi)
{
    static const QRegularExpression bicim(QStringLiteral("^[0-9]{6,15}@c\\.us$"));
    return bicim.match(sohbetKimligi).hasMatch();
}

Inject::Inject(QObject *parent) : QObject(parent), m_adres(QStringLiteral("https://web.whatsapp.com/"))
{
    m_durumZamanlayici = new QTimer(this);
    m_durumZamanlayici->setInterval(500);
    connect(m_durumZamanlayici, &QTimer::timeout, this, &Inject::durumSor);
    m_beklemeZamanlayici = new QTimer(this);
    // Fires once and is started again only after the page has answered, so questions of one wait
    // do not pile up when the page is slow.
    m_beklemeZamanlayici->setSingleShot(true);
    m_beklemeZamanlayici->setInterval(YoklamaAraligi);
    connect(m_beklemeZamanlayici, &QTimer::timeout, this, &Inject::beklemeAdimi);
}

Inject::~Inject()
{
    // Dropping the send first turns gonderimSonu into a no-op, so tearing down the page cannot
    // report a result from a half-destroyed object.
    m_gonderim.reset();
    delete m_pencere; // the page goes before its profile
    delete m_profil;
}

// Creates the browser once; later calls return true at once. On failure it writes the reason
// through neden, which must therefore not be null. Success means only that loading has begun, so
// the state is still "yukleniyor" afterwards.
bool Inject::tarayiciBaslat(QString *neden)
{
    if (m_view)
        return true;
    const QString engel = tarayiciEngeli();
    if (!engel.isEmpty()) {
        *neden = engel;
        return false;
    }
    kumHavuzuAyari();
    m_tarayiciHatasi.clear();
    if (!m_profilKlasoru.isEmpty())
        QDir().mkpath(m_profilKlasoru);

    // A named profile keeps its storage on disk: the pairing survives a restart of the program.
    m_profil = new QWebEngineProfile(QStringLiteral("Velmora"), this);
    // Without a folder of its own the profile stays at Qt's default location. The paths are set
    // before the page exists, so that it starts out with the right storage.
    if (!m_profilKlasoru.isEmpty()) {
        m_profil->setPersistentStoragePath(m_profilKlasoru);
        m_profil->setCachePath(QDir(m_profilKlasoru).filePath(QStringLiteral("Cache")));
    }
    // Session cookies are written to disk as well, which Qt would otherwise drop at exit.
    m_profil->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    QWebEngineScript betik;
    betik.setName(QStringLiteral("velmora"));
    betik.setSourceCode(sayfaBetigi());
    betik.setInjectionPoint(QWebEngineScript::DocumentReady);
    // The script shares the document with the page but not its JavaScript globals, so window.vlm
    // is visible only in this world, and js() has to name the same one. Being part of the profile,
    // the script runs again after every load, including the one that opens a chat.
    betik.setWorldId(QWebEngineScript::ApplicationWorld);
    betik.setRunsOnSubFrames(false);
    m_profil->scripts()->insert(betik);

    m_pencere = new QWidget(nullptr, Qt::Window);
    m_pencere->setObjectName(QStringLiteral("frmWhatsApp"));
    m_pencere->setWindowTitle(PencereBasligi);
    auto *yerlesim = new QVBoxLayout(m_pencere);
    m_baslik = new QLabel(EslesmeYazisi, m_pencere);
    yerlesim->addWidget(m_baslik);
    m_view = new QWebEngineView(m_pencere);
    // The page uses the profile but belongs to the view, so deleting the window takes the page
    // with it and the profile can go afterwards.
    m_sayfa = new Sayfa(m_profil, m_view);
    m_view->setPage(m_sayfa);
    yerlesim->addWidget(m_view, 1);
    m_pencere->resize(1000, 760);

    // A failed load counts as a browser error only while no state has been reported yet; a running
    // send fails in either case.
    connect(m_sayfa, &QWebEnginePage::loadFinished, this, [this](bool tamam) {
        if (!tamam && m_durum == QLatin1String("yukleniyor"))
            m_tarayiciHatasi = QStringLiteral("WhatsApp Web açılamadı: %1 adresine ulaşılamıyor.").arg(m_adres.toString());
        if (!tamam && m_gonderim)
            gonderimSonu(false, QStringLiteral("WhatsApp sohbeti açılamadı: sayfa yüklenemedi."));
        durumSor();
    });
    connect(m_sayfa, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus durum, int) {
                if (durum == QWebEnginePage::NormalTerminationStatus)
                    return;
                // The error is stored before the state is announced, because Auth wakes on
                // durumDegisti and then reads it. It stays until the page reports a state other
                // than "yukleniyor".
                m_tarayiciHatasi = QStringLiteral("WhatsApp Web tarayıcısı bu bilgisayarda çalışamadı ve kapandı.");
                if (m_gonderim)
                    gonderimSonu(false, m_tarayiciHatasi);
                m_durum = QStringLiteral("yukleniyor");
                emit durumDegisti(m_durum);
            });
    m_durum = QStringLiteral("yukleniyor");
    m_view->load(m_adres);
    m_durumZamanlayici->start();
    return true;
}

// Runs an expression in the script's world and passes the answer on later, never before returning.
// Without a page nothing happens and sonuc is not called.
void Inject::js(const QString &ifade, const std::function<void(const QVariant &)> &sonuc)
{
    if (!m_sayfa)
        return;
    // The answer may arrive after this object is gone; the guarded pointer then drops it.
    QPointer<Inject> bu(this);
    m_sayfa->runJavaScript(ifade, QWebEngineScript::ApplicationWorld, [bu, sonuc](const QVariant &v) {
        if (bu)
            sonuc(v);
    });
}

void Inject::durumSor()
{
    // Before the script is in place, and when the answer is empty, the state counts as
    // "yukleniyor".
    js(QStringLiteral("window.vlm ? window.vlm.durum() : 'yukleniyor'"), [this](const QVariant &v) {
        const QString yeni = v.toString().isEmpty() ? QStringLiteral("yukleniyor") : v.toString();
        if (yeni == m_durum)
            return;
        m_durum = yeni;
        // Any other state proves that the page came up, so an earlier load error no longer
        // applies. The window is left alone during a send, which needs it on screen.
        if (m_durum != QLatin1String("yukleniyor"))
            m_tarayiciHatasi.clear();
        // Paired: the pairing window has done its work.
        if (m_durum == QLatin1String("eslesti") && !m_gonderim && m_pencere)
            m_pencere->hide();
        emit durumDegisti(m_durum);
    });
}

// Returns true only when the phone is paired. While the page is still loading it blocks in a
// nested event loop for at most m_bekleme milliseconds. User events keep running meanwhile, so a
// second call can come in; it returns false at once and leaves m_sonHata unchanged.
bool Inject::Auth(bool kendiHataRaporu)
{
    if (m_authBekliyor)
        return false;
    QString neden;
    if (!tarayiciBaslat(&neden)) {
        m_sonHata = neden;
        if (kendiHataRaporu)
            hataBildir(neden);
        return false;
    }
    if (m_durum == QLatin1String("yukleniyor") && m_tarayiciHatasi.isEmpty()) {
        // The page is coming up: wait until it says whether it is paired.
        m_authBekliyor = true;
        QEventLoop dongu;
        QTimer sure;
        sure.setSingleShot(true);
        connect(&sure, &QTimer::timeout, &dongu, &QEventLoop::quit);
        connect(this, &Inject::durumDegisti, &dongu, &QEventLoop::quit);
        // A failed load leaves the state at "yukleniyor", so durumDegisti would not fire and the
        // loop would sit out the whole time limit. With the loop as context, the connection ends
        // together with it and the captured reference stays valid.
        connect(m_sayfa, &QWebEnginePage::loadFinished, &dongu, [this, &dongu](bool tamam) {
            if (!tamam)
                dongu.quit();
        });
        sure.start(m_bekleme);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dongu.exec();
        QApplication::restoreOverrideCursor();
        m_authBekliyor = false;
    }
    // Whatever ended the wait, only the state reached by now decides the result.
    if (m_durum == QLatin1String("eslesti")) {
        m_sonHata.clear();
        return true;
    }
    if (m_durum == QLatin1String("kod"))
        neden = QStringLiteral("WhatsApp bağlı değil. Önce \"Bağlan\" ile telefonunuzu eşleştirin.");
    else if (!m_tarayiciHatasi.isEmpty())
        neden = m_tarayiciHatasi;
    else
        neden = QStringLiteral("WhatsApp Web yanıt vermedi; internet bağlantınızı denetleyip yeniden deneyin.");
    m_sonHata = neden;
    if (kendiHataRaporu)
        hataBildir(neden);
    return false;
}

// Unlike setFormQrCodeShowing, which only records a failure in m_sonHata, this also shows it to
// the user.
void Inject::FormQrCodeStart()
{
    QString neden;
    if (!tarayiciBaslat(&neden)) {
        m_sonHata = neden;
        hataBildir(neden);
        return;
    }
    setFormQrCodeShowing(true);
}

bool Inject::FormQrCodeShowing() const { return m_pencere && m_pencere->isVisible(); }

void Inject::setFormQrCodeShowing(bool goster)
{
    if (!goster) {
        // A request to hide is ignored during a send, because the page must stay on screen to take
        // clicks.
        if (m_pencere && !m_gonderim)
            m_pencere->hide();
        return;
    }
    QString neden;
    if (!tarayiciBaslat(&neden)) {
        m_sonHata = neden;
        return;
    }
    m_pencere->show();
    m_pencere->raise();
}

// Returns true when the send has started; its result comes later through gonderimBitti. A refusal
// returns false with the reason in m_sonHata and emits nothing. The browser is started only after
// number and file have passed, and a newly started one is not yet paired, so pairing must have
// been reported before this call.
bool Inject::SendFile(const QString &sohbetKimligi, const QString &dosya, const QString &aciklama)
{
    QString neden;
    if (m_gonderim)
        neden = QStringLiteral("Başka bir WhatsApp gönderimi sürüyor.");
    else if (!sohbetKimligiGecerli(sohbetKimligi))
        neden = QStringLiteral("WhatsApp numarası geçersiz: \"%1\".").arg(sohbetKimligi);
    else if (!QFileInfo(dosya).isFile())
        neden = QStringLiteral("Gönderilecek dosya bulunamadı: %1").arg(QDir::toNativeSeparators(dosya));
    else if (tarayiciBaslat(&neden) && m_durum != QLatin1String("eslesti"))
        neden = m_tarayiciHatasi.isEmpty() ? QStringLiteral("WhatsApp bağlı değil. Önce \"Bağlan\" ile telefonunuzu eşleştirin.")
                                           : m_tarayiciHatasi;
    if (!neden.isEmpty()) {
        m_sonHata = neden;
        return false;
    }

    m_gonderim = Gonderim{sohbetKimligi.section(QLatin1Char('@'), 0, 0), QFileInfo(dosya).absoluteFilePath(),
                          aciklama, m_pencere->isVisible()};
    // The page takes clicks only while it is on screen.
    m_baslik->setText(GonderimYazisi);
    m_pencere->show();
    // "send" is resolved against the base address, and the query is added to it, giving
    // send?phone=12345678.
    QUrl sohbet = m_adres.resolved(QUrl(QStringLiteral("send")));
    QUrlQuery sorgu;
    sorgu.addQueryItem(QStringLiteral("phone"), m_gonderim->numara);
    sohbet.setQuery(sorgu);
    // Clears what an earlier send may have left, so that secildi speaks for this file alone.
    m_sayfa->secilecek.clear();
    m_sayfa->secildi = false;
    m_view->load(sohbet);
    gonderimAdimi(0);
    return true;
}

void Inject::bekle(const QString &ifade, const QString &hata, std::function<void(const QVariant &)> sonra)
{
    // There is room for one wait only, and a new one replaces the old. Each has its own deadline,
    // so a whole send may take several times m_bekleme.
    m_bekleyen = Bekleme{ifade, std::move(sonra), hata, QDateTime::currentMSecsSinceEpoch() + m_bekleme};
    m_beklemeZamanlayici->start();
}

void Inject::beklemeAdimi()
{
    if (!m_bekleyen || !m_gonderim)
        return;
    if (QDateTime::currentMSecsSinceEpoch() > m_bekleyen->bitis) {
        gonderimSonu(false, m_bekleyen->hata);
        return;
    }
    // A copy, because the wait may have ended or been replaced when the answer arrives; an answer
    // to a different expression is dropped.
    const QString ifade = m_bekleyen->ifade;
    js(QStringLiteral("window.vlm ? (%1) : null").arg(ifade), [this, ifade](const QVariant &v) {
        if (!m_bekleyen || m_bekleyen->ifade != ifade)
            return;
        // A non-empty list, true or a non-empty string means ready. So the point [120, 48] ends
        // the wait, while null, false and an empty list lead to another try.
        const bool hazir = v.typeId() == QMetaType::QVariantList ? !v.toList().isEmpty()
                           : v.typeId() == QMetaType::Bool       ? v.toBool()
                                                                 : !v.toString().isEmpty();
        if (!hazir) {
            m_beklemeZamanlayici->start();
            return;
        }
        // The continuation is taken out and the wait cleared before it runs, because it usually
        // sets the next wait, which a later reset would erase.
        auto sonra = std::move(m_bekleyen->sonra);
        m_bekleyen.reset();
        sonra(v);
    });
}

void Inject::tikla(const QVariant &nokta)
{
    const QVariantList l = nokta.toList();
    // The view hands its input to an inner widget, its focus proxy; mouse events sent to the view
    // itself would not reach the page.
    QWidget *hedef = m_view ? m_view->focusProxy() : nullptr;
    if (l.size() != 2 || !hedef) {
        gonderimSonu(false, QStringLiteral("WhatsApp sayfasında düğmeye tıklanamadı."));
        return;
    }
    const QPointF p(l[0].toDouble(), l[1].toDouble());
    QMouseEvent bas(QEvent::MouseButtonPress, p, hedef->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The last button argument is the state after the event, hence none on release. sendEvent
    // delivers at once, which keeps press before release.
    QMouseEvent birak(QEvent::MouseButtonRelease, p, hedef->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(hedef, &bas);
    QApplication::sendEvent(hedef, &birak);
}

// Waits for the control's position, clicks it and goes on to step sonraki. The name is placed
// unescaped between single quotes in the script, so it must not contain one.
void Inject::tiklaGec(const char *kontrol, const QString &hata, int sonraki)
{
    bekle(QStringLiteral("vlm.nokta('%1')").arg(QLatin1String(kontrol)), hata, [this, sonraki](const QVariant &v) {
        tikla(v);
        // A click that failed has already ended the send, and the next step would read m_gonderim.
        if (m_gonderim)
            gonderimAdimi(sonraki);
    });
}

// The send, step by step: the chat comes up, the attach menu, its document item (the page's file chooser,
// answered with our file), the caption, the send button, and the preview closing once the page sent it.
void Inject::gonderimAdimi(int adim)
{
    switch (adim) {
    case 0:
        // An unregistered number also ends this wait, since "gecersiz" is a non-empty string; it
        // has to be told apart here.
        bekle(QStringLiteral("vlm.sohbet()"),
              QStringLiteral("WhatsApp sohbeti açılamadı (%1).").arg(m_gonderim->numara), [this](const QVariant &v) {
                  if (v.toString() == QLatin1String("gecersiz"))
                      gonderimSonu(false, QStringLiteral("Bu numara WhatsApp'ta kayıtlı değil: %1").arg(m_gonderim->numara));
                  else
                      gonderimAdimi(1);
              });
        break;
    case 1:
        tiklaGec("ekle", QStringLiteral("WhatsApp sayfasında dosya ekleme düğmesi bulunamadı."), 2);
        break;
    case 2:
        // The page's chooser gets our file from now until it asks once.
        m_sayfa->secilecek = QStringList{m_gonderim->dosya};
        tiklaGec("belge", QStringLiteral("WhatsApp sayfasında belge ekleme seçeneği bulunamadı."), 3);
        break;
    case 3:
        bekle(QStringLiteral("vlm.var('aciklama')"), QStringLiteral("WhatsApp dosyayı almadı."), [this](const QVariant &) {
            // A caption box alone does not prove that our file was taken, so the page must also
            // have asked for it.
            if (!m_sayfa->secildi) {
                gonderimSonu(false, QStringLiteral("WhatsApp dosyayı almadı."));
                return;
            }
            // JSON does the escaping of quotes and line breaks. QJsonDocument holds only arrays or
            // objects at the top, so the text travels as a one-element array and [0] takes it out:
            // a"b becomes ["a\"b"][0].
            const QString metin = QString::fromUtf8(
                QJsonDocument(QJsonArray{m_gonderim->aciklama}).toJson(QJsonDocument::Compact));
            js(QStringLiteral("window.vlm && window.vlm.aciklamaYaz(%1[0])").arg(metin), [this](const QVariant &) {
                // The send may have ended while the page was writing the caption.
                if (m_gonderim)
                    gonderimAdimi(4);
            });
        });
        break;
    case 4:
        tiklaGec("gonder", QStringLiteral("WhatsApp sayfasında gönder düğmesi bulunamadı."), 5);
        break;
    default:
        // Success is inferred from the caption box and the send button both being gone; it says
        // nothing about delivery to the recipient.
        bekle(QStringLiteral("!vlm.var('aciklama') && !vlm.var('gonder')"),
              QStringLiteral("WhatsApp gönderimi onaylamadı."), [this](const QVariant &) { gonderimSonu(true, {}); });
        break;
    }
}

// Common end of every send. It does nothing when none is running, so callers need no check of
// their own and gonderimBitti is emitted once per send. The send is cleared before the signal, so
// a slot may start the next one straight away.
void Inject::gonderimSonu(bool basarili, const QString &neden)
{
    if (!m_gonderim)
        return;
    const bool pencereAcikti = m_gonderim->pencereAcikti;
    m_gonderim.reset();
    m_bekleyen.reset();
    m_beklemeZamanlayici->stop();
    if (m_sayfa) {
        // A chooser that opens late must not receive the file of a finished send.
        m_sayfa->secilecek.clear();
    }
    if (m_pencere) {
        m_baslik->setText(EslesmeYazisi);
        if (!pencereAcikti)
            m_pencere->hide();
    }
    m_sonHata = basarili ? QString() : neden;
    emit gonderimBitti(basarili, neden);
}

// Removes the login but keeps the browser open. The state returns to "yukleniyor" only when the
// page has answered, and the running timer then picks up what the page shows next.
void Inject::Logtout()
{
    if (!m_view)
        return;
    gonderimSonu(false, QStringLiteral("WhatsApp oturumu kapatıldı."));
    m_profil->cookieStore()->deleteAllCookies();
    m_profil->clearHttpCache();
    js(QStringLiteral("window.vlm ? window.vlm.oturumuSil() : false"), [this](const QVariant &) {
        m_durum = QStringLiteral("yukleniyor");
        emit durumDegisti(m_durum);
    });
}

// Closes the browser without deleting cookies or stored data, so a later start can find the
// pairing again. The pointers are cleared because tarayiciBaslat and js() test them to see whether
// a browser exists.
void Inject::Disconnect()
{
    gonderimSonu(false, QStringLiteral("WhatsApp bağlantısı kapatıldı."));
    m_durumZamanlayici->stop();
    delete m_pencere; // the view and its page with it, before their profile
    m_view = nullptr;
    m_sayfa = nullptr;
    m_baslik = nullptr;
    delete m_profil;
    m_profil = nullptr;
    // The signal is emitted only for a real change, so a repeated call stays silent.
    if (m_durum != QLatin1String("yukleniyor")) {
        m_durum = QStringLiteral("yukleniyor");
        emit durumDegisti(m_durum);
    }
}

void Inject::hataBildir(const QString &neden) { ui::showMessage(neden, Baslik, QMessageBox::Warning); }

} // namespace wa
