/*
 * Gathers a run into a Replay while it is played. Finger events come in through handlers on the
 * touch input, the other facts through calls by the owner, and Snapshot assembles the result.
 * Frame must come before Sample within a frame, because each checksum is filed under the number of
 * frames begun so far.
 */
#include "session/Recorder.h"

#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/input/TouchInput.h"
#include "session/RunIdentity.h"

namespace session {

Recorder::Recorder(engine::TouchInput& touch, std::function<double()> now, bool keep) : now(std::move(now)), keep(keep) {
    if (!keep) return;
    using engine::FingerEvent;
    using Kind = ScriptCommand::Kind;
    // A finger's first update follows its down in the same frame, with where it has moved since.
    handlers.push_back(touch.AddHandler(FingerEvent::Down, [this](const engine::Finger& finger) {
        Finger(Kind::FingerDown, finger.id, finger.startScreenPosition);
    }));
    handlers.push_back(touch.AddHandler(FingerEvent::Update, [this](const engine::Finger& finger) {
        // A finger at rest adds no command, so holding still does not make the recording grow.
        if (finger.screenPosition != finger.lastScreenPosition) Finger(Kind::FingerMove, finger.id, finger.screenPosition);
    }));
    handlers.push_back(touch.AddHandler(FingerEvent::Up, [this](const engine::Finger& finger) {
        Finger(Kind::FingerUp, finger.id, finger.screenPosition);
    }));
}

// The handlers capture this, so they must be gone before the recorder is.
Recorder::~Recorder() {
    for (auto& handler : handlers) handler.Dispose();
}

void Recorder::Start(unsigned long long seed, int screenWidth, int screenHeight, const std::string& scene, const std::string& device,
                     const Progress& progress) {
    replay.seed = seed;
    replay.screenWidth = screenWidth;
    replay.screenHeight = screenHeight;
    replay.scene = scene;
    replay.device = device;
    replay.progress = progress;
    started = true;
}

void Recorder::Frame(float dt) {
    if (!keep) return;
    ++frameCount;
    // Lengths 0.02, 0.02, 0.03 become the runs {0.02, 2} and {0.03, 1}. The comparison is exact,
    // so no frame time is altered. A full counter starts a new run instead of wrapping to 0.
    if (!frames.empty() && frames.back().dt == dt && frames.back().count < UINT32_MAX) ++frames.back().count;
    else frames.push_back({dt, 1});
}

void Recorder::Sample(double now, const std::function<std::uint64_t()>& checksum) {
    // A hair below the second counts as it: the clock adds up float frame times.
    const double second = std::floor(now + 1e-9);
    // Starting from -1, second 0 is sampled too. A jump from 1.2 to 3.4 keeps one state for second
    // 3 and none for 2.
    if (!keep || second <= sampledSecond) return;
    sampledSecond = second;
    replay.states.push_back({frameCount, checksum()});
}

void Recorder::Finger(ScriptCommand::Kind kind, int id, glm::vec2 position) {
    ScriptCommand command;
    command.kind = kind;
    command.time = now();
    command.finger = id;
    command.hasPosition = kind != ScriptCommand::Kind::FingerUp;
    command.horizontal = position.x;
    command.vertical = position.y;
    replay.input.Append(command);
}

Replay Recorder::Snapshot(const engine::AssetDatabase& assets) const {
    Replay snapshot = replay;
    // Expands the runs in the copy only, so Snapshot can be taken repeatedly while recording goes
    // on.
    for (const auto& run : frames) snapshot.frameTimes.insert(snapshot.frameTimes.end(), run.count, run.dt);
    snapshot.build = RunIdentity::Build();
    for (const auto& path : assets.FilesUsed()) snapshot.assetFiles.push_back({path, RunIdentity::File(assets.Root() / path)});
    return snapshot;
}

}  // namespace session
