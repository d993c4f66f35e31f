/*
 * Looks up a level's picture and name in the content data; a null robot yields a fallback value,
 * so callers need no check.
 */
#include "ui/screens/robot_facts.h"

#include "core/data/content_data.h"

namespace game {

engine::Sprite RobotPicture(int level) {
  const RobotData* robot = ContentDataManager::instance()->GetRobotDataOfLevel(level);
  return robot ? robot->Thumbnail : engine::Sprite();
}

std::string RobotName(int level) {
  const RobotData* robot = ContentDataManager::instance()->GetRobotDataOfLevel(level);
  return robot && !robot->Name.empty() ? robot->Name : fmt::format("Level {0}", level);
}

}  // namespace game
