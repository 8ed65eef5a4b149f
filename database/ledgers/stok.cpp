/*
 * Keeps the stock direction letters, slip kinds and statement texts as static tables, with lookups
 * that return pointers into them. kalanSql derives the on-hand formula from the same direction
 * table, so a changed sign or column there changes the balance in every query built with it.
 */
#include "database/ledgers/stok.h"

#include <QStringList>

namespace ledgers {

const QVector<StokYonu> &stokYonleri()
{
    static const QVector<StokYonu> y = {
        {QStringLiteral("G"), QStringLiteral("GIRISMIKTAR"), +1, QStringLiteral("Giriş")},
        {QStringLiteral("AI"), QStringLiteral("ALISIADEMIKTAR"), -1, QStringLiteral("Alış İade")},
        {QStringLiteral("C"), QStringLiteral("CIKISMIKTAR"), -1, QStringLiteral("Çıkış")},
        {QStringLiteral("SI"), QStringLiteral("SATISIADEMIKTAR"), +1, QStringLiteral("Satış İade")},
    };
    return y;
}

const StokYonu *stokYonu(const QString &gcKod)
{
    // The stored letter may carry blanks around it; the comparison is otherwise exact, including
    // case.
    for (const StokYonu &y : stokYonleri())
        if (y.gcKod == gcKod.trimmed())
            return &y;
    return nullptr;
}

const QVector<StokFisTuru> &stokFisTurleri()
{
    static const QVector<StokFisTuru> t = {
        {AcilisFisi, AcilisFisiAdi, QStringLiteral("G")},
        {QStringLiteral("SGF"), QStringLiteral("STOK GİRİŞ FİŞİ"), QStringLiteral("G")},
        {QStringLiteral("SCF"), QStringLiteral("STOK ÇIKIŞ FİŞİ"), QStringLiteral("C")},
    };
    return t;
}

const StokFisTuru *stokFisTuru(const QString &kod)
{
    for (const StokFisTuru &t : stokFisTurleri())
        if (t.kod == kod.trimmed())
            return &t;
    return nullptr;
}

// For alias "h" the result starts "(COALESCE(SUM(h.GIRISMIKTAR), 0) -
// COALESCE(SUM(h.ALISIADEMIKTAR), 0)". The outer brackets let it stand inside a larger expression.
QString kalanSql(const QString &alias)
{
    QStringList parcalar;
    for (const StokYonu &y : stokYonleri())
        parcalar << QStringLiteral("%1 COALESCE(SUM(%2.%3), 0)")
                        .arg(y.isaret > 0 ? QStringLiteral("+") : QStringLiteral("-"), alias, y.miktarKolon);
    QString s = parcalar.join(QLatin1Char(' '));
    // The first row's sign is positive, so its "+ " (two characters) is cut; a leading "- " would
    // have to stay.
    if (s.startsWith(QLatin1Char('+')))
        s.remove(0, 2);
    return QStringLiteral("(") + s + QStringLiteral(")");
}

const QVector<KodMetin> &stokEkstreTurleri()
{
    static const QVector<KodMetin> t = {
        {QStringLiteral("SF"), QStringLiteral("Satış Fatura")},  {QStringLiteral("SIF"), QStringLiteral("Satış İade")},
        {QStringLiteral("AF"), QStringLiteral("Alış Fatura")},   {QStringLiteral("PS"), QStringLiteral("Per. Satış")},
        {QStringLiteral("PI"), QStringLiteral("Per. İade")},     {QStringLiteral("AIF"), QStringLiteral("Alış İade")},
        {AcilisFisi, QStringLiteral("Stok Açılış")},             {QStringLiteral("SGF"), QStringLiteral("Giriş Fişi")},
        {QStringLiteral("SCF"), QStringLiteral("Çıkış Fişi")},
    };
    return t;
}

} // namespace ledgers
