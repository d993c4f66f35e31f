#include "check/documents.h"

#include <map>
#include <set>

#include "battle/turrets/merge_turret.h"
#include "engine/assets/content_sources.h"
#include "engine/assets/documents.h"
#include "engine/assets/templates.h"
#include "engine/base/log.h"
#include "services/debug/cheats.h"
#include "ui/forms/form_base.h"

namespace check {
namespace {

// What the code opens by a name of its own. A screen or service that the code starts to open by name belongs here,
// so that the build fails when it is removed or emptied, not the game when it gets there.
constexpr std::string_view kScreens[] = {
    "FaildUI",          "Fence",         "FormAirGift",        "FormAutoMerge",
    "FormBuilder",      "FormCoinTurbo", "FormDeletAD",        "FormDeletCheck",
    "FormDraw",         "FormFireTurbo", "FormGoldRewardFive", "FormMap",
    "FormMergeUpgrade", "FormOffline",   "FormRewards",        "FormShop",
    "FormSkillRolling", "FormTask",      "FormTowerSkills",    "FormTreasure",
    "FormUnlockNew",    "FormZhupao",    "FormZombie",         "LevelComplete",
    "LevelFail",        "SignIn",        "SkillGuide",         "TipBoss",
    "TipWave",
};
constexpr std::string_view kTemplates[] = {"AnalyticsUtil", "QuvAdmobUtil", "Simulated/AdCard",
                                           "Simulated/PurchaseCard"};
constexpr std::string_view kScenes[] = {"Main"};

std::string SourceOf(std::string_view kind, std::string_view name) {
  return fmt::format("content/{}/{}.yaml", kind, name);
}

/// Whether the content has any of the game's screens. A small stand-in for the content, as the tests of the build
/// bake, has none, and needs none of the templates that the game names.
bool HasScreens() {
  return std::ranges::any_of(engine::LoadTemplates("UI"), [](const engine::Ref<engine::Object>& root) {
    return root && root->GetComponent<game::FormBase>();
  });
}

/// The game finds a turret's template by its level, counting from 1, so a level left out or given twice would put
/// another turret in its place.
void CheckTurretLevels() {
  std::map<int, std::string> levels;
  bool twice = false;
  for (const std::string& name : engine::ListDocuments("templates/Turrets")) {
    const engine::Ref<game::MergeTurret> turret = engine::LoadTemplate<game::MergeTurret>("Turrets/" + name);
    if (!turret) continue;
    const engine::Value document = engine::LoadDocument("templates/Turrets/" + name).value();
    const engine::Value& level = document["MergeTurret"]["_level"];
    const std::string where = level.File().empty() ? SourceOf("templates", "Turrets/" + name)
                                                   : fmt::format("{}:{}", level.File(), level.Line());
    if (const auto [same, added] = levels.emplace(turret->Level(), where); !added) {
      twice = true;
      engine::LogError("{}: level {} is the level of the turret at {} too", where, turret->Level(), same->second);
    }
  }
  // A level given twice leaves one out further on, which is the same mistake.
  int next = 1;
  for (const auto& [level, where] : twice ? decltype(levels)() : levels) {
    if (level != next) {
      engine::LogError("{}: level {} follows no turret of level {}; the levels count from 1 with none left out", where,
                       level, next);
    }
    next = level + 1;
  }
}

}  // namespace

bool CheckFirstScene(std::string_view name, const engine::Object& scene, const engine::Value& document) {
  const engine::Value::List& objects = document["children"].AsList();
  // A scene without objects is named as such.
  if (name != kScenes[0] || objects.empty() || !HasScreens()) return true;
  std::set<int> twice;
  for (const std::string_view loner : game::StaticInitializer::kLoners) {
    const engine::ClassInfo* type = engine::FindClass(loner);
    if (!type || !type->isInstance) continue;
    std::optional<int> first;
    for (int at = 0; at < scene.ChildCount() && at < static_cast<int>(objects.size()); ++at) {
      int found = 0;
      const_cast<engine::Object&>(scene.Child(at)).ForEachInTree([&](const engine::Object& object) {
        for (const auto& component : object.Components()) found += type->isInstance(*component);
      });
      if (!found) continue;
      const int line = objects[static_cast<size_t>(at)].Line();
      if ((first || found > 1) && twice.insert(line).second) {
        const std::string earlier = first ? fmt::format(" (the first comes at line {})", *first) : "";
        engine::LogError(
            "{}:{}: this brings a second {} into the scene{}, and the game looks up the one it holds; "
            "list a template here once",
            SourceOf("scenes", name), line, type->name, earlier);
      }
      if (!first) first = line;
    }
    if (!first) {
      engine::LogError(
          "{}:1: the game looks up the one {} of this scene as it starts, and it has none: the template "
          "that brings it is not listed",
          SourceOf("scenes", name), type->name);
    }
  }
  return twice.empty();
}

void CheckNamedDocuments() {
  CheckTurretLevels();
  for (const std::string_view name : kScenes) {
    const auto scene = engine::LoadDocument(fmt::format("scenes/{}", name));
    if (!scene) {
      engine::LogError("{}: the game starts on this scene, and it is missing", SourceOf("scenes", name));
    } else if ((*scene)["children"].AsList().empty()) {
      engine::LogError("{}:1: the game starts on this scene, and it has no objects", SourceOf("scenes", name));
    }
  }
  if (!HasScreens()) return;
  for (const std::string_view name : kTemplates) {
    if (!engine::LoadTemplate(name)) {
      engine::LogError("{}: the game opens this template by name, and it is missing", SourceOf("templates", name));
    }
  }
  for (const std::string_view name : kScreens) {
    const std::string path = fmt::format("UI/{}", name);
    if (!engine::LoadTemplate(path)) {
      engine::LogError("{}: the game opens this screen by name, and it is missing", SourceOf("templates", path));
    }
  }
}

std::vector<std::string> OnePerMistake(const std::set<std::string, std::less<>>& faults, const std::string& source) {
  // "file:line: complaint": the complaint is what follows the second colon and its space.
  const auto complaint = [](const std::string& fault) {
    const size_t line = fault.find(':');
    const size_t rest = line == fault.npos ? line : fault.find(": ", line + 1);
    return rest == fault.npos ? fault : fault.substr(rest + 2);
  };
  // Every picture or clip of a file that is gone is missed where it is used, and the file is the one mistake.
  const auto withSource = [&](const std::string& fault) {
    for (const auto& [missing, step] :
         {std::pair("there is no picture '", "pictures"), {"has no clip named '", "sounds"}}) {
      const size_t at = fault.find(missing);
      if (at == fault.npos) continue;
      const size_t start = at + std::string_view(missing).size();
      const std::string made =
          engine::WhereItWasMade(step, fault.substr(start, fault.find('\'', start) - start), source);
      return std::pair(fault + made, made);
    }
    return std::pair(fault, std::string());
  };
  std::set<std::string, std::less<>> told;
  std::vector<std::string> kept;
  for (const std::string& fault : faults) {
    const auto [line, made] = withSource(fault);
    if (told.insert(made.empty() ? complaint(fault) : made).second) kept.push_back(line);
  }
  return kept;
}

}  // namespace check
