// Loaded into the real brenvik through Qt's generic plugins (QT_QPA_GENERIC_PLUGINS=brenviksurucu): it does
// what a user does first, with no hook in the program. It logs in with "deneme"/"deneme" (Brenvik.ini), picks the
// first database of the period tab (which opens it) and prints "hazir" once the database is open; a message box
// on the way is printed as "hata: <text>".

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QWidget *shown(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

class Surucu : public QObject {
public:
    Surucu()
    {
        auto *t = new QTimer(this);
        QObject::connect(t, &QTimer::timeout, this, [this] { adim(); });
        t->start(50);
    }

private:
    void adim()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                if (!m_hata)
                    say("hata: " + box->text().toUtf8());
                m_hata = true;
                return;
            }
        if (m_secildi)
            return;
        if (QWidget *giris = shown("frmGiris")) {
            giris->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("deneme"));
            giris->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("deneme"));
            giris->findChild<QAbstractButton *>(QStringLiteral("BitBtn1"))->click();
            return;
        }
        QWidget *main = shown("frmMain");
        if (!main)
            return;
        auto *list = main->findChild<QComboBox *>(QStringLiteral("txtSeciliDonem"));
        if (list->count() == 0)
            return;
        m_secildi = true;
        list->setCurrentIndex(0); // a message box about the database would wait in here
        // The period's id is filled from the open database.
        const auto *id = main->findChild<QLineEdit *>(QStringLiteral("EditDnmID"));
        if (id && !id->text().isEmpty())
            say("hazir");
    }

    bool m_secildi = false;
    bool m_hata = false;
};

class SurucuPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "surucu.json")
public:
    QObject *create(const QString &, const QString &) override { return new Surucu; }
};

} // namespace

#include "surucu.moc"
