/*
 * Answers just enough HTTP on a local port to serve one page and take its two calls. The page asks
 * /eslestir until it hears "1", remembers the pairing in the browser's localStorage, and posts
 * each sent file as JSON to /gonderildi, where oku() adds it to gonderilenler. The sockets are
 * served from the event loop of the object's thread, so a test that waits there must keep that
 * loop running, which is what olanaKadar() does.
 */
#include "tests/support/whatsapp/sahte_whatsapp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

// Qt WebEngine's Chromium frees some of its own objects through a pointer of another size, and keeps some of
// its own (and fontconfig's) blocks to the end, which the sanitizers report from inside those libraries. The
// binaries that start the web engine (the ones that link this stand-in) lift that one check and name those two
// libraries; cmake/sanitizer_defaults.c reads both before main.
extern "C" {
// A const at namespace scope has internal linkage in C++; these extern declarations ahead of the
// definitions make the names visible to the C code.
extern const char *const velmora_asan_ek_secenekler;
extern const char *const velmora_lsan_ek_bastirmalar;
const char *const velmora_asan_ek_secenekler = "new_delete_type_mismatch=0";
const char *const velmora_lsan_ek_bastirmalar = "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}

namespace test {

namespace {

// The pairing lives in the browser profile, not in this server, so a page opened later with the
// same profile starts out paired. On /send, phone=90555 draws the chat with its attach button,
// phone=999123 the popup, and a number with anything but digits only the chat list.
const char *const Sayfa = R"HTML(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>WhatsApp</title></head>
<body style="margin:0"><div id="app"></div>
<script>
const q = new URLSearchParams(location.search);
const tel = q.get('phone') || '';
function eslesmis() { return localStorage.getItem('oturum') === '1'; }
function kutu(ad, yazi, ozellik, tik) {
  return '<div ' + ozellik + ' style="display:inline-block;width:90px;height:30px;background:#ddd" onclick="' + tik + '">' + yazi + '</div>';
}
function ciz() {
  const app = document.getElementById('app');
  if (!eslesmis()) {
    app.innerHTML = '<div data-ref="2@KOD,SAHTE==">Eşleştirme kodu</div>';
    return;
  }
  let h = '<div id="pane-side">Sohbetler</div>';
  if (location.pathname === '/send' && /^[0-9]+$/.test(tel)) {
    if (tel.startsWith('999'))
      h += '<div data-animate-modal-popup="true">Phone number shared via url is invalid.</div>';
    else
      h += '<div id="main">' + kutu('ekle', '+', 'title="Attach"', 'menu()') +
           '<div id="menu"></div><div id="onizleme"></div>' +
           '<input type="file" id="dosya" style="display:none" onchange="secildi()">' +
           '<footer><div contenteditable="true">mesaj</div></footer></div>';
  }
  app.innerHTML = h;
}
function menu() {
  document.getElementById('menu').innerHTML = kutu('belge', 'Belge', 'aria-label="Document" role="button"',
                                                   "document.getElementById('dosya').click()");
}
function secildi() {
  document.getElementById('menu').innerHTML = '';
  document.getElementById('onizleme').innerHTML =
    '<div contenteditable="true" aria-label="Add a caption" style="width:200px;height:30px"></div>' +
    kutu('gonder', 'Gönder', 'aria-label="Send" role="button"', 'gonder()');
}
async function gonder() {
  const f = document.getElementById('dosya').files[0];
  const aciklama = document.querySelector('[aria-label="Add a caption"]').innerText;
  const icerik = f ? await f.text() : '';
  const r = await fetch('/gonderildi', {method: 'POST', body: JSON.stringify(
      {sohbet: tel, dosya: f ? f.name : '', boyut: f ? f.size : 0, icerik: icerik, aciklama: aciklama})});
  await r.text();
  document.getElementById('onizleme').innerHTML = '';
}
ciz();
setInterval(async function () {
  if (eslesmis()) return;
  const r = await fetch('/eslestir');
  if ((await r.text()) === '1') { localStorage.setItem('oturum', '1'); ciz(); }
}, 200);
</script></body></html>
)HTML";

// One answer per connection: disconnectFromHost() closes it only after the pending bytes are
// written. Any code but 200 is worded "Not Found".
void yanit(QTcpSocket *s, const QByteArray &tur, const QByteArray &govde, int kod = 200)
{
    QByteArray b = "HTTP/1.1 " + QByteArray::number(kod) + (kod == 200 ? " OK" : " Not Found") + "\r\n";
    b += "Content-Type: " + tur + "\r\nContent-Length: " + QByteArray::number(govde.size()) +
         "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + govde;
    s->write(b);
    s->disconnectFromHost();
}

} // namespace

SahteWhatsApp::SahteWhatsApp() : m_sunucu(new QTcpServer(this))
{
    // Port 0 lets the system pick a free one, so several test binaries can run side by side;
    // adres() reads the chosen port and is of use only while dinliyor() is true.
    m_sunucu->listen(QHostAddress::LocalHost, 0);
    connect(m_sunucu, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_sunucu->nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { oku(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

SahteWhatsApp::~SahteWhatsApp() = default;

bool SahteWhatsApp::dinliyor() const { return m_sunucu->isListening(); }

QUrl SahteWhatsApp::adres() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_sunucu->serverPort()));
}

void SahteWhatsApp::oku(QTcpSocket *s)
{
    // A request may arrive in pieces, so the bytes are gathered in a property of the socket, which
    // keeps connections apart. With Content-Length 20 and 12 body bytes here, the function returns
    // and the next readyRead tries again from the start.
    QByteArray tampon = s->property("tampon").toByteArray() + s->readAll();
    s->setProperty("tampon", tampon);
    const int son = tampon.indexOf("\r\n\r\n");
    if (son < 0)
        return;
    const QByteArray basliklar = tampon.left(son);
    qint64 uzunluk = 0;
    // Splitting at '\n' leaves a '\r' on the value, which trimmed() removes; 15 is the length of
    // "content-length:". Without that header the length stays 0 and the request is complete once
    // its headers are.
    for (const QByteArray &satir : basliklar.split('\n'))
        if (satir.toLower().startsWith("content-length:"))
            uzunluk = satir.mid(15).trimmed().toLongLong();
    const QByteArray govde = tampon.mid(son + 4);
    if (govde.size() < uzunluk)
        return;
    const QList<QByteArray> ilk = basliklar.left(basliklar.indexOf("\r\n")).split(' ');
    // "GET /send?phone=5 HTTP/1.1" gives "/send?phone=5"; value() returns an empty path for a
    // malformed first line, which ends in the 404.
    const QByteArray yol = ilk.value(1);
    if (yol == "/" || yol.startsWith("/send?") || yol == "/send") {
        ++m_sayfaIstekleri;
        yanit(s, "text/html; charset=utf-8", Sayfa);
    } else if (yol == "/eslestir") {
        // The flag is used up by the check that reads it, so one eslestir() pairs one page and
        // later checks get "0" again.
        yanit(s, "text/plain", std::exchange(m_eslestir, false) ? "1" : "0");
    } else if (yol == "/gonderildi") {
        const QJsonObject o = QJsonDocument::fromJson(govde.left(uzunluk)).object();
        // The values follow the order of Gonderilen's fields. The size is the file's byte count as
        // the browser gives it, while the content was decoded as text, so their lengths can
        // differ.
        Gonderilen g{o.value("sohbet").toString(), o.value("dosya").toString(), o.value("aciklama").toString(),
                     o.value("icerik").toString(), o.value("boyut").toInteger()};
        // Stored before the answer goes out, so the entry is there by the time the page hears
        // "ok".
        gonderilenler.append(g);
        yanit(s, "text/plain", "ok");
    } else {
        yanit(s, "text/plain", "yok", 404);
    }
}

// The condition is called again and again, and once more at the end, so it must bear repeated
// calls. One that is always false makes this a plain wait that still handles events.
bool olanaKadar(const std::function<bool()> &kosul, int ms)
{
    QDeadlineTimer sure(ms);
    while (!kosul() && !sure.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return kosul();
}

} // namespace test
