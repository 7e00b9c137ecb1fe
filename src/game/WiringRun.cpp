#include "game/Wiring.h"

void ConnectRunLinks() {}

void CheckRunLinks(links::LinkCheck& /*check*/) {}
