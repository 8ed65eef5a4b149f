#pragma once

// The goods documents of TBLFATURABAS: each kind (ISLEMTIPI) with its TIPI, the direction codes of header and
// lines, and the texts the lists show for it. The stock slip kinds keep their slip texts in stok.h as well.

#include "database/ledgers/kinds.h"

#include <QString>
#include <QVector>

namespace ledgers {

struct FaturaTuru
{
    QString kod;        // ISLEMTIPI: "SF", "SIF", "AF", "AIF", "PS", "PI", "SAF", "SGF", "SCF"
    QString tipi;       // TIPI: "CF" goods invoice, "PF" retail slip, "SF" stock slip
    QString basGcKod;   // GCKOD of the header
    QString satirGcKod; // GCKOD of the lines
    QString listeMetni; // document lists, account statements, movement lists
    QString stokMetni;  // stock statements, the account's item and debit/credit lists
    QString aylikMetni; // monthly document totals; empty for the kinds they leave out
    QString baslik;     // the goods invoice form's caption ("SATIŞ FİŞİ"); empty for the other kinds
    QString fisAdi;     // the invoice form's slip name (barFisAdi: "Satış"); empty for the other kinds
};
const QVector<FaturaTuru> &faturaTurleri();
// nullptr for an unknown code.
const FaturaTuru *faturaTuru(const QString &kod);

// The ledger rows a goods invoice (SF, SIF, AF, AIF) writes: with an account the "Fatura" row of its own kind in
// TBLCARIHAR; closed, the "FaturaTh" rows of its payment kind: in TBLCARIHAR (with an account, cancelling the
// first) and in TBLKASAHAR (cash) or TBLBNKHESAPHAR (card). Sides, direction letters and module names are those
// of the kinds in ledgers::cari, ledgers::kasa and ledgers::banka.
struct FaturaBaglantisi
{
    QString faturaTuru; // the document kind
    QString cariTuru;   // ISLEMTIPI of the "Fatura" account row: the kind itself
    QString odemeTuru;  // ISLEMTIPI of the "FaturaTh" rows: "FT" money in (SF, AIF), "FO" money out (AF, SIF)
};
const QVector<FaturaBaglantisi> &faturaBaglantilari();
// nullptr for a kind that is no goods invoice.
const FaturaBaglantisi *faturaBaglantisi(const QString &kod);

// Every kind with its list text (listeMetni), for a list query's CASE.
QVector<KodMetin> listeMetinleri();

// The kinds the monthly document totals count (goods invoices and retail slips) with their texts there.
QVector<KodMetin> aylikToplamMetinleri();

} // namespace ledgers
