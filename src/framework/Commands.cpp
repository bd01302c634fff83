/*
 * Turns authored command names into objects that drive Game. Reflect builds the list, Awake lets
 * each command fetch Game from the ServiceLocator, and Run executes them in list order. Execute
 * asserts on the fetched pointer, so Awake has to come before Run.
 */
#include "framework/Commands.h"

#include <cassert>
#include <stdexcept>

#include "engine/scene/ComponentActions.h"
#include "framework/Game.h"
#include "framework/ServiceLocator.h"

namespace TavixToolbox::Runtime::TavixToolboxAssembly {

HOLE_REGISTER_COMPONENT(CommandRunner)
HOLE_REGISTER_ACTION(CommandRunner, Run)

void GameCommand::Initializa() { game = ServiceLocator::GetService<Game>(); }

void StartGame::Execute() {
    assert(game && "command executed before its runner was created");
    game->StartGame();
}
void WinGame::Execute() {
    assert(game && "command executed before its runner was created");
    game->WinGame();
}
void LoseGame::Execute() {
    assert(game && "command executed before its runner was created");
    game->LoseGame();
}

void CommandRunner::Awake() {
    for (auto& command : commands) command->Initializa();
}

void CommandRunner::Run() {
    for (auto& command : commands) command->Execute();
}

void CommandRunner::Reflect(engine::FieldVisitor& fields) {
    // Each element names the class of its command.
    std::vector<std::string> names;
    fields("commands", names);
    // Built aside, so that an unknown name throws before the runner's present list is touched.
    std::vector<std::unique_ptr<ICommand>> made;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "StartGame") made.push_back(std::make_unique<StartGame>());
        else if (names[i] == "WinGame") made.push_back(std::make_unique<WinGame>());
        else if (names[i] == "LoseGame") made.push_back(std::make_unique<LoseGame>());
        else throw std::invalid_argument("commands/" + std::to_string(i) + ": unknown command \"" + names[i] +
                                         "\" (expected StartGame, WinGame or LoseGame)");
    }
    // When no names were read, the present commands stay. Newly made ones hold no Game until Awake
    // has prepared them.
    if (!names.empty()) commands = std::move(made);
}

}  // namespace TavixToolbox::Runtime::TavixToolboxAssembly
