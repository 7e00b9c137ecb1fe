#include "game/Wiring.h"

void ConnectDataLinks() {}

void CheckDataLinks(links::LinkCheck& /*check*/) {}
