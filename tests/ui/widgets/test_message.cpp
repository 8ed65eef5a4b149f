/*
 * Checks showMessage() in two ways: answered by a MessageRecorder, and as a real modal box clicked
 * by a timer. While a recorder exists it takes the messages, notes their text, title and icon, and
 * replies from its queue or with the default button. The real box test therefore needs that no
 * responder is left over, and it loads the Turkish Qt translations before reading the button
 * captions.
 */
#include "platform/ui/message.h"
#include "platform/ui/translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using ui::MessageRecorder;

TEST(Message, RecorderAnswersYesNoAndRecordsTextAndTitle)
{
    MessageRecorder rec;
    // Answers are used in the order they were queued: the first box gets No and the second Yes.
    rec.queueAnswer(QMessageBox::No);
    rec.queueAnswer(QMessageBox::Yes);
    const auto first = ui::showMessage(QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"), QStringLiteral("KAYIT SİLME"),
                                       QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    const auto second = ui::showMessage(QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"), QStringLiteral("KAYIT SİLME"),
                                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(first, QMessageBox::No);
    EXPECT_EQ(second, QMessageBox::Yes);
    ASSERT_EQ(rec.count(), 2);
    EXPECT_EQ(rec.messages()[0].title, QStringLiteral("KAYIT SİLME"));
    EXPECT_EQ(rec.messages()[0].icon, QMessageBox::Question);
    EXPECT_EQ(rec.lastText(), QStringLiteral("KAYIT SİLİNECEKTİR. SİLİNSİN Mİ?"));
    // Both answers must be used up. A leftover would mean that a box did not take its reply from
    // the queue.
    EXPECT_EQ(rec.pendingAnswers(), 0);
}

TEST(Message, UnansweredBoxTakesItsDefaultButton)
{
    // Here def is the default handed to showMessage() and expected is the button it must return.
    struct Case {
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton def;
        QMessageBox::StandardButton expected;
    };
    // With no usable default the pick depends on the buttons: Yes wins over No, and No wins over
    // Cancel. The fourth case names Cancel as default although the box has just Yes and No, so it
    // ends as Yes.
    const Case cases[] = {
        {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton, QMessageBox::Yes},
        // a default that is not one of the buttons is ignored
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::Cancel, QMessageBox::Yes},
        {QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton, QMessageBox::No},
    };
    // Nothing is queued, so each of the calls below has to fall back on its button rule.
    MessageRecorder rec;
    for (const Case &c : cases)
        EXPECT_EQ(ui::showMessage(QStringLiteral("?"), QStringLiteral("t"), QMessageBox::NoIcon, c.buttons, c.def),
                  c.expected);
}

TEST(Message, EmptyTitleTakesApplicationNameAndRecordersNest)
{
    ui::setApplicationTitle(QStringLiteral("Velmora Uygulaması"));
    MessageRecorder outer;
    {
        // The newest recorder takes the messages. When this block ends, the outer one takes over
        // again, which is why its count is still 0 just after.
        MessageRecorder inner;
        ui::showMessage(QStringLiteral("Silinecek .ini dosyası bulunamadı."));
        EXPECT_EQ(inner.lastTitle(), QStringLiteral("Velmora Uygulaması"));
    }
    EXPECT_EQ(outer.count(), 0);
    ui::showMessage(QStringLiteral("after"));
    EXPECT_EQ(outer.count(), 1);
}

TEST(Message, RealBoxShowsTurkishButtonsAndReturnsClicked)
{
    // A responder still installed would answer in place of the box, and the timer below would have
    // nothing to click.
    ASSERT_FALSE(ui::hasMessageResponder());
    ASSERT_TRUE(ui::installTurkishTranslations(QCoreApplication::instance()))
        << "qtbase_tr.qm missing in " << ui::qtTranslationsFolder().toStdString();
    QStringList captions;
    // Answer the real modal box by clicking its "Hayır" button.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The box may not be up yet at a tick; the timer then tries again 10 ms later.
        if (!box)
            return;
        // The captions are copied before the click, because the box cannot be counted on after it
        // closes.
        for (QAbstractButton *b : box->buttons())
            captions << b->text();
        box->button(QMessageBox::No)->click();
        poll.stop();
    });
    poll.start();
    const auto pressed = ui::showMessage(QStringLiteral("Grid ayarlarınız varsayılan ayarlarına döndürülsün mü?"),
                                         QStringLiteral("Onay"), QMessageBox::Question,
                                         QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(pressed, QMessageBox::No);
    // The translation may mark a shortcut letter with an ampersand, so both spellings are
    // accepted.
    EXPECT_TRUE(captions.contains(QStringLiteral("&Evet")) || captions.contains(QStringLiteral("Evet")))
        << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("&Hayır")) || captions.contains(QStringLiteral("Hayır")))
        << captions.join(QLatin1Char('|')).toStdString();
}
