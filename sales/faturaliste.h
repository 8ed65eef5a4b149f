#pragma once

// The receipt list's queries: every goods document header (invoices and their returns, retail slips, entry and
// exit slips; opening slips have their own list), newest first, in all kinds or in one (:ISLTIP), each also for
// one header (:FID) as the list re-reads a saved document's row; and the lines of one header (:FATID).

#include <QString>

namespace sales {

namespace ListeSorgu {
inline const QString QryFaturaList = QStringLiteral("QryFaturaList");
inline const QString QryFaturaListTur = QStringLiteral("QryFaturaListTur");
inline const QString QryFaturaListBir = QStringLiteral("QryFaturaListBir");
inline const QString QryFaturaListTurBir = QStringLiteral("QryFaturaListTurBir");
inline const QString QryFaturaHar = QStringLiteral("QryFaturaHar");
} // namespace ListeSorgu

// The header query: `turlu` adds "(Fatura.ISLEMTIPI=:ISLTIP)", `tekBelge` "(Fatura.ID=:FID)".
QString faturaListesiSql(bool turlu, bool tekBelge);
// The named query of that form.
const QString &faturaListesiSorgusu(bool turlu, bool tekBelge);
// The lines of one header with their cards, by line ID.
QString faturaHarSql();

void listeSorgulariniKaydet();

} // namespace sales
