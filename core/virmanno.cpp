#include "core/virmanno.h"

#include "core/saveprotocol.h"

namespace core {

namespace {
// Enough for any number of computers saving at once; a run longer than this is a fault, not contention.
constexpr int EnFazlaDeneme = 1000;

// The claim's key: the number and its ledger together.
qint64 anahtar(VirmanDefteri defter, qint64 no)
{
    const int d = defter == VirmanDefteri::Kasa ? 1 : defter == VirmanDefteri::Banka ? 2 : 0;
    return no * 10 + d;
}
} // namespace

QString VirmanTablosu(VirmanDefteri defter)
{
    switch (defter) {
    case VirmanDefteri::Kasa: return QStringLiteral("TBLKASAHAR");
    case VirmanDefteri::Banka: return QStringLiteral("TBLBNKHESAPHAR");
    case VirmanDefteri::Cari: break;
    }
    return QStringLiteral("TBLCARIHAR");
}

qint64 VirmanNoAl(SaveWriter &w, VirmanDefteri defter)
{
    const QString tablo = VirmanTablosu(defter);
    // The newest row by ID, read backwards along the key instead of fetching every transfer row.
    db::Query &q = w.dm().QryVirmanDegArt;
    TfrmDmDac::setGenericSql(
        q, QStringLiteral("select first 1 ID, MODULID, MODULADI from %1 where (MODULADI=:MAD) ORDER BY ID desc")
               .arg(tablo));
    q.setParam(QStringLiteral("MAD"), QString::fromUtf16(VirmanModulAdi));
    q.open();
    QString son = QStringLiteral("0");
    if (q.next() && !q.value(1).isNull())
        son = QString::number(q.value(1).toInt64());
    q.close();
    qint64 no = SiraNoUret(son).toLongLong();

    const QString claim =
        QStringLiteral("insert into TBLVIRMANNO (ID, TABLO, VIRMANNO) values (:ID, :TABLO, :NO) RETURNING ID");
    for (int deneme = 0;; ++deneme) {
        try {
            w.insertLarge(QStringLiteral("TBLVIRMANNO"), claim,
                          {{QStringLiteral("ID"), anahtar(defter, no)},
                           {QStringLiteral("TABLO"), tablo},
                           {QStringLiteral("NO"), no}});
            return no;
        } catch (const db::Error &e) {
            // Taken: committed by another save (a unique violation) or held by one still open (a conflict).
            const bool alinmis = e.kind() == db::ErrorKind::UniqueViolation || e.kind() == db::ErrorKind::Deadlock ||
                                 e.kind() == db::ErrorKind::LockConflict;
            if (!alinmis || deneme >= EnFazlaDeneme)
                throw;
            ++no;
        }
    }
}

void VirmanNoBirak(SaveWriter &w, VirmanDefteri defter, qint64 no)
{
    w.remove(QStringLiteral("TBLVIRMANNO"), QStringLiteral("delete from TBLVIRMANNO where (ID=:ID)"),
             {{QStringLiteral("ID"), anahtar(defter, no)}});
}

} // namespace core
