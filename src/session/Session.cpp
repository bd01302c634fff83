#include "session/Session.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "session/LevelSummary.h"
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

namespace session {

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

// Applies the script's due commands in the input step, before the touch layer raises its events.
struct ScriptSystem : engine::FrameSystem {
    std::function<void()> run;
    void Input() override { run(); }
};

struct Session::Parts {
    Options options;
    engine::AssetDatabase assets;
    engine::World world;
    std::optional<InputScript> script;
    std::size_t nextCommand = 0;
    bool quit = false;
    std::ofstream traceFile;
    std::optional<Trace> trace;
    std::ofstream reportFile;
    std::optional<LevelSummary> summary;
    std::optional<Bot> bot;
    // Levels left (won or lost) since the start, for --levels.
    int levelsPlayed = 0;
    bool inLevel = false;
    rx::Subscription levelCount = rx::Subscription::Create();
    std::optional<glm::vec2> joystick;
    std::vector<engine::Ref<engine::FloatingJoystick>> joysticks;
    bool joysticksStale = true;
    // The systems, in the order the frame runs them.
    ScriptSystem scriptSystem;
    engine::TouchInput touch;
    engine::PhysicsWorld physics;
    engine::TweenRunner tweens;
    engine::CameraRig cameraRig;

    explicit Parts(const Options& o) : options(o), assets(o.assets.empty() ? DefaultAssets() : o.assets) {}
};

namespace {

// Runs as the authoring tools do, with the safe-area panels simulating the phone `name`.
void SimulateDevice(const std::string& name) {
    using Device = TavixSafeArea::SimDevice;
    static const std::pair<const char*, Device> devices[] = {{"iPhoneX", Device::iPhoneX},
                                                             {"iPhoneXsMax", Device::iPhoneXsMax},
                                                             {"Pixel3XL_LSL", Device::Pixel3XL_LSL},
                                                             {"Pixel3XL_LSR", Device::Pixel3XL_LSR}};
    for (const auto& [deviceName, device] : devices)
        if (name == deviceName) {
            engine::AuthoringEnvironment::SetActive(true);
            TavixSafeArea::Sim = device;
            return;
        }
    throw std::invalid_argument("--simulate-device expects iPhoneX, iPhoneXsMax, Pixel3XL_LSL or Pixel3XL_LSR, got \"" + name + "\"");
}

}  // namespace

std::string Session::DefaultAssets() {
#ifdef HOLE_DEFAULT_ASSETS
    if (std::filesystem::is_directory(HOLE_DEFAULT_ASSETS)) return HOLE_DEFAULT_ASSETS;
#endif
    return "assets";
}

Session::Session(const Options& options) : parts(std::make_unique<Parts>(options)) {
    parts->scriptSystem.run = [this] { RunScript(); };
    parts->world.Scenes().SceneLoaded().Subscribe([this](engine::Scene*) { parts->joysticksStale = true; });
    for (engine::FrameSystem* system : std::initializer_list<engine::FrameSystem*>{
             &parts->scriptSystem, &parts->touch, &parts->physics, &parts->tweens, &parts->cameraRig})
        parts->world.AddSystem(system);
    if (!options.script.empty()) parts->script = InputScript::Load(options.script);
    if (options.bot) parts->bot.emplace(parts->world, *options.bot, options.botSkill, options.seed);
    engine::Random::Seed(options.seed);
    ServiceLocator::Reset();

    auto& assets = parts->assets;
    if (!std::filesystem::is_directory(assets.Root()))
        throw engine::LoadError(assets.Root().string(), "", "the assets folder does not exist");
    const auto buildList = engine::SceneFile::ReadBuildList(assets);
    for (const auto& scene : buildList) engine::SceneFile::Check(assets, scene);
    if (assets.Exists(AppConfig::AssetPath)) {
        auto config = assets.Load<AppConfig>(AppConfig::AssetPath);
        if (auto game = std::dynamic_pointer_cast<GameAssets::Scripts::AppConfig>(config)) {
            const int levels = static_cast<int>(buildList.size()) - 1;
            if (game->maxCircularIndexCount > levels)
                throw engine::LoadError(AppConfig::AssetPath, "/maxCircularIndexCount",
                                        std::to_string(game->maxCircularIndexCount) + " levels asked for, the build list has " +
                                            std::to_string(levels));
        }
    }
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
    scenes.SetBuilder([this, scenesToBuild](engine::Scene& scene, int index) {
        engine::SceneFile::Build(parts->assets, scenesToBuild[static_cast<std::size_t>(index)], scene);
    });
    parts->world.Screen().SetSize(options.screenWidth, options.screenHeight);
    if (!options.simulatedDevice.empty()) SimulateDevice(options.simulatedDevice);

    if (!options.report.empty()) {
        parts->reportFile.open(options.report);
        if (!parts->reportFile) throw std::invalid_argument(options.report + ": cannot write the report");
    }
    if (!options.trace.empty()) {
        if (options.trace == "-") {
            parts->trace.emplace(Trace::ToStream(std::cout));
        } else {
            parts->traceFile.open(options.trace);
            if (!parts->traceFile) throw std::invalid_argument(options.trace + ": cannot write the trace");
            parts->trace.emplace(Trace::ToStream(parts->traceFile));
        }
    } else if (options.headless && !options.summary && options.report.empty()) {
        // Without a trace file a headless run shows what the game did, one record a line.
        parts->trace.emplace(Trace::ToStream(std::cout));
    }
}

Session::~Session() {
    parts->levelCount.Dispose();
    ServiceLocator::Reset();
    engine::AuthoringEnvironment::SetActive(false);
    TavixSafeArea::Sim = TavixSafeArea::SimDevice::None;
}

void Session::SetScreenSize(glm::ivec2 size) { parts->world.Screen().SetSize(size.x, size.y); }

void Session::Start() {
    ServiceLocator::ConfigureAfterAssembliesLoaded();
    // The trace joins once the bus exists, before any record is raised.
    if (parts->trace) parts->trace->Attach();
    if (parts->options.summary || parts->reportFile.is_open()) {
        parts->summary.emplace(parts->options.summary ? &std::cout : nullptr, parts->reportFile.is_open() ? &parts->reportFile : nullptr);
        parts->summary->Attach();
    }
    if (parts->bot) parts->bot->Attach();
    CountLevels();
    if (!parts->options.scene.empty()) {
        LoadSceneRunOnItsOwn();
        return;
    }
    parts->world.Scenes().LoadScene(0);
    ServiceLocator::ConfigureAfterSceneLoaded();
}

void Session::LoadSceneRunOnItsOwn() {
    // It was appended to the build list, after the levels.
    auto& scenes = parts->world.Scenes();
    scenes.LoadScene(scenes.BuildSceneCount() - 1);
}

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

void Session::RestartLevel() {
    // A scene run on its own has no level loop: it starts again by loading itself.
    if (!parts->options.scene.empty()) LoadSceneRunOnItsOwn();
    else ServiceLocator::GetService<Game>()->LoadLevel();
}

double Session::Now() const { return parts->world.Scheduler().Time(); }

bool Session::Finished() const {
    if (parts->quit) return true;
    const double now = Now();
    const auto& options = parts->options;
    if (options.levels && parts->levelsPlayed >= *options.levels) return true;
    if (options.seconds) return now >= *options.seconds - 1e-9;
    // A bot plays one level unless told otherwise.
    if (parts->bot) return !options.levels && parts->levelsPlayed >= 1;
    if (parts->script) return now >= parts->script->EndTime() + 2.0;
    return now >= 5.0 - 1e-9;
}

void Session::Step(float dt) { parts->world.Step(dt); }

std::string Session::Press(engine::UiButton& button) {
    if (!button.Object()->ActiveInHierarchy() || !engine::UiView::ShownInHierarchy(*button.Object())) return "inactive";
    if (!button.interactable) return "not interactable";
    return button.Click() ? "clicked" : "inactive";
}

std::string Session::Click(const std::string& name) {
    std::string result = "missing";
    auto& scenes = parts->world.Scenes();
    for (int i = scenes.SceneCount() - 1; i >= 0 && result != "clicked"; --i)
        for (auto& object : scenes.GetSceneAt(i)->Objects()) {
            if (object->IsDestroyed() || object->Name() != name) continue;
            if (auto* button = object->GetComponent<engine::UiButton>()) {
                result = Press(*button);
                if (result == "clicked") break;
            }
        }
    if (parts->trace) parts->trace->Click(name, result);
    return result;
}

std::string Session::Click(engine::UiButton& button) {
    const std::string result = Press(button);
    if (parts->trace) parts->trace->Click(button.Object()->Name(), result);
    return result;
}

bool Session::HasEnd() const {
    return parts->options.seconds || parts->options.levels || parts->script || parts->bot;
}

void Session::RunScript() {
    if (parts->script) {
        const auto& commands = parts->script->Commands();
        while (parts->nextCommand < commands.size() && commands[parts->nextCommand].time <= Now() + 1e-9)
            Apply(commands[parts->nextCommand++]);
    }
    if (parts->bot)
        for (const auto& command : parts->bot->Decide(Now())) Apply(command);
    HoldJoystick();
}

void Session::Apply(const ScriptCommand& command) {
    switch (command.kind) {
        case ScriptCommand::Kind::Click: Click(command.name); break;
        case ScriptCommand::Kind::Joystick:
            parts->joystick = glm::vec2(command.horizontal, command.vertical);
            if (parts->trace) parts->trace->Joystick(command.horizontal, command.vertical);
            break;
        case ScriptCommand::Kind::FingerDown:
            engine::TouchInput::Current().PressFinger(command.finger, ScriptFingerPosition(command.finger));
            if (parts->trace) parts->trace->Finger("down", command.finger);
            break;
        case ScriptCommand::Kind::FingerUp:
            engine::TouchInput::Current().ReleaseFinger(command.finger);
            if (parts->trace) parts->trace->Finger("up", command.finger);
            break;
        case ScriptCommand::Kind::Quit: parts->quit = true; break;
    }
}

void Session::HoldJoystick() {
    // The scripted joystick holds its values from then on, also for the joystick of a newly
    // loaded level; the joysticks are looked up once per loaded scene, not every frame.
    if (!parts->joystick) return;
    if (parts->joysticksStale) {
        parts->joysticksStale = false;
        parts->joysticks.clear();
        auto& scenes = parts->world.Scenes();
        for (int i = 0; i < scenes.SceneCount(); ++i)
            for (auto& object : scenes.GetSceneAt(i)->Objects())
                if (auto* joystick = object->GetComponent<engine::FloatingJoystick>()) parts->joysticks.emplace_back(joystick);
    }
    for (auto& joystick : parts->joysticks)
        if (joystick) joystick->SetValues(parts->joystick->x, parts->joystick->y);
}

glm::vec2 Session::ScriptFingerPosition(int finger) const {
    // Scripted fingers touch the middle of the screen, side by side.
    const auto& screen = parts->world.Screen();
    const glm::vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    return size * 0.5f + glm::vec2(60.f * static_cast<float>(finger), 0.f);
}

int RunHeadless(const Options& options) {
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(options);
    } catch (const std::exception& error) {
        std::cerr << "hole: " << error.what() << '\n';
        return 2;
    }
    return ExitStatusOf([&] {
        session->Start();
        while (!session->Finished()) session->Step(static_cast<float>(options.fixedDt));
        return 0;
    });
}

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
