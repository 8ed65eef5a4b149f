#pragma once
// Bases of the small borderless message forms that tell the outcome of a save, a delete or an export.
// SelfClosingNote closes itself at the first tick of its timer, which runs from creation; WaitingWarning
// blinks its upper label (background and text colour swap every 500 ms) and waits for "Tamam".
// Both free themselves when closed and centre on their owner. While a message responder is installed
// (tests), exec() shows nothing: it hands the form's texts to the responder and returns at once.

#include <QColor>
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace ui {

class SelfClosingNote : public QDialog {
    Q_OBJECT
public:
    SelfClosingNote(const QString &text, const QColor &background, int intervalMs, QWidget *owner = nullptr);

    int exec() override;

    QLabel *label() const { return m_label; }
    // A smaller line under the text (hidden while empty), such as where a written file is; the note
    // grows to show it whole.
    QLabel *detailLabel() const { return m_detail; }
    void setDetailText(const QString &text);
    // The picture along the left edge; empty until a form gives it a pixmap.
    QLabel *picture() const { return m_picture; }
    QTimer *timer() const { return m_timer; }

signals:
    void closedByTimer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_label;
    QLabel *m_detail;
    QLabel *m_picture;
    QTimer *m_timer;
};

class WaitingWarning : public QDialog {
    Q_OBJECT
public:
    WaitingWarning(const QString &upperText, const QString &lowerText, QWidget *owner = nullptr);

    int exec() override;

    QLabel *upperLabel() const { return m_upper; }
    QLabel *lowerLabel() const { return m_lower; }
    // A line under the lower text (hidden while empty), word-wrapped: what went wrong, in the user's words.
    QLabel *detailLabel() const { return m_detail; }
    void setDetailText(const QString &text);
    QLabel *picture() const { return m_picture; }
    QPushButton *okButton() const { return m_ok; }
    QTimer *blinkTimer() const { return m_blink; }
    // The colours swap at each tick: background and text of the upper label.
    void setBlinkColors(const QColor &background, const QColor &text);
    // Whether the upper label shows its colours swapped right now.
    bool isSwapped() const { return m_swapped; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintUpper();
    QLabel *m_upper;
    QLabel *m_lower;
    QLabel *m_detail;
    QLabel *m_picture;
    QPushButton *m_ok;
    QTimer *m_blink;
    QColor m_background = Qt::red;
    QColor m_text = Qt::black;
    bool m_swapped = false;
};

// A label style: bold, pixel size, background colour.
void styleNoteLabel(QLabel *label, int pixelSize, const QColor &background, const QColor &text = Qt::black);

} // namespace ui
