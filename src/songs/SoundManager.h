#pragma once
// Interface sounds by key: maps a SoundKey to its sound name and plays it on the next of the
// four AudioPlayer channels, only while the player's sound switch is on. The first copy
// becomes the instance and survives scene loads; a later copy destroys its own object.
//
//   SoundManager::Play(SoundKey::CLICK);

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "songs/SoundKey.h"

class SoundManager : public engine::Component {
public:
    SoundManager();

    std::map<SoundKey, std::string> soundDict;
    float soundVolume = 0.2f;  // the save sets it from the sound switch when it loads
    int channel = 0;           // the channel for the next sound: 0, 1, 2, 3, 0, ...

    static engine::Ref<SoundManager> instance;

    // Plays the sound of key on the instance (nothing without one).
    static void Play(SoundKey key);
    void PlaySingleSound(const std::string& type);

    // The sound name of a key ("" for a value outside the table).
    static std::string NameOf(SoundKey key);

    // Makes the object that carries the sound effects: an AudioPlayer and a SoundManager.
    static SoundManager& Create();

protected:
    // First copy: becomes the instance and survives scene loads.
    void Awake() override;
    // First frame: loads every sound of the table.
    void Start() override;
    void OnDestroy() override;
};
