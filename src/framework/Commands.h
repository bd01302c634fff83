#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

class Game;

/// The category of the toolkit's authoring menu entries.
struct Constants {
    static constexpr const char* CreateMenuCategory = "Toolbox";
};

/// An authored command.
class ICommand {
public:
    virtual ~ICommand() = default;
    /// Preparation, once, when the runner is created.
    virtual void Initializa() = 0;
    virtual void Execute() = 0;
};

/// A command on the game state machine, which it takes from the registry when prepared.
class GameCommand : public ICommand {
public:
    void Initializa() override;

protected:
    std::shared_ptr<Game> game;
};

class StartGame : public GameCommand {
public:
    void Execute() override;
};
class WinGame : public GameCommand {
public:
    void Execute() override;
};
class LoseGame : public GameCommand {
public:
    void Execute() override;
};

/// Holds an authored list of commands, prepares them when created and runs them in
/// order on Run. Authored as { "type": "CommandRunner", "commands": ["StartGame", "WinGame"] }.
class CommandRunner : public engine::Component {
    HOLE_COMPONENT(CommandRunner)
public:
    /// Executes every command in order; each finishes, reactions included, before the next.
    /// Authored data calls it as "CommandRunner.Run" (a button's actions).
    void Run();

    void Awake() override;
    void Reflect(engine::FieldVisitor& fields) override;

    std::vector<std::unique_ptr<ICommand>> commands;
};

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
