#pragma once
// Starts the songs services in the loading scene and links them to the subsystems that use
// them: the sound effects (AudioPlayer and SoundManager), the music player and the file
// downloader, all surviving scene loads; the run's music is pointed at the music player.

class SongServices {
public:
    SongServices() = delete;
    // Makes the services' objects in the scene being built (a later call finds them made and
    // changes nothing) and gives the run the music player's music.
    static void Create();
    // Puts the run's stand-ins back; for tests.
    static void Disconnect();
};
