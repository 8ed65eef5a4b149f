/*
 * Collects the text that the visible widgets of a window draw and reports the characters no
 * accepted font can show. missingGlyphs walks the widgets and picks the captions by widget type,
 * missingCharacters splits each text into code points, and glyphInstalled decides on one character
 * for one font. Those decisions are kept in a cache shared by all calls in the process.
 */
#pragma once
// Characters a shown window draws that the fonts installed with the program lack: Qt would draw a
// missing-glyph box for them. A character counts as present when the font the widget's font resolves to
// has it, or one of the families that scripts/deps.sh installs (DejaVu, Liberation). One line per finding.

#include "platform/ui/grid/datagrid.h"
#include "tests/support/app/layout_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QStringList>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QWidget>

namespace test {

inline bool glyphInstalled(const QFont &font, char32_t c)
{
    static QHash<QString, bool> cache;
    // The key joins font and code point, so "A" in some font is stored under that font's key
    // followed by "|65". Entries are never dropped, so a font installed while the process runs is
    // not noticed for characters already asked about.
    const QString key = font.key() + QLatin1Char('|') + QString::number(c);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    bool found = QRawFont::fromFont(font).supportsCharacter(c);
    static const char *const installed[] = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono",
                                            "Liberation Sans", "Liberation Serif", "Liberation Mono"};
    for (const char *family : installed) {
        if (found)
            break;
        QFont f(QString::fromLatin1(family));
        f.setPixelSize(12);
        const QRawFont raw = QRawFont::fromFont(f);
        // Qt silently substitutes another font when a family is not installed. Without the name
        // comparison the substitute's characters would count as belonging to the family asked for.
        found = raw.familyName() == QLatin1String(family) && raw.supportsCharacter(c);
    }
    cache.insert(key, found);
    return found;
}

// The characters of `text` no installed font has, as "U+XXXX".
inline QStringList missingCharacters(const QFont &font, const QString &text)
{
    QStringList out;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is tested once as a whole and not
    // as two halves no font has.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category cat = QChar::category(c);
        // Spaces, line breaks and format characters such as the zero-width joiner U+200D draw no
        // glyph of their own, so a font lacking them is no finding.
        if (QChar::isSpace(c) || cat == QChar::Other_Control || cat == QChar::Other_Format)
            continue;
        if (!glyphInstalled(font, c))
            out << QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    }
    out.removeDuplicates();
    return out;
}

inline QStringList missingGlyphs(QWidget *window)
{
    QStringList out;
    auto check = [&out](const QWidget *w, const QFont &font, QString text) {
        // Markup is reduced to what is drawn: "<b>Ad</b>" is checked as "Ad", and an entity such
        // as "&rarr;" as the arrow it stands for.
        if (Qt::mightBeRichText(text))
            text = QTextDocumentFragment::fromHtml(text).toPlainText();
        const QStringList missing = missingCharacters(font, text);
        if (!missing.isEmpty())
            out << QStringLiteral("\"%1\" (%2): %3").arg(text, widgetPath(w), missing.join(QLatin1Char(' ')));
    };
    // The lambda receives itself as `self` because it cannot name itself inside its own
    // initializer. Submenus are followed through their actions, so closed menus are checked too.
    auto checkMenu = [&check](const QMenu *m, auto &self) -> void {
        for (const QAction *a : m->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            check(m, m->font(), a->text());
            if (a->menu())
                self(a->menu(), self);
        }
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren returns descendants only, so the window itself has to be added.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // Child dialogs and popups are windows of their own and are left out; pass them separately
        // to have them checked.
        if (!w->isVisible() || w->window() != window)
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            auto *tb = qobject_cast<QToolButton *>(b);
            // An icon-only tool button does not draw its text, unless it has no icon, in which
            // case the text is shown after all.
            if (!(tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull()))
                check(b, b->font(), b->text());
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            check(l, l->font(), l->text());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            check(g, g->font(), g->title());
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                check(t, t->font(), t->tabText(i));
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            check(e, e->font(), e->text());
            // The placeholder shows only while the box is empty, so both texts are checked
            // whatever the box holds now.
            check(e, e->font(), e->placeholderText());
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // Every item is checked, not just the current one, because the drop-down list is
            // normally closed and its view is not visited.
            for (int i = 0; i < c->count(); ++i)
                check(c, c->font(), c->itemText(i));
        } else if (auto *h = qobject_cast<ui::GridHeader *>(w)) {
            for (int s = 0; s < h->count(); ++s)
                if (!h->isSectionHidden(s))
                    check(h, h->font(), h->model()->headerData(s, Qt::Horizontal).toString());
        } else if (auto *mb = qobject_cast<QMenuBar *>(w)) {
            for (const QAction *a : mb->actions()) {
                if (!a->isVisible())
                    continue;
                check(mb, mb->font(), a->text());
                if (a->menu())
                    checkMenu(a->menu(), checkMenu);
            }
        }
    }
    return out;
}

} // namespace test
