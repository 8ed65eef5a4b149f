/*
 * Sends a document to a customer over WhatsApp as a PDF. The phone number becomes a chat id, the
 * caller's callback writes the PDF, and the file is handed to the messaging object, whose
 * finishing signal ends the operation. The session's WhatsAppMesgul flag spans that asynchronous
 * stretch and keeps a second send out. The path helpers turn a customer title into a file name
 * directly inside the session's PDF folder and clear the place for it.
 */
#include "core/belgegonder.h"

#include "core/session.h"
#include "core/uAnaForm.h"
#include "platform/os/system.h"
#include "platform/ui/message.h"
#include "platform/whatsapp/inject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>

namespace core {

namespace {

const QString NumaraYok = QStringLiteral("Carinin cep telefonu numarası kayıtlı değil.");

} // namespace

QString TelefonNoDuzenle(const QString &telefon)
{
    QString digits;
    for (QChar c : telefon)
        if (c >= u'0' && c <= u'9')
            digits += c;
    int zeros = 0;
    while (zeros < digits.size() && digits.at(zeros) == u'0')
        ++zeros;
    // Dropping the leading zeros first lets local and international spellings meet: eleven digits
    // starting with 0 become ten and gain 90, while 0090 plus ten digits becomes 90 plus ten.
    // Other lengths stay without a prefix, and input with no digits or only zeros ends up empty.
    digits.remove(0, zeros);
    if (digits.size() == 10)
        digits.prepend(QStringLiteral("90"));
    return digits;
}

bool InternetVarMi() { return os::internetVarMi(); }

QString guvenliDosyaAdi(const QString &unvan)
{
    QString ad;
    for (const QChar c : unvan) {
        const QChar::Category k = c.category();
        // Characters outside the basic plane arrive as two surrogate halves, so each such
        // character becomes two underscores.
        const bool kontrol = k == QChar::Other_Control || k == QChar::Other_Format || k == QChar::Other_Surrogate ||
                             k == QChar::Other_NotAssigned || k == QChar::Separator_Line ||
                             k == QChar::Separator_Paragraph;
        // Tested before the control characters, so a tab or line break turns into a space rather
        // than an underscore.
        if (c.isSpace())
            ad += u' ';
        else if (kontrol || c == u'/' || c == u'\\')
            ad += u'_';
        else
            ad += c;
    }
    // One pass is not enough: "..." becomes ".." and only the next pass makes it ".".
    while (ad.contains(QLatin1String("..")))
        ad.replace(QLatin1String(".."), QLatin1String("."));
    ad = ad.simplified();
    // Nothing that reads as an option or a hidden file, and no dot at the end to make ".." with ".pdf".
    while (!ad.isEmpty() && (ad.front() == u'-' || ad.front() == u'.' || ad.front() == u' '))
        ad.remove(0, 1);
    constexpr int EnUzun = 100;
    if (ad.size() > EnUzun) {
        ad.truncate(EnUzun);
        if (ad.back().isHighSurrogate())
            ad.chop(1);
    }
    // Runs after the cut, because truncating can leave a space or a dot at the new end.
    while (!ad.isEmpty() && (ad.back() == u'.' || ad.back() == u' '))
        ad.chop(1);
    return ad.isEmpty() ? QStringLiteral("Cari") : ad;
}

// An empty result means there is no usable path: either no PDF folder is set or the name, prefix
// included, would leave it.
QString belgePdfYolu(const QString &onEk, const QString &unvan)
{
    const QString klasor = session().PdfKlasoru;
    if (klasor.isEmpty())
        return {};
    const QString ad = onEk + guvenliDosyaAdi(unvan) + QStringLiteral(".pdf");
    const QString yol = QDir(klasor).absoluteFilePath(ad);
    // Whatever the name, the file lies directly in the PDF folder.
    if (QFileInfo(yol).absolutePath() != QDir(klasor).absolutePath())
        return {};
    return yol;
}

// Returns an empty string on success and the message to show on failure. It deletes the existing
// file, so call it just before writing.
QString belgePdfYeriniHazirla(const QString &yol)
{
    const QString klasor = QFileInfo(yol).absolutePath();
    if (!QDir().mkpath(klasor))
        return QStringLiteral("PDF klasörü oluşturulamadı: ") + QDir::toNativeSeparators(klasor);
    // A link (or anything else) already standing under that name is replaced, never written through.
    const QFileInfo mevcut(yol);
    // exists() follows links and is false for a dangling one, hence the separate isSymLink() test.
    if ((mevcut.exists() || mevcut.isSymLink()) && !QFile::remove(yol))
        return QStringLiteral("Eski PDF dosyası silinemedi: ") + QDir::toNativeSeparators(yol);
    return {};
}

QString whatsappSohbetKimligi(const QString &cepTelefonu)
{
    const QString numara = TelefonNoDuzenle(cepTelefonu);
    return numara.isEmpty() ? QString() : numara + QStringLiteral("@c.us");
}

wa::Inject *Inject1() { return frmAnaForm ? frmAnaForm->Inject1 : nullptr; }

void whatsappBaglan(wa::Inject &inject)
{
    if (!InternetVarMi()) {
        ui::showMessage(QStringLiteral("İnternet Açık Olmaldır."), QStringLiteral("Durum"), QMessageBox::NoIcon,
                        QMessageBox::Ok);
        return;
    }
    if (!inject.Auth(false))
        inject.FormQrCodeStart();
    if (!inject.FormQrCodeShowing())
        inject.setFormQrCodeShowing(true);
}

void whatsappResetle(wa::Inject &inject, int beklemeMs)
{
    if (!inject.Auth(true))
        return;
    inject.Logtout();
    // The disconnect waits beklemeMs after the logout. With inject as the timer's context, the
    // call is dropped if inject is destroyed meanwhile.
    QTimer::singleShot(beklemeMs, &inject, [&inject] { inject.Disconnect(); });
}

// True means only that the send has started; its outcome comes later through gonderimBitti. Must
// not be called again from the screen on the assumption that false means a message was shown,
// since a busy session returns silently.
bool belgeGonder(const BelgeGonderimi &g, wa::Inject &inject)
{
    Session &s = session();
    // One send at a time: a running one leaves this click without a trace (no PDF, no message).
    if (s.WhatsAppMesgul)
        return false;
    const QString sohbet = whatsappSohbetKimligi(g.cepTelefonu);
    if (sohbet.isEmpty()) {
        ui::showMessage(NumaraYok, QStringLiteral("Uyarı"), QMessageBox::Warning);
        return false;
    }

    QString hata;
    const QString pdf = g.pdfYaz ? g.pdfYaz(&hata) : QString();
    if (pdf.isEmpty()) {
        ui::showMessage(QStringLiteral("PDF dosyası oluşturulamadı.\n%1").arg(hata), QStringLiteral("Hata"),
                        QMessageBox::Warning);
        return false;
    }

    const QString gonderilemedi = g.belgeAdi + QStringLiteral(" WhatsApp ile gönderilemedi.\n%1");
    s.WhatsAppMesgul = true;
    bool basladi = false;
    if (inject.Auth(true)) {
        // The flag is cleared by the send's own end, success or failure, wherever the sending screen is by then.
        auto baglanti = std::make_shared<QMetaObject::Connection>();
        *baglanti = QObject::connect(&inject, &wa::Inject::gonderimBitti, &inject,
                                     [baglanti, gonderilemedi](bool basarili, const QString &neden) {
                                         QObject::disconnect(*baglanti);
                                         session().WhatsAppMesgul = false;
                                         if (!basarili)
                                             ui::showMessage(gonderilemedi.arg(neden), QStringLiteral("WhatsApp"),
                                                             QMessageBox::Warning);
                                     });
        // Connected beforehand, so an end signalled during this call is not missed.
        basladi = inject.SendFile(sohbet, pdf, g.aciklama);
        if (!basladi) {
            // Without this, the handler would stay and answer for the end of a later send.
            QObject::disconnect(*baglanti);
            ui::showMessage(gonderilemedi.arg(inject.sonHata()), QStringLiteral("WhatsApp"), QMessageBox::Warning);
        }
    }
    // Covers both a missing login and a refused start, where no finishing signal will release the
    // flag.
    if (!basladi)
        s.WhatsAppMesgul = false;
    // Runs whether or not the send started, but not after the early returns for a busy session, a
    // missing number or a failed PDF.
    if (g.denendi)
        g.denendi();
    return basladi;
}

} // namespace core
