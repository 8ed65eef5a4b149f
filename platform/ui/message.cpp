/*
 * Decides who answers a message: a real modal QMessageBox, or an installed callback standing in
 * for the user. showMessage() settles the buttons and caption first, then either packs them into a
 * MessageRequest for the responder or runs the box. The responder and the title are process-wide
 * state without a lock, so calls belong on the GUI thread. MessageRecorder occupies the responder
 * slot for its lifetime and keeps the earlier occupant to put back.
 */
#include "platform/ui/message.h"

#include <QApplication>
#include <QPushButton>

namespace ui {

namespace {
MessageResponder &responderSlot()
{
    // Built at the first call, so it is ready even for code that runs while other statics are
    // still being initialised.
    static MessageResponder responder;
    return responder;
}
} // namespace

MessageResponder setMessageResponder(MessageResponder responder)
{
    MessageResponder previous = std::move(responderSlot());
    // A moved-from std::function is left in an unspecified state; this assignment makes the slot
    // definite again, also when the new responder is empty.
    responderSlot() = std::move(responder);
    return previous;
}

bool hasMessageResponder() { return static_cast<bool>(responderSlot()); }

QMessageBox::StandardButton respondToMessage(const MessageRequest &request)
{
    if (!responderSlot())
        return QMessageBox::NoButton;
    // Copy first: a responder may replace itself while answering.
    MessageResponder responder = responderSlot();
    return responder(request);
}

QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    if (defaultButton != QMessageBox::NoButton && buttons.testFlag(defaultButton))
        return defaultButton;
    // The order decides, not the bit values: for No | Yes without a usable default the answer is
    // Yes, and No comes up only when none of the buttons before it is offered.
    static const QMessageBox::StandardButton accepting[] = {
        QMessageBox::Ok,   QMessageBox::Yes,    QMessageBox::YesToAll, QMessageBox::Save,
        QMessageBox::Open, QMessageBox::Retry,  QMessageBox::Ignore,   QMessageBox::Apply,
        QMessageBox::No,   QMessageBox::Cancel, QMessageBox::Close,    QMessageBox::Abort,
    };
    for (auto b : accepting)
        if (buttons.testFlag(b))
            return b;
    // Reached by sets made of other buttons, such as Discard | Help. The lowest set bit wins, here
    // Discard (0x00800000 before 0x01000000); an empty set falls through to NoButton.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (buttons.testFlag(QMessageBox::StandardButton(bit)))
            return QMessageBox::StandardButton(bit);
    return QMessageBox::NoButton;
}

namespace {
QString &titleStore()
{
    static QString title;
    return title;
}
} // namespace

void setApplicationTitle(const QString &title) { titleStore() = title; }

QString applicationTitle()
{
    return titleStore().isEmpty() ? QCoreApplication::applicationName() : titleStore();
}

QMessageBox::StandardButton showMessage(const QString &text, const QString &title, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    const QString caption = title.isEmpty() ? applicationTitle() : title;
    if (hasMessageResponder()) {
        // Built after the fallbacks above, so a responder sees the same caption and buttons that
        // the real box would have shown.
        MessageRequest request{text, caption, icon, buttons, defaultButton, MessageKind::Box, QString()};
        return respondToMessage(request);
    }
    QMessageBox box(icon, caption, text, buttons, parent ? parent : QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    // Closing the box with Esc or its frame counts as its escape button, as QMessageBox does.
    return pressed == QMessageBox::NoButton ? defaultAnswer(buttons, QMessageBox::NoButton) : pressed;
}

MessageRecorder::MessageRecorder()
{
    // The lambda holds this, so the recorder must stay at its address while installed; the deleted
    // copy operations see to that.
    m_previous = setMessageResponder([this](const MessageRequest &r) { return answer(r); });
}

// Nested recorders must be destroyed in reverse order of creation, since each one puts back
// exactly what it found.
MessageRecorder::~MessageRecorder() { setMessageResponder(std::move(m_previous)); }

void MessageRecorder::queueAnswer(QMessageBox::StandardButton button) { m_answers.append(button); }

QMessageBox::StandardButton MessageRecorder::answer(const MessageRequest &request)
{
    m_messages.append(request);
    // A note offers no choice, so it is recorded but leaves the queued answers for later messages.
    if (request.kind == MessageKind::SelfClosingNote)
        return QMessageBox::Ok;
    if (m_answers.isEmpty())
        return defaultAnswer(request.buttons, request.defaultButton);
    const QMessageBox::StandardButton b = m_answers.takeFirst();
    // A test that answers "Yes" to an OK box is wrong; stop it loudly rather than go on.
    if (!request.buttons.testFlag(b))
        qFatal("MessageRecorder: the queued answer is not a button of \"%s\"", qPrintable(request.text));
    return b;
}

QStringList MessageRecorder::texts() const
{
    QStringList out;
    for (const auto &m : m_messages)
        out << m.text;
    return out;
}

QStringList MessageRecorder::titles() const
{
    QStringList out;
    for (const auto &m : m_messages)
        out << m.title;
    return out;
}

QString MessageRecorder::lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
QString MessageRecorder::lastTitle() const { return m_messages.isEmpty() ? QString() : m_messages.last().title; }

void MessageRecorder::clear()
{
    // Drops unused answers as well as the record; the recorder stays installed.
    m_messages.clear();
    m_answers.clear();
}

} // namespace ui
