#pragma once

// The Firebird data layer in one include.
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/rowset.h"
#include "platform/db/services.h"
#include "platform/db/sqlparams.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
