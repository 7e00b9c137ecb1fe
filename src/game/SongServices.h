#pragma once
// Starts the songs services in the loading scene and links them to the subsystems that use
// them: the sound effects (AudioPlayer and SoundManager), the music player and the file
// downloader, all surviving scene loads; the run's music and sounds are pointed at them.

class SongServices {
public:
    SongServices() = delete;
    // Makes the services' objects in the scene being built (a later call finds them made and
    // changes nothing) and fills the run's music and sound links.
    static void Create();
    // Puts the run's stand-ins back; for tests.
    static void Disconnect();
};
