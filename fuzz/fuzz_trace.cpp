// The trace writer: log lines, clicks and bus records with any text; every line written
// must be one JSON object on one line.
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/EventBus.h"
#include "framework/ServiceLocator.h"
#include "game/flow/GameEventRecords.h"
#include "session/Trace.h"

using namespace TavixToolbox::Runtime::TavixToolboxAssembly;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    engine::World world;  // the frame clock the lines are stamped with
    ServiceLocator::Reset();
    ServiceLocator::AddService<EventBus>(EventBusAccess::Create());
    {
        session::Trace trace(out, "fuzz.jsonl");
        trace.Attach();
        // Pieces separated by newlines; the first byte of each picks what it becomes.
        std::istringstream pieces(input);
        for (std::string piece; std::getline(pieces, piece);) {
            if (piece.empty()) continue;
            const std::string text = piece.substr(1);
            switch (static_cast<unsigned char>(piece[0]) % 4) {
                case 0: engine::Log::Info(text); break;
                case 1: engine::Log::Error(text); break;
                case 2: trace.Click(text, "clicked"); break;
                case 3:
                    ServiceLocator::GetService<EventBus>()->Raise(
                        std::make_shared<GameAssets::Scripts::ItemPouredEvent>(static_cast<int>(text.size())));
                    break;
            }
        }
    }
    // Written after the trace is gone: nothing may reach it.
    engine::Log::Info("after");
    ServiceLocator::Reset();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object() || !json.contains("frame") || !json.contains("kind")) __builtin_trap();
    }
    return 0;
}
