/*
 * Builds two frameless dialogs and gives each an exec() that either runs modally or hands its
 * label texts to the message responder. Their constructors lay out the labels and start a timer
 * straight away: one ends its form, the other flips two colours. Each showEvent() reveals the
 * picture if it has a pixmap and centres the form, so texts and pixmaps should be set before
 * showing. Both set WA_DeleteOnClose, so a form must be created with new and not used after exec()
 * returns.
 */
#include "platform/ui/messageforms.h"

#include "platform/ui/message.h"
#include "platform/ui/uitexts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// Centres on the owner's top-level window when that is visible, otherwise on the primary screen
// without its task bars. With neither, the position is left alone. The size is read here, so any
// resize must come first.
void centreOn(QWidget *w)
{
    QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QRect area;
    if (owner && owner->isVisible())
        area = owner->frameGeometry();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // For a 250 x 70 note over an area of 1000 x 800 at the origin, the centre (499, 399) less
    // (125, 35) puts the corner at (374, 364).
    if (area.isValid())
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

// exec() of a form while a responder answers in place of the user; frees the form like a real close.
int answerThroughResponder(QDialog *form, const MessageRequest &request, int result)
{
    // The button returned is dropped: these forms have a single outcome, which the caller passes
    // as result.
    respondToMessage(request);
    form->setResult(result);
    // The attribute has to be read before the delete. After it the form is gone, so the calling
    // exec() may only pass the returned value on.
    const bool deleteOnClose = form->testAttribute(Qt::WA_DeleteOnClose);
    if (deleteOnClose)
        delete form;
    return result;
}

} // namespace

void styleNoteLabel(QLabel *label, int pixelSize, const QColor &background, const QColor &text)
{
    QFont f = label->font();
    f.setBold(true);
    f.setPixelSize(pixelSize);
    label->setFont(f);
    // A label does not paint its Window colour by itself; without this the background set below
    // would not show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
}

SelfClosingNote::SelfClosingNote(const QString &text, const QColor &background, int intervalMs, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_picture = new QLabel(this);
    // Stays hidden so that an empty picture takes no room in the layout; showEvent() shows it once
    // it has a pixmap.
    m_picture->hide();
    m_label = new QLabel(text, this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    styleNoteLabel(m_label, 16, background);
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("lblAyrinti"));
    m_detail->setAlignment(Qt::AlignCenter);
    // Plain text keeps characters such as < or & in a path from being read as markup.
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setContentsMargins(6, 0, 6, 4);
    styleNoteLabel(m_detail, 12, background);
    // styleNoteLabel() makes every label bold; the detail line takes that back and keeps its 12
    // pixel size.
    QFont plain = m_detail->font();
    plain.setBold(false);
    m_detail->setFont(plain);
    m_detail->hide();
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_label, 1);
    column->addWidget(m_detail);
    layout->addWidget(m_picture);
    layout->addLayout(column, 1);
    resize(250, 70);

    // Runs from creation; at its first tick the form closes (the interval becomes 1 s and the timer
    // stays on, which matters no more once the form is gone).
    m_timer = new QTimer(this);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // The signal goes out before done(), so a connected slot still finds the form and its
        // labels in place. done() then ends a running exec() with Accepted.
        m_timer->setInterval(1000);
        emit closedByTimer();
        done(QDialog::Accepted);
    });
    m_timer->start();
}

void SelfClosingNote::setDetailText(const QString &text)
{
    m_detail->setText(text);
    m_detail->setVisible(!text.isEmpty());
}

void SelfClosingNote::showEvent(QShowEvent *event)
{
    if (!m_picture->pixmap().isNull())
        m_picture->show();
    // isHidden() reads the flag set through setDetailText(), whether or not the window is on
    // screen yet.
    if (!m_detail->isHidden()) {
        // The line is not wrapped (a path has no place to break): the note widens to it, within the screen.
        int w = qMax(width(), layout()->minimumSize().width());
        if (const QScreen *s = screen())
            w = qMin(w, s->availableGeometry().width());
        // The main text wraps, so the height it needs depends on the final width, which is why the
        // width is settled first. A detail line needing 400 pixels widens a 250 pixel note to 400,
        // or to 360 on a screen that wide; the height can only grow.
        const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : layout()->sizeHint().height();
        resize(w, qMax(height(), h));
    }
    centreOn(this);
    QDialog::showEvent(event);
}

int SelfClosingNote::exec()
{
    if (hasMessageResponder()) {
        // The texts are copied into the request, so a responder may keep it after the form has
        // been deleted.
        MessageRequest request{m_label->text(), windowTitle(), QMessageBox::Information, QMessageBox::Ok,
                               QMessageBox::Ok, MessageKind::SelfClosingNote, m_detail->text()};
        return answerThroughResponder(this, request, QDialog::Accepted);
    }
    return QDialog::exec();
}

WaitingWarning::WaitingWarning(const QString &upperText, const QString &lowerText, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_picture = new QLabel(this);
    m_picture->hide();
    outer->addWidget(m_picture);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    m_upper = new QLabel(upperText, this);
    m_upper->setAlignment(Qt::AlignCenter);
    // The two colours already hold their in-class defaults here, red and black, because members
    // are initialised before the constructor body runs.
    styleNoteLabel(m_upper, 24, m_background, m_text);
    m_lower = new QLabel(lowerText, this);
    m_lower->setAlignment(Qt::AlignCenter);
    styleNoteLabel(m_lower, 29, QColor(194, 241, 188));
    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("lblSebep"));
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setWordWrap(true);
    m_detail->setContentsMargins(6, 4, 6, 4);
    m_detail->hide();
    m_ok = new QPushButton(uiText(QStringLiteral("MessageOkButton")), this);
    m_ok->setObjectName(QStringLiteral("btnTamam"));
    // Lets Enter press the button, so the warning can be closed from the keyboard although Esc is
    // swallowed.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(m_upper, 1);
    column->addWidget(m_lower, 1);
    column->addWidget(m_detail);
    column->addWidget(m_ok);
    outer->addLayout(column, 1);
    resize(500, 160);

    m_blink = new QTimer(this);
    m_blink->setInterval(500);
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_swapped = !m_swapped;
        paintUpper();
    });
    // Blinking starts at creation, so the form may already be in its swapped phase when it
    // appears.
    m_blink->start();
}

void WaitingWarning::setDetailText(const QString &text)
{
    m_detail->setText(text);
    m_detail->setVisible(!text.isEmpty());
}

void WaitingWarning::setBlinkColors(const QColor &background, const QColor &text)
{
    m_background = background;
    m_text = text;
    // Repaints at once and keeps the current phase, instead of leaving the old colours until the
    // next tick.
    paintUpper();
}

void WaitingWarning::paintUpper()
{
    // Starting from the label's own palette keeps its other roles. With red and black, the swapped
    // phase gives a black background and red text.
    QPalette p = m_upper->palette();
    p.setColor(QPalette::Window, m_swapped ? m_text : m_background);
    p.setColor(QPalette::WindowText, m_swapped ? m_background : m_text);
    m_upper->setPalette(p);
}

void WaitingWarning::showEvent(QShowEvent *event)
{
    if (!m_picture->pixmap().isNull())
        m_picture->show();
    centreOn(this);
    QDialog::showEvent(event);
}

void WaitingWarning::keyPressEvent(QKeyEvent *event)
{
    // Only "Tamam" closes the warning; Esc does not slip past it.
    if (event->key() == Qt::Key_Escape) {
        // The base class would reject the dialog on Esc. Accepting the event also stops it from
        // travelling on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int WaitingWarning::exec()
{
    if (hasMessageResponder()) {
        // The lower text travels as the message and the upper one as its title, so a recorder's
        // texts() lists the lower line.
        MessageRequest request{m_lower->text(), m_upper->text(), QMessageBox::Warning, QMessageBox::Ok,
                               QMessageBox::Ok, MessageKind::WaitingWarning, m_detail->text()};
        return answerThroughResponder(this, request, QDialog::Accepted);
    }
    return QDialog::exec();
}

} // namespace ui
