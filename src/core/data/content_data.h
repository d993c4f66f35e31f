#pragma once

#include "engine/canvas/sprite.h"
#include "tools/prelude.h"
#include "tools/singletons/quill_singleton.h"

namespace game {

/// What the screens show of the robot of one turret level.
struct RobotData {
  static void Describe(Schema<RobotData>& schema);

  std::string Name;
  int Level = 0;
  engine::Sprite Thumbnail;
};

enum class RewardType { Gems, Slot, Tower };

/// The picture of one kind of level-up reward.
struct RewardData {
  static void Describe(Schema<RewardData>& schema);

  RewardType Type = RewardType::Gems;
  engine::Sprite Thumbnail;
};

/// The data asset that lists the robots, in level order, and the rewards.
class ContentData : public Component {
 public:
  static void Describe(Schema<ContentData>& schema);

  const std::vector<RobotData>& Robots() const { return _robotsMetadata; }
  const std::vector<RewardData>& Rewards() const { return _rewards; }

 private:
  std::vector<RobotData> _robotsMetadata;
  std::vector<RewardData> _rewards;
};

/// Looks names and pictures up in the content data.
class ContentDataManager : public tools::QuillSingleton<ContentDataManager> {
 public:
  static void Describe(Schema<ContentDataManager>& schema);

  /// None, and no picture, when there is no such record.
  const RobotData* GetRobotDataOfLevel(int level) const;
  engine::Sprite GetRewardSprite(RewardType reward) const;

  Ref<ContentData> ContentMetadata;
};

}  // namespace game
