#pragma once

namespace app {

// Every subsystem's start-up registration (openers with the command catalogue, named queries, the lists'
// refresh), in the order the program makes them: one list for the program and the tests that check it.
void altSistemleriKaydet();

} // namespace app
