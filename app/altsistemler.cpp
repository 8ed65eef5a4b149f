/*
 * Hands start-up over to the subsystems by calling their registration functions one by one,
 * screens of core first, with no condition, result check or state of its own. The program's main
 * calls it once, after the application object exists and before it builds the main window.
 */
#include "app/altsistemler.h"

#include "accounts/caribakiye.h"
#include "accounts/raporkomutlari.h"
#include "accounts/uCariHarList.h"
#include "accounts/uCariListe.h"
#include "cashbank/kasakomut.h"
#include "cashbank/uBnkHesapList.h"
#include "cashbank/virmankomut.h"
#include "cheques/komutlar.h"
#include "core/aracyardim.h"
#include "sales/komutlar.h"
#include "services/komutlar.h"
#include "stock/komutlar.h"

namespace app {

void altSistemleriKaydet()
{
    core::AracEkranlariniKaydet();
    accounts::komutlariKaydet();
    accounts::ekstreKomutlariniKaydet();
    accounts::raporKomutlariniKaydet();
    accounts::cariBakiyeKomutunuKaydet();
    stock::komutlariKaydet();
    cashbank::bankaKomutlariniKaydet();
    cashbank::kasaKomutlariniKaydet();
    cashbank::virmanKomutlariniKaydet();
    cheques::komutlariKaydet();
    sales::komutlariKaydet();
    services::komutlariKaydet();
}

} // namespace app
