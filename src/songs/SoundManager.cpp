/*
 * Turns sound keys into names and plays them through AudioPlayer. Play goes through the shared
 * instance and its own copy of the table, then PlaySingleSound picks the channel. Awake settles
 * which copy is the instance, and Start relies on that to load the names once.
 */
#include "songs/SoundManager.h"

#include "data/FirstCopy.h"
#include "data/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "songs/AudioPlayer.h"

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const std::map<SoundKey, std::string>& Table() {
    static const std::map<SoundKey, std::string> table = {
        {SoundKey::LOADING, "loading"},
        {SoundKey::WIN, "Bonus_Win"},
        {SoundKey::BUY, "buy_sound"},
        {SoundKey::CLICK, "click"},
        {SoundKey::DIE, "die-explosion"},
        {SoundKey::MISTERY_OPEN, "mystery_open_2"},
        {SoundKey::POPUP_OPEN, "popup_open"},
        {SoundKey::STAR_COLLECT, "star"},
        {SoundKey::CHALLENGE_COMPLETE, "MissionCompleted"},
        {SoundKey::COLLECT, "collect"},
        {SoundKey::HOP, "hop"},
        {SoundKey::BALL_DIE, "die"},
    };
    return table;
}
}  // namespace

SoundManager::SoundManager() : soundDict(Table()) {}

std::string SoundManager::NameOf(SoundKey key) {
    auto it = Table().find(key);
    return it == Table().end() ? std::string() : it->second;
}

SoundManager& SoundManager::Create() {
    auto& go = engine::GameObject::Create("SoundManager");
    go.AddComponent<AudioPlayer>();
    return go.AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    KeepFirstCopy(*this, instance);
}

void SoundManager::Start() {
    // A copy that lost in Awake stops here; otherwise it would load the same names a second time.
    if (instance.get() != this) return;
    for (const auto& [key, name] : soundDict) {
        engine::Log(name);
        AudioPlayer::Load(name);
    }
}

void SoundManager::OnDestroy() {
    // A surplus copy is destroyed while the instance lives on, so the reference is cleared by its
    // owner alone.
    if (instance.get() == this) instance.reset();
}

void SoundManager::Play(SoundKey key) {
    if (!instance) return;
    auto it = instance->soundDict.find(key);
    if (it != instance->soundDict.end()) instance->PlaySingleSound(it->second);
}

void SoundManager::PlaySingleSound(const std::string& type) {
    if (!PlayerData::SoundSwitch()) return;
    AudioPlayer::Play(channel, type, soundVolume, false);
    // After channel 3 comes (3 + 1) % 4 = 0, so a fifth sound reuses the first one's channel. A
    // muted request returns earlier and uses up no channel.
    channel = (channel + 1) % 4;
}
