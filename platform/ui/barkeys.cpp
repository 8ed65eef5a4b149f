#include "platform/ui/barkeys.h"

#include <QAction>
#include <QActionEvent>
#include <QEvent>
#include <QToolBar>

namespace ui {
namespace {

QString withoutMnemonics(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                out += QLatin1Char('&');
            ++i;
            if (i < text.size() && text.at(i) != QLatin1Char('&'))
                out += text.at(i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

void keepToolTip(QAction *a)
{
    const QString tip = toolTipWithKey(a);
    // Setting the tooltip sends another ActionChanged: only a different text is set.
    if (a->toolTip() != tip)
        a->setToolTip(tip);
}

const char *const kKeyTipsName = "barKeyTips";

class KeyTips : public QObject
{
public:
    explicit KeyTips(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(kKeyTipsName)); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::ActionAdded || e->type() == QEvent::ActionChanged)
            if (QAction *a = static_cast<QActionEvent *>(e)->action(); a && !a->isSeparator())
                keepToolTip(a);
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

QString toolTipWithKey(const QAction *a)
{
    const QString caption = withoutMnemonics(a->text());
    const QKeySequence key = a->shortcut();
    if (key.isEmpty())
        return caption;
    return QStringLiteral("%1 [%2]").arg(caption, key.toString(QKeySequence::NativeText));
}

void showKeysInToolTips(QToolBar *bar)
{
    if (!bar || bar->findChild<QObject *>(QLatin1String(kKeyTipsName), Qt::FindDirectChildrenOnly))
        return;
    bar->installEventFilter(new KeyTips(bar));
    for (QAction *a : bar->actions())
        if (!a->isSeparator())
            keepToolTip(a);
}

} // namespace ui
