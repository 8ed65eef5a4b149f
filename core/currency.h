#pragma once

// Money is decimal::Decimal at four decimals (platform/decimal/decimal.h). These names are kept for the
// callers that still say core::Currency; they go once the callers say decimal:: themselves.

#include "platform/decimal/decimal.h"

namespace core {

using Currency = decimal::Decimal;
using CurrencyOverflow = decimal::Overflow;
using DbDecimal = decimal::Decimal;
using decimal::NumberStyle;
using decimal::Rounding;
using decimal::roundHalfAwayFromZero;
using decimal::roundHalfEven;
using decimal::shortestDecimal;
using decimal::truncateBalance;
using decimal::truncateDecimals;

} // namespace core
