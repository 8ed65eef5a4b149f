#pragma once
// Text boxes: a line editor with a character case and key filters, a password box, and a memo.

#include <QLineEdit>
#include <QPlainTextEdit>

namespace ui {

enum class CharCase { Normal, Upper, Lower };

// What a text box does to the letters typed (and pasted) into it.
enum class KeyFilter {
    None = 0,
    NoBlanks = 0x1,        // a blank is dropped (telephone boxes, database names)
    TurkishCapitalI = 0x2, // "ı" -> "I", "i" -> "İ", other letters unchanged
    TurkishToLatin = 0x4,  // ç->c, ğ->g, ı/i/İ->i/I, ö->o, ş->s, ü->u; the case rule then works on Latin letters
    DigitsOnly = 0x8,
};
Q_DECLARE_FLAGS(KeyFilters, KeyFilter)
Q_DECLARE_OPERATORS_FOR_FLAGS(KeyFilters)

// Applies the filters and then the case, the Turkish way (i/İ, ı/I) unless TurkishToLatin is set.
QString filterTyped(const QString &text, KeyFilters filters, CharCase charCase);

class TextEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TextEdit(QWidget *parent = nullptr);

    void setCharCase(CharCase c);
    CharCase charCase() const { return m_case; }
    void setKeyFilters(KeyFilters f);
    KeyFilters keyFilters() const { return m_filters; }
    // The text without surrounding blanks, as saves write it.
    QString trimmedText() const { return text().trimmed(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fixPasted(const QString &text);
    CharCase m_case = CharCase::Normal;
    KeyFilters m_filters = KeyFilter::None;
    bool m_fixing = false;
};

// A masked password box.
class PasswordEdit : public TextEdit {
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget *parent = nullptr);
};

// A memo with a maximum length (0: none). Without line breaks, Enter is not typed (it is left to the form,
// where Enter-as-Tab moves on) and pasted line breaks become blanks.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoEdit(QWidget *parent = nullptr);

    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    void setWantReturns(bool want);
    bool wantReturns() const { return m_wantReturns; }
    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    QString trimmedText() const { return toPlainText().trimmed(); }

signals:
    void textEdited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void enforce();
    int m_maxLength = 0;
    bool m_wantReturns = true;
    bool m_enforcing = false;
};

} // namespace ui
