#include "game/Wiring.h"

void ConnectServiceLinks() {}

void CheckServiceLinks(links::LinkCheck& /*check*/) {}
