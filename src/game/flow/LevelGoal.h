#pragma once

#include <optional>
#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace GameAssets::Scripts {

/// What a level's result is measured in: nothing (every finished level is won), the
/// share of the worth of the swallowable items (0 … 1), or the number of items swallowed.
enum class GoalTarget { None, Worth, Items };
/// "none", "worth" or "items", as authored.
std::string ToString(GoalTarget target);

/// A level's goal and its stars: the authored target and the least result for one, two
/// and three stars. The result counts what the hole swallows from the start of the collect
/// phase; obstacles (items that cannot be thrown) are left out of the worth. A level
/// without the component, or with no target, is won whenever it is finished; with a
/// target, a result below one star fails it (the pour phase asks it when the level ends).
class LevelGoal : public engine::Component {
    HOLE_COMPONENT(LevelGoal)
public:
    GoalTarget target = GoalTarget::None;
    /// The least result for one, two and three stars, in the target's unit, not descending.
    float oneStar = 0;
    float twoStars = 0;
    float threeStars = 0;

    bool HasTarget() const { return target != GoalTarget::None; }
    /// The result so far: a share of the worth (0 … 1) or a count of items; 0 with no target.
    float Result() const;
    /// Stars earned by the result so far, 0 … 3; 0 with no target.
    int Stars() const;
    /// False only when a target is authored and the result is below one star.
    bool Passed() const { return !HasTarget() || Stars() >= 1; }
    /// The least result for the next star, none once three are earned or with no target.
    std::optional<float> NextStar() const;
    /// Raises a LevelGradedEvent with the result (only with a target) and answers Passed.
    bool Grade() const;

    void Start() override;
    void Reflect(engine::FieldVisitor& fields) override;

private:
    void CountSwallowableWorth();
    void CountSwallowedItems();

    int worthOnField = 0;
    int worthSwallowed = 0;
    int itemsSwallowed = 0;
};

}  // namespace GameAssets::Scripts
