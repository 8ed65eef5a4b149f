#pragma once
// The code series live below both programs (database/src/numberseries.h); core names them as its own.

#include "database/src/numberseries.h"

namespace core {

using database::BankaKodUret;
using database::CariHarKodUret;
using database::CariKodUret;
using database::CekBordroKodUret;
using database::CekKodUret;
using database::FaturaKodUret;
using database::HesapHarKodUret;
using database::HesapKodUret;
using database::HizFaturaKodUret;
using database::KasaHarKodUret;
using database::KasaKodUret;
using database::KodSerileri;
using database::KodSerisi;
using database::SenetBordroKodUret;
using database::SenetKodUret;
using database::SiraNoUret;
using database::SonrakiKod;
using database::StokFirmaKodUret;
using database::StokKodUret;
using database::TekSipKodUret;
using database::VirmanDefteri;
using database::VirmanModulAdi;
using database::VirmanSiraNoSql;

} // namespace core
