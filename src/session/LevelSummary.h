#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rx/Subscription.h"

namespace session {

/// What happened in one level played, from the main menu before it to leaving it.
struct LevelRecord {
    int played = 0;  ///< 1 for the first level played, and so on
    int level = 1;   ///< build index of the level's scene
    std::string scene;
    int number = 1;     ///< the level's number as the player sees it ("LEVEL 7")
    std::string title;  ///< the level's name on screen ("Market"); the scene's when it shows none
    int items = 0;  ///< items in the level when play began
    int swallowed = 0;
    int swallowedWorth = 0;  ///< the money worth of the swallowed items
    int landed = 0;          ///< items that landed in a truck
    int landedWorth = 0;
    int holeLevel = 0;
    int maxHoleLevel = 0;
    std::vector<float> fills;  ///< each truck's fill percentage
    std::vector<std::string> grades;
    int moneyEarned = 0;  ///< the change of money, purchases included
    int paid = 0;         ///< money the level paid (every rise of the money)
    int spent = 0;        ///< money spent on purchases (every fall)
    int money = 0;
    std::vector<std::string> purchases;  ///< "HoleSpeedLevel 1": the attribute and its new level
    std::map<std::string, int> upgradeLevels;
    std::map<std::string, int> upgradePrices;  ///< the menu's prices when the level was left
    double seconds = 0;  ///< frame-clock time in play
    int stars = -1;      ///< stars earned, -1 for a level without a goal
    bool failed = false;  ///< the level's goal was missed
    float result = -1;    ///< the goal's result (a share of the worth, or a count), -1 without a goal
    float oneStar = -1;   ///< the goal's least result for one star, -1 without a goal
    double maxLevelSeconds = -1;       ///< play time until the hole reached its maximum level, -1 if it never did
    std::set<std::string> kindsLeft;  ///< item kinds (template names) in the level of which none was swallowed
    std::vector<std::pair<float, float>> leftAt;  ///< (x, z) of each item still lying when the collect phase ended
};

/// A short account of each level played, written when the level is left: the items
/// swallowed and how many of them (and of their worth) landed in trucks, each truck with its
/// fill and grade, the money paid and spent and the purchases;
/// and, for the balance tools, the same as a CSV row a level.
class LevelSummary {
public:
    /// Either stream may be null; `left`, when given, hears each level's record as it is written.
    LevelSummary(std::ostream* text, std::ostream* csv, std::function<void(const LevelRecord&)> left = {});
    ~LevelSummary() { subscriptions.Dispose(); }

    /// Follows the bus and the money; call once the services exist.
    void Attach();

    /// The CSV's first line.
    static std::string CsvHeader();
    static std::string CsvRow(const LevelRecord& record);
    static std::string TextLine(const LevelRecord& record);

private:
    void BeginPlay();
    void RecordItemsLeft();
    void Write();

    std::ostream* text;
    std::ostream* csv;
    std::function<void(const LevelRecord&)> left;
    rx::Subscription subscriptions = rx::Subscription::Create();
    LevelRecord record;
    std::map<std::string, int> upgradeLevels;
    int moneyAtStart = 0;
    int money = 0;
    double playStarted = 0;
    bool played = false;
};

}  // namespace session
