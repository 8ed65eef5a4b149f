#pragma once

// The menu commands of the stock analyses: "Kar-Zarar Analiz" and "Fiş Aylık Toplamlar".

namespace stock {

void analizKomutlariniKaydet();

} // namespace stock
