#pragma once
// The composition root's wiring: every link through which a lower layer reaches a higher one
// is filled here, once, before the first scene loads; each scene checks them all when it has
// been built. Each lower layer's links have their own Connect and Check pair.

#include <string>

#include "data/Links.h"

// The base data's and the songs' links (the save, the catalogues, the song files).
void ConnectDataLinks();
void CheckDataLinks(links::LinkCheck& check);

// The services' links (videos paying the screens, analytics reading the run, boards).
void ConnectServiceLinks();
void CheckServiceLinks(links::LinkCheck& check);

// The run's links (the results, revive and pause screens, the scene change).
void ConnectRunLinks();
void CheckRunLinks(links::LinkCheck& check);

// Fills every link.
void ConnectAllLinks();

// Checks every link once the scene has been built. An empty one is logged ("link not
// connected: " and its name); a headless run then ends with a failure code. True when none
// is empty.
bool CheckWiring(const std::string& scene);
