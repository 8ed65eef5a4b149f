#include "platform/ui/dosmove.h"

#include "platform/ui/textedits.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

const char *const kInstanceProperty = "_velmora_dosmove";

// QWidget::focusNextPrevChild is what Tab calls; it is protected, so reach it through a derived class.
struct FocusAccess : QWidget {
    static bool move(QWidget *w, bool next) { return (w->*(&FocusAccess::focusNextPrevChild))(next); }
};

// A multi-line editor that takes Enter as a line break keeps it.
bool wantsReturn(QObject *o)
{
    if (auto *memo = qobject_cast<MemoEdit *>(o))
        return memo->wantReturns() && !memo->isReadOnly();
    if (auto *pt = qobject_cast<QPlainTextEdit *>(o))
        return !pt->isReadOnly();
    if (auto *te = qobject_cast<QTextEdit *>(o))
        return !te->isReadOnly();
    return false;
}

} // namespace

TDosMove::TDosMove(QWidget *form) : QObject(form), m_form(form)
{
    if (!form)
        throw DosMoveError("TDosMove needs a form");
    if (form->property(kInstanceProperty).value<QObject *>())
        throw DosMoveError("TDosMove can have only one instance per form");
    form->setProperty(kInstanceProperty, QVariant::fromValue<QObject *>(this));
    // The form's key preview: we see every key of the application and pick those of this form.
    qApp->installEventFilter(this);
}

TDosMove::~TDosMove()
{
    if (m_form && m_form->property(kInstanceProperty).value<QObject *>() == this)
        m_form->setProperty(kInstanceProperty, QVariant());
}

TDosMove *TDosMove::of(const QWidget *form)
{
    return form ? qobject_cast<TDosMove *>(form->property(kInstanceProperty).value<QObject *>()) : nullptr;
}

void TDosMove::bindDropDown(QObject *editor)
{
    if (!editor)
        return;
    const QMetaObject *mo = editor->metaObject();
    if (mo->indexOfSignal("popupOpened()") >= 0)
        connect(editor, SIGNAL(popupOpened()), this, SLOT(deactivateForPopup()));
    if (mo->indexOfSignal("popupClosed()") >= 0)
        connect(editor, SIGNAL(popupClosed()), this, SLOT(activateAfterPopup()));
}

bool TDosMove::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_active || !m_options || !m_form)
        return false;
    // Only the key as it reaches the focused control: the copies a control passes up to its parents are
    // seen here again and must not move the focus twice. Keys in popups (an open list) are never ours.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w != QApplication::focusWidget() || !(w == m_form || m_form->isAncestorOf(w)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    bool forward = true;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_options.testFlag(moEnter) || wantsReturn(w))
            return false;
        break;
    case Qt::Key_Down:
        if (!m_options.testFlag(moUpDn))
            return false;
        break;
    case Qt::Key_Up:
        if (!m_options.testFlag(moUpDn))
            return false;
        forward = false;
        break;
    default:
        return false;
    }
    // Ask the form, so that a control's own idea of Tab (a memo's) plays no part.
    FocusAccess::move(m_form, forward);
    return false; // not consumed
}

} // namespace ui
