#pragma once
// Enter-as-Tab for entry forms. One per form: with Active on and moEnter in Options, Enter moves the focus
// to the next control in tab order; with moUpDn, Down moves to the next and Up to the previous. The key is
// not consumed: it still reaches the control and the form afterwards. Forms switch it off while a drop-down
// list is open, so that Enter picks the item and the focus stays in the box (bindDropDown() does that).
// A second instance on the same form throws DosMoveError("TDosMove can have only one instance per form").
// A multi-line editor that takes line breaks keeps its Enter. In a QDialog, an Enter that a box passes on
// still presses the dialog's default button, so dialogs with Enter-as-Tab give their buttons no auto-default.

#include <QObject>
#include <QPointer>
#include <stdexcept>

class QWidget;

namespace ui {

class DosMoveError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class TDosMove : public QObject {
    Q_OBJECT
public:
    enum Option { moEnter = 0x1, moUpDn = 0x2 };
    Q_DECLARE_FLAGS(Options, Option)

    // Starts inactive with empty options, as a form's stored settings then switch it on.
    explicit TDosMove(QWidget *form);
    ~TDosMove() override;

    void setActive(bool active) { m_active = active; }
    bool active() const { return m_active; }
    void setOptions(Options options) { m_options = options; }
    Options options() const { return m_options; }
    QWidget *form() const { return m_form; }

    // Switches Active off while the editor's drop-down list is open and back on when it closes. Works with
    // every editor that has popupOpened()/popupClosed() signals (our combos, lookups and date box).
    void bindDropDown(QObject *editor);

    // The instance on a form, or nullptr.
    static TDosMove *of(const QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void deactivateForPopup() { m_active = false; }
    void activateAfterPopup() { m_active = true; }

private:
    QPointer<QWidget> m_form;
    bool m_active = false;
    Options m_options;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TDosMove::Options)

} // namespace ui
