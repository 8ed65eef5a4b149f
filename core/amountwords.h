#pragma once

// Amounts in Turkish words for printed documents: "BinİkiYüzOtuzDört TL ElliAltı Kr".

#include "platform/decimal/decimal.h"

#include <QString>

#include <cstdint>

namespace core {

// A whole number in words, written together: 1000 "Bin", 1001 "BinBir", -5 "EksiBeş", 0 "Sıfır".
QString SayiyiYaziyaCevir(int64_t sayi);

// Returns the last decimal digit of a three-digit group and divides the group by ten.
uint16_t SonBasamakAl(uint16_t &grup);

// Whole part in words, the currency word, the cents in words and the cents word. The amount is first
// rounded to two decimals ties to even, on its decimal text, so 1.999 reads "İki TL Sıfır Kr".
// A negative amount has "Eksi" before both parts. An amount whose whole part leaves int64, or a NaN,
// throws std::out_of_range.
QString TutarYaziTL(double tutar);
QString TutarYaziDolar(double tutar);
QString TutarYaziEuro(double tutar);

QString TutarYaziTL(decimal::Decimal tutar);
QString TutarYaziDolar(decimal::Decimal tutar);
QString TutarYaziEuro(decimal::Decimal tutar);

} // namespace core
