/*
 * Ties the content records to their field names in the data and searches them for the screens. The
 * `Describe` functions pair each name with a member, and `ContentDataManager` reaches the lists
 * through `ContentMetadata`, which has to be set before either lookup.
 */
#include "core/data/content_data.h"

namespace game {

void RobotData::Describe(Schema<RobotData>& schema) {
  schema.Field("Name", &RobotData::Name).Field("Level", &RobotData::Level).Field("Thumbnail", &RobotData::Thumbnail);
}

void RewardData::Describe(Schema<RewardData>& schema) {
  schema.Field("Type", &RewardData::Type).Field("Thumbnail", &RewardData::Thumbnail);
}

void ContentData::Describe(Schema<ContentData>& schema) {
  schema.Field("_robotsMetadata", &ContentData::_robotsMetadata).Field("_rewards", &ContentData::_rewards);
}

void ContentDataManager::Describe(Schema<ContentDataManager>& schema) {
  schema.Field("ContentMetadata", &ContentDataManager::ContentMetadata);
}

// Compares the `Level` field, not the position, and the first match wins. The pointer leads into
// the asset's own list, so it must not outlive that list or a change to it.
const RobotData* ContentDataManager::GetRobotDataOfLevel(int level) const {
  const auto& robots = ContentMetadata->Robots();
  const auto found = std::ranges::find(robots, level, &RobotData::Level);
  return found == robots.end() ? nullptr : &*found;
}

engine::Sprite ContentDataManager::GetRewardSprite(RewardType reward) const {
  const auto& rewards = ContentMetadata->Rewards();
  const auto found = std::ranges::find(rewards, reward, &RewardData::Type);
  return found == rewards.end() ? engine::Sprite() : found->Thumbnail;
}

}  // namespace game
