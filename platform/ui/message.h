#pragma once
// Every message box of the program goes through showMessage(), so that tests can answer it
// through a responder instead of a modal window.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

// What kind of window would have been shown.
enum class MessageKind {
    Box,              // a QMessageBox from showMessage()
    SelfClosingNote,  // a note form that closes itself after its interval
    WaitingWarning,   // a warning form that blinks and waits for its button
};

struct MessageRequest {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    MessageKind kind = MessageKind::Box;
    QString detail; // a further line under the text (the reason a warning form gives), empty when none
};

// Answers a message in place of the user. Must return one of request.buttons.
using MessageResponder = std::function<QMessageBox::StandardButton(const MessageRequest &)>;

// Installs a responder (an empty one shows real windows again); returns the previous one.
MessageResponder setMessageResponder(MessageResponder responder);
bool hasMessageResponder();

// Passes a request to the responder. Only for the message forms; returns NoButton without a responder.
QMessageBox::StandardButton respondToMessage(const MessageRequest &request);

// The application's title: the caption of a message box given none. Kept apart from Qt's display name,
// which the X11 platform adds to every window's title ("CARİ KAYIT TANIMLAMA — ...").
void setApplicationTitle(const QString &title);
QString applicationTitle(); // the application's name until a title is set

// Shows a message box and returns the pressed button. An empty title takes the application's title.
// parent defaults to the active window.
QMessageBox::StandardButton showMessage(const QString &text, const QString &title = QString(),
                                        QMessageBox::Icon icon = QMessageBox::NoIcon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                        QWidget *parent = nullptr);

// The button a box answers with when nobody chooses: the default button when it is one of the
// buttons, otherwise the first accepting one (Ok, Yes, Save ...), otherwise the first button.
QMessageBox::StandardButton defaultAnswer(QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton);

// Records every message while it lives and answers them: first from the queued answers, then with
// defaultAnswer(). Installs itself on construction and puts the previous responder back when destroyed.
// A queued answer that is not one of the message's buttons stops the program (qFatal).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void queueAnswer(QMessageBox::StandardButton button);
    const QList<MessageRequest> &messages() const { return m_messages; }
    QStringList texts() const;
    QStringList titles() const;
    QString lastText() const;
    QString lastTitle() const;
    int count() const { return m_messages.size(); }
    int pendingAnswers() const { return m_answers.size(); }
    void clear();

private:
    QMessageBox::StandardButton answer(const MessageRequest &request);
    QList<MessageRequest> m_messages;
    QList<QMessageBox::StandardButton> m_answers;
    MessageResponder m_previous;
};

} // namespace ui
