#include "session/Session.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "session/bot/Bot.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/SceneFile.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Random.h"
#include "engine/effects/TweenRunner.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiView.h"
#include "framework/extras/ResourceSetup.h"
#include "framework/extras/TavixSafeArea.h"
#include "framework/EventBus.h"
#include "framework/Game.h"
#include "framework/GameEvents.h"
#include "framework/ServiceLocator.h"
#include "game/flow/AppConfig.h"
#include "game/flow/LevelRestart.h"
#include "game/flow/PlayerMoney.h"
#include "session/JoystickFeed.h"
#include "session/LevelSummary.h"
#include "session/OutputPaths.h"
#include "session/ProgressTracker.h"
#include "session/Recorder.h"
#include "session/ReplayCheck.h"
#include "session/RunIdentity.h"
#include "session/ScriptPlayer.h"
#include "session/StopSignals.h"
#include "session/SimulatedDevice.h"
#include "session/StateChecksum.h"
#include "session/TraceSampler.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/KeyValueStore.h"

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// One moment of the input step where the script player runs its commands.
struct InputMoment : engine::FrameSystem {
    // Must be set before the first frame: calling an empty std::function throws. The Session
    // constructor sets it for both moments.
    std::function<void()> run;
    void Input() override { run(); }
};

// Clicks wait for the start of the update step, when what loaded in the frame has started.
struct UiEvents : engine::FrameSystem {
    std::function<void()> dispatch;
    void BeginUpdate() override { dispatch(); }
};

// A click waiting for the update step: on a button, or on the object of that name.
struct PendingClick {
    std::string name;
    engine::Ref<engine::UiButton> button;
};

struct Session::Parts {
    Options options;
    std::optional<Replay> replay;
    std::size_t nextFrame = 0;
    engine::AssetDatabase assets;
    engine::World world;
    ScriptPlayer player;
    bool quit = false;
    std::vector<std::string> scenesToBuild;
    // The level scenes: build indexes 1 … levelScenes.
    int levelScenes = 1;
    // Held while progress is kept: one run at a time keeps the progress of a profile.
    std::optional<engine::FileLock> profileLock;
    std::optional<ProgressTracker> progress;
    std::optional<Recorder> recorder;
    JoystickFeed keys;
    glm::vec2 keyAxes{0.f};
    std::vector<rx::Subscription> fingerTrace;
    std::ofstream traceFile;
    std::optional<Trace> trace;
    std::ofstream reportFile;
    std::optional<LevelSummary> summary;
    std::optional<TraceSampler> sampler;
    std::optional<Bot> bot;
    // Levels left (won or lost) since the start, for --levels.
    int levelsPlayed = 0;
    bool inLevel = false;
    rx::Subscription levelCount = rx::Subscription::Create();
    std::optional<glm::vec2> joystick;
    std::vector<engine::Ref<engine::FloatingJoystick>> joysticks;
    bool joysticksStale = true;
    // The systems, in the order the frame runs them.
    InputMoment early;
    engine::TouchInput touch;
    InputMoment late;
    UiEvents uiEvents;
    std::vector<PendingClick> clicks;
    engine::PhysicsWorld physics;
    engine::TweenRunner tweens;
    engine::CameraRig cameraRig;

    Parts(const Options& o, std::optional<Replay> r, ScriptPlayer::Apply apply)
        : options(o), replay(std::move(r)), assets(o.assets.empty() ? DefaultAssets() : o.assets), player(std::move(apply)) {}
};

namespace {

// Runs as the authoring tools do, with the safe-area panels simulating the phone `name`.
void SimulateDevice(const std::string& name) {
    const auto device = SimulatedDeviceNamed(name);
    if (!device) throw std::invalid_argument("--simulate-device expects " + SimulatedDeviceNames() + ", got " + Quoted(name));
    engine::AuthoringEnvironment::SetActive(true);
    TavixSafeArea::Sim = *device;
}

// How the assets differ from those the replay was recorded with: the files it read whose
// contents changed, or (a replay that names none) any change in the whole folder; empty when none.
std::string AssetsDiffer(const Replay& replay, const std::filesystem::path& root) {
    if (replay.assetFiles.empty()) {
        const std::string assets = RunIdentity::Assets(root);
        if (replay.assets == assets) return "";
        return "other assets (" + replay.assets + ", these are " + assets +
               "; it names no files it read, so any change in the assets folder counts)";
    }
    std::vector<std::string> changed;
    for (const auto& file : replay.assetFiles)
        if (RunIdentity::File(root / file.path) != file.digest) changed.push_back(file.path);
    if (changed.empty()) return "";
    std::string named;
    constexpr std::size_t shown = 3;
    for (std::size_t i = 0; i < std::min(shown, changed.size()); ++i) named += (i ? ", " : "") + changed[i];
    if (changed.size() > shown) named += ", …";
    return "other assets (" + std::to_string(changed.size()) + " of the " + std::to_string(replay.assetFiles.size()) +
           " files it read differ: " + named + ")";
}

// The replay, when one is asked for; a replay of other assets or another build is told
// in one line, and stops the run when it must match.
std::optional<Replay> ReadReplay(const Options& options, const engine::AssetDatabase& database, int levels) {
    if (options.replay.empty()) return std::nullopt;
    ReplayLimits limits;
    limits.levels = levels;
    limits.sceneExists = [&database](const std::string& name) { return database.Exists("scenes/" + name + ".json"); };
    Replay replay = Replay::Load(options.replay, limits);
    const std::string build = RunIdentity::Build();
    std::string differs = AssetsDiffer(replay, database.Root());
    if (replay.build != build) differs += (differs.empty() ? "" : " and ") + ("another build (" + replay.build + ", this is " + build + ")");
    if (!differs.empty()) {
        const std::string line = options.replay + ": recorded with " + differs;
        if (options.replayStrict) throw std::invalid_argument(line + "; --replay-strict stops here");
        std::cerr << "hole: " << line << "; it may play differently\n";
    }
    return replay;
}

// The options a replay runs with: its own seed, screen, scene and simulated device.
Options WithReplay(Options options, const std::optional<Replay>& replay) {
    if (!replay) return options;
    // These five replace whatever the caller gave, also when the replay's value is empty; the
    // remaining options, such as the trace and the recording, stay the caller's.
    options.seed = replay->seed;
    options.screenWidth = replay->screenWidth;
    options.screenHeight = replay->screenHeight;
    options.scene = replay->scene;
    options.simulatedDevice = replay->device;
    return options;
}

}  // namespace

// The built-in folder counts only while it exists as a directory; otherwise the result is
// "assets", relative to the working directory.
std::string Session::DefaultAssets() {
#ifdef HOLE_DEFAULT_ASSETS
    if (std::filesystem::is_directory(HOLE_DEFAULT_ASSETS)) return HOLE_DEFAULT_ASSETS;
#endif
    return "assets";
}

Session::Session(const Options& given) {
    // Also a run that went headless for want of a display.
    if (given.headless && !given.screenshot.empty())
        throw std::invalid_argument("--screenshot needs the window: a headless run draws nothing");
    CheckOutputPaths(given);
    parts = std::make_unique<Parts>(given, std::nullopt, [this](const ScriptCommand& command) { Run(command); });
    const Options& options = parts->options;
    parts->early.run = [this] {
        // The bot's hand goes through the player like any other input.
        if (parts->bot)
            for (const auto& command : parts->bot->Decide(Now())) parts->player.Push(command);
        parts->player.Early(Now());
    };
    parts->late.run = [this] {
        parts->player.Late(Now());
        HoldJoysticks();
    };
    parts->uiEvents.dispatch = [this] { DispatchClicks(); };
    parts->world.Scenes().SceneLoaded().Subscribe([this](engine::Scene*) { parts->joysticksStale = true; });
    for (engine::FrameSystem* system : std::initializer_list<engine::FrameSystem*>{
             &parts->early, &parts->touch, &parts->late, &parts->uiEvents, &parts->physics, &parts->tweens, &parts->cameraRig})
        parts->world.AddSystem(system);
    // Only the window (F9), --record and --replay-check ask for the run so far: a headless run without keeps nothing.
    parts->recorder.emplace(parts->touch, [this] { return Now(); }, !given.headless || !given.record.empty() || given.replayCheck);
    // Fingers are traced as the touch layer raises them, whoever fed them.
    for (const auto& [event, how] : {std::pair{engine::FingerEvent::Down, "down"}, std::pair{engine::FingerEvent::Up, "up"}})
        parts->fingerTrace.push_back(parts->touch.AddHandler(event, [this, how = how](const engine::Finger& finger) {
            if (parts->trace) parts->trace->Finger(how, finger.id);
        }));

    auto& assets = parts->assets;
    if (!std::filesystem::is_directory(assets.Root()))
        throw engine::LoadError(assets.Root().string(), "", "the assets folder does not exist");
    const auto buildList = engine::SceneFile::ReadBuildList(assets);
    {
        // Every level is checked now; only those played are used (and named in a recording).
        const engine::AssetDatabase::CheckingOnly checking(assets);
        for (const auto& scene : buildList) engine::SceneFile::Check(assets, scene);
    }
    if (assets.Exists(AppConfig::AssetPath)) {
        auto config = assets.Load<AppConfig>(AppConfig::AssetPath);
        if (auto game = std::dynamic_pointer_cast<GameAssets::Scripts::AppConfig>(config)) {
            const int levels = static_cast<int>(buildList.size()) - 1;
            if (game->maxCircularIndexCount > levels)
                throw engine::LoadError(AppConfig::AssetPath, "/maxCircularIndexCount",
                                        std::to_string(game->maxCircularIndexCount) + " levels asked for, the build list has " +
                                            std::to_string(levels));
            parts->levelScenes = std::max(1, game->maxCircularIndexCount);
        }
    }
    // A replay is read against these assets: its level index and scene must be theirs.
    parts->replay = ReadReplay(given, assets, parts->levelScenes);
    parts->options = WithReplay(given, parts->replay);
    if (parts->replay) parts->player.Play(parts->replay->input);
    else if (!options.script.empty()) parts->player.Play(InputScript::Load(options.script));
    if (options.bot) parts->bot.emplace(parts->world, *options.bot, options.botSkill, options.seed);
    engine::Random::Seed(options.seed);
    ServiceLocator::Reset();
    if (!options.profile.empty()) engine::KeyValueStore::UseFolder(options.profile);
    auto scenesToBuild = buildList;
    if (!options.scene.empty()) {
        // A scene run on its own joins the build list after the levels, out of their sequence.
        const std::string path = "scenes/" + options.scene + ".json";
        if (!assets.Exists(path)) throw engine::LoadError(path, "", "no such scene (--scene " + options.scene + ")");
        engine::SceneFile::Check(assets, path);
        scenesToBuild.push_back(path);
    }
    // Storage views read these at run time: a bad one stops the run here, not halfway through.
    assets.LoadFolder(ResourceSetupRepository::Folder);
    auto& scenes = parts->world.Scenes();
    scenes.SetBuildList(scenesToBuild);
    parts->scenesToBuild = scenesToBuild;
    scenes.SetBuilder([this, scenesToBuild](engine::Scene& scene, int index) {
        engine::SceneFile::Build(parts->assets, scenesToBuild[static_cast<std::size_t>(index)], scene);
    });
    parts->world.Screen().SetSize(options.screenWidth, options.screenHeight);
    if (!options.simulatedDevice.empty()) SimulateDevice(options.simulatedDevice);
    if (options.keepProgress) KeepProgressAlone();
    parts->progress.emplace(parts->levelScenes, options.keepProgress);

    if (!options.report.empty()) {
        parts->reportFile.open(options.report);
        if (!parts->reportFile) throw std::invalid_argument(options.report + ": cannot write the report");
    }
    if (!options.trace.empty()) {
        if (options.trace == "-") {
            parts->trace.emplace(std::cout, "standard output");
        } else {
            parts->traceFile.open(options.trace);
            if (!parts->traceFile) throw std::invalid_argument(options.trace + ": cannot write the trace");
            parts->trace.emplace(parts->traceFile, options.trace);
        }
    } else if (options.headless && !options.summary && options.report.empty() && !options.replayCheck) {
        // Without a trace file a headless run shows what the game did, one record a line.
        parts->trace.emplace(std::cout, "standard output");
    }
}

// The observers let go first, while the touch layer, the world and the services they were attached
// to still exist. The process-wide settings are reset after that, so that a later session in this
// process does not inherit them.
Session::~Session() {
    for (auto& handler : parts->fingerTrace) handler.Dispose();
    parts->recorder.reset();
    // The sampler is destroyed before the world, so the world must not keep it as a system.
    if (parts->sampler) parts->world.RemoveSystem(&*parts->sampler);
    parts->progress.reset();
    parts->levelCount.Dispose();
    ServiceLocator::Reset();
    engine::KeyValueStore::UseFolder({});
    engine::AuthoringEnvironment::SetActive(false);
    TavixSafeArea::Sim = TavixSafeArea::SimDevice::None;
}

void Session::KeepProgressAlone() {
    auto lock = engine::KeyValueStore::DefaultFile("hole");
    lock += ".lock";
    parts->profileLock.emplace(lock);
    if (!parts->profileLock->Busy()) return;
    // Two runs saving one profile would each lose the other's progress: the later one keeps none.
    std::cerr << "hole: the progress in " << lock.parent_path().string()
              << " is in use by another run of hole; this run starts fresh and keeps nothing\n";
    parts->profileLock.reset();
    parts->options.keepProgress = false;
    parts->options.newGame = false;
}

// A replay ignores the window's size, since its sizes come from the recording, and an unchanged
// size makes no command.
void Session::SetScreenSize(glm::ivec2 size) {
    const auto& screen = parts->world.Screen();
    if (size == glm::ivec2(screen.Width(), screen.Height()) || Replaying()) return;
    // Before the recorder starts, the size is set directly and becomes the starting size that
    // Start records. Later a change is a command, so that it is recorded and takes effect in an
    // input step.
    if (!parts->recorder->Started()) {
        parts->world.Screen().SetSize(size.x, size.y);
        return;
    }
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Screen;
    command.width = size.x;
    command.height = size.y;
    Push(command);
}

void Session::Start() {
    const auto& options = parts->options;
    ServiceLocator::ConfigureAfterAssembliesLoaded();
    // The starting progress is in the services before anything is traced or loaded.
    const Progress starting = parts->replay       ? parts->replay->progress
                              : options.keepProgress ? parts->progress->LoadKept(options.newGame)
                                                     : Progress{};
    parts->progress->Attach(starting);
    const auto& screen = parts->world.Screen();
    parts->recorder->Start(options.seed, screen.Width(), screen.Height(), options.scene, options.simulatedDevice, starting);
    // The trace joins once the bus exists, before any record is raised.
    if (parts->trace) {
        parts->trace->Attach();
        nlohmann::json line = {{"kind", "progress"}};
        line.update(starting.Json());
        parts->trace->Write(line);
        if (options.traceLabels || options.traceStateEvery > 0) {
            parts->sampler.emplace(parts->world, *parts->trace, options.traceLabels, options.traceStateEvery);
            parts->world.AddSystem(&*parts->sampler);
        }
    }
    errno = 0;
    // The recording keeps how every level ended, as the summary tells it (a scene without the
    // game's services has no levels to tell).
    const bool recordsLevels = parts->recorder->Keeps() && ServiceLocator::HasService<GameAssets::Scripts::PlayerMoney>();
    if (parts->options.summary || parts->reportFile.is_open() || recordsLevels) {
        parts->summary.emplace(parts->options.summary ? &std::cout : nullptr, parts->reportFile.is_open() ? &parts->reportFile : nullptr,
                               [this](const LevelRecord& record) {
                                   parts->recorder->Level({record.number, record.swallowed, record.landed, record.landedWorth,
                                                           record.money, record.stars, record.failed});
                               });
        parts->summary->Attach();
    }
    if (parts->bot) parts->bot->Attach();
    CountLevels();
    if (!parts->options.scene.empty()) {
        LoadSceneRunOnItsOwn();
        CheckOutputs();
        return;
    }
    parts->world.Scenes().LoadScene(0);
    ServiceLocator::ConfigureAfterSceneLoaded();
    CheckOutputs();
}

void Session::CheckOutputs() const {
    if (parts->trace && !parts->trace->WriteError().empty())
        throw std::runtime_error("cannot write the trace to " + parts->trace->WriteError());
    // The report is flushed with every row: a failed write shows at once, its reason in errno.
    if (parts->reportFile.is_open() && !parts->reportFile)
        throw std::runtime_error("cannot write the report to " + parts->options.report + ": " +
                                 (errno ? std::strerror(errno) : "write failed"));
}

void Session::LoadSceneRunOnItsOwn() {
    // It was appended to the build list, after the levels.
    auto& scenes = parts->world.Scenes();
    // With 4 scenes in the build list and this one appended the count is 5, so index 4 is loaded.
    scenes.LoadScene(scenes.BuildSceneCount() - 1);
}

// A level counts when the game goes back to loading after having been in play. The states
// LoadingLevel, InGame, LoadingLevel, LoadingLevel count one: the first comes before any play, and
// the last finds inLevel already cleared.
void Session::CountLevels() {
    parts->levelCount.Add(ServiceLocator::GetService<EventBus>()->AsObservable<AfterGameStateChanged>().Subscribe(
        [this](const std::shared_ptr<const AfterGameStateChanged>& change) {
            if (change->NewState == GameState::InGame) parts->inLevel = true;
            if (change->NewState == GameState::LoadingLevel && parts->inLevel) {
                parts->inLevel = false;
                ++parts->levelsPlayed;
            }
        }));
}

engine::World& Session::World() { return parts->world; }

// Only queues a command, as NewGame does: the level is loaded in the next input step, where Run
// also records it. During a replay Push drops the request.
void Session::RestartLevel() {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Restart;
    Push(command);
}

void Session::ReloadAssets() {
    parts->assets.Reload([this] {
        const engine::AssetDatabase::CheckingOnly checking(parts->assets);
        for (const auto& scene : parts->scenesToBuild) engine::SceneFile::Check(parts->assets, scene);
    });
    RestartLevel();
}

const std::filesystem::path& Session::AssetsFolder() const { return parts->assets.Root(); }

void Session::NewGame() {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::NewGame;
    Push(command);
}

void Session::Push(ScriptCommand command) {
    // A replay plays its own input: nothing live may change what it repeats.
    if (!Replaying()) parts->player.Push(std::move(command));
}

bool Session::KeepsProgress() const { return parts->options.keepProgress; }

bool Session::Replaying() const { return parts->replay.has_value(); }

// Writes to the recording only. The live keys do not change keyAxes here; it changes when a Keys
// command runs, as it does when the recording is played.
void Session::RecordKeys(float horizontal, float vertical) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Keys;
    command.time = Now();
    command.horizontal = horizontal;
    command.vertical = vertical;
    parts->recorder->Command(command);
}

Replay Session::Recording() const { return parts->recorder->Snapshot(parts->assets); }

const Replay* Session::Played() const { return parts->replay ? &*parts->replay : nullptr; }

bool Session::End() {
    const std::string& path = parts->options.record;
    errno = 0;
    if (path.empty() || Recording().Save(path)) return true;
    std::cerr << "hole: cannot write the replay " << path << ": " << (errno ? std::strerror(errno) : "write failed") << '\n';
    return false;
}

// The world's own clock and not the wall clock, so recorded times belong to frames and do not
// depend on how fast the machine runs.
double Session::Now() const { return parts->world.Scheduler().Time(); }

// The order of the tests sets the priority. A quit always ends the run; a replay then ends with
// its last frame, whatever limits the options set.
bool Session::Finished() const {
    if (parts->quit) return true;
    if (parts->replay) return parts->nextFrame >= parts->replay->frameTimes.size();
    const double now = Now();
    const auto& options = parts->options;
    // With limits on both levels and seconds, the one reached first ends the run.
    if (options.levels && parts->levelsPlayed >= *options.levels) return true;
    // The small margin keeps a sum of frame lengths that lands just under the limit from costing
    // one more frame.
    if (options.seconds) return now >= *options.seconds - 1e-9;
    // A bot plays one level unless told otherwise.
    if (parts->bot) return !options.levels && parts->levelsPlayed >= 1;
    // Leaves 2 seconds for the last command to show its effect: with that command at 3.5 the run
    // ends at 5.5. A run with nothing to end it stops at 5 seconds.
    if (parts->player.HasScript()) return now >= parts->player.EndTime() + 2.0;
    return now >= 5.0 - 1e-9;
}

void Session::Step(float dt) {
    if (parts->replay && parts->nextFrame < parts->replay->frameTimes.size()) dt = parts->replay->frameTimes[parts->nextFrame++];
    parts->recorder->Frame(dt);
    errno = 0;
    parts->world.Step(dt);
    parts->recorder->Sample(Now(), [this] { return StateChecksum(parts->world); });
    CheckOutputs();
}

std::string Session::Press(engine::UiButton& button) {
    if (button.Object()->IsDestroyRequested()) return "missing";
    if (!button.Object()->ActiveInHierarchy() || !engine::UiView::ShownInHierarchy(*button.Object())) return "inactive";
    if (!button.interactable) {
        // Still told to the button, which may show why it cannot be pressed.
        parts->world.RunCallback(button, engine::World::Callback::Click, [&] { button.Click(); });
        return "not interactable";
    }
    bool heard = false;
    parts->world.RunCallback(button, engine::World::Callback::Click, [&] { heard = button.Click(); });
    return heard ? "clicked" : "unheard";
}

void Session::Click(const std::string& name) { parts->clicks.push_back(PendingClick{name, {}}); }

void Session::Click(engine::UiButton& button) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Click;
    command.time = Now();
    command.name = button.Object()->Name();
    parts->recorder->Command(command);
    parts->clicks.push_back(PendingClick{command.name, &button});
}

void Session::DispatchClicks() {
    auto clicks = std::move(parts->clicks);
    parts->clicks.clear();
    for (auto& click : clicks) {
        std::string result = "missing";
        if (click.button) {
            result = Press(*click.button);
        } else {
            // The newest scene first; among objects of that name, the first that takes the click.
            auto& scenes = parts->world.Scenes();
            for (int i = scenes.SceneCount() - 1; i >= 0 && result != "clicked"; --i)
                for (auto& object : scenes.GetSceneAt(i)->Objects()) {
                    if (object->IsDestroyRequested() || object->Name() != click.name) continue;
                    if (auto* button = object->GetComponent<engine::UiButton>()) {
                        result = Press(*button);
                        if (result == "clicked") break;
                    }
                }
        }
        if (parts->trace) parts->trace->Click(click.name, result);
    }
}

// Tells whether something in the options or the input sets an end. The 5 seconds that Finished
// falls back on do not count as one.
bool Session::HasEnd() const {
    return parts->options.seconds || parts->options.levels || parts->player.HasScript() || parts->bot || Replaying();
}

void Session::Run(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    // Fingers are recorded as the touch layer raises them, everything else as it runs.
    if (!ScriptPlayer::IsEarly(command.kind) || command.kind == Kind::Screen) parts->recorder->Command(command);
    auto& touch = engine::TouchInput::Current();
    const glm::vec2 at(command.horizontal, command.vertical);
    switch (command.kind) {
        case Kind::Click: Click(command.name); break;
        case Kind::Joystick:
            parts->joystick = at;
            if (parts->trace) parts->trace->Joystick(command.horizontal, command.vertical);
            break;
        case Kind::Keys: parts->keyAxes = at; break;
        case Kind::FingerDown: touch.PressFinger(command.finger, command.hasPosition ? at : ScriptFingerPosition(command.finger)); break;
        case Kind::FingerMove: touch.MoveFinger(command.finger, at); break;
        case Kind::FingerUp: touch.ReleaseFinger(command.finger); break;
        case Kind::Screen: parts->world.Screen().SetSize(command.width, command.height); break;
        case Kind::NewGame:
        case Kind::Restart:
            if (command.kind == Kind::NewGame) parts->progress->StartOver();
            // A scene run on its own has no level loop: it starts again by loading itself.
            if (!parts->options.scene.empty()) LoadSceneRunOnItsOwn();
            else if (command.kind == Kind::NewGame) GameAssets::Scripts::LoadLevelAfresh();
            else GameAssets::Scripts::RestartLevel();
            break;
        case Kind::Quit: parts->quit = true; break;
    }
}

void Session::HoldJoysticks() {
    HoldScriptedJoysticks();
    // The steering keys of a replay, after the scripted values as the window feeds them.
    parts->keys.Feed(parts->world.Scenes(), parts->keyAxes, parts->keyAxes != glm::vec2(0.f));
}

void Session::HoldScriptedJoysticks() {
    // The scripted joystick holds its values from then on, also for the joystick of a newly
    // loaded level; the joysticks are looked up once per loaded scene, not every frame.
    if (!parts->joystick) return;
    // The list is rebuilt from empty over all loaded scenes, so joysticks of scenes that stayed
    // loaded are found again.
    if (parts->joysticksStale) {
        parts->joysticksStale = false;
        parts->joysticks.clear();
        auto& scenes = parts->world.Scenes();
        for (int i = 0; i < scenes.SceneCount(); ++i)
            for (auto& object : scenes.GetSceneAt(i)->Objects())
                if (auto* joystick = object->GetComponent<engine::FloatingJoystick>()) parts->joysticks.emplace_back(joystick);
    }
    // A reference can go empty when its joystick is destroyed after the lookup, so each is tested
    // before use.
    for (auto& joystick : parts->joysticks)
        if (joystick) joystick->SetValues(parts->joystick->x, parts->joystick->y);
}

// On a 1280 by 720 screen finger 0 lands at (640, 360) and finger 1 at (700, 360).
glm::vec2 Session::ScriptFingerPosition(int finger) const {
    // Scripted fingers touch the middle of the screen, side by side.
    const auto& screen = parts->world.Screen();
    const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    return size * 0.5f + glm::vec2(60.f * static_cast<float>(finger), 0.f);
}

int RunHeadless(const Options& options) {
    const StopSignals stop;
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(options);
    } catch (const std::exception& error) {
        std::cerr << "hole: " << error.what() << '\n';
        return 2;
    }
    int status = ExitStatusOf([&] {
        session->Start();
        // A stop asked for by a signal ends the run between frames, as its end would.
        while (!session->Finished() && !stop.Caught()) session->Step(static_cast<float>(options.fixedDt));
        const auto& world = session->World();
        if (world.CallbackErrors() == 0) return 0;
        // Each error is in the log (and the trace); the status and this line make scripts notice.
        std::cerr << "hole: " << world.CallbackErrors() << " error(s) in component callbacks, the first: "
                  << world.FirstCallbackError() << '\n';
        return 1;
    });
    if (options.replayCheck && status == 0 && !stop.Caught()) {
        const ReplayVerdict verdict = CheckReplay(*session->Played(), session->Recording());
        (verdict.holds ? std::cout : std::cerr) << "hole: " << options.replay << ": " << verdict.line << '\n';
        if (!verdict.holds) status = 1;
    }
    if (!session->End() && status == 0) status = 1;
    if (const int signal = stop.Caught()) {
        std::cerr << "hole: stopped by " << StopSignals::Name(signal) << " at " << session->Now() << " s"
                  << (options.record.empty() ? "" : "; the replay so far is written to " + options.record) << '\n';
        status = 128 + signal;
    }
    return status;
}

// LoadError has its own handler ahead of the general one, so that unusable assets found during the
// run give 2, as they do at construction, and other exceptions give 1.
int ExitStatusOf(const std::function<int()>& run) {
    try {
        return run();
    } catch (const engine::LoadError& error) {
        std::cerr << "hole: " << error.what() << '\n';
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "hole: error while running: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace session
