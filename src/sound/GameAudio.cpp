/*
 * Ties the shared audio settings to the mixer and the cues: a change of volume or mute sets the
 * mixer's level, and each cue goes straight to Play.
 */
#include "sound/GameAudio.h"

#include "framework/ServiceLocator.h"
#include "game/flow/AudioSettings.h"
#include "rx/Observable.h"

namespace sound {

using GameAssets::Scripts::AudioSettings;
using TavixToolbox::Runtime::TavixToolboxAssembly::ServiceLocator;

std::shared_ptr<AudioSettings> GameAudio::SettingsOfTheRun(bool muted) {
    auto settings = ServiceLocator::HasService<AudioSettings>() ? ServiceLocator::GetService<AudioSettings>() : std::make_shared<AudioSettings>();
    if (muted) settings->Muted.SetValue(true);
    return settings;
}

GameAudio::GameAudio(engine::World& world, const std::filesystem::path& soundFolder, bool muted)
    : settings(SettingsOfTheRun(muted)),
      mixer(soundFolder),
      volume(rx::Subscription::Create()),
      cues(world, [this](const CueEvent& event) { mixer.Play(event); }) {
    // Both handlers read both settings, because SetVolume needs the pair whichever one changed.
    volume.Add(settings->Volume.AsObservable().Subscribe([this](float) { mixer.SetVolume(settings->Volume.Value(), settings->Muted.Value()); }));
    volume.Add(settings->Muted.AsObservable().Subscribe([this](bool) { mixer.SetVolume(settings->Volume.Value(), settings->Muted.Value()); }));
    mixer.StartMusic();
}

// Ends the handlers while the mixer and settings they use still exist; members are destroyed after
// this body.
GameAudio::~GameAudio() { volume.Dispose(); }

}  // namespace sound
