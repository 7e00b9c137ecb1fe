#pragma once

// Connects the interface service's links to the save, the sounds, the song downloader,
// analytics and the desktop's URL opener. Slots already filled (by a screen or a test) are
// left as they are.
void ConnectInterfaceLinks();
